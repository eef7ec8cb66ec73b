// One reference of a runtime object held for a scope: given up on every way
// out of it, so that an exception from the runtime leaves nothing behind.
#pragma once
#include <memory>

#include "kvt_core.h"

namespace kx {

struct ReleaseReference {
  void operator()(KX_PtrVectorObject* object) const { object->Release(); }
};

template <class T>
using HeldReference = std::unique_ptr<T, ReleaseReference>;

}  // namespace kx
