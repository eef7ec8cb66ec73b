// The user vectors of the four types that hold them (the coolants' user
// constants REALQ and INTQ, the kinetics' block and reaction values): their
// statements address the elements 1 to the size parameters as they stand
// when the statements run, on a fresh object's first run of the
// assignments as on every later one, the runtime providing (statement 0)
// the elements an internal index set does not hold yet.
#include <algorithm>
#include <functional>

#include "models/columns/userreaction.h"
#include "models/reactors/tubrex_coolant1.h"
#include "models/reactors/tubrex_tcool1.h"
#include "models/reactors/tubrex_userreaction.h"
#include "test_support.h"

using namespace testing_support;

namespace {

using V = std::vector<std::string>;

class UserVectorsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  }
};

// One run's records: those of the vector statements, and the runtime's
// provisions (statement 0), as "n TARGET[.PROPERTY]=value", marked where
// the host did not apply them.
struct RunRecords {
  V vectors, provided;
};

RunRecords RecordsOf(const std::vector<int>& statements) {
  RunRecords run;
  for (const auto& a : kvt::Assignments()) {
    const std::string line = std::to_string(a.statement) + " " + Relative(a.target, "B1") +
                             (a.property.empty() ? "" : "." + a.property) + "=" + a.value +
                             (a.applied ? "" : " (not applied)");
    if (a.statement == 0)
      run.provided.push_back(line);
    else if (std::find(statements.begin(), statements.end(), a.statement) != statements.end())
      run.vectors.push_back(line);
  }
  return run;
}

// The first two runs of the assignments on a new object, as the host makes
// them (the settings given before the first), each with its records of
// `statements`.
template <class T>
std::pair<RunRecords, RunRecords> FirstTwoRuns(const Settings& settings, const std::vector<int>& statements) {
  T m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  kvt::BindLinks(m);
  // A free-standing USERREACTION's externals (members of the stage that
  // holds one) have nothing to bind to; its assignments do not read them.
  kvt::ClearDiagnostics();
  for (const auto& s : settings) {
    std::string error;
    EXPECT_TRUE(kvt::ApplySetting(m, s.first, s.second, error)) << s.first << ": " << error;
  }
  std::pair<RunRecords, RunRecords> runs;
  for (RunRecords* run : {&runs.first, &runs.second}) {
    kvt::ClearAssignments();
    m.SetDims();
    m.ExecuteAssignments(100, 1);
    *run = RecordsOf(statements);
  }
  return runs;
}

TEST_F(UserVectorsTest, TheFirstRunAddressesTheElementsTheSecondDoes) {
  struct Case {
    const char* type;
    std::function<std::pair<RunRecords, RunRecords>()> runs;
    V vectors;   // both runs
    V provided;  // the first run; the second provides nothing
  };
  const std::vector<Case> cases = {
      // The coolants set NREALQ and NINTQ to 1 after the first pass sized
      // their sets from the defaults (0): the runtime provides element 1.
      {"TUBREX_COOLANT1",
       [] {
         return FirstTwoRuns<KX_TUBREX_COOLANT1>({}, {53, 54});
       },
       {"53 REALQ(1).SPEC=Fixed", "54 INTQ(1).SPEC=Fixed"},
       {"0 KX_REALQ_SET1={1}", "0 KX_INTQ_SET1={1}"}},
      {"TUBREX_TCOOL1",
       [] {
         return FirstTwoRuns<KX_TUBREX_TCOOL1>({}, {48, 49});
       },
       {"48 REALQ(1).SPEC=Fixed", "49 INTQ(1).SPEC=Fixed"},
       {"0 KX_REALQ_SET1={1}", "0 KX_INTQ_SET1={1}"}},
      // The kinetics' sizes are set from outside, so the first pass sized the
      // sets from them already; NREL 0 addresses nothing.
      {"TUBREX_USERREACTION",
       [] {
         return FirstTwoRuns<KX_TUBREX_USERREACTION>({{"NBREL", "2"}, {"NBINT", "1"}, {"NINT", "3"}, {"NREL", "0"}},
                                                     {12, 13, 14, 15});
       },
       {"12 DBLKREAL(1).SPEC=Free", "12 DBLKREAL(2).SPEC=Free", "13 DBLKINT(1).SPEC=Free", "14 DRINT(1).SPEC=Fixed",
        "14 DRINT(2).SPEC=Fixed", "14 DRINT(3).SPEC=Fixed"},
       {}},
      {"USERREACTION",
       [] {
         return FirstTwoRuns<KX_USERREACTION>({{"NBREL", "1"}, {"NBINT", "0"}, {"NINT", "2"}, {"NREL", "-1"}},
                                              {15, 16, 17, 18});
       },
       {"15 DBLKREAL(1).SPEC=Fixed", "17 DRINT(1).SPEC=Fixed", "17 DRINT(2).SPEC=Fixed"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
    const auto runs = c.runs();
    EXPECT_EQ(runs.first.vectors, c.vectors);
    EXPECT_EQ(runs.second.vectors, c.vectors);
    EXPECT_EQ(runs.first.provided, c.provided);
    EXPECT_EQ(runs.second.provided, V{});
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

}  // namespace
