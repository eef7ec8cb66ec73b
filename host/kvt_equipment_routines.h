// Routines of the equipment procedures that the stand-in carries itself,
// where what they compute follows plainly from their callers: vessel volumes
// from the geometry, the pipe wall friction factor and the relief valve's
// viscosity correction. The registry starts with them beside the standard
// routines.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<StandardRoutine>& EquipmentRoutines();

}  // namespace kvt
