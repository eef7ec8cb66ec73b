// Diener's flow method: members, the options it hands its specific-volume
// fit, the equations each flash case sends, the two integration calls, the
// void fractions against Huq and Loth's correlation, the pressure recovery
// against the momentum balance, and the choice of the critical flux.
#include "models/relief/psv_diener.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvDienerTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
  }
};

TEST_F(PsvDienerTest, MembersAndAssignments) {
  KX_PSV_DIENER m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 98u);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 11, names.begin() + 14),
            (std::vector<std::string>{"VALIDPHASES", "CONSTANTSIGMA", "P"}));
  EXPECT_EQ(names[56], "INTEGRATION_POINTS");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 85, names.begin() + 93),
            (std::vector<std::string>{"ZIN", "KX_ENTR_A2_SET1", "ENTR_A2", "KX_ENTR_EA2_SET1", "ENTR_EA2",
                                      "KX_ENTR_A3_SET1", "ENTR_A3", "FIT_SPECVOL"}));
  EXPECT_EQ(DescriptionOf(m, "PSAT"), "Inlet saturation pressure");
  EXPECT_EQ(DescriptionOf(m, "SIGMA_STAR_CRIT"), "Area ratio, critical");
  EXPECT_EQ(DescriptionOf(m, "VALIDPHASES"), "-");  // none
  EXPECT_EQ(std::string(KX_PSV_DIENER::KX_ContainerId()), "Model PSV_DIENER\tV10");

  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "yes"}, {"SEGMENTS", "SEG1"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(m.SIGMA_STAR2.LOWER().v(), 1e-6);
  EXPECT_EQ(LastAssignment("B1.GC", "LOWER")->form, "int");
  EXPECT_NEAR(m.Z("N2").v(), 1.0 / 3.0, 1e-15);
  // The fit and the two-phase throat flash receive the polymer.
  EXPECT_EQ(LastAssignment("B1.ENTR_A2(1).POLYMERPROP")->statement, 34);
  EXPECT_EQ(LastAssignment("B1.ENTR_A2(1).SEGMENTS")->statement, 35);
  EXPECT_STREQ(m.FIT_SPECVOL.POLYMERPROP.v(), "Yes");
  EXPECT_EQ(Elements(m.FIT_SPECVOL.KX_ENTR_2P1_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(m.KX_ENTR_A2_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(m.KX_ENTR_A3_SET1.v()).empty());
}

// 38 + 2n by default (n components), by flash case; the area-ratio choice
// swaps two equations for two; with polymer 2 + S for the fit and 2 + S for
// the flash that carries it (S segments).
TEST_F(PsvDienerTest, EquationCountsByCase) {
  const int n = 3, S = 2;
  struct Case {
    const char* phases;
    const char* trueComponents;
    const char* constantSigma;
    const char* polymer;
    int equations;
  } cases[] = {
      {"Vapor-Liquid", "No", "No", "No", 38 + 2 * n},
      {"Vapor-Liquid", "Yes", "No", "No", 39 + 3 * n},
      {"Vapor-Liquid-Liquid", "No", "No", "No", 46 + 2 * n},
      {"Liquid-Only", "No", "No", "No", 28 + n},
      {"Vapor-Liquid", "No", "Yes", "No", 38 + 2 * n},
      {"Vapor-Liquid", "No", "No", "Yes", 38 + 2 * n + 2 * (2 + S)},
      {"Vapor-Liquid-Liquid", "Yes", "No", "Yes", 47 + 2 * n + 2 * (2 + S)},
      {"Vapor-Liquid", "Yes", "No", "Yes", 39 + 3 * n + 2 + S},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents + " " + c.constantSigma + " " + c.polymer;
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
    KX_PSV_DIENER m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases},
                  {"RIVIDUVIV", c.trueComponents},
                  {"CONSTANTSIGMA", c.constantSigma},
                  {"POLYMERPROP", c.polymer},
                  {"SEGMENTS", "SEG1,SEG2"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
  }
}

TEST_F(PsvDienerTest, TreesCallsAndTheCriticalChoice) {
  KX_PSV_DIENER m(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  const int base = m.m_kx.groupBase;
  auto one = [&](const char* label) {
    const auto t = WithLabel(m, label);
    return t.empty() ? std::string() : t.front();
  };
  EXPECT_EQ(one("KX_Eqn35"), "B1.MWLA - (B1.BETAA * B1.MWL1A + (1 - B1.BETAA) * B1.MWL2A)");
  EXPECT_EQ(one("KX_Eqn42"), "B1.FIT_SPECVOL.P1 - B1.PSAT");
  EXPECT_EQ(one("KX_Eqn51"), "B1.FIT_SPECVOL.L2FACTOR - B1.L2FACTOR");
  EXPECT_EQ(one("KX_Eqn59"),
            "B1.ETA_OUT + (-1.0 + 2 * sqr(1 - B1.X0O) / (1 - 2 * (B1.X0O + EPS) + sqrt(1 + 4 * (B1.X0O * (1 - "
            "B1.X0O) * (-1.0 + B1.RHOLO * B1.MWLO / (B1.RHOVO * B1.MWVO))))))");
  EXPECT_EQ(one("KX_Eqn63"),
            "B1.V_VC - (sqr(B1.X0A) / (B1.RHOVA * B1.MWVA * (B1.ETA_VC + EPS)) + sqr(1 - B1.X0A) / (B1.RHOLA * "
            "B1.MWLA * (1 - B1.ETA_VC + EPS)))");
  EXPECT_EQ(one("KX_Eqn64"),
            "B1.ZETA_FORM - (1 / B1.C_DIENER * sqr(B1.A0 * B1.SIGMA_STAR / B1.KV) + (-1.0 + sqr(B1.SIGMA_STAR)) + 2 "
            "* (B1.SIGMA_STAR * (1 - B1.SIGMA_STAR)) / (1 - (1 - B1.SIGMA_STAR ^ 0.25) * (1 - B1.SIGMA_STAR)))");
  // The recovered pressure: the flux squared, in bar through UCF3.
  EXPECT_EQ(one("KX_Eqn68"),
            "B1.PVC + (sqr(B1.G2) / UCF3 * (B1.SIGMA_STAR * (B1.V_VC - B1.SIGMA_STAR * B1.V_OUT) / (1 - (1 - "
            "B1.SIGMA_STAR ^ 0.25) * (1 - B1.SIGMA_STAR)) - 0.5 * (B1.ZETA_FORM * B1.VHOM_VC)) - B1.POUT)");
  EXPECT_EQ(one("KX_Eqn71"), "-1.0 + B1.CRITICAL_FLOW");
  EXPECT_EQ(one("KX_Eqn73"), "+B1.CRITICAL_FLOW");
  EXPECT_TRUE(WithLabel(m, "KX_Eqn66").empty());
  const auto announced = Announced(m, base);
  for (const char* entry : {"KX_Eqn59 g50 nz10", "KX_Eqn64 g55 nz10", "KX_Eqn68 g56 nz12", "KX_Eqn69 g57 nz2",
                            "Flux_calc g47 eq3", "KX_Eqn37 g35 eq1"})
    EXPECT_NE(std::find(announced.begin(), announced.end(), entry), announced.end()) << entry;
  EXPECT_EQ(Calls(m, base),
            (std::vector<std::string>{"KX_Eqn37 g35 KXProc_PDIVIDE site 145560368 mode 20 eq1",
                                      "Critical_Flux_calc g46 KXProc_PDIENER_INTEGRATION site 145562352 mode 0 eq3",
                                      "Flux_calc g47 KXProc_PDIENER_INTEGRATION site 145563632 mode 0 eq3"}));
  ASSERT_EQ(m.SentConditions().size(), 1u);
  EXPECT_EQ(m.SentConditions()[0].label, "LimitFlowBelowCritical");
  EXPECT_EQ(m.SentConditions()[0].level, 1);
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "B1.POUT < B1.P_CRIT");
  std::vector<std::string> g58;
  for (const auto& e : m.SentEquations())
    if (e.group == base + 58) g58.push_back(e.label);
  EXPECT_EQ(g58, (std::vector<std::string>{"KX_Eqn70", "KX_Eqn71", "KX_Eqn72", "KX_Eqn73"}));

  // The given area ratio and no form resistance.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"N2"});
  KX_PSV_DIENER given(true, nullptr);
  o.settings = {{"CONSTANTSIGMA", "yes"}};
  kvt::Drive(given, "B1", o);
  EXPECT_EQ(WithLabel(given, "KX_Eqn66"), std::vector<std::string>{"+B1.ZETA_FORM"});
  EXPECT_EQ(WithLabel(given, "KX_Eqn67"), std::vector<std::string>{"B1.SIGMA_STAR - B1.AREA_RATIO"});
  EXPECT_TRUE(WithLabel(given, "KX_Eqn64").empty());
}

// The void fractions against Huq and Loth's correlation (python3-fluids
// 1.0.22), liquid 1000 kg/m3 and vapour 5 kg/m3, at qualities 0.1 and 0.5:
//   /usr/bin/python3 -c "from fluids.two_phase_voidage import Huq_Loth;
//     print(repr(Huq_Loth(x=0.1, rhol=1000.0, rhog=5.0)), repr(Huq_Loth(x=0.5, rhol=1000.0, rhog=5.0)))"
// The equations shift the quality by EPS (1e-5) in one term, which moves the
// void fraction by less than 1e-5.
TEST_F(PsvDienerTest, VoidFractionsAgainstHuqAndLoth) {
  KX_PSV_DIENER m(true, nullptr);
  kvt::Drive(m, "B1", {});
  struct Case {
    double quality, voidFraction;
  } cases[] = {{0.1, 0.8262345182260373}, {0.5, 0.9646446609406726}};
  for (const Case& c : cases) {
    // Outlet: liquid 50 kmol/m3 of 20 kg/kmol, vapour 0.25 kmol/m3.
    Fix(m.X0O, c.quality);
    Fix(m.RHOLO, 50);
    Fix(m.MWLO, 20);
    Fix(m.RHOVO, 0.25);
    Fix(m.MWVO, 20);
    Fix(m.ETA_OUT, c.voidFraction);
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn59"), 0.0, 1e-5) << c.quality;
    // Throat: the same phases by other molar weights.
    Fix(m.X0A, c.quality);
    Fix(m.RHOLA, 25);
    Fix(m.MWLA, 40);
    Fix(m.RHOVA, 0.125);
    Fix(m.MWVA, 40);
    Fix(m.ETA_VC, c.voidFraction);
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn60"), 0.0, 1e-5) << c.quality;
    // A void fraction 0.01 off is seen.
    Fix(m.ETA_VC, c.voidFraction - 0.01);
    EXPECT_GT(std::abs(ResidualOf(m, "KX_Eqn60")), 5e-3) << c.quality;
  }
}

// The pressure recovery against the momentum balance of a duct of constant
// area (area ratio 1, no form resistance): p_out + G^2 v_out = p_vc + G^2
// v_vc, so at G = 2000 kg/m2/s, v_vc = 0.1 and v_out = 0.3 m3/kg the outlet
// lies 4e6 x 0.2 Pa = 8 bar below the throat (hand calculation).
TEST_F(PsvDienerTest, PressureRecoveryIsTheMomentumBalance) {
  KX_PSV_DIENER m(true, nullptr);
  kvt::Drive(m, "B1", {});
  Fix(m.G2, 2000);
  Fix(m.SIGMA_STAR, 1);
  Fix(m.ZETA_FORM, 0);
  Fix(m.V_VC, 0.1);
  Fix(m.V_OUT, 0.3);
  Fix(m.VHOM_VC, 0.1);
  Fix(m.PVC, 10);
  Fix(m.POUT, 2);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn68"), 0.0, 1e-12);
  // The form loss 0.5 zeta G^2 v: zeta 2 at v 0.1 costs 4 bar more.
  Fix(m.ZETA_FORM, 2);
  Fix(m.POUT, -2);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn68"), 0.0, 1e-12);
}

}  // namespace
