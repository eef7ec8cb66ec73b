// The stand-in's ideal property package: one table of pure-component
// constants and the ideal-mixture relations built on them.
//
// - Vapour pressure: Antoine, log10(P/bar) = A - B/(T/K + C), inside the
//   constants' temperature range; outside it ln P continues linearly in 1/T
//   from the range end (Clausius-Clapeyron with the slope at the end), so
//   that supercritical and very cold components stay finite and smooth.
// - Vapour: ideal gas. Enthalpy from the ideal-gas heat of formation at
//   298.15 K and a constant heat capacity; entropy relative to each pure
//   ideal gas at 298.15 K and 1 bar, with the ideal mixing term.
// - Liquid: ideal solution. Enthalpy of the vapour at the normal boiling
//   point less the heat of vaporisation there, then a constant liquid heat
//   capacity; molar volumes add (each pure liquid at its tabulated density).
// - Phase equilibrium: Raoult's law, y P = x Psat; water and the other
//   components do not mix as liquids (free water): a second liquid is pure
//   water and the first holds no water.
//
// Units: temperatures in K, pressures in bar, molar enthalpies in kJ/kmol,
// molar entropies and heat capacities in kJ/kmol/K, molar volumes in m3/kmol,
// densities in kmol/m3 or kg/m3 as named, molar weights in kg/kmol.
//
// The relations are written once, generic in the number type: with double
// they are the package's numeric interface; the base library's property
// submodels instantiate them with expression trees (kvt_symbolic.h) to state
// their equations.
#pragma once
#include <cmath>
#include <string>
#include <vector>

namespace kvt {
namespace thermo {

constexpr double kKelvinOffset = 273.15;          // K at 0 C
constexpr double kGasConstant = 8.314462618;      // kJ/kmol/K (CODATA 2018)
constexpr double kReferenceTemperature = 298.15;  // K
constexpr double kReferencePressure = 1.0;        // bar
constexpr double kAtmosphere = 1.01325;           // bar
constexpr double kLn10 = 2.302585092994046;
// Mole fractions below this count as zero in the mixing entropy.
constexpr double kSmallFraction = 1e-30;

// Pure-component constants. Every value names its source in the table
// (kvt_thermo.cpp).
struct Component {
  const char* name;     // the name the component list uses (case ignored)
  const char* aliases;  // further names, separated by '|'
  // Formula: atoms of carbon, hydrogen, nitrogen, oxygen, chlorine.
  int c, h, n, o, cl;
  // Antoine constants (P in bar, T in K) and the range they were fitted on.
  double antoineA, antoineB, antoineC, antoineTmin, antoineTmax;
  double normalBoilingPoint;   // K (at 1.01325 bar; CO2: sublimation point)
  double heatOfVaporization;   // kJ/kmol at the normal boiling point
  double cpVapour;             // ideal-gas heat capacity at 298.15 K, kJ/kmol/K
  double cpLiquid;             // liquid heat capacity, kJ/kmol/K
  double liquidDensity;        // kg/m3
  double criticalTemperature;  // K
  double criticalPressure;     // bar
  double acentricFactor;
  double heatOfFormation;  // ideal gas at 298.15 K, kJ/kmol
  double molarWeight;      // kg/kmol, from the formula and the atomic weights
};

// The component table, in table order.
const std::vector<Component>& Components();
// The component a name (or an alias) selects, ignoring case; null when the
// table has none.
const Component* FindComponent(const std::string& name);
// True for water, the component of a free-water phase.
bool IsWater(const Component& c);
// Molar weight of a formula from the conventional atomic weights.
double FormulaWeight(int c, int h, int n, int o, int cl);

// ---- functions of plain numbers, overloaded by the expression type
inline double Exp(double x) { return std::exp(x); }
inline double Ln(double x) { return std::log(x); }
inline double Clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double Floor(double x, double lo) { return x < lo ? lo : x; }

// ---- pure components (T in K, P in bar)

// ln(Psat / bar).
template <class N>
N LnVapourPressure(const Component& c, const N& kelvin) {
  // Antoine at the temperature held inside the fitted range, then the
  // straight line in 1/T with Antoine's slope there: d lnP / d(1/T) =
  // -ln10 B T^2 / (T + C)^2. Inside the range the second term vanishes.
  const N te = Clamp(kelvin, c.antoineTmin, c.antoineTmax);
  const N tc = te + c.antoineC;
  const N lnAntoine = kLn10 * (c.antoineA - c.antoineB / tc);
  const N slope = -kLn10 * c.antoineB * te * te / (tc * tc);
  return lnAntoine + slope * (1.0 / kelvin - 1.0 / te);
}

template <class N>
N VapourPressure(const Component& c, const N& kelvin) {
  return Exp(LnVapourPressure(c, kelvin));
}

// Ideal-gas molar enthalpy, kJ/kmol.
template <class N>
N VapourEnthalpy(const Component& c, const N& kelvin) {
  return c.heatOfFormation + c.cpVapour * (kelvin - kReferenceTemperature);
}

// Liquid molar enthalpy, kJ/kmol: condensed at the normal boiling point.
template <class N>
N LiquidEnthalpy(const Component& c, const N& kelvin) {
  const double atBoil =
      c.heatOfFormation + c.cpVapour * (c.normalBoilingPoint - kReferenceTemperature) - c.heatOfVaporization;
  return atBoil + c.cpLiquid * (kelvin - c.normalBoilingPoint);
}

// Ideal-gas molar entropy of the pure component, kJ/kmol/K (zero at
// 298.15 K and 1 bar).
template <class N>
N VapourEntropy(const Component& c, const N& kelvin, const N& bar) {
  return c.cpVapour * Ln(kelvin / kReferenceTemperature) - kGasConstant * Ln(bar / kReferencePressure);
}

// Liquid molar entropy of the pure component, kJ/kmol/K: condensed at the
// normal boiling point and 1.01325 bar; pressure does not act on it.
template <class N>
N LiquidEntropy(const Component& c, const N& kelvin) {
  const double atBoil = c.cpVapour * std::log(c.normalBoilingPoint / kReferenceTemperature) -
                        kGasConstant * std::log(kAtmosphere / kReferencePressure) -
                        c.heatOfVaporization / c.normalBoilingPoint;
  return atBoil + c.cpLiquid * Ln(kelvin / c.normalBoilingPoint);
}

// Liquid molar volume, m3/kmol.
inline double LiquidMolarVolume(const Component& c) { return c.molarWeight / c.liquidDensity; }

// ---- mixtures (the components and their mole fractions, in one order)

using ComponentList = std::vector<const Component*>;

template <class N>
N MixtureMolarWeight(const ComponentList& cs, const std::vector<N>& x) {
  N sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sum = sum + x[i] * cs[i]->molarWeight;
  return sum;
}

// Ideal-gas molar density, kmol/m3 (P in bar: 100 kPa per bar).
template <class N>
N VapourDensity(const N& kelvin, const N& bar) {
  return 100.0 * bar / (kGasConstant * kelvin);
}

// Ideal-solution molar density, kmol/m3: the molar volumes add.
template <class N>
N LiquidDensity(const ComponentList& cs, const std::vector<N>& x) {
  N volume = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) volume = volume + x[i] * LiquidMolarVolume(*cs[i]);
  return 1.0 / volume;
}

template <class N>
N MixtureVapourEnthalpy(const ComponentList& cs, const std::vector<N>& y, const N& kelvin) {
  N sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sum = sum + y[i] * VapourEnthalpy(*cs[i], kelvin);
  return sum;
}

template <class N>
N MixtureLiquidEnthalpy(const ComponentList& cs, const std::vector<N>& x, const N& kelvin) {
  N sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sum = sum + x[i] * LiquidEnthalpy(*cs[i], kelvin);
  return sum;
}

// -R sum x ln x, the ideal entropy of mixing.
template <class N>
N MixingEntropy(const std::vector<N>& x) {
  N sum = 0.0;
  for (const N& xi : x) sum = sum + xi * Ln(Floor(xi, kSmallFraction));
  return -kGasConstant * sum;
}

template <class N>
N MixtureVapourEntropy(const ComponentList& cs, const std::vector<N>& y, const N& kelvin, const N& bar) {
  N sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sum = sum + y[i] * VapourEntropy(*cs[i], kelvin, bar);
  return sum + MixingEntropy(y);
}

template <class N>
N MixtureLiquidEntropy(const ComponentList& cs, const std::vector<N>& x, const N& kelvin) {
  N sum = 0.0;
  for (std::size_t i = 0; i < cs.size(); ++i) sum = sum + x[i] * LiquidEntropy(*cs[i], kelvin);
  return sum + MixingEntropy(x);
}

// The components a list of names selects, in the list's order; the names
// the table lacks are returned in missing.
ComponentList SelectComponents(const std::vector<std::string>& names, std::vector<std::string>& missing);

}  // namespace thermo
}  // namespace kvt
