#include "kvt_factors.h"

#include <Eigen/LU>
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <new>
#ifdef KVT_HAVE_KLU
#include <klu.h>
#else
#include <Eigen/SparseLU>
#endif

namespace kvt {

namespace {
using Matrix = Eigen::SparseMatrix<double>;
// Eigen's factorisations take their own matrix type: the compressed columns
// are copied into one (a pass over the nonzeros, against the
// factorisation's many).
Matrix Copied(int n, const int* columnStart, const int* rowIndex, const double* value) {
  return Matrix(Eigen::Map<const Matrix>(n, n, columnStart[n], columnStart, rowIndex, value));
}
}  // namespace

#ifdef KVT_HAVE_KLU

struct LUFactors::Factors {
  klu_common common;
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;
  int n = 0;
  bool refactorised = false;  // the factors last made kept an earlier matrix's pivots
  // A pivot kept by a refactorisation holds while it is at least this share
  // of its column's largest entry (KLU's own default tolerance of 0.001 lost
  // the solution's accuracy at a column's next points).
  static constexpr double kPivotShare = 0.5;
  // PivotsHold's scratch: L in compressed columns.
  std::vector<int> lp, li;
  std::vector<double> lx;
  Factors() {
    klu_defaults(&common);
    // Partial pivoting: the diagonal is taken only where it is the largest
    // entry of the rows left, as a pivot of any other row would be.
    common.tol = 1.0;
    // The rows come scaled (largest entry 1), and a block is one strongly
    // connected component already, matched on its diagonal: neither KLU's
    // own row scaling nor its block triangular form would change anything.
    // KLU's check of the matrix (rows in range, none twice) is not asked for
    // either: the solver lays the Jacobian out so, and with scale 0 KLU
    // checks it at every factorisation (16 M instructions of the 1000-tray
    // column's solve).
    common.scale = -1;
    common.btf = 0;
  }
  ~Factors() {
    klu_free_numeric(&numeric, &common);
    klu_free_symbolic(&symbolic, &common);
  }
  // Storage refused ends the solve as any other does.
  void Check() const {
    if (common.status == KLU_OUT_OF_MEMORY || common.status == KLU_TOO_LARGE) throw std::bad_alloc();
  }
  bool Analyse(int size, const int* columnStart, const int* rowIndex, const double*) {
    klu_free_numeric(&numeric, &common);
    klu_free_symbolic(&symbolic, &common);
    n = size;
    // KLU's arguments are not const; it reads the pattern only.
    symbolic = klu_analyze(size, const_cast<int*>(columnStart), const_cast<int*>(rowIndex), &common);
    Check();
    return symbolic != nullptr;
  }
  // The factors of a matrix of the pattern analysed. Where factors of an
  // earlier matrix of the pattern stand (and `fresh` is not asked for), the
  // new values are refactorised with their pivots, about half the work of a
  // factorisation, and kept where those pivots still hold (PivotsHold); else
  // (a pivot grown too small, a zero pivot) the matrix is factorised afresh.
  bool Factor(const int* columnStart, const int* rowIndex, const double* value, bool fresh) {
    int* starts = const_cast<int*>(columnStart);
    int* rows = const_cast<int*>(rowIndex);
    double* values = const_cast<double*>(value);
    refactorised = false;
    if (numeric && !fresh) {
      const bool done = klu_refactor(starts, rows, values, symbolic, numeric, &common) != 0;
      Check();
      if (done && common.status == KLU_OK && PivotsHold()) return refactorised = true;
    }
    klu_free_numeric(&numeric, &common);
    numeric = klu_factor(starts, rows, values, symbolic, &common);
    Check();
    return numeric != nullptr && common.status == KLU_OK;
  }
  // Whether the pivots kept are each at least kPivotShare of the largest
  // entry of their column at the new values: every entry of L (a row's value
  // over its column's pivot) at most 1 / kPivotShare in magnitude. Partial
  // pivoting, which chose them, holds every entry at 1 or less; along a
  // column's Newton steps the refactorised pivots lose that by a rounding in
  // thousands of columns (rows of equal terms, each the largest in turn) and
  // by a fifth at most in the few others, so that exact partial pivoting
  // would factorise afresh at every point.
  bool PivotsHold() {
    const int lnz = numeric->lnz;
    lp.resize(static_cast<std::size_t>(n) + 1);
    li.resize(static_cast<std::size_t>(lnz));
    lx.resize(static_cast<std::size_t>(lnz));
    if (!klu_extract(numeric, symbolic, lp.data(), li.data(), lx.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, &common))
      return false;
    // L's unit diagonal, extracted with it, passes the bound, so the largest
    // magnitude of all the values tells, in a vectorised pass. A value that
    // is not a number fails: the largest may pass it over, but the sum of
    // the values is then not a number either (nor is it one without such a
    // value but for an infinite one, which the largest fails already).
    const Eigen::Map<const Eigen::ArrayXd> values(lx.data(), lp[static_cast<std::size_t>(n)]);
    return values.abs().maxCoeff() <= 1.0 / kPivotShare && !std::isnan(values.sum());
  }
  void Solve(double* b) {
    klu_solve(symbolic, numeric, n, 1, b, &common);
    Check();
  }
};

#else

struct LUFactors::Factors {
  Eigen::SparseLU<Matrix, Eigen::COLAMDOrdering<int> > lu;
  int n = 0;
  bool refactorised = false;  // never: each matrix is factorised afresh
  bool Analyse(int size, const int* columnStart, const int* rowIndex, const double* value) {
    n = size;
    lu.analyzePattern(Copied(n, columnStart, rowIndex, value));
    return true;
  }
  bool Factor(const int* columnStart, const int* rowIndex, const double* value, bool) {
    lu.factorize(Copied(n, columnStart, rowIndex, value));
    return lu.info() == Eigen::Success;
  }
  void Solve(double* b) {
    Eigen::Map<Eigen::VectorXd> x(b, n);
    x = lu.solve(x).eval();
  }
};

#endif

bool KeptPattern::Same(int n, const int* columnStart, const int* rowIndex) const {
  // Equal starts give equal numbers of rows.
  return static_cast<int>(m_starts.size()) == n + 1 && std::equal(m_starts.begin(), m_starts.end(), columnStart) &&
         std::equal(m_rows.begin(), m_rows.end(), rowIndex);
}

void KeptPattern::Keep(int n, const int* columnStart, const int* rowIndex) {
  m_starts.assign(columnStart, columnStart + n + 1);
  m_rows.assign(rowIndex, rowIndex + columnStart[n]);
}

void KeptPattern::Clear() {
  m_starts.clear();
  m_rows.clear();
}

LUFactors::LUFactors() = default;
LUFactors::~LUFactors() = default;

bool LUFactors::Factorise(int n, const int* columnStart, const int* rowIndex, const double* value, bool fresh) {
  if (!m_factors || !m_pattern.Same(n, columnStart, rowIndex)) {
    m_pattern.Clear();
    m_factors = std::make_unique<Factors>();
    if (!m_factors->Analyse(n, columnStart, rowIndex, value)) {
      m_factors.reset();
      return false;
    }
    m_pattern.Keep(n, columnStart, rowIndex);
  }
  return m_factors->Factor(columnStart, rowIndex, value, fresh);
}

bool LUFactors::Refactorised() const { return m_factors && m_factors->refactorised; }

bool LUFactors::KeepsPivots() {
#ifdef KVT_HAVE_KLU
  return true;
#else
  return false;
#endif
}

void LUFactors::Solve(double* b) const { m_factors->Solve(b); }

void LUFactors::Forget() {
  m_factors.reset();
  m_pattern.Clear();
}

namespace {
// The approximate minimum degree order of a matrix whose pattern is
// symmetric already: the factors hand their ordering the whole matrix they
// build from the lower triangle, and Eigen's AMDOrdering would first sum it
// with its transpose (the same pattern, its entries in the same order, so
// the same order found) at a cost above that of the ordering itself.
struct SymmetricPatternOrdering {
  using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;
  void operator()(const Matrix& symmetric, PermutationType& order) const {
    Matrix pattern = symmetric;  // the ordering works in its argument's storage
    Eigen::internal::minimum_degree_ordering(pattern, order);
  }
};
}  // namespace

struct SymmetricFactors::Factors {
  Eigen::SimplicialLDLT<Matrix, Eigen::Lower, SymmetricPatternOrdering> ldlt;
  // The matrix analysed, whose values each factorisation overwrites in place
  // (its pattern stands while the analysis does).
  Matrix matrix;
  int n = 0;
};

SymmetricFactors::SymmetricFactors() = default;
SymmetricFactors::~SymmetricFactors() = default;

void SymmetricFactors::Analyse(int n, const int* columnStart, const int* rowIndex, const double* value) {
  if (m_factors && m_pattern.Same(n, columnStart, rowIndex)) return;
  m_pattern.Clear();
  m_factors = std::make_unique<Factors>();
  m_factors->n = n;
  m_factors->matrix = Copied(n, columnStart, rowIndex, value);
  m_factors->ldlt.analyzePattern(m_factors->matrix);
  m_pattern.Keep(n, columnStart, rowIndex);
}

bool SymmetricFactors::Factorise(const int*, const int*, const double* value) {
  Matrix& matrix = m_factors->matrix;
  std::copy(value, value + matrix.nonZeros(), matrix.valuePtr());
  m_factors->ldlt.factorize(matrix);
  return m_factors->ldlt.info() == Eigen::Success;
}

void SymmetricFactors::Solve(double* b) const {
  Eigen::Map<Eigen::VectorXd> x(b, m_factors->n);
  x = m_factors->ldlt.solve(x).eval();
}

void SymmetricFactors::Forget() {
  m_factors.reset();
  m_pattern.Clear();
}

RankReport DenseRank(int n, const int* columnStart, const int* rowIndex, const double* value, double tolerance) {
  // P A Q = L U: position k of P A holds row P^-1(k) of A, column k of A Q
  // is column Q(k) of A.
  RankReport out;
  Eigen::FullPivLU<Eigen::MatrixXd> lu{Eigen::MatrixXd(Copied(n, columnStart, rowIndex, value))};
  lu.setThreshold(tolerance);
  out.rank = static_cast<int>(lu.rank());
  const Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> p = lu.permutationP().inverse();
  const auto rows = p.indices();
  const auto cols = lu.permutationQ().indices();
  for (int k = out.rank; k < n; ++k) {
    out.dependentRows.push_back(rows(k));
    out.undeterminedColumns.push_back(cols(k));
  }
  return out;
}

}  // namespace kvt
