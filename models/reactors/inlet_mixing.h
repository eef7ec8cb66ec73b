// What the two inlet mixers share: the balances that mix the feeds of an
// input multiport into one inlet flow, mean composition and mean enthalpy,
// the feed sums and the pressure minimum their numeric functions evaluate,
// and the fixing of a feed port's reverse-flow values over the port's own
// component list.
//
// Units: flows kmol/hr, enthalpies GJ/kmol, pressures bar.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

namespace kx {
namespace inlet {

// The members of a mixer the balances use.
struct MixerMembers {
  KX_REALPARAMETER& eps;
  KX_INTEGERPARAMETER& nc;
  KX_FLOW_MOL& fin;
  KX_ARRAY_S<KX_MOLEFRACTION>& zin;
  KX_ENTH_MOL& hin;
  KX_PRESSURE& pin;
  KX_KX_MIAPPORT& feeds;
  KX_COMPONENTLISTNAME& components;
};

// Where a mixer states its balances: the group of the total flow, of the
// composition and of the enthalpy, and the labels of the two
// equation-level IFs (flow-weighted means while FIN exceeds EPS, plain means
// over the feeds otherwise).
struct BalanceLabels {
  int flowGroup;
  int compositionGroup;
  int enthalpyGroup;
  const char* compositionIf;
  const char* enthalpyIf;
};

// "KX_Eqn1" to "KX_Eqn7": FIN the sum of the feed flows; ZIN and HIN copied
// from a single feed, else the means over the feeds.
void Balances(EqnSink& s, MixerMembers& m, const BalanceLabels& at);

// PIN the smallest feed pressure (the minimum run of the feed pressures).
Ex SmallestFeedPressure(EqnSink& s, KX_KX_MIAPPORT& feeds);

// The feed sums of the balances, from current values, in set order.
template <class Term>
double SumOverFeeds(KX_KX_MIAPPORT& feeds, Term term) {
  SigmaAcc acc;
  for (KX_StringSetIter c((*feeds).ConnectionSet().v()); c.Next();) acc.Add(term((*feeds).CONNECTION(c.v())));
  return acc.Result();
}

// The sums of the balances: of the feed flows, of the flows of component
// i, of the mole fractions of component i, of the enthalpy flows and of the
// molar enthalpies.
double FlowSum(KX_KX_MIAPPORT& feeds);
double ComponentFlowSum(KX_KX_MIAPPORT& feeds, const char* i);
double FractionSum(KX_KX_MIAPPORT& feeds, const char* i);
double EnthalpyFlowSum(KX_KX_MIAPPORT& feeds);
double EnthalpySum(KX_KX_MIAPPORT& feeds);

// The minimum of the feed pressures (n = -1), or the derivative indicator of
// the feed at position n.
double FeedPressureMinimum(KX_KX_MIAPPORT& feeds, int n, double x);

// What the types derived from the forward mixer share about their feeds
// and heat streams:
// the largest flow fraction of the feeds (the maximum run), and its numeric
// form (n = -1), or the derivative indicator of the feed at position n;
Ex LargestFeedFraction(EqnSink& s, KX_KX_MIAPPORT& feeds);
double FeedFractionMaximum(KX_KX_MIAPPORT& feeds, int n, double x);
// the sum run of the duties of the heat streams connected to a heat
// multiport, and its value now;
Ex HeatStreamDuties(EqnSink& s, KX_KX_MIHEATPORT& heatStreams);
double HeatDutySum(KX_KX_MIHEATPORT& heatStreams);
// whether the connected heat streams give the duty: the multiport has
// connections (its connection-name set, as read now) and the heat outlet is
// not connected.
bool HeatStreamsGiveDuty(const KX_SetValue& heatStreams, bool outletConnected);

// Fixes the reverse-flow composition of a feed port over the port's own
// component list (the feed's list may differ from the mixer's); with
// `matchedOnly`, only the elements the host has matched.
void FixReverseComposition(Assigner& a, int statement, KX_APPORT& port, bool matchedOnly);

}  // namespace inlet
}  // namespace kx
