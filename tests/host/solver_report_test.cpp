// The solver's report: the variables of a solve with their names, values,
// units and kinds, the free variables no equation mentions named after the
// message; and the lines a block that stops gives, on hand-made block
// states: no step (the variables held at their bounds, the rank of a
// Jacobian with no Newton step), the limit of steps, a solution where the
// Jacobian is singular.
#include <string>
#include <vector>

#include "frame/frame.h"
#include "solver_system.h"
#include "test_support.h"

using namespace kx;

namespace {

// T = P (a temperature, P fixed), Y + W = 1 and Y = W; Z is in no equation.
class KX_UNITREPORT : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITREPORT, KX_GENERICMODEL)
 public:
  KX_TEMPERATURE T{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE W{true};
  KX_NOTYPE Z{true};
  KX_NOTYPE P{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITREPORT, Model, "UNITREPORT")

void KX_UNITREPORT::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(T, "T");
  r(Y, "Y");
  r(W, "W");
  r(Z, "Z");
  r(P, "P");
}
void KX_UNITREPORT::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_UNITREPORT::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_UNITREPORT::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", T - P);
  s.Eq(2, "KX_Eqn2", Y + W - 1.0);
  s.Eq(3, "KX_Eqn3", Y - W);
}

using kvt::solver::Row;
using kvt::solver::SystemAccess;

struct ReportPlace {
  enum : int { T, Y, W };
};

struct Reported {
  std::unique_ptr<KX_UNITREPORT> object{new KX_UNITREPORT(true, nullptr)};
  kvt::DriveReport drive;
  std::unique_ptr<SystemAccess> system;
  std::vector<Row> rows;
  kvt::SolveResult result;
  Reported() {
    kvt::DriveOptions d;
    d.settings = {{"P", "80"}, {"P.SPEC", "Fixed"}, {"Z", "7"}, {"Y.LOWER", "0"}};
    drive = kvt::Drive(*object, "B1", d);
    system = std::make_unique<SystemAccess>(drive, kvt::SolveOptions());
    rows = system->ActiveRows();
    EXPECT_TRUE(system->StartPass(rows, result)) << result.message;
  }
  // The block of the second and third equations in Y and W, at (y, w),
  // its scaled system A and b as given (A by rows).
  std::unique_ptr<SystemAccess::Block> TwoByTwo(double y, double w, const std::vector<std::vector<double>>& a,
                                                const std::vector<double>& b) {
    auto block = SystemAccess::BlockOf({1, 2}, {ReportPlace::Y, ReportPlace::W});
    system->Enter(*block);
    block->x = {y, w};
    block->a.resize(2, 2);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        if (a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != 0.0)
          block->a.insert(i, j) = a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    block->a.makeCompressed();
    block->b = Eigen::Map<const kvt::solver::Vector>(b.data(), 2);
    return block;
  }
};

class SolverReportTest : public testing_support::HostTest {};

TEST_F(SolverReportTest, AConvergedSolvesVariablesAndTheFreeVariablesNoEquationMentions) {
  Reported t;
  SystemAccess& s = *t.system;
  // T's block solved (one step to T = 80), the others' values as they are.
  auto b = SystemAccess::BlockOf({0}, {ReportPlace::T});
  ASSERT_EQ(s.SolveOne(t.rows, *b, t.result), SystemAccess::BlockEnd::Met) << t.result.message;
  t.result.status = kvt::SolveStatus::Converged;
  t.result.message = "converged";
  s.Finish(t.result);
  EXPECT_EQ(t.result.iterations, 1);
  // The reason stands alone; the free variables left out are named after it.
  EXPECT_EQ(t.result.message, "converged");
  EXPECT_EQ(kvt::SolveMessage(t.result),
            "converged; free variables no equation in force mentions, left at their values: B1.Z");
  ASSERT_EQ(t.result.unused.size(), 1u);
  EXPECT_EQ(t.result.unused[0], "B1.Z");
  struct Line {
    std::string name;
    double value;
    std::string unit;
    bool free, unused;
  };
  std::vector<Line> lines;
  for (const kvt::SolvedVariable& v : t.result.variables)
    lines.push_back({std::string(v.name), v.value, std::string(v.unit), v.free, v.unused});
  const std::vector<Line> expected = {{"B1.T", 80.0, "C", true, false},
                                      {"B1.Y", 1.0, "", true, false},
                                      {"B1.W", 1.0, "", true, false},
                                      {"B1.Z", 7.0, "", true, true},
                                      {"B1.P", 80.0, "", false, false}};
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].value, expected[i].value);
    EXPECT_EQ(lines[i].unit, expected[i].unit);
    EXPECT_EQ(lines[i].free, expected[i].free);
    EXPECT_EQ(lines[i].unused, expected[i].unused);
  }
}

TEST_F(SolverReportTest, ABlockThatStopsSaysWhereAndWhy) {
  const std::string largest = "scaled residual 0.25, largest at B1.KX_Eqn2 (equation 1)";
  {
    Reported t;
    EXPECT_EQ(t.system->Largest(0.25, t.rows[1]), largest);
    // Y at its bound 0, which the descent direction -A^T b = (-1, 0) would
    // take it below: held there. A Newton step was had, so no rank.
    auto b = t.TwoByTwo(0.0, 0.5, {{1.0, 0.0}, {0.0, 1.0}}, {1.0, 0.0});
    t.system->SetSteps(3);
    t.system->NoStep(t.rows, *b, t.result, largest, "a refusal", true);
    EXPECT_EQ(t.result.status, kvt::SolveStatus::NotConverged);
    EXPECT_EQ(t.result.message, "no step reduces the residual at iteration 3 (" + largest +
                                    "); a refusal; held at bounds: B1.Y at LOWER 0");
    // No Newton step, and a Jacobian of rank 1: the equation that depends
    // on the other and the variable left undetermined are named.
    auto s = t.TwoByTwo(0.5, 0.5, {{1.0, 1.0}, {1.0, 1.0}}, {0.5, 0.5});
    t.system->NoStep(t.rows, *s, t.result, largest, "", false);
    EXPECT_EQ(t.result.message, "no step reduces the residual at iteration 3 (" + largest +
                                    "); the Jacobian there is singular (rank 1 of 2 in a block of 2 equations): "
                                    "equations that depend on the others: B1.KX_Eqn3 (equation 2); "
                                    "free variables left undetermined: B1.W");
  }
  {
    // The limit of steps, for a block of one equation and of two.
    Reported t;
    auto one = SystemAccess::BlockOf({0}, {ReportPlace::T});
    t.system->StepLimitReached(*one, t.result, largest);
    EXPECT_EQ(t.result.status, kvt::SolveStatus::NotConverged);
    EXPECT_EQ(t.result.message, "no convergence in 50 iterations (" + largest + ")");
    auto two = t.TwoByTwo(0.5, 0.5, {{1.0, 0.0}, {0.0, 1.0}}, {0.0, 0.0});
    t.system->StepLimitReached(*two, t.result, largest);
    EXPECT_EQ(t.result.message, "no convergence in 50 iterations on a block of 2 equations (" + largest + ")");
  }
  {
    // Met where the Jacobian is regular: nothing reported; where it is
    // singular: the rank and the parts that do not pair up.
    Reported t;
    t.result.status = kvt::SolveStatus::Converged;
    auto regular = t.TwoByTwo(0.5, 0.5, {{1.0, 1.0}, {1.0, -1.0}}, {0.0, 0.0});
    EXPECT_FALSE(t.system->SingularAtSolution(t.rows, *regular, t.result));
    EXPECT_EQ(t.result.status, kvt::SolveStatus::Converged);
    auto singular = t.TwoByTwo(0.5, 0.5, {{1.0, 1.0}, {2.0, 2.0}}, {0.0, 0.0});
    EXPECT_TRUE(t.system->SingularAtSolution(t.rows, *singular, t.result));
    EXPECT_EQ(t.result.status, kvt::SolveStatus::Singular);
    EXPECT_EQ(t.result.message,
              "singular Jacobian at the solution found (rank 1 of 2 in a block of 2 equations): equations that "
              "depend on the others: B1.KX_Eqn2 (equation 1); free variables left undetermined: B1.W");
  }
}

}  // namespace
