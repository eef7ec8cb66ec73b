#include "models/reactors/inlet_mixing.h"

namespace kx {
namespace inlet {

namespace {
const KX_SetValue& ComponentNames(EqnSink& s, KX_COMPONENTLISTNAME& list) {
  return s.val(static_cast<KX_STRINGSET&>(*list));
}
}  // namespace

void Balances(EqnSink& s, MixerMembers& m, const BalanceLabels& at) {
  KX_KX_MIAPPORT& feeds = *m.feeds;
  const KX_SetValue& names = s.val(feeds.ConnectionSet());
  const KX_SetValue& components = ComponentNames(s, m.components);
  auto feed = [&](KX_StringSetIter& c) -> KX_APPORT& { return feeds.CONNECTION(c.v()); };
  const bool single = SetSize(names) == 1;

  // Total inlet flow.
  s.Eq(at.flowGroup, "KX_Eqn1",
       m.fin - Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& c) { return Ex(feed(c).F); }));

  // Mean composition: a single feed's own, else flow-weighted while there is
  // flow and the plain mean over the feeds when there is none.
  for (KX_StringSetIter i(components); i.Next();) {
    KX_MOLEFRACTION& z = (*m.zin)(i.v());
    if (single) {
      for (KX_StringSetIter c(names); c.Next();) s.Eq(at.compositionGroup, "KX_Eqn2", z - feed(c).Z(i.v()));
    } else {
      s.If(
          at.compositionGroup, at.compositionIf, Gt(m.fin, m.eps),
          [&] {
            s.Eq(at.compositionGroup, "KX_Eqn3", m.fin * z - Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& c) {
                                                   return feed(c).F * feed(c).Z(i.v());
                                                 }));
          },
          [&] {
            s.Eq(at.compositionGroup, "KX_Eqn4",
                 m.nc * z - Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& c) { return Ex(feed(c).Z(i.v())); }));
          });
    }
  }

  // Mean molar enthalpy, likewise.
  if (single) {
    for (KX_StringSetIter c(names); c.Next();) s.Eq(at.enthalpyGroup, "KX_Eqn5", m.hin - feed(c).H);
  } else {
    s.If(
        at.enthalpyGroup, at.enthalpyIf, Gt(m.fin, m.eps),
        [&] {
          s.Eq(at.enthalpyGroup, "KX_Eqn6", m.fin * m.hin - Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& c) {
                                              return feed(c).F * feed(c).H;
                                            }));
        },
        [&] {
          s.Eq(at.enthalpyGroup, "KX_Eqn7",
               m.nc * m.hin - Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& c) { return Ex(feed(c).H); }));
        });
  }
}

Ex SmallestFeedPressure(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return Run<KX_StringSetIter>(OpMinList, s.val((*feeds).ConnectionSet()),
                               [&](KX_StringSetIter& c) { return Ex((*feeds).CONNECTION(c.v()).P); });
}

Ex LargestFeedFraction(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return Run<KX_StringSetIter>(OpMaxList, s.val((*feeds).ConnectionSet()),
                               [&](KX_StringSetIter& c) { return Ex((*feeds).CONNECTION(c.v()).AV); });
}

double FeedFractionMaximum(KX_KX_MIAPPORT& feeds, int n, double x) {
  ExtremumAcc acc(false, n, x);
  for (KX_StringSetIter c((*feeds).ConnectionSet().v()); c.Next();)
    if (!acc.Add((*feeds).CONNECTION(c.v()).AV.v())) break;
  return acc.Result();
}

Ex HeatStreamDuties(EqnSink& s, KX_KX_MIHEATPORT& heatStreams) {
  return Sum<KX_StringSetIter>(s.val((*heatStreams).ConnectionSet()),
                               [&](KX_StringSetIter& k) { return Ex((*heatStreams).CONNECTION(k.v()).Q); });
}

double HeatDutySum(KX_KX_MIHEATPORT& heatStreams) {
  SigmaAcc acc;
  for (KX_StringSetIter k((*heatStreams).ConnectionSet().v()); k.Next();)
    acc.Add((*heatStreams).CONNECTION(k.v()).Q.v());
  return acc.Result();
}

bool HeatStreamsGiveDuty(const KX_SetValue& heatStreams, bool outletConnected) {
  bool connected;
  {
    const KX_SetValue none(static_cast<unsigned short>(8));
    connected = heatStreams != none;
  }
  return connected && Not(outletConnected);
}

double FlowSum(KX_KX_MIAPPORT& feeds) {
  return SumOverFeeds(feeds, [](KX_APPORT& p) { return p.F.v(); });
}
double ComponentFlowSum(KX_KX_MIAPPORT& feeds, const char* i) {
  return SumOverFeeds(feeds, [&](KX_APPORT& p) { return p.F.v() * p.Z(i).v(); });
}
double FractionSum(KX_KX_MIAPPORT& feeds, const char* i) {
  return SumOverFeeds(feeds, [&](KX_APPORT& p) { return p.Z(i).v(); });
}
double EnthalpyFlowSum(KX_KX_MIAPPORT& feeds) {
  return SumOverFeeds(feeds, [](KX_APPORT& p) { return p.F.v() * p.H.v(); });
}
double EnthalpySum(KX_KX_MIAPPORT& feeds) {
  return SumOverFeeds(feeds, [](KX_APPORT& p) { return p.H.v(); });
}

double FeedPressureMinimum(KX_KX_MIAPPORT& feeds, int n, double x) {
  ExtremumAcc acc(true, n, x);
  for (KX_StringSetIter c((*feeds).ConnectionSet().v()); c.Next();)
    if (!acc.Add((*feeds).CONNECTION(c.v()).P.v())) break;
  return acc.Result();
}

void FixReverseComposition(Assigner& a, int statement, KX_APPORT& port, bool matchedOnly) {
  for (KX_StringSetIter j(static_cast<KX_STRINGSET&>(*port.ComponentList).v()); j.Next();) {
    KX_MOLEFRACTION& z = port.ZREV(j.v());
    if (!matchedOnly || z.ISMATCHED().v()) a(statement, z.SPEC(), KX_FIXED);
  }
}

}  // namespace inlet
}  // namespace kx
