// The ideal property package's component table and relations, checked
// against published values that the table does not contain: vapour
// pressures at 25 C, normal boiling points and molar weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kvt_thermo.h"

namespace thermo = kvt::thermo;

namespace {

const thermo::Component& Get(const char* name) {
  const thermo::Component* c = thermo::FindComponent(name);
  EXPECT_NE(c, nullptr) << name;
  return c ? *c : thermo::Components().front();
}

// Temperature (K) at which the vapour pressure is p bar, by bisection.
double SaturationTemperature(const thermo::Component& c, double p) {
  double lo = 10.0, hi = 1000.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (thermo::VapourPressure(c, mid) < p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(IdealPackage, NamesSelectComponentsIgnoringCase) {
  EXPECT_EQ(thermo::FindComponent("benzene"), thermo::FindComponent("BENZENE"));
  EXPECT_EQ(thermo::FindComponent("h2o"), thermo::FindComponent("Water"));
  EXPECT_EQ(thermo::FindComponent("Vinyl Chloride"), thermo::FindComponent("VINYL-CHLORIDE"));
  EXPECT_EQ(thermo::FindComponent("n-hexane"), thermo::FindComponent("HEXANE"));
  EXPECT_EQ(thermo::FindComponent("unobtainium"), nullptr);
  // An alias is matched whole, not by its beginning.
  EXPECT_EQ(thermo::FindComponent("H"), nullptr);
  EXPECT_EQ(thermo::FindComponent("CO"), nullptr);
  EXPECT_TRUE(thermo::IsWater(Get("water")));
  EXPECT_FALSE(thermo::IsWater(Get("methanol")));

  std::vector<std::string> missing;
  auto list = thermo::SelectComponents({"Toluene", "xenon", "BENZENE"}, missing);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0]->name, "TOLUENE");
  EXPECT_STREQ(list[1]->name, "BENZENE");
  EXPECT_EQ(missing, std::vector<std::string>{"xenon"});
  EXPECT_GE(thermo::Components().size(), 20u);
}

// Molar weights, CRC Handbook "Physical constants of organic compounds" and
// "... of inorganic compounds" (g/mol).
TEST(IdealPackage, MolarWeightsFromFormulas) {
  struct Case {
    const char* name;
    double mw;
  } cases[] = {{"WATER", 18.015},          {"NITROGEN", 28.014}, {"OXYGEN", 31.998},
               {"HYDROGEN", 2.016},        {"CO2", 44.009},      {"METHANE", 16.043},
               {"N-HEPTANE", 100.20},      {"BENZENE", 78.112},  {"TOLUENE", 92.138},
               {"P-XYLENE", 106.17},       {"METHANOL", 32.042}, {"ACETONE", 58.079},
               {"VINYL-CHLORIDE", 62.498}, {"PROPYLENE", 42.080}};
  for (const Case& c : cases) EXPECT_NEAR(Get(c.name).molarWeight, c.mw, 0.01) << c.name;
}

// Vapour pressures at 25 C, CRC Handbook "Vapor pressure of fluids at
// temperatures below 300 K" / "Vapor pressure of water" (kPa). Toluene's
// Antoine range starts at 308.5 K: its value checks the extrapolation.
TEST(IdealPackage, VapourPressuresAt25C) {
  struct Case {
    const char* name;
    double kPa;
  } cases[] = {{"WATER", 3.17},    {"BENZENE", 12.7}, {"TOLUENE", 3.79}, {"N-HEXANE", 20.2},
               {"METHANOL", 16.9}, {"ETHANOL", 7.87}, {"ACETONE", 30.8}};
  for (const Case& c : cases)
    EXPECT_NEAR(thermo::VapourPressure(Get(c.name), 298.15) * 100.0 / c.kPa, 1.0, 0.03) << c.name;
}

// Every row's Antoine curve boils at its tabulated normal boiling point (a
// check that catches a mistyped constant); carbon dioxide's curve is the
// solid's and gives the sublimation point. Propane's range (277.6 K to
// 360.8 K) lies above its boiling point, which the extrapolation reaches
// within 1.6 K.
TEST(IdealPackage, AntoineCurvesBoilAtTheNormalBoilingPoints) {
  for (const thermo::Component& c : thermo::Components())
    EXPECT_NEAR(SaturationTemperature(c, thermo::kAtmosphere), c.normalBoilingPoint, 2.0) << c.name;
}

// Each row's constants from different sources agree with one another
// through relations the table does not use, so that a mistyped constant
// stands out (a change within the sources' own scatter does not):
// - the heat of vaporisation at the normal boiling point, against the
//   Clausius-Clapeyron slope of the row's own vapour-pressure curve there,
//   dHvap = -R d lnP / d(1/T); the ideal-gas form with the liquid's volume
//   left out overstates it by the vapour's compressibility, a few percent at
//   one atmosphere: over the table the ratio lies from 0.97 (propane, whose
//   curve is continued below its range) to 1.13 (hydrogen);
// - the acentric factor, by its definition (Pitzer, J. Am. Chem. Soc. 77,
//   1955, 3427): -log10(Psat(0.7 Tc) / Pc) - 1, from the row's curve, within
//   0.05 (the curve extrapolated past its range for most rows);
// - the critical pressure, which the curve continued to Tc reaches within
//   30 % (carbon dioxide's is the solid's curve, whose continuation lies far
//   above the liquid's critical point: left out there).
TEST(IdealPackage, EachRowsConstantsAgreeWithItsOwnVapourPressureCurve) {
  for (const thermo::Component& c : thermo::Components()) {
    const double t = c.normalBoilingPoint, d = 1e-5;
    const double slope = (thermo::LnVapourPressure(c, t * (1 + d)) - thermo::LnVapourPressure(c, t * (1 - d))) /
                         (1 / (t * (1 + d)) - 1 / (t * (1 - d)));
    EXPECT_NEAR(-thermo::kGasConstant * slope / c.heatOfVaporization, 1.05, 0.1) << c.name;
    const double omega = -std::log10(thermo::VapourPressure(c, 0.7 * c.criticalTemperature) / c.criticalPressure) - 1;
    EXPECT_NEAR(omega, c.acentricFactor, 0.05) << c.name;
    if (std::string(c.name) != "CARBON-DIOXIDE") {
      EXPECT_NEAR(std::log(thermo::VapourPressure(c, c.criticalTemperature) / c.criticalPressure), 0.0, 0.27) << c.name;
    }
    EXPECT_LT(c.normalBoilingPoint, c.criticalTemperature) << c.name;
  }
}

// Outside the fitted range ln P continues with Antoine's value and slope:
// no step in the value or in the derivative at either end.
TEST(IdealPackage, VapourPressureIsSmoothAtTheRangeEnds) {
  for (const thermo::Component& c : thermo::Components()) {
    for (double end : {c.antoineTmin, c.antoineTmax}) {
      const double h = 1e-4;
      const double below = thermo::LnVapourPressure(c, end - h);
      const double at = thermo::LnVapourPressure(c, end);
      const double above = thermo::LnVapourPressure(c, end + h);
      EXPECT_NEAR(below, at, 1e-3) << c.name;
      EXPECT_NEAR((at - below) / h, (above - at) / h, 1e-3 * std::fabs((above - at) / h) + 1e-6) << c.name;
    }
    // Far outside: still finite and rising with temperature.
    EXPECT_TRUE(std::isfinite(thermo::LnVapourPressure(c, 600.0))) << c.name;
    EXPECT_LT(thermo::LnVapourPressure(c, 30.0), thermo::LnVapourPressure(c, 600.0)) << c.name;
  }
}

// The liquid's enthalpy and entropy lie below the vapour's by the heat of
// vaporisation at the normal boiling point (and its entropy there), and the
// ideal-gas density and mixing entropy take their textbook values.
TEST(IdealPackage, PhaseAndMixtureRelations) {
  const thermo::Component& b = Get("BENZENE");
  const double tb = b.normalBoilingPoint;
  EXPECT_NEAR(thermo::VapourEnthalpy(b, tb) - thermo::LiquidEnthalpy(b, tb), 30720.0, 1e-6);
  EXPECT_NEAR(thermo::VapourEntropy(b, tb, thermo::kAtmosphere) - thermo::LiquidEntropy(b, tb), 30720.0 / tb, 1e-9);
  // Air-like gas at 0 C and 1.01325 bar: 22.414 m3/kmol.
  EXPECT_NEAR(1.0 / thermo::VapourDensity(273.15, 1.01325), 22.414, 0.002);
  // Equimolar binary: R ln 2.
  EXPECT_NEAR(thermo::MixingEntropy(std::vector<double>{0.5, 0.5}), 8.314462618 * std::log(2.0), 1e-9);
  EXPECT_NEAR(thermo::MixingEntropy(std::vector<double>{1.0, 0.0}), 0.0, 1e-12);
  // Ideal solution: volumes add (benzene 78.11/873.6, toluene 92.14/862.3).
  thermo::ComponentList bt{&b, &Get("TOLUENE")};
  const double v = 0.5 * 78.112 / 873.6 + 0.5 * 92.138 / 862.3;
  EXPECT_NEAR(thermo::LiquidDensity(bt, std::vector<double>{0.5, 0.5}), 1.0 / v, 1e-3);
}

}  // namespace
