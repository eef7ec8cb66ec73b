// The LU factors of a coupled block's scaled Jacobian, for its Newton steps:
// partial pivoting (each column's pivot the largest entry of the rows not
// yet pivoted) in a fill-reducing order of the columns, the analysis of the
// pattern kept while the pattern stands. Where the host was built with
// SuiteSparse's KLU (KVT_HAVE_KLU) KLU factorises: its left-looking
// elimination takes no work arrays of the matrix's size at each
// factorisation, a sixth of the time of Eigen's SparseLU on a column's
// nearly block-tridiagonal Jacobian. Elsewhere (the 32-bit build) Eigen's
// SparseLU with the COLAMD ordering does.
#pragma once
#include <memory>
#include <vector>

namespace kvt {

class LUFactors {
 public:
  LUFactors();
  ~LUFactors();
  LUFactors(const LUFactors&) = delete;
  LUFactors& operator=(const LUFactors&) = delete;

  // Factorises the n x n matrix given in compressed columns (column c's rows
  // rowIndex[columnStart[c] .. columnStart[c + 1]) in ascending order, with
  // their values). The pattern is analysed again only where it differs from
  // that of the last call. False where a pivot is exactly zero (the matrix
  // is singular; whether it is numerically singular is the caller's test,
  // by what the factors reproduce). Throws std::bad_alloc where the system
  // gives no storage.
  bool Factorise(int n, const int* columnStart, const int* rowIndex, const double* value);

  // Overwrites b (n values) with the solution x of A x = b, A the matrix of
  // the last Factorise, which returned true.
  void Solve(double* b) const;

  // Forgets the factors and the analysis, and gives back their storage.
  void Reset();

 private:
  struct Factors;
  std::unique_ptr<Factors> m_factors;
  // The pattern analysed: the column starts and the rows.
  std::vector<int> m_starts, m_rows;
};

}  // namespace kvt
