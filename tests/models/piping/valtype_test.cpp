// The valve characteristic: what it registers, how the block version and the
// data flags decide which factors are fixed and which come from the user's
// tables, the tree of each built-in characteristic, and the position bound
// that keeps every characteristic real. The curves' values at 25 % and 50 %
// are reference cases (tests/reference/piping.cases).
#include "models/piping/valtype.h"

#include "held_drive.h"

using namespace testing_support;

namespace {

class ValtypeTest : public HostTest {};

TEST_F(ValtypeTest, MembersOptionAndIdentity) {
  KX_VALTYPE v(true, nullptr);
  const std::vector<std::string> expected = {
      "FL [KX_External<KX_CONSTANT>] -",
      "XT [KX_External<KX_FRACTION>] -",
      "BLOCKVERSION [KX_STRINGPARAMETER] -",
      "CHAR_EQN [KX_VALVECHAR_VALTYPE] Valve characteristic",
      "NPTS [KX_INTEGERPARAMETER] No. of user points",
      "NPOINTS [KX_INTEGERSET] -",
      "CVOPT [KX_INTEGERPARAMETER] CV calculation opt",
      "XTOPT [KX_INTEGERPARAMETER] XT calculation opt",
      "FLOPT [KX_INTEGERPARAMETER] FL calculation opt",
      "CVMAX [KX_CONSTANT] Maximum valve coefficient",
      "CV [KX_CONSTANT] Valve coefficient",
      "POS [KX_PERCENT] Valve open position",
      "POSX [KX_ARRAY_I<KX_PERCENT, KX_PERCENT>] Valve % Opening",
      "CVAL [KX_ARRAY_I<KX_CONSTANT, KX_CONSTANT>] Valve coefficient",
      "FLVAL [KX_ARRAY_I<KX_CONSTANT, KX_CONSTANT>] Pressure recovery factor",
      "XTVAL [KX_ARRAY_I<KX_FRACTION, KX_FRACTION>] Pressure drop ratio factor",
      "CVLOW [KX_CONSTANT] -",
      "CVUP [KX_CONSTANT] -",
      "FLLOW [KX_CONSTANT] -",
      "FLUP [KX_CONSTANT] -",
      "XTLOW [KX_FRACTION] -",
      "XTUP [KX_FRACTION] -",
      "FL_DAT [KX_YESNO] Pressure recovery factor data available",
      "XT_DAT [KX_YESNO] -",
  };
  EXPECT_EQ(Members(v), expected);
  EXPECT_STREQ(v.CHAR_EQN.v(), "LINEAR");
  EXPECT_EQ(v.CHAR_EQN.VALID().v().Strings(),
            (std::vector<std::string>{"EQUAL-PERCENTAGE", "HYPERBOLIC", "LINEAR", "NONE", "PARABOLIC", "QUICK-OPENING",
                                      "SQUARE-ROOT", "USRTAB"}));
  EXPECT_STREQ(KX_VALTYPE::KX_ContainerId(), "Model VALTYPE\tV10");
  EXPECT_TRUE(v.ContainerDerivesFrom("model valtype\tv10"));
}

TEST_F(ValtypeTest, DefaultsFixTheFactorsAndSendTheLinearCurve) {
  HeldDrive<KX_VALTYPE> d;
  const std::vector<std::string> expected = {
      "1 BLOCKVERSION := 13.2 (text)",
      "2 NPTS.VALUE := 0 (int)",
      "3 NPOINTS := {} (set)",
      "4 CVMAX.SPEC := Fixed (spec)",
      "9 CVLOW.SPEC := Fixed (spec)",
      "10 CVUP.SPEC := Fixed (spec)",
      "11 FLLOW.SPEC := Fixed (spec)",
      "12 FLUP.SPEC := Fixed (spec)",
      "13 XTLOW.SPEC := Fixed (spec)",
      "14 XTUP.SPEC := Fixed (spec)",
      "15 FL_DAT := No (text)",
      "16 XT_DAT := No (text)",
      "27 HOLDER.FL.SPEC := Fixed (spec)",
      "28 HOLDER.XT.SPEC := Fixed (spec)",
  };
  EXPECT_EQ(d.Statements(), expected);
  EXPECT_EQ(d.Trees(), (std::vector<std::string>{"KX_Eqn7 g2: 20 21 100(int) CV 21 CVMAX POS"}));
  EXPECT_EQ(d.Announced(), (std::vector<std::string>{"KX_Eqn7 g2 nz3"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// Which factor is computed from a table, by block version and flags; the
// factor so computed is exactly the one left free.
TEST_F(ValtypeTest, BlockVersionAndFlagsChooseTheTablesAndFreeExactlyTheirFactors) {
  struct Case {
    const char* version;
    const char* characteristic;
    const char* fl;
    const char* xt;
    std::vector<std::string> calls;
    bool flFree, xtFree;
  } cases[] = {
      {"13.2",
       "USRTAB",
       "No",
       "No",
       {"KX_Eqn5 g1 KXProc_PUSRVAL site 147189952 mode 0 eq1", "KX_Eqn6 g1 KXProc_PUSRVAL site 147188032 mode 0 eq1",
        "KX_Eqn13 g2 KXProc_PUSRVAL site 147190272 mode 0 eq1"},
       true,
       true},
      {"19.99",
       "USRTAB",
       "Yes",
       "Yes",  // 19: old block, the flags are not read
       {"KX_Eqn5 g1 KXProc_PUSRVAL site 147189952 mode 0 eq1", "KX_Eqn6 g1 KXProc_PUSRVAL site 147188032 mode 0 eq1",
        "KX_Eqn13 g2 KXProc_PUSRVAL site 147190272 mode 0 eq1"},
       true,
       true},
      {"20", "USRTAB", "No", "No", {"KX_Eqn13 g2 KXProc_PUSRVAL site 147190272 mode 0 eq1"}, false, false},
      {"20.1",
       "LINEAR",
       "Yes",
       "Yes",
       {"KX_Eqn3 g1 KXProc_PUSRVAL site 147189504 mode 0 eq1", "KX_Eqn4 g1 KXProc_PUSRVAL site 147189568 mode 0 eq1"},
       true,
       true},
      {"20.1", "LINEAR", "No", "yes", {"KX_Eqn1 g1 KXProc_PUSRVAL site 147188160 mode 0 eq1"}, false, true},
      {"20.1", "LINEAR", "Yes", "No", {"KX_Eqn2 g1 KXProc_PUSRVAL site 147189184 mode 0 eq1"}, true, false},
      {"V2", "LINEAR", "Yes", "Yes", {}, false, false},  // no leading digits: version 0, an old block
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    HeldDrive<KX_VALTYPE> d(Settings{{"BLOCKVERSION", c.version}, {"CHAR_EQN", c.characteristic}, {"FL_DAT", c.fl}});
    // "yes" is not a valid YESNO text: the flag is given by the user's
    // assignment past the check, to show the comparison ignores case.
    KX_Value xt(c.xt, 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
    KX_Value valid(KX_StrSetValue("No\"Yes\"yes\""), 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
    d.object.XT_DAT.VALID().Assign(&valid);
    d.object.XT_DAT.Assign(&xt);
    d.Drive({{"BLOCKVERSION", c.version}, {"CHAR_EQN", c.characteristic}, {"FL_DAT", c.fl}});
    SCOPED_TRACE(std::string(c.version) + " " + c.characteristic + " " + c.fl + " " + c.xt);
    EXPECT_EQ(d.Calls(), c.calls);
    EXPECT_EQ((*d.object.FL).Spec(), c.flFree ? KX_FREE : KX_FIXED);
    EXPECT_EQ((*d.object.XT).Spec(), c.xtFree ? KX_FREE : KX_FIXED);
  }
}

TEST_F(ValtypeTest, ATableCallPassesThePositionsAndTheQuantitysTable) {
  HeldDrive<KX_VALTYPE> d(Settings{{"CHAR_EQN", "USRTAB"}, {"NPTS", "3"}});
  EXPECT_EQ(d.Trees(), (std::vector<std::string>{
                           "KX_Eqn5 g1: FL - Tessaly.RQ55IF_spvalve[1](NPTS, POSX(1), POSX(2), POSX(3), FLVAL(1), "
                           "FLVAL(2), FLVAL(3), POS, FLLOW, FLUP, FLOPT)",
                           "KX_Eqn6 g1: XT - Tessaly.RQ55IF_spvalve[1](NPTS, POSX(1), POSX(2), POSX(3), XTVAL(1), "
                           "XTVAL(2), XTVAL(3), POS, XTLOW, XTUP, XTOPT)",
                           "KX_Eqn13 g2: CV - Tessaly.RQ55IF_spvalve[1](NPTS, POSX(1), POSX(2), POSX(3), "
                           "CVAL(1), CVAL(2), CVAL(3), POS, CVLOW, CVUP, CVOPT)",
                       }));
  // The tables are data.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ((*d.object.POSX)(i).Spec(), KX_FIXED);
    EXPECT_EQ((*d.object.XTVAL)(i).Spec(), KX_FIXED);
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(ValtypeTest, EachCharacteristicIsSentAsItsTreeAndNoneSendsNothing) {
  const struct {
    const char* name;
    const char* tree;
  } cases[] = {
      {"LINEAR", "KX_Eqn7 g2: 20 21 100(int) CV 21 CVMAX POS"},
      {"PARABOLIC", "KX_Eqn8 g2: 20 21 100(int) CV 21 0.01 21 CVMAX 40 POS"},
      {"HYPERBOLIC", "KX_Eqn9 g2: 20 21 100(int) CV 22 21 CVMAX 21 0.1 POS 35 20 1 21 9.9e-05 40 POS"},
      {"SQUARE-ROOT", "KX_Eqn10 g2: 20 21 100(int) CV 21 10 21 CVMAX 35 POS"},
      {"QUICK-OPENING", "KX_Eqn11 g2: 20 21 100(int) CV 22 21 CVMAX 21 10 POS 35 19 1 21 0.0099 40 POS"},
      {"EQUAL-PERCENTAGE", "KX_Eqn12 g2: 20 21 100(int) CV 22 21 CVMAX 21 0.01 40 POS 35 20 2 21 1e-08 24 POS 4(int)"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    HeldDrive<KX_VALTYPE> d(Settings{{"CHAR_EQN", c.name}});
    EXPECT_EQ(d.Trees(), std::vector<std::string>{c.tree}) << c.name;
    // At 0 % the coefficient is 0 and at 100 % it is CVMAX.
    d.object.CVMAX.SetNumericValue(80.0);
    for (double pos : {0.0, 100.0}) {
      d.object.POS.SetNumericValue(pos);
      d.object.CV.SetNumericValue(pos == 0.0 ? 0.0 : 80.0);
      EXPECT_NEAR(ResidualOf(d.object, d.Labels()[0]), 0.0, 1e-9) << c.name << " at " << pos;
    }
  }
  kvt::ResetSession();
  HeldDrive<KX_VALTYPE> none(Settings{{"CHAR_EQN", "NONE"}});
  EXPECT_TRUE(none.Trees().empty());
  EXPECT_EQ(none.Equations(), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// A user table at the other defaults: the XT table's bounds meet (0.5 and
// 0.5) and CV's are both 0. The solve takes the bounds as they stand,
// reaching the table's point, and says where a bound holds the table's
// value (CV at 0); with room between the bounds, CV is the table's.
TEST_F(ValtypeTest, AUserTableSolvesAtItsDefaultBoundsAndSaysWhereTheyHoldIt) {
  Settings table = {{"CHAR_EQN", "USRTAB"}, {"NPTS", "4"}, {"POS", "50"}, {"POS.SPEC", "Fixed"}};
  const double openings[] = {0, 30, 70, 100}, values[] = {0, 20, 70, 100};
  for (int i = 0; i < 4; ++i) {
    table.emplace_back("POSX(" + std::to_string(i + 1) + ")", Number(openings[i]));
    table.emplace_back("CVAL(" + std::to_string(i + 1) + ")", Number(values[i]));
  }
  {
    HeldDrive<KX_VALTYPE> d(table);
    const kvt::SolveResult r = d.Solve();
    ASSERT_TRUE(r.Converged()) << Describe(r) << AllDiagnostics();
    EXPECT_EQ(d.object.CV.v(), 0.0);
    EXPECT_EQ(d.object.XTLOW.v(), d.object.XTUP.v());
    EXPECT_EQ(AllDiagnostics(),
              "procedure Tessaly.RQ55IF_spvalve: the table gives 45 at the position 50, above the upper bound 0, at "
              "which the value is held\n");
  }
  kvt::ResetSession();
  Settings roomy = table;
  for (const char* bound : {"XTUP=0.6", "FLUP=1", "CVUP=100"}) {
    const std::string b = bound;
    roomy.emplace_back(b.substr(0, b.find('=')), b.substr(b.find('=') + 1));
  }
  HeldDrive<KX_VALTYPE> d(roomy);
  const kvt::SolveResult r = d.Solve();
  ASSERT_TRUE(r.Converged()) << Describe(r) << AllDiagnostics();
  EXPECT_NEAR(d.object.CV.v(), 45.0, 1e-9);  // 20 + (70 - 20) (50 - 30) / (70 - 30)
  EXPECT_EQ(AllDiagnostics(), "");
}

// The hyperbolic curve has no real value above 100.5 %; the position is a
// KX_PERCENT, bounded at 100, so that asking for full flow lands on the
// bound instead of leaving the curve's domain.
TEST_F(ValtypeTest, ThePositionIsBoundedAtFullOpening) {
  HeldDrive<KX_VALTYPE> d(Settings{{"CHAR_EQN", "HYPERBOLIC"}, {"CVMAX", "100"}, {"CV", "100"}, {"CV.SPEC", "Fixed"}});
  EXPECT_EQ(d.object.POS.UPPER().Real(), 100.0);
  EXPECT_EQ(d.object.POS.LOWER().Real(), 0.0);
  d.object.POS.SetNumericValue(60.0);
  const kvt::SolveResult r = d.Solve();
  ASSERT_TRUE(r.Converged()) << Describe(r);
  EXPECT_NEAR(d.object.POS.v(), 100.0, 1e-7);
  // Just above the bound the curve is already past its pole.
  d.object.POS.SetNumericValue(100.6);
  bool ok = true;
  const double past = kvt::EvaluateTree(d.object.SentEquations()[0].tree, ok);
  EXPECT_FALSE(ok && std::isfinite(past));
}

}  // namespace
