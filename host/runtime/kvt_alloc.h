// Allocator of the runtime: every object of a model library is created from
// MyAllocate and returned through MyFree. The host's own storage (the
// elements of arrays, the solver's matrices) is counted against one memory
// budget, so that a size the user mistypes is refused before it is spent.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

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

// Storage for the runtime's own bookkeeping (the names, lists and indices its
// objects keep), from the same slabs as MyAllocate's blocks, so that it is
// taken and given back as cheaply: neither counted by AllocationCalls and
// LiveAllocations nor failed by FailNthAllocation (a model library never
// sees it). TakeStorage throws std::bad_alloc when none can be had.
void* TakeStorage(std::size_t bytes);
void GiveBackStorage(void* block) noexcept;
// The same as an allocator of the standard containers.
template <class T>
struct RuntimeAllocator {
  using value_type = T;
  RuntimeAllocator() = default;
  template <class U>
  RuntimeAllocator(const RuntimeAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(TakeStorage(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t) noexcept { GiveBackStorage(block); }
  template <class U>
  bool operator==(const RuntimeAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const RuntimeAllocator<U>&) const noexcept {
    return false;
  }
};
// Gives back a list's room at once, leaving the list empty and without
// room, where its entries need no destruction: a list of the runtime's
// storage otherwise visits each of its entries as it goes (a loop that does
// nothing at each, which the runtime's optimisation keeps). The list is made
// anew in its place, an empty list whose own destruction has nothing to do.
template <class T>
void GiveBackWhole(std::vector<T, RuntimeAllocator<T>>& list) noexcept {
  static_assert(std::is_trivially_destructible<T>::value, "entries that need no destruction");
  using List = std::vector<T, RuntimeAllocator<T>>;
  T* room = list.data();
  ::new (static_cast<void*>(std::addressof(list))) List();
  GiveBackStorage(room);
}
// Gives back a list's room beyond its entries where that is more than an
// eighth of them (a copy of the list), for lists kept long once complete.
template <class List>
void ShrinkToSize(List& list) {
  if (list.capacity() - list.size() > list.size() / 8) List(list.begin(), list.end()).swap(list);
}
// Class-level allocation functions that take an object's storage so.
#define KVT_RUNTIME_STORAGE                                                          \
  static void* operator new(std::size_t bytes) { return ::kvt::TakeStorage(bytes); } \
  static void operator delete(void* block) noexcept { ::kvt::GiveBackStorage(block); }
// Class-level allocation functions that take an object's storage from
// MyAllocate, counted as a model's members are; std::bad_alloc when none
// can be had.
#define KVT_COUNTED_STORAGE                              \
  static void* operator new(std::size_t bytes) {         \
    if (void* block = ::MyAllocate(bytes)) return block; \
    throw std::bad_alloc();                              \
  }                                                      \
  static void operator delete(void* block) noexcept { ::MyFree(block); }

// What the host throws, before it makes or sizes anything, when a size would
// pass one of its limits or the memory budget: the drive stops there and
// reports the message (kvt::Drive), which names what was asked for, the size
// asked and the limit. A model library passes it on as it passes on every
// exception of the host.
class LimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- The memory budget
// The bytes the host's storage may claim at once, process-wide (objects
// outlive sessions and pass between them): 1 GB unless set otherwise.
constexpr long long kDefaultMemoryBudget = 1000000000LL;
long long MemoryBudget();
// Sets the budget (bytes); 0 or less restores the default. Storage claimed
// already stays claimed.
void SetMemoryBudget(long long bytes);
// The bytes claimed now.
long long MemoryClaimed();
// count * each, held at the largest long long instead of overflowing (a size
// asked may be any count a user typed); 0 when either is 0 or less.
long long MemoryOf(long long count, long long each);
// Claims bytes toward the budget before the storage is made. Throws
// LimitExceeded, claiming nothing, when the claim would pass the budget; its
// message is "<what>: <bytes> bytes asked, <claimed> claimed already, more
// than the memory budget of <budget> bytes". `what` names what the storage
// is for (the array and its size, the system being solved).
void ClaimMemory(long long bytes, const std::string& what);
// The same without the exception: false (nothing claimed) when it would
// pass the budget.
bool TryClaimMemory(long long bytes);
// Gives back bytes claimed before (when the storage goes).
void ReturnMemory(long long bytes);
// What a program says when storage runs out where nothing claimed it first:
// "the storage ran out (<claimed> bytes claimed by the host's storage, its
// budget <budget> bytes): the run stops", written into `out` (cut to `size`
// bytes with its NUL) without asking for storage, since there may be none.
void WriteStorageRanOut(char* out, std::size_t size);

// A claim held for the lifetime of the storage it stands for, given back
// when it goes (or is moved from).
class MemoryClaim {
 public:
  MemoryClaim() = default;
  // Claims through ClaimMemory (throws as it does).
  MemoryClaim(long long bytes, const std::string& what) { Grow(bytes, what); }
  ~MemoryClaim() { Release(); }
  MemoryClaim(MemoryClaim&& other) noexcept : m_bytes(other.m_bytes) { other.m_bytes = 0; }
  MemoryClaim& operator=(MemoryClaim&& other) noexcept {
    if (this != &other) {
      Release();
      m_bytes = other.m_bytes;
      other.m_bytes = 0;
    }
    return *this;
  }
  MemoryClaim(const MemoryClaim&) = delete;
  MemoryClaim& operator=(const MemoryClaim&) = delete;
  // Claims more through ClaimMemory; the claim held stays as it was when
  // that throws.
  void Grow(long long bytes, const std::string& what) {
    ClaimMemory(bytes, what);
    m_bytes += bytes > 0 ? bytes : 0;
  }
  // Takes over bytes claimed already (by TryClaimMemory).
  void Adopt(long long bytes) { m_bytes += bytes > 0 ? bytes : 0; }
  // Gives the whole claim back.
  void Release() {
    if (m_bytes > 0) ReturnMemory(m_bytes);
    m_bytes = 0;
  }
  long long Bytes() const { return m_bytes; }

 private:
  long long m_bytes = 0;
};
}  // namespace kvt
