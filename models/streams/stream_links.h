// Equation helpers the types that carry streams share (the pipes, the relief
// valves, the decanter, the cooler): the component names of a model,
// submodel or port as the sink reads them, the intersection of two sets, and
// one equation per element common to two sets.
#pragma once
#include "frame/frame.h"

namespace kx {

// The component names of a model, submodel or port, as the sink reads them.
template <class Owner>
const KX_SetValue& NamesOf(EqnSink& s, Owner& owner) {
  KX_STRINGSET& names = *owner.ComponentList;
  return s.val(names);
}

// A derivative per model time unit turned to the per-hour basis of the
// flows: d/dt(x) * (3600 / TIMESCALER).
inline Ex PerHour(KX_VarParam& derivative, KX_TIMESCALERPARAMETER& timescaler) {
  return Ex(derivative) * (Ex(3600) / timescaler);
}

// One equation per component common to two name sets, in the order of
// their intersection: left(c) = right(c).
template <class Left, class Right>
void ComponentLinks(EqnSink& s, int g, const char* label, const KX_SetValue& first, const KX_SetValue& second,
                    Left left, Right right) {
  KX_StrSetValue common(first);
  common *= second;
  for (KX_StringSetIter c(common); c.Next();) s.Eq(g, label, Ex(left(c.v())) - right(c.v()));
}

}  // namespace kx
