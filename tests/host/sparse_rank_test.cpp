// The rank of a large sparse matrix, as the solver finds it for a singular
// Jacobian: the rank, the rows that depend on the others and the columns
// left undetermined, against matrices whose answer is known by construction
// and against a dense elimination with complete pivoting written here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kvt_rank.h"
#include "test_support.h"

namespace {

// A square matrix by its entries, laid out in compressed columns.
struct Entries {
  int n = 0;
  std::map<std::pair<int, int>, double> at;  // (column, row) -> value, so that a column's rows come in order
  void Set(int row, int column, double value) { at[{column, row}] = value; }
  kvt::RankReport Rank(double tolerance = 1e-10) const {
    std::vector<int> start(static_cast<std::size_t>(n) + 1, 0), rows;
    std::vector<double> values;
    for (const auto& [place, value] : at) {
      ++start[static_cast<std::size_t>(place.first) + 1];
      rows.push_back(place.second);
      values.push_back(value);
    }
    for (int c = 0; c < n; ++c) start[static_cast<std::size_t>(c) + 1] += start[static_cast<std::size_t>(c)];
    return kvt::SparseRank(n, start.data(), rows.data(), values.data(), tolerance);
  }
  // The rank of the rows and columns given, by Gaussian elimination with
  // complete pivoting on the dense submatrix (pivots at or below tolerance
  // times the largest entry count as zero).
  int DenseRank(const std::vector<int>& rows, const std::vector<int>& columns, double tolerance = 1e-10) const {
    const std::size_t m = rows.size(), k = columns.size();
    std::vector<std::vector<double>> d(m, std::vector<double>(k, 0.0));
    double largest = 0.0;
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = 0; j < k; ++j) {
        const auto e = at.find({columns[j], rows[i]});
        if (e != at.end()) d[i][j] = e->second;
        largest = std::max(largest, std::fabs(d[i][j]));
      }
    int rank = 0;
    for (std::size_t step = 0; step < std::min(m, k); ++step) {
      std::size_t pi = step, pj = step;
      for (std::size_t i = step; i < m; ++i)
        for (std::size_t j = step; j < k; ++j)
          if (std::fabs(d[i][j]) > std::fabs(d[pi][pj])) pi = i, pj = j;
      if (!(std::fabs(d[pi][pj]) > tolerance * largest)) break;
      std::swap(d[step], d[pi]);
      for (auto& row : d) std::swap(row[step], row[pj]);
      for (std::size_t i = step + 1; i < m; ++i) {
        const double f = d[i][step] / d[step][step];
        for (std::size_t j = step; j < k; ++j) d[i][j] -= f * d[step][j];
      }
      ++rank;
    }
    return rank;
  }
};

std::vector<int> Without(int n, const std::vector<int>& left) {
  std::vector<int> kept;
  for (int i = 0; i < n; ++i)
    if (std::find(left.begin(), left.end(), i) == left.end()) kept.push_back(i);
  return kept;
}

bool OneOf(int x, const std::vector<int>& set) { return std::find(set.begin(), set.end(), x) != set.end(); }

// Matrices whose rank and left-over rows and columns are known: where only
// some rows (columns) can be the dependent (undetermined) one, the answer is
// one of them; an empty set means any.
TEST(SparseRankTest, SmallMatricesOfKnownRank) {
  struct Case {
    const char* name;
    int n;
    std::vector<std::vector<double>> dense;  // row by row
    int rank;
    std::vector<int> dependentAmong, undeterminedAmong;
  };
  const std::vector<Case> cases = {
      // Nonsingular, but with a zero diagonal: the pivots are off it.
      {"permutation", 3, {{0, 1, 0}, {1, 0, 0}, {0, 0, 2}}, 3, {}, {}},
      // Row 2 is twice row 0 (the null vector (2, -1, 1) has every column).
      {"twice a row", 3, {{1, 2, 0}, {0, 1, 1}, {2, 4, 0}}, 2, {0, 2}, {}},
      // Column 1 is empty: it alone is undetermined; row 2 = row 0 + row 1.
      {"empty column", 3, {{1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 2, {}, {1}},
      // Column 3 = column 0 - column 2, rows independent otherwise.
      {"a sum of columns", 4, {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, -1}, {1, 0, 1, 0}}, 3, {}, {0, 2, 3}},
      // Two rows alike to 1e-12 relative: below the tolerance of 1e-10.
      {"nearly alike", 2, {{1, 1}, {1, 1 + 1e-12}}, 1, {}, {}},
      // Alike to 1e-8: above it.
      {"alike to 1e-8", 2, {{1, 1}, {1, 1 + 1e-8}}, 2, {}, {}},
      // Small entries that are not dependent: the test is relative to the largest entry.
      {"small but regular", 2, {{1e-20, 0}, {0, 2e-20}}, 2, {}, {}},
      {"zero", 2, {{0, 0}, {0, 0}}, 0, {0, 1}, {0, 1}},
      // Rank 2 of 4: two independent rows repeated.
      {"two rows twice", 4, {{1, 2, 0, 0}, {0, 0, 3, 1}, {2, 4, 0, 0}, {0, 0, -3, -1}}, 2, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entries e;
    e.n = c.n;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j)
        if (c.dense[i][j] != 0.0) e.Set(i, j, c.dense[i][j]);
    const kvt::RankReport r = e.Rank();
    EXPECT_EQ(r.rank, c.rank);
    ASSERT_EQ(r.dependentRows.size(), static_cast<std::size_t>(c.n - c.rank));
    ASSERT_EQ(r.undeterminedColumns.size(), static_cast<std::size_t>(c.n - c.rank));
    for (int i : r.dependentRows) EXPECT_TRUE(c.dependentAmong.empty() || OneOf(i, c.dependentAmong)) << "row " << i;
    for (int j : r.undeterminedColumns)
      EXPECT_TRUE(c.undeterminedAmong.empty() || OneOf(j, c.undeterminedAmong)) << "column " << j;
    // What is left has full rank.
    EXPECT_EQ(e.DenseRank(Without(c.n, r.dependentRows), Without(c.n, r.undeterminedColumns)), c.rank);
  }
}

// Sparse matrices of a rank set by construction (a sum of sparse outer
// products, each of a few entries), from a fixed seed: the rank found is the
// dense elimination's, and the rows and columns kept make a part of full
// rank. The elimination goes through fill the pattern does not show.
TEST(SparseRankTest, RandomSparseMatricesAgreeWithADenseElimination) {
  std::mt19937 random(20261219u);
  auto uniform = [&] { return static_cast<double>(random()) / 4294967296.0; };  // [0, 1)
  auto index = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  int tried = 0;
  for (int n : {5, 12, 30, 60})
    for (int lost : {0, 1, 3}) {
      for (int round = 0; round < 4; ++round, ++tried) {
        SCOPED_TRACE("n " + std::to_string(n) + ", rank lost " + std::to_string(lost) + ", round " +
                     std::to_string(round));
        Entries e;
        e.n = n;
        const int rank = n - lost;
        // The first `rank` products hold a diagonal entry each (so the rank
        // is theirs); all touch a few random rows and columns more.
        for (int t = 0; t < rank; ++t) {
          std::vector<std::pair<int, double>> u{{t, 1.0 + uniform()}}, v{{t, 1.0 + uniform()}};
          for (int extra = 0; extra < 2; ++extra) {
            u.emplace_back(index(n), uniform() - 0.5);
            v.emplace_back(index(n), uniform() - 0.5);
          }
          for (const auto& [i, a] : u)
            for (const auto& [j, b] : v) e.at[{j, i}] += a * b;
        }
        // The rows and columns the products do not reach directly are
        // moved into place by a random permutation of each.
        std::vector<int> p(static_cast<std::size_t>(n)), q(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) p[static_cast<std::size_t>(i)] = q[static_cast<std::size_t>(i)] = i;
        std::shuffle(p.begin(), p.end(), random);
        std::shuffle(q.begin(), q.end(), random);
        Entries shuffled;
        shuffled.n = n;
        for (const auto& [place, value] : e.at)
          if (value != 0.0)
            shuffled.Set(p[static_cast<std::size_t>(place.second)], q[static_cast<std::size_t>(place.first)], value);
        std::vector<int> all(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
        const int expected = shuffled.DenseRank(all, all);
        const kvt::RankReport r = shuffled.Rank();
        EXPECT_EQ(r.rank, expected);
        EXPECT_EQ(r.dependentRows.size(), static_cast<std::size_t>(n - r.rank));
        EXPECT_EQ(r.undeterminedColumns.size(), static_cast<std::size_t>(n - r.rank));
        EXPECT_EQ(shuffled.DenseRank(Without(n, r.dependentRows), Without(n, r.undeterminedColumns)), r.rank);
      }
    }
  EXPECT_EQ(tried, 48);
}

// A banded matrix of 20,000 rows (a chain of stages each tied to its
// neighbours and to the stage forty on), made singular once by a row that
// is the sum of two others far from it, once by a column twice another: the
// rank is one short, and the row (column) left over is one of those that
// make the dependence, the other side's any (the null vector on it is
// dense).
TEST(SparseRankTest, ALargeBandedMatrixWithOneDependentRowOrColumn) {
  const int n = 20000;
  auto banded = [&] {
    Entries e;
    e.n = n;
    for (int i = 0; i < n; ++i) {
      e.Set(i, i, 4.0 + 0.001 * (i % 7));
      if (i > 0) e.Set(i, i - 1, -1.0);
      if (i + 1 < n) e.Set(i, i + 1, -1.5);
      if (i + 40 < n) e.Set(i, i + 40, 0.25);
    }
    return e;
  };
  // Row 15000 := row 3 + row 9000.
  Entries rows = banded();
  for (int j = 0; j < n; ++j) rows.at.erase({j, 15000});
  std::map<int, double> sum;
  for (const auto& [place, value] : rows.at)
    if (place.second == 3 || place.second == 9000) sum[place.first] += value;
  for (const auto& [j, value] : sum) rows.Set(15000, j, value);
  // Column 12345 := twice column 600.
  Entries columns = banded();
  for (int i = 0; i < n; ++i) columns.at.erase({12345, i});
  std::vector<std::pair<int, double>> column600;
  for (const auto& [place, value] : columns.at)
    if (place.first == 600) column600.emplace_back(place.second, value);
  for (const auto& [i, value] : column600) columns.Set(i, 12345, 2.0 * value);
  struct Case {
    const char* name;
    const Entries& matrix;
    std::vector<int> dependentAmong, undeterminedAmong;
  };
  for (const Case& c : {Case{"a row the sum of two", rows, {3, 9000, 15000}, {}},
                        Case{"a column twice another", columns, {}, {600, 12345}}}) {
    SCOPED_TRACE(c.name);
    const kvt::RankReport r = c.matrix.Rank();
    EXPECT_EQ(r.rank, n - 1);
    ASSERT_EQ(r.dependentRows.size(), 1u);
    ASSERT_EQ(r.undeterminedColumns.size(), 1u);
    EXPECT_TRUE(c.dependentAmong.empty() || OneOf(r.dependentRows[0], c.dependentAmong)) << r.dependentRows[0];
    EXPECT_TRUE(c.undeterminedAmong.empty() || OneOf(r.undeterminedColumns[0], c.undeterminedAmong))
        << r.undeterminedColumns[0];
  }
  // Without either change it is regular.
  EXPECT_EQ(banded().Rank().rank, n);
}

}  // namespace
