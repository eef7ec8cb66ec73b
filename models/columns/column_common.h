// Small helpers the column stages share in their assignments: the ranges
// that size their internal index sets, the empty set as the runtime builds
// it, and the even share of a set that their composition guesses take.
#pragma once
#include "frame/intrinsics.h"
#include "kvtexp.h"

namespace kx::columns {

// The empty set, as the runtime builds it (a set value of kind 8).
inline const KX_SetValue& EmptySet() {
  static const KX_SetValue empty(static_cast<unsigned short>(8));
  return empty;
}

// The range 1 to n, the empty set for n below 1.
inline KX_IntSetValue Range(int n) { return KX_IntSetValue(1, n); }
// {1} when the condition holds, else the empty set.
inline KX_IntSetValue One(bool condition) { return Range(condition ? 1 : 0); }

// An element the index set holds now.
inline bool Holds(KX_INTEGERSET& set, int i) { return (i <= set.v()) != 0; }

}  // namespace kx::columns
