#include "kvt_lu.h"

#include <algorithm>
#include <new>

#ifdef KVT_HAVE_KLU
#include <klu.h>
#else
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#endif

namespace kvt {

#ifdef KVT_HAVE_KLU

struct LUFactors::Factors {
  klu_common common;
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;
  int n = 0;
  Factors() {
    klu_defaults(&common);
    // Partial pivoting: the diagonal is taken only where it is the largest
    // entry of the rows left, as a pivot of any other row would be.
    common.tol = 1.0;
    // The rows come scaled (largest entry 1), and a block is one strongly
    // connected component already, matched on its diagonal: neither KLU's
    // own row scaling nor its block triangular form would change anything.
    common.scale = 0;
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
  bool Factor(const int* columnStart, const int* rowIndex, const double* value) {
    // Fresh factors at every point: the pivots of an earlier point, kept by
    // a refactorisation, lose the solve's accuracy as the point moves.
    klu_free_numeric(&numeric, &common);
    numeric = klu_factor(const_cast<int*>(columnStart), const_cast<int*>(rowIndex), const_cast<double*>(value),
                         symbolic, &common);
    Check();
    return numeric != nullptr && common.status == KLU_OK;
  }
  void Solve(double* b) {
    klu_solve(symbolic, numeric, n, 1, b, &common);
    Check();
  }
};

#else

struct LUFactors::Factors {
  using Matrix = Eigen::SparseMatrix<double>;
  Eigen::SparseLU<Matrix, Eigen::COLAMDOrdering<int> > lu;
  int n = 0;
  // SparseLU takes its own matrix type: the compressed columns are copied
  // into one (a pass over the nonzeros, against the factorisation's many).
  Matrix Copy(const int* columnStart, const int* rowIndex, const double* value) const {
    return Matrix(Eigen::Map<const Matrix>(n, n, columnStart[n], columnStart, rowIndex, value));
  }
  bool Analyse(int size, const int* columnStart, const int* rowIndex, const double* value) {
    n = size;
    lu.analyzePattern(Copy(columnStart, rowIndex, value));
    return true;
  }
  bool Factor(const int* columnStart, const int* rowIndex, const double* value) {
    lu.factorize(Copy(columnStart, rowIndex, value));
    return lu.info() == Eigen::Success;
  }
  void Solve(double* b) {
    Eigen::Map<Eigen::VectorXd> x(b, n);
    x = lu.solve(x).eval();
  }
};

#endif

LUFactors::LUFactors() = default;
LUFactors::~LUFactors() = default;

bool LUFactors::Factorise(int n, const int* columnStart, const int* rowIndex, const double* value) {
  const int nnz = columnStart[n];
  const bool same = m_factors && static_cast<int>(m_starts.size()) == n + 1 &&
                    std::equal(m_starts.begin(), m_starts.end(), columnStart) &&
                    std::equal(m_rows.begin(), m_rows.end(), rowIndex);
  if (!same) {
    m_starts.clear();
    m_rows.clear();
    m_factors = std::make_unique<Factors>();
    if (!m_factors->Analyse(n, columnStart, rowIndex, value)) {
      m_factors.reset();
      return false;
    }
    m_starts.assign(columnStart, columnStart + n + 1);
    m_rows.assign(rowIndex, rowIndex + nnz);
  }
  return m_factors->Factor(columnStart, rowIndex, value);
}

void LUFactors::Solve(double* b) const { m_factors->Solve(b); }

void LUFactors::Reset() {
  m_factors.reset();
  m_starts.clear();
  m_rows.clear();
}

}  // namespace kvt
