// Pipe routines of the procedure library "Tessaly" (Fortran convention; no
// derivatives: their procedures take finite differences). Units are those of
// the members the pipes pass: lengths in m, velocities in m/s, pressures in
// bar, mass densities in kg/m3, surface tension in N/m, viscosities in cP,
// angles in radians from the horizontal (upward positive).
//
// Two-phase flow: lambda is the liquid's share of the volume flow (the
// no-slip holdup), H_L the liquid holdup (its share of the pipe volume). The
// no-slip mixture density and viscosity weight the phases by lambda.
#include "kvt_pipe_routines.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "kvt_diag.h"
#include "kvt_routine_support.h"

namespace kvt {

double ChurchillFrictionFactor(double reynolds, double roughness) {
  // S.W. Churchill, Chem. Eng. 84(24), 1977, 91-92: one formula over the
  // laminar, transition and turbulent regimes,
  //   f = 8 ((8/Re)^12 + (A + B)^-1.5)^(1/12),
  //   A = (-2.457 ln((7/Re)^0.9 + 0.27 e))^16,  B = (37530/Re)^16.
  const double a = std::pow(-2.457 * std::log(std::pow(7.0 / reynolds, 0.9) + 0.27 * roughness), 16.0);
  const double b = std::pow(37530.0 / reynolds, 16.0);
  return 8.0 * std::pow(std::pow(8.0 / reynolds, 12.0) + std::pow(a + b, -1.5), 1.0 / 12.0);
}

namespace {

constexpr double kGravity = 9.80665;  // m/s2
constexpr double kPascalPerBar = 1e5;
constexpr double kPascalSecondPerCentipoise = 1e-3;
// The Reynolds number the friction factor is taken at, at least: a flow at
// rest keeps a finite laminar friction coefficient (its pressure drop, which
// carries the velocity squared, still vanishes).
constexpr double kLeastReynolds = 1.0;

// The state of a two-phase flow at one place of a pipe.
struct PipeFlow {
  double diameter, length, efficiency, angle, roughness;
  double velocity;                     // mixture velocity, signed
  double pressure;                     // bar
  double lambda;                       // liquid share of the volume flow
  double rhoL, rhoG, sigma, muL, muG;  // kg/m3, N/m, cP
  double quality = -1.0;               // vapour share of the mass flow, when given
  // A particle bed: voidage (1: none), particle diameter, sphericity.
  double voidage = 1.0, particle = 0.0, sphericity = 1.0;

  double RhoNoSlip() const { return lambda * rhoL + (1.0 - lambda) * rhoG; }
  double MuNoSlip() const { return (lambda * muL + (1.0 - lambda) * muG) * kPascalSecondPerCentipoise; }
  double Quality() const {
    if (quality >= 0.0) return quality;
    const double vapour = (1.0 - lambda) * rhoG;
    return vapour / (vapour + lambda * rhoL);
  }
  // What puts the flow outside the relations' domain, in words; "" for a
  // flow inside it.
  std::string Problem() const {
    const double values[] = {diameter, length, efficiency, angle, roughness, velocity, pressure, lambda,
                             rhoL,     rhoG,   sigma,      muL,   muG,       voidage,  particle, sphericity};
    for (double v : values)
      if (!std::isfinite(v)) return "a quantity of the flow is not a finite number";
    if (!(diameter > 0.0 && efficiency > 0.0 && pressure > 0.0))
      return "the diameter, the efficiency or the pressure is not above 0";
    if (!(length >= 0.0 && roughness >= 0.0)) return "the length or the roughness is negative";
    if (!(lambda >= 0.0 && lambda <= 1.0)) return "the liquid's share of the volume flow lies outside 0 to 1";
    if (!(rhoL > 0.0 && rhoG > 0.0 && muL > 0.0 && muG > 0.0 && sigma >= 0.0))
      return "a density or a viscosity is not above 0, or the surface tension is negative";
    if (!(voidage > 0.0 && voidage <= 1.0)) return "the bed's voidage lies outside (0, 1]";
    if (!(voidage == 1.0 || (particle > 0.0 && sphericity > 0.0)))
      return "the bed's particle diameter or sphericity is not above 0";
    // The relations divide by the no-slip mixture's density and viscosity,
    // which the phases' values, each above 0, may be too small to give (the
    // bound is the doubles' least normal number, so that arithmetic of more
    // range, the 32-bit form's x87 registers, judges alike).
    if (!(RhoNoSlip() >= DBL_MIN && MuNoSlip() >= DBL_MIN))
      return "the no-slip mixture's density or viscosity, weighed from its phases', is below the doubles' normal "
             "range";
    return "";
  }
};

// Liquid holdup by H.D. Beggs and J.P. Brill (J. Pet. Technol. 25, 1973,
// 607-617), with the flow-pattern map and constants as given by J.P. Brill
// and H. Mukherjee, Multiphase Flow in Wells (SPE Monograph 17, 1999, sec.
// 4.2.2): the horizontal holdup a lambda^b / N_FR^c of the segregated,
// intermittent or distributed pattern (a transition weighs the first two),
// never below lambda, times the inclination factor
// psi = 1 + C (sin 1.8 theta - sin^3(1.8 theta) / 3),
// C = (1 - lambda) ln(d lambda^e N_LV^f N_FR^g) >= 0.
double BeggsBrillHoldup(const PipeFlow& f) {
  const double lambda = f.lambda;
  if (lambda <= 0.0 || lambda >= 1.0) return lambda;
  const double vm = std::fabs(f.velocity);
  const double froude = vm * vm / (kGravity * f.diameter);
  const double l1 = 316.0 * std::pow(lambda, 0.302), l2 = 0.0009252 * std::pow(lambda, -2.4684);
  const double l3 = 0.10 * std::pow(lambda, -1.4516), l4 = 0.5 * std::pow(lambda, -6.738);
  enum Pattern { Segregated, Transition, Intermittent, Distributed } pattern;
  // The transition band lies between l2 and l3 (none where they meet, at a
  // lambda near 0.01, whose weights would divide by l3 - l2).
  if ((lambda < 0.01 && froude < l1) || (lambda >= 0.01 && froude < l2))
    pattern = Segregated;
  else if (lambda >= 0.01 && froude <= l3 && l3 > l2)
    pattern = Transition;
  else if ((lambda < 0.4 && froude < l1) || (lambda >= 0.4 && froude <= l4))
    pattern = Intermittent;
  else
    pattern = Distributed;
  // Liquid velocity number N_LV = v_SL (rho_L / (g sigma))^(1/4).
  const double nlv = f.sigma > 0.0 ? lambda * vm * std::pow(f.rhoL / (kGravity * f.sigma), 0.25) : 0.0;
  const double theta = f.angle;
  auto holdup = [&](Pattern p) {
    static const double horizontal[3][3] = {{0.98, 0.4846, 0.0868}, {0.845, 0.5351, 0.0173}, {1.065, 0.5824, 0.0609}};
    const int k = p == Segregated ? 0 : p == Intermittent ? 1 : 2;
    const double h0 = std::max(lambda, horizontal[k][0] * std::pow(lambda, horizontal[k][1]) /
                                           std::pow(std::max(froude, 1e-12), horizontal[k][2]));
    // (d, e, f, g) uphill per pattern; one set for every downhill flow.
    static const double uphill[2][4] = {{0.011, -3.768, 3.539, -1.614}, {2.96, 0.305, -0.4473, 0.0978}};
    static const double downhill[4] = {4.70, -0.3692, 0.1244, -0.5056};
    double c = 0.0;
    if (theta < 0.0 || p != Distributed) {
      const double* k4 = theta < 0.0 ? downhill : uphill[p == Segregated ? 0 : 1];
      const double arg = k4[0] * std::pow(lambda, k4[1]) * std::pow(std::max(nlv, 1e-12), k4[2]) *
                         std::pow(std::max(froude, 1e-12), k4[3]);
      c = std::max(0.0, (1.0 - lambda) * std::log(arg));
    }
    const double s = std::sin(1.8 * theta);
    return std::min(1.0, h0 * (1.0 + c * (s - s * s * s / 3.0)));
  };
  if (pattern != Transition) return holdup(pattern);
  const double a = (l3 - froude) / (l3 - l2);
  return a * holdup(Segregated) + (1.0 - a) * holdup(Intermittent);
}

// Liquid holdup of the Lockhart-Martinelli correlation in D. Butterworth's
// form (Int. J. Multiphase Flow 1, 1975, 845-850): the void fraction
// 1 / (1 + 0.28 ((1 - x)/x)^0.64 (rho_G/rho_L)^0.36 (mu_L/mu_G)^0.07).
double LockhartMartinelliHoldup(const PipeFlow& f) {
  const double x = f.Quality();
  if (x <= 0.0) return 1.0;
  if (x >= 1.0) return 0.0;
  const double xtt = std::pow((1.0 - x) / x, 0.64) * std::pow(f.rhoG / f.rhoL, 0.36) * std::pow(f.muL / f.muG, 0.07);
  return 1.0 - 1.0 / (1.0 + 0.28 * xtt);
}

// The holdup a correlation name gives; false for a name without a plain
// relation here ("Slack" among them).
bool Holdup(const PipeFlow& f, const std::string& name, double& holdup) {
  if (Is(name, "Beggs-Brill"))
    holdup = BeggsBrillHoldup(f);
  else if (Is(name, "Lockhart-Martinelli"))
    holdup = LockhartMartinelliHoldup(f);
  else if (Is(name, "Homogeneous"))
    holdup = f.lambda;
  else
    return false;
  return true;
}

// The friction factor a correlation name gives at holdup H_L: "Churchill",
// the no-slip mixture's factor; "Beggs-Brill", that factor times Beggs and
// Brill's two-phase multiplier e^S, y = lambda / H_L^2,
// S = ln y / (-0.0523 + 3.182 ln y - 0.8725 (ln y)^2 + 0.01853 (ln y)^4),
// S = ln(2.2 y - 1.2) for 1 < y < 1.2 (Brill and Mukherjee, sec. 4.2.2).
bool FrictionFactor(const PipeFlow& f, const std::string& name, double holdup, double& factor) {
  const double re = std::max(kLeastReynolds, f.RhoNoSlip() * std::fabs(f.velocity) * f.diameter / f.MuNoSlip());
  factor = ChurchillFrictionFactor(re, f.roughness);
  if (Is(name, "Churchill")) return true;
  if (!Is(name, "Beggs-Brill")) return false;
  if (f.lambda > 0.0 && f.lambda < 1.0 && holdup > 0.0) {
    // Divided twice: the square of a holdup of 1e-200 underflows to 0.
    const double y = f.lambda / holdup / holdup;
    double s;
    if (y > 1.0 && y < 1.2) {
      s = std::log(2.2 * y - 1.2);
    } else {
      // The divisor has roots (ln y near -8.3 among them), where S and the
      // multiplier have no value: an infinite S, refused with the gradient.
      const double l = std::log(y);
      const double divisor = -0.0523 + 3.182 * l - 0.8725 * l * l + 0.01853 * l * l * l * l;
      s = divisor != 0.0 ? l / divisor : HUGE_VAL;
    }
    factor *= std::exp(s);
  }
  return true;
}

// Frictional pressure gradient per unit velocity v |v|, Pa/m / (m/s)^2: the
// Darcy-Weisbach wall friction f rho_ns / (2 D), divided by the square of
// the pipe efficiency (an efficiency scales the flow at a given drop); in a
// particle bed the Ergun equation (S. Ergun, Chem. Eng. Prog. 48, 1952,
// 89-94) on the superficial velocity,
// dP/dz = 150 mu (1-e)^2 v / (e^3 d^2) + 1.75 rho (1-e) v|v| / (e^3 d),
// d the particle's sphericity times its diameter.
bool FrictionPerVelocitySquared(const PipeFlow& f, const std::string& name, double holdup, double& k) {
  const double rho = f.RhoNoSlip();
  if (f.voidage < 1.0) {
    const double e = f.voidage, d = f.sphericity * f.particle, v = std::max(std::fabs(f.velocity), 1e-12);
    const double viscous = e * e * e * d * d * v, inertial = e * e * e * d;
    // Divided one factor at a time where the products underflow to 0
    // (particles of 1e-200 m), each factor being above 0.
    if (viscous > 0.0 && inertial > 0.0)
      k = 150.0 * f.MuNoSlip() * (1.0 - e) * (1.0 - e) / viscous + 1.75 * rho * (1.0 - e) / inertial;
    else
      k = 150.0 * f.MuNoSlip() * (1.0 - e) * (1.0 - e) / e / e / e / d / d / v + 1.75 * rho * (1.0 - e) / e / e / e / d;
    return true;
  }
  double factor = 0.0;
  if (!FrictionFactor(f, name, holdup, factor)) return false;
  // Divided one factor at a time: each is above 0 (RequireValid), where
  // their product may underflow to 0 (an efficiency of 1e-200).
  k = factor * rho / (2.0 * f.diameter) / f.efficiency / f.efficiency;
  return true;
}

// The reason a call fails when a correlation name has no relation here.
std::string UnknownCorrelation(const char* kind, const std::string& name) {
  return std::string("the stand-in has no ") + kind + " correlation named \"" + name + "\"";
}

// Fails the call unless the flow lies inside the relations' domain.
bool RequireValid(RoutineCall& c, const PipeFlow& f) {
  const std::string problem = f.Problem();
  return c.Require(problem.empty(), problem);
}

// The holdup and the frictional gradient per velocity squared of a flow by
// the named correlations; false (the call failed, saying why) for a flow
// outside the relations' domain or a name without a relation.
bool HoldupAndFriction(RoutineCall& c, const PipeFlow& f, const std::string& holdupName,
                       const std::string& frictionName, double& holdup, double& k) {
  return RequireValid(c, f) && c.Require(Holdup(f, holdupName, holdup), UnknownCorrelation("holdup", holdupName)) &&
         c.Require(FrictionPerVelocitySquared(f, frictionName, holdup, k),
                   UnknownCorrelation("friction", frictionName)) &&
         c.Require(std::isfinite(k), "the frictional pressure gradient by the " + frictionName +
                                         " correlation is not a finite number at this flow");
}

// The reason a call fails when Drops finds the flow choked.
const char* const kChoked = "the flow is choked: its kinetic energy term E_k reaches 1";

// The drops of a flow over a length, bar: by friction, by elevation (the
// slip density rho_s = H_L rho_L + (1 - H_L) rho_G, lifted by g
// sin(theta)) and by acceleration, Beggs and Brill's: with E_k = v_m v_SG
// rho_ns / p, E_k / (1 - E_k) times the other two. A flow with E_k of 1 or
// more is choked: false.
struct PipeDrops {
  double friction, elevation, acceleration;
};
bool Drops(const PipeFlow& f, double holdup, double k, PipeDrops& d) {
  const double friction = k * f.velocity * std::fabs(f.velocity) * f.length;
  const double rhoS = holdup * f.rhoL + (1.0 - holdup) * f.rhoG;
  const double elevation = rhoS * kGravity * std::sin(f.angle) * f.length;
  const double ek = f.velocity * (1.0 - f.lambda) * f.velocity * f.RhoNoSlip() / (f.pressure * kPascalPerBar);
  if (ek >= 1.0) return false;
  d = {friction / kPascalPerBar, elevation / kPascalPerBar, ek / (1.0 - ek) * (elevation + friction) / kPascalPerBar};
  return true;
}

// The element's three results: holdup, frictional and acceleration pressure
// drop over its length, bar (Drops).
void PipeElement(RoutineCall& c, const PipeFlow& f, const std::string& holdupName, const std::string& frictionName) {
  double holdup = 0.0, k = 0.0;
  PipeDrops d;
  if (!HoldupAndFriction(c, f, holdupName, frictionName, holdup, k) || !c.Require(Drops(f, holdup, k, d), kChoked))
    return;
  c.Put(0, Grad(holdup));
  c.Put(1, Grad(d.friction));
  c.Put(2, Grad(d.acceleration));
  c.Finish();
}

// A point of a pipe as the momentum-balance routines give it, from position
// `first` on: mixture velocity (signed), mixture mass flow, vapour share of
// the mass flow, pressure, lambda, liquid and vapour mass densities, surface
// tension, liquid and vapour viscosities. The geometry is the caller's.
PipeFlow PointFlow(const RoutineCall& c, double diameter, double length, double efficiency, double angle,
                   double roughness, int first) {
  PipeFlow f{diameter,          length,
             efficiency,        angle,
             roughness,         c.Real(first),
             c.Real(first + 3), c.Real(first + 4),
             c.Real(first + 5), c.Real(first + 6),
             c.Real(first + 7), c.Real(first + 8),
             c.Real(first + 9)};
  f.quality = c.Real(first + 2);
  return f;
}
bool ValidPoint(RoutineCall& c, const PipeFlow& f, int first) {
  return c.RequireFinite({first + 1, first + 2}) &&
         c.Require(f.quality >= 0.0 && f.quality <= 1.0, "the vapour's share of the mass flow lies outside 0 to 1");
}

// "RQ55IF_SPPCBR": the Darcy friction factor of a pipe wall from the Reynolds
// number and the relative roughness (ChurchillFrictionFactor).
KVT_ROUTINE(sppcbr) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0});
  if (!c.RequireFinite({0, 1}) || !c.Require(c.Real(0) > 0.0, "the Reynolds number is not above 0") ||
      !c.Require(c.Real(1) >= 0.0, "the relative roughness is negative"))
    return;
  c.Put(0, Grad(ChurchillFrictionFactor(c.Real(0), c.Real(1))));
  c.Finish();
}

// "RQ55IF_SPPINT": one pipe element (inputs: diameter, length, efficiency,
// angle, relative roughness, mixture velocity, pressure, lambda, liquid and
// vapour mass densities, surface tension, liquid and vapour viscosities,
// holdup and friction correlation names). Outputs: liquid holdup, frictional
// and acceleration pressure drop (PipeElement).
KVT_ROUTINE(sppint) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const PipeFlow f{c.Real(0), c.Real(1), c.Real(2), c.Real(3),  c.Real(4),  c.Real(5), c.Real(6),
                   c.Real(7), c.Real(8), c.Real(9), c.Real(10), c.Real(11), c.Real(12)};
  PipeElement(c, f, c.Text(13), c.Text(14));
}

// "RQ55IF_SPPINT3": "RQ55IF_SPPINT" with a particle bed (voidage, particle
// diameter, sphericity after the relative roughness); a voidage of 1 is no
// bed.
KVT_ROUTINE(sppint3) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  PipeFlow f{c.Real(0),  c.Real(1),  c.Real(2),  c.Real(3),  c.Real(4),  c.Real(8), c.Real(9),
             c.Real(10), c.Real(11), c.Real(12), c.Real(13), c.Real(14), c.Real(15)};
  f.voidage = c.Real(5);
  f.particle = c.Real(6);
  f.sphericity = c.Real(7);
  PipeElement(c, f, c.Text(16), c.Text(17));
}

// "RQ55IF_SPPMOM": one point of a pipe with a momentum balance (inputs:
// diameter, friction length of an element, efficiency, angle, relative
// roughness, mixture velocity (signed), mixture mass flow, vapour share of
// the mass flow, pressure, lambda, liquid and vapour mass densities, surface
// tension, liquid and vapour viscosities, holdup and friction correlation
// names). Outputs: the liquid holdup, and the coefficient c of the point's
// friction drop c v (|v| + EPS) over the friction length, bar/(m/s)^2: the
// frictional gradient per velocity squared times the length.
KVT_ROUTINE(sppmom) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const PipeFlow f = PointFlow(c, c.Real(0), c.Real(1), c.Real(2), c.Real(3), c.Real(4), 5);
  double holdup = 0.0, k = 0.0;
  if (!ValidPoint(c, f, 5) || !HoldupAndFriction(c, f, c.Text(15), c.Text(16), holdup, k)) return;
  c.Put(0, Grad(holdup));
  c.Put(1, Grad(k * f.length / kPascalPerBar));
  c.Finish();
}

// "RQ55IF_SPHLD": the liquid holdup of a flow (inputs as "RQ55IF_SPPINT"'s
// without the length: diameter, efficiency, angle, relative roughness,
// mixture velocity, pressure, lambda, liquid and vapour mass densities,
// surface tension, liquid and vapour viscosities; the holdup correlation's
// name).
KVT_ROUTINE(sphld) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const PipeFlow f{c.Real(0), 0.0,       c.Real(1), c.Real(2), c.Real(3),  c.Real(4), c.Real(5),
                   c.Real(6), c.Real(7), c.Real(8), c.Real(9), c.Real(10), c.Real(11)};
  double holdup = 0.0;
  if (!RequireValid(c, f) || !c.Require(Holdup(f, c.Text(12), holdup), UnknownCorrelation("holdup", c.Text(12))))
    return;
  c.Put(0, Grad(holdup));
  c.Finish();
}

// A point with a particle bed (voidage, particle diameter, sphericity, after
// the relative roughness; a voidage of 1 is no bed) and an optional length:
// the inputs of "RQ55IF_SPDPCONST" and "RQ55IF_SPDPDZFR".
PipeFlow BedPointFlow(const RoutineCall& c, bool withLength) {
  const int l = withLength ? 1 : 0;
  PipeFlow f =
      PointFlow(c, c.Real(0), withLength ? c.Real(1) : 1.0, c.Real(1 + l), c.Real(2 + l), c.Real(3 + l), 7 + l);
  f.voidage = c.Real(4 + l);
  f.particle = c.Real(5 + l);
  f.sphericity = c.Real(6 + l);
  return f;
}

// "RQ55IF_SPDPDZFR": the frictional pressure gradient at a point, bar/m,
// positive along a positive velocity (inputs: diameter, efficiency, angle,
// relative roughness, voidage, particle diameter, sphericity, then the point
// as "RQ55IF_SPPMOM" gives it from the velocity on; holdup and friction
// correlation names): the gradient per velocity squared times v |v|.
KVT_ROUTINE(spdpdzfr) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const PipeFlow f = BedPointFlow(c, false);
  double holdup = 0.0, k = 0.0;
  if (!ValidPoint(c, f, 7) || !HoldupAndFriction(c, f, c.Text(17), c.Text(18), holdup, k)) return;
  c.Put(0, Grad(k * f.velocity * std::fabs(f.velocity) / kPascalPerBar));
  c.Finish();
}

// "RQ55IF_SPDPCONST": the pressure drop over a length of constant flow and
// properties, bar (inputs those of "RQ55IF_SPDPDZFR" with the length after
// the diameter): friction, elevation and acceleration together (Drops).
KVT_ROUTINE(spdpconst) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const PipeFlow f = BedPointFlow(c, true);
  double holdup = 0.0, k = 0.0;
  PipeDrops d;
  if (!ValidPoint(c, f, 8) || !HoldupAndFriction(c, f, c.Text(18), c.Text(19), holdup, k) ||
      !c.Require(Drops(f, holdup, k, d), kChoked))
    return;
  c.Put(0, Grad(d.friction + d.elevation + d.acceleration));
  c.Finish();
}

}  // namespace

const std::vector<InstalledRoutine>& PipeRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Tessaly", "RQ55IF_SPPCBR", sppcbr},       {"Tessaly", "RQ55IF_SPPINT", sppint},
      {"Tessaly", "RQ55IF_SPPINT3", sppint3},     {"Tessaly", "RQ55IF_SPPMOM", sppmom},
      {"Tessaly", "RQ55IF_SPHLD", sphld},         {"Tessaly", "RQ55IF_SPDPDZFR", spdpdzfr},
      {"Tessaly", "RQ55IF_SPDPCONST", spdpconst},
  };
  return routines;
}

}  // namespace kvt
