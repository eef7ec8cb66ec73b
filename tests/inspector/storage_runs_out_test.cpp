// Storage that runs out anywhere in a run of the inspector ends it with its
// reason and status 1, never with an abort: the inspector built with one
// allocation failing on demand (failing_new.cpp) is run with the failure
// placed at calls spread over the whole run (reading the options and case
// files, making connection ports, list options, array elements, the drive,
// the solver's matrices, the report) and at the first large request.
// Removing the inspector's or the drive's catch of std::bad_alloc, or
// reading a case file without its stream passing the failure on, fails it.
// A few small drives are swept at every call. Every run is under
// LeakSanitizer: storage left unreachable on a failure's way out fails it.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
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

// Under LeakSanitizer, whose report names AddressSanitizer.
InspectorRun RunWithFailingCall(const std::string& environment, const std::string& args) {
  return RunShell("ASAN_OPTIONS=detect_leaks=1 " + environment + " " + KX_INSPECTOR_STORAGE_FAILS + " " + args);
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
      {"a case file", "--case relief.cases:OrificeWater", "the storage ran out during the run ("},
      // A third of its calls are the solve's.
      {"the solver's matrices", "TRAY_FLOOD --solve", "the storage ran out during the solve ("},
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
      // A drive the storage stopped says so in the report's head and on
      // standard error, not only in its diagnostics.
      if (run.out.find("\nstopped   the drive stopped") != std::string::npos &&
          run.out.find("the storage ran out during the drive") != std::string::npos) {
        EXPECT_NE(run.out.find("\nstopped   the drive stopped because the storage ran out,"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("\ninspect: the drive stopped because the storage ran out"), std::string::npos)
            << run.out;
      }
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

// The column program whose storage runs out before its drive (a large
// request of the column's making) or inside it (where the drive stops with
// the sizes set, two to a stage, in its reason) prints nothing of a column:
// its first line is the reason, its status 1, and what standard error holds
// stays short whatever the column's size.
TEST(StorageRunsOutTest, TheColumnProgramRunningOutSaysSoFirstAndNothingOfAColumn) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string column = "GLIBC_TUNABLES= " + ProgramOfTheBuild("kx-column-storage-fails") + " --trays 100";
  for (const char* from : {"65536", "200000"}) {
    SCOPED_TRACE(from);
    const std::string run = std::string("ASAN_OPTIONS=detect_leaks=1 KX_NEW_FAILS_FROM=") + from + " " + column;
    // Standard error alone, then standard output alone.
    const InspectorRun errors = RunShell("(" + run + " 2>&1 >/dev/null)");
    EXPECT_EQ(errors.status, 1) << errors.out;
    const std::string first = errors.out.substr(0, errors.out.find('\n'));
    EXPECT_EQ(first.rfind("kx-column: ", 0), 0u) << errors.out;
    EXPECT_NE(first.find(kStorageRanOut), std::string::npos) << errors.out;
    EXPECT_LT(errors.out.size(), 1500u) << errors.out.substr(0, 3000);
    EXPECT_EQ(RunShell("(" + run + " 2>/dev/null)").out, "");
  }
}

namespace {

// Reads the runs of a sweep, from the files STEM0.* of the whole run and
// STEMn.* of the run whose call n fails (n from 1 to CALLS): .out its
// standard output, .err its standard error, .status its exit status.
// Prints a line for each run that is at fault, nothing where none is:
// a sanitizer's report or the runtime's abort (a signal shows as a status
// that is not 1 or the whole run's); a run with the
// reason that does not end with status 1; a run without it that is not the
// whole run; under JSON (a last argument "json") an output that is not
// exactly one JSON document, an object with the report's type or the error
// and the status the run ended with. Then the count of runs with the reason.
const char kSweepReader[] = R"(
import json, re, sys
stem, last, stride, json_output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:] == ["json"]
# The times the column program prints, which differ from run to run.
times = re.compile(rb"^drive [0-9.]+ s [(].*[)], solve [0-9.]+ s$", re.M)
def run(n):
    at = stem + str(n)
    out, err = [open(at + ext, "rb").read() for ext in (".out", ".err")]
    return [times.sub(b"drive, its times", out), err, int(open(at + ".status").read())]
whole = run(0)
with_reason = 0
calls = [0] + list(range(1, last + 1, stride))
for n in calls:
    out, err, status = run(n)
    what = "call %d of %d: " % (n, last) if n else "the whole run: "
    for fault in (b"AddressSanitizer", b"LeakSanitizer", b"runtime error:", b"terminate called"):
        if fault in err:
            print(what + fault.decode() + "\n" + err.decode(errors="replace")[-2000:])
    if n and (b"ran out" in err or b"ran out" in out):
        with_reason += 1
        if status != 1:
            print(what + "status %d with the reason" % status)
    elif n and [out, err, status] != whole:
        print(what + "status %d, no reason given, and the run is not the whole one\n" % status +
              err.decode(errors="replace")[-2000:])
    if json_output:
        try:
            d = json.loads(out.decode("utf-8"))
            if not isinstance(d, dict) or not ("type" in d or "usage" in d and status == 0 or
                                               d.get("status") == status and "error" in d):
                print(what + "the document holds " + str(d)[:200])
        except ValueError as e:
            print(what + "not one JSON document: " + str(e))
print("runs with the reason:", with_reason)
)";

}  // namespace

// A reference case (reactors.cases) whose type calls the routine the case
// registers, with a second routine beside it, in a file of its own: the
// reference file read whole would be half the calls of its run.
const char kCaseWithRoutines[] = R"(case UserKinetics TUBREX_USERREACTION
  source cross-section of NTUBE circular tubes, NTUBE pi DIAM^2 / 4
  components Default A
  routine Tessaly RQ55IF_spixousr constant 0.5
  routine Ostrel RQ55IF_spcpml constant 75.3
  fix DIAM 0.1
  fix NTUBE 10
  fix F 100
  fix Z(A) 1
  fix P 2
  fix T 150
  fix TL 5
  fix EL 0.5
  fix XCURR 1
  fix VOIDAGE 0.4
  fix RHOM_CAT 1200
  fix TCOOL 25
  fix BETA 1
  fix VF 1
  fix LF 0
  fix VV 0.01
  fix VL 0
  fix PROPCALC 1
  expect RATE(A) 6.3661970217 rel 1e-10
)";

// Every call of operator new of a few small drives fails in turn, each run
// checked for leaks: an unknown type; a refused setting and a solve in
// text; a solve in JSON; the usage in JSON; a case whose type calls the
// routines the case registers; the column program, refused and solving a
// column of two trays. Each run ends with status 1 and the reason
// (on standard error, or in the report of a drive that stopped), or, where
// the failing call's caller falls back on storage of its own, as the whole
// run does; never by a signal, an abort, a sanitizer's report or a leak.
// Under --json standard output holds exactly one JSON document (the report,
// or the error with its status), read by a strict reader. The case (some
// 1,600 calls, a process each) is swept at every third call, the column
// (6,800) at every 40th, the others at every call: the sweep is one of the
// longest tests under the sanitizers, and every call of those two would
// take four times as long as the rest of it.
TEST(StorageRunsOutTest, EveryCallOfSmallDrivesFailingEndsWithItsReasonOneDocumentAndNoLeak) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string inspector = KX_INSPECTOR_STORAGE_FAILS;
  // The column program started as it is, not again for its heap's pages.
  const std::string column = "GLIBC_TUNABLES= " + ProgramOfTheBuild("kx-column-storage-fails");
  const std::string dir = ::testing::TempDir() + "storage_sweep_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0) << dir;
  const std::string cases = dir + "/user.cases";
  {
    std::ofstream file(cases);
    file << kCaseWithRoutines;
    ASSERT_TRUE(file.flush()) << cases;
  }
  const struct {
    std::string run;
    bool json;
    int stride;  // every call, or every few
  } drives[] = {
      {inspector + " BOGUS --json", true, 1},
      {inspector + " PSV_SIMPLE --set NOPE=1 --solve", false, 1},
      {inspector + " TRAY_FLOOD --solve --json", true, 1},
      {inspector + " --help --json", true, 1},
      {inspector + " --case " + cases + ":UserKinetics --json", true, 3},
      {column + " --trays 3", false, 1},
      {column + " --trays 2 --feed-tray 1", false, 40},
  };
  for (std::size_t d = 0; d < std::size(drives); ++d) {
    SCOPED_TRACE(drives[d].run);
    const std::string run = "ASAN_OPTIONS=detect_leaks=1 " + drives[d].run;
    const std::string stem = dir + "/" + std::to_string(d) + "_";
    const std::string stride = std::to_string(drives[d].stride);
    // The whole run (as call 0, which no call is), from which each call
    // swept fails in turn in a child of its own (KX_NEW_SWEEP): the run of
    // the call without the loading and the calls before it again, which
    // are most of a small run of the sanitizer build.
    const InspectorRun swept = RunShell("KX_NEW_SWEEP=" + stem + ":" + stride + " " + run + " >" + stem + "0.out 2>" +
                                        stem + "0.err; echo $? >" + stem + "0.status");
    ASSERT_EQ(swept.status, 0) << swept.out;
    std::ifstream counted(stem + "calls");
    long long calls = -1;
    counted >> calls;
    ASSERT_GT(calls, 3) << "no count of calls in " << stem << "calls";
    const InspectorRun read = RunShell("/usr/bin/python3 -c '" + std::string(kSweepReader) + "' " + stem + " " +
                                       std::to_string(calls) + " " + stride + (drives[d].json ? " json" : ""));
    ASSERT_EQ(read.status, 0) << read.out;
    // No run at fault, and the failures are met, not passed by.
    const std::string mark = "runs with the reason: ";
    const std::size_t at = read.out.rfind(mark);
    ASSERT_NE(at, std::string::npos) << read.out;
    EXPECT_EQ(at, 0u) << read.out.substr(0, 20000);
    EXPECT_GE(std::stoll(read.out.substr(at + mark.size())), (calls / drives[d].stride) * 9 / 10);
  }
  RunShell("rm -rf " + dir);
}

// A case whose solve runs out of storage has no solved values: its expected
// values are shown, not judged against the values the solve did not reach.
TEST(StorageRunsOutTest, ACaseWhoseSolveRunsOutJudgesNoValue) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string args = "--case relief.cases:OrificeWater";
  const long long calls = CallsOfRun(RunWithFailingCall("KX_NEW_CALLS_REPORT=1", args));
  ASSERT_GT(calls, 100) << args;
  // The solve's calls are among the run's last: each of the last tenth's
  // calls, a few dozen apart.
  int solvesStopped = 0;
  for (long long n = calls * 9 / 10; n <= calls; n += std::max(1LL, calls / 300)) {
    const InspectorRun run = RunWithFailingCall("KX_NEW_FAILS_AT=" + std::to_string(n), args);
    if (run.out.find("the storage ran out during the solve") == std::string::npos) continue;
    ++solvesStopped;
    EXPECT_EQ(run.status, 1) << n << "\n" << run.out;
    EXPECT_EQ(run.out.find("NOT MET"), std::string::npos) << n << "\n" << run.out;
    EXPECT_NE(run.out.find("  not judged: the equations were not solved (out of memory)"), std::string::npos)
        << n << "\n"
        << run.out;
  }
  EXPECT_GT(solvesStopped, 0) << "no call of the last tenth of " << calls << " stopped the solve";
}
