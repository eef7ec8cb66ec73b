// Assignment statements: each hands the runtime one KX_Value made of the
// value, the tag, the level and the statement's number.
#pragma once
#include "kvtexp.h"

namespace kx {

class Assigner {
 public:
  Assigner(KX_Container& self, int level, int tag)
      : m_self(self), m_level(static_cast<unsigned>(level)), m_tag(static_cast<unsigned>(tag)) {}

  // The value's form follows the value as computed (double, int, bool, text,
  // specification code, set value or RQValue).
  template <class V>
  void operator()(int statement, KX_VarParamProp& target, const V& value) {
    KX_Value v(Form(value), m_tag, m_level, statement);
    target.Assign(&v);
  }
  // An internal index set, in pass 0 (before the other statements) or 1.
  void IndexSet(int statement, KX_Set& set, const KX_SetValue& value, int pass) {
    KX_Value v(value, m_tag, m_level, statement);
    m_self.InitialiseInternalIndexSet(set, &v, pass);
  }
  void IndexSet(int statement, KX_Set& set, const RQValue& value, int pass) {
    KX_Value v(value, m_tag, m_level, statement);
    m_self.InitialiseInternalIndexSet(set, &v, pass);
  }
  // An internal connection between two ports.
  void Connect(int statement, KX_Container& connection, KX_Container& first, KX_Container& second) {
    if (auto* model = dynamic_cast<KX_ModelType*>(&m_self))
      model->Connection(m_tag, m_level, statement, connection, first, second);
  }
  unsigned level() const { return m_level; }
  unsigned tag() const { return m_tag; }

 private:
  static double Form(double x) { return x; }
  static int Form(int x) { return x; }
  static bool Form(bool x) { return x; }
  static const char* Form(const char* x) { return x; }
  static KX_SpecType Form(KX_SpecType x) { return x; }
  static const KX_SetValue& Form(const KX_SetValue& x) { return x; }
  static const RQValue& Form(const RQValue& x) { return x; }

  KX_Container& m_self;
  unsigned m_level;
  unsigned m_tag;
};

}  // namespace kx
