// Integer arithmetic on the sizes and set elements a user sets (a count plus
// a constant, a product of counts, a sum of counts, a neighbour of a set
// element). The arithmetic is carried in long long, where it is exact, and
// its result taken as an int only where it fits one: an element or a value
// beyond the integer range is never taken as another (the nearest end of the
// range); the statements on it are left out instead, reported through
// ReportFault naming the object and what was computed.
#pragma once
#include <string>

class KX_Containable;
class KX_IntSetValue;

namespace kx {

// `exact` into `out`, true, where it lies within the integer range; else
// false, reported: no set element or integer member can be `exact`, and the
// statements on it are left out. `expression` is how it was computed
// ("2147483647 + 1"), empty where `exact` says it all.
bool WithinIntegers(long long exact, int& out, const KX_Containable& owner, const char* what,
                    const std::string& expression = "");

// The set element i + offset into `out`; false (reported) when it lies
// outside the integer range, where no set element can be: the statement
// that addresses it is left out.
bool Neighbour(int i, int offset, int& out, const KX_Containable& owner, const char* what);

// The range lo..hi with ends computed exactly: its elements that lie within
// the integer range (no other can be an element), none when hi < lo.
KX_IntSetValue IntegerRange(long long lo, long long hi);

}  // namespace kx
