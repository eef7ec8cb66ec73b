// The distributed pipe with momentum balance, driven inside a holder that
// supplies its externals: registration, the assignment walk, the equation
// counts per option, the flow-direction IFs and calls, the sums, the mends
// (refused element counts, the liquid viscosity of a polymer with vapour,
// tapered areas, the two-phase flow divisors) and the homogeneous momentum
// balance of a water pipe at a consistent state.
#include "models/piping/pipe_int2.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "held_drive.h"
#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class PipeInt2Test : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  }
  static void Polymer() {
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("ETHANOL"));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
  }
  // The settings of the count figures: NPTS 10, dynamic, balances on.
  static Settings Base(const char* phases, const char* momcalc = "Homogeneous") {
    return {{"NPTS", "10"},       {"VALIDPHASES", phases}, {"MOMCALC", momcalc},   {"MOMTYPE", "Dynamic"},
            {"INITIALIZE", "No"}, {"FITCALC", "No"},       {"HTOPT", "Adiabatic"}, {"EQHEATCAP", "No"},
            {"HTSPEC", "No"},     {"HFLUX", "No"}};
  }
  static Settings With(Settings s, const Settings& more) {
    for (const auto& m : more) {
      auto it = std::find_if(s.begin(), s.end(), [&](const auto& x) { return x.first == m.first; });
      if (it != s.end())
        it->second = m.second;
      else
        s.push_back(m);
    }
    return s;
  }
  static int Count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
  }
};

TEST_F(PipeInt2Test, RegistersItsMembersInOrderWithEachIndexSetBeforeItsArray) {
  KX_PIPE_INT2 p(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 208u);
  const std::vector<std::string> own(names.end() - 208, names.end());
  const std::pair<int, const char*> at[] = {{1, "DELTA_T"},         {21, "ZERO"},       {22, "ANGLE"},
                                            {50, "VALIDPHASES"},    {51, "TIMESCALER"}, {57, "NRANGE"},
                                            {58, "AREA_"},          {151, "Z_"},        {174, "OUT_P_AVREV"},
                                            {175, "KX_PVAP__SET1"}, {176, "PVAP_"},     {185, "KX_PFLASH3__SET1"},
                                            {186, "PFLASH3_"},      {187, "POLYMER"},   {208, "OUT_P_SFLOWC"}};
  for (const auto& [position, name] : at) EXPECT_EQ(own[position - 1], name) << position;
  EXPECT_EQ(DescriptionOf(p, "LFVOL_"), "Liquid volume fraction");
  EXPECT_EQ(DescriptionOf(p, "ML_FAC1_"), "Liquid volume fraction");
  EXPECT_EQ(DescriptionOf(p, "PS"), "Polymer parachor");
  EXPECT_EQ(std::string(KX_PIPE_INT2::KX_ContainerId()), "Model PIPE_INT2\tV10");
  EXPECT_TRUE(p.ContainerDerivesFrom("model pipe_int2\tv10"));
}

TEST_F(PipeInt2Test, AssignmentsSizeOnePropertyArrayAndStageTheHoldups) {
  struct Case {
    Settings more;
    int mc, e, mom;  // statements of MC_(1, c), E_(1), MOM_(1) specifications
  };
  const Case cases[] = {
      {{}, 78, 81, 89},
      {{{"MOMCALC", "Separated"}, {"VALIDPHASES", "Vapor-Liquid"}}, 79, 82, 90},
      {{{"MOMTYPE", "Steady"}}, 78, 81, 91},
      {{{"INITIALIZE", "Stage2"}}, 80, 83, 93},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    HeldDrive<KX_PIPE_INT2> d(With(Base("Vapor-Only"), c.more));
    const std::string top = "HOLDER.B1.";
    const std::pair<std::string, int> expected[] = {{"MC_(1,\"WATER\")", c.mc}, {"E_(1)", c.e}, {"MOM_(1)", c.mom}};
    for (const auto& [target, statement] : expected) {
      const kvt::AssignmentRecord* last = LastAssignment(top + target, "SPEC");
      ASSERT_NE(last, nullptr) << target;
      EXPECT_EQ(last->statement, statement) << target;
    }
  }
  // Exactly the valid phases' array holds the nodes; three components start
  // at a third each.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  HeldDrive<KX_PIPE_INT2> d(Base("vapor-liquid"));
  EXPECT_EQ(Elements(d.object.KX_PFLASH2__SET1.v()).size(), 11u);
  for (KX_INTEGERSET* other : {&d.object.KX_PVAP__SET1, &d.object.KX_PLIQ__SET1, &d.object.KX_PLIQW__SET1,
                               &d.object.KX_PFLASH2W__SET1, &d.object.KX_PFLASH3__SET1})
    EXPECT_TRUE(Elements(other->v()).empty());
  EXPECT_EQ(Elements(d.object.NPOINTS.v()).size(), 9u);
  EXPECT_NEAR((*d.object.Z_)(4, "METHANOL").v(), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(AllDiagnostics(), "");
}

// 3CN + 2C + 43N + 42 equations for N elements and C components under
// "Vapor-Only", homogeneous and dynamic, without reverse flow.
TEST_F(PipeInt2Test, EquationCountsFollowElementsComponentsAndOptions) {
  struct Case {
    Settings settings;
    int components, equations;
  };
  const Case cases[] = {
      {Base("Vapor-Only"), 3, 3 * 3 * 10 + 2 * 3 + 43 * 10 + 42},
      {With(Base("Vapor-Only"), {{"NPTS", "4"}}), 3, 3 * 3 * 4 + 2 * 3 + 43 * 4 + 42},
      {With(Base("Vapor-Only"), {{"NPTS", "10"}}), 1, 3 * 1 * 10 + 2 * 1 + 43 * 10 + 42},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    std::vector<std::string> names = {"WATER", "METHANOL", "ETHANOL"};
    names.resize(static_cast<std::size_t>(c.components));
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
    HeldDrive<KX_PIPE_INT2> d(c.settings);
    EXPECT_EQ(d.Equations(), c.equations) << c.components;
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

TEST_F(PipeInt2Test, ReverseFlowSendsTheDirectionIfsAndTheirLabels) {
  Settings s = With(Base("Vapor-Liquid", "Separated"),
                    {{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}, {"FLOWREVBASIS", "Local-Flow"}});
  HeldDrive<KX_PIPE_INT2> plain(Base("Vapor-Liquid", "Separated"));
  const std::vector<std::string> without = plain.Labels();
  EXPECT_EQ(Count(without, "Com_bal_2p"), 9 * 3);
  EXPECT_EQ(Count(without, "KX_Eqn156"), 1);
  EXPECT_EQ(Count(without, "KX_If28"), 0);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  HeldDrive<KX_PIPE_INT2> d(s);
  const std::vector<std::string> labels = d.Labels();
  // Each IF sends both forms under one equation index.
  EXPECT_EQ(Count(labels, "Com_bal_2p_fwd"), 9 * 3);
  EXPECT_EQ(Count(labels, "Com_bal_2p_rev"), 9 * 3);
  EXPECT_EQ(Count(labels, "Mom_bal_sep_dyn_fwd"), 9);
  for (const char* total : {"KX_Eqn144", "KX_Eqn147", "KX_Eqn150", "KX_Eqn153"}) EXPECT_EQ(Count(labels, total), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn156"), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// A count that divides by zero is refused and named: NPTS below 1, or below
// 2 with a wall holding heat under a thermal specification (the wall's mass
// shared among NPTS - 1 interior nodes). A refused pipe sizes no element and
// sends no equation; the smallest counts that divide by nothing pass.
TEST_F(PipeInt2Test, ElementCountsThatDivideByZeroAreRefused) {
  struct Case {
    Settings more;
    bool refused;
  };
  const Case cases[] = {
      {{{"NPTS", "0"}}, true},
      {{{"NPTS", "-3"}}, true},
      {{{"NPTS", "1"}}, false},
      {{{"NPTS", "1"}, {"EQHEATCAP", "Yes"}, {"HTOPT", "Thermal"}, {"HTSPEC", "Yes"}}, true},
      {{{"NPTS", "2"}, {"EQHEATCAP", "Yes"}, {"HTOPT", "Thermal"}, {"HTSPEC", "Yes"}}, false},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    HeldDrive<KX_PIPE_INT2> d(With(Base("Vapor-Only"), c.more));
    const std::string npts = c.more[0].second;
    EXPECT_EQ(Diagnosed("NPTS " + npts + " is refused"), c.refused) << npts << AllDiagnostics();
    if (c.refused) {
      EXPECT_EQ(d.Equations(), 0);
      for (KX_INTEGERSET* set : {&d.object.NRANGE, &d.object.NPOINTS, &d.object.KX_PVAP__SET1, &d.object.KX_PLIQ__SET1,
                                 &d.object.KX_PFLASH3__SET1})
        EXPECT_TRUE(Elements(set->v()).empty());
    } else {
      EXPECT_GT(d.Equations(), 0);
      EXPECT_EQ(AllDiagnostics(), "");
    }
  }
}

// A user's interior node at an end of the integer range has a neighbour
// beyond it, where no node can be: each statement on the node that reads
// that neighbour is left out (reported), and its others are sent, those
// that read the neighbour on the other side among them (a balance's plain
// form reads the node before, the pressure drop's the node after).
TEST_F(PipeInt2Test, AnInteriorNodeAtAnEndOfTheRangeLeavesOutOnlyWhatReadsTheNeighbourBeyondIt) {
  const struct {
    const char* points;
    const char* node;
    std::set<std::string> sent, leftOut;
    const char* reported;
  } cases[] = {
      {"1:9,2147483647",
       "(2147483647",
       {"KX_Eqn7", "KX_Eqn8", "KX_Eqn41", "KX_Eqn42", "Comp_bal_hom", "Energy_bal_hom", "KX_Eqn112"},
       {"KX_Eqn111"},
       "HOLDER.B1: the node before or after an interior node of NPOINTS = 2147483647 + 1 = 2147483648"},
      {"-2147483648,1:9",
       "(-2147483648",
       {"KX_Eqn7", "KX_Eqn8", "KX_Eqn41", "KX_Eqn42", "KX_Eqn111", "KX_Eqn112"},
       {"Comp_bal_hom", "Energy_bal_hom", "KX_Eqn133"},
       "HOLDER.B1: the node before or after an interior node of NPOINTS = -2147483648 - 1 = -2147483649"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    HeldDrive<KX_PIPE_INT2> d(With(Base("Vapor-Only"), {{"NPOINTS", c.points}}));
    std::set<std::string> labels;
    for (const std::string& t : d.Trees())
      if (t.find(c.node) != std::string::npos) labels.insert(t.substr(0, t.find(' ')));
    for (const std::string& l : c.sent) EXPECT_EQ(labels.count(l), 1u) << c.points << ": " << l << " not sent";
    for (const std::string& l : c.leftOut) EXPECT_EQ(labels.count(l), 0u) << c.points << ": " << l << " sent";
    EXPECT_TRUE(Diagnosed(c.reported)) << AllDiagnostics();
  }
}

// The diameter profile DIAM_ tapers over NPTS steps, while the interior
// areas interpolate the diameter over NPTS - 1 steps: with NPTS 4 node 2's
// diameter is 0.15 m and its area that of 0.2 - 2 * 0.1 / 3 m.
TEST_F(PipeInt2Test, TaperedInteriorAreasTakeOneStepFewerThanTheDiameters) {
  Settings s = Base("Vapor-Only");
  Fix(s, "DIAM", 0.2);
  HeldDrive<KX_PIPE_INT2> d(With(s, {{"NPTS", "4"}}));
  KX_PIPE_INT2& p = d.object;
  p.DIAM_OUT.SetNumericValue(0.1);
  const double pi = 3.141593;
  for (int k = 0; k <= 4; ++k) {
    (*p.DIAM_)(k).SetNumericValue(0.2 + k * (0.1 - 0.2) / 4);
    const double diameter = k == 4 ? 0.1 : 0.2 + k * (0.1 - 0.2) / 3;
    (*p.AREA_)(k).SetNumericValue(0.25 * pi * diameter * diameter);
  }
  int checked = 0;
  for (const auto& [label, r] : TreeResiduals(p))
    if (label == "KX_Eqn4" || label == "KX_Eqn5" || label == "KX_Eqn6" || label == "KX_Eqn7") {
      EXPECT_NEAR(r, 0.0, 1e-15) << label;
      ++checked;
    }
  EXPECT_EQ(checked, 5 + 2 + 3);
}

// Where the two phases' flows mix, at the inlet in reverse flow and at the
// outlet, the divisor is abs(F + EPS) and no more: the flow shifted by EPS
// keeps it off zero at rest.
TEST_F(PipeInt2Test, TwoPhaseMixturesDivideByTheShiftedFlow) {
  Settings s = With(Base("Vapor-Liquid", "Separated"),
                    {{"NPTS", "2"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}, {"FLOWREVBASIS", "Local-Flow"}});
  HeldDrive<KX_PIPE_INT2> d(s);
  const std::vector<std::string> trees = d.Trees();
  struct Row {
    const char* label;
    const char* divisor;  // the end of the tree
  };
  for (const Row& r : {Row{"KX_Eqn14", " 39 19 F_(0) EPS"}, Row{"KX_Eqn15", " 39 19 F_(0) EPS"},
                       Row{"KX_Eqn353", " 39 19 F_(2) EPS"}, Row{"KX_Eqn354", " 39 19 F_(2) EPS"}}) {
    std::string tree;
    for (const auto& t : trees)
      if (t.compare(0, std::string(r.label).size() + 1, std::string(r.label) + " ") == 0) tree = t;
    ASSERT_FALSE(tree.empty()) << r.label;
    const std::string end(r.divisor);
    EXPECT_TRUE(tree.size() > end.size() && tree.compare(tree.size() - end.size(), end.size(), end) == 0)
        << r.label << ": " << tree;
    EXPECT_EQ(tree.find(" 98 "), std::string::npos) << r.label << ": " << tree;
  }
}

// A polymer with vapour and liquid: one liquid viscosity and surface tension
// per node, the viscosity's IF reading the vapour-liquid flash; a vapour
// alone keeps those of the vapour.
TEST_F(PipeInt2Test, PolymerLiquidPropertiesHaveOneEquationEach) {
  struct Case {
    const char* phases;
    int viscosityIfs, surfaceTensions;
  };
  const Case cases[] = {{"Vapor-Liquid", 11, 11}, {"Vapor-Only", 0, 0}, {"Vapor-Liquid-Liquid", 11, 11}};
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    Polymer();
    HeldDrive<KX_PIPE_INT2> d(With(Base(c.phases, "Separated"), {{"POLYMERPROP", "Yes"}}));
    const std::vector<std::string> labels = d.Labels();
    const int ifs = Count(labels, "KX_Eqn409") + Count(labels, "KX_Eqn407");
    EXPECT_EQ(ifs, c.viscosityIfs) << c.phases;
    EXPECT_EQ(Count(labels, "KX_Eqn416"), c.surfaceTensions) << c.phases;
    EXPECT_EQ(Count(labels, "KX_Eqn310") + Count(labels, "KX_Eqn332"), 0) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

// The pressure-drop totals over their node ranges, and the closing sums.
TEST_F(PipeInt2Test, SumsOverNodesAndComponents) {
  HeldDrive<KX_PIPE_INT2> d(With(Base("Vapor-Only"), {{"NPTS", "2"}}));
  KX_PIPE_INT2& p = d.object;
  for (int k = 0; k <= 2; ++k) (*p.DP_ELV_)(k).SetNumericValue(k + 1.0);
  EXPECT_EQ(p.Sigma156017672(), 3.0);
  EXPECT_EQ(p.Sigma156018792(), 6.0);
  EXPECT_EQ(p.Sigma156019368(), 2.0);
  EXPECT_EQ(p.Sigma156020168(), 5.0);
  EXPECT_EQ(p.Sigma156020136(), p.Sigma156017672());
  KX_IntegerSetIter i(1, 1);
  ASSERT_TRUE(i.Next());
  (*p.Z_)(1, "WATER").SetNumericValue(0.5);
  (*p.Z_)(1, "METHANOL").SetNumericValue(0.25);
  (*p.Z_)(1, "ETHANOL").SetNumericValue(0.125);
  EXPECT_EQ(p.Sigma155883984(i), 0.875);
}

// Darcy friction factor of Churchill (1977), coded apart from the library:
// f = 8 ((8/Re)^12 + (A + B)^-1.5)^(1/12), A = (2.457 ln(1 / ((7/Re)^0.9 +
// 0.27 e/D)))^16, B = (37530/Re)^16.
double Churchill(double reynolds, double relativeRoughness) {
  const double a = std::pow(2.457 * std::log(1.0 / (std::pow(7.0 / reynolds, 0.9) + 0.27 * relativeRoughness)), 16);
  const double b = std::pow(37530.0 / reynolds, 16);
  return 8.0 * std::pow(std::pow(8.0 / reynolds, 12) + std::pow(a + b, -1.5), 1.0 / 12);
}

// Water at 1.5 m/s in a 0.1 m pipe of 100 m rising at 0.05 rad, four
// elements: every element's steady homogeneous momentum balance holds with
// the drop of Darcy-Weisbach (Churchill's factor) plus the elevation drop,
// and the momentum-term routine's friction constant is that drop's.
TEST_F(PipeInt2Test, WaterMomentumBalanceIsDarcyWeisbachWithChurchillsFactorElementByElement) {
  using Vars = std::initializer_list<KX_VarParam*>;
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER"});
  const double rhoMass = 998.0, mw = 18.015, v = 1.5, d = 0.1, length = 100.0, angle = 0.05, mu = 1.0;  // cP
  const double roughness = 4.5e-5, inlet = 5.0, g = 9.80665;
  Settings s = With(Base("Liquid-Only"),
                    {{"NPTS", "4"}, {"MOMTYPE", "Steady"}, {"HLDTYP", "Homogeneous"}, {"FRICTYP", "Churchill"}});
  Fix(s, "L", length);
  Fix(s, "DIAM", d);
  Fix(s, "RUFF", roughness);
  Fix(s, "EFF", 1.0);
  Fix(s, "ANGLE", angle);
  HeldDrive<KX_PIPE_INT2> h(s);
  KX_PIPE_INT2& p = h.object;
  const double dx = length / 4, eps = (*p.EPS).v();
  // Reference: python3 -c "import math; Re=998*1.5*0.1/1e-3; r=4.5e-4;
  // A=(2.457*math.log(1/((7/Re)**0.9+0.27*r)))**16; B=(37530/Re)**16;
  // print(8*((8/Re)**12+1/(A+B)**1.5)**(1/12.))" gives 0.019231084479104613.
  const double reynolds = rhoMass * v * d / (mu * 1e-3);
  const double f = Churchill(reynolds, roughness / d);
  EXPECT_NEAR(f, 0.019231084479104613, 1e-15);
  const double constant = f * dx / d * rhoMass / 2 / 1e5;  // bar/(m/s)^2 over one element
  const double friction = constant * v * (v + eps), elevation = rhoMass * g * dx * std::sin(angle) / 1e5;
  auto set = [](KX_VarParam& x, double value) { x.SetNumericValue(value); };
  set(p.DX, dx);
  set(p.DXL, dx);
  const double area = 0.25 * 3.141593 * d * d, flow = v * area * rhoMass / mw * 3600;
  for (int k = 0; k <= 4; ++k) {
    set((*p.P_)(k), inlet - k * (friction + elevation));
    set((*p.P_DROP_)(k), friction + elevation);
    set((*p.DP_FR_)(k), friction);
    set((*p.DP_CONST_)(k), constant);
    set((*p.ML_FAC1_)(k), 1.0);
    set((*p.DIAM_)(k), d);
    set((*p.AREA_)(k), area);
    set((*p.RELRUF_)(k), roughness / d);
    for (KX_VarParam* x : Vars{&(*p.VEL_)(k), &(*p.VELL_)(k), &(*p.VELV_)(k)}) set(*x, v);
    set((*p.F_)(k), flow);
    set((*p.FM_)(k), flow * mw);
    set((*p.MW_)(k), mw);
    for (KX_VarParam* x : Vars{&(*p.RHOM_)(k), &(*p.RHOML_)(k), &(*p.RHOMV_)(k)}) set(*x, rhoMass);
    set((*p.LAMBDA)(k), 1.0);
    set((*p.XDOT_)(k), 0.0);
    set((*p.SIGMA1_)(k), 0.072);
    for (KX_VarParam* x : Vars{&(*p.VISL_)(k), &(*p.VISG_)(k)}) set(*x, mu);
  }
  int balances = 0, routines = 0;
  for (const auto& r : p.EvaluateResiduals()) {
    if (r.label == "Mom_bal_hom_ss") {
      ++balances;
      EXPECT_TRUE(r.ok);
      EXPECT_NEAR(r.value, 0.0, 1e-9);
    }
    if (r.label.rfind("KX_Eqn121", 0) == 0) {
      ++routines;
      EXPECT_TRUE(r.ok) << r.label;
      EXPECT_NEAR(r.value, 0.0, 1e-9 * constant) << r.label;
    }
  }
  EXPECT_EQ(balances, 3);
  EXPECT_EQ(routines, 2 * 5);
  // A friction drop ten per cent larger leaves the balances unsatisfied.
  set((*p.DP_FR_)(2), 1.1 * friction);
  int off = 0;
  for (const auto& r : p.EvaluateResiduals())
    if (r.label == "Mom_bal_hom_ss" && std::fabs(r.value) > 1e-3) ++off;
  EXPECT_EQ(off, 1);
}

}  // namespace
