// Given coolant temperature in cells: registrations, assignments, the duty
// equations cell by cell, their residuals at a consistent state, and the
// guard on a model without cells.
#include "models/reactors/tubrex_tcool.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class TubrexTcoolTest : public HostTest {};

TEST_F(TubrexTcoolTest, RegistersItsThirteenMembersAndIdentity) {
  KX_TUBREX_TCOOL m(true, nullptr);
  const std::vector<std::string> expected = {
      "PI [KX_Global<KX_REALPARAMETER>] -",
      "UCF6 [KX_Global<KX_REALPARAMETER>] -",
      "NPTS [KX_INTEGERPARAMETER] Number of cells",
      "NPOINTS [KX_INTEGERSET] -",
      "T_CELL0 [KX_TEMPERATURE] Process side inlet tempeature",
      "T_CELL [KX_ARRAY_I<KX_TEMPERATURE, KX_TEMPERATURE>] Process side tempeature",
      "Q [KX_ARRAY_I<KX_ENTHFLOW, KX_ENTHFLOW>] Process side duty",
      "U [KX_HEAT_TRANS_COEFF] Heat transfer coefficient",
      "T_COOL [KX_TEMPERATURE] Coolant temperature",
      "DIAM [KX_LENGTH] Reactor diameter",
      "NTUBE [KX_CONSTANT] Number of tubes",
      "L [KX_LENGTH] Reactor length",
      "DX [KX_LENGTH] -",
  };
  EXPECT_EQ(Members(m), expected);
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), "Model TUBREX_TCOOL\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("MODEL tubrex_tcool\tv10"));
}

TEST_F(TubrexTcoolTest, AssignsGlobalsCellsAndFixesUAndCoolantTemperature) {
  Driven<KX_TUBREX_TCOOL> d(Settings{{"NPTS", "4"}});
  const std::vector<std::string> expected = {
      "1 PI := 3.141593 (double)", "2 UCF6 := 0.0036 (double)",     "3 NPOINTS := {1, 2, 3, 4} (set)",
      "4 U.SPEC := Fixed (spec)",  "5 T_COOL.SPEC := Fixed (spec)",
  };
  EXPECT_EQ(d.Statements(), expected);
  EXPECT_EQ(Elements(d.object->NPOINTS.v()), (std::vector<int>{1, 2, 3, 4}));
}

// NPTS 1 sends DX and the first cell; NPTS 4 three more cells, each between
// the outlets of the cell before and its own.
TEST_F(TubrexTcoolTest, SendsOneDutyPerCellInItsGroup) {
  struct Case {
    int npts;
    std::vector<std::string> trees;
  };
  const std::string q1 =
      "KX_Eqn2 g2: 20 Q(1) 21 21 UCF6 U 21 21 NTUBE PI 21 21 DIAM DX 20 21 0.5 19 T_CELL(1) T_CELL0 T_COOL";
  const std::vector<Case> cases = {
      {1, {"KX_Eqn1 g1: 20 DX 22 L NPTS", q1}},
      {4,
       {"KX_Eqn1 g1: 20 DX 22 L NPTS", q1,
        "KX_Eqn3 g3: 20 Q(2) 21 21 UCF6 U 21 21 NTUBE PI 21 21 DIAM DX 20 21 0.5 19 T_CELL(2) T_CELL(1) T_COOL",
        "KX_Eqn3 g3: 20 Q(3) 21 21 UCF6 U 21 21 NTUBE PI 21 21 DIAM DX 20 21 0.5 19 T_CELL(3) T_CELL(2) T_COOL",
        "KX_Eqn3 g3: 20 Q(4) 21 21 UCF6 U 21 21 NTUBE PI 21 21 DIAM DX 20 21 0.5 19 T_CELL(4) T_CELL(3) T_COOL"}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_TUBREX_TCOOL> d(Settings{{"NPTS", std::to_string(c.npts)}});
    EXPECT_EQ(d.Trees(), c.trees) << c.npts;
    EXPECT_EQ(d.Equations(), c.npts + 1);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// A consistent state: L 8 m over 4 cells, 10 tubes of 0.05 m, U 0.5, coolant
// at 150 C above the process side: every duty comes out negative.
TEST_F(TubrexTcoolTest, ResidualsVanishAtAConsistentStateAndColdProcessGainsHeat) {
  Driven<KX_TUBREX_TCOOL> d(Settings{{"NPTS", "4"}});
  KX_TUBREX_TCOOL& m = *d.object;
  const double tin = 100, t[] = {0, 110, 118, 124, 128};
  m.L.SetNumericValue(8);
  m.DX.SetNumericValue(2);
  m.DIAM.SetNumericValue(0.05);
  m.NTUBE.SetNumericValue(10);
  m.U.SetNumericValue(0.5);
  m.T_COOL.SetNumericValue(150);
  m.T_CELL0.SetNumericValue(tin);
  for (int i = 1; i <= 4; ++i) {
    (*m.T_CELL)(i).SetNumericValue(t[i]);
    const double mean = 0.5 * (t[i] + (i == 1 ? tin : t[i - 1]));
    const double q = 0.0036 * 0.5 * 10 * 3.141593 * 0.05 * 2 * (mean - 150);
    EXPECT_LT(q, 0);
    (*m.Q)(i).SetNumericValue(q);
  }
  for (const auto& r : TreeResiduals(m)) EXPECT_NEAR(r.second, 0, 1e-12) << r.first;
}

// Without a cell the length would be divided by zero and Q(1) lie outside
// NPOINTS: nothing is sent, and no element outside the sets is reached.
TEST_F(TubrexTcoolTest, NoCellsSendsNothing) {
  for (int npts : {0, -2}) {
    kvt::ResetSession();
    Driven<KX_TUBREX_TCOOL> d(Settings{{"NPTS", std::to_string(npts)}});
    EXPECT_TRUE(d.Trees().empty());
    EXPECT_EQ(d.Equations(), 0);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

}  // namespace
