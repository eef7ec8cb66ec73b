// The one hook through which the library reports the faults it mends: the
// host's receiver by default, another one when set, none at all (the report
// is dropped and the mended behaviour holds).
#include "frame/report.h"

#include <string>
#include <vector>

#include "frame/expr.h"
#include "test_support.h"

namespace {

std::vector<std::string> g_received;
void Receive(const char* message) { g_received.emplace_back(message); }

class ReportTest : public testing_support::HostTest {
 protected:
  void TearDown() override {
    kx::SetFaultReceiver(&kvtReportLibraryFault);
    HostTest::TearDown();
  }
  // A fault the library mends: a run opened with an operator that is not a
  // run is still closed as a run.
  static kvt::Tree MendedRun() {
    kx::RunBuilder run(OpAdd);
    run.Add(kx::Ex(1.0));
    return run.Close().ToTree();
  }
};

}  // namespace

TEST_F(ReportTest, ReportsReachTheHostTheReceiverSetOrNobody) {
  const char* fault = "a run was opened with an operator that is not a run";
  // The host's receiver is the one in force from the start.
  EXPECT_EQ(kx::SetFaultReceiver(&Receive), &kvtReportLibraryFault);
  g_received.clear();
  kvt::Tree tree = MendedRun();
  EXPECT_EQ(g_received, std::vector<std::string>{fault});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(tree.size(), 3u);

  // No receiver: dropped, and the run is built all the same.
  EXPECT_EQ(kx::SetFaultReceiver(nullptr), &Receive);
  g_received.clear();
  EXPECT_EQ(MendedRun().size(), 3u);
  EXPECT_TRUE(g_received.empty());
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // The host's receiver again: a diagnostic.
  EXPECT_EQ(kx::SetFaultReceiver(&kvtReportLibraryFault), nullptr);
  MendedRun();
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{fault});
}
