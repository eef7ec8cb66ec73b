// Numeric functions of runs. A numeric function whose aggregate an equation
// sends evaluates the very run the equation builds: the type gives the run
// one builder, which the equation section and the function both call, and
// the function is
//   double KX_T::Sigma123(KX_StringSetIter& i) {
//     return kx::SigmaOf(*this, [&](EqnSink& s) { return SomeRun(*this, s, i.v()); });
//   }
// The builder is run against an announcing sink, so that what it reads to
// shape the run (sets, options) it reads through v; the terms are then
// evaluated from the current values by the accumulator's rules (SigmaOf,
// ProdOf, MinOf, MaxOf). A term changed in the builder changes both.
#pragma once
#include <vector>

#include "frame/equations.h"
#include "frame/numeric.h"

namespace kx {

// The values of an expression's root operands, in order (of a run: one per
// term), from the current values as Ex::Eval gives them; none for a leaf.
std::vector<double> OperandValues(const Ex& e);

// The numeric functions of runs (above): `build` takes the sink and returns
// the run, each of whose operands is one term.
template <class Model, class Build>
double SigmaOf(Model& model, Build build) {
  EqnSink s(model, model, 0, 0);
  SigmaAcc acc;
  for (double t : OperandValues(build(s))) acc.Add(t);
  return acc.Result();
}
template <class Model, class Build>
double ProdOf(Model& model, int k, Build build) {
  EqnSink s(model, model, 0, 0);
  ProdAcc acc(k);
  for (double t : OperandValues(build(s)))
    if (acc.Take()) acc.Add(t);
  return acc.Result();
}
template <class Model, class Build>
double ExtremumOf(Model& model, bool minimum, int k, double x, Build build) {
  EqnSink s(model, model, 0, 0);
  ExtremumAcc acc(minimum, k, x);
  for (double t : OperandValues(build(s)))
    if (!acc.Add(t)) break;
  return acc.Result();
}
template <class Model, class Build>
double MinOf(Model& model, int k, double x, Build build) {
  return ExtremumOf(model, true, k, x, build);
}
template <class Model, class Build>
double MaxOf(Model& model, int k, double x, Build build) {
  return ExtremumOf(model, false, k, x, build);
}

}  // namespace kx
