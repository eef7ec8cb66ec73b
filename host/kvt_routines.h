// The stand-in's own procedure routines: those whose result follows plainly
// from the procedure's name and arguments, each with its source beside it.
// The registry starts with all of them. A procedure whose relation is not
// plain has no routine here: its calls fail with the registry's "no routine"
// diagnostic until a test or a user registers one.
#pragma once
#include <vector>

#include "kvt_procedures.h"

namespace kvt {

// The stand-in's routines install themselves in the runtime's registry, as a
// procedure library of the platform would be found.
using StandardRoutine = InstalledRoutine;

// The numeric utilities: division, limits, ramps, copies, the solution mode,
// the phase factor, the log-mean temperature difference and vector products.
const std::vector<StandardRoutine>& NumericRoutines();
// Every routine of the stand-in: the numeric, equipment, pipe and property
// routines.
const std::vector<StandardRoutine>& StandardRoutines();

// The entries the library's procedures name for which the stand-in has no
// routine, and why: a user routine, or a procedure whose relation neither its
// name nor its arguments make plain.
const std::vector<AbsentRoutine>& AbsentRoutines();

}  // namespace kvt
