// The base library's own instances of the set-indexed arrays: the elements
// made by the array's factory (a model or port free-standing with (true, no
// container), anything else with true), typed access by index, and an inert
// element the host never sees for an index outside the sets.
#pragma once
#include <type_traits>

#include "kvt_arrays.h"

template <class E, class Base = KX_BASE_S>
class KX_OstrelArray : public Base {
 public:
  KX_OstrelArray() = default;
  KX_OstrelArray(const KX_OstrelArray&) = delete;
  KX_OstrelArray& operator=(const KX_OstrelArray& other) {
    Base::operator=(other);
    return *this;
  }
  KX_OstrelArray& operator*() { return *this; }
  KX_Type* NewElement() override {
    if constexpr (std::is_base_of<KX_ModelType, E>::value)
      return new E(true, nullptr);
    else
      return new E(true);
  }
  template <class... Index>
  E& operator()(Index... index) {
    auto* e = static_cast<E*>(Base::Find(index...));
    return e ? *e : Inert();
  }

 private:
  static E& Inert() {
    struct Holder {
      Holder() { element.MarkInert(); }
      E element{true};
    };
    static Holder holder;
    return holder.element;
  }
};
