// The solver's factorisations, behind interfaces of plain arrays (matrices
// in compressed columns), in a unit of their own: what the library
// instantiates of Eigen's factorisations is compiled there once, not with the
// rest of the solver.
//
// The LU factors of a coupled block's scaled Jacobian, for its Newton steps:
// partial pivoting (each column's pivot the largest entry of the rows not
// yet pivoted) in a fill-reducing order of the columns, the analysis of the
// pattern kept while the pattern stands (with KLU, the pivots too while they
// hold at the values of the next matrix). Where the host was built with
// SuiteSparse's KLU (KVT_HAVE_KLU) KLU factorises: on a column's nearly
// block-tridiagonal Jacobian it takes about a sixth of the time of Eigen's
// SparseLU, as accurately. Elsewhere (the 32-bit build, a machine without
// the package) Eigen's SparseLU with the COLAMD ordering does.
#pragma once
#include <memory>
#include <vector>

#include "kvt_rank.h"

namespace kvt {

// The pattern of the matrix a factorisation was last analysed for (its
// column starts and rows), kept to tell whether the next matrix has it.
class KeptPattern {
 public:
  bool Same(int n, const int* columnStart, const int* rowIndex) const;
  void Keep(int n, const int* columnStart, const int* rowIndex);
  void Clear();
  bool Empty() const { return m_starts.empty() && m_rows.empty(); }

 private:
  std::vector<int> m_starts, m_rows;
};

class LUFactors {
 public:
  LUFactors();
  ~LUFactors();
  LUFactors(const LUFactors&) = delete;
  LUFactors& operator=(const LUFactors&) = delete;

  // Factorises the n x n matrix given in compressed columns (column c's rows
  // rowIndex[columnStart[c] .. columnStart[c + 1]) in ascending order, with
  // their values). The pattern is analysed again only where it differs from
  // that of the last call. With KLU, a matrix of the pattern of the last one
  // factorised is refactorised with that one's pivots where each still is at
  // least half of its column's largest entry (Refactorised), unless `fresh`
  // asks for a factorisation of its own. False where a pivot is exactly zero
  // (the matrix is singular; whether it is numerically singular is the
  // caller's test, by what the factors reproduce, which a refactorisation
  // that fails it takes again with `fresh`). Throws std::bad_alloc where the
  // system gives no storage.
  bool Factorise(int n, const int* columnStart, const int* rowIndex, const double* value, bool fresh = false);
  // Whether the factors of the last Factorise kept the pivots of an earlier
  // matrix.
  bool Refactorised() const;
  // Whether this build keeps pivots from one matrix to the next at all (with
  // KLU; Eigen's SparseLU factorises each afresh).
  static bool KeepsPivots();

  // Overwrites b (n values) with the solution x of A x = b, A the matrix of
  // the last Factorise, which returned true.
  void Solve(double* b) const;

  // Forgets the factors and the analysis, and gives back their storage.
  // Inline where there is neither (a block of one equation never makes any).
  void Reset() {
    if (m_factors || !m_pattern.Empty()) Forget();
  }

 private:
  void Forget();
  struct Factors;
  std::unique_ptr<Factors> m_factors;
  KeptPattern m_pattern;  // the pattern analysed
};

// The LDL^T factors of a symmetric positive definite sparse matrix (its
// lower triangle read) in an approximate minimum degree order, found once for
// the pattern analysed (Eigen's SimplicialLDLT): the damped step's normal
// equations, factorised again for each damping.
class SymmetricFactors {
 public:
  SymmetricFactors();
  ~SymmetricFactors();
  SymmetricFactors(const SymmetricFactors&) = delete;
  SymmetricFactors& operator=(const SymmetricFactors&) = delete;

  // The order and the structure of the factors for the n x n matrix's
  // pattern, in compressed columns as for LUFactors; found again only where
  // the pattern differs from the one analysed last.
  void Analyse(int n, const int* columnStart, const int* rowIndex, const double* value);
  // Factorises a matrix of the pattern analysed (its values in the order of
  // that pattern's entries); false where a pivot is zero.
  bool Factorise(const int* columnStart, const int* rowIndex, const double* value);
  // Overwrites b with the solution of A x = b, A the matrix last factorised.
  void Solve(double* b) const;
  // Forgets the factors and the analysis, and gives back their storage.
  // Inline where there is neither (a block of one equation never makes any).
  void Reset() {
    if (m_factors || !m_pattern.Empty()) Forget();
  }

 private:
  void Forget();
  struct Factors;
  std::unique_ptr<Factors> m_factors;
  KeptPattern m_pattern;  // the pattern analysed
};

// The rank of a small n x n matrix in compressed columns by a dense LU with
// complete pivoting (Eigen's FullPivLU): pivots at or below `tolerance`
// times the largest count as zero, and the rows and columns of the pivots
// left over are those reported.
RankReport DenseRank(int n, const int* columnStart, const int* rowIndex, const double* value, double tolerance);

}  // namespace kvt
