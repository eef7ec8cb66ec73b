#include "models/relief/psv_subcooled.h"

#include "models/relief/heat_capacities.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_SUBCOOLED, Model, "PSV_SUBCOOLED")

// Statements 1 to 5: the defaults of the linked globals.
void KX_PSV_SUBCOOLED::Assignments(Assigner& a) {
  a(6, POLYMERPROP, "No");
  a(7, GC.LOWER(), 0);
  a(8, G2.LOWER(), 0);
  a(9, T.UPPER(), (*T_MAX).v());
  a(10, T.LOWER(), (*T_MIN).v());
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(11, (*X)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(12, (*X1)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(13, (*X2)(c.v()), 1.0 / SetSize(components));
}

void KX_PSV_SUBCOOLED::Equations(EqnSink& s) {
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool twoLiquids = !oneLiquid && s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  const HeatCapacityState state{T, P, ComponentList, &ZMOMC, &SEGMENTS, &*SFLOWC, &SMOMC};
  const InletLiquids liquids{
      kClassName, oneLiquid,  twoLiquids, s.Is(POLYMERPROP, "No"), s.Is(POLYMERPROP, "Yes"), *X, *X1, *X2, CP_L0_MOL,
      CP_L0_MOL1, CP_L0_MOL2, BETA};

  // Liquid molar heat capacity (kJ/kmol/K).
  LiquidHeatCapacities(s, 1, state, liquids);
  s.Eq(2, "InletLiqMassHeatCap", CP_L0 - CP_L0_MOL / MWL);
  // Specific volumes (m3/kg).
  s.Eq(3, "SpecificVolume_liq", Ex(-1.0) + V_L0 * RHOL * MWL);
  s.Eq(4, "SpecificVolume_vap", Ex(-1.0) + V_V0 * RHOV * MWV);
  // omega = Cp T P_sat (dv / dh)^2 / v_L, Cp in kJ/kg/K, T in K, P_sat in Pa,
  // dh in kJ/kg (the 0.001 makes the units agree).
  s.Eq(5, "OmegaEqn",
       OMEGA * V_L0 - Ex(0.001) * (CP_L0 * (T + *UCF12) *
                                   (P_SAT * *BAR_TO_N_M2 * Sqr((V_V0 - V_L0) / (*GJ_TO_KJ * (HV / MWV - HL / MWL))))));
  // Saturation pressure from the phase factors.
  if (oneLiquid)
    s.Eq(6, "KX_Eqn9", P_SAT * (Ex(1) - LFACTOR) - P * (Ex(1) - VFACTOR));
  else if (twoLiquids)
    s.Eq(6, "KX_Eqn10", P_SAT * (Ex(1) - L1FACTOR) * (Ex(1) - L2FACTOR) - P * (Ex(1) - VFACTOR));
  s.Eq(7, "SaturationPressureRatio", ETA_SAT * P - P_SAT);
  s.Eq(8, "CriticalPressureRatio", ETA_CRIT * P - P_CRIT);
  // Regime threshold (2 omega - 1) / (2 omega).
  s.Eq(9, "TestCondition", Ex(2) * (TEST_CONDITION * OMEGA) - (Ex(-1.0) + Ex(2) * OMEGA));
  // The critical flux and ratio, and the sub-critical flux at the exit
  // pressure ratio, for the regime the subcooling gives.
  s.If(
      10, "CriticalFluxCalculation", Lt(ETA_SAT, TEST_CONDITION),
      [&] {
        // High subcooling: all-liquid flow through the drop to P_SAT.
        s.Eq(10, "KX_Eqn14", Sqr(GC) - Ex(2) * (RHOL * MWL * (*BAR_TO_N_M2 * (P - P_SAT))));
        s.Eq(10, "KX_Eqn15", ETA_CRIT - ETA_SAT);
        // Above the critical ratio (P_SAT) the liquid does not flash in the
        // valve: the flux is the liquid's Bernoulli flux through the drop from
        // P to ETA P. It meets GC at ETA = ETA_SAT.
        s.Eq(11, "SubCriticalFluxCalculation", Sqr(G2) - Ex(2) * (RHOL * MWL * (*BAR_TO_N_M2 * (P * (Ex(1) - ETA)))));
      },
      [&] {
        // Low subcooling: flashing flow at the critical ratio.
        s.Eq(10, "KX_Eqn16", Sqr(GC) - P * *BAR_TO_N_M2 * (Sqr(ETA_CRIT) * (RHOL * MWL)) / (OMEGA * ETA_SAT));
        s.Eq(10, "KX_Eqn17",
             ETA_CRIT - ETA_SAT / TEST_CONDITION * (Ex(1) - Pow(Ex(1) - Ex(1) / ETA_SAT * TEST_CONDITION, Ex(0.5))));
        // Flashing flow at the exit pressure ratio.
        s.Eq(11, "SubCriticalFluxCalculation",
             G2 * (Ex(1) + OMEGA * (Ex(-1.0) + ETA_SAT / ETA)) -
                 Pow(P * *BAR_TO_N_M2 * (RHOL * MWL), Ex(0.5)) *
                     Pow(Ex(2) * (Ex(1) - ETA_SAT) +
                             Ex(2) * (OMEGA * ETA_SAT * Ln(ETA_SAT / ETA) - (Ex(-1.0) + OMEGA) * (ETA_SAT - ETA)),
                         Ex(0.5)));
      });
  s.If(
      12, "LimitFlowBelowCritical", Lt(ETA_CRIT, ETA),
      [&] {
        s.Eq(12, "KX_Eqn19", FLUX - G2);
        s.Eq(12, "KX_Eqn20", +Ex(CRITICAL_FLOW));
      },
      [&] {
        s.Eq(12, "KX_Eqn21", FLUX - GC);
        s.Eq(12, "KX_Eqn22", Ex(-1.0) + CRITICAL_FLOW);
      });
  // Liquid heat capacity of a liquid that carries polymer.
  PolymerLiquidHeatCapacities(s, state, liquids);
}
