#include "kvt_alloc.h"

#include <atomic>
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
