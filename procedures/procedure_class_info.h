// What a procedure class is, read from the class itself: its counts, level,
// routine and library, the mode value its call sites pass, its argument
// tables, the hooks it defines, and a factory. A family of procedure classes
// lists its classes with one DescribeProcedureClass line each, so that hosts,
// tools and checks can reach a class by name.
#pragma once
#include <type_traits>

#include "procedures/procedure_template.h"

namespace kx {

// The mode value of a class whose call sites choose their own.
constexpr int kCallersModeValue = -1;

struct ProcedureClassInfo {
  const char* name;  // "KXProc_PCHAIRX"
  int inputs;
  int outputs;
  int dimensionSizes;  // sizes of all array positions together
  int level;           // compatibility level the library is loaded at
  const char* routine;
  const char* library;
  int modeValue;  // kCallersModeValue when the caller chooses
  bool takesComponentList;
  bool returnsDerivatives;
  bool alwaysCall;
  bool precall;   // the routine is also called with call type 1
  bool postcall;  // ... and with call type 2
  unsigned char (*type)(int position);
  unsigned char (*dimensions)(int position);
  bool (*isVariableInput)(int position);
  // A new object from the runtime's allocator (null when storage is not
  // available: nothing is then constructed). `list` is used by the classes
  // that take a component list and ignored by the others.
  KX_ProcedureType* (*create)(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list);
};

namespace detail {
template <class P, class = void>
struct ClassModeValue {
  static constexpr int value = kCallersModeValue;
};
template <class P>
struct ClassModeValue<P, std::void_t<decltype(P::kModeValue)>> {
  static constexpr int value = P::kModeValue;
};

template <class P>
constexpr bool TakesComponentList() {
  return std::is_constructible<P, bool, int, KX_COMPONENTLISTNAME*>::value;
}

template <class P>
KX_ProcedureType* CreateProcedure(bool countOnly, int modeValue, KX_COMPONENTLISTNAME* list) {
  if constexpr (TakesComponentList<P>()) {
    return new P(countOnly, modeValue, list);
  } else {
    (void)list;
    return new P(countOnly, modeValue);
  }
}
}  // namespace detail

template <class P>
ProcedureClassInfo DescribeProcedureClass(const char* name) {
  ProcedureClassInfo info{};
  info.name = name;
  info.inputs = P::InputArgs();
  info.outputs = P::OutputArgs();
  info.dimensionSizes = P::DimensionArgs();
  info.level = P::CompatibilityLevel();
  // A counting object on the stack answers the names.
  if constexpr (detail::TakesComponentList<P>()) {
    const P named(true, 0, nullptr);
    info.routine = named.ProcedureName();
    info.library = named.DLLName();
  } else {
    const P named(true, 0);
    info.routine = named.ProcedureName();
    info.library = named.DLLName();
  }
  info.modeValue = detail::ClassModeValue<P>::value;
  info.takesComponentList = detail::TakesComponentList<P>();
  info.returnsDerivatives = P::ReturnsDerivatives();
  info.alwaysCall = P::AlwaysCall();
  // A class that declares Precall (Postcall) itself overrides the runtime's.
  info.precall = !std::is_same<decltype(&P::Precall), int (KX_ProcedureType::*)(bool)>::value;
  info.postcall = !std::is_same<decltype(&P::Postcall), int (KX_ProcedureType::*)(bool)>::value;
  info.type = &P::Type;
  info.dimensions = &P::Dimensions;
  info.isVariableInput = &P::IsVariableInput;
  info.create = &detail::CreateProcedure<P>;
  return info;
}

}  // namespace kx

#define KX_DESCRIBE_PROCEDURE_CLASS(Class) kx::DescribeProcedureClass<Class>(#Class)
