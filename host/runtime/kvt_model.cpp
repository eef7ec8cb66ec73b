#include "kvt_model.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_equation_budget.h"
#include "kvt_inert.h"
#include "kvt_multiport.h"
#include "kvt_session.h"

int KX_ModelType::m_stLastGroup = 0;

namespace kvt {
namespace {
// What the session keeps for the models: the pattern buffers JacPattern
// writes into, the simulation time, and the connections made by assignments.
struct ModelState {
  int* first = nullptr;
  int* firstEnd = nullptr;
  int* second = nullptr;
  int* secondEnd = nullptr;
  double time = 0.0;
  std::vector<ConnectionRecord> connections;
};
ModelState& Models() { return CurrentSession().Get<ModelState>(); }
// Marks an integer loop-index leaf in announced and sent sequences.
const char kIndexLeaf = 0;

std::vector<ConnectionRecord>& ConnectionStore() { return Models().connections; }

std::string RealText(double x) {
  std::string s = kvt::FormatReal(x);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// ---- walking a prefix tree

struct Walker {
  const Tree& tree;
  std::size_t pos = 0;
  std::string error;
  explicit Walker(const Tree& t) : tree(t) {}
  bool AtEnd() const { return pos >= tree.size(); }
};

// Checks the subtree at w.pos; returns false on the first fault.
bool CheckNode(Walker& w) {
  if (w.AtEnd()) {
    w.error = "the tree ends before all operands were sent";
    return false;
  }
  const TreeNode& n = w.tree[w.pos++];
  if (n.kind != TreeNode::Op) return true;
  const OpInfo* info = FindOp(n.op);
  if (!info) {
    w.error = "unknown operator code " + std::to_string(n.op);
    return false;
  }
  if (info->kind == OpKind::EndList) {
    w.error = "OpEndList outside a run";
    return false;
  }
  if (info->arity < 0) {
    for (;;) {
      if (w.AtEnd()) {
        w.error = std::string(info->name) + " run not closed by OpEndList";
        return false;
      }
      const TreeNode& m = w.tree[w.pos];
      if (m.kind == TreeNode::Op && m.op == OpEndList) {
        ++w.pos;
        return true;
      }
      if (!CheckNode(w)) return false;
    }
  }
  for (int i = 0; i < info->arity; ++i) {
    if (w.AtEnd()) {
      w.error =
          std::string(info->name) + " expects " + std::to_string(info->arity) + " operands, got " + std::to_string(i);
      return false;
    }
    if (w.tree[w.pos].kind == TreeNode::Op && w.tree[w.pos].op == OpEndList) {
      w.error = std::string(info->name) + " expects " + std::to_string(info->arity) +
                " operands, got OpEndList after " + std::to_string(i);
      return false;
    }
    const std::size_t operand = w.pos;
    if (!CheckNode(w)) return false;
    // A divisor that is a literal zero divides by zero at every state.
    const TreeNode& d = w.tree[operand];
    if (n.op == OpDiv && i == 1 &&
        ((d.kind == TreeNode::Real && d.real == 0.0) || (d.kind == TreeNode::Int && d.integer == 0))) {
      w.error = "divides by a literal zero";
      return false;
    }
  }
  return true;
}

// What each code a node's byte holds is, as the operator table gives it:
// its operands (kRunShape: a run), the end of a run, or no operator.
constexpr int kCodes = 256;
constexpr signed char kRunShape = -1, kEndShape = -2, kUnknownShape = -3;
struct Shapes {
  signed char of[kCodes];
};
constexpr Shapes MakeShapes() {
  Shapes a{};
  for (int code = 0; code < kCodes; ++code) a.of[code] = kUnknownShape;
#define KX_OP_SHAPE(name, code, symbol, arity, form, ...) \
  a.of[code] = OpKind::form == OpKind::EndList ? kEndShape : static_cast<signed char>(arity < 0 ? kRunShape : arity);
  KX_EOP_LIST(KX_OP_SHAPE)
#undef KX_OP_SHAPE
  return a;
}
constexpr Shapes kShapes = MakeShapes();
inline int ShapeOf(int code) {
  return static_cast<unsigned>(code) < static_cast<unsigned>(kCodes) ? kShapes.of[code] : kUnknownShape;
}

// Whether nodes given one by one in prefix order make one complete tree in
// which CheckNode finds no fault, without recursion and without a stack of
// the operators: the operands the open operators of fixed arity still take
// in the innermost open run (or at the root, which takes one), each open
// run keeping those of the level around it. A tree with a division and a
// literal zero (which operand the zero is, is not followed), or with runs
// nested deeper than kRuns, is left to CheckNode, which names any fault.
struct TreeShape {
  int need = 1;
  int runs = 0;
  static constexpr int kRuns = 32;
  int around[kRuns];
  bool broken = false;  // a node no complete tree holds there, or runs nested too deep
  bool divides = false, zero = false;

  void Start() {
    need = 1;
    runs = 0;
    broken = divides = zero = false;
  }
  bool Complete() const { return !broken && runs == 0 && need == 0 && !(divides && zero); }
  // A node that is an operand: of the open operator that still takes one,
  // else of the innermost open run; at the root, past a complete tree.
  void Operand() {
    if (need > 0)
      --need;
    else if (runs == 0)
      broken = true;
  }
  // A leaf, a literal zero or not.
  void Leaf(bool literalZero) {
    Operand();
    zero |= literalZero;
  }
  // An operator node of the shape ShapeOf gives its code.
  void Op(const TreeNode& n, int shape) {
    if (shape == kEndShape) {
      // It closes the innermost run, whose last operand is complete.
      if (runs == 0 || need != 0)
        broken = true;
      else
        need = around[--runs];
      return;
    }
    Operand();
    if (shape > 0) {
      need += shape;
    } else if (shape == kRunShape) {
      if (runs == kRuns) {
        broken = true;
      } else {
        around[runs++] = need;
        need = 0;
      }
    } else if (shape == kUnknownShape) {
      broken = true;
    }
    if (n.op == OpDiv) divides = true;
  }
};

// Whether a tree is one complete prefix tree in which CheckNode finds no
// fault, in one pass over its nodes (TreeShape): a large problem's trees are
// all sound, and are checked so at a few instructions a node; a tree this
// does not settle is walked by CheckNode, which names the fault.
bool IsCompleteTree(const Tree& tree) {
  TreeShape shape;
  for (const TreeNode& n : tree)
    if (n.kind == TreeNode::Op)
      shape.Op(n, ShapeOf(n.op));
    else
      shape.Leaf((n.kind == TreeNode::Real && n.real == 0.0) || (n.kind == TreeNode::Int && n.integer == 0));
  return shape.Complete();
}

// A tree's text as it is printed: pieces written one after the other into
// room that grows by doubling, each piece copied once (a leaf's name
// included), and taken as one text at the end.
class TreeText {
 public:
  // Room for the next n bytes, which the caller writes.
  char* Extend(std::size_t n) {
    if (n > m_room.size() - m_size) m_room.resize(std::max(2 * m_room.size(), m_size + n));
    char* at = &m_room[m_size];
    m_size += n;
    return at;
  }
  void Add(const char* text, std::size_t n) {
    if (n > 0) std::memcpy(Extend(n), text, n);
  }
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  void Add(const char* text) { Add(text, std::strlen(text)); }
  void Add(char c) { *Extend(1) = c; }
  // The ", " between the operands of a function or a run.
  void AddSeparator() {
    char* at = Extend(2);
    at[0] = ',';
    at[1] = ' ';
  }
  std::string Take() {
    m_room.resize(m_size);
    return std::move(m_room);
  }
  // The kept full name of an owner of leaves: most leaves of a tree share
  // their owner, whose name is then asked for once (nothing is renamed
  // while a tree is printed).
  const std::string& OwnerName(const KX_Containable& owner) {
    if (&owner != m_owner) {
      m_owner = &owner;
      m_ownerName = &owner.KeptFullName();
    }
    return *m_ownerName;
  }

 private:
  std::string m_room = std::string(256, '\0');
  std::size_t m_size = 0;
  const KX_Containable* m_owner = nullptr;
  const std::string* m_ownerName = nullptr;
};

// Writes a leaf's text. A variable's full name is its owner's kept full
// name joined to its own name as KX_Containable::FullName joins them
// (KX_Variable::FullName is that one, final), written straight into the
// text: a large tree's leaves are mostly variables, and each would
// otherwise be made as a text of its own first. Every other object (a
// derivative, a parameter) is named by its own FullName.
void LeafText(const TreeNode& n, TreeText& out) {
  switch (n.kind) {
    case TreeNode::Var: {
      const KX_VarParam* var = n.var;
      if (!var) {
        out.Add('?');
      } else if (var->IsVariable()) {
        const KX_Containable* owner = var->Owner() != var ? var->Owner() : nullptr;
        const std::string& name = var->Name();
        if (owner) {
          const std::string& above = out.OwnerName(*owner);
          KX_Containable::WriteFullName(above, name, out.Extend(KX_Containable::FullNameLength(above, name)));
        } else {
          out.Add(name);
        }
      } else {
        out.Add(var->FullName());
      }
      return;
    }
    case TreeNode::Real:
      out.Add(RealText(n.real));
      return;
    case TreeNode::Int:
      out.Add(std::to_string(n.integer));
      return;
    case TreeNode::Text:
      out.Add('"');
      out.Add(n.text);
      out.Add('"');
      return;
    case TreeNode::Index:
      out.Add("idx(");
      out.Add(std::to_string(n.integer));
      out.Add(')');
      return;
    default:
      out.Add('?');
      return;
  }
}

// Prints the subtree at w.pos onto the end of out; prec is the precedence of
// the enclosing infix operator (parentheses when this one binds less
// tightly). Every node writes straight into the one text: an equation's
// text is made in one pass, not joined again at each level of its tree.
void PrintNode(Walker& w, int prec, TreeText& out) {
  if (w.AtEnd()) {
    out.Add("<missing>");
    return;
  }
  const TreeNode& n = w.tree[w.pos++];
  if (n.kind != TreeNode::Op) {
    LeafText(n, out);
    return;
  }
  const OpInfo* info = FindOp(n.op);
  if (!info) {
    out.Add("<op ");
    out.Add(std::to_string(n.op));
    out.Add('>');
    return;
  }
  const bool parenthesised = prec > info->precedence;
  switch (info->kind) {
    case OpKind::Nullary:
      out.Add(info->symbol);
      out.Add("()");
      return;
    case OpKind::EndList:
      out.Add("<stray end>");
      return;
    case OpKind::Prefix:
      if (parenthesised) out.Add('(');
      out.Add(info->symbol);
      PrintNode(w, info->precedence, out);
      if (parenthesised) out.Add(')');
      return;
    case OpKind::Infix: {
      if (parenthesised) out.Add('(');
      PrintNode(w, info->precedence, out);
      out.Add(' ');
      out.Add(info->symbol);
      out.Add(' ');
      // Right operands of non-associative operators bind one tighter.
      PrintNode(w, info->precedence + 1, out);
      if (parenthesised) out.Add(')');
      return;
    }
    case OpKind::Function:
      out.Add(info->symbol);
      out.Add('(');
      for (int i = 0; i < info->arity; ++i) {
        if (i) out.AddSeparator();
        PrintNode(w, 0, out);
      }
      out.Add(')');
      return;
    case OpKind::Run: {
      out.Add(info->symbol);
      out.Add('(');
      bool first = true;
      while (!w.AtEnd() && !(w.tree[w.pos].kind == TreeNode::Op && w.tree[w.pos].op == OpEndList)) {
        if (!first) out.AddSeparator();
        // A leaf (most operands of a long run) is written here at once.
        const TreeNode& operand = w.tree[w.pos];
        if (operand.kind != TreeNode::Op) {
          ++w.pos;
          LeafText(operand, out);
        } else {
          PrintNode(w, 0, out);
        }
        first = false;
      }
      if (!w.AtEnd()) ++w.pos;
      out.Add(')');
      return;
    }
  }
  out.Add('?');
}

// Evaluates a prefix tree with the list's values and, when asked, its
// partial derivatives with respect to several variables at once: a node that
// depends on any of them keeps a slot of partials, one per variable, on a
// stack (forward mode in one walk); a node that depends on none keeps no
// slots, its partials being zero. With no variables it only evaluates.
struct Evaluator {
  static constexpr std::size_t kNoSlots = static_cast<std::size_t>(-1);
  const Tree& tree;
  const KX_VarParam* const* wrt;
  std::size_t count;
  std::vector<double>& slots;
  std::size_t pos = 0;
  bool ok = true;
  // Where asked for: the first operation that gave no finite number from
  // finite operands, described.
  std::string* failed = nullptr;

  struct Out {
    double num = 0.0;
    const char* text = nullptr;
    std::size_t at = kNoSlots;  // the node's partials: slots[at .. at + count), or none (all zero)
  };

  // An operation that gave no finite number, its operands' values shown.
  static std::string Failure(int op, const double* a, int n) {
    auto number = [](double x) {
      const std::string t = kvt::FormatReal(x);
      return x < 0 ? "(" + t + ")" : t;
    };
    std::string why;
    switch (op) {
      case OpPow:
        why = a[0] < 0                ? "a negative base raised to a power that is not a whole number"
              : a[0] == 0 && a[1] < 0 ? "zero raised to a negative power"
                                      : "a power too large for a number";
        return number(a[0]) + " ^ " + number(a[1]) + ": " + why;
      case OpDiv:
        return number(a[0]) + " / " + number(a[1]) + ": " +
               (a[1] == 0 ? "a division by zero" : "a quotient too large for a number");
      case OpSqrt:
        return "sqrt(" + number(a[0]) + "): the square root of a negative number";
      case OpLn:
      case OpLog10:
        return std::string(op == OpLn ? "ln(" : "log10(") + number(a[0]) + "): the logarithm of " +
               (a[0] == 0 ? "zero" : "a negative number");
      case OpExp:
        return "exp(" + number(a[0]) + "): a result too large for a number";
      default:
        break;
    }
    std::string args;
    for (int i = 0; i < n; ++i) args += (i ? ", " : "") + number(a[i]);
    return "operator " + std::to_string(op) + " of (" + args + "): no finite result";
  }

  bool AtEndList() const { return tree[pos].kind == TreeNode::Op && tree[pos].op == OpEndList; }

  Out Node() {
    Out out;
    if (pos >= tree.size()) {
      ok = false;
      return out;
    }
    const TreeNode& n = tree[pos++];
    switch (n.kind) {
      case TreeNode::Var:
        if (n.var && n.var->IsText()) {
          out.text = n.var->String();
        } else if (n.var) {
          out.num = n.var->NumericValue();
          for (std::size_t k = 0; k < count; ++k)
            if (wrt[k] == n.var) {
              if (out.at == kNoSlots) {
                out.at = slots.size();
                slots.resize(out.at + count, 0.0);
              }
              slots[out.at + k] = 1.0;
            }
        }
        return out;
      case TreeNode::Real:
        out.num = n.real;
        return out;
      case TreeNode::Int:
      case TreeNode::Index:
        out.num = n.integer;
        return out;
      case TreeNode::Text:
        out.text = n.text;
        return out;
      case TreeNode::Op:
        break;
    }
    bool known = false;
    const int arity = EOpArity(n.op, known);
    if (!known || n.op == OpEndList) {
      ok = false;
      return out;
    }
    if (n.op == OpTime) {
      out.num = SimulationTime();
      return out;
    }
    // The operands' slots follow one another from here; the node's own take
    // their place when it is done.
    const std::size_t base = slots.size();
    Out fixed[2];
    std::vector<Out> many;
    Out* args = fixed;
    int operands = 0;
    if (arity < 0) {
      while (pos < tree.size() && !AtEndList()) {
        many.push_back(Node());
        if (!ok) return out;
      }
      if (pos >= tree.size()) {
        ok = false;
        return out;
      }
      ++pos;
      args = many.data();
      operands = static_cast<int>(many.size());
    } else {
      for (; operands < arity; ++operands) fixed[operands] = Node();
    }
    if (!ok) return out;
    if ((n.op == OpEq || n.op == OpNe) && (args[0].text || args[1].text)) {
      bool same = args[0].text && args[1].text && RQValue::CompareCI(args[0].text, args[1].text) == 0;
      out.num = (n.op == OpEq) == same ? 1.0 : 0.0;
      slots.resize(base);
      return out;
    }
    double fixedValues[2] = {0.0, 0.0};
    std::vector<double> manyValues;
    double* a = fixedValues;
    if (operands > 2) {
      manyValues.resize(static_cast<std::size_t>(operands));
      a = manyValues.data();
    }
    for (int i = 0; i < operands; ++i) a[i] = args[i].num;
    out.num = EOpMath<double>::Value(n.op, a, operands);
    if (failed && failed->empty() && !std::isfinite(out.num) &&
        std::all_of(a, a + operands, [](double x) { return std::isfinite(x); }))
      *failed = Failure(n.op, a, operands);
    if (slots.size() == base) return out;  // no operand depends on the variables
    const std::size_t sum = slots.size();
    slots.resize(sum + count, 0.0);
    for (int i = 0; i < operands; ++i) {
      const std::size_t from = args[i].at;
      if (from == kNoSlots) continue;
      bool moves = false;
      for (std::size_t k = 0; k < count && !moves; ++k) moves = slots[from + k] != 0.0;
      if (!moves) continue;
      const double partial = EOpMath<double>::Partial(n.op, a, operands, i);
      for (std::size_t k = 0; k < count; ++k)
        if (slots[from + k] != 0.0) slots[sum + k] += partial * slots[from + k];
    }
    std::copy(slots.begin() + static_cast<long>(sum), slots.begin() + static_cast<long>(sum + count),
              slots.begin() + static_cast<long>(base));
    slots.resize(base + count);  // the operands' slots are done with
    out.at = base;
    return out;
  }
};

}  // namespace

// The nodes of the equation a model is receiving, in one block the session
// keeps for whichever model receives, and whether they make one complete
// prefix tree so far (TreeShape, node by node as each comes). A model's
// equation then gets its tree once, at its size, from the block, and a tree
// its nodes settled as complete is not walked again after the expressions.
//
// The block keeps its slots made (it grows, and is never made shorter): a
// node is written field by field into its slot. A node made apart and
// copied in would be read whole across the narrower writes that made it,
// and wait for them to land.
struct Receipt : TreeShape {
  Tree block;
  std::size_t used = 0;           // the nodes received: the block's first slots
  KX_ModelType* owner = nullptr;  // the model whose current equation the nodes are
  int index = 0;                  // the equation's index, which its nodes are addressed to

  Receipt() = default;
  Receipt(const Receipt&) = delete;
  Receipt& operator=(const Receipt&) = delete;
  // A session that goes while a model still receives hands it its nodes.
  ~Receipt() {
    if (owner) owner->EndReceipt();
  }

  void Begin(KX_ModelType* model, int equation) {
    owner = model;
    index = equation;
    used = 0;
    Start();
  }
  const TreeNode* begin() const { return block.data(); }
  const TreeNode* end() const { return block.data() + used; }
  // The next slot (it may hold an earlier equation's node), every field
  // written over: its kind and code, its value word cleared as a node made
  // afresh has it, its mark unrecorded until the caller records it.
  TreeNode& Next(TreeNode::Kind kind, int code) {
    if (used == block.size()) Grow();
    TreeNode& n = block[used++];
    n.kind = kind;
    n.leaf = TreeNode::Leaf::Unrecorded;
    n.op = code;
    n.var = nullptr;
    return n;
  }
  void Grow() { block.resize(std::max<std::size_t>(64, 2 * block.size())); }
  // The node of an operator.
  void Op(int code, int shape) { TreeShape::Op(Next(TreeNode::Op, code), shape); }
  // The slot of a leaf of this kind, its value to be written.
  TreeNode& Leaf(TreeNode::Kind kind, bool literalZero) {
    TreeShape::Leaf(literalZero);
    return Next(kind, 0);
  }
  // The node of a leaf of the model's equation `index`, of this kind, its
  // value to be written: in the receipt where its nodes go there, else in
  // the tree CurrentTree finds for it; null where neither takes it
  // (CurrentTree said why).
  static TreeNode* Leaf(KX_ModelType& model, TreeNode::Kind kind, int index, bool literalZero = false) {
    if (Receipt* r = model.ReceiptFor(index)) return &r->Leaf(kind, literalZero);
    if (Tree* t = model.CurrentTree(index, "AddTerm")) {
      TreeNode& n = t->emplace_back();
      n.kind = kind;
      return &n;
    }
    return nullptr;
  }
};

void SetPatternBuffers(int* first, int* firstEnd, int* second, int* secondEnd) {
  ModelState& m = Models();
  m.first = first;
  m.firstEnd = firstEnd;
  m.second = second;
  m.secondEnd = secondEnd;
}

std::string CheckTree(const Tree& tree) {
  if (tree.empty()) return "empty tree";
  if (IsCompleteTree(tree)) return "";
  // The walk names the first fault.
  Walker w(tree);
  if (!CheckNode(w)) return w.error;
  if (!w.AtEnd()) return std::to_string(tree.size() - w.pos) + " node(s) after a complete tree";
  return "";
}

std::string PrintTree(const Tree& tree) {
  Walker w(tree);
  TreeText s;
  PrintNode(w, 0, s);
  while (!w.AtEnd()) {
    s.Add(" <extra> ");
    PrintNode(w, 0, s);
  }
  return s.Take();
}

double EvaluateTree(const Tree& tree, bool& ok) {
  std::vector<double> none;  // no partials: never filled
  Evaluator e{tree, nullptr, 0, none};
  const Evaluator::Out v = e.Node();
  ok = e.ok && e.pos == tree.size();
  return v.num;
}

std::string FailedOperation(const Tree& tree) {
  std::vector<double> none;
  std::string failed;
  Evaluator e{tree, nullptr, 0, none};
  e.failed = &failed;
  e.Node();
  return failed;
}

double DifferentiateTree(const Tree& tree, const KX_VarParam* var) {
  std::vector<double> d;
  DifferentiateTree(tree, {var}, d);
  return d[0];
}

void DifferentiateTree(const Tree& tree, const std::vector<const KX_VarParam*>& vars, std::vector<double>& d) {
  bool ok = true;
  EvaluateTree(tree, vars, d, ok);
}

double EvaluateTree(const Tree& tree, const std::vector<const KX_VarParam*>& vars, std::vector<double>& d, bool& ok) {
  thread_local std::vector<double> slots;
  slots.clear();
  Evaluator e{tree, vars.data(), vars.size(), slots};
  const Evaluator::Out v = e.Node();
  if (v.at == Evaluator::kNoSlots)
    d.assign(vars.size(), 0.0);
  else
    d.assign(slots.begin() + static_cast<long>(v.at), slots.begin() + static_cast<long>(v.at + vars.size()));
  ok = e.ok && e.pos == tree.size();
  return v.num;
}

double SimulationTime() { return Models().time; }
void SetSimulationTime(double t) { Models().time = t; }

const std::vector<ConnectionRecord>& Connections() { return ConnectionStore(); }
void ClearConnections() { ConnectionStore().clear(); }

}  // namespace kvt

KX_ModelExtensions::~KX_ModelExtensions() = default;

// ---------------------------------------------------------------- connections

namespace {
// The solver variables below a port, by their names relative to it: the
// names stand one after the other in one text, each ended by a NUL, and
// each variable keeps where its name starts and its length (a port's
// variables are mostly matched once, and a text apiece would be made and
// moved for each).
struct PortVariables {
  struct Variable {
    std::size_t name;    // where its name starts in names
    std::size_t length;  // the name's length to its NUL
    KX_VarParam* var;
  };
  std::string names;
  std::vector<Variable> vars;
  const char* NameOf(std::size_t k) const { return names.c_str() + vars[k].name; }
  void Clear() {
    names.clear();
    vars.clear();
  }
};
// What a pairing writes into: the two ends' variables, the path to the
// level walked and the list the levels append their members to. Each
// thread keeps one, so that a connection's pairing (each stream is paired
// twice, for its announcement and its equations) makes none of these
// anew; room grown past what a port's few dozen members take is given
// back after the pairing.
struct PairingRoom {
  PortVariables first, second;
  std::string prefix;
  std::vector<KX_Type*> below;
  PairingRoom() {
    for (PortVariables* v : {&first, &second}) {
      v->names.reserve(kNames);
      v->vars.reserve(kVariables);
    }
    below.reserve(kMembers);
  }
  void Clear() {
    first.Clear();
    second.Clear();
    prefix.clear();
    below.clear();
  }
  bool Grown() const {
    return first.names.capacity() > 8 * kNames || second.names.capacity() > 8 * kNames ||
           first.vars.capacity() > 8 * kVariables || second.vars.capacity() > 8 * kVariables ||
           below.capacity() > 8 * kMembers;
  }
  static constexpr std::size_t kNames = 512, kVariables = 32, kMembers = 64;
};
// The thread's room, its address looked up once a pairing (out of line: a
// thread-local read inline may be looked up again at each use).
[[gnu::noinline]] PairingRoom& ThreadPairingRoom() {
  thread_local PairingRoom room;
  return room;
}

// `prefix` is the path to root and `below` a list that each level appends
// its members to, both written onto and given back as they were (one list
// for the whole walk rather than one made for each level). A member is
// named onto the path only where it is a container walked below, or a
// solver variable whose name is kept. The members of a level below the
// root are asked for as the level is reached (PortPairs asked for the
// root's).
void CollectVariables(KX_Type& root, std::string& prefix, std::vector<KX_Type*>& below, PortVariables& out,
                      bool asked) {
  const std::size_t from = below.size();
  root.ContainedObjects(below);
  const std::size_t to = below.size();
  if (!asked)
    for (std::size_t k = from; k < to; ++k) below[k]->AskForHead();
  const auto* port = kvt::TypeCast<KX_PortType>(&root);
  for (std::size_t k = from; k < to; ++k) {
    KX_Type* c = below[k];
    if (KX_VarParam* vp = AsVarParam(c)) {
      if (vp->IsSolverVariable() && !(port && port->IsSecondName(*vp))) {
        const std::size_t at = out.names.size();
        out.names.append(prefix);
        out.names.append(c->Name());
        out.names.push_back('\0');
        out.vars.push_back({at, std::strlen(out.names.c_str() + at), vp});
      }
    } else {
      const std::size_t above = prefix.size();
      prefix += c->Name();
      prefix += '.';
      CollectVariables(*c, prefix, below, out, false);
      prefix.resize(above);
    }
  }
  below.resize(from);
}

// Whether the first bytes of two names tell them apart, ignoring case, as
// the comparison of the whole names would: bytes below 128 that differ
// other than as the two cases of one letter (a byte of 128 or more is left
// to the comparison, which folds it as the locale does).
inline bool FirstBytesDiffer(const char* x, const char* y) {
  const unsigned char p = static_cast<unsigned char>(*x), q = static_cast<unsigned char>(*y);
  if ((p | q) >= 0x80 || p == q) return false;
  auto fold = [](unsigned char b) { return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b; };
  return fold(p) != fold(q);
}

// A connection between a multiport and a port joins the port to the
// multiport's connection named after the port: that connection port stands
// for the multiport end (the multiport end itself when it has none yet).
bool HasConnection(KX_MULTIPORT_BaseType& m, const std::string& name) { return m.ConnectionSet().v() >= name.c_str(); }
KX_Container& ConnectionEnd(KX_Container& end, KX_Container& other) {
  if (auto* m = kvt::TypeCast<KX_MULTIPORT_BaseType>(&end))
    if (!kvt::TypeCast<KX_MULTIPORT_BaseType>(&other) && HasConnection(*m, other.Name()))
      if (KX_PortType* port = m->FindConnectionPort(other.Name().c_str())) return *port;
  return end;
}

// Each variable of the first end with the first variable of the second of
// the same relative name (ignoring case), in the first end's order.
std::vector<std::pair<KX_VarParam*, KX_VarParam*>> PortPairs(KX_Container& first, KX_Container& second) {
  KX_Container& a = ConnectionEnd(first, second);
  KX_Container& b = ConnectionEnd(second, first);
  // The members of the ends are asked for at once (what the walk reads of
  // each lies in its head), both ends' before either is walked: the walk
  // then reads lines already on their way rather than waiting on each
  // member in turn.
  a.AskForMembers();
  b.AskForMembers();
  PairingRoom& room = ThreadPairingRoom();
  room.Clear();
  PortVariables& va = room.first;
  PortVariables& vb = room.second;
  CollectVariables(a, room.prefix, room.below, va, true);
  CollectVariables(b, room.prefix, room.below, vb, true);
  std::vector<std::pair<KX_VarParam*, KX_VarParam*>> pairs;
  pairs.reserve(std::min(va.vars.size(), vb.vars.size()));
  // Names that are the same ignoring case have the same length (the
  // comparison folds byte for byte): only those are compared, and of those
  // only the ones whose first bytes do not tell them apart.
  for (std::size_t x = 0; x < va.vars.size(); ++x) {
    const char* name = va.NameOf(x);
    for (std::size_t y = 0; y < vb.vars.size(); ++y)
      if (va.vars[x].length == vb.vars[y].length && !FirstBytesDiffer(name, vb.NameOf(y)) &&
          RQValue::CompareCI(name, vb.NameOf(y)) == 0) {
        pairs.emplace_back(va.vars[x].var, vb.vars[y].var);
        break;
      }
  }
  if (room.Grown()) room = PairingRoom();
  return pairs;
}
}  // namespace

KX_Connection::KX_Connection(KX_Container& first, KX_Container& second, int group, int entry)
    : m_first(first), m_second(second), m_group(group), m_entry(entry) {}

void KX_Connection::AddEquations(KX_ModelType* model, int*& first, int*& second, int& count, const char* label) {
  if (!model) return;
  auto pairs = PortPairs(m_first, m_second);
  // The equations belong to the connection's sequence entry.
  model->m_connectionEntry = m_entry;
  for (auto& p : pairs) {
    model->AddEquation(label, count, m_group);
    model->AddOp(OpSub, count - 1);
    model->AddTerm(*p.first, first, second, count - 1);
    model->AddTerm(*p.second, first, second, count - 1);
  }
  model->m_connectionEntry = -1;
}

// ---------------------------------------------------------------- model bookkeeping

KX_ModelType::KX_ModelType() = default;
KX_ModelType::KX_ModelType(const KX_ModelType& other) : KX_Container(other), KX_ModelExtensions() {}
KX_ModelType& KX_ModelType::operator=(const KX_ModelType& other) {
  KX_Container::operator=(other);
  m_lNonZeros = other.m_lNonZeros;
  return *this;
}
// The references the expressions hold go; the records themselves go with
// the members that keep them (ReleaseExpressions would empty each first).
// Each equation's tree is a block of its own, whose return reads the head
// before it: the heads are asked for in this walk, before the trees go.
KX_ModelType::~KX_ModelType() {
  DropReceipt();
  for (auto& e : m_equations) {
    if (const kvt::TreeNode* nodes = e.tree.data())
      __builtin_prefetch(reinterpret_cast<const char*>(nodes) - sizeof(void*));
    if (e.procedure) e.procedure->Release();
  }
  ReleaseProcedureCalls();
}

int KX_ModelType::SetUpEquations() {
  m_inExpressions = false;
  if (m_sequences) m_sequences->announced.Clear();
  SequencesChanged();
  m_announcedNonZeros = 0;
  m_lNonZeros = 0;
  m_setUpCount = 0;
  return 0;
}

void KX_ModelType::SetGroupLimits(int group) {
  m_stLastGroup = std::max(m_stLastGroup, group);
  Seq().announced.Add(kvt::SequenceEntry::Equation, group);
  SequencesChanged();
}

namespace {
// The stamps models name themselves by as they report leaves (0: none).
std::atomic<unsigned long> g_leafStamps{0};
}  // namespace

void KX_ModelType::ReportInertLeaf(const KX_VarParam& term) {
  // A stamp of this model's own for the diagnostics as they stand: a new one
  // whenever they were forgotten (or in another session), so that what the
  // leaves kept of an earlier one does not hold.
  const unsigned long generation = kvt::DiagnosticsGeneration();
  if (m_leafStamp == 0 || m_leafGeneration != generation) {
    m_leafStamp = ++g_leafStamps;
    m_leafGeneration = generation;
  }
  if (term.LeafReportedUnder(m_leafStamp)) return;
  kvt::Diagnose(FullName() + ": equation leaf " + term.FullName() + " is outside its array's index sets");
  term.MarkLeafReported(m_leafStamp);
}

void KX_ModelType::AddNonZero(KX_VarParam& term) {
  if (++m_announcedNonZeros % kvt::kNonZerosBetweenChecks == 0)
    kvt::CountAnnouncedNonZeros(kvt::kNonZerosBetweenChecks, FullName());
  if (kvt::AnyMarkedInert() && term.IsInert()) ReportInertLeaf(term);
  kvt::FlatSequence& announced = Seq().announced;
  if (announced.empty() || announced.entries.back().kind != kvt::SequenceEntry::Equation) {
    kvt::Diagnose(FullName() + ": nonzero " + term.FullName() + " announced outside an equation");
    return;
  }
  announced.leaves.push_back(&term);
  SequencesChanged();
}

void KX_ModelType::AddNonZero(KX_SetIter& loopIndex) {
  if (++m_announcedNonZeros % kvt::kNonZerosBetweenChecks == 0)
    kvt::CountAnnouncedNonZeros(kvt::kNonZerosBetweenChecks, FullName());
  kvt::FlatSequence& announced = Seq().announced;
  if (announced.empty() || announced.entries.back().kind != kvt::SequenceEntry::Equation) {
    kvt::Diagnose(FullName() + ": loop-index nonzero announced outside an equation");
    return;
  }
  auto* it = dynamic_cast<KX_IntegerSetIter*>(&loopIndex);
  announced.leaves.push_back(&kvt::kIndexLeaf);
  announced.indexValues.push_back(it ? it->Integer() : 0);
  SequencesChanged();
}

void KX_ModelType::AddConditional() {
  if (m_inExpressions) {
    // Inside JacPattern: closes a branch of the expression structure.
    CloseEquation();
    if (m_pendingConditional) ResolvePendingConditional(false);
    m_pendingConditional = true;
    AddSentEntry(kvt::SequenceEntry::Branch, 0, -1, 0);
    return;
  }
  Seq().announced.Add(kvt::SequenceEntry::Branch, 0);
  SequencesChanged();
}

int KX_ModelType::SetLocalEqnCount(int count) {
  m_setUpCount = count;
  return count;
}

void KX_ModelType::AnnounceProcedure(int group, int equations, int nonzeros) {
  m_stLastGroup = std::max(m_stLastGroup, group);
  // A call without output elements sends no equation: nothing to compare.
  if (equations <= 0) return;
  SequencesChanged();
  kvt::FlatSequence& announced = Seq().announced;
  if (!announced.empty() && announced.entries.back().kind == kvt::SequenceEntry::Procedure &&
      announced.entries.back().group == group) {
    announced.entries.back().count += equations;
    announced.entries.back().nonzeros += nonzeros;
    return;
  }
  announced.Add(kvt::SequenceEntry::Procedure, group, equations).nonzeros = nonzeros;
}

// ---------------------------------------------------------------- expressions

void KX_ModelType::ReleaseExpressions() {
  DropReceipt();
  for (auto& e : m_equations)
    if (e.procedure) e.procedure->Release();
  m_equations.clear();
  m_procedureEquations.clear();
  m_procedureEquationsSeen = 0;
  ReleaseProcedureCalls();
  m_conditions.clear();
  m_top.clear();
  m_openElse.clear();
  if (m_sequences) m_sequences->sent.Clear();
  SequencesChanged();
  m_connections.clear();
  m_connectionObjects.clear();
  m_texts.clear();
  m_current = -1;
  m_condition = -1;
  m_pendingConditional = false;
}

void KX_ModelType::ResetExpressions() {
  ReleaseExpressions();
  m_inExpressions = true;
  // The sequence about to be sent is the one set-up announced, entry for
  // entry and equation for equation: room for it is made once.
  if (!m_sequences) return;  // nothing announced
  kvt::FlatSequence& announced = m_sequences->announced;
  kvt::FlatSequence& sent = m_sequences->sent;
  std::size_t equations = 0;
  for (const auto& a : announced.entries)
    equations += a.kind == kvt::SequenceEntry::Equation ? 1 : static_cast<std::size_t>(std::max(a.count, 0));
  // The announcements are complete: they keep the room they need and no
  // more (grown an entry at a time, they had up to twice that).
  announced.entries.shrink_to_fit();
  announced.leaves.shrink_to_fit();
  announced.indexValues.shrink_to_fit();
  sent.entries.reserve(announced.entries.size());
  sent.leaves.reserve(announced.leaves.size());
  sent.indexValues.reserve(announced.indexValues.size());
  m_equations.reserve(equations);
  // Each equation is an item of the structure or of an IF's branch below it.
  m_top.reserve(equations);
}

void KX_ModelType::AddSentEntry(kvt::SequenceEntry::Kind kind, int group, int equation, int count) {
  SequencesChanged();
  kvt::FlatSequence& sent = Seq().sent;
  if (kind == kvt::SequenceEntry::Procedure && !sent.empty() && sent.entries.back().kind == kind &&
      sent.entries.back().group == group) {
    sent.entries.back().count += count;
    return;
  }
  sent.Add(kind, group, count).equation = equation;
}

namespace {
const std::vector<kvt::SequenceEntry> kNoEntries;
}  // namespace

const std::vector<kvt::SequenceEntry>& KX_ModelType::Announced() const {
  if (!m_sequences) return kNoEntries;
  UpdateSequenceLists();
  return m_sequences->announcedList;
}

const std::vector<kvt::SequenceEntry>& KX_ModelType::Sent() const {
  if (!m_sequences) return kNoEntries;
  UpdateSequenceLists();
  return m_sequences->sentList;
}

void KX_ModelType::UpdateSequenceLists() const {
  if (!m_sequences || m_sequences->listsCurrent) return;
  auto list = [this](const kvt::FlatSequence& flat, std::vector<kvt::SequenceEntry>& out) {
    out.resize(flat.size());
    for (std::size_t k = 0; k < flat.size(); ++k) {
      const kvt::FlatSequence::Entry& f = flat.entries[k];
      kvt::SequenceEntry& e = out[k];
      e.kind = f.kind;
      e.group = f.group;
      e.count = f.count;
      e.nonzeros = f.nonzeros;
      e.label = f.equation >= 0 && static_cast<std::size_t>(f.equation) < m_equations.size()
                    ? m_equations[static_cast<std::size_t>(f.equation)].label
                    : std::string();
      e.leaves.assign(flat.leaves.begin() + static_cast<long>(f.leaves),
                      flat.leaves.begin() + static_cast<long>(flat.LeavesEnd(k)));
      e.indexValues.assign(flat.indexValues.begin() + static_cast<long>(f.indexValues),
                           flat.indexValues.begin() + static_cast<long>(flat.ValuesEnd(k)));
    }
  };
  list(m_sequences->announced, m_sequences->announcedList);
  list(m_sequences->sent, m_sequences->sentList);
  m_sequences->listsCurrent = true;
}

std::vector<kvt::SentItem>& KX_ModelType::CurrentList() {
  if (!m_openElse.empty()) return m_conditions[m_openElse.back()].elseItems;
  return m_top;
}

void KX_ModelType::CloseEquation() {
  if (m_receiving) EndReceipt();
  m_current = -1;
}

void KX_ModelType::ResolvePendingConditional(bool followedByCondition) {
  if (!m_pendingConditional) return;
  m_pendingConditional = false;
  if (followedByCondition) return;  // it closed a THEN branch
  // It closed an ELSE branch: the IF is complete and joins its parent's list.
  if (m_openElse.empty()) {
    kvt::Diagnose(FullName() + ": AddConditional closes a THEN branch that no AddCondExpress follows");
    return;
  }
  int c = m_openElse.back();
  m_openElse.pop_back();
  AddItem(true, m_conditions[c].countAtIf, c);
}

void KX_ModelType::AddItem(bool isIf, int index, int ref) {
  kvt::SentItem& item = CurrentList().emplace_back();
  item.isIf = isIf;
  item.index = index;
  item.ref = ref;
}

kvt::SentEquation& KX_ModelType::NewEquation(const char* label, int index, int group) {
  // Made in its place in the list (which set-up gave room for), not moved
  // there; the label is read first, as it may be one the list holds.
  std::string text(label ? label : "");
  kvt::SentEquation& e = m_equations.emplace_back();
  e.label = std::move(text);
  e.index = index;
  e.group = group;
  return e;
}

void KX_ModelType::AddEquation(const char* label, int& count, int group) {
  ResolvePendingConditional(false);
  CloseEquation();
  if (m_condition >= 0) kvt::Diagnose(FullName() + ": equation added inside an open condition");
  m_stLastGroup = std::max(m_stLastGroup, group);
  NewEquation(label, count, group).joins = m_connectionEntry >= 0;
  m_current = static_cast<int>(m_equations.size()) - 1;
  // Its nodes go to the session's block and become its tree, at its size,
  // once it is complete (an open condition's go to the condition).
  if (m_condition < 0) BeginReceipt(count);
  AddItem(false, count, m_current);
  if (m_connectionEntry >= 0) {
    ++Seq().sent.entries[static_cast<std::size_t>(m_connectionEntry)].count;
    SequencesChanged();
  } else {
    AddSentEntry(kvt::SequenceEntry::Equation, group, m_current, 0);
  }
  ++count;
}

void KX_ModelType::AddEquation(KX_EquationType* equation, int& count, int group, const char* label) {
  ResolvePendingConditional(false);
  CloseEquation();
  m_stLastGroup = std::max(m_stLastGroup, group);
  NewEquation(label, count, group).procedure = equation;
  if (equation) equation->AddRef();  // once the list holds it, which releases it
  AddItem(false, count, static_cast<int>(m_equations.size()) - 1);
  AddSentEntry(kvt::SequenceEntry::Procedure, group, static_cast<int>(m_equations.size()) - 1, 1);
  ++count;
}

// Equations by which a list of items raised the running count (an IF raises
// it by its ELSE branch, since the count is rewound before it).
int KX_ModelType::CountedEquations(const std::vector<kvt::SentItem>& items) const {
  int n = 0;
  for (const auto& it : items) n += it.isIf ? CountedEquations(m_conditions[it.ref].elseItems) : 1;
  return n;
}

kvt::Tree* KX_ModelType::CurrentTree(int index, const char* what) {
  if (m_condition >= 0) {
    kvt::SentCondition& c = m_conditions[m_condition];
    if (!c.tree.empty() && index != c.index) {
      kvt::Diagnose(FullName() + ": " + what + " of condition " + c.label + " addressed to equation " +
                    std::to_string(index) + ", not " + std::to_string(c.index));
    }
    if (c.tree.empty()) {
      // The condition's nodes go to the THEN branch's last equation: the
      // running count after the THEN branch, less one.
      int expected = c.countAtIf + CountedEquations(c.thenItems) - 1;
      if (index != expected)
        kvt::Diagnose(FullName() + ": condition " + c.label + " addressed to equation " + std::to_string(index) +
                      ", expected " + std::to_string(expected));
      c.index = index;
    }
    return &c.tree;
  }
  if (m_current < 0 || m_equations[m_current].index != index) {
    kvt::Diagnose(FullName() + ": " + what + " addressed to equation " + std::to_string(index) +
                  ", which is not the equation being sent");
    return nullptr;
  }
  // Its nodes come apart from the receipt's block: the check after the
  // expressions walks its tree.
  kvt::SentEquation& e = m_equations[static_cast<std::size_t>(m_current)];
  e.checked = false;
  return &e.tree;
}

inline kvt::Receipt* KX_ModelType::ReceiptFor(int index) const {
  return m_receiving && m_receiving->index == index ? m_receiving : nullptr;
}

void KX_ModelType::BeginReceipt(int index) {
  kvt::Receipt& r = kvt::CurrentSession().Get<kvt::Receipt>();
  if (r.owner) r.owner->EndReceipt();  // a model's equation still open elsewhere
  r.Begin(this, index);
  m_receiving = &r;
}

void KX_ModelType::EndReceipt() {
  kvt::Receipt& r = *m_receiving;
  kvt::SentEquation& e = m_equations[static_cast<std::size_t>(m_current)];
  e.tree.assign(r.begin(), r.end());
  e.checked = r.Complete();
  r.used = 0;
  r.owner = nullptr;
  m_receiving = nullptr;
}

void KX_ModelType::DropReceipt() {
  if (!m_receiving) return;
  m_receiving->used = 0;
  m_receiving->owner = nullptr;
  m_receiving = nullptr;
}

void KX_ModelType::AddOp(EOp op, int index) {
  const int shape = kvt::ShapeOf(op);
  if (shape == kvt::kUnknownShape) kvt::Diagnose(FullName() + ": unknown operator code " + std::to_string(op));
  if (kvt::Receipt* r = ReceiptFor(index))
    r->Op(op, shape);
  else if (kvt::Tree* t = CurrentTree(index, "AddOp"))
    t->emplace_back().op = op;
}

// One pattern entry per variable or loop-index leaf of an equation: the
// equation index and the term's identity, never outside the pattern buffer.
void KX_ModelType::WritePatternEntry(int*& first, int*& second, int index, const KX_VarParam* term) {
  const kvt::ModelState& buffers = kvt::Models();
  if (first >= buffers.first && first < buffers.firstEnd && second >= buffers.second && second < buffers.secondEnd) {
    *first++ = index;
    *second++ = term ? term->Id() : 0;
    ++m_equations[m_current].nonzeros;
  } else {
    kvt::Diagnose(FullName() + ": pattern cursor outside the pattern buffer at " +
                  (term ? term->FullName() : std::string("a loop index")));
  }
}

kvt::TreeNode::Leaf kvt::LeafOf(KX_VarParam* object) {
  if (!object) return TreeNode::Leaf::Unrecorded;
  if (object->IsRealVariable()) return TreeNode::Leaf::RealVariable;
  if (object->IsVariable()) return TreeNode::Leaf::Variable;
  return object->IsText() ? TreeNode::Leaf::Text : TreeNode::Leaf::Other;
}

void KX_ModelType::AddTerm(KX_VarParam& term, int*& first, int*& second, int index) {
  kvt::TreeNode* n = kvt::Receipt::Leaf(*this, kvt::TreeNode::Var, index);
  if (!n) return;
  n->var = &term;
  n->leaf = kvt::LeafOf(&term);
  if (kvt::AnyMarkedInert() && term.IsInert()) ReportInertLeaf(term);
  if (m_condition >= 0) return;  // condition leaves are not pattern entries
  if (term.IsText()) kvt::Diagnose(FullName() + ": text parameter " + term.FullName() + " used in an equation");
  WritePatternEntry(first, second, index, &term);
  kvt::FlatSequence& sent = Seq().sent;
  if (m_connectionEntry < 0 && !sent.empty()) {
    // A procedure equation's pattern is compared by its count.
    if (m_equations[m_current].procedure)
      ++sent.entries.back().nonzeros;
    else
      sent.leaves.push_back(&term);
    SequencesChanged();
  }
}

void KX_ModelType::AddTerm(double value, int index) {
  if (kvt::TreeNode* n = kvt::Receipt::Leaf(*this, kvt::TreeNode::Real, index, value == 0.0)) n->real = value;
}

void KX_ModelType::AddTerm(int value, int index) {
  if (kvt::TreeNode* n = kvt::Receipt::Leaf(*this, kvt::TreeNode::Int, index, value == 0)) n->integer = value;
}

void KX_ModelType::AddTerm(const char* text, int index) {
  if (m_condition < 0) kvt::Diagnose(FullName() + ": text leaf sent outside a condition");
  const char* kept = m_texts.emplace_front(text ? text : "").c_str();
  if (kvt::TreeNode* n = kvt::Receipt::Leaf(*this, kvt::TreeNode::Text, index)) n->text = kept;
}

void KX_ModelType::AddTerm(KX_IntegerSetIter& loopIndex, int*& first, int*& second, int index) {
  const int element = loopIndex.Integer();
  kvt::TreeNode* n = kvt::Receipt::Leaf(*this, kvt::TreeNode::Index, index);
  if (!n) return;
  n->integer = element;
  if (m_condition >= 0) return;
  WritePatternEntry(first, second, index, nullptr);
  kvt::FlatSequence& sent = Seq().sent;
  if (!sent.empty()) {
    sent.leaves.push_back(&kvt::kIndexLeaf);
    sent.indexValues.push_back(element);
    SequencesChanged();
  }
}

void KX_ModelType::AddCondExpress(int countAtIf, const char* label, int level) {
  if (!m_pendingConditional)
    kvt::Diagnose(FullName() + ": condition " + (label ? label : "") + " opened without AddConditional before it");
  ResolvePendingConditional(true);
  CloseEquation();
  if (m_condition >= 0) kvt::Diagnose(FullName() + ": condition opened inside another condition");
  kvt::SentCondition c;
  c.label = label ? label : "";
  c.level = level;
  c.countAtIf = countAtIf;
  // The THEN branch: the items at the end of the current list from the count
  // at the IF on.
  std::vector<kvt::SentItem>& list = CurrentList();
  std::size_t start = list.size();
  while (start > 0 && list[start - 1].index >= countAtIf) --start;
  c.thenItems.assign(list.begin() + static_cast<long>(start), list.end());
  list.erase(list.begin() + static_cast<long>(start), list.end());
  m_conditions.push_back(std::move(c));
  m_condition = static_cast<int>(m_conditions.size()) - 1;
}

void KX_ModelType::EndCondExpress(int index) {
  if (m_condition < 0) {
    kvt::Diagnose(FullName() + ": EndCondExpress without an open condition");
    return;
  }
  kvt::SentCondition& c = m_conditions[m_condition];
  if (c.tree.empty()) kvt::Diagnose(FullName() + ": condition " + c.label + " sent without a tree");
  if (c.index >= 0 && index != c.index)
    kvt::Diagnose(FullName() + ": EndCondExpress(" + std::to_string(index) + ") of " + c.label +
                  " does not match its nodes' equation " + std::to_string(c.index));
  m_openElse.push_back(m_condition);
  m_condition = -1;
}

// ---------------------------------------------------------------- connections

long KX_ModelType::Connection(unsigned tag, unsigned level, int statement, KX_Container& connection,
                              KX_Container& first, KX_Container& second) {
  kvt::ConnectionRecord r;
  r.model = FullName();
  r.connection = &connection == &_kvtexpEmptyContainer ? std::string("(unnamed)") : connection.FullName();
  r.first = first.FullName();
  r.second = second.FullName();
  r.statement = statement;
  kvt::ConnectionStore().push_back(r);
  // A multiport end gains the connection named after the port at the other.
  for (auto [end, other] : {std::pair<KX_Container*, KX_Container*>{&first, &second}, {&second, &first}})
    if (auto* m = kvt::TypeCast<KX_MULTIPORT_BaseType>(end))
      if (!kvt::TypeCast<KX_MULTIPORT_BaseType>(other) && !HasConnection(*m, other->Name()))
        m->Connect(other->Name().c_str(), tag);
  // Both ends are connected from now on.
  for (KX_Container* end : {&first, &second})
    if (auto* port = kvt::TypeCast<KX_PortType>(end)) port->MarkConnected();
  kvt::AssignmentRecord a;
  a.statement = statement;
  a.target = r.connection;
  a.form = "connection";
  a.value = r.first + " to " + r.second;
  a.tag = tag;
  a.level = static_cast<int>(level);
  a.applied = true;
  kvt::RecordAssignment(a);
  return 0;
}

void KX_ModelType::Connection(KX_Container&, KX_Container& first, KX_Container& second, int group, int& count) {
  int n = static_cast<int>(PortPairs(first, second).size());
  if (n == 0)
    kvt::Diagnose(FullName() + ": connection of " + first.FullName() + " and " + second.FullName() +
                  " has no variables in common");
  m_stLastGroup = std::max(m_stLastGroup, group);
  m_announcedNonZeros += 2 * n;
  count += n;
  Seq().announced.Add(kvt::SequenceEntry::Connection, group, n);
  SequencesChanged();
}

KX_Connection* KX_ModelType::Connection(KX_Container& connection, KX_Container& first, KX_Container& second,
                                        int group) {
  ResolvePendingConditional(false);
  CloseEquation();
  m_stLastGroup = std::max(m_stLastGroup, group);
  AddSentEntry(kvt::SequenceEntry::Connection, group, -1, 0);
  kvt::SentConnection sc;
  sc.connection = &connection == &_kvtexpEmptyContainer ? std::string("(unnamed)") : connection.FullName();
  sc.first = first.FullName();
  sc.second = second.FullName();
  sc.group = group;
  m_connections.push_back(std::move(sc));
  m_connectionObjects.push_back(
      std::make_unique<KX_Connection>(first, second, group, static_cast<int>(Seq().sent.size()) - 1));
  return m_connectionObjects.back().get();
}

// ---------------------------------------------------------------- checks

namespace {
const char* KindName(kvt::SequenceEntry::Kind k) {
  switch (k) {
    case kvt::SequenceEntry::Equation:
      return "an equation";
    case kvt::SequenceEntry::Branch:
      return "a branch end (AddConditional)";
    case kvt::SequenceEntry::Connection:
      return "a connection";
    case kvt::SequenceEntry::Procedure:
      return "procedure equations";
  }
  return "?";
}

void CheckLevels(const std::vector<kvt::SentItem>& items, const std::vector<kvt::SentCondition>& conds, int level,
                 const KX_ModelType& model, int& faults) {
  for (const auto& it : items) {
    if (!it.isIf) continue;
    const auto& c = conds[it.ref];
    if (c.level != level) {
      kvt::Diagnose(model.FullName() + ": condition " + c.label + " sent with nesting level " +
                    std::to_string(c.level) + ", expected " + std::to_string(level));
      ++faults;
    }
    CheckLevels(c.thenItems, conds, level + 1, model, faults);
    CheckLevels(c.elseItems, conds, level + 1, model, faults);
  }
}
}  // namespace

int KX_ModelType::FinishExpressions() {
  ResolvePendingConditional(false);
  CloseEquation();
  int faults = 0;
  // The model is named only in a diagnostic (nearly every model has none).
  if (m_condition >= 0 || !m_openElse.empty()) {
    kvt::Diagnose(FullName() + ": an equation-level IF was not closed");
    ++faults;
  }
  // A tree is complete here: room it took beyond its nodes (grown by
  // doubling past the room made for it, or made for more operators than it
  // has) is given back, as the trees are kept for the whole life of the
  // records.
  for (auto& e : m_equations) {
    if (e.procedure) continue;
    if (!e.checked) {
      std::string err = kvt::CheckTree(e.tree);
      if (!err.empty()) {
        kvt::Diagnose(FullName() + ": equation " + e.label + ": " + err);
        ++faults;
      }
    }
    kvt::ShrinkToSize(e.tree);
  }
  for (auto& c : m_conditions) {
    std::string err = kvt::CheckTree(c.tree);
    if (!err.empty()) {
      kvt::Diagnose(FullName() + ": condition " + c.label + ": " + err);
      ++faults;
    }
    kvt::ShrinkToSize(c.tree);
  }
  CheckLevels(m_top, m_conditions, 1, *this, faults);

  // Agreement of the announcements with what was sent, entry by entry.
  static const kvt::SequenceRecords kNone;
  const kvt::FlatSequence& announced = m_sequences ? m_sequences->announced : kNone.announced;
  const kvt::FlatSequence& sent = m_sequences ? m_sequences->sent : kNone.sent;
  std::size_t n = std::min(announced.size(), sent.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = announced.entries[i];
    const auto& s = sent.entries[i];
    const std::size_t announcedLeaves = announced.LeafCount(i), sentLeaves = sent.LeafCount(i);
    std::string fault;
    if (a.kind != s.kind)
      fault = std::string("announced ") + KindName(a.kind) + ", sent " + KindName(s.kind);
    else if (a.group != s.group)
      fault = "announced group " + std::to_string(a.group) + ", sent group " + std::to_string(s.group);
    else if (a.count != s.count)
      fault = "announced " + std::to_string(a.count) + " equations, sent " + std::to_string(s.count);
    else if (announcedLeaves != sentLeaves)
      fault = "announced " + std::to_string(announcedLeaves) + " nonzeros, sent " + std::to_string(sentLeaves) +
              " variable terms";
    else if (!std::equal(announced.leaves.begin() + static_cast<long>(a.leaves),
                         announced.leaves.begin() + static_cast<long>(announced.LeavesEnd(i)),
                         sent.leaves.begin() + static_cast<long>(s.leaves)) ||
             !std::equal(announced.indexValues.begin() + static_cast<long>(a.indexValues),
                         announced.indexValues.begin() + static_cast<long>(announced.ValuesEnd(i)),
                         sent.indexValues.begin() + static_cast<long>(s.indexValues),
                         sent.indexValues.begin() + static_cast<long>(sent.ValuesEnd(i))))
      fault = "the nonzeros announced are not the variable terms sent, in order";
    else if (a.nonzeros != s.nonzeros)
      fault =
          "announced " + std::to_string(a.nonzeros) + " procedure pattern entries, sent " + std::to_string(s.nonzeros);
    if (!fault.empty()) {
      const std::string& label =
          s.equation >= 0 ? m_equations[static_cast<std::size_t>(s.equation)].label : std::string();
      kvt::Diagnose(FullName() + ": set-up and expressions disagree at entry " + std::to_string(i + 1) +
                    (label.empty() ? "" : " (" + label + ")") + ": " + fault);
      return faults + 1;
    }
  }
  if (announced.size() != sent.size()) {
    kvt::Diagnose(FullName() + ": set-up announced " + std::to_string(announced.size()) +
                  " entries, expressions sent " + std::to_string(sent.size()));
    ++faults;
  }
  m_inExpressions = false;
  return faults;
}

void KX_ModelType::ReleaseSequences() { m_sequences.reset(); }

void KX_ModelType::ActiveIn(const std::vector<kvt::SentItem>& items, std::vector<const kvt::SentEquation*>& out) {
  for (const auto& it : items) {
    if (!it.isIf) {
      out.push_back(&m_equations[it.ref]);
      continue;
    }
    const auto& c = m_conditions[it.ref];
    bool ok = true;
    double v = kvt::EvaluateTree(c.tree, ok);
    if (!ok) kvt::Diagnose(FullName() + ": condition " + c.label + " cannot be evaluated");
    ActiveIn(v != 0.0 ? c.thenItems : c.elseItems, out);
  }
}

const std::vector<kvt::SentEquation>& KX_ModelType::SentEquations() const {
  EndReceiptForReaders();
  return m_equations;
}

std::vector<const kvt::SentEquation*> KX_ModelType::ActiveEquations() {
  EndReceiptForReaders();
  std::vector<const kvt::SentEquation*> out;
  ActiveIn(m_top, out);
  return out;
}

std::vector<kvt::Residual> KX_ModelType::EvaluateResiduals() {
  std::vector<kvt::Residual> out;
  for (const kvt::SentEquation* e : ActiveEquations()) {
    kvt::Residual r;
    r.label = e->label;
    r.index = e->index;
    r.group = e->group;
    if (e->procedure)
      r.ok = e->procedure->EquationResidual(r.value);
    else
      r.value = kvt::EvaluateTree(e->tree, r.ok);
    out.push_back(r);
  }
  return out;
}
