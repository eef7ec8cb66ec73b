// The inspector as a new user meets it: the list of types, names pasted back
// from a report, fixed variables marked, the type's own members before the
// flowsheet globals, a readable account of a system that is not square, and
// a reference case run by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "test_support.h"

using namespace testing_support;

namespace {

// The lines of the text between the line that starts with `from` and the
// next empty line.
std::string Section(const std::string& text, const std::string& from) {
  const std::size_t at = text.find("\n" + from);
  if (at == std::string::npos) return "";
  const std::size_t end = text.find("\n\n", at + 1);
  return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// The default libraries list the model library's types by family with their
// kind and a summary; the fixtures only on request.
TEST(InspectorUserTest, ListsTheTypesByFamilyAndTheFixturesOnRequest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun list = RunInspector("--list");
  ASSERT_EQ(list.status, 0) << list.out;
  EXPECT_EQ(list.out.rfind("85 types in 9 families", 0), 0u) << list.out;
  for (const char* line : {"\ncolumns (16)\n", "\nrelief (11)\n", "\ndomains (3)\n",
                           "\n  STAGE                     Model      One dynamic equilibrium or efficiency stage",
                           "\n  CRYSTPARAMCFG             Structure  Crystallisation configuration"})
    EXPECT_EQ(Occurrences(list.out, line), 1) << line << "\n" << list.out;
  EXPECT_EQ(list.out.find("FIX"), std::string::npos) << list.out;
  int typeLines = 0;
  for (std::size_t at = list.out.find("\n  "); at != std::string::npos; at = list.out.find("\n  ", at + 1)) ++typeLines;
  EXPECT_EQ(typeLines, 85);

  InspectorRun all = RunInspector("--list --fixtures");
  ASSERT_EQ(all.status, 0) << all.out;
  EXPECT_NE(all.out.find("\n  FIXMIXER                  Model\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("\n  STAGE "), std::string::npos);
}

// A name as the report prints it (B1.X, HOLDER.B1.X for a held type) sets
// the same member as the bare path; fixed variables are marked.
TEST(InspectorUserTest, TakesNamesAsTheReportPrintsThemAndMarksFixedVariables) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string fixtures = std::string("--library ") + KX_FIXTURE_LIBRARY + " FIXMIXER ";
  InspectorRun bare = RunInspector(fixtures + "--fix P=3");
  InspectorRun prefixed = RunInspector(fixtures + "--fix b1.P=3");
  ASSERT_EQ(bare.status, 0) << bare.out;
  EXPECT_EQ(prefixed.status, 0) << prefixed.out;
  EXPECT_EQ(prefixed.out, bare.out);
  // F is fixed by the type's assignments, P by the setting; T is free.
  auto memberLine = [&](const std::string& name) {
    const std::size_t at = bare.out.find("\n  " + name + "  [");
    return at == std::string::npos ? std::string() : bare.out.substr(at + 1, bare.out.find('\n', at + 1) - at - 1);
  };
  const std::string f = memberLine("F"), p = memberLine("P"), t = memberLine("T");
  auto endsWith = [](const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(f, "  fixed")) << f;
  EXPECT_TRUE(endsWith(p, " = 3 bar  fixed")) << p;
  EXPECT_EQ(t.find("fixed"), std::string::npos) << t;
  EXPECT_NE(t, "");
  InspectorRun unknown = RunInspector(fixtures + "--fix B1.NOSUCH=1");
  EXPECT_EQ(unknown.status, 1) << unknown.out;
  EXPECT_NE(unknown.out.find("no member NOSUCH"), std::string::npos) << unknown.out;

  // A held submodel: its members below HOLDER.B1, its externals HOLDER's.
  InspectorRun held = InspectModel("PUMPPERFCURVE --set PDRIVEN=true --fix P=3");
  EXPECT_NE(held.out.find("held      inside HOLDER"), std::string::npos) << held.out;
  EXPECT_EQ(held.out.find("setting "), std::string::npos) << "a setting refused\n" << held.out;
  EXPECT_EQ(InspectModel("PUMPPERFCURVE --set HOLDER.B1.PDRIVEN=true --fix HOLDER.P=3").out, held.out);
}

// The type's own members come first; the flowsheet globals it links are
// summed up after them.
TEST(InspectorUserTest, ListsTheTypesOwnMembersBeforeTheFlowsheetGlobals) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun text = InspectModel("TRAY_FLOOD");
  ASSERT_EQ(text.status, 0) << text.out;
  const std::string members = Section(text.out, "members");
  EXPECT_EQ(members.find("global ->"), std::string::npos) << members;
  const std::string globals = Section(text.out, "flowsheet globals the type links");
  EXPECT_NE(globals.find("PI = 3.141593, UCF1 = 3600"), std::string::npos) << text.out;
  EXPECT_LT(text.out.find("\n  HT  ["), text.out.find("flowsheet globals the type links")) << text.out;
}

// A system that is not square: its over- and under-determined parts in full,
// one clause a line, and as lists in the JSON.
TEST(InspectorUserTest, ReportsAnUnsquareSystemReadablyAndAsLists) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun text = InspectModel("TRAY_FLOOD --solve");
  EXPECT_EQ(text.status, 1) << text.out;
  const std::string solve = Section(text.out, "solve  not square");
  ASSERT_FALSE(solve.empty()) << text.out;
  EXPECT_NE(solve.find("\n  under-determined: "), std::string::npos) << solve;
  EXPECT_EQ(solve.find(" more"), std::string::npos) << solve;
  // The parts' lines are short enough to read (the counts line after them
  // is the solver's summary).
  const std::string parts = solve.substr(0, solve.find("\n  iterations "));
  for (std::size_t at = 0, end; (end = parts.find('\n', at)) != std::string::npos; at = end + 1)
    EXPECT_LE(end - at, 110u) << parts.substr(at, end - at);

  InspectorRun json = InspectModel("TRAY_FLOOD --solve --json");
  EXPECT_EQ(json.status, 1);
  const std::size_t under = json.out.find("\"under_determined\": {\"equations\": [");
  ASSERT_NE(under, std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"over_determined\": {\"equations\": ["), std::string::npos);
  // Every variable the text names is in the JSON's list, and the other way.
  const std::size_t variables = json.out.find("\"variables\": [", under);
  const std::string list = json.out.substr(variables, json.out.find(']', variables) - variables);
  EXPECT_EQ(Occurrences(list, "\"B1."), Occurrences(solve.substr(solve.find("    variables")), "B1.")) << list;
  EXPECT_GT(Occurrences(list, "\"B1."), 5) << list;
}

// What a steady-state solve cannot settle is named as such: the pipe's
// equation of its elapsed time's derivative alone holds only in a dynamic
// run, and its flash sums over an empty component list read no unknown, so
// no advice to free a variable is given for either; the list is named.
TEST(InspectorUserTest, NamesTheEquationsOfTimeDerivativesOnly) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun text = InspectModel("PIPE_CDP --solve");
  EXPECT_EQ(text.status, 1) << text.out;
  const std::string solve = Section(text.out, "solve  not square");
  ASSERT_FALSE(solve.empty()) << text.out;
  EXPECT_NE(solve.find("  over-determined: 5 equations in 0 free variables\n    4 equations read no unknown: "
                       "B1.PFLASH2I(1).SUM(V) (equation 0), B1.PFLASH2I(1).SUM(L) (equation 2), B1.PFLASH2O(1).SUM(V) "
                       "(equation 0), B1.PFLASH2O(1).SUM(L) (equation 2); their sums run over no element, since the "
                       "component list \"Default\" (B1.PFLASH2I(1).ComponentList, B1.ComponentList, "
                       "B1.PFLASH2O(1).ComponentList) is empty: give the components (--components A,B)\n    "
                       "B1.KX_Eqn93 (equation 28) is an equation of time derivatives only: it holds in a dynamic run,\n"
                       "      and the stand-in solves steady states, so it cannot be solved here\n"),
            std::string::npos)
      << solve;
  EXPECT_EQ(solve.find("free a fixed variable"), std::string::npos) << solve;
  EXPECT_EQ(Occurrences(solve, "time derivatives only"), 1) << solve;
  // With components the sums read their mole fractions: only the equation
  // of time derivatives is left over, and the list is not named.
  InspectorRun components = InspectModel("PIPE_CDP --components WATER --solve");
  EXPECT_EQ(components.out.find("read no unknown"), std::string::npos) << components.out;
  InspectorRun json = InspectModel("PIPE_CDP --solve --json");
  EXPECT_NE(json.out.find("\"time_derivatives_only\": [\"B1.KX_Eqn93 (equation 28)\"]"), std::string::npos) << json.out;
  // A system that is over-determined for other reasons names none.
  InspectorRun tray = InspectModel("TRAY_FLOOD --solve --json");
  EXPECT_NE(tray.out.find("\"time_derivatives_only\": []"), std::string::npos) << tray.out;
}

// A solve that converges on a structure reference's placeholder instance
// that its equations read says so, once for each structure type, and names
// the options that give a real one; with named instances it does not.
TEST(InspectorUserTest, WarnsWhenASolveRestsOnAPlaceholderStructure) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // One reaction to the solid AB: the growth law reads the size grid of the
  // placeholder PSDDATA reaches.
  const std::string growth =
      "GROWTH --components A,B,AB --components Solid=AB --structure CP=CRYSTPARAMCFG "
      "--set CRYSTPARAM=CP --set CP.NRXN=1 --set 'CP.STOIC(1,A)=-1' --set 'CP.STOIC(1,B)=-1' "
      "--set 'CP.STOIC(1,AB)=1' --set CP.R=1 --fix 'CSATURATION(AB)=1.5' --fix 'SATURATION(AB)=3' --fix T=10 ";
  InspectorRun placeholder = InspectModel(growth + "--solve");
  EXPECT_EQ(placeholder.status, 0) << placeholder.out;
  const std::string warnings = Section(placeholder.out, "warnings");
  EXPECT_EQ(warnings,
            "warnings\n  the solve converged on a placeholder structure of type PSDGLOBAL: HOLDER.B1.PSDDATA names no "
            "structure instance and reaches the placeholder, whose members stand at their defaults, and the solve "
            "reads it; --structure NAME=PSDGLOBAL --set PSDDATA=NAME names a real one\n")
      << placeholder.out;
  // Named, it is not warned about.
  InspectorRun named = InspectModel(growth + "--structure PS=PSDGLOBAL --set PSDDATA=PS --solve");
  EXPECT_EQ(named.out.find("placeholder"), std::string::npos) << named.out;
  // Without components nothing reads the placeholders: the growth submodel
  // sends no law, and the placeholders' own grids are theirs alone.
  // (The counts line still tells their equations apart.)
  InspectorRun unreadGrowth = InspectModel("GROWTH --solve");
  EXPECT_EQ(unreadGrowth.status, 0) << unreadGrowth.out;
  EXPECT_EQ(unreadGrowth.out.find("converged on a placeholder"), std::string::npos) << unreadGrowth.out;
  // Without a solve there is no such warning.
  InspectorRun driven = InspectModel(growth);
  EXPECT_EQ(driven.out.find("converged on a placeholder"), std::string::npos) << driven.out;
  EXPECT_NE(driven.out.find("\ncounts  equations 255 (102 of them from 1 placeholder structure, which stands in "
                            "for a structure instance not named; 153 the type's own), "),
            std::string::npos)
      << driven.out;
  // A placeholder nothing the solve used reads earns no warning: the
  // stage's chemistry reference, which its assignments name "" and no
  // equation reads.
  InspectorRun unread = RunInspector("--case columns.cases:StageAdiabaticFlash");
  EXPECT_EQ(unread.status, 0) << unread.out;
  EXPECT_EQ(unread.out.find("placeholder"), std::string::npos) << unread.out;
}

// The connections the assignments make are in the JSON document as in the
// text, so that a script can check them; none, an empty list.
TEST(InspectorUserTest, ConnectionsMadeByAssignmentsAreInTheJsonDocument) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string stage = "STAGE --set ISEXTERNAL=true --set OUT_VD.CONNECTED=true";
  InspectorRun text = InspectModel(stage);
  EXPECT_NE(text.out.find("\nconnections made by assignments\n  273  (unnamed): B1.VAPDRAW to B1.OUT_VD\n"),
            std::string::npos)
      << text.out;
  InspectorRun json = InspectModel(stage + " --json");
  EXPECT_NE(
      json.out.find("  \"connections_made_by_assignments\": [\n    {\"statement\": 273, \"model\": \"B1\", "
                    "\"connection\": \"(unnamed)\", \"first\": \"B1.VAPDRAW\", \"second\": \"B1.OUT_VD\"}\n  ],\n"),
      std::string::npos)
      << json.out;
  InspectorRun none = InspectModel("TRAY_FLOOD --json");
  EXPECT_NE(none.out.find("  \"connections_made_by_assignments\": [\n  ],\n"), std::string::npos) << none.out;
}

// A reference case by name: its type driven with its settings, solved and
// compared with its expected values; a value off its expectation exits 1.
TEST(InspectorUserTest, RunsAReferenceCaseByName) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun ok = RunInspector("--case relief.cases:OrificeWater");
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("type      PSV_SIMPLE\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("solve  converged"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\nexpected (case OrificeWater, "), std::string::npos) << ok.out;
  EXPECT_GT(Occurrences(ok.out, "  ok\n"), 0) << ok.out;
  EXPECT_EQ(ok.out.find("NOT MET"), std::string::npos) << ok.out;
  EXPECT_EQ(RunInspector("--case relief:orificewater").out, ok.out) << "the file's extension and the case's spelling";
  InspectorRun json = RunInspector("--case relief.cases:OrificeWater --json");
  EXPECT_NE(json.out.find("\"case\": {\"name\": \"OrificeWater\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"met\": true"), std::string::npos) << json.out;

  // A case of a file of its own whose expected value is not the solved one.
  char path[] = "/tmp/kx-case-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string file = std::string(path) + ".cases";
  std::rename(path, file.c_str());
  std::ofstream(file) << "case Moved FIXMIXER\n  source a test\n  set F.SPEC Free\n  fix P 60\n"
                         "  expect F 1 abs 1e-9\n  expect R 1 abs 0.5\n";
  InspectorRun moved = RunInspector(std::string("--library ") + KX_FIXTURE_LIBRARY + " --case " + file + ":Moved");
  EXPECT_EQ(moved.status, 1) << moved.out;
  EXPECT_NE(moved.out.find("solve  converged"), std::string::npos) << moved.out;
  EXPECT_NE(moved.out.find("\n  F = 1, expected 1 within absolute 1e-09  ok\n"), std::string::npos) << moved.out;
  EXPECT_NE(moved.out.find(", expected 1 within absolute 0.5  NOT MET\n"), std::string::npos) << moved.out;
  EXPECT_NE(moved.out.find("inspect: 1 of 2 solved values not the expected ones"), std::string::npos) << moved.out;
  std::remove(file.c_str());

  struct {
    const char* args;
    const char* message;
  } refused[] = {
      {"--case relief.cases", "--case takes FILE:NAME"},
      {"--case nosuch.cases:X", "no case file"},
      {"--case relief.cases:NoSuchCase", "no case NoSuchCase in"},
      {"PSV_VAP --case relief.cases:OrificeWater", "the case OrificeWater drives PSV_SIMPLE, not PSV_VAP"},
  };
  for (const auto& r : refused) {
    InspectorRun run = RunInspector(r.args);
    EXPECT_EQ(run.status, 2) << r.args << "\n" << run.out;
    EXPECT_NE(run.out.find(r.message), std::string::npos) << r.args << "\n" << run.out;
  }
}

// kx-column documents its options.
TEST(InspectorUserTest, ColumnExampleDocumentsItsOptions) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun help = RunColumn("--help");
  EXPECT_EQ(help.status, 0) << help.out;
  for (const char* option : {"--trays N", "--feed-tray K", "--reflux R", "--distillate D", "Exit status"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
  InspectorRun bad = RunColumn("--stages 3");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_NE(bad.out.find("kx-column --help"), std::string::npos) << bad.out;
  // Values refused before anything is built: counts that are not whole or
  // lie outside their range (a count far beyond an int among them), and
  // numbers that are not finite.
  struct Refused {
    const char* args;
    const char* message;
  };
  for (const Refused& r :
       {Refused{"--trays 2.5", "--trays takes a whole number from 2 to 1000, not 2.5\n"},
        Refused{"--trays 1e12", "--trays takes a whole number from 2 to 1000, not 1e12\n"},
        Refused{"--trays 1001", "--trays takes a whole number from 2 to 1000, not 1001\n"},
        Refused{"--feed-tray -1e300",
                "--feed-tray takes a whole number from 1 to the number of trays (10), not -1e300"},
        Refused{"--trays 4 --feed-tray 5", "--feed-tray takes a whole number from 1 to the number of trays (4), not 5"},
        Refused{"--reflux inf", "--reflux takes a decimal number, not \"inf\""},
        Refused{"--distillate nan", "--distillate takes a decimal number, not \"nan\""}}) {
    InspectorRun refused = RunColumn(r.args);
    EXPECT_EQ(refused.status, 2) << r.args << "\n" << refused.out;
    EXPECT_NE(refused.out.find(r.message), std::string::npos) << r.args << "\n" << refused.out;
  }
}
