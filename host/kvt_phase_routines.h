// Routines of the phase-characteristic procedures that the stand-in carries
// itself: the share of a draw a vessel delivers and its overflow, from the
// holdup that feeds the draw.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<StandardRoutine>& PhaseRoutines();

}  // namespace kvt
