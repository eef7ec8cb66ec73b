// The rules by which an attempt at a block stops short of a solution: the
// windows of steps over which it must make headway, and its limit of trial
// points.
#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kvt::solver {

// A coupled block solved with the scales of its start whose largest scaled
// residual has not fallen below this fraction of its lowest so far in the
// last kStallSteps steps has stalled: that attempt ends there rather than
// spend the rest of its steps, each as dear as the block is large, on no
// progress. The window spans the sawtooth of the trust region's
// non-monotone acceptance (a solved column can take a dozen steps above its
// best before falling past it). With the scales of each point the largest
// residual can stay put for many steps while the merit falls to a solution:
// there the merit, each at the scales of its point, must also have fallen
// by less than kStallMerit of its lowest in the window.
constexpr int kStallSteps = 20;
constexpr double kStallFraction = 0.5;
constexpr double kStallMerit = 0.9;

// An attempt from the block's start (not a stage of the homotopy, which
// starts where an attempt ended) whose first kStallSteps / 2 steps have
// not lowered its largest scaled residual at the rate the window asks for
// (by kFirstFraction, the square root of kStallFraction, which halves it in
// kStallSteps), nor (with the scales of each point) its merit by a tenth of
// its merit there (kStallMerit), has stalled too: it has made no headway.
// Every trust region that met its block had lowered its largest residual
// by two fifths or more by then (to 0.58 of its start at the most: the
// relief valve's that crawls along a valley for thirty steps more among
// them); the slowest line search that met its block, its merit by 12 %
// (its largest residual stood for twenty steps). A column at a reflux it
// cannot carry holds its trust region's largest residual at 0.74 to 0.76
// of its start there at 1e6 kmol/h, and both attempts' within 1 % at 1e8
// (the line search's merit within 2 %), and each such attempt spent as
// many steps again before the window of kStallSteps ended it.
constexpr int kFirstSteps = kStallSteps / 2;
inline const double kFirstFraction = std::sqrt(kStallFraction);

// A damped step that moves no unknown by more than this share of its own
// size (the square root of the machine's precision) leaves the block where
// it was: the Newton direction led nowhere and the damped step's own
// descent has come to rest at a point that is no solution, where the steps
// after it would be as short. A damped step of an attempt that met its
// block moved some unknown by 1e-5 of its size or more; a column that
// cannot be solved (80 trays and more at a reflux of 1e6 kmol/h) comes to
// rest so with steps of 1e-9 of its sizes and less, and took three such
// steps more.
inline const double kStuckStep = std::sqrt(DBL_EPSILON);

// How far a step from x to `to` moved an unknown, against the unknown's own
// size: the larger of its two values, or the least normal number where
// both are zero. Neither the unknown's SCALE nor a unit floor enters it: a
// SCALE of 1e9 made every damped step look like none, and the unit floor
// every step of an unknown whose root is 1e-15 (a trace phase's factor).
inline double MovedShare(double x, double to) {
  const double size = std::max({std::fabs(x), std::fabs(to), DBL_MIN});
  return std::fabs(to - x) / size;
}

// A coupled block whose every residual is met against its row's scale, but
// not against the size of its own terms (a row whose terms nearly cancel),
// leaves its merit nothing to lower but rounding: an attempt that stands so
// for this many steps running has stalled. A solved block passes through
// that state for a step or two, as its last steps take the rows whose terms
// are small. The row scales are taken at the unit floor for it, whatever
// the unknowns' SCALEs: a large one meets a block from its start. A step
// is counted only within the square root of the tolerance of the size of
// the terms, where a Newton step meets it but for rounding.
constexpr int kUnmetSteps = 5;

// An attempt by the line search ends once this many of its last
// 2 kDampedSteps steps were carried by a damped step: the Newton direction
// no longer leads downhill (the merit falls at no fraction of it) or there
// is none (the Jacobian is singular there), and each of those steps costs a
// damped step's factorisations and up to twenty trial points and more.
// Counted over a window rather than running: near a point where the merit
// has a floor above zero and the Jacobian loses rank, such steps come every
// other step, the ones between taken at fractions of 1e-5 of the Newton
// step (as dear in trial points), and the attempt ran on to its trial
// points' limit. An attempt that met its block had at most 3 in 8.
constexpr int kDampedSteps = 4;

// The trial points (each an evaluation of every residual of the block) an
// attempt at a coupled block may spend for each step it is allowed. A step
// the trust region takes at once costs one; a line search that backtracks
// far costs up to twenty, a damped step whose damping rises many times some
// tens more, and an attempt of such steps that still makes a little progress
// at each would run to its step limit at that price: a column of 1000 trays
// that does not solve spent 15 times a solved one's time so. The attempt
// ends when its trial points reach this many times its step limit (the
// most a solved case was seen to need is about 7 per step, in a line search
// with the scales of each point).
constexpr int kTrialsPerStep = 8;

// The rules themselves, each on the history of an attempt: lowest[n] is the
// least largest scaled residual up to its step n, lowestMerit[n] the least
// merit up to it (each merit at the scales of its point); an entry is added
// at every step not met.

// Whether the last `span` steps left the least largest scaled residual above
// `fraction` of its value before them.
inline bool ResidualSlow(const std::vector<double>& lowest, std::size_t span, double fraction) {
  const std::size_t n = lowest.size();
  return n > span && lowest[n - 1] > fraction * lowest[n - 1 - span];
}

// The same and, with the scales of each point (not fixedScales), the merit
// above kStallMerit of its lowest before them.
inline bool Slow(const std::vector<double>& lowest, const std::vector<double>& lowestMerit, bool fixedScales,
                 std::size_t span, double fraction) {
  const std::size_t n = lowest.size() - 1;
  return ResidualSlow(lowest, span, fraction) && (fixedScales || lowestMerit[n] > kStallMerit * lowestMerit[n - span]);
}

// An attempt from the block's start (fromStart: not a stage of a homotopy)
// that has made no headway in its first kFirstSteps steps.
inline bool FirstStepsStalled(const std::vector<double>& lowest, const std::vector<double>& lowestMerit,
                              bool fixedScales, bool fromStart) {
  return fromStart && lowest.size() - 1 == static_cast<std::size_t>(kFirstSteps) &&
         Slow(lowest, lowestMerit, fixedScales, kFirstSteps, kFirstFraction);
}

// An attempt whose last kStallSteps steps did not halve its largest scaled
// residual.
inline bool WindowStalled(const std::vector<double>& lowest, const std::vector<double>& lowestMerit, bool fixedScales) {
  return Slow(lowest, lowestMerit, fixedScales, kStallSteps, kStallFraction);
}

// An attempt whose residuals have been met by the row scales alone, not by
// the size of their terms, for `unmetRun` steps running.
inline bool UnmetTooLong(int unmetRun) { return unmetRun >= kUnmetSteps; }

// A damped step whose largest move, against each unknown's own size
// (MovedShare), was `moved`: it came to rest.
inline bool CameToRest(bool damped, double moved) { return damped && moved <= kStuckStep; }

// The line search's record of its steps carried by a damped step, a bit
// each, the last step in the lowest bit: `bits` with the step just taken.
inline unsigned RecordDamped(unsigned bits, bool damped) { return (bits << 1) | (damped ? 1u : 0u); }
// Whether kDampedSteps of the last 2 kDampedSteps steps were so carried.
inline bool DampedTooOften(unsigned bits) {
  const unsigned window = (1u << (2 * kDampedSteps)) - 1u;
  return __builtin_popcount(bits & window) >= kDampedSteps;
}

// An attempt that has evaluated `trials` trial points with `maxIterations`
// steps allowed: it has spent its trial points.
inline bool TrialsSpent(int trials, int maxIterations) { return trials >= kTrialsPerStep * maxIterations; }

// An attempt at its step `step` of `maxIterations` allowed: it has taken
// every step allowed.
inline bool StepsSpent(int step, int maxIterations) { return step >= maxIterations; }

// Whether the last step, `step` long, leaves its rounding on the value x it
// produced above the tolerance: a value that a step far larger than itself
// produced carries that step's rounding, and one more Newton step sets it to
// its own precision.
inline bool CarriesRounding(double step, double x, double tolerance) {
  return DBL_EPSILON * std::fabs(step) > tolerance * std::fabs(x);
}

}  // namespace kvt::solver
