#include "models/reactors/inletmixerfwd.h"

#include "frame/run_value.h"

using namespace kx;

KX_FRAME_DEFINE(KX_INLETMIXERFWD, Model, "INLETMIXERFWD")

// Statements 1 and 2: the defaults of EPS and GLOBALPDRIVEN.
void KX_INLETMIXERFWD::Assignments(Assigner& a) {
  a(3, PDRIVEN, static_cast<bool>((*GLOBALPDRIVEN).v()));
  const KX_SetValue& feeds = (*IN_F).ConnectionSet().v();
  a(4, NC, SetSize(feeds));
  // Flow never reverses here: every feed port's reverse-flow values are
  // fixed, the composition over the port's own component list.
  for (KX_StringSetIter c(feeds); c.Next();) {
    KX_APPORT& port = (*IN_F).CONNECTION(c.v());
    a(5, port.AVREV.SPEC(), KX_FIXED);
    a(6, port.TREV.SPEC(), KX_FIXED);
    a(7, port.HREV.SPEC(), KX_FIXED);
    inlet::FixReverseComposition(a, 8, port, nullptr);
  }
}

inlet::MixerMembers KX_INLETMIXERFWD::Mixing() { return {*EPS, NC, FIN, ZIN, HIN, PIN, IN_F, ComponentList}; }

void KX_INLETMIXERFWD::Equations(EqnSink& s) {
  inlet::MixerMembers m = Mixing();
  inlet::Balances(s, m, {1, 2, 3, "KX_If2", "KX_If4"});
  // Inlet pressure: a pressure-driven mixer holds every feed at PIN, else
  // PIN is the smallest feed pressure.
  if (s.val(PDRIVEN)) {
    for (KX_StringSetIter c(s.val((*IN_F).ConnectionSet())); c.Next();)
      s.Eq(4, "KX_Eqn8", (*IN_F).CONNECTION(c.v()).P - PIN);
  } else {
    s.Eq(4, "KX_Eqn9", PIN - inlet::SmallestFeedPressure(s, IN_F));
  }
}

double KX_INLETMIXERFWD::Sigma255588152() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::FeedFlows(s, IN_F); });
}
double KX_INLETMIXERFWD::Sigma255492776(KX_StringSetIter& i) {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::ComponentFlows(s, IN_F, i.v()); });
}
double KX_INLETMIXERFWD::Sigma255589048(KX_StringSetIter& i) {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::Fractions(s, IN_F, i.v()); });
}
double KX_INLETMIXERFWD::Sigma255494136() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::EnthalpyFlows(s, IN_F); });
}
double KX_INLETMIXERFWD::Sigma255590104() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::Enthalpies(s, IN_F); });
}
double KX_INLETMIXERFWD::Min255590392(int n, double x) { return inlet::FeedPressureMinimum(*this, IN_F, n, x); }
