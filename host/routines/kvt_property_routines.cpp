// Property routines of the libraries "Ostrel" and "Tessaly" (Fortran
// convention): T in C, P in bar, compositions as mole fractions over the
// components of the call's component list, in that list's order; enthalpies
// in GJ/kmol, heat capacities in kJ/kmol/K, densities in kmol/m3 or kg/m3,
// viscosities in cP, conductivities in W/m/K, surface tensions in N/m.
//
// The ideal package's relations and constants are those of kvt_thermo.h.
// Where a property is not the ideal package's own, a corresponding-states
// correlation of B.E. Poling, J.M. Prausnitz and J.P. O'Connell, The
// Properties of Gases and Liquids (5th ed., 2001), gives it from the
// components' critical constants, normal boiling point, acentric factor and
// molar weight; each routine names its method.
#include "kvt_property_routines.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_messages.h"
#include "kvt_routine_support.h"
#include "kvt_thermo.h"

namespace kvt {
namespace {

using thermo::Component;
using thermo::ComponentList;
using thermo::kKelvinOffset;

constexpr double kGJPerKJ = 1e-6;
constexpr double kCentipoisePerMicropoise = 1e-4;
constexpr double kNewtonPerMetrePerDynePerCm = 1e-3;
constexpr double kGasConstantJ = 8314.462618;  // J/kmol/K

// The components of the property call in progress; false (the call failed,
// saying why) when the call has no component list or the table lacks a
// component.
bool CallComponents(RoutineCall& c, ComponentList& components) {
  KX_COMPONENTLISTNAME* list = ActivePropertiesList();
  if (!list) {
    c.Fail(kRoutineNoData, "called outside a property call of a component list");
    return false;
  }
  std::vector<std::string> missing;
  components = thermo::SelectComponents(list->ComponentNames(), missing);
  if (!missing.empty()) {
    c.Fail(kRoutineNoData, NoComponentData(missing.front()));
    return false;
  }
  return true;
}

// The view of a call whose composition arrays (at `arrays`) run over the
// call's components, with the components; false (the call failed, saying
// why) when either does not fit. The inputs are judged before the
// components' data: a routine that stands in for this one where the table
// lacks a component (StandardRoutineTakes) takes no input this one refuses.
bool Composition(RoutineCall& c, std::initializer_list<int> arrays, std::initializer_list<int> reals,
                 ComponentList& components) {
  if (!c.RequireFinite(reals)) return false;
  for (int p : arrays)
    for (int e = 0; e < c.Elements(p); ++e)
      if (!c.Require(std::isfinite(c.Reals(p)[e]), "element " + std::to_string(e + 1) + " of input " +
                                                       std::to_string(p + 1) + " is not a finite number"))
        return false;
  if (!CallComponents(c, components)) return false;
  for (int p : arrays)
    if (!c.Require(c.Elements(p) == static_cast<int>(components.size()),
                   "input " + std::to_string(p + 1) + " holds " + std::to_string(c.Elements(p)) +
                       " mole fractions for " + std::to_string(components.size()) + " components"))
      return false;
  return true;
}

// Fails the call unless its first output holds one value per component.
bool RequireOneOutputPerComponent(RoutineCall& c, const ComponentList& cs) {
  return c.Require(c.OutputSize(0) == static_cast<int>(cs.size()), "the result is not one value per component");
}

std::vector<double> Fractions(const RoutineCall& c, int p) {
  return std::vector<double>(c.Reals(p), c.Reals(p) + c.Elements(p));
}

double Kelvin(const RoutineCall& c, int p) { return c.Real(p) + kKelvinOffset; }

// Puts one value, failing the call when it is not a finite number.
void PutValue(RoutineCall& c, double value) {
  c.Put(0, Grad(value));
  c.Finish();
}

// ---- molecular weights

// "RQ55IF_spmolweights": the molar weight of each component of the list.
KVT_ROUTINE(spmolweights) {
  RoutineCall c = KVT_ROUTINE_CALL({});
  ComponentList cs;
  if (!CallComponents(c, cs) || !RequireOneOutputPerComponent(c, cs)) return;
  for (std::size_t i = 0; i < cs.size(); ++i) c.Put(static_cast<int>(i), Grad(cs[i]->molarWeight));
  c.Finish();
}

// "RQ55IF_spmolweight": the molar weight of a mixture, sum x_i M_i.
KVT_ROUTINE(spmolweight) {
  RoutineCall c = KVT_ROUTINE_CALL({1});
  ComponentList cs;
  if (!Composition(c, {0}, {}, cs)) return;
  Grad mw(0.0);
  for (std::size_t i = 0; i < cs.size(); ++i) mw += c.Var(0, static_cast<int>(i)) * Grad(cs[i]->molarWeight);
  c.Put(0, mw);
  c.Finish();
}

// "RQ55IF_spmolweightsseg": the molar weight of each segment of the list's
// "SEGMENTS", in the set's order. A segment is the repeat unit of an
// addition polymer, which carries its monomer's formula (G. Odian,
// Principles of Polymerization, 4th ed., 2004, ch. 3), so its molar weight
// is the monomer's. The segment's name, or the name after a leading "SEG-",
// names the monomer in the component table; a segment of no monomer there
// fails.
KVT_ROUTINE(spmolweightsseg) {
  RoutineCall c = KVT_ROUTINE_CALL({});
  KX_COMPONENTLISTNAME* list = ActivePropertiesList();
  if (!list) return c.Fail(kRoutineNoData, "called outside a property call of a component list");
  std::vector<std::string> segments;
  for (KX_StringSetIter it(list->Options()("SEGMENTS").v()); it.Next();) segments.push_back(it.String());
  if (!c.Require(c.OutputSize(0) == static_cast<int>(segments.size()), "the result is not one value per segment"))
    return;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string& name = segments[i];
    const Component* monomer = thermo::FindComponent(name);
    if (!monomer && strncasecmp(name.c_str(), "SEG-", 4) == 0) monomer = thermo::FindComponent(name.substr(4));
    if (!monomer)
      return c.Fail(kRoutineNoData,
                    "segment \"" + name + "\" has no monomer: " +
                        NoComponentData(strncasecmp(name.c_str(), "SEG-", 4) == 0 ? name.substr(4) : name));
    c.Put(static_cast<int>(i), Grad(monomer->molarWeight));
  }
  c.Finish();
}

// ---- the ideal package: (T, P, mole fractions) give one value

// What puts a call of (T, P, x) outside its relation's domain, in words
// (null: nothing).
using Domain = const char* (*)(const ComponentList&, const std::vector<double>&, double kelvin, double bar);
const char* EveryState(const ComponentList&, const std::vector<double>&, double, double) { return nullptr; }

// A routine of (T, P, x) and the ideal package's relation it states, for
// the calls its domain takes.
template <double (*Relation)(const ComponentList&, const std::vector<double>&, double kelvin, double bar),
          Domain Outside = EveryState>
void CompositionProperty(RoutineCall c) {
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1}, cs)) return;
  const std::vector<double> x = Fractions(c, 2);
  const char* why = Outside(cs, x, Kelvin(c, 0), c.Real(1));
  if (!c.Require(!why, why)) return;
  PutValue(c, Relation(cs, x, Kelvin(c, 0), c.Real(1)));
}

// The domains of the relations that divide by the temperature or by a sum
// over the composition, or raise the temperature to a power: where the
// divisor is 0 they have no value.
constexpr const char* kNotAboveAbsoluteZero = "the temperature is not above absolute zero";
const char* PositiveTemperature(const ComponentList&, const std::vector<double>&, double kelvin, double) {
  return kelvin > 0.0 ? nullptr : kNotAboveAbsoluteZero;
}
const char* LiquidOfSomeVolume(const ComponentList& cs, const std::vector<double>& x, double, double) {
  double volume = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) volume += x[i] * thermo::LiquidMolarVolume(*cs[i]);
  return volume != 0.0 ? nullptr : "the mole fractions give the liquid no volume (sum x_i M_i / rho_i is 0)";
}
const char* LiquidOfSomeWeight(const ComponentList& cs, const std::vector<double>& x, double, double) {
  return thermo::MixtureMolarWeight(cs, x) != 0.0 ? nullptr : "the mole fractions give the liquid no molar weight";
}
const char* GasAboveAbsoluteZeroOfSomeAmount(const ComponentList& cs, const std::vector<double>& y, double kelvin,
                                             double) {
  if (!(kelvin > 0.0)) return kNotAboveAbsoluteZero;
  double weight = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) weight += y[i] * std::sqrt(cs[i]->molarWeight);
  return weight != 0.0 ? nullptr : "the mole fractions give the gas no amount (sum y_i M_i^0.5 is 0)";
}

// Ideal solution: the molar volumes add (each pure liquid at its density).
double LiquidMolarDensity(const ComponentList& cs, const std::vector<double>& x, double, double) {
  return thermo::LiquidDensity(cs, x);
}
double LiquidMassDensity(const ComponentList& cs, const std::vector<double>& x, double, double) {
  return thermo::MixtureMolarWeight(cs, x) * thermo::LiquidDensity(cs, x);
}
// Ideal gas: P / (R T).
double VapourMolarDensity(const ComponentList&, const std::vector<double>&, double kelvin, double bar) {
  return thermo::VapourDensity(kelvin, bar);
}
double LiquidEnthalpy(const ComponentList& cs, const std::vector<double>& x, double kelvin, double) {
  return thermo::MixtureLiquidEnthalpy(cs, x, kelvin) * kGJPerKJ;
}
// Heat capacities: the mole-fraction average of the components' constant
// ones; at constant volume the ideal gas's cp - R.
double VapourCp(const ComponentList& cs, const std::vector<double>& y, double, double) {
  double cp = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) cp += y[i] * cs[i]->cpVapour;
  return cp;
}
double VapourCv(const ComponentList& cs, const std::vector<double>& y, double kelvin, double bar) {
  double sum = 0.0;
  for (double yi : y) sum += yi;
  return VapourCp(cs, y, kelvin, bar) - thermo::kGasConstant * sum;
}
double LiquidCp(const ComponentList& cs, const std::vector<double>& x, double, double) {
  double cp = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) cp += x[i] * cs[i]->cpLiquid;
  return cp;
}

// ---- corresponding states

// The reducing group xi = 0.176 (Tc / (M^3 Pc^4))^(1/6) of the viscosity
// correlations (Tc in K, Pc in bar for micropoise, in MPa for centipoise).
double ViscosityGroup(const Component& c, double pc) {
  return 0.176 * std::pow(c.criticalTemperature / (std::pow(c.molarWeight, 3) * std::pow(pc, 4)), 1.0 / 6.0);
}

// Liquid viscosity of a component, cP: Letsou and Stiel (AIChE J. 19, 1973,
// 409-411; Poling et al., chapter 9), eta xi = (0.015174 - 0.02135 Tr +
// 0.0075 Tr^2) + omega (0.042552 - 0.07674 Tr + 0.0340 Tr^2), xi with Pc in
// MPa; fitted for 0.76 < Tr < 0.98 and taken at no more than 0.98.
double LiquidViscosity(const Component& c, double kelvin) {
  const double tr = std::min(kelvin / c.criticalTemperature, 0.98);
  const double simple = 0.015174 - 0.02135 * tr + 0.0075 * tr * tr;
  const double correction = 0.042552 - 0.07674 * tr + 0.0340 * tr * tr;
  return (simple + c.acentricFactor * correction) / ViscosityGroup(c, c.criticalPressure / 10.0);
}

// Low-pressure gas viscosity of a component, cP: Lucas's corresponding-states
// form (Poling et al., chapter 9) for a nonpolar gas, eta xi = 0.807 Tr^0.618
// - 0.357 exp(-0.449 Tr) + 0.340 exp(-4.058 Tr) + 0.018, micropoise, xi with
// Pc in bar. The table holds no dipole moments: every gas is taken as
// nonpolar.
double VapourViscosity(const Component& c, double kelvin) {
  const double tr = kelvin / c.criticalTemperature;
  const double reduced =
      0.807 * std::pow(tr, 0.618) - 0.357 * std::exp(-0.449 * tr) + 0.340 * std::exp(-4.058 * tr) + 0.018;
  return reduced / ViscosityGroup(c, c.criticalPressure) * kCentipoisePerMicropoise;
}

// Liquid thermal conductivity of a component, W/m/K: Sato and Riedel
// (Poling et al., chapter 10), (1.11 / M^0.5) (3 + 20 (1 - Tr)^(2/3)) /
// (3 + 20 (1 - Tbr)^(2/3)), held at its value at Tr = 1 above the critical
// temperature.
double LiquidConductivity(const Component& c, double kelvin) {
  const double tr = std::min(kelvin / c.criticalTemperature, 1.0);
  const double tbr = c.normalBoilingPoint / c.criticalTemperature;
  return 1.11 / std::sqrt(c.molarWeight) * (3.0 + 20.0 * std::pow(1.0 - tr, 2.0 / 3.0)) /
         (3.0 + 20.0 * std::pow(1.0 - tbr, 2.0 / 3.0));
}

// Surface tension of a component, N/m: Brock and Bird (AIChE J. 1, 1955,
// 174) with Miller's Q (Poling et al., chapter 12), Pc^(2/3) Tc^(1/3) Q (1 - Tr)^(11/9)
// dyn/cm, Q = 0.1196 (1 + Tbr ln(Pc / 1.01325) / (1 - Tbr)) - 0.279, Pc in
// bar; zero at and above the critical temperature.
double SurfaceTension(const Component& c, double kelvin) {
  const double tr = kelvin / c.criticalTemperature;
  if (tr >= 1.0) return 0.0;
  const double tbr = c.normalBoilingPoint / c.criticalTemperature;
  const double q = 0.1196 * (1.0 + tbr * std::log(c.criticalPressure / 1.01325) / (1.0 - tbr)) - 0.279;
  return std::pow(c.criticalPressure, 2.0 / 3.0) * std::cbrt(c.criticalTemperature) * q *
         std::pow(1.0 - tr, 11.0 / 9.0) * kNewtonPerMetrePerDynePerCm;
}

// Mixtures (Poling et al., chapters 9, 10 and 12). Liquid viscosity:
// Grunberg and Nissan without interaction terms, ln eta = sum x_i ln eta_i.
// Gas viscosity: Herning and Zipperer, sum y_i eta_i M_i^0.5 /
// sum y_i M_i^0.5. Liquid conductivity: the power-law rule,
// (sum w_i lambda_i^-2)^-1/2 over mass fractions. Surface tension: the
// mole-fraction average, the first estimate for a mixture.
double LiquidViscosityMix(const ComponentList& cs, const std::vector<double>& x, double kelvin, double) {
  double ln = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) ln += x[i] * std::log(LiquidViscosity(*cs[i], kelvin));
  return std::exp(ln);
}
double VapourViscosityMix(const ComponentList& cs, const std::vector<double>& y, double kelvin, double) {
  double num = 0.0, den = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const double root = std::sqrt(cs[i]->molarWeight);
    num += y[i] * VapourViscosity(*cs[i], kelvin) * root;
    den += y[i] * root;
  }
  return num / den;
}
double LiquidConductivityMix(const ComponentList& cs, const std::vector<double>& x, double kelvin, double) {
  const double mw = thermo::MixtureMolarWeight(cs, x);
  double sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i)
    sum += x[i] * cs[i]->molarWeight / mw * std::pow(LiquidConductivity(*cs[i], kelvin), -2.0);
  return 1.0 / std::sqrt(sum);
}
double SurfaceTensionMix(const ComponentList& cs, const std::vector<double>& x, double kelvin, double) {
  double sigma = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sigma += x[i] * SurfaceTension(*cs[i], kelvin);
  return sigma;
}

KVT_ROUTINE(spdmliq) { CompositionProperty<LiquidMolarDensity, LiquidOfSomeVolume>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spdmassliq) { CompositionProperty<LiquidMassDensity, LiquidOfSomeVolume>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spdmvap) { CompositionProperty<VapourMolarDensity, PositiveTemperature>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(sphmliq) { CompositionProperty<LiquidEnthalpy>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spcpmv) { CompositionProperty<VapourCp>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spcvmv) { CompositionProperty<VapourCv>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spcpml) { CompositionProperty<LiquidCp>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spviscliq) { CompositionProperty<LiquidViscosityMix>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spviscvap) {
  CompositionProperty<VapourViscosityMix, GasAboveAbsoluteZeroOfSomeAmount>(KVT_ROUTINE_CALL({0, 0, 1}));
}
KVT_ROUTINE(spkliq) { CompositionProperty<LiquidConductivityMix, LiquidOfSomeWeight>(KVT_ROUTINE_CALL({0, 0, 1})); }
KVT_ROUTINE(spsurft) { CompositionProperty<SurfaceTensionMix>(KVT_ROUTINE_CALL({0, 0, 1})); }

// Liquids that carry polymer (inputs T, P, mole fractions, then the
// polymer's zeroth moment, segment flows and first moment): the ideal
// package's liquid over the list's components, whose constants already
// describe each component whole; the polymer attributes do not enter it.
KVT_ROUTINE(spcpmlp) { CompositionProperty<LiquidCp>(KVT_ROUTINE_CALL({0, 0, 1, 0, 1, 0})); }
KVT_ROUTINE(spdmliqp) {
  CompositionProperty<LiquidMolarDensity, LiquidOfSomeVolume>(KVT_ROUTINE_CALL({0, 0, 1, 0, 1, 0}));
}
KVT_ROUTINE(spviscliqp) { CompositionProperty<LiquidViscosityMix>(KVT_ROUTINE_CALL({0, 0, 1, 0, 1, 0})); }

// Solids of conventional components, mixed and inert alike (inputs T, P,
// mole fractions): the package holds no data on fusion and gives a solid
// the liquid's molar density (ideal mixing of volumes) and enthalpy, as its
// solid property submodel does. Stated over values with their derivatives,
// which the inert solids' procedures take from the routine.
void SolidProperty(RoutineCall c, bool enthalpy) {
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1}, cs)) return;
  std::vector<Grad> x;
  for (int i = 0; i < c.Elements(2); ++i) x.push_back(c.Var(2, i));
  const Grad kelvin = c.Var(0) + Grad(kKelvinOffset);
  c.Put(0, enthalpy ? thermo::MixtureLiquidEnthalpy(cs, x, kelvin) * Grad(kGJPerKJ) : thermo::LiquidDensity(cs, x));
  c.Finish();
}
KVT_ROUTINE(spdmsol) { SolidProperty(KVT_ROUTINE_CALL({0, 0, 1}), false); }
KVT_ROUTINE(spdenscis) { SolidProperty(KVT_ROUTINE_CALL({0, 0, 1}), false); }
KVT_ROUTINE(spenthcis) { SolidProperty(KVT_ROUTINE_CALL({0, 0, 1}), true); }

// "RQ55IF_spsurfty": the liquid's surface tension against its vapour (inputs
// T, P, liquid and vapour mole fractions): the liquid's, as
// "RQ55IF_spsurft" gives it; the vapour composition does not enter it.
KVT_ROUTINE(spsurfty) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1, 1});
  ComponentList cs;
  if (!Composition(c, {2, 3}, {0, 1}, cs)) return;
  PutValue(c, SurfaceTensionMix(cs, Fractions(c, 2), Kelvin(c, 0), c.Real(1)));
}

// "RQ55IF_spactliq": liquid activity coefficients (inputs T, P, mole
// fractions; one coefficient per component). The ideal package's liquid is an
// ideal solution: every coefficient is 1.
KVT_ROUTINE(spactliq) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1});
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1}, cs)) return;
  if (!RequireOneOutputPerComponent(c, cs)) return;
  for (std::size_t i = 0; i < cs.size(); ++i) c.Put(static_cast<int>(i), Grad(1.0));
  c.Finish();
}

// "RQ55IF_spvappres": each component's vapour pressure at T, bar (Antoine,
// continued by Clausius-Clapeyron outside its range: kvt_thermo.h).
KVT_ROUTINE(spvappres) {
  RoutineCall c = KVT_ROUTINE_CALL({0});
  ComponentList cs;
  if (!Composition(c, {}, {0}, cs)) return;
  // Beyond its fitted range the vapour pressure goes on in 1 / T.
  if (!c.Require(Kelvin(c, 0) > 0.0, kNotAboveAbsoluteZero) || !RequireOneOutputPerComponent(c, cs)) return;
  for (std::size_t i = 0; i < cs.size(); ++i)
    c.Put(static_cast<int>(i), Grad(thermo::VapourPressure(*cs[i], Kelvin(c, 0))));
  c.Finish();
}

// "RQ55IF_spenth_molar": each component's molar enthalpy at T (inputs T, P,
// phase code: 0 the liquid, 1 the vapour), GJ/kmol.
KVT_ROUTINE(spenth_molar) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 0});
  ComponentList cs;
  const int phase = c.Integer(2);
  if (!Composition(c, {}, {0, 1}, cs)) return;
  if (!c.Require(phase == 0 || phase == 1,
                 "no phase code " + std::to_string(phase) + " (0 the liquid, 1 the vapour)") ||
      !RequireOneOutputPerComponent(c, cs))
    return;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const double h =
        phase == 1 ? thermo::VapourEnthalpy(*cs[i], Kelvin(c, 0)) : thermo::LiquidEnthalpy(*cs[i], Kelvin(c, 0));
    c.Put(static_cast<int>(i), Grad(h * kGJPerKJ));
  }
  c.Finish();
}

// ---- the three-phase flash of the ideal package

// Solves the monotone decreasing f(t) = 0 on [lo, hi] by bisection; the end
// itself when f keeps one sign there.
template <class F>
double Bisect(F f, double lo, double hi) {
  if (f(lo) <= 0.0) return lo;
  if (f(hi) > 0.0) return hi;
  for (int i = 0; i < 200 && hi - lo > 1e-15 * (1.0 + std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The phases of an isothermal flash with free water: vapour fraction and
// composition, first liquid (no water) fraction and composition, free-water
// fraction.
struct FreeWaterFlash {
  double vapour = 0.0, liquid1 = 0.0, water = 0.0;
  std::vector<double> y, x1;
};

// Raoult's law with free water at T and P (feed z, vapour pressures psat,
// water at index w or none): the organic components split between the
// vapour and the first liquid by the Rachford-Rice balance, with K = Psat /
// P; water forms a liquid of its own once its partial pressure reaches its
// vapour pressure, and then its vapour fraction is Psat_w / P, which leaves
// the organics the share P - Psat_w of the pressure (K' = Psat / (P -
// Psat_w) among themselves); else all of it is vapour. (The free-water
// approximation, as in C.J. King, Separation Processes, 1980, ch. 2.)
FreeWaterFlash FlashTP(const std::vector<double>& z, const std::vector<double>& psat, int w, double p) {
  const std::size_t n = z.size();
  FreeWaterFlash f;
  f.y.assign(n, 0.0);
  f.x1.assign(n, 0.0);
  const double zw = w >= 0 ? z[w] : 0.0, zo = 1.0 - zw;
  // The organics' flash with ratios k[i]: the share psi of their amount that
  // is vapour, and the compositions.
  auto organics = [&](const std::vector<double>& k, double& psi) {
    auto rr = [&](double s) {
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i)
        if (int(i) != w && z[i] > 0.0) sum += z[i] / zo * (k[i] - 1.0) / (1.0 + s * (k[i] - 1.0));
      return sum;
    };
    psi = Bisect(rr, 0.0, 1.0);
    double sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      if (int(i) == w || z[i] <= 0.0) continue;
      f.x1[i] = z[i] / zo / (1.0 + psi * (k[i] - 1.0));
      f.y[i] = k[i] * f.x1[i];
      sx += f.x1[i];
      sy += f.y[i];
    }
    for (std::size_t i = 0; i < n; ++i) f.x1[i] /= sx, f.y[i] /= sy;
  };
  const double pw = w >= 0 ? psat[w] : 0.0;
  if (zw > 0.0 && p > pw) {
    std::vector<double> k(n);
    for (std::size_t i = 0; i < n; ++i) k[i] = psat[i] / (p - pw);
    double psi = 0.0;
    const double yw = pw / p;
    if (zo > 0.0) organics(k, psi);
    const double vapour = zo > 0.0 ? psi * zo / (1.0 - yw) : 0.0;
    const double water = zw - vapour * yw;
    if (water >= 0.0) {
      f.vapour = vapour;
      f.water = water;
      f.liquid1 = zo * (1.0 - psi);
      for (std::size_t i = 0; i < n; ++i) f.y[i] *= 1.0 - yw;
      f.y[w] = yw;
      return f;
    }
  }
  // Water all vapour: it adds z_w / beta to the vapour's balance.
  std::vector<double> k(n);
  for (std::size_t i = 0; i < n; ++i) k[i] = psat[i] / p;
  auto rr = [&](double beta) {
    double sum = zw > 0.0 ? zw / beta : 0.0;
    for (std::size_t i = 0; i < n; ++i)
      if (int(i) != w) sum += z[i] * (k[i] - 1.0) / (1.0 + beta * (k[i] - 1.0));
    return sum;
  };
  f.vapour = zw > 0.0 ? Bisect(rr, 1e-300, 1.0) : Bisect(rr, 0.0, 1.0);
  f.liquid1 = 1.0 - f.vapour;
  double sx = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (int(i) == w) continue;
    f.x1[i] = z[i] / (1.0 + f.vapour * (k[i] - 1.0));
    sx += f.x1[i];
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (sx > 0.0) f.x1[i] /= sx;
    f.y[i] = int(i) == w ? zw / f.vapour : k[i] * f.x1[i];
  }
  return f;
}

// The isothermal flash (FlashTP) of a mixture at T and P, its mole fractions
// taken as shares of their sum.
FreeWaterFlash FlashAt(const ComponentList& cs, std::vector<double> z, double kelvin, double bar) {
  double total = 0.0;
  for (double zi : z) total += zi;
  if (total > 0.0)
    for (double& zi : z) zi /= total;
  int w = -1;
  std::vector<double> psat(cs.size());
  for (std::size_t i = 0; i < cs.size(); ++i) {
    psat[i] = thermo::VapourPressure(*cs[i], kelvin);
    if (thermo::IsWater(*cs[i])) w = static_cast<int>(i);
  }
  return FlashTP(z, psat, w, bar);
}

// "RQ55IF_spflash3tv": the flash at a temperature and a vapour fraction
// (inputs T, VF, overall mole fractions, a rigour text the stand-in does not
// read) by Raoult's law with free water: the pressure at which the
// isothermal flash (FlashTP), whose vapour fraction falls as the pressure
// rises, gives that vapour fraction (the bubble point for 0, the dew point
// for 1). Outputs: P, the vapour, first-liquid and second-liquid (free
// water: pure water) compositions, the second liquid's fraction, and the
// enthalpies of the vapour and the two liquids, GJ/kmol.
KVT_ROUTINE(spflash3tv) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1, 0});
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1}, cs)) return;
  const double kelvin = Kelvin(c, 0), vf = c.Real(1);
  std::vector<double> z = Fractions(c, 2);
  double total = 0.0;
  for (double zi : z) total += zi;
  if (!c.Require(vf >= 0.0 && vf <= 1.0, "the vapour fraction lies outside 0 to 1") ||
      !c.Require(total > 0.0, "the mole fractions add to no amount") ||
      !c.Require(kelvin > 0.0, "the temperature is not above absolute zero"))
    return;
  for (double& zi : z) zi /= total;
  const std::size_t n = cs.size();
  int w = -1;
  std::vector<double> psat(n);
  for (std::size_t i = 0; i < n; ++i) {
    psat[i] = thermo::VapourPressure(*cs[i], kelvin);
    if (thermo::IsWater(*cs[i])) w = static_cast<int>(i);
  }
  // ln P between far below and far above every vapour pressure: the
  // pressure rises while the flash gives more vapour than asked for (for a
  // dew point, while it is all vapour).
  double pmin = 1e300, pmax = 0.0;
  for (double ps : psat) pmin = std::min(pmin, ps), pmax = std::max(pmax, ps);
  // The search runs in ln P: a vapour pressure of 0 (far below a component's
  // range, where its line in 1 / T underflows) or past the doubles has none.
  if (!c.Require(pmin > 0.0 && std::isfinite(pmax),
                 "a vapour pressure at this temperature is 0 or past the doubles' range"))
    return;
  double lo = std::log(pmin) - 10.0, hi = std::log(pmax) + 10.0;
  for (int i = 0; i < 200 && hi - lo > 1e-15 * std::fabs(hi); ++i) {
    const double mid = 0.5 * (lo + hi), v = FlashTP(z, psat, w, std::exp(mid)).vapour;
    ((vf >= 1.0 ? v >= 1.0 : v > vf) ? lo : hi) = mid;
  }
  // The end on the side of the asked fraction: where the vapour fraction
  // jumps (one component boiling), the bubble point takes the pressure at
  // which nothing has boiled yet and the dew point the one at which all has.
  const double p = std::exp(vf >= 1.0 ? lo : hi);
  const FreeWaterFlash f = FlashTP(z, psat, w, p);
  int k = 0;
  c.Put(k++, Grad(p));
  for (double yi : f.y) c.Put(k++, Grad(yi));
  for (double xi : f.x1) c.Put(k++, Grad(xi));
  for (std::size_t i = 0; i < n; ++i) c.Put(k++, Grad(int(i) == w ? 1.0 : 0.0));
  c.Put(k++, Grad(f.water));
  c.Put(k++, Grad(thermo::MixtureVapourEnthalpy(cs, f.y, kelvin) * kGJPerKJ));
  c.Put(k++, Grad(thermo::MixtureLiquidEnthalpy(cs, f.x1, kelvin) * kGJPerKJ));
  c.Put(k++, Grad(w >= 0 ? thermo::LiquidEnthalpy(*cs[w], kelvin) * kGJPerKJ : 0.0));
  c.Finish();
}

// ---- sonic velocity

// Sonic velocity of an ideal gas, m/s: sqrt(gamma R T / M), gamma = cp / cv
// of the mixture's constant ideal-gas heat capacities.
double GasSonicVelocity(const ComponentList& cs, const std::vector<double>& z, double kelvin, double mw) {
  const double cp = VapourCp(cs, z, kelvin, 0.0), cv = VapourCv(cs, z, kelvin, 0.0);
  return std::sqrt(cp / cv * kGasConstantJ * kelvin / mw);
}

// Sonic velocity of pure liquid water, m/s, at 0.101325 MPa: W. Marczak,
// J. Acoust. Soc. Am. 102 (1997) 2776-2779, the fifth-degree polynomial in
// t (C) fitted on 0 to 95 C; held at its end values outside them.
double WaterSonicVelocity(double kelvin) {
  const double t = std::min(std::max(kelvin - kKelvinOffset, 0.0), 95.0);
  return 1.402385e3 + t * (5.038813 + t * (-5.799136e-2 + t * (3.287156e-4 + t * (-1.398845e-6 + t * 2.787860e-9))));
}

// Sonic velocity of another pure liquid, m/s, from its surface tension and
// density by Auerbach's relation, u = (sigma / (6.33e-10 rho))^(2/3) in SI
// units (N. Auerbach, Experientia 4, 1948, 473-474), which holds to about
// ten percent for organic liquids (water, bound by hydrogen bonds, lies far
// from it and has its own relation above).
double LiquidSonicVelocity(const Component& c, double kelvin) {
  if (thermo::IsWater(c)) return WaterSonicVelocity(kelvin);
  const double sigma = std::max(SurfaceTension(c, kelvin), 1e-6);
  return std::pow(sigma / (6.33e-10 * c.liquidDensity), 2.0 / 3.0);
}

// The sonic velocity of a mixture at T and P, m/s, in the phases the ideal
// package's flash with free water gives there (FlashTP). All vapour: the
// ideal gas's, of molar weight mw. Otherwise Wood's equation for a
// homogeneous mixture (A.B. Wood, A Textbook of Sound, 1930, sec. 86),
// 1 / (rho c^2) = sum phi_k / (rho_k c_k^2), over the volume fractions
// phi_k and densities rho_k of the vapour and of each liquid component (the
// ideal solution's volumes add), with rho = sum phi_k rho_k.
double SonicVelocity(const ComponentList& cs, const std::vector<double>& z, double kelvin, double bar, double mw) {
  const std::size_t n = cs.size();
  const FreeWaterFlash f = FlashAt(cs, z, kelvin, bar);
  if (f.vapour >= 1.0) return GasSonicVelocity(cs, z, kelvin, mw);
  double total = 0.0;
  for (double zi : z) total += zi;
  // Volumes (m3) and masses (kg) per kmol of mixture, and the sum of
  // phi_k / (rho_k c_k^2) times the mixture volume.
  double volume = 0.0, mass = 0.0, compliance = 0.0;
  if (f.vapour > 0.0) {
    const double mwV = thermo::MixtureMolarWeight(cs, f.y);
    const double v = f.vapour * kGasConstantJ * kelvin / (bar * 1e5), m = f.vapour * mwV;
    const double c = GasSonicVelocity(cs, f.y, kelvin, mwV);
    volume += v, mass += m, compliance += v * v / (m * c * c);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double amount = z[i] / total - f.vapour * f.y[i];
    if (amount <= 0.0) continue;
    const double v = amount * thermo::LiquidMolarVolume(*cs[i]), m = amount * cs[i]->molarWeight;
    const double c = LiquidSonicVelocity(*cs[i], kelvin);
    volume += v, mass += m, compliance += v * v / (m * c * c);
  }
  // 1 / (rho c^2) = compliance / volume, rho = mass / volume.
  return volume / std::sqrt(mass * compliance);
}

// The molar enthalpy of a mixture (mole fractions adding to 1) at T and P in
// the phases of FlashAt, GJ/kmol.
double FlashEnthalpy(const ComponentList& cs, const std::vector<double>& z, double kelvin, double bar) {
  const FreeWaterFlash f = FlashAt(cs, z, kelvin, bar);
  double h = f.vapour > 0.0 ? f.vapour * thermo::MixtureVapourEnthalpy(cs, f.y, kelvin) : 0.0;
  if (f.liquid1 > 0.0) h += f.liquid1 * thermo::MixtureLiquidEnthalpy(cs, f.x1, kelvin);
  for (std::size_t i = 0; i < cs.size(); ++i)
    if (f.water > 0.0 && thermo::IsWater(*cs[i])) h += f.water * thermo::LiquidEnthalpy(*cs[i], kelvin);
  return h * kGJPerKJ;
}

// Fails the call unless the mole fractions add to an amount above 0: the
// sonic velocity's flash takes them as shares of their sum, and the
// temperature from an enthalpy divides by their heat capacity.
bool RequireSomeAmount(RoutineCall& c, const std::vector<double>& z) {
  double total = 0.0;
  for (double zi : z) total += zi;
  return c.Require(total > 0.0, "the mole fractions add to no amount");
}

// "RQ55IF_SPPSON": the sonic velocity at a point (inputs T, P, mole fractions,
// molar weight, an integer code the stand-in does not read) of the mixture
// in its phases there (SonicVelocity).
KVT_ROUTINE(sppson) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1, 0, 0});
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1, 3}, cs)) return;
  if (!c.Require(c.Real(3) > 0.0, "the molar weight is not above 0") ||
      !c.Require(Kelvin(c, 0) > 0.0, kNotAboveAbsoluteZero) ||
      !c.Require(c.Real(1) > 0.0, "the pressure is not above 0") || !RequireSomeAmount(c, Fractions(c, 2)))
    return;
  PutValue(c, SonicVelocity(cs, Fractions(c, 2), Kelvin(c, 0), c.Real(1), c.Real(3)));
}

// The sonic velocity from the molar enthalpy (GJ/kmol, input 1) in place of
// T: the temperature at which the mixture, in its phases there, has that
// enthalpy. All vapour, the ideal gas's temperature at that enthalpy, linear
// in T with the constant heat capacities (kvt_thermo.h's VapourEnthalpy,
// solved for T); where the flash there leaves a liquid, the temperature by
// bisection on FlashEnthalpy, which rises with T and lies below the vapour's
// own enthalpy while a liquid is present (so above that first temperature).
void SonicVelocityFromEnthalpy(RoutineCall& c) {
  ComponentList cs;
  if (!Composition(c, {2}, {0, 1, 3}, cs)) return;
  if (!c.Require(c.Real(3) > 0.0, "the molar weight is not above 0") ||
      !c.Require(c.Real(1) > 0.0, "the pressure is not above 0") || !RequireSomeAmount(c, Fractions(c, 2)))
    return;
  const std::vector<double> z = Fractions(c, 2);
  double total = 0.0, formation = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) total += z[i], formation += z[i] * cs[i]->heatOfFormation;
  const double cp = VapourCp(cs, z, 0.0, 0.0);
  const double h = c.Real(0), bar = c.Real(1);
  double kelvin = thermo::kReferenceTemperature + (h / kGJPerKJ - formation) / cp;
  if (total > 0.0 && FlashAt(cs, z, std::max(kelvin, 1.0), bar).vapour < 1.0) {
    std::vector<double> share = z;
    for (double& x : share) x /= total;
    const double target = h / total;
    double lo = std::max(kelvin, 1.0), hi = 2.0 * lo;
    for (int i = 0; i < 60 && FlashEnthalpy(cs, share, hi, bar) < target; ++i) lo = hi, hi *= 2.0;
    for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
      const double mid = 0.5 * (lo + hi);
      (FlashEnthalpy(cs, share, mid, bar) < target ? lo : hi) = mid;
    }
    kelvin = 0.5 * (lo + hi);
  }
  if (!c.Require(kelvin > 0.0, "the enthalpy gives a temperature not above absolute zero")) return;
  PutValue(c, SonicVelocity(cs, z, kelvin, bar, c.Real(3)));
}

// "RQ55IF_SPPSONH": "RQ55IF_SPPSON" from the molar enthalpy.
KVT_ROUTINE(sppsonh) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1, 0, 0});
  SonicVelocityFromEnthalpy(c);
}

// "RQ55IF_SPPSONHP": "RQ55IF_SPPSONH" with the polymer's zeroth moment,
// segment flows and first moment after the integer code; the polymer's
// attributes do not enter the package's phases, nor so the sonic velocity.
KVT_ROUTINE(sppsonhp) {
  RoutineCall c = KVT_ROUTINE_CALL({0, 0, 1, 0, 0, 0, 1, 0});
  SonicVelocityFromEnthalpy(c);
}

}  // namespace

const std::vector<InstalledRoutine>& PropertyRoutines() {
  static const std::vector<InstalledRoutine> routines = {
      {"Ostrel", "RQ55IF_spmolweights", spmolweights},
      {"Ostrel", "RQ55IF_spmolweight", spmolweight},
      {"Ostrel", "RQ55IF_spmolweightsseg", spmolweightsseg},
      {"Ostrel", "RQ55IF_spdmliq", spdmliq},
      {"Ostrel", "RQ55IF_spdmassliq", spdmassliq},
      {"Ostrel", "RQ55IF_spdmvap", spdmvap},
      {"Ostrel", "RQ55IF_sphmliq", sphmliq},
      {"Ostrel", "RQ55IF_spcpmv", spcpmv},
      {"Ostrel", "RQ55IF_spcvmv", spcvmv},
      {"Ostrel", "RQ55IF_spcpml", spcpml},
      {"Ostrel", "RQ55IF_spcpmlp", spcpmlp},
      {"Ostrel", "RQ55IF_spdmliqp", spdmliqp},
      {"Ostrel", "RQ55IF_spviscliqp", spviscliqp},
      {"Ostrel", "RQ55IF_spdmsol", spdmsol},
      {"Ostrel", "RQ55IF_spdenscis", spdenscis},
      {"Ostrel", "RQ55IF_spenthcis", spenthcis},
      {"Ostrel", "RQ55IF_spviscliq", spviscliq},
      {"Ostrel", "RQ55IF_spviscvap", spviscvap},
      {"Ostrel", "RQ55IF_spkliq", spkliq},
      {"Ostrel", "RQ55IF_spsurft", spsurft},
      {"Ostrel", "RQ55IF_spsurfty", spsurfty},
      {"Ostrel", "RQ55IF_spactliq", spactliq},
      {"Ostrel", "RQ55IF_spvappres", spvappres},
      {"Tessaly", "RQ55IF_spenth_molar", spenth_molar},
      {"Tessaly", "RQ55IF_SPPSON", sppson},
      {"Tessaly", "RQ55IF_SPPSONH", sppsonh},
      {"Tessaly", "RQ55IF_SPPSONHP", sppsonhp},
      {"Ostrel", "RQ55IF_spflash3tv", spflash3tv},
  };
  return routines;
}

}  // namespace kvt
