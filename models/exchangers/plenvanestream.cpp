/*
 * Builds the stream's table of inlet re-flash cases, decides which of them holds, and runs the
 * numbered assignment statements that prepare the stream, its zones and the chosen submodel. One
 * table drives three steps: the index sets that create a submodel, the links that start it from
 * the inlet state, and the polymer settings. The position of a case in the table is therefore part
 * of the statement numbering. Assignments run in order, and later statements read what earlier
 * ones set: zone limits before the zone set, valid phases and the true-component choice before the
 * case tests. The zone duty sum is evaluated from the expression that another method builds.
 */
#include "models/exchangers/plenvanestream.h"

#include <cstdlib>

using namespace kx;

KX_FRAME_DEFINE(KX_PLENVANESTREAM, Model, "PLENVANESTREAM")

namespace {
using R = PropRole;
}  // namespace

// Each case holds pointers to members of this model, so the table is valid no longer than the
// model itself. The order is fixed by its users: Assignments counts statements along it and picks
// polymer cases by position, so a case inserted in the middle shifts both.
FlashCases KX_PLENVANESTREAM::ReflashCases(const std::string& phases, const std::string& chemistry) {
  // These settings go to the two electrolyte cases alone. The index-set pass calls without
  // arguments because it uses just the tests and the set pointers; the pass that links starting
  // values supplies the real texts.
  const std::vector<FlashSetting> electrolyte = {{R::ValidPhases, phases}, {R::ChemistryName, chemistry}};
  // Shared by the last two cases, free water and two full liquids. Each liquid has its own
  // composition, enthalpy, fraction, density and molar weight, so no combined liquid member such
  // as RHOL_IN is linked here.
  const std::vector<FlashLink> threePhase = {{R::Temperature, &T_IN},
                                             {R::Pressure, &P_IN},
                                             {R::Vapor, &Y_IN},
                                             {R::Liquid1, &X1_IN},
                                             {R::Liquid2, &X2_IN},
                                             {R::Mixture, &Z_IN},
                                             {R::Enthalpy, &H_IN},
                                             {R::VaporEnthalpy, &HV_IN},
                                             {R::Liquid1Enthalpy, &HL1_IN},
                                             {R::Liquid2Enthalpy, &HL2_IN},
                                             {R::Liquid1Fraction, &LF1_IN},
                                             {R::Liquid2Fraction, &LF2_IN},
                                             {R::VaporFraction, &VF_IN},
                                             {R::Liquid1Density, &RHOL1_IN},
                                             {R::Liquid1MolarWeight, &MWL1_IN},
                                             {R::Liquid2Density, &RHOL2_IN},
                                             {R::Liquid2MolarWeight, &MWL2_IN},
                                             {R::VaporDensity, &RHOV_IN},
                                             {R::VaporMolarWeight, &MWV_IN}};
  // The vapour-liquid links, shared by the plain and the electrolyte flash.
  const std::vector<FlashLink> vaporLiquid = {
      {R::Temperature, &T_IN},     {R::Pressure, &P_IN},          {R::Vapor, &Y_IN},
      {R::Liquid, &X_IN},          {R::Mixture, &Z_IN},           {R::Enthalpy, &H_IN},
      {R::LiquidEnthalpy, &HL_IN}, {R::VaporEnthalpy, &HV_IN},    {R::LiquidFraction, &LF_IN},
      {R::VaporFraction, &VF_IN},  {R::LiquidDensity, &RHOL_IN},  {R::LiquidMolarWeight, &MWL_IN},
      {R::VaporDensity, &RHOV_IN}, {R::VaporMolarWeight, &MWV_IN}};
  // Extended as a copy, because the plain flash in the same table must keep its 14 links without
  // GEN; the electrolyte flash gets 15.
  std::vector<FlashLink> electrolyteVaporLiquid = vaporLiquid;
  electrolyteVaporLiquid.push_back({R::Generation, &GEN});
  // A null second entry means that the true-component choice is not tested. Just Liquid-Only and
  // Vapor-Liquid come as a "No" and "Yes" pair, so no two rows share both phases and choice, and
  // at most one case can hold.
  return {
      {"Solid-Only",
       nullptr,
       &PSOL_IN,
       &KX_PSOL_IN_SET1,
       {},
       {{R::Temperature, &T_IN},
        {R::Pressure, &P_IN},
        {R::Mixture, &Z_IN},
        {R::Enthalpy, &H_IN},
        {R::Density, &RHO_IN},
        {R::MolarWeight, &MW_IN}}},
      {"Vapor-Only",
       nullptr,
       &PVAP_IN,
       &KX_PVAP_IN_SET1,
       {},
       {{R::Temperature, &T_IN},
        {R::Pressure, &P_IN},
        {R::Mixture, &Z_IN},
        {R::Enthalpy, &H_IN},
        {R::Density, &RHOV_IN},
        {R::MolarWeight, &MWV_IN}}},
      {"Liquid-Only",
       "No",
       &PLIQ_IN,
       &KX_PLIQ_IN_SET1,
       {},
       {{R::Temperature, &T_IN},
        {R::Pressure, &P_IN},
        {R::Mixture, &Z_IN},
        {R::Enthalpy, &H_IN},
        {R::Density, &RHOL_IN},
        {R::MolarWeight, &MWL_IN}}},
      // The electrolyte liquid ties its liquid members to the mixture inlet.
      {"Liquid-Only",
       "Yes",
       &PELIQ_IN,
       &KX_PELIQ_IN_SET1,
       electrolyte,
       {{R::Temperature, &T_IN},
        {R::Pressure, &P_IN},
        {R::Liquid, &Z_IN},
        {R::LiquidEnthalpy, &H_IN},
        {R::LiquidDensity, &RHOL_IN},
        {R::LiquidMolarWeight, &MWL_IN},
        {R::Generation, &GEN}}},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQW_IN,
       &KX_PLIQW_IN_SET1,
       {},
       {{R::Temperature, &T_IN},
        {R::Pressure, &P_IN},
        {R::Liquid1, &X1_IN},
        {R::Liquid2, &X2_IN},
        {R::Mixture, &Z_IN},
        {R::Enthalpy, &H_IN},
        {R::Liquid1Enthalpy, &HL1_IN},
        {R::Liquid2Enthalpy, &HL2_IN},
        {R::Liquid1Fraction, &LF1_IN},
        {R::Liquid2Fraction, &LF2_IN},
        {R::Liquid1Density, &RHOL1_IN},
        {R::Liquid1MolarWeight, &MWL1_IN},
        {R::Liquid2Density, &RHOL2_IN},
        {R::Liquid2MolarWeight, &MWL2_IN}}},
      {"Vapor-Liquid", "No", &PFLASH2_IN, &KX_PFLASH2_IN_SET1, {}, vaporLiquid},
      {"Vapor-Liquid", "Yes", &PEFLASH2_IN, &KX_PEFLASH2_IN_SET1, electrolyte, electrolyteVaporLiquid},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W_IN, &KX_PFLASH2W_IN_SET1, {}, threePhase},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3_IN, &KX_PFLASH3_IN_SET1, {}, threePhase},
  };
}

// The && stops at a false global, so PDRIVEN is read just when the flowsheet flag is true.
bool KX_PLENVANESTREAM::ReverseFlow(const Reading& read) { return read(*GLOBALRFLOW) && read(PDRIVEN); }

// One of three reasons is enough, tested from left to right. atoi keeps the leading integer: the
// "13.2" set in Assignments gives 13 and admits the re-flash by itself, "19.9" gives 19 and still
// does, "20.1" gives 20 and does not. A text without a leading number gives 0 and is admitted.
bool KX_PLENVANESTREAM::ReflashAdmitted(const Reading& read) {
  return ReverseFlow(read) || TextIs("Yes", read(*FEEDFLASH)) || std::atoi(read(BLOCKVERSION)) < 20;
}

// All four tests must pass. With "Vapor-Liquid", "Calculated" and a choice of "No", the plain
// two-phase row holds and its electrolyte twin does not. With a pressure drop option of "Fixed" no
// row holds, whatever the phases.
bool KX_PLENVANESTREAM::CaseActive(const FlashCase& c, const Reading& read) {
  return Is(OptionText(VALIDPHASES, read(VALIDPHASES)), c.phases) &&
         Is(OptionText(PRESOPT, read(PRESOPT)), "Calculated") &&
         (!c.trueComponents || Is(OptionText(RIVIDUVIV, read(RIVIDUVIV)), c.trueComponents)) && ReflashAdmitted(read);
}

// The first argument of each call is its statement number. Numbers advance over branches and cases
// that do not apply, so a given statement keeps its number in every configuration.
void KX_PLENVANESTREAM::Assignments(Assigner& a) {
  const Reading read{false};
  KX_STRINGSET& names = *ComponentList;
  // The same component list seen in two ways: names gives the components to loop over, options
  // gives its named settings such as "CHEMISTRY" and "SEGMENTS".
  KX_ComponentListOptionArray& options = *ComponentList;

  // Statements 11 to 19: the re-flash submodel of the case that holds.
  a.IndexSets([this, &a] {
    const Reading now{false};
    int statement = 11;
    // The range 1 to 1 holds one element and 1 to 0 holds none, so an active case gets a single
    // submodel and the others get nothing.
    for (const FlashCase& c : ReflashCases())
      a.IndexSet(statement++, *c.set, KX_IntSetValue(1, CaseActive(c, now) ? 1 : 0));
  });

  a(20, BLOCKVERSION, "13.2");
  a(21, N0, 1);
  a(22, NZ, 1);
  // The stream may run up or down the zone numbers, but the set is built from the lower to the
  // higher. N0 = 1, NZ = 4 and N0 = 4, NZ = 1 both give zones 1 to 4; the direction remains in N0
  // and NZ.
  if (N0.v() <= NZ.v())
    a(23, ZONES, KX_IntSetValue(N0.v(), NZ.v()));
  else
    a(24, ZONES, KX_IntSetValue(NZ.v(), N0.v()));
  a(25, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(26, PRESOPT, "Fixed");
  a(27, VALIDPHASES, "Vapor-Liquid");
  a(28, DECANT, false);
  a.Fixed(29, C0, 1e-10);
  // Sets the specification of each share and leaves its value alone.
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) a(31, (*DP_RATIO)(i.v()).SPEC(), KX_FIXED);
  a.ValueFixed(32, PDROPR, 0.0);
  // Takes two statement numbers, n for the upper and n + 1 for the lower limit, so the next free
  // number after a call is n + 2.
  auto limits = [&](int n, KX_TEMPERATURE& t) {
    a(n, t.UPPER(), (*T_MAX).v());
    a(n + 1, t.LOWER(), (*T_MIN).v());
  };
  // Takes one statement number for the whole array. Four components get 0.25 each, so the
  // fractions sum to one; with an empty component list the loop body does not run and nothing is
  // divided by zero.
  auto even = [&](int n, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(names.v()); c.Next();) a(n, (*x)(c.v()), 1.0 / SetSize(names.v()));
  };
  limits(34, T_IN);
  // The five inlet compositions take 36 to 40, which is why the port statements resume at 41.
  // Another array in this list would run into them.
  int n = 36;
  for (auto* x : {&X_IN, &X1_IN, &X2_IN, &Y_IN, &Z_IN}) even(n++, *x);
  limits(41, IN_F_T);
  even(43, IN_F_Z);
  a(44, IN_F_AV, 1.0);
  limits(45, IN_F_TREV);
  even(47, IN_F_ZREV);
  a(48, IN_F_AVREV, 1.0);
  limits(49, OUT_P_T);
  even(51, OUT_P_Z);
  a(52, OUT_P_AV, 1.0);
  limits(53, OUT_P_TREV);
  even(55, OUT_P_ZREV);
  a(56, OUT_P_AVREV, 1.0);
  limits(57, OUT_WD_T);
  even(59, OUT_WD_Z);
  a(60, OUT_WD_AV, 1.0);
  for (KX_StringSetIter c(names.v()); c.Next();) a(61, (*GEN)(c.v()), 0.0);
  a(62, GLOBALCHEM, options("CHEMISTRY").v());
  a(63, SIMAPP, options("TRUE-COMP").v());
  a(64, RIVIDUVIV, "No");
  // CHEMID is a single text, so with several chemistries the last one in the set remains. It must
  // be built before the next statement passes it on as the structure name.
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(65, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  a(66, static_cast<KX_StructureType&>(*CHEMISTRYNAME), CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(67, SSIMAPP, s.v());
  // True components need the approach "Yes", a chemistry selected, and valid phases within the two
  // options that have an electrolyte row in the case table. This has to be settled before the case
  // tests below read RIVIDUVIV.
  if (TextIs("Yes", SSIMAPP.v()) && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
      GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
      (VALIDPHASES.v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\"")))
    a(68, RIVIDUVIV, "Yes");
  else
    a(69, RIVIDUVIV, "No");
  // Statements 70 to 73: every zone takes the stream's components and valid
  // phases, the fixed pressure drop the stream shares out and its role.
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) a(70, (*ZONE)(i.v()).ComponentList, ComponentList.v());
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) a(71, (*ZONE)(i.v()).VALIDPHASES, VALIDPHASES.v());
  // The zones get "Fixed" even when the stream calculates its own pressure drop, since the drop is
  // found for the stream and then divided among them.
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) a(72, (*ZONE)(i.v()).PRESOPT, "Fixed");
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) a(73, *(*ZONE)(i.v()).MAINMODEL, "Plenvane");

  // Statements 74 to 183: the re-flash submodel of the case that holds
  // starts from the stream's inlet state. A case that holds now holds in
  // the final sizing too (nothing after this statement changes what it
  // reads), so when the first sizing left its index set empty the runtime
  // provides the element (the set given at once its final value) to be
  // started.
  const FlashCases cases = ReflashCases(VALIDPHASES.v(), static_cast<KX_StructureType&>(*CHEMISTRYNAME).v().v());
  // Settings and links of the nine cases count 6, 6, 6, 2 + 7, 14, 14, 2 + 15, 19 and 19, together
  // 110. Starting at 74, the next free number is 184, the one used for DECANT below.
  int statement = 74;
  for (const FlashCase& c : cases) {
    const bool active = CaseActive(c, read);
    a.ProvideFirstElement(*c.set, active);
    // Called for inactive cases too, with the flag passed along, and the counter moves on either
    // way; skipping a case here would renumber those after it.
    LinkStartingValues(a, names, c, active, statement);
    statement += c.Statements();
  }

  // NZ is one end of ZONES in either direction, so this element exists. The other zones are left
  // as they are.
  if (DECANT.v()) a(184, (*ZONE)(NZ.v()).DECANT, true);
  // INDEX: the zones but the lowest, so that i - 1 is a zone for each i.
  KX_IntSetValue index(ZONES.v());
  // The lowest zone is N0 or NZ depending on direction. Zones 1 to 4 leave 2 to 4 both ways, and a
  // stream with a single zone leaves an empty set, hence no links between zones.
  if (N0.v() <= NZ.v()) {
    index -= KX_IntSetValue(N0.v(), N0.v());
    a(185, INDEX, index);
  } else {
    index -= KX_IntSetValue(NZ.v(), NZ.v());
    a(186, INDEX, index);
  }
  a(187, POLYMERPROP, false);
  a(188, SEGMENTS, options("SEGMENTS").v());
  // SEGMENTS is set before this return, so the array indexed by it has its set even without
  // polymers. Statements that every stream needs must stay above this line.
  if (!POLYMERPROP.v()) return;
  // Statements 189 to 200: the first polymer case that holds (its test does
  // not look at the true-component choice: the liquid and vapour-liquid
  // submodels are then missing and skipped).
  const int polymerCases[] = {1, 2, 4, 5, 7, 8};  // of the re-flash cases
  // Each case owns two numbers, whether or not it holds. Vapor-Liquid is the fourth entry, so
  // three cases are passed first and it uses 189 + 6 = 195 and 196.
  int k = 189;
  for (int n : polymerCases) {
    const FlashCase& c = cases[static_cast<std::size_t>(n)];
    if (Is(VALIDPHASES, c.phases) && Is(PRESOPT, "Calculated") && ReflashAdmitted(read)) {
      // The element can be absent although the phases match: with true components "Yes", the set
      // of the plain Liquid-Only or Vapor-Liquid submodel is empty.
      if (KX_Type* element = FirstElement(*c.array, c.set->v())) {
        const PolymerRefs p = PolymerOf(*element);
        if (p.Complete()) {
          a(k, *p.switchOption, "yes");
          a(k + 1, *p.segments, SEGMENTS.v());
        }
      }
      // Leaves the loop even when the submodel was absent or incomplete, because the phases have
      // already been matched and the six candidates all differ in them.
      break;
    }
    k += 2;
  }
  // Done for each zone whether or not a re-flash case was found, so polymer attributes reach the
  // zones with a fixed pressure drop as well.
  for (KX_IntegerSetIter i(ZONES.v()); i.Next();) {
    a(201, (*ZONE)(i.v()).POLYMERPROP, true);
    a(202, (*ZONE)(i.v()).SEGMENTS, SEGMENTS.v());
  }
}

// Evaluates the expression that ZoneDuties supplies instead of adding the duties in a loop of its
// own, so a change to that expression changes this sum as well.
double KX_PLENVANESTREAM::Sigma144770664() { return ZoneDuties(kx::Reading{}).Eval(); }
