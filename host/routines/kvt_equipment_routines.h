// Routines of the equipment procedures that the stand-in carries itself,
// where what they compute follows plainly from their callers: vessel volumes
// and wetted areas from the geometry, the relief valve's viscosity correction
// and its Simpson and Diener integrations of the expansion path, pump and
// compressor curve families, the user valve table and the system library's
// table interpolation.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<InstalledRoutine>& EquipmentRoutines();

}  // namespace kvt
