// Helpers the column stages share in their equation sections: set
// intersections walked in the runtime's order, loops over a submodel array's
// one element, per-component bindings, sums over multiport connections and
// named array elements, and array arguments of procedure calls.
#pragma once
#include <vector>

#include "frame/frame.h"

namespace kx::columns {

// A copy of set `a` intersected in place with `b`, walked in its own order.
inline KX_SetValue Intersection(const RQValue& a, const RQValue& b) {
  KX_SetValue both(a);
  both *= b;
  return both;
}

// The component set of a model's or port's own component list.
template <class M>
const KX_SetValue& ComponentsOf(EqnSink& s, M& model) {
  return s.val(static_cast<KX_STRINGSET&>(model.ComponentList));
}

// The loop over a submodel array's internal range, 1 to 1 when the submodel
// exists and empty otherwise: the body runs for element 1 or not at all, so
// a submodel that does not exist is never addressed.
template <class Array, class Body>
void ForSubmodel(bool exists, Array& array, Body body) {
  for (KX_IntegerSetIter i(KX_IntSetValue(1, exists ? 1 : 0)); i.Next();) body((*array)(i.v()));
}

// One binding equation per component of `components`: member(c) - stage(c).
template <class Member, class Stage>
void BindComposition(EqnSink& s, int g, const char* label, const KX_SetValue& components, Member& member,
                     Stage& stage) {
  for (KX_StringSetIter c(components); c.Next();) s.Eq(g, label, Ex(member(c.v())) - (*stage)(c.v()));
}

// A sum over the connections of a multiport named by `names`, one term per
// connection port.
template <class Multiport, class Term>
Ex OverConnections(const KX_SetValue& names, Multiport& multiport, Term term) {
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& j) { return term(multiport.CONNECTION(j.v())); });
}

// A sum of one array element per name.
template <class Array>
Ex OverNames(const KX_SetValue& names, Array& array) {
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& j) { return Ex((*array)(j.v())); });
}

// An array argument of a procedure over one set.
template <class Element>
void ArrayArgument(KX_DynamicProcExtensions& a, const KX_SetValue& set, Element element) {
  a.Argument();
  a.SetDimensionSize(set.SetSize());
  for (KX_StringSetIter c(set); c.Next();) a.Element(element(c.v()));
}

}  // namespace kx::columns
