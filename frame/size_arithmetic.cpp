#include "frame/size_arithmetic.h"

#include <climits>
#include <cstdio>

#include "frame/intrinsics.h"
#include "frame/report.h"
#include "kvtexp.h"

namespace kx {
namespace {

std::string Subject(const KX_Containable& owner) {
  const std::string name = owner.FullName();
  return name.empty() ? owner.Name() : name;
}

int Mended(long long exact, const KX_Containable& owner, const char* what, const std::string& expression) {
  const int taken = exact > INT_MAX ? INT_MAX : INT_MIN;
  ReportFault(Subject(owner) + ": " + what + " = " + expression + " = " + std::to_string(exact) +
              " lies outside the integer range: taken as " + std::to_string(taken));
  return taken;
}

}  // namespace

int SizeSum(int a, int b, const KX_Containable& owner, const char* what) {
  int sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return Mended(static_cast<long long>(a) + b, owner, what, std::to_string(a) + " + " + std::to_string(b));
}

int SizeDifference(int a, int b, const KX_Containable& owner, const char* what) {
  int difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return Mended(static_cast<long long>(a) - b, owner, what, std::to_string(a) + " - " + std::to_string(b));
}

int SizeProduct(int a, int b, const KX_Containable& owner, const char* what) {
  int product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return Mended(static_cast<long long>(a) * b, owner, what, std::to_string(a) + " * " + std::to_string(b));
}

int SizeTotal(double sum, const KX_Containable& owner, const char* what) {
  if (sum >= INT_MIN && sum <= INT_MAX) return static_cast<int>(sum);
  const int taken = IntegerPart(sum);
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", sum);
  ReportFault(Subject(owner) + ": " + what + " = " + text + " lies outside the integer range: taken as " +
              std::to_string(taken));
  return taken;
}

bool Neighbour(int i, int offset, int& out, const KX_Containable& owner, const char* what) {
  if (!__builtin_add_overflow(i, offset, &out)) return true;
  ReportFault(Subject(owner) + ": " + what + ": the element " + std::to_string(i) + (offset < 0 ? " - " : " + ") +
              std::to_string(offset < 0 ? -static_cast<long long>(offset) : offset) +
              " lies outside the integer range, where no set element can be: the statements on it are left out");
  return false;
}

}  // namespace kx
