/*
 * Serves equation labels from a table built once; 0 yields an empty string, and at() throws beyond
 * 99.
 */
#include "models/polymers/fr_balances.h"

namespace kx {

const char* FrLabel(int n) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> l(100);
    for (int k = 1; k < 100; ++k) l[k] = "KX_Eqn" + std::to_string(k);
    return l;
  }();
  return labels.at(static_cast<std::size_t>(n)).c_str();
}

}  // namespace kx
