// The inspector as a user runs it: text and JSON reports of a fixture type,
// clear refusals with a non-zero exit.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// The inspector on the fixture library.
InspectorRun Inspect(const std::string& args) {
  return RunInspector(std::string("--library ") + KX_FIXTURE_LIBRARY + " " + args);
}

}  // namespace

TEST(InspectorTest, ListsAndReportsAFixtureType) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun list = Inspect("--list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("\n  FIXMIXER                  Model\n"), std::string::npos) << list.out;
  InspectorRun text = Inspect("fixmixer --set MODE=Detailed");
  EXPECT_EQ(text.status, 0) << text.out;
  EXPECT_NE(text.out.find("identity  Model FIXMIXER V10\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("KX_Eqn6  g6:  B1.R - B1.T ^ 2"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("KX_If4  if (level 2):  B1.P <= 2.0"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("diagnostics\n  none"), std::string::npos) << text.out;
}

// The text report's sections, each under its heading at the start of a
// line, come in one order whatever a run shows of them: type, identity,
// held, lists, stopped, members, flowsheet globals, reference members,
// assignments, equations, connections made by assignments, counts, solve,
// values, expected, diagnostics, warnings. Four runs show every section
// between them: a submodel solved with the connections its assignments
// make, a setting that earns a warning, a reference case, and a drive a
// limit stops (500 components: an array of 500 x 500 elements passes what
// an array may have).
TEST(InspectorTest, TheTextReportsSectionsComeInTheirOrder) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  std::string components;
  for (int i = 0; i < 500; ++i) components += (i ? ",C" : "C") + std::to_string(100000 + i);
  struct Case {
    std::string args;
    std::vector<std::string> sections;
  };
  const Case cases[] = {
      {"STRIPPER --solve",
       {"type", "identity", "held", "lists", "members", "flowsheet globals the type links", "reference members",
        "assignments", "equations", "connections made by assignments", "counts", "solve", "values", "diagnostics"}},
      {"BBH --set ZLCONV.LOWER=10",
       {"type", "identity", "held", "lists", "members", "reference members", "assignments", "equations", "counts",
        "diagnostics", "warnings"}},
      {"--case relief.cases:OrificeWater",
       {"type", "identity", "lists", "members", "flowsheet globals the type links", "reference members", "assignments",
        "equations", "counts", "solve", "values", "expected", "diagnostics"}},
      {"CRYSTALLIZER --components " + components,
       {"type", "identity", "held", "lists", "stopped", "members", "reference members", "assignments", "equations",
        "counts", "diagnostics"}},
  };
  for (const Case& c : cases) {
    const InspectorRun run = InspectModel(c.args);
    // A heading: a line's text up to two blanks or " (" (the inspector's
    // own messages on its standard error, "inspect: ...", aside).
    std::vector<std::string> headings;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == ' ' || line.rfind("inspect: ", 0) == 0) continue;
      headings.push_back(line.substr(0, std::min(line.find("  "), line.find(" ("))));
    }
    EXPECT_EQ(headings, c.sections) << c.args.substr(0, 40) << "\n" << run.out.substr(0, 4000);
  }
}

TEST(InspectorTest, JsonHasTheDocumentedKeys) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun json = Inspect("FIXMIXER --json");
  EXPECT_EQ(json.status, 0) << json.out;
  for (const char* key : {"\"type\": \"FIXMIXER\"", "\"identity\":", "\"members\":", "\"assignments\":",
                          "\"equations\":", "\"conditions\":", "\"procedures\":", "\"connections\":", "\"counts\":",
                          "\"diagnostics\": []", "{\"name\": \"N\", \"description\": \"Number of stages\"",
                          "\"label\": \"KX_Eqn2\"", "\"tree\": \"B1.T - B1.P * B1.K\"", "\"equations\": 10"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key << "\n" << json.out;
}

TEST(InspectorTest, RefusalsAreClearAndNonZero) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"NOSUCHTYPE", "no exported type \"NOSUCHTYPE\""},
      {"FIXMIXER --set NOSUCH=1", "no member NOSUCH"},
      {"FIXMIXER --set MODE=Rigorous", "\"Rigorous\" is not one of {Detailed, Simple}"},
      {"FIXMIXER --set N=abc", "N takes an integer"},
      {"FIXMIXER --set", "--set needs NAME=VALUE"},
      {"--bogus", "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    InspectorRun r = Inspect(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.status, -1) << c.args << " did not exit normally";
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(InspectorTest, ShowsArrayElementsAndMultiportConnections) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun text = Inspect("FIXARRAYS --components Water,ethanol --connect FEEDS=S2,s1 --set 'Z(WATER)=0.7'");
  EXPECT_EQ(text.status, 0) << text.out;
  for (const char* line :
       {"  Z  [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>, none]  \"Mole fractions\"\n"
        "    Z(\"ethanol\")  = 0.5  fixed\n    Z(\"Water\")  = 0.7  fixed\n",
        "    K(\"ethanol\",2)  = 0.2  fixed\n    K(\"Water\",1)  = 0.1  fixed\n", "    TRAYS(1)\n    TRAYS(2)\n",
        "\"Feed streams\"  connections {s1, S2}\n    CONNECTION(\"s1\")\n    CONNECTION(\"S2\")\n",
        "KX_Eqn1  g1:  B1.SUMZ - sigma(B1.Z(\"ethanol\"), B1.Z(\"Water\"))",
        "7  B1.FEEDS.CONNECTION(\"S2\").Z(\"Water\") property SPEC := Fixed", "diagnostics\n  none"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;

  InspectorRun json = Inspect("FIXARRAYS --json --components A --connect FEEDS=S1");
  EXPECT_EQ(json.status, 0) << json.out;
  for (const char* key :
       {"\"connections\": [\"S1\"], \"elements\": [{\"name\": \"CONNECTION(\\\"S1\\\")\"}]",
        "\"elements\": [{\"name\": \"Z(\\\"A\\\")\", \"value\": 1, \"fixed\": true}]", "\"diagnostics\": []"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key << "\n" << json.out;

  // Arrays over the component list and the connection ports take part in the solve.
  InspectorRun solved = Inspect("FIXARRAYS --components A,B --connect FEEDS=S1,S2 --solve");
  EXPECT_EQ(solved.status, 0) << solved.out;
  for (const char* line : {"solve  converged", "B1.SUMZ = 1\n", "B1.FTOT = 2\n", "B1.TRAYS(2).Y = 4\n"})
    EXPECT_NE(solved.out.find(line), std::string::npos) << line << "\n" << solved.out;

  InspectorRun refused = Inspect("FIXARRAYS --connect NTRAY=S1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("NTRAY is not a multiport of FIXARRAYS"), std::string::npos) << refused.out;
}

// A case's connect lines, a port under two of its paths, each name sorting
// before those given before it, and the command line's after them: the
// port's names are connected as one list (the case's spelling of a name
// given again kept), the ports and their names those one --connect list of
// the same names gives.
TEST(InspectorTest, ACasesConnectLinesGiveWhatOneConnectListGives) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string path = ::testing::TempDir() + "connect_lines_" + std::to_string(getpid()) + ".cases";
  {
    std::ofstream file(path);
    file << "case X FIXARRAYS\n  source s\n  connect FEEDS S3\n  connect B1.FEEDS s2\n  connect feeds S10,S1\n"
            "  expect FTOT 1 abs 1\n";
  }
  const InspectorRun lines = Inspect("--case " + path + ":X --connect FEEDS=A0,S3");
  const InspectorRun list = Inspect("FIXARRAYS --connect FEEDS=S3,s2,S10,S1,A0");
  const std::string connected =
      "\"Feed streams\"  connections {A0, S1, S10, s2, S3}\n    CONNECTION(\"A0\")\n    CONNECTION(\"S1\")\n"
      "    CONNECTION(\"S10\")\n    CONNECTION(\"s2\")\n    CONNECTION(\"S3\")\n";
  for (const InspectorRun* r : {&lines, &list}) EXPECT_NE(r->out.find(connected), std::string::npos) << r->out;
  std::remove(path.c_str());
}

// Each assignment names the property it targets: the VALUE property of a
// parameter reads apart from the member itself, in the text and the JSON.
TEST(InspectorTest, AssignmentsNameTheirProperty) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string model = std::string("--library ") + KX_MODEL_LIBRARY + " PSV_SW";
  InspectorRun text = Inspect(model);
  EXPECT_EQ(text.status, 0) << text.out;
  for (const char* line : {"\n  9  B1.GJ_TO_MJ property VALUE := 1000  (double",
                           "\n  13  B1.T property UPPER := 9726.85", "\n  18  B1.ETA_CRIT := 1  (double"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
  InspectorRun json = Inspect(model + " --json");
  EXPECT_EQ(json.status, 0) << json.out;
  for (const char* entry : {"{\"statement\": 9, \"target\": \"B1.GJ_TO_MJ\", \"property\": \"VALUE\"",
                            "{\"statement\": 18, \"target\": \"B1.ETA_CRIT\", \"property\": \"\""})
    EXPECT_NE(json.out.find(entry), std::string::npos) << entry;
}

// A setting's text is read as its member's kind, in the host and through the
// inspector alike: what is not a value of that kind is refused once, with
// the text quoted, and never rounded, wrapped or guessed; a value outside
// its member's bounds, crossed bounds, and a name or element the type does
// not know are taken with a warning naming them; the type's internal index
// sets take no setting.
TEST(InspectorTest, SettingsAreReadAsTheirMembersKind) {
  enum Outcome { Refused, Taken, Warned, Diagnosed };
  struct Case {
    const char* type;
    const char* name;
    const char* value;
    Outcome outcome;
    // Refused, Warned, Diagnosed: the message (seen exactly once); Taken:
    // the member's value as the host shows it.
    const char* text;
    bool viaInspector = false;
    // A setting made before this one (NAME=VALUE), and the components: the
    // type is then driven inside the inspector's holder, as the inspector
    // drives it.
    const char* before = nullptr;
    const char* components = nullptr;
  } cases[] = {
      // Integers: out of range, not numbers, not whole.
      {"PSDGLOBAL", "NSIZE", "2147483648", Refused,
       "NSIZE takes an integer from -2147483648 to 2147483647, not \"2147483648\"", true},
      {"PSDGLOBAL", "NSIZE", "-2147483649", Refused,
       "NSIZE takes an integer from -2147483648 to 2147483647, not \"-2147483649\""},
      {"PSDGLOBAL", "NSIZE", "1.5", Refused, "NSIZE takes an integer, not \"1.5\"", true},
      {"PSDGLOBAL", "NSIZE", "nan", Refused, "NSIZE takes an integer, not \"nan\""},
      {"PSDGLOBAL", "NSIZE", "inf", Refused, "NSIZE takes an integer, not \"inf\""},
      {"PSDGLOBAL", "NSIZE", "1e308", Refused, "NSIZE takes an integer, not \"1e308\""},
      {"PSDGLOBAL", "NSIZE", " 7 ", Taken, "7"},
      {"PSDGLOBAL", "NSIZE", "2147483647", Diagnosed,
       "the integer range 1..2147483647 has 2147483647 elements, more than the 110000 a set may have: its elements "
       "are left out"},
      {"DOMAINREV", "NUMSECTIONS", "0", Refused, "0 is below the lower bound 1", true},
      // Outside the integer range: the member's own range is named.
      {"DOMAINREV", "NUMSECTIONS", "-2147483649", Refused,
       "NUMSECTIONS takes an integer from 1 to 2147483647, not \"-2147483649\"", true},
      {"DOMAINREV", "NUMPOLYPOINTS", "2147483648", Refused,
       "NUMPOLYPOINTS takes an integer from 0 to 2147483647, not \"2147483648\""},
      {"PSDGLOBAL", "NSIZE", "-3", Warned,
       "setting NSIZE=-3: a negative count is taken (B1.NSIZE has no lower bound); index sets empty after the "
       "assignments: B1.INTERVALS, B1.PSDSET",
       true},
      // An index set the type keeps without a name of its own is named
      // through its array (the solids of a chemistry the flowsheet lacks).
      {"TUBREX_COOLANT1", "ENDNODE", "-1", Warned,
       "setting ENDNODE=-1: a negative count is taken (B1.ENDNODE has no lower bound); index sets empty after the "
       "assignments: B1.KX_FC_SET1, B1.KX_FH_SET1, B1.PVAP(0).SEGMENTS, B1.PVAP(1).SEGMENTS, B1.PLIQ(0).SEGMENTS, "
       "B1.PLIQ(1).SEGMENTS, B1.PELIQ(0).SEGMENTS, the index set of B1.PELIQ(0).HSOL, B1.PELIQ(1).SEGMENTS, the index "
       "set of B1.PELIQ(1).HSOL, B1.KX_PFLASH2_SET1, B1.PEFLASH2(0).SEGMENTS, the index set of B1.PEFLASH2(0).HSOL, "
       "B1.PEFLASH2(1).SEGMENTS, the index set of B1.PEFLASH2(1).HSOL, B1.PFLASH3(0).SEGMENTS, B1.PFLASH3(1).SEGMENTS",
       true, nullptr, "WATER"},
      // Integer sets.
      {"POWERLAW", "REACTIONS", "a,b", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"a,b\"", true},
      // A whole number past the int range is told the range, as a single
      // integer is, in a range's end too.
      {"POWERLAW", "REACTIONS", "1:2147483648", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), each an integer from -2147483648 to "
       "2147483647, not \"1:2147483648\""},
      {"CALVANEDYNVOL", "NCSOLID", "2147483648", Refused,
       "NCSOLID takes integers separated by commas (a range as LO:HI), each an integer from -2147483648 to "
       "2147483647, not \"2147483648\"",
       true},
      // One grammar: items N or LO:HI, none empty, no element twice.
      {"POWERLAW", "REACTIONS", "2147483647,:2147483647", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"2147483647,:2147483647\"", true},
      {"POWERLAW", "REACTIONS", ":3", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \":3\""},
      {"POWERLAW", "REACTIONS", "1:", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"1:\""},
      {"POWERLAW", "REACTIONS", "1:2:3", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"1:2:3\""},
      {"POWERLAW", "REACTIONS", "1,,2", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"1,,2\""},
      {"POWERLAW", "REACTIONS", "1,", Refused,
       "REACTIONS takes integers separated by commas (a range as LO:HI), not \"1,\""},
      {"POWERLAW", "REACTIONS", "4, 1:5", Refused,
       "REACTIONS takes each element once (4 is given twice), not \"4, 1:5\"", true},
      {"POWERLAW", "REACTIONS", "2,2", Refused, "REACTIONS takes each element once (2 is given twice)"},
      {"POWERLAW", "REACTIONS", "2147483646:2147483647", Taken, "{2147483646, 2147483647}"},
      {"POWERLAW", "REACTIONS", "-2147483648 : -2147483647, 7", Taken, "{-2147483648, -2147483647, 7}"},
      {"POWERLAW", "REACTIONS", "1:2147483647", Refused,
       "REACTIONS takes a set of at most 110000 elements, not \"1:2147483647\""},
      {"POWERLAW", "REACTIONS", "3:1", Refused, "REACTIONS takes ranges whose end is not below their start"},
      {"POWERLAW", "REACTIONS", "5, 1:3", Taken, "{1, 2, 3, 5}"},
      // Logicals: the runtime's spellings only.
      {"PUMPPERFCURVE", "PDRIVEN", "yes", Refused, "PDRIVEN takes true or false (or 1 or 0), not \"yes\"", true},
      {"PUMPPERFCURVE", "PDRIVEN", "2", Refused, "PDRIVEN takes true or false (or 1 or 0), not \"2\""},
      {"PUMPPERFCURVE", "PDRIVEN", "maybe", Refused, "PDRIVEN takes true or false (or 1 or 0), not \"maybe\""},
      {"PUMPPERFCURVE", "PDRIVEN", "FALSE", Taken, "false"},
      {"PUMPPERFCURVE", "PDRIVEN", "1", Taken, "true"},
      // Reals: decimal and finite, blanks around ignored on both sides.
      {"TRAY_FLOOD", "HT", "nan", Refused, "HT takes a decimal number, not \"nan\"", true},
      {"TRAY_FLOOD", "HT", "-inf", Refused, "HT takes a decimal number, not \"-inf\""},
      {"TRAY_FLOOD", "HT", "0x10", Refused, "HT takes a decimal number, not \"0x10\""},
      // A comma is no decimal point; a unit written after the number is
      // named, with the unit the value is in.
      {"TRAY_FLOOD", "HT", "1,5", Refused, "HT takes a decimal number, not \"1,5\"", true},
      {"TRAY_FLOOD", "HT", "600mm", Refused,
       "HT takes a decimal number, not \"600mm\" (mm is a unit: a value is a number in m, the unit the report "
       "prints after it, written without one)",
       true},

      {"TRAY_FLOOD", "HT", "1e309", Refused,
       "HT takes a number no larger in size than 1.7976931348623157e+308, not \"1e309\""},
      {"TRAY_FLOOD", "HT", "1e-400", Refused,
       "HT takes a number that is 0 or no smaller in size than 2.2250738585072014e-308, not \"1e-400\"", true},
      {"TRAY_FLOOD", "HT", "-4.9e-324", Refused,
       "HT takes a number that is 0 or no smaller in size than 2.2250738585072014e-308, not \"-4.9e-324\""},
      {"TRAY_FLOOD", "HT", "0.000e-999", Taken, "0"},
      {"TRAY_FLOOD", "HT", " 0.5", Taken, "0.5"},
      {"TRAY_FLOOD", "HT", "0.5 ", Taken, "0.5"},
      {"TRAY_FLOOD", "HT", "-5", Warned,
       "setting HT=-5: -5 is below the lower bound 0 (B1.HT.LOWER); the value is taken", true},
      {"TRAY_FLOOD", "HT", "2e6", Warned,
       "setting HT=2e6: 2e6 is above the upper bound 1000000 (B1.HT.UPPER); the value is taken"},
      // A member set twice (its name in other letters): only the setting that
      // stands is judged.
      {"TRAY_FLOOD", "ht", "3e6", Warned,
       "setting ht=3e6: 3e6 is above the upper bound 1000000 (B1.HT.UPPER); the value is taken", false, "HT=2e6"},
      // Crossed bounds: one warning naming both, whichever setting crossed them.
      {"BBH", "ZLCONV.UPPER", "-10", Warned,
       "the lower bound 10 (HOLDER.B1.ZLCONV.LOWER) is above the upper bound -10 (HOLDER.B1.ZLCONV.UPPER); both are "
       "taken",
       true, "ZLCONV.LOWER=10", ""},
      {"BBH", "ZLCONV.LOWER", "10", Warned,
       "the lower bound 10 (HOLDER.B1.ZLCONV.LOWER) is above the upper bound -10 (HOLDER.B1.ZLCONV.UPPER); both are "
       "taken",
       false, "ZLCONV.UPPER=-10", ""},
      {"BBH", "ZLCONV.LOWER", "-5", Taken, "-5", false, "ZLCONV.UPPER=4", ""},
      // Bounds in order that leave the value (0.3048) outside them: the bound's
      // setting is quoted, on whichever side the value lies.
      {"BBH", "ZLCONV.LOWER", "-5", Warned,
       "setting ZLCONV.UPPER=-4: the value 0.3048 of HOLDER.B1.ZLCONV is above its new upper bound; the bound is "
       "taken, and the value stays 0.3048, outside it",
       false, "ZLCONV.UPPER=-4", ""},
      {"BBH", "ZLCONV.LOWER", "1", Warned,
       "setting ZLCONV.LOWER=1: the value 0.3048 of HOLDER.B1.ZLCONV is below its new lower bound; the bound is "
       "taken, and the value stays 0.3048, outside it",
       false, "ZLCONV.UPPER=4", ""},
      // Specifications by name or code.
      {"TRAY_FLOOD", "HT.SPEC", "0", Refused,
       "HT.SPEC takes Free, Initial, Fixed or RateInitial (or their codes 1, 2, 4, 8), not \"0\"", true},
      {"TRAY_FLOOD", "HT.SPEC", "1e308", Refused,
       "HT.SPEC takes Free, Initial, Fixed or RateInitial (or their codes 1, 2, 4, 8), not \"1e308\""},
      {"TRAY_FLOOD", "HT.SPEC", "fixed", Taken, "Fixed"},
      {"TRAY_FLOOD", "HT.SPEC", "8", Taken, "RateInitial"},
      // An external member that nothing binds.
      {"PUMPPERFCURVE", "P", "1", Refused, "B1.P is an unbound external member (B1 has no containing object)"},
      // Names of a string set: none empty, none the same ignoring case.
      {"PSV_SW", "SEGMENTS", "A,a", Refused,
       "SEGMENTS takes distinct names (A and a are one name: case is ignored), not \"A,a\""},
      {"PSV_SW", "SEGMENTS", "A,,B", Refused, "SEGMENTS takes names separated by commas, none of them empty"},
      {"PSV_SW", "SEGMENTS", "b, A", Taken, "{A, b}"},
      // Names the type knows better: an element of a set it assigns itself,
      // a text outside the valid set it gives the member.
      {"FRGLOBAL", "INISET", "NOSUCH", Warned,
       "setting INISET=NOSUCH: the type does not know NOSUCH: its own assignment (statement 11) gives B1.INISET {}; "
       "the set is taken",
       true},
      {"FRGLOBAL", "INISET", "DTBP, nosuch", Warned,
       "setting INISET=DTBP, nosuch: the type does not know nosuch: its own assignment (statement 11) gives "
       "B1.INISET {DTBP}; the set is taken",
       false, "INITIATOR(1)=DTBP", "DTBP,STY"},
      {"FRGLOBAL", "INISET", "dtbp", Taken, "{dtbp}", false, "INITIATOR(1)=DTBP", "DTBP,STY"},
      // A word the type gives a set (INTEGRALS "None") lists no element it
      // knows: idx, the one it tests for, is taken without a warning.
      {"DISTRIBUTION1DREV", "INTEGRALS", "idx", Taken, "{idx}", true, nullptr, ""},
      {"SOLUBILITY", "SOLVENTID", "qqq", Warned,
       "setting SOLVENTID=qqq: \"qqq\" is not one of the valid values {H2O, NACL} the type gives "
       "HOLDER.B1.SOLVENTID; "
       "the value is taken",
       true, nullptr, "H2O,NACL"},
      {"SOLUBILITY", "SOLVENTID", "h2o", Taken, "h2o", true, nullptr, "H2O,NACL"},
      // The type's own index sets.
      {"CONDENSER", "KX_PFLASH2_SET1", "1:1000000", Refused,
       "B1.KX_PFLASH2_SET1 is an internal index set, which the type sets itself from its own members: set those "
       "instead",
       true},
      // A spacing finer than the domain's node cap.
      {"DOMAINREV", "SPACINGPREFERENCE", "1e-9", Diagnosed,
       "B1: SPACINGPREFERENCE 1e-09 would divide section 1 (length 1) into more than the cap of 100000 node "
       "intervals a section may have: the spacing is refused and the section has the minimum of 2 intervals",
       true},
  };
  auto times = [](const std::string& all, const std::string& part) {
    int n = 0;
    for (std::size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
    return n;
  };
  void* library = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const auto& c : cases) {
    const std::string setting = std::string(c.name) + "=" + c.value;
    SCOPED_TRACE(std::string(c.type) + " --set '" + setting + "'");
    // In the host.
    auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(library, (std::string(c.type) + "Factory").c_str()));
    ASSERT_NE(factory, nullptr);
    kvt::ResetSession();
    std::unique_ptr<KX_Type, void (*)(KX_Type*)> object(factory(), [](KX_Type* o) { o->Release(); });
    kvt::DriveOptions options;
    options.source = kvt::SettingSource::User;
    std::string extra;
    if (c.before) {
      const std::string before = c.before;
      options.settings.emplace_back(before.substr(0, before.find('=')), before.substr(before.find('=') + 1));
      extra += " --set '" + before + "'";
    }
    options.settings.emplace_back(c.name, c.value);
    inspect::ExternalsHolder holder;  // destroyed before the object it holds
    kvt::DriveReport report;
    if (c.components) {
      std::vector<std::string> names;
      std::string why;
      ASSERT_TRUE(kvt::ReadNames(c.components, names, why)) << why;
      kvt::DefineComponentList(kvt::kDefaultComponentList, names);
      inspect::DefineNamedComponentLists();
      ASSERT_TRUE(holder.Hold(*object, why)) << why;
      report = holder.Drive(*object, options);
      if (*c.components) extra += std::string(" --components ") + c.components;
    } else {
      report = kvt::Drive(*object, "B1", options);
    }
    std::string diagnostics, warnings;
    for (const auto& d : kvt::Diagnostics()) diagnostics += d + "\n";
    for (const auto& w : report.warnings) warnings += w + "\n";
    EXPECT_EQ(report.settingsOk, c.outcome != Refused) << diagnostics;
    switch (c.outcome) {
      case Refused:
      case Diagnosed:
        EXPECT_EQ(times(diagnostics, c.text), 1) << diagnostics;
        break;
      case Warned:
        EXPECT_EQ(warnings, std::string(c.text) + "\n");
        break;
      case Taken:
        ASSERT_NE(kvt::FindByPath(*object, c.name), nullptr);
        EXPECT_EQ(kvt::FindByPath(*object, c.name)->ValueText(), c.text);
        EXPECT_EQ(warnings, "");
        break;
    }
    if (c.outcome != Refused) {
      EXPECT_EQ(times(diagnostics, "setting "), 0) << diagnostics;
    }
    // Through the inspector: the same message once, and its exit status.
#if !defined(__i386__)
    if (!c.viaInspector) continue;
    InspectorRun run =
        RunInspector(std::string("--library ") + KX_MODEL_LIBRARY + " " + c.type + extra + " --set '" + setting + "'");
    EXPECT_EQ(run.status, c.outcome == Refused || c.outcome == Diagnosed || !diagnostics.empty() ? 1 : 0) << run.out;
    if (c.outcome == Taken) {
      EXPECT_NE(run.out.find(std::string("  = ") + c.text + "\n"), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(times(run.out, c.text), 1) << run.out;
    }
    EXPECT_EQ(times(run.out, "runtime error"), 0) << run.out;
#endif
  }
  dlclose(library);
}

// The type sets its internal index sets itself: a user's setting of one is
// refused, while the host's own callers (a test building a fixture) may
// still give one a value.
TEST(InspectorTest, AnInternalIndexSetIsRefusedOnlyWhenAUserSetsIt) {
  void* library = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(library, "CONDENSERFactory"));
  ASSERT_NE(factory, nullptr);
  kvt::ResetSession();
  {
    std::unique_ptr<KX_Type, void (*)(KX_Type*)> object(factory(), [](KX_Type* o) { o->Release(); });
    kvt::Drive(*object, "B1", kvt::DriveOptions{});
    std::string error;
    EXPECT_FALSE(kvt::ApplySetting(*object, "KX_PFLASH2_SET1", "1:3", error, kvt::SettingSource::User));
    EXPECT_EQ(error,
              "B1.KX_PFLASH2_SET1 is an internal index set, which the type sets itself from its own members: set "
              "those instead");
    EXPECT_NE(kvt::FindByPath(*object, "KX_PFLASH2_SET1")->ValueText(), "{1, 2, 3}");
    error.clear();
    EXPECT_TRUE(kvt::ApplySetting(*object, "KX_PFLASH2_SET1", "1:3", error)) << error;
    EXPECT_EQ(kvt::FindByPath(*object, "KX_PFLASH2_SET1")->ValueText(), "{1, 2, 3}");
  }
  dlclose(library);
}

TEST(InspectorTest, ExitsNonZeroOnAnyDiagnosticAndSaysSo) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  InspectorRun help = Inspect("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("1 when a setting was refused, the host reported\nany diagnostic"), std::string::npos)
      << help.out;
  InspectorRun diagnosed = RunInspector(std::string("--library ") + KX_MODEL_LIBRARY + " DOMAINREV --set ENDNODE=-1");
  EXPECT_EQ(diagnosed.status, 1) << diagnosed.out;
  EXPECT_NE(diagnosed.out.find("inspect: the host reported 18 diagnostics (see diagnostics)"), std::string::npos)
      << diagnosed.out;
  struct {
    const char* args;
    const char* message;
  } lists[] = {
      {"FIXARRAYS --components A,a", "--components takes distinct names (A and a are one name: case is ignored)"},
      {"FIXARRAYS --connect FEEDS=S1,s1",
       "--connect FEEDS takes distinct names (S1 and s1 are one name: case is ignored)"},
      {"FIXARRAYS --connect FEEDS=S1 --connect FEEDS=S2,s1",
       "--connect FEEDS is connected under S1 already: a port takes each name once (case is ignored), not s1 again"},
      {"FIXARRAYS --list-option NOSUCH=A", "--list-option takes an option of a component list (SEGMENTS,"},
      {"FIXARRAYS --structure S=FIXMIXER --structure s=FIXMIXER", "--structure takes a name not given before, not s"},
  };
  for (const auto& l : lists) {
    InspectorRun duplicate = Inspect(l.args);
    EXPECT_EQ(duplicate.status, 2) << l.args;
    EXPECT_NE(duplicate.out.find(l.message), std::string::npos) << duplicate.out;
  }
}
