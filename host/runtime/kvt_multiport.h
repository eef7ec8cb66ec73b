// The runtime's multiport: a port standing for any number of connections of
// one port type. It keeps the set of connection names; the typed multiport
// adds the array "CONNECTION" of connection ports over that set and makes a
// port for each name through CreateConnectionPort.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "kvt_arrays.h"

class KX_MULTIPORT_BaseType : public KX_PortType {
 public:
  KX_MULTIPORT_BaseType();
  KX_MULTIPORT_BaseType(const KX_MULTIPORT_BaseType&) = delete;
  // Copies the connection names.
  KX_MULTIPORT_BaseType& operator=(const KX_MULTIPORT_BaseType& other);
  ~KX_MULTIPORT_BaseType() override;

  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override { return KX_ContainerId(); }
  bool ContainerDerivesFrom(const char* name) override;

  // The connection-name set.
  KX_STRINGSET& ConnectionSet() { return m_connections; }
  operator KX_STRINGSET&() { return m_connections; }

  // Connects a stream under a name and gives the connection port made for
  // it (through CreateConnectionPort); null, with a diagnostic, when none
  // could be made.
  virtual KX_PortType* Connect(const char* name, unsigned tag = 0);
  // Removes a connection: its name leaves the set and its port is
  // destroyed. False, with a diagnostic, for a name not connected.
  virtual bool Disconnect(const char* name);

  // Adds the name to the connection-name set and gives its port.
  virtual KX_PortType* CreateConnectionPort(const char* name, unsigned tag);
  // The port of a connection name, or null.
  virtual KX_PortType* FindConnectionPort(const char* name);

  // Position 0 is the multiport itself.
  int PortCount() override { return PortCount(false); }
  virtual int PortCount(bool) const { return 1; }
  KX_Type* GetPort(int n) override { return GetPort(n, false); }
  virtual KX_Type* GetPort(int& n, bool);

  // The multiport's own outline: its name and connection names.
  std::string DumpStructure() override;

 private:
  KX_STRINGSET m_connections;
};

namespace kvt {
// What every typed multiport does to make the port of a connection: gives
// the connection array the multiport's direction and export setting, adds
// the name to the connection-name set (assigned with the tag given) and
// returns the name's port, made by the array's element factory (null when the
// array cannot hold the name).
KX_PortType* AddConnectionPort(KX_MULTIPORT_BaseType& multiport, KX_BASE_S& connections, const char* name,
                               unsigned tag);
// Position n of a typed multiport's ports: 0 the multiport itself, k the
// array's port k - 1. The position is decreased by one and stored back (not
// below the smallest int).
KX_Type* MultiportPort(KX_MULTIPORT_BaseType& multiport, KX_BASE_S& connections, int& n);

// One list of names to connect to a multiport (a case's connect line, a
// --connect option).
struct ConnectionList {
  KX_MULTIPORT_BaseType* multiport;
  const std::vector<std::string>* names;
};
// Connects the lists in their order, as ConnectAll of each list in turn
// would, but each multiport's lists joined into one list (a name given again
// keeps its first spelling), given to ConnectAll once: a multiport's set
// then takes its names in one assignment and its ports' array is laid out
// once (where they are more than it held; fewer are added in place), so
// that the lists cost their names whatever their order, where each list on
// its own would make a place in the set and the array for each of its
// names, moving the names and ports after it. lists.size() when every
// list is connected; else the first list ConnectAll of each in turn refuses
// (the connections it would make past kMostConnections), with why in `why`:
// the multiports then hold the lists before it, and another multiport's
// lists after it may be connected too (the caller stops). Passes on
// kvt::LimitExceeded from the ports' array.
std::size_t ConnectLists(const std::vector<ConnectionList>& lists, std::string& why);
}  // namespace kvt
