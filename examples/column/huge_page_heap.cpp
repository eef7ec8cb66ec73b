#include "examples/column/huge_page_heap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && defined(__x86_64__) && defined(__GLIBC__)
#include <unistd.h>
#define KX_HUGE_PAGE_HEAP 1
#endif

namespace kx_examples {

bool GainsFromHugePageHeap(const char* tunables, const char* preload, const char* transparentHugePages) {
  if (tunables) return false;
  if (preload && *preload) return false;
  return transparentHugePages && std::strstr(transparentHugePages, "[madvise]");
}

void UseHugePageHeap(char** argv) {
#ifdef KX_HUGE_PAGE_HEAP
  char setting[64] = "";
  if (std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
    if (!std::fgets(setting, sizeof setting, f)) setting[0] = '\0';
    std::fclose(f);
  }
  if (!GainsFromHugePageHeap(std::getenv("GLIBC_TUNABLES"), std::getenv("LD_PRELOAD"), setting)) return;
  // Blocks of up to 32 MB (the most glibc allows the threshold) come from
  // the heap too, not each from a mapping of its own: a mapping given back
  // is gone, and the next large block (a tape, a list of rows, a solve's
  // partials) is a fresh one that the kernel must find and clear pages for
  // again, where a heap's freed room serves the next block as it is.
  if (setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432", 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Not started again: the program runs as it is, without the setting.
  unsetenv("GLIBC_TUNABLES");
#else
  (void)argv;
#endif
}

}  // namespace kx_examples
