// Routines of the pipe procedures that the stand-in carries itself: the wall
// friction factor, the pressure drops and liquid holdup of a pipe element,
// the holdup and friction coefficient of a point of a pipe with a momentum
// balance, and a flow's holdup, frictional gradient and drop over a length
// at constant properties, from the textbook correlations their option texts
// name.
#pragma once
#include <vector>

#include "kvt_routines.h"

namespace kvt {

const std::vector<InstalledRoutine>& PipeRoutines();

// The Darcy friction factor by Churchill's correlation (Reynolds number > 0,
// relative roughness >= 0).
double ChurchillFrictionFactor(double reynolds, double roughness);

}  // namespace kvt
