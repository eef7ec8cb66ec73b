// Sieve-tray flooding: what the type registers, assigns and sends under each
// correlation, and the flooding factors it solves to, checked against hand
// calculations of Fair's and the Kister-Haas correlations.
#include "models/columns/tray_flood.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class TrayFloodTest : public HostTest {};

TEST_F(TrayFloodTest, MembersAreRegisteredInOrderWithTheirClassesAndDescriptions) {
  KX_TRAY_FLOOD tray(true, nullptr);
  const std::vector<std::string> expected = {
      "PI [KX_Global<KX_REALPARAMETER>] -",
      "UCF1 [KX_Global<KX_REALPARAMETER>] -",
      "FLOOD_CALC_METH [KX_TRAYFLOODINGCALCMETHOD] Flooding calculation method for simple trays",
      "HT [KX_LENGTH] Tray spacing",
      "L_WEIR [KX_LENGTH] Weir length",
      "FLOW_PARAM [KX_REALVARIABLE] Flow parameter",
      "SURFL [KX_SURF_TENS] Surface tension",
      "HOLE_DIA [KX_LENGTH] Hole diameter",
      "HOLE_DIA2 [KX_REALVARIABLE] -",
      "HOLE_AREA [KX_AREA] Hole area",
      "ACTIVE_AREA [KX_AREA] Active area",
      "MWV_IN [KX_MOLWEIGHT] Molecular weight of vapor entering stage",
      "FV_IN [KX_FLOW_MOL_VAP] Molar flow rate of vapor entering  stage",
      "FMV_IN [KX_FLOW_MASS] Mass flow rate of vapor entering  stage",
      "MWL [KX_MOLWEIGHT] Molecular weight of liquid entering stage",
      "FL [KX_FLOW_MOL_LIQ] Molar flow rate of liquid leaving  stage",
      "FML [KX_FLOW_MASS] Mass flow rate of liquid leaving  stage",
      "QV_IN [KX_FLOW_VOL] Volumetric flow rate of vapor entering stage",
      "RHOV_IN [KX_DENS_MOL_VAP] Molar density of vapor entering the stage",
      "RHOMV_IN [KX_DENS_MASS_VAP] Mass density of vapor entering stage",
      "RHOL [KX_DENS_MOL_LIQ] Molar density of liquid leaving the stage",
      "RHOML [KX_DENS_MASS_LIQ] Mass density of liquid leaving stage",
      "C_SB [KX_VELOCITY] Capacity parameter",
      "C_SB_FLOOD [KX_VELOCITY] Capacity parameter at flooding",
      "SYS_FOAM_FAC [KX_REALVARIABLE] System foaming factor",
      "AUX1 [KX_REALVARIABLE] -",
      "AUX2 [KX_REALVARIABLE] -",
      "AUX3 [KX_REALVARIABLE] -",
      "HOLE_AREA_CORR [KX_REALVARIABLE] Correction for hole area",
      "SURFL_CORR [KX_REALVARIABLE] Surface tension correction",
      "C1 [KX_REALVARIABLE] -",
      "C2 [KX_REALVARIABLE] -",
      "C3 [KX_REALVARIABLE] -",
      "C4 [KX_REALVARIABLE] -",
      "M_TO_IN [KX_REALVARIABLE] -",
      "IN_TO_M [KX_REALVARIABLE] -",
      "N_TO_MN [KX_REALVARIABLE] -",
      "KG_PER_CUM_TO_LB_PER_CUFT [KX_REALVARIABLE] -",
      "FT_TO_M [KX_REALVARIABLE] -",
      "FLOOD_FAC [KX_REALVARIABLE] Flooding factor",
      "H_CT [KX_LENGTH] Clear liquid height at transition from froth to spray",
      "H_CT_H2O [KX_LENGTH] h_ct for water",
      "A_F [KX_FRACTION] Ratio of hole area to active area",
      "Q_L [KX_REALVARIABLE] -",
      "N [KX_REALVARIABLE] -",
      "M3_PER_S_TO_GPM [KX_REALVARIABLE] -",
  };
  EXPECT_EQ(Members(tray), expected);
  for (const KX_Containable* m : tray.Properties()) EXPECT_EQ(m->RegisteredDirection(), KX_DirNone) << m->Name();

  // Identity, and the option's type: "Fair" by default, the two correlations valid.
  EXPECT_STREQ(KX_TRAY_FLOOD::KX_ContainerId(), "Model TRAY_FLOOD\tV10");
  EXPECT_STREQ(tray.KX_DefaultDESCRIPTION(), "Model TRAY_FLOOD\tV10");
  EXPECT_TRUE(tray.ContainerDerivesFrom("model tray_flood\tv10"));
  EXPECT_FALSE(tray.ContainerDerivesFrom("Model PACK_FLOOD\tV10"));
  EXPECT_STREQ(tray.FLOOD_CALC_METH.v(), "Fair");
  EXPECT_EQ(tray.FLOOD_CALC_METH.VALID().v().Strings(), (std::vector<std::string>{"Fair", "Kister-Haas"}));
}

TEST_F(TrayFloodTest, AssignsTheGlobalsThenFixesEachConstantBeforeItsValue) {
  Driven<KX_TRAY_FLOOD> d;
  const std::vector<std::string> expected = {
      "1 PI := 3.141593 (double)",
      "2 UCF1 := 3600 (double)",
      "3 SYS_FOAM_FAC := 1 (double)",
      "4 C1.SPEC := Fixed (spec)",
      "5 C1 := -0.00667 (double)",
      "6 C2.SPEC := Fixed (spec)",
      "7 C2 := 0.0192 (double)",
      "8 C3.SPEC := Fixed (spec)",
      "9 C3 := -0.434 (double)",
      "10 C4.SPEC := Fixed (spec)",
      "11 C4 := 1.466 (double)",
      "12 M_TO_IN.SPEC := Fixed (spec)",
      "13 M_TO_IN := 39.37008 (double)",
      "14 IN_TO_M.SPEC := Fixed (spec)",
      "15 IN_TO_M := 0.0254 (double)",
      "16 N_TO_MN.SPEC := Fixed (spec)",
      "17 N_TO_MN := 1000 (double)",
      "18 KG_PER_CUM_TO_LB_PER_CUFT.SPEC := Fixed (spec)",
      "19 KG_PER_CUM_TO_LB_PER_CUFT := 0.062427962 (double)",
      "20 FT_TO_M.SPEC := Fixed (spec)",
      "21 FT_TO_M := 0.3048 (double)",
      "22 M3_PER_S_TO_GPM.SPEC := Fixed (spec)",
      "23 M3_PER_S_TO_GPM := 15850.32324 (double)",
  };
  EXPECT_EQ(d.Statements(), expected);
  // PI keeps the six decimals it is given.
  EXPECT_EQ((*d.object->PI).v(), 3.141593);
  // A copy takes every member's value and the trailing fields.
  KX_TRAY_FLOOD copy(true, nullptr);
  d.object->HT.SetNumericValue(0.45);
  copy = *d.object;
  EXPECT_EQ(copy.HT.v(), 0.45);
  EXPECT_EQ(copy.C3.v(), -0.434);
  EXPECT_EQ(copy.C3.Spec(), KX_FIXED);
  EXPECT_EQ(copy.m_kx.localEquations, 14);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The trees always sent, before and after the correlation's own.
const std::vector<std::string> kTrayBefore = {
    "KX_Eqn1 g1: 20 FML 21 FL MWL",
    "KX_Eqn2 g2: 20 RHOML 21 RHOL MWL",
    "KX_Eqn3 g3: 20 FMV_IN 21 FV_IN MWV_IN",
    "KX_Eqn4 g4: 20 RHOMV_IN 21 RHOV_IN MWV_IN",
};
const std::vector<std::string> kTrayAfter = {
    "KX_Eqn22 g6: 20 QV_IN 22 FMV_IN RHOMV_IN",
    "KX_Eqn23 g7: 20 C_SB 21 22 QV_IN 21 ACTIVE_AREA UCF1 24 22 RHOMV_IN 20 RHOML RHOMV_IN 0.5",
    "KX_Eqn24 g8: 20 FLOOD_FAC 22 C_SB C_SB_FLOOD",
};
const std::vector<std::string> kFair = {
    "KX_Eqn5 g5: 20 FLOW_PARAM 21 22 FML 98 1e-07 FMV_IN 24 22 RHOMV_IN RHOML 0.5",
    "KX_Eqn6 g5: 20 37 98 1e-30 FLOW_PARAM 22 20 AUX1 C2 C1",
    "KX_Eqn7 g5: 20 AUX2 19 21 C3 FLOW_PARAM C4",
    "KX_Eqn8 g5: 20 AUX3 98 0.001 21 AUX1 36 21 AUX2 HT",
    "KX_Eqn9 g5: 20 HOLE_AREA_CORR 99 1 19 0.5 22 21 5 HOLE_AREA ACTIVE_AREA",
    "KX_Eqn10 g5: 20 SURFL_CORR 24 21 50 SURFL 0.2",
    "KX_Eqn11 g5: 20 C_SB_FLOOD 21 21 AUX3 HOLE_AREA_CORR 21 SURFL_CORR SYS_FOAM_FAC",
};
const std::vector<std::string> kKisterHaas = {
    "KX_Eqn12 g5: 20 Q_L 22 21 22 22 FML UCF1 RHOML M3_PER_S_TO_GPM 21 L_WEIR M_TO_IN",
    "KX_Eqn13 g5: 20 A_F 22 HOLE_AREA ACTIVE_AREA",
    "KX_Eqn14 g5: 20 HOLE_DIA2 21 HOLE_DIA HOLE_DIA",
    "KX_Eqn15 g5: 20 21 H_CT_H2O 19 1(int) 21 0.0036 21 24 98 Q_L 1e-05 -0.59 24 A_F -1.79 "
    "21 0.29 21 21 IN_TO_M 24 A_F -0.791 24 21 HOLE_DIA M_TO_IN 0.833",
    "KX_Eqn16 g5: 20 N 22 21 0.0231 21 HOLE_DIA M_TO_IN A_F",
    "KX_Eqn17 g5: 20 H_CT 21 H_CT_H2O 24 22 62.2 21 RHOML KG_PER_CUM_TO_LB_PER_CUFT 21 0.5 20 1 N",
    "KX_Eqn18 g5: 20 AUX1 24 22 21 21 HOLE_DIA2 40 M_TO_IN 21 SURFL N_TO_MN 21 RHOML KG_PER_CUM_TO_LB_PER_CUFT 0.125",
    "KX_Eqn19 g5: 20 AUX2 24 22 RHOMV_IN RHOML 0.1",
    "KX_Eqn20 g5: 20 AUX3 24 22 HT H_CT 0.5",
    "KX_Eqn21 g5: 20 C_SB_FLOOD 21 0.144 21 21 FT_TO_M AUX1 21 21 AUX2 AUX3 SYS_FOAM_FAC",
};

// The option's value is stored as given when its valid set is widened first,
// so that case and texts outside the two correlations reach the type.
std::function<void(KX_TRAY_FLOOD&)> Method(const char* validLiteral, const char* value) {
  return [=](KX_TRAY_FLOOD& t) {
    KX_Value valid(KX_StrSetValue(validLiteral), 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
    t.FLOOD_CALC_METH.VALID().Assign(&valid);
    KX_Value v(value, 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
    EXPECT_EQ(t.FLOOD_CALC_METH.Assign(&v), KX_AssignDone);
  };
}

TEST_F(TrayFloodTest, TheOptionChoosesFairOrKisterHaasIgnoringCase) {
  struct Case {
    const char* valid;
    const char* value;
    bool fair;
  } cases[] = {
      {"Fair\"Kister-Haas\"", "Fair", true},
      {"fAIR\"Other\"", "fAIR", true},
      {"Fair\"Kister-Haas\"", "Kister-Haas", false},
      {"fAIR\"Other\"", "Other", false},
      {"", "", false},  // no valid set: the empty text
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_TRAY_FLOOD> d({}, Method(c.valid, c.value));
    EXPECT_STREQ(d.object->FLOOD_CALC_METH.v(), c.value);
    EXPECT_EQ(d.Trees(), c.fair ? Join({kTrayBefore, kFair, kTrayAfter}) : Join({kTrayBefore, kKisterHaas, kTrayAfter}))
        << c.value;
    EXPECT_EQ(d.Equations(), c.fair ? 14 : 17) << c.value;
    EXPECT_EQ(AllDiagnostics(), "") << c.value;
  }
}

TEST_F(TrayFloodTest, AnnouncesEveryVariableTermOfEachTreeRepeatsAndGlobalsIncluded) {
  Driven<KX_TRAY_FLOOD> fair;
  EXPECT_EQ(fair.Announced(),
            (std::vector<std::string>{"KX_Eqn1 g1 nz3", "KX_Eqn2 g2 nz3", "KX_Eqn3 g3 nz3", "KX_Eqn4 g4 nz3",
                                      "KX_Eqn5 g5 nz5", "KX_Eqn6 g5 nz4", "KX_Eqn7 g5 nz4", "KX_Eqn8 g5 nz4",
                                      "KX_Eqn9 g5 nz3", "KX_Eqn10 g5 nz2", "KX_Eqn11 g5 nz5", "KX_Eqn22 g6 nz3",
                                      "KX_Eqn23 g7 nz7", "KX_Eqn24 g8 nz3"}));
  EXPECT_EQ(fair.report.nonzeros, 52);
  kvt::ResetSession();
  Driven<KX_TRAY_FLOOD> kh(Settings{{"FLOOD_CALC_METH", "Kister-Haas"}});
  EXPECT_EQ(kh.Announced(),
            (std::vector<std::string>{"KX_Eqn1 g1 nz3", "KX_Eqn2 g2 nz3", "KX_Eqn3 g3 nz3", "KX_Eqn4 g4 nz3",
                                      "KX_Eqn12 g5 nz7", "KX_Eqn13 g5 nz3", "KX_Eqn14 g5 nz3", "KX_Eqn15 g5 nz7",
                                      "KX_Eqn16 g5 nz4", "KX_Eqn17 g5 nz5", "KX_Eqn18 g5 nz7", "KX_Eqn19 g5 nz3",
                                      "KX_Eqn20 g5 nz3", "KX_Eqn21 g5 nz6", "KX_Eqn22 g6 nz3", "KX_Eqn23 g7 nz7",
                                      "KX_Eqn24 g8 nz3"}));
  EXPECT_EQ(kh.report.nonzeros, 73);
  EXPECT_EQ(AllDiagnostics(), "");
}

// ---------------------------------------------------------------- solved trays

struct Tray {
  double ht, surfl, holeArea, activeArea, mwv, fv, mwl, fl, rhov, rhol, foam, weir, holeDia;
};

// The inputs fixed, and (with fixUnused) the members the chosen correlation
// does not use fixed where they stand; the solver leaves them alone either way.
Settings TraySettings(const Tray& t, bool fair, bool fixUnused = true) {
  Settings s;
  if (!fair) s.emplace_back("FLOOD_CALC_METH", "Kister-Haas");
  Fix(s, "HT", t.ht);
  Fix(s, "SURFL", t.surfl);
  Fix(s, "HOLE_AREA", t.holeArea);
  Fix(s, "ACTIVE_AREA", t.activeArea);
  Fix(s, "MWV_IN", t.mwv);
  Fix(s, "FV_IN", t.fv);
  Fix(s, "MWL", t.mwl);
  Fix(s, "FL", t.fl);
  Fix(s, "RHOV_IN", t.rhov);
  Fix(s, "RHOL", t.rhol);
  Fix(s, "SYS_FOAM_FAC", t.foam);
  Fix(s, "L_WEIR", t.weir);
  Fix(s, "HOLE_DIA", t.holeDia);
  if (fixUnused)
    for (const char* unused : fair ? std::vector<const char*>{"HOLE_DIA2", "Q_L", "A_F", "N", "H_CT", "H_CT_H2O"}
                                   : std::vector<const char*>{"FLOW_PARAM", "HOLE_AREA_CORR", "SURFL_CORR"})
      s.emplace_back(std::string(unused) + ".SPEC", "Fixed");
  return s;
}

// Two sieve trays. A: a hydrocarbon at moderate pressure, rho_V 3 kg/m3,
// rho_L 600 kg/m3, sigma 15 mN/m, 24-in spacing, 1/2-in holes, 8 % holes.
// B: an aqueous-organic system near atmospheric pressure, rho_V 1 kg/m3,
// rho_L 900 kg/m3, sigma 40 mN/m, 18-in spacing, 1/4-in holes, 10 % holes,
// foaming factor 0.9.
const Tray kTrayA = {0.6096, 0.015, 0.12, 1.5, 60, 240, 60, 200, 0.05, 10, 1.0, 1.0, 0.0127};
const Tray kTrayB = {0.4572, 0.04, 0.2, 2.0, 25, 520, 20, 600, 0.04, 45, 0.9, 1.2, 0.00635};

TEST_F(TrayFloodTest, FairSolvesToTheHandCalculatedFloodingFactor) {
  // Hand calculation (Fair 1961, entrainment flooding of sieve trays): flow
  // parameter F = (L/V)(rho_V/rho_L)^0.5; the chart's capacity at flooding
  // by its fit C = (-0.00667 ln F + 0.0192) exp((-0.434 F + 1.466) T_s) m/s,
  // times min(1, 0.5 + 5 A_h/A_a), (sigma/0.020)^0.2 and the foaming factor;
  // C_SB = u_V (rho_V/(rho_L - rho_V))^0.5 with u_V over the active area.
  struct Expected {
    Tray tray;
    double flowParam, csb, csbFlood, floodFactor;
    double chartCsbFlood;  // Fair's chart by another published fit
  } cases[] = {
      // A: F = (12000/14400)(3/600)^0.5; Q_V = 14400 kg/h / 3 kg/m3 = 1.3333 m3/s over 1.5 m2
      {kTrayA, 0.058925565, 0.063011663, 0.077869395, 0.80919677, 0.0853634},
      // B: F = (12000/13000)(1/900)^0.5; Q_V = 13000 kg/h / 1 kg/m3 = 3.6111 m3/s over 2 m2
      {kTrayB, 0.030769231, 0.060218649, 0.085202916, 0.70676747, 0.0900821},
  };
  for (const auto& c : cases)
    for (bool fixUnused : {true, false}) {
      SCOPED_TRACE(fixUnused ? "unused members fixed" : "unused members free");
      kvt::ResetSession();
      Driven<KX_TRAY_FLOOD> d(TraySettings(c.tray, true, fixUnused));
      kvt::SolveResult r = kvt::Solve(d.report);
      ASSERT_TRUE(r.Converged()) << r.message;
      // Left free, the members only Kister-Haas uses keep their values.
      EXPECT_EQ(r.unused.size(), fixUnused ? 0u : 6u);
      EXPECT_NEAR(Solved(r, "B1.FLOW_PARAM"), c.flowParam, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.C_SB"), c.csb, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.C_SB_FLOOD"), c.csbFlood, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.FLOOD_FAC"), c.floodFactor, 1e-7);
      // The chart itself: the fit of Lygeros and Magoulas (1986),
      // C = 0.0105 + 8.127e-4 T_s^0.755 exp(-1.463 F^0.842) m/s (T_s in mm),
      // with the same corrections; two fits of one chart agree to about 10 %.
      EXPECT_NEAR(Solved(r, "B1.C_SB_FLOOD") / c.chartCsbFlood, 1.0, 0.12);
      EXPECT_EQ(AllDiagnostics(), "");
    }
}

TEST_F(TrayFloodTest, KisterHaasSolvesToTheHandCalculatedFloodingFactor) {
  // Hand calculation with the SI form of the Kister-Haas correlation (Kister
  // and Haas 1990; Kister, Distillation Design, 1992): d_H in mm, sigma in
  // mN/m, rho in kg/m3, Q_L in m3/h per m of weir, h in mm, C in m/s:
  //   h_ct,H2O = 0.497 A_f^-0.791 d_H^0.833 / (1 + 0.013 Q_L^-0.59 A_f^-1.79)
  //   n = 0.00091 d_H / A_f,  h_ct = h_ct,H2O (996/rho_L)^(0.5 (1 - n))
  //   C_SB,flood = 0.0277 (d_H^2 sigma/rho_L)^0.125 (rho_V/rho_L)^0.1 (S/h_ct)^0.5
  // The type works in the correlation's US units; the SI constants are
  // rounded, so the two agree to a few tenths of a per cent.
  struct Expected {
    Tray tray;
    double liquidLoad;  // US gal/min per inch of weir
    double hct;         // m
    double csbFlood, floodFactor;
  } cases[] = {
      // A: Q_L = 12000 kg/h / 600 kg/m3 / 1 m = 20 m3/(h m) = 2.23666 gpm/in
      {kTrayA, 2.2366567, 0.031403643, 0.085526887, 0.73674682},
      // B: Q_L = 12000 kg/h / 900 kg/m3 / 1.2 m = 11.111 m3/(h m) = 1.24259 gpm/in
      {kTrayB, 1.2425870, 0.012587460, 0.081856413, 0.73566196},
  };
  for (const auto& c : cases)
    for (bool fixUnused : {true, false}) {
      SCOPED_TRACE(fixUnused ? "unused members fixed" : "unused members free");
      kvt::ResetSession();
      Driven<KX_TRAY_FLOOD> d(TraySettings(c.tray, false, fixUnused));
      kvt::SolveResult r = kvt::Solve(d.report);
      ASSERT_TRUE(r.Converged()) << r.message;
      EXPECT_EQ(r.unused.size(), fixUnused ? 0u : 3u);
      EXPECT_NEAR(Solved(r, "B1.Q_L") / c.liquidLoad, 1.0, 1e-5);
      EXPECT_NEAR(Solved(r, "B1.A_F"), c.tray.holeArea / c.tray.activeArea, 1e-12);
      EXPECT_NEAR(Solved(r, "B1.H_CT") / c.hct, 1.0, 0.005);
      EXPECT_NEAR(Solved(r, "B1.C_SB_FLOOD") / c.csbFlood, 1.0, 0.005);
      EXPECT_NEAR(Solved(r, "B1.FLOOD_FAC") / c.floodFactor, 1.0, 0.005);
      EXPECT_EQ(AllDiagnostics(), "");
    }
}

TEST_F(TrayFloodTest, FloorsAndCapsKeepTheResidualsFiniteAndBounded) {
  Driven<KX_TRAY_FLOOD> fair;
  KX_TRAY_FLOOD& t = *fair.object;
  // No vapour: the flow parameter's denominator is 1e-07 kg/h.
  t.FMV_IN.SetNumericValue(0.0);
  t.FML.SetNumericValue(2.0);
  t.RHOMV_IN.SetNumericValue(1.0);
  t.RHOML.SetNumericValue(4.0);
  t.FLOW_PARAM.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(t, "KX_Eqn5"), -2.0 / 1e-07 * 0.5);
  // A flow parameter of 0 gives ln(1e-30).
  t.AUX1.SetNumericValue(t.C2.v());
  EXPECT_DOUBLE_EQ(ResidualOf(t, "KX_Eqn6"), std::log(1e-30));
  // The uncorrected capacity never falls below 0.001.
  t.AUX1.SetNumericValue(-0.5);
  t.AUX3.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(t, "KX_Eqn8"), -0.001);
  // The hole-area correction reaches 1.0 at a hole-to-active ratio of 0.1.
  t.HOLE_AREA_CORR.SetNumericValue(0.0);
  t.ACTIVE_AREA.SetNumericValue(1.0);
  for (double ratio : {0.1, 0.25}) {
    t.HOLE_AREA.SetNumericValue(ratio);
    EXPECT_DOUBLE_EQ(ResidualOf(t, "KX_Eqn9"), -1.0) << ratio;
  }
  t.HOLE_AREA.SetNumericValue(0.06);
  EXPECT_DOUBLE_EQ(ResidualOf(t, "KX_Eqn9"), -0.8);

  kvt::ResetSession();
  Driven<KX_TRAY_FLOOD> kh(Settings{{"FLOOD_CALC_METH", "Kister-Haas"}});
  KX_TRAY_FLOOD& k = *kh.object;
  // No liquid: Q_L is taken as 1e-05 gpm/in inside the power; the product
  // H_CT_H2O (1 + ...) stands on the left.
  k.Q_L.SetNumericValue(0.0);
  k.A_F.SetNumericValue(0.1);
  k.HOLE_DIA.SetNumericValue(0.0254);
  k.H_CT_H2O.SetNumericValue(2.0);
  const double left = 2.0 * (1 + 0.0036 * std::pow(1e-05, -0.59) * std::pow(0.1, -1.79));
  const double right = 0.29 * (0.0254 * std::pow(0.1, -0.791)) * std::pow(0.0254 * 39.37008, 0.833);
  EXPECT_NEAR(ResidualOf(k, "KX_Eqn15") / (left - right), 1.0, 1e-12);
  EXPECT_TRUE(std::isfinite(ResidualOf(k, "KX_Eqn15")));
}

// The inspector as a person runs it on a tray: the inputs given and fixed
// with --fix, the flooding factor solved and printed.
TEST_F(TrayFloodTest, TheInspectorSolvesATrayToItsFloodingFactor) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun run = RunInspector(std::string("--library ") + KX_MODEL_LIBRARY +
                                        " TRAY_FLOOD --set FLOOD_CALC_METH=Kister-Haas --fix HT=0.6096 --fix L_WEIR=1.0"
                                        " --fix SURFL=0.015 --fix HOLE_DIA=0.0127 --fix HOLE_AREA=0.12"
                                        " --fix ACTIVE_AREA=1.5 --fix MWV_IN=60 --fix FV_IN=240 --fix MWL=60"
                                        " --fix FL=200 --fix RHOV_IN=0.05 --fix RHOL=10 --fix SYS_FOAM_FAC=1"
                                        " --fix FLOW_PARAM --fix HOLE_AREA_CORR --fix SURFL_CORR --solve");
  const std::string& out = run.out;
  EXPECT_EQ(run.status, 0) << out;
  EXPECT_NE(out.find("solve  converged"), std::string::npos) << out;
  // Values with their variable types' base units.
  EXPECT_NE(out.find("B1.HT = 0.6096 m  (fixed)"), std::string::npos) << out;
  EXPECT_NE(out.find("B1.FV_IN = 240 kmol/hr  (fixed)"), std::string::npos) << out;
  EXPECT_NE(out.find("  HT  [KX_LENGTH, none]  \"Tray spacing\"  = 0.6096 m  fixed\n"), std::string::npos) << out;
  // Tray A of the hand calculations: C_SB 0.063012 m/s against 0.085373 at flooding.
  EXPECT_NE(out.find("B1.C_SB = 0.06301166267 m/s\n"), std::string::npos) << out;
  EXPECT_NE(out.find("B1.FLOOD_FAC = 0.738071"), std::string::npos) << out;
  EXPECT_NE(out.find("diagnostics\n  none"), std::string::npos) << out;
}

// The Fair point of a tray solved by the inspector from the type's default
// starting values, the members only Kister-Haas uses left free. Reference
// (Fair's chart by the fit in FairSolvesToTheHandCalculatedFloodingFactor,
// computed apart from the library):
//   python3 -c "import math; L=220*78; V=250*78; rv=0.1*78; rl=10*78;
//     F=L/V*math.sqrt(rv/rl); C=(-0.00667*math.log(F)+0.0192)*math.exp((-0.434*F+1.466)*0.6)
//     *min(1,0.5+5*0.1/1.5)*(0.02/0.020)**0.2; u=V/rv/3600/1.5; s=u*math.sqrt(rv/(rl-rv)); print(F,C,s,s/C)"
//   F 0.088, C_SB,flood 0.069503886777666, C_SB 0.046529528484222774, flooding factor 0.6694521794596143
TEST_F(TrayFloodTest, TheInspectorSolvesTheFairPointFromDefaultValues) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun run =
      RunInspector(std::string("--library ") + KX_MODEL_LIBRARY +
                   " TRAY_FLOOD --set FLOOD_CALC_METH=Fair --fix HT=0.6 --fix L_WEIR=1.2"
                   " --fix SURFL=0.02 --fix HOLE_DIA=0.0127 --fix HOLE_AREA=0.1"
                   " --fix ACTIVE_AREA=1.5 --fix MWV_IN=78 --fix FV_IN=250 --fix MWL=78"
                   " --fix FL=220 --fix RHOV_IN=0.1 --fix RHOL=10 --fix SYS_FOAM_FAC --solve --json");
  const std::string& out = run.out;
  ASSERT_NE(run.status, -1) << out;
  EXPECT_EQ(run.status, 0) << out;
  EXPECT_NE(out.find("\"solve\": {\"status\": \"converged\""), std::string::npos) << out;
  auto value = [&](const std::string& name) { return SolvedValue(out, "B1." + name); };
  EXPECT_NEAR(value("FLOW_PARAM"), 0.088, 1e-12) << out;
  EXPECT_NEAR(value("C_SB_FLOOD"), 0.069503886777666, 1e-12);
  EXPECT_NEAR(value("C_SB"), 0.046529528484222774, 1e-12);
  EXPECT_NEAR(value("FLOOD_FAC"), 0.6694521794596143, 1e-10);
  // The Kister-Haas members keep the type's starting values, and are named.
  EXPECT_EQ(value("H_CT"), 1.0);
  EXPECT_EQ(value("A_F"), 0.5);
  EXPECT_NE(out.find("\"unused\": [\"B1.HOLE_DIA2\", \"B1.H_CT\", \"B1.H_CT_H2O\", \"B1.A_F\", \"B1.Q_L\", \"B1.N\"]"),
            std::string::npos)
      << out;
  for (const char* unit :
       {"\"B1.HT\": \"m\"", "\"B1.SURFL\": \"N/m\"", "\"B1.C_SB\": \"m/s\"", "\"B1.FL\": \"kmol/hr\""})
    EXPECT_NE(out.find(unit), std::string::npos) << unit;
  EXPECT_EQ(out.find("\"B1.FLOOD_FAC\": \""), std::string::npos) << "a dimensionless variable has no unit";
}

}  // namespace
