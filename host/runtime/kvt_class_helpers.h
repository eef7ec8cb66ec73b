// Helpers of the platform's own classes (the system library's and the base
// library's): assignments at a class's level and tag, and registration of
// members under the owner every member of an object has.
#pragma once
#include "kvt_links.h"
#include "kvt_model.h"

namespace kvt {
// Assignments of one of the platform's own classes (system or base library)
// to its members, at the class's own level and tag.
class LevelAssigner {
 public:
  LevelAssigner(int level, int tag) : m_level(level), m_tag(static_cast<unsigned>(tag)) {}
  void operator()(KX_VarParamProp& target, double value);
  void operator()(KX_VarParamProp& target, bool value);
  void operator()(KX_VarParamProp& target, const char* value);
  void operator()(KX_VarParamProp& target, int value);
  void operator()(KX_VarParamProp& target, const KX_SetValue& value);
  void Spec(KX_Variable& target, KX_SpecType spec);

 private:
  int m_level;
  unsigned m_tag;
};

// Registers members under the owner every member of an object has: the
// container when one was given, else the object.
class OwnerRegistrar {
 public:
  OwnerRegistrar(KX_Containable& self, KX_Container* container) : m_owner(container ? container : &self) {}
  void operator()(KX_Type& member, const char* name, const char* description = nullptr) {
    member.AddProperty(m_owner, name, description, KX_DirNone, false);
  }
  void operator()(KX_ExternalBase& member, const char* name) {
    member.AddProperty(m_owner, name, nullptr, KX_DirNone, false);
  }

 private:
  KX_Containable* m_owner;
};
}  // namespace kvt
