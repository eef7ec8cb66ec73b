// The solver's evaluation on a block of hand-made equations: residuals and
// partials of a 2x2 system, its row scales, its scaled Jacobian and merit
// against hand values; a trial refused on the rows that pass its bound; a
// routine's derivatives its own or by differences, and a steep partial
// mended; the measure the tolerance judges; and an evaluation that fails,
// named with the equation and the point.
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "solver_system.h"
#include "test_support.h"

using namespace kx;

namespace {

// ln(Z) - 1 = 0 as an outside routine: it refuses Z <= 0, and gives its
// derivative 1/Z (or, with `slope` NaN, that) unless told to leave it to
// differences.
class UnitLogRoutine : public KX_EquationType {
 public:
  UnitLogRoutine(KX_VarParam& z, bool analytic, bool badSlope) : m_z(z), m_analytic(analytic), m_badSlope(badSlope) {}
  bool EquationResidual(double& residual) override {
    const double z = m_z.NumericValue();
    if (z <= 0.0) return false;
    residual = std::log(z) - 1.0;
    return true;
  }
  std::string Describe() const override { return "ln(" + m_z.FullName() + ") - 1"; }
  void EquationVariables(std::vector<KX_VarParam*>& out) const override { out.assign(1, &m_z); }
  bool EquationDerivatives(std::vector<double>& out) override {
    if (!m_analytic) return KX_EquationType::EquationDerivatives(out);
    out.assign(1, m_badSlope ? NAN : 1.0 / m_z.NumericValue());
    return true;
  }

 private:
  KX_VarParam& m_z;
  bool m_analytic, m_badSlope;
};

// X Y = 6, X^2 + 3 Y = 10, the routine in Z and sqrt(W) = 1, in that
// order, from X = 2 and the others 1.
class KX_UNITEVAL : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITEVAL, KX_GENERICMODEL)
 public:
  KX_FalseLOGICALPARAMETER ANALYTIC{true};
  KX_FalseLOGICALPARAMETER BADSLOPE{true};
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE Z{true};
  KX_NOTYPE W{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITEVAL, Model, "UNITEVAL")

void KX_UNITEVAL::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(ANALYTIC, "ANALYTIC");
  r(BADSLOPE, "BADSLOPE");
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z");
  r(W, "W");
}
void KX_UNITEVAL::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_UNITEVAL::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, X, 2.0);
  return status;
}
void KX_UNITEVAL::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X * Y - 6.0);
  s.Eq(2, "KX_Eqn2", X * X + 3.0 * Y - 10.0);
  if (s.Sending()) {
    s.Model().AddEquation(new UnitLogRoutine(Z, s.val(ANALYTIC), s.val(BADSLOPE)), s.RunningCount(), s.Group(3),
                          "KX_Proc1");
  } else {
    s.ProcedureOwner().AnnounceProcedure(s.Group(3), 1, 0);
    ++s.RunningCount();
  }
  s.Eq(4, "KX_Eqn3", Sqrt(W) - 1.0);
}

using kvt::solver::Row;
using kvt::solver::SparseRow;
using kvt::solver::SystemAccess;
using solver_units::RowLabelled;
using Settings = testing_support::Settings;

// The tree driven with the settings, its System and the rows in force, a
// pass started over them.
struct Evaluated {
  std::unique_ptr<KX_UNITEVAL> object{new KX_UNITEVAL(true, nullptr)};
  kvt::DriveReport drive;
  std::unique_ptr<SystemAccess> system;
  std::vector<Row> rows;
  kvt::SolveResult result;
  explicit Evaluated(const Settings& settings) {
    kvt::DriveOptions d;
    d.settings = settings;
    drive = kvt::Drive(*object, "B1", d);
    system = std::make_unique<SystemAccess>(drive, kvt::SolveOptions());
    rows = system->ActiveRows();
    EXPECT_TRUE(system->StartPass(rows, result)) << result.message;
  }
  const Row& operator[](const char* label) const { return *RowLabelled(rows, label); }
  // The place in `rows` of the equation with the label.
  int Place(const char* label) const { return static_cast<int>(&(*this)[label] - rows.data()); }
};

class SolverEvaluateTest : public testing_support::HostTest {};

TEST_F(SolverEvaluateTest, ATwoByTwoSystemsResidualsPartialsAndScaledJacobianAreTheHandValues) {
  Evaluated t(Settings{});
  SystemAccess& s = *t.system;
  ASSERT_EQ(t.rows.size(), 4u);
  // At (2, 1): X Y - 6 = -4 with partials (Y, X) = (1, 2); X^2 + 3 Y - 10 = -3
  // with (2 X, 3) = (4, 3). The unknowns X and Y are 0 and 1.
  double f1 = 0.0, f2 = 0.0;
  SparseRow g1, g2;
  ASSERT_TRUE(s.Residual(t["KX_Eqn1"], f1));
  ASSERT_TRUE(s.Residual(t["KX_Eqn2"], f2));
  EXPECT_EQ(f1, -4.0);
  EXPECT_EQ(f2, -3.0);
  ASSERT_TRUE(s.Gradient(t["KX_Eqn1"], g1));
  ASSERT_TRUE(s.Gradient(t["KX_Eqn2"], g2));
  EXPECT_EQ(g1, (SparseRow{{0, 1.0}, {1, 2.0}}));
  EXPECT_EQ(g2, (SparseRow{{0, 4.0}, {1, 3.0}}));
  // Each row's scale: its largest partial times its variable's size,
  // max(|x|, SCALE): max(1 * 2, 2 * 1) = 2 and max(4 * 2, 3 * 1) = 8.
  EXPECT_EQ(s.RowScale(g1), 2.0);
  EXPECT_EQ(s.RowScale(g2), 8.0);

  // The scaled system of the block: A = Dr J S with r = (2, 8), S = (2, 1),
  // b = F / r, merit |b|^2 / 2.
  auto b = SystemAccess::BlockOf({t.Place("KX_Eqn1"), t.Place("KX_Eqn2")}, {0, 1});
  s.Enter(*b);
  ASSERT_TRUE(s.Linearise(t.rows, *b, t.result)) << t.result.message;
  EXPECT_EQ(solver_units::Dense(b->a), (std::vector<std::vector<double>>{{1.0, 1.0}, {1.0, 0.375}}));
  EXPECT_EQ(b->b[0], -2.0);
  EXPECT_EQ(b->b[1], -0.375);
  EXPECT_EQ(b->phi, 0.5 * (4.0 + 0.375 * 0.375));

  // The merit at (4, 2), at the scales of the block's point: residuals 2
  // and 12, terms 0.5 (2/2)^2 = 0.5 and 0.5 (12/8)^2 = 1.125. Against a
  // bound of 0.1 the trial is refused on the first row, with its term.
  std::string refusal;
  EXPECT_EQ(s.Merit(t.rows, *b, {4.0, 2.0}, refusal), 1.625);
  EXPECT_EQ(s.Merit(t.rows, *b, {4.0, 2.0}, refusal, 0.1), 0.5);
  EXPECT_TRUE(refusal.empty()) << refusal;
  // The trial's values stay with the unknowns.
  EXPECT_EQ(t.object->X.v(), 4.0);
  EXPECT_EQ(t.object->Y.v(), 2.0);
}

TEST_F(SolverEvaluateTest, ARoutinesDerivativesAreItsOwnOrDifferencesAndASteepPartialIsMended) {
  // d ln(Z) / dZ at Z = 2: its own 1/2 exactly, or a forward difference
  // within the step's rounding.
  struct Case {
    const char* what;
    Settings settings;
    double tolerance;
  };
  const Case cases[] = {
      {"its own", {{"ANALYTIC", "true"}, {"Z", "2"}}, 0.0},
      {"differences", {{"Z", "2"}}, 1e-7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvt::ResetSession();
    Evaluated t(c.settings);
    SparseRow g;
    ASSERT_TRUE(t.system->Gradient(t["KX_Proc1"], g));
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].first, 2);
    EXPECT_NEAR(g[0].second, 0.5, c.tolerance);
    EXPECT_EQ(t.object->Z.v(), 2.0);  // the differences leave Z where it was
  }
  // sqrt(W) at W = 0, where the operator's derivative is infinite: a
  // forward difference over h = sqrt(eps) max(|W|, 1) gives sqrt(h) / h.
  kvt::ResetSession();
  Evaluated t(Settings{{"W", "0"}});
  SparseRow g;
  ASSERT_TRUE(t.system->Gradient(t["KX_Eqn3"], g));
  ASSERT_EQ(g.size(), 1u);
  const double h = std::sqrt(DBL_EPSILON);
  EXPECT_NEAR(g[0].second, 1.0 / std::sqrt(h), 1e-6 / std::sqrt(h));
}

TEST_F(SolverEvaluateTest, TheToleranceJudgesAResidualAgainstTheSizeOfItsTermsNotTheScale) {
  // With SCALE 1000 on X the first row's scale is 1 * 1000, but its terms
  // at (2, 1), |X Y| + |6|, are 8: the residual -4 is 0.5 of them.
  Evaluated t(Settings{{"X.SCALE", "1000"}});
  SystemAccess& s = *t.system;
  const Row& row = t["KX_Eqn1"];
  SparseRow g;
  ASSERT_TRUE(s.Gradient(row, g));
  EXPECT_EQ(s.RowScale(g), 1000.0);
  EXPECT_EQ(s.Unmet(row, -4.0, g), 0.5);
  EXPECT_EQ(s.Unmet(row, 0.0, g), 0.0);
  // A routine's terms: its residual and each unknown's |dF/dx| |x|. At
  // Z = e^2 the residual is 1 and 1/Z * Z = 1: 1 of 2, where the row's
  // scale with SCALE 100 on Z is 100 / e^2.
  kvt::ResetSession();
  Evaluated e(Settings{{"ANALYTIC", "true"}, {"Z", testing_support::Number(std::exp(2.0))}, {"Z.SCALE", "100"}});
  const Row& proc = e["KX_Proc1"];
  double f = 0.0;
  ASSERT_TRUE(e.system->Residual(proc, f));
  ASSERT_TRUE(e.system->Gradient(proc, g));
  EXPECT_NEAR(e.system->RowScale(g), 100.0 / std::exp(2.0), 1e-14);
  EXPECT_NEAR(e.system->Unmet(proc, f, g), 0.5, 1e-15);
}

TEST_F(SolverEvaluateTest, AnEvaluationThatFailsNamesItsEquationAndThePoint) {
  struct Case {
    const char* what;
    Settings settings;
    int steps;
    const char* message;
  };
  const Case cases[] = {
      {"a residual at the start",
       {{"Z", "-1"}},
       0,
       "the residual of B1.KX_Proc1 (equation 2) cannot be evaluated at the starting point"},
      {"a residual after steps",
       {{"Z", "-1"}},
       4,
       "the residual of B1.KX_Proc1 (equation 2) cannot be evaluated at iteration 4"},
      {"a derivative",
       {{"ANALYTIC", "true"}, {"BADSLOPE", "true"}},
       0,
       "the derivatives of B1.KX_Proc1 (equation 2) cannot be evaluated at the starting point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvt::ResetSession();
    Evaluated t(c.settings);
    SystemAccess& s = *t.system;
    s.SetSteps(c.steps);
    auto b = SystemAccess::BlockOf({t.Place("KX_Eqn1"), t.Place("KX_Proc1")}, {0, 2});
    s.Enter(*b);
    EXPECT_FALSE(s.Linearise(t.rows, *b, t.result));
    EXPECT_EQ(t.result.status, kvt::SolveStatus::EvaluationFailed);
    EXPECT_EQ(t.result.message, c.message);
  }
  // A trial point where the routine refuses its input is refused, named.
  kvt::ResetSession();
  Evaluated t(Settings{{"Z", "2"}});
  SystemAccess& s = *t.system;
  auto b = SystemAccess::BlockOf({t.Place("KX_Eqn1"), t.Place("KX_Proc1")}, {0, 2});
  s.Enter(*b);
  ASSERT_TRUE(s.Linearise(t.rows, *b, t.result)) << t.result.message;
  std::string refusal;
  EXPECT_EQ(s.Merit(t.rows, *b, {2.0, -1.0}, refusal), HUGE_VAL);
  EXPECT_EQ(refusal, "the residual of B1.KX_Proc1 (equation 2) cannot be evaluated along it");
}

}  // namespace
