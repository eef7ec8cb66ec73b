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

// The stand-in's own routine for a library's entry (the library's name
// ignoring case), as a new session's registry holds it; null where it has
// none. Whoever registers a routine meaning the stand-in's takes this one.
KX_ProcedureRoutine StandardRoutine(const char* library, const char* entry);

// A routine a test or a case registers in place of the stand-in's own, to
// give values of its choosing (a heat capacity held constant, a property of
// a component the table lacks), takes no input the stand-in's routine
// refuses: it asks that routine first, with its own call's arguments. False,
// the call failed as the stand-in's routine failed it and its reason said,
// where that routine refuses the inputs; true where it takes them, where it
// fails only for want of component data (kRoutineNoData: the double gives
// what the table lacks), or where the stand-in has no routine for the entry.
// The call's outputs and failure flag are then the double's to write, and
// its derivatives, left at 0, too.
bool StandardRoutineTakes(const char* library, const char* entry, double* in, int* inSizes, double* out, int* outSizes,
                          int* offsets, int* outOffsets, int* failure, int* control, double* work, int* workLength,
                          double* derivatives, int* outputElements, int* inputValues, int* callType);

// The entries the library's procedures name for which the stand-in has no
// routine, and why: a user routine, or a procedure whose relation neither its
// name nor its arguments make plain.
const std::vector<AbsentRoutine>& AbsentRoutines();

}  // namespace kvt
