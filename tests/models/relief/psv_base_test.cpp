// The relief valve: its members and options, its assignments and the
// submodels they make exist, the equations each flow method and phase case
// sends, its procedure calls against their rows, the flow-direction IF with
// ports of different component lists, and the options that would reach
// submodels that do not exist.
#include "models/relief/psv_base.h"

#include <set>

#include "procedures/call_sites.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class PsvBaseTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"METHANOL", "WATER"});
  }
  // A valve driven with the settings; no diagnostic expected.
  std::unique_ptr<KX_PSV_BASE> Driven(const Settings& settings) {
    auto m = std::make_unique<KX_PSV_BASE>(true, nullptr);
    kvt::DriveOptions o;
    o.settings = settings;
    kvt::Drive(*m, "V1", o);
    return m;
  }
  // The labels a valve sent in group g (procedure calls marked "call").
  static std::vector<std::string> LabelsIn(const KX_PSV_BASE& m, int g) {
    std::vector<std::string> out;
    for (const auto& e : m.SentEquations())
      if (e.group == m.m_kx.groupBase + g) out.push_back(e.procedure ? "call " + e.label : e.label);
    return out;
  }
};

TEST_F(PsvBaseTest, MembersInDeclarationOrderWithTheirDescriptions) {
  KX_PSV_BASE m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 242u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"ATTSET", "C_TO_K", "CATATTSET"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 26, names.begin() + 30),
            (std::vector<std::string>{"VALIDPHASES", "POLYMER_IN_FEED", "FLOW_CALC", "FLASH_CALC"}));
  EXPECT_EQ(names[39], "H0");
  EXPECT_EQ(names[150], "FIN");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 151, names.begin() + 154),
            (std::vector<std::string>{"IN_F", "OUT_P", "CHEMID"}));
  // Each internal index set registered just before its array.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 164, names.begin() + 166),
            (std::vector<std::string>{"KX_PVAPIN_SET1", "PVAPIN"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 218, names.begin() + 220),
            (std::vector<std::string>{"KX_FHEMS_STAG_SET1", "FHEMS_STAG"}));
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"RSET", "KX_RARRAY_SET1", "RARRAY"}));
  EXPECT_EQ(DescriptionOf(m, "Z_OUT"), "Outler mixture mole fraction");
  EXPECT_EQ(DescriptionOf(m, "INLETSTAGPRESSURE"), "Inlet pressure is stagnation pressure?");
  EXPECT_EQ(DescriptionOf(m, "IN_F"), "Feed (Required)");
  EXPECT_EQ(DescriptionOf(m, "DF"), "-");  // none
  EXPECT_EQ(std::string(KX_PSV_BASE::KX_ContainerId()), "Model PSV_BASE\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model psv_base\tv10"));
  // A fresh valve holds no submodel.
  EXPECT_TRUE(Elements(m.KX_FSIMPLE_SET1.v()).empty());
}

TEST_F(PsvBaseTest, OptionTypesListTheirValuesInOrder) {
  KX_PSV_BASE m(true, nullptr);
  EXPECT_STREQ(m.FLOW_CALC.v(), "Incompressible Fluid");
  EXPECT_EQ(
      m.FLOW_CALC.VALID().v().Strings(),
      (std::vector<std::string>{"Compressible Fluid", "Diener", "Henry-Fauske Frozen", "Ideal HEM (DIERS)",
                                "Ideal HEM (Simpson)", "Incompressible Fluid", "Leung-Grolmes", "Schmidt-Westphal"}));
  EXPECT_STREQ(m.STAGCALC.v(), "Shortcut");
  EXPECT_EQ(m.STAGCALC.VALID().v().Strings(), (std::vector<std::string>{"Ideal HEM (Simpson)", "Shortcut"}));
  EXPECT_STREQ(m.FLASH_CALC.v(), "Constant Enthalpy");
  EXPECT_STREQ(m.FLOW_CONNECTED.v(), "Connected");
  EXPECT_EQ(m.FLOW_CONNECTED.VALID().v().Strings(), (std::vector<std::string>{"Connected", "Disconnected"}));
}

TEST_F(PsvBaseTest, DefaultsAndTheSubmodelsTheyMakeExist) {
  auto m = Driven({});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ((*m->PI).v(), 3.141593);
  EXPECT_EQ((*m->NPTSMWD).v(), 100);
  EXPECT_DOUBLE_EQ(m->HEM_ETA.v(), 0.7);
  EXPECT_DOUBLE_EQ(m->D0.v(), 0.125);
  EXPECT_DOUBLE_EQ(m->INTEGRATION_POINTS.v(), 40.0);
  EXPECT_DOUBLE_EQ(m->Z("WATER").v(), 0.5);
  EXPECT_EQ(LastAssignment("V1.D0", "SPEC")->statement, 70);
  EXPECT_EQ(LastAssignment("V1.D0")->statement, 71);
  EXPECT_EQ(LastAssignment("V1.INTEGRATION_POINTS")->form, "int");
  EXPECT_EQ(LastAssignment("V1.CD", "SPEC")->statement, 161);  // two phases: CD free
  EXPECT_EQ(LastAssignment("V1.IN_F.F", "SPEC")->statement, 180);
  EXPECT_STREQ(m->RIVIDUVIV.v(), "No");
  // Exactly the two-phase stagnation and outlet flashes and the
  // incompressible method exist.
  std::vector<std::string> existing;
  for (const std::string& n : MemberNames(*m))
    if (n.rfind("KX_", 0) == 0 && n.size() > 5 && n.compare(n.size() - 5, 5, "_SET1") == 0) {
      auto* set = dynamic_cast<KX_INTEGERSET*>(m->FindProperty(n.c_str()));
      if (set && !Elements(set->v()).empty()) existing.push_back(n);
    }
  EXPECT_EQ(existing, (std::vector<std::string>{"KX_PFLASH2_SET1", "KX_PFLASH2O_SET1", "KX_FSIMPLE_SET1"}));
}

TEST_F(PsvBaseTest, DistributionPointsAndTheirDistinctValues) {
  auto m = Driven({{"DISTRIBUTION", "On"}, {"POLYMER_IN_FEED", "Yes"}});
  ASSERT_EQ(Elements(m->KX_RARRAY_SET1.v()).size(), 100u);
  EXPECT_EQ((*m->RARRAY)(1).v(), 1);
  EXPECT_EQ((*m->RARRAY)(6).v(), 1);
  EXPECT_EQ((*m->RARRAY)(20).v(), 10);
  EXPECT_EQ((*m->RARRAY)(100).v(), 100000);
  const std::vector<int> points = Elements(m->RSET.v());
  EXPECT_EQ(std::set<int>(points.begin(), points.end()).size(), points.size());
  EXPECT_EQ(points.front(), 1);
  EXPECT_EQ(points.back(), 100000);
  EXPECT_EQ(Elements(m->UnionFn179265528()), points);
  EXPECT_EQ(Elements(m->OUT_P.RSET.v()), points);
}

// Equations of statement 207 per flow method (two components, apparent
// components, "Vapor-Liquid" unless given), and that each method's element
// exists and no other method's.
TEST_F(PsvBaseTest, EachFlowMethodSendsItsOwnLinks) {
  const int NC = 2;
  struct Case {
    const char* method;
    const char* phases;
    const char* array;
    const char* first;
    const char* last;
    int links;
  } cases[] = {
      {"Incompressible Fluid", "Vapor-Liquid", "FSIMPLE", "KX_Eqn321", "KX_Eqn325", 5},
      {"Compressible Fluid", "Vapor-Only", "FVAP", "KX_Eqn326", "KX_Eqn334", 8 + NC},
      {"Schmidt-Westphal", "Vapor-Liquid", "FSW", "KX_Eqn345", "KX_Eqn370", 8 + 6 + 2 + 2 * NC},
      {"Schmidt-Westphal", "Vapor-Only", "FSW", "KX_Eqn335", "KX_Eqn370", 8 + 6 + 2 * NC},
      {"Ideal HEM (DIERS)", "Vapor-Liquid-Liquid", "FHEMD", "KX_Eqn375", "KX_Eqn396", 1 + 1 + 3 + 11 + 4 * NC},
      {"Henry-Fauske Frozen", "Vapor-Liquid", "FHFF", "KX_Eqn401", "KX_Eqn426", 1 + 2 + 2 + 10 + 3 * NC},
      {"Ideal HEM (Simpson)", "Vapor-Liquid", "FHEMS", "KX_Eqn434", "KX_Eqn444", 1 + 1 + 1 + 5 + NC},
      {"Diener", "Vapor-Liquid", "FDIENER", "KX_Eqn452", "KX_Eqn477", 15 + NC + 3},
      {"Diener", "Vapor-Liquid-Liquid", "FDIENER", "KX_Eqn452", "KX_Eqn477", 15 + NC + 6 + 1},
      {"Leung-Grolmes", "Vapor-Liquid-Liquid", "FSC", "KX_Eqn478", "KX_Eqn497", 13 + 2 * NC + 3},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.method) + " " + c.phases;
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"METHANOL", "WATER"});
    auto m = Driven({{"FLOW_CALC", c.method}, {"VALIDPHASES", c.phases}});
    EXPECT_EQ(AllDiagnostics(), "") << what;
    const std::vector<std::string> links = LabelsIn(*m, 207);
    ASSERT_EQ(static_cast<int>(links.size()), c.links) << what;
    EXPECT_EQ(links.front(), c.first) << what;
    EXPECT_EQ(links.back(), c.last) << what;
    for (const char* array : {"FSIMPLE", "FVAP", "FSW", "FHFF", "FHEMD", "FHEMS", "FDIENER", "FSC"}) {
      auto* set = dynamic_cast<KX_INTEGERSET*>(m->FindProperty((std::string("KX_") + array + "_SET1").c_str()));
      EXPECT_EQ(Elements(set->v()).size(), std::string(array) == c.array ? 1u : 0u) << what << " " << array;
    }
  }
}

// The whole count for the default valve, by statement: the two-phase
// stagnation flash (16 + 3n), the outlet flash (10 + n), the solution mode,
// the forward port ties (6 + 2n), the densities with the molar weight call,
// E0 and CD, KV = 1, the balances (2 + n), availability, slip, molar
// density, pressure drop, the stagnation state (3), ETA_A, the limited
// pressure drop and the flux (3), the five incompressible links and the
// inlet flow.
TEST_F(PsvBaseTest, DefaultValveEquationCountAndProcedureCalls) {
  const int n = 2;
  auto m = Driven({});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(m->m_kx.localEquations,
            (16 + 3 * n) + (10 + n) + 1 + (6 + 2 * n) + 3 + 2 + 1 + (2 + n) + 4 + 3 + 3 + 5 + 1);
  EXPECT_EQ(LabelsIn(*m, 195),
            (std::vector<std::string>{"call Molecular_weight_in", "Molar_density_in", "Molar_density_out"}));
  EXPECT_EQ(LabelsIn(*m, 204), (std::vector<std::string>{"InletPressure", "KX_Eqn280", "KX_Eqn281"}));
  EXPECT_EQ(LabelsIn(*m, 206), (std::vector<std::string>{"call KX_Eqn319", "KX_Eqn320"}));
  EXPECT_EQ(LabelsIn(*m, 208), (std::vector<std::string>{"Inlet_flow"}));
  EXPECT_TRUE(LabelsIn(*m, 209).empty());
  for (const auto& call : m->ProcedureCalls())
    EXPECT_EQ(kx::CheckRecordedProcedureCall("KX_PSV_BASE", call, m->m_kx.groupBase), "") << call.label;
}

// Every call site the valve states, each checked against its row: the
// viscosity calls, the purge, the vapour stagnation state, the Diener
// outlet split and the polymer viscosity, over four configurations.
TEST_F(PsvBaseTest, EveryCallSiteAgreesWithItsRow) {
  std::set<std::string> seen;
  const Settings configurations[] = {
      {{"VALIDPHASES", "Vapor-Only"}, {"VISCCORR", "Yes"}, {"INLETSTAGPRESSURE", "No"}},
      {{"VALIDPHASES", "Vapor-Only"}, {"VISCCORR", "Yes"}, {"PROPUSER_VAPVISC", "Yes"}},
      {{"VALIDPHASES", "Liquid-Only"}, {"VISCCORR", "Yes"}},
      {{"VALIDPHASES", "Vapor-Liquid-Liquid"},
       {"VISCCORR", "Yes"},
       {"PROPUSER_VAPVISC", "Yes"},
       {"FLOW_CALC", "Diener"}},
      {{"VALIDPHASES", "Vapor-Liquid"}, {"VISCCORR", "Yes"}, {"POLYMER_IN_FEED", "Yes"}},
      {{"VALIDPHASES", "Liquid-Only"}, {"VISCCORR", "Yes"}, {"POLYMER_IN_FEED", "Yes"}},
  };
  for (const Settings& settings : configurations) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"METHANOL", "N2", "WATER"});
    auto m = Driven(settings);
    EXPECT_EQ(AllDiagnostics(), "");
    for (const auto& call : m->ProcedureCalls()) {
      EXPECT_EQ(kx::CheckRecordedProcedureCall("KX_PSV_BASE", call, m->m_kx.groupBase), "") << call.label;
      seen.insert(call.label);
    }
  }
  std::set<std::string> rows;
  for (const auto& row : kx::ProcedureCallSites())
    if (std::string(row.model) == "KX_PSV_BASE") rows.insert(row.label);
  EXPECT_EQ(rows.size(), 19u);
  EXPECT_EQ(seen, rows);
}

// With reverse flow the port ties are an IF on the port pressures. A
// product port whose list lacks a component: both branches still hold the
// same number of equations (the missing component's fraction is 0 in that
// port's stream), so the equations after the IF keep their indices.
TEST_F(PsvBaseTest, FlowDirectionBranchesKeepTheirLengthWithDifferentPortLists) {
  kvt::DefineComponentList("SHORT", {"WATER"});
  auto m = std::make_unique<KX_PSV_BASE>(true, nullptr);
  KX_Value list("SHORT", 1, 100, 0);
  m->OUT_P.ComponentList.Assign(&list);
  kvt::DriveOptions o;
  o.settings = {{"GLOBALRFLOW", "true"}, {"GLOBALPDRIVEN", "true"}};
  kvt::Drive(*m, "V1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> thenBranch, elseBranch;
  std::vector<int> thenIndex, elseIndex;
  for (const auto& e : m->SentEquations()) {
    if (e.group != m->m_kx.groupBase + 194) continue;
    const int label = std::stoi(e.label.substr(6));
    (label <= 204 ? thenBranch : elseBranch).push_back(e.label);
    (label <= 204 ? thenIndex : elseIndex).push_back(e.index);
  }
  ASSERT_EQ(thenBranch.size(), 8u + 3u * 2u);
  EXPECT_EQ(thenIndex, elseIndex);
  // The product's lacking methanol appears as 0.0 in its ties.
  EXPECT_EQ(WithLabel(*m, "KX_Eqn200")[0], "0.0 - V1.Z_OUT(\"METHANOL\")");
  EXPECT_EQ(LabelsIn(*m, 206), (std::vector<std::string>{"KX_Eqn315", "KX_Eqn316", "KX_Eqn317", "KX_Eqn318"}));
  EXPECT_EQ(LabelsIn(*m, 200), (std::vector<std::string>{"KX_Eqn275"}));
}

// Options that would reach submodels that do not exist: polymer on true
// components (no plain flash), and the electrolyte flashes that the derived
// true-component option opens only after the first pass of the index sets.
// Nothing is reached that is not there.
TEST_F(PsvBaseTest, OptionsThatWouldReachMissingSubmodels) {
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("GLOBAL\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
  {
    auto m = Driven({{"POLYMER_IN_FEED", "Yes"}, {"INLETSTAGPRESSURE", "No"}, {"SEGMENTS", "SEG1"}});
    EXPECT_EQ(AllDiagnostics(),
              "structure reference V1.CHEMISTRYNAME names \"Chemistry.GLOBAL\", which no structure "
              "instance has; it reaches a dummy instance\n");
    EXPECT_STREQ(m->RIVIDUVIV.v(), "Yes");
    EXPECT_STREQ(m->PEFLASH2IN(1).VALIDPHASES.v(), "Vapor-Liquid");
    EXPECT_STREQ(m->PEFLASH2O(1).RIVIDUVIV.v(), "Yes");
    EXPECT_EQ(LastAssignment("V1.PEFLASH2(1).CHEMID")->statement, 141);
    // The inlet and outlet flashes get all three switches (statements
    // 132-134, 142-144), the product flash only the first (150).
    EXPECT_EQ(AssignmentsOf(134), std::vector<std::string>{"V1.PEFLASH2IN(1).SALTSOLIDS=Yes"});
    EXPECT_EQ(AssignmentsOf(143), std::vector<std::string>{"V1.PEFLASH2(1).TRUEPROPS=Yes"});
    EXPECT_EQ(AssignmentsOf(144), std::vector<std::string>{"V1.PEFLASH2(1).SALTSOLIDS=Yes"});
    EXPECT_STREQ(m->PEFLASH2O(1).TRUEPROPS.v(), "No");
    EXPECT_STREQ(m->PEFLASH2O(1).SALTSOLIDS.v(), "No");
    EXPECT_EQ(Elements(m->KX_PEFLASH2_SET1.v()), std::vector<int>{1});
    EXPECT_TRUE(Elements(m->KX_PFLASH2_SET1.v()).empty());
  }
}

// A polymer feed whose product carries no moment attribute: the moments the
// scaled ties would define from the product's attributes are held at 0, as
// the second moment is, with and without sites; with the attributes, the
// ties.
TEST_F(PsvBaseTest, MomentsWithoutTheirProductAttributesAreHeldAtZero) {
  struct Case {
    const char* sites;
    const char* attributes;
    std::vector<std::pair<const char*, const char*>> trees;  // label, the one tree under it
  };
  const Case cases[] = {
      {"", "", {{"KX_Eqn554", "+V1.ZMOMC"}, {"KX_Eqn555", "+V1.SFLOWC(\"S1\")"}, {"KX_Eqn557", "+V1.SMOMC"}}},
      {"2\"", "", {{"KX_Eqn562", "+V1.ZMOMC"}, {"KX_Eqn563", "+V1.SFLOWC(\"S1\")"}, {"KX_Eqn565", "+V1.SMOMC"}}},
      {"",
       "ZMOM\"SFLOW\"",
       {{"KX_Eqn554", "0.001 * V1.ZMOMC / V1.POLSCALES(\"ZMOM\") - V1.OUT_P.POLSCALAR(\"ZMOM\")"},
        {"KX_Eqn555", "0.001 * V1.SFLOWC(\"S1\") / V1.POLSCALES(\"SFLOW\") - V1.OUT_P.POLSEG(\"S1\",\"SFLOW\")"},
        {"KX_Eqn557", "+V1.SMOMC"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sites) + " / " + c.attributes);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"METHANOL", "WATER"});
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("S1\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_StrSetValue(c.sites));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT", KX_StrSetValue(c.attributes));
    auto m = Driven({{"POLYMER_IN_FEED", "Yes"}});
    EXPECT_EQ(AllDiagnostics(), "");
    for (const auto& [label, tree] : c.trees) EXPECT_EQ(WithLabel(*m, label), std::vector<std::string>{tree}) << label;
  }
}

// The Simpson stagnation links with a static inlet pressure.
TEST_F(PsvBaseTest, SimpsonStagnationLinks) {
  auto m = Driven({{"INLETSTAGPRESSURE", "No"}, {"STAGCALC", "Ideal HEM (Simpson)"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(LabelsIn(*m, 204),
            (std::vector<std::string>{"KX_Eqn298", "KX_Eqn298", "KX_Eqn299", "KX_Eqn300", "KX_Eqn301", "KX_Eqn304",
                                      "KX_Eqn305", "KX_Eqn306", "KX_Eqn307", "KX_Eqn308", "KX_Eqn309"}));
  EXPECT_EQ(WithLabel(*m, "KX_Eqn309")[0], "V1.FIN - V1.FLUXABS * V1.CD * sqr(V1.D0 / V1.DF)");
  EXPECT_STREQ(m->FHEMS_STAG(1).VALIDPHASES.v(), "Vapor-Liquid");
}

}  // namespace
