// What a refusal costs: a name far longer than every member's, thousands of
// names that name nothing (on the command line or in a case file), and a
// drive whose report would print every input of a procedure for each of
// its outputs, each refused with the reason in a bounded number of calls of
// operator new a name and of letters compared; and the nearest names a
// mistyped name is given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "inspector/reference_cases.h"
#include "kvt_settings.h"
#include "models/columns/tray_flood.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// The start of the paths of this test's files.
std::string RefusalFiles() { return ::testing::TempDir() + "refusal_cost_" + std::to_string(getpid()); }

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// `count` names that name nothing, each `length` bytes, as case-file lines.
std::string RefusedNames(int count, std::size_t length, const char* statement) {
  std::string lines;
  for (int k = 0; k < count; ++k) {
    std::string name = "N" + std::to_string(k);
    name.resize(length, 'Q');
    lines += std::string("  ") + statement + " " + name + " 1\n";
  }
  return lines;
}

TEST(RefusalCostTest, RefusalsOfManyOrLongNamesCompareFewLettersAndAskForLittleStorage) {
  {
    // A refused name is compared with each name within a band of two
    // letters about the diagonal of their letters' table, and given up at
    // the first row of the band past two: names of 2,000 letters that differ
    // from it at once cost three rows of the band (5 cells a row) each, the
    // one a letter from it its whole band, where the whole table of each
    // would be 4 million cells, and a table that is not given up 10,000.
    const std::string sought(2000, 'A');
    std::vector<std::string> names(1000, std::string(2000, 'B'));
    names.push_back(std::string(1999, 'A') + "B");
    const unsigned long before = kvt::NameDistanceCells();
    EXPECT_EQ(kvt::NearestNames(sought, names), std::vector<std::string>{names.back()});
    EXPECT_LE(kvt::NameDistanceCells() - before, 1000ul * 3 * 5 + 2000ul * 5);
  }
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string dir = RefusalFiles();
  WriteFile(dir + ".long.cases",
            "case X STAGE\n  source s\n" + RefusedNames(740, 254, "set") + "  expect HT 1 abs 1\n");
  // A block of 3,700 refused names used five times (18,500 settings, each
  // name refused once): a file of 958 kB, inside every limit of a case file.
  WriteFile(dir + ".block.cases", "block B\n" + RefusedNames(3700, 250, "set") +
                                      "case X TRAY_FLOOD\n  source s\n  use B\n  use B\n  use B\n  use B\n  use B\n"
                                      "  expect FLUX 1 abs 1\n");
  // Twenty names one letter from HT, then 39,980 near no name: the first ten
  // refused are given the nearest names.
  std::string options;
  for (char letter = 'A'; letter < 'A' + 20; ++letter) options += std::string("--set HT") + letter + "=1\n";
  for (int k = 20; k < 40000; ++k) options += "--set U" + std::to_string(k) + "=1\n";
  WriteFile(dir + ".options", options);
  std::string components = "C1";
  for (int k = 2; k <= 250; ++k) components += ",C" + std::to_string(k);
  struct Case {
    const char* what;
    std::string args;
    std::string refusal;  // a text of the output
    int refusals;         // how many times it is there
    int nearest;          // how many refusals suggest the nearest names
    std::string base;     // the same run with nothing refused
    // The storage asked for: at most callsEach calls of operator new for
    // each of the `given` names beyond the base's (about twice what each
    // takes: the refusal's text and the name's copies).
    long long given, callsEach;
  } cases[] = {
      // Made by the shell: a command's one text holds at most 128 kB.
      {"a name of 131,000 bytes", "STAGE --set \"$(head -c 131000 /dev/zero | tr '\\0' A)=1\"",
       "is refused: no member AAAA", 1, 0, "STAGE", 1, 300},
      {"740 names of 254 bytes in a case file", "--case " + dir + ".long.cases:X", "is refused: no member N", 740, 0,
       "STAGE", 740, 100},
      {"18,500 names in a case file", "--case " + dir + ".block.cases:X", "is refused: no member N", 3700, 0,
       "TRAY_FLOOD", 18500, 72},
      {"40,000 options naming nothing", "STAGE $(cat " + dir + ".options)", "is refused: no member ", 40000, 10,
       "STAGE", 40000, 36},
      {"a procedure's outputs each taking every input", "USERREACTION --components " + components + " --set NR=250",
       "(the sizes set: NR=250, --components: 250 names)", 1, 0, "USERREACTION", 250, 400},
      {"the same in a tube", "TUBREX_USERREACTION --components " + components + " --set NR=250",
       "--components: 250 names)", 1, 0, "TUBREX_USERREACTION", 250, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InspectorRun r = RunCountingInspector(std::string("--library ") + KX_MODEL_LIBRARY + " " + c.args);
    const InspectorRun base = RunCountingInspector(std::string("--library ") + KX_MODEL_LIBRARY + " " + c.base);
    ASSERT_GT(CallsOfRun(base), 0) << base.out.substr(0, 2000);
    EXPECT_LE(CallsOfRun(r), CallsOfRun(base) + c.callsEach * c.given)
        << "calls of operator new, the run without the refused names " << CallsOfRun(base);
    EXPECT_EQ(r.status, 1) << r.out.substr(0, 2000);
    EXPECT_EQ(Occurrences(r.out, c.refusal), c.refusals) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    EXPECT_EQ(Occurrences(r.out, "(nearest: "), c.nearest);
  }
  for (const char* file : {".long.cases", ".block.cases", ".options"}) std::remove((dir + file).c_str());
}

// Expected paths of a case that name no member, one letter from FLOOD_FAC:
// the first ten are given the nearest names, each by a search over every
// member's name; those after them cost their refusal alone, the first of
// them saying so, however many there are.
TEST(RefusalCostTest, ExpectedPathsThatNameNothingSeekTheNearestNamesForTheFirstTenAlone) {
  KX_TRAY_FLOOD tray(true, nullptr);
  tray.SetIdentity("B1", nullptr);
  const auto check = [&](std::size_t paths, unsigned long& cells) {
    inspect::ReferenceCase c;
    c.where = "grown.cases:1";
    for (std::size_t k = 0; k < paths; ++k) {
      inspect::Expectation e;
      e.path = "FLOOD_FAK";
      e.line = static_cast<int>(k) + 2;
      c.expected.push_back(e);
    }
    const unsigned long before = kvt::NameDistanceCells();
    const std::vector<inspect::ExpectedCheck> checks = inspect::CheckExpected(tray, c);
    cells = kvt::NameDistanceCells() - before;
    return checks;
  };
  unsigned long one = 0, ten = 0, many = 0;
  check(1, one);
  check(10, ten);
  const std::vector<inspect::ExpectedCheck> checks = check(2000, many);
  EXPECT_GT(one, 0ul);
  EXPECT_EQ(ten, 10 * one);
  EXPECT_EQ(many, ten);
  ASSERT_EQ(checks.size(), 2000u);
  const std::string refused = ": expect FLOOD_FAK: no member FLOOD_FAK in B1";
  for (std::size_t k = 0; k < checks.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(checks[k].found);
    const std::string given = "grown.cases:" + std::to_string(k + 2) + refused;
    EXPECT_EQ(checks[k].notFound,
              k < 10    ? given + " (nearest: FLOOD_FAC)"
              : k == 10 ? given +
                              " (the nearest names are sought for the first 10 expected paths that name nothing, not "
                              "for this one or those after it)"
                        : given);
  }
}

TEST(RefusalCostTest, TheNearestNamesAreThoseAtMostTwoLettersApart) {
  const std::vector<std::string> stage = {"HT", "HTT_MAX", "FLUX", "FLOODFAC", "P_DROP", "HT", "T", "VALIDPHASES"};
  struct Case {
    std::string sought;
    std::vector<std::string> nearest;
  } cases[] = {
      {"HTT", {"HT"}},             // one letter put in; HT, listed twice, given once
      {"HX", {}},                  // a name of two letters is given none
      {"FLUZ", {"FLUX"}},          // one changed
      {"flx", {"FLUX"}},           // case ignored
      {"FLODFAC", {"FLOODFAC"}},   // one taken out
      {"floodfca", {"FLOODFAC"}},  // two changed (a transposition)
      {"FLOODFACTOR", {}},         // three put in
      {"P_DRP", {"P_DROP"}},
      {"VALIDPHASE", {"VALIDPHASES"}},
      {"VALIDPHASESXX", {"VALIDPHASES"}},  // two past its end
      {"VALIDPHASESXXX", {}},              // three past it: the band stops it at once
      {std::string(131000, 'A'), {}},      // far longer than every name
      {"FLOODFAC", {}},                    // the name itself is not a suggestion
      {"FLUXFLUX", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sought.substr(0, 20));
    EXPECT_EQ(kvt::NearestNames(c.sought, stage), c.nearest);
  }
  // The nearest of several: those fewest letters apart, in the order given,
  // each once.
  EXPECT_EQ(kvt::NearestNames("FLOW", {"FLOWS", "FLOOW", "FLAW", "FLAWS", "FLAW"}),
            (std::vector<std::string>{"FLOWS", "FLOOW", "FLAW"}));
  EXPECT_EQ(kvt::NearestNames("ABCDEF", {"AXCDEY", "ABCDEX"}), (std::vector<std::string>{"ABCDEX"}));
}

}  // namespace
