// Whether any live object is marked inert, for the runtime's own hot paths.
// Inertness only comes down an owner chain from an object marked inert, so
// while none is marked nothing is inert, and the host's questions for every
// assignment and equation leaf are answered without a call or a read of the
// object. The count is exact (kept by the marking and by the objects'
// destruction), not a kept answer: it cannot stand for an object marked
// since.
#pragma once
#include <atomic>

namespace kvt {

// Live objects marked inert themselves (kvt_core.cpp).
extern std::atomic<long> g_markedInert;

inline bool AnyMarkedInert() { return g_markedInert.load(std::memory_order_acquire) != 0; }

}  // namespace kvt
