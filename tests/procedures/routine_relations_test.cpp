// The stand-in's routines, reached through their procedure classes as a model
// reaches them: one table of cases, each a procedure, its inputs and the
// values its textbook relation gives there (computed in the table from the
// relation, or from a closed form the routine does not use); where the
// procedure takes the routine's own derivatives, they are checked against
// central differences of the routine's values. A second table gives inputs
// outside each routine's domain, which must fail rather than give a value.
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "inspector/reference_cases.h"
#include "kvt_pipe_routines.h"
#include "kvt_routines.h"
#include "kvt_thermo.h"
#include "procedures/base_library_procedures.h"
#include "procedures/crystallization_procedures.h"
#include "procedures/equipment_procedures.h"
#include "procedures/procedure_test_support.h"
#include "procedures/property_procedures.h"
#include "procedures/utility_procedures.h"
#include "procedures/valve_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kG = 9.80665;

// ---- arguments as data

struct Arg {
  enum Kind { Real, Integer, Text } kind = Real;
  std::vector<int> sizes;  // empty: a scalar
  std::vector<double> values;
  std::string text;
};
Arg R(double x) { return {Arg::Real, {}, {x}, ""}; }
Arg I(int n) { return {Arg::Integer, {}, {double(n)}, ""}; }
Arg T(const char* s) { return {Arg::Text, {}, {}, s}; }
Arg V(std::vector<double> x) { return {Arg::Real, {int(x.size())}, x, ""}; }
Arg IV(std::vector<double> x) { return {Arg::Integer, {int(x.size())}, x, ""}; }
// A matrix given in column order (first index fastest).
Arg M(int rows, int cols, std::vector<double> x) { return {Arg::Real, {rows, cols}, x, ""}; }

struct Case {
  const char* name;
  const char* procedure;
  std::vector<Arg> inputs;
  std::vector<int> outputs;  // per output position: 0 a scalar, n a vector of n
  std::vector<double> expected;
  double tolerance;  // relative; absolute where the value expected is 0
  // The components of the calling model's list (the flowsheet's "Default").
  std::vector<std::string> components = {};
  // Its "SEGMENTS", a set literal (none when null).
  const char* segments = nullptr;
  // False where an input stands at a value at which the relation changes
  // (the derivatives there are one-sided, and central differences across
  // the change mean nothing).
  bool centralDifferences = true;
};

// The classes by name: the base library's, the equipment families' and the
// utility and table classes that no list holds.
const kx::ProcedureClassInfo* FindClass(const std::string& name) {
  static const std::vector<kx::ProcedureClassInfo> others = {
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDIVIDE),     KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PLIMIT_ABS),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PSQRT),       KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMULT2D),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PPROD),       KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PPROD1),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PUSRVAL),     KX_DESCRIBE_PROCEDURE_CLASS(KXProc_INTERPOLATE),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PENTH_MOLAR), KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMIN),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PEFFP),
  };
  if (const auto* c = kx::FindBaseLibraryProcedureClass(name.c_str())) return c;
  if (const auto* c = kx::FindEquipmentProcedureClass(name.c_str())) return c;
  for (const auto& c : others)
    if (name == c.name) return &c;
  return nullptr;
}

// A model holding the members a case gives as arguments: each real a free
// variable, each integer and text a parameter.
class Pool : public KX_GENERICMODEL {
 public:
  Pool() { SetIdentity("B1", nullptr); }
  KX_NOTYPE& Real(double x) { return Add(reals, "V", x); }
  KX_INTEGERPARAMETER& Integer(int n) {
    auto& p = Add(integers, "N", 0);
    p.SetCurrentValue(n);
    return p;
  }
  KX_STRINGPARAMETER& Text(const std::string& s) {
    auto& p = Add(texts, "S", 0);
    KX_Value value(s.c_str(), 0u);
    p.Assign(&value);
    return p;
  }
  std::deque<KX_NOTYPE> reals, outputs;
  std::deque<KX_INTEGERPARAMETER> integers;
  std::deque<KX_STRINGPARAMETER> texts;

  template <class T>
  T& Add(std::deque<T>& where, const char* prefix, double x) {
    where.emplace_back(true);
    T& m = where.back();
    const std::string name = prefix + std::to_string(++m_count);
    m.AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
    if constexpr (std::is_same<T, KX_NOTYPE>::value) m.SetCurrentValue(x);
    return m;
  }

 private:
  int m_count = 0;
};

// A procedure object of the case, its arguments given twice as JacPattern
// gives them; `inputs` collects the real input variables in input-value order.
struct Call {
  Pool pool;
  KX_COMPONENTLISTNAME list;
  KX_ProcedureType* procedure = nullptr;
  std::vector<KX_VarParam*> inputs;
  ~Call() {
    if (procedure) procedure->Release();
  }
};

std::unique_ptr<Call> Build(const Case& c, const kx::ProcedureClassInfo& info) {
  auto call = std::make_unique<Call>();
  Pool& pool = call->pool;
  std::vector<std::vector<KX_VarParam*>> members;
  for (const Arg& a : c.inputs) {
    std::vector<KX_VarParam*> m;
    if (a.kind == Arg::Text) {
      m.push_back(&pool.Text(a.text));
    } else {
      for (double x : a.values) {
        if (a.kind == Arg::Integer) {
          m.push_back(&pool.Integer(int(x)));
        } else {
          m.push_back(&pool.Real(x));
          call->inputs.push_back(m.back());
        }
      }
    }
    members.push_back(m);
  }
  std::vector<KX_VarParam*> outputs;
  for (int n : c.outputs)
    for (int e = 0; e < std::max(n, 1); ++e) outputs.push_back(&pool.Add(pool.outputs, "Y", 0.0));
  const int mode = info.modeValue == kx::kCallersModeValue ? 0 : info.modeValue;
  call->procedure = info.create(false, mode, &call->list);
  auto* args = dynamic_cast<KX_DynamicProcExtensions*>(call->procedure);
  Give(*args, [&](KX_DynamicProcExtensions& p) {
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      if (c.inputs[i].sizes.empty()) {
        p.Argument(*members[i][0]);
        continue;
      }
      p.Argument();
      for (int s : c.inputs[i].sizes) p.SetDimensionSize(s);
      for (KX_VarParam* e : members[i]) p.Element(*e);
    }
    std::size_t k = 0;
    for (int n : c.outputs) {
      if (n == 0) {
        p.Argument(*outputs[k++]);
        continue;
      }
      p.Argument();
      p.SetDimensionSize(n);
      for (int e = 0; e < n; ++e) p.Element(*outputs[k++]);
    }
  });
  return call;
}

// The routine's values at the current inputs (each output's value minus its
// residual).
std::vector<double> Values(KX_ProcedureType& p, int& rc) {
  std::vector<double> r = ResidualsOf(p, &rc);
  for (int k = 0; k < p.OutputCount(); ++k) r[k] = p.OutputVar(k)->Real() - r[k];
  return r;
}

// The routine's Jacobian rows against central differences of its values in
// every real input.
void CheckDerivatives(KX_ProcedureType& p, const std::vector<KX_VarParam*>& inputs) {
  int rc = 0;
  const std::vector<double> J = JacobianOf(p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  const int width = 1 + p.FreeInputCount();
  ASSERT_EQ(width, int(inputs.size()) + 1);
  for (std::size_t j = 0; j < inputs.size(); ++j) {
    KX_VarParam& x = *inputs[j];
    const double x0 = x.Real(), e = 1e-6 * std::max(1.0, std::fabs(x0));
    x.SetCurrentValue(x0 + e);
    const std::vector<double> up = Values(p, rc);
    x.SetCurrentValue(x0 - e);
    const std::vector<double> down = Values(p, rc);
    x.SetCurrentValue(x0);
    for (int k = 0; k < p.OutputCount(); ++k) {
      // The row holds the derivatives of the residual: minus the routine's.
      const double fd = (up[k] - down[k]) / (2 * e), d = -J[k * width + 1 + j];
      EXPECT_NEAR(d, fd, 1e-5 * std::max(1.0, std::fabs(fd))) << "output " << k + 1 << ", input value " << j + 1;
    }
  }
}

// ---- independent forms of the relations

// Isentropic nozzle flow of an ideal gas (the fit with alpha 1, beta 1/k):
// critical pressure ratio (2/(k+1))^(k/(k-1)) and mass flux
// sqrt(k p0 rho0 (2/(k+1))^((k+1)/(k-1))), p0 in bar, v0 in m3/kg.
double CriticalRatio(double k) { return std::pow(2.0 / (k + 1.0), k / (k - 1.0)); }
double CriticalFlux(double k, double p0, double v0) {
  return std::sqrt(k * p0 * 1e5 / v0 * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
}
// Subcritical isentropic flux to pressure p.
double IsentropicFlux(double k, double p0, double v0, double p) {
  const double r = p / p0;
  const double work = k / (k - 1.0) * p0 * 1e5 * v0 * (1.0 - std::pow(r, (k - 1.0) / k));
  return std::sqrt(2.0 * work) / (v0 * std::pow(r, -1.0 / k));
}
// The area ratio sigma of a throttling device found by hand: the area A0
// (m2) at which its form resistance (the valve's relation, zeta_form =
// (sigma A0 / Kv)^2 / C + sigma^2 - 1 + 2 sigma (1 - sigma) / (1 - (1 -
// sigma^0.25)(1 - sigma))) is zero at the given sigma, Kv (m3/h) and C.
double DienerArea(double sigma, double kv, double c) {
  const double contraction = 1.0 - (1.0 - std::pow(sigma, 0.25)) * (1.0 - sigma);
  const double rest = sigma * sigma - 1.0 + 2.0 * sigma * (1.0 - sigma) / contraction;
  return kv * std::sqrt(-rest * c) / sigma;
}
constexpr double kDienerConstant = 3.858e-10;  // 1 / (2 3600^2 100)

// Surface of half an oblate spheroid of equatorial radius R and depth a:
// pi R^2 (1 + (1 - e^2)/e atanh e), e^2 = 1 - a^2/R^2.
double EllipsoidalHeadArea(double R, double a) {
  const double e = std::sqrt(1.0 - a * a / (R * R));
  return kPi * R * R * (1.0 + (1.0 - e * e) / e * std::atanh(e));
}
// Log mean temperature difference.
double Lmtd(double a, double b) { return (a - b) / std::log(a / b); }
// Beggs-Brill horizontal holdup of the intermittent pattern, and its
// inclination factor uphill.
double BbIntermittent(double lambda, double froude) {
  return 0.845 * std::pow(lambda, 0.5351) / std::pow(froude, 0.0173);
}
double BbUphillIntermittent(double lambda, double nlv, double froude, double theta) {
  const double c =
      (1.0 - lambda) * std::log(2.96 * std::pow(lambda, 0.305) * std::pow(nlv, -0.4473) * std::pow(froude, 0.0978));
  const double s = std::sin(1.8 * theta);
  return 1.0 + c * (s - s * s * s / 3.0);
}
// The frictional drop, bar, of a horizontal two-phase flow over 1 m of
// smooth pipe (diameter d, mixture velocity v, lambda, densities kg/m3,
// viscosities cP): the no-slip mixture's Churchill factor times the
// two-phase multiplier given, Darcy-Weisbach on the no-slip density.
double BbFrictionDrop(double d, double v, double lambda, double rhoL, double rhoG, double muL, double muG,
                      double multiplier) {
  const double rho = lambda * rhoL + (1 - lambda) * rhoG, mu = (lambda * muL + (1 - lambda) * muG) * 1e-3;
  return kvt::ChurchillFrictionFactor(rho * v * d / mu, 0) * multiplier * rho / (2 * d) * v * v / 1e5;
}
// Darcy friction factor by Colebrook's equation (fixed-point iteration).
double Colebrook(double re, double e) {
  double x = 8.0;
  for (int i = 0; i < 200; ++i) x = -2.0 * std::log10(e / 3.7 + 2.51 * x / re);
  return 1.0 / (x * x);
}

// Ergun's gradient through a packed bed, Pa/m (mu in Pa s, superficial
// velocity v, voidage e, particle diameter d).
double Ergun(double mu, double rho, double v, double e, double d) {
  return 150 * mu * (1 - e) * (1 - e) * v / (e * e * e * d * d) + 1.75 * rho * (1 - e) * v * v / (e * e * e * d);
}

// A sieve tray in the customary proportions (downcomers 12 % of the column
// area each, holes 10 % of the active area, weir 0.77 D and 50 mm high,
// orifice coefficient 0.84; Sinnott, Chemical Engineering Design, sec.
// 11.13), loads L and V in kg/s: its pressure drop, bar, and its clear
// liquid volume, m3 (eqs. 11.85 to 11.90).
struct SieveTray {
  double drop, volume;
};
SieveTray RateSieveTray(double d, double l, double v, double rhoL, double rhoV) {
  const double column = kPi / 4 * d * d, active = column * (1 - 2 * 0.12), weir = 0.77 * d;
  const double crest = 750 * std::pow(l / (rhoL * weir), 2.0 / 3.0);
  const double holeVelocity = v / (rhoV * 0.1 * active);
  const double dry = 51 * std::pow(holeVelocity / 0.84, 2) * rhoV / rhoL;
  return {9.81e-3 * (dry + 50 + crest + 12.5e3 / rhoL) * rhoL * 1e-5, (50 + crest) * 1e-3 * active};
}

// Liquid viscosity by Letsou and Stiel, cP (Tc in K, Pc in bar).
double LetsouStiel(double tr, double tc, double pcBar, double mw, double omega) {
  const double xi = 0.176 * std::pow(tc / (std::pow(mw, 3) * std::pow(pcBar / 10.0, 4)), 1.0 / 6.0);
  return (0.015174 - 0.02135 * tr + 0.0075 * tr * tr + omega * (0.042552 - 0.07674 * tr + 0.0340 * tr * tr)) / xi;
}

// The constants of a component of the package's table, by name: the
// relations below are given these, and compute their values apart from the
// routines.
struct Constants {
  double tc, pcBar, omega, tb, mw, rho;
};
Constants Of(const char* name) {
  const kvt::thermo::Component& c = *kvt::thermo::FindComponent(name);
  return {c.criticalTemperature, c.criticalPressure, c.acentricFactor,
          c.normalBoilingPoint,  c.molarWeight,      c.liquidDensity};
}

// Low-pressure gas viscosity, cP, by Lucas's corresponding-states form for
// a nonpolar gas (Poling, Prausnitz and O'Connell, The Properties of Gases
// and Liquids, 5th ed., eqs. 9-4.16 and 9-4.14): eta xi = 0.807 Tr^0.618 -
// 0.357 exp(-0.449 Tr) + 0.340 exp(-4.058 Tr) + 0.018 micropoise, xi =
// 0.176 (Tc / (M^3 Pc^4))^(1/6), Pc in bar.
double Lucas(const Constants& k, double kelvin) {
  const double tr = kelvin / k.tc;
  const double xi = 0.176 * std::cbrt(std::sqrt(k.tc / (k.mw * k.mw * k.mw * std::pow(k.pcBar, 4))));
  const double microPoise =
      (0.807 * std::pow(tr, 0.618) - 0.357 * std::exp(-0.449 * tr) + 0.340 * std::exp(-4.058 * tr) + 0.018) / xi;
  return microPoise / 1e4;
}
// Herning and Zipperer's mixing rule (Poling et al., eq. 9-5.17):
// sum y_i eta_i M_i^0.5 / sum y_i M_i^0.5.
double HerningZipperer(const std::vector<Constants>& ks, const std::vector<double>& y, double kelvin) {
  double num = 0, den = 0;
  for (std::size_t i = 0; i < ks.size(); ++i) {
    num += y[i] * Lucas(ks[i], kelvin) * std::sqrt(ks[i].mw);
    den += y[i] * std::sqrt(ks[i].mw);
  }
  return num / den;
}
// Surface tension, N/m, by Brock and Bird with Miller's Q (Poling et al.,
// eqs. 12-3.3 and 12-3.4): sigma = Pc^(2/3) Tc^(1/3) Q (1 - Tr)^(11/9)
// dyn/cm, Q = 0.1196 (1 + Tbr ln(Pc / 1.01325) / (1 - Tbr)) - 0.279, Pc in
// bar; a mixture's the mole-fraction average.
double BrockBird(const Constants& k, double kelvin) {
  const double tbr = k.tb / k.tc;
  const double q = 0.1196 * (1 + tbr * std::log(k.pcBar / 1.01325) / (1 - tbr)) - 0.279;
  return std::cbrt(k.pcBar * k.pcBar * k.tc) * q * std::pow(1 - kelvin / k.tc, 11.0 / 9.0) / 1000.0;
}
// Liquid thermal conductivity, W/m/K, by Sato and Riedel (Poling et al.,
// eq. 10-9.1): (1.11 / M^0.5) (3 + 20 (1 - Tr)^(2/3)) / (3 + 20 (1 -
// Tbr)^(2/3)); a mixture's by the power-law rule over mass fractions
// (eq. 10-12.1), (sum w_i lambda_i^-2)^-1/2.
double SatoRiedel(const Constants& k, double kelvin) {
  const double tr = kelvin / k.tc, tbr = k.tb / k.tc;
  return 1.11 / std::sqrt(k.mw) * (3 + 20 * std::cbrt((1 - tr) * (1 - tr))) /
         (3 + 20 * std::cbrt((1 - tbr) * (1 - tbr)));
}
double PowerLawConductivity(const std::vector<Constants>& ks, const std::vector<double>& x, double kelvin) {
  double mass = 0, sum = 0;
  for (std::size_t i = 0; i < ks.size(); ++i) mass += x[i] * ks[i].mw;
  for (std::size_t i = 0; i < ks.size(); ++i) sum += x[i] * ks[i].mw / mass / std::pow(SatoRiedel(ks[i], kelvin), 2);
  return 1 / std::sqrt(sum);
}
// Sonic velocity of an organic liquid, m/s, by Auerbach's relation (N.
// Auerbach, Experientia 4, 1948, 473-474), u = (sigma / (6.33e-10 rho))^(2/3)
// in SI units; of an ideal gas, sqrt(gamma R T / M).
double Auerbach(const Constants& k, double kelvin) {
  return std::pow(BrockBird(k, kelvin) / (6.33e-10 * k.rho), 2.0 / 3.0);
}

// Vapour pressure, bar, by Antoine's equation log10 P = A - B / (T + C), T
// in K, with the NIST WebBook constants.
double Antoine(double a, double b, double c, double celsius) { return std::pow(10.0, a - b / (celsius + 273.15 + c)); }
double BenzeneP(double t) { return Antoine(4.01814, 1203.835, -53.226, t); }
double TolueneP(double t) { return Antoine(4.07827, 1343.943, -53.773, t); }
double WaterP(double t) { return Antoine(4.6543, 1435.264, -64.848, t); }

std::vector<Case> Cases() {
  const double k = 1.4, p0 = 10.0, v0 = 0.1;     // an ideal gas at 10 bar and 0.1 m3/kg
  const double rad = 1.0, dia = 2.0, len = 3.0;  // vessels of radius 1 and shell length 3
  // A pipe flow of lambda 0.3 at 1 m/s in a 0.1 m pipe (intermittent pattern).
  const double lambda = 0.3, froude = 1.0 / (kG * 0.1), rhoL = 800.0, sigma = 0.02;
  const double nlv = lambda * 1.0 * std::pow(rhoL / (kG * sigma), 0.25);
  const double hl0 = BbIntermittent(lambda, froude);
  // Water at 1 m/s in a 0.05 m pipe, 10 m long, efficiency 1, e/D 1e-4.
  const double reWater = 1000.0 * 1.0 * 0.05 / 1e-3;
  const double dpWater = Colebrook(reWater, 1e-4) * 1000.0 * 1.0 / (2 * 0.05) * 10.0 / 1e5;
  // An oil at 1 m/s in a 0.05 m pipe, laminar (Re 900): Darcy-Weisbach with
  // Hagen-Poiseuille's 64 / Re, bar/m.
  const double oilGradient = 64.0 / 900.0 * 900.0 * 1.0 / (2 * 0.05) / 1e5;
  // Gas at 20 m/s, 10 kg/m3 and 5 bar in a smooth 0.1 m pipe, 100 m long.
  const double gasFriction = Colebrook(10.0 * 20.0 * 0.1 / 1e-5, 0) * 10.0 * 400.0 / (2 * 0.1) * 100.0 / 1e5;
  const double gasEk = 20.0 * 20.0 * 10.0 / 5e5;
  // A sieve tray of 1.5 m carrying 100 kmol/h of liquid and 120 kmol/h of
  // vapour, both of 80 kg/kmol, at 10 and 0.04 kmol/m3.
  const SieveTray tray = RateSieveTray(1.5, 100 * 80 / 3600.0, 120 * 80 / 3600.0, 800, 3.2);
  const double any = std::nan("");  // an output the case does not check
  return {
      // ---- numeric procedures
      {"limit inside", "KXProc_PLIMIT", {R(5), R(0), R(10)}, {0}, {5}, 1e-15},
      {"limit below", "KXProc_PLIMIT", {R(-3), R(0), R(10)}, {0}, {0}, 1e-15},
      {"limit above", "KXProc_PLIMIT", {R(12), R(0), R(10)}, {0}, {10}, 1e-15},
      {"absolute limit", "KXProc_PLIMIT_ABS", {R(0.5), R(1), R(2)}, {0}, {1}, 1e-15},
      {"copy", "KXProc_PCOPY1", {R(-2.5)}, {0}, {-2.5}, 1e-15},
      {"steady-state solution mode", "KXProc_PSOLMODE", {}, {0}, {1}, 1e-15},
      // Fischer-Burmeister: 1 + a + b - sqrt(a^2 + b^2).
      {"phase factor, flow", "KXProc_PPHASEFAC", {R(2), R(0)}, {0}, {1}, 1e-15},
      {"phase factor, no flow", "KXProc_PPHASEFAC", {R(0), R(3)}, {0}, {1}, 1e-15},
      {"phase factor, off the set", "KXProc_PPHASEFAC", {R(1), R(1)}, {0}, {3 - std::sqrt(2.0)}, 1e-14},
      // Draw characteristics: a vessel of 1 m3 with a heel of -0.001 m3 and
      // ramps of 0.5 % of its volume; pressures between 1 and 500 bar with
      // ramps of 0.01 and 5 bar; at most 100 kmol/h overflow.
      {"draw, liquid in range",
       "KXProc_PCHAIRX",
       {R(1), R(0.5), R(100), R(-0.001), R(1), R(-0.005), R(-0.005), I(1)},
       {0, 0},
       {1, 0},
       1e-15},
      {"draw, liquid near empty",
       "KXProc_PCHAIRX",
       {R(1), R(0.0015), R(100), R(-0.001), R(1), R(-0.005), R(-0.005), I(1)},
       {0, 0},
       {0.5, 0},
       1e-12},
      {"draw, liquid near full",
       "KXProc_PCHAIRX",
       {R(1), R(0.9975), R(100), R(-0.001), R(1), R(-0.005), R(-0.005), I(1)},
       {0, 0},
       {1, 50},
       1e-10},
      {"draw, vapour near the lowest pressure",
       "KXProc_PCHAIRX",
       {R(1), R(1.005), R(100), R(1), R(500), R(0.01), R(5), I(0)},
       {0, 0},
       {0.5, 0},
       1e-9},
      {"draw, vapour near the highest pressure",
       "KXProc_PCHAIRX",
       {R(1), R(497.5), R(100), R(1), R(500), R(0.01), R(5), I(0)},
       {0, 0},
       {1, 50},
       1e-12},
      // Two liquids: the drawn one nearly dry, then both together near full
      // (the overflow shared by volume, 0.5 / 0.9975 of 50).
      {"draw of one liquid, nearly dry",
       "KXProc_PL12CHAIRX",
       {R(2), R(0.001), R(0.3), R(100), R(1), R(-0.005), R(-0.005)},
       {0, 0},
       {0.4, 0},
       1e-12},
      {"draw of one liquid, vessel near full",
       "KXProc_PL12CHAIRX",
       {R(2), R(0.5), R(0.4975), R(100), R(1), R(-0.005), R(-0.005)},
       {0, 0},
       {2, 50 * 0.5 / 0.9975},
       1e-10},
      // Process 20 -> 50 C, medium 150 -> 100 C.
      {"LMTD countercurrent",
       "KXProc_PLMTD",
       {R(20), R(150), R(50), R(100), T("Countercurrent")},
       {0},
       {Lmtd(150 - 50, 100 - 20)},
       1e-12},
      {"LMTD cocurrent",
       "KXProc_PLMTD",
       {R(20), R(150), R(50), R(100), T("cocurrent")},
       {0},
       {Lmtd(150 - 20, 100 - 50)},
       1e-12},
      {"LMTD equal ends", "KXProc_PLMTD", {R(20), R(70), R(50), R(40), T("Countercurrent")}, {0}, {20}, 1e-9},
      {"LMTD cooling",
       "KXProc_PLMTD",
       {R(80), R(10), R(60), R(40), T("Countercurrent")},
       {0},
       {-Lmtd(60 - 10, 80 - 40)},
       1e-12},
      {"matrix times vector",
       "KXProc_PMULT2D",
       {M(2, 3, {1, 2, 3, 4, 5, 6}), V({1, 0, -1})},
       {2},
       {1 - 5, 2 - 6},
       1e-15},
      {"vector times matrix", "KXProc_PPROD", {V({1, 2}), M(2, 2, {1, 2, 3, 4})}, {2}, {5, 11}, 1e-15},
      {"scalar product", "KXProc_PPROD1", {V({1, 2, 3}), V({4, 5, 6})}, {0}, {32}, 1e-15},
      // ---- vessel wetted area: vertical, hemispherical heads (zone 2 pi R h)
      {"wetted area, vertical, in the bottom head",
       "KXProc_PWETAREAVES",
       {R(0.4), R(len), R(dia), T("Vertical"), T("Hemispherical")},
       {0},
       {2 * kPi * rad * 0.4},
       1e-12},
      {"wetted area, vertical, in the shell",
       "KXProc_PWETAREAVES",
       {R(2.5), R(len), R(dia), T("Vertical"), T("Hemispherical")},
       {0},
       {2 * kPi * rad * rad + kPi * dia * 1.5},
       1e-12},
      {"wetted area, vertical, elliptical, full",
       "KXProc_PWETAREAVES",
       {R(9.0), R(len), R(dia), T("Vertical"), T("Elliptical")},
       {0},
       {2 * EllipsoidalHeadArea(rad, 0.5) + kPi * dia * len},
       1e-12},
      {"wetted area, vertical, flat, partly",
       "KXProc_PWETAREAVES",
       {R(1.0), R(len), R(dia), T("Vertical"), T("Flat")},
       {0},
       {kPi * rad * rad + kPi * dia * 1.0},
       1e-12},
      {"wetted area, horizontal, flat, half full",
       "KXProc_PWETAREAVES",
       {R(1.0), R(len), R(dia), T("Horizontal"), T("Flat")},
       {0},
       {kPi * rad * len + kPi * rad * rad},
       1e-12},
      {"wetted area, horizontal, hemispherical, a quarter",
       "KXProc_PWETAREAVES",
       {R(0.5), R(len), R(dia), T("Horizontal"), T("Hemispherical")},
       {0},
       {2 * rad * std::acos(0.5) * len + 2 * kPi * rad * 0.5},
       1e-12},
      // ---- relief integrations: the fit with alpha 1, beta 1/k is the
      // isentropic path of an ideal gas.
      {"Simpson, choked ideal gas",
       "KXProc_PSIMPSON_INTEGRATION",
       {R(p0), R(p0), R(1.0), R(v0), R(1.0), R(1 / k), R(400)},
       {0, 0, 0},
       {CriticalFlux(k, p0, v0), CriticalRatio(k) * p0, 1},
       1e-6},
      {"Simpson, subcritical ideal gas",
       "KXProc_PSIMPSON_INTEGRATION",
       {R(p0), R(p0), R(8.0), R(v0), R(1.0), R(1 / k), R(400)},
       {0, 0, 0},
       {IsentropicFlux(k, p0, v0, 8.0), 8.0, 0},
       1e-6},
      // A liquid (alpha 0): Bernoulli, sqrt(2 rho dP).
      {"Simpson, liquid",
       "KXProc_PSIMPSON_INTEGRATION",
       {R(p0), R(p0), R(2.0), R(0.001), R(0.0), R(1.0), R(40)},
       {0, 0, 0},
       {std::sqrt(2 * 1000.0 * 8e5), 2.0, 0},
       1e-9},
      // Diener: the nozzle flux through the narrowest cross-section, which
      // the flow coefficient does not scale; the area ratio at which the
      // form resistance vanishes (0.5 and 0.05 by hand: DienerArea). The
      // flow coefficient 0.9 m3/h with the area of sigma 0.5.
      {"Diener, critical",
       "KXProc_PDIENER_INTEGRATION",
       {R(p0), R(p0), R(1.0), R(v0), R(1.0), R(1 / k), R(DienerArea(0.5, 0.9, kDienerConstant)), R(kDienerConstant),
        R(0.9), R(1.0), R(400)},
       {0, 0, 0},
       {CriticalFlux(k, p0, v0), CriticalRatio(k) * p0, 0.5},
       1e-6},
      {"Diener, at the given throat pressure",
       "KXProc_PDIENER_INTEGRATION",
       {R(p0), R(p0), R(8.0), R(v0), R(1.0), R(1 / k), R(DienerArea(0.05, 1.0, kDienerConstant)), R(kDienerConstant),
        R(1.0), R(0.0), R(400)},
       {0, 0, 0},
       {IsentropicFlux(k, p0, v0, 8.0), 8.0, 0.05},
       1e-6},
      // A wide valve for its Kv (the valve's default area of 1 m2 and Kv of
      // 1 m3/h): a narrow throat, near the ideal nozzle of that Kv,
      // Kv sqrt(C) / A0, which takes the contraction terms for -1 (-0.9994
      // here): within a tenth of a percent.
      {"Diener, a narrow throat",
       "KXProc_PDIENER_INTEGRATION",
       {R(p0), R(p0), R(2.0), R(0.001), R(0.0), R(1.0), R(1.0), R(kDienerConstant), R(1.0), R(0.0), R(40)},
       {0, 0, 0},
       {std::sqrt(2 * 1000.0 * 8e5), 2.0, std::sqrt(kDienerConstant)},
       1e-3},
      // ---- curves: points (0, 0), (1, 1), (2, 0); the natural spline gives
      // 0.6875 at 0.5 (M1 = -3), the monotone cubic 0.625 (slope 0 at the
      // peak), the line 0.5.
      {"pump curve, linear",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), R(1000), V({1000}), M(1, 3, {0, 1, 0}), M(1, 3, {0, 1, 2}),
        M(1, 4, {0, 0, 0, 0}), R(0.5), T("Linear")},
       {0},
       {0.5},
       1e-12},
      {"pump curve, monotone cubic",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), R(1000), V({1000}), M(1, 3, {0, 1, 0}), M(1, 3, {0, 1, 2}),
        M(1, 4, {0, 0, 0, 0}), R(0.5), T("Hermite")},
       {0},
       {0.625},
       1e-12},
      {"pump curve, spline",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), R(1000), V({1000}), M(1, 3, {0, 1, 0}), M(1, 3, {0, 1, 2}),
        M(1, 4, {0, 0, 0, 0}), R(0.5), T("Harwell")},
       {0},
       {0.6875},
       1e-12},
      // Two curves, 50 - q at 1000 rpm and 80 - 2q at 2000 rpm, at 1500 rpm.
      {"pump curves between two speeds",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(2), I(2), IV({2, 2}), R(1500), V({1000, 2000}), M(2, 2, {50, 80, 40, 60}),
        M(2, 2, {0, 0, 10, 10}), M(1, 4, {0, 0, 0, 0}), R(4), T("Linear")},
       {0},
       {0.5 * (50 - 4) + 0.5 * (80 - 8)},
       1e-12},
      {"pump polynomial",
       "KXProc_PPUMPCURVE",
       {T("Polynomials"), I(1), I(1), IV({1}), R(1000), V({1000}), M(1, 1, {0}), M(1, 1, {0}),
        M(1, 4, {10, -1, 0.5, -0.01}), R(3), T("Harwell")},
       {0},
       {10 - 3 + 0.5 * 9 - 0.01 * 27},
       1e-12},
      // Compressor: the line 100 - q from surge 10 to stonewall 50.
      {"compressor curve between surge and stonewall",
       "KXProc_PPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), T("No"), R(1000), V({1000}), M(1, 3, {90, 70, 50}),
        M(1, 3, {10, 30, 50}), M(1, 1, {0}), V({0}), V({0}), R(20), T("Linear")},
       {0, 0, 0},
       {80, 100.0 * (20 - 10) / 10, 100.0 * (50 - 20) / 50},
       1e-12},
      {"compressor curve held at surge",
       "KXProc_PPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), T("No"), R(1000), V({1000}), M(1, 3, {90, 70, 50}),
        M(1, 3, {10, 30, 50}), M(1, 1, {0}), V({0}), V({0}), R(5), T("Linear")},
       {0, 0, 0},
       {90, -50, 90},
       1e-12},
      // A table from no flow, as the type's default table: no surge limit;
      // the percentage above surge is taken on the flow range, 100 q / 50
      // (at a first flow of exactly 0: a first flow beside it is a surge
      // limit again).
      {"compressor table from no flow",
       "KXProc_PPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), T("No"), R(1000), V({1000}), M(1, 3, {90, 70, 50}),
        M(1, 3, {0, 30, 50}), M(1, 1, {0}), V({0}), V({0}), R(20), T("Linear")},
       {0, 0, 0},
       {90 - 20 * 20.0 / 30, 100.0 * 20 / 50, 100.0 * (50 - 20) / 50},
       1e-12,
       {},
       nullptr,
       false},
      {"compressor polynomial extrapolated",
       "KXProc_PPCURVE",
       {T("Polynomials"), I(1), I(1), IV({1}), T("Yes"), R(1000), V({1000}), M(1, 1, {0}), M(1, 1, {0}),
        M(1, 2, {100, -1}), V({10}), V({50}), R(60), T("Linear")},
       {0, 0, 0},
       {40, 500, -20},
       1e-12},
      // ---- the valve table: openings 0, 50, 100 of values 0, 0.2, 1
      {"valve table between points",
       "KXProc_PUSRVAL",
       {I(3), V({0, 50, 100}), V({0, 0.2, 1}), R(75), R(0), R(5), I(1)},
       {0},
       {0.6},
       1e-12},
      {"valve table held at its bounds",
       "KXProc_PUSRVAL",
       {I(3), V({100, 0, 50}), V({1, 0, 0.2}), R(75), R(0), R(0.5), I(1)},
       {0},
       {0.5},
       1e-12},
      // ---- table interpolation of the system library (C convention)
      {"table interpolation", "KXProc_INTERPOLATE", {R(15), V({1, 2, 4}), V({0, 10, 20}), I(1)}, {0}, {3}, 1e-12},
      {"table interpolation, descending, beyond",
       "KXProc_INTERPOLATE",
       {R(-10), V({4, 2, 1}), V({20, 10, 0}), I(1)},
       {0},
       {0},
       1e-12},
      // ---- pipes. Single-phase liquid: holdup 1, Darcy-Weisbach with the
      // friction factor within 2% of Colebrook's, no acceleration.
      {"pipe element, water",
       "KXProc_PPIPINT",
       {R(0.05), R(10), R(1), R(0), R(1e-4), R(1), R(5), R(1), R(1000), R(1), R(0.07), R(1), R(0.01), T("Beggs-Brill"),
        T("Churchill")},
       {0, 0, 0},
       {1, dpWater, 0},
       0.02},
      // Horizontal two-phase flow, intermittent: Beggs and Brill's holdup.
      {"pipe element, two-phase, horizontal",
       "KXProc_PPIPINT",
       {R(0.1), R(1), R(1), R(0), R(0), R(1), R(10), R(lambda), R(rhoL), R(10), R(sigma), R(1), R(0.01),
        T("Beggs-Brill"), T("Churchill")},
       {0, 0, 0},
       {hl0, std::nan(""), std::nan("")},
       1e-12},
      {"pipe element, two-phase, 10 degrees up",
       "KXProc_PPIPINT3",
       {R(0.1), R(1), R(1), R(10 * kPi / 180), R(0), R(1), R(1e-3), R(1), R(1), R(10), R(lambda), R(rhoL), R(10),
        R(sigma), R(1), R(0.01), T("Beggs-Brill"), T("Churchill")},
       {0, 0, 0},
       {hl0 * BbUphillIntermittent(lambda, nlv, froude, 10 * kPi / 180), std::nan(""), std::nan("")},
       1e-12},
      // Horizontal two-phase flows with Beggs and Brill's friction: the
      // no-slip mixture's Churchill factor times their two-phase multiplier
      // e^S at the flow's holdup, from python3-fluids 1.0.22 (Beggs_Brill,
      // horizontal, without acceleration, over its own no-slip factor):
      //   /usr/bin/python3 -c "from math import pi; from fluids.two_phase import Beggs_Brill;
      //     from fluids.friction import friction_factor as ff; D, v, l = 0.1, 1.0, 0.3;
      //     a = pi * D * D / 4; m = a * v * (800 * l + 10 * (1 - l)); rm = 800 * l + 10 * (1 - l);
      //     dp = Beggs_Brill(m=m, x=a * v * 10 * (1 - l) / m, rhol=800, rhog=10, mul=1e-3, mug=1e-5,
      //     sigma=0.02, P=1e6, D=D, angle=0, roughness=0, L=1, acceleration=False);
      //     print(repr(dp / (ff(Re=rm * D * v / (1e-3 * l + 1e-5 * (1 - l)), eD=0) / D * rm * v * v / 2)))"
      // gives 1.4500167673528028; with D, v, l = 0.05, 5.0, 0.1, 1.480011137713129.
      {"pipe element, two-phase, Beggs-Brill friction",
       "KXProc_PPIPINT",
       {R(0.1), R(1), R(1), R(0), R(0), R(1), R(10), R(lambda), R(rhoL), R(10), R(sigma), R(1), R(0.01),
        T("Beggs-Brill"), T("Beggs-Brill")},
       {0, 0, 0},
       {any, BbFrictionDrop(0.1, 1.0, lambda, rhoL, 10, 1, 0.01, 1.4500167673528028), any},
       1e-9},
      {"pipe element, two-phase, Beggs-Brill friction, fast and lean",
       "KXProc_PPIPINT",
       {R(0.05), R(1), R(1), R(0), R(0), R(5), R(10), R(0.1), R(rhoL), R(10), R(sigma), R(1), R(0.01), T("Beggs-Brill"),
        T("Beggs-Brill")},
       {0, 0, 0},
       {any, BbFrictionDrop(0.05, 5.0, 0.1, rhoL, 10, 1, 0.01, 1.480011137713129), any},
       1e-9},
      // The momentum coefficient of the water flow above: the same drop is
      // c v (|v| + 0) at 1 m/s.
      {"pipe point, water",
       "KXProc_PPIPMOM",
       {R(0.05), R(10), R(1), R(0), R(1e-4), R(1), R(1), R(0), R(5), R(1), R(1000), R(1), R(0.07), R(1), R(0.01),
        T("Homogeneous"), T("Churchill")},
       {0, 0},
       {1, dpWater},
       0.02},
      // ---- the least of a vector's first n elements
      {"least of the first three", "KXProc_PMIN", {V({3, -1, 2, -5}), I(3)}, {0}, {-1}, 1e-15},
      {"least of all four", "KXProc_PMIN", {V({3, -1, 2, -5}), I(4)}, {0}, {-5}, 1e-15},
      // ---- tray rating, with and without the column number
      {"sieve tray",
       "KXProc_PHYDRA",
       {T("B1"), I(3), I(1), I(1), R(1.5), R(1), R(100), R(120), R(10), R(0.04), R(80), R(80), R(0.3), R(0.01),
        R(0.02)},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {tray.drop, tray.volume, any, any, any, any, any, any, any, any},
       1e-12},
      {"sieve tray of a numbered column",
       "KXProc_PHYDRAP",
       {T("B1"), I(2), I(3), I(1), I(1), R(1.5), R(1), R(100), R(120), R(10), R(0.04), R(80), R(80), R(0.3), R(0.01),
        R(0.02)},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {tray.drop, tray.volume, any, any, any, any, any, any, any, any},
       1e-12},
      // ---- pipe holdup, gradient and drop at constant properties
      {"holdup, two-phase, horizontal",
       "KXProc_PHLD",
       {R(0.1), R(1), R(0), R(0), R(1), R(10), R(lambda), R(rhoL), R(10), R(sigma), R(1), R(0.01), T("Beggs-Brill")},
       {0},
       {hl0},
       1e-12},
      {"holdup, two-phase, 10 degrees up",
       "KXProc_PHLD",
       {R(0.1), R(1), R(10 * kPi / 180), R(0), R(1), R(10), R(lambda), R(rhoL), R(10), R(sigma), R(1), R(0.01),
        T("Beggs-Brill")},
       {0},
       {hl0 * BbUphillIntermittent(lambda, nlv, froude, 10 * kPi / 180)},
       1e-12},
      {"frictional gradient, laminar oil",
       "KXProc_PDPDZFR",
       {R(0.05), R(1), R(0), R(0), R(1), R(0), R(1), R(1), R(1.77), R(0), R(5), R(1), R(900), R(1), R(0.03), R(50),
        R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {oilGradient},
       1e-9},
      {"frictional gradient, laminar oil flowing back",
       "KXProc_PDPDZFR",
       {R(0.05), R(1), R(0), R(0), R(1), R(0), R(1), R(-1), R(-1.77), R(0), R(5), R(1), R(900), R(1), R(0.03), R(50),
        R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {-oilGradient},
       1e-9},
      {"frictional gradient, packed bed",
       "KXProc_PDPDZFR",
       {R(0.05), R(1), R(0), R(0), R(0.4), R(0.003), R(1), R(0.01), R(0.02), R(0), R(5), R(1), R(1000), R(1), R(0.07),
        R(1), R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {Ergun(1e-3, 1000, 0.01, 0.4, 0.003) / 1e5},
       1e-9},
      {"drop over 10 m of laminar oil rising",
       "KXProc_PDPCONST",
       {R(0.05),          R(10),         R(1), R(kPi / 2), R(0),   R(1), R(0),    R(1),  R(1),
        R(1.77),          R(0),          R(5), R(1),       R(900), R(1), R(0.03), R(50), R(0.01),
        T("Homogeneous"), T("Churchill")},
       {0},
       {900 * kG * 10 / 1e5 + 10 * oilGradient},
       1e-9},
      // Gas: friction with Beggs and Brill's acceleration term.
      {"drop over 100 m of gas",
       "KXProc_PDPCONST",
       {R(0.1),           R(100),        R(1), R(0), R(0),   R(1),  R(0),    R(1), R(20),
        R(1.57),          R(1),          R(5), R(0), R(800), R(10), R(0.02), R(1), R(0.01),
        T("Homogeneous"), T("Churchill")},
       {0},
       {gasFriction / (1 - gasEk)},
       0.02},
      // ---- the flash at T and VF by Raoult's law: bubble point P = sum x
      // Psat, dew point 1/P = sum y / Psat; benzene over free water boils at
      // the sum of the two vapour pressures, the liquids pure.
      {"bubble point",
       "KXProc_PFLASH3TV",
       {R(80), R(0), V({0.4, 0.6}), T("")},
       {0, 2, 2, 2, 0, 0, 0, 0},
       {0.4 * BenzeneP(80) + 0.6 * TolueneP(80), 0.4 * BenzeneP(80) / (0.4 * BenzeneP(80) + 0.6 * TolueneP(80)),
        std::nan(""), 0.4, 0.6, 0, 0, 0, std::nan(""), std::nan(""), std::nan("")},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"dew point",
       "KXProc_PFLASH3TV",
       {R(80), R(1), V({0.4, 0.6}), T("")},
       {0, 2, 2, 2, 0, 0, 0, 0},
       {1 / (0.4 / BenzeneP(80) + 0.6 / TolueneP(80)), 0.4, 0.6,
        0.4 / BenzeneP(80) / (0.4 / BenzeneP(80) + 0.6 / TolueneP(80)), std::nan(""), 0, 0, 0, std::nan(""),
        std::nan(""), std::nan("")},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"benzene over free water",
       "KXProc_PFLASH3TV",
       {R(50), R(0), V({0.5, 0.5}), T("")},
       {0, 2, 2, 2, 0, 0, 0, 0},
       {BenzeneP(50) + WaterP(50), BenzeneP(50) / (BenzeneP(50) + WaterP(50)), WaterP(50) / (BenzeneP(50) + WaterP(50)),
        1, 0, 0, 1, 0.5, std::nan(""), std::nan(""), std::nan("")},
       1e-9,
       {"BENZENE", "WATER"}},
      // ---- properties over the list BENZENE, TOLUENE (set order) at x =
      // (0.4, 0.6). Published constants: molar weights 78.11 and 92.14;
      // liquid densities at 25 C 873.6 and 862.3 kg/m3; ideal-gas heat
      // capacities at 25 C 82.44 and 103.6, liquid 136.0 and 157.3 kJ/kmol/K;
      // heats of formation of the gases 82.9 and 50.5 MJ/kmol (CRC Handbook).
      {"molar weights", "KXProc_PMOLWEIGHTS", {}, {2}, {78.11, 92.14}, 1e-4, {"Toluene", "Benzene"}},
      {"mixture molar weight",
       "KXProc_PMOLWEIGHT",
       {V({0.4, 0.6})},
       {0},
       {0.4 * 78.114 + 0.6 * 92.141},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"ideal-gas molar density",
       "KXProc_PDENS_MOL_VAP",
       {R(25), R(1.01325), V({0.4, 0.6})},
       {0},
       {101.325 / (8.314462618 * 298.15)},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"ideal-solution molar density",
       "KXProc_PDENS_MOL_LIQ",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {1 / (0.4 * 78.114 / 873.6 + 0.6 * 92.141 / 862.3)},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"ideal-solution mass density",
       "KXProc_PDENS_MASS_LIQ",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {(0.4 * 78.114 + 0.6 * 92.141) / (0.4 * 78.114 / 873.6 + 0.6 * 92.141 / 862.3)},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"vapour heat capacity",
       "KXProc_PCP_MOL_VAP",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {0.4 * 82.44 + 0.6 * 103.6},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"vapour heat capacity at constant volume",
       "KXProc_PCV_MOL_VAP",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {0.4 * 82.44 + 0.6 * 103.6 - 8.314462618},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"liquid heat capacity",
       "KXProc_PCP_MOL_LIQ",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {0.4 * 136.0 + 0.6 * 157.3},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      // Benzene condensed at its normal boiling point (353.24 K): the gas's
      // enthalpy there less the heat of vaporisation, 30.72 MJ/kmol.
      {"liquid enthalpy at the boiling point",
       "KXProc_PENTH_MOL_LIQ",
       {R(353.24 - 273.15), R(1), V({1, 0})},
       {0},
       {(82900 + 82.44 * (353.24 - 298.15) - 30720) * 1e-6},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"component gas enthalpies at 25 C",
       "KXProc_PENTH_MOLAR",
       {R(25), R(1), I(1)},
       {2},
       {0.0829, 0.0505},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      // Vapour pressures at benzene's normal boiling point: 1.01325 bar, and
      // toluene's 0.389 bar there (38.9 kPa at 80.1 C).
      {"vapour pressures", "KXProc_PVAP_PRESSURES", {R(80.09)}, {2}, {1.01325, 0.389}, 0.01, {"BENZENE", "TOLUENE"}},
      {"ideal-solution activity coefficients",
       "KXProc_PACT_COEFF_LIQ",
       {R(25), R(1), V({0.4, 0.6})},
       {2},
       {1, 1},
       1e-15,
       {"BENZENE", "TOLUENE"}},
      // Nitrogen at 300 K: 17.9 micro-Pa s; benzene at 20 C: surface tension
      // 28.9 mN/m, at 25 C conductivity 0.141 W/m/K; each within the
      // correlation's published accuracy.
      {"gas viscosity", "KXProc_PVISC_VAP", {R(26.85), R(1), V({1})}, {0}, {0.0179}, 0.02, {"NITROGEN"}},
      {"surface tension", "KXProc_PSURF_TENS", {R(20), R(1), V({1, 0})}, {0}, {0.0289}, 0.04, {"BENZENE", "TOLUENE"}},
      {"surface tension against the vapour",
       "KXProc_PSURF_TENSY",
       {R(20), R(1), V({1, 0}), V({0, 1})},
       {0},
       {0.0289},
       0.04,
       {"BENZENE", "TOLUENE"}},
      {"liquid conductivity", "KXProc_PCOND_LIQ", {R(25), R(1), V({1, 0})}, {0}, {0.141}, 0.02, {"BENZENE", "TOLUENE"}},
      // The same relations coded apart from the routines (above), held to the
      // last digits: a coefficient changed in a routine moves every value it
      // gives by more than this.
      {"gas viscosity by Lucas's form",
       "KXProc_PVISC_VAP",
       {R(26.85), R(1), V({1})},
       {0},
       {Lucas(Of("NITROGEN"), 300.0)},
       1e-12,
       {"NITROGEN"}},
      {"gas viscosity of a mixture by Herning and Zipperer",
       "KXProc_PVISC_VAP",
       {R(126.85), R(1), V({0.3, 0.7})},
       {0},
       {HerningZipperer({Of("BENZENE"), Of("NITROGEN")}, {0.3, 0.7}, 400.0)},
       1e-12,
       {"BENZENE", "NITROGEN"}},
      {"surface tension by Brock and Bird",
       "KXProc_PSURF_TENS",
       {R(80), R(1), V({0.4, 0.6})},
       {0},
       {0.4 * BrockBird(Of("BENZENE"), 353.15) + 0.6 * BrockBird(Of("TOLUENE"), 353.15)},
       1e-12,
       {"BENZENE", "TOLUENE"}},
      {"liquid conductivity by Sato and Riedel",
       "KXProc_PCOND_LIQ",
       {R(80), R(1), V({0.4, 0.6})},
       {0},
       {PowerLawConductivity({Of("BENZENE"), Of("TOLUENE")}, {0.4, 0.6}, 353.15)},
       1e-12,
       {"BENZENE", "TOLUENE"}},
      {"liquid conductivity of one component by Sato and Riedel",
       "KXProc_PCOND_LIQ",
       {R(25), R(1), V({0, 1})},
       {0},
       {SatoRiedel(Of("TOLUENE"), 298.15)},
       1e-12,
       {"BENZENE", "TOLUENE"}},
      // Letsou and Stiel for benzene at Tr = 0.8 (176.5 C), and Grunberg and
      // Nissan's mean between it and toluene.
      {"liquid viscosity",
       "KXProc_PVISC_LIQ",
       {R(0.8 * 562.05 - 273.15), R(1), V({1, 0})},
       {0},
       {LetsouStiel(0.8, 562.05, 48.95, 78.114, 0.210)},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"liquid viscosity of a mixture",
       "KXProc_PVISC_LIQ",
       {R(0.8 * 562.05 - 273.15), R(1), V({0.5, 0.5})},
       {0},
       {std::sqrt(LetsouStiel(0.8, 562.05, 48.95, 78.114, 0.210) *
                  LetsouStiel(0.8 * 562.05 / 591.75, 591.75, 41.08, 92.141, 0.264))},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      // Liquids that carry polymer: the ideal package's liquid, the polymer's
      // moments and segment flows aside.
      {"liquid heat capacity with polymer",
       "KXProc_PCP_MOL_LIQP",
       {R(25), R(1), V({0.4, 0.6}), R(0.1), V({2}), R(0.2)},
       {0},
       {0.4 * 136.0 + 0.6 * 157.3},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      {"liquid molar density with polymer",
       "KXProc_PDENS_MOL_LIQP",
       {R(25), R(1), V({0.4, 0.6}), R(0.1), V({2}), R(0.2)},
       {0},
       {1 / (0.4 * 78.114 / 873.6 + 0.6 * 92.141 / 862.3)},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"liquid viscosity with polymer",
       "KXProc_PVISC_MOL_LIQP",
       {R(0.8 * 562.05 - 273.15), R(1), V({0.5, 0.5}), R(0.1), V({2}), R(0.2)},
       {0},
       {std::sqrt(LetsouStiel(0.8, 562.05, 48.95, 78.114, 0.210) *
                  LetsouStiel(0.8 * 562.05 / 591.75, 591.75, 41.08, 92.141, 0.264))},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      // Solids of conventional components: the liquid's density and enthalpy.
      {"solid molar density",
       "KXProc_PDENS_MOL_SOL",
       {R(25), R(1), V({0.4, 0.6})},
       {0},
       {1 / (0.4 * 78.114 / 873.6 + 0.6 * 92.141 / 862.3)},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"inert solid molar density",
       "KXProc_PDENS_MOL_CISOL",
       {R(25), R(1), V({1, 0})},
       {0},
       {873.6 / 78.114},
       1e-5,
       {"BENZENE", "TOLUENE"}},
      {"inert solid enthalpy",
       "KXProc_PENTH_MOL_CISOL",
       {R(353.24 - 273.15), R(1), V({1, 0})},
       {0},
       {(82900 + 82.44 * (353.24 - 298.15) - 30720) * 1e-6},
       1e-9,
       {"BENZENE", "TOLUENE"}},
      // Segments of ethylene (C2H4) and vinyl chloride (C2H3Cl), in set order.
      {"segment molar weights",
       "KXProc_PMOLWEIGHTS_SEG",
       {},
       {2},
       {2 * 12.011 + 4 * 1.008, 2 * 12.011 + 3 * 1.008 + 35.45},
       1e-4,
       {"VINYL-CHLORIDE", "ETHYLENE"},
       "SEG-VCM\"ETHYLENE\""},
      // Sound in nitrogen at 20 C, 349 m/s, from the temperature and from the
      // gas's enthalpy there (its heat capacity 29.12 kJ/kmol/K times -5 K).
      // The ideal gas's sqrt(gamma R T / M), gamma = cp / (cp - R), and
      // Auerbach's relation for liquid benzene at 25 C (no vapour at 10 bar),
      // coded apart.
      {"sonic velocity of an ideal gas",
       "KXProc_PPSONIC",
       {R(20), R(1), V({1}), R(28.014), I(0)},
       {0},
       {std::sqrt(29.12 / (29.12 - 8.314462618) * 8314.462618 * 293.15 / 28.014)},
       1e-12,
       {"NITROGEN"}},
      {"sonic velocity of an organic liquid",
       "KXProc_PPSONIC",
       {R(25), R(10), V({1}), R(Of("BENZENE").mw), I(1)},
       {0},
       {Auerbach(Of("BENZENE"), 298.15)},
       1e-12,
       {"BENZENE"}},
      {"sonic velocity", "KXProc_PPSONIC", {R(20), R(1), V({1}), R(28.014), I(0)}, {0}, {349.0}, 0.005, {"NITROGEN"}},
      // Sound in liquid water at 1.01325 bar, IAPWS-95 (python3-iapws 1.5.3:
      // IAPWS95(T=293.15, P=0.101325).w): 1482.346 m/s at 20 C, from the
      // temperature and from the package's liquid enthalpy there, and
      // 1555.071 m/s at 75 C. Water's own relation holds within 0.06 m/s of
      // it from 0 to 95 C: 1e-4 (0.15 m/s) leaves a slope off by 0.1 m/s/K.
      {"sonic velocity of a liquid",
       "KXProc_PPSONIC",
       {R(20), R(1.01325), V({1}), R(18.015), I(1)},
       {0},
       {1482.346},
       1e-4,
       {"WATER"}},
      {"sonic velocity of a liquid from the enthalpy",
       "KXProc_PPSONICH",
       {R(kvt::thermo::LiquidEnthalpy(*kvt::thermo::FindComponent("WATER"), 293.15) * 1e-6), R(1.01325), V({1}),
        R(18.015), I(1)},
       {0},
       {1482.346},
       1e-4,
       {"WATER"}},
      {"sonic velocity of hot water",
       "KXProc_PPSONIC",
       {R(75), R(1.01325), V({1}), R(18.015), I(1)},
       {0},
       {1555.071},
       1e-4,
       {"WATER"}},
      {"sonic velocity from the enthalpy",
       "KXProc_PPSONICH",
       {R(29.12 * -5 * 1e-6), R(1), V({1}), R(28.014), I(0)},
       {0},
       {349.0},
       0.005,
       {"NITROGEN"}},
      {"sonic velocity from the enthalpy, polymer attributes aside",
       "KXProc_PPSONICHP",
       {R(29.12 * -5 * 1e-6), R(1), V({1}), R(28.014), I(0), R(0.1), V({2, 3}), R(0.2)},
       {0},
       {349.0},
       0.005,
       {"NITROGEN"}},
  };
}

TEST_F(HostTest, EachRoutineFollowsItsRelationAndItsDerivativesTheValues) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + " (" + c.procedure + ")");
    kvt::ClearDiagnostics();
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    if (c.segments) kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue(c.segments));
    const kx::ProcedureClassInfo* info = FindClass(c.procedure);
    ASSERT_NE(info, nullptr);
    auto call = Build(c, *info);
    int rc = 0;
    const std::vector<double> values = Values(*call->procedure, rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (!std::isnan(c.expected[k])) {
        EXPECT_NEAR(values[k], c.expected[k], c.tolerance * (c.expected[k] == 0.0 ? 1.0 : std::fabs(c.expected[k])))
            << "output " << k + 1;
      }
    }
    if (info->returnsDerivatives && c.centralDifferences) CheckDerivatives(*call->procedure, call->inputs);
  }
}

TEST_F(HostTest, RoutinesRefuseInputsOutsideTheirDomain) {
  std::vector<Case> cases = {
      {"limits that cross", "KXProc_PLIMIT", {R(5), R(10), R(0)}, {0}, {}, 0},
      {"draw of another kind",
       "KXProc_PCHAIRX",
       {R(1), R(0.5), R(100), R(0), R(1), R(0.005), R(0.005), I(2)},
       {0, 0},
       {},
       0},
      {"draw from no vessel",
       "KXProc_PL12CHAIRX",
       {R(1), R(0.5), R(0.4), R(100), R(0), R(0.005), R(0.005)},
       {0, 0},
       {},
       0},

      {"temperature cross", "KXProc_PLMTD", {R(20), R(40), R(50), R(100), T("Countercurrent")}, {0}, {}, 0},
      {"unknown flow direction", "KXProc_PLMTD", {R(20), R(150), R(50), R(100), T("Crossflow")}, {0}, {}, 0},
      {"sizes that do not fit", "KXProc_PMULT2D", {M(2, 2, {1, 2, 3, 4}), V({1, 2, 3})}, {2}, {}, 0},
      {"unknown head", "KXProc_PWETAREAVES", {R(1), R(3), R(2), T("Vertical"), T("Conical")}, {0}, {}, 0},
      {"outlet above the inlet",
       "KXProc_PSIMPSON_INTEGRATION",
       {R(5), R(5), R(6), R(0.1), R(1), R(0.7), R(40)},
       {0, 0, 0},
       {},
       0},
      {"a flow coefficient of none",
       "KXProc_PDIENER_INTEGRATION",
       {R(5), R(5), R(2), R(0.1), R(1), R(0.7), R(0.01), R(3.858e-10), R(0), R(1), R(40)},
       {0, 0, 0},
       {},
       0},
      {"a compressor table that ends at no flow",
       "KXProc_PPCURVE",
       {T("Tabular data"), I(1), I(2), IV({2}), T("No"), R(1000), V({1000}), M(1, 2, {90, 70}), M(1, 2, {-10, 0}),
        M(1, 1, {0}), V({0}), V({0}), R(-5), T("Linear")},
       {0, 0, 0},
       {},
       0},
      {"flows not increasing",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(2), IV({2}), R(1000), V({1000}), M(1, 2, {1, 2}), M(1, 2, {3, 3}),
        M(1, 4, {0, 0, 0, 0}), R(3), T("Linear")},
       {0},
       {},
       0},
      {"unknown interpolation",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), R(1000), V({1000}), M(1, 3, {0, 1, 0}), M(1, 3, {0, 1, 2}),
        M(1, 4, {0, 0, 0, 0}), R(0.5), T("Akima")},
       {0},
       {},
       0},
      {"a count of none", "KXProc_PMIN", {V({1, 2}), I(0)}, {0}, {}, 0},
      {"a count beyond the vector", "KXProc_PMIN", {V({1, 2}), I(3)}, {0}, {}, 0},
      {"a holdup without a relation",
       "KXProc_PHLD",
       {R(0.1), R(1), R(0), R(0), R(1), R(10), R(0.3), R(800), R(10), R(0.02), R(1), R(0.01), T("Slack")},
       {0},
       {},
       0},
      {"a vapour share above 1",
       "KXProc_PDPDZFR",
       {R(0.05), R(1), R(0), R(0), R(1), R(0), R(1), R(1), R(1.77), R(1.5), R(5), R(0.5), R(900), R(1), R(0.03), R(50),
        R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {},
       0},
      {"interpolation of another order", "KXProc_INTERPOLATE", {R(15), V({1, 2}), V({0, 10}), I(2)}, {0}, {}, 0},
      {"a holdup correlation without a relation",
       "KXProc_PPIPINT",
       {R(0.1), R(1), R(1), R(0), R(0), R(1), R(10), R(0.3), R(800), R(10), R(0.02), R(1), R(0.01), T("Slack"),
        T("Churchill")},
       {0, 0, 0},
       {},
       0},
  };
  cases.push_back({"a vapour fraction above 1",
                   "KXProc_PFLASH3TV",
                   {R(80), R(1.5), V({0.4, 0.6}), T("")},
                   {0, 2, 2, 2, 0, 0, 0, 0},
                   {},
                   0,
                   {"BENZENE", "TOLUENE"}});
  cases.push_back(
      {"a segment of no monomer in the table", "KXProc_PMOLWEIGHTS_SEG", {}, {1}, {}, 0, {"ETHYLENE"}, "SEG-E\""});
  cases.push_back(
      {"a component the table lacks", "KXProc_PDENS_MOL_VAP", {R(25), R(1), V({1})}, {0}, {}, 0, {"UNOBTAINIUM"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    if (c.segments) kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue(c.segments));
    const kx::ProcedureClassInfo* info = FindClass(c.procedure);
    ASSERT_NE(info, nullptr);
    auto call = Build(c, *info);
    int rc = 0;
    Values(*call->procedure, rc);
    EXPECT_EQ(rc, kvt::kProcRoutineFailed) << AllDiagnostics();
    // The report of the failed call gives the routine's reason in words.
    ASSERT_FALSE(Diagnostics().empty());
    const std::string report = Diagnostics().back();
    EXPECT_NE(report.find(" failed: "), std::string::npos) << report;
    EXPECT_EQ(report.find("reported failure"), std::string::npos) << report;
  }
  // Reasons as the reports give them.
  EXPECT_TRUE(Diagnosed("RQ55IF_pdienerint failed: the flow coefficient is not above 0")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("RQ55IF_sppcurve failed: the stonewall flow at the shaft speed is 0")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("RQ55IF_splimit failed: the lower limit lies above the upper")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("failed: no interpolation method \"Akima\"")) << AllDiagnostics();
  // A correlation or a component the stand-in has no data for says so.
  EXPECT_TRUE(Diagnosed("no holdup correlation named \"Slack\"")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("the ideal property package has no data for component \"UNOBTAINIUM\"")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("segment \"SEG-E\" has no monomer: the ideal property package has no data for component \"E\""))
      << AllDiagnostics();
}

// Inputs at which a routine's relation divides by zero, takes the logarithm
// of 0, or passes the doubles: each routine either gives the finite value
// the relation has there (`expected`) or refuses, saying why (`reason`).
// Run under the sanitizers, a division by zero anywhere in a routine stops
// the test.
TEST_F(HostTest, RoutinesGiveNoValueThatIsNotAFiniteNumber) {
  struct Hostile {
    Case c;
    const char* reason;  // null: the value is taken, and is `expected`
  };
  const char* const notFinite = "that is not a finite number at these inputs";
  const char* const belowZero = "the temperature is not above absolute zero";
  const std::vector<std::string> benzeneToluene = {"BENZENE", "TOLUENE"};
  const std::vector<Hostile> cases = {
      // Handled: the relation's value there.
      {{"viscosity correction at a Reynolds number of 1e-300", "KXProc_PVISCCORR", {R(1e-300)}, {0}, {0}, 0}, nullptr},
      {{"log mean of 1e308 and 0.1, whose ratio overflows",
        "KXProc_PLMTD",
        {R(0), R(1e308), R(0), R(0.1), T("Countercurrent")},
        {0},
        {(1e308 - 0.1) / (std::log(1e308) - std::log(0.1))},
        1e-12},
       nullptr},
      {{"log mean of 0.1 and 1e308, whose ratio underflows",
        "KXProc_PLMTD",
        {R(0), R(0.1), R(0), R(1e308), T("Countercurrent")},
        {0},
        {(0.1 - 1e308) / (std::log(0.1) - std::log(1e308))},
        1e-12},
       nullptr},
      {{"Diener, a flow coefficient of 1e-140 through 1 m2",
        "KXProc_PDIENER_INTEGRATION",
        {R(5), R(5), R(2), R(0.001), R(0), R(1), R(1), R(kDienerConstant), R(1e-140), R(0), R(40)},
        {0, 0, 0},
        {std::sqrt(2 * 1000.0 * 3e5), 2.0, 1e-140 * std::sqrt(kDienerConstant)},
        1e-9},
       nullptr},
      // Refused, saying why.
      {{"a quotient past the doubles", "KXProc_PDIVIDE", {R(1e10), R(1e-300)}, {0}, {}, 0}, notFinite},
      {{"a vessel of 1e-200 m",
        "KXProc_PLEVVES",
        {R(1e-201), R(3), R(1e-200), T("Vertical"), T("Elliptical")},
        {0},
        {},
        0},
       notFinite},
      {{"a bed of particles of 1e-170 m",
        "KXProc_PPIPINT3",
        {R(0.1), R(1), R(1), R(0), R(0), R(0.5), R(1e-170), R(1), R(1), R(10), R(0.3), R(800), R(10), R(0.02), R(1),
         R(0.01), T("Beggs-Brill"), T("Churchill")},
        {0, 0, 0},
        {},
        0},
       "the frictional pressure gradient by the Churchill correlation is not a finite number at this flow"},
      {{"viscosities of 1e-322 cP",
        "KXProc_PPIPINT",
        {R(0.05), R(10), R(1), R(0), R(1e-4), R(1), R(5), R(1), R(1000), R(1), R(0.07), R(1e-322), R(1e-322),
         T("Beggs-Brill"), T("Churchill")},
        {0, 0, 0},
        {},
        0},
       "the no-slip mixture's density or viscosity, weighed from its phases', is below the doubles' normal range"},
      {{"a tray's vapour of 1e-200 kmol/m3 and 1e-200 kg/kmol",
        "KXProc_PHYDRA",
        {T("B1"), I(3), I(1), I(1), R(1.5), R(1), R(100), R(120), R(10), R(1e-200), R(80), R(1e-200), R(0.3), R(0.01),
         R(0.02)},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {},
        0},
       "the vapour's mass density, its molar density times its molar weight, is below the doubles' normal range"},
      {{"a gas's density at absolute zero",
        "KXProc_PDENS_MOL_VAP",
        {R(-273.15), R(1), V({1})},
        {0},
        {},
        0,
        {"NITROGEN"}},
       belowZero},
      {{"a gas's density below absolute zero",
        "KXProc_PDENS_MOL_VAP",
        {R(-300), R(1), V({1})},
        {0},
        {},
        0,
        {"NITROGEN"}},
       belowZero},
      {{"a gas's viscosity at absolute zero", "KXProc_PVISC_VAP", {R(-273.15), R(1), V({1})}, {0}, {}, 0, {"NITROGEN"}},
       belowZero},
      {{"a gas's viscosity of no amount", "KXProc_PVISC_VAP", {R(25), R(1), V({0, 0})}, {0}, {}, 0, benzeneToluene},
       "the mole fractions give the gas no amount"},
      {{"vapour pressures at absolute zero", "KXProc_PVAP_PRESSURES", {R(-273.15)}, {2}, {}, 0, benzeneToluene},
       belowZero},
      {{"a liquid's density of no volume",
        "KXProc_PDENS_MOL_LIQ",
        {R(25), R(1), V({0, 0})},
        {0},
        {},
        0,
        benzeneToluene},
       "the mole fractions give the liquid no volume"},
      {{"a liquid's conductivity of no weight",
        "KXProc_PCOND_LIQ",
        {R(25), R(1), V({0, 0})},
        {0},
        {},
        0,
        benzeneToluene},
       "the mole fractions give the liquid no molar weight"},
      {{"a flash at 1 K",
        "KXProc_PFLASH3TV",
        {R(-272.15), R(0), V({0.4, 0.6}), T("")},
        {0, 2, 2, 2, 0, 0, 0, 0},
        {},
        0,
        benzeneToluene},
       "a vapour pressure at this temperature is 0 or past the doubles' range"},
      {{"sonic velocity of no amount",
        "KXProc_PPSONIC",
        {R(20), R(1), V({0, 0}), R(80), I(0)},
        {0},
        {},
        0,
        benzeneToluene},
       "the mole fractions add to no amount"},
  };
  for (const Hostile& h : cases) {
    const Case& c = h.c;
    SCOPED_TRACE(std::string(c.name) + " (" + c.procedure + ")");
    kvt::ClearDiagnostics();
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    const kx::ProcedureClassInfo* info = FindClass(c.procedure);
    ASSERT_NE(info, nullptr);
    auto call = Build(c, *info);
    int rc = 0;
    const std::vector<double> values = Values(*call->procedure, rc);
    if (h.reason) {
      EXPECT_EQ(rc, kvt::kProcRoutineFailed);
      ASSERT_EQ(Diagnostics().size(), 1u) << AllDiagnostics();
      EXPECT_NE(Diagnostics()[0].find(std::string(" failed: ")), std::string::npos) << AllDiagnostics();
      EXPECT_NE(Diagnostics()[0].find(h.reason), std::string::npos) << AllDiagnostics();
      continue;
    }
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t k = 0; k < values.size(); ++k)
      EXPECT_NEAR(values[k], c.expected[k], c.tolerance * std::fabs(c.expected[k])) << "output " << k + 1;
  }
}

// The finite differences at the edge of a routine's domain. Each row is a
// point the routine takes where the step forward of some input leaves its
// domain (bounds that meet, an outlet at the inlet pressure, a liquid alone
// or a bed of no particles, a flow at its choke, a dew point, two table
// points closer than a step): the Jacobian is made all the same, each
// column the one-sided difference on the side the routine takes, and
// nothing is reported. Classes that take the routine's own derivatives
// make no step; their rows show the same points taken.
TEST_F(HostTest, FiniteDifferencesAtTheEdgeOfARoutinesDomainAreTaken) {
  // A flow of lambda 0.01 at 5 bar, 800 and 10 kg/m3, whose E_k = v^2 (1 -
  // lambda) rho_ns / p is 1 - 2e-7.
  const double vChoke = std::sqrt(5e5 / (0.99 * (0.01 * 800 + 0.99 * 10))) * (1.0 - 1e-7);
  const std::vector<Case> cases = {
      {"valve table, bounds that meet",
       "KXProc_PUSRVAL",
       {I(4), V({0, 30, 70, 100}), V({0, 20, 70, 100}), R(50), R(45), R(45), I(1)},
       {0},
       {},
       0},
      {"limits that meet", "KXProc_PLIMIT", {R(5), R(3), R(3)}, {0}, {}, 0},
      {"log mean of an end difference of none",
       "KXProc_PLMTD",
       {R(20), R(150), R(50), R(20), T("Countercurrent")},
       {0},
       {},
       0},
      {"Simpson, the outlet at the inlet pressure",
       "KXProc_PSIMPSON_INTEGRATION",
       {R(5), R(5), R(5), R(0.1), R(1), R(0.7), R(40)},
       {0, 0, 0},
       {},
       0},
      {"Diener, the throat at the inlet pressure",
       "KXProc_PDIENER_INTEGRATION",
       {R(5), R(5), R(5), R(0.1), R(1), R(0.7), R(0.01), R(3.858e-10), R(1), R(0), R(40)},
       {0, 0, 0},
       {},
       0},
      {"pipe element, the liquid alone",
       "KXProc_PPIPINT",
       {R(0.05), R(10), R(1), R(0), R(1e-4), R(1), R(5), R(1), R(1000), R(1), R(0.07), R(1), R(0.01), T("Beggs-Brill"),
        T("Churchill")},
       {0, 0, 0},
       {},
       0},
      {"pipe element at its choke",
       "KXProc_PPIPINT",
       {R(0.1), R(1), R(1), R(0), R(0), R(vChoke), R(5), R(0.01), R(800), R(10), R(0.02), R(1), R(0.01),
        T("Homogeneous"), T("Churchill")},
       {0, 0, 0},
       {},
       0},
      {"pipe element without a bed",
       "KXProc_PPIPINT3",
       {R(0.1), R(1), R(1), R(0.1), R(0), R(1), R(1e-3), R(1), R(1), R(10), R(0.3), R(800), R(10), R(0.02), R(1),
        R(0.01), T("Beggs-Brill"), T("Churchill")},
       {0, 0, 0},
       {},
       0},
      {"pipe point, the liquid alone",
       "KXProc_PPIPMOM",
       {R(0.05), R(10), R(1), R(0), R(1e-4), R(1), R(1), R(0), R(5), R(1), R(1000), R(1), R(0.07), R(1), R(0.01),
        T("Homogeneous"), T("Churchill")},
       {0, 0},
       {},
       0},
      {"holdup, the liquid alone",
       "KXProc_PHLD",
       {R(0.1), R(1), R(0), R(0), R(1), R(10), R(1), R(800), R(10), R(0.02), R(1), R(0.01), T("Beggs-Brill")},
       {0},
       {},
       0},
      {"gradient, all vapour by mass",
       "KXProc_PDPDZFR",
       {R(0.05), R(1), R(0), R(0), R(1), R(1e-3), R(1), R(1), R(1.77), R(1), R(5), R(0.5), R(900), R(1), R(0.03), R(50),
        R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {},
       0},
      {"drop over a length, the liquid alone",
       "KXProc_PDPCONST",
       {R(0.05), R(10),  R(1), R(kPi / 2), R(0),  R(1),    R(1e-3),          R(1),          R(1), R(1.77), R(0), R(5),
        R(1),    R(900), R(1), R(0.03),    R(50), R(0.01), T("Homogeneous"), T("Churchill")},
       {0},
       {},
       0},
      {"sieve tray, the liquid barely denser than the vapour",
       "KXProc_PHYDRA",
       {T("B1"), I(3), I(1), I(1), R(1.5), R(1), R(100), R(120), R(10), R(9.9999999), R(80), R(80), R(0.3), R(0.01),
        R(0.02)},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {},
       0},
      {"pump curve, two flows closer than a step",
       "KXProc_PPUMPCURVE",
       {T("Tabular data"), I(1), I(3), IV({3}), R(1000), V({1000}), M(1, 3, {0, 1, 0}), M(1, 3, {0, 1, 1 + 5e-7}),
        M(1, 4, {0, 0, 0, 0}), R(0.5), T("Linear")},
       {0},
       {},
       0},
      {"table interpolation, two abscissae closer than a step",
       "KXProc_INTERPOLATE",
       {R(0.5), V({0, 1, 2}), V({0, 1, 1 + 5e-7}), I(1)},
       {0},
       {},
       0},
  };
  std::vector<Case> all = cases;
  all.push_back({"dew point",
                 "KXProc_PFLASH3TV",
                 {R(80), R(1), V({0.4, 0.6}), T("")},
                 {0, 2, 2, 2, 0, 0, 0, 0},
                 {},
                 0,
                 {"BENZENE", "TOLUENE"}});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.name) + " (" + c.procedure + ")");
    kvt::ClearDiagnostics();
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    const kx::ProcedureClassInfo* info = FindClass(c.procedure);
    ASSERT_NE(info, nullptr);
    auto call = Build(c, *info);
    KX_ProcedureType& p = *call->procedure;
    int rc = 0;
    const std::vector<double> at = Values(p, rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    // Each input's one-sided difference: forward where the routine takes the
    // step, else back.
    std::vector<std::vector<double>> columns;
    int refusedForward = 0;
    for (std::size_t j = 0; j < call->inputs.size(); ++j) {
      KX_VarParam& x = *call->inputs[j];
      const double x0 = x.Real(), h = std::fabs(x0) > 1.0 ? 1e-6 * std::fabs(x0) : 1e-6;
      x.SetCurrentValue(x0 + h);
      double step = (x0 + h) - x0;
      std::vector<double> moved = Values(p, rc);
      if (rc != 0) {
        ++refusedForward;
        x.SetCurrentValue(x0 - h);
        step = (x0 - h) - x0;
        moved = Values(p, rc);
        EXPECT_EQ(rc, 0) << "input value " << j + 1 << " is refused both ways";
      }
      x.SetCurrentValue(x0);
      columns.emplace_back();
      for (std::size_t k = 0; k < at.size(); ++k) columns.back().push_back(-(moved[k] - at[k]) / step);
    }
    EXPECT_GT(refusedForward, 0) << "no input stands at the edge of the routine's domain";
    kvt::ClearDiagnostics();
    Values(p, rc);
    ASSERT_EQ(rc, 0);
    const std::vector<double> J = JacobianOf(p, &rc);
    EXPECT_EQ(rc, 0) << AllDiagnostics();
    EXPECT_EQ(AllDiagnostics(), "");
    if (info->returnsDerivatives) continue;
    const std::size_t width = 1 + call->inputs.size();
    ASSERT_EQ(J.size(), at.size() * width);
    for (std::size_t k = 0; k < at.size(); ++k)
      for (std::size_t j = 0; j < call->inputs.size(); ++j) {
        const double expected = columns[j][k];
        EXPECT_NEAR(J[k * width + 1 + j], expected, 1e-9 * std::max(1.0, std::fabs(expected)))
            << "output " << k + 1 << ", input value " << j + 1;
      }
  }
}

// A point at two edges of the domain at once: a voidage of 1 (no bed) with
// no particles, whose voidage the routine takes neither above 1 nor, with
// no particles, below it. A voidage the solve holds fixed, as the pipes
// hold it, gets a zero column and no failure, made again at the next
// Jacobian; a free one fails, saying why.
TEST_F(HostTest, AFixedInputAtTwoEdgesOfTheDomainGetsAZeroColumn) {
  const Case c{"gradient without a bed",
               "KXProc_PDPDZFR",
               {R(0.05), R(1), R(0), R(0), R(1), R(0), R(1), R(1), R(1.77), R(0), R(5), R(1), R(900), R(1), R(0.03),
                R(50), R(0.01), T("Homogeneous"), T("Churchill")},
               {0},
               {},
               0};
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "voidage fixed" : "voidage free");
    kvt::ClearDiagnostics();
    CallCounter counter("Tessaly", "RQ55IF_SPDPDZFR");
    auto call = Build(c, *FindClass(c.procedure));
    auto* voidage = dynamic_cast<KX_Variable*>(call->inputs[4]);
    ASSERT_NE(voidage, nullptr);
    if (fixed) voidage->SPEC().Set(KX_FIXED);
    int rc = 0;
    Values(*call->procedure, rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    const std::vector<double> J = JacobianOf(*call->procedure, &rc);
    const std::size_t width = 1 + call->inputs.size();
    if (!fixed) {
      EXPECT_EQ(rc, kvt::kProcRoutineFailed);
      EXPECT_TRUE(Diagnosed("RQ55IF_SPDPDZFR failed: the bed's particle diameter or sphericity is not above 0"))
          << AllDiagnostics();
      EXPECT_TRUE(Diagnosed("the finite differences of B1.V5 at 1 found the routine refusing")) << AllDiagnostics();
      continue;
    }
    EXPECT_EQ(rc, 0) << AllDiagnostics();
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(J[1 + 4], 0.0);
    EXPECT_NE(J[1 + 7], 0.0);  // the velocity's column, taken
    ASSERT_EQ(J.size(), width);
    // Not kept: the next Jacobian at the point sweeps again.
    const int calls = counter.calls();
    JacobianOf(*call->procedure, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_GT(counter.calls(), calls);
  }
}

// The routines a reference case registers: its limiter is the stand-in's
// own, which refuses limits that cross, and a constant it gives for a
// property (a heat capacity of a component the table lacks) takes no input
// the stand-in's routine for that property refuses.
TEST_F(HostTest, ACasesRoutinesTakeNoInputTheStandInsRefuse) {
  inspect::CaseSetup setup;
  setup.routines.push_back({"Ostrel", "RQ55IF_splimit", true, 0.0, 1});
  setup.routines.push_back({"Ostrel", "RQ55IF_spcpmv", false, 29.1, 2});
  inspect::CaseEnvironment environment;
  std::string why;
  ASSERT_TRUE(environment.Install(setup, why)) << why;
  struct Row {
    Case c;
    double value;        // the value taken
    const char* reason;  // null: taken
  };
  const std::vector<Row> rows = {
      {{"limits in order", "KXProc_PLIMIT", {R(12), R(0), R(10)}, {0}, {}, 0}, 10, nullptr},
      {{"limits that cross", "KXProc_PLIMIT", {R(12), R(10), R(1)}, {0}, {}, 0},
       0,
       "RQ55IF_splimit failed: the lower limit lies above the upper"},
      {{"a heat capacity the table has no data for",
        "KXProc_PCP_MOL_VAP",
        {R(25), R(1), V({1})},
        {0},
        {},
        0,
        {"UNOBTAINIUM"}},
       29.1,
       nullptr},
      {{"a heat capacity at a temperature that is no number",
        "KXProc_PCP_MOL_VAP",
        {R(std::nan("")), R(1), V({1})},
        {0},
        {},
        0,
        {"UNOBTAINIUM"}},
       0,
       "RQ55IF_spcpmv failed: input 1 (B1.V1) is not a finite number"},
      {{"a heat capacity of a composition that is no number",
        "KXProc_PCP_MOL_VAP",
        {R(25), R(1), V({std::nan("")})},
        {0},
        {},
        0,
        {"UNOBTAINIUM"}},
       0,
       "RQ55IF_spcpmv failed: element 1 of input 3 (B1.V3) is not a finite number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name);
    kvt::ClearDiagnostics();
    kvt::DefineComponentList(kvt::kDefaultComponentList, row.c.components);
    auto call = Build(row.c, *FindClass(row.c.procedure));
    int rc = 0;
    const std::vector<double> values = Values(*call->procedure, rc);
    if (row.reason) {
      EXPECT_EQ(rc, kvt::kProcRoutineFailed);
      EXPECT_TRUE(Diagnosed(row.reason)) << AllDiagnostics();
      continue;
    }
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    EXPECT_EQ(values[0], row.value);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// An entry the stand-in has no routine for fails its call as not found, and
// says why; none of those entries is among the routines it carries.
TEST_F(HostTest, ProceduresWithoutARoutineFailAndSayWhy) {
  kvt::ClearDiagnostics();
  const Case c{"a function of three inputs", "KXProc_PEFFP", {R(1), R(2), R(3)}, {0}, {}, 0};
  auto call = Build(c, *FindClass(c.procedure));
  int rc = 0;
  Values(*call->procedure, rc);
  EXPECT_EQ(rc, kvt::kProcEntryNotFound);
  EXPECT_TRUE(Diagnosed("the library has no routine \"RQ55IF_speffp\" (the procedure's arguments are agreed"))
      << AllDiagnostics();
  for (const kvt::InstalledRoutine& r : kvt::StandardRoutines())
    EXPECT_EQ(kvt::AbsentRoutineReason(r.entry), nullptr) << r.entry;
}

}  // namespace
