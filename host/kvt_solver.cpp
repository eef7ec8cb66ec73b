/*
 * Solves the equations in force for the free variables with a damped Newton method. The variables
 * are collected once from the drive report; Run then checks that equations and unknowns can be
 * paired and iterates: choose the equations in force, evaluate, differentiate, scale, factor the
 * dense Jacobian and search along the step. The iterate lives in the model's own variables, since
 * residuals read their values from there, so even const methods change the model and each trial
 * has to be written back before it is evaluated. Every way out of Run fills in a status, a message
 * and the values then standing.
 */
#include "kvt_solver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace kvt {

const char* SolveStatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::Converged:
      return "converged";
    case SolveStatus::NotSquare:
      return "not square";
    case SolveStatus::Singular:
      return "singular";
    case SolveStatus::NotConverged:
      return "not converged";
    case SolveStatus::EvaluationFailed:
      return "evaluation failed";
  }
  return "?";
}

namespace {

// Six significant digits, for messages only; the results carry the full double.
std::string Number(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", x);
  return buf;
}

// A free variable: what the solver varies, within its bounds.
struct Unknown {
  // Without a LOWER or UPPER property the infinite defaults stay, and clipping to the bounds then
  // has no effect.
  KX_VarParam* var = nullptr;
  double lower = -HUGE_VAL;
  double upper = HUGE_VAL;
  double scale = 1.0;  // typical size (SCALE), the floor of the variable's scale
};

// One equation in force.
struct Row {
  KX_ModelType* model = nullptr;
  const SentEquation* eq = nullptr;
};

// Derivatives of one residual: (unknown, dF/dx) for the unknowns it uses.
using SparseRow = std::vector<std::pair<int, double>>;

// The equations in force at one point and their residuals.
struct Point {
  // The two run in parallel: f[i] is the residual of rows[i].
  std::vector<Row> rows;
  std::vector<double> f;
};

// Dense LU factorisation with complete pivoting, A = P^T L U Q^T. Returns the
// rank: the number of pivots above the tolerance; rows p[rank..] and columns
// q[rank..] are those left without a pivot.
int Factor(std::vector<double>& a, int n, std::vector<int>& p, std::vector<int>& q, double tolerance) {
  // Works in place: the multipliers of L end up below the diagonal (its ones are not stored), U on
  // and above it. p[k] and q[k] give the original row and column now at position k, which lets the
  // caller name the equations and variables left over.
  p.resize(static_cast<std::size_t>(n));
  q.resize(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 0);
  std::iota(q.begin(), q.end(), 0);
  auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i) * n + j]; };
  for (int k = 0; k < n; ++k) {
    int bi = k, bj = k;
    double best = 0.0;
    // Searching the whole remaining block, not just one column, is what makes the rank readable.
    // For rows (1, 2) and (2, 4) the pivot is 4, the multiplier 0.5 and the entry left 1 - 0.5 * 2
    // = 0, so the rank is 1, with row 0 and column 0 left over.
    for (int i = k; i < n; ++i)
      for (int j = k; j < n; ++j)
        if (std::fabs(at(i, j)) > best) best = std::fabs(at(i, j)), bi = i, bj = j;
    // Nothing in the remaining block exceeds the tolerance, so the k pivots found so far are the
    // rank.
    if (!(best > tolerance)) return k;
    if (bi != k) {
      // The full row is swapped, with the multipliers already stored left of column k, so that L
      // stays in step with p.
      for (int j = 0; j < n; ++j) std::swap(at(k, j), at(bi, j));
      std::swap(p[k], p[bi]);
    }
    if (bj != k) {
      // Likewise the full column, so that the finished rows of U above row k follow q.
      for (int i = 0; i < n; ++i) std::swap(at(i, k), at(i, bj));
      std::swap(q[k], q[bj]);
    }
    const double pivot = at(k, k);
    for (int i = k + 1; i < n; ++i) {
      // Stores the multiplier where the eliminated entry stood and uses it for the rest of the
      // row.
      double l = at(i, k) /= pivot;
      if (l == 0.0) continue;
      for (int j = k + 1; j < n; ++j) at(i, j) -= l * at(k, j);
    }
  }
  return n;
}

// Solves A y = b with a full-rank factorisation.
std::vector<double> SolveFactored(const std::vector<double>& a, int n, const std::vector<int>& p,
                                  const std::vector<int>& q, const std::vector<double>& b) {
  // Needs a factorisation for which Factor returned n; with less, a division below would use a
  // pivot that was never accepted.
  auto at = [&](int i, int j) { return a[static_cast<std::size_t>(i) * n + j]; };
  std::vector<double> c(static_cast<std::size_t>(n));
  // Puts b in pivot order. The forward pass then needs no division, because the diagonal of L is
  // one; the backward pass divides by the pivots of U.
  for (int k = 0; k < n; ++k) c[k] = b[p[k]];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j) c[i] -= at(i, j) * c[j];
  for (int i = n - 1; i >= 0; --i) {
    for (int j = i + 1; j < n; ++j) c[i] -= at(i, j) * c[j];
    c[i] /= at(i, i);
  }
  std::vector<double> y(static_cast<std::size_t>(n));
  // Unknown k of the factored system is original column q[k], so the result is put back in the
  // caller's order.
  for (int k = 0; k < n; ++k) y[q[k]] = c[k];
  return y;
}

// One solve from start to end. The set of unknowns is fixed by the constructor, while the
// equations in force are asked for again at every iteration. An unknown is known by its position
// in m_unknowns, which is also its column in the Jacobian and its place in x.
class NewtonSystem {
 public:
  NewtonSystem(const DriveReport& report, const SolveOptions& options) : m_report(report), m_options(options) {
    CollectVariables();
  }
  SolveResult Run();

 private:
  void CollectVariables();
  void Consider(KX_VarParam* v);

  std::vector<Row> ActiveRows() const;
  std::vector<int> RowUnknowns(const Row& row) const;
  bool Residual(const Row& row, double& value) const;
  bool Gradient(const Row& row, SparseRow& out) const;
  bool Difference(const Row& row, int j, double f0, double& derivative) const;
  bool Evaluate(Point& point, std::string& failed) const;
  double RowScale(const SparseRow& g) const;
  void Measure(const std::vector<Row>& rows, SolveResult& result) const;

  std::string RowName(const Row& row) const;
  std::string UnknownName(int j) const { return m_unknowns[j].var->FullName(); }
  std::string Names(const std::vector<std::string>& names) const;

  bool CheckStructure(const std::vector<Row>& rows, SolveResult& result) const;
  bool Augment(int row, const std::vector<std::vector<int>>& adj, std::vector<int>& rowOf, std::vector<int>& stamp,
               int round) const;

  std::vector<double> Values() const;
  void SetValues(const std::vector<double>& x) const;
  void Finish(SolveResult& result) const;

  // Kept by reference, so the report has to outlive the solve.
  const DriveReport& m_report;
  SolveOptions m_options;
  std::vector<KX_VarParam*> m_all;  // every variable, for the result
  // Holds fixed variables too, so that each variable is taken up once however often it is met.
  std::unordered_map<const KX_VarParam*, int> m_seen;
  std::vector<Unknown> m_unknowns;
  // A variable missing here is treated as a constant: RowUnknowns and Gradient leave it out.
  std::unordered_map<const KX_VarParam*, int> m_index;  // into m_unknowns
};

void NewtonSystem::Consider(KX_VarParam* v) {
  auto* var = dynamic_cast<KX_Variable*>(v);
  // Something that is no solver variable, or was met before, is passed over without a word.
  if (!var || !var->IsSolverVariable() || m_seen.count(v)) return;
  m_seen[v] = static_cast<int>(m_all.size());
  m_all.push_back(v);
  // A fixed variable is listed in the result but never becomes an unknown.
  if (var->Spec() == KX_FIXED) return;
  Unknown u;
  u.var = v;
  if (KX_VarParamProp* p = v->Property("LOWER")) u.lower = p->Real();
  if (KX_VarParamProp* p = v->Property("UPPER")) u.upper = p->Real();
  // A SCALE that is zero, negative or not finite would spoil the step sizes and row scales
  // computed from it, so the default of 1 stays.
  if (KX_VarParamProp* p = v->Property("SCALE"))
    if (std::isfinite(p->Real()) && p->Real() > 0.0) u.scale = p->Real();
  m_index[v] = static_cast<int>(m_unknowns.size());
  m_unknowns.push_back(u);
}

void NewtonSystem::CollectVariables() {
  // The tree's own variables, in the order the host drove the objects, then
  // any other variable the equations use (a global, a referenced member).
  for (const auto& r : m_report.objects)
    if (auto* v = dynamic_cast<KX_VarParam*>(r.object)) Consider(v);
  for (const auto& r : m_report.objects) {
    if (!r.model) continue;
    // Goes through all equations sent, not only those in force: a free variable used only in a
    // branch not taken is still an unknown, and CheckStructure names it when no active equation
    // determines it.
    for (const auto& e : r.model->SentEquations()) {
      if (e.procedure) {
        std::vector<KX_VarParam*> vars;
        e.procedure->EquationVariables(vars);
        for (KX_VarParam* v : vars) Consider(v);
      } else {
        for (const auto& n : e.tree)
          if (n.kind == TreeNode::Var && n.var) Consider(n.var);
      }
    }
  }
}

// Which equations are in force depends on the current values, so a list is valid only for the
// point it was made at. Rows keep the order of the report's objects.
std::vector<Row> NewtonSystem::ActiveRows() const {
  std::vector<Row> rows;
  for (const auto& r : m_report.objects) {
    if (!r.model) continue;
    for (const SentEquation* e : r.model->ActiveEquations()) rows.push_back(Row{r.model, e});
  }
  return rows;
}

std::vector<int> NewtonSystem::RowUnknowns(const Row& row) const {
  std::vector<int> out;
  // Fixed variables drop out and each unknown is listed once: x * y - x gives x and y.
  auto add = [&](const KX_VarParam* v) {
    auto it = m_index.find(v);
    if (it != m_index.end() && std::find(out.begin(), out.end(), it->second) == out.end()) out.push_back(it->second);
  };
  if (row.eq->procedure) {
    std::vector<KX_VarParam*> vars;
    row.eq->procedure->EquationVariables(vars);
    for (KX_VarParam* v : vars) add(v);
  } else {
    for (const auto& n : row.eq->tree)
      if (n.kind == TreeNode::Var) add(n.var);
  }
  return out;
}

// A result that is not finite counts as a failure, so callers have just one flag to test; on false
// the value must not be used.
bool NewtonSystem::Residual(const Row& row, double& value) const {
  bool ok = true;
  if (row.eq->procedure)
    ok = row.eq->procedure->EquationResidual(value);
  else
    value = EvaluateTree(row.eq->tree, ok);
  return ok && std::isfinite(value);
}

// Fills the row with one entry per unknown, evaluated at the values now in the model. False means
// that at least one derivative could not be had, and the row may then be partly filled.
bool NewtonSystem::Gradient(const Row& row, SparseRow& out) const {
  out.clear();
  if (!row.eq->procedure) {
    for (int j : RowUnknowns(row)) {
      double d = DifferentiateTree(row.eq->tree, m_unknowns[j].var);
      // Where the operator's derivative is not finite (a square root at
      // zero), a one-sided difference gives the steep but finite slope.
      double f0 = 0.0;
      // f0 is computed only when it is needed, since most derivatives come straight from the tree.
      if (!std::isfinite(d) && !(Residual(row, f0) && Difference(row, j, f0, d))) return false;
      out.emplace_back(j, d);
    }
    return true;
  }
  // A procedure equation: its own derivatives when it gives them for every
  // variable it lists, else forward differences of its residual.
  KX_EquationType* proc = row.eq->procedure;
  std::vector<KX_VarParam*> vars;
  proc->EquationVariables(vars);
  std::vector<double> d;
  // The derivatives are matched to the variables by position, so a list of another length cannot
  // be used and the differences below take over.
  if (proc->EquationDerivatives(d) && d.size() == vars.size()) {
    for (std::size_t k = 0; k < vars.size(); ++k) {
      auto it = m_index.find(vars[k]);
      if (it == m_index.end()) continue;
      if (!std::isfinite(d[k])) return false;
      // A variable may be passed to a procedure in two places; its partials add up, so 2 through
      // one argument and 3 through the other give 5.
      auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == it->second; });
      if (same != out.end())
        same->second += d[k];
      else
        out.emplace_back(it->second, d[k]);
    }
    return true;
  }
  // One base value serves all the differences, which holds because Difference puts each unknown
  // back before the next is moved.
  double f0 = 0.0;
  if (!Residual(row, f0)) return false;
  for (int j : RowUnknowns(row)) {
    double d = 0.0;
    if (!Difference(row, j, f0, d)) return false;
    out.emplace_back(j, d);
  }
  return true;
}

// Forward difference of a residual (f0 at the current values) in one
// unknown, stepping inside the bounds (backwards at the upper one); the
// unknown keeps its value.
bool NewtonSystem::Difference(const Row& row, int j, double f0, double& derivative) const {
  const Unknown& u = m_unknowns[j];
  const double x = u.var->NumericValue();
  double f1 = 0.0;
  // The root of the machine precision, about 1.5e-8, balances truncation against rounding. It is
  // relative to the variable, with the scale as floor: x = 1000 moves by 1.5e-5, and x = 0 with
  // scale 1 by 1.5e-8 instead of nothing.
  const double h = std::sqrt(DBL_EPSILON) * std::max(std::fabs(x), u.scale);
  const double xh = x + h <= u.upper ? x + h : x - h;
  u.var->SetNumericValue(xh);
  const bool ok = Residual(row, f1);
  // Restored before the outcome is looked at, so a failed evaluation leaves the model unchanged as
  // well.
  u.var->SetNumericValue(x);
  // Divides by the distance really moved: it has the right sign for a backward step and includes
  // the rounding of x + h.
  derivative = (f1 - f0) / (xh - x);
  return ok && std::isfinite(derivative);
}

bool NewtonSystem::Evaluate(Point& point, std::string& failed) const {
  // The equations are chosen and evaluated at the same values, so rows and residuals belong
  // together. The first failure ends the loop and is the one named.
  point.rows = ActiveRows();
  point.f.assign(point.rows.size(), 0.0);
  for (std::size_t i = 0; i < point.rows.size(); ++i)
    if (!Residual(point.rows[i], point.f[i])) {
      failed = RowName(point.rows[i]);
      return false;
    }
  return true;
}

// The size of a residual's terms: its largest derivative times the size of
// the variable, so that residuals of any units compare.
double NewtonSystem::RowScale(const SparseRow& g) const {
  // For 2 * x - y at x = 100, y = 5 and scales of 1 the terms are 200 and 5, so the scale is 200
  // and a residual of 1 counts as 0.005.
  double r = 0.0;
  for (const auto& e : g) {
    const Unknown& u = m_unknowns[e.first];
    r = std::max(r, std::fabs(e.second) * std::max(std::fabs(u.var->NumericValue()), u.scale));
  }
  // A row without usable derivatives gets 1: its residual is then compared unscaled, and no caller
  // divides by zero.
  return std::isfinite(r) && r > 0.0 ? r : 1.0;
}

// Sizes of the residuals that can be evaluated at the current values, for
// a report made before any Newton step.
void NewtonSystem::Measure(const std::vector<Row>& rows, SolveResult& result) const {
  result.residualNorm = result.scaledResidualNorm = 0.0;
  SparseRow g;
  for (const Row& row : rows) {
    double f = 0.0;
    // A residual that cannot be evaluated is left out here; if the solve goes on, Run reports it
    // as a failure. Without derivatives the plain residual is used.
    if (!Residual(row, f)) continue;
    result.residualNorm = std::max(result.residualNorm, std::fabs(f));
    result.scaledResidualNorm =
        std::max(result.scaledResidualNorm, std::fabs(f) / (Gradient(row, g) ? RowScale(g) : 1.0));
  }
}

std::string NewtonSystem::RowName(const Row& row) const {
  return row.model->FullName() + "." + row.eq->label + " (equation " + std::to_string(row.eq->index) + ")";
}

std::string NewtonSystem::Names(const std::vector<std::string>& names) const {
  std::string s;
  // At least one name is shown even if the option is zero or negative. Five names with a limit of
  // 3 read "a, b, c and 2 more".
  const std::size_t shown = std::min(names.size(), static_cast<std::size_t>(std::max(m_options.namesInMessage, 1)));
  for (std::size_t i = 0; i < shown; ++i) s += (i ? ", " : "") + names[i];
  if (names.size() > shown) s += " and " + std::to_string(names.size() - shown) + " more";
  return s;
}

// Augmenting path from a row (Kuhn's matching of equations to variables).
bool NewtonSystem::Augment(int row, const std::vector<std::vector<int>>& adj, std::vector<int>& rowOf,
                           std::vector<int>& stamp, int round) const {
  for (int j : adj[row]) {
    // Each column is tried once per round, which also bounds the recursion. Marking it with the
    // round's number saves clearing the marks between rounds.
    if (stamp[j] == round) continue;
    stamp[j] = round;
    // A column already taken is won if its row can move elsewhere. With row 0 using x and y and
    // row 1 only x, row 0 first takes x; row 1 then pushes it to y and gets x itself.
    if (rowOf[j] < 0 || Augment(rowOf[j], adj, rowOf, stamp, round)) {
      // Written only once the rest of the path has succeeded, so a failed search leaves the
      // matching as it was.
      rowOf[j] = row;
      return true;
    }
  }
  return false;
}

// Counts equations against free variables and matches each equation to a
// variable of its own; false (with the report) when they do not pair up. The
// equations and variables a largest matching leaves over are the ones named.
bool NewtonSystem::CheckStructure(const std::vector<Row>& rows, SolveResult& result) const {
  const int m = static_cast<int>(rows.size());
  const int n = static_cast<int>(m_unknowns.size());
  std::vector<std::vector<int>> adj(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) adj[i] = RowUnknowns(rows[i]);
  std::vector<int> rowOf(static_cast<std::size_t>(n), -1), stamp(static_cast<std::size_t>(n), -1);
  std::vector<bool> matched(static_cast<std::size_t>(m), false);
  // The row number serves as the round, which is unique and differs from the initial -1. A row
  // once matched stays matched, because later paths move it but never drop it.
  for (int i = 0; i < m; ++i) matched[i] = Augment(i, adj, rowOf, stamp, i);
  std::vector<std::string> spareRows, spareVars;
  for (int i = 0; i < m; ++i)
    if (!matched[i]) spareRows.push_back(RowName(rows[i]));
  for (int j = 0; j < n; ++j)
    if (rowOf[j] < 0) spareVars.push_back(UnknownName(j));
  if (spareRows.empty() && spareVars.empty()) return true;

  std::string counts = std::to_string(m) + (m == 1 ? " equation" : " equations") + " in force for " +
                       std::to_string(n) + (n == 1 ? " free variable" : " free variables");
  std::string detail;
  if (!spareRows.empty()) detail += "; equations left without a free variable of their own: " + Names(spareRows);
  if (!spareVars.empty()) detail += "; free variables no equation determines: " + Names(spareVars);
  // Equal counts can still fail to pair, as with two equations that both use only x while y is
  // free; that case is reported as singular, not as a wrong count.
  if (m != n) {
    result.status = SolveStatus::NotSquare;
    result.message = "not square: " + counts + detail;
  } else {
    result.status = SolveStatus::Singular;
    result.message = "structurally singular: " + counts + detail;
  }
  return false;
}

std::vector<double> NewtonSystem::Values() const {
  std::vector<double> x(m_unknowns.size());
  for (std::size_t j = 0; j < x.size(); ++j) x[j] = m_unknowns[j].var->NumericValue();
  return x;
}

// x must be in the order of m_unknowns. The method is const because it changes the model's
// variables and no member of the solver.
void NewtonSystem::SetValues(const std::vector<double>& x) const {
  for (std::size_t j = 0; j < x.size(); ++j) m_unknowns[j].var->SetNumericValue(x[j]);
}

void NewtonSystem::Finish(SolveResult& result) const {
  result.freeVariables = static_cast<int>(m_unknowns.size());
  result.variables.clear();
  // Reads the values standing in the model, so anything that restores or sets them has to come
  // before this call.
  for (KX_VarParam* v : m_all) {
    SolvedVariable s;
    s.name = v->FullName();
    s.value = v->NumericValue();
    s.free = m_index.count(v) != 0;
    result.variables.push_back(s);
  }
}

SolveResult NewtonSystem::Run() {
  SolveResult result;
  const int n = static_cast<int>(m_unknowns.size());

  // Checked first because the clipping below assumes LOWER is not above UPPER; with crossed bounds
  // it would quietly settle on the upper one.
  for (const Unknown& u : m_unknowns)
    if (u.lower > u.upper) {
      result.status = SolveStatus::NotConverged;
      result.message = "bounds of " + u.var->FullName() + " contradict each other: LOWER " + Number(u.lower) +
                       " above UPPER " + Number(u.upper);
      Finish(result);
      return result;
    }

  std::vector<Row> startRows = ActiveRows();
  result.equations = static_cast<int>(startRows.size());
  // Only when both are missing is there nothing to do. Equations without unknowns, or the reverse,
  // go on to CheckStructure and are reported as not square.
  if (startRows.empty() && n == 0) {
    result.status = SolveStatus::Converged;
    result.message = "nothing to solve: no equations in force and no free variables";
    Finish(result);
    return result;
  }
  // Comes before the structure check so that a system refused there still reports the size of its
  // residuals.
  Measure(startRows, result);
  if (!CheckStructure(startRows, result)) {
    Finish(result);
    return result;
  }

  // The start, inside the bounds.
  std::vector<double> x = Values();
  for (int j = 0; j < n; ++j) x[j] = std::min(std::max(x[j], m_unknowns[j].lower), m_unknowns[j].upper);
  // Residuals read the model, so the clipped start has to be written there before the first
  // evaluation.
  SetValues(x);

  auto where = [](int iteration) {
    return iteration == 0 ? std::string("at the starting point") : "at iteration " + std::to_string(iteration);
  };
  std::vector<const SentEquation*> inForce;  // the equations of the last iteration
  int lastSwitch = -1;                       // iteration at which they last changed
  for (int iteration = 0;; ++iteration) {
    result.iterations = iteration;
    Point point;
    std::string failed;
    if (!Evaluate(point, failed)) {
      result.status = SolveStatus::EvaluationFailed;
      result.message = "the residual of " + failed + " cannot be evaluated " + where(iteration);
      break;
    }
    result.equations = static_cast<int>(point.rows.size());
    std::vector<const SentEquation*> now;
    for (const Row& row : point.rows) now.push_back(row.eq);
    // Compares the equations by address and order: a change means an IF has taken another branch.
    // The message on failed convergence mentions it, as switching back and forth can keep the
    // iteration from settling.
    if (iteration > 0 && now != inForce) lastSwitch = iteration;
    inForce = now;
    // The pairing was checked for the starting equations only. Another count after a switch is
    // caught here; one that keeps the count but pairs badly shows up as a singular Jacobian.
    if (static_cast<int>(point.rows.size()) != n) {
      result.status = SolveStatus::NotSquare;
      result.message = "not square " + where(iteration) + ": the equations in force changed to " +
                       std::to_string(point.rows.size()) + " for " + std::to_string(n) + " free variables";
      break;
    }

    // Jacobian, row scales and the size of the residuals.
    std::vector<SparseRow> jac(static_cast<std::size_t>(n));
    std::vector<double> r(static_cast<std::size_t>(n));
    bool derivativesOk = true;
    result.residualNorm = result.scaledResidualNorm = 0.0;
    // A valid row even if no residual exceeds zero, since a system that gets here has at least one
    // equation.
    int worst = 0;
    for (int i = 0; i < n; ++i) {
      if (!Gradient(point.rows[i], jac[i])) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the derivatives of " + RowName(point.rows[i]) + " cannot be evaluated " + where(iteration);
        derivativesOk = false;
        break;
      }
      // These scales are kept for the whole iteration, so the line search measures its trials with
      // the same yardstick.
      r[i] = RowScale(jac[i]);
      result.residualNorm = std::max(result.residualNorm, std::fabs(point.f[i]));
      double scaled = std::fabs(point.f[i]) / r[i];
      if (scaled > result.scaledResidualNorm) result.scaledResidualNorm = scaled, worst = i;
    }
    if (!derivativesOk) break;
    // Tested before the iteration limit, so a solution reached by the last permitted step still
    // counts as converged. With maxIterations 20, up to 20 steps are taken.
    if (result.scaledResidualNorm <= m_options.tolerance) {
      result.status = SolveStatus::Converged;
      result.message = "converged in " + std::to_string(iteration) + (iteration == 1 ? " iteration" : " iterations") +
                       " (scaled residual " + Number(result.scaledResidualNorm) + ")";
      break;
    }
    const std::string largest =
        "scaled residual " + Number(result.scaledResidualNorm) + ", largest at " + RowName(point.rows[worst]);
    if (iteration >= m_options.maxIterations) {
      result.status = SolveStatus::NotConverged;
      result.message =
          "no convergence in " + std::to_string(m_options.maxIterations) + " iterations (" + largest + ")" +
          (lastSwitch < 0 ? "" : "; the equations in force last changed at iteration " + std::to_string(lastSwitch));
      break;
    }

    // Newton step on the scaled system: (Dr J Ds) dy = -Dr F, dx = Ds dy.
    std::vector<double> s(static_cast<std::size_t>(n));
    // The columns are scaled by the same sizes RowScale uses, so the largest entry of a row with a
    // nonzero derivative has size 1. That makes rankTolerance independent of units.
    for (int j = 0; j < n; ++j) s[j] = std::max(std::fabs(x[j]), m_unknowns[j].scale);
    std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0), b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      for (const auto& e : jac[i]) a[static_cast<std::size_t>(i) * n + e.first] += e.second * s[e.first] / r[i];
      b[i] = -point.f[i] / r[i];
    }
    std::vector<int> p, q;
    int rank = Factor(a, n, p, q, m_options.rankTolerance);
    if (rank < n) {
      std::vector<std::string> rows, vars;
      // p and q lead from the positions without a pivot back to the equations and variables. They
      // are those left over by the pivot order; a dependent group can have other members.
      for (int k = rank; k < n; ++k) rows.push_back(RowName(point.rows[p[k]]));
      for (int k = rank; k < n; ++k) vars.push_back(UnknownName(q[k]));
      result.status = SolveStatus::Singular;
      result.message = "singular Jacobian " + where(iteration) + " (rank " + std::to_string(rank) + " of " +
                       std::to_string(n) + "): equations that depend on the others: " + Names(rows) +
                       "; free variables left undetermined: " + Names(vars);
      break;
    }
    std::vector<double> dx = SolveFactored(a, n, p, q, b);
    // The system was solved in units of s, so the step is brought back to the variables' own
    // units.
    for (int j = 0; j < n; ++j) dx[j] *= s[j];

    // Backtracking line search on phi = 1/2 |Dr F|^2 of the equations now in
    // force (the branches of the IFs are held while the step is sought and
    // chosen again at the point it reaches), each trial clipped to the
    // bounds. Along the Newton direction phi changes at the rate -2 phi.
    double phi0 = 0.0;
    for (int i = 0; i < n; ++i) phi0 += 0.5 * (point.f[i] / r[i]) * (point.f[i] / r[i]);
    std::vector<double> trial(x.size()), ft(static_cast<std::size_t>(n));
    std::string refusal;
    bool accepted = false;
    // Tries the full step, then a half, a quarter and so on, down to the smallest fraction
    // allowed.
    for (double alpha = 1.0; alpha >= m_options.minStepFraction; alpha *= 0.5) {
      for (int j = 0; j < n; ++j)
        trial[j] = std::min(std::max(x[j] + alpha * dx[j], m_unknowns[j].lower), m_unknowns[j].upper);
      // Also puts right whatever the previous trial left in the model.
      SetValues(trial);
      double phi = 0.0;
      refusal.clear();
      // Uses the rows and scales of this iteration, not a fresh choice, so that phi and phi0
      // measure the same function.
      for (int i = 0; i < n && refusal.empty(); ++i) {
        if (Residual(point.rows[i], ft[i]))
          phi += 0.5 * (ft[i] / r[i]) * (ft[i] / r[i]);
        else
          refusal = "the residual of " + RowName(point.rows[i]) + " cannot be evaluated along it";
      }
      // Asks for a small part, 1e-4, of the decrease the slope promises: at alpha = 0.5 phi may be
      // at most 0.9999 * phi0. A trial that cannot be evaluated is treated like one that gains
      // nothing, and the step is halved.
      if (refusal.empty() && phi <= (1.0 - 2e-4 * alpha) * phi0) {
        accepted = true;
        break;
      }
    }
    if (!accepted) {
      // The model still holds the last rejected trial; without this the result would report a
      // point that was turned down.
      SetValues(x);
      std::vector<std::string> held;
      for (int j = 0; j < n; ++j) {
        const Unknown& u = m_unknowns[j];
        // A variable on its bound whose step points outward cannot move, which may be why no trial
        // helped, so it is named in the message.
        if (x[j] <= u.lower && dx[j] < 0.0) held.push_back(UnknownName(j) + " at LOWER " + Number(u.lower));
        if (x[j] >= u.upper && dx[j] > 0.0) held.push_back(UnknownName(j) + " at UPPER " + Number(u.upper));
      }
      result.status = SolveStatus::NotConverged;
      result.message = "no step along the Newton direction reduces the residual " + where(iteration) + " (" + largest +
                       ")" + (refusal.empty() ? "" : "; " + refusal) +
                       (held.empty() ? "" : "; held at bounds: " + Names(held));
      break;
    }
    // The model already holds the trial; x has to follow, as the next column scales and trials
    // start from it.
    x = trial;
  }
  Finish(result);
  return result;
}

}  // namespace

// The solved values stay in the model's variables after the return, also when the solve did not
// converge.
SolveResult Solve(const DriveReport& report, const SolveOptions& options) {
  NewtonSystem system(report, options);
  return system.Run();
}

}  // namespace kvt
