/*
 * Sends the equations of a mixer that may run with reverse flow, and fixes its feeds' reverse-flow
 * values. Assignments and Equations make the same test of GLOBALRFLOW and PDRIVEN: when both hold,
 * the first returns before fixing anything and the second leaves out the shared balances. The
 * pressure and DUMMYVAR equations are sent in either case. The numeric methods at the end rerun
 * the expressions the equations are built from.
 */
#include "models/reactors/inletmixer.h"

#include "frame/run_value.h"

using namespace kx;

KX_FRAME_DEFINE(KX_INLETMIXER, Model, "INLETMIXER")

// Statements 1 to 3: the defaults of EPS, GLOBALPDRIVEN and GLOBALRFLOW.
void KX_INLETMIXER::Assignments(Assigner& a) {
  // Set before the reverse-flow test below, which reads PDRIVEN.
  a(4, PDRIVEN, static_cast<bool>((*GLOBALPDRIVEN).v()));
  const KX_SetValue& feeds = (*IN_F).ConnectionSet().v();
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(5, NC, SetSize(feeds));
  const bool rflow = (*GLOBALRFLOW).v();
  if (ReverseFlow(rflow, rflow && PDRIVEN.v())) return;
  // The reverse-flow values the host matched are fixed; the composition
  // over the mixer's own components.
  for (KX_StringSetIter c(feeds); c.Next();) {
    KX_APPORT& port = (*IN_F).CONNECTION(c.v());
    if (port.TREV.ISMATCHED().v()) a(6, port.TREV.SPEC(), KX_FIXED);
    if (port.HREV.ISMATCHED().v()) a(7, port.HREV.SPEC(), KX_FIXED);
    if (port.AVREV.ISMATCHED().v()) a(8, port.AVREV.SPEC(), KX_FIXED);
    inlet::FixReverseComposition(a, 9, port, &components);
  }
}

void KX_INLETMIXER::Equations(EqnSink& s) {
  const bool rflow = s.val(*GLOBALRFLOW);
  const bool pdriven = s.val(PDRIVEN);
  const KX_SetValue& feeds = s.val((*IN_F).ConnectionSet());
  auto feed = [&](KX_StringSetIter& c) -> KX_APPORT& { return (*IN_F).CONNECTION(c.v()); };
  // Must stay the same condition as the early return in Assignments, so that the balances and the
  // fixing of reverse values switch together.
  if (!ReverseFlow(rflow, rflow && pdriven)) {
    // Filled by position, so the order must follow the declaration of MixerMembers.
    inlet::MixerMembers m{*EPS, NC, FIN, ZIN, HIN, PIN, IN_F, ComponentList};
    inlet::Balances(s, m, {1, 1, 1, "KX_If3", "KX_If5"});
  }
  // Inlet pressure: the same equation under the label of the flowsheet's
  // reverse-flow setting when pressure driven, else the smallest feed
  // pressure.
  if (pdriven) {
    // One equation per feed, against a single one in the other branch: feeds at 5, 3 and 4 bar
    // give PIN = 3 there, while here all three pressures are held equal to PIN.
    for (KX_StringSetIter c(feeds); c.Next();) s.Eq(2, rflow ? "KX_Eqn8" : "KX_Eqn9", feed(c).P - PIN);
  } else {
    s.Eq(2, "KX_Eqn10", PIN - inlet::SmallestFeedPressure(s, IN_F));
  }
  s.Eq(3, "KX_Eqn11", DUMMYVAR - inlet::OverFeeds(s, IN_F, [](KX_APPORT& p) { return p.V + p.T; }));
}

double KX_INLETMIXER::Sigma255584696() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::FeedFlows(s, IN_F); });
}
double KX_INLETMIXER::Sigma255489016(KX_StringSetIter& i) {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::ComponentFlows(s, IN_F, i.v()); });
}
// The sum, not the mean: fractions 0.2 and 0.6 return 0.8, and NC enters only in the equation.
double KX_INLETMIXER::Sigma255586520(KX_StringSetIter& i) {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::Fractions(s, IN_F, i.v()); });
}
double KX_INLETMIXER::Sigma255490376() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::EnthalpyFlows(s, IN_F); });
}
double KX_INLETMIXER::Sigma255585784() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::Enthalpies(s, IN_F); });
}
double KX_INLETMIXER::Sigma255491296() {
  // Repeats the term written in Equations for DUMMYVAR; change both together.
  return kx::RunValue(*this,
                      [&](EqnSink& s) { return inlet::OverFeeds(s, IN_F, [](KX_APPORT& p) { return p.V + p.T; }); });
}
double KX_INLETMIXER::Min255586808(int n, double x) { return inlet::FeedPressureMinimum(*this, IN_F, n, x); }
