// The host's steady-state solver: the free variables of a driven object tree
// are solved for, with the fixed variables, the parameters and the time
// derivatives held at their current values.
//
// The equations are those in force (each equation-level IF evaluated at the
// current values) of every model object of the tree. Free variables that no
// equation in force mentions are left at their values and named in the
// result. The rest are matched to the equations one to one, and the system
// is split into blocks that are solved one after another, each block after
// every block whose variables it uses (its strongly connected components in
// the order of their dependencies). A block, and the system, counts as
// solved when every residual is within the tolerance of the size of its own
// terms at the point reached (SolveOptions::tolerance) and that point pins
// the block's unknowns (SolveOptions::pinning). A block is solved by Newton's method on
// the scaled residuals and variables with a sparse LU factorisation, its
// pivots chosen with each row at the size of its terms at the point. A
// block of several equations is first solved with a trust region in the
// scaled variables (Powell's dogleg between the Newton step and the steepest
// descent point), with the scales of its first point kept for the solve (a
// row whose terms' size moves far from its scale takes a new one), each
// step accepted when it lowers the highest merit of the last few points;
// a variable that a step would take across a bound goes only most of the
// way to it, so that none lands on a bound it moves towards unless it is
// there already. Where that fails short of taking every step allowed, the
// block is solved again from its start by a backtracking line search along
// the Newton direction with each variable clipped to its bounds, with the
// row scales of its start where the trust region ended at a point from
// which it found no step, and then with those of each point it reaches. A
// block of one equation takes the line search alone. Where the last attempt
// took every step allowed without stalling, the block is solved again from
// the point it reached by Newton's homotopy, F(x) - (1 - t) F(x0) = 0 for t
// from 0 to 1 in stages (the first the whole way, a stage that fails tried
// again with half its move), within as many steps again; not met, it stands
// at that point with the attempt's report. Where the Newton step
// cannot be had (a singular Jacobian) or does not reduce the residual, a
// Levenberg-Marquardt step is taken instead. An attempt at a coupled block
// ends, and the next one starts, once a run of its steps has not halved its
// largest scaled residual, once its first steps from the block's start
// (half such a run) have not lowered it at the rate that halves it over a
// whole run, once a damped step has moved no unknown
// by more than a rounding of its scale, once a few steps running have met
// every residual against its row's scale but not against the size of its
// terms, once a few of the line search's last steps have found no Newton
// step (a singular Jacobian) nor any fraction of one that lowers the
// residuals, or once it
// has evaluated its residuals at a number of trial points (the steps' line
// searches and damped steps) in proportion to the steps it is allowed, so
// that a block that does not solve costs a bounded multiple of the steps a
// solved one takes. A trial point is
// refused as soon as the residuals evaluated there pass the merit it must
// stay under, without the rest (a large block evaluates first the groups of
// rows that were largest where a trial was last refused; a routine is
// called only in its row's turn); the merit of a point taken is the sum of
// every row's, in their order, so the steps are those of every residual
// evaluated at every point. A block met at a point
// where its Jacobian has lost rank, or where it does not pin its unknowns
// (a row met whatever they are, its terms in them zero, as in a row 0 = 0
// that sums over an empty list, or too small beside its size for the
// tolerance to tell them apart: SolveOptions::pinning), is
// reported singular there, without another attempt. Every point tried is
// held inside the variables' LOWER and UPPER bounds.
//
// Tree equations are differentiated through the operator table, procedure
// equations through their own derivatives or, when they give none, by finite
// differences of their residual. After every step the conditions of the IFs
// that the block's variables use are evaluated again, as the host switches
// its conditional equations; when the values reached (or the point a block
// could not get past) choose other equations in force, a new pass starts
// from them, matching and splitting the equations now in force. The solve
// ends only when the equations in force are those solved.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvt_driver.h"
#include "kvt_messages.h"

namespace kvt {

enum class SolveStatus {
  Converged,         // every equation in force satisfied to the tolerance
  NotSquare,         // equations in force and the free variables they use differ in number
  Singular,          // the Jacobian has no full rank (structurally or numerically)
  NotConverged,      // iteration limit reached, or no step reduces the residual
  EvaluationFailed,  // a residual or derivative cannot be evaluated at a point accepted
  OutOfMemory,       // the storage the solve needs passes the memory budget, or the system has none to give
};

// "converged", "not square", "singular", "not converged", "evaluation failed",
// "out of memory".
const char* SolveStatusName(SolveStatus status);

struct SolveOptions {
  // Steps allowed for each attempt on one block: a coupled block that does
  // not solve may take them in each of its attempts (the trust region's,
  // each line search's, and a homotopy's stages together), and each attempt
  // tries at most 8 points for each step allowed.
  int maxIterations = 50;
  // Passes over the blocks allowed while the branches of the IFs change.
  int maxPasses = 50;
  // Largest scaled residual accepted: each residual divided by the smaller
  // of the largest of its terms' sizes |dF/dx| * max(|x|, SCALE) and the
  // size of its terms at the point, each at its own value (a relative
  // measure that no variable's SCALE can make larger).
  double tolerance = 1e-9;
  // A point so met counts as solved only where it pins each unknown of its
  // block: some row of the block would no longer be met were the unknown
  // moved by this share of its size (max(|x|, SCALE)), and each row would
  // no longer be met were one of its unknowns in the block so moved (its
  // largest term in them, |dF/dx| max(|x|, SCALE), above tolerance /
  // pinning of the size its residual is judged against, or, in a row whose
  // every term is zero, not zero). Elsewhere the
  // point leaves them undetermined: the block is reported singular there,
  // naming the rows met whatever its unknowns.
  double pinning = 1e-4;
  // Smallest trust region (the length of a step in the scaled variables)
  // tried before the damped step takes over.
  double minRadius = 1e-10;
  // Pivots of the scaled Jacobian (rows of largest entry 1), relative to the
  // largest pivot, at or below which the Jacobian counts as singular.
  double rankTolerance = 1e-10;
  // How many equations or variables a message names at most.
  int namesInMessage = static_cast<int>(kMostNamesListed);
  // Blocks of one equation solved on a path of their own, on numbers (the
  // same steps as a block of any size takes, at a fraction of its cost);
  // false solves them as blocks of any size, to compare the two.
  bool oneEquationPath = true;
};

// A variable of the result. Its name and unit read the result's own text
// (SolveResult::text), which every copy of the result shares: they stay
// valid while the result or a copy of it lives, after the tree and the
// library of its types are gone. A name kept beyond every copy of its
// result is copied into a string of its own (std::string(v.name)).
struct SolvedVariable {
  std::string_view name;  // full name, "B1.TRAY_FLOOD(1).FLOODFAC"
  double value = 0.0;
  std::string_view unit;  // the variable type's base unit ("" for none)
  bool free = false;      // SPEC not Fixed
  bool unused = false;    // free, but no equation in force mentions it: left at its value
};

// Equations and free variables, by name, of one part of a system that does
// not pair up.
struct StructuralPart {
  std::vector<std::string> equations;  // "B1.KX_Eqn2 (equation 1)"
  std::vector<std::string> variables;  // full names
};

struct SolveResult {
  SolveStatus status = SolveStatus::NotConverged;
  int iterations = 0;         // steps taken, over all blocks and passes
  int coupledIterations = 0;  // of which in blocks of more than one equation (the coupled Newton steps)
  int coupledTrials = 0;      // trial points (each every residual of its block) evaluated in those blocks
  double residualNorm = 0.0;  // largest |residual| of the equations in force, at the last point
  double scaledResidualNorm = 0.0;
  int equations = 0;      // equations in force at the last point
  int freeVariables = 0;  // free variables the equations in force use
  int passes = 0;         // passes over the blocks
  int blocks = 0;         // blocks of the last pass
  int largestBlock = 0;   // equations in its largest block
  // Why the solve ended as it did ("converged in 3 iterations"); the free
  // variables left at their values are `unused`, and SolveMessage says the
  // two in one text.
  std::string message;
  // Where the equations in force and the free variables they use do not
  // pair up (status NotSquare, or Singular by structure): the equations with
  // fewer free variables among them than equations, which any one of them
  // could be the surplus of, and the variables they use; and the variables
  // with fewer equations than variables, which leave some of them
  // undetermined, and the equations that use them. Empty otherwise.
  StructuralPart overDetermined, underDetermined;
  // Free variables no equation in force mentions, by full name (the names
  // of their entries in `variables`).
  std::vector<std::string_view> unused;
  // Every variable of the tree (and any other variable the equations use),
  // with its value at the end.
  std::vector<SolvedVariable> variables;
  // The text the names and units above read: written end to end into
  // blocks of their own, in place of a string apiece (a large tree has
  // hundreds of thousands of variables), and shared by the result's copies.
  std::shared_ptr<const void> text;
  bool Converged() const { return status == SolveStatus::Converged; }
};

// The result's message, then the free variables no equation in force
// mentions, the first few named (SolveOptions::namesInMessage):
// "converged; free variables no equation in force mentions, left at their
// values: B1.Y, B1.Z".
std::string SolveMessage(const SolveResult& r);

// Solves the equations of a driven tree for its free variables, leaving them
// at the last point reached (the solution when it converged). Before it makes
// its tapes and matrices, the solve claims what they will take, estimated
// from the equations' tree nodes and nonzeros, against the host's memory
// budget (kvt_alloc.h), and refuses (OutOfMemory, the message naming the
// system's size and the budget) where the claim would pass it; storage the
// system fails to give during the solve ends it the same way. A solve
// writes the values of its unknowns and leaves its mark in every variable
// it reads (KX_Variable::SolverMark), so two solves at once must not share
// a variable object (one solve per tree at a time, as with the drive).
SolveResult Solve(const DriveReport& report, const SolveOptions& options = SolveOptions());

// Solves by continuation in one specification: the fixed variable
// `specified` is set to `easier`, a value whose problem solves from the
// present start, and the system solved there; then the value is moved
// towards the specified one in stages, each solved from the solution of the
// last: a stage that does not solve is tried again with half the move from
// the last solved value, a stage that solves lets the next move twice as
// far. Ends converged at the specified value, or not when the easier value
// does not solve, a move has been halved 20 times, or `maxStages` stages
// were tried; then the free variables stay at the last solution reached,
// and the message says the value it was solved at. The specification is
// left at its own value in every case. `result.iterations` counts the
// steps of every stage.
SolveResult SolveByContinuation(const DriveReport& report, KX_VarParam& specified, double easier,
                                const SolveOptions& options = SolveOptions(), int maxStages = 40);

// Starting values that follow from values given: every free variable that
// is neither given nor fixed and is the only such variable of an equation in
// force whose other variables are all known (fixed, given, or found so) is
// found from that equation, by Newton's method within its bounds, and counts
// as known from then on; the equations are taken as they become ready, so
// that a chain of them is followed to its end. A variable whose equation has
// no root found keeps its value and counts as known. The free variables
// found; the values given stay as they are.
int StartFromGiven(const DriveReport& report, const std::vector<const KX_VarParam*>& given);

// The work of this thread's solves that grows with the unknowns an
// equation or a condition reads, counted as it is done: the comparisons of
// an unknown with those its equation listed before it, made while the list
// is short enough to be searched along (a longer one is kept in a set), and
// the evaluations of the IFs' conditions.
unsigned long UnknownsComparedAlongLists();
unsigned long ConditionsEvaluated();

namespace solver {
class System;
}

// A start from values given and the solve after it on one collection of the
// driven flowsheet's variables and equations (with the tapes the start laid
// out), where StartFromGiven and Solve each collect their own: the same
// start and the same solve, without the second collection. Between the two
// the free variables' values may change, but not what the drive made (the
// specifications, the equations, the objects); a solve after such a change
// takes Solve. Where the system cannot be had, the start finds nothing and
// the solve reports that it ran out of memory.
class SolveAfterStart {
 public:
  explicit SolveAfterStart(const DriveReport& report, const SolveOptions& options = SolveOptions());
  ~SolveAfterStart();
  SolveAfterStart(const SolveAfterStart&) = delete;
  SolveAfterStart& operator=(const SolveAfterStart&) = delete;
  // As StartFromGiven.
  int StartFromGiven(const std::vector<const KX_VarParam*>& given);
  // As Solve, from the values the variables hold now. The solve gives back
  // the storage of its passes as it writes its result: a start or a solve
  // after it collects the system again, from the same report.
  SolveResult Solve();

 private:
  // A system given back by a solve made again from the report.
  void Recollect();
  const DriveReport& m_report;
  SolveOptions m_options;
  std::unique_ptr<solver::System> m_system;
};

}  // namespace kvt
