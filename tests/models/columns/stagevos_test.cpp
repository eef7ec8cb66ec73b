// The VOS column stage: its members in registration order, its assignment
// statements and internal index sets under the options that select them,
// the labels, groups, IFs and procedure calls of its equations under every
// option value, and the faults mended (two liquids with a Murphree and a
// thermal efficiency, feed names that are not connections, a hydraulic
// vapour narrower than the components, the equilibrium vapour enthalpy with
// free water).
#include "models/columns/stagevos.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "models/columns/feed_connections.h"
#include "models/columns/stage.h"
#include "test_support.h"

using namespace testing_support;

namespace stagevos {

class StageVosTest : public HostTest {};

// A stage held as "B1" inside a holder that supplies the logical REVERSEFLOW
// its column gives it, over benzene, toluene and water, with the feeds and
// draws the test connects, driven under the given settings (paths below the
// stage; "REVERSEFLOW" is the holder's).
struct VosStage {
  Holder h;
  KX_STAGEVOS stage{true, nullptr};
  std::unique_ptr<Driven<KX_STAGEVOS>> d;

  explicit VosStage(const Settings& settings = {},
                    std::initializer_list<std::pair<const char*, const char*>> ports = {},
                    const std::vector<std::string>& components = {"BENZENE", "TOLUENE", "WATER"}) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, components);
    h.Add<KX_LOGICALPARAMETER>("REVERSEFLOW");
    for (const auto& [port, name] : ports) {
      auto* multiport = dynamic_cast<KX_MULTIPORT_BaseType*>(stage.FindProperty(port));
      if (multiport) multiport->Connect(name);
    }
    h.Hold(stage);
    // No reverse flow unless the test asks for it.
    Settings all{{"REVERSEFLOW", "false"}};
    for (const auto& s : settings) all.emplace_back(s.first == "REVERSEFLOW" ? s.first : "B1." + s.first, s.second);
    d = std::make_unique<Driven<KX_STAGEVOS>>(h.model, stage, all);
  }
  std::vector<std::string> Labels() const { return d->Labels(); }
  std::vector<std::string> Calls() const { return d->Calls(); }
};

// The distinct labels in order of first appearance.
std::vector<std::string> Distinct(const std::vector<std::string>& labels) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& l : labels)
    if (seen.insert(l).second) out.push_back(l);
  return out;
}

TEST_F(StageVosTest, RegistersItsMembersInOrderEachIndexSetBeforeItsArray) {
  KX_STAGEVOS stage(true, nullptr);
  const std::vector<std::string> names = MemberNames(stage);
  ASSERT_EQ(names.size(), 336u);
  EXPECT_EQ(names[0], "DEL_PL");
  EXPECT_EQ(names[29], "ZERO");
  EXPECT_EQ(names[30], "REVERSEFLOW");
  EXPECT_EQ(names[31], "TIMESCALER");
  // "MWS", "F_OUT", then each workspace vector after its index set.
  const auto mws = std::find(names.begin(), names.end(), "MWS") - names.begin();
  EXPECT_EQ(std::vector<std::string>(names.begin() + mws, names.begin() + mws + 6),
            (std::vector<std::string>{"MWS", "F_OUT", "KX_INTV_SET1", "INTV", "KX_REALV_SET1", "REALV"}));
  EXPECT_EQ(names[334], "KX_PFLASH2WON_SET1");
  EXPECT_EQ(names[335], "PFLASH2WON");
  for (const char* set : {"KX_TRAY_FLOOD_SET1", "KX_PACK_FLOOD_SET1", "KX_PVAPHYT_SET1", "KX_PFLASH2AB_SET1"}) {
    const std::string array = std::string(set).substr(3, std::string(set).size() - 8);
    const auto at = std::find(names.begin(), names.end(), set);
    ASSERT_NE(at, names.end()) << set;
    EXPECT_EQ(*(at + 1), array);
  }
  EXPECT_EQ(DescriptionOf(stage, "Q"), "Actual duty ");
  EXPECT_EQ(DescriptionOf(stage, "T_STAGE"), "Temperature");
  EXPECT_EQ(DescriptionOf(stage, "MWL2_EQ"), "Equilibrium Liquid 2 molecular weight");
  EXPECT_EQ(DescriptionOf(stage, "DEL_PL"), "-");
  EXPECT_EQ(DescriptionOf(stage, "GLOBALTIMESCALER"), "Seconds per model time unit");
  EXPECT_EQ(ClassName(stage.FMV_OUT), "KX_FLOW_MASS_");
  EXPECT_EQ(ClassName(stage.FL_MED), "KX_FLOW_MASS");

  std::vector<std::string> inputs, outputs, heat;
  int globals = 0, arrays = 0, indexSets = 0;
  for (const KX_Containable* m : stage.Properties()) {
    if (!dynamic_cast<const KX_Type*>(m) && m->Name() != "REVERSEFLOW") ++globals;
    if (dynamic_cast<const KX_Matrix*>(m)) ++arrays;
    if (m->Name().rfind("KX_", 0) == 0) ++indexSets;
    if (m->RegisteredDirection() == KX_DirInput) inputs.push_back(m->Name());
    if (m->RegisteredDirection() == KX_DirOutput) outputs.push_back(m->Name());
    const auto* t = dynamic_cast<const KX_Type*>(m);
    if (t && m->RegisteredDirection() != KX_DirNone && t->HostPort() == KX_HostHeat) heat.push_back(m->Name());
  }
  EXPECT_EQ(globals, 30);
  EXPECT_EQ(arrays, 87);
  EXPECT_EQ(indexSets, 18);
  EXPECT_EQ(inputs, (std::vector<std::string>{"FAB", "FON", "IN_LIQ", "IN_VAP", "IN_HS"}));
  EXPECT_EQ(outputs,
            (std::vector<std::string>{"VAPDRAW", "LIQDRAW", "RELIEF", "OUT_LIQ", "OUT_WD", "OUT_VAP", "OUT_HS"}));
  EXPECT_EQ(heat, (std::vector<std::string>{"IN_HS", "OUT_HS"}));

  EXPECT_STREQ(KX_STAGEVOS::KX_ContainerId(), "Model STAGEVOS\tV10");
  EXPECT_TRUE(stage.ContainerDerivesFrom("model stagevos\tv10"));
  EXPECT_FALSE(stage.ContainerDerivesFrom("STAGEVOS"));
  EXPECT_EQ(AllDiagnostics(), "");
}

// The assignments of one statement, targets below the stage.
std::vector<std::string> Of(int statement) {
  std::vector<std::string> out;
  for (const std::string& a : AssignmentsOf(statement)) out.push_back(RelativeText(a, "H.B1"));
  return out;
}

TEST_F(StageVosTest, AssignsItsStatementsWithTheirValuesAndForms) {
  VosStage v({}, {{"FAB", "F1"}, {"LIQDRAW", "D1"}});
  using V = std::vector<std::string>;
  const std::vector<std::pair<int, V>> cases = {
      {14, {"PI=3.141593"}},
      {17, {"TAMB=10"}},
      {18, {"TAMB.SPEC=Fixed"}},
      {31, {"ZERO=0"}},
      {50, {"TIMESCALER=3600"}},
      {51, {"DEL_VL1=-0.005"}},
      {62, {"LIQUIDHEAD.VALUE=No"}},
      {65, {"HYPASS={}"}},
      {78, {"FL_OVER(D1)=0"}},
      {91, {"MC(BENZENE).SPEC=Initial", "MC(TOLUENE).SPEC=Initial", "MC(WATER).SPEC=Initial"}},
      {137, {"REV_COF=1"}},
      {141, {"Y(BENZENE)=0.3333333333", "Y(TOLUENE)=0.3333333333", "Y(WATER)=0.3333333333"}},
      {157, {"ABOVES={F1}"}},
      {164, {"P_RATAB(F1)=1"}},
      {175, {}},
      {179, {"FML(D1)=1"}},
      {194, {"IN_LIQ.FRAC=1"}},
      {202, {"OUT_VAP.F=0"}},
      {204, {}},
      {218, {"QR.SPEC=Fixed"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Of(c.first), c.second) << "statement " << c.first;
  // The zeros of 74, 76 and 202 go as integers, those of 73, 196 and 210 as reals.
  for (int n : {74, 76, 202, 137}) EXPECT_EQ(FormsOf(n), V{"int"}) << n;
  for (int n : {73, 196, 123}) EXPECT_EQ(FormsOf(n), V{"double"}) << n;
  EXPECT_EQ(AllDiagnostics(), "");
}

// The internal index sets that hold element 1 after the assignments.
std::vector<std::string> HeldIndexSets(KX_STAGEVOS& s) {
  std::vector<std::string> out;
  for (const KX_Containable* m : s.Properties()) {
    const auto* set = dynamic_cast<const KX_INTEGERSET*>(m);
    if (!set || (m->Name().rfind("KX_P", 0) != 0 && m->Name().rfind("KX_T", 0) != 0)) continue;
    if ((1 <= set->v()) != 0) out.push_back(m->Name().substr(3, m->Name().size() - 8));
  }
  return out;
}

TEST_F(StageVosTest, IndexSetsFollowPhasesEfficienciesHydraulicsAndFeeds) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Settings settings;
    V held;
  };
  const std::vector<Case> cases = {
      {"defaults", {}, {"PFLASH2", "PVAPOUT2", "PFLASH2AB", "PFLASH2ON"}},
      {"free water", {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}}, {"PFLASH2W", "PVAPOUT2", "PFLASH2AB", "PFLASH2ON"}},
      {"free water, vapour efficiency",
       {{"VALIDPHASES", "vapor-liquid-freewater"}, {"THERMALEFFTYPE", "Vapor"}},
       {"PFLASH2WEQ", "PVAPOUT", "PVAPOUT2", "PFLASH2AB", "PFLASH2ON"}},
      {"liquid efficiency",
       {{"THERMALEFFTYPE", "Liquid"}},
       {"PFLASH2EQ", "PVAPOUT2", "PLIQOUT", "PFLASH2AB", "PFLASH2ON"}},
      {"two liquids", {{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, {"PVAPOUT2", "PFLASH2AB", "PFLASH2ON"}},
      {"tray flooding",
       {{"FLOOD_CALC", "Yes"}},
       {"PFLASH2", "PVAPOUT2", "TRAY_FLOOD", "PVAPHYT", "PFLASH2AB", "PFLASH2ON"}},
      {"tray flooding, last stage",
       {{"FLOOD_CALC", "Yes"}, {"STAGENUMBER", "3"}},
       {"PFLASH2", "PVAPOUT2", "PVAPHYT", "PFLASH2AB", "PFLASH2ON"}},
      {"packed flooding",
       {{"FLOOD_CALC", "YES"}, {"NHYPASS", "7"}},
       {"PFLASH2", "PVAPOUT2", "PACK_FLOOD", "PVAPHYT", "PFLASH2AB", "PFLASH2ON"}},
      {"rated tray", {{"NHYPASS", "6"}}, {"PFLASH2", "PVAPOUT2", "PVAPHYT", "PFLASH2AB", "PFLASH2ON"}},
      {"Murphree, other hydraulics",
       {{"NHYPASS", "8"}, {"EFFTYPE", "Murphree"}},
       {"PFLASH2", "PVAPOUT2", "PVAPHYT", "PFLASH2AB", "PFLASH2ON"}},
      {"feeds with free water",
       {{"FEEDVALIDPHASES", "Vapor-Liquid-FreeWater"}},
       {"PFLASH2", "PVAPOUT2", "PFLASH2WAB", "PFLASH2WON"}},
  };
  for (const auto& c : cases) {
    HostTest::SetUp();
    VosStage v(c.settings, {{"FAB", "F1"}});
    EXPECT_EQ(HeldIndexSets(v.stage), c.held) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
  }
  // Without a feed from above the outlet vapour port needs no properties.
  HostTest::SetUp();
  VosStage none;
  EXPECT_EQ(HeldIndexSets(none.stage), (V{"PFLASH2", "PFLASH2AB", "PFLASH2ON"}));
}

TEST_F(StageVosTest, DutySpecificationFollowsTheHeatOptionAndTheHeatPorts) {
  struct Case {
    const char* heatopt;
    bool inletConnected;
    int statement;
    const char* spec;
  };
  const std::vector<Case> cases = {
      {"Constant duty", false, 218, "Fixed"},
      {"Constant duty", true, 217, "Free"},
      {"constant temperature", false, 219, "Free"},
      {"LMTD", true, 220, "Free"},
  };
  for (const auto& c : cases) {
    HostTest::SetUp();
    VosStage v({{"HEATOPT", c.heatopt}},
               c.inletConnected ? std::initializer_list<std::pair<const char*, const char*>>{{"IN_HS", "H1"}}
                                : std::initializer_list<std::pair<const char*, const char*>>{});
    EXPECT_EQ(Of(c.statement), (std::vector<std::string>{std::string("QR.SPEC=") + c.spec})) << c.heatopt;
    for (int other : {217, 218, 219, 220})
      if (other != c.statement) {
        EXPECT_EQ(Of(other), std::vector<std::string>{}) << c.heatopt << " " << other;
      }
  }
}

// Every feed and draw connected: one feed from above, one onto the stage,
// a liquid, a vapour and a relief draw and a heat stream.
const std::initializer_list<std::pair<const char*, const char*>> kAllPorts = {
    {"FAB", "F1"}, {"FON", "F2"}, {"LIQDRAW", "D1"}, {"VAPDRAW", "D2"}, {"RELIEF", "R1"}, {"IN_HS", "H1"}};
const std::initializer_list<std::pair<const char*, const char*>> kNoFeedAbove = {
    {"FON", "F2"}, {"LIQDRAW", "D1"}, {"VAPDRAW", "D2"}, {"RELIEF", "R1"}};

struct EquationCase {
  const char* name;
  Settings settings;
  bool feedAbove;
  std::vector<int> labels;  // labels the case must send (a sample of what it selects)
};

// Cases that together select every statement of the equation section.
const std::vector<EquationCase>& EquationCases() {
  static const std::vector<EquationCase> cases = {
      {"defaults, first stage", {}, true, {27,  45,  71,  72,  73,  82,  83,  99,  119, 146, 154,
                                           165, 170, 204, 254, 287, 306, 323, 331, 351, 376, 389}},
      {"vapour efficiency, Murphree, mass fractions",
       {{"THERMALEFFTYPE", "Vapor"}, {"EFFTYPE", "Murphree"}, {"EVALUATEMASSFRACTIONS", "Yes"}},
       false,
       {1, 10, 24, 36, 66, 67, 70, 78, 79, 84, 92, 115, 137, 143, 145, 155, 157, 284, 310, 326}},
      {"liquid efficiency", {{"THERMALEFFTYPE", "Liquid"}}, false, {80, 81, 93, 98, 116, 127, 136, 144, 156, 309, 325}},
      {"liquid efficiency, no thermal option match", {{"THERMALEFFTYPE", "Liquid"}}, true, {134}},
      {"free water, Murphree, water drawn",
       {{"VALIDPHASES", "Vapor-Liquid-FreeWater"},
        {"EFFTYPE", "Murphree"},
        {"EVALUATEMASSFRACTIONS", "Yes"},
        {"OUT_WD.CONNECTED", "true"}},
       true,
       {23 + 2, 30, 35, 50, 65, 68, 69, 147, 150, 307, 311, 313, 317, 322}},
      {"free water, vapour efficiency, Murphree",
       {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"THERMALEFFTYPE", "Vapor"}, {"EFFTYPE", "Murphree"}},
       true,
       {11, 22, 26, 39, 44, 158, 160, 161}},
      {"free water, liquid efficiency",
       {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"THERMALEFFTYPE", "Liquid"}},
       true,
       {159}},
      {"Murphree, no thermal efficiency", {{"EFFTYPE", "Murphree"}}, true, {23, 274, 283}},
      {"reverse flow, feed above, simple tray",
       {{"REVERSEFLOW", "true"}, {"STAGENUMBER", "2"}},
       true,
       {74, 75, 105, 106, 107, 108, 109, 110, 111, 264, 265}},
      {"reverse flow, no feed above", {{"REVERSEFLOW", "true"}}, false, {76, 77, 117, 118}},
      {"one pass",
       {{"STAGENUMBER", "2"}, {"NHYPASS", "1"}},
       true,
       {105, 112, 113, 114, 166, 167, 168, 215, 218, 220, 221, 224, 249, 260, 267, 272, 280, 282}},
      {"two passes", {{"STAGENUMBER", "2"}, {"NHYPASS", "2"}}, true, {219, 225, 230}},
      {"three passes", {{"STAGENUMBER", "2"}, {"NHYPASS", "3"}}, true, {231, 238}},
      {"four passes", {{"STAGENUMBER", "2"}, {"NHYPASS", "4"}}, true, {239, 248}},
      {"rated by the procedure", {{"STAGENUMBER", "2"}, {"NHYPASS", "5"}}, true, {209, 250, 251, 273}},
      {"packing with flooding", {{"NHYPASS", "7"}, {"FLOOD_CALC", "Yes"}}, true, {189, 203, 214, 266}},
      {"tray with flooding", {{"FLOOD_CALC", "Yes"}}, true, {175, 188, 211, 213, 260}},
      {"last stage, liquid head, flat heads",
       {{"STAGENUMBER", "3"}, {"LIQUIDHEAD", "Yes"}, {"ENVHTTRANS", "Yes"}},
       true,
       {169, 255, 256, 299, 303}},
      {"last stage, elliptical heads",
       {{"STAGENUMBER", "3"}, {"ENVHTTRANS", "Yes"}, {"H_TYPE", "Elliptical"}},
       true,
       {300}},
      {"last stage, hemispherical heads, free water",
       {{"STAGENUMBER", "3"},
        {"ENVHTTRANS", "Yes"},
        {"H_TYPE", "Hemispherical"},
        {"VALIDPHASES", "Vapor-Liquid-FreeWater"}},
       true,
       {257, 258, 259, 301}},
      {"environment, equipment heat capacity", {{"ENVHTTRANS", "Yes"}, {"EQHEATCAP", "Yes"}}, true, {164, 302, 303}},
      {"heat streams through", {{"OUT_HS.CONNECTED", "true"}}, true, {288}},
      {"constant temperature",
       {{"HEATOPT", "Constant temperature"}, {"OUT_HS.CONNECTED", "true"}},
       true,
       {290, 291, 292}},
      {"LMTD", {{"HEATOPT", "LMTD"}, {"OUT_HS.CONNECTED", "true"}}, true, {293, 297, 298}},
      {"feeds with free water", {{"FEEDVALIDPHASES", "Vapor-Liquid-FreeWater"}}, true, {352, 358, 362, 377, 387}},
  };
  return cases;
}

int LabelNumber(const std::string& label) { return label.rfind("KX_Eqn", 0) == 0 ? std::atoi(label.c_str() + 6) : 0; }

TEST_F(StageVosTest, EveryStatementIsSentUnderSomeOptionsWithoutADiagnostic) {
  std::set<int> sent;
  for (const EquationCase& c : EquationCases()) {
    HostTest::SetUp();
    // The feed onto the stage is named in ONS.
    Settings settings = c.settings;
    settings.emplace_back("ONS", "F2");
    VosStage v(settings, c.feedAbove ? kAllPorts : kNoFeedAbove);
    std::set<int> here;
    for (const std::string& l : v.Labels()) here.insert(LabelNumber(l));
    for (const auto& call : v.Calls()) here.insert(LabelNumber(call.substr(0, call.find(' '))));
    for (int k : c.labels) EXPECT_TRUE(here.count(k)) << c.name << ": KX_Eqn" << k;
    sent.insert(here.begin(), here.end());
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
  }
  // Every label from 1 to 389 but 289, which no statement carries, and
  // none beyond.
  std::vector<int> missing;
  for (int k = 1; k <= 390; ++k)
    if (!sent.count(k)) missing.push_back(k);
  EXPECT_EQ(missing, (std::vector<int>{289, 390}));
}

TEST_F(StageVosTest, ProcedureCallsCarryTheirGroupsSitesAndModes) {
  VosStage v({{"STAGENUMBER", "2"},
              {"NHYPASS", "3"},
              {"EVALUATEMASSFRACTIONS", "Yes"},
              {"FEEDVALIDPHASES", "Vapor-Liquid-FreeWater"},
              {"HEATOPT", "LMTD"}},
             kAllPorts);
  EXPECT_EQ(v.Calls(), (std::vector<std::string>{
                           "KX_Eqn66 g26 KXProc_PMOLWEIGHTS site 153877816 mode 0 eq3",
                           "KX_Eqn167 g61 KXProc_PPHASEFAC site 153888056 mode 20 eq1",
                           "KX_Eqn254 g96 KXProc_PLIMIT site 153893560 mode 0 eq1",
                           "KX_Eqn260 g97 KXProc_PSURF_TENSY site 153893368 mode 0 eq1",
                           "KX_Eqn267 g98 KXProc_PHYDRAP site 153896760 mode 10 eq10",
                           "KX_Eqn268 g98 KXProc_PVISC_LIQ site 153896440 mode 0 eq1",
                           "KX_Eqn269 g98 KXProc_PVISC_VAP site 153895224 mode 0 eq1",
                           "KX_Eqn297 g107 KXProc_PLMTD site 153898232 mode 20 eq1",
                           "KX_Eqn306 g109 KXProc_PCHAIRX site 153899768 mode 5 eq2",
                           "KX_Eqn323 g111 KXProc_PCHAIRX site 153901496 mode 5 eq2",
                           "KX_Eqn358 g123 KXProc_PDIVIDE site 153903416 mode 20 eq1",
                       }));
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(StageVosTest, ReverseOutletFlowChoosesTheOutletStateByTwoNestedIfs) {
  VosStage v({{"REVERSEFLOW", "true"}, {"STAGENUMBER", "2"}}, kAllPorts);
  std::vector<std::string> conditions;
  for (const auto& c : v.stage.SentConditions()) conditions.push_back(c.label + " level " + std::to_string(c.level));
  // One composition slot per component, then the enthalpy slot.
  EXPECT_EQ(conditions,
            (std::vector<std::string>{"KX_If27 level 1", "KX_If28 level 2", "KX_If27 level 1", "KX_If28 level 2",
                                      "KX_If27 level 1", "KX_If28 level 2", "KX_If29 level 1", "KX_If30 level 2"}));
  // Each slot counts one equation: three alternatives, one in force.
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn106").size(), 3u);
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn107").size(), 3u);
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn108").size(), 3u);
  const auto& first = v.stage.SentConditions()[0];
  EXPECT_EQ(kvt::PrintTree(first.tree), "H.B1.OUT_VAP.F < 0");
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn114"), std::vector<std::string>{});
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(StageVosTest, GroupsFollowTheStatementNumbers) {
  VosStage v({{"ONS", "F2"}}, kAllPorts);
  std::map<std::string, int> groups;
  for (const std::string& t : v.d->Trees()) {
    const auto space = t.find(' ');
    groups[t.substr(0, space)] = std::atoi(t.c_str() + space + 2);
  }
  const std::vector<std::pair<const char*, int>> expected = {
      {"KX_Eqn27", 24},   {"KX_Eqn45", 25},   {"KX_Eqn71", 27},   {"KX_Eqn72", 28},   {"KX_Eqn99", 37},
      {"KX_Eqn104", 42},  {"KX_Eqn123", 44},  {"KX_Eqn126", 47},  {"KX_Eqn171", 63},  {"KX_Eqn174", 66},
      {"KX_Eqn204", 96},  {"KX_Eqn305", 109}, {"KX_Eqn337", 118}, {"KX_Eqn341", 122}, {"KX_Eqn351", 123},
      {"KX_Eqn366", 127}, {"KX_Eqn376", 128}, {"KX_Eqn388", 129}, {"KX_Eqn389", 130}};
  for (const auto& [label, group] : expected) EXPECT_EQ(groups[label], group) << label;
}

}  // namespace stagevos

namespace stagevos {

TEST_F(StageVosTest, TwoLiquidsWithMurphreeAndThermalEfficiencyAddressNoMissingFlash) {
  // Two liquids have no flash element here: the hydraulic vapour composition
  // is not linked to one, and nothing addresses PFLASH2WEQ(1).
  for (const char* thermal : {"Vapor", "Liquid", "None"}) {
    HostTest::SetUp();
    VosStage v({{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"EFFTYPE", "Murphree"}, {"THERMALEFFTYPE", thermal}},
               kAllPorts);
    for (const char* label : {"KX_Eqn23", "KX_Eqn24", "KX_Eqn25", "KX_Eqn26"})
      EXPECT_EQ(WithLabel(v.stage, label), std::vector<std::string>{}) << thermal << " " << label;
    EXPECT_EQ(AllDiagnostics(), "") << thermal;
  }
}

// A feed name without a connection port leaves out what reads the port and
// keeps its other statements; the reports say what was left out.
TEST_F(StageVosTest, FeedNamesThatAreNotConnectionsAreReportedAndLeftOut) {
  VosStage v({{"ONS", "F2,GHOST"}, {"ONSVAP", "VGHOST"}, {"EFFTYPE", "Murphree"}}, kAllPorts);
  EXPECT_TRUE(
      Diagnosed("ONS names \"GHOST\", which is not a connection of FON; what reads its port is left out for "
                "it: KX_Eqn363, KX_Eqn364 and KX_Eqn369"))
      << AllDiagnostics();
  EXPECT_TRUE(
      Diagnosed("ONSVAP names \"VGHOST\", which is not a connection of FON; what reads its port is left out "
                "for it: its terms of any sum over the vapour feeds (ONSVAP)"))
      << AllDiagnostics();
  EXPECT_EQ(kvt::Diagnostics().size(), 2u) << AllDiagnostics();
  // The connected feed keeps its flow split; the other name reaches no port
  // and keeps its flash pressure.
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn363"),
            (std::vector<std::string>{"H.B1.FL_ON(\"F2\") - H.B1.LFON(\"F2\") * H.B1.FON.CONNECTION(\"F2\").F"}));
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn366").size(), 2u);
  for (const std::string& t : EquationTexts(v.stage))
    EXPECT_EQ(t.find("CONNECTION(\"GHOST\")"), std::string::npos) << t;
  for (const std::string& t : EquationTexts(v.stage))
    EXPECT_EQ(t.find("CONNECTION(\"VGHOST\")"), std::string::npos) << t;
}

// Thousands of feed names without a connection port, on the column stage
// (ONS) and above the VOS stage (ABOVES): each is reported once, in the
// set's order, and found among the names noted before it by a few
// comparisons (a search along them makes as many as their number squared
// over two for each statement left out).
TEST_F(StageVosTest, ThousandsOfFeedNamesWithoutAPortAreEachFoundInFewComparisons) {
  constexpr int kNames = 2000;
  std::vector<std::string> names;
  std::string list;
  for (int k = 1; k <= kNames; ++k) {
    names.push_back("N" + std::to_string(k));
    list += (k > 1 ? "," : "") + names.back();
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return RQValue::CompareCI(a.c_str(), b.c_str()) < 0; });
  const struct {
    const char* set;
    const char* port;
    std::function<void()> drive;
  } cases[] = {
      {"ONS", "FON",
       [&] {
         kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
         Driven<KX_STAGE> d({{"ONS", list}});
       }},
      {"ABOVES", "FAB",
       [&] {
         VosStage v({{"ABOVES", list}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    kvt::ResetSession();
    const unsigned long compared = kx::columns::FeedConnections::NamesCompared();
    c.drive();
    // About one a note, and a name is noted for each of the few statements
    // that would read its port.
    EXPECT_LE(kx::columns::FeedConnections::NamesCompared() - compared, 8ul * kNames);
    const std::string head = std::string(c.set) + " names \"";
    std::vector<std::string> reported;
    for (const std::string& d : kvt::Diagnostics()) {
      const std::size_t at = d.find(head);
      if (at == std::string::npos) continue;
      const std::size_t from = at + head.size(), to = d.find('"', from);
      reported.push_back(d.substr(from, to - from));
      EXPECT_NE(d.find(std::string("\", which is not a connection of ") + c.port + "; what reads its port is left out"),
                std::string::npos)
          << d;
    }
    EXPECT_EQ(reported, names);
  }
}

TEST_F(StageVosTest, HydraulicVapourCompositionStaysWithinItsComponents) {
  // A COMPVELMAR narrower than the components: the mixing of the hydraulic
  // vapour reaches only the elements Y_HYT has.
  VosStage v({{"EFFTYPE", "Murphree"}, {"COMPVELMAR", "BENZENE,TOLUENE"}, {"ONS", "F2"}}, kAllPorts);
  const auto mixing = WithLabel(v.stage, "KX_Eqn281");
  ASSERT_EQ(mixing.size(), 2u);
  EXPECT_NE(mixing[0].find("Y_HYT(\"BENZENE\")"), std::string::npos);
  EXPECT_NE(mixing[1].find("Y_HYT(\"TOLUENE\")"), std::string::npos);
  EXPECT_EQ(WithLabel(v.stage, "KX_Eqn23").size(), 2u);
  EXPECT_EQ(AllDiagnostics(), "");
}

// With free water and a thermal efficiency the free-water flash binds no
// vapour enthalpy: its groups 11 to 22 end with "KX_Eqn22", and no equation
// reaches PFLASH2WEQ(1).HV, though the outlet vapour takes HV_EQ.
TEST_F(StageVosTest, FreeWaterFlashBindsNoEquilibriumVapourEnthalpy) {
  for (const char* thermal : {"Vapor", "Liquid"}) {
    HostTest::SetUp();
    VosStage v({{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"THERMALEFFTYPE", thermal}}, kNoFeedAbove);
    std::vector<std::string> labels;
    bool enthalpy = false, takesHV_EQ = false;
    for (const auto& e : v.stage.SentEquations()) {
      const std::string tree = kvt::PrintTree(e.tree);
      const int g = e.group - v.d->groupBase;
      if (g >= 11 && g <= 22) labels.push_back(e.label);
      enthalpy = enthalpy || tree.find("PFLASH2WEQ(1).HV") != std::string::npos;
      takesHV_EQ = takesHV_EQ || tree.find("HV_EQ") != std::string::npos;
    }
    ASSERT_FALSE(labels.empty()) << thermal;
    EXPECT_EQ(labels.back(), "KX_Eqn22") << thermal;
    EXPECT_FALSE(enthalpy) << thermal;
    EXPECT_TRUE(takesHV_EQ) << thermal;
    EXPECT_EQ(AllDiagnostics(), "") << thermal;
  }
}

TEST_F(StageVosTest, HoldupEquationsVanishAtAConsistentState) {
  // Two-phase holdups: 10 kmol, 40 % liquid at 8 kmol/m3, vapour at
  // 0.04 kmol/m3; the component holdups from the phase compositions.
  VosStage v({}, kNoFeedAbove);
  KX_STAGEVOS& s = v.stage;
  const double m = 10.0, lf = 0.4, rhol = 8.0, rhov = 0.04;
  const double ml = lf * m, mv = m - ml, vl = ml / rhol, vv = mv / rhov;
  Fix(s.M, m);
  Fix(s.ML, ml);
  Fix(s.MV, mv);
  Fix(s.LF, lf);
  Fix(s.RHOL, rhol);
  Fix(s.RHOV, rhov);
  Fix(s.VL, vl);
  Fix(s.VV, vv);
  Fix(s.V, vl + vv);
  const double x[] = {0.2, 0.3, 0.5}, y[] = {0.6, 0.3, 0.1};
  const char* names[] = {"BENZENE", "TOLUENE", "WATER"};
  for (int i = 0; i < 3; ++i) {
    Fix((*s.X)(names[i]), x[i]);
    Fix((*s.Y)(names[i]), y[i]);
    Fix((*s.MC)(names[i]), ml * x[i] + mv * y[i]);
  }
  for (const char* label : {"KX_Eqn45", "KX_Eqn46", "KX_Eqn47", "KX_Eqn48", "KX_Eqn49", "KX_Eqn71", "KX_Eqn162"})
    EXPECT_NEAR(ResidualOf(s, label), 0.0, 1e-12) << label;
  Fix(s.V, vl + vv + 0.1);
  EXPECT_NEAR(ResidualOf(s, "KX_Eqn49"), 0.1, 1e-12);
}

}  // namespace stagevos

namespace stagevos {

TEST_F(StageVosTest, NumericFunctionsEvaluateTheirRunsAtTheCurrentValues) {
  VosStage v({{"ONS", "F2"}, {"ONSVAP", "F3"}, {"NHYPASS", "3"}, {"STAGENUMBER", "2"}},
             {{"FAB", "A1"}, {"FAB", "A2"}, {"FON", "F2"}, {"FON", "F3"}, {"FON", "F4"}, {"RELIEF", "R1"}});
  KX_STAGEVOS& s = v.stage;
  const char* names[] = {"BENZENE", "TOLUENE", "WATER"};
  for (int k = 0; k < 3; ++k) Fix((*s.MC)(names[k]), 1.0 + k);  // 1, 2, 3 kmol
  EXPECT_DOUBLE_EQ(s.Sigma153970256(), 6.0);
  // The relief: 4 kmol/h at 25 % toluene.
  Fix(s.RELIEF.CONNECTION("R1").F, 4.0);
  Fix(s.RELIEF.CONNECTION("R1").Z("TOLUENE"), 0.25);
  KX_StringSetIter toluene(static_cast<KX_STRINGSET&>(*s.ComponentList).v());
  while (toluene.Next() && std::string(toluene.v()) != "TOLUENE") {
  }
  for (double value : {s.Sigma153257736(toluene), s.Sigma153265696(toluene), s.Sigma153275176(toluene)})
    EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_DOUBLE_EQ(s.Sigma154026232(), 4.0);
  // The feeds onto the stage: F2 named in ONS, F3 in ONSVAP, F4 in neither,
  // so the liquid feeds taken directly are F4 alone.
  Fix(s.FON.CONNECTION("F2").F, 10.0);
  Fix(s.FON.CONNECTION("F3").F, 20.0);
  Fix(s.FON.CONNECTION("F4").F, 40.0);
  EXPECT_DOUBLE_EQ(s.Sigma153979504(), 40.0);
  EXPECT_DOUBLE_EQ(s.Sigma153978512(), 20.0);
  EXPECT_DOUBLE_EQ(s.Sigma154177040(), 20.0);
  Fix(s.FON.CONNECTION("F2").H, -0.1);
  Fix(s.FON.CONNECTION("F3").H, -0.2);
  Fix(s.FON.CONNECTION("F4").H, -0.3);
  EXPECT_DOUBLE_EQ(s.Sigma153264376(), 10.0 * -0.1 + 20.0 * -0.2 + 40.0 * -0.3);
  EXPECT_DOUBLE_EQ(s.Sigma154049472(), 40.0 * -0.3);
  EXPECT_DOUBLE_EQ(s.Sigma154031272(), 20.0 * -0.2);
  // The vapour of the feeds above with EPS added to each flow, even at zero.
  Fix((*s.FV_AB)("A1"), 0.0);
  Fix((*s.FV_AB)("A2"), 0.0);
  Fix((*s.HV_AB)("A1"), 2.0);
  Fix((*s.HV_AB)("A2"), 3.0);
  EXPECT_DOUBLE_EQ(s.Sigma154042552(), 1e-5 * 5.0);
  EXPECT_DOUBLE_EQ(s.Sigma154040392(), 0.0);
  // The smallest backup over the tray spacing, and the selector mode.
  Fix(s.HT, 0.5);
  const double backups[] = {0.2, 0.1, 0.3};
  for (int k = 1; k <= 3; ++k) Fix((*s.HT_BACKUPM)(k), backups[k - 1]);
  KX_IntegerSetIter pass(s.HYPASS.v());
  EXPECT_DOUBLE_EQ(s.Min154064072(pass, -1, 0.0), 0.2);
  EXPECT_EQ(s.Min154064072(pass, 1, 0.1 / 0.5), 1.0);
  EXPECT_EQ(s.Min154064072(pass, 0, 0.1 / 0.5), 0.0);
  EXPECT_EQ(s.Min154064072(pass, 3, 0.0), std::numeric_limits<double>::max());
  // No liquid draw: an empty run.
  EXPECT_EQ(s.Sigma153997648(), 0.0);
}

}  // namespace stagevos

namespace stagevos {

TEST_F(StageVosTest, EquationCountsFollowThePhasesAndTheComponents) {
  // A first stage of three with no feed or draw connected, simple tray,
  // constant duty: counted statement by statement from the equation section
  // (procedure equations included). Free water adds the liquid-1 and water
  // links, the two-liquid mixing and the two liquid levels.
  struct Case {
    const char* phases;
    std::vector<std::string> components;
    int equations;
  };
  const std::vector<Case> cases = {
      {"Vapor-Liquid", {"BENZENE", "TOLUENE", "WATER"}, 58},
      {"Vapor-Liquid", {"TOLUENE", "WATER"}, 53},
      {"Vapor-Liquid-FreeWater", {"BENZENE", "TOLUENE", "WATER"}, 76},
      {"Vapor-Liquid-FreeWater", {"TOLUENE", "WATER"}, 70},
  };
  for (const auto& c : cases) {
    HostTest::SetUp();
    VosStage v({{"VALIDPHASES", c.phases}}, {}, c.components);
    EXPECT_EQ(v.d->Equations(), c.equations) << c.phases << " " << c.components.size();
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

}  // namespace stagevos
