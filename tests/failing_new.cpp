// The global allocation functions of a test build of the inspector, with one
// allocation failing on demand: storage that runs out, made deterministic.
// The process's environment arms it; calls are counted from the start of
// main (the program is linked with main wrapped: what runs before it is the
// static set-up of the libraries, where no program can catch anything):
//   KX_NEW_FAILS_AT=N      the N-th call of operator new in main (1 = the
//                          first) fails;
//   KX_NEW_FAILS_FROM=B    the first call asking for B bytes or more fails;
//   KX_NEW_CALLS_REPORT=1  the number of calls is written to standard error
//                          when the program ends ("operator new calls: N");
//   KX_NEW_SWEEP=STEM:K    the run is made once with each of the calls 1,
//                          1 + K, 1 + 2K, ... failing: at each of them it
//                          forks, and the child is the run whose call fails
//                          there, from that call on (STEMn.out and STEMn.err
//                          its standard output and error, each begun with
//                          what the run had written to its own before the
//                          call, STEMn.status its exit status as the shell
//                          gives it); the run itself waits for the child,
//                          then goes on with the call served, as the whole
//                          run, and writes its count of calls to STEMcalls
//                          at its end. Its standard output and error are
//                          files of their own. The program runs on one thread, and a
//                          run is the same at each call whatever its start,
//                          so the child is the run a fresh process failing
//                          at that call makes, without the loading and the
//                          calls before it again (a sanitizer build's model
//                          library takes most of a small run to load).
// One call fails, once, as when a large request finds no storage and the
// smaller ones after it still do: it throws std::bad_alloc. Only the
// throwing forms are counted and failed: a caller of a nothrow form has a
// fallback of its own for null (an array's inert stand-in in static
// storage), which the runtime's own failure injection drives. Every call
// that does not fail is served by malloc and every
// block goes back through free, so AddressSanitizer, which intercepts those,
// still checks what the program does with its storage.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Arming {
  unsigned long long failAt = 0;    // 0: no call by number
  unsigned long long failFrom = 0;  // 0: no call by size
  bool report = false;
  // KX_NEW_SWEEP: the files' stem (its length) and the calls between two
  // failing ones (0: no sweep).
  const char* sweepStem = nullptr;
  std::size_t sweepStemLength = 0;
  unsigned long long sweepStride = 0;
  // The run's own standard output and error, opened again to be read back
  // (the streams themselves are written only, and a program that checks its
  // output closes it before its end).
  int ownOut = -1, ownErr = -1;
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
    if (const char* sweep = std::getenv("KX_NEW_SWEEP")) {
      const char* colon = std::strrchr(sweep, ':');
      if (colon && colon != sweep) {
        arming.sweepStem = sweep;
        arming.sweepStemLength = static_cast<std::size_t>(colon - sweep);
        arming.sweepStride = std::strtoull(colon + 1, nullptr, 10);
      }
      if (arming.sweepStride == 0) {
        std::fprintf(stderr, "KX_NEW_SWEEP takes STEM:K, K a whole number above 0, not \"%s\"\n", sweep);
        std::_Exit(2);
      }
      arming.ownOut = open("/proc/self/fd/1", O_RDONLY | O_CLOEXEC);
      arming.ownErr = open("/proc/self/fd/2", O_RDONLY | O_CLOEXEC);
    }
    return true;
  }();
  (void)read;
  return arming;
}

// The sweep's file STEM<call><ext> (no storage asked for: a call of operator
// new makes it).
void SweepFile(const Arming& a, const char* call, const char* ext, char (&path)[4096]) {
  std::snprintf(path, sizeof path, "%.*s%s%s", static_cast<int>(a.sweepStemLength), a.sweepStem, call, ext);
}

struct ReportAtExit {
  ~ReportAtExit() {
    const Arming& a = Armed();
    if (a.report) std::fprintf(stderr, "operator new calls: %llu\n", a.calls.load());
    // The swept run's calls, in STEMcalls.
    if (a.sweepStride != 0) {
      char path[4096];
      SweepFile(a, "calls", "", path);
      if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%llu\n", a.calls.load());
        std::fclose(file);
      }
    }
  }
} g_reportAtExit;

// Ends the sweep with the reason, where a file of its own cannot be had.
[[noreturn]] void SweepFails(const char* what, const char* path) {
  std::fprintf(stderr, "KX_NEW_SWEEP: %s %s: %s\n", what, path, std::strerror(errno));
  std::_Exit(2);
}

// In the child: the file path begun with what the run had written to its
// standard output or error (fd, kept open as `kept`), and made that stream
// where the program has it open still.
void TakeOver(int fd, int kept, const char* path) {
  struct stat own;
  if (fstat(kept, &own) != 0 || !S_ISREG(own.st_mode)) SweepFails("needs a file of its own for", path);
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) SweepFails("cannot write", path);
  char buffer[65536];
  for (off_t at = 0; at < own.st_size;) {
    const ssize_t got = pread(kept, buffer, sizeof buffer, at);
    if (got <= 0) SweepFails("cannot read back what was written before", path);
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = write(file, buffer + put, static_cast<std::size_t>(got - put));
      if (n <= 0) SweepFails("cannot write", path);
      put += n;
    }
    at += got;
  }
  if (fcntl(fd, F_GETFD) != -1 && dup2(file, fd) < 0) SweepFails("cannot take over", path);
  close(file);
}

// The sweep at this call: true in the child (whose call fails), false in
// the run once the child has ended and its status is written.
bool ForkedToFail(const Arming& a, unsigned long long call) {
  char number[32], out[4096], err[4096], status[4096];
  std::snprintf(number, sizeof number, "%llu", call);
  SweepFile(a, number, ".out", out);
  SweepFile(a, number, ".err", err);
  SweepFile(a, number, ".status", status);
  // What the streams hold unwritten goes with each process to its own file.
  const pid_t child = fork();
  if (child < 0) SweepFails("cannot fork for", out);
  if (child == 0) {
    TakeOver(1, a.ownOut, out);
    TakeOver(2, a.ownErr, err);
    return true;
  }
  int how = 0;
  while (waitpid(child, &how, 0) < 0)
    if (errno != EINTR) SweepFails("cannot wait for", out);
  const int code = WIFEXITED(how) ? WEXITSTATUS(how) : 128 + WTERMSIG(how);
  const int file = open(status, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%d\n", code);
  if (file < 0 || write(file, text, static_cast<std::size_t>(length)) != length) SweepFails("cannot write", status);
  close(file);
  return false;
}

// Whether this call is the one that fails.
bool FailsNow(std::size_t bytes) {
  Arming& a = Armed();
  if (!a.started.load()) return false;
  const unsigned long long call = ++a.calls;
  if (a.failed.load()) return false;
  if (a.sweepStride != 0 && (call - 1) % a.sweepStride == 0 && ForkedToFail(a, call)) {
    // The child is a run of its own, swept no further.
    a.sweepStride = 0;
    return !a.failed.exchange(true);
  }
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
