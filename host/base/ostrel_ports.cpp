/*
 * Gives each port class its life cycle: Construct registers the members under their names, SetDims
 * sizes the arrays over their index sets, and ExecuteAssignments sets values such as flow bounds
 * and size intervals. In each of these steps a class also calls its base, so a port is built up
 * along its inheritance chain. The relief port alone adds an equation, which it states once in
 * SetUpEquations and again in JacPattern. The solids port also depends on flowsheet globals,
 * looked up by name while it is assigned and sized. The multiport template at the end creates and
 * finds the ports behind individual connections.
 */
#include "ostrel_ports.h"

#include "kvt_diag.h"
#include "kvt_symbolic.h"

namespace {
KX_STRINGSET& Components(KX_COMPONENTLISTNAME& list) { return list; }
}  // namespace

// ---------------------------------------------------------------- material stream

KX_OSTREL_DEFINE(KX_MaterialStreamPort, "Port", "MATERIALSTREAMPORT")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_MaterialStreamPort)

void KX_MaterialStreamPort::Construct() {
  // The constructors hand construct = false to their base, so the base's members are registered
  // only through this explicit call. A Construct without it would leave the inherited members
  // unregistered.
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(F, "F", "Molar flow rate");
  r(Z, "Z", "Mole fractions");
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(H, "H", "Molar enthalpy");
  r(V, "V", "Molar volume");
  r(IsConnected, "CONNECTED", "True while a stream is connected");
}
void KX_MaterialStreamPort::SetDims() {
  Z.SetDim(Components(ComponentList));
  OstrelBase::SetDims();
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORT, "Port", "MATERIALPORT")
void KX_MATERIALPORT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(FRAC, "FRAC", "Stream fraction");
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORT_EXT, "Port", "MATERIALPORT_EXT")
void KX_MATERIALPORT_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(AUX, "AUX");
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORTR, "Port", "MATERIALPORTR")
void KX_MATERIALPORTR::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(FACTOR, "FACTOR");
  r(AUX, "AUX");
}
// Continues the count the base returns and reports the new total through SetLocalEqnCount. A
// negative count from the base is passed straight back, before m_groupBase changes or an equation
// is added.
int KX_MATERIALPORTR::SetUpEquations() {
  int count = OstrelBase::SetUpEquations();
  if (count < 0) return count;
  // Read after the base has stated its equations and before this class adds its own. JacPattern
  // uses the stored value, so SetUpEquations has to run first.
  m_groupBase = m_stLastGroup;
  kvt::PlatformEquations eqs(*this, m_groupBase, count);
  eqs.Eq("AUX", kvt::Sym(AUX) - kvt::Sym(FACTOR));
  return SetLocalEqnCount(eqs.Count());
}
// States the same equation, with the same label and residual, as SetUpEquations; a change to one
// must be made in the other. The base runs first on the same pointer references, so this class's
// entries go on from wherever it leaves them.
int KX_MATERIALPORTR::JacPattern(int*& first, int*& second, KX_EquationType** types) {
  ResetExpressions();
  int count = OstrelBase::JacPattern(first, second, types);
  kvt::PlatformEquations eqs(*this, first, second, m_groupBase, count);
  eqs.Eq("AUX", kvt::Sym(AUX) - kvt::Sym(FACTOR));
  return eqs.Count();
}

KX_OSTREL_DEFINE(KX_MATERIALPORTREV, "Port", "MATERIALPORTREV")
void KX_MATERIALPORTREV::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(FRAC_REV, "FRAC_REV", "Reverse stream fraction");
  r(T_REV, "T_REV", "Reverse stream temperature");
  r(H_REV, "H_REV", "Reverse stream molar enthalpy");
  r(Z_REV, "Z_REV", "Reverse stream mole fractions");
}
void KX_MATERIALPORTREV::SetDims() {
  // Runs over the same component list as the inherited Z, so forward and reverse compositions
  // share their index.
  Z_REV.SetDim(Components(ComponentList));
  OstrelBase::SetDims();
}
long KX_MATERIALPORTREV::ExecuteAssignments(int level, int tag) {
  // Each class passes on one level less. Called with level 5, this port assigns at 5,
  // KX_MATERIALPORT gets 4, KX_MaterialStreamPort 3 and KX_GENERICPORT 2.
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  // The flow is signed: negative when the stream flows back.
  kvt::LevelAssigner(level, tag)(F.LOWER(), -1e10);
  return status;
}

KX_OSTREL_DEFINE_PLAIN(KX_MATERIALPORTREV_EXT, "Port", "MATERIALPORTREV_EXT")
void KX_MATERIALPORTREV_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(F_EXT, "F_EXT");
}

// ---------------------------------------------------------------- polymer ports

KX_OSTREL_DEFINE(KX_MATERIALPORTRP, "Port", "MATERIALPORTRP")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_MATERIALPORTRP)
void KX_MATERIALPORTRP::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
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
void KX_MATERIALPORTRP::SetDims() {
  POLSCALAR.SetDim(ATTS);
  POLSEG.SetDim(SEGMENTS, SEGATTS);
  POLSITE.SetDim(SITES, SITEATTS);
  // The sets must come in the order of the array's base, KX_BASE_SIS: segment name, site number,
  // attribute name. POLSITE and CATSITE likewise take the site number first.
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
  kvt::OwnerRegistrar r(*this, GenericContainer());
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
  // F is inherited from KX_MaterialStreamPort; lowering its bound here admits negative flow for
  // this port class without touching the other polymer ports.
  kvt::LevelAssigner(level, tag)(F.LOWER(), -1e10);
  return status;
}

// Adds no members; what it has of its own is its identity. ContainerDerivesFrom accepts its own id
// and, through the base, that of KX_MATERIALPORTRP.
KX_OSTREL_DEFINE_PLAIN(KX_MAINPORT, "Port", "MAINPORT")
void KX_MAINPORT::Construct() { OstrelBase::Construct(); }

// ---------------------------------------------------------------- solids port

KX_OSTREL_DEFINE(KX_APPORT, "Port", "APPORT")
namespace {
// The flowsheet global set of this name, or `none` while no model has
// linked it.
KX_STRINGSET& GlobalNames(const char* name, KX_STRINGSET& none) {
  // The cast gives null both when there is no such global and when the global is of another type,
  // and either case yields `none`. The result is a reference, so `none` must outlive its use;
  // KX_APPORT passes a member, not a local.
  auto* set = dynamic_cast<KX_STRINGSET*>(kvt::FindGlobal(name));
  return set ? *set : none;
}
// The size intervals 1 to the flowsheet's integer of this name (none while
// no model has linked it).
KX_IntSetValue Intervals(const char* name) {
  auto* count = dynamic_cast<KX_INTEGERPARAMETER*>(kvt::FindGlobal(name));
  // A count of 8 gives the intervals 1 to 8; without the parameter the range is 1 to 0, which
  // holds nothing.
  return KX_IntSetValue(1, count ? count->v() : 0);
}
}  // namespace
long KX_APPORT::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  kvt::LevelAssigner a(level, tag);
  // The interval sets are filled here, not in SetDims, and are the second index of PSD_NC and
  // PSD_CI. The flowsheet's counts are read afresh on each call.
  a(NC_INTERVALS, Intervals("NINTERVALSNC"));
  a(CI_INTERVALS, Intervals("NINTERVALSCI"));
  return status;
}
void KX_APPORT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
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
  r(NC_INTERVALS, "NC_INTERVALS");
  r(CI_INTERVALS, "CI_INTERVALS");
  r(PSD_NC, "PSD_NC");
  r(PSD_CI, "PSD_CI");
  r(PROXANAL, "PROXANAL");
  r(ULTANAL, "ULTANAL");
  r(SULFANAL, "SULFANAL");
  r(GENANAL, "GENANAL");
  r(CAUSR1, "CAUSR1");
  r(CAUSR2, "CAUSR2");
  r(CAUSR3, "CAUSR3");
  r(CAUSR4, "CAUSR4");
  r(CAUSR5, "CAUSR5");
  r(CAUSRA, "CAUSRA");
  r(CAUSRB, "CAUSRB");
  r(CAUSRC, "CAUSRC");
  r(CAUSRD, "CAUSRD");
  r(CAUSRE, "CAUSRE");
}
void KX_APPORT::SetDims() {
  ZREV.SetDim(Components(ComponentList));
  T_NC.SetDim(NC_SET);
  FM_NC.SetDim(NC_SET);
  // The substream number comes first, then a component of NC_LIST, not of the port's
  // ComponentList. Two substreams and three listed components make six elements.
  ZM_NC.SetDim(NC_SET, Components(NC_LIST));
  VM_NC.SetDim(NC_SET);
  HM_NC.SetDim(NC_SET);
  T_CI.SetDim(CI_SET);
  F_CI.SetDim(CI_SET);
  Z_CI.SetDim(CI_SET, Components(CI_LIST));
  V_CI.SetDim(CI_SET);
  H_CI.SetDim(CI_SET);
  PSD_NC.SetDim(NC_SET, NC_INTERVALS);
  PSD_CI.SetDim(CI_SET, CI_INTERVALS);
  // One row per attribute array. The members are references, so the loop below sizes the port's
  // own arrays and not copies.
  struct Attribute {
    KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS>& values;
    KX_INTEGERSET& substreams;
    const char* components;
    const char* elements;
  };
  // The four analyses run over NC substreams and the ten user attributes over CI substreams. Each
  // array has its own component set, while the user attributes share CAUSRATTS. A further
  // attribute array needs a row here as well as its registration in Construct.
  const Attribute attributes[] = {
      {PROXANAL, NC_SET, "PROXANALCOMPS", "PROXANALATTS"}, {ULTANAL, NC_SET, "ULTANALCOMPS", "ULTANALATTS"},
      {SULFANAL, NC_SET, "SULFANALCOMPS", "SULFANALATTS"}, {GENANAL, NC_SET, "GENANALCOMPS", "GENANALATTS"},
      {CAUSR1, CI_SET, "CAUSR1COMPS", "CAUSRATTS"},        {CAUSR2, CI_SET, "CAUSR2COMPS", "CAUSRATTS"},
      {CAUSR3, CI_SET, "CAUSR3COMPS", "CAUSRATTS"},        {CAUSR4, CI_SET, "CAUSR4COMPS", "CAUSRATTS"},
      {CAUSR5, CI_SET, "CAUSR5COMPS", "CAUSRATTS"},        {CAUSRA, CI_SET, "CAUSRACOMPS", "CAUSRATTS"},
      {CAUSRB, CI_SET, "CAUSRBCOMPS", "CAUSRATTS"},        {CAUSRC, CI_SET, "CAUSRCCOMPS", "CAUSRATTS"},
      {CAUSRD, CI_SET, "CAUSRDCOMPS", "CAUSRATTS"},        {CAUSRE, CI_SET, "CAUSRECOMPS", "CAUSRATTS"},
  };
  // If either global is absent, that dimension is the empty m_noNames and the array has no
  // elements.
  for (const Attribute& at : attributes)
    at.values.SetDim(at.substreams, GlobalNames(at.components, m_noNames), GlobalNames(at.elements, m_noNames));
  OstrelBase::SetDims();
}

// ---------------------------------------------------------------- heat and control

KX_OSTREL_DEFINE_PLAIN(KX_HEATPORT, "Port", "HEATPORT")
void KX_HEATPORT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(Q, "Q", "Heat flow");
  r(IsConnected, "CONNECTED", "True while a stream is connected");
}

KX_OSTREL_DEFINE_PLAIN(KX_CONTROLPORT, "Port", "CONTROLPORT")
void KX_CONTROLPORT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(SIGNAL, "SIGNAL", "Signal value");
  r(IsConnected, "CONNECTED", "True while a signal is connected");
}

// ---------------------------------------------------------------- multiports

template <class X>
KX_PortType* KX_OstrelMultiport<X>::CreateConnectionPort(const char* name, unsigned tag) {
  // The cast relies on CONNECTION holding ports of type X. A null result stays null through it, is
  // not marked, and is returned to the caller.
  auto* port = static_cast<X*>(kvt::AddConnectionPort(*this, CONNECTION, name, tag));
  if (port) port->MarkConnected();
  return port;
}

template <class X>
KX_Type* KX_OstrelMultiport<X>::GetPort(int& n, bool) {
  // The bool argument is ignored; n goes to the helper by reference, so the caller sees any change
  // made to it.
  return kvt::MultiportPort(*this, CONNECTION, n);
}

// The template's out-of-line members are defined only in this source, so each port type used in a
// multiport needs an instantiation here to match the header's extern declaration; otherwise
// linking fails.
template class KX_OstrelMultiport<KX_MATERIALPORT>;
template class KX_OstrelMultiport<KX_MATERIALPORTR>;
template class KX_OstrelMultiport<KX_HEATPORT>;
template class KX_OstrelMultiport<KX_APPORT>;
