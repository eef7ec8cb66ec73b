// Assignment statements: each hands the runtime one KX_Value made of the
// value, the tag, the level and the statement's number.
//
// A type's own statements are one function, Assignments(Assigner& a), that
// the frame runs after its base's assignments and the defaults of the linked
// globals. Each statement names its number:
//
//   a(14, RTOL, 1e-09);                      // statement 14
//   a.Fixed(4, C1, -0.00667);                // 4 fixes C1, 5 gives its value
//   a.IndexSets([&] {                        // the internal index sets, given
//     a.IndexSet(6, KX_DRINT_SET1, KX_IntSetValue(1, NINT.v()));  // their values now
//   });                                      // and again after the last statement
#pragma once
#include <functional>
#include <utility>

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
  // Statement n fixes the variable, statement n + 1 gives it its value.
  template <class X, class V>
  void Fixed(int n, X& variable, const V& value) {
    (*this)(n, variable.SPEC(), KX_FIXED);
    (*this)(n + 1, variable, value);
  }
  // Statement n gives the variable its value, statement n + 1 fixes it.
  template <class X, class V>
  void ValueFixed(int n, X& variable, const V& value) {
    (*this)(n, variable, value);
    (*this)(n + 1, variable.SPEC(), KX_FIXED);
  }

  // The statements that give the internal index sets their values: run at
  // once with pass number 0 (before the statements that use the sets), and
  // again with pass number 1 when the class's last statement has run, after
  // the class's Assignments has returned: what they use of its locals they
  // hold by copy.
  void IndexSets(std::function<void()> statements) {
    m_indexSets = std::move(statements);
    m_pass = 0;
    m_indexSets();
  }
  // One internal index set, in the pass under way: 0 until the class's last
  // statement has run, then 1.
  void IndexSet(int statement, KX_Set& set, const KX_SetValue& value) { IndexSet(statement, set, value, m_pass); }
  void IndexSet(int statement, KX_Set& set, const RQValue& value) { IndexSet(statement, set, value, m_pass); }
  // One internal index set in the given pass.
  void IndexSet(int statement, KX_Set& set, const KX_SetValue& value, int pass) {
    KX_Value v(value, m_tag, m_level, statement);
    m_self.InitialiseInternalIndexSet(set, &v, pass);
  }
  void IndexSet(int statement, KX_Set& set, const RQValue& value, int pass) {
    KX_Value v(value, m_tag, m_level, statement);
    m_self.InitialiseInternalIndexSet(set, &v, pass);
  }
  // Elements for the indices the statements that follow address, beyond the
  // internal index set as it stands in this pass: the set given its new
  // value in the pass under way, as the runtime's provision of elements
  // (no statement of the class's; the statement number is 0).
  void ProvideElements(KX_Set& set, const KX_SetValue& value) { IndexSet(0, set, value, m_pass); }
  // Element 1 of a one-element submodel array that the statements that
  // follow address (the submodel exists under the options as they now
  // stand), while a statement before has changed an option the array's
  // index set was sized by in the first pass: the set is given at once the
  // value {1} the second pass gives it too. Returns whether the element is
  // addressed.
  bool ProvideFirstElement(KX_Set& set, bool addressed) {
    if (addressed && !(set.v() >= 1)) ProvideElements(set, KX_IntSetValue(1, 1));
    return addressed;
  }
  // After the class's last statement: the internal index sets' second pass.
  void Finish() {
    if (!m_indexSets) return;
    m_pass = 1;
    m_indexSets();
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
  int m_pass = 0;
  std::function<void()> m_indexSets;
};

}  // namespace kx
