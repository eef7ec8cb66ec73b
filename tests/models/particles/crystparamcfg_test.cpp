// The crystallisation configuration structure: registration, the reactant
// and product sets derived from the stoichiometry, the total coefficients,
// the precipitated solids and the kinetic defaults.
#include "models/particles/crystparamcfg.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class CrystParamCfgTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
    kvt::DefineComponentList("Liquid", {"A", "B", "W"});
    kvt::DefineComponentList("Solid", {"AB"});
  }
  // Drives the structure alone with user settings (path, value): the host
  // runs its assignments again until a run changes nothing, so the lists of
  // all reactants and products (built from the reactants and products of the
  // run before) and the precipitates indexed by them are complete. The
  // record is the last run's.
  kvt::DriveReport Drive(KX_CRYSTPARAMCFG& s, std::vector<std::pair<std::string, std::string>> settings) {
    kvt::DriveOptions o;
    o.settings = std::move(settings);
    return kvt::Drive(s, "CP", o);
  }
};

}  // namespace

TEST_F(CrystParamCfgTest, MembersInRegistrationOrderWithTheirTexts) {
  KX_CRYSTPARAMCFG s(true, nullptr);
  auto names = MemberNames(s);
  ASSERT_EQ(names.size(), 38u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8),
            (std::vector<std::string>{"CRYSTALNAME", "LIQUIDCL", "SOLIDCL", "NRXN", "NRXNSET", "KX_STOIC_SET1", "STOIC",
                                      "TOTSTOIC"}));
  EXPECT_EQ(names.back(), "EXP_M_D");
  EXPECT_EQ(DescriptionOf(s, "A_N"), "Agitation rate for nuleation");
  EXPECT_EQ(DescriptionOf(s, "EXP_G_D"), "Exponent for Size dependent growth");
  EXPECT_EQ(DescriptionOf(s, "EXP_M_D"), "Super-saturation exponent");
  EXPECT_EQ(DescriptionOf(s, "PRECIPITATEDSOLID"), "Solid precipitate");
  EXPECT_EQ(DescriptionOf(s, "STOIC"), "-");
  EXPECT_STREQ(KX_CRYSTPARAMCFG::KX_ContainerId(), "Structure CRYSTPARAMCFG\tV10");
}

TEST_F(CrystParamCfgTest, OneReactionGivesReactantsProductAndPrecipitate) {
  // A + B -> AB
  KX_CRYSTPARAMCFG s(true, nullptr);
  Drive(s, {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-1"}, {"STOIC(1,AB)", "1"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.NRXNSET.v().Text(), "{1}");
  EXPECT_EQ(s.KX_STOIC_SET1.v().Text(), "{1}");
  EXPECT_STREQ((*s.RARRAY)(1, "A").v(), "A");
  EXPECT_STREQ((*s.RARRAY)(1, "AB").v(), "");
  EXPECT_EQ((*s.REACTANTS)(1).v().Text(), "{A, B}");
  EXPECT_STREQ((*s.PRODUCTS)(1).v(), "AB");
  EXPECT_EQ((*s.PRODUCTS)(1).VALID().v().Text(), "{AB}");
  EXPECT_EQ(s.REACTANTSLIST.v().Text(), "{A, B}");
  EXPECT_EQ(s.PRODUCTSLIST.v().Text(), "{AB}");
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("A").v(), -1.0);
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("AB").v(), 1.0);
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("W").v(), 0.0);
  EXPECT_STREQ((*s.PRECIPITATEDSOLID)("A").v(), "AB");
  EXPECT_STREQ((*s.PRECIPITATEDSOLID)("B").v(), "AB");
  EXPECT_EQ(s.PRECIPITATEDSOLID.ElementCount(), 2);
  // Statement 14 once for each (reaction, reactant) pair, in the reactants'
  // order.
  std::vector<std::string> precipitates;
  for (const auto& r : kvt::Assignments())
    if (r.statement == 14) precipitates.push_back(r.target + " = " + r.value + (r.applied ? "" : " (not applied)"));
  EXPECT_EQ(precipitates,
            (std::vector<std::string>{"CP.PRECIPITATEDSOLID(\"A\") = AB", "CP.PRECIPITATEDSOLID(\"B\") = AB"}));
  EXPECT_STREQ(s.LIQUIDCL.v(), "Liquid");
  EXPECT_STREQ(s.SOLIDCL.v(), "Solid");
  // The structure sends no equation.
  EXPECT_TRUE(s.SentEquations().empty());
}

TEST_F(CrystParamCfgTest, TotalsAddOverReactionsAndAReactantOfTwoReactionsIsAssignedTwice) {
  // A + B -> AB and 2 A -> AB
  KX_CRYSTPARAMCFG s(true, nullptr);
  Drive(s, {{"NRXN", "2"},
            {"STOIC(1,A)", "-1"},
            {"STOIC(1,B)", "-1"},
            {"STOIC(1,AB)", "1"},
            {"STOIC(2,A)", "-2"},
            {"STOIC(2,AB)", "1"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("A").v(), -3.0);
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("AB").v(), 2.0);
  KX_StringSetIter a(KX_StrSetValue("A\""));
  a.Next();
  EXPECT_DOUBLE_EQ(s.Sigma206869200(a), -3.0);
  EXPECT_EQ((*s.REACTANTS)(2).v().Text(), "{A}");
  int precipitatedA = 0;
  for (const auto& a : kvt::Assignments())
    if (a.statement == 14 && a.target == "CP.PRECIPITATEDSOLID(\"A\")") ++precipitatedA;
  EXPECT_EQ(precipitatedA, 2);

  // The union functions' results: the empty text is in them before removal.
  KX_IntegerSetIter first(KX_IntSetValue(1, 1));
  first.Next();
  EXPECT_EQ(s.UnionFn206868680(first).Text(), "{, A, B}");
  EXPECT_EQ(s.UnionFn206933160().Text(), "{A, B}");
  EXPECT_EQ(s.UnionFn206932680().Text(), "{AB}");
}

TEST_F(CrystParamCfgTest, ListsFollowTheReactantsAndProductsOfTheRunBefore) {
  KX_CRYSTPARAMCFG s(true, nullptr);
  s.SetIdentity("CP", nullptr);
  s.SetDims();
  std::string error;
  ASSERT_TRUE(kvt::ApplySetting(s, "NRXN", "1", error)) << error;
  s.ExecuteAssignments(10, 1);  // sizes the table
  ASSERT_TRUE(kvt::ApplySetting(s, "STOIC(1,A)", "-1", error)) << error;
  ASSERT_TRUE(kvt::ApplySetting(s, "STOIC(1,AB)", "1", error)) << error;
  s.ExecuteAssignments(10, 1);
  EXPECT_EQ((*s.REACTANTS)(1).v().Text(), "{A}");
  EXPECT_EQ(s.REACTANTSLIST.v().SetSize(), 0);  // built before statement 12 of this run
  s.ExecuteAssignments(10, 1);
  EXPECT_EQ(s.REACTANTSLIST.v().Text(), "{A}");
  EXPECT_EQ(s.PRODUCTSLIST.v().Text(), "{AB}");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(CrystParamCfgTest, NoReactionLeavesEmptyListsAndZeroTotals) {
  KX_CRYSTPARAMCFG s(true, nullptr);
  Drive(s, {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.NRXNSET.v().SetSize(), 0);
  EXPECT_EQ(s.REACTANTSLIST.v().SetSize(), 0);
  EXPECT_EQ(s.PRODUCTSLIST.v().SetSize(), 0);
  EXPECT_EQ(s.UnionFn206932680().SetSize(), 0);
  EXPECT_DOUBLE_EQ((*s.TOTSTOIC)("A").v(), 0.0);
  EXPECT_EQ(CountStatement(13), 4);
}

TEST_F(CrystParamCfgTest, KineticDefaultsAndBounds) {
  KX_CRYSTPARAMCFG s(true, nullptr);
  Drive(s, {{"NRXN", "1"}});
  EXPECT_EQ(s.NNUCLSET.v().Text(), "{1, 2, 3}");
  EXPECT_EQ(s.NNUCL.v(), 3);
  EXPECT_STREQ(s.CSDNUCL.v(), "No");
  EXPECT_DOUBLE_EQ((*s.EXP_B_N)(3).v(), 1.0);
  EXPECT_DOUBLE_EQ((*s.EXP_B_N)(3).LOWER().v(), 1.0);
  EXPECT_DOUBLE_EQ((*s.EXP_B_N)(3).UPPER().v(), 10.0);
  EXPECT_DOUBLE_EQ((*s.EXP_A_N)(2).UPPER().v(), 7.8);
  EXPECT_DOUBLE_EQ((*s.KD)(1).UPPER().v(), 0.001);
  EXPECT_DOUBLE_EQ((*s.ALPHA_G)(1).v(), 1.0);
  EXPECT_DOUBLE_EQ((*s.EXP_G_D)(1).v(), 1.0);
  // Statements 15, 36 to 38 assign the element itself, 16 to 19 its VALUE.
  ASSERT_NE(LastAssignment("CP.KG(1)"), nullptr);
  EXPECT_EQ(LastAssignment("CP.KG(1)")->statement, 15);
  ASSERT_NE(LastAssignment("CP.ALPHA_G(1)", "VALUE"), nullptr);
  EXPECT_EQ(LastAssignment("CP.ALPHA_G(1)", "VALUE")->statement, 16);
  // A_N gets no default.
  EXPECT_EQ(LastAssignment("CP.A_N(1)"), nullptr);
  EXPECT_EQ(CountStatement(23), 3);
  // The internal index set in both passes, the other statements once.
  EXPECT_EQ(Statements().front(), 1);
  EXPECT_EQ(Statements().back(), 1);
}
