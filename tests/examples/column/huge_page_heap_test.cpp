// The column programs' heap in huge pages: when a program is started again
// with glibc's tunable set, and that kx-column started so solves and refuses
// as it does started once.
#include "examples/column/huge_page_heap.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

using namespace testing_support;

namespace {

// kx-column of this build, its environment's GLIBC_TUNABLES removed
// (`tunables` null) or set.
InspectorRun Column(const std::string& args, const char* tunables) {
  return RunColumn(args, tunables ? std::string("env GLIBC_TUNABLES='") + tunables + "'" : "env -u GLIBC_TUNABLES");
}

// The output without its last line (the drive's and the solve's times).
std::string WithoutTimes(const std::string& out) {
  const std::size_t last = out.rfind("\ndrive ");
  return last == std::string::npos ? out : out.substr(0, last);
}

}  // namespace

TEST(HugePageHeapTest, StartsAgainOnlyWhereTheKernelGivesHugePagesToMemoryThatAsks) {
  struct Case {
    const char* tunables;
    const char* preload;
    const char* transparentHugePages;
    bool gains;
  };
  const Case cases[] = {
      {nullptr, nullptr, "always [madvise] never\n", true},
      {nullptr, "", "always [madvise] never\n", true},
      // The user's own setting stands, even an empty one; the second start
      // has the setting, and is not started again.
      {"", nullptr, "always [madvise] never\n", false},
      {"glibc.malloc.hugetlb=1", nullptr, "always [madvise] never\n", false},
      {"glibc.malloc.hugetlb=0", nullptr, "always [madvise] never\n", false},
      // Another allocator preloaded (valgrind's too): glibc's tunable
      // changes nothing there.
      {nullptr, "/usr/libexec/valgrind/vgpreload_memcheck-amd64-linux.so", "always [madvise] never\n", false},
      // The heap has huge pages already, or none are given.
      {nullptr, nullptr, "[always] madvise never\n", false},
      {nullptr, nullptr, "always madvise [never]\n", false},
      // No such file (no transparent huge pages in the kernel).
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kx_examples::GainsFromHugePageHeap(c.tunables, c.preload, c.transparentHugePages), c.gains)
        << (c.tunables ? c.tunables : "(unset)") << " | " << (c.preload ? c.preload : "(unset)") << " | "
        << (c.transparentHugePages ? c.transparentHugePages : "(none)");
}

// Started again with its arguments, kx-column prints the same profile and
// status as started once: where it solves, where it does not, and where it
// refuses an argument.
TEST(HugePageHeapTest, TheColumnStartedAgainSolvesAndRefusesAsStartedOnce) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* args;
    int status;
    const char* text;  // a line the output starts or holds
  };
  const Case cases[] = {
      {"--trays 4 --feed-tray 2", 0, "converged: 565 equations"},
      {"--trays 5 --reflux 1e8", 1, "out of range: 5 of the 8 stages would hold more liquid than their volume"},
      {"--trays 4 --feed-tray 9", 2,
       "kx-column: --feed-tray takes a whole number from 1 to the number of trays (4), not 9\n"},
  };
  for (const Case& c : cases) {
    const InspectorRun again = Column(c.args, nullptr), once = Column(c.args, "");
    EXPECT_EQ(again.status, c.status) << c.args << "\n" << again.out;
    EXPECT_EQ(once.status, c.status) << c.args << "\n" << once.out;
    EXPECT_NE(again.out.find(c.text), std::string::npos) << c.args << "\n" << again.out;
    EXPECT_EQ(WithoutTimes(again.out), WithoutTimes(once.out)) << c.args;
  }
}
