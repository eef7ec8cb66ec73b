// Procedure equations: what a call contributes to the counts, the equations
// and pattern it creates, and a type whose equation section calls procedures
// driven through the host's whole sequence and evaluated by the host.
#include <cmath>

#include "fixtures/procedure_fixture.h"
#include "kvt_solver.h"
#include "procedures/procedure_test_support.h"
#include "procedures/utility_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

class ProcedureEquationsTest : public HostTest {
 protected:
  // V1 in, V2 to V4 out, and its three equations made.
  template <class P>
  void GiveThree(P& p) {
    Give(p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.v[2]);
      a.Argument(b.v[3]);
    });
    b.Create(p);
  }
  Bench b;
};

std::vector<std::string> Names(const std::vector<KX_VarParam*>& vars) {
  std::vector<std::string> out;
  for (auto* v : vars) out.push_back(v ? v->Name() : "?");
  return out;
}

}  // namespace

TEST_F(ProcedureEquationsTest, DivisionContributesOneEquationAndOneEntryPerSolverVariable) {
  // (dividend, divisor) kinds: solver variable, parameter or constant.
  struct Case {
    const char* name;
    bool dividendVariable, divisorVariable;
    bool constantDivisor;
    int entries;
    std::vector<std::string> pattern;
  };
  const Case cases[] = {
      {"both solver variables", true, true, false, 3, {"V3", "V1", "V2"}},
      {"divisor a parameter", true, false, false, 2, {"V3", "V1"}},
      {"divisor a constant", true, false, true, 2, {"V3", "V1"}},
      {"no solver variable in", false, false, false, 1, {"V3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ClearDiagnostics();
    Args args = [&](KX_DynamicProcExtensions& a) {
      if (c.dividendVariable)
        a.Argument(b.v[0]);
      else
        a.Argument(b.p[0]);
      if (c.constantDivisor)
        a.Argument(2.0);
      else if (c.divisorVariable)
        a.Argument(b.v[1]);
      else
        a.Argument(b.p[1]);
      a.Argument(b.v[2]);
    };
    b.SetUpEquations();
    KXProc_PDIVIDE counting(true, KXProc_PDIVIDE::kModeValue);
    args(counting);
    int count = 2;
    EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&b), 5, count), c.entries);
    EXPECT_EQ(count, 3);

    b.Begin();
    b.count = 2;
    {
      Held<KXProc_PDIVIDE> p(KXProc_PDIVIDE::kModeValue);
      Give(*p, args);
      b.Create(*p, 5, "KX_Eqn83", 147090880, 1);
    }
    EXPECT_EQ(b.count, 3);
    ASSERT_EQ(b.SentEquations().size(), 1u);
    const auto& sent = b.SentEquations()[0];
    EXPECT_EQ(sent.label, "KX_Eqn83");
    EXPECT_EQ(sent.index, 2);
    EXPECT_EQ(sent.group, 5);
    EXPECT_EQ(sent.nonzeros, c.entries);
    auto* equation = dynamic_cast<KX_ProcedureEquationType*>(sent.procedure);
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->OutputLabel(), "[1]");
    EXPECT_EQ(equation->Element(), 1);
    EXPECT_EQ(equation->EquationId(), 147090880);
    EXPECT_EQ(equation->EquationFlag(), 1);
    EXPECT_EQ(equation->Count(), 2);
    std::vector<KX_VarParam*> vars;
    equation->EquationVariables(vars);
    EXPECT_EQ(Names(vars), c.pattern);
    // The pattern written: row 2, the members' identities in the same order.
    ASSERT_EQ(b.Written(), c.entries);
    for (int k = 0; k < c.entries; ++k) {
      EXPECT_EQ(b.rows[k], 2);
      EXPECT_EQ(b.cols[k], vars[k]->Id());
    }
    ASSERT_EQ(b.ProcedureCalls().size(), 1u);
    EXPECT_EQ(b.ProcedureCalls()[0].procedure, equation->Procedure());
    EXPECT_EQ(b.ProcedureCalls()[0].equations, 1);
    EXPECT_EQ(b.ProcedureCalls()[0].callSite, 147090880);
    EXPECT_EQ(b.ProcedureCalls()[0].label, "KX_Eqn83");
    // The runtime's references keep the object alive after the model's release.
    EXPECT_EQ(equation->Procedure()->RefCount(), 2);
    EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  }
}

TEST_F(ProcedureEquationsTest, OutputsGiveOneEquationPerElementLabelledByOutputAndElement) {
  Held<KXTest_MIXED> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.v[i]);
    a.Argument(b.p[0]);
    a.Argument("text");
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(b.n[0]);
    a.Argument();
    a.SetDimensionSize(1);
    a.SetDimensionSize(2);
    a.Element(b.v[3]);
    a.Element(b.p[1]);
    a.Argument(b.v[10]);
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.v[11 + i]);
  });
  b.Create(*p);
  const char* labels[] = {"[1]", "[2_1]", "[2_2]", "[2_3]"};
  ASSERT_EQ(b.SentEquations().size(), 4u) << AllDiagnostics();
  for (int e = 0; e < 4; ++e) {
    auto* equation = dynamic_cast<KX_ProcedureEquationType*>(b.SentEquations()[e].procedure);
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->OutputLabel(), labels[e]);
    EXPECT_EQ(equation->Element(), e + 1);
    std::vector<KX_VarParam*> vars;
    equation->EquationVariables(vars);
    // Its output element, then the four solver variables among the inputs.
    std::vector<std::string> expected = {e == 0 ? "V11" : "V1" + std::to_string(1 + e), "V1", "V2", "V3", "V4"};
    EXPECT_EQ(Names(vars), expected);
  }
  EXPECT_EQ(b.Written(), 4 * 5);
  EXPECT_EQ(b.count, 4);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ProcedureEquationsTest, ThreeScalarOutputsAreNumberedInOrder) {
  Held<KXTest_THREE> p;
  GiveThree(*p);
  ASSERT_EQ(b.SentEquations().size(), 3u);
  for (int e = 0; e < 3; ++e) {
    auto* equation = dynamic_cast<KX_ProcedureEquationType*>(b.SentEquations()[e].procedure);
    EXPECT_EQ(equation->OutputLabel(), "[" + std::to_string(e + 1) + "]");
    EXPECT_EQ(equation->Element(), e + 1);
    EXPECT_EQ(b.SentEquations()[e].nonzeros, 2);
  }
}

namespace {
int g_threeCalls = 0;
// "RQ55IF_three" (a test's): x, 3 x and x^2 of its one input, with their
// derivatives.
void ThreeWithDerivatives(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*,
                          double* d, int*, int* inputs, int*) {
  ++g_threeCalls;
  const double x = in[off[0] - 1];
  out[outOff[0] - 1] = x;
  out[outOff[1] - 1] = 3.0 * x;
  out[outOff[2] - 1] = x * x;
  d[0] = 1.0;
  d[*inputs] = 3.0;
  d[2 * *inputs] = 2.0 * x;
  *failure = x < 0.0 ? 1 : 0;
}
}  // namespace

// The host asks for a procedure's rows one equation at a time: the rows of
// one point come from one Jacobian, and a moved input gives the rows of the
// new point; a Jacobian that fails is not kept.
TEST_F(ProcedureEquationsTest, RowsOfOnePointComeFromOneJacobianAndAMovedInputMakesItAgain) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_three", ThreeWithDerivatives);
  Held<KXTest_THREE> p;
  GiveThree(*p);
  ASSERT_EQ(b.SentEquations().size(), 3u);
  auto rows = [&](int* rc = nullptr) {
    std::vector<double> dx;
    bool all = true;
    for (const auto& e : b.SentEquations()) {
      std::vector<double> row;
      all = e.procedure->EquationDerivatives(row) && row.size() == 2 && all;
      dx.push_back(row.size() == 2 ? row[1] : 0.0);
    }
    if (rc) *rc = all ? 0 : -1;
    return dx;
  };
  for (double x : {2.0, 5.0, 2.0}) {
    SCOPED_TRACE(x);
    b.v[0].SetCurrentValue(x);
    const int before = g_threeCalls;
    int rc = -1;
    const std::vector<double> dx = rows(&rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    EXPECT_EQ(dx, (std::vector<double>{-1.0, -3.0, -2.0 * x}));
    EXPECT_EQ(g_threeCalls - before, 1);  // one call for the three rows
    EXPECT_EQ(rows(), dx);                // again at the point: the same rows, no call
    EXPECT_EQ(g_threeCalls - before, 1);
  }
  // The routine refuses a negative input: no row, and nothing kept for the
  // point it failed at.
  b.v[0].SetCurrentValue(-1.0);
  int rc = 0;
  rows(&rc);
  EXPECT_EQ(rc, -1);
  b.v[0].SetCurrentValue(2.0);
  EXPECT_EQ(rows(&rc), (std::vector<double>{-1.0, -3.0, -4.0}));
  EXPECT_EQ(rc, 0);
}

// A routine called at every evaluation gives its derivatives with its
// values: the row asked for right after the residual, at the same point, is
// the one that call gave, without a second call. A call made since (here the
// engine's own, at another point) leaves the cache at that other point, and
// the row is then asked of the routine again.
TEST_F(ProcedureEquationsTest, ARowAtTheResidualsPointComesFromTheResidualsCall) {
  CallCounter counter("Ostrel", "RQ55IF_spqspc");
  Held<KXProc_PQSPEC> p(KXProc_PQSPEC::kModeValue);
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    for (int i = 0; i < 6; ++i) a.Argument(b.v[i]);
  });
  b.Create(*p);
  ASSERT_EQ(b.SentEquations().size(), 1u);
  KX_EquationType* e = b.SentEquations()[0].procedure;
  // QR, T, T_MIN, T_MAX, DELTA_T, Q: heating 3 K below T_MAX with a ramp of
  // 5 K grants 0.6 of the duty, 1 K below it 0.2.
  const double values[] = {10.0, 197.0, 0.0, 200.0, 5.0, 0.0};
  for (int i = 0; i < 6; ++i) b.v[i].SetCurrentValue(values[i]);
  auto residual = [&] {
    double r = 0.0;
    EXPECT_TRUE(e->EquationResidual(r)) << AllDiagnostics();
    return r;
  };
  auto row = [&] {
    std::vector<double> d;
    EXPECT_TRUE(e->EquationDerivatives(d)) << AllDiagnostics();
    return d;
  };
  // The rows the engine's own Jacobian gives at the two temperatures.
  const std::vector<double> at197 = JacobianOf(*p);
  b.v[1].SetCurrentValue(199.0);
  const std::vector<double> at199 = JacobianOf(*p);
  ASSERT_EQ(at197.size(), 6u);
  EXPECT_DOUBLE_EQ(at197[1], -0.6);
  EXPECT_DOUBLE_EQ(at199[1], -0.2);

  b.v[1].SetCurrentValue(197.0);
  int calls = counter.calls();
  EXPECT_DOUBLE_EQ(residual(), -6.0);
  EXPECT_EQ(counter.calls(), calls + 1);
  EXPECT_EQ(row(), at197);
  EXPECT_EQ(counter.calls(), calls + 1);  // no call for the row

  // The input moved after the residual: the routine is asked again.
  b.v[1].SetCurrentValue(199.0);
  EXPECT_EQ(row(), at199);
  EXPECT_EQ(counter.calls(), calls + 2);

  // A residual at 197, a call of the engine's at 199, and back to 197: the
  // cache holds 199's derivatives, so the row at 197 takes a call of its own.
  b.v[1].SetCurrentValue(197.0);
  residual();
  b.v[1].SetCurrentValue(199.0);
  ResidualsOf(*p);
  b.v[1].SetCurrentValue(197.0);
  calls = counter.calls();
  EXPECT_EQ(row(), at197);
  EXPECT_EQ(counter.calls(), calls + 1);

  // Where the routine writes its inputs back, the inputs read after its call
  // do not say what it computed from: each row is asked of it.
  kvt::SetPostsetInputs(true);
  b.v[1].SetCurrentValue(199.0);
  residual();
  calls = counter.calls();
  EXPECT_EQ(row(), at199);
  EXPECT_EQ(counter.calls(), calls + 1);
  kvt::SetPostsetInputs(false);
}

namespace {
// "RQ55IF_writeback" (a test's): x^2 of its input with its derivative, and
// x + 1 left in the input's slot, which its class writes back.
void SquareAndStepOn(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*,
                     double* d, int*, int*, int*) {
  double& x = in[off[0] - 1];
  out[outOff[0] - 1] = x * x;
  d[0] = 2.0 * x;
  x += 1.0;
  *failure = 0;
}
}  // namespace

// A routine whose class writes its inputs back: the point read after its
// residual's call is not the one it differentiated at, so the row there is
// asked of the routine again (at 3 it gives 6, where the cache holds 2's 4).
TEST_F(ProcedureEquationsTest, ARoutineThatMovesItsInputGivesItsRowFromACallOfItsOwn) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_writeback", SquareAndStepOn);
  Held<KXTest_WRITEBACK> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
  });
  b.Create(*p);
  ASSERT_EQ(b.SentEquations().size(), 1u);
  KX_EquationType* e = b.SentEquations()[0].procedure;
  b.v[0].SetCurrentValue(2.0);
  b.v[1].SetCurrentValue(0.0);
  double r = 0.0;
  ASSERT_TRUE(e->EquationResidual(r)) << AllDiagnostics();
  EXPECT_EQ(r, -4.0);
  EXPECT_EQ(b.v[0].Real(), 3.0);
  std::vector<double> row;
  ASSERT_TRUE(e->EquationDerivatives(row)) << AllDiagnostics();
  EXPECT_EQ(row, (std::vector<double>{1.0, -6.0}));
  EXPECT_EQ(b.v[0].Real(), 4.0);
}

TEST_F(ProcedureEquationsTest, CallWithoutOutputElementsHandsOverNoProcedure) {
  // A matrix-vector product whose output vector has no element.
  b.SetUpEquations();
  Args args = [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(1);
    a.SetDimensionSize(1);
    a.Element(b.v[0]);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(b.v[1]);
    a.Argument();
    a.SetDimensionSize(0);
  };
  KXProc_PMULT2D counting(true, 0);
  args(counting);
  int count = 0;
  EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&b), 1, count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(b.Announced().empty());
  EXPECT_EQ(counting.SlotCursor(), 2);  // the empty output reserves no slot

  Held<KXProc_PMULT2D> p;
  Give(*p, args);
  b.Create(*p);
  EXPECT_TRUE(b.SentEquations().empty());
  ASSERT_EQ(b.ProcedureCalls().size(), 1u);
  EXPECT_EQ(b.ProcedureCalls()[0].procedure, nullptr);
  EXPECT_EQ(b.ProcedureCalls()[0].equations, 0);
  EXPECT_EQ(p->RefCount(), 1);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ProcedureEquationsTest, StructureOwnerIsServedLikeAModel) {
  KX_GENERICSTRUCTURE owner(true, nullptr);
  owner.SetIdentity("S1", nullptr);
  owner.SetUpEquations();
  Args args = [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
    a.Argument(b.v[2]);
  };
  KXProc_PDIVIDE counting(true, 20);
  args(counting);
  int count = 0;
  EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_StructureTypeEx*>(&owner), 4, count), 3);
  EXPECT_EQ(count, 1);
  owner.ResetExpressions();
  Held<KXProc_PDIVIDE> p(20);
  Give(*p, args);
  int* r = b.r;
  int* c = b.c;
  p->CreateEquationsAndSetGroup(4, 9, r, c, count, static_cast<KX_StructureTypeEx*>(&owner), "Beta_pr", 0);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(owner.SentEquations().size(), 1u);
  EXPECT_EQ(owner.SentEquations()[0].label, "Beta_pr");
  EXPECT_EQ(owner.ProcedureCalls().size(), 1u);
  EXPECT_EQ(owner.FinishExpressions(), 0) << AllDiagnostics();
}

// ---------------------------------------------------------------- a type driven by the host

namespace {

void Consistent(KX_FIXPROC& m) {
  m.FLOW.SetCurrentValue(1.0);
  m.LF1.SetCurrentValue(0.3);
  m.LF.SetCurrentValue(0.6);
  m.BETA.SetCurrentValue(0.5);  // 0.3 / 0.6
  m.P_DROPR.SetCurrentValue(0.2);
  m.P.SetCurrentValue(5.0);  // far above P_MIN: all of the drop is granted
  m.P_DROP.SetCurrentValue(0.2);
  m.QR.SetCurrentValue(2.0);
  m.T.SetCurrentValue(100.0);  // far below T_MAX: all of the duty
  m.Q.SetCurrentValue(2.0);
  m.Q_EPS.SetCurrentValue(1.0);  // the flow stands above FSTARTRAMP
  m.H.SetCurrentValue(1.0);      // Q BETA
}

}  // namespace

TEST_F(ProcedureEquationsTest, TypeWithProcedureCallsAgreesAndEvaluatesThroughTheHost) {
  KX_FIXPROC m(true, nullptr);
  kvt::DriveReport report = kvt::Drive(m, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(report.equations, 6);
  EXPECT_EQ(report.procedureCalls, 4);
  // FLOW; three procedure rows of three; Q_EPS; ramp row of three; H, Q, BETA.
  EXPECT_EQ(report.nonzeros, 17);
  EXPECT_EQ(static_cast<int>(report.patternFirst.size()), 17);
  EXPECT_EQ(m.m_lNonZeros, 12);  // the announced procedure entries, THEN and ELSE branches both
  ASSERT_EQ(m.ProcedureCalls().size(), 4u);
  EXPECT_EQ(m.ProcedureCalls()[3].callSite, 147090880);
  EXPECT_EQ(m.ProcedureCalls()[3].label, "KX_Eqn6");
  EXPECT_EQ(m.ProcedureCalls()[3].group, m.m_kx.groupBase + 5);
  EXPECT_EQ(m.ProcedureCalls()[0].procedure->ModeValue(), 20);
  EXPECT_EQ(m.ProcedureCalls()[2].procedure->ModeValue(), 5);

  Consistent(m);
  std::vector<kvt::Residual> residuals = m.EvaluateResiduals();
  ASSERT_EQ(residuals.size(), 6u);  // SOLMODE 2: the ramp's branch is in force
  for (const auto& r : residuals) {
    EXPECT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-12) << r.label;
  }
  EXPECT_EQ(residuals[4].label, "KX_Eqn6");

  // Off the solution, each procedure equation reads output - routine value.
  m.BETA.SetCurrentValue(0.4);
  m.P.SetCurrentValue(0.015);  // halfway between P_MIN and twice it: half the drop
  m.T.SetCurrentValue(197.5);  // halfway into the last DELTA_T below T_MAX: half the duty
  residuals = m.EvaluateResiduals();
  EXPECT_NEAR(residuals[1].value, 0.4 - 0.5, 1e-12);
  EXPECT_NEAR(residuals[2].value, 0.2 - 0.1, 1e-12);
  EXPECT_NEAR(residuals[3].value, 2.0 - 1.0, 1e-12);

  // The host reaches the procedure equations' derivatives too.
  const auto& sent = m.SentEquations();
  auto* division = sent[1].procedure;
  ASSERT_NE(division, nullptr);
  std::vector<double> row;
  ASSERT_TRUE(division->EquationDerivatives(row));
  ASSERT_EQ(row.size(), 3u);
  EXPECT_DOUBLE_EQ(row[0], 1.0);
  EXPECT_DOUBLE_EQ(row[1], -1.0 / 0.6);
  EXPECT_DOUBLE_EQ(row[2], 0.3 / (0.6 * 0.6));

  // With SOLMODE below 1.5 the THEN branch holds Q_EPS at 1 instead.
  m.SOLMODE.SetCurrentValue(1.0);
  residuals = m.EvaluateResiduals();
  ASSERT_EQ(residuals.size(), 6u);
  EXPECT_EQ(residuals[4].label, "KX_Eqn5");
}

TEST_F(ProcedureEquationsTest, FailingRoutineLeavesItsEquationUnevaluated) {
  KX_FIXPROC m(true, nullptr);
  kvt::Drive(m, "B1", {});
  Consistent(m);
  m.LF.SetCurrentValue(0.0);  // the division's routine refuses a zero divisor
  std::vector<kvt::Residual> residuals = m.EvaluateResiduals();
  EXPECT_FALSE(residuals[1].ok);
  EXPECT_TRUE(residuals[2].ok);
  EXPECT_TRUE(Diagnosed("Ostrel.RQ55IF_spdivi failed")) << AllDiagnostics();
}

namespace {
// A type whose set-up counts a parameter where its expressions send a
// solver variable: the host's agreement check must catch the extra entry.
class KX_FIXPROCBROKEN : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FIXPROCBROKEN, KX_GENERICMODEL)
 public:
  KX_NOTYPE A{true};
  KX_NOTYPE B{true};
  KX_REALPARAMETER K{true};
  KX_NOTYPE C{true};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FIXPROCBROKEN, Model, "FIXPROCBROKEN")
void KX_FIXPROCBROKEN::Construct() {
  kx::Registrar r(*this, m_kx.container);
  r(A, "A");
  r(B, "B");
  r(K, "K");
  r(C, "C");
}
void KX_FIXPROCBROKEN::SetDims() {}
long KX_FIXPROCBROKEN::ExecuteAssignments0(int, int, long status) { return status; }
void KX_FIXPROCBROKEN::Equations(kx::EqnSink& s) {
  kx::Procedure<KXProc_PDIVIDE>(s, {1, 5, "KX_Eqn1", 0, 20}, [&](KX_DynamicProcExtensions& a) {
    a.Argument(A);
    if (s.Sending())
      a.Argument(B);
    else
      a.Argument(K);
    a.Argument(C);
  });
}
}  // namespace

TEST_F(ProcedureEquationsTest, HostCatchesProcedurePatternThatDiffersFromTheAnnouncement) {
  KX_FIXPROCBROKEN m(true, nullptr);
  kvt::Drive(m, "B1", {});
  EXPECT_TRUE(Diagnosed("announced 2 procedure pattern entries, sent 3")) << AllDiagnostics();
}

TEST_F(ProcedureEquationsTest, ObjectWithoutStorageIsNeitherBuiltNorUsed) {
  KX_FIXPROC m(true, nullptr);
  kvt::Drive(m, "B1", {});
  ASSERT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  const int announced = m.SetUpEquations();
  std::vector<int> first(64, -1), second(64, -1);
  int* f = first.data();
  int* s = second.data();
  kvt::SetPatternBuffers(f, f + 64, s, s + 64);
  kvt::FailNthAllocation(1);  // the division's object
  const int sent = m.JacPattern(f, s, nullptr);
  kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(sent, announced - 1);
  EXPECT_TRUE(Diagnosed("no storage for the procedure object of KX_Eqn2")) << AllDiagnostics();
  EXPECT_EQ(m.ProcedureCalls().size(), 3u);
}

TEST_F(ProcedureEquationsTest, HostSolvesThroughProcedureEquations) {
  // Fixed outputs, free inputs: the solver inverts the procedures through
  // their derivatives.
  kvt::DriveOptions options;
  options.settings = {{"LF.SPEC", "Fixed"},     {"LF", "0.6"},  {"BETA.SPEC", "Fixed"},   {"BETA", "0.5"},
                      {"P.SPEC", "Fixed"},      {"P", "0.015"}, {"P_DROP.SPEC", "Fixed"}, {"P_DROP", "0.1"},
                      {"T.SPEC", "Fixed"},      {"T", "197.5"}, {"Q.SPEC", "Fixed"},      {"Q", "1"},
                      {"SOLMODE.SPEC", "Fixed"}};
  KX_FIXPROC m(true, nullptr);
  kvt::DriveReport report = kvt::Drive(m, "B1", options);
  ASSERT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  kvt::SolveResult result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << kvt::SolveStatusName(result.status) << ": " << result.message;
  EXPECT_NEAR(m.LF1.v(), 0.3, 1e-9);      // BETA LF
  EXPECT_NEAR(m.P_DROPR.v(), 0.2, 1e-9);  // half of the request is granted at P
  EXPECT_NEAR(m.QR.v(), 2.0, 1e-9);       // half of the duty is granted at T
  EXPECT_NEAR(m.H.v(), 0.5, 1e-9);
  EXPECT_NEAR(m.Q_EPS.v(), 1.0, 1e-12);
}
