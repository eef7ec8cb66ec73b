#include "models/relief/psv_simple.h"

#include "members/flowsheet_globals.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_PSV_SIMPLE, Model, "PSV_SIMPLE")

void KX_PSV_SIMPLE::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, DPMAX, "DPMAX");
  LinkGlobal(r, DPMIN, "DPMIN");
  LinkGlobal(r, EPS, "EPS");
  LinkGlobal(r, UCF8, "UCF8");
  r(P_DROP, "P_DROP");
  r(PDROPC, "PDROPC", "Limited pressure drop");
  r(FLUX, "FLUX");
  r(MW, "MW");
  r(RHO, "RHO");
  r(AREA_RATIO, "AREA_RATIO");
}

void KX_PSV_SIMPLE::SetDims() { KX_GENERICMODEL::SetDims(); }

long KX_PSV_SIMPLE::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  AssignGlobalDefaults(a, DPMAX, DPMIN, EPS, UCF8);  // statements 1 to 4
  return status;
}

void KX_PSV_SIMPLE::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  // PDROPC: P_DROP held between DPMIN and DPMAX
  Procedure<KXProc_PLIMIT>(s, {1, 145550256, "DP_Limited", 0, KXProc_PLIMIT::kModeValue}, [&](Args& a) {
    a.Argument(P_DROP);
    a.Argument(*DPMIN);
    a.Argument(*DPMAX);
    a.Argument(PDROPC);
  });
  // Orifice flow: FLUX (FLUX + EPS) (1 - AREA_RATIO^2) = 2 MW RHO PDROPC / UCF8,
  // the mass density MW RHO in kg/m3 and the drop in Pa (UCF8 = 1e-5 bar/Pa).
  s.Eq(2, "MassFlux", FLUX * (Ex(1) - AREA_RATIO * AREA_RATIO) / (Ex(2.0) * MW) - PDROPC / *UCF8 * RHO / (FLUX + *EPS));
}
