// The size arithmetic of the types: a result within the integer range is
// taken as it is; one beyond it is refused (reported, naming the owner and
// what was computed), never taken as the nearest end of the range; a range
// with ends beyond it holds the elements within it.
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

TEST_F(SizeArithmeticTest, AResultBeyondTheIntegerRangeIsRefusedNotTakenAsItsEnd) {
  const struct {
    long long exact;
    const char* expression;
    const char* reported;  // null: within the range, nothing reported
  } cases[] = {
      {INT_MAX, "", nullptr},
      {INT_MIN, "", nullptr},
      {0, "", nullptr},
      {static_cast<long long>(INT_MAX) + 1, "2147483647 + 1",
       "B1: N + 1 = 2147483647 + 1 = 2147483648 lies outside the integer range, where no set element can be: the "
       "statements on it are left out"},
      {static_cast<long long>(INT_MIN) - 1, "",
       "B1: N + 1 = -2147483649 lies outside the integer range, where no set element can be: the statements on it "
       "are left out"},
  };
  for (const auto& c : cases) {
    kvt::ClearDiagnostics();
    int out = 7;
    const bool within = kx::WithinIntegers(c.exact, out, owner, "N + 1", c.expression);
    EXPECT_EQ(within, c.reported == nullptr) << c.exact;
    if (c.reported) {
      EXPECT_EQ(out, 7) << c.exact;
      EXPECT_EQ(Diagnostics(), std::vector<std::string>{c.reported}) << c.exact;
    } else {
      EXPECT_EQ(out, c.exact);
      EXPECT_TRUE(Diagnostics().empty()) << c.exact << ": " << AllDiagnostics();
    }
  }
}

TEST_F(SizeArithmeticTest, ANeighbourBeyondTheRangeIsRefused) {
  int out = 0;
  EXPECT_TRUE(kx::Neighbour(INT_MAX, -1, out, owner, "the element before"));
  EXPECT_EQ(out, INT_MAX - 1);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  for (auto [i, offset, text] : {std::tuple<int, int, const char*>{INT_MIN, -1, "-2147483648 - 1 = -2147483649"},
                                 {INT_MAX, 1, "2147483647 + 1 = 2147483648"},
                                 {INT_MIN, INT_MIN, "-2147483648 - 2147483648 = -4294967296"}}) {
    kvt::ClearDiagnostics();
    out = 7;
    EXPECT_FALSE(kx::Neighbour(i, offset, out, owner, "the element before")) << text;
    EXPECT_EQ(out, 7);
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{std::string("B1: the element before = ") + text +
                                                      " lies outside the integer range, where no set element can "
                                                      "be: the statements on it are left out"});
  }
}

// A range's elements are the integers between its ends that the integer
// range holds: ends beyond it on either side, one end or both.
TEST_F(SizeArithmeticTest, ARangeWithEndsBeyondTheIntegerRangeHoldsTheElementsWithinIt) {
  const long long below = static_cast<long long>(INT_MIN) - 5, above = static_cast<long long>(INT_MAX) + 5;
  const struct {
    long long lo, hi;
    std::vector<int> elements;
  } cases[] = {
      {1, 3, {1, 2, 3}},
      {1, 0, {}},
      {1, below, {}},
      {below, below + 3, {}},
      {above - 3, above, {}},
      {above, 1, {}},
      {below, INT_MIN + 1, {INT_MIN, INT_MIN + 1}},
      {INT_MAX - 1, above, {INT_MAX - 1, INT_MAX}},
      {INT_MIN, INT_MIN, {INT_MIN}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testing_support::Elements(kx::IntegerRange(c.lo, c.hi)), c.elements) << c.lo << ".." << c.hi;
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}
