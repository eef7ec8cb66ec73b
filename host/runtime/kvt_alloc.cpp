#include "kvt_alloc.h"

#include <atomic>
#include <climits>
#include <cstdlib>

// The accounting of the process's allocations, whichever session or thread
// makes them (objects outlive sessions and pass between them).
namespace {
std::atomic<int> g_failCountdown{0};
std::atomic<long> g_calls{0};
std::atomic<long> g_live{0};

// Counts one call down; true for the call the countdown was set to fail.
bool FailThisOne() {
  int n = g_failCountdown.load();
  while (n > 0 && !g_failCountdown.compare_exchange_weak(n, n - 1)) {
  }
  return n == 1;
}

std::atomic<void (*)()> g_observer{nullptr};
}  // namespace

void* MyAllocate(std::size_t bytes) {
  ++g_calls;
  if (auto* observe = g_observer.load()) observe();
  if (FailThisOne()) return nullptr;
  void* block = std::malloc(bytes ? bytes : 1);
  if (block) ++g_live;
  return block;
}

void MyFree(void* block) {
  if (!block) return;
  --g_live;
  std::free(block);
}

namespace kvt {
void FailNthAllocation(int n) { g_failCountdown = n > 0 ? n : 0; }
long AllocationCalls() { return g_calls; }
long LiveAllocations() { return g_live; }
void ObserveAllocations(void (*observer)()) { g_observer = observer; }
}  // namespace kvt

// ---------------------------------------------------------------- the memory budget

namespace {
std::atomic<long long> g_budget{kvt::kDefaultMemoryBudget};
std::atomic<long long> g_claimed{0};
}  // namespace

namespace kvt {
long long MemoryBudget() { return g_budget; }
void SetMemoryBudget(long long bytes) { g_budget = bytes > 0 ? bytes : kDefaultMemoryBudget; }
long long MemoryClaimed() { return g_claimed; }

long long MemoryOf(long long count, long long each) {
  if (count <= 0 || each <= 0) return 0;
  return count > LLONG_MAX / each ? LLONG_MAX : count * each;
}

bool TryClaimMemory(long long bytes) {
  if (bytes <= 0) return true;
  long long claimed = g_claimed.load();
  do {
    if (bytes > g_budget.load() - claimed) return false;
  } while (!g_claimed.compare_exchange_weak(claimed, claimed + bytes));
  return true;
}

void ClaimMemory(long long bytes, const std::string& what) {
  if (TryClaimMemory(bytes)) return;
  throw LimitExceeded(what + ": " + std::to_string(bytes) + " bytes asked, " + std::to_string(g_claimed.load()) +
                      " claimed already, more than the memory budget of " + std::to_string(g_budget.load()) + " bytes");
}

void ReturnMemory(long long bytes) {
  if (bytes > 0) g_claimed -= bytes;
}
}  // namespace kvt
