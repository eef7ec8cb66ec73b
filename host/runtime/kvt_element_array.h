// Set-indexed arrays of one element class over the runtime's array bases:
// the elements made by the array's factory (a model or port free-standing
// with (true, no container), anything else with true), typed access by
// index, and an inert element the host never sees for an index outside the
// sets. The system and base libraries keep their own arrays in these.
#pragma once
#include <type_traits>

#include "kvt_arrays.h"

template <class E, class Base = KX_BASE_S>
class KX_ElementArray : public Base {
 public:
  KX_ElementArray() = default;
  KX_ElementArray(const KX_ElementArray&) = delete;
  KX_ElementArray& operator=(const KX_ElementArray& other) {
    Base::operator=(other);
    return *this;
  }
  KX_ElementArray& operator*() { return *this; }
  KX_Type* NewElement() override { return Make(); }
  template <class... Index>
  E& operator()(Index... index) {
    auto* e = static_cast<E*>(Base::Find(index...));
    return e ? *e : Inert();
  }

 private:
  template <class Holder>
  static Holder& Static() {
    static Holder holder;
    return holder;
  }
  static E* Make() {
    if constexpr (std::is_base_of<KX_ModelType, E>::value)
      return new E(true, nullptr);
    else
      return new E(true);
  }

  // The inert stand-in of the element last asked for outside the sets: one
  // per missing element, named for it and handed to this array, which
  // destroys it when it goes (no miss renames or shares another's), kept in
  // the array's entry for the element so that it is found again without a
  // search; the class's one in static storage only when no storage can be
  // had.
  // The static one is kept in the miss's entry too (that takes no
  // storage), so that the element asked for again is the same object.
  E& Inert() {
    struct Holder {
      Holder() { element.MarkInert(); }
      E element{true};
    };
    KX_Type** kept = Base::MissingStandIn();
    if (kept && *kept) {
      E* element = static_cast<E*>(*kept);
      if (element == &Static<Holder>().element) element->SetIdentity(Base::MissingElementName(), nullptr);
      return *element;
    }
    E* made = kept && Base::RoomForStandIn() ? Make() : nullptr;
    if (!made) {
      made = &Static<Holder>().element;
      if (kept) *kept = made;
    } else {
      Base::KeepStandIn(made, [](KX_Type* element) { delete static_cast<E*>(element); });
    }
    made->MarkInert();
    made->SetIdentity(Base::MissingElementName(), nullptr);
    return *made;
  }
};
