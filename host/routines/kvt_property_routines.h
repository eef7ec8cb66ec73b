// Routines of the base library's property procedures that the stand-in
// carries itself: the ideal property package (ideal gas, ideal solution,
// Raoult's law) over the component list of the call, and textbook
// correlations from the components' constants where a property is not the
// ideal package's own (viscosities, conductivity, surface tension). The
// calling procedure brackets each call by its component list's
// BeginPropertiesCall and EndPropertiesCall, which tells the routines the
// components of the call.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<InstalledRoutine>& PropertyRoutines();

}  // namespace kvt
