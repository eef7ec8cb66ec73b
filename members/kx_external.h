// External member: a member that stands for a member of the object that
// contains its owner, bound by the runtime by name (or by the container's
// externals map) before the owner's SetDims.
#pragma once
#include "members/link_support.h"

template <class T>
class KX_External : public KX_ExternalBase {
 public:
  KX_External() : KX_ExternalBase(nullptr) {}
  KX_External(const KX_External& other) : KX_ExternalBase(other) {}
  ~KX_External() override = default;
  KX_External& operator=(const KX_External& other) {
    KX_ExternalBase::operator=(other);
    return *this;
  }

  // The bound object, taken anew at every use. A member the runtime cannot
  // bind, or bound to an object of another class, gives the inert T.
  T& operator*() { return kx::Stand<T>(*this, ExternalLink()); }

  const char* ExternalTypeName() override { return kx::LinkTraits<T>::Identity(); }
  KX_Type* NewDefaultExternal() override { return kx::LinkTraits<T>::NewDefault(); }
};
