// The runs of the sums that the VOS column's stage and its reboiler send in
// their equations (vos_sums.h), each built here once for both: the equations
// send the run, the numeric functions evaluate it (SigmaOf). i is the
// component of the runs that take one.
//
// The feeds of FON by kind, as the equations address them: the flashed feeds
// of ONS (their vapour and liquid parts), the whole vapour feeds (the names
// of ONSVAP that are connections of FON) and the whole liquid feeds (ONS_TOT
// less ONS, then less ONSVAP, of those that are connections of FON); a
// name without a connection is reported, with the sums that leave it out.
#pragma once
#include "frame/equations.h"
#include "models/columns/column_common.h"
#include "models/columns/feed_connections.h"
#include "models/columns/vos_sums.h"
#include "models/stages/column_equations.h"

namespace kx::columns {

// The whole vapour and liquid feeds of a VOS stage or reboiler: the names
// (of ONSVAP; of ONS_TOT less ONS, then less ONSVAP) that are connections
// of FON, the domains of the sums over their ports.
template <class Stage>
KX_SetValue VosVapourFeeds(EqnSink& s, Stage& st) {
  return Intersection(s.val(st.ONSVAP), s.val(st.FON.ConnectionSet()));
}
template <class Stage>
KX_SetValue VosLiquidFeeds(EqnSink& s, Stage& st) {
  return Intersection(LiquidFeedNames(s, st), s.val(st.FON.ConnectionSet()));
}

// The run of one of the sums above that the stage and the reboiler share;
// an empty run for the stage's own.
template <class Stage>
Ex VosRun(EqnSink& s, Stage& st, VosSum run, const char* i) {
  const KX_SetValue& ons = s.val(st.ONS);
  const KX_SetValue& aboves = s.val(st.ABOVES);
  auto each = [&](auto& port, auto term) { return OverConnections(s.val(port.ConnectionSet()), port, term); };
  auto flow = [](KX_MATERIALPORT& f) { return Ex(f.F); };
  auto aboveVapour = [&](auto term) {
    return Sum<KX_StringSetIter>(aboves, [&](KX_StringSetIter& a) { return term(a.v()); });
  };
  auto onVapour = [&](auto term) {
    return Sum<KX_StringSetIter>(ons, [&](KX_StringSetIter& o) { return term(o.v()); });
  };
  switch (run) {
    case kHoldup:
      return OverNames(s.val(static_cast<KX_STRINGSET&>(*st.ComponentList)), st.MC);
    case kReliefComponent:
      return each(st.RELIEF, [&](KX_MATERIALPORTR& r) { return Ex(r.F) * r.Z(i); });
    case kFeedComponent:
      return FeedComponent(st, s.val(st.FON.ConnectionSet()), i);
    case kAboveLiquidComponent:
      return AboveLiquidComponent(st, aboves, i);
    case kReliefFlow:
      return each(st.RELIEF, [&](KX_MATERIALPORTR& r) { return Ex(r.F); });
    case kFeedEnthalpy:
      return FeedEnthalpy(st, s.val(st.FON.ConnectionSet()));
    case kAboveLiquidEnthalpy:
      return AboveLiquidEnthalpy(st, aboves);
    case kOnVapour:
      return OverNames(ons, st.FV_ON);
    case kFeedVapourFlow:
      return OverConnections(VosVapourFeeds(s, st), st.FON, flow);
    case kOnLiquid:
      return OverNames(ons, st.FL_ON);
    case kAboveLiquid:
      return OverNames(aboves, st.FL_AB);
    case kLiquidFeedFlow:
      return OverConnections(VosLiquidFeeds(s, st), st.FON, flow);
    case kVapourDraws:
      return each(st.VAPDRAW, flow);
    case kAboveVapour:
      return OverNames(aboves, st.FV_AB);
    case kLiquidDraws:
      return each(st.LIQDRAW, flow);
    case kOverflows:
      return OverNames(s.val(st.LIQDRAW.ConnectionSet()), st.FL_OVER);
    case kFeedVapourEnthalpy:
      return FeedEnthalpy(st, VosVapourFeeds(s, st));
    case kOnVapourEnthalpy:
      return onVapour([&](const char* o) { return Ex((*st.FV_ON)(o)) * (*st.HV_ON)(o); });
    case kOnVapourComponent:
      return onVapour([&](const char* o) { return Ex((*st.FV_ON)(o)) * (*st.Y_ON)(i, o); });
    case kFeedVapourComponent:
      return FeedComponent(st, VosVapourFeeds(s, st), i);
    case kAboveVapourComponent:
      return aboveVapour([&](const char* a) { return Ex((*st.FV_AB)(a)) * (*st.Y_AB)(i, a); });
    case kAboveVapourEnthalpy:
      return aboveVapour([&](const char* a) { return Ex((*st.FV_AB)(a)) * (*st.HV_AB)(a); });
    case kOnLiquidEnthalpy:
      return OnLiquidEnthalpy(st, ons);
    case kLiquidFeedEnthalpy:
      return FeedEnthalpy(st, VosLiquidFeeds(s, st));
    case kLiquidFeedComponent:
      return FeedComponent(st, VosLiquidFeeds(s, st), i);
    case kOnLiquidComponent:
      return OnLiquidComponent(st, ons, i);
    case kHeatIn:
      return each(st.IN_HS, [&](KX_HEATPORT& h) { return Ex(h.Q); });
    default:
      break;
  }
  return Sum<KX_StringSetIter>(EmptySet(), [](KX_StringSetIter&) { return Ex(0); });
}

}  // namespace kx::columns
