/*
 * Wraps malloc and free to count calls and live blocks, and can make one chosen allocation fail.
 */
#include "kvt_alloc.h"

#include <cstdlib>

namespace {
int g_failCountdown = 0;
long g_calls = 0;
long g_live = 0;
void (*g_observer)() = nullptr;
}  // namespace

void* MyAllocate(std::size_t bytes) {
  ++g_calls;
  if (g_observer) g_observer();
  // After FailNthAllocation(3), two calls pass and the third returns null; the countdown then
  // rests at 0, which disables it.
  if (g_failCountdown > 0 && --g_failCountdown == 0) return nullptr;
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
