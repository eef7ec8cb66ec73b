// A user vector: a one-index array over an internal index set that the
// assignments give the range 1 to a size parameter. Its statements and the
// user routine's argument address the elements 1 to the parameter's value as
// it stands when they run, a range built afresh each time, never the set
// itself.
//
// The set is sized in the assignments' first pass, before the statement that
// sets the size parameter may have run (on a fresh object the set is then
// sized from the parameter's default): in the assignments the runtime first
// provides the elements the set does not yet hold (statement 0, the set
// given at once the range that the second pass gives it), so that every
// element addressed exists on the first call as on every later one. In the
// equations the sets stand as the assignments left them. An element outside
// its set all the same (a size changed since the assignments ran, or a set
// given a value of its own at a higher level, which the provision does not
// override) is the host's inert element, named in its diagnostic.
#pragma once
#include "frame/assign.h"
#include "kvtexp.h"

namespace kx {

class UserVector {
 public:
  // The elements 1 to `size` (none when it is below 1).
  explicit UserVector(int size) : m_elements(1, size) {}
  // The same in the assignments, with the elements `indexSet` lacks
  // provided by the runtime first.
  UserVector(Assigner& a, int size, KX_INTEGERSET& indexSet) : m_elements(1, size) {
    KX_IntSetValue held(m_elements);
    held *= indexSet.v();
    if (held != m_elements) a.ProvideElements(indexSet, m_elements);
  }
  const KX_IntSetValue& Elements() const { return m_elements; }

 private:
  KX_IntSetValue m_elements;
};

}  // namespace kx
