// The frame of the base library's own classes (ports, property submodels,
// structures): construction with (construct, container) on a base built
// with construct false, registration under the owner every member has,
// sizing, assignments one level below the object's, and identity.
#pragma once
#include "kvt_links.h"
#include "kvt_model.h"

// The declarations every base-library class repeats.
#define KX_OSTREL_CLASS(Class, Base)                                        \
 public:                                                                    \
  explicit Class(bool construct = true, KX_Container* container = nullptr); \
  Class(const Class&) = delete;                                             \
  Class& operator=(const Class& other);                                     \
  ~Class() override;                                                        \
  Class& operator*() { return *this; }                                      \
  static const char* KX_ContainerId();                                      \
  const char* KX_DefaultDESCRIPTION() const override;                       \
  bool ContainerDerivesFrom(const char* name) override;                     \
  void Construct();                                                         \
  void SetDims() override;                                                  \
  long ExecuteAssignments(int level, int tag) override;                     \
                                                                            \
 private:                                                                   \
  using OstrelBase = Base;                                                  \
                                                                            \
 public:

namespace kvt {
// Assignments of a base-library class, at its own level and tag.
class OstrelAssigner {
 public:
  OstrelAssigner(int level, int tag) : m_level(level), m_tag(static_cast<unsigned>(tag)) {}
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
}  // namespace kvt

// The common definitions of a base-library class; Construct is written per
// class, SetDims and ExecuteAssignments too where the class sizes arrays or
// assigns values of its own (else the PLAIN forms below).
#define KX_OSTREL_DEFINE(Class, Kind, Name)                                                           \
  Class::Class(bool construct, KX_Container* container) : OstrelBase(false, container) {              \
    if (construct) Construct();                                                                       \
  }                                                                                                   \
  Class& Class::operator=(const Class& other) {                                                       \
    OstrelBase::operator=(other);                                                                     \
    return *this;                                                                                     \
  }                                                                                                   \
  Class::~Class() = default;                                                                          \
  const char* Class::KX_ContainerId() { return Kind " " Name "\tV10"; }                               \
  const char* Class::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }                       \
  bool Class::ContainerDerivesFrom(const char* name) {                                                \
    return RQValue::CompareCI(name, KX_ContainerId()) == 0 || OstrelBase::ContainerDerivesFrom(name); \
  }

namespace kvt {
// Registers members under the owner every member of an object has: the
// container when one was given, else the object.
class OstrelRegistrar {
 public:
  OstrelRegistrar(KX_Containable& self, KX_Container* container) : m_owner(container ? container : &self) {}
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

// SetDims of a class with no arrays of its own: the base's.
#define KX_OSTREL_PLAIN_DIMS(Class) \
  void Class::SetDims() { OstrelBase::SetDims(); }
// ExecuteAssignments of a class with no assignments of its own: the base's,
// one level below the object's.
#define KX_OSTREL_PLAIN_ASSIGNMENTS(Class) \
  long Class::ExecuteAssignments(int level, int tag) { return OstrelBase::ExecuteAssignments(level - 1, tag); }
// A class with neither.
#define KX_OSTREL_DEFINE_PLAIN(Class, Kind, Name) \
  KX_OSTREL_DEFINE(Class, Kind, Name)             \
  KX_OSTREL_PLAIN_DIMS(Class)                     \
  KX_OSTREL_PLAIN_ASSIGNMENTS(Class)
