// Nothing given is dropped without a word: an option that what else is given
// leaves unused is refused, and a name that names nothing (an option's
// value, a list name, a member path, a type, a case) is refused or warned
// with the nearest name.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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
       cases + ":3: components Liqid: no member of CONDENSER reads the component list Liqid (nearest: Liquid)"},
      {"--list-option SEGMNTS=A,B STAGE", 2, "or a distribution option), not \"SEGMNTS\" (nearest: SEGMENTS)"},
      {"CONDENSER --components Liqid=WATER", 0,
       "--components Liqid=...: no member of CONDENSER reads the component list Liqid (nearest: Liquid)"},
      {"CONDENSER --components Solid=WATER --json", 0, "no member of CONDENSER reads the component list Solid"},
      // A list a member reads is no warning.
      {"CRYSTALLIZER --components Solid=WATER", 1, "type      CRYSTALLIZER", "reads the component list"},
      {"FURNACE --set IN_F.F=1", 1,
       "no member IN_F.F in B1: IN_F is a multiport, whose members are those of its connections (IN_F(NAME).F for "
       "the connection NAME; it has none, and --connect IN_F=NAME connects one)"},
      {"FURNACE --connect IN_F=S1,S2 --set IN_F.F=1", 1,
       "(IN_F(NAME).F for the connection NAME; its connections: S1, S2)"},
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
      {"TRAY_FLOOD --set HT.SPC=Fixed", 1, "no member HT.SPC in B1 (nearest: SPEC"},
      {"FURNACE --connect IN_G=S1", 2, "is not a multiport of FURNACE (nearest: IN_F"},
      {"--structure ZN1=CRYSTPARAMCF CRYSTALLIZER", 2, "is not an exported structure type (nearest: CRYSTPARAMCFG"},
  });
  std::remove(cases.c_str());
}
