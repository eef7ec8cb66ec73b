// Small functions the types call wherever a value is computed inside the
// library (assignments, structural conditions, numeric functions).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "kvtexp.h"

// The decimal text of an integer, carried by value: each call has its own
// text ("-2147483648" and its terminator fit), so no call overwrites what
// another returned.
struct IntegerTextBuffer {
  char text[12];
  operator const char*() const { return text; }
};
inline IntegerTextBuffer IntegerText(int n) {
  IntegerTextBuffer t;
  std::snprintf(t.text, sizeof t.text, "%d", n);
  return t;
}

// The text of a value: the value's own text, or the text of its integer
// carried by value.
class ValueText {
 public:
  explicit ValueText(const char* text) : m_text(text), m_integer() {}
  explicit ValueText(int n) : m_text(nullptr), m_integer(IntegerText(n)) {}
  operator const char*() const { return m_text ? m_text : m_integer.text; }

 private:
  const char* m_text;
  IntegerTextBuffer m_integer;
};

// A copy of set `a` intersected with `b`, in the order of `a`: the names or
// numbers the two sets have in common.
inline KX_SetValue Intersection(const RQValue& a, const RQValue& b) {
  KX_SetValue both(a);
  both *= b;
  return both;
}

// Conversions of a runtime value: the first element of a non-empty set, else
// the value itself when it is one text or one integer, else zero or "".
inline int IntegerValue(const RQValue& v) {
  if ((v.ValueType() & 8) != 0 && v.SetSize() > 0)
    return (v.ValueType() & 5) != 0 ? std::atoi(v.String(0)) : v.Integer(0);
  if (v.ValueType() == 5) return std::atoi(v.String());
  if (v.ValueType() == 2) return v.Integer();
  return 0;
}
inline double RealValue(const RQValue& v) {
  if ((v.ValueType() & 8) != 0 && v.SetSize() > 0)
    return (v.ValueType() & 5) != 0 ? std::atof(v.String(0)) : static_cast<double>(v.Integer(0));
  if (v.ValueType() == 5) return std::atof(v.String());
  if (v.ValueType() == 2) return static_cast<double>(v.Integer());
  return 0.0;
}
inline ValueText StringValue(const RQValue& v) {
  if ((v.ValueType() & 8) != 0 && v.SetSize() > 0)
    return (v.ValueType() & 5) != 0 ? ValueText(v.String(0)) : ValueText(v.Integer(0));
  if (v.ValueType() == 5) return ValueText(v.String());
  if (v.ValueType() == 2) return ValueText(v.Integer());
  return ValueText("");
}

// Membership: nonzero when the text or integer is an element of the set.
inline int operator<=(const char* s, const RQValue& v) { return v >= s; }
inline int operator<=(int n, const RQValue& v) { return v >= n; }

inline int SetSize(const RQValue& v) { return v.SetSize(); }
inline int Not(bool b) { return b ? 0 : 1; }
inline int Not(int n) { return n == 0 ? 1 : 0; }
// Truncation toward zero. Values outside the range of int (and NaN) give the
// nearest end of the range (0 for NaN) instead of undefined behaviour.
inline int IntegerPart(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(x);
}
// Halves round away from zero.
inline int Round(double x) { return x >= 0.0 ? IntegerPart(x + 0.5) : IntegerPart(x - 0.5); }
inline double Min(double a, double b) { return a <= b ? a : b; }
inline double Max(double a, double b) { return a >= b ? a : b; }
inline int Max(int a, int b) { return a < b ? b : a; }
inline double Sqr(double x) { return x * x; }
// 1.0 divided by the number of elements of a set, the even share a
// composition guess gives each element; 0 for the empty set (a walk over
// another set may reach it with this one empty).
inline double Share(const KX_SetValue& set) {
  const int size = set.SetSize();
  return size > 0 ? 1.0 / static_cast<double>(size) : 0.0;
}

namespace kx {

// The text of a string parameter as a structural choice reads it, together
// with the parameter, so that the texts it is compared with can be checked
// against the parameter type's valid values. A bare text (no parameter) is
// compared unchecked.
struct OptionText {
  OptionText(const char* text) : text(text ? text : "") {}
  OptionText(const KX_STRINGPARAMETER& option) : text(option.v()), option(&option) {}
  OptionText(const KX_STRINGPARAMETER& option, const char* text) : text(text ? text : ""), option(&option) {}
  operator const char*() const { return text; }

  const char* text;
  const KX_STRINGPARAMETER* option = nullptr;
};

// True when the option's text is `value`, compared ignoring case. A `value`
// outside the valid values of the option's type cannot be the option's text:
// it is a fault of the statement, reported through ReportFault (the
// comparison is still made).
//   if (Is(CURVEFORMAT, "Tabular data")) ...        in assignments (reads v)
//   if (s.Is(FLOWVAR, "Vol-Flow")) ...              in equations (reads as the sink reads)
bool Is(const OptionText& option, const char* value);
// True when the option's text is one of `values`.
bool Is(const OptionText& option, std::initializer_list<const char*> values);

}  // namespace kx
