// The VOS reboiler's equation section: the links of the equilibrium state
// to its flash (groups 1 to 22), the vapour fed to the flash under a
// Murphree efficiency (23), liquid densities and molecular weights (24),
// holdups and volumes (25), the balances (26 to 28), the thermal-efficiency
// bypass and the vapour outlet (29 to 43), the liquid outlet and the bottoms
// (44 to 54), component holdups, energy, head and pressures (55 to 60),
// levels (61), the stage temperature (62), heat input (63), heat loss (64),
// draws and relief (65 to 73), the streams from above and the feeds on the
// stage (74 to 83).
//
// Flows are kmol/h, holdups kmol, enthalpies GJ/kmol, duties GJ/h,
// pressures bar; an accumulation term is the derivative times
// 3600 / TIMESCALER.
#include "models/columns/column_common.h"
#include "models/columns/feed_flashes.h"
#include "models/columns/reboilervos.h"
#include "models/columns/vos_runs.h"
#include "models/flashes/flashed_heater.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

KX_REBOILERVOS::Phases KX_REBOILERVOS::PhasesOf(EqnSink& s) {
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) return Phases::VapourLiquid;
  if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) return Phases::FreeWater;
  return Phases::Other;
}

const KX_SetValue& KX_REBOILERVOS::Components(EqnSink& s) { return s.val(static_cast<KX_STRINGSET&>(*ComponentList)); }

void KX_REBOILERVOS::Equations(EqnSink& s) {
  EqEquilibriumLinks(s);
  EqBalances(s);
  EqOutlets(s);
  EqHoldupsAndLevels(s);
  EqHeat(s);
  EqDraws(s);
  EqFeeds(s);
}

void KX_REBOILERVOS::EqEquilibriumLinks(EqnSink& s) {
  const Phases phases = PhasesOf(s);
  const bool thermal = !s.Is(THERMALEFFTYPE, "None");
  const KX_SetValue& cl = Components(s);

  // Groups 1 to 10: the equilibrium state from the vapour-liquid flash.
  ForSubmodel(phases == Phases::VapourLiquid && thermal, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) {
    s.Eq(1, "KX_Eqn1", f.T - T_EQ);
    s.Eq(2, "KX_Eqn2", f.P - P);
    BindComposition(s, 3, "KX_Eqn3", Intersection(ComponentsOf(s, f), cl), f.Y, Y_EQ);
    BindComposition(s, 4, "KX_Eqn4", Intersection(ComponentsOf(s, f), cl), f.X, X_EQ);
    LinkRun(
        s, 5, 5,
        {{&f.HV, &HV_EQ}, {&f.HL, &HL_EQ}, {&f.LF, &LF_EQ}, {&f.VF, &VF_EQ}, {&f.MWV, &MWV_EQ}, {&f.RHOV, &RHOV_EQ}});
  });
  // Groups 11 to 22: the same from the flash with free water, but for the
  // vapour enthalpy: HV_EQ, which the outlet vapour of group 36 takes under a
  // vapour thermal efficiency, is the flowsheet's to settle in this case.
  ForSubmodel(phases == Phases::FreeWater && thermal, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) {
    s.Eq(11, "KX_Eqn11", f.T - T_EQ);
    s.Eq(12, "KX_Eqn12", f.P - P);
    BindComposition(s, 13, "KX_Eqn13", Intersection(ComponentsOf(s, f), cl), f.Y, Y_EQ);
    BindComposition(s, 14, "KX_Eqn14", Intersection(ComponentsOf(s, f), cl), f.X1, X1_EQ);
    BindComposition(s, 15, "KX_Eqn15", Intersection(ComponentsOf(s, f), cl), f.X2, X2_EQ);
    LinkRun(s, 16, 16,
            {{&f.HL1, &HL1_EQ},
             {&f.HL2, &HL2_EQ},
             {&f.LF1, &LF1_EQ},
             {&f.LF2, &LF2_EQ},
             {&f.VF, &VF_EQ},
             {&f.MWV, &MWV_EQ},
             {&f.RHOV, &RHOV_EQ}});
  });

  // Group 23: the composition of the vapour fed to the flash under a
  // Murphree efficiency: the vapour parts of the flashed feeds and the
  // vapour feeds, mixed. The relation is stated with the whole vapour feed
  // on both sides, so that the composition is defined (and sums to 1) also
  // when only vapour feeds come in; a thermal efficiency scales the vapour
  // that enters but not its composition.
  if (s.Is(EFFTYPE, "Murphree") && (EmptySet() != s.val(ONS) || EmptySet() != s.val(ONSVAP))) {
    auto feedVapour = [&](auto& f, const char* label) {
      for (KX_StringSetIter c(cl); c.Next();) {
        const char* k = c.v();
        s.Eq(23, label,
             f.YIN(k) * (Run(s, kOnVapour) + Run(s, kFeedVapourFlow)) -
                 (Run(s, kOnVapourComponent, k) + Run(s, kFeedVapourComponent, k)));
      }
    };
    // A flash the valid phases do not call for is not addressed.
    if (!thermal) {
      if (phases == Phases::VapourLiquid)
        ForSubmodel(true, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) { feedVapour(f, "KX_Eqn23"); });
      else if (phases == Phases::FreeWater)
        ForSubmodel(true, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) { feedVapour(f, "KX_Eqn24"); });
    } else if (phases == Phases::VapourLiquid) {
      ForSubmodel(true, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) { feedVapour(f, "KX_Eqn25"); });
    } else if (phases == Phases::FreeWater) {
      ForSubmodel(true, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) { feedVapour(f, "KX_Eqn26"); });
    }
  }

  // Group 24: liquid densities and molecular weights of the outlet liquids
  // (no thermal efficiency) or of the equilibrium liquids.
  if (!thermal) {
    if (phases == Phases::VapourLiquid)
      ForSubmodel(true, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) {
        LinkGroup(s, 24, 27, {{&f.RHOML, &RHOML}, {&f.RHOL, &RHOL}, {&f.MWL, &MWL}});
      });
    else if (phases == Phases::FreeWater)
      ForSubmodel(true, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) {
        LinkGroup(s, 24, 30, {{&f.RHOL1, &RHOL1}, {&f.RHOL2, &RHOL2}, {&f.MWL1, &MWL1}, {&f.MWL2, &MWL2}});
      });
  } else if (phases == Phases::VapourLiquid) {
    ForSubmodel(true, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) {
      LinkGroup(s, 24, 34, {{&f.RHOML, &RHOML_EQ}, {&f.RHOL, &RHOL_EQ}, {&f.MWL, &MWL_EQ}});
    });
  } else if (phases == Phases::FreeWater) {
    ForSubmodel(true, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) {
      LinkGroup(s, 24, 37, {{&f.RHOL1, &RHOL1_EQ}, {&f.RHOL2, &RHOL2_EQ}, {&f.MWL1, &MWL1_EQ}, {&f.MWL2, &MWL2_EQ}});
    });
  }

  // Group 25: holdups and volumes; with free water, the liquid is the mix
  // of liquid 1 (share BETA) and the water, and the volume that of the three
  // phases' molar volumes.
  if (phases == Phases::VapourLiquid || phases == Phases::FreeWater)
    HoldupsAndVolumes(s, *this, phases == Phases::FreeWater, 41, cl, M * (LF1 / RHOL1 + LF2 / RHOL2 + VF / RHOV));
}

void KX_REBOILERVOS::EqBalances(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const Ex hourly = Ex(3600) / TIMESCALER;

  // Group 26: the total holdup.
  s.Eq(26, "KX_Eqn62", M - Run(s, kHoldup));

  // Group 27: the component balances. The liquid of the streams from above
  // enters the stage; their vapour passes it to OUT_VAP (group 43).
  for (KX_StringSetIter c(cl); c.Next();) {
    const char* i = c.v();
    s.Eq(27, "KX_Eqn63",
         Run(s, kReliefComponent, i) + Ex((*MC)(i).DERIVATIVE()) * hourly +
             (FV_OUT * (*Y)(i) + (FL_OUT * (*X)(i) - (Ex(IN_LIQ.F) * IN_LIQ.Z(i) + Run(s, kFeedComponent, i) +
                                                      Run(s, kAboveLiquidComponent, i)))));
  }

  // Group 28: the energy balance; relief leaves with the vapour's enthalpy.
  s.Eq(28, "KX_Eqn64",
       Ex(E.DERIVATIVE()) * hourly +
           (Run(s, kReliefFlow) * HV - (Q - QENV + Ex(IN_LIQ.F) * IN_LIQ.H - FL_OUT * HL - FV_OUT * HV +
                                        Run(s, kFeedEnthalpy) + Run(s, kAboveLiquidEnthalpy))));

  // Group 29: the flows that bypass the equilibrium under a thermal
  // efficiency.
  if (s.Is(THERMALEFFTYPE, "Vapor")) {
    s.Eq(29, "KX_Eqn65", FV_BYPASS - (1.0 - EFF_THERMAL_VAP) * (Run(s, kOnVapour) + Run(s, kFeedVapourFlow)));
    s.Eq(29, "KX_Eqn66", +Ex(FL_BYPASS));
  } else if (s.Is(THERMALEFFTYPE, "Liquid")) {
    s.Eq(29, "KX_Eqn67",
         FL_BYPASS - (1.0 - EFF_THERMAL_LIQ) *
                         (Ex(IN_LIQ.F) + Run(s, kOnLiquid) + (Run(s, kAboveLiquid) + Run(s, kLiquidFeedFlow))));
    s.Eq(29, "KX_Eqn68", +Ex(FV_BYPASS));
  } else if (s.Is(THERMALEFFTYPE, "None")) {
    s.Eq(29, "KX_Eqn69", +Ex(FV_BYPASS));
    s.Eq(29, "KX_Eqn70", +Ex(FL_BYPASS));
  }

  // Groups 30 to 35: the non-equilibrium vapour outlet's properties.
  ForSubmodel(s.Is(THERMALEFFTYPE, "Vapor"), PVAPOUT, [&](KX_PROPS_VAPOR& f) {
    s.Eq(30, "KX_Eqn71", f.T - TV_OUT);
    s.Eq(31, "KX_Eqn72", f.P - P);
    BindComposition(s, 32, "KX_Eqn73", Intersection(ComponentsOf(s, f), cl), f.Y, Y);
    LinkRun(s, 33, 74, {{&f.HV, &HV}, {&f.RHOV, &RHOV}, {&f.MWV, &MWV}});
  });

  // Group 36: the vapour leaving the stage.
  if (s.Is(THERMALEFFTYPE, "Vapor")) {
    // The equilibrium vapour mixed with the vapour that bypasses it.
    s.Eq(36, "KX_Eqn77", FV_OUT - (FV_OUT_EQ + FV_BYPASS));
    s.Eq(36, "KX_Eqn78",
         FV_OUT * HV -
             (FV_OUT_EQ * HV_EQ + (1 - EFF_THERMAL_VAP) * (Run(s, kOnVapourEnthalpy) + Run(s, kFeedVapourEnthalpy))));
    for (KX_StringSetIter c(cl); c.Next();) {
      const char* i = c.v();
      s.Eq(36, "KX_Eqn79",
           (FV_OUT + *EPS) * (*Y)(i) -
               ((FV_OUT_EQ + *EPS) * (*Y_EQ)(i) +
                (1 - EFF_THERMAL_VAP) * (Run(s, kOnVapourComponent, i) + Run(s, kFeedVapourComponent, i))));
    }
  } else if (s.Is(THERMALEFFTYPE, "Liquid")) {
    // The equilibrium vapour leaves as it is.
    s.Eq(36, "KX_Eqn80", FV_OUT - FV_OUT_EQ);
    for (KX_StringSetIter c(cl); c.Next();) s.Eq(36, "KX_Eqn81", (*Y)(c.v()) - (*Y_EQ)(c.v()));
    LinkGroup(s, 36, 82, {{&HV, &HV_EQ}, {&RHOV, &RHOV_EQ}, {&MWV, &MWV_EQ}, {&TV_OUT, &T_EQ}});
  }
}

void KX_REBOILERVOS::EqOutlets(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const KX_SetValue& aboves = s.val(ABOVES);
  const KX_SetValue& ons = s.val(ONS);
  const bool fromAbove = EmptySet() != aboves;

  // Groups 37 to 42: the properties of the vapour product, mixed with the
  // vapour from above.
  ForSubmodel(fromAbove, PVAPOUT2, [&](KX_PROPS_VAPOR& f) {
    s.Eq(37, "KX_Eqn86", f.T - OUT_VAP.T);
    s.Eq(38, "KX_Eqn87", f.P - P);
    for (KX_StringSetIter c(Intersection(ComponentsOf(s, f), ComponentsOf(s, OUT_VAP))); c.Next();)
      s.Eq(39, "KX_Eqn88", f.Y(c.v()) - OUT_VAP.Z(c.v()));
    s.Eq(40, "KX_Eqn89", f.HV - OUT_VAP.H);
    s.Eq(41, "KX_Eqn90", f.RHOV - RHO_OUT_VAP);
    s.Eq(42, "KX_Eqn91", f.MWV - MW_OUT_VAP);
  });

  // Group 43: the vapour product: the stage's vapour less the vapour draws,
  // joined by the vapour of the streams from above.
  auto vdraws = [&] { return Run(s, kVapourDraws); };
  if (fromAbove) {
    s.Eq(43, "KX_Eqn92", OUT_VAP.F + (vdraws() - (FV_OUT + Run(s, kAboveVapour))));
    for (KX_StringSetIter c(cl); c.Next();) {
      const char* i = c.v();
      s.Eq(43, "KX_Eqn93",
           OUT_VAP.F * OUT_VAP.Z(i) - ((FV_OUT - vdraws()) * (*Y)(i) + Run(s, kAboveVapourComponent, i)));
    }
    s.Eq(43, "KX_Eqn94", (OUT_VAP.F + *EPS) * OUT_VAP.H - ((FV_OUT - vdraws()) * HV + Run(s, kAboveVapourEnthalpy)));
    s.Eq(43, "KX_Eqn95", 1.0 - OUT_VAP.V * RHO_OUT_VAP);
  } else {
    if (s.Is(THERMALEFFTYPE, "Vapor"))
      s.Eq(43, "KX_Eqn96", OUT_VAP.T - TV_OUT);
    else if (s.Is(THERMALEFFTYPE, "Liquid"))
      s.Eq(43, "KX_Eqn97", OUT_VAP.T - T_EQ);
    else
      s.Eq(43, "KX_Eqn98", OUT_VAP.T - T);
    s.Eq(43, "KX_Eqn99", OUT_VAP.F + (vdraws() - FV_OUT));
    for (KX_StringSetIter c(Intersection(ComponentsOf(s, OUT_VAP), cl)); c.Next();)
      s.Eq(43, "KX_Eqn100", OUT_VAP.Z(c.v()) - (*Y)(c.v()));
    s.Eq(43, "KX_Eqn101", OUT_VAP.H - HV);
    s.Eq(43, "KX_Eqn102", 1.0 - OUT_VAP.V * RHOV);
  }

  // Groups 44 to 50: the non-equilibrium liquid outlet's properties.
  ForSubmodel(s.Is(THERMALEFFTYPE, "Liquid"), PLIQOUT, [&](KX_PROPS_LIQUID& f) {
    s.Eq(44, "KX_Eqn103", f.T - TL_OUT);
    s.Eq(45, "KX_Eqn104", f.P - P);
    BindComposition(s, 46, "KX_Eqn105", Intersection(ComponentsOf(s, f), cl), f.X, X);
    LinkRun(s, 47, 106, {{&f.HL, &HL}, {&f.RHOL, &RHOL}, {&f.MWL, &MWL}, {&f.RHOML, &RHOML}});
  });

  // Group 51: the liquid leaving the stage under a thermal efficiency: the
  // equilibrium liquid plus the share of every liquid coming in that
  // bypasses it.
  if (s.Is(THERMALEFFTYPE, "Liquid")) {
    ThermalLiquidBypass(s, *this, 51, 110, ons, aboves, VosLiquidFeeds(s, *this), cl);
  } else if (s.Is(THERMALEFFTYPE, "Vapor")) {
    for (KX_StringSetIter c(cl); c.Next();) s.Eq(51, "KX_Eqn113", (*X)(c.v()) - (*X_EQ)(c.v()));
    LinkGroup(s, 51, 114,
              {{&FL_OUT, &FL_OUT_EQ},
               {&TL_OUT, &T_EQ},
               {&RHOL, &RHOL_EQ},
               {&RHOML, &RHOML_EQ},
               {&HL, &HL_EQ},
               {&MWL, &MWL_EQ}});
  }

  // Group 52: the bottoms temperature.
  if (s.Is(THERMALEFFTYPE, "Liquid"))
    s.Eq(52, "KX_Eqn120", OUT_B.T - TL_OUT);
  else if (s.Is(THERMALEFFTYPE, "Vapor"))
    s.Eq(52, "KX_Eqn121", OUT_B.T - T_EQ);
  else
    s.Eq(52, "KX_Eqn122", OUT_B.T - T);

  // Group 53: the bottoms: liquid 1 when the water draw takes the free
  // water, else the whole liquid, less the liquid draws and overflows.
  auto overflows = [&] { return Run(s, kOverflows); };
  auto ldraws = [&] { return Run(s, kLiquidDraws); };
  const KX_SetValue bottomsComponents = Intersection(ComponentsOf(s, OUT_B), cl);
  if (s.val(OUT_WD.IsConnected)) {
    s.Eq(53, "KX_Eqn123", OUT_WD.F + WD_OVER + (OUT_B.F + (overflows() + (ldraws() - FL_OUT))));
    s.Eq(53, "KX_Eqn124", OUT_B.H - HL1);
    for (KX_StringSetIter c(bottomsComponents); c.Next();) s.Eq(53, "KX_Eqn125", OUT_B.Z(c.v()) - (*X1)(c.v()));
    s.Eq(53, "KX_Eqn126", 1.0 - OUT_B.V * RHOL1);
  } else {
    s.Eq(53, "KX_Eqn127", OUT_B.F + (overflows() + (ldraws() - FL_OUT)));
    s.Eq(53, "KX_Eqn128", OUT_B.H - HL);
    for (KX_StringSetIter c(bottomsComponents); c.Next();) s.Eq(53, "KX_Eqn129", OUT_B.Z(c.v()) - (*X)(c.v()));
    s.Eq(53, "KX_Eqn130", 1.0 - OUT_B.V * RHOL);
  }

  // Group 54: the outlet phase fractions against the equilibrium ones under
  // a thermal efficiency: eff * fraction = equilibrium fraction *
  // (1 - (1 - eff) * fraction).
  if (!s.Is(THERMALEFFTYPE, "None")) {
    const bool vapour = s.Is(THERMALEFFTYPE, "Vapor");
    auto vapourEfficiency = [&](const char* label) {
      s.Eq(54, label, EFF_THERMAL_VAP * VF - VF_EQ * (1.0 - (1 - EFF_THERMAL_VAP) * VF));
    };
    if (PhasesOf(s) == Phases::VapourLiquid) {
      if (vapour)
        vapourEfficiency("KX_Eqn131");
      else
        s.Eq(54, "KX_Eqn132", EFF_THERMAL_LIQ * LF - LF_EQ * (1.0 - (1 - EFF_THERMAL_LIQ) * LF));
      s.Eq(54, "KX_Eqn133", LF + (-1.0 + VF));
    } else {
      if (vapour)
        vapourEfficiency("KX_Eqn134");
      else
        s.Eq(54, "KX_Eqn135",
             EFF_THERMAL_LIQ * (LF1 + LF2) - (LF1_EQ + LF2_EQ) * (1.0 - (1 - EFF_THERMAL_LIQ) * (LF1 + LF2)));
      // The free water's share of the liquid as at equilibrium.
      s.Eq(54, "KX_Eqn136", LF2_EQ * (1e-10 + (LF1 + LF2)) - LF2 * (1e-10 + (LF1_EQ + LF2_EQ)));
      s.Eq(54, "KX_Eqn137", LF2 + VF + (-1.0 + LF1));
    }
  }
}

void KX_REBOILERVOS::EqHoldupsAndLevels(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  // Group 55: the component holdups.
  for (KX_StringSetIter c(cl); c.Next();) s.Eq(55, "KX_Eqn138", (*MC)(c.v()) - (MV * (*Y)(c.v()) + ML * (*X)(c.v())));
  // Group 56: the internal energy, the holdup's enthalpy less P V (UCF13
  // bar m3 to GJ), with the equipment's heat (kJ, UCF18 kJ to GJ) unless
  // left out.
  if (s.Is(EQHEATCAP, "No"))
    s.Eq(56, "KX_Eqn139", E + (*UCF13 * P * V - (MV * HV + ML * HL)));
  else
    s.Eq(56, "KX_Eqn140", E - (MV * HV + ML * HL - *UCF13 * P * V + EQUIPMASS * EQUIPCP * T / *UCF18));
  // Group 57: the liquid head, rho g h (UEC1 m/s2, UCF8 Pa to bar).
  if (s.Is(LIQUIDHEAD, "Yes"))
    s.Eq(57, "KX_Eqn141", PHEAD - RHOML * *UEC1 * ((VESHEAD + LEVEL) * *UCF8));
  else
    s.Eq(57, "KX_Eqn142", +Ex(PHEAD));
  // Groups 58 to 60: outlet pressures and the vapour product's share.
  s.Eq(58, "KX_Eqn143", OUT_B.P - (P + PHEAD));
  s.Eq(59, "KX_Eqn144", OUT_VAP.P - P);
  s.Eq(60, "KX_Eqn145", -1.0 + Ex(OUT_VAP.FRAC));

  // Group 61: the liquid level from the volume held, and the bottoms'
  // share and overflow.
  if (PhasesOf(s) == Phases::VapourLiquid) {
    VesselVolume(s, CallSite("KX_Eqn146"), *this, LEVEL, VL);
    LiquidCharacteristic(s, CallSite("KX_Eqn147"), *this, OUT_B.FRAC, BOTTOMS_LIQ_OVER);
  } else {
    VesselVolume(s, CallSite("KX_Eqn148"), *this, LEVELL1, VL1);
    VesselVolume(s, CallSite("KX_Eqn149"), *this, LEVELL2, VL2);
    s.Eq(61, "KX_Eqn150", LEVEL - (LEVELL1 + LEVELL2));
    TwoLiquidCharacteristic(s, CallSite("KX_Eqn151"), *this, VL1, VL2, DEL_VL1, OUT_B.FRAC, BOTTOMS_LIQ_OVER);
  }
  // Group 62: the stage at the equilibrium temperature under a thermal
  // efficiency.
  if (!s.Is(THERMALEFFTYPE, "None")) s.Eq(62, "KX_Eqn152", T - T_EQ);
}

void KX_REBOILERVOS::EqHeat(EqnSink& s) {
  // Group 63: the duty by the heat option. The heat streams into IN_HS that
  // the duty does not take leave through OUT_HS when it is connected.
  const int g = 63;
  auto inletHeat = [&] { return Run(s, kHeatIn); };
  auto heatOut = [&](KX_VarParam& duty) { return OUT_HS.Q + (duty - inletHeat()); };
  const bool outletConnected = s.val(OUT_HS.IsConnected);
  if (s.Is(HEATOPT, "Constant duty")) {
    if (EmptySet() != s.val(IN_HS.ConnectionSet()) && Not(outletConnected)) {
      s.Eq(g, "KX_Eqn153", QR - inletHeat());
      s.Eq(g, "KX_Eqn154", +Ex(OUT_HS.Q));
    }
    // The actual duty: the specified one, held back near the temperature
    // limits.
    DutyWithinTemperatureLimits(s, *this, "KX_Eqn155", Q);
    if (outletConnected) s.Eq(g, "KX_Eqn156", heatOut(QR));
  } else if (s.Is(HEATOPT, "Constant temperature")) {
    ConstantTemperatureDuty(s, *this, g, 158, heatOut, outletConnected);
  } else if (s.Is(HEATOPT, "LMTD")) {
    // The log-mean difference between the liquid coming in and the stage
    // on one side, the medium's inlet and outlet on the other.
    LmtdDuty(s, *this, g, 161, IN_LIQ.T, heatOut, outletConnected);
  } else if (s.Is(HEATOPT, "Dynamic")) {
    DynamicMediumDuty(s, *this, g, 166, heatOut, outletConnected);
  } else if (s.Is(HEATOPT, "Condensing")) {
    PhaseChangeDuty(s, *this, g, 170, true, heatOut, outletConnected);
  }

  // Group 64: heat loss to the environment through the shell and the two
  // heads (flat, 2:1 elliptical or hemispherical), m2; UENV in kW/m2/K.
  if (s.Is(ENVHTTRANS, "Yes")) {
    const Ex shell = *PI * DIAM * HT;
    if (s.Is(H_TYPE, "Flat"))
      s.Eq(64, "KX_Eqn175", AENV - (shell + 0.5 * (*PI * DIAM * DIAM)));
    else if (s.Is(H_TYPE, "Elliptical"))
      s.Eq(64, "KX_Eqn176", AENV - (shell + 0.69008649 * (*PI * DIAM * DIAM)));
    else if (s.Is(H_TYPE, "Hemispherical"))
      s.Eq(64, "KX_Eqn177", AENV - (shell + *PI * DIAM * DIAM));
    s.Eq(64, "KX_Eqn178", QENV - UENV * AENV * (*UCF6 * (T - *TAMB)));
  } else {
    s.Eq(64, "KX_Eqn179", +Ex(QENV));
  }
}

void KX_REBOILERVOS::EqDraws(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const bool waterDrawn = s.val(OUT_WD.IsConnected);

  // Group 65: the liquid draws, at the stage's pressure and head and its
  // temperature, each with its share and overflow from the liquid volume;
  // liquid 1 when the water draw takes the free water, else the whole
  // liquid.
  for (KX_StringSetIter d(s.val(LIQDRAW.ConnectionSet())); d.Next();) {
    KX_MATERIALPORT& draw = LIQDRAW.CONNECTION(d.v());
    s.Eq(65, "KX_Eqn180", draw.P - (P + PHEAD));
    if (PhasesOf(s) == Phases::VapourLiquid)
      LiquidCharacteristic(s, CallSite("KX_Eqn181"), *this, draw.FRAC, (*FL_OVER)(d.v()));
    else
      TwoLiquidCharacteristic(s, CallSite("KX_Eqn182"), *this, VL1, VL2, DEL_VL1, draw.FRAC, (*FL_OVER)(d.v()));
    const KX_SetValue common = Intersection(ComponentsOf(s, draw), cl);
    if (waterDrawn) {
      for (KX_StringSetIter k(common); k.Next();) s.Eq(65, "KX_Eqn183", draw.Z(k.v()) - (*X1)(k.v()));
      s.Eq(65, "KX_Eqn187", draw.T - T);
      s.Eq(65, "KX_Eqn184", draw.H - HL1);
      s.Eq(65, "KX_Eqn185", 1.0 - draw.V * RHOL1);
    } else {
      for (KX_StringSetIter k(common); k.Next();) s.Eq(65, "KX_Eqn186", draw.Z(k.v()) - (*X)(k.v()));
      s.Eq(65, "KX_Eqn187", draw.T - T);
      s.Eq(65, "KX_Eqn188", draw.H - HL);
      s.Eq(65, "KX_Eqn189", 1.0 - draw.V * RHOL);
    }
  }

  // Group 66: the free water, drawn when OUT_WD is connected, at the stage's
  // pressure without the head.
  if (waterDrawn) {
    FreeWaterDraw(s, *this, 66, 190, CallSite("KX_Eqn190"), cl);
  }

  // Group 67: the vapour draws.
  for (KX_StringSetIter v(s.val(VAPDRAW.ConnectionSet())); v.Next();) {
    KX_MATERIALPORT& draw = VAPDRAW.CONNECTION(v.v());
    VapourCharacteristic(s, CallSite("KX_Eqn196"), *this, draw.FRAC, (*FV_OVER)(v.v()));
    for (KX_StringSetIter k(Intersection(ComponentsOf(s, draw), cl)); k.Next();)
      s.Eq(67, "KX_Eqn197", draw.Z(k.v()) - (*Y)(k.v()));
    s.Eq(67, "KX_Eqn198", draw.T - T);
    s.Eq(67, "KX_Eqn199", draw.P - P);
    s.Eq(67, "KX_Eqn200", draw.H - HV);
    s.Eq(67, "KX_Eqn201", 1.0 - draw.V * RHOV);
  }

  // Groups 68 to 73, "KX_Eqn202" to "KX_Eqn207": the relief streams.
  ReliefStreams(s, *this, 68, 202, cl, false, &KX_MATERIALPORTR::AUX);
}

void KX_REBOILERVOS::EqFeeds(EqnSink& s) {
  // Groups 74 to 78: the streams from above; 79 to 83: the feeds on the
  // stage.
  VosFeedFlashes(s, *this, Components(s), {74, 208, true, CallSite("KX_Eqn228")},
                 {79, 233, false, CallSite("KX_Eqn228")});
  ReportWholeFeedsWithoutPorts(s, *this);
}
