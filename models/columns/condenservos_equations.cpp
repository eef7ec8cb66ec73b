// The VOS condenser's equation section: bindings of its state to the flash
// and liquid submodels (groups 1 to 63), the outlet ports and the liquid
// split (64 to 66), the balances (67), the Murphree vapour feed and the
// liquid density (68, 69), the outlet conditions and the pressure drop
// (70 to 75), the feed flashes (76 to 80), the mass flows and the duty (81
// to 84), the mixture properties (85) and the heat-transfer rating (86).
//
// Flows are kmol/h, enthalpies GJ/kmol, duties GJ/h, pressures bar.
#include "frame/report.h"
#include "models/columns/column_common.h"
#include "models/columns/condenservos.h"
#include "models/columns/feed_connections.h"
#include "models/flashes/flashed_heater.h"
#include "models/stages/column_equations.h"
#include "procedures/base_library_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;
using namespace kx::columns;

struct KX_CONDENSERVOS::Options {
  bool vl = false;         // VALIDPHASES "Vapor-Liquid"
  bool fw = false;         // VALIDPHASES "Vapor-Liquid-FreeWater"
  bool vapour = false;     // THERMALEFFTYPE "Vapor": the equilibrium state apart
  bool subcooled = false;  // SUBCOOLED "Yes"
  bool vapourOut = false;  // a stream on OUT_VAP
  bool heatOut = false;    // a stream on OUT_HS
  const KX_SetValue* components = nullptr;
};

KX_CONDENSERVOS::Options KX_CONDENSERVOS::Read(EqnSink& s) {
  Options o;
  o.vl = s.Is(VALIDPHASES, "Vapor-Liquid");
  o.fw = s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
  o.vapour = s.Is(THERMALEFFTYPE, "Vapor");
  o.subcooled = s.Is(SUBCOOLED, "Yes");
  o.vapourOut = s.val(OUT_VAP.IsConnected);
  o.heatOut = s.val(OUT_HS.IsConnected);
  o.components = &ComponentsOf(s, *this);
  return o;
}

void KX_CONDENSERVOS::Equations(EqnSink& s) {
  const Options o = Read(s);
  // The condenser's flashes exist for one liquid and for a liquid with free
  // water alone: under any other valid phases (two liquids) what would
  // address the free-water flashes, statement 105 and the free-water
  // equations, is left out, and reported.
  if (!o.vl && !o.fw)
    ReportFault(FullName() + ": VALIDPHASES \"" + VALIDPHASES.v() +
                "\" is neither \"Vapor-Liquid\" nor \"Vapor-Liquid-FreeWater\": the condenser has no flash for it, and "
                "the statements and equations on its free-water flashes are left out");
  FlashBindings(s, o);
  SubcooledBindings(s, o);
  OutletPorts(s, o);
  Balances(s, o);
  MurphreeAndDensity(s, o);
  PressureDrop(s, o);
  FeedFlashes(s, o);
  Duty(s, o);
  MixtureProperties(s, o);
  // Group 86: the overall heat-transfer coefficient. The two power laws
  // that share the label "HTC_PLH_UA_mass" are alternatives: at most one is
  // sent.
  CoefficientEquations(s, *this, 86, IN_VAP, s.Is(CALCTYPE, "Process on tube-side"));
}

void KX_CONDENSERVOS::FlashBindings(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  // Groups 1 to 3: the flash on the condenser's state.
  ForSubmodel(o.vl && !o.vapour, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) {
    LinkRun(s, 1, 1, {{&f.MWL, &MWL}, {&f.RHOL, &RHOL}});
    BindComposition(s, 3, "KX_Eqn3", Intersection(ComponentsOf(s, f), cl), f.Z, Z);
  });
  // Groups 4 to 16: the equilibrium flash of the equilibrium state.
  ForSubmodel(o.vl && o.vapour, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) {
    const KX_SetValue shared = Intersection(ComponentsOf(s, f), cl);
    BindComposition(s, 4, "KX_Eqn4", shared, f.Z, Z_EQ);
    LinkRun(s, 5, 5, {{&f.T, &T_EQ}, {&f.P, &P}});
    BindComposition(s, 7, "KX_Eqn7", shared, f.Y, Y_EQ);
    BindComposition(s, 8, "KX_Eqn8", shared, f.X, X_EQ);
    LinkRun(s, 9, 9,
            {{&f.HV, &HV_EQ},
             {&f.HL, &HL_EQ},
             {&f.LF, &LF_EQ},
             {&f.VF, &VF_EQ},
             {&f.MWV, &MWV_EQ},
             {&f.RHOV, &RHOV_EQ},
             {&f.MWL, &MWL_EQ},
             {&f.RHOL, &RHOL_EQ}});
  });
  // Groups 17 to 21: the flash with free water on the condenser's state.
  ForSubmodel(o.fw && !o.vapour, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) {
    BindComposition(s, 17, "KX_Eqn17", Intersection(ComponentsOf(s, f), cl), f.Z, Z);
    LinkRun(s, 18, 18, {{&f.MWL1, &MWL1}, {&f.MWL2, &MWL2}, {&f.RHOL1, &RHOL1}, {&f.RHOL2, &RHOL2}});
  });
  // Groups 22 to 38: the equilibrium flash with free water. Its vapour
  // enthalpy is not bound: the balances' HV_EQ is the flowsheet's to settle
  // in this case.
  ForSubmodel(o.fw && o.vapour, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) {
    const KX_SetValue shared = Intersection(ComponentsOf(s, f), cl);
    BindComposition(s, 22, "KX_Eqn22", shared, f.Z, Z_EQ);
    LinkRun(s, 23, 23, {{&f.T, &T_EQ}, {&f.P, &P}});
    BindComposition(s, 25, "KX_Eqn25", shared, f.Y, Y_EQ);
    BindComposition(s, 26, "KX_Eqn26", shared, f.X1, X1_EQ);
    BindComposition(s, 27, "KX_Eqn27", shared, f.X2, X2_EQ);
    LinkRun(s, 28, 28,
            {{&f.HL1, &HL1_EQ},
             {&f.HL2, &HL2_EQ},
             {&f.LF1, &LF1_EQ},
             {&f.LF2, &LF2_EQ},
             {&f.VF, &VF_EQ},
             {&f.MWV, &MWV_EQ},
             {&f.RHOV, &RHOV_EQ},
             {&f.MWL1, &MWL1_EQ},
             {&f.MWL2, &MWL2_EQ},
             {&f.RHOL1, &RHOL1_EQ},
             {&f.RHOL2, &RHOL2_EQ}});
  });
}

void KX_CONDENSERVOS::SubcooledBindings(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  // Groups 39 to 43: the subcooled liquid at TL_SUB and P.
  ForSubmodel(o.subcooled && o.vl, PLIQSUB, [&](KX_PROPS_LIQUID& l) {
    LinkRun(s, 39, 39, {{&l.T, &TL_SUB}, {&l.P, &P}});
    BindComposition(s, 41, "KX_Eqn41", Intersection(ComponentsOf(s, l), cl), l.X, X);
    LinkRun(s, 42, 42, {{&l.HL, &HL_SUB}, {&l.RHOL, &RHOL_SUB}});
  });
  // Groups 44 to 56: the subcooled liquid with free water (its overall
  // composition, the element's liquid, is Z).
  ForSubmodel(o.subcooled && o.fw, PLWSUB, [&](KX_PROPS_LWE& w) {
    const KX_SetValue shared = Intersection(ComponentsOf(s, w), cl);
    LinkRun(s, 44, 44, {{&w.T, &TL_SUB}, {&w.P, &P}});
    BindComposition(s, 46, "KX_Eqn46", shared, w.Z, Z);
    BindComposition(s, 47, "KX_Eqn47", shared, w.X1, X1_SUB);
    BindComposition(s, 48, "KX_Eqn48", shared, w.X2, X2_SUB);
    LinkRun(s, 49, 49,
            {{&w.MWL1, &MWL1_SUB},
             {&w.MWL2, &MWL2_SUB},
             {&w.LF1, &LF1_SUB},
             {&w.LF2, &LF2_SUB},
             {&w.HL1, &HL1_SUB},
             {&w.HL2, &HL2_SUB},
             {&w.RHOL1, &RHOL1_SUB},
             {&w.RHOL2, &RHOL2_SUB}});
  });
  // Groups 57 to 62: the vapour outlet's own state under a vapour thermal
  // efficiency.
  ForSubmodel(o.vapour, PVAPOUT, [&](KX_PROPS_VAPOR& v) {
    LinkRun(s, 57, 57, {{&v.T, &TV_OUT}, {&v.P, &P}});
    BindComposition(s, 59, "KX_Eqn59", Intersection(ComponentsOf(s, v), cl), v.Y, Y);
    LinkRun(s, 60, 60, {{&v.HV, &HV}, {&v.RHOV, &RHOV}, {&v.MWV, &MWV}});
  });
  // Group 63: TL_SUB = T - DELTA_T_SUB.
  if (o.subcooled) s.Eq(63, "KX_Eqn63", TL_SUB + (DELTA_T_SUB - T));
}

void KX_CONDENSERVOS::OutletPorts(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  const KX_SetValue liquidOut = Intersection(ComponentsOf(s, OUT_LIQ), cl);
  s.Eq(64, "KX_Eqn64", Ex(-1.0) + OUT_LIQ.FRAC);
  // Group 65: the vapour outlet, or a total condenser.
  if (o.vapourOut) {
    s.Eq(65, "KX_Eqn65", Ex(-1.0) + OUT_VAP.FRAC);
    BindComposition(s, 65, "KX_Eqn66", Intersection(ComponentsOf(s, OUT_VAP), cl), OUT_VAP.Z, Y);
    s.Eq(65, "KX_Eqn67", OUT_VAP.H - HV);
    s.Eq(65, "KX_Eqn68", OUT_VAP.P - P);
    if (o.vapour)
      s.Eq(65, "KX_Eqn70", OUT_VAP.T - TV_OUT);
    else
      s.Eq(65, "KX_Eqn69", OUT_VAP.T - T);
    s.Eq(65, "KX_Eqn71", Ex(1.0) - OUT_VAP.V * RHOV);
  } else {
    s.Eq(65, "KX_Eqn72", +Ex(VF));
  }
  // Group 66: the liquid outlet; with free water the liquid is the BETA
  // (or BETA_SUB) weighted mix of the two liquids, BETA = 1 - LF2 / (LF1 +
  // LF2 + 1e-10), the constant guarding an empty liquid.
  auto share = [](KX_VarParam& beta, KX_VarParam& lf1, KX_VarParam& lf2) {
    return beta + (Ex(-1.0) + lf2 / (Ex(1e-10) + (lf1 + lf2)));
  };
  auto mix = [](KX_VarParam& beta, KX_VarParam& a, KX_VarParam& b) { return beta * a + (Ex(1) - beta) * b; };
  if (o.vl) {
    BindComposition(s, 66, "KX_Eqn73", liquidOut, OUT_LIQ.Z, X);
    if (o.subcooled)
      s.Eq(66, "KX_Eqn74", OUT_LIQ.H - HL_SUB);
    else
      s.Eq(66, "KX_Eqn75", OUT_LIQ.H - HL);
  } else if (o.fw && !o.subcooled) {
    if (o.vapour)
      s.Eq(66, "KX_Eqn82", share(BETA, LF1_EQ, LF2_EQ));
    else
      s.Eq(66, "KX_Eqn81", share(BETA, LF1, LF2));
    s.Eq(66, "KX_Eqn83", HL - mix(BETA, HL1, HL2));
    for (KX_StringSetIter j(cl); j.Next();) s.Eq(66, "KX_Eqn84", (*X)(j.v()) - mix(BETA, (*X1)(j.v()), (*X2)(j.v())));
    BindComposition(s, 66, "KX_Eqn85", liquidOut, OUT_LIQ.Z, X);
    s.Eq(66, "KX_Eqn86", OUT_LIQ.H - HL);
  } else if (o.fw) {
    s.Eq(66, "KX_Eqn76", share(BETA_SUB, LF1_SUB, LF2_SUB));
    s.Eq(66, "KX_Eqn77", HL_SUB - mix(BETA_SUB, HL1_SUB, HL2_SUB));
    for (KX_StringSetIter j(cl); j.Next();)
      s.Eq(66, "KX_Eqn78", (*X_SUB)(j.v()) - mix(BETA_SUB, (*X1_SUB)(j.v()), (*X2_SUB)(j.v())));
    BindComposition(s, 66, "KX_Eqn79", liquidOut, OUT_LIQ.Z, X_SUB);
    s.Eq(66, "KX_Eqn80", OUT_LIQ.H - HL_SUB);
  }
}

void KX_CONDENSERVOS::Balances(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  const int g = 67;
  if (!o.vapour) {
    // Every feed mixed whole: IN_VAP and each connection of FON.
    auto fed = [&] { return IN_VAP.F + Run(s, kFeedFlow); };
    for (KX_StringSetIter j(cl); j.Next();) {
      const char* c = j.v();
      s.Eq(g, "KX_Eqn87", (*Z)(c)*fed() - (IN_VAP.F * IN_VAP.Z(c) + Run(s, kFeedComponent, c)));
    }
    if (o.vapourOut) s.Eq(g, "KX_Eqn88", OUT_VAP.F - VF * fed());
    if (o.vl)
      s.Eq(g, "KX_Eqn89", OUT_LIQ.F - LF * fed());
    else if (o.fw && !o.subcooled)
      s.Eq(g, "KX_Eqn91", OUT_LIQ.F - (LF1 + LF2) * fed());
    else if (o.fw)
      s.Eq(g, "KX_Eqn90", OUT_LIQ.F - (LF1_SUB + LF2_SUB) * fed());
    // Energy: Q the heat added to the process.
    Ex heatIn = (IN_VAP.F + *EPS) * IN_VAP.H + Run(s, kFeedEnthalpy) + Q;
    if (o.vapourOut)
      s.Eq(g, "KX_Eqn92", (OUT_LIQ.F + *EPS) * OUT_LIQ.H + (OUT_VAP.F + *EPS) * OUT_VAP.H - std::move(heatIn));
    else
      s.Eq(g, "KX_Eqn93", (OUT_LIQ.F + *EPS) * OUT_LIQ.H - std::move(heatIn));
    return;
  }

  // A vapour thermal efficiency E: its share of the vapour feed reaches
  // equilibrium with all the liquid feed, the rest bypasses to OUT_VAP.
  // Feeds named in ONS enter by their flashed parts, those in ONSVAP as
  // vapour, the others of ONS_TOT as liquid.
  KX_FRACTION& E = EFF_THERMAL_VAP;
  auto efficient = [&] { return E * FV_IN + FL_IN; };

  s.Eq(g, "KX_Eqn94", FL_IN - (Run(s, kLiquidFeedFlow) + Run(s, kFlashedLiquid)));
  s.Eq(g, "KX_Eqn95", FV_IN - (IN_VAP.F + Run(s, kFlashedVapour) + Run(s, kVapourFeedFlow)));
  for (KX_StringSetIter j(cl); j.Next();) {
    const char* c = j.v();
    auto vapourIn = [&] {
      return IN_VAP.F * IN_VAP.Z(c) + Run(s, kFlashedVapourComponent, c) + Run(s, kVapourFeedComponent, c);
    };
    s.Eq(g, "KX_Eqn96",
         (*Z_EQ)(c)*efficient() -
             (E * vapourIn() + Run(s, kLiquidFeedComponent, c) + Run(s, kFlashedLiquidComponent, c)));
    s.Eq(g, "KX_Eqn97", OUT_VAP.F * (*Y)(c) - (FV_OUT_EQ * (*Y_EQ)(c) + (Ex(1) - E) * vapourIn()));
  }
  auto vapourHeat = [&](Ex inlet) {
    return std::move(inlet) + Run(s, kFlashedVapourEnthalpy) + Run(s, kVapourFeedEnthalpy);
  };
  s.Eq(g, "KX_Eqn98",
       (OUT_LIQ.F + *EPS) * HL + (FV_OUT_EQ + *EPS) * HV_EQ -
           (E * vapourHeat((IN_VAP.F + *EPS) * IN_VAP.H) + Run(s, kLiquidFeedEnthalpy) +
            (Run(s, kFlashedLiquidEnthalpy) + Q)));
  s.Eq(g, "KX_Eqn99", FV_OUT_EQ - VF_EQ * efficient());
  s.Eq(g, "KX_Eqn100", OUT_VAP.F - (FV_OUT_EQ + (Ex(1) - E) * FV_IN));
  s.Eq(g, "KX_Eqn101", OUT_VAP.F * HV - (FV_OUT_EQ * HV_EQ + (Ex(1) - E) * vapourHeat(IN_VAP.F * IN_VAP.H)));
  if (o.vl) {
    s.Eq(g, "KX_Eqn102", OUT_LIQ.F - LF_EQ * (FL_IN + E * FV_IN));
    for (KX_StringSetIter j(cl); j.Next();) s.Eq(g, "KX_Eqn103", (*X)(j.v()) - (*X_EQ)(j.v()));
    s.Eq(g, "KX_Eqn104", HL - HL_EQ);
    s.Eq(g, "KX_Eqn105", RHOL - RHOL_EQ);
  } else if (o.fw) {
    s.Eq(g, "KX_Eqn106", OUT_LIQ.F - (LF1_EQ + LF2_EQ) * efficient());
    for (KX_StringSetIter j(cl); j.Next();) s.Eq(g, "KX_Eqn107", (*X1)(j.v()) - (*X1_EQ)(j.v()));
    s.Eq(g, "KX_Eqn108", HL1 - HL1_EQ);
    s.Eq(g, "KX_Eqn109", RHOL1 - RHOL1_EQ);
    for (KX_StringSetIter j(cl); j.Next();) s.Eq(g, "KX_Eqn110", (*X2)(j.v()) - (*X2_EQ)(j.v()));
    s.Eq(g, "KX_Eqn111", HL2 - HL2_EQ);
    s.Eq(g, "KX_Eqn112", RHOL2 - RHOL2_EQ);
  }
}

void KX_CONDENSERVOS::MurphreeAndDensity(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  // Group 68: all vapour entering, mixed, is the vapour the flash applying
  // the Murphree efficiency takes in. The free-water flashes exist only for
  // "Vapor-Liquid-FreeWater": with any other value but "Vapor-Liquid" there
  // is no element to give it to.
  if (s.Is(EFFTYPE, "Murphree")) {
    s.Eq(68, "KX_Eqn113", FV_HYT - (IN_VAP.F + Run(s, kFlashedVapour) + Run(s, kVapourFeedFlow)));
    for (KX_StringSetIter j(cl); j.Next();) {
      const char* c = j.v();
      s.Eq(68, "KX_Eqn114",
           (FV_HYT + *EPS) * (*Y_HYT)(c) - ((IN_VAP.F + *EPS) * IN_VAP.Z(c) + Run(s, kFlashedVapourComponent, c) +
                                            Run(s, kVapourFeedComponent, c)));
    }
    auto feedOf = [&](const char* label, auto& f) {
      BindComposition(s, 68, label, Intersection(ComponentsOf(s, f), cl), f.YIN, Y_HYT);
    };
    if (!o.vapour && o.vl)
      ForSubmodel(true, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) { feedOf("KX_Eqn115", f); });
    else if (!o.vapour && o.fw)
      ForSubmodel(true, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) { feedOf("KX_Eqn116", f); });
    else if (o.vapour && o.vl)
      ForSubmodel(true, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) { feedOf("KX_Eqn117", f); });
    else if (o.vapour && o.fw)
      ForSubmodel(true, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) { feedOf("KX_Eqn118", f); });
  }
  // Group 69: the liquid's molar density (two liquids: their volumes add)
  // and the liquid outlet's molar volume.
  auto mixed = [&](const char* label, KX_VarParam& rho, KX_VarParam& beta, KX_VarParam& rho1, KX_VarParam& rho2) {
    s.Eq(69, label, Ex(1.0) - rho * (beta / rho1 + (Ex(1.0) - beta) / rho2));
  };
  if (!o.fw) {
    if (o.subcooled)
      s.Eq(69, "KX_Eqn123", Ex(1.0) - OUT_LIQ.V * RHOL_SUB);
    else
      s.Eq(69, "KX_Eqn124", Ex(1.0) - OUT_LIQ.V * RHOL);
  } else if (!o.subcooled) {
    mixed("KX_Eqn121", RHOL, BETA, RHOL1, RHOL2);
    s.Eq(69, "KX_Eqn122", Ex(1.0) - OUT_LIQ.V * RHOL);
  } else {
    mixed("KX_Eqn119", RHOL_SUB, BETA_SUB, RHOL1_SUB, RHOL2_SUB);
    s.Eq(69, "KX_Eqn120", Ex(1.0) - OUT_LIQ.V * RHOL_SUB);
  }
}

void KX_CONDENSERVOS::PressureDrop(EqnSink& s, const Options& o) {
  s.Eq(70, "KX_Eqn125", OUT_LIQ.P - P);
  if (o.subcooled)
    s.Eq(71, "KX_Eqn126", OUT_LIQ.T - TL_SUB);
  else
    s.Eq(71, "KX_Eqn127", OUT_LIQ.T - T);
  // P = IN_VAP.P - P_DIFF, all of it the vapour's drop through an orifice:
  // P_DIFFVP RHOVIN = C0 F (F + EPS), P_DIFFVP the drop held at or above 0.
  s.Eq(72, "KX_Eqn128", P + (P_DIFF - IN_VAP.P));
  s.Eq(73, "KX_Eqn129", P_DIFFV - P_DIFF);
  s.Eq(74, "KX_Eqn130", P_DIFFVP * RHOVIN - IN_VAP.F * (IN_VAP.F + *EPS) * C0);
  Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn131"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(P_DIFFV);
    a.Argument(*ZERO);
    a.Argument(*LARGE);
    a.Argument(P_DIFFVP);
  });
}

void KX_CONDENSERVOS::FeedFlashes(EqnSink& s, const Options& o) {
  const KX_SetValue& cl = *o.components;
  // A flashed feed without a connection port has none of the statements
  // that read the port; the others stand.
  FeedConnections feeds(s, ONS, "FON", FON);
  const KX_SetValue& flashed = feeds.Names();
  // Groups 76 to 79: each flashed feed's liquid and vapour parts, its
  // enthalpy and its flash pressure, a ratio of the condenser's.
  for (KX_StringSetIter i(flashed); i.Next();)
    if (feeds.Reaches(i.v(), {"KX_Eqn132"}))
      s.Eq(76, "KX_Eqn132", (*FL_ON)(i.v()) - (*LFON)(i.v()) * FON.CONNECTION(i.v()).F);
  for (KX_StringSetIter i(flashed); i.Next();)
    if (feeds.Reaches(i.v(), {"KX_Eqn133"}))
      s.Eq(77, "KX_Eqn133", (*FV_ON)(i.v()) - (*VFON)(i.v()) * FON.CONNECTION(i.v()).F);
  for (KX_StringSetIter i(Intersection(s.val(FON.ConnectionSet()), flashed)); i.Next();)
    s.Eq(78, "KX_Eqn134", FON.CONNECTION(i.v()).H - (*H_ONC)(i.v()));
  for (KX_StringSetIter i(flashed); i.Next();) s.Eq(79, "KX_Eqn135", (*P_ONC)(i.v()) - (*P_RATON)(i.v()) * P);
  // Group 80: each flashed feed's flash.
  for (KX_StringSetIter it(flashed); it.Next();) {
    const char* i = it.v();
    if (o.vl) {
      KX_PROPS_FLASH2& e = (*PFLASH2ON)(1, i);
      s.Eq(80, "KX_Eqn136", e.T - (*T_ONC)(i));
      s.Eq(80, "KX_Eqn137", e.P - (*P_ONC)(i));
      FeedComposition(s, feeds, FON, i, e, 80, "KX_Eqn138");
      for (KX_StringSetIter j(cl); j.Next();) {
        s.Eq(80, "KX_Eqn139", e.Y(j.v()) - (*Y_ON)(j.v(), i));
        s.Eq(80, "KX_Eqn140", e.X(j.v()) - (*X_ON)(j.v(), i));
      }
      s.Eq(80, "KX_Eqn141", e.HL - (*HL_ON)(i));
      s.Eq(80, "KX_Eqn142", e.HV - (*HV_ON)(i));
      s.Eq(80, "KX_Eqn143", e.H - (*H_ONC)(i));
      s.Eq(80, "KX_Eqn144", e.LF - (*LFON)(i));
      s.Eq(80, "KX_Eqn145", e.VF - (*VFON)(i));
    } else if (o.fw) {
      KX_PROPS_FLASH2W& w = (*PFLASH2WON)(1, i);
      KX_VarParam& beta = (*BETAON)(i);
      auto mix = [&](KX_VarParam& a, KX_VarParam& b) { return beta * a + (Ex(1) - beta) * b; };
      s.Eq(80, "KX_Eqn146", w.T - (*T_ONC)(i));
      s.Eq(80, "KX_Eqn147", w.P - (*P_ONC)(i));
      FeedComposition(s, feeds, FON, i, w, 80, "KX_Eqn148");
      for (KX_StringSetIter j(cl); j.Next();) {
        s.Eq(80, "KX_Eqn149", w.Y(j.v()) - (*Y_ON)(j.v(), i));
        s.Eq(80, "KX_Eqn150", mix(w.X1(j.v()), w.X2(j.v())) - (*X_ON)(j.v(), i));
      }
      s.Eq(80, "KX_Eqn151", beta + (Ex(-1.0) + w.LF2 / (Ex(1e-10) + (w.LF1 + w.LF2))));
      s.Eq(80, "KX_Eqn152", w.VF - (*VFON)(i));
      s.Eq(80, "KX_Eqn153", mix(w.HL1, w.HL2) - (*HL_ON)(i));
      s.Eq(80, "KX_Eqn154", w.HV - (*HV_ON)(i));
      s.Eq(80, "KX_Eqn155", w.H - (*H_ONC)(i));
      s.Eq(80, "KX_Eqn156", w.LF1 + w.LF2 - (*LFON)(i));
    }
  }
  feeds.Report(FullName());
  ReportWholeFeedsWithoutPorts(s, *this);
}

void KX_CONDENSERVOS::Duty(EqnSink& s, const Options& o) {
  if (o.vapourOut) s.Eq(81, "KX_Eqn157", FMV_OUT - OUT_VAP.F * MWV);
  s.Eq(82, "KX_Eqn158", FML_OUT - OUT_LIQ.F * MWL);
  if (o.vapour) s.Eq(83, "KX_Eqn159", T - T_EQ);

  // Group 84: the duty by the heat option; a stream on OUT_HS carries the
  // heat streams in less the duty.
  const int g = 84;
  auto heatOut = [&](KX_VarParam& duty) { return OUT_HS.Q + (duty - Run(s, kHeatIn)); };
  // The liquid leaves at TL_SUB when subcooled.
  KX_VarParam& liquidT = o.subcooled ? static_cast<KX_VarParam&>(TL_SUB) : static_cast<KX_VarParam&>(T);
  if (s.Is(HEATOPT, "Constant duty")) {
    if (s.Is(SUBCOOLED, "No"))
      DutyWithinTemperatureLimits(s, *this, "KX_Eqn160", Q);
    else
      DutyWithinTemperatureLimits(s, *this, "KX_Eqn161", Q, &TL_SUB);
    if (o.heatOut) s.Eq(g, "KX_Eqn162", heatOut(QR));
  } else if (s.Is(HEATOPT, "Constant temperature")) {
    s.Eq(g, "KX_Eqn163", QR - Q);
    s.Eq(g, o.subcooled ? "KX_Eqn164" : "KX_Eqn165", Q - ThroughArea(*this, TMED - liquidT));
    if (o.heatOut) s.Eq(g, "KX_Eqn166", heatOut(Q));
  } else if (s.Is(HEATOPT, "LMTD")) {
    s.Eq(g, "KX_Eqn167", QR - Q);
    s.Eq(g, "KX_Eqn168", Q - UA * *UCF6 * LMTD);
    s.Eq(g, "KX_Eqn169", Q - Max(Ex(FL_MED), Ex(*EPS)) * HEATCP * (TMED_IN - TMED_OUT) / *UCF18);
    Procedure<KXProc_PLMTD>(s, CallSite(o.subcooled ? "KX_Eqn170" : "KX_Eqn171"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(IN_VAP.T);
      a.Argument(TMED_IN);
      a.Argument(liquidT);
      a.Argument(TMED_OUT);
      a.Argument(LMTDFLOWDIR);
      a.Argument(LMTD);
    });
    if (o.heatOut) s.Eq(g, "KX_Eqn172", heatOut(Q));
  } else if (s.Is(HEATOPT, "Evaporating")) {
    // The coolant evaporates at TMED: QL < 0 removes the whole flow's
    // latent heat, Q the smaller removal of the two.
    PhaseChangeDuty(s, *this, g, 173, false, heatOut, o.heatOut);
  }
}

void KX_CONDENSERVOS::MixtureProperties(EqnSink& s, const Options& o) {
  const int g = 85;
  KX_FRACTION& E = EFF_THERMAL_VAP;
  // The outlet vapour fraction VF with the equilibrium one VF_EQ under the
  // vapour thermal efficiency.
  auto bypass = [&](const char* label) { s.Eq(g, label, E * VF - VF_EQ * (Ex(1.0) - (Ex(1) - E) * VF)); };
  auto mix = [](KX_VarParam& beta, KX_VarParam& a, KX_VarParam& b) { return beta * a + (Ex(1.0) - beta) * b; };
  if (o.vl) {
    if (o.vapour) {
      s.Eq(g, "KX_Eqn178", MWL - MWL_EQ);
      bypass("KX_Eqn179");
      s.Eq(g, "KX_Eqn180", LF + (Ex(-1.0) + VF));
    } else if (o.subcooled) {
      s.Eq(g, "KX_Eqn181", MWL - MWL_SUB);
    }
    s.Eq(g, "KX_Eqn182", MW - (VF * MWV + LF * MWL));
  } else if (o.fw) {
    if (!o.vapour) {
      if (o.subcooled)
        s.Eq(g, "KX_Eqn185", MWL - mix(BETA_SUB, MWL1_SUB, MWL2_SUB));
      else
        s.Eq(g, "KX_Eqn186", MWL - mix(BETA, MWL1, MWL2));
    } else {
      bypass("KX_Eqn183");
      s.Eq(g, "KX_Eqn184", MWL - mix(BETA, MWL1_EQ, MWL2_EQ));
    }
    s.Eq(g, "KX_Eqn187", LF + (Ex(-1.0) + VF));
    s.Eq(g, "KX_Eqn188", MW - (VF * MWV + LF * MWL));
  }
}
