// Global link: a member bound by its registered name to the flowsheet global
// of that name (the table of flowsheet globals is members/flowsheet_globals.h).
#pragma once
#include "members/link_support.h"

template <class X>
class KX_Global : public KX_GlobalBase {
 public:
  KX_Global() : KX_GlobalBase(nullptr) {}
  KX_Global(const KX_Global&) = delete;
  ~KX_Global() override = default;
  // Copies the binding, never the global's value.
  KX_Global& operator=(const KX_Global& other) {
    KX_GlobalBase::operator=(other);
    return *this;
  }

  // The bound global. A link the runtime cannot bind, or bound to a global of
  // another class, gives the inert X.
  X& operator*() { return kx::Stand<X>(*this, GlobalLink()); }

  // A new X built with its flag true (the caller owns it); null when no
  // storage is had.
  KX_Type* NewDefaultGlobal() override { return kx::LinkTraits<X>::NewDefault(); }
};
