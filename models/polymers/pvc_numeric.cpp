// The reactor's sums from current values: each walks its set as it stands
// and adds its terms (an empty set gives 0). Several state the same sum
// under their own names, as the equations that carry them do.
#include "models/flashes/flashed_heater.h"
#include "models/polymers/pvc.h"
#include "models/stages/column_equations.h"

namespace {

template <class Term>
double SumOver(const RQValue& set, Term term) {
  double sum = 0.0;
  for (KX_StringSetIter i(set); i.Next();) sum = term(i.v()) + sum;
  return sum;
}

}  // namespace

using kx::NamesOf;

// The side reactions' rates of one component over every reaction and every
// phase of its configuration.
double KX_PVC::Sigma292448400(KX_StringSetIter& component) {
  double sum = 0.0;
  for (KX_IntegerSetIter j(KX_IntSetValue(1, NSIDERXNS.v())); j.Next();)
    for (KX_StringSetIter r((*SIDERXN)(j.v()).PHASESET.v()); r.Next();)
      sum = (*IRXNMODEL)(j.v()).RATEPHASE(r.v(), component.v()).v() + sum;
  return sum;
}
double KX_PVC::Sigma292449104() {
  return SumOver(NamesOf(*ComponentList).v(), [&](const char* c) { return (*ZM)(c).v(); });
}
double KX_PVC::Sigma292449520() {
  return SumOver(NamesOf(*ComponentList).v(), [&](const char* c) { return (*MMC)(c).v(); });
}
double KX_PVC::Sigma292507280(KX_StringSetIter&) {
  return SumOver(MONSET.v(), [&](const char* m) { return (*MMC)(m).v(); });
}
double KX_PVC::Sigma292507376() {
  return SumOver(NamesOf(*ComponentList).v(), [&](const char* c) { return (*MC)(c).v(); });
}
double KX_PVC::Sigma292949616() {
  return SumOver(SEGMENTS.v(), [&](const char* s) { return (*SFRAC)(s).v() * (*MWSG)(s).v(); });
}
// The feeds' molar flow of one component.
double KX_PVC::Sigma292954256(KX_StringSetIter& component) {
  return SumOver(IN_F.ConnectionSet().v(), [&](const char* k) {
    KX_MATERIALPORT& port = IN_F.CONNECTION(k);
    return port.F.v() * port.Z(component.v()).v();
  });
}
// The feeds' enthalpy flow.
double KX_PVC::Sigma292958576() {
  return SumOver(IN_F.ConnectionSet().v(), [&](const char* k) {
    KX_MATERIALPORT& port = IN_F.CONNECTION(k);
    return port.F.v() * port.H.v();
  });
}
double KX_PVC::Sigma292974696() {
  return SumOver(SEGMENTS.v(), [&](const char* s) { return (*MWSG)(s).v() * (*SFRAC)(s).v(); });
}
double KX_PVC::Sigma292989264() {
  return SumOver(SEGMENTS.v(), [&](const char* s) {
    return SumOver(SEGATTS.v(), [&](const char* a) { return (*MSG)(s, a).v(); });
  });
}
double KX_PVC::Sigma292989968() { return Sigma292989264(); }
double KX_PVC::Sigma292993168() {
  return SumOver(NamesOf(*ComponentList).v(), [&](const char* c) { return (*XP)(c).v(); });
}
double KX_PVC::Sigma292993808() { return Sigma292449104(); }
double KX_PVC::Sigma292993840() { return Sigma292449520(); }
double KX_PVC::Sigma293029296(KX_StringSetIter&) { return Sigma293029776(); }
double KX_PVC::Sigma293029776() {
  return SumOver(SEGMENTS.v(), [&](const char* s) { return (*SFLOWC)(s).v(); });
}
double KX_PVC::Sigma293031120() {
  return SumOver(SEGMENTS.v(), [&](const char* s) { return (*MSG)(s, "SFLOW").v(); });
}
double KX_PVC::Sigma293031728() { return Sigma293029776(); }
