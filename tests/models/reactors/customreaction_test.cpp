// The custom reaction-rate submodel: its concentrations on each basis, the
// zero reaction rates and what follows from them, with and without
// reactions.
#include "models/reactors/customreaction.h"

#include "test_support.h"

using namespace testing_support;

namespace {

// Drives the submodel through the simulated host and compares what it assigns, sends and solves
// with hand-worked values. SetUp leaves ETHANOL and WATER as the default component list; a Driven
// object then applies the settings and runs the model, and the tests read assignments from the
// session and equation trees from the object. The basis test replaces that session for every row.
// Only the zero-rate test also solves the equations, then sets rates by hand to exercise the two
// sum functions.
class CustomReactionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"ETHANOL", "WATER"});
  }
};

TEST_F(CustomReactionTest, MembersAndAssignments) {
  KX_CUSTOMREACTION m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  // The size of a plain generic model's property list marks where the inherited members end, so
  // the count of 22 covers the submodel's own members.
  const auto own = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(own.size(), 22u);
  EXPECT_EQ(own.front(), "T_MAX");
  EXPECT_EQ(own.back(), "MW");
  EXPECT_STREQ(KX_CUSTOMREACTION::KX_ContainerId(), "Model CUSTOMREACTION\tV10");

  Driven<KX_CUSTOMREACTION> d(Settings{{"NR", "2"}});
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(LastAssignment("UCF3")->value, "100000");
  EXPECT_EQ(LastAssignment("B1.T", "UPPER")->value, "9726.85");
  EXPECT_EQ(FormsOf(11), (std::vector<std::string>(4, "int")));
  EXPECT_EQ(CountStatement(12), 2);
}

// One concentration equation per component for the first basis that
// matches; molality only with the water component in the list.
TEST_F(CustomReactionTest, ConcentrationsOnEachBasis) {
  struct Row {
    const char* basis;
    bool withWater;
    const char* label;  // null: none
    const char* tree;   // of the first component
  };
  const std::vector<Row> rows = {
      {"Mole fraction", true, "KX_Eqn1", "20 CONC(ETHANOL) Z(ETHANOL)"},
      {"Mass fraction", true, "KX_Eqn2", "20 CONC(ETHANOL) 22 21 Z(ETHANOL) MWC(ETHANOL) MW"},
      {"Molarity", true, "KX_Eqn3", "20 CONC(ETHANOL) 21 Z(ETHANOL) RHO"},
      {"Molality", true, "KX_Eqn4", "20 CONC(ETHANOL) 22 21 1000 Z(ETHANOL) 21 Z(WATER) MWC(WATER)"},
      {"Molality", false, nullptr, nullptr},
      {"Partial pressure", true, "KX_Eqn5", "20 CONC(ETHANOL) 21 21 Z(ETHANOL) P UCF3"},
      {"Mass concentration", true, "KX_Eqn6", "20 CONC(ETHANOL) 21 21 Z(ETHANOL) RHO MWC(ETHANOL)"},
      {"Mole gamma", true, nullptr, nullptr},
  };
  // Each row resets the session because the component list differs between rows. METHANOL takes
  // WATER's place rather than WATER being dropped, so the count formula below keeps two
  // components: 2 + 1 + 2 + 1 = 6 with a basis equation, 0 + 1 + 2 + 1 = 4 without.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.basis) + (row.withWater ? "" : " without water"));
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, row.withWater
                                                             ? std::vector<std::string>{"ETHANOL", "WATER"}
                                                             : std::vector<std::string>{"ETHANOL", "METHANOL"});
    Driven<KX_CUSTOMREACTION> d({{"NR", "1"}, {"CBASIS", row.basis}});
    EXPECT_EQ(AllDiagnostics(), "");
    const auto trees = d.Trees();
    // components + NR + components + 1, the first term 0 for no basis
    EXPECT_EQ(d.Equations(), (row.label ? 2 : 0) + 1 + 2 + 1);
    // With no basis equation the first tree, if there is one, belongs to a later group, so its
    // text is compared for labelled rows only.
    if (row.label) {
      EXPECT_EQ(trees.front(), std::string(row.label) + " g1: " + row.tree);
    }
  }
}

TEST_F(CustomReactionTest, ZeroRatesGiveZeroComponentRatesAndDuty) {
  Settings s = {{"NR", "2"},
                {"CBASIS", "Mole fraction"},
                {"COEF(ETHANOL,1)", "-1"},
                {"COEF(WATER,2)", "2"},
                {"QH(1)", "-0.05"},
                {"QH(2)", "0.3"}};
  Fix(s, "Z(ETHANOL)", 0.3);
  Fix(s, "Z(WATER)", 0.7);
  Driven<KX_CUSTOMREACTION> d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  const auto trees = d.Trees();
  EXPECT_EQ(Group(trees, 2), (std::vector<std::string>{"KX_Eqn7 g2: 1 RATERXN(1)", "KX_Eqn7 g2: 1 RATERXN(2)"}));
  EXPECT_EQ(Group(trees, 4),
            (std::vector<std::string>{"KX_Eqn9 g4: 20 QTOT 44 21 QH(1) RATERXN(1) 21 QH(2) RATERXN(2) 0"}));
  // Coefficients and heats are nonzero, so the exact zeros below come from the reaction rates
  // alone.
  ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
  EXPECT_EQ(Solved(d.result, "B1.RATE(\"WATER\")"), 0.0);
  EXPECT_EQ(Solved(d.result, "B1.QTOT"), 0.0);
  EXPECT_NEAR(Solved(d.result, "B1.CONC(\"ETHANOL\")"), 0.3, 1e-12);

  // The sums from given rates.
  KX_CUSTOMREACTION& m = *d.object;
  (*m.RATERXN)(1).SetNumericValue(4);
  (*m.RATERXN)(2).SetNumericValue(-1.5);
  // The sum takes its component from the iterator, so Next() must step onto WATER first.
  KX_StringSetIter c("WATER\"");
  c.Next();
  // Only reaction 2 has a WATER coefficient set: 2 * -1.5 = -3.
  EXPECT_DOUBLE_EQ(m.Sigma255523976(c), -3.0);
  // Heat times rate, summed over both reactions: -0.05 * 4 + 0.3 * -1.5 = -0.65.
  EXPECT_DOUBLE_EQ(m.Sigma255524296(), -0.2 - 0.45);
}

// With no reactions the duty equation is still sent, over an empty sum, which the numeric function
// returns as 0.
TEST_F(CustomReactionTest, NoReactions) {
  Driven<KX_CUSTOMREACTION> d({{"NR", "0"}, {"CBASIS", "Molarity"}});
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Group(d.Trees(), 2), std::vector<std::string>{});
  EXPECT_EQ(Group(d.Trees(), 4), (std::vector<std::string>{"KX_Eqn9 g4: 20 QTOT 44 0"}));
  EXPECT_EQ(d.object->Sigma255524296(), 0.0);
}

}  // namespace
