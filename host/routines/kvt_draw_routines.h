// Routines of the draw-characteristic procedures that the stand-in carries
// itself: how much of a requested draw a vessel or stage delivers as its
// holdup nears empty, and how much overflows as it nears full.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<InstalledRoutine>& DrawRoutines();

}  // namespace kvt
