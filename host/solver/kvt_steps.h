// The kinds of step the solver takes on a block: the line search along the
// Newton direction, the trust region's dogleg, the damped (Levenberg-
// Marquardt) step, and the homotopy from the point an attempt ended at
// (kvt_steps.cpp).
#pragma once
#include <Eigen/Core>
#include <Eigen/SparseCore>

namespace kvt::solver {

using SparseMatrix = Eigen::SparseMatrix<double>;  // column-major, as the factorisations want
using Vector = Eigen::VectorXd;

// The least fraction of its way to a bound that a variable the step would
// take across it goes; the fraction tends to 1 as the residuals vanish.
constexpr double kToBound = 0.99;

// A variable this close to a bound, relative to its size, that a step would
// take across it goes onto it.
constexpr double kOnBound = 1e-10;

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

// The parts of a step that are arithmetic alone, on the block's scaled
// system A dy = -b (A the scaled Jacobian, b the scaled residuals, its merit
// |b|^2 / 2), for the trust region and the damped step.

// Whether a trial point's merit `to` lowers the merit `from` it is measured
// against by a fair share of the fall `predicted` the linear model gives.
bool LowersEnough(double from, double to, double predicted);

// The minimum of the linear model along the descent direction -g (g = A^T b,
// its entries of the variables held at their bounds zeroed): the Cauchy
// point, 0 where A g vanishes.
void CauchyPoint(const SparseMatrix& a, const Vector& g, Vector& cauchy);

// Powell's dogleg point for a trust region of `radius`: the Newton step
// (nn its length) where it lies inside, else the point where the path from
// the Cauchy point (cn its length) to the Newton step leaves the region, or
// the steepest descent step to the region's edge where the Cauchy point lies
// beyond it (the Newton step's direction where there is no Cauchy point).
// The Cauchy point is read only where the Newton step does not fit.
void DoglegPoint(const Vector& newton, double nn, const Vector& cauchy, double cn, double radius, Vector& dy);

// The trust region after a step `length` long was taken, rho the share of
// the predicted fall it achieved: grown after a step the model predicted
// well, shrunk after one it predicted badly; and after a step refused, below
// the step.
double RadiusAfter(double radius, double rho, double length);
double RadiusAfterRefusal(double radius, double length);

}  // namespace kvt::solver
