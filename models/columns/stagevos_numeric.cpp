// The VOS stage's numeric functions: each evaluates, from the current values,
// the run (sum or minimum) that the stage's equations send in its place, as
// KX_STAGEVOS::Run builds it for the equations; the names of ONSVAP and of
// the liquid feeds onto the stage are walked only where they are connections
// of FON, as in the equations.
#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/columns/stagevos.h"
#include "models/columns/vos_runs.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

// Turns a run selector into an expression built over the sink that the caller passes in. The panel
// and padded above-vapour runs are written out here, and every other selector goes on to VosRun
// with the same sink, stage and component. BackupFractions builds the one minimum in the same
// style, and Min154064072 hands it to MinOf. The table at the end ties each Sigma function name to
// a selector, so several names can share one run.
Ex KX_STAGEVOS::Run(EqnSink& s, VosSum run, const char* i) {
  // The array arrives as the pointer member and is dereferenced for each number in HYPASS, so one
  // lambda serves both VLP and QL_OUTM. With HYPASS holding 1 and 2, kPanelVolumes gives VLP(1) +
  // VLP(2).
  auto panels = [&](auto& array) {
    return kx::Sum<KX_IntegerSetIter>(s.val(HYPASS), [&](KX_IntegerSetIter& j) { return Ex((*array)(j.v())); });
  };
  auto aboveVapour = [&](auto term) {
    return kx::Sum<KX_StringSetIter>(s.val(ABOVES), [&](KX_StringSetIter& a) { return term(a.v()); });
  };
  // The padded runs add EPS to each flow before multiplying, so a name in ABOVES with zero flow
  // still contributes its composition or enthalpy. Flows 0 and 2 with fractions 0.5 and 0.25 give
  // 0.5 + 0.75 EPS, not 0.5. Of the cases spelled out here, only the padded component run uses i.
  switch (run) {
    case kPanelVolumes:
      return panels(VLP);
    case kPanelFlows:
      return panels(QL_OUTM);
    case kAboveVapourComponentPadded:
      return aboveVapour([&](const char* a) { return (Ex((*FV_AB)(a)) + *EPS) * (*Y_AB)(i, a); });
    case kAboveVapourEnthalpyPadded:
      return aboveVapour([&](const char* a) { return (Ex((*FV_AB)(a)) + *EPS) * (*HV_AB)(a); });
    default:
      return VosRun(s, *this, run, i);
  }
}

// The least downcomer backup over the panels as a fraction of the tray
// spacing.
Ex KX_STAGEVOS::BackupFractions(EqnSink& s) {
  // Each panel's backup is divided by the single HT before the minimum is taken, so HT must not be
  // zero. With HT 0.6 and backups 0.3 and 0.15 the terms are 0.5 and 0.25, and the second is the
  // result.
  RunBuilder smallest(OpMinList);
  for (KX_IntegerSetIter j(s.val(HYPASS)); j.Next();) smallest.Add((*HT_BACKUPM)(j.v()) / HT);
  return smallest.Close();
}

// The set argument is ignored, because BackupFractions walks HYPASS itself. The lambda delays
// building the run until MinOf supplies a sink.
double KX_STAGEVOS::Min154064072(KX_IntegerSetIter&, int n, double x) {
  return MinOf(*this, n, x, [&](EqnSink& s) { return BackupFractions(s); });
}

// y(name, parameters, run), the parameters as KX_VOS_SUM_FUNCTION reads
// them (vos_sums.h).
// clang-format off
#define KX_STAGEVOS_SUMS(y) \
  y(Sigma153970256, N, kHoldup) \
  y(Sigma153257736, S, kReliefComponent) \
  y(Sigma153265696, S, kReliefComponent) \
  y(Sigma153275176, S, kReliefComponent) \
  y(Sigma153260776, S, kFeedComponent) \
  y(Sigma153270496, S, kFeedComponent) \
  y(Sigma154025032, S, kFeedComponent) \
  y(Sigma153261656, S, kAboveLiquidComponent) \
  y(Sigma153270456, S, kAboveLiquidComponent) \
  y(Sigma154052232, S, kAboveLiquidComponent) \
  y(Sigma153262176, N, kReliefFlow) \
  y(Sigma153271456, N, kReliefFlow) \
  y(Sigma154026232, N, kReliefFlow) \
  y(Sigma153264376, N, kFeedEnthalpy) \
  y(Sigma153273376, N, kFeedEnthalpy) \
  y(Sigma154028832, N, kFeedEnthalpy) \
  y(Sigma153264216, N, kAboveLiquidEnthalpy) \
  y(Sigma153275336, N, kAboveLiquidEnthalpy) \
  y(Sigma154049392, N, kAboveLiquidEnthalpy) \
  y(Sigma153978256, N, kOnVapour) \
  y(Sigma154176880, N, kOnVapour) \
  y(Sigma153978512, N, kFeedVapourFlow) \
  y(Sigma154177040, N, kFeedVapourFlow) \
  y(Sigma153978576, N, kOnLiquid) \
  y(Sigma153978960, N, kAboveLiquid) \
  y(Sigma153979504, N, kLiquidFeedFlow) \
  y(Sigma153983440, N, kVapourDraws) \
  y(Sigma153990640, N, kVapourDraws) \
  y(Sigma153991440, N, kVapourDraws) \
  y(Sigma154040112, N, kVapourDraws) \
  y(Sigma154042712, N, kVapourDraws) \
  y(Sigma154045832, N, kVapourDraws) \
  y(Sigma154035472, U, kVapourDraws) \
  y(Sigma154038992, U, kVapourDraws) \
  y(Sigma154044592, U, kVapourDraws) \
  y(Sigma153985008, N, kAboveVapour) \
  y(Sigma153988144, N, kAboveVapour) \
  y(Sigma153990928, N, kAboveVapour) \
  y(Sigma154041552, N, kAboveVapour) \
  y(Sigma153985616, U, kAboveVapour) \
  y(Sigma154038152, U, kAboveVapour) \
  y(Sigma153997648, N, kLiquidDraws) \
  y(Sigma153998832, N, kLiquidDraws) \
  y(Sigma153997744, N, kOverflows) \
  y(Sigma153999536, N, kOverflows) \
  y(Sigma154010992, N, kPanelVolumes) \
  y(Sigma154012720, N, kPanelFlows) \
  y(Sigma154031272, N, kFeedVapourEnthalpy) \
  y(Sigma154069712, N, kFeedVapourEnthalpy) \
  y(Sigma154031872, N, kOnVapourEnthalpy) \
  y(Sigma154069992, N, kOnVapourEnthalpy) \
  y(Sigma154033632, S, kOnVapourComponent) \
  y(Sigma154067232, S, kOnVapourComponent) \
  y(Sigma154034912, S, kFeedVapourComponent) \
  y(Sigma154068592, S, kFeedVapourComponent) \
  y(Sigma154037392, S, kAboveVapourComponent) \
  y(Sigma154038832, S, kAboveVapourComponent) \
  y(Sigma154045152, S, kAboveVapourComponent) \
  y(Sigma154038592, S, kAboveVapourComponentPadded) \
  y(Sigma154040392, N, kAboveVapourEnthalpy) \
  y(Sigma154042832, N, kAboveVapourEnthalpy) \
  y(Sigma154046792, N, kAboveVapourEnthalpy) \
  y(Sigma154042552, N, kAboveVapourEnthalpyPadded) \
  y(Sigma154048272, N, kOnLiquidEnthalpy) \
  y(Sigma154049472, N, kLiquidFeedEnthalpy) \
  y(Sigma154052272, S, kLiquidFeedComponent) \
  y(Sigma154052512, S, kOnLiquidComponent) \
  y(Sigma154179728, N, kHeatIn) \
  y(Sigma154180080, N, kHeatIn) \
  y(Sigma154180944, N, kHeatIn) \
  y(Sigma154182224, N, kHeatIn)
// clang-format on

#define KX_STAGEVOS_DEFINE(name, P, run) KX_VOS_SUM_FUNCTION(KX_STAGEVOS, name, P, run)

// Expands the table into one member definition per row, so each name must also be declared in the
// class. The row for Sigma154010992 becomes KX_VOS_SUM_FUNCTION(KX_STAGEVOS, Sigma154010992, N,
// kPanelVolumes).
KX_STAGEVOS_SUMS(KX_STAGEVOS_DEFINE)
