// Expressions as a type states them: built with ordinary operators from
// variables, parameters, literals (integer and real kept apart) and the
// runtime's operators, as one prefix tree. The same tree is announced, sent
// and, for the numeric functions, evaluated; nothing rewrites it.
#pragma once
#include <initializer_list>
#include <vector>

#include "kvtexp.h"

namespace kx {

struct Node {
  enum Kind : unsigned char { Op, Var, Real, Int, Text, Index } kind;
  int op = 0;
  KX_VarParam* var = nullptr;
  double real = 0.0;
  int integer = 0;
  const char* text = nullptr;
};

class Ex {
 public:
  Ex(KX_VarParam& term);  // a variable, parameter or derivative
  Ex(double value);       // a real literal
  Ex(int value);          // an integer literal
  // A text literal (conditions only: compared with a string parameter).
  static Ex Text(const char* text);
  // The current element of an integer loop, used as a number.
  static Ex Index(const KX_IntegerSetIter& loop);
  // An operator node with its operands (fixed arity).
  static Ex Op(EOp op, std::initializer_list<const Ex*> operands);

  const std::vector<Node>& nodes() const { return m_nodes; }
  // Value from the members' current values (v), by the runtime's operator
  // table; text comparisons ignore case.
  double Eval() const;
  // The tree as the host stores it (for its evaluator and printer).
  kvt::Tree ToTree() const;

 private:
  friend class RunBuilder;
  Ex() = default;
  std::vector<Node> m_nodes;
};

Ex operator+(const Ex& a, const Ex& b);
Ex operator-(const Ex& a, const Ex& b);
Ex operator*(const Ex& a, const Ex& b);
Ex operator/(const Ex& a, const Ex& b);
Ex operator-(const Ex& a);  // OpNeg
Ex operator+(const Ex& a);  // OpPlus
Ex Pow(const Ex& base, const Ex& exponent);
Ex Sqr(const Ex& a);
Ex Sqrt(const Ex& a);
Ex Exp(const Ex& a);
Ex Ln(const Ex& a);
Ex Log10(const Ex& a);
Ex Abs(const Ex& a);
Ex Sin(const Ex& a);
Ex Cos(const Ex& a);
Ex Tanh(const Ex& a);
Ex Max(const Ex& a, const Ex& b);
Ex Min(const Ex& a, const Ex& b);
Ex Delay(const Ex& value, const Ex& time);
Ex Time();
// Conditions (9 and 10 strict, 11 and 12 not).
Ex Gt(const Ex& a, const Ex& b);
Ex Lt(const Ex& a, const Ex& b);
Ex Ge(const Ex& a, const Ex& b);
Ex Le(const Ex& a, const Ex& b);
Ex Eq(const char* text, KX_STRINGPARAMETER& parameter);
Ex Ne(const char* text, KX_STRINGPARAMETER& parameter);
Ex And(const Ex& a, const Ex& b);
Ex Or(const Ex& a, const Ex& b);

// A run (sum, product, maximum or minimum of any number of operands), closed
// by OpEndList. An empty run is the operator followed by OpEndList.
class RunBuilder {
 public:
  explicit RunBuilder(EOp op);
  void Add(const Ex& operand);
  Ex Close();

 private:
  Ex m_ex;
};

// The run of one term per element of a set.
template <class Iter, class Term>
Ex Run(EOp op, const RQValue& set, Term term) {
  RunBuilder run(op);
  for (Iter it(set); it.Next();) run.Add(term(it));
  return run.Close();
}
template <class Iter, class Term>
Ex Sum(const RQValue& set, Term term) {
  return Run<Iter>(OpSigma, set, term);
}

}  // namespace kx
