// Member registration: each member is registered under the container given
// to the constructor, or under the object itself when there is none.
#pragma once
#include "kvtexp.h"

namespace kx {

class Registrar {
 public:
  Registrar(KX_Containable& self, KX_Container* container) : m_self(self), m_container(container) {}

  KX_Containable* Owner() const { return m_container ? static_cast<KX_Containable*>(m_container) : &m_self; }

  // An ordinary member (direction 0).
  template <class M>
  auto* operator()(M& member, const char* name, const char* description = nullptr) {
    return member.AddProperty(Owner(), name, description, KX_DirNone, false);
  }
  // A port exported under a host port type.
  template <class M>
  KX_Type* Port(M& port, const char* name, const char* description, KX_Direction direction,
                KX_HostPortType hostType) {
    return port.AddProperty(Owner(), name, description, direction, false)->HostPortType(hostType);
  }
  // A port that is not exported (control signals, draw arrays).
  template <class M>
  KX_Type* HiddenPort(M& port, const char* name, const char* description, KX_Direction direction) {
    return port.AddProperty(Owner(), name, description, direction, false)->UnsetIsToBeExported();
  }

 private:
  KX_Containable& m_self;
  KX_Container* m_container;
};

}  // namespace kx
