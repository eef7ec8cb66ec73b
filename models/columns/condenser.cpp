#include "models/columns/condenser.h"

#include "frame/run_value.h"
#include "models/flashes/flashed_heater.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CONDENSER, Model, "CONDENSER")

void KX_CONDENSER::Assignments(Assigner& a) {
  // Statements 10 to 13: at most one flash submodel, chosen by the valid
  // phases and, for a vapour and one liquid, by the true components.
  a.IndexSets([&] {
    const bool vl = Is(OptionText(VALIDPHASES), "Vapor-Liquid");
    a.IndexSet(10, KX_PFLASH2_SET1, OneIf(vl && Is(OptionText(RIVIDUVIV), "No")));
    a.IndexSet(11, KX_PEFLASH2_SET1, OneIf(vl && Is(OptionText(RIVIDUVIV), "Yes")));
    a.IndexSet(12, KX_PFLASH3_SET1, OneIf(Is(OptionText(VALIDPHASES), "Vapor-Liquid-Liquid")));
    a.IndexSet(13, KX_PFLASH2W_SET1, OneIf(Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater")));
  });

  // Statements 14 to 62: options, the specified duty, the cooling medium and
  // the heat-transfer data.
  a(14, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(15, MJ_TO_GJ, 0.001);
  a(16, VALIDPHASES, "Vapor-Liquid");
  a(17, HEATOPT, "Constant duty");
  a(18, LMTDFLOWDIR, "Countercurrent");
  a.ValueFixed(19, QR, 0.0);
  a(21, QHT.UPPER(), 10000000000.0);
  a(22, QHT.LOWER(), -10000000000.0);
  MediumDefaults(a, *this, 23);

  // Statements 63 to 73: true components, for a vapour and one liquid.
  a(63, RIVIDUVIV, "No");
  EachComponent(a, 64, NamesOf(*ComponentList).v(), GEN, 0.0);
  TrueComponentChoice(a, *this, 65, {"Vapor-Liquid"});
  ElectrolyteFlashSettings(a, *this, 72, PEFLASH2, KX_PEFLASH2_SET1,
                           Is(OptionText(VALIDPHASES), "Vapor-Liquid") && Is(OptionText(RIVIDUVIV), "Yes"),
                           VALIDPHASES.v());

  // Statements 74 and 75: an external condenser's heat outlet is its
  // optional heat stream, when that is connected.
  a(74, ISEXTERNAL, false);
  if (ISEXTERNAL.v() && OUT_CHS.IsConnected.v()) a.Connect(75, _kvtexpEmptyContainer, OUT_HS, OUT_CHS);

  // Statements 76 to 80: the duty is specified only under "Constant duty",
  // and then only while the heat coming in has somewhere to go.
  const OptionText heatopt(HEATOPT);
  if (Is(heatopt, "Constant duty")) {
    if ((IN_HS.ConnectionSet().v() != EmptySetValue()) && Not(OUT_HS.IsConnected.v()))
      a(76, QR.SPEC(), KX_FREE);
    else
      a(77, QR.SPEC(), KX_FIXED);
  } else if (Is(heatopt, "Constant temperature")) {
    a(78, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "LMTD")) {
    a(79, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Evaporating")) {
    a(80, QR.SPEC(), KX_FREE);
  }

  // Statements 81 to 93: the heat-transfer coefficient's specification.
  CoefficientSpecifications(a, *this, VAPIN, 81);
}

void KX_CONDENSER::FlashLinks(EqnSink& s) {
  using R = PropRole;
  // Each flash takes the outlet's composition as its feed and gives the
  // outlet its enthalpy.
  KX_STRINGSET& outlet = NamesOf(LIQOUT.ComponentList);
  auto vapourLiquid = [&](PropRole feed) {
    return std::vector<FlashLink>{{R::Temperature, &T},
                                  {R::Pressure, &P},
                                  {R::Vapor, &Y},
                                  {R::Liquid, &X},
                                  {feed, &LIQOUT.Z, &outlet},
                                  {R::Enthalpy, &LIQOUT.H},
                                  {R::LiquidFraction, &LF},
                                  {R::VaporFraction, &VF},
                                  {R::VaporMolarWeight, &MWV},
                                  {R::LiquidMolarWeight, &MWL},
                                  {R::VaporDensity, &RHOV},
                                  {R::LiquidDensity, &RHOL}};
  };
  std::vector<FlashLink> electrolyte = vapourLiquid(R::TrueMixture);
  electrolyte.push_back({R::Generation, &GEN});
  const std::vector<FlashLink> twoLiquids = {{R::Temperature, &T},
                                             {R::Pressure, &P},
                                             {R::Vapor, &Y},
                                             {R::Liquid1, &X1},
                                             {R::Liquid2, &X2},
                                             {R::Mixture, &LIQOUT.Z, &outlet},
                                             {R::Enthalpy, &LIQOUT.H},
                                             {R::Liquid1Fraction, &LF1},
                                             {R::Liquid2Fraction, &LF2},
                                             {R::VaporFraction, &VF},
                                             {R::VaporMolarWeight, &MWV},
                                             {R::Liquid1MolarWeight, &MWL1},
                                             {R::Liquid2MolarWeight, &MWL2},
                                             {R::VaporDensity, &RHOV},
                                             {R::Liquid1Density, &RHOL1},
                                             {R::Liquid2Density, &RHOL2}};
  const FlashCases cases = {
      {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, vapourLiquid(R::Mixture)},
      {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, {}, electrolyte},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, twoLiquids},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, twoLiquids},
  };
  const Reading read{s.Sending()};
  int first = 1;  // "KX_Eqn1" to "KX_Eqn57"
  for (const FlashCase& c : cases) {
    LinkEquations(s, NamesOf(*ComponentList), c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), first);
    first += static_cast<int>(c.links.size());
  }
}

void KX_CONDENSER::Balances(EqnSink& s) {
  const Reading read{s.Sending()};
  KX_STRINGSET& model = NamesOf(*ComponentList);
  s.Eq(59, "KX_Eqn58", Ex(-1.0) + LIQOUT.FRAC);
  // 60: total flow; on true components the outlet is the feed plus what the
  // chemistry generates.
  if (s.Is(RIVIDUVIV, "No"))
    s.Eq(60, "KX_Eqn59", LIQOUT.F - (VAPIN.F + FeedFlows(s)));
  else
    s.Eq(60, "KX_Eqn60", VAPIN.F + FeedFlows(s) - LIQOUT.F * (Ex(1.0) - GenerationSum(s, *this)));
  // 61: component and energy balances, Q the heat added to the process.
  const int g = 61;
  if (s.val(FON.ConnectionSet()) == EmptySetValue()) {
    if (s.Is(RIVIDUVIV, "No")) {
      for (KX_StringSetIter c(SharedNames(NamesOf(LIQOUT.ComponentList), NamesOf(VAPIN.ComponentList), read));
           c.Next();)
        s.Eq(g, "KX_Eqn61", LIQOUT.Z(c.v()) - VAPIN.Z(c.v()));
      s.Eq(g, "KX_Eqn62", LIQOUT.H - (VAPIN.H + Q / (VAPIN.F + *EPS)));
    } else {
      KX_StrSetValue shared = SharedNames(NamesOf(VAPIN.ComponentList), NamesOf(LIQOUT.ComponentList), read);
      shared *= read(model);
      for (KX_StringSetIter c(shared); c.Next();)
        s.Eq(g, "KX_Eqn63", VAPIN.F * VAPIN.Z(c.v()) - LIQOUT.F * (LIQOUT.Z(c.v()) - (*GEN)(c.v())));
      s.Eq(g, "KX_Eqn64", (LIQOUT.F + *EPS) * LIQOUT.H - ((VAPIN.F + *EPS) * VAPIN.H + Q));
    }
    return;
  }
  for (KX_StringSetIter c(read(model)); c.Next();) {
    if (s.Is(RIVIDUVIV, "No"))
      s.Eq(g, "KX_Eqn65",
           (LIQOUT.F + *EPS) * LIQOUT.Z(c.v()) - ((VAPIN.F + *EPS) * VAPIN.Z(c.v()) + FeedComponentFlows(s, c.v())));
    else
      s.Eq(g, "KX_Eqn66",
           (VAPIN.F + *EPS) * VAPIN.Z(c.v()) + FeedComponentFlows(s, c.v()) -
               (LIQOUT.F + *EPS) * (LIQOUT.Z(c.v()) - (*GEN)(c.v())));
  }
  s.Eq(g, "KX_Eqn67", (LIQOUT.F + *EPS) * LIQOUT.H - ((VAPIN.F + *EPS) * VAPIN.H + FeedEnthalpyFlows(s) + Q));
}

void KX_CONDENSER::HeatOption(EqnSink& s) {
  const int g = 65;
  // The heat leaving through OUT_HS: the heat streams coming in less the duty.
  auto heatOut = [&](KX_VarParam& duty) { return OUT_HS.Q + (duty - HeatStreamsIn(s)); };
  if (s.Is(HEATOPT, "Constant duty")) {
    DutyWithinTemperatureLimits(s, *this, "KX_Eqn74", Q);
    s.Eq(g, "KX_Eqn75", heatOut(QR));
  } else if (s.Is(HEATOPT, "Constant temperature")) {
    ConstantTemperatureDuty(s, *this, g, 76, heatOut);
  } else if (s.Is(HEATOPT, "LMTD")) {
    LmtdDuty(s, *this, g, 79, VAPIN.T, heatOut);
  } else if (s.Is(HEATOPT, "Evaporating")) {
    PhaseChangeDuty(s, *this, g, 84, false, heatOut);
  }
}

void KX_CONDENSER::MixtureProperties(EqnSink& s) {
  const int g = 67;
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    s.Eq(g, "KX_Eqn91", MW - (VF * MWV + LF * MWL));
    s.Eq(g, "KX_Eqn92", Ex(1.0) - RHO * (LF / RHOL + VF / RHOV));
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
    s.Eq(g, "KX_Eqn93", MWL - (BETA * MWL1 + (Ex(1.0) - BETA) * MWL2));
    s.Eq(g, "KX_Eqn94", LF - (LF1 + LF2));
    LiquidSplit(s, *this, 95);
    s.Eq(g, "KX_Eqn96", MW - (VF * MWV + LF * MWL));
    s.Eq(g, "KX_Eqn97", Ex(1.0) - RHO * (LF1 / RHOL1 + LF2 / RHOL2 + VF / RHOV));
  }
}

void KX_CONDENSER::Equations(EqnSink& s) {
  FlashLinks(s);
  // 58: an external condenser's heat outlet joined to its heat stream.
  if (s.val(ISEXTERNAL) && s.val(OUT_CHS.IsConnected)) s.Connect(58, "hpc0", _kvtexpEmptyContainer, OUT_HS, OUT_CHS);
  Balances(s);
  // 62, 63: the outlet at the inlet's pressure and the condenser's
  // temperature.
  s.Eq(62, "KX_Eqn68", LIQOUT.P - VAPIN.P);
  s.Eq(63, "KX_Eqn69", T - LIQOUT.T);
  // 64: an external condenser takes its pressure from the inlet's AUX and
  // hands its inlet flow on through the outlet's AUX; otherwise the pressure
  // is the inlet's less the pressure drop.
  if (s.val(ISEXTERNAL)) {
    s.Eq(64, "KX_Eqn70", P - VAPIN.AUX);
    s.Eq(64, "KX_Eqn71", LIQOUT.AUX - VAPIN.F);
  } else {
    s.Eq(64, "KX_Eqn72", P + (P_DIFF - VAPIN.P));
    s.Eq(64, "KX_Eqn73", +Ex(LIQOUT.AUX));
  }
  HeatOption(s);
  // 66: heat streams in with the outlet heat port unconnected carry nothing
  // out.
  if ((s.val(IN_HS.ConnectionSet()) != EmptySetValue()) && Not(s.val(OUT_HS.IsConnected)))
    s.Eq(66, "KX_Eqn89", +Ex(OUT_HS.Q));
  MixtureProperties(s);
  // 68: the outlet's molar volume; an external condenser's is its inlet's.
  if (s.val(ISEXTERNAL)) {
    s.Eq(68, "KX_Eqn98", VAPIN.V - LIQOUT.V);
    if (s.val(*GLOBALPDRIVEN) && (s.val(FON.ConnectionSet()) != EmptySetValue()))
      s.Eq(68, "KX_Eqn99", Ex(1.0) - LIQOUT.V * RHO);
  } else {
    s.Eq(68, "KX_Eqn100", Ex(1.0) - LIQOUT.V * RHO);
  }
  CoefficientEquations(s, *this, 69, VAPIN, s.Is(CALCTYPE, "Process on tube-side"));
}

// The sums the balances and the heat outlet send, each built once here.
Ex KX_CONDENSER::FeedFlows(EqnSink& s) {
  return ConnectionSum(s, FON, [](KX_MATERIALPORT& f) { return Ex(f.F); });
}
Ex KX_CONDENSER::FeedComponentFlows(EqnSink& s, const char* c) {
  return ConnectionSum(s, FON, [&](KX_MATERIALPORT& f) { return f.F * f.Z(c); });
}
Ex KX_CONDENSER::FeedEnthalpyFlows(EqnSink& s) {
  return ConnectionSum(s, FON, [](KX_MATERIALPORT& f) { return f.F * f.H; });
}
Ex KX_CONDENSER::HeatStreamsIn(EqnSink& s) {
  return ConnectionSum(s, IN_HS, [](KX_HEATPORT& h) { return Ex(h.Q); });
}

// The numeric functions: the value of each run as the equations send it.
// The feed sums walk FON's connection names, which the set intersected with
// itself gives unchanged.
double KX_CONDENSER::Sigma144383944(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedComponentFlows(s, c.v()); });
}
double KX_CONDENSER::Sigma144385624(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedComponentFlows(s, c.v()); });
}
double KX_CONDENSER::Sigma144387904() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedEnthalpyFlows(s); });
}
double KX_CONDENSER::Sigma144749224() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlows(s); });
}
double KX_CONDENSER::Sigma144749288() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlows(s); });
}
double KX_CONDENSER::Sigma144749256() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this); });
}
double KX_CONDENSER::Sigma144753960() {
  return SigmaOf(*this, [&](EqnSink& s) { return HeatStreamsIn(s); });
}
double KX_CONDENSER::Sigma144754888() {
  return SigmaOf(*this, [&](EqnSink& s) { return HeatStreamsIn(s); });
}
double KX_CONDENSER::Sigma144756264() {
  return SigmaOf(*this, [&](EqnSink& s) { return HeatStreamsIn(s); });
}
double KX_CONDENSER::Sigma144909208() {
  return SigmaOf(*this, [&](EqnSink& s) { return HeatStreamsIn(s); });
}
