// The size arithmetic of the types: the plain result wherever it fits an
// int, the nearest end of the range (reported, naming the owner and what
// was computed) where it does not, and a neighbour beyond the range refused.
#include "frame/size_arithmetic.h"

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "test_support.h"

namespace {

class SizeArithmeticTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    owner.SetIdentity("B1", nullptr);
  }
  KX_Container owner;
};

}  // namespace

TEST_F(SizeArithmeticTest, ResultsAtTheEndsOfTheIntegerRange) {
  enum Op { Sum, Product };
  struct Case {
    Op op;
    int a, b;
    int expected;
    const char* reported;  // null: nothing reported
  } cases[] = {
      {Sum, 5, 1, 6, nullptr},
      {Sum, INT_MAX - 1, 1, INT_MAX, nullptr},
      {Sum, INT_MIN, 0, INT_MIN, nullptr},
      {Sum, INT_MAX, 1, INT_MAX,
       "B1: N + 1 = 2147483647 + 1 = 2147483648 lies outside the integer range: taken as 2147483647"},
      {Sum, INT_MIN, -1, INT_MIN,
       "B1: N + 1 = -2147483648 + -1 = -2147483649 lies outside the integer range: taken as -2147483648"},
      {Product, -46341, 46340, -2147441940, nullptr},
      {Product, 65536, 32768, INT_MAX,
       "B1: N + 1 = 65536 * 32768 = 2147483648 lies outside the integer range: taken as 2147483647"},
      {Product, -1, INT_MIN, INT_MAX,
       "B1: N + 1 = -1 * -2147483648 = 2147483648 lies outside the integer range: taken as 2147483647"},
      {Product, INT_MAX, -2, INT_MIN,
       "B1: N + 1 = 2147483647 * -2 = -4294967294 lies outside the integer range: taken as -2147483648"},
  };
  for (const Case& c : cases) {
    kvt::ClearDiagnostics();
    const int got = c.op == Sum ? kx::SizeSum(c.a, c.b, owner, "N + 1") : kx::SizeProduct(c.a, c.b, owner, "N + 1");
    const std::string label = std::to_string(c.op) + " of " + std::to_string(c.a) + ", " + std::to_string(c.b);
    EXPECT_EQ(got, c.expected) << label;
    if (c.reported)
      EXPECT_EQ(Diagnostics(), std::vector<std::string>{c.reported}) << label;
    else
      EXPECT_TRUE(Diagnostics().empty()) << label << ": " << AllDiagnostics();
  }
}

TEST_F(SizeArithmeticTest, ANeighbourBeyondTheRangeIsRefused) {
  int out = 0;
  EXPECT_TRUE(kx::Neighbour(INT_MAX, -1, out, owner, "the element before"));
  EXPECT_EQ(out, INT_MAX - 1);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  for (auto [i, offset, text] : {std::tuple<int, int, const char*>{INT_MIN, -1, "-2147483648 - 1"},
                                 {INT_MAX, 1, "2147483647 + 1"},
                                 {INT_MIN, INT_MIN, "-2147483648 - 2147483648"}}) {
    kvt::ClearDiagnostics();
    out = 7;
    EXPECT_FALSE(kx::Neighbour(i, offset, out, owner, "the element before")) << text;
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{std::string("B1: the element before: the element ") + text +
                                                      " lies outside the integer range, where no set element can "
                                                      "be: the statements on it are left out"});
  }
}
