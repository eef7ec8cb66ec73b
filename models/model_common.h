// Helpers the equation sections of several families share: the name set of
// a component list, a sum over a multiport's connections and a procedure's
// array argument over a set.
#pragma once
#include "frame/frame.h"

namespace kx {

// The component-name set of a model's or port's component list.
inline KX_STRINGSET& NamesOf(KX_COMPONENTLISTNAME& list) { return static_cast<KX_STRINGSET&>(list); }

// The sum of a per-connection term over a multiport's connections.
template <class Multiport, class Term>
Ex ConnectionSum(EqnSink& s, Multiport& port, Term term) {
  return Sum<KX_StringSetIter>(s.val(port.ConnectionSet()),
                               [&](KX_StringSetIter& j) { return term(port.CONNECTION(j.v())); });
}

// An array argument of a procedure over one set: its size, then one element
// per name in set order.
template <class Element>
void ArrayArgument(KX_DynamicProcExtensions& a, const KX_SetValue& set, Element element) {
  a.Argument();
  a.SetDimensionSize(set.SetSize());
  for (KX_StringSetIter c(set); c.Next();) a.Element(element(c.v()));
}

}  // namespace kx
