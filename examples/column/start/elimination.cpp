// The two eliminations of a Newton step's linear system over the column's
// stages (examples/column/start/steps.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "examples/column/start/steps.h"

namespace kx_examples {

// The step of jac less `shift` on the diagonal of each block's first row
// (the pseudo-transient steps' holdup over the time step), for the
// right-hand side -r: Gaussian elimination in the band with partial
// pivoting. A zero pivot leaves zeros below it (it is the largest): nothing
// to eliminate, and the step is not a number, which no line search takes.
void BandStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
              std::vector<double>& step) {
  const int n = static_cast<int>(jac.size()), m = 2 * n;
  // Unknown i's row holds the columns i - 3 to i + 6 (its own stage's and
  // its neighbours', and the room that the rows exchanged to pivot fill),
  // at band[i][column - i + 3].
  constexpr int kBelow = 3, kAbove = 3, kWidth = 2 * kBelow + kAbove + 1;
  std::vector<std::array<double, kWidth>> band(static_cast<std::size_t>(m));
  auto at = [&](int i, int column) -> double& {
    return band[static_cast<std::size_t>(i)][static_cast<std::size_t>(column - i + kBelow)];
  };
  for (int j = 0; j < n; ++j)
    for (int k = std::max(0, j - 1); k <= std::min(n - 1, j + 1); ++k)
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
          at(2 * j + row, 2 * k + column) = jac[j][k - j + 1][2 * row + column];
  for (int j = 0; j < n; ++j) at(2 * j, 2 * j) -= shift[j];
  for (int i = 0; i < m; ++i) step[i] = -r[i];
  for (int i = 0; i < m; ++i) {
    const int last = std::min(m - 1, i + kBelow), right = std::min(m - 1, i + kBelow + kAbove);
    int p = i;
    for (int q = i + 1; q <= last; ++q)
      if (std::fabs(at(q, i)) > std::fabs(at(p, i))) p = q;
    if (p != i) {
      for (int column = i; column <= right; ++column) std::swap(at(i, column), at(p, column));
      std::swap(step[i], step[p]);
    }
    for (int q = i + 1; q <= last; ++q) {
      if (at(q, i) == 0.0) continue;
      const double f = at(q, i) / at(i, i);
      for (int column = i; column <= right; ++column) at(q, column) -= f * at(i, column);
      step[q] -= f * step[i];
    }
  }
  for (int i = m - 1; i >= 0; --i) {
    double sum = step[i];
    for (int column = i + 1; column <= std::min(m - 1, i + kBelow + kAbove); ++column)
      sum -= at(i, column) * step[column];
    step[i] = at(i, i) != 0.0 ? sum / at(i, i) : std::numeric_limits<double>::quiet_NaN();
  }
}

// The same step by block elimination: pivot(j) = D(j) - A(j) pivot(j - 1)^-1
// C(j - 1), then back substitution. A pivot whose determinant is zero has
// an inverse not a number, and so has the step.
void BlockStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
               std::vector<double>& step) {
  const int n = static_cast<int>(jac.size());
  auto inverse = [](const Block& a) {
    const double det = a[0] * a[3] - a[1] * a[2];
    if (det == 0.0) return Block{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    return Block{a[3] / det, -a[1] / det, -a[2] / det, a[0] / det};
  };
  auto times = [](const Block& a, const Block& b) {
    return Block{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                 a[2] * b[1] + a[3] * b[3]};
  };
  std::vector<Block> pivot(static_cast<std::size_t>(n));
  std::vector<std::array<double, 2>> rhs(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    pivot[j] = jac[j][1];
    pivot[j][0] -= shift[j];
    rhs[j] = {-r[2 * j], -r[2 * j + 1]};
    if (j == 0) continue;
    const Block mult = times(jac[j][0], inverse(pivot[j - 1]));
    const Block sub = times(mult, jac[j - 1][2]);
    for (int k = 0; k < 4; ++k) pivot[j][k] -= sub[k];
    rhs[j][0] -= mult[0] * rhs[j - 1][0] + mult[1] * rhs[j - 1][1];
    rhs[j][1] -= mult[2] * rhs[j - 1][0] + mult[3] * rhs[j - 1][1];
  }
  for (int j = n - 1; j >= 0; --j) {
    std::array<double, 2> b = rhs[j];
    if (j + 1 < n) {
      const Block& c = jac[j][2];
      b[0] -= c[0] * step[2 * j + 2] + c[1] * step[2 * j + 3];
      b[1] -= c[2] * step[2 * j + 2] + c[3] * step[2 * j + 3];
    }
    const Block p = inverse(pivot[j]);
    step[2 * j] = p[0] * b[0] + p[1] * b[1];
    step[2 * j + 1] = p[2] * b[0] + p[3] * b[1];
  }
}

}  // namespace kx_examples
