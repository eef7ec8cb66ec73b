// The lumped pipe with reverse flow and polymer, driven inside a holder that
// supplies its externals: registration, the submodels its assignments call
// for, equation counts per phase case and option, the labels, IFs and calls
// of reverse flow, plug flow and polymer, the mends (a vapor with polymer,
// a polymer switch without polymer components), the reverse-flow sign
// rules and a water flow against Darcy-Weisbach.
#include "models/piping/pipe_cdp2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <tuple>

#include "held_drive.h"
#include "kvt_components.h"
#include "kvt_links.h"
#include "test_support.h"

using namespace testing_support;

namespace {

const char* const kPhases[] = {
    "Vapor-Only", "Liquid-Only", "Liquid-FreeWater", "Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"};

class PipeCdp2Test : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components();
  }
  // Three components, the last a polymer of two segments.
  static void Components(bool polymer = true) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    if (!polymer) return;
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("ETHANOL"));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
  }
  static int Count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
  }
};

TEST_F(PipeCdp2Test, RegistersItsMembersInOrderWithEachIndexSetBeforeItsArray) {
  KX_PIPE_CDP2 p(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 219u);
  const std::vector<std::string> own(names.end() - 219, names.end());
  const std::pair<int, const char*> at[] = {{1, "DELTA_T"},         {4, "GLOBALRFLOW"},  {15, "ANGLE"},
                                            {32, "VALIDPHASES"},    {33, "TIMESCALER"},  {35, "PFREFFECT"},
                                            {36, "AREA_PIPE"},      {129, "VISMX_IN"},   {130, "X_IN"},
                                            {140, "Z_OUT"},         {141, "IN_F_F"},     {163, "OUT_P_AVREV"},
                                            {164, "KX_PVAPI_SET1"}, {165, "PVAPI"},      {188, "KX_PCALC_SET1"},
                                            {189, "PCALC"},         {190, "POLYMER"},    {192, "PS"},
                                            {213, "WPOUT"},         {214, "IN_F_ZMOMC"}, {219, "OUT_P_SFLOWC"}};
  for (const auto& [position, name] : at) EXPECT_EQ(own[position - 1], name) << position;
  int described = 0;
  for (const auto& n : own) described += DescriptionOf(p, n.c_str()) != "-" ? 1 : 0;
  EXPECT_EQ(described, 94);
  EXPECT_EQ(DescriptionOf(p, "GLOBALRFLOW"), "Simulation supports reverse flow");
  EXPECT_EQ(DescriptionOf(p, "LF_IN"), "Inlet liqud phase molar faction");
  EXPECT_EQ(DescriptionOf(p, "PFREFFECT"), "Model pipe time delay assuming plug flow");
  EXPECT_EQ(DescriptionOf(p, "PS"), "Polymer parachor");
  for (const auto& n : own) EXPECT_EQ(p.FindProperty(n.c_str())->RegisteredDirection(), KX_DirNone) << n;
  EXPECT_STREQ(KX_PIPE_CDP2::KX_ContainerId(), "Model PIPE_CDP2\tV10");
  EXPECT_EQ(std::strlen(KX_PIPE_CDP2::KX_ContainerId()), 19u);
  EXPECT_TRUE(p.ContainerDerivesFrom("model pipe_cdp2\tv10"));
}

TEST_F(PipeCdp2Test, AssignmentsSizeOnePairOfSubmodelsAndFollowTheSwitches) {
  for (const char* phases : kPhases) {
    kvt::ResetSession();
    Components();
    HeldDrive<KX_PIPE_CDP2> d(Settings{{"VALIDPHASES", phases}, {"POLYMERPROP", "yes"}});
    KX_PIPE_CDP2& p = d.object;
    const std::pair<KX_INTEGERSET*, const char*> sets[] = {{&p.KX_PVAPI_SET1, "Vapor-Only"},
                                                           {&p.KX_PVAPO_SET1, "Vapor-Only"},
                                                           {&p.KX_PLIQI_SET1, "Liquid-Only"},
                                                           {&p.KX_PLIQO_SET1, "Liquid-Only"},
                                                           {&p.KX_PLIQWI_SET1, "Liquid-FreeWater"},
                                                           {&p.KX_PLIQWO_SET1, "Liquid-FreeWater"},
                                                           {&p.KX_PFLASH2I_SET1, "Vapor-Liquid"},
                                                           {&p.KX_PFLASH2O_SET1, "Vapor-Liquid"},
                                                           {&p.KX_PFLASH2WI_SET1, "Vapor-Liquid-FreeWater"},
                                                           {&p.KX_PFLASH2WO_SET1, "Vapor-Liquid-FreeWater"},
                                                           {&p.KX_PFLASH3I_SET1, "Vapor-Liquid-Liquid"},
                                                           {&p.KX_PFLASH3O_SET1, "Vapor-Liquid-Liquid"}};
    for (const auto& [set, owner] : sets)
      EXPECT_EQ(Elements(set->v()), std::string(owner) == phases ? std::vector<int>{1} : std::vector<int>{})
          << phases << " " << owner;
    EXPECT_EQ(Elements(p.KX_PCALC_SET1.v()), (std::vector<int>{1, 2}));
    // The polymer switch reaches the configuration's two liquid-bearing
    // submodels, with the segments.
    int polymerStatements = 0;
    for (const auto& a : kvt::Assignments())
      polymerStatements += a.statement >= 72 && a.statement <= 91 && a.target.rfind("HOLDER.B1.", 0) == 0 ? 1 : 0;
    EXPECT_EQ(polymerStatements, std::string(phases) == "Vapor-Only" ? 0 : 4) << phases;
    EXPECT_EQ(SetSize(p.SEGMENTS.v()), 2);
    EXPECT_EQ(AllDiagnostics(), "") << phases;
  }
  // Defaults: the statements' values, lower bounds only without reverse flow.
  kvt::ResetSession();
  Components();
  HeldDrive<KX_PIPE_CDP2> one(Settings{{"VALIDPHASES", "Liquid-Only"}});
  EXPECT_EQ((*one.object.PI).v(), 3.141593);
  EXPECT_EQ((*one.object.T_MIN).v(), -253.15);
  EXPECT_NEAR((*one.object.Z_IN)("WATER").v(), 1.0 / 3, 1e-15);
  EXPECT_EQ((*one.object.PS)("SEG2").v(), 181.8);
  EXPECT_EQ(one.object.QR.Spec(), KX_FIXED);
  EXPECT_EQ(one.object.VCUM.Spec(), KX_INITIAL);
  EXPECT_EQ(one.object.VEL.LOWER().v(), 0.0);
  kvt::ResetSession();
  Components();
  HeldDrive<KX_PIPE_CDP2> reverse(
      Settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  EXPECT_LT(reverse.object.VEL.LOWER().v(), 0.0);
  for (const auto& a : kvt::Assignments()) EXPECT_FALSE(a.statement >= 62 && a.statement <= 68) << a.target;
  EXPECT_EQ(AllDiagnostics(), "");
}

// The figures with n components, reverse flow off and both own options
// "No": 90 + 5n single vapor or liquid, 109 + 11n liquid and free water,
// 103 + 9n vapor and liquid, 119 + 13n vapor and two liquids, 70 + 3n for
// any other phases. Reverse flow adds 3 + n, plug flow 7 + n.
TEST_F(PipeCdp2Test, EquationCountsPerPhaseCaseAndOption) {
  const int n = 3;
  const struct {
    const char* phases;
    int count;
  } cases[] = {{"Vapor-Only", 90 + 5 * n},
               {"Liquid-Only", 90 + 5 * n},
               {"Liquid-FreeWater", 109 + 11 * n},
               {"Vapor-Liquid", 103 + 9 * n},
               {"Vapor-Liquid-FreeWater", 119 + 13 * n},
               {"Vapor-Liquid-Liquid", 119 + 13 * n},
               {"Solid-Only", 70 + 3 * n}};
  for (const auto& c : cases)
    for (bool reverse : {false, true})
      for (bool plug : {false, true}) {
        kvt::ResetSession();
        Components();
        HeldDrive<KX_PIPE_CDP2> d(Settings{{"VALIDPHASES", c.phases},
                                           {"GLOBALRFLOW", reverse ? "true" : "false"},
                                           {"PDRIVEN", "true"},
                                           {"PFREFFECT", plug ? "Yes" : "No"}});
        const std::string trace = std::string(c.phases) + (reverse ? " reverse" : "") + (plug ? " plug" : "");
        EXPECT_EQ(d.Equations(), c.count + (reverse ? 3 + n : 0) + (plug ? 7 + n : 0)) << trace;
        EXPECT_EQ(d.report.conditions, (reverse ? 4 : 1) + (plug ? 5 : 0)) << trace;  // KX_If45 without reverse
        EXPECT_EQ(AllDiagnostics(), "") << trace;
      }
}

// Every phase case under every combination of the switches: announced and
// sent alike, with no diagnostic from the host; the polymer adds
// equations, never takes the liquid properties twice.
TEST_F(PipeCdp2Test, EveryPhaseCaseUnderEverySwitchIsClean) {
  std::set<std::string> used;  // every label some case sends
  for (const char* phases : kPhases)
    for (const char* polymer : {"No", "Yes"})
      for (const char* plug : {"No", "Yes"})
        for (const char* reverse : {"false", "true"}) {
          kvt::ResetSession();
          Components();
          HeldDrive<KX_PIPE_CDP2> d(Settings{{"VALIDPHASES", phases},
                                             {"POLYMERPROP", polymer},
                                             {"PFREFFECT", plug},
                                             {"GLOBALRFLOW", reverse},
                                             {"PDRIVEN", "true"}});
          const std::string trace = std::string(phases) + " " + polymer + " " + plug + " " + reverse;
          for (const auto& r : d.report.objects) {
            if (r.object == &d.object) {
              EXPECT_EQ(r.setUpCount, r.sentCount) << trace;
            }
          }
          const std::vector<std::string> labels = d.Labels();
          used.insert(labels.begin(), labels.end());
          // Each liquid viscosity has one equation: from a link, a liquid
          // property procedure or the polymer's.
          const int viscosityIn = Count(labels, "KX_Eqn271") + Count(labels, "KX_Eqn280") + Count(labels, "KX_Eqn286") +
                                  Count(labels, "KX_Eqn375") + Count(labels, "KX_Eqn391");
          EXPECT_EQ(viscosityIn, 1) << trace;
          EXPECT_EQ(AllDiagnostics(), "") << trace;
        }
  // The heat options' other statements, not pressure driven.
  for (const auto& [spec, flux] :
       {std::pair<const char*, const char*>{"Yes", "Yes"}, {"Yes", "No"}, {"No", "Yes"}, {"No", "No"}}) {
    kvt::ResetSession();
    Components();
    HeldDrive<KX_PIPE_CDP2> d(Settings{{"HTOPT", "Thermal"}, {"HTSPEC", spec}, {"HFLUX", flux}, {"PDRIVEN", "false"}});
    const std::vector<std::string> labels = d.Labels();
    used.insert(labels.begin(), labels.end());
  }
  // Every label from KX_Eqn1 to KX_Eqn436 is used, and no other (a vapor
  // alone with the polymer takes the overall fluid's branch, so KX_Eqn271
  // and KX_Eqn273 stay with the vapor without polymer).
  std::set<std::string> all;
  for (int k = 1; k <= 436; ++k) all.insert("KX_Eqn" + std::to_string(k));
  std::vector<std::string> missing, extra;
  std::set_difference(all.begin(), all.end(), used.begin(), used.end(), std::back_inserter(missing));
  std::set_difference(used.begin(), used.end(), all.begin(), all.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});
}

// Group 209 with n components, p polymers and s segments (vapor and
// liquid, no reverse flow, no plug flow): 4n + 4p + 5s + 18; plug flow
// adds s + 2, reverse flow takes 4 + 2s. The liquid procedures of the
// viscosities and surface tensions give way to the polymer's.
TEST_F(PipeCdp2Test, PolymerStatementsCountAndReplaceTheLiquidProperties) {
  const int n = 3, p = 1, s = 2;
  const int base = 103 + 9 * n - 4;  // no liquid viscosity or surface tension procedures
  HeldDrive<KX_PIPE_CDP2> d(Settings{{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}});
  EXPECT_EQ(d.Equations(), base + 4 * n + 4 * p + 5 * s + 18);
  const std::vector<std::string> labels = d.Labels();
  for (const char* gone : {"KX_Eqn286", "KX_Eqn287", "KX_Eqn290", "KX_Eqn291"})
    EXPECT_EQ(Count(labels, gone), 0) << gone;
  EXPECT_EQ(Count(labels, "KX_Eqn357"), n);  // one molar weight per component
  EXPECT_EQ(Count(labels, "KX_Eqn359"), s);
  EXPECT_EQ(Count(labels, "KX_Eqn395"), n - p);  // liquid without polymer over C - POLYMER
  EXPECT_EQ(Count(labels, "KX_Eqn397"), p);
  EXPECT_EQ(Count(labels, "KX_Eqn420"), s);  // the submodel's segments
  // Heat (2), vapor viscosities (2), friction factors (2), the molar
  // weights and the six polymer-aware properties of the vapor branch.
  const std::vector<std::string> calls = d.Calls();
  ASSERT_EQ(calls.size(), 13u);
  EXPECT_EQ(calls[6], "KX_Eqn357 g209 KXProc_PMOLWEIGHTS site 155286560 mode 0 eq3");
  EXPECT_EQ(calls[9], "KX_Eqn393 g209 KXProc_PSURF_TENS site 155288096 mode 0 eq1");
  const std::vector<std::string> trees = d.Trees();
  auto find = [&](const std::string& head) {
    for (const auto& t : trees)
      if (t.compare(0, head.size(), head) == 0) return t;
    return std::string("(no " + head + ")");
  };
  EXPECT_EQ(find("KX_Eqn397 "),
            "KX_Eqn397 g209: 20 SIGMA_P_IN 21 0.001 24 21 0.001 21 21 22 44 21 PS(SEG1) SFLOWC_IN(SEG1) 21 PS(SEG2) "
            "SFLOWC_IN(SEG2) 0 44 SFLOWC_IN(SEG1) SFLOWC_IN(SEG2) 0 RHOPOL_IN 21 MWC(ETHANOL) ZMOMC_IN 4(int)");
  EXPECT_EQ(find("KX_Eqn398 "), "KX_Eqn398 g209: 20 WPIN 22 21 X_IN(ETHANOL) MWC(ETHANOL) MWL");
  EXPECT_EQ(find("KX_Eqn399 "), "KX_Eqn399 g209: 20 SIGMA1_IN 19 21 WPIN SIGMA_P_IN 21 20 1(int) WPIN SIGMA_NP_IN");
  const std::vector<std::string> announced = d.Announced();
  EXPECT_EQ(Count(announced, "KX_Eqn397 g209 nz" + std::to_string(3 * s + 4)), 1);
  // The segment sums as numbers.
  KX_PIPE_CDP2& pipe = d.object;
  (*pipe.SFLOWC_IN)("SEG1").SetNumericValue(2.0);
  (*pipe.SFLOWC_IN)("SEG2").SetNumericValue(3.0);
  KX_StringSetIter unused(pipe.POLYMER.v());
  EXPECT_DOUBLE_EQ(pipe.Sigma155521448(unused), 181.8 * 5.0);
  EXPECT_DOUBLE_EQ(pipe.Sigma155525648(unused), 5.0);
  EXPECT_DOUBLE_EQ(pipe.Sigma155527008(unused), 2.0);  // the outlet flows at their default 1.0
  EXPECT_EQ(AllDiagnostics(), "");
}

// A vapor alone with the polymer switch: the polymer viscosity is the one
// equation of VISL_IN and VISL (no VISL = VISG besides), and its liquid is
// the overall fluid (the liquid composition and molar weight have no
// equation there). Without polymer components the polymer's surface
// tension and mass fraction get no equation (theirs are one per polymer
// component); the liquid's surface tension still has its own.
TEST_F(PipeCdp2Test, MendsOfTheVaporWithPolymerAndOfAnEmptyPolymerSet) {
  HeldDrive<KX_PIPE_CDP2> vapor(Settings{{"VALIDPHASES", "Vapor-Only"}, {"POLYMERPROP", "Yes"}});
  std::vector<std::string> labels = vapor.Labels();
  EXPECT_EQ(Count(labels, "KX_Eqn271") + Count(labels, "KX_Eqn273"), 0);
  EXPECT_EQ(Count(labels, "KX_Eqn375") + Count(labels, "KX_Eqn376"), 2);
  EXPECT_EQ(Count(labels, "KX_Eqn391"), 0);
  for (const auto& t : vapor.Trees()) {
    EXPECT_EQ(t.find("X_IN("), std::string::npos) << t;
    EXPECT_EQ(t.find(" MWL"), std::string::npos) << t;
  }
  EXPECT_EQ(AllDiagnostics(), "");

  kvt::ResetSession();
  Components(false);
  HeldDrive<KX_PIPE_CDP2> none(Settings{{"VALIDPHASES", "Liquid-Only"}, {"POLYMERPROP", "Yes"}});
  labels = none.Labels();
  for (const char* label : {"KX_Eqn380", "KX_Eqn381", "KX_Eqn382", "KX_Eqn387", "KX_Eqn388", "KX_Eqn389"})
    EXPECT_EQ(Count(labels, label), 0) << label;
  EXPECT_EQ(Count(labels, "KX_Eqn383"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn390"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn374"), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Reverse flow: the IFs' branches with IN_F_F above and below zero. With
// the element drops 2 (friction), 1 (elevation) and 0.5 (acceleration) at
// the inlet state the drop is 3.5 forwards and -1.5 backwards; means of 2
// and 4 (friction) and 1 and 3 (elevation) are 3 and 2 forwards, -3 and 2
// backwards; the velocity and Reynolds number carry the flow's sign.
TEST_F(PipeCdp2Test, ReverseFlowSignRules) {
  HeldDrive<KX_PIPE_CDP2> d(Settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  KX_PIPE_CDP2& p = d.object;
  const std::vector<std::string> labels = d.Labels();
  for (const char* label : {"KX_Eqn152", "KX_Eqn163", "KX_Eqn183", "KX_Eqn335", "KX_Eqn337", "KX_Eqn345", "KX_Eqn351"})
    EXPECT_EQ(Count(labels, label), 1) << label;
  for (const char* label : {"KX_Eqn174", "KX_Eqn213", "KX_Eqn339", "KX_Eqn348", "KX_Eqn352", "KX_Eqn354"})
    EXPECT_EQ(Count(labels, label), 0) << label;
  auto set = [](KX_VarParam& v, double x) { v.SetNumericValue(x); };
  set(p.DP_FR_IN, 2.0);
  set(p.DP_ELV_IN, 1.0);
  set(p.DP_ACC_IN, 0.5);
  set(p.DP_FR_OUT, 4.0);
  set(p.DP_ELV_OUT, 3.0);
  set(p.VEL_ABS, 2.0);
  auto inForce = [&](const std::string& label) {
    for (const auto& r : p.EvaluateResiduals())
      if (r.label == label) return true;
    return false;
  };
  auto residual = [&](const std::string& label) {
    for (const auto& r : p.EvaluateResiduals())
      if (r.label == label) return r.value;
    return std::nan("");
  };
  const struct {
    double flow, pdrop1, frictionMean, velocity;
    const char *drop, *friction, *elevation, *speed;
  } directions[] = {{1.0, 3.5, 3.0, 2.0, "KX_Eqn335", "KX_Eqn342", "KX_Eqn344", "KX_Eqn205"},
                    {-1.0, -1.5, -3.0, -2.0, "KX_Eqn337", "KX_Eqn345", "KX_Eqn347", "KX_Eqn209"}};
  for (const auto& dir : directions) {
    set(p.IN_F_F, dir.flow);
    set(p.PDROP1, dir.pdrop1);
    set(p.DP_FR, dir.frictionMean);
    set(p.DP_ELV, 2.0);
    set(p.VEL, dir.velocity);
    for (const char* label : {dir.drop, dir.friction, dir.elevation, dir.speed}) {
      ASSERT_TRUE(inForce(label)) << label << " " << dir.flow;
      EXPECT_NEAR(residual(label), 0.0, 1e-15) << label << " " << dir.flow;
    }
    // The other direction's drop does not hold.
    set(p.PDROP1, dir.pdrop1 == 3.5 ? -1.5 : 3.5);
    EXPECT_NEAR(std::fabs(residual(dir.drop)), 5.0, 1e-12) << dir.flow;
  }
  // Pressure driven without reverse flow: P_DROP is the larger of P_DROPR
  // and the elevation drop.
  kvt::ResetSession();
  Components();
  HeldDrive<KX_PIPE_CDP2> driven(Settings{{"VALIDPHASES", "Liquid-Only"}, {"PDRIVEN", "true"}});
  KX_PIPE_CDP2& q = driven.object;
  for (const auto& [dropr, expected, label] :
       {std::tuple<double, double, const char*>{0.2, 0.5, "KX_Eqn353"}, {0.8, 0.8, "KX_Eqn352"}}) {
    set(q.P_DROPR, dropr);
    set(q.DP_ELV, 0.5);
    set(q.P_DROP, expected);
    bool found = false;
    for (const auto& r : q.EvaluateResiduals()) {
      if (r.label == label) {
        found = true;
        EXPECT_EQ(r.value, 0.0) << dropr;
      }
    }
    EXPECT_TRUE(found) << label;
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

// Water through the whole pipe, forwards: at the state where both ends carry
// 998.031 kg/m3 (55.4 kmol/m3 of 18.015 kg/kmol) of 1 cP at 1 m/s in a 0.1
// m pipe of 100 m and 45 um roughness, the elements' routine, the pipe's
// links to its elements and its mean of their drops all hold with the
// outlet 0.100832508102978 bar below the inlet: Darcy-Weisbach with
// Churchill's friction factor, as python3-fluids gives it:
//   /usr/bin/python3 -c "from math import pi; from fluids.friction import one_phase_dP; rho=55.4*18.015;
//   print(one_phase_dP(m=rho*pi*0.1**2/4, rho=rho, mu=1e-3, D=0.1, roughness=4.5e-5, L=100.0,
//   Method='Churchill_1977')/1e5)"
TEST_F(PipeCdp2Test, WaterFrictionDropOfThePipeIsDarcyWeisbachWithChurchillsFactor) {
  using Vars = std::initializer_list<KX_VarParam*>;
  const double drop = 0.100832508102978, rho = 55.4, mw = 18.015, inlet = 5.0;
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER"});
  Settings s{{"VALIDPHASES", "Liquid-Only"}, {"HLDTYP", "Homogeneous"}, {"FRICTYP", "Churchill"}};
  Fix(s, "L", 100.0);
  Fix(s, "L_EQV", 100.0);
  Fix(s, "DIAM", 0.1);
  Fix(s, "RUFF", 4.5e-5);
  Fix(s, "EFF", 1.0);
  Fix(s, "ANGLE", 0.0);
  HeldDrive<KX_PIPE_CDP2> d(s);
  KX_PIPE_CDP2& p = d.object;
  auto set = [](KX_VarParam& v, double x) { v.SetNumericValue(x); };
  for (KX_VarParam* v : Vars{&p.P_IN, &p.IN_F_P}) set(*v, inlet);
  for (KX_VarParam* v : Vars{&p.P_OUT, &p.OUT_P_P}) set(*v, inlet - drop);
  set(p.RELRUF, 4.5e-4);
  set(p.P_DROPR, drop);
  for (KX_VarParam* v : Vars{&p.VEL_IN, &p.VEL, &p.VEL_IN_ABS, &p.VEL_ABS, &p.VISL_IN, &p.VISL, &p.VISG_IN, &p.VISG,
                             &p.VISMX_IN, &p.VISMX, &p.LFVOL_IN, &p.LFVOL})
    set(*v, 1.0);
  for (KX_VarParam* v : Vars{&p.RHO_IN, &p.RHO_OUT}) set(*v, rho);
  for (KX_VarParam* v : Vars{&p.MW, &p.MW_OUT}) set(*v, mw);
  for (KX_VarParam* v : Vars{&p.SIGMA1_IN, &p.SIGMA1}) set(*v, 0.072);
  const double reynolds = rho * mw * 0.1 / 0.0010001100121013312;
  for (KX_VarParam* v : Vars{&p.REYNO_IN, &p.REYNO, &p.REYNO_IN_ABS, &p.REYNO_ABS}) set(*v, reynolds);
  for (KX_VarParam* v : Vars{&p.DP_FR_IN, &p.DP_FR_OUT, &p.DP_FR, &p.PDROP1, &p.PDROP2, &p.P_DROP}) set(*v, drop);
  for (KX_VarParam* v : Vars{&p.DP_ELV_IN, &p.DP_ELV_OUT, &p.DP_ELV, &p.DP_ACC_IN, &p.DP_ACC_OUT, &p.DP_ACC})
    set(*v, 0.0);
  for (int i : {1, 2}) {
    KX_PIPEPRESCALC& e = (*p.PCALC)(i);
    set(e.P_OUT, i == 1 ? inlet : inlet - drop);
    for (KX_VarParam* v : Vars{&e.VEL, &e.VISL, &e.VISG, &e.VISMX, &e.LFVOL, &e.ML_FAC}) set(*v, 1.0);
    for (KX_VarParam* v : Vars{&e.RHOL, &e.RHOV}) set(*v, rho);
    for (KX_VarParam* v : Vars{&e.MWL, &e.MWV}) set(*v, mw);
    for (KX_VarParam* v : Vars{&e.RHOML, &e.RHOMV, &e.RHOM}) set(*v, rho * mw);
    set(e.SIGMA1, 0.072);
    set(e.REYNO, reynolds);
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
  // The Reynolds numbers, the links to the elements and the drops, as far
  // as they are in force (the friction factors' procedures aside: the
  // elements do not use them).
  int checked = 0;
  for (const auto& r : p.EvaluateResiduals()) {
    const int k = std::atoi(r.label.c_str() + 6);
    if (k < 292 || k > 354 || k == 294 || k == 295) continue;
    ++checked;
    EXPECT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-9) << r.label;
  }
  EXPECT_EQ(checked, 2 + 2 * 15 + 1 + 2 + 1 + 3 + 1);
  // A drop ten per cent larger does not hold.
  set(p.P_DROP, 1.1 * drop);
  EXPECT_GT(std::fabs(ResidualOf(p, "KX_Eqn341")), 0.009);
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace
