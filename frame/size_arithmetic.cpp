#include "frame/size_arithmetic.h"

#include <algorithm>
#include <climits>

#include "frame/report.h"
#include "kvtexp.h"

namespace kx {

bool WithinIntegers(long long exact, int& out, const KX_Containable& owner, const char* what,
                    const std::string& expression) {
  if (exact >= INT_MIN && exact <= INT_MAX) {
    out = static_cast<int>(exact);
    return true;
  }
  const std::string name = owner.FullName();
  ReportFault((name.empty() ? std::string(owner.Name()) : name) + ": " + what + " = " +
              (expression.empty() ? "" : expression + " = ") + std::to_string(exact) +
              " lies outside the integer range, where no set element can be: the statements on it are left out");
  return false;
}

bool Neighbour(int i, int offset, int& out, const KX_Containable& owner, const char* what) {
  const long long exact = static_cast<long long>(i) + offset;
  return WithinIntegers(exact, out, owner, what,
                        std::to_string(i) + (offset < 0 ? " - " : " + ") +
                            std::to_string(offset < 0 ? -static_cast<long long>(offset) : offset));
}

KX_IntSetValue IntegerRange(long long lo, long long hi) {
  if (hi < lo || hi < INT_MIN || lo > INT_MAX) return KX_IntSetValue(1, 0);
  return KX_IntSetValue(static_cast<int>(std::max<long long>(lo, INT_MIN)),
                        static_cast<int>(std::min<long long>(hi, INT_MAX)));
}

}  // namespace kx
