#include "frame/expr.h"

#include <algorithm>

#include "frame/report.h"

namespace kx {

namespace {
Node Leaf(Node::Kind kind) {
  Node n;
  n.kind = kind;
  return n;
}
}  // namespace

Ex::Ex(KX_VarParam& term) : m_one(Leaf(Node::Var)) { m_one.var = &term; }
Ex::Ex(double value) : m_one(Leaf(Node::Real)) { m_one.real = value; }
Ex::Ex(int value) : m_one(Leaf(Node::Int)) { m_one.integer = value; }

Ex Ex::Text(const char* text) {
  Node n = Leaf(Node::Text);
  n.text = text;
  return Ex(n);
}

Ex Ex::Index(const KX_IntegerSetIter& loop) {
  Node n = Leaf(Node::Index);
  n.integer = loop.Integer();
  return Ex(n);
}

void Ex::AppendTo(std::vector<Node>& to) {
  if (m_many.empty()) {
    to.push_back(m_one);
    return;
  }
  if (to.empty()) {
    to = std::move(m_many);
  } else {
    to.insert(to.end(), m_many.begin(), m_many.end());
  }
  m_many.clear();
}

Ex Ex::Join(EOp op, std::initializer_list<Ex*> operands) {
  std::size_t total = 1;
  for (const Ex* o : operands) total += static_cast<std::size_t>(o->size());
  std::vector<Node> nodes;
  auto first = operands.begin();
  if (first != operands.end() && !(*first)->m_many.empty()) {
    nodes = std::move((*first)->m_many);
    (*first)->m_many.clear();
    ++first;
  }
  // Room for this level and the next few, so that a chain of operators does
  // not move its nodes at every level.
  if (nodes.capacity() < total) nodes.reserve(std::max({total, 2 * nodes.capacity(), std::size_t{16}}));
  for (auto o = first; o != operands.end(); ++o) (*o)->AppendTo(nodes);
  Node n;
  n.op = op;
  n.size = static_cast<int>(total);
  n.operands = static_cast<int>(operands.size());
  nodes.push_back(n);
  return Ex(std::move(nodes));
}

double Ex::Eval() const {
  // Postfix order: each operator takes its operands' values from the top of
  // the stack.
  struct Value {
    double num;
    const char* text;
  };
  std::vector<Value> stack;
  stack.reserve(static_cast<std::size_t>(size()));
  std::vector<double> operands;
  const Node* nodes = data();
  for (int k = 0; k < size(); ++k) {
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
    const std::size_t count = static_cast<std::size_t>(n.operands);
    if (count > stack.size()) {
      kx::ReportFault("an expression evaluated inside the library is not a complete tree");
      return 0.0;
    }
    Value* args = stack.data() + (stack.size() - count);
    Value result{0.0, nullptr};
    if ((n.op == OpEq || n.op == OpNe) && count == 2 && (args[0].text || args[1].text)) {
      bool same = args[0].text && args[1].text && RQValue::CompareCI(args[0].text, args[1].text) == 0;
      result.num = (n.op == OpEq) == same ? 1.0 : 0.0;
    } else {
      // The library keeps no clock: a time inside a numeric function reads 0.
      if (n.op == OpTime) kx::ReportFault("the simulation time is not known inside the library; it reads 0");
      operands.resize(count);
      for (std::size_t i = 0; i < count; ++i) operands[i] = args[i].num;
      result.num = EOpMath<double>::Value(n.op, operands.data(), static_cast<int>(count));
    }
    stack.resize(stack.size() - count);
    stack.push_back(result);
  }
  if (stack.size() != 1) {
    kx::ReportFault("an expression evaluated inside the library is not a complete tree");
    return stack.empty() ? 0.0 : stack.back().num;
  }
  return stack.back().num;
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
  e.m_one.textValued = true;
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
  operand.AppendTo(m_nodes);
  ++m_operands;
}

Ex RunBuilder::Close() {
  Node n;
  n.op = m_op;
  n.run = true;
  n.size = static_cast<int>(m_nodes.size()) + 1;
  n.operands = m_operands;
  m_nodes.push_back(n);
  m_operands = 0;
  return Ex(std::move(m_nodes));
}

}  // namespace kx
