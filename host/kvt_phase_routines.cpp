// The phase characteristic of a vessel draw. The controlling quantity x (a
// liquid volume, or the vessel pressure) lies between a lower end xlo (the
// heel volume, or P_MIN) and an upper end xhi (the vessel volume, or
// P_MAX). The draw delivers nothing at the lower end and all of what is
// asked once x stands a lower width above it, linear between: a vessel
// cannot be drawn below its heel or its minimum pressure. The overflow is
// zero until x comes within an upper width of the upper end and rises
// linearly to the flow limit F_MAX at it: what a full vessel cannot hold
// leaves as overflow (a liquid spill, or the vapour vent at P_MAX). Each
// width is a limit input: a negative limit is that fraction of the range
// xhi - xlo (the volume limits, "fraction of range"), a positive one a width
// in x's own unit (the pressure limits, bar).
#include "kvt_phase_routines.h"

#include <cmath>

#include "kvt_routine_support.h"

namespace kvt {
namespace {

// The narrowest ramp: a zero limit still ramps over this much.
constexpr double kNarrowest = 1e-9;

// 0 below 0, 1 above 1, t between.
Grad Clamp01(const Grad& t) {
  if (t.v <= 0.0) return Grad(0.0);
  if (t.v >= 1.0) return Grad(1.0);
  return t;
}

// The width a limit input stands for over a range.
Grad Width(const Grad& limit, const Grad& range) {
  Grad w = limit.v < 0.0 ? -limit * range : limit;
  if (w.v < kNarrowest) w = Grad(kNarrowest);
  return w;
}

// "RQ55IF_spchrx": inputs the scale of the first output (1.0 for a draw
// fraction), x, F_MAX, xlo, xhi, the lower and the upper limit, and the form
// (1 volume, 0 pressure; the relation is the same); outputs the delivered
// share times the scale and the overflow molar flow. An empty or inverted
// range fails.
KVT_ROUTINE(spchrx) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0});
  if (!c.Finite({0, 1, 2, 3, 4, 5, 6}) || c.Real(4) <= c.Real(3) || c.Real(2) < 0.0) return c.Fail(kRoutineBadInput);
  const Grad scale = c.Var(0), x = c.Var(1), fmax = c.Var(2), lo = c.Var(3), hi = c.Var(4);
  const Grad range = hi - lo;
  const Grad lower = Width(c.Var(5), range), upper = Width(c.Var(6), range);
  c.Put(0, scale * Clamp01((x - lo) / lower));
  c.Put(1, fmax * Clamp01((x - (hi - upper)) / upper));
  c.Finish();
}

}  // namespace

const std::vector<StandardRoutine>& PhaseRoutines() {
  static const std::vector<StandardRoutine> routines = {
      {"Ostrel", "RQ55IF_spchrx", spchrx},
  };
  return routines;
}

}  // namespace kvt
