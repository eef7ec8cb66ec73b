#include "kvt_rank.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kvt {

namespace {

// The columns of L found so far: for pivot k, the pivot's row and the
// multipliers of the rows that had no pivot yet when it was taken (the
// pivot's own 1 not kept), in compressed columns by the rows' own numbers.
struct LowerFactor {
  std::vector<int> pivotRow;
  std::vector<int> start{0};
  std::vector<int> row;
  std::vector<double> multiplier;
};

// Columns in the order COLAMD gives for the matrix's pattern: an LU with
// partial pivoting in that order fills about as little as the Newton step's.
std::vector<int> FillReducingOrder(int n, const int* columnStart, const int* rowIndex, const double* value) {
  const Eigen::Map<const Eigen::SparseMatrix<double>> a(n, n, columnStart[n], columnStart, rowIndex, value);
  Eigen::COLAMDOrdering<int> colamd;
  Eigen::COLAMDOrdering<int>::PermutationType place;
  colamd(a, place);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int c = 0; c < n; ++c) order[static_cast<std::size_t>(place.indices()(c))] = c;
  return order;
}

}  // namespace

RankReport SparseRank(int n, const int* columnStart, const int* rowIndex, const double* value, double tolerance) {
  RankReport out;
  if (n <= 0) return out;
  double largest = 0.0;
  for (int p = 0; p < columnStart[n]; ++p) largest = std::max(largest, std::fabs(value[p]));
  const double small = tolerance * largest;
  const std::vector<int> order = FillReducingOrder(n, columnStart, rowIndex, value);

  const std::size_t size = static_cast<std::size_t>(n);
  LowerFactor l;
  std::vector<int> pivotOf(size, -1);  // each row's pivot, or -1
  std::vector<double> x(size, 0.0);    // the column being reduced, scattered
  std::vector<int> seen(size, -1);     // the column whose reach last took the row
  // The rows the column reaches, in an order where each pivot's row comes
  // before every row its multipliers touch: reach[top .. n).
  std::vector<int> reach(size);
  std::vector<int> stack(size), next(size);
  for (int c : order) {
    int top = n;
    for (int p = columnStart[c]; p < columnStart[c + 1]; ++p) {
      const int from = rowIndex[p];
      if (seen[static_cast<std::size_t>(from)] == c) continue;
      // Depth first from the row, through the multipliers of each pivot
      // reached; a row is placed once all it reaches are.
      int depth = 0;
      stack[0] = from;
      seen[static_cast<std::size_t>(from)] = c;
      const int k0 = pivotOf[static_cast<std::size_t>(from)];
      next[0] = k0 < 0 ? 0 : l.start[static_cast<std::size_t>(k0)];
      while (depth >= 0) {
        const int r = stack[static_cast<std::size_t>(depth)];
        const int k = pivotOf[static_cast<std::size_t>(r)];
        const int end = k < 0 ? 0 : l.start[static_cast<std::size_t>(k) + 1];
        int& q = next[static_cast<std::size_t>(depth)];
        while (q < end && seen[static_cast<std::size_t>(l.row[static_cast<std::size_t>(q)])] == c) ++q;
        if (q < end) {
          const int child = l.row[static_cast<std::size_t>(q++)];
          seen[static_cast<std::size_t>(child)] = c;
          const int kc = pivotOf[static_cast<std::size_t>(child)];
          ++depth;
          stack[static_cast<std::size_t>(depth)] = child;
          next[static_cast<std::size_t>(depth)] = kc < 0 ? 0 : l.start[static_cast<std::size_t>(kc)];
        } else {
          reach[static_cast<std::size_t>(--top)] = r;
          --depth;
        }
      }
    }
    for (int p = columnStart[c]; p < columnStart[c + 1]; ++p) x[static_cast<std::size_t>(rowIndex[p])] = value[p];
    // L x = a, taking the pivots in the order reached.
    for (int t = top; t < n; ++t) {
      const int r = reach[static_cast<std::size_t>(t)];
      const int k = pivotOf[static_cast<std::size_t>(r)];
      const double xr = x[static_cast<std::size_t>(r)];
      if (k < 0 || xr == 0.0) continue;
      for (int q = l.start[static_cast<std::size_t>(k)]; q < l.start[static_cast<std::size_t>(k) + 1]; ++q)
        x[static_cast<std::size_t>(l.row[static_cast<std::size_t>(q)])] -=
            l.multiplier[static_cast<std::size_t>(q)] * xr;
    }
    // The largest entry among the rows without a pivot; on a tie the
    // column's own row (the diagonal: the matching pairs them).
    int pivot = -1;
    double most = 0.0;
    for (int t = top; t < n; ++t) {
      const int r = reach[static_cast<std::size_t>(t)];
      if (pivotOf[static_cast<std::size_t>(r)] >= 0) continue;
      const double m = std::fabs(x[static_cast<std::size_t>(r)]);
      if (m > most || (m == most && r == c && pivot >= 0)) most = m, pivot = r;
    }
    if (pivot < 0 || !(most > small)) {
      out.undeterminedColumns.push_back(c);
    } else {
      const double p = x[static_cast<std::size_t>(pivot)];
      pivotOf[static_cast<std::size_t>(pivot)] = static_cast<int>(l.pivotRow.size());
      l.pivotRow.push_back(pivot);
      for (int t = top; t < n; ++t) {
        const int r = reach[static_cast<std::size_t>(t)];
        const double xr = x[static_cast<std::size_t>(r)];
        if (pivotOf[static_cast<std::size_t>(r)] >= 0 || xr == 0.0) continue;
        l.row.push_back(r);
        l.multiplier.push_back(xr / p);
      }
      l.start.push_back(static_cast<int>(l.row.size()));
    }
    for (int t = top; t < n; ++t) x[static_cast<std::size_t>(reach[static_cast<std::size_t>(t)])] = 0.0;
  }
  out.rank = static_cast<int>(l.pivotRow.size());
  for (int r = 0; r < n; ++r)
    if (pivotOf[static_cast<std::size_t>(r)] < 0) out.dependentRows.push_back(r);
  std::sort(out.undeterminedColumns.begin(), out.undeterminedColumns.end());
  return out;
}

}  // namespace kvt
