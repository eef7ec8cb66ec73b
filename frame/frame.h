// The class frame every type of the library follows: its operations, its
// four trailing fields, its identity and the calling order with its base.
//
// A type states its members as a table, Class_MEMBERS(X) (registration.h),
// opens its class with KX_FRAME (which declares the members of the table)
// and closes it with KX_FRAME_FIELDS, and writes two bodies of its own:
//
//   void Class::Assignments(kx::Assigner& a)   its assignment statements
//   void Class::Equations(kx::EqnSink& s)      its equation section, run by
//                                              both SetUpEquations and JacPattern
//
// KX_FRAME_DEFINE(Class, Kind, "NAME") in its source file supplies the rest
// in the order the runtime requires of every class and its base:
//   Construct           the base's Construct, then the table's registrations
//   SetDims             the table's arrays over their index sets, then the base's
//   ExecuteAssignments0 the base's ExecuteAssignments at level - 1, the
//                       defaults of the linked globals (statements 1, 2, ...),
//                       Assignments, the internal index sets' second pass
//   SetUpEquations      the base's, the group base, Equations announcing
//   JacPattern          ResetExpressions, the base's, Equations sending
// A type derived from another type of the library names it as Base and gets
// the same order one level up.
//
// A class whose Construct, SetDims or ExecuteAssignments0 cannot follow that
// order (a type that binds its base's virtual members before the base's
// Construct, a fixture that tests the order itself) uses KX_FRAME_EXPLICIT
// and KX_FRAME_DEFINE_EXPLICIT and writes those three itself, base calls
// included.
#pragma once
#include <cstdint>

#include "frame/assign.h"
#include "frame/equations.h"
#include "frame/intrinsics.h"
#include "frame/numeric.h"
#include "frame/procedure_call.h"
#include "frame/registration.h"
#include "kvtexp.h"

namespace kx {

// The four 32-bit fields after a class's members (pointers are 32 bits wide
// in the shipped build).
struct TrailingFields {
  std::int32_t groupBase = 0;       // m_stLastGroup when this class's SetUpEquations began
  std::int32_t localEquations = 0;  // equations this class (not its base) added
  std::int32_t localNonZeros = 0;   // pattern entries this class's JacPattern wrote
  KX_Container* container = nullptr;
};

// A procedure call site named by the class that states the call and the
// call's label (procedures/call_sites.h finds its row).
struct CallSiteName {
  const char* model;  // "KX_PUMPPERFCURVE"
  const char* label;  // "KX_Eqn8"
};

}  // namespace kx

#define KX_FRAME_COMMON(Class, Base)                                           \
 public:                                                                       \
  using FrameBase = Base;                                                      \
  static constexpr const char* kClassName = #Class;                            \
  explicit Class(bool construct = true, KX_Container* container = nullptr);    \
  Class(const Class&) = delete;                                                \
  Class& operator=(const Class& other) = default;                              \
  ~Class() override;                                                           \
  Class& operator*() { return *this; }                                         \
  static const char* KX_ContainerId();                                         \
  const char* KX_DefaultDESCRIPTION() const override;                          \
  bool ContainerDerivesFrom(const char* name) override;                        \
  void Construct();                                                            \
  void SetDims() override;                                                     \
  long ExecuteAssignments(int level, int tag) override;                        \
  long ExecuteAssignments0(int level, int tag, long status);                   \
  int SetUpEquations() override;                                               \
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override; \
  int Residuals(double* values, int first, int count) override;                \
  int Jacobian(double* values, int first, int count) override;                 \
  void Equations(kx::EqnSink& sink);                                           \
  /* The call site of this class's statement `label`. */                       \
  static kx::CallSiteName CallSite(const char* label) { return {kClassName, label}; }

// First in the class: the frame's operations, then the members of the
// class's table Class_MEMBERS.
#define KX_FRAME(Class, Base)        \
  KX_FRAME_COMMON(Class, Base)       \
  void Assignments(kx::Assigner& a); \
                                     \
 public:                             \
  Class##_MEMBERS(KX_DECLARE)

// First in a class that writes Construct, SetDims and ExecuteAssignments0
// itself; its members are declared by hand.
#define KX_FRAME_EXPLICIT(Class, Base) KX_FRAME_COMMON(Class, Base)

// Must be the last declaration of the class.
#define KX_FRAME_FIELDS \
 public:                \
  kx::TrailingFields m_kx;

// What every class defines alike. Kind is Model, Structure or Port; TypeName
// the type's name.
#define KX_FRAME_DEFINE_COMMON(Class, Kind, TypeName)                                         \
  Class::Class(bool construct, KX_Container* container) : FrameBase(false, container) {       \
    m_kx.container = container;                                                               \
    if (construct) Construct();                                                               \
  }                                                                                           \
  Class::~Class() = default;                                                                  \
  const char* Class::KX_ContainerId() { return #Kind " " TypeName "\tV10"; }                  \
  const char* Class::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }               \
  bool Class::ContainerDerivesFrom(const char* name) {                                        \
    if (RQValue::CompareCI(name, KX_ContainerId()) == 0) return true;                         \
    return FrameBase::ContainerDerivesFrom(name);                                             \
  }                                                                                           \
  long Class::ExecuteAssignments(int level, int tag) {                                        \
    long status = 0;                                                                          \
    status = ExecuteAssignments0(level, tag, status);                                         \
    return status;                                                                            \
  }                                                                                           \
  int Class::SetUpEquations() {                                                               \
    int base = FrameBase::SetUpEquations();                                                   \
    if (base < 0) return base;                                                                \
    m_kx.groupBase = KX_ModelType::m_stLastGroup;                                             \
    m_kx.localEquations = 0;                                                                  \
    kx::EqnSink sink(*this, kx::ProcedureOwner(*this, m_kx.container), m_kx.groupBase, base); \
    Equations(sink);                                                                          \
    m_kx.localEquations = sink.Count() - base;                                                \
    return SetLocalEqnCount(sink.Count());                                                    \
  }                                                                                           \
  int Class::JacPattern(int*& first, int*& second, KX_EquationType** types) {                 \
    static_cast<KX_ModelExtensions&>(*this).ResetExpressions();                               \
    int count = FrameBase::JacPattern(first, second, types);                                  \
    int* start = first;                                                                       \
    kx::EqnSink sink(*this, first, second, m_kx.groupBase, count);                            \
    Equations(sink);                                                                          \
    m_kx.localNonZeros = static_cast<std::int32_t>(first - start);                            \
    return sink.Count();                                                                      \
  }                                                                                           \
  int Class::Residuals(double*, int, int) { return 0; }                                       \
  int Class::Jacobian(double*, int, int) { return 0; }

#define KX_FRAME_DEFINE(Class, Kind, TypeName)                             \
  KX_FRAME_DEFINE_COMMON(Class, Kind, TypeName)                            \
  void Class::Construct() {                                                \
    FrameBase::Construct();                                                \
    kx::Registrar r(*this, m_kx.container);                                \
    (void)r;                                                               \
    Class##_MEMBERS(KX_REGISTER)                                           \
  }                                                                        \
  void Class::SetDims() { Class##_MEMBERS(KX_SIZE) FrameBase::SetDims(); } \
  long Class::ExecuteAssignments0(int level, int tag, long) {              \
    const long status = FrameBase::ExecuteAssignments(level - 1, tag);     \
    kx::Assigner a(*this, level, tag);                                     \
    int statement = 1;                                                     \
    (void)statement;                                                       \
    Class##_MEMBERS(KX_GLOBAL_DEFAULT) Assignments(a);                     \
    a.Finish();                                                            \
    return status;                                                         \
  }

#define KX_FRAME_DEFINE_EXPLICIT(Class, Kind, TypeName) KX_FRAME_DEFINE_COMMON(Class, Kind, TypeName)
