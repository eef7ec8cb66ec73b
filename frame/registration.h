// Member registration: each member is registered under the container given
// to the constructor, or under the object itself when there is none.
//
// A type states its members once, as a table macro named after its class,
// one entry per member in registration order:
//
//   #define KX_TRAY_FLOOD_MEMBERS(x)
//     x(Global, KX_REALPARAMETER, UCF1) /* s per hour */
//     x(Member, KX_LENGTH, HT, "Tray spacing")
//     x(Member, KX_REALVARIABLE, AUX1)
//     x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_H2O, (*ComponentList))
//
// (each line but the last ending in a backslash).
// The frame (frame.h) expands the table into the member declarations, the
// registrations of Construct, the sizing of SetDims and the defaults of the
// linked flowsheet globals. The member's name is its identifier; the
// description, where the kind takes one, is the last argument and may be
// left out (null). The kinds:
//
//   x(Global, G, NAME)                      a KX_Global<G> link to the flowsheet global NAME,
//                                           registered with the global's description; its default
//                                           is assigned by the frame (statements 1, 2, ...); the
//                                           header of a table with globals includes
//                                           members/flowsheet_globals.h (the frame, a layer below
//                                           the member templates, does not)
//   x(Member, T, NAME[, "d"])               any other single member: variable, parameter, option,
//                                           set, KX_External<T>, KX_Virtual<T>, structure reference,
//                                           contained model
//   x(Port, T, NAME, "d", dir, host)        a port of direction dir (KX_DirInput, KX_DirOutput)
//                                           exported under host port type host
//   x(HiddenPort, T, NAME, "d", dir)        a port that is not exported (control signals, draw arrays)
//   x(HiddenPortArray, T, NAME, (sets...), "d", dir)
//                                           an array of ports over named index sets, not exported
//   x(Array, T, NAME, (sets...)[, "d"])     an array (or a virtual array) over named index sets,
//                                           given in index order: (*ComponentList, REACTIONS)
//   x(IndexedArray, T, NAME[, "d"])         a one-index array whose index set is its own internal
//                                           integer set KX_NAME_SET1
//   x(Table, T, NAME[, "d"])                a two-index array over its internal integer sets
//                                           KX_NAME_SET1 and KX_NAME_SET2
//   x(TextIndexedArray, T, NAME[, "d"])     a one-index array whose index set is its own internal
//                                           text set KX_NAME_SET1
//   x(IndexedFirst, T, NAME, (set)[, "d"])  a two-index array over its own internal integer set
//                                           KX_NAME_SET1 and the named set
//   x(IndexedSecond, T, NAME, (set)[, "d"]) a two-index array over the named set and its own
//                                           internal integer set KX_NAME_SET2
//   x(TextIndexedFirst, T, NAME, (sets...)[, "d"])
//                                           an array over its own internal text set KX_NAME_SET1,
//                                           then the named sets
//   x(Ranged, T, NAME, LOWER, UPPER)        a value NAME with the two real parameters of its range
//   x(Externals, NAME, "A\0B\0")            the externals map of the member NAME entered just before
//
// An internal index set is declared after its array and registered just
// before it, as the runtime expects; the bundles keep both orders. Globals
// come first, in ascending order of their names taken in lower case.
// The table's parameter is a lower-case x, which no member name is; comments
// inside the table are written /* ... */ (a // comment would take the line
// continuation with it), and the table stands between // clang-format off
// and // clang-format on, so that it keeps one entry per line.
//
// A kind the library needs and this list lacks (an array whose internal set
// stands at another position or holds texts, say) is one more macro in each
// of the four expansions below.
#pragma once
#include "kvtexp.h"

namespace kx {

class Registrar {
 public:
  Registrar(KX_Containable& self, KX_Container* container) : m_self(self), m_container(container) {}

  KX_Containable* Owner() const { return m_container ? static_cast<KX_Containable*>(m_container) : &m_self; }

  // An ordinary member (direction 0).
  template <class M>
  auto* operator()(M& member, const char* name, const char* description = nullptr) {
    return member.AddProperty(Owner(), name, description, KX_DirNone, false);
  }
  // A port exported under a host port type.
  template <class M>
  KX_Type* Port(M& port, const char* name, const char* description, KX_Direction direction, KX_HostPortType hostType) {
    return port.AddProperty(Owner(), name, description, direction, false)->HostPortType(hostType);
  }
  // A port that is not exported (control signals, draw arrays).
  template <class M>
  KX_Type* HiddenPort(M& port, const char* name, const char* description, KX_Direction direction) {
    return port.AddProperty(Owner(), name, description, direction, false)->UnsetIsToBeExported();
  }

 private:
  KX_Containable& m_self;
  KX_Container* m_container;
};

// The description of a table entry: the one given, or none.
constexpr const char* Described(const char* description = nullptr) { return description; }

}  // namespace kx

// ---- the expansions of a member table, one macro per kind and use

// The member declarations (in the class, after KX_FRAME).
#define KX_DECLARE(kind, ...) KX_DECLARE_##kind(__VA_ARGS__)
#define KX_DECLARE_Global(G, Name) KX_Global<G> Name;
#define KX_DECLARE_Member(T, Name, ...) T Name;
#define KX_DECLARE_Port(T, Name, ...) T Name;
#define KX_DECLARE_HiddenPort(T, Name, ...) T Name;
#define KX_DECLARE_HiddenPortArray(T, Name, ...) T Name;
#define KX_DECLARE_Array(T, Name, ...) T Name;
#define KX_DECLARE_IndexedArray(T, Name, ...) \
  T Name;                                     \
  KX_INTEGERSET KX_##Name##_SET1;
#define KX_DECLARE_Table(T, Name, ...) \
  T Name;                              \
  KX_INTEGERSET KX_##Name##_SET1;      \
  KX_INTEGERSET KX_##Name##_SET2;
#define KX_DECLARE_TextIndexedArray(T, Name, ...) \
  T Name;                                         \
  KX_STRINGSET KX_##Name##_SET1;
#define KX_DECLARE_IndexedFirst(T, Name, ...) \
  T Name;                                     \
  KX_INTEGERSET KX_##Name##_SET1;
#define KX_DECLARE_IndexedSecond(T, Name, ...) \
  T Name;                                      \
  KX_INTEGERSET KX_##Name##_SET2;
#define KX_DECLARE_TextIndexedFirst KX_DECLARE_TextIndexedArray
#define KX_DECLARE_Ranged(T, Name, Lower, Upper) \
  T Name;                                        \
  KX_REALPARAMETER Lower;                        \
  KX_REALPARAMETER Upper;
#define KX_DECLARE_Externals(Name, Block)

// The registrations of Construct, through a Registrar named r.
#define KX_REGISTER(kind, ...) KX_REGISTER_##kind(__VA_ARGS__)
#define KX_REGISTER_Global(G, Name)                                                                 \
  {                                                                                                 \
    static const kx::FlowsheetGlobal* const kLinkable##Name = kx::LinkableGlobal(#Name, typeid(G)); \
    kx::LinkGlobal(r, Name, #Name, kLinkable##Name);                                                \
  }
#define KX_REGISTER_Member(T, Name, ...) r(Name, #Name, kx::Described(__VA_ARGS__));
#define KX_REGISTER_Port(T, Name, description, direction, host) r.Port(Name, #Name, description, direction, host);
#define KX_REGISTER_HiddenPort(T, Name, description, direction) r.HiddenPort(Name, #Name, description, direction);
#define KX_REGISTER_HiddenPortArray(T, Name, Sets, description, direction) \
  r.HiddenPort(Name, #Name, description, direction);
#define KX_REGISTER_Array(T, Name, Sets, ...) r(Name, #Name, kx::Described(__VA_ARGS__));
#define KX_REGISTER_IndexedArray(T, Name, ...) \
  r(KX_##Name##_SET1, "KX_" #Name "_SET1");    \
  r(Name, #Name, kx::Described(__VA_ARGS__));
#define KX_REGISTER_Table(T, Name, ...)     \
  r(KX_##Name##_SET1, "KX_" #Name "_SET1"); \
  r(KX_##Name##_SET2, "KX_" #Name "_SET2"); \
  r(Name, #Name, kx::Described(__VA_ARGS__));
#define KX_REGISTER_TextIndexedArray KX_REGISTER_IndexedArray
#define KX_REGISTER_IndexedFirst(T, Name, Set, ...) KX_REGISTER_IndexedArray(T, Name, __VA_ARGS__)
#define KX_REGISTER_TextIndexedFirst(T, Name, Sets, ...) KX_REGISTER_IndexedArray(T, Name, __VA_ARGS__)
#define KX_REGISTER_IndexedSecond(T, Name, Set, ...) \
  r(KX_##Name##_SET2, "KX_" #Name "_SET2");          \
  r(Name, #Name, kx::Described(__VA_ARGS__));
#define KX_REGISTER_Ranged(T, Name, Lower, Upper) \
  r(Name, #Name);                                 \
  r(Lower, #Lower);                               \
  r(Upper, #Upper);
#define KX_REGISTER_Externals(Name, Block) Name.ExternalsMap(Block);

// The sizing of SetDims: each array over its index sets, in declaration order.
#define KX_UNPARENTHESISED(...) __VA_ARGS__
#define KX_SIZE(kind, ...) KX_SIZE_##kind(__VA_ARGS__)
#define KX_SIZE_Global(...)
#define KX_SIZE_Member(...)
#define KX_SIZE_Port(...)
#define KX_SIZE_HiddenPort(...)
#define KX_SIZE_HiddenPortArray(T, Name, Sets, ...) (*Name).SetDim(KX_UNPARENTHESISED Sets);
#define KX_SIZE_Array(T, Name, Sets, ...) (*Name).SetDim(KX_UNPARENTHESISED Sets);
#define KX_SIZE_IndexedArray(T, Name, ...) (*Name).SetDim(KX_##Name##_SET1);
#define KX_SIZE_Table(T, Name, ...) (*Name).SetDim(KX_##Name##_SET1, KX_##Name##_SET2);
#define KX_SIZE_TextIndexedArray KX_SIZE_IndexedArray
#define KX_SIZE_IndexedFirst(T, Name, Set, ...) (*Name).SetDim(KX_##Name##_SET1, KX_UNPARENTHESISED Set);
#define KX_SIZE_IndexedSecond(T, Name, Set, ...) (*Name).SetDim(KX_UNPARENTHESISED Set, KX_##Name##_SET2);
#define KX_SIZE_TextIndexedFirst(T, Name, Sets, ...) (*Name).SetDim(KX_##Name##_SET1, KX_UNPARENTHESISED Sets);
#define KX_SIZE_Ranged(...)
#define KX_SIZE_Externals(...)

// The defaults of the linked flowsheet globals, numbered from `statement` on
// through an Assigner named a. The table of globals is constant: each link
// finds its global by its name once.
#define KX_GLOBAL_DEFAULT(kind, ...) KX_GLOBAL_DEFAULT_##kind(__VA_ARGS__)
#define KX_GLOBAL_DEFAULT_Global(G, Name)                                                   \
  {                                                                                         \
    static const kx::FlowsheetGlobal* const kGlobal##Name = kx::FindFlowsheetGlobal(#Name); \
    kx::AssignGlobalDefault(a, statement, *Name, kGlobal##Name, #Name);                     \
  }
#define KX_GLOBAL_DEFAULT_Member(...)
#define KX_GLOBAL_DEFAULT_Port(...)
#define KX_GLOBAL_DEFAULT_HiddenPort(...)
#define KX_GLOBAL_DEFAULT_HiddenPortArray(...)
#define KX_GLOBAL_DEFAULT_Array(...)
#define KX_GLOBAL_DEFAULT_IndexedArray(...)
#define KX_GLOBAL_DEFAULT_Table(...)
#define KX_GLOBAL_DEFAULT_TextIndexedArray(...)
#define KX_GLOBAL_DEFAULT_IndexedFirst(...)
#define KX_GLOBAL_DEFAULT_IndexedSecond(...)
#define KX_GLOBAL_DEFAULT_TextIndexedFirst(...)
#define KX_GLOBAL_DEFAULT_Ranged(...)
#define KX_GLOBAL_DEFAULT_Externals(...)
