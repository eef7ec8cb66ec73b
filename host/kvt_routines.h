// The stand-in's own procedure routines: those whose result follows plainly
// from what their callers rely on (a quotient, a quantity granted against a
// lower limit, a ramp, a square root). The registry starts with them.
#pragma once
#include <vector>

#include "kvt_procedures.h"

namespace kvt {

struct StandardRoutine {
  const char* library;
  const char* entry;
  KX_ProcedureRoutine routine;
};

const std::vector<StandardRoutine>& StandardRoutines();

}  // namespace kvt
