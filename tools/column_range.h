// Whether a solved benzene-toluene column stands where its stages can: an
// equilibrium stage holds a liquid and a vapour together only at the
// liquid's bubble point at the stage's pressure. A solve whose equations hold
// may still end elsewhere (at a reflux the trays cannot pass, the trays fill
// with liquid and their vapour space is gone, far below the liquid's boiling
// point); such a column is not a solution of the column.
#pragma once
#include <string>
#include <vector>

#include "tools/column_flowsheet.h"
#include "tools/column_start.h"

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

}  // namespace kx_examples
