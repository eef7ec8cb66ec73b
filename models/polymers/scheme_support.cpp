/*
 * Builds a scheme's name and code sets by running numbered statements through the assigner. Both
 * assignment functions follow one path: defaults go in first, the loops read the current values
 * back, and a caller-supplied union then gathers the texts into a set. Statement order therefore
 * matters.
 */
#include "models/polymers/scheme_support.h"

namespace kx {

KX_SetValue& NameUnion(KX_SetValue& result, KX_INTEGERPARAMETER& count, KX_ARRAY_I<KX_COMPONENTS>& names,
                       KX_INTEGERSET& namesIndexSet) {
  UnionAcc acc(result);
  // The conditional evaluates names(i) only for positions inside the index set, so an element that
  // does not exist is never touched.
  for (KX_IntegerSetIter i(KX_IntSetValue(1, count.v())); i.Next();)
    acc.Add(KX_SetValue(i.v() <= namesIndexSet.v() ? names(i.v()).v() : ""));
  return acc.Result();
}

void AssignRole(Assigner& a, int n, KX_INTEGERPARAMETER& count, int countDefault, KX_ARRAY_I<KX_COMPONENTS>& names,
                KX_INTEGERSET& namesIndexSet, const KX_SetValue& valid, KX_STRINGSET& nameSet,
                const std::function<KX_SetValue&()>& unionOfNames) {
  a(n, count, countDefault);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, count.v())); i.Next();)
    if (i.v() <= namesIndexSet.v()) a(n + 1, names(i.v()).VALID(), valid);
  // The union's own result, less the empty text of a name not given.
  RQValue& given = unionOfNames();
  // The reference makes this removal change the union's own result in place.
  given -= "";
  a(n + 2, nameSet, given);
}

// An empty text also differs from "No" and so counts as on.
bool SwitchedOn(const char* text) { return RQValue::CompareCI("No", text) != 0; }

void AssignSwitches(Assigner& a, int n, KX_STRINGSET& all, KX_ARRAY_S<KX_YESNOHIDE>& switches,
                    KX_ARRAY_S<KX_STRINGPARAMETER>* codes, KX_ARRAY_S<KX_STRINGPARAMETER>& active,
                    KX_STRINGSET& activeSet, const std::function<KX_SetValue&()>& unionOfActive) {
  for (KX_StringSetIter k(all.v()); k.Next();) a(n, switches(k.v()), "No");
  a(n + 1, activeSet, KX_SetValue(static_cast<unsigned short>(8)));
  // Only a key switched on is assigned; a key switched off is left alone.
  for (KX_StringSetIter k(all.v()); k.Next();) {
    const char* key = k.v();
    if (!SwitchedOn(switches(key).v())) continue;
    // All keys share one number: with n = 10, codes are statement 12 and the final set 13.
    a(n + 2, active(key), codes ? (*codes)(key).v() : key);
  }
  RQValue& on = unionOfActive();
  on -= "";
  a(n + 3, activeSet, on);
}

RQValue CodeSet(const char* code, KX_STRINGSET& activeCodes) {
  RQValue set = KX_SetValue(code);
  // Code "A" against active {"B"} leaves the empty set.
  set *= activeCodes.v();
  return set;
}

}  // namespace kx
