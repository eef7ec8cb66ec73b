#include "frame/expr.h"

#include <algorithm>
#include <cstring>

#include "frame/report.h"
#include "frame/run_value.h"

namespace kx {

// Operator codes travel in one byte of a node.
#define KX_EOP_FITS(name, code, ...) static_assert(code >= 0 && code < 256, #name " does not fit a node");
KX_EOP_LIST(KX_EOP_FITS)
#undef KX_EOP_FITS

Ex& Ex::operator=(const Ex& other) {
  if (this != &other) {
    m_size = 0;
    Append(other);
  }
  return *this;
}

Ex& Ex::operator=(Ex&& other) noexcept {
  if (this != &other) {
    if (!Inline()) Release(m_nodes);
    m_nodes = m_room.nodes;
    m_capacity = kInline;
    TakeFrom(other);
  }
  return *this;
}

void Ex::Grow(int count) {
  const int capacity = std::max({count, m_capacity + m_capacity / 2, 16});
  Node* nodes = Allocate(capacity);
  CopyNodes(m_nodes, m_size, nodes);
  if (!Inline()) Release(m_nodes);
  m_nodes = nodes;
  m_capacity = capacity;
}

Ex Ex::Text(const char* text) {
  Ex e;
  e.Leaf(Node::Text).text = text;
  return e;
}

Ex Ex::Index(const KX_IntegerSetIter& loop) {
  Ex e;
  e.Leaf(Node::Index).integer = loop.Integer();
  return e;
}

Ex Ex::Join(EOp op, std::initializer_list<Ex*> operands) {
  int total = 1;
  for (const Ex* o : operands) total += o->m_size;
  Node n;
  n.op = static_cast<unsigned char>(op);
  n.size = total;
  n.operands = static_cast<int>(operands.size());
  // The joined expression is the one object every way returns, so it is made
  // in the caller's place: nodes written to it are not copied again.
  Ex joined;
  Ex* const* const operand = operands.begin();
  const std::size_t count = operands.size();
  // A small first operand before a large second one with room for both
  // (a literal or a leaf over a sum): the second's nodes move up within its
  // storage and the first's go before them, rather than all of them into
  // new storage of the first's.
  if (count == 2) {
    Ex& first = *operand[0];
    Ex& second = *operand[1];
    if (&first != &second && first.m_capacity < total && !second.Inline() && second.m_capacity >= total) {
      std::memmove(static_cast<void*>(second.m_nodes + first.m_size), second.m_nodes,
                   static_cast<std::size_t>(second.m_size) * sizeof(Node));
      CopyNodes(first.m_nodes, first.m_size, second.m_nodes);
      second.m_size += first.m_size;
      first.m_size = 0;
      joined.TakeFrom(second);
      joined.Push(n);
      return joined;
    }
  }
  // A first operand with storage of its own hands it over, its nodes staying
  // where they are (unless it is also a later operand, whose nodes it must
  // keep); the other operands' follow them.
  std::size_t next = 0;
  if (count > 0 && !operand[0]->Inline()) {
    bool alone = true;
    for (std::size_t k = 1; k < count; ++k) alone = alone && operand[k] != operand[0];
    if (alone) {
      joined.TakeFrom(*operand[0]);
      next = 1;
    }
  }
  joined.Reserve(total);
  for (; next < count; ++next) joined.Append(*operand[next]);
  joined.Push(n);
  return joined;
}

namespace {

struct Value {
  double num;
  const char* text;
};

// Evaluates the first `count` nodes (postfix order) onto the stack: each
// operator takes its operands' values from the top. False when an operator
// finds fewer operands than it takes.
bool EvalNodes(const Node* nodes, int count, std::vector<Value>& stack) {
  stack.reserve(static_cast<std::size_t>(count));
  std::vector<double> operands;
  for (int k = 0; k < count; ++k) {
    const Node& n = nodes[k];
    switch (n.kind) {
      case Node::Var:
        if (n.textValued)
          stack.push_back({0.0, n.var->String()});
        else
          stack.push_back({n.var->Real(), nullptr});
        continue;
      case Node::Real:
        stack.push_back({n.real, nullptr});
        continue;
      case Node::Int:
      case Node::Index:
        stack.push_back({static_cast<double>(n.integer), nullptr});
        continue;
      case Node::Text:
        stack.push_back({0.0, n.text});
        continue;
      case Node::Op:
        break;
    }
    const std::size_t arity = static_cast<std::size_t>(n.operands);
    if (arity > stack.size()) {
      kx::ReportFault("an expression evaluated inside the library is not a complete tree");
      return false;
    }
    Value* args = stack.data() + (stack.size() - arity);
    Value result{0.0, nullptr};
    if ((n.op == OpEq || n.op == OpNe) && arity == 2 && (args[0].text || args[1].text)) {
      bool same = args[0].text && args[1].text && RQValue::CompareCI(args[0].text, args[1].text) == 0;
      result.num = (n.op == OpEq) == same ? 1.0 : 0.0;
    } else {
      // The library keeps no clock: a time inside a numeric function reads 0.
      if (n.op == OpTime) kx::ReportFault("the simulation time is not known inside the library; it reads 0");
      operands.resize(arity);
      for (std::size_t i = 0; i < arity; ++i) operands[i] = args[i].num;
      result.num = EOpMath<double>::Value(n.op, operands.data(), static_cast<int>(arity));
    }
    stack.resize(stack.size() - arity);
    stack.push_back(result);
  }
  return true;
}

}  // namespace

double Ex::Eval() const {
  std::vector<Value> stack;
  if (!EvalNodes(data(), size(), stack)) return 0.0;
  if (stack.size() != 1) {
    kx::ReportFault("an expression evaluated inside the library is not a complete tree");
    return stack.empty() ? 0.0 : stack.back().num;
  }
  return stack.back().num;
}

std::vector<double> OperandValues(const Ex& e) {
  // In postfix order the root comes last: every node before it evaluates
  // to the root's operands, in their order.
  std::vector<Value> stack;
  std::vector<double> values;
  const int size = e.size();
  if (size == 0 || e.data()[size - 1].kind != Node::Op || !EvalNodes(e.data(), size - 1, stack)) return values;
  if (stack.size() != static_cast<std::size_t>(e.data()[size - 1].operands)) {
    kx::ReportFault("an expression evaluated inside the library is not a complete tree");
    return values;
  }
  values.reserve(stack.size());
  for (const Value& v : stack) values.push_back(v.num);
  return values;
}

Ex operator+(Ex a, Ex b) { return Ex::Join(OpAdd, {&a, &b}); }
Ex operator-(Ex a, Ex b) { return Ex::Join(OpSub, {&a, &b}); }
Ex operator*(Ex a, Ex b) { return Ex::Join(OpMul, {&a, &b}); }
Ex operator/(Ex a, Ex b) { return Ex::Join(OpDiv, {&a, &b}); }
Ex operator-(Ex a) { return Ex::Join(OpNeg, {&a}); }
Ex operator+(Ex a) { return Ex::Join(OpPlus, {&a}); }
Ex Pow(Ex base, Ex exponent) { return Ex::Join(OpPow, {&base, &exponent}); }
Ex Sqr(Ex a) { return Ex::Join(OpSqr, {&a}); }
Ex Sqrt(Ex a) { return Ex::Join(OpSqrt, {&a}); }
Ex Exp(Ex a) { return Ex::Join(OpExp, {&a}); }
Ex Ln(Ex a) { return Ex::Join(OpLn, {&a}); }
Ex Log10(Ex a) { return Ex::Join(OpLog10, {&a}); }
Ex Abs(Ex a) { return Ex::Join(OpAbs, {&a}); }
Ex Sin(Ex a) { return Ex::Join(OpSin, {&a}); }
Ex Cos(Ex a) { return Ex::Join(OpCos, {&a}); }
Ex Tanh(Ex a) { return Ex::Join(OpTanh, {&a}); }
Ex Max(Ex a, Ex b) { return Ex::Join(OpMax, {&a, &b}); }
Ex Min(Ex a, Ex b) { return Ex::Join(OpMin, {&a, &b}); }
Ex Delay(Ex value, Ex time) { return Ex::Join(OpDelay, {&value, &time}); }
Ex Time() { return Ex::Join(OpTime, {}); }
Ex Gt(Ex a, Ex b) { return Ex::Join(OpGt, {&a, &b}); }
Ex Lt(Ex a, Ex b) { return Ex::Join(OpLt, {&a, &b}); }
Ex Ge(Ex a, Ex b) { return Ex::Join(OpGe, {&a, &b}); }
Ex Le(Ex a, Ex b) { return Ex::Join(OpLe, {&a, &b}); }

Ex Ex::TextOf(KX_STRINGPARAMETER& parameter) {
  Ex e(parameter);
  e.m_nodes[0].textValued = true;
  return e;
}

Ex Eq(const char* text, KX_STRINGPARAMETER& parameter) {
  Ex t = Ex::Text(text), p = Ex::TextOf(parameter);
  return Ex::Join(OpEq, {&t, &p});
}
Ex Ne(const char* text, KX_STRINGPARAMETER& parameter) {
  Ex t = Ex::Text(text), p = Ex::TextOf(parameter);
  return Ex::Join(OpNe, {&t, &p});
}
Ex And(Ex a, Ex b) { return Ex::Join(OpAnd, {&a, &b}); }
Ex Or(Ex a, Ex b) { return Ex::Join(OpOr, {&a, &b}); }

RunBuilder::RunBuilder(EOp op) : m_op(op) {
  bool known = false;
  if (EOpArity(op, known) >= 0 || !known) kx::ReportFault("a run was opened with an operator that is not a run");
}

void RunBuilder::Add(Ex operand) {
  m_nodes.Append(operand);
  ++m_operands;
}

Ex RunBuilder::Close() {
  Node n;
  n.op = static_cast<unsigned char>(m_op);
  n.run = true;
  n.size = m_nodes.size() + 1;
  n.operands = m_operands;
  m_nodes.Push(n);
  m_operands = 0;
  return std::move(m_nodes);
}

}  // namespace kx
