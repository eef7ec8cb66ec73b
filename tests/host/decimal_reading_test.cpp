// The reading of a decimal number that every program takes from its user:
// one table of texts and what each reads as, at the edges of the form (the
// exponent's letter in either case, its sign, a part left out) and of what
// a double holds (the largest number, the least normal one, zeros written
// with exponents whose digits are not zero).
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "kvt_decimal.h"

namespace {

using kvt::DecimalFault;

TEST(DecimalReading, EachTextReadsAsItsNumberOrItsFault) {
  struct Case {
    const char* text;
    DecimalFault fault;
    double value;  // where the fault is None
  } cases[] = {
      {"1e3", DecimalFault::None, 1000},
      {"1E3", DecimalFault::None, 1000},
      {"-2.5E-2", DecimalFault::None, -0.025},
      {"+.5e+1", DecimalFault::None, 5},
      {"7.", DecimalFault::None, 7},
      {" \t42 ", DecimalFault::None, 42},
      // Zeros whatever their exponent: no digit of the mantissa is nonzero.
      {"0E5", DecimalFault::None, 0},
      {"0.000e-999", DecimalFault::None, 0},
      {"-0", DecimalFault::None, 0},
      // The edges of what a double holds.
      {"1.7976931348623157e308", DecimalFault::None, DBL_MAX},
      {"1.8E308", DecimalFault::Overflow, 0},
      {"2.2250738585072014E-308", DecimalFault::None, DBL_MIN},
      {"2.2250738585072009e-308", DecimalFault::Underflow, 0},
      {"1E-400", DecimalFault::Underflow, 0},
      // Forms that are no decimal number.
      {"5e", DecimalFault::Form, 0},
      {"5E+", DecimalFault::Form, 0},
      {"e5", DecimalFault::Form, 0},
      {"1d3", DecimalFault::Form, 0},
      {"1e3.5", DecimalFault::Form, 0},
      {".", DecimalFault::Form, 0},
      {"", DecimalFault::Form, 0},
      {"0x10", DecimalFault::Form, 0},
      {"inf", DecimalFault::Form, 0},
      {"nan", DecimalFault::Form, 0},
      {"1 2", DecimalFault::Form, 0},
      {"--1", DecimalFault::Form, 0},
  };
  for (const Case& c : cases) {
    double x = -12345.0;
    EXPECT_EQ(kvt::ReadDecimal(c.text, x), c.fault) << '"' << c.text << '"';
    const double expected = c.fault == DecimalFault::None ? c.value : -12345.0;  // a refusal writes nothing
    EXPECT_EQ(x, expected) << '"' << c.text << '"';
  }
}

// What ReadReal says of each fault quotes the text as it was given.
TEST(DecimalReading, EachRefusalSaysWhatWasExpectedAndQuotesTheText) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"1,5", "a decimal number, not \"1,5\""},
      {"1E999", "a number no larger in size than 1.7976931348623157e+308, not \"1E999\""},
      {"1E-999", "a number that is 0 or no smaller in size than 2.2250738585072014e-308, not \"1E-999\""},
  };
  for (const Case& c : cases) {
    double x = 0;
    std::string why;
    EXPECT_FALSE(kvt::ReadReal(c.text, x, why)) << c.text;
    EXPECT_EQ(why, c.why);
  }
}

}  // namespace
