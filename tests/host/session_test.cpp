// Sessions of the stand-in host: what one records, defines or registers is
// not seen by another, whether they take turns on one thread or run on two
// threads at once; member identities stay unique across threads.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kvt_components.h"
#include "kvt_links.h"
#include "kvt_procedures.h"
#include "kvt_session.h"
#include "models/columns/tray_flood.h"
#include "ostrel.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

void RoutineA(double*, int*, double*, int*, int*, int*, int*, int*, double*, int*, double*, int*, int*, int*) {}

// What a session holds, as seen from the session current now.
struct Seen {
  std::vector<std::string> diagnostics;
  bool listDefined = false;
  bool routineRegistered = false;
  bool globalMade = false;
  double time = 0.0;
  int lastGroup = 0;
  std::size_t assignments = 0;
};

Seen Look() {
  Seen s;
  s.diagnostics = kvt::Diagnostics();
  s.listDefined = kvt::SetComponentListOption("SESSIONLIST", "CIPSD_PSDNAME", KX_StrSetValue("P1\""));
  // An undefined list is reported: the session keeps only what it had.
  kvt::ClearDiagnostics();
  for (const auto& d : s.diagnostics) kvt::Diagnose(d);
  s.routineRegistered = kvt::FindRoutine("SESSIONLIB", "ENTRYA") != nullptr;
  s.globalMade = kvt::FindGlobal("UCF1") != nullptr;
  s.time = kvt::SimulationTime();
  s.lastGroup = KX_ModelType::m_stLastGroup;
  s.assignments = kvt::Assignments().size();
  return s;
}

class SessionTest : public HostTest {};

TEST_F(SessionTest, TwoSessionsTakingTurnsOnOneThreadKeepTheirOwnState) {
  kvt::Session a, b;
  std::unique_ptr<KX_TRAY_FLOOD> tray;
  {
    kvt::SessionScope use(a);
    kvt::Diagnose("recorded in A");
    kvt::DefineComponentList("SESSIONLIST", {"WATER"});
    kvt::RegisterRoutine("SESSIONLIB", "ENTRYA", &RoutineA);
    kvt::SetSimulationTime(5.0);
    tray.reset(new KX_TRAY_FLOOD(true, nullptr));
    kvt::Drive(*tray, "B1", {});
    KX_ModelType::m_stLastGroup = 7;
  }
  const std::size_t assignmentsOfA = [&] {
    kvt::SessionScope use(a);
    return kvt::Assignments().size();
  }();
  ASSERT_GT(assignmentsOfA, 0u);
  {
    kvt::SessionScope use(b);
    Seen s = Look();
    EXPECT_TRUE(s.diagnostics.empty());
    EXPECT_FALSE(s.listDefined);
    EXPECT_FALSE(s.routineRegistered);
    EXPECT_FALSE(s.globalMade);
    EXPECT_EQ(s.time, 0.0);
    EXPECT_EQ(s.lastGroup, 0);
    EXPECT_EQ(s.assignments, 0u);
    // What B does and resets leaves A alone.
    kvt::Diagnose("recorded in B");
    kvt::ResetSession();
  }
  {
    kvt::SessionScope use(a);
    Seen s = Look();
    EXPECT_EQ(s.diagnostics, std::vector<std::string>{"recorded in A"});
    EXPECT_TRUE(s.listDefined);
    EXPECT_TRUE(s.routineRegistered);
    EXPECT_TRUE(s.globalMade);
    EXPECT_EQ(s.time, 5.0);
    EXPECT_EQ(s.lastGroup, 7);
    EXPECT_EQ(s.assignments, assignmentsOfA);
    tray.reset();
  }
  // The default session, current again, saw none of it.
  EXPECT_FALSE(Look().routineRegistered);
  EXPECT_EQ(KX_ModelType::m_stLastGroup, 0);
}

TEST_F(SessionTest, SessionsOnTwoThreadsAtOnceDoNotInterfere) {
  constexpr int kRounds = 200;
  std::atomic<int> ready{0};
  auto work = [&](const std::string& name, std::vector<std::string>& seen, bool& ownListOnly) {
    kvt::Session session;
    kvt::SessionScope use(session);
    kvt::DefineComponentList(name, {"A"});
    ++ready;
    while (ready < 2) std::this_thread::yield();  // both sessions live at once
    for (int i = 0; i < kRounds; ++i) kvt::Diagnose(name + " " + std::to_string(i));
    const std::string other = name == "ONE" ? "TWO" : "ONE";
    ownListOnly = kvt::SetComponentListOption(name, "CIPSD_PSDNAME", KX_StrSetValue("P\"")) &&
                  !kvt::SetComponentListOption(other, "CIPSD_PSDNAME", KX_StrSetValue("P\""));
    seen = kvt::Diagnostics();
  };
  std::vector<std::string> one, two;
  bool oneOwn = false, twoOwn = false;
  std::thread t1(work, "ONE", std::ref(one), std::ref(oneOwn));
  std::thread t2(work, "TWO", std::ref(two), std::ref(twoOwn));
  t1.join();
  t2.join();
  EXPECT_TRUE(oneOwn);
  EXPECT_TRUE(twoOwn);
  // Each saw its own messages in order, then the report of the other's list it could not find.
  ASSERT_EQ(one.size(), kRounds + 1u);
  ASSERT_EQ(two.size(), kRounds + 1u);
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ(one[i], "ONE " + std::to_string(i));
    EXPECT_EQ(two[i], "TWO " + std::to_string(i));
  }
  EXPECT_NE(one.back().find("\"TWO\" is not defined"), std::string::npos) << one.back();
  EXPECT_TRUE(kvt::Diagnostics().empty());  // the default session saw nothing
}

TEST_F(SessionTest, MemberIdentitiesAreUniqueAcrossThreads) {
  constexpr int kEach = 2000;
  std::vector<int> ids[2];
  auto make = [&](int k) {
    for (int i = 0; i < kEach; ++i) ids[k].push_back(KX_NOTYPE(true).Id());
  };
  std::thread t1(make, 0), t2(make, 1);
  t1.join();
  t2.join();
  std::set<int> all(ids[0].begin(), ids[0].end());
  all.insert(ids[1].begin(), ids[1].end());
  EXPECT_EQ(all.size(), 2u * kEach);
}

// Blocks taken and given back, and members registered and released, by two
// threads at once from the same slabs: the counts of calls and of live
// blocks are exact, as they are on one thread before and after, and every
// block holds what its thread wrote until it is given back.
TEST_F(SessionTest, BlocksAndRegistrationsOnTwoThreadsAtOnceAreCountedExactly) {
  constexpr int kEach = 3000;
  const auto work = [](int k, std::atomic<int>& wrong) {
    std::vector<long*> blocks;
    for (int i = 0; i < kEach; ++i) {
      auto* block = static_cast<long*>(MyAllocate(sizeof(long) * (1 + i % 40)));
      *block = k * kEach + i;
      blocks.push_back(block);
      KX_GENERICMODEL holder(true, nullptr);
      KX_REALVARIABLE member(true);
      member.AddProperty(&holder, "MEMBER", nullptr, KX_DirNone, false);
    }
    for (int i = 0; i < kEach; ++i) {
      if (*blocks[static_cast<std::size_t>(i)] != k * kEach + i) ++wrong;
      MyFree(blocks[static_cast<std::size_t>(i)]);
    }
  };
  std::atomic<int> wrong{0};
  const long calls = kvt::AllocationCalls();
  const long live = kvt::LiveAllocations();
  const unsigned long naming = kvt::NamingChanges();
  work(0, wrong);
  EXPECT_EQ(kvt::AllocationCalls(), calls + kEach);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  EXPECT_GE(kvt::NamingChanges(), naming + kEach);
  std::thread t1(work, 1, std::ref(wrong)), t2(work, 2, std::ref(wrong));
  t1.join();
  t2.join();
  work(3, wrong);
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(kvt::AllocationCalls(), calls + 4 * kEach);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  EXPECT_GE(kvt::NamingChanges(), naming + 4 * kEach);
}

// Parts of their own, more kinds than the session keeps in its fixed table,
// so that slots both in and past it are read.
template <int N>
struct Part {
  int value = 0;
};

template <int... N>
std::vector<int*> PartsOf(std::integer_sequence<int, N...>) {
  return {&kvt::CurrentSession().Get<Part<N>>().value...};
}

std::vector<int*> AllParts() { return PartsOf(std::make_integer_sequence<int, 48>{}); }

TEST_F(SessionTest, PartsReadAgainAfterASwitchAreTheCurrentSessions) {
  kvt::Session a, b;
  std::vector<int*> ofA, ofB;
  {
    kvt::SessionScope use(a);
    ofA = AllParts();
    for (std::size_t k = 0; k < ofA.size(); ++k) *ofA[k] = static_cast<int>(k) + 1;
    {
      // A session made current inside another's scope, then left.
      kvt::SessionScope inner(b);
      ofB = AllParts();
      for (int* p : ofB) EXPECT_EQ(*p, 0);
      for (int* p : ofB) *p = -1;
    }
    EXPECT_EQ(AllParts(), ofA);
  }
  {
    kvt::SessionScope use(b);
    EXPECT_EQ(AllParts(), ofB);
  }
  for (std::size_t k = 0; k < ofA.size(); ++k) {
    EXPECT_NE(ofA[k], ofB[k]) << k;
    EXPECT_EQ(*ofA[k], static_cast<int>(k) + 1) << k;
    EXPECT_EQ(*ofB[k], -1) << k;
  }
  // The default session has parts of its own.
  const std::vector<int*> ofDefault = AllParts();
  for (std::size_t k = 0; k < ofA.size(); ++k) EXPECT_TRUE(ofDefault[k] != ofA[k] && ofDefault[k] != ofB[k]) << k;
}

// A part that reaches, as it goes, a part made after it (gone already):
// that one is made again, and goes too, rather than read where it was.
struct Counted {
  static int alive;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;
struct Reaching {
  kvt::Session* in = nullptr;
  int* seenBy = nullptr;
  ~Reaching() {
    in->Get<Counted>();
    *seenBy = Counted::alive;
  }
};

TEST_F(SessionTest, APartMadeAgainAsTheSessionGoesGoesWithIt) {
  int aliveSeen = -1;
  {
    kvt::Session s;
    Reaching& reaching = s.Get<Reaching>();
    reaching.in = &s;
    reaching.seenBy = &aliveSeen;
    Counted* first = &s.Get<Counted>();
    EXPECT_EQ(&s.Get<Counted>(), first);
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(aliveSeen, 1);
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
