// The solver's iteration on one block at a time: a block of one equation
// and one of two converging in the steps Newton's method takes, the path of
// one equation and the path of any block taking the same steps to the same
// point, a singular block and a block on its limit of steps stopping with
// their reasons, and a step that moves an IF's condition ending the block
// only where other equations come into force.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "solver_system.h"
#include "test_support.h"

using namespace kx;

namespace {

// X^2 = 4; Y^2 + Z^2 = 5 with Y - Z = -1, roots (1, 2) and (-2, -1);
// U + V = 3 with 2 U + 2 V = 6, one equation twice; Q = 3; and W = 1
// where Q > 2, W = 2 elsewhere.
class KX_UNITITER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITITER, KX_GENERICMODEL)
 public:
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE Z{true};
  KX_NOTYPE U{true};
  KX_NOTYPE V{true};
  KX_NOTYPE W{true};
  KX_NOTYPE Q{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITITER, Model, "UNITITER")

void KX_UNITITER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z");
  r(U, "U");
  r(V, "V");
  r(W, "W");
  r(Q, "Q");
}
void KX_UNITITER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_UNITITER::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, Y, 0.5);
  a(2, Z, 1.5);
  return status;
}
void KX_UNITITER::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X * X - 4.0);
  s.Eq(2, "KX_Eqn2", Y * Y + Z * Z - 5.0);
  s.Eq(3, "KX_Eqn3", Y - Z + 1.0);
  s.Eq(4, "KX_Eqn4", U + V - 3.0);
  s.Eq(5, "KX_Eqn5", 2.0 * U + 2.0 * V - 6.0);
  s.Eq(6, "KX_Eqn6", Q - 3.0);
  s.If(
      7, "KX_If1", Gt(Q, 2.0), [&] { s.Eq(7, "KX_Eqn7", W - 1.0); }, [&] { s.Eq(7, "KX_Eqn8", W - 2.0); });
}

using kvt::solver::Row;
using kvt::solver::SystemAccess;
using BlockEnd = SystemAccess::BlockEnd;

// The unknowns' places: those of the variables' order.
struct IteratePlace {
  enum : int { X, Y, Z, U, V, W, Q };
};

// The tree driven, its System and the rows in force, a pass started.
struct Iterated {
  std::unique_ptr<KX_UNITITER> object{new KX_UNITITER(true, nullptr)};
  kvt::DriveReport drive;
  std::unique_ptr<SystemAccess> system;
  std::vector<Row> rows;
  kvt::SolveResult result;
  explicit Iterated(const kvt::SolveOptions& options = kvt::SolveOptions()) {
    drive = kvt::Drive(*object, "B1", kvt::DriveOptions());
    system = std::make_unique<SystemAccess>(drive, options);
    rows = system->ActiveRows();
    EXPECT_TRUE(system->StartPass(rows, result)) << result.message;
  }
  // The block of the equations with these labels, matched in order to the
  // unknowns given.
  std::unique_ptr<SystemAccess::Block> Of(const std::vector<const char*>& labels, const std::vector<int>& vars) const {
    std::vector<int> places;
    for (const char* label : labels)
      places.push_back(static_cast<int>(solver_units::RowLabelled(rows, label) - rows.data()));
    return SystemAccess::BlockOf(places, vars);
  }
};

class SolverIterateTest : public testing_support::HostTest {};

TEST_F(SolverIterateTest, ABlockOfOneEquationTakesNewtonsStepsOnEitherPath) {
  // X^2 = 4 from X = 1: Newton's steps give 2.5, 2.05, 2.00061, 2.0000000929
  // (scaled residual 4.6e-8) and 2 + 2e-15, met: five steps. The path of
  // one equation and that of any block take the same arithmetic.
  double reached[2] = {0.0, 0.0};
  for (int path = 0; path < 2; ++path) {
    SCOPED_TRACE(path == 0 ? "one equation" : "any block");
    kvt::ResetSession();
    Iterated t;
    auto b = t.Of({"KX_Eqn1"}, {IteratePlace::X});
    const BlockEnd end =
        path == 0 ? t.system->SolveOne(t.rows, *b, t.result) : t.system->Attempt(t.rows, *b, t.result, false, true);
    EXPECT_EQ(end, BlockEnd::Met) << t.result.message;
    EXPECT_EQ(t.system->Steps(), 5);
    EXPECT_EQ(t.system->CoupledSteps(), 0);
    reached[path] = t.object->X.v();
    EXPECT_NEAR(reached[path], 2.0, 1e-14);
    // The other blocks' unknowns are not moved.
    EXPECT_EQ(t.object->Y.v(), 0.5);
  }
  EXPECT_EQ(reached[0], reached[1]);
}

TEST_F(SolverIterateTest, ABlockOfTwoEquationsTakesNewtonsStepsInTheTrustRegionAndTheLineSearch) {
  // From (0.5, 1.5) Newton's steps give (1.125, 2.125), (1.0048, 2.0048),
  // (1.0000077, 2.0000077) and (1 + 2e-11, 2 + 2e-11), where the scaled
  // residual is 1.5e-11 and the last step's square 7e-11: met in four.
  struct Case {
    const char* what;
    bool trust, fixedScales;
  };
  const Case cases[] = {
      {"trust region", true, true}, {"line search", false, true}, {"line search, rescaled", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvt::ResetSession();
    Iterated t;
    auto b = t.Of({"KX_Eqn2", "KX_Eqn3"}, {IteratePlace::Y, IteratePlace::Z});
    EXPECT_EQ(t.system->Attempt(t.rows, *b, t.result, c.trust, c.fixedScales), BlockEnd::Met) << t.result.message;
    EXPECT_EQ(t.system->Steps(), 4);
    EXPECT_EQ(t.system->CoupledSteps(), 4);
    EXPECT_NEAR(t.object->Y.v(), 1.0, 1e-10);
    EXPECT_NEAR(t.object->Z.v(), 2.0, 1e-10);
  }
}

TEST_F(SolverIterateTest, ABlockThatCannotBeSolvedStopsWithItsReason) {
  // U + V = 3 twice over: no Newton step at (1, 1), a damped step reaches
  // the line, and the block is met where its Jacobian is singular.
  {
    Iterated t;
    auto b = t.Of({"KX_Eqn4", "KX_Eqn5"}, {IteratePlace::U, IteratePlace::V});
    EXPECT_EQ(t.system->Attempt(t.rows, *b, t.result, true, true), BlockEnd::Failed);
    EXPECT_EQ(t.result.status, kvt::SolveStatus::Singular);
    EXPECT_EQ(t.result.message,
              "singular Jacobian at the solution found (rank 1 of 2 in a block of 2 equations): equations that "
              "depend on the others: B1.KX_Eqn5 (equation 4); free variables left undetermined: B1.V");
    EXPECT_NEAR(t.object->U.v() + t.object->V.v(), 3.0, 1e-9);
  }
  // X^2 = 4 with two steps allowed: it stops at 2.05, where the residual
  // 0.2025 over the row's scale 4.1 * 2.05 is 0.0240928.
  kvt::ResetSession();
  kvt::SolveOptions two;
  two.maxIterations = 2;
  Iterated t(two);
  auto b = t.Of({"KX_Eqn1"}, {IteratePlace::X});
  EXPECT_EQ(t.system->SolveOne(t.rows, *b, t.result), BlockEnd::Failed);
  EXPECT_EQ(t.result.status, kvt::SolveStatus::NotConverged);
  EXPECT_EQ(t.result.message,
            "no convergence in 2 iterations (scaled residual 0.0240928, largest at B1.KX_Eqn1 (equation 0))");
  EXPECT_EQ(t.system->Steps(), 2);
  EXPECT_EQ(t.object->X.v(), 2.05);
}

TEST_F(SolverIterateTest, AStepThatMovesAConditionEndsTheBlockOnlyWhereOtherEquationsComeIntoForce) {
  // Q's one step takes it from 1 to 3, past the condition Q > 2.
  for (const bool changes : {true, false}) {
    SCOPED_TRACE(changes ? "other equations in force" : "the same equations");
    kvt::ResetSession();
    Iterated t;
    auto b = t.Of({"KX_Eqn6"}, {IteratePlace::Q});
    EXPECT_EQ(t.system->SolveOne(t.rows, *b, t.result, [&] { return changes; }),
              changes ? BlockEnd::Switched : BlockEnd::Met);
    EXPECT_EQ(t.system->Steps(), 1);
    EXPECT_EQ(t.object->Q.v(), 3.0);
    // Going on, the block watches the condition from its new value.
    EXPECT_EQ(t.system->ConditionsMoved({IteratePlace::Q}), changes);
  }
}

}  // namespace
