#include "models/exchangers/calvanedynvol.h"

#include "models/exchangers/flash_links.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CALVANEDYNVOL, Model, "CALVANEDYNVOL")

namespace {
// 1 when the test holds: the range 1 to 1, else the empty range 1 to 0.
KX_SetValue OneIf(bool test) { return KX_IntSetValue(1, test ? 1 : 0); }
}  // namespace

void KX_CALVANEDYNVOL::Assignments(Assigner& a) {
  // Statements 36 to 50, in both passes: the property submodel of the
  // selected phase configuration holds element 1; the size distributions
  // hold one element per interval of their substream.
  a.IndexSets([this, &a] {
    auto phases = [this](const char* text) { return TextIs(text, VALIDPHASES.v()); };
    const bool trueComponents = TextIs("Yes", RIVIDUVIV.v());
    a.IndexSet(36, KX_PSOL_SET1, OneIf(phases("Solid-Only")));
    a.IndexSet(37, KX_PVAP_SET1, OneIf(phases("Vapor-Only")));
    a.IndexSet(38, KX_PLIQ_SET1, OneIf(phases("Liquid-Only") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(39, KX_PELIQ_SET1, OneIf(phases("Liquid-Only") && trueComponents));
    a.IndexSet(40, KX_PLIQW_SET1, OneIf(phases("Liquid-FreeWater")));
    a.IndexSet(41, KX_PFLASH2_SET1, OneIf(phases("Vapor-Liquid") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(42, KX_PEFLASH2_SET1, OneIf(phases("Vapor-Liquid") && trueComponents));
    a.IndexSet(43, KX_PFLASH2W_SET1, OneIf(phases("Vapor-Liquid-FreeWater")));
    a.IndexSet(44, KX_PFLASH3_SET1, OneIf(phases("Vapor-Liquid-Liquid")));
    const int nc = (*NINTERVALSNC).v();
    const int ci = (*NINTERVALSCI).v();
    a.IndexSet(45, KX_WM_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(46, KX_OUT_P_PSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(47, KX_SIGMAFMPSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(48, KX_WM_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(49, KX_OUT_P_PSD_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(50, KX_SIGMAFPSD_CI_SET1, KX_IntSetValue(1, ci));
  });
}

void KX_CALVANEDYNVOL::Equations(EqnSink&) {}
