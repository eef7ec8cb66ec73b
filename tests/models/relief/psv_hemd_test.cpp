// The DIERS homogeneous-equilibrium flow method: members, assignments, the
// equations each flash case sends and their trees. The solved omega method
// is a reference case: tests/reference/relief.cases.
#include "models/relief/psv_hemd.h"

#include "test_support.h"

using namespace testing_support;

namespace {

// The default list holds WATER alone, so a test whose results depend on the number of components
// defines its own list before it drives the model.
class PsvHemdTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER"});
  }
};

TEST_F(PsvHemdTest, MembersAndAssignments) {
  KX_PSV_HEMD m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  // The base model is built only for its property count, so that positions below start at the
  // first member the method adds itself.
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 75u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11),
            (std::vector<std::string>{"EPS", "T_MAX", "T_MIN", "UCF3", "GJ_TO_MJ", "MJ_TO_J", "KJ_TO_J", "VALIDPHASES",
                                      "INITIALIZE", "T", "P"}));
  // The 14 names from position 61 close the list of 75. Positions 11 to 60 are held by the total
  // alone, so a swap among them would pass here.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 61, names.end()),
            (std::vector<std::string>{"CHEMISTRYNAME", "GENVC", "RIVIDUVIV", "KX_ENTR_A2_SET1", "ENTR_A2",
                                      "KX_ENTR_EA2_SET1", "ENTR_EA2", "KX_ENTR_A3_SET1", "ENTR_A3", "POLYMERPROP",
                                      "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(DescriptionOf(m, "HEM_A"), "HEM a coefficient");
  EXPECT_EQ(DescriptionOf(m, "HEM_A1"), "HEM a coefficient");
  EXPECT_EQ(DescriptionOf(m, "MWVA"), "Reference vapor molar wt.");
  EXPECT_EQ(DescriptionOf(m, "HEM_ETA"), "-");
  EXPECT_EQ(std::string(KX_PSV_HEMD::KX_ContainerId()), "Model PSV_HEMD\tV10");
  EXPECT_EQ(m.INITIALIZE.VALID().v().Strings(), (std::vector<std::string>{"No", "Stage1"}));

  // The longer list must stand before the drive: the start value of Y is then spread evenly, 1/3
  // for each of three components.
  kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid"}, {"RIVIDUVIV", "Yes"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(4), std::vector<std::string>{"UCF3=100000"});
  EXPECT_NEAR(m.Y("O2").v(), 1.0 / 3.0, 1e-15);
  // The bound keeps ETA_CRIT off zero, where eta_crit_calc would divide by it and take its
  // logarithm.
  EXPECT_DOUBLE_EQ(m.ETA_CRIT.LOWER().v(), 1e-4);
  // The electrolyte flash gets the valid phases, the chemistry's name and
  // true components.
  EXPECT_EQ(AssignmentsOf(26), std::vector<std::string>{"B1.ENTR_EA2(1).VALIDPHASES=Vapor-Liquid"});
  EXPECT_EQ(AssignmentsOf(27), std::vector<std::string>{"B1.ENTR_EA2(1).CHEMID="});
  EXPECT_EQ(AssignmentsOf(28), std::vector<std::string>{"B1.ENTR_EA2(1).RIVIDUVIV=Yes"});
  // True components move the two-phase flash from one set to the other, so exactly one of the two
  // holds element 1.
  EXPECT_TRUE(Elements(m.KX_ENTR_A2_SET1.v()).empty());
  EXPECT_EQ(Elements(m.KX_ENTR_EA2_SET1.v()), std::vector<int>{1});
}

// 26 + n, 26 + 2n, 33 + n and 17 equations by flash case, two fewer with
// "Stage1", 2 + m more with polymer (m common segments) where a flash
// carries it.
TEST_F(PsvHemdTest, EquationCountsByFlashCase) {
  // Sums are left open to show their parts. Three phases give 33 + 3 with or without true
  // components, and Vapor-Only stays at 17 with polymer because no flash carries it.
  struct Case {
    const char* phases;
    const char* trueComponents;
    const char* initialize;
    const char* polymer;
    int equations;  // with n = 3 components and m = 2 segments
  } cases[] = {
      {"Vapor-Liquid", "No", "No", "No", 26 + 3},
      {"Vapor-Liquid", "Yes", "No", "No", 26 + 2 * 3},
      {"Vapor-Liquid-Liquid", "Yes", "No", "No", 33 + 3},
      {"Vapor-Only", "No", "No", "No", 17},
      {"Liquid-Only", "No", "Stage1", "No", 15},
      {"Vapor-Liquid", "No", "stage1", "No", 24 + 3},
      {"Vapor-Liquid", "No", "No", "Yes", 26 + 3 + 2 + 2},
      {"Vapor-Liquid-Liquid", "No", "No", "Yes", 33 + 3 + 2 + 2},
      {"Vapor-Only", "No", "No", "Yes", 17},
      // On true components the two-phase flash the polymer links would
      // address does not exist: they are left out, without a diagnostic.
      {"Vapor-Liquid", "Yes", "No", "Yes", 26 + 2 * 3},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.phases) + " " + c.trueComponents + " " + c.initialize + " " + c.polymer;
    // Each row starts from a fresh session, so the component list has to be defined again before
    // the model is built.
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"N2", "O2", "WATER"});
    KX_PSV_HEMD m(true, nullptr);
    kvt::DriveOptions o;
    // The segments are set in every row; the rows without polymer show that they add no equations
    // by themselves.
    o.settings = {{"VALIDPHASES", c.phases},
                  {"RIVIDUVIV", c.trueComponents},
                  {"INITIALIZE", c.initialize},
                  {"POLYMERPROP", c.polymer},
                  {"SEGMENTS", "SEG1,SEG2"}};
    kvt::Drive(m, "B1", o);
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(m.m_kx.localEquations, c.equations) << what;
  }
}

TEST_F(PsvHemdTest, TreesNonzerosAndTheSwitch) {
  kvt::DefineComponentList("Default", {"WATER"});
  KX_PSV_HEMD m(true, nullptr);
  kvt::DriveOptions o;
  o.settings = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  kvt::Drive(m, "B1", o);
  EXPECT_EQ(AllDiagnostics(), "");
  // A label that was not sent yields an empty string, so the comparison fails cleanly instead of
  // reading the front of an empty vector.
  auto one = [&](const char* label) {
    const auto t = WithLabel(m, label);
    return t.empty() ? std::string() : t.front();
  };
  EXPECT_EQ(one("KX_Eqn36"), "B1.LFA - (B1.LF1A + B1.LF2A)");
  // Molar volumes add, not densities: at BETAA 0.5 with 50 and 25, 0.01 + 0.02 = 0.03 gives RHOLA
  // 33.3.
  EXPECT_EQ(one("KX_Eqn38"), "1.0 - B1.RHOLA * (B1.BETAA / B1.RHOL1A + (1 - B1.BETAA) / B1.RHOL2A)");
  EXPECT_EQ(one("KX_Eqn39"), "B1.MWLA - (B1.BETAA * B1.MWL1A + (1 - B1.BETAA) * B1.MWL2A)");
  // With HEM_A = 1 the left side becomes 1 and the right -2 ln(ETA_CRIT), so the root is
  // exp(-0.5), about 0.607.
  EXPECT_EQ(one("eta_crit_calc"),
            "sqr(B1.ETA_CRIT * (1 + B1.HEM_A * (1 - B1.ETA_CRIT) / B1.ETA_CRIT)) - -2 * (B1.HEM_A * (B1.HEM_A * "
            "ln(B1.ETA_CRIT) + (-1.0 + B1.HEM_A) * (1 - B1.ETA_CRIT)))");
  // Solved for HEM_A1, this is (V_A / V_0 - 1) * eta / (1 - eta): a volume ratio of 1.2 at eta 0.9
  // gives 1.8. The max keeps the factor of HEM_A1 from vanishing as eta reaches 1.
  EXPECT_EQ(one("HEM_a_calc"), "B1.HEM_A1 * B1.V_0 * max(EPS, 1 - B1.HEM_ETA) - (B1.V_A - B1.V_0) * B1.HEM_ETA");
  EXPECT_EQ(one("Flux_calc"),
            "sqr(B1.G2) * B1.V_0 * sqr(1 + B1.HEM_A * (1 - B1.ETA_A + EPS) / B1.ETA_A) / UCF3 - -2 * (B1.P * (B1.HEM_A "
            "* ln(B1.ETA_A) + (-1.0 + B1.HEM_A) * (1 - B1.ETA_A)))");
  EXPECT_EQ(one("KX_Eqn57"), "-1.0 + B1.CRITICAL_FLOW");
  // Nonzeros: every variable or parameter term in prefix order.
  const auto announced = Announced(m, m.m_kx.groupBase);
  // Repeats count: ETA_CRIT occurs five times and HEM_A four, hence nz9 for two variables.
  EXPECT_NE(std::find(announced.begin(), announced.end(), "eta_crit_calc g47 nz9"), announced.end());
  EXPECT_NE(std::find(announced.begin(), announced.end(), "KX_Eqn37 g36 eq1"), announced.end());
  EXPECT_EQ(Calls(m, m.m_kx.groupBase),
            std::vector<std::string>{"KX_Eqn37 g36 KXProc_PDIVIDE site 145537968 mode 20 eq1"});
  // The size is asserted first because the next line indexes element 0.
  ASSERT_EQ(m.SentConditions().size(), 1u);
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "B1.ETA_CRIT < B1.ETA_A");
}

}  // namespace
