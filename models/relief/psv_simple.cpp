#include "models/relief/psv_simple.h"

#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_SIMPLE, Model, "PSV_SIMPLE")

// Statements 1 to 4 (the defaults of the linked globals) are all it assigns.
void KX_PSV_SIMPLE::Assignments(Assigner&) {}

void KX_PSV_SIMPLE::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  // PDROPC: P_DROP held between DPMIN and DPMAX
  Procedure<KXProc_PLIMIT>(s, CallSite("DP_Limited"), [&](Args& a) {
    a.Argument(P_DROP);
    a.Argument(*DPMIN);
    a.Argument(*DPMAX);
    a.Argument(PDROPC);
  });
  // Orifice flow: FLUX (FLUX + EPS) (1 - AREA_RATIO^2) = 2 MW RHO PDROPC / UCF8,
  // the mass density MW RHO in kg/m3 and the drop in Pa (UCF8 = 1e-5 bar/Pa).
  s.Eq(2, "MassFlux", FLUX * (Ex(1) - AREA_RATIO * AREA_RATIO) / (Ex(2.0) * MW) - PDROPC / *UCF8 * RHO / (FLUX + *EPS));
}
