// The most names a list of the flowsheet may have (a component list, a list
// option, a multiport's connections), checked wherever the list is read
// before anything is sized: the inspector's options, case files and the
// runtime's own definitions; and the memory budget the inspector is given,
// reached while connection ports are made, ending the run with its reason.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "inspector/flowsheet_setup.h"
#include "inspector/reference_cases.h"
#include "kvt_components.h"
#include "kvt_settings.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// "N1,N2,...": count names from `first`.
std::string NameList(const char* stem, std::size_t count, std::size_t first = 1) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + std::string(stem) + std::to_string(first + i);
  return text;
}

// 33,000 connection names of one port over seven --connect options, the
// first of which the port could take alone (made by the shell: the names
// would pass the longest command a shell is given).
std::string SevenConnectOptions() {
  std::string args;
  for (std::size_t k = 0; k < 7; ++k) {
    const std::size_t first = k * 5000 + 1;
    args += " --connect FEEDS=$(seq -s, -f S%g " + std::to_string(first) + " " +
            std::to_string(first + (k < 6 ? 4999 : 2999)) + ")";
  }
  return args;
}

// The most names of each list, as the README states them: a component list
// 2,000, an option of a component list 2,000, a multiport's connections
// 10,000.
constexpr std::size_t kMostComponentNames = 2000;
constexpr std::size_t kMostOptionNames = 2000;
constexpr std::size_t kMostConnectionNames = 10000;
const std::string kComponents = std::to_string(kMostComponentNames);
const std::string kOptionNames = std::to_string(kMostOptionNames);
const std::string kConnections = std::to_string(kMostConnectionNames);

}  // namespace

// Each list is taken at its most names and refused one past it, with the
// list, the number given and the most named; a port's connections count
// those of its earlier --connect.
TEST(ListLimitTest, TheInspectorsListsAreTakenUpToTheirMostAndRefusedPastIt) {
  using Add = bool (inspect::FlowsheetSetup::*)(const std::string&, std::string&);
  struct Case {
    Add add;
    std::string text;
    std::string refusal;  // empty: taken
  } cases[] = {
      {&inspect::FlowsheetSetup::SetComponents, NameList("C", kMostComponentNames), ""},
      {&inspect::FlowsheetSetup::SetComponents, NameList("C", kMostComponentNames + 1),
       "a component list of at most " + kComponents + " names: the component list has " +
           std::to_string(kMostComponentNames + 1) + " names, more than the " + kComponents + " it may have"},
      {&inspect::FlowsheetSetup::AddListOption, "SEGMENTS=" + NameList("S", kMostOptionNames), ""},
      {&inspect::FlowsheetSetup::AddListOption, "SITES=" + NameList("S", kMostOptionNames + 1),
       "for SITES at most " + kOptionNames + " names: the list option SITES has " +
           std::to_string(kMostOptionNames + 1) + " names, more than the " + kOptionNames + " it may have"},
      {&inspect::FlowsheetSetup::AddConnection, "FEEDS=" + NameList("F", kMostConnectionNames - 1), ""},
      {&inspect::FlowsheetSetup::AddConnection, "feeds=G1", ""},  // the last one it may have
  };
  inspect::FlowsheetSetup f;
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ((f.*c.add)(c.text, why), c.refusal.empty()) << c.text.substr(0, 40);
    EXPECT_EQ(why, c.refusal) << c.text.substr(0, 40);
  }
  ASSERT_EQ(f.Connections().size(), 1u);
  EXPECT_EQ(f.Connections()[0].second.size(), kMostConnectionNames);
  EXPECT_EQ(f.ConnectionsRefused(), "");
  // Past the most, the port's names are no longer read, and the refusal
  // counts every name its options give, empty ones and later options too.
  std::string why;
  EXPECT_TRUE(f.AddConnection("Feeds=G2,,G3", why)) << why;
  EXPECT_TRUE(f.AddConnection("FEEDS=G1", why)) << why;  // not read: no second G1
  EXPECT_EQ(f.ConnectionsRefused(),
            "FEEDS takes at most " + kConnections + " connection names: the connection list of FEEDS has " +
                std::to_string(kMostConnectionNames + 4) + " names, more than the " + kConnections + " it may have");
  EXPECT_EQ(f.Connections()[0].second.size(), kMostConnectionNames);
}

// Each option given many times is looked up among those before it in an
// ordered index: tens of thousands of ports, lists, options and structures,
// a port connected one name an option, and the structures' settings are
// taken, each one given again refused, with a few times the log of their
// number of names compared for each (a search of every option before it
// compares as many as their number squared over two).
TEST(ListLimitsTest, OptionsGivenManyTimesAreEachFoundInAFewTimesTheLogOfTheirNumberOfComparisons) {
  inspect::FlowsheetSetup f;
  std::string why;
  struct Case {
    bool (inspect::FlowsheetSetup::*add)(const std::string&, std::string&);
    const char* stem;
    int times;
    const char* again;  // the first given once more
    const char* refusal;
  } cases[] = {
      {&inspect::FlowsheetSetup::AddConnection, "P%d=S", 60000, "p1=S",
       "p1 is connected under S already: a port takes each name once (case is ignored), not S again"},
      {&inspect::FlowsheetSetup::AddConnection, "FEEDS=S%d", 9999, "feeds=s1",
       "feeds is connected under S1 already: a port takes each name once (case is ignored), not s1 again"},
      {&inspect::FlowsheetSetup::SetComponents, "L%d=A,B", 50000, "l1=C", "each component list once, not l1 again"},
      {&inspect::FlowsheetSetup::AddListOption, "X%d_PSDNAME=A", 20000, "x1_psdname=B",
       "each option once, not x1_psdname again"},
      {&inspect::FlowsheetSetup::AddStructure, "F%d=FRGLOBAL", 45000, "f1=FRGLOBAL",
       "a name not given before, not f1 again"},
  };
  // For each name looked up, six times the log of the most names an index
  // holds (60,001 ports): a name connected to a port is looked up among the
  // ports and among the port's names.
  const auto mostCompared = [](unsigned long lookups) { return 6 * lookups * 16; };
  char text[64];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    const unsigned long compared = inspect::FlowsheetSetup::NamesCompared();
    for (int k = 1; k <= c.times; ++k) {
      std::snprintf(text, sizeof text, c.stem, k);
      ASSERT_TRUE((f.*c.add)(text, why)) << text << ": " << why;
    }
    EXPECT_FALSE((f.*c.add)(c.again, why)) << c.again;
    EXPECT_EQ(why, c.refusal);
    EXPECT_LE(inspect::FlowsheetSetup::NamesCompared() - compared, mostCompared(c.times + 1ul));
  }
  std::vector<inspect::Setting> settings;
  for (int k = 1; k <= 45000; ++k) settings.emplace_back("f" + std::to_string(k) + ".NCAT", "1");
  settings.emplace_back("G1.NCAT", "1");
  const unsigned long compared = inspect::FlowsheetSetup::NamesCompared();
  const auto own = f.TakeStructureSettings(settings);
  EXPECT_LE(inspect::FlowsheetSetup::NamesCompared() - compared, mostCompared(45001));
  ASSERT_EQ(own.size(), 45000u);
  EXPECT_EQ(own[44999], (std::vector<inspect::Setting>{{"NCAT", "1"}}));
  EXPECT_EQ(settings, (std::vector<inspect::Setting>{{"G1.NCAT", "1"}}));
  EXPECT_EQ(f.Connections().size(), 60001u);
  EXPECT_EQ(f.Connections()[60000].second.size(), 9999u);
}

// The runtime refuses a definition past the most names with a diagnostic
// and defines nothing; at the most it defines the list.
TEST(ListLimitTest, TheRuntimeDefinesNoListPastItsMost) {
  kvt::ResetSession();
  std::vector<std::string> names;
  for (std::size_t i = 0; i <= kMostComponentNames; ++i) names.push_back("C" + std::to_string(i));
  kvt::DefineComponentList("Big", names);
  EXPECT_EQ(kvt::Diagnostics().size(), 1u);
  EXPECT_TRUE(Diagnosed("component list \"Big\" has " + std::to_string(kMostComponentNames + 1) +
                        " names, more than the " + kComponents + " it may have: it is not defined"))
      << AllDiagnostics();
  EXPECT_FALSE(kvt::SetComponentListOption("Big", "SEGMENTS", KX_StrSetValue("A\"")));  // not defined
  names.pop_back();
  kvt::DefineComponentList("Big", names);
  std::vector<std::string> segments;
  for (std::size_t i = 0; i < kMostOptionNames; ++i) segments.push_back("S" + std::to_string(i));
  EXPECT_TRUE(kvt::SetComponentListOption("Big", "SEGMENTS", KX_StrSetValue(segments)));
  segments.push_back("ONEMORE");
  EXPECT_FALSE(kvt::SetComponentListOption("Big", "SITES", KX_StrSetValue(segments)));
  EXPECT_TRUE(Diagnosed("option SITES of component list \"Big\" has " + std::to_string(kMostOptionNames + 1) +
                        " names, more than the " + kOptionNames + " it may have: it is not given"))
      << AllDiagnostics();
  KX_COMPONENTLISTNAME list;
  KX_Value big("Big", 0u);
  list.Assign(&big);
  EXPECT_EQ(list.Components().v().SetSize(), static_cast<int>(kMostComponentNames));
  kvt::ResetSession();
}

// A case file is read under the same limits: its case names the fault.
TEST(ListLimitTest, ACaseFileIsReadUnderTheSameLimits) {
  struct Case {
    std::string line;
    std::string error;
  } cases[] = {
      {"components Default " + NameList("C", kMostComponentNames + 1),
       "components: the component list Default has " + std::to_string(kMostComponentNames + 1) +
           " names, more than the " + kComponents + " it may have"},
      {"connect FEEDS " + NameList("S", kMostConnectionNames + 1),
       "connect FEEDS takes at most " + kConnections + " connection names: the connection list of FEEDS has " +
           std::to_string(kMostConnectionNames + 1) + " names, more than the " + kConnections + " it may have"},
      {"components Default " + NameList("C", kMostComponentNames), ""},
  };
  for (const auto& c : cases) {
    const std::string path = ::testing::TempDir() + "limits_" + std::to_string(getpid()) + ".cases";
    {
      std::ofstream file(path);
      file << "case TooMany FIXARRAYS\n" << c.line << "\n";
    }
    std::vector<inspect::ReferenceCase> read;
    inspect::ReadCases(path, read);
    std::remove(path.c_str());
    ASSERT_FALSE(read.empty()) << c.line.substr(0, 40);
    // The fault is told by the case it interrupts, among its faults.
    std::string errors;
    for (const auto& r : read) {
      errors += r.error + "\n";
      for (const auto& f : r.laterFaults) errors += f.error + "\n";
    }
    if (c.error.empty()) {
      EXPECT_EQ(errors.find("names, more than"), std::string::npos) << errors;
    } else {
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
  }
}

// Past its most, a list on the command line is refused before anything is
// sized for it (status 2, as a malformed list); a memory budget reached
// while the connection ports are made, before the drive, ends the run with
// the array, the element and the budget named and status 1, not an abort.
// What each costs is set against the drive of the same type with nothing
// given, in the storage it asks for (calls of operator new, counted by the
// inspector's build that counts them): a refusal asks for less than two
// such drives, a run the budget stops less than three, besides one call a
// name given (its text read); sizing what a refusal refuses would ask for
// many times that.
TEST(ListLimitTest, TheInspectorRefusesListsPastTheirMostAndEndsOnTheBudgetWithItsReason) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    std::string args;
    int status;
    std::string message;
    long long names;  // the names given
  } cases[] = {
      {"FIXARRAYS --components " + NameList("C", kMostComponentNames + 1), 2,
       "inspect: --components takes a component list of at most " + kComponents + " names", kMostComponentNames + 1},
      {"FIXARRAYS --connect FEEDS=" + NameList("S", 6000) + " --connect FEEDS=" + NameList("S", 4001, 6001), 2,
       "inspect: --connect FEEDS takes at most " + kConnections + " connection names", 10001},
      {"FIXARRAYS" + SevenConnectOptions(), 2,
       "inspect: --connect FEEDS takes at most " + kConnections +
           " connection names: the connection list of FEEDS has 33000 names, more than the " + kConnections,
       33000},
      {"FIXARRAYS --memory-budget 20000 --connect FEEDS=" + NameList("S", 300), 1,
       "inspect: array B1.FEEDS.CONNECTION: element CONNECTION(\"S", 300},
      {"FIXARRAYS --memory-budget 1e9", 2,
       "inspect: --memory-budget takes a whole number of bytes in digits, from 1 to 9223372036854775807, not \"1e9\"",
       0},
      {"FIXARRAYS --memory-budget 0", 2,
       "inspect: --memory-budget takes a whole number of bytes in digits, from 1 to 9223372036854775807, not \"0\"", 0},
  };
  const std::string library = std::string("--library ") + KX_FIXTURE_LIBRARY + " ";
  const InspectorRun plain = RunCountingInspector(library + "FIXARRAYS");
  ASSERT_EQ(plain.status, 0) << plain.out.substr(0, 2000);
  const long long drive = CallsOfRun(plain);
  ASSERT_GT(drive, 0) << plain.out.substr(plain.out.size() > 2000 ? plain.out.size() - 2000 : 0);
  for (const auto& c : cases) {
    const InspectorRun run = RunCountingInspector(library + c.args);
    EXPECT_LE(CallsOfRun(run), (c.status == 2 ? 2 : 3) * drive + c.names)
        << c.args.substr(0, 60) << ": calls of operator new, the drive alone " << drive;
    EXPECT_EQ(run.status, c.status) << c.args.substr(0, 60) << "\n" << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out.substr(0, 2000);
    if (c.status == 1) {
      EXPECT_NE(run.out.find("would pass the memory budget of 20000 bytes"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("terminate called"), std::string::npos) << run.out;
    }
  }
}

// A structure instance whose drive meets a limit (here the memory budget,
// met by the 23rd of 300) ends the run there with that one message: no
// later instance is made, no report follows.
TEST(ListLimitsTest, AStructureThatMeetsALimitEndsTheRunWithItsOneMessage) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  std::string structures;
  for (int k = 1; k <= 300; ++k) structures += " --structure F" + std::to_string(k) + "=FRGLOBAL";
  const InspectorRun run = InspectModel("FRMECH --memory-budget 2000000" + structures);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(Occurrences(run.out, "\n"), 1) << run.out;
  EXPECT_EQ(run.out.rfind("inspect: --structure F23=FRGLOBAL: array F23.REACTION: element ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("would pass the memory budget of 2000000 bytes"), std::string::npos) << run.out;
}

// A port's connection names given a line each in a case file (2,000 connect
// lines on STRIPPER's IN_SF) drive as the same names on one line do, with
// the same report, and ask for a few more calls of operator new a line: a
// line is named by its file and line once, not each of the case's lines
// named again for every connection (4 million such texts at 2,000 lines).
TEST(ListLimitTest, ConnectLinesOfACaseDriveAsOneLineAskingForAFewCallsOfNewEach) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  constexpr std::size_t kLines = 2000;
  const std::string head = "case C STRIPPER\n  source s\n  expect NSTAGE 3 abs 1\n";
  std::string lines = head;
  for (std::size_t k = 1; k <= kLines; ++k) lines += "  connect IN_SF S" + std::to_string(k) + "\n";
  const std::string stem = ::testing::TempDir() + "connect_lines_" + std::to_string(getpid());
  const std::string each = stem + ".each.cases", one = stem + ".one.cases";
  std::ofstream(each) << lines;
  std::ofstream(one) << head << "  connect IN_SF " << NameList("S", kLines) << "\n";
  const auto run = [](const std::string& file) {
    InspectorRun r = RunCountingInspector(std::string("--library ") + KX_MODEL_LIBRARY + " --case " + file + ":C");
    // The report without the file's name and the count.
    for (std::size_t at = r.out.find(file); at != std::string::npos; at = r.out.find(file, at))
      r.out.replace(at, file.size(), "FILE");
    return r;
  };
  const InspectorRun byLine = run(each), whole = run(one);
  std::remove(each.c_str());
  std::remove(one.c_str());
  ASSERT_GT(CallsOfRun(whole), 0) << whole.out.substr(0, 2000);
  EXPECT_LE(CallsOfRun(byLine), CallsOfRun(whole) + 40ll * static_cast<long long>(kLines))
      << "calls of operator new, the names on one line " << CallsOfRun(whole);
  EXPECT_EQ(Occurrences(byLine.out, "HOLDER.B1.IN_SF.CONNECTION(\"S2000\").F - "), 1) << byLine.out.substr(0, 2000);
  EXPECT_EQ(byLine.status, whole.status);
  const auto report = [](const std::string& out) { return out.substr(0, out.rfind("operator new calls: ")); };
  EXPECT_TRUE(report(byLine.out) == report(whole.out));
}
