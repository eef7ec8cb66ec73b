// The routine call: when the routine is called and when not, pre- and
// post-calls, failures and how they are reported, write-back of inputs, the
// component list around a call, and copies of procedure objects.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "procedures/procedure_test_support.h"
#include "procedures/utility_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Log {
  int calls = 0;
  int lastCallType = -1;
  double derivativeOnEntry = 0.0;
  int openListCalls = -1;
  double outputOnEntry = 0.0;
};
Log& Seen() {
  static Log log;
  return log;
}

// "RQ55IF_three": outputs x, 2x, 3x (0 for a NaN input); fails above 100 and
// gives a NaN output at -1.
void Three(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
           int*, int* nIn, int* callType) {
  ++Seen().calls;
  Seen().lastCallType = *callType;
  double x = in[off[0] - 1];
  if (x > 100.0) {
    *failure = 3;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    out[outOff[k] - 1] = x == -1.0 ? kNaN : std::isnan(x) ? 0.0 : (k + 1) * x;
    if (*callType == 4) d[k * *nIn] = k + 1;
  }
  *failure = 0;
}

// "RQ55IF_prepost": the sum of its inputs, with derivatives.
void PrePost(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
             int*, int*, int* callType) {
  ++Seen().calls;
  Seen().lastCallType = *callType;
  Seen().derivativeOnEntry = d[0];
  out[outOff[0] - 1] = in[off[0] - 1] + in[off[1] - 1];
  d[0] = d[1] = 1.0;
  *failure = 0;
}

// "RQ55IF_noinput": always 42.
void NoInput(double*, int*, double* out, int*, int*, int* outOff, int* failure, int*, double*, int*, double*, int*,
             int*, int* callType) {
  ++Seen().calls;
  Seen().lastCallType = *callType;
  out[outOff[0] - 1] = 42.0;
  *failure = 0;
}

// "RQ55IF_spprd1" (a test's): the dot product of two vectors, for the inputs
// the stand-in's routine takes (two vectors of one length).
void Dot(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
         double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Seen().calls;
  if (!kvt::StandardRoutineTakes("Tessaly", "RQ55IF_spprd1", in, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, nOut, nIn, callType))
    return;
  double sum = 0.0;
  for (int e = 0; e < sizes[0]; ++e) sum += in[off[0] - 1 + e] * in[off[1] - 1 + e];
  out[outOff[0] - 1] = sum;
  *failure = 0;
}

// A ramp routine that also moves its first and third inputs, for the inputs
// the stand-in's ramp takes.
void MovingRamp(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
                double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Seen().calls;
  if (!kvt::StandardRoutineTakes("Tessaly", "RQ55IF_spramp", in, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, nOut, nIn, callType))
    return;
  in[off[0] - 1] = 2.0;
  in[off[2] - 1] = 9.0;
  out[outOff[0] - 1] = 1.0;
  for (int j = 0; j < *nIn; ++j) d[j] = 0.0;
  *failure = 0;
}

// "RQ55IF_spdivi" noting what its output's slot holds as the call begins,
// then giving the quotient, for the inputs the stand-in's routine takes.
void NotingOutput(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
                  double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Seen().calls;
  Seen().outputOnEntry = out[outOff[0] - 1];
  if (!kvt::StandardRoutineTakes("Ostrel", "RQ55IF_spdivi", in, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, nOut, nIn, callType))
    return;
  out[outOff[0] - 1] = in[off[0] - 1] / in[off[1] - 1];
  for (int j = 0; j < *nIn; ++j) d[j] = 0.0;
  *failure = 0;
}

// A routine that moves its third input (a parameter) and nothing else, for
// the inputs the stand-in's routine of its entry takes.
void MovingLimit(double* in, int* sizes, double* out, int* outSizes, int* off, int* outOff, int* failure, int* control,
                 double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Seen().calls;
  if (!kvt::StandardRoutineTakes("Ostrel", "RQ55IF_spminrmp", in, sizes, out, outSizes, off, outOff, failure, control,
                                 work, workLength, d, nOut, nIn, callType))
    return;
  in[off[2] - 1] = 77.0;
  out[outOff[0] - 1] = in[off[0] - 1];
  for (int j = 0; j < *nIn; ++j) d[j] = 0.0;
  *failure = 0;
}

// "RQ55IF_mixed" refusing its call with the words a test gives it.
std::string& Refusal() {
  static std::string why;
  return why;
}
void Refusing(double*, int*, double*, int*, int*, int*, int* failure, int*, double*, int*, double*, int*, int*, int*) {
  ++Seen().calls;
  kvt::SayWhyRoutineFails(Refusal());
  *failure = 2;
}

KX_COMPONENTLISTNAME* g_list = nullptr;

// "RQ55IF_props": notes how many property calls are open on the list.
void Props(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double*, int*,
           int*, int*) {
  ++Seen().calls;
  Seen().openListCalls = g_list ? g_list->PropertiesCallDepth() : -1;
  out[outOff[0] - 1] = 2.0 * in[off[0] - 1];
  *failure = 0;
}

class Controller : public KX_UpdateController {
 public:
  bool IsUpdated(const KX_VarParam& v) override { return &v != frozen; }
  void VariableChanged(KX_VarParam& v, bool flag) override {
    changed.push_back(&v);
    flags.push_back(flag);
  }
  const KX_VarParam* frozen = nullptr;
  std::vector<KX_VarParam*> changed;
  std::vector<bool> flags;
};

class ProcedureCallTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Seen() = Log();
  }
  Bench b;
};

Args Division(Bench& b) {
  return [&b](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
    a.Argument(b.v[2]);
  };
}

}  // namespace

TEST_F(ProcedureCallTest, UnchangedInputsMakeNoSecondCall) {
  CallCounter counter("Ostrel", "RQ55IF_spdivi");
  Held<KXProc_PDIVIDE> p(20);
  Give(*p, Division(b));
  b.v[0].SetCurrentValue(3.0);
  b.v[1].SetCurrentValue(4.0);
  b.v[2].SetCurrentValue(1.0);
  int rc = -1;
  EXPECT_DOUBLE_EQ(ResidualsOf(*p, &rc)[0], 1.0 - 0.75);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(counter.calls(), 1);
  EXPECT_EQ(counter.lastCallType(), 4);  // values and derivatives together

  // The output is no input: its change needs no call.
  b.v[2].SetCurrentValue(0.75);
  EXPECT_DOUBLE_EQ(ResidualsOf(*p)[0], 0.0);
  EXPECT_EQ(counter.calls(), 1);
  // The routine's derivatives, negated, without another call.
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(counter.calls(), 1);
  EXPECT_EQ(J, (std::vector<double>{1.0, -1.0 / 4.0, 3.0 / 16.0}));

  b.v[1].SetCurrentValue(6.0);
  EXPECT_DOUBLE_EQ(ResidualsOf(*p)[0], 0.75 - 0.5);
  EXPECT_EQ(counter.calls(), 2);
}

TEST_F(ProcedureCallTest, AlwaysCallAndProceduresWithoutInputsCallEveryTime) {
  {
    CallCounter counter("Ostrel", "RQ55IF_spqspc");
    Held<KXProc_PQSPEC> p(KXProc_PQSPEC::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      for (int i = 0; i < 6; ++i) a.Argument(b.v[i]);
    });
    b.v[4].SetCurrentValue(5.0);    // DELTA_T
    b.v[3].SetCurrentValue(200.0);  // T_MAX
    for (int k = 0; k < 3; ++k) ResidualsOf(*p);
    EXPECT_EQ(counter.calls(), 3);
  }
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_noinput", NoInput);
  Held<KXTest_NOINPUT> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) { a.Argument(b.v[0]); });
  b.v[0].SetCurrentValue(42.0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ResidualsOf(*p)[0], 0.0);
  EXPECT_EQ(Seen().calls, 3);
  EXPECT_EQ(Seen().lastCallType, 0);
}

TEST_F(ProcedureCallTest, NaNInputForcesACallAtEveryPacking) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_three", Three);
  Held<KXTest_THREE> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    for (int i = 0; i < 4; ++i) a.Argument(b.v[i]);
  });
  b.v[0].SetCurrentValue(kNaN);
  int rc = -1;
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Seen().calls, 2);
}

TEST_F(ProcedureCallTest, PrecallAndPostcallFollowTheRuntimesAccountOfItsCalls) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_prepost", PrePost);
  Held<KXTest_PREPOST> p;
  Give(*p, Division(b));
  EXPECT_EQ(p->Postcall(true), 0);  // nothing to follow up yet
  EXPECT_EQ(Seen().calls, 0);

  ResidualsOf(*p);
  EXPECT_EQ(Seen().lastCallType, 4);
  EXPECT_EQ(p->Precall(true), 0);
  EXPECT_EQ(Seen().calls, 2);
  EXPECT_EQ(Seen().lastCallType, 1);
  EXPECT_EQ(Seen().derivativeOnEntry, 0.0);  // cleared before the call
  EXPECT_EQ(p->Precall(true), 0);
  EXPECT_EQ(Seen().calls, 2);  // the last call was a pre-call

  EXPECT_EQ(p->Postcall(true), 0);
  EXPECT_EQ(Seen().calls, 3);
  EXPECT_EQ(Seen().lastCallType, 2);
  EXPECT_EQ(p->Postcall(true), 0);
  EXPECT_EQ(Seen().calls, 3);

  ResidualsOf(*p);  // unchanged inputs, but the last call was of another type
  EXPECT_EQ(Seen().calls, 4);
  EXPECT_EQ(Seen().lastCallType, 4);
}

TEST_F(ProcedureCallTest, FailingRoutineIsReportedAndCalledAgainNextTime) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_three", Three);
  Held<KXTest_THREE> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    for (int i = 0; i < 4; ++i) a.Argument(b.v[i]);
  });
  b.v[0].SetCurrentValue(1.0);
  int rc = -1;
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  b.v[0].SetCurrentValue(101.0);
  std::vector<double> r = ResidualsOf(*p, &rc);  // the index still advances by the outputs
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  EXPECT_EQ(r, std::vector<double>(3, -777.0));  // nothing written
  EXPECT_TRUE(Diagnosed("KxTest.RQ55IF_three failed: the routine reported failure 3")) << AllDiagnostics();
  // The same inputs again: the failure is not taken for a current call, so
  // the routine is asked again and fails again, never "unchanged, success".
  r = ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  EXPECT_EQ(Seen().calls, 4);

  b.v[0].SetCurrentValue(-1.0);  // a NaN output
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcBadOutput);
  EXPECT_TRUE(Diagnosed("output element 1 is not a finite number")) << AllDiagnostics();

  b.v[0].SetCurrentValue(2.0);
  r = ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(r, (std::vector<double>{b.v[1].v() - 2.0, b.v[2].v() - 4.0, b.v[3].v() - 6.0}));
}

// A routine's refusal that names an input by its position is reported with
// the member the call gave that position; a constant, elements of several
// members and words that name no input position stay as the routine put them.
TEST_F(ProcedureCallTest, RefusalNamingAnInputNamesItsMember) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_mixed", Refusing);
  Held<KXTest_MIXED> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(2);
    a.Element(b.v[0]);
    a.Element(b.v[1]);
    a.Argument(2.5);
    a.Argument(b.s[0]);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(b.n[0]);
    a.Argument();
    a.SetDimensionSize(1);
    a.SetDimensionSize(1);
    a.Element(b.v[4]);
    a.Argument(b.v[10]);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(b.v[11]);
  });
  const struct {
    const char* why;
    const char* reported;
  } rows[] = {
      {"the text (input 3) is blank", "the text (input 3, B1.S1) is blank"},
      {"input 5 is not a finite number", "input 5 (B1.V5) is not a finite number"},
      {"element 1 of input 4 is negative", "element 1 of input 4 (B1.N1) is negative"},
      {"input 3 and input 5 disagree", "input 3 (B1.S1) and input 5 (B1.V5) disagree"},
      {"it ends at input 5", "it ends at input 5 (B1.V5)"},
      // a constant has no member, nor a vector of two members
      {"the factor (input 2) is 2.5", "the factor (input 2) is 2.5"},
      {"input 1 holds two members", "input 1 holds two members"},
      // no input position: the outputs, past the inputs, none at all
      {"output 1 (input 6) and input 0", "output 1 (input 6) and input 0"},
      {"input 55 or input 12345678901234 or input 5x", "input 55 or input 12345678901234 or input 5x"},
      {"inputs 3 and 5, an input 3.5, noinput 3", "inputs 3 and 5, an input 3.5, noinput 3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    kvt::ClearDiagnostics();
    Refusal() = row.why;
    int rc = 0;
    ResidualsOf(*p, &rc);
    EXPECT_EQ(rc, kvt::kProcRoutineFailed);
    const std::string reported = std::string("KxTest.RQ55IF_mixed failed: ") + row.reported;
    const std::vector<std::string>& said = kvt::Diagnostics();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& d) {
      return d.size() >= reported.size() && d.compare(d.size() - reported.size(), reported.size(), reported) == 0;
    })) << AllDiagnostics();
  }
}

TEST_F(ProcedureCallTest, MissingLibraryEntryOrLevelFailsWithoutCallingAndIsRetried) {
  kvt::ScopedRoutine dot("Tessaly", "RQ55IF_spprd1", Dot);
  Held<KXProc_PPROD1> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    for (int k = 0; k < 2; ++k) {
      a.Argument();
      a.SetDimensionSize(2);
      a.Element(b.v[2 * k]);
      a.Element(b.v[2 * k + 1]);
    }
    a.Argument(b.v[4]);
  });
  int rc = -1;
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  kvt::SetLibraryLevel("Tessaly", 1);  // this class asks for level 2
  b.v[0].SetCurrentValue(3.0);
  for (int k = 0; k < 2; ++k) {  // also with the inputs of the failed attempt
    ResidualsOf(*p, &rc);
    EXPECT_EQ(rc, kvt::kProcLibraryNotAvailable);
  }
  EXPECT_TRUE(Diagnosed("offers compatibility level 1, the procedure needs level 2")) << AllDiagnostics();
  kvt::SetLibraryLevel("tessaly", 2);  // library names ignore case
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Seen().calls, 2);

  {
    kvt::ScopedRoutine other("KxTest", "RQ55IF_other", NoInput);
    Held<KXTest_THREE> three;
    Give(*three, [&](KX_DynamicProcExtensions& a) {
      for (int i = 0; i < 4; ++i) a.Argument(b.v[i]);
    });
    ResidualsOf(*three, &rc);
    EXPECT_EQ(rc, kvt::kProcEntryNotFound);
    EXPECT_TRUE(Diagnosed("the library has no routine \"RQ55IF_three\"")) << AllDiagnostics();
  }
  Held<KXTest_THREE> three;
  Give(*three, [&](KX_DynamicProcExtensions& a) {
    for (int i = 0; i < 4; ++i) a.Argument(b.v[i]);
  });
  ResidualsOf(*three, &rc);
  EXPECT_EQ(rc, kvt::kProcLibraryNotAvailable);
  EXPECT_TRUE(Diagnosed("procedure library \"KxTest\" is not available")) << AllDiagnostics();
  // The registry is found through its library and entry names only.
  EXPECT_EQ(kvt::FindRoutine("KXTEST", "RQ55IF_three"), nullptr);
  EXPECT_NE(kvt::FindRoutine("OSTREL", "RQ55IF_spdivi"), nullptr);
  EXPECT_EQ(kvt::FindRoutine("Ostrel", "rq55if_spdivi"), nullptr);
}

TEST_F(ProcedureCallTest, ChangedVariableInputsAreWrittenBackWhenTheRuntimeAsks) {
  kvt::ScopedRoutine ramp("Tessaly", "RQ55IF_spramp", MovingRamp);
  Controller controller;
  kvt::SetUpdateController(&controller);
  Args args = [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);  // may be written back
    a.Argument(0.0);
    a.Argument(b.v[1]);  // not a variable input
    a.Argument(0.0);
    a.Argument(1.0);
    a.Argument(b.v[2]);
  };
  b.v[0].SetCurrentValue(5.0);
  b.v[1].SetCurrentValue(3.0);
  {
    Held<KXProc_PRAMP> p;
    Give(*p, args);
    ResidualsOf(*p);  // write-back not asked for
    EXPECT_EQ(b.v[0].v(), 5.0);
  }
  kvt::SetPostsetInputs(true);
  {
    Held<KXProc_PRAMP> p;
    Give(*p, args);
    const std::size_t before = kvt::Assignments().size();
    ResidualsOf(*p);
    EXPECT_EQ(b.v[0].v(), 2.0);
    EXPECT_EQ(b.v[1].v(), 3.0);
    // A default value is replaced through an assignment of the runtime.
    ASSERT_EQ(kvt::Assignments().size(), before + 1);
    EXPECT_EQ(kvt::Assignments().back().target, "B1.V1");
    EXPECT_EQ(kvt::Assignments().back().tag, 0x3E000000u);
    EXPECT_EQ(controller.changed, std::vector<KX_VarParam*>{&b.v[0]});
    EXPECT_EQ(controller.flags, std::vector<bool>{false});
  }
  {
    // An assigned value is set directly; an unchanged one is left alone.
    b.v[0].SetCurrentValue(5.0);
    Held<KXProc_PRAMP> p;
    Give(*p, args);
    const std::size_t before = kvt::Assignments().size();
    ResidualsOf(*p);
    EXPECT_EQ(b.v[0].v(), 2.0);
    EXPECT_EQ(kvt::Assignments().size(), before);
    EXPECT_EQ(controller.changed.size(), 2u);
    b.v[0].SetCurrentValue(2.0);
    b.v[1].SetCurrentValue(4.0);  // a changed input: the routine is called again
    ResidualsOf(*p);
    EXPECT_EQ(controller.changed.size(), 2u);
  }
  {
    // A parameter is no solver variable: the routine's value stays in the slot.
    kvt::ScopedRoutine limit("Ostrel", "RQ55IF_spminrmp", MovingLimit);
    b.p[0].SetCurrentValue(1.0);
    Held<KXProc_PMINRAMP> p;
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.p[0]);
      a.Argument(b.v[2]);
    });
    ResidualsOf(*p);
    EXPECT_EQ(b.p[0].v(), 1.0);
  }
}

TEST_F(ProcedureCallTest, ComponentListBracketsEveryRoutineCall) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_props", Props);
  KX_COMPONENTLISTNAME list;
  g_list = &list;
  Held<KXTest_PROPS> p(new KXTest_PROPS(false, 0, &list));
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
  });
  EXPECT_EQ(p->ComponentListName(), &list);
  b.v[0].SetCurrentValue(1.5);
  ResidualsOf(*p);
  EXPECT_EQ(Seen().openListCalls, 1);
  EXPECT_EQ(list.PropertiesCallDepth(), 0);
  EXPECT_EQ(list.PropertiesCalls(), 1);
  KXTest_PROPS copy(*p);
  EXPECT_EQ(copy.ComponentListName(), &list);
  b.v[0].SetCurrentValue(2.5);
  EXPECT_EQ(ResidualsOf(copy)[0], b.v[1].v() - 5.0);
  EXPECT_EQ(list.PropertiesCalls(), 2);
  g_list = nullptr;
}

TEST_F(ProcedureCallTest, CopiesKeepTheirOwnBuffers) {
  kvt::ScopedRoutine dot("Tessaly", "RQ55IF_spprd1", Dot);
  Held<KXProc_PPROD1> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    for (int k = 0; k < 2; ++k) {
      a.Argument();
      a.SetDimensionSize(2);
      a.Element(b.v[2 * k]);
      a.Element(b.v[2 * k + 1]);
    }
    a.Argument(b.v[4]);
  });
  std::vector<double> J = JacobianOf(*p);  // makes the saved outputs and the cache
  const int calls = Seen().calls;
  KXProc_PPROD1 copy(*p);
  EXPECT_NE(copy.Workspace(), p->Workspace());
  EXPECT_EQ(copy.GetOffset(2), p->GetOffset(2));
  EXPECT_EQ(JacobianOf(copy), J);  // from the copied cache, without a call
  EXPECT_EQ(Seen().calls, calls);
  KXProc_PPROD1 assigned(true, 0);
  assigned = copy;
  EXPECT_EQ(ResidualsOf(assigned), ResidualsOf(*p));
  EXPECT_EQ(assigned.RefCount(), 1);
}

namespace {
// "RQ55IF_mixed" (a test's): moves the third element of the real vector, the
// second element of the integer vector and element (2,1) of the matrix.
void MovingMixed(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double*,
                 int* nOut, int*, int*) {
  ++Seen().calls;
  in[off[0] - 1 + 2] = 77.0;
  int five = 5;
  std::memcpy(reinterpret_cast<char*>(in + off[3] - 1) + sizeof(int), &five, sizeof five);
  in[off[4] - 1 + 1] = 99.0;
  for (int e = 0; e < *nOut; ++e) out[outOff[0] - 1 + e] = 0.0;
  *failure = 0;
}
}  // namespace

TEST_F(ProcedureCallTest, CurrentOutputsAreHandedToTheRoutineWhenTheRuntimeAsks) {
  kvt::ScopedRoutine divide("Ostrel", "RQ55IF_spdivi", NotingOutput);
  b.v[0].SetCurrentValue(3.0);
  b.v[1].SetCurrentValue(4.0);
  b.v[2].SetCurrentValue(7.5);
  {
    // Not asked for: the slot holds what the engine left there, never the
    // output's value.
    Held<KXProc_PDIVIDE> p;
    Give(*p, Division(b));
    ResidualsOf(*p);
    EXPECT_EQ(Seen().calls, 1);
    EXPECT_EQ(Seen().outputOnEntry, 0.0);
  }
  kvt::SetPresetOutputs(true);
  Held<KXProc_PDIVIDE> p;
  Give(*p, Division(b));
  int rc = -1;
  EXPECT_DOUBLE_EQ(ResidualsOf(*p, &rc)[0], 7.5 - 0.75);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Seen().calls, 2);
  EXPECT_EQ(Seen().outputOnEntry, 7.5);
  // A call made again after the output moved hands it the output's new value.
  b.v[0].SetCurrentValue(6.0);
  b.v[2].SetCurrentValue(-2.0);
  EXPECT_DOUBLE_EQ(ResidualsOf(*p, &rc)[0], -2.0 - 1.5);
  EXPECT_EQ(Seen().calls, 3);
  EXPECT_EQ(Seen().outputOnEntry, -2.0);
}

TEST_F(ProcedureCallTest, WriteBackWalksTextsIntegersAndMatricesInStep) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_mixed", MovingMixed);
  kvt::SetPostsetInputs(true);
  KX_Value text("abc", 0u);
  b.s[0].Assign(&text);
  Held<KXTest_MIXED> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.v[i]);
    a.Argument(b.v[3]);
    a.Argument(b.s[0]);
    a.Argument();
    a.SetDimensionSize(2);
    a.Element(b.n[0]);
    a.Element(b.n[1]);
    a.Argument();
    a.SetDimensionSize(2);
    a.SetDimensionSize(2);
    for (int i = 0; i < 4; ++i) a.Element(b.v[4 + i]);
    a.Argument(b.v[10]);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(b.v[11]);
  });
  for (int i = 0; i < 8; ++i) b.v[i].SetCurrentValue(i + 0.5);
  b.n[1].SetCurrentValue(3);
  int rc = -1;
  ResidualsOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(b.v[2].v(), 77.0);  // the vector's third element
  EXPECT_EQ(b.v[5].v(), 99.0);  // the matrix's element (2,1), its second in column order
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_EQ(b.v[i].v(), i + 0.5) << "V" << i + 1;
  EXPECT_EQ(b.n[1].v(), 3);  // a parameter is not written back
  EXPECT_STREQ(b.s[0].v(), "abc");
}
