// The VOS column reboiler: its members in registration order and its heat
// option type, its assignment statements, the equations it sends under its
// phases, thermal efficiencies, heat options and ports (with the figures of
// a plain and of a free-water reboiler), the choices where its set-up and
// its trees disagree (the draw temperature, the vapour fed to a Murphree
// flash), and its numeric functions.
#include "models/columns/reboilervos.h"

#include <algorithm>

#include "test_support.h"

using namespace testing_support;

namespace reboilervos {

class ReboilerVosTest : public HostTest {};

const std::vector<std::string> kTwo = {"BENZENE", "TOLUENE"};
using V = std::vector<std::string>;

// The reboiler driven as "B1" over the given components, with the
// multiport connections `before` makes.
struct Reboiler : Driven<KX_REBOILERVOS> {
  explicit Reboiler(const Settings& settings = {}, const std::vector<std::string>& components = kTwo,
                    const std::function<void(KX_REBOILERVOS&)>& before = nullptr)
      : Driven<KX_REBOILERVOS>((kvt::DefineComponentList(kvt::kDefaultComponentList, components), settings), before) {}
  // The labels sent in group g, in order.
  std::vector<std::string> In(int g) const {
    std::vector<std::string> out;
    for (const auto& e : object->SentEquations())
      if (e.group - groupBase == g) out.push_back(e.label);
    return out;
  }
  std::string Tree(const std::string& label) const {
    const auto trees = WithLabel(*object, label);
    return trees.empty() ? "(none)" : RelativeText(trees.front(), "B1");
  }
};

TEST_F(ReboilerVosTest, RegistersItsMembersInOrderEachIndexSetBeforeItsArray) {
  KX_REBOILERVOS r(true, nullptr);
  const std::vector<std::string> names = MemberNames(r);
  ASSERT_EQ(names.size(), 238u);
  EXPECT_EQ(names.front(), "DEL_PL");
  EXPECT_EQ(names.back(), "PFLASH2WON");
  int swaps = 0;
  for (std::size_t k = 0; k + 1 < names.size(); ++k)
    if (names[k].rfind("KX_", 0) == 0) {
      EXPECT_EQ(names[k], "KX_" + names[k + 1] + "_SET1");
      ++swaps;
    }
  EXPECT_EQ(swaps, 11);
  EXPECT_EQ(DescriptionOf(r, "Q"), "Actual duty ");
  EXPECT_EQ(DescriptionOf(r, "HL_EQ"), "Equilibrium liquid Molar enthalpy");
  EXPECT_EQ(DescriptionOf(r, "MWS"), "-");
  EXPECT_EQ(ClassName(r.FML), "KX_ARRAY_S<KX_CONSTANT, KX_CONSTANT>");

  std::vector<std::string> ports;
  for (const KX_Containable* m : r.Properties()) {
    if (m->RegisteredDirection() == KX_DirNone) continue;
    const auto* t = dynamic_cast<const KX_Type*>(m);
    ports.push_back(m->Name() + " " + std::to_string(m->RegisteredDirection()) + " " + std::to_string(t->HostPort()));
  }
  EXPECT_EQ(ports,
            (std::vector<std::string>{"VAPDRAW 8 0", "LIQDRAW 8 0", "RELIEF 8 0", "FAB 4 0", "FON 4 0", "IN_LIQ 4 0",
                                      "OUT_B 8 0", "OUT_WD 8 0", "OUT_VAP 8 0", "IN_HS 4 2", "OUT_HS 8 2"}));
  EXPECT_STREQ(KX_REBOILERVOS::KX_ContainerId(), "Model REBOILERVOS\tV10");
  EXPECT_TRUE(r.ContainerDerivesFrom("MODEL reboilervos\tv10"));
  EXPECT_FALSE(r.ContainerDerivesFrom("REBOILERVOS"));

  // The heat option: its default and its five values, one object each.
  KX_HEATOPTTYPE2_REBOILERVOS option;
  EXPECT_STREQ(option.v(), "Constant duty");
  EXPECT_EQ(option.VALID().v().Strings(),
            (std::vector<std::string>{"Condensing", "Constant duty", "Constant temperature", "Dynamic", "LMTD"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// The assignments of one statement, targets below B1.
std::vector<std::string> Of(int statement) {
  std::vector<std::string> out;
  for (const std::string& a : AssignmentsOf(statement)) out.push_back(RelativeText(a, "B1"));
  return out;
}

TEST_F(ReboilerVosTest, AssignsItsStatementsWithTheirValues) {
  Reboiler d({}, kTwo, [](KX_REBOILERVOS& r) {
    r.FAB.Connect("A1");
    r.LIQDRAW.Connect("D1");
    r.IN_HS.Connect("H1");
  });
  const std::vector<std::pair<int, V>> cases = {
      {14, {"PI=3.141593"}},
      {18, {"TAMB.SPEC=Fixed"}},
      {37, {"KX_PVAPOUT2_SET1={1}", "KX_PVAPOUT2_SET1={1}"}},
      {43, {"TIMESCALER=3600"}},
      {45, {"DEL_VL2=-0.005"}},
      {58, {"HYPASS={}"}},
      {65, {"FL_OVER(D1)=0"}},
      {74, {"MC(BENZENE).SPEC=Initial", "MC(TOLUENE).SPEC=Initial"}},
      {87, {"STAGEAREA.SPEC=Fixed"}},
      {92, {"Y(BENZENE)=0.5", "Y(TOLUENE)=0.5"}},
      {100, {"ABOVES={A1}"}},
      {101, {"X_AB(BENZENE,A1)=0.5", "X_AB(TOLUENE,A1)=0.5"}},
      {106, {"P_RATAB(A1).SPEC=Fixed"}},
      {114, {}},
      {116, {"FML(D1).SPEC=Fixed"}},
      {129, {"UENV=0.0005"}},
      {132, {"EFFTYPE=Vaporization"}},
      // A heat stream in with OUT_HS unconnected frees the specified duty.
      {133, {"QR.SPEC=Free"}},
      {134, {}},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(Of(statement), expected) << statement;
  EXPECT_EQ(AllDiagnostics(), "");
}

// The figures the reboiler's equations come to: 4N + 30 by default, 6N + 49
// with free water drawn through OUT_WD.
TEST_F(ReboilerVosTest, EquationCountsFollowThePhasesAndTheComponents) {
  const std::vector<std::vector<std::string>> lists = {{"BENZENE"}, kTwo, {"BENZENE", "TOLUENE", "WATER"}};
  for (const auto& names : lists) {
    const int n = static_cast<int>(names.size());
    SCOPED_TRACE(std::to_string(n) + " components");
    {
      kvt::ResetSession();
      Reboiler d({}, names);
      EXPECT_EQ(d.object->m_kx.localEquations, 4 * n + 30);
      EXPECT_EQ(d.Calls().size(), 3u);
      EXPECT_EQ(AllDiagnostics(), "");
    }
    {
      kvt::ResetSession();
      Reboiler d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"OUT_WD.CONNECTED", "true"}}, names);
      EXPECT_EQ(d.object->m_kx.localEquations, 6 * n + 49);
      EXPECT_EQ(d.Calls().size(), 5u);
      EXPECT_EQ(AllDiagnostics(), "");
    }
  }
}

// With free water and a thermal efficiency the free-water flash binds no
// vapour enthalpy: its group 22 is "KX_Eqn22" alone and no equation reaches
// PFLASH2WEQ(1).HV, though under a vapour efficiency the outlet vapour takes
// HV_EQ. The two-phase flash binds it in its group 5.
TEST_F(ReboilerVosTest, TheFreeWaterFlashBindsNoEquilibriumVapourEnthalpy) {
  for (const char* thermal : {"Vapor", "Liquid"}) {
    kvt::ResetSession();
    Reboiler d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"THERMALEFFTYPE", thermal}});
    EXPECT_EQ(d.In(22), V{"KX_Eqn22"}) << thermal;
    bool enthalpy = false;
    for (const auto& e : d.object->SentEquations())
      enthalpy = enthalpy || kvt::PrintTree(e.tree).find("PFLASH2WEQ(1).HV") != std::string::npos;
    EXPECT_FALSE(enthalpy) << thermal;
    EXPECT_EQ(d.Tree("KX_Eqn78") != "(none)", std::string(thermal) == "Vapor") << thermal;
    EXPECT_EQ(AllDiagnostics(), "") << thermal;
  }
  kvt::ResetSession();
  Reboiler plain(Settings{{"VALIDPHASES", "Vapor-Liquid"}, {"THERMALEFFTYPE", "Vapor"}});
  EXPECT_EQ(plain.Tree("KX_Eqn5"), "PFLASH2EQ(1).HV - HV_EQ");
}

TEST_F(ReboilerVosTest, HeatInputFollowsTheOptionAndTheHeatPorts) {
  struct Case {
    const char* option;
    bool heatIn, heatOut;
    V labels;
  };
  const std::vector<Case> cases = {
      {"Constant duty", false, false, {"KX_Eqn155"}},
      {"Constant duty", true, false, {"KX_Eqn153", "KX_Eqn154", "KX_Eqn155"}},
      {"Constant duty", true, true, {"KX_Eqn155", "KX_Eqn156"}},
      {"Constant temperature", false, false, {"KX_Eqn158", "KX_Eqn159"}},
      {"Constant temperature", false, true, {"KX_Eqn158", "KX_Eqn159", "KX_Eqn160"}},
      {"LMTD", false, false, {"KX_Eqn161", "KX_Eqn162", "KX_Eqn163", "KX_Eqn164"}},
      {"LMTD", true, true, {"KX_Eqn161", "KX_Eqn162", "KX_Eqn163", "KX_Eqn164", "KX_Eqn165"}},
      {"Dynamic", false, true, {"KX_Eqn166", "KX_Eqn167", "KX_Eqn168", "KX_Eqn169"}},
      {"Condensing", false, false, {"KX_Eqn170", "KX_Eqn171", "KX_Eqn172", "KX_Eqn173"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + (c.heatIn ? " in" : "") + (c.heatOut ? " out" : ""));
    kvt::ResetSession();
    Settings s = {{"HEATOPT", c.option}};
    if (c.heatOut) s.emplace_back("OUT_HS.CONNECTED", "true");
    Reboiler d(s, kTwo, [&](KX_REBOILERVOS& r) {
      if (c.heatIn) r.IN_HS.Connect("H1");
    });
    EXPECT_EQ(d.In(63), c.labels);
    EXPECT_EQ(AllDiagnostics(), "");
  }
  // The medium's heat balance with its holdup, and the process side of the
  // log-mean difference: the liquid coming in.
  kvt::ResetSession();
  Reboiler dynamic(Settings{{"HEATOPT", "Dynamic"}});
  EXPECT_EQ(dynamic.Tree("KX_Eqn168"),
            "MASS_MED * HEATCP * ($TMED_OUT * (3600 / TIMESCALER)) / UCF18 + (Q - FL_MED * HEATCP * (TMED_IN - "
            "TMED_OUT) / UCF18)");
}

// Where the set-up and the trees disagree: every liquid draw leaves at the
// stage temperature, whether or not the free water is drawn apart.
TEST_F(ReboilerVosTest, EveryLiquidDrawLeavesAtTheStageTemperature) {
  for (const char* waterDrawn : {"false", "true"}) {
    SCOPED_TRACE(waterDrawn);
    kvt::ResetSession();
    Reboiler d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"OUT_WD.CONNECTED", waterDrawn}}, kTwo,
               [](KX_REBOILERVOS& r) { r.LIQDRAW.Connect("D1"); });
    const V labels = d.In(65);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "KX_Eqn187"), 1);
    EXPECT_EQ(d.Tree("KX_Eqn187"), "LIQDRAW.CONNECTION(D1).T - T");
    // The pressure, the two characteristic equations, two compositions,
    // temperature, enthalpy and molar volume.
    EXPECT_EQ(labels.size(), 8u);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}
// The vapour fed to a Murphree flash: defined from the whole vapour feed,
// also when only vapour feeds (ONSVAP) come in; its fractions then sum to 1
// at a consistent state.
TEST_F(ReboilerVosTest, MurphreeFeedVapourIsDefinedByTheWholeVapourFeed) {
  Reboiler d(Settings{{"EFFTYPE", "Murphree"}, {"ONSVAP", "V1"}}, kTwo, [](KX_REBOILERVOS& r) { r.FON.Connect("V1"); });
  EXPECT_EQ(d.In(23), (V{"KX_Eqn23", "KX_Eqn23"}));
  EXPECT_EQ(d.Tree("KX_Eqn23"),
            "PFLASH2(1).YIN(BENZENE) * (sigma() + sigma(FON.CONNECTION(V1).F)) - (sigma() + "
            "sigma(FON.CONNECTION(V1).F * FON.CONNECTION(V1).Z(BENZENE)))");
  KX_REBOILERVOS& r = *d.object;
  Fix(r.FON.CONNECTION("V1").F, 4.0);
  Fix(r.FON.CONNECTION("V1").Z("BENZENE"), 0.25);
  Fix(r.FON.CONNECTION("V1").Z("TOLUENE"), 0.75);
  Fix((*r.PFLASH2)(1).YIN("BENZENE"), 0.25);
  Fix((*r.PFLASH2)(1).YIN("TOLUENE"), 0.75);
  for (const auto& [label, value] : TreeResiduals(r))
    if (label == "KX_Eqn23") {
      EXPECT_NEAR(value, 0.0, 1e-12);
    }
  EXPECT_EQ(AllDiagnostics(), "");
}

// A feed name the multiport does not have leaves out what reads its port,
// and the report says what was left out.
TEST_F(ReboilerVosTest, FeedNamesThatAreNotConnectionsAreReportedAndLeftOut) {
  Reboiler d(Settings{{"THERMALEFFTYPE", "Liquid"}, {"ONS", "F9"}, {"ONS_TOT", "F1,L9"}}, kTwo,
             [](KX_REBOILERVOS& r) { r.FON.Connect("F1"); });
  EXPECT_TRUE(
      Diagnosed("ONS names \"F9\", which is not a connection of FON; what reads its port is left out for it: "
                "KX_Eqn233, KX_Eqn234 and KX_Eqn239"))
      << AllDiagnostics();
  EXPECT_TRUE(
      Diagnosed("ONS_TOT names \"L9\", which is not a connection of FON; what reads its port is left out for "
                "it: its terms of any sum over the liquid feeds (ONS_TOT less ONS and ONSVAP)"))
      << AllDiagnostics();
  EXPECT_EQ(kvt::Diagnostics().size(), 2u) << AllDiagnostics();
  EXPECT_EQ(d.In(81), V{});
  EXPECT_EQ(d.In(79), V{});
  EXPECT_EQ(d.In(82), V{"KX_Eqn236"});
}

// The relief streams set the port's untyped value by the name the
// reboiler's own statements give it, AUX.
TEST_F(ReboilerVosTest, ReliefStreamsSetTheUntypedValueAsAux) {
  Reboiler d({}, kTwo, [](KX_REBOILERVOS& r) { r.RELIEF.Connect("R1"); });
  EXPECT_EQ(d.Tree("KX_Eqn202"), "-1.0 + RELIEF.CONNECTION(R1).AUX");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(ReboilerVosTest, NumericFunctionsEvaluateTheirRunsAtTheCurrentValues) {
  Reboiler d({}, kTwo, [](KX_REBOILERVOS& r) {
    r.IN_HS.Connect("H1");
    r.IN_HS.Connect("H2");
    r.FON.Connect("F1");
    r.FON.Connect("F2");
    r.LIQDRAW.Connect("D1");
  });
  KX_REBOILERVOS& r = *d.object;
  Fix(r.IN_HS.CONNECTION("H1").Q, 1.5);
  Fix(r.IN_HS.CONNECTION("H2").Q, 2.0);
  Fix(r.FON.CONNECTION("F1").F, 3.0);
  Fix(r.FON.CONNECTION("F1").Z("BENZENE"), 0.2);
  Fix(r.FON.CONNECTION("F2").F, 5.0);
  Fix(r.FON.CONNECTION("F2").Z("BENZENE"), 0.4);
  Fix((*r.MC)("BENZENE"), 1.25);
  Fix((*r.MC)("TOLUENE"), 2.5);
  Fix((*r.FL_OVER)("D1"), 0.5);
  KX_StringSetIter benzene(KX_StrSetValue("BENZENE\""));
  ASSERT_TRUE(benzene.Next());
  EXPECT_DOUBLE_EQ(r.Sigma152232552(), 3.5);
  EXPECT_DOUBLE_EQ(r.Sigma152238536(), 3.5);
  EXPECT_DOUBLE_EQ(r.Sigma151775448(), 3.75);
  EXPECT_DOUBLE_EQ(r.Sigma152112192(benzene), 3.0 * 0.2 + 5.0 * 0.4);
  // ONS_TOT holds both feeds, ONS and ONSVAP none: both are liquid feeds.
  EXPECT_DOUBLE_EQ(r.Sigma152209864(), 8.0);
  EXPECT_DOUBLE_EQ(r.Sigma152130672(benzene), 2.6);
  EXPECT_DOUBLE_EQ(r.Sigma152209256(), 0.0);
  EXPECT_DOUBLE_EQ(r.Sigma152222984(), 0.5);
  EXPECT_DOUBLE_EQ(r.Sigma152113872(), 0.0);
  EXPECT_STREQ(benzene.v(), "BENZENE");
}

}  // namespace reboilervos
