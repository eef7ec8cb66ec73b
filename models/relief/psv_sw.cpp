#include "models/relief/psv_sw.h"

#include "models/relief/heat_capacities.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_SW, Model, "PSV_SW")

// Statements 1 to 8: the defaults of the linked globals.
void KX_PSV_SW::Assignments(Assigner& a) {
  a(9, GJ_TO_MJ.VALUE(), 1000.0);
  a(10, MJ_TO_J.VALUE(), 1000000.0);
  a(11, KJ_TO_J.VALUE(), 1000.0);
  a(12, POLYMERPROP, "No");
  a(13, T.UPPER(), (*T_MAX).v());
  a(14, T.LOWER(), (*T_MIN).v());
  a(15, T0.UPPER(), (*T_MAX).v() + 273.15);
  a(16, T0.LOWER(), (*T_MIN).v() + 273.15);
  a(17, ETA.LOWER(), 0.0001);
  a(18, ETA_CRIT, 1.0);
  a(19, ETA_CRIT.LOWER(), 0.0001);
  a(20, ETA_CRIT_LIQ, 1.0);
  a(21, ETA_CRIT_2P, 1.0);
  a(22, ETA_CRIT_VAP, 1.0);
  a(23, CP_V, 1);
  a(24, CV_V, 1);
  // Each composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(25, (*X)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(26, (*X1)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(27, (*X2)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(28, (*Y)(c.v()), 1.0 / SetSize(components));
}

void KX_PSV_SW::Equations(EqnSink& s) {
  const bool vaporOnly = s.Is(VALIDPHASES, "Vapor-Only");
  const bool oneLiquid = !vaporOnly && s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool twoLiquids = !vaporOnly && !oneLiquid && s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  const HeatCapacityState state{T, P, ComponentList, &ZMOMC, &SEGMENTS, &*SFLOWC, &SMOMC};
  const InletLiquids liquids{
      kClassName, oneLiquid,  twoLiquids, s.Is(POLYMERPROP, "No"), s.Is(POLYMERPROP, "Yes"), *X, *X1, *X2, CP_L0_MOL,
      CP_L0_MOL1, CP_L0_MOL2, BETA};

  // Vapour heat capacities (kJ/kmol/K) and the isentropic exponent.
  HeatCapacity<KXProc_PCP_MOL_VAP>(s, CallSite("VapHeatCapConP"), state, Y, CP_V);
  HeatCapacity<KXProc_PCV_MOL_VAP>(s, CallSite("VapHeatCapConV"), state, Y, CV_V);
  s.Eq(3, "KX_Eqn3", K - CP_V / CV_V);
  // Liquid molar heat capacity as the valid phases call for it.
  if (vaporOnly)
    s.Eq(4, "InletLiqMolarHeatCap", CP_L0_MOL - CP_V);
  else
    LiquidHeatCapacities(s, 4, state, liquids);
  s.Eq(5, "InletLiqMassHeatCap", CP_L0 - CP_L0_MOL / MWL);
  // Specific volumes (m3/kg) and the vapour mass fraction from the vapour
  // volume fraction E0.
  s.Eq(6, "SpecificVolume_liq", Ex(-1.0) + V_L0 * RHOL * MWL);
  s.Eq(7, "SpecificVolume_vap", Ex(-1.0) + V_V0 * RHOV * MWV);
  s.Eq(8, "MassGasFraction", X0 - E0 * V_L0 / ((Ex(1) - E0) * V_V0 + E0 * V_L0));
  // Inlet vapour pressure from the phase factors.
  if (vaporOnly)
    s.Eq(9, "KX_Eqn13", P_T0 - P);
  else if (oneLiquid)
    s.Eq(9, "KX_Eqn14", P_T0 * (Ex(1) - LFACTOR) - P * (Ex(1) - VFACTOR));
  else if (twoLiquids)
    s.Eq(9, "KX_Eqn15", P_T0 * (Ex(1) - L1FACTOR) * (Ex(1) - L2FACTOR) - P * (Ex(1) - VFACTOR));
  s.Eq(10, "DegreeOfSubCooling", ETA_S - P_T0 / P);
  // Heat of evaporation in MJ/kg from the phase enthalpies in GJ/kmol.
  s.Eq(11, "InletHeatEvap", DH_V0 / GJ_TO_MJ + (HL / MWL - HV / MWV));
  s.Eq(12, "SpecificVolume", V_0 - (X0 * V_V0 + (Ex(1) - X0) * V_L0));
  // Boundary of the liquid regime 2w / (1 + 2w).
  s.Eq(13, "PressureFactor_in", ETA_SMIN - Ex(2) * OMIGA / (Ex(1) + Ex(2) * OMIGA));
  // Compressibility factor: the vapour's share plus the flashing term
  // eta_s Cp P T / v_0 (dv / dh)^2, each in SI units.
  s.Eq(14, "CompressibilityFactor_gas", OMIGA_GAS - X0 * (V_V0 - V_L0) / V_0);
  s.Eq(15, "CompressibilityFactor",
       OMIGA -
           (OMIGA_GAS + ETA_S * CP_L0 * (KJ_TO_J * P * (*UCF3 * T0)) / V_0 * Sqr((V_V0 - V_L0) / (DH_V0 * MJ_TO_J))));
  // Critical pressure ratios of the liquid and vapour regimes; the two-phase
  // one is solved in its own regime (below).
  s.Eq(16, "CriticalPresFactor_liq", ETA_CRIT_LIQ - ETA_S);
  s.Eq(18, "CriticalPresFactor_vap", ETA_CRIT_VAP - Pow(Ex(2) / (Ex(1) + K), K / Max(Ex(-1.0) + K, Ex(1e-05))));
  // The throat sees the critical ratio while the exit ratio lies at or below it.
  s.If(
      19, "KX_If9", Le(ETA_A, ETA_CRIT),
      [&] {
        s.Eq(19, "Pressurefactor", ETA - ETA_CRIT);
        s.Eq(19, "CriticalFlag", Ex(-1.0) + CRITICAL_FLOW);
      },
      [&] {
        s.Eq(19, "Pressurefactor", ETA - ETA_A);
        s.Eq(19, "CriticalFlag", +Ex(CRITICAL_FLOW));
      });
  // The regime: liquid below ETA_SMIN, vapour above 1.001, two-phase between.
  // The two-phase critical ratio's equation has its root in [0, 1] only in
  // the two-phase regime (in the liquid regime it lies above 1, beyond the
  // fraction's bound), so it is sent there; elsewhere the ratio takes the
  // regime's own, which it meets at ETA_S = ETA_SMIN.
  s.If(
      20, "KX_If10", Lt(ETA_S, ETA_SMIN),
      [&] {
        s.Eq(20, "KX_Eqn29", ETA_CRIT - ETA_CRIT_LIQ);
        s.Eq(20, "KX_Eqn30", PSI_SQ - PSI_SQ_LIQ);
        s.Eq(17, "CriticalPresFactor_2p", ETA_CRIT_2P - ETA_CRIT_LIQ);
      },
      [&] {
        s.If(
            20, "KX_If11", Gt(ETA_S, Ex(1.001)),
            [&] {
              s.Eq(20, "KX_Eqn31", ETA_CRIT - ETA_CRIT_VAP);
              s.Eq(20, "KX_Eqn32", PSI_SQ - PSI_SQ_VAP);
              s.Eq(17, "CriticalPresFactor_2p", ETA_CRIT_2P - ETA_CRIT_VAP);
            },
            [&] {
              s.Eq(20, "KX_Eqn33", ETA_CRIT - ETA_CRIT_2P);
              s.Eq(20, "KX_Eqn34", PSI_SQ - PSI_SQ_2P);
              s.Eq(17, "CriticalPresFactor_2p",
                   Ex(1.0) - ((Ex(1) + Sqr(OMIGA) - Ex(2) * OMIGA) * Sqr(ETA_CRIT_2P) /
                                  (Ex(2) * (ETA_S * (Ex(1e-08) + OMIGA))) -
                              Ex(2) * ((Ex(-1.0) + OMIGA) * ETA_CRIT_2P) +
                              OMIGA * ETA_S * Ln(Max(ETA_CRIT_2P / ETA_S, Ex(1e-10))) + Ex(1.5) * (OMIGA * ETA_S)));
            });
      });
  s.Eq(21, "CriticalPressure", P_CRIT - P * ETA_CRIT);
  // Flow functions of the three regimes.
  s.Eq(22, "FlowFunction_liq", PSI_SQ_LIQ + (Ex(-1.0) + ETA));
  s.Eq(23, "FlowFunction_2p",
       Ex(2) * (PSI_SQ_2P * Sqr(Ex(1) + OMIGA * (Ex(-1.0) + ETA_S / ETA))) -
           (Ex(2) * (Ex(1) - ETA_S) + Ex(2) * (OMIGA * ETA_S * Ln(ETA_S / ETA) - (Ex(-1.0) + OMIGA) * (ETA_S - ETA))));
  s.Eq(24, "FlowFunction_vap",
       PSI_SQ_VAP - K / Max(Ex(-1.0) + K, Ex(1e-05)) * (Pow(ETA, Ex(2) / K) - Pow(ETA, (Ex(1) + K) / K)));
  // FLUX^2 = 2 PSI_SQ P / V_0, P in Pa.
  s.Eq(25, "SpecificMassFlow", FLUX - Pow(Ex(2) * (PSI_SQ * P * *UCF3) / V_0, Ex(0.5)));
  s.Eq(26, "AbsTemp", T0 - (T + *UCF12));
  // Liquid heat capacities of a liquid that carries polymer.
  PolymerLiquidHeatCapacities(s, state, liquids);
}
