#include "kvt_symbolic.h"

#include <memory>

namespace kvt {

Sym::Node* Sym::Leaf(TreeNode::Kind kind) {
  Node* n = new Node;
  n->head.kind = kind;
  return n;
}

Sym::Sym(double value) {
  Node* n = Leaf(TreeNode::Real);
  n->head.real = value;
  m_node = n;
}

Sym::Sym(KX_VarParam& term) {
  Node* n = Leaf(TreeNode::Var);
  n->head.var = &term;
  m_node = n;
}

Sym& Sym::operator=(const Sym& other) {
  const Node* kept = Share(other.m_node);
  Drop(m_node);
  m_node = kept;
  return *this;
}

void Sym::Drop(const Node* n) {
  if (--n->holders > 0) return;
  for (const Node* o : n->operands)
    if (o) Drop(o);
  for (const Node* o : n->listed) Drop(o);
  delete n;
}

// The operands' storage is had before any operand is shared: a failure to
// get it gives the new node back and leaves every operand as it was.
Sym Sym::Op(EOp op, std::initializer_list<const Sym*> operands) {
  auto n = std::make_unique<Node>();
  n->head.kind = TreeNode::Op;
  n->head.op = op;
  if (operands.size() > 2) n->listed.reserve(operands.size() - 2);
  std::size_t at = 0;
  for (const Sym* o : operands) {
    if (at < 2)
      n->operands[at++] = Share(o->m_node);
    else
      n->listed.push_back(Share(o->m_node));
  }
  return Sym(n.release());
}

Sym Sym::Run(EOp op, const std::vector<Sym>& operands) {
  auto n = std::make_unique<Node>();
  n->head.kind = TreeNode::Op;
  n->head.op = op;
  n->run = true;
  n->listed.reserve(operands.size());
  for (const Sym& o : operands) n->listed.push_back(Share(o.m_node));
  return Sym(n.release());
}

Sym operator+(const Sym& a, const Sym& b) { return Sym::Op(OpAdd, {&a, &b}); }
Sym operator-(const Sym& a, const Sym& b) { return Sym::Op(OpSub, {&a, &b}); }
Sym operator*(const Sym& a, const Sym& b) { return Sym::Op(OpMul, {&a, &b}); }
Sym operator/(const Sym& a, const Sym& b) { return Sym::Op(OpDiv, {&a, &b}); }
Sym operator-(const Sym& a) { return Sym::Op(OpNeg, {&a}); }
Sym Exp(const Sym& a) { return Sym::Op(OpExp, {&a}); }
Sym Ln(const Sym& a) { return Sym::Op(OpLn, {&a}); }
Sym Sqrt(const Sym& a) { return Sym::Op(OpSqrt, {&a}); }
Sym Max(const Sym& a, const Sym& b) { return Sym::Op(OpMax, {&a, &b}); }
Sym Min(const Sym& a, const Sym& b) { return Sym::Op(OpMin, {&a, &b}); }
Sym Clamp(const Sym& x, double lo, double hi) { return Min(Max(x, lo), hi); }
Sym Floor(const Sym& x, double lo) { return Max(x, lo); }
Sym Sum(const std::vector<Sym>& terms) { return Sym::Run(OpSigma, terms); }

OstrelEquations::OstrelEquations(KX_ModelType& model, int groupBase, int count)
    : m_model(model), m_sending(false), m_group(groupBase), m_count(count) {}

OstrelEquations::OstrelEquations(KX_ModelType& model, int*& first, int*& second, int groupBase, int count)
    : m_model(model), m_first(&first), m_second(&second), m_sending(true), m_group(groupBase), m_count(count) {}

void OstrelEquations::Eq(const std::string& label, const Sym& residual) {
  ++m_group;
  if (!m_sending) {
    m_model.SetGroupLimits(m_group);
    ++m_count;
    residual.Prefix([&](const TreeNode& n) {
      if (n.kind == TreeNode::Var) m_model.AddNonZero(*n.var);
    });
    return;
  }
  m_model.AddEquation(label.c_str(), m_count, m_group);
  const int index = m_count - 1;
  KX_ModelExtensions& builder = m_model;
  residual.Prefix([&](const TreeNode& n) {
    switch (n.kind) {
      case TreeNode::Op:
        builder.AddOp(static_cast<EOp>(n.op), index);
        break;
      case TreeNode::Var:
        builder.AddTerm(*n.var, *m_first, *m_second, index);
        break;
      case TreeNode::Real:
        builder.AddTerm(n.real, index);
        break;
      default:
        break;  // the base library's equations hold no other leaves
    }
  });
}

}  // namespace kvt
