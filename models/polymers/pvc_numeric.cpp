// The reactor's sums: each the value, from current values, of the run its
// equation sends, built by the same member (an empty set gives 0). Several
// state the same sum under their own names, as the equations that carry
// them do.
#include "frame/run_value.h"
#include "models/flashes/flashed_heater.h"
#include "models/polymers/pvc.h"
#include "models/stages/column_equations.h"

using namespace kx;

// Adds MMC over MONSET alone, whereas Sigma292449520 takes the MMC total through ComponentTotal.
Ex KX_PVC::MonomerHoldups(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(MONSET), [&](KX_StringSetIter& m) { return Ex((*MMC)(m.v())); });
}

// The side reactions' rates per unit volume of component c over every
// reaction and every phase of its configuration.
Ex KX_PVC::SideRates(EqnSink& s, const char* c) {
  // A RunBuilder collects the terms because the inner set, PHASESET, belongs to the reaction and
  // so changes with r; all terms still end up in one flat run.
  RunBuilder rates(OpSigma);
  for (KX_IntegerSetIter r(KX_IntSetValue(1, s.val(NSIDERXNS))); r.Next();)
    for (KX_StringSetIter h(s.val((*SIDERXN)(r.v()).PHASESET)); h.Next();)
      rates.Add(Ex((*IRXNMODEL)(r.v()).RATEPHASE(h.v(), c)));
  return rates.Close();
}

// Average segment weight, weighted by SFRAC: fractions 0.9 and 0.1 with weights 60 and 100 give
// 64. It is a true average only while the fractions add up to 1, as nothing here divides by their
// sum.
Ex KX_PVC::SegmentWeight(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(SEGMENTS),
                               [&](KX_StringSetIter& t) { return Ex((*SFRAC)(t.v())) * (*MWSG)(t.v()); });
}

// The same products as SegmentWeight with the factors swapped. PolymerOutputs sends this form for
// MWSEG, the initialisation set sends the other.
Ex KX_PVC::OutletSegmentWeight(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(SEGMENTS),
                               [&](KX_StringSetIter& t) { return Ex((*MWSG)(t.v())) * (*SFRAC)(t.v()); });
}

// Each connection of IN_F adds its own F times Z, so flows of 10 at 0.9 and 5 at 0.6 give 12.
// D_MC_eq takes the result as the inflow of c.
Ex KX_PVC::FeedFlow(EqnSink& s, const char* c) {
  return ConnectionSum(s, IN_F, [&](KX_MATERIALPORT& port) { return port.F * Ex(port.Z(c)); });
}

Ex KX_PVC::FeedEnthalpy(EqnSink& s) {
  return ConnectionSum(s, IN_F, [&](KX_MATERIALPORT& port) { return port.F * Ex(port.H); });
}

// Adds every attribute in SEGATTS for each segment, so it equals SegmentMassFlows only when SFLOW
// is the sole segment attribute.
Ex KX_PVC::SegmentAttributes(EqnSink& s) {
  RunBuilder run(OpSigma);
  for (KX_StringSetIter sg(s.val(SEGMENTS)); sg.Next();)
    for (KX_StringSetIter at(s.val(SEGATTS)); at.Next();) run.Add(Ex((*MSG)(sg.v(), at.v())));
  return run.Close();
}

// Sums SFLOWC, not the MSG holdups. sfrac_eq divides each segment's flow by this sum plus 1e-10,
// which keeps the division defined at zero flow.
Ex KX_PVC::SegmentFlows(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(SEGMENTS), [&](KX_StringSetIter& t) { return Ex((*SFLOWC)(t.v())); });
}

// Reads the SFLOW element by name, so SEGATTS has to hold it; PolymerOutputs checks this before
// calling.
Ex KX_PVC::SegmentMassFlows(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(SEGMENTS), [&](KX_StringSetIter& t) { return Ex((*MSG)(t.v(), "SFLOW")); });
}

double KX_PVC::Sigma292448400(KX_StringSetIter& component) {
  return kx::RunValue(*this, [&](EqnSink& s) { return SideRates(s, component.v()); });
}
double KX_PVC::Sigma292449104() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, ZM); });
}
double KX_PVC::Sigma292449520() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, MMC); });
}
// The sum runs over all of MONSET, so the iterator passed in has no effect on the value.
double KX_PVC::Sigma292507280(KX_StringSetIter&) {
  return kx::RunValue(*this, [&](EqnSink& s) { return MonomerHoldups(s); });
}
double KX_PVC::Sigma292507376() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, MC); });
}
double KX_PVC::Sigma292949616() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SegmentWeight(s); });
}
double KX_PVC::Sigma292954256(KX_StringSetIter& component) {
  return kx::RunValue(*this, [&](EqnSink& s) { return FeedFlow(s, component.v()); });
}
double KX_PVC::Sigma292958576() {
  return kx::RunValue(*this, [&](EqnSink& s) { return FeedEnthalpy(s); });
}
double KX_PVC::Sigma292974696() {
  return kx::RunValue(*this, [&](EqnSink& s) { return OutletSegmentWeight(s); });
}
double KX_PVC::Sigma292989264() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SegmentAttributes(s); });
}
// Forwards to its twin, so a change to that sum changes this value too.
double KX_PVC::Sigma292989968() { return Sigma292989264(); }
double KX_PVC::Sigma292993168() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ComponentTotal(s, XP); });
}
double KX_PVC::Sigma292993808() { return Sigma292449104(); }
double KX_PVC::Sigma292993840() { return Sigma292449520(); }
double KX_PVC::Sigma293029296(KX_StringSetIter&) { return Sigma293029776(); }
double KX_PVC::Sigma293029776() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SegmentFlows(s); });
}
double KX_PVC::Sigma293031120() {
  return kx::RunValue(*this, [&](EqnSink& s) { return SegmentMassFlows(s); });
}
double KX_PVC::Sigma293031728() { return Sigma293029776(); }
