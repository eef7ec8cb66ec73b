#include "models/columns/refluxdrum.h"

#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/flashes/flashed_heater.h"
#include "models/stages/column_equations.h"
#include "procedures/phase_characteristic_procedures.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_REFLUXDRUM, Model, "REFLUXDRUM")

bool KX_REFLUXDRUM::HeatStreamsWithNowhereToGo(EqnSink* s) {
  const bool in = s ? s->val(IN_HS.ConnectionSet()) != EmptySet() : IN_HS.ConnectionSet().v() != EmptySet();
  return in && Not(s ? s->val(OUT_HS.IsConnected) : OUT_HS.IsConnected.v());
}

void KX_REFLUXDRUM::Assignments(Assigner& a) {
  // Statements 30 and 31: the liquid submodel, or the liquid and free-water
  // submodel, by the valid phases.
  a.IndexSets([&] {
    a.IndexSet(30, KX_PLIQ_SET1, One(Is(OptionText(VALIDPHASES), "Vapor-Liquid")));
    a.IndexSet(31, KX_PLW_SET1, One(Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater")));
  });
  a(32, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(33, DEL_VL1, (*DEL_VL).v());
  a(34, DEL_VL2, (*DEL_VL).v());
  a(35, ORIENTATION, "Vertical");
  a(36, H_TYPE, "Flat");
  a(37, LIQUIDHEAD.VALUE(), "No");
  a(38, ONEDUM, 1);
  a(39, ENVHTTRANS, "No");
  a(40, VALIDPHASES, "Vapor-Liquid");
  a(41, EQHEATCAP, "No");
  a(42, TOTALREFLUX, "Yes");
  a(43, REFLUX_OVER, 0.0);
  a(44, LD_OVER, 0.0);
  a(45, WD_OVER, 0.0);
  a(46, E.SPEC(), KX_INITIAL);
  a(47, T.UPPER(), (*T_MAX).v());
  a(48, T.LOWER(), (*T_MIN).v());
  a(49, PHEAD, 0.0);
  a(50, PHEAD.LOWER(), 0);
  a(51, VESHEAD.SPEC(), KX_FIXED);
  a(52, VESHEAD.VALUE(), 0);
  a(53, V.SPEC(), KX_FIXED);
  a.ValueFixed(54, QR, 0.0);
  a(56, HEATCP.SPEC(), KX_FIXED);
  a(57, FL_MED.SPEC(), KX_FIXED);
  a(58, STAGEAREA.SPEC(), KX_FIXED);
  a(59, DIAM.SPEC(), KX_FIXED);
  a(60, HT.SPEC(), KX_FIXED);
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  for (KX_StringSetIter c(comps); c.Next();) a(61, (*MC)(c.v()).SPEC(), KX_INITIAL);
  const double share = Share(comps);
  EachComponent(a, 62, comps, X, share);
  EachComponent(a, 63, comps, X1, share);
  EachComponent(a, 64, comps, X2, share);
  a.Fixed(65, EQUIPMASS, 0.0);
  a.Fixed(67, EQUIPCP, 0.5);
  a(69, QENV, 0.0);
  a.Fixed(70, UENV, 0.0005);
  // Statement 72: heat streams that come in on IN_HS with nowhere to go
  // free the specified duty.
  if (HeatStreamsWithNowhereToGo(nullptr)) a(72, QR.SPEC(), KX_FREE);
}

void KX_REFLUXDRUM::Equations(EqnSink& s) {
  Balances(s);
  PropertyBindings(s);
  Outlets(s);
  LevelsAndOverflows(s);
  HeadAndHeat(s);
}

void KX_REFLUXDRUM::Balances(EqnSink& s) {
  const bool distillate = s.Is(TOTALREFLUX, "No");
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const KX_SetValue& cl = ComponentsOf(s, *this);
  // An accumulation per hour: the derivative per model time unit times
  // 3600 / TIMESCALER (seconds per model time unit).
  auto hourly = [&](KX_REALVARIABLE& holdup) { return Ex(holdup.DERIVATIVE()) * (Ex(3600) / TIMESCALER); };
  auto fed = [&](const char* c) { return IN_LIQ.F * IN_LIQ.Z(c); };
  auto fedHeat = [&] { return QENV - IN_LIQ.F * IN_LIQ.H; };

  // Group 1: outflow plus accumulation less inflow, per component and for
  // the energy; the reflux and distillate leave with the (first) liquid,
  // the water draw with the second.
  for (KX_StringSetIter i(cl); i.Next();) {
    const char* c = i.v();
    KX_REALVARIABLE& mc = (*MC)(c);
    if (distillate && oneLiquid) {
      KX_VarParam& x = (*X)(c);
      s.Eq(1, "KX_Eqn1", REFLUX_OVER * x + LD_OVER * x + (hourly(mc) + (OUT_REFLUX.F * x + (OUT_LD.F * x - fed(c)))));
    } else if (distillate) {
      KX_VarParam &x1 = (*X1)(c), &x2 = (*X2)(c);
      s.Eq(1, "KX_Eqn3",
           OUT_REFLUX.F * x1 + REFLUX_OVER * x1 +
               (LD_OVER * x1 + WD_OVER * x2 + (hourly(mc) + (OUT_WD.F * x2 + (OUT_LD.F * x1 - fed(c))))));
    } else if (oneLiquid) {
      KX_VarParam& x = (*X)(c);
      s.Eq(1, "KX_Eqn5", hourly(mc) + (REFLUX_OVER * x + (OUT_REFLUX.F * x - fed(c))));
    } else {
      KX_VarParam &x1 = (*X1)(c), &x2 = (*X2)(c);
      s.Eq(1, "KX_Eqn7",
           REFLUX_OVER * x1 + WD_OVER * x2 + (hourly(mc) + (OUT_REFLUX.F * x1 + (OUT_WD.F * x2 - fed(c)))));
    }
  }
  if (distillate && oneLiquid)
    s.Eq(1, "KX_Eqn2",
         OUT_REFLUX.F * OUT_REFLUX.H + REFLUX_OVER * OUT_REFLUX.H +
             (LD_OVER * OUT_LD.H + hourly(E) + (OUT_LD.F * OUT_LD.H + fedHeat())));
  else if (distillate)
    s.Eq(1, "KX_Eqn4",
         OUT_WD.F * OUT_WD.H + OUT_REFLUX.F * OUT_REFLUX.H +
             (REFLUX_OVER * OUT_REFLUX.H + LD_OVER * OUT_LD.H +
              (WD_OVER * OUT_WD.H + hourly(E) + (OUT_LD.F * OUT_LD.H + fedHeat()))));
  else if (oneLiquid)
    s.Eq(1, "KX_Eqn6", REFLUX_OVER * OUT_REFLUX.H + hourly(E) + (OUT_REFLUX.F * OUT_REFLUX.H + fedHeat()));
  else
    s.Eq(1, "KX_Eqn8",
         OUT_REFLUX.F * OUT_REFLUX.H + REFLUX_OVER * OUT_REFLUX.H +
             (WD_OVER * OUT_WD.H + hourly(E) + (OUT_WD.F * OUT_WD.H + fedHeat())));

  // Groups 2 to 5: holdups, the internal energy (the liquid's enthalpy less
  // its P V work, UCF13 bar m3 to GJ; with the equipment's heat capacity,
  // UCF18 kJ to GJ) and the drum at the feed's pressure.
  s.Eq(2, "KX_Eqn9", ML - Holdups(s));
  for (KX_StringSetIter i(cl); i.Next();) s.Eq(3, "KX_Eqn10", (*MC)(i.v()) - (*X)(i.v()) * ML);
  if (s.Is(EQHEATCAP, "No"))
    s.Eq(4, "KX_Eqn11", E + (*UCF13 * P * VL - ML * HL));
  else
    s.Eq(4, "KX_Eqn12", E - (ML * HL - *UCF13 * P * VL + EQUIPMASS * EQUIPCP * T / *UCF18));
  s.Eq(5, "KX_Eqn13", P - IN_LIQ.P);
}

void KX_REFLUXDRUM::PropertyBindings(EqnSink& s) {
  const KX_SetValue& cl = ComponentsOf(s, *this);
  // Groups 6 to 12: one liquid, from the liquid submodel.
  ForSubmodel(s.Is(VALIDPHASES, "Vapor-Liquid"), PLIQ, [&](KX_PROPS_LIQUID& l) {
    LinkRun(s, 6, 14, {{&l.T, &T}, {&l.P, &P}});
    BindComposition(s, 8, "KX_Eqn16", Intersection(ComponentsOf(s, l), cl), l.X, X);
    LinkRun(s, 9, 17, {{&l.HL, &HL}, {&l.RHOL, &RHOL}, {&l.MWL, &MWL}, {&l.RHOML, &RHOML}});
  });
  // Groups 13 to 25: the liquid with free water, from the liquid and
  // free-water submodel; its overall liquid composition is the drum's X.
  ForSubmodel(s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater"), PLW, [&](KX_PROPS_LWE& w) {
    LinkRun(s, 13, 21, {{&w.T, &T}, {&w.P, &P}});
    const KX_SetValue shared = Intersection(ComponentsOf(s, w), cl);
    BindComposition(s, 15, "KX_Eqn23", shared, w.Z, X);
    BindComposition(s, 16, "KX_Eqn24", shared, w.X1, X1);
    BindComposition(s, 17, "KX_Eqn25", shared, w.X2, X2);
    LinkRun(s, 18, 26,
            {{&w.MWL1, &MWL1},
             {&w.MWL2, &MWL2},
             {&w.LF1, &LF1},
             {&w.LF2, &LF2},
             {&w.HL1, &HL1},
             {&w.HL2, &HL2},
             {&w.RHOL1, &RHOL1},
             {&w.RHOL2, &RHOL2}});
  });
}

void KX_REFLUXDRUM::Outlets(EqnSink& s) {
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const KX_SetValue& cl = ComponentsOf(s, *this);
  // An outlet with the state of one liquid: composition, enthalpy,
  // temperature, and molar volume times density 1.
  auto outlet = [&](int g, int k, KX_MATERIALPORT& port, KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_VarParam& h,
                    KX_VarParam& rho) {
    BindComposition(s, g, columns::EqnLabel(k), Intersection(ComponentsOf(s, port), cl), port.Z, x);
    s.Eq(g, columns::EqnLabel(k + 1), port.H - h);
    s.Eq(g, columns::EqnLabel(k + 2), port.T - T);
    s.Eq(g, columns::EqnLabel(k + 3), Ex(1.0) - port.V * rho);
  };
  if (s.Is(TOTALREFLUX, "No")) {
    if (oneLiquid)
      outlet(26, 34, OUT_LD, X, HL, RHOL);
    else
      outlet(26, 38, OUT_LD, X1, HL1, RHOL1);
  }
  if (oneLiquid) {
    outlet(27, 42, OUT_REFLUX, X, HL, RHOL);
  } else {
    outlet(27, 46, OUT_REFLUX, X1, HL1, RHOL1);
    outlet(27, 50, OUT_WD, X2, HL2, RHOL2);
  }
}

void KX_REFLUXDRUM::LevelsAndOverflows(EqnSink& s) {
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  // Group 28: the holdup from the liquid volume; with free water the split
  // into the two liquids and their mixing rules.
  if (oneLiquid) {
    s.Eq(28, "KX_Eqn54", ML - VL * RHOL);
  } else {
    s.Eq(28, "KX_Eqn55", ML1 - LF1 * ML);
    s.Eq(28, "KX_Eqn56", ML2 - LF2 * ML);
    s.Eq(28, "KX_Eqn57", ML1 - VL1 * RHOL1);
    s.Eq(28, "KX_Eqn58", ML2 - VL2 * RHOL2);
    s.Eq(28, "KX_Eqn59", MWL - (LF1 * MWL1 + LF2 * MWL2));
    s.Eq(28, "KX_Eqn60", Ex(1.0) - RHOL * (LF1 / RHOL1 + LF2 / RHOL2));
    s.Eq(28, "KX_Eqn61", RHOML - RHOL * MWL);
    s.Eq(28, "KX_Eqn62", HL - (LF1 * HL1 + LF2 * HL2));
    s.Eq(28, "KX_Eqn63", VL - (VL1 + VL2));
  }

  // Groups 29 to 31: volumes from levels, and each outlet's fraction and
  // overflow from the volumes: one liquid with the heel volume, or one of
  // two liquids (first the liquid drawn, then the other).
  auto oneLiquidOverflow = [&](const char* label, KX_MATERIALPORT& port, KX_VarParam& over) {
    Procedure<KXProc_PCHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(VL);
      a.Argument(*F_MAX);
      a.Argument(*V_HEEL);
      a.Argument(V);
      a.Argument(*DEL_VL);
      a.Argument(*DEL_VU);
      a.Argument(1);
      a.Argument(port.FRAC);
      a.Argument(over);
    });
  };
  auto twoLiquidOverflow = [&](const char* label, KX_VarParam& drawn, KX_VarParam& other, KX_VarParam& lower,
                               KX_MATERIALPORT& port, KX_VarParam& over) {
    Procedure<KXProc_PL12CHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(drawn);
      a.Argument(other);
      a.Argument(*F_MAX);
      a.Argument(V);
      a.Argument(lower);
      a.Argument(*DEL_VU);
      a.Argument(port.FRAC);
      a.Argument(over);
    });
  };
  if (oneLiquid) {
    VesselVolume(s, CallSite("KX_Eqn64"), *this, LEVEL, VL);
    oneLiquidOverflow("KX_Eqn65", OUT_REFLUX, REFLUX_OVER);
  } else {
    VesselVolume(s, CallSite("KX_Eqn66"), *this, LEVELL1, VL1);
    VesselVolume(s, CallSite("KX_Eqn67"), *this, LEVELL2, VL2);
    twoLiquidOverflow("KX_Eqn68", VL1, VL2, DEL_VL1, OUT_REFLUX, REFLUX_OVER);
    s.Eq(29, "KX_Eqn69", LEVEL - (LEVELL1 + LEVELL2));
  }
  if (s.Is(TOTALREFLUX, "No")) {
    if (oneLiquid)
      oneLiquidOverflow("KX_Eqn70", OUT_LD, LD_OVER);
    else
      twoLiquidOverflow("KX_Eqn71", VL1, VL2, DEL_VL1, OUT_LD, LD_OVER);
  }
  if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) twoLiquidOverflow("KX_Eqn72", VL2, VL1, DEL_VL2, OUT_WD, WD_OVER);
}

void KX_REFLUXDRUM::HeadAndHeat(EqnSink& s) {
  // Group 32: the hydrostatic head of the liquid above the outlets
  // (mass density, gravity UEC1, height; UCF8 to bar), or none.
  if (s.Is(LIQUIDHEAD, "Yes"))
    s.Eq(32, "KX_Eqn73", PHEAD - RHOML * *UEC1 * ((VESHEAD + LEVEL) * *UCF8));
  else
    s.Eq(32, "KX_Eqn74", +Ex(PHEAD));
  // Groups 33 to 35: each outlet at the drum's pressure plus the head.
  s.Eq(33, "KX_Eqn75", OUT_REFLUX.P - (P + PHEAD));
  if (s.Is(TOTALREFLUX, "No")) s.Eq(34, "KX_Eqn76", OUT_LD.P - (P + PHEAD));
  if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) s.Eq(35, "KX_Eqn77", OUT_WD.P - (P + PHEAD));
  // Group 36: heat streams in with nowhere to go: the heat outlet carries
  // nothing.
  if (HeatStreamsWithNowhereToGo(&s)) s.Eq(36, "KX_Eqn78", +Ex(OUT_HS.Q));
  // Group 37: heat to the environment through the shell and the two heads
  // (flat discs, elliptical or hemispherical), UCF6 kW to GJ/h; or none.
  if (s.Is(ENVHTTRANS, "Yes")) {
    auto shell = [&] { return *PI * DIAM * HT; };
    auto heads = [&] { return *PI * DIAM * DIAM; };
    if (s.Is(H_TYPE, "Flat"))
      s.Eq(37, "KX_Eqn80", AENV - (shell() + Ex(0.5) * heads()));
    else if (s.Is(H_TYPE, "Elliptical"))
      s.Eq(37, "KX_Eqn81", AENV - (shell() + Ex(0.69008649) * heads()));
    else if (s.Is(H_TYPE, "Hemispherical"))
      s.Eq(37, "KX_Eqn82", AENV - (shell() + heads()));
    s.Eq(37, "KX_Eqn83", QENV - UENV * AENV * (*UCF6 * (T - *TAMB)));
  } else {
    s.Eq(37, "KX_Eqn84", +Ex(QENV));
  }
}

// The component holdups MC over the component list, in its order.
Ex KX_REFLUXDRUM::Holdups(EqnSink& s) { return OverNames(ComponentsOf(s, *this), MC); }

double KX_REFLUXDRUM::Sigma152193640() {
  return SigmaOf(*this, [&](EqnSink& s) { return Holdups(s); });
}
