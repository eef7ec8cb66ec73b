#include "kvt_solver.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "kvt_alloc.h"
#include "kvt_cast.h"
#include "kvt_factors.h"
#include "kvt_procedures.h"
#include "kvt_rank.h"
#include "kvt_tape.h"
#include "kvt_values.h"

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
    case SolveStatus::OutOfMemory:
      return "out of memory";
  }
  return "?";
}

namespace {

using SparseMatrix = Eigen::SparseMatrix<double>;  // column-major, as the factorisations want
using Vector = Eigen::VectorXd;

// Blocks up to this size have their rank found by a dense LU with complete
// pivoting; larger ones by a sparse LU with partial pivoting (SparseRank).
constexpr int kDenseRankLimit = 400;

// A row takes a new scale where its terms' size has moved this many times
// away from the one it has.
constexpr double kRescale = 10.0;

// A step is accepted when it lowers the highest merit of this many last
// points (the point itself among them) by a fair share of what the linear
// model predicts: a valley whose floor rises a little on the way out does
// not hold the solve.
constexpr std::size_t kMerits = 5;

// The least fraction of its way to a bound that a variable the step would
// take across it goes; the fraction tends to 1 as the residuals vanish.
constexpr double kToBound = 0.99;

// A variable this close to a bound, relative to its size, that a step would
// take across it goes onto it.
constexpr double kOnBound = 1e-10;

// A Newton step this short (in the scaled variables) at a point whose
// residuals are met changes its values by no more than their rounding.
constexpr double kNegligible = 1e-12;

// The smallest fraction of the Newton step the line search tries.
constexpr double kSmallestFraction = 1e-6;

// The last of the line search's halvings from 1 that kSmallestFraction
// allows (2^-19).
constexpr double LeastFraction() {
  double alpha = 1.0;
  while (0.5 * alpha >= kSmallestFraction) alpha *= 0.5;
  return alpha;
}
constexpr double kLeastFraction = LeastFraction();

// A coupled block's line search whose first kProbeAfter fractions (1 to
// 1/8) have not lowered the merit enough tries kLeastFraction next. Where
// even that does not, the merit does not fall along the direction as it
// leaves the point: the Newton step's partials are not those of the
// residuals there (a routine's, or a kink's), or the bounds have turned
// it. The fractions between would then find a lower merit only where it
// dips further on, and the search ends: the damped step is tried instead.
// Each of those fractions is an evaluation of the whole block; a column
// that cannot be solved spent twenty on such a step, and two or three such
// steps a third of its solve. Every line search of the types' documents
// and the tests that took a fraction of 1/16 or less passed at
// kLeastFraction too; one took 1/8 where kLeastFraction did not.
constexpr int kProbeAfter = 4;

// A coupled block solved with the scales of its start whose largest scaled
// residual has not fallen below this fraction of its lowest so far in the
// last kStallSteps steps has stalled: that attempt ends there rather than
// spend the rest of its steps, each as dear as the block is large, on no
// progress. The window spans the sawtooth of the trust region's
// non-monotone acceptance (a solved column can take a dozen steps above its
// best before falling past it). With the scales of each point the largest
// residual can stay put for many steps while the merit falls to a solution:
// there the merit, each at the scales of its point, must also have fallen
// by less than kStallMerit of its lowest in the window.
constexpr int kStallSteps = 20;
constexpr double kStallFraction = 0.5;
constexpr double kStallMerit = 0.9;

// An attempt from the block's start (not a stage of the homotopy, which
// starts where an attempt ended) whose first kStallSteps / 2 steps have
// not lowered its largest scaled residual at the rate the window asks for
// (by kFirstFraction, the square root of kStallFraction, which halves it in
// kStallSteps), nor (with the scales of each point) its merit by a tenth of
// its merit there (kStallMerit), has stalled too: it has made no headway.
// Every trust region that met its block had lowered its largest residual
// by two fifths or more by then (to 0.58 of its start at the most: the
// relief valve's that crawls along a valley for thirty steps more among
// them); the slowest line search that met its block, its merit by 12 %
// (its largest residual stood for twenty steps). A column at a reflux it
// cannot carry holds its trust region's largest residual at 0.74 to 0.76
// of its start there at 1e6 kmol/h, and both attempts' within 1 % at 1e8
// (the line search's merit within 2 %), and each such attempt spent as
// many steps again before the window of kStallSteps ended it.
constexpr int kFirstSteps = kStallSteps / 2;
const double kFirstFraction = std::sqrt(kStallFraction);

// A damped step that moves no unknown by more than this share of its scale
// (the square root of the machine's precision) leaves the block where it
// was: the Newton direction led nowhere and the damped step's own descent
// has come to rest at a point that is no solution, where the steps after it
// would be as short. A damped step of an attempt that met its block moved
// some unknown by 1e-5 of its scale or more; a column that cannot be solved
// (80 trays and more at a reflux of 1e6 kmol/h) comes to rest so with
// steps of 1e-9 of its scales and less, and took three such steps more.
const double kStuckStep = std::sqrt(DBL_EPSILON);

// A coupled block whose every residual is met against its row's scale, but
// not against the size of its own terms (a row whose terms nearly cancel),
// leaves its merit nothing to lower but rounding: an attempt that stands so
// for this many steps running has stalled. A solved block passes through
// that state for a step or two, as its last steps take the rows whose terms
// are small.
constexpr int kUnmetSteps = 5;

// An attempt by the line search ends once this many of its last
// 2 kDampedSteps steps were carried by a damped step: the Newton direction
// no longer leads downhill (the merit falls at no fraction of it) or there
// is none (the Jacobian is singular there), and each of those steps costs a
// damped step's factorisations and up to twenty trial points and more.
// Counted over a window rather than running: near a point where the merit
// has a floor above zero and the Jacobian loses rank, such steps come every
// other step, the ones between taken at fractions of 1e-5 of the Newton
// step (as dear in trial points), and the attempt ran on to its trial
// points' limit. An attempt that met its block had at most 3 in 8.
constexpr int kDampedSteps = 4;

// A homotopy from the point where a block's last attempt took every step
// allowed: a stage short of the end is met once its largest scaled residual
// is within this fraction of the part of the residuals the stage moved (or
// the tolerance, the larger), and may take this share of the block's steps;
// a stage's move is halved after a stage that fails, down to the smallest.
constexpr double kStageFraction = 0.1;
constexpr int kStageShare = 5;
constexpr double kSmallestMove = 1.0 / 1024.0;

// The trial points (each an evaluation of every residual of the block) an
// attempt at a coupled block may spend for each step it is allowed. A step
// the trust region takes at once costs one; a line search that backtracks
// far costs up to twenty, a damped step whose damping rises many times some
// tens more, and an attempt of such steps that still makes a little progress
// at each would run to its step limit at that price: a column of 1000 trays
// that does not solve spent 15 times a solved one's time so. The attempt
// ends when its trial points reach this many times its step limit (the
// most a solved case was seen to need is about 7 per step, in a line search
// with the scales of each point).
constexpr int kTrialsPerStep = 8;

// Blocks of this many rows and more evaluate a trial's merit by groups of
// kGroupRows rows, the tree equations of the groups whose terms were
// largest at the last points refused first.
constexpr std::size_t kGroupedRows = 1024;
constexpr std::size_t kGroupRows = 64;

// The variables' objects lie scattered over the heap, and in a large problem
// most are out of the cache when a pass over them reads them: each is asked
// for this many places ahead of its turn, so that the reads overlap.
constexpr std::size_t kAhead = 8;
// How many blocks ahead of its turn a block of one equation's first lines
// are asked for (AskBlocksAhead), and a line of memory.
constexpr std::size_t kBlocksAhead = 12;
constexpr std::size_t kLine = 64;
// How many variable leaves of a model's equations ahead of its look-up each
// leaf's variable is asked for (its mark's line).
constexpr std::size_t kLeavesAhead = 16;

// Storage just taken that is about to be written whole: where the system
// gave it fresh, its pages are mapped in one call, not by a fault apiece as
// the writes first touch them (a large problem's result spans thousands of
// pages). Pages the storage had already, and a system without the call,
// change nothing; the contents are not touched.
void MapForWriting(const void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::size_t kWorthIt = std::size_t(1) << 20;
  if (bytes < kWorthIt) return;
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (at + page - 1) / page * page, last = (at + bytes) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

std::string Number(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", x);
  return buf;
}

// What the solve's storage takes, for its claim on the memory budget: per
// tree node of an equation in force (its tape: the node, its operands, its
// value and adjoint), per nonzero (the row's partials, the triplets and the
// matrix the Jacobian is made from, the pattern kept, and the sparse LU's
// storage, which it sizes at the start at 20 times the matrix's entries for
// each of its factors' values and indices) and per equation (the block's
// vectors, the LU's permutations and its dense panels).
constexpr long long kBytesPerEntry = 512;
constexpr long long kBytesPerEquation = 512;

// A set of small numbers (unknowns, rows, conditions) made again and again:
// each member carries the number of the set it was last put in, so that a
// new set starts empty at no cost, and a test or an insertion is one load,
// where a search along the set's list would grow with it.
class Stamps {
 public:
  // Room for the numbers below n; the present set keeps its members.
  void Cover(std::size_t n) {
    if (m_stamp.size() < n) m_stamp.resize(n, 0);
  }
  void Start() { ++m_now; }
  // Whether j is in the present set; Put adds it, true where it was not.
  bool Has(std::size_t j) const { return m_stamp[j] == m_now; }
  bool Put(std::size_t j) {
    if (m_stamp[j] == m_now) return false;
    m_stamp[j] = m_now;
    return true;
  }

 private:
  std::vector<unsigned long> m_stamp;
  unsigned long m_now = 1;  // above every stamp's start
};

// A free variable: what the solver varies, within its bounds.
struct Unknown {
  KX_VarParam* var = nullptr;
  double lower = -HUGE_VAL;
  double upper = HUGE_VAL;
  double scale = 1.0;  // typical size (SCALE), the floor of the variable's scale
};

// The free variables an equation mentions (into the unknowns, each once, in
// the order of their first mention): a view of the list the solver keeps for
// every equation sent, made once for the solve.
class UnknownList {
 public:
  UnknownList() = default;
  UnknownList(const int* first, std::size_t size) : m_first(first), m_size(size) {}
  const int* begin() const { return m_first; }
  const int* end() const { return m_first + m_size; }
  std::size_t size() const { return m_size; }
  int operator[](std::size_t k) const { return m_first[k]; }

 private:
  const int* m_first = nullptr;
  std::size_t m_size = 0;
};

// One equation in force and the free variables it mentions.
struct Row {
  KX_ModelType* model = nullptr;
  const SentEquation* eq = nullptr;
  UnknownList unknowns;
  std::size_t key = 0;  // the equation's place among every equation sent (its tape's)
  // The equation's procedure (eq->procedure), or null for a tree equation:
  // kept here, where every evaluation asks, rather than read from the
  // equation sent at each.
  KX_EquationType* procedure = nullptr;
};

// The strongly connected components of a pass, in the order they are
// solved, their rows end to end: component c holds rows[start[c] ..
// start[c + 1]) (a column has tens of thousands, most of one row: a list of
// its own for each cost an allocation and a free apiece).
struct ComponentList {
  std::vector<int> rows;
  std::vector<std::size_t> start{0};
  std::size_t size() const { return start.size() - 1; }
  std::size_t Size(std::size_t c) const { return start[c + 1] - start[c]; }
  const int* Begin(std::size_t c) const { return rows.data() + start[c]; }
  const int* End(std::size_t c) const { return rows.data() + start[c + 1]; }
};

// Derivatives of one residual: (unknown, dF/dx) for the unknowns it uses.
using SparseRow = std::vector<std::pair<int, double>>;

// The tree nodes and the tree equations of some rows: what their tapes take.
struct TapeSize {
  std::size_t nodes = 0, trees = 0;
};
// nodesOf: each equation's tree nodes, by its row's key (0 for a procedure
// equation), counted as the equations were collected: a row's equation lies
// in its model, out of the cache for most.
TapeSize TapeSizeOf(const std::vector<Row>& rows, const std::vector<std::uint32_t>& nodesOf) {
  TapeSize size;
  for (const Row& row : rows)
    if (!row.procedure) size.nodes += nodesOf[row.key], ++size.trees;
  return size;
}

// The equations of some rows, in their order.
std::vector<const SentEquation*> EquationsOf(const std::vector<Row>& rows) {
  std::vector<const SentEquation*> equations;
  equations.reserve(rows.size());
  for (const Row& row : rows) equations.push_back(row.eq);
  return equations;
}

// The rank of the block's scaled Jacobian, and the rows and columns a
// largest part of full rank leaves over (local indices).
RankReport FindRank(const SparseMatrix& a, double tolerance) {
  const int n = static_cast<int>(a.cols());
  if (n > kDenseRankLimit) return SparseRank(n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr(), tolerance);
  return DenseRank(n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr(), tolerance);
}

// A walk of the variable leaves of a model's tree equations, one after
// another across its equations (procedure equations are passed over): the
// collection asks for the leaves' lines of memory a number of leaves ahead
// of their look-ups with it.
class LeavesAhead {
 public:
  explicit LeavesAhead(const std::vector<SentEquation>& equations) : m_equations(equations) {}
  // The next variable leaf, or null past the last leaf.
  const TreeNode* Next() {
    while (m_equation < m_equations.size()) {
      const SentEquation& q = m_equations[m_equation];
      if (q.procedure || m_node >= q.tree.size()) {
        ++m_equation;
        m_node = 0;
        // Each tree's nodes lie in storage of their own: the nodes of the
        // tree after the next are asked for as this cursor starts the next.
        if (m_equation + 1 < m_equations.size()) __builtin_prefetch(m_equations[m_equation + 1].tree.data());
        continue;
      }
      const TreeNode& n = q.tree[m_node++];
      if (n.kind == TreeNode::Var) return &n;
    }
    return nullptr;
  }

 private:
  const std::vector<SentEquation>& m_equations;
  std::size_t m_equation = 0, m_node = 0;
};

class System {
 public:
  System(const DriveReport& report, const SolveOptions& options) : m_report(report), m_options(options) {
    std::vector<const KX_ModelType*> conditioned;
    CollectVariables(conditioned);
    CollectChoosers(conditioned);
    // Where no model sends conditions, the rows made by the collection are
    // every pass's equations in force: their idle joins are dropped once,
    // here, and the passes read these rows rather than a copy of them.
    if (m_conditionedAt.empty()) DropIdleJoins(m_fixedRows);
  }
  SolveResult Run();
  SolveResult Continue(KX_VarParam& specified, double easier, int maxStages);
  int Propagate(const std::vector<const KX_VarParam*>& given);

 private:
  // One block being solved: its rows (into the pass's rows), its unknowns
  // (matched to the rows in order) and the state of its iteration.
  struct Block {
    std::vector<int> rows;
    std::vector<int> vars;
    // The bounds and the floor of the scale (SCALE) of each of its unknowns,
    // in the block's order: read at every step and trial point, from one
    // array each, where the unknowns' records lie spread over the problem's.
    std::vector<double> lower, upper, floor;
    std::vector<double> x, s, f, r;
    // Each row's scale at the block's current point (RowScale of its
    // partials there), taken once by Linearise; r holds the scales the
    // merit keeps, which may be those of an earlier point.
    std::vector<double> size;
    // Each row's partials: at the block's point after Linearise, and a
    // tree's at a merit's trial point where that merit took them.
    mutable std::vector<SparseRow> grads;
    SparseMatrix a;
    Vector b;
    double phi = 0.0;
    double mu = -1.0;  // Levenberg-Marquardt damping, set at its first use
    double nu = 2.0;
    double radius = -1.0;  // the trust region, in the scaled variables; set at the first step
    // The merits of the last points (at the scales in force), the highest of
    // which a step must lower.
    std::vector<double> merits;
    bool scaled = false;      // the row scales have been taken
    bool fixedScales = true;  // and are kept for the block's solve (else taken at every point)
    // Steps by the trust region (else by a line search along the Newton
    // direction, each variable clipped to its bounds).
    bool trust = true;
    // The sparse LU's factors and the analysis of its pattern, kept while
    // the Jacobian's pattern stands.
    LUFactors lu;
    // NewtonStep's scratch: each row's scale over the size of its terms at
    // the point, where the two differ, and the rows so scaled.
    std::vector<double> rowsAt, luValues;
    // The damped step's factors of its normal equations, the analysis of
    // their pattern kept while it stands.
    SymmetricFactors ldlt;
    std::vector<int> normalDiagonal;    // the place of each column's diagonal entry
    std::vector<double> normalSums;    // the normal equations' values with the diagonal's pattern
    std::vector<double> normalValues;  // the damped normal equations' values
    std::vector<int> columnStart;  // scratch of laying the Jacobian out
    // The point of the last merit whose every residual was had, and those
    // residuals: where the step goes there, the trees' values are on their
    // tapes already and only their partials remain to be taken.
    mutable std::vector<double> meritAt, meritF;
    // Whether that merit took the tree equations' partials too (in grads),
    // whether the next merit is to take them, and whether the last step was
    // taken at its first trial point.
    mutable bool meritPartials = false;
    mutable bool partialsAhead = false;
    bool firstTrialTaken = true;
    // Trial points whose merit this attempt evaluated.
    mutable int trials = 0;
    // Merit's order of a large block's rows: the sum of each group's terms
    // at the last point refused where it was evaluated, the groups in that
    // order, the rows whose residuals a group tried first has at the point,
    // and the sums of the groups tried first at this point.
    mutable std::vector<double> groupTerms;
    mutable std::vector<int> groupOrder;
    mutable Stamps evaluated;
    mutable std::vector<double> probedTerms;
    // How the last attempt ended where it failed: at a point from which no
    // step lowered the merit, on its limit of steps, or otherwise (stalled,
    // on its limit of trial points, singular, not evaluated).
    enum class Failure { Other, NoStep, StepLimit } failure = Failure::Other;
    // Scratch of SolveBlock: each variable's last step, the least largest
    // scaled residual and the least merit up to each step.
    std::vector<double> lastStep, lowest, lowestMerit;
    // Whether the last `span` steps of the attempt left its least largest
    // scaled residual above `fraction` of its value before them.
    bool ResidualSlow(std::size_t span, double fraction) const {
      const std::size_t n = lowest.size();
      return n > span && lowest[n - 1] > fraction * lowest[n - 1 - span];
    }
    // Scratch of SolveBlock's steps: the Newton step and the trial point,
    // their storage kept from one step and one block to the next (most
    // blocks are of one equation, and take a few steps each).
    Vector dy;
    std::vector<double> trial;
    // Scratch of the trust region's steps: the step tried, the step taken
    // (the trial point less the block's, in the scaled variables) and its
    // image under the scaled Jacobian.
    Vector tried, taken, image;
    // Each row's residual against the size of its terms (Unmet) at the
    // block's current point, taken where the row scales met every residual.
    std::vector<double> unmet;
    // A stage of a homotopy (System::Homotopy): each row's residual is taken
    // less its entry of shift, and the stage is met once the largest scaled
    // residual is within stageTolerance. None: the rows as they are.
    const double* shift = nullptr;
    double stageTolerance = 0.0;
    bool homotopy = false;  // its stages, the last (unshifted) one among them, are being solved
    // An attempt's start: its way (the trust region or the line search,
    // with the scales of its start or of each point), no scale, region or
    // merits yet.
    void StartAttempt(bool withTrust, bool withFixedScales) {
      trust = withTrust;
      fixedScales = withFixedScales;
      scaled = false;
      mu = -1.0;
      nu = 2.0;
      radius = -1.0;
      merits.clear();
      trials = 0;
      failure = Failure::Other;
    }
    // Made ready for another block: its state is that of a new block, its
    // storage is kept (a solve goes through tens of thousands of blocks,
    // most of one equation).
    void Renew() {
      phi = 0.0;
      mu = -1.0;
      nu = 2.0;
      radius = -1.0;
      merits.clear();
      scaled = false;
      fixedScales = true;
      trust = true;
      lu.Reset();
      ldlt.Reset();
      meritAt.clear();
      meritF.clear();
      meritPartials = false;
      trials = 0;
      failure = Failure::Other;
      shift = nullptr;
      homotopy = false;
    }
  };

  // How a block's solve ended.
  enum class BlockEnd { Met, Failed, Switched };

  // A condition of an IF of the tree and its value at the start of the pass.
  struct Watched {
    const Tree* tree = nullptr;
    int value = -1;
  };

  // Also lists the models that sent conditions, in the report's order.
  void CollectVariables(std::vector<const KX_ModelType*>& conditioned);
  // From those models alone: the others have no IF.
  void CollectChoosers(const std::vector<const KX_ModelType*>& conditioned);
  // The variable's place among the unknowns (-1 where it is not one), taken
  // on the first look at it.
  int Consider(KX_VarParam* v);
  // The same for an object known to be a variable (var), and a real
  // variable where `real` is not null (v, var and real are one object): its
  // kinds are not read again from its first line, nor its value through
  // the virtual call.
  int Take(KX_VarParam* v, KX_Variable* var, KX_REALVARIABLE* real);
  // The same for a tree's variable leaf, its object taken as the leaf
  // tells what it is (TreeNode::leaf), else read to tell.
  int ConsiderLeaf(const TreeNode& n) {
    switch (n.leaf) {
      case TreeNode::Leaf::RealVariable: {
        auto* real = static_cast<KX_REALVARIABLE*>(n.var);
        return Take(n.var, real, real);
      }
      case TreeNode::Leaf::Variable:
        return Take(n.var, static_cast<KX_Variable*>(n.var), nullptr);
      case TreeNode::Leaf::Other:
      case TreeNode::Leaf::Text:
        return -1;
      case TreeNode::Leaf::Unrecorded:
        break;
    }
    return Consider(n.var);
  }
  // Whether a tree's variable leaf's object holds a text: told by the leaf,
  // else read to tell.
  static bool LeafIsText(const TreeNode& n) {
    return n.leaf == TreeNode::Leaf::Unrecorded ? n.var->IsText() : n.leaf == TreeNode::Leaf::Text;
  }
  // The bounds, scale and value of each unknown the equations sent mention,
  // into m_unknowns, m_floor and m_value, once they have all been walked.
  void ReadUnknowns();

  // The rows of the equations in force, their idle joins set aside
  // (DropIdleJoins).
  std::vector<Row> ActiveRows() const;
  // Claims toward the memory budget what solving the rows will take; false
  // (with the result's refusal) where that would pass the budget.
  bool ClaimStorage(const std::vector<Row>& rows, SolveResult& result);
  // Room for the tapes of the rows, made before any is laid out (room not
  // written costs no storage until a tape is written into it).
  void ReserveTapes(const std::vector<Row>& rows);
  void DropIdleJoins(std::vector<Row>& rows) const;
  bool Residual(const Row& row, double& value) const;
  // The tree equation's tape, laid out on its first use (a look-up at every
  // evaluation after it, inline).
  int TapeOf(const Row& row) const {
    if (row.key < m_tapeOf.size()) {
      const int tape = m_tapeOf[row.key];
      if (tape >= 0) return tape;
    }
    return LayOutTape(row);
  }
  int LayOutTape(const Row& row) const;
  // A tree equation's partials at the point its tape last evaluated.
  void TapePartials(const Row& row, SparseRow& partials) const;
  bool Gradient(const Row& row, SparseRow& out) const;
  // A tree equation's residual, as Residual gives it, and its partials in
  // the same walk of its tree, before MendPartials mends those that are not
  // finite (the two together give what Gradient gives).
  bool TreeResidual(const Row& row, double& value, SparseRow& partials) const;
  bool MendPartials(const Row& row, bool residualOk, double f0, SparseRow& partials) const;
  // A residual and then its derivatives, with the walk shared where the
  // equation is a tree: the first gives the residual (and a tree's raw
  // partials), the second, after it succeeded, the derivatives as Gradient
  // gives them.
  bool ResidualFirst(const Row& row, double& value, SparseRow& partials) const {
    return row.procedure ? Residual(row, value) : TreeResidual(row, value, partials);
  }
  bool DerivativesAfter(const Row& row, double f0, SparseRow& partials) const {
    return row.procedure ? Gradient(row, partials) : MendPartials(row, true, f0, partials);
  }
  bool Difference(const Row& row, int j, double f0, double& derivative) const;
  double RowScale(const SparseRow& g) const;
  // The scaled residual that the tolerance judges (g: the derivatives at the
  // same point).
  double Unmet(const Row& row, double f, const SparseRow& g) const { return Unmet(row, f, g, RowScale(g)); }
  // The same where the row's scale at the point is known already.
  double Unmet(const Row& row, double f, const SparseRow& g, double rowScale) const;
  void Measure(const std::vector<Row>& rows, SolveResult& result) const;
  // The same sizes where every row's block was met in the last pass and
  // nothing has moved since (MetAsSolved): from what each block's last
  // linearisation found, without evaluating the rows again.
  void MeasureMet(const std::vector<Row>& rows, SolveResult& result) const;
  // Whether every row's block was met and nothing has moved since.
  bool MetAsSolved(const std::vector<Row>& rows) const;

  std::string RowName(const Row& row) const;
  std::string UnknownName(int j) const { return m_unknowns[j].var->FullName(); }
  // The first names of a list (strings or views), and how many more.
  template <class Name>
  std::string Names(const std::vector<Name>& names) const;
  std::string Where() const;

  bool Match(const std::vector<Row>& rows, const std::vector<int>& used, std::vector<int>& rowOf,
             SolveResult& result) const;
  void Decompose(const std::vector<Row>& rows, const std::vector<int>& used, const std::vector<int>& rowOf,
                 const std::vector<int>& colOf, SolveResult& result) const;
  ComponentList Components(const std::vector<Row>& rows, const std::vector<int>& rowOf) const;
  void AfterChoosers(const std::vector<Row>& rows, const std::vector<int>& rowOf, ComponentList& components) const;
  void WatchConditions();
  bool ConditionsMoved(const std::vector<int>& vars) const;

  BlockEnd SolveBlock(const std::vector<Row>& rows, Block& block, SolveResult& result);
  // An attempt at the block from the values its variables hold: by the
  // trust region or the line search, with the scales of its start or of
  // each point, its state that of a new attempt; where a step moves an IF's
  // condition, the block goes on unless `inForceChanged` finds other
  // equations in force.
  BlockEnd Attempt(const std::vector<Row>& rows, Block& block, SolveResult& result, bool trust, bool fixedScales,
                   const std::function<bool()>& inForceChanged);
  // A block of one equation in one unknown: the one attempt Attempt makes
  // at it (the line search with the scales of its start), on numbers.
  BlockEnd SolveOne(const std::vector<Row>& rows, Block& block, SolveResult& result,
                    const std::function<bool()>& inForceChanged);
  // The lines the blocks of one equation after block c read first, asked
  // for as c starts. Inlined always: a call of its own changes nothing the
  // compiler sees, and it drops the call and the requests with it.
  [[gnu::always_inline]] inline void AskBlocksAhead(const std::vector<Row>& rows, const ComponentList& components,
                                                    const std::vector<int>& colOf, std::size_t c) const;
  // The block's state as SolveBlock keeps it, for what SolveOne leaves to
  // the functions of a block of any size: the damped step, the rank, the
  // variables held at their bounds.
  struct OnePoint {
    double x, s, f, r, size, b, phi, a11;
    bool entry;  // the row has a partial in its unknown
  };
  void SetOnePoint(Block& block, const OnePoint& p) const;
  // The block's variables set to `values`, and the IFs' conditions read there.
  void StartAt(const Block& block, const std::vector<double>& values);
  // The values the block's variables hold, in its order, into `values`.
  void ValuesOf(const Block& block, std::vector<double>& values) const;
  // The block solved again from the point where its last attempt took every
  // step allowed, by a homotopy in its residuals; `inForceChanged` tells
  // whether the IFs' conditions moved choose other equations.
  BlockEnd Homotopy(const std::vector<Row>& rows, Block& block, SolveResult& result,
                    const std::function<bool()>& inForceChanged);
  bool Linearise(const std::vector<Row>& rows, Block& block, SolveResult& result);
  void JacobianPattern(Block& block) const;
  // The merit at x, or, once the sum of its rows' terms so far passes
  // `bound` (a trial the caller refuses above it), that sum.
  double Merit(const std::vector<Row>& rows, const Block& block, const std::vector<double>& x, std::string& refusal,
               double bound = HUGE_VAL);
  // x + alpha S dy, held inside the bounds, in t (its storage kept from one trial to the next).
  void Projected(const Block& block, const Vector& dy, double alpha, std::vector<double>& t) const;
  // Into t, as Projected (its storage kept from one trial to the next).
  void Inside(const Block& block, const Vector& dy, double fraction, std::vector<double>& t) const;
  bool NewtonStep(Block& block, Vector& dy) const;
  // The block's LU factors, of its rows each multiplied by rowScale's entry
  // where that is given (none: the rows as they stand); `fresh`: not kept
  // from the pivots of an earlier point (LUFactors::Factorise).
  bool Factorise(Block& block, const std::vector<double>& rowScale = {}, bool fresh = false) const;
  // Whether the block's factors (Factorise) pass the test `holds` makes of
  // them: factors that kept the pivots of an earlier point and fail it are
  // made afresh at this point and tested again, so that kept pivots never
  // refuse what fresh ones would pass.
  template <class Test>
  bool FactorisedSo(Block& block, const std::vector<double>& rowScale, Test holds) const {
    return (Factorise(block, rowScale) && holds()) ||
           (block.lu.Refactorised() && Factorise(block, rowScale, true) && holds());
  }
  bool NonSingular(Block& block) const;
  bool LineSearch(const std::vector<Row>& rows, const Block& block, const Vector& dy, std::vector<double>& trial,
                  std::string& refusal);
  bool TrustRegionStep(const std::vector<Row>& rows, Block& block, const Vector& newton, std::vector<double>& trial,
                       std::string& refusal);
  bool DampedStep(const std::vector<Row>& rows, Block& block, std::vector<double>& trial, std::string& refusal);
  std::vector<bool> HeldAtBounds(const Block& block, const Vector& gradient) const;
  std::string RankText(const std::vector<Row>& rows, const Block& block, int& rank) const;
  // The end of a block that no step reduces, at its point block.x (its
  // values back there): the report names the variables held at their
  // bounds and, where no Newton step was had, the Jacobian's rank.
  void NoStep(const std::vector<Row>& rows, Block& block, SolveResult& result, const std::string& largest,
              const std::string& refusal, bool newton) const;

  void SetValues(const std::vector<int>& vars, const std::vector<double>& x) const;
  // The start of a pass: the unknowns' values read again from their
  // objects, and each unknown the equations in force use held inside its
  // bounds.
  void StartInsideBounds() const;
  // Whether the unknowns' values are still those the collection read from
  // their objects (Consider): true until the first pass starts, where the
  // objects need not be read again. Any pass after it reads them (a
  // routine may write the variables it reads).
  mutable bool m_valuesAsRead = true;
  void Finish(SolveResult& result) const;

  const DriveReport& m_report;
  SolveOptions m_options;
  // Every variable, for the result, each with its place among the unknowns
  // or kFixedVariable and whether it is a real variable. A variable found is
  // marked with its place in m_all (KX_Variable::SolverMark), which counts
  // where m_all holds it there: a look-up reads the line of the variable's
  // fixed-or-free mark, which the solver reads of every variable anyway,
  // and one entry of this list, the variable and its place side by side, in
  // place of a table keyed by the objects' addresses (a line of its own for
  // each object, scattered over a table as large as the objects are many).
  static constexpr int kFixedVariable = -1;
  static constexpr int kNotAVariable = -2;
  struct Found {
    KX_VarParam* var;
    int place;
    bool real;  // var is a KX_REALVARIABLE
    KX_REALVARIABLE* Real() const { return real ? static_cast<KX_REALVARIABLE*>(var) : nullptr; }
  };
  std::vector<Found> m_all;
  // The place of a variable of the problem (a free one's among the
  // unknowns, or kFixedVariable), kNotAVariable for any other object
  // (neither a variable the solver varies, nor found by the collection).
  int PlaceOf(KX_VarParam* v) const {
    const KX_Variable* var = AsVariable(v);
    return var ? MarkedPlace(var) : kNotAVariable;
  }
  // The same for a variable: its mark's place where the mark is this
  // solve's.
  int MarkedPlace(const KX_Variable* var) const {
    const std::uint32_t mark = var->SolverMark();
    if (mark >= m_all.size()) return kNotAVariable;
    const Found& found = m_all[mark];
    return found.var == var ? found.place : kNotAVariable;
  }
  // The place of a free variable among the unknowns, else -1.
  int UnknownOf(const KX_VarParam* v) const { return std::max(PlaceOf(const_cast<KX_VarParam*>(v)), -1); }
  std::vector<Unknown> m_unknowns;
  // Each unknown's floor of its scale (Unknown::scale), in the unknowns'
  // order: what the row scales read for every partial, eight to a line of
  // memory where an unknown's record takes half a line.
  std::vector<double> m_floor;
  // The unknowns' values, in their order: what the tapes, the row scales and
  // the merits read, one array in place of the variables' objects scattered
  // over the heap. Every change of an unknown goes to both (SetUnknown), or
  // to the object when its block ends (m_deferFor); each pass reads the
  // objects again before it starts (but the first: ReadUnknowns read them).
  // An unknown no equation mentions holds 0 until a pass reads its object:
  // the first pass reads only the values of the unknowns its equations use.
  mutable std::vector<double> m_value;
  void SetUnknown(int j, double x) const {
    m_value[static_cast<std::size_t>(j)] = x;
    m_unknowns[static_cast<std::size_t>(j)].var->SetNumericValue(x);
  }
  // While a coupled block is solved, its variables' objects are read only
  // by its procedure equations (each from the variables it lists) and by
  // the IFs' conditions; its tree equations read m_value through their
  // tapes. Its trial points and steps then write the objects of those
  // variables alone (m_direct: their places in the block), and every other
  // object once, from m_value, when the block ends (WriteBack). A large
  // block's objects lie scattered over the heap, and each trial point wrote
  // every one.
  mutable const std::vector<int>* m_deferFor = nullptr;  // the block's variables, while writes wait
  mutable std::vector<int> m_direct;
  mutable bool m_writesPending = false;
  void DeferWrites(const std::vector<Row>& rows, const Block& block) const;
  void WriteBack(const Block& block) const;
  // The unknowns each equation sent mentions, one list after another, the
  // models' equations in the report's order: equation k of a model whose
  // first equation is the f-th sent has
  // m_uses[m_useStart[f + k] .. m_useStart[f + k + 1]).
  // The rows of every pass are made from them, not from the trees again.
  std::vector<int> m_uses;
  std::vector<std::size_t> m_useStart;
  // The tree nodes of each equation sent, in the same order (0 for a
  // procedure equation): what its tape takes.
  std::vector<std::uint32_t> m_treeNodes;
  // The same for each variable leaf of a tree equation, in the tree's order:
  // its place among the unknowns, or -1 (a fixed variable, or none). The
  // tapes are laid out from these, not by looking each leaf up again.
  std::vector<int> m_leafUses;
  std::vector<std::size_t> m_leafStart;
  // The objects of the tree equations' leaves that are neither unknowns nor
  // texts (fixed variables and parameters), one per leaf, in the leaves'
  // order: leaf g of them has the place m_unknowns.size() + g in m_value,
  // where each pass reads its value at its start (ReadGivenValues). A large
  // block's evaluations read them there, at every point, in place of the
  // objects spread over the heap (a miss of the caches and of the address
  // translation for each).
  std::vector<KX_VarParam*> m_given;
  void ReadGivenValues() const;
  // The rows of the models that send no conditions, in the report's order,
  // and for each model that sends conditions, in the same order, how many
  // of those rows come before its own, the model, and the place of its
  // first equation among every equation sent.
  std::vector<Row> m_fixedRows;
  struct Conditioned {
    std::size_t rowsBefore;
    KX_ModelType* model;
    std::size_t firstEquation;
  };
  std::vector<Conditioned> m_conditionedAt;
  std::vector<int> m_local;    // unknown -> its place in the block being solved, or -1
  std::vector<bool> m_unused;  // unknowns no equation in force mentions
  // For each row of the last pass, where its block was met: |residual| and
  // the scaled residual the tolerance judged at the point the block ended
  // on, and whether it was met. A met block's point is not moved by the
  // blocks after it, which solve other variables, so these are the sizes
  // Measure would find there.
  std::vector<double> m_metResidual, m_metScaled;
  std::vector<bool> m_met;
  int m_steps = 0;             // steps taken, over every block and pass
  int m_coupledSteps = 0;      // of which in blocks of more than one equation
  int m_coupledTrials = 0;     // trial points evaluated in blocks of more than one equation
  // The conditions of the tree's IFs, and for each unknown the conditions
  // that use it: after each step the conditions its variables touch are
  // evaluated again.
  std::vector<Watched> m_watched;
  // Those pairs (unknown, condition), each once, in the order of the
  // unknowns and then of the conditions: a few unknowns of a large problem
  // have conditions, where a list for every unknown took one record apiece,
  // zeroed and freed at every pass.
  std::vector<std::pair<int, int>> m_watchedBy;
  // The conditions that use unknown j, in their order.
  std::pair<const std::pair<int, int>*, const std::pair<int, int>*> WatchersOf(int j) const {
    const auto range = std::equal_range(m_watchedBy.begin(), m_watchedBy.end(), j, WatchedUnknown());
    return {m_watchedBy.data() + (range.first - m_watchedBy.begin()),
            m_watchedBy.data() + (range.second - m_watchedBy.begin())};
  }
  struct WatchedUnknown {
    bool operator()(const std::pair<int, int>& p, int j) const { return p.first < j; }
    bool operator()(int j, const std::pair<int, int>& p) const { return j < p.first; }
  };
  // The watched conditions a look of ConditionsMoved has evaluated.
  mutable Stamps m_looked;
  // For each equation inside an IF, the unknowns of the conditions that
  // choose it (every enclosing IF's).
  std::unordered_map<const SentEquation*, std::vector<int>> m_choosers;
  // The tree equations' tapes, each made on its first use; each equation's
  // tape by its row's key (-1: none yet); and the scratch of laying one out
  // and of taking its partials.
  mutable EquationTapes m_tapes;
  mutable std::vector<int> m_tapeOf;
  mutable std::vector<int> m_slotOf, m_leafSlots;
  mutable std::vector<double> m_partials;
  // Gradient's place of each unknown in the row it is making (-1: none),
  // and its room for a procedure equation's variables and derivatives.
  mutable std::vector<int> m_entryOf;
  mutable std::vector<KX_VarParam*> m_procedureVars;
  mutable std::vector<double> m_procedureDerivatives;
  // Each procedure equation's variables as Gradient last found them, by
  // the row's key (m_derivativeMapAt: where its list starts in
  // m_derivativeMap, -1 before its first derivatives): a head with the
  // count of variables (in `unknown`) and of the row's entries (in
  // `entry`), then for each variable its unknown (-1: none), the place of
  // its entry in the row's partials and whether that entry starts there (a
  // variable listed again adds to it).
  // The variables are looked up once a solve, not at every linearisation:
  // each look-up reads the variable's mark and two lists at places spread
  // over all the problem's variables.
  struct DerivativePlace {
    const KX_VarParam* var;
    int unknown;
    int entry;
    bool first;
  };
  mutable std::vector<DerivativePlace> m_derivativeMap;
  mutable std::vector<int> m_derivativeMapAt;
  // The row's list of places for these variables, made again where they
  // are not the ones it was made for; how many entries the row has.
  const DerivativePlace* DerivativePlaces(const Row& row, const std::vector<KX_VarParam*>& vars,
                                          std::size_t& entries) const;
  kvt::MemoryClaim m_claim;  // what the solve's storage takes, held while it lives
};

int System::Consider(KX_VarParam* v) {
  // Each variable is taken once (the leaves of the trees name the same
  // variables many times over); an object of any other kind is none of the
  // problem's, told from its kinds each time it is looked at. (The kinds
  // are read from the object's first line, the mark from the line of its
  // fixed-or-free mark, both asked for ahead of their turn.)
  if (!v) return -1;
  auto* real = AsRealVariable(v);
  KX_Variable* var = real ? real : AsVariable(v);
  if (!var) return -1;
  return Take(v, var, real);
}

int System::Take(KX_VarParam* v, KX_Variable* var, KX_REALVARIABLE* real) {
  const int place = MarkedPlace(var);
  if (place != kNotAVariable) return std::max(place, -1);
  // A real variable, most of them, is a variable the solver varies. Any
  // other variable is asked whether it is one.
  if (!real && !var->IsSolverVariable()) return -1;
  var->SetSolverMark(static_cast<std::uint32_t>(m_all.size()));
  if (var->Spec() == KX_FIXED) {
    m_all.push_back(Found{v, kFixedVariable, real != nullptr});
    return -1;
  }
  // Its bounds, scale and value are read once the equations have been
  // walked, and only where one of them mentions it (ReadUnknowns).
  Unknown u;
  u.var = v;
  const int j = static_cast<int>(m_unknowns.size());
  m_all.push_back(Found{v, j, real != nullptr});
  m_unknowns.push_back(u);
  return j;
}

void System::ReadUnknowns() {
  // In a large problem many free variables are mentioned by no equation
  // (at 1000 trays 127,194 of the 218,395): they are left at their values,
  // and nothing reads their bounds, scale or value in the solve (a pass
  // reads the values of the unknowns its equations use, and every pass
  // after the first reads them all from the objects again). Their lines
  // are not read here. The unknowns mentioned are marked in m_local, whose
  // room is taken here for the solve (it is set to -1 after), so that the
  // solve's storage is had as before.
  const std::size_t n = m_unknowns.size();
  m_local.assign(n, 0);
  for (int j : m_uses) m_local[static_cast<std::size_t>(j)] = 1;
  m_floor.assign(n, Unknown().scale);
  m_value.assign(n, 0.0);
  auto mentioned = [&](const Found& f) { return f.place >= 0 && m_local[static_cast<std::size_t>(f.place)]; };
  // The unknowns mentioned, in their order (that of their variables), with
  // the lines read asked for twice kAhead of them ahead.
  const std::size_t all = m_all.size();
  std::size_t ahead = 0;  // the next entry of m_all to be asked for
  auto askAhead = [&] {
    while (ahead < all && !mentioned(m_all[ahead])) ++ahead;
    if (ahead == all) return;
    const Found& f = m_all[ahead++];
    if (const KX_REALVARIABLE* real = f.Real())
      real->PrefetchForSolver();
    else
      __builtin_prefetch(f.var);
  };
  for (std::size_t k = 0; k < 2 * kAhead; ++k) askAhead();
  for (const Found& f : m_all) {
    if (!mentioned(f)) continue;
    askAhead();
    const std::size_t j = static_cast<std::size_t>(f.place);
    Unknown& u = m_unknowns[j];
    // Bounds and scale are a real variable's (a variable of no other kind
    // has none), read from it directly rather than looked up by name; its
    // value directly too (KX_REALVARIABLE's NumericValue is its value, which
    // no class of variable may override: it is final).
    if (KX_REALVARIABLE* real = f.Real()) {
      u.lower = real->LOWER().v();
      u.upper = real->UPPER().v();
      const double scale = real->SCALE().v();
      if (std::isfinite(scale) && scale > 0.0) u.scale = scale;
      m_value[j] = real->v();
    } else {
      m_value[j] = f.var->NumericValue();
    }
    m_floor[j] = u.scale;
  }
}

void System::CollectVariables(std::vector<const KX_ModelType*>& conditioned) {
  // The tree's own variables, in the order the host drove the objects, then
  // any other variable the equations use (a global, a referenced member).
  // The same walk of the equations lists the unknowns each one mentions.
  // The variables' lists, and the unknowns' values and floors of their
  // scales: room for as many as there are objects, taken at once.
  m_all.reserve(m_report.objects.size());
  m_unknowns.reserve(m_report.objects.size());
  m_value.reserve(m_report.objects.size());
  m_floor.reserve(m_report.objects.size());
  // In a large problem most objects are out of the cache by now. The
  // records tell the variables (the only objects Consider takes) from the
  // rest, which are passed over unread; each variable's lines that Consider
  // reads (its mark and fixed or free; the first line of a variable of
  // another kind) are asked for twice kAhead variables ahead of its turn, as
  // its kind is known from its record. A real variable's first line is not
  // read at all: its record tells what its kinds would (Take). An unknown's
  // other lines are read after the walk of the equations, where one of them
  // mentions it (ReadUnknowns).
  const std::vector<ObjectRecord>& records = m_report.objects;
  const std::size_t objects = records.size();
  std::size_t ahead = 0;  // the next record whose variable is to be asked for
  auto askAhead = [&] {
    while (ahead < objects && records[ahead].kind == ObjectRecord::Kind::Other) ++ahead;
    if (ahead == objects) return;
    const ObjectRecord& r = records[ahead++];
    KX_Containable* object = r.object;
    if (r.kind == ObjectRecord::Kind::RealVariable) {
      static_cast<const KX_REALVARIABLE*>(object)->PrefetchFixedOrFree();
      return;
    }
    __builtin_prefetch(object);
    if (r.kind == ObjectRecord::Kind::Variable) static_cast<const KX_Variable*>(object)->PrefetchFixedOrFree();
  };
  // The models, in the records' order, for the walk of their equations
  // (a few hundredths of the records).
  std::vector<KX_ModelType*> models;
  for (std::size_t k = 0; k < 2 * kAhead; ++k) askAhead();
  for (std::size_t i = 0; i < objects; ++i) {
    const ObjectRecord& r = records[i];
    if (r.model) models.push_back(r.model);
    if (r.kind == ObjectRecord::Kind::Other) continue;
    askAhead();
    if (r.kind == ObjectRecord::Kind::RealVariable) {
      KX_REALVARIABLE* real = static_cast<KX_REALVARIABLE*>(static_cast<KX_Containable*>(r.object));
      Take(real, real, real);
    } else if (auto* v = AsVarParam(r.object)) {
      Consider(v);
    }
  }
  // Room for the rows of every equation the drive counted, at once.
  m_fixedRows.reserve(static_cast<std::size_t>(std::max(m_report.equations, 0)));
  // A list's start for every equation sent, and the unknowns each mentions
  // (at most its nonzeros), with their room taken at once where they grew
  // by doubling.
  const std::size_t sent = static_cast<std::size_t>(std::max(m_report.equations, 0));
  m_useStart.reserve(sent + 1);
  m_leafStart.reserve(sent + 1);
  m_treeNodes.reserve(sent);
  m_uses.reserve(static_cast<std::size_t>(std::max(m_report.nonzeros, 0)));
  m_useStart.assign(1, 0);
  m_leafStart.assign(1, 0);
  std::vector<KX_VarParam*> vars;
  // A procedure that writes its inputs back after its calls can change a
  // fixed variable in the middle of a pass: its value is then read from its
  // object at each evaluation, as any leaf's was.
  const bool givenLeaves = !KX_ProcedureType::PostsetInputs();
  // The unknowns an equation has listed, so that it lists each once.
  Stamps listed;
  // A model's lists of equations and conditions (which lie together in it)
  // are asked for kAhead models ahead of its turn.
  for (std::size_t o = 0; o < models.size(); ++o) {
    if (o + kAhead < models.size()) __builtin_prefetch(&models[o + kAhead]->SentEquations());
    KX_ModelType* model = models[o];
    const std::size_t firstEquation = m_useStart.size() - 1;
    const std::vector<SentEquation>& equations = model->SentEquations();
    // A model without conditions has the same equations in force in every
    // pass: its rows are made here, where the model is at hand (their lists
    // of unknowns are set after this walk).
    if (!model->SentConditions().empty()) {
      conditioned.push_back(model);
      m_conditionedAt.push_back({m_fixedRows.size(), model, firstEquation});
    } else {
      for (const SentEquation* e : model->ActiveEquations())
        m_fixedRows.push_back(
            Row{model, e, UnknownList(), firstEquation + static_cast<std::size_t>(e - equations.data()), e->procedure});
    }
    // The model's variable leaves are asked for ahead of their look-ups,
    // across its equations (a tree holds a few leaves only), kLeavesAhead
    // leaves ahead: a variable's line of its mark, as the leaf tells what
    // its object is; the first line of an object the leaf does not tell.
    // Any other object is not read.
    LeavesAhead ahead(equations);
    auto askAhead = [&](std::size_t leaves) {
      for (std::size_t k = 0; k < leaves; ++k) {
        const TreeNode* n = ahead.Next();
        if (!n) return;
        if (n->leaf == TreeNode::Leaf::Variable || n->leaf == TreeNode::Leaf::RealVariable)
          static_cast<const KX_Variable*>(n->var)->PrefetchFixedOrFree();
        else if (n->leaf == TreeNode::Leaf::Unrecorded)
          __builtin_prefetch(n->var);
      }
    };
    askAhead(kLeavesAhead);
    for (const auto& e : equations) {
      listed.Start();
      auto list = [&](int j) {
        if (j < 0) return j;
        listed.Cover(m_unknowns.size());
        if (listed.Put(static_cast<std::size_t>(j))) m_uses.push_back(j);
        return j;
      };
      if (e.procedure) {
        vars.clear();
        e.procedure->EquationVariables(vars);
        for (KX_VarParam* v : vars)
          if (const KX_Variable* var = AsVariable(v)) var->PrefetchFixedOrFree();
        for (KX_VarParam* v : vars) list(Consider(v));
      } else {
        for (const TreeNode& n : e.tree) {
          if (n.kind != TreeNode::Var) continue;
          askAhead(1);
          int j = list(ConsiderLeaf(n));
          // A fixed variable's or a parameter's number is given a place
          // after the unknowns (numbered once they are all found), from
          // which its tape reads it (the object holds no text: told by the
          // leaf, or asked here, not as the tape is laid out).
          if (j < 0 && n.var && givenLeaves && !LeafIsText(n)) {
            j = -2 - static_cast<int>(m_given.size());
            m_given.push_back(n.var);
          }
          m_leafUses.push_back(j);
        }
      }
      m_useStart.push_back(m_uses.size());
      m_leafStart.push_back(m_leafUses.size());
      m_treeNodes.push_back(e.procedure ? 0u : static_cast<std::uint32_t>(e.tree.size()));
    }
  }
  for (Row& row : m_fixedRows)
    row.unknowns = UnknownList(m_uses.data() + m_useStart[row.key], m_useStart[row.key + 1] - m_useStart[row.key]);
  ReadUnknowns();
  m_local.assign(m_unknowns.size(), -1);
  m_unused.assign(m_unknowns.size(), false);
  const int unknowns = static_cast<int>(m_unknowns.size());
  for (int& j : m_leafUses)
    if (j <= -2) j = unknowns + (-2 - j);
  m_value.resize(m_unknowns.size() + m_given.size(), 0.0);
  // The unknowns are solver variables, each a number, and so are the given
  // leaves' objects.
  m_tapes.ReadUnknownsFrom(m_value.data(), true);
}

// The unknowns of the conditions that choose each equation of an IF's
// branches (the structure of IFs is fixed for a solve; their values are not).
void System::CollectChoosers(const std::vector<const KX_ModelType*>& conditioned) {
  // A list is made without duplicates through the set of its members.
  Stamps members;
  members.Cover(m_unknowns.size());
  for (const KX_ModelType* model : conditioned) {
    const std::vector<SentCondition>& conditions = model->SentConditions();
    const std::vector<SentEquation>& equations = model->SentEquations();
    for (const SentCondition& c : conditions) {
      std::vector<int> uses;
      members.Start();
      for (const auto& n : c.tree) {
        if (n.kind != TreeNode::Var) continue;
        const int j = UnknownOf(n.var);
        if (j >= 0 && members.Put(static_cast<std::size_t>(j))) uses.push_back(j);
      }
      if (uses.empty()) continue;
      // Every equation of either branch, nested IFs' included.
      std::vector<const SentItem*> pending;
      for (const auto* branch : {&c.thenItems, &c.elseItems})
        for (const SentItem& item : *branch) pending.push_back(&item);
      while (!pending.empty()) {
        const SentItem* item = pending.back();
        pending.pop_back();
        if (item->isIf) {
          const SentCondition& inner = conditions[static_cast<std::size_t>(item->ref)];
          for (const auto* branch : {&inner.thenItems, &inner.elseItems})
            for (const SentItem& nested : *branch) pending.push_back(&nested);
          continue;
        }
        std::vector<int>& by = m_choosers[&equations[static_cast<std::size_t>(item->ref)]];
        if (by.empty()) {
          by = uses;
          continue;
        }
        members.Start();
        for (int j : by) members.Put(static_cast<std::size_t>(j));
        for (int j : uses)
          if (members.Put(static_cast<std::size_t>(j))) by.push_back(j);
      }
    }
  }
}

bool System::ClaimStorage(const std::vector<Row>& rows, SolveResult& result) {
  const TapeSize tapes = TapeSizeOf(rows, m_treeNodes);
  const long long nodes = static_cast<long long>(tapes.nodes);
  long long entries = 0;
  for (const Row& row : rows) entries += static_cast<long long>(row.unknowns.size());
  const long long equations = static_cast<long long>(rows.size() + m_unknowns.size());
  const long long bytes = MemoryOf(nodes, static_cast<long long>(EquationTapes::kBytesPerNode)) +
                          MemoryOf(entries, kBytesPerEntry) + MemoryOf(equations, kBytesPerEquation);
  if (bytes > m_claim.Bytes()) {
    const std::string what = "the solve of " + Counted(static_cast<int>(rows.size()), "equation", "equations") +
                             " with " + std::to_string(entries) + " nonzeros and " + std::to_string(nodes) +
                             " tree nodes";
    try {
      m_claim.Grow(bytes - m_claim.Bytes(), what);
    } catch (const LimitExceeded& e) {
      result.status = SolveStatus::OutOfMemory;
      result.message = e.what();
      return false;
    }
  }
  // What is claimed is made room for: the tapes of the rows.
  m_tapes.Reserve(tapes.nodes, tapes.trees);
  return true;
}

void System::ReserveTapes(const std::vector<Row>& rows) {
  const TapeSize tapes = TapeSizeOf(rows, m_treeNodes);
  m_tapes.Reserve(tapes.nodes, tapes.trees);
}

std::vector<Row> System::ActiveRows() const {
  // Room for every equation sent, the most that can be in force, at once
  // (doubled up to it, a large system's rows were copied and their storage
  // taken afresh several times over).
  std::vector<Row> rows;
  rows.reserve(m_useStart.size() - 1);
  // The rows of the models without conditions, made once, between those of
  // the models with conditions, in the report's order of the models.
  std::size_t from = 0;
  for (const Conditioned& c : m_conditionedAt) {
    rows.insert(rows.end(), m_fixedRows.data() + from, m_fixedRows.data() + c.rowsBefore);
    from = c.rowsBefore;
    KX_ModelType* model = c.model;
    const SentEquation* sent = model->SentEquations().data();
    for (const SentEquation* e : model->ActiveEquations()) {
      const std::size_t k = c.firstEquation + static_cast<std::size_t>(e - sent);
      rows.push_back(Row{model, e, UnknownList(m_uses.data() + m_useStart[k], m_useStart[k + 1] - m_useStart[k]), k,
                         e->procedure});
    }
  }
  rows.insert(rows.end(), m_fixedRows.data() + from, m_fixedRows.data() + m_fixedRows.size());
  DropIdleJoins(rows);
  return rows;
}

// A connection's equation between two free variables that no other
// equation in force uses determines neither of them: it is set aside and
// both stay as they are (a stream joins two ports, and the equations of
// neither end use that quantity of the stream).
void System::DropIdleJoins(std::vector<Row>& rows) const {
  std::vector<int> uses(m_unknowns.size(), 0);
  for (const Row& row : rows)
    for (int j : row.unknowns) ++uses[static_cast<std::size_t>(j)];
  // The equation sent is read last, for the few rows the counts leave (its
  // record lies apart from the row's, out of the cache for most).
  auto idle = [&](const Row& row) {
    return row.unknowns.size() == 2 && uses[static_cast<std::size_t>(row.unknowns[0])] == 1 &&
           uses[static_cast<std::size_t>(row.unknowns[1])] == 1 && row.eq->joins;
  };
  rows.erase(std::remove_if(rows.begin(), rows.end(), idle), rows.end());
}

bool System::Residual(const Row& row, double& value) const {
  if (row.procedure) {
    const bool ok = row.procedure->EquationResidual(value);
    return ok && std::isfinite(value);
  }
  return m_tapes.Evaluate(TapeOf(row), value);
}

int System::LayOutTape(const Row& row) const {
  if (m_tapeOf.size() <= row.key) m_tapeOf.resize(m_useStart.size(), -1);
  int& tape = m_tapeOf[row.key];
  // Each variable leaf's partial goes to its unknown's place in the row's
  // list (the list holds each unknown once); m_slotOf holds those places
  // for the row's unknowns while the tape is laid out, -1 elsewhere.
  if (m_slotOf.size() != m_unknowns.size()) m_slotOf.assign(m_unknowns.size(), -1);
  for (std::size_t k = 0; k < row.unknowns.size(); ++k)
    m_slotOf[static_cast<std::size_t>(row.unknowns[k])] = static_cast<int>(k);
  // The leaves' places among the unknowns are read where the collecting
  // walk left them.
  const int* leafUnknowns = m_leafUses.data() + m_leafStart[row.key];
  const std::size_t leaves = m_leafStart[row.key + 1] - m_leafStart[row.key];
  if (m_leafSlots.size() < leaves) m_leafSlots.resize(leaves);
  const int unknowns = static_cast<int>(m_unknowns.size());
  for (std::size_t k = 0; k < leaves; ++k) {
    const int j = leafUnknowns[k];
    m_leafSlots[k] = j >= 0 && j < unknowns ? m_slotOf[static_cast<std::size_t>(j)] : -1;
  }
  for (int j : row.unknowns) m_slotOf[static_cast<std::size_t>(j)] = -1;
  tape = m_tapes.Add(row.eq->tree, m_leafSlots.data(), leaves, leafUnknowns, leaves);
  return tape;
}

void System::TapePartials(const Row& row, SparseRow& partials) const {
  // The scratch only grows (Partials sets every slot it is given): sized to
  // each row in turn, it was filled with zeros wherever a row had more
  // unknowns than the one before.
  const std::size_t slots = row.unknowns.size();
  if (m_partials.size() < slots) m_partials.resize(slots);
  m_tapes.Partials(TapeOf(row), m_partials.data(), slots);
  // Sized once to the row's unknowns (a row's list grown entry by entry
  // took its storage afresh two or three times over in a large block).
  partials.resize(row.unknowns.size());
  for (std::size_t k = 0; k < row.unknowns.size(); ++k) partials[k] = {row.unknowns[k], m_partials[k]};
}

bool System::TreeResidual(const Row& row, double& value, SparseRow& partials) const {
  const bool ok = m_tapes.Evaluate(TapeOf(row), value);
  TapePartials(row, partials);
  return ok;
}

// Where the operator's derivative is not finite (a square root at zero), a
// one-sided difference from the residual f0 gives the steep but finite
// slope; false where that cannot be had.
// The differences evaluate the tape at other points: it is evaluated at
// the point again after them, so that its values (which the size of the
// equation's terms is read from) are the point's.
bool System::MendPartials(const Row& row, bool residualOk, double f0, SparseRow& partials) const {
  bool moved = false, ok = true;
  for (auto& [j, d] : partials) {
    if (std::isfinite(d)) continue;
    moved = moved || residualOk;
    if (!(residualOk && Difference(row, j, f0, d))) {
      ok = false;
      break;
    }
  }
  double f = 0.0;
  if (moved) Residual(row, f);
  return ok;
}

bool System::Gradient(const Row& row, SparseRow& out) const {
  out.clear();
  if (!row.procedure) {
    // Every partial in one walk of the tree.
    double f0 = 0.0;
    const bool residualOk = TreeResidual(row, f0, out);
    return MendPartials(row, residualOk, f0, out);
  }
  // A procedure equation: its own derivatives when it gives them for every
  // variable it lists, else forward differences of its residual.
  KX_EquationType* proc = row.procedure;
  std::vector<KX_VarParam*>& vars = m_procedureVars;
  proc->EquationVariables(vars);
  std::vector<double>& d = m_procedureDerivatives;
  // The row lists each of its unknowns once.
  out.reserve(row.unknowns.size());
  if (proc->EquationDerivatives(d) && d.size() == vars.size()) {
    // A variable listed in several places has its entries summed into the
    // place it first has in the row (in the order of the variables' first
    // places); the entries made before a derivative that is not finite are
    // what the row keeps.
    std::size_t entries = 0;
    const DerivativePlace* place = DerivativePlaces(row, vars, entries);
    out.resize(entries);
    std::size_t made = 0;
    for (std::size_t k = 0; k < vars.size(); ++k) {
      const DerivativePlace& p = place[k];
      if (p.unknown < 0) continue;
      if (!std::isfinite(d[k])) {
        out.resize(made);
        return false;
      }
      auto& e = out[static_cast<std::size_t>(p.entry)];
      if (p.first) {
        e = {p.unknown, d[k]};
        ++made;
      } else {
        e.second += d[k];
      }
    }
    return true;
  }
  double f0 = 0.0;
  if (!Residual(row, f0)) return false;
  for (int j : row.unknowns) {
    double d = 0.0;
    if (!Difference(row, j, f0, d)) return false;
    out.emplace_back(j, d);
  }
  return true;
}

const System::DerivativePlace* System::DerivativePlaces(const Row& row, const std::vector<KX_VarParam*>& vars,
                                                       std::size_t& entries) const {
  if (m_derivativeMapAt.size() <= row.key) m_derivativeMapAt.resize(m_useStart.size(), -1);
  int& at = m_derivativeMapAt[row.key];
  // The row's list starts with how many variables it was made for and how
  // many entries they give; where they are these variables, it stands.
  if (at >= 0) {
    const DerivativePlace& head = m_derivativeMap[static_cast<std::size_t>(at)];
    const DerivativePlace* place = &head + 1;
    bool same = head.unknown == static_cast<int>(vars.size());
    for (std::size_t k = 0; k < vars.size() && same; ++k) same = place[k].var == vars[k];
    if (same) {
      entries = static_cast<std::size_t>(head.entry);
      return place;
    }
  }
  at = static_cast<int>(m_derivativeMap.size());
  m_derivativeMap.push_back(DerivativePlace{nullptr, static_cast<int>(vars.size()), 0, false});
  if (m_entryOf.size() < m_unknowns.size()) m_entryOf.resize(m_unknowns.size(), -1);
  int count = 0;
  for (KX_VarParam* v : vars) {
    const int j = UnknownOf(v);
    DerivativePlace p{v, j, -1, false};
    if (j >= 0) {
      int& entry = m_entryOf[static_cast<std::size_t>(j)];
      p.first = entry < 0;
      if (p.first) entry = count++;
      p.entry = entry;
    }
    m_derivativeMap.push_back(p);
  }
  DerivativePlace& head = m_derivativeMap[static_cast<std::size_t>(at)];
  head.entry = count;
  const DerivativePlace* place = &head + 1;
  for (std::size_t k = 0; k < vars.size(); ++k)
    if (place[k].first) m_entryOf[static_cast<std::size_t>(place[k].unknown)] = -1;
  entries = static_cast<std::size_t>(count);
  return place;
}

// Forward difference of a residual (f0 at the current values) in one
// unknown, stepping inside the bounds (backwards at the upper one); the
// unknown keeps its value.
bool System::Difference(const Row& row, int j, double f0, double& derivative) const {
  const Unknown& u = m_unknowns[j];
  const double x = m_value[static_cast<std::size_t>(j)];
  double f1 = 0.0;
  const double h = std::sqrt(DBL_EPSILON) * std::max(std::fabs(x), u.scale);
  const double xh = x + h <= u.upper ? x + h : x - h;
  SetUnknown(j, xh);
  const bool ok = Residual(row, f1);
  SetUnknown(j, x);
  derivative = (f1 - f0) / (xh - x);
  return ok && std::isfinite(derivative);
}

// The size of a residual's terms: its largest derivative times the size of
// the variable, so that residuals of any units compare.
double System::RowScale(const SparseRow& g) const {
  double r = 0.0;
  for (const auto& e : g) {
    const std::size_t j = static_cast<std::size_t>(e.first);
    r = std::max(r, std::fabs(e.second) * std::max(std::fabs(m_value[j]), m_floor[j]));
  }
  return std::isfinite(r) && r > 0.0 ? r : 1.0;
}

// The residual against the smaller of the row's scale and the size of its
// terms at the point (a tree's from the values its tape's evaluation at
// the point left, EquationTapes::TermSize; a procedure's terms are its residual and
// each unknown's part of it, |dF/dx| |x|). The row's scale alone is not a
// test of being solved: the floor SCALE puts under a variable's size (1 by
// default, or what a user sets) makes it as large as a partial derivative
// times that floor, and a residual far from zero then passes it. The size
// of the terms holds no scale, so a scale changes the steps, never what
// counts as solved. A row whose terms are all zero is met only at zero.
double System::Unmet(const Row& row, double f, const SparseRow& g, double rowScale) const {
  double terms = 0.0;
  if (row.procedure) {
    terms = std::fabs(f);
    for (const auto& e : g) terms += std::fabs(e.second) * std::fabs(m_value[static_cast<std::size_t>(e.first)]);
  } else {
    terms = m_tapes.TermSize(TapeOf(row));
  }
  const double size = std::min(rowScale, terms);
  if (std::fabs(f) == 0.0) return 0.0;
  return size > 0.0 && std::isfinite(size) ? std::fabs(f) / size : HUGE_VAL;
}

// Sizes of the residuals that can be evaluated at the current values.
void System::Measure(const std::vector<Row>& rows, SolveResult& result) const {
  result.residualNorm = result.scaledResidualNorm = 0.0;
  SparseRow g;
  for (const Row& row : rows) {
    double f = 0.0;
    if (!ResidualFirst(row, f, g)) continue;
    const bool derivatives = DerivativesAfter(row, f, g);
    result.residualNorm = std::max(result.residualNorm, std::fabs(f));
    result.scaledResidualNorm = std::max(result.scaledResidualNorm, derivatives ? Unmet(row, f, g) : std::fabs(f));
  }
}

bool System::MetAsSolved(const std::vector<Row>& rows) const {
  // A procedure that writes its inputs back after its calls (PostsetInputs)
  // may move the variables of a block met before it: then every row is
  // evaluated at the point reached.
  return !KX_ProcedureType::PostsetInputs() && m_met.size() == rows.size() &&
         std::all_of(m_met.begin(), m_met.end(), [](bool m) { return m; });
}

void System::MeasureMet(const std::vector<Row>& rows, SolveResult& result) const {
  result.residualNorm = result.scaledResidualNorm = 0.0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    result.residualNorm = std::max(result.residualNorm, m_metResidual[i]);
    result.scaledResidualNorm = std::max(result.scaledResidualNorm, m_metScaled[i]);
  }
}

std::string System::RowName(const Row& row) const {
  return row.model->FullName() + "." + row.eq->label + " (equation " + std::to_string(row.eq->index) + ")";
}

template <class Name>
std::string System::Names(const std::vector<Name>& names) const {
  std::string s;
  const std::size_t shown = std::min(names.size(), static_cast<std::size_t>(std::max(m_options.namesInMessage, 1)));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i) s += ", ";
    s.append(names[i].data(), names[i].size());
  }
  if (names.size() > shown) s += " and " + std::to_string(names.size() - shown) + " more";
  return s;
}

std::string System::Where() const {
  return m_steps == 0 ? std::string("at the starting point") : "at iteration " + std::to_string(m_steps);
}

// Matches each equation to a free variable of its own (augmenting paths,
// after a first greedy pass); false (with the report) when the equations and
// the variables they use do not pair up. The equations and variables a
// largest matching leaves over are the ones named. rowOf: unknown -> row.
bool System::Match(const std::vector<Row>& rows, const std::vector<int>& used, std::vector<int>& rowOf,
                   SolveResult& result) const {
  const int m = static_cast<int>(rows.size());
  rowOf.assign(m_unknowns.size(), -1);
  std::vector<int> colOf(static_cast<std::size_t>(m), -1);
  for (int i = 0; i < m; ++i)
    for (int j : rows[i].unknowns)
      if (rowOf[j] < 0) {
        rowOf[j] = i;
        colOf[i] = j;
        break;
      }
  // Depth-first search for an augmenting path from each row left over, kept
  // on an explicit stack: (row, next of its unknowns to try). Each row the
  // search reaches is first looked along for an unknown still unmatched,
  // from where its last look stopped (an unknown once matched stays
  // matched), so that the paths stay short and the search does not walk
  // the whole system for each row left over.
  std::vector<std::size_t> looked(static_cast<std::size_t>(m), 0);
  auto unmatchedOf = [&](int i) {
    const UnknownList& unknowns = rows[i].unknowns;
    for (std::size_t& k = looked[static_cast<std::size_t>(i)]; k < unknowns.size(); ++k)
      if (rowOf[unknowns[k]] < 0) return unknowns[k++];
    return -1;
  };
  // The searches go in phases: an unknown a search of the phase has been
  // through is not entered again in that phase (a search that failed from
  // it would fail again while the matching stands, and one that succeeded
  // used it), so a phase walks each row and unknown at most once, where a
  // search per row left over, each free to walk the whole system again,
  // costs the square of a long column's size. A phase that augments no
  // path ends the matching: all its searches failed on the same matching,
  // so no augmenting path is left.
  std::vector<int> stamp(m_unknowns.size(), -1);
  std::vector<std::pair<int, std::size_t>> stack;
  for (int phase = 0, augmented = 1; augmented; ++phase) {
    augmented = 0;
    for (int start = 0; start < m; ++start) {
      if (colOf[start] >= 0) continue;
      stack.assign(1, {start, 0});
      int freeCol = unmatchedOf(start);
      while (!stack.empty() && freeCol < 0) {
        auto& top = stack.back();
        const Row& row = rows[top.first];
        if (top.second >= row.unknowns.size()) {
          stack.pop_back();
          continue;
        }
        const int j = row.unknowns[top.second++];
        if (stamp[j] == phase) continue;
        stamp[j] = phase;
        if (rowOf[j] < 0) {
          freeCol = j;
        } else {
          stack.emplace_back(rowOf[j], 0);
          freeCol = unmatchedOf(rowOf[j]);
        }
      }
      if (freeCol < 0) continue;
      // Flip the path: each row on it takes the unknown its successor was
      // matched to (the last row the free unknown found).
      int j = freeCol;
      for (std::size_t k = stack.size(); k-- > 0;) {
        const int i = stack[k].first;
        const int previous = colOf[i];
        rowOf[j] = i;
        colOf[i] = j;
        j = previous;
      }
      augmented = 1;
    }
  }
  std::vector<std::string> spareRows, spareVars;
  for (int i = 0; i < m; ++i)
    if (colOf[i] < 0) spareRows.push_back(RowName(rows[i]));
  for (int j : used)
    if (rowOf[j] < 0) spareVars.push_back(UnknownName(j));
  if (spareRows.empty() && spareVars.empty()) return true;

  const int n = static_cast<int>(used.size());
  std::string text = Counted(m, "equation", "equations") + " in force for " +
                     Counted(n, "free variable", "free variables") + " they use";
  if (!spareRows.empty()) text += "; equations left without a free variable of their own: " + Names(spareRows);
  if (!spareVars.empty()) text += "; free variables no equation determines: " + Names(spareVars);
  Decompose(rows, used, rowOf, colOf, result);
  auto part = [&](const char* what, const StructuralPart& p) {
    if (p.equations.empty() && p.variables.empty()) return;
    text += "; " + std::string(what) + ": " + Counted(static_cast<int>(p.equations.size()), "equation", "equations") +
            " (" + Names(p.equations) + ") in " +
            Counted(static_cast<int>(p.variables.size()), "free variable", "free variables") +
            (p.variables.empty() ? std::string() : " (" + Names(p.variables) + ")");
  };
  part("over-determined", result.overDetermined);
  part("under-determined", result.underDetermined);
  result.status = m != n ? SolveStatus::NotSquare : SolveStatus::Singular;
  result.message = m != n ? text : "structurally singular: " + text;
  return false;
}

// The parts of a system whose equations and variables do not pair up, from
// a largest matching (Dulmage and Mendelsohn): the over-determined part is
// every equation an alternating path reaches from an equation left over
// (equation -> a variable it uses -> the equation matched to that variable)
// and the variables on those paths; it has more equations than variables,
// and any of its equations could be the one left over. The under-determined
// part is every variable reached the same way from a variable left over
// (variable -> an equation using it -> the variable matched to that
// equation) and the equations on those paths. What neither part holds pairs
// up. rowOf: unknown -> row, colOf: row -> unknown, -1 where unmatched.
void System::Decompose(const std::vector<Row>& rows, const std::vector<int>& used, const std::vector<int>& rowOf,
                       const std::vector<int>& colOf, SolveResult& result) const {
  const std::size_t m = rows.size();
  std::vector<std::vector<int>> usersOf(m_unknowns.size());
  for (std::size_t i = 0; i < m; ++i)
    for (int j : rows[i].unknowns) usersOf[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
  // One alternating search serves both parts: from the marked nodes of one
  // side to their neighbours on the other, and on through each neighbour's
  // match back to the first side.
  auto reach = [](std::vector<bool>& from, std::vector<bool>& to, auto&& neighbours, const std::vector<int>& matchOf) {
    std::vector<int> stack;
    for (std::size_t k = 0; k < from.size(); ++k)
      if (from[k]) stack.push_back(static_cast<int>(k));
    while (!stack.empty()) {
      const int a = stack.back();
      stack.pop_back();
      for (int b : neighbours(a)) {
        if (to[static_cast<std::size_t>(b)]) continue;
        to[static_cast<std::size_t>(b)] = true;
        const int k = matchOf[static_cast<std::size_t>(b)];
        if (k >= 0 && !from[static_cast<std::size_t>(k)]) from[static_cast<std::size_t>(k)] = true, stack.push_back(k);
      }
    }
  };
  auto part = [&](const std::vector<bool>& rowIn, const std::vector<bool>& varIn) {
    StructuralPart p;
    for (std::size_t i = 0; i < m; ++i)
      if (rowIn[i]) p.equations.push_back(RowName(rows[i]));
    for (int j : used)
      if (varIn[static_cast<std::size_t>(j)]) p.variables.push_back(UnknownName(j));
    return p;
  };
  auto unknownsOf = [&](int i) -> const UnknownList& { return rows[static_cast<std::size_t>(i)].unknowns; };
  auto equationsOf = [&](int j) -> const std::vector<int>& { return usersOf[static_cast<std::size_t>(j)]; };
  // Over-determined: from the equations left over.
  std::vector<bool> rowSeen(m, false), varSeen(m_unknowns.size(), false);
  for (std::size_t i = 0; i < m; ++i) rowSeen[i] = colOf[i] < 0;
  reach(rowSeen, varSeen, unknownsOf, rowOf);
  result.overDetermined = part(rowSeen, varSeen);
  // Under-determined: from the free variables left over.
  rowSeen.assign(m, false);
  varSeen.assign(m_unknowns.size(), false);
  for (int j : used) varSeen[static_cast<std::size_t>(j)] = rowOf[static_cast<std::size_t>(j)] < 0;
  reach(varSeen, rowSeen, equationsOf, colOf);
  result.underDetermined = part(rowSeen, varSeen);
}

// The strongly connected components of the equations (an equation leads to
// the equation matched to each variable it uses), in the order they can be
// solved: each after every component whose variables it uses (Tarjan's
// algorithm emits them in that order). Iterative, for systems of any size.
ComponentList System::Components(const std::vector<Row>& rows, const std::vector<int>& rowOf) const {
  const int m = static_cast<int>(rows.size());
  // The edges, each row's to the rows matched to its unknowns (its own and
  // the unmatched left out) in the order of its unknowns, laid out in one
  // walk of the rows in their order: the search jumps from row to row, and
  // reads each row's edges from here rather than its record and its list of
  // unknowns (two lines apiece, out of the cache in a large system).
  std::vector<int> edgeStart(static_cast<std::size_t>(m) + 1), edges;
  edges.reserve(m_uses.size());
  for (int i = 0; i < m; ++i) {
    edgeStart[static_cast<std::size_t>(i)] = static_cast<int>(edges.size());
    for (int j : rows[static_cast<std::size_t>(i)].unknowns) {
      const int k = rowOf[static_cast<std::size_t>(j)];
      if (k >= 0 && k != i) edges.push_back(k);
    }
  }
  edgeStart[static_cast<std::size_t>(m)] = static_cast<int>(edges.size());
  // A row's place in the search (-1: not reached yet) and the least place
  // it reaches. A row whose component is out has the place m, above every
  // place: it lowers no row's least place, as a row off the stack must not.
  std::vector<int> index(static_cast<std::size_t>(m), -1), low(static_cast<std::size_t>(m), 0);
  std::vector<int> stack;
  stack.reserve(static_cast<std::size_t>(m));
  ComponentList out;
  out.rows.reserve(static_cast<std::size_t>(m));
  // A component's rows in ascending order. A large component whose rows lie
  // close together (a column's coupled block holds half the rows of the
  // system) is read out of a mark per row over the span of its rows, in
  // time linear in that span; the others are sorted.
  std::vector<bool> marked;
  auto ascending = [&](int* first, int* last) {
    const std::size_t size = static_cast<std::size_t>(last - first);
    if (size < 2) return;
    const auto [lo, hi] = std::minmax_element(first, last);
    const std::size_t base = static_cast<std::size_t>(*lo), span = static_cast<std::size_t>(*hi - *lo) + 1;
    if (size < 64 || span > 8 * size) {
      std::sort(first, last);
      return;
    }
    if (marked.size() < span) marked.resize(span);
    for (int* i = first; i != last; ++i) marked[static_cast<std::size_t>(*i) - base] = true;
    int* to = first;
    for (std::size_t k = 0; k < span; ++k)
      if (marked[k]) {
        marked[k] = false;
        *to++ = static_cast<int>(base + k);
      }
  };
  int counter = 0;
  // The search's path, (row, next of its edges to look along), kept from
  // one root to the next.
  std::vector<std::pair<int, int>> path;
  for (int root = 0; root < m; ++root) {
    if (index[root] >= 0) continue;
    path.assign(1, {root, edgeStart[static_cast<std::size_t>(root)]});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    while (!path.empty()) {
      const int i = path.back().first;
      int& next = path.back().second;
      if (next < edgeStart[static_cast<std::size_t>(i) + 1]) {
        const int k = edges[static_cast<std::size_t>(next++)];
        if (index[k] < 0) {
          index[k] = low[k] = counter++;
          stack.push_back(k);
          path.emplace_back(k, edgeStart[static_cast<std::size_t>(k)]);
        } else {
          low[i] = std::min(low[i], index[k]);
        }
        continue;
      }
      path.pop_back();
      if (!path.empty()) low[path.back().first] = std::min(low[path.back().first], low[i]);
      if (low[i] != index[i]) continue;
      // The component is the top of the stack down to i.
      const std::size_t first = out.rows.size();
      int k;
      do {
        k = stack.back();
        stack.pop_back();
        index[k] = m;
        out.rows.push_back(k);
      } while (k != i);
      ascending(out.rows.data() + first, out.rows.data() + out.rows.size());
      out.start.push_back(out.rows.size());
    }
  }
  return out;
}

// Puts each block that holds an equation an IF chose after the blocks that
// determine the variables of that IF's condition, where the equations allow
// it: the branch in force is then judged on solved values, and a condition
// that moves as they are solved starts a new pass before the chosen branch
// is solved (an outlet pressure linked from its holder, at its default until
// the link is solved, chooses no branch of its own). Otherwise the order is
// kept: of the blocks ready at each point the one that came first, which is
// the order given when no condition reorders anything. Where conditions and
// equations form a cycle, the first block left whose equations' own
// variables are all determined goes next.
void System::AfterChoosers(const std::vector<Row>& rows, const std::vector<int>& rowOf,
                           ComponentList& components) const {
  if (m_choosers.empty()) return;
  const std::size_t count = components.size();
  std::vector<int> componentOf(rows.size(), -1);
  for (std::size_t c = 0; c < count; ++c)
    for (const int* i = components.Begin(c); i != components.End(c); ++i)
      componentOf[static_cast<std::size_t>(*i)] = static_cast<int>(c);
  // after[d]: the blocks that wait for block d; waiting[c]: how many
  // dependencies of block c are not yet placed (one per use).
  std::vector<std::vector<int>> after(count);
  std::vector<int> waiting(count, 0);
  bool reordering = false;
  auto depend = [&](std::size_t c, int j) {
    const int i = rowOf[static_cast<std::size_t>(j)];
    if (i < 0) return false;
    const int d = componentOf[static_cast<std::size_t>(i)];
    if (d < 0 || static_cast<std::size_t>(d) == c) return false;
    after[static_cast<std::size_t>(d)].push_back(static_cast<int>(c));
    ++waiting[c];
    return true;
  };
  for (std::size_t c = 0; c < count; ++c)
    for (const int* i = components.Begin(c); i != components.End(c); ++i) {
      const Row& row = rows[static_cast<std::size_t>(*i)];
      for (int j : row.unknowns) depend(c, j);
      auto it = m_choosers.find(row.eq);
      if (it == m_choosers.end()) continue;
      for (int j : it->second)
        if (depend(c, j) && static_cast<std::size_t>(componentOf[static_cast<std::size_t>(rowOf[j])]) > c)
          reordering = true;
    }
  if (!reordering) return;  // every condition's variables are solved before its branches already
  std::vector<bool> placed(count, false);
  std::vector<int> ready;  // a min-heap of positions in the given order
  auto later = std::greater<int>();
  for (std::size_t c = 0; c < count; ++c)
    if (waiting[c] == 0) ready.push_back(static_cast<int>(c));
  std::make_heap(ready.begin(), ready.end(), later);
  ComponentList out;
  out.rows.reserve(components.rows.size());
  out.start.reserve(count + 1);
  std::size_t first = 0;  // no block before it is left
  while (out.size() < count) {
    int c = -1;
    while (!ready.empty() && c < 0) {
      std::pop_heap(ready.begin(), ready.end(), later);
      c = ready.back();
      ready.pop_back();
      if (placed[static_cast<std::size_t>(c)]) c = -1;
    }
    if (c < 0) {
      // A cycle through conditions: every block before the first left
      // is placed, and so are the blocks its equations' variables need.
      while (placed[first]) ++first;
      c = static_cast<int>(first);
    }
    placed[static_cast<std::size_t>(c)] = true;
    out.rows.insert(out.rows.end(), components.Begin(static_cast<std::size_t>(c)),
                    components.End(static_cast<std::size_t>(c)));
    out.start.push_back(out.rows.size());
    for (int d : after[static_cast<std::size_t>(c)])
      if (--waiting[static_cast<std::size_t>(d)] == 0 && !placed[static_cast<std::size_t>(d)]) {
        ready.push_back(d);
        std::push_heap(ready.begin(), ready.end(), later);
      }
  }
  components = std::move(out);
}

namespace {
int ConditionValue(const Tree& tree) {
  bool ok = true;
  const double v = EvaluateTree(tree, ok);
  return !ok || std::isnan(v) ? -1 : v != 0.0;
}
}  // namespace

// The conditions of the tree's IFs with their values at the start of a pass,
// each listed under the unknowns it uses.
void System::WatchConditions() {
  m_watched.clear();
  m_watchedBy.clear();
  // The models that send conditions, in the report's order (the others
  // have none).
  for (const Conditioned& at : m_conditionedAt) {
    for (const auto& c : at.model->SentConditions()) {
      const int w = static_cast<int>(m_watched.size());
      m_watched.push_back({&c.tree, ConditionValue(c.tree)});
      for (const auto& n : c.tree) {
        if (n.kind != TreeNode::Var) continue;
        const int j = UnknownOf(n.var);
        if (j >= 0) m_watchedBy.push_back({j, w});
      }
    }
  }
  // By unknown, each unknown's conditions in their order (as they were
  // listed), each pair once.
  std::stable_sort(m_watchedBy.begin(), m_watchedBy.end(),
                   [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  m_watchedBy.erase(std::unique(m_watchedBy.begin(), m_watchedBy.end()), m_watchedBy.end());
}

// Whether a condition that uses one of the variables has another value now
// than at the start of the pass.
// Each condition is evaluated once, however many of the variables it uses.
bool System::ConditionsMoved(const std::vector<int>& vars) const {
  if (m_watched.empty()) return false;
  m_looked.Cover(m_watched.size());
  m_looked.Start();
  for (int j : vars)
    for (auto [p, end] = WatchersOf(j); p != end; ++p) {
      const int w = p->second;
      if (!m_looked.Put(static_cast<std::size_t>(w))) continue;
      if (ConditionValue(*m_watched[static_cast<std::size_t>(w)].tree) != m_watched[static_cast<std::size_t>(w)].value)
        return true;
    }
  return false;
}

void System::SetValues(const std::vector<int>& vars, const std::vector<double>& x) const {
  const std::size_t n = vars.size();
  if (&vars == m_deferFor) {
    for (std::size_t a = 0; a < n; ++a) m_value[static_cast<std::size_t>(vars[a])] = x[a];
    for (int a : m_direct) m_unknowns[static_cast<std::size_t>(vars[a])].var->SetNumericValue(x[a]);
    m_writesPending = true;
    return;
  }
  for (std::size_t a = 0; a < n; ++a) {
    if (a + kAhead < n) __builtin_prefetch(m_unknowns[static_cast<std::size_t>(vars[a + kAhead])].var);
    SetUnknown(vars[a], x[a]);
  }
}

void System::DeferWrites(const std::vector<Row>& rows, const Block& block) const {
  m_direct.clear();
  bool procedures = false;
  for (int i : block.rows) procedures = procedures || rows[static_cast<std::size_t>(i)].procedure;
  for (std::size_t a = 0; a < block.vars.size(); ++a) {
    const std::size_t j = static_cast<std::size_t>(block.vars[a]);
    if (!m_watched.empty()) {
      const auto watchers = WatchersOf(static_cast<int>(j));
      if (watchers.first != watchers.second) m_direct.push_back(static_cast<int>(a));
    }
  }
  if (procedures) {
    // m_local holds each of the block's variables' places in it.
    for (int i : block.rows) {
      const Row& row = rows[static_cast<std::size_t>(i)];
      if (!row.procedure) continue;
      for (int j : row.unknowns) {
        const int place = m_local[static_cast<std::size_t>(j)];
        if (place >= 0) m_direct.push_back(place);
      }
    }
    std::sort(m_direct.begin(), m_direct.end());
    m_direct.erase(std::unique(m_direct.begin(), m_direct.end()), m_direct.end());
  }
  m_deferFor = &block.vars;
}

void System::WriteBack(const Block& block) const {
  if (!m_writesPending) return;
  m_writesPending = false;
  // The variables written at each point are not written again: a procedure
  // may have written one of its inputs back since.
  const std::size_t n = block.vars.size();
  auto direct = m_direct.begin();
  for (std::size_t a = 0; a < n; ++a) {
    if (a + kAhead < n) __builtin_prefetch(m_unknowns[static_cast<std::size_t>(block.vars[a + kAhead])].var);
    if (direct != m_direct.end() && *direct == static_cast<int>(a)) {
      ++direct;
      continue;
    }
    const std::size_t j = static_cast<std::size_t>(block.vars[a]);
    m_unknowns[j].var->SetNumericValue(m_value[j]);
  }
}

namespace {
// In a walk of n objects whose values are read in turn (object(i) the i-th),
// at the turn of the i-th: an object's first line is asked for twice
// kAhead objects ahead of its turn, and kAhead ahead, with that line at
// hand, a real variable's value. Inlined always: made a call of its own, it
// changes nothing the compiler sees, and the compiler drops the call and
// the requests with it.
template <class Object>
[[gnu::always_inline]] inline void AskValuesAhead(std::size_t i, std::size_t n, Object object) {
  if (i + 2 * kAhead < n) __builtin_prefetch(object(i + 2 * kAhead));
  if (i + kAhead < n)
    if (const KX_REALVARIABLE* real = AsRealVariable(object(i + kAhead))) real->PrefetchValue();
}
}  // namespace

void System::ReadGivenValues() const {
  const std::size_t n = m_unknowns.size(), given = m_given.size();
  for (std::size_t g = 0; g < given; ++g) {
    AskValuesAhead(g, given, [&](std::size_t i) { return m_given[i]; });
    m_value[n + g] = m_given[g]->NumericValue();
  }
}

void System::StartInsideBounds() const {
  const std::size_t n = m_unknowns.size();
  // In the first pass after the collection the unknowns' values are those
  // the collection read from their objects, which nothing has written
  // since: the objects are not read again.
  const bool read = !m_valuesAsRead;
  m_valuesAsRead = false;
  for (std::size_t j = 0; j < n; ++j) {
    const Unknown& u = m_unknowns[j];
    if (read) {
      AskValuesAhead(j, n, [&](std::size_t i) { return m_unknowns[i].var; });
      m_value[j] = u.var->NumericValue();
    }
    if (m_unused[j]) continue;
    const double x = m_value[j];
    const double held = std::min(std::max(x, u.lower), u.upper);
    if (std::memcmp(&held, &x, sizeof x) != 0) SetUnknown(static_cast<int>(j), held);
  }
}

// Residuals, derivatives and scales of a block at its current values, and
// the scaled system A dy = -b of its Newton step (A = Dr J S, b = Dr F, with
// Dr the inverse row scales and S the variables' sizes). The scales are
// those of the block's first point, kept for its solve: the merit the trust
// region compares is then one function, and a step that lowers it is
// progress (recomputed at every point, the scales moved the merit under the
// search, and long columns stalled). A row whose terms' size has moved more
// than kRescale times away from its scale takes the size of the point: its
// residual would otherwise weigh next to nothing in the merit (or crowd out
// the others) while the tolerance, which takes the point's sizes, still
// waits on it. A block solved again after that failed takes the scales of
// every point.
bool System::Linearise(const std::vector<Row>& rows, Block& block, SolveResult& result) {
  const int k = static_cast<int>(block.rows.size());
  // A tree equation's partials come with its residual, from one pass of its
  // tape each way; every residual is had before any derivative is asked
  // for. Where the block stands at the point of its last merit, every
  // residual is the merit's (a procedure's too: its residual is a function
  // of its variables), and the trees' values are on their tapes, or their
  // partials taken already where that merit took them.
  // The block's point is read once, for that test and as the point of the
  // linearisation (the evaluations below leave every value as it is).
  const bool resetScales = !block.scaled || !block.fixedScales || !block.trust;
  const bool meritKept = block.meritAt.size() == static_cast<std::size_t>(k);
  bool atMerit = meritKept;
  for (int a = 0; a < k; ++a) {
    const double x = block.x[a] = m_value[static_cast<std::size_t>(block.vars[a])];
    if (meritKept) atMerit = atMerit && x == block.meritAt[a];
    if (resetScales) block.s[a] = std::max(std::fabs(x), block.floor[a]);
  }
  block.meritAt.clear();
  for (int a = 0; a < k; ++a) {
    const Row& row = rows[block.rows[a]];
    if (atMerit) {
      block.f[a] = block.meritF[a];
      if (!row.procedure && !block.meritPartials) TapePartials(row, block.grads[a]);
      continue;
    }
    if (!ResidualFirst(row, block.f[a], block.grads[a])) {
      result.status = SolveStatus::EvaluationFailed;
      result.message = "the residual of " + RowName(row) + " cannot be evaluated " + Where();
      return false;
    }
  }
  for (int a = 0; a < k; ++a) {
    const Row& row = rows[block.rows[a]];
    if (!DerivativesAfter(row, block.f[a], block.grads[a])) {
      result.status = SolveStatus::EvaluationFailed;
      result.message = "the derivatives of " + RowName(row) + " cannot be evaluated " + Where();
      return false;
    }
  }
  if (block.shift)
    for (int a = 0; a < k; ++a) block.f[a] -= block.shift[a];
  // Each row's scale, its scaled residual and its entries of the scaled
  // Jacobian in one walk of its partials, the matrix laid out first from
  // the partials' pattern.
  JacobianPattern(block);
  std::vector<int>& next = block.columnStart;
  int* inner = block.a.innerIndexPtr();
  double* value = block.a.valuePtr();
  block.phi = 0.0;
  bool rescaled = !block.scaled || !block.fixedScales;
  for (int a = 0; a < k; ++a) {
    const SparseRow& g = block.grads[a];
    const double size = block.size[a] = RowScale(g);
    const bool moved = block.trust && (size > kRescale * block.r[a] || kRescale * size < block.r[a]);
    if (!block.scaled || !block.fixedScales || moved) {
      rescaled = rescaled || block.r[a] != size;
      block.r[a] = size;
    }
    const double r = block.r[a];
    block.b[a] = block.f[a] / r;
    block.phi += 0.5 * block.b[a] * block.b[a];
    for (const auto& e : g) {
      const int c = m_local[e.first];
      if (c < 0) continue;
      const int at = next[static_cast<std::size_t>(c)]++;
      inner[at] = a;
      value[at] = e.second * block.s[c] / r;
    }
  }
  block.scaled = true;
  // A step is measured against the highest merit of the last points reached
  // at these scales (all of them when the scales move at every point).
  if (rescaled) block.merits.clear();
  block.merits.push_back(block.phi);
  if (block.merits.size() > kMerits) block.merits.erase(block.merits.begin());
  return true;
}

// The pattern of the block's scaled Jacobian, dF_a/dx_c s_c / r_a, in
// compressed columns, from the rows' partials: the matrix sized to it, its
// columns' starts set, and columnStart at each column's first place, where
// Linearise writes the rows' entries as it takes their scales. A row lists
// each unknown once, and the rows are written in order, so each column's
// rows come ascending (the matrix a list of its entries would give, zeros
// written kept).
void System::JacobianPattern(Block& block) const {
  const int k = static_cast<int>(block.rows.size());
  std::vector<int>& start = block.columnStart;
  start.assign(static_cast<std::size_t>(k) + 1, 0);
  for (int a = 0; a < k; ++a)
    for (const auto& e : block.grads[a]) {
      const int c = m_local[e.first];
      if (c >= 0) ++start[static_cast<std::size_t>(c) + 1];
    }
  for (int c = 0; c < k; ++c) start[static_cast<std::size_t>(c) + 1] += start[static_cast<std::size_t>(c)];
  SparseMatrix& m = block.a;
  m.resize(k, k);
  m.resizeNonZeros(start[static_cast<std::size_t>(k)]);
  std::copy(start.begin(), start.end(), m.outerIndexPtr());
}

// Half the sum of the squared scaled residuals of the block at x (the row
// scales of the point the step starts from); infinite where a residual
// cannot be evaluated, with the reason. The block's values are left at x
// (SetValues: in a coupled block, the solver's array and the objects of the
// variables its procedure equations and the IFs' conditions read; the other
// objects are written when the block ends).
//
// A trial is judged against a bound that its merit must not pass to be
// taken. The terms are each at least zero, so once those summed so far pass
// the bound (by more than the rounding of any order of summing them), the
// rest cannot bring the merit back under it, and the trial is refused with
// that sum. Most of a failed block's trial points are refused: each then
// costs the rows it takes to pass the bound. The rows are summed in their
// order (the merit of a trial taken is the same sum, in the same order, as
// without the bound); in a large block the groups of rows whose terms were
// largest at the last points refused are tried first: a step too long
// raises the residuals of a few places of the block most (a column's
// composition front), and the trial is refused on them alone.
double System::Merit(const std::vector<Row>& rows, const Block& block, const std::vector<double>& x,
                     std::string& refusal, double bound) {
  const std::size_t k = block.rows.size();
  SetValues(block.vars, x);
  // A trial point where a residual cannot be evaluated (a routine that
  // refuses its inputs there) is refused and left: what the routine
  // reported about that point is the refusal's, not a fault of the solve.
  const std::size_t reported = Diagnostics().size();
  ++block.trials;
  if (k > 1) ++m_coupledTrials;
  block.meritAt.clear();
  block.meritPartials = false;
  block.meritF.resize(k);
  const bool partials = block.partialsAhead;
  block.partialsAhead = false;
  // Summed in any order, k terms of one sign are within k roundings of
  // their sum in another.
  const double limit = bound * (1.0 + 4.0 * static_cast<double>(k + 1) * DBL_EPSILON);
  const bool grouped = k >= kGroupedRows;
  const std::size_t groups = grouped ? (k + kGroupRows - 1) / kGroupRows : 0;
  if (grouped && block.groupTerms.size() != groups) block.groupTerms.assign(groups, 0.0);
  const bool probe = grouped && limit < HUGE_VAL;
  // Row a's term of the merit, from its residual in meritF.
  const auto term = [&](std::size_t a) {
    const double f = block.shift ? block.meritF[a] - block.shift[a] : block.meritF[a];
    return 0.5 * (f / block.r[a]) * (f / block.r[a]);
  };
  if (probe) {
    // The tree equations of every group, the largest where last evaluated
    // first: a tree's residual is a function of the values alone, so those
    // rows stand evaluated at the point (a routine is called only in the
    // rows' order, below). A point near the block's own, as the line
    // search's shortest fractions are, passes its bound only once the terms
    // left are smaller than its merit's rise: the rows whose terms are
    // smallest come last, and the routines, a procedure equation's residual
    // costing some fifteen trees', only after every tree.
    std::vector<int>& order = block.groupOrder;
    order.resize(groups);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int g, int h) {
      return block.groupTerms[static_cast<std::size_t>(g)] > block.groupTerms[static_cast<std::size_t>(h)];
    });
    block.evaluated.Start();
    double sum = 0.0;
    std::vector<double>& probedTerms = block.probedTerms;
    probedTerms.clear();
    for (int g : order) {
      const std::size_t first = static_cast<std::size_t>(g) * kGroupRows, last = std::min(k, first + kGroupRows);
      double terms = 0.0;
      bool ok = true;
      for (std::size_t a = first; a < last && ok; ++a) {
        const Row& row = rows[block.rows[a]];
        if (row.procedure) continue;
        double& f = block.meritF[a];
        ok = Residual(row, f);
        if (ok) {
          if (partials) TapePartials(row, block.grads[a]);
          block.evaluated.Put(a);
          terms += term(a);
        }
      }
      if (!ok) break;  // taken again in the rows' order, which names the first that fails
      probedTerms.push_back(terms);
      sum += terms;
      if (sum > limit) {
        for (std::size_t n = 0; n < probedTerms.size(); ++n)
          block.groupTerms[static_cast<std::size_t>(order[n])] = probedTerms[n];
        return sum;
      }
    }
  }
  double phi = 0.0;
  std::size_t a = 0;
  for (; a < k; ++a) {
    double& f = block.meritF[a];
    if (!(probe && block.evaluated.Has(a))) {
      const Row& row = rows[block.rows[a]];
      if (!Residual(row, f)) {
        refusal = "the residual of " + RowName(row) + " cannot be evaluated along it";
        DropDiagnosticsAfter(reported);
        return HUGE_VAL;
      }
      if (partials && !row.procedure) TapePartials(row, block.grads[a]);
    }
    phi += term(a);
    if (phi > limit) break;
  }
  // A trial refused: each group whose every row was evaluated at it.
  const std::size_t whole = grouped && a < k ? (a + 1) / kGroupRows : 0;
  for (std::size_t g = 0; g < whole; ++g) {
    double terms = 0.0;
    for (std::size_t b = g * kGroupRows; b < std::min(k, (g + 1) * kGroupRows); ++b)
      terms += term(b);
    block.groupTerms[g] = terms;
  }
  if (a < k) return phi;
  // The block's values are x (SetValues above; no evaluation writes them).
  block.meritAt.assign(x.begin(), x.end());
  block.meritPartials = partials;
  return phi;
}

void System::Projected(const Block& block, const Vector& dy, double alpha, std::vector<double>& t) const {
  t.resize(block.x.size());
  for (std::size_t a = 0; a < t.size(); ++a)
    t[a] = std::min(std::max(block.x[a] + alpha * dy[static_cast<Eigen::Index>(a)] * block.s[a], block.lower[a]),
                    block.upper[a]);
}

// x + S dy, where every variable that dy would take across one of its
// bounds goes the given fraction of its way to that bound instead (the
// others take their whole step): a variable does not land on a bound it
// moves towards unless it is there already, where it stays, or within
// kOnBound of its size of it (a solution on the bound is reached). A variable
// clipped to its bound, a mole fraction at 0, can hold its neighbours at a
// false solution (a tray of a pure component) where the derivatives that
// would take it off vanish.
void System::Inside(const Block& block, const Vector& dy, double fraction, std::vector<double>& t) const {
  t.resize(block.x.size());
  for (std::size_t a = 0; a < t.size(); ++a) {
    const double lower = block.lower[a], upper = block.upper[a];
    const double x = block.x[a], to = x + dy[static_cast<Eigen::Index>(a)] * block.s[a];
    const double near = kOnBound * block.s[a];
    if (to > upper)
      t[a] = upper - x <= near ? upper : x + fraction * (upper - x);
    else if (to < lower)
      t[a] = x - lower <= near ? lower : x + fraction * (lower - x);
    else
      t[a] = to;
  }
}

// The sparse LU factors of the block's scaled Jacobian; the symbolic
// analysis (the column ordering) is done again only when the pattern
// changed. False when the factorisation meets an exact zero pivot.
bool System::Factorise(Block& block, const std::vector<double>& rowScale, bool fresh) const {
  SparseMatrix& a = block.a;
  a.makeCompressed();
  const int n = static_cast<int>(a.cols());
  const int* start = a.outerIndexPtr();
  const int* row = a.innerIndexPtr();
  const double* value = a.valuePtr();
  if (!rowScale.empty()) {
    std::vector<double>& values = block.luValues;
    values.resize(static_cast<std::size_t>(start[n]));
    for (int e = 0; e < start[n]; ++e)
      values[static_cast<std::size_t>(e)] = value[e] * rowScale[static_cast<std::size_t>(row[e])];
    value = values.data();
  }
  return block.lu.Factorise(n, start, row, value, fresh);
}

// The Newton step of the scaled system through a sparse LU factorisation (a
// block of one equation divides); false when the Jacobian is singular (an
// exact zero pivot, or a step the factors do not reproduce).
bool System::NewtonStep(Block& block, Vector& dy) const {
  if (block.a.rows() == 1) {
    const double a11 = block.a.coeff(0, 0);
    dy = Vector::Constant(1, -block.b[0] / a11);
    return a11 != 0.0 && dy.allFinite();
  }
  // The pivots are chosen on the rows at the size of their terms at this
  // point (the step is the same for any scale of the rows). Where the row
  // scales of the block's start are kept, a row's scale stands away from
  // the size of its terms (in the trust region up to kRescale times), and
  // the pivots partial pivoting takes on the rows so scaled can make the
  // factorisation dear: at 1000 trays and a reflux of 1e6 kmol/h five of
  // the trust region's factorisations took 40 times as long as the others.
  std::vector<double>& at = block.rowsAt;
  at.clear();
  if (!std::equal(block.r.begin(), block.r.end(), block.size.begin())) {
    at.resize(block.r.size());
    for (std::size_t q = 0; q < at.size(); ++q) at[q] = block.r[q] / block.size[q];
  }
  return FactorisedSo(block, at, [&] {
    dy = -block.b;
    for (std::size_t r = 0; r < at.size(); ++r) dy[static_cast<Eigen::Index>(r)] *= at[r];
    block.lu.Solve(dy.data());
    return dy.allFinite() && (block.a * dy + block.b).norm() <= 1e-8 * std::max(block.b.norm(), DBL_MIN);
  });
}

// Whether the block's scaled Jacobian at its current point is regular: its
// factors reproduce a known solution. Only where that fails is its rank
// found (two factorisations more).
bool System::NonSingular(Block& block) const {
  if (block.a.rows() == 1) {
    const double a11 = block.a.coeff(0, 0);
    return a11 != 0.0 && std::isfinite(a11);
  }
  const Vector ones = Vector::Ones(block.a.rows());
  return FactorisedSo(block, {}, [&] {
    Vector y = block.a * ones;
    block.lu.Solve(y.data());
    return y.allFinite() && (y - ones).cwiseAbs().maxCoeff() <= 1e-6;
  });
}

// Backtracking along the Newton direction until the merit falls enough
// (along it the merit changes at the rate -2 phi), the least fraction
// tried early (kProbeAfter).
bool System::LineSearch(const std::vector<Row>& rows, const Block& block, const Vector& dy, std::vector<double>& trial,
                        std::string& refusal) {
  // Whether the point at the fraction alpha lowers the merit enough; false
  // where the bounds hold it at the block's point.
  const auto lowers = [&](double alpha) {
    Projected(block, dy, alpha, trial);
    if (trial == block.x) return false;
    std::string why;
    const double enough = (1.0 - 2e-4 * alpha) * block.phi;
    const double phi = Merit(rows, block, trial, why, enough);
    if (!why.empty()) refusal = why;
    return phi <= enough;
  };
  // A block of one equation, whose trial points cost a residual each, tries
  // every fraction, as SolveOne does.
  const bool coupled = block.rows.size() > 1;
  int refused = 0;
  for (double alpha = 1.0; alpha >= kSmallestFraction; alpha *= 0.5) {
    if (lowers(alpha)) return true;
    if (trial == block.x) break;  // held at the bounds: nowhere to go along it
    if (coupled && ++refused == kProbeAfter && alpha > kLeastFraction && !lowers(kLeastFraction) &&
        trial != block.x)
      return false;
  }
  return false;
}

// Variables at a bound that the descent direction -gradient would take
// outside it: they stay where they are in a damped step.
std::vector<bool> System::HeldAtBounds(const Block& block, const Vector& gradient) const {
  std::vector<bool> held(block.x.size(), false);
  for (std::size_t a = 0; a < held.size(); ++a) {
    const double g = gradient[static_cast<Eigen::Index>(a)];
    held[a] = (block.x[a] <= block.lower[a] && g > 0.0) || (block.x[a] >= block.upper[a] && g < 0.0);
  }
  return held;
}

// A Levenberg-Marquardt step: (A^T A + mu I) dy = -A^T b, with mu raised
// until the merit falls by a fair share of what the linear model predicts,
// and lowered after each success (Nielsen's rule). Variables held at their
// bounds take no part.
bool System::DampedStep(const std::vector<Row>& rows, Block& block, std::vector<double>& trial, std::string& refusal) {
  const Eigen::Index k = block.a.cols();
  Vector g = block.a.transpose() * block.b;
  const std::vector<bool> held = HeldAtBounds(block, g);
  // The Jacobian with the columns of the variables held zeroed; where none
  // is held, the block's own (and the gradient the one just taken).
  SparseMatrix zeroed;
  const bool anyHeld = std::find(held.begin(), held.end(), true) != held.end();
  if (anyHeld) {
    zeroed = block.a;
    for (Eigen::Index c = 0; c < k; ++c)
      if (held[static_cast<std::size_t>(c)])
        for (SparseMatrix::InnerIterator it(zeroed, c); it; ++it) it.valueRef() = 0.0;
    g = zeroed.transpose() * block.b;
  }
  const SparseMatrix& a = anyHeld ? zeroed : block.a;
  if (!(g.cwiseAbs().maxCoeff() > 0.0)) return false;  // a stationary point of the merit
  SparseMatrix normal = a.transpose() * a;
  normal.makeCompressed();
  // The normal equations' values on their pattern with the diagonal (the
  // sum with mu I is taken there in place for each damping tried). A column
  // of the Jacobian with an entry gives the diagonal an entry of its own,
  // so the normal equations have that pattern already but where a column
  // is empty: only then is the diagonal summed in as a matrix. Every value
  // is taken plus 0.0, as the sum with 0 I takes it (a zero of either sign
  // is then +0). The order of the factors depends on the pattern alone,
  // which stands while the Jacobian's does: it is found again only where
  // that changed.
  std::vector<int>& diagonal = block.normalDiagonal;
  diagonal.resize(static_cast<std::size_t>(k));
  auto findDiagonal = [&](const SparseMatrix& m) {
    const int* starts = m.outerIndexPtr();
    const int* inner = m.innerIndexPtr();
    bool complete = true;
    for (Eigen::Index c = 0; c < k; ++c) {
      const int* at = std::lower_bound(inner + starts[c], inner + starts[c + 1], static_cast<int>(c));
      complete = complete && at != inner + starts[c + 1] && *at == c;
      diagonal[static_cast<std::size_t>(c)] = static_cast<int>(at - inner);
    }
    return complete;
  };
  SparseMatrix withDiagonal;
  const bool summed = !findDiagonal(normal);
  if (summed) {
    SparseMatrix identity(k, k);
    identity.setIdentity();
    withDiagonal = normal + 0.0 * identity;
    withDiagonal.makeCompressed();
    findDiagonal(withDiagonal);
  }
  const SparseMatrix& pattern = summed ? withDiagonal : normal;
  const int* starts = pattern.outerIndexPtr();
  const int* inner = pattern.innerIndexPtr();
  const std::size_t entries = static_cast<std::size_t>(starts[k]);
  std::vector<double>& sums = block.normalSums;
  sums.resize(entries);
  const double* values = pattern.valuePtr();
  for (std::size_t e = 0; e < entries; ++e) sums[e] = values[e] + 0.0;
  if (block.mu < 0.0) {
    double largest = 0.0;
    for (Eigen::Index c = 0; c < k; ++c) largest = std::max(largest, normal.coeff(c, c));
    block.mu = 1e-3 * std::max(largest, DBL_MIN);
  }
  SymmetricFactors& ldlt = block.ldlt;
  ldlt.Analyse(static_cast<int>(k), starts, inner, sums.data());
  std::vector<double>& damped = block.normalValues;
  for (int attempt = 0; attempt < 60; ++attempt) {
    damped.assign(sums.begin(), sums.end());
    for (int d : diagonal) damped[static_cast<std::size_t>(d)] += block.mu;
    const bool factorised = ldlt.Factorise(starts, inner, damped.data());
    Vector dy;
    if (factorised) {
      dy = -g;
      ldlt.Solve(dy.data());
    }
    if (factorised && dy.allFinite()) {
      Projected(block, dy, 1.0, trial);
      if (trial == block.x) return false;  // the step vanished
      const double predicted = block.phi - 0.5 * (block.b + a * dy).squaredNorm();
      std::string why;
      // Above the merit it starts from, the step is refused.
      const double phi = Merit(rows, block, trial, why, predicted > 0.0 ? block.phi : -HUGE_VAL);
      if (!why.empty()) refusal = why;
      if (predicted > 0.0 && block.phi - phi >= 1e-4 * predicted) {
        const double rho = (block.phi - phi) / predicted;
        block.mu *= std::max(1.0 / 3.0, 1.0 - std::pow(2.0 * rho - 1.0, 3));
        block.nu = 2.0;
        return true;
      }
    }
    block.mu *= block.nu;
    block.nu *= 2.0;
    if (!std::isfinite(block.mu)) break;
  }
  return false;
}

// A step of Powell's dogleg in the scaled variables: the Newton step where
// it lies inside the trust region, else the point where the path from the
// minimum of the linear model along the steepest descent direction (the
// Cauchy point) to the Newton step leaves the region, or the steepest
// descent step to the region's edge where the Cauchy point lies beyond it.
// The point is kept inside the bounds (Inside), and the step taken is the
// one judged: accepted when it lowers the highest merit of the last points
// by a fair share of what the linear model predicts for it, the region
// growing after a step the model predicted well and shrinking after one it
// predicted badly; refused, the region shrinks below the step and the next
// dogleg point is tried, until the region is smaller than minRadius.
// Variables held at their bounds take no part in the descent direction.
bool System::TrustRegionStep(const std::vector<Row>& rows, Block& block, const Vector& newton,
                             std::vector<double>& trial, std::string& refusal) {
  const Eigen::Index k = block.a.cols();
  // The Cauchy point, made the first time the Newton step does not fit in
  // the region: where it fits at once (most steps of a block that
  // converges) neither the descent direction nor its image is needed.
  Vector cauchy;
  double cn = 0.0;
  bool haveCauchy = false;
  const auto makeCauchy = [&] {
    Vector g = block.a.transpose() * block.b;
    const std::vector<bool> held = HeldAtBounds(block, g);
    for (Eigen::Index c = 0; c < k; ++c)
      if (held[static_cast<std::size_t>(c)]) g[c] = 0.0;
    cauchy = Vector::Zero(k);
    const double ag = (block.a * g).squaredNorm();
    if (ag > 0.0) cauchy = -(g.squaredNorm() / ag) * g;
    cn = cauchy.norm();
    haveCauchy = true;
  };
  if (block.radius < 0.0) {
    // Large: the first step is Newton's unless it is refused.
    double size = 0.0;
    for (Eigen::Index a = 0; a < k; ++a) size += (block.x[a] / block.s[a]) * (block.x[a] / block.s[a]);
    block.radius = 100.0 * std::max(std::sqrt(size), 1.0);
  }
  const double fraction = std::max(kToBound, 1.0 - std::sqrt(2.0 * block.phi));
  const double highest = *std::max_element(block.merits.begin(), block.merits.end());
  const double nn = newton.norm();
  Vector& dy = block.tried;
  Vector& taken = block.taken;
  while (block.radius >= m_options.minRadius) {
    if (nn <= block.radius) {
      dy = newton;
    } else {
      if (!haveCauchy) makeCauchy();
      if (cn >= block.radius || !(cn > 0.0)) {
        dy = cn > 0.0 ? Vector(cauchy * (block.radius / cn)) : Vector(newton * (block.radius / nn));
      } else {
        // cauchy + t (newton - cauchy) with |.| = radius, t in (0, 1).
        const Vector d = newton - cauchy;
        const double qa = d.squaredNorm(), qb = 2.0 * cauchy.dot(d), qc = cn * cn - block.radius * block.radius;
        const double t = (-qb + std::sqrt(std::max(qb * qb - 4.0 * qa * qc, 0.0))) / (2.0 * qa);
        dy = cauchy + t * d;
      }
    }
    Inside(block, dy, fraction, trial);
    if (trial == block.x) return false;  // nothing moves
    taken.resize(k);
    for (Eigen::Index a = 0; a < k; ++a) taken[a] = (trial[a] - block.x[a]) / block.s[a];
    const double length = taken.norm();
    block.image = block.a * taken;
    const double predicted = block.phi - 0.5 * (block.b + block.image).squaredNorm();
    std::string why;
    // Above the highest merit it is measured against, the step is refused.
    const double phi = Merit(rows, block, trial, why, predicted > 0.0 ? highest : -HUGE_VAL);
    if (!why.empty()) refusal = why;
    if (predicted > 0.0 && highest - phi >= 1e-4 * predicted) {
      const double rho = (highest - phi) / predicted;
      if (rho > 0.75)
        block.radius = std::max(block.radius, 2.0 * length);
      else if (rho < 0.25)
        block.radius = 0.5 * length;
      return true;
    }
    block.radius = 0.25 * std::min(block.radius, length);
  }
  return false;
}

// "rank r of k: equations that depend on the others: ...; free variables
// left undetermined: ..." for the block's scaled Jacobian.
std::string System::RankText(const std::vector<Row>& rows, const Block& block, int& rank) const {
  RankReport report = FindRank(block.a, m_options.rankTolerance);
  rank = report.rank;
  std::vector<std::string> dependent, undetermined;
  for (int a : report.dependentRows) dependent.push_back(RowName(rows[block.rows[a]]));
  for (int c : report.undeterminedColumns) undetermined.push_back(UnknownName(block.vars[c]));
  const int k = static_cast<int>(block.rows.size());
  return "rank " + std::to_string(rank) + " of " + std::to_string(k) +
         (k == 1 ? "" : " in a block of " + std::to_string(k) + " equations") +
         "): equations that depend on the others: " + Names(dependent) +
         "; free variables left undetermined: " + Names(undetermined);
}

void System::NoStep(const std::vector<Row>& rows, Block& block, SolveResult& result, const std::string& largest,
                    const std::string& refusal, bool newton) const {
  const std::size_t k = block.vars.size();
  std::vector<std::string> held;
  const std::vector<bool> atBound = HeldAtBounds(block, block.a.transpose() * block.b);
  for (std::size_t a = 0; a < k; ++a) {
    if (!atBound[a]) continue;
    const Unknown& u = m_unknowns[block.vars[a]];
    const bool lower = block.x[a] <= u.lower;
    held.push_back(UnknownName(block.vars[a]) + (lower ? " at LOWER " : " at UPPER ") +
                   Number(lower ? u.lower : u.upper));
  }
  int rank = static_cast<int>(k);
  const std::string rankText = newton ? std::string() : RankText(rows, block, rank);
  block.failure = Block::Failure::NoStep;
  result.status = SolveStatus::NotConverged;
  result.message = "no step reduces the residual " + Where() + " (" + largest + ")" +
                   (refusal.empty() ? "" : "; " + refusal) + (held.empty() ? "" : "; held at bounds: " + Names(held)) +
                   (rank < static_cast<int>(k) ? "; the Jacobian there is singular (" + rankText : "");
}

System::BlockEnd System::SolveBlock(const std::vector<Row>& rows, Block& block, SolveResult& result) {
  const std::size_t k = block.rows.size();
  // The block's objects are written when it ends, however it ends.
  struct WritesWait {
    const System& system;
    const Block& block;
    ~WritesWait() {
      system.m_deferFor = nullptr;
      system.WriteBack(block);
    }
  } writesWait{*this, block};
  block.lower.resize(k);
  block.upper.resize(k);
  block.floor.resize(k);
  for (std::size_t a = 0; a < k; ++a) {
    const int j = block.vars[a];
    m_local[j] = static_cast<int>(a);
    const Unknown& u = m_unknowns[j];
    block.lower[a] = u.lower;
    block.upper[a] = u.upper;
    block.floor[a] = u.scale;
  }
  // A block of one equation writes its one object, in the cache after its
  // first write, as it goes.
  if (k > 1) DeferWrites(rows, block);
  block.groupTerms.clear();
  if (k >= kGroupedRows) block.evaluated.Cover(k);
  block.x.assign(k, 0.0);
  block.s.assign(k, 1.0);
  block.f.assign(k, 0.0);
  block.r.assign(k, 1.0);
  block.size.assign(k, 1.0);
  block.unmet.assign(k, 0.0);
  // Each row's partials are written afresh before they are read; a row's
  // list keeps its storage from the block before.
  block.grads.resize(k);
  block.b.resize(static_cast<Eigen::Index>(k));
  bool ok = false;
  bool singularOnTheWay = false;  // a Newton step could not be had at some point
  bool switched = false;          // a condition of an IF changed with a step
  std::vector<double>& lastStep = block.lastStep;
  std::vector<double>& lowest = block.lowest;            // the least largest scaled residual up to each step
  std::vector<double>& lowestMerit = block.lowestMerit;  // the least merit, each at the scales of its point
  lastStep.assign(k, 0.0);
  lowest.clear();
  lowestMerit.clear();
  // A large block's merit at a trial point takes the trees' partials as it
  // evaluates them, while each tape is at hand, where the point is likely
  // to be taken: the step before was taken at its first trial point (as a
  // converging block's are), so that the next linearisation, there, has
  // only the procedures' derivatives left to take. A step refused at its
  // first point stops it until a step is taken at its first point again.
  const bool large = k >= kGroupedRows;
  block.firstTrialTaken = true;
  block.partialsAhead = false;
  int unmetRun = 0;   // steps running met by the row scales, not by the size of the terms
  // The steps of the line search carried by a damped step, a bit each,
  // the last step in the lowest bit.
  unsigned dampedBits = 0;
  const unsigned dampedWindow = (1u << (2 * kDampedSteps)) - 1u;
  bool stuck = false;  // the last step was a damped one that moved nothing (kStuckStep)
  for (int step = 0;; ++step) {
    if (!Linearise(rows, block, result)) break;
    double worst = 0.0;
    std::size_t worstRow = 0;
    // Measured by the row scales of the point itself, as the tolerance is
    // (the step's merit keeps those of the block's start).
    for (std::size_t a = 0; a < k; ++a) {
      const double scaled = std::fabs(block.f[a]) / block.size[a];
      if (scaled > worst) worst = scaled, worstRow = a;
    }
    // A stage of a homotopy short of its end is met by the row scales alone:
    // it is a point on the way, not the solution.
    if (block.shift && worst <= block.stageTolerance) {
      ok = true;
      break;
    }
    // Met by the row scales: each residual is judged again against the
    // size of its terms (Unmet), which no scale can make larger.
    const bool metByScales = worst <= m_options.tolerance;
    if (metByScales) {
      for (std::size_t a = 0; a < k; ++a) {
        const double unmet = block.unmet[a] = Unmet(rows[block.rows[a]], block.f[a], block.grads[a], block.size[a]);
        if (unmet > worst) worst = unmet, worstRow = a;
      }
    }
    // A value that a step far larger than itself produced carries that
    // step's rounding: one more Newton step, kept unless it makes the
    // residuals worse, sets it to its own precision. A point a coupled
    // block reached by a step whose square (in the scaled variables, the
    // order of the error Newton's method leaves after it) is not below the
    // tolerance has its residuals met but maybe not its values to as many
    // digits: the Newton step there is taken too unless it is negligible
    // (as after an exact step on linear equations). That holds for a step
    // of the line search as for one of the trust region: otherwise where a
    // block's last step lands inside the tolerance, by as little as the
    // order its columns come in moves it, decides how many digits its
    // values keep.
    bool rounded = false;
    double length = 0.0;
    for (std::size_t a = 0; a < k; ++a) {
      rounded = rounded || DBL_EPSILON * std::fabs(lastStep[a]) > m_options.tolerance * std::fabs(block.x[a]);
      length += (lastStep[a] / block.s[a]) * (lastStep[a] / block.s[a]);
    }
    const bool longStep = k > 1 && length > m_options.tolerance;
    if (worst <= m_options.tolerance && (rounded || longStep) && step < m_options.maxIterations) {
      Vector& dy = block.dy;
      std::vector<double>& trial = block.trial;
      std::string why;
      block.partialsAhead = large && block.firstTrialTaken;
      if (NewtonStep(block, dy) && (rounded || dy.norm() > kNegligible) &&
          (Projected(block, dy, 1.0, trial), trial != block.x) &&
          Merit(rows, block, trial, why, block.phi) <= block.phi) {
        for (std::size_t a = 0; a < k; ++a) lastStep[a] = trial[a] - block.x[a];
        ++m_steps;
        if (k > 1) ++m_coupledSteps;
        continue;
      }
      block.partialsAhead = false;
      SetValues(block.vars, block.x);
    }
    if (worst <= m_options.tolerance) {
      ok = true;
      // Met, but after steps that a singular Jacobian forced: the solution
      // is not one of its own when the Jacobian there is singular too.
      // The rank is found only where the factors at the solution fail.
      int rank = static_cast<int>(k);
      std::string text = singularOnTheWay && !NonSingular(block) ? RankText(rows, block, rank) : std::string();
      if (rank < static_cast<int>(k)) {
        result.status = SolveStatus::Singular;
        result.message = "singular Jacobian at the solution found (" + text;
        ok = false;
      }
      break;
    }
    // Named only in a message: most blocks never fail, and a solve takes
    // steps on tens of thousands of them.
    auto largest = [&] {
      return "scaled residual " + Number(worst) + ", largest at " + RowName(rows[block.rows[worstRow]]);
    };
    lowest.push_back(lowest.empty() ? worst : std::min(worst, lowest.back()));
    lowestMerit.push_back(lowestMerit.empty() ? block.phi : std::min(block.phi, lowestMerit.back()));
    const std::size_t n = lowest.size() - 1, window = kStallSteps, first = kFirstSteps;
    unmetRun = metByScales ? unmetRun + 1 : 0;
    // Whether the last `span` steps left the largest scaled residual above
    // `fraction` of its lowest before them and (with the scales of each
    // point) the merit above kStallMerit of its lowest before them.
    auto slow = [&](std::size_t span, double fraction) {
      return block.ResidualSlow(span, fraction) &&
             (block.fixedScales || lowestMerit[n] > kStallMerit * lowestMerit[n - span]);
    };
    // The rule by which a coupled block's attempt has stalled, if one holds.
    std::string stall;
    if (k > 1) {
      if (!block.homotopy && n == first && slow(first, kFirstFraction))
        stall = "its first " + std::to_string(kFirstSteps) + " steps did not lower its largest scaled residual to " +
                Number(kFirstFraction) + " of its start, the rate that halves it in " +
                std::to_string(kStallSteps) + " (" + Number(lowest[0]) + " at the start, lowest " +
                Number(lowest[n]) + " after; " + largest() + ")";
      else if (slow(window, kStallFraction))
        stall = std::to_string(kStallSteps) + " steps did not halve its largest scaled residual (lowest " +
                Number(lowest[n - window]) + " before them, " + Number(lowest[n]) + " after; " + largest() + ")";
      else if (unmetRun >= kUnmetSteps)
        stall = std::to_string(kUnmetSteps) +
                " steps met every residual against its row's scale, but not against the size of its terms (" +
                largest() + ")";
      else if (stuck)
        stall =
            "a damped step moved no unknown by more than " + Number(kStuckStep) + " of its scale (" + largest() + ")";
      else if (__builtin_popcount(dampedBits & dampedWindow) >= kDampedSteps)
        stall = "in " + std::to_string(kDampedSteps) + " of its last " + std::to_string(2 * kDampedSteps) +
                " steps no Newton step nor any fraction of one lowered the residuals (" + largest() + ")";
    }
    if (!stall.empty()) {
      result.status = SolveStatus::NotConverged;
      result.message = "no progress on a block of " + std::to_string(k) + " equations: " + stall;
      break;
    }
    const int trialLimit = kTrialsPerStep * m_options.maxIterations;
    if (k > 1 && block.trials >= trialLimit) {
      result.status = SolveStatus::NotConverged;
      result.message = "no convergence on a block of " + std::to_string(k) + " equations: " +
                       Counted(block.trials, "trial point", "trial points") + " in " +
                       Counted(step, "step", "steps") + " (at most " + std::to_string(kTrialsPerStep) +
                       " for each step allowed; " + largest() + ")";
      break;
    }
    if (step >= m_options.maxIterations) {
      block.failure = Block::Failure::StepLimit;
      result.status = SolveStatus::NotConverged;
      result.message = "no convergence in " + Counted(m_options.maxIterations, "iteration", "iterations") +
                       (k == 1 ? "" : " on a block of " + std::to_string(k) + " equations") + " (" + largest() + ")";
      break;
    }
    Vector& dy = block.dy;
    std::vector<double>& trial = block.trial;
    std::string refusal;
    const bool newton = NewtonStep(block, dy);
    singularOnTheWay = singularOnTheWay || !newton;
    const int trialsBefore = block.trials;
    block.partialsAhead = large && block.firstTrialTaken;
    bool accepted = newton && (block.trust ? TrustRegionStep(rows, block, dy, trial, refusal)
                                           : LineSearch(rows, block, dy, trial, refusal));
    const bool damped = !accepted;  // a damped step is tried in its place
    dampedBits = (dampedBits << 1) | (!block.trust && damped ? 1u : 0u);
    if (damped) accepted = DampedStep(rows, block, trial, refusal);
    block.partialsAhead = false;
    block.firstTrialTaken = accepted && block.trials == trialsBefore + 1;
    if (!accepted) {
      SetValues(block.vars, block.x);
      NoStep(rows, block, result, largest(), refusal, newton);
      break;
    }
    // The step's last merit was taken at the trial point and left the
    // block's values there; a procedure that writes its inputs back during
    // its calls may have moved them since.
    if (KX_ProcedureType::PostsetInputs()) SetValues(block.vars, trial);
    double moved = 0.0;  // the step's largest move, against each unknown's scale
    for (std::size_t a = 0; a < k; ++a) {
      lastStep[a] = trial[a] - block.x[a];
      moved = std::max(moved, std::fabs(lastStep[a]) / block.s[a]);
    }
    stuck = damped && moved <= kStuckStep;
    ++m_steps;
    if (k > 1) ++m_coupledSteps;
    // The IFs whose conditions the step moved: where one changed, the
    // block ends for a new pass over the equations then in force.
    if (ConditionsMoved(block.vars)) {
      switched = true;
      break;
    }
  }
  for (int j : block.vars) m_local[j] = -1;
  return switched ? BlockEnd::Switched : ok ? BlockEnd::Met : BlockEnd::Failed;
}

void System::SetOnePoint(Block& block, const OnePoint& p) const {
  block.x[0] = p.x;
  block.s[0] = p.s;
  block.f[0] = p.f;
  block.r[0] = p.r;
  block.size[0] = p.size;
  block.b[0] = p.b;
  block.phi = p.phi;
  SparseMatrix& m = block.a;
  m.resize(1, 1);
  m.resizeNonZeros(p.entry ? 1 : 0);
  m.outerIndexPtr()[0] = 0;
  m.outerIndexPtr()[1] = p.entry ? 1 : 0;
  if (p.entry) {
    m.innerIndexPtr()[0] = 0;
    m.valuePtr()[0] = p.a11;
  }
}

inline void System::AskBlocksAhead(const std::vector<Row>& rows, const ComponentList& components,
                                   const std::vector<int>& colOf, std::size_t c) const {
  // A large problem's blocks of one equation follow one another by the
  // thousand (43,133 at 1000 trays), each a few hundred nanoseconds of work
  // on lines spread over the heap and out of the cache at its turn: its row,
  // its equation and that equation's tree (laid out as its tape), its place
  // among the leaves' lists and the tapes, its unknown's record and its
  // variable's object, which it writes. Each chain of those is asked for in
  // three steps, a step ahead of the next, reading only what the step
  // before it asked for: the row kBlocksAhead blocks ahead of its turn, its
  // equation and its unknown's record at two thirds of that, the tree's
  // first lines, the lists and the object at one third. A coupled block
  // among them is passed over (it reads its rows in its own walks).
  constexpr std::size_t kStep = kBlocksAhead / 3;
  const std::size_t count = components.size();
  auto single = [&](std::size_t b) { return b < count && components.Size(b) == 1; };
  auto rowOf = [&](std::size_t b) { return static_cast<std::size_t>(*components.Begin(b)); };
  if (single(c + kBlocksAhead)) {
    const std::size_t i = rowOf(c + kBlocksAhead);
    __builtin_prefetch(&rows[i]);
    __builtin_prefetch(&colOf[i]);
  }
  if (single(c + 2 * kStep)) {
    const std::size_t i = rowOf(c + 2 * kStep);
    const Row& row = rows[i];
    __builtin_prefetch(row.eq);
    __builtin_prefetch(reinterpret_cast<const char*>(row.eq) + sizeof(SentEquation) - 1);
    __builtin_prefetch(row.unknowns.begin());
    __builtin_prefetch(&m_unknowns[static_cast<std::size_t>(colOf[i])]);
    if (row.key < m_tapeOf.size()) __builtin_prefetch(&m_tapeOf[row.key]);
    if (row.key + 1 < m_leafStart.size()) __builtin_prefetch(&m_leafStart[row.key]);
  }
  if (single(c + kStep)) {
    const std::size_t i = rowOf(c + kStep);
    const Row& row = rows[i];
    __builtin_prefetch(m_unknowns[static_cast<std::size_t>(colOf[i])].var);
    if (row.procedure) return;
    // The tree's first lines (a stage's equation takes a few): the rest
    // follow as the layout reads them in order.
    const char* nodes = reinterpret_cast<const char*>(row.eq->tree.data());
    const std::size_t bytes = std::min<std::size_t>(row.eq->tree.size() * sizeof(TreeNode), 4 * kLine);
    for (std::size_t b = 0; b < bytes; b += kLine) __builtin_prefetch(nodes + b);
    if (row.key + 1 < m_leafStart.size()) __builtin_prefetch(m_leafUses.data() + m_leafStart[row.key]);
  }
}

// SolveBlock's steps on a block of one row in one unknown, the arithmetic
// in the same order, on numbers where SolveBlock keeps vectors of the
// block's size: the Jacobian is the row's one partial in its unknown, the
// Newton step a division, the merit the row's one scaled residual, the
// variable written as it moves. Most of a column's blocks are of one
// equation, and each takes a step or two: the vectors resized, the sparse
// matrix laid out and the loops over one row cost more than the arithmetic.
// As in SolveBlock, the row keeps the scale of the block's first point for
// the block's solve; where a step moved an IF's condition without changing
// the equations in force, the solve goes on from there with the scale 1
// (SolveBlock, called again, sets its scales to 1 and, the block being
// scaled already, keeps them).
System::BlockEnd System::SolveOne(const std::vector<Row>& rows, Block& block, SolveResult& result,
                                  const std::function<bool()>& inForceChanged) {
  block.StartAttempt(false, true);
  block.partialsAhead = false;
  block.groupTerms.clear();
  // The state the functions of any block read, one entry each (most
  // blocks follow one of one equation, whose vectors stand at that size).
  for (std::vector<double>* v : {&block.x, &block.s, &block.f, &block.r, &block.size, &block.unmet, &block.lower,
                                 &block.upper, &block.floor, &block.trial})
    if (v->size() != 1) v->resize(1);
  if (block.grads.size() != 1) block.grads.resize(1);
  if (block.b.size() != 1) block.b.resize(1);
  const Row& row = rows[static_cast<std::size_t>(block.rows[0])];
  const int j = block.vars[0];
  const Unknown& u = m_unknowns[static_cast<std::size_t>(j)];
  const double lower = block.lower[0] = u.lower, upper = block.upper[0] = u.upper, floor = block.floor[0] = u.scale;
  // The floors of the scales of the row's unknowns, which its row scale
  // reads after the row's first evaluation, lie spread over the unknowns':
  // asked for together here, they come in while the row is evaluated (its
  // tape laid out, most often).
  for (int k : row.unknowns) __builtin_prefetch(&m_floor[static_cast<std::size_t>(k)]);
  SparseRow& g = block.grads[0];
  std::vector<double>& trial = block.trial;
  OnePoint p{};
  // The point of the last merit whose residual was had, and that residual
  // (Block::meritAt and meritF, which the damped step's merits write).
  bool meritKept = false;
  double meritAt = 0.0, meritF = 0.0;
  // The merit at t (Merit of one row): refused, with its sum, once that
  // passes `bound`.
  auto merit = [&](double t, std::string& refusal, double bound) {
    SetUnknown(j, t);
    const std::size_t reported = Diagnostics().size();
    ++block.trials;
    meritKept = false;
    const double limit = bound * (1.0 + 4.0 * 2.0 * DBL_EPSILON);
    double& f = meritF;
    if (!Residual(row, f)) {
      refusal = "the residual of " + RowName(row) + " cannot be evaluated along it";
      DropDiagnosticsAfter(reported);
      return HUGE_VAL;
    }
    const double phi = 0.5 * (f / p.r) * (f / p.r);
    if (phi > limit) return phi;
    meritKept = true;
    meritAt = t;
    return phi;
  };
  // The point x + alpha dy s, held inside the bounds (Projected).
  auto projected = [&](double dy, double alpha) { return std::min(std::max(p.x + alpha * dy * p.s, lower), upper); };
  BlockEnd end;
  double unmet = 0.0;
  for (;;) {
    // One solve from the variable's value (SolveBlock): r stays 1 where the
    // scale was taken before.
    p.r = 1.0;
    unmet = 0.0;
    double lastStep = 0.0;
    bool ok = false;
    bool singularOnTheWay = false;
    bool switched = false;
    for (int step = 0;; ++step) {
      // Linearise.
      p.x = m_value[static_cast<std::size_t>(j)];
      const bool atMerit = meritKept && p.x == meritAt;
      p.s = std::max(std::fabs(p.x), floor);
      meritKept = false;
      if (atMerit) {
        p.f = meritF;
        if (!row.procedure) TapePartials(row, g);
      } else if (!ResidualFirst(row, p.f, g)) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the residual of " + RowName(row) + " cannot be evaluated " + Where();
        break;
      }
      if (!DerivativesAfter(row, p.f, g)) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the derivatives of " + RowName(row) + " cannot be evaluated " + Where();
        break;
      }
      p.size = RowScale(g);
      if (!block.scaled) p.r = p.size;
      p.b = p.f / p.r;
      p.phi = 0.5 * p.b * p.b;
      p.entry = false;
      p.a11 = 0.0;
      for (const auto& e : g)
        if (e.first == j) {
          p.a11 = e.second * p.s / p.r;
          p.entry = true;
          break;
        }
      block.scaled = true;

      double worst = 0.0;
      const double scaled = std::fabs(p.f) / p.size;
      if (scaled > worst) worst = scaled;
      if (worst <= m_options.tolerance) {
        unmet = Unmet(row, p.f, g, p.size);
        if (unmet > worst) worst = unmet;
      }
      // A value that a step far larger than itself produced: one more
      // Newton step, kept unless it makes the residual worse.
      const bool rounded = DBL_EPSILON * std::fabs(lastStep) > m_options.tolerance * std::fabs(p.x);
      const double dy = -p.b / p.a11;
      const bool newton = p.a11 != 0.0 && std::isfinite(dy);
      if (worst <= m_options.tolerance && rounded && step < m_options.maxIterations) {
        std::string why;
        double t = 0.0;
        if (newton && (t = projected(dy, 1.0), t != p.x) && merit(t, why, p.phi) <= p.phi) {
          lastStep = t - p.x;
          ++m_steps;
          continue;
        }
        SetUnknown(j, p.x);
      }
      if (worst <= m_options.tolerance) {
        ok = true;
        // Met after a step that a zero partial forced: singular at the
        // solution too where the partial there is zero.
        if (singularOnTheWay && !(p.a11 != 0.0 && std::isfinite(p.a11))) {
          SetOnePoint(block, p);
          int rank = 1;
          const std::string text = RankText(rows, block, rank);
          if (rank < 1) {
            result.status = SolveStatus::Singular;
            result.message = "singular Jacobian at the solution found (" + text;
            ok = false;
          }
        }
        break;
      }
      auto largest = [&] { return "scaled residual " + Number(worst) + ", largest at " + RowName(row); };
      if (step >= m_options.maxIterations) {
        block.failure = Block::Failure::StepLimit;
        result.status = SolveStatus::NotConverged;
        result.message = "no convergence in " + Counted(m_options.maxIterations, "iteration", "iterations") + " (" +
                         largest() + ")";
        break;
      }
      std::string refusal;
      singularOnTheWay = singularOnTheWay || !newton;
      bool accepted = false;
      double t = 0.0;
      if (newton) {
        // The line search along the Newton step (LineSearch).
        for (double alpha = 1.0; alpha >= kSmallestFraction; alpha *= 0.5) {
          t = projected(dy, alpha);
          if (t == p.x) break;  // held at the bounds: nowhere to go along it
          std::string why;
          const double enough = (1.0 - 2e-4 * alpha) * p.phi;
          const double phi = merit(t, why, enough);
          if (!why.empty()) refusal = why;
          if (phi <= enough) {
            accepted = true;
            break;
          }
        }
      }
      if (!accepted) {
        SetOnePoint(block, p);
        block.meritAt.assign(meritKept ? 1 : 0, meritAt);
        block.meritF.assign(1, meritF);
        accepted = DampedStep(rows, block, trial, refusal);
        t = trial[0];
        meritKept = block.meritAt.size() == 1;
        if (meritKept) meritAt = block.meritAt[0], meritF = block.meritF[0];
      }
      if (!accepted) {
        SetUnknown(j, p.x);
        NoStep(rows, block, result, largest(), refusal, newton);  // block.x[0] is p.x (SetOnePoint)
        break;
      }
      if (KX_ProcedureType::PostsetInputs()) SetUnknown(j, t);
      lastStep = t - p.x;
      ++m_steps;
      if (ConditionsMoved(block.vars)) {
        switched = true;
        break;
      }
    }
    end = switched ? BlockEnd::Switched : ok ? BlockEnd::Met : BlockEnd::Failed;
    if (end != BlockEnd::Switched || inForceChanged()) break;
    for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
  }
  block.f[0] = p.f;
  block.unmet[0] = unmet;
  return end;
}

namespace {
// Text written end to end into blocks that never move, so that a view of
// what was written stays valid as long as the blocks live: the names and
// units of a result, one block for tens of thousands of them where a string
// apiece took an allocation (and a free) each.
class TextBlocks {
 public:
  // The full name of a member called `name` of an owner named `above`, as
  // KX_Containable::FullName joins them.
  std::string_view Joined(const std::string& above, const std::string& name) {
    const std::size_t n = KX_Containable::FullNameLength(above, name);
    if (n == 0) return std::string_view();
    char* at = Room(n);
    KX_Containable::WriteFullName(above, name, at);
    return std::string_view(at, n);
  }
  std::string_view Copied(const char* text, std::size_t n) {
    if (n == 0) return std::string_view();
    char* at = Room(n);
    std::memcpy(at, text, n);
    return std::string_view(at, n);
  }

 private:
  static constexpr std::size_t kBlock = std::size_t(1) << 14;
  char* Room(std::size_t n) {
    if (n > m_left) {
      // A text longer than a block has one of its own; the block being
      // filled goes on after it.
      if (n > kBlock / 4) {
        m_blocks.emplace_back(new char[n]);
        return m_blocks.back().get();
      }
      m_blocks.emplace_back(new char[kBlock]);
      m_at = m_blocks.back().get();
      m_left = kBlock;
    }
    char* at = m_at;
    m_at += n;
    m_left -= n;
    return at;
  }
  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_at = nullptr;
  std::size_t m_left = 0;
};
}  // namespace

void System::Finish(SolveResult& result) const {
  result.iterations = m_steps;
  result.coupledIterations = m_coupledSteps;
  result.coupledTrials = m_coupledTrials;
  // The names and units are written into the result's own text (they
  // outlive the tree and the types' library). Each name is written once:
  // the unknowns were taken in the order of the variables, so the unused
  // ones come in the order of their places, and their list views the names
  // of their variables, with room for as many as are marked.
  auto text = std::make_shared<TextBlocks>();
  result.unused.clear();
  result.unused.reserve(static_cast<std::size_t>(std::count(m_unused.begin(), m_unused.end(), true)));
  MapForWriting(result.unused.data(), result.unused.capacity() * sizeof(std::string_view));
  result.variables.clear();
  result.variables.reserve(m_all.size());
  MapForWriting(result.variables.data(), result.variables.capacity() * sizeof(SolvedVariable));
  // The variables of one owner come one after another: each is named from
  // its owner's kept full name, found once for them all, where FullName
  // walks up every owner for each (the variables' FullName is the
  // containable's, which joins the two names as Joined does).
  const KX_Containable* named = nullptr;
  const std::string* namedAs = nullptr;
  // A type's unit is one text for all its variables, written once, and
  // found by its address: in a small table of the units met (a problem's
  // variables are of some tens of types, and the unit changes from one
  // variable to the next more often than not), those that share its slot
  // in a map.
  struct UnitSeen {
    const char* unit = nullptr;
    std::string_view text;
  };
  constexpr std::size_t kUnitSlots = 64;
  UnitSeen unitSeen[kUnitSlots];
  std::unordered_map<const char*, std::string_view> units;
  // Each variable's first line is asked for twice kAhead variables ahead of
  // its turn; kAhead ahead, with that line at hand, the lines of its name
  // and of its value and unit, and its owner's first line where the owner
  // is not the last one asked for.
  const std::size_t all = m_all.size();
  const KX_Containable* askedOwner = nullptr;
  for (std::size_t i = 0; i < all; ++i) {
    KX_VarParam* v = m_all[i].var;
    if (i + 2 * kAhead < all) __builtin_prefetch(m_all[i + 2 * kAhead].var);
    if (i + kAhead < all) {
      const KX_VarParam* ahead = m_all[i + kAhead].var;
      // The name's record, which may end on the next line (an object starts
      // where the heap put it, not on a line of its own).
      const char* name = reinterpret_cast<const char*>(&ahead->Name());
      __builtin_prefetch(name);
      __builtin_prefetch(name + sizeof(std::string) - 1);
      if (const KX_REALVARIABLE* real = m_all[i + kAhead].Real()) real->PrefetchValue();
      // A new owner's first line, which its kept full name starts from.
      const KX_Containable* owner = ahead->Owner();
      if (owner != askedOwner) {
        askedOwner = owner;
        __builtin_prefetch(owner);
      }
    }
    SolvedVariable s;
    const KX_Containable* owner = v->Owner();
    if (!owner || owner == v) {
      s.name = text->Copied(v->Name().data(), v->Name().size());
    } else {
      if (owner != named) {
        named = owner;
        namedAs = &owner->KeptFullName();
      }
      s.name = text->Joined(*namedAs, v->Name());
    }
    s.value = v->NumericValue();
    if (const KX_REALVARIABLE* real = m_all[i].Real())
      if (const char* unit = real->Unit()) {
        UnitSeen& seen = unitSeen[(reinterpret_cast<std::uintptr_t>(unit) >> 3) % kUnitSlots];
        if (seen.unit != unit) {
          auto found = units.find(unit);
          if (found == units.end()) found = units.emplace(unit, text->Copied(unit, std::strlen(unit))).first;
          seen.unit = unit;
          seen.text = found->second;
        }
        s.unit = seen.text;
      }
    const int j = m_all[i].place;
    s.free = j >= 0;
    s.unused = s.free && m_unused[static_cast<std::size_t>(j)];
    if (s.unused) result.unused.push_back(s.name);
    result.variables.push_back(s);
  }
  result.text = std::move(text);
  if (!result.unused.empty())
    result.message += "; free variables no equation in force mentions, left at their values: " + Names(result.unused);
}

System::BlockEnd System::Attempt(const std::vector<Row>& rows, Block& block, SolveResult& result, bool trust,
                                 bool fixedScales, const std::function<bool()>& inForceChanged) {
  block.StartAttempt(trust, fixedScales);
  BlockEnd end;
  while ((end = SolveBlock(rows, block, result)) == BlockEnd::Switched && !inForceChanged())
    for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
  return end;
}

void System::StartAt(const Block& block, const std::vector<double>& values) {
  SetValues(block.vars, values);
  for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
}

void System::ValuesOf(const Block& block, std::vector<double>& values) const {
  values.resize(block.vars.size());
  for (std::size_t a = 0; a < values.size(); ++a) values[a] = m_value[static_cast<std::size_t>(block.vars[a])];
}

// Newton's homotopy from the point x0 the block's last attempt ended at: the
// residuals F(x) - (1 - t) F(x0) solved for t from 0 to 1, each stage from
// the point of the last one met by the trust region with the scales of its
// own start. The first stage goes the whole way (t = 1); a stage that fails
// is tried again from the last point met with half its move, and a stage
// met lets the next move twice as far. A stage short of the end is met by
// the row scales at a fraction of the part of the residuals it moved, and
// takes at most a share of the block's steps; the end is met by the
// solver's own test. The stages together take at most the steps allowed
// for the block, so a block that does not solve costs one attempt more.
// Not met, the block stands at x0 again with the attempt's report.
System::BlockEnd System::Homotopy(const std::vector<Row>& rows, Block& block, SolveResult& result,
                                  const std::function<bool()>& inForceChanged) {
  const std::size_t k = block.vars.size();
  const int limit = m_options.maxIterations;
  const SolveStatus failedStatus = result.status;
  const std::string failedMessage = result.message;
  std::vector<double> from, f0(k), shift(k);
  ValuesOf(block, from);
  // F(x0), and its largest residual against its row's scale.
  double w0 = 0.0;
  SparseRow g;
  for (std::size_t a = 0; a < k; ++a) {
    const Row& row = rows[block.rows[a]];
    if (!ResidualFirst(row, f0[a], g) || !DerivativesAfter(row, f0[a], g)) return BlockEnd::Failed;
    w0 = std::max(w0, std::fabs(f0[a]) / RowScale(g));
  }
  std::vector<double> at = from;
  double t = 0.0, move = 1.0;
  int taken = 0;
  bool reached = false;
  BlockEnd end = BlockEnd::Failed;
  block.homotopy = true;
  while (taken < limit && move >= kSmallestMove) {
    const double to = std::min(1.0, t + move);
    const bool last = to >= 1.0;
    for (std::size_t a = 0; a < k; ++a) shift[a] = (1.0 - to) * f0[a];
    block.shift = last ? nullptr : shift.data();
    block.stageTolerance = std::max(m_options.tolerance, kStageFraction * (to - t) * w0);
    m_options.maxIterations = std::min(last ? limit : std::max(1, limit / kStageShare), limit - taken);
    StartAt(block, at);
    const int before = m_coupledSteps;
    end = Attempt(rows, block, result, true, true, inForceChanged);
    taken += m_coupledSteps - before;
    if (end == BlockEnd::Switched || result.status == SolveStatus::Singular) break;
    if (end == BlockEnd::Met) {
      if (last) {
        reached = true;
        break;
      }
      ValuesOf(block, at);
      t = to;
      move *= 2.0;
    } else {
      move = 0.5 * (to - t);
    }
  }
  block.shift = nullptr;
  block.homotopy = false;
  m_options.maxIterations = limit;
  if (reached || end == BlockEnd::Switched || (end == BlockEnd::Failed && result.status == SolveStatus::Singular))
    return end;
  StartAt(block, from);
  result.status = failedStatus;
  result.message = failedMessage + "; a homotopy from that point reached t = " + Number(t) + " of 1 in " +
                   Counted(taken, "step", "steps");
  return BlockEnd::Failed;
}

SolveResult System::Run() {
  SolveResult result;
  std::vector<const SentEquation*> before;  // the equations in force the last pass solved
  // Where no model sends conditions, the equations in force are those of
  // every model, the same in every pass: they are the rows the collection
  // made (their idle joins dropped), which no pass makes again.
  const bool chosen = !m_conditionedAt.empty();
  std::vector<Row> chosenRows;
  const std::vector<Row>& rows = chosen ? chosenRows : m_fixedRows;
  std::vector<const SentEquation*> now;
  for (int pass = 0;; ++pass) {
    if (chosen) chosenRows = ActiveRows();
    if (pass == 0 || chosen) now = EquationsOf(rows);
    // The branches solved are the ones in force: every block is met, and
    // where nothing has moved since, each row's residual is the one at the
    // point its block was met.
    const bool settled = pass > 0 && now == before;
    const bool fromMet = settled && MetAsSolved(rows);
    // The given leaves' values, read for the pass's evaluations (none where
    // the residuals are taken from the blocks met).
    if (!fromMet) ReadGivenValues();
    result.equations = static_cast<int>(rows.size());
    if (settled) {
      if (fromMet)
        MeasureMet(rows, result);
      else
        Measure(rows, result);
      if (result.scaledResidualNorm > m_options.tolerance) {
        // Every block was met, yet a residual is not: the report says so
        // rather than that the system is solved.
        result.status = SolveStatus::NotConverged;
        result.message = "every block met, but the equations in force are not at the point reached (scaled residual " +
                         Number(result.scaledResidualNorm) + ")";
        break;
      }
      result.status = SolveStatus::Converged;
      result.message = rows.empty() ? std::string("nothing to solve: no equations in force")
                                    : "converged in " + Counted(m_steps, "iteration", "iterations") +
                                          (pass > 1 ? " and " + std::to_string(pass) + " passes" : "") +
                                          " (scaled residual " + Number(result.scaledResidualNorm) + ")";
      break;
    }
    if (pass >= m_options.maxPasses) {
      Measure(rows, result);
      result.status = SolveStatus::NotConverged;
      result.message = "no convergence in " + std::to_string(pass) +
                       " passes: the equations in force changed in each (IFs that switch back and forth)";
      break;
    }
    before = now;
    result.passes = pass + 1;
    if (!ClaimStorage(rows, result)) break;

    // The free variables the equations in force use; the rest stay as they are.
    std::fill(m_unused.begin(), m_unused.end(), true);
    for (const Row& row : rows)
      for (int j : row.unknowns) m_unused[j] = false;
    std::vector<int> used;
    used.reserve(m_unknowns.size());
    for (std::size_t j = 0; j < m_unknowns.size(); ++j)
      if (!m_unused[j]) used.push_back(static_cast<int>(j));
    result.freeVariables = static_cast<int>(used.size());

    bool bounded = true;
    for (int j : used) {
      const Unknown& u = m_unknowns[j];
      if (u.lower > u.upper) {
        result.status = SolveStatus::NotConverged;
        result.message = "bounds of " + u.var->FullName() + " contradict each other: LOWER " + Number(u.lower) +
                         " above UPPER " + Number(u.upper);
        bounded = false;
        break;
      }
    }
    if (!bounded) break;
    std::vector<int> rowOf;
    if (!Match(rows, used, rowOf, result)) {
      Measure(rows, result);
      break;
    }
    // The start, inside the bounds: the unknowns' values read again from
    // their objects, and those the equations in force use held inside their
    // bounds, in one pass over the objects; an object is written only where
    // that moved its value.
    StartInsideBounds();
    std::vector<int> colOf(rows.size(), -1);
    for (int j : used) colOf[static_cast<std::size_t>(rowOf[j])] = j;
    ComponentList components = Components(rows, rowOf);
    AfterChoosers(rows, rowOf, components);
    result.blocks = static_cast<int>(components.size());
    result.largestBlock = 0;
    for (std::size_t c = 0; c < components.size(); ++c)
      result.largestBlock = std::max(result.largestBlock, static_cast<int>(components.Size(c)));
    // As each block moves, the conditions of the IFs its variables touch are
    // evaluated again, and when a block cannot be solved, all of them: where
    // the values reached choose other equations, a new pass starts from them
    // (a block may have no root in the branch the start chose). A condition
    // that changed without changing the equations in force is watched from
    // its new value on.
    WatchConditions();
    auto inForceChanged = [&] {
      return EquationsOf(ActiveRows()) != now;
    };
    bool solved = true, changed = false;
    m_met.assign(rows.size(), false);
    m_metResidual.resize(rows.size());
    m_metScaled.resize(rows.size());
    Block block;  // one block's storage after another's
    std::vector<double> start;
    for (std::size_t c = 0; c < components.size(); ++c) {
      AskBlocksAhead(rows, components, colOf, c);
      block.Renew();
      block.rows.assign(components.Begin(c), components.End(c));
      block.vars.clear();
      for (int i : block.rows) block.vars.push_back(colOf[static_cast<std::size_t>(i)]);
      const bool one = block.vars.size() == 1;
      // The start a coupled block's later attempts go back to (a block of
      // one equation takes one attempt).
      if (!one) ValuesOf(block, start);
      // A coupled block is solved by the trust region with the scales of its
      // start. Where that fails, it is solved again from its start by a line
      // search along the Newton direction, first with the row scales of its
      // start and then with those of each point it reaches (where the terms'
      // sizes change much along the way, the scales of the start can weigh
      // the residuals badly). Each line search is tried only where the way
      // the trust region failed leaves it something to find. The one with
      // the scales of the start measures its steps by the trust region's
      // merit: it is tried only where the trust region ended at a point from
      // which it found no step at all (where the trust region stalled or ran
      // out of its trial points it solved no block, and in a block that does
      // not solve it cost as much as the other two attempts together).
      // Neither is tried after a trust region that took every step allowed
      // without stalling: none of them solved such a block, and starting
      // again from the start they spend the block's steps once more.
      // A block of one equation takes the line search alone: its Newton
      // step is a division, and the bounds clip it.
      struct Way {
        bool trust, fixedScales;
      };
      const Way coupled[] = {{true, true}, {false, true}, {false, false}};
      const Way single[] = {{false, true}};
      BlockEnd end = BlockEnd::Failed;
      Block::Failure trustFailure = Block::Failure::Other;
      for (std::size_t n = 0; n < (one ? 1u : 3u); ++n) {
        const Way& way = one ? single[n] : coupled[n];
        if (!one && n > 0 && !(n == 1 ? trustFailure == Block::Failure::NoStep
                                       : trustFailure != Block::Failure::StepLimit))
          continue;
        if (n > 0) StartAt(block, start);
        end = one && m_options.oneEquationPath ? SolveOne(rows, block, result, inForceChanged)
                  : Attempt(rows, block, result, way.trust, way.fixedScales, inForceChanged);
        if (end != BlockEnd::Failed) break;
        if (n == 0) trustFailure = block.failure;
        // Met at a point where the Jacobian has lost rank: the block is
        // singular at the solution it found, and is reported so. Another
        // attempt from the same start reached a point of the same rank in
        // every such block seen, at the price of its steps and of finding
        // the rank once more.
        if (result.status == SolveStatus::Singular) break;
      }
      // Where the last attempt took every step allowed without stalling,
      // and its last kStallSteps steps halved its largest scaled residual
      // (the rate the trust region must keep), it was still on its way; the
      // block is solved again from where it ended by a homotopy. A line
      // search with the scales of each point whose merit still falls can
      // come to the step limit with its largest residual crawling: the
      // columns at a reflux their trays cannot carry do (their last 20
      // steps lowered it to 0.73 and 0.89 of its value before them), and
      // the homotopy spent as many steps again there and met no block. No
      // block of the types' documents, the tests or the column sweeps was
      // met by a homotopy after such an attempt.
      if (end == BlockEnd::Failed && !one && block.failure == Block::Failure::StepLimit &&
          result.status == SolveStatus::NotConverged && !block.ResidualSlow(kStallSteps, kStallFraction))
        end = Homotopy(rows, block, result, inForceChanged);
      if (end == BlockEnd::Met)
        for (std::size_t a = 0; a < block.rows.size(); ++a) {
          const std::size_t i = static_cast<std::size_t>(block.rows[a]);
          m_metResidual[i] = std::fabs(block.f[a]);
          m_metScaled[i] = block.unmet[a];
          m_met[i] = true;
        }
      if (end == BlockEnd::Switched) {
        changed = true;
        break;
      }
      if (end == BlockEnd::Failed) {
        solved = false;
        changed = !m_watched.empty() && inForceChanged();
        break;
      }
    }
    if (!solved && !changed) {
      Measure(rows, result);
      break;
    }
  }
  Finish(result);
  return result;
}

// The equations in force are taken up as each comes to have one free
// variable left that is not known; a variable found makes the equations that
// use it ready in turn.
int System::Propagate(const std::vector<const KX_VarParam*>& given) {
  ReadGivenValues();
  std::vector<Row> rows = ActiveRows();
  std::vector<bool> known(m_unknowns.size(), false);
  for (const KX_VarParam* v : given) {
    const int j = UnknownOf(v);
    if (j >= 0) known[static_cast<std::size_t>(j)] = true;
  }
  std::vector<std::vector<int>> usersOf(m_unknowns.size());
  std::vector<int> open(rows.size(), 0);  // unknowns of each row not yet known
  std::vector<int> ready;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int j : rows[i].unknowns) {
      usersOf[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
      if (!known[static_cast<std::size_t>(j)]) ++open[i];
    }
    if (open[i] == 1) ready.push_back(static_cast<int>(i));
  }
  // The tapes of the rows it may solve, each laid out as its row is
  // solved, go into room made for them all at once: their arrays are not
  // grown and copied.
  ReserveTapes(rows);
  int found = 0;
  Block block;  // one equation's storage after another's
  while (!ready.empty()) {
    const int i = ready.back();
    ready.pop_back();
    if (open[static_cast<std::size_t>(i)] != 1) continue;
    const Row& row = rows[static_cast<std::size_t>(i)];
    int j = -1;
    for (int c : row.unknowns)
      if (!known[static_cast<std::size_t>(c)]) j = c;
    // The equation solved for it as a block of one, from its value, within
    // its bounds; where no root is found it keeps its value.
    const double x0 = m_value[static_cast<std::size_t>(j)];
    block.Renew();
    block.rows = {i};
    block.vars = {j};
    block.trust = false;  // as every block of one equation
    SolveResult ignored;
    if (SolveBlock(rows, block, ignored) == BlockEnd::Met)
      ++found;
    else
      SetUnknown(j, x0);
    known[static_cast<std::size_t>(j)] = true;
    for (int k : usersOf[static_cast<std::size_t>(j)])
      if (--open[static_cast<std::size_t>(k)] == 1) ready.push_back(k);
  }
  return found;
}

// Each stage is a whole solve (matching and splitting again: a new value may
// choose other branches of the IFs) from the last stage's solution.
SolveResult System::Continue(KX_VarParam& specified, double easier, int maxStages) {
  const double target = specified.NumericValue();
  auto snapshot = [&] {
    std::vector<double> x(m_unknowns.size());
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = m_unknowns[j].var->NumericValue();
    return x;
  };
  auto restore = [&](const std::vector<double>& x) {
    for (std::size_t j = 0; j < x.size(); ++j) SetUnknown(static_cast<int>(j), x[j]);
  };
  const std::string what =
      " by continuation in " + specified.FullName() + " from " + Number(easier) + " to " + Number(target);
  const bool ofTheProblem = PlaceOf(&specified) != kNotAVariable;
  if (UnknownOf(&specified) >= 0 || !ofTheProblem) {
    SolveResult refused;
    refused.message = "no continuation in " + specified.FullName() +
                      (ofTheProblem ? ": it is free, not specified" : ": not a variable of the problem");
    Finish(refused);
    return refused;
  }
  specified.SetNumericValue(easier);
  SolveResult result = Run();
  if (!result.Converged()) {
    specified.SetNumericValue(target);
    result.message = "the easier value does not solve" + what + ": " + result.message;
    return result;
  }
  std::vector<double> solved = snapshot();
  double reached = 0.0, move = 1.0;  // as fractions of the way from the easier value to the target
  int stages = 1, halvings = 0;
  std::string failure;
  while (reached < 1.0 && stages < maxStages && halvings < 20) {
    const double next = std::min(1.0, reached + move);
    specified.SetNumericValue(next == 1.0 ? target : easier + next * (target - easier));
    SolveResult stage = Run();
    ++stages;
    if (stage.Converged()) {
      result = stage;
      solved = snapshot();
      reached = next;
      move *= 2.0;
      halvings = 0;
    } else {
      failure = stage.message;
      restore(solved);
      move *= 0.5;
      ++halvings;
    }
  }
  const double at = reached == 1.0 ? target : easier + reached * (target - easier);
  specified.SetNumericValue(target);
  for (SolvedVariable& v : result.variables)
    if (v.name == specified.FullName()) v.value = target;
  if (reached == 1.0) {
    result.message += what + " in " + Counted(stages, "stage", "stages");
  } else {
    result.status = SolveStatus::NotConverged;
    result.message = "no convergence" + what + ": solved at " + Number(at) + " and no further in " +
                     Counted(stages, "stage", "stages") + " (last: " + failure + ")";
  }
  result.iterations = m_steps;
  result.coupledIterations = m_coupledSteps;
  result.coupledTrials = m_coupledTrials;
  return result;
}

}  // namespace

namespace {
// A solve the system gave no storage for ends with that said, the variables
// at the last point reached.
SolveResult OutOfStorage(const char* what) {
  SolveResult r;
  r.status = SolveStatus::OutOfMemory;
  r.message = std::string(what) + " ran out of memory: the system gave no more storage";
  return r;
}
}  // namespace

SolveResult SolveByContinuation(const DriveReport& report, KX_VarParam& specified, double easier,
                                const SolveOptions& options, int maxStages) {
  try {
    System system(report, options);
    return system.Continue(specified, easier, maxStages);
  } catch (const std::bad_alloc&) {
    return OutOfStorage("the solve by continuation");
  }
}

int StartFromGiven(const DriveReport& report, const std::vector<const KX_VarParam*>& given) {
  try {
    System system(report, SolveOptions());
    return system.Propagate(given);
  } catch (const std::bad_alloc&) {
    Diagnose("the start from the values given ran out of memory: the system gave no more storage");
    return 0;
  }
}

SolveResult Solve(const DriveReport& report, const SolveOptions& options) {
  try {
    System system(report, options);
    return system.Run();
  } catch (const std::bad_alloc&) {
    return OutOfStorage("the solve");
  }
}

}  // namespace kvt
