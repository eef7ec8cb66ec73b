// What the files of the column's start share (examples/column/start/start.h): a
// stage's liquid held by its log-odds and its equilibrium, the stages'
// component balances, the stages' steps together, and the profile stepped
// from the products.
#pragma once
#include <cstddef>
#include <vector>

#include "examples/column/start/start.h"

namespace kvt::thermo {
struct Component;
}

namespace kx_examples {

// Every member of StageEstimate, each a value per stage, and those of its
// temperatures and compositions (all but the flows).
using StageMember = std::vector<double> StageEstimate::*;
constexpr StageMember kCompositionMembers[] = {&StageEstimate::kelvin, &StageEstimate::x,  &StageEstimate::xt,
                                               &StageEstimate::y,      &StageEstimate::yt, &StageEstimate::lx,
                                               &StageEstimate::lxt,    &StageEstimate::kb, &StageEstimate::kt};
constexpr StageMember kStageMembers[] = {&StageEstimate::kelvin, &StageEstimate::x,  &StageEstimate::xt,
                                         &StageEstimate::y,      &StageEstimate::yt, &StageEstimate::v,
                                         &StageEstimate::l,      &StageEstimate::lx, &StageEstimate::lxt,
                                         &StageEstimate::kb,     &StageEstimate::kt};

// d ln Psat / dT (1/K) by central differences.
double LnPressureSlope(const kvt::thermo::Component& c, double kelvin);

// The liquid of log-odds u = ln(xB / xT): both fractions and their
// logarithms, each to its own precision at any u.
struct LiquidOfOdds {
  double xb, xt, lnXb, lnXt;
};
LiquidOfOdds LiquidOf(double u);

// Stage j's liquid of log-odds u at its bubble point (from the stage's
// temperature) at p bar, and the vapour in equilibrium with it.
void Equilibrium(StageEstimate& s, std::size_t j, double u, double p);

// The logarithm of stage j's fraction of its minor component.
double LnMinor(const StageEstimate& s, std::size_t j);

// Stage j's benzene balance, what enters less what leaves, taken in
// benzene where `benzene` is set and otherwise in toluene (StageBalanceIn),
// or in the stage's minor component (StageBalance); `terms` is the size of
// its terms.
double StageBalanceIn(const StageEstimate& s, int j, bool benzene, double lin, double vin, double feed, double zb,
                      double l, double v, double& terms);
double StageBalance(const StageEstimate& s, int j, double lin, double vin, double feed, double zb, double l, double v,
                    double& terms);

// Each stage's temperature and compositions of `from` into `to`, its flows
// left.
void HoldCompositions(StageEstimate& to, const StageEstimate& from);

// The runs of the stages' steps together: all in their order, or the first
// alone, of at most kQuickSteps steps.
enum class StagesRuns { All, Quick };

// The estimate e of log-odds u made exact by the stages' steps together,
// its runs and steps counted into `end`; returns the largest balance over
// its terms at the estimate it leaves in e and u.
double SolveStagesTogether(const ColumnSpecification& spec, StageEstimate& e, std::vector<double>& u, EstimateEnd& end,
                           StagesRuns runs = StagesRuns::All);

// The profile `from` with its compositions stepped stage by stage from the
// end whose product the overall benzene balance fixes, over the flows of
// `from`; false, `to` untouched, where it cannot be made.
bool ProfileSteppedFromTheProducts(const ColumnSpecification& spec, const StageEstimate& from, StageEstimate& to);

// The profile of StageProfile, without its neighbours' profiles: where
// `fromNeighbours` is set, the one of StageProfile itself.
StageEstimate OwnProfile(const ColumnSpecification& spec, EstimateEnd* end, bool fromNeighbours);

}  // namespace kx_examples
