#include "frame/expr.h"

#include "frame/report.h"

namespace kx {

Ex::Ex(KX_VarParam& term) {
  Node n{Node::Var};
  n.var = &term;
  m_nodes.push_back(n);
}
Ex::Ex(double value) {
  Node n{Node::Real};
  n.real = value;
  m_nodes.push_back(n);
}
Ex::Ex(int value) {
  Node n{Node::Int};
  n.integer = value;
  m_nodes.push_back(n);
}
Ex Ex::Text(const char* text) {
  Ex e;
  Node n{Node::Text};
  n.text = text;
  e.m_nodes.push_back(n);
  return e;
}
Ex Ex::Index(const KX_IntegerSetIter& loop) {
  Ex e;
  Node n{Node::Index};
  n.integer = loop.Integer();
  e.m_nodes.push_back(n);
  return e;
}
Ex Ex::Op(EOp op, std::initializer_list<const Ex*> operands) {
  Ex e;
  Node n{Node::Op};
  n.op = op;
  e.m_nodes.push_back(n);
  for (const Ex* o : operands) e.m_nodes.insert(e.m_nodes.end(), o->m_nodes.begin(), o->m_nodes.end());
  return e;
}

kvt::Tree Ex::ToTree() const {
  kvt::Tree tree;
  tree.reserve(m_nodes.size());
  for (const Node& n : m_nodes) {
    kvt::TreeNode t;
    t.kind = static_cast<kvt::TreeNode::Kind>(n.kind);
    t.op = n.op;
    t.var = n.var;
    t.real = n.real;
    t.integer = n.integer;
    if (n.text) t.text = n.text;
    tree.push_back(t);
  }
  return tree;
}

double Ex::Eval() const {
  // The host's evaluator reads the same operator table as everything else.
  bool ok = true;
  double v = kvt::EvaluateTree(ToTree(), ok);
  if (!ok) kx::ReportFault("an expression evaluated inside the library is not a complete tree");
  return v;
}

Ex operator+(const Ex& a, const Ex& b) { return Ex::Op(OpAdd, {&a, &b}); }
Ex operator-(const Ex& a, const Ex& b) { return Ex::Op(OpSub, {&a, &b}); }
Ex operator*(const Ex& a, const Ex& b) { return Ex::Op(OpMul, {&a, &b}); }
Ex operator/(const Ex& a, const Ex& b) { return Ex::Op(OpDiv, {&a, &b}); }
Ex operator-(const Ex& a) { return Ex::Op(OpNeg, {&a}); }
Ex operator+(const Ex& a) { return Ex::Op(OpPlus, {&a}); }
Ex Pow(const Ex& base, const Ex& exponent) { return Ex::Op(OpPow, {&base, &exponent}); }
Ex Sqr(const Ex& a) { return Ex::Op(OpSqr, {&a}); }
Ex Sqrt(const Ex& a) { return Ex::Op(OpSqrt, {&a}); }
Ex Exp(const Ex& a) { return Ex::Op(OpExp, {&a}); }
Ex Ln(const Ex& a) { return Ex::Op(OpLn, {&a}); }
Ex Log10(const Ex& a) { return Ex::Op(OpLog10, {&a}); }
Ex Abs(const Ex& a) { return Ex::Op(OpAbs, {&a}); }
Ex Sin(const Ex& a) { return Ex::Op(OpSin, {&a}); }
Ex Cos(const Ex& a) { return Ex::Op(OpCos, {&a}); }
Ex Tanh(const Ex& a) { return Ex::Op(OpTanh, {&a}); }
Ex Max(const Ex& a, const Ex& b) { return Ex::Op(OpMax, {&a, &b}); }
Ex Min(const Ex& a, const Ex& b) { return Ex::Op(OpMin, {&a, &b}); }
Ex Delay(const Ex& value, const Ex& time) { return Ex::Op(OpDelay, {&value, &time}); }
Ex Time() { return Ex::Op(OpTime, {}); }
Ex Gt(const Ex& a, const Ex& b) { return Ex::Op(OpGt, {&a, &b}); }
Ex Lt(const Ex& a, const Ex& b) { return Ex::Op(OpLt, {&a, &b}); }
Ex Ge(const Ex& a, const Ex& b) { return Ex::Op(OpGe, {&a, &b}); }
Ex Le(const Ex& a, const Ex& b) { return Ex::Op(OpLe, {&a, &b}); }
Ex Eq(const char* text, KX_STRINGPARAMETER& parameter) {
  Ex t = Ex::Text(text), p(parameter);
  return Ex::Op(OpEq, {&t, &p});
}
Ex Ne(const char* text, KX_STRINGPARAMETER& parameter) {
  Ex t = Ex::Text(text), p(parameter);
  return Ex::Op(OpNe, {&t, &p});
}
Ex And(const Ex& a, const Ex& b) { return Ex::Op(OpAnd, {&a, &b}); }
Ex Or(const Ex& a, const Ex& b) { return Ex::Op(OpOr, {&a, &b}); }

RunBuilder::RunBuilder(EOp op) {
  const kvt::OpInfo* info = kvt::FindOp(op);
  if (!info || info->arity >= 0) kx::ReportFault("a run was opened with an operator that is not a run");
  Node n{Node::Op};
  n.op = op;
  m_ex.m_nodes.push_back(n);
}
void RunBuilder::Add(const Ex& operand) {
  m_ex.m_nodes.insert(m_ex.m_nodes.end(), operand.m_nodes.begin(), operand.m_nodes.end());
}
Ex RunBuilder::Close() {
  Node n{Node::Op};
  n.op = OpEndList;
  m_ex.m_nodes.push_back(n);
  return m_ex;
}

}  // namespace kx
