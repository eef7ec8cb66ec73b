// The case reader's own forms, at their edges: each statement takes the
// words its form gives and no other count (a line of one word more or fewer
// is a fault, and a file with a fault is refused with status 2), each keeps
// what its words say, and each tolerance form is met up to its bound and not
// one step past it, as the inspector's verdict and exit status tell.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "inspector/reference_cases.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// A case file of its own for one test.
std::string ReaderCaseFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "case_reader_" + name + "_" + std::to_string(getpid()) + ".cases";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<inspect::ReferenceCase> ReadCaseText(const std::string& name, const std::string& text) {
  const std::string path = ReaderCaseFile(name, text);
  std::vector<inspect::ReferenceCase> cases;
  inspect::ReadCases(path, cases);
  std::remove(path.c_str());
  return cases;
}

// The faults of a file's cases, each as the reader gives it.
std::vector<std::string> ReaderFaults(const std::vector<inspect::ReferenceCase>& cases) {
  std::vector<std::string> faults;
  for (const auto& c : cases) {
    if (!c.error.empty()) faults.push_back(c.error);
    for (const auto& f : c.laterFaults) faults.push_back(f.error);
  }
  return faults;
}

// A block the lines may use, and a sound case whose fourth line follows.
const char kReaderBlock[] = "block B\n  set A 1\n";
const char kReaderCase[] = "case X FIXARRAYS\n  source a source\n  expect Z 1 abs 0\n";

}  // namespace

// Each statement with the word counts its form takes, and one word fewer and
// one more, and each malformed word: a line is a fault exactly where its form
// is not met, named at its line with the statement's own words.
TEST(CaseReaderTest, EachStatementTakesItsWordCountAndNoOther) {
  struct Row {
    std::string line;   // a line of the case, or a header of the file
    char kind;          // 'l' a line of the sound case, 'c' a case line, 'b' a block line
    const char* fault;  // a part of the fault at the line, or "" for a sound line
  };
  const std::string maxLevel = std::to_string(INT_MAX), pastLevel = std::to_string(INT_MAX + 1.0);
  const Row rows[] = {
      {"block C", 'b', ""},
      {"block", 'b', "block takes a name"},
      {"block C D", 'b', "block takes a name"},
      {"case Y FIXARRAYS", 'c', ""},
      {"case Y", 'c', "case takes a name (letters, digits, _) and a type"},
      {"case Y FIXARRAYS more", 'c', "case takes a name (letters, digits, _) and a type"},
      {"case ExtraWords PSV_SIMPLE and more words", 'c', "case takes a name (letters, digits, _) and a type"},
      {"case Y-Z FIXARRAYS", 'c', "case takes a name (letters, digits, _) and a type"},
      {"use B", 'l', ""},
      {"use", 'l', "use names a block defined above"},
      {"use B B", 'l', "use names a block defined above"},
      {"use C", 'l', "use names a block defined above"},
      {"components L A,B", 'l', ""},
      {"components L", 'l', "components takes a list name and its names, comma-separated"},
      {"components L A,B C", 'l', "components takes a list name and its names, comma-separated"},
      {"connect FEEDS S1,S2", 'l', ""},
      {"connect FEEDS", 'l', "connect takes a multiport and its connection names, comma-separated"},
      {"connect FEEDS S1 S2", 'l', "connect takes a multiport and its connection names, comma-separated"},
      {"routine L E limit", 'l', ""},
      {"routine L E", 'l', "routine takes a library, an entry and limit or constant VALUE"},
      {"routine L E limit 1", 'l', "routine takes limit, or constant and one number"},
      {"routine L E constant 2.5", 'l', ""},
      {"routine L E constant", 'l', "routine takes limit, or constant and one number"},
      {"routine L E constant 2.5 3", 'l', "routine takes limit, or constant and one number"},
      {"routine L E constant x", 'l', "routine takes limit, or constant and one number ("},
      {"routine L E fixed 2.5", 'l', "routine takes limit, or constant and one number"},
      {"routine L E fixed", 'l', "routine takes limit, or constant and one number"},
      {"library L level 0", 'l', ""},
      {"library L level " + maxLevel, 'l', ""},
      {"library L level", 'l', "library takes a library name, level and a whole number from 0 to"},
      {"library L level 1 2", 'l', "library takes a library name, level and a whole number from 0 to"},
      {"library L levels 1", 'l', "library takes a library name, level and a whole number from 0 to"},
      {"library L level -1", 'l', "library takes a library name, level and a whole number from 0 to"},
      {"library L level 1.5", 'l', "library takes a library name, level and a whole number from 0 to"},
      {"library L level " + pastLevel, 'l', "library takes a library name"},
      {"set P 1", 'l', ""},
      {"set P two words", 'l', ""},
      {"set P", 'l', "set takes a path and a value"},
      {"fix P", 'l', ""},
      {"fix P 3", 'l', ""},
      {"fix", 'l', "fix takes a path and a number"},
      {"fix P 3 4", 'l', "fix takes a path and a number"},
      {"fix P three", 'l', "fix takes a path and a number ("},
      {"expect P 1 abs 0", 'l', ""},
      {"expect P 1 rel 0 a note", 'l', ""},
      {"expect P 1 rel", 'l', "expect takes a path, a value, rel or abs and a tolerance from 0"},
      {"expect P 1 relative 1e-6", 'l', "expect takes a path, a value, rel or abs and a tolerance from 0"},
      {"expect P one rel 1e-6", 'l', "expect takes a path, a value, rel or abs and a tolerance from 0 ("},
      {"expect P 1 abs x", 'l', "expect takes a path, a value, rel or abs and a tolerance from 0 ("},
      {"expect P 1 abs -1e-300", 'l', "expect takes a path, a value, rel or abs and a tolerance from 0"},
      {"command python3 -c 'print(1)'", 'l', ""},
      {"expects P 1 abs 0", 'l', "unknown statement \"expects\""},
  };
  for (const Row& r : rows) {
    // A case line heads a case's lines, a block line a block's before the
    // sound case; any other line ends the sound case.
    const bool header = r.kind != 'l';
    const std::string text =
        std::string(kReaderBlock) + (r.kind == 'c'   ? r.line + "\n  source a source\n  expect Z 1 abs 0\n"
                                     : r.kind == 'b' ? r.line + "\n  set A 2\n" + kReaderCase
                                                     : kReaderCase + std::string("  ") + r.line + "\n");
    const std::vector<std::string> faults = ReaderFaults(ReadCaseText("forms", text));
    if (*r.fault == '\0') {
      EXPECT_TRUE(faults.empty()) << r.line << ": " << (faults.empty() ? "" : faults[0]);
      continue;
    }
    // The fault is the line's, at its line: the third for a header, the sixth
    // in the case.
    ASSERT_EQ(faults.size(), 1u) << r.line;
    const std::string at = header ? ":3: " : ":6: ";
    EXPECT_NE(faults[0].find(at + r.fault), std::string::npos) << r.line << ": " << faults[0];
    EXPECT_NE(faults[0].find(std::string(", in: ") + (header ? "" : "  ") + r.line), std::string::npos) << faults[0];
  }
}

// What each sound statement keeps: its words, read as its form says.
TEST(CaseReaderTest, EachStatementKeepsWhatItsWordsSay) {
  const std::vector<inspect::ReferenceCase> cases = ReadCaseText(
      "kept", std::string(kReaderBlock) +
                  "case X FIXARRAYS\n  source one source\n  source another\n  command python3 -c 'x'\n"
                  "  use B\n  set P two words\n  fix Q\n  fix R 3.5\n  components L A,b\n  connect FEEDS S2,S1\n"
                  "  routine Lib E1 limit\n  routine Lib E2 constant -2.5e3\n  library Lib level 7\n"
                  "  expect Z 8 rel 0.0625 a note\n  expect Y -3 abs 1e-9\n");
  ASSERT_EQ(cases.size(), 1u);
  const inspect::ReferenceCase& c = cases[0];
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.name, "X");
  EXPECT_EQ(c.type, "FIXARRAYS");
  EXPECT_EQ(c.sources, (std::vector<std::string>{"one source", "another"}));
  EXPECT_EQ(c.command, "python3 -c 'x'");
  using Setting = std::pair<std::string, std::string>;
  EXPECT_EQ(
      c.setup.settings,
      (std::vector<Setting>{{"A", "1"}, {"P", "two words"}, {"Q.SPEC", "Fixed"}, {"R", "3.5"}, {"R.SPEC", "Fixed"}}));
  EXPECT_EQ(c.setup.settingLines, (std::vector<int>{2, 8, 9, 10, 10}));
  EXPECT_EQ(c.setup.settingUses, (std::vector<int>{7, 0, 0, 0, 0}));
  ASSERT_EQ(c.setup.componentLists.size(), 1u);
  EXPECT_EQ(c.setup.componentLists[0].first, "L");
  EXPECT_EQ(c.setup.componentLists[0].second, (std::vector<std::string>{"A", "b"}));
  ASSERT_EQ(c.setup.connections.size(), 1u);
  EXPECT_EQ(c.setup.connections[0].first, "FEEDS");
  EXPECT_EQ(c.setup.connections[0].second, (std::vector<std::string>{"S2", "S1"}));
  ASSERT_EQ(c.setup.routines.size(), 2u);
  EXPECT_EQ(c.setup.routines[0].library, "Lib");
  EXPECT_EQ(c.setup.routines[0].entry, "E1");
  EXPECT_TRUE(c.setup.routines[0].limit);
  EXPECT_EQ(c.setup.routines[1].entry, "E2");
  EXPECT_FALSE(c.setup.routines[1].limit);
  EXPECT_EQ(c.setup.routines[1].constant, -2500.0);
  EXPECT_EQ(c.setup.routines[1].line, 14);
  EXPECT_EQ(c.setup.libraryLevels, (std::vector<std::pair<std::string, int>>{{"Lib", 7}}));
  ASSERT_EQ(c.expected.size(), 2u);
  EXPECT_EQ(c.expected[0].path, "Z");
  EXPECT_EQ(c.expected[0].value, 8.0);
  EXPECT_TRUE(c.expected[0].relative);
  EXPECT_EQ(c.expected[0].tolerance, 0.0625);
  EXPECT_EQ(c.expected[0].note, "a note");
  EXPECT_EQ(c.expected[0].line, 16);
  EXPECT_EQ(c.expected[0].Bound(), 0.5);
  EXPECT_EQ(c.expected[1].value, -3.0);
  EXPECT_FALSE(c.expected[1].relative);
  EXPECT_EQ(c.expected[1].tolerance, 1e-9);
  EXPECT_EQ(c.expected[1].note, "");
  EXPECT_EQ(c.expected[1].Bound(), 1e-9);
}

// Each tolerance form, read from its line, met by a value at its bound on
// either side and not by the next double past it: the bounds below are exact
// in binary (0.5 of 8, absolute or a sixteenth of it), so that the verdict's
// comparison alone decides.
TEST(CaseReaderTest, EachToleranceFormIsMetUpToItsBoundAndNotPast) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* expect;  // the expect line's value, form and tolerance
    double solved;
    bool met;
  };
  const Row rows[] = {
      {"8 abs 0.5", 8.0, true},
      {"8 abs 0.5", 8.5, true},
      {"8 abs 0.5", 7.5, true},
      {"8 abs 0.5", std::nextafter(8.5, inf), false},
      {"8 abs 0.5", std::nextafter(7.5, -inf), false},
      {"8 rel 0.0625", 8.5, true},
      {"8 rel 0.0625", 7.5, true},
      {"8 rel 0.0625", std::nextafter(8.5, inf), false},
      {"8 rel 0.0625", std::nextafter(7.5, -inf), false},
      // A negative value's relative bound is of its size.
      {"-8 rel 0.0625", -8.5, true},
      {"-8 rel 0.0625", -7.5, true},
      {"-8 rel 0.0625", std::nextafter(-8.5, -inf), false},
      {"-8 rel 0.0625", std::nextafter(-7.5, inf), false},
      {"-8 abs 0.5", -8.5, true},
      {"-8 abs 0.5", std::nextafter(-8.5, -inf), false},
      // A tolerance of 0 is the value itself.
      {"8 abs 0", 8.0, true},
      {"8 abs 0", std::nextafter(8.0, inf), false},
      {"8 rel 0", 8.0, true},
      {"8 rel 0", std::nextafter(8.0, -inf), false},
      // A relative bound of 0 is 0, an absolute one what it says.
      {"0 rel 0.5", 0.0, true},
      {"0 rel 0.5", 1e-300, false},
      {"0 abs 0.5", -0.5, true},
      {"0 abs 0.5", std::nextafter(0.5, inf), false},
      // The relative form is the value's share, not the tolerance itself:
      // 0.5 from 8 is inside 8 rel 0.0625 and outside 8 abs 0.0625.
      {"8 abs 0.0625", 8.5, false},
      {"1e4 rel 1e-6", 1e4 + 0.0099, true},
      {"1e4 rel 1e-6", 1e4 + 0.0101, false},
      // A case's FLUX 19971.28188 against 19971.31 within 1e-6 of it.
      {"19971.31 rel 1e-6", 19971.28188, false},
      {"19971.31 rel 1e-6", 19971.30, true},
  };
  for (const Row& r : rows) {
    const std::vector<inspect::ReferenceCase> cases =
        ReadCaseText("bounds", std::string("case X FIXARRAYS\n  source a source\n  expect Z ") + r.expect + "\n");
    ASSERT_EQ(cases.size(), 1u);
    ASSERT_EQ(cases[0].error, "") << r.expect;
    ASSERT_EQ(cases[0].expected.size(), 1u);
    inspect::ExpectedCheck check;
    check.expected = cases[0].expected[0];
    check.found = true;
    check.value = r.solved;
    EXPECT_EQ(check.Met(), r.met) << r.expect << " against " << r.solved;
    // A path that names nothing is never met, whatever its value.
    check.found = false;
    EXPECT_FALSE(check.Met()) << r.expect;
  }
  // Unmet counts each value outside its bound and each path naming nothing.
  std::vector<inspect::ExpectedCheck> checks(4);
  for (auto& c : checks) {
    c.expected.value = 8.0;
    c.expected.relative = false;
    c.expected.tolerance = 0.5;
    c.found = true;
    c.value = 8.5;
  }
  EXPECT_EQ(inspect::Unmet(checks), 0);
  checks[1].value = 8.75;
  checks[3].found = false;
  EXPECT_EQ(inspect::Unmet(checks), 2);
}

// A case expects at most kMostCaseSettings values: that many are read, and
// the line of one more is refused, at its line.
TEST(CaseReaderTest, ACaseExpectsAtMostItsMostValues) {
  std::string text = "case X FIXARRAYS\n  source a source\n";
  for (std::size_t k = 0; k < inspect::kMostCaseSettings; ++k) text += "  expect Z 1 abs 0\n";
  std::vector<inspect::ReferenceCase> cases = ReadCaseText("most", text);
  ASSERT_EQ(cases.size(), 1u);
  EXPECT_EQ(cases[0].error, "");
  EXPECT_EQ(cases[0].expected.size(), inspect::kMostCaseSettings);
  cases = ReadCaseText("past", text + "  expect Y 2 abs 0\n");
  ASSERT_EQ(cases.size(), 1u);
  const std::string line = std::to_string(inspect::kMostCaseSettings + 3);
  EXPECT_NE(cases[0].error.find(":" + line + ": a case may expect at most " +
                                std::to_string(inspect::kMostCaseSettings) + " values, in:   expect Y 2 abs 0"),
            std::string::npos)
      << cases[0].error;
  EXPECT_EQ(cases[0].expected.size(), inspect::kMostCaseSettings);
}

// The verdict as the inspector gives it: "ok" and status 0 within every
// bound, "NOT MET" and status 1 past one, a malformed line status 2 before
// anything is driven.
TEST(CaseReaderTest, TheInspectorsVerdictFollowsEachBound) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // The orifice case of relief.cases, which solves to FLUX 19971.28188.
  const std::string orifice =
      "block limiter\n  routine Ostrel RQ55IF_splimit limit\ncase Orifice PSV_SIMPLE\n  source a source\n"
      "  use limiter\n  fix P_DROP 2\n  fix MW 18.015\n  fix RHO 55.35\n  fix AREA_RATIO 0\n  set FLUX 1000\n";
  struct Row {
    const char* expect;
    int status;
    const char* verdict;
  };
  const Row rows[] = {
      {"FLUX 19971.28 abs 0.0019", 0, "FLUX = 19971.28188, expected 19971.28 within absolute 0.0019  ok"},
      {"FLUX 19971.28 abs 0.0018", 1, "FLUX = 19971.28188, expected 19971.28 within absolute 0.0018  NOT MET"},
      {"FLUX 19971.30 rel 1e-6", 0, "FLUX = 19971.28188, expected 19971.3 within relative 1e-06  ok"},
      {"FLUX 19971.31 rel 1e-6", 1, "FLUX = 19971.28188, expected 19971.31 within relative 1e-06  NOT MET"},
  };
  for (const Row& r : rows) {
    const std::string path = ReaderCaseFile("verdict", orifice + "  expect " + r.expect + "\n");
    const InspectorRun run = RunInspector("--case " + path + ":Orifice");
    std::remove(path.c_str());
    EXPECT_EQ(run.status, r.status) << r.expect << "\n" << run.out;
    EXPECT_NE(run.out.find(r.verdict), std::string::npos) << run.out;
  }
  const std::string path = ReaderCaseFile("malformed",
                                          "case ExtraWords PSV_SIMPLE and more words\n  source a source\n"
                                          "  expect FLUX 1 abs 1\n");
  const InspectorRun run = RunInspector("--case " + path + ":ExtraWords");
  std::remove(path.c_str());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find(path + ":1: case takes a name (letters, digits, _) and a type"), std::string::npos) << run.out;
}
