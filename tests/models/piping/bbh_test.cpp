// Beggs-Brill holdup: registration, the assignments (bounds as ints or
// doubles, the inclination term last), the equation set by the sign of
// THETA, the pattern boundaries at lambda 0 and the guard on the step
// widths. The holdup itself is checked against python3-fluids in
// tests/reference/piping.cases.
#include "models/piping/bbh.h"

#include <cmath>

#include "held_drive.h"

using namespace testing_support;

namespace {

class BbhTest : public HostTest {};

TEST_F(BbhTest, FiftyMembersWithoutDescriptionsExternalsFirst) {
  KX_BBH b(true, nullptr);
  const std::vector<std::string> names = MemberNames(b);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11),
            (std::vector<std::string>{"LAMDA_BW", "NFR_BW", "ZLCONV", "RCONV", "VCONV", "SCONV", "PCONST_GSUBC",
                                      "SINPHI", "EPS", "THETA", "LAMDA"}));
  EXPECT_EQ(names.back(), "HLB");
  for (const auto& n : names) EXPECT_EQ(DescriptionOf(b, n.c_str()), "-") << n;
  EXPECT_TRUE(b.ContainerDerivesFrom("model bbh\tv10"));
}

TEST_F(BbhTest, AssignsConstantsAndBoundsThenTheInclinationTermLast) {
  HeldDrive<KX_BBH> d(Settings{{"THETA", Number(std::atan(1.0) * 4 / 3.6)}});
  const std::vector<int> numbers = Statements();
  ASSERT_EQ(numbers.size(), 47u);
  for (int k = 0; k < 47; ++k) EXPECT_EQ(numbers[static_cast<std::size_t>(k)], k + 1);
  const std::vector<std::string> statements = d.Statements();
  EXPECT_EQ(statements[11], "12 LINE1.UPPER := 3 (int)");
  EXPECT_EQ(statements[12], "13 LINE2.LOWER := -3.5 (double)");
  EXPECT_EQ(statements[19], "20 HL1.LOWER := -1000 (int)");
  EXPECT_EQ(statements[33], "34 LAMDA_AV.LOWER := -100 (int)");
  EXPECT_EQ(statements[24], "25 PI := 3.141592653 (double)");
  // 1.8 THETA = pi / 2: sin 1 and SINPHI = 1 - 1/3.
  EXPECT_NEAR(d.object.SINPHI.v(), 1.0 - 0.3333333333333333, 1e-15);
  EXPECT_EQ(statements[46].substr(0, 10), "47 SINPHI ");
  // THETA and -THETA give opposite terms; a new run of the assignments takes
  // a changed THETA.
  for (double theta : {0.0, 0.3, -0.3}) {
    d.object.THETA.SetNumericValue(theta);
    d.object.ExecuteAssignments(100, 1);
    const double s = std::sin(1.8 * theta);
    EXPECT_NEAR(d.object.SINPHI.v(), s - s * s * s / 3.0, 1e-15) << theta;
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(BbhTest, TheSignOfThetaChoosesTheInclinationEquations) {
  HeldDrive<KX_BBH> up(Settings{{"THETA", "0"}});
  EXPECT_EQ(up.Equations(), 24);
  EXPECT_EQ(up.report.conditions, 1);
  const std::vector<std::string> labels = up.Labels();
  EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()),
            (std::vector<std::string>{"KX_Eqn27", "KX_Eqn28", "KX_Eqn29"}));
  for (const auto& t : up.Trees()) EXPECT_EQ(t.find(" PSI"), std::string::npos) << t;
  // Nonzeros are the tree's terms with repeats, the width behind the link included.
  const std::vector<std::string> announced = up.Announced();
  EXPECT_EQ(announced[11], "KX_Eqn12 g12 nz6");
  EXPECT_EQ(announced[13], "KX_Eqn14 g14 nz4");
  EXPECT_EQ(announced[14], "KX_Eqn15 g14 nz4");
  EXPECT_EQ(announced[20], "KX_Eqn21 g20 nz11");
  kvt::ResetSession();
  HeldDrive<KX_BBH> down(Settings{{"THETA", "-0.1"}});
  EXPECT_EQ(down.Equations(), 25);
  const std::vector<std::string> trees = down.Trees();
  EXPECT_EQ(trees[22].substr(0, 21), "KX_Eqn23 g22: 20 PSI ");
  EXPECT_EQ(trees[23].substr(0, 31), "KX_Eqn24 g22: 20 HL1 22 21 0.98");
  EXPECT_EQ(AllDiagnostics(), "");
}

// The boundary lines at lambda 0 (log10(EPS) = -5), within the bounds the
// assignments give them.
TEST_F(BbhTest, BoundaryLinesAtLambdaZero) {
  Settings s{{"NFR_BW", "0.001"}, {"LAMDA_BW", "0.0001"}, {"THETA", "0"}};
  Fix(s, "LAMDA", 0.0);
  Fix(s, "DIAMSI", 0.1);
  Fix(s, "VELSI", 1.0);
  Fix(s, "RHOLSI", 1000.0);
  Fix(s, "SIGMASI", 0.072);
  HeldDrive<KX_BBH> d(s);
  const kvt::SolveResult r = d.Solve();
  ASSERT_TRUE(r.Converged()) << Describe(r);
  EXPECT_NEAR(d.object.LINE1.v(), 0.989687083, 1e-12);
  EXPECT_NEAR(d.object.LINE2.v(), 9.308235624, 1e-12);
  EXPECT_NEAR(d.object.LINE3.v(), 6.258, 1e-12);
  EXPECT_NEAR(d.object.LINE4.v(), 33.38897, 1e-8);  // 33.388970004, given to 7 digits
  // No liquid, no holdup.
  EXPECT_NEAR(d.object.HL.v(), 0.0, 1e-12);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The step widths are divided by as the holder gives them: no floor.
TEST_F(BbhTest, StepWidthsAreTheHoldersAsGiven) {
  HeldDrive<KX_BBH> d;
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(trees[15], "KX_Eqn16 g15: 20 NFR_LINE1_AV 21 0.5 19 1(int) 34 22 20 NFR 24 10(int) LINE1 NFR_BW");
  EXPECT_EQ(trees[18], "KX_Eqn19 g18: 20 LAMDA_AV 21 0.5 19 1(int) 34 22 19 -0.01 LAMDA LAMDA_BW");
}

}  // namespace
