// Messages that name the mistake: each input with the message it earns, how
// often, what it must not say besides, and the exit status; the inspector's
// JSON valid whatever the input, with numbers as numbers and usage errors as
// a document of their own; kx-column's arguments refused one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "tools/report.h"

using namespace testing_support;

namespace {

struct MessageCase {
  const char* args;     // the program's arguments (a shell word list)
  const char* message;  // a text of its output, seen exactly once
  int status;           // the exit status
  const char* absent;   // a text the output must not have (nullptr: none)
};

void ExpectMessages(const std::vector<MessageCase>& cases, InspectorRun (*run)(const std::string&)) {
  for (const auto& c : cases) {
    const InspectorRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_EQ(Occurrences(r.out, c.message), 1) << c.args << "\nwants once: " << c.message << "\n" << r.out;
    if (c.absent) {
      EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.args << "\nwants no: " << c.absent << "\n" << r.out;
    }
  }
}

InspectorRun OnModels(const std::string& args) { return InspectModel(args); }
InspectorRun OnDefaults(const std::string& args) { return RunInspector(args); }

InspectorRun ColumnRun(const std::string& args) { return RunColumn(args); }

}  // namespace

// Settings a user gets wrong, and what the inspector answers.
TEST(InspectorMessagesTest, SettingsNameTheMistake) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          // A parameter has no specification: one refusal that says so.
          {"TRAY_FLOOD --fix FLOOD_CALC_METH=Fair",
           "setting FLOOD_CALC_METH.SPEC=Fixed: B1.FLOOD_CALC_METH is a parameter, which has no specification to "
           "fix: it takes a value alone (--set FLOOD_CALC_METH=VALUE)\n",
           1, "no member"},
          // A mistyped name: refused once (not its SPEC again), with the nearest name.
          {"TRAY_FLOOD --fix HTT=0.6", "setting HTT=0.6: no member HTT in B1 (nearest: HT)\n", 1, "HTT.SPEC"},
          {"TRAY_FLOOD --fix HTT", "setting HTT.SPEC=Fixed: no member HTT in B1 (nearest: HT)\n", 1, nullptr},
          // A name of one letter has no name near enough to suggest.
          {"TRAY_FLOOD --set Q=1", "setting Q=1: no member Q in B1\n", 1, "nearest"},
          // Blanks around a name are ignored, as they are around a value.
          {"TRAY_FLOOD --fix ' HT = 0.6'", "  HT  [KX_LENGTH, none]  \"Tray spacing\"  = 0.6 m  fixed\n", 0,
           "no member"},
          {"TRAY_FLOOD --set ' =1'", "inspect: --set takes NAME=VALUE, not \" =1\"\n", 2, nullptr},
          // An element of an array over the component list, with no component given.
          {"STAGE --fix 'Y(NITROGEN)=1'",
           "setting Y(NITROGEN)=1: no member Y(NITROGEN) in B1: B1.Y is an array over "
           "B1.ComponentList.COMPONENTS, which is empty (a component list holds no component until they are given: "
           "--components A,B)\n",
           1, "Y(NITROGEN).SPEC"},
          // A value outside its bounds: the setting that gave the value that stands is quoted.
          {"TRAY_FLOOD --set HT=2 --set HT=1e308",
           "setting HT=1e308: 1e308 is above the upper bound 1000000 (B1.HT.UPPER); the value is taken\n", 0,
           "setting HT=2"},
          {"TRAY_FLOOD --set HT=1e308 --set HT=2", "diagnostics\n  none\n", 0, "above the upper bound"},
          // A bound set on the other side of the value.
          {"TRAY_FLOOD --set FLOOD_FAC.UPPER=-1",
           "setting FLOOD_FAC.UPPER=-1: the value 0 of B1.FLOOD_FAC is above its new upper bound; the bound is "
           "taken\n",
           0, nullptr},
          {"TRAY_FLOOD --set FLOOD_FAC.LOWER=5",
           "setting FLOOD_FAC.LOWER=5: the value 0 of B1.FLOOD_FAC is below its new lower bound; the bound is "
           "taken\n",
           0, nullptr},
          {"TRAY_FLOOD --set FLOOD_FAC.UPPER=5", "diagnostics\n  none\n", 0, "bound is taken"},
          // A size refused at a limit names the user's setting too.
          {"PIPE_INT --set NPTS=3000000",
           "set B1.KX_PFLASH2__SET1 (statement 28): the integer range 1..3000000 has 3000000 elements, more than the "
           "110000 a set may have: the drive stops before its elements are made (the sizes set: NPTS=3000000)\n",
           1, nullptr},
          {"PIPE_INT --set NPTS=100000 --set L=2",
           "objects the arrays may hold (elements counted with their members): the drive stops before they are "
           "made (the sizes set: NPTS=100000)\n",
           1, "L=2"},
          // Options of the component list that the types read as a number.
          {"ZIEGLERNATTA4 --list-option SITES=abc",
           "inspect: --list-option takes for SITES the number of sites, one whole number from 0, not \"abc\"\n", 2,
           nullptr},
          {"ZIEGLERNATTA4 --list-option SITES=1,2",
           "inspect: --list-option takes for SITES the number of sites, one whole number from 0, not \"1,2\"\n", 2,
           nullptr},
          {"ZIEGLERNATTA4 --list-option sites=-1", "for sites the number of sites, one whole number from 0", 2,
           nullptr},
          {"POWERLAW --list-option KBASE=x", "for KBASE a code, one whole number from 0, not \"x\"\n", 2, nullptr},
          {"ZIEGLERNATTA4 --list-option SITES=2", "diagnostics\n  none\n", 0, "--list-option takes"},
      },
      OnModels);
}

// A reference case changed on the command line: its expected values shown,
// not judged, and the status that of the solve; the case as written judged.
TEST(InspectorMessagesTest, ACaseChangedOnTheCommandLineIsNotJudged) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--case relief.cases:OrificeWater --fix P_DROP=3",
           "  not judged: the expected values belong to the case as written, and the command line changed it "
           "(--fix P_DROP=3)\n",
           0, "NOT MET"},
          {"--case relief.cases:OrificeWater --fix P_DROP=3",
           "  FLUX = 24459.72505, expected 19971.28 within relative 1e-06  not judged\n", 0, "solved values not"},
          {"--case relief.cases:OrificeWater --fix P_DROP=3 --json",
           "\"judged\": false, \"changed_by\": [\"--fix P_DROP=3\"]", 0, "\"met\": false"},
          {"--case relief.cases:OrificeWater", "  FLUX = 19971.28188, expected 19971.28 within relative 1e-06  ok\n", 0,
           "not judged"},
          // A case changed so that it does not solve still fails.
          {"--case relief.cases:OrificeWater --fix RHO=-1", "inspect: the equations were not solved (see solve)\n", 1,
           nullptr},
      },
      OnDefaults);
}

// The variables that only a condition in force reads are counted and named
// with those to fix, the first time.
TEST(InspectorMessagesTest, AVariableOnlyAConditionReadsIsAskedForWithTheRest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"PSV_VAP --solve",
           "  1 free variable that only the conditions in force read, choosing the equations in force; fix it too: "
           "B1.ETA_A\n",
           1, nullptr},
          {"PSV_VAP --solve", "fix 5 of these variables and the 1 the conditions read (6 in all)\n", 1, nullptr},
          {"PSV_VAP --solve", "  B1.ETA_A = 1  (in no equation, read by a condition in force: fix it)\n", 1,
           "B1.ETA_A = 1  (in no equation: not solved for)"},
          {"PSV_VAP --solve --json", "\"read_by_conditions_only\": [\"B1.ETA_A\"]", 1, nullptr},
          // Fixed, it is asked for no more.
          {"PSV_VAP --fix ETA_A=1 --solve", "\nsolve  not square", 1, "only the conditions in force read"},
      },
      OnModels);
}

// Usage errors under --json print a JSON document with the error and the
// status 2 (and the message on standard error as without --json).
TEST(InspectorMessagesTest, UsageErrorsUnderJsonAreADocument) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--json --bogus", "{\n  \"error\": \"unknown option --bogus\",\n  \"status\": 2\n}\n", 2, nullptr},
          {"TRAY_FLOOD --json --set", "{\n  \"error\": \"--set needs NAME=VALUE\",\n  \"status\": 2\n}\n", 2, nullptr},
          {"NOSUCH --json",
           "{\n  \"error\": \"no exported type \\\"NOSUCH\\\" (inspect --list shows the types)\",\n  \"status\": "
           "2\n}\n",
           2, nullptr},
          {"--json --case relief.cases:NoSuchCase", "\n  \"status\": 2\n}\n", 2, nullptr},
          {"--json --library /nonexistent/lib.so TRAY_FLOOD", "  \"error\": \"cannot load /nonexistent/lib.so: ", 2,
           nullptr},
          {"--json", "  \"error\": \"no type named (inspect TYPE, or --case FILE:NAME, or --list)\",\n", 2, nullptr},
          // Without --json, no document.
          {"--bogus", "inspect: unknown option --bogus\n", 2, "\"status\": 2"},
      },
      OnDefaults);
}

// Text values become JSON strings that strict readers take whatever their
// bytes: what is not UTF-8 is U+FFFD, well-formed UTF-8 kept, controls escaped.
TEST(InspectorMessagesTest, JsonStringsAreValidWhateverTheBytes) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain \"q\" \\ /", "\"plain \\\"q\\\" \\\\ /\""},
      {"\xff\xfe", "\"\\ufffd\\ufffd\""},                                    // bytes no sequence starts with
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},                                    // two bytes, kept
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xe2\x82\xac\xf0\x9f\x98\x80\""},  // three and four, kept
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                                    // an overlong form
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},                         // a surrogate
      {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},              // above U+10FFFF
      {"a\xe2\x82", "\"a\\ufffd\\ufffd\""},                                  // cut short at the end
      {"\xe2(", "\"\\ufffd(\""},                                             // cut short by an ASCII byte
      {"\x80z", "\"\\ufffdz\""},                                             // a stray continuation byte
      {std::string("\x01\x7f\n\t", 4), "\"\\u0001\\u007f\\n\\t\""},
  };
  for (const auto& c : cases) EXPECT_EQ(inspect::Json(c.text), c.json) << c.text;
}

// The whole document, with bytes that are not UTF-8 in a setting, reads with
// a strict reader, and members' values are numbers where they are numbers.
TEST(InspectorMessagesTest, JsonReportsReadStrictlyWithNumbersAsNumbers) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string reader =
      " | /usr/bin/python3 -c 'import json, sys; d = json.loads(sys.stdin.buffer.read().decode(\"utf-8\")); "
      "print([(m[\"name\"], m.get(\"value\")) for m in d[\"members\"] if m[\"name\"] in (\"HT\", "
      "\"FLOOD_CALC_METH\")]); print(d[\"diagnostics\"])'";
  const InspectorRun r = InspectModel(
      "TRAY_FLOOD --json --set \"$(printf 'FLOOD_CALC_METH=\\377\\376')\" --set HT=0.6 2>/dev/null" + reader);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[('FLOOD_CALC_METH', 'Fair'), ('HT', 0.6)]\n"), std::string::npos) << r.out;
  // The two bytes read back as two U+FFFD (printed in UTF-8 by the reader).
  EXPECT_NE(r.out.find("\"\xef\xbf\xbd\xef\xbf\xbd\" is not one of {Fair, Kister-Haas}"), std::string::npos) << r.out;

  const InspectorRun elements =
      RunInspector(std::string("--library ") + KX_FIXTURE_LIBRARY + " FIXARRAYS --json --components A --set NTRAY=3");
  EXPECT_EQ(elements.status, 0) << elements.out;
  // Numbers in their shortest form that reads back exactly (0.1, not 0.10000000000000001).
  for (const char* entry :
       {"{\"name\": \"Z(\\\"A\\\")\", \"value\": 1, \"fixed\": true}",
        "{\"name\": \"K(\\\"A\\\",1)\", \"value\": 0.1, \"fixed\": true}",
        "\"class\": \"KX_INTEGERPARAMETER\", \"value\": 3}", "\"class\": \"KX_INTEGERSET\", \"value\": \"{1, 2, 3}\"}"})
    EXPECT_NE(elements.out.find(entry), std::string::npos) << entry << "\n" << elements.out;
}

// kx-column names the argument at fault and why, and exits with 2.
TEST(InspectorMessagesTest, TheColumnNamesTheArgumentAtFault) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectMessages(
      {
          {"--trays 0", "kx-column: --trays takes a whole number from 2 to 1000, not 0\n", 2, nullptr},
          {"--trays 2.5", "kx-column: --trays takes a whole number from 2 to 1000, not 2.5\n", 2, nullptr},
          {"--trays 1001", "kx-column: --trays takes a whole number from 2 to 1000, not 1001\n", 2, nullptr},
          {"--trays 3",
           "kx-column: the default feed tray, 5, lies below the last of 3 trays: give --feed-tray from 1 to 3\n", 2,
           "--trays takes"},
          {"--trays 10 --feed-tray 11",
           "kx-column: --feed-tray takes a whole number from 1 to the number of trays (10), not 11\n", 2, nullptr},
          {"--feed-tray 0", "kx-column: --feed-tray takes a whole number from 1 to the number of trays (10), not 0\n",
           2, nullptr},
          {"--reflux -1", "kx-column: --reflux takes a flow above 0 kmol/h, not -1\n", 2, nullptr},
          {"--reflux abc", "kx-column: --reflux takes a number, not \"abc\"\n", 2, nullptr},
          {"--reflux inf", "kx-column: --reflux takes a number, not \"inf\"\n", 2, nullptr},
          {"--distillate 100", "kx-column: --distillate takes a flow between 0 and the feed, 100 kmol/h, not 100\n", 2,
           nullptr},
          {"--trays=20", "kx-column: --trays=20: the value follows its option after a blank (--trays 20)\n", 2,
           nullptr},
          {"--trays", "kx-column: --trays needs a value\n", 2, nullptr},
          {"--bogus 1", "kx-column: unknown argument \"--bogus\"\n", 2, nullptr},
          {"--help", "  --trays N          number of trays, 2 to 1000 (default 10)\n", 0, nullptr},
      },
      ColumnRun);
}
