/*
 * Sets up one side of a heat exchanger model: which inlet and outlet flash submodels exist, and
 * the defaults, limits and starting values of its variables. PhaseCases is the central table,
 * pairing each choice of valid phases with its submodels, settings and variable links. Assignments
 * walks that table once to fill the index sets and again to pass starting values, and the
 * predicates InletActive, InletFlash and ReverseFlow decide whether the inlet is flashed at all.
 * Statement numbers are derived from positions in the table, so its order and the link counts
 * matter as much as its contents. The Sigma methods at the end evaluate sums on request.
 */
#include "models/exchangers/calvaneside.h"

#include <cstdlib>

using namespace kx;

KX_FRAME_DEFINE(KX_CALVANESIDE, Model, "CALVANESIDE")

namespace {
using R = PropRole;
}  // namespace

// Builds the table afresh on each call. Both arguments reach only the settings of the electrolyte
// cases, so a caller that just needs the index sets can leave them out. Links and submodels are
// held as addresses of this object's members, so a returned table must not outlive the object.
std::vector<KX_CALVANESIDE::PhaseCase> KX_CALVANESIDE::PhaseCases(const std::string& phases,
                                                                  const std::string& chemistry) {
  // The electrolyte flash of the inlet is given its valid phases, its
  // chemistry and both options "Yes"; the outlet's only the first two.
  const std::vector<FlashSetting> inletElectrolyte = {
      {R::ValidPhases, phases}, {R::ChemistryName, chemistry}, {R::FirstOption, "Yes"}, {R::SecondOption, "Yes"}};
  // A non-empty settings list also marks the outlets that Assignments numbers separately; giving
  // settings to another outlet would move statement 190 and those after it.
  const std::vector<FlashSetting> outletElectrolyte = {{R::ValidPhases, phases}, {R::ChemistryName, chemistry}};
  // Outlet links shared by the cases named.
  auto outletHead = [&](PropRole mixture, PropRole enthalpy) {
    // These four links come first in each outlet. The mixture and enthalpy roles are parameters
    // because the electrolyte submodels report them under other roles: Liquid and LiquidEnthalpy
    // for Liquid-Only, TrueMixture and TrueEnthalpy for Vapor-Liquid.
    return std::vector<FlashLink>{{R::Temperature, &T}, {R::Pressure, &P}, {mixture, &Z}, {enthalpy, &H}};
  };
  // In each entry the inlet comes first, then the outlet. The text after the phases, "No" or
  // "Yes", is compared with RIVIDUVIV and separates the plain case from the electrolyte one; it is
  // null where the phases have a single case. The index list in the plain Vapor-Liquid inlet
  // reorders its 13 links by position: 7, 8, 9 and 10 (fractions, liquid density and molar weight)
  // go before 5 and 6 (phase enthalpies). Adding or moving a link there means updating that list.
  std::vector<PhaseCase> cases = {
      {{"Solid-Only",
        nullptr,
        &PSOL_IN,
        &KX_PSOL_IN_SET1,
        {},
        {{R::Pressure, &P_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::Density, &RHO_IN},
         {R::MolarWeight, &MW_IN}}},
       {"Solid-Only", nullptr, &PSOL, &KX_PSOL_SET1, {}, outletHead(R::Mixture, R::Enthalpy)}},
      {{"Vapor-Only",
        nullptr,
        &PVAP_IN,
        &KX_PVAP_IN_SET1,
        {},
        {{R::Pressure, &P_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::Density, &RHOV_IN},
         {R::MolarWeight, &MWV_IN}}},
       {"Vapor-Only", nullptr, &PVAP, &KX_PVAP_SET1, {}, outletHead(R::Mixture, R::Enthalpy)}},
      {{"Liquid-Only",
        "No",
        &PLIQ_IN,
        &KX_PLIQ_IN_SET1,
        {},
        {{R::Pressure, &P_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::Density, &RHOL_IN},
         {R::MolarWeight, &MWL_IN}}},
       {"Liquid-Only", "No", &PLIQ, &KX_PLIQ_SET1, {}, outletHead(R::Mixture, R::Enthalpy)}},
      {{"Liquid-Only",
        "Yes",
        &PELIQ_IN,
        &KX_PELIQ_IN_SET1,
        inletElectrolyte,
        {{R::Pressure, &P_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::LiquidDensity, &RHOL_IN},
         {R::LiquidMolarWeight, &MWL_IN}}},
       {"Liquid-Only", "Yes", &PELIQ, &KX_PELIQ_SET1, outletElectrolyte, outletHead(R::Liquid, R::LiquidEnthalpy)}},
      {{"Liquid-FreeWater",
        nullptr,
        &PLIQW_IN,
        &KX_PLIQW_IN_SET1,
        {},
        {{R::Pressure, &P_IN},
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
       {"Liquid-FreeWater", nullptr, &PLIQW, &KX_PLIQW_SET1, {}, outletHead(R::Mixture, R::Enthalpy)}},
      {{"Vapor-Liquid",
        "No",
        &PFLASH2_IN,
        &KX_PFLASH2_IN_SET1,
        {},
        {{R::Pressure, &P_IN},
         {R::Vapor, &Y_IN},
         {R::Liquid, &X_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::LiquidEnthalpy, &HL_IN},
         {R::VaporEnthalpy, &HV_IN},
         {R::LiquidFraction, &LF_IN},
         {R::VaporFraction, &VF_IN},
         {R::LiquidDensity, &RHOL_IN},
         {R::LiquidMolarWeight, &MWL_IN},
         {R::VaporDensity, &RHOV_IN},
         {R::VaporMolarWeight, &MWV_IN}},
        // Its starting values give the fractions, the liquid density and
        // molar weight before the phase enthalpies.
        {0, 1, 2, 3, 4, 7, 8, 9, 10, 5, 6, 11, 12}},
       {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, outletHead(R::Mixture, R::Enthalpy)}},
      {{"Vapor-Liquid",
        "Yes",
        &PEFLASH2_IN,
        &KX_PEFLASH2_IN_SET1,
        inletElectrolyte,
        {{R::Pressure, &P_IN},
         {R::Vapor, &Y_IN},
         {R::Liquid, &X_IN},
         {R::Mixture, &Z_IN},
         {R::Enthalpy, &H_IN},
         {R::LiquidEnthalpy, &HL_IN},
         {R::VaporEnthalpy, &HV_IN},
         {R::LiquidFraction, &LF_IN},
         {R::VaporFraction, &VF_IN},
         {R::LiquidDensity, &RHOL_IN},
         {R::LiquidMolarWeight, &MWL_IN},
         {R::VaporDensity, &RHOV_IN},
         {R::VaporMolarWeight, &MWV_IN}}},
       {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, outletElectrolyte,
        outletHead(R::TrueMixture, R::TrueEnthalpy)}},
  };
  // The two three-phase cases bind the same roles.
  for (auto [text, in, inSet, out, outSet] :
       {std::tuple<const char*, KX_BASE_I*, KX_INTEGERSET*, KX_BASE_I*, KX_INTEGERSET*>{
            "Vapor-Liquid-FreeWater", &PFLASH2W_IN, &KX_PFLASH2W_IN_SET1, &PFLASH2W, &KX_PFLASH2W_SET1},
        {"Vapor-Liquid-Liquid", &PFLASH3_IN, &KX_PFLASH3_IN_SET1, &PFLASH3, &KX_PFLASH3_SET1}}) {
    // Appended after the seven cases above, these two take positions 7 and 8, which is what makes
    // the loop below choose threePhaseTail for them.
    cases.push_back({{text,
                      nullptr,
                      in,
                      inSet,
                      {},
                      {{R::Pressure, &P_IN},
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
                       {R::VaporMolarWeight, &MWV_IN}}},
                     {text, nullptr, out, outSet, {}, outletHead(R::Mixture, R::Enthalpy)}});
  }
  // The outlet phase results each case binds after T, P, Z and H.
  const std::vector<std::vector<FlashLink>> outletTails = {
      {{R::Density, &RHO}, {R::MolarWeight, &MW}},
      {{R::Density, &RHOV}, {R::MolarWeight, &MWV}},
      {{R::Density, &RHOL}, {R::MolarWeight, &MWL}},
      {{R::LiquidDensity, &RHOL}, {R::LiquidMolarWeight, &MWL}, {R::Generation, &GEN}},
      {{R::Liquid1Fraction, &LF1},
       {R::Liquid2Fraction, &LF2},
       {R::Liquid1Density, &RHOL1},
       {R::Liquid2Density, &RHOL2},
       {R::Liquid1MolarWeight, &MWL1},
       {R::Liquid2MolarWeight, &MWL2}},
      {{R::VaporFraction, &VF},
       {R::LiquidFraction, &LF},
       {R::VaporDensity, &RHOV},
       {R::LiquidDensity, &RHOL},
       {R::VaporMolarWeight, &MWV},
       {R::LiquidMolarWeight, &MWL}},
      {{R::VaporFraction, &VF},
       {R::LiquidFraction, &LF},
       {R::VaporDensity, &RHOV},
       {R::LiquidDensity, &RHOL},
       {R::VaporMolarWeight, &MWV},
       {R::LiquidMolarWeight, &MWL},
       {R::Generation, &GEN}},
  };
  const std::vector<FlashLink> threePhaseTail = {
      {R::VaporFraction, &VF},     {R::Liquid1Fraction, &LF1},     {R::Liquid2Fraction, &LF2},
      {R::VaporDensity, &RHOV},    {R::Liquid1Density, &RHOL1},    {R::Liquid2Density, &RHOL2},
      {R::VaporMolarWeight, &MWV}, {R::Liquid1MolarWeight, &MWL1}, {R::Liquid2MolarWeight, &MWL2}};
  // Tails are matched to cases by position alone: outletTails[3] belongs to the electrolyte
  // Liquid-Only case because that case is fourth in the table. A case inserted in the middle needs
  // a tail at the same position, or each later outlet binds the wrong results.
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& tail = n < outletTails.size() ? outletTails[n] : threePhaseTail;
    cases[n].outlet.links.insert(cases[n].outlet.links.end(), tail.begin(), tail.end());
  }
  return cases;
}

// Solid-Only has no entry, and Liquid-Only and Vapor-Liquid list only their plain submodels. The
// last value tells whether the inlet is tried: the single-phase and Liquid-FreeWater cases take
// the stricter calculatedInlet, while the vapour-liquid ones take calculated and rely on the
// missing-element check in Assignments when their inlet is not flashed.
std::vector<KX_CALVANESIDE::PolymerCase> KX_CALVANESIDE::PolymerCases(bool calculated, bool calculatedInlet) {
  return {
      {"Vapor-Only", &PVAP, &KX_PVAP_SET1, &PVAP_IN, &KX_PVAP_IN_SET1, calculatedInlet},
      {"Liquid-Only", &PLIQ, &KX_PLIQ_SET1, &PLIQ_IN, &KX_PLIQ_IN_SET1, calculatedInlet},
      {"Liquid-FreeWater", &PLIQW, &KX_PLIQW_SET1, &PLIQW_IN, &KX_PLIQW_IN_SET1, calculatedInlet},
      {"Vapor-Liquid", &PFLASH2, &KX_PFLASH2_SET1, &PFLASH2_IN, &KX_PFLASH2_IN_SET1, calculated},
      {"Vapor-Liquid-FreeWater", &PFLASH2W, &KX_PFLASH2W_SET1, &PFLASH2W_IN, &KX_PFLASH2W_IN_SET1, calculated},
      {"Vapor-Liquid-Liquid", &PFLASH3, &KX_PFLASH3_SET1, &PFLASH3_IN, &KX_PFLASH3_IN_SET1, calculated},
  };
}

// Needs both the flowsheet's flag and this side's PDRIVEN, which statement 29 copies from
// GLOBALPDRIVEN. The answer also decides the lower bound of F in statement 190.
bool KX_CALVANESIDE::ReverseFlow(const Reading& read) { return read(*GLOBALRFLOW) && read(PDRIVEN); }

// One of the three conditions is enough. The version is compared by its leading integer: "13.2"
// gives 13, which is below 20, so the inlet is flashed whatever FEEDFLASH says, while "20.0"
// leaves the choice to the other two. Text without a leading number gives 0 and counts as below
// 20.
bool KX_CALVANESIDE::InletFlash(const Reading& read) {
  return ReverseFlow(read) || TextIs("Yes", read(*FEEDFLASH)) || std::atoi(read(BLOCKVERSION)) < 20;
}

// The index sets and the starting values both use this test, so an inlet submodel is given values
// under the same conditions under which its set holds an element. While PRESOPT is "Fixed" it is
// false for each case.
bool KX_CALVANESIDE::InletActive(const FlashCase& c, const Reading& read) {
  return CaseSelected(c, VALIDPHASES, RIVIDUVIV, read) && Is(OptionText(PRESOPT, read(PRESOPT)), "Calculated") &&
         InletFlash(read);
}

// The first argument of each assignment is its statement number. Numbers stay reserved for
// statements that are skipped, so a given number means the same assignment in each configuration.
// The order matters too: VALIDPHASES, RIVIDUVIV and CHEMISTRYNAME have to be set before the phase
// cases are built and tested further down.
void KX_CALVANESIDE::Assignments(Assigner& a) {
  const Reading read{false};
  // Both references come from ComponentList: names is iterated for the components, options is
  // asked for attributes such as CHEMISTRY and SEGMENTS.
  KX_STRINGSET& names = *ComponentList;
  KX_ComponentListOptionArray& options = *ComponentList;

  // Statements 10 to 27: the inlet and the outlet submodel of the selected
  // phase case hold element 1 (the inlet one only while re-flashed).
  a.IndexSets([this, &a] {
    // The callback makes its own Reading and its own table, so it uses none of the local variables
    // of Assignments.
    const Reading read{false};
    // With nine cases the inlets take 10 to 18 and the outlets 19 to 27. An upper bound of 0
    // leaves the set without element 1.
    int statement = 10;
    const std::vector<PhaseCase> cases = PhaseCases();
    for (const PhaseCase& c : cases)
      a.IndexSet(statement++, *c.inlet.set, KX_IntSetValue(1, InletActive(c.inlet, read) ? 1 : 0));
    // The outlet depends on the selected case alone; PRESOPT and the inlet tests play no part.
    for (const PhaseCase& c : cases)
      a.IndexSet(statement++, *c.outlet.set,
                 KX_IntSetValue(1, CaseSelected(c.outlet, VALIDPHASES, RIVIDUVIV, read) ? 1 : 0));
  });

  a(28, BLOCKVERSION, "13.2");
  a(29, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(30, *MAINMODEL, "Calvane");
  a(31, PRESOPT, "Fixed");
  a(32, VALIDPHASES, "Vapor-Liquid");
  a(33, DECANT, false);
  a(34, FRAC_MIN, 0.0001);
  a.Fixed(35, C0, 1e-10);
  // Every temperature of the side within the flowsheet's limits, every
  // composition starting even (the count read afresh for each element).
  auto limits = [&](int n, KX_TEMPERATURE& t) {
    // Takes two statement numbers, n for the upper limit and n + 1 for the lower, so the next free
    // number after limits(37, TIN) is 39.
    a(n, t.UPPER(), (*T_MAX).v());
    a(n + 1, t.LOWER(), (*T_MIN).v());
  };
  auto even = [&](int n, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    // All components share one statement number. Four components start at 0.25 each; with an empty
    // set the body does not run, so there is no division by zero.
    for (KX_StringSetIter c(names.v()); c.Next();) a(n, (*x)(c.v()), 1.0 / SetSize(names.v()));
  };
  limits(37, TIN);
  // The list order fixes the numbers: X_IN gets 39 and Z_IN 43, just before the limits of T at 44.
  int n = 39;
  for (auto* x : {&X_IN, &X1_IN, &X2_IN, &Y_IN, &Z_IN}) even(n++, *x);
  limits(44, T);
  n = 46;
  for (auto* x : {&X, &X1, &X2, &Y, &Z}) even(n++, *x);
  // From here each group uses two numbers for the temperature, one for the composition and one for
  // the value 1.0, as in 51 and 52, 53, 54.
  limits(51, IN_F_T);
  even(53, IN_F_Z);
  a(54, IN_F_AV, 1.0);
  limits(55, IN_F_TREV);
  even(57, IN_F_ZREV);
  a(58, IN_F_AVREV, 1.0);
  limits(59, OUT_P_T);
  even(61, OUT_P_Z);
  a(62, OUT_P_AV, 1.0);
  limits(63, OUT_P_TREV);
  even(65, OUT_P_ZREV);
  a(66, OUT_P_AVREV, 1.0);
  limits(67, OUT_WD_T);
  even(69, OUT_WD_Z);
  a(70, OUT_WD_AV, 1.0);
  limits(71, OTHERSIDEOUTT);
  a(73, SOLIDSPRESENT.VALUE(), "No");
  // Only the two electrolyte outlets link GEN to a flash result, so this zero is what the other
  // cases have to start from.
  for (KX_StringSetIter c(names.v()); c.Next();) a(74, (*GEN)(c.v()), 0.0);
  a(75, GLOBALCHEM, options("CHEMISTRY").v());
  a(76, SIMAPP, options("TRUE-COMP").v());
  a(77, RIVIDUVIV, "No");
  // A member named C1 gives "Chemistry.C1". If the set has several members the last one visited
  // remains, and if it is empty this loop assigns nothing. The SSIMAPP loop works the same way.
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(78, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  a(79, static_cast<KX_StructureType&>(*CHEMISTRYNAME), CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(80, SSIMAPP, s.v());
  // Statements 81, 82: the flashes use true components when the simulation
  // approach asks for it, a chemistry is named and the valid phases allow it.
  const bool trueComponents = TextIs("Yes", SSIMAPP.v()) && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
                              GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
                              (VALIDPHASES.v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\""));
  // The phase test admits Liquid-Only and Vapor-Liquid, the two choices with an electrolyte case
  // in the table. This must come before the loops below, since CaseSelected reads RIVIDUVIV to
  // choose between the plain and the electrolyte submodel.
  if (trueComponents)
    a(81, RIVIDUVIV, "Yes");
  else
    a(82, RIVIDUVIV, "No");

  // Statements 83 to 185: the inlet submodel in use starts from the side's
  // inlet state; 186 to 189: the outlet electrolyte flashes get their valid
  // phases and chemistry.
  const std::vector<PhaseCase> cases =
      PhaseCases(VALIDPHASES.v(), static_cast<KX_StructureType&>(*CHEMISTRYNAME).v().v());
  // The counter advances by each case's settings plus links, active or not: 5 + 5 + 5 + 9 + 13 +
  // 13 + 17 + 18 + 18 = 103, which leads from 83 to 186. The electrolyte Liquid-Only inlet
  // therefore starts at 98 whichever case is selected.
  int statement = 83;
  for (const PhaseCase& c : cases) {
    LinkStartingValues(a, names, c.inlet, InletActive(c.inlet, read), statement);
    statement += c.inlet.Statements();
  }
  for (const PhaseCase& c : cases) {
    if (c.outlet.settings.empty()) continue;
    // Works on a copy with the links removed, so only valid phases and chemistry are passed and
    // counted, two statements for each of the two electrolyte outlets. The table itself stays
    // unchanged.
    FlashCase settingsOnly = c.outlet;
    settingsOnly.links.clear();
    LinkStartingValues(a, names, settingsOnly, CaseSelected(c.outlet, VALIDPHASES, RIVIDUVIV, read), statement);
    statement += settingsOnly.Statements();
  }

  // Statement 190: with reverse flow the side's flow has no lower bound of
  // its own.
  if (Not(ReverseFlow(read))) a(190, F.LOWER(), 0.0);
  a(191, POLYMERPROP, false);
  a(192, SEGMENTS, options("SEGMENTS").v());

  // Statements 193 to 216: the outlet (and while re-flashed the inlet)
  // submodel carries the polymer attributes.
  if (!POLYMERPROP.v()) return;
  const bool calculated = TextIs("Calculated", PRESOPT.v());
  const bool calculatedInlet = calculated && (ReverseFlow(read) || TextIs("Yes", (*FEEDFLASH).v()));
  // An element its array does not hold (the liquid and vapour-liquid cases
  // with true components, an inlet not re-flashed) is skipped.
  auto carryPolymer = [&](int k, KX_BASE_I* array, KX_INTEGERSET* set) {
    KX_Type* element = FirstElement(*array, set->v());
    if (!element) return;
    // The references are dereferenced just below, so an element that lacks any of them has to be
    // left alone.
    const PolymerRefs p = PolymerOf(*element);
    if (!p.Complete()) return;
    a(k, *p.switchOption, "yes");
    a(k + 1, *p.segments, SEGMENTS.v());
  };
  // Each case reserves four numbers, two for the outlet and two for the inlet. Vapor-Liquid is
  // fourth, so its outlet uses 205 and 206 and its inlet 207 and 208. The first match ends the
  // method; Solid-Only matches nothing and assigns nothing.
  int k = 193;
  for (const PolymerCase& c : PolymerCases(calculated, calculatedInlet)) {
    if (Is(VALIDPHASES, c.phases)) {
      carryPolymer(k, c.outlet, c.outletSet);
      if (c.inletTest) carryPolymer(k + 2, c.inlet, c.inletSet);
      return;
    }
    k += 4;
  }
}

// These methods build an expression and return its value at once, with a default Reading where
// Assignments uses Reading{false}. The two enthalpy flow builders each serve twice, once with the
// OUT_F variables and once with the IN_F ones, so a change to a builder affects both sums.
double KX_CALVANESIDE::Sigma144343216() { return Generation(Reading{}).Eval(); }
double KX_CALVANESIDE::Sigma144414544() { return CiEnthalpyFlow(Reading{}, OUT_F_F_CI, OUT_F_H_CI).Eval(); }
double KX_CALVANESIDE::Sigma144415104() { return NcEnthalpyFlow(Reading{}, OUT_F_FM_NC, OUT_F_HM_NC).Eval(); }
double KX_CALVANESIDE::Sigma144415824() { return CiEnthalpyFlow(Reading{}, IN_F_F_CI, IN_F_H_CI).Eval(); }
double KX_CALVANESIDE::Sigma144416704() { return NcEnthalpyFlow(Reading{}, IN_F_FM_NC, IN_F_HM_NC).Eval(); }
