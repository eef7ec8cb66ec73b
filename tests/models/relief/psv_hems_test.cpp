// The Simpson homogeneous-equilibrium method: members, the options it hands
// its specific-volume fit, the equations each flash case sends, the
// integration call. Its solved critical flux for an ideal gas is a
// reference case: tests/reference/relief.cases.
#include "models/relief/psv_hems.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvHemsTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
  }
};

TEST_F(PsvHemsTest, MembersAndTheOptionsItHandsItsFit) {
  KX_PSV_HEMS m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 60u);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 11, names.begin() + 14),
            (std::vector<std::string>{"VALIDPHASES", "P", "V_V0"}));
  EXPECT_EQ(
      std::vector<std::string>(names.begin() + 48, names.end()),
      (std::vector<std::string>{"KX_ENTR_A2_SET1", "ENTR_A2", "KX_ENTR_EA2_SET1", "ENTR_EA2", "KX_ENTR_A3_SET1",
                                "ENTR_A3", "FIT_SPECVOL", "POLYMERPROP", "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(DescriptionOf(m, "HEM_A"), "HEM coeffiecient");
  EXPECT_EQ(DescriptionOf(m, "P1"), "Intermediate pressure");
  EXPECT_EQ(std::string(KX_PSV_HEMS::KX_ContainerId()), "Model PSV_HEMS\tV10");
  // The fit registers its own members under itself.
  EXPECT_EQ(m.FIT_SPECVOL.FindProperty("SIM_ALPHA")->Owner(), &m.FIT_SPECVOL);

  kvt::DriveOptions o;
  o.settings = {
      {"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"RIVIDUVIV", "yes"}, {"POLYMERPROP", "Yes"}, {"SEGMENTS", "SEG1,SEG2"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_NEAR(m.ZIN("WATER").v(), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(LastAssignment("B1.G2", "LOWER")->form, "int");
  // The fit's options as the method hands them (statements 26 to 31), over
  // the fit's own defaults.
  EXPECT_STREQ(m.FIT_SPECVOL.RIVIDUVIV.v(), "Yes");
  EXPECT_STREQ(m.FIT_SPECVOL.POLYMERPROP.v(), "Yes");
  for (const char* target : {"RIVIDUVIV", "CHEMISTRYNAME", "VALIDPHASES", "POLYMERPROP", "SEGMENTS"}) {
    std::vector<int> statements;
    for (const auto& a : kvt::Assignments())
      if (a.target == std::string("B1.FIT_SPECVOL.") + target && a.statement >= 26) statements.push_back(a.statement);
    EXPECT_FALSE(statements.empty()) << target;
  }
  EXPECT_EQ(LastAssignment("B1.ENTR_A3(1).POLYMERPROP")->statement, 34);
  EXPECT_EQ(LastAssignment("B1.ENTR_A3(1).SEGMENTS")->statement, 35);
  // The fit flashes as the method does: three-phase at each point, the
  // polymer reaching each point's flash.
  EXPECT_STREQ(m.FIT_SPECVOL.VALIDPHASES.v(), "Vapor-Liquid-Liquid");
  EXPECT_EQ(Elements(m.FIT_SPECVOL.KX_ENTR_3P2_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(m.FIT_SPECVOL.KX_ENTR_2EP2_SET1.v()).empty());
  EXPECT_EQ(Elements(m.KX_ENTR_A3_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(m.FIT_SPECVOL.ENTR_3P3(1).POLY.SEGMENTS.v().Strings(), (std::vector<std::string>{"SEG1", "SEG2"}));
}

// 2NC + 19, 3NC + 20, 2NC + 20 and NC + 13 by flash case (NC components),
// NS + 2 more with polymer for the fit and NS + 2 for the flash that
// carries it (NS segments).
TEST_F(PsvHemsTest, EquationCountsByFlashCase) {
  const int NC = 3, NS = 2;
  struct Case {
    const char* phases;
    const char* trueComponents;
    const char* polymer;
    int equations;
    int fitEquations;  // the fit's own, driven by the options handed to it
  } cases[] = {
      {"Vapor-Liquid", "No", "No", 2 * NC + 19, 37 + 3 * NC},
      {"Vapor-Liquid", "Yes", "No", 3 * NC + 20, 3 * (7 + 2 * NC) + 16 + 3 * (2 + NC)},
      {"Vapor-Liquid-Liquid", "No", "No", 2 * NC + 20, 3 * (12 + NC) + 16},
      {"Liquid-Only", "No", "No", NC + 13, 15},
      {"Vapor-Liquid", "No", "Yes", 2 * NC + 19 + 2 * (NS + 2), 37 + 3 * NC + 3 * (2 + NS)},
      {"Vapor-Only", "No", "yes", NC + 13 + NS + 2, 15},
      // On true components the two-phase flash does not exist: its polymer
      // links (and the fit's) are left out without a diagnostic.
      {"Vapor-Liquid", "Yes", "Yes", 3 * NC + 20 + NS + 2, 3 * (7 + 2 * NC) + 16 + 3 * (2 + NC)},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents + " " + c.polymer;
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
    KX_PSV_HEMS m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases},
                  {"RIVIDUVIV", c.trueComponents},
                  {"POLYMERPROP", c.polymer},
                  {"SEGMENTS", "SEG1,SEG2"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
    EXPECT_EQ(m.FIT_SPECVOL.m_kx.localEquations, c.fitEquations) << what;
  }
}

TEST_F(PsvHemsTest, TreesAndTheIntegrationCall) {
  KX_PSV_HEMS m(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid"}, {"RIVIDUVIV", "Yes"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  const int base = m.m_kx.groupBase;
  std::vector<std::string> labels;
  for (const auto& e : m.SentEquations())
    if (!e.procedure && e.group >= base + 20 && e.group <= base + 31)
      labels.push_back(e.label + "@" + std::to_string(e.group - base));
  EXPECT_EQ(labels,
            (std::vector<std::string>{"KX_Eqn20@20", "KX_Eqn21@21", "KX_Eqn22@22", "KX_Eqn23@23", "KX_Eqn24@24",
                                      "KX_Eqn25@24", "KX_Eqn26@24", "KX_Eqn26@24", "KX_Eqn26@24", "KX_Eqn29@25",
                                      "KX_Eqn30@26", "KX_Eqn31@27", "KX_Eqn32@28", "KX_Eqn33@29", "KX_Eqn37@31"}));
  EXPECT_EQ(WithLabel(m, "KX_Eqn26")[1], "B1.FIT_SPECVOL.ZIN(\"O2\") - B1.ZIN(\"O2\")");
  EXPECT_EQ(WithLabel(m, "KX_Eqn13")[2], "B1.ENTR_EA2(1).GEN(\"WATER\") - B1.GENVC(\"WATER\")");
  EXPECT_EQ(WithLabel(m, "KX_Eqn37").front(), "B1.X0A - B1.VFA * B1.MWVA / B1.MW");
  const auto announced = Announced(m, base);
  EXPECT_NE(std::find(announced.begin(), announced.end(), "KX_Eqn37 g31 nz4"), announced.end());
  EXPECT_NE(std::find(announced.begin(), announced.end(), "simp_int_call g30 eq3"), announced.end());
  EXPECT_EQ(Calls(m, base),
            std::vector<std::string>{"simp_int_call g30 KXProc_PSIMPSON_INTEGRATION site 145548976 mode 0 eq3"});
  ASSERT_EQ(m.ProcedureCalls().size(), 1u);
  EXPECT_EQ(m.ProcedureCalls()[0].flag, 0);
  EXPECT_TRUE(m.SentConditions().empty());
}

}  // namespace
