// The incompressible relief flow method: members, assignments, equations and
// the solved orifice flux.
#include "models/relief/psv_simple.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvSimpleTest : public testing_support::HostTest {};

TEST_F(PsvSimpleTest, MembersAssignmentsAndEquations) {
  KX_PSV_SIMPLE m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::size_t baseMembers = base.Properties().size();
  EXPECT_EQ(OwnMembers(m, baseMembers), (std::vector<std::string>{"DPMAX", "DPMIN", "EPS", "UCF8", "P_DROP", "PDROPC",
                                                                  "FLUX", "MW", "RHO", "AREA_RATIO"}));
  EXPECT_EQ(m.PDROPC.Description(), "Limited pressure drop");
  EXPECT_EQ(m.DPMAX.Description(), "Pressure drop upper limit (bar)");
  EXPECT_FALSE(m.FLUX.HasDescription());

  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(1), std::vector<std::string>{"DPMAX=5000"});
  EXPECT_EQ(AssignmentsOf(2), std::vector<std::string>{"DPMIN=0"});
  EXPECT_EQ(AssignmentsOf(4), std::vector<std::string>{"UCF8=1e-05"});
  EXPECT_TRUE(AssignmentsOf(5).empty());

  ASSERT_EQ(m.ProcedureCalls().size(), 1u);
  const auto& call = m.ProcedureCalls()[0];
  EXPECT_EQ(call.label, "DP_Limited");
  EXPECT_EQ(call.callSite, 145550256);
  EXPECT_EQ(call.flag, 0);
  EXPECT_EQ(call.group, m.m_kx.groupBase + 1);
  const auto texts = testing_support::EquationTexts(m);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1],
            "MassFlux: B1.FLUX * (1 - B1.AREA_RATIO * B1.AREA_RATIO) / (2.0 * B1.MW) - B1.PDROPC / UCF8 * B1.RHO / "
            "(B1.FLUX + EPS)");
  EXPECT_EQ(m.SentEquations()[1].group, m.m_kx.groupBase + 2);
  EXPECT_EQ(m.m_kx.localEquations, 2);
}

// Orifice flow of a liquid with velocity-of-approach correction (Crane TP-410
// form): G = sqrt(2 rho dP / (1 - (A_t/A_1)^2)), rho = MW * RHO in kg/m3 and dP
// in Pa; the guard EPS = 1e-5 shifts G by less than 1e-5 kg/m2/s.
TEST_F(PsvSimpleTest, SolvedFluxIsTheOrificeFluxOfTheLimitedDrop) {
  BaseLibraryRoutines routines;
  struct Case {
    double dp, mw, rho, ratio, flux;
  } cases[] = {
      // water, 997.130 kg/m3, 2 bar, no approach correction: sqrt(2*997.130*2e5) = 19971.28
      {2.0, 18.015, 55.35, 0.0, 19971.28},
      // the same with area ratio 0.3: 19971.28 / sqrt(0.91) = 20935.59
      {2.0, 18.015, 55.35, 0.3, 20935.59},
      // oil 850 kg/m3 (MW 200, 4.25 kmol/m3), 0.5 bar: sqrt(2*850*5e4) = 9219.54
      {0.5, 200.0, 4.25, 0.0, 9219.544},
      // a drop above DPMAX = 5000 bar counts as 5000 bar: sqrt(2*997.130*5e8) = 998564.1
      {6000.0, 18.015, 55.35, 0.0, 998564.1},
  };
  for (const Case& c : cases) {
    Settings s;
    Fix(s, "P_DROP", c.dp);
    Fix(s, "MW", c.mw);
    Fix(s, "RHO", c.rho);
    Fix(s, "AREA_RATIO", c.ratio);
    s.emplace_back("FLUX", "1000");
    Driven<KX_PSV_SIMPLE> r(s);
    r.Solve();
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    EXPECT_NEAR(r.object->FLUX.v(), c.flux, 1e-6 * c.flux) << c.dp;
    EXPECT_DOUBLE_EQ(r.object->PDROPC.v(), std::min(c.dp, 5000.0));
  }
}

TEST_F(PsvSimpleTest, ANegativeDropGivesZeroFlux) {
  BaseLibraryRoutines routines;
  Settings s;
  Fix(s, "P_DROP", -1.0);
  Fix(s, "MW", 18.015);
  Fix(s, "RHO", 55.35);
  Fix(s, "AREA_RATIO", 0.2);
  s.emplace_back("FLUX", "0.5");
  Driven<KX_PSV_SIMPLE> r(s);
  r.Solve();
  ASSERT_TRUE(r.result.Converged()) << r.Describe();
  EXPECT_EQ(r.object->PDROPC.v(), 0.0);
  EXPECT_NEAR(r.object->FLUX.v(), 0.0, 1e-9);
}

}  // namespace
