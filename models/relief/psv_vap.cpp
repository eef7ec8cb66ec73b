#include "models/relief/psv_vap.h"

#include "models/relief/heat_capacities.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_VAP, Model, "PSV_VAP")

// Statements 1 to 4: the defaults of the linked globals.
void KX_PSV_VAP::Assignments(Assigner& a) {
  a(5, K.LOWER(), 1.00001);
  a(6, T.UPPER(), (*T_MAX).v());
  a(7, T.LOWER(), (*T_MIN).v());
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(8, (*Y)(c.v()), 1.0 / SetSize(components));
  a(9, CP_V, 1);
  a(10, CV_V, 1);
  a(11, ETA.LOWER(), 0.0001);
  a(12, ETA_CRIT, 1.0);
  a(13, ETA_CRIT.LOWER(), 0.0001);
}

void KX_PSV_VAP::Equations(EqnSink& s) {
  // Vapour heat capacities (kJ/kmol/K) at the inlet.
  const HeatCapacityState state{T, P, ComponentList};
  HeatCapacity<KXProc_PCP_MOL_VAP>(s, CallSite("VapHeatCapConP"), state, Y, CP_V);
  HeatCapacity<KXProc_PCV_MOL_VAP>(s, CallSite("VapHeatCapConV"), state, Y, CV_V);
  // Isentropic exponent, held above 1.
  s.Eq(3, "KX_Eqn3", K - Max(1.00001, CP_V / CV_V));
  // Critical pressure ratio (2 / (K + 1))^(K / (K - 1)) and critical pressure.
  s.Eq(4, "CriticalPresFactor", ETA_CRIT - Pow(Ex(2) / (Ex(1) + K), K / (Ex(-1.0) + K)));
  s.Eq(5, "CriticalPressure", P_CRIT - P * ETA_CRIT);
  // The throat sees the critical ratio while the exit ratio lies at or below it.
  s.If(
      6, "KX_If1", Le(ETA_A, ETA_CRIT),
      [&] {
        s.Eq(6, "Pressurefactor", ETA - ETA_CRIT);
        s.Eq(6, "CriticalFlag", Ex(-1.0) + CRITICAL_FLOW);
      },
      [&] {
        s.Eq(6, "Pressurefactor", ETA - ETA_A);
        s.Eq(6, "CriticalFlag", +Ex(CRITICAL_FLOW));
      });
  // Nozzle flow function K / (K - 1) (ETA^(2/K) - ETA^((K+1)/K)).
  s.Eq(7, "FlowFunction", PSI_SQ - K / (Ex(-1.0) + K) * (Pow(ETA, Ex(2) / K) - Pow(ETA, (Ex(1) + K) / K)));
  // FLUX |FLUX + EPS| (1 - AREA_RATIO^2) = 2 MW RHO PSI_SQ P / UCF8 (P in Pa).
  s.Eq(8, "MassFlux",
       FLUX * Abs(FLUX + *EPS) * (Ex(1) - AREA_RATIO * AREA_RATIO) / (Ex(2.0) * MW) * *UCF8 - PSI_SQ * P * RHO);
}
