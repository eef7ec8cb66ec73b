// The equations of the exchanger dynamic volume: the links to the property
// submodel of its phase configuration (groups 1 to 90), then its balances.
// Flows in kmol/h, holdups in kmol, energies in GJ, enthalpies in GJ/kmol;
// the time derivatives are per model time unit, scaled to hours by
// 3600 / TIMESCALER.
#include <functional>
#include <string>
#include <vector>

#include "frame/report.h"
#include "models/exchangers/calvanedynvol.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {
using R = PropRole;
using Args = KX_DynamicProcExtensions;
}  // namespace

namespace {
// The volume reaches every submodel's mixture by the mixture names: a single
// phase's Z, H and RHO, the liquid-liquid split's Z.
FlashCases ByMixtureNames(FlashCases cases) {
  // The list is taken by value, so the braced table built in the caller is changed here and handed
  // back. Both case tables pass through this function, which keeps the naming the same for the
  // working links and the starting ones.
  for (FlashCase& c : cases) c.names = PropNames::Mixture;
  return cases;
}
}  // namespace

// Lists the links of nine configurations as pairs of a submodel role and a pointer to the volume's
// own variable, so the table must not outlive the volume. Order and link counts matter: Equations
// numbers the links by position, and the entries hold 5, 5, 5, 6, 12, 12, 13, 16 and 16 links,
// which add up to the 90 groups. Adding, removing or moving a link shifts the numbers of those
// after it.
FlashCases KX_CALVANEDYNVOL::PhaseCases() {
  // Temperature, pressure and composition lead each entry's links. The composition's role is a
  // parameter because the electrolyte liquid takes Z as its liquid, while the other configurations
  // take it as their mixture.
  auto head = [&](R mixture) { return std::vector<FlashLink>{{R::Temperature, &T}, {R::Pressure, &P}, {mixture, &Z}}; };
  // Gives five links: the three of head, then enthalpy and density. H serves for each single
  // phase, but the density variable differs (RHO, RHOV or RHOL), because PhaseHoldups reads the
  // one that belongs to the phase.
  auto single = [&](R mixture, R enthalpy, R density, KX_Type* rho) {
    std::vector<FlashLink> links = head(mixture);
    links.push_back({enthalpy, &H});
    links.push_back({density, rho});
    return links;
  };
  // The first list is a copy, so one head can be extended for several entries without the entries
  // affecting each other.
  auto join = [](std::vector<FlashLink> a, std::initializer_list<FlashLink> b) {
    a.insert(a.end(), b);
    return a;
  };
  // The sixteen links of the three-phase configurations.
  auto threePhase = join(head(R::Mixture), {{R::Liquid1, &X1},
                                            {R::Liquid2, &X2},
                                            {R::Vapor, &Y},
                                            {R::Enthalpy, &H},
                                            {R::VaporFraction, &VF},
                                            {R::Liquid1Fraction, &LF1},
                                            {R::Liquid2Fraction, &LF2},
                                            {R::VaporEnthalpy, &HV},
                                            {R::Liquid1Enthalpy, &HL1},
                                            {R::Liquid2Enthalpy, &HL2},
                                            {R::VaporDensity, &RHOV},
                                            {R::Liquid1Density, &RHOL1},
                                            {R::Liquid2Density, &RHOL2}});
  // Seven links shared by the plain and the electrolyte flash. They are kept apart from the two
  // composition links before them because those come in a different order in the two entries.
  auto twoPhaseTail = std::initializer_list<FlashLink>{
      {R::Enthalpy, &H},        {R::VaporFraction, &VF},  {R::LiquidFraction, &LF}, {R::VaporEnthalpy, &HV},
      {R::LiquidEnthalpy, &HL}, {R::VaporDensity, &RHOV}, {R::LiquidDensity, &RHOL}};
  // "No" and "Yes" split the same phases into the plain submodel and the electrolyte one; a null
  // entry has no such split. The electrolyte entries end with the link to GEN, which Balances uses
  // in its generation term, so GEN is tied to a submodel in those two configurations alone.
  return ByMixtureNames({
      {"Solid-Only", nullptr, &PSOL, &KX_PSOL_SET1, {}, single(R::Mixture, R::Enthalpy, R::Density, &RHO)},
      {"Vapor-Only", nullptr, &PVAP, &KX_PVAP_SET1, {}, single(R::Mixture, R::Enthalpy, R::Density, &RHOV)},
      {"Liquid-Only", "No", &PLIQ, &KX_PLIQ_SET1, {}, single(R::Mixture, R::Enthalpy, R::Density, &RHOL)},
      // The electrolyte liquid carries the volume's mixture as its liquid.
      {"Liquid-Only",
       "Yes",
       &PELIQ,
       &KX_PELIQ_SET1,
       {},
       join(single(R::Liquid, R::LiquidEnthalpy, R::LiquidDensity, &RHOL), {{R::Generation, &GEN}})},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQW,
       &KX_PLIQW_SET1,
       {},
       join(head(R::Mixture), {{R::Liquid1, &X1},
                               {R::Liquid2, &X2},
                               {R::Enthalpy, &H},
                               {R::Liquid1Fraction, &LF1},
                               {R::Liquid2Fraction, &LF2},
                               {R::Liquid1Enthalpy, &HL1},
                               {R::Liquid2Enthalpy, &HL2},
                               {R::Liquid1Density, &RHOL1},
                               {R::Liquid2Density, &RHOL2}})},
      {"Vapor-Liquid",
       "No",
       &PFLASH2,
       &KX_PFLASH2_SET1,
       {},
       join(join(head(R::Mixture), {{R::Vapor, &Y}, {R::Liquid, &X}}), twoPhaseTail)},
      // The electrolyte flash gives its liquid before its vapour.
      {"Vapor-Liquid",
       "Yes",
       &PEFLASH2,
       &KX_PEFLASH2_SET1,
       {},
       join(join(join(head(R::Mixture), {{R::Liquid, &X}, {R::Vapor, &Y}}), twoPhaseTail), {{R::Generation, &GEN}})},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, threePhase},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, threePhase},
  });
}

// Builds the same nine configurations in the same order as PhaseCases, but for starting values:
// the phase compositions X, X1, X2 and Y are not used, and Z stands in for each of them. The
// phases and the chemistry name go to the two electrolyte entries as settings, and GEN is not
// linked.
FlashCases KX_CALVANEDYNVOL::StartingCases(const std::string& phases, const std::string& chemistry) {
  const std::vector<FlashSetting> electrolyte = {{R::ValidPhases, phases}, {R::ChemistryName, chemistry}};
  // Each composition role given is paired with the same Z, so a three-phase flash starts with its
  // mixture, both liquids and vapour at the volume's overall composition. For example, Z of 0.3
  // and 0.7 gives 0.3 and 0.7 in all four.
  auto head = [&](std::initializer_list<R> compositions) {
    std::vector<FlashLink> links{{R::Temperature, &T}, {R::Pressure, &P}};
    for (R role : compositions) links.push_back({role, &Z});
    return links;
  };
  auto join = [](std::vector<FlashLink> a, std::initializer_list<FlashLink> b) {
    a.insert(a.end(), b);
    return a;
  };
  auto three = join(head({R::Mixture, R::Liquid1, R::Liquid2, R::Vapor}), {{R::Enthalpy, &H},
                                                                           {R::VaporFraction, &VF},
                                                                           {R::Liquid1Fraction, &LF1},
                                                                           {R::Liquid2Fraction, &LF2},
                                                                           {R::VaporEnthalpy, &HV},
                                                                           {R::Liquid1Enthalpy, &HL1},
                                                                           {R::Liquid2Enthalpy, &HL2},
                                                                           {R::VaporDensity, &RHOV},
                                                                           {R::Liquid1Density, &RHOL1},
                                                                           {R::Liquid2Density, &RHOL2}});
  // Used for both the plain and the electrolyte flash, so here the vapour composition comes before
  // the liquid one in both, unlike in PhaseCases.
  auto two = join(head({R::Mixture, R::Vapor, R::Liquid}), {{R::Enthalpy, &H},
                                                            {R::VaporFraction, &VF},
                                                            {R::LiquidFraction, &LF},
                                                            {R::VaporEnthalpy, &HV},
                                                            {R::LiquidEnthalpy, &HL},
                                                            {R::VaporDensity, &RHOV},
                                                            {R::LiquidDensity, &RHOL}});
  return ByMixtureNames({
      {"Solid-Only",
       nullptr,
       &PSOL,
       &KX_PSOL_SET1,
       {},
       join(head({R::Mixture}), {{R::Enthalpy, &H}, {R::Density, &RHO}})},
      {"Vapor-Only",
       nullptr,
       &PVAP,
       &KX_PVAP_SET1,
       {},
       join(head({R::Mixture}), {{R::Enthalpy, &H}, {R::Density, &RHOV}})},
      {"Liquid-Only",
       "No",
       &PLIQ,
       &KX_PLIQ_SET1,
       {},
       join(head({R::Mixture}), {{R::Enthalpy, &H}, {R::Density, &RHOL}})},
      {"Liquid-Only", "Yes", &PELIQ, &KX_PELIQ_SET1, electrolyte,
       join(head({R::Liquid}), {{R::LiquidEnthalpy, &H}, {R::LiquidDensity, &RHOL}})},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQW,
       &KX_PLIQW_SET1,
       {},
       join(head({R::Mixture, R::Liquid1, R::Liquid2}), {{R::Enthalpy, &H},
                                                         {R::Liquid1Fraction, &LF1},
                                                         {R::Liquid2Fraction, &LF2},
                                                         {R::Liquid1Enthalpy, &HL1},
                                                         {R::Liquid2Enthalpy, &HL2},
                                                         {R::Liquid1Density, &RHOL1},
                                                         {R::Liquid2Density, &RHOL2}})},
      {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, two},
      {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, electrolyte, two},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, three},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, three},
  });
}

// Both flags must be set: the global one and the volume's own PDRIVEN. Balances and Outflows both
// ask here, so the balances and the flow equations agree on whether the reverse stream variables
// are in use.
bool KX_CALVANEDYNVOL::ReverseFlow(const Reading& read) { return read(*GLOBALRFLOW) && read(PDRIVEN); }

// Sends the whole equation set in rising group order. The Reading made from the sink's state is
// passed down to every step, so that sets and flags are read consistently within one pass. The
// steps share variables, not results: Outflows, for instance, uses the phase flows that
// PhaseHoldups defines.
void KX_CALVANEDYNVOL::Equations(EqnSink& s) {
  const Reading read{s.Sending()};
  KX_STRINGSET& names = *ComponentList;

  // Groups 1 to 90: the submodel of the selected configuration tied to the
  // volume's state.
  int k = 1;
  // The counter moves on by the link count of each case, selected or not, so an equation keeps its
  // number whichever configuration is active. The first four cases take 5 + 5 + 5 + 6 = 21
  // numbers, so Liquid-FreeWater starts at 22 and the last case ends at 90.
  for (const FlashCase& c : PhaseCases()) {
    LinkEquations(s, names, c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), k);
    k += static_cast<int>(c.links.size());
  }
  Balances(s, read);
  PhaseHoldups(s, read);
  Outflows(s, read);
  PolymerAttributes(s, read);
  Solids(s, read);
}

// Sends groups 91 to 95. Each balance has three forms: reverse flow, where both ports can carry
// flow either way; decanting, with a second outlet; and plain one-way flow. Reverse flow is tested
// first, so it wins over decanting in the material and energy balances.
void KX_CALVANEDYNVOL::Balances(EqnSink& s, const Reading& read) {
  KX_STRINGSET& names = *ComponentList;
  const KX_SetValue& all = read(names);
  const bool reverse = ReverseFlow(read);
  const bool decant = !reverse && read(DECANT);
  // Per hour: the derivative of a holdup times 3600 / TIMESCALER.
  auto rate = [&](auto& holdup) { return Ex(holdup.DERIVATIVE()) * (Ex(3600) / Ex(TIMESCALER)); };
  // This and the next function split a flow by direction: a flow of 5 gives 5 and 0, a flow of -5
  // gives 0 and -5, and the two parts always add up to the flow. Each part can then carry its own
  // composition and enthalpy, with no switch of equation when the flow changes sign.
  auto forward = [](KX_VarParam& f) { return Max(Ex(0), Ex(f)); };
  auto backward = [](KX_VarParam& f) { return Min(Ex(0), Ex(f)); };
  auto at = [](KX_ARRAY_S<KX_MOLEFRACTION>& z, const char* c) { return Ex((*z)(c)); };

  // Group 91: the total holdup.
  s.Eq(91, "KX_Eqn91", Ex(M) - ComponentHoldups(read));

  // Group 92: one balance per component; with true components the balance
  // of the true-component holdup MCP, with its generation term, and MC from
  // it.
  const bool trueComponents =
      s.Is(RIVIDUVIV, "YES") && (s.Is(VALIDPHASES, "Liquid-Only") || s.Is(VALIDPHASES, "Vapor-Liquid"));
  // Each flow form owns three labels: the first two for the true-component pair and the third for
  // the plain balance. That gives 92 to 94 in reverse flow, 95 to 97 when decanting and 98 to 100
  // otherwise, just below the energy balance's 101.
  const int first = reverse ? 92 : decant ? 95 : 98;
  for (KX_StringSetIter it(all); it.Next();) {
    const char* c = it.v();
    // Net inflow of one component. For example, 10 kmol/h in at a fraction of 0.4 and 8 kmol/h out
    // at 0.5 gives 4 - 4 = 0, so the holdup stays constant. In reverse flow a negative inlet flow
    // takes IN_F_ZREV, which Outflows ties to the holdup's composition, so material leaving
    // through the inlet has the volume's composition.
    Ex net = reverse ? forward(IN_F_F) * at(IN_F_Z, c) + backward(IN_F_F) * at(IN_F_ZREV, c) -
                           forward(OUT_P_F) * at(OUT_P_Z, c) - backward(OUT_P_F) * at(OUT_P_ZREV, c)
             : decant ? Ex(IN_F_F) * at(IN_F_Z, c) - Ex(OUT_P_F) * at(OUT_P_Z, c) - Ex(OUT_WD_F) * at(OUT_WD_Z, c)
                      : Ex(IN_F_F) * at(IN_F_Z, c) - Ex(OUT_P_F) * at(OUT_P_Z, c);
    if (trueComponents) {
      auto& mcp = (*MCP)(c);
      // Generation is proportional to the total holdup M as well as to GEN, so it adds to the net
      // inflow of the true component. A positive GEN makes MCP grow even when the flows balance.
      s.Eq(92, EqnLabel(first).c_str(), rate(mcp) - (net + Ex(*KTC) * Ex(M) * Ex((*GEN)(c))));
      // Ties MC back to MCP. With GEN at zero the two are equal. The TOL_MCP term keeps the effect
      // of GEN when a true component is not held: with MCP at 0, MC becomes TOL_MCP times GEN and
      // not zero.
      s.Eq(92, EqnLabel(first + 1).c_str(),
           Ex((*MC)(c)) - (Ex(mcp) * (Ex(1.0) + Ex((*GEN)(c))) + Ex(*TOL_MCP) * Ex((*GEN)(c))));
      // The pair above replaces the plain balance. Sending that one as well would give MC two
      // equations.
      continue;
    }
    // The outflow terms nested to the right of the derivative.
    Ex out = reverse ? backward(OUT_P_F) * at(OUT_P_ZREV, c) +
                           (forward(OUT_P_F) * at(OUT_P_Z, c) -
                            (forward(IN_F_F) * at(IN_F_Z, c) + backward(IN_F_F) * at(IN_F_ZREV, c)))
             : decant ? Ex(OUT_WD_F) * at(OUT_WD_Z, c) + (Ex(OUT_P_F) * at(OUT_P_Z, c) - Ex(IN_F_F) * at(IN_F_Z, c))
                      : Ex(OUT_P_F) * at(OUT_P_Z, c) - Ex(IN_F_F) * at(IN_F_Z, c);
    s.Eq(92, EqnLabel(first + 2).c_str(), rate((*MC)(c)) + out);
  }

  // Group 93: the energy balance, with the enthalpy flows of the CI and NC
  // solids (NC mass enthalpies in kJ/kg: 0.001 to GJ/t... per kg flow).
  auto ncOut = [&] { return NcEnthalpyOut(read); };
  // Net enthalpy brought in by the fluid streams, built in the same three forms as the component
  // balance. Both must change together, or the volume would gain material without its enthalpy.
  Ex fluid = reverse ? forward(IN_F_F) * Ex(IN_F_H) + backward(IN_F_F) * Ex(IN_F_HREV) -
                           forward(OUT_P_F) * Ex(OUT_P_H) - backward(OUT_P_F) * Ex(OUT_P_HREV)
             : decant ? Ex(IN_F_F) * Ex(IN_F_H) - Ex(OUT_P_F) * Ex(OUT_P_H) - Ex(OUT_WD_F) * Ex(OUT_WD_H)
                      : Ex(IN_F_F) * Ex(IN_F_H) - Ex(OUT_P_F) * Ex(OUT_P_H);
  // The inlet enthalpy flows of the solids are ready-made sums that enter unscaled, whereas
  // NcEnthalpyOut applies a factor of 0.001 to its products. SIGMAFMHM_NC therefore has to arrive
  // already in the unit of this balance.
  Ex chain = std::move(fluid) + CiEnthalpyIn(read) - CiEnthalpyOut(read) + NcEnthalpyIn(read);
  s.Eq(93, reverse ? "KX_Eqn101" : decant ? "KX_Eqn102" : "KX_Eqn103", rate(E) + (ncOut() - std::move(chain)));

  // Group 94: the outlet fractions, ramped down with their phase when
  // decanting.
  auto minRamp = [&](const char* label, KX_VarParam& in1, KX_VarParam& in2, KX_VarParam& in3, KX_VarParam& out) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument(in1);
      a.Argument(in2);
      a.Argument(in3);
      a.Argument(out);
    });
  };
  // The main outlet's fraction ramps with what that outlet carries: liquid 1 alone, or liquid 1
  // and vapour together, for which VL1F first adds up LF1 and VF. The second outlet ramps with LF2
  // in either case. Without decanting there is one outlet and it takes the inlet's fraction.
  if (read(DECANT)) {
    if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
      minRamp("KX_Eqn104", IN_F_AV, LF1, FRAC_MIN, OUT_P_AV);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
      s.Eq(94, "KX_Eqn105", Ex(VL1F) - (Ex(LF1) + Ex(VF)));
      minRamp("KX_Eqn106", IN_F_AV, VL1F, FRAC_MIN, OUT_P_AV);
    }
    minRamp("KX_Eqn107", IN_F_AV, LF2, FRAC_MIN, OUT_WD_AV);
  } else {
    s.Eq(94, "KX_Eqn108", Ex(OUT_P_AV) - Ex(IN_F_AV));
  }
  // Group 95: in reverse flow the inlet's reverse fraction is the outlet's.
  if (reverse) s.Eq(95, "KX_Eqn109", Ex(IN_F_AVREV) - Ex(OUT_P_AVREV));
}

// Sends group 96: the holdup, volume, energy and molar volume relations of the selected
// configuration. One branch runs, and its labels are fixed, so a label tells both the
// configuration and the option. The branches use the phase fractions, densities and enthalpies
// that the submodel links supply, and leave the phase outflows for Outflows.
void KX_CALVANEDYNVOL::PhaseHoldups(EqnSink& s, const Reading& read) {
  const int g = 96;
  // The label text is a temporary that lives until the call to Eq returns.
  auto eq = [&](int label, Ex residual) { s.Eq(g, EqnLabel(label).c_str(), std::move(residual)); };
  // The test is for "No", so any other value of EQHEATCAP brings the vessel's heat content into
  // the energy.
  const bool noHeatCap = s.Is(EQHEATCAP, "No");
  // Pressure-volume work in GJ (UCF13: bar m3 to GJ) and the vessel's heat
  // content (UCF18: kJ to GJ).
  auto pv = [&] { return Ex(*UCF13) * Ex(P) * Ex(V); };
  // The vessel is taken to be at the fluid's temperature T, so its heat content needs no equation
  // of its own and follows T at once.
  auto vessel = [&] { return Ex(EQUIPMASS) * Ex(EQUIPCP) * Ex(T) / Ex(*UCF18); };
  // The enthalpy held by the CI solids (GJ/kmol) and the NC solids (kJ/kg).
  auto ci = [&] { return Ex(SUM_CI) * CiEnthalpies(read); };
  auto nc = [&] { return Ex(0.001) * (Ex(SUM_NC) * NcEnthalpies(read)); };
  // E = A - pv (+ vessel) + solids: the form with solids.
  auto energy = [&](int withoutLabel, int withLabel, const std::function<Ex()>& held) {
    if (noHeatCap)
      eq(withoutLabel, Ex(E) - (held() - pv() + ci() + nc()));
    else
      eq(withLabel, Ex(E) - (held() - pv() + vessel() + (ci() + nc())));
  };
  // A single-phase volume without solids in its energy.
  auto singlePhase = [&](int first, KX_VarParam& rho) {
    eq(first, Ex(M) - Ex(V) * Ex(rho));
    if (noHeatCap)
      eq(first + 1, Ex(E) + (pv() - Ex(M) * Ex(H)));
    else
      eq(first + 2, Ex(E) - (Ex(M) * Ex(H) - pv() + vessel()));
    // Written as a product so that the density is not a divisor. A density of 8 kmol/m3 gives an
    // outlet molar volume of 0.125 m3/kmol.
    eq(first + 3, Ex(1.0) - Ex(OUT_P_V) * Ex(rho));
  };
  // The enthalpy held as the true-component holdup times the mixture's.
  auto trueHeld = [&] { return TrueComponentHoldups(read) * Ex(H); };
  auto held2 = [](KX_VarParam& m1, KX_VarParam& h1, KX_VarParam& m2, KX_VarParam& h2) {
    return Ex(m1) * Ex(h1) + Ex(m2) * Ex(h2);
  };

  // VALIDPHASES selects one branch. A value matching none of them sends nothing in group 96.
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    singlePhase(110, RHOV);
  } else if (s.Is(VALIDPHASES, "Solid-Only")) {
    singlePhase(114, RHO);
  } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
    eq(118, Ex(M) - Ex(V) * Ex(RHOL));
    const bool trueComponents = s.Is(RIVIDUVIV, "Yes");
    if (trueComponents)
      energy(119, 121, trueHeld);
    else
      energy(120, 122, [&] { return Ex(M) * Ex(H); });
    eq(123, Ex(1.0) - Ex(OUT_P_V) * Ex(RHOL));
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    eq(124, Ex(ML1) - Ex(VL1) * Ex(RHOL1));
    eq(125, Ex(ML2) - Ex(VL2) * Ex(RHOL2));
    // The solids take up part of the volume, so what is left for the two liquids is V less VSOLID.
    // Solids sets VSOLID to zero when there are none, which lets this equation stand in both
    // cases.
    eq(126, Ex(V) - (Ex(VL1) + Ex(VL2) + Ex(VSOLID)));
    // Both liquids come from their fractions, and no equation adds ML1 and ML2 up to M. That
    // follows from the submodel's fractions summing to one, and a further equation would repeat
    // it.
    eq(127, Ex(ML1) - Ex(M) * Ex(LF1));
    eq(128, Ex(ML2) - Ex(M) * Ex(LF2));
    energy(129, 130, [&] { return held2(ML1, HL1, ML2, HL2); });
    // When decanting, Outflows derives OUT_P_F and OUT_WD_F from FL1_OUT and FL2_OUT, so the split
    // has to start from the controller's flow F_OUTR. Starting from OUT_P_F would be circular.
    if (read(DECANT)) {
      eq(131, Ex(FL1_OUT) - Ex(LF1) * Ex(F_OUTR));
      eq(132, Ex(FL2_OUT) - Ex(LF2) * Ex(F_OUTR));
    } else {
      // The outlet takes the phases in the proportion in which they are held: with M at 10, ML1 at
      // 4 and an outflow of 5, FL1_OUT is 2. Multiplying by M instead of dividing by it keeps the
      // residual defined when the holdup is zero.
      eq(133, Ex(FL1_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(ML1));
      eq(134, Ex(FL2_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(ML2));
    }
    // With decanting each outlet holds a single liquid, so its molar volume is the inverse of that
    // liquid's density. Otherwise the volumes of both liquids add up: fractions of 0.75 and 0.25
    // at 10 and 50 kmol/m3 give 0.075 + 0.005 = 0.08 m3/kmol.
    if (read(DECANT)) {
      eq(135, Ex(1.0) - Ex(OUT_WD_V) * Ex(RHOL2));
      eq(136, Ex(1.0) - Ex(OUT_P_V) * Ex(RHOL1));
    } else {
      eq(137, Ex(OUT_P_V) - (Ex(LF1) / Ex(RHOL1) + Ex(LF2) / Ex(RHOL2)));
    }
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    eq(138, Ex(ML) - Ex(VL) * Ex(RHOL));
    eq(139, Ex(MV) - Ex(VV) * Ex(RHOV));
    eq(140, Ex(V) - (Ex(VL) + Ex(VV) + Ex(VSOLID)));
    eq(141, Ex(M) - (Ex(MV) + Ex(ML)));
    eq(142, Ex(ML) - Ex(M) * Ex(LF));
    // The vapour holdup is the remainder: the liquid comes from LF, and the sum above gives MV as
    // M less ML. VF is used further down, for the outlet's molar volume, and not for the holdup.
    if (s.Is(RIVIDUVIV, "Yes"))
      energy(143, 145, trueHeld);
    else
      energy(144, 146, [&] { return held2(ML, HL, MV, HV); });
    eq(147, Ex(FL_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(ML));
    eq(148, Ex(FV_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(MV));
    eq(149, Ex(OUT_P_V) - (Ex(VF) / Ex(RHOV) + Ex(LF) / Ex(RHOL)));
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
    eq(150, Ex(ML1) - Ex(VL1) * Ex(RHOL1));
    eq(151, Ex(ML2) - Ex(VL2) * Ex(RHOL2));
    eq(152, Ex(MV) - Ex(VV) * Ex(RHOV));
    eq(153, Ex(V) - (Ex(VL1) + Ex(VL2) + (Ex(VV) + Ex(VSOLID))));
    // Three phases and the solids fill the volume. Each phase volume comes from its holdup and
    // density in the lines above, so this equation is what links the total holdup to V, and
    // through it to the pressure.
    eq(154, Ex(M) - (Ex(MV) + Ex(ML1) + Ex(ML2)));
    eq(155, Ex(ML1) - Ex(M) * Ex(LF1));
    eq(156, Ex(ML2) - Ex(M) * Ex(LF2));
    energy(157, 158, [&] { return held2(ML1, HL1, ML2, HL2) + Ex(MV) * Ex(HV); });
    // As for two liquids, the decanting form splits the controller's flow by the phase fractions,
    // and the other form splits the actual outflow by the held amounts. The vapour now has a flow
    // of its own, which Outflows adds to liquid 1 for the main outlet.
    if (read(DECANT)) {
      eq(159, Ex(FV_OUT) - Ex(VF) * Ex(F_OUTR));
      eq(160, Ex(FL1_OUT) - Ex(LF1) * Ex(F_OUTR));
      eq(161, Ex(FL2_OUT) - Ex(LF2) * Ex(F_OUTR));
    } else {
      eq(162, Ex(FL1_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(ML1));
      eq(163, Ex(FL2_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(ML2));
      eq(164, Ex(FV_OUT) * Ex(M) - Ex(OUT_P_F) * Ex(MV));
    }
    if (read(DECANT)) {
      eq(165, Ex(1.0) - Ex(OUT_WD_V) * Ex(RHOL2));
      // The main outlet carries vapour and liquid 1 but not liquid 2, so their share of the total
      // divides out. With VF 0.2, LF1 0.6, RHOV 0.1 and RHOL1 10, the right side is 2 + 0.06 =
      // 2.06, and dividing by 0.8 gives 2.575 m3/kmol.
      eq(166, Ex(OUT_P_V) * (Ex(VF) + Ex(LF1)) - (Ex(VF) / Ex(RHOV) + Ex(LF1) / Ex(RHOL1)));
    } else {
      eq(167, Ex(OUT_P_V) - (Ex(VF) / Ex(RHOV) + Ex(LF1) / Ex(RHOL1) + Ex(LF2) / Ex(RHOL2)));
    }
  }
}

// Sends groups 97 to 105: the holdup's composition and pressure, the controller that sets the
// outflow from the volume's deviation, the limits on it, and then the state of each outlet. In
// one-way flow the path is inflow and volume to F_OUTR, for decanting through the phase flows of
// PhaseHoldups, and then to the outlet flows.
void KX_CALVANEDYNVOL::Outflows(EqnSink& s, const Reading& read) {
  KX_STRINGSET& names = *ComponentList;
  const KX_SetValue& all = read(names);
  const bool reverse = ReverseFlow(read);
  const bool decant = read(DECANT);
  auto at = [](KX_ARRAY_S<KX_MOLEFRACTION>& z, const char* c) { return Ex((*z)(c)); };

  // Groups 97, 98: the holdup's composition; its pressure is the inlet's.
  for (KX_StringSetIter c(all); c.Next();) s.Eq(97, "KX_Eqn168", Ex((*MC)(c.v())) - Ex(M) * at(Z, c.v()));
  s.Eq(98, "KX_Eqn169", Ex(P) - Ex(IN_F_P));

  // Group 99: the volume controller. The outflow follows the inflow,
  // corrected by the deviation of the volume from its set point VOL,
  // relative to VOL.
  if (reverse) {
    s.If(
        99, "KX_If36", Ge(Ex(IN_F_F), Ex(0)),
        [&] {
          // Flow from inlet to outlet. With an inflow of 100, V_GAIN of 2, VOL of 10 and V of 11,
          // the outflow is 100 + 100 * 2 * 0.1 = 120. The floor of 1 on the multiplier keeps the
          // correction working at zero inflow, where it still gives 0.2.
          s.Eq(99, "KX_Eqn170",
               Ex(OUT_P_F) - (Ex(IN_F_F) + Max(Ex(IN_F_F), Ex(1)) * Ex(V_GAIN) * (Ex(V) - Ex(VOL)) / Ex(VOL)));
        },
        [&] {
          // Flow from outlet to inlet: OUT_P_F is now what enters, and IN_F_F is solved for. It
          // stands on both sides through the multiplier. With OUT_P_F at -100, a gain of 2 and a
          // deviation of 0.1, IN_F_F = -100 + 0.2 * IN_F_F, which is -125, so more leaves through
          // the inlet while the volume is too high.
          s.Eq(99, "KX_Eqn171",
               Ex(IN_F_F) - (Ex(OUT_P_F) + Min(Ex(IN_F_F), Ex(-1)) * Ex(V_GAIN) * (Ex(V) - Ex(VOL)) / Ex(VOL)));
        });
  } else {
    // In one-way flow the demand is cut off at zero: with an inflow of 100, a gain of 20, V at 9
    // and VOL at 10, the sum is 100 - 200 and F_OUTR becomes 0. The inner limit treats a negative
    // volume, which can turn up while solving, as an empty one.
    s.Eq(99, "KX_Eqn172",
         Ex(F_OUTR) -
             Max(Ex(IN_F_F) + Max(Ex(IN_F_F), Ex(1)) * Ex(V_GAIN) * (Max(Ex(V), Ex(0)) - Ex(VOL)) / Ex(VOL), Ex(0)));
  }

  // Group 100: the outlet flows within the flowsheet's flow limits.
  auto limit = [&](const char* label, KX_VarParam& flow, KX_VarParam& out) {
    Procedure<KXProc_PLIMIT>(s, CallSite(label), [&](Args& a) {
      a.Argument(flow);
      a.Argument(*F_MIN);
      a.Argument(*F_MAX);
      a.Argument(out);
    });
  };
  if (reverse) {
    // The controller has already fixed OUT_P_F or IN_F_F here, so F_OUTR simply follows the outlet
    // flow. No limits are applied, and the flow can be negative.
    s.Eq(100, "KX_Eqn173", Ex(OUT_P_F) - Ex(F_OUTR));
  } else if (decant) {
    if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
      limit("KX_Eqn174", FL1_OUT, OUT_P_F);
      limit("KX_Eqn175", FL2_OUT, OUT_WD_F);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
      // Vapour and liquid 1 leave together, so they are added before the limit is applied.
      // Limiting them one by one would hold each phase to the limits and not the stream.
      s.Eq(100, "KX_Eqn176", Ex(FVL1_OUT) - (Ex(FV_OUT) + Ex(FL1_OUT)));
      limit("KX_Eqn177", FVL1_OUT, OUT_P_F);
      limit("KX_Eqn178", FL2_OUT, OUT_WD_F);
    }
  } else {
    limit("KX_Eqn179", F_OUTR, OUT_P_F);
  }

  // Groups 101, 102: the outlet at the holdup's temperature and pressure.
  s.Eq(101, "KX_Eqn180", Ex(OUT_P_T) - Ex(T));
  s.Eq(102, "KX_Eqn181", Ex(OUT_P_P) - Ex(P));

  // Group 103: the outlet's composition and enthalpy; when decanting, the
  // outlet carries the light phases and the second outlet liquid 2.
  if (decant) {
    if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
      for (KX_StringSetIter c(all); c.Next();) s.Eq(103, "KX_Eqn182", at(OUT_P_Z, c.v()) - at(X1, c.v()));
      s.Eq(103, "KX_Eqn183", Ex(OUT_P_H) - Ex(HL1));
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
      // A mixture of the two phases weighted by their fractions. With VF 0.2, Y 0.9, LF1 0.6 and
      // X1 0.1, the right side is 0.18 + 0.06 = 0.24, and dividing by 0.8 gives an outlet fraction
      // of 0.3. The enthalpy below follows the same rule, so that the outlet takes matching shares
      // of material and energy.
      for (KX_StringSetIter c(all); c.Next();)
        s.Eq(103, "KX_Eqn184",
             at(OUT_P_Z, c.v()) * (Ex(VF) + Ex(LF1)) - (Ex(VF) * at(Y, c.v()) + Ex(LF1) * at(X1, c.v())));
      s.Eq(103, "KX_Eqn185", Ex(OUT_P_H) * (Ex(VF) + Ex(LF1)) - (Ex(VF) * Ex(HV) + Ex(LF1) * Ex(HL1)));
    }
    // Sent for both decanting configurations, since the second outlet is pure liquid 2 whether or
    // not there is a vapour.
    s.Eq(103, "KX_Eqn186", Ex(OUT_WD_T) - Ex(T));
    s.Eq(103, "KX_Eqn187", Ex(OUT_WD_P) - Ex(P));
    for (KX_StringSetIter c(all); c.Next();) s.Eq(103, "KX_Eqn188", at(OUT_WD_Z, c.v()) - at(X2, c.v()));
    s.Eq(103, "KX_Eqn189", Ex(OUT_WD_H) - Ex(HL2));
  } else {
    for (KX_StringSetIter c(all); c.Next();) s.Eq(103, "KX_Eqn190", at(OUT_P_Z, c.v()) - at(Z, c.v()));
    s.Eq(103, "KX_Eqn191", Ex(OUT_P_H) - Ex(H));
  }

  // Group 104: in reverse flow, what leaves through the inlet is the holdup.
  if (reverse) {
    // These reverse values are the ones Balances multiplies by the negative part of IN_F_F, which
    // makes a backward flow remove material with the holdup's own composition and enthalpy.
    s.Eq(104, "KX_Eqn192", Ex(IN_F_TREV) - Ex(T));
    for (KX_StringSetIter c(all); c.Next();) s.Eq(104, "KX_Eqn193", at(IN_F_ZREV, c.v()) - at(Z, c.v()));
    s.Eq(104, "KX_Eqn194", Ex(IN_F_HREV) - Ex(H));
  }

  // Group 105: the components' molecular weights, for the polymer and
  // catalyst attributes.
  if (read(POLYMERPROP) || read(CATALYSTPROP)) {
    Procedure<KXProc_PMOLWEIGHTS>(
        s, CallSite("KX_Eqn195"),
        [&](Args& a) {
          // An argument without a variable opens an array: its size comes next, then its elements
          // in the order of the set. The count of elements must match the size given.
          a.Argument();
          a.SetDimensionSize(SetSize(all));
          for (KX_StringSetIter c(all); c.Next();) a.Element((*MWS)(c.v()));
        },
        &*ComponentList);
  }
}

// Sends groups 106 and 107. An attribute is held as an amount, balanced over inflow and outflow,
// and tied to the outlet's value per unit of mass, so each attribute needs two equations. The
// polymer part then links the submodel's moments to the volume's, and the volume's moments to the
// outlet's attributes, in total or per site.
void KX_CALVANEDYNVOL::PolymerAttributes(EqnSink& s, const Reading& read) {
  // The holdups arrive as the general variable type, and the derivative belongs to the real
  // variable type. A holdup of another type makes the cast throw.
  auto rate = [&](KX_VarParam& holdup) {
    return Ex(dynamic_cast<KX_REALVARIABLE&>(holdup).DERIVATIVE()) * (Ex(3600) / Ex(TIMESCALER));
  };
  // The mass flow of component c through the outlet and the inlet (kg/h).
  auto outMass = [&](const char* c) { return Ex(OUT_P_F) * Ex((*OUT_P_Z)(c)); };
  auto inMass = [&](const char* c) { return Ex(IN_F_F) * Ex((*IN_F_Z)(c)); };
  // An attribute holdup's balance over the flows of component c, and its tie
  // to the outlet attribute.
  auto balance = [&](int g, const char* label, KX_VarParam& held, KX_VarParam& out, KX_VarParam& in, const char* c) {
    KX_VarParam& mw = (*MWS)(c);
    s.Eq(g, label, rate(held) + (outMass(c) * (Ex(mw) * Ex(out)) - inMass(c) * (Ex(mw) * Ex(in))));
  };
  // Held amount equals the outlet value times the component's held mass: a value of 0.002 per kg
  // with 5 kmol at 100 kg/kmol holds 1. Using the outlet's value for the holdup means the volume
  // is taken as well mixed.
  auto tie = [&](int g, const char* label, KX_VarParam& held, KX_VarParam& out, const char* c) {
    s.Eq(g, label, Ex(held) - Ex(out) * Ex((*MC)(c)) * Ex((*MWS)(c)));
  };
  // Both equations of one attribute, each over every component of a set.
  auto attribute = [&](int g, const char* balanceLabel, const char* tieLabel, const KX_SetValue& components,
                       KX_VarParam& held, KX_VarParam& out, KX_VarParam& in) {
    for (KX_StringSetIter c(components); c.Next();) balance(g, balanceLabel, held, out, in, c.v());
    for (KX_StringSetIter c(components); c.Next();) tie(g, tieLabel, held, out, c.v());
  };

  // Group 106: the catalyst attributes, per site and scalar.
  if (read(CATALYSTPROP)) {
    const KX_SetValue& catalyst = read(CATALYST);
    // Site attributes are indexed by site and attribute, scalar ones by attribute alone. An empty
    // site set skips this loop, and the scalars below are still sent.
    for (KX_IntegerSetIter site(read(SITES)); site.Next();)
      for (KX_StringSetIter a(read(CATSITEATTS)); a.Next();)
        attribute(106, "KX_Eqn196", "KX_Eqn197", catalyst, (*MCATSITE)(site.v(), a.v()),
                  (*OUT_P_CATSITE)(site.v(), a.v()), (*IN_F_CATSITE)(site.v(), a.v()));
    for (KX_StringSetIter a(read(CATATTS)); a.Next();)
      attribute(106, "KX_Eqn198", "KX_Eqn199", catalyst, (*MCATSCALAR)(a.v()), (*OUT_P_CATSCALAR)(a.v()),
                (*IN_F_CATSCALAR)(a.v()));
  }
  if (!read(POLYMERPROP)) return;

  // Group 107, first the moments of the configuration's submodel tied to
  // the volume's own. The electrolyte configurations fill PELIQ or PEFLASH2
  // in place of PLIQ or PFLASH2, whose element 1 is then absent: no links.
  const PolymerRefs own{nullptr, &ZMOMC, &SEGMENTS, &SFLOWC, &SMOMC};
  // Each configuration reserves three labels, passed over or not: Vapor-Liquid has 200 to 202, and
  // Liquid-FreeWater, the sixth, has 215 to 217, right below the 218 of the distribution weights.
  // The search stops at the first match, and Solid-Only matches none.
  int k = 200;
  for (const PolymerCase& m : PolymerCases()) {
    if (s.Is(VALIDPHASES, m.phases)) {
      if (KX_Type* element = FirstElement(*m.array, read(*m.set))) PolymerLinks(s, 107, k, PolymerOf(*element), own);
      break;
    }
    k += 3;
  }

  const KX_SetValue& polymer = read(POLYMER);
  // The distribution weights, balanced over the polymer's flows.
  if (s.Is(*DISTRIBUTION, "On")) {
    for (KX_IntegerSetIter r(read(RSET)); r.Next();) {
      KX_REALVARIABLE& w = (*OUT_P_W)(r.v());
      for (KX_StringSetIter c(polymer); c.Next();) {
        KX_REALVARIABLE& mc = (*MC)(c.v());
        s.Eq(107, "KX_Eqn218",
             Ex(1000) * (Ex(w.DERIVATIVE()) * Ex(mc) + Ex(w) * Ex(mc.DERIVATIVE())) -
                 Ex(1000) * (inMass(c.v()) * Ex((*IN_F_W)(r.v())) - outMass(c.v()) * Ex(w)));
      }
    }
  }
  // The moments tied to the outlet's moment attributes through their
  // scales; a scale the volume is not given (absent from POLSCALESET or
  // zero) counts as 1. A moment whose attribute the outlet does not carry
  // is held at zero (unary plus), as the second moment is without its
  // attribute: its tie would read outlet elements that are not there.
  auto scaled = [&](Ex moment, const char* scale) {
    if ((scale <= read(POLSCALESET)) && read((*POLSCALES)(scale)) != 0.0)
      return std::move(moment) / Ex((*POLSCALES)(scale));
    return moment;
  };
  // The moment gets one equation whichever way the test goes, so the number of equations for it
  // does not change. The tie comes as a function and is called only if the attribute is carried,
  // because building it would index the outlet array.
  auto momentTie = [&](const char* label, bool carried, KX_VarParam& moment, const std::function<Ex()>& tied) {
    if (carried)
      s.Eq(107, label, tied());
    else
      s.Eq(107, label, +Ex(moment));
  };
  const bool noSites = read(SITES) == KX_SetValue(static_cast<unsigned short>(8));
  // Without sites the attributes are totals for the polymer, and the moments are tied to ZMOM,
  // SFLOW and SMOM. The branch returns, so the per-site equations below are not sent as well.
  if (noSites) {
    for (KX_StringSetIter a(read(ATTS)); a.Next();)
      attribute(107, "KX_Eqn219", "KX_Eqn220", polymer, (*MSCALAR)(a.v()), (*OUT_P_POLSCALAR)(a.v()),
                (*IN_F_POLSCALAR)(a.v()));
    for (KX_StringSetIter a(read(SEGATTS)); a.Next();)
      for (KX_StringSetIter g(read(SEGMENTS)); g.Next();)
        attribute(107, "KX_Eqn221", "KX_Eqn222", polymer, (*MSEG)(g.v(), a.v()), (*OUT_P_POLSEG)(g.v(), a.v()),
                  (*IN_F_POLSEG)(g.v(), a.v()));
    // ZMOMC and SFLOWC take a factor of 0.001 before their scale and SMOMC does not. With ZMOMC at
    // 4000 and a scale of 2, the outlet's ZMOM is 4000 * 0.001 / 2 = 2.
    momentTie("KX_Eqn223", "ZMOM" <= read(ATTS), ZMOMC,
              [&] { return scaled(Ex(0.001) * Ex(ZMOMC), "ZMOM") - Ex((*OUT_P_POLSCALAR)("ZMOM")); });
    const bool flows = "SFLOW" <= read(SEGATTS);
    for (KX_StringSetIter g(read(SEGMENTS)); g.Next();)
      momentTie("KX_Eqn224", flows, (*SFLOWC)(g.v()), [&] {
        return scaled(Ex(0.001) * Ex((*SFLOWC)(g.v())), "SFLOW") - Ex((*OUT_P_POLSEG)(g.v(), "SFLOW"));
      });
    // Here the branch is written out because the zero form has its own label, 226, whereas the
    // moments above use one label for both forms.
    if ("SMOM" <= read(ATTS))
      s.Eq(107, "KX_Eqn225", scaled(Ex(SMOMC), "SMOM") - Ex((*OUT_P_POLSCALAR)("SMOM")));
    else
      s.Eq(107, "KX_Eqn226", +Ex(SMOMC));
    return;
  }
  // With sites each attribute is held once per site, and segment attributes once per segment and
  // site.
  for (KX_IntegerSetIter site(read(SITES)); site.Next();) {
    for (KX_StringSetIter a(read(SITEATTS)); a.Next();)
      attribute(107, "KX_Eqn227", "KX_Eqn228", polymer, (*MSITE)(site.v(), a.v()), (*OUT_P_POLSITE)(site.v(), a.v()),
                (*IN_F_POLSITE)(site.v(), a.v()));
    for (KX_StringSetIter a(read(SITESEGATTS)); a.Next();)
      for (KX_StringSetIter g(read(SEGMENTS)); g.Next();)
        attribute(107, "KX_Eqn229", "KX_Eqn230", polymer, (*MSITESEG)(g.v(), site.v(), a.v()),
                  (*OUT_P_POLSITESEG)(g.v(), site.v(), a.v()), (*IN_F_POLSITESEG)(g.v(), site.v(), a.v()));
  }
  // The volume keeps one moment for the whole polymer, so it is compared with the sum of the
  // outlet's values over the sites. The sets tested are the site ones, because the names with the
  // extra S are looked up in them.
  momentTie("KX_Eqn231", "SZMOM" <= read(SITEATTS), ZMOMC,
            [&] { return scaled(Ex(0.001) * Ex(ZMOMC), "SZMOM") - SiteMoments(read, "SZMOM"); });
  const bool siteFlows = "SSFLOW" <= read(SITESEGATTS);
  for (KX_StringSetIter g(read(SEGMENTS)); g.Next();)
    momentTie("KX_Eqn232", siteFlows, (*SFLOWC)(g.v()),
              [&] { return scaled(Ex(0.001) * Ex((*SFLOWC)(g.v())), "SSFLOW") - SegmentFlows(read, g.v()); });
  if ("SSMOM" <= read(SITEATTS))
    s.Eq(107, "KX_Eqn233", scaled(Ex(SMOMC), "SSMOM") - SiteMoments(read, "SSMOM"));
  else
    s.Eq(107, "KX_Eqn234", +Ex(SMOMC));
}

namespace {
bool Empty(const RQValue& set) { return set == KX_SetValue(static_cast<unsigned short>(8)); }
}  // namespace

// Gives VSOLID, SUM_NC and SUM_CI an equation in every case. PhaseHoldups uses them in its volume
// and energy relations without asking whether solids exist, so they are set to zero when there are
// none.
void KX_CALVANEDYNVOL::Solids(EqnSink& s, const Reading& read) {
  if (!s.Is(SOLIDSPRESENT, "Yes")) {
    s.Eq(108, "KX_Eqn235", +Ex(VSOLID));
    s.Eq(108, "KX_Eqn236", +Ex(SUM_NC));
    s.Eq(108, "KX_Eqn237", +Ex(SUM_CI));
    return;
  }
  // From here on both part volumes are read, so a class of solids without substreams has to set
  // its own volume to zero along with its sum, as the two branches below do.
  s.Eq(108, "KX_Eqn238", Ex(VSOLID) - (Ex(VCI) + Ex(VNC)));
  if (Empty(read(NCSOLID))) {
    s.Eq(108, "KX_Eqn239", +Ex(SUM_NC));
    s.Eq(108, "KX_Eqn240", +Ex(VNC));
  } else {
    NcSolids(s, read);
  }
  if (Empty(read(CISOLID))) {
    s.Eq(108, "KX_Eqn263", +Ex(SUM_CI));
    s.Eq(108, "KX_Eqn264", +Ex(VCI));
  } else {
    CiSolids(s, read);
  }
}

// Sends the equations of the NC solids: density, outflow, dynamic balances, and then the ties from
// held amounts to outlet values. Solids calls it when there is a substream. Balances and ties come
// in pairs: the balance moves the holdup, and the tie gives the outlet's fraction or analysis from
// it.
void KX_CALVANEDYNVOL::NcSolids(EqnSink& s, const Reading& read) {
  KX_STRINGSET& ncNames = *NCSOLIDS;
  const KX_SetValue& nc = read(ncNames);
  const KX_SetValue& substreams = read(NCSOLID);
  const KX_SetValue& proxComps = read(*PROXANALCOMPS);
  const KX_SetValue& proxAtts = read(*PROXANALATTS);
  const KX_SetValue& ultComps = read(*ULTANALCOMPS);
  const KX_SetValue& ultAtts = read(*ULTANALATTS);
  const KX_SetValue& sulfComps = read(*SULFANALCOMPS);
  const KX_SetValue& sulfAtts = read(*SULFANALATTS);
  const KX_SetValue& genComps = read(*GENANALCOMPS);
  const KX_SetValue& genAtts = read(*GENANALATTS);
  auto rate = [&](KX_REALVARIABLE& holdup) { return Ex(holdup.DERIVATIVE()) * (Ex(3600) / Ex(TIMESCALER)); };

  // The density of the NC solids (kg/m3) from their state, composition and
  // analyses; each analysis passed component index fastest.
  Procedure<KXProc_PDENS_MASS_NCSOLID>(
      s, CallSite("KX_Eqn241"),
      [&](Args& a) {
        a.Argument(T);
        a.Argument(P);
        a.Argument();
        a.SetDimensionSize(SetSize(nc));
        for (KX_StringSetIter c(nc); c.Next();) a.Element((*OUT_P_ZM_NC)(c.v()));
        auto analysis = [&](KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>& values, const KX_SetValue& comps,
                            const KX_SetValue& atts) {
          // Two sizes are declared, components first, and the loops must run in the matching
          // order. With two components and two attributes the elements go first component and
          // second component for attribute one, then the same for attribute two. Swapping the
          // loops would mix up the values without an error in the count.
          a.Argument();
          a.SetDimensionSize(SetSize(comps));
          a.SetDimensionSize(SetSize(atts));
          for (KX_StringSetIter at(atts); at.Next();)
            for (KX_StringSetIter c(comps); c.Next();) a.Element((*values)(c.v(), at.v()));
        };
        analysis(OUT_P_PROXANAL, proxComps, proxAtts);
        analysis(OUT_P_ULTANAL, ultComps, ultAtts);
        analysis(OUT_P_SULFANAL, sulfComps, sulfAtts);
        analysis(OUT_P_GENANAL, genComps, genAtts);
        a.Argument(RHOM_NC);
      },
      &*NCSOLIDS);

  // The outlet NC mass flow of each substream: the outlet's mass flow times
  // the NC share of the held mass (kg/h; CI held mass from SUM_CI kmol).
  auto ciOutMass = [&] { return CiOutletMass(read); };
  auto ciMolarMass = [&] { return CiMolarMasses(read); };
  // The outflow stands on both sides because it is part of the total mass leaving. With 10 kmol/h
  // at 20 kg/kmol, 100 kg of fluid and 50 kg of NC solids held and no CI solids, the share is 1/3,
  // and out = (200 + out) / 3 gives 100 kg/h.
  auto outflow = [&](const char* label, KX_VarParam& flow, KX_VarParam& mw, KX_VarParam& held) {
    for (KX_IntegerSetIter n(substreams); n.Next();) {
      KX_VarParam& out = (*OUT_P_FM_NC)(n.v());
      s.Eq(108, label,
           Ex(out) - (Ex(flow) * Ex(mw) + Ex(out) + ciOutMass()) * Ex(SUM_NC) /
                         (Ex(held) * Ex(mw) + Ex(SUM_CI) * ciMolarMass() + Ex(SUM_NC)));
    }
  };
  // The carrier is the liquid in which the solids move. With a vapour and one liquid it is the
  // liquid part of the outflow and of the holdup, so vapour leaving takes no solids along.
  if (s.Is(VALIDPHASES, "Liquid-Only"))
    outflow("KX_Eqn242", OUT_P_F, MWL, M);
  else if (s.Is(VALIDPHASES, "Liquid-FreeWater") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater"))
    outflow("KX_Eqn243", OUT_P_F, MWL1, ML1);
  else if (s.Is(VALIDPHASES, "Vapor-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-Liquid"))
    outflow("KX_Eqn244", FL_OUT, MWL, ML);

  // The coal analyses are addressed by the proximate components in the
  // ultimate and sulfur arrays too, and by the NC components' holdups and
  // fractions: only components and attributes those arrays hold are
  // reached; an equation that would read another is left out, and
  // reported.
  ReportAnalysisGaps(read);
  auto in = [](const char* text, const KX_SetValue& set) { return (text <= set) != 0; };
  const bool moisture = in("MOISTURE", proxAtts);
  auto withNc = [&](const char* c) { return in(c, nc); };
  for (KX_StringSetIter c(proxComps); c.Next();) {
    // Ash stands in both analyses. The ultimate value has its own balance below, and this tie
    // passes it to the proximate one.
    if (in(c.v(), ultComps) && in("ASH", proxAtts) && in("ASH", ultAtts))
      s.Eq(108, "KX_Eqn245", Ex((*OUT_P_PROXANAL)(c.v(), "ASH")) - Ex((*OUT_P_ULTANAL)(c.v(), "ASH")));
    // Total sulfur is the sum of the forms in the sulfur analysis, which have their own balances
    // below, so the ultimate sulfur follows from them.
    if (in(c.v(), ultComps) && in("SULFUR", ultAtts) && in(c.v(), sulfComps))
      s.Eq(108, "KX_Eqn246", Ex((*OUT_P_ULTANAL)(c.v(), "SULFUR")) - SulfurAnalysis(read, c.v()));
  }
  // Outflow less SIGMAFMZM_NC, the component's inflow. The holdup is not indexed by substream, so
  // each substream's equation works on the same M_NC.
  for (KX_StringSetIter c(nc); c.Next();)
    for (KX_IntegerSetIter n(substreams); n.Next();)
      s.Eq(108, "KX_Eqn247",
           rate((*M_NC)(c.v())) + (Ex((*OUT_P_FM_NC)(n.v())) * Ex((*OUT_P_ZM_NC)(c.v())) - Ex((*SIGMAFMZM_NC)(c.v()))));
  // The size distribution equations are sent, here and in the ties below, for a PSDNC of 1. The
  // intervals run from 1 to NINTERVALSNC.
  const bool psd = read(PSDNC) == 1;
  const KX_SetValue intervals = KX_IntSetValue(1, read(*NINTERVALSNC));
  if (psd)
    for (KX_IntegerSetIter j(intervals); j.Next();)
      for (KX_IntegerSetIter n(substreams); n.Next();)
        s.Eq(108, "KX_Eqn248",
             rate((*WM_NC)(j.v())) +
                 (Ex((*OUT_P_FM_NC)(n.v())) * Ex((*OUT_P_PSD_NC)(j.v())) - Ex((*SIGMAFMPSD_NC)(j.v()))));

  // Proximate attributes other than ash and moisture, ultimate ones other
  // than sulfur: on the dry basis.
  KX_StrSetValue proxDry(proxAtts);
  proxDry -= KX_StrSetValue("ASH\"MOISTURE\"");
  KX_StrSetValue ultDry(ultAtts);
  ultDry -= "SULFUR";
  auto moistureOf = [&](const char* c) { return Ex((*OUT_P_PROXANAL)(c, "MOISTURE")); };
  // Moisture is a percentage: 10 gives a dry share of 0.9. An attribute of 40 percent on the dry
  // basis in 100 kg of held solid is then 0.01 * 40 * 100 * 0.9 = 36 kg.
  auto dry = [&](const char* c) { return Ex(1) - Ex(0.01) * moistureOf(c); };
  auto ncOut = [&](int n, const char* c) { return Ex((*OUT_P_FM_NC)(n)) * Ex((*OUT_P_ZM_NC)(c)); };
  for (KX_StringSetIter c(proxComps); c.Next();) {
    // The equations of this loop read the component's mass fraction and its moisture, so a
    // component lacking either is passed over as a whole. The loop of ties further down has the
    // same test, which keeps balances and ties paired.
    if (!withNc(c.v()) || !moisture) continue;
    // Moisture is a share of the wet solid, so it takes no dry factor. The 0.01 applies to the
    // inflow sum as well, so that sum has to be weighted with percentages too.
    for (KX_IntegerSetIter n(substreams); n.Next();)
      s.Eq(108, "KX_Eqn249",
           rate((*MPROX)(c.v(), "MOISTURE")) -
               Ex(0.01) * (Ex((*SIGMAFMZM_NC_PROX)(c.v(), "MOISTURE")) - ncOut(n.v(), c.v()) * moistureOf(c.v())));
    for (KX_StringSetIter a(proxDry); a.Next();)
      for (KX_IntegerSetIter n(substreams); n.Next();)
        s.Eq(108, "KX_Eqn250",
             rate((*MPROX)(c.v(), a.v())) -
                 Ex(0.01) * (Ex((*SIGMAFMZM_NC_PROX)(c.v(), a.v())) -
                             ncOut(n.v(), c.v()) * (Ex((*OUT_P_PROXANAL)(c.v(), a.v())) * dry(c.v()))));
    if (in(c.v(), ultComps))
      for (KX_StringSetIter a(ultDry); a.Next();)
        for (KX_IntegerSetIter n(substreams); n.Next();)
          s.Eq(108, "KX_Eqn251",
               rate((*MULT)(c.v(), a.v())) -
                   Ex(0.01) * (Ex((*SIGMAFMZM_NC_ULT)(c.v(), a.v())) -
                               ncOut(n.v(), c.v()) * (Ex((*OUT_P_ULTANAL)(c.v(), a.v())) * dry(c.v()))));
    if (in(c.v(), sulfComps))
      for (KX_StringSetIter a(sulfAtts); a.Next();)
        for (KX_IntegerSetIter n(substreams); n.Next();)
          s.Eq(108, "KX_Eqn252",
               rate((*MSULF)(c.v(), a.v())) -
                   Ex(0.01) * (Ex((*SIGMAFMZM_NC_SULF)(c.v(), a.v())) -
                               ncOut(n.v(), c.v()) * (Ex((*OUT_P_SULFANAL)(c.v(), a.v())) * dry(c.v()))));
  }
  // The general analysis is used as given, without a dry factor, so it does not need the moisture
  // attribute and its components are tested against the NC list alone.
  for (KX_StringSetIter c(genComps); c.Next();) {
    if (!withNc(c.v())) continue;
    for (KX_StringSetIter a(genAtts); a.Next();)
      for (KX_IntegerSetIter n(substreams); n.Next();)
        s.Eq(108, "KX_Eqn253",
             rate((*MGEN)(c.v(), a.v())) - Ex(0.01) * (Ex((*SIGMAFMZM_NC_GEN)(c.v(), a.v())) -
                                                       ncOut(n.v(), c.v()) * Ex((*OUT_P_GENANAL)(c.v(), a.v()))));
  }

  // The NC holdups from the total (kg).
  s.Eq(108, "KX_Eqn254", Ex(SUM_NC) - NcHoldups(read));
  for (KX_StringSetIter c(nc); c.Next();)
    s.Eq(108, "KX_Eqn255", Ex((*M_NC)(c.v())) - Ex((*OUT_P_ZM_NC)(c.v())) * Ex(SUM_NC));
  if (psd)
    for (KX_IntegerSetIter j(intervals); j.Next();)
      s.Eq(108, "KX_Eqn256", Ex((*WM_NC)(j.v())) - Ex((*OUT_P_PSD_NC)(j.v())) * Ex(SUM_NC));
  for (KX_StringSetIter c(proxComps); c.Next();) {
    if (!withNc(c.v()) || !moisture) continue;
    // The ties use the held mass of the component where the balances use its outflow, with the
    // same percentage and dry factors. A change to the basis in one must be made in the other.
    KX_VarParam& held = (*M_NC)(c.v());
    s.Eq(108, "KX_Eqn257", Ex((*MPROX)(c.v(), "MOISTURE")) - Ex(0.01) * (moistureOf(c.v()) * Ex(held)));
    for (KX_StringSetIter a(proxDry); a.Next();)
      s.Eq(108, "KX_Eqn258",
           Ex((*MPROX)(c.v(), a.v())) - Ex(0.01) * (Ex((*OUT_P_PROXANAL)(c.v(), a.v())) * Ex(held) * dry(c.v())));
    if (in(c.v(), ultComps))
      for (KX_StringSetIter a(ultDry); a.Next();)
        s.Eq(108, "KX_Eqn259",
             Ex((*MULT)(c.v(), a.v())) - Ex(0.01) * (Ex((*OUT_P_ULTANAL)(c.v(), a.v())) * Ex(held) * dry(c.v())));
    if (in(c.v(), sulfComps))
      for (KX_StringSetIter a(sulfAtts); a.Next();)
        s.Eq(108, "KX_Eqn260",
             Ex((*MSULF)(c.v(), a.v())) - Ex(0.01) * (Ex((*OUT_P_SULFANAL)(c.v(), a.v())) * Ex(held) * dry(c.v())));
  }
  for (KX_StringSetIter c(genComps); c.Next();) {
    if (!withNc(c.v())) continue;
    for (KX_StringSetIter a(genAtts); a.Next();)
      s.Eq(108, "KX_Eqn261",
           Ex((*MGEN)(c.v(), a.v())) - Ex(0.01) * (Ex((*OUT_P_GENANAL)(c.v(), a.v())) * Ex((*M_NC)(c.v()))));
  }
  // The NC volume (m3) from the held mass (kg, 0.001 to t) and the density.
  s.Eq(108, "KX_Eqn262", Ex(VNC) - Ex(0.001) * Ex(SUM_NC) / Ex(RHOM_NC));
}

// Repeats the tests by which NcSolids leaves equations out and reports the names concerned. It
// sends no equation and changes no set. The label lists in its texts are written by hand, so they
// have to follow changes to the conditions or numbers in NcSolids.
void KX_CALVANEDYNVOL::ReportAnalysisGaps(const Reading& read) {
  const KX_SetValue& nc = read(static_cast<KX_STRINGSET&>(*NCSOLIDS));
  const KX_SetValue& proxComps = read(*PROXANALCOMPS);
  const KX_SetValue& proxAtts = read(*PROXANALATTS);
  const KX_SetValue& ultComps = read(*ULTANALCOMPS);
  const KX_SetValue& ultAtts = read(*ULTANALATTS);
  const KX_SetValue& sulfComps = read(*SULFANALCOMPS);
  const KX_SetValue& genComps = read(*GENANALCOMPS);
  // Reported with the arrays that lack the names ("A has", "A and B have")
  // and the equations left out for them ("KX_Eqn1 is", "KX_Eqn1 and KX_Eqn2
  // are").
  const auto components = [&](const KX_SetValue& names, const char* namesText, const KX_SetValue& held,
                              const char* heldText, const char* arraysHave, const char* labelsAre) {
    ReportNamesNotHeld(FullName(), names, namesText, held, heldText,
                       std::string(arraysHave) + " no element for them, and " + labelsAre + " left out for them");
  };
  const char* const ncText = "NCSOLIDS's component list";
  components(proxComps, "PROXANALCOMPS", ultComps, "ULTANALCOMPS", "OUT_P_ULTANAL, SIGMAFMZM_NC_ULT and MULT have",
             "KX_Eqn245, KX_Eqn246, KX_Eqn251 and KX_Eqn259 are");
  components(proxComps, "PROXANALCOMPS", sulfComps, "SULFANALCOMPS", "OUT_P_SULFANAL, SIGMAFMZM_NC_SULF and MSULF have",
             "KX_Eqn246, KX_Eqn252 and KX_Eqn260 are");
  components(proxComps, "PROXANALCOMPS", nc, ncText, "OUT_P_ZM_NC and M_NC have",
             "KX_Eqn249 to KX_Eqn252 and KX_Eqn257 to KX_Eqn260 are");
  components(genComps, "GENANALCOMPS", nc, ncText, "OUT_P_ZM_NC and M_NC have", "KX_Eqn253 and KX_Eqn261 are");
  // The literal attributes, read for every proximate component.
  if (Empty(proxComps)) return;
  const auto attribute = [&](const char* name, const KX_SetValue& held, const char* heldText, const char* arraysHave,
                             const char* labelsAre) {
    // The attributes are needed by fixed name and not through a set, so each is tested on its own.
    // Ash is tested in two sets because Eqn245 reads it from both analyses.
    if (!(name <= held))
      ReportFault(FullName() + ": " + heldText + " does not hold \"" + name + "\": " + arraysHave +
                  " no element for it, and " + labelsAre + " left out");
  };
  attribute("ASH", proxAtts, "PROXANALATTS", "OUT_P_PROXANAL has", "KX_Eqn245 is");
  attribute("ASH", ultAtts, "ULTANALATTS", "OUT_P_ULTANAL has", "KX_Eqn245 is");
  attribute("SULFUR", ultAtts, "ULTANALATTS", "OUT_P_ULTANAL has", "KX_Eqn246 is");
  attribute("MOISTURE", proxAtts, "PROXANALATTS", "OUT_P_PROXANAL, SIGMAFMZM_NC_PROX and MPROX have",
            "KX_Eqn249 to KX_Eqn252 and KX_Eqn257 to KX_Eqn260 are");
}

// Pairs each phase configuration with its submodel array and the set that indexes it. The order
// fixes the labels of the moment links, three for each entry from 200 on, so a new entry would run
// into label 218.
std::vector<KX_CALVANEDYNVOL::PolymerCase> KX_CALVANEDYNVOL::PolymerCases() {
  return {
      {"Vapor-Liquid", &PFLASH2, &KX_PFLASH2_SET1},
      {"Vapor-Liquid-FreeWater", &PFLASH2W, &KX_PFLASH2W_SET1},
      {"Vapor-Liquid-Liquid", &PFLASH3, &KX_PFLASH3_SET1},
      {"Vapor-Only", &PVAP, &KX_PVAP_SET1},
      {"Liquid-Only", &PLIQ, &KX_PLIQ_SET1},
      {"Liquid-FreeWater", &PLIQW, &KX_PLIQW_SET1},
  };
}

// Groups four members for each of ten attribute families: the component set, the holdup, the
// outlet values and the inflow. CiSolids walks the list twice and numbers by position, so the
// first family has labels 271 and 284 and the last has 280 and 293.
std::vector<KX_CALVANEDYNVOL::AttributeFamily> KX_CALVANEDYNVOL::AttributeFamilies() {
  return {{&CAUSR1COMPS, &MCAUSR1, &OUT_P_CAUSR1, &SIGMAFZ_CI_CAUSR1},
          {&CAUSR2COMPS, &MCAUSR2, &OUT_P_CAUSR2, &SIGMAFZ_CI_CAUSR2},
          {&CAUSR3COMPS, &MCAUSR3, &OUT_P_CAUSR3, &SIGMAFZ_CI_CAUSR3},
          {&CAUSR4COMPS, &MCAUSR4, &OUT_P_CAUSR4, &SIGMAFZ_CI_CAUSR4},
          {&CAUSR5COMPS, &MCAUSR5, &OUT_P_CAUSR5, &SIGMAFZ_CI_CAUSR5},
          {&CAUSRACOMPS, &MCAUSRA, &OUT_P_CAUSRA, &SIGMAFZ_CI_CAUSRA},
          {&CAUSRBCOMPS, &MCAUSRB, &OUT_P_CAUSRB, &SIGMAFZ_CI_CAUSRB},
          {&CAUSRCCOMPS, &MCAUSRC, &OUT_P_CAUSRC, &SIGMAFZ_CI_CAUSRC},
          {&CAUSRDCOMPS, &MCAUSRD, &OUT_P_CAUSRD, &SIGMAFZ_CI_CAUSRD},
          {&CAUSRECOMPS, &MCAUSRE, &OUT_P_CAUSRE, &SIGMAFZ_CI_CAUSRE}};
}

// Sends the equations of the CI solids in the same sequence as NcSolids, but on a mole basis, so
// molecular weights come in wherever mass is needed. Solids calls it when CISOLID holds at least
// one substream, and the choice of the first substream below relies on that.
void KX_CALVANEDYNVOL::CiSolids(EqnSink& s, const Reading& read) {
  KX_STRINGSET& ciNames = *CISOLIDS;
  const KX_SetValue& ci = read(ciNames);
  const KX_SetValue& substreams = read(CISOLID);
  auto rate = [&](KX_REALVARIABLE& holdup) { return Ex(holdup.DERIVATIVE()) * (Ex(3600) / Ex(TIMESCALER)); };

  // The molar density of the CI solids (kmol/m3).
  Procedure<KXProc_PDENS_MOL_CISOL>(
      s, CallSite("KX_Eqn265"),
      [&](Args& a) {
        a.Argument(T);
        a.Argument(P);
        a.Argument();
        a.SetDimensionSize(SetSize(ci));
        for (KX_StringSetIter c(ci); c.Next();) a.Element((*OUT_P_Z_CI)(c.v()));
        a.Argument(RHO_CI);
      },
      &*CISOLIDS);

  // The outlet CI mole flow of each substream: the outlet's mass flow times
  // SUM_CI over the held mass.
  auto ncOutMass = [&] { return NcOutletMass(read); };
  // A mole flow obtained from a mass share, again with the unknown on both sides. With 200 kg/h of
  // fluid, 100 kg of it held, 1 kmol of CI solids at 50 kg/kmol and no NC solids, out = (200 + 50
  // * out) / 150 gives 2 kmol/h.
  auto outflow = [&](const char* label, KX_VarParam& flow, KX_VarParam& mw, KX_VarParam& held) {
    for (KX_IntegerSetIter i(substreams); i.Next();) {
      KX_VarParam& out = (*OUT_P_F_CI)(i.v());
      KX_VarParam& mwCi = (*MW_CI)(i.v());
      s.Eq(108, label,
           Ex(out) - (Ex(flow) * Ex(mw) + ncOutMass() + Ex(out) * Ex(mwCi)) * Ex(SUM_CI) /
                         (Ex(held) * Ex(mw) + Ex(SUM_CI) * Ex(mwCi) + Ex(SUM_NC)));
    }
  };
  if (s.Is(VALIDPHASES, "Liquid-Only"))
    outflow("KX_Eqn266", OUT_P_F, MWL, M);
  else if (s.Is(VALIDPHASES, "Liquid-FreeWater") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater"))
    outflow("KX_Eqn267", OUT_P_F, MWL1, ML1);
  else if (s.Is(VALIDPHASES, "Vapor-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-Liquid"))
    outflow("KX_Eqn268", FL_OUT, MWL, ML);

  // The outlet's mole flow times the mole fraction, less the component's inflow. The holdup is
  // shared by the substreams, as with the NC solids.
  for (KX_StringSetIter c(ci); c.Next();)
    for (KX_IntegerSetIter i(substreams); i.Next();)
      s.Eq(108, "KX_Eqn269",
           rate((*M_CI)(c.v())) + (Ex((*OUT_P_F_CI)(i.v())) * Ex((*OUT_P_Z_CI)(c.v())) - Ex((*SIGMAFZ_CI)(c.v()))));
  // The size distribution is on a mass basis with the molecular weight of
  // the first CI substream (substream 1 when the set holds it).
  KX_IntegerSetIter firstOf(substreams);
  // The iterator has no element until it is moved on once, so this must come before its value is
  // read.
  firstOf.Next();
  KX_VarParam& psdWeight = (*MW_CI)(firstOf.v());
  const bool psd = read(PSDCI) == 1;
  const KX_SetValue intervals = KX_IntSetValue(1, read(*NINTERVALSCI));
  if (psd)
    for (KX_IntegerSetIter k(intervals); k.Next();)
      for (KX_IntegerSetIter i(substreams); i.Next();)
        s.Eq(108, "KX_Eqn270",
             rate((*WM_CI)(k.v())) +
                 (Ex((*OUT_P_F_CI)(i.v())) * Ex(psdWeight) * Ex((*OUT_P_PSD_CI)(k.v())) - Ex((*SIGMAFPSD_CI)(k.v()))));

  // The user attributes: only components the CI component list holds.
  const std::vector<AttributeFamily> families = AttributeFamilies();
  const KX_SetValue& atts = read(*CAUSRATTS);
  // The intersection works on a copy, so the family's own set stays as it is. Components outside
  // the CI list have no mole fraction, holdup or molecular weight to read in the equations below.
  auto carried = [&](const AttributeFamily& f) {
    KX_StrSetValue names(read(**f.components));
    names *= ci;
    return names;
  };
  int label = 271;
  for (const AttributeFamily& f : families) {
    // The label is kept in a variable for the whole of the loops, because its text is passed by
    // pointer to each equation.
    const std::string l = EqnLabel(label++);
    for (KX_StringSetIter c(carried(f)); c.Next();)
      for (KX_StringSetIter a(atts); a.Next();)
        for (KX_IntegerSetIter i(substreams); i.Next();)
          s.Eq(108, l.c_str(),
               rate((**f.holdup)(c.v(), a.v())) + (Ex((*OUT_P_F_CI)(i.v())) * Ex((*OUT_P_Z_CI)(c.v())) *
                                                       (Ex((*MWS_CI)(c.v())) * Ex((**f.values)(c.v(), a.v()))) -
                                                   Ex((**f.inflow)(c.v(), a.v()))));
  }
  // With the ties below, the component holdups add up to SUM_CI and the mole fractions to one
  // while solids are held.
  s.Eq(108, "KX_Eqn281", Ex(SUM_CI) - CiHoldups(read));
  for (KX_StringSetIter c(ci); c.Next();)
    s.Eq(108, "KX_Eqn282", Ex((*M_CI)(c.v())) - Ex((*OUT_P_Z_CI)(c.v())) * Ex(SUM_CI));
  if (psd)
    for (KX_IntegerSetIter k(intervals); k.Next();)
      s.Eq(108, "KX_Eqn283", Ex((*WM_CI)(k.v())) - Ex((*OUT_P_PSD_CI)(k.v())) * Ex(SUM_CI) * Ex(psdWeight));
  label = 284;
  // The second walk over the families, in the same order and with the same filter, so each balance
  // sent above has its tie. Held amount is value times component holdup times molecular weight.
  for (const AttributeFamily& f : families) {
    const std::string l = EqnLabel(label++);
    for (KX_StringSetIter c(carried(f)); c.Next();)
      for (KX_StringSetIter a(atts); a.Next();)
        s.Eq(108, l.c_str(),
             Ex((**f.holdup)(c.v(), a.v())) -
                 Ex((**f.values)(c.v(), a.v())) * Ex((*M_CI)(c.v())) * Ex((*MWS_CI)(c.v())));
  }
  // The CI volume (m3).
  s.Eq(108, "KX_Eqn294", Ex(VCI) - Ex(SUM_CI) / Ex(RHO_CI));
}

// The runs the equations send that the numeric functions evaluate, each
// built here once (read: v while announcing, fv while sending).
Ex KX_CALVANEDYNVOL::ComponentHoldups(const Reading& read) {
  return Sum<KX_StringSetIter>(read(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*MC)(c.v())); });
}
// The amount that PhaseHoldups multiplies by the mixture enthalpy when true components are in use.
Ex KX_CALVANEDYNVOL::TrueComponentHoldups(const Reading& read) {
  return Sum<KX_StringSetIter>(read(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*MCP)(c.v())); });
}
Ex KX_CALVANEDYNVOL::NcHoldups(const Reading& read) {
  return Sum<KX_StringSetIter>(read(static_cast<KX_STRINGSET&>(*NCSOLIDS)),
                               [&](KX_StringSetIter& c) { return Ex((*M_NC)(c.v())); });
}
Ex KX_CALVANEDYNVOL::CiHoldups(const Reading& read) {
  return Sum<KX_StringSetIter>(read(static_cast<KX_STRINGSET&>(*CISOLIDS)),
                               [&](KX_StringSetIter& c) { return Ex((*M_CI)(c.v())); });
}
// Adds the molecular weights themselves, without flows. NcSolids multiplies the result by SUM_CI
// to get the held CI mass.
Ex KX_CALVANEDYNVOL::CiMolarMasses(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(CISOLID), [&](KX_IntegerSetIter& k) { return Ex((*MW_CI)(k.v())); });
}
// Mole flow times molecular weight over the substreams. NcSolids adds it to the fluid and NC flows
// to get the outlet's total mass flow.
Ex KX_CALVANEDYNVOL::CiOutletMass(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(CISOLID),
                                [&](KX_IntegerSetIter& k) { return Ex((*OUT_P_F_CI)(k.v())) * Ex((*MW_CI)(k.v())); });
}
// Needs no conversion factor, since kmol/h times GJ/kmol is already GJ/h, the unit of the energy
// balance.
Ex KX_CALVANEDYNVOL::CiEnthalpyOut(const Reading& read) {
  return Sum<KX_IntegerSetIter>(
      read(CISOLID), [&](KX_IntegerSetIter& i) { return Ex((*OUT_P_F_CI)(i.v())) * Ex((*OUT_P_H_CI)(i.v())); });
}
Ex KX_CALVANEDYNVOL::CiEnthalpyIn(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(CISOLID), [&](KX_IntegerSetIter& i) { return Ex((*SIGMAFH_CI)(i.v())); });
}
// Enthalpies per kmol without flows. The caller multiplies by SUM_CI to get the energy held, using
// the outlet's enthalpy for the solids in the volume.
Ex KX_CALVANEDYNVOL::CiEnthalpies(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(CISOLID), [&](KX_IntegerSetIter& i) { return Ex((*OUT_P_H_CI)(i.v())); });
}
// The counterpart of CiOutletMass for the CI outflow equation. The NC flows are already mass
// flows, so no molecular weight is needed.
Ex KX_CALVANEDYNVOL::NcOutletMass(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(NCSOLID), [&](KX_IntegerSetIter& j) { return Ex((*OUT_P_FM_NC)(j.v())); });
}
Ex KX_CALVANEDYNVOL::NcEnthalpyOut(const Reading& read) {
  // GJ/h from kg/h and kJ/kg.
  return Sum<KX_IntegerSetIter>(read(NCSOLID), [&](KX_IntegerSetIter& i) {
    return Ex(0.001) * (Ex((*OUT_P_FM_NC)(i.v())) * Ex((*OUT_P_HM_NC)(i.v())));
  });
}
Ex KX_CALVANEDYNVOL::NcEnthalpyIn(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(NCSOLID), [&](KX_IntegerSetIter& i) { return Ex((*SIGMAFMHM_NC)(i.v())); });
}
// Mass enthalpies without flows. PhaseHoldups applies SUM_NC and the factor 0.001.
Ex KX_CALVANEDYNVOL::NcEnthalpies(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(NCSOLID), [&](KX_IntegerSetIter& i) { return Ex((*OUT_P_HM_NC)(i.v())); });
}
// The attribute must be one that the outlet's site array holds. The callers test SITEATTS before
// they build the sum.
Ex KX_CALVANEDYNVOL::SiteMoments(const Reading& read, const char* attribute) {
  return Sum<KX_IntegerSetIter>(read(SITES),
                                [&](KX_IntegerSetIter& site) { return Ex((*OUT_P_POLSITE)(site.v(), attribute)); });
}
// The sum over the sites for one segment. It reads SSFLOW by name, so it must be called only if
// SITESEGATTS holds that attribute.
Ex KX_CALVANEDYNVOL::SegmentFlows(const Reading& read, const char* segment) {
  return Sum<KX_IntegerSetIter>(
      read(SITES), [&](KX_IntegerSetIter& site) { return Ex((*OUT_P_POLSITESEG)(segment, site.v(), "SSFLOW")); });
}
// Adds up the forms of sulfur of one component. The caller checks first that the sulfur analysis
// holds the component.
Ex KX_CALVANEDYNVOL::SulfurAnalysis(const Reading& read, const char* component) {
  return Sum<KX_StringSetIter>(read(*SULFANALATTS),
                               [&](KX_StringSetIter& a) { return Ex((*OUT_P_SULFANAL)(component, a.v())); });
}
