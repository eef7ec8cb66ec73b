// LHHW kinetics: what the type registers and assigns, its equations for
// each basis, term count and heat option, the partial-pressure scales, its
// numeric functions, the rates it solves to in the cases its equations
// reduce to closed values, and a term count above NTERM.
#include "models/reactors/lhhw.h"

#include <cmath>

#include "test_support.h"

using namespace testing_support;

namespace {

class LhhwTest : public HostTest {
 protected:
  static void Components(const std::vector<std::string>& names, int kbase = 0) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
    if (kbase != 0) kvt::SetComponentListOption(kvt::kDefaultComponentList, "KBASE", KX_IntSetValue(kbase, kbase));
  }
  void SetUp() override {
    HostTest::SetUp();
    Components({"A", "B"});
  }
};

TEST_F(LhhwTest, MembersAndInternalIndexSets) {
  KX_LHHW m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const auto own = OwnMembers(m, base.Properties().size());
  // 63 members, the three internal index sets each just before its array.
  ASSERT_EQ(own.size(), 63u);
  auto at = [&](const char* name) { return std::find(own.begin(), own.end(), name) - own.begin(); };
  EXPECT_EQ(at("KX_KAD_SET3") + 1, at("KAD"));
  EXPECT_EQ(at("KX_KDR1_SET2") + 1, at("KDR1"));
  EXPECT_EQ(at("KX_KDR2_SET2") + 1, at("KDR2"));
  EXPECT_EQ(own.front(), "BAR_TO_N_M2");
  EXPECT_EQ(own.back(), "KADTERMSCALE");
  EXPECT_EQ(DescriptionOf(m, "CBASIS"), "Reaction concentration Basis");
  EXPECT_EQ(DescriptionOf(m, "KADTERMSCALE"), "Scaling factor for kadterm");
  EXPECT_STREQ(KX_LHHW::KX_ContainerId(), "Model LHHW\tV10");
}

TEST_F(LhhwTest, AssignmentsOfTheSetsAndDefaults) {
  Driven<KX_LHHW> d({{"NR", "2"}, {"NTERM", "1"}});
  ASSERT_EQ(AllDiagnostics(), "");
  // The coefficient sets 1 to 4, in pass 0 and again in pass 1.
  EXPECT_EQ(CountStatement(11), 2);
  EXPECT_EQ(Elements(d.object->KX_KAD_SET3.v()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Elements(d.object->REACTIONS.v()), (std::vector<int>{1, 2}));
  EXPECT_EQ(FormsOf(15), (std::vector<std::string>{"int", "int"}));
  EXPECT_EQ(CountStatement(30), 2 * 1 * 4);  // KAD(r, t, k)
  EXPECT_EQ(CountStatement(42), 2 * 2 * 1);  // AD_EXP(c, r, t)
  EXPECT_EQ(LastAssignment("R")->value, "8.31433");
  EXPECT_EQ(LastAssignment("T_STD")->value, "15.55561");
  EXPECT_EQ(LastAssignment("WATERID")->value, "Water");
  // Not on a partial-pressure basis and KBASE 0: scales stay 1, QHR fixed.
  for (int statement : {61, 62, 63, 64, 65}) EXPECT_EQ(CountStatement(statement), 0) << statement;
  EXPECT_EQ(CountStatement(66), 2);

  // No reactions: nothing per reaction, but the temperature bounds and KBASE.
  kvt::ResetSession();
  Components({"A", "B"});
  Driven<KX_LHHW> none(Settings{{"NR", "0"}});
  for (int statement : {15, 17, 20, 30, 52, 66}) EXPECT_EQ(CountStatement(statement), 0) << statement;
  for (int statement : {50, 51, 54}) EXPECT_EQ(CountStatement(statement), 1) << statement;
}

// Statements 61 to 63: with all KAD and AD_EXP 0 every KADTERMSCALE is 1,
// S(r) = NTERMS(r) and ADSSCALE = max(1, NTERMS(r)^ADS_POW(r)); DRVSCALE is
// BAR_TO_N_M2 to the sum of the forward exponents.
TEST_F(LhhwTest, PartialPressureScales) {
  Driven<KX_LHHW> d({{"NR", "1"},
                     {"NTERM", "2"},
                     {"CBASIS(1)", "Partial pressure"},
                     {"ADS_POW(1)", "2"},
                     {"DR_EXP1(A,1)", "1"},
                     {"DR_EXP1(B,1)", "0.5"}});
  ASSERT_EQ(AllDiagnostics(), "");
  KX_LHHW& m = *d.object;
  EXPECT_DOUBLE_EQ((*m.DRVSCALE)(1).v(), std::pow(1e5, 1.5));
  EXPECT_EQ((*m.KADTERMSCALE)(1, 2).v(), 1.0);
  EXPECT_EQ((*m.ADSSCALE)(1).v(), 4.0);
  EXPECT_EQ(CountStatement(62), 2);

  // KAD(1,1,1) = ln 3 and AD_EXP(A,1,1) = -1: the first term's scale 3, its
  // product 1e5^-1; the second term 1; ADS_POW 1 gives S itself.
  kvt::ResetSession();
  Components({"A", "B"});
  Driven<KX_LHHW> e({{"NR", "1"},
                     {"NTERM", "2"},
                     {"CBASIS(1)", "Partial pressure"},
                     {"ADS_POW(1)", "1"},
                     {"KAD(1,1,1)", Number(std::log(3.0))},
                     {"AD_EXP(A,1,1)", "-1"}});
  KX_IntegerSetIter r(1, 1);
  r.Next();
  EXPECT_NEAR((*e.object->KADTERMSCALE)(1, 1).v(), 3.0, 1e-12);
  EXPECT_NEAR(e.object->Sigma141272936(r), 3.0 * 1e-5 + 1.0, 1e-12);
  EXPECT_NEAR((*e.object->ADSSCALE)(1).v(), 3.0 * 1e-5 + 1.0, 1e-12);
}

// Per reaction: the component count in group 1 (none for an unmatched
// basis), 2 NTERMS + 5 in group 2; the component count in group 3; group 4
// by KBASE; 1 in group 5.
TEST_F(LhhwTest, EquationsByBasisTermsAndHeatBasis) {
  struct Row {
    Settings settings;
    int kbase;
    std::vector<std::string> labels;
  };
  const std::vector<Row> rows = {
      {{{"NR", "1"}, {"NTERM", "0"}, {"CBASIS(1)", "Mole fraction"}},
       0,
       {"KX_Eqn1", "KX_Eqn1", "KX_Eqn9", "KX_Eqn11", "KX_Eqn12", "KX_Eqn13", "KX_Eqn15", "KX_Eqn16", "KX_Eqn16",
        "KX_Eqn23", "KX_Eqn24"}},
      {{{"NR", "1"}, {"NTERM", "2"}, {"CBASIS(1)", "Molality"}, {"TOTERM(1)", "Yes"}},
       0,
       {"KX_Eqn4", "KX_Eqn4", "KX_Eqn7", "KX_Eqn8", "KX_Eqn7", "KX_Eqn8", "KX_Eqn10", "KX_Eqn11", "KX_Eqn12",
        "KX_Eqn13", "KX_Eqn14", "KX_Eqn16", "KX_Eqn16", "KX_Eqn23", "KX_Eqn24"}},
      {{{"NR", "2"},
        {"CBASIS(1)", "Mass concentration"},
        {"CBASIS(2)", "Mass fraction"},
        {"RPHASE(2)", "V"},
        {"USERHOR(2)", "Yes"}},
       1,
       {"KX_Eqn6",  "KX_Eqn6",  "KX_Eqn2",  "KX_Eqn2",  "KX_Eqn9",  "KX_Eqn11", "KX_Eqn12", "KX_Eqn13", "KX_Eqn15",
        "KX_Eqn9",  "KX_Eqn11", "KX_Eqn12", "KX_Eqn13", "KX_Eqn15", "KX_Eqn16", "KX_Eqn16", "KX_Eqn17", "KX_Eqn17",
        "KX_Eqn18", "KX_Eqn18", "KX_Eqn20", "KX_Eqn21", "KX_Eqn19", "KX_Eqn22", "KX_Eqn22", "KX_Eqn24"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.settings[2].second);
    kvt::ResetSession();
    Components({"WATER", "ETHANOL"}, row.kbase);
    Driven<KX_LHHW> d(row.settings);
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(d.Labels(), row.labels);
    if (row.kbase == 1) {
      EXPECT_EQ(d.Calls(), (std::vector<std::string>{"KX_Eqn17 g4 KXProc_PENTH_MOLAR site 255189584 mode 0 eq2",
                                                     "KX_Eqn18 g4 KXProc_PENTH_MOLAR site 255189520 mode 0 eq2"}));
      // The user's heat of reaction 2 stays fixed; reaction 1's is free.
      EXPECT_EQ(AssignmentsOf(64), (std::vector<std::string>{"B1.QHR(1).SPEC=Free"}));
      EXPECT_EQ(AssignmentsOf(65), (std::vector<std::string>{"B1.QHR(2).SPEC=Fixed"}));
    }
  }
  // Molality without the water component in the list: no concentrations.
  kvt::ResetSession();
  Components({"A", "B"});
  Driven<KX_LHHW> d({{"NR", "1"}, {"CBASIS(1)", "Molality"}});
  EXPECT_EQ(d.Labels().front(), "KX_Eqn9");
}

TEST_F(LhhwTest, RateTreesAsSent) {
  Components({"A"});
  Driven<KX_LHHW> d({{"NR", "1"}, {"NTERM", "1"}, {"TOTERM(1)", "Yes"}, {"CBASIS(1)", "Mole fraction"}});
  const auto trees = d.Trees();
  auto first = [&](const std::string& label) {
    for (const auto& t : trees)
      if (t.rfind(label + " ", 0) == 0) return t;
    return std::string("(none)");
  };
  EXPECT_EQ(first("KX_Eqn10"),
            "KX_Eqn10 g2: 20 ADEXPRESS(1) 21 22 1 ADSSCALE(1) 98 1 24 44 21 KADTERM(1,1) 45 24 19 CONC(A,1) RTOL "
            "AD_EXP(A,1,1) 0 0 ADS_POW(1)");
  EXPECT_EQ(
      first("KX_Eqn13"),
      "KX_Eqn13 g2: 19 DRFORC(1) 20 21 22 1 DRVSCALE(1) 21 KDRFOR2(1) 45 24 19 CONC(A,1) RTOL DR_EXP2(A,1) 0 21 22 "
      "1 DRVSCALE(1) 21 KDRFOR1(1) 45 24 19 CONC(A,1) RTOL DR_EXP1(A,1) 0");
  EXPECT_EQ(first("KX_Eqn14"),
            "KX_Eqn14 g2: 20 21 RATEL(1) ADEXPRESS(1) 21 21 22 DRVSCALE(1) ADSSCALE(1) HR_TO_S 21 21 V(1) DRFORC(1) 21 "
            "21 PRE_EXP(1) 36 15 21 22 21 1000000 ACT_ENERGY(1) R 20 22 1(int) 19 T C_TO_K 22 1(int) 19 TO(1) C_TO_K "
            "24 22 19 T C_TO_K 19 TO(1) C_TO_K TEMP_EXP(1)");
  EXPECT_EQ(
      first("KX_Eqn7"),
      "KX_Eqn7 g2: 20 KADTERM1(1,1) 19 19 KAD(1,1,1) 22 KAD(1,1,2) 19 T C_TO_K 19 21 KAD(1,1,3) 37 19 T C_TO_K 21 "
      "KAD(1,1,4) 19 T C_TO_K");

  kvt::ResetSession();
  Components({"A"});
  Driven<KX_LHHW> e(Settings{{"NR", "1"}});
  for (const auto& t : e.Trees()) {
    if (t.rfind("KX_Eqn15 ", 0) != 0) continue;
    EXPECT_EQ(t,
              "KX_Eqn15 g2: 20 21 RATEL(1) ADEXPRESS(1) 21 21 22 DRVSCALE(1) ADSSCALE(1) HR_TO_S 21 21 V(1) "
              "DRFORC(1) 21 21 PRE_EXP(1) 36 15 22 21 1000000 ACT_ENERGY(1) 21 R 19 T C_TO_K 24 19 T C_TO_K "
              "TEMP_EXP(1)");
  }
}

// Rates the equations reduce to in closed form (V 1 m3, HR_TO_S 3600):
// with every constant 0 the two driving-force terms cancel; with KDR1(1,1)
// = ln 2 the driving force is 2 - 1; with TOTERM "Yes" and T = TO the
// kinetic factor is PRE_EXP whatever the activation energy and temperature
// exponent.
TEST_F(LhhwTest, RatesThatReduceToClosedValues) {
  struct Row {
    const char* what;
    Settings settings;
    double ratel;
  };
  const std::vector<Row> rows = {
      {"defaults", {{"PRE_EXP(1)", "7"}}, 0.0},
      {"ln 2", {{"KDR1(1,1)", Number(std::log(2.0))}, {"PRE_EXP(1)", "1"}}, 3600.0},
      {"reference temperature",
       {{"KDR1(1,1)", Number(std::log(2.0))},
        {"PRE_EXP(1)", "2.5"},
        {"ACT_ENERGY(1)", "0.08"},
        {"TEMP_EXP(1)", "1.3"},
        {"TOTERM(1)", "Yes"},
        {"TO(1)", "60"}},
       3600.0 * 2.5},
      // One adsorption term of 0.5 to the power 1: below 1, so 1 takes its
      // place.
      {"adsorption below 1",
       {{"KDR1(1,1)", Number(std::log(2.0))},
        {"PRE_EXP(1)", "1"},
        {"NTERM", "1"},
        {"ADS_POW(1)", "1"},
        {"KAD(1,1,1)", Number(std::log(0.5))}},
       3600.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    kvt::ResetSession();
    Components({"A", "B"});
    Settings s = {{"NR", "1"}, {"CBASIS(1)", "Mole fraction"}};
    s.insert(s.end(), row.settings.begin(), row.settings.end());
    Fix(s, "T", 60);
    Fix(s, "P", 2);
    Fix(s, "Z(A,1)", 0.4);
    Fix(s, "Z(B,1)", 0.6);
    Fix(s, "V(1)", 1);
    Driven<KX_LHHW> d(s);
    ASSERT_EQ(AllDiagnostics(), "");
    ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
    EXPECT_NEAR(Solved(d.result, "B1.RATEL(1)"), row.ratel, 1e-9 * (1 + row.ratel));
    EXPECT_NEAR(Solved(d.result, "B1.ADEXPRESS(1)"), 1.0, 1e-12);
  }
}

// With the component list's standard enthalpies (KBASE 1) and no heat of
// reaction given by the user, the heat of reaction is the stoichiometric
// sum of the liquid enthalpies, QH is 0 and so is the duty, whatever the
// rate.
TEST_F(LhhwTest, HeatOfReactionFromStandardEnthalpies) {
  Components({"ETHANOL", "WATER"}, 1);
  Settings s = {{"NR", "1"},         {"CBASIS(1)", "Mole fraction"}, {"KDR1(1,1)", Number(std::log(2.0))},
                {"PRE_EXP(1)", "1"}, {"COEF(WATER,1)", "-1"},        {"COEF(ETHANOL,1)", "1"}};
  Fix(s, "T", 60);
  Fix(s, "P", 2);
  Fix(s, "Z(ETHANOL,1)", 0.4);
  Fix(s, "Z(WATER,1)", 0.6);
  Fix(s, "V(1)", 1);
  Driven<KX_LHHW> d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
  const double hl = Solved(d.result, "B1.HL(\"ETHANOL\")") - Solved(d.result, "B1.HL(\"WATER\")");
  EXPECT_NE(hl, 0.0);
  EXPECT_NEAR(Solved(d.result, "B1.QHR(1)"), hl, 1e-12);
  EXPECT_EQ(Solved(d.result, "B1.QH(1)"), 0.0);
  EXPECT_NEAR(Solved(d.result, "B1.RATEL(1)"), 3600.0, 1e-6);
  EXPECT_EQ(Solved(d.result, "B1.QTOT"), 0.0);
}

// A term count above NTERM: the term-indexed arrays hold terms 1 to NTERM,
// so the reaction walks those only; the type checks no limit and reports
// nothing, and no element outside the term set is addressed.
TEST_F(LhhwTest, TermCountAboveNtermIsLeftAtNterm) {
  Driven<KX_LHHW> d({{"NR", "1"}, {"NTERM", "1"}, {"NTERMS(1)", "3"}, {"CBASIS(1)", "Partial pressure"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto labels = d.Labels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "KX_Eqn7"), 1);
  EXPECT_EQ(CountStatement(62), 1);
  KX_IntegerSetIter r(1, 1);
  r.Next();
  EXPECT_EQ(d.object->Sigma141272936(r), 1.0);
}

// RTOL (1e-9 by default) is added to every concentration before its power:
// a component absent from the phase with a negative exponent gives the
// factor 1e-9^-1 = 1e9, and the driving force stays finite.
TEST_F(LhhwTest, AbsentComponentWithNegativeExponentStaysFiniteThroughRtol) {
  Driven<KX_LHHW> d({{"NR", "1"},
                     {"CONC(A,1)", "0"},
                     {"CONC(B,1)", "2"},
                     {"DR_EXP1(A,1)", "-1"},
                     {"KDRFOR1(1)", "1"},
                     {"KDRFOR2(1)", "0"},
                     {"DRFORC(1)", "1e9"}});
  ASSERT_EQ(AllDiagnostics(), "");
  KX_IntegerSetIter r(1, 1);
  r.Next();
  EXPECT_NEAR(d.object->Prod255511296(r, -1), 1e9, 1e-6 * 1e9);
  const double residual = ResidualOf(*d.object, "KX_Eqn13");
  EXPECT_TRUE(std::isfinite(residual));
  EXPECT_NEAR(residual, 0.0, 1e-6);
}

TEST_F(LhhwTest, ProductsLeaveOutOneFactor) {
  Components({"A", "B", "C"});
  Driven<KX_LHHW> d({{"NR", "1"},
                     {"CONC(A,1)", "2"},
                     {"CONC(B,1)", "3"},
                     {"CONC(C,1)", "5"},
                     {"RTOL", "0"},
                     {"DR_EXP1(A,1)", "1"},
                     {"DR_EXP1(B,1)", "2"},
                     {"DR_EXP1(C,1)", "1"}});
  KX_IntegerSetIter r(1, 1);
  r.Next();
  EXPECT_DOUBLE_EQ(d.object->Prod255511296(r, -1), 2.0 * 9.0 * 5.0);
  EXPECT_DOUBLE_EQ(d.object->Prod255511296(r, 1), 2.0 * 5.0);
  EXPECT_DOUBLE_EQ(d.object->Prod255511336(r, -1), 1.0);  // DR_EXP2 all 0
  EXPECT_DOUBLE_EQ(d.object->Sigma141268256(r), 4.0);
}

}  // namespace
