// The base library's own instances of the set-indexed arrays: the runtime's
// element arrays (kvt_element_array.h) of its classes.
#pragma once
#include "kvt_element_array.h"

template <class E, class Base = KX_BASE_S>
using KX_OstrelArray = KX_ElementArray<E, Base>;
