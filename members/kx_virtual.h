// Virtual member: a member that stands for an object of class T that its
// owner does not hold, either one a derived type binds to it (SetVirtual) or
// a default object the runtime has the member make (NewDefaultVirtual). The
// member is itself a string parameter, registered like any other member.
#pragma once
#include "members/link_support.h"

template <class T>
class KX_Virtual : public KX_VirtualBase {
 public:
  KX_Virtual() : KX_VirtualBase(nullptr) { KX_STRINGPARAMETER::InitializeSystemAttributes(); }
  KX_Virtual(const KX_Virtual&) = delete;
  ~KX_Virtual() override = default;
  KX_Virtual& operator=(const KX_Virtual& other) {
    KX_VirtualBase::operator=(other);
    return *this;
  }

  // The linked object. A member the runtime cannot link (no default object
  // could be made) or linked to an object of another class gives the inert T.
  T& operator*() { return kx::Stand<T>(*this, VirtualLink()); }

  // A new default object of T (no reference taken: the caller owns it); null
  // when no storage is had.
  KX_Type* NewDefaultVirtual() override { return kx::LinkTraits<T>::NewDefault(); }
  const char* VirtualBaseType() override { return kx::LinkTraits<T>::Identity(); }
};
