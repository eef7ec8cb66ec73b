// The runtime's own counts and lock that every thread may take (changes of
// names, blocks handed out, the slabs' lock), taken with one atomic
// operation while the process runs more than one thread, and with plain
// loads and stores while it runs one (glibc's __libc_single_threaded): a
// locked operation waits for every store before it, and the registrations
// and allocations of a large flowsheet take hundreds of thousands of them.
// While one thread runs, no other can read or take them meanwhile, and a
// thread made later starts after every store made before it.
#pragma once
#include <sys/single_threaded.h>

#include <atomic>

namespace kvt {

inline bool OneThreadRuns() { return __libc_single_threaded != 0; }

// count += by, as one atomic operation where another thread may run.
template <class T>
inline void CountBy(std::atomic<T>& count, T by) {
  if (OneThreadRuns())
    count.store(count.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
  else
    count.fetch_add(by, std::memory_order_acq_rel);
}

}  // namespace kvt
