#include "models/relief/psv_sw.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_SW, Model, "PSV_SW")

void KX_PSV_SW::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, EPS, "EPS");
  LinkGlobal(r, LARGE, "LARGE");
  LinkGlobal(r, ONE, "ONE");
  LinkGlobal(r, T_MAX, "T_MAX");
  LinkGlobal(r, T_MIN, "T_MIN");
  LinkGlobal(r, UCF12, "UCF12");
  LinkGlobal(r, UCF3, "UCF3");
  LinkGlobal(r, ZERO, "ZERO");
  r(GJ_TO_MJ, "GJ_TO_MJ");
  r(MJ_TO_J, "MJ_TO_J");
  r(KJ_TO_J, "KJ_TO_J");
  r(VALIDPHASES, "VALIDPHASES", "Valid phases");
  r(POLYMERPROP, "POLYMERPROP");
  r(T, "T");
  r(P_T0, "P_T0", "Inlet vapor pressure");
  r(P, "P", "Inlet pressure");
  r(T0, "T0", "Inlet temperature");
  r(E0, "E0", "Inlet vapor volume fraction");
  r(DH_V0, "DH_V0", "Inlet heat of evaporation");
  r(V_V0, "V_V0", "Vapor specific volume");
  r(V_L0, "V_L0", "Liquid specific volume");
  r(V_0, "V_0", "Specific volume");
  r(X0, "X0", "Vapor mass fraction");
  r(VFACTOR, "VFACTOR");
  r(LFACTOR, "LFACTOR");
  r(L1FACTOR, "L1FACTOR");
  r(L2FACTOR, "L2FACTOR");
  r(ETA_S, "ETA_S", "Degree of subcooling");
  r(OMIGA_GAS, "OMIGA_GAS", "Gas compressibility factor");
  r(OMIGA, "OMIGA", "Compressibility factor");
  r(ETA_SMIN, "ETA_SMIN", "Minimum subcooling");
  r(HL, "HL");
  r(HV, "HV");
  r(MWV, "MWV");
  r(MWL, "MWL");
  r(RHOV, "RHOV");
  r(RHOL, "RHOL");
  r(LF, "LF");
  r(LF1, "LF1");
  r(LF2, "LF2");
  r(VF, "VF");
  r(BETA, "BETA", "Molar ratio of the first liquid phase to the total liquid mixture");
  r(ETA, "ETA", "Pressure ratio");
  r(ETA_CRIT, "ETA_CRIT", "Critical pressure ratio");
  r(ETA_CRIT_LIQ, "ETA_CRIT_LIQ", "Liquid critical pressure ratio");
  r(ETA_CRIT_2P, "ETA_CRIT_2P", "2-phase critical pressure ratio");
  r(ETA_CRIT_VAP, "ETA_CRIT_VAP", "Vapor critical pressure ratio");
  r(ETA_A, "ETA_A", "Exit pressure ratio");
  r(P_CRIT, "P_CRIT", "Critical pressure");
  r(CRITICAL_FLOW, "CRITICAL_FLOW", "Critical flow flag (1=critical)");
  r(PSI_SQ, "PSI_SQ", "Flow function");
  r(PSI_SQ_LIQ, "PSI_SQ_LIQ", "Liquid flow function");
  r(PSI_SQ_2P, "PSI_SQ_2P", "2-phase flow function");
  r(PSI_SQ_VAP, "PSI_SQ_VAP", "Vapor flow function");
  r(K, "K", "Isentropic exponent");
  r(FLUX, "FLUX");
  r(CP_V, "CP_V", "Molar vapor heat capacity, const. P");
  r(CV_V, "CV_V", "Molar vapor heat capacity, const. V");
  r(X, "X");
  r(X1, "X1");
  r(X2, "X2");
  r(Y, "Y");
  r(CP_L0, "CP_L0", "Mass liquid heat capacity");
  r(CP_L0_MOL, "CP_L0_MOL", "Molar liquid heat capacity");
  r(CP_L0_MOL1, "CP_L0_MOL1", "Molar liquid 1 heat capacity");
  r(CP_L0_MOL2, "CP_L0_MOL2", "Molar liquid 2 heat capacity");
  r(SEGMENTS, "SEGMENTS");
  r(ZMOMC, "ZMOMC");
  r(SFLOWC, "SFLOWC");
  r(SMOMC, "SMOMC");
}

void KX_PSV_SW::SetDims() {
  KX_STRINGSET& components = *ComponentList;
  (*X).SetDim(components);
  (*X1).SetDim(components);
  (*X2).SetDim(components);
  (*Y).SetDim(components);
  (*SFLOWC).SetDim(SEGMENTS);
  KX_GENERICMODEL::SetDims();
}

long KX_PSV_SW::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  AssignGlobalDefaults(a, EPS, LARGE, ONE, T_MAX, T_MIN, UCF12, UCF3, ZERO);  // statements 1 to 8
  for (int pass = 0;; ++pass) {
    if (pass != 0) break;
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
    KX_STRINGSET& components = *ComponentList;
    int statement = 25;
    for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&X, &X1, &X2, &Y}) {
      for (KX_StringSetIter c(components.v()); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components.v()));
      ++statement;
    }
  }
  return status;
}

namespace {
// Structural choices compare option texts ignoring case.
bool Is(const char* value, const char* text) { return RQValue::CompareCI(value, text) == 0; }
}  // namespace

void KX_PSV_SW::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  KX_STRINGSET& components = *ComponentList;
  const char* phases = s.val(VALIDPHASES);
  const bool vaporOnly = Is(phases, "Vapor-Only");
  const bool oneLiquid = !vaporOnly && Is(phases, "Vapor-Liquid");
  const bool twoLiquids = !vaporOnly && !oneLiquid && Is(phases, "Vapor-Liquid-Liquid");
  const bool plain = Is(s.val(POLYMERPROP), "No");
  const bool polymer = Is(s.val(POLYMERPROP), "Yes");

  // T, P and a composition over the component list; in the polymer form also
  // the polymer's moments and segment amounts.
  auto state = [&](Args& a, KX_ARRAY_S<KX_MOLEFRACTION>& x, bool withPolymer) {
    a.Argument(T);
    a.Argument(P);
    a.Argument();
    a.SetDimensionSize(SetSize(s.val(components)));
    for (KX_StringSetIter c(s.val(components)); c.Next();) a.Element((*x)(c.v()));
    if (!withPolymer) return;
    a.Argument(ZMOMC);
    a.Argument();
    a.SetDimensionSize(SetSize(s.val(SEGMENTS)));
    for (KX_StringSetIter g(s.val(SEGMENTS)); g.Next();) a.Element((*SFLOWC)(g.v()));
    a.Argument(SMOMC);
  };
  auto liquidHeatCapacity = [&](int id, const char* label, KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_CP_MOL& out) {
    Procedure<KXProc_PCP_MOL_LIQ>(
        s, {4, id, label, 1, KXProc_PCP_MOL_LIQ::kModeValue},
        [&](Args& a) {
          state(a, x, false);
          a.Argument(out);
        },
        &ComponentList);
  };
  auto polymerHeatCapacity = [&](int id, const char* label, KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_CP_MOL& out) {
    Procedure<KXProc_PCP_MOL_LIQP>(
        s, {27, id, label, 1, KXProc_PCP_MOL_LIQP::kModeValue},
        [&](Args& a) {
          state(a, x, true);
          a.Argument(out);
        },
        &ComponentList);
  };

  // Vapour heat capacities (kJ/kmol/K) and the isentropic exponent.
  Procedure<KXProc_PCP_MOL_VAP>(
      s, {1, 145586608, "VapHeatCapConP", 1, KXProc_PCP_MOL_VAP::kModeValue},
      [&](Args& a) {
        state(a, Y, false);
        a.Argument(CP_V);
      },
      &ComponentList);
  Procedure<KXProc_PCV_MOL_VAP>(
      s, {2, 145584752, "VapHeatCapConV", 1, KXProc_PCV_MOL_VAP::kModeValue},
      [&](Args& a) {
        state(a, Y, false);
        a.Argument(CV_V);
      },
      &ComponentList);
  s.Eq(3, "KX_Eqn3", K - CP_V / CV_V);
  // Liquid molar heat capacity as the valid phases call for it.
  if (vaporOnly) {
    s.Eq(4, "InletLiqMolarHeatCap", CP_L0_MOL - CP_V);
  } else if (oneLiquid) {
    if (plain) liquidHeatCapacity(145586224, "InletLiqMolarHeatCap", X, CP_L0_MOL);
  } else if (twoLiquids) {
    if (plain) {
      liquidHeatCapacity(145584816, "InletLiqMolarHeatCap1", X1, CP_L0_MOL1);
      liquidHeatCapacity(145586288, "InletLiqMolarHeatCap2", X2, CP_L0_MOL2);
    }
    s.Eq(4, "InletLiqMolarHeatCap2p", CP_L0_MOL - (BETA * CP_L0_MOL1 + (Ex(1) - BETA) * CP_L0_MOL2));
  }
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
  if (polymer) {
    if (oneLiquid) {
      polymerHeatCapacity(146347808, "InletLiqMolarHeatCap", X, CP_L0_MOL);
    } else if (twoLiquids) {
      polymerHeatCapacity(146346016, "InletLiqMolarHeatCap1", X1, CP_L0_MOL1);
      polymerHeatCapacity(146346272, "InletLiqMolarHeatCap2", X2, CP_L0_MOL2);
    }
  }
}
