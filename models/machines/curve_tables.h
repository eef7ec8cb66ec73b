// What the pump and compressor performance curves do alike with their curve
// tables: fix and copy table elements in their assignments, and hand tables
// and per-curve lists to the curve procedures as array arguments.
#pragma once
#include <initializer_list>

#include "frame/frame.h"
#include "members/arrays.h"

namespace kx {
namespace curves {

// An element the array's index sets hold now. Statements that address
// elements by counts or literal indices skip those the sets do not hold yet
// (between the two passes the sets keep their earlier sizes): they are
// assigned on the next call, once the sets have grown.
inline bool Holds(KX_INTEGERSET& set, int i) { return (i <= set.v()) != 0; }

// A table with its two internal index sets.
template <class A>
struct Table {
  A& array;
  KX_INTEGERSET& set1;
  KX_INTEGERSET& set2;
  bool Holds(int i, int j) const { return curves::Holds(set1, i) && curves::Holds(set2, j); }
  KX_REALVARIABLE& operator()(int i, int j) const { return array(i, j); }
};
template <class A>
Table<A> T(A& array, KX_INTEGERSET& set1, KX_INTEGERSET& set2) {
  return Table<A>{array, set1, set2};
}

// The elements of `wanted` that each of the tables' sets `sets` holds.
inline KX_SetValue HeldOf(const KX_IntSetValue& wanted, std::initializer_list<KX_INTEGERSET*> sets) {
  KX_SetValue held(wanted);
  for (KX_INTEGERSET* set : sets) held *= set->v();
  return held;
}

// Every element (i, j) of first x second that the table holds, fixed; the
// first index in the outer loop. Only the pairs the table's sets hold are
// walked: counts set far beyond the table's sets (which keep their earlier
// sizes until the next pass) cost no walk over every pair, and a table
// whose sets ask for more elements than the host's arrays may have is
// refused by the host at its first element.
template <class A>
void FixTable(Assigner& a, int statement, const Table<A>& t, const KX_IntSetValue& first,
              const KX_IntSetValue& second) {
  const KX_SetValue rows = HeldOf(first, {&t.set1}), columns = HeldOf(second, {&t.set2});
  for (KX_IntegerSetIter i(rows); i.Next();)
    for (KX_IntegerSetIter j(columns); j.Next();) a(statement, t(i.v(), j.v()).SPEC(), KX_FIXED);
}

// A performance flow table copied into the matching efficiency flow table
// over 1..curves by 1..points, where both hold the element (walked as
// FixTable walks a table).
template <class A>
void CopyTable(Assigner& a, int statement, const Table<A>& target, const Table<A>& source, int curves, int points) {
  const KX_SetValue rows = HeldOf(KX_IntSetValue(1, curves), {&target.set1, &source.set1});
  const KX_SetValue columns = HeldOf(KX_IntSetValue(1, points), {&target.set2, &source.set2});
  for (KX_IntegerSetIter i(rows); i.Next();)
    for (KX_IntegerSetIter j(columns); j.Next();) a(statement, target(i.v(), j.v()), source(i.v(), j.v()).v());
}

// One point of a built-in dimensionless curve: flow, head and efficiency
// relative to the curve's rated point.
struct CurvePoint {
  double flow, head, efficiency;
};

// The ten points of a built-in curve into its three one-index arrays, each
// element its sets hold: the flows in statements first..first+9, the heads
// in the next ten, the efficiencies in the ten after.
template <class A>
void AssignBuiltInCurve(Assigner& a, int first, const CurvePoint (&curve)[10], A& flows, KX_INTEGERSET& flowSet,
                        A& heads, KX_INTEGERSET& headSet, A& efficiencies, KX_INTEGERSET& efficiencySet) {
  for (int i = 1; i <= 10; ++i)
    if (Holds(flowSet, i)) a(first - 1 + i, flows(i), curve[i - 1].flow);
  for (int i = 1; i <= 10; ++i)
    if (Holds(headSet, i)) a(first + 9 + i, heads(i), curve[i - 1].head);
  for (int i = 1; i <= 10; ++i)
    if (Holds(efficiencySet, i)) a(first + 19 + i, efficiencies(i), curve[i - 1].efficiency);
}

// A two-index table as a procedure argument, whatever its element class.
struct TableArg {
  KX_BASE_II* array;
  KX_REALVARIABLE& (*at)(KX_BASE_II&, int, int);
};
template <class A>
KX_REALVARIABLE& At(KX_BASE_II& table, int i, int j) {
  return static_cast<A&>(table)(i, j);
}
template <class A>
TableArg Arg(A& table) {
  return TableArg{&table, &At<A>};
}

// An array argument over (first, second), the first index fastest.
inline void GiveTable(KX_DynamicProcExtensions& a, const TableArg& t, const KX_SetValue& first,
                      const KX_SetValue& second) {
  a.Argument();
  a.SetDimensionSize(first.SetSize());
  a.SetDimensionSize(second.SetSize());
  for (KX_IntegerSetIter j(second); j.Next();)
    for (KX_IntegerSetIter i(first); i.Next();) a.Element(t.at(*t.array, i.v(), j.v()));
}

// An array argument of one index over a set.
template <class A>
void GiveVector(KX_DynamicProcExtensions& a, A& vector, const KX_SetValue& set) {
  a.Argument();
  a.SetDimensionSize(set.SetSize());
  for (KX_IntegerSetIter i(set); i.Next();) a.Element(vector(i.v()));
}

}  // namespace curves
}  // namespace kx
