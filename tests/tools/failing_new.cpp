// The global allocation functions of a test build of the inspector, with one
// allocation failing on demand: storage that runs out, made deterministic.
// The process's environment arms it; calls are counted from the start of
// main (the program is linked with main wrapped: what runs before it is the
// static set-up of the libraries, where no program can catch anything):
//   KX_NEW_FAILS_AT=N      the N-th call of operator new in main (1 = the
//                          first) fails;
//   KX_NEW_FAILS_FROM=B    the first call asking for B bytes or more fails;
//   KX_NEW_CALLS_REPORT=1  the number of calls is written to standard error
//                          when the program ends ("operator new calls: N").
// One call fails, once, as when a large request finds no storage and the
// smaller ones after it still do: it throws std::bad_alloc. Only the
// throwing forms are counted and failed: a caller of a nothrow form has a
// fallback of its own for null (an array's inert stand-in in static
// storage), which the runtime's own failure injection drives. Every call
// that does not fail is served by malloc and every
// block goes back through free, so AddressSanitizer, which intercepts those,
// still checks what the program does with its storage.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

struct Arming {
  unsigned long long failAt = 0;    // 0: no call by number
  unsigned long long failFrom = 0;  // 0: no call by size
  bool report = false;
  std::atomic<bool> started{false};  // main has started
  std::atomic<bool> failed{false};
  std::atomic<unsigned long long> calls{0};
};

unsigned long long Number(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : 0;
}

Arming& Armed() {
  // Read on the first call (getenv allocates nothing), before any thread of
  // the program starts.
  static Arming arming;
  static const bool read = [] {
    arming.failAt = Number("KX_NEW_FAILS_AT");
    arming.failFrom = Number("KX_NEW_FAILS_FROM");
    arming.report = Number("KX_NEW_CALLS_REPORT") != 0;
    return true;
  }();
  (void)read;
  return arming;
}

struct ReportAtExit {
  ~ReportAtExit() {
    if (Armed().report) std::fprintf(stderr, "operator new calls: %llu\n", Armed().calls.load());
  }
} g_reportAtExit;

// Whether this call is the one that fails.
bool FailsNow(std::size_t bytes) {
  Arming& a = Armed();
  if (!a.started.load()) return false;
  const unsigned long long call = ++a.calls;
  if (a.failed.load()) return false;
  if ((a.failAt != 0 && call == a.failAt) || (a.failFrom != 0 && bytes >= a.failFrom)) return !a.failed.exchange(true);
  return false;
}

}  // namespace

// main, counted from here on.
extern "C" int __real_main(int argc, char** argv);
extern "C" int __wrap_main(int argc, char** argv) {
  Armed().started = true;
  return __real_main(argc, argv);
}

namespace {

void* Get(std::size_t bytes, std::size_t alignment) {
  if (bytes == 0) bytes = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(bytes);
  void* block = nullptr;
  return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

void* Throwing(std::size_t bytes, std::size_t alignment) {
  if (FailsNow(bytes)) throw std::bad_alloc();
  void* block = Get(bytes, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

void* Nothrow(std::size_t bytes, std::size_t alignment) noexcept { return Get(bytes, alignment); }

}  // namespace

void* operator new(std::size_t n) { return Throwing(n, 0); }
void* operator new[](std::size_t n) { return Throwing(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Nothrow(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Nothrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return Throwing(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Throwing(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Nothrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Nothrow(n, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
