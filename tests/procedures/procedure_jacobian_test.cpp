// The Jacobian of procedure equations: forward differences (step rule,
// bounds, overflow bound, failures) against analytic derivatives, the
// derivative cache, and the routine-derivative path.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "procedures/procedure_test_support.h"
#include "procedures/utility_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

constexpr double kBound = 1.79769313486231e308;

struct Log {
  int calls = 0;
  std::vector<double> firstInputs;  // the first input's value at each call
  double reference = 0.0;           // the unperturbed first input
  double base = 0.0;                // output at the reference
  double jump = 0.0;                // output away from the reference
  // Dot fails where the first vector's second element lies outside these.
  double secondAtLeast = -std::numeric_limits<double>::infinity();
  double secondAtMost = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> inputs;  // every input at each call (DotNoting)
};
Log& Seen() {
  static Log log;
  return log;
}

// "RQ55IF_spprd1" (a test's): the dot product of two vectors, for the inputs
// the stand-in's routine takes; fails where the second element of the first
// vector lies outside a chosen range.
void Dot(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
         double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Seen().calls;
  if (!kvt::StandardRoutineTakes("Tessaly", "RQ55IF_spprd1", in, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, nOut, nIn, callType))
    return;
  double sum = 0.0;
  for (int e = 0; e < sizes[0]; ++e) sum += in[off[0] - 1 + e] * in[off[1] - 1 + e];
  out[outOff[0] - 1] = sum;
  const bool outside = sizes[0] > 1 && (in[off[0]] < Seen().secondAtLeast || in[off[0]] > Seen().secondAtMost);
  *failure = outside ? 7 : 0;
}

// "RQ55IF_spprd1" (a test's): Dot, noting every input of each call.
void DotNoting(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
               double* work, int* workLength, double* derivatives, int* outputs, int* inputs, int* type) {
  Seen().inputs.emplace_back();
  for (int k = 0; k < 2; ++k)
    for (int e = 0; e < sizes[0]; ++e) Seen().inputs.back().push_back(in[off[k] - 1 + e]);
  Dot(in, sizes, out, outSizes, off, outOff, failure, control, work, workLength, derivatives, outputs, inputs, type);
}

// "RQ55IF_sprfac" (a test's): twice its first input, noting each value it sees.
void Twice(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double*, int*,
           int*, int*) {
  ++Seen().calls;
  Seen().firstInputs.push_back(in[off[0] - 1]);
  out[outOff[0] - 1] = 2.0 * in[off[0] - 1];
  *failure = 0;
}

// "RQ55IF_sprfac" (a test's): `base` at the reference input, `jump` anywhere else.
void Jump(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double*, int*,
          int*, int*) {
  ++Seen().calls;
  out[outOff[0] - 1] = in[off[0] - 1] == Seen().reference ? Seen().base : Seen().jump;
  *failure = 0;
}

class ProcedureJacobianTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Seen() = Log();
  }

  // Two vectors of n elements from V1.. and V(n+1).., then the output V31;
  // the elements listed in `parameters` (0-based, over both vectors) are
  // parameters P1.. instead.
  Args TwoVectors(int n, std::vector<int> parameters = {}) {
    return [this, n, parameters](KX_DynamicProcExtensions& a) {
      int param = 0;
      for (int k = 0; k < 2; ++k) {
        a.Argument();
        a.SetDimensionSize(n);
        for (int e = 0; e < n; ++e) {
          int index = k * n + e;
          bool isParameter = false;
          for (int q : parameters) isParameter = isParameter || q == index;
          if (isParameter)
            a.Element(b.p[param++]);
          else
            a.Element(b.v[index]);
        }
      }
      a.Argument(b.v[30]);
    };
  }

  // One perturbable element X (V1) with the given bounds, one parameter.
  Args OneVariable(double x0, double lower, double upper) {
    b.v[0].SetCurrentValue(x0);
    b.v[0].LOWER().Set(lower);
    b.v[0].UPPER().Set(upper);
    Seen().reference = x0;
    return [this](KX_DynamicProcExtensions& a) {
      a.Argument();
      a.SetDimensionSize(1);
      a.Element(b.v[0]);
      a.Argument();
      a.SetDimensionSize(1);
      a.Element(b.p[0]);
      a.Argument(b.v[30]);
    };
  }

  Bench b;
};

}  // namespace

TEST_F(ProcedureJacobianTest, ForwardDifferencesAgreeWithTheAnalyticDerivatives) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", Dot);
  // Vectors of 5: two elements of the first are parameters.
  const double a[] = {1.5, -2.0, 3.25, 40.0, -0.5};
  const double c[] = {0.75, 12.0, -3.0, 0.01, 2.0};
  for (int e = 0; e < 5; ++e) b.v[5 + e].SetCurrentValue(c[e]);
  b.v[0].SetCurrentValue(a[0]);
  b.p[0].SetCurrentValue(a[1]);
  b.v[2].SetCurrentValue(a[2]);
  b.p[1].SetCurrentValue(a[3]);
  b.v[4].SetCurrentValue(a[4]);
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(5, {1, 3}));
  EXPECT_EQ(p->InputElementCount(), 10);
  EXPECT_EQ(p->FreeInputCount(), 8);

  int rc = -1;
  std::vector<double> J = JacobianOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(Seen().calls, 1 + 8);  // the request, then one call per solver variable
  // d(output - a.c)/dx: -c for the free elements of a, -a for those of c.
  const std::vector<double> expected = {1.0, -c[0], -c[2], -c[4], -a[0], -a[1], -a[2], -a[3], -a[4]};
  ASSERT_EQ(J.size(), expected.size());
  for (std::size_t k = 0; k < J.size(); ++k)
    EXPECT_NEAR(J[k], expected[k], 1e-5 * std::max(1.0, std::fabs(expected[k]))) << "entry " << k;
  // Every variable is back where it was, and so are the routine's outputs.
  EXPECT_EQ(b.v[0].v(), a[0]);
  EXPECT_EQ(b.v[9].v(), c[4]);
  double dot = 0.0;
  for (int e = 0; e < 5; ++e) dot += a[e] * c[e];
  b.v[30].SetCurrentValue(dot);
  EXPECT_NEAR(ResidualsOf(*p)[0], 0.0, 1e-12);
  // The cache: one column per input value; parameters keep their zeros.
  const double* cache = p->DerivativeCache();
  EXPECT_NEAR(cache[0], -c[0], 1e-5);
  EXPECT_EQ(cache[1], 0.0);
  EXPECT_NEAR(cache[9], -a[4], 1e-5);

  // Again at the same point: the stored entries, no routine call.
  EXPECT_EQ(JacobianOf(*p), J);
  EXPECT_EQ(Seen().calls, 9);
  // A moved input: a new sweep.
  b.v[0].SetCurrentValue(2.0);
  JacobianOf(*p);
  EXPECT_EQ(Seen().calls, 9 + 1 + 8);
}

// Each perturbed call sees the point with only its own variable moved, in
// every place the variable is given: the variable moved before it is back,
// and after the sweep the routine's inputs are the point's again.
TEST_F(ProcedureJacobianTest, EachPerturbedCallSeesThePointWithOnlyItsVariableMoved) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", DotNoting);
  const double a[] = {1.5, -2.0, 3.25, 4.0}, c[] = {0.75, 12.0, -3.0, 2.0};
  for (int e = 0; e < 4; ++e) {
    b.v[e].SetCurrentValue(a[e]);
    b.v[4 + e].SetCurrentValue(c[e]);
  }
  b.p[0].SetCurrentValue(c[3]);
  // a(2) given again as c(3); c(4) a parameter.
  Held<KXProc_PPROD1> p;
  Give(*p, [this](KX_DynamicProcExtensions& g) {
    for (int k = 0; k < 2; ++k) {
      g.Argument();
      g.SetDimensionSize(4);
      for (int e = 0; e < 4; ++e) {
        if (k == 1 && e == 2)
          g.Element(b.v[1]);
        else if (k == 1 && e == 3)
          g.Element(b.p[0]);
        else
          g.Element(b.v[4 * k + e]);
      }
    }
    g.Argument(b.v[30]);
  });
  const std::vector<double> point = {a[0], a[1], a[2], a[3], c[0], c[1], a[1], c[3]};
  int rc = -1;
  std::vector<double> J = JacobianOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  // The request, then one call for each of the six variables (a(2) once).
  ASSERT_EQ(Seen().inputs.size(), 7u);
  EXPECT_EQ(Seen().inputs[0], point);
  const std::vector<std::vector<int>> moved = {{0}, {1, 6}, {2}, {3}, {4}, {5}};
  for (std::size_t call = 1; call < Seen().inputs.size(); ++call) {
    SCOPED_TRACE("perturbed call " + std::to_string(call));
    const std::vector<double>& seen = Seen().inputs[call];
    ASSERT_EQ(seen.size(), point.size());
    for (std::size_t place = 0; place < point.size(); ++place) {
      const std::vector<int>& places = moved[call - 1];
      const bool moves = std::find(places.begin(), places.end(), static_cast<int>(place)) != places.end();
      if (moves)
        EXPECT_GT(std::fabs(seen[place] - point[place]), 0.0) << "place " << place;
      else
        EXPECT_EQ(seen[place], point[place]) << "place " << place;
    }
  }
  // d(output - a.c)/dx for a(1), a(2) (both its places: c(2) + a(3)), a(3),
  // a(4), c(1), c(2), then a(2)'s second place, which takes nothing.
  const std::vector<double> expected = {1.0, -c[0], -(c[1] + a[2]), -a[1], -c[3], -a[0], -a[1], 0.0};
  ASSERT_EQ(J.size(), expected.size());
  for (std::size_t k = 0; k < J.size(); ++k)
    EXPECT_NEAR(J[k], expected[k], 1e-5 * std::max(1.0, std::fabs(expected[k]))) << "entry " << k;
  // The sweep left the point's inputs in the routine's slots: the residual at
  // the point needs no call.
  b.v[30].SetCurrentValue(0.0);
  const std::size_t calls = Seen().inputs.size();
  ResidualsOf(*p);
  EXPECT_EQ(Seen().inputs.size(), calls);
}

TEST_F(ProcedureJacobianTest, StepFollowsTheRuleAndTheVariablesBounds) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sprfac", Twice);
  struct Case {
    const char* name;
    double x0, lower, upper;
    double step;
  };
  const Case cases[] = {
      {"at zero", 0.0, -1e35, 1e35, 1e-6},
      {"above one: relative", 5.0, -1e35, 1e35, 5e-6},
      {"below minus one: relative, still upward", -3.0, -1e35, 1e35, 3e-6},
      {"at the upper bound: downward", 2.0, 0.0, 2.0, -2e-6},
      {"room below only", 1.0, 0.0, 1.0 + 1e-7, -1e-6},
      {"bounds closer than the step, the lower farther", 1.0, 1.0 - 4e-7, 1.0 + 3e-7, -4e-7},
      {"bounds closer than the step, the upper farther", 1.0, 1.0 - 2e-7, 1.0 + 5e-7, 5e-7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen() = Log();
    Held<KXProc_PRFAC> p;
    Give(*p, OneVariable(c.x0, c.lower, c.upper));
    int rc = -1;
    std::vector<double> J = JacobianOf(*p, &rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    ASSERT_EQ(Seen().firstInputs.size(), 2u);
    const double step = Seen().firstInputs[1] - c.x0;
    EXPECT_NEAR(step, c.step, 1e-15 * std::max(1.0, std::fabs(c.x0)));
    EXPECT_NEAR(J[1], -2.0, 1e-8);  // minus the output change over the step taken, whatever its sign
    EXPECT_EQ(b.v[0].v(), c.x0);
  }
}

TEST_F(ProcedureJacobianTest, EntriesStayWithinTheOverflowBound) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sprfac", Jump);
  const double largest = std::numeric_limits<double>::max();
  struct Case {
    const char* name;
    double x0, upper, base, jump;
    double entry;
  };
  const Case cases[] = {
      {"rise over a small upward step", 0.0, 1e35, 0.0, 1e303, -kBound},
      {"fall over a small upward step", 0.0, 1e35, 0.0, -1e303, kBound},
      {"rise over a small downward step", 0.0, 0.0, 0.0, 1e303, kBound},
      {"a step above one divides plainly", 1e7, 1e35, 0.0, 1e303, -1e303 / 10.0},
      {"a change beyond the largest double", 1e7, 1e35, -largest, largest, -kBound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen() = Log();
    Seen().base = c.base;
    Seen().jump = c.jump;
    Held<KXProc_PRFAC> p;
    Give(*p, OneVariable(c.x0, -1e35, c.upper));
    int rc = -1;
    std::vector<double> J = JacobianOf(*p, &rc);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    if (c.base == -largest) {
      // The change overflows a double; where the arithmetic keeps more range
      // (the 32-bit form's x87 registers) it does not, and the plain quotient
      // is already finite. Either way: a finite, steep, negative entry.
      EXPECT_TRUE(std::isfinite(J[1])) << J[1];
      EXPECT_LE(J[1], -1e307);
      EXPECT_GE(J[1], -kBound);
      continue;
    }
    EXPECT_EQ(J[1], c.entry);
  }
}

TEST_F(ProcedureJacobianTest, BoundsThatLeaveNoStepAreAFailureNotAZeroJacobian) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sprfac", Twice);
  Held<KXProc_PRFAC> p;
  Give(*p, OneVariable(1.0, 1.0, 1.0));
  int rc = 0;
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcZeroStep);
  EXPECT_EQ(J, (std::vector<double>{1.0, 0.0}));
  EXPECT_TRUE(Diagnosed("no finite-difference step is possible for B1.V1")) << AllDiagnostics();
  EXPECT_EQ(Seen().calls, 1);  // the request only: nothing to perturb
  EXPECT_EQ(b.v[0].v(), 1.0);
  // The failed sweep is not kept: the next Jacobian tries again.
  JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcZeroStep);
  b.v[0].UPPER().Set(10.0);
  J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NEAR(J[1], -2.0, 1e-8);
}

TEST_F(ProcedureJacobianTest, FailedPerturbedCallKeepsTheOtherColumnsInPlace) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", Dot);
  const double a[] = {1.0, 2.0, 3.0}, c[] = {4.0, 5.0, 6.0};
  for (int e = 0; e < 3; ++e) {
    b.v[e].SetCurrentValue(a[e]);
    b.v[3 + e].SetCurrentValue(c[e]);
  }
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(3));
  // Fails wherever a(2) is moved, either way.
  Seen().secondAtLeast = Seen().secondAtMost = 2.0;
  int rc = 0;
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  ASSERT_EQ(J.size(), 7u);
  const std::vector<double> expected = {1.0, -4.0, 0.0, -6.0, -1.0, -2.0, -3.0};
  for (std::size_t k = 0; k < J.size(); ++k) EXPECT_NEAR(J[k], expected[k], 1e-5) << "entry " << k;
  EXPECT_EQ(b.v[1].v(), 2.0);
  // The routine's own report of the refusal, once, and where it came from.
  EXPECT_TRUE(Diagnosed("RQ55IF_spprd1 failed: the routine reported failure 7")) << AllDiagnostics();
  EXPECT_TRUE(
      Diagnosed("the finite differences of B1.V2 at 2 found the routine refusing the steps to 2.000002 and to "
                "1.999998"))
      << AllDiagnostics();
  EXPECT_EQ(Diagnostics().size(), 2u) << AllDiagnostics();
  // Nothing of the failed sweep is kept: the same point is swept again.
  const int calls = Seen().calls;
  JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  EXPECT_GT(Seen().calls, calls);
  Seen().secondAtLeast = -std::numeric_limits<double>::infinity();
  Seen().secondAtMost = std::numeric_limits<double>::infinity();
  J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NEAR(J[2], -5.0, 1e-5);
}

// A point at the edge of the routine's domain is a point it takes: the
// column of an input whose step forward the routine refuses is the
// one-sided difference back, and nothing is reported; at a bound that
// leaves no room back, the refusal stands.
TEST_F(ProcedureJacobianTest, AStepTheRoutineRefusesTurnsRound) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", DotNoting);
  const double a[] = {1.0, 2.0, 3.0}, c[] = {4.0, 5.0, 6.0};
  for (int e = 0; e < 3; ++e) {
    b.v[e].SetCurrentValue(a[e]);
    b.v[3 + e].SetCurrentValue(c[e]);
  }
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(3));
  Seen().secondAtMost = 2.0;  // a(2) stands at the edge
  int rc = -1;
  std::vector<double> J = JacobianOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(AllDiagnostics(), "");
  const std::vector<double> expected = {1.0, -4.0, -5.0, -6.0, -1.0, -2.0, -3.0};
  ASSERT_EQ(J.size(), expected.size());
  for (std::size_t k = 0; k < J.size(); ++k) EXPECT_NEAR(J[k], expected[k], 1e-5) << "entry " << k;
  // a(2) was tried forward, then back, by its step 2e-6.
  ASSERT_EQ(Seen().inputs.size(), 1u + 6u + 1u);
  EXPECT_DOUBLE_EQ(Seen().inputs[2][1], 2.0 + 2e-6);
  EXPECT_DOUBLE_EQ(Seen().inputs[3][1], 2.0 - 2e-6);
  EXPECT_EQ(b.v[1].v(), 2.0);
  // The sweep is kept: the same point takes the stored columns.
  const std::size_t calls = Seen().inputs.size();
  EXPECT_EQ(JacobianOf(*p), J);
  EXPECT_EQ(Seen().inputs.size(), calls);

  // No room back (a lower bound at the point): the refusal of the step
  // forward is the column's failure, reported with the routine's reason.
  b.v[1].LOWER().Set(2.0);
  b.v[0].SetCurrentValue(1.5);  // a new point: a new sweep
  JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  EXPECT_TRUE(Diagnosed("RQ55IF_spprd1 failed: the routine reported failure 7")) << AllDiagnostics();
  EXPECT_EQ(b.v[1].v(), 2.0);
}

// "RQ55IF_sprfac" (a test's): twice its first input, saying each time what
// it saw.
void TwiceSaying(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double*,
                 int*, int*, int*) {
  ++Seen().calls;
  out[outOff[0] - 1] = 2.0 * in[off[0] - 1];
  kvt::SayWhatRoutineDid("saw " + testing_support::Number(in[off[0] - 1]));
  *failure = 0;
}

// What a routine says of a point is reported for the points the solve
// stands at, never for the points the finite differences step to.
TEST_F(ProcedureJacobianTest, WhatARoutineSaysOfAPerturbedPointIsNotReported) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sprfac", TwiceSaying);
  Held<KXProc_PRFAC> p;
  Give(*p, OneVariable(0.25, -1e35, 1e35));
  int rc = -1;
  std::vector<double> J = JacobianOf(*p, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_NEAR(J[1], -2.0, 1e-8);
  EXPECT_EQ(Seen().calls, 2);
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"procedure Tessaly.RQ55IF_sprfac: saw 0.25"});
}

TEST_F(ProcedureJacobianTest, StorageThatCannotBeHadIsReportedAsAFailure) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", Dot);
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(2));
  for (int failing = 1; failing <= 2; ++failing) {  // the cache, then the saved outputs
    SCOPED_TRACE(failing == 1 ? "derivative cache" : "saved outputs");
    kvt::FailNthAllocation(failing);
    int rc = 0;
    std::vector<double> J = JacobianOf(*p, &rc);
    kvt::FailNthAllocation(0);
    EXPECT_EQ(rc, kvt::kProcNoStorage);
    EXPECT_EQ(J, (std::vector<double>{1.0, 0.0, 0.0, 0.0, 0.0}));
  }
  EXPECT_TRUE(Diagnosed("no storage for the derivative cache")) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("no storage for the finite differences")) << AllDiagnostics();
  int rc = -1;
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NEAR(J[1], -b.v[2].v(), 1e-5);
  // The sweep's own storage, taken for each sweep: the map of the input
  // places, then the block it is kept in.
  for (int failing = 1; failing <= 2; ++failing) {
    SCOPED_TRACE(failing == 1 ? "places of the positions" : "places of the variables");
    b.v[0].SetCurrentValue(b.v[0].v() + 1.0);  // a new point: a new sweep
    kvt::FailNthAllocation(failing);
    J = JacobianOf(*p, &rc);
    kvt::FailNthAllocation(0);
    EXPECT_EQ(rc, kvt::kProcNoStorage);
    EXPECT_EQ(J, (std::vector<double>{1.0, 0.0, 0.0, 0.0, 0.0}));
  }
  J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NEAR(J[1], -b.v[2].v(), 1e-5);
}

TEST_F(ProcedureJacobianTest, InputsThatCannotMoveGiveTheUnitRowWithoutPerturbing) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", Dot);
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(2, {0, 1, 2, 3}));
  ResidualsOf(*p);
  int rc = -1;
  EXPECT_EQ(JacobianOf(*p, &rc), std::vector<double>{1.0});
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Seen().calls, 1);
}

TEST_F(ProcedureJacobianTest, RoutineDerivativesAreTakenWithoutPerturbing) {
  CallCounter counter("Ostrel", "RQ55IF_spdivi");
  b.v[0].SetCurrentValue(2.0);
  b.v[1].SetCurrentValue(8.0);
  Held<KXProc_PDIVIDE> p(20);
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
    a.Argument(b.v[2]);
  });
  int rc = -1;
  EXPECT_EQ(JacobianOf(*p, &rc), (std::vector<double>{1.0, -1.0 / 8.0, 2.0 / 64.0}));
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(counter.calls(), 1);
  EXPECT_EQ(counter.lastCallType(), 4);
}

TEST_F(ProcedureJacobianTest, VariablesTheUpdateLeavesAloneGetZeroColumns) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spprd1", Dot);
  struct Frozen : KX_UpdateController {
    bool IsUpdated(const KX_VarParam& v) override { return &v != frozen; }
    void VariableChanged(KX_VarParam&, bool) override {}
    const KX_VarParam* frozen = nullptr;
  } controller;
  controller.frozen = &b.v[2];
  kvt::SetUpdateController(&controller);
  for (int i = 0; i < 4; ++i) b.v[i].SetCurrentValue(i + 1.0);
  Held<KXProc_PPROD1> p;
  Give(*p, TwoVectors(2));
  std::vector<double> J = JacobianOf(*p);
  EXPECT_EQ(Seen().calls, 1 + 3);
  EXPECT_NEAR(J[1], -3.0, 1e-5);
  EXPECT_NEAR(J[2], -4.0, 1e-5);
  EXPECT_EQ(J[3], 0.0);
  EXPECT_NEAR(J[4], -2.0, 1e-5);
}

TEST_F(ProcedureJacobianTest, DefaultValuesArePerturbedThroughTheRuntimesAssignment) {
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sprfac", Twice);
  Held<KXProc_PRFAC> p;
  Give(*p, OneVariable(0.25, -1e35, 1e35));
  ASSERT_TRUE(b.v[0].IsDefaultAssignment());
  const std::size_t before = kvt::Assignments().size();
  JacobianOf(*p);
  ASSERT_EQ(kvt::Assignments().size(), before + 1);
  EXPECT_EQ(kvt::Assignments().back().target, "B1.V1");
  EXPECT_EQ(kvt::Assignments().back().value, "0.250001");
  EXPECT_EQ(b.v[0].v(), 0.25);
}
