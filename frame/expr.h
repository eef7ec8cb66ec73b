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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "kvtexp.h"

namespace kx {

// One node of an expression, 16 bytes: an operator keeps its code and
// operand count where a leaf keeps its value.
struct Node {
#define KX_NODE_KIND(kind) kind,
  enum Kind : unsigned char { KX_TREE_NODE_KINDS(KX_NODE_KIND) } kind = Op;
#undef KX_NODE_KIND
  bool textValued = false;  // a string parameter (read as text in comparisons)
  bool run = false;         // an operator closed by OpEndList after its operands
  unsigned char op = 0;     // operator code
  int size = 1;             // nodes of the subtree this node closes
  union {
    KX_VarParam* var = nullptr;
    double real;
    int integer;  // an integer literal, or a loop's current element (Index)
    const char* text;
    int operands;  // of an operator (of a run: as many as it holds)
  };
};
// Nodes are copied as bytes into storage taken for them (Ex::CopyNodes).
static_assert(std::is_trivially_copyable<Node>::value, "a node is copied as its bytes");

class Ex {
 public:
  Ex(KX_VarParam& term) { Leaf(Node::Var).var = &term; }  // a variable, parameter or derivative
  Ex(double value) { Leaf(Node::Real).real = value; }     // a real literal
  Ex(int value) { Leaf(Node::Int).integer = value; }      // an integer literal
  Ex(const Ex& other) { Append(other); }
  Ex(Ex&& other) noexcept { TakeFrom(other); }
  Ex& operator=(const Ex& other);
  Ex& operator=(Ex&& other) noexcept;
  ~Ex() {
    if (!Inline()) Release(m_nodes);
  }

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
  const Node* data() const { return m_nodes; }
  int size() const { return m_size; }

  // Calls visit(node) for every node in prefix order, the order the host
  // receives them; a run's operands are followed by an OpEndList node.
  template <class Visit>
  void Prefix(Visit&& visit) const {
    std::vector<int> scratch;
    Prefix(visit, scratch);
  }
  // The same with a scratch stack the caller keeps from one tree to the next.
  template <class Visit>
  void Prefix(Visit&& visit, std::vector<int>& scratch) const;

  // Value from the members' current values (v), by the operator list's
  // values; text comparisons ignore case.
  double Eval() const;
  // The tree as the host stores it (for its evaluator and printer).
  kvt::Tree ToTree() const {
    kvt::Tree tree;
    tree.reserve(static_cast<std::size_t>(m_size));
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
  // No nodes yet (an operator without operands, or a run being built).
  Ex() = default;
  // The one node of a leaf, of this kind.
  Node& Leaf(Node::Kind kind) {
    Node made;
    made.kind = kind;
    Node& n = m_room.nodes[0];
    CopyNode(made, &n);
    m_size = 1;
    return n;
  }
  // Copies a node as its two words, the header (kind, marks, operator and
  // size) and the value, each read and written whole. A leaf is made so
  // (Leaf) and mostly copied at once into the run or operator it joins: a
  // read of its words then takes them from the writes that made them,
  // where one read across several writes would wait for them to land.
  static void CopyNode(const Node& from, Node* to) {
    static_assert(offsetof(Node, var) == sizeof(std::uint64_t) && sizeof(Node) == 2 * sizeof(std::uint64_t),
                  "a node is a header word and a value word");
    std::uint64_t head, value;
    std::memcpy(&head, &from, sizeof head);
    std::memcpy(&value, reinterpret_cast<const char*>(&from) + sizeof head, sizeof value);
    std::memcpy(static_cast<void*>(to), &head, sizeof head);
    std::memcpy(reinterpret_cast<char*>(to) + sizeof head, &value, sizeof value);
  }
  // Room for at least `count` nodes, growing by at least half so that a
  // chain of operators does not move its nodes at every level.
  void Reserve(int count) {
    if (count > m_capacity) Grow(count);
  }
  void Grow(int count);
  // Storage for nodes is taken without setting them (each is written before
  // it is read), and given back as it was taken.
  static Node* Allocate(int count) {
    return static_cast<Node*>(::operator new[](static_cast<std::size_t>(count) * sizeof(Node)));
  }
  static void Release(Node* nodes) { ::operator delete[](nodes); }
  // Copies `count` nodes to storage that may not hold nodes yet (a node is
  // trivially copyable); the few nodes of a leaf or a small operand one by
  // one, more as one block.
  static void CopyNodes(const Node* from, int count, Node* to) {
    if (count <= kInline)
      for (int k = 0; k < count; ++k) CopyNode(from[k], to + k);
    else
      std::memcpy(static_cast<void*>(to), from, static_cast<std::size_t>(count) * sizeof(Node));
  }
  void Append(const Ex& other) {
    Reserve(m_size + other.m_size);
    CopyNodes(other.m_nodes, other.m_size, m_nodes + m_size);
    m_size += other.m_size;
  }
  void Push(const Node& n) {
    Reserve(m_size + 1);
    CopyNode(n, m_nodes + m_size++);
  }
  // Takes the other's nodes (this one has none of its own in storage).
  void TakeFrom(Ex& other) {
    if (other.Inline()) {
      CopyNodes(other.m_nodes, other.m_size, m_room.nodes);
    } else {
      m_nodes = other.m_nodes;
      m_capacity = other.m_capacity;
      other.m_nodes = other.m_room.nodes;
      other.m_capacity = kInline;
    }
    m_size = other.m_size;
    other.m_size = 0;
  }
  bool Inline() const { return m_nodes == m_room.nodes; }

  // The nodes are kept inside the expression while they fit (a leaf and
  // the small subtrees most operands are), else in storage of its own.
  // The room inside is left unset until nodes are written to it (every
  // expression, a leaf included, is built and moved often).
  static constexpr int kInline = 6;
  union InlineNodes {
    InlineNodes() {}
    Node nodes[kInline];
  };
  InlineNodes m_room;
  Node* m_nodes = m_room.nodes;
  int m_size = 0;
  int m_capacity = kInline;
};

// One pass down a stack of the nodes still to visit, each operator's
// operands pushed from its last back (found by their sizes), so that its
// first is visited next; a run pushes the mark of its OpEndList before them.
// Each node is pushed once and each run's mark once, so the stack never holds
// more than twice the nodes.
template <class Visit>
void Ex::Prefix(Visit&& visit, std::vector<int>& scratch) const {
  constexpr int kEndOfRun = -1;
  if (m_size == 0) return;
  if (scratch.size() < 2 * static_cast<std::size_t>(m_size)) scratch.resize(2 * static_cast<std::size_t>(m_size));
  int* const stack = scratch.data();
  const Node* const nodes = m_nodes;
  Node end;
  end.op = OpEndList;
  int top = 0;
  stack[top++] = m_size - 1;
  while (top > 0) {
    // The visit is made in one place, so that it is compiled into the loop.
    const int at = stack[--top];
    const Node& n = at == kEndOfRun ? end : nodes[at];
    visit(n);
    if (n.kind != Node::Op || at == kEndOfRun) continue;
    if (n.run) stack[top++] = kEndOfRun;
    for (int k = 0, operand = at - 1; k < n.operands; ++k, operand -= nodes[operand].size) stack[top++] = operand;
  }
}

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
  // The same with room for `operands` operands of one node each at least
  // (a run over a set: one operand per element), taken at once rather than
  // grown while the operands come.
  RunBuilder(EOp op, int operands) : RunBuilder(op) { m_nodes.Reserve(std::max(operands, 0) + 1); }
  void Add(Ex operand);
  Ex Close();

 private:
  EOp m_op;
  int m_operands = 0;
  Ex m_nodes;
};

// The run of one term per element of a set.
template <class Iter, class Term>
Ex Run(EOp op, const RQValue& set, Term term) {
  RunBuilder run(op, set.SetSize());
  for (Iter it(set); it.Next();) run.Add(term(it));
  return run.Close();
}
template <class Iter, class Term>
Ex Sum(const RQValue& set, Term term) {
  return Run<Iter>(OpSigma, set, term);
}

}  // namespace kx
