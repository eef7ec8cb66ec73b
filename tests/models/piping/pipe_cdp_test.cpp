// The lumped pipe: registration, the submodels and elements its assignments
// call for, the equation counts per phase case and heat option, the trees
// where its equations were settled or mended (the outlet density of a
// liquid, the three-phase liquid fraction, the start-up volume), a duty no
// heat option gives, and the pressure-drop elements' segment length, which
// is the user's.
#include "models/piping/pipe_cdp.h"

#include <cmath>
#include <set>

#include "kvt_components.h"
#include "kvt_links.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class PipeCdpTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  }
};

TEST_F(PipeCdpTest, RegistersItsMembersWithEachIndexSetBeforeItsArray) {
  KX_PIPE_CDP p(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 142u);  // its own 142 after the generic base's
  const std::vector<std::string> own(names.end() - 142, names.end());
  EXPECT_EQ(own.front(), "DELTA_T");
  EXPECT_EQ(std::vector<std::string>(own.end() - 20, own.end()), (std::vector<std::string>{"IN_F",
                                                                                           "OUT_P",
                                                                                           "KX_PVAPI_SET1",
                                                                                           "PVAPI",
                                                                                           "KX_PVAPO_SET1",
                                                                                           "PVAPO",
                                                                                           "KX_PLIQI_SET1",
                                                                                           "PLIQI",
                                                                                           "KX_PLIQO_SET1",
                                                                                           "PLIQO",
                                                                                           "KX_PFLASH2I_SET1",
                                                                                           "PFLASH2I",
                                                                                           "KX_PFLASH2O_SET1",
                                                                                           "PFLASH2O",
                                                                                           "KX_PFLASH3I_SET1",
                                                                                           "PFLASH3I",
                                                                                           "KX_PFLASH3O_SET1",
                                                                                           "PFLASH3O",
                                                                                           "KX_PCALC_SET1",
                                                                                           "PCALC"}));
  EXPECT_EQ(p.FindProperty("IN_F")->RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(p.FindProperty("OUT_P")->RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(DescriptionOf(p, "LF_IN"), "Inlet liqud phase molar faction");
  EXPECT_EQ(DescriptionOf(p, "P_MIN"), "Pressure lower limit (bar)");
  EXPECT_EQ(DescriptionOf(p, "L_EQV"), "-");
  EXPECT_STREQ(KX_PIPE_CDP::KX_ContainerId(), "Model PIPE_CDP\tV10");
}

TEST_F(PipeCdpTest, TheValidPhasesChooseOnePairOfSubmodelsAndBothElementsAlwaysExist) {
  const struct {
    const char* phases;
    const char* pair;  // the index sets holding {1}
  } cases[] = {{"vapor-only", "PVAP"},
               {"Liquid-Only", "PLIQ"},
               {"Vapor-Liquid", "PFLASH2"},
               {"Vapor-Liquid-Liquid", "PFLASH3"},
               {"Solid-Only", ""}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER"});
    Driven<KX_PIPE_CDP> d(Settings{{"VALIDPHASES", c.phases}});
    KX_PIPE_CDP& p = *d.object;
    const std::pair<KX_INTEGERSET*, std::string> sets[] = {
        {&p.KX_PVAPI_SET1, "PVAP"},       {&p.KX_PVAPO_SET1, "PVAP"},       {&p.KX_PLIQI_SET1, "PLIQ"},
        {&p.KX_PLIQO_SET1, "PLIQ"},       {&p.KX_PFLASH2I_SET1, "PFLASH2"}, {&p.KX_PFLASH2O_SET1, "PFLASH2"},
        {&p.KX_PFLASH3I_SET1, "PFLASH3"}, {&p.KX_PFLASH3O_SET1, "PFLASH3"}};
    for (const auto& s : sets)
      EXPECT_EQ(Elements(s.first->v()), s.second == c.pair ? std::vector<int>{1} : std::vector<int>{})
          << c.phases << " " << s.second;
    EXPECT_EQ(Elements(p.KX_PCALC_SET1.v()), (std::vector<int>{1, 2})) << c.phases;
    // The index sets get their values before and after the other statements.
    int passes = 0;
    for (const auto& a : kvt::Assignments()) passes += a.target == "B1.KX_PCALC_SET1" && a.statement == 23 ? 1 : 0;
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

// With n components everywhere: 83 + 3n single phase, 96 + 7n two phases,
// 112 + 11n three phases, 63 + n for any other phases, each one less where
// no equation gives Q ("Thermal" with neither ambient heat nor heat flux):
// the flowsheet then specifies Q.
TEST_F(PipeCdpTest, EquationCountsPerPhaseCaseAndHeatOption) {
  const int n = 3;
  const struct {
    const char* phases;
    int count;
  } phases[] = {{"Vapor-Only", 83 + 3 * n},
                {"Liquid-Only", 83 + 3 * n},
                {"Vapor-Liquid", 96 + 7 * n},
                {"Vapor-Liquid-Liquid", 112 + 11 * n},
                {"Liquid-FreeWater", 63 + n}};
  const struct {
    const char* option;
    const char* ambient;
    const char* flux;
    int withoutQ;  // 1 where no branch of the option gives Q
  } heat[] = {{"Adiabatic", "Yes", "Yes", 0},
              {"Linear temperature profile", "No", "No", 0},
              {"Constant temperature", "No", "Yes", 0},
              {"Thermal", "Yes", "Yes", 0},
              {"Thermal", "Yes", "No", 0},
              {"Thermal", "No", "Yes", 0},
              {"Thermal", "No", "No", 1}};
  for (const auto& p : phases)
    for (const auto& h : heat) {
      kvt::ResetSession();
      kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
      Driven<KX_PIPE_CDP> d(
          Settings{{"VALIDPHASES", p.phases}, {"HTOPT", h.option}, {"HTSPEC", h.ambient}, {"HFLUX", h.flux}});
      const std::string trace = std::string(p.phases) + ", " + h.option + " " + h.ambient + " " + h.flux;
      EXPECT_EQ(d.object->m_kx.localEquations, p.count - h.withoutQ) << trace;
      // The statements that give Q: the required duty (group 104) or the
      // heat transfer (group 105).
      int duties = 0;
      for (const std::string& t : d.Trees()) {
        const std::string group = t.substr(t.find(" g") + 2, 4);
        duties += group == "104:" || group == "105:" ? 1 : 0;
      }
      EXPECT_EQ(duties, 1 - h.withoutQ) << trace;
      EXPECT_EQ(AllDiagnostics(), "") << trace;
    }
}

TEST_F(PipeCdpTest, TheVapourOnlyAdiabaticPipeCallsNineProcedures) {
  Driven<KX_PIPE_CDP> d(Settings{{"VALIDPHASES", "Vapor-Only"}, {"HTOPT", "Adiabatic"}});
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{
                           "KX_Eqn128 g103 KXProc_PDIVIDE site 153843064 mode 20 eq1",
                           "KX_Eqn129 g104 KXProc_PQSPEC site 153843640 mode 5 eq1",
                           "KX_Eqn145 g109 KXProc_PVISC_VAP site 153846008 mode 0 eq1",
                           "KX_Eqn146 g109 KXProc_PVISC_VAP site 153844024 mode 0 eq1",
                           "KX_Eqn159 g110 KXProc_PSURF_TENS site 153847800 mode 0 eq1",
                           "KX_Eqn160 g110 KXProc_PSURF_TENS site 153846264 mode 0 eq1",
                           "KX_Eqn165 g113 KXProc_PPIPCBR site 153847928 mode 0 eq1",
                           "KX_Eqn166 g114 KXProc_PPIPCBR site 153846648 mode 0 eq1",
                           "KX_Eqn209 g145 KXProc_PMINRAMP site 153850872 mode 0 eq1",
                       }));
  // The outlet viscosity at the outlet's T and P with the inlet's mole fractions.
  const std::vector<std::string> trees = d.Trees();
  EXPECT_NE(std::find(trees.begin(), trees.end(),
                      "KX_Eqn146 g109: VISG - Ostrel.RQ55IF_spviscvap[1](OUT_P.T, OUT_P.P, IN_F.Z(ETHANOL), "
                      "IN_F.Z(METHANOL), IN_F.Z(WATER))"),
            trees.end());
}

TEST_F(PipeCdpTest, SettledAndMendedTrees) {
  Driven<KX_PIPE_CDP> liquid(
      Settings{{"VALIDPHASES", "Liquid-Only"}, {"HTOPT", "Thermal"}, {"HTSPEC", "Yes"}, {"HFLUX", "Yes"}});
  std::vector<std::string> trees = liquid.Trees();
  auto find = [&](const std::string& head) {
    for (const auto& t : trees)
      if (t.compare(0, head.size(), head) == 0) return t;
    return std::string("(no " + head + ")");
  };
  // The outlet mixture density of a liquid alone is the inlet liquid's.
  EXPECT_EQ(find("KX_Eqn106 "), "KX_Eqn106 g101: 20 RHO_OUT RHOL_IN");
  // The start-up volume 0.5 FVOL0 (|TAU - MTIME| + TAU - MTIME).
  EXPECT_EQ(find("KX_Eqn97 "),
            "KX_Eqn97 g97: 20 V 19 20 VCULM VCULM_OLD 21 0.5 21 FVOL0 20 19 39 20 TAU MTIME TAU MTIME");
  EXPECT_EQ(find("KX_Eqn130 "),
            "KX_Eqn130 g105: 20 Q 19 21 21 UCF6 U 21 21 PI DIAM 21 L 20 21 0.5 19 TAMB_OUT TAMB_IN OUT_P.T 21 22 "
            "21 UCF6 QAD UCF15 L");
  const std::vector<std::string> announced = liquid.Announced();
  EXPECT_NE(std::find(announced.begin(), announced.end(), "KX_Eqn97 g97 nz8"), announced.end());
  EXPECT_NE(std::find(announced.begin(), announced.end(), "KX_Eqn130 g105 nz13"), announced.end());

  // Once the run is longer than TAU, V is the volume that entered during
  // the last TAU hours and nothing more.
  KX_PIPE_CDP& p = *liquid.object;
  p.V.SetNumericValue(2.0);
  p.VCULM.SetNumericValue(12.0);
  p.VCULM_OLD.SetNumericValue(10.0);
  p.FVOL0.SetNumericValue(3.0);
  p.TAU.SetNumericValue(1.0);
  for (double elapsed : {1.0, 2.0, 5.0}) {
    p.MTIME.SetNumericValue(elapsed);
    EXPECT_EQ(ResidualOf(p, "KX_Eqn97"), 0.0) << elapsed;
  }
  // Before it, the part of TAU before the start came in at FVOL0.
  p.MTIME.SetNumericValue(0.25);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn97"), -3.0 * 0.75, 1e-12);

  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  Driven<KX_PIPE_CDP> three(
      Settings{{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"HTOPT", "Thermal"}, {"HTSPEC", "No"}, {"HFLUX", "No"}});
  trees = three.Trees();
  // The liquid is the sum of the two liquids.
  EXPECT_EQ(find("KX_Eqn117 "), "KX_Eqn117 g101: 20 LF_IN 19 LF1_IN LF2_IN");
  EXPECT_EQ(find("KX_Eqn118 "), "KX_Eqn118 g101: 20 LF_OUT 19 LF1_OUT LF2_OUT");
  // No heat option gives Q: nothing of group 105 is sent.
  for (const std::string& t : trees) EXPECT_EQ(t.find(" g105:"), std::string::npos) << t;
  EXPECT_EQ(three.Calls().size(), 12u);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Each element integrates over the pipe's L_EQV (the externals map gives its
// DX that name). The pipe assigns nothing to L_EQV (its statements are 1 to
// 41): the user gives it, the pipe's length or an equivalent length with
// fittings, and the elements read what the user gave.
TEST_F(PipeCdpTest, TheElementsSegmentLengthIsTheUsersEquivalentLength) {
  Settings s{{"VALIDPHASES", "Liquid-Only"}};
  Fix(s, "L", 120.0);
  Driven<KX_PIPE_CDP> d(s);
  KX_PIPE_CDP& p = *d.object;
  std::set<int> statements;
  for (const auto& a : kvt::Assignments()) {
    EXPECT_NE(Relative(a.target, "B1"), "L_EQV") << a.statement;
    if (Relative(a.target, "B1").find('.') == std::string::npos) statements.insert(a.statement);
  }
  EXPECT_EQ(*statements.begin(), 1);
  EXPECT_EQ(*statements.rbegin(), 41);
  EXPECT_EQ(statements.size(), 41u);
  EXPECT_NE(p.L_EQV.Spec(), KX_FIXED);
  for (int i : {1, 2}) {
    kvt::LinkView view;
    ASSERT_TRUE(kvt::ViewLink(*(*p.PCALC)(i).FindProperty("DX"), view));
    EXPECT_TRUE(view.bound);
    EXPECT_EQ(view.target, "B1.L_EQV") << i;
    ASSERT_TRUE(kvt::ViewLink(*(*p.PCALC)(i).FindProperty("DIAM"), view));
    EXPECT_EQ(view.target, "B1.DIAM") << i;
  }
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER"});
  Fix(s, "L_EQV", 150.0);
  Driven<KX_PIPE_CDP> fittings(s);
  EXPECT_EQ(fittings.object->L_EQV.v(), 150.0);
  EXPECT_EQ(fittings.object->L_EQV.Spec(), KX_FIXED);
  EXPECT_EQ((*(*fittings.object->PCALC)(1).DX).v(), 150.0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Water through the whole pipe: at the state where both ends carry 998.031
// kg/m3 (55.4 kmol/m3 of 18.015 kg/kmol) of 1 cP at 1 m/s in a 0.1 m pipe
// of 100 m and 45 um roughness, the elements' routine, the pipe's links to
// its elements and its mean of their drops all hold with the outlet
// 0.100832508102978 bar below the inlet: Darcy-Weisbach with Churchill's
// friction factor, as python3-fluids gives it:
//   /usr/bin/python3 -c "from math import pi; from fluids.friction import one_phase_dP; rho=55.4*18.015;
//   print(one_phase_dP(m=rho*pi*0.1**2/4, rho=rho, mu=1e-3, D=0.1, roughness=4.5e-5, L=100.0,
//   Method='Churchill_1977')/1e5)"
// (The stand-in's solver holds time derivatives at their values, so it
// cannot solve the pipe's clock, -1 + dMTIME/dt (3600 / TIMESCALER) = 0,
// for a steady state; the state is set and every equation on the drop's
// path evaluated.)
TEST_F(PipeCdpTest, WaterFrictionDropOfThePipeIsDarcyWeisbachWithChurchillsFactor) {
  using Vars = std::initializer_list<KX_VarParam*>;
  const double drop = 0.100832508102978, rho = 55.4, mw = 18.015, inlet = 5.0;
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER"});
  Settings s{{"VALIDPHASES", "Liquid-Only"}, {"HLDTYP", "Homogeneous"}, {"FRICTYP", "Churchill"}};
  Fix(s, "L", 100.0);
  Fix(s, "DIAM", 0.1);
  Fix(s, "RUFF", 4.5e-5);
  Fix(s, "EFF", 1.0);
  Fix(s, "ANGLE", 0.0);
  Fix(s, "L_EQV", 100.0);  // no fittings: the elements integrate over the pipe's length
  Driven<KX_PIPE_CDP> d(s);
  KX_PIPE_CDP& p = *d.object;
  auto set = [](KX_VarParam& v, double x) { v.SetNumericValue(x); };
  set(p.IN_F.P, inlet);
  set(p.OUT_P.P, inlet - drop);
  set(p.RELRUF, 4.5e-4);
  for (KX_VarParam* v : Vars{&p.VEL_IN, &p.VEL, &p.VISL_IN, &p.VISL, &p.VISG_IN, &p.VISG, &p.LFVOL_IN, &p.LFVOL})
    set(*v, 1.0);
  for (KX_VarParam* v : Vars{&p.RHO_IN, &p.RHO_OUT}) set(*v, rho);
  set(p.MW, mw);
  for (KX_VarParam* v : Vars{&p.SIGMA1_IN, &p.SIGMA1}) set(*v, 0.072);
  for (KX_VarParam* v : Vars{&p.DP_FR_IN, &p.DP_FR, &p.PDROP1, &p.PDROP2, &p.P_DROP}) set(*v, drop);
  for (KX_VarParam* v : Vars{&p.DP_ELV_IN, &p.DP_ELV, &p.DP_ACC_IN, &p.DP_ACC}) set(*v, 0.0);
  for (int i : {1, 2}) {
    KX_PIPEPRESCALC& e = (*p.PCALC)(i);
    set(e.P_OUT, i == 1 ? inlet : inlet - drop);
    for (KX_VarParam* v : Vars{&e.VEL, &e.VISL, &e.VISG, &e.VISMX, &e.LFVOL, &e.ML_FAC}) set(*v, 1.0);
    for (KX_VarParam* v : Vars{&e.RHOL, &e.RHOV}) set(*v, rho);
    for (KX_VarParam* v : Vars{&e.MWL, &e.MWV}) set(*v, mw);
    for (KX_VarParam* v : Vars{&e.RHOML, &e.RHOMV, &e.RHOM}) set(*v, rho * mw);
    set(e.SIGMA1, 0.072);
    set(e.REYNO, p.REYNO_IN.v());
    set(e.FTP, i == 1 ? p.FTP_IN.v() : p.FTP.v());
    for (KX_VarParam* v : Vars{&e.DP_FRIC_C, &e.DP_FR}) set(*v, drop);
    for (KX_VarParam* v : Vars{&e.DP_ELV, &e.DP_ACC}) set(*v, 0.0);
    // Every equation of the element holds, its routine's friction drop over
    // L_EQV among them.
    for (const auto& r : e.EvaluateResiduals()) {
      EXPECT_TRUE(r.ok) << i << " " << r.label;
      EXPECT_NEAR(r.value, 0.0, 1e-12) << i << " " << r.label;
    }
  }
  // The pipe's links to its elements and its drop.
  for (int k = 167; k <= 208; ++k) {
    const std::string label = "KX_Eqn" + std::to_string(k);
    if (!WithLabel(p, label).empty()) {
      EXPECT_NEAR(ResidualOf(p, label), 0.0, 1e-12) << label;
    }
  }
  // A drop ten per cent larger does not hold.
  set(p.P_DROP, 1.1 * drop);
  EXPECT_GT(std::fabs(ResidualOf(p, "KX_Eqn208")), 0.009);
}

}  // namespace
