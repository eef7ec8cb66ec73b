// The specific-volume fit: members, assignments, the flash points each flash
// case sends, the fit's trees, conditions and procedure calls. The solved
// fit of an ideal gas's isentrope is a reference case:
// tests/reference/relief.cases.
#include "models/relief/psv_specvolc.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvSpecvolcTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The component list must stand before a model is driven, since the composition defaults and
    // the per-component equations follow its length. Tests that need another length define their
    // own list over this one.
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
  }
};

TEST_F(PsvSpecvolcTest, MembersAndAssignments) {
  KX_PSV_SPECVOLC m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 110u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 14),
            (std::vector<std::string>{"EPS", "LARGE", "ONE", "T_MAX", "T_MIN", "UCF12", "UCF3", "ZERO", "GJ_TO_MJ",
                                      "MJ_TO_J", "KJ_TO_J", "VALIDPHASES", "P", "Z"}));
  // Spot checks between the compared ends: a member added or dropped earlier in the order shifts
  // these indices even when both ends still match.
  EXPECT_EQ(names[34], "P1");
  EXPECT_EQ(names[69], "BETAE3");
  // Each index set just before its array.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 87, names.begin() + 93),
            (std::vector<std::string>{"KX_ENTR_2P1_SET1", "ENTR_2P1", "KX_ENTR_2EP1_SET1", "ENTR_2EP1",
                                      "KX_ENTR_3P1_SET1", "ENTR_3P1"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 105, names.end()),
            (std::vector<std::string>{"POLYMERPROP", "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(DescriptionOf(m, "SIM_ALPHA"), "Simpson alpha factor");
  EXPECT_EQ(DescriptionOf(m, "P_T0"), "Inlet vapor pressure");
  EXPECT_EQ(DescriptionOf(m, "BETAE2"), "Molar ratio of first liquid phase to total liquid");
  EXPECT_EQ(DescriptionOf(m, "GENP3"), "Electrolyte chemistry component generation rate at point 3");
  EXPECT_EQ(DescriptionOf(m, "SIM_ALPHA_X"), "-");  // none
  EXPECT_EQ(std::string(KX_PSV_SPECVOLC::KX_ContainerId()), "Model PSV_SPECVOLC\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model psv_specvolc\tv10"));

  kvt::DriveOptions o;
  // Given in lower case on purpose: the flashes must receive the canonical spellings
  // "Vapor-Liquid" and "Yes", as statements 46 and 51 show below.
  o.settings = {{"VALIDPHASES", "vapor-liquid"}, {"RIVIDUVIV", "yes"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  // Without a composition in the settings each component starts at an equal share, 1/3 for the
  // three of the fixture.
  EXPECT_NEAR(m.Z("O2").v(), 1.0 / 3.0, 1e-15);
  EXPECT_NEAR(m.ZP3("WATER").v(), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(AssignmentsOf(37),
            (std::vector<std::string>{"B1.GENP2(\"N2\")=0", "B1.GENP2(\"O2\")=0", "B1.GENP2(\"WATER\")=0"}));
  // The exponent's bounds and start; the volume rises' floors are integers.
  EXPECT_EQ(AssignmentsOf(25), std::vector<std::string>{"B1.SIM_BETA_X.UPPER=10"});
  EXPECT_EQ(FormsOf(25), std::vector<std::string>{"int"});
  EXPECT_EQ(AssignmentsOf(26), std::vector<std::string>{"B1.SIM_BETA_X.VALUE=1"});
  EXPECT_EQ(FormsOf(26), std::vector<std::string>{"double"});
  EXPECT_EQ(FormsOf(28), std::vector<std::string>{"int"});
  EXPECT_DOUBLE_EQ(m.SIM_BETA_X.LOWER().v(), 1e-5);
  EXPECT_DOUBLE_EQ(m.T3.LOWER().v(), -253.15);
  // On true components each point's electrolyte flash gets the options.
  EXPECT_EQ(AssignmentsOf(46), std::vector<std::string>{"B1.ENTR_2EP2(1).VALIDPHASES=Vapor-Liquid"});
  EXPECT_EQ(AssignmentsOf(51), std::vector<std::string>{"B1.ENTR_2EP3(1).RIVIDUVIV=Yes"});
  // An empty index set means that the flash array has no element. Only the two-phase flash on true
  // components exists here, so its set holds 1 while the apparent two-phase and the three-phase
  // sets stay empty.
  EXPECT_TRUE(Elements(m.KX_ENTR_2P2_SET1.v()).empty());
  EXPECT_EQ(Elements(m.KX_ENTR_2EP3_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(m.KX_ENTR_3P1_SET1.v()).empty());
}

// The flash that exists at each point and the polymer statements that reach
// it; with "Vapor-Liquid" on true components the two-phase flashes the
// polymer statements would address do not exist and they are left out.
TEST_F(PsvSpecvolcTest, FlashCasesAndPolymerStatements) {
  struct Case {
    const char* phases;
    const char* trueComponents;
    std::vector<int> twoPhase, electrolyte, threePhase;
    std::vector<int> polymerStatements;
  } cases[] = {
      {"Vapor-Liquid", "No", {1}, {}, {}, {53, 54, 55, 56, 57, 58}},
      {"Vapor-Liquid", "Yes", {}, {1}, {}, {}},
      {"Vapor-Liquid-Liquid", "Yes", {}, {}, {1}, {59, 60, 61, 62, 63, 64}},
      {"Liquid-Only", "No", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents;
    // The reset clears the recorded statements along with the component list. Without it
    // CountStatement would still see the polymer statements of an earlier case, and the list has
    // to be defined again after it.
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "WATER"});
    KX_PSV_SPECVOLC m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {
        {"VALIDPHASES", c.phases}, {"RIVIDUVIV", c.trueComponents}, {"POLYMERPROP", "Yes"}, {"SEGMENTS", "SEG1,SEG2"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    // One expected vector serves three sets, because the options choose the same kind of flash for
    // points 1, 2 and 3.
    for (KX_INTEGERSET* set : {&m.KX_ENTR_2P1_SET1, &m.KX_ENTR_2P2_SET1, &m.KX_ENTR_2P3_SET1})
      EXPECT_EQ(Elements(set->v()), c.twoPhase) << what;
    for (KX_INTEGERSET* set : {&m.KX_ENTR_2EP1_SET1, &m.KX_ENTR_2EP2_SET1, &m.KX_ENTR_2EP3_SET1})
      EXPECT_EQ(Elements(set->v()), c.electrolyte) << what;
    for (KX_INTEGERSET* set : {&m.KX_ENTR_3P1_SET1, &m.KX_ENTR_3P2_SET1, &m.KX_ENTR_3P3_SET1})
      EXPECT_EQ(Elements(set->v()), c.threePhase) << what;
    std::vector<int> polymer;
    // The scan covers the statements of both flash kinds, so one that runs for the wrong kind
    // shows up as an extra number and not just as a missing one.
    for (int statement = 53; statement <= 64; ++statement)
      if (CountStatement(statement) > 0) polymer.push_back(statement);
    EXPECT_EQ(polymer, c.polymerStatements) << what;
  }
  // The last case has no flash, so nothing is left of the assignments statement 53 made in the
  // first case.
  EXPECT_EQ(AssignmentsOf(53), std::vector<std::string>{});
}

// 37 + 3N by default (7 + N per point and the fit's 16), by flash case,
// with N components and S segments.
TEST_F(PsvSpecvolcTest, EquationCountsByFlashCase) {
  // N and S must agree with the component list and the SEGMENTS setting in the loop below. With 3
  // and 2 the default case gives 37 + 9 = 46 equations, which is 3 * (7 + 3) + 16, and the polymer
  // option adds 3 * (2 + 2) = 12 to make 58. On true components with two phases the polymer option
  // adds nothing, and without a flash 15 equations remain with or without it.
  const int N = 3, S = 2;
  struct Case {
    const char* phases;
    const char* trueComponents;
    const char* polymer;
    int equations;
  } cases[] = {
      {"Vapor-Liquid", "No", "No", 37 + 3 * N},
      {"Vapor-Liquid", "Yes", "No", 3 * (7 + 2 * N) + 16 + 3 * (2 + N)},
      {"Vapor-Liquid-Liquid", "No", "No", 3 * (12 + N) + 16},
      {"Vapor-Liquid-Liquid", "Yes", "No", 3 * (12 + N) + 16 + 3 * (2 + N)},
      {"Vapor-Only", "No", "No", 15},
      {"Vapor-Liquid", "No", "Yes", 37 + 3 * N + 3 * (2 + S)},
      {"Vapor-Liquid-Liquid", "No", "Yes", 3 * (12 + N) + 16 + 3 * (2 + S)},
      {"Vapor-Liquid", "Yes", "Yes", 3 * (7 + 2 * N) + 16 + 3 * (2 + N)},
      {"Liquid-Only", "No", "Yes", 15},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents + " " + c.polymer;
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
    KX_PSV_SPECVOLC m(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"VALIDPHASES", c.phases},
                  {"RIVIDUVIV", c.trueComponents},
                  {"POLYMERPROP", c.polymer},
                  {"SEGMENTS", "SEG1,SEG2"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
    // The fit's groups start at 85 whatever the flash points sent.
    int first = 0;
    // The offset from groupBase is compared because the base itself is not part of the
    // expectation. If KX_Eqn93 were not sent, the offset would stay 0 and the check would fail.
    for (const auto& e : m.SentEquations())
      if (e.label == "KX_Eqn93") first = e.group - m.m_kx.groupBase;
    EXPECT_EQ(first, 86) << what;
  }
}

TEST_F(PsvSpecvolcTest, ThreePhaseTreesCallsAndConditions) {
  kvt::DefineComponentList("Default", {"WATER"});
  KX_PSV_SPECVOLC m(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  const int base = m.m_kx.groupBase;
  // Gives the first tree under a label, or an empty string when none was sent, so a missing
  // equation fails its comparison instead of reading from an empty vector.
  auto one = [&](const char* label) {
    const auto t = WithLabel(m, label);
    return t.empty() ? std::string() : t.front();
  };
  // Point 2's liquids as one, in group 56; point 3's entropy link.
  EXPECT_EQ(one("KX_Eqn58"), "B1.LFE2 - (B1.LF1E2 + B1.LF2E2)");
  // Volumes add, not densities. With BETAE2 = 0.4 and liquid densities of 40 and 60, the sum is
  // 0.01 + 0.01 = 0.02, so the combined density is 50.
  EXPECT_EQ(one("KX_Eqn60"), "1.0 - B1.RHOLE2 * (B1.BETAE2 / B1.RHOL1E2 + (1 - B1.BETAE2) / B1.RHOL2E2)");
  EXPECT_EQ(one("KX_Eqn84"), "B1.ENTR_3P3(1).S - B1.S_IN");
  EXPECT_EQ(one("KX_Eqn92"), "B1.P_T0 * (1 - B1.L1FACTOR) * (1 - B1.L2FACTOR) - B1.P * (1 - B1.VFACTOR)");
  EXPECT_EQ(one("KX_Eqn93"), "B1.P1 - min(B1.P, B1.P_T0)");
  // The third pressure sits 0.1 below the first but never under 0.001: P1 = 5 gives 4.9, while P1
  // = 0.05 gives 0.001 and not a negative pressure.
  EXPECT_EQ(one("KX_Eqn96"), "B1.P3 - max(-0.1 + B1.P1, 0.001)");
  EXPECT_EQ(one("SpecificVolumeMass"), "B1.V_A - (B1.LFE1 / B1.RHOLE1 + B1.VFE1 / B1.RHOVE1) / B1.MW");
  // The floor keeps DV2 above DV1 by at least EPS, so the quotient DV1 / DV2 in the fit's residual
  // stays below one for a positive DV1.
  EXPECT_EQ(one("KX_Eqn112"), "B1.DV2 - max(B1.V_E3 - B1.V_E1, B1.DV1 + EPS)");
  EXPECT_EQ(one("sim_alpha_x_fit"), "B1.DV1 - B1.V_E1 * B1.SIM_ALPHA_X * (-1.0 + (B1.P1 / B1.P2) ^ B1.SIM_BETA_X)");
  // Dividing the fit at point 2 by the fit at point 3 eliminates SIM_ALPHA_X and leaves the
  // exponent as the one unknown. With pressures 10, 5 and 2.5 and an exponent of 1, the bracket is
  // (2 - 1) - DV1 / DV2 * (4 - 1), which is zero when DV1 / DV2 = 1/3.
  EXPECT_EQ(one("sim_beta_x_fit_resid"),
            "B1.RESID + (-1.0 + (B1.P1 / B1.P2) ^ B1.SIM_BETA_X - B1.DV1 / B1.DV2 * (-1.0 + (B1.P1 / B1.P3) ^ "
            "B1.SIM_BETA_X))");
  // DERIV is the derivative of RESID with respect to the exponent, with the same sign convention,
  // so the two equations must change together. For the numbers above it is -(2 ln 2 - 4/3 ln 4),
  // about 0.46.
  EXPECT_EQ(one("sim_beta_x_fit_deriv"),
            "B1.DERIV + ((B1.P1 / B1.P2) ^ B1.SIM_BETA_X * ln(B1.P1 / B1.P2) - B1.DV1 / B1.DV2 * (B1.P1 / B1.P3) ^ "
            "B1.SIM_BETA_X * ln(B1.P1 / B1.P3))");
  // Zero only where RESID vanishes and DERIV is not negative. An exponent of 0 also makes RESID
  // vanish, whatever the volumes are. In the example above DERIV is there -(ln 2 - 1/3 ln 4),
  // about -0.23, so the second term rejects that root and keeps the exponent of 1.
  EXPECT_EQ(one("resid_zero"), "abs(B1.RESID) + max(-B1.DERIV, 0)");
  // Nonzeros: repeated terms once per occurrence, EPS as its global.
  const auto announced = Announced(m, base);
  // The derivative's 13 are DERIV, DV1 and DV2 once each, four pressures and the exponent in the
  // two powers with the exponent counted twice, and four more pressures in the logarithms.
  // KX_Eqn112 reaches 5 by counting EPS.
  for (const char* entry : {"KX_Eqn30 g28 nz5", "KX_Eqn112 g95 nz5", "sim_beta_x_fit_deriv g98 nz13",
                            "resid_zero g99 nz2", "KX_Eqn29 g28 eq1", "sim_beta_eqn g101 eq1"})
    EXPECT_NE(std::find(announced.begin(), announced.end(), entry), announced.end()) << entry;
  EXPECT_EQ(Calls(m, base), (std::vector<std::string>{"KX_Eqn29 g28 KXProc_PDIVIDE site 145519408 mode 20 eq1",
                                                      "KX_Eqn59 g56 KXProc_PDIVIDE site 145523440 mode 20 eq1",
                                                      "KX_Eqn89 g84 KXProc_PDIVIDE site 145526512 mode 20 eq1",
                                                      "sim_alpha_eqn g100 KXProc_PCOPY1 site 145528240 mode 0 eq1",
                                                      "sim_beta_eqn g101 KXProc_PCOPY1 site 145528688 mode 0 eq1"}));
  std::vector<int> flags;
  for (const auto& c : m.ProcedureCalls()) flags.push_back(c.flag);
  // In the order of the calls above: 0 for the three PDIVIDE calls, 1 for the two PCOPY1 calls.
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 1, 1}));

  // The third pressure's nested choice, and which branch holds where.
  ASSERT_EQ(m.SentConditions().size(), 2u);
  std::vector<std::string> conditions;
  for (const auto& c : m.SentConditions())
    conditions.push_back(c.label + "@" + std::to_string(c.level) + ": " + kvt::PrintTree(c.tree));
  EXPECT_EQ(conditions,
            (std::vector<std::string>{"KX_If6@1: B1.POUT < 0.5 * B1.P1", "KX_If7@2: B1.P1 - B1.POUT < 0.1"}));
  struct Branch {
    double p1, pout;
    // Both comparisons are strict, so an outlet of 5 against 10, exactly half, does not take the
    // first branch. An outlet of 9.95 leaves 0.05, under the 0.1 limit, and takes the second.
    bool half, nearInlet;
  } branches[] = {{10, 4.9, true, false}, {10, 6, false, false}, {10, 9.95, false, true}, {10, 5, false, false}};
  for (const Branch& b : branches) {
    Fix(m.P1, b.p1);
    Fix(m.POUT, b.pout);
    bool ok = true;
    EXPECT_EQ(kvt::EvaluateTree(m.SentConditions()[0].tree, ok) != 0.0, b.half) << b.pout;
    // The inner condition is evaluated on its own here, even where the outer one holds and the
    // nesting would not reach it.
    EXPECT_EQ(kvt::EvaluateTree(m.SentConditions()[1].tree, ok) != 0.0, b.nearInlet) << b.pout;
    EXPECT_TRUE(ok);
  }
  // The three branches of group 88 in their order.
  std::vector<std::string> g88;
  // All branches are sent into the same group whichever condition holds, so their order is what
  // ties each equation to its branch.
  for (const auto& e : m.SentEquations())
    if (e.group == base + 88) g88.push_back(e.label);
  EXPECT_EQ(g88, (std::vector<std::string>{"KX_Eqn95", "KX_Eqn96", "KX_Eqn97"}));
}

// On true components: the balances of each point in group 89, their sums
// with the runtime's numeric twins; an empty component list sends empty
// sums and no per-component balance.
TEST_F(PsvSpecvolcTest, TrueComponentBalances) {
  kvt::DefineComponentList("Default", {"N2", "WATER"});
  KX_PSV_SPECVOLC m(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid"}, {"RIVIDUVIV", "Yes"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> g89;
  // Each point sends two single equations and one balance per component, 2 + 2 = 4 here, hence the
  // label that appears twice in each run of four.
  for (const auto& e : m.SentEquations())
    if (e.group == m.m_kx.groupBase + 89) g89.push_back(e.label);
  EXPECT_EQ(g89,
            (std::vector<std::string>{"KX_Eqn98", "KX_Eqn99", "KX_Eqn100", "KX_Eqn100", "KX_Eqn101", "KX_Eqn102",
                                      "KX_Eqn103", "KX_Eqn103", "KX_Eqn104", "KX_Eqn105", "KX_Eqn106", "KX_Eqn106"}));
  EXPECT_EQ(WithLabel(m, "KX_Eqn102").front(),
            "B1.FIN - B1.FP2 * (1.0 - sigma(B1.GENP2(\"N2\"), B1.GENP2(\"WATER\")))");
  EXPECT_EQ(WithLabel(m, "KX_Eqn106").back(),
            "B1.FIN * B1.ZIN(\"WATER\") - B1.FP3 * (B1.ZP3(\"WATER\") - B1.GENP3(\"WATER\"))");
  // A consistent state: 100 kmol/h in, 2 % generated at point 2.
  Fix(m.FIN, 100);
  Fix(m.GENP2("N2"), 0.015);
  Fix(m.GENP2("WATER"), 0.005);
  // Generation raises the flow at the point: 100 / 0.98 * (1 - 0.02) gives back the 100 fed in, so
  // the residual vanishes.
  Fix(m.FP2, 100 / 0.98);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn102"), 0.0, 1e-12);
  // The numeric sums must agree with the sums in the trees. This one adds the two values just set
  // at point 2, and the next stays at zero because it does not read them.
  EXPECT_DOUBLE_EQ(m.Sigma145916344(), 0.02);
  EXPECT_DOUBLE_EQ(m.Sigma145915768(), 0.0);

  kvt::ResetSession();
  kvt::DefineComponentList("Default", {});
  KX_PSV_SPECVOLC empty(true, nullptr);
  kvt::Drive(empty, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(WithLabel(empty, "KX_Eqn99").front(), "B1.FIN - B1.FP1 * (1.0 - sigma())");
  EXPECT_TRUE(WithLabel(empty, "KX_Eqn100").empty());
  // The count for true components, 3 * (7 + 2N) + 16 + 3 * (2 + N), at N = 0: 43 equations.
  EXPECT_EQ(empty.m_kx.localEquations, 3 * 7 + 16 + 3 * 2);
}

}  // namespace
