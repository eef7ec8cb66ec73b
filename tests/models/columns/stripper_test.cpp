// The side stripper and the material stream block: what they register,
// the stripper's wiring and linking equations by position count, reboiler
// and heat option (with the figures of a plain stripper and of one with a
// dynamic reboiler, pressure driven), the positions it tells its stages,
// a position count too small to wire, and the stream block's equations and
// sums.
#include "models/columns/stripper.h"

#include <algorithm>

#include "models/columns/materialstreamzor.h"
#include "test_support.h"

using namespace testing_support;

namespace stripper {

class StripperTest : public HostTest {};

using V = std::vector<std::string>;

// A stripper held as "B1" inside a holder that supplies its REVERSEFLOW,
// over benzene and toluene, with one feed, driven under the settings (paths
// below the stripper); `then` settings drive it a second time, once its
// reboiler exists.
struct Stripper {
  Holder h;
  KX_STRIPPER stripper{true, nullptr};
  std::unique_ptr<Driven<KX_STRIPPER>> d;

  explicit Stripper(const Settings& settings = {}, const Settings& then = {}) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    h.Add<KX_LOGICALPARAMETER>("REVERSEFLOW");
    stripper.IN_SF.Connect("S1");
    h.Hold(stripper);
    Settings all = Inside(settings);
    all.emplace_back("REVERSEFLOW", "false");
    d = std::make_unique<Driven<KX_STRIPPER>>(h.model, stripper, all);
    if (then.empty()) return;
    for (const auto& s : Inside(then)) all.push_back(s);
    d->Drive(all);
  }
  // The stripper's own labels ("KX_Eqn..."), in order.
  V Own() const {
    V out;
    for (const auto& l : d->Labels())
      if (l.rfind("KX_Eqn", 0) == 0) out.push_back(l);
    return out;
  }
  // The label and group of each connection's equations, one per
  // connection (its equations are sent together).
  V Connections() const {
    V out;
    std::size_t sent = 0;
    std::string last;
    for (const auto& e : d->object->SentEquations()) {
      if (e.label.rfind("KX_Eqn", 0) == 0) continue;
      const std::string item = e.label + " g" + std::to_string(e.group - d->groupBase);
      if (item != last || sent == 0) out.push_back(item);
      last = item;
      ++sent;
    }
    EXPECT_EQ(out.size(), d->object->SentConnections().size());
    return out;
  }
};

TEST_F(StripperTest, RegistersItsMembersInOrderAndItsStreamBlocksUnderThemselves) {
  KX_STRIPPER s(true, nullptr);
  const V names = MemberNames(s);
  ASSERT_EQ(names.size(), 78u);
  EXPECT_EQ(names.front(), "EPS");
  EXPECT_EQ(names.back(), "IS11");
  int swaps = 0, hostPorts = 0, hidden = 0;
  for (std::size_t k = 0; k + 1 < names.size(); ++k)
    if (names[k].rfind("KX_", 0) == 0) {
      EXPECT_EQ(names[k], "KX_" + names[k + 1] + "_SET1");
      ++swaps;
    }
  for (const KX_Containable* m : s.Properties()) {
    const auto* t = dynamic_cast<const KX_Type*>(m);
    if (t && t->HostPortGiven()) ++hostPorts;
    if (t && !t->IsToBeExported()) ++hidden;
  }
  EXPECT_EQ(swaps, 5);
  EXPECT_EQ(hostPorts, 7);
  EXPECT_EQ(hidden, 6);
  EXPECT_EQ(DescriptionOf(s, "OUT_RELIEF"), "Top Relief (Optional; any number)");
  // The stream blocks own their members.
  EXPECT_EQ(MemberNames(s.BACKFLOW).size(), 17u);
  EXPECT_EQ(s.THIN.FindProperty("IN_F")->Owner(), &s.THIN);
  EXPECT_STREQ(KX_STRIPPER::KX_ContainerId(), "Model STRIPPER\tV10");
  EXPECT_STREQ(KX_MATERIALSTREAMZOR::KX_ContainerId(), "Model MATERIALSTREAMZOR\tV10");
  EXPECT_EQ(AllDiagnostics(), "");
}

// 12 own equations by default; 20 with a reboiler on "Dynamic" and
// pressure driven; the wiring by rows, each connection with its label.
TEST_F(StripperTest, OwnEquationsAndWiringFollowThePositionsAndTheReboiler) {
  {
    Stripper plain;
    EXPECT_EQ(plain.Own(), (V{"KX_Eqn16", "KX_Eqn17", "KX_Eqn18", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn28",
                              "KX_Eqn29", "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29"}));
    EXPECT_EQ(plain.Connections(), (V{"fon0 g1", "steam0 g2", "KX_Connect1 g5", "KX_Connect1 g8", "KX_Connect2 g8",
                                      "KX_Connect1 g10", "KX_Connect2 g10"}));
    EXPECT_EQ(AllDiagnostics(), "");
  }
  kvt::ResetSession();
  {
    Stripper dynamic(Settings{{"REBOILERTYPE", "Kettle"}, {"PDRIVEN", "true"}},
                     Settings{{"REBOILER(1).HEATOPT", "Dynamic"}});
    EXPECT_EQ(dynamic.Own(), (V{"KX_Eqn1",  "KX_Eqn7",  "KX_Eqn8",  "KX_Eqn9",  "KX_Eqn10", "KX_Eqn11", "KX_Eqn12",
                                "KX_Eqn16", "KX_Eqn17", "KX_Eqn18", "KX_Eqn22", "KX_Eqn23", "KX_Eqn24", "KX_Eqn25",
                                "KX_Eqn26", "KX_Eqn27", "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29"}));
    EXPECT_EQ(dynamic.Connections(),
              (V{"fon0 g1", "bot0 g5", "KX_Connect1 g8", "KX_Connect2 g8", "KX_Connect1 g10", "KX_Connect2 g10"}));
    // The steam's pressure from the last stage, the reboiler's medium freed
    // where the stripper's copies hold it.
    EXPECT_EQ(RelativeText(WithLabel(*dynamic.d->object, "KX_Eqn25").front(), "H.B1"),
              "STAGE(2).P + (P_DROP - IN_STEAM.P)");
    KX_REBOILERVOS& rb = (*dynamic.stripper.REBOILER)(1);
    for (KX_REALVARIABLE* freed : std::initializer_list<KX_REALVARIABLE*>{&rb.TMED_IN, &rb.FL_MED, &rb.MASS_MED})
      EXPECT_EQ(freed->SPEC().v(), KX_FREE) << freed->Name();
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

TEST_F(StripperTest, PositionCountsWireEveryAdjacentPairOnce) {
  struct Case {
    const char* n;
    const char* reboiler;
    V own;
  };
  const std::vector<Case> cases = {
      {"2", "None", {"KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29"}},
      {"2",
       "Kettle",
       {"KX_Eqn1", "KX_Eqn2", "KX_Eqn11", "KX_Eqn12", "KX_Eqn22", "KX_Eqn23", "KX_Eqn24", "KX_Eqn26", "KX_Eqn27",
        "KX_Eqn28", "KX_Eqn29"}},
      {"5", "None", {"KX_Eqn13", "KX_Eqn14", "KX_Eqn15", "KX_Eqn13", "KX_Eqn14", "KX_Eqn15", "KX_Eqn16", "KX_Eqn17",
                     "KX_Eqn18", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29",
                     "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29", "KX_Eqn28", "KX_Eqn29"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.n) + " " + c.reboiler);
    kvt::ResetSession();
    Stripper s(Settings{{"NSTAGE", c.n}, {"REBOILERTYPE", c.reboiler}});
    EXPECT_EQ(s.Own(), c.own);
    EXPECT_EQ(AllDiagnostics(), "");
  }
  // Each stage learns its position and the column's size.
  kvt::ResetSession();
  Stripper five(Settings{{"NSTAGE", "5"}});
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ((*five.stripper.STAGE)(i).STAGENUMBER.v(), i);
    EXPECT_EQ((*five.stripper.STAGE)(i).NSTAGE.v(), 5);
  }
}

TEST_F(StripperTest, OnePositionIsReportedAndNothingIsWired) {
  Stripper one(Settings{{"NSTAGE", "1"}});
  EXPECT_TRUE(Diagnosed("NSTAGE is 1, below the two positions a stripper needs")) << AllDiagnostics();
  EXPECT_EQ(one.Connections(), V{});
  EXPECT_EQ(one.Own(), (V{"KX_Eqn28", "KX_Eqn29"}));
}

// ---- the material stream block

struct Stream : Driven<KX_MATERIALSTREAMZOR> {
  explicit Stream(const Settings& settings)
      : Driven<KX_MATERIALSTREAMZOR>(
            (kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"}), settings)) {}
};

TEST_F(StripperTest, StreamBlockEquationsExistOnlyWhileAPortIsConnected) {
  {
    Stream none(Settings{});
    EXPECT_EQ(none.object->m_kx.localEquations, 0);
    EXPECT_EQ(none.Labels(), V{});
  }
  struct Case {
    Settings settings;
    V flowLabels;
  };
  const std::vector<Case> cases = {
      {{{"OUT_P.CONNECTED", "true"}}, {"KX_Eqn10", "KX_Eqn11"}},
      {{{"IN_F.CONNECTED", "true"}, {"FR.SPEC", "Fixed"}, {"FMR.SPEC", "Fixed"}}, {"KX_Eqn6", "KX_Eqn7"}},
      {{{"IN_F.CONNECTED", "true"}, {"FMR.SPEC", "Fixed"}}, {"KX_Eqn8", "KX_Eqn9"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Stream s(c.settings);
    // The molar weights' procedure (one equation per component), 4N + 15
    // in all.
    EXPECT_EQ(s.object->m_kx.localEquations, 4 * 2 + 15);
    const V labels = s.Labels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), c.flowLabels[0]), 1) << c.flowLabels[0];
    EXPECT_EQ(std::count(labels.begin(), labels.end(), c.flowLabels[1]), 1) << c.flowLabels[1];
    EXPECT_EQ(s.Calls().size(), 1u);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

TEST_F(StripperTest, StreamBlockMolarWeightCountsTheShortfallAtSeventyFive) {
  Stream s(Settings{{"IN_F.CONNECTED", "true"}});
  KX_MATERIALSTREAMZOR& m = *s.object;
  Fix((*m.MWC)("BENZENE"), 78.11);
  Fix((*m.MWC)("TOLUENE"), 92.14);
  Fix(m.IN_F.Z("BENZENE"), 0.4);
  Fix(m.IN_F.Z("TOLUENE"), 0.5);
  Fix(m.MW, 0.4 * 78.11 + 0.5 * 92.14 + 7.5);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn2"), 0.0, 1e-12);
  EXPECT_NEAR(m.Sigma158899040(), 0.9, 1e-15);
  EXPECT_NEAR(m.Sigma158900240(), 0.4 * 78.11 + 0.5 * 92.14, 1e-12);
  Fix((*m.ZN)("BENZENE"), 0.25);
  Fix((*m.ZN)("TOLUENE"), 0.75);
  KX_StringSetIter any(KX_StrSetValue("BENZENE\""));
  EXPECT_DOUBLE_EQ(m.Sigma158901840(any), 1.0);
  EXPECT_DOUBLE_EQ(m.Sigma158902200(any), 0.25 * 78.11 + 0.75 * 92.14);
  // Fractions summing to 1 add nothing.
  Fix(m.IN_F.Z("TOLUENE"), 0.6);
  Fix(m.MW, 0.4 * 78.11 + 0.6 * 92.14);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn2"), 0.0, 1e-12);
}

}  // namespace stripper
