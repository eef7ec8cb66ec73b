// The inspector's report of a type that calls procedures: the procedure
// equations in readable form and the list of procedure calls.
#include "test_support.h"

using namespace testing_support;

TEST(ProcedureInspectorTest, ReportsProcedureEquationsAndCalls) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string fixtures = std::string("--library ") + KX_FIXTURE_LIBRARY + " ";
  InspectorRun run = RunInspector(fixtures + "FIXPROC");
  const std::string text = run.out;
  EXPECT_EQ(run.status, 0) << text;
  EXPECT_NE(text.find("KX_Eqn2  g2:  B1.BETA - Ostrel.RQ55IF_spdivi[1](B1.LF1, B1.LF)"), std::string::npos) << text;
  EXPECT_NE(text.find("KX_Eqn6  g5:  B1.Q_EPS - Tessaly.RQ55IF_spramp[1](B1.FLOW, 0, B1.FSTARTRAMP, 0, 1)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("procedure calls 4"), std::string::npos) << text;
  EXPECT_NE(text.find("diagnostics\n  none"), std::string::npos) << text;

  run = RunInspector(fixtures + "FIXPROC --json");
  const std::string json = run.out;
  EXPECT_EQ(run.status, 0) << json;
  EXPECT_NE(json.find("{\"object\": \"\", \"label\": \"KX_Eqn2\", \"class\": \"KXProc_PDIVIDE\", \"group\": 2, "
                      "\"call_site\": 1001, \"flag\": 0, \"equations\": 1}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"label\": \"KX_Eqn6\", \"class\": \"KXProc_PRAMP\", \"group\": 5, \"call_site\": 147090880"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"procedure_calls\": 4"), std::string::npos) << json;
}
