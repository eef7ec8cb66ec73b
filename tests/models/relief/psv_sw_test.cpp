// The Schmidt-Westphal relief flow method: members, assignments, the
// structure chosen by the valid phases and the polymer option, and the
// solved flux in the liquid, two-phase and vapour regimes.
#include "models/relief/psv_sw.h"

#include "test_support.h"

using namespace testing_support;

namespace {

// Pins the registration order, initial assignments, equation structure and condition nesting of
// the Schmidt-Westphal flow object without solving it. As with the subcooled method, an object is
// driven as block B1 and its records are read afterwards. The structure test repeats this for six
// pairs of phase and polymer settings, while the last test compares printed equations, including
// one label that is sent once per flow regime.
class PsvSwTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

TEST_F(PsvSwTest, MembersAndAssignments) {
  KX_PSV_SW m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  // Fatal, since fixed positions are read below. Only some names are spelled out; the total and
  // the spot checks at 28, 29 and 55 catch a member that is added or moved in between.
  ASSERT_EQ(names.size(), 70u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 14),
            (std::vector<std::string>{"EPS", "LARGE", "ONE", "T_MAX", "T_MIN", "UCF12", "UCF3", "ZERO", "GJ_TO_MJ",
                                      "MJ_TO_J", "KJ_TO_J", "VALIDPHASES", "POLYMERPROP", "T"}));
  EXPECT_EQ(names[28], "OMIGA_GAS");
  EXPECT_EQ(names[29], "OMIGA");
  EXPECT_EQ(names[55], "FLUX");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 58, names.end()),
            (std::vector<std::string>{"X", "X1", "X2", "Y", "CP_L0", "CP_L0_MOL", "CP_L0_MOL1", "CP_L0_MOL2",
                                      "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(m.BETA.Description(), "Molar ratio of the first liquid phase to the total liquid mixture");
  EXPECT_EQ(m.CP_V.Description(), "Molar vapor heat capacity, const. P");
  EXPECT_EQ(m.ETA_S.Description(), "Degree of subcooling");

  kvt::DefineComponentList("Default", {"A", "B"});
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  // UCF3 is recorded without a block name, while the unit factors below carry the B1 prefix. The
  // printed equations show the same difference.
  EXPECT_EQ(AssignmentsOf(7), std::vector<std::string>{"UCF3=100000"});
  // Statements 9 to 11 assign the unit factors' VALUE property.
  EXPECT_EQ(AssignmentsOf(9), std::vector<std::string>{"B1.GJ_TO_MJ.VALUE=1000"});
  EXPECT_EQ(AssignmentsOf(10), std::vector<std::string>{"B1.MJ_TO_J.VALUE=1000000"});
  EXPECT_EQ(AssignmentsOf(11), std::vector<std::string>{"B1.KJ_TO_J.VALUE=1000"});
  // Reads the factor back from the object, so the assignment is shown to have taken effect and not
  // merely to have been recorded.
  EXPECT_EQ(m.MJ_TO_J.v(), 1000000.0);
  EXPECT_EQ(AssignmentsOf(12), std::vector<std::string>{"B1.POLYMERPROP=No"});
  // T0's bounds are T's plus 273.15: 10000 and 20 (the double sum).
  EXPECT_DOUBLE_EQ(m.T0.UPPER().v(), 9726.85 + 273.15);
  EXPECT_DOUBLE_EQ(m.T0.LOWER().v(), -253.15 + 273.15);
  EXPECT_EQ(AssignmentsOf(23), std::vector<std::string>{"B1.CP_V=1"});
  EXPECT_EQ(FormsOf(23), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(12), std::vector<std::string>{"text"});
  EXPECT_EQ(FormsOf(9), std::vector<std::string>{"double"});
  EXPECT_EQ(AssignmentsOf(25), (std::vector<std::string>{"B1.X(\"A\")=0.5", "B1.X(\"B\")=0.5"}));
  EXPECT_EQ(AssignmentsOf(28), (std::vector<std::string>{"B1.Y(\"A\")=0.5", "B1.Y(\"B\")=0.5"}));
  EXPECT_TRUE(AssignmentsOf(29).empty());
}

TEST_F(PsvSwTest, StructureFollowsValidPhasesAndPolymerOption) {
  // In each row, equations equals 26 plus the sizes of calls and group4, plus one if there is a
  // pressure equation: Vapor-Liquid-Liquid has 26 + 2 + 1 + 1 = 30. Vapor-Only and Vapor-Liquid
  // both reach 28, so the count alone cannot tell them apart; the first sends InletLiqMolarHeatCap
  // as an ordinary equation, the second as a procedure call.
  struct Case {
    const char* phases;
    const char* polymer;
    int equations;
    std::vector<std::string> calls;  // "label@group offset", after the two vapour calls
    std::vector<std::string> group4;
    const char* pressureEquation;  // "" when none
  } cases[] = {
      {"Vapor-Only", "No", 28, {}, {"InletLiqMolarHeatCap"}, "KX_Eqn13"},
      {"Vapor-Liquid", "No", 28, {"InletLiqMolarHeatCap@4"}, {}, "KX_Eqn14"},
      {"Vapor-Liquid-Liquid",
       "No",
       30,
       {"InletLiqMolarHeatCap1@4", "InletLiqMolarHeatCap2@4"},
       {"InletLiqMolarHeatCap2p"},
       "KX_Eqn15"},
      {"Liquid-Only", "No", 26, {}, {}, ""},
      {"Vapor-Liquid", "yes", 28, {"InletLiqMolarHeatCap@27"}, {}, "KX_Eqn14"},
      {"Vapor-Liquid-Liquid",
       "Yes",
       30,
       {"InletLiqMolarHeatCap1@27", "InletLiqMolarHeatCap2@27"},
       {"InletLiqMolarHeatCap2p"},
       "KX_Eqn15"},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"A", "B"});
    KX_PSV_SW m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases}, {"POLYMERPROP", c.polymer}};
    kvt::Drive(m, "B1", o);
    const std::string what = std::string(c.phases) + " " + c.polymer;
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
    std::vector<std::string> calls;
    for (const auto& p : m.ProcedureCalls()) {
      calls.push_back(p.label + "@" + std::to_string(p.group - m.m_kx.groupBase));
      EXPECT_EQ(p.flag, 1) << what;
    }
    // Guards the two indexed reads and the begin() + 2 below. The vapour heat capacity calls are
    // expected in every row, Liquid-Only included.
    ASSERT_GE(calls.size(), 2u) << what;
    EXPECT_EQ(calls[0], "VapHeatCapConP@1");
    EXPECT_EQ(calls[1], "VapHeatCapConV@2");
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end()), c.calls) << what;
    std::vector<std::string> group4;
    std::string pressure;
    for (const auto& e : m.SentEquations()) {
      // Procedure calls appear in this list too and can share group 4, so they are skipped here;
      // they were compared above.
      if (e.procedure) continue;
      if (e.group == m.m_kx.groupBase + 4) group4.push_back(e.label);
      // Stays empty if group 9 has no ordinary equation, which is what the Liquid-Only row
      // expects.
      if (e.group == m.m_kx.groupBase + 9) pressure = e.label;
    }
    EXPECT_EQ(group4, c.group4) << what;
    EXPECT_EQ(pressure, c.pressureEquation) << what;
  }
}

TEST_F(PsvSwTest, TreesAndNestedConditions) {
  KX_PSV_SW m(true, nullptr);
  kvt::Drive(m, "B1", {});
  const auto texts = testing_support::EquationTexts(m);
  auto find = [&](const std::string& label) {
    for (const auto& t : texts)
      if (t.compare(0, label.size() + 1, label + ":") == 0) return t;
    return std::string();
  };
  // KJ_TO_J and MJ_TO_J bring the heat capacity and the heat of evaporation to joules before they
  // are combined. Dropping either factor would change OMIGA by powers of ten.
  EXPECT_EQ(find("CompressibilityFactor"),
            "CompressibilityFactor: B1.OMIGA - (B1.OMIGA_GAS + B1.ETA_S * B1.CP_L0 * (B1.KJ_TO_J * B1.P * (UCF3 * "
            "B1.T0)) / B1.V_0 * sqr((B1.V_V0 - B1.V_L0) / (B1.DH_V0 * B1.MJ_TO_J)))");
  // The two-phase critical ratio in each regime's branch, in sending order:
  // liquid, vapour, two-phase (the only one that solves for it).
  std::vector<std::string> ratio2p;
  // find() returns only the first match, but this label is sent once in each of three branches, so
  // all matches are collected. 22 is the length of the label with its colon.
  for (const auto& t : texts)
    if (t.compare(0, 22, "CriticalPresFactor_2p:") == 0) ratio2p.push_back(t);
  // The first two branches merely tie ETA_CRIT_2P to the ratio of their own regime, so the
  // variable has an equation whichever branch applies. In the third, 1e-08 keeps the divisor off
  // zero when OMIGA is 0, and the max keeps the logarithm's argument positive. With OMIGA = 1 and
  // ETA_S = 1 it reduces to ln(ETA_CRIT_2P) = -0.5, a ratio of 0.6065.
  EXPECT_EQ(ratio2p,
            (std::vector<std::string>{
                "CriticalPresFactor_2p: B1.ETA_CRIT_2P - B1.ETA_CRIT_LIQ",
                "CriticalPresFactor_2p: B1.ETA_CRIT_2P - B1.ETA_CRIT_VAP",
                "CriticalPresFactor_2p: 1.0 - ((1 + sqr(B1.OMIGA) - 2 * B1.OMIGA) * sqr(B1.ETA_CRIT_2P) / (2 * "
                "(B1.ETA_S * (1e-08 + B1.OMIGA))) - 2 * ((-1.0 + B1.OMIGA) * B1.ETA_CRIT_2P) + B1.OMIGA * B1.ETA_S * "
                "ln(max(B1.ETA_CRIT_2P / B1.ETA_S, 1e-10)) + 1.5 * (B1.OMIGA * B1.ETA_S))"}));
  EXPECT_EQ(find("InletHeatEvap"), "InletHeatEvap: B1.DH_V0 / B1.GJ_TO_MJ + (B1.HL / B1.MWL - B1.HV / B1.MWV)");
  // With PSI_SQ = 0.25, P = 10 and V_0 = 0.5 the flux is (2 * 0.25 * 10 * 100000 / 0.5) ^ 0.5 =
  // 1000.
  EXPECT_EQ(find("SpecificMassFlow"), "SpecificMassFlow: B1.FLUX - (2 * (B1.PSI_SQ * B1.P * UCF3) / B1.V_0) ^ 0.5");
  ASSERT_EQ(m.SentConditions().size(), 3u);
  std::vector<std::string> conditions;
  // The level is part of the text because nesting matters: KX_If11 at level 2 is reached only
  // inside KX_If10, and together they choose among the three branches compared above.
  for (const auto& c : m.SentConditions())
    conditions.push_back(c.label + "@" + std::to_string(c.level) + ": " + kvt::PrintTree(c.tree));
  EXPECT_EQ(conditions, (std::vector<std::string>{"KX_If9@1: B1.ETA_A <= B1.ETA_CRIT",
                                                  "KX_If10@1: B1.ETA_S < B1.ETA_SMIN", "KX_If11@2: B1.ETA_S > 1.001"}));
}

// The solved fluxes of the liquid, two-phase and vapour regimes, and of the
// liquid regime of a subcooled inlet, are reference cases:
// tests/reference/relief.cases.

}  // namespace
