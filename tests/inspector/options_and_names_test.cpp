// Nothing given is dropped without a word: an option that what else is given
// leaves unused is refused, and a name that names nothing (an option's
// value, a list name, a member path, a type, a case) is refused or warned
// with the nearest name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "test_support.h"

using namespace testing_support;

namespace {

struct Given {
  std::string args;         // the inspector's arguments (a shell word list)
  int status;               // its exit status
  std::string message;      // a text of its output
  std::string absent = "";  // a text its output must not hold ("": none)
};

void ExpectEach(const std::vector<Given>& cases) {
  for (const auto& c : cases) {
    const InspectorRun run = RunInspector(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\nwants: " << c.message << "\n" << run.out;
    if (!c.absent.empty()) {
      EXPECT_EQ(run.out.find(c.absent), std::string::npos) << c.args << "\nwants no: " << c.absent << "\n" << run.out;
    }
  }
}

// The directory of the build's libraries.
std::string LibraryDirectory() {
  const std::string model = KX_MODEL_LIBRARY;
  return model.substr(0, model.rfind('/') + 1);
}

}  // namespace

// --list drives nothing, so every option of a drive given with it is
// refused, all of them named; --fixtures adds to the default libraries'
// list alone; a library that exports no type is refused rather than listed
// as nothing. The options --list uses are taken with it.
TEST(OptionsAndNamesTest, AnOptionAnotherLeavesUnusedIsRefused) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string drive = " belongs to a drive (give a type or --case FILE:NAME in place of --list)";
  const std::string model = std::string(" --library ") + KX_MODEL_LIBRARY;
  ExpectEach({
      {"--list --case nosuch.cases:X", 2, "--list lists the types and drives none: --case nosuch.cases:X" + drive},
      {"--list --case relief.cases:OrificeWater", 2, "--case relief.cases:OrificeWater" + drive},
      {"--list --set HT=1 --solve --memory-budget 5", 2,
       "drives none: --set HT=1, --solve, --memory-budget 5 belong to a drive"},
      {"--list --fix HT=1", 2, "--fix HT=1" + drive},
      {"--list --structure ZN1=CRYSTPARAMCFG", 2, "--structure ZN1=CRYSTPARAMCFG" + drive},
      {"--list --components A,B", 2, "--components A,B" + drive},
      {"--list --list-option SEGMENTS=A", 2, "--list-option SEGMENTS=A" + drive},
      {"--list --connect FEEDS=S1", 2, "--connect FEEDS=S1" + drive},
      {"--fixtures TRAY_FLOOD", 2, "--fixtures adds the fixtures' types to --list, and nothing else"},
      {"--list --fixtures" + model, 2, "with --library only the libraries given are listed"},
      {"--list --library " + LibraryDirectory() + "libkvthost.so", 2,
       "libkvthost.so exports no type (a model library exports a factory for each of its types)"},
      {"--library " + LibraryDirectory() + "libkvthost.so" + model + " TRAY_FLOOD", 2, "libkvthost.so exports no type"},
      // What --list takes.
      {"--list --fixtures --json", 0, "\"name\": \"FIXMIXER\""},
      {"--list" + model, 0, "TRAY_FLOOD", "FIXMIXER"},
  });
  // A library by its bare name is the file the loader finds, its types
  // read from there. (The loader looks in the library path here: under the
  // sanitizers the call that opens it is their runtime's, which has no run
  // path of the program's.)
  for (const char* args : {"--list --library libkxmodels.so", "--library libkxmodels.so TRAY_FLOOD"}) {
    const InspectorRun run =
        RunShell("LD_LIBRARY_PATH=" + LibraryDirectory() + " ASAN_OPTIONS=detect_leaks=0 " + KX_INSPECTOR + " " + args);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("TRAY_FLOOD "), std::string::npos) << args << "\n" << run.out;
  }
}

// A name that names nothing is told the nearest: a list option, a list no
// member reads (a warning: the list may be meant for another type), given
// on the command line or by a case, a
// member reached through a multiport, a specification given to --fix, a
// value that must be one of a few names, and the names the inspector told
// the nearest of already (an option, a type, a library path, a
// case file, a case, a member, a multiport, a structure type).
TEST(OptionsAndNamesTest, ANameThatNamesNothingIsToldTheNearest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  // A case's list no member reads, named with its line.
  const std::string cases = ::testing::TempDir() + "/unread_list.cases";
  std::ofstream(cases) << "case A CONDENSER\n  source s\n  components Liqid WATER\n  expect QCOND 1 abs 0\n";
  ExpectEach({
      {"--case " + cases + ":A", 1,
       cases + ":3: components Liqid: no member of CONDENSER reads the component list Liqid", "(nearest"},
      {"--list-option SEGMNTS=A,B STAGE", 2, "or a distribution option), not \"SEGMNTS\" (nearest: SEGMENTS)"},
      // The nearest are among the lists whose components a member read:
      // CONDENSER reads no list Liquid, CRYSTALLIZER does.
      {"CONDENSER --components Liqid=WATER", 0,
       "--components Liqid=...: no member of CONDENSER reads the component list Liqid", "(nearest"},
      {"CRYSTALLIZER --components Liqid=WATER", 0,
       "--components Liqid=...: no member of CRYSTALLIZER reads the component list Liqid (nearest: Liquid)"},
      {"CONDENSER --components Solid=WATER --json", 0, "no member of CONDENSER reads the component list Solid"},
      // A list a member reads is no warning.
      {"CRYSTALLIZER --components Solid=WATER", 1, "type      CRYSTALLIZER", "reads the component list"},
      {"FURNACE --set IN_F.F=1", 1,
       "no member IN_F.F in B1: IN_F is a multiport, whose members are those of its connections "
       "(IN_F.CONNECTION(NAME).F for the connection NAME; it has none, and --connect IN_F=NAME connects one)"},
      {"FURNACE --connect IN_F=S1,S2 --set IN_F.F=1", 1,
       "(IN_F.CONNECTION(NAME).F for the connection NAME; its connections: S1, S2)"},
      {"TRAY_FLOOD --fix HT.SPEC=Fixd", 2,
       "--fix HT.SPEC=Fixd: --fix takes a variable and sets its specification itself, not HT.SPEC: --fix HT=VALUE, "
       "or --set HT.SPEC=Fixd",
       "HT.SPEC.SPEC"},
      {"TRAY_FLOOD --fix ht.spec", 2, "not ht.spec: --fix ht, or --set ht.spec=Fixed"},
      // A value that must be one of a few names.
      {"TRAY_FLOOD --set HT.SPEC=Fixd", 1, "not \"Fixd\" (nearest: Fixed)"},
      {"PUMPPERFCURVE --set PDRIVEN=fals", 1, "not \"fals\" (nearest: false)"},
      {"TRAY_FLOOD --set FLOOD_CALC_METH=Kister-Has", 1,
       "\"Kister-Has\" is not one of {Fair, Kister-Haas} (nearest: Kister-Haas)"},
      {"--list --library " + LibraryDirectory() + "libkxmodel.so", 2, "(nearest: libkxmodels.so)"},
      {"TRAY_FLOOD --sovle", 2, "unknown option --sovle (nearest: --solve"},
      {"TRAY_FLOD", 2, "no exported type \"TRAY_FLOD\" (nearest: TRAY_FLOOD"},
      {"--case relief.cases:OrificeWatr", 2,
       "no case OrificeWatr in " KX_REFERENCE_CASES "/relief.cases (nearest: OrificeWater)"},
      {"--case releif.cases:OrificeWater", 2, "(nearest: relief.cases"},
      {"TRAY_FLOOD --set HT.SPC=Fixed", 1, "no member HT.SPC in B1 (nearest: HT.SPEC"},
      {"FURNACE --connect IN_G=S1", 2, "is not a multiport of FURNACE (nearest: IN_F"},
      {"--structure ZN1=CRYSTPARAMCF CRYSTALLIZER", 2, "is not an exported structure type (nearest: CRYSTPARAMCFG"},
  });
  std::remove(cases.c_str());
}

namespace {

// The text of `out` that `pattern` captures in its first group, "" when it
// does not match; the second group in `second` where there is one.
std::string Captured(const std::string& out, const std::string& pattern, std::string* second = nullptr) {
  std::smatch found;
  if (!std::regex_search(out, found, std::regex(pattern))) return "";
  if (second) *second = found.size() > 2 ? found[2].str() : "";
  return found[1].str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Every hint that names a path or an option, followed as written, is taken:
// a multiport's member named without a connection (each kind of multiport,
// with no connection and with some), an array over an empty component list,
// a structure reference naming no instance, a parameter's specification and
// --fix given a specification. Each
// refusal is read for its hint, the hint's placeholder filled in, and the
// run that follows it refuses nothing.
TEST(OptionsAndNamesTest, EveryHintFollowedAsWrittenIsTaken) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Port {
    const char* type;
    const char* port;
    const char* member;
  };
  // One multiport of each kind: material in and out, heat, a feed of a
  // mixer, a relief outlet, a fixture's port of a structure's streams.
  const Port ports[] = {{"FURNACE", "IN_F", "F"},   {"STRIPPER", "IN_SF", "F"}, {"STAGE", "IN_HS", "Q"},
                        {"STAGE", "LIQDRAW", "F"},  {"STAGE", "RELIEF", "F"},   {"INLETMIXER", "IN_F", "F"},
                        {"FIXARRAYS", "FEEDS", "F"}};
  const auto taken = [](const std::string& args) {
    const InspectorRun run = RunInspector(args);
    EXPECT_EQ(run.out.find("is refused"), std::string::npos) << args << "\n" << run.out;
    EXPECT_NE(run.status, 2) << args << "\n" << run.out;
  };
  for (const Port& p : ports) {
    const std::string named = std::string(p.port) + "." + p.member;
    // No connection: the path and the option that connects one.
    InspectorRun run = RunInspector(std::string(p.type) + " --set " + named + "=1");
    std::string option;
    std::string path = Captured(
        run.out, "\\(([^ ]+) for the connection NAME; it has none, and (--connect [^ ]+) connects one\\)", &option);
    EXPECT_FALSE(path.empty() || option.empty()) << p.type << " " << named << "\n" << run.out;
    if (!path.empty() && !option.empty())
      taken(std::string(p.type) + " " + Replaced(option, "NAME", "S1") + " --set '" + Replaced(path, "NAME", "S1") +
            "=1'");
    // Connections made: the path, with the connections it may name.
    run = RunInspector(std::string(p.type) + " --connect " + p.port + "=S1,S2 --set " + named + "=1");
    path = Captured(run.out, "\\(([^ ]+) for the connection NAME; its connections: S1, S2\\)");
    EXPECT_FALSE(path.empty()) << p.type << " " << named << " with S1, S2\n" << run.out;
    if (!path.empty())
      taken(std::string(p.type) + " --connect " + p.port + "=S1,S2 --set '" + Replaced(path, "NAME", "S2") + "=1'");
  }
  // An array over an empty component list: the option that fills it.
  InspectorRun run = RunInspector("CONDENSER --set 'X(A)=1'");
  const std::string components = Captured(run.out, "until they are given: (--components [^ )]+)\\)");
  EXPECT_EQ(components, "--components A,B") << run.out;
  if (!components.empty()) taken("CONDENSER " + components + " --set 'X(A)=1'");
  // A structure reference naming an instance the flowsheet lacks: the
  // option that names one.
  run = RunInspector("CRYSTALLIZER --set CRYSTPARAM=ZN1");
  const std::string structure = Captured(run.out, "which no structure instance has: (--structure [^ ]+) names one");
  EXPECT_EQ(structure, "--structure ZN1=CRYSTPARAMCFG") << run.out;
  if (!structure.empty()) {
    const InspectorRun followed = RunInspector("CRYSTALLIZER --set CRYSTPARAM=ZN1 " + structure);
    EXPECT_EQ(followed.out.find("which no structure instance has"), std::string::npos) << followed.out;
    EXPECT_EQ(followed.out.find("is refused"), std::string::npos) << followed.out;
  }
  // A parameter's specification: the setting of its value.
  run = RunInspector("TRAY_FLOOD --fix FLOOD_CALC_METH=Fair");
  const std::string value = Captured(run.out, "it takes a value alone \\((--set [^ )]+)\\)");
  EXPECT_FALSE(value.empty()) << run.out;
  if (!value.empty()) taken("TRAY_FLOOD " + Replaced(value, "VALUE", "Fair"));
  // --fix given a specification: either way it names.
  run = RunInspector("TRAY_FLOOD --fix HT.SPEC=Fixed");
  std::string set;
  const std::string fix = Captured(run.out, ": (--fix [^ ,]+), or (--set [^ ]+)", &set);
  EXPECT_FALSE(fix.empty() || set.empty()) << run.out;
  if (!fix.empty()) taken("TRAY_FLOOD " + Replaced(fix, "VALUE", "0.5"));
  if (!set.empty()) taken("TRAY_FLOOD " + set);
}

// A name suggested for a misspelt one, given in its place, is taken: each
// class of name a setting would refuse is never suggested (a whole array,
// the user's index dropped; an internal index set; an object that holds
// members; a multiport), the indices given are kept where the name takes
// them (through a virtual member too), an element's index is suggested
// among its set's, and a component list's name among the lists whose
// components a member read. Each row: the arguments with the misspelling,
// the misspelt word, the note the run must give (or none) and a name it
// must not suggest; where names are suggested the first is given in the
// misspelling's place and the run refuses nothing and warns of no list.
TEST(OptionsAndNamesTest, ASuggestionFollowedIsTaken) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Misspelt {
    std::string args;
    std::string word;       // the misspelt word of args
    std::string suggested;  // the names the note gives ("": no note)
    std::string never;      // a name the note must not give ("": none)
  };
  const std::string two = " --components WATER,METHANOL";
  const std::vector<Misspelt> cases = {
      // The arrays X, Y and Z are near XX, each whole.
      {"TEEMIXER --set XX=1", "XX", "", "X"},
      {"TUBREX_COOLANT1 --set 'H.VLAUE(7)=0'", "H.VLAUE(7)", "H.VALUE(7)", "H.VALUE)"},
      {"TUBREX_COOLANT1 --set NNITQ=1", "NNITQ", "NINTQ", "INTQ"},
      {"TEEMIXER" + two + " --set 'PFLSH2(1).H=1'", "PFLSH2(1).H", "PFLASH2(1).H", ""},
      {"TEEMIXER" + two + " --set 'VLSDC(WATER)=0.1'", "VLSDC(WATER)", "VLSTDC(WATER)", ""},
      {"TEEMIXER" + two + " --set 'X(WATRE)=0.5'", "WATRE", "WATER", ""},
      {"LHHW --set KX_KD1R_SET2=1", "KX_KD1R_SET2", "", "KX_KDR1_SET2"},
      // H holds members (H.VALUE), FAB is a multiport.
      {"TUBREX_COOLANT1 --set 'H1(0)=1'", "H1(0)", "", "H)"},
      {"STAGE --set TAB=10", "TAB", "TAMB", "FAB"},
      {"CONDENSERVOS --set H_VEQ=1", "H_VEQ", "HL_EQ, HV_EQ, T_EQ", "X_EQ"},
      {"TRAY_FLOOD --components LIQUD=WATER", "LIQUD", "", "Liquid"},
      {"CRYSTALLIZER --components Liqid=WATER", "Liqid", "Liquid", ""},
  };
  for (const Misspelt& c : cases) {
    const InspectorRun run = RunInspector(c.args);
    const std::string note = Captured(run.out, "\\(nearest: ([^\n]*)\\)");
    if (c.suggested.empty()) {
      EXPECT_EQ(note, "") << c.args << "\n" << run.out;
    } else {
      EXPECT_EQ(note, c.suggested) << c.args << "\n" << run.out;
    }
    if (!c.never.empty()) {
      EXPECT_EQ(run.out.find("nearest: " + c.never), std::string::npos) << c.args << "\n" << run.out;
    }
    if (note.empty() || note != c.suggested) continue;
    const std::string args = Replaced(c.args, c.word, note.substr(0, note.find(", ")));
    const InspectorRun followed = RunInspector(args);
    EXPECT_EQ(followed.out.find("is refused"), std::string::npos) << args << "\n" << followed.out;
    EXPECT_EQ(followed.out.find("reads the component list"), std::string::npos) << args << "\n" << followed.out;
    EXPECT_NE(followed.status, 2) << args << "\n" << followed.out;
  }
}

// Every option a run leaves unused is warned: the default list (its names
// or a list option) of a type no member of which reads a component list,
// a structure instance no reference names, a list name mistyped (told
// the nearest among the lists whose components a member read, which for
// TRAY_FLOOD are none); a list a member reads is none.
TEST(OptionsAndNamesTest, AnOptionTheRunLeavesUnusedIsWarned) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  ExpectEach({
      {"TRAY_FLOOD --components BENZENE,TOLUENE", 0,
       "--components: no member of TRAY_FLOOD reads the component list Default"},
      {"TRAY_FLOOD --list-option POLYMER=A", 0,
       "--list-option POLYMER=...: no member of TRAY_FLOOD reads the component list Default"},
      {"TRAY_FLOOD --structure FR1=FRGLOBAL", 0, "--structure FR1=FRGLOBAL: no structure reference of TRAY_FLOOD"},
      {"TRAY_FLOOD --components Defualt=A,B", 0, "reads the component list Defualt", "(nearest"},
      {"CONDENSER --components WATER", 0, "type      CONDENSER", "reads the component list"},
      // The options a structure's own statements look up are read: the
      // distribution's, and the segments a free-radical global takes.
      {"PSDGLOBAL --list-option CIPSD_PSDNAME=P1 --list-option P1_INTERVALS=1 --list-option P1_SIZEOFINTERVAL_1=0.5 "
       "--list-option P1_SIZEOFINTERVAL_2=2",
       0, "  14  B1.MAXIMUMSIZE property VALUE := 2  (double", "reads the"},
      {"PSDGLOBAL --list-option CIPSD_PSDNAME=P1 --list-option P1_INTERVALS=1 --list-option Q1_INTERVALS=3", 0,
       "--list-option Q1_INTERVALS=...: no member of PSDGLOBAL reads the option Q1_INTERVALS of the component list "
       "Default",
       "P1_INTERVALS of"},
      {"FRGLOBAL --components A,B --list-option SEGMENTS=SA --set NMON=1 --set 'MONOMER(1)=A'", 0,
       "  30  B1.SEGMENTS := {SA}", "reads the"},
      {"ZNGLOBAL --components A,B --list-option SEGMENTS=SA --list-option SITES=2", 0, "  45  B1.NSITES := 2",
       "reads the"},
  });
}

// Every type given the default list's names and each of its fixed options
// at once: an option (or the names) that no statement of the type reads is
// warned, once, and what a statement reads is not. Each row: the type and
// what its statements read of the list ("components" for the names; null
// where they read nothing of it, and each part given is warned as the
// whole list unread).
TEST(OptionsAndNamesTest, EachPartOfTheDefaultListNoStatementReadsIsWarned) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const char* const options[] = {"SEGMENTS", "CHEMISTRY", "TRUE-COMP",       "POLYMER", "POLY-ATT",
                                 "CATA-ATT", "CATALYST",  "SUBSTREAM-NAMES", "SITES",   "KBASE"};
  std::string given = " --components WATER,NITROGEN";
  for (const std::string o : options)
    given += " --list-option " + o + "=" + (o == "SITES" ? "2" : o == "KBASE" ? "1" : "Z" + o);
  const struct {
    const char* type;
    const char* read;  // the parts read, separated by blanks
  } rows[] = {
      {"CONDENSER", "components CHEMISTRY TRUE-COMP"},
      {"CONDENSERVOS", "components"},
      {"DECANTERZOR", "components"},
      {"FURNACE", "components"},
      {"MATERIALSTREAMZOR", "components"},
      {"PACK_FLOOD", "components"},
      {"POWERLAW", "components KBASE"},
      {"PUMPAROUND", "components CHEMISTRY TRUE-COMP"},
      {"REBOILERVOS", "components"},
      {"REFLUXDRUM", "components"},
      {"STAGE", "components CHEMISTRY TRUE-COMP"},
      {"STAGEVOS", "components"},
      {"STRIPPER", "components"},
      {"THERMOSYPHON", "components CHEMISTRY TRUE-COMP"},
      {"TRAY_FLOOD", nullptr},
      {"USERREACTION", "components KBASE"},
      {"CALVANEDYNVOL", "components SEGMENTS CHEMISTRY TRUE-COMP POLYMER CATALYST"},
      {"CALVANESIDE", "components SEGMENTS CHEMISTRY TRUE-COMP"},
      {"PLENVANESTREAM", "components SEGMENTS CHEMISTRY TRUE-COMP"},
      {"COMPRINTEGRATION", "components"},
      {"COMPRPERFCURVE", nullptr},
      {"PUMPPERFCURVE", nullptr},
      {"TORSELLCOOLER", "components CHEMISTRY TRUE-COMP"},
      {"CRYSTALLIZER", "components SUBSTREAM-NAMES"},
      {"CRYSTPARAMCFG", "components"},
      {"GROWTH", "components SUBSTREAM-NAMES"},
      {"NUCLEATION", "components"},
      {"PBE_MODEL", "components SUBSTREAM-NAMES"},
      {"PSDGLOBAL", "SUBSTREAM-NAMES"},
      {"SOLUBILITY", "components"},
      {"BBH", nullptr},
      {"PIPEFITTINGS", nullptr},
      {"PIPEPRESCALC", nullptr},
      {"PIPE_CDP", "components"},
      {"PIPE_CDP2", "components SEGMENTS POLYMER"},
      {"PIPE_CDP3", "components SEGMENTS CHEMISTRY TRUE-COMP POLYMER"},
      {"PIPE_INT", "components"},
      {"PIPE_INT2", "components SEGMENTS POLYMER"},
      {"TEEMIXER", "components SEGMENTS POLYMER POLY-ATT CATA-ATT CATALYST SITES"},
      {"TEESPLITTER", "components SEGMENTS POLYMER POLY-ATT CATA-ATT CATALYST SITES"},
      {"VALTYPE", nullptr},
      {"FREERADICAL", "components SEGMENTS POLYMER POLY-ATT"},
      {"FREERADICAL2", "components SEGMENTS POLYMER POLY-ATT"},
      {"FRGLOBAL", "components SEGMENTS"},
      {"FRGLOBAL2", "components SEGMENTS"},
      {"FRMECH", "components SEGMENTS POLYMER POLY-ATT"},
      {"FRMECH2", "components SEGMENTS POLYMER POLY-ATT"},
      {"POLPLUG", "components SEGMENTS POLYMER POLY-ATT SITES"},
      {"POLPLUGPDE", "components SEGMENTS POLYMER POLY-ATT SITES"},
      {"PVC", "components SEGMENTS POLYMER POLY-ATT"},
      {"PVC_FREERADICAL", "components"},
      {"PVC_FRMECH", "components"},
      {"ZIEGLERNATTA4", "components SEGMENTS POLYMER POLY-ATT CATA-ATT SITES"},
      {"ZNGLOBAL", "components SEGMENTS SITES"},
      {"CUSTOMREACTION", "components"},
      {"INLETMIXER", "components"},
      {"INLETMIXERFWD", "components"},
      {"KX_VFC_TUBREX_COOLANT1", nullptr},
      {"KX_VFH_TUBREX_COOLANT1", nullptr},
      {"KX_VH_TUBREX_COOLANT1", nullptr},
      {"KX_VP_TUBREX_COOLANT1", nullptr},
      {"KX_VSECTION", nullptr},
      {"KX_VXLEN_TUBREX_COOLANT1", nullptr},
      {"LHHW", "components KBASE"},
      {"REACTORBASE", "components"},
      {"REACTORBASE2", "components CHEMISTRY TRUE-COMP"},
      {"TUBREX_COOLANT", "components"},
      {"TUBREX_COOLANT1", "components CHEMISTRY TRUE-COMP"},
      {"TUBREX_TCOOL", nullptr},
      {"TUBREX_TCOOL1", "components"},
      {"TUBREX_USERREACTION", "components"},
      {"FIRECALCS", "components"},
      {"PSV_BASE", "components SEGMENTS CHEMISTRY TRUE-COMP POLYMER POLY-ATT CATA-ATT CATALYST SITES"},
      {"PSV_DIENER", "components"},
      {"PSV_HEMD", "components"},
      {"PSV_HEMS", "components"},
      {"PSV_HFF", "components"},
      {"PSV_SIMPLE", nullptr},
      {"PSV_SPECVOLC", "components"},
      {"PSV_SUBCOOLED", "components"},
      {"PSV_SW", "components"},
      {"PSV_VAP", "components"},
      {"DISTRIBUTION1DREV", nullptr},
      {"DOMAINREV", nullptr},
      {"LENGTHDOMAINREV", nullptr},
  };
  for (const auto& row : rows) {
    const InspectorRun run = RunInspector(row.type + given);
    const std::string read = row.read ? " " + std::string(row.read) + " " : "";
    const std::string head = std::string(": no member of ") + row.type + " reads the ";
    const auto expect = [&](const std::string& part, const std::string& from, const std::string& what) {
      const bool isRead = read.find(" " + part + " ") != std::string::npos;
      const std::string warning =
          from + head + (row.read ? what + " of the component list Default" : "component list Default");
      EXPECT_EQ(Occurrences(run.out, warning), isRead ? 0 : 1) << row.type << ": " << part << "\n" << run.out;
    };
    expect("components", "--components", "components");
    for (const std::string o : options) expect(o, "--list-option " + o + "=...", "option " + o);
  }
}

// An expected value whose path names no member is named, as a setting that
// names none is, with its file and line and the nearest name.
TEST(OptionsAndNamesTest, AnExpectedPathThatNamesNothingIsToldItsLineAndTheNearest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/relief.cases");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string given = "  expect FLUX 19971.28 rel 1e-6\n";
  const std::size_t at = text.find(given);
  ASSERT_NE(at, std::string::npos);
  const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
  const std::string path = ::testing::TempDir() + "/expect.cases";
  std::ofstream(path) << text.replace(at, given.size(), "  expect FLUKS 19971.28 rel 1e-6\n");
  const InspectorRun run = RunInspector("--case " + path + ":OrificeWater");
  EXPECT_EQ(run.status, 1) << run.out;
  const std::string why = path + ":" + line + ": expect FLUKS: no member FLUKS in B1 (nearest: FLUX)";
  EXPECT_EQ(Occurrences(run.out, "  FLUKS = (no such member), expected 19971.28 within relative 1e-06  NOT MET\n    " +
                                     why + "\n"),
            1)
      << run.out;
  const InspectorRun json = RunInspector("--case " + path + ":OrificeWater --json");
  EXPECT_EQ(Occurrences(json.out, "\"met\": false, \"not_found\": \"" + why + "\"}"), 1) << json.out;
  std::remove(path.c_str());
}

// An assignment's target as the report prints it, pasted back as a
// setting, is taken and overrides that assignment: a flowsheet global the
// type assigns through a submodel's link (printed by the link, not by its
// bare name, which names no member), and a member of the placeholder a
// structure reference stands for.
TEST(OptionsAndNamesTest, AnAssignedNameTheReportShowsIsTakenBack) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const struct {
    const char* type;
    const char* pattern;  // the record; its group the target
    const char* shown;    // the target as the report prints it
    const char* value;
  } cases[] = {
      {"FREERADICAL", "\n  1  ([^ ]+) := \\{FRAGFLOW", "HOLDER.B1.FRM.ATTSET", "{ZZ}"},
      {"CRYSTALLIZER", "\n  2  ([^ ]+) := Liquid  \\(text, tag 1, level 70\\)", "HOLDER.B1.CRYSTPARAM.<dummy>.LIQUIDCL",
       "Solid"},
  };
  for (const auto& c : cases) {
    const InspectorRun run = RunInspector(c.type);
    const std::string target = Captured(run.out, c.pattern);
    EXPECT_EQ(target, c.shown) << run.out;
    if (target.empty()) continue;
    const InspectorRun back = RunInspector(std::string(c.type) + " --set '" + target + "=" + c.value + "'");
    EXPECT_EQ(back.out.find("is refused"), std::string::npos) << back.out;
    // The type's own assignment to it stands below the setting.
    bool overridden = false;
    for (std::size_t at = back.out.find("  " + target + " := "); at != std::string::npos && !overridden;
         at = back.out.find("  " + target + " := ", at + 1)) {
      const std::string line = back.out.substr(at, back.out.find('\n', at) - at);
      overridden = line.find("not applied  [overridden by level 1000000]") != std::string::npos;
    }
    EXPECT_TRUE(overridden) << target << "\n" << back.out;
  }
}

// A case's routine or library level that no call of its drive uses names
// nothing the solve reads (a misspelt routine leaves the call to the host's
// own, and the solved values move): each is warned with its file and line
// and the nearest the calls use.
TEST(OptionsAndNamesTest, ARoutineOrLibraryNoCallUsesIsWarnedWithTheNearest) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/relief.cases");
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string given = "routine Ostrel RQ55IF_spcvmv constant 20.785714285714288\n";
  const std::size_t at = original.find(given);
  ASSERT_NE(at, std::string::npos);
  const std::string line = std::to_string(1 + std::count(original.begin(), original.begin() + at, '\n'));
  const std::string calls = "its calls use Ostrel.RQ55IF_spcpmv, Ostrel.RQ55IF_spcvmv)";
  const struct {
    const char* replacement;
    std::vector<std::string> warnings;  // each after "FILE:LINE: "
  } cases[] = {
      {"routine Ostrel RQ55IF_spcvmw constant 20.785714285714288\n",
       {line +
        ": routine Ostrel RQ55IF_spcvmw: no call of PSV_VAP uses the routine RQ55IF_spcvmw of Ostrel "
        "(nearest: RQ55IF_spcvmv; " +
        calls}},
      {"routine Ostrell RQ55IF_spcvmv constant 20.785714285714288\n  library Ostrell level 3\n",
       {line + ": routine Ostrell RQ55IF_spcvmv: no call of PSV_VAP uses the library Ostrell (nearest: Ostrel; " +
            calls,
        std::to_string(std::stoi(line) + 1) +
            ": library Ostrell level 3: no call of PSV_VAP uses the library Ostrell (nearest: Ostrel; " + calls}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = ::testing::TempDir() + "/routine" + std::to_string(n++) + ".cases";
    std::ofstream(path) << std::string(original).replace(at, given.size(), c.replacement);
    const InspectorRun run = RunInspector("--case " + path + ":NozzleCritical");
    for (const std::string& w : c.warnings)
      EXPECT_EQ(Occurrences(run.out, "\n  " + path + ":" + w + "\n"), 1) << w << "\n" << run.out;
    EXPECT_EQ(Occurrences(run.out, ": no call of "), static_cast<int>(c.warnings.size())) << run.out;
  }
  // The case as written: every routine it gives is called.
  const InspectorRun run = RunInspector("--case relief.cases:NozzleCritical");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("no call of"), std::string::npos) << run.out;
}

// A value the report shows, pasted back as a setting, is taken: the largest
// numbers, which ten digits would round past what a number holds, are shown
// as a text that reads back as them.
TEST(OptionsAndNamesTest, AValueTheReportShowsIsTakenBack) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  for (const char* given : {"1.7976931348623157e308", "-1.7976931348623157e308", "1.7976931345e308", "0.6"}) {
    const InspectorRun run = RunInspector(std::string("TRAY_FLOOD --set HT=") + given);
    const std::string shown = Captured(run.out, "\n  HT  \\[[^\\]]*\\]  \"Tray spacing\"  = ([^ ]+) m");
    EXPECT_FALSE(shown.empty()) << given << "\n" << run.out;
    const InspectorRun back = RunInspector("TRAY_FLOOD --set HT=" + shown);
    EXPECT_EQ(back.out.find("is refused"), std::string::npos) << given << " shown as " << shown << "\n" << back.out;
    EXPECT_NE(back.out.find("= " + shown + " m"), std::string::npos) << given << " shown as " << shown << "\n"
                                                                     << back.out;
  }
}
