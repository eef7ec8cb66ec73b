// The host's steady-state solver: Newton's method on the free variables of a
// driven object tree, with the fixed variables, the parameters and the time
// derivatives held at their current values.
//
// The equations are those in force (each equation-level IF re-evaluated as
// the values change) of every model object of the tree; tree equations are
// differentiated through the operator table, procedure equations through
// their own derivatives or, when they give none, by finite differences of
// their residual. Steps are damped by a backtracking line search on the
// scaled residual and clipped to each variable's LOWER and UPPER bounds.
#pragma once
#include <string>
#include <vector>

#include "kvt_driver.h"

namespace kvt {

enum class SolveStatus {
  Converged,         // every equation in force satisfied to the tolerance
  NotSquare,         // equations in force and free variables differ in number
  Singular,          // the Jacobian has no full rank (structurally or numerically)
  NotConverged,      // iteration limit reached, or no step reduces the residual
  EvaluationFailed,  // a residual or derivative cannot be evaluated at a point accepted
};

// "converged", "not square", "singular", "not converged", "evaluation failed".
const char* SolveStatusName(SolveStatus status);

struct SolveOptions {
  int maxIterations = 50;
  // Largest scaled residual accepted: each residual divided by the largest of
  // its terms' sizes |dF/dx| * max(|x|, SCALE) (a relative measure).
  double tolerance = 1e-9;
  // Smallest fraction of the Newton step the line search tries.
  double minStepFraction = 1e-6;
  // Pivots of the scaled Jacobian (rows of largest entry 1) at or below this
  // count as zero.
  double rankTolerance = 1e-12;
  // How many equations or variables a message names at most.
  int namesInMessage = 5;
};

struct SolvedVariable {
  std::string name;  // full name, "B1.TRAY_FLOOD(1).FLOODFAC"
  double value = 0.0;
  bool free = false;  // varied by the solver (SPEC not Fixed)
};

struct SolveResult {
  SolveStatus status = SolveStatus::NotConverged;
  int iterations = 0;         // Newton steps taken
  double residualNorm = 0.0;  // largest |residual| of the equations in force, at the last point
  double scaledResidualNorm = 0.0;
  int equations = 0;  // equations in force at the last point
  int freeVariables = 0;
  std::string message;
  // Every variable of the tree (and any other variable the equations use),
  // with its value at the end.
  std::vector<SolvedVariable> variables;
  bool Converged() const { return status == SolveStatus::Converged; }
};

// Solves the equations of a driven tree for its free variables, leaving them
// at the last point reached (the solution when it converged).
SolveResult Solve(const DriveReport& report, const SolveOptions& options = SolveOptions());

}  // namespace kvt
