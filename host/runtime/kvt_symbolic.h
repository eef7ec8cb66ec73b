// Expressions of the platform's own equations (the system and base
// libraries'): real-valued prefix trees over members, built with ordinary
// operators so that the ideal property relations (kvt_thermo.h), written
// once for any number type, state the property submodels' equations.
// PlatformEquations sends them: announced in SetUpEquations, sent in
// JacPattern, one statement for both.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "kvt_model.h"

namespace kvt {

// An expression is its head (an operator, or a literal or member leaf) and,
// for an operator, a node holding its operands. A leaf needs no node, so a
// literal or member costs no allocation. The node is shared: building a
// larger expression from smaller ones copies no subtree, and a subexpression
// used twice (the temperature in every component's term) is held once. The
// prefix tree is laid out when the equation is stated (AppendPrefix). The
// nodes count their holders without atomics: an expression is built and
// sent on one thread.
class SymArena;
class Sym {
 public:
  Sym(double value);       // a real literal
  Sym(KX_VarParam& term);  // a variable or parameter
  Sym(const Sym& other);
  Sym& operator=(const Sym& other);
  ~Sym();
  static Sym Op(EOp op, std::initializer_list<const Sym*> operands);
  // A run (OpSigma ...) of the operands, closed by OpEndList.
  static Sym Run(EOp op, const std::vector<Sym>& operands);
  // Appends the prefix tree, node by node, to out.
  void AppendPrefix(Tree& out) const;

 private:
  friend class SymArena;
  struct Node;
  Sym(const TreeNode& head, const Node* node) : m_head(head), m_node(node) {}
  static void Drop(const Node* n);
  TreeNode m_head;
  const Node* m_node = nullptr;  // an operator's operands; null for a leaf
};

// An operator's operands.
struct Sym::Node {
  mutable int holders = 1;
  bool run = false;              // closed by OpEndList
  bool inArena = false;          // its storage is a SymArena's
  int inlined = 0;               // how many of `operands` are in use
  Sym operands[2] = {0.0, 0.0};  // an operator's first two
  std::vector<Sym> listed;       // a run's, or an operator's beyond two
};

// Storage for the operator nodes of the expressions built on this thread
// while it lives: while an arena lives, operators take their nodes from its
// blocks instead of one heap allocation each, and a node that is dropped
// is destroyed in place; the blocks go back with the arena. An equation
// section's expressions are built, laid out and dropped inside one (the
// arena is made before them and so outlives them). Arenas nest; on leaving
// one, the one it was made in is current again.
class SymArena {
 public:
  SymArena();
  ~SymArena();
  SymArena(const SymArena&) = delete;
  SymArena& operator=(const SymArena&) = delete;

 private:
  friend class Sym;
  // Room for one node: from the arena of this thread that lives (inArena),
  // else from the heap.
  static void* Room(bool& inArena);
  static constexpr std::size_t kBlockNodes = 256;
  SymArena* m_outer;
  std::vector<void*> m_blocks;
  std::size_t m_used = kBlockNodes;  // nodes handed out of the last block
};

inline Sym::Sym(const Sym& other) : m_head(other.m_head), m_node(other.m_node) {
  if (m_node) ++m_node->holders;
}
inline Sym::~Sym() {
  if (m_node) Drop(m_node);
}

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

// The equation section of one of the platform's own models (a system- or
// base-library class), run once against the announcing side (SetUpEquations)
// and once against the sending side (JacPattern). Each equation has a group
// of its own above the group base.
class PlatformEquations {
 public:
  // Announcing.
  PlatformEquations(KX_ModelType& model, int groupBase, int count);
  // Sending.
  PlatformEquations(KX_ModelType& model, int*& first, int*& second, int groupBase, int count);

  // One equation: residual = 0.
  void Eq(const std::string& label, const Sym& residual);
  // One equation laid out in prefix order, the nodes [begin, end).
  void Eq(const char* label, const TreeNode* begin, const TreeNode* end);
  int Count() const { return m_count; }

 private:
  KX_ModelType& m_model;
  int** m_first = nullptr;
  int** m_second = nullptr;
  bool m_sending;
  int m_group;
  int m_count;
  Tree m_laid;  // the prefix tree of an equation given as an expression
};

}  // namespace kvt
