// The subcooled-liquid relief flow method (Leung-Grolmes): members,
// assignments, the structure chosen by the valid phases and the polymer
// option, and the solved critical and sub-critical fluxes.
#include "models/relief/psv_subcooled.h"

#include "models/relief/relief_test_support.h"

using namespace relieftest;

namespace {

class PsvSubcooledTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

std::vector<std::string> Labels(const KX_ModelType& m) {
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) out.push_back(e.label);
  return out;
}

TEST_F(PsvSubcooledTest, MembersAndAssignments) {
  KX_PSV_SUBCOOLED m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  EXPECT_EQ(OwnMembers(m, base.Properties().size()),
            (std::vector<std::string>{
                "BAR_TO_N_M2", "GJ_TO_KJ", "T_MAX", "T_MIN", "UCF12", "VALIDPHASES", "POLYMERPROP", "BETA", "CP_L0",
                "CP_L0_MOL", "CP_L0_MOL1", "CP_L0_MOL2", "CRITICAL_FLOW", "GC", "G2", "MWV", "MWL", "RHOV", "RHOL",
                "ETA", "ETA_CRIT", "ETA_SAT", "FLUX", "P", "P_CRIT", "P_SAT", "P_OUT", "T", "V_V0", "V_L0", "OMEGA",
                "HL", "HV", "X", "X1", "X2", "VFACTOR", "LFACTOR", "L1FACTOR", "L2FACTOR", "TEST_CONDITION",
                "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(m.P_SAT.Description(), "Saturation pressure at inlet conditions");
  EXPECT_EQ(m.BETA.Description(), "Molar ratio of first liquid phase to total liquid");

  kvt::DefineComponentList("Default", {"A", "B", "C", "D"});
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(2), std::vector<std::string>{"GJ_TO_KJ=1000000"});
  EXPECT_EQ(AssignmentsOf(6), std::vector<std::string>{"B1.POLYMERPROP=No"});
  EXPECT_EQ(AssignmentsOf(7), std::vector<std::string>{"B1.GC.LOWER=0"});
  EXPECT_EQ(FormsOf(7), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(5), std::vector<std::string>{"double"});
  EXPECT_EQ(AssignmentsOf(10), std::vector<std::string>{"B1.T.LOWER=-253.15"});
  EXPECT_EQ(AssignmentsOf(12), (std::vector<std::string>{"B1.X1(\"A\")=0.25", "B1.X1(\"B\")=0.25",
                                                         "B1.X1(\"C\")=0.25", "B1.X1(\"D\")=0.25"}));
  EXPECT_EQ(AssignmentsOf(13).size(), 4u);
}

// The equations sent under each valid-phase setting and polymer option.
TEST_F(PsvSubcooledTest, StructureFollowsValidPhasesAndPolymerOption) {
  struct Case {
    const char* phases;
    const char* polymer;
    int equations;
    std::vector<std::string> calls;  // "label@group offset"
    std::vector<std::string> extra;  // phase-dependent equations
  } cases[] = {
      {"Vapor-Liquid", "No", 14, {"InletLiqMolarHeatCap@1"}, {"KX_Eqn9"}},
      {"Vapor-Liquid-Liquid", "No", 16, {"InletLiqMolarHeatCap1@1", "InletLiqMolarHeatCap2@1"},
       {"InletLiqMolarHeatCap2p", "KX_Eqn10"}},
      {"Vapor-Only", "No", 12, {}, {}},
      // the valve assigns "yes": compared ignoring case
      {"Vapor-Liquid", "yes", 14, {"InletLiqMolarHeatCap@13"}, {"KX_Eqn9"}},
      {"Vapor-Liquid-Liquid", "Yes", 16, {"InletLiqMolarHeatCap1@13", "InletLiqMolarHeatCap2@13"},
       {"InletLiqMolarHeatCap2p", "KX_Eqn10"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"A", "B"});
    KX_PSV_SUBCOOLED m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases}, {"POLYMERPROP", c.polymer}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << c.phases << " " << c.polymer;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << c.phases << " " << c.polymer;
    std::vector<std::string> calls;
    for (const auto& p : m.ProcedureCalls()) {
      calls.push_back(p.label + "@" + std::to_string(p.group - m.m_kx.groupBase));
      EXPECT_EQ(p.flag, 1);
    }
    EXPECT_EQ(calls, c.calls) << c.phases << " " << c.polymer;
    std::vector<std::string> labels;
    for (const auto& l : Labels(m))
      if (l == "KX_Eqn9" || l == "KX_Eqn10" || l == "InletLiqMolarHeatCap2p") labels.push_back(l);
    EXPECT_EQ(labels, c.extra) << c.phases << " " << c.polymer;
  }
}

TEST_F(PsvSubcooledTest, TreesAndConditions) {
  KX_PSV_SUBCOOLED m(true, nullptr);
  kvt::Drive(m, "B1", {});
  const auto texts = testing_support::EquationTexts(m);
  auto find = [&](const std::string& label) {
    for (const auto& t : texts)
      if (t.compare(0, label.size() + 1, label + ":") == 0) return t;
    return std::string();
  };
  EXPECT_EQ(find("OmegaEqn"),
            "OmegaEqn: B1.OMEGA * B1.V_L0 - 0.001 * (B1.CP_L0 * (B1.T + UCF12) * (B1.P_SAT * BAR_TO_N_M2 * "
            "sqr((B1.V_V0 - B1.V_L0) / (GJ_TO_KJ * (B1.HV / B1.MWV - B1.HL / B1.MWL)))))");
  EXPECT_EQ(find("TestCondition"), "TestCondition: 2 * (B1.TEST_CONDITION * B1.OMEGA) - (-1.0 + 2 * B1.OMEGA)");
  EXPECT_EQ(find("KX_Eqn17"),
            "KX_Eqn17: B1.ETA_CRIT - B1.ETA_SAT / B1.TEST_CONDITION * (1 - (1 - 1 / B1.ETA_SAT * "
            "B1.TEST_CONDITION) ^ 0.5)");
  ASSERT_EQ(m.SentConditions().size(), 2u);
  EXPECT_EQ(m.SentConditions()[0].label, "CriticalFluxCalculation");
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "B1.ETA_SAT < B1.TEST_CONDITION");
  EXPECT_EQ(m.SentConditions()[1].label, "LimitFlowBelowCritical");
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[1].tree), "B1.ETA_CRIT < B1.ETA");
}

// Saturated water data near 150 C (steam tables): rho_L 917.0 kg/m3,
// rho_V 2.548 kg/m3, h_fg 2113.7 kJ/kg, Cp_L 4.31 kJ/kg/K; one component of
// molar weight 18.015. The saturation pressure enters through the phase
// factors (LFACTOR 0, VFACTOR 1 - P_sat / P). Omega (Leung):
// w = Cp T P_sat (v_VL / h_VL)^2 / v_L. Leung-Grolmes (AIChE J. 34 (1988) 688;
// Leung, J. Loss Prev. 8 (1995)):
//  high subcooling: G_c = sqrt(2 rho_L (P0 - P_sat)), eta_c = eta_s;
//  low subcooling: eta_c = eta_s 2w / (2w - 1) (1 - sqrt(1 - (2w - 1) / (2w eta_s))),
//    G_c = eta_c sqrt(P0 rho_L / (w eta_s));
//  below critical: G = sqrt(P0 rho_L) sqrt(2 (1 - eta_s) + 2 (w eta_s ln(eta_s / eta)
//    - (w - 1)(eta_s - eta))) / (1 + w (eta_s / eta - 1)).
TEST_F(PsvSubcooledTest, SolvedFluxFollowsLeungGrolmes) {
  BaseLibraryRoutines routines;
  Capacities().cpLiq = 4.31 * 18.015;
  struct Case {
    double p, psat, eta;
    double omega, etaCrit, flux, flag;
  } cases[] = {
      // 10 bar, P_sat 4.76 bar: w = 27.2926, eta_s 0.476 below (2w - 1) / 2w =
      // 0.98168: all-liquid critical flow sqrt(2 * 917 * 5.24e5)
      {10.0, 4.76, 0.2, 27.29264, 0.476, 31000.26, 1.0},
      // 5 bar, P_sat 4.95 bar: w = 28.3821, eta_s 0.99 above 0.98238: flashing
      {5.0, 4.95, 0.5, 28.38205, 0.9193595, 3713.775, 1.0},
      // the same with the exit ratio 0.95 above eta_c: the sub-critical flux
      {5.0, 4.95, 0.95, 28.38205, 0.9193595, 3741.968, 0.0},
  };
  for (const Case& c : cases) {
    Settings s;
    Fix(s, "T", 150.0);
    Fix(s, "P", c.p);
    Fix(s, "P_OUT", c.p * c.eta);
    Fix(s, "X(WATER)", 1.0);
    Fix(s, "MWL", 18.015);
    Fix(s, "MWV", 18.015);
    Fix(s, "RHOL", 917.0 / 18.015);
    Fix(s, "RHOV", 2.548 / 18.015);
    Fix(s, "HL", -0.28);
    Fix(s, "HV", -0.28 + 2113.7e-6 * 18.015);
    Fix(s, "LFACTOR", 0.0);
    Fix(s, "VFACTOR", 1.0 - c.psat / c.p);
    Fix(s, "ETA", c.eta);
    // The two-liquid and polymer inputs enter no equation of the one-liquid case.
    for (const char* unused : {"BETA", "CP_L0_MOL1", "CP_L0_MOL2", "X1(WATER)", "X2(WATER)", "L1FACTOR", "L2FACTOR",
                               "ZMOMC", "SMOMC"})
      Fix(s, unused, 0.5);
    s.insert(s.end(), {{"CP_L0_MOL", "77"},
                       {"CP_L0", "4.3"},
                       {"V_L0", "0.0011"},
                       {"V_V0", "0.39"},
                       {"OMEGA", "27"},
                       {"P_SAT", "4.8"},
                       {"ETA_SAT", "0.5"},
                       {"TEST_CONDITION", "0.98"},
                       {"ETA_CRIT", "0.9"},
                       {"GC", "5000"},
                       {"G2", "3000"},
                       {"FLUX", "3000"}});
    Solved<KX_PSV_SUBCOOLED> r(s);
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    const KX_PSV_SUBCOOLED& m = *r.object;
    EXPECT_NEAR(m.OMEGA.v(), c.omega, 1e-6 * c.omega) << c.p << " " << c.eta;
    EXPECT_NEAR(m.ETA_CRIT.v(), c.etaCrit, 1e-7) << c.p << " " << c.eta;
    EXPECT_NEAR(m.FLUX.v(), c.flux, 1e-6 * c.flux) << c.p << " " << c.eta;
    EXPECT_EQ(m.CRITICAL_FLOW.v(), c.flag) << c.p << " " << c.eta;
    EXPECT_NEAR(m.P_CRIT.v(), c.etaCrit * c.p, 1e-6);
  }
}

// High subcooling with the exit ratio above the saturation ratio: the liquid
// does not flash in the valve, and the flux is the liquid's Bernoulli flux
// sqrt(2 rho_L P0 (1 - eta)). Water at 120 C (steam tables: P_sat 1.9867
// bar, rho_L 943.1, rho_V 1.1217 kg/m3, h_fg 2202.1 kJ/kg, Cp_L 4.244
// kJ/kg/K) at 3 bar: eta_s 0.66223, w 51.12, threshold (2w - 1) / 2w 0.99022.
// Reference fluxes, kg/(m2 s), from
//   python3 -c "from math import sqrt; print([sqrt(2*943.1*3e5*(1-e)) for e in (0.67, 0.7, 0.8)])"
TEST_F(PsvSubcooledTest, HighSubcoolingAboveTheSaturationRatioGivesBernoulliFlux) {
  BaseLibraryRoutines routines;
  Capacities().cpLiq = 4.244 * 18.015;
  const double p = 3.0, psat = 1.9867;
  struct Case {
    double eta, bernoulli;
  } cases[] = {{0.67, 13665.06}, {0.7, 13029.12}, {0.8, 10638.23}};
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER"});
    Settings s;
    Fix(s, "T", 120.0);
    Fix(s, "P", p);
    Fix(s, "P_OUT", p * c.eta);
    Fix(s, "X(WATER)", 1.0);
    Fix(s, "MWL", 18.015);
    Fix(s, "MWV", 18.015);
    Fix(s, "RHOL", 943.1 / 18.015);
    Fix(s, "RHOV", 1.1217 / 18.015);
    Fix(s, "HL", -0.28);
    Fix(s, "HV", -0.28 + 2202.1e-6 * 18.015);
    Fix(s, "LFACTOR", 0.0);
    Fix(s, "VFACTOR", 1.0 - psat / p);
    Fix(s, "ETA", c.eta);
    for (const char* unused :
         {"BETA", "CP_L0_MOL1", "CP_L0_MOL2", "X1(WATER)", "X2(WATER)", "L1FACTOR", "L2FACTOR", "ZMOMC", "SMOMC"})
      Fix(s, unused, 0.5);
    // Two starting values; every other member starts at its default. At the
    // defaults ETA_SAT and TEST_CONDITION are both 1, where the flashing
    // critical ratio's square root has no slope.
    s.insert(s.end(), {{"ETA_SAT", "0.5"}, {"OMEGA", "50"}});
    Solved<KX_PSV_SUBCOOLED> r(s);
    ASSERT_TRUE(r.result.Converged()) << c.eta << ": " << r.Describe();
    const KX_PSV_SUBCOOLED& m = *r.object;
    EXPECT_NEAR(m.ETA_SAT.v(), psat / p, 1e-9) << c.eta;
    EXPECT_LT(m.ETA_SAT.v(), m.TEST_CONDITION.v()) << c.eta;
    EXPECT_NEAR(m.ETA_CRIT.v(), psat / p, 1e-9) << c.eta;
    EXPECT_NEAR(m.FLUX.v(), c.bernoulli, 1e-6 * c.bernoulli) << c.eta;
    EXPECT_EQ(m.CRITICAL_FLOW.v(), 0.0) << c.eta;
  }
}

}  // namespace
