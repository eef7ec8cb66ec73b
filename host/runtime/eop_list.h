// The operators of expression trees and the kinds of their nodes, each
// stated once. Everything that needs them is generated from these lists: the
// EOp codes, the node kinds of the library's expressions and of the host's
// trees, the host's operator table (tree checker, printer) and the numeric
// value and partial derivatives, which each side compiles for itself from
// the templates below (for the scalar type it needs), so that a model
// library evaluates its own expressions without calling into the host.
#pragma once
#include <cfloat>
#include <cmath>

// Templates every side instantiates for itself: local to each shared object.
#define KX_EOP_LOCAL __attribute__((visibility("hidden")))

// Kinds of tree nodes: an operator, or a leaf (a variable or parameter, a
// real literal, an integer literal, a text literal compared in conditions,
// the current element of an integer loop).
#define KX_TREE_NODE_KINDS(X) X(Op) X(Var) X(Real) X(Int) X(Text) X(Index)

// One line per operator:
//   X(name, code, printed symbol, arity, printed form, precedence, logical,
//     value, partial derivative)
// arity: operands; -1 for a run (any number of operands closed by
//   OpEndList). Form and precedence drive the infix printer (a higher
//   precedence binds tighter); logical operators occur in conditions only.
// value and partial are expressions in the operand values a[0] .. a[n-1] of
//   scalar type S and, for the partial, the operand index i. Runs fold in
//   operand order. The stand-in host keeps no history: a delayed value is the
//   current value, its derivative follows the first operand. A comparison's
//   value is 1 when it holds, else 0: OpGt and OpLt are strict; OpLt holds
//   exactly when OpGe fails, OpLe exactly when OpGt fails.
#define KX_EOP_LIST(X)                                                                                      \
  X(OpEndList, 0, ")", 0, EndList, 0, false, S(0), S(0))                                                    \
  X(OpPlus, 1, "+", 1, Prefix, 7, false, a[0], S(1))                                                        \
  X(OpAnd, 5, "and", 2, Infix, 1, true, Truth(a[0] != S(0) && a[1] != S(0)), S(0))                          \
  X(OpOr, 6, "or", 2, Infix, 0, true, Truth(a[0] != S(0) || a[1] != S(0)), S(0))                            \
  X(OpEq, 8, "==", 2, Infix, 2, true, Truth(a[0] == a[1]), S(0))                                            \
  X(OpGt, 9, ">", 2, Infix, 2, true, Truth(a[0] > a[1]), S(0))                                              \
  X(OpLt, 10, "<", 2, Infix, 2, true, Truth(a[0] < a[1]), S(0))                                             \
  X(OpGe, 11, ">=", 2, Infix, 2, true, Truth(a[0] >= a[1]), S(0))                                           \
  X(OpLe, 12, "<=", 2, Infix, 2, true, Truth(a[0] <= a[1]), S(0))                                           \
  X(OpNe, 13, "!=", 2, Infix, 2, true, Truth(a[0] != a[1]), S(0))                                           \
  X(OpNeg, 15, "-", 1, Prefix, 7, false, -a[0], S(-1))                                                      \
  X(OpAdd, 19, "+", 2, Infix, 4, false, a[0] + a[1], S(1))                                                  \
  X(OpSub, 20, "-", 2, Infix, 4, false, a[0] - a[1], i == 0 ? S(1) : S(-1))                                 \
  X(OpMul, 21, "*", 2, Infix, 5, false, a[0] * a[1], i == 0 ? a[1] : a[0])                                  \
  X(OpDiv, 22, "/", 2, Infix, 5, false, a[0] / a[1], i == 0 ? S(1) / a[1] : -a[0] / (a[1] * a[1]))          \
  X(OpPow, 24, "^", 2, Infix, 6, false, pow(a[0], a[1]), PowPartial(a, i))                                  \
  X(OpSin, 26, "sin", 1, Function, 9, false, sin(a[0]), cos(a[0]))                                          \
  X(OpCos, 27, "cos", 1, Function, 9, false, cos(a[0]), -sin(a[0]))                                         \
  X(OpTanh, 34, "tanh", 1, Function, 9, false, tanh(a[0]), S(1) - tanh(a[0]) * tanh(a[0]))                  \
  X(OpSqrt, 35, "sqrt", 1, Function, 9, false, sqrt(a[0]), S(0.5) / sqrt(a[0]))                             \
  X(OpExp, 36, "exp", 1, Function, 9, false, exp(a[0]), exp(a[0]))                                          \
  X(OpLn, 37, "ln", 1, Function, 9, false, log(a[0]), S(1) / a[0])                                          \
  X(OpLog10, 38, "log10", 1, Function, 9, false, log10(a[0]), S(1) / (a[0] * log(S(10))))                   \
  X(OpAbs, 39, "abs", 1, Function, 9, false, fabs(a[0]), a[0] < S(0) ? S(-1) : S(1))                        \
  X(OpSqr, 40, "sqr", 1, Function, 9, false, a[0] * a[0], S(2) * a[0])                                      \
  X(OpSigma, 44, "sigma", -1, Run, 9, false, Sigma(a, n), S(1))                                             \
  X(OpProduct, 45, "product", -1, Run, 9, false, ProductBut(a, n, -1), ProductBut(a, n, i))                 \
  X(OpMaxList, 46, "maxlist", -1, Run, 9, false, MaxList(a, n), Truth(ArgMax(a, n) == i))                   \
  X(OpMinList, 47, "minlist", -1, Run, 9, false, MinList(a, n), Truth(ArgMin(a, n) == i))                   \
  X(OpTime, 55, "time", 0, Nullary, 9, false, S(0), S(0))                                                   \
  X(OpDelay, 57, "delay", 2, Function, 9, false, a[0], Truth(i == 0))                                       \
  X(OpMax, 98, "max", 2, Function, 9, false, a[0] >= a[1] ? a[0] : a[1], Truth((a[0] >= a[1]) == (i == 0))) \
  X(OpMin, 99, "min", 2, Function, 9, false, a[0] <= a[1] ? a[0] : a[1], Truth((a[0] <= a[1]) == (i == 0)))

#define KX_EOP_ENUMERATOR(name, code, ...) name = code,
enum EOp { KX_EOP_LIST(KX_EOP_ENUMERATOR) };
#undef KX_EOP_ENUMERATOR

// Arity of an operator code (-1 for a run); false in `known` for a code that
// is not an operator.
KX_EOP_LOCAL constexpr int EOpArity(int code, bool& known) {
  known = true;
  switch (code) {
#define KX_EOP_ARITY(name, code, symbol, arity, ...) \
  case name:                                         \
    return arity;
    KX_EOP_LIST(KX_EOP_ARITY)
#undef KX_EOP_ARITY
  }
  known = false;
  return 0;
}

// Value and partial derivatives of the operators over a scalar type S (double
// where trees are evaluated; a wider type where they are checked).
template <class S>
struct KX_EOP_LOCAL EOpMath {
  // Value of operator `code` from its n operand values; 0 for a code that is
  // not an operator. OpTime's value is the caller's to supply.
  static S Value(int code, const S* a, int n) {
    using std::cos, std::exp, std::fabs, std::log, std::log10, std::pow, std::sin, std::sqrt, std::tanh;
    (void)a;
    (void)n;
    switch (code) {
#define KX_EOP_VALUE(name, code, symbol, arity, form, precedence, logical, value, partial) \
  case name:                                                                               \
    return value;
      KX_EOP_LIST(KX_EOP_VALUE)
#undef KX_EOP_VALUE
    }
    return S(0);
  }

  // Partial derivative of operator `code` with respect to operand i.
  static S Partial(int code, const S* a, int n, int i) {
    using std::cos, std::exp, std::fabs, std::log, std::log10, std::pow, std::sin, std::sqrt, std::tanh;
    (void)a;
    (void)n;
    (void)i;
    switch (code) {
#define KX_EOP_PARTIAL(name, code, symbol, arity, form, precedence, logical, value, partial) \
  case name:                                                                                 \
    return partial;
      KX_EOP_LIST(KX_EOP_PARTIAL)
#undef KX_EOP_PARTIAL
    }
    return S(0);
  }

 private:
  static S Truth(bool b) { return b ? S(1) : S(0); }
  static S PowPartial(const S* a, int i) {
    using std::log, std::pow;
    if (i == 0) return a[1] == S(0) ? S(0) : a[1] * pow(a[0], a[1] - S(1));
    return a[0] > S(0) ? pow(a[0], a[1]) * log(a[0]) : S(0);
  }
  static S Sigma(const S* a, int n) {
    S acc = S(0);
    for (int k = 0; k < n; ++k) acc = a[k] + acc;
    return acc;
  }
  // Product of all operands but operand `but` (-1: of all).
  static S ProductBut(const S* a, int n, int but) {
    S acc = S(1);
    for (int k = 0; k < n; ++k)
      if (k != but) acc = a[k] * acc;
    return acc;
  }
  static S MaxList(const S* a, int n) {
    S acc = S(-DBL_MAX);
    for (int k = 0; k < n; ++k) acc = a[k] > acc ? a[k] : acc;
    return acc;
  }
  static S MinList(const S* a, int n) {
    S acc = S(DBL_MAX);
    for (int k = 0; k < n; ++k) acc = a[k] < acc ? a[k] : acc;
    return acc;
  }
  static int ArgMax(const S* a, int n) {
    int best = 0;
    for (int k = 1; k < n; ++k)
      if (a[k] > a[best]) best = k;
    return best;
  }
  static int ArgMin(const S* a, int n) {
    int best = 0;
    for (int k = 1; k < n; ++k)
      if (a[k] < a[best]) best = k;
    return best;
  }
};
