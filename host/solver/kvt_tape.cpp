#include "kvt_tape.h"

#include <algorithm>
#include <cmath>

#include "kvt_values.h"
#include "kvt_varparam.h"

namespace kvt {

namespace {

// Each operator code's arity (-1 for a run), or kNotAnOperator, read from
// a table as a tree is laid out (the switch of EOpArity is a chain of tests
// for every operator node).
constexpr int kCodes = 128, kNotAnOperator = -2;
#define KX_EOP_CODE_FITS(name, code, ...) \
  static_assert(code >= 0 && code < kCodes, "an operator code outside the table");
KX_EOP_LIST(KX_EOP_CODE_FITS)
#undef KX_EOP_CODE_FITS
struct Arities {
  signed char of[kCodes];
  int most = 0;  // the largest arity
};
constexpr Arities MakeArities() {
  Arities t{};
  for (int code = 0; code < kCodes; ++code) {
    bool known = false;
    const int arity = EOpArity(code, known);
    t.of[code] = static_cast<signed char>(known ? arity : kNotAnOperator);
    if (known && arity > t.most) t.most = arity;
  }
  return t;
}
constexpr Arities kArities = MakeArities();

}  // namespace

// The step of an operator of two operands: the four done in place have
// consecutive codes, in the order of their steps.
static_assert(OpSub == OpAdd + 1 && OpMul == OpAdd + 2 && OpDiv == OpAdd + 3, "the four operators' codes");
inline EquationTapes::Step EquationTapes::BinaryStep(int op) {
  static_assert(static_cast<int>(Step::Sub) == static_cast<int>(Step::Add) + 1 &&
                    static_cast<int>(Step::Mul) == static_cast<int>(Step::Add) + 2 &&
                    static_cast<int>(Step::Div) == static_cast<int>(Step::Add) + 3,
                "the four operators' steps");
  const unsigned inPlace = static_cast<unsigned>(op - OpAdd);
  return inPlace < 4 ? static_cast<Step>(static_cast<unsigned>(Step::Add) + inPlace) : Step::Binary;
}

int EquationTapes::Add(const Tree& tree, const int* slotOf, std::size_t slots, const int* unknownOf,
                       std::size_t unknowns) {
  const int number = static_cast<int>(m_tapes.size());
  Tape tape;
  tape.first = static_cast<std::uint32_t>(m_usedNodes);
  const std::size_t operandsBefore = m_usedOperands;
  // The tape is written in place, into room for the most the tree can make
  // (a node per node of the tree, an operand per node below its root), of
  // which it keeps what it made: the nodes are not built apart and copied
  // in, nor is each one's room checked as it comes.
  const std::size_t size = tree.size();
  MakeRoom(m_nodes, tape.first, tape.first + size);
  MakeRoom(m_operands, operandsBefore, operandsBefore + size);
  if (m_open.size() < size) m_open.resize(size);
  if (m_made.size() < size + kArities.most) m_made.resize(size + kArities.most);
  Node* const nodes = m_nodes.data() + tape.first;
  int* const operands = m_operands.data();
  // The operators still open while the prefix tree is read: each with its
  // code, where its operands start among the nodes made and not yet taken
  // (made, tape-relative numbers) and where their end stands once it has
  // all of them (null for a run, which its end of list closes; made holds
  // as many entries more than the tree's nodes as an operator takes
  // operands at most, so that the end of the operands of an operator the
  // tree leaves short of them lies within it).
  Open* const open = m_open.data();
  int* const made = m_made.data();
  // The leaves that may read the array of values (none where no array is
  // named), and whether those that do hold numbers.
  const std::size_t placeable = m_unknownValues != nullptr ? unknowns : 0;
  const bool numbers = m_placesAreNumbers;
  bool texty = false, unnamed = false, fromObjects = false;
  // The walk's places kept as pointers: the next node of the tree, the one
  // past the innermost open operator, past the last node made and not yet
  // taken, the next node and operand of the tape.
  const TreeNode* t = tree.data();
  const TreeNode* const end = t + size;
  Open* top = open;
  int* taken = made;
  Node* n = nodes;
  int* operand = operands + operandsBefore;
  std::size_t leaf = 0, maxArgs = 0;
  bool done = false;  // the root is complete
  // The innermost open operator made a node of the tape, its operands
  // listed in order and taken from the nodes made.
  auto close = [&]() __attribute__((always_inline)) {
    const Open& o = *--top;
    int* const from = made + o.from;
    const std::size_t have = static_cast<std::size_t>(taken - from);
    n->kind = TreeNode::Op;
    n->op = o.op;
    n->step = have == 2 ? BinaryStep(o.op) : have == 1 ? Step::Unary : o.op == OpTime ? Step::Time : Step::Run;
    n->list = {static_cast<int>(operand - operands), static_cast<int>(have)};
    bool varies = false;
    for (const int* k = from; k != taken; ++k) {
      *operand++ = *k;
      varies |= nodes[*k].varies;
    }
    n->varies = varies;
    if (have > maxArgs) maxArgs = have;
    *from = static_cast<int>(n - nodes);
    taken = from + 1;
    ++n;
  };
  while (t != end) {
    const TreeNode& x = *t++;
    if (x.kind == TreeNode::Var) {
      // A leaf: each field its kind reads written once (an operator's
      // operands, none here, share their place with a variable's slot).
      KX_VarParam* const var = x.var;
      int slot = leaf < slots ? slotOf[leaf] : -1;
      int unknown = leaf < placeable ? unknownOf[leaf] : -1;
      ++leaf;
      n->kind = TreeNode::Var;
      if (var) {
        if (!(numbers && unknown >= 0) && var->IsText()) {
          texty = true;
          slot = -1;
          unknown = -1;
        }
        n->varies = slot >= 0;
        n->slot = slot;
        if (unknown >= 0) {
          n->placed = true;
          n->step = Step::Placed;
          n->unknown = unknown;
        } else {
          n->placed = false;
          n->step = Step::Object;
          n->var = var;
          fromObjects = true;
        }
      } else {
        unnamed = true;
        n->varies = false;
        n->placed = false;
        n->step = Step::Object;
        n->slot = slot;
        n->var = nullptr;
      }
      *taken++ = static_cast<int>(n++ - nodes);
    } else if (x.kind != TreeNode::Op) {
      // A constant or a text: nothing below it varies.
      n->kind = x.kind;
      n->varies = false;
      n->op = 0;
      if (x.kind == TreeNode::Real) {
        n->step = Step::Real;
        n->real = x.real;
      } else if (x.kind == TreeNode::Text) {
        n->step = Step::Integer;  // never taken: a text makes the tape texty
        n->text = x.text;
        texty = true;
      } else {
        n->step = Step::Integer;
        n->integer = x.integer;  // an integer or an index
      }
      *taken++ = static_cast<int>(n++ - nodes);
    } else {
      const int arity =
          static_cast<unsigned>(x.op) < static_cast<unsigned>(kCodes) ? kArities.of[x.op] : kNotAnOperator;
      if (arity > 0) {
        *top++ = {x.op, static_cast<std::uint32_t>(taken - made), taken + arity};
        continue;
      }
      if (arity < 0) {
        if (arity == kNotAnOperator) break;
        *top++ = {x.op, static_cast<std::uint32_t>(taken - made), nullptr};
        continue;
      }
      if (x.op == OpEndList) {
        // An end of a list closes the innermost run (then whatever its
        // close completes); outside a run the tree is not complete.
        if (top == open || top[-1].closesAt) break;
        close();
      } else {
        // The time, an operator without operands: a leaf.
        n->kind = TreeNode::Op;
        n->varies = false;
        n->op = x.op;
        n->step = Step::Time;
        n->list = {0, 0};
        *taken++ = static_cast<int>(n++ - nodes);
      }
    }
    // Every open operator whose operands are all made is closed (a run only
    // by its end of list): the end of the nodes made reaches that of its
    // operands one operand at a time, and is looked at after each.
    while (top != open && taken == top[-1].closesAt) close();
    if (top == open) {
      done = taken == made + 1;
      break;
    }
  }
  std::size_t count = static_cast<std::size_t>(n - nodes);
  std::size_t operandCount = static_cast<std::size_t>(operand - operands);
  // Valid where the root closed at the tree's last node.
  const bool complete = t == end;
  tape.valid = complete && done;
  tape.texty = texty;
  tape.unnamed = unnamed;
  tape.fromObjects = fromObjects;
  if (!tape.valid) {
    // Nothing of it is kept: its evaluation fails.
    count = 0;
    operandCount = operandsBefore;
    tape.texty = false;
  }
  m_usedNodes = tape.first + count;
  m_usedOperands = operandCount;
  tape.count = static_cast<std::uint32_t>(count);
  // The values are not cleared: every evaluation writes each node's value
  // before any node reads it, and a pass that reads them before the tape's
  // first evaluation clears them then (Unevaluated).
  MakeRoom(m_values, tape.first, m_usedNodes);
  if (tape.texty || !m_texts.empty()) m_texts.resize(m_usedNodes, nullptr);
  if (m_adjoints.size() < tape.count) {
    m_adjoints.resize(tape.count, 0.0);
    m_sizes.resize(tape.count, 0.0);
  }
  if (m_args.size() < std::max<std::size_t>(maxArgs, 2)) {
    m_args.resize(std::max<std::size_t>(maxArgs, 2), 0.0);
    m_partials.resize(m_args.size(), 0.0);
  }
  m_tapes.push_back(tape);
  return number;
}

template <typename Array>
void EquationTapes::Grow(Array& array, std::size_t used, std::size_t needed) {
  // Only what is in use moves where the storage is taken afresh; the room
  // is all the storage holds, so that the next tapes find it made.
  array.resize(used);
  array.resize(std::max(needed, array.capacity()));
}

void EquationTapes::Reserve(std::size_t nodes, std::size_t tapes) {
  // What is in use is kept; the room beyond it is not copied.
  m_nodes.resize(m_usedNodes);
  m_operands.resize(m_usedOperands);
  m_values.resize(m_usedNodes);
  m_tapes.reserve(tapes);
  m_nodes.reserve(nodes);
  m_operands.reserve(nodes);
  m_values.reserve(nodes);
}

// Inline: the library is built position independent, where a function of
// its own that may be interposed is called through its table, not inlined.
inline const double* EquationTapes::Args(const Node& n, const double* values) {
  const int* c = m_operands.data() + n.list.first;
  for (int i = 0; i < n.list.count; ++i) m_args[static_cast<std::size_t>(i)] = values[c[i]];
  return m_args.data();
}

void EquationTapes::Unevaluated(Tape& tape) {
  std::fill_n(m_values.data() + tape.first, tape.count, 0.0);
  tape.evaluated = true;
}

bool EquationTapes::Evaluate(int number, double& value) {
  value = 0.0;
  Tape& tape = m_tapes[static_cast<std::size_t>(number)];
  if (!tape.valid) return false;
  tape.evaluated = true;
  if (tape.texty) return EvaluateTexts(tape, value);
  // A tape without texts (every tape of the solver's numeric equations):
  // its nodes are an operator, a variable or a number, the operators of
  // two operands most of them, taken first.
  const Node* nodes = m_nodes.data() + tape.first;
  double* values = m_values.data() + tape.first;
  const int* operands = m_operands.data();
  const double* unknownValues = m_unknownValues;
  const std::size_t count = tape.count;
  for (std::size_t k = 0; k < count; ++k) {
    const Node& n = nodes[k];
    double v;
    switch (n.step) {
      case Step::Placed:
        v = unknownValues[n.unknown];
        break;
      case Step::Object:
        v = n.var ? n.var->NumericValue() : 0.0;
        break;
      case Step::Real:
        v = n.real;
        break;
      case Step::Integer:
        v = n.integer;
        break;
      case Step::Add: {
        const int* c = operands + n.list.first;
        v = values[c[0]] + values[c[1]];
        break;
      }
      case Step::Sub: {
        const int* c = operands + n.list.first;
        v = values[c[0]] - values[c[1]];
        break;
      }
      case Step::Mul: {
        const int* c = operands + n.list.first;
        v = values[c[0]] * values[c[1]];
        break;
      }
      case Step::Div: {
        const int* c = operands + n.list.first;
        v = values[c[0]] / values[c[1]];
        break;
      }
      case Step::Binary: {
        const int* c = operands + n.list.first;
        const double a[2] = {values[c[0]], values[c[1]]};
        v = EOpMath<double>::Value(n.op, a, 2);
        break;
      }
      case Step::Unary:
        v = EOpMath<double>::Value(n.op, values + operands[n.list.first], 1);
        break;
      case Step::Time:
        v = SimulationTime();
        break;
      default:
        v = EOpMath<double>::Value(n.op, Args(n, values), n.list.count);
        break;
    }
    values[k] = v;
  }
  value = values[count - 1];
  return std::isfinite(value);
}

// A tape whose tree holds a text leaf or a text variable: each node's text
// kept beside its value, for the comparisons of texts.
bool EquationTapes::EvaluateTexts(const Tape& tape, double& value) {
  const Node* nodes = m_nodes.data() + tape.first;
  double* values = m_values.data() + tape.first;
  const char** texts = m_texts.data() + tape.first;
  for (std::size_t k = 0; k < tape.count; ++k) {
    const Node& n = nodes[k];
    double v = 0.0;
    switch (n.kind) {
      case TreeNode::Var:
        if (n.placed)
          v = m_unknownValues[n.unknown];
        else if (n.var && n.var->IsText())
          texts[k] = n.var->String();
        else if (n.var)
          v = n.var->NumericValue();
        break;
      case TreeNode::Real:
        v = n.real;
        break;
      case TreeNode::Int:
      case TreeNode::Index:
        v = n.integer;
        break;
      case TreeNode::Text:
        texts[k] = n.text;
        break;
      case TreeNode::Op:
        if (n.op == OpTime) {
          v = SimulationTime();
          break;
        }
        if ((n.op == OpEq || n.op == OpNe) && n.list.count == 2) {
          const char* a = texts[m_operands[static_cast<std::size_t>(n.list.first)]];
          const char* b = texts[m_operands[static_cast<std::size_t>(n.list.first) + 1]];
          if (a || b) {
            const bool same = a && b && RQValue::CompareCI(a, b) == 0;
            v = (n.op == OpEq) == same ? 1.0 : 0.0;
            break;
          }
        }
        v = EOpMath<double>::Value(n.op, Args(n, values), n.list.count);
        break;
    }
    values[k] = v;
  }
  value = values[tape.count - 1];
  return std::isfinite(value);
}

namespace {
// Where a reverse pass writes its partials: an array of them, one for each
// slot, or a row's entries, each its unknown's and its partial.
struct ToArray {
  double* d;
  std::size_t slots;
  void Clear() const { std::fill(d, d + slots, 0.0); }
  double& operator[](std::size_t slot) const { return d[slot]; }
};
struct ToEntries {
  std::pair<int, double>* entries;
  const int* unknowns;
  std::size_t slots;
  void Clear() const {
    for (std::size_t k = 0; k < slots; ++k) entries[k] = {unknowns[k], 0.0};
  }
  double& operator[](std::size_t slot) const { return entries[slot].second; }
};
}  // namespace

void EquationTapes::Partials(int number, double* d, std::size_t slots) { Reverse(number, ToArray{d, slots}); }

void EquationTapes::Partials(int number, std::pair<int, double>* entries, const int* unknowns, std::size_t slots) {
  Reverse(number, ToEntries{entries, unknowns, slots});
}

template <typename Out>
void EquationTapes::Reverse(int number, const Out& d) {
  d.Clear();
  Tape& tape = m_tapes[static_cast<std::size_t>(number)];
  if (!tape.valid) return;
  if (!tape.evaluated) Unevaluated(tape);
  const Node* nodes = m_nodes.data() + tape.first;
  const double* values = m_values.data() + tape.first;
  if (!nodes[tape.count - 1].varies) return;
  const int* operands = m_operands.data();
  const bool texty = tape.texty;
  // Each node of a tree has one operator above it, so a varying node's
  // adjoint is set once, by that operator, before the pass reaches it:
  // the adjoints are set, not summed into storage cleared for each pass
  // (a varying operand whose partial is zero, or below an operator whose
  // own adjoint is zero, is set to zero). A node that does not vary is
  // never read (its adjoint may be written, by an operator of the four
  // done in place, and is not read).
  double* adjoints = m_adjoints.data();
  adjoints[tape.count - 1] = 1.0;
  static_assert(static_cast<int>(Step::Placed) == 0 && static_cast<int>(Step::Object) == 1,
                "a variable leaf's steps come first");
  for (std::size_t k = tape.count; k-- > 0;) {
    const Node& n = nodes[k];
    if (!n.varies) continue;
    const double adjoint = adjoints[k];
    // The pass takes one branch at each node, on its step: a varying node
    // is a variable leaf (placed or read from its object) or an operator.
    if (n.step <= Step::Object) {
      if (adjoint != 0.0) d[static_cast<std::size_t>(n.slot)] += adjoint;
      continue;
    }
    const int* c = operands + n.list.first;
    if (adjoint == 0.0) {
      for (int i = 0; i < n.list.count; ++i) adjoints[c[i]] = 0.0;
      continue;
    }
    // The arithmetic of two operands in place, with the table's partials
    // (a sum's and a difference's constant: its operands' values are not
    // read).
    const auto set = [&](int child, double p) { adjoints[child] = p != 0.0 ? p * adjoint : 0.0; };
    switch (n.step) {
      case Step::Add:
        set(c[0], 1.0);
        set(c[1], 1.0);
        continue;
      case Step::Sub:
        set(c[0], 1.0);
        set(c[1], -1.0);
        continue;
      case Step::Mul: {
        const double x = values[c[0]], y = values[c[1]];
        set(c[0], y);
        set(c[1], x);
        continue;
      }
      case Step::Div: {
        const double x = values[c[0]], y = values[c[1]];
        set(c[0], 1.0 / y);
        set(c[1], -x / (y * y));
        continue;
      }
      default:
        break;
    }
    if (n.op == OpTime) continue;
    if (texty && (n.op == OpEq || n.op == OpNe)) {
      // A comparison's partials are zero.
      for (int i = 0; i < n.list.count; ++i) adjoints[c[i]] = 0.0;
      continue;
    }
    {
      const int count = n.list.count;
      // One operand's value is read in place, two from a copy on the stack.
      double pair[2];
      const double* a;
      if (count == 1) {
        a = values + c[0];
      } else if (count == 2) {
        pair[0] = values[c[0]];
        pair[1] = values[c[1]];
        a = pair;
      } else {
        a = Args(n, values);
      }
      // The partials of a run in one pass over it where the table's form
      // takes a pass per operand (a product of all the others, the place of
      // the extreme): a run of many operands would cost their square.
      double* p = m_partials.data();
      if (n.op == OpSigma) {
        std::fill(p, p + count, 1.0);
      } else if ((n.op == OpMaxList || n.op == OpMinList) && count > 0) {
        int best = 0;
        for (int i = 1; i < count; ++i)
          if (n.op == OpMaxList ? a[i] > a[best] : a[i] < a[best]) best = i;
        std::fill(p, p + count, 0.0);
        p[best] = 1.0;
      } else if (n.op == OpProduct && count > 8) {
        // p[i] = (a[0] ... a[i-1]) (a[i+1] ... a[n-1]).
        double before = 1.0;
        for (int i = 0; i < count; ++i) {
          p[i] = before;
          before *= a[i];
        }
        double after = 1.0;
        for (int i = count; i-- > 0;) {
          p[i] *= after;
          after *= a[i];
        }
      } else {
        for (int i = 0; i < count; ++i) p[i] = EOpMath<double>::Partial(n.op, a, count, i);
      }
      for (int i = 0; i < count; ++i) {
        const std::size_t child = static_cast<std::size_t>(c[i]);
        if (nodes[child].varies) adjoints[child] = p[i] != 0.0 ? p[i] * adjoint : 0.0;
      }
    }
  }
}

double EquationTapes::TermSize(int number, double cancelShare) {
  Tape& tape = m_tapes[static_cast<std::size_t>(number)];
  if (!tape.valid || tape.texty || tape.unnamed) return HUGE_VAL;
  if (!tape.evaluated) Unevaluated(tape);
  const Node* nodes = m_nodes.data() + tape.first;
  const double* values = m_values.data() + tape.first;
  double* sizes = m_sizes.data();
  // The count read once: the operators' table is called along the pass.
  const std::size_t tapeNodes = tape.count;
  auto literal = [&](int k) {
    const TreeNode::Kind kind = nodes[k].kind;
    return kind == TreeNode::Real || kind == TreeNode::Int || kind == TreeNode::Index;
  };
  // An operand of a product, a quotient or a function weighs what it is: a
  // sum there is one factor, not terms of the row, and where its operands
  // cancel (1 - ETA^((K-1)/K) at a small pressure drop, a difference of
  // equal operands) the term it is a factor of is as small as its value.
  // A sum that varies with the unknowns rounds by the size of its operands,
  // which no step can resolve below: it weighs at least cancelShare of that
  // size. One of fixed values only is exact at the point: its value.
  // The row's own sum is not a factor: the one the residual is, or a
  // constant multiple of (under a sign, a product with a fixed factor, a
  // quotient by a fixed divisor): its terms are the row's, which cancel at
  // the row's solution.
  int own = static_cast<int>(tapeNodes) - 1;
  for (;;) {
    const Node& n = nodes[own];
    const int* c = m_operands.data() + n.list.first;
    const bool mul = n.step == Step::Mul || (n.kind == TreeNode::Op && n.op == OpMul && n.list.count == 2);
    const bool div = n.step == Step::Div || (n.kind == TreeNode::Op && n.op == OpDiv && n.list.count == 2);
    if (n.kind == TreeNode::Op && (n.op == OpNeg || n.op == OpPlus) && n.list.count == 1)
      own = c[0];
    else if (mul && nodes[c[0]].varies != nodes[c[1]].varies)
      own = nodes[c[0]].varies ? c[0] : c[1];
    else if (div && !nodes[c[1]].varies)
      own = c[0];
    else
      break;
  }
  auto factor = [&](int k) {
    const Node& n = nodes[k];
    const bool sum = n.step == Step::Add || n.step == Step::Sub ||
                     (n.kind == TreeNode::Op &&
                      (n.op == OpPlus || n.op == OpNeg || n.op == OpAdd || n.op == OpSub || n.op == OpSigma));
    if (!sum || k == own) return sizes[k];
    const double value = std::fabs(values[k]);
    return n.varies ? std::max(value, cancelShare * sizes[k]) : value;
  };
  for (std::size_t k = 0; k < tapeNodes; ++k) {
    const Node& n = nodes[k];
    const double value = values[k];
    // The four operators done in place told by their step, without the
    // operator's code.
    switch (n.step) {
      case Step::Add:
      case Step::Sub: {
        const int* c = m_operands.data() + n.list.first;
        sizes[k] = (0.0 + sizes[c[0]]) + sizes[c[1]];
        continue;
      }
      case Step::Mul: {
        const int* c = m_operands.data() + n.list.first;
        sizes[k] = (1.0 * factor(c[0])) * factor(c[1]);
        continue;
      }
      case Step::Div: {
        const int* c = m_operands.data() + n.list.first;
        sizes[k] = factor(c[0]) / std::fabs(values[c[1]]);
        continue;
      }
      default:
        break;
    }
    if (n.kind != TreeNode::Op || n.op == OpTime) {
      sizes[k] = std::fabs(value);
      continue;
    }
    const int* c = m_operands.data() + n.list.first;
    const int count = n.list.count;
    double size = 0.0;
    switch (n.op) {
      case OpPlus:
      case OpNeg:
      case OpAdd:
      case OpSub:
      case OpSigma:
        for (int i = 0; i < count; ++i) size += sizes[c[i]];
        sizes[k] = size;
        continue;
      case OpMul:
      case OpProduct:
        size = 1.0;
        for (int i = 0; i < count; ++i) size *= factor(c[i]);
        sizes[k] = size;
        continue;
      case OpDiv:
        sizes[k] = factor(c[0]) / std::fabs(values[c[1]]);
        continue;
      default:
        break;
    }
    size = std::fabs(value);
    const OpInfo* info = FindOp(n.op);
    if (info && !info->logical) {
      const double* a = Args(n, values);
      double carried = 0.0;
      for (int i = 0; i < count; ++i)
        if (!literal(c[i])) carried += std::fabs(EOpMath<double>::Partial(n.op, a, count, i)) * factor(c[i]);
      if (std::isfinite(carried)) size = std::max(size, carried);
    }
    sizes[k] = size;
  }
  const double top = sizes[tapeNodes - 1];
  return std::isfinite(top) ? top : HUGE_VAL;
}

}  // namespace kvt
