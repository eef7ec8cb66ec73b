// The fluid vessel reactor base: its place on the inlet mixer, members and
// assignments, the equations and procedure calls of each reactor type, phase
// case and heat option, its numeric functions, and a stirred tank with a
// first-order reaction solved at steady state against the closed form.
#include "models/reactors/reactorbase.h"

#include <cfloat>
#include <cmath>

#include "models/reactors/lhhw.h"
#include "models/reactors/reacting_tank.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class ReactorBaseTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"A", "B"});
  }
  static void Components(const std::vector<std::string>& names) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
  // A reactor driven with feeds S1 ... and heat streams Q1 ...; its trees
  // and calls read with the reactor's own group numbers, which follow the
  // mixer's four.
  static std::unique_ptr<Driven<KX_REACTORBASE>> Reactor(const Settings& settings, int feeds = 1, int heatStreams = 0,
                                                         bool outletFlag = false) {
    auto d = std::make_unique<Driven<KX_REACTORBASE>>(settings, [&](KX_REACTORBASE& r) {
      for (int k = 1; k <= feeds; ++k) r.IN_F.Connect(("S" + std::to_string(k)).c_str());
      for (int k = 1; k <= heatStreams; ++k) r.IN_HS.Connect(("Q" + std::to_string(k)).c_str());
      r.OUT_HS.IsConnected.SetNumericValue(outletFlag ? 1.0 : 0.0);
    });
    KX_REACTORBASE& r = *d->object;
    EXPECT_EQ(r.m_kx.groupBase, static_cast<KX_INLETMIXERFWD&>(r).m_kx.groupBase + 4);
    d->groupBase = r.m_kx.groupBase;
    return d;
  }
};

int Count(const std::vector<std::string>& labels, const std::string& label) {
  return static_cast<int>(std::count(labels.begin(), labels.end(), label));
}

TEST_F(ReactorBaseTest, BuiltOnTheMixerWithItsOwnIdentity) {
  KX_REACTORBASE r(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const auto own = OwnMembers(r, base.Properties().size());
  // The mixer's nine members first, then the reactor's 127.
  ASSERT_EQ(own.size(), 9u + 127u);
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 10),
            (std::vector<std::string>{"EPS", "GLOBALPDRIVEN", "NC", "PDRIVEN", "FIN", "ZIN", "HIN", "PIN", "IN_F",
                                      "DEL_PL"}));
  EXPECT_EQ(own.back(), "OUTPUTSIGNAL2");
  EXPECT_STREQ(KX_REACTORBASE::KX_ContainerId(), "Model REACTORBASE\tV10");
  EXPECT_STREQ(r.KX_DefaultDESCRIPTION(), "Model REACTORBASE\tV10");
  EXPECT_TRUE(r.ContainerDerivesFrom("model reactorbase\tv10"));
  EXPECT_TRUE(r.ContainerDerivesFrom("Model INLETMIXERFWD\tV10"));
  EXPECT_FALSE(r.ContainerDerivesFrom("Model INLETMIXER\tV10"));
  EXPECT_EQ(DescriptionOf(r, "QHT"), "Heat transfered from condensing/evaporating medium");
  EXPECT_EQ(DescriptionOf(r, "IN_HS"), "Heat stream(Optional; any number)");
  auto member = [&](const char* name) { return dynamic_cast<KX_Type*>(r.FindProperty(name)); };
  EXPECT_EQ(member("IN_HS")->HostPort(), KX_HostHeat);
  EXPECT_EQ(member("OUT_HS")->RegisteredDirection(), KX_DirOutput);
  EXPECT_FALSE(member("INPUTSIGNAL2")->IsToBeExported());
  EXPECT_EQ(member("IN_F")->HostPort(), KX_HostMaterialRP);
  // The option type of RTYPE.
  EXPECT_STREQ(r.RTYPE.v(), "Instantaneous");
  EXPECT_EQ(r.RTYPE.VALID().v().Strings(), (std::vector<std::string>{"CSTR", "Instantaneous", "PFR"}));
}

TEST_F(ReactorBaseTest, AssignmentsAfterTheMixersOneLevelDown) {
  Components({"A", "B", "C", "D"});
  auto d = Reactor({});
  ASSERT_EQ(AllDiagnostics(), "");
  // The mixer's statements run one level below the reactor's, first.
  const auto& records = kvt::Assignments();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().target, "EPS");
  const kvt::AssignmentRecord* pdriven = LastAssignment("B1.PDRIVEN");
  const kvt::AssignmentRecord* timescaler = LastAssignment("B1.TIMESCALER");
  ASSERT_NE(pdriven, nullptr);
  ASSERT_NE(timescaler, nullptr);
  EXPECT_EQ(pdriven->level + 1, timescaler->level);
  EXPECT_EQ(timescaler->statement, 16);
  EXPECT_EQ(timescaler->value, "3600");
  // Globals as the reactor gives them.
  EXPECT_EQ(LastAssignment("PI")->value, "3.141593");
  EXPECT_EQ(LastAssignment("T_MAX")->value, "9726.85");
  EXPECT_EQ(LastAssignment("V_HEEL")->value, "-0.001");
  EXPECT_EQ(LastAssignment("B1.DEL_VL", "VALUE")->value, "-0.001");
  // Four components: every composition element starts at 0.25.
  for (int statement : {25, 26, 34, 36}) {
    const auto values = AssignmentsOf(statement);
    ASSERT_EQ(values.size(), 4u) << statement;
    for (const auto& v : values) EXPECT_NE(v.find("=0.25"), std::string::npos) << v;
  }
  EXPECT_EQ(AssignmentsOf(35),
            (std::vector<std::string>{"B1.AV(\"Liquid\")=1", "B1.AV(\"Solid\")=1", "B1.AV(\"Vapor\")=1"}));
  // "Instantaneous" fixes P; a constant duty without heat streams fixes QR.
  EXPECT_EQ(AssignmentsOf(49), (std::vector<std::string>{"B1.P.SPEC=Fixed"}));
  EXPECT_EQ(AssignmentsOf(54), (std::vector<std::string>{"B1.QR.SPEC=Fixed"}));
  EXPECT_EQ(CountStatement(53), 0);
  EXPECT_EQ(CountStatement(55), 0);
}

TEST_F(ReactorBaseTest, AnEmptyComponentSetAssignsNoComposition) {
  Components({});
  auto d = Reactor({}, 0);
  for (int statement = 25; statement <= 36; ++statement)
    if (statement != 35) {
      EXPECT_EQ(CountStatement(statement), 0) << statement;
    }
}

// The conditional specifications of statements 49 to 55.
TEST_F(ReactorBaseTest, SpecificationsFollowTheOptionsAndTheHeatStreams) {
  struct Row {
    Settings settings;
    int heatStreams;
    bool outletFlag;
    std::vector<int> statements;  // of 49 to 55, those assigned
  };
  const std::vector<Row> rows = {
      {{{"RTYPE", "CSTR"}, {"VALIDPHASES", "Vapor-Liquid"}}, 0, false, {54}},
      {{{"RTYPE", "CSTR"}, {"VALIDPHASES", "Liquid-Only"}}, 0, false, {50, 54}},
      {{{"RTYPE", "CSTR"}, {"GLOBALPDRIVEN", "true"}}, 0, false, {51, 54}},
      {{{"RTYPE", "PFR"}}, 1, false, {52, 53}},
      {{{"RTYPE", "PFR"}}, 1, true, {52, 54}},
      {{{"HEATOPT", "Dynamic"}}, 0, false, {49, 55}},
      {{{"HEATOPT", "LMTD"}}, 0, false, {49}},
  };
  for (const Row& row : rows) {
    kvt::ResetSession();
    Components({"A", "B"});
    auto d = Reactor(row.settings, 1, row.heatStreams, row.outletFlag);
    std::vector<int> assigned;
    for (int statement = 49; statement <= 55; ++statement)
      if (CountStatement(statement) > 0) assigned.push_back(statement);
    EXPECT_EQ(assigned, row.statements) << row.settings[0].second << " with " << row.heatStreams << " heat streams";
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The equations the reactor adds after the mixer's nine, by reactor type
// and phase case (n = 2 components, one feed).
TEST_F(ReactorBaseTest, EquationsByReactorTypeAndPhaseCase) {
  struct Row {
    const char* rtype;
    const char* phases;
    int equations;  // the reactor's own
    std::vector<std::string> calls;
  };
  const std::vector<Row> rows = {
      // 2n + 24: statement 1 2n + 6, statement 2 10, statement 3 2,
      // statements 4 to 7 one each, statement 8 two
      {"CSTR", "Vapor-Liquid", 2 * 2 + 24, {"KX_Eqn62", "KX_Eqn63", "KX_Eqn78", "KX_Eqn97", "KX_Eqn98"}},
      {"CSTR",
       "Vapor-Liquid-FreeWater",
       2 * 2 + 29,
       {"KX_Eqn62", "KX_Eqn63", "KX_Eqn78", "KX_Eqn97", "KX_Eqn98", "KX_Eqn99"}},
      {"CSTR", "Liquid-FreeWater", 2 * 2 + 1 + 5 + 3 + 2 + 4 + 2, {"KX_Eqn60", "KX_Eqn78", "KX_Eqn97", "KX_Eqn98"}},
      {"CSTR", "Vapor-Only", 2 * 2 + 1 + 1 + 3 + 2 + 4 + 1, {"KX_Eqn58", "KX_Eqn78", "KX_Eqn97"}},
      // Neither a balance nor a holdup nor an outlet equation, but the energy
      // and the liquid level.
      {"CSTR", "Liquid-Liquid", 2 + 1 + 2 + 4 + 2, {"KX_Eqn78", "KX_Eqn97", "KX_Eqn98"}},
      {"Instantaneous", "Vapor-Liquid", 1 + 1 + 4, {"KX_Eqn78"}},
      // 37, 38, the IF of 39 and 40, 41, 42, the IF of 43 to 45, 46, 47 x2, 48,
      // 53, 54; 57; 72; 78, 93, 94, 95 (the pressure drop is fixed)
      {"PFR", "Vapor-Liquid", 12 + 1 + 1 + 4, {"KX_Eqn38", "KX_Eqn78", "KX_Eqn95"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rtype) + " " + row.phases);
    kvt::ResetSession();
    Components({"A", "B"});
    auto d = Reactor({{"RTYPE", row.rtype}, {"VALIDPHASES", row.phases}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(d->Equations(), 5 + row.equations);
    std::vector<std::string> calls;
    for (const auto& c : d->object->ProcedureCalls()) calls.push_back(c.label);
    EXPECT_EQ(calls, row.calls);
  }
}

TEST_F(ReactorBaseTest, EveryCombinationOfTypePhasesAndHeatOptionIsClean) {
  KX_REACTORBASE probe(true, nullptr);
  for (const auto& rtype : probe.RTYPE.VALID().v().Strings())
    for (const auto& phases : probe.VALIDPHASES.VALID().v().Strings())
      for (const auto& heat : probe.HEATOPT.VALID().v().Strings())
        for (const char* pdriven : {"false", "true"}) {
          kvt::ResetSession();
          Components({"A", "B"});
          auto d = Reactor({{"RTYPE", rtype},
                            {"VALIDPHASES", phases},
                            {"HEATOPT", heat},
                            {"GLOBALPDRIVEN", pdriven},
                            {"P_DROPR.SPEC", "Fixed"}},
                           2, 1);
          EXPECT_EQ(AllDiagnostics(), "") << rtype << ", " << phases << ", " << heat << ", " << pdriven;
        }
}

// The holdups of a three-phase stirred tank at a state consistent by hand:
// 10 kmol of which 3 vapour, 4.5 first liquid and 2.5 second liquid, each
// phase's volume its holdup over its molar density. Every holdup equation
// of the branch holds there, for either three-phase case.
TEST_F(ReactorBaseTest, ThreePhaseHoldupsHoldAtAConsistentState) {
  const double m = 10, vf = 0.3, lf1 = 0.45, lf2 = 0.25, rhoL = 14, rhoV = 0.5, rhoL1 = 9, rhoL2 = 25;
  const double mv = vf * m, ml1 = lf1 * m, ml2 = lf2 * m, ml = ml1 + ml2;
  const double vl = ml / rhoL, vv = mv / rhoV;
  for (const char* phases : {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"}) {
    SCOPED_TRACE(phases);
    kvt::ResetSession();
    Components({"A", "B"});
    auto d = Reactor({{"RTYPE", "CSTR"},
                      {"VALIDPHASES", phases},
                      {"M", Number(m)},
                      {"MV", Number(mv)},
                      {"ML", Number(ml)},
                      {"ML1", Number(ml1)},
                      {"ML2", Number(ml2)},
                      {"VF", Number(vf)},
                      {"LF", Number(lf1 + lf2)},
                      {"LF1", Number(lf1)},
                      {"LF2", Number(lf2)},
                      {"RHOL", Number(rhoL)},
                      {"RHOV", Number(rhoV)},
                      {"RHOL1", Number(rhoL1)},
                      {"RHOL2", Number(rhoL2)},
                      {"VL", Number(vl)},
                      {"VV", Number(vv)},
                      {"V", Number(vl + vv)},
                      {"VL1", Number(ml1 / rhoL1)},
                      {"VL2", Number(ml2 / rhoL2)}});
    ASSERT_EQ(AllDiagnostics(), "");
    for (int n = 28; n <= 36; ++n) {
      const std::string label = "KX_Eqn" + std::to_string(n);
      EXPECT_NEAR(ResidualOf(*d->object, label), 0.0, 1e-12) << label;
    }
  }
}

TEST_F(ReactorBaseTest, TreesOfTheStirredTankAndThePlugFlowDelays) {
  auto cstr = Reactor({{"RTYPE", "CSTR"}, {"VALIDPHASES", "Vapor-Liquid"}});
  const auto trees = cstr->Trees();
  auto first = [&](const std::vector<std::string>& all, const std::string& label) {
    for (const auto& t : all)
      if (t.rfind(label + " ", 0) == 0) return t;
    return std::string("(none)");
  };
  EXPECT_EQ(first(trees, "KX_Eqn10"), "KX_Eqn10 g1: 19 -1 44 ZTANK(A) ZTANK(B) 0");
  EXPECT_EQ(first(trees, "KX_Eqn14"),
            "KX_Eqn14 g1: 19 21 $B1.MC(A) 22 3600(int) TIMESCALER 20 21 19 19 FV_OUT FL_OUT 19 FV_OVERFLOW FL_OVERFLOW "
            "ZTANK(A) 21 FIN ZIN(A)");
  EXPECT_EQ(first(trees, "KX_Eqn64"), "KX_Eqn64 g2: 20 AV_OUT 46 AV(Liquid) AV(Vapor) 0");
  EXPECT_EQ(first(trees, "KX_Eqn76"), "KX_Eqn76 g3: 19 E 20 21 UCF13 21 P V 21 M H_OUT");
  EXPECT_EQ(first(trees, "KX_Eqn93"), "KX_Eqn93 g5: 19 OUT_HS.Q 20 Q 44 0");
  EXPECT_EQ(first(trees, "KX_Eqn94"), "KX_Eqn94 g6: 19 P 20 P_DROP PIN");
  EXPECT_EQ(first(trees, "KX_Eqn62"),
            "KX_Eqn62 g2: AV(Vapor) - Ostrel.RQ55IF_spchrx[1](1, P, F_MAX, P_MIN, P_MAX, DEL_PL, DEL_PU, 0)");

  kvt::ResetSession();
  Components({"A", "B"});
  auto pfr = Reactor({{"RTYPE", "PFR"}});
  const auto ptrees = pfr->Trees();
  // The int 4, DIAM twice.
  EXPECT_EQ(first(ptrees, "KX_Eqn37"), "KX_Eqn37 g1: 20 21 4(int) V 21 21 PI DIAM 21 DIAM L");
  EXPECT_EQ(first(ptrees, "KX_Eqn41"), "KX_Eqn41 g1: 20 VCUM_OLD 57 VCUM 21 TAU 22 3600(int) TIMESCALER");
  EXPECT_EQ(first(ptrees, "KX_Eqn44"),
            "KX_Eqn44 g1: 20 V 19 20 VCUM VCUM_OLD 21 FVOL0 20 TAU 21 55 21 0.0002777777777777778 TIMESCALER");
  EXPECT_EQ(first(ptrees, "KX_Eqn57"), "KX_Eqn57 g2: 20 AV_OUT 46 IN_F.CONNECTION(S1).AV 0");
  // The three IFs: KX_If24 nested in the ELSE branch of KX_If23.
  std::vector<std::string> conditions;
  for (const auto& c : pfr->object->SentConditions())
    conditions.push_back(c.label + " " + std::to_string(c.level) + ": " + Prefix(c.tree, "B1"));
  EXPECT_EQ(conditions, (std::vector<std::string>{"KX_If22 1: 10 39 19 -1 SOLMODE 1e-05",
                                                  "KX_If23 1: 9 21 55 21 0.0002777777777777778 TIMESCALER TAU",
                                                  "KX_If24 2: 9 FVOL0 EPS"}));
  // Each branch of KX_If23 and KX_If24 starts from the same count.
  const auto labels = pfr->Labels();
  for (const char* label : {"KX_Eqn39", "KX_Eqn40", "KX_Eqn43", "KX_Eqn44", "KX_Eqn45"})
    EXPECT_EQ(Count(labels, label), 1) << label;
}

TEST_F(ReactorBaseTest, HeatOptionsAndTheHeatStreamTest) {
  struct Row {
    const char* heat;
    int heatStreams;
    bool flag;
    std::vector<std::string> labels;  // of group 4
  };
  const std::vector<Row> rows = {
      {"Constant duty", 0, false, {"KX_Eqn78"}},
      {"Constant duty", 2, false, {"KX_Eqn78", "KX_Eqn79"}},
      {"Constant duty", 2, true, {"KX_Eqn78"}},
      {"Constant temperature", 0, false, {"KX_Eqn80"}},
      {"LMTD", 0, false, {"KX_Eqn81", "KX_Eqn82", "KX_Eqn83", "KX_Eqn84"}},
      {"Condensing", 0, false, {"KX_Eqn85", "KX_Eqn86", "KX_Eqn87"}},
      {"Evaporating", 0, false, {"KX_Eqn88", "KX_Eqn89", "KX_Eqn90"}},
      {"Dynamic", 0, false, {"KX_Eqn91", "KX_Eqn92"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.heat) + " " + std::to_string(row.heatStreams) + " " + std::to_string(row.flag));
    kvt::ResetSession();
    Components({"A"});
    auto d = Reactor({{"HEATOPT", row.heat}}, 1, row.heatStreams, row.flag);
    std::vector<std::string> group4;
    for (const auto& t : Group(d->Trees(), 4)) group4.push_back(t.substr(0, t.find(' ')));
    EXPECT_EQ(group4, row.labels);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

TEST_F(ReactorBaseTest, ProcedureCallsAtTheirSites) {
  auto d = Reactor(
      {{"RTYPE", "CSTR"}, {"HEATOPT", "LMTD"}, {"P_DROPR.SPEC", "Fixed"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{
                            "KX_Eqn62 g2 KXProc_PCHAIRX site 146309536 mode 5 eq2",
                            "KX_Eqn63 g2 KXProc_PCHAIRX site 146311520 mode 5 eq2",
                            "KX_Eqn84 g4 KXProc_PLMTD site 146314080 mode 20 eq1",
                            "KX_Eqn95 g7 KXProc_PMINRAMP site 146313504 mode 0 eq1",
                            "KX_Eqn97 g8 KXProc_PVTVOL site 146313696 mode 0 eq1",
                            "KX_Eqn98 g8 KXProc_PLEVVES site 146314400 mode 0 eq1",
                            "KX_Eqn99 g8 KXProc_PLEVVES site 146315616 mode 0 eq1",
                        }));
  kvt::ResetSession();
  Components({"A"});
  auto pfr = Reactor({{"RTYPE", "PFR"}});
  EXPECT_EQ(pfr->Calls(), (std::vector<std::string>{"KX_Eqn38 g1 KXProc_PSOLMODE site 146308192 mode 0 eq1",
                                                    "KX_Eqn78 g4 KXProc_PQSPEC site 146312672 mode 5 eq1",
                                                    "KX_Eqn95 g7 KXProc_PMINRAMP site 146313504 mode 0 eq1"}));
}

TEST_F(ReactorBaseTest, NumericFunctionsAndTheOutletFlowOfAPressureDrivenTank) {
  auto none = Reactor({}, 0);
  EXPECT_EQ(none->object->Max146811376(-1, 0.0), -DBL_MAX);
  EXPECT_EQ(none->object->Sigma146823664(), 0.0);

  kvt::ResetSession();
  Components({"A", "B"});
  auto d = Reactor({{"IN_F.CONNECTION(S1).AV", "0.3"},
                    {"IN_F.CONNECTION(S2).AV", "1"},
                    {"AV(Liquid)", "0.4"},
                    {"AV(Vapor)", "0.7"},
                    {"ZTANK(A)", "0.25"},
                    {"ZTANK(B)", "0.5"},
                    {"IN_HS.CONNECTION(Q1).Q", "1.5"},
                    {"IN_HS.CONNECTION(Q2).Q", "-0.25"}},
                   2, 2);
  KX_REACTORBASE& r = *d->object;
  EXPECT_EQ(r.Max146811376(-1, 0.0), 1.0);
  EXPECT_EQ(r.Max146811376(1, 1.0), 1.0);
  EXPECT_EQ(r.Max146811376(0, 1.0), 0.0);
  EXPECT_EQ(r.Max146811376(2, 1.0), -DBL_MAX);
  EXPECT_EQ(r.Max146814928(-1, 0.0), 0.7);
  EXPECT_EQ(r.Max146814928(0, 0.4), 1.0);
  EXPECT_EQ(r.Sigma146823664(), 1.25);
  EXPECT_EQ(r.Sigma146865296(), 0.75);

  // KX_Eqn65: FV_OUT = FOUT (VF_OUT AV_V AV_L + AV_V (2 - AV_V - AV_L)).
  struct Row {
    double vapour, liquid, expected;
  };
  for (const Row& row : {Row{1, 1, 40 * 0.3}, Row{1, 0, 40}, Row{0, 1, 0}}) {
    kvt::ResetSession();
    Components({"A", "B"});
    auto p = Reactor({{"RTYPE", "CSTR"},
                      {"GLOBALPDRIVEN", "true"},
                      {"AV(VAPOR)", Number(row.vapour)},
                      {"AV(LIQUID)", Number(row.liquid)},
                      {"FOUT", "40"},
                      {"VF_OUT", "0.3"},
                      {"FV_OUT", Number(row.expected)}});
    EXPECT_NEAR(ResidualOf(*p->object, "KX_Eqn65"), 0.0, 1e-12) << row.vapour << " " << row.liquid;
  }
}

// ---------------------------------------------------------------- a reacting stirred tank

// A stirred tank with a first-order reaction A -> B: the reactor base holds
// the liquid (holdup, level, volume, energy), the LHHW submodel gives the
// rate k C_A in the tank's liquid volume, and the container closes the
// component balances on the outlet composition Z_OUT, which the reactor base
// leaves to its container.
// clang-format off
#define KX_REACTINGTANK_MEMBERS(x) \
  x(Member, KX_REACTORBASE, TANK)  \
  x(Member, KX_LHHW, KIN)
// clang-format on
class KX_REACTINGTANK : public KX_GENERICMODEL {
  KX_FRAME(KX_REACTINGTANK, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};

}  // namespace

KX_FRAME_DEFINE(KX_REACTINGTANK, Model, "REACTINGTANK")

void KX_REACTINGTANK::Assignments(kx::Assigner&) {}

void KX_REACTINGTANK::Equations(kx::EqnSink& s) {
  using namespace kx;
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  reacting_tank::TieKineticsToTank(s, components, KIN, TANK);
  // Steady component balances with the reaction, and the outlet flow (no
  // change of moles).
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(2, "BALANCE", TANK.F_OUT * (*TANK.Z_OUT)(c.v()) - reacting_tank::ReactedFeed(KIN, TANK, c.v()));
  s.Eq(2, "OUTLET", TANK.F_OUT - TANK.FOUT);
}

namespace {

// Reference, computed by
//   /usr/bin/python3 tests/reference/reactor_references.py cstr 5e5 50000 80 100 0.95 10 1 1.5
// (closed form of the steady first-order stirred tank, Fogler, Elements of
// Chemical Reaction Engineering, 4th ed., 5.3: z_A = z_A0 / (1 + k tau)):
// k 0.0201124416683 1/s, V 1.1780972451 m3, tau 0.11780972451 hr,
// Z_OUT_A 0.0996853263337, conversion 0.895068077544.
constexpr double kLiquidVolume = 1.1780972451;
constexpr double kOutletA = 0.0996853263337;

TEST_F(ReactorBaseTest, FirstOrderStirredTankSolvesToTheClosedForm) {
  Settings s;
  const std::string feed = "TANK.IN_F.CONNECTION(S1).";
  Fix(s, feed + "F", 100);  // kmol/hr
  Fix(s, feed + "Z(A)", 0.95);
  Fix(s, feed + "Z(B)", 0.05);
  Fix(s, feed + "H", -0.2);
  Fix(s, feed + "P", 3);
  s.insert(s.end(), {{"TANK.RTYPE", "CSTR"},
                     {"TANK.VALIDPHASES", "Liquid-Only"},
                     {"TANK.VSTYPE", "Vertical"},
                     {"TANK.HTYPE", "Flat"}});
  Fix(s, "TANK.L", 3);
  Fix(s, "TANK.DIAM", 1);
  Fix(s, "TANK.LEVEL", 1.5);
  Fix(s, "TANK.RHOL", 10);  // kmol/m3
  Fix(s, "TANK.T", 80);     // C
  Fix(s, "TANK.HL", -0.2);
  reacting_tank::FirstOrderKinetics(s, "A", "B");
  Driven<KX_REACTINGTANK> d(s, [](KX_REACTINGTANK& t) { t.TANK.IN_F.Connect("S1"); });
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
  EXPECT_NEAR(Solved(d.result, "B1.TANK.VL"), kLiquidVolume, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.Z_OUT(\"A\")"), kOutletA, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.Z_OUT(\"B\")"), 1 - kOutletA, 1e-9);
  // The tank's own balances: a full outflow at the feed's composition (the
  // tank composition carries no reaction), the holdup, the energy.
  EXPECT_NEAR(Solved(d.result, "B1.TANK.FOUT"), 100, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.ZTANK(\"A\")"), 0.95, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.M"), 10 * kLiquidVolume, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.AV_OUT"), 1, 1e-12);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.FL_OVERFLOW"), 0, 1e-12);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.H_OUT"), -0.2, 1e-12);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.E"), -0.2 * 10 * kLiquidVolume, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.TANK.V"), 3 * kLiquidVolume / 1.5, 1e-9);
}

}  // namespace
