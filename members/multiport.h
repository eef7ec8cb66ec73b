// The multiport over a port type X: the runtime's multiport (the set of
// connection names) and the array "CONNECTION" of ports X over that set, one
// per connection. Position 0 of the multiport's ports is the multiport
// itself; the connection ports follow.
#pragma once
#include <climits>

#include "members/arrays.h"

template <class X>
class KX_MULTIPORT : public KX_MULTIPORT_BaseType {
 public:
  // Registers the connection array under the multiport and binds it to the
  // connection-name set.
  KX_MULTIPORT() {
    CONNECTION.AddProperty(this, "CONNECTION", "Active Multiport connections", KX_DirNone, false);
    CONNECTION.SetDim(ConnectionSet());
  }
  KX_MULTIPORT(const KX_MULTIPORT&) = delete;
  ~KX_MULTIPORT() override = default;
  KX_MULTIPORT& operator=(const KX_MULTIPORT& other) {
    KX_MULTIPORT_BaseType::operator=(other);
    CONNECTION = other.CONNECTION;
    return *this;
  }
  KX_MULTIPORT& operator*() { return *this; }

  // Gives the connection array the multiport's direction and export
  // setting, adds the name to the connection-name set (assigned with the
  // tag given) and returns the name's port, made by the array's element
  // factory. The port is looked up with Find, so that a name the array
  // cannot hold gives null rather than a reference to nothing.
  KX_PortType* CreateConnectionPort(const char* name, unsigned tag) override {
    CONNECTION.SetDirection(Direction());
    if (IsToBeExported()) {
      // A multiport registered without a host port type passes none on.
      if (HostPortGiven()) CONNECTION.HostPortType(static_cast<KX_HostPortType>(HostPort()));
    } else {
      CONNECTION.UnsetIsToBeExported();
    }
    KX_StrSetValue names(ConnectionSet().v());
    names += name;
    KX_Value value(names, tag);
    ConnectionSet().Assign(&value);
    return static_cast<X*>(CONNECTION.Find(name));
  }
  KX_PortType* FindConnectionPort(const char* name) override { return static_cast<X*>(CONNECTION.Find(name)); }

  // Position n of the multiport's ports: 0 the multiport itself, k the
  // array's port k - 1. The position is decreased by one and stored back
  // (not below the smallest int).
  using KX_MULTIPORT_BaseType::GetPort;
  using KX_MULTIPORT_BaseType::PortCount;
  KX_Type* GetPort(int& n, bool) override {
    if (n > INT_MIN) n = n - 1;
    if (n < 0) return this;
    return CONNECTION.GetPort(n, false);
  }
  int PortCount(bool) const override { return CONNECTION.PortCount(false) + 1; }
  std::string DumpStructure() override { return KX_PortType::DumpStructure(); }

  KX_ARRAY_S<X> CONNECTION;
};
