// What the Tubrex coolant and kinetics submodels share: the guard on their
// number of cells or points.
#pragma once
#include "frame/frame.h"

namespace tubrex {

// True when the cell or point count `count` is at least `minimum`. Below it
// the caller's equations would divide by zero or address elements its sets
// do not hold, so it sends none of them. A fresh model has NPTS 0 until the
// reactor that holds it sets its cells, so this is the unconfigured state,
// not a fault: nothing is reported.
inline bool HasCells(kx::EqnSink& s, KX_INTEGERPARAMETER& count, int minimum) { return s.val(count) >= minimum; }

}  // namespace tubrex
