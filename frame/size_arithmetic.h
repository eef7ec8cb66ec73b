// Integer arithmetic on the sizes and set elements a user sets (a count plus
// a constant, a count less an element, a product of two counts, a sum of
// counts, a neighbour of a set element). Where the exact result fits an int, these give exactly what the
// plain operators give; where it does not (a count of 2147483647 plus one),
// the plain operators are undefined, so the result is mended instead and the
// fault reported through ReportFault, naming the object and what was
// computed.
#pragma once
#include <string>

class KX_Containable;

namespace kx {

// a + b, a - b and a * b, or the nearest end of the integer range.
int SizeSum(int a, int b, const KX_Containable& owner, const char* what);
int SizeDifference(int a, int b, const KX_Containable& owner, const char* what);
int SizeProduct(int a, int b, const KX_Containable& owner, const char* what);

// A sum of counts carried as a double (exact for any such sum): the sum
// where it fits an int, else the nearest end of the integer range, as
// IntegerPart takes it, with the report.
int SizeTotal(double sum, const KX_Containable& owner, const char* what);

// The set element i + offset into `out`; false (reported) when it lies
// outside the integer range, where no set element can be: the statement
// that addresses it is left out.
bool Neighbour(int i, int offset, int& out, const KX_Containable& owner, const char* what);

}  // namespace kx
