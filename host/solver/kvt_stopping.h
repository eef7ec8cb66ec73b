// The rules by which an attempt at a block stops short of a solution: the
// windows of steps over which it must make headway, and its limit of trial
// points.
#pragma once
#include <cfloat>
#include <cmath>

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
const double kFirstFraction = std::sqrt(kStallFraction);

// A damped step that moves no unknown by more than this share of its scale
// (the square root of the machine's precision) leaves the block where it
// was: the Newton direction led nowhere and the damped step's own descent
// has come to rest at a point that is no solution, where the steps after it
// would be as short. A damped step of an attempt that met its block moved
// some unknown by 1e-5 of its scale or more; a column that cannot be solved
// (80 trays and more at a reflux of 1e6 kmol/h) comes to rest so with
// steps of 1e-9 of its scales and less, and took three such steps more.
const double kStuckStep = std::sqrt(DBL_EPSILON);

// A coupled block whose every residual is met against its row's scale, but
// not against the size of its own terms (a row whose terms nearly cancel),
// leaves its merit nothing to lower but rounding: an attempt that stands so
// for this many steps running has stalled. A solved block passes through
// that state for a step or two, as its last steps take the rows whose terms
// are small.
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

}  // namespace kvt::solver
