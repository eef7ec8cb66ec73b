/*
 * Builds the mixing equations of an inlet from its connected feeds, and evaluates the same sums
 * and extrema as numbers. Balances sends total flow, composition and enthalpy, taking each sum
 * from a small function that a mixer's numeric methods can also run. The pressure and fraction
 * extrema follow the same plan: one template lists the terms, and both the equation form and the
 * numeric form draw on it. FixReverseComposition stands apart, working at assignment time on a
 * single port.
 */
#include "models/reactors/inlet_mixing.h"

#include <string>
#include <vector>

#include "frame/report.h"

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
  KX_KX_MIAPPORT& ports = m.feeds;
  // With one feed the mean is that feed's own value, so plain copies are sent without an IF and
  // hold at zero flow too.
  const bool single = SetSize(names) == 1;

  // Total inlet flow.
  s.Eq(at.flowGroup, "KX_Eqn1", m.fin - FeedFlows(s, ports));

  // Mean composition: a single feed's own, else flow-weighted while there is
  // flow and the plain mean over the feeds when there is none.
  for (KX_StringSetIter i(components); i.Next();) {
    KX_MOLEFRACTION& z = (*m.zin)(i.v());
    if (single) {
      for (KX_StringSetIter c(names); c.Next();) s.Eq(at.compositionGroup, "KX_Eqn2", z - feed(c).Z(i.v()));
    } else {
      // Both branches keep the divisor on the left, so nothing is divided by FIN or NC. Flows 30
      // and 10 with fractions 0.2 and 0.6 give 40 z = 12, z = 0.3; at no flow the plain mean gives
      // 2 z = 0.8, z = 0.4. NC must therefore equal the number of connected feeds.
      s.If(
          at.compositionGroup, at.compositionIf, Gt(m.fin, m.eps),
          [&] { s.Eq(at.compositionGroup, "KX_Eqn3", m.fin * z - ComponentFlows(s, ports, i.v())); },
          [&] { s.Eq(at.compositionGroup, "KX_Eqn4", m.nc * z - Fractions(s, ports, i.v())); });
    }
  }

  // Mean molar enthalpy, likewise.
  if (single) {
    for (KX_StringSetIter c(names); c.Next();) s.Eq(at.enthalpyGroup, "KX_Eqn5", m.hin - feed(c).H);
  } else {
    s.If(
        at.enthalpyGroup, at.enthalpyIf, Gt(m.fin, m.eps),
        [&] { s.Eq(at.enthalpyGroup, "KX_Eqn6", m.fin * m.hin - EnthalpyFlows(s, ports)); },
        [&] { s.Eq(at.enthalpyGroup, "KX_Eqn7", m.nc * m.hin - Enthalpies(s, ports)); });
  }
}

Ex FeedFlows(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  // Ex turns the port's variable into an expression term; returning p.F bare would make the lambda
  // return a copy of the variable's own type.
  return OverFeeds(s, feeds, [](KX_APPORT& p) { return Ex(p.F); });
}
Ex ComponentFlows(EqnSink& s, KX_KX_MIAPPORT& feeds, const char* i) {
  return OverFeeds(s, feeds, [&](KX_APPORT& p) { return p.F * p.Z(i); });
}
Ex Fractions(EqnSink& s, KX_KX_MIAPPORT& feeds, const char* i) {
  return OverFeeds(s, feeds, [&](KX_APPORT& p) { return Ex(p.Z(i)); });
}
Ex EnthalpyFlows(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return OverFeeds(s, feeds, [](KX_APPORT& p) { return p.F * p.H; });
}
Ex Enthalpies(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return OverFeeds(s, feeds, [](KX_APPORT& p) { return Ex(p.H); });
}

// The term list behind both the minimum run and its numeric form, so a feed's position n means the
// same in each; keep a single loop in set order.
template <class Add>
void FeedPressures(EqnSink& s, KX_KX_MIAPPORT& feeds, Add add) {
  for (KX_StringSetIter c(s.val((*feeds).ConnectionSet())); c.Next();) add(Ex((*feeds).CONNECTION(c.v()).P));
}
template <class Add>
void FeedFractions(EqnSink& s, KX_KX_MIAPPORT& feeds, Add add) {
  for (KX_StringSetIter c(s.val((*feeds).ConnectionSet())); c.Next();) add(Ex((*feeds).CONNECTION(c.v()).AV));
}

Ex SmallestFeedPressure(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return RunOf(OpMinList, [&](auto add) { FeedPressures(s, feeds, add); });
}

Ex LargestFeedFraction(EqnSink& s, KX_KX_MIAPPORT& feeds) {
  return RunOf(OpMaxList, [&](auto add) { FeedFractions(s, feeds, add); });
}

double FeedFractionMaximum(KX_ModelType& model, KX_KX_MIAPPORT& feeds, int n, double x) {
  // The false asks for the maximum, where FeedPressureMinimum passes true for the minimum.
  return ExtremumOfTerms(model, false, n, x, [&](EqnSink& s, auto add) { FeedFractions(s, feeds, add); });
}

double FeedPressureMinimum(KX_ModelType& model, KX_KX_MIAPPORT& feeds, int n, double x) {
  return ExtremumOfTerms(model, true, n, x, [&](EqnSink& s, auto add) { FeedPressures(s, feeds, add); });
}

Ex HeatStreamDuties(EqnSink& s, KX_KX_MIHEATPORT& heatStreams) {
  return Sum<KX_StringSetIter>(s.val((*heatStreams).ConnectionSet()),
                               [&](KX_StringSetIter& k) { return Ex((*heatStreams).CONNECTION(k.v()).Q); });
}

bool HeatStreamsGiveDuty(const KX_SetValue& heatStreams, bool outletConnected) {
  // Declared outside the inner block because the set it is compared with is destroyed at that
  // block's end.
  bool connected;
  {
    const KX_SetValue none(static_cast<unsigned short>(8));
    connected = heatStreams != none;
  }
  return connected && Not(outletConnected);
}

void FixReverseComposition(Assigner& a, int statement, KX_APPORT& port, const KX_SetValue* mixerNames) {
  const KX_SetValue& portNames = static_cast<KX_STRINGSET&>(*port.ComponentList).v();
  if (!mixerNames) {
    for (KX_StringSetIter j(portNames); j.Next();) a(statement, port.ZREV(j.v()).SPEC(), KX_FIXED);
    return;
  }
  for (KX_StringSetIter i(*mixerNames); i.Next();) {
    // Tested before ZREV is indexed, since the port has no element for a name outside its own
    // list. With mixer names A, B, C and port names A, B, the elements A and B are fixed if
    // matched and C goes into the report below.
    if (!(i.v() <= portNames)) continue;
    KX_MOLEFRACTION& z = port.ZREV(i.v());
    if (z.ISMATCHED().v()) a(statement, z.SPEC(), KX_FIXED);
  }
  // A mixer component the feed's own list lacks has no element on the
  // port: its statement is left out (above), and reported once per port
  // with the components left out.
  const KX_SetValue lacking = NamesNotHeld(*mixerNames, portNames);
  if (lacking.SetSize() > 0)
    ReportFault(port.ZREV.FullName() + " has no element for " + lacking.MessageText() +
                ", which the feed's component list does not hold: the statements fixing them there are left out");
}

}  // namespace inlet
}  // namespace kx
