// A submodel inspected inside a holder that supplies its external members,
// and the inspector's JSON keeping every solved value under its own key.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "inspector/report.h"
#include "test_support.h"

using namespace testing_support;

namespace {

TEST(ExternalsHolderTest, SubmodelsAreInspectedInsideAHolderAndShowNoDiagnostic) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string models = std::string("--library ") + KX_MODEL_LIBRARY + " ";
  struct Case {
    const char* type;
    const char* supplied;
  } cases[] = {
      {"NUCLEATION", "CSATURATION, MT, SATURATION, SOLIDCL"},
      {"USERREACTION", "ML, MV, MWL, MWV, RHOL, RHOV"},
      {"PUMPPERFCURVE", "BPOWER, F_IN, FV_IN, P, PDIFF, PRATIO"},
  };
  for (const auto& c : cases) {
    const InspectorRun run = RunInspector(models + c.type);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string held =
        std::string("held      inside HOLDER, which supplies its external members ") + c.supplied + " as its";
    EXPECT_NE(run.out.find(held), std::string::npos) << c.type << "\n" << run.out;
    EXPECT_NE(run.out.find("diagnostics\n  none\n"), std::string::npos) << c.type << "\n" << run.out;
  }
  // A type without externals is driven alone.
  const InspectorRun alone = RunInspector(models + "TRAY_FLOOD --json");
  EXPECT_EQ(alone.status, 0) << alone.out;
  EXPECT_EQ(alone.out.find("\"holder\""), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("\"diagnostics\": []"), std::string::npos) << alone.out;
}

// The arrays a holder supplies are sized over the sets the container would
// use (the component list, the submodel's own site and attribute sets), so
// that their elements can be set and the submodel's equations reach them.
TEST(ExternalsHolderTest, SuppliedArraysAreSizedOverTheContainersSets) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string models = std::string("--library ") + KX_MODEL_LIBRARY + " ";
  const InspectorRun compressor =
      RunInspector(models + "COMPRINTEGRATION --components NITROGEN,OXYGEN --fix 'Z(NITROGEN)=0.79' --solve");
  EXPECT_NE(compressor.out.find("diagnostics\n  none\n"), std::string::npos) << compressor.out;
  for (const char* value : {"HOLDER.Z(\"NITROGEN\") = 0.79  (fixed)", "HOLDER.Z(\"OXYGEN\") = 0.5"})
    EXPECT_NE(compressor.out.find(value), std::string::npos) << value << "\n" << compressor.out;
  // Polymer attributes by site, given through the component list's options.
  const InspectorRun kinetics = RunInspector(
      models +
      "ZIEGLERNATTA4 --components TICL4,C2H4,PE --list-option SITES=1 --list-option POLYMER=PE --list-option "
      "SEGMENTS=SEG-E --list-option POLY-ATT=LSEFLOW,LSSFLOW,SSFLOW,SSMOM,SZMOM --list-option "
      "CATA-ATT=CDSFLOW,CPSFLOW,CVSFLOW --structure ZN1=ZNGLOBAL --set 'ZN1.CATALYST(1)=TICL4' --set "
      "'ZN1.MONOMER(1)=C2H4' --set 'ZN1.SEGMON(C2H4)=SEG-E' --set ZN=ZN1 --fix 'MWS(PE)=28.05'");
  EXPECT_EQ(kinetics.status, 0) << kinetics.out;
  for (const char* element : {"HOLDER.POLSITE(1,\"SZMOM\")", "HOLDER.POLSITESEG(\"SEG-E\",1,\"LSEFLOW\")",
                              "HOLDER.MWS(\"PE\")", "HOLDER.RI(\"C2H4\")"})
    EXPECT_NE(kinetics.out.find(element), std::string::npos) << element << "\n" << kinetics.out;
  EXPECT_NE(kinetics.out.find("counts  equations 29,"), std::string::npos) << kinetics.out;
  // A free-radical phase's radicals and efficiency per initiator, over the
  // initiator set the holder supplies: an element the setting reaches, and
  // the decomposition's sum reads it. (The rate parameters over the
  // reaction codes stay unsized: the holder knows no sets for them.)
  const InspectorRun phase = RunInspector(models +
                                          "PVC_FRMECH --components A,B --set INISET=A --set IDSET=ID "
                                          "--set 'NRAD(A)=3' --set 'EFF(A)=0.25'");
  EXPECT_NE(phase.out.find("sigma(HOLDER.NRAD(\"A\") * HOLDER.EFF(\"A\")"), std::string::npos) << phase.out;
  for (const char* text :
       {"no member B1.NRAD(A)", "no member B1.EFF(A)", "HOLDER.NRAD has no element", "HOLDER.EFF has no element"})
    EXPECT_EQ(phase.out.find(text), std::string::npos) << text << "\n" << phase.out;
}

// The population balance alone, with named structures: one reaction A + B
// -> AB, the lists the configuration names being the command line's. The
// holder sizes what it supplies over the sets of the named size
// distribution too (crystal volume per interval, solid mass rate per solid
// and interval), so every equation's leaf has its element.
TEST(ExternalsHolderTest, ArraysOverANamedStructuresSetsAreSized) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun run = InspectModel(
      "PBE_MODEL --components A,B,AB --structure CP=CRYSTPARAMCFG --structure PS=PSDGLOBAL --set CRYSTPARAM=CP "
      "--set PSDDATA=PS --set CP.NRXN=1 --set 'CP.STOIC(1,A)=-1' --set 'CP.STOIC(1,B)=-1' --set 'CP.STOIC(1,AB)=1' "
      "--set CP.LIQUIDCL=Default --set CP.SOLIDCL=Default --set LIQUIDCL=Default --set SOLIDCL=Default");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("diagnostics\n  none\n"), std::string::npos) << run.out;
  for (const char* element : {"HOLDER.PARTICLEVOLUME(1)", "HOLDER.DMSDT(\"AB\",1)", "HOLDER.DMLDT(\"A\")"})
    EXPECT_NE(run.out.find(element), std::string::npos) << element << "\n" << run.out;
}

// A holder's component-list externals name the lists the crystallisation
// types name (Solid, Liquid) where the command line gives them, else the
// default list: the crystalliser's solids and liquids, and the arrays the
// holder supplies over them, run over the lists given.
TEST(ExternalsHolderTest, ListExternalsNameTheSolidAndLiquidListsWhereGiven) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* lists;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"--components WATER,BENZENE --components Liquid=WATER --components Solid=BENZENE CRYSTALLIZER",
       {"HOLDER.LIQUIDCL := Liquid", "HOLDER.SOLIDCL := Solid", "XS(\"BENZENE\",\"BENZENE\")", "DMLDT(\"WATER\")"},
       {"XS(\"WATER\"", "XS(\"BENZENE\",\"WATER\")", "DMLDT(\"BENZENE\")"}},
      // Liquid alone: the solids are the default list's.
      {"--components WATER,BENZENE --components Liquid=WATER CRYSTALLIZER",
       {"HOLDER.LIQUIDCL := Liquid", "XS(\"WATER\",\"BENZENE\")", "DMLDT(\"WATER\")"},
       {"HOLDER.SOLIDCL := ", "DMLDT(\"BENZENE\")"}},
      {"--components WATER,BENZENE CRYSTALLIZER",
       {"XS(\"WATER\",\"BENZENE\")", "DMLDT(\"BENZENE\")"},
       {"HOLDER.LIQUIDCL := ", "HOLDER.SOLIDCL := "}},
      {"--components A,B --components Solid=B NUCLEATION --set 'HOLDER.MT(B)=1'", {"HOLDER.SOLIDCL := Solid"}, {}},
  };
  for (const Case& c : cases) {
    const InspectorRun run = InspectModel(c.lists);
    EXPECT_NE(run.out.find("diagnostics\n  none\n"), std::string::npos) << c.lists << "\n" << run.out;
    for (const char* text : c.present) EXPECT_NE(run.out.find(text), std::string::npos) << c.lists << ": " << text;
    for (const char* text : c.absent) EXPECT_EQ(run.out.find(text), std::string::npos) << c.lists << ": " << text;
  }
  // The arrays the holder supplies over the solid list run over it.
  const InspectorRun outside = InspectModel("--components A,B --components Solid=B NUCLEATION --set 'HOLDER.MT(A)=1'");
  EXPECT_NE(outside.out.find("HOLDER.MT is an array over HOLDER.SOLIDCL.COMPONENTS, which has no element A: its "
                             "elements are B"),
            std::string::npos)
      << outside.out;
}

// With the container's state and the kinetic scheme given on the command
// line (component-list options, the named structure's members, the
// holder's sets and values), the compressor path and the polymer kinetics
// are square and solve, or are reported for the unknown their equations
// leave undetermined: the settings a user needs exist and reach the
// submodel and everything it holds.
TEST(ExternalsHolderTest, SubmodelsSolveWithTheContainersStateGivenOnTheCommandLine) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string zieglerNattaLists =
      "--components TICL4,C2H4,PE --list-option SITES=1 --list-option POLYMER=PE --list-option SEGMENTS=SEG-E "
      "--list-option POLY-ATT=LSEFLOW,LSSFLOW,SSFLOW,SSMOM,SZMOM --list-option CATA-ATT=CDSFLOW,CPSFLOW,CVSFLOW "
      "--structure ZN1=ZNGLOBAL --set 'ZN1.CATALYST(1)=TICL4' --set 'ZN1.MONOMER(1)=C2H4' "
      "--set 'ZN1.SEGMON(C2H4)=SEG-E' --fix 'MWS(PE)=28.05' --fix 'MWS(C2H4)=28.05' --fix 'MWS(TICL4)=189.7' "
      "--fix T=70 --fix RHOL=15 --fix 'POLSITE(1,SZMOM)=0.001' --fix 'POLSITESEG(SEG-E,1,LSEFLOW)=0.001' "
      "--fix 'POLSITESEG(SEG-E,1,LSSFLOW)=0.001' --fix 'POLSITESEG(SEG-E,1,SSFLOW)=0.001' ";
  struct Case {
    const char* type;
    std::string settings;
    int equations;
    std::string solve = "\nsolve  converged";  // what the solve reports
  } cases[] = {
      // Air from 1 bar and 25 C to 3 bar; the outlet state (179.6 C) is the
      // one whose ideal-gas enthalpy is the path's outlet enthalpy.
      {"COMPRINTEGRATION",
       "--components NITROGEN,OXYGEN --set VALIDPHASES=Vapor-Only --fix 'Z(NITROGEN)=0.79' --fix 'Z(OXYGEN)=0.21' "
       "--fix P_IN=1 --fix T_IN=25 --fix RHO_IN=0.040339 --fix H_IN=0 --fix P_OUT=3 --fix T_OUT=179.6 "
       "--fix RHO_OUT=0.079694 --fix MW=28.85 --fix PEFF=0.75",
       100},
      {"ZIEGLERNATTA4",
       zieglerNattaLists +
           "--set ZN=ZN1 --fix 'X(C2H4)=0.5' --fix 'X(PE)=0.49' --fix 'X(TICL4)=0.01' "
           "--fix 'CATSCALAR(TICL4,CPSFLOW)=0.001' --fix 'CATSITE(TICL4,1,CVSFLOW)=0.001' --fix FTDBS=0",
       29},
      {"POLPLUGPDE",
       zieglerNattaLists +
           "--set OPENZN=ZN1 --set 'POLKINETICS=Zeigler Natta' --set SEGMENTS=SEG-E --set SITES=1 "
           "--set POLYMER=PE --set CATALYST=TICL4 --set SITESEGATTS=LSEFLOW,LSSFLOW,SSFLOW "
           "--set SITEATTS=SSMOM,SZMOM --set CATSITEATTS=CVSFLOW --set CATATTS=CDSFLOW,CPSFLOW "
           "--fix 'Z(C2H4)=0.5' --fix 'Z(PE)=0.49' --fix 'Z(TICL4)=0.01' --fix 'CATSCALAR(CDSFLOW)=0.001' "
           "--fix 'CATSCALAR(CPSFLOW)=0.001' --fix 'CATSITE(1,CVSFLOW)=0.001' --fix 'ZN(1).FTDBS=0'",
       42},
      {"FRMECH2",
       "--components STY,DTBP,PS --list-option POLYMER=PS --list-option SEGMENTS=STY-SEG "
       "--list-option POLY-ATT=LSEFLOW,LSSFLOW,SFLOW,ZMOM,FMOM,SMOM --structure FR1=FRGLOBAL2 "
       "--set 'FR1.INITIATOR(1)=DTBP' --set FR1.NMON=1 --set 'FR1.MONOMER(1)=STY' --set 'FR1.SEGMON(STY)=STY-SEG' "
       "--set FR=FR1 --fix 'MWS(STY)=104.15' --fix 'MWS(DTBP)=146.23' --fix 'MWS(PS)=104.15' --fix RHOL=8 "
       "--fix 'X(STY)=0.9' --fix 'X(DTBP)=0.01' --fix 'X(PS)=0.09'",
       23,
       // The scheme gives no reaction of the monomer: the conversion's
       // balance, CONR times a sum over none, is 0 = 0 and determines no
       // CONR.
       "\nsolve  singular: singular Jacobian at the solution found (rank 0 of 1): equations that depend on the "
       "others: HOLDER.B1.KX_Eqn43 (equation 8)\n  free variables left undetermined: HOLDER.B1.CONR\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const InspectorRun run = InspectModel(std::string(c.type) + " " + c.settings + " --solve");
    EXPECT_EQ(run.status, c.solve.rfind("\nsolve  converged", 0) == 0 ? 0 : 1) << run.out;
    EXPECT_NE(run.out.find("counts  equations " + std::to_string(c.equations) + ","), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.solve), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("diagnostics\n  none\n"), std::string::npos) << run.out;
    // No equation reads a structure reference's dummy instance.
    const std::size_t equations = run.out.find("\nequations"), counts = run.out.find("\ncounts");
    ASSERT_LT(equations, counts) << run.out;
    EXPECT_EQ(Occurrences(run.out.substr(equations, counts - equations), "<dummy>"), 0) << run.out;
  }
}

// The keys of the "values" object of an inspector's JSON report.
std::vector<std::string> ValueKeys(const std::string& json) {
  std::vector<std::string> keys;
  std::size_t at = json.find("\"values\": {");
  const std::size_t end = json.find("\n  }", at);
  while (at != std::string::npos && (at = json.find("\n    \"", at)) < end) {
    const std::size_t open = at + 5, close = json.find("\": ", open);
    keys.push_back(json.substr(open + 1, close - open - 1));
    at = close;
  }
  return keys;
}

TEST(ExternalsHolderTest, EverySolvedValueOfTheJsonHasItsOwnKey) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun run = RunInspector(std::string("--library ") + KX_MODEL_LIBRARY + " PUMPPERFCURVE --json --solve");
  const auto keys = ValueKeys(run.out);
  ASSERT_GT(keys.size(), 6u) << run.out;
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << run.out;
  // The externals read the holder's members, not an unbound stand-in.
  for (const char* bound : {"HOLDER.BPOWER", "HOLDER.PRATIO"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), bound), keys.end()) << bound << "\n" << run.out;
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "(unbound)"), keys.end()) << run.out;
}

TEST(ExternalsHolderTest, RepeatedNamesGetKeysOfTheirOwn) {
  EXPECT_EQ(inspect::UniqueKeys({"(unbound)", "X", "(unbound)", "(unbound) #2", "(unbound)"}),
            (std::vector<std::string>{"(unbound)", "X", "(unbound) #2", "(unbound) #2 #2", "(unbound) #3"}));
  EXPECT_EQ(inspect::UniqueKeys({"A", "B"}), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
