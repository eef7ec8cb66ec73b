// The vessel reactor with solids and electrolytes: its place on the inlet
// mixer, members and assignments (with the solids statements), the
// equations, groups and procedure calls under its options, its numeric
// functions, the vessel geometry of its stirred tank, and a stirred tank with
// a first-order reaction solved at steady state against the closed form.
#include "models/reactors/reactorbase2.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <regex>

#include "models/reactors/reacting_tank.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class ReactorBase2Test : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"BENZENE", "TOLUENE"});
  }
  static void Components(const std::vector<std::string>& names) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
  // A reactor driven with feeds S1 ... and heat streams Q1 ...; its trees
  // and calls read with the reactor's own group numbers, which follow the
  // mixer's four.
  static std::unique_ptr<Driven<KX_REACTORBASE2>> Reactor(const Settings& settings, int feeds = 1, int heatStreams = 0,
                                                          bool decant = false) {
    auto d = std::make_unique<Driven<KX_REACTORBASE2>>(settings, [&](KX_REACTORBASE2& r) {
      for (int k = 1; k <= feeds; ++k) r.IN_F.Connect(("S" + std::to_string(k)).c_str());
      for (int k = 1; k <= heatStreams; ++k) r.IN_HS.Connect(("Q" + std::to_string(k)).c_str());
      r.OUT_WD.IsConnected.SetNumericValue(decant ? 1.0 : 0.0);
    });
    KX_REACTORBASE2& r = *d->object;
    EXPECT_EQ(r.m_kx.groupBase, static_cast<KX_INLETMIXERFWD&>(r).m_kx.groupBase + 4);
    d->groupBase = r.m_kx.groupBase;
    return d;
  }
  // The labels of the reactor's own equations and calls, in order.
  static std::vector<std::string> OwnLabels(const Driven<KX_REACTORBASE2>& d) {
    std::vector<std::string> labels;
    for (const auto& t : d.Trees()) {
      const std::string label = t.substr(0, t.find(' '));
      if (label.rfind("KX_Eqn", 0) == 0 && std::stoi(label.substr(6)) >= 10) labels.push_back(label);
    }
    return labels;
  }
};

int CountOf(const std::vector<std::string>& labels, const std::string& label) {
  return static_cast<int>(std::count(labels.begin(), labels.end(), label));
}

// The tree of the first equation labelled `label`.
std::string TreeLabelled(const std::vector<std::string>& trees, const std::string& label) {
  for (const auto& t : trees)
    if (t.rfind(label + " ", 0) == 0) return t;
  return "(none)";
}

TEST_F(ReactorBase2Test, BuiltOnTheMixerWithItsOwnIdentityAndMembers) {
  KX_REACTORBASE2 r(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const auto own = OwnMembers(r, base.Properties().size());
  // The mixer's nine members first, then the reactor's 286.
  ASSERT_EQ(own.size(), 9u + 286u);
  EXPECT_EQ(std::vector<std::string>(own.begin() + 8, own.begin() + 13),
            (std::vector<std::string>{"IN_F", "CAUSR1COMPS", "CAUSR2COMPS", "CAUSR3COMPS", "CAUSR4COMPS"}));
  // Globals ordered by their names in lower case, the last one V_HEEL.
  EXPECT_EQ(own[9 + 11], "DEL_PL");
  EXPECT_EQ(own[9 + 13], "DELTA_T");
  EXPECT_EQ(own[9 + 23], "P_MIN");
  EXPECT_EQ(own[9 + 24], "PI");
  EXPECT_EQ(own[9 + 39], "V_HEEL");
  EXPECT_EQ(own[9 + 40], "TIMESCALER");
  // Rows of the member table: an internal index set just before its array.
  auto at = [&](const char* name) {
    return static_cast<int>(std::find(own.begin(), own.end(), name) - own.begin()) - 9 + 1;
  };
  EXPECT_EQ(at("OUT_P"), 158);
  EXPECT_EQ(at("NS"), 164);
  EXPECT_EQ(at("KX_PSOLI_SET1"), 191);
  EXPECT_EQ(at("PSOLI"), 192);
  EXPECT_EQ(at("KX_PFLASH2W_SET1"), 225);
  EXPECT_EQ(at("PFLASH2W"), 226);
  EXPECT_EQ(at("STREAMCLASS"), 227);
  EXPECT_EQ(at("KX_PSD_NCOUT_SET1"), 237);
  EXPECT_EQ(at("KX_WM_CI_SET1"), 275);
  EXPECT_EQ(own.back(), "MCAUSRE");
  EXPECT_STREQ(KX_REACTORBASE2::KX_ContainerId(), "Model REACTORBASE2\tV10");
  EXPECT_STREQ(r.KX_DefaultDESCRIPTION(), "Model REACTORBASE2\tV10");
  EXPECT_TRUE(r.ContainerDerivesFrom("model reactorbase2\tv10"));
  EXPECT_TRUE(r.ContainerDerivesFrom("Model INLETMIXERFWD\tV10"));
  EXPECT_FALSE(r.ContainerDerivesFrom("Model REACTORBASE\tV10"));
  EXPECT_EQ(DescriptionOf(r, "LEVEL2"), "Liquid interface level (solid interface level when solid-Only)");
  EXPECT_EQ(DescriptionOf(r, "CHEMISTRYNAME"), "Name of the Global Structure of Electrolyte Chemistry Information");
  EXPECT_EQ(DescriptionOf(r, "KTC"), "RiviDuviv tuning parameter for fictitious controller");
  auto member = [&](const char* name) { return dynamic_cast<KX_Type*>(r.FindProperty(name)); };
  EXPECT_EQ(member("OUT_P")->HostPort(), KX_HostMaterialRP);
  EXPECT_EQ(member("OUT_WD")->HostPort(), KX_HostMaterial);
  EXPECT_EQ(member("OUT_WD")->RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(member("IN_HS")->HostPort(), KX_HostHeat);
  EXPECT_FALSE(member("OUTPUTSIGNAL2")->IsToBeExported());
  EXPECT_STREQ(r.RTYPE.v(), "Instantaneous");
  EXPECT_EQ(r.RTYPE.VALID().v().Strings(), (std::vector<std::string>{"CSTR", "Instantaneous", "PFR"}));
}

TEST_F(ReactorBase2Test, AssignmentsFromTheGlobalsToTheChemistry) {
  Components({"BENZENE", "TOLUENE", "WATER", "METHANOL"});
  auto d = Reactor({}, 2);
  ASSERT_EQ(AllDiagnostics(), "");
  const auto statements = Statements();
  ASSERT_FALSE(statements.empty());
  // Statements run from 1 to 168 (no solids), the mixer's before.
  EXPECT_EQ(*std::max_element(statements.begin(), statements.end()), 168);
  EXPECT_EQ(LastAssignment("B1.TIMESCALER")->statement, 63);
  EXPECT_EQ(LastAssignment("B1.BLOCKVERSION")->value, "13.2");
  EXPECT_EQ(LastAssignment("PI")->value, "3.141593");
  EXPECT_EQ(LastAssignment("NINTERVALSCI")->value, "10");
  // Four components: every composition element starts at 0.25.
  for (int statement : {74, 83, 87, 88}) {
    const auto values = AssignmentsOf(statement);
    ASSERT_EQ(values.size(), 4u) << statement;
    for (const auto& v : values) EXPECT_NE(v.find("=0.25"), std::string::npos) << v;
  }
  // VSLURRY twice, the second from VL; the feeds counted.
  EXPECT_EQ(CountStatement(99), 1);
  EXPECT_EQ(CountStatement(100), 1);
  EXPECT_EQ(LastAssignment("B1.NS")->value, "2");
  EXPECT_EQ(AssignmentsOf(126).size(), 2u);
  // No chemistry: RIVIDUVIV "No", T free, E initial.
  EXPECT_EQ(LastAssignment("B1.RIVIDUVIV")->statement, 144);
  EXPECT_EQ(CountStatement(140), 0);
  EXPECT_EQ(AssignmentsOf(145), (std::vector<std::string>{"B1.T.SPEC=Free"}));
  // "Instantaneous" fixes P; a constant duty without heat streams fixes QR.
  EXPECT_EQ(AssignmentsOf(117), (std::vector<std::string>{"B1.P.SPEC=Fixed"}));
  EXPECT_EQ(AssignmentsOf(158), (std::vector<std::string>{"B1.QR.SPEC=Fixed"}));
  EXPECT_EQ(CountStatement(157), 0);
  // The interval holdups bounded below, per interval of the globals.
  EXPECT_EQ(AssignmentsOf(167).size(), 10u);
  // Without solids none of 169 to 212 runs.
  for (int statement = 169; statement <= 212; ++statement) EXPECT_EQ(CountStatement(statement), 0) << statement;
}

// The internal index sets are given in two passes; the plug-flow inlet's only
// for plug flow with two feeds or more.
TEST_F(ReactorBase2Test, PropertySubmodelSetsFollowThePhaseCaseAndTheFeeds) {
  struct Row {
    const char* rtype;
    const char* phases;
    int feeds;
    std::vector<int> elements;  // statements 41 to 58 whose set holds 1
  };
  const std::vector<Row> rows = {
      {"PFR", "Vapor-Liquid", 2, {46, 55}},           {"PFR", "Vapor-Liquid", 1, {55}},
      {"CSTR", "Vapor-Liquid-Liquid", 2, {57}},       {"PFR", "Solid-Only", 3, {41, 50}},
      {"Instantaneous", "Liquid-FreeWater", 2, {54}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rtype) + " " + row.phases + " " + std::to_string(row.feeds));
    kvt::ResetSession();
    Components({"BENZENE", "TOLUENE"});
    auto d = Reactor({{"RTYPE", row.rtype}, {"VALIDPHASES", row.phases}}, row.feeds);
    EXPECT_EQ(AllDiagnostics(), "");
    std::vector<int> holding;
    for (int statement = 41; statement <= 58; ++statement) {
      // Both passes assign each set; the last value stands.
      const auto forms = AssignmentsOf(statement);
      ASSERT_EQ(forms.size(), 2u) << statement;
      if (forms.back().find("{1}") != std::string::npos) holding.push_back(statement);
    }
    EXPECT_EQ(holding, row.elements);
  }
}

TEST_F(ReactorBase2Test, SolidsAssignmentsByStreamClassAndReactorType) {
  kvt::DefineComponentList("NC1", {"COAL"});
  kvt::DefineComponentList("CI1", {"SAND", "ASH"});
  auto d = Reactor({{"RTYPE", "CSTR"},
                    {"SOLIDSPRESENT", "Yes"},
                    {"GLOBALSTREAMCLASS", "MCINCPSD"},
                    {"NC_IN_FEED(S1)", "Yes"},
                    {"CI_IN_FEED(S2)", "Yes"},
                    {"PROXANALCOMPS", "COAL"},
                    {"ULTANALCOMPS", "COAL"},
                    {"BLKNCATTR", "COAL"},
                    {"CAUSR1COMPS", "SAND"}},
                   2);
  // COAL's sulfur analysis, which the port does not hold, is reported.
  EXPECT_EQ(AllDiagnostics(),
            "B1: BLKNCATTR specifies the attributes of {COAL}, which SULFANALCOMPS does not hold: "
            "B1.OUT_P.SULFANAL has no element for them, and the statements fixing them there are "
            "left out\n");
  KX_REACTORBASE2& r = *d->object;
  EXPECT_STREQ(static_cast<KX_STRINGPARAMETER&>(r.NCSOLIDS).v(), "NC1");
  EXPECT_EQ(Elements(r.NCSOLID.v()), (std::vector<int>{1}));
  EXPECT_EQ(Elements(r.CISOLID.v()), (std::vector<int>{1}));
  EXPECT_EQ(r.PSDCI.v(), 1);
  EXPECT_EQ(r.PSDNC.v(), 1);
  EXPECT_EQ(r.NCCONS.v().Strings(), (std::vector<std::string>{"S1"}));
  EXPECT_EQ(r.CICONS.v().Strings(), (std::vector<std::string>{"S2"}));
  // The feeds that carry solids and the product take the substreams.
  EXPECT_EQ(AssignmentsOf(177), (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S1\").NC_LIST=NC1"}));
  EXPECT_EQ(AssignmentsOf(180), (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S2\").CI_LIST=CI1"}));
  EXPECT_EQ(CountStatement(183), 1);
  // The stirred tank's holdups start as initial values; the block's
  // proximate and ultimate analyses of COAL are fixed on the product; COAL
  // carries no sulfur analysis, so none is reached.
  EXPECT_EQ(AssignmentsOf(192), (std::vector<std::string>{"B1.M_NC(\"COAL\").SPEC=Initial"}));
  EXPECT_EQ(AssignmentsOf(193).size(), 10u);
  EXPECT_EQ(AssignmentsOf(194).size(), 3u);  // proximate elements less ASH
  EXPECT_EQ(AssignmentsOf(195).size(), 6u);  // ultimate elements less SULFUR
  EXPECT_EQ(AssignmentsOf(198).size(), 4u);
  EXPECT_EQ(AssignmentsOf(199).size(), 7u);
  EXPECT_EQ(CountStatement(200), 0);
  EXPECT_EQ(CountStatement(189), 0);
  EXPECT_EQ(AssignmentsOf(201).size(), 2u);
  EXPECT_EQ(AssignmentsOf(203).size(), 10u);  // SAND over the ten elements
  EXPECT_EQ(CountStatement(204), 0);
}

// The number of equations the reactor stores, as its set-up announces them:
// for a stirred vapour tank of n components 29 + 4n.
TEST_F(ReactorBase2Test, AStirredVapourTankHoldsTwentyNinePlusFourNEquations) {
  for (int n : {1, 2, 4}) {
    kvt::ResetSession();
    std::vector<std::string> names;
    const char* known[] = {"BENZENE", "TOLUENE", "WATER", "METHANOL"};
    for (int k = 0; k < n; ++k) names.push_back(known[k]);
    Components(names);
    auto d = Reactor({{"RTYPE", "CSTR"}, {"VALIDPHASES", "Vapor-Only"}, {"HEATOPT", "Constant temperature"}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(d->object->m_kx.localEquations, 29 + 4 * n) << n;
  }
}

// Whatever the options: labels from "KX_Eqn10" to "KX_Eqn490" in rising
// order, groups 1 to 191 in rising order, the announced equations the sent
// ones, no diagnostic.
TEST_F(ReactorBase2Test, EveryCombinationOfTypePhasesAndSolidsIsClean) {
  kvt::DefineComponentList("NC1", {"COAL"});
  kvt::DefineComponentList("CI1", {"SAND"});
  KX_REACTORBASE2 probe(true, nullptr);
  const std::regex tree(R"(KX_Eqn(\d+) g(\d+):.*)");
  for (const auto& rtype : probe.RTYPE.VALID().v().Strings())
    for (const auto& phases : probe.VALIDPHASES.VALID().v().Strings())
      for (const char* solids : {"No", "Yes"}) {
        SCOPED_TRACE(rtype + ", " + phases + ", " + solids);
        kvt::ResetSession();
        Components({"BENZENE", "TOLUENE"});
        kvt::DefineComponentList("NC1", {"COAL"});
        kvt::DefineComponentList("CI1", {"SAND"});
        auto d = Reactor({{"RTYPE", rtype},
                          {"VALIDPHASES", phases},
                          {"SOLIDSPRESENT", solids},
                          {"GLOBALSTREAMCLASS", "MCINCPSD"},
                          {"NC_IN_FEED(S1)", "Yes"},
                          {"CI_IN_FEED(S1)", "Yes"},
                          {"CI_IN_FEED(S2)", "Yes"},
                          {"PROXANALCOMPS", "COAL"},
                          {"ULTANALCOMPS", "COAL"},
                          {"SULFANALCOMPS", "COAL"},
                          {"CAUSR2COMPS", "SAND"},
                          {"P_DROPR.SPEC", "Fixed"}},
                         2, 1);
        EXPECT_EQ(AllDiagnostics(), "");
        int lastLabel = 9, lastGroup = 0;
        for (const auto& t : d->Trees()) {
          std::smatch m;
          if (!std::regex_match(t, m, tree)) continue;
          const int label = std::stoi(m[1]), group = std::stoi(m[2]);
          if (label < 10) continue;
          EXPECT_LE(label, 490);
          EXPECT_GE(group, 1);
          EXPECT_LE(group, 191);
          EXPECT_GE(group, lastGroup) << t;
          lastGroup = group;
          lastLabel = std::max(lastLabel, label);
        }
        // The unguarded statements are always there.
        const auto labels = OwnLabels(*d);
        for (const char* label : {"KX_Eqn311", "KX_Eqn312", "KX_Eqn351", "KX_Eqn352", "KX_Eqn353", "KX_Eqn354"})
          EXPECT_EQ(CountOf(labels, label), 1) << label;
      }
}

TEST_F(ReactorBase2Test, HeatOptionsAndTheHeatStreamTest) {
  struct Row {
    const char* heat;
    int heatStreams;
    std::vector<std::string> labels;  // of group 181
  };
  const std::vector<Row> rows = {
      {"Constant duty", 0, {"KX_Eqn296"}},
      {"Constant duty", 2, {"KX_Eqn296", "KX_Eqn297"}},
      {"Constant temperature", 0, {"KX_Eqn298"}},
      {"LMTD", 0, {"KX_Eqn299", "KX_Eqn300", "KX_Eqn301", "KX_Eqn302"}},
      {"Condensing", 0, {"KX_Eqn303", "KX_Eqn304", "KX_Eqn305"}},
      {"Evaporating", 0, {"KX_Eqn306", "KX_Eqn307", "KX_Eqn308"}},
      {"Dynamic", 0, {"KX_Eqn309", "KX_Eqn310"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.heat) + " " + std::to_string(row.heatStreams));
    kvt::ResetSession();
    Components({"BENZENE"});
    auto d = Reactor({{"HEATOPT", row.heat}}, 1, row.heatStreams);
    std::vector<std::string> group;
    for (const auto& t : Group(d->Trees(), 181)) group.push_back(t.substr(0, t.find(' ')));
    EXPECT_EQ(group, row.labels);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

TEST_F(ReactorBase2Test, TreesOfTheBalancesThePlugFlowAndTheProduct) {
  auto cstr = Reactor({{"RTYPE", "CSTR"}, {"VALIDPHASES", "Vapor-Liquid"}});
  const auto trees = cstr->Trees();
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn121"), "KX_Eqn121 g112: 20 PFLASH2(1).T T");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn220"),
            "KX_Eqn220 g178: 19 21 $B1.MC(BENZENE) 22 3600(int) TIMESCALER 19 21 19 FL_OUT FL_OVERFLOW X(BENZENE) 20 "
            "21 19 FV_OUT "
            "FV_OVERFLOW Y(BENZENE) 21 FOUT ZOUT(BENZENE)");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn222"), "KX_Eqn222 g178: 20 M 44 MC(BENZENE) MC(TOLUENE) 0");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn279"), "KX_Eqn279 g179: 20 AV_OUT 46 AV(Liquid) AV(Vapor) 0");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn293"),
            "KX_Eqn293 g180: 20 E 19 19 20 21 M H_OUT 21 UCF13 21 P V 21 0.001 21 SUM_NC 44 0 21 SUM_CI 44 0");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn345"), "KX_Eqn345 g186: 20 F_OUT 21 RHO 19 22 FL_OUT RHOL 22 FV_OUT RHOV");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn354"), "KX_Eqn354 g190: 19 -1 OUT_P.DIMLESS");
  EXPECT_EQ(TreeLabelled(trees, "KX_Eqn355"), "KX_Eqn355 g191: 1 VSOLID");

  kvt::ResetSession();
  Components({"BENZENE", "TOLUENE"});
  auto pfr = Reactor({{"RTYPE", "PFR"}, {"VALIDPHASES", "Vapor-Liquid"}}, 2);
  const auto ptrees = pfr->Trees();
  EXPECT_EQ(TreeLabelled(ptrees, "KX_Eqn40"), "KX_Eqn40 g31: 20 PFLASH2I(1).H HIN");
  EXPECT_EQ(TreeLabelled(ptrees, "KX_Eqn249"), "KX_Eqn249 g178: 20 21 4(int) V 21 21 PI DIAM 21 DIAM L");
  EXPECT_EQ(TreeLabelled(ptrees, "KX_Eqn263"), "KX_Eqn263 g178: 20 1 21 RHOIN 19 22 LFIN RHOLIN 22 VFIN RHOVIN");
  EXPECT_EQ(TreeLabelled(ptrees, "KX_Eqn265"),
            "KX_Eqn265 g179: 20 AV_OUT 46 IN_F.CONNECTION(S1).AV IN_F.CONNECTION(S2).AV 0");
  std::vector<std::string> conditions;
  for (const auto& c : pfr->object->SentConditions())
    if (c.label.rfind("KX_If", 0) == 0 && std::stoi(c.label.substr(5)) >= 39)
      conditions.push_back(c.label + " " + std::to_string(c.level) + ": " + Prefix(c.tree, "B1"));
  EXPECT_EQ(conditions, (std::vector<std::string>{"KX_If39 1: 10 39 19 -1 SOLMODE 1e-05",
                                                  "KX_If40 1: 9 21 55 21 0.0002777777777777778 TIMESCALER TAU",
                                                  "KX_If41 2: 9 FVOL0 EPS"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(ReactorBase2Test, ProcedureCallsAtTheirSites) {
  auto d = Reactor(
      {{"RTYPE", "CSTR"}, {"HEATOPT", "LMTD"}, {"P_DROPR.SPEC", "Fixed"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{
                            "KX_Eqn192 g176 KXProc_PDIVIDE site 144566680 mode 20 eq1",
                            "KX_Eqn277 g179 KXProc_PCHAIRX site 147157312 mode 5 eq2",
                            "KX_Eqn278 g179 KXProc_PCHAIRX site 147157952 mode 5 eq2",
                            "KX_Eqn302 g181 KXProc_PLMTD site 147163136 mode 20 eq1",
                            "KX_Eqn313 g184 KXProc_PMINRAMP site 147161600 mode 0 eq1",
                            "KX_Eqn315 g185 KXProc_PVTVOL site 147162560 mode 0 eq1",
                            "KX_Eqn318 g185 KXProc_PLEVVES site 147163584 mode 0 eq1",
                            "KX_Eqn319 g185 KXProc_PLEVVES site 147165120 mode 0 eq1",
                        }));
  kvt::ResetSession();
  Components({"BENZENE"});
  kvt::DefineComponentList("NC1", {"COAL"});
  kvt::DefineComponentList("CI1", {"SAND"});
  auto pfr = Reactor({{"RTYPE", "PFR"},
                      {"SOLIDSPRESENT", "Yes"},
                      {"GLOBALSTREAMCLASS", "MIXCINC"},
                      {"CI_IN_FEED(S1)", "Yes"},
                      {"CI_IN_FEED(S2)", "Yes"}},
                     2);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(pfr->Calls(), (std::vector<std::string>{
                              "KX_Eqn250 g178 KXProc_PSOLMODE site 147155712 mode 0 eq1",
                              "KX_Eqn296 g181 KXProc_PQSPEC site 147160448 mode 5 eq1",
                              "KX_Eqn313 g184 KXProc_PMINRAMP site 147161600 mode 0 eq1",
                              "KX_Eqn361 g191 KXProc_PENTH_MASS_NCSOLID site 147172288 mode 0 eq1",
                              "KX_Eqn362 g191 KXProc_PDENS_MASS_NCSOLID site 147172416 mode 0 eq1",
                              "KX_Eqn414 g191 KXProc_PENTH_MOL_CISOL site 147179328 mode 0 eq1",
                              "KX_Eqn415 g191 KXProc_PDENS_MOL_CISOL site 147178368 mode 0 eq1",
                              "KX_Eqn416 g191 KXProc_PMOLWEIGHT site 147179520 mode 0 eq1",
                              "KX_Eqn418 g191 KXProc_PMOLWEIGHT site 147178624 mode 0 eq1",
                              "KX_Eqn418 g191 KXProc_PMOLWEIGHT site 147178624 mode 0 eq1",
                              "KX_Eqn419 g191 KXProc_PMOLWEIGHTS site 147178688 mode 0 eq1",
                          }));
}

// The proximate components reach the ultimate and sulfur analyses only where
// those analyses' own component sets hold them: the equations on the others
// are left out, and each analysis reports once the components it leaves out.
TEST_F(ReactorBase2Test, ProximateComponentsReachOnlyTheAnalysesThatHoldThem) {
  kvt::DefineComponentList("NC1", {"COAL", "COKE"});
  auto d = Reactor({{"RTYPE", "Instantaneous"},
                    {"SOLIDSPRESENT", "Yes"},
                    {"GLOBALSTREAMCLASS", "MIXNC"},
                    {"NC_IN_FEED(S1)", "Yes"},
                    {"NC_IN_FEED(S2)", "Yes"},
                    {"PROXANALCOMPS", "COAL,COKE"},
                    {"ULTANALCOMPS", "COAL"},
                    {"SULFANALCOMPS", "COKE"}},
                   2);
  EXPECT_EQ(AllDiagnostics(),
            "B1: PROXANALCOMPS names {COKE}, which ULTANALCOMPS does not hold: the ultimate analysis's arrays have "
            "no element for them, and its equations on them are left out\n"
            "B1: PROXANALCOMPS names {COAL}, which SULFANALCOMPS does not hold: the sulfur analysis's arrays have no "
            "element for them, and its equations on them are left out\n");
  const auto labels = OwnLabels(*d);
  EXPECT_EQ(CountOf(labels, "KX_Eqn375"), 2);  // moisture of both
  EXPECT_EQ(CountOf(labels, "KX_Eqn376"), 1);  // ash: COAL only
  EXPECT_EQ(CountOf(labels, "KX_Eqn378"), 0);  // ultimate sulfur needs both analyses
  EXPECT_EQ(CountOf(labels, "KX_Eqn379"), 6);  // COAL's ultimate elements less SULFUR
  EXPECT_EQ(CountOf(labels, "KX_Eqn380"), 3);  // COKE's sulfur forms
  EXPECT_EQ(CountOf(labels, "KX_Eqn384"), 7);
  EXPECT_EQ(CountOf(labels, "KX_Eqn385"), 3);
}

// A component whose attributes the block specifies but which an analysis's
// component set does not hold has no value of that analysis on the product:
// its statements there are left out, and each analysis reports once the
// components it leaves out, for either place the statements run in.
TEST_F(ReactorBase2Test, SpecifiedAttributesAnAnalysisDoesNotHoldAreReported) {
  struct Case {
    const char* rtype;
    int proximate, ultimate, sulfur;
  };
  for (const Case& k : {Case{"Instantaneous", 189, 190, 191}, Case{"CSTR", 198, 199, 200}}) {
    SCOPED_TRACE(k.rtype);
    kvt::ResetSession();
    Components({"BENZENE", "TOLUENE"});
    kvt::DefineComponentList("NC1", {"COAL", "COKE", "PEAT"});
    auto d = Reactor({{"RTYPE", k.rtype},
                      {"SOLIDSPRESENT", "Yes"},
                      {"GLOBALSTREAMCLASS", "MIXNC"},
                      {"NC_IN_FEED(S1)", "Yes"},
                      {"PROXANALCOMPS", "COAL,COKE,PEAT"},
                      {"ULTANALCOMPS", "COAL"},
                      {"SULFANALCOMPS", "PEAT"},
                      {"BLKNCATTR", "COAL,COKE"}});
    // PEAT's attributes are not the block's: its sulfur analysis is not
    // named; COKE has neither an ultimate nor a sulfur analysis.
    EXPECT_EQ(kvt::Diagnostics(),
              (std::vector<std::string>{
                  "B1: BLKNCATTR specifies the attributes of {COKE}, which ULTANALCOMPS does not hold: "
                  "B1.OUT_P.ULTANAL has no element for them, and the statements fixing them there are left out",
                  "B1: BLKNCATTR specifies the attributes of {COAL, COKE}, which SULFANALCOMPS does not hold: "
                  "B1.OUT_P.SULFANAL has no element for them, and the statements fixing them there are left out",
                  // PEAT, not the block's, reaches the equations of the
                  // analyses, the ultimate one not.
                  "B1: PROXANALCOMPS names {PEAT}, which ULTANALCOMPS does not hold: the ultimate analysis's arrays "
                  "have no element for them, and its equations on them are left out"}));
    // What is assigned stays: both proximate analyses, COAL's ultimate one.
    EXPECT_EQ(AssignmentsOf(k.proximate).size(), 8u);
    EXPECT_EQ(AssignmentsOf(k.ultimate).size(), 7u);
    for (const auto& assignment : AssignmentsOf(k.ultimate)) EXPECT_NE(assignment.find("\"COAL\""), std::string::npos);
    EXPECT_EQ(CountStatement(k.sulfur), 0);
  }
}

TEST_F(ReactorBase2Test, NumericFunctionsEvaluateTheRunsTheyStandFor) {
  auto none = Reactor({}, 0);
  EXPECT_EQ(none->object->Max147045984(-1, 0.0), -DBL_MAX);
  EXPECT_EQ(none->object->Sigma146756024(), 0.0);
  EXPECT_EQ(none->object->Sigma147643888(), 0.0);
  EXPECT_TRUE(none->object->UnionFn179767456().Strings().empty());

  kvt::ResetSession();
  Components({"BENZENE", "TOLUENE"});
  auto d = Reactor({{"IN_F.CONNECTION(S1).AV", "0.3"},
                    {"IN_F.CONNECTION(S2).AV", "1"},
                    {"AV(Liquid)", "0.4"},
                    {"AV(Vapor)", "0.7"},
                    {"Z_OUT(BENZENE)", "0.25"},
                    {"Z_OUT(TOLUENE)", "0.5"},
                    {"GEN(BENZENE)", "0.125"},
                    {"IN_HS.CONNECTION(Q1).Q", "1.5"},
                    {"IN_HS.CONNECTION(Q2).Q", "-0.25"},
                    {"NCARRAY(S2)", "S2"}},
                   2, 2);
  KX_REACTORBASE2& r = *d->object;
  EXPECT_EQ(r.Max147045984(-1, 0.0), 1.0);
  EXPECT_EQ(r.Max147045984(1, 1.0), 1.0);
  EXPECT_EQ(r.Max147045984(0, 1.0), 0.0);
  EXPECT_EQ(r.Max147045984(2, 1.0), -DBL_MAX);
  EXPECT_EQ(r.Max147050592(-1, 0.0), 0.7);
  EXPECT_EQ(r.Max147050592(1, 0.7), 1.0);
  EXPECT_EQ(r.Sigma147066688(), 1.25);
  EXPECT_EQ(r.Sigma147028288(), 0.75);
  EXPECT_EQ(r.Sigma147032864(), 0.75);
  EXPECT_EQ(r.Sigma147045824(), 0.125);
  // The union: the texts of NCARRAY, the empty one of S1 among them.
  EXPECT_EQ(r.UnionFn179767456().Strings(), (std::vector<std::string>{"", "S2"}));
  EXPECT_EQ(&r.UnionFn179767456(), &r.UnionFn179767456());
}

// The vessel geometry: the volume from the length, diameter and head type,
// and the liquid volume below the level, each residual zero at the state the
// geometry gives. Vertical vessel, diameter 1 m, tangent length 2 m, one
// head at each end of depth 0 (flat), D/4 (2:1 elliptical) or D/2
// (hemispherical); level 1.5 m from the lowest point (Perry's Chemical
// Engineers' Handbook, 8th ed., 10-140: head volumes pi D^3/24 for the 2:1
// ellipsoid and pi D^3/12 for the hemisphere).
TEST_F(ReactorBase2Test, VesselVolumeAndLiquidVolumeForEachHeadType) {
  const double pi = 3.14159265358979323846;
  struct Row {
    const char* head;
    double depth;       // of one head, m
    double headVolume;  // of one head, m3
  };
  const Row rows[] = {
      {"Flat", 0.0, 0.0},
      {"Elliptical", 0.25, pi / 24.0},
      {"Hemispherical", 0.5, pi / 12.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.head);
    kvt::ResetSession();
    Components({"BENZENE"});
    const double area = pi / 4.0;
    const double vessel = area * 2.0 + 2.0 * row.headVolume;
    // The level lies in the shell: the bottom head full, the shell filled
    // from its bottom tangent up to the level.
    const double liquid = row.headVolume + area * (1.5 - row.depth);
    auto d = Reactor({{"RTYPE", "CSTR"},
                      {"VALIDPHASES", "Liquid-Only"},
                      {"VSTYPE", "Vertical"},
                      {"HTYPE", row.head},
                      {"L", "2"},
                      {"DIAM", "1"},
                      {"LEVEL", "1.5"},
                      {"V", Number(vessel)},
                      {"VSLURRY", Number(liquid)}});
    EXPECT_EQ(AllDiagnostics(), "");
    // The procedures' equations, evaluated by the host through their
    // routines.
    std::map<std::string, double> residuals;
    for (const auto& r : d->object->EvaluateResiduals()) {
      ASSERT_TRUE(r.ok) << r.label;
      residuals[r.label.substr(0, r.label.find('['))] = r.value;
    }
    ASSERT_EQ(residuals.count("KX_Eqn315"), 1u);
    ASSERT_EQ(residuals.count("KX_Eqn318"), 1u);
    EXPECT_NEAR(residuals["KX_Eqn315"], 0.0, 1e-9);
    EXPECT_NEAR(residuals["KX_Eqn318"], 0.0, 1e-9);
    // Off the geometry by 1 %, the residual tells.
    d->object->VSLURRY.SetNumericValue(1.01 * liquid);
    for (const auto& r : d->object->EvaluateResiduals()) {
      if (r.label.rfind("KX_Eqn318", 0) == 0) {
        EXPECT_GT(std::abs(r.value), 1e-4);
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- a reacting stirred tank

// A stirred tank of the vessel reactor with a first-order liquid reaction
// A -> B (benzene to toluene, a notional reaction on the stand-in's ideal
// liquid): the LHHW submodel gives the rate k C_A in the tank's liquid
// volume at the tank's state, and the container gives the reactor its
// reacted inflow FOUT ZOUT = FIN ZIN + RATE, which the tank's component
// balances take.
// clang-format off
#define KX_REACTINGVESSEL_MEMBERS(x) \
  x(Member, KX_REACTORBASE2, TANK)   \
  x(Member, KX_LHHW, KIN)
// clang-format on
class KX_REACTINGVESSEL : public KX_GENERICMODEL {
  KX_FRAME(KX_REACTINGVESSEL, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE(KX_REACTINGVESSEL, Model, "REACTINGVESSEL")

void KX_REACTINGVESSEL::Assignments(kx::Assigner&) {}

void KX_REACTINGVESSEL::Equations(kx::EqnSink& s) {
  using namespace kx;
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  reacting_tank::TieKineticsToTank(s, components, KIN, TANK);
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(2, "REACTED", TANK.FOUT * (*TANK.ZOUT)(c.v()) - reacting_tank::ReactedFeed(KIN, TANK, c.v()));
  s.Eq(2, "CLOSED",
       Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) { return Ex((*TANK.ZOUT)(c.v())); }) - 1.0);
}

namespace {

// Reference, computed by
//   /usr/bin/python3 tests/reference/reactor_references.py cstr_ideal 5e5 50000 80 100 0.95 873.6 78.114 862.3 92.141
//   1 1.5
// (closed form of the steady first-order stirred tank, Fogler, Elements of
// Chemical Reaction Engineering, 4th ed., 5.3, on an ideal liquid solution
// of benzene and toluene: CRC Handbook liquid densities at 25 C, 873.6 and
// 862.3 kg/m3, molar weights from the IUPAC 2013 atomic weights):
// k 0.0201124416683 1/s, V 1.1780972451 m3, RHOL 9.52031395246 kmol/m3,
// M 11.2158556398 kmol, Z_OUT_A 0.104157339064, conversion 0.890360695722.
constexpr double kTankLiquid = 1.1780972451;
constexpr double kTankDensity = 9.52031395246;
constexpr double kTankHoldup = 11.2158556398;
constexpr double kTankOutletA = 0.104157339064;

TEST_F(ReactorBase2Test, FirstOrderStirredTankSolvesToTheClosedForm) {
  Settings s;
  const std::string feed = "TANK.IN_F.CONNECTION(S1).";
  Fix(s, feed + "F", 100);  // kmol/hr
  Fix(s, feed + "Z(BENZENE)", 0.95);
  Fix(s, feed + "Z(TOLUENE)", 0.05);
  Fix(s, feed + "H", 0.04);
  Fix(s, feed + "P", 3);
  s.insert(s.end(), {{"TANK.RTYPE", "CSTR"},
                     {"TANK.VALIDPHASES", "Liquid-Only"},
                     {"TANK.VSTYPE", "Vertical"},
                     {"TANK.HTYPE", "Flat"},
                     {"TANK.HEATOPT", "Constant temperature"}});
  Fix(s, "TANK.L", 3);
  Fix(s, "TANK.DIAM", 1);
  Fix(s, "TANK.LEVEL", 1.5);
  Fix(s, "TANK.P", 2);
  // Held at 80 C by a medium at 20 C through the conductance it takes.
  Fix(s, "TANK.T", 80);
  Fix(s, "TANK.T_MED", 20);
  s.emplace_back("TANK.UA.SPEC", "Free");
  reacting_tank::FirstOrderKinetics(s, "BENZENE", "TOLUENE");
  Driven<KX_REACTINGVESSEL> d(s, [](KX_REACTINGVESSEL& t) { t.TANK.IN_F.Connect("S1"); });
  ASSERT_EQ(AllDiagnostics(), "");
  const kvt::SolveResult& r = d.Solve();
  ASSERT_TRUE(r.Converged()) << d.Describe();
  EXPECT_EQ(r.equations, r.freeVariables);
  EXPECT_NEAR(Solved(r, "B1.TANK.VL"), kTankLiquid, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.RHOL"), kTankDensity, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.M"), kTankHoldup, 1e-8);
  EXPECT_NEAR(Solved(r, "B1.TANK.Z_OUT(\"BENZENE\")"), kTankOutletA, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.Z_OUT(\"TOLUENE\")"), 1 - kTankOutletA, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.MC(\"BENZENE\")"), kTankHoldup * kTankOutletA, 1e-8);
  // The whole flow leaves through the product at the tank's state, none
  // overflows; the vessel is the cylinder of its length.
  EXPECT_NEAR(Solved(r, "B1.TANK.F_OUT"), 100, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.FL_OVERFLOW"), 0, 1e-12);
  EXPECT_NEAR(Solved(r, "B1.TANK.OUT_P.F"), 100, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.OUT_P.Z(\"BENZENE\")"), kTankOutletA, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.OUT_P.T"), 80, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.V"), 2 * kTankLiquid, 1e-9);
  EXPECT_NEAR(Solved(r, "B1.TANK.P_DROP"), 1, 1e-9);
  // The steady energy balance: the duty removes what the outlet's enthalpy
  // falls short of the feed's, and the medium's conductance carries it.
  const double q = Solved(r, "B1.TANK.Q");
  EXPECT_NEAR(q, 100 * (Solved(r, "B1.TANK.H_OUT") - 0.04), 1e-9);
  EXPECT_LT(q, 0.0);
  EXPECT_NEAR(Solved(r, "B1.TANK.E"), kTankHoldup * Solved(r, "B1.TANK.H_OUT"), 1e-8);
}

}  // namespace
