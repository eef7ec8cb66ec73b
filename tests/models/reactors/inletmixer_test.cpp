// The two inlet mixers: what they register, assign and send for one, several
// and no feeds, pressure driven or not, with and without reverse flow; their
// numeric functions; and the mass and energy balance of three feeds solved
// against a hand calculation.
#include "models/reactors/inletmixer.h"

#include <cfloat>

#include "models/reactors/inletmixerfwd.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class InletMixerTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  }
  // A mixer driven with feeds S1 ... Sn connected.
  template <class M>
  static std::unique_ptr<Driven<M>> WithFeeds(int feeds, const Settings& settings = {},
                                              const std::function<void(M&)>& more = nullptr) {
    return std::make_unique<Driven<M>>(settings, [&](M& m) {
      for (int k = 1; k <= feeds; ++k) m.IN_F.Connect(("S" + std::to_string(k)).c_str());
      if (more) more(m);
    });
  }
};

// Members after the generic base's.
template <class M>
std::vector<std::string> OwnNames(M& m) {
  KX_GENERICMODEL base(true, nullptr);
  return OwnMembers(m, base.Properties().size());
}

TEST_F(InletMixerTest, MembersIdentityAndTheFeedPort) {
  KX_INLETMIXERFWD fwd(true, nullptr);
  KX_INLETMIXER rev(true, nullptr);
  EXPECT_EQ(OwnNames(fwd),
            (std::vector<std::string>{"EPS", "GLOBALPDRIVEN", "NC", "PDRIVEN", "FIN", "ZIN", "HIN", "PIN", "IN_F"}));
  EXPECT_EQ(OwnNames(rev), (std::vector<std::string>{"EPS", "GLOBALPDRIVEN", "GLOBALRFLOW", "NC", "PDRIVEN", "FIN",
                                                     "ZIN", "HIN", "PIN", "DUMMYVAR", "IN_F"}));
  EXPECT_EQ(DescriptionOf(rev, "DUMMYVAR"), "Dummy variable to force all inlet variables to be active");
  for (KX_Container* m : std::initializer_list<KX_Container*>{&fwd, &rev}) {
    EXPECT_EQ(DescriptionOf(*m, "IN_F"), "Feed (Required; one or more)");
    EXPECT_EQ(DescriptionOf(*m, "NC"), "-");
    auto* feed = dynamic_cast<KX_Type*>(m->FindProperty("IN_F"));
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->RegisteredDirection(), KX_DirInput);
    EXPECT_EQ(feed->HostPort(), KX_HostMaterialRP);
    EXPECT_EQ(dynamic_cast<KX_Type*>(m->FindProperty("PIN"))->RegisteredDirection(), KX_DirNone);
  }
  EXPECT_STREQ(KX_INLETMIXERFWD::KX_ContainerId(), "Model INLETMIXERFWD\tV10");
  EXPECT_STREQ(KX_INLETMIXER::KX_ContainerId(), "Model INLETMIXER\tV10");
  EXPECT_TRUE(fwd.ContainerDerivesFrom("model inletmixerfwd\tv10"));
  EXPECT_FALSE(fwd.ContainerDerivesFrom("Model INLETMIXER\tV10"));
}

// Equation counts with N feeds and K = 2 components: one feed K + 3; any
// other number K + 2 and N pressure equations when pressure driven, else one.
TEST_F(InletMixerTest, EquationsByNumberOfFeedsAndPressureDriving) {
  struct Row {
    int feeds;
    bool pdriven;
    std::vector<std::string> labels;
  };
  const std::vector<Row> rows = {
      {1, false, {"KX_Eqn1", "KX_Eqn2", "KX_Eqn2", "KX_Eqn5", "KX_Eqn9"}},
      {1, true, {"KX_Eqn1", "KX_Eqn2", "KX_Eqn2", "KX_Eqn5", "KX_Eqn8"}},
      {2, true, {"KX_Eqn1", "KX_Eqn3", "KX_Eqn4", "KX_Eqn3", "KX_Eqn4", "KX_Eqn6", "KX_Eqn7", "KX_Eqn8", "KX_Eqn8"}},
      {3, false, {"KX_Eqn1", "KX_Eqn3", "KX_Eqn4", "KX_Eqn3", "KX_Eqn4", "KX_Eqn6", "KX_Eqn7", "KX_Eqn9"}},
      {0, false, {"KX_Eqn1", "KX_Eqn3", "KX_Eqn4", "KX_Eqn3", "KX_Eqn4", "KX_Eqn6", "KX_Eqn7", "KX_Eqn9"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.feeds) + " feeds, pressure driven " + std::to_string(row.pdriven));
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
    auto d = WithFeeds<KX_INLETMIXERFWD>(row.feeds, {{"GLOBALPDRIVEN", row.pdriven ? "true" : "false"}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(d->Labels(), row.labels);
    EXPECT_EQ(d->Equations(), static_cast<int>(row.labels.size()) - (row.feeds == 1 ? 0 : 3));
    EXPECT_EQ(d->object->PDRIVEN.v(), row.pdriven);
    EXPECT_EQ(d->object->NC.v(), row.feeds);
    EXPECT_EQ(LastAssignment("EPS")->value, "1e-05");
    // One IF per component and one for the enthalpy, none for one feed.
    EXPECT_EQ(d->report.conditions, row.feeds == 1 ? 0 : 3);
  }
}

TEST_F(InletMixerTest, TreesAndGroupsOfSeveralFeeds) {
  auto d = WithFeeds<KX_INLETMIXERFWD>(2);
  const auto trees = d->Trees();
  ASSERT_EQ(trees.size(), 8u);
  EXPECT_EQ(trees[0], "KX_Eqn1 g1: 20 FIN 44 IN_F.CONNECTION(S1).F IN_F.CONNECTION(S2).F 0");
  EXPECT_EQ(trees[1],
            "KX_Eqn3 g2: 20 21 FIN ZIN(A) 44 21 IN_F.CONNECTION(S1).F IN_F.CONNECTION(S1).Z(A) 21 "
            "IN_F.CONNECTION(S2).F IN_F.CONNECTION(S2).Z(A) 0");
  EXPECT_EQ(trees[2], "KX_Eqn4 g2: 20 21 NC ZIN(A) 44 IN_F.CONNECTION(S1).Z(A) IN_F.CONNECTION(S2).Z(A) 0");
  EXPECT_EQ(trees[6], "KX_Eqn7 g3: 20 21 NC HIN 44 IN_F.CONNECTION(S1).H IN_F.CONNECTION(S2).H 0");
  EXPECT_EQ(trees[7], "KX_Eqn9 g4: 20 PIN 47 IN_F.CONNECTION(S1).P IN_F.CONNECTION(S2).P 0");
  // The IF conditions FIN > EPS, labelled per component and for the enthalpy.
  std::vector<std::string> conditions;
  for (const auto& c : d->object->SentConditions()) conditions.push_back(c.label + ": " + kvt::PrintTree(c.tree));
  EXPECT_EQ(conditions,
            (std::vector<std::string>{"KX_If2: B1.FIN > EPS", "KX_If2: B1.FIN > EPS", "KX_If4: B1.FIN > EPS"}));
}

TEST_F(InletMixerTest, ReverseFlowValuesOfEveryFeedAreFixedOverThePortsOwnList) {
  kvt::DefineComponentList("Other", {"A", "B", "C"});
  auto d = WithFeeds<KX_INLETMIXERFWD>(2, {}, [](KX_INLETMIXERFWD& m) {
    KX_Value list("Other", 0u, 1000u, 0);
    m.IN_F.CONNECTION("S2").ComponentList.Assign(&list);
  });
  EXPECT_EQ(AllDiagnostics(), "");
  for (int statement : {5, 6, 7}) EXPECT_EQ(CountStatement(statement), 2) << statement;
  // S1 over the mixer's A, B; S2 over its own A, B, C.
  EXPECT_EQ(CountStatement(8), 5);
  EXPECT_EQ(kvt::FindByPath(*d->object, "IN_F.CONNECTION(S2).ZREV(C).SPEC")->Integer(), KX_FIXED);
  EXPECT_EQ(kvt::FindByPath(*d->object, "IN_F.CONNECTION(S1).TREV.SPEC")->Integer(), KX_FIXED);
}

// The reverse-flow mixer fixes only the reverse-flow values the host has
// matched, the composition over the mixer's own components (the port's C,
// which the mixer's list lacks, stays as it is even when matched), and none
// when reverse flow runs pressure driven.
TEST_F(InletMixerTest, ReverseMixerFixesTheMatchedValuesOverItsOwnComponents) {
  kvt::DefineComponentList("Other", {"A", "B", "C"});
  auto d = WithFeeds<KX_INLETMIXER>(1, {}, [&](KX_INLETMIXER& m) {
    KX_APPORT& p = m.IN_F.CONNECTION("S1");
    KX_Value list("Other", 0u, 1000u, 0);
    p.ComponentList.Assign(&list);
  });
  EXPECT_EQ(CountStatement(6) + CountStatement(7) + CountStatement(8) + CountStatement(9), 0);  // nothing matched
  KX_APPORT& port = d->object->IN_F.CONNECTION("S1");
  port.TREV.ISMATCHED().Set(true);
  port.AVREV.ISMATCHED().Set(true);
  port.ZREV("A").ISMATCHED().Set(true);
  port.ZREV("C").ISMATCHED().Set(true);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  kvt::DefineComponentList("Other", {"A", "B", "C"});
  d->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(AssignmentsOf(6), (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S1\").TREV.SPEC=Fixed"}));
  EXPECT_EQ(CountStatement(7), 0);  // HREV not matched
  EXPECT_EQ(CountStatement(8), 1);
  EXPECT_EQ(AssignmentsOf(9), (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S1\").ZREV(\"A\").SPEC=Fixed"}));
  EXPECT_NE(kvt::FindByPath(*d->object, "IN_F.CONNECTION(S1).ZREV(C).SPEC")->Integer(), KX_FIXED);

  // Pressure driven with reverse flow: no fixing, no balances; one pressure
  // equation per feed ("KX_Eqn8") and the tie of DUMMYVAR.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  auto rf = WithFeeds<KX_INLETMIXER>(2, {{"GLOBALRFLOW", "true"}, {"GLOBALPDRIVEN", "true"}});
  rf->object->IN_F.CONNECTION("S1").TREV.ISMATCHED().Set(true);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  rf->Drive({{"GLOBALRFLOW", "true"}, {"GLOBALPDRIVEN", "true"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(CountStatement(6), 0);
  EXPECT_EQ(rf->Labels(), (std::vector<std::string>{"KX_Eqn8", "KX_Eqn8", "KX_Eqn11"}));
  EXPECT_EQ(rf->Trees()[2],
            "KX_Eqn11 g3: 20 DUMMYVAR 44 19 IN_F.CONNECTION(S1).V IN_F.CONNECTION(S1).T 19 IN_F.CONNECTION(S2).V "
            "IN_F.CONNECTION(S2).T 0");
}

// A mixer component a feed's own list lacks has no reverse-flow fraction on
// that feed's port: its statement is left out and reported once per port,
// the matched elements the port holds are fixed; with reverse flow pressure
// driven nothing is fixed and nothing is reported.
TEST_F(InletMixerTest, ReverseMixerReportsTheComponentsAFeedsListLacks) {
  kvt::DefineComponentList("Short", {"A"});
  const auto shortFirstFeed = [](KX_INLETMIXER& m) {
    KX_Value list("Short", 0u, 1000u, 0);
    m.IN_F.CONNECTION("S1").ComponentList.Assign(&list);
  };
  auto d = WithFeeds<KX_INLETMIXER>(2, {}, shortFirstFeed);
  d->object->IN_F.CONNECTION("S1").ZREV("A").ISMATCHED().Set(true);
  d->object->IN_F.CONNECTION("S2").ZREV("B").ISMATCHED().Set(true);
  for (const char* rflow : {"false", "true"}) {
    SCOPED_TRACE(std::string("GLOBALRFLOW ") + rflow);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
    kvt::DefineComponentList("Short", {"A"});
    d->Drive({{"GLOBALRFLOW", rflow}, {"GLOBALPDRIVEN", rflow}});
    const bool fixes = std::string(rflow) == "false";
    EXPECT_EQ(AssignmentsOf(9), fixes ? (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S1\").ZREV(\"A\").SPEC=Fixed",
                                                                  "B1.IN_F.CONNECTION(\"S2\").ZREV(\"B\").SPEC=Fixed"})
                                      : std::vector<std::string>{});
    // (The balances read the feed's composition over the mixer's list, as
    // stated: their reads of S1's Z(B) are the host's diagnostics.)
    std::vector<std::string> reverse;
    for (const std::string& m : kvt::Diagnostics())
      if (m.find("ZREV") != std::string::npos) reverse.push_back(m);
    EXPECT_EQ(reverse,
              fixes ? (std::vector<std::string>{"B1.IN_F.CONNECTION(\"S1\").ZREV has no element for {B}, which the "
                                                "feed's component list does not hold: the statements fixing them there "
                                                "are left out"})
                    : std::vector<std::string>{});
  }
}

TEST_F(InletMixerTest, ReverseMixerBalancesShareOneGroupAndItsPressureLabelFollowsReverseFlow) {
  struct Row {
    const char* rflow;
    const char* pdriven;
    std::vector<std::string> pressure;
  };
  for (const Row& row : std::vector<Row>{{"false", "true", {"KX_Eqn9", "KX_Eqn9"}},
                                         {"true", "false", {"KX_Eqn10"}},
                                         {"false", "false", {"KX_Eqn10"}}}) {
    SCOPED_TRACE(std::string("GLOBALRFLOW ") + row.rflow + ", GLOBALPDRIVEN " + row.pdriven);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
    auto d = WithFeeds<KX_INLETMIXER>(2, {{"GLOBALRFLOW", row.rflow}, {"GLOBALPDRIVEN", row.pdriven}});
    EXPECT_EQ(AllDiagnostics(), "");
    const auto labels = d->Labels();
    std::vector<std::string> expected = {"KX_Eqn1", "KX_Eqn3", "KX_Eqn4", "KX_Eqn3", "KX_Eqn4", "KX_Eqn6", "KX_Eqn7"};
    expected.insert(expected.end(), row.pressure.begin(), row.pressure.end());
    expected.push_back("KX_Eqn11");
    EXPECT_EQ(labels, expected);
    const auto trees = d->Trees();
    for (std::size_t k = 0; k < 7; ++k) EXPECT_NE(trees[k].find(" g1: "), std::string::npos) << trees[k];
    EXPECT_NE(trees[7].find(" g2: "), std::string::npos);
  }
  std::vector<std::string> conditions;
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A"});
  auto d = WithFeeds<KX_INLETMIXER>(2);
  for (const auto& c : d->object->SentConditions()) conditions.push_back(c.label);
  EXPECT_EQ(conditions, (std::vector<std::string>{"KX_If3", "KX_If5"}));
}

TEST_F(InletMixerTest, PressureMinimumAndFeedSums) {
  auto none = WithFeeds<KX_INLETMIXERFWD>(0);
  EXPECT_EQ(none->object->Min255590392(-1, 0.0), DBL_MAX);
  EXPECT_EQ(none->object->Sigma255588152(), 0.0);

  Settings s;
  const double p[] = {3.0, 2.5, 2.8}, f[] = {10, 25, 15}, h[] = {-0.25, -0.2, -0.28};
  for (int k = 0; k < 3; ++k) {
    const std::string port = "IN_F.CONNECTION(S" + std::to_string(k + 1) + ").";
    s.emplace_back(port + "P", Number(p[k]));
    s.emplace_back(port + "F", Number(f[k]));
    s.emplace_back(port + "H", Number(h[k]));
    s.emplace_back(port + "V", "1");
    s.emplace_back(port + "T", Number(20.0 + k));
  }
  auto fwd = WithFeeds<KX_INLETMIXERFWD>(3, s);
  auto rev = WithFeeds<KX_INLETMIXER>(3, s);
  EXPECT_EQ(fwd->object->Min255590392(-1, 0.0), 2.5);
  EXPECT_EQ(fwd->object->Min255590392(1, 2.5), 1.0);  // the second feed holds the minimum
  EXPECT_EQ(fwd->object->Min255590392(0, 2.5), 0.0);
  EXPECT_EQ(fwd->object->Min255590392(3, 2.5), DBL_MAX);  // no fourth feed
  EXPECT_EQ(rev->object->Min255586808(-1, 0.0), 2.5);
  EXPECT_DOUBLE_EQ(fwd->object->Sigma255494136(), -2.5 - 5.0 - 4.2);
  EXPECT_DOUBLE_EQ(rev->object->Sigma255585784(), -0.73);
  EXPECT_DOUBLE_EQ(rev->object->Sigma255491296(), 3.0 + 63.0);
}

// Three feeds mixed at steady state: mass and energy balance and the inlet
// pressure, by both mixers. Feeds (kmol/hr, mole fraction of A, GJ/kmol,
// bar): 10, 0.2, -0.25, 3.0; 25, 0.5, -0.20, 2.5; 15, 0.9, -0.28, 2.8.
// Reference, computed by
//   /usr/bin/python3 tests/reference/reactor_references.py mixer 10,25,15 0.2,0.5,0.9 -0.25,-0.20,-0.28 3.0,2.5,2.8
// FIN 50 ZIN_A 0.56 ZIN_B 0.44 HIN -0.234 PIN 2.5. With no flow the means
// are the plain means over the feeds: ZIN_A (0.2 + 0.5 + 0.9) / 3.
struct MixedFeeds {
  double f[3];
  double fin, zinA, zinB, hin, pin;
};
const MixedFeeds kMixedFeeds[] = {
    {{10, 25, 15}, 50, 0.56, 0.44, -0.234, 2.5},
    {{0, 0, 0}, 0, 1.6 / 3, 1.4 / 3, -0.73 / 3, 2.5},
};

template <class M>
void SolveThreeFeeds(const MixedFeeds& c) {
  SCOPED_TRACE(std::string(M::kClassName) + ", total flow " + std::to_string(c.fin));
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  const double z[] = {0.2, 0.5, 0.9}, h[] = {-0.25, -0.20, -0.28}, p[] = {3.0, 2.5, 2.8};
  Settings s;
  for (int k = 0; k < 3; ++k) {
    const std::string port = "IN_F.CONNECTION(S" + std::to_string(k + 1) + ").";
    Fix(s, port + "F", c.f[k]);
    Fix(s, port + "Z(A)", z[k]);
    Fix(s, port + "Z(B)", 1 - z[k]);
    Fix(s, port + "H", h[k]);
    Fix(s, port + "P", p[k]);
    Fix(s, port + "T", 25);
    Fix(s, port + "V", 0.03);
  }
  Driven<M> d(s, [](M& m) {
    for (const char* name : {"S1", "S2", "S3"}) m.IN_F.Connect(name);
  });
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
  EXPECT_NEAR(Solved(d.result, "B1.FIN"), c.fin, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.ZIN(\"A\")"), c.zinA, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.ZIN(\"B\")"), c.zinB, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.HIN"), c.hin, 1e-9);
  EXPECT_NEAR(Solved(d.result, "B1.PIN"), c.pin, 1e-9);
}

TEST_F(InletMixerTest, ThreeFeedsSolveToTheMassAndEnergyBalance) {
  for (const MixedFeeds& c : kMixedFeeds) {
    SolveThreeFeeds<KX_INLETMIXERFWD>(c);
    SolveThreeFeeds<KX_INLETMIXER>(c);
  }
}

}  // namespace
