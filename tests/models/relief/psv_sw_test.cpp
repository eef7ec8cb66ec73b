// The Schmidt-Westphal relief flow method: members, assignments, the
// structure chosen by the valid phases and the polymer option, and the
// solved flux in the liquid, two-phase and vapour regimes.
#include "models/relief/psv_sw.h"

#include "models/relief/relief_test_support.h"

using namespace relieftest;

namespace {

class PsvSwTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

TEST_F(PsvSwTest, MembersAndAssignments) {
  KX_PSV_SW m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 70u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 14),
            (std::vector<std::string>{"EPS", "LARGE", "ONE", "T_MAX", "T_MIN", "UCF12", "UCF3", "ZERO", "GJ_TO_MJ",
                                      "MJ_TO_J", "KJ_TO_J", "VALIDPHASES", "POLYMERPROP", "T"}));
  EXPECT_EQ(names[28], "OMIGA_GAS");
  EXPECT_EQ(names[29], "OMIGA");
  EXPECT_EQ(names[55], "FLUX");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 58, names.end()),
            (std::vector<std::string>{"X", "X1", "X2", "Y", "CP_L0", "CP_L0_MOL", "CP_L0_MOL1", "CP_L0_MOL2",
                                      "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(m.BETA.Description(), "Molar ratio of the first liquid phase to the total liquid mixture");
  EXPECT_EQ(m.CP_V.Description(), "Molar vapor heat capacity, const. P");
  EXPECT_EQ(m.ETA_S.Description(), "Degree of subcooling");

  kvt::DefineComponentList("Default", {"A", "B"});
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(7), std::vector<std::string>{"UCF3=100000"});
  // Statements 9 to 11 assign the unit factors' VALUE property.
  EXPECT_EQ(AssignmentsOf(9), std::vector<std::string>{"B1.GJ_TO_MJ.VALUE=1000"});
  EXPECT_EQ(AssignmentsOf(10), std::vector<std::string>{"B1.MJ_TO_J.VALUE=1000000"});
  EXPECT_EQ(AssignmentsOf(11), std::vector<std::string>{"B1.KJ_TO_J.VALUE=1000"});
  EXPECT_EQ(m.MJ_TO_J.v(), 1000000.0);
  EXPECT_EQ(AssignmentsOf(12), std::vector<std::string>{"B1.POLYMERPROP=No"});
  // T0's bounds are T's plus 273.15: 10000 and 20 (the double sum).
  EXPECT_DOUBLE_EQ(m.T0.UPPER().v(), 9726.85 + 273.15);
  EXPECT_DOUBLE_EQ(m.T0.LOWER().v(), -253.15 + 273.15);
  EXPECT_EQ(AssignmentsOf(23), std::vector<std::string>{"B1.CP_V=1"});
  EXPECT_EQ(FormsOf(23), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(12), std::vector<std::string>{"text"});
  EXPECT_EQ(FormsOf(9), std::vector<std::string>{"double"});
  EXPECT_EQ(AssignmentsOf(25), (std::vector<std::string>{"B1.X(\"A\")=0.5", "B1.X(\"B\")=0.5"}));
  EXPECT_EQ(AssignmentsOf(28), (std::vector<std::string>{"B1.Y(\"A\")=0.5", "B1.Y(\"B\")=0.5"}));
  EXPECT_TRUE(AssignmentsOf(29).empty());
}

TEST_F(PsvSwTest, StructureFollowsValidPhasesAndPolymerOption) {
  struct Case {
    const char* phases;
    const char* polymer;
    int equations;
    std::vector<std::string> calls;  // "label@group offset", after the two vapour calls
    std::vector<std::string> group4;
    const char* pressureEquation;  // "" when none
  } cases[] = {
      {"Vapor-Only", "No", 28, {}, {"InletLiqMolarHeatCap"}, "KX_Eqn13"},
      {"Vapor-Liquid", "No", 28, {"InletLiqMolarHeatCap@4"}, {}, "KX_Eqn14"},
      {"Vapor-Liquid-Liquid", "No", 30, {"InletLiqMolarHeatCap1@4", "InletLiqMolarHeatCap2@4"},
       {"InletLiqMolarHeatCap2p"}, "KX_Eqn15"},
      {"Liquid-Only", "No", 26, {}, {}, ""},
      {"Vapor-Liquid", "yes", 28, {"InletLiqMolarHeatCap@27"}, {}, "KX_Eqn14"},
      {"Vapor-Liquid-Liquid", "Yes", 30, {"InletLiqMolarHeatCap1@27", "InletLiqMolarHeatCap2@27"},
       {"InletLiqMolarHeatCap2p"}, "KX_Eqn15"},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"A", "B"});
    KX_PSV_SW m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases}, {"POLYMERPROP", c.polymer}};
    kvt::Drive(m, "B1", o);
    const std::string what = std::string(c.phases) + " " + c.polymer;
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
    std::vector<std::string> calls;
    for (const auto& p : m.ProcedureCalls()) {
      calls.push_back(p.label + "@" + std::to_string(p.group - m.m_kx.groupBase));
      EXPECT_EQ(p.flag, 1) << what;
    }
    ASSERT_GE(calls.size(), 2u) << what;
    EXPECT_EQ(calls[0], "VapHeatCapConP@1");
    EXPECT_EQ(calls[1], "VapHeatCapConV@2");
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()), c.calls) << what;
    std::vector<std::string> group4;
    std::string pressure;
    for (const auto& e : m.SentEquations()) {
      if (e.procedure) continue;
      if (e.group == m.m_kx.groupBase + 4) group4.push_back(e.label);
      if (e.group == m.m_kx.groupBase + 9) pressure = e.label;
    }
    EXPECT_EQ(group4, c.group4) << what;
    EXPECT_EQ(pressure, c.pressureEquation) << what;
  }
}

TEST_F(PsvSwTest, TreesAndNestedConditions) {
  KX_PSV_SW m(true, nullptr);
  kvt::Drive(m, "B1", {});
  const auto texts = testing_support::EquationTexts(m);
  auto find = [&](const std::string& label) {
    for (const auto& t : texts)
      if (t.compare(0, label.size() + 1, label + ":") == 0) return t;
    return std::string();
  };
  EXPECT_EQ(find("CompressibilityFactor"),
            "CompressibilityFactor: B1.OMIGA - (B1.OMIGA_GAS + B1.ETA_S * B1.CP_L0 * (B1.KJ_TO_J * B1.P * (UCF3 * "
            "B1.T0)) / B1.V_0 * sqr((B1.V_V0 - B1.V_L0) / (B1.DH_V0 * B1.MJ_TO_J)))");
  // The two-phase critical ratio in each regime's branch, in sending order:
  // liquid, vapour, two-phase (the only one that solves for it).
  std::vector<std::string> ratio2p;
  for (const auto& t : texts)
    if (t.compare(0, 22, "CriticalPresFactor_2p:") == 0) ratio2p.push_back(t);
  EXPECT_EQ(ratio2p,
            (std::vector<std::string>{
                "CriticalPresFactor_2p: B1.ETA_CRIT_2P - B1.ETA_CRIT_LIQ",
                "CriticalPresFactor_2p: B1.ETA_CRIT_2P - B1.ETA_CRIT_VAP",
                "CriticalPresFactor_2p: 1.0 - ((1 + sqr(B1.OMIGA) - 2 * B1.OMIGA) * sqr(B1.ETA_CRIT_2P) / (2 * "
                "(B1.ETA_S * (1e-08 + B1.OMIGA))) - 2 * ((-1.0 + B1.OMIGA) * B1.ETA_CRIT_2P) + B1.OMIGA * B1.ETA_S * "
                "ln(max(B1.ETA_CRIT_2P / B1.ETA_S, 1e-10)) + 1.5 * (B1.OMIGA * B1.ETA_S))"}));
  EXPECT_EQ(find("InletHeatEvap"), "InletHeatEvap: B1.DH_V0 / B1.GJ_TO_MJ + (B1.HL / B1.MWL - B1.HV / B1.MWV)");
  EXPECT_EQ(find("SpecificMassFlow"), "SpecificMassFlow: B1.FLUX - (2 * (B1.PSI_SQ * B1.P * UCF3) / B1.V_0) ^ 0.5");
  ASSERT_EQ(m.SentConditions().size(), 3u);
  std::vector<std::string> conditions;
  for (const auto& c : m.SentConditions())
    conditions.push_back(c.label + "@" + std::to_string(c.level) + ": " + kvt::PrintTree(c.tree));
  EXPECT_EQ(conditions, (std::vector<std::string>{"KX_If9@1: B1.ETA_A <= B1.ETA_CRIT",
                                                  "KX_If10@1: B1.ETA_S < B1.ETA_SMIN",
                                                  "KX_If11@2: B1.ETA_S > 1.001"}));
}

// Inputs of a solved case and the starting point.
Settings Inlet(double t, double p, double e0, double etaA, double mwv, double mwl, double rhov, double rhol, double hl,
               double hv, double vfactor, const std::string& component = "WATER") {
  Settings s;
  Fix(s, "T", t);
  Fix(s, "P", p);
  Fix(s, "E0", e0);
  Fix(s, "ETA_A", etaA);
  Fix(s, "Y(" + component + ")", 1.0);
  Fix(s, "X(" + component + ")", 1.0);
  Fix(s, "MWV", mwv);
  Fix(s, "MWL", mwl);
  Fix(s, "RHOV", rhov);
  Fix(s, "RHOL", rhol);
  Fix(s, "HL", hl);
  Fix(s, "HV", hv);
  Fix(s, "LFACTOR", 0.0);
  Fix(s, "VFACTOR", vfactor);
  // Linked by the valve, but in no equation of the one-liquid case.
  for (const std::string& unused :
       std::vector<std::string>{"BETA", "CP_L0_MOL1", "CP_L0_MOL2", "X1(" + component + ")", "X2(" + component + ")",
                                "L1FACTOR", "L2FACTOR", "LF", "LF1", "LF2", "VF", "ZMOMC", "SMOMC"})
    Fix(s, unused, 0.5);
  return s;
}

// The liquid and two-phase regimes, saturated water near 150 C (steam tables:
// rho_L 917.0, rho_V 2.548 kg/m3, h_fg 2113.7 kJ/kg, Cp_L 4.31 kJ/kg/K,
// P_sat 4.76 bar), no vapour at the inlet (E0 = 0): the compressibility
// factor is Leung's w_s = Cp T P_sat (v_VL / h_VL)^2 / v_L = 27.29264 and the
// liquid regime holds below eta_s = 2w / (1 + 2w) = 0.98201.
//  - liquid regime (Schmidt-Westphal, subcooled): eta_crit = eta_s,
//    G = sqrt(2 rho_L P0 (1 - max(eta_a, eta_s)));
//  - two-phase regime with a saturated inlet (eta_s = 1): eta_c solves
//    eta^2 + (w^2 - 2w)(1 - eta)^2 + 2 w^2 ln eta + 2 w^2 (1 - eta) = 0
//    (Leung, AIChE J. 32 (1986) 1743): 0.9100962; G_c = eta_c sqrt(P0 rho_L / w)
//    = 3639.592 kg/m2/s.
TEST_F(PsvSwTest, SolvedFluxInTheLiquidAndTwoPhaseRegimes) {
  BaseLibraryRoutines routines;
  Capacities().cpLiq = 4.31 * 18.015;
  Capacities().cvVap = 29.10 / 1.4;
  struct Case {
    double p, etaA, etaCrit, flux, flag;
  } cases[] = {
      {10.0, 0.3, 0.476, 31000.26, 1.0},        // liquid, critical: sqrt(2 * 917 * 5.24e5)
      {10.0, 0.8, 0.476, 19152.02, 0.0},        // liquid, below critical: sqrt(2 * 917 * 2e5)
      {4.76, 0.3, 0.9100962, 3639.592, 1.0},    // two-phase, saturated inlet
  };
  for (const Case& c : cases) {
    Settings s = Inlet(150.0, c.p, 0.0, c.etaA, 18.015, 18.015, 2.548 / 18.015, 917.0 / 18.015, -0.28,
                       -0.28 + 2113.7e-6 * 18.015, 1.0 - 4.76 / c.p);
    s.insert(s.end(), {{"OMIGA", "27"}, {"OMIGA_GAS", "0"}, {"ETA_SMIN", "0.98"}, {"ETA_S", "0.9"},
                       {"ETA_CRIT_2P", "0.9"}, {"ETA_CRIT_VAP", "0.53"}, {"ETA_CRIT", "0.9"}, {"ETA", "0.9"},
                       {"K", "1.4"}, {"X0", "0"}, {"V_0", "0.0011"}, {"V_L0", "0.0011"}, {"V_V0", "0.39"},
                       {"DH_V0", "2.1"}, {"T0", "423.15"}, {"PSI_SQ", "0.1"}, {"FLUX", "5000"}});
    Solved<KX_PSV_SW> r(s);
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    const KX_PSV_SW& m = *r.object;
    EXPECT_NEAR(m.OMIGA.v(), 27.29264, 1e-5) << c.p << " " << c.etaA;
    EXPECT_NEAR(m.ETA_SMIN.v(), 0.9820096, 1e-7);
    EXPECT_NEAR(m.ETA_CRIT.v(), c.etaCrit, 1e-7) << c.p << " " << c.etaA;
    EXPECT_NEAR(m.FLUX.v(), c.flux, 1e-6 * c.flux) << c.p << " " << c.etaA;
    EXPECT_EQ(m.CRITICAL_FLOW.v(), c.flag) << c.p << " " << c.etaA;
    EXPECT_NEAR(m.T0.v(), 423.15, 1e-9);
  }
}

// The vapour regime: an all-vapour inlet (E0 = 1) whose vapour pressure lies
// above the inlet pressure (P_T0 = 1.5 P or 4 P through the phase factors), an
// air-like ideal gas (k = 1.4, M = 28.96, 10 bar, 25 C, rho = 0.403395
// kmol/m3). The flux is the ideal-gas nozzle flux
// G* = P0 sqrt(k M / (R T0)) (2 / (k + 1))^((k + 1) / (2 (k - 1))) = 2340.373
// at eta* = 0.5282818, and G = sqrt(2 rho P0 k / (k - 1) (eta^(2/k) -
// eta^((k+1)/k))) = 1916.307 at eta 0.8.
TEST_F(PsvSwTest, SolvedFluxInTheVapourRegime) {
  BaseLibraryRoutines routines;
  Capacities().cvVap = 29.10 / 1.4;
  struct Case {
    double etaS, etaA, eta, flux, flag;
  } cases[] = {{1.5, 0.3, 0.5282818, 2340.373, 1.0},
               {1.5, 0.8, 0.8, 1916.307, 0.0},
               // The two-phase critical ratio's equation has its root above 1
               // here; in this regime it is not sent.
               {4.0, 0.3, 0.5282818, 2340.373, 1.0}};
  for (const Case& c : cases) {
    // A heat of evaporation of 100 MJ/kg keeps the flashing term small.
    Settings s = Inlet(25.0, 10.0, 1.0, c.etaA, 28.96, 28.96, 10.0e5 / (8314.462618 * 298.15), 30.0, -2.0,
                       -2.0 + 0.1 * 28.96, 1.0 - c.etaS);
    s.insert(s.end(), {{"OMIGA", "1"}, {"OMIGA_GAS", "1"}, {"ETA_SMIN", "0.6"}, {"ETA_S", "1.5"},
                       {"ETA_CRIT_2P", "0.65"}, {"ETA_CRIT_VAP", "0.53"}, {"ETA_CRIT", "0.53"}, {"ETA", "0.6"},
                       {"K", "1.4"}, {"X0", "1"}, {"V_0", "0.085"}, {"V_L0", "0.0012"}, {"V_V0", "0.085"},
                       {"DH_V0", "100"}, {"T0", "298.15"}, {"PSI_SQ", "0.2"}, {"FLUX", "2000"}});
    Solved<KX_PSV_SW> r(s);
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    const KX_PSV_SW& m = *r.object;
    EXPECT_NEAR(m.ETA_S.v(), c.etaS, 1e-12);
    EXPECT_NEAR(m.ETA_CRIT.v(), 0.5282818, 1e-7) << c.etaA;
    EXPECT_NEAR(m.ETA.v(), c.eta, 1e-7) << c.etaA;
    EXPECT_NEAR(m.FLUX.v(), c.flux, 2e-6 * c.flux) << c.etaA;
    EXPECT_EQ(m.CRITICAL_FLOW.v(), c.flag) << c.etaA;
  }
}

// The liquid regime for a subcooled liquid: propane at 20 C and 12 bar
// (saturation data at 20 C, rounded: P_sat 8.36 bar, rho_L 500.0, rho_V 18.1
// kg/m3, h_fg 344 kJ/kg, Cp_L 2.67 kJ/kg/K; M 44.097), no vapour at the
// inlet: eta_s 0.69667 lies below ETA_SMIN, where the two-phase critical
// ratio's equation has no root in [0, 1]. The flux against the omega method
// for a subcooled inlet, high-subcooling region: G = sqrt(2 rho_L P0 (1 -
// max(eta, eta_s))). Reference values from
//   python3 tests/models/relief/omega_subcooled.py 12 8.36 293.15 500.0 18.1 344 2.67 0.5 0.8
// w_s 7.83929939 eta_st 0.940042925 eta_s 0.696666667
// eta 0.5 G 19078.784 choked 1
// eta 0.8 G 15491.9334 choked 0
TEST_F(PsvSwTest, SolvedFluxInTheLiquidRegimeFollowsTheOmegaMethod) {
  kvt::DefineComponentList("Default", {"PROPANE"});
  BaseLibraryRoutines routines;
  const double mw = 44.097, p = 12.0, psat = 8.36, etaS = 0.696666667;
  Capacities().cpLiq = 2.67 * mw;
  Capacities().cpVap = 73.6;  // ideal gas near 20 C, kJ/kmol/K
  Capacities().cvVap = 73.6 - 8.314462618;
  struct Case {
    double etaA, eta, flux, flag;
  } cases[] = {{0.5, etaS, 19078.784, 1.0}, {0.8, 0.8, 15491.9334, 0.0}};
  for (const Case& c : cases) {
    Settings s =
        Inlet(20.0, p, 0.0, c.etaA, mw, mw, 18.1 / mw, 500.0 / mw, -0.1, -0.1 + 344e-6 * mw, 1.0 - psat / p, "PROPANE");
    // Starting values where the defaults cannot be evaluated (DH_V0 0 divides).
    s.insert(s.end(), {{"DH_V0", "0.3"}, {"V_L0", "0.002"}, {"V_V0", "0.05"}, {"V_0", "0.002"}});
    Solved<KX_PSV_SW> r(s);
    ASSERT_TRUE(r.result.Converged()) << c.etaA << ": " << r.Describe();
    const KX_PSV_SW& m = *r.object;
    EXPECT_NEAR(m.OMIGA.v(), 7.83929939, 1e-7) << c.etaA;
    EXPECT_NEAR(m.ETA_SMIN.v(), 0.940042925, 1e-8) << c.etaA;
    EXPECT_NEAR(m.ETA_CRIT.v(), etaS, 1e-8) << c.etaA;
    EXPECT_NEAR(m.ETA_CRIT_2P.v(), etaS, 1e-8) << c.etaA;
    EXPECT_NEAR(m.ETA.v(), c.eta, 1e-8) << c.etaA;
    EXPECT_NEAR(m.FLUX.v(), c.flux, 1e-6 * c.flux) << c.etaA;
    EXPECT_EQ(m.CRITICAL_FLOW.v(), c.flag) << c.etaA;
  }
}

}  // namespace
