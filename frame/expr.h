// Expressions as a type states them: built with ordinary operators from
// variables, parameters, literals (integer and real kept apart) and the
// runtime's operators, as one tree. The same tree is announced, sent and, for
// the numeric functions, evaluated; nothing rewrites it.
//
// An expression keeps its nodes in postfix order (each operator after its
// operands, with the size of the subtree it closes), so that joining operands
// under an operator appends to the first operand's nodes instead of copying
// every operand at every level; the walkers give the nodes in the prefix
// order the host receives them.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "kvtexp.h"

namespace kx {

struct Node {
#define KX_NODE_KIND(kind) kind,
  enum Kind : unsigned char { KX_TREE_NODE_KINDS(KX_NODE_KIND) } kind = Op;
#undef KX_NODE_KIND
  bool textValued = false;  // a string parameter (read as text in comparisons)
  bool run = false;         // an operator closed by OpEndList after its operands
  int op = 0;               // operator code
  int size = 1;             // nodes of the subtree this node closes
  int operands = 0;         // of an operator (of a run: as many as it holds)
  union {
    KX_VarParam* var = nullptr;
    double real;
    int integer;  // an integer literal, or a loop's current element (Index)
    const char* text;
  };
};

class Ex {
 public:
  Ex(KX_VarParam& term);  // a variable, parameter or derivative
  Ex(double value);       // a real literal
  Ex(int value);          // an integer literal
  // A text literal (conditions only: compared with a string parameter).
  static Ex Text(const char* text);
  // A string parameter read as its text (conditions only: compared with a
  // text literal).
  static Ex TextOf(KX_STRINGPARAMETER& parameter);
  // The current element of an integer loop, used as a number.
  static Ex Index(const KX_IntegerSetIter& loop);
  // An operator over its operands (their number is the operator's arity);
  // the operands give up their nodes, so none of them may be used after it.
  static Ex Join(EOp op, std::initializer_list<Ex*> operands);

  // The nodes in postfix order.
  const Node* data() const { return m_many.empty() ? &m_one : m_many.data(); }
  int size() const { return m_many.empty() ? 1 : static_cast<int>(m_many.size()); }

  // Calls visit(node) for every node in prefix order, the order the host
  // receives them; a run's operands are followed by an OpEndList node.
  template <class Visit>
  void Prefix(Visit&& visit) const {
    std::vector<int> roots;
    PrefixAt(size() - 1, visit, roots);
  }
  // The same with a scratch stack the caller keeps from one tree to the next.
  template <class Visit>
  void Prefix(Visit&& visit, std::vector<int>& scratch) const {
    scratch.clear();
    PrefixAt(size() - 1, visit, scratch);
  }

  // Value from the members' current values (v), by the operator list's
  // values; text comparisons ignore case.
  double Eval() const;
  // The tree as the host stores it (for its evaluator and printer).
  kvt::Tree ToTree() const {
    kvt::Tree tree;
    tree.reserve(static_cast<std::size_t>(size()));
    Prefix([&](const Node& n) {
      kvt::TreeNode t;
      t.kind = static_cast<kvt::TreeNode::Kind>(n.kind);
      t.op = n.op;
      switch (n.kind) {
        case Node::Op:
          break;
        case Node::Var:
          t.var = n.var;
          break;
        case Node::Real:
          t.real = n.real;
          break;
        case Node::Int:
        case Node::Index:
          t.integer = n.integer;
          break;
        case Node::Text:
          t.text = n.text;
          break;
      }
      tree.push_back(t);
    });
    return tree;
  }

 private:
  friend class RunBuilder;
  explicit Ex(std::vector<Node>&& nodes) : m_many(std::move(nodes)) {}
  explicit Ex(const Node& one) : m_one(one) {}
  // Moves the nodes into `to` (the first operand gives its buffer).
  void AppendTo(std::vector<Node>& to);

  template <class Visit>
  void PrefixAt(int root, Visit& visit, std::vector<int>& roots) const {
    const Node* nodes = data();
    const Node& n = nodes[root];
    visit(n);
    if (n.kind != Node::Op) return;
    // The operands' roots, found from the last one back by their sizes.
    const std::size_t base = roots.size();
    for (int k = 0, at = root - 1; k < n.operands; ++k, at -= nodes[at].size) roots.push_back(at);
    for (std::size_t k = roots.size(); k > base; --k) PrefixAt(roots[k - 1], visit, roots);
    roots.resize(base);
    if (n.run) {
      Node end;
      end.op = OpEndList;
      visit(end);
    }
  }

  // Nodes: the single node of a leaf in m_one, else all of them in m_many.
  std::vector<Node> m_many;
  Node m_one;
};

Ex operator+(Ex a, Ex b);
Ex operator-(Ex a, Ex b);
Ex operator*(Ex a, Ex b);
Ex operator/(Ex a, Ex b);
Ex operator-(Ex a);  // OpNeg
Ex operator+(Ex a);  // OpPlus
Ex Pow(Ex base, Ex exponent);
Ex Sqr(Ex a);
Ex Sqrt(Ex a);
Ex Exp(Ex a);
Ex Ln(Ex a);
Ex Log10(Ex a);
Ex Abs(Ex a);
Ex Sin(Ex a);
Ex Cos(Ex a);
Ex Tanh(Ex a);
Ex Max(Ex a, Ex b);
Ex Min(Ex a, Ex b);
Ex Delay(Ex value, Ex time);
Ex Time();
// Conditions (9 and 10 strict, 11 and 12 not).
Ex Gt(Ex a, Ex b);
Ex Lt(Ex a, Ex b);
Ex Ge(Ex a, Ex b);
Ex Le(Ex a, Ex b);
Ex Eq(const char* text, KX_STRINGPARAMETER& parameter);
Ex Ne(const char* text, KX_STRINGPARAMETER& parameter);
Ex And(Ex a, Ex b);
Ex Or(Ex a, Ex b);

// A run (sum, product, maximum or minimum of any number of operands), closed
// by OpEndList. An empty run is the operator followed by OpEndList.
class RunBuilder {
 public:
  explicit RunBuilder(EOp op);
  void Add(Ex operand);
  Ex Close();

 private:
  EOp m_op;
  int m_operands = 0;
  std::vector<Node> m_nodes;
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
