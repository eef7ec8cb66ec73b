// The memory budget the host's storage is counted against: a claim that
// would pass it is refused whole, with a message naming what it was for, the
// bytes asked and the budget; claims given back free their bytes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "kvt_alloc.h"

namespace {

// Sets a budget for one test and restores the default after it.
class MemoryBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    claimedBefore = kvt::MemoryClaimed();
    kvt::SetMemoryBudget(claimedBefore + 1000);
  }
  void TearDown() override { kvt::SetMemoryBudget(0); }
  long long claimedBefore = 0;
};

}  // namespace

TEST(MemoryBudget, DefaultIsOneGigabyteAndZeroRestoresIt) {
  EXPECT_EQ(kvt::MemoryBudget(), 1000000000LL);
  kvt::SetMemoryBudget(12345);
  EXPECT_EQ(kvt::MemoryBudget(), 12345);
  kvt::SetMemoryBudget(-1);
  EXPECT_EQ(kvt::MemoryBudget(), kvt::kDefaultMemoryBudget);
  kvt::SetMemoryBudget(7);
  kvt::SetMemoryBudget(0);
  EXPECT_EQ(kvt::MemoryBudget(), kvt::kDefaultMemoryBudget);
}

// Products of any counts a user may type saturate rather than wrap.
TEST(MemoryBudget, MemoryOfSaturates) {
  struct Case {
    long long count, each, bytes;
  } cases[] = {
      {0, 8, 0},
      {-5, 8, 0},
      {5, -8, 0},
      {100000, 8, 800000},
      {LLONG_MAX / 2, 2, LLONG_MAX - 1},
      {LLONG_MAX / 2 + 1, 2, LLONG_MAX},
      {100000LL * 100000LL, 100000LL * 100000LL, LLONG_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(kvt::MemoryOf(c.count, c.each), c.bytes) << c.count << " x " << c.each;
}

TEST_F(MemoryBudgetTest, AClaimUpToTheBudgetIsTakenAndOnePastItIsRefusedWhole) {
  kvt::ClaimMemory(600, "first");
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 600);
  // 400 more reach the budget exactly; one byte more would pass it.
  EXPECT_FALSE(kvt::TryClaimMemory(401));
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 600);
  try {
    kvt::ClaimMemory(401, "array B1.ZONE(5)");
    ADD_FAILURE() << "no refusal";
  } catch (const kvt::LimitExceeded& e) {
    EXPECT_EQ(std::string(e.what()), "array B1.ZONE(5): 401 bytes asked, " + std::to_string(claimedBefore + 600) +
                                         " claimed already, more than the memory budget of " +
                                         std::to_string(claimedBefore + 1000) + " bytes");
  }
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 600);
  EXPECT_TRUE(kvt::TryClaimMemory(400));
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 1000);
  // Nothing or a negative count claims nothing and is never refused.
  EXPECT_TRUE(kvt::TryClaimMemory(0));
  EXPECT_TRUE(kvt::TryClaimMemory(-3));
  kvt::ReturnMemory(1000);
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore);
  // A saturated size is refused, not wrapped into a small one.
  EXPECT_THROW(kvt::ClaimMemory(kvt::MemoryOf(LLONG_MAX, 8), "huge"), kvt::LimitExceeded);
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore);
}

TEST_F(MemoryBudgetTest, AHeldClaimIsGivenBackWhenItGoesAndMovesWithItsOwner) {
  {
    kvt::MemoryClaim claim(300, "matrix");
    claim.Grow(200, "matrix");
    EXPECT_EQ(claim.Bytes(), 500);
    // A growth past the budget leaves the claim as it stood.
    EXPECT_THROW(claim.Grow(501, "matrix"), kvt::LimitExceeded);
    EXPECT_EQ(claim.Bytes(), 500);
    EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 500);
    kvt::MemoryClaim moved(std::move(claim));
    EXPECT_EQ(claim.Bytes(), 0);
    EXPECT_EQ(moved.Bytes(), 500);
    kvt::MemoryClaim other(100, "other");
    other = std::move(moved);  // the 100 of `other` go back
    EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + 500);
  }
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore);
}
