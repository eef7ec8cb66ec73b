// The VOS stage's numeric functions: each evaluates, from the current values,
// the run (sum or minimum) that the stage's equations send in its place, as
// KX_STAGEVOS::Run builds it for the equations; the names of ONSVAP and of
// the liquid feeds onto the stage are walked only where they are connections
// of FON, as in the equations.
#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/columns/stagevos.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

Ex KX_STAGEVOS::Run(EqnSink& s, Sum run, const char* i) {
  const KX_SetValue& ons = s.val(ONS);
  const KX_SetValue& aboves = s.val(ABOVES);
  auto each = [&](auto& port, auto term) { return OverConnections(s.val(port.ConnectionSet()), port, term); };
  auto liquidFeeds = [&] {
    KX_StrSetValue e(s.val(ONS_TOT));
    e -= ons;
    e -= s.val(ONSVAP);
    return Intersection(e, s.val(FON.ConnectionSet()));
  };
  auto panels = [&](auto& array) {
    return kx::Sum<KX_IntegerSetIter>(s.val(HYPASS), [&](KX_IntegerSetIter& j) { return Ex((*array)(j.v())); });
  };
  auto aboveVapour = [&](auto term) {
    return kx::Sum<KX_StringSetIter>(aboves, [&](KX_StringSetIter& a) { return term(a.v()); });
  };
  auto onVapour = [&](auto term) {
    return kx::Sum<KX_StringSetIter>(ons, [&](KX_StringSetIter& o) { return term(o.v()); });
  };
  switch (run) {
    case kHoldup:
      return OverNames(Components(s), MC);
    case kReliefComponent:
      return each(RELIEF, [&](KX_MATERIALPORTR& r) { return Ex(r.F) * r.Z(i); });
    case kFeedComponent:
      return each(FON, [&](KX_MATERIALPORT& f) { return Ex(f.F) * f.Z(i); });
    case kAboveLiquidComponent:
      return AboveLiquidComponent(*this, aboves, i);
    case kReliefFlow:
      return each(RELIEF, [&](KX_MATERIALPORTR& r) { return Ex(r.F); });
    case kFeedEnthalpy:
      return each(FON, [&](KX_MATERIALPORT& f) { return Ex(f.F) * f.H; });
    case kAboveLiquidEnthalpy:
      return AboveLiquidEnthalpy(*this, aboves);
    case kOnVapour:
      return OverNames(ons, FV_ON);
    case kFeedVapourFlow:
      return OverConnections(FeedVapourNames(s), FON, [&](KX_MATERIALPORT& f) { return Ex(f.F); });
    case kOnLiquid:
      return OverNames(ons, FL_ON);
    case kAboveLiquid:
      return OverNames(aboves, FL_AB);
    case kLiquidFeedFlow:
      return OverConnections(liquidFeeds(), FON, [&](KX_MATERIALPORT& f) { return Ex(f.F); });
    case kVapourDraws:
      return each(VAPDRAW, [&](KX_MATERIALPORT& d) { return Ex(d.F); });
    case kAboveVapour:
      return OverNames(aboves, FV_AB);
    case kLiquidDraws:
      return each(LIQDRAW, [&](KX_MATERIALPORT& d) { return Ex(d.F); });
    case kOverflows:
      return OverNames(s.val(LIQDRAW.ConnectionSet()), FL_OVER);
    case kPanelVolumes:
      return panels(VLP);
    case kPanelFlows:
      return panels(QL_OUTM);
    case kFeedVapourEnthalpy:
      return FeedEnthalpy(*this, FeedVapourNames(s));
    case kOnVapourEnthalpy:
      return onVapour([&](const char* o) { return Ex((*FV_ON)(o)) * (*HV_ON)(o); });
    case kOnVapourComponent:
      return onVapour([&](const char* o) { return Ex((*FV_ON)(o)) * (*Y_ON)(i, o); });
    case kFeedVapourComponent:
      return FeedComponent(*this, FeedVapourNames(s), i);
    case kAboveVapourComponent:
      return aboveVapour([&](const char* a) { return Ex((*FV_AB)(a)) * (*Y_AB)(i, a); });
    case kAboveVapourComponentPadded:
      return aboveVapour([&](const char* a) { return (Ex((*FV_AB)(a)) + *EPS) * (*Y_AB)(i, a); });
    case kAboveVapourEnthalpy:
      return aboveVapour([&](const char* a) { return Ex((*FV_AB)(a)) * (*HV_AB)(a); });
    case kAboveVapourEnthalpyPadded:
      return aboveVapour([&](const char* a) { return (Ex((*FV_AB)(a)) + *EPS) * (*HV_AB)(a); });
    case kOnLiquidEnthalpy:
      return OnLiquidEnthalpy(*this, ons);
    case kLiquidFeedEnthalpy:
      return FeedEnthalpy(*this, liquidFeeds());
    case kLiquidFeedComponent:
      return FeedComponent(*this, liquidFeeds(), i);
    case kOnLiquidComponent:
      return OnLiquidComponent(*this, ons, i);
    case kHeatIn:
      return each(IN_HS, [&](KX_HEATPORT& h) { return Ex(h.Q); });
  }
  return kx::Sum<KX_StringSetIter>(EmptySet(), [](KX_StringSetIter&) { return Ex(0); });
}

// The least downcomer backup over the panels as a fraction of the tray
// spacing.
Ex KX_STAGEVOS::BackupFractions(EqnSink& s) {
  RunBuilder smallest(OpMinList);
  for (KX_IntegerSetIter j(s.val(HYPASS)); j.Next();) smallest.Add((*HT_BACKUPM)(j.v()) / HT);
  return smallest.Close();
}

double KX_STAGEVOS::Min154064072(KX_IntegerSetIter&, int n, double x) {
  return MinOf(*this, n, x, [&](EqnSink& s) { return BackupFractions(s); });
}

// y(name, parameters, run). Parameters: N none; S one string-set iterator,
// whose current element is the run's component; U one that is not read.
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

#define KX_STAGEVOS_PARAMS_N ()
#define KX_STAGEVOS_PARAMS_U (KX_StringSetIter&)
#define KX_STAGEVOS_PARAMS_S (KX_StringSetIter & i)
#define KX_STAGEVOS_ELEMENT_N nullptr
#define KX_STAGEVOS_ELEMENT_U nullptr
#define KX_STAGEVOS_ELEMENT_S i.v()
#define KX_STAGEVOS_DEFINE(name, P, run)                                                     \
  double KX_STAGEVOS::name KX_STAGEVOS_PARAMS_##P {                                          \
    return SigmaOf(*this, [&](EqnSink& s) { return Run(s, run, KX_STAGEVOS_ELEMENT_##P); }); \
  }

KX_STAGEVOS_SUMS(KX_STAGEVOS_DEFINE)
