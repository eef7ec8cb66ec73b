// The Henry-Fauske frozen flow method: members, assignments, the equations
// each option case sends (the flash links, the liquid mixing, the heat
// capacities, the polymer block), the mended molar-to-mass conversions at
// low vapour quality, and a vapour inlet, whose throat state and liquid
// heat capacity no statement gives. The solved vapour limit is a reference
// case: tests/reference/relief.cases.
#include "models/relief/psv_hff.h"

#include <cmath>

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvHffTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

TEST_F(PsvHffTest, MembersAndAssignments) {
  KX_PSV_HFF m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 95u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 16),
            (std::vector<std::string>{"EPS", "LARGE", "ONE", "T_MAX", "T_MIN", "UCF12", "UCF3", "ZERO", "GJ_TO_MJ",
                                      "MJ_TO_J", "KJ_TO_J", "VALIDPHASES", "POLYMERPROP", "INITIALIZE", "T", "P"}));
  // Each internal index set registered right before its array.
  EXPECT_EQ(
      std::vector<std::string>(names.begin() + 82, names.end()),
      (std::vector<std::string>{"CHEMISTRYNAME", "GENVC", "RIVIDUVIV", "KX_ENTR_A2_SET1", "ENTR_A2", "KX_ENTR_EA2_SET1",
                                "ENTR_EA2", "KX_ENTR_A3_SET1", "ENTR_A3", "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  // Descriptions as the type registers them, the shifted ones included.
  EXPECT_EQ(DescriptionOf(m, "RHOLA"), "Throat liquid 1 density");
  EXPECT_EQ(DescriptionOf(m, "RHOL2A"), "Throat liquid density");
  EXPECT_EQ(DescriptionOf(m, "XA"), "Vapor mass fraction");
  EXPECT_EQ(DescriptionOf(m, "T_MAX"), "Temperature upper limit (C)");
  EXPECT_EQ(DescriptionOf(m, "INITIALIZE"), "-");
  EXPECT_EQ(std::string(KX_PSV_HFF::KX_ContainerId()), "Model PSV_HFF\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model psv_hff\tv10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("Model PSV_HEMD\tV10"));
  EXPECT_EQ(m.INITIALIZE.VALID().v().Strings(), (std::vector<std::string>{"No", "Stage1"}));

  kvt::DefineComponentList("Default", {"N2", "O2", "CO2", "WATER"});
  kvt::DriveOptions o;
  o.settings = {{"RHOL", "50"}, {"MWL", "20"},  {"RHOV", "0.5"}, {"MWV", "40"},
                {"MW", "25"},   {"VF", "0.25"}, {"SV0", "200"},  {"SL0", "100"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(m.INITIALIZE.v(), "No");
  EXPECT_EQ(AssignmentsOf(18), (std::vector<std::string>{"B1.Z(\"CO2\")=0.25", "B1.Z(\"N2\")=0.25", "B1.Z(\"O2\")=0.25",
                                                         "B1.Z(\"WATER\")=0.25"}));
  EXPECT_EQ(FormsOf(23), std::vector<std::string>{"int"});
  EXPECT_DOUBLE_EQ(m.ETA_CRIT.LOWER().v(), 1e-08);
  // Inlet volumes per mass and the vapour mass fraction.
  EXPECT_DOUBLE_EQ(m.V_L0.v(), 1.0 / (50.0 * 20.0));
  EXPECT_DOUBLE_EQ(m.V_V0.v(), 1.0 / (0.5 * 40.0));
  EXPECT_DOUBLE_EQ(m.X0.v(), 0.25 * 40.0 / 25.0);
  // The entropy difference per mass, kJ/kg/K: molar entropies divided by
  // the molar weights.
  EXPECT_DOUBLE_EQ(m.DS0.v(), 200.0 / 40.0 - 100.0 / 20.0 + 0.0);
  EXPECT_EQ(m.G2.SPEC().v(), KX_FREE);
  EXPECT_TRUE(AssignmentsOf(38).empty());
  // One two-phase throat flash, the others absent.
  EXPECT_EQ(Elements(m.KX_ENTR_A2_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(m.KX_ENTR_EA2_SET1.v()).empty());
  EXPECT_TRUE(Elements(m.KX_ENTR_A3_SET1.v()).empty());
}

TEST_F(PsvHffTest, StageOneHoldsTheFluxesAndLeavesTheirEquationsOut) {
  kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
  for (const char* stage : {"No", "stage1"}) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
    KX_PSV_HFF m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"INITIALIZE", stage}};
    kvt::Drive(m, "B1", o);
    const bool held = std::string(stage) == "stage1";
    EXPECT_EQ(AllDiagnostics(), "") << stage;
    EXPECT_EQ(m.G2.SPEC().v(), held ? KX_FIXED : KX_FREE) << stage;
    EXPECT_EQ(m.GC.SPEC().v(), held ? KX_FIXED : KX_FREE) << stage;
    // 36 + N equations, 34 + N when the fluxes are held.
    EXPECT_EQ(m.m_kx.localEquations, (held ? 34 : 36) + 3) << stage;
    EXPECT_EQ(WithLabel(m, "Flux_calc").size(), held ? 0u : 1u) << stage;
  }
}

// The equations and the flash each option case sends.
TEST_F(PsvHffTest, EquationsFollowTheFlashCaseAndThePolymerOption) {
  struct Case {
    const char* phases;
    const char* trueComponents;
    const char* polymer;
    int equations;                   // with two components and one segment
    std::vector<int> flashes;        // elements of ENTR_A2, ENTR_EA2, ENTR_A3
    std::vector<std::string> links;  // the first and last link label, "" when none
    std::vector<std::string> calls;  // "label@group offset"
    std::vector<std::string> group42;
  } cases[] = {
      {"Vapor-Liquid",
       "No",
       "No",
       38,
       {1, 0, 0},
       {"KX_Eqn1", "KX_Eqn12"},
       {"VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap@46"},
       {}},
      {"vapor-liquid",
       "yes",
       "No",
       40,
       {0, 1, 0},
       {"KX_Eqn13", "KX_Eqn25"},
       {"VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap@46"},
       {}},
      {"Vapor-Liquid-Liquid",
       "Yes",
       "No",
       50,
       {0, 0, 1},
       {"KX_Eqn26", "KX_Eqn41"},
       {"KX_Eqn44@42", "VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap1@46",
        "InletLiqMolarHeatCap2@46"},
       {"KX_Eqn42", "KX_Eqn43", "KX_Eqn44", "KX_Eqn45", "KX_Eqn46", "KX_Eqn47"}},
      // The polymer block: its links and the polymer liquid heat capacities
      // last, in group 66.
      {"Vapor-Liquid",
       "No",
       "Yes",
       41,
       {1, 0, 0},
       {"KX_Eqn1", "KX_Eqn80"},
       {"VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap@66"},
       {}},
      {"Vapor-Liquid-Liquid",
       "No",
       "Yes",
       53,
       {0, 0, 1},
       {"KX_Eqn26", "KX_Eqn84"},
       {"KX_Eqn44@42", "VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap1@66",
        "InletLiqMolarHeatCap2@66"},
       {"KX_Eqn42", "KX_Eqn43", "KX_Eqn44", "KX_Eqn45", "KX_Eqn46", "KX_Eqn47"}},
      // On true components the two-phase flash the polymer links would
      // address does not exist: they are left out, without a diagnostic.
      {"Vapor-Liquid",
       "Yes",
       "Yes",
       40,
       {0, 1, 0},
       {"KX_Eqn13", "KX_Eqn25"},
       {"VapHeatCapConP@43", "VapHeatCapConV@44", "InletLiqMolarHeatCap@66"},
       {}},
      // No flash, no liquid heat capacity and nothing in groups 42 and 46:
      // the flowsheet gives the throat state.
      {"Vapor-Only", "No", "No", 24, {0, 0, 0}, {}, {"VapHeatCapConP@43", "VapHeatCapConV@44"}, {}},
      {"Liquid-Only", "No", "No", 24, {0, 0, 0}, {}, {"VapHeatCapConP@43", "VapHeatCapConV@44"}, {}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents + " " + c.polymer;
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "WATER"});
    KX_PSV_HFF m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {
        {"VALIDPHASES", c.phases}, {"RIVIDUVIV", c.trueComponents}, {"POLYMERPROP", c.polymer}, {"SEGMENTS", "SEG1"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
    EXPECT_EQ((std::vector<int>{SetSize(m.KX_ENTR_A2_SET1.v()), SetSize(m.KX_ENTR_EA2_SET1.v()),
                                SetSize(m.KX_ENTR_A3_SET1.v())}),
              c.flashes)
        << what;
    std::vector<std::string> links, group42, calls;
    int group46 = 0;
    for (const auto& e : m.SentEquations()) {
      const int g = e.group - m.m_kx.groupBase;
      if (e.label.compare(0, 6, "KX_Eqn") == 0 && (g <= 41 || g == 66) && !e.procedure) links.push_back(e.label);
      if (g == 42) group42.push_back(e.label);
      group46 += g == 46 ? 1 : 0;
    }
    if (c.links.empty() && c.group42.empty()) {
      // Nothing before the vapour's heat capacity, and no liquid's.
      EXPECT_EQ(Announced(m, m.m_kx.groupBase).front(), "VapHeatCapConP g43 eq1") << what;
      EXPECT_EQ(group46, 0) << what;
    }
    for (const auto& p : m.ProcedureCalls())
      calls.push_back(p.label + "@" + std::to_string(p.group - m.m_kx.groupBase));
    std::vector<std::string> ends;
    if (!links.empty()) ends = {links.front(), links.back()};
    EXPECT_EQ(ends, c.links) << what;
    EXPECT_EQ(calls, c.calls) << what;
    EXPECT_EQ(group42, c.group42) << what;
  }
}

TEST_F(PsvHffTest, TreesOfTheFrozenFlowRelationsAndTheSwitch) {
  KX_PSV_HFF m(true, nullptr);
  kvt::Drive(m, "B1", {});
  auto one = [&](const char* label) {
    const auto t = WithLabel(m, label);
    return t.empty() ? std::string() : t.front();
  };
  // Mass heat capacities and entropies: the molar ones divided by the
  // molar weight.
  EXPECT_EQ(one("n_calc"),
            "B1.N * ((1 - B1.XA) * B1.CP_L0 / (B1.CP_V / B1.MWV) + B1.XA / B1.K) - ((1 - B1.XA) * B1.CP_L0 / "
            "(B1.CP_V / B1.MWV) + B1.XA)");
  EXPECT_EQ(one("KX_Eqn64"), "B1.DS0 + (B1.SL0 / B1.MWL - B1.SV0 / B1.MWV)");
  EXPECT_EQ(one("psi_calc"),
            "B1.PSI + (B1.CP_V / B1.MWV * ((1 / B1.N - 1 / B1.K) * (1e-05 + B1.DS0)) / (1e-05 + "
            "sqr(B1.DS0)) - 1 / B1.N)");
  EXPECT_EQ(one("Critical_Flux_calc"),
            "sqr(B1.GC) / UCF3 - B1.P_CRIT / (max(B1.X0, 0.0001) * (B1.V_VA / B1.N - (B1.V_VA - "
            "B1.V_LA) * (1 / B1.N - B1.PSI)))");
  ASSERT_EQ(m.SentConditions().size(), 1u);
  const auto& c = m.SentConditions().front();
  EXPECT_EQ(c.label + "@" + std::to_string(c.level) + ": " + kvt::PrintTree(c.tree),
            "LimitFlowBelowCritical@1: B1.ETA_CRIT < B1.ETA_A");
  // The flash links: flash member less the method's.
  EXPECT_EQ(one("KX_Eqn6"), "B1.ENTR_A2(1).S - B1.S_IN");
}

// At low vapour quality the polytropic exponent, the entropy difference and
// the flow function hold at the state the published relations give, with
// mass heat capacities and entropies: Tangren's exponent of a gas in
// thermal equilibrium with its liquid, n = (x cp + (1 - x) cl) /
// (x cv + (1 - x) cl), and Henry-Fauske's flow function
// psi = 1 / n - (cp / (s_g - s_l)) (1 / n - 1 / k).
TEST_F(PsvHffTest, LowQualityRelationsUseMassHeatCapacities) {
  KX_PSV_HFF m(true, nullptr);
  kvt::Drive(m, "B1", {});
  // Steam and water near 150 C: cp 36.5 and cv 28.2 kJ/kmol/K of the vapour,
  // cl 4.31 kJ/kg/K, s_g 6.838 and s_l 1.842 kJ/kg/K, molar weight 18.015.
  const double mw = 18.015, cpMol = 36.5, cvMol = 28.2, cl = 4.31, sg = 6.838, sl = 1.842;
  const double cp = cpMol / mw, cv = cvMol / mw, k = cpMol / cvMol;
  for (double x : {0.001, 0.01, 0.05}) {
    const double n = (x * cp + (1 - x) * cl) / (x * cv + (1 - x) * cl);
    const double psi = 1 / n - cp / (sg - sl) * (1 / n - 1 / k);
    Fix(m.XA, x);
    Fix(m.CP_L0, cl);
    Fix(m.CP_V, cpMol);
    Fix(m.K, k);
    Fix(m.MWV, mw);
    Fix(m.MWL, mw);
    Fix(m.SV0, sg * mw);
    Fix(m.SL0, sl * mw);
    Fix(m.N, n);
    Fix(m.DS0, sg - sl);
    Fix(m.PSI, psi);
    EXPECT_NEAR(ResidualOf(m, "n_calc"), 0.0, 1e-12) << x;
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn64"), 0.0, 1e-12) << x;
    // The regularised quotient (1e-05 + ds) / (1e-05 + ds^2) differs from
    // 1 / ds by about 1e-05 (1 - 1 / ds) / ds.
    EXPECT_NEAR(ResidualOf(m, "psi_calc"), 0.0, 1e-6) << x;
    // The exponent lies between 1 (all liquid) and k (all vapour).
    EXPECT_GT(n, 1.0);
    EXPECT_LT(n, k);
  }
}

}  // namespace

namespace {

// The vapour limit through the throat flash: air at 10 bar and 300 K, its
// inlet state from the ideal package, flashed at the throat pressure and the
// inlet entropy. The flux is the ideal-gas nozzle's critical flux
// G* = sqrt(k P rho (2 / (k + 1))^((k + 1) / (k - 1))) (Perry's Chemical
// Engineers' Handbook) with the package's heat capacities.
TEST_F(PsvHffTest, VapourLimitThroughTheThroatFlash) {
  kvt::DefineComponentList("Default", {"N2", "O2"});
  std::vector<std::string> missing;
  const auto cs = kvt::thermo::SelectComponents({"N2", "O2"}, missing);
  ASSERT_TRUE(missing.empty());
  const std::vector<double> y = {0.79, 0.21};
  const double kelvin = 300.0, bar = 10.0;
  const double mw = kvt::thermo::MixtureMolarWeight(cs, y);
  const double rho = kvt::thermo::VapourDensity(kelvin, bar);
  const double s = kvt::thermo::MixtureVapourEntropy(cs, y, kelvin, bar);
  const double cp = y[0] * cs[0]->cpVapour + y[1] * cs[1]->cpVapour;
  const double k = cp / (cp - kvt::thermo::kGasConstant);

  Settings settings = {{"VALIDPHASES", "Vapor-Liquid"}};
  Fix(settings, "T", kelvin - 273.15);
  Fix(settings, "P", bar);
  for (const char* a : {"Z", "X", "Y"}) {
    Fix(settings, std::string(a) + "(N2)", y[0]);
    Fix(settings, std::string(a) + "(O2)", y[1]);
  }
  Fix(settings, "VF", 1.0);
  Fix(settings, "LF", 0.0);
  for (const char* w : {"MWV", "MWL", "MW"}) Fix(settings, w, mw);
  Fix(settings, "RHOV", rho);
  Fix(settings, "RHOL", 30.0);
  Fix(settings, "S_IN", s);
  Fix(settings, "SV0", s);
  Fix(settings, "SL0", s - 50.0);
  Fix(settings, "ETA_A", 0.3);
  settings.insert(settings.end(), {{"K", "1.4"},
                                   {"N", "1.4"},
                                   {"PSI", "0.7"},
                                   {"ETA_CRIT", "0.53"},
                                   {"PA", "5.3"},
                                   {"TA", "-23"},
                                   {"VFA", "1"},
                                   {"XA", "1"},
                                   {"E0", "1"},
                                   {"EA", "1"},
                                   {"G2", "2000"},
                                   {"GC", "2000"},
                                   {"FLUX", "2000"},
                                   {"RHOVA", "0.25"},
                                   {"MWVA", "28.9"},
                                   {"MWLA", "28.9"},
                                   {"RHOLA", "30"},
                                   {"ENTR_A2(1).T", "-23"},
                                   {"ENTR_A2(1).P", "5.3"}});
  Driven<KX_PSV_HFF> r(settings);
  r.Solve();
  ASSERT_TRUE(r.result.Converged()) << r.Describe();
  EXPECT_EQ(AllDiagnostics(), "");
  const double eta = std::pow(2.0 / (k + 1.0), k / (k - 1.0));
  const double flux = std::sqrt(k * bar * 1e5 * rho * mw * std::pow(eta, (k + 1.0) / k));
  const KX_PSV_HFF& m = *r.object;
  EXPECT_NEAR(m.ETA_CRIT.v(), eta, 1e-7);
  EXPECT_NEAR(m.FLUX.v(), flux, 1e-6 * flux);
  EXPECT_EQ(m.CRITICAL_FLOW.v(), 1.0);
  EXPECT_NEAR(m.VFA.v(), 1.0, 1e-9);
  // The isentropic throat temperature of the ideal gas, T eta^((k - 1) / k).
  EXPECT_NEAR(m.TA.v() + 273.15, kelvin * std::pow(eta, (k - 1.0) / k), 1e-6);
}

}  // namespace

namespace {

// Low vapour quality through the throat flash: water at 150 C, at its
// vapour pressure, 5 % of it (molar) vapour, flashed at the throat pressure
// and the inlet entropy. The solved fluxes, exponent and flow function are
// those of the Henry-Fauske frozen-flow relations coded here apart from the
// library, with the phases' mass heat capacities and the throat state the
// flash found: n = (x cp + (1 - x) cl) / (x cv + (1 - x) cl), psi = 1 / n -
// cp (1 / n - 1 / k) / (s_g - s_l), G_c^2 = P_c / (x0 (v_g / n - (v_g - v_l)
// (1 / n - psi))).
TEST_F(PsvHffTest, LowQualityThroughTheThroatFlash) {
  kvt::DefineComponentList("Default", {"WATER"});
  std::vector<std::string> missing;
  const auto cs = kvt::thermo::SelectComponents({"WATER"}, missing);
  ASSERT_TRUE(missing.empty());
  const kvt::thermo::Component& w = *cs[0];
  const std::vector<double> pure = {1.0};
  const double kelvin = 423.15, vf = 0.05;
  const double bar = kvt::thermo::VapourPressure(w, kelvin);
  const double mw = w.molarWeight;
  const double sv = kvt::thermo::MixtureVapourEntropy(cs, pure, kelvin, bar);
  const double sl = kvt::thermo::MixtureLiquidEntropy(cs, pure, kelvin);
  const double rhoV = kvt::thermo::VapourDensity(kelvin, bar);
  const double rhoL = kvt::thermo::LiquidDensity(cs, pure);

  Settings settings = {{"VALIDPHASES", "Vapor-Liquid"}};
  Fix(settings, "T", kelvin - 273.15);
  Fix(settings, "P", bar);
  for (const char* a : {"Z(WATER)", "X(WATER)", "Y(WATER)"}) Fix(settings, a, 1.0);
  Fix(settings, "VF", vf);
  Fix(settings, "LF", 1.0 - vf);
  for (const char* m : {"MWV", "MWL", "MW"}) Fix(settings, m, mw);
  Fix(settings, "RHOV", rhoV);
  Fix(settings, "RHOL", rhoL);
  Fix(settings, "S_IN", vf * sv + (1.0 - vf) * sl);
  Fix(settings, "SV0", sv);
  Fix(settings, "SL0", sl);
  Fix(settings, "ETA_A", 0.1);
  settings.insert(settings.end(), {{"K", "1.3"},
                                   {"N", "1.01"},
                                   {"PSI", "0.9"},
                                   {"ETA_CRIT", "0.6"},
                                   {"PA", "2.8"},
                                   {"TA", "130"},
                                   {"VFA", "0.08"},
                                   {"LFA", "0.92"},
                                   {"XA", "0.08"},
                                   {"E0", "0.9"},
                                   {"EA", "0.95"},
                                   {"G2", "5000"},
                                   {"GC", "5000"},
                                   {"FLUX", "5000"},
                                   {"RHOVA", "0.1"},
                                   {"MWVA", "18"},
                                   {"MWLA", "18"},
                                   {"RHOLA", "50"},
                                   {"ENTR_A2(1).T", "130"},
                                   {"ENTR_A2(1).P", "2.8"},
                                   {"ENTR_A2(1).VF", "0.08"},
                                   {"ENTR_A2(1).LF", "0.92"}});
  Driven<KX_PSV_HFF> r(settings);
  r.Solve();
  ASSERT_TRUE(r.result.Converged()) << r.Describe();
  EXPECT_EQ(AllDiagnostics(), "");
  const KX_PSV_HFF& m = *r.object;

  // The relations, from the inlet and the flash's throat state.
  const double cp = w.cpVapour / mw, cv = (w.cpVapour - kvt::thermo::kGasConstant) / mw, cl = w.cpLiquid / mw;
  const double k = cp / cv, x0 = vf, x = m.VFA.v(), ds = (sv - sl) / mw;
  const double n = (x * cp + (1 - x) * cl) / (x * cv + (1 - x) * cl);
  const double psi = 1 / n - cp * (1 / n - 1 / k) / ds;
  const double pc = m.ETA_CRIT.v() * bar;
  const double vg = 1.0 / (kvt::thermo::VapourDensity(m.TA.v() + 273.15, pc) * mw), vl = 1.0 / (rhoL * mw);
  const double gc = std::sqrt(pc * 1e5 / (x0 * (vg / n - (vg - vl) * (1 / n - psi))));
  EXPECT_NEAR(m.K.v(), k, 1e-9);
  EXPECT_NEAR(m.N.v(), n, 1e-9);
  EXPECT_NEAR(m.PSI.v(), psi, 1e-5);
  EXPECT_NEAR(m.PA.v(), pc, 1e-12);
  EXPECT_EQ(m.CRITICAL_FLOW.v(), 1.0);
  EXPECT_NEAR(m.FLUX.v(), gc, 1e-5 * gc);
  // Low quality: the exponent near 1, the throat partly flashed.
  EXPECT_LT(n, 1.05);
  EXPECT_GT(x, x0);
}

}  // namespace
