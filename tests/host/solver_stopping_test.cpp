// The rules by which the solver ends an attempt at a block short of a
// solution, each on a hand-made history: the windows over which the largest
// scaled residual (and, with the scales of each point, the merit) must fall,
// the run of points met by the row scales alone, a damped step come to rest,
// the line search's record of damped steps, the limits of trial points and
// steps, and the rounding a long step leaves on a value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "kvt_stopping.h"

namespace {

namespace stop = kvt::solver;

// A history of `steps + 1` entries: the least largest scaled residual falls
// from 1 to `last` at a constant rate, the least merit from 1 to `lastMerit`.
struct History {
  std::vector<double> lowest, lowestMerit;
};
History Falling(std::size_t steps, double last, double lastMerit) {
  History h;
  for (std::size_t n = 0; n <= steps; ++n) {
    const double t = static_cast<double>(n) / static_cast<double>(steps);
    h.lowest.push_back(std::pow(last, t));
    h.lowestMerit.push_back(std::pow(lastMerit, t));
  }
  return h;
}

TEST(SolverStoppingTest, TheWindowOfStepsAsksTheResidualToHalve) {
  const std::size_t window = stop::kStallSteps;
  struct Case {
    const char* what;
    History history;
    bool fixedScales;
    bool stalled;
  };
  const Case cases[] = {
      {"halved in the window", Falling(window, 0.49, 1.0), true, false},
      {"not halved", Falling(window, 0.51, 1.0), true, true},
      {"not halved, the window not yet full", Falling(window - 1, 0.9, 1.0), true, false},
      // With the scales of each point, a merit still falling keeps it going.
      {"not halved, the merit falling", Falling(window, 0.51, 0.5), false, false},
      {"not halved, the merit flat", Falling(window, 0.51, 0.95), false, true},
      // With the scales of its start the merit is not asked.
      {"not halved, the merit falling, fixed scales", Falling(window, 0.51, 0.5), true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stop::WindowStalled(c.history.lowest, c.history.lowestMerit, c.fixedScales), c.stalled) << c.what;
  // The residual's own rule, which the homotopy reads: the least residual at
  // the end against its value `span` steps before.
  EXPECT_TRUE(stop::ResidualSlow({1.0, 0.9, 0.8}, 2, 0.5));
  EXPECT_FALSE(stop::ResidualSlow({1.0, 0.9, 0.4}, 2, 0.5));
  EXPECT_FALSE(stop::ResidualSlow({1.0, 0.9}, 2, 0.5));
}

TEST(SolverStoppingTest, TheFirstStepsAreJudgedOnceAndOnlyFromTheBlocksStart) {
  const std::size_t first = stop::kFirstSteps;
  // Falling at the rate that halves the residual in kStallSteps: on its way.
  const History onItsWay = Falling(first, 0.7, 1.0);
  const History slow = Falling(first, 0.75, 1.0);
  EXPECT_FALSE(stop::FirstStepsStalled(onItsWay.lowest, onItsWay.lowestMerit, true, true));
  EXPECT_TRUE(stop::FirstStepsStalled(slow.lowest, slow.lowestMerit, true, true));
  // A stage of a homotopy starts where an attempt ended: not judged so.
  EXPECT_FALSE(stop::FirstStepsStalled(slow.lowest, slow.lowestMerit, true, false));
  // Judged at step kFirstSteps alone, before and after it not.
  const History before = Falling(first - 1, 0.99, 1.0), after = Falling(first + 1, 0.99, 1.0);
  EXPECT_FALSE(stop::FirstStepsStalled(before.lowest, before.lowestMerit, true, true));
  EXPECT_FALSE(stop::FirstStepsStalled(after.lowest, after.lowestMerit, true, true));
  // With the scales of each point, a merit down by more than a tenth goes on.
  const History meritFalls = Falling(first, 0.99, 0.85), meritStays = Falling(first, 0.99, 0.95);
  EXPECT_FALSE(stop::FirstStepsStalled(meritFalls.lowest, meritFalls.lowestMerit, false, true));
  EXPECT_TRUE(stop::FirstStepsStalled(meritStays.lowest, meritStays.lowestMerit, false, true));
}

TEST(SolverStoppingTest, RunsAndRecordsOfSteps) {
  EXPECT_FALSE(stop::UnmetTooLong(stop::kUnmetSteps - 1));
  EXPECT_TRUE(stop::UnmetTooLong(stop::kUnmetSteps));

  EXPECT_TRUE(stop::CameToRest(true, 0.5 * stop::kStuckStep));
  EXPECT_TRUE(stop::CameToRest(true, 0.0));
  EXPECT_FALSE(stop::CameToRest(true, 2.0 * stop::kStuckStep));
  EXPECT_FALSE(stop::CameToRest(false, 0.0));  // a Newton step however short
  // A step's move is read against the unknown's own size, whatever its
  // SCALE: a trace phase's factor stepped from 5e-15 by a fifth of itself
  // has moved, a flow of 1e9 moved by 1 has not, nor has an unknown that
  // stays at 0; one that leaves 0 has moved by all of its size.
  const struct {
    double x, to;
    bool atRest;
  } moves[] = {{5e-15, 4e-15, false},   {4e-15, 5e-15, false}, {1.0, 1.0 + 1e-9, true}, {1e9, 1e9 + 1.0, true},
               {1e9, 1e9 + 1e3, false}, {0.0, 0.0, true},      {0.0, 1e-300, false},    {-2.0, 2.0, false}};
  for (const auto& m : moves)
    EXPECT_EQ(stop::CameToRest(true, stop::MovedShare(m.x, m.to)), m.atRest) << m.x << " to " << m.to;

  // Damped steps every other step: the rule holds once the window of
  // 2 kDampedSteps steps has kDampedSteps of them, and lets go as they pass
  // out of it.
  unsigned bits = 0;
  int held = -1;
  for (int step = 0; step < 2 * stop::kDampedSteps; ++step) {
    bits = stop::RecordDamped(bits, step % 2 == 0);
    if (held < 0 && stop::DampedTooOften(bits)) held = step;
  }
  EXPECT_EQ(held, 2 * stop::kDampedSteps - 2);
  for (int step = 0; step < stop::kDampedSteps + 1; ++step) bits = stop::RecordDamped(bits, false);
  EXPECT_FALSE(stop::DampedTooOften(bits));
  EXPECT_FALSE(stop::DampedTooOften(stop::RecordDamped(0u, true)));

  EXPECT_FALSE(stop::TrialsSpent(stop::kTrialsPerStep * 50 - 1, 50));
  EXPECT_TRUE(stop::TrialsSpent(stop::kTrialsPerStep * 50, 50));
  EXPECT_FALSE(stop::StepsSpent(49, 50));
  EXPECT_TRUE(stop::StepsSpent(50, 50));
}

TEST(SolverStoppingTest, AStepFarLargerThanItsValueLeavesItsRounding) {
  // A step's rounding on the value, DBL_EPSILON |step|, against the
  // tolerance on the value, tolerance |x|.
  const double tolerance = 1e-9;
  EXPECT_TRUE(stop::CarriesRounding(1e8, 1.0, tolerance));
  EXPECT_FALSE(stop::CarriesRounding(1e6, 1.0, tolerance));
  EXPECT_FALSE(stop::CarriesRounding(-1e6, 1.0, tolerance));
  EXPECT_TRUE(stop::CarriesRounding(-1e-7, 0.0, tolerance));  // a value at 0: any step
  EXPECT_FALSE(stop::CarriesRounding(0.0, 0.0, tolerance));
}

}  // namespace
