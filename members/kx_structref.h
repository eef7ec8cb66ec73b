// Global structure reference: a string parameter whose value names a
// structure instance of the flowsheet; the reference gives that instance as
// its structure class X.
#pragma once
#include "members/link_support.h"

template <class X>
class KX_GLOBALSTRUCTUREREFNAME : public KX_GlobalStructureRefBase {
 public:
  KX_GLOBALSTRUCTUREREFNAME() : KX_GlobalStructureRefBase(nullptr) {}
  KX_GLOBALSTRUCTUREREFNAME(const KX_GLOBALSTRUCTUREREFNAME&) = delete;
  ~KX_GLOBALSTRUCTUREREFNAME() override = default;
  KX_GLOBALSTRUCTUREREFNAME& operator=(const KX_GLOBALSTRUCTUREREFNAME& other) {
    KX_GlobalStructureRefBase::operator=(other);
    return *this;
  }

  // The named instance, or the dummy instance; the inert X when the runtime
  // has neither or gives an instance of another class.
  X& operator*() { return kx::Stand<X>(*this, Dereference()); }
  operator X&() { return **this; }

  // True when the instance is an X or derives from X (identity texts
  // compared ignoring case); false for no instance.
  bool CheckCompatibleStructureType(KX_ModelType* instance) override {
    return instance && instance->ContainerDerivesFrom(X::KX_ContainerId());
  }
  // A complete X registered under itself (construct true, no container); no
  // reference is taken, the runtime owns it. Null when no storage is had.
  KX_ModelType* CreateDummyInstance() override { return kx::LinkTraits<X>::NewDefault(); }
};
