// What the polymerisation kinetic-scheme structures share: the statements
// that name a role's components, the reaction (or gel-class) switches with
// the set of the switched-on codes, the Arrhenius defaults of one reaction
// type over all its index tuples, and the set unions behind them.
#pragma once
#include <functional>
#include <tuple>
#include <utility>

#include "frame/assign.h"
#include "frame/numeric.h"
#include "kvtexp.h"
#include "members/arrays.h"

// The members of a component role in a scheme's member table: its count, its
// name array over the internal index set 1 .. count (declared after the
// array, registered before it), its name set.
#define KX_SCHEME_ROLE_MEMBERS(x, Count, CountText, Names, NamesText, Set, ...)                                 \
  x(Member, KX_INTEGERPARAMETER, Count, CountText) x(IndexedArray, KX_ARRAY_I<KX_COMPONENTS>, Names, NamesText) \
      x(Member, KX_STRINGSET, Set)

namespace kx {

// ---------------------------------------------------------------- nested loops

// Calls f with every tuple of the sets' current values, outer set first; an
// inner set is read again for each element of the loop around it, so a set
// given twice (monomer, monomer) yields every ordered pair.
template <class F, class Done>
void EachTuple(F& f, const Done& done) {
  std::apply(f, done);
}
template <class F, class Done, class... Rest>
void EachTuple(F& f, const Done& done, KX_STRINGSET& set, Rest&... rest) {
  for (KX_StringSetIter it(set.v()); it.Next();) EachTuple(f, std::tuple_cat(done, std::make_tuple(it.v())), rest...);
}
template <class F, class Done, class... Rest>
void EachTuple(F& f, const Done& done, KX_INTEGERSET& set, Rest&... rest) {
  for (KX_IntegerSetIter it(set.v()); it.Next();) EachTuple(f, std::tuple_cat(done, std::make_tuple(it.v())), rest...);
}

// The same over set values already read (through v while announcing, fv
// while sending), each marked as a loop over texts or over numbers.
struct TextLoop {
  const KX_SetValue& set;
};
struct NumberLoop {
  const KX_SetValue& set;
};
template <class F, class Done, class... Rest>
void EachTuple(F& f, const Done& done, const TextLoop& loop, const Rest&... rest) {
  for (KX_StringSetIter it(loop.set); it.Next();) EachTuple(f, std::tuple_cat(done, std::make_tuple(it.v())), rest...);
}
template <class F, class Done, class... Rest>
void EachTuple(F& f, const Done& done, const NumberLoop& loop, const Rest&... rest) {
  for (KX_IntegerSetIter it(loop.set); it.Next();) EachTuple(f, std::tuple_cat(done, std::make_tuple(it.v())), rest...);
}

// The defaults of one reaction type's rate-parameter arrays, all over the
// same index sets: each statement is its own nest of loops over them, and
// the statements are numbered on from the first.
//   RateBlock(a, 108, SSASET, SITES, CATSET).ZeroFixed(K0_SSA).ZeroFixed(AE_SSA).Fixed(ORD_SSA).Fixed(TR_SSA);
template <class... Sets>
class RateBlock {
 public:
  RateBlock(Assigner& a, int first, Sets&... sets) : m_a(a), m_next(first), m_sets(sets...) {}

  // Statement n gives every element the value 0 (an integer), n + 1 fixes it.
  template <class Array>
  RateBlock& ZeroFixed(Array& array) {
    Each(array, [this](auto& element) { m_a(m_next, element, 0); });
    return Fixed(array);
  }
  // Statement n fixes every element; its value stays what it is.
  template <class Array>
  RateBlock& Fixed(Array& array) {
    Each(array, [this](auto& element) { m_a(m_next, element.SPEC(), KX_FIXED); });
    return *this;
  }
  // The same value in every element, not fixed.
  template <class Array, class V>
  RateBlock& Value(Array& array, const V& value) {
    Each(array, [this, &value](auto& element) { m_a(m_next, element, value); });
    return *this;
  }
  // The number of the statement after the block's last.
  int Next() const { return m_next; }

 private:
  template <class Array, class G>
  void Each(Array& array, G assign) {
    auto visit = [&](auto... index) { assign((*array)(index...)); };
    std::apply([&](auto&... sets) { EachTuple(visit, std::tuple<>(), sets...); }, m_sets);
    ++m_next;
  }

  Assigner& m_a;
  int m_next;
  std::tuple<Sets&...> m_sets;
};

// ---------------------------------------------------------------- set unions

// The set of the texts of names(1) .. names(count), the empty text included
// (the caller removes it); with a count below 1 the emptied result. A
// position outside the array's internal index set (a count raised since the
// set was last given) has no element yet and names no component: it adds
// the empty text.
KX_SetValue& NameUnion(KX_SetValue& result, KX_INTEGERPARAMETER& count, KX_ARRAY_I<KX_COMPONENTS>& names,
                       KX_INTEGERSET& namesIndexSet);
// The set of the texts of texts(k) for every k of keys, in the set's order
// (texts: string parameters or component names).
template <class Text>
KX_SetValue& KeyedUnion(KX_SetValue& result, KX_STRINGSET& keys, KX_ARRAY_S<Text>& texts) {
  UnionAcc acc(result);
  for (KX_StringSetIter k(keys.v()); k.Next();) acc.Add(KX_SetValue(texts(k.v()).v()));
  return acc.Result();
}

// ---------------------------------------------------------------- statements

// The three statements of a component role, numbered from n: the count gets
// its default; for i from 1 to the count, the valid names of names(i) are
// `valid`; the role's name set is the union of the names given, less the
// empty text. The name array is sized by its internal index set, which took
// the count before the count got its default: a position beyond it (the
// first run of a new structure) has no element until the index set's second
// pass and gets its valid names in the next run.
void AssignRole(Assigner& a, int n, KX_INTEGERPARAMETER& count, int countDefault, KX_ARRAY_I<KX_COMPONENTS>& names,
                KX_INTEGERSET& namesIndexSet, const KX_SetValue& valid, KX_STRINGSET& nameSet,
                const std::function<KX_SetValue&()>& unionOfNames);

// The four statements of a catalogue of switches, numbered from n: every
// switch of `all` := "No"; the active set := empty; for each key whose switch
// is not "No" (ignoring case, so "Hide" switches on) the active array gets
// the key's code (codes(key), or the key itself when codes is null), and
// no other key is assigned; the active set := the union of the active
// array, less the empty text.
void AssignSwitches(Assigner& a, int n, KX_STRINGSET& all, KX_ARRAY_S<KX_YESNOHIDE>& switches,
                    KX_ARRAY_S<KX_STRINGPARAMETER>* codes, KX_ARRAY_S<KX_STRINGPARAMETER>& active,
                    KX_STRINGSET& activeSet, const std::function<KX_SetValue&()>& unionOfActive);

// The one-element set of `code` intersected with the active codes: the code
// while its type is switched on, else empty.
RQValue CodeSet(const char* code, KX_STRINGSET& activeCodes);

// True when a switch text switches its reaction or gel class on: anything
// but "No", compared ignoring case.
bool SwitchedOn(const char* text);

}  // namespace kx
