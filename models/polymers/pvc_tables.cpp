// The reactor's built-in data (statements 231 to 380): the initiator
// database's name set and options, the impellers' Nusselt coefficients, the
// standard reactor sizes and the decomposition kinetics of commercial
// initiators. The tables are addressed by upper-case row names; element
// lookup ignores case, so the option value "1600 gal" selects the row
// "1600 GAL".
#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"

namespace kx::pvc {

namespace {

// Nusselt correlation Nu = F Re^a Pr^b of each impeller.
struct ImpellerRow {
  const char* name;
  double f, a, b;
};
const ImpellerRow kImpellers[] = {
    {"PFAUDLER GLASSED", 0.33, 0.67, 0.33},
    {"PFAUDLER ALLOY", 0.37, 0.67, 0.33},
    {"FLAT BLADE TURBINE", 0.74, 0.67, 0.33},
    {"FLAT BLADE TURBINE #2", 0.85, 0.66, 0.33},
    {"45' PITCHED BLADE TURBINE", 0.54, 0.67, 0.25},
    {"PADDLE", 0.36, 0.67, 0.33},
    {"ANCHOR", 0.55, 0.67, 0.25},
};

// Standard reactor sizes in US units: volume (gal), tank diameter and
// tangent-to-tangent height (ft), agitator speed (rpm), impeller diameter (ft).
struct SizeRow {
  const char* name;
  double gallons, diameter, height;
  int rpm;
  double impeller;
};
const SizeRow kSizes[] = {
    {"1600 GAL", 1600, 6.5, 9.6, 50, 3.6},     {"2200 GAL", 2200, 6.5, 9.6, 130, 3.5},
    {"3700 GAL", 3700, 8, 10.5, 130, 4.83},    {"3700 GAL #2", 3700, 8.06, 10, 120, 3.94},
    {"5400 GAL", 5400, 9, 11, 87, 5},          {"5400 GAL #2", 5400, 9, 11, 125, 5},
    {"16,000 GAL", 16000, 11.8, 20, 80, 8.05}, {"26,000 GAL", 26000, 14.4, 22, 44, 9.84},
    {"24,000 GAL", 24000, 12, 24, 105, 6},     {"24,000 GAL #2", 24000, 12, 24, 100, 5.5},
    {"28,000 GAL", 28000, 12, 24, 110, 8},     {"34,000 GAL", 34000, 13.9, 33, 100, 9},
    {"52,000 GAL", 52000, 18, 30.3, 40, 12},
};

// Decomposition kinetics of commercial initiators: pre-exponential factor
// and activation energy (GJ/kmol). The names are the products' own.
struct InitiatorRow {
  const char* name;
  double a, e;
};
const InitiatorRow kInitiators[] = {
    {"LAUROX(79)", 3.92e14, 0.12337},       {"LILADOX 33(65)", 3.02e15, 0.1243},
    {"PERKADOX 16(64)", 7.44e15, 0.12639},  {"PERKADOX 24(65)", 3.02e15, 0.1243},
    {"PERKADOX 26(65)", 2.82e15, 0.1241},   {"PERKADOX SE-10(80)", 3.64e15, 0.13048},
    {"PERKADOX SE-8(80)", 2.3e15, 0.12905}, {"TRIGONOX 123(61)", 1.47e14, 0.11438},
    {"TRIGONOX 125(72)", 4.12e15, 0.12776}, {"TRIGONOX 187(39)", 3.37e14, 0.10906},
    {"TRIGONOX 197(58)", 3.28e14, 0.11557}, {"TRIGONOX 23(64)", 1.52e14, 0.11547},
    {"TRIGONOX 25(75)", 7.09e14, 0.12359},  {"TRIGONOX 257(67)", 2.09e14, 0.11756},
    {"TRIGONOX 267(44)", 1.99e14, 0.10935}, {"TRIGONOX 36(77)", 2.84e15, 0.12834},
    {"TRIGONOX 423(57)", 3.98e14, 0.11579}, {"TRIGONOX 99(56)", 3.12e14, 0.11459},
    {"TRIGONOX EHP(64)", 1.83e15, 0.12245}, {"TRIGONOX NPP(62)", 3.42e15, 0.12362},
    {"TRIGONOX SBP(63)", 3.19e15, 0.12385},
};

constexpr int kImpellerRows = sizeof kImpellers / sizeof kImpellers[0];
constexpr int kSizeRows = sizeof kSizes / sizeof kSizes[0];

}  // namespace

void TableAssignments(KX_PVC& m, Assigner& a) {
  auto each = [](const RQValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter i(set); i.Next();) body(i.v());
  };
  // 231-250: the initiators' efficiency, the database's name set and the
  // equipment options.
  a(231, m.RADICALEFFICIENCY.SPEC(), KX_FIXED);
  a(232, m.RADICALEFFICIENCY, 1);
  PhaseEfficienciesFree(m, a);  // 233
  a(234, m.DBNINI, 1);
  KX_SetValue& names = m.UnionFn248416936();
  names -= "";
  a(235, m.INITIATORSET, names);
  // "Custom", the type's default, stays a valid choice beside the database
  // names.
  each(m.INISET.v(), [&](const char* i) {
    RQValue types = KX_StrSetValue(m.INITIATORSET.v());
    types += "Custom";
    a(236, (*m.INITYPE)(i).VALID(), types);
  });
  each(m.INISET.v(), [&](const char* i) { a(237, (*m.INITYPE)(i), "Custom"); });
  a(238, m.INITIATORPARTITION.VALID(), KX_StrSetValue("Correlation\"Fixed\""));
  a(239, m.INITIATORPARTITION, "Fixed");
  a(240, m.IMPELLERSET,
    KX_StrSetValue("45' Pitched Blade Turbine\"Anchor\"Custom\"Flat Blade Turbine\"Flat Blade Turbine #2\"Paddle\""
                   "Pfaudler Alloy\"Pfaudler Glassed\""));
  a(241, m.REACTORSIZESET,
    KX_StrSetValue("16,000 gal\"1600 gal\"2200 gal\"24,000 gal\"24,000 gal #2\"26,000 gal\"28,000 gal\"34,000 gal\""
                   "3700 gal\"3700 gal #2\"52,000 gal\"5400 gal\"5400 gal #2\"Custom\""));
  a(242, m.REACTORSIZE.VALID(), m.REACTORSIZESET.v());
  a(243, m.REACTORSIZE, "Custom");
  a(244, m.IMPELLERTYPE.VALID(), m.IMPELLERSET.v());
  a(245, m.IMPELLERTYPE, "Custom");
  a(246, m.HEATTRANSFERMODEL.VALID(), KX_StrSetValue("Calc Fmin\"Calc U\"Constant T\"Duty Only\""));
  a(247, m.HEATTRANSFERMODEL, "Duty Only");
  a(248, m.BAFFLES, "No");
  a(249, m.JACKETMODEL.VALID(), KX_StrSetValue("Dynamic\"Instantaneous\""));
  a(250, m.JACKETMODEL, "Instantaneous");

  // 251-271: the impeller table, column by column.
  for (int k = 0; k < kImpellerRows; ++k) a(251 + k, (*m.DBFIMP)(kImpellers[k].name), kImpellers[k].f);
  for (int k = 0; k < kImpellerRows; ++k) a(258 + k, (*m.DBAIMP)(kImpellers[k].name), kImpellers[k].a);
  for (int k = 0; k < kImpellerRows; ++k) a(265 + k, (*m.DBBIMP)(kImpellers[k].name), kImpellers[k].b);

  // 272-338: the size table, converted with the factors as they stand.
  a(272, m.GAL_TO_M3, 0.0037854118);
  for (int k = 0; k < kSizeRows; ++k) a(273 + k, (*m.DBVSTD)(kSizes[k].name), m.GAL_TO_M3.v() * kSizes[k].gallons);
  a(286, m.FT_TO_M, 0.3048);
  for (int k = 0; k < kSizeRows; ++k) a(287 + k, (*m.DBDSTD)(kSizes[k].name), m.FT_TO_M.v() * kSizes[k].diameter);
  for (int k = 0; k < kSizeRows; ++k) a(300 + k, (*m.DBHSTD)(kSizes[k].name), m.FT_TO_M.v() * kSizes[k].height);
  for (int k = 0; k < kSizeRows; ++k) a(313 + k, (*m.DBRPM)(kSizes[k].name), kSizes[k].rpm);
  for (int k = 0; k < kSizeRows; ++k) a(326 + k, (*m.DBDIMP)(kSizes[k].name), m.FT_TO_M.v() * kSizes[k].impeller);

  // 339-380: the initiator table, row by row. A row is reached only when
  // the database names it (INITIATORSET): by default the database is empty.
  int statement = 339;
  for (const InitiatorRow& row : kInitiators) {
    if (row.name <= m.INITIATORSET.v()) {
      a(statement, (*m.DBAINI)(row.name), row.a);
      a(statement + 1, (*m.DBEINI)(row.name), row.e);
    }
    statement += 2;
  }
}

}  // namespace kx::pvc
