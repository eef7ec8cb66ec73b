// Property routines of the library "Ostrel" (Fortran convention): T in C, P
// in bar, compositions as mole fractions over the components of the call's
// component list, in that list's order.
#include "kvt_property_routines.h"

#include "kvt_routine_support.h"

namespace kvt {
namespace {

// "RQ55IF_spactliq": liquid activity coefficients (inputs T, P, mole
// fractions; one coefficient per component). The ideal package's liquid is an
// ideal solution: every coefficient is 1.
KVT_ROUTINE(spactliq) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1});
  if (!c.Finite({0, 1}) || c.OutputSize(0) != c.Elements(2)) return c.Fail(kRoutineBadInput);
  for (int i = 0; i < c.OutputElements(); ++i) c.Put(i, Grad(1.0));
  c.Finish();
}

}  // namespace

const std::vector<StandardRoutine>& PropertyRoutines() {
  static const std::vector<StandardRoutine> routines = {
      {"Ostrel", "RQ55IF_spactliq", spactliq},
  };
  return routines;
}

}  // namespace kvt
