// Allocator of the runtime: every object of a model library is created from
// MyAllocate and returned through MyFree.
#pragma once
#include <cstddef>

void* MyAllocate(std::size_t bytes);
void MyFree(void* block);

namespace kvt {
// Test hook: the n-th call of MyAllocate from now (1 = the next one) returns
// null; 0 switches the failure off.
void FailNthAllocation(int n);
// Number of MyAllocate calls so far (successful or not).
long AllocationCalls();
// Blocks handed out and not yet returned.
long LiveAllocations();
// Test hook: called at the start of every MyAllocate call (null: none).
void ObserveAllocations(void (*observer)());
}  // namespace kvt
