// The numeric functions of the vessel reactor with solids and electrolytes:
// each evaluates, from current values, the run of one sum (or maximum) as
// the equation section builds it. Several runs are alike; each has its own
// exported function.
#include "models/reactors/reactorbase2.h"
#include "models/reactors/vessel_common.h"

using namespace kx;

namespace {

// Whether a component is in a set (the ultimate and sulfur analyses are
// read for proximate components only where their own sets hold them: a
// component outside adds nothing).
bool In(const char* name, const KX_SetValue& set) { return (name <= set) != 0; }

}  // namespace


double KX_REACTORBASE2::Sigma146759904() {
  return RunValue([&](EqnSink& s) { return SolidsEnthalpyRuns(s).ncDelay; });
}

double KX_REACTORBASE2::Sigma146761104() {
  return RunValue([&](EqnSink& s) { return SolidsEnthalpyRuns(s).ciDelay; });
}

double KX_REACTORBASE2::Sigma147066688() {
  return inlet::RunValue(*this, [&](EqnSink& s) { return inlet::HeatStreamDuties(s, IN_HS); });
}

double KX_REACTORBASE2::Sigma147227160(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*ULTANALCOMPS).v())) return 0.0;
  return RunValue([&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::ULTANAL, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147231440(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return RunValue([&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::SULFANAL, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147290280(KX_StringSetIter& c, KX_StringSetIter& a) {
  return RunValue([&](EqnSink& s) { return NcFeedDryAttribute(s, &KX_APPORT::PROXANAL, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147233360(KX_StringSetIter& c, KX_StringSetIter& a) {
  return RunValue([&](EqnSink& s) { return NcFeedGeneral(s, c.v(), a.v()); });
}

double KX_REACTORBASE2::Sigma147247520(KX_StringSetIter& c) {
  return RunValue([&](EqnSink& s) { return CiFeedShare(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147249200(KX_IntegerSetIter& m) {
  return RunValue([&](EqnSink& s) { return CiFeedSizes(s, m.v()); });
}

double KX_REACTORBASE2::CiAttributeFlow(int x, const char* c, const char* a) {
  const UserAttribute u = UserAttributes()[static_cast<std::size_t>(x)];
  return RunValue([&](EqnSink& s) { return CiFeedAttribute(s, u, c, a); });
}

double KX_REACTORBASE2::Sigma147285400(KX_StringSetIter& c) {
  return RunValue([&](EqnSink& s) { return NcFeedShare(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147286880(KX_IntegerSetIter& m) {
  return RunValue([&](EqnSink& s) { return NcFeedSizes(s, m.v()); });
}

double KX_REACTORBASE2::Sigma147287040(KX_StringSetIter& c) {
  return RunValue([&](EqnSink& s) { return NcFeedMoisture(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147615024() {
  return RunValue([&](EqnSink& s) { return CiHoldups(s); });
}

double KX_REACTORBASE2::Sigma147643888() {
  return RunValue([&](EqnSink& s) { return NcFeedFlow(s); });
}

// The sulfur analysis is summed for the components that carry one; another
// component's sum is 0.
double KX_REACTORBASE2::Sigma147648368(KX_StringSetIter& c) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return RunValue([&](EqnSink& s) { return MixedSulfur(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147657936(KX_StringSetIter& c) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return RunValue([&](EqnSink& s) { return ProductSulfur(s, c.v()); });
}

double KX_REACTORBASE2::Sigma147658480() {
  return RunValue([&](EqnSink& s) { return NcHoldups(s); });
}

double KX_REACTORBASE2::Sigma147661904() {
  return RunValue([&](EqnSink& s) { return CiFeedFlow(s); });
}

double KX_REACTORBASE2::Max147045984(int n, double x) { return inlet::FeedFractionMaximum(*this, IN_F, n, x); }

double KX_REACTORBASE2::Max147050592(int n, double x) {
  return inlet::Extremum(false, [&](auto add) { vessel::PhaseFractions(AV, add); }, n, x);
}
