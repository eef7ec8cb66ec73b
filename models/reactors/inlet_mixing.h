// What the two inlet mixers share: the balances that mix the feeds of an
// input multiport into one inlet flow, mean composition and mean enthalpy,
// the feed sums and the pressure minimum, built once for the equations and
// for the numeric functions that evaluate them,
// and the fixing of a feed port's reverse-flow composition.
//
// Units: flows kmol/hr, enthalpies GJ/kmol, pressures bar.
#pragma once
#include "frame/frame.h"
#include "frame/numeric.h"
#include "frame/run_value.h"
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

// The runs of the balances over the feeds, in set order (the names read
// through s): term(feed) for each; the feed flows, the flows of component
// i, the mole fractions of component i, the enthalpy flows and the molar
// enthalpies.
template <class Term>
Ex OverFeeds(EqnSink& s, KX_KX_MIAPPORT& feeds, Term term) {
  return Sum<KX_StringSetIter>(s.val((*feeds).ConnectionSet()),
                               [&](KX_StringSetIter& c) { return term((*feeds).CONNECTION(c.v())); });
}
Ex FeedFlows(EqnSink& s, KX_KX_MIAPPORT& feeds);
Ex ComponentFlows(EqnSink& s, KX_KX_MIAPPORT& feeds, const char* i);
Ex Fractions(EqnSink& s, KX_KX_MIAPPORT& feeds, const char* i);
Ex EnthalpyFlows(EqnSink& s, KX_KX_MIAPPORT& feeds);
Ex Enthalpies(EqnSink& s, KX_KX_MIAPPORT& feeds);

// The run of op over the terms that terms(add) gives to add, one by one.
template <class Terms>
Ex RunOf(EOp op, Terms terms) {
  RunBuilder run(op);
  terms([&](Ex term) { run.Add(std::move(term)); });
  return run.Close();
}

// The minimum of the feed pressures (n = -1), or the derivative indicator of
// the feed at position n, evaluated from the minimum run's own terms.
double FeedPressureMinimum(KX_ModelType& model, KX_KX_MIAPPORT& feeds, int n, double x);

// What the types derived from the forward mixer share about their feeds
// and heat streams:
// the largest flow fraction of the feeds (the maximum run), and its numeric
// form (n = -1), or the derivative indicator of the feed at position n;
Ex LargestFeedFraction(EqnSink& s, KX_KX_MIAPPORT& feeds);
double FeedFractionMaximum(KX_ModelType& model, KX_KX_MIAPPORT& feeds, int n, double x);
// the sum run of the duties of the heat streams connected to a heat
// multiport;
Ex HeatStreamDuties(EqnSink& s, KX_KX_MIHEATPORT& heatStreams);
// whether the connected heat streams give the duty: the multiport has
// connections (its connection-name set, as read now) and the heat outlet is
// not connected.
bool HeatStreamsGiveDuty(const KX_SetValue& heatStreams, bool outletConnected);

// Fixes the reverse-flow composition of a feed port: with `mixerNames`
// null, every element over the port's own component list (the feed's list
// may differ from the mixer's); else only the elements the host has
// matched, over the mixer's component names in their order, a name the
// port's list lacks left out and reported (the port has no element for it).
void FixReverseComposition(Assigner& a, int statement, KX_APPORT& port, const KX_SetValue* mixerNames);

}  // namespace inlet
}  // namespace kx
