// The tee splitter: registration, the defaults (velocity heads, split
// specification, phase pairs, distribution points), the equation set per
// phase case and flow mode, the flow-direction IF and the ramped leg drop,
// the polymer attributes with and without the attributes the scaling
// equations name, and the velocity-head loss against a hand calculation.
// Solved splits and mixes are in tests/reference/tees.cases.
#include "models/piping/teesplitter.h"

#include <cmath>

#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class TeeSplitterTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  }
  static void Option(const char* name, const char* literal) {
    ASSERT_TRUE(kvt::SetComponentListOption(kvt::kDefaultComponentList, name, KX_StrSetValue(literal)));
  }
};

std::vector<std::string> TeeTrees(const std::vector<std::string>& trees, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& t : trees)
    if (t.compare(0, label.size() + 1, label + " ") == 0) out.push_back(t);
  return out;
}

TEST_F(TeeSplitterTest, RegistersItsMembersWithThreeHostPorts) {
  KX_TEESPLITTER t(true, nullptr);
  const std::vector<std::string> names = MemberNames(t);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 167u);
  const std::vector<std::string> own(names.end() - 167, names.end());
  EXPECT_EQ(own[0], "ATTSET");
  EXPECT_EQ(own[37], "ZMOM_SCALE");
  EXPECT_EQ(std::vector<std::string>(own.begin() + 38, own.begin() + 48),
            (std::vector<std::string>{"NS", "PDRIVEN", "VALIDPHASES", "IN_F", "OUT_P", "OUT_LEG", "AV", "F_IN",
                                      "KX_FMASS_SET1", "FMASS"}));
  EXPECT_EQ(std::vector<std::string>(own.end() - 4, own.end()),
            (std::vector<std::string>{"RSET", "KX_RARRAY_SET1", "RARRAY", "W"}));
  int hostPorts = 0;
  for (const auto& n : own) {
    const auto* m = dynamic_cast<const KX_Type*>(t.FindProperty(n.c_str()));
    if (m && m->HostPortGiven()) {
      ++hostPorts;
      EXPECT_EQ(m->HostPort(), 1) << n;
    }
  }
  EXPECT_EQ(hostPorts, 3);
  EXPECT_EQ(t.FindProperty("IN_F")->RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(t.FindProperty("OUT_LEG")->RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(DescriptionOf(t, "IN_F"), "Feed (Required");
  EXPECT_EQ(DescriptionOf(t, "KH"),
            "Number of velocity heads to use in equation (depending on forward or reverse flow)");
  EXPECT_STREQ(KX_TEESPLITTER::KX_ContainerId(), "Model TEESPLITTER\tV10");
  EXPECT_TRUE(t.ContainerDerivesFrom("model teesplitter\tv10"));
}

TEST_F(TeeSplitterTest, DefaultsGiveTheVelocityHeadsAndTheLegSplit) {
  Driven<KX_TEESPLITTER> d;
  KX_TEESPLITTER& t = *d.object;
  EXPECT_DOUBLE_EQ(t.KHEAD.v(), 1.8);
  EXPECT_DOUBLE_EQ(t.KHEADREV.v(), 1.2);
  EXPECT_DOUBLE_EQ(t.DIAM.v(), 0.1);
  EXPECT_EQ(t.KHEAD.Spec(), KX_FIXED);
  EXPECT_EQ(t.KHEADREV.Spec(), KX_FIXED);
  // Flow driven by default: the leg's split is given, the straight line's follows.
  EXPECT_EQ((*t.SF)("leg").Spec(), KX_FIXED);
  EXPECT_EQ((*t.SF)("product").Spec(), KX_FREE);
  EXPECT_DOUBLE_EQ(t.OUT_LEG.F.LOWER().v(), 0.0);
  EXPECT_EQ(t.NS.v(), 3);
  EXPECT_NEAR((*t.Z)("METHANOL").v(), 1.0 / 3, 1e-15);
  EXPECT_EQ(Elements(t.KX_PFLASH2_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(t.KX_PFLASH2LEG_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(t.KX_PVAP_SET1.v()).empty());
  EXPECT_TRUE(Elements(t.RSET.v()).empty());
  EXPECT_EQ(AllDiagnostics(), "");
  kvt::ResetSession();
  // Pressure driven with reverse flow: both splits free, no lower bounds set.
  Driven<KX_TEESPLITTER> r(Settings{{"GLOBALPDRIVEN", "true"}, {"GLOBALRFLOW", "true"}});
  EXPECT_EQ((*r.object->SF)("leg").Spec(), KX_FREE);
  EXPECT_EQ(CountStatement(76), 0);
  EXPECT_EQ(CountStatement(89), 2);
}

TEST_F(TeeSplitterTest, DistributionPointsAreEachSampledOnce) {
  Driven<KX_TEESPLITTER> d(Settings{{"DISTRIBUTION", "On"}, {"POLYMER_IN_FEED", "Yes"}});
  KX_TEESPLITTER& t = *d.object;
  ASSERT_EQ(Elements(t.KX_RARRAY_SET1.v()).size(), 100u);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ((*t.RARRAY)(i).v(), 1) << i;
  EXPECT_EQ((*t.RARRAY)(7).v(), 2);
  EXPECT_EQ((*t.RARRAY)(100).v(), 100000);
  const std::vector<int> points = Elements(t.RSET.v());
  ASSERT_EQ(points.size(), 89u);
  EXPECT_EQ(points.front(), 1);
  EXPECT_EQ(points.back(), 100000);
  for (int r : points) EXPECT_DOUBLE_EQ((*t.W)(r).LOWER().v(), -1.0) << r;
  EXPECT_EQ(&t.UnionFn246170408(), &t.UnionFn246170408());
  EXPECT_EQ(AllDiagnostics(), "");
}

// Statements 1-76 per phase case (m components in common, here 3), the
// first label each sends, and the mixture equations of groups 82 and 83.
TEST_F(TeeSplitterTest, ThePhaseCaseChoosesItsBindings) {
  const struct {
    const char* phases;
    int bindings;
    const char* first;
    const char* leg;
  } cases[] = {{"Vapor-Only", 9 + 3 + 3, "KX_Eqn1", "KX_Eqn46"},
               {"liquid-only", 9 + 3 + 3, "KX_Eqn7", "KX_Eqn51"},
               {"VAPOR-LIQUID", 19 + 9 + 3, "KX_Eqn13", "KX_Eqn56"},
               {"Vapor-Liquid-Liquid", 26 + 12 + 3, "KX_Eqn27", "KX_Eqn65"}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    Driven<KX_TEESPLITTER> d(Settings{{"VALIDPHASES", c.phases}});
    const std::vector<std::string> labels = d.Labels();
    int bindings = 0;
    for (const auto& l : labels)
      if (l.compare(0, 6, "KX_Eqn") == 0 && std::stoi(l.substr(6)) <= 76) ++bindings;
    EXPECT_EQ(bindings, c.bindings) << c.phases;
    EXPECT_EQ(labels.front(), c.first) << c.phases;
    EXPECT_EQ(TeeTrees(d.Trees(), c.leg).size(), 1u) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

TEST_F(TeeSplitterTest, ForwardFlowRampsTheLegDropThroughOneProcedure) {
  Driven<KX_TEESPLITTER> d;
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"Pdropramp g102 KXProc_PMINRAMP site 291034720 mode 0 eq1"}));
  EXPECT_TRUE(d.object->SentConditions().empty());
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(TeeTrees(trees, "khflow").size(), 1u);
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn156").size(), 3u);
  EXPECT_TRUE(TeeTrees(trees, "InFTrev").empty());
  EXPECT_TRUE(TeeTrees(trees, "overallbal").empty());
  EXPECT_EQ(TeeTrees(trees, "sigmasf"), (std::vector<std::string>{"sigmasf g77: 19 -1 44 SF(leg) SF(product) 0"}));
  EXPECT_EQ(AllDiagnostics(), "");
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  // Pressure driven without reverse flow: the split against the sum of the fractions.
  Driven<KX_TEESPLITTER> p(Settings{{"GLOBALPDRIVEN", "true"}});
  EXPECT_EQ(TeeTrees(p.Trees(), "sfPPD").size(), 1u);
  EXPECT_EQ(p.Calls().size(), 1u);
}

TEST_F(TeeSplitterTest, ReverseFlowDecidesTheVelocityHeadsByTheLegFlow) {
  Driven<KX_TEESPLITTER> d(Settings{{"GLOBALPDRIVEN", "true"}, {"GLOBALRFLOW", "true"}});
  EXPECT_TRUE(d.Calls().empty());
  const auto& conditions = d.object->SentConditions();
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].label, "KX_If20");
  EXPECT_EQ(conditions[0].level, 1);
  EXPECT_EQ(conditions[0].thenItems.size(), 2u + 3u);
  EXPECT_EQ(conditions[0].elseItems.size(), 2u + 3u);
  EXPECT_EQ(Prefix(conditions[0].tree, "B1"), "11 OUT_LEG.F 0(int)");
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(TeeTrees(trees, "Khrev"), (std::vector<std::string>{"Khrev g98: 20 KH KHEADREV"}));
  EXPECT_EQ(TeeTrees(trees, "PdropC").size(), 1u);
  EXPECT_EQ(TeeTrees(trees, "InFTrev").size(), 1u);
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn77").size(), 3u);
  EXPECT_EQ(TeeTrees(trees, "AvPD").size(), 1u);
  EXPECT_EQ(AllDiagnostics(), "");
}

// 2 P_DROPC = K rho_m v (|v| + EPS) UCF8: K 1.2, 1000 kg/m3 and 2 m/s give
// K rho v^2 / 2 = 2400 Pa = 0.024 bar by hand (EPS adds 5e-6 of it). The
// residual is linear in P_DROPC, so its value at P_DROPC = 0 solves it.
TEST_F(TeeSplitterTest, VelocityHeadLossMatchesTheHandCalculation) {
  Driven<KX_TEESPLITTER> d;
  KX_TEESPLITTER& t = *d.object;
  t.KH.SetNumericValue(1.2);
  t.MW_LEG.SetNumericValue(18.0);
  t.RHO_LEG.SetNumericValue(1000.0 / 18.0);
  t.VEL.SetNumericValue(2.0);
  t.P_DROPC.SetNumericValue(0.0);
  const double solved = -ResidualOf(t, "Pdrop_corr") / 2.0;
  EXPECT_NEAR(solved, 0.024, 0.024 * 1e-5);
  t.P_DROPC.SetNumericValue(solved);
  EXPECT_NEAR(ResidualOf(t, "Pdrop_corr"), 0.0, 1e-15);
  // No flow, no loss; a reversed velocity reverses it.
  t.VEL.SetNumericValue(0.0);
  t.P_DROPC.SetNumericValue(0.0);
  EXPECT_EQ(ResidualOf(t, "Pdrop_corr"), 0.0);
  t.VEL.SetNumericValue(-2.0);
  EXPECT_NEAR(-ResidualOf(t, "Pdrop_corr") / 2.0, -0.024, 0.024 * 1e-5);
}

TEST_F(TeeSplitterTest, NumericSumsFollowTheCurrentValues) {
  Driven<KX_TEESPLITTER> d;
  KX_TEESPLITTER& t = *d.object;
  (*t.SF)("leg").SetNumericValue(0.3);
  (*t.SF)("product").SetNumericValue(0.7);
  for (double sum : {t.Sigma291842520(), t.Sigma291842712(), t.Sigma291843384()}) EXPECT_DOUBLE_EQ(sum, 1.0);
  EXPECT_NEAR(ResidualOf(t, "sigmasf"), 0.0, 1e-15);
  const double z[] = {0.2, 0.3, 0.5}, v[] = {1.0, 2.0, 3.0};
  int k = 0;
  for (const char* c : {"WATER", "METHANOL", "ETHANOL"}) {
    (*t.Z)(c).SetNumericValue(z[k]);
    (*t.VLSTDC)(c).SetNumericValue(v[k++]);
  }
  EXPECT_DOUBLE_EQ(t.Sigma291796552(), 0.2 * 1.0 + 0.3 * 2.0 + 0.5 * 3.0);
  EXPECT_DOUBLE_EQ(t.Sigma291797152(), t.Sigma291796552());
  EXPECT_DOUBLE_EQ(t.Sigma291796152(), 1.0);
  EXPECT_DOUBLE_EQ(t.Sigma291797592(), 1.0);
  // Without sites the site sums are empty.
  EXPECT_EQ(t.Sigma291868280(), 0.0);
  EXPECT_EQ(t.Sigma291868312(), 0.0);
}

// Polymer in the feed whose attributes lack the moments the scaling
// equations name: the moments are held at zero rather than equated to
// elements that do not exist.
TEST_F(TeeSplitterTest, ScalingEquationsOnlyReachAttributesTheTeeCarries) {
  Option("SEGMENTS", "STY-SEG\"");
  Option("POLY-ATT", "LCB\"");
  Driven<KX_TEESPLITTER> bare(Settings{{"POLYMER_IN_FEED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> trees = bare.Trees();
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn195"), (std::vector<std::string>{"KX_Eqn195 g108: 1 ZMOMC"}));
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn196"), (std::vector<std::string>{"KX_Eqn196 g108: 1 SFLOWC(STY-SEG)"}));
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn198"), (std::vector<std::string>{"KX_Eqn198 g108: 1 SMOMC"}));
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn177").size(), 1u);  // the two-phase submodel's moments
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn178").size(), 1u);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  Option("SEGMENTS", "STY-SEG\"");
  Option("POLY-ATT", "ZMOM\"SFLOW\"SMOM\"");
  Driven<KX_TEESPLITTER> full(Settings{{"POLYMER_IN_FEED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  trees = full.Trees();
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn195"),
            (std::vector<std::string>{"KX_Eqn195 g108: 20 22 21 0.001 ZMOMC POLSCALES(ZMOM) POLSCALAR_IN(ZMOM)"}));
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn197").size(), 1u);
  EXPECT_DOUBLE_EQ((*full.object->POLSCALES)("ZMOM").v(), 0.001);
  // Sites: the site sums, and SMOMC held at zero without "SSMOM".
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
  Option("SEGMENTS", "STY-SEG\"");
  Option("SITES", "2\"");
  Option("POLY-ATT", "SZMOM\"SSFLOW\"");
  Driven<KX_TEESPLITTER> sites(Settings{{"POLYMER_IN_FEED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  trees = sites.Trees();
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn211"),
            (std::vector<std::string>{"KX_Eqn211 g108: 20 22 21 0.001 ZMOMC POLSCALES(SZMOM) 44 POLSITE_IN(1,SZMOM) "
                                      "POLSITE_IN(2,SZMOM) 0"}));
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn212").size(), 1u);
  EXPECT_EQ(TeeTrees(trees, "KX_Eqn214"), (std::vector<std::string>{"KX_Eqn214 g108: 1 SMOMC"}));
}

TEST_F(TeeSplitterTest, CatalystWithoutPolymerPassesOnlyTheCatalystAttributes) {
  Option("SITES", "1\"");
  Option("CATA-ATT", "CPSFLOW\"CISFLOW\"");
  Driven<KX_TEESPLITTER> d(Settings{{"CATALYST_IN_FEED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> labels;
  for (const auto& l : d.Labels())
    if (l >= "KX_Eqn168" && l <= "KX_Eqn173" && l.size() == 9) labels.push_back(l);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"KX_Eqn168", "KX_Eqn169", "KX_Eqn170", "KX_Eqn171", "KX_Eqn172", "KX_Eqn173"}));
  EXPECT_EQ(Elements(d.object->OUT_LEG.SITES.v()), std::vector<int>{1});
}

}  // namespace
