// A verdict is a property of the problem: every exported type's solve (as
// `kx-inspect TYPE --solve` drives it), every reference case and the
// problems listed below are solved from several starts and with every
// variable's SCALE multiplied by factors from 1e-9 to 1e9, and must reach
// the same verdict everywhere and, where converged, the same answer. A
// refusal ("singular", "not converged", "evaluation failed") stands only
// where the answer is undetermined, and "converged" only where it is
// determined, judged by a rank of our own: the Jacobian of the equations in
// force in the solver's unknowns, evaluated apart from the solver (a tree
// equation's partials by the operator table, kvt::DifferentiateTree; a
// procedure equation's by central differences of its residual), each row
// and column equilibrated (so that neither a unit nor a SCALE moves it) and
// its rank read off Eigen's column-pivoted QR, at the point each solve
// stopped and at the answer a converged solve found.
//
// What today's code gets wrong is listed in KnownToday, each with the
// finding it is (their commands and verdicts: the sweep's findings in the
// issue's note) and the kinds of finding it shows: a listed problem that
// shows other kinds (a mend that lands, or a regression) fails the test,
// so that the list is emptied as the mends land and never hides a
// regression of the others.
//
// The suite's test takes the subset the ctest runs in a few seconds on two
// cores: every type and case from the starts own, given and far, the own
// start with every SCALE at 1e-9 and 1e9, and the start at the answer.
// KX_VERDICT_SWEEP=all takes every start (the answer's too) at every factor
// of 1e-9, 1e-6, 1e-3, 1e3, 1e6 and 1e9, and there fails on a problem not
// listed that shows a finding (a listed one shows more there than the list
// was read from). KX_VERDICT_SWEEP_REPORT=FILE writes every run and finding
// to FILE.types and FILE.cases, and the sweep's figures to their ends and
// to standard output:
//   KX_VERDICT_SWEEP=all KX_VERDICT_SWEEP_REPORT=/tmp/verdicts
//     build/native/bin/kx-tests --gtest_filter='Problems/VerdictSweepTest.*'
// (one command line).
//
// The whole sweep also multiplies every fixed value by 1e-9, 1e-3, 1e3
// and 1e9. Such a problem is another than the first (a relief drop past
// its limit, a fraction past 1, a property correlation outside its range),
// with an answer of its own: no verdict or answer of it is compared with
// the first's. What is sound of it is judged: its starts own, given and far
// must agree with one another, and a "singular" there stands only where no
// start converged to a point of full rank.
#include <dlfcn.h>
#include <strings.h>

#include <Eigen/Dense>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "inspector/exported_types.h"
#include "inspector/externals_holder.h"
#include "inspector/flowsheet_setup.h"
#include "inspector/reference_cases.h"
#include "inspector/report.h"
#include "kvt_settings.h"
#include "kvt_varparam.h"
#include "test_support.h"

namespace verdict_sweep {

// ---------------------------------------------------------------- problems

// A problem: a type driven as the inspector drives it, from a reference
// case when one is named, with settings of its own after the case's (as the
// command line's --set and --fix come after a case's lines).
struct Problem {
  std::string name;  // "PSV_SIMPLE", "relief.cases:OrificeWater", or a name of its own
  std::string type;
  std::string caseName;  // FILE:NAME, or ""
  std::vector<std::pair<std::string, std::string>> settings;
  std::string components;  // --components A,B, or ""
};

using Settings = std::vector<std::pair<std::string, std::string>>;

// --fix NAME=VALUE as settings.
void AddFix(Settings& s, const std::string& name, const std::string& value) {
  s.emplace_back(name, value);
  s.emplace_back(name + ".SPEC", "Fixed");
}

// The problems the issue names beside the cases and the types: each a
// small change of a case or a type's settings.
std::vector<Problem> NamedProblems() {
  std::vector<Problem> problems;
  auto relief = [&](const std::string& name, const std::string& outlet) {
    Problem p;
    p.name = name + "AtASmallDrop";
    p.caseName = "relief.cases:" + name;
    AddFix(p.settings, "OUT_P.P", outlet);
    problems.push_back(p);
  };
  relief("ValveAirHenryFauskeFrozen", "9.99999");
  relief("ValveNitrogenOmegaHem", "9.99999");
  relief("ValveNitrogenSimpson", "9.99999");
  relief("ValveWaterLeungGrolmes", "2.999997");
  relief("ValveWaterSchmidtWestphal", "2.999999997");
  // A condenser whose vapour fraction is held at a trace.
  auto condenser = [&](const std::string& name, const std::string& vf) {
    Problem p;
    p.name = name;
    p.type = "CONDENSER";
    p.components = "BENZENE,TOLUENE";
    p.settings.emplace_back("QR.SPEC", "Free");
    AddFix(p.settings, "VAPIN.F", "100");
    AddFix(p.settings, "VAPIN.Z(BENZENE)", "0.6");
    AddFix(p.settings, "VAPIN.Z(TOLUENE)", "0.4");
    AddFix(p.settings, "VAPIN.H", "0.09");
    AddFix(p.settings, "VAPIN.P", "1.01325");
    AddFix(p.settings, "P_DIFF", "0");
    AddFix(p.settings, "VF", vf);
    problems.push_back(p);
  };
  condenser("CondenserAtATraceOfVapour", "1e-10");
  condenser("CondenserAtATraceOfVapourAbove", "1e-9");
  // A pump curve solved for its shut-off head.
  {
    Problem p;
    p.name = "PumpCurveAtItsShutOffHead";
    p.type = "PUMPPERFCURVE";
    for (const auto& [name, value] : Settings{{"NPOINT", "3"},
                                              {"NPOINTS(1)", "3"},
                                              {"NPT", "3"},
                                              {"VOLFLOWTAB(1,1)", "0"},
                                              {"VOLFLOWTAB(1,2)", "50"},
                                              {"VOLFLOWTAB(1,3)", "100"},
                                              {"HEADTAB(1,1)", "100"},
                                              {"HEADTAB(1,2)", "80"},
                                              {"HEADTAB(1,3)", "40"},
                                              {"INTERPOLATIONMETH", "Linear"},
                                              {"NPOINTE", "3"},
                                              {"NPOINTSE(1)", "3"},
                                              {"VOLFLOWTABE(1,1)", "0"},
                                              {"VOLFLOWTABE(1,2)", "50"},
                                              {"VOLFLOWTABE(1,3)", "100"},
                                              {"EFFTAB(1,1)", "0.5"},
                                              {"EFFTAB(1,2)", "0.7"},
                                              {"EFFTAB(1,3)", "0.6"}})
      p.settings.emplace_back(name, value);
    AddFix(p.settings, "ACTSHAFTSPEED", "3600");
    AddFix(p.settings, "HEAD", "100");
    problems.push_back(p);
  }
  return problems;
}

// ---------------------------------------------------------------- a drive

// The model library, opened once.
void* ModelLibrary() {
  static void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  return handle;
}

// A problem driven, ready to be solved: what the drive holds, released in
// the reverse order (the object before its holder, the routines last).
struct Driven {
  inspect::ReferenceCase referenceCase;
  inspect::CaseEnvironment environment;
  inspect::FlowsheetSetup flowsheet;
  inspect::ExternalsHolder holder;
  std::unique_ptr<KX_Type, void (*)(KX_Type*)> object{nullptr, [](KX_Type* t) { t->Release(); }};
  kvt::DriveReport report;
  std::string fault;  // why the problem could not be driven ("" when it was)
  // The real variables of the tree, by full name.
  std::map<std::string, KX_REALVARIABLE*> variables;
};

// Drives a problem in a fresh session, as `kx-inspect` does: the named
// lists the types name, the case's lists, routines and connections, the
// command line's components, the object as B1 inside a holder where it
// has external members.
std::unique_ptr<Driven> Drive(const Problem& p) {
  kvt::ResetSession();
  auto d = std::make_unique<Driven>();
  std::string why;
  std::string type = p.type;
  if (!p.caseName.empty()) {
    if (!inspect::FindCase(p.caseName, KX_REFERENCE_CASES, d->referenceCase, why)) {
      d->fault = why;
      return d;
    }
    type = d->referenceCase.type;
  }
  inspect::DefineNamedComponentLists();
  if (!p.caseName.empty() && !d->environment.Install(d->referenceCase.setup, why)) {
    d->fault = why;
    return d;
  }
  if (!p.components.empty() && !d->flowsheet.SetComponents(p.components, why)) {
    d->fault = why;
    return d;
  }
  d->flowsheet.DefineDefaultList();
  auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(ModelLibrary(), (type + "Factory").c_str()));
  if (!factory) {
    d->fault = "no exported type " + type;
    return d;
  }
  d->object.reset(factory());
  d->object->SetIdentity("B1", nullptr);
  for (const auto& [path, names] : d->referenceCase.setup.connections) {
    auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(
        kvt::FindByPath(*d->object, inspect::PathBelowInstance(*d->object, path, "")));
    if (!port || !kvt::ConnectAll(*port, names, why)) {
      d->fault = "cannot connect " + path + " " + why;
      return d;
    }
  }
  std::vector<std::string> lists;
  for (const auto& l : d->referenceCase.setup.componentLists) lists.push_back(l.first);
  for (const auto& l : d->flowsheet.NamedLists()) lists.push_back(l.first);
  d->holder.ListsGiven(lists);
  if (!d->holder.Hold(*d->object, why)) {
    d->fault = why;
    return d;
  }
  const std::string holderName = d->holder.Holds() ? "HOLDER" : "";
  kvt::DriveOptions options;
  options.settings = d->referenceCase.setup.settings;
  options.settings.insert(options.settings.end(), p.settings.begin(), p.settings.end());
  for (auto& setting : options.settings)
    setting.first = inspect::PathBelowInstance(*d->object, setting.first, holderName);
  d->report = d->holder.Drive(*d->object, options, holderName);
  if (d->report.objects.empty()) {
    d->fault = "the drive stopped: " + testing_support::AllDiagnostics();
    return d;
  }
  if (!d->report.settingsOk) {
    d->fault = "a setting was refused: " + testing_support::AllDiagnostics();
    return d;
  }
  for (const auto& r : d->report.objects)
    if (auto* v = dynamic_cast<KX_REALVARIABLE*>(r.object)) d->variables.emplace(v->FullName(), v);
  return d;
}

// ---------------------------------------------------------------- the rank

// The Jacobian of the equations in force at the values the variables hold,
// in `unknowns`, evaluated apart from the solver: a tree equation's
// partials in the unknowns among its leaves by the operator table, a
// procedure equation's by central differences of its residual (one-sided
// where the other side cannot be evaluated). `unscaled` gives each
// unknown's size for the step of a difference (its SCALE as the type gives
// it, so that a factor on the SCALE moves no step). `unevaluated` names
// the first partial that is no number ("" where every one is).
struct Jacobian {
  int rows = 0, columns = 0;
  std::vector<Eigen::Triplet<double>> entries;
  std::string unevaluated;
};

Jacobian JacobianAt(const Driven& d, const std::vector<KX_REALVARIABLE*>& unknowns,
                    const std::vector<double>& unscaled) {
  Jacobian j;
  j.columns = static_cast<int>(unknowns.size());
  std::map<const KX_VarParam*, int> column;
  for (std::size_t k = 0; k < unknowns.size(); ++k) column[unknowns[k]] = static_cast<int>(k);
  auto add = [&](int row, int col, double a, const kvt::SentEquation& e) {
    if (!std::isfinite(a)) {
      if (j.unevaluated.empty()) j.unevaluated = e.label + " in " + unknowns[static_cast<std::size_t>(col)]->FullName();
      return;
    }
    if (a != 0.0) j.entries.emplace_back(row, col, a);
  };
  for (const auto& r : d.report.objects) {
    if (!r.model) continue;
    for (const kvt::SentEquation* e : r.model->ActiveEquations()) {
      const int row = j.rows++;
      if (!e->procedure) {
        std::vector<const KX_VarParam*> vars;
        std::vector<int> cols;
        for (const kvt::TreeNode& n : e->tree) {
          if (n.kind != kvt::TreeNode::Var) continue;
          const auto at = column.find(n.var);
          if (at == column.end() || std::find(cols.begin(), cols.end(), at->second) != cols.end()) continue;
          vars.push_back(n.var);
          cols.push_back(at->second);
        }
        std::vector<double> partials;
        kvt::DifferentiateTree(e->tree, vars, partials);
        for (std::size_t k = 0; k < cols.size(); ++k) add(row, cols[k], partials[k], *e);
        continue;
      }
      std::vector<KX_VarParam*> reads;
      e->procedure->EquationVariables(reads);
      std::set<int> done;
      double here = 0.0;
      const bool okHere = e->procedure->EquationResidual(here);
      for (KX_VarParam* v : reads) {
        const auto at = column.find(v);
        if (at == column.end() || !done.insert(at->second).second) continue;
        KX_REALVARIABLE* x = unknowns[static_cast<std::size_t>(at->second)];
        const double x0 = x->v();
        const double h = 1e-6 * std::max(std::fabs(x0), unscaled[static_cast<std::size_t>(at->second)]);
        double up = 0.0, down = 0.0;
        x->SetNumericValue(x0 + h);
        const bool okUp = e->procedure->EquationResidual(up) && std::isfinite(up);
        x->SetNumericValue(x0 - h);
        const bool okDown = e->procedure->EquationResidual(down) && std::isfinite(down);
        x->SetNumericValue(x0);
        double a = std::nan("");
        if (okUp && okDown)
          a = (up - down) / (2 * h);
        else if (okUp && okHere)
          a = (up - here) / h;
        else if (okDown && okHere)
          a = (here - down) / h;
        add(row, at->second, a, *e);
      }
      // The residual again at the point itself: a routine keeps nothing of
      // the points the differences tried.
      e->procedure->EquationResidual(here);
    }
  }
  return j;
}

// Pivots of the equilibrated Jacobian at or below this share of the
// largest count as a rank lost. The solver's own is 1e-10 of its scaled
// pivots; ours is read after the rows and columns are equilibrated, where
// a determined problem's smallest pivots stand far above it.
double g_rankTolerance = 1e-9;

struct Rank {
  int rank = 0, rows = 0, columns = 0;
  double smallestPivot = 0.0;  // the smallest pivot over the largest, of the blocks
  std::string unevaluated;     // a partial that is no number, where one is not
  bool Determined() const { return unevaluated.empty() && rows >= columns && rank == columns; }
};

// The rank of a square block of the equilibrated Jacobian by the dense
// column-pivoted QR, its smallest pivot over its largest in `pivot`.
int BlockRank(const Eigen::MatrixXd& block, double& pivot) {
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(block);
  qr.setThreshold(g_rankTolerance);
  const Eigen::Index n = std::min(block.rows(), block.cols());
  const double largest = std::fabs(qr.matrixQR()(0, 0));
  pivot = largest > 0 ? std::fabs(qr.matrixQR()(n - 1, n - 1)) / largest : 0.0;
  return static_cast<int>(qr.rank());
}

// The rank of a Jacobian after Ruiz's equilibration (each row and column
// divided by the square root of its largest entry, until each is within
// a few per cent of 1): the rank of D1 J D2 is that of J for any positive
// diagonals, and equilibrated, the pivots no longer follow units or scales.
// A square system is first put in block triangular form by a matching of
// its own (augmenting paths) and the strong components of the graph it
// makes: with every column matched, the system is nonsingular exactly
// where each diagonal block is, and each block's rank is read by the dense
// QR (the whole of a large system in one dense QR would take minutes). A
// column that no matching reaches leaves the rank at the matching's size.
Rank RankOf(const Jacobian& jacobian) {
  Rank r;
  r.rows = jacobian.rows;
  r.columns = jacobian.columns;
  r.unevaluated = jacobian.unevaluated;
  const std::size_t m = static_cast<std::size_t>(r.rows), n = static_cast<std::size_t>(r.columns);
  if (m == 0 || n == 0) return r;
  struct Entry {
    std::size_t row, col;
    double value;
  };
  std::vector<Entry> e;
  for (const auto& t : jacobian.entries)
    e.push_back({static_cast<std::size_t>(t.row()), static_cast<std::size_t>(t.col()), t.value()});
  for (int pass = 0; pass < 60; ++pass) {
    std::vector<double> rowMax(m, 0.0), colMax(n, 0.0);
    for (const Entry& t : e) rowMax[t.row] = std::max(rowMax[t.row], std::fabs(t.value));
    for (Entry& t : e) t.value /= std::sqrt(rowMax[t.row]);
    for (const Entry& t : e) colMax[t.col] = std::max(colMax[t.col], std::fabs(t.value));
    for (Entry& t : e) t.value /= std::sqrt(colMax[t.col]);
    double worst = 0.0;
    for (double x : rowMax)
      if (x > 0) worst = std::max(worst, std::fabs(1 - x));
    for (double x : colMax)
      if (x > 0) worst = std::max(worst, std::fabs(1 - x));
    if (worst < 1e-3) break;
  }
  std::vector<std::vector<std::size_t>> colsOf(m);
  std::map<std::pair<std::size_t, std::size_t>, double> value;
  for (const Entry& t : e) {
    colsOf[t.row].push_back(t.col);
    value[{t.row, t.col}] = t.value;
  }
  // A largest matching of rows to columns, by augmenting paths.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> rowOf(n, kNone), colOfRow(m, kNone);
  std::vector<std::size_t> seen(n, kNone);
  std::function<bool(std::size_t, std::size_t)> augment = [&](std::size_t row, std::size_t round) {
    for (std::size_t c : colsOf[row]) {
      if (seen[c] == round) continue;
      seen[c] = round;
      if (rowOf[c] == kNone || augment(rowOf[c], round)) {
        rowOf[c] = row;
        colOfRow[row] = c;
        return true;
      }
    }
    return false;
  };
  int matched = 0;
  for (std::size_t row = 0; row < m; ++row)
    if (augment(row, row)) ++matched;
  if (static_cast<std::size_t>(matched) < n || m != n) {
    r.rank = matched;
    r.smallestPivot = 0.0;
    return r;
  }
  // The strong components of the columns, column c reaching the columns of
  // its matched row (Tarjan's, without recursion).
  std::vector<std::size_t> index(n, kNone), low(n, 0), component(n, kNone);
  std::vector<bool> onStack(n, false);
  std::vector<std::size_t> stack;
  std::size_t counter = 0, components = 0;
  for (std::size_t start = 0; start < n; ++start) {
    if (index[start] != kNone) continue;
    std::vector<std::pair<std::size_t, std::size_t>> work{{start, 0}};
    while (!work.empty()) {
      auto& [c, next] = work.back();
      if (next == 0 && index[c] == kNone) {
        index[c] = low[c] = counter++;
        stack.push_back(c);
        onStack[c] = true;
      }
      const std::vector<std::size_t>& out = colsOf[rowOf[c]];
      if (next < out.size()) {
        const std::size_t to = out[next++];
        if (index[to] == kNone)
          work.emplace_back(to, 0);
        else if (onStack[to])
          low[c] = std::min(low[c], index[to]);
        continue;
      }
      if (low[c] == index[c]) {
        std::size_t member;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          component[member] = components;
        } while (member != c);
        ++components;
      }
      const std::size_t done = c;
      work.pop_back();
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
    }
  }
  std::vector<std::vector<std::size_t>> members(components);
  for (std::size_t c = 0; c < n; ++c) members[component[c]].push_back(c);
  r.rank = 0;
  r.smallestPivot = 1.0;
  for (const auto& cols : members) {
    Eigen::MatrixXd block =
        Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(cols.size()), static_cast<Eigen::Index>(cols.size()));
    for (std::size_t i = 0; i < cols.size(); ++i)
      for (std::size_t k = 0; k < cols.size(); ++k)
        if (const auto at = value.find({rowOf[cols[i]], cols[k]}); at != value.end())
          block(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(k)) = at->second;
    double pivot = 0.0;
    r.rank += BlockRank(block, pivot);
    r.smallestPivot = std::min(r.smallestPivot, pivot);
  }
  return r;
}

// The rank judged on small Jacobians of known rank: none of a unit or a
// scale moves it, a row that another gives within rounding is no row of
// its own, and a singular block inside a triangular system is found.
TEST(VerdictSweepRankTest, TheRankIsThatOfTheMatrixWhateverItsRowsAndColumnsWeigh) {
  struct Case {
    const char* what;
    int rows, columns;
    std::vector<Eigen::Triplet<double>> entries;
    int rank;
  };
  const Case cases[] = {
      {"a diagonal of sizes 1e-12 and 1e12", 2, 2, {{0, 0, 1e-12}, {1, 1, 1e12}}, 2},
      {"a row scaled by 1e-15 beside one of 1e15", 2, 2, {{0, 0, 1e-15}, {0, 1, 2e-15}, {1, 0, 3e15}, {1, 1, 1e15}}, 2},
      {"a row the other gives within rounding",
       2,
       2,
       {{0, 0, 1}, {0, 1, 2}, {1, 0, 1e-8}, {1, 1, 2e-8 * (1 + 1e-15)}},
       1},
      {"a row of zeros", 2, 2, {{0, 0, 1}, {0, 1, 2}}, 1},
      {"a column no row reads", 3, 3, {{0, 0, 1}, {1, 0, 2}, {2, 1, 1}}, 2},
      {"a singular block below a determined one",
       3,
       3,
       {{0, 0, 5}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 0, 7}, {2, 1, 1e6}, {2, 2, 1e6 * (1 + 1e-14)}},
       2},
      {"a lower triangle of sizes 1e-9 to 1e9", 3, 3, {{0, 0, 1e-9}, {1, 0, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1e9}}, 3},
      {"more unknowns than rows", 1, 2, {{0, 0, 1}, {0, 1, 1}}, 1},
  };
  for (const Case& c : cases) {
    Jacobian j;
    j.rows = c.rows;
    j.columns = c.columns;
    j.entries = c.entries;
    const Rank r = RankOf(j);
    EXPECT_EQ(r.rank, c.rank) << c.what;
    EXPECT_EQ(r.Determined(), c.rank == c.columns && c.rows >= c.columns) << c.what;
  }
  Jacobian unevaluated;
  unevaluated.rows = unevaluated.columns = 1;
  unevaluated.entries = {{0, 0, 1}};
  unevaluated.unevaluated = "E in X";
  EXPECT_FALSE(RankOf(unevaluated).Determined()) << "a partial that is no number leaves the rank unjudged";
}

// ---------------------------------------------------------------- runs

struct Run {
  std::string start;
  double factor = 1.0;       // on every variable's SCALE
  double fixedFactor = 1.0;  // on every fixed variable's value
  kvt::SolveStatus status = kvt::SolveStatus::NotConverged;
  std::string message;
  std::map<std::string, double> answer;     // the free unknowns' values at the end
  std::map<std::string, double> typeScale;  // their SCALE as the type gives it
  Rank rank;                                // at the end
  std::string fault;                        // the problem could not be driven
};

// A point 10 times a variable's size away from `x`, inside its bounds
// (most of the way to a bound nearer than that).
double Far(double x, double size, double lower, double upper) {
  const double away = 10 * size;
  if (x + away < upper) return x + away;
  if (x - away > lower) return x - away;
  const double up = upper - x, down = x - lower;
  return up >= down ? x + 0.9 * up : x - 0.9 * down;
}

// Solves a problem from one start with every SCALE multiplied by `factor`;
// `answer` (the free unknowns' values at a converged solve) is the start
// "answer" and the point of the rank at the answer (`rankAtAnswer`, where
// given).
Run Solve(const Problem& p, const std::string& start, double factor, const std::map<std::string, double>* answer,
          Rank* rankAtAnswer, double fixedFactor = 1.0) {
  Run run;
  run.start = start;
  run.factor = factor;
  run.fixedFactor = fixedFactor;
  const std::unique_ptr<Driven> d = Drive(p);
  if (!d->fault.empty()) {
    run.fault = d->fault;
    return run;
  }
  std::map<std::string, double> typeScale;
  for (const auto& [name, v] : d->variables) {
    typeScale[name] = v->ScaleValue();
    if (factor != 1.0) v->SCALE().Set(v->ScaleValue() * factor);
    if (fixedFactor != 1.0 && v->Spec() == KX_FIXED) v->SetNumericValue(v->v() * fixedFactor);
  }
  if (start == "far") {
    for (const auto& [name, v] : d->variables)
      if (v->Spec() != KX_FIXED)
        v->SetNumericValue(Far(v->v(), std::max(std::fabs(v->v()), typeScale[name]), v->LowerValue(), v->UpperValue()));
  } else if (start == "answer" && answer) {
    for (const auto& [name, value] : *answer)
      if (auto at = d->variables.find(name); at != d->variables.end()) at->second->SetNumericValue(value);
  }
  kvt::SolveResult result;
  if (start == "given") {
    kvt::SolveAfterStart s(d->report);
    s.StartFromGiven({});
    result = s.Solve();
  } else {
    result = kvt::Solve(d->report);
  }
  run.status = result.status;
  run.message = kvt::SolveMessage(result);
  std::vector<KX_REALVARIABLE*> unknowns;
  std::vector<double> unscaled;
  for (const auto& v : result.variables) {
    if (!v.free || v.unused) continue;
    const auto at = d->variables.find(std::string(v.name));
    if (at == d->variables.end()) continue;
    unknowns.push_back(at->second);
    unscaled.push_back(typeScale[at->first]);
    run.answer[at->first] = at->second->v();
    run.typeScale[at->first] = typeScale[at->first];
  }
  if (run.status != kvt::SolveStatus::NotSquare && run.status != kvt::SolveStatus::OutOfMemory) {
    run.rank = RankOf(JacobianAt(*d, unknowns, unscaled));
    if (rankAtAnswer && answer) {
      for (const auto& [name, value] : *answer)
        if (auto at = d->variables.find(name); at != d->variables.end()) at->second->SetNumericValue(value);
      *rankAtAnswer = RankOf(JacobianAt(*d, unknowns, unscaled));
    }
  }
  return run;
}

// Two answers are one where every unknown agrees within 1e-6 of its value
// or 1e-7 of its SCALE as the type gives it (a value near 0 is judged
// against its size, never against a factor on its SCALE).
bool SameAnswer(const Run& a, const Run& b, std::string& where) {
  for (const auto& [name, x] : a.answer) {
    const auto at = b.answer.find(name);
    if (at == b.answer.end()) continue;
    const double y = at->second;
    const auto scale = a.typeScale.find(name);
    const double size = scale == a.typeScale.end() ? 1.0 : scale->second;
    if (std::fabs(x - y) > std::max(1e-6 * std::max(std::fabs(x), std::fabs(y)), 1e-7 * size)) {
      std::ostringstream o;
      o.precision(10);
      o << name << " " << x << " against " << y;
      where = o.str();
      return false;
    }
  }
  return true;
}

std::string RunName(const Run& r) {
  std::ostringstream o;
  o << r.start;
  if (r.factor != 1.0) o << " SCALEx" << r.factor;
  if (r.fixedFactor != 1.0) o << " fixed values x" << r.fixedFactor;
  return o.str();
}

// A finding: its kind (one of kKinds) and what shows it.
struct Finding {
  std::string kind, text;
};

// The kinds of finding, each a verdict that is not a property of the
// problem.
const char* const kKinds[] = {
    "verdict differs by start",      // another start, every SCALE as the type's, reaches another verdict
    "verdict differs by SCALE",      // a factor on every SCALE reaches another verdict
    "answer differs by start",       // two converged solves from two starts, two answers
    "answer differs by SCALE",       // the same with a factor on every SCALE
    "singular where determined",     // "singular" where the rank at the answer (or at a stop called a solution) is full
    "unsolved where determined",     // not converged, or an evaluation failed, where the rank at the answer is full
    "converged where undetermined",  // converged where the rank is lost
    "converged where a partial is no number",  // converged where the Jacobian has no value
    "unsolved from every start",               // refused everywhere, the rank at every stop full: undecided
    "not driven",                              // the problem could not be driven
    // The whole sweep's problems made by multiplying every fixed value by a
    // factor, each judged on its own: its starts against one another, a
    // refusal against the rank where one of them converged.
    "fixed values scaled: verdict differs by start",
    "fixed values scaled: answer differs by start",
    "fixed values scaled: singular where determined",
    "fixed values scaled: converged where undetermined",
};

// What the sweep of one problem found.
struct Sweep {
  std::vector<Run> runs;
  std::vector<Finding> findings;  // empty where every verdict holds
  std::set<std::string> Kinds() const {
    std::set<std::string> kinds;
    for (const Finding& f : findings) kinds.insert(f.kind);
    return kinds;
  }
};

bool Refusal(kvt::SolveStatus s) {
  return s == kvt::SolveStatus::Singular || s == kvt::SolveStatus::NotConverged ||
         s == kvt::SolveStatus::EvaluationFailed;
}

std::string RankText(const Rank& r) { return "rank " + std::to_string(r.rank) + " of " + std::to_string(r.columns); }

// The problem made by multiplying every fixed value by `f`, from the
// starts own, given and far: another problem than the first (a drop past
// its limit, a fraction past 1, a correlation outside its range), so its
// verdicts are judged against one another and against the rank alone.
void ScaledFixedValues(const Problem& p, double f, Sweep& s) {
  std::vector<Run> runs;
  for (const char* start : {"own", "given", "far"}) runs.push_back(Solve(p, start, 1.0, nullptr, nullptr, f));
  if (!runs.front().fault.empty()) return;
  const Run* converged = nullptr;
  for (const Run& r : runs)
    if (r.status == kvt::SolveStatus::Converged && !converged) converged = &r;
  for (const Run& r : runs) {
    if (r.status != runs.front().status)
      s.findings.push_back({"fixed values scaled: verdict differs by start",
                            RunName(runs.front()) + " \"" + kvt::SolveStatusName(runs.front().status) + "\", " +
                                RunName(r) + " \"" + kvt::SolveStatusName(r.status) + "\": " + r.message});
    std::string where;
    if (converged && r.status == kvt::SolveStatus::Converged && !SameAnswer(*converged, r, where))
      s.findings.push_back(
          {"fixed values scaled: answer differs by start", RunName(*converged) + " and " + RunName(r) + ": " + where});
    if (r.status == kvt::SolveStatus::Singular &&
        ((converged && converged->rank.Determined()) ||
         (r.rank.Determined() && r.message.find("at the solution found") != std::string::npos)))
      s.findings.push_back({"fixed values scaled: singular where determined", RunName(r) + " \"" + r.message + "\""});
    if (r.status == kvt::SolveStatus::Converged && !r.rank.Determined())
      s.findings.push_back({"fixed values scaled: converged where undetermined", RunName(r) + ", " + RankText(r.rank)});
  }
  s.runs.insert(s.runs.end(), runs.begin(), runs.end());
}

Sweep SweepProblem(const Problem& p, bool all) {
  Sweep s;
  std::vector<std::pair<std::string, double>> plan;
  const std::vector<double> factors =
      all ? std::vector<double>{1e-9, 1e-6, 1e-3, 1e3, 1e6, 1e9} : std::vector<double>{1e-9, 1e9};
  for (const char* start : {"own", "given", "far"}) {
    plan.emplace_back(start, 1.0);
    if (all || std::string(start) == "own")
      for (double f : factors) plan.emplace_back(start, f);
  }
  for (const auto& [start, factor] : plan) s.runs.push_back(Solve(p, start, factor, nullptr, nullptr));
  if (!s.runs.front().fault.empty()) {
    s.findings.push_back({"not driven", s.runs.front().fault});
    return s;
  }
  // The answer: the own start's where it converged, else the first
  // converged run's.
  std::size_t reference = s.runs.size();
  for (std::size_t k = 0; k < s.runs.size() && reference == s.runs.size(); ++k)
    if (s.runs[k].status == kvt::SolveStatus::Converged) reference = k;
  Rank atAnswer;
  const bool answered = reference < s.runs.size();
  if (answered) {
    const std::map<std::string, double> answer = s.runs[reference].answer;
    s.runs.push_back(Solve(p, "answer", 1.0, &answer, &atAnswer));
    if (all)
      for (double f : factors) s.runs.push_back(Solve(p, "answer", f, &answer, nullptr));
  }
  const Run& first = s.runs.front();
  bool anyFullRankStop = false;
  for (const Run& r : s.runs) {
    const std::string by = r.factor != 1.0 ? "SCALE" : "start";
    if (r.status != first.status)
      s.findings.push_back({"verdict differs by " + by, RunName(first) + " \"" + kvt::SolveStatusName(first.status) +
                                                            "\", " + RunName(r) + " \"" +
                                                            kvt::SolveStatusName(r.status) + "\": " + r.message});
    std::string where;
    if (answered && r.status == kvt::SolveStatus::Converged && !SameAnswer(s.runs[reference], r, where))
      s.findings.push_back(
          {"answer differs by " + by, RunName(s.runs[reference]) + " and " + RunName(r) + ": " + where});
    if (Refusal(r.status) && answered && atAnswer.Determined())
      s.findings.push_back(
          {r.status == kvt::SolveStatus::Singular ? "singular where determined" : "unsolved where determined",
           RunName(r) + " \"" + r.message + "\", at the answer " + RankText(atAnswer)});
    if (r.status == kvt::SolveStatus::Singular && !answered && r.rank.Determined() &&
        r.message.find("at the solution found") != std::string::npos)
      s.findings.push_back(
          {"singular where determined", RunName(r) + " \"" + r.message + "\", there " + RankText(r.rank)});
    if (Refusal(r.status) && r.rank.Determined()) anyFullRankStop = true;
    if (r.status == kvt::SolveStatus::Converged && !r.rank.unevaluated.empty())
      s.findings.push_back({"converged where a partial is no number", RunName(r) + ": " + r.rank.unevaluated});
    else if (r.status == kvt::SolveStatus::Converged && !r.rank.Determined())
      s.findings.push_back({"converged where undetermined", RunName(r) + ", " + RankText(r.rank)});
  }
  if (!answered && anyFullRankStop && Refusal(first.status) && first.status != kvt::SolveStatus::Singular)
    s.findings.push_back({"unsolved from every start", RunName(first) + " \"" + first.message + "\""});
  if (all)
    for (double f : {1e-9, 1e-3, 1e3, 1e9}) ScaledFixedValues(p, f, s);
  return s;
}

// ---------------------------------------------------------------- what today's code gets wrong

// Problems whose verdicts today's code gets wrong, each with the finding it
// is (named as the sweep's findings name them) and the kinds of finding it
// shows today in the suite's subset (none for a problem whose findings the
// whole sweep alone makes): the test fails where a problem shows another
// set of kinds (a mend that lands takes its kinds out of the list, or the
// problem with its last one).
struct Known {
  std::string finding;
  std::set<std::string> kinds;
};

const std::map<std::string, Known>& KnownToday() {
  static const std::map<std::string, Known> known = {
      {"relief.cases:SubcooledFlashing", {"F7 fixed values x1e-3: two answers by start, in the whole sweep only", {}}},
      {"relief.cases:SubcooledFlashingBelowCritical",
       {"F7 fixed values x1e-3: two answers by start, in the whole sweep only", {}}},
      {"relief.cases:SwTwoPhaseSaturatedInlet",
       {"F7 fixed values x1e-3: two answers by start, in the whole sweep only", {}}},
      {"columns.cases:CondenserVosDutyAndOutletTemperatureAtFixedUa",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"piping.cases:NitrogenPipeIsothermalFortyElements",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"piping.cases:NitrogenPipeIsothermalTenElements",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:CurveSimpsonSubcritical",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:FrozenVapourCritical",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:FrozenVapourSubcritical",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:IdealGasFit",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:IdealGasSimpsonCritical",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:ValveNitrogenSimpson",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:ValveNitrogenOmegaHem",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:ValveWaterLeungGrolmes",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:ValveWaterSchmidtWestphal",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"relief.cases:IdealGasSimpsonSubcritical",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"ValveAirHenryFauskeFrozenAtASmallDrop",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"ValveNitrogenOmegaHemAtASmallDrop",
       {"F2 SCALE moves the verdict, in the whole sweep only (the far start at another SCALE)", {}}},
      {"ValveNitrogenSimpsonAtASmallDrop",
       {"F1 a relief block at a small drop called singular", {"singular where determined"}}},
      {"ValveWaterSchmidtWestphalAtASmallDrop",
       {"F1 the Schmidt-Westphal flux chosen by its start",
        {"answer differs by start", "converged where a partial is no number"}}},
      {"PumpCurveAtItsShutOffHead", {"F1 a pump curve at its shut-off head", {"unsolved from every start"}}},
      {"columns.cases:CondenserVosDutyAndOutletTemperatureByLmtd",
       {"F4 a far start not solved", {"verdict differs by start", "unsolved where determined"}}},
      {"columns.cases:FurnaceDutyAndVapourSplit",
       {"F2 SCALE moves the verdict", {"verdict differs by SCALE", "unsolved where determined"}}},
      {"columns.cases:ReboilerVosDutyAtConstantMediumTemperature",
       {"F2 SCALE moves the verdict", {"verdict differs by SCALE", "unsolved where determined"}}},
      {"columns.cases:ReboilerVosDutyByLmtd",
       {"F2 SCALE moves the verdict, F4 a far start not solved",
        {"verdict differs by start", "verdict differs by SCALE", "unsolved where determined"}}},
      {"columns.cases:StageAdiabaticFlash",
       {"F2 SCALE moves the verdict", {"verdict differs by SCALE", "unsolved where determined"}}},
      {"exchangers.cases:DynVolVapourSteadyStateHoldsTheSetVolume",
       {"F2 SCALE moves the verdict, F4 a far start not solved",
        {"verdict differs by start", "verdict differs by SCALE", "unsolved where determined"}}},
      {"exchangers.cases:DynVolEquipmentHeatAddsToTheInternalEnergy",
       {"F2 SCALE moves the verdict, F4 a far start not solved",
        {"verdict differs by start", "verdict differs by SCALE", "unsolved where determined"}}},
      {"reactors.cases:CoolantExponentialProfile",
       {"F4 a far start not solved", {"verdict differs by start", "unsolved where determined"}}},
      {"reactors.cases:CoolantOnALengthExponentialProfile",
       {"F4 a far start not solved", {"verdict differs by start", "unsolved where determined"}}},
      {"relief.cases:ValveAirHenryFauskeFrozen",
       {"F2 SCALE moves the verdict", {"verdict differs by SCALE", "unsolved where determined"}}},
      {"relief.cases:ValveNitrogenDiener",
       {"F2 SCALE moves the verdict, F4 a far start not solved, F5 SCALE moves the answer",
        {"verdict differs by start", "answer differs by SCALE", "unsolved where determined"}}},
      {"relief.cases:ValveMethaneDienerDefault",
       {"F2 SCALE moves the verdict, F4 a far start not solved",
        {"verdict differs by start", "verdict differs by SCALE", "unsolved where determined"}}},
  };
  return known;
}

// ---------------------------------------------------------------- the problems swept

std::vector<Problem> AllProblems() {
  std::vector<Problem> problems;
  for (const std::string& t : inspect::ExportedTypes(KX_MODEL_LIBRARY)) {
    Problem p;
    p.name = t;
    p.type = t;
    problems.push_back(p);
  }
  for (const inspect::ReferenceCase& c : inspect::AllCases(KX_REFERENCE_CASES)) {
    Problem p;
    std::string file = c.where.substr(0, c.where.find(':'));
    file = file.substr(file.find_last_of('/') + 1);
    p.name = file + ":" + c.name;
    p.caseName = p.name;
    problems.push_back(p);
  }
  for (Problem& p : NamedProblems()) problems.push_back(std::move(p));
  return problems;
}

std::string Describe(const Problem& p, const Sweep& s) {
  std::ostringstream o;
  o << p.name << "\n";
  for (const Run& r : s.runs)
    o << "  " << RunName(r) << ": " << kvt::SolveStatusName(r.status) << ", rank " << r.rank.rank << " of "
      << r.rank.columns << " (" << r.rank.rows << " rows, smallest pivot " << r.rank.smallestPivot << "): " << r.message
      << "\n";
  for (const auto& f : s.findings) o << "  finding: " << f.kind << ": " << f.text << "\n";
  return o.str();
}

// The sweep's figures: the runs, their verdicts by kind, and the problems
// by the kinds of finding they show.
struct Figures {
  int problems = 0, runs = 0, withFindings = 0;
  std::map<std::string, int> verdicts;     // runs by verdict
  std::map<std::string, int> kinds;        // problems by kind of finding
  std::map<std::string, int> ownVerdicts;  // problems by the verdict of their own start
  void Add(const Sweep& s) {
    ++problems;
    for (const Run& r : s.runs) {
      ++runs;
      ++verdicts[r.fault.empty() ? kvt::SolveStatusName(r.status) : "not driven"];
    }
    if (!s.runs.empty())
      ++ownVerdicts[s.runs.front().fault.empty() ? kvt::SolveStatusName(s.runs.front().status) : "not driven"];
    if (!s.findings.empty()) ++withFindings;
    for (const std::string& k : s.Kinds()) ++kinds[k];
  }
  std::string Text() const {
    std::ostringstream o;
    o << "figures: " << problems << " problems, " << runs << " runs, " << withFindings << " problems with findings\n";
    for (const auto& [v, n] : verdicts) o << "  runs " << v << ": " << n << "\n";
    for (const auto& [v, n] : ownVerdicts) o << "  problems whose own start is " << v << ": " << n << "\n";
    for (const auto& [k, n] : kinds) o << "  problems with " << k << ": " << n << "\n";
    return o.str();
  }
};

// The problems in two halves, for two processes: the types and the
// problems named above, and the reference cases.
enum class Half { TypesAndNamed, Cases };

class VerdictSweepTest : public testing_support::HostTest, public ::testing::WithParamInterface<Half> {};

TEST_P(VerdictSweepTest, EveryVerdictHoldsFromEveryStartAndAtEveryScale) {
  const char* mode = std::getenv("KX_VERDICT_SWEEP");
  const bool all = mode && std::string(mode) == "all";
  const char* reportPath = std::getenv("KX_VERDICT_SWEEP_REPORT");
  std::ofstream report;
  if (reportPath) report.open(std::string(reportPath) + (GetParam() == Half::Cases ? ".cases" : ".types"));
  std::vector<Problem> problems;
  for (Problem& p : AllProblems())
    if ((GetParam() == Half::Cases) == (p.name.find(':') != std::string::npos)) problems.push_back(std::move(p));
  ASSERT_GE(problems.size(), GetParam() == Half::Cases ? 123u : 85u);
  std::set<std::string> seen;
  Figures figures;
  for (const Problem& p : problems) {
    seen.insert(p.name);
    const Sweep s = SweepProblem(p, all);
    figures.Add(s);
    if (report.is_open()) report << Describe(p, s) << std::flush;
    const auto known = KnownToday().find(p.name);
    // The whole sweep finds more of a listed problem than the subset the
    // list was read from: there it holds the problems not listed alone.
    if (all && known != KnownToday().end()) continue;
    const std::set<std::string> expected = known == KnownToday().end() ? std::set<std::string>() : known->second.kinds;
    EXPECT_EQ(s.Kinds(), expected) << "the kinds of finding of " << p.name
                                   << (known == KnownToday().end()
                                           ? ""
                                           : " against those KnownToday lists for " + known->second.finding)
                                   << "\n"
                                   << Describe(p, s);
  }
  if (report.is_open()) {
    report << figures.Text();
    std::cout << figures.Text();
  }
  for (const auto& [name, known] : KnownToday()) {
    for (const std::string& kind : known.kinds)
      EXPECT_NE(std::find(std::begin(kKinds), std::end(kKinds), kind), std::end(kKinds))
          << name << ": no kind of finding \"" << kind << "\"";
    if ((GetParam() == Half::Cases) == (name.find(':') != std::string::npos)) {
      EXPECT_EQ(seen.count(name), 1u) << name << " is no problem swept";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Problems, VerdictSweepTest, ::testing::Values(Half::TypesAndNamed, Half::Cases),
                         [](const ::testing::TestParamInfo<Half>& info) {
                           return info.param == Half::Cases ? "Cases" : "TypesAndNamed";
                         });

}  // namespace verdict_sweep
