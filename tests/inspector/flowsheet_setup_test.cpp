// What the inspector's command line puts in the flowsheet: component-list
// options, named structure instances with settings of their own (defined
// after the component lists they read), connections named once per port;
// and the arrays the inspector's holder supplies sized over the sets the
// container would use.
#include "inspector/flowsheet_setup.h"

#include <string>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

TEST(FlowsheetSetupTest, ReadsOptionsConnectionsAndStructureSettings) {
  inspect::FlowsheetSetup f;
  std::string why;
  struct Case {
    bool (inspect::FlowsheetSetup::*add)(const std::string&, std::string&);
    const char* text;
    const char* refusal;  // null: taken
  } cases[] = {
      {&inspect::FlowsheetSetup::AddListOption, "POLYMER=PE", nullptr},
      {&inspect::FlowsheetSetup::AddListOption, "poly-att=SFLOW, ZMOM", nullptr},
      {&inspect::FlowsheetSetup::AddListOption, "SITES=", nullptr},
      {&inspect::FlowsheetSetup::AddListOption, "Polymer=PP", "each option once, not Polymer again"},
      {&inspect::FlowsheetSetup::AddListOption, "NOSUCH=A",
       "an option of a component list (SEGMENTS, CHEMISTRY, TRUE-COMP, POLYMER, POLY-ATT, SITES, CATA-ATT, CATALYST, "
       "KBASE, SUBSTREAM-NAMES, or a distribution option), not \"NOSUCH\""},
      {&inspect::FlowsheetSetup::AddListOption, "SEGMENTS=A,a",
       "for SEGMENTS distinct names (A and a are one name: case is ignored), not \"A,a\""},
      {&inspect::FlowsheetSetup::AddListOption, "=A", "OPTION=NAME,..., not \"=A\""},
      {&inspect::FlowsheetSetup::AddListOption, " =A", "OPTION=NAME,..., not \" =A\""},
      // Blanks around an option's name are ignored, as they are around its names.
      {&inspect::FlowsheetSetup::AddListOption, " catalyst = TICL4 ", nullptr},
      // The options read as a number take one whole number, or none.
      {&inspect::FlowsheetSetup::AddListOption, "KBASE=x", "for KBASE a code, one whole number from 0, not \"x\""},
      {&inspect::FlowsheetSetup::AddListOption, "KBASE=1,2", "for KBASE a code, one whole number from 0, not \"1,2\""},
      {&inspect::FlowsheetSetup::AddListOption, "KBASE= 2 ", nullptr},
      {&inspect::FlowsheetSetup::AddConnection, "FON=S1", nullptr},
      {&inspect::FlowsheetSetup::AddConnection, "fon=S2", nullptr},
      {&inspect::FlowsheetSetup::AddConnection, "FON=s1",
       "FON is connected under S1 already: a port takes each name once (case is ignored), not s1 again"},
      {&inspect::FlowsheetSetup::AddConnection, "FON=", "takes PORT=NAME,..., not \"FON=\""},
      {&inspect::FlowsheetSetup::AddConnection, " fon =S2",
       "fon is connected under S2 already: a port takes each name once (case is ignored), not S2 again"},
      {&inspect::FlowsheetSetup::AddStructure, "ZN1=ZNGLOBAL", nullptr},
      {&inspect::FlowsheetSetup::AddStructure, "zn1=FRGLOBAL", "a name not given before, not zn1 again"},
      {&inspect::FlowsheetSetup::AddStructure, "ZN2=", "NAME=TYPE, not \"ZN2=\""},
      {&inspect::FlowsheetSetup::AddStructure, "ZN2= ", "NAME=TYPE, not \"ZN2= \""},
      {&inspect::FlowsheetSetup::AddStructure, " ZN3 = ZNGLOBAL ", nullptr},
  };
  for (const auto& c : cases) {
    why.clear();
    EXPECT_EQ((f.*c.add)(c.text, why), c.refusal == nullptr) << c.text;
    if (c.refusal) {
      EXPECT_EQ(why, c.refusal) << c.text;
    }
  }
  EXPECT_EQ(f.Structures(),
            (std::vector<std::pair<std::string, std::string>>{{"ZN1", "ZNGLOBAL"}, {"ZN3", "ZNGLOBAL"}}));
  ASSERT_EQ(f.Connections().size(), 1u);
  EXPECT_EQ(f.Connections()[0].second, (std::vector<std::string>{"S1", "S2"}));

  // The options stand in the default list, defined before anything is driven.
  kvt::ResetSession();
  ASSERT_TRUE(f.SetComponents("PE,C2H4", why)) << why;
  EXPECT_EQ(inspect::DefineNamedComponentLists(),
            (std::vector<std::string>{"DryPol", "Liquid", "Polymer", "Solid", "Water"}));
  f.DefineDefaultList();
  KX_COMPONENTLISTNAME list;
  EXPECT_EQ(list.Components().v().Text(), "{C2H4, PE}");
  KX_ComponentListOptionArray& options = list;
  EXPECT_EQ(options("POLYMER").v().Text(), "{PE}");
  EXPECT_EQ(options("POLY-ATT").v().Text(), "{SFLOW, ZMOM}");
  EXPECT_EQ(options("SITES").v().Text(), "{}");
  EXPECT_EQ(options("CATALYST").v().Text(), "{TICL4}");
  EXPECT_EQ(options("KBASE").v().Text(), "{2}");
  EXPECT_EQ(kvt::Diagnostics().size(), 0u);

  // A path that starts with an instance's name is that instance's.
  std::vector<inspect::Setting> settings{
      {"ZN1.NCAT", "1"}, {"ZN", "ZN1"}, {"zn1.CATALYST(1)", "TICL4"}, {"ZN1", "x"}, {"ZN10.A", "1"}};
  EXPECT_EQ(f.TakeStructureSettings(settings),
            (std::vector<std::vector<inspect::Setting>>{{{"NCAT", "1"}, {"CATALYST(1)", "TICL4"}}, {}}));
  EXPECT_EQ(settings, (std::vector<inspect::Setting>{{"ZN", "ZN1"}, {"ZN1", "x"}, {"ZN10.A", "1"}}));
}

// A named instance of each structure type, given to each type that accepts
// it, reaches the type and everything it hands the name to: nothing reads a
// dummy instance, and the instance is driven once.
TEST(FlowsheetSetupTest, EveryTypeReachesANamedInstanceOfEachStructureItAccepts) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* type;
    const char* reference;
    const char* structure;
  } cases[] = {
      {"CRYSTALLIZER", "CRYSTPARAM", "CRYSTPARAMCFG"},
      {"SOLUBILITY", "CRYSTPARAM", "CRYSTPARAMCFG"},
      {"NUCLEATION", "CRYSTPARAM", "CRYSTPARAMCFG"},
      {"GROWTH", "CRYSTPARAM", "CRYSTPARAMCFG"},
      {"PBE_MODEL", "CRYSTPARAM", "CRYSTPARAMCFG"},
      {"CRYSTALLIZER", "PSDDATA", "PSDGLOBAL"},
      {"GROWTH", "PSDDATA", "PSDGLOBAL"},
      {"PBE_MODEL", "PSDDATA", "PSDGLOBAL"},
      {"ZIEGLERNATTA4", "ZN", "ZNGLOBAL"},
      {"POLPLUGPDE", "OPENZN", "ZNGLOBAL"},
      {"FRMECH", "FR", "FRGLOBAL"},
      {"FRMECH2", "FR", "FRGLOBAL2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.reference + "=" + c.structure);
    const InspectorRun run =
        InspectModel(std::string(c.type) + " --structure SX=" + c.structure + " --set " + c.reference + "=SX");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Occurrences(run.out, "is not defined"), 0) << run.out;
    EXPECT_EQ(Occurrences(run.out, "." + std::string(c.reference) + ".<dummy>"), 0) << run.out;
    EXPECT_NE(run.out.find("named instance"), std::string::npos) << run.out;
  }
}

// The crystalliser hands its size distribution's name to the population
// balance and its growth submodel: with a named instance, every tree reads
// that instance, and a setting of the instance changes the system (three
// sizes instead of the default 51, a grid from the smallest size given).
// With no solid component the weight fractions' balance sums over none,
// 0 = 0, and the solve reports the fraction it leaves undetermined.
TEST(FlowsheetSetupTest, ASettingOfTheCrystallisersNamedDistributionReachesItsResult) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string named = "CRYSTALLIZER --structure PSD1=PSDGLOBAL --set PSDDATA=PSD1 ";
  const InspectorRun defaults = InspectModel(named);
  EXPECT_EQ(defaults.status, 0) << defaults.out;
  EXPECT_NE(defaults.out.find("HOLDER.B1.PSDZW(51)"), std::string::npos) << defaults.out;
  const InspectorRun run = InspectModel(named + "--set PSD1.NSIZE=3 --set PSD1.MINIMUMSIZE=1e-6 --solve");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("\nsolve  singular: singular Jacobian at the solution found (rank 0 of 1): equations that "
                         "depend on the others: HOLDER.B1.KX_Eqn8 (equation 0)\n  free variables left undetermined: "
                         "HOLDER.B1.PSDZW(1)\n"),
            std::string::npos)
      << run.out;
  for (const std::string& out : {defaults.out, run.out}) {
    EXPECT_EQ(Occurrences(out, ".PSDDATA.<dummy>"), 0) << out;
    for (const char* reference :
         {"  PSDDATA: structure -> PSD1 (named instance)", "  PBE_MODEL.PSDDATA: structure -> PSD1 (named instance)",
          "  PBE_MODEL.GROWTH.PSDDATA: structure -> PSD1 (named instance)"})
      EXPECT_NE(out.find(reference), std::string::npos) << reference << "\n" << out;
  }
  EXPECT_NE(run.out.find("HOLDER.B1.PSDZW(3)"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("HOLDER.B1.PSDZW(4)"), std::string::npos) << run.out;
  // The grid from the smallest size set, which overrides the instance's default.
  EXPECT_NE(run.out.find("PSD1.PARTICLESIZE(2) - PSD1.MINIMUMSIZE * PSD1.SIZERATIO ^ (-1 + idx(2))"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("PSD1.MINIMUMSIZE property VALUE := 0  (double, tag 1, level 100)  not applied  [overridden "
                         "by level 1000000]"),
            std::string::npos)
      << run.out;
}

}  // namespace
