// The benzene-toluene column of tools/column_flowsheet.h in the stand-in
// host's flowsheet: a total condenser over its reflux drum, ten trays and a
// thermosyphon reboiler, joined by streams.
#include <fstream>
#include <map>
#include <sstream>

#include "test_support.h"
#include "tools/column_flowsheet.h"

using namespace testing_support;

namespace column_solve {

class ColumnSolveTest : public HostTest {};

// The column drives through the host's whole sequence without a diagnostic,
// its streams join every tray to its neighbours, and its specifications
// (feed, distillate and reflux flows, drum pressure) leave exactly as many
// equations in force as free variables they use.
TEST_F(ColumnSolveTest, TheColumnFlowsheetDrivesCleanAndIsSquare) {
  kx_examples::ColumnSpecification spec;
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  // Two streams for each tray below the top one (liquid in, vapour out), the
  // reflux, the overhead vapour, the condensate, the last tray's liquid and
  // the boil-up.
  EXPECT_EQ(column.flowsheet.Streams().size(), static_cast<std::size_t>(2 * (spec.trays - 1) + 5));
  const kvt::DriveReport& report = column.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(report.settingsOk);
  // Each stream equates the variables its two ports have in common.
  for (const auto& e : column.flowsheet.SentEquations()) EXPECT_TRUE(e.joins) << e.label;
  kvt::SolveOptions once;
  once.maxIterations = 1;
  const kvt::SolveResult& r = column.Solve(once);
  EXPECT_NE(r.status, kvt::SolveStatus::NotSquare) << r.message;
  EXPECT_EQ(r.equations, r.freeVariables) << r.message;
}

// The feed is a saturated liquid at the column's pressure: the stand-in's
// package gives it the temperature and enthalpy the independent reference
// computes (tests/reference/benzene_toluene_column.data).
TEST_F(ColumnSolveTest, TheFeedIsTheReferencesSaturatedLiquid) {
  std::map<std::string, double> ref;
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/benzene_toluene_column.data");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    double value = 0.0;
    if (line[0] != '#' && words >> name >> value) ref[name] = value;
  }
  ASSERT_TRUE(ref.count("feed_T") && ref.count("feed_H"));
  kx_examples::ColumnSpecification spec;
  spec.feedT = spec.feedH = 0.0;
  kx_examples::SaturatedLiquidFeed(spec);
  EXPECT_NEAR(spec.feedT, ref.at("feed_T"), 1e-6);
  EXPECT_NEAR(spec.feedH, ref.at("feed_H"), 1e-9);
}

}  // namespace column_solve
