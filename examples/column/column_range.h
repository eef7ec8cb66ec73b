// Whether a solved benzene-toluene column stands where its stages can: an
// equilibrium stage holds a liquid and a vapour together only at the
// liquid's bubble point at the stage's pressure. A solve whose equations hold
// may still end elsewhere (at a reflux the trays cannot pass, the trays fill
// with liquid and their vapour space is gone, far below the liquid's boiling
// point); such a column is not a solution of the column.
#pragma once
#include <string>
#include <vector>

#include "examples/column/column_flowsheet.h"
#include "examples/column/start/start.h"

namespace kx_examples {

// How far (K) a stage's temperature may lie from its liquid's bubble point
// and the stage still count as standing at it. Of a converged column, the
// condenser stands farthest from it, 5.9e-6 to 6.1e-6 K in 38 columns of 5
// to 1000 trays at refluxes of 15 to 40,000 kmol/h, every other stage nearer;
// the trays of an overfilled column stand tens of kelvin below it.
constexpr double kBubblePointTolerance = 1e-3;

// A stage of a profile that stands outside its range.
struct StageOutOfRange {
  std::string name;     // the profile row's name ("tray 3")
  double t = 0.0;       // its temperature, C
  double x = 0.0;       // its liquid's benzene
  double p = 0.0;       // its pressure, bar
  double bubble = 0.0;  // its liquid's bubble point at p, C (NaN: none)
};

// The rows of a solved profile (BenzeneTolueneColumn::Profile) whose
// temperature is not their liquid's bubble point at their pressure, within
// kBubblePointTolerance, in the profile's order: every row whose liquid and
// vapour are in equilibrium (the condenser's outlet, the drum, the trays
// and the reboiler). A value that is not a number is out of range too.
std::vector<StageOutOfRange> StagesOutOfRange(const std::vector<ProfileRow>& rows);

// The names of the stages, runs of consecutive trays written as one
// ("tray 1 to tray 10, reboiler"), at most `most` items, then how many
// stages more.
std::string StageNames(const std::vector<StageOutOfRange>& stages, std::size_t most);

// How many times its own volume a tray's liquid may take at the drive's
// start, where every stage stands at its liquid's bubble point with the
// flows of its balances, and the column still be solved. A solution with
// every stage at its bubble point meets the start's balances, and has its
// flows: a tray whose liquid there takes more than its volume leaves its
// vapour no room, and the solve holds it away from its bubble point. Ten
// trays fed on tray 5 with 50 kmol/h of distillate: at a reflux of 42,390
// kmol/h the last tray's liquid takes 0.99999 of its volume and every stage
// solves at its bubble point; at 42,391 it takes 1.000005 of it and the
// solve leaves that tray 0.0017 K below its bubble point, at 42,400
// (1.00014) 0.047 K, past kBubblePointTolerance. Of 400 columns drawn at
// refluxes of 30,000 to 60,000 kmol/h, none whose start put more than this
// on a tray solved (104 failed, 76 held out of range); below it the solve
// tells.
constexpr double kOverfilled = 1.01;

// The trays whose liquid takes more than kOverfilled times their volume, in
// their order.
std::vector<BenzeneTolueneColumn::TrayLiquid> TraysOverfilled(
    const std::vector<BenzeneTolueneColumn::TrayLiquid>& trays);

// kx-column's solve of a driven column (BenzeneTolueneColumn::Drive): none
// where its start overfills a tray (TraysOverfilled), the column's result
// left as it was, unsolved; else the solve (BenzeneTolueneColumn::Solve).
// Returns the trays overfilled. Past what its trays carry, a solve from the
// start is chaotic: it may hold its equations at trays full of liquid, far
// below their bubble point, or fail after tens of Newton steps on the
// stages' block, and which one moves with the start's last digits (439
// trays fed on tray 2 with 74.1411 kmol/h of distillate: at a reflux of
// 69,050.5 kmol/h it failed, at 69,050.6 it failed after 42 coupled steps
// and 402 trial points, four times the drive's time, at 69,051 it held at
// trays full of liquid; a start alike to 5e-13 of its fractions held at
// 69,050.6 as well).
std::vector<BenzeneTolueneColumn::TrayLiquid> SolveWhereTheTraysHoldIt(BenzeneTolueneColumn& column);

// kx-column's account of the solve, printed after the profile, its status
// first: a converged column whose stages all stand at their liquid's
// bubble point (its sizes and steps on one line); a converged column with
// stages out of their range (which, how far the farthest is, then the
// sizes and steps); or a failed solve (its reason, then what each count
// is, then the free variables left out, a few by name). `solved` tells a
// solved column.
std::string SolveReport(const kvt::SolveResult& r, const std::vector<ProfileRow>& rows, bool& solved);

// kx-column's account of a column whose start overfills the trays `over`
// (TraysOverfilled) of its `stages` stages: out of range, which trays, the
// fullest, and that the profile printed is the start, not a solution.
std::string OverfilledReport(const std::vector<BenzeneTolueneColumn::TrayLiquid>& over, std::size_t stages);

}  // namespace kx_examples
