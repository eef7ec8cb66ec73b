// The stand-in's own procedure routines: those whose result follows plainly
// from the procedure's name and arguments, each with its source beside it.
// The registry starts with all of them. A procedure whose relation is not
// plain has no routine here: its calls fail with the registry's "no routine"
// diagnostic until a test or a user registers one.
#pragma once
#include <vector>

#include "kvt_procedures.h"

namespace kvt {

struct StandardRoutine {
  const char* library;
  const char* entry;
  KX_ProcedureRoutine routine;
  // The compatibility level the routine's library offers at least (0: the
  // registry's default).
  int level = 0;
};

// The numeric utilities: division, limits, ramps, copies, the solution mode,
// the phase factor, the log-mean temperature difference and vector products.
const std::vector<StandardRoutine>& NumericRoutines();
// Every routine of the stand-in: the numeric, equipment, pipe and property
// routines.
const std::vector<StandardRoutine>& StandardRoutines();

// An entry the library's procedures name for which the stand-in has no
// routine, and why: a user routine, or a procedure whose relation neither its
// name nor its arguments make plain.
struct AbsentRoutine {
  const char* entry;
  const char* reason;
};
const std::vector<AbsentRoutine>& AbsentRoutines();
// Why the stand-in has no routine for an entry, or null when it says nothing
// of it.
const char* AbsentRoutineReason(const char* entry);

}  // namespace kvt
