// The intrinsic functions' rules.
#include <cmath>

#include "frame/frame.h"
#include "test_support.h"

using testing_support::HostTest;

class IntrinsicsTest : public HostTest {};

TEST_F(IntrinsicsTest, Conversions) {
  // Only the leading digits count: reading "12abc" stops at the first letter and gives 12.
  EXPECT_EQ(IntegerValue(KX_StrSetValue("12abc\"")), 12);
  EXPECT_EQ(IntegerValue(KX_IntSetValue("9\"7\"")), 7);
  EXPECT_EQ(IntegerValue(RQValue("none", kvString)), 0);
  EXPECT_EQ(IntegerValue(KX_SetValue(static_cast<unsigned short>(8))), 0);
  EXPECT_DOUBLE_EQ(RealValue(RQValue("2.5", kvString)), 2.5);
  EXPECT_DOUBLE_EQ(RealValue(RQValue::OfInteger(3)), 3.0);
  EXPECT_DOUBLE_EQ(RealValue(RQValue::OfReal(4.5)), 0.0);  // any other kind
  // Each integer's text is its own: a later call leaves an earlier text as it was.
  const auto first = StringValue(RQValue::OfInteger(-4));
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not be an int expression.
  const auto second = StringValue(RQValue::OfInteger(-2147483647 - 1));
  EXPECT_STREQ(first, "-4");
  EXPECT_STREQ(second, "-2147483648");
  const auto third = IntegerText(17);
  EXPECT_STREQ(IntegerText(2147483647), "2147483647");
  EXPECT_STREQ(third, "17");
  EXPECT_STREQ(StringValue(KX_StrSetValue("b\"a\"")), "a");
  EXPECT_STREQ(StringValue(KX_SetValue(static_cast<unsigned short>(8))), "");
}

TEST_F(IntrinsicsTest, NumbersAndTests) {
  // Halves round away from zero (2.5 to 3, -2.5 to -3), while the integer part truncates toward
  // zero (-2.7 to -2). A value beyond the int range, such as 1e12, is clamped to the largest int.
  struct RoundCase {
    double x;
    int round, part;
  } cases[] = {{2.5, 3, 2},    {-2.5, -3, -2}, {2.4999, 2, 2},
               {-2.7, -3, -2}, {0.0, 0, 0},    {1e12, 2147483647, 2147483647}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(IntegerPart(c.x), c.part) << c.x;
  }
  // A NaN needs its own answer, since converting one to int is undefined in C++.
  EXPECT_EQ(IntegerPart(std::nan("")), 0);
  EXPECT_DOUBLE_EQ(Min(std::nan(""), 2.0), 2.0);  // b whenever the comparison fails
  EXPECT_DOUBLE_EQ(Max(std::nan(""), 2.0), 2.0);
  EXPECT_EQ(Max(3, 3), 3);
  EXPECT_EQ(Max(2, 5), 5);
  EXPECT_DOUBLE_EQ(Sqr(-3.0), 9.0);
  EXPECT_EQ(Not(false), 1);
  EXPECT_EQ(Not(true), 0);
  EXPECT_EQ(Not(0), 1);
  EXPECT_EQ(Not(-2), 0);
  KX_StrSetValue s("CISFLOW\"TRANSFLOW\"");
  // With a set on the right, <= tests membership: case is ignored, but a whole element must match,
  // so FLOW is not found inside CISFLOW.
  EXPECT_TRUE("cisflow" <= s);
  EXPECT_FALSE("FLOW" <= s);
  EXPECT_TRUE(3 <= KX_IntSetValue(1, 4));
  EXPECT_EQ(SetSize(s), 2);
  EXPECT_EQ(std::atoi("20"), 20);
}

TEST_F(IntrinsicsTest, ExtremaOfEmptyAndInfiniteRuns) {
  // An empty minimum stays at the largest finite double and an empty maximum at its negative.
  // Adding an infinity of the same sign changes neither, so the results remain finite.
  kx::ExtremumAcc lo(true, -1, 0.0), hi(false, -1, 0.0);
  EXPECT_DOUBLE_EQ(lo.Result(), 1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(hi.Result(), -1.7976931348623157e308);
  lo.Add(HUGE_VAL);
  hi.Add(-HUGE_VAL);
  EXPECT_DOUBLE_EQ(lo.Result(), 1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(hi.Result(), -1.7976931348623157e308);
  kx::ExtremumAcc pick(true, 0, 1.0);
  EXPECT_FALSE(pick.Add(std::nan("")));
  EXPECT_DOUBLE_EQ(pick.Result(), 0.0);  // a NaN selected term is unequal
  // Without terms, a sum gives 0 and a product 1, their neutral values.
  EXPECT_DOUBLE_EQ(kx::SigmaAcc().Result(), 0.0);
  EXPECT_DOUBLE_EQ(kx::ProdAcc(-1).Result(), 1.0);
}
