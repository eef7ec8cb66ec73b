// The reading of a decimal number that every program of the stand-in takes
// from its user (the inspector's --set, the case files, kx-column's options,
// the benchmark's programs), header-only and of the standard library alone,
// so that a program that links nothing of the host reads its numbers alike.
#pragma once
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kvt {

// The shortest text that reads back as `x` exactly.
inline std::string ShortestText(double x) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, x).ptr);
}

// `s` without C's blanks (isspace) around it.
inline std::string TrimBlanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Moves `i` past the ASCII decimal digits of `s` from `i` on; whether there
// was one.
inline bool SkipDigits(const std::string& s, std::size_t& i) {
  const std::size_t from = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > from;
}

// How a text fails to be read as a number: not a decimal number in form, or
// one whose value a double does not hold (it overflows, or is nonzero and
// below the smallest normal number in size, 1e-400, read as 0 or with digits
// lost).
enum class DecimalFault { None, Form, Overflow, Underflow };

// A finite decimal number in decimal notation only (an optional sign,
// digits with an optional point, an optional exponent, C's blanks around
// it) into `out`; what is wrong with the text otherwise.
inline DecimalFault ReadDecimal(const std::string& text, double& out) {
  const std::string s = TrimBlanks(text);
  const auto digits = [&s](std::size_t& i) { return SkipDigits(s, i); };
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  bool mantissa = digits(i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa = digits(i) || mantissa;
  }
  bool valid = mantissa;
  if (valid && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    valid = digits(i);
  }
  if (!valid || i != s.size()) return DecimalFault::Form;
  const double x = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(x)) return DecimalFault::Overflow;
  bool nonzero = false;
  for (std::size_t k = 0; k < s.size() && s[k] != 'e' && s[k] != 'E'; ++k)
    nonzero = nonzero || (s[k] >= '1' && s[k] <= '9');
  if (nonzero && std::fabs(x) < DBL_MIN) return DecimalFault::Underflow;
  out = x;
  return DecimalFault::None;
}

// "no smaller in size than 2.2250738585072014e-308": the least size of a
// nonzero number read.
inline std::string NoSmallerThanNormal() { return "no smaller in size than " + ShortestText(DBL_MIN); }
// "no larger in size than 1.7976931348623157e+308": the largest size of a
// number read.
inline std::string NoLargerThanDouble() { return "no larger in size than " + ShortestText(DBL_MAX); }

// ReadDecimal, with what was expected and the text quoted in `why` (a
// decimal number, not "0x10") where it fails.
inline bool ReadReal(const std::string& text, double& out, std::string& why) {
  const std::string quoted = "\"" + text + "\"";
  switch (ReadDecimal(text, out)) {
    case DecimalFault::None:
      return true;
    case DecimalFault::Form:
      why = "a decimal number, not " + quoted;
      return false;
    case DecimalFault::Overflow:
      why = "a number " + NoLargerThanDouble() + ", not " + quoted;
      return false;
    case DecimalFault::Underflow:
      break;
  }
  why = "a number that is 0 or " + NoSmallerThanNormal() + ", not " + quoted;
  return false;
}

}  // namespace kvt
