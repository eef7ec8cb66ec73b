// The inspector's report of a type that calls procedures: the procedure
// equations in readable form and the list of procedure calls.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

std::string Inspect(const std::string& args, int& status) {
  std::string out;
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + KX_INSPECTOR + " --library " + KX_FIXTURE_LIBRARY +
                    " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int s = pclose(p);
  status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return out;
}

}  // namespace

TEST(ProcedureInspectorTest, ReportsProcedureEquationsAndCalls) {
#if defined(__i386__)
  GTEST_SKIP() << "the inspector is run by the native build's tests";
#endif
  int status = -1;
  std::string text = Inspect("FIXPROC", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("KX_Eqn2  g2:  B1.BETA - Ostrel.RQ55IF_spdivi[1](B1.LF1, B1.LF)"), std::string::npos) << text;
  EXPECT_NE(text.find("KX_Eqn6  g5:  B1.Q_EPS - Tessaly.RQ55IF_spramp[1](B1.FLOW, 0, B1.FSTARTRAMP, 0, 1)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("procedure calls 4"), std::string::npos) << text;
  EXPECT_NE(text.find("diagnostics\n  none"), std::string::npos) << text;

  std::string json = Inspect("FIXPROC --json", status);
  EXPECT_EQ(status, 0) << json;
  EXPECT_NE(json.find("{\"object\": \"\", \"label\": \"KX_Eqn2\", \"class\": \"KXProc_PDIVIDE\", \"group\": 2, "
                      "\"call_site\": 1001, \"flag\": 0, \"equations\": 1}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"label\": \"KX_Eqn6\", \"class\": \"KXProc_PRAMP\", \"group\": 5, \"call_site\": 147090880"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"procedure_calls\": 4"), std::string::npos) << json;
}
