// What the Tubrex coolant and kinetics submodels share: the guard on their
// number of cells or points.
#pragma once
#include "frame/frame.h"

namespace tubrex {

// True when the cell or point count `count` is at least `minimum`. Below it
// the caller's equations would divide by zero or address elements its sets
// do not hold, so it sends none of them. A fresh model has NPTS 0 until the
// reactor that holds it sets its cells, so this is the unconfigured state,
// not a fault: nothing is reported.
inline bool HasCells(kx::EqnSink& s, KX_INTEGERPARAMETER& count, int minimum) { return s.val(count) >= minimum; }

}  // namespace tubrex

namespace tubrex {

// The elements 1 to `size` of a user vector that its internal index set
// holds: a size changed after the assignments ran reaches no element the
// set does not size.
inline KX_IntSetValue UserVector(int size, const KX_SetValue& indexSet) {
  KX_IntSetValue range(1, size);
  range *= indexSet;
  return range;
}

// Opens an array argument over the elements of `range` of a one-index array.
template <class Array>
void VectorArgument(KX_DynamicProcExtensions& a, Array& array, const KX_SetValue& range) {
  a.Argument();
  a.SetDimensionSize(range.SetSize());
  for (KX_IntegerSetIter k(range); k.Next();) a.Element((*array)(k.v()));
}

// The components common to two name sets, in the order of the first.
inline KX_StrSetValue Intersection(const KX_SetValue& first, const KX_SetValue& second) {
  KX_StrSetValue common(first);
  common *= second;
  return common;
}

// The component names of a port or a property submodel.
template <class Owner>
const KX_SetValue& NamesOf(kx::EqnSink& s, Owner& owner) {
  KX_STRINGSET& names = *owner.ComponentList;
  return s.val(names);
}

}  // namespace tubrex
