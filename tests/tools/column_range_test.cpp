// A solved column whose stages leave the range where their liquid and vapour
// stand together is told apart from a solved column: the bubble point the
// check computes, the stages it names, and what kx-column prints and
// returns for such a column and for one whose solve failed.
#include "tools/column_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kvt_messages.h"
#include "test_support.h"
#include "tools/column_flowsheet.h"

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

// kx-column reports the overfilled column as out of range, naming its
// stages and the farthest, and exits with 1; a failed solve puts its
// reason first, then says what each count is, then counts the free
// variables no equation mentions with a few of their names.
TEST_F(ColumnRangeTest, KxColumnReportsAColumnOutOfRangeAndAFailedOne) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun over = RunColumn("--reflux 80000");
  EXPECT_EQ(over.status, 1) << over.out;
  std::vector<std::string> lines = ReportLines(over.out);
  ASSERT_EQ(lines.size(), 3u) << over.out;
  EXPECT_EQ(lines[0],
            "out of range: 10 of the 13 stages are not at their liquid's bubble point at their pressure, the only "
            "temperature where their liquid and vapour stand together: tray 1 to tray 10");
  EXPECT_EQ(lines[1].rfind("the farthest, tray 6: -56.98", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("boils at 103.1"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("the equations hold: 1111 equations, 1111 free variables, ", 0), 0u) << lines[2];
  EXPECT_EQ(over.out.find("converged"), std::string::npos) << over.out;

  const InspectorRun failed = RunColumn("--reflux 1e6");
  EXPECT_EQ(failed.status, 1) << failed.out;
  lines = ReportLines(failed.out);
  ASSERT_EQ(lines.size(), 3u) << failed.out;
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

  const InspectorRun solved = RunColumn("");
  EXPECT_EQ(solved.status, 0) << solved.out;
  lines = ReportLines(solved.out);
  ASSERT_EQ(lines.size(), 1u) << solved.out;
  EXPECT_EQ(lines[0].rfind("converged: 1111 equations, 1111 free variables, ", 0), 0u) << lines[0];
}

}  // namespace column_range_test
