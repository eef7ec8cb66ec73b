// Every path a user gives reaches one member, whatever the order and the
// spelling: a setting through a structure reference reaches the instance
// the reference names when the run is driven, given before the
// reference's own setting or after it, named by the user or assigned by
// the type; of two settings of one member the first given stands and the
// later is refused, each quoted as it was written; and a name the report
// prints is taken back by every line and option that names a member.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

using namespace testing_support;

namespace {

// A case file in the tests' scratch directory, of the lines given after a
// case line "case A TYPE" and its source: its path.
std::string CaseFile(const std::string& name, const std::string& type, const std::string& lines) {
  const std::string path = ::testing::TempDir() + "/" + name + ".cases";
  std::ofstream(path) << "case A " << type << "\n  source s\n" << lines;
  return path;
}

// A run of the inspector on the model library, with texts its output holds
// exactly once and texts it must not hold.
struct Row {
  std::string args;
  int status;
  std::vector<std::string> once;
  std::vector<std::string> absent;
};

void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    const InspectorRun run = InspectModel(r.args);
    EXPECT_EQ(run.status, r.status) << r.args << "\n" << run.out;
    for (const std::string& text : r.once)
      EXPECT_EQ(Occurrences(run.out, text), 1) << r.args << "\nwants once: " << text << "\n" << run.out;
    for (const std::string& text : r.absent)
      EXPECT_EQ(run.out.find(text), std::string::npos) << r.args << "\nwants no: " << text << "\n" << run.out;
  }
}

// The line a case's expected value prints for a member's value, judged or
// not.
std::string Value(const std::string& path, const std::string& value) {
  return "  " + path + " = " + value + ", expected";
}

TEST(SettingPathsTest, ASettingThroughAReferenceReachesTheInstanceItNamesWhicheverOrder) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // The values are read back by a case's expected values, which print
  // them whether or not the case is judged (its solve fails: status 1, no
  // setting refused).
  const std::string fr = CaseFile("order_fr", "FRMECH", "  expect FR1.NINI 2 abs 0\n");
  const std::string frLines =
      CaseFile("order_fr_lines", "FRMECH", "  set FR.NINI 2\n  set FR FR1\n  expect FR1.NINI 2 abs 0\n");
  const std::string frMixed = CaseFile("order_fr_mixed", "FRMECH", "  set FR.NINI 2\n  expect FR1.NINI 2 abs 0\n");
  const std::string crystal = CaseFile("order_crystal", "CRYSTALLIZER", "  expect C1.R 7 abs 0\n");
  const std::string crystalLines =
      CaseFile("order_crystal_lines", "CRYSTALLIZER", "  set SOLUBILITY.CRYSTPARAM.R 7\n  expect C1.R 7 abs 0\n");
  const std::string fr1 = " --structure FR1=FRGLOBAL", c1 = " --structure C1=CRYSTPARAMCFG";
  // The instance's index set is sized by the count that reaches it.
  const std::string sized = "FR1.KX_INITIATOR_SET1 := {1, 2}  (set, tag 1, level 100)  [index set pass 0]";
  ExpectRows({
      // A structure reference the user names, by --set: the path through it
      // before the reference's own setting and after it, with and without
      // the instance prefix.
      {"--case " + fr + ":A" + fr1 + " --set FR.NINI=2 --set FR=FR1", 1, {Value("FR1.NINI", "2"), sized}, {"refused"}},
      {"--case " + fr + ":A" + fr1 + " --set FR=FR1 --set FR.NINI=2", 1, {Value("FR1.NINI", "2"), sized}, {"refused"}},
      {"--case " + fr + ":A" + fr1 + " --set B1.FR.NINI=2 --set B1.FR=FR1", 1, {Value("FR1.NINI", "2")}, {"refused"}},
      // By a case's lines, and by a case's line before the command line's.
      {"--case " + frLines + ":A" + fr1, 1, {Value("FR1.NINI", "2"), sized}, {"refused"}},
      {"--case " + frMixed + ":A" + fr1 + " --set FR=FR1", 1, {Value("FR1.NINI", "2"), sized}, {"refused"}},
      // A member of the instance that its placeholder would refuse: no word
      // of the placeholder.
      {"CRYSTALLIZER --set CRYSTPARAM.LIQUIDCL=A" + c1 + " --set CRYSTPARAM=C1 --components A=X",
       0,
       {"C1.LIQUIDCL := Liquid  (text, tag 1, level 100)  not applied  [overridden by level 1000000]"},
       {"<dummy>.LIQUIDCL", "refused"}},
      {"--case " + crystal + ":A --set CRYSTPARAM.R=7" + c1 + " --set CRYSTPARAM=C1", 1, {Value("C1.R", "7")}, {}},
      // A structure reference the type's own assignment names (a submodel's,
      // from the type's): the setting through it waits for it.
      {"--case " + crystal + ":A" + c1 + " --set CRYSTPARAM=C1 --set SOLUBILITY.CRYSTPARAM.R=7",
       1,
       {Value("C1.R", "7")},
       {"refused"}},
      {"--case " + crystalLines + ":A" + c1 + " --set CRYSTPARAM=C1", 1, {Value("C1.R", "7")}, {"refused"}},
      // An external member reaches its holder's member, by either name.
      {"--case " + fr + ":A" + fr1 + " --set FR=FR1 --set T=90 --set FR.NINI=2", 1, {Value("FR1.NINI", "2")}, {}},
  });
}

TEST(SettingPathsTest, OfTwoSettingsOfOneMemberTheFirstGivenStandsAndTheLaterIsRefused) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string fr = CaseFile("twice_fr", "FRMECH", "  expect FR1.NINI 2 abs 0\n");
  const std::string frLines = CaseFile("twice_fr_lines", "FRMECH",
                                       "  set FR FR1\n  set FR.NINI 2\n  set FR1.NINI 3\n  expect FR1.NINI 2 abs 0\n");
  const std::string crystal = CaseFile("twice_crystal", "CRYSTALLIZER", "  expect C1.R 7 abs 0\n");
  const std::string held = CaseFile("twice_held", "FRMECH", "  expect HOLDER.T 90 abs 0\n");
  const std::string fr1 = " --structure FR1=FRGLOBAL", c1 = " --structure C1=CRYSTPARAMCFG";
  const std::string once = "): each member once\n";
  ExpectRows({
      // Through the reference and by the instance's own name, in both orders
      // (the instance's own settings are applied as it is made, before the
      // type's).
      {"--case " + fr + ":A" + fr1 + " --set FR=FR1 --set FR.NINI=2 --set FR1.NINI=3",
       1,
       {"your setting FR1.NINI=3 is refused: FR1.NINI is named already (your setting FR.NINI=2" + once,
        Value("FR1.NINI", "2")},
       {"FR.NINI=2 is refused"}},
      {"--case " + fr + ":A" + fr1 + " --set FR=FR1 --set FR1.NINI=3 --set FR.NINI=2",
       1,
       {"your setting FR.NINI=2 is refused: FR1.NINI is named already (your setting FR1.NINI=3" + once,
        Value("FR1.NINI", "3")},
       {"FR1.NINI=3 is refused"}},
      {"--case " + fr + ":A" + fr1 + " --set B1.FR=FR1 --set B1.FR.NINI=2 --set FR1.NINI=3",
       1,
       {"your setting FR1.NINI=3 is refused: FR1.NINI is named already (your setting B1.FR.NINI=2" + once,
        Value("FR1.NINI", "2")},
       {}},
      // Through a reference the type's assignment names, and by the
      // instance's name.
      {"--case " + crystal + ":A" + c1 + " --set CRYSTPARAM=C1 --set SOLUBILITY.CRYSTPARAM.R=7 --set C1.R=8",
       1,
       {"your setting C1.R=8 is refused: C1.R is named already (your setting SOLUBILITY.CRYSTPARAM.R=7" + once,
        Value("C1.R", "7")},
       {}},
      {"--case " + crystal + ":A" + c1 + " --set CRYSTPARAM=C1 --set C1.R=8 --set SOLUBILITY.CRYSTPARAM.R=7",
       1,
       {"your setting SOLUBILITY.CRYSTPARAM.R=7 is refused: C1.R is named already (your setting C1.R=8" + once,
        Value("C1.R", "8")},
       {}},
      // Two references to one instance.
      {"--case " + crystal + ":A" + c1 + " --set CRYSTPARAM=C1 --set SOLUBILITY.CRYSTPARAM.R=7 --set CRYSTPARAM.R=8",
       1,
       {"your setting CRYSTPARAM.R=8 is refused: C1.R is named already (your setting SOLUBILITY.CRYSTPARAM.R=7" + once,
        Value("C1.R", "7")},
       {}},
      // A case's lines, each named with its file and line.
      {"--case " + frLines + ":A" + fr1,
       1,
       {frLines + ":5: the case's setting FR1.NINI=3 is refused: FR1.NINI is named already (" + frLines +
            ":4: FR.NINI=2" + once,
        Value("FR1.NINI", "2")},
       {}},
      // A held type's member by its holder's name and its own.
      {"--case " + held + ":A --set HOLDER.T=90 --set B1.T=80",
       1,
       {"your setting B1.T=80 is refused: HOLDER.T is named already (your setting HOLDER.T=90" + once,
        Value("HOLDER.T", "90")},
       {"HOLDER.T=90 is refused"}},
  });
}

TEST(SettingPathsTest, ARefusalQuotesTheSettingAsItWasWritten) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string spec = CaseFile("quote_spec", "TRAY_FLOOD", "  fix HT.SPEC\n  expect HT 1 abs 1\n");
  const std::string specValue = CaseFile("quote_spec_value", "TRAY_FLOOD", "  fix B1.HT.SPEC 2\n  expect HT 1 abs 1\n");
  const std::string value = CaseFile("quote_value", "TRAY_FLOOD", "  fix HT.VALUE 0.7\n  expect B1.HT 0.7 abs 0\n");
  const std::string fixMissing = CaseFile("quote_fix_missing", "TRAY_FLOOD", "  fix HTT\n  expect HT 1 abs 1\n");
  const std::string fixMissingValue =
      CaseFile("quote_fix_missing_value", "TRAY_FLOOD", "  fix HTT 2\n  expect HT 1 abs 1\n");
  const std::string twice = CaseFile("quote_twice", "TRAY_FLOOD", "  set HT 1\n  set B1.HT 2\n  expect HT 1 abs 1\n");
  ExpectRows({
      {"TRAY_FLOOD --set HT=1 --set B1.HT=2",
       1,
       {"your setting B1.HT=2 is refused: B1.HT is named already (your setting HT=1): each member once\n"},
       {"your setting HT=2"}},
      {"TRAY_FLOOD --set B1.HT=1 --set ht=2",
       1,
       {"your setting ht=2 is refused: B1.HT is named already (your setting B1.HT=1): each member once\n"},
       {}},
      {"TRAY_FLOOD --set B1.HTT=1", 1, {"your setting B1.HTT=1 is refused: no member HTT in B1"}, {}},
      {"BBH --set HOLDER.B1.ZLCONV.UPPER=-4",
       0,
       {"setting HOLDER.B1.ZLCONV.UPPER=-4: the value 0.3048 of HOLDER.B1.ZLCONV is above its new upper bound"},
       {}},
      // A case's fix of a specification names no path it did not write.
      {"--case " + spec + ":A",
       2,
       {spec + ":3: fix takes a variable and sets its specification itself, not HT.SPEC: fix HT, or set HT.SPEC "
               "Fixed"},
       {"SPEC.SPEC"}},
      {"--case " + specValue + ":A",
       2,
       {specValue + ":3: fix takes a variable and sets its specification itself, not B1.HT.SPEC: fix B1.HT 2, or set "
                    "B1.HT.SPEC 2"},
       {"SPEC.SPEC"}},
      // A fix, by the option or a case's line, refused for its name: its
      // specification, which the user did not write, is quoted as the fix
      // was written and told the nearest variables (--fix HT is taken,
      // --fix HT.SPEC is not), below a structure instance too; a value the
      // fix gives is quoted NAME=VALUE.
      {"TRAY_FLOOD --fix HTT",
       1,
       {"your setting --fix HTT is refused: no member HTT in B1 (nearest: HT)\n"},
       {"HTT.SPEC", "nearest: HT.SPEC"}},
      {"TRAY_FLOOD --fix B1.HTT=2",
       1,
       {"your setting B1.HTT=2 is refused: no member HTT in B1 (nearest: HT)\n"},
       {"HTT.SPEC"}},
      {"FRMECH --structure FR1=FRGLOBAL --set FR=FR1 --fix FR1.NINX",
       1,
       {"your setting --fix FR1.NINX is refused: no member NINX in FR1 (nearest: NINI, NINH)\n"},
       {"NINX.SPEC", "NINI.SPEC"}},
      {"--case " + fixMissing + ":A",
       1,
       {fixMissing + ":3: the case's setting fix HTT is refused: no member HTT in B1 (nearest: HT)\n"},
       {"HTT.SPEC", "nearest: HT.SPEC"}},
      {"--case " + fixMissingValue + ":A",
       1,
       {fixMissingValue + ":3: the case's setting HTT=2 is refused: no member HTT in B1 (nearest: HT)\n"},
       {"HTT.SPEC"}},
      // A case's fix of a value fixes its variable, as --fix does.
      {"--case " + value + ":A", 1, {Value("B1.HT", "0.7"), "= 0.7 m  fixed"}, {"refused", "VALUE.SPEC"}},
      {"TRAY_FLOOD --fix B1.HT.VALUE=0.7", 0, {"= 0.7 m  fixed"}, {"refused", "VALUE.SPEC"}},
      {"--case " + twice + ":A",
       1,
       {twice + ":4: the case's setting B1.HT=2 is refused: B1.HT is named already (" + twice + ":3: HT=1)"},
       {}},
  });
}

TEST(SettingPathsTest, ANameTheReportPrintsIsTakenBackByEveryLineAndOption) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // Each name as the report prints it (with the instance prefix, the
  // holder's, a structure instance's), set and expected by a case's lines
  // and set by the command line.
  struct Named {
    std::string type, path, value, args;
  } const names[] = {
      {"TRAY_FLOOD", "B1.HT", "2", ""},
      {"TRAY_FLOOD", "HT", "2", ""},
      {"FRMECH", "HOLDER.T", "300", ""},
      {"FRMECH", "HOLDER.B1.FR.NINI", "2", ""},
      {"PIPE_INT2", "HOLDER.B1.P_(2)", "3", "--set NPTS=4"},
      {"PIPE_INT2", "HOLDER.DIAM", "0.5", "--set NPTS=4"},
      {"FRMECH", "FR1.NINI", "2", "--structure FR1=FRGLOBAL --set FR=FR1"},
  };
  int k = 0;
  for (const Named& n : names) {
    const std::string file =
        CaseFile("named_" + std::to_string(k++), n.type,
                 "  set " + n.path + " " + n.value + "\n  expect " + n.path + " " + n.value + " abs 0\n");
    SCOPED_TRACE(n.path);
    ExpectRows({{"--case " + file + ":A " + n.args, 1, {Value(n.path, n.value)}, {"no such member", "refused"}}});
    const std::string cased =
        CaseFile("named_" + std::to_string(k++), n.type, "  expect " + n.path + " " + n.value + " abs 0\n");
    ExpectRows({{"--case " + cased + ":A " + n.args + " --set '" + n.path + "=" + n.value + "'",
                 1,
                 {Value(n.path, n.value)},
                 {"no such member", "refused"}}});
  }
}

}  // namespace
