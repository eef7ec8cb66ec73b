// A solved column whose stages leave the range where their liquid and vapour
// stand together is told apart from a solved column: the bubble point the
// check computes, the stages it names, and what kx-column prints and
// returns for such a column and for one whose solve failed.
#include "examples/column/column_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "examples/column/column_flowsheet.h"
#include "kvt_messages.h"
#include "test_support.h"

using namespace testing_support;

namespace column_range_test {

// A value of the independent reference (tests/reference/benzene_toluene.py
// column, written to benzene_toluene_column.data), by its name.
double ReferenceValue(const std::string& name) {
  const std::map<std::string, double> values = ReferenceValues("benzene_toluene_column.data");
  const auto at = values.find(name);
  return at == values.end() ? std::nan("") : at->second;
}

class ColumnRangeTest : public HostTest {};

// The bubble point the check takes is the reference's: the feed (zB 0.5)
// and the condensate of the ten-tray column at 1.01325 bar, each found there
// by a bisection of its own; a pure liquid boils where its own Antoine curve
// meets the pressure, and a liquid that is no mixture of the two or a
// pressure that is none has no bubble point.
TEST_F(ColumnRangeTest, TheBubblePointIsTheReferencesAndNoneOutsideItsRange) {
  const double nan = std::nan("");
  const double x = ReferenceValue("distillate_X_BENZENE");
  ASSERT_FALSE(std::isnan(x));
  EXPECT_NEAR(kx_examples::BubblePointKelvin(0.5, 1.01325) - 273.15, ReferenceValue("feed_T"), 1e-8);
  EXPECT_NEAR(kx_examples::BubblePointKelvin(x, 1.01325) - 273.15, ReferenceValue("condenser_T"), 1e-8);
  // Pure benzene: log10(1.01325) = 4.01814 - 1203.835 / (T - 53.226).
  EXPECT_NEAR(kx_examples::BubblePointKelvin(1.0, 1.01325), 53.226 + 1203.835 / (4.01814 - std::log10(1.01325)), 1e-9);
  const std::pair<double, double> none[] = {{-0.1, 1.01325}, {1.1, 1.01325}, {nan, 1.01325}, {0.5, 0.0},
                                            {0.5, -1.0},     {0.5, nan},     {0.5, 1e6}};
  for (const auto& [z, bar] : none) EXPECT_TRUE(std::isnan(kx_examples::BubblePointKelvin(z, bar))) << z << " " << bar;
}

// Rows at their bubble point are in range to within the tolerance; rows
// past it either way, with a fraction outside 0 to 1, or with a value that
// is not a number are out of it, in the profile's order, named in runs.
TEST_F(ColumnRangeTest, TheRowsAwayFromTheirBubblePointAreNamed) {
  const double bubble = kx_examples::BubblePointKelvin(0.6, 1.01325) - 273.15;
  const double tol = kx_examples::kBubblePointTolerance;
  auto row = [](const char* name, double t, double x, double p = 1.01325) {
    kx_examples::ProfileRow r;
    r.name = name;
    r.t = t;
    r.x = x;
    r.p = p;
    return r;
  };
  const std::vector<kx_examples::ProfileRow> rows = {
      row("drum", bubble + 0.5 * tol, 0.6),     row("tray 1", bubble - 2 * tol, 0.6),
      row("tray 2", bubble + 2 * tol, 0.6),     row("tray 3", bubble, 1.5),
      row("tray 4", bubble - 0.5 * tol, 0.6),   row("tray 5", std::nan(""), 0.6),
      row("tray 6", bubble, 0.6, std::nan("")), row("reboiler", -40.0, 0.6),
  };
  const std::vector<kx_examples::StageOutOfRange> out = kx_examples::StagesOutOfRange(rows);
  std::string names;
  for (const auto& s : out) names += s.name + ";";
  EXPECT_EQ(names, "tray 1;tray 2;tray 3;tray 5;tray 6;reboiler;");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(out.back().bubble, bubble, 1e-12);
  EXPECT_TRUE(std::isnan(out[2].bubble));
  EXPECT_EQ(kx_examples::StageNames(out, 8), "tray 1 to tray 3, tray 5 to tray 6, reboiler");
  EXPECT_EQ(kx_examples::StageNames(out, 2), "tray 1 to tray 3, tray 5 to tray 6 and 1 more stage");
  EXPECT_EQ(kx_examples::StageNames(out, 1), "tray 1 to tray 3 and 3 more stages");
  EXPECT_EQ(kx_examples::StageNames({}, 8), "");
}

// Solved columns stand at their bubble points on every stage, far inside
// the tolerance; the column at a reflux of 80,000 kmol/h, whose trays
// cannot pass that liquid, solves its equations with every tray tens of
// kelvin below its liquid's bubble point (at -57 to +44 C, where the
// mixture boils at 80 to 111 C), while its condenser, drum and reboiler
// stand at theirs.
TEST_F(ColumnRangeTest, AnOverfilledColumnsTraysAreOutOfRange) {
  struct Case {
    double reflux;
    std::size_t outOfRange;
  } cases[] = {{100.0, 0}, {1000.0, 0}, {80000.0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reflux);
    kx_examples::ColumnSpecification spec;
    spec.reflux = c.reflux;
    kx_examples::SaturatedLiquidFeed(spec);
    kx_examples::BenzeneTolueneColumn column(spec);
    column.Drive();
    ASSERT_TRUE(column.Solve().Converged()) << column.result.message;
    const std::vector<kx_examples::ProfileRow> rows = column.Profile();
    ASSERT_EQ(rows.size(), 13u);
    const std::vector<kx_examples::StageOutOfRange> out = kx_examples::StagesOutOfRange(rows);
    ASSERT_EQ(out.size(), c.outOfRange);
    for (const kx_examples::ProfileRow& r : rows) {
      EXPECT_NEAR(r.p, spec.pressure, 1e-9) << r.name;
      const double off = std::fabs(r.t - (kx_examples::BubblePointKelvin(r.x, r.p) - 273.15));
      if (c.outOfRange == 0 || r.name.compare(0, 5, "tray ") != 0)
        EXPECT_LT(off, 0.1 * kx_examples::kBubblePointTolerance) << r.name;
      else
        EXPECT_GT(off, 10.0) << r.name;
    }
    if (c.outOfRange) {
      EXPECT_EQ(kx_examples::StageNames(out, 8), "tray 1 to tray 10");
    }
    kvt::ResetSession();
  }
}

// The range's bound, 0.001 K, holds against a solved column: one of its
// stages moved a tenth of a kelvin from its bubble point, either way, is out
// of range and named alone, and moved a ten-thousandth of a kelvin it is in
// range (figures written here, not taken from the bound they test).
TEST_F(ColumnRangeTest, AStageATenthOfAKelvinFromItsBubblePointIsOutOfRange) {
  kx_examples::ColumnSpecification spec;
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  column.Drive();
  ASSERT_TRUE(column.Solve().Converged()) << column.result.message;
  const std::vector<kx_examples::ProfileRow> rows = column.Profile();
  ASSERT_TRUE(kx_examples::StagesOutOfRange(rows).empty());
  for (const std::size_t at : {std::size_t{1}, std::size_t{5}, rows.size() - 1}) {
    for (const double moved : {0.1, -0.1, 1e-4, -1e-4}) {
      SCOPED_TRACE(rows[at].name + " moved " + std::to_string(moved) + " K");
      std::vector<kx_examples::ProfileRow> changed = rows;
      changed[at].t += moved;
      const std::vector<kx_examples::StageOutOfRange> out = kx_examples::StagesOutOfRange(changed);
      if (std::fabs(moved) < 1e-3) {
        EXPECT_TRUE(out.empty());
      } else {
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].name, rows[at].name);
        EXPECT_NEAR(out[0].t - out[0].bubble, moved, 1e-5);
      }
    }
  }
}

// The lines kx-column prints after its profile, up to the times.
std::vector<std::string> ReportLines(const std::string& out) {
  std::vector<std::string> lines;
  const std::size_t from = out.find("\n\n", out.find("reboiler "));
  std::istringstream in(from == std::string::npos ? std::string() : out.substr(from + 2));
  for (std::string line; std::getline(in, line) && line.rfind("drive ", 0) != 0;) lines.push_back(line);
  return lines;
}

// Columns past what their trays carry, whose start (every stage at its
// liquid's bubble point, the flows of its balances) puts more liquid on a
// tray than kOverfilled times its volume, are not solved: no Newton step,
// no trial point, the trays named, the start standing at its bubble points.
// Solved, their path is chaotic (out of range at 439 trays fed on tray 2
// at a reflux of 69,051 kmol/h, failed at 69,050.6 after 42 coupled steps
// and 402 trial points). Ten trays at the edge tell the bound: at 42,390
// kmol/h the last tray's liquid takes 0.99999 of its volume and the column
// solves in range; at 42,900, 1.009 of it, within kOverfilled, the solve
// runs and holds three trays away from their bubble point. The 32-bit
// emulated build runs the ten-tray columns alone.
TEST_F(ColumnRangeTest, ColumnsWhoseStartOverfillsATrayAreOutOfRangeWithoutASolve) {
  struct Case {
    int trays, feedTray;
    double reflux, distillate;
    const char* overfilled;   // the trays named; "" where none is
    bool converged, inRange;  // of the solve that runs where none is
  } cases[] = {
      {439, 2, 69050.6, 74.1411, "tray 1 to tray 439", false, false},
      {208, 5, 68869.2, 97.907, "tray 1 to tray 208", false, false},
      {689, 4, 189985.0, 82.4316, "tray 1 to tray 689", false, false},
      {10, 5, 80000.0, 50.0, "tray 1 to tray 10", false, false},
      {10, 5, 1e6, 50.0, "tray 1 to tray 10", false, false},
      {10, 5, 43100.0, 50.0, "tray 10", false, false},
      {10, 5, 42900.0, 50.0, "", true, false},
      {10, 5, 42390.0, 50.0, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.trays) + " trays fed on " + std::to_string(c.feedTray) + " at a reflux of " +
                 std::to_string(c.reflux));
    if (c.trays > 10 && sizeof(void*) != 8) continue;
    kx_examples::BenzeneTolueneColumn column(
        kx_examples::SaturatedFeedColumn(c.trays, c.feedTray, c.reflux, c.distillate));
    ASSERT_NE(column.Drive().top, nullptr);
    const std::vector<kx_examples::BenzeneTolueneColumn::TrayLiquid> over =
        kx_examples::SolveWhereTheTraysHoldIt(column);
    std::vector<kx_examples::StageOutOfRange> named;
    for (const auto& tray : over) {
      named.push_back({tray.name, 0.0, 0.0, 0.0, 0.0});
      EXPECT_GT(tray.volume, kx_examples::kOverfilled * tray.room) << tray.name;
    }
    EXPECT_EQ(kx_examples::StageNames(named, 8), c.overfilled);
    if (*c.overfilled) {
      // No solve: not a step, not a trial point.
      EXPECT_EQ(column.result.iterations, 0);
      EXPECT_EQ(column.result.coupledTrials, 0);
      EXPECT_FALSE(column.result.Converged());
      const std::vector<kx_examples::ProfileRow> start = column.StartProfile();
      ASSERT_EQ(start.size(), static_cast<std::size_t>(c.trays + 3));
      EXPECT_TRUE(kx_examples::StagesOutOfRange(start).empty());
      EXPECT_NEAR(start[1].l, c.reflux + c.distillate, 1e-6 * c.reflux);
    } else {
      EXPECT_GT(column.result.coupledIterations, 0);
      EXPECT_EQ(column.result.Converged(), c.converged) << column.result.message;
      EXPECT_EQ(kx_examples::StagesOutOfRange(column.Profile()).empty(), c.inRange);
    }
    kvt::ResetSession();
  }
}

// The lines of a report (SolveReport), the blank one before them left out.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// kx-column reports a column whose start overfills its trays as out of
// range, naming the trays and the fullest, its profile the start's at the
// stages' bubble points, and a solved column out of range naming its
// stages and the farthest, each exiting with 1; a failed solve puts its
// reason first, then says what each count is, then counts the free
// variables no equation mentions with a few of their names (the report
// kx-column prints, of the flowsheet's solve at a reflux of 1e6 kmol/h).
TEST_F(ColumnRangeTest, KxColumnReportsAColumnOutOfRangeAndAFailedOne) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun overfilled = RunColumn("--reflux 80000");
  EXPECT_EQ(overfilled.status, 1) << overfilled.out;
  std::vector<std::string> lines = ReportLines(overfilled.out);
  ASSERT_EQ(lines.size(), 3u) << overfilled.out;
  EXPECT_EQ(lines[0],
            "out of range: 10 of the 13 stages would hold more liquid than their volume at their liquid's bubble "
            "point, the only temperature where their liquid and vapour stand together: tray 1 to tray 10");
  EXPECT_EQ(lines[1].rfind("the fullest, tray 10: 74213.9", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" m3 of its 0.7854 m3"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2],
            "not solved: the profile above is the column's start, every stage at its liquid's bubble point, which its "
            "trays cannot hold");
  EXPECT_NE(overfilled.out.find("\ntray 6        96.7608  0.348074  0.567863  75633.0801  74491.3115\n"),
            std::string::npos)
      << overfilled.out;
  EXPECT_NE(overfilled.out.find("), not solved\n"), std::string::npos) << overfilled.out;
  EXPECT_EQ(overfilled.out.find("converged"), std::string::npos) << overfilled.out;

  const InspectorRun over = RunColumn("--reflux 42900");
  EXPECT_EQ(over.status, 1) << over.out;
  lines = ReportLines(over.out);
  ASSERT_EQ(lines.size(), 3u) << over.out;
  EXPECT_EQ(lines[0],
            "out of range: 3 of the 13 stages are not at their liquid's bubble point at their pressure, the only "
            "temperature where their liquid and vapour stand together: tray 8 to tray 10");
  EXPECT_EQ(lines[1].rfind("the farthest, tray 9: 105.5", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("boils at 108.8"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("the equations hold: 1111 equations, 1111 free variables, ", 0), 0u) << lines[2];
  EXPECT_EQ(over.out.find("converged"), std::string::npos) << over.out;

  {
    kx_examples::ColumnSpecification spec;
    spec.reflux = 1e6;
    kx_examples::SaturatedLiquidFeed(spec);
    kx_examples::BenzeneTolueneColumn column(spec);
    column.Drive();
    const kvt::SolveResult& failed = column.Solve();
    ASSERT_FALSE(failed.Converged());
    bool solved = true;
    lines = Lines(kx_examples::SolveReport(failed, column.Profile(), solved));
    EXPECT_FALSE(solved);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("not converged: no progress on a block of ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("no equation in force mentions"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("the system: 1111 equations in force, 1111 free variables they use, ", 0), 0u) << lines[1];
    // The free variables left out: their count, and the first few named.
    const std::string left = "left at their values: ";
    ASSERT_EQ(lines[2].rfind(left, 0), 0u) << lines[2];
    const int count = std::stoi(lines[2].substr(left.size()));
    EXPECT_GT(count, static_cast<int>(kvt::kMostNamesListed));
    EXPECT_NE(lines[2].find(" other free variables, which no equation in force mentions (COLUMN."), std::string::npos)
        << lines[2];
    EXPECT_NE(lines[2].find(" and " + std::to_string(count - kvt::kMostNamesListed) + " more)"), std::string::npos)
        << lines[2];
    EXPECT_LT(lines[2].size(), 250u) << lines[2];
    kvt::ResetSession();
  }

  const InspectorRun solved = RunColumn("");
  EXPECT_EQ(solved.status, 0) << solved.out;
  lines = ReportLines(solved.out);
  ASSERT_EQ(lines.size(), 1u) << solved.out;
  EXPECT_EQ(lines[0].rfind("converged: 1111 equations, 1111 free variables, ", 0), 0u) << lines[0];
}

}  // namespace column_range_test
