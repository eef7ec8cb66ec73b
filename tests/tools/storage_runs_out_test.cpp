// Storage that runs out anywhere in a run of the inspector ends it with its
// reason and status 1, never with an abort: the inspector built with one
// allocation failing on demand (failing_new.cpp) is run with the failure
// placed at calls spread over the whole run (reading the options and case
// files, making connection ports, list options, array elements, the drive,
// the solver's matrices, the report) and at the first large request.
// Removing the inspector's or the drive's catch of std::bad_alloc, or
// reading a case file without its stream passing the failure on, fails it.
#include <string>
#include <vector>

#include "test_support.h"

using namespace testing_support;

namespace {

// "S1,S2,...".
std::string StorageNames(const char* stem, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "," : "") + std::string(stem) + std::to_string(i);
  return text;
}

InspectorRun RunWithFailingCall(const std::string& environment, const std::string& args) {
  return RunShell("ASAN_OPTIONS=detect_leaks=0 " + environment + " " + KX_INSPECTOR_STORAGE_FAILS + " " + args);
}

// The number of calls the run makes, from its report on standard error.
long long CallsOfRun(const InspectorRun& run) {
  const std::string mark = "operator new calls: ";
  const std::size_t at = run.out.rfind(mark);
  return at == std::string::npos ? -1 : std::stoll(run.out.substr(at + mark.size()));
}

const char kStorageRanOut[] = "ran out";

// A run with one failing call: status 1 with the reason, or, where the
// failing call's caller falls back on storage of its own (an array's inert
// stand-in), the very output of the run without a failure.
void ExpectEndsWithItsReason(const InspectorRun& run, const InspectorRun& whole, const std::string& what) {
  EXPECT_EQ(run.status, 1) << what << "\n" << run.out;
  EXPECT_EQ(run.out.find("terminate called"), std::string::npos) << what << "\n" << run.out;
  EXPECT_EQ(run.out.find("AddressSanitizer"), std::string::npos) << what << "\n" << run.out;
  if (run.out.find(kStorageRanOut) == std::string::npos) {
    EXPECT_EQ(run.out, whole.out) << what << ": no reason given, and the run is not the whole one";
  }
}

}  // namespace

TEST(StorageRunsOutTest, AFailingAllocationAnywhereInARunEndsItWithItsReasonAndStatusOne) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* place;
    std::string args;
    const char* reached;  // the reason of a failure inside the drive or the solve, given at one call at least
  } cases[] = {
      {"making connection ports", "FIXARRAYS --connect FEEDS=" + StorageNames("S", 300), "during the drive"},
      {"a list option", "PVC --components STY,PS --list-option SEGMENTS=" + StorageNames("SEG", 20),
       "during the drive"},
      {"array elements", "TUBREX_COOLANT1 --set NPOINTS=1:60", "during the drive"},
      // Most of its calls read the case file (a stream that went bad read
      // as the end of its text would have the case solved from its part).
      {"a case file", "--case relief.cases:OrificeWater", "the storage ran out ("},
      // A third of its calls are the solve's.
      {"the solver's matrices", "TRAY_FLOOD --solve", "the solve ran out of memory"},
  };
  // Where in each run the call fails: its first calls, then calls spread
  // evenly to its last.
  const int kSpread = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const InspectorRun whole = RunWithFailingCall("", c.args);
    const long long calls = CallsOfRun(RunWithFailingCall("KX_NEW_CALLS_REPORT=1", c.args));
    ASSERT_GT(calls, 100) << c.args;
    std::vector<long long> at = {1, 2};
    for (int k = 1; k <= kSpread; ++k) at.push_back(calls * k / kSpread);
    int withReason = 0;
    bool reached = false;
    for (long long n : at) {
      const InspectorRun run = RunWithFailingCall("KX_NEW_FAILS_AT=" + std::to_string(n), c.args);
      ExpectEndsWithItsReason(run, whole, c.args + " with call " + std::to_string(n) + " of " + std::to_string(calls));
      if (run.out.find(kStorageRanOut) != std::string::npos) ++withReason;
      reached = reached || run.out.find(c.reached) != std::string::npos;
    }
    // The failures are met in the run, not passed by, and one of them where
    // the case is meant to reach.
    EXPECT_GE(withReason, static_cast<int>(at.size()) - 1) << c.args;
    EXPECT_TRUE(reached) << c.args << ": no failure gave \"" << c.reached << "\"";
  }
}

// The first large request (an array's element list, the solver's matrices,
// a long name list, the report's text) fails: the run ends with its reason.
TEST(StorageRunsOutTest, TheFirstLargeRequestFailingEndsTheRunWithItsReason) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const struct {
    const char* args;
    const char* from;
  } cases[] = {
      {"TUBREX_COOLANT1 --set NPOINTS=1:3000", "100000"},
      {"--case relief.cases:OrificeWater", "4096"},
      // The first request of that size is the report's own text growing:
      // its stream meets the failure inside one of its operations.
      {"VALTYPE", "4096"},
  };
  for (const auto& c : cases) {
    const InspectorRun run = RunWithFailingCall(std::string("KX_NEW_FAILS_FROM=") + c.from, c.args);
    EXPECT_EQ(run.status, 1) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(kStorageRanOut), std::string::npos) << c.args << "\n" << run.out;
    EXPECT_EQ(run.out.find("terminate called"), std::string::npos) << c.args;
  }
}
