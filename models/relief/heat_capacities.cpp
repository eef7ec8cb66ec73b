#include "models/relief/heat_capacities.h"

#include "procedures/call_sites.h"

namespace kx {

void LiquidHeatCapacities(EqnSink& s, int g, const HeatCapacityState& state, const InletLiquids& l) {
  if (l.oneLiquid) {
    if (l.plain) HeatCapacity<KXProc_PCP_MOL_LIQ>(s, {l.model, "InletLiqMolarHeatCap"}, state, l.X, l.CP);
  } else if (l.twoLiquids) {
    if (l.plain) {
      HeatCapacity<KXProc_PCP_MOL_LIQ>(s, {l.model, "InletLiqMolarHeatCap1"}, state, l.X1, l.CP1);
      HeatCapacity<KXProc_PCP_MOL_LIQ>(s, {l.model, "InletLiqMolarHeatCap2"}, state, l.X2, l.CP2);
    }
    s.Eq(g, "InletLiqMolarHeatCap2p", Ex(l.CP) - (Ex(l.BETA) * l.CP1 + (Ex(1) - l.BETA) * l.CP2));
  }
}

void PolymerLiquidHeatCapacities(EqnSink& s, const HeatCapacityState& state, const InletLiquids& l) {
  if (!l.polymer) return;
  if (l.oneLiquid) {
    HeatCapacity<KXProc_PCP_MOL_LIQP>(s, {l.model, "InletLiqMolarHeatCap"}, state, l.X, l.CP);
  } else if (l.twoLiquids) {
    HeatCapacity<KXProc_PCP_MOL_LIQP>(s, {l.model, "InletLiqMolarHeatCap1"}, state, l.X1, l.CP1);
    HeatCapacity<KXProc_PCP_MOL_LIQP>(s, {l.model, "InletLiqMolarHeatCap2"}, state, l.X2, l.CP2);
  }
}

}  // namespace kx
