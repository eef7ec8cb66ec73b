// What the four reference-member templates share: the identity text of the
// class a member stands for, the default object of that class, and the inert
// object a member gives when the runtime cannot bind it.
#pragma once
#include <new>
#include <type_traits>
#include <typeinfo>

#include "kvtexp.h"

namespace kx {

// How a reference member makes and names objects of class T. The rules:
// - identity: T's own KX_ContainerId, which a class of the library that has
//   no identity of its own takes from the runtime class it is built on (an
//   option type from KX_STRINGPARAMETER, a variable type from
//   KX_REALVARIABLE, an array from KX_Matrix, a multiport from
//   KX_MULTIPORT_BaseType);
// - default object: a type, structure or port is built with construct true
//   and no container (it registers its members under itself); a parameter,
//   variable, option or set type with its flag true; anything else (arrays,
//   multiports, integer sets) with its default constructor.
// A class whose kind the rules miss specialises LinkTraits.
template <class T>
struct LinkTraits {
  static const char* Identity() { return T::KX_ContainerId(); }

  // Storage comes from the class's allocation function (MyAllocate), which
  // does not throw: a null result builds nothing. A constructor that throws
  // gives the storage back (MyFree) and the exception passes on.
  static T* NewDefault() {
    if constexpr (std::is_constructible_v<T, bool, KX_Container*>)
      return new T(true, nullptr);
    else if constexpr (std::is_constructible_v<T, bool>)
      return new T(true);
    else
      return new T();
  }

  static T* ConstructAt(void* storage) {
    if constexpr (std::is_constructible_v<T, bool, KX_Container*>)
      return new (storage) T(true, nullptr);
    else if constexpr (std::is_constructible_v<T, bool>)
      return new (storage) T(true);
    else
      return new (storage) T();
  }
};

// The owner under which the library names its inert objects: a container of
// the library's own that nothing drives.
KX_Containable* InertHolder();

// Reports that a reference member stands for an object of another class
// than the one it expects; the member's dereference then gives its inert
// object.
void ReportLinkClass(const KX_Containable& member, const KX_Containable& found, const std::type_info& expected);

// The object an unbound reference member over T gives its users instead of
// a null reference: one T per class, built once, never destroyed, named
// "(unbound)" and owned by nothing the host drives. What is written to it
// goes nowhere. Hidden: the library's own, not part of what it exports, so
// that its statics are bound when the library is linked rather than looked
// up by name as it loads (a library that builds these helpers too has its
// own inert objects).
template <class T>
__attribute__((visibility("hidden"))) T& InertObject() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* object = [] {
    T* made = LinkTraits<T>::ConstructAt(storage);
    made->SetIdentity("(unbound)", InertHolder());
    return made;
  }();
  return *object;
}

// The object a reference member stands for, as a T: the member's bound
// object when it is a T; otherwise (the runtime could not bind the member,
// which it has reported, or bound it to an object of another class, reported
// here) the inert T.
// A member is nearly always bound to an object of exactly its class: that is
// one comparison of type identities, where a cast searches the class
// hierarchy (comparing class names where the object was made in another
// library).
template <class T>
T& Stand(KX_Containable& member, KX_Containable* bound) {
  if (!bound) return InertObject<T>();
  if (typeid(*bound) == typeid(T)) return static_cast<T&>(*bound);
  if (T* object = dynamic_cast<T*>(bound)) return *object;
  ReportLinkClass(member, *bound, typeid(T));
  return InertObject<T>();
}

}  // namespace kx
