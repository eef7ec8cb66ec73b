#include "kvt_multiport.h"

#include <climits>
#include <unordered_map>

#include "kvt_diag.h"
#include "kvt_settings.h"

KX_MULTIPORT_BaseType::KX_MULTIPORT_BaseType() {
  static const FixedName kConnectionNames("ConnectionNames");
  m_connections.SetIdentity(kConnectionNames, this);
}

KX_MULTIPORT_BaseType& KX_MULTIPORT_BaseType::operator=(const KX_MULTIPORT_BaseType& other) {
  KX_PortType::operator=(other);
  m_connections = other.m_connections;
  return *this;
}

KX_MULTIPORT_BaseType::~KX_MULTIPORT_BaseType() = default;

const char* KX_MULTIPORT_BaseType::KX_ContainerId() { return "Port MULTIPORT\tV10"; }

bool KX_MULTIPORT_BaseType::ContainerDerivesFrom(const char* name) {
  return RQValue::CompareCI(name, KX_ContainerId()) == 0;
}

KX_PortType* KX_MULTIPORT_BaseType::Connect(const char* name, unsigned tag) {
  if (!name || !*name) {
    kvt::Diagnose("multiport " + FullName() + ": a connection needs a name");
    return nullptr;
  }
  KX_PortType* port = CreateConnectionPort(name, tag);
  if (!port) kvt::Diagnose("multiport " + FullName() + ": no connection port for \"" + name + "\"");
  return port;
}

bool KX_MULTIPORT_BaseType::Disconnect(const char* name) {
  if (!(m_connections.v() >= name)) {
    kvt::Diagnose("multiport " + FullName() + ": \"" + (name ? name : "") + "\" is not connected");
    return false;
  }
  KX_StrSetValue names(m_connections.v());
  names -= name;
  KX_Value value(names, 0u);
  KX_AssignStatus status = m_connections.Assign(&value);
  if (status == KX_AssignOverridden)
    kvt::Diagnose("multiport " + FullName() + ": \"" + name +
                  "\" stays connected (a higher-level assignment holds the names)");
  if (status != KX_AssignDone) return false;
  // The connection array drops the port at once.
  if (auto* ports = dynamic_cast<KX_Matrix*>(FindProperty("CONNECTION"))) ports->CreateMissingElements();
  return true;
}

KX_PortType* KX_MULTIPORT_BaseType::CreateConnectionPort(const char* name, unsigned) {
  kvt::Diagnose("multiport " + FullName() + " makes no connection ports (\"" + (name ? name : "") + "\")");
  return nullptr;
}

KX_PortType* KX_MULTIPORT_BaseType::FindConnectionPort(const char*) { return nullptr; }

KX_Type* KX_MULTIPORT_BaseType::GetPort(int& n, bool) {
  if (n > 0) {
    --n;
    return nullptr;
  }
  return this;
}

std::string KX_MULTIPORT_BaseType::DumpStructure() {
  return "multiport " + FullName() + " connections " + m_connections.v().Text() + "\n";
}

namespace kvt {
KX_PortType* AddConnectionPort(KX_MULTIPORT_BaseType& multiport, KX_BASE_S& connections, const char* name,
                               unsigned tag) {
  connections.SetDirection(multiport.Direction());
  if (multiport.IsToBeExported()) {
    // A multiport registered without a host port type passes none on.
    if (multiport.HostPortGiven()) connections.HostPortType(static_cast<KX_HostPortType>(multiport.HostPort()));
  } else {
    connections.UnsetIsToBeExported();
  }
  // A name the set holds already (ConnectAll gives the set every name
  // before it connects each) leaves the set as it stands; a new one is
  // added in place where it can be, and the array makes room for its port
  // alone: a connection costs its own name, not the whole set's.
  if (!(multiport.ConnectionSet().v() >= name)) multiport.ConnectionSet().AssignWith(name, tag);
  return static_cast<KX_PortType*>(connections.Find(name));
}

KX_Type* MultiportPort(KX_MULTIPORT_BaseType& multiport, KX_BASE_S& connections, int& n) {
  if (n > INT_MIN) n = n - 1;
  if (n < 0) return &multiport;
  return connections.GetPort(n, false);
}

std::size_t ConnectLists(const std::vector<ConnectionList>& lists, std::string& why) {
  // Each multiport's names, in the order of its first list.
  std::vector<std::pair<KX_MULTIPORT_BaseType*, std::vector<std::string>>> joined;
  std::unordered_map<const KX_MULTIPORT_BaseType*, std::size_t> at;
  for (const ConnectionList& list : lists) {
    const std::size_t k = at.emplace(list.multiport, joined.size()).first->second;
    if (k == joined.size()) joined.emplace_back(list.multiport, std::vector<std::string>());
    std::vector<std::string>& names = joined[k].second;
    names.insert(names.end(), list.names->begin(), list.names->end());
  }
  bool refused = false;
  for (auto& [multiport, names] : joined)
    if (!ConnectAll(*multiport, names, why)) {
      refused = true;
      break;
    }
  if (!refused) return lists.size();
  // A multiport refused connects nothing: the lists connected in turn find
  // the one ConnectAll of each in turn refuses (those before it connect
  // what they did, or find their names connected).
  for (std::size_t k = 0; k < lists.size(); ++k)
    if (!ConnectAll(*lists[k].multiport, *lists[k].names, why)) return k;
  return lists.size();
}
}  // namespace kvt
