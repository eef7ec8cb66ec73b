#include "models/columns/pumparound.h"

#include "frame/run_value.h"
#include "models/flashes/flashed_heater.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PUMPAROUND, Model, "PUMPAROUND")

void KX_PUMPAROUND::Assignments(Assigner& a) {
  // Statements 6 to 13: at most one property submodel, chosen by the valid
  // phases and, for one liquid with or without a vapour, by the true
  // components.
  a.IndexSets([&] {
    const OptionText vp(VALIDPHASES), rividuviv(RIVIDUVIV);
    a.IndexSet(6, KX_PVAP_SET1, OneIf(Is(vp, "Vapor-Only")));
    a.IndexSet(7, KX_PLIQ_SET1, OneIf(Is(vp, "Liquid-Only") && Is(rividuviv, "No")));
    a.IndexSet(8, KX_PELIQ_SET1, OneIf(Is(vp, "Liquid-Only") && Is(rividuviv, "Yes")));
    a.IndexSet(9, KX_PLIQW_SET1, OneIf(Is(vp, "Liquid-FreeWater")));
    a.IndexSet(10, KX_PFLASH2_SET1, OneIf(Is(vp, "Vapor-Liquid") && Is(rividuviv, "No")));
    a.IndexSet(11, KX_PEFLASH2_SET1, OneIf(Is(vp, "Vapor-Liquid") && Is(rividuviv, "Yes")));
    a.IndexSet(12, KX_PFLASH3_SET1, OneIf(Is(vp, "Vapor-Liquid-Liquid")));
    a.IndexSet(13, KX_PFLASH2W_SET1, OneIf(Is(vp, "Vapor-Liquid-FreeWater")));
  });

  // Statements 14 to 19: where the draw comes from and the products go.
  a(14, SOURCESTAGE, 1);
  a(15, SOURCEPHASE, "V");
  a(16, DESTVAP, 1);
  a(17, DESTVAPTYPE, "STAGE");
  a(18, DESTLIQ, 1);
  a(19, DESTLIQTYPE, "STAGE");

  // Statements 20 to 34: options, the specified pressure drop and duty,
  // composition guesses, temperature bounds.
  a(20, VALIDPHASES, "Vapor-Liquid");
  a(21, KEYCOMPS, EmptySetValue());
  a.ValueFixed(22, P_DROPR, 0.0);
  a.ValueFixed(24, QR, 0.0);
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  const double share = Share(comps);
  EachComponent(a, 26, comps, X, share);
  EachComponent(a, 27, comps, X1, share);
  EachComponent(a, 28, comps, X2, share);
  EachComponent(a, 29, comps, Y, share);
  a(30, T.UPPER(), (*T_MAX).v());
  a(31, T.LOWER(), (*T_MIN).v());
  a(32, RIVIDUVIV, "No");
  EachComponent(a, 33, comps, GEN, 0.0);
  EachComponent(a, 34, comps, ZT, share);

  // Statements 35 to 47: true components for one liquid, with or without a
  // vapour, and the settings of the submodel chosen.
  TrueComponentChoice(a, *this, 35, {"Liquid-Only", "Vapor-Liquid"});
  const OptionText vp(VALIDPHASES);
  const bool trueComponents = Is(OptionText(RIVIDUVIV), "Yes");
  ElectrolyteFlashSettings(a, *this, 42, PELIQ, KX_PELIQ_SET1, Is(vp, "Liquid-Only") && trueComponents,
                           VALIDPHASES.v());
  ElectrolyteFlashSettings(a, *this, 44, PEFLASH2, KX_PEFLASH2_SET1, Is(vp, "Vapor-Liquid") && trueComponents,
                           VALIDPHASES.v());
  // The three-phase flash's set is sized in pass 0 by the same test on
  // VALIDPHASES, which no statement before these makes "Vapor-Liquid-Liquid":
  // the element is held whenever these run.
  for (KX_IntegerSetIter i(OneIf(Is(vp, "Vapor-Liquid-Liquid"))); i.Next();)
    if (i.v() <= KX_PFLASH3_SET1.v()) a(46, (*PFLASH3)(i.v()).LIQIDMETHOD, LIQIDMETHOD.v());
  for (KX_IntegerSetIter i(OneIf(Is(vp, "Vapor-Liquid-Liquid"))); i.Next();)
    if (i.v() <= KX_PFLASH3_SET1.v()) a(47, (*PFLASH3)(i.v()).KEYCOMPS, KEYCOMPS.v());

  // Statement 48: the duty follows from the heat stream that comes in when
  // it has nowhere to go.
  if (IN_HS.IsConnected.v() && Not(OUT_HS.IsConnected.v())) a(48, QR.SPEC(), KX_FREE);
}

void KX_PUMPAROUND::FlashLinks(EqnSink& s) {
  using R = PropRole;
  KX_STRINGSET& feed = NamesOf(PUMPIN.ComponentList);
  KX_STRINGSET& liquid = NamesOf(LIQOUT.ComponentList);
  std::vector<FlashLink> vapourLiquid = {
      {R::Temperature, &T},           {R::Pressure, &P},        {R::Vapor, &Y},           {R::Liquid, &X},
      {R::Mixture, &PUMPIN.Z, &feed}, {R::LiquidEnthalpy, &HL}, {R::VaporEnthalpy, &HV},  {R::LiquidFraction, &LF},
      {R::VaporFraction, &VF},        {R::VaporDensity, &RHOV}, {R::LiquidDensity, &RHOL}};
  std::vector<FlashLink> electrolyte = vapourLiquid;
  electrolyte[4] = {R::TrueMixture, &ZT};
  electrolyte.push_back({R::Generation, &GEN});
  const std::vector<FlashLink> twoLiquids = {
      {R::Temperature, &T},       {R::Pressure, &P},           {R::Vapor, &Y},
      {R::Liquid1, &X1},          {R::Liquid2, &X2},           {R::Mixture, &PUMPIN.Z, &feed},
      {R::Liquid1Enthalpy, &HL1}, {R::Liquid2Enthalpy, &HL2},  {R::VaporEnthalpy, &HV},
      {R::Liquid1Fraction, &LF1}, {R::Liquid2Fraction, &LF2},  {R::VaporFraction, &VF},
      {R::VaporDensity, &RHOV},   {R::Liquid1Density, &RHOL1}, {R::Liquid2Density, &RHOL2}};
  const FlashCases cases = {
      // A single phase takes the feed's composition; the electrolyte
      // liquid the liquid outlet's, its mixed enthalpy standing for HL.
      {"Vapor-Only",
       nullptr,
       &PVAP,
       &KX_PVAP_SET1,
       {},
       {{R::Temperature, &T},
        {R::Pressure, &P},
        {R::Mixture, &PUMPIN.Z, &feed},
        {R::Enthalpy, &HV},
        {R::Density, &RHOV}}},
      {"Liquid-Only",
       "No",
       &PLIQ,
       &KX_PLIQ_SET1,
       {},
       {{R::Temperature, &T},
        {R::Pressure, &P},
        {R::Mixture, &PUMPIN.Z, &feed},
        {R::Enthalpy, &HL},
        {R::Density, &RHOL}}},
      {"Liquid-Only",
       "Yes",
       &PELIQ,
       &KX_PELIQ_SET1,
       {},
       {{R::Temperature, &T},
        {R::Pressure, &P},
        {R::Liquid, &LIQOUT.Z, &liquid},
        {R::Enthalpy, &HL},
        {R::LiquidDensity, &RHOL},
        {R::Generation, &GEN}}},
      {"Liquid-FreeWater",
       nullptr,
       &PLIQW,
       &KX_PLIQW_SET1,
       {},
       {{R::Temperature, &T},
        {R::Pressure, &P},
        {R::Liquid1, &X1},
        {R::Liquid2, &X2},
        {R::Mixture, &PUMPIN.Z, &feed},
        {R::Liquid1Enthalpy, &HL1},
        {R::Liquid2Enthalpy, &HL2},
        {R::Liquid1Fraction, &LF1},
        {R::Liquid2Fraction, &LF2},
        {R::Liquid1Density, &RHOL1},
        {R::Liquid2Density, &RHOL2}},
       {},
       PropNames::Mixture},  // the liquid and free water's overall composition is its Z
      {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, vapourLiquid},
      {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, {}, electrolyte},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, twoLiquids},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, twoLiquids},
  };
  const Reading read{s.Sending()};
  int first = 1;  // "KX_Eqn1" to "KX_Eqn80"
  for (const FlashCase& c : cases) {
    LinkEquations(s, NamesOf(*ComponentList), c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), first);
    first += static_cast<int>(c.links.size());
  }
}

void KX_PUMPAROUND::OneLiquidOutlets(EqnSink& s) {
  // "Liquid-Only": the vapour outlet takes the feed's composition and the
  // liquid's enthalpy and density.
  const int g = 82;
  const Reading read{s.Sending()};
  KX_STRINGSET& feed = NamesOf(PUMPIN.ComponentList);
  s.Eq(g, "KX_Eqn94", Ex(-1.0) + LIQOUT.FRAC);
  if (s.Is(RIVIDUVIV, "No")) {
    s.Eq(g, "KX_Eqn95", LIQOUT.F - PUMPIN.F);
    for (KX_StringSetIter c(SharedNames(NamesOf(LIQOUT.ComponentList), feed, read)); c.Next();)
      s.Eq(g, "KX_Eqn96", LIQOUT.Z(c.v()) - PUMPIN.Z(c.v()));
  } else {
    s.Eq(g, "KX_Eqn97", LIQOUT.F - FT);
    KX_StrSetValue shared = SharedNames(feed, NamesOf(LIQOUT.ComponentList), read);
    shared *= read(NamesOf(*ComponentList));
    for (KX_StringSetIter c(shared); c.Next();)
      s.Eq(g, "KX_Eqn98", PUMPIN.F * PUMPIN.Z(c.v()) - FT * (LIQOUT.Z(c.v()) - (*GEN)(c.v())));
  }
  s.Eq(g, "KX_Eqn99", LIQOUT.H - HL);
  s.Eq(g, "KX_Eqn100", Ex(1.0) - LIQOUT.V * RHOL);
  s.Eq(g, "KX_Eqn101", Ex(-1.0) + VAPOUT.FRAC);
  for (KX_StringSetIter c(SharedNames(NamesOf(VAPOUT.ComponentList), feed, read)); c.Next();)
    s.Eq(g, "KX_Eqn102", VAPOUT.Z(c.v()) - PUMPIN.Z(c.v()));
  s.Eq(g, "KX_Eqn103", VAPOUT.H - HL);
  s.Eq(g, "KX_Eqn104", Ex(1.0) - VAPOUT.V * RHOL);
  s.Eq(g, "KX_Eqn105", PUMPIN.H - LIQOUT.H + H_DIFF);
}

void KX_PUMPAROUND::FreeWaterOutlets(EqnSink& s) {
  // "Liquid-FreeWater": a liquid with free water as its second liquid. The
  // liquid split BETA = LF1 / LF reads the liquid fraction LF, which no
  // equation of this case states.
  const int g = 82;
  const Reading read{s.Sending()};
  s.Eq(g, "KX_Eqn106", Ex(-1.0) + LIQOUT.FRAC);
  s.Eq(g, "KX_Eqn107", LIQOUT.F - PUMPIN.F);
  LiquidSplit(s, *this, 108);
  for (KX_StringSetIter c(PortAndModel(s, *this, LIQOUT)); c.Next();)
    s.Eq(g, "KX_Eqn109", LIQOUT.Z(c.v()) - BetaMixture(*this, (*X1)(c.v()), (*X2)(c.v())));
  s.Eq(g, "KX_Eqn110", LIQOUT.H - BetaMixture(*this, HL1, HL2));
  MixedLiquidDensity(s, *this, g, 111);
  s.Eq(g, "KX_Eqn112", Ex(1.0) - LIQOUT.V * RHOL);
  s.Eq(g, "KX_Eqn113", Ex(-1.0) + VAPOUT.FRAC);
  for (KX_StringSetIter c(SharedNames(NamesOf(VAPOUT.ComponentList), NamesOf(PUMPIN.ComponentList), read)); c.Next();)
    s.Eq(g, "KX_Eqn114", VAPOUT.Z(c.v()) - PUMPIN.Z(c.v()));
  s.Eq(g, "KX_Eqn115", VAPOUT.H - BetaMixture(*this, HL1, HL2));
  s.Eq(g, "KX_Eqn116", Ex(1.0) - VAPOUT.V * RHOL);
  s.Eq(g, "KX_Eqn117", PUMPIN.H - LIQOUT.H + H_DIFF);
}

void KX_PUMPAROUND::Outlets(EqnSink& s) {
  const int g = 82;
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    // The liquid outlet takes the feed's composition and the vapour's
    // enthalpy and density.
    const Reading read{s.Sending()};
    KX_STRINGSET& feed = NamesOf(PUMPIN.ComponentList);
    s.Eq(g, "KX_Eqn84", Ex(-1.0) + VAPOUT.FRAC);
    s.Eq(g, "KX_Eqn85", VAPOUT.F - PUMPIN.F);
    for (KX_StringSetIter c(SharedNames(NamesOf(VAPOUT.ComponentList), feed, read)); c.Next();)
      s.Eq(g, "KX_Eqn86", VAPOUT.Z(c.v()) - PUMPIN.Z(c.v()));
    s.Eq(g, "KX_Eqn87", VAPOUT.H - HV);
    s.Eq(g, "KX_Eqn88", Ex(1.0) - VAPOUT.V * RHOV);
    s.Eq(g, "KX_Eqn89", Ex(-1.0) + LIQOUT.FRAC);
    for (KX_StringSetIter c(SharedNames(NamesOf(LIQOUT.ComponentList), feed, read)); c.Next();)
      s.Eq(g, "KX_Eqn90", LIQOUT.Z(c.v()) - PUMPIN.Z(c.v()));
    s.Eq(g, "KX_Eqn91", LIQOUT.H - HV);
    s.Eq(g, "KX_Eqn92", Ex(1.0) - LIQOUT.V * RHOV);
    s.Eq(g, "KX_Eqn93", PUMPIN.H - VAPOUT.H + H_DIFF);
  } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
    OneLiquidOutlets(s);
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    FreeWaterOutlets(s);
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    kx::VapourLiquidOutlets(s, *this, g, 118);
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
    MixedLiquidOutlet(s, *this, g, 130);
    MixedLiquidDensity(s, *this, g, 136);
    LiquidVolumeAndVapourOutlet(s, *this, g, 137);
  }
}

void KX_PUMPAROUND::Equations(EqnSink& s) {
  FlashLinks(s);
  TotalFlow(s, *this, 81, 81);
  Outlets(s);
  OutletConditions(s, *this, 83, 143);
  // 88: the heat stream out is the heat stream in less the specified duty.
  s.Eq(88, "KX_Eqn148", OUT_HS.Q + (QR - IN_HS.Q));
  UnconnectedHeatPort(s, *this, 89, 149);
  DutyWithinTemperatureLimits(s, *this, "KX_Eqn151", Q);
  DutyPerMoleAndPressureDrop(s, *this, 152);
}

double KX_PUMPAROUND::Sigma145414576() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this); });
}
