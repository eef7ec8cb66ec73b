// The subcooled-liquid relief flow method (Leung-Grolmes): members,
// assignments, the structure chosen by the valid phases and the polymer
// option, and the solved critical and sub-critical fluxes.
#include "models/relief/psv_subcooled.h"

#include "test_support.h"

using namespace testing_support;

namespace {

// Pins by exact text what the subcooled flow object registers, assigns and sends to the host;
// nothing is solved here. A test builds a KX_PSV_SUBCOOLED, runs it through kvt::Drive as block
// B1, then reads back the recorded assignments and diagnostics or the object's own equations,
// procedure calls and conditions, so those checks must come after the drive. The fixture supplies
// a one-component WATER list, which the first two tests replace with their own before driving.
class PsvSubcooledTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

TEST_F(PsvSubcooledTest, MembersAndAssignments) {
  KX_PSV_SUBCOOLED m(true, nullptr);
  // Built only for its property count, which marks where the members of the derived type begin.
  // The expected names are compared as a vector, so registration order matters as well as
  // spelling.
  KX_GENERICMODEL base(true, nullptr);
  EXPECT_EQ(OwnMembers(m, base.Properties().size()), (std::vector<std::string>{"BAR_TO_N_M2",
                                                                               "GJ_TO_KJ",
                                                                               "T_MAX",
                                                                               "T_MIN",
                                                                               "UCF12",
                                                                               "VALIDPHASES",
                                                                               "POLYMERPROP",
                                                                               "BETA",
                                                                               "CP_L0",
                                                                               "CP_L0_MOL",
                                                                               "CP_L0_MOL1",
                                                                               "CP_L0_MOL2",
                                                                               "CRITICAL_FLOW",
                                                                               "GC",
                                                                               "G2",
                                                                               "MWV",
                                                                               "MWL",
                                                                               "RHOV",
                                                                               "RHOL",
                                                                               "ETA",
                                                                               "ETA_CRIT",
                                                                               "ETA_SAT",
                                                                               "FLUX",
                                                                               "P",
                                                                               "P_CRIT",
                                                                               "P_SAT",
                                                                               "P_OUT",
                                                                               "T",
                                                                               "V_V0",
                                                                               "V_L0",
                                                                               "OMEGA",
                                                                               "HL",
                                                                               "HV",
                                                                               "X",
                                                                               "X1",
                                                                               "X2",
                                                                               "VFACTOR",
                                                                               "LFACTOR",
                                                                               "L1FACTOR",
                                                                               "L2FACTOR",
                                                                               "TEST_CONDITION",
                                                                               "SEGMENTS",
                                                                               "ZMOMC",
                                                                               "SFLOWC",
                                                                               "SMOMC"}));
  EXPECT_EQ(m.P_SAT.Description(), "Saturation pressure at inlet conditions");
  EXPECT_EQ(m.BETA.Description(), "Molar ratio of first liquid phase to total liquid");

  // The list changes after m is constructed but before it is driven, and the recorded fractions
  // follow the new list: four components give 1/4 = 0.25 each in X1.
  kvt::DefineComponentList("Default", {"A", "B", "C", "D"});
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(2), std::vector<std::string>{"GJ_TO_KJ=1000000"});
  EXPECT_EQ(AssignmentsOf(6), std::vector<std::string>{"B1.POLYMERPROP=No"});
  EXPECT_EQ(AssignmentsOf(7), std::vector<std::string>{"B1.GC.LOWER=0"});
  // The recorded text "0" does not show whether the model assigned an integer or a floating-point
  // zero, so the form is checked separately from the value.
  EXPECT_EQ(FormsOf(7), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(5), std::vector<std::string>{"double"});
  EXPECT_EQ(AssignmentsOf(10), std::vector<std::string>{"B1.T.LOWER=-253.15"});
  EXPECT_EQ(AssignmentsOf(12), (std::vector<std::string>{"B1.X1(\"A\")=0.25", "B1.X1(\"B\")=0.25", "B1.X1(\"C\")=0.25",
                                                         "B1.X1(\"D\")=0.25"}));
  // Only the number of assignments is pinned for this statement, one for each of A to D; their
  // targets and values are not compared.
  EXPECT_EQ(AssignmentsOf(13).size(), 4u);
}

// The equations sent under each valid-phase setting and polymer option.
TEST_F(PsvSubcooledTest, StructureFollowsValidPhasesAndPolymerOption) {
  // In each row, equations equals 12 plus the sizes of calls and extra: Vapor-Only has 12 + 0 + 0,
  // Vapor-Liquid 12 + 1 + 1 = 14, Vapor-Liquid-Liquid 12 + 2 + 2 = 16. Keep the three fields in
  // step when adding a row.
  struct Case {
    const char* phases;
    const char* polymer;
    int equations;
    std::vector<std::string> calls;  // "label@group offset"
    std::vector<std::string> extra;  // phase-dependent equations
  } cases[] = {
      {"Vapor-Liquid", "No", 14, {"InletLiqMolarHeatCap@1"}, {"KX_Eqn9"}},
      {"Vapor-Liquid-Liquid",
       "No",
       16,
       {"InletLiqMolarHeatCap1@1", "InletLiqMolarHeatCap2@1"},
       {"InletLiqMolarHeatCap2p", "KX_Eqn10"}},
      {"Vapor-Only", "No", 12, {}, {}},
      // the valve assigns "yes": compared ignoring case
      {"Vapor-Liquid", "yes", 14, {"InletLiqMolarHeatCap@13"}, {"KX_Eqn9"}},
      {"Vapor-Liquid-Liquid",
       "Yes",
       16,
       {"InletLiqMolarHeatCap1@13", "InletLiqMolarHeatCap2@13"},
       {"InletLiqMolarHeatCap2p", "KX_Eqn10"}},
  };
  for (const Case& c : cases) {
    // Every row gets its own session and a new object, so the component list has to be defined
    // again after the reset and before the drive.
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"A", "B"});
    KX_PSV_SUBCOOLED m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases}, {"POLYMERPROP", c.polymer}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << c.phases << " " << c.polymer;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << c.phases << " " << c.polymer;
    std::vector<std::string> calls;
    for (const auto& p : m.ProcedureCalls()) {
      // Subtracting groupBase leaves an offset that does not depend on where the object's groups
      // start. The offset is what tells the polymer option apart, since the labels stay the same:
      // InletLiqMolarHeatCap is expected at 1 for "No" and at 13 for "yes".
      calls.push_back(p.label + "@" + std::to_string(p.group - m.m_kx.groupBase));
      EXPECT_EQ(p.flag, 1);
    }
    EXPECT_EQ(calls, c.calls) << c.phases << " " << c.polymer;
    std::vector<std::string> labels;
    // Keeps just the labels that vary with the phases, in sending order. The comparison then also
    // proves absence: KX_Eqn10 turning up in a Vapor-Liquid row would fail. A new phase-dependent
    // label must be added to this filter, or only the equation count will notice it.
    for (const auto& l : Labels(m))
      if (l == "KX_Eqn9" || l == "KX_Eqn10" || l == "InletLiqMolarHeatCap2p") labels.push_back(l);
    EXPECT_EQ(labels, c.extra) << c.phases << " " << c.polymer;
  }
}

TEST_F(PsvSubcooledTest, TreesAndConditions) {
  KX_PSV_SUBCOOLED m(true, nullptr);
  kvt::Drive(m, "B1", {});
  const auto texts = testing_support::EquationTexts(m);
  auto find = [&](const std::string& label) {
    // Matching the colon too keeps a label from matching a longer one, such as KX_Eqn1 against
    // "KX_Eqn17:". The first match wins, and an unknown label yields an empty string, which fails
    // the comparison.
    for (const auto& t : texts)
      if (t.compare(0, label.size() + 1, label + ":") == 0) return t;
    return std::string();
  };
  // Equations print as left side minus right side, zero when satisfied. This one is multiplied
  // through by V_L0, so it never divides by the liquid volume. Enthalpies are divided by molecular
  // weight before subtraction because HV and HL belong to phases with different weights.
  EXPECT_EQ(find("OmegaEqn"),
            "OmegaEqn: B1.OMEGA * B1.V_L0 - 0.001 * (B1.CP_L0 * (B1.T + UCF12) * (B1.P_SAT * BAR_TO_N_M2 * "
            "sqr((B1.V_V0 - B1.V_L0) / (GJ_TO_KJ * (B1.HV / B1.MWV - B1.HL / B1.MWL)))))");
  // Solved for the threshold, this gives TEST_CONDITION = 1 - 1 / (2 * OMEGA); OMEGA = 2 gives
  // 0.75.
  EXPECT_EQ(find("TestCondition"), "TestCondition: 2 * (B1.TEST_CONDITION * B1.OMEGA) - (-1.0 + 2 * B1.OMEGA)");
  // With TEST_CONDITION = 0.75 and ETA_SAT = 1 the critical ratio is 1 / 0.75 * (1 - 0.25 ^ 0.5) =
  // 0.667. The root is real only while ETA_SAT is at least TEST_CONDITION, which is exactly when
  // the first condition below is false.
  EXPECT_EQ(find("KX_Eqn17"),
            "KX_Eqn17: B1.ETA_CRIT - B1.ETA_SAT / B1.TEST_CONDITION * (1 - (1 - 1 / B1.ETA_SAT * "
            "B1.TEST_CONDITION) ^ 0.5)");
  // Fatal on mismatch, because the checks below index both entries.
  ASSERT_EQ(m.SentConditions().size(), 2u);
  EXPECT_EQ(m.SentConditions()[0].label, "CriticalFluxCalculation");
  // The comparison is strict, so equality counts as false. There the root in KX_Eqn17 is zero and
  // ETA_CRIT comes out as 1.
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "B1.ETA_SAT < B1.TEST_CONDITION");
  EXPECT_EQ(m.SentConditions()[1].label, "LimitFlowBelowCritical");
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[1].tree), "B1.ETA_CRIT < B1.ETA");
}

// The solved fluxes (Leung-Grolmes, and the liquid's Bernoulli flux at high
// subcooling above the saturation ratio) are reference cases:
// tests/reference/relief.cases.

}  // namespace
