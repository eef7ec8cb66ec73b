// Routines of the tray-rating procedures that the stand-in carries itself:
// a sieve tray's pressure drop, liquid volume, flooding and downcomer
// backup from its diameter and loads, for a column stage and for a stage of
// a numbered column.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<InstalledRoutine>& TrayRoutines();

}  // namespace kvt
