// Accumulators of the numeric functions (Sigma, Prod, Min, Max, UnionFn
// followed by a number): the rules every such function shares. A function
// runs its loops and feeds each term to its accumulator in iteration order.
#pragma once
#include <cfloat>

#include "frame/intrinsics.h"
#include "kvtexp.h"

namespace kx {

// Sum: 0.0, then acc = t + acc.
class SigmaAcc {
 public:
  void Add(double t) { m_acc = t + m_acc; }
  double Result() const { return m_acc; }

 private:
  double m_acc = 0.0;
};

// Product of all terms but the one at position k (-1: all). Take() says
// whether the current element's term is to be evaluated at all.
class ProdAcc {
 public:
  explicit ProdAcc(int k) : m_k(k) {}
  bool Take() { return m_k-- != 0; }
  void Add(double t) { m_acc = t * m_acc; }
  double Result() const { return m_acc; }

 private:
  int m_k;
  double m_acc = 1.0;
};

// Minimum or maximum over all terms (k = -1), or, in selection mode, 1.0 when
// the term at position k equals x and 0.0 otherwise. Add() returns false
// when the loop is to end.
class ExtremumAcc {
 public:
  ExtremumAcc(bool minimum, int k, double x)
      : m_min(minimum), m_select(k != -1), m_k(k), m_x(x), m_acc(minimum ? DBL_MAX : -DBL_MAX) {}
  bool Add(double t) {
    if (!m_select) {
      m_acc = m_min ? ::Min(m_acc, t) : ::Max(m_acc, t);
      return true;
    }
    if (m_k-- == 0) {
      m_acc = (t == m_x) ? 1.0 : 0.0;
      return false;
    }
    return true;
  }
  double Result() const { return m_acc; }

 private:
  bool m_min;
  bool m_select;
  int m_k;
  double m_x;
  double m_acc;
};

// Union of set-valued terms into a function's one result object: the first
// term is assigned, each later one united into it.
class UnionAcc {
 public:
  explicit UnionAcc(KX_SetValue& result) : m_result(result) { m_result.Clear(0); }
  void Add(const KX_SetValue& term) {
    if (m_count++ == 0)
      m_result = term;
    else
      m_result += term;
  }
  KX_SetValue& Result() { return m_result; }

 private:
  KX_SetValue& m_result;
  int m_count = 0;
};

}  // namespace kx
