// The compressible relief flow method: members, assignments, equations and
// the solved ideal-gas nozzle flux, critical and sub-critical.
#include "models/relief/psv_vap.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PsvVapTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"N2", "O2"});
  }
};

TEST_F(PsvVapTest, MembersAssignmentsAndEquations) {
  KX_PSV_VAP m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  EXPECT_EQ(OwnMembers(m, base.Properties().size()),
            (std::vector<std::string>{
                "EPS", "T_MAX", "T_MIN", "UCF8", "FLUX", "MW",       "RHO",   "AREA_RATIO",    "K",      "T",
                "P",   "Y",     "CP_V",  "CV_V", "ETA",  "ETA_CRIT", "ETA_A", "CRITICAL_FLOW", "P_CRIT", "PSI_SQ"}));
  EXPECT_EQ(m.T_MAX.Description(), "Temperature upper limit (C)");
  EXPECT_EQ(m.CP_V.Description(), "Molar vapor heat capacity, con P");
  EXPECT_EQ(m.CRITICAL_FLOW.Description(), "Critical flow flag (1=critical)");

  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(5), std::vector<std::string>{"B1.K.LOWER=1.00001"});
  EXPECT_EQ(AssignmentsOf(6), std::vector<std::string>{"B1.T.UPPER=9726.85"});
  EXPECT_EQ(AssignmentsOf(7), std::vector<std::string>{"B1.T.LOWER=-253.15"});
  EXPECT_EQ(AssignmentsOf(8), (std::vector<std::string>{"B1.Y(\"N2\")=0.5", "B1.Y(\"O2\")=0.5"}));
  EXPECT_EQ(AssignmentsOf(9), std::vector<std::string>{"B1.CP_V=1"});
  EXPECT_EQ(AssignmentsOf(12), std::vector<std::string>{"B1.ETA_CRIT=1"});
  EXPECT_EQ(m.T.UPPER().v(), 9726.85);
  // Heat capacities start at the int 1, the composition and ratios as doubles.
  EXPECT_EQ(FormsOf(9), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(10), std::vector<std::string>{"int"});
  EXPECT_EQ(FormsOf(8), (std::vector<std::string>{"double", "double"}));
  EXPECT_EQ(FormsOf(12), std::vector<std::string>{"double"});

  ASSERT_EQ(m.ProcedureCalls().size(), 2u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "VapHeatCapConP");
  EXPECT_EQ(m.ProcedureCalls()[0].callSite, 146349856);
  EXPECT_EQ(m.ProcedureCalls()[1].label, "VapHeatCapConV");
  EXPECT_EQ(m.ProcedureCalls()[1].callSite, 146348384);
  EXPECT_EQ(m.ProcedureCalls()[1].group, m.m_kx.groupBase + 2);
  EXPECT_EQ(m.m_kx.localEquations, 9);

  const auto texts = testing_support::EquationTexts(m);
  const std::vector<std::string> expected = {
      "KX_Eqn3: B1.K - max(1.00001, B1.CP_V / B1.CV_V)",
      "CriticalPresFactor: B1.ETA_CRIT - (2 / (1 + B1.K)) ^ (B1.K / (-1.0 + B1.K))",
      "CriticalPressure: B1.P_CRIT - B1.P * B1.ETA_CRIT",
      "Pressurefactor: B1.ETA - B1.ETA_CRIT",
      "CriticalFlag: -1.0 + B1.CRITICAL_FLOW",
      "Pressurefactor: B1.ETA - B1.ETA_A",
      "CriticalFlag: +B1.CRITICAL_FLOW",
      "FlowFunction: B1.PSI_SQ - B1.K / (-1.0 + B1.K) * (B1.ETA ^ (2 / B1.K) - B1.ETA ^ ((1 + B1.K) / B1.K))",
      "MassFlux: B1.FLUX * abs(B1.FLUX + EPS) * (1 - B1.AREA_RATIO * B1.AREA_RATIO) / (2.0 * B1.MW) * UCF8 - "
      "B1.PSI_SQ * B1.P * B1.RHO",
  };
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()), expected);
  ASSERT_EQ(m.SentConditions().size(), 1u);
  EXPECT_EQ(m.SentConditions()[0].label, "KX_If1");
  EXPECT_EQ(m.SentConditions()[0].level, 1);
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "B1.ETA_A <= B1.ETA_CRIT");
}

// The solved nozzle fluxes are reference cases: tests/reference/relief.cases.

// Heat capacities whose ratio is at or below 1.00001 give K = 1.00001 and the
// critical ratio (2 / 2.00001)^(1.00001 / 0.00001) = 0.6065284; no pressure
// drop (ETA_A = 1) gives no flow.
TEST_F(PsvVapTest, ExponentHeldAboveOneAndNoFlowWithoutDrop) {
  BaseLibraryRoutines routines;
  Capacities().cvVap = 29.10;
  Settings s;
  Fix(s, "T", 25.0);
  Fix(s, "P", 10.0);
  Fix(s, "Y(N2)", 0.5);
  Fix(s, "Y(O2)", 0.5);
  Fix(s, "MW", 28.96);
  Fix(s, "RHO", 0.4);
  Fix(s, "AREA_RATIO", 0.0);
  Fix(s, "ETA_A", 1.0);
  s.insert(s.end(), {{"ETA_CRIT", "0.6"}, {"ETA", "0.9"}, {"PSI_SQ", "0.1"}, {"FLUX", "1"}});
  Driven<KX_PSV_VAP> r(s);
  r.Solve();
  ASSERT_TRUE(r.result.Converged()) << r.Describe();
  EXPECT_DOUBLE_EQ(r.object->K.v(), 1.00001);
  EXPECT_NEAR(r.object->ETA_CRIT.v(), 0.6065284, 1e-7);
  EXPECT_EQ(r.object->CRITICAL_FLOW.v(), 0.0);
  EXPECT_NEAR(r.object->PSI_SQ.v(), 0.0, 1e-12);
  // With no flow function the flux equation holds at zero flux and nowhere
  // else on the positive side (its slope there is too small for the solver
  // to move FLUX to it, so the equation is evaluated directly).
  auto massFlux = [&](double flux) -> double {
    r.object->FLUX.SetCurrentValue(flux);
    for (const auto& e : r.object->EvaluateResiduals())
      if (e.label == "MassFlux") return e.value;
    return NAN;
  };
  EXPECT_NEAR(massFlux(0.0), 0.0, 1e-15);
  EXPECT_GT(massFlux(1.0), 1e-8);
}

}  // namespace
