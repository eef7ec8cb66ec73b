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

// The solved trays (Fair, Kister-Haas) are reference cases:
// tests/reference/columns.cases.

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
  EXPECT_NE(out.find("B1.HT = 0.6096  (fixed)"), std::string::npos) << out;
  // Tray A of the hand calculations: C_SB 0.063012 m/s against 0.085373 at flooding.
  EXPECT_NE(out.find("B1.C_SB = 0.06301166267\n"), std::string::npos) << out;
  EXPECT_NE(out.find("B1.FLOOD_FAC = 0.738071"), std::string::npos) << out;
  EXPECT_NE(out.find("diagnostics\n  none"), std::string::npos) << out;
}

}  // namespace
