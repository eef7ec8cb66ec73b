// The numeric utility procedures: each class's data against the table its
// callers and routines rely on, and the stand-in's own routines (values at
// known points, derivatives against central differences).
#include "procedures/utility_procedures.h"

#include <cmath>
#include <type_traits>

#include "procedures/procedure_test_support.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

// What a class is made of, as its users see it.
struct ClassData {
  // Both Actual and Row fill this struct, so a class and its table row are compared field by
  // field. The vectors are in argument order, inputs first.
  int inputs = 0, outputs = 0, sizes = 0, level = 0;
  std::string routine, library;
  std::vector<int> types, dims;
  std::vector<bool> variableInputs;
  bool derivatives = false, alwaysCall = false, fortranBase = false;
  int mode = -1;  // -1: the caller's choice

  // A field added to the struct must be added here and to the printer too, or a difference in it
  // passes unnoticed.
  bool operator==(const ClassData& o) const {
    return inputs == o.inputs && outputs == o.outputs && sizes == o.sizes && level == o.level && routine == o.routine &&
           library == o.library && types == o.types && dims == o.dims && variableInputs == o.variableInputs &&
           derivatives == o.derivatives && alwaysCall == o.alwaysCall && fortranBase == o.fortranBase && mode == o.mode;
  }
};

// gtest finds this operator when EXPECT_EQ fails and prints both sides through it, so the
// differing field can be read off instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const ClassData& d) {
  out << d.inputs << "/" << d.outputs << "/" << d.sizes << " level " << d.level << " " << d.library << "." << d.routine
      << " types";
  for (int t : d.types) out << " " << t;
  out << " dims";
  for (int t : d.dims) out << " " << t;
  out << " vars";
  for (bool v : d.variableInputs) out << " " << v;
  return out << " derivatives " << d.derivatives << " always " << d.alwaysCall << " fortran " << d.fortranBase
             << " mode " << d.mode;
}

// The fallback, chosen when P has no kModeValue: -1 then matches the rows whose mode is left to
// the caller.
template <class P, class = void>
struct ModeOf {
  static int Get() { return -1; }
};
// Preferred when P::kModeValue names something usable. If it does not, the substitution fails
// quietly and the template above is taken, so Actual compiles for classes of both kinds.
template <class P>
struct ModeOf<P, std::void_t<decltype(P::kModeValue)>> {
  static int Get() { return P::kModeValue; }
};

// Reads the data from the class itself: counts, types and flags through static calls, the names
// and the language through an object made for the purpose.
template <class P>
ClassData Actual() {
  ClassData d;
  d.inputs = P::InputArgs();
  d.outputs = P::OutputArgs();
  d.sizes = P::DimensionArgs();
  d.level = P::CompatibilityLevel();
  P object(true, 0);
  d.routine = object.ProcedureName();
  d.library = object.DLLName();
  // Types and dimensions cover inputs and outputs, the variable flags below inputs alone.
  // KXProc_PMIN, with 2 inputs and 1 output, gives three types, three dimensions and two flags.
  for (int i = 0; i < P::TotalArgs(); ++i) {
    d.types.push_back(P::Type(i));
    d.dims.push_back(P::Dimensions(i));
  }
  for (int i = 0; i < P::InputArgs(); ++i) d.variableInputs.push_back(P::IsVariableInput(i));
  d.derivatives = P::ReturnsDerivatives();
  d.alwaysCall = P::AlwaysCall();
  // True when three things hold together: P derives from KX_ProcedureType_F, its object says it is
  // Fortran, and its language base index is 1. A miss in one of them shows as "fortran 0" in the
  // failure text.
  d.fortranBase =
      std::is_base_of<KX_ProcedureType_F, P>::value && object.IsFortran() && object.LanguageBaseIndex() == 1;
  d.mode = ModeOf<P>::Get();
  return d;
}

// Builds the expected side in the order the table's columns are written. The Fortran base is not a
// parameter, as each row expects it.
ClassData Row(int in, int out, int sizes, int level, const char* routine, const char* library, std::vector<int> types,
              std::vector<int> dims, std::vector<bool> vars, bool derivatives, bool always, int mode) {
  ClassData d;
  d.inputs = in;
  d.outputs = out;
  d.sizes = sizes;
  d.level = level;
  d.routine = routine;
  d.library = library;
  d.types = types;
  d.dims = dims;
  d.variableInputs = vars;
  d.derivatives = derivatives;
  d.alwaysCall = always;
  d.fortranBase = true;
  d.mode = mode;
  return d;
}

// gtest makes a new fixture for each test, so no variable values pass from one test to another.
// The cases inside one test do share the bench.
class UtilityProceduresTest : public HostTest {
 protected:
  Bench b;
};

}  // namespace

TEST_F(UtilityProceduresTest, EachClassCarriesItsTables) {
  // The number after r or s is the argument count, inputs plus outputs. Size arguments are not
  // counted: KXProc_PMULT2D has 4 of them and still uses r3, for its 2 inputs and 1 output.
  const std::vector<int> r3 = {4, 4, 4}, r4 = {4, 4, 4, 4}, r5 = {4, 4, 4, 4, 4}, r6 = {4, 4, 4, 4, 4, 4};
  const std::vector<int> s3 = {0, 0, 0}, s4 = {0, 0, 0, 0}, s5 = {0, 0, 0, 0, 0}, s6 = {0, 0, 0, 0, 0, 0};
  struct Entry {
    const char* name;
    ClassData actual;
    ClassData expected;
  };
  const Entry table[] = {
      // Division, ramp-minimum and duty-specification procedures.
      {"KXProc_PDIVIDE", Actual<KXProc_PDIVIDE>(),
       Row(2, 1, 0, 1, "RQ55IF_spdivi", "Ostrel", r3, s3, {true, true}, true, false, 20)},
      {"KXProc_PMINRAMP", Actual<KXProc_PMINRAMP>(),
       Row(3, 1, 0, 1, "RQ55IF_spminrmp", "Ostrel", r4, s4, {true, true, true}, true, false, 0)},
      {"KXProc_PMINRAMPA", Actual<KXProc_PMINRAMPA>(),
       Row(4, 1, 0, 1, "RQ55IF_spminarm", "Ostrel", r5, s5, {true, true, true, true}, true, false, 0)},
      {"KXProc_PQSPEC", Actual<KXProc_PQSPEC>(),
       Row(5, 1, 0, 1, "RQ55IF_spqspc", "Ostrel", r6, s6, {true, true, true, true, true}, true, true, 5)},
      // The ramp: only its first input may be written back.
      {"KXProc_PRAMP", Actual<KXProc_PRAMP>(),
       Row(5, 1, 0, 1, "RQ55IF_spramp", "Tessaly", r6, s6, {true, false, false, false, false}, true, false, 0)},
      // Scalar utilities.
      {"KXProc_PEFFP", Actual<KXProc_PEFFP>(),
       Row(3, 1, 0, 1, "RQ55IF_speffp", "Tessaly", r4, s4, {true, true, true}, true, false, -1)},
      {"KXProc_PLIMIT_ABS", Actual<KXProc_PLIMIT_ABS>(),
       Row(3, 1, 0, 1, "RQ55IF_splim_abs", "Tessaly", r4, s4, {true, false, false}, true, false, -1)},
      {"KXProc_PPSPEC", Actual<KXProc_PPSPEC>(),
       Row(4, 1, 0, 1, "RQ55IF_sppspc", "Tessaly", r5, s5, {true, true, true, true}, true, false, -1)},
      {"KXProc_PSQRT", Actual<KXProc_PSQRT>(),
       Row(1, 1, 0, 1, "RQ55IF_spsqrt", "Tessaly", {4, 4}, {0, 0}, {true}, true, false, -1)},
      // Array utilities.
      {"KXProc_PMIN", Actual<KXProc_PMIN>(),
       Row(2, 1, 1, 1, "RQ55IF_sppmin", "Tessaly", {4, 2, 4}, {1, 0, 0}, {true, true}, true, false, -1)},
      {"KXProc_PMULT2D", Actual<KXProc_PMULT2D>(),
       Row(2, 1, 4, 1, "RQ55IF_spmatr", "Tessaly", r3, {2, 1, 1}, {true, true}, true, false, -1)},
      {"KXProc_PPROD", Actual<KXProc_PPROD>(),
       Row(2, 1, 4, 2, "RQ55IF_spprod", "Tessaly", r3, {1, 2, 1}, {true, true}, false, false, -1)},
      {"KXProc_PPROD1", Actual<KXProc_PPROD1>(),
       Row(2, 1, 2, 2, "RQ55IF_spprd1", "Tessaly", r3, {1, 1, 0}, {true, true}, false, false, -1)},
      {"KXProc_PRFAC", Actual<KXProc_PRFAC>(),
       Row(2, 1, 2, 2, "RQ55IF_sprfac", "Tessaly", r3, {1, 1, 0}, {true, true}, false, false, -1)},
  };
  // EXPECT rather than ASSERT, so one run reports every class that differs, each by its name.
  for (const Entry& e : table) EXPECT_EQ(e.actual, e.expected) << e.name;
}

namespace {

// A call of one of the scalar classes with every input a solver variable:
// its value, or its failure, at the inputs given.
struct RoutineCase {
  const char* name;
  std::vector<double> inputs;
  double output;  // NaN: the routine must fail
  bool smooth;    // away from the routine's kinks: derivatives are checked
};

// Runs each case in three steps: the value or failure, then the Jacobian's shape and output entry,
// then each input's derivative against a central difference. A failed ASSERT returns from this
// function only and leaves the later cases unrun.
template <class P>
void CheckRoutines(Bench& b, const std::vector<RoutineCase>& cases) {
  for (const RoutineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.inputs.size());
    ASSERT_EQ(n, P::InputArgs());
    // Variables 0 to n-1 hold the inputs and variable n the output. All are set anew for each
    // case, since the previous one left its values in the shared bench.
    for (int j = 0; j < n; ++j) b.v[j].SetCurrentValue(c.inputs[j]);
    KX_NOTYPE& output = b.v[n];
    // The residual is output minus routine value, so an output of zero leaves just the negated
    // value for the lambda below to turn back.
    output.SetCurrentValue(0.0);
    Held<P> p;
    // The order of the arguments is the routine's own: the inputs as the case lists them, then the
    // output.
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      for (int j = 0; j <= n; ++j) a.Argument(b.v[j]);
    });
    int rc = 0;
    // Each call evaluates at the variables' present values and overwrites rc, so moving a variable
    // and calling again gives the routine at the new point.
    auto value = [&]() { return -ResidualsOf(*p, &rc)[0]; };  // residual = 0 - routine value
    const double y = value();
    // NaN equals nothing, itself included, so the marker has to be found with isnan. A failing
    // case ends here, and its smooth flag is not read.
    if (std::isnan(c.output)) {
      EXPECT_EQ(rc, kvt::kProcRoutineFailed);
      continue;
    }
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    // The tolerance is absolute up to a size of 1 and relative above it: 1e-12 for an output of
    // 0.75, 2e-11 for 20.
    EXPECT_NEAR(y, c.output, 1e-12 * std::max(1.0, std::fabs(c.output)));
    std::vector<double> J = JacobianOf(*p, &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(static_cast<int>(J.size()), n + 1);
    // Column 0 is the output, whose derivative in output minus value is exactly 1. The inputs
    // follow from column 1.
    EXPECT_EQ(J[0], 1.0);
    // At a kink the central difference averages the slopes of the two sides. For the ramp from 0
    // to 2 at input 0, up is 5e-7 and down is 0, which gives 0.25, while the slopes are 0 and 0.5.
    if (!c.smooth) continue;
    for (int j = 0; j < n; ++j) {
      // The step grows with the input, 2e-4 at 200, but does not go below 1e-6, so an input of
      // zero is still moved.
      const double x = c.inputs[j], e = 1e-6 * std::max(1.0, std::fabs(x));
      b.v[j].SetCurrentValue(x + e);
      const double up = value();
      b.v[j].SetCurrentValue(x - e);
      const double down = value();
      // Put back before the next input is moved, so that each difference varies one input around
      // the case's own point.
      b.v[j].SetCurrentValue(x);
      // The Jacobian is of the residual, which holds the routine value with a minus sign, hence
      // -J.
      EXPECT_NEAR(-J[1 + j], (up - down) / (2 * e), 1e-6 * std::max(1.0, std::fabs(J[1 + j]))) << "input " << j + 1;
    }
  }
}

// Stands in the output column for a call that must return kProcRoutineFailed.
const double kFails = std::nan("");

}  // namespace

// The first case also checks the derivatives 1/4 by the dividend and -3/16 by the divisor.
TEST_F(UtilityProceduresTest, DivisionGivesTheQuotient) {
  CheckRoutines<KXProc_PDIVIDE>(b, {
                                       {"a quotient", {3.0, 4.0}, 0.75, true},
                                       {"a negative divisor", {-1.5, -0.5}, 3.0, true},
                                       {"a zero divisor fails", {1.0, 0.0}, kFails, false},
                                   });
}

// Halfway up, (0.015 - 0.01) / 0.01 = 0.5 of the request 0.2 is 0.1. With the limit at -2, (-1.5 +
// 2) / 2 = 0.25. The zero-limit case skips derivatives because the difference step, 1e-6, is as
// wide as its ramp.
TEST_F(UtilityProceduresTest, MinRampGrantsTheRequestAboveTheLimit) {
  // (requested, limited quantity, its lower limit): all of it a limit's width
  // above the limit, none at the limit, linear between.
  CheckRoutines<KXProc_PMINRAMP>(b, {
                                        {"far above the limit", {0.2, 5.0, 0.01}, 0.2, true},
                                        {"halfway up the ramp", {0.2, 0.015, 0.01}, 0.1, true},
                                        {"below the limit", {0.2, 0.005, 0.01}, 0.0, true},
                                        {"a negative limit ramps over its magnitude", {1.0, -1.5, -2.0}, 0.25, true},
                                        {"a zero limit ramps over 1e-6", {4.0, 0.5e-6, 0.0}, 2.0, false},
                                    });
}

// The share is liquid over total volume. A quarter up the ramp it is 0.5 / 2 = 0.25, and (0.25 -
// 0.2) / 0.2 = 0.25 of the duty 3 is 0.75. The cooling case has a share of 0.05, far below the
// limit, and keeps its whole duty.
TEST_F(UtilityProceduresTest, MinRampAHoldsBackHeatingAsTheLiquidRunsLow) {
  // (duty, liquid volume, lower limit of the liquid's share, total volume).
  CheckRoutines<KXProc_PMINRAMPA>(b, {
                                         {"plenty of liquid", {3.0, 1.0, 0.2, 2.0}, 3.0, true},
                                         {"a quarter up the ramp", {3.0, 0.5, 0.2, 2.0}, 0.75, true},
                                         {"below the limit", {3.0, 0.3, 0.2, 2.0}, 0.0, true},
                                         {"cooling is not held back", {-3.0, 0.1, 0.2, 2.0}, -3.0, true},
                                         {"no volume fails", {3.0, 0.1, 0.2, 0.0}, kFails, false},
                                     });
}

// The distance to the limit the duty drives towards, over DELTA_T, scales the duty: (200 - 197.5)
// / 5 = 0.5 of 2 is 1, and (-98 + 100) / 5 = 0.4 of -2 is -0.8. With DELTA_T at 0 a central
// difference would step to a negative width, so derivatives are left out.
TEST_F(UtilityProceduresTest, QSpecHoldsBackTheDutyNearTheTemperatureLimits) {
  // (specified duty, T, T_MIN, T_MAX, DELTA_T).
  CheckRoutines<KXProc_PQSPEC>(
      b, {
             {"well inside the limits", {2.0, 100.0, -100.0, 200.0, 5.0}, 2.0, true},
             {"heating halfway into the last DELTA_T", {2.0, 197.5, -100.0, 200.0, 5.0}, 1.0, true},
             {"heating beyond T_MAX", {2.0, 201.0, -100.0, 200.0, 5.0}, 0.0, true},
             {"cooling near T_MIN", {-2.0, -98.0, -100.0, 200.0, 5.0}, -0.8, true},
             {"no DELTA_T: a step", {2.0, 150.0, -100.0, 200.0, 0.0}, 2.0, false},
         });
}

// A quarter along, 0.5 / 2 = 0.25, the ends 10 and 20 give 10 + 0.25 * 10 = 12.5. Equal ends make
// a step that already takes the upper value at the end itself, so those cases check no
// derivatives.
TEST_F(UtilityProceduresTest, RampFollowsItsInputBetweenTheEndPoints) {
  // (input, lower end, upper end, output at the lower end, at the upper end).
  CheckRoutines<KXProc_PRAMP>(b, {
                                     {"equal ends, flow above them", {1.0, 0.0, 0.0, 0.0, 1.0}, 1.0, false},
                                     {"equal ends, flow at them", {0.0, 0.0, 0.0, 0.0, 1.0}, 1.0, false},
                                     {"a quarter along", {0.5, 0.0, 2.0, 0.0, 1.0}, 0.25, true},
                                     {"at the lower end", {0.0, 0.0, 2.0, 0.0, 1.0}, 0.0, false},
                                     {"below the lower end", {-1.0, 0.0, 2.0, 0.0, 1.0}, 0.0, true},
                                     {"above the upper end", {3.0, 0.0, 2.0, 0.0, 1.0}, 1.0, true},
                                     {"other end values", {0.5, 0.0, 2.0, 10.0, 20.0}, 12.5, true},
                                 });
}

// Zero is a valid input but not a smooth one: the downward step would reach -1e-6, a negative
// input, for which the routine fails.
TEST_F(UtilityProceduresTest, SqrtGivesTheSquareRoot) {
  CheckRoutines<KXProc_PSQRT>(b, {
                                     {"a square", {6.25}, 2.5, true},
                                     {"zero", {0.0}, 0.0, false},
                                     {"a negative input fails", {-1.0}, kFails, false},
                                 });
}
