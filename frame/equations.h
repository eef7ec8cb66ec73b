// The equation section of a type is written once, as a function of a sink.
// SetUpEquations runs it against an announcing sink (groups, nonzeros,
// branch marks, connections), JacPattern against a sending sink (labels,
// trees, conditions, connections), so counts and trees cannot disagree.
#pragma once
#include <functional>
#include <string>

#include "frame/expr.h"
#include "frame/intrinsics.h"

namespace kx {

class EqnSink {
 public:
  // Announcing sink of SetUpEquations.
  EqnSink(KX_ModelType& model, KX_ModelType& procedureOwner, int groupBase, int count);
  // Sending sink of JacPattern.
  EqnSink(KX_ModelType& model, int*& first, int*& second, int groupBase, int count);

  bool Sending() const { return m_sending; }
  int Count() const { return m_count; }
  int Group(int g) const { return m_groupBase + g; }
  int Level() const { return m_level; }

  // Structural choices read parameters through v while announcing and fv
  // while sending.
  template <class P>
  auto val(const P& p) const -> decltype(p.v()) {
    return m_sending ? p.fv() : p.v();
  }
  // An option's text as val reads it, for the checked comparison kx::Is; the
  // texts it is compared with are checked while announcing (the sending pass
  // would only repeat a report).
  OptionText Option(const KX_STRINGPARAMETER& option) const {
    return m_sending ? OptionText(val(option)) : OptionText(option, val(option));
  }
  bool Is(const KX_STRINGPARAMETER& option, const char* value) const { return kx::Is(Option(option), value); }
  bool Is(const KX_STRINGPARAMETER& option, std::initializer_list<const char*> values) const {
    return kx::Is(Option(option), values);
  }

  // While announcing: the equations to come (at least `equations` of them,
  // procedure calls' outputs included) will announce at least `nonzeros`
  // nonzeros, `what` naming the sizes that multiply to them; counts whose
  // storage would pass the memory budget left stop the drive before any of
  // their trees is built (kvt_equation_budget.h).
  void NonZerosAhead(long long nonzeros, long long equations, const std::string& what) const;

  // One equation of top-level statement g, sent as the residual tree it is
  // given.
  void Eq(int g, const char* label, const Ex& residual);
  // An equation-level IF of statement g: the THEN branch, the condition, the
  // ELSE branch; nesting levels are counted here.
  void If(int g, const char* label, const Ex& condition, const std::function<void()>& thenBranch,
          const std::function<void()>& elseBranch);
  // An internal connection of statement g between two ports.
  void Connect(int g, const char* label, KX_Container& connection, KX_Container& first, KX_Container& second);

  // For procedure calls (made through the procedure engine).
  KX_ModelType& Model() { return m_model; }
  KX_ModelType& ProcedureOwner() { return *m_owner; }
  int& RunningCount() { return m_count; }
  int*& FirstCursor() { return *m_first; }
  int*& SecondCursor() { return *m_second; }
  // The procedure interface an object's calls are made through: a structure's,
  // else a model's, else neither (both null). Found once for the object the
  // section's calls are made on, which is the same for all of them.
  struct ProcedureTarget {
    KX_StructureTypeEx* structure = nullptr;
    KX_ModelTypeEx* model = nullptr;
  };
  const ProcedureTarget& ProcedureTargetOf(KX_ModelType& object);

 private:
  void Announce(const Ex& e);
  void Send(const Ex& e, int index);

  KX_ModelType& m_model;
  KX_ModelType* m_owner;
  int** m_first = nullptr;
  int** m_second = nullptr;
  bool m_sending;
  int m_groupBase;
  int m_count;
  int m_level = 0;                     // equation-level IFs enclosing the statements now run
  std::vector<int> m_roots;            // scratch of the prefix walk
  KX_ModelType* m_targetOf = nullptr;  // the object m_target was found for
  ProcedureTarget m_target;
};

// Where procedure equations are counted: the container when it is a model
// with the runtime's procedure interface, else the object itself.
KX_ModelType& ProcedureOwner(KX_ModelType& self, KX_Container* container);

}  // namespace kx
