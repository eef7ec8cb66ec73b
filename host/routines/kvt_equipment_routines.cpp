// Each routine follows the convention of its procedure class (Fortran: offsets
// counted from 1, texts as 40-character blank-padded fields; the system
// library's interpolation: offsets from 0), sets the failure flag to 0 on
// success (it arrives as 1), and gives its derivatives, where its class asks
// for them, from the same statement of its relation (kvt_routine_support.h).
//
// Vessel geometry: "HT", "L" or "L_TANK" is the length of the cylindrical
// shell between the head tangent lines; each head adds its depth beyond it:
// none for "Flat", D/4 for "Elliptical" (2:1 ellipsoidal), D/2 for
// "Hemispherical". A level is measured from the lowest point of the vessel.
// Two heads together make one ellipsoid of semi-axes (depth, R, R).
#include "kvt_equipment_routines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "kvt_routine_support.h"
#include "kvt_values.h"

namespace kvt {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Standard gravity, m/s2, and pascals per bar.
constexpr double kGravity = 9.80665;
constexpr double kPascalPerBar = 1e5;

// ---------------------------------------------------------------- vessels

// Depth of one head per unit diameter; false for a head type the routines do
// not know.
bool HeadDepthRatio(const std::string& headType, double& ratio) {
  if (Is(headType, "Flat")) {
    ratio = 0.0;
  } else if (Is(headType, "Elliptical")) {
    ratio = 0.25;
  } else if (Is(headType, "Hemispherical")) {
    ratio = 0.5;
  } else {
    return false;
  }
  return true;
}

// Volume of a vessel of shell length L, radius R and head depth a.
Grad TotalVolume(const Grad& L, const Grad& R, const Grad& a) {
  return Grad(kPi) * R * R * L + Grad(4.0 * kPi / 3.0) * R * R * a;
}

// Volume of one head (a half ellipsoid of depth a) below height h from its apex.
Grad HeadCap(const Grad& h, const Grad& R, const Grad& a) {
  return Grad(kPi) * R * R * h * h * (Grad(3.0) * a - h) / (Grad(3.0) * a * a);
}

Grad VerticalVolumeBelow(const Grad& h, const Grad& L, const Grad& R, const Grad& a) {
  const Grad top = a + a + L;
  if (h.v <= 0.0) return Grad(0.0);
  if (h.v >= top.v) return TotalVolume(L, R, a);
  if (h.v < a.v) return HeadCap(h, R, a);
  const Grad bottomHead = Grad(2.0 * kPi / 3.0) * R * R * a;
  if (h.v <= a.v + L.v) return bottomHead + Grad(kPi) * R * R * (h - a);
  return TotalVolume(L, R, a) - HeadCap(top - h, R, a);
}

// Area of the circular segment of radius R below height h (0 < h < 2R).
Grad Segment(const Grad& h, const Grad& R) {
  return R * R * Acos((R - h) / R) - (R - h) * Sqrt(Grad(2.0) * R * h - h * h);
}

Grad HorizontalVolumeBelow(const Grad& h, const Grad& L, const Grad& R, const Grad& a) {
  if (h.v <= 0.0) return Grad(0.0);
  if (h.v >= 2.0 * R.v) return TotalVolume(L, R, a);
  // The segment of the shell, and the ellipsoid of the two heads cut at h.
  return Segment(h, R) * L + a / R * Grad(kPi / 3.0) * h * h * (Grad(3.0) * R - h);
}

// The texts of a vessel routine: vessel type (optional) and head type.
struct VesselTexts {
  bool ok = false;
  bool vertical = false;
  double headRatio = 0.0;
};

// Reads the texts; a text the routines do not know fails the call.
VesselTexts ReadVessel(RoutineCall& c, int vesselPosition, int headPosition) {
  VesselTexts t;
  const std::string head = c.Text(headPosition);
  if (!c.Require(HeadDepthRatio(head, t.headRatio), "no head type \"" + head + "\" (Flat, Elliptical, Hemispherical)"))
    return t;
  if (vesselPosition >= 0) {
    const std::string vessel = c.Text(vesselPosition);
    t.vertical = Is(vessel, "Vertical");
    if (!c.Require(t.vertical || Is(vessel, "Horizontal"), "no vessel type \"" + vessel + "\" (Vertical, Horizontal)"))
      return t;
  }
  t.ok = true;
  return t;
}

// The length (at `length`, none below 0) and diameter (above 0) of a vessel.
bool VesselSize(RoutineCall& c, int length, int diameter) {
  return c.RequireFinite({length, diameter}) && c.Require(c.Real(length) >= 0.0, "the vessel's length is negative") &&
         c.Require(c.Real(diameter) > 0.0, "the vessel's diameter is not above 0");
}

// "RQ55IF_spvtvol": inputs length, diameter, head type; the total volume.
KVT_ROUTINE(spvtvol) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0});
  const VesselTexts t = ReadVessel(c, -1, 2);
  if (!t.ok || !VesselSize(c, 0, 1)) return;
  const Grad L = c.Var(0), D = c.Var(1), R = D / Grad(2.0), a = Grad(t.headRatio) * D;
  c.Put(0, TotalVolume(L, R, a));
  c.Finish();
}

// "RQ55IF_splevv": inputs level, length, diameter, vessel type, head type;
// the volume below the level.
KVT_ROUTINE(splevv) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0});
  const VesselTexts t = ReadVessel(c, 3, 4);
  if (!t.ok || !c.RequireFinite({0}) || !VesselSize(c, 1, 2)) return;
  const Grad h = c.Var(0), L = c.Var(1), D = c.Var(2), R = D / Grad(2.0), a = Grad(t.headRatio) * D;
  c.Put(0, t.vertical ? VerticalVolumeBelow(h, L, R, a) : HorizontalVolumeBelow(h, L, R, a));
  c.Finish();
}

// Surface of a head of depth a and radius R (half the spheroid of semi-axes
// R, R, a) between its apex and the plane at distance t from the apex,
// 0 <= t <= a: the zone area 2 pi R [F(a) - F(a - t)] of the spheroid, with
// F(z) = z/2 sqrt(1 + k^2 z^2) + asinh(k z) / (2k), k^2 = (R^2 - a^2) / a^4
// (the integral of the zone element 2 pi rho ds, which for x^2/R^2 + z^2/a^2
// = 1 is 2 pi R sqrt(1 + k^2 z^2) dz); F(z) = z for a hemisphere (k = 0).
Grad HeadZone(const Grad& t, const Grad& R, const Grad& a) {
  const Grad k2 = (R * R - a * a) / (a * a * a * a);
  auto F = [&](const Grad& z) {
    if (k2.v <= 0.0) return z;
    const Grad k = Sqrt(k2);
    return z / Grad(2.0) * Sqrt(Grad(1.0) + k2 * z * z) + Asinh(k * z) / (Grad(2.0) * k);
  };
  return Grad(2.0 * kPi) * R * (F(a) - F(a - t));
}

// Surface of a whole head: a disk for a flat head.
Grad HeadArea(const Grad& R, const Grad& a) { return a.v > 0.0 ? HeadZone(a, R, a) : Grad(kPi) * R * R; }

// "RQ55IF_spwav": inputs level, length, diameter, vessel type, head type; the
// wall surface below the level (the wetted area of a fire case; API 521
// counts the surface below the fire level). Vertical: the bottom head's zone
// (all of a flat bottom once the level is above it), the shell wall pi D
// times the wetted height, and the top head's zone above its tangent (all of
// a flat top once the vessel is full). Horizontal: the shell's wetted arc
// 2 R acos((R - h) / R) times its length, and on each head a flat end's
// circular segment, a hemisphere's zone pi R h (exact), or for an elliptical
// head its surface times the wetted share h / D of the diameter (exact for a
// hemisphere, the usual engineering approximation for a 2:1 head).
KVT_ROUTINE(spwav) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0});
  const VesselTexts t = ReadVessel(c, 3, 4);
  if (!t.ok || !c.RequireFinite({0}) || !VesselSize(c, 1, 2)) return;
  const Grad h = c.Var(0), L = c.Var(1), D = c.Var(2), R = D / Grad(2.0), a = Grad(t.headRatio) * D;
  const bool flat = t.headRatio == 0.0;
  Grad area(0.0);
  if (h.v <= 0.0) {
    // A dry vessel.
  } else if (t.vertical) {
    area = flat ? Grad(kPi) * R * R : HeadZone(Min(h, a), R, a);
    if (h.v > a.v) area += Grad(kPi) * D * Min(h - a, L);
    if (h.v > a.v + L.v) {
      if (flat)
        area += Grad(kPi) * R * R;
      else
        area += HeadArea(R, a) - HeadZone(Max(a + a + L - h, Grad(0.0)), R, a);
    }
  } else if (h.v >= D.v) {
    area = Grad(kPi) * D * L + Grad(2.0) * HeadArea(R, a);
  } else {
    const Grad head = flat ? Segment(h, R) : HeadArea(R, a) * h / D;
    area = Grad(2.0) * R * Acos((R - h) / R) * L + Grad(2.0) * head;
  }
  c.Put(0, area);
  c.Finish();
}

// ---------------------------------------------------------------- relief valve

// "RQ55IF_spvisccorr": the viscosity correction factor of a relief valve from
// its Reynolds number, the correlation of API 520 Part I:
//   Kv = 1 / (0.9935 + 2.878 / Re^0.5 + 342.75 / Re^1.5),
// held at 1 where the correlation would pass it. A Reynolds number whose
// Re^1.5 underflows to 0 (below 1e-205) has the correlation's value there,
// Re^1.5 / 342.75 to the doubles' precision: 0.
KVT_ROUTINE(spvisccorr) {
  RoutineCall c = KVT_ROUTINE_CALL({0});
  const double re = c.Real(0);
  if (!c.RequireFinite({0}) || !c.Require(re > 0.0, "the Reynolds number is not above 0")) return;
  const double r15 = std::pow(re, 1.5);
  const double kv = r15 > 0.0 ? 1.0 / (0.9935 + 2.878 / std::sqrt(re) + 342.75 / r15) : 0.0;
  c.Put(0, Grad(kv < 1.0 ? kv : 1.0));
  c.Finish();
}

// The expansion path of a relieving stream: the specific volume v(p), m3/kg,
// at pressure p (bar) from the fit v(p) = v1 (1 + alpha ((P1 / p)^beta - 1))
// below the reference pressure P1 and v1 (the liquid's) at or above it; and
// the integral of v dp from p up to the inlet pressure, J/kg, by Simpson's
// rule with a given even number of intervals below P1 and exactly above it.
struct ExpansionPath {
  double p0, p1, v1, alpha, beta;
  int intervals;

  double Volume(double p) const { return p >= p1 ? v1 : v1 * (1.0 + alpha * (std::pow(p1 / p, beta) - 1.0)); }
  double Integral(double p) const {
    double sum = 0.0;
    const double top = std::min(p0, p1);
    if (p < top) {
      const double h = (top - p) / intervals;
      double s = Volume(p) + Volume(top);
      for (int i = 1; i < intervals; ++i) s += (i % 2 ? 4.0 : 2.0) * Volume(p + i * h);
      sum += s * h / 3.0;
    }
    if (p0 > std::max(p, p1)) sum += v1 * (p0 - std::max(p, p1));
    return sum * kPascalPerBar;
  }
  // Homogeneous-equilibrium mass flux through a throat at pressure p,
  // kg/m2/s: G = sqrt(2 integral) / v(p).
  double Flux(double p) const { return std::sqrt(2.0 * Integral(p)) / Volume(p); }
  // The throat pressure between pout and p0 at which the flux is greatest
  // (golden-section search; the flux has one maximum along such a path), and
  // whether it lies above pout (critical flow).
  double CriticalPressure(double pout, bool& critical) const {
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    double lo = pout, hi = p0;
    double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    double f1 = Flux(x1), f2 = Flux(x2);
    for (int i = 0; i < 200 && hi - lo > 1e-12 * p0; ++i) {
      if (f1 < f2) {
        lo = x1, x1 = x2, f1 = f2, x2 = lo + r * (hi - lo), f2 = Flux(x2);
      } else {
        hi = x2, x2 = x1, f2 = f1, x1 = hi - r * (hi - lo), f1 = Flux(x1);
      }
    }
    const double best = 0.5 * (lo + hi);
    critical = Flux(best) > Flux(pout) && best > pout * (1.0 + 1e-9);
    return critical ? best : pout;
  }
};

// Reads the expansion path from inputs 1 to 6 and the number of integration
// points from input `points`; false (the call failed) when they are not
// usable.
bool ReadPath(RoutineCall& c, int points, ExpansionPath& path, double& pout) {
  if (!c.RequireFinite({0, 1, 2, 3, 4, 5, points})) return false;
  path = ExpansionPath{c.Real(0), c.Real(1), c.Real(3), c.Real(4), c.Real(5), 0};
  pout = c.Real(2);
  const double n = std::max(2.0, std::min(1e5, std::floor(c.Real(points))));
  path.intervals = 2 * static_cast<int>(std::ceil(n / 2.0));
  return c.Require(path.p0 > 0.0 && path.p1 > 0.0 && pout > 0.0, "a pressure is not above 0") &&
         c.Require(pout <= path.p0, "the expansion ends above the inlet pressure") &&
         c.Require(path.v1 > 0.0, "the specific volume at the fit's reference pressure is not above 0") &&
         c.Require(path.Volume(pout) > 0.0, "the fitted specific volume is not above 0 where the expansion ends");
}

// "RQ55IF_psimpint": homogeneous-equilibrium flow of a relieving stream along
// its fitted expansion path (inputs: inlet pressure, P1, outlet pressure, v1,
// alpha, beta, number of integration points), integrated by Simpson's rule:
// the mass flux is the greatest of G(p) = sqrt(2 integral from p to P0 of
// v dp) / v(p) for throat pressures p between the outlet and the inlet
// (critical flow, flag 1, when that maximum lies above the outlet pressure),
// else the flux at the outlet pressure (flag 0). Outputs: mass flux, vena
// contracta pressure, critical-flow flag. (API 520 Part I, Annex C, the
// direct integration of the homogeneous nozzle flow.)
KVT_ROUTINE(psimpint) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0});
  ExpansionPath path;
  double pout = 0.0;
  if (!ReadPath(c, 6, path, pout)) return;
  bool critical = false;
  const double pvc = path.CriticalPressure(pout, critical);
  c.Put(0, Grad(path.Flux(pvc)));
  c.Put(1, Grad(pvc));
  c.Put(2, Grad(critical ? 1.0 : 0.0));
  c.Finish();
}

// The area ratio of a throttling device's narrowest cross-section to its
// area A0 (m2) from its flow coefficient Kv (m3/h) and the Diener constant
// C = 1 / (2 3600^2 100), which turns a Kv value into a resistance
// coefficient: zeta = A^2 / (C Kv^2) is the resistance of a device of Kv
// referred to the velocity in a cross-section A (water at 1 bar across it
// passes Kv m3/h). The valve's form resistance, referred to its narrowest
// cross-section sigma A0, is that resistance less what the contraction and
// the incomplete recovery behind it account for:
//   zeta_form(sigma) = (sigma A0 / Kv)^2 / C + (sigma^2 - 1)
//                      + 2 sigma (1 - sigma) / (1 - (1 - sigma^0.25) (1 - sigma)),
// which runs from -1 at sigma = 0 up to A0^2 / (C Kv^2) > 0 at sigma = 1.
// The stand-in takes the root of zeta_form in (0, 1): the narrowest
// cross-section whose contraction and recovery alone give the device its
// Kv, so that no resistance is counted twice and the valve's own
// form-resistance relation gives 0 there. (Its closed form for a narrow
// throat, where the two contraction terms come to -1, is
// sigma = Kv sqrt(C) / A0: the area of the ideal nozzle of that Kv.) The
// function rises on (0, 1]; bisection on it, to the last bit.
double DienerAreaRatio(double a0, double c, double kv) {
  // A0 / Kv first: the square of a Kv below 1e-154 underflows to 0. A throat
  // narrower than 1e-60 of the area (a above 1e120, or past the doubles) is
  // its closed form, exact there to the last bit (the contraction terms are
  // -1 + 2 sigma^0.75): the bisection's 200 halvings end above 6e-61, and
  // below 1e-64 its contraction term divides 0 by 0.
  const double ratio = a0 / kv;
  const double a = ratio * ratio / c;
  if (!std::isfinite(a) || a > 1e120) return kv * std::sqrt(c) / a0;
  auto zeta = [a](double s) {
    return a * s * s + (s * s - 1.0) + 2.0 * s * (1.0 - s) / (1.0 - (1.0 - std::pow(s, 0.25)) * (1.0 - s));
  };
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 200 && hi - lo > 1e-16 * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (zeta(mid) < 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// "RQ55IF_pdienerint": the Diener integral (inputs: inlet pressure, P1, the
// pressure the expansion ends at, v1, alpha, beta, area A0, Diener constant,
// flow coefficient Kv, critical-state switch, number of integration points)
// after R. Diener and J. Schmidt, Process Safety Progress 23(4), 2004,
// 335-344 and 24(1), 2005, 29-37. The mass flux is the homogeneous nozzle
// flux of the fitted path at the throat pressure, integrated as in
// "RQ55IF_psimpint": a flux through the narrowest cross-section, which the
// flow coefficient does not scale (the device's resistance enters through
// the area ratio and the valve's form resistance). With the switch at 1 the
// throat pressure is the one of greatest flux down to the given pressure
// (the critical state); at 0 it is the given pressure itself. Outputs: mass
// flux, throat pressure, and the area ratio of the narrowest cross-section
// (DienerAreaRatio).
KVT_ROUTINE(pdienerint) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ExpansionPath path;
  double pend = 0.0;
  if (!ReadPath(c, 10, path, pend) || !c.RequireFinite({6, 7, 8, 9}) ||
      !c.Require(c.Real(6) > 0.0, "the cross-sectional area is not above 0") ||
      !c.Require(c.Real(7) > 0.0, "the Diener constant is not above 0") ||
      !c.Require(c.Real(8) > 0.0, "the flow coefficient is not above 0"))
    return;
  bool critical = false;
  const double pt = c.Real(9) >= 0.5 ? path.CriticalPressure(pend, critical) : pend;
  c.Put(0, Grad(path.Flux(pt)));
  c.Put(1, Grad(pt));
  c.Put(2, Grad(DienerAreaRatio(c.Real(6), c.Real(7), c.Real(8))));
  c.Finish();
}

// ---------------------------------------------------------------- tables and curves

// Points (x, y) of a curve, x strictly increasing.
struct Points {
  std::vector<Grad> x, y;
  bool Valid() const {
    if (x.empty() || x.size() != y.size()) return false;
    for (std::size_t i = 1; i < x.size(); ++i)
      if (!(x[i].v > x[i - 1].v)) return false;
    return true;
  }
  // The interval whose ends hold q (the first or last beyond the ends).
  std::size_t Interval(double q) const {
    std::size_t k = 0;
    while (k + 2 < x.size() && q > x[k + 1].v) ++k;
    return k;
  }
};

// Linear interpolation, extended linearly beyond the ends.
Grad Linear(const Points& p, const Grad& q) {
  if (p.x.size() == 1) return p.y[0];
  const std::size_t k = p.Interval(q.v);
  return p.y[k] + (p.y[k + 1] - p.y[k]) * (q - p.x[k]) / (p.x[k + 1] - p.x[k]);
}

// A cubic Hermite interpolant through the points with slopes slope(k),
// extended linearly (with the end slope) beyond the ends.
template <class Slope>
Grad Hermite(const Points& p, const Slope& slope, const Grad& q) {
  const std::size_t n = p.x.size();
  if (q.v <= p.x[0].v) return p.y[0] + slope(0) * (q - p.x[0]);
  if (q.v >= p.x[n - 1].v) return p.y[n - 1] + slope(n - 1) * (q - p.x[n - 1]);
  const std::size_t k = p.Interval(q.v);
  const Grad h = p.x[k + 1] - p.x[k], t = (q - p.x[k]) / h, t2 = t * t, t3 = t2 * t;
  return (Grad(2.0) * t3 - Grad(3.0) * t2 + Grad(1.0)) * p.y[k] + (t3 - Grad(2.0) * t2 + t) * h * slope(k) +
         (Grad(3.0) * t2 - Grad(2.0) * t3) * p.y[k + 1] + (t3 - t2) * h * slope(k + 1);
}

// Slopes of the monotone piecewise-cubic interpolant (F.N. Fritsch,
// R.E. Carlson, SIAM J. Numer. Anal. 17, 1980, 238-246).
std::vector<Grad> MonotoneSlopes(const Points& p) {
  const std::size_t n = p.x.size();
  std::vector<Grad> delta(n - 1), m(n);
  for (std::size_t k = 0; k + 1 < n; ++k) delta[k] = (p.y[k + 1] - p.y[k]) / (p.x[k + 1] - p.x[k]);
  m[0] = delta[0];
  m[n - 1] = delta[n - 2];
  for (std::size_t k = 1; k + 1 < n; ++k)
    m[k] = delta[k - 1].v * delta[k].v > 0.0 ? (delta[k - 1] + delta[k]) / Grad(2.0) : Grad(0.0);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (delta[k].v == 0.0) {
      m[k] = m[k + 1] = Grad(0.0);
      continue;
    }
    const Grad a = m[k] / delta[k], b = m[k + 1] / delta[k];
    const Grad s = a * a + b * b;
    if (s.v > 9.0) {
      const Grad tau = Grad(3.0) / Sqrt(s);
      m[k] = tau * a * delta[k];
      m[k + 1] = tau * b * delta[k];
    }
  }
  return m;
}

// Slopes of the natural cubic spline (second derivative zero at the ends),
// from its tridiagonal system in the second derivatives M (C. de Boor, A
// Practical Guide to Splines, 1978, ch. IV). Each slope depends on every
// point of the table: the solve is noted on a tape, and a slope asked for
// is given its derivatives by one sweep back over it (carried forward, the
// slopes of n points held n entries each, in time and storage n^2).
class SplineSlopes {
 public:
  explicit SplineSlopes(const Points& p) {
    const std::size_t n = p.x.size();
    std::vector<TapedValue> x, y, h, M(n, TapedValue(0.0));
    for (std::size_t k = 0; k < n; ++k) x.push_back(m_tape.Input(p.x[k])), y.push_back(m_tape.Input(p.y[k]));
    for (std::size_t k = 0; k + 1 < n; ++k) h.push_back(x[k + 1] - x[k]);
    if (n > 2) {
      // Rows k = 1 .. n-2: h[k-1] M[k-1] + 2 (h[k-1] + h[k]) M[k] + h[k] M[k+1] = r[k].
      std::vector<TapedValue> diag(n, TapedValue(0.0)), rhs(n, TapedValue(0.0));
      for (std::size_t k = 1; k + 1 < n; ++k) {
        diag[k] = TapedValue(2.0) * (h[k - 1] + h[k]);
        rhs[k] = TapedValue(6.0) * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
      }
      for (std::size_t k = 2; k + 1 < n; ++k) {
        const TapedValue w = h[k - 1] / diag[k - 1];
        diag[k] -= w * h[k - 1];
        rhs[k] -= w * rhs[k - 1];
      }
      for (std::size_t k = n - 2; k >= 1; --k) M[k] = (rhs[k] - h[k] * M[k + 1]) / diag[k];
    }
    for (std::size_t k = 0; k + 1 < n; ++k)
      m_slopes.push_back((y[k + 1] - y[k]) / h[k] - h[k] * (TapedValue(2.0) * M[k] + M[k + 1]) / TapedValue(6.0));
    m_slopes.push_back((y[n - 1] - y[n - 2]) / h[n - 2] +
                       h[n - 2] * (M[n - 2] + TapedValue(2.0) * M[n - 1]) / TapedValue(6.0));
  }
  // The slope at point k, with its derivatives by the call's input values.
  Grad operator()(std::size_t k) const { return m_tape.Derive(m_slopes[k]); }

 private:
  DerivativeTape m_tape;
  std::vector<TapedValue> m_slopes;
};

// The interpolation methods by name: "Linear", "Hermite" (monotone cubic) or
// "Harwell" (the cubic spline).
bool KnownMethod(const std::string& method) {
  return Is(method, "Linear") || Is(method, "Hermite") || Is(method, "Harwell");
}

// Interpolation by a known method's name. Two points give the line through
// them, one a constant, whatever the method.
Grad Interpolate(const Points& p, const std::string& method, const Grad& q) {
  if (Is(method, "Linear") || p.x.size() < 3) return Linear(p, q);
  if (Is(method, "Hermite")) {
    const std::vector<Grad> m = MonotoneSlopes(p);
    return Hermite(
        p, [&m](std::size_t k) -> const Grad& { return m[k]; }, q);
  }
  const SplineSlopes slopes(p);
  return Hermite(p, slopes, q);
}

// A family of performance curves, one per shaft speed, as the curve routines
// receive it: from tables (curve i, point j at i + rows * j) or from
// polynomial coefficients (coefficient k of curve i, of q^k, at i + rows * k).
struct CurveFamily {
  bool tabular = true;
  std::string method;
  std::vector<Grad> speeds;
  std::vector<Points> curves;                   // tabular
  std::vector<std::vector<Grad>> coefficients;  // polynomial

  Grad Curve(std::size_t i, const Grad& q) const {
    if (!tabular) {
      Grad y(0.0), power(1.0);
      for (const Grad& c : coefficients[i]) y += c * power, power *= q;
      return y;
    }
    return Interpolate(curves[i], method, q);
  }
  // The value of quantity f(i) of the family at shaft speed n: linear in the
  // speed between the two curves whose speeds bracket it (the nearest two
  // beyond the ends); a single curve serves every speed.
  template <class PerCurve>
  Grad AtSpeed(const Grad& n, PerCurve f) const {
    std::vector<std::size_t> order(speeds.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return speeds[a].v < speeds[b].v; });
    if (order.size() == 1) return f(order[0]);
    std::size_t k = 0;
    while (k + 2 < order.size() && n.v > speeds[order[k + 1]].v) ++k;
    const std::size_t lo = order[k], hi = order[k + 1];
    const Grad ylo = f(lo), yhi = f(hi);
    return ylo + (yhi - ylo) * (n - speeds[lo]) / (speeds[hi] - speeds[lo]);
  }
};

// Reads a curve family: format (text), curve count, largest point count, point
// counts (integer vector), speed of each curve (vector), the value and flow
// tables, the coefficient matrix and the interpolation method, at the given
// input positions. False (the call failed, saying why) when the family is
// not usable.
struct FamilyPositions {
  int format, curves, points, counts, speeds, values, flows, coefficients, method;
};

bool ReadFamily(RoutineCall& c, const FamilyPositions& at, CurveFamily& family) {
  const std::string format = c.Text(at.format);
  family.tabular = Is(format, "Tabular data");
  if (!c.Require(family.tabular || Is(format, "Polynomials") || Is(format, "Extended Polynomials"),
                 "no curve format \"" + format + "\" (Tabular data, Polynomials, Extended Polynomials)"))
    return false;
  family.method = c.Text(at.method);
  if (family.tabular && !c.Require(KnownMethod(family.method),
                                   "no interpolation method \"" + family.method + "\" (Linear, Hermite, Harwell)"))
    return false;
  const int nc = c.Integer(at.curves);
  if (!c.Require(nc >= 1, "a family of no curve") ||
      !c.Require(c.Elements(at.counts) == nc && c.Elements(at.speeds) == nc,
                 "the point counts or the curve speeds are not one per curve"))
    return false;
  for (int i = 0; i < nc; ++i) {
    family.speeds.push_back(c.Var(at.speeds, i));
    for (int j = 0; j < i; ++j)
      if (!c.Require(family.speeds[j].v != family.speeds[i].v,
                     "curves " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " have one shaft speed"))
        return false;
  }
  if (family.tabular) {
    const int rows = c.Size(at.values, 0), cols = c.Size(at.values, 1);
    if (!c.Require(c.Size(at.flows, 0) == rows && c.Size(at.flows, 1) == cols && rows >= nc,
                   "the value and flow tables do not hold one row per curve"))
      return false;
    for (int i = 0; i < nc; ++i) {
      const int np = c.Integers(at.counts)[i];
      const std::string curve = "curve " + std::to_string(i + 1);
      if (!c.Require(np >= 1 && np <= cols && np <= c.Integer(at.points),
                     curve + " has " + std::to_string(np) + " points, outside its table"))
        return false;
      Points p;
      for (int j = 0; j < np; ++j) {
        p.x.push_back(c.Var(at.flows, i + rows * j));
        p.y.push_back(c.Var(at.values, i + rows * j));
      }
      // The table at fault named by its input and the point that falls back:
      // a type's performance and efficiency curves are calls of one routine,
      // each with tables and a point count of its own.
      if (!p.Valid()) {
        std::size_t j = 1;
        while (j < p.x.size() && p.x[j].v > p.x[j - 1].v) ++j;
        c.Require(false, "the flows of " + curve + " do not increase from point to point: in the flow table (input " +
                             std::to_string(at.flows + 1) + "), point " + std::to_string(j + 1) + " holds " +
                             kvt::FormatReal(p.x[j].v) + " after " + kvt::FormatReal(p.x[j - 1].v) + " at point " +
                             std::to_string(j) + ", of the " + std::to_string(np) + " points the call gives " + curve +
                             " (input " + std::to_string(at.counts + 1) + ")");
        return false;
      }
      family.curves.push_back(p);
    }
  } else {
    const int rows = c.Size(at.coefficients, 0), cols = c.Size(at.coefficients, 1);
    if (!c.Require(rows >= nc && cols >= 1, "the coefficient matrix does not hold one row per curve")) return false;
    for (int i = 0; i < nc; ++i) {
      std::vector<Grad> k;
      for (int j = 0; j < cols; ++j) k.push_back(c.Var(at.coefficients, i + rows * j));
      family.coefficients.push_back(k);
    }
  }
  return true;
}

// "RQ55IF_sppumpcurve": a pump's performance curve family (inputs: format,
// curve count, largest point count, point counts, shaft speed, curve speeds,
// value table, flow table, coefficients c1 .. c4 of c1 + c2 q + c3 q^2 +
// c4 q^3, flow, interpolation method) at one flow and shaft speed: each curve
// at the flow by its tables ("Linear", monotone "Hermite", or the "Harwell"
// cubic spline, extended linearly beyond the table) or its polynomial, then
// linearly in the shaft speed between the curves.
KVT_ROUTINE(sppumpcurve) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 1, 0, 1, 2, 2, 2, 0, 0});
  CurveFamily family;
  if (!c.RequireFinite({4, 9}) || !ReadFamily(c, {0, 1, 2, 3, 5, 6, 7, 8, 10}, family)) return;
  const Grad q = c.Var(9);
  const Grad value = family.AtSpeed(c.Var(4), [&](std::size_t i) { return family.Curve(i, q); });
  c.Put(0, value);
  c.Finish();
}

// "RQ55IF_sppcurve": a compressor's curve family (inputs: format, curve count,
// largest point count, point counts, extrapolation beyond surge and
// stonewall ("Yes" or "No"), shaft speed, curve speeds, value table, flow
// table, coefficients, surge and stonewall flows of each polynomial curve,
// flow, interpolation method), evaluated as the pump's. The surge and
// stonewall flows at the shaft speed are those of the curves (a table's
// first and last flow, or the given ones), interpolated in speed like the
// values; without extrapolation the curve is held at its surge and stonewall
// values beyond them. Outputs: the value, the percentage by which the flow
// stands above surge, 100 (q - q_surge) / q_surge, and below stonewall,
// 100 (q_stonewall - q) / q_stonewall. A surge flow of 0 (a table that
// starts at no flow, as the type's default table does) means the curve has
// no surge limit: the percentage above surge is then taken on the curve's
// flow range, 100 (q - q_surge) / (q_stonewall - q_surge), which is 100 q /
// q_stonewall.
KVT_ROUTINE(sppcurve) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 1, 0, 0, 1, 2, 2, 2, 1, 1, 0, 0});
  CurveFamily family;
  const std::string extrapolate = c.Text(4);
  if (!c.RequireFinite({5, 12}) ||
      !c.Require(Is(extrapolate, "Yes") || Is(extrapolate, "No"),
                 "no extrapolation option \"" + extrapolate + "\" (Yes, No)") ||
      !ReadFamily(c, {0, 1, 2, 3, 6, 7, 8, 9, 13}, family))
    return;
  const int nc = static_cast<int>(family.speeds.size());
  if (!family.tabular && !c.Require(c.Elements(10) >= nc && c.Elements(11) >= nc,
                                    "the surge and stonewall flows are not one per polynomial curve"))
    return;
  const Grad n = c.Var(5), q = c.Var(12);
  const Grad surge = family.AtSpeed(
      n, [&](std::size_t i) { return family.tabular ? family.curves[i].x.front() : c.Var(10, static_cast<int>(i)); });
  const Grad stonewall = family.AtSpeed(
      n, [&](std::size_t i) { return family.tabular ? family.curves[i].x.back() : c.Var(11, static_cast<int>(i)); });
  if (!c.Require(stonewall.v != 0.0, "the stonewall flow at the shaft speed is 0")) return;
  const Grad at = Is(extrapolate, "Yes") ? q : Min(Max(q, surge), stonewall);
  const Grad value = family.AtSpeed(n, [&](std::size_t i) { return family.Curve(i, at); });
  c.Put(0, value);
  c.Put(1, Grad(100.0) * (q - surge) / (surge.v == 0.0 ? stonewall : surge));
  c.Put(2, Grad(100.0) * (stonewall - q) / stonewall);
  c.Finish();
}

// "RQ55IF_spvalve": a valve quantity from the user's table (inputs: number of
// points, openings, values, position, lower and upper bound, calculation
// option): linear interpolation in the openings (sorted ascending) at the
// position, held at the end values beyond the table, then held between the
// bounds, which the call's report says where it holds the table's value
// (bounds left at 0 hold every table at 0). The stand-in reads no
// calculation option: every option interpolates linearly.
KVT_ROUTINE(spvalve) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 1, 1, 0, 0, 0, 0});
  const int np = c.Integer(0);
  if (!c.Require(np >= 1 && np <= c.Elements(1) && np <= c.Elements(2),
                 "a table of " + std::to_string(np) + " points outside its vectors") ||
      !c.RequireFinite({3, 4, 5}) || !c.Require(c.Real(4) <= c.Real(5), "the lower bound lies above the upper"))
    return;
  std::vector<int> order(static_cast<std::size_t>(np));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return c.Reals(1)[a] < c.Reals(1)[b]; });
  Points p;
  for (int i : order) {
    p.x.push_back(c.Var(1, i));
    p.y.push_back(c.Var(2, i));
  }
  if (!c.Require(p.Valid(), "two points of the table have one opening")) return;
  const Grad at = Min(Max(c.Var(3), p.x.front()), p.x.back());
  const Grad value = Linear(p, at), held = Min(Max(value, c.Var(4)), c.Var(5));
  if (held.v != value.v)
    c.Note("the table gives " + FormatReal(value.v) + " at the position " + FormatReal(c.Real(3)) + ", " +
           (held.v > value.v ? "below the lower bound " : "above the upper bound ") + FormatReal(held.v) +
           ", at which the value is held");
  c.Put(0, held);
  c.Finish();
}

// "interpolate" (system library, C convention): the value at an abscissa
// (input 1) of the table given by its values (input 2) and its abscissae
// (input 3, strictly increasing or strictly decreasing) by linear
// interpolation, extended linearly beyond the table; input 4, the order of
// the interpolation, must be 1 (linear).
KVT_ROUTINE(interpolate) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 1, 1, 0}, 0);
  const int n = c.Elements(1);
  if (!c.Require(n >= 1 && c.Elements(2) == n, "the values and abscissae are not one table") ||
      !c.Require(c.Integer(3) == 1, "an interpolation of order " + std::to_string(c.Integer(3)) + ", not 1") ||
      !c.RequireFinite({0}))
    return;
  const bool descending = n > 1 && c.Reals(2)[1] < c.Reals(2)[0];
  Points p;
  for (int k = 0; k < n; ++k) {
    const int i = descending ? n - 1 - k : k;
    p.x.push_back(c.Var(2, i));
    p.y.push_back(c.Var(1, i));
  }
  if (!c.Require(p.Valid(), "the abscissae neither increase nor decrease throughout")) return;
  c.Put(0, Linear(p, c.Var(0)));
  c.Finish();
}

}  // namespace

const std::vector<InstalledRoutine>& EquipmentRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Ostrel", "RQ55IF_spvtvol", spvtvol},
      {"Ostrel", "RQ55IF_splevv", splevv},
      {"Ostrel", "RQ55IF_spwav", spwav},
      {"Tessaly", "RQ55IF_spvisccorr", spvisccorr},
      {"Tessaly", "RQ55IF_psimpint", psimpint},
      {"Tessaly", "RQ55IF_pdienerint", pdienerint},
      {"Tessaly", "RQ55IF_sppumpcurve", sppumpcurve},
      {"Tessaly", "RQ55IF_sppcurve", sppcurve},
      {"Tessaly", "RQ55IF_spvalve", spvalve},
      // The system library's interpolation asks for compatibility level 4.
      {"Stratum", "interpolate", interpolate, 4},
  };
  return routines;
}

}  // namespace kvt
