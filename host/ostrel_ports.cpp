/*
 * Defines the base library's port classes: what a port registers under its owner, how its arrays
 * are sized from sets, and how a multiport hands out connection ports. Constructors come from
 * KX_OSTREL_DEFINE, which builds the base with construct false and then runs the class's own
 * Construct. Each Construct therefore starts with the base's, or inherited members would stay
 * unregistered. SetDims and ExecuteAssignments also chain to the base, the latter one level lower
 * per class. Names given at registration serve as lookup keys too, which is how a new connection's
 * flag is found.
 */
#include "ostrel_ports.h"

#include "kvt_diag.h"

// ---------------------------------------------------------------- helpers

namespace kvt {
// Works by property name rather than by member, so one function serves port classes that each hold
// their own flag. A port that is no container, or has no logical parameter registered as
// CONNECTED, is left as it is without an error.
void MarkPortConnected(KX_Type& port) {
  auto* container = dynamic_cast<KX_Container*>(&port);
  if (!container) return;
  if (auto* flag = dynamic_cast<KX_LOGICALPARAMETER*>(container->FindProperty("CONNECTED"))) flag->SetNumericValue(1.0);
}

}  // namespace kvt

namespace {
// The conversion happens in the return statement, so the SetDim calls below receive a KX_STRINGSET
// and not the list parameter's own type.
KX_STRINGSET& Components(KX_COMPONENTLISTNAME& list) { return list; }
}  // namespace

// ---------------------------------------------------------------- material stream

KX_OSTREL_DEFINE(KX_MaterialStreamPort, "Port", "MATERIALSTREAMPORT")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_MaterialStreamPort)

void KX_MaterialStreamPort::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(F, "F", "Molar flow rate");
  r(Z, "Z", "Mole fractions");
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(H, "H", "Molar enthalpy");
  r(V, "V", "Molar volume");
  // The name must stay equal to the one MarkPortConnected looks up; with another spelling the flag
  // would silently stay unset on connection.
  r(IsConnected, "CONNECTED", "True while a stream is connected");
}
void KX_MaterialStreamPort::SetDims() {
  // One element per name in ComponentList: a list of three components gives three mole fractions.
  Z.SetDim(Components(ComponentList));
  OstrelBase::SetDims();
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORT, "Port", "MATERIALPORT")
void KX_MATERIALPORT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar(*this, GenericContainer())(FRAC, "FRAC", "Stream fraction");
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORT_EXT, "Port", "MATERIALPORT_EXT")
void KX_MATERIALPORT_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar(*this, GenericContainer())(AUX, "AUX");
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORTR, "Port", "MATERIALPORTR")
void KX_MATERIALPORTR::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar(*this, GenericContainer())(FACTOR, "FACTOR");
}

KX_OSTREL_DEFINE(KX_MATERIALPORTREV, "Port", "MATERIALPORTREV")
void KX_MATERIALPORTREV::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(FRAC_REV, "FRAC_REV", "Reverse stream fraction");
  r(T_REV, "T_REV", "Reverse stream temperature");
  r(H_REV, "H_REV", "Reverse stream molar enthalpy");
  r(Z_REV, "Z_REV", "Reverse stream mole fractions");
}
void KX_MATERIALPORTREV::SetDims() {
  Z_REV.SetDim(Components(ComponentList));
  OstrelBase::SetDims();
}
long KX_MATERIALPORTREV::ExecuteAssignments(int level, int tag) {
  // The base's assignments run one level below this class's own: called with level 5, the base
  // gets 4 and the bound on the flow is assigned at 5. The status returned is the base's alone.
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  // The flow is signed: negative when the stream flows back.
  kvt::OstrelAssigner(level, tag)(F.LOWER(), -1e10);
  return status;
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORTREV_EXT, "Port", "MATERIALPORTREV_EXT")
void KX_MATERIALPORTREV_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar(*this, GenericContainer())(F_EXT, "F_EXT");
}

// ---------------------------------------------------------------- polymer ports

KX_OSTREL_DEFINE(KX_MATERIALPORTRP, "Port", "MATERIALPORTRP")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_MATERIALPORTRP)
void KX_MATERIALPORTRP::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(AV, "AV", "Stream fraction");
  r(SEGMENTS, "SEGMENTS");
  r(SITES, "SITES");
  r(ATTS, "ATTS");
  r(SEGATTS, "SEGATTS");
  r(SITEATTS, "SITEATTS");
  r(SITESEGATTS, "SITESEGATTS");
  r(CATATTS, "CATATTS");
  r(CATSITEATTS, "CATSITEATTS");
  r(POLSCALAR, "POLSCALAR");
  r(POLSEG, "POLSEG");
  r(POLSITE, "POLSITE");
  r(POLSITESEG, "POLSITESEG");
  r(CATSCALAR, "CATSCALAR");
  r(CATSITE, "CATSITE");
  r(RSET, "RSET");
  r(W, "W");
  r(MWDSET, "MWDSET");
  r(MWD, "MWD", "Molecular weight distribution");
}
// The order of the sets here is the order of the indices on access: POLSITESEG takes segment, then
// site, then attribute, while POLSITE starts with the site.
void KX_MATERIALPORTRP::SetDims() {
  POLSCALAR.SetDim(ATTS);
  POLSEG.SetDim(SEGMENTS, SEGATTS);
  POLSITE.SetDim(SITES, SITEATTS);
  POLSITESEG.SetDim(SEGMENTS, SITES, SITESEGATTS);
  CATSCALAR.SetDim(CATATTS);
  CATSITE.SetDim(SITES, CATSITEATTS);
  W.SetDim(RSET);
  MWD.SetDim(MWDSET);
  OstrelBase::SetDims();
}

KX_OSTREL_DEFINE(KX_MATERIALPORTRPREV, "Port", "MATERIALPORTRPREV")
void KX_MATERIALPORTRPREV::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  // The reverse members are registered without the underscore that KX_MATERIALPORTREV uses (TREV,
  // not T_REV), so a lookup by name has to use the spelling of the port's class.
  r(SLIP, "SLIP");
  r(AVREV, "AVREV", "Reverse stream fraction");
  r(TREV, "TREV", "Reverse stream temperature");
  r(HREV, "HREV", "Reverse stream molar enthalpy");
  r(ZREV, "ZREV", "Reverse stream mole fractions");
}
void KX_MATERIALPORTRPREV::SetDims() {
  ZREV.SetDim(Components(ComponentList));
  OstrelBase::SetDims();
}
long KX_MATERIALPORTRPREV::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  // Admits negative flow as in KX_MATERIALPORTREV, with the same bound; change the two together.
  kvt::OstrelAssigner(level, tag)(F.LOWER(), -1e10);
  return status;
}

// Adds an identity and no members; Construct is still needed because the macro's constructor calls
// it.
KX_OSTREL_DEFINE_PLAIN(KX_MAINPORT, "Port", "MAINPORT")
void KX_MAINPORT::Construct() { OstrelBase::Construct(); }

// ---------------------------------------------------------------- solids port

KX_OSTREL_DEFINE(KX_APPORT, "Port", "APPORT")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_APPORT)
void KX_APPORT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(AV, "AV", "Stream fraction");
  r(DIMLESS, "DIMLESS");
  r(AVREV, "AVREV", "Reverse stream fraction");
  r(TREV, "TREV", "Reverse stream temperature");
  r(HREV, "HREV", "Reverse stream molar enthalpy");
  r(ZREV, "ZREV", "Reverse stream mole fractions");
  r(NC_LIST, "NC_LIST", "Nonconventional component list");
  r(CI_LIST, "CI_LIST", "Conventional inert component list");
  r(NC_SET, "NC_SET");
  r(CI_SET, "CI_SET");
  r(PSDCI, "PSDCI");
  r(PSDNC, "PSDNC");
  r(T_NC, "T_NC");
  r(FM_NC, "FM_NC");
  r(ZM_NC, "ZM_NC");
  r(VM_NC, "VM_NC");
  r(HM_NC, "HM_NC");
  r(T_CI, "T_CI");
  r(F_CI, "F_CI");
  r(Z_CI, "Z_CI");
  r(V_CI, "V_CI");
  r(H_CI, "H_CI");
}
void KX_APPORT::SetDims() {
  ZREV.SetDim(Components(ComponentList));
  T_NC.SetDim(NC_SET);
  FM_NC.SetDim(NC_SET);
  // Sized by two sets: with two entries in NC_SET and three names in NC_LIST there are six
  // elements, against two in T_NC.
  ZM_NC.SetDim(NC_SET, Components(NC_LIST));
  VM_NC.SetDim(NC_SET);
  HM_NC.SetDim(NC_SET);
  T_CI.SetDim(CI_SET);
  F_CI.SetDim(CI_SET);
  Z_CI.SetDim(CI_SET, Components(CI_LIST));
  V_CI.SetDim(CI_SET);
  H_CI.SetDim(CI_SET);
  OstrelBase::SetDims();
}

// ---------------------------------------------------------------- heat and control

KX_OSTREL_DEFINE_PLAIN(KX_HEATPORT, "Port", "HEATPORT")
void KX_HEATPORT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(Q, "Q", "Heat flow");
  // The same key as on the material ports, so the heat multiport can mark its new ports through
  // the same helper.
  r(IsConnected, "CONNECTED", "True while a stream is connected");
}

KX_OSTREL_DEFINE_PLAIN(KX_CONTROLPORT, "Port", "CONTROLPORT")
void KX_CONTROLPORT::Construct() {
  OstrelBase::Construct();
  kvt::OstrelRegistrar r(*this, GenericContainer());
  r(SIGNAL, "SIGNAL", "Signal value");
  r(IsConnected, "CONNECTED", "True while a signal is connected");
}

// -------------------------------- multiports

template <class X>
KX_PortType* KX_OstrelMultiport<X>::CreateConnectionPort(const char* name, unsigned tag) {
  // The cast is unchecked and relies on the elements of CONNECTION being of type X. A null result
  // stays null, is not marked, and goes back to the caller.
  auto* port = static_cast<X*>(kvt::AddConnectionPort(*this, CONNECTION, name, tag));
  if (port) kvt::MarkPortConnected(*port);
  return port;
}

// The index goes on by reference, so the helper can change the caller's n; the bool has no effect.
template <class X>
KX_Type* KX_OstrelMultiport<X>::GetPort(int& n, bool) {
  return kvt::MultiportPort(*this, CONNECTION, n);
}

// The member templates are defined in this source file, so other sources can link only against the
// instances listed here; a multiport of another port class needs its own line.
template class KX_OstrelMultiport<KX_MATERIALPORT>;
template class KX_OstrelMultiport<KX_MATERIALPORTR>;
template class KX_OstrelMultiport<KX_HEATPORT>;
template class KX_OstrelMultiport<KX_APPORT>;
