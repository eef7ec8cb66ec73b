// Routines of the procedure libraries "Ostrel" and "Tessaly" that the
// stand-in carries itself. Each follows the Fortran convention of its
// procedure classes: offsets counted from 1, the failure flag set to 0 on
// success (it arrives as 1), and for call type 4 the derivative of output i
// with respect to input value j at entry i * n + j.
#include "kvt_routines.h"

#include <cfloat>
#include <cmath>

namespace kvt {
namespace {

// Failure flags the routines set.
constexpr int kSuccess = 0;
constexpr int kBadInput = 2;  // an input that is not a finite number, or outside the routine's domain

// The narrowest ramp width: a limit of zero still ramps over this much.
constexpr double kMinimumWidth = 1e-6;

struct Call {
  double* x;
  double* y;
  int* offsets;
  int* outputOffsets;
  double* d;
  int n;
  bool derivatives;

  Call(double* in, double* out, int* off, int* outOff, double* deriv, int* inputValues, int* callType)
      : x(in), y(out), offsets(off), outputOffsets(outOff), d(deriv), n(*inputValues), derivatives(*callType == 4) {}
  double In(int position) const { return x[offsets[position] - 1]; }
  void Out(int k, double value) { y[outputOffsets[k] - 1] = value; }
  void D(int output, int input, double value) {
    if (derivatives && d) d[output * n + input] = value;
  }
  bool Finite(int inputs) const {
    for (int i = 0; i < inputs; ++i)
      if (!std::isfinite(In(i))) return false;
    return true;
  }
};

// 0 below 0, 1 above 1, t between; g is its slope.
double Ramp01(double t, double& g) {
  if (t <= 0.0) {
    g = 0.0;
    return 0.0;
  }
  if (t >= 1.0) {
    g = 0.0;
    return 1.0;
  }
  g = 1.0;
  return t;
}

// Share granted while a quantity x approaches its lower limit xmin: nothing at
// the limit, everything once x stands a width above it, linear between. The
// width is the limit's own magnitude, at least kMinimumWidth. Gives the share
// and its derivatives with respect to x and xmin.
double LimitShare(double x, double xmin, double& dx, double& dxmin) {
  double w = std::fabs(xmin), dw = xmin < 0.0 ? -1.0 : 1.0;
  if (w < kMinimumWidth) w = kMinimumWidth, dw = 0.0;
  double g = 0.0;
  double r = Ramp01((x - xmin) / w, g);
  dx = g / w;
  dxmin = g * (-1.0 / w - (x - xmin) * dw / (w * w));
  return r;
}

// "RQ55IF_spdivi": the first input divided by the second.
void spdivi(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  double a = c.In(0), b = c.In(1);
  if (!c.Finite(2) || b == 0.0) {
    *failure = kBadInput;
    return;
  }
  c.Out(0, a / b);
  c.D(0, 0, 1.0 / b);
  c.D(0, 1, -a / (b * b));
  *failure = kSuccess;
}

// "RQ55IF_spminrmp": the requested quantity (input 1) granted while the
// limited quantity (input 2) stands above its lower limit (input 3): all of
// it a width above the limit, none at the limit (LimitShare).
void spminrmp(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
              int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  if (!c.Finite(3)) {
    *failure = kBadInput;
    return;
  }
  double req = c.In(0), dx = 0.0, dxmin = 0.0;
  double r = LimitShare(c.In(1), c.In(2), dx, dxmin);
  c.Out(0, req * r);
  c.D(0, 0, r);
  c.D(0, 1, req * dx);
  c.D(0, 2, req * dxmin);
  *failure = kSuccess;
}

// "RQ55IF_spminarm": a heating duty (input 1, "Q after limiting T") held back
// by the liquid: the liquid's share of the volume, liquid volume (input 2)
// over total volume (input 4), is the limited quantity and "DEL_VL" (input 3)
// its lower limit (LimitShare). A cooling duty passes unchanged.
void spminarm(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
              int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  double q = c.In(0), vl = c.In(1), lim = c.In(2), v = c.In(3);
  if (!c.Finite(4) || v <= 0.0) {
    *failure = kBadInput;
    return;
  }
  if (q <= 0.0) {
    c.Out(0, q);
    c.D(0, 0, 1.0);
    c.D(0, 1, 0.0);
    c.D(0, 2, 0.0);
    c.D(0, 3, 0.0);
    *failure = kSuccess;
    return;
  }
  double f = vl / v, df = 0.0, dlim = 0.0;
  double r = LimitShare(f, lim, df, dlim);
  c.Out(0, q * r);
  c.D(0, 0, r);
  c.D(0, 1, q * df / v);
  c.D(0, 2, q * dlim);
  c.D(0, 3, -q * df * vl / (v * v));
  *failure = kSuccess;
}

// "RQ55IF_spqspc": a specified duty (input 1) held back by the temperature
// (input 2): heating falls linearly to nothing over the last "DELTA_T"
// (input 5) below "T_MAX" (input 4), cooling over the last "DELTA_T" above
// "T_MIN" (input 3). A "DELTA_T" that is not positive makes the limit a step.
void spqspc(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  double qr = c.In(0), t = c.In(1), tmin = c.In(2), tmax = c.In(3), dt = c.In(4);
  if (!c.Finite(5)) {
    *failure = kBadInput;
    return;
  }
  bool heating = qr >= 0.0;
  double room = heating ? tmax - t : t - tmin;  // distance to the limit the duty drives toward
  double r, g = 0.0;
  if (dt > 0.0) {
    r = Ramp01(room / dt, g);
  } else {
    r = room > 0.0 ? 1.0 : 0.0;
  }
  double dr_droom = dt > 0.0 ? g / dt : 0.0;
  double dr_ddt = dt > 0.0 ? -g * room / (dt * dt) : 0.0;
  c.Out(0, qr * r);
  c.D(0, 0, r);
  c.D(0, 1, qr * dr_droom * (heating ? -1.0 : 1.0));
  c.D(0, 2, heating ? 0.0 : -qr * dr_droom);
  c.D(0, 3, heating ? qr * dr_droom : 0.0);
  c.D(0, 4, qr * dr_ddt);
  *failure = kSuccess;
}

// "RQ55IF_spramp": follows input 1 between two end points: input 4 at or
// below input 2, input 5 at or above input 3, linear between. With the two
// ends equal (or the range inverted) it is a step at input 3.
void spramp(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  double x = c.In(0), x0 = c.In(1), x1 = c.In(2), y0 = c.In(3), y1 = c.In(4);
  if (!c.Finite(5)) {
    *failure = kBadInput;
    return;
  }
  double r, g = 0.0, dx = 0.0, dx0 = 0.0, dx1 = 0.0;
  if (x1 > x0) {
    double span = x1 - x0;
    r = Ramp01((x - x0) / span, g);
    dx = g / span;
    dx0 = g * (x - x1) / (span * span);
    dx1 = -g * (x - x0) / (span * span);
  } else {
    r = x >= x1 ? 1.0 : 0.0;
  }
  c.Out(0, y0 + (y1 - y0) * r);
  c.D(0, 0, (y1 - y0) * dx);
  c.D(0, 1, (y1 - y0) * dx0);
  c.D(0, 2, (y1 - y0) * dx1);
  c.D(0, 3, 1.0 - r);
  c.D(0, 4, r);
  *failure = kSuccess;
}

// "RQ55IF_spsqrt": the square root of its input (a negative input fails; at
// zero the slope is the largest the routine reports).
void spsqrt(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Call c(in, out, off, outOff, d, nIn, callType);
  double x = c.In(0);
  if (!c.Finite(1) || x < 0.0) {
    *failure = kBadInput;
    return;
  }
  c.Out(0, std::sqrt(x));
  c.D(0, 0, 0.5 / std::sqrt(x > DBL_MIN ? x : DBL_MIN));
  *failure = kSuccess;
}

}  // namespace

const std::vector<StandardRoutine>& StandardRoutines() {
  static const std::vector<StandardRoutine> routines = {
      {"Ostrel", "RQ55IF_spdivi", spdivi},     {"Ostrel", "RQ55IF_spminrmp", spminrmp},
      {"Ostrel", "RQ55IF_spminarm", spminarm}, {"Ostrel", "RQ55IF_spqspc", spqspc},
      {"Tessaly", "RQ55IF_spramp", spramp},    {"Tessaly", "RQ55IF_spsqrt", spsqrt},
  };
  return routines;
}

}  // namespace kvt
