#include "kvt_thermo.h"

#include <strings.h>

#include <cstring>

namespace kvt {
namespace thermo {

double FormulaWeight(int c, int h, int n, int o, int cl) {
  // Conventional standard atomic weights (IUPAC Commission on Isotopic
  // Abundances and Atomic Weights, 2013 table).
  return 12.011 * c + 1.008 * h + 14.007 * n + 15.999 * o + 35.45 * cl;
}

namespace {
// Sources, by column:
// - Antoine A, B, C and their range: NIST Chemistry WebBook, "Phase change
//   data", Antoine equation parameters (log10 P/bar = A - B/(T/K + C)).
//   Water: the Stull (1947) set; carbon dioxide: the only set given, which
//   is the solid's (sublimation) curve below the triple point.
// - Normal boiling point, heat of vaporisation at it: CRC Handbook of
//   Chemistry and Physics, "Enthalpy of vaporization" table (carbon dioxide:
//   sublimation point and heat of sublimation, matching its Antoine curve).
// - Ideal-gas heat capacity at 298.15 K and heat of formation of the ideal
//   gas: CRC Handbook, "Standard thermodynamic properties of chemical
//   substances" (NIST-JANAF for the elements and water).
// - Liquid heat capacity: the same CRC table at 298.15 K for the components
//   that are liquid there; for the others the saturated liquid near the
//   normal boiling point from Perry's Chemical Engineers' Handbook, table
//   "Heat capacities of inorganic and organic liquids".
// - Liquid density: CRC Handbook "Density of liquids" at 25 C for the
//   components that are liquid there, else the saturated liquid at the
//   normal boiling point (Perry's, "Densities of saturated liquids").
// - Critical temperature and pressure, acentric factor: Poling, Prausnitz and
//   O'Connell, The Properties of Gases and Liquids (5th ed.), Appendix A.
// Molar weights are not tabulated: FormulaWeight gives them.

// clang-format off
const Component kTable[] = {
  //  name              aliases                                C  H  N  O Cl  Antoine A  B          C         Tmin    Tmax     Tb      dHvap    cpV     cpL     rhoL     Tc      Pc      omega   dHf
  {"WATER",           "H2O",                                 0, 2, 0, 1, 0, 4.6543,  1435.264, -64.848,  255.9,  373.0,   373.12, 40650.0, 33.58,  75.33,  997.0,   647.10, 220.64, 0.345, -241826.0, 0.0},
  {"NITROGEN",        "N2",                                  0, 0, 2, 0, 0, 3.7362,  264.651,  -6.788,   63.14,  126.0,   77.35,  5570.0,  29.12,  57.1,   806.1,   126.20, 33.98,  0.037, 0.0, 0.0},
  {"OXYGEN",          "O2",                                  0, 0, 0, 2, 0, 3.9523,  340.024,  -4.144,   54.36,  154.33,  90.19,  6820.0,  29.38,  54.4,   1141.0,  154.58, 50.43,  0.022, 0.0, 0.0},
  {"HYDROGEN",        "H2",                                  0, 2, 0, 0, 0, 3.54314, 99.395,   7.726,    21.01,  32.27,   20.28,  904.0,   28.84,  19.6,   70.8,    33.19,  13.13,  -0.216, 0.0, 0.0},
  {"CARBON-DIOXIDE",  "CO2|CARBON DIOXIDE|CARBON_DIOXIDE",   1, 0, 0, 2, 0, 6.81228, 1301.679, -3.494,   154.26, 195.89,  194.70, 25230.0, 37.12,  85.8,   1178.0,  304.12, 73.74,  0.225, -393510.0, 0.0},
  {"METHANE",         "CH4",                                 1, 4, 0, 0, 0, 3.9895,  443.028,  -0.49,    90.99,  189.99,  111.66, 8190.0,  35.69,  55.8,   422.6,   190.56, 45.99,  0.011, -74870.0, 0.0},
  {"ETHANE",          "C2H6",                                2, 6, 0, 0, 0, 3.95405, 663.72,   -16.469,  130.37, 199.91,  184.57, 14690.0, 52.49,  68.5,   544.0,   305.32, 48.72,  0.099, -84000.0, 0.0},
  {"PROPANE",         "C3H8",                                3, 8, 0, 0, 0, 4.53678, 1149.36,  24.906,   277.6,  360.8,   231.04, 19040.0, 73.60,  98.8,   580.9,   369.83, 42.48,  0.152, -104700.0, 0.0},
  {"N-BUTANE",        "BUTANE|NC4H10",                       4, 10, 0, 0, 0, 4.35576, 1175.581, -2.071,   272.66, 425.0,   272.66, 22440.0, 98.49,  132.5,  601.4,   425.12, 37.96,  0.200, -125600.0, 0.0},
  {"N-PENTANE",       "PENTANE|NC5H12",                      5, 12, 0, 0, 0, 3.9892,  1070.617, -40.454,  268.8,  341.37,  309.21, 25790.0, 120.2,  167.2,  621.4,   469.70, 33.70,  0.252, -146800.0, 0.0},
  {"N-HEXANE",        "HEXANE|NC6H14",                       6, 14, 0, 0, 0, 4.00266, 1171.53,  -48.784,  286.18, 342.69,  341.88, 28850.0, 143.1,  195.6,  654.8,   507.60, 30.25,  0.300, -166900.0, 0.0},
  {"N-HEPTANE",       "HEPTANE|NC7H16",                      7, 16, 0, 0, 0, 4.02832, 1268.636, -56.199,  299.07, 372.43,  371.57, 31770.0, 165.98, 224.7,  679.5,   540.20, 27.40,  0.350, -187600.0, 0.0},
  {"BENZENE",         "C6H6",                                6, 6, 0, 0, 0, 4.01814, 1203.835, -53.226,  287.70, 354.07,  353.24, 30720.0, 82.44,  136.0,  873.6,   562.05, 48.95,  0.210, 82900.0, 0.0},
  {"TOLUENE",         "C7H8|METHYLBENZENE",                  7, 8, 0, 0, 0, 4.07827, 1343.943, -53.773,  308.52, 384.66,  383.75, 33180.0, 103.6,  157.3,  862.3,   591.75, 41.08,  0.264, 50500.0, 0.0},
  {"P-XYLENE",        "PXYLENE|PARA-XYLENE|1,4-DIMETHYLBENZENE", 8, 10, 0, 0, 0, 4.14553, 1474.403, -55.377, 286.43, 452.29, 411.51, 35670.0, 126.9, 181.5, 856.6, 616.20, 35.11, 0.322, 18000.0, 0.0},
  {"METHANOL",        "CH3OH|CH4O",                          1, 4, 0, 1, 0, 5.20409, 1581.341, -33.5,    288.1,  356.83,  337.69, 35210.0, 44.06,  81.1,   786.6,   512.64, 80.97,  0.565, -201000.0, 0.0},
  {"ETHANOL",         "C2H5OH|C2H6O",                        2, 6, 0, 1, 0, 5.24677, 1598.673, -46.424,  292.77, 366.63,  351.39, 38560.0, 65.21,  112.3,  785.1,   513.92, 61.48,  0.649, -234800.0, 0.0},
  {"ACETONE",         "C3H6O|PROPANONE",                     3, 6, 0, 1, 0, 4.42448, 1312.253, -32.445,  259.16, 507.60,  329.22, 29100.0, 74.5,   126.3,  784.5,   508.20, 47.01,  0.307, -217100.0, 0.0},
  {"VINYL-CHLORIDE",  "VINYL CHLORIDE|VINYL_CHLORIDE|VCM|CHLOROETHYLENE|C2H3CL", 2, 3, 0, 0, 1, 3.98598, 892.757, -35.051, 165.1, 259.3, 259.35, 20600.0, 53.72, 84.4, 969.0, 432.0, 56.70, 0.122, 37300.0, 0.0},
  {"ETHYLENE",        "ETHENE|C2H4",                         2, 4, 0, 0, 0, 3.87261, 584.146,  -18.307,  149.37, 188.57,  169.38, 13530.0, 42.90,  67.9,   567.9,   282.34, 50.41,  0.087, 52500.0, 0.0},
  {"PROPYLENE",       "PROPENE|C3H6",                        3, 6, 0, 0, 0, 3.97488, 795.819,  -24.884,  165.9,  240.5,   225.46, 18420.0, 64.32,  91.7,   609.0,   364.90, 46.00,  0.142, 20000.0, 0.0},
};
// clang-format on

std::vector<Component> BuildTable() {
  std::vector<Component> table(std::begin(kTable), std::end(kTable));
  for (Component& c : table) c.molarWeight = FormulaWeight(c.c, c.h, c.n, c.o, c.cl);
  return table;
}

bool NameMatches(const Component& c, const std::string& name) {
  if (strcasecmp(c.name, name.c_str()) == 0) return true;
  const char* at = c.aliases;
  while (at && *at) {
    const char* end = std::strchr(at, '|');
    const std::size_t length = end ? static_cast<std::size_t>(end - at) : std::strlen(at);
    if (length == name.size() && strncasecmp(at, name.c_str(), length) == 0) return true;
    at = end ? end + 1 : nullptr;
  }
  return false;
}
}  // namespace

const std::vector<Component>& Components() {
  static const std::vector<Component> table = BuildTable();
  return table;
}

const Component* FindComponent(const std::string& name) {
  for (const Component& c : Components())
    if (NameMatches(c, name)) return &c;
  return nullptr;
}

bool IsWater(const Component& c) { return std::strcmp(c.name, "WATER") == 0; }

ComponentList SelectComponents(const std::vector<std::string>& names, std::vector<std::string>& missing) {
  ComponentList out;
  missing.clear();
  for (const std::string& n : names) {
    if (const Component* c = FindComponent(n))
      out.push_back(c);
    else
      missing.push_back(n);
  }
  return out;
}

}  // namespace thermo
}  // namespace kvt
