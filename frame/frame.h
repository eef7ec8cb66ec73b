// The class frame every type of the library follows: its operations, its
// four trailing fields, its identity and the calling order with its base.
//
// A type declares its members between KX_FRAME (first in the class) and
// KX_FRAME_FIELDS (last), and writes four bodies of its own: Construct
// (registration), SetDims (array sizing), ExecuteAssignments0 (assignments)
// and Equations (its equation section, run by both SetUpEquations and
// JacPattern). KX_FRAME_DEFINE in its source file supplies the rest.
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
  std::int32_t groupBase = 0;      // m_stLastGroup when this class's SetUpEquations began
  std::int32_t localEquations = 0; // equations this class (not its base) added
  std::int32_t localNonZeros = 0;  // pattern entries this class's JacPattern wrote
  KX_Container* container = nullptr;
};

}  // namespace kx

#define KX_FRAME(Class, Base)                                                    \
 public:                                                                         \
  using FrameBase = Base;                                                        \
  explicit Class(bool construct = true, KX_Container* container = nullptr);      \
  Class(const Class&) = delete;                                                  \
  Class& operator=(const Class& other) = default;                                \
  ~Class() override;                                                             \
  Class& operator*() { return *this; }                                           \
  static const char* KX_ContainerId();                                           \
  const char* KX_DefaultDESCRIPTION() const override;                            \
  bool ContainerDerivesFrom(const char* name) override;                          \
  void Construct();                                                              \
  void SetDims() override;                                                       \
  long ExecuteAssignments(int level, int tag) override;                          \
  long ExecuteAssignments0(int level, int tag, long status);                     \
  int SetUpEquations() override;                                                 \
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override;   \
  int Residuals(double* values, int first, int count) override;                  \
  int Jacobian(double* values, int first, int count) override;                   \
  void Equations(kx::EqnSink& sink);

// Must be the last declaration of the class.
#define KX_FRAME_FIELDS \
 public:                \
  kx::TrailingFields m_kx;

// Kind is Model, Structure or Port; Identity the type name.
#define KX_FRAME_DEFINE(Class, Kind, TypeName)                                           \
  Class::Class(bool construct, KX_Container* container) : FrameBase(false, container) {  \
    m_kx.container = container;                                                          \
    if (construct) Construct();                                                          \
  }                                                                                      \
  Class::~Class() = default;                                                             \
  const char* Class::KX_ContainerId() { return #Kind " " TypeName "\tV10"; }             \
  const char* Class::KX_DefaultDESCRIPTION() const { return KX_ContainerId(); }          \
  bool Class::ContainerDerivesFrom(const char* name) {                                   \
    if (RQValue::CompareCI(name, KX_ContainerId()) == 0) return true;                    \
    return FrameBase::ContainerDerivesFrom(name);                                        \
  }                                                                                      \
  long Class::ExecuteAssignments(int level, int tag) {                                   \
    long status = 0;                                                                     \
    status = ExecuteAssignments0(level, tag, status);                                    \
    return status;                                                                       \
  }                                                                                      \
  int Class::SetUpEquations() {                                                          \
    int base = FrameBase::SetUpEquations();                                              \
    if (base < 0) return base;                                                           \
    m_kx.groupBase = KX_ModelType::m_stLastGroup;                                        \
    m_kx.localEquations = 0;                                                             \
    kx::EqnSink sink(*this, kx::ProcedureOwner(*this, m_kx.container), m_kx.groupBase,  \
                     base);                                                              \
    Equations(sink);                                                                     \
    m_kx.localEquations = sink.Count() - base;                                           \
    return SetLocalEqnCount(sink.Count());                                               \
  }                                                                                      \
  int Class::JacPattern(int*& first, int*& second, KX_EquationType** types) {            \
    static_cast<KX_ModelExtensions&>(*this).ResetExpressions();                          \
    int count = FrameBase::JacPattern(first, second, types);                             \
    int* start = first;                                                                  \
    kx::EqnSink sink(*this, first, second, m_kx.groupBase, count);                       \
    Equations(sink);                                                                     \
    m_kx.localNonZeros = static_cast<std::int32_t>(first - start);                       \
    return sink.Count();                                                                 \
  }                                                                                      \
  int Class::Residuals(double*, int, int) { return 0; }                                  \
  int Class::Jacobian(double*, int, int) { return 0; }
