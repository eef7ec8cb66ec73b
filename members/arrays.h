// Set-indexed array members: KX_ARRAY_I, KX_ARRAY_S (over one integer or
// string set) and the multi-index kinds KX_ARRAY_II ... KX_ARRAY_SISS, one
// letter per index in order. An array holds one element per tuple of its
// bound sets; the runtime keeps the elements (KX_Matrix) and makes each one
// through the instance's element factory NewElement. The instance adds that
// factory and typed element access, operator().
//
// Element access, as the whole library relies on it (see kvt_arrays.h):
// texts are found ignoring case; a tuple inside the current sets always
// reaches its element, made on demand; a tuple outside them gives an inert
// stand-in element the host never sees, with a diagnostic naming the array
// and the index (the library's code uses the reference at once and never
// tests it, so access must not hand out a null reference); elements are
// visited in set order (texts ascending ignoring case, integers ascending).
//
// Element is the class stored and made; Declared the class operator() gives
// (the same class but for arrays of references, whose element converts to
// the object it names).
#pragma once
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "kvtexp.h"

namespace kx {

// How an element is built: a model (every type derived from KX_ModelType,
// ports included) free-standing with (true, no container), so it registers
// its members under itself; a variable, parameter or set with true; anything
// else (a structure reference) by its default constructor.
//
// The element factory: storage from MyAllocate through the class's
// allocation function; null when there is none (no constructor runs). When
// the constructor throws, the new-expression gives the storage back through
// MyFree and the exception passes on.
template <class E>
KX_Type* NewElementOf() {
  if constexpr (std::is_base_of<KX_ModelType, E>::value)
    return new E(true, nullptr);
  else if constexpr (std::is_constructible<E, bool>::value)
    return new E(true);
  else
    return new E();
}

// The same construction in storage already had.
template <class E>
E* ConstructElementAt(void* where) {
  if constexpr (std::is_base_of<KX_ModelType, E>::value)
    return new (where) E(true, nullptr);
  else if constexpr (std::is_constructible<E, bool>::value)
    return new (where) E(true);
  else
    return new (where) E();
}

// The inert stand-in of an element type in static storage (so no allocation
// can fail), never registered or driven: the host refuses assignments to it
// and reports equation leaves on it. Only for an array that can have no
// stand-in of its own (no storage). Hidden, as the inert objects of
// link_support.h are: the library's own, its static bound when the library
// is linked.
template <class E>
class __attribute__((visibility("hidden"))) InertElement {
 public:
  static E& Get() {
    static InertElement holder;
    return *holder.m_element;
  }

 private:
  InertElement() : m_element(ConstructElementAt<E>(m_storage)) { m_element->MarkInert(); }
  ~InertElement() { m_element->~E(); }
  alignas(E) unsigned char m_storage[sizeof(E)];
  E* m_element;
};

// The inert stand-ins of one array: one per missing element it was asked for,
// each keeping that element's name (so no miss renames what another miss
// handed out, and no two arrays or sessions share one), made on first need
// in storage of their own that the host never sees, and handed to the array,
// which destroys them when it goes. The array keeps each in its entry for
// the missing element, so an element asked for again finds its stand-in
// where the array found the element, without a search here. A copy of an
// array has stand-ins of its own.
template <class E>
void DestroyStandIn(KX_Type* made) {
  E* element = static_cast<E*>(made);
  element->~E();
  ::operator delete(static_cast<void*>(element));
}

// The stand-in of the element the array was last asked for outside its
// sets; the static one (named for this miss) when no storage can be had.
// The static one is kept in the miss's entry too (that takes no storage),
// so that the element asked for again (each pass over the equations asks)
// is the same object as before, not one made once storage is had again.
template <class E>
E& StandInOf(KX_Matrix& array) {
  KX_Type** kept = array.MissingStandIn();
  if (kept && *kept) {
    E* element = static_cast<E*>(*kept);
    // The static one may have been named for another array's miss since.
    if (element == &InertElement<E>::Get()) element->SetIdentity(array.MissingElementName(), nullptr);
    return *element;
  }
  static_assert(alignof(E) <= alignof(std::max_align_t), "inert elements are made in ordinary storage");
  // Room to keep it first, so that keeping it cannot fail.
  void* storage = kept && array.RoomForStandIn() ? ::operator new(sizeof(E), std::nothrow) : nullptr;
  E* element = nullptr;
  if (storage) {
    try {
      element = ConstructElementAt<E>(storage);
    } catch (...) {
      ::operator delete(storage);
      throw;
    }
    array.KeepStandIn(element, &DestroyStandIn<E>);
  } else {
    element = &InertElement<E>::Get();
    if (kept) *kept = element;
  }
  element->MarkInert();
  element->SetIdentity(array.MissingElementName(), nullptr);
  return *element;
}

// Typed element access: the element Find gave, or the array's inert stand-in
// for the missing element when Find gave none.
template <class E, class D>
D& ElementRef(KX_Matrix& array, KX_Type* found) {
  E* element = found ? static_cast<E*>(found) : &StandInOf<E>(array);
  if constexpr (std::is_same<E, D>::value)
    return *element;
  else
    return static_cast<D&>(*element);
}

template <class E>
void AssignElement(KX_Type& to, const KX_Type& from) {
  static_cast<E&>(to) = static_cast<const E&>(from);
}

}  // namespace kx

// One array kind: its base, the parameter list of operator() and the
// arguments passed on to Find, unchanged and in the same order.
#define KX_ARRAY_KIND(Kind, Base, Params, Args)                                                       \
  template <class Element, class Declared = Element>                                                  \
  class Kind : public Base {                                                                          \
   public:                                                                                            \
    Kind() = default;                                                                                 \
    Kind(const Kind& other) : Base(other) {}                                                          \
    ~Kind() override = default;                                                                       \
    /* The base's assignment, then the other's element values into this                               \
       array's elements of the same tuples. */                                                        \
    Kind& operator=(const Kind& other) {                                                              \
      Base::operator=(other);                                                                         \
      this->CopyElementsFrom(other, &kx::AssignElement<Element>);                                     \
      return *this;                                                                                   \
    }                                                                                                 \
    Kind& operator*() { return *this; }                                                               \
    Kind& v() { return *this; }                                                                       \
    Declared& operator() Params { return kx::ElementRef<Element, Declared>(*this, Base::Find Args); } \
    KX_Type* NewElement() override { return kx::NewElementOf<Element>(); }                            \
  };

KX_ARRAY_KIND(KX_ARRAY_I, KX_BASE_I, (int i), (i))
KX_ARRAY_KIND(KX_ARRAY_S, KX_BASE_S, (const char* s), (s))
KX_ARRAY_KIND(KX_ARRAY_II, KX_BASE_II, (int i1, int i2), (i1, i2))
KX_ARRAY_KIND(KX_ARRAY_IS, KX_BASE_IS, (int i1, const char* s2), (i1, s2))
KX_ARRAY_KIND(KX_ARRAY_SI, KX_BASE_SI, (const char* s1, int i2), (s1, i2))
KX_ARRAY_KIND(KX_ARRAY_SS, KX_BASE_SS, (const char* s1, const char* s2), (s1, s2))
KX_ARRAY_KIND(KX_ARRAY_III, KX_BASE_III, (int i1, int i2, int i3), (i1, i2, i3))
KX_ARRAY_KIND(KX_ARRAY_SII, KX_BASE_SII, (const char* s1, int i2, int i3), (s1, i2, i3))
KX_ARRAY_KIND(KX_ARRAY_SIS, KX_BASE_SIS, (const char* s1, int i2, const char* s3), (s1, i2, s3))
KX_ARRAY_KIND(KX_ARRAY_SSS, KX_BASE_SSS, (const char* s1, const char* s2, const char* s3), (s1, s2, s3))
KX_ARRAY_KIND(KX_ARRAY_SISS, KX_BASE_SISS, (const char* s1, int i2, const char* s3, const char* s4), (s1, i2, s3, s4))
// The base library's attribute arrays (integer, text, text): indexed by the
// library, never instantiated by it.
KX_ARRAY_KIND(KX_ARRAY_ISS, KX_BASE_ISS, (int i1, const char* s2, const char* s3), (i1, s2, s3))

#undef KX_ARRAY_KIND
