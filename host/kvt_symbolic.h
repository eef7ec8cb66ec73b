// Expressions of the base library's own equations: real-valued prefix trees
// over members, built with ordinary operators so that the ideal property
// relations (kvt_thermo.h), written once for any number type, state the
// property submodels' equations. OstrelEquations sends them: announced in
// SetUpEquations, sent in JacPattern, one statement for both.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "kvt_model.h"

namespace kvt {

// An expression is a node that shares its operands: building a larger
// expression from smaller ones copies no subtree, and a subexpression used
// twice (the temperature in every component's term) is held once. The prefix
// tree is laid out when the equation is sent. The nodes count their holders
// without atomics: an expression is built and sent on one thread.
class Sym {
 public:
  Sym(double value);       // a real literal
  Sym(KX_VarParam& term);  // a variable or parameter
  Sym(const Sym& other) : m_node(other.m_node) { ++m_node->holders; }
  Sym& operator=(const Sym& other);
  ~Sym() { Drop(m_node); }
  static Sym Op(EOp op, std::initializer_list<const Sym*> operands);
  // A run (OpSigma ...) of the operands, closed by OpEndList.
  static Sym Run(EOp op, const std::vector<Sym>& operands);
  // Calls visit(node) for each node of the prefix tree, in order.
  template <class Visit>
  void Prefix(Visit&& visit) const {
    PrefixAt(*m_node, visit);
  }

 private:
  struct Node {
    TreeNode head;
    mutable int holders = 1;
    bool run = false;                 // operands closed by OpEndList
    const Node* operands[2] = {};     // an operator's first two
    std::vector<const Node*> listed;  // a run's, or an operator's beyond two
  };
  explicit Sym(Node* node) : m_node(node) {}
  static Node* Leaf(TreeNode::Kind kind);
  static const Node* Share(const Node* n) {
    ++n->holders;
    return n;
  }
  static void Drop(const Node* n);
  template <class Visit>
  static void PrefixAt(const Node& n, Visit& visit) {
    visit(n.head);
    for (const Node* o : n.operands)
      if (o) PrefixAt(*o, visit);
    for (const Node* o : n.listed) PrefixAt(*o, visit);
    if (!n.run) return;
    TreeNode end;
    end.kind = TreeNode::Op;
    end.op = OpEndList;
    visit(end);
  }
  const Node* m_node;
};

Sym operator+(const Sym& a, const Sym& b);
Sym operator-(const Sym& a, const Sym& b);
Sym operator*(const Sym& a, const Sym& b);
Sym operator/(const Sym& a, const Sym& b);
Sym operator-(const Sym& a);
Sym Exp(const Sym& a);
Sym Ln(const Sym& a);
Sym Sqrt(const Sym& a);
Sym Max(const Sym& a, const Sym& b);
Sym Min(const Sym& a, const Sym& b);
// The value held within [lo, hi].
Sym Clamp(const Sym& x, double lo, double hi);
// The value held at or above lo.
Sym Floor(const Sym& x, double lo);
Sym Sum(const std::vector<Sym>& terms);

// The equation section of a base-library model, run once against the
// announcing side (SetUpEquations) and once against the sending side
// (JacPattern). Each equation has a group of its own above the group base.
class OstrelEquations {
 public:
  // Announcing.
  OstrelEquations(KX_ModelType& model, int groupBase, int count);
  // Sending.
  OstrelEquations(KX_ModelType& model, int*& first, int*& second, int groupBase, int count);

  // One equation: residual = 0.
  void Eq(const std::string& label, const Sym& residual);
  int Count() const { return m_count; }

 private:
  KX_ModelType& m_model;
  int** m_first = nullptr;
  int** m_second = nullptr;
  bool m_sending;
  int m_group;
  int m_count;
};

}  // namespace kvt
