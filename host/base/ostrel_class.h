// The frame of the base library's own classes (ports, property submodels,
// structures): construction with (construct, container) on a base built
// with construct false, registration under the owner every member has,
// sizing, assignments one level below the object's, and identity.
#pragma once
#include "kvt_class_helpers.h"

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
