// What the tests of the solver's units share: a driven tree's System, its
// units' functions reached through the friend the class names for them, and
// the start of a pass that a solve makes before its blocks.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvt_driver.h"
#include "kvt_solver.h"
#include "kvt_system.h"

namespace kvt::solver {

// A System of a driven tree, made as Solve makes it (its collection runs in
// the constructor), with its members open to the test.
struct SystemAccess {
  using Block = System::Block;
  using BlockEnd = System::BlockEnd;

  SystemAccess(const DriveReport& report, const SolveOptions& options) : s(report, options) {}

  // ---- the collection
  // The unknowns' full names, in their order.
  std::vector<std::string> UnknownNames() const {
    std::vector<std::string> names;
    for (const Unknown& u : s.m_unknowns) names.push_back(u.var->FullName());
    return names;
  }
  const std::vector<Unknown>& Unknowns() const { return s.m_unknowns; }
  double Value(int j) const { return s.m_value[static_cast<std::size_t>(j)]; }
  double Floor(int j) const { return s.m_floor[static_cast<std::size_t>(j)]; }
  // The variables the collection found fixed, by full name.
  std::vector<std::string> FixedNames() const {
    std::vector<std::string> names;
    for (const System::Found& f : s.m_all)
      if (f.place == System::kFixedVariable) names.push_back(f.var->FullName());
    return names;
  }
  // The free variables no equation sent mentions, which keep no place
  // among the unknowns, by full name.
  std::vector<std::string> UnmentionedNames() const {
    std::vector<std::string> names;
    for (const System::Found& f : s.m_all)
      if (f.place == System::kUnmentioned) names.push_back(f.var->FullName());
    return names;
  }
  // The fixed variables' and parameters' numbers the tapes read.
  std::size_t GivenLeaves() const { return s.m_given.size(); }
  const std::vector<Row>& FixedRows() const { return s.m_fixedRows; }
  std::vector<Row> ActiveRows() const { return s.ActiveRows(); }
  void DropIdleJoins(std::vector<Row>& rows) const { s.DropIdleJoins(rows); }
  // The names of the unknowns the conditions choosing an equation use
  // (empty for an equation outside every IF).
  std::vector<std::string> ChooserNames(const SentEquation* e) const {
    std::vector<std::string> names;
    const auto found = s.m_choosers.find(e);
    if (found != s.m_choosers.end())
      for (int j : found->second) names.push_back(s.UnknownName(j));
    return names;
  }
  // "label: unknown, unknown" for a row.
  std::string RowText(const Row& row) const {
    std::string t = row.eq->label + ":";
    for (std::size_t k = 0; k < row.unknowns.size(); ++k) t += (k ? ", " : " ") + s.UnknownName(row.unknowns[k]);
    return t;
  }

  // ---- the start of a pass over `rows`, as Run makes it
  bool StartPass(const std::vector<Row>& rows, SolveResult& result) {
    s.ReadGivenValues();
    if (!s.ClaimStorage(rows, result)) return false;
    std::fill(s.m_unused.begin(), s.m_unused.end(), 1);
    for (const Row& row : rows)
      for (int j : row.unknowns) s.m_unused[static_cast<std::size_t>(j)] = 0;
    s.m_unusedMarked = true;
    s.StartInsideBounds();
    s.WatchConditions();
    return true;
  }
  // A block of the rows given (places in `rows`), each matched to the
  // unknown of the same place in `vars`.
  static std::unique_ptr<Block> BlockOf(const std::vector<int>& rows, const std::vector<int>& vars) {
    auto b = std::make_unique<Block>();
    b->Renew();
    b->rows = rows;
    b->vars = vars;
    return b;
  }

  // ---- the evaluation
  bool Residual(const Row& row, double& value) const { return s.Residual(row, value); }
  bool Gradient(const Row& row, SparseRow& out) const { return s.Gradient(row, out); }
  double RowScale(const SparseRow& g) const { return s.RowScale(g); }
  double Unmet(const Row& row, double f, const SparseRow& g) const { return s.Unmet(row, f, g); }
  bool ConditionsMoved(const std::vector<int>& vars) const { return s.ConditionsMoved(vars); }
  // Linearise and Merit read each unknown's place in the block, which a
  // block's solve sets as it starts and clears as it ends.
  void Enter(Block& b) {
    const std::size_t k = b.rows.size();
    b.lower.resize(k);
    b.upper.resize(k);
    b.floor.resize(k);
    for (std::size_t a = 0; a < k; ++a) {
      const std::size_t j = static_cast<std::size_t>(b.vars[a]);
      s.m_local[j] = static_cast<int>(a);
      b.lower[a] = s.m_unknowns[j].lower, b.upper[a] = s.m_unknowns[j].upper, b.floor[a] = s.m_floor[j];
    }
    // Linearise writes each entry of the point's vectors before it reads it, in a block not yet scaled.
    for (std::vector<double>* v : {&b.x, &b.s, &b.f, &b.r, &b.size, &b.unmet}) v->assign(k, 0.0);
    b.grads.resize(k);
    b.b.resize(static_cast<Eigen::Index>(k));
  }
  bool Linearise(const std::vector<Row>& rows, Block& b, SolveResult& result) { return s.Linearise(rows, b, result); }
  double Merit(const std::vector<Row>& rows, const Block& b, const std::vector<double>& x, std::string& refusal,
               double bound = HUGE_VAL) {
    return s.Merit(rows, b, x, refusal, bound);
  }
  void SetValues(const std::vector<int>& vars, const std::vector<double>& x) const { s.SetValues(vars, x); }

  // ---- the iteration on a block: an attempt at it, as Run makes them
  BlockEnd Attempt(const std::vector<Row>& rows, Block& b, SolveResult& result, bool trust, bool fixedScales) {
    return s.Attempt(rows, b, result, trust, fixedScales, [] { return false; });
  }
  BlockEnd SolveOne(
      const std::vector<Row>& rows, Block& b, SolveResult& result,
      const std::function<bool()>& inForceChanged = [] { return false; }) {
    return s.SolveOne(rows, b, result, inForceChanged);
  }
  int Steps() const { return s.m_steps; }
  int CoupledSteps() const { return s.m_coupledSteps; }
  void SetSteps(int steps) { s.m_steps = steps; }

  // ---- the report
  std::string RowName(const Row& row) const { return s.RowName(row); }
  std::string Largest(double worst, const Row& row) const { return s.Largest(worst, row); }
  void StepLimitReached(Block& b, SolveResult& result, const std::string& largest) const {
    s.StepLimitReached(b, result, largest);
  }
  bool SingularAtSolution(const std::vector<Row>& rows, Block& b, SolveResult& result) const {
    return s.SingularAtSolution(rows, b, result);
  }
  void NoStep(const std::vector<Row>& rows, Block& b, SolveResult& result, const std::string& largest,
              const std::string& refusal, bool newton) const {
    s.NoStep(rows, b, result, largest, refusal, newton);
  }
  void Finish(SolveResult& result) const { s.Finish(result); }

  System s;
};

}  // namespace kvt::solver

namespace solver_units {

// A block's scaled Jacobian as a dense matrix, row by row.
inline std::vector<std::vector<double>> Dense(const kvt::solver::SparseMatrix& a) {
  std::vector<std::vector<double>> m(static_cast<std::size_t>(a.rows()),
                                     std::vector<double>(static_cast<std::size_t>(a.cols()), 0.0));
  for (int c = 0; c < a.outerSize(); ++c)
    for (kvt::solver::SparseMatrix::InnerIterator it(a, c); it; ++it)
      m[static_cast<std::size_t>(it.row())][static_cast<std::size_t>(it.col())] = it.value();
  return m;
}

// The row of the equation with this label (a failure where there is none).
inline const kvt::solver::Row* RowLabelled(const std::vector<kvt::solver::Row>& rows, const std::string& label) {
  for (const kvt::solver::Row& row : rows)
    if (row.eq->label == label) return &row;
  ADD_FAILURE() << "no row " << label;
  return nullptr;
}

}  // namespace solver_units
