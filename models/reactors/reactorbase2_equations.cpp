// The equation section of the vessel reactor with solids and electrolytes,
// groups 1 to 190: the property submodels' links, the phase relations, the
// stirred-tank balances and holdups or the plug-flow residence time, the
// outlet flows, the energy balance, the heat transfer, the pressure, the
// vessel geometry and the outlet ports. Group 191, the solids, is in
// reactorbase2_solids.cpp.
#include "models/reactors/reactorbase2.h"
#include "models/reactors/vessel_common.h"

using namespace kx;

using vessel::kVapourLiquid;

namespace {

// "KX_Eqn" followed by n, as a label that lives for the statement.
struct Label {
  explicit Label(int n) : text(EqnLabel(n)) {}
  // The pointer reaches into this object's own string, so it dies with the label. Passing Label(k)
  // straight into Eq keeps it alive for the call; a stored pointer would dangle.
  operator const char*() const { return text.c_str(); }
  std::string text;
};

}  // namespace

// OutletFlows and PortLinks both branch on this one test, so the two keep treating the same phase
// cases as vapour with liquid.
bool KX_REACTORBASE2::VapourLiquid(EqnSink& s) {
  return s.Is(VALIDPHASES, {kVapourLiquid[0], kVapourLiquid[1], kVapourLiquid[2]});
}

// The order of the rows, and of the links within a row, fixes the group numbers, because Equations
// counts links as it goes. The nine rows hold 5, 5, 5, 5, 10, 10, 10, 13 and 13 links, which makes
// groups 1 to 76. A link added, dropped or moved here renumbers what follows, the outlet's groups
// included.
FlashCases KX_REACTORBASE2::InletCases() {
  using R = PropRole;
  // Enthalpy, pressure and composition of the mixed feed, then its
  // temperature and the further links of the case.
  auto head = [&](std::vector<FlashLink> more) {
    std::vector<FlashLink> links{{R::Enthalpy, &HIN}, {R::Pressure, &PIN}, {R::Mixture, &ZIN}, {R::Temperature, &TIN}};
    links.insert(links.end(), more.begin(), more.end());
    return links;
  };
  const std::vector<FlashLink> twoPhase = {{R::Liquid, &XIN},          {R::Vapor, &YIN},
                                           {R::VaporFraction, &VFIN},  {R::LiquidFraction, &LFIN},
                                           {R::VaporDensity, &RHOVIN}, {R::LiquidDensity, &RHOLIN}};
  const std::vector<FlashLink> threePhase = {
      {R::Liquid1, &X1IN},        {R::Liquid2, &X2IN},           {R::Vapor, &YIN},
      {R::VaporFraction, &VFIN},  {R::Liquid1Fraction, &LF1IN},  {R::Liquid2Fraction, &LF2IN},
      {R::VaporDensity, &RHOVIN}, {R::Liquid1Density, &RHOL1IN}, {R::Liquid2Density, &RHOL2IN}};
  // The single-phase rows tie RHOIN straight to the submodel's density. The rows with several
  // phases bring only the phase densities, and PlugFlow mixes those into RHOIN.
  return {
      {"Solid-Only", nullptr, &PSOLI, &KX_PSOLI_SET1, {}, head({{R::Density, &RHOIN}})},
      {"Vapor-Only", nullptr, &PVAPI, &KX_PVAPI_SET1, {}, head({{R::Density, &RHOIN}})},
      {"Liquid-Only", "No", &PLIQI, &KX_PLIQI_SET1, {}, head({{R::Density, &RHOIN}})},
      {"Liquid-Only", "Yes", &PELIQI, &KX_PELIQI_SET1, {}, head({{R::LiquidDensity, &RHOIN}})},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQWI,
       &KX_PLIQWI_SET1,
       {},
       head({{R::Liquid1, &X1IN},
             {R::Liquid2, &X2IN},
             {R::Liquid1Fraction, &LF1IN},
             {R::Liquid2Fraction, &LF2IN},
             {R::Liquid1Density, &RHOL1IN},
             {R::Liquid2Density, &RHOL2IN}})},
      {"Vapor-Liquid", "No", &PFLASH2I, &KX_PFLASH2I_SET1, {}, head(twoPhase)},
      {"Vapor-Liquid", "Yes", &PEFLASH2I, &KX_PEFLASH2I_SET1, {}, head(twoPhase)},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3I, &KX_PFLASH3I_SET1, {}, head(threePhase)},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2WI, &KX_PFLASH2WI_SET1, {}, head(threePhase)},
  };
}

// Numbering goes on from the inlet's 76 groups: 5, 5, 5, 6, 14, 13, 14, 18 and 18 links make
// groups 77 to 174. PhaseRelations starts at a fixed 175, so the total of 98 links here has to
// hold.
FlashCases KX_REACTORBASE2::OutletCases() {
  using R = PropRole;
  // Temperature, pressure and composition of the outlet, then the further
  // links of the case.
  auto head = [&](R composition, std::vector<FlashLink> more) {
    // The role of Z_OUT is a parameter because the electrolyte liquid submodel takes it as its
    // liquid composition, while the other rows take it as the mixture.
    std::vector<FlashLink> links{{R::Temperature, &T}, {R::Pressure, &P}, {composition, &Z_OUT}};
    links.insert(links.end(), more.begin(), more.end());
    return links;
  };
  const std::vector<FlashLink> twoPhase = {{R::Liquid, &X},           {R::Vapor, &Y},
                                           {R::VaporFraction, &VF},   {R::LiquidFraction, &LF},
                                           {R::LiquidEnthalpy, &HL},  {R::VaporEnthalpy, &HV},
                                           {R::Enthalpy, &H_OUT},     {R::VaporDensity, &RHOV},
                                           {R::LiquidDensity, &RHOL}, {R::LiquidMolarWeight, &MWL}};
  // GEN is linked only in the two "Yes" rows, Liquid-Only and Vapor-Liquid. The equations that use
  // GEN are therefore limited to those two phase cases.
  std::vector<FlashLink> electrolyteTwoPhase = twoPhase;
  electrolyteTwoPhase.push_back({R::Generation, &GEN});
  // The three-phase flashes (the free-water flash's last five links,
  // groups 170 to 174, follow its others at once).
  const std::vector<FlashLink> threePhase = {{R::Liquid1, &X1},
                                             {R::Liquid2, &X2},
                                             {R::Vapor, &Y},
                                             {R::VaporFraction, &VF},
                                             {R::Liquid1Fraction, &LF1},
                                             {R::Liquid2Fraction, &LF2},
                                             {R::Liquid1Enthalpy, &HL1},
                                             {R::Liquid2Enthalpy, &HL2},
                                             {R::VaporEnthalpy, &HV},
                                             {R::Enthalpy, &H_OUT},
                                             {R::VaporDensity, &RHOV},
                                             {R::Liquid1Density, &RHOL1},
                                             {R::Liquid2Density, &RHOL2},
                                             {R::Liquid1MolarWeight, &MWL1},
                                             {R::Liquid2MolarWeight, &MWL2}};
  // The single-phase rows tie the enthalpy to H, HV or HL, not to H_OUT, so group 175 has to carry
  // it over. The rows with several phases tie H_OUT directly.
  return {
      {"Solid-Only", nullptr, &PSOL, &KX_PSOL_SET1, {}, head(R::Mixture, {{R::Enthalpy, &H}, {R::Density, &RHO}})},
      {"Vapor-Only", nullptr, &PVAP, &KX_PVAP_SET1, {}, head(R::Mixture, {{R::Enthalpy, &HV}, {R::Density, &RHOV}})},
      {"Liquid-Only", "No", &PLIQ, &KX_PLIQ_SET1, {}, head(R::Mixture, {{R::Enthalpy, &HL}, {R::Density, &RHOL}})},
      {"Liquid-Only",
       "Yes",
       &PELIQ,
       &KX_PELIQ_SET1,
       {},
       head(R::Liquid, {{R::LiquidEnthalpy, &HL}, {R::LiquidDensity, &RHOL}, {R::Generation, &GEN}})},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQW,
       &KX_PLIQW_SET1,
       {},
       head(R::Mixture, {{R::Liquid1, &X1},
                         {R::Liquid2, &X2},
                         {R::Liquid1Fraction, &LF1},
                         {R::Liquid2Fraction, &LF2},
                         {R::Liquid1Enthalpy, &HL1},
                         {R::Liquid2Enthalpy, &HL2},
                         {R::Enthalpy, &H_OUT},
                         {R::Liquid1Density, &RHOL1},
                         {R::Liquid2Density, &RHOL2},
                         {R::Liquid1MolarWeight, &MWL1},
                         {R::Liquid2MolarWeight, &MWL2}})},
      {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, head(R::Mixture, twoPhase)},
      {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, {}, head(R::Mixture, electrolyteTwoPhase)},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, head(R::Mixture, threePhase)},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, head(R::Mixture, threePhase)},
  };
}

void KX_REACTORBASE2::Equations(EqnSink& s) {
  const Reading read{s.Sending()};
  KX_STRINGSET& names = *ComponentList;
  // Groups 1 to 174: the property submodel of the valid-phase case tied to
  // the reactor's variables, one group per link; the inlet's only for plug
  // flow with several feeds.
  const bool mixedPlugFlow = s.Is(RTYPE, "PFR") && s.val(NS) > 1;
  int group = 1;
  for (const FlashCase& c : InletCases()) {
    // Cases that are not selected are passed too, with a false flag, and the counter moves on by
    // their links all the same. A group number thus means the same link whichever phase case is
    // active: the outlet's Solid-Only row starts at 77 in each configuration.
    LinkEquations(s, names, c, mixedPlugFlow && CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), group, 9);
    group += static_cast<int>(c.links.size());
  }
  for (const FlashCase& c : OutletCases()) {
    LinkEquations(s, names, c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), group, 9);
    group += static_cast<int>(c.links.size());
  }
  PhaseRelations(s);
  if (s.Is(RTYPE, "CSTR"))
    TankBalances(s);
  else if (s.Is(RTYPE, "PFR"))
    PlugFlow(s);
  OutletFlows(s);
  EnergyBalance(s);
  // The two numbers are the group and the first equation label. EnergyBalance ends at label 295
  // and Geometry starts at 315, so the labels used by these two shared calls must stay between
  // them.
  vessel::HeatTransfer(s, *this, 181, 296);
  vessel::HeatStreamsAndPressure(s, *this, 182, 311);
  Geometry(s);
  PortLinks(s);
  Solids(s);
}

// Groups 175 to 177: the outlet enthalpy of a single phase, the two liquids'
// split and mixing rules, the tank volume.
void KX_REACTORBASE2::PhaseRelations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  // Closes H_OUT for the single-phase cases, whose submodel rows leave it open. For the other
  // cases H_OUT already has its link, and another equation would overdetermine it.
  if (s.Is(VALIDPHASES, "Solid-Only"))
    s.Eq(175, "KX_Eqn184", H_OUT - H);
  else if (s.Is(VALIDPHASES, "Vapor-Only"))
    s.Eq(175, "KX_Eqn185", H_OUT - HV);
  else if (s.Is(VALIDPHASES, "Liquid-Only"))
    s.Eq(175, "KX_Eqn186", H_OUT - HL);

  // The liquid is liquid 1 (fraction BETA) mixed with liquid 2: molar
  // volumes, compositions, enthalpies and molar weights by the split.
  auto mixingRules = [&](int k) {
    // Mole-weighted mean of the two liquids: with BETA 0.75 and values 20 and 40 it gives 0.75 *
    // 20 + 0.25 * 40 = 25.
    auto mixed = [&](Ex one, Ex two) { return BETA * std::move(one) + (1 - Ex(BETA)) * std::move(two); };
    // Molar volumes add up, densities do not. With BETA 0.5, RHOL1 50 and RHOL2 10 the mean volume
    // is 0.01 + 0.05 = 0.06, so RHOL is about 16.7 and not 30.
    s.Eq(176, Label(k), 1.0 - RHOL * (BETA / RHOL1 + (1 - Ex(BETA)) / RHOL2));
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(176, Label(k + 1), (*X)(c.v()) - mixed((*X1)(c.v()), (*X2)(c.v())));
    s.Eq(176, Label(k + 2), HL - mixed(HL1, HL2));
    s.Eq(176, Label(k + 3), MWL - mixed(MWL1, MWL2));
  };
  if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    // Without vapour the two liquids are the whole mixture, so liquid 1's fraction of the total is
    // also its share of the liquid.
    s.Eq(176, "KX_Eqn187", BETA - LF1);
    mixingRules(188);
  } else if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    // With vapour present LF can be below one, so BETA cannot simply equal LF1. It is left to the
    // procedure, which takes its arguments by position: LF1, LF, then BETA.
    Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn192"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(LF1);
      a.Argument(LF);
      a.Argument(BETA);
    });
    mixingRules(193);
    // The flash has no link for the total liquid fraction, so it is closed here as 1 - VF. The
    // stirred tank gets LF from its holdups, ML = ML1 + ML2 and ML = LF * M, and this equation
    // would be one too many there.
    if (!s.Is(RTYPE, "CSTR")) s.Eq(176, "KX_Eqn197", LF + (-1.0 + Ex(VF)));
  }

  if (s.Is(RTYPE, "CSTR")) {
    // With PFLAG set the tank is 5 % larger than V: a V of 10 gives a V_TANK of 10.5. OutletFlows
    // measures the liquid of a vapour-liquid tank against V_TANK, but a single phase against V.
    if (s.val(PFLAG))
      s.Eq(177, "KX_Eqn198", V_TANK - 1.05 * Ex(V));
    else
      s.Eq(177, "KX_Eqn199", V_TANK - V);
  }
}

// Group 178, stirred tank: the component balances (flows per hour, holdups
// kmol), the holdup's composition and closure, then the phase holdups.
void KX_REACTORBASE2::TankBalances(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  // The derivative is per unit of model time; the factor brings it to the hourly basis of the
  // flows it is added to.
  auto accumulation = [&](KX_Variable& holdup) { return holdup.DERIVATIVE() * vessel::PerHour(*this); };
  auto sumOf = [&](auto& array) { return ComponentTotal(s, array); };
  // FOUT and ZOUT are the source side of the tank's balances, while F_OUT and Z_OUT, with the
  // underscore, are what leaves the tank. Swapping the pairs would still compile but cancel the
  // feed against the outflow.
  auto fed = [&](const char* c) { return FOUT * (*ZOUT)(c); };
  const bool trueComponents = s.Is(RIVIDUVIV, "YES");
  // A single phase: one outlet at Z_OUT with the phase's overflow.
  auto singlePhase = [&](int k, KX_VarParam& overflow) {
    // Accumulation plus outflow less feed is zero. With 10 fed, 8 drawn and 1 overflowing, the
    // component's holdup grows by 1 kmol/hr.
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(178, Label(k), accumulation((*MC)(c.v())) + ((F_OUT + overflow) * (*Z_OUT)(c.v()) - fed(c.v())));
    // M has no equation of its own here. It follows from MC = M * Z_OUT together with the closure
    // below, which makes the fractions sum to one.
    for (KX_StringSetIter c(components); c.Next();) s.Eq(178, Label(k + 1), (*MC)(c.v()) - M * (*Z_OUT)(c.v()));
    s.Eq(178, Label(k + 2), -1.0 + sumOf(Z_OUT));
  };
  // With true components: the balance of MCP with the generation of the
  // chemistry, and MC from MCP (the loop set is the component set itself).
  auto trueBalance = [&](int k, auto outflows) {
    // The callback returns the net gain, feed less everything that leaves, so it carries the same
    // sign as the generation term.
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(178, Label(k), accumulation((*MCP)(c.v())) - (outflows(c.v()) + (*KTC * M) * (*GEN)(c.v())));
    // The TOL_MCP term matters when MCP is zero: the product would then be zero whatever GEN is,
    // while this term still lets a component formed by the chemistry have a holdup. With MCP 2 and
    // GEN 0.1, MC is 2.2 plus 0.1 * TOL_MCP.
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(178, Label(k + 1), (*MC)(c.v()) - ((*MCP)(c.v()) * (1.0 + Ex((*GEN)(c.v()))) + *TOL_MCP * (*GEN)(c.v())));
  };
  auto phaseSplit = [&](const char* c) {
    return (FL_OUT + FL_OVERFLOW) * (*X)(c) + ((FV_OUT + FV_OVERFLOW) * (*Y)(c)-fed(c));
  };
  auto byPhases = [&](int k) {
    for (KX_StringSetIter c(components); c.Next();) s.Eq(178, Label(k), accumulation((*MC)(c.v())) + phaseSplit(c.v()));
  };
  auto heldByPhases = [&](int k) {
    // Each component's holdup is shared between the phases by their compositions. X is the mixed
    // liquid, so the cases with two liquids can use the same form.
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(178, Label(k), (*MC)(c.v()) - (ML * (*X)(c.v()) + MV * (*Y)(c.v())));
    s.Eq(178, Label(k + 1), M - sumOf(MC));
  };
  if (s.Is(VALIDPHASES, "Solid-Only")) {
    // The argument is the first of the labels used: singlePhase takes three in a row, trueBalance
    // and heldByPhases two, byPhases one. The ranges must not overlap, as with 200 to 202 here and
    // 203 to 205 next.
    singlePhase(200, FS_OVERFLOW);
  } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
    singlePhase(203, FV_OVERFLOW);
  } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
    if (trueComponents) {
      trueBalance(206, [&](const char* c) { return fed(c) - (F_OUT + FL_OVERFLOW) * (*Z_OUT)(c); });
      // trueBalance covers only the balance and the step from MCP to MC, so the composition and
      // closure that singlePhase would bring are written out.
      for (KX_StringSetIter c(components); c.Next();) s.Eq(178, "KX_Eqn208", (*MC)(c.v()) - M * (*Z_OUT)(c.v()));
      s.Eq(178, "KX_Eqn209", -1.0 + sumOf(Z_OUT));
    } else {
      singlePhase(210, FL_OVERFLOW);
    }
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    // Both liquids leave together at the overall composition Z_OUT, so one balance on the mixture
    // is enough.
    singlePhase(213, FL_OVERFLOW);
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    if (trueComponents) {
      trueBalance(216, [&](const char* c) {
        return (fed(c) - (FV_OUT + FV_OVERFLOW) * (*Y)(c)) - (FL_OUT + FL_OVERFLOW) * (*X)(c);
      });
      heldByPhases(218);
    } else {
      byPhases(220);
      heldByPhases(221);
    }
  } else if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    byPhases(223);
    heldByPhases(224);
  }

  // The phase holdups from their densities and volumes, and from the phase
  // fractions.
  if (s.Is(VALIDPHASES, "Solid-Only")) {
    s.Eq(178, "KX_Eqn226", M - RHO * VS);
  } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
    // Vapour fills the whole vessel, so its volume is V itself and not a separate unknown.
    s.Eq(178, "KX_Eqn227", M - RHOV * V);
  } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
    s.Eq(178, "KX_Eqn228", M - RHOL * VL);
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    // Density gives each liquid's volume and the phase fraction gives its holdup, so the four
    // equations settle ML1, ML2, VL1 and VL2 once M is known.
    s.Eq(178, "KX_Eqn229", ML1 - RHOL1 * VL1);
    s.Eq(178, "KX_Eqn230", ML2 - RHOL2 * VL2);
    s.Eq(178, "KX_Eqn231", ML1 - LF1 * M);
    s.Eq(178, "KX_Eqn232", ML2 - LF2 * M);
    s.Eq(178, "KX_Eqn233", VL - (VL1 + VL2));
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    s.Eq(178, "KX_Eqn234", ML - RHOL * VL);
    s.Eq(178, "KX_Eqn235", MV - RHOV * VV);
    // Liquid, vapour and solids share the vessel: with V 10, VL 6 and VSOLID 1 the vapour is left
    // with 3.
    s.Eq(178, "KX_Eqn236", V - ((VL + VV) + VSOLID));
    s.Eq(178, "KX_Eqn237", ML - LF * M);
    s.Eq(178, "KX_Eqn238", MV - VF * M);
  } else if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    s.Eq(178, "KX_Eqn239", ML - RHOL * VL);
    s.Eq(178, "KX_Eqn240", MV - RHOV * VV);
    s.Eq(178, "KX_Eqn241", ML1 - RHOL1 * VL1);
    s.Eq(178, "KX_Eqn242", ML2 - RHOL2 * VL2);
    s.Eq(178, "KX_Eqn243", V - ((VL + VV) + VSOLID));
    s.Eq(178, "KX_Eqn244", ML - (ML1 + ML2));
    s.Eq(178, "KX_Eqn245", ML1 - LF1 * M);
    s.Eq(178, "KX_Eqn246", ML2 - LF2 * M);
    s.Eq(178, "KX_Eqn247", MV - VF * M);
    s.Eq(178, "KX_Eqn248", ML - LF * M);
  }
}

// Group 178, plug flow: the residence time, the inlet delayed by it, and
// the inlet's volumetric flow and molar density.
void KX_REACTORBASE2::PlugFlow(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  vessel::ResidenceTime(s, *this, 178, 249, 39);
  // TAU is scaled by the same factor as the accumulation terms, because Delay works in model time.
  // If the factor is 3600, a TAU of 0.5 delays by 1800.
  const Ex delay = TAU * vessel::PerHour(*this);
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(178, "KX_Eqn258", (*ZDELAY)(c.v()) - Delay((*ZIN)(c.v()), delay));
  // Only the state is delayed, not the flow: EnergyBalance multiplies the present FIN by HDELAY.
  s.Eq(178, "KX_Eqn259", HDELAY - Delay(HIN, delay));
  s.Eq(178, "KX_Eqn260", FIN - FVOL * RHOIN);
  // The chain has no branch for a single phase with several feeds, because RHOIN is then tied by
  // the inlet submodel. The other branches average molar volumes: LFIN 0.9 at 10 and VFIN 0.1 at
  // 0.05 give 0.09 + 2 = 2.09, so RHOIN is about 0.48.
  if (s.val(NS) == 1) {
    for (KX_StringSetIter j(s.val((*IN_F).ConnectionSet())); j.Next();)
      s.Eq(178, "KX_Eqn261", 1.0 - (*IN_F).CONNECTION(j.v()).V * RHOIN);
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    s.Eq(178, "KX_Eqn262", 1.0 - RHOIN * (LF1IN / RHOL1IN + LF2IN / RHOL2IN));
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    s.Eq(178, "KX_Eqn263", 1.0 - RHOIN * (LFIN / RHOLIN + VFIN / RHOVIN));
  } else if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    s.Eq(178, "KX_Eqn264", 1.0 - RHOIN * ((LF1IN / RHOL1IN + LF2IN / RHOL2IN) + VFIN / RHOVIN));
  }
}

// Group 179: the outlet's availability and flows.
void KX_REACTORBASE2::OutletFlows(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  if (s.Is(RTYPE, {"Instantaneous", "PFR"})) {
    s.Eq(179, "KX_Eqn265", AV_OUT - inlet::LargestFeedFraction(s, IN_F));
    if (s.Is(RIVIDUVIV, "YES") && s.Is(VALIDPHASES, {"Liquid-Only", "Vapor-Liquid"})) {
      // The outlet from the true total flow, less what the chemistry
      // generates.
      s.Eq(179, "KX_Eqn266", F_OUT - F_T * (1.0 - ComponentTotal(s, GEN)));
      KX_StrSetValue same(components);
      same *= components;
      for (KX_StringSetIter c(same); c.Next();)
        s.Eq(179, "KX_Eqn267", F_OUT * (*Z_OUT)(c.v()) - F_T * ((*ZOUT)(c.v()) - (*GEN)(c.v())));
      s.Eq(179, "KX_Eqn268", FOUT - F_T);
    } else {
      // Without the chemistry's generation the two flow and composition pairs are the same.
      s.Eq(179, "KX_Eqn269", F_OUT - FOUT);
      for (KX_StringSetIter c(components); c.Next();) s.Eq(179, "KX_Eqn270", (*Z_OUT)(c.v()) - (*ZOUT)(c.v()));
    }
  } else if (s.Is(RTYPE, "CSTR")) {
    if (s.Is(VALIDPHASES, "Solid-Only")) {
      vessel::DrawByVolume(s, *this, 271, VS, V, AV_OUT, FS_OVERFLOW);
      s.Eq(179, "KX_Eqn272", AV_OUT - (*AV)("SOLID"));
    } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
      vessel::DrawByPressure(s, *this, 273, AV_OUT, FV_OVERFLOW);
      s.Eq(179, "KX_Eqn274", AV_OUT - (*AV)("VAPOR"));
    } else if (s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) {
      vessel::DrawByVolume(s, *this, 275, VL, V, AV_OUT, FL_OVERFLOW);
      s.Eq(179, "KX_Eqn276", AV_OUT - (*AV)("LIQUID"));
    } else if (VapourLiquid(s)) {
      // Each phase has its own availability and overflow here: the vapour is drawn by pressure,
      // the liquid by its volume against V_TANK.
      vessel::DrawByPressure(s, *this, 277, (*AV)("VAPOR"), FV_OVERFLOW);
      vessel::DrawByVolume(s, *this, 278, VL, V_TANK, (*AV)("LIQUID"), FL_OVERFLOW);
      // The outlet takes the larger of the phase availabilities, so it stays available while
      // either phase can flow.
      s.Eq(179, "KX_Eqn279", AV_OUT - inlet::RunOf(OpMaxList, [&](auto add) { vessel::PhaseFractions(AV, add); }));
      KX_VarParam& vapour = (*AV)("VAPOR");
      KX_VarParam& liquid = (*AV)("LIQUID");
      // Pressure-driven, F_OUT is the total and is divided between the phases. With vapour 1,
      // liquid 0.5 and VF_OUT 0.2 the vapour's share is 0.2 * 0.5 + 1 * (2 - 1 - 0.5) = 0.6, so
      // the factor moves smoothly from VF_OUT to one as the liquid runs out.
      if (s.val(PDRIVEN)) {
        // The vapour's share: VF_OUT with both phases available, all of it
        // with the vapour alone, none without vapour.
        s.Eq(179, "KX_Eqn280", FV_OUT - F_OUT * ((VF_OUT * vapour) * liquid + vapour * ((2.0 - Ex(vapour)) - liquid)));
      } else {
        // Flow-driven, each phase delivers its requested flow times its availability, so a request
        // of 10 at availability 0.5 yields 5.
        s.Eq(179, "KX_Eqn281", FL_OUT - FL_OUTR * liquid);
        s.Eq(179, "KX_Eqn282", FV_OUT - FV_OUTR * vapour);
        s.Eq(179, "KX_Eqn283", FML_OUT - FL_OUT * MWL);
        s.Eq(179, "KX_Eqn284", FML_OUTR - FL_OUTR * MWL);
      }
      // Serves both modes: under pressure drive it leaves the liquid as the rest of F_OUT,
      // otherwise it adds up the two phase flows.
      s.Eq(179, "KX_Eqn285", F_OUT - (FL_OUT + FV_OUT));
    }
  }
}

// Group 180: the energy balance (duties GJ/hr, energy GJ) with the solids'
// enthalpy flows, and the internal energy of the stirred tank.
void KX_REACTORBASE2::EnergyBalance(EqnSink& s) {
  const SolidsEnthalpy solids = SolidsEnthalpyRuns(s);
  const Ex through = FIN * HIN - F_OUT * H_OUT;
  if (s.Is(RTYPE, "Instantaneous")) {
    // No holdup term: feed enthalpy, duty and solids must balance the outlet at each moment.
    s.Eq(180, "KX_Eqn286", ((through + Q) + (solids.ncIn + solids.ciIn)) - solids.ncOut - solids.ciOut);
  } else if (s.Is(RTYPE, "PFR")) {
    s.Eq(180, "KX_Eqn287",
         (((FIN * HDELAY - F_OUT * H_OUT) + Q) + (solids.ncDelay + solids.ciDelay)) - solids.ncOut - solids.ciOut);
  } else if (s.Is(RTYPE, "CSTR")) {
    const Ex accumulation = E.DERIVATIVE() * vessel::PerHour(*this);
    if (s.Is(VALIDPHASES, "Solid-Only")) {
      // The drawn flow is already in the through term, so only the overflow is added, at the
      // phase's own enthalpy.
      s.Eq(180, "KX_Eqn288", accumulation - ((through - FS_OVERFLOW * H) + Q));
    } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
      s.Eq(180, "KX_Eqn289", accumulation - ((through - FV_OVERFLOW * HV) + Q));
    } else if (s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) {
      s.Eq(180, "KX_Eqn290",
           accumulation -
               (((((through - FL_OVERFLOW * HL) + solids.ncIn) + solids.ciIn) - solids.ncOut) - solids.ciOut + Q));
    } else {
      // The through term does not fit here, since vapour and liquid leave at separate rates that
      // need not match the flash's fractions. Each phase flow, overflow included, carries its own
      // enthalpy.
      s.Eq(180, "KX_Eqn291",
           accumulation - ((((((FIN * HIN - (FV_OUT + FV_OVERFLOW) * HV) - (FL_OUT + FL_OVERFLOW) * HL) + solids.ncIn) +
                             solids.ciIn) -
                            solids.ncOut) -
                           solids.ciOut + Q));
    }
    // The internal energy: the enthalpy less the pressure-volume work where
    // a vapour space may take it, with the solids' enthalpy where a liquid
    // holds them.
    const Ex ncHeld = 0.001 * (SUM_NC * solids.ncHeld);
    const Ex ciHeld = SUM_CI * solids.ciHeld;
    // Solids and liquids take E as the plain enthalpy of the holdup. The cases with vapour
    // subtract P * V, which UCF13 brings to the energy unit. E must be closed in each phase case,
    // since its derivative drives the balance above.
    if (s.Is(VALIDPHASES, "Solid-Only"))
      s.Eq(180, "KX_Eqn294", E - M * H_OUT);
    else if (s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"}))
      s.Eq(180, "KX_Eqn295", E - ((M * H_OUT + ncHeld) + ciHeld));
    else if (s.Is(VALIDPHASES, "Vapor-Only"))
      s.Eq(180, "KX_Eqn292", E + (*UCF13 * (P * V) - M * H_OUT));
    else
      s.Eq(180, "KX_Eqn293", E - (((M * H_OUT - *UCF13 * (P * V)) + ncHeld) + ciHeld));
  }
}

// Group 185, stirred tank: the vessel volume and the levels of the solids or
// the slurry and of the second liquid.
void KX_REACTORBASE2::Geometry(EqnSink& s) {
  if (!s.Is(RTYPE, "CSTR")) return;
  vessel::VesselVolume(s, *this, 315);
  if (s.Is(VALIDPHASES, "Solid-Only")) {
    vessel::VolumeBelowLevel(s, *this, 316, LEVEL, VS);
  } else if (!s.Is(VALIDPHASES, "Vapor-Only")) {
    // Solids suspended in the liquid raise its surface, so LEVEL is measured on liquid plus
    // solids.
    s.Eq(185, "KX_Eqn317", VSLURRY - (VL + VSOLID));
    vessel::VolumeBelowLevel(s, *this, 318, LEVEL, VSLURRY);
  }
  // LEVEL2 is the height that VL2 alone would fill from the bottom, which places the second liquid
  // beneath the first.
  if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater", "Liquid-FreeWater"}))
    vessel::VolumeBelowLevel(s, *this, 319, LEVEL2, VL2);
}

// Groups 186 to 190: the product port and the free-water decant.
void KX_REACTORBASE2::PortLinks(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  // The port's components that the reactor also has, in the port's order.
  auto shared = [&](KX_MaterialStreamPort& port) {
    // Copying the port's set before intersecting leaves the port unchanged. A port component
    // unknown to the reactor gets no equation here.
    KX_StrSetValue names(s.val(static_cast<KX_STRINGSET&>(*port.ComponentList)));
    names *= components;
    return names;
  };
  KX_APPORT& product = OUT_P;
  if (s.val(OUT_WD.IsConnected)) {
    if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
      // The free water goes to the decant port, so the product gets liquid 1 only: with F_OUT 100
      // and LF1 0.9 it takes 90, and OUT_WD the other 10.
      s.Eq(186, "KX_Eqn320", product.F - F_OUT * LF1);
      for (KX_StringSetIter c(shared(product)); c.Next();) s.Eq(186, "KX_Eqn321", product.Z(c.v()) - (*X1)(c.v()));
      s.Eq(186, "KX_Eqn322", product.H - HL1);
      s.Eq(186, "KX_Eqn323", 1.0 - product.V * RHOL1);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
      // The product is vapour plus liquid 1, weighted by their fractions. With LF1 0.6, VF 0.2, X1
      // 0.5 and Y 0.1 a component's fraction is (0.3 + 0.02) / 0.8 = 0.4.
      s.Eq(186, "KX_Eqn324", product.F - F_OUT * (LF1 + VF));
      for (KX_StringSetIter c(shared(product)); c.Next();)
        s.Eq(186, "KX_Eqn325", product.Z(c.v()) * (LF1 + VF) - (LF1 * (*X1)(c.v()) + VF * (*Y)(c.v())));
      s.Eq(186, "KX_Eqn326", product.H * (LF1 + VF) - (LF1 * HL1 + VF * HV));
      s.Eq(186, "KX_Eqn327", 1.0 - (product.V * (VF + LF1)) / (VF / RHOV + LF1 / RHOL1));
    }
    s.Eq(186, "KX_Eqn328", OUT_WD.F - F_OUT * LF2);
    for (KX_StringSetIter c(shared(OUT_WD)); c.Next();) s.Eq(186, "KX_Eqn329", OUT_WD.Z(c.v()) - (*X2)(c.v()));
    s.Eq(186, "KX_Eqn330", OUT_WD.H - HL2);
    s.Eq(186, "KX_Eqn331", OUT_WD.T - T);
    s.Eq(186, "KX_Eqn332", OUT_WD.P - P);
    s.Eq(186, "KX_Eqn333", OUT_WD.FRAC - AV_OUT);
    s.Eq(186, "KX_Eqn334", 1.0 - OUT_WD.V * RHOL2);
  } else {
    s.Eq(186, "KX_Eqn335", product.F - F_OUT);
    // RHO needs a source in each phase case below. Solid-Only adds none because its submodel
    // already links RHO.
    s.Eq(186, "KX_Eqn336", 1.0 - product.V * RHO);
    // The outlet state as the product's; k the label of the composition.
    auto outletState = [&](int k) {
      for (KX_StringSetIter c(shared(product)); c.Next();) s.Eq(186, Label(k), product.Z(c.v()) - (*Z_OUT)(c.v()));
      s.Eq(186, Label(k + 1), product.H - H_OUT);
    };
    if (s.Is(VALIDPHASES, "Solid-Only")) {
      outletState(337);
    } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
      s.Eq(186, "KX_Eqn339", RHO - RHOV);
      outletState(340);
    } else if (s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) {
      s.Eq(186, "KX_Eqn342", RHO - RHOL);
      outletState(343);
    } else if (VapourLiquid(s)) {
      // A tank may draw the phases in other proportions than it holds them, so its product is
      // weighted by FL_OUT and FV_OUT and not taken from Z_OUT and H_OUT.
      if (s.Is(RTYPE, "CSTR")) {
        // The outlet's volume flow is the phase flows' volume flows.
        s.Eq(186, "KX_Eqn345", F_OUT - RHO * (FL_OUT / RHOL + FV_OUT / RHOV));
        // Multiplying by F_OUT instead of dividing keeps the equation defined when the outlet flow
        // is zero.
        for (KX_StringSetIter c(shared(product)); c.Next();)
          s.Eq(186, "KX_Eqn346", product.Z(c.v()) * F_OUT - (FL_OUT * (*X)(c.v()) + FV_OUT * (*Y)(c.v())));
        s.Eq(186, "KX_Eqn347", product.H * F_OUT - (FL_OUT * HL + FV_OUT * HV));
      } else {
        // Outside the tank the phases leave together in the flash's fractions, so the mixture's
        // own state serves for the product.
        s.Eq(186, "KX_Eqn348", 1.0 - RHO * (VF / RHOV + LF / RHOL));
        outletState(349);
      }
    }
  }
  // The remaining links hold with or without a decant, so they stand outside the branches.
  s.Eq(187, "KX_Eqn351", product.T - T);
  s.Eq(188, "KX_Eqn352", product.P - P);
  s.Eq(189, "KX_Eqn353", product.AV - AV_OUT);
  s.Eq(190, "KX_Eqn354", -1.0 + Ex(product.DIMLESS));
}
