// The stand-in host's flowsheet: blocks held under their names and joined
// by streams, each stream equating the like-named variables of its two
// ports; driven and solved as one tree.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "kvt_flowsheet.h"
#include "kvt_solver.h"
#include "test_support.h"

using namespace kx;
using testing_support::HostTest;

namespace {

// A block that multiplies the flow through it by K and passes the
// temperature on.
class KX_FLOWSCALER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FLOWSCALER, KX_GENERICMODEL)
 public:
  KX_REALPARAMETER K{true, 1.0};
  KX_MATERIALPORT IN{true, nullptr};
  KX_MATERIALPORT OUT{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FLOWSCALER, Model, "FLOWSCALER")
void KX_FLOWSCALER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(K, "K");
  r.Port(IN, "IN", nullptr, KX_DirInput, KX_HostMaterial);
  r.Port(OUT, "OUT", nullptr, KX_DirOutput, KX_HostMaterial);
}
void KX_FLOWSCALER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_FLOWSCALER::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_FLOWSCALER::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", OUT.F - K * IN.F);
  s.Eq(2, "KX_Eqn2", OUT.T - IN.T);
}

class FlowsheetTest : public HostTest {};

// Two scalers, A's outlet joined to B's inlet by the stream S1, their
// factors 2 and 3 and A's inlet fixed at 10 and 300: the flowsheet driven.
struct TwoScalers {
  kvt::Flowsheet fs;
  KX_FLOWSCALER& a = fs.Add<KX_FLOWSCALER>("A");
  KX_FLOWSCALER& b = fs.Add<KX_FLOWSCALER>("B");
  kvt::DriveReport report;
  TwoScalers() {
    EXPECT_TRUE(fs.Connect("S1", "A.OUT", "B.IN"));
    kvt::DriveOptions o;
    o.settings = {{"A.K", "2"}, {"B.K", "3"}};
    testing_support::Fix(o.settings, "A.IN.F", 10.0);
    testing_support::Fix(o.settings, "A.IN.T", 300.0);
    report = kvt::Drive(fs, "FS", o);
  }
};

// Two blocks in a row: the stream's equations carry the flow and the
// temperature from the first block's outlet to the second's inlet; the
// quantities neither block's equations use (pressure, enthalpy ...) join
// two free variables that nothing else determines, and the solver leaves
// them aside instead of refusing the system as not square.
TEST_F(FlowsheetTest, AStreamCarriesItsPortsVariablesFromOneBlockToTheNext) {
  TwoScalers two;
  kvt::Flowsheet& fs = two.fs;
  const kvt::DriveReport& report = two.report;
  ASSERT_EQ(testing_support::AllDiagnostics(), "");
  // One equation for each variable the two ports have in common, under the
  // stream's name, each the first end's variable less the second's.
  const auto& sent = fs.SentEquations();
  ASSERT_FALSE(sent.empty());
  for (const auto& e : sent) {
    EXPECT_EQ(e.label, "S1");
    EXPECT_TRUE(e.joins);
  }
  EXPECT_EQ(fs.SentConnections().size(), 1u);
  const auto texts = testing_support::EquationTexts(fs);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "S1: FS.A.OUT.F - FS.B.IN.F"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "S1: FS.A.OUT.T - FS.B.IN.T"), texts.end());
  // Every join pairs a variable of the outlet with the inlet's of the same
  // name below the port, each once.
  std::vector<std::string> joined;
  for (const std::string& t : texts) {
    const std::string from = "S1: FS.A.OUT.", to = " - FS.B.IN.";
    if (t.compare(0, from.size(), from) != 0) continue;
    const std::size_t minus = t.find(to);
    ASSERT_NE(minus, std::string::npos) << t;
    const std::string name = t.substr(from.size(), minus - from.size());
    EXPECT_EQ(t.substr(minus + to.size()), name) << t;
    EXPECT_EQ(std::find(joined.begin(), joined.end(), name), joined.end()) << t;
    joined.push_back(name);
  }
  EXPECT_EQ(joined.size(), sent.size());
  EXPECT_EQ(report.equations, static_cast<int>(sent.size()) + 4);

  const kvt::SolveResult r = kvt::Solve(report);
  ASSERT_TRUE(r.Converged()) << testing_support::Describe(r);
  EXPECT_EQ(r.equations, r.freeVariables);
  EXPECT_EQ(r.equations, 6);  // two of each block, two of the stream (flow and temperature)
  EXPECT_NEAR(testing_support::Solved(r, "FS.B.OUT.F"), 60.0, 1e-9);
  EXPECT_NEAR(testing_support::Solved(r, "FS.B.OUT.T"), 300.0, 1e-9);
  for (const char* idle : {"FS.A.OUT.P", "FS.B.IN.P", "FS.A.OUT.H", "FS.B.IN.H"})
    EXPECT_NE(std::find(r.unused.begin(), r.unused.end(), idle), r.unused.end()) << idle;
}

// The idle joins are set aside in every solve of one problem: a
// continuation solves it stage after stage from the same rows, and each
// stage leaves the same joins aside as a single solve does.
TEST_F(FlowsheetTest, EveryStageOfAContinuationSetsTheSameIdleJoinsAside) {
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued ? "continuation" : "solve");
    TwoScalers two;
    KX_FLOWSCALER& a = two.a;
    const kvt::DriveReport& report = two.report;
    ASSERT_EQ(testing_support::AllDiagnostics(), "");
    const kvt::SolveResult r = continued ? kvt::SolveByContinuation(report, a.IN.F, 2.5) : kvt::Solve(report);
    ASSERT_TRUE(r.Converged()) << testing_support::Describe(r);
    EXPECT_EQ(a.IN.F.v(), 10.0);
    EXPECT_EQ(r.equations, 6);
    EXPECT_EQ(r.freeVariables, 6);
    EXPECT_NEAR(testing_support::Solved(r, "FS.B.OUT.F"), 60.0, 1e-9);
    std::vector<std::string> unused(r.unused.begin(), r.unused.end());
    std::sort(unused.begin(), unused.end());
    std::vector<std::string> idle;
    for (const kvt::SolvedVariable& v : r.variables)
      if (v.unused) idle.emplace_back(v.name);
    std::sort(idle.begin(), idle.end());
    EXPECT_EQ(unused, idle);
    for (const char* name : {"FS.A.OUT.P", "FS.B.IN.P", "FS.A.OUT.H", "FS.B.IN.H"})
      EXPECT_NE(std::find(unused.begin(), unused.end(), name), unused.end()) << name;
  }
}

// The feeds (ports no stream joins, their flow, temperature, pressure and
// composition fixed) give every free variable its starting value by type;
// without a feed nothing changes.
TEST_F(FlowsheetTest, FreeVariablesStartFromTheFeedsState) {
  for (bool feed : {true, false})
    for (bool fromReport : {false, true}) {
      SCOPED_TRACE(std::string(feed ? "a feed" : "no feed") + (fromReport ? ", the drive's records" : ", the tree"));
      kvt::ResetSession();
      kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
      kvt::Flowsheet fs;
      fs.Add<KX_FLOWSCALER>("A");
      auto& b = fs.Add<KX_FLOWSCALER>("B");
      ASSERT_TRUE(fs.Connect("S1", "A.OUT", "B.IN"));
      kvt::DriveOptions o;
      testing_support::Fix(o.settings, "A.IN.F", 10.0);
      if (feed) testing_support::Fix(o.settings, "A.IN.T", 80.0);
      testing_support::Fix(o.settings, "A.IN.P", 2.5);
      testing_support::Fix(o.settings, "A.IN.Z(BENZENE)", 0.3);
      testing_support::Fix(o.settings, "A.IN.Z(TOLUENE)", 0.7);
      const kvt::DriveReport report = kvt::Drive(fs, "FS", o);
      ASSERT_EQ(testing_support::AllDiagnostics(), "");
      const double before = b.OUT.T.v();
      EXPECT_EQ(fromReport ? fs.StartFromFeeds(report) : fs.StartFromFeeds(), feed ? 1 : 0);
      EXPECT_EQ(b.OUT.T.v(), feed ? 80.0 : before);
      EXPECT_EQ(b.IN.F.v(), feed ? 10.0 : 1.0);
      EXPECT_EQ(b.OUT.P.v(), feed ? 2.5 : 1.01325);
      EXPECT_EQ(b.OUT.Z("BENZENE").v(), feed ? 0.3 : 0.5);
    }
}

// What cannot be joined is refused with a diagnostic, and nothing is joined.
TEST_F(FlowsheetTest, StreamsThatCannotBeJoinedAreRefused) {
  kvt::Flowsheet fs;
  fs.Add<KX_FLOWSCALER>("A");
  fs.Add<KX_FLOWSCALER>("B");
  struct Case {
    const char *stream, *from, *to, *diagnostic;
  };
  ASSERT_TRUE(fs.Connect("S1", "A.OUT", "B.IN"));
  const Case cases[] = {
      {"S2", "A.K", "B.OUT", "A.K is no port of a block"},
      {"S2", "A.IN", "C.OUT", "C.OUT is no port of a block"},
      {"S2", "B.OUT", "B.IN", "port B.IN is joined by stream S1 already"},
      {"s1", "B.OUT", "A.IN", "stream s1 is joined already"},
  };
  for (const Case& c : cases) {
    kvt::ClearDiagnostics();
    EXPECT_FALSE(fs.Connect(c.stream, c.from, c.to)) << c.diagnostic;
    EXPECT_TRUE(testing_support::Diagnosed(c.diagnostic)) << testing_support::AllDiagnostics();
  }
  EXPECT_EQ(fs.Streams().size(), 1u);
  // The ports of the refused streams stay unconnected.
  auto* a = dynamic_cast<KX_FLOWSCALER*>(fs.FindProperty("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->IN.IsConnected.v());
  EXPECT_TRUE(a->OUT.IsConnected.v());
}

// A block the storage cannot be had for is not added: the flowsheet throws
// rather than hand back a block it does not hold, and keeps nothing of it.
TEST_F(FlowsheetTest, ABlockWithoutStorageIsNotAdded) {
  kvt::Flowsheet fs;
  fs.Add<KX_FLOWSCALER>("A");
  kvt::FailNthAllocation(1);
  EXPECT_THROW(fs.Add<KX_FLOWSCALER>("B"), std::bad_alloc);
  kvt::FailNthAllocation(0);
  EXPECT_EQ(fs.FindProperty("B"), nullptr);
  KX_FLOWSCALER& b = fs.Add<KX_FLOWSCALER>("B");
  EXPECT_EQ(fs.FindProperty("B"), &b);
  EXPECT_TRUE(kvt::Diagnostics().empty()) << testing_support::AllDiagnostics();
}

}  // namespace
