#include "frame/equations.h"

// The host's check of the nonzeros to come, when the host has one.
extern "C" void kvtCheckNonZerosAhead(long long count, long long equations, const char* who, const char* what)
    __attribute__((weak));

namespace kx {

EqnSink::EqnSink(KX_ModelType& model, KX_ModelType& procedureOwner, int groupBase, int count)
    : m_model(model), m_owner(&procedureOwner), m_sending(false), m_groupBase(groupBase), m_count(count) {}

EqnSink::EqnSink(KX_ModelType& model, int*& first, int*& second, int groupBase, int count)
    : m_model(model),
      m_owner(&model),
      m_first(&first),
      m_second(&second),
      m_sending(true),
      m_groupBase(groupBase),
      m_count(count) {}

void EqnSink::NonZerosAhead(long long nonzeros, long long equations, const std::string& what) const {
  if (!m_sending && kvtCheckNonZerosAhead)
    kvtCheckNonZerosAhead(nonzeros, equations, m_model.FullName().c_str(), what.c_str());
}

void EqnSink::Announce(const Ex& e) {
  // The leaves stand in the same order in postfix as in prefix.
  const Node* nodes = e.data();
  for (int k = 0; k < e.size(); ++k) {
    const Node& n = nodes[k];
    if (n.kind == Node::Var) {
      m_model.AddNonZero(*n.var);
    } else if (n.kind == Node::Index) {
      KX_IntegerSetIter at(KX_SetValue(n.integer));
      at.Next();
      m_model.AddNonZero(at);
    }
  }
}

void EqnSink::Send(const Ex& e, int index) {
  // The host reads each variable leaf's object as it receives the leaf (its
  // kind at its head, its identity for the pattern further on), for most
  // objects the first read since their assignments: the lines of all the
  // tree's leaves are asked for before the walk, so that their reads wait
  // on memory together rather than one leaf after another.
  for (const Node *n = e.data(), *end = n + e.size(); n != end; ++n)
    if (n->kind == Node::Var) {
      const char* object = reinterpret_cast<const char*>(n->var);
      __builtin_prefetch(object);
      __builtin_prefetch(object + 64);
    }
  // Called as the model's own, without the adjustment to its builder base.
  KX_ModelType& builder = m_model;
  e.Prefix(
      [&](const Node& n) {
        switch (n.kind) {
          case Node::Op:
            builder.AddOp(static_cast<EOp>(n.op), index);
            break;
          case Node::Var:
            builder.AddTerm(*n.var, *m_first, *m_second, index);
            break;
          case Node::Real:
            builder.AddTerm(n.real, index);
            break;
          case Node::Int:
            builder.AddTerm(n.integer, index);
            break;
          case Node::Text:
            builder.AddTerm(n.text, index);
            break;
          case Node::Index: {
            // The runtime reads the loop's current element from an iterator.
            KX_IntegerSetIter at(KX_SetValue(n.integer));
            at.Next();
            builder.AddTerm(at, *m_first, *m_second, index);
            break;
          }
        }
      },
      m_roots);
}

void EqnSink::Eq(int g, const char* label, const Ex& residual) {
  if (m_sending) {
    m_model.AddEquation(label, m_count, Group(g));
    Send(residual, m_count - 1);
  } else {
    m_model.SetGroupLimits(Group(g));
    ++m_count;
    Announce(residual);
  }
}

void EqnSink::If(int, const char* label, const Ex& condition, const std::function<void()>& thenBranch,
                 const std::function<void()>& elseBranch) {
  const int countAtIf = m_count;
  const int level = ++m_level;
  if (thenBranch) thenBranch();
  m_model.AddConditional();
  if (m_sending) {
    KX_ModelExtensions& builder = m_model;
    builder.AddCondExpress(countAtIf, label, level);
    Send(condition, m_count - 1);
    builder.EndCondExpress(m_count - 1);
  }
  m_count = countAtIf;
  if (elseBranch) elseBranch();
  m_model.AddConditional();
  --m_level;
}

void EqnSink::Connect(int g, const char* label, KX_Container& connection, KX_Container& first, KX_Container& second) {
  if (m_sending) {
    KX_Connection* c = m_model.Connection(connection, first, second, Group(g));
    if (c) c->AddEquations(&m_model, *m_first, *m_second, m_count, label);
  } else {
    m_model.Connection(connection, first, second, Group(g), m_count);
  }
}

const EqnSink::ProcedureTarget& EqnSink::ProcedureTargetOf(KX_ModelType& object) {
  if (m_targetOf != &object) {
    m_target.structure = dynamic_cast<KX_StructureTypeEx*>(&object);
    m_target.model = m_target.structure ? nullptr : dynamic_cast<KX_ModelTypeEx*>(&object);
    m_targetOf = &object;
  }
  return m_target;
}

KX_ModelType& ProcedureOwner(KX_ModelType& self, KX_Container* container) {
  if (container)
    if (auto* m = dynamic_cast<KX_ModelTypeEx*>(container)) return *m;
  return self;
}

}  // namespace kx
