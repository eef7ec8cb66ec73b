// Each routine follows the Fortran convention of its procedure class: offsets
// counted from 1, texts as 40-character blank-padded fields, the failure flag
// set to 0 on success (it arrives as 1), and for call type 4 the derivative
// of output i with respect to input value j at entry i * n + j.
//
// Vessel geometry: "HT", "L" or "L_TANK" is the length of the cylindrical
// shell between the head tangent lines; each head adds its depth beyond it:
// none for "Flat", D/4 for "Elliptical" (2:1 ellipsoidal), D/2 for
// "Hemispherical". A level is measured from the lowest point of the vessel.
// Two heads together make one ellipsoid of semi-axes (depth, R, R).
#include "kvt_equipment_routines.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>

namespace kvt {
namespace {

constexpr int kSuccess = 0;
constexpr int kBadInput = 2;  // not a finite number, outside the routine's domain, or an unknown text
constexpr double kPi = 3.14159265358979323846;
constexpr int kTextField = 40;

// A value with its derivatives with respect to the three real inputs of the
// geometry routines (level or none, length, diameter).
struct Dual {
  double v = 0.0;
  double d[3] = {0.0, 0.0, 0.0};
  Dual() = default;
  Dual(double value) : v(value) {}  // a constant (implicit: constants mix with duals)
  static Dual Input(double value, int k) {
    Dual x(value);
    x.d[k] = 1.0;
    return x;
  }
};

Dual Combine(const Dual& a, const Dual& b, double v, double da, double db) {
  Dual r(v);
  for (int k = 0; k < 3; ++k) r.d[k] = da * a.d[k] + db * b.d[k];
  return r;
}
Dual operator+(const Dual& a, const Dual& b) { return Combine(a, b, a.v + b.v, 1.0, 1.0); }
Dual operator-(const Dual& a, const Dual& b) { return Combine(a, b, a.v - b.v, 1.0, -1.0); }
Dual operator*(const Dual& a, const Dual& b) { return Combine(a, b, a.v * b.v, b.v, a.v); }
Dual operator/(const Dual& a, const Dual& b) { return Combine(a, b, a.v / b.v, 1.0 / b.v, -a.v / (b.v * b.v)); }
Dual Sqrt(const Dual& a) {
  const double s = std::sqrt(a.v);
  return Combine(a, Dual(), s, 0.5 / s, 0.0);
}
Dual Acos(const Dual& a) { return Combine(a, Dual(), std::acos(a.v), -1.0 / std::sqrt(1.0 - a.v * a.v), 0.0); }

// The routine's view of its argument slots.
struct Slots {
  double* in;
  double* out;
  int* offsets;
  int* outputOffsets;
  double* derivatives;
  int n;  // input values
  bool withDerivatives;

  double Real(int position) const { return in[offsets[position] - 1]; }
  // A text input without its trailing blanks.
  std::string Text(int position) const {
    const char* field = reinterpret_cast<const char*>(in + offsets[position] - 1);
    std::size_t length = kTextField;
    while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\0')) --length;
    return std::string(field, length);
  }
  // Output k with its derivatives; `realInputs` gives the input position of
  // each of the dual's three slots (-1: unused).
  void Put(int k, const Dual& value, const int (&realInputs)[3]) {
    out[outputOffsets[k] - 1] = value.v;
    if (!withDerivatives || !derivatives) return;
    for (int j = 0; j < n; ++j) derivatives[k * n + j] = 0.0;
    for (int s = 0; s < 3; ++s)
      if (realInputs[s] >= 0) derivatives[k * n + realInputs[s]] = value.d[s];
  }
};

Slots View(double* in, double* out, int* offsets, int* outputOffsets, double* d, int* inputValues, int* callType) {
  return Slots{in, out, offsets, outputOffsets, d, *inputValues, *callType == 4};
}

// Depth of one head per unit diameter; false for a head type the routines do
// not know.
bool HeadDepthRatio(const std::string& headType, double& ratio) {
  if (strcasecmp(headType.c_str(), "Flat") == 0) {
    ratio = 0.0;
  } else if (strcasecmp(headType.c_str(), "Elliptical") == 0) {
    ratio = 0.25;
  } else if (strcasecmp(headType.c_str(), "Hemispherical") == 0) {
    ratio = 0.5;
  } else {
    return false;
  }
  return true;
}

// Volume of a vessel of shell length L, radius R and head depth a.
Dual TotalVolume(const Dual& L, const Dual& R, const Dual& a) {
  return Dual(kPi) * R * R * L + Dual(4.0 * kPi / 3.0) * R * R * a;
}

// Volume of one head (a half ellipsoid of depth a) below height h from its apex.
Dual HeadCap(const Dual& h, const Dual& R, const Dual& a) {
  return Dual(kPi) * R * R * h * h * (Dual(3.0) * a - h) / (Dual(3.0) * a * a);
}

Dual VerticalVolumeBelow(const Dual& h, const Dual& L, const Dual& R, const Dual& a) {
  const Dual top = a + a + L;
  if (h.v <= 0.0) return Dual(0.0);
  if (h.v >= top.v) return TotalVolume(L, R, a);
  if (h.v < a.v) return HeadCap(h, R, a);
  const Dual bottomHead = Dual(2.0 * kPi / 3.0) * R * R * a;
  if (h.v <= a.v + L.v) return bottomHead + Dual(kPi) * R * R * (h - a);
  return TotalVolume(L, R, a) - HeadCap(top - h, R, a);
}

Dual HorizontalVolumeBelow(const Dual& h, const Dual& L, const Dual& R, const Dual& a) {
  if (h.v <= 0.0) return Dual(0.0);
  if (h.v >= 2.0 * R.v) return TotalVolume(L, R, a);
  // Circular segment of the shell, and the ellipsoid of the two heads cut at h.
  const Dual segment = R * R * Acos((R - h) / R) - (R - h) * Sqrt(Dual(2.0) * R * h - h * h);
  return segment * L + a / R * Dual(kPi / 3.0) * h * h * (Dual(3.0) * R - h);
}

bool FiniteInputs(const Slots& s, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(s.Real(i))) return false;
  return true;
}

// "RQ55IF_spvtvol": inputs length, diameter, head type; the total volume.
void spvtvol(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
             int*, int* nIn, int* callType) {
  Slots s = View(in, out, off, outOff, d, nIn, callType);
  double ratio = 0.0;
  if (!FiniteInputs(s, 2) || s.Real(0) < 0.0 || s.Real(1) <= 0.0 || !HeadDepthRatio(s.Text(2), ratio)) {
    *failure = kBadInput;
    return;
  }
  const Dual L = Dual::Input(s.Real(0), 1), D = Dual::Input(s.Real(1), 2);
  const Dual R = D / Dual(2.0), a = Dual(ratio) * D;
  s.Put(0, TotalVolume(L, R, a), {-1, 0, 1});
  *failure = kSuccess;
}

// "RQ55IF_splevv": inputs level, length, diameter, vessel type, head type;
// the volume below the level.
void splevv(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Slots s = View(in, out, off, outOff, d, nIn, callType);
  double ratio = 0.0;
  const std::string vessel = s.Text(3);
  const bool vertical = strcasecmp(vessel.c_str(), "Vertical") == 0;
  const bool horizontal = strcasecmp(vessel.c_str(), "Horizontal") == 0;
  if (!FiniteInputs(s, 3) || s.Real(1) < 0.0 || s.Real(2) <= 0.0 || !(vertical || horizontal) ||
      !HeadDepthRatio(s.Text(4), ratio)) {
    *failure = kBadInput;
    return;
  }
  const Dual h = Dual::Input(s.Real(0), 0), L = Dual::Input(s.Real(1), 1), D = Dual::Input(s.Real(2), 2);
  const Dual R = D / Dual(2.0), a = Dual(ratio) * D;
  s.Put(0, vertical ? VerticalVolumeBelow(h, L, R, a) : HorizontalVolumeBelow(h, L, R, a), {0, 1, 2});
  *failure = kSuccess;
}

// "RQ55IF_SPPCBR": the Darcy friction factor of a pipe wall from the Reynolds
// number and the relative roughness, by Churchill's correlation (one formula
// over the laminar, transition and turbulent regimes; S.W. Churchill, Chem.
// Eng. 84(24), 1977, 91-92):
//   f = 8 ((8/Re)^12 + (A + B)^-1.5)^(1/12),
//   A = (-2.457 ln((7/Re)^0.9 + 0.27 e))^16,  B = (37530/Re)^16.
void sppcbr(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
            int*, int* nIn, int* callType) {
  Slots s = View(in, out, off, outOff, d, nIn, callType);
  const double re = s.Real(0), e = s.Real(1);
  if (!FiniteInputs(s, 2) || re <= 0.0 || e < 0.0) {
    *failure = kBadInput;
    return;
  }
  const double a = std::pow(-2.457 * std::log(std::pow(7.0 / re, 0.9) + 0.27 * e), 16.0);
  const double b = std::pow(37530.0 / re, 16.0);
  const double f = 8.0 * std::pow(std::pow(8.0 / re, 12.0) + std::pow(a + b, -1.5), 1.0 / 12.0);
  if (!std::isfinite(f)) {
    *failure = kBadInput;
    return;
  }
  s.out[s.outputOffsets[0] - 1] = f;
  *failure = kSuccess;
}

// "RQ55IF_spvisccorr": the viscosity correction factor of a relief valve from
// its Reynolds number, the correlation of API 520 Part I:
//   Kv = 1 / (0.9935 + 2.878 / Re^0.5 + 342.75 / Re^1.5),
// held at 1 where the correlation would pass it.
void spvisccorr(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*,
                double* d, int*, int* nIn, int* callType) {
  Slots s = View(in, out, off, outOff, d, nIn, callType);
  const double re = s.Real(0);
  if (!FiniteInputs(s, 1) || re <= 0.0) {
    *failure = kBadInput;
    return;
  }
  const double kv = 1.0 / (0.9935 + 2.878 / std::sqrt(re) + 342.75 / std::pow(re, 1.5));
  s.out[s.outputOffsets[0] - 1] = kv < 1.0 ? kv : 1.0;
  *failure = kSuccess;
}

}  // namespace

const std::vector<StandardRoutine>& EquipmentRoutines() {
  static const std::vector<StandardRoutine> routines = {
      {"Ostrel", "RQ55IF_spvtvol", spvtvol},
      {"Ostrel", "RQ55IF_splevv", splevv},
      {"Tessaly", "RQ55IF_SPPCBR", sppcbr},
      {"Tessaly", "RQ55IF_spvisccorr", spvisccorr},
  };
  return routines;
}

}  // namespace kvt
