// Draw characteristics. A draw takes a requested rate from a holdup; the
// holdup is a liquid volume or, for a vapour draw, a pressure. Near the empty
// end of its range the delivered rate falls linearly to nothing; near the
// full end an overflow rate rises linearly to the largest flow "F_MAX", so a
// full vessel spills rather than overfills. Both ramps are piecewise linear
// (the smooth-limit form of the utilities in kvt_routines.cpp):
//
//   delivered = rate * clamp01((x - low) / widthLow)
//   overflow  = F_MAX * clamp01((x - (high - widthHigh)) / widthHigh)
//
// Volumes: low is the heel volume, high the vessel volume, and the widths
// are the given fractions of the vessel volume (magnitudes). Pressures: low
// and high are the pressure limits and the widths are given in bar.
#include "kvt_draw_routines.h"

#include <cmath>

#include "kvt_routine_support.h"

namespace kvt {
namespace {

// The narrowest ramp: a zero width still ramps over this much.
constexpr double kMinimumWidth = 1e-6;

Grad Clamp01(const Grad& t) {
  if (t.v <= 0.0) return Grad(0.0);
  if (t.v >= 1.0) return Grad(1.0);
  return t;
}

Grad Width(const Grad& w) {
  Grad a = Abs(w);
  return a.v < kMinimumWidth ? Grad(kMinimumWidth) : a;
}

// Share of a requested draw delivered at holdup x above its low end.
Grad Delivered(const Grad& x, const Grad& low, const Grad& width) { return Clamp01((x - low) / Width(width)); }

// Share of the largest flow that overflows at holdup x below its high end.
Grad Overflow(const Grad& x, const Grad& high, const Grad& width) {
  const Grad w = Width(width);
  return Clamp01((x - (high - w)) / w);
}

// "RQ55IF_spchrx": inputs the requested rate, the holdup (liquid volume or
// pressure), "F_MAX", the low end (heel volume or "P_MIN"), the high end
// (vessel volume or "P_MAX"), the low and high widths, and the kind (1
// volumes, widths as fractions of the vessel volume; 0 pressures, widths in
// bar); outputs the delivered rate and the overflow rate.
KVT_ROUTINE(spchrx) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0});
  const int kind = c.Integer(7);
  if (!c.RequireFinite({0, 1, 2, 3, 4, 5, 6}) ||
      !c.Require(kind == 0 || kind == 1, "no draw kind " + std::to_string(kind) + " (0 pressures, 1 volumes)"))
    return;
  const Grad rate = c.Var(0), x = c.Var(1), fmax = c.Var(2), low = c.Var(3), high = c.Var(4);
  Grad widthLow = c.Var(5), widthHigh = c.Var(6);
  if (kind == 1) {
    if (!c.Require(c.Real(4) > 0.0, "the vessel volume is not above 0")) return;
    widthLow = widthLow * high;
    widthHigh = widthHigh * high;
  }
  c.Put(0, rate * Delivered(x, low, widthLow));
  c.Put(1, fmax * Overflow(x, high, widthHigh));
  c.Finish();
}

// "RQ55IF_spl12x": the two-liquid form. Inputs the requested rate, the
// volume of the liquid drawn, the volume of the other liquid, "F_MAX", the
// vessel volume, the low width of the liquid drawn and the high width (both
// fractions of the vessel volume). The liquid drawn runs dry at no volume;
// the overflow of the liquids together is shared in proportion to volume.
KVT_ROUTINE(spl12x) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0});
  if (!c.RequireFinite({0, 1, 2, 3, 4, 5, 6}) || !c.Require(c.Real(4) > 0.0, "the vessel volume is not above 0"))
    return;
  const Grad rate = c.Var(0), drawn = c.Var(1), other = c.Var(2), fmax = c.Var(3), v = c.Var(4);
  const Grad liquid = drawn + other;
  c.Put(0, rate * Delivered(drawn, Grad(0.0), c.Var(5) * v));
  const Grad share = liquid.v > 0.0 ? drawn / liquid : Grad(0.0);
  c.Put(1, fmax * Overflow(liquid, v, c.Var(6) * v) * share);
  c.Finish();
}

}  // namespace

const std::vector<InstalledRoutine>& DrawRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Ostrel", "RQ55IF_spchrx", spchrx},
      {"Ostrel", "RQ55IF_spl12x", spl12x},
  };
  return routines;
}

}  // namespace kvt
