// What the benchmark's programs (kx-bench, kx-mesh-ipopt,
// kx-column-versus-mesh) keep of kx-column's rules for a command line:
// numbers read as kx-column reads its own (kvt::ReadReal, with its words),
// the column's bounds checked with kx-column's words, and output that could
// not be written ending the run as a failure. Header-only and apart from the
// host, so that kx-mesh-ipopt links nothing of it.
#pragma once
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/column_start.h"

namespace kx_bench {

// The shortest text that reads back as `x`.
inline std::string Exactly(double x) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, x).ptr);
}

// `text` as a decimal number, as kx-column reads one: an optional sign,
// digits with an optional point, an optional exponent, and C's blanks around
// it, nothing else (no hexadecimal, nan or inf); finite; and, where a digit
// before the exponent is not 0, no smaller in size than the smallest normal
// number (a value there would be read as 0 or with digits lost). False, with
// what is expected and the text quoted in `why` ("a decimal number, not
// \"0x10\""), otherwise.
inline bool ReadNumber(const std::string& text, double& out, std::string& why) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  const std::string s = text.substr(b, e - b);
  auto digits = [&s](std::size_t& i) {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > from;
  };
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  bool valid = digits(i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    valid = digits(i) || valid;
  }
  if (valid && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    valid = digits(i);
  }
  const std::string quoted = "\"" + text + "\"";
  if (!valid || i != s.size()) {
    why = "a decimal number, not " + quoted;
    return false;
  }
  const double x = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(x)) {
    why = "a number no larger in size than " + Exactly(DBL_MAX) + ", not " + quoted;
    return false;
  }
  bool nonzero = false;
  for (std::size_t k = 0; k < s.size() && s[k] != 'e' && s[k] != 'E'; ++k)
    nonzero = nonzero || (s[k] >= '1' && s[k] <= '9');
  if (nonzero && std::fabs(x) < DBL_MIN) {
    why = "a number that is 0 or no smaller in size than " + Exactly(DBL_MIN) + ", not " + quoted;
    return false;
  }
  out = x;
  return true;
}

// The column as a command line gives it: each argument as given, for a
// refusal to echo, and its value.
struct ColumnArguments {
  double trays = 10, feedTray = 5, reflux = 100, distillate = 50;
  std::string given[4] = {"10", "5", "100", "50"};
};

// Reads the column's arguments (TRAYS, FEED_TRAY, REFLUX, DISTILLATE, those
// of `count` given) into `column` and checks them as kx-column checks its
// options: 2 to kx_examples::kMostTrays trays, the feed on one of them, a
// reflux above 0 and at most kx_examples::kMostReflux kmol/h, a distillate
// between 0 and the feed (`feed` kmol/h). "" when they hold, else what is
// wrong, in kx-column's words with the arguments' names.
inline std::string ReadColumn(char** arguments, int count, double feed, ColumnArguments& column) {
  const char* const names[] = {"TRAYS", "FEED_TRAY", "REFLUX", "DISTILLATE"};
  double* const values[] = {&column.trays, &column.feedTray, &column.reflux, &column.distillate};
  for (int k = 0; k < count && k < 4; ++k) {
    std::string why;
    if (!ReadNumber(arguments[k], *values[k], why)) {
      // A count that is not a number is refused as one out of its range is,
      // below, with the range it takes.
      if (k >= 2) return std::string(names[k]) + " takes " + why;
      *values[k] = std::nan("");
      column.given[k] = std::string("\"") + arguments[k] + "\"";
    } else {
      column.given[k] = arguments[k];
    }
  }
  auto shown = [](double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", x);
    return std::string(text);
  };
  const double trays = column.trays, feedTray = column.feedTray;
  if (!(trays == std::floor(trays) && trays >= 2 && trays <= kx_examples::kMostTrays))
    return "TRAYS takes a whole number from 2 to " + std::to_string(kx_examples::kMostTrays) + ", not " +
           column.given[0];
  if (!(feedTray == std::floor(feedTray) && feedTray >= 1 && feedTray <= trays))
    return count > 1 ? "FEED_TRAY takes a whole number from 1 to the number of trays (" + column.given[0] + "), not " +
                           column.given[1]
                     : "the default feed tray, " + column.given[1] + ", lies below the last of " + column.given[0] +
                           " trays: give FEED_TRAY from 1 to " + column.given[0];
  if (!(column.reflux > 0.0 && column.reflux <= kx_examples::kMostReflux))
    return "REFLUX takes a flow above 0 and at most " + shown(kx_examples::kMostReflux) + " kmol/hr, not " +
           column.given[2];
  if (!(column.distillate > 0.0 && column.distillate < feed))
    return "DISTILLATE takes a flow between 0 and the feed, " + shown(feed) + " kmol/hr, not " + column.given[3];
  return "";
}

// Whether what the program wrote to standard output reached it (and
// `written`, what a stream of its own over it says): false, with
// "<program>: the output could not be written" and the reason on standard
// error, when it did not (a full disk, a closed pipe).
inline bool OutputWritten(const char* program, bool written = true) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && written) return true;
  const int fault = errno;
  std::fprintf(stderr, "%s: the output could not be written%s%s\n", program, fault ? ": " : "",
               fault ? std::strerror(fault) : "");
  return false;
}

}  // namespace kx_bench
