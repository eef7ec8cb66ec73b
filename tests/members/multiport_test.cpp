// The multiport: connection ports made and destroyed as connections come and
// go, port positions and counts, export settings passed to the connection
// array, and connection ports driven by the host.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "fixtures/fixture_types.h"
#include "kvt_settings.h"
#include "members/materialportrp_si.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

class MultiportTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    owner.SetIdentity("B1", nullptr);
  }
  static std::string Connections(KX_MULTIPORT_BaseType& m) { return m.ConnectionSet().v().Text(); }
  KX_Container owner;
  kx::Registrar r{owner, nullptr};
};

}  // namespace

TEST_F(MultiportTest, ConnectingAndDisconnectingMakesAndDestroysPorts) {
  KX_KX_MIMATERIALPORTRP_SI feeds;
  r.Port(feeds, "FEEDS", "Feeds", KX_DirInput, KX_HostMaterialRP);
  int n = 0;
  EXPECT_EQ(feeds.PortCount(false), 1);
  EXPECT_EQ(feeds.GetPort(n, false), &feeds);
  EXPECT_EQ(n, -1);

  long live = kvt::LiveAllocations();
  KX_PortType* s1 = feeds.Connect("S1", 3);
  ASSERT_NE(s1, nullptr);
  auto* port = dynamic_cast<KX_MATERIALPORTRP_SI*>(s1);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(kvt::LiveAllocations(), live + 1);
  EXPECT_EQ(port->FullName(), "B1.FEEDS.CONNECTION(\"S1\")");
  EXPECT_EQ(port->F.Owner(), port);  // a free-standing port: members under itself
  EXPECT_EQ(port->m_kx.container, nullptr);
  EXPECT_EQ(Connections(feeds), "{S1}");
  // The name set was assigned with the tag given, in the two-argument form.
  ASSERT_EQ(kvt::Assignments().size(), 1u);
  EXPECT_EQ(kvt::Assignments()[0].target, "B1.FEEDS.ConnectionNames");
  EXPECT_EQ(kvt::Assignments()[0].form, "set");
  EXPECT_EQ(kvt::Assignments()[0].tag, 3u);
  // The connection array took the multiport's direction and host port type.
  EXPECT_EQ(feeds.CONNECTION.Direction(), KX_DirInput);
  EXPECT_EQ(feeds.CONNECTION.HostPort(), KX_HostMaterialRP);

  // The same name again (case ignored) gives the same port.
  EXPECT_EQ(feeds.Connect("s1"), s1);
  EXPECT_EQ(Connections(feeds), "{S1}");
  KX_PortType* s2 = feeds.Connect("S2");
  EXPECT_EQ(feeds.PortCount(false), 3);
  n = 2;
  EXPECT_EQ(feeds.GetPort(n, false), s2);
  EXPECT_EQ(n, 1);
  n = 1;
  EXPECT_EQ(feeds.GetPort(n, true), s1);
  EXPECT_EQ(feeds.FindConnectionPort("s2"), s2);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  EXPECT_TRUE(feeds.Disconnect("s1"));
  EXPECT_EQ(kvt::LiveAllocations(), live + 1);
  EXPECT_EQ(Connections(feeds), "{S2}");
  EXPECT_EQ(feeds.PortCount(true), 2);
  n = 1;
  EXPECT_EQ(feeds.GetPort(n, false), s2);

  // A name not connected: no port, and said so.
  EXPECT_FALSE(feeds.Disconnect("S1"));
  EXPECT_EQ(feeds.FindConnectionPort("S1"), nullptr);
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{
                "multiport B1.FEEDS: \"S1\" is not connected",
                "array B1.FEEDS.CONNECTION has no element (\"S1\"): \"S1\" is not in its index set {S2}"}));
}

TEST_F(MultiportTest, ExportSettingsFollowTheMultiport) {
  KX_KX_MOMATERIALPORTRP_SI shown;
  KX_KX_MIOMATERIALPORTRP_SI hidden;
  r.Port(shown, "OUT", nullptr, KX_DirOutput, KX_HostMaterial);
  r.HiddenPort(hidden, "DRAW", nullptr, KX_DirOutput);
  for (const char* name : {"A", "B"}) {
    shown.Connect(name);
    hidden.Connect(name);
  }
  EXPECT_TRUE(shown.CONNECTION.IsToBeExported());
  EXPECT_EQ(shown.CONNECTION.HostPort(), KX_HostMaterial);
  EXPECT_FALSE(hidden.CONNECTION.IsToBeExported());
  EXPECT_FALSE(hidden.CONNECTION.HostPortGiven());
  EXPECT_EQ(hidden.CONNECTION.Direction(), KX_DirOutput);
  // Repeating the same setting per connection is no second follow-up.
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(MultiportTest, NullAllocatorGivesNoPortAndNoCrash) {
  KX_KX_MIMATERIALPORTRP_SI feeds;
  r(feeds, "FEEDS");
  kvt::FailNthAllocation(1);
  EXPECT_EQ(feeds.Connect("S1"), nullptr);
  EXPECT_EQ(Connections(feeds), "{S1}");
  EXPECT_NE(AllDiagnostics().find("multiport B1.FEEDS: no connection port for \"S1\""), std::string::npos)
      << AllDiagnostics();
  // The host makes it when it next fills the array.
  EXPECT_EQ(feeds.CONNECTION.CreateMissingElements(), 1);
  EXPECT_NE(feeds.FindConnectionPort("S1"), nullptr);
}

TEST_F(MultiportTest, PositionsDoNotOverflow) {
  KX_KX_MIMATERIALPORTRP_SI feeds;
  r(feeds, "FEEDS");
  feeds.Connect("S1");
  int n = INT_MIN;
  EXPECT_EQ(feeds.GetPort(n, false), &feeds);
  EXPECT_EQ(n, INT_MIN);
  n = 5;
  EXPECT_EQ(feeds.GetPort(n, false), nullptr);
  EXPECT_EQ(feeds.PortCount(true), feeds.PortCount(false));
}

TEST_F(MultiportTest, ConnectionPortsAreDrivenWithTheComponentList) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"water", "Ethanol"});
  KX_FIXARRAYS m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  m.FEEDS.Connect("S1");
  m.FEEDS.Connect("S2");
  auto report = kvt::Drive(m, "B1", {});
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  auto* spec = kvt::FindByPath(m, "FEEDS.CONNECTION(S2).Z(WATER).SPEC");
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->Integer(), KX_FIXED);
  int statement7 = 0;
  for (const auto& a : kvt::Assignments())
    if (a.target.rfind("B1.FEEDS.CONNECTION(\"S1\")", 0) == 0 && a.statement == 7) ++statement7;
  EXPECT_EQ(statement7, 2);
  EXPECT_EQ(testing_support::EquationTexts(m)[2],
            "KX_Eqn3: B1.FTOT - sigma(B1.FEEDS.CONNECTION(\"S1\").F, B1.FEEDS.CONNECTION(\"S2\").F)");
  EXPECT_EQ(report.equations, 3 + 2);  // the trays' equations; the ports have none
}

TEST_F(MultiportTest, CopyingCarriesNamesAndPortValues) {
  KX_KX_MIMATERIALPORTRP_SI a, b;
  r(a, "A");
  r(b, "B");
  KX_Value f(12.5, 0u, 1u, 1);
  dynamic_cast<KX_MATERIALPORTRP_SI&>(*b.Connect("S1")).F.Assign(&f);
  EXPECT_EQ(&(a = b), &a);
  EXPECT_EQ(Connections(a), "{S1}");
  auto* copy = dynamic_cast<KX_MATERIALPORTRP_SI*>(a.FindConnectionPort("S1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, b.FindConnectionPort("S1"));
  EXPECT_EQ(copy->F.v(), 12.5);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(MultiportTest, TheMultiportsOwnOutlineAndThePortOutline) {
  KX_KX_MIMATERIALPORTRP_SI feeds;
  r(feeds, "FEEDS");
  feeds.Connect("S1");
  EXPECT_EQ(feeds.KX_MULTIPORT_BaseType::DumpStructure(), "multiport B1.FEEDS connections {S1}\n");
  std::string outline = feeds.DumpStructure();
  EXPECT_EQ(outline.rfind("B1.FEEDS\n  B1.FEEDS.CONNECTION\n    B1.FEEDS.CONNECTION(\"S1\")\n      "
                          "B1.FEEDS.CONNECTION(\"S1\").EXPORTAS\n",
                          0),
            0u)
      << outline;
  // The three classes: the runtime's multiport identity, one member each.
  KX_KX_MIOMATERIALPORTRP_SI mio;
  KX_KX_MOMATERIALPORTRP_SI mo;
  for (KX_MULTIPORT_BaseType* m : std::initializer_list<KX_MULTIPORT_BaseType*>{&feeds, &mio, &mo}) {
    EXPECT_STREQ(m->KX_DefaultDESCRIPTION(), "Port MULTIPORT\tV10");
    ASSERT_EQ(m->Properties().size(), 1u);
    EXPECT_EQ(m->Properties()[0]->Name(), "CONNECTION");
    EXPECT_EQ(m->Properties()[0]->Description(), "Active Multiport connections");
  }
}

// A list of names connected at once gives what connecting them one at a
// time gives (the set, its spelling, the ports and their names and order);
// a list that would take the multiport past its most connections is refused
// whole, before any port is made.
TEST_F(MultiportTest, AListConnectedAtOnceGivesWhatOneAtATimeGives) {
  KX_KX_MIMATERIALPORTRP_SI one, all;
  r.Port(one, "ONE", "One at a time", KX_DirInput, KX_HostMaterialRP);
  r.Port(all, "ALL", "All at once", KX_DirInput, KX_HostMaterialRP);
  const std::vector<std::string> names{"S3", "s10", "b", "S2", "a", "s1"};
  for (KX_MULTIPORT_BaseType* m :
       {static_cast<KX_MULTIPORT_BaseType*>(&one), static_cast<KX_MULTIPORT_BaseType*>(&all)})
    ASSERT_NE(m->Connect("A"), nullptr);  // connected before, in its own spelling
  for (const auto& name : names) ASSERT_NE(one.Connect(name.c_str()), nullptr);
  std::string why;
  ASSERT_TRUE(kvt::ConnectAll(all, names, why)) << why;
  EXPECT_EQ(Connections(all), Connections(one));
  EXPECT_EQ(Connections(all), "{A, b, s1, s10, S2, S3}");
  ASSERT_EQ(all.PortCount(false), one.PortCount(false));
  for (int k = 1; k < one.PortCount(false); ++k) {
    int a = k, o = k;
    KX_Type* mine = all.GetPort(a, false);
    KX_Type* theirs = one.GetPort(o, false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->FullName().substr(std::string("B1.ALL").size()),
              theirs->FullName().substr(std::string("B1.ONE").size()))
        << k;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // At most 10,000 in all (the README's most), the names it has counted with
  // the new (names it has count once).
  std::vector<std::string> many{"a", "S3"};
  for (std::size_t k = 0; k + 5 < 10000; ++k) many.push_back("N" + std::to_string(k));
  EXPECT_FALSE(kvt::ConnectAll(all, many, why));
  EXPECT_EQ(why, "the connection list of B1.ALL has 10001 names, more than the 10000 it may have");
  EXPECT_EQ(all.PortCount(false), 7);
  EXPECT_EQ(Connections(all), "{A, b, s1, s10, S2, S3}");
  EXPECT_EQ(kvt::ListLengthRefusal("a list", 10000, kvt::kMostConnections), "");
}

// Lists connected call after call (a case file's connect lines), one name or
// a few a call, some names connected before: the set takes each new name in
// place and the ports' array makes room for its port alone, so that the
// calls copy the names and lay the array out whole a few times, not once
// each, and give what connecting the names one at a time gives. A
// multiport whose Connect copies its names takes a call's names in one
// assignment past the first.
TEST_F(MultiportTest, ListsConnectedCallAfterCallAreAddedInPlace) {
  KX_KX_MIMATERIALPORT one, calls;
  r.Port(one, "ONE", "One at a time", KX_DirInput, KX_HostMaterial);
  r.Port(calls, "CALLS", "Call after call", KX_DirInput, KX_HostMaterial);
  constexpr std::size_t kNames = 2000;
  std::vector<std::string> names;
  // Spread over the set: each lands between names connected before.
  for (std::size_t k = 0; k < kNames; ++k) names.push_back("S" + std::to_string((k * 7919) % kNames));
  for (const auto& name : names) ASSERT_NE(one.Connect(name.c_str()), nullptr) << name;
  const unsigned long copies = kvt::SetElementsCopied(), layouts = kvt::ArraysLaidOutWhole();
  std::string why;
  // One name a call, then three and a name connected before, in other
  // letters (it keeps its spelling).
  for (std::size_t k = 0; k < kNames;) {
    const std::size_t n = k < kNames / 2 ? 1 : 3;
    std::vector<std::string> part(names.begin() + static_cast<std::ptrdiff_t>(k),
                                  names.begin() + static_cast<std::ptrdiff_t>(std::min(k + n, kNames)));
    if (n == 3) part.push_back("s" + names[k - 1].substr(1));
    ASSERT_TRUE(kvt::ConnectAll(calls, part, why)) << why;
    k += n;
  }
  EXPECT_LE(kvt::SetElementsCopied() - copies, 4u);
  EXPECT_LE(kvt::ArraysLaidOutWhole() - layouts, 4u);
  EXPECT_EQ(Connections(calls), Connections(one));
  ASSERT_EQ(calls.PortCount(false), one.PortCount(false));
  for (int k = 1; k < one.PortCount(false); ++k) {
    int c = k, o = k;
    KX_Type* mine = calls.GetPort(c, false);
    KX_Type* theirs = one.GetPort(o, false);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(mine->FullName().substr(std::string("B1.CALLS").size()),
              theirs->FullName().substr(std::string("B1.ONE").size()))
        << k;
  }

  // A multiport whose Connect assigns a copy of its names: after the first
  // name the call gives the set the rest in one assignment, not a copy each.
  KX_KX_MIMATERIALPORTRP_SI copying;
  r.Port(copying, "COPYING", "Copying", KX_DirInput, KX_HostMaterialRP);
  const std::vector<std::string> half(names.begin(), names.begin() + kNames / 2);
  ASSERT_TRUE(kvt::ConnectAll(copying, half, why)) << why;
  const unsigned long copied = kvt::SetElementsCopied(), laidOut = kvt::ArraysLaidOutWhole();
  ASSERT_TRUE(kvt::ConnectAll(copying, std::vector<std::string>(names.begin() + kNames / 2, names.end()), why)) << why;
  EXPECT_LE(kvt::SetElementsCopied() - copied, 4u);
  EXPECT_LE(kvt::ArraysLaidOutWhole() - laidOut, 4u);
  EXPECT_EQ(Connections(copying), Connections(one));
  EXPECT_EQ(copying.PortCount(false), one.PortCount(false));
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A multiport connected one name at a time, as a type's connections to an
// inner stage's multiport are: each connection's record of the names reads
// back whole, and the records together keep one element for each name
// added, so that n connections keep n elements, not the n squared / 2 a
// copy of every list would (50 million at 10,000 connections).
TEST_F(MultiportTest, NamesConnectedOneAtATimeAreRecordedWholeKeepingTheOneAdded) {
  KX_KX_MIMATERIALPORTRP_SI feeds;
  r.Port(feeds, "FEEDS", "Feeds", KX_DirInput, KX_HostMaterialRP);
  constexpr int kNames = 2000;
  for (int k = 1; k <= kNames; ++k) ASSERT_NE(feeds.Connect(("S" + std::to_string(k)).c_str()), nullptr) << k;
  EXPECT_EQ(feeds.PortCount(false), kNames + 1);
  ASSERT_EQ(kvt::AssignmentCount(), static_cast<std::size_t>(kNames));
  EXPECT_EQ(kvt::AssignmentSetElementsKept(), static_cast<std::size_t>(kNames));
  EXPECT_EQ(kvt::AssignmentAt(0).value, "{S1}");
  EXPECT_EQ(kvt::AssignmentAt(1).value, "{S1, S2}");
  EXPECT_EQ(kvt::AssignmentAt(9).value, "{S1, S10, S2, S3, S4, S5, S6, S7, S8, S9}");
  const std::string last = kvt::AssignmentAt(kNames - 1).value;
  EXPECT_EQ(std::count(last.begin(), last.end(), ','), kNames - 1);
  EXPECT_EQ(last, Connections(feeds));
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Names connected one at a time, in any order, are added to the name set in
// place and the ports' array makes room for each port alone: n connections
// copy the names and lay the array out whole a few times, not once each,
// and give the set, the ports in set order and their names. A copy of the
// names held elsewhere keeps the names it had, and a round that notes its
// changes sees the set changed.
TEST_F(MultiportTest, NamesConnectedOneAtATimeAreAddedInPlace) {
  // A multiport of the system library's (the library's own port type keeps
  // the form its multiport states).
  KX_KX_MIMATERIALPORT feeds;
  r.Port(feeds, "FEEDS", "Feeds", KX_DirInput, KX_HostMaterial);
  constexpr int kNames = 2000;
  std::vector<std::string> names;
  // Spread over the set: each lands between names connected before.
  for (int k = 0; k < kNames; ++k) names.push_back("S" + std::to_string((k * 7919) % kNames));
  const unsigned long copies = kvt::SetElementsCopied(), layouts = kvt::ArraysLaidOutWhole();
  for (const auto& name : names) ASSERT_NE(feeds.Connect(name.c_str()), nullptr) << name;
  EXPECT_LE(kvt::SetElementsCopied() - copies, 4u);
  EXPECT_LE(kvt::ArraysLaidOutWhole() - layouts, 4u);

  const auto inSetOrder = [](const std::string& a, const std::string& b) {
    return RQValue::CompareCI(a.c_str(), b.c_str()) < 0;
  };
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end(), inSetOrder);
  ASSERT_EQ(feeds.ConnectionSet().v().Strings(), sorted);
  ASSERT_EQ(feeds.PortCount(false), kNames + 1);
  for (int k = 1; k <= kNames; ++k) {
    int n = k;
    KX_Type* port = feeds.GetPort(n, false);
    ASSERT_NE(port, nullptr) << k;
    const std::string& name = sorted[static_cast<std::size_t>(k - 1)];
    ASSERT_EQ(port->FullName(), "B1.FEEDS.CONNECTION(\"" + name + "\")") << k;
    ASSERT_EQ(feeds.FindConnectionPort(name.c_str()), port) << k;
  }
  // Each connection's record reads the names as they stood after it.
  EXPECT_EQ(kvt::AssignmentSetElementsKept(), static_cast<std::size_t>(kNames));
  for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{kNames / 2}}) {
    std::vector<std::string> before(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(k + 1));
    std::sort(before.begin(), before.end(), inSetOrder);
    std::string text;
    for (const std::string& name : before) text += (text.empty() ? "" : ", ") + name;
    EXPECT_EQ(kvt::AssignmentAt(k).value, "{" + text + "}") << k;
  }
  EXPECT_EQ(kvt::AssignmentAt(kNames - 1).value, Connections(feeds));

  // Held elsewhere, the names are copied before one is added.
  const KX_SetValue held(feeds.ConnectionSet().v());
  ASSERT_NE(feeds.Connect("A0"), nullptr);
  EXPECT_EQ(held.SetSize(), kNames);
  EXPECT_FALSE(held >= "A0");
  EXPECT_EQ(feeds.ConnectionSet().v().SetSize(), kNames + 1);
  // Noted as it stood before the name was added.
  kvt::NoteValueChanges();
  ASSERT_NE(feeds.Connect("A1"), nullptr);
  EXPECT_FALSE(kvt::NotedValuesStand());
  EXPECT_EQ(feeds.FindConnectionPort("a1")->FullName(), "B1.FEEDS.CONNECTION(\"A1\")");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Lists given to multiports one after another (a case's connect lines, each
// a name or a few, then the command line's --connect lists), two multiports'
// lists interleaved: ConnectLists connects each multiport's lists joined,
// moving no name in its set and no port in its array to make room for one
// added before it, in whichever order the names come; each list given to
// ConnectAll in turn moves every name and port after its own, about
// n squared / 2 in all for names given last to first. The ports, names
// (the first spelling of a name given again) and set are those of
// connecting the names one at a time.
TEST_F(MultiportTest, ListsOfMultiportsConnectedTogetherMoveNoNameOrPortWhateverTheirOrder) {
  constexpr std::size_t kNames = 2000;
  const auto ordered = [&](int order) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < kNames; ++k) {
      const std::size_t n = order == 0 ? k : order == 1 ? kNames - 1 - k : (k * 7919) % kNames;
      char name[16];
      std::snprintf(name, sizeof name, "N%05zu", n);
      names.push_back(name);
    }
    return names;
  };
  const auto moved = [] { return kvt::SetElementsMovedInPlace() + kvt::ArrayElementsMoved(); };
  const struct {
    const char* what;
    int order;
  } cases[] = {{"ascending", 0}, {"descending", 1}, {"spread", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KX_KX_MIMATERIALPORT one, a, b, inTurn;
    r.Port(one, (std::string("ONE_") + c.what).c_str(), "One at a time", KX_DirInput, KX_HostMaterial);
    r.Port(a, (std::string("A_") + c.what).c_str(), "Lists", KX_DirInput, KX_HostMaterial);
    r.Port(b, (std::string("B_") + c.what).c_str(), "Lists", KX_DirInput, KX_HostMaterial);
    r.Port(inTurn, (std::string("T_") + c.what).c_str(), "Each list in turn", KX_DirInput, KX_HostMaterial);
    const std::vector<std::string> names = ordered(c.order);
    for (const auto& name : names) ASSERT_NE(one.Connect(name.c_str()), nullptr) << name;
    // A name a list, every seventh list three names and one given before in
    // small letters; b given each list too, between a's.
    std::vector<std::vector<std::string>> given;
    std::vector<kvt::ConnectionList> lists;
    for (std::size_t k = 0; k < kNames;) {
      const std::size_t n = k % 7 == 6 ? 3 : 1;
      given.emplace_back(names.begin() + static_cast<std::ptrdiff_t>(k),
                         names.begin() + static_cast<std::ptrdiff_t>(std::min(k + n, kNames)));
      if (n == 3) given.back().push_back("n" + names[k - 1].substr(1));
      given.push_back(given.back());
      k += n;
    }
    for (std::size_t k = 0; k < given.size(); ++k) lists.push_back({k % 2 == 0 ? &a : &b, &given[k]});
    std::string why;
    const unsigned long before = moved();
    ASSERT_EQ(kvt::ConnectLists(lists, why), lists.size()) << why;
    EXPECT_LE(moved() - before, 4 * kNames);
    for (KX_MULTIPORT_BaseType* m :
         {static_cast<KX_MULTIPORT_BaseType*>(&a), static_cast<KX_MULTIPORT_BaseType*>(&b)}) {
      EXPECT_EQ(Connections(*m), Connections(one));
      ASSERT_EQ(m->PortCount(false), one.PortCount(false));
      for (int k = 1; k < one.PortCount(false); ++k) {
        int mine = k, theirs = k;
        KX_Type* port = m->GetPort(mine, false);
        KX_Type* its = one.GetPort(theirs, false);
        ASSERT_NE(port, nullptr);
        ASSERT_NE(its, nullptr);
        ASSERT_EQ(port->FullName().substr(port->FullName().find('.', 3)),
                  its->FullName().substr(its->FullName().find('.', 3)))
            << k;
      }
    }
    // The same lists given to ConnectAll in turn: the set and the ports the
    // same, the names and ports after each moved up for it.
    const unsigned long texts = kvt::SetElementsMovedInPlace(), ports = kvt::ArrayElementsMoved();
    for (std::size_t k = 0; k < given.size(); k += 2) ASSERT_TRUE(kvt::ConnectAll(inTurn, given[k], why)) << why;
    EXPECT_EQ(Connections(inTurn), Connections(one));
    if (c.order != 0) {
      EXPECT_GE(kvt::SetElementsMovedInPlace() - texts, kNames * kNames / 8);
      EXPECT_GE(kvt::ArrayElementsMoved() - ports, kNames * kNames / 8);
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Lists that take a multiport past its most connections: the list refused is
// the one ConnectAll of each in turn refuses, with its reason, the
// multiport's names as they stood; lists that reach the most exactly are
// connected whole.
TEST_F(MultiportTest, ConnectListsRefusesTheListThatPassesTheMost) {
  KX_KX_MIMATERIALPORT a, b;
  r.Port(a, "A", "Lists", KX_DirInput, KX_HostMaterial);
  r.Port(b, "B", "Lists", KX_DirInput, KX_HostMaterial);
  std::vector<std::string> first, second, third;
  for (std::size_t k = 0; k < 6000; ++k) first.push_back("F" + std::to_string(k));
  for (std::size_t k = 0; k < 4000; ++k) second.push_back("S" + std::to_string(k));
  // The names of `first` again, in other letters.
  for (std::size_t k = 0; k < 6000; ++k) third.push_back("f" + std::to_string(k));
  const std::vector<std::string> one{"X"}, other{"Y"};
  std::string why;
  EXPECT_EQ(kvt::ConnectLists({{&a, &first}, {&b, &other}, {&a, &second}, {&a, &third}}, why), 4u) << why;
  EXPECT_EQ(a.PortCount(false), 10001);
  EXPECT_EQ(a.FindConnectionPort("f1")->FullName(), "B1.A.CONNECTION(\"F1\")");
  EXPECT_EQ(kvt::ConnectLists({{&b, &one}, {&a, &third}, {&a, &one}, {&b, &second}}, why), 2u);
  EXPECT_EQ(why, "the connection list of B1.A has 10001 names, more than the 10000 it may have");
  EXPECT_EQ(a.PortCount(false), 10001);
  EXPECT_FALSE(a.ConnectionSet().v() >= "X");
  EXPECT_EQ(kvt::ConnectLists({}, why), 0u);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}
