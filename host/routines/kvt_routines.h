// The stand-in's own procedure routines: those whose result follows plainly
// from the procedure's name and arguments, each with its source beside it.
// The registry starts with all of them. A procedure whose relation is not
// plain has no routine here: its calls fail with the registry's "no routine"
// diagnostic until a test or a user registers one.
#pragma once
#include <vector>

#include "kvt_procedures.h"

namespace kvt {

// The numeric utilities: division, limits, ramps, copies, the solution mode,
// the phase factor, the log-mean temperature difference and vector products.
const std::vector<InstalledRoutine>& NumericRoutines();
// Every routine of the stand-in: the numeric, equipment, pipe and property
// routines.
const std::vector<InstalledRoutine>& StandardRoutines();

// The entries the library's procedures name for which the stand-in has no
// routine, and why: a user routine, or a procedure whose relation neither its
// name nor its arguments make plain.
const std::vector<AbsentRoutine>& AbsentRoutines();

}  // namespace kvt
