// Numeric routines of the procedure libraries "Ostrel" and "Tessaly" that the
// stand-in carries itself. Each follows the Fortran convention of its
// procedure classes (offsets counted from 1), states its relation once over
// values that carry their derivatives, and so gives the derivatives a call of
// type 4 asks for from the same statement.
#include "kvt_routines.h"

#include <strings.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "kvt_draw_routines.h"
#include "kvt_equipment_routines.h"
#include "kvt_pipe_routines.h"
#include "kvt_property_routines.h"
#include "kvt_routine_support.h"
#include "kvt_tray_routines.h"

namespace kvt {
namespace {

// The narrowest ramp width: a limit of zero still ramps over this much.
constexpr double kMinimumWidth = 1e-6;

// 0 below 0, 1 above 1, t between.
Grad Ramp01(const Grad& t) {
  if (t.v <= 0.0) return Grad(0.0);
  if (t.v >= 1.0) return Grad(1.0);
  return t;
}

// Share granted while a quantity x approaches its lower limit xmin: nothing at
// the limit, everything once x stands a width above it, linear between. The
// width is the limit's own magnitude, at least kMinimumWidth.
Grad LimitShare(const Grad& x, const Grad& xmin) {
  Grad w = Abs(xmin);
  if (w.v < kMinimumWidth) w = Grad(kMinimumWidth);
  return Ramp01((x - xmin) / w);
}

// "RQ55IF_spdivi": the first input divided by the second.
KVT_ROUTINE(spdivi) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0});
  if (!c.RequireFinite({0, 1}) || !c.Require(c.Real(1) != 0.0, "the divisor is 0")) return;
  c.Put(0, c.Var(0) / c.Var(1));
  c.Finish();
}

// "RQ55IF_spminrmp": the requested quantity (input 1) granted while the
// limited quantity (input 2) stands above its lower limit (input 3): all of
// it a width above the limit, none at the limit (LimitShare).
KVT_ROUTINE(spminrmp) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0});
  if (!c.RequireFinite({0, 1, 2})) return;
  c.Put(0, c.Var(0) * LimitShare(c.Var(1), c.Var(2)));
  c.Finish();
}

// "RQ55IF_spminarm": a heating duty (input 1, "Q after limiting T") held back
// by the liquid: the liquid's share of the volume, liquid volume (input 2)
// over total volume (input 4), is the limited quantity and "DEL_VL" (input 3)
// its lower limit (LimitShare). A cooling duty passes unchanged.
KVT_ROUTINE(spminarm) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0});
  if (!c.RequireFinite({0, 1, 2, 3}) || !c.Require(c.Real(3) > 0.0, "the total volume is not above 0")) return;
  const Grad q = c.Var(0);
  c.Put(0, q.v <= 0.0 ? q : q * LimitShare(c.Var(1) / c.Var(3), c.Var(2)));
  c.Finish();
}

// "RQ55IF_spqspc": a specified duty (input 1) held back by the temperature
// (input 2): heating falls linearly to nothing over the last "DELTA_T"
// (input 5) below "T_MAX" (input 4), cooling over the last "DELTA_T" above
// "T_MIN" (input 3). A "DELTA_T" that is not positive makes the limit a step.
KVT_ROUTINE(spqspc) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0});
  if (!c.RequireFinite({0, 1, 2, 3, 4})) return;
  const Grad qr = c.Var(0), t = c.Var(1), dt = c.Var(4);
  // Distance to the limit the duty drives toward.
  const Grad room = qr.v >= 0.0 ? c.Var(3) - t : t - c.Var(2);
  const Grad share = dt.v > 0.0 ? Ramp01(room / dt) : Grad(room.v > 0.0 ? 1.0 : 0.0);
  c.Put(0, qr * share);
  c.Finish();
}

// "RQ55IF_spramp": follows input 1 between two end points: input 4 at or
// below input 2, input 5 at or above input 3, linear between. With the two
// ends equal (or the range inverted) it is a step at input 3.
KVT_ROUTINE(spramp) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0});
  if (!c.RequireFinite({0, 1, 2, 3, 4})) return;
  const Grad x = c.Var(0), x0 = c.Var(1), x1 = c.Var(2), y0 = c.Var(3), y1 = c.Var(4);
  const Grad r = x1.v > x0.v ? Ramp01((x - x0) / (x1 - x0)) : Grad(x.v >= x1.v ? 1.0 : 0.0);
  c.Put(0, y0 + (y1 - y0) * r);
  c.Finish();
}

// "RQ55IF_spsqrt": the square root of its input (a negative input fails; at
// zero the slope is the largest the routine reports).
KVT_ROUTINE(spsqrt) {
  RoutineCall c = KVT_ROUTINE_CALL({0});
  const Grad x = c.Var(0);
  if (!c.RequireFinite({0}) || !c.Require(x.v >= 0.0, "the square root of a negative number")) return;
  c.Put(0, Chain(x, std::sqrt(x.v), 0.5 / std::sqrt(x.v > DBL_MIN ? x.v : DBL_MIN)));
  c.Finish();
}

// "RQ55IF_splimit" and "RQ55IF_splim_abs": the value (input 1) held between
// the lower limit (input 2) and the upper limit (input 3); limits that cross
// fail.
KVT_ROUTINE(splimit) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0});
  if (!c.RequireFinite({0, 1, 2}) || !c.Require(c.Real(1) <= c.Real(2), "the lower limit lies above the upper")) return;
  c.Put(0, Min(Max(c.Var(0), c.Var(1)), c.Var(2)));
  c.Finish();
}

// "RQ55IF_spcopy1": the input itself.
KVT_ROUTINE(spcopy1) {
  RoutineCall c = KVT_ROUTINE_CALL({0});
  if (!c.RequireFinite({0})) return;
  c.Put(0, c.Var(0));
  c.Finish();
}

// "RQ55IF_spsolmode": the solution mode, 1 steady state, 2 dynamic. The
// stand-in's solver finds steady states only.
KVT_ROUTINE(spsolmode) {
  RoutineCall c = KVT_ROUTINE_CALL({});
  c.Put(0, Grad(1.0));
  c.Finish();
}

// "RQ55IF_spphasefac": 1 + phi(F, f) with phi the Fischer-Burmeister function
// phi(a, b) = a + b - sqrt(a^2 + b^2), which is zero exactly when a >= 0,
// b >= 0 and a b = 0 (A. Fischer, Optimization 24, 1992, 269-284). Its caller
// holds the value at 1, which makes the factor f (input 2) zero while the
// flow F (input 1) is positive and lets it be positive only at zero flow.
KVT_ROUTINE(spphasefac) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0});
  if (!c.RequireFinite({0, 1})) return;
  const Grad a = c.Var(0), b = c.Var(1);
  c.Put(0, Grad(1.0) + a + b - Sqrt(a * a + b * b));
  c.Finish();
}

// Log-mean of two temperature differences of one sign, (a - b) / ln(a / b);
// near a = b its series, (a + b) / 2 less (a - b)^2 / (6 (a + b)) to second
// order, written in u = a / b. A ratio past the doubles' normal range (1e300
// over 1e-300 overflows, its inverse underflows) takes its logarithm as
// ln|a| - ln|b|.
Grad LogMean(const Grad& a, const Grad& b) {
  const Grad u = a / b;
  if (std::fabs(u.v - 1.0) < 1e-4) {
    const Grad e = u - Grad(1.0);
    return b * (Grad(1.0) + e / Grad(2.0) - e * e / Grad(12.0));
  }
  const bool normal = std::isfinite(u.v) && u.v >= DBL_MIN;
  return (a - b) / (normal ? Log(u) : Log(Abs(a)) - Log(Abs(b)));
}

// "RQ55IF_splmtd": the log-mean temperature difference between a medium and
// a process stream (inputs: process inlet, medium inlet, process outlet,
// medium outlet, flow direction "Countercurrent" or "Cocurrent"), positive
// when the medium is the hotter. The two end differences are, countercurrent,
// medium inlet less process outlet and medium outlet less process inlet;
// cocurrent, medium inlet less process inlet and medium outlet less process
// outlet. An end difference of zero gives zero; differences of opposite signs
// (a temperature cross) have no log mean and fail.
KVT_ROUTINE(splmtd) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0, 0, 0});
  const std::string direction = c.Text(4);
  const bool counter = strcasecmp(direction.c_str(), "Countercurrent") == 0;
  if (!c.RequireFinite({0, 1, 2, 3}) ||
      !c.Require(counter || strcasecmp(direction.c_str(), "Cocurrent") == 0,
                 "no flow direction \"" + direction + "\" (Countercurrent, Cocurrent)"))
    return;
  const Grad pIn = c.Var(0), mIn = c.Var(1), pOut = c.Var(2), mOut = c.Var(3);
  const Grad a = counter ? mIn - pOut : mIn - pIn;
  const Grad b = counter ? mOut - pIn : mOut - pOut;
  if (a.v == 0.0 || b.v == 0.0) {
    c.Put(0, Grad(0.0));
  } else {
    if (!c.Require((a.v < 0.0) == (b.v < 0.0), "a temperature cross: the end differences differ in sign")) return;
    c.Put(0, LogMean(a, b));
  }
  c.Finish();
}

// "RQ55IF_spmatr": the product A x of an n by m matrix (input 1, column
// order) and an m-vector (input 2), an n-vector.
KVT_ROUTINE(spmatr) {
  RoutineCall c = KVT_ROUTINE_CALL({2, 1});
  const int n = c.Size(0, 0), m = c.Size(0, 1);
  if (!c.Require(c.Size(1, 0) == m && c.OutputSize(0) == n, "the matrix, the vector and the result do not fit")) return;
  for (int i = 0; i < n; ++i) {
    Grad y(0.0);
    for (int j = 0; j < m; ++j) y += c.Var(0, i + n * j) * c.Var(1, j);
    c.Put(i, y);
  }
  c.Finish();
}

// "RQ55IF_spprod": the product x A of an n-vector (input 1) and an n by m
// matrix (input 2, column order), an m-vector.
KVT_ROUTINE(spprod) {
  RoutineCall c = KVT_ROUTINE_CALL({1, 2});
  const int n = c.Size(0, 0), m = c.Size(1, 1);
  if (!c.Require(c.Size(1, 0) == n && c.OutputSize(0) == m, "the vector, the matrix and the result do not fit")) return;
  for (int j = 0; j < m; ++j) {
    Grad y(0.0);
    for (int i = 0; i < n; ++i) y += c.Var(0, i) * c.Var(1, i + n * j);
    c.Put(j, y);
  }
  c.Finish();
}

// "RQ55IF_spprd1": the scalar product of two vectors of one length.
KVT_ROUTINE(spprd1) {
  RoutineCall c = KVT_ROUTINE_CALL({1, 1});
  const int n = c.Size(0, 0);
  if (!c.Require(c.Size(1, 0) == n, "vectors of two lengths")) return;
  Grad y(0.0);
  for (int i = 0; i < n; ++i) y += c.Var(0, i) * c.Var(1, i);
  c.Put(0, y);
  c.Finish();
}

// "RQ55IF_sppmin": the least of the first n elements of a vector (input 1),
// n the integer input 2, as a Fortran routine takes an array with the count
// of its elements in use. A count outside 1 to the vector's size fails.
KVT_ROUTINE(sppmin) {
  RoutineCall c = KVT_ROUTINE_CALL({1, 0});
  const int n = c.Integer(1);
  if (!c.Require(n >= 1 && n <= c.Elements(0), "a count of " + std::to_string(n) + " outside the vector")) return;
  for (int e = 0; e < n; ++e)
    if (!c.Require(std::isfinite(c.Reals(0)[e]), "element " + std::to_string(e + 1) + " is not a finite number"))
      return;
  Grad least = c.Var(0, 0);
  for (int e = 1; e < n; ++e) least = Min(least, c.Var(0, e));
  c.Put(0, least);
  c.Finish();
}

}  // namespace

const std::vector<InstalledRoutine>& NumericRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Ostrel", "RQ55IF_spdivi", spdivi},       {"Ostrel", "RQ55IF_spminrmp", spminrmp},
      {"Ostrel", "RQ55IF_spminarm", spminarm},   {"Ostrel", "RQ55IF_spqspc", spqspc},
      {"Ostrel", "RQ55IF_splimit", splimit},     {"Ostrel", "RQ55IF_spcopy1", spcopy1},
      {"Ostrel", "RQ55IF_spsolmode", spsolmode}, {"Ostrel", "RQ55IF_spphasefac", spphasefac},
      {"Ostrel", "RQ55IF_splmtd", splmtd},       {"Tessaly", "RQ55IF_spramp", spramp},
      {"Tessaly", "RQ55IF_spsqrt", spsqrt},      {"Tessaly", "RQ55IF_splim_abs", splimit},
      {"Tessaly", "RQ55IF_spmatr", spmatr},      {"Tessaly", "RQ55IF_spprod", spprod},
      {"Tessaly", "RQ55IF_spprd1", spprd1},      {"Tessaly", "RQ55IF_sppmin", sppmin},
  };
  return routines;
}

const std::vector<InstalledRoutine>& StandardRoutines() {
  static const std::vector<InstalledRoutine> routines = [] {
    std::vector<InstalledRoutine> all;
    for (const auto* family : {&NumericRoutines(), &EquipmentRoutines(), &PipeRoutines(), &PropertyRoutines(),
                               &DrawRoutines(), &TrayRoutines()})
      all.insert(all.end(), family->begin(), family->end());
    return all;
  }();
  return routines;
}

KX_ProcedureRoutine StandardRoutine(const char* library, const char* entry) {
  if (!library || !entry) return nullptr;
  for (const InstalledRoutine& r : StandardRoutines())
    if (strcasecmp(r.library, library) == 0 && std::strcmp(r.entry, entry) == 0) return r.routine;
  return nullptr;
}

bool StandardRoutineTakes(const char* library, const char* entry, double* in, int* inSizes, double* out, int* outSizes,
                          int* offsets, int* outOffsets, int* failure, int* control, double* work, int* workLength,
                          double* derivatives, int* outputElements, int* inputValues, int* callType) {
  KX_ProcedureRoutine own = StandardRoutine(library, entry);
  if (!own) return true;
  int verdict = 1;
  own(in, inSizes, out, outSizes, offsets, outOffsets, &verdict, control, work, workLength, derivatives, outputElements,
      inputValues, callType);
  // What the stand-in's routine said of its own value is not the double's.
  static const std::string kNothing;
  SayWhatRoutineDid(kNothing);
  if (verdict != kRoutineSuccess && verdict != kRoutineNoData) {
    *failure = verdict;
    return false;
  }
  SayWhyRoutineFails(kNothing);
  *failure = 1;
  if (*callType == KX_ProcedureType::CallDerivatives && derivatives)
    std::fill(derivatives, derivatives + static_cast<std::size_t>(*outputElements) * *inputValues, 0.0);
  return true;
}

const std::vector<AbsentRoutine>& AbsentRoutines() {
  static const char* const kUser = "a user routine: the flowsheet supplies it";
  static const char* const kUnnamed =
      "the procedure's arguments are agreed between the routine and its caller, and neither its name nor their "
      "layout makes a relation plain";
  static const std::vector<AbsentRoutine> absent = {
      // Kinetics, reactor profiles and pipe correlations of the user.
      {"RQ55IF_sprkusr", kUser},
      {"RQ55IF_sprkusr1", kUser},
      {"RQ55IF_sprkusr2", kUser},
      {"RQ55IF_sprkusr3", kUser},
      {"RQ55IF_spzevkusr", kUser},
      {"RQ55IF_SPZEVKUS3", kUser},
      {"RQ55IF_spzorkuser", kUser},
      {"RQ55IF_spixousr", kUser},
      {"RQ55IF_spixousr1", kUser},
      {"RQ55IF_spixousr2", kUser},
      {"RQ55IF_spixousr3", kUser},
      {"RQ55IF_spixoqflux_user", kUser},
      {"RQ55IF_spixodpdz_user", kUser},
      {"RQ55IF_spixohld_user", kUser},
      {"RQ55IF_spIXOProfile", kUser},
      // Utilities named by their layout only: a function of three inputs, one
      // of four named like the duty limiter (which of them is the value, the
      // limits and the width, nothing says), and one of two vectors.
      {"RQ55IF_speffp", kUnnamed},
      {"RQ55IF_sppspc", kUnnamed},
      {"RQ55IF_sprfac", kUnnamed},
      // Distillation shortcut, pipe conversion and property helpers whose
      // arguments no caller of the library names.
      {"RQ55IF_sprecv", kUnnamed},
      {"RQ55IF_spdisf", kUnnamed},
      {"RQ55IF_spqual", kUnnamed},
      {"RQ55IF_SPPCONV", kUnnamed},
      {"RQ55IF_SPFKCAL", kUnnamed},
      {"RQ55IF_vantor", kUnnamed},
      // Properties the ideal package has no data for.
      {"RQ55IF_spdensncs",
       "the density of a non-conventional solid comes from a correlation in its analyses chosen per component, "
       "and the component table holds no such solids"},
      {"RQ55IF_spenthncs",
       "the enthalpy of a non-conventional solid comes from a correlation in its analyses chosen per component, "
       "and the component table holds no such solids"},
      {"RQ55IF_spkrxelec",
       "a precipitation constant needs the formation energies of the salt and its ions, which the component "
       "table does not hold"},
      {"RQ55IF_spreacp", "polymerisation rates follow the kinetic scheme and rate constants the user configures"},
      {"RQ55IF_spreacpzn", "polymerisation rates follow the kinetic scheme and rate constants the user configures"},
      {"RQ55IF_spreacpio", "polymerisation rates follow the kinetic scheme and rate constants the user configures"},
  };
  return absent;
}

// Installed when the host is loaded, before any session makes its registry.
[[maybe_unused]] const bool kInstalled =
    (InstallRoutines(&StandardRoutines), InstallAbsentRoutines(&AbsentRoutines), true);

}  // namespace kvt
