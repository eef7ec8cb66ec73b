#include "kvt_alloc.h"

#include <pthread.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

#include "kvt_counting.h"
#include "kvt_messages.h"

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

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' build gives every block its own storage from malloc, so
// that a read of a block given back, or a block never given back, is
// reported as that block's.
void* TakeBlock(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void GiveBackBlock(void* block) { std::free(block); }
#else
// Blocks of up to kLargestPooled bytes come from slabs, each slab of one
// size: a flowsheet's objects are made and released by the hundred thousand
// (submodels and ports as array elements, variables, their rare properties,
// procedure buffers), and a block is taken from and given back to its
// slab's list in a few instructions, where malloc's free sorts and merges
// its chunks. Sizes go in steps of 16 bytes up to 1 kB, in slabs of 32 kB,
// and of 256 bytes above (a submodel of a few kB), in slabs of 64 kB. A slab
// goes back to malloc as soon as its last block does (of the sizes up to
// 1 kB, the last slab of a size with room stays, for the next block of that
// size), so that the storage of a flowsheet released is given back with it.
// Larger blocks come from malloc. Every block has a header before it that
// names its slab (null: from malloc).
constexpr std::size_t kHeader = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
constexpr std::size_t kSmallGrain = 16;
constexpr std::size_t kLargestSmall = 1024;
constexpr std::size_t kLargeGrain = 256;
constexpr std::size_t kLargestPooled = 8192;
constexpr std::size_t kSmallSizes = kLargestSmall / kSmallGrain;
constexpr std::size_t kSizes = kSmallSizes + (kLargestPooled - kLargestSmall) / kLargeGrain;
constexpr std::size_t kSmallSlabBytes = 32 * 1024;
constexpr std::size_t kLargeSlabBytes = 64 * 1024;
// The number of the size that holds blocks of `bytes` (at most
// kLargestPooled), and the bytes its blocks hold.
std::size_t SizeFor(std::size_t bytes) {
  if (bytes <= kLargestSmall) return bytes ? (bytes - 1) / kSmallGrain : 0;
  return kSmallSizes + (bytes - kLargestSmall - 1) / kLargeGrain;
}
std::size_t BytesOfSize(std::size_t size) {
  return size < kSmallSizes ? (size + 1) * kSmallGrain : kLargestSmall + (size - kSmallSizes + 1) * kLargeGrain;
}
std::size_t SlabBytesOfSize(std::size_t size) { return size < kSmallSizes ? kSmallSlabBytes : kLargeSlabBytes; }

struct Slab;
struct Header {
  Slab* slab;
};
struct FreeBlock {
  FreeBlock* next;
};
struct Slab {
  // In the list of its size's slabs that have room (listed), the one before
  // and the one after.
  Slab* before = nullptr;
  Slab* after = nullptr;
  FreeBlock* given = nullptr;  // blocks given back, to be taken again first
  char* fresh = nullptr;       // the storage never handed out, up to `end`
  char* end = nullptr;
  std::size_t blockBytes = 0;  // each block with its header
  std::size_t live = 0;
  std::size_t size = 0;  // the size's number
  bool listed = false;
  bool HasRoom() const { return given || fresh + blockBytes <= end; }
};
constexpr std::size_t kSlabHead = (sizeof(Slab) + kHeader - 1) / kHeader * kHeader;
static_assert(kSlabHead + 2 * (kHeader + kLargestSmall) <= kSmallSlabBytes &&
                  kSlabHead + 2 * (kHeader + kLargestPooled) <= kLargeSlabBytes,
              "a slab holds at least two blocks");

// The slabs with room, by size, under one lock (the calls are short and
// mostly from one thread), which a process running one thread need not
// take (kvt_counting.h): the flag then stays clear.
struct Slabs {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  Slab* withRoom[kSizes] = {};
  void Lock() {
    if (kvt::OneThreadRuns()) return;
    while (busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void Unlock() { busy.clear(std::memory_order_release); }
  void List(Slab* slab) {
    slab->before = nullptr;
    slab->after = withRoom[slab->size];
    if (slab->after) slab->after->before = slab;
    withRoom[slab->size] = slab;
    slab->listed = true;
  }
  void Unlist(Slab* slab) {
    if (slab->before)
      slab->before->after = slab->after;
    else
      withRoom[slab->size] = slab->after;
    if (slab->after) slab->after->before = slab->before;
    slab->before = slab->after = nullptr;
    slab->listed = false;
  }
};
Slabs g_slabs;
// A child forked while another thread takes or gives back a block would
// find the lock held by a thread it does not have: the lock is taken across
// the fork and let go on both sides.
[[maybe_unused]] const int g_forkHandlers =
    pthread_atfork([] { g_slabs.Lock(); }, [] { g_slabs.Unlock(); }, [] { g_slabs.Unlock(); });

// A new slab for blocks of the size's number (null when malloc has none).
Slab* NewSlab(std::size_t size) {
  const std::size_t slabBytes = SlabBytesOfSize(size);
  char* storage = static_cast<char*>(std::malloc(slabBytes));
  if (!storage) return nullptr;
  Slab* slab = new (storage) Slab();
  slab->size = size;
  slab->blockBytes = kHeader + BytesOfSize(size);
  slab->fresh = storage + kSlabHead;
  slab->end = storage + slabBytes;
  return slab;
}

void* TakeBlock(std::size_t bytes) {
  if (bytes > kLargestPooled) {
    if (bytes > SIZE_MAX - kHeader) return nullptr;
    char* storage = static_cast<char*>(std::malloc(kHeader + bytes));
    if (!storage) return nullptr;
    reinterpret_cast<Header*>(storage)->slab = nullptr;
    return storage + kHeader;
  }
  const std::size_t size = SizeFor(bytes);
  g_slabs.Lock();
  Slab* slab = g_slabs.withRoom[size];
  if (!slab) {
    slab = NewSlab(size);
    if (!slab) {
      g_slabs.Unlock();
      return nullptr;
    }
    g_slabs.List(slab);
  }
  char* storage;
  if (slab->given) {
    storage = reinterpret_cast<char*>(slab->given);
    slab->given = slab->given->next;
  } else {
    storage = slab->fresh;
    slab->fresh += slab->blockBytes;
  }
  ++slab->live;
  if (!slab->HasRoom()) g_slabs.Unlist(slab);
  g_slabs.Unlock();
  reinterpret_cast<Header*>(storage)->slab = slab;
  return storage + kHeader;
}

// The rest of a block's return to a slab that was full or is left empty,
// with the lock held (let go here): out of line, so that the return of a
// block to a slab that keeps others and had room stays a few instructions.
[[gnu::noinline]] void GivenBackAtEdge(Slab* slab) {
  if (!slab->listed) g_slabs.List(slab);
  // An empty slab goes, unless it is of a size up to 1 kB and the only one
  // of its size with room.
  const bool goes = slab->live == 0 && (slab->size >= kSmallSizes || slab->before || slab->after);
  if (goes) g_slabs.Unlist(slab);
  g_slabs.Unlock();
  if (goes) {
    slab->~Slab();
    std::free(slab);
  }
}

// Puts a block back on its slab's list, with the lock held (let go here).
inline void PutBack(char* storage, Slab* slab) {
  auto* given = reinterpret_cast<FreeBlock*>(storage);
  given->next = slab->given;
  slab->given = given;
  if (--slab->live != 0 && slab->listed) {
    g_slabs.Unlock();
    return;
  }
  GivenBackAtEdge(slab);
}

// The same once the lock is had, where another thread held it.
[[gnu::noinline]] void PutBackAfterWait(char* storage, Slab* slab) {
  g_slabs.Lock();
  PutBack(storage, slab);
}

// Every call it makes is its last step, so that the common return (the lock
// free, the slab keeping others) saves no registers.
inline void GiveBackBlock(void* block) {
  char* storage = static_cast<char*>(block) - kHeader;
  Slab* slab = reinterpret_cast<Header*>(storage)->slab;
  if (!slab) {
    std::free(storage);
    return;
  }
  if (!kvt::OneThreadRuns() && g_slabs.busy.test_and_set(std::memory_order_acquire)) {
    PutBackAfterWait(storage, slab);
    return;
  }
  PutBack(storage, slab);
}
#endif
}  // namespace

void* MyAllocate(std::size_t bytes) {
  kvt::CountBy(g_calls, 1L);
  if (auto* observe = g_observer.load()) observe();
  if (FailThisOne()) return nullptr;
  void* block = TakeBlock(bytes);
  if (block) kvt::CountBy(g_live, 1L);
  return block;
}

void MyFree(void* block) {
  if (!block) return;
  kvt::CountBy(g_live, -1L);
  GiveBackBlock(block);
}

namespace kvt {
void* TakeStorage(std::size_t bytes) {
  if (void* block = TakeBlock(bytes)) return block;
  throw std::bad_alloc();
}
void GiveBackStorage(void* block) noexcept {
  if (block) GiveBackBlock(block);
}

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
  throw LimitExceeded(what + ": " + std::to_string(bytes) + " bytes asked, " + PastTheBudget());
}

void ReturnMemory(long long bytes) {
  if (bytes > 0) g_claimed -= bytes;
}
}  // namespace kvt
