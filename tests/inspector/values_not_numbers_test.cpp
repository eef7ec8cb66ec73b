// Values that are not numbers: an assignment that gives a real member an
// infinity or a NaN is a diagnostic naming its statement, target and value;
// the least or greatest element of a list a setting left empty is reported
// at the drive with the setting; and the quotients of routines and types at
// a divisor of 0 (or one whose square underflows) end in a report, not in a
// stop of the sanitizer build.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "fixtures/fixture_types.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class ValuesNotNumbersTest : public HostTest {};

TEST_F(ValuesNotNumbersTest, TheAssignerReportsARealValueThatIsNotAFiniteNumber) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    KX_VarParamProp& target;
    double value;
    const char* diagnostic;  // nullptr: none
  } cases[] = {
      {m.T.VALUE(), inf, "assignment (statement 7) B1.T.VALUE := inf gives a value that is not a finite number"},
      {m.T.LOWER(), -inf, "assignment (statement 7) B1.T.LOWER := -inf gives a value that is not a finite number"},
      {m.K.VALUE(), std::nan(""),
       "assignment (statement 7) B1.K.VALUE := nan gives a value that is not a finite number"},
      {m.T.UPPER(), DBL_MAX, nullptr},
      {m.T.VALUE(), 300.0, nullptr},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    KX_Value v(c.value, 0u, 1u, 7);
    c.target.Assign(&v);
    if (c.diagnostic) {
      ASSERT_EQ(Diagnostics().size(), 1u) << c.diagnostic;
      EXPECT_EQ(Diagnostics()[0], c.diagnostic);
    } else {
      EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
    }
  }
  // The largest finite value a statement gives is noted for the drive to
  // judge, once a target and statement.
  kvt::ClearExtremeAssignments();
  KX_Value largest(-DBL_MAX, 0u, 1u, 14);
  m.T.Assign(&largest);
  m.T.Assign(&largest);
  // A setting's value (statement 0) is the user's, not a statement's.
  KX_Value set(DBL_MAX, 0u, 1u, 0);
  m.K.Assign(&set);
  ASSERT_EQ(kvt::ExtremeAssignments().size(), 1u);
  EXPECT_EQ(kvt::ExtremeAssignments()[0].target, "B1.T");
  EXPECT_EQ(kvt::ExtremeAssignments()[0].statement, 14);
  EXPECT_EQ(kvt::ExtremeAssignments()[0].value, -DBL_MAX);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST(ValuesNotNumbersInspectorTest, NonFiniteValuesAndEmptyListsAreReported) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  struct Case {
    const char* args;
    int status;
    const char* report;  // a text of the output, there once
  } cases[] = {
      {"PSV_HFF --set RHOL=0", 1, "assignment (statement 34) B1.V_L0 := inf gives a value that is not a finite number"},
      {"PSDGLOBAL --set INTERVALS1=", 1,
       "assignment (statement 13) B1.MINIMUMSIZE.VALUE := 1.7976931348623157e+308 is the least element of a list that "
       "has "
       "none: your setting INTERVALS1= leaves a set with no element"},
      {"PSDGLOBAL --set 'INTERVALS1={}'", 1,
       "assignment (statement 14) B1.MAXIMUMSIZE.VALUE := -1.7976931348623157e+308 is the greatest element of a list "
       "that "
       "has none: your setting INTERVALS1={} leaves a set with no element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const InspectorRun r = InspectModel(c.args);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(Occurrences(r.out, c.report), 1) << r.out;
  }
  // Its defaults leave the list one element long: nothing to report.
  const InspectorRun sound = InspectModel("PSDGLOBAL");
  EXPECT_EQ(sound.status, 0) << sound.out;
  EXPECT_EQ(sound.out.find("a list that has none"), std::string::npos) << sound.out;
}

// Each run ends in its report, without a stop of the sanitizer build: a
// routine's quotient whose divisor, or its square, is 0 (a flow or volume of
// 1e-300: the value or a derivative not a finite number, reported by the
// call), the pipe friction's holdup and efficiency squared, the Diener
// throat's flow coefficient squared, a type's statement dividing by a
// density of 0, and a domain's section given no node interval (a domain, a
// length domain and a distribution's domain). The sanitizer build stops at a floating division by zero
// anywhere but where CMakeLists.txt lets IEEE arithmetic stand (the
// evaluators, the routines and two functions it names), so each case shows
// its division guarded.
TEST(ValuesNotNumbersInspectorTest, QuotientsAtADivisorOfZeroEndInAReport) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string notFinite = "that is not a finite number at these inputs";
  struct Case {
    const char* args;
    std::string report;  // a text of the output
  } cases[] = {
      {"DECANTERZOR --set VL1=1e-300 --set VL2=1e-300 --solve",
       "procedure Ostrel.RQ55IF_spl12x failed: the relation gives a derivative of output element 2 " + notFinite},
      {"TORSELLCOOLER --set FIN=1e-300 --solve", "procedure Ostrel.RQ55IF_spdivi failed: the relation gives a " +
                                                     std::string("derivative of output element 1 ") + notFinite},
      {"PIPE_CDP2 --set IN_F_F=1e-300 --solve", "RQ55IF_spdivi failed: the relation gives a derivative"},
      {"PIPE_INT --set F_IN=1e-300 --solve", "RQ55IF_spdivi failed: the relation gives a derivative"},
      {"PVC --set LF=1e-300 --solve", "RQ55IF_spdivi failed: the relation gives a derivative"},
      {"COMPRPERFCURVE --set FV_IN=1e-300 --solve", "RQ55IF_sppcurve failed: the relation gives output element 1 "},
      {"FIRECALCS --set D_TANK=1e-300 --solve", "RQ55IF_spwav failed: the relation gives output element 1 "},
      {"PIPEPRESCALC --set LFVOL=1e-300 --solve", "solve  "},
      {"PIPEPRESCALC --fix EFF=1e-200 --solve",
       "RQ55IF_SPPINT failed: the frictional pressure gradient by the Beggs-Brill correlation is not a finite number"},
      {"PIPE_CDP --set EFF=1e-300 --solve", "solve  "},
      {"PIPE_INT --set EFF=1e-300 --solve", "solve  "},
      {"PSV_DIENER --set KV=1e-300 --solve", "solve  "},
      {"PSV_HFF --set RHOL=0 --solve", "B1.V_L0 := inf gives a value that is not a finite number"},
      {"DOMAINREV --set 'SECTION(1).NODECOUNT=0'", "B1: SECTION(1).NODECOUNT 0 gives the section no node interval"},
      {"LENGTHDOMAINREV --set 'SECTION(1).NODECOUNT=0'", "B1: SECTION(1).NODECOUNT 0 gives the section no node"},
      {"DISTRIBUTION1DREV --set 'HOLDER.XDOMAIN.SECTION(1).NODECOUNT=0'",
       "HOLDER.XDOMAIN: SECTION(1).NODECOUNT 0 gives the section no node interval"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const InspectorRun r = InspectModel(c.args);
    EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out.substr(0, 3000);
    EXPECT_EQ(r.status, 1) << r.out.substr(0, 3000);
    EXPECT_NE(r.out.find(c.report), std::string::npos) << r.out.substr(0, 3000);
  }
}

}  // namespace
