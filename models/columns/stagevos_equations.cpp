// The VOS stage's equation section, groups 1 to 42: the links of the
// equilibrium state to the equilibrium flash under a thermal efficiency
// (groups 1 to 22), the composition of the vapour the hydraulics see under a
// Murphree efficiency (23), liquid densities and molecular weights (24),
// holdups, volumes and the mixing of the two liquids (25), mass fractions
// (26), the total holdup (27), the component and energy balances (28), the
// thermal-efficiency bypass (29), the non-equilibrium vapour outlet (30 to
// 36) and the vapour outlet port's properties (37 to 42).
//
// Flows are kmol/h, holdups kmol, enthalpies GJ/kmol, duties GJ/h, pressures
// bar; an accumulation term is the derivative times 3600 / TIMESCALER.
#include "models/columns/column_common.h"
#include "models/columns/feed_flashes.h"
#include "models/columns/stagevos.h"
#include "models/columns/vos_runs.h"
#include "models/stages/column_equations.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/stage_hydraulics_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;
using namespace kx::columns;

// The option tests of the equation section, read as the sink reads.
KX_STAGEVOS::Phases KX_STAGEVOS::PhasesOf(EqnSink& s) {
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) return Phases::VapourLiquid;
  if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) return Phases::FreeWater;
  if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) return Phases::TwoLiquids;
  return Phases::Other;
}

const KX_SetValue& KX_STAGEVOS::Components(EqnSink& s) { return s.val(static_cast<KX_STRINGSET&>(*ComponentList)); }

void KX_STAGEVOS::Equations(EqnSink& s) {
  EqEquilibriumLinks(s);
  EqHoldups(s);
  EqBalances(s);
  EqVapourOutlet(s);
  EqVapourPorts(s);
  EqLiquidOutlet(s);
  EqFloodingLinks(s);
  EqLiquidHydraulics(s);
  EqVapourHydraulics(s);
  EqHeat(s);
  EqDraws(s);
  EqFeeds(s);
}

void KX_STAGEVOS::EqEquilibriumLinks(EqnSink& s) {
  const Phases phases = PhasesOf(s);
  const bool thermal = !s.Is(THERMALEFFTYPE, "None");
  const KX_SetValue& cl = Components(s);

  // Groups 1 to 10: the equilibrium state from the vapour-liquid flash.
  ForSubmodel(phases == Phases::VapourLiquid && thermal, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) {
    s.Eq(1, "KX_Eqn1", f.T - T_EQ);
    s.Eq(2, "KX_Eqn2", f.P - P);
    BindComposition(s, 3, "KX_Eqn3", Intersection(ComponentsOf(s, f), cl), f.Y, Y_EQ);
    BindComposition(s, 4, "KX_Eqn4", Intersection(ComponentsOf(s, f), cl), f.X, X_EQ);
    s.Eq(5, "KX_Eqn5", f.HV - HV_EQ);
    s.Eq(6, "KX_Eqn6", f.HL - HL_EQ);
    s.Eq(7, "KX_Eqn7", f.LF - LF_EQ);
    s.Eq(8, "KX_Eqn8", f.VF - VF_EQ);
    s.Eq(9, "KX_Eqn9", f.MWV - MWV_EQ);
    s.Eq(10, "KX_Eqn10", f.RHOV - RHOV_EQ);
  });
  // Groups 11 to 22: the same from the flash with free water, but for the
  // vapour enthalpy: HV_EQ, which the outlet vapour of either thermal
  // efficiency takes, is the flowsheet's to settle in this case.
  ForSubmodel(phases == Phases::FreeWater && thermal, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) {
    s.Eq(11, "KX_Eqn11", f.T - T_EQ);
    s.Eq(12, "KX_Eqn12", f.P - P);
    BindComposition(s, 13, "KX_Eqn13", Intersection(ComponentsOf(s, f), cl), f.Y, Y_EQ);
    BindComposition(s, 14, "KX_Eqn14", Intersection(ComponentsOf(s, f), cl), f.X1, X1_EQ);
    BindComposition(s, 15, "KX_Eqn15", Intersection(ComponentsOf(s, f), cl), f.X2, X2_EQ);
    s.Eq(16, "KX_Eqn16", f.HL1 - HL1_EQ);
    s.Eq(17, "KX_Eqn17", f.HL2 - HL2_EQ);
    s.Eq(18, "KX_Eqn18", f.LF1 - LF1_EQ);
    s.Eq(19, "KX_Eqn19", f.LF2 - LF2_EQ);
    s.Eq(20, "KX_Eqn20", f.VF - VF_EQ);
    s.Eq(21, "KX_Eqn21", f.MWV - MWV_EQ);
    s.Eq(22, "KX_Eqn22", f.RHOV - RHOV_EQ);
  });

  // Group 23: the vapour composition the hydraulics see, under a Murphree
  // efficiency, from whichever flash the phases and thermal efficiency
  // call for. Two liquids have no flash here: nothing is addressed.
  if (s.Is(EFFTYPE, "Murphree")) {
    const KX_SetValue& velmar = s.val(COMPVELMAR);
    auto hydraulic = [&](const char* label, auto& f) {
      BindComposition(s, 23, label, Intersection(ComponentsOf(s, f), velmar), f.YIN, Y_HYT);
    };
    if (phases == Phases::VapourLiquid) {
      if (!thermal)
        ForSubmodel(true, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) { hydraulic("KX_Eqn23", f); });
      else
        ForSubmodel(true, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) { hydraulic("KX_Eqn24", f); });
    } else if (phases == Phases::FreeWater) {
      if (!thermal)
        ForSubmodel(true, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) { hydraulic("KX_Eqn25", f); });
      else
        ForSubmodel(true, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) { hydraulic("KX_Eqn26", f); });
    }
  }

  // Group 24: liquid densities and molecular weights of the outlet liquids
  // (no thermal efficiency) or of the equilibrium liquids.
  if (!thermal) {
    if (phases == Phases::VapourLiquid) {
      ForSubmodel(true, PFLASH2, [&](KX_PROPS_FLASH2_EXT& f) {
        s.Eq(24, "KX_Eqn27", f.RHOML - RHOML);
        s.Eq(24, "KX_Eqn28", f.RHOL - RHOL);
        s.Eq(24, "KX_Eqn29", f.MWL - MWL);
      });
    } else if (phases == Phases::FreeWater) {
      ForSubmodel(true, PFLASH2W, [&](KX_PROPS_FLASH2W_EXT& f) {
        s.Eq(24, "KX_Eqn30", f.RHOML1 - RHOML1);
        s.Eq(24, "KX_Eqn31", f.RHOML2 - RHOML2);
        s.Eq(24, "KX_Eqn32", f.RHOL1 - RHOL1);
        s.Eq(24, "KX_Eqn33", f.RHOL2 - RHOL2);
        s.Eq(24, "KX_Eqn34", f.MWL1 - MWL1);
        s.Eq(24, "KX_Eqn35", f.MWL2 - MWL2);
      });
    }
  } else if (phases == Phases::VapourLiquid) {
    ForSubmodel(true, PFLASH2EQ, [&](KX_PROPS_FLASH2& f) {
      s.Eq(24, "KX_Eqn36", f.RHOML - RHOML_EQ);
      s.Eq(24, "KX_Eqn37", f.RHOL - RHOL_EQ);
      s.Eq(24, "KX_Eqn38", f.MWL - MWL_EQ);
    });
  } else if (phases == Phases::FreeWater) {
    ForSubmodel(true, PFLASH2WEQ, [&](KX_PROPS_FLASH2W& f) {
      s.Eq(24, "KX_Eqn39", f.RHOML1 - RHOML1_EQ);
      s.Eq(24, "KX_Eqn40", f.RHOML2 - RHOML2_EQ);
      s.Eq(24, "KX_Eqn41", f.RHOL1 - RHOL1_EQ);
      s.Eq(24, "KX_Eqn42", f.RHOL2 - RHOL2_EQ);
      s.Eq(24, "KX_Eqn43", f.MWL1 - MWL1_EQ);
      s.Eq(24, "KX_Eqn44", f.MWL2 - MWL2_EQ);
    });
  }
}

void KX_STAGEVOS::EqHoldups(EqnSink& s) {
  const Phases phases = PhasesOf(s);
  const KX_SetValue& cl = Components(s);
  // Group 25: holdups and volumes; with free water, the liquid is the mix of
  // liquid 1 (share BETA) and the water.
  if (phases == Phases::VapourLiquid || phases == Phases::FreeWater)
    HoldupsAndVolumes(s, *this, phases == Phases::FreeWater, 45, cl, VL + VV);

  // Group 26: component molecular weights and mass fractions.
  if (s.Is(EVALUATEMASSFRACTIONS, "Yes")) {
    Procedure<KXProc_PMOLWEIGHTS>(
        s, CallSite("KX_Eqn66"),
        [&](KX_DynamicProcExtensions& a) {
          ArrayArgument(a, cl, [&](const char* c) -> KX_VarParam& { return (*MWC)(c); });
        },
        &ComponentList);
    auto massFractions = [&](const char* label, KX_ARRAY_S<KX_MASSFRACTION>& mass, KX_ARRAY_S<KX_MOLEFRACTION>& mole,
                             KX_MOLWEIGHT& weight) {
      for (KX_StringSetIter c(cl); c.Next();)
        s.Eq(26, label, (*mass)(c.v()) - Ex((*mole)(c.v())) * (*MWC)(c.v()) / weight);
    };
    if (phases == Phases::VapourLiquid) {
      massFractions("KX_Eqn67", XM, X, MWL);
    } else if (phases == Phases::TwoLiquids || phases == Phases::FreeWater) {
      massFractions("KX_Eqn68", XM1, X1, MWL1);
      massFractions("KX_Eqn69", XM2, X2, MWL2);
    }
    massFractions("KX_Eqn70", YM, Y, MWV);
  }

  // Group 27: the total holdup.
  s.Eq(27, "KX_Eqn71", M - Run(s, kHoldup));
}

void KX_STAGEVOS::EqBalances(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const KX_SetValue& aboves = s.val(ABOVES);
  const Ex hourly = Ex(3600) / TIMESCALER;
  auto reliefOf = [&](const char* c) { return Run(s, kReliefComponent, c); };
  auto reliefFlow = [&] { return Run(s, kReliefFlow); };
  auto feedsOf = [&](const char* c) { return Run(s, kFeedComponent, c); };
  auto feedEnthalpy = [&] { return Run(s, kFeedEnthalpy); };
  auto aboveOf = [&](const char* c) { return Run(s, kAboveLiquidComponent, c); };
  auto aboveEnthalpy = [&] { return Run(s, kAboveLiquidEnthalpy); };

  // Group 28: component and energy balances.
  if (Not(s.val(*REVERSEFLOW))) {
    for (KX_StringSetIter c(cl); c.Next();)
      s.Eq(28, "KX_Eqn72",
           reliefOf(c.v()) + Ex((*MC)(c.v()).DERIVATIVE()) * hourly +
               (FV_OUT * (*Y)(c.v()) +
                (FL_OUT * (*X)(c.v()) - (Ex(IN_LIQ.F) * IN_LIQ.Z(c.v()) + Ex(IN_VAP.F) * IN_VAP.Z(c.v()) +
                                         (feedsOf(c.v()) + aboveOf(c.v()))))));
    s.Eq(28, "KX_Eqn73",
         Ex(E.DERIVATIVE()) * hourly +
             (reliefFlow() * HV - (Q - QENV + Ex(IN_LIQ.F) * IN_LIQ.H + Ex(IN_VAP.F) * IN_VAP.H - FL_OUT * HL -
                                   FV_OUT * HV + feedEnthalpy() + aboveEnthalpy())));
    return;
  }
  // With reverse flow each signed vapour flow splits by its sign, each part
  // carrying the stream that moves that way. Vapour entering through the
  // outlet is the outlet port's stream, or its reverse state when no feed
  // comes from above.
  const bool fromAbove = EmptySet() != aboves;
  const char* componentLabel = fromAbove ? "KX_Eqn74" : "KX_Eqn76";
  const char* energyLabel = fromAbove ? "KX_Eqn75" : "KX_Eqn77";
  for (KX_StringSetIter c(cl); c.Next();) {
    const char* i = c.v();
    KX_VarParam& back = fromAbove ? OUT_VAP.Z(i) : OUT_VAP.Z_REV(i);
    Ex in = Ex(IN_LIQ.F) * IN_LIQ.Z(i) + Max(Ex(0), IN_VAP.F) * IN_VAP.Z(i) + Min(Ex(0), IN_VAP.F) * OUT_VAP.Z(i) -
            Max(Ex(0), FV_OUT) * (*Y)(i)-Min(Ex(0), FV_OUT) * back + feedsOf(i);
    if (fromAbove) in = std::move(in) + aboveOf(i);
    s.Eq(28, componentLabel, Ex((*MC)(i).DERIVATIVE()) * hourly + (reliefOf(i) + (FL_OUT * (*X)(i)-in)));
  }
  KX_VarParam& back = fromAbove ? static_cast<KX_VarParam&>(OUT_VAP.H) : OUT_VAP.H_REV;
  Ex in = Q - QENV + Ex(IN_LIQ.F) * IN_LIQ.H - FL_OUT * HL + Max(Ex(0), IN_VAP.F) * IN_VAP.H +
          Min(Ex(0), IN_VAP.F) * OUT_VAP.H - Max(Ex(0), FV_OUT) * HV - Min(Ex(0), FV_OUT) * back + feedEnthalpy();
  if (fromAbove) in = std::move(in) + aboveEnthalpy();
  s.Eq(28, energyLabel, Ex(E.DERIVATIVE()) * hourly + (reliefFlow() * HV - in));
}

void KX_STAGEVOS::EqVapourOutlet(EqnSink& s) {
  const KX_SetValue& cl = Components(s);

  // Group 29: the flows that bypass the equilibrium under a thermal
  // efficiency.
  if (s.Is(THERMALEFFTYPE, "Vapor")) {
    s.Eq(29, "KX_Eqn78",
         FV_BYPASS - (1.0 - EFF_THERMAL_VAP) * (Ex(IN_VAP.F) + Run(s, kOnVapour) + Run(s, kFeedVapourFlow)));
    s.Eq(29, "KX_Eqn79", +Ex(FL_BYPASS));
  } else if (s.Is(THERMALEFFTYPE, "Liquid")) {
    // The liquid feeds onto the stage: those of FON named neither in ONS nor
    // in ONSVAP.
    s.Eq(29, "KX_Eqn80",
         FL_BYPASS - (1.0 - EFF_THERMAL_LIQ) *
                         (Ex(IN_LIQ.F) + Run(s, kOnLiquid) + (Run(s, kAboveLiquid) + Run(s, kLiquidFeedFlow))));
    s.Eq(29, "KX_Eqn81", +Ex(FV_BYPASS));
  } else if (s.Is(THERMALEFFTYPE, "None")) {
    s.Eq(29, "KX_Eqn82", +Ex(FV_BYPASS));
    s.Eq(29, "KX_Eqn83", +Ex(FL_BYPASS));
  }

  // Groups 30 to 35: the non-equilibrium vapour outlet's properties.
  ForSubmodel(s.Is(THERMALEFFTYPE, "Vapor"), PVAPOUT, [&](KX_PROPS_VAPOR& f) {
    s.Eq(30, "KX_Eqn84", f.T - TV_OUT);
    s.Eq(31, "KX_Eqn85", f.P - P);
    BindComposition(s, 32, "KX_Eqn86", Intersection(ComponentsOf(s, f), cl), f.Y, Y);
    s.Eq(33, "KX_Eqn87", f.HV - HV);
    s.Eq(34, "KX_Eqn88", f.RHOV - RHOV);
    s.Eq(35, "KX_Eqn89", f.MWV - MWV);
  });

  // Group 36: the vapour leaving the stage.
  if (s.Is(THERMALEFFTYPE, "Vapor")) {
    // The equilibrium vapour mixed with the vapour that bypasses it.
    s.Eq(36, "KX_Eqn90", FV_OUT - (FV_OUT_EQ + FV_BYPASS));
    s.Eq(36, "KX_Eqn91",
         FV_OUT * HV -
             (FV_OUT_EQ * HV_EQ + (1 - EFF_THERMAL_VAP) * (Run(s, kOnVapourEnthalpy) + Run(s, kFeedVapourEnthalpy) +
                                                           Ex(IN_VAP.F) * IN_VAP.H)));
    for (KX_StringSetIter c(cl); c.Next();) {
      const char* i = c.v();
      s.Eq(36, "KX_Eqn92",
           (FV_OUT + *EPS) * (*Y)(i) -
               ((FV_OUT_EQ + *EPS) * (*Y_EQ)(i) +
                (1 - EFF_THERMAL_VAP) *
                    (Run(s, kOnVapourComponent, i) + Run(s, kFeedVapourComponent, i) + Ex(IN_VAP.F) * IN_VAP.Z(i))));
    }
  } else if (s.Is(THERMALEFFTYPE, "Liquid")) {
    // The equilibrium vapour leaves as it is.
    s.Eq(36, "KX_Eqn93", FV_OUT - FV_OUT_EQ);
    for (KX_StringSetIter c(cl); c.Next();) s.Eq(36, "KX_Eqn94", (*Y)(c.v()) - (*Y_EQ)(c.v()));
    s.Eq(36, "KX_Eqn95", HV - HV_EQ);
    s.Eq(36, "KX_Eqn96", RHOV - RHOV_EQ);
    s.Eq(36, "KX_Eqn97", MWV - MWV_EQ);
    s.Eq(36, "KX_Eqn98", TV_OUT - T_EQ);
  }

  // Groups 37 to 42: the properties of the vapour in the outlet port, for a
  // stage with feeds from above.
  ForSubmodel(EmptySet() != s.val(ABOVES), PVAPOUT2, [&](KX_PROPS_VAPOR& f) {
    s.Eq(37, "KX_Eqn99", f.T - OUT_VAP.T);
    s.Eq(38, "KX_Eqn100", f.P - P);
    for (KX_StringSetIter c(Intersection(ComponentsOf(s, f), ComponentsOf(s, OUT_VAP))); c.Next();)
      s.Eq(39, "KX_Eqn101", f.Y(c.v()) - OUT_VAP.Z(c.v()));
    s.Eq(40, "KX_Eqn102", f.HV - OUT_VAP.H);
    s.Eq(41, "KX_Eqn103", f.RHOV - RHO_OUT_VAP);
    s.Eq(42, "KX_Eqn104", f.MWV - MW_OUT_VAP);
  });
}

void KX_STAGEVOS::EqVapourPorts(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const KX_SetValue& aboves = s.val(ABOVES);
  const bool fromAbove = EmptySet() != aboves;
  // The vapour side draws, and the vapour parts of the feeds from above.
  auto vdraws = [&] { return Run(s, kVapourDraws); };
  auto feedVapour = [&] { return Run(s, kAboveVapour); };
  auto outletFlow = [&](const char* label) { s.Eq(43, label, +(OUT_VAP.F + (vdraws() - (FV_OUT + feedVapour())))); };

  // Group 43: the vapour outlet port.
  if (fromAbove && s.val(STAGENUMBER) != 1) {
    // The stage's vapour less the side draws, joined by the feeds' vapour.
    outletFlow("KX_Eqn105");
    static const KX_IntSetValue kSimpleHydraulics("0\"7\"");
    if (s.val(*REVERSEFLOW) && (s.val(NHYPASS) <= kSimpleHydraulics)) {
      // The outlet's state by the direction and size of its flow: a reverse
      // flow, a forward flow smaller than the feeds' vapour, any other.
      auto reverse = [&] { return Lt(OUT_VAP.F, Ex(0)); };
      auto belowFeeds = [&] { return And(Ge(OUT_VAP.F, Ex(0)), Le(OUT_VAP.F, feedVapour())); };
      for (KX_StringSetIter c(cl); c.Next();) {
        const char* i = c.v();
        s.If(
            43, "KX_If27", reverse(),
            [&] {
              s.Eq(43, "KX_Eqn106",
                   +(OUT_VAP.Z(i) * (FV_OUT - vdraws()) +
                     (Run(s, kAboveVapourComponent, i) - Ex(OUT_VAP.F) * OUT_VAP.Z_REV(i))));
            },
            [&] {
              s.If(
                  43, "KX_If28", belowFeeds(),
                  [&] {
                    s.Eq(43, "KX_Eqn107",
                         OUT_VAP.Z(i) * (feedVapour() + *EPS) - Run(s, kAboveVapourComponentPadded, i));
                  },
                  [&] {
                    s.Eq(43, "KX_Eqn108",
                         OUT_VAP.Z(i) * OUT_VAP.F - ((FV_OUT - vdraws()) * (*Y)(i) + Run(s, kAboveVapourComponent, i)));
                  });
            });
      }
      s.If(
          43, "KX_If29", reverse(),
          [&] {
            s.Eq(43, "KX_Eqn109",
                 +(OUT_VAP.H * (FV_OUT - vdraws()) + (Run(s, kAboveVapourEnthalpy) - OUT_VAP.F * OUT_VAP.H_REV)));
          },
          [&] {
            s.If(
                43, "KX_If30", belowFeeds(),
                [&] { s.Eq(43, "KX_Eqn110", OUT_VAP.H * (feedVapour() + *EPS) - Run(s, kAboveVapourEnthalpyPadded)); },
                [&] {
                  s.Eq(43, "KX_Eqn111",
                       OUT_VAP.H * OUT_VAP.F - ((FV_OUT - vdraws()) * HV + Run(s, kAboveVapourEnthalpy)));
                });
          });
    } else {
      for (KX_StringSetIter c(cl); c.Next();) {
        const char* i = c.v();
        s.Eq(43, "KX_Eqn112",
             OUT_VAP.F * OUT_VAP.Z(i) - ((FV_OUT - vdraws()) * (*Y)(i) + Run(s, kAboveVapourComponent, i)));
      }
      s.Eq(43, "KX_Eqn113", (OUT_VAP.F + *EPS) * OUT_VAP.H - ((FV_OUT - vdraws()) * HV + Run(s, kAboveVapourEnthalpy)));
      s.Eq(43, "KX_Eqn114", 1.0 - OUT_VAP.V * RHO_OUT_VAP);
    }
  } else {
    if (!fromAbove) {
      if (s.Is(THERMALEFFTYPE, "Vapor"))
        s.Eq(43, "KX_Eqn115", OUT_VAP.T - TV_OUT);
      else if (s.Is(THERMALEFFTYPE, "Liquid"))
        s.Eq(43, "KX_Eqn116", OUT_VAP.T - T_EQ);
      else
        s.Eq(43, "KX_Eqn117", OUT_VAP.T - T);
      s.Eq(43, "KX_Eqn118", +(OUT_VAP.F + (vdraws() - FV_OUT)));
    } else {
      outletFlow("KX_Eqn119");
    }
    for (KX_StringSetIter c(Intersection(ComponentsOf(s, OUT_VAP), cl)); c.Next();)
      s.Eq(43, "KX_Eqn120", OUT_VAP.Z(c.v()) - (*Y)(c.v()));
    s.Eq(43, "KX_Eqn121", OUT_VAP.H - HV);
    s.Eq(43, "KX_Eqn122", 1.0 - OUT_VAP.V * RHOV);
  }

  // Groups 44 to 47: what leaves backwards through the vapour inlet is the
  // outlet's vapour at the stage temperature.
  for (KX_StringSetIter c(Intersection(ComponentsOf(s, IN_VAP), ComponentsOf(s, OUT_VAP))); c.Next();)
    s.Eq(44, "KX_Eqn123", IN_VAP.Z_REV(c.v()) - OUT_VAP.Z(c.v()));
  s.Eq(45, "KX_Eqn124", IN_VAP.H_REV - OUT_VAP.H);
  s.Eq(46, "KX_Eqn125", IN_VAP.T_REV - T);
  s.Eq(47, "KX_Eqn126", +(-1.0 + IN_VAP.FRAC_REV));
}

void KX_STAGEVOS::EqLiquidOutlet(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const KX_SetValue& ons = s.val(ONS);
  const KX_SetValue& aboves = s.val(ABOVES);

  // Groups 48 to 54: the non-equilibrium liquid outlet's properties.
  ForSubmodel(s.Is(THERMALEFFTYPE, "Liquid"), PLIQOUT, [&](KX_PROPS_LIQUID& f) {
    s.Eq(48, "KX_Eqn127", f.T - TL_OUT);
    s.Eq(49, "KX_Eqn128", f.P - P);
    BindComposition(s, 50, "KX_Eqn129", Intersection(ComponentsOf(s, f), cl), f.X, X);
    s.Eq(51, "KX_Eqn130", f.HL - HL);
    s.Eq(52, "KX_Eqn131", f.RHOL - RHOL);
    s.Eq(53, "KX_Eqn132", f.MWL - MWL);
    s.Eq(54, "KX_Eqn133", f.RHOML - RHOML);
  });

  // Group 55: the liquid leaving the stage under a thermal efficiency.
  if (s.Is(THERMALEFFTYPE, "Liquid")) {
    // The liquid feeds onto the stage that FON carries directly.
    ThermalLiquidBypass(s, *this, 55, 134, ons, aboves, VosLiquidFeeds(s, *this), cl);
  } else if (s.Is(THERMALEFFTYPE, "Vapor")) {
    for (KX_StringSetIter c(cl); c.Next();) s.Eq(55, "KX_Eqn137", (*X)(c.v()) - (*X_EQ)(c.v()));
    s.Eq(55, "KX_Eqn138", FL_OUT - FL_OUT_EQ);
    s.Eq(55, "KX_Eqn139", TL_OUT - T_EQ);
    s.Eq(55, "KX_Eqn140", RHOL - RHOL_EQ);
    s.Eq(55, "KX_Eqn141", RHOML - RHOML_EQ);
    s.Eq(55, "KX_Eqn142", HL - HL_EQ);
    s.Eq(55, "KX_Eqn143", MWL - MWL_EQ);
  }

  // Group 56: the liquid outlet's temperature.
  if (s.Is(THERMALEFFTYPE, "Liquid"))
    s.Eq(56, "KX_Eqn144", OUT_LIQ.T - TL_OUT);
  else if (s.Is(THERMALEFFTYPE, "Vapor"))
    s.Eq(56, "KX_Eqn145", OUT_LIQ.T - T_EQ);
  else
    s.Eq(56, "KX_Eqn146", OUT_LIQ.T - T);

  // Group 57: the liquid outlet's state and flow: the first liquid when the
  // water draw takes the free water, else the whole liquid.
  auto overflows = [&] { return Run(s, kOverflows); };
  auto ldraws = [&] { return Run(s, kLiquidDraws); };
  const KX_SetValue outletComponents = Intersection(ComponentsOf(s, OUT_LIQ), cl);
  if (s.val(OUT_WD.IsConnected)) {
    s.Eq(57, "KX_Eqn147", OUT_LIQ.H - HL1);
    for (KX_StringSetIter c(outletComponents); c.Next();) s.Eq(57, "KX_Eqn148", OUT_LIQ.Z(c.v()) - (*X1)(c.v()));
    s.Eq(57, "KX_Eqn149", 1.0 - OUT_LIQ.V * RHOL1);
    s.Eq(57, "KX_Eqn150", +(OUT_WD.F + WD_OVER + (OUT_LIQ.F + (overflows() + (ldraws() - FL_OUT)))));
  } else {
    s.Eq(57, "KX_Eqn151", OUT_LIQ.H - HL);
    for (KX_StringSetIter c(outletComponents); c.Next();) s.Eq(57, "KX_Eqn152", OUT_LIQ.Z(c.v()) - (*X)(c.v()));
    s.Eq(57, "KX_Eqn153", 1.0 - OUT_LIQ.V * RHOL);
    s.Eq(57, "KX_Eqn154", +(OUT_LIQ.F + (overflows() + (ldraws() - FL_OUT))));
  }

  // Group 58: the phase fractions under a thermal efficiency.
  if (!s.Is(THERMALEFFTYPE, "None")) {
    const bool vapour = s.Is(THERMALEFFTYPE, "Vapor");
    auto vapourFraction = [&](const char* label) {
      s.Eq(58, label, EFF_THERMAL_VAP * VF - VF_EQ * (1.0 - (1 - EFF_THERMAL_VAP) * VF));
    };
    if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
      if (vapour)
        vapourFraction("KX_Eqn155");
      else
        s.Eq(58, "KX_Eqn156", EFF_THERMAL_LIQ * LF - LF_EQ * (1.0 - (1 - EFF_THERMAL_LIQ) * LF));
      s.Eq(58, "KX_Eqn157", +(LF + (-1.0 + VF)));
    } else {
      if (vapour)
        vapourFraction("KX_Eqn158");
      else
        s.Eq(58, "KX_Eqn159",
             EFF_THERMAL_LIQ * (LF1 + LF2) - (LF1_EQ + LF2_EQ) * (1.0 - (1 - EFF_THERMAL_LIQ) * (LF1 + LF2)));
      s.Eq(58, "KX_Eqn160", LF2_EQ * (1e-10 + (LF1 + LF2)) - LF2 * (1e-10 + (LF1_EQ + LF2_EQ)));
      s.Eq(58, "KX_Eqn161", +(LF2 + VF + (-1.0 + LF1)));
    }
  }

  // Group 59: the component holdups; group 60: the internal energy (GJ),
  // H less PV with UCF13 converting bar m3 to GJ, with the equipment's heat
  // (kJ) when it counts.
  for (KX_StringSetIter c(cl); c.Next();) s.Eq(59, "KX_Eqn162", (*MC)(c.v()) - (MV * (*Y)(c.v()) + ML * (*X)(c.v())));
  if (s.Is(EQHEATCAP, "No"))
    s.Eq(60, "KX_Eqn163", +(E + (*UCF13 * P * V - (MV * HV + ML * HL))));
  else
    s.Eq(60, "KX_Eqn164", E - (MV * HV + ML * HL - *UCF13 * P * V + EQUIPMASS * EQUIPCP * T / *UCF18));

  // Group 61: the vapour pressure drop, short of the last stage.
  if (s.val(STAGENUMBER) != s.val(NSTAGE)) {
    if (s.val(NHYPASS) == 0 || s.val(NHYPASS) == 7) {
      s.Eq(61, "KX_Eqn165", IN_VAP.P - P - P_DIFF);
    } else {
      s.Eq(61, "KX_Eqn166", +(IN_VAP.P - P + (F_FAC - P_DIFF)));
      Procedure<KXProc_PPHASEFAC>(s, CallSite("KX_Eqn167"), [&](KX_DynamicProcExtensions& a) {
        a.Argument(IN_VAP.F);
        a.Argument(F_FAC);
        a.Argument(ZFACTOR);
      });
      s.Eq(61, "KX_Eqn168", +(-1.0 + ZFACTOR));
    }
  }

  // Group 62: the hydrostatic head of the last stage's liquid outlet (bar).
  if (s.val(STAGENUMBER) == s.val(NSTAGE) && s.Is(LIQUIDHEAD, "Yes"))
    s.Eq(62, "KX_Eqn169", PHEAD - RHOML * *UEC1 * ((VESHEAD + LEVEL) * *UCF8));
  else
    s.Eq(62, "KX_Eqn170", +Ex(PHEAD));

  // Groups 63 to 66: outlet pressures and phase characteristics.
  s.Eq(63, "KX_Eqn171", OUT_LIQ.P - (P + PHEAD));
  s.Eq(64, "KX_Eqn172", OUT_VAP.P - P);
  s.Eq(65, "KX_Eqn173", +(-1.0 + OUT_LIQ.FRAC));
  s.Eq(66, "KX_Eqn174", +(-1.0 + OUT_VAP.FRAC));
}

void KX_STAGEVOS::EqFloodingLinks(EqnSink& s) {
  // Groups 67 to 95: the flooding submodel's inputs and its flooding factor,
  // on a simple tray (NHYPASS 0) or simple packing (7), short of the last
  // stage, when flooding is calculated.
  auto flooding = [&](int option) {
    return s.val(NHYPASS) == option && s.Is(FLOOD_CALC, "Yes") && s.val(STAGENUMBER) < s.val(NSTAGE);
  };
  ForSubmodel(flooding(0), TRAY_FLOOD, [&](KX_TRAY_FLOOD& f) {
    LinkRun(s, 67, 175,
            {{&f.HT, &HT},
             {&f.FL, &FL_OUT},
             {&f.FV_IN, &FV_HYT},
             {&f.RHOL, &RHOL},
             {&f.RHOV_IN, &RHOVHYT},
             {&f.MWL, &MWL},
             {&f.MWV_IN, &MWVHYT},
             {&f.SURFL, &SURFL},
             {&f.HOLE_AREA, &HOLE_AREA},
             {&f.HOLE_DIA, &HOLE_DIA},
             {&f.ACTIVE_AREA, &STAGEAREA},
             {&f.SYS_FOAM_FAC, &SYS_FOAM_FAC},
             {&f.L_WEIR, &L_WEIR},
             {&f.FLOOD_FAC, &FLOOD_FAC}});
  });
  ForSubmodel(flooding(7), PACK_FLOOD, [&](KX_PACK_FLOOD& f) {
    LinkRun(s, 81, 189,
            {{&f.T, &T},
             {&f.P, &P},
             {&f.FL, &FL_OUT},
             {&f.FV_IN, &FV_HYT},
             {&f.RHOL, &RHOL},
             {&f.RHOV_IN, &RHOVHYT},
             {&f.MWL, &MWL},
             {&f.MWV_IN, &MWVHYT},
             {&f.VISCL, &VISCL},
             {&f.PACK_FAC, &PACK_FAC},
             {&f.ACTIVE_AREA, &STAGEAREA},
             {&f.HT, &HT},
             {&f.C0, &C0},
             {&f.SYS_FOAM_FAC, &SYS_FOAM_FAC},
             {&f.FLOOD_FAC, &FLOOD_FAC}});
  });
}

void KX_STAGEVOS::EqLiquidHydraulics(EqnSink& s) {
  const int g = 96;
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const int n = s.val(NHYPASS);
  // A stage held as a vessel: the bottom stage, or one whose liquid is drawn
  // off whole. No liquid leaves downward; the volumes follow the geometry.
  if (!(s.val(STAGENUMBER) < s.val(NSTAGE) && s.Is(TOTALLIQDRAW, "No"))) {
    s.Eq(g, "KX_Eqn255", +Ex(OUT_LIQ.F));
    if (oneLiquid) {
      VesselVolume(s, CallSite("KX_Eqn256"), *this, LEVEL, VL);
    } else {
      VesselVolume(s, CallSite("KX_Eqn257"), *this, LEVELL1, VL1);
      VesselVolume(s, CallSite("KX_Eqn258"), *this, LEVELL2, VL2);
      s.Eq(g, "KX_Eqn259", LEVEL - (LEVELL1 + LEVELL2));
    }
    return;
  }

  // A tray: the liquid volume over the active area, and the outflow (with
  // the weeping drain below 5).
  if (oneLiquid) {
    s.Eq(g, "KX_Eqn204", VL - LEVEL * STAGEAREA);
  } else {
    s.Eq(g, "KX_Eqn205", VL1 - LEVELL1 * STAGEAREA);
    s.Eq(g, "KX_Eqn206", VL2 - LEVELL2 * STAGEAREA);
    s.Eq(g, "KX_Eqn207", LEVEL - (LEVELL1 + LEVELL2));
  }
  if (n < 5)
    s.Eq(g, "KX_Eqn208", FL_OUT - (QL_OUT * RHOL + FL_WEEP));
  else
    s.Eq(g, "KX_Eqn209", FL_OUT - QL_OUT * RHOL);

  if (n == 0) {
    // Simple tray: weir flow; with flooding, the downcomer head loss (m,
    // UEC6 (Q/A)^2), the backup (tray pressure drop as liquid head plus the
    // level and that loss) and the backup over the tray spacing.
    s.Eq(g, "KX_Eqn210", QL_OUT - FrancisWeir(*UEC7, L_WEIR, LEVEL, HT_WEIR, *UCF2));
    if (s.Is(FLOOD_CALC, "Yes")) {
      s.Eq(g, "KX_Eqn211", HT_DOWNCOMER - *UEC6 * Sqr(QL_OUT / DCE_AREA));
      s.Eq(g, "KX_Eqn212", HT_BACKUP - (Max(Ex(0), P_DIFF) / (RHOML * *UEC1 * *UCF8) + LEVEL + HT_DOWNCOMER));
      s.Eq(g, "KX_Eqn213", HT_BACKUP_FRAC - Min(Ex(1.0), HT_BACKUP / HT));
    }
  } else if (n == 7) {
    // Simple packing: the holdup from the packing's hydraulic constant.
    s.Eq(g, "KX_Eqn214", RHOL * VL * STAGEAREA - K_PACK * FL_OUT * V);
  } else if (n < 5) {
    // A rated tray of n passes: per pass the liquid volume on the tray and
    // in its downcomer, the weir flow, levels in the proportion of time 0
    // and the downcomer loss; the backups and flooding factors come from the
    // hydraulics procedure's outputs A to D.
    const KX_SetValue& passes = s.val(HYPASS);
    for (KX_IntegerSetIter it(passes); it.Next();) {
      const int k = it.v();
      s.Eq(
          g, "KX_Eqn215",
          (*VLP)(k)*EFFO - (Ex((*A_ACTFRACM)(k)) * STAGEAREA * (*LEVELPM)(k) + Ex((*DCE_AREAM)(k)) * (*HT_BACKUPM)(k)));
    }
    s.Eq(g, "KX_Eqn216", VL - Run(s, kPanelVolumes));
    for (KX_IntegerSetIter it(passes); it.Next();) {
      const int k = it.v();
      s.Eq(g, "KX_Eqn217", (*QL_OUTM)(k)-FrancisWeir(*UEC7, (*L_WEIRM)(k), (*LEVELPM)(k), (*HT_WEIRM)(k), *UCF2));
    }
    s.Eq(g, "KX_Eqn218", QL_OUT - Run(s, kPanelFlows));
    for (KX_IntegerSetIter it(KX_IntSetValue(2, n)); it.Next();) {
      const int k = it.v();
      s.Eq(g, "KX_Eqn219", (*LEVELPM)(k) * (*LEVELPM0)(k - 1) - Ex((*LEVELPM)(k - 1)) * (*LEVELPM0)(k));
    }
    for (KX_IntegerSetIter it(passes); it.Next();) {
      const int k = it.v();
      s.Eq(g, "KX_Eqn220", (*HT_DOWNCOMERM)(k) - *UEC6 * Sqr(Ex((*A_ACTFRACM)(k)) * QL_OUT / (*DCE_AREAM)(k)));
    }
    if (n >= 1 && n <= 4) {
      KX_LENGTH* backups[] = {&HT_BACKUPA, &HT_BACKUPB, &HT_BACKUPC, &HT_BACKUPD};
      KX_REALVARIABLE* floods[] = {&FLOOD_FACA, &FLOOD_FACB, &FLOOD_FACC, &FLOOD_FACD};
      // The labels of n passes follow those of 1 to n - 1 passes (2 m + 2 each).
      int label = 221;
      for (int m = 1; m < n; ++m) label += 2 * m + 2;
      for (int p = 1; p <= n; ++p) s.Eq(g, EqnLabel(label++), (*HT_BACKUPM)(p) - *backups[p - 1]);
      for (int p = 1; p <= n; ++p) s.Eq(g, EqnLabel(label++), (*FLOOD_FACM)(p) - *floods[p - 1]);
      auto worst = [&](auto& array) {
        Ex e((*array)(1));
        for (int p = 2; p <= n; ++p) e = Max(std::move(e), Ex((*array)(p)));
        return e;
      };
      s.Eq(g, EqnLabel(label++), FLOOD_FAC - worst(FLOOD_FACM));
      s.Eq(g, EqnLabel(label), HT_BACKUP_FRAC - worst(HT_BACKUP_FRACM));
    }
    for (KX_IntegerSetIter it(passes); it.Next();)
      s.Eq(g, "KX_Eqn249", (*HT_BACKUP_FRACM)(it.v()) - Min(Ex(1.0), BackupFractions(s)));
  } else {
    // Rated by the hydraulics procedure alone.
    s.Eq(g, "KX_Eqn250", VL - VL_HYD);
    s.Eq(g, "KX_Eqn251", FLOOD_FAC - FLOOD_FACA);
  }

  if (n < 5) {
    // Weeping below the onset vapour flow: the ratio of the vapour inflow to
    // the onset, held within [0, 1], drains the liquid in proportion.
    s.Eq(g, "KX_Eqn252", RATIO_FV_INX * (FV_IN_NORM + *EPS) * COF_WEEP_PT - IN_VAP.F);
    s.Eq(g, "KX_Eqn253", FL_WEEP - COF_WEEP_RATE * RHOML * (LEVEL * (1.0 - RATIO_FV_IN)));
    Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn254"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(RATIO_FV_INX);
      a.Argument(*ZERO);
      a.Argument(*ONE);
      a.Argument(RATIO_FV_IN);
    });
  }
}

bool KX_STAGEVOS::HydraulicVapour(EqnSink& s) {
  const int n = s.val(NHYPASS);
  return (n >= 1 && n <= 6) || s.Is(EFFTYPE, "Murphree") || s.Is(FLOOD_CALC, "Yes");
}

void KX_STAGEVOS::EqVapourHydraulics(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  const int n = s.val(NHYPASS);
  const bool flooding = s.Is(FLOOD_CALC, "Yes");
  // Group 97: the liquid's surface tension for a rated tray or a simple tray
  // with flooding.
  if ((n >= 1 && n <= 6) || (n == 0 && flooding)) SurfaceTension(s, CallSite("KX_Eqn260"), *this, cl);

  // Group 98: the vapour side.
  const bool belowLast = s.val(STAGENUMBER) < s.val(NSTAGE);
  const Ex liquidHead = C1 * RHOML * (*UEC1 * LEVEL * *UCF8);  // bar
  if (n == 0 || n == 7) {
    if (belowLast) {
      // The vapour's pressure drop drives the inflow through the orifice.
      s.Eq(98, "KX_Eqn261", P_DIFFV + (liquidHead - P_DIFF));
      Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn262"), [&](KX_DynamicProcExtensions& a) {
        a.Argument(P_DIFFV);
        a.Argument(*ZERO);
        a.Argument(*LARGE);
        a.Argument(P_DIFFVP);
      });
      if (Not(s.val(*REVERSEFLOW))) {
        s.Eq(98, "KX_Eqn263", 1000.0 * P_DIFFVP - IN_VAP.F * (IN_VAP.F + *EPS) * (C0 * (1000.0 / RHOVIN)));
      } else {
        s.Eq(98, "KX_Eqn264",
             DP_RHO - (Max(Ex(0), P_DIFFV) * RHOVIN / C0 +
                       Min(Ex(0), P_DIFF + C1 * RHOML * (*UEC1 * LEVEL * *UCF8)) * RHOV / (C0 * REV_COF)));
        s.Eq(98, "KX_Eqn265", DP_RHO / (Abs(IN_VAP.F) + *EPS) - IN_VAP.F);
      }
    }
    if (n == 7 && flooding) LiquidViscosity(s, CallSite("KX_Eqn266"), *this, cl);
  } else if (belowLast) {
    // A rated stage: pressure difference, hydraulic liquid volume, flooding
    // factors and downcomer backups from the stage hydraulics procedure.
    Procedure<KXProc_PHYDRAP>(s, CallSite("KX_Eqn267"), [&](KX_DynamicProcExtensions& a) {
      for (KX_VarParam* in :
           std::initializer_list<KX_VarParam*>{&BLOCKID, &ICOL, &STAGENUMBER, &SECT, &TPTYPE, &DIAM, &P, &FL_HYT,
                                               &FV_HYT, &RHOL, &RHOVHYT, &MWL, &MWVHYT, &VISCL, &VISCVHYT, &SURFL})
        a.Argument(*in);
      for (KX_VarParam* out :
           std::initializer_list<KX_VarParam*>{&P_DIFF, &VL_HYD, &FLOOD_FACA, &FLOOD_FACB, &FLOOD_FACC, &FLOOD_FACD,
                                               &HT_BACKUPA, &HT_BACKUPB, &HT_BACKUPC, &HT_BACKUPD})
        a.Argument(*out);
    });
    LiquidViscosity(s, CallSite("KX_Eqn268"), *this, cl);
    Procedure<KXProc_PVISC_VAP>(
        s, CallSite("KX_Eqn269"),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(TV_HYT);
          a.Argument(PV_HYT);
          ArrayArgument(a, s.val(COMPVELMAR), [&](const char* c) -> KX_VarParam& { return (*Y_HYT)(c); });
          a.Argument(VISCVHYT);
        },
        &ComponentList);
    // Reduced F-factor and flow parameter of the rating (UCF1 s per hour).
    s.Eq(98, "KX_Eqn270", FFACTOR * Sqrt(RHOVHYT) * *UCF1 - FV_HYT * Sqrt(MWVHYT));
    s.Eq(98, "KX_Eqn271", FLOWPARAM * (FV_HYT + *EPS) * Sqrt(RHOL * MWVHYT) - FL_HYT * Sqrt(RHOVHYT * MWL));
    if (n < 5)
      s.Eq(98, "KX_Eqn272", FL_HYT - Max(FL_OUT - FL_WEEP, Ex(1e-07)));
    else
      s.Eq(98, "KX_Eqn273", FL_HYT - FL_OUT);
  }

  // Groups 99 to 104: the hydraulic vapour's properties.
  const bool hydraulicVapour = HydraulicVapour(s);
  ForSubmodel(hydraulicVapour, PVAPHYT, [&](KX_PROPS_VAPOR& f) {
    s.Eq(99, "KX_Eqn274", f.T - TV_HYT);
    s.Eq(100, "KX_Eqn275", f.P - PV_HYT);
    BindComposition(s, 101, "KX_Eqn276", Intersection(ComponentsOf(s, f), s.val(COMPVELMAR)), f.Y, Y_HYT);
    s.Eq(102, "KX_Eqn277", f.HV - HV_HYT);
    s.Eq(103, "KX_Eqn278", f.RHOV - RHOVHYT);
    s.Eq(104, "KX_Eqn279", f.MWV - MWVHYT);
  });

  // Group 105: the hydraulic vapour, the vapour from below mixed with the
  // feeds' vapour. Y_HYT holds the components of COMPVELMAR only.
  if (hydraulicVapour) {
    s.Eq(105, "KX_Eqn280", FV_HYT - (IN_VAP.F + Run(s, kOnVapour) + Run(s, kFeedVapourFlow)));
    for (KX_StringSetIter c(Intersection(cl, s.val(COMPVELMAR))); c.Next();) {
      const char* i = c.v();
      s.Eq(105, "KX_Eqn281",
           (FV_HYT + *EPS) * (*Y_HYT)(i) -
               ((IN_VAP.F + *EPS) * IN_VAP.Z(i) + Run(s, kOnVapourComponent, i) + Run(s, kFeedVapourComponent, i)));
    }
    s.Eq(105, "KX_Eqn282",
         (FV_HYT + *EPS) * HV_HYT -
             ((IN_VAP.F + *EPS) * IN_VAP.H + Run(s, kOnVapourEnthalpy) + Run(s, kFeedVapourEnthalpy)));
    s.Eq(105, "KX_Eqn283", PV_HYT - P);
  }
}

void KX_STAGEVOS::EqHeat(EqnSink& s) {
  // Group 106: with a thermal efficiency the stage is at the equilibrium
  // temperature.
  if (!s.Is(THERMALEFFTYPE, "None")) s.Eq(106, "KX_Eqn284", T - T_EQ);

  // Group 107: the heat input by the heat-transfer option. The heat streams
  // entering through IN_HS leave, less the duty, through OUT_HS when it is
  // connected.
  const int g = 107;
  auto inletHeat = [&] { return Run(s, kHeatIn); };
  const bool outletConnected = s.val(OUT_HS.IsConnected);
  if (s.Is(HEATOPT, "Constant duty")) {
    if (EmptySet() != s.val(IN_HS.ConnectionSet()) && Not(outletConnected)) {
      s.Eq(g, "KX_Eqn285", QR - inletHeat());
      s.Eq(g, "KX_Eqn286", +Ex(OUT_HS.Q));
    }
    // The actual duty: the specified one, ramped down near the temperature
    // limits.
    Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn287"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(QR);
      a.Argument(T);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(Q);
    });
    if (outletConnected) s.Eq(g, "KX_Eqn288", OUT_HS.Q + (QR - inletHeat()));
  } else if (s.Is(HEATOPT, "Constant temperature")) {
    // Q = UA (TMED - T), UA in kW/K (UCF6 kW to GJ/h).
    s.Eq(g, "KX_Eqn290", QR - Q);
    s.Eq(g, "KX_Eqn291", Q - UA * *UCF6 * (TMED - T));
    if (outletConnected) s.Eq(g, "KX_Eqn292", OUT_HS.Q + (Q - inletHeat()));
  } else if (s.Is(HEATOPT, "LMTD")) {
    // Q = UA LMTD, and the medium's heat: flow (kg/h) times heat capacity
    // (kJ/kg/K) times its temperature change, UCF18 kJ per GJ.
    s.Eq(g, "KX_Eqn293", QR - Q);
    s.Eq(g, "KX_Eqn294", Q - UA * *UCF6 * LMTD);
    s.Eq(g, "KX_Eqn295", Q - Max(Ex(FL_MED), *EPS) * HEATCP * (TMED_IN - TMED_OUT) / *UCF18);
    s.Eq(g, "KX_Eqn296", T_STAGE - T);
    Procedure<KXProc_PLMTD>(s, CallSite("KX_Eqn297"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(T);
      a.Argument(TMED_IN);
      a.Argument(T_STAGE);
      a.Argument(TMED_OUT);
      a.Argument(LMTDFLOWDIR);
      a.Argument(LMTD);
    });
    if (outletConnected) s.Eq(g, "KX_Eqn298", OUT_HS.Q + (Q - inletHeat()));
  }
}

void KX_STAGEVOS::EqDraws(EqnSink& s) {
  const KX_SetValue& cl = Components(s);
  // Group 108: heat loss to the environment through the shell (and on the
  // last stage the heads: flat, 2:1 elliptical or hemispherical), m2.
  if (s.Is(ENVHTTRANS, "Yes")) {
    const Ex shell = *PI * DIAM * HT;
    if (s.val(STAGENUMBER) == s.val(NSTAGE)) {
      if (s.Is(H_TYPE, "Flat"))
        s.Eq(108, "KX_Eqn299", AENV - (shell + 0.5 * (*PI * DIAM * DIAM)));
      else if (s.Is(H_TYPE, "Elliptical"))
        s.Eq(108, "KX_Eqn300", AENV - (shell + 0.69008649 * (*PI * DIAM * DIAM)));
      else if (s.Is(H_TYPE, "Hemispherical"))
        s.Eq(108, "KX_Eqn301", AENV - (shell + *PI * DIAM * DIAM));
    } else {
      s.Eq(108, "KX_Eqn302", AENV - shell);
    }
    s.Eq(108, "KX_Eqn303", QENV - UENV * AENV * (*UCF6 * (T - *TAMB)));
  } else {
    s.Eq(108, "KX_Eqn304", +Ex(QENV));
  }

  const bool waterDrawn = s.val(OUT_WD.IsConnected);
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");

  // Group 109: the liquid draws; each draw's share and overflow come from
  // the phase-characteristic routines on the liquid volumes (on the
  // pressure for a vapour draw).
  for (KX_StringSetIter d(s.val(LIQDRAW.ConnectionSet())); d.Next();) {
    KX_MATERIALPORT& draw = LIQDRAW.CONNECTION(d.v());
    s.Eq(109, "KX_Eqn305", draw.P - P);
    if (oneLiquid)
      LiquidCharacteristic(s, CallSite("KX_Eqn306"), *this, draw.FRAC, (*FL_OVER)(d.v()));
    else
      TwoLiquidCharacteristic(s, CallSite("KX_Eqn307"), *this, VL1, VL2, DEL_VL1, draw.FRAC, (*FL_OVER)(d.v()));
    if (s.Is(THERMALEFFTYPE, "None"))
      s.Eq(109, "KX_Eqn308", draw.T - T);
    else if (s.Is(THERMALEFFTYPE, "Liquid"))
      s.Eq(109, "KX_Eqn309", draw.T - TL_OUT);
    else if (s.Is(THERMALEFFTYPE, "Vapor"))
      s.Eq(109, "KX_Eqn310", draw.T - T_EQ);
    const KX_SetValue common = Intersection(ComponentsOf(s, draw), cl);
    if (waterDrawn) {
      for (KX_StringSetIter k(common); k.Next();) s.Eq(109, "KX_Eqn311", draw.Z(k.v()) - (*X1)(k.v()));
      s.Eq(109, "KX_Eqn312", draw.H - HL1);
      s.Eq(109, "KX_Eqn313", 1.0 - draw.V * RHOL1);
    } else {
      for (KX_StringSetIter k(common); k.Next();) s.Eq(109, "KX_Eqn314", draw.Z(k.v()) - (*X)(k.v()));
      s.Eq(109, "KX_Eqn315", draw.H - HL);
      s.Eq(109, "KX_Eqn316", 1.0 - draw.V * RHOL);
    }
  }

  // Group 110: the free water, drawn when OUT_WD is connected.
  if (waterDrawn) {
    FreeWaterDraw(s, *this, 110, 317, CallSite("KX_Eqn317"), cl);
  }

  // Group 111: the vapour draws.
  for (KX_StringSetIter v(s.val(VAPDRAW.ConnectionSet())); v.Next();) {
    KX_MATERIALPORT& draw = VAPDRAW.CONNECTION(v.v());
    VapourCharacteristic(s, CallSite("KX_Eqn323"), *this, draw.FRAC, (*FV_OVER)(v.v()));
    if (s.Is(THERMALEFFTYPE, "None"))
      s.Eq(111, "KX_Eqn324", draw.T - T);
    else if (s.Is(THERMALEFFTYPE, "Liquid"))
      s.Eq(111, "KX_Eqn325", draw.T - T_EQ);
    else if (s.Is(THERMALEFFTYPE, "Vapor"))
      s.Eq(111, "KX_Eqn326", draw.T - TV_OUT);
    for (KX_StringSetIter k(Intersection(ComponentsOf(s, draw), cl)); k.Next();)
      s.Eq(111, "KX_Eqn327", draw.Z(k.v()) - (*Y)(k.v()));
    s.Eq(111, "KX_Eqn328", draw.P - P);
    s.Eq(111, "KX_Eqn329", draw.H - HV);
    s.Eq(111, "KX_Eqn330", 1.0 - draw.V * RHOV);
  }

  // Groups 112 to 118, "KX_Eqn331" to "KX_Eqn337": the relief streams.
  ReliefStreams(s, *this, 112, 331, cl, true, &KX_MATERIALPORTR::FACTOR);
}

void KX_STAGEVOS::EqFeeds(EqnSink& s) {
  // Groups 119 to 128: the feeds from above and the feeds on the stage.
  VosFeedFlashes(s, *this, Components(s), {119, 338, true, CallSite("KX_Eqn358")},
                 {124, 363, false, CallSite("KX_Eqn358")});
  ReportWholeFeedsWithoutPorts(s, *this);
  // Groups 129 and 130: the outlet mass flows.
  s.Eq(129, "KX_Eqn388", FMV_OUT - FV_OUT * MWV);
  s.Eq(130, "KX_Eqn389", FML_OUT - FL_OUT * MWL);
}
