// The start of the benzene-toluene column (tools/column_flowsheet.h): the
// column's specification, the bubble point of its liquids, and a profile of
// its stages that solves their component and energy balances, from which
// the column program's solve starts. It reads the stand-in's ideal package
// (Raoult's law, Antoine's vapour pressures) and nothing of the flowsheet.
#pragma once
#include <vector>

#include "kvt_solver.h"
#include "tools/column_limits.h"

namespace kvt::thermo {
struct Component;
}

namespace kx_examples {

struct ColumnSpecification {
  int trays = 10;
  int feedTray = 5;           // counted from the top tray
  double feed = 100.0;        // kmol/h
  double feedBenzene = 0.5;   // mole fraction
  double feedT = 92.0729;     // C
  double feedH = 0.0408126;   // GJ/kmol
  double distillate = 50.0;   // kmol/h
  double reflux = 100.0;      // kmol/h
  double pressure = 1.01325;  // bar
};

// The feed as a saturated liquid at the column's pressure: its temperature
// (C) at its bubble point (BubblePointKelvin) and its molar enthalpy
// (GJ/kmol) set into the specification.
void SaturatedLiquidFeed(ColumnSpecification& spec);

// The column of `trays` trays fed on `feedTray` at a reflux of `reflux`
// kmol/h with `distillate` kmol/h of distillate, its feed a saturated liquid,
// the rest as the specification's defaults.
ColumnSpecification SaturatedFeedColumn(int trays, int feedTray, double reflux, double distillate);

// The bubble point (K) of a benzene-toluene liquid of fractions xb and xt
// (each to its own precision, so that a trace of either keeps its digits) at
// p bar: Newton's method on ln(xb Psat,B + xt Psat,T) = ln p, which is
// nearly linear in the temperature, from `kelvin`, its slope by central
// differences kBubbleDifference K apart, each step at most
// kBubbleLongestStep, until a step is below kBubbleSettled. NaN where a step
// is not a number or kBubbleMostSteps steps end above kBubbleSettled: it
// has not converged. The start and the range check both take it.
double BubblePoint(double xb, double xt, double p, double kelvin);
constexpr int kBubbleMostSteps = 100;
constexpr double kBubbleDifference = 1e-3, kBubbleLongestStep = 20.0, kBubbleSettled = 1e-12;

// Where BubblePointKelvin starts its Newton's method, and the range it
// accepts its answer in (K): the vapour pressures' range of use.
constexpr double kBubbleFrom = 350.0, kBubbleLowest = 250.0, kBubbleHighest = 500.0;

// The bubble point (K) of a liquid with benzene fraction zBenzene at bar
// (BubblePoint from kBubbleFrom); NaN where it lies outside kBubbleLowest to
// kBubbleHighest, the fraction outside 0 to 1 or the pressure is not above 0.
double BubblePointKelvin(double zBenzene, double bar);

const kvt::thermo::Component& Benzene();
const kvt::thermo::Component& Toluene();
// A liquid's and a vapour's molar enthalpy (J/kmol) of fractions b and t of
// benzene and toluene at kelvin.
double LiquidEnthalpyOf(double xb, double xt, double kelvin);
double VapourEnthalpyOf(double yb, double yt, double kelvin);

// The column's profile: the trays (1 to n, from the top) and the reboiler
// (n + 1), each an equilibrium stage at the column's pressure (every stage
// at its liquid's bubble point), the top tray's vapour condensed totally
// and returned as the reflux, the flows from the stages' energy balances
// (the bubble-point method: Seader and Henley, Separation Process
// Principles, section 10.3).
//
// Both components' fractions are kept, each to its own precision: in a long
// column with both products pure the lighter component falls to 1e-30 at
// the bottom and the heavier at the top, and a fraction taken as 1 less
// the other's loses such a trace entirely (1 - 1e-20 is 1). The place of the
// composition front along the column is set by those traces, so a profile
// that does not carry them leaves the front anywhere along a run of trays.
// Each stage's liquid is therefore held by its log-odds u = ln(xB / xT),
// from which xB = 1 / (1 + e^-u) and xT = 1 / (1 + e^u) each come to full
// precision, and each stage's balance is taken in its minor component,
// where its terms are of that component's size. Fed near the top of a tall
// column with a small distillate, the top's toluene falls far below what a
// double holds (about 1e-330 at the top of 800 trays fed on tray 791 with
// 7 kmol/h of distillate): there the fraction itself underflows to zero,
// and a balance taken in it has nothing left. So each balance is taken over
// its stage's own fraction of the minor component, every other stage's
// fraction of it over this one as the exponential of the difference of
// their logarithms, which the log-odds give at any size.
struct StageEstimate {
  // Per stage: temperature (K); benzene and toluene in the liquid and the
  // vapour; the vapour and liquid leaving (kmol/h); the logarithms of the
  // liquid's fractions; the K-values (vapour over liquid fraction).
  std::vector<double> kelvin, x, xt, y, yt, v, l, lx, lxt, kb, kt;
};

// The solve's tolerance: the largest residual over the size of its terms at
// which it counts an equation met (kvt::SolveOptions::tolerance).
constexpr double kSolveTolerance = kvt::SolveOptions().tolerance;

// The rules at which the profile's runs stop, each a largest balance over
// the size of its terms.
//
// A run of the stages' Newton steps together ends once its largest balance
// is at most kSettled, or after kMostSteps steps.
constexpr double kSettled = 1e-14;
constexpr int kMostSteps = 300;
// The first run's Newton steps end it once the last kStalledSteps of them
// have not lowered its largest balance to kStalledFall of where it stood
// before them, and the later runs (the first among them from the feed's
// composition) take over: from an estimate whose front the flows' passes
// left far from the column's (a low-reflux column, its top pure for the
// flows of constant molar overflow and near 0.99 for the energy
// balances'), each Newton step lowers the squares of the balances by parts
// in a thousand and the largest stands near 5e-4 of its terms for all 300
// steps, where the run from the feed's composition settles in some ten.
// The later runs take their steps to their end; after a first run so
// ended, the one from the feed's composition comes first.
constexpr int kStalledSteps = 20;
constexpr double kStalledFall = 0.5;
// A run's steps: the Jacobian's central differences kOddsDifference apart
// in a stage's log-odds and kVapourDifference of a vapour flow (of 1 kmol/h
// at the least) apart in it; each step cut to move no log-odds by more than
// kLongestOddsStep and no vapour flow by more than kLongestVapourStep of
// it, a Newton step halved at most kMostHalvings times (to a 64th) until
// the squares of the balances fall.
constexpr double kOddsDifference = 1e-5, kVapourDifference = 1e-6;
constexpr double kLongestOddsStep = 4.0, kLongestVapourStep = 0.2;
constexpr int kMostHalvings = 7;
// The balance a run's steps take is smooth where a stage's minor component
// changes: its scale mixes both components' terms (SmoothBalance,
// tools/column_start_steps.h).
// The pseudo-transient steps' time step (TransientTimeStep in the start):
// a step whose largest balance ends at kTransientRefusedAbove times where it
// stood or above is refused, and cuts the time step to kTransientRefusedCut
// of it; a step taken grows it by the balances' ratio, at most
// kMostTransientGrowth times and, where the balance fell, at least
// kLeastGrowth times in a run (kLeastGrowthAgain in the run made again
// where the first creeps) and kLeastCompositionsGrowth times in the
// compositions'; where the balance did not fall it goes to kTransientRising
// of it (in a run, to the balances' ratio where that is more). The
// compositions' steps move no log-odds by more than
// kLongestTransientOddsStep.
constexpr double kTransientRefusedAbove = 10.0, kTransientRefusedCut = 0.25, kMostTransientGrowth = 10.0;
constexpr double kLeastGrowth = 0.5, kLeastGrowthAgain = 1.1, kLeastCompositionsGrowth = 2.0;
constexpr double kTransientRising = 0.5, kLongestTransientOddsStep = 2.0;
// Ten times kSettled: the balances' rounding (a tall column's very pure top
// holds them near 4e-14). A run's pseudo-transient steps end within it once
// the run has taken a step: they would only wander there. An estimate within
// it is not run again.
constexpr double kRounding = 1e-13;
// A tenth of the solve's tolerance (1e-10 of the terms). A run no fraction
// of whose Newton step lowers the squares of the balances ends where they
// are within it: the step's Jacobian, of central differences, is good to
// some 1e-10 of its terms, and near a pinch its steps go no further there
// (fed on tray 50 of 100 at a reflux of 100 kmol/h, 2e-11 after four steps,
// which ninety pseudo-transient steps more took to 3e-13, the solve
// converging from either in the same steps).
constexpr double kNewtonEnough = kSolveTolerance / 10.0;
// The compositions for the flows held (the bubble-point method's inner
// loop) end at kCompositionsSettled, after at most kMostCompositionSteps
// Newton steps and kMostTransientSteps pseudo-transient ones, or at the
// first Newton step that the line search cut short and that ends within
// kNewtonEnough: the front between pure products then moves along its
// pinch by the balances' rounding, each step a small part of Newton's.
// Fed on tray 50 of 100 at a reflux of 100 kmol/h, the loop's later passes
// reach 5e-11 to 1e-9 in five or six whole steps, and every step after
// them is cut to 1e-4 to 0.1 of its length: they end at the first, and the
// stages' steps together settle the estimate to 5e-15 in 2 steps.
constexpr double kCompositionsSettled = 1e-12;
constexpr int kMostCompositionSteps = 100, kMostTransientSteps = 500;
// Their Newton steps are halved until the balances fall, to
// kShortestCompositionStep at the least, where the pseudo-transient steps
// take over: each trial finds every stage's bubble point again, and a step
// that lowers the balances only at a hundredth of its length is one that
// they take further (to 1e-6 of the balances' terms the search takes 7
// trials so, where halving until the balances fall takes 20). A step the
// search cut to below kCreepingStep of its length that leaves the largest
// balance above kCreepingFall of where it stood ends the Newton steps too:
// fed on tray 100 of 200 at a reflux of 100 kmol/h, the loop's last pass
// would take 28 Newton steps, each cut to below a sixteenth of its length,
// from 7.8e-5 to 7.4e-5 of the balances' terms in 266 trials, where 14
// pseudo-transient steps settle it to 1.6e-14.
constexpr double kShortestCompositionStep = 1e-2;
constexpr double kCreepingStep = 1.0 / 16.0, kCreepingFall = 0.99;
// Their pseudo-transient steps end once kMostSaturatedSteps steps in a row
// have ended with a balance at kSaturated of its terms or above, or once
// kMostSaturatedSteps of the last kSaturatedWindow have and the least
// largest balance has not fallen for more than kTrappedWithoutFall steps.
// Such a balance is that of a stage trapped far purer than both its
// neighbours: what enters it is all but nothing beside what leaves it or
// the reverse, and no step of its own log-odds brings it back (it stands at
// 1 of its terms whichever way they go). Fed on tray 400 of 800, three
// stages some 340 trays below the feed fall to log-odds near -46 between
// neighbours near -10 within thirty steps, and the steps would drift to
// their 500 in each of the loop's passes; ended there, the flows' next pass
// moves the profile off the trap. The window catches stages trapped by
// turns, which break a count in a row; the count of steps since the least
// balance fell lets steps that only pass such stages on their way to
// settling go on (fed on tray 644 of 854 at a reflux of 2092.05 kmol/h with
// 48.236 kmol/h of distillate, or on tray 126 of 493 at 1156.58 kmol/h with
// 54.6413: ended there, every estimate ends unsettled).
constexpr double kSaturated = 0.5;
constexpr int kMostSaturatedSteps = 20, kTrappedWithoutFall = 80;
constexpr std::size_t kSaturatedWindow = 30;
// The compositions for the flows held and the flows from the energy
// balances for the compositions held are found in turn kFlowPasses times,
// and then on, to at most kMostFlowPasses, while each pass settles its
// compositions and changes the flows by at most kFlowsContract of the pass
// before, where neither product is pure (each product's minor fraction at
// kPureProduct or above). Near the least reflux, both products' minor
// fractions at 0.05 and more, the passes converge geometrically: fed on
// tray 47 of 287 at a reflux of 22.79 kmol/h with 20.31 of distillate, each
// moves the flows by about a seventh of the one before (1.5, 0.14, 0.019,
// 0.0025 kmol/h, ...), to 3.5e-9 after eleven, from where the stages' steps
// together settle to 1e-13 in 13 steps, where after three the flows stand
// 0.0025 kmol/h off and the pinch at the feed leaves those steps' Jacobian
// nearly singular. Where a product is pure the front moves far at the
// flows' smallest change, and the stages' steps together settle what the
// passes leave: the passes end at kFlowPasses, as do passes whose
// compositions do not settle. Fed on the middle tray of 1000 at a reflux of
// 100 kmol/h, both products within 1e-85 of pure after three passes, each
// pass more would take the compositions' 500 trials again. Halving from
// 500 kmol/h (a first pass's move at a reflux of 8,586 kmol/h) to the 1e-10
// of the feed at which the passes end takes 36 passes, within
// kMostFlowPasses.
constexpr int kFlowPasses = 3, kMostFlowPasses = 40;
constexpr double kFlowsContract = 0.5, kPureProduct = 1e-6;
// The passes end once a pass changes no flow by kFlowsSettled of the feed.
constexpr double kFlowsSettled = 1e-10;
// An estimate that ends above kMadeAgainAbove is made again from the start
// with the other set of partials of the balances, and the lower kept.
constexpr double kMadeAgainAbove = 1e-6;

// How the profile's making ended.
struct EstimateEnd {
  double largest = 0.0;  // the largest balance over its terms of the profile kept
  int runs = 0;          // runs of the stages' Newton steps together made
  int steps = 0;         // steps of those runs, each a Jacobian and a solve
  // The compositions' trial profiles for the flows held, each the bubble
  // point of every stage.
  int trials = 0;
};

// The profile (above) of the column specified; where `end` is given, how its
// making ended.
StageEstimate StageProfile(const ColumnSpecification& spec, EstimateEnd* end = nullptr);

// The flat start: every stage at the feed's composition and its bubble
// point, the vapour in equilibrium with it, the flows of constant molar
// overflow.
StageEstimate FlatProfile(const ColumnSpecification& spec);

}  // namespace kx_examples
