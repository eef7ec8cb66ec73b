// The elements a user vector's statements address: 1 to its size parameter,
// less any its internal index set does not hold. The set is sized from the
// same parameter in the assignments' first pass, so the two agree unless the
// size was changed after that pass ran; an element past the set's end would
// be one the array does not hold, so it is not addressed.
#pragma once
#include "kvtexp.h"

namespace kx {

inline KX_IntSetValue UserVector(int size, const KX_SetValue& indexSet) {
  KX_IntSetValue range(1, size);
  range *= indexSet;
  return range;
}

}  // namespace kx
