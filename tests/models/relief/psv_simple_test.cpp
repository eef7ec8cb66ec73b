// The incompressible relief flow method: members, assignments, equations and
// the solved orifice flux.
#include "models/relief/psv_simple.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvSimpleTest : public testing_support::HostTest {};

TEST_F(PsvSimpleTest, MembersAssignmentsAndEquations) {
  KX_PSV_SIMPLE m(true, nullptr);
  // Built only to count the members a model inherits. Passing that count to OwnMembers keeps the
  // expected list to what this model registers itself.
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
  // At the root, FLUX * (FLUX + EPS) * (1 - AREA_RATIO^2) / (2 * MW) equals PDROPC / UCF8 * RHO.
  // Dividing by FLUX + EPS instead of FLUX keeps the quotient defined at zero flux.
  EXPECT_EQ(texts[1],
            "MassFlux: B1.FLUX * (1 - B1.AREA_RATIO * B1.AREA_RATIO) / (2.0 * B1.MW) - B1.PDROPC / UCF8 * B1.RHO / "
            "(B1.FLUX + EPS)");
  EXPECT_EQ(m.SentEquations()[1].group, m.m_kx.groupBase + 2);
  EXPECT_EQ(m.m_kx.localEquations, 2);
}

// The solved orifice fluxes are reference cases: tests/reference/relief.cases.

TEST_F(PsvSimpleTest, ANegativeDropGivesZeroFlux) {
  BaseLibraryRoutines routines;
  Settings s;
  // The limit raises the drop from -1 to DPMIN, which is 0, so the driving term of MassFlux
  // vanishes and FLUX * (1 - 0.04) / 36.03 = 0 leaves zero flux as the only root.
  Fix(s, "P_DROP", -1.0);
  Fix(s, "MW", 18.015);
  Fix(s, "RHO", 55.35);
  Fix(s, "AREA_RATIO", 0.2);
  // Added without Fix, so 0.5 is just a start value and the solver has to bring the flux to zero
  // itself.
  s.emplace_back("FLUX", "0.5");
  Driven<KX_PSV_SIMPLE> r(s);
  r.Solve();
  ASSERT_TRUE(r.result.Converged()) << r.Describe();
  EXPECT_EQ(r.object->PDROPC.v(), 0.0);
  EXPECT_NEAR(r.object->FLUX.v(), 0.0, 1e-9);
}

}  // namespace
