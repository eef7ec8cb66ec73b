// Registration and sizing of procedure arguments: the slots each kind of
// position takes, what the routine is handed, the counts of the sizing pass,
// and the refusal of argument lists that do not fit the class.
#include <cstring>

#include "procedures/procedure_test_support.h"
#include "procedures/utility_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

// What the last routine call saw.
struct View {
  int calls = 0;
  std::vector<int> offsets, outputOffsets, inputSizes;
  int firstOutputSize = -1;
  int outputElements = -1, inputValues = -1, callType = -1, failureOnEntry = -1, workLength = -1;
  std::vector<unsigned char> slots;  // the workspace up to the outputs, as handed over
};
View& Seen() {
  static View view;
  return view;
}

// Records its arguments; output element e (from 0) becomes 10 * (e + 1).
template <int NIN, int NOUT, int NDIMS>
void Recorder(double* in, int* inSizes, double* out, int* outSizes, int* offsets, int* outOffsets, int* failure, int*,
              double*, int* workLength, double*, int* nOut, int* nIn, int* callType) {
  View& v = Seen();
  ++v.calls;
  v.offsets.assign(offsets, offsets + NIN + NOUT);
  v.outputOffsets.assign(outOffsets, outOffsets + NOUT);
  v.inputSizes.assign(inSizes, inSizes + NDIMS + 1);
  v.firstOutputSize = outSizes[0];
  v.outputElements = *nOut;
  v.inputValues = *nIn;
  v.callType = *callType;
  v.failureOnEntry = *failure;
  v.workLength = *workLength;
  const int firstOutput = outOffsets[0] - 1;  // Fortran offsets count from 1
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  v.slots.assign(bytes, bytes + firstOutput * sizeof(double));
  for (int e = 0; e < *nOut; ++e) out[firstOutput + e] = 10.0 * (e + 1);
  *failure = 0;
}

// A routine in the C convention: offsets count from 0; the output is 1.
void CRoutine(double*, int*, double* out, int*, int*, int* outOffsets, int* failure, int*, double*, int*, double*, int*,
              int*, int*) {
  out[outOffsets[0]] = 1.0;
  *failure = 0;
}

double SlotReal(const View& v, int slot) {
  double x = 0.0;
  std::memcpy(&x, v.slots.data() + slot * sizeof(double), sizeof x);
  return x;
}
int SlotInteger(const View& v, int slot, int k) {
  int n = 0;
  std::memcpy(&n, v.slots.data() + slot * sizeof(double) + k * sizeof(int), sizeof n);
  return n;
}

// The mixed class's list: a real vector (3), a real, a text, an integer
// vector (3), a 2 by 3 real matrix; out a real and a real vector (4).
Args MixedArguments(Bench& b, int matrixRows = 2, int matrixColumns = 3) {
  return [&b, matrixRows, matrixColumns](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.v[i]);
    a.Argument(b.v[3]);
    a.Argument(b.s[0]);
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.n[i]);
    a.Argument();
    a.SetDimensionSize(matrixRows);
    a.SetDimensionSize(matrixColumns);
    for (int i = 0; i < 6; ++i) a.Element(b.v[4 + i]);
    a.Argument(b.v[10]);
    a.Argument();
    a.SetDimensionSize(4);
    for (int i = 0; i < 4; ++i) a.Element(b.v[11 + i]);
  };
}

class ProcedureRegistrationTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Seen() = View();
    for (int i = 0; i < Bench::kVars; ++i) b.v[i].SetCurrentValue(0.5 + i);
    b.n[0].SetCurrentValue(7);
    b.n[1].SetCurrentValue(-2);
    b.n[2].SetCurrentValue(9);
    KX_Value text("abc", 0u);
    b.s[0].Assign(&text);
  }
  Bench b;
};

}  // namespace

TEST_F(ProcedureRegistrationTest, SlotsOfScalarsVectorsTextsAndMatricesReachTheRoutine) {
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_mixed", Recorder<5, 2, 5>);
  Held<KXTest_MIXED> p;
  Give(*p, MixedArguments(b));
  ASSERT_TRUE(p->ArgumentsReady()) << AllDiagnostics();

  // Blocks in position order: 3 reals, 1 real, a text of 5 slots, 3 integers
  // in 2 slots, a 6-real matrix, then one slot per output element.
  const int offsets[] = {0, 3, 4, 9, 11, 17, 18};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p->GetOffset(i), offsets[i]) << "position " << i;
  EXPECT_EQ(p->SlotCount(), 22);
  EXPECT_EQ(p->FirstOutputSlot(), 17);
  const int sizes[] = {3, 3, 2, 3, 4};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p->DimensionSizes()[k], sizes[k]);
  EXPECT_EQ(p->InputDimensionCount(), 4);
  EXPECT_EQ(p->InputElementCount(), 14);
  EXPECT_EQ(p->InputVariableCount(), 14);
  EXPECT_EQ(p->FreeInputCount(), 10);  // the text and the integers are parameters
  EXPECT_EQ(p->OutputElementCount(), 5);
  EXPECT_EQ(p->OutputCount(), 5);

  int rc = -1;
  std::vector<double> r = ResidualsOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  const View& v = Seen();
  ASSERT_EQ(v.calls, 1);
  EXPECT_EQ(v.offsets, (std::vector<int>{1, 4, 5, 10, 12, 18, 19}));  // Fortran offsets count from 1
  EXPECT_EQ(v.outputOffsets, (std::vector<int>{18, 19}));
  EXPECT_EQ(v.inputSizes, (std::vector<int>{3, 3, 2, 3, 4, 0}));
  EXPECT_EQ(v.firstOutputSize, 4);
  EXPECT_EQ(v.outputElements, 5);
  EXPECT_EQ(v.inputValues, 14);
  EXPECT_EQ(v.callType, 0);  // no derivatives from this routine
  EXPECT_EQ(v.failureOnEntry, 1);
  EXPECT_GT(v.workLength, 0);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(SlotReal(v, e), 0.5 + e);
  EXPECT_EQ(SlotReal(v, 3), 3.5);
  std::string field(reinterpret_cast<const char*>(v.slots.data()) + 4 * 8, 40);
  EXPECT_EQ(field, "abc" + std::string(37, ' '));
  EXPECT_EQ(SlotInteger(v, 9, 0), 7);
  EXPECT_EQ(SlotInteger(v, 9, 1), -2);
  EXPECT_EQ(SlotInteger(v, 9, 2), 9);
  // The matrix in the order given: A(1,1), A(2,1), A(1,2) ...
  for (int e = 0; e < 6; ++e) EXPECT_EQ(SlotReal(v, 11 + e), 4.5 + e);
  // Output element e equals the routine's 10 (e + 1).
  for (int e = 0; e < 5; ++e) EXPECT_DOUBLE_EQ(r[e], (10.5 + e) - 10.0 * (e + 1));
}

TEST_F(ProcedureRegistrationTest, VectorThenScalarsLeavesTheOutputSizesAtTheSpareEntry) {
  // A vector of 3 reals, an integer and a real output: offsets 0, 3, 4 and
  // five slots; the routine's output sizes start at the spare entry.
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_sppmin", Recorder<2, 1, 1>);
  Held<KXProc_PMIN> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.v[i]);
    a.Argument(b.n[0]);
    a.Argument(b.v[5]);
  });
  EXPECT_EQ(p->GetOffset(0), 0);
  EXPECT_EQ(p->GetOffset(1), 3);
  EXPECT_EQ(p->GetOffset(2), 4);
  EXPECT_EQ(p->SlotCount(), 5);
  EXPECT_EQ(p->DimensionSizes()[0], 3);
  EXPECT_EQ(p->InputDimensionCount(), 1);
  EXPECT_EQ(p->FreeInputCount(), 3);  // the integer parameter takes no column
  int rc = -1;
  ResidualsOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(Seen().inputSizes, (std::vector<int>{3, 0}));
  EXPECT_EQ(Seen().firstOutputSize, 0);
  EXPECT_EQ(Seen().callType, 4);  // this class's routine returns derivatives
  EXPECT_EQ(SlotInteger(Seen(), 3, 0), 7);
}

TEST_F(ProcedureRegistrationTest, CountingObjectCountsConstantsParametersAndSolverVariables) {
  KXProc_PQSPEC counting(true, KXProc_PQSPEC::kModeValue);
  counting.Argument(b.v[0]);  // a solver variable
  counting.Argument(b.v[1]);
  counting.Argument(-50.0);   // a constant
  counting.Argument(b.p[0]);  // a parameter
  counting.Argument(10.0);
  counting.Argument(b.v[2]);  // the output
  EXPECT_TRUE(counting.SizingPass());
  EXPECT_TRUE(counting.CountOnly());
  EXPECT_EQ(counting.ModeValue(), 5);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(counting.GetOffset(i), i);
  EXPECT_EQ(counting.SlotCursor(), 6);
  EXPECT_EQ(counting.InputElementCount(), 5);
  EXPECT_EQ(counting.InputVariableCount(), 3);
  EXPECT_EQ(counting.FreeInputCount(), 2);
  EXPECT_EQ(counting.OutputElementCount(), 1);
  EXPECT_EQ(counting.InputValueVariable(2), -1);
  EXPECT_FALSE(counting.ByReference(2));
  EXPECT_TRUE(counting.ByReference(3));
  EXPECT_EQ(counting.GetRealArg(2), -50.0);
  EXPECT_EQ(counting.DimensionSizes()[0], 0);  // a class without arrays keeps its one spare entry

  b.SetUpEquations();
  int count = 10;
  EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&b), 7, count), 3);
  EXPECT_EQ(count, 11);
  ASSERT_EQ(b.Announced().size(), 1u);
  EXPECT_EQ(b.Announced()[0].kind, kvt::SequenceEntry::Procedure);
  EXPECT_EQ(b.Announced()[0].group, 7);
  EXPECT_EQ(b.Announced()[0].count, 1);
  EXPECT_EQ(b.Announced()[0].nonzeros, 3);
  EXPECT_GE(KX_ModelType::m_stLastGroup, 7);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ProcedureRegistrationTest, SecondPassSizesAndLaterLastArgumentsChangeNothing) {
  Held<KXTest_MIXED> p;
  MixedArguments(b)(*p);
  p->LastArgument();
  EXPECT_FALSE(p->SizingPass());
  EXPECT_EQ(p->InputElementCount(), 0);  // the counts start again for the second pass
  MixedArguments(b, 6, 1)(*p);           // other sizes: the first pass's stand
  p->LastArgument();
  p->LastArgument();
  EXPECT_TRUE(p->ArgumentsReady()) << AllDiagnostics();
  const int sizes[] = {3, 3, 2, 3, 4};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p->DimensionSizes()[k], sizes[k]);
  EXPECT_EQ(p->GetOffset(5), 17);
  EXPECT_EQ(p->SlotCount(), 22);
  EXPECT_EQ(p->InputElementCount(), 14);
  EXPECT_EQ(p->OutputElementCount(), 5);
  EXPECT_EQ(p->InputVariable(13), &b.v[9]);
  EXPECT_EQ(p->OutputVar(4), &b.v[14]);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ProcedureRegistrationTest, TextArraysOfTheCConventionKeepAWholeAddressPerText) {
  // Three texts reached through a table of addresses: the table takes whole
  // pointers, the texts follow it 40 characters apart.
  kvt::ScopedRoutine routine("KxTest", "RQ55IF_ctext", CRoutine);
  KX_Value alpha("alpha", 0u), beta("beta", 0u), gamma("gamma", 0u);
  b.s[0].Assign(&alpha);
  b.s[1].Assign(&beta);
  b.s[2].Assign(&gamma);
  Held<KXTest_CTEXT> p;
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(3);
    for (int i = 0; i < 3; ++i) a.Element(b.s[i]);
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
  });
  const int table = static_cast<int>((3 * sizeof(char*) + 7) / 8);
  EXPECT_EQ(p->GetOffset(1), table + 15);
  EXPECT_EQ(p->SlotCount(), table + 17);
  int rc = -1;
  EXPECT_EQ(ResidualsOf(*p, &rc)[0], 1.5 - 1.0);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  p->InitializeCStrings();
  const unsigned char* block = reinterpret_cast<const unsigned char*>(p->Workspace());
  const char* names[] = {"alpha", "beta", "gamma"};
  for (int k = 0; k < 3; ++k) {
    const char* address = nullptr;
    std::memcpy(&address, block + k * sizeof(char*), sizeof address);
    ASSERT_EQ(address, reinterpret_cast<const char*>(block) + table * 8 + k * 40);
    EXPECT_EQ(std::string(address, 40), names[k] + std::string(40 - std::strlen(names[k]), ' '));
  }
}

namespace {
// A list that does not fit its class, and the fault it must be refused with.
struct BadList {
  const char* name;
  bool vectorClass;  // KXProc_PMIN (a vector, an integer, a real out), else KXProc_PDIVIDE
  std::function<void(Bench&, KX_DynamicProcExtensions&)> give;
  const char* fault;
};

void Vector(Bench& b, KX_DynamicProcExtensions& a, int size, int elements) {
  a.Argument();
  a.SetDimensionSize(size);
  for (int i = 0; i < elements; ++i) a.Element(b.v[i]);
}

const BadList kBadLists[] = {
    {"too many positions", false,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument(b.v[0]);
       a.Argument(b.v[1]);
       a.Argument(b.v[2]);
       a.Argument(b.v[3]);
     },
     "more than the 3 argument positions"},
    {"too few positions", false,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument(b.v[0]);
       a.Argument(b.v[1]);
     },
     "2 of the 3 arguments given"},
    {"a constant at the output", false,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument(b.v[0]);
       a.Argument(b.v[1]);
       a.Argument(2.0);
     },
     "argument 3, which is not an input"},
    {"a constant at an array position", true,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument(1.5);
       a.Argument(b.n[0]);
       a.Argument(b.v[9]);
     },
     "argument 1, which is an array"},
    {"a size too many", true,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument();
       a.SetDimensionSize(2);
       a.SetDimensionSize(3);
       a.Element(b.v[0]);
     },
     "takes no further size"},
    {"a size for a scalar", false,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument(b.v[0]);
       a.SetDimensionSize(4);
     },
     "takes no further size"},
    {"a negative size", true,
     [](Bench&, KX_DynamicProcExtensions& a) {
       a.Argument();
       a.SetDimensionSize(-1);
     },
     "negative or too large"},
    {"a size past the elements one position may hold", true,
     [](Bench&, KX_DynamicProcExtensions& a) {
       a.Argument();
       a.SetDimensionSize((1 << 24) + 1);
     },
     "negative or too large"},
    {"an element before the sizes", true,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Argument();
       a.Element(b.v[0]);
     },
     "before all its sizes"},
    {"more elements than the sizes call for", true,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       Vector(b, a, 2, 3);
       a.Argument(b.n[0]);
       a.Argument(b.v[9]);
     },
     "more elements than its sizes call for"},
    {"fewer elements than the sizes call for", true,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       Vector(b, a, 3, 2);
       a.Argument(b.n[0]);
       a.Argument(b.v[9]);
     },
     "argument 1 was left without all its sizes or elements"},
    {"an element before any position", false,
     [](Bench& b, KX_DynamicProcExtensions& a) {
       a.Element(b.v[0]);
       a.Argument(b.v[0]);
       a.Argument(b.v[1]);
       a.Argument(b.v[2]);
     },
     "before any argument"},
};

template <class P>
void ExpectRefused(Bench& b, const BadList& bad) {
  SCOPED_TRACE(bad.name);
  kvt::ClearDiagnostics();
  b.SetUpEquations();
  {
    P counting(true, 0);
    bad.give(b, counting);
    int count = 4;
    EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&b), 2, count), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(counting.FaultCode(), kvt::kProcBadArguments);
  }
  EXPECT_TRUE(b.Announced().empty());
  EXPECT_TRUE(Diagnosed(bad.fault)) << AllDiagnostics();
  EXPECT_TRUE(Diagnosed("argument list refused")) << AllDiagnostics();

  // The object JacPattern builds makes no equation and calls nothing.
  b.Begin();
  Held<P> p;
  for (int pass = 0; pass < 2; ++pass) {
    bad.give(b, *p);
    p->LastArgument();
  }
  b.Create(*p);
  EXPECT_TRUE(b.SentEquations().empty());
  EXPECT_TRUE(b.ProcedureCalls().empty());
  EXPECT_EQ(b.Written(), 0);
  std::vector<double> r(4, -1.0);
  int i = 0;
  EXPECT_LT(p->Residuals(r.data(), i), 0);
  EXPECT_EQ(r, std::vector<double>(4, -1.0));
}
}  // namespace

TEST_F(ProcedureRegistrationTest, ListsThatDoNotFitTheClassAreRefusedWithoutWritingOutside) {
  for (const BadList& bad : kBadLists) {
    if (bad.vectorClass)
      ExpectRefused<KXProc_PMIN>(b, bad);
    else
      ExpectRefused<KXProc_PDIVIDE>(b, bad);
  }
}

TEST_F(ProcedureRegistrationTest, SizesWhoseProductPassesWhatOnePositionMayHoldAreRefused) {
  // Two sizes each within bounds whose product, 2^32 elements, is past the
  // bound (and past what an int counts): the matrix of the mixed class.
  const BadList bad = {"a matrix of 65,536 by 65,536", false,
                       [](Bench& b, KX_DynamicProcExtensions& a) { MixedArguments(b, 65536, 65536)(a); },
                       "negative or too large"};
  ExpectRefused<KXTest_MIXED>(b, bad);
}

TEST_F(ProcedureRegistrationTest, SecondPassThatDiffersFromTheFirstIsRefused) {
  Held<KXProc_PDIVIDE> p;
  p->Argument(b.v[0]);
  p->Argument(b.v[1]);
  p->Argument(b.v[2]);
  p->LastArgument();
  p->Argument(b.v[0]);
  p->Argument(3.0);  // a constant where the first pass had a variable
  p->Argument(b.v[2]);
  p->LastArgument();
  EXPECT_FALSE(p->ArgumentsReady());
  EXPECT_TRUE(Diagnosed("second argument pass does not repeat the first")) << AllDiagnostics();
  b.Create(*p);
  EXPECT_TRUE(b.SentEquations().empty());
  int rc = 0;
  ResidualsOf(*p, &rc);
  EXPECT_EQ(rc, kvt::kProcBadArguments);
}

TEST_F(ProcedureRegistrationTest, EquationsAskedForBeforeTheSecondPassAreRefused) {
  Held<KXProc_PDIVIDE> p;
  Give(
      *p,
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(b.v[0]);
        a.Argument(b.v[1]);
        a.Argument(b.v[2]);
      },
      1);
  b.Create(*p);
  EXPECT_TRUE(b.SentEquations().empty());
  EXPECT_TRUE(Diagnosed("before both argument passes")) << AllDiagnostics();
}
