// The trust region's step on a 2x2 system: the dogleg point for regions that
// hold the Newton step, that end between the Cauchy point and the Newton
// step, and that end before the Cauchy point; the region after a step the
// linear model predicted well, fairly and badly, and after a step refused;
// the fair share of the predicted fall a trial must achieve.
#include <gtest/gtest.h>

#include <cmath>

#include "kvt_steps.h"

namespace {

using kvt::solver::SparseMatrix;
using kvt::solver::Vector;

// The scaled system A dy = -b, A = [2 0; 0 1], b = (2, 2): the Newton step
// (-1, -2); the steepest descent direction -A^T b = -(4, 2), along which the
// linear model's minimum lies at 20 / 68 of it (|g|^2 / |A g|^2).
struct TwoByTwo {
  SparseMatrix a{2, 2};
  Vector b{2}, newton{2}, g{2};
  TwoByTwo() {
    a.insert(0, 0) = 2.0;
    a.insert(1, 1) = 1.0;
    a.makeCompressed();
    b << 2.0, 2.0;
    newton << -1.0, -2.0;
    g = a.transpose() * b;
  }
  double Model(const Vector& dy) const { return 0.5 * (b + a * dy).squaredNorm(); }
};

TEST(SolverStepsTest, TheDoglegPointOfATwoByTwoSystem) {
  const TwoByTwo s;
  Vector cauchy;
  kvt::solver::CauchyPoint(s.a, s.g, cauchy);
  EXPECT_NEAR(cauchy[0], -4.0 * 20.0 / 68.0, 1e-15);
  EXPECT_NEAR(cauchy[1], -2.0 * 20.0 / 68.0, 1e-15);
  const double nn = s.newton.norm(), cn = cauchy.norm();
  ASSERT_LT(cn, nn);
  Vector dy;

  // A region that holds the Newton step: the Newton step.
  kvt::solver::DoglegPoint(s.newton, nn, cauchy, cn, 3.0, dy);
  EXPECT_EQ(dy, s.newton);
  EXPECT_NEAR(s.Model(dy), 0.0, 1e-15);

  // A region ending before the Cauchy point: along the steepest descent
  // direction to the region's edge.
  kvt::solver::DoglegPoint(s.newton, nn, cauchy, cn, 0.5, dy);
  EXPECT_NEAR(dy.norm(), 0.5, 1e-15);
  EXPECT_NEAR(dy[0] * cauchy[1] - dy[1] * cauchy[0], 0.0, 1e-15);
  EXPECT_GT(dy.dot(cauchy), 0.0);

  // A region ending between the two: on the segment from the Cauchy point to
  // the Newton step, at the region's edge, the model lower than at the
  // Cauchy point.
  const double radius = 0.5 * (cn + nn);
  kvt::solver::DoglegPoint(s.newton, nn, cauchy, cn, radius, dy);
  EXPECT_NEAR(dy.norm(), radius, 1e-14);
  const Vector d = s.newton - cauchy, e = dy - cauchy;
  EXPECT_NEAR(e[0] * d[1] - e[1] * d[0], 0.0, 1e-14);
  const double t = e.dot(d) / d.squaredNorm();
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 1.0);
  EXPECT_LT(s.Model(dy), s.Model(cauchy));
  EXPECT_GT(s.Model(dy), s.Model(s.newton));

  // Without a descent direction (A^T b = 0) there is no Cauchy point: the
  // Newton step's direction to the region's edge.
  Vector none;
  kvt::solver::CauchyPoint(s.a, Vector::Zero(2), none);
  EXPECT_EQ(none, Vector::Zero(2));
  kvt::solver::DoglegPoint(s.newton, nn, none, 0.0, 1.0, dy);
  EXPECT_NEAR(dy.norm(), 1.0, 1e-15);
  EXPECT_NEAR(dy[0] * s.newton[1] - dy[1] * s.newton[0], 0.0, 1e-15);
}

TEST(SolverStepsTest, TheRegionFollowsHowWellTheModelPredictedTheStep) {
  // Predicted well: grown to twice the step, never shrunk.
  EXPECT_EQ(kvt::solver::RadiusAfter(1.0, 0.9, 0.8), 1.6);
  EXPECT_EQ(kvt::solver::RadiusAfter(2.0, 0.9, 0.8), 2.0);
  // Fairly: kept.
  EXPECT_EQ(kvt::solver::RadiusAfter(1.0, 0.5, 0.8), 1.0);
  // Badly: half the step.
  EXPECT_EQ(kvt::solver::RadiusAfter(1.0, 0.1, 0.8), 0.4);
  // Refused: a quarter of the smaller of the region and the step.
  EXPECT_EQ(kvt::solver::RadiusAfterRefusal(1.0, 0.8), 0.2);
  EXPECT_EQ(kvt::solver::RadiusAfterRefusal(0.4, 0.8), 0.1);
}

TEST(SolverStepsTest, ATrialMustAchieveAFairShareOfThePredictedFall) {
  EXPECT_TRUE(kvt::solver::LowersEnough(1.0, 0.5, 0.5));
  EXPECT_TRUE(kvt::solver::LowersEnough(1.0, 1.0 - 2e-4 * 0.5, 0.5));
  EXPECT_FALSE(kvt::solver::LowersEnough(1.0, 1.0 - 1e-5 * 0.5, 0.5));
  EXPECT_FALSE(kvt::solver::LowersEnough(1.0, 1.0, 0.5));
  // A model that predicts no fall accepts nothing, however low the merit.
  EXPECT_FALSE(kvt::solver::LowersEnough(1.0, 0.0, 0.0));
  EXPECT_FALSE(kvt::solver::LowersEnough(1.0, 0.0, -1.0));
}

}  // namespace
