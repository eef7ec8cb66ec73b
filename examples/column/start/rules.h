// The numbers by which the column's start (examples/column/start/start.h) finds its
// stages' bubble points, ends its runs, limits its steps and chooses its
// fallbacks. Each is a largest balance over the size of its terms where it
// bounds a balance.
#pragma once
#include <cstddef>

#include "kvt_solver.h"

namespace kx_examples {

// The solve's tolerance: the largest residual over the size of its terms at
// which it counts an equation met (kvt::SolveOptions::tolerance).
constexpr double kSolveTolerance = kvt::SolveOptions().tolerance;

// The bubble point (BubblePoint, BubblePointKelvin): its Newton's method
// takes at most kBubbleMostSteps steps, its slope by central differences
// kBubbleDifference K apart, each step at most kBubbleLongestStep K, until a
// step is below kBubbleSettled K.
constexpr int kBubbleMostSteps = 100;
constexpr double kBubbleDifference = 1e-3, kBubbleLongestStep = 20.0, kBubbleSettled = 1e-12;
// Where BubblePointKelvin starts its Newton's method, and the range it
// accepts its answer in (K): the vapour pressures' range of use.
constexpr double kBubbleFrom = 350.0, kBubbleLowest = 250.0, kBubbleHighest = 500.0;

// The runs of the stages' Newton steps together.
//
// A run ends once its largest balance is at most kSettled, or after
// kMostSteps steps.
constexpr double kSettled = 1e-14;
constexpr int kMostSteps = 300;
// The first run ends once the last kStalledSteps of its Newton steps have
// not lowered its largest balance to kStalledFall of where it stood before
// them (a front far from the column's, which each step moves by parts in a
// thousand), and the later runs take over, each to its end.
constexpr int kStalledSteps = 20;
constexpr double kStalledFall = 0.5;
// Newton's steps stalled at kStalledNear or below take to pseudo-transient
// steps in the same run, their time step grown by kLeastGrowthAgain at the
// least, and those end once the run stands within the solve's tolerance and
// its least largest balance has not fallen for kStalledSteps steps. Near
// the tolerance, the Jacobian of differences of a column with both products
// pure (its front free to move along the column, the Jacobian all but
// singular that way) leaves Newton's full steps lowering the largest
// balance by about a hundredth each, where the holdup of the
// pseudo-transient steps settles it in a few tens. Stalled there, the run
// from the feed's composition never ended lower in the columns swept.
constexpr double kStalledNear = 4e-9;
// The Jacobian's central differences: kOddsDifference in a stage's
// log-odds, kVapourDifference of a vapour flow (of 1 kmol/h at the least).
// Each step is cut to move no log-odds by more than kLongestOddsStep and no
// vapour flow by more than kLongestVapourStep of it; a Newton step is
// tried whole and then halved, at most kMostHalvings times (to a 64th),
// until the squares of the balances fall.
constexpr double kOddsDifference = 1e-5, kVapourDifference = 1e-6;
constexpr double kLongestOddsStep = 4.0, kLongestVapourStep = 0.2;
constexpr int kMostHalvings = 6;
// The start's quick profile (the flat profile stepped from the product the
// overall balance fixes) is kept where its first run settles it to the
// solve's tolerance within kQuickSteps steps; a step of that run after its
// first that leaves its largest balance above the tolerance and above
// kQuickFall of where it stood ends it.
constexpr int kQuickSteps = 10;
constexpr double kQuickFall = 0.1;
// Ten times kSettled: the balances' rounding (a tall column's very pure top
// holds them near 4e-14). A run's pseudo-transient steps end within it once
// the run has taken a step: they would only wander there. An estimate within
// it is not run again.
constexpr double kRounding = 1e-13;
// A tenth of the solve's tolerance. A run no fraction of whose Newton step
// lowers the squares of the balances ends where they are within it: the
// step's Jacobian, of central differences, is good to some 1e-10 of its
// terms, and near a pinch its steps go no further.
constexpr double kNewtonEnough = kSolveTolerance / 10.0;

// The pseudo-transient steps' time step (TransientTimeStep): a step whose
// largest balance ends at kTransientRefusedAbove times where it stood or
// above is refused and cuts the time step to kTransientRefusedCut of it; a
// step taken grows it by the balances' ratio, at most kMostTransientGrowth
// times and, where the balance fell, at least kLeastGrowth times in a run
// (kLeastGrowthAgain in the run made again where the first creeps) and
// kLeastCompositionsGrowth times in the compositions'; where the balance
// did not fall it goes to kTransientRising of it (in a run, to the
// balances' ratio where that is more). The compositions' steps move no
// log-odds by more than kLongestTransientOddsStep.
constexpr double kTransientRefusedAbove = 10.0, kTransientRefusedCut = 0.25, kMostTransientGrowth = 10.0;
constexpr double kLeastGrowth = 0.5, kLeastGrowthAgain = 1.1, kLeastCompositionsGrowth = 2.0;
constexpr double kTransientRising = 0.5, kLongestTransientOddsStep = 2.0;

// The compositions for the flows held (the bubble-point method's inner
// loop).
//
// They end at kCompositionsSettled, after at most kMostCompositionSteps
// Newton steps and kMostTransientSteps pseudo-transient ones, or at the
// first Newton step that the line search cut short and that ends within
// kNewtonEnough: the front between pure products then moves along its
// pinch by the balances' rounding, each step a small part of Newton's.
constexpr double kCompositionsSettled = 1e-12;
constexpr int kMostCompositionSteps = 100, kMostTransientSteps = 500;
// Their Newton steps are halved until the balances fall, to
// kShortestCompositionStep at the least, where the pseudo-transient steps
// take over: each trial finds every stage's bubble point again, and those
// steps take further a step that lowers the balances only at a hundredth of
// its length. A step the search cut to below kCreepingStep of its length
// that leaves the largest balance above kCreepingFall of where it stood
// ends the Newton steps too.
constexpr double kShortestCompositionStep = 1e-2;
constexpr double kCreepingStep = 1.0 / 16.0, kCreepingFall = 0.99;
// Their pseudo-transient steps end once kMostSaturatedSteps steps in a row
// have ended with a balance at kSaturated of its terms or above, or once
// kMostSaturatedSteps of the last kSaturatedWindow have and the least
// largest balance has not fallen for more than kTrappedWithoutFall steps.
// Such a balance is that of a stage trapped far purer than both its
// neighbours: what enters it is all but nothing beside what leaves it or
// the reverse, and no step of its own log-odds brings it back; the flows'
// next pass moves the profile off the trap. The window catches stages
// trapped by turns, which break a count in a row; the count of steps since
// the least balance fell lets steps that only pass such stages on their
// way to settling go on.
constexpr double kSaturated = 0.5;
constexpr int kMostSaturatedSteps = 20, kTrappedWithoutFall = 80;
constexpr std::size_t kSaturatedWindow = 30;

// The compositions for the flows held and the flows from the energy
// balances for the compositions held are found in turn kFlowPasses times,
// and then on, to at most kMostFlowPasses, while each pass settles its
// compositions and changes the flows by at most kFlowsContract of the pass
// before, where neither product is pure (each product's minor fraction at
// kPureProduct or above): near the least reflux the passes converge
// geometrically, where a pure product's front moves far at the flows'
// smallest change and the stages' steps together settle what the passes
// leave.
constexpr int kFlowPasses = 3, kMostFlowPasses = 40;
constexpr double kFlowsContract = 0.5, kPureProduct = 1e-6;
// The passes end once a pass changes no flow by kFlowsSettled of the feed.
constexpr double kFlowsSettled = 1e-10;

// An estimate that ends above kMadeAgainAbove is made again from the start
// with the other set of partials of the balances, and the lower kept.
constexpr double kMadeAgainAbove = 1e-6;

// A front moved to the column's overall benzene balance
// (FrontMovedToTheBalance).
//
// How far (in log-odds) an end's product must lie past the balance's for
// its front to be moved: a settled estimate's ends stand within rounding of
// it (fed on tray 5 of 10, 0.0483130 against 0.0483130), a front in the
// wrong place leaves them far past it (fed on tray 594 of 790 trays at a
// reflux of 3641.41 kmol/h with 44.2659 kmol/h of distillate, the first
// estimate's bottoms at ln 1e-6 against the balance's ln 0.103).
constexpr double kPastTheBalance = 1.0;
// The least fraction of either component the balance must leave a product
// for its front to be moved: below it the balance's difference is its
// terms' rounding (fed on tray 20 of 150 at a reflux of 500 kmol/h with
// 55.4683 kmol/h of distillate, the distillate's 1 - 1e-14 leaves the
// bottoms 1e-14 benzene, where both products are pure to rounding and the
// estimate settles in two steps).
constexpr double kBalanceResolved = 1e-8;

}  // namespace kx_examples
