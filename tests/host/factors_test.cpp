// The solver's factorisations. The coupled blocks' LU factors: solutions of
// regular matrices against the values they were built from, a singular
// matrix refused, the analysis of a pattern kept only while the pattern
// stands, and pivoting that keeps a solution accurate where the diagonal is
// small, also where the pivots of the matrix before are kept, and those
// kept only to their bound, wherever they stand in the factors. The damped
// step's LDL^T factors: one analysis serving each damping, a matrix without
// a pivot refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "kvt_factors.h"

namespace {

// A square matrix by its entries, in compressed columns.
struct LUMatrix {
  int n = 0;
  std::map<std::pair<int, int>, double> at;  // (column, row) -> value
  std::vector<int> start, rows;
  std::vector<double> values;
  void Set(int row, int column, double value) { at[{column, row}] = value; }
  void Compress() {
    start.assign(static_cast<std::size_t>(n) + 1, 0);
    rows.clear();
    values.clear();
    for (const auto& [place, value] : at) {
      ++start[static_cast<std::size_t>(place.first) + 1];
      rows.push_back(place.second);
      values.push_back(value);
    }
    for (int c = 0; c < n; ++c) start[static_cast<std::size_t>(c) + 1] += start[static_cast<std::size_t>(c)];
  }
  bool Factorise(kvt::LUFactors& lu) {
    Compress();
    return lu.Factorise(n, start.data(), rows.data(), values.data());
  }
  std::vector<double> Times(const std::vector<double>& x) const {
    std::vector<double> b(static_cast<std::size_t>(n), 0.0);
    for (const auto& [place, value] : at)
      b[static_cast<std::size_t>(place.second)] += value * x[static_cast<std::size_t>(place.first)];
    return b;
  }
};

// The largest difference between the solution found from A x and x.
double SolveError(kvt::LUFactors& lu, const LUMatrix& a, const std::vector<double>& x) {
  std::vector<double> b = a.Times(x);
  lu.Solve(b.data());
  double worst = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::fabs(b[i] - x[i]));
  return worst;
}

std::vector<double> Known(int n) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(1.0 + 0.5 * std::sin(1.0 + i));
  return x;
}

// Tridiagonal, diagonally dominant: a column's Jacobian in miniature.
LUMatrix Tridiagonal(int n, double lower, double diagonal, double upper) {
  LUMatrix a;
  a.n = n;
  for (int i = 0; i < n; ++i) {
    a.Set(i, i, diagonal + 0.01 * i);
    if (i > 0) a.Set(i, i - 1, lower);
    if (i + 1 < n) a.Set(i, i + 1, upper);
  }
  return a;
}

TEST(LUFactorsTest, RegularMatricesSolveToTheValuesTheyWereBuiltFrom) {
  struct Case {
    const char* what;
    LUMatrix a;
  };
  std::vector<Case> cases;
  cases.push_back({"tridiagonal of 2,000", Tridiagonal(2000, -1.0, 4.0, -1.5)});
  LUMatrix swap;  // zero diagonal: every row must be pivoted off it
  swap.n = 3;
  swap.Set(0, 1, 2.0), swap.Set(1, 0, 3.0), swap.Set(1, 2, 1.0), swap.Set(2, 2, 0.0), swap.Set(2, 0, 1.0),
      swap.Set(2, 1, 1.0);
  cases.push_back({"zero diagonal", swap});
  LUMatrix arrow;  // a last row and column coupling every other
  arrow.n = 300;
  for (int i = 0; i < arrow.n; ++i) {
    arrow.Set(i, i, 2.0 + (i % 7));
    arrow.Set(arrow.n - 1, i, 1.0);
    arrow.Set(i, arrow.n - 1, -0.5);
  }
  cases.push_back({"arrow of 300", arrow});
  for (Case& c : cases) {
    kvt::LUFactors lu;
    ASSERT_TRUE(c.a.Factorise(lu)) << c.what;
    EXPECT_LT(SolveError(lu, c.a, Known(c.a.n)), 1e-12) << c.what;
  }
}

TEST(LUFactorsTest, ASingularMatrixIsRefused) {
  // Two equal columns: every entry present, no pivot left for the second.
  // Powers of two, so that the elimination leaves exact zeros in any
  // arithmetic (with thirds, x87's wider registers leave a remainder of a
  // rounding, which the factors do not call singular: that is the
  // caller's test, by what the factors reproduce).
  LUMatrix equal;
  equal.n = 3;
  for (int r = 0; r < 3; ++r) {
    const double v = r == 0 ? 1.0 : r == 1 ? 2.0 : 4.0;
    equal.Set(r, 0, v), equal.Set(r, 1, v), equal.Set(r, 2, r == 1 ? 1.0 : 0.0);
  }
  // A row of zeros stored as entries.
  LUMatrix zeroRow = Tridiagonal(50, -1.0, 4.0, -1.0);
  zeroRow.Set(20, 19, 0.0), zeroRow.Set(20, 20, 0.0), zeroRow.Set(20, 21, 0.0);
  for (LUMatrix* a : {&equal, &zeroRow}) {
    kvt::LUFactors lu;
    EXPECT_FALSE(a->Factorise(lu)) << a->n;
  }
}

TEST(LUFactorsTest, ThePatternsAnalysisServesNewValuesAndIsRenewedWhenThePatternChanges) {
  kvt::LUFactors lu;
  LUMatrix first = Tridiagonal(400, -1.0, 4.0, -1.0);
  ASSERT_TRUE(first.Factorise(lu));
  EXPECT_LT(SolveError(lu, first, Known(400)), 1e-12);
  // The same pattern, other values.
  LUMatrix values = Tridiagonal(400, 2.0, 9.0, -3.0);
  ASSERT_TRUE(values.Factorise(lu));
  EXPECT_LT(SolveError(lu, values, Known(400)), 1e-12);
  // Another pattern of the same size, then another size.
  LUMatrix wider = Tridiagonal(400, -1.0, 5.0, -1.0);
  for (int i = 0; i + 3 < 400; i += 3) wider.Set(i, i + 3, 0.7);
  ASSERT_TRUE(wider.Factorise(lu));
  EXPECT_LT(SolveError(lu, wider, Known(400)), 1e-12);
  LUMatrix smaller = Tridiagonal(7, 2.0, -6.0, 1.0);
  ASSERT_TRUE(smaller.Factorise(lu));
  EXPECT_LT(SolveError(lu, smaller, Known(7)), 1e-12);
  // A singular matrix of the pattern analysed, then a regular one again.
  LUMatrix singular = smaller;
  for (auto& [place, value] : singular.at)
    if (place.first == 3) value = 0.0;
  EXPECT_FALSE(singular.Factorise(lu));
  ASSERT_TRUE(smaller.Factorise(lu));
  EXPECT_LT(SolveError(lu, smaller, Known(7)), 1e-12);
  lu.Reset();
  ASSERT_TRUE(first.Factorise(lu));
  EXPECT_LT(SolveError(lu, first, Known(400)), 1e-12);
}

// Pairs of equations, each with a small diagonal against its other entry:
// taken as a pivot, the diagonal would multiply the pair's second entry by
// their ratio, and the solution lose as many digits; with the larger entry
// of the column as its pivot nothing grows.
TEST(LUFactorsTest, SmallDiagonalEntriesAreNotTakenAsPivots) {
  const int n = 400;
  LUMatrix a;
  a.n = n;
  for (int i = 0; i < n; i += 2) {
    a.Set(i, i, 0.002), a.Set(i, i + 1, 1.0);
    a.Set(i + 1, i, 1.0), a.Set(i + 1, i + 1, 0.002);
  }
  kvt::LUFactors lu;
  ASSERT_TRUE(a.Factorise(lu));
  EXPECT_LT(SolveError(lu, a, Known(n)), 1e-14);
}

// One LUFactors through matrices of one pattern, pairs of equations as
// below: the pivots of the matrix before serve a matrix moved a little,
// and are renewed where one would be small against its column (a diagonal
// a millionth of the other entry, taken as the pivot, costs the solution
// six digits) or zero. Each solves as accurately as factors of its own.
TEST(LUFactorsTest, PivotsKeptFromTheMatrixBeforeServeOnlyWhereTheyHold) {
  const int n = 400;
  auto pairs = [&](double diagonal, double other) {
    LUMatrix a;
    a.n = n;
    for (int i = 0; i < n; i += 2) {
      a.Set(i, i, diagonal * (1.0 + 0.001 * i)), a.Set(i, i + 1, other);
      a.Set(i + 1, i, other), a.Set(i + 1, i + 1, diagonal);
    }
    return a;
  };
  struct Case {
    const char* what;
    double diagonal, other;
  };
  const Case cases[] = {
      {"diagonal pivots", 1.0, 0.002},     {"moved a little", 1.01, 0.0021}, {"diagonal small", 1e-6, 1.0},
      {"diagonal large again", 1.0, 1e-6}, {"diagonal zero", 0.0, 1.0},      {"moved a little again", 0.0, 1.1},
  };
  kvt::LUFactors lu;
  for (const Case& c : cases) {
    LUMatrix a = pairs(c.diagonal, c.other);
    ASSERT_TRUE(a.Factorise(lu)) << c.what;
    EXPECT_LT(SolveError(lu, a, Known(n)), 1e-14) << c.what;
  }
}

// The bound itself, at every place of the factors: pairs of equations of
// equal diagonals, factorised first with their diagonals as pivots, then one
// pair moved so that its entry of L (the other entry over the diagonal) is
// exactly 2, which keeps the pivots, or the next double above 2, or not a
// number, which renew them (a build that keeps no pivots renews them
// always). The pair moved goes through every pair in turn, so that its
// entry of L stands at each place of L's storage that the factors' order
// gives it.
TEST(LUFactorsTest, AKeptPivotHoldsToHalfOfItsColumnsLargestEntryWhereverItStands) {
  const int n = 130;
  auto pairs = [&](int moved, double diagonal, double other) {
    LUMatrix a;
    a.n = n;
    for (int i = 0; i < n; i += 2) {
      const double d = i == moved ? diagonal : 1.0 + 0.001 * i, o = i == moved ? other : 0.002;
      a.Set(i, i, d), a.Set(i, i + 1, o);
      a.Set(i + 1, i, o), a.Set(i + 1, i + 1, d);
    }
    return a;
  };
  struct Case {
    const char* what;
    double diagonal, other;
    bool keeps;
  };
  const Case cases[] = {
      {"L's entry 2", 0.5, 1.0, true},
      {"L's entry just above 2", std::nextafter(0.5, 0.0), 1.0, false},
      {"L's entry not a number", 1.0, std::nan(""), false},
  };
  for (int moved = 0; moved < n; moved += 2) {
    for (const Case& c : cases) {
      kvt::LUFactors lu;
      LUMatrix start = pairs(-1, 0.0, 0.0);
      ASSERT_TRUE(start.Factorise(lu));
      LUMatrix a = pairs(moved, c.diagonal, c.other);
      const bool factorised = a.Factorise(lu);
      EXPECT_EQ(lu.Refactorised(), kvt::LUFactors::KeepsPivots() && c.keeps) << c.what << ", pair " << moved;
      if (!std::isnan(c.other)) {
        ASSERT_TRUE(factorised) << c.what << ", pair " << moved;
        EXPECT_LT(SolveError(lu, a, Known(n)), 1e-13) << c.what << ", pair " << moved;
      }
    }
  }
}

TEST(SymmetricFactorsTest, OneAnalysisServesEachDampingAndAZeroPivotIsRefused) {
  // The normal equations of a tridiagonal Jacobian: pentadiagonal, symmetric
  // positive definite, plus a damping on the diagonal.
  const int n = 300;
  LUMatrix j = Tridiagonal(n, -1.0, 3.0, 0.5);
  auto normal = [&](double damping) {
    LUMatrix a;
    a.n = n;
    for (const auto& [p, u] : j.at)
      for (const auto& [q, v] : j.at)
        if (p.second == q.second) a.at[{q.first, p.first}] += u * v;  // column p.first of J^T J, row q.first
    for (int i = 0; i < n; ++i) a.at[{i, i}] += damping;
    a.Compress();
    return a;
  };
  kvt::SymmetricFactors ldlt;
  LUMatrix pattern = normal(1.0);
  ldlt.Analyse(n, pattern.start.data(), pattern.rows.data(), pattern.values.data());
  for (double damping : {1e-3, 1.0, 1e3}) {
    LUMatrix a = normal(damping);
    ASSERT_TRUE(ldlt.Factorise(a.start.data(), a.rows.data(), a.values.data())) << damping;
    std::vector<double> x = Known(n), b = a.Times(x);
    ldlt.Solve(b.data());
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR(b[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], 1e-10) << damping;
  }
  // Row and column 7 of zeros, stored: no pivot there.
  LUMatrix a = normal(0.0);
  for (auto& [place, value] : a.at)
    if (place.first == 7 || place.second == 7) value = 0.0;
  a.Compress();
  EXPECT_FALSE(ldlt.Factorise(a.start.data(), a.rows.data(), a.values.data()));
}

}  // namespace
