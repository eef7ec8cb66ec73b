#include "models/columns/furnace.h"

#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/flashes/flashed_heater.h"
#include "models/stages/column_equations.h"
#include "procedures/base_library_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_FURNACE, Model, "FURNACE")

void KX_FURNACE::Assignments(Assigner& a) {
  // Statements 10 and 11: one flash submodel, of the case the valid phases
  // name.
  a.IndexSets([&] {
    a.IndexSet(10, KX_PFLASH2_SET1, One(Is(OptionText(VALIDPHASES), "Vapor-Liquid")));
    a.IndexSet(11, KX_PFLASH2W_SET1, One(Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater")));
  });
  a(12, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(13, VALIDPHASES, "Vapor-Liquid");
  a(14, C0.SPEC(), KX_FIXED);
  a(15, P_DROP, 0.0);
  a(16, EFFTYPE, "Vaporization");
  a.ValueFixed(17, P_DROPR, 0.0);
  a.ValueFixed(19, QR, 0.0);
  // Statements 21 to 25: the compositions start at an even split.
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  const double share = Share(comps);
  EachComponent(a, 21, comps, Z, share);
  EachComponent(a, 22, comps, X, share);
  EachComponent(a, 23, comps, X1, share);
  EachComponent(a, 24, comps, X2, share);
  EachComponent(a, 25, comps, Y, share);
  a(26, T.UPPER(), (*T_MAX).v());
  a(27, T.LOWER(), (*T_MIN).v());
}

void KX_FURNACE::Equations(EqnSink& s) {
  const bool vl = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool fw = !vl && s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
  const KX_SetValue& cl = ComponentsOf(s, *this);

  // Groups 1 to 8: the flash submodel of the case takes the mixed feed and
  // gives the liquid's molar weights and densities.
  ForSubmodel(vl, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) {
    s.Eq(1, "KX_Eqn1", f.MWL - MWL);
    s.Eq(2, "KX_Eqn2", f.RHOL - RHOL);
    BindComposition(s, 3, "KX_Eqn3", Intersection(ComponentsOf(s, f), cl), f.Z, Z);
  });
  ForSubmodel(fw, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) {
    BindComposition(s, 4, "KX_Eqn4", Intersection(ComponentsOf(s, f), cl), f.Z, Z);
  });
  ForSubmodel(fw, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) {
    LinkRun(s, 5, 5, {{&f.MWL1, &MWL1}, {&f.MWL2, &MWL2}, {&f.RHOL1, &RHOL1}, {&f.RHOL2, &RHOL2}});
  });

  // Groups 9 to 17: mixing, the vapour split, the energy balance (Q the
  // heat added) and the vapour outlet.
  for (KX_StringSetIter c(cl); c.Next();) s.Eq(9, "KX_Eqn9", (*Z)(c.v()) * FeedFlow(s) - FeedComponentFlow(s, c.v()));
  s.Eq(10, "KX_Eqn10", OUT_VAP.F - VF * FeedFlow(s));
  s.Eq(11, "KX_Eqn11", (OUT_VAP.F + *EPS) * OUT_VAP.H + (OUT_LIQ.F + *EPS) * OUT_LIQ.H - (FeedEnthalpyFlow(s) + Q));
  for (KX_StringSetIter c(Intersection(ComponentsOf(s, OUT_VAP), cl)); c.Next();)
    s.Eq(12, "KX_Eqn12", OUT_VAP.Z(c.v()) - (*Y)(c.v()));
  s.Eq(13, "KX_Eqn13", OUT_VAP.T - T);
  s.Eq(14, "KX_Eqn14", OUT_VAP.P - P);
  s.Eq(15, "KX_Eqn15", OUT_VAP.H - HV);
  s.Eq(16, "KX_Eqn16", Ex(-1.0) + OUT_VAP.FRAC);
  s.Eq(17, "KX_Eqn17", OUT_VAP.V - Ex(1.0) / RHOV);

  // Groups 18 to 25: the liquid outlet (both liquids together with free
  // water) and the mixing rules of the phases.
  if (vl)
    s.Eq(18, "KX_Eqn18", OUT_LIQ.F - LF * FeedFlow(s));
  else if (fw)
    s.Eq(18, "KX_Eqn19", OUT_LIQ.F - (LF1 + LF2) * FeedFlow(s));
  s.Eq(19, "KX_Eqn20", OUT_LIQ.T - T);
  s.Eq(20, "KX_Eqn21", OUT_LIQ.P - P);
  if (vl) {
    s.Eq(21, "KX_Eqn22", MW - (VF * MWV + LF * MWL));
    s.Eq(21, "KX_Eqn23", Ex(1.0) - RHO * (LF / RHOL + VF / RHOV));
  } else if (fw) {
    // BETA = 1 - LF2 / (LF1 + LF2 + 1e-10): the constant guards an empty liquid.
    s.Eq(21, "KX_Eqn24", BETA + (Ex(-1.0) + LF2 / (Ex(1.0e-10) + (LF1 + LF2))));
    for (KX_StringSetIter c(cl); c.Next();)
      s.Eq(21, "KX_Eqn25", (*X)(c.v()) - BetaMixture(*this, (*X1)(c.v()), (*X2)(c.v())));
    s.Eq(21, "KX_Eqn26", HL - BetaMixture(*this, HL1, HL2));
    s.Eq(21, "KX_Eqn27", Ex(1.0) - RHOL * (BETA / RHOL1 + (Ex(1) - BETA) / RHOL2));
    s.Eq(21, "KX_Eqn28", MWL - BetaMixture(*this, MWL1, MWL2));
    s.Eq(21, "KX_Eqn29", MW - (VF * MWV + LF1 * MWL1 + LF2 * MWL2));
  }
  for (KX_StringSetIter c(Intersection(ComponentsOf(s, OUT_LIQ), cl)); c.Next();)
    s.Eq(22, "KX_Eqn30", OUT_LIQ.Z(c.v()) - (*X)(c.v()));
  s.Eq(23, "KX_Eqn31", OUT_LIQ.H - HL);
  s.Eq(24, "KX_Eqn32", Ex(-1.0) + OUT_LIQ.FRAC);
  s.Eq(25, "KX_Eqn33", OUT_LIQ.V - Ex(1.0) / RHOL);

  // Group 26: the actual duty from the specified one.
  DutyWithinTemperatureLimits(s, *this, "KX_Eqn34", Q);

  // Group 27, pressure driven: the total feed, the inlet at the highest feed
  // pressure, the heater below it by the drop, and the drop, held within
  // the flowsheet's band, from the coefficient: P_DROPC RHO = C0 MW (F + EPS) F.
  if (s.val(PDRIVEN)) {
    s.Eq(27, "KX_Eqn35", F - FeedFlow(s));
    s.Eq(27, "KX_Eqn36", HighestFeedPressure(s) - PIN);
    s.Eq(27, "KX_Eqn37", P_DROP + (P - PIN));
    Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn38"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DROP);
      a.Argument(*DPMIN);
      a.Argument(*DPMAX);
      a.Argument(P_DROPC);
    });
    s.Eq(27, "KX_Eqn39", P_DROPC * RHO - C0 * MW * ((F + *EPS) * F));
  }
}

// The runs over the feed connections of IN_F, which the equations send and
// the numeric functions evaluate: the flows, flow times the mole fraction
// of component c, flow plus EPS times enthalpy, and the highest pressure.
// The feed sums walk IN_F's connection names, which the set intersected
// with itself gives unchanged.
Ex KX_FURNACE::FeedFlow(EqnSink& s) {
  return ConnectionSum(s, IN_F, [](KX_MATERIALPORT& f) { return Ex(f.F); });
}
Ex KX_FURNACE::FeedComponentFlow(EqnSink& s, const char* c) {
  return ConnectionSum(s, IN_F, [&](KX_MATERIALPORT& f) { return f.F * f.Z(c); });
}
Ex KX_FURNACE::FeedEnthalpyFlow(EqnSink& s) {
  return ConnectionSum(s, IN_F, [&](KX_MATERIALPORT& f) { return (f.F + *EPS) * f.H; });
}
Ex KX_FURNACE::HighestFeedPressure(EqnSink& s) {
  return Run<KX_StringSetIter>(OpMaxList, s.val(IN_F.ConnectionSet()),
                               [&](KX_StringSetIter& k) { return Ex(IN_F.CONNECTION(k.v()).P); });
}

double KX_FURNACE::Sigma143681680() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedEnthalpyFlow(s); });
}
double KX_FURNACE::Sigma255542336(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedComponentFlow(s, c.v()); });
}
double KX_FURNACE::Sigma255542656(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlow(s); });
}
double KX_FURNACE::Sigma256791152() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlow(s); });
}
double KX_FURNACE::Sigma256792944() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlow(s); });
}
double KX_FURNACE::Sigma256793392() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlow(s); });
}
double KX_FURNACE::Sigma256797168() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlow(s); });
}
double KX_FURNACE::Max256797232(int n, double x) {
  return MaxOf(*this, n, x, [&](EqnSink& s) { return HighestFeedPressure(s); });
}
