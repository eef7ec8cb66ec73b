// The host's rounds of sizing and assignments: repeated until a round
// assigns what the round before it did, makes no element and applies no
// waiting setting, within a bound that a diagnostic names when a type never
// settles.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "examples/column/column_flowsheet.h"
#include "frame/frame.h"
#include "kvt_arrays.h"
#include "kvt_driver.h"
#include "members/arrays.h"
#include "test_support.h"

using namespace kx;
using testing_support::HostTest;

namespace {

// The runs of the chain's assignments with the option "hidden", counted
// outside its members.
int g_hiddenRuns = 0;

// Statements that each read a member a later statement assigns: C from B,
// B from A, A a constant. Each run moves the chain one link further, so the
// values settle on the third run (C = 2 * (5 + 1)); an option chooses a
// statement that never settles instead (X one more on every run), beside
// one that does (A), and another a chain of sets (S2 takes S1's elements,
// S1 the range 1..K, K a constant), whose rounds differ only in the
// elements the sets are given.
class KX_LATECHAIN : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_LATECHAIN, KX_GENERICMODEL)
 public:
  KX_STRINGPARAMETER MODE{true};
  KX_REALPARAMETER A{true, 0.0};
  KX_REALPARAMETER B{true, 0.0};
  KX_REALPARAMETER C{true, 0.0};
  KX_INTEGERPARAMETER X{true};
  KX_INTEGERPARAMETER K{true};
  KX_INTEGERSET S1;
  KX_INTEGERSET S2;
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_LATECHAIN, Model, "LATECHAIN")
void KX_LATECHAIN::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(MODE, "MODE");
  r(A, "A");
  r(B, "B");
  r(C, "C");
  r(X, "X");
  r(K, "K");
  r(S1, "S1");
  r(S2, "S2");
}
void KX_LATECHAIN::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_LATECHAIN::ExecuteAssignments0(int level, int tag, long) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  if (RQValue::CompareCI(MODE.v(), "count") == 0) {
    a(4, X, X.v() + 1);
    a(3, A, 5.0);
  } else if (RQValue::CompareCI(MODE.v(), "sets") == 0) {
    a(5, S2, KX_IntSetValue(S1.v()));
    a(6, S1, KX_IntSetValue(1, K.v()));
    a(7, K, 3);
  } else if (RQValue::CompareCI(MODE.v(), "twice") == 0) {
    // A value given and then given again otherwise in every run: each
    // round changes it twice and ends where it began. The second run
    // records one assignment more, of the value B holds.
    if (B.v() == 2.0) a(14, B, 2.0);
    a(8, A, 1.0);
    a(9, A, 2.0);
    a(10, B, A.v());
  } else if (RQValue::CompareCI(MODE.v(), "hidden") == 0) {
    // Assignments that hang on a count outside the members: the second run
    // records one assignment more and changes no value, the third assigns
    // A anew.
    ++g_hiddenRuns;
    a(11, B, 0.0);
    if (g_hiddenRuns == 2) a(12, B, 0.0);
    if (g_hiddenRuns == 3) a(13, A, 1.0);
  } else {
    a(1, C, 2.0 * B.v());
    a(2, B, A.v() + 1.0);
    a(3, A, 5.0);
  }
  return status;
}
void KX_LATECHAIN::Equations(EqnSink&) {}

class DriverRoundsTest : public HostTest {};

// Drives the chain named T with the settings given.
kvt::DriveReport DriveChain(KX_LATECHAIN& t, std::vector<std::pair<std::string, std::string>> settings = {}) {
  kvt::DriveOptions o;
  o.settings = std::move(settings);
  return kvt::Drive(t, "T", o);
}

// The objects the drive recorded, in its order.
std::vector<KX_Type*> DroveObjects(const kvt::DriveReport& report) {
  std::vector<KX_Type*> drove;
  for (const kvt::ObjectRecord& r : report.objects) drove.push_back(r.object);
  return drove;
}

// The value of the target's last record: the last round's.
std::string LastRecorded(const std::string& target) {
  std::string value;
  for (const auto& r : kvt::Assignments())
    if (r.target == target) value = r.value;
  return value;
}

TEST_F(DriverRoundsTest, RoundsGoOnUntilNoValueChanges) {
  KX_LATECHAIN t;
  const kvt::DriveReport report = DriveChain(t);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(t.A.v(), 5.0);
  EXPECT_DOUBLE_EQ(t.B.v(), 6.0);
  EXPECT_DOUBLE_EQ(t.C.v(), 12.0);
  // The record is the last round's: the settled values. C settles in the
  // third round, which the fourth confirms.
  EXPECT_EQ(LastRecorded("T.C"), "12");
  EXPECT_EQ(report.assignmentRounds, 4);
}

// The second round records otherwise than the first and changes A and back:
// it ended where it began, and is the last.
TEST_F(DriverRoundsTest, AValueGivenTwiceInEveryRunSettles) {
  KX_LATECHAIN t;
  const kvt::DriveReport report = DriveChain(t, {{"MODE", "twice"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(t.A.v(), 2.0);
  EXPECT_DOUBLE_EQ(t.B.v(), 2.0);
  EXPECT_EQ(report.assignmentRounds, 2);
}

// A round that changed no value ends the rounds though its records differ
// from the round's before it; with assertions the host makes the next round
// anyway, and names a type whose next round assigns otherwise, which only
// a type whose assignments read more than its members can do.
TEST_F(DriverRoundsTest, TheRoundAfterOneThatChangedNoValueIsConfirmedWithAssertions) {
#ifdef NDEBUG
  GTEST_SKIP() << "the confirming round is made only with assertions";
#else
  g_hiddenRuns = 0;
  KX_LATECHAIN t;
  const kvt::DriveReport report = DriveChain(t, {{"MODE", "hidden"}});
  EXPECT_EQ(report.assignmentRounds, 2);
  EXPECT_NE(AllDiagnostics().find("the round after one that changed no value assigned otherwise"), std::string::npos)
      << AllDiagnostics();
#endif
}

TEST_F(DriverRoundsTest, ARoundThatChangesOnlyASetsElementsIsNotTheLast) {
  // Rounds 1 and 2 record the same statements, targets and forms: only the
  // sets' elements tell them apart, and S2 has S1's elements only from the
  // third round on.
  KX_LATECHAIN t;
  DriveChain(t, {{"MODE", "sets"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(t.S1.v().Text(), "{1, 2, 3}");
  EXPECT_EQ(t.S2.v().Text(), "{1, 2, 3}");
  EXPECT_EQ(LastRecorded("T.S2"), "{1, 2, 3}");
}

TEST_F(DriverRoundsTest, AUserSettingStandsAndTheChainSettlesFromIt) {
  // A at the user's level: statement 3 is overridden, the chain reads 1.5.
  KX_LATECHAIN t;
  DriveChain(t, {{"A", "1.5"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(t.B.v(), 2.5);
  EXPECT_DOUBLE_EQ(t.C.v(), 5.0);
}

TEST_F(DriverRoundsTest, ATypeThatNeverSettlesStopsAtTheBoundWithADiagnostic) {
  KX_LATECHAIN t;
  const kvt::DriveReport report = DriveChain(t, {{"MODE", "count"}});
  EXPECT_EQ(t.X.v(), kvt::kMostAssignmentRounds);
  const std::string d = AllDiagnostics();
  EXPECT_NE(d.find("assigned values were still changing after " + std::to_string(kvt::kMostAssignmentRounds) +
                   " rounds of sizing and assignments"),
            std::string::npos)
      << d;
  // It names the member the last round changed, with its last two values;
  // the settled members are not named.
  const std::string last = std::to_string(kvt::kMostAssignmentRounds);
  const std::string before = std::to_string(kvt::kMostAssignmentRounds - 1);
  EXPECT_NE(d.find("; the last round changed T.X from " + before + " to " + last +
                   " (the records shown are the last round's, not a fixed point)"),
            std::string::npos)
      << d;
  EXPECT_EQ(d.find("T.A "), std::string::npos) << d;
  // The drive goes on to set-up and expressions after the bound.
  ASSERT_FALSE(report.objects.empty());
  EXPECT_EQ(report.objects.front().model, &t);
  EXPECT_EQ(report.objects.front().sentCount, report.objects.front().setUpCount);
}

// The drive's objects are those standing after it, in the order a walk
// made afresh finds them: the column's trays make their elements in the
// first round, with the column's settings still waiting for them, and
// a walk that made elements serves the next round's binding and the
// set-up.
TEST_F(DriverRoundsTest, TheDrivesObjectsAreThoseAWalkAfterItFinds) {
  for (const int trays : {2, 6}) {
    kx_examples::ColumnSpecification spec;
    spec.trays = trays;
    spec.feedTray = 2;
    kx_examples::SaturatedLiquidFeed(spec);
    kx_examples::BenzeneTolueneColumn column(spec);
    const kvt::DriveReport& report = column.Drive();
    // The trays' elements are made and assigned in the first round: the
    // second changes nothing.
    EXPECT_EQ(report.assignmentRounds, 2) << trays << " trays";
    std::vector<KX_Type*> fresh;
    kvt::CollectObjects(column.flowsheet, fresh);
    ASSERT_EQ(report.objects.size(), fresh.size()) << trays << " trays";
    for (std::size_t k = 0; k < fresh.size(); ++k)
      ASSERT_EQ(report.objects[k].object, fresh[k]) << trays << " trays, object " << k;
    // Each tray's elements are among them: its arrays over the components.
    EXPECT_GT(fresh.size(), static_cast<std::size_t>(100 * trays)) << trays << " trays";
  }
}

// A zone element: a variable and an array of two cells over a set of its
// own, bound as the zone is made, so that the cells are made by the walk
// that makes the zone.
class GrownZone : public KX_Container {
 public:
  GrownZone() {
    t.AddProperty(this, "T", nullptr, KX_DirNone, false);
    m.AddProperty(this, "M", nullptr, KX_DirNone, false);
    cells.AddProperty(this, "CELLS", nullptr, KX_DirNone, false);
    KX_Value two(KX_SetValue(RQValue("1\":2\"", kvIntegerSet)), 0u, 1u, 1);
    m.Assign(&two);
    cells.SetDim(m);
  }
  KX_REALVARIABLE t;
  KX_INTEGERSET m;
  KX_ARRAY_I<KX_REALVARIABLE> cells;
};

// Zones over N, whose size B (assigned after it) settles on the second
// round: they grow from one to three, shrink from three to two, or grow
// with the third zone made on demand by an assignment to its T (before the
// element walk of that round), or made on demand on the first round as the
// model registers a variable of its own in the same assignments. A variable
// over N (whose elements, let go, name nothing) beside them, and a variable
// after them shows that what follows them in the walk keeps its place.
class KX_ZONED : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_ZONED, KX_GENERICMODEL)
 public:
  KX_STRINGPARAMETER MODE{true};
  KX_INTEGERPARAMETER B{true};
  KX_INTEGERSET N;
  KX_ARRAY_I<GrownZone> ZONES;
  KX_ARRAY_I<KX_REALVARIABLE> XS;
  KX_REALVARIABLE AFTER{true};
  std::unique_ptr<KX_REALVARIABLE> EXTRA;
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_ZONED, Model, "ZONED")
void KX_ZONED::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(MODE, "MODE");
  r(B, "B");
  r(N, "N");
  r(ZONES, "ZONES");
  r(XS, "XS");
  r(AFTER, "AFTER");
}
void KX_ZONED::SetDims() {
  ZONES.SetDim(N);
  XS.SetDim(N);
  KX_GENERICMODEL::SetDims();
}
long KX_ZONED::ExecuteAssignments0(int level, int tag, long) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  const bool shrink = RQValue::CompareCI(MODE.v(), "shrink") == 0;
  const bool settled = B.v() > 0;
  a(1, N, KX_IntSetValue(1, shrink ? (settled ? 2 : 3) : (settled ? 3 : 1)));
  a(2, B, 1);
  if (settled && RQValue::CompareCI(MODE.v(), "demand") == 0) a(3, ZONES(3).t, 2.0);
  if (!EXTRA && RQValue::CompareCI(MODE.v(), "register") == 0) {
    a(3, ZONES(1).t, 2.0);
    EXTRA = std::make_unique<KX_REALVARIABLE>(true);
    EXTRA->AddProperty(this, "EXTRA", nullptr, KX_DirNone, false);
  }
  return status;
}
void KX_ZONED::Equations(EqnSink&) {}

// Rounds whose sizing and assignments make no element but on demand follow
// the binding's list of objects in their element walk, walking again only
// below an array that made or let go of elements (on demand or as it was
// visited); one whose assignments changed the tree otherwise walks afresh.
// Either way the drive's objects are those a walk after it finds, the zones
// made and let go with their cells.
TEST_F(DriverRoundsTest, ZonesMadeAndLetGoInLaterRoundsAreThoseAWalkAfterItFinds) {
  const struct {
    const char* mode;
    int zones;
  } cases[] = {{"grow", 3}, {"shrink", 2}, {"demand", 3}, {"register", 3}};
  for (const auto& c : cases) {
    KX_ZONED t;
    kvt::DriveOptions o;
    o.settings = {{"MODE", c.mode}};
    const kvt::DriveReport report = kvt::Drive(t, "T", o);
    EXPECT_EQ(AllDiagnostics(), "") << c.mode;
    EXPECT_EQ(t.ZONES.ElementCount(), c.zones) << c.mode;
    EXPECT_EQ(t.XS.ElementCount(), c.zones) << c.mode;
    std::vector<KX_Type*> fresh;
    kvt::CollectObjects(t, fresh);
    // The top, its members, each zone with its members and two cells, and
    // a variable of XS for each.
    EXPECT_EQ(fresh.size(), 1 + t.Properties().size() + 7 * static_cast<std::size_t>(c.zones)) << c.mode;
    const std::vector<KX_Type*> drove = DroveObjects(report);
    EXPECT_EQ(drove, fresh) << c.mode;
    EXPECT_EQ(fresh.back(), t.EXTRA ? t.EXTRA.get() : &t.AFTER) << c.mode;
    EXPECT_EQ(t.EXTRA != nullptr, std::string(c.mode) == "register") << c.mode;
    kvt::ResetSession();
  }
}

// Cells whose factory gives no element for the first one it is asked for.
class RefusingCells : public KX_ARRAY_I<KX_REALVARIABLE> {
 public:
  KX_Type* NewElement() override {
    if (refusals > 0) {
      --refusals;
      return nullptr;
    }
    return KX_ARRAY_I<KX_REALVARIABLE>::NewElement();
  }
  int refusals = 1;
};

// Cells over N, which the assignments make 1..3 after the sizing bound the
// cells to it: the first round's element pass leaves the cells short of the
// one their factory refused, and the next round's pass, reading only the
// arrays that may make an element, makes it.
class KX_SHORTCELLS : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SHORTCELLS, KX_GENERICMODEL)
 public:
  KX_INTEGERSET N;
  RefusingCells CELLS;
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_SHORTCELLS, Model, "SHORTCELLS")
void KX_SHORTCELLS::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(N, "N");
  r(CELLS, "CELLS");
}
void KX_SHORTCELLS::SetDims() {
  CELLS.SetDim(N);
  KX_GENERICMODEL::SetDims();
}
long KX_SHORTCELLS::ExecuteAssignments0(int level, int tag, long) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, N, KX_IntSetValue(1, 3));
  return status;
}
void KX_SHORTCELLS::Equations(EqnSink&) {}

// An array an element pass left short of an element is read again by the
// next pass, though nothing it stands on changed: the element is made there,
// reported once as refused, and the round after it is the last.
TEST_F(DriverRoundsTest, AnArrayLeftShortIsFilledByTheNextRoundsPass) {
  KX_SHORTCELLS t;
  const kvt::DriveReport report = kvt::Drive(t, "T", kvt::DriveOptions());
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"array T.CELLS: no element made for CELLS(1) (the element factory gave none)"});
  EXPECT_EQ(t.CELLS.ElementCount(), 3);
  EXPECT_EQ(report.assignmentRounds, 3);
  std::vector<KX_Type*> fresh;
  kvt::CollectObjects(t, fresh);
  const std::vector<KX_Type*> drove = DroveObjects(report);
  EXPECT_EQ(drove, fresh);
}

// A zone that registers a variable of its own at its first assignments.
class LateMemberZone : public KX_Container {
 public:
  LateMemberZone() { t.AddProperty(this, "T", nullptr, KX_DirNone, false); }
  long ExecuteAssignments(int, int) override {
    if (!extra) {
      extra = std::make_unique<KX_REALVARIABLE>(true);
      extra->AddProperty(this, "EXTRA", nullptr, KX_DirNone, false);
    }
    return 0;
  }
  KX_REALVARIABLE t;
  std::unique_ptr<KX_REALVARIABLE> extra;
};

// Zones over N, which the assignments make 1..2: the zones are made by the
// first round's element pass and assigned in that round, and each registers
// a member as it is.
class KX_LATEZONES : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_LATEZONES, KX_GENERICMODEL)
 public:
  KX_INTEGERSET N;
  KX_ARRAY_I<LateMemberZone> ZONES;
  KX_REALVARIABLE AFTER{true};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_LATEZONES, Model, "LATEZONES")
void KX_LATEZONES::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(N, "N");
  r(ZONES, "ZONES");
  r(AFTER, "AFTER");
}
void KX_LATEZONES::SetDims() {
  ZONES.SetDim(N);
  KX_GENERICMODEL::SetDims();
}
long KX_LATEZONES::ExecuteAssignments0(int level, int tag, long) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, N, KX_IntSetValue(1, 2));
  return status;
}
void KX_LATEZONES::Equations(EqnSink&) {}

// Containers an element pass made whose assignments register members: the
// element pass after them walks afresh, and the drive's objects are those a
// walk after it finds, each zone's own member among them.
TEST_F(DriverRoundsTest, MadeContainersThatRegisterMembersAsTheyAreAssignedAreWalkedAfresh) {
  KX_LATEZONES t;
  const kvt::DriveReport report = kvt::Drive(t, "T", kvt::DriveOptions());
  EXPECT_EQ(AllDiagnostics(), "");
  ASSERT_EQ(t.ZONES.ElementCount(), 2);
  std::vector<KX_Type*> fresh;
  kvt::CollectObjects(t, fresh);
  const std::vector<KX_Type*> drove = DroveObjects(report);
  EXPECT_EQ(drove, fresh);
  for (int k = 1; k <= 2; ++k) {
    const LateMemberZone& zone = static_cast<LateMemberZone&>(*t.ZONES.Find(k));
    ASSERT_TRUE(zone.extra) << k;
    EXPECT_TRUE(std::find(drove.begin(), drove.end(), zone.extra.get()) != drove.end()) << "zone " << k;
  }
}

}  // namespace
