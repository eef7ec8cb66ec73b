// The memory budget the host's storage is counted against: a claim that
// would pass it is refused whole, with a message naming what it was for, the
// bytes asked and the budget; claims given back free their bytes. And the
// runtime's allocator, whose blocks every object of a model library lives in.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kvt_alloc.h"
#include "kvt_equation_budget.h"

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

// The runtime's allocator: blocks of every size, the smallest to past the
// largest kept in slabs, are aligned for any object, lie apart (each keeps
// what was written into it while the others are written) and are counted
// until given back, in any order; the storage of a great many small blocks
// given back goes back to malloc with them (a slab of each size may stay).
TEST(RuntimeAllocator, BlocksLieApartAlignedAndTheirStorageGoesBackWithThem) {
  const long live = kvt::LiveAllocations();
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  // Every size up to past the largest kept in slabs, and each size step
  // about 1 kB and 8 kB.
  std::vector<std::size_t> sizes;
  for (std::size_t bytes = 0; bytes <= 9000; bytes += bytes < 1100 ? 7 : 61) sizes.push_back(bytes);
  for (std::size_t bytes : {1023, 1024, 1025, 1280, 1281, 8191, 8192, 8193}) sizes.push_back(bytes);
  for (std::size_t bytes : sizes)
    for (int copy = 0; copy < 3; ++copy) {
      auto* block = static_cast<unsigned char*>(MyAllocate(bytes));
      ASSERT_NE(block, nullptr) << bytes;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
      std::memset(block, static_cast<int>(blocks.size() & 0xff), bytes);
      blocks.emplace_back(block, bytes);
    }
  EXPECT_EQ(kvt::LiveAllocations(), live + static_cast<long>(blocks.size()));
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t at = 0; at < blocks[i].second; ++at)
      ASSERT_EQ(blocks[i].first[at], i & 0xff) << "block " << i << " byte " << at;
  // Every other block first, then the rest from the last.
  for (std::size_t i = 0; i < blocks.size(); i += 2) MyFree(blocks[i].first);
  for (std::size_t i = blocks.size(); i-- > 0;)
    if (i % 2) MyFree(blocks[i].first);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  MyFree(nullptr);
  EXPECT_EQ(kvt::LiveAllocations(), live);

#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' build gives each block its own storage from malloc";
#else
  // 200,000 blocks of 40 bytes: some 11 MB in slabs, given back whole.
  std::vector<void*> small(200000);
  const std::size_t before = mallinfo2().uordblks;
  for (void*& b : small) b = MyAllocate(40);
  EXPECT_GT(mallinfo2().uordblks, before + small.size() * 40);
  for (void* b : small) MyFree(b);
  EXPECT_LT(mallinfo2().uordblks, before + 64 * 1024);
  EXPECT_EQ(kvt::LiveAllocations(), live);
#endif
}

// A slab that was full takes blocks again once some come back, before any
// new storage is used, and one that empties goes: blocks of one size made
// until many slabs are full, one in every 50 given back (each slab then has
// room again), and as many made again take exactly the places given back;
// then all go, and their storage with them.
TEST(RuntimeAllocator, SlabsThatWereFullServeAgainOnceBlocksComeBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' build gives each block its own storage from malloc";
#else
  const long live = kvt::LiveAllocations();
  std::vector<void*> blocks(6000), given, again(blocks.size() / 50), taken;
  given.reserve(again.size());
  // Past the lists' own storage: what the blocks take, in slabs.
  const std::size_t before = mallinfo2().uordblks;
  for (void*& b : blocks) b = MyAllocate(200);
  for (std::size_t i = 0; i < blocks.size(); i += 50) {
    given.push_back(blocks[i]);
    MyFree(blocks[i]);
  }
  for (void*& b : again) b = MyAllocate(200);
  taken = again;
  std::sort(given.begin(), given.end());
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, given);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (i % 50) MyFree(blocks[i]);
  for (void* b : again) MyFree(b);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  EXPECT_LT(mallinfo2().uordblks, before + 64 * 1024);
#endif
}

// A list given back whole is left empty and without room, takes entries
// again as a fresh list does, and its room goes with it, once: for a list
// in a slab and one past the slabs' sizes (the sanitizers' build tells a
// block given back twice or never; the others count the bytes in use).
TEST(RuntimeAllocator, ListGivenBackWholeIsLeftEmptyAndItsRoomGoesOnce) {
  for (std::size_t entries : {std::size_t{10}, std::size_t{300000}}) {
    std::vector<std::uint32_t, kvt::RuntimeAllocator<std::uint32_t>> list(entries, 7u);
    const auto inUse = [] {
      const struct mallinfo2 m = mallinfo2();
      return m.uordblks + m.hblkhd;
    };
    [[maybe_unused]] const std::size_t with = inUse();
    kvt::GiveBackWhole(list);
    EXPECT_TRUE(list.empty()) << entries;
    EXPECT_EQ(list.capacity(), 0u) << entries;
#if !defined(__SANITIZE_ADDRESS__)
    if (entries * sizeof(std::uint32_t) > 8192) {
      EXPECT_LE(inUse() + entries * sizeof(std::uint32_t), with);
    }
#endif
    list.push_back(5u);
    list.push_back(6u);
    EXPECT_EQ(list, (std::vector<std::uint32_t, kvt::RuntimeAllocator<std::uint32_t>>{5u, 6u})) << entries;
  }
}

// The runtime's own bookkeeping takes its storage beside the counted blocks:
// a failure set for the next MyAllocate call is left for that call, and
// neither count moves.
TEST(RuntimeAllocator, StorageOfTheRuntimesBookkeepingIsNeitherCountedNorFailed) {
  const long calls = kvt::AllocationCalls();
  const long live = kvt::LiveAllocations();
  kvt::FailNthAllocation(1);
  void* storage = kvt::TakeStorage(64);
  ASSERT_NE(storage, nullptr);
  std::vector<int, kvt::RuntimeAllocator<int>> list(5000, 7);
  EXPECT_EQ(kvt::AllocationCalls(), calls);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  EXPECT_EQ(MyAllocate(8), nullptr);  // the failure set is this call's
  kvt::GiveBackStorage(storage);
  kvt::GiveBackStorage(nullptr);
  EXPECT_EQ(list.back(), 7);
  EXPECT_EQ(kvt::LiveAllocations(), live);
}

// A drive's announced nonzeros claim 48 bytes each, and 80 where its caller
// prints every equation (48 of storage and 32 of the report's text, as the
// README states); the count a type makes ahead of its equations claims the
// same, with 400 bytes an equation. Each claim stands at the budget left
// and is refused a byte below it, the refusal naming the bytes.
TEST(EquationBudget, NonzerosClaimTheirStorageAndThePrintedTextUpToTheBudget) {
  constexpr long long kNonzeros = 1000, kEquations = 10;
  struct Case {
    bool printed, ahead;
    long long bytes;
    const char* what;
  } cases[] = {
      {false, false, 48 * kNonzeros, " bytes, "},
      {true, false, 80 * kNonzeros, " bytes with the text of the report that prints them, "},
      {false, true, 48 * kNonzeros + 400 * kEquations, " bytes, "},
      {true, true, 80 * kNonzeros + 400 * kEquations, " bytes with the text of the report that prints them, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printed ? "printed" : "not printed") + (c.ahead ? ", counted ahead" : ""));
    const auto count = [&](long long left) -> std::string {
      kvt::SetMemoryBudget(kvt::MemoryClaimed() + left);
      kvt::StartAnnouncement(c.printed);
      try {
        if (c.ahead)
          kvtCheckNonZerosAhead(kNonzeros, kEquations, "B1", "10 by 100");
        else
          kvt::CountAnnouncedNonZeros(kNonzeros, "B1");
      } catch (const kvt::LimitExceeded& e) {
        kvt::SetMemoryBudget(0);
        return e.what();
      }
      kvt::SetMemoryBudget(0);
      return "";
    };
    EXPECT_EQ(count(c.bytes), "");
    const std::string refused = count(c.bytes - 1);
    EXPECT_NE(refused.find("would take about " + std::to_string(c.bytes) + c.what), std::string::npos) << refused;
  }
  kvt::StartAnnouncement();
}
