// The one evaluator of runs at current values, which every numeric function
// (Sigma, Prod, Min, Max followed by a number) whose aggregate an equation
// sends uses. The type gives the run one builder, which the equation
// section and the function both call, and the function is
//   double KX_T::Sigma123(KX_StringSetIter& i) {
//     return kx::RunValue(*this, [&](EqnSink& s) { return SomeRun(*this, s, i.v()); });
//   }
// The builder is run against an announcing sink of the model (WithRunSink),
// so that what it reads to shape the run (sets, options) it reads through v;
// the run is then evaluated from the current values: whole (RunValue), or
// term by term by the accumulator's rules (SigmaOf, ProdOf, MinOf, MaxOf,
// and ProdOfTerms / ExtremumOfTerms for builders that hand over their terms
// one at a time). A term changed in the builder changes both.
#pragma once
#include <utility>
#include <vector>

#include "frame/equations.h"
#include "frame/numeric.h"

namespace kx {

// Runs use(s) on an announcing sink of the model and gives what it gives:
// the one place where a numeric function's sink is made.
template <class Model, class Use>
auto WithRunSink(Model& model, Use use) -> decltype(use(std::declval<EqnSink&>())) {
  EqnSink s(model, model, 0, 0);
  return use(s);
}

// The value of the run build(s) makes, from current values.
template <class Model, class Build>
double RunValue(Model& model, Build build) {
  return WithRunSink(model, [&](EqnSink& s) { return build(s).Eval(); });
}

// The product of the terms that terms(s, add) hands to add, but the one at
// position k (-1: none); a term left out is not evaluated.
template <class Model, class Terms>
double ProdOfTerms(Model& model, int k, Terms terms) {
  return WithRunSink(model, [&](EqnSink& s) {
    ProdAcc acc(k);
    terms(s, [&](const Ex& t) {
      if (acc.Take()) acc.Add(t.Eval());
    });
    return acc.Result();
  });
}

// The minimum (maximum) of the terms that terms(s, add) hands to add, or in
// selection mode (k != -1) whether the term at position k equals x; the
// terms after the selected one are not evaluated.
template <class Model, class Terms>
double ExtremumOfTerms(Model& model, bool minimum, int k, double x, Terms terms) {
  return WithRunSink(model, [&](EqnSink& s) {
    ExtremumAcc acc(minimum, k, x);
    bool open = true;
    terms(s, [&](const Ex& t) {
      if (open) open = acc.Add(t.Eval());
    });
    return acc.Result();
  });
}

// The values of an expression's root operands, in order (of a run: one per
// term), from the current values as Ex::Eval gives them; none for a leaf.
std::vector<double> OperandValues(const Ex& e);

// The numeric functions of runs (above): `build` takes the sink and returns
// the run, each of whose operands is one term.
template <class Model, class Build>
double SigmaOf(Model& model, Build build) {
  return WithRunSink(model, [&](EqnSink& s) {
    SigmaAcc acc;
    for (double t : OperandValues(build(s))) acc.Add(t);
    return acc.Result();
  });
}
template <class Model, class Build>
double ProdOf(Model& model, int k, Build build) {
  return WithRunSink(model, [&](EqnSink& s) {
    ProdAcc acc(k);
    for (double t : OperandValues(build(s)))
      if (acc.Take()) acc.Add(t);
    return acc.Result();
  });
}
template <class Model, class Build>
double ExtremumOf(Model& model, bool minimum, int k, double x, Build build) {
  return WithRunSink(model, [&](EqnSink& s) {
    ExtremumAcc acc(minimum, k, x);
    for (double t : OperandValues(build(s)))
      if (!acc.Add(t)) break;
    return acc.Result();
  });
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
