#include "fixtures/fixture_types.h"
#include "test_support.h"

using testing_support::HostTest;

class FrameTest : public HostTest {};

TEST_F(FrameTest, Placeholder) {
  KX_FIXMIXER m(true, nullptr);
  auto report = kvt::Drive(m, "B1", {});
  EXPECT_GT(report.equations, 0) << AllDiagnostics();
}
