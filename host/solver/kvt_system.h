// The solver's system: the equations in force and the free variables they
// use, collected from a drive's report, with the state of the block being
// solved. One class whose members the solver's units define, each its own
// job: the collection (kvt_collect.cpp), the residuals, derivatives and
// merits (kvt_evaluate.cpp), the structure (kvt_structure.cpp), the steps
// (kvt_steps.cpp), the iteration on a block (kvt_iterate.cpp), the report
// (kvt_report.cpp) and the passes (kvt_solver.cpp). Internal to the solver:
// nothing outside host/solver and its tests includes it.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "kvt_alloc.h"
#include "kvt_cast.h"
#include "kvt_factors.h"
#include "kvt_messages.h"
#include "kvt_procedures.h"
#include "kvt_rows.h"
#include "kvt_solver.h"
#include "kvt_steps.h"
#include "kvt_tape.h"
#include "kvt_values.h"

namespace kvt::solver {

// Blocks of this many rows and more evaluate a trial's merit by groups of
// kGroupRows rows, the tree equations of the groups whose terms were
// largest at the last points refused first.
constexpr std::size_t kGroupedRows = 1024;
constexpr std::size_t kGroupRows = 64;

// The variables' objects lie scattered over the heap, and in a large problem
// most are out of the cache when a pass over them reads them: each is asked
// for this many places ahead of its turn, so that the reads overlap.
constexpr std::size_t kAhead = 8;

inline std::string Number(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", x);
  return buf;
}

// The value of an IF's condition: 1 or 0, or -1 where it cannot be
// evaluated.
int ConditionValue(const Tree& tree);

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
  // What a run leaves of the system: all it had, for another run (a
  // continuation's stages), or only what the result is written from
  // (Released: the last run on it), the storage of the passes (tapes, rows,
  // the unknowns' lists and values) given back before the result's names
  // and values take theirs. A released system runs no more.
  enum class After { Kept, Released };
  SolveResult Run(After after = After::Kept);
  bool Released() const { return m_released; }
  SolveResult Continue(KX_VarParam& specified, double easier, int maxStages);
  int Propagate(const std::vector<const KX_VarParam*>& given);
  // What the tests of the solver's units reach its members through
  // (tests/host/solver_system.h): none of the solver's own code.
  friend struct SystemAccess;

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
    std::vector<int> normalDiagonal;   // the place of each column's diagonal entry
    std::vector<double> normalSums;    // the normal equations' values with the diagonal's pattern
    std::vector<double> normalValues;  // the damped normal equations' values
    std::vector<int> columnStart;      // scratch of laying the Jacobian out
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
    // Linearise's rows taken as the start met them (1), and whether the
    // block was met at its first point from those and the others' values.
    std::vector<unsigned char> fromStart;
    bool metAtStart = false;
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
    // Taken at the same point (Pins): the rows whose terms in the block's
    // own unknowns are too small against the size the tolerance judges
    // them by to pin them (SolveOptions::pinning), and the unknowns no row
    // pins (local indices). Such a row is met whatever its unknowns, and
    // such an unknown moves no residual: the point leaves them
    // undetermined.
    std::vector<int> unpinnedRows, unpinnedColumns;
    std::vector<double> pinning;   // scratch: each unknown's largest term against its row's size
    std::vector<double> judged;    // scratch: each row's size judged against (-1: its scale held as the bound)
    std::vector<double> judgedAt;  // scratch: the size Unmet judged each residual by (-1: none taken)
    // A block of one equation the start met at a point that does not pin
    // its unknown (SolveOne while propagating): a value to start from, not
    // one the start counts as met.
    bool metUnpinned = false;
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
  // the virtual call. Inline, as ConsiderLeaf: both are defined in the
  // collection's unit, their one user, which calls them for every variable
  // of the tree and every variable leaf.
  inline int Take(KX_VarParam* v, KX_Variable* var, KX_REALVARIABLE* real);
  // The same for a tree's variable leaf, its object taken as the leaf
  // tells what it is (TreeNode::leaf), else read to tell.
  inline int ConsiderLeaf(const TreeNode& n);
  // Whether a tree's variable leaf's object holds a text: told by the leaf,
  // else read to tell.
  static bool LeafIsText(const TreeNode& n) {
    return n.leaf == TreeNode::Leaf::Unrecorded ? n.var->IsText() : n.leaf == TreeNode::Leaf::Text;
  }
  // The unknowns the equations sent mention kept, in their order, once the
  // equations have all been walked; every list of places renumbered.
  void KeepMentionedUnknowns();
  // The bounds, scale and value of each unknown, into m_unknowns, m_floor
  // and m_value.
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
  // A row's residual at the current values: false where it cannot be had
  // or is not finite. Inline, as the few calls below it are: a block of one
  // equation makes a handful of such calls, and a solve tens of thousands
  // of blocks.
  bool Residual(const Row& row, double& value) const {
    if (row.procedure) {
      const bool ok = row.procedure->EquationResidual(value);
      return ok && std::isfinite(value);
    }
    return m_tapes.Evaluate(TapeOf(row), value);
  }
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
  // Whether every partial of a tree equation's row at its tape's last
  // evaluation is finite.
  bool PartialsFinite(const Row& row) const;
  bool Gradient(const Row& row, SparseRow& out) const;
  // A tree equation's residual, as Residual gives it, and its partials in
  // the same walk of its tree, before MendPartials mends those that are not
  // finite (the two together give what Gradient gives).
  bool TreeResidual(const Row& row, double& value, SparseRow& partials) const {
    const bool ok = m_tapes.Evaluate(TapeOf(row), value);
    TapePartials(row, partials);
    return ok;
  }
  // Where the operator's derivative is not finite (a square root at zero), a
  // one-sided difference from the residual f0 gives the steep but finite
  // slope; false where that cannot be had. Partials all finite (most rows'
  // at most points) are looked at inline and kept.
  bool MendPartials(const Row& row, bool residualOk, double f0, SparseRow& partials) const {
    for (const auto& e : partials)
      if (!std::isfinite(e.second)) return MendNotFinite(row, residualOk, f0, partials);
    return true;
  }
  bool MendNotFinite(const Row& row, bool residualOk, double f0, SparseRow& partials) const;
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
  // The size of a residual's terms: its largest derivative times the size
  // of the variable, so that residuals of any units compare.
  // The same with every unknown's floor at kUnitFloor: its SCALE not read.
  double UnitRowScale(const SparseRow& g) const {
    double r = 0.0;
    for (const auto& e : g)
      r = std::max(r,
                   std::fabs(e.second) * std::max(std::fabs(m_value[static_cast<std::size_t>(e.first)]), kUnitFloor));
    return std::isfinite(r) && r > 0.0 ? r : 1.0;
  }
  double RowScale(const SparseRow& g) const {
    double r = 0.0;
    for (const auto& e : g) {
      const std::size_t j = static_cast<std::size_t>(e.first);
      r = std::max(r, std::fabs(e.second) * std::max(std::fabs(m_value[j]), m_floor[j]));
    }
    return std::isfinite(r) && r > 0.0 ? r : 1.0;
  }
  // The scaled residual that the tolerance judges (g: the derivatives at the
  // same point).
  double Unmet(const Row& row, double f, const SparseRow& g) const { return Unmet(row, f, g, RowScale(g)); }
  // The same where the row's scale at the point is known already; judged
  // (where given) takes the size the residual is judged against, or -1
  // where it is exactly zero and no size is taken.
  double Unmet(const Row& row, double f, const SparseRow& g, double rowScale, double* judged = nullptr) const;
  // That size: the smaller of the row's scale and the size of its terms at
  // the point (0 where every term is).
  double JudgedSize(const Row& row, double f, const SparseRow& g, double rowScale) const;
  double CancelShare() const;
  static double PinTerm(double partial, double x);
  bool ZeroPins(const Row& row, int j) const;
  // Whether a point whose every row is met pins the block's unknowns: each
  // row's pins (Pins) from the size its residual was judged by (`judged`,
  // -1 for a row judged against its scale alone, or null for none taken),
  // then those of the unknowns left (Unpinned). True where no row and no
  // unknown is left unpinned.
  bool PointPins(const std::vector<Row>& rows, Block& block, const std::vector<double>* judged) const;
  // Whether a row met at the point pins the block's unknowns: its largest
  // term in them, |dF/dx| max(|x|, SCALE), is above tolerance / pinning of
  // the size it is judged against (judged, or, where that is -1, its scale
  // and then, if need be, the size taken into judged), or, where every term
  // of the row is zero (a size of 0), that largest term is not zero.
  bool RowPins(const Row& row, double f, const SparseRow& g, double rowScale, double& judged, double largest) const;
  // An unknown's term in a row against the row's size, as RowPins judges
  // it: infinite where the size is 0 and the term is not, 0 where both are.
  static double Pinning(double term, double size);
  // The same for row a of a coupled block at its point (g its partials,
  // judged from Unmet): a row that does not pin is listed in
  // block.unpinnedRows, and each unknown's largest term against its rows'
  // sizes kept in block.pinning. StartPins clears them; Unpinned, after
  // every row, lists the unknowns no row pins in block.unpinnedColumns.
  void StartPins(Block& block) const;
  void Pins(const Row& row, Block& block, std::size_t a, const SparseRow& g, double judged) const;
  void Unpinned(const std::vector<Row>& rows, Block& block) const;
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
  // The block's residuals, partials, scales and scaled Jacobian at its
  // point. At the first point of a coupled block's attempt (`first`), the
  // rows the start met at that very point (StillMetFromStart) are taken as
  // the start found them and the others alone are evaluated; where every
  // row is then met, the start's rows' partials are taken too and the
  // point's pins judged (PointPins, SolveBlock's own test): where they hold,
  // block.metAtStart is set and nothing more is made (the block ends met
  // there, and no Jacobian is read). Otherwise the linearisation is the one
  // at any point.
  bool Linearise(const std::vector<Row>& rows, Block& block, SolveResult& result, bool first = false);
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
  // The ends SolveBlock and SolveOne share: where the attempt stands
  // (largest: Largest there), its limit of steps reached, and a point met
  // where the Jacobian is singular (true, with the report, where its rank
  // falls short of the block's size; the block's state that of its point).
  std::string Largest(double worst, const Row& row) const;
  void StepLimitReached(Block& block, SolveResult& result, const std::string& largest) const;
  bool SingularAtSolution(const std::vector<Row>& rows, Block& block, SolveResult& result) const;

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
  // Propagate's solves under way: a row that does not pin its unknown is
  // refused without a report (SolveOne).
  bool m_propagating = false;
  void Finish(SolveResult& result) const;
  // Gives back everything Finish does not read (Run's After::Released).
  void ReleasePassStorage();
  bool m_released = false;

  // What the start (Propagate) found of each tree equation it met, by its
  // row's key: its residual and the residual Unmet judged there; and every
  // unknown's and given leaf's value as the start ended. A solve's block of
  // one such equation whose tape reads the very values it was met at (to
  // the bit) is met there as the start found it: the same evaluations at
  // the same point, which the start had made already.
  // An equation the start did not meet keeps the residual NaN: the
  // residual of one it met is a number (an evaluation that is not finite
  // fails), so no flag beside the two is kept.
  struct MetAtStart {
    double f = std::numeric_limits<double>::quiet_NaN();
    double unmet = 0.0;
    int unknown = -1;  // the unknown the start solved it for, which it pins
    bool Met() const { return !std::isnan(f); }
  };
  std::vector<MetAtStart> m_startMet;
  // One equation the start takes up: its row (into the start's rows) and
  // the unknown it is solved for.
  struct Taken {
    int row;
    int unknown;
    int tape;  // its tape, -1 for a procedure's equation
  };
  // The order in which the start takes up the rows, from the variables
  // given (tapes: each row's tape, as LayOutTapes gives them).
  std::vector<Taken> PropagationOrder(const std::vector<Row>& rows, const std::vector<int>& tapes,
                                      const std::vector<const KX_VarParam*>& given) const;
  // The tapes of the rows' tree equations not yet laid out, laid out in the
  // rows' order; each row's tape (-1 for a procedure's equation).
  std::vector<int> LayOutTapes(const std::vector<Row>& rows);
  // Asks for what the start's solve of the rows some places after the t-th
  // of the order reads. Inlined always, as AskBlocksAhead is.
  [[gnu::always_inline]] inline void AskTakenAhead(const std::vector<Row>& rows, const std::vector<Taken>& order,
                                                   std::size_t t) const;
  std::vector<double> m_startValues;
  // Whether the row is such an equation, with its residual and Unmet's.
  bool StillMetFromStart(const Row& row, double& f, double& unmet, int unknown = -1) const;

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
  // A free variable no equation sent mentions has no place among the
  // unknowns: kUnmentioned.
  static constexpr int kFixedVariable = -1;
  static constexpr int kNotAVariable = -2;
  static constexpr int kUnmentioned = -3;
  static bool Free(int place) { return place >= 0 || place == kUnmentioned; }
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
  // The free variables found, mentioned or not (what the storage claimed
  // for the solve counts), and of them those no equation sent mentions.
  std::size_t m_freeFound = 0, m_unmentioned = 0;
  // Each unknown's floor of its scale (its variable's SCALE, else
  // kUnitFloor), in the unknowns' order, kept here alone: what the row
  // scales read for every partial, eight to a line of memory.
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
  // The starts are 32-bit numbers: the lists hold 4-byte places, and no
  // solve's lists come near 2^32 of them (the tapes' operands are
  // numbered in an int).
  std::vector<int> m_uses;
  std::vector<std::uint32_t> m_useStart;
  // The tree nodes of each equation sent, in the same order (0 for a
  // procedure equation): what its tape takes.
  std::vector<std::uint32_t> m_treeNodes;
  // The same for each variable leaf of a tree equation, in the tree's order:
  // its place among the unknowns, or -1 (a fixed variable, or none). The
  // tapes are laid out from these, not by looking each leaf up again.
  std::vector<int> m_leafUses;
  std::vector<std::uint32_t> m_leafStart;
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
  std::vector<int> m_local;  // unknown -> its place in the block being solved, or -1
  // Unknowns no equation in force mentions (1), a byte each: a pass marks
  // every unknown of every row, and the result reads each, where a packed
  // bit took a shift and a mask at every look.
  std::vector<unsigned char> m_unused;
  // Whether a pass has marked them: till then no variable counts as unused,
  // not even one no equation sent mentions.
  bool m_unusedMarked = false;
  // For each row of the last pass, where its block was met: |residual| and
  // the scaled residual the tolerance judged at the point the block ended
  // on. A met block's point is not moved by the blocks after it, which
  // solve other variables, so these are the sizes Measure would find there.
  // How many rows the last pass had, and how many of them its blocks met:
  // a row lies in one block, which a pass meets once at most, so every row
  // was met where the two are the same.
  std::vector<double> m_metResidual, m_metScaled;
  std::size_t m_passRows = 0, m_metRows = 0;
  int m_steps = 0;          // steps taken, over every block and pass
  int m_coupledSteps = 0;   // of which in blocks of more than one equation
  int m_coupledTrials = 0;  // trial points evaluated in blocks of more than one equation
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

template <class Name>
std::string System::Names(const std::vector<Name>& names) const {
  const std::size_t shown = std::min(names.size(), static_cast<std::size_t>(std::max(m_options.namesInMessage, 1)));
  std::vector<std::string> named;
  for (std::size_t i = 0; i < shown; ++i) named.emplace_back(names[i].data(), names[i].size());
  return NamesAndMore(named, shown, ", ", names.size());
}

}  // namespace kvt::solver
