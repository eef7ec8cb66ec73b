#include "kvt_symbolic.h"

#include <new>

namespace kvt {

Sym::Sym(double value) {
  m_head.kind = TreeNode::Real;
  m_head.real = value;
}

Sym::Sym(KX_VarParam& term) {
  m_head.kind = TreeNode::Var;
  m_head.var = &term;
}

Sym& Sym::operator=(const Sym& other) {
  if (other.m_node) ++other.m_node->holders;
  if (m_node) Drop(m_node);
  m_head = other.m_head;
  m_node = other.m_node;
  return *this;
}

namespace {
// The arena operators take their nodes from on this thread, if one lives.
thread_local SymArena* t_arena = nullptr;
}  // namespace

SymArena::SymArena() : m_outer(t_arena) { t_arena = this; }

SymArena::~SymArena() {
  t_arena = m_outer;
  for (void* block : m_blocks) ::operator delete(block);
}

void* SymArena::Room(bool& inArena) {
  SymArena* a = t_arena;
  inArena = a != nullptr;
  if (!a) return ::operator new(sizeof(Sym::Node));
  if (a->m_used == kBlockNodes) {
    a->m_blocks.reserve(a->m_blocks.size() + 1);
    a->m_blocks.push_back(::operator new(kBlockNodes * sizeof(Sym::Node)));
    a->m_used = 0;
  }
  return static_cast<Sym::Node*>(a->m_blocks.back()) + a->m_used++;
}

void Sym::Drop(const Node* n) {
  if (--n->holders != 0) return;
  if (n->inArena)
    n->~Node();  // its operands drop theirs; the arena keeps the storage
  else
    delete n;
}

// The node is made with its first two operands in place; further operands
// are shared only once their storage is had, so a failure to get it gives
// the new node back and leaves every operand as it was.
Sym Sym::Op(EOp op, std::initializer_list<const Sym*> operands) {
  const Sym* const* o = operands.begin();
  const std::size_t count = operands.size();
  const int inlined = count < 2 ? static_cast<int>(count) : 2;
  const Sym none(0.0);
  bool inArena = false;
  void* room = SymArena::Room(inArena);
  Node* n = new (room) Node{1, false, inArena, inlined, {inlined > 0 ? *o[0] : none, inlined > 1 ? *o[1] : none}, {}};
  Sym made(TreeNode{}, n);  // gives the node back if the further operands fail
  if (count > 2) {
    n->listed.reserve(count - 2);
    for (std::size_t i = 2; i < count; ++i) n->listed.push_back(*o[i]);
  }
  made.m_head.kind = TreeNode::Op;
  made.m_head.op = op;
  return made;
}

Sym Sym::Run(EOp op, const std::vector<Sym>& operands) {
  bool inArena = false;
  void* room = SymArena::Room(inArena);
  Node* n = new (room) Node{1, true, inArena, 0, {0.0, 0.0}, {}};
  Sym made(TreeNode{}, n);  // gives the node back if the operands' storage fails
  n->listed = operands;
  made.m_head.kind = TreeNode::Op;
  made.m_head.op = op;
  return made;
}

void Sym::AppendPrefix(Tree& out) const {
  out.push_back(m_head);
  if (!m_node) return;
  const Node& n = *m_node;
  auto operand = [&out](const Sym& o) {
    if (o.m_node)
      o.AppendPrefix(out);
    else
      out.push_back(o.m_head);  // a leaf is its head alone
  };
  for (int i = 0; i < n.inlined; ++i) operand(n.operands[i]);
  for (const Sym& o : n.listed) operand(o);
  if (!n.run) return;
  TreeNode end;
  end.kind = TreeNode::Op;
  end.op = OpEndList;
  out.push_back(end);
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

PlatformEquations::PlatformEquations(KX_ModelType& model, int groupBase, int count)
    : m_model(model), m_sending(false), m_group(groupBase), m_count(count) {}

PlatformEquations::PlatformEquations(KX_ModelType& model, int*& first, int*& second, int groupBase, int count)
    : m_model(model), m_first(&first), m_second(&second), m_sending(true), m_group(groupBase), m_count(count) {}

void PlatformEquations::Eq(const std::string& label, const Sym& residual) {
  m_laid.clear();
  residual.AppendPrefix(m_laid);
  Eq(label.c_str(), m_laid.data(), m_laid.data() + m_laid.size());
}

void PlatformEquations::Eq(const char* label, const TreeNode* begin, const TreeNode* end) {
  ++m_group;
  if (!m_sending) {
    m_model.SetGroupLimits(m_group);
    ++m_count;
    for (const TreeNode* n = begin; n != end; ++n)
      if (n->kind == TreeNode::Var) m_model.AddNonZero(*n->var);
    return;
  }
  m_model.AddEquation(label, m_count, m_group);
  const int index = m_count - 1;
  KX_ModelExtensions& builder = m_model;
  for (const TreeNode* n = begin; n != end; ++n) {
    switch (n->kind) {
      case TreeNode::Op:
        builder.AddOp(static_cast<EOp>(n->op), index);
        break;
      case TreeNode::Var:
        builder.AddTerm(*n->var, *m_first, *m_second, index);
        break;
      case TreeNode::Real:
        builder.AddTerm(n->real, index);
        break;
      default:
        break;  // the base library's equations hold no other leaves
    }
  }
}

}  // namespace kvt
