/*
 * Each assignment wraps its argument in a local KX_Value carrying the assigner's tag and level and
 * passes its address to Assign, so that value lives only for the call.
 */
#include "kvt_class_helpers.h"

namespace kvt {
void LevelAssigner::operator()(KX_VarParamProp& target, double value) {
  KX_Value v(value, m_tag, static_cast<unsigned>(m_level), 0);
  target.Assign(&v);
}
void LevelAssigner::operator()(KX_VarParamProp& target, bool value) {
  KX_Value v(value, m_tag, static_cast<unsigned>(m_level), 0);
  target.Assign(&v);
}
// Without this overload a string literal would convert to bool and be assigned as true.
void LevelAssigner::operator()(KX_VarParamProp& target, const char* value) {
  KX_Value v(value, m_tag, static_cast<unsigned>(m_level), 0);
  target.Assign(&v);
}
// Without this overload an int argument would be ambiguous between double and bool.
void LevelAssigner::operator()(KX_VarParamProp& target, int value) {
  KX_Value v(value, m_tag, static_cast<unsigned>(m_level), 0);
  target.Assign(&v);
}
void LevelAssigner::operator()(KX_VarParamProp& target, const KX_SetValue& value) {
  KX_Value v(value, m_tag, static_cast<unsigned>(m_level), 0);
  target.Assign(&v);
}
// Assigns to what SPEC() returns, not to the variable itself.
void LevelAssigner::Spec(KX_Variable& target, KX_SpecType spec) {
  KX_Value v(spec, m_tag, static_cast<unsigned>(m_level), 0);
  target.SPEC().Assign(&v);
}
}  // namespace kvt
