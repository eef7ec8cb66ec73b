// The tee mixer: registration, the defaults (velocity heads, phase pairs,
// distribution points, flow bounds), the equation counts per phase case and
// flow form, the three IFs and the ramped leg drop, the balance trees, the
// polymer and catalyst attributes by the feeds that carry them (with the
// mends for attributes the feeds or the tee do not carry), and the
// velocity-head loss against a hand calculation. Solved mixes and leg drops
// are in tests/reference/tees.cases.
#include "models/piping/teemixer.h"

#include <algorithm>

#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class TeeMixerTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components();
  }
  static void Components() { kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"}); }
  static void Option(const char* name, const char* literal) {
    ASSERT_TRUE(kvt::SetComponentListOption(kvt::kDefaultComponentList, name, KX_StrSetValue(literal)));
  }
  static void Fresh() {
    kvt::ResetSession();
    Components();
  }
};

// The trees sent with one label.
std::vector<std::string> With(const std::vector<std::string>& trees, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& t : trees)
    if (t.compare(0, label.size() + 1, label + " ") == 0) out.push_back(t);
  return out;
}

// The distinct labels of one group, in the order first sent.
std::vector<std::string> LabelsOfGroup(const std::vector<std::string>& trees, int g) {
  std::vector<std::string> out;
  for (const auto& t : Group(trees, g)) {
    const std::string label = t.substr(0, t.find(' '));
    if (std::find(out.begin(), out.end(), label) == out.end()) out.push_back(label);
  }
  return out;
}

TEST_F(TeeMixerTest, RegistersItsMembersWithThreeHostPorts) {
  KX_TEEMIXER t(true, nullptr);
  const std::vector<std::string> names = MemberNames(t);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 166u);
  const std::vector<std::string> own(names.end() - 166, names.end());
  EXPECT_EQ(own[0], "ATTSET");
  EXPECT_EQ(own[37], "ZMOM_SCALE");
  EXPECT_EQ(std::vector<std::string>(own.begin() + 38, own.begin() + 48),
            (std::vector<std::string>{"NC", "NS", "PDRIVEN", "VALIDPHASES", "IN_F", "IN_LEG", "OUT_P", "AV", "F_IN",
                                      "FMASS"}));
  // Each internal index set is registered just before its array.
  for (const char* array : {"PVAP", "PFLASH3LEG", "RARRAY"}) {
    const auto at = std::find(own.begin(), own.end(), array);
    ASSERT_NE(at, own.end()) << array;
    EXPECT_EQ(*(at - 1), std::string("KX_") + array + "_SET1");
  }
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
  EXPECT_EQ(t.FindProperty("IN_LEG")->RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(t.FindProperty("OUT_P")->RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(DescriptionOf(t, "IN_LEG"), "Feed to leg (Required)");
  EXPECT_EQ(DescriptionOf(t, "VF_LEG"), "Inlet Inlet vapor molar fraction");
  EXPECT_EQ(DescriptionOf(t, "PLEG"), "-");
  EXPECT_STREQ(KX_TEEMIXER::KX_ContainerId(), "Model TEEMIXER\tV10");
  EXPECT_STREQ(t.KX_DefaultDESCRIPTION(), KX_TEEMIXER::KX_ContainerId());
  EXPECT_TRUE(t.ContainerDerivesFrom("model teemixer\tv10"));
  EXPECT_EQ(t.ContainerDerivesFrom("TEEMIXER"), base.ContainerDerivesFrom("TEEMIXER"));
}

TEST_F(TeeMixerTest, DefaultsGiveTheMixersVelocityHeadsAndOneWayBounds) {
  Driven<KX_TEEMIXER> d;
  KX_TEEMIXER& t = *d.object;
  // The mixer's coefficients are the splitter's the other way round.
  EXPECT_DOUBLE_EQ(t.KHEAD.v(), 1.2);
  EXPECT_DOUBLE_EQ(t.KHEADREV.v(), 1.8);
  EXPECT_DOUBLE_EQ(t.DIAM.v(), 0.1);
  EXPECT_EQ(t.KHEAD.Spec(), KX_FIXED);
  EXPECT_EQ(t.KHEADREV.Spec(), KX_FIXED);
  EXPECT_EQ(t.DIAM.Spec(), KX_FIXED);
  EXPECT_EQ(t.P_DROPR.Spec(), KX_FIXED);
  EXPECT_EQ(t.P_DROPR.v(), 0.0);
  EXPECT_EQ(t.NS.v(), 3);
  EXPECT_NEAR((*t.Z_IN)("METHANOL").v(), 1.0 / 3, 1e-15);
  // One way: the flows are bounded below by 0; 79 is no statement.
  EXPECT_EQ(AssignmentsOf(73), std::vector<std::string>{"B1.IN_LEG.F.LOWER=0"});
  EXPECT_EQ(AssignmentsOf(87), std::vector<std::string>{"B1.FVOL.LOWER=0"});
  EXPECT_EQ(CountStatement(79), 0);
  EXPECT_EQ(Elements(t.KX_PFLASH2_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(t.KX_PFLASH2LEG_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(t.KX_PLIQLEG_SET1.v()).empty());
  EXPECT_TRUE(Elements(t.KX_RARRAY_SET1.v()).empty());
  EXPECT_TRUE(Elements(t.RSET.v()).empty());
  // No polymer or catalyst: no set is passed to a port.
  for (int statement = 116; statement <= 155; ++statement) EXPECT_EQ(CountStatement(statement), 0) << statement;
  EXPECT_EQ(AllDiagnostics(), "");
  // Pressure driven with reverse flow: no bounds, the feeds' backward streams free.
  Fresh();
  Driven<KX_TEEMIXER> r(Settings{{"GLOBALPDRIVEN", "true"}, {"GLOBALRFLOW", "true"}});
  for (int statement = 72; statement <= 87; ++statement) EXPECT_EQ(CountStatement(statement), 0) << statement;
  EXPECT_TRUE(r.object->PDRIVEN.v());
  EXPECT_EQ(AllDiagnostics(), "");
}

// Statement 113 samples NPTSMWD points growing from 1 to UPPER; RSET holds
// each value once. Either feed's polymer turns the sampling on.
TEST_F(TeeMixerTest, DistributionPointsAreSampledWhenEitherFeedCarriesPolymer) {
  Driven<KX_TEEMIXER> d(Settings{{"DISTRIBUTION", "on"}, {"POLYMER_IN_LEG", "YES"}});
  KX_TEEMIXER& t = *d.object;
  ASSERT_EQ(Elements(t.KX_RARRAY_SET1.v()).size(), 100u);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ((*t.RARRAY)(i).v(), 1) << i;
  EXPECT_EQ((*t.RARRAY)(7).v(), 2);
  EXPECT_EQ((*t.RARRAY)(20).v(), 10);
  EXPECT_EQ((*t.RARRAY)(100).v(), 100000);
  const std::vector<int> points = Elements(t.RSET.v());
  ASSERT_EQ(points.size(), 89u);
  for (int r : points) EXPECT_DOUBLE_EQ((*t.W)(r).LOWER().v(), -1.0) << r;
  // The leg's port and the product get the points; the straight line's not.
  EXPECT_EQ(Elements(t.IN_LEG.RSET.v()).size(), 89u);
  EXPECT_EQ(Elements(t.OUT_P.RSET.v()).size(), 89u);
  EXPECT_TRUE(Elements(t.IN_F.RSET.v()).empty());
  EXPECT_EQ(&t.UnionFn245682504(), &t.UnionFn245682504());
  EXPECT_EQ(AllDiagnostics(), "");
  // On without polymer: nothing sampled.
  Fresh();
  Driven<KX_TEEMIXER> off(Settings{{"DISTRIBUTION", "On"}});
  EXPECT_TRUE(Elements(off.object->RSET.v()).empty());
  EXPECT_EQ(CountStatement(113), 0);
  // An UPPER of 0 makes every point 0 (10 to the minus infinity); a
  // negative one has no logarithm, and its points are 0 as well.
  for (const char* upper : {"0", "-5"}) {
    Fresh();
    Driven<KX_TEEMIXER> z(
        Settings{{"DISTRIBUTION", "On"}, {"NPTSMWD", "4"}, {"UPPER", upper}, {"POLYMER_IN_FEED", "Yes"}});
    EXPECT_EQ(Elements(z.object->RSET.v()), std::vector<int>{0}) << upper;
    EXPECT_EQ(CountStatement(113), 4) << upper;
  }
}

// Statements 1-76 send 9 + n + n' equations for one phase, 19 + 3n + n' for
// two and 26 + 4n + n' for three (n = n' = 3 here); groups 81 and 82 give
// the mixture of the product and of the leg.
TEST_F(TeeMixerTest, ThePhaseCaseChoosesItsBindingsAndMixtures) {
  const struct {
    const char* phases;
    int bindings;
    const char* first;
    const char* leg;
    std::vector<std::string> product, legMixture;
  } cases[] = {
      {"Vapor-Only", 9 + 3 + 3, "KX_Eqn1", "KX_Eqn46", {"MwVeq", "RhoVeq"}, {"MwlegV", "RholegV"}},
      {"liquid-only",
       9 + 3 + 3,
       "KX_Eqn7",
       "KX_Eqn51",
       {"MwLeq", "RhoLeq", "RhomLeq"},
       {"MwlegL", "RholegL", "RhomlegL"}},
      {"VAPOR-LIQUID",
       19 + 9 + 3,
       "KX_Eqn13",
       "KX_Eqn56",
       {"RhoVLeq", "MwVLeq", "RhomlVLeq"},
       {"RholegVL", "MwlegVL", "RhomllegVL"}},
      {"Vapor-Liquid-Liquid",
       26 + 12 + 3,
       "KX_Eqn27",
       "KX_Eqn65",
       {"RhoVLLeq", "MwVLLeq", "Rhoml1VLLeq", "Rhoml2VLLeq"},
       {"RholegVLL", "MwlegVLL", "Rhoml1legVLL", "Rhoml2legVLL"}},
  };
  for (const auto& c : cases) {
    Fresh();
    Driven<KX_TEEMIXER> d(Settings{{"VALIDPHASES", c.phases}});
    const std::vector<std::string> labels = d.Labels();
    int bindings = 0;
    for (const auto& l : labels)
      if (l.compare(0, 6, "KX_Eqn") == 0 && std::stoi(l.substr(6)) <= 76) ++bindings;
    EXPECT_EQ(bindings, c.bindings) << c.phases;
    EXPECT_EQ(labels.front(), c.first) << c.phases;
    const std::vector<std::string> trees = d.Trees();
    EXPECT_EQ(With(trees, c.leg).size(), 1u) << c.phases;
    EXPECT_EQ(LabelsOfGroup(trees, 81), c.product) << c.phases;
    EXPECT_EQ(LabelsOfGroup(trees, 82), c.legMixture) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
  // The leg's submodel takes the leg port's pressure, the product's the tee's.
  Fresh();
  Driven<KX_TEEMIXER> v(Settings{{"VALIDPHASES", "Vapor-Only"}});
  const std::vector<std::string> trees = v.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn1"), (std::vector<std::string>{"KX_Eqn1 g1: 20 PVAP(1).H H"}));
  EXPECT_EQ(With(trees, "KX_Eqn2"), (std::vector<std::string>{"KX_Eqn2 g2: 20 PVAP(1).P P"}));
  EXPECT_EQ(With(trees, "KX_Eqn47"), (std::vector<std::string>{"KX_Eqn47 g47: 20 PVAPLEG(1).P IN_LEG.P"}));
}

// The running count after statements 77-98, with n = 3 components shared by
// every list and p mixture equations per side: reverse flow n + nO + nF +
// 2 nL + 2p + 32; one way 2n + nO + nL + 2p + 23, one more flow driven and
// one for the procedure.
TEST_F(TeeMixerTest, EquationCountsFollowTheFlowForm) {
  const int n = 3;
  const struct {
    const char* pdriven;
    const char* rflow;
    const char* phases;
    int p, bindings, expected;
  } cases[] = {
      {"false", "false", "Vapor-Liquid", 3, 19 + 3 * n + n, 2 * n + n + n + 2 * 3 + 23 + 1 + 1},
      {"true", "false", "Vapor-Liquid", 3, 19 + 3 * n + n, 4 * n + 30},
      {"true", "true", "Vapor-Liquid", 3, 19 + 3 * n + n, 5 * n + 38},
      {"false", "true", "Vapor-Only", 2, 9 + n + n, 2 * n + n + n + 2 * 2 + 23 + 1 + 1},
      {"true", "true", "Vapor-Liquid-Liquid", 4, 26 + 4 * n + n, n + n + n + 2 * n + 2 * 4 + 32},
  };
  for (const auto& c : cases) {
    Fresh();
    Driven<KX_TEEMIXER> d(Settings{{"GLOBALPDRIVEN", c.pdriven}, {"GLOBALRFLOW", c.rflow}, {"VALIDPHASES", c.phases}});
    const std::string name = std::string(c.pdriven) + "/" + c.rflow + "/" + c.phases;
    EXPECT_EQ(d.object->m_kx.localEquations, c.bindings + c.expected) << name;
    EXPECT_EQ(d.Equations(), d.object->LastSetUpCount()) << name;
    EXPECT_EQ(AllDiagnostics(), "") << name;
  }
}

TEST_F(TeeMixerTest, OneWayMixesByTheInletFlowAndRampsTheLegDrop) {
  Driven<KX_TEEMIXER> d;
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"P_dropC_eq g95 KXProc_PMINRAMP site 291134304 mode 0 eq1"}));
  // One IF per component, then the enthalpy's: F_IN > EPS (code 9).
  const auto& conditions = d.object->SentConditions();
  ASSERT_EQ(conditions.size(), 4u);
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    EXPECT_EQ(conditions[k].label, k < 3 ? "KX_If12" : "KX_If14");
    EXPECT_EQ(conditions[k].level, 1);
    EXPECT_EQ(Prefix(conditions[k].tree, "B1"), "9 F_IN EPS");
    EXPECT_EQ(conditions[k].thenItems.size(), 1u);
    EXPECT_EQ(conditions[k].elseItems.size(), 1u);
  }
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn83")[0],
            "KX_Eqn83 g77: 20 21 F_IN Z_IN(ETHANOL) 19 21 IN_F.F IN_F.Z(ETHANOL) 21 IN_LEG.F IN_LEG.Z(ETHANOL)");
  EXPECT_EQ(With(trees, "KX_Eqn84")[0],
            "KX_Eqn84 g77: 20 21 2(int) Z_IN(ETHANOL) 19 IN_F.Z(ETHANOL) IN_LEG.Z(ETHANOL)");
  EXPECT_EQ(With(trees, "KX_Eqn93"), (std::vector<std::string>{"KX_Eqn93 g78: 20 21 2(int) H_IN 19 IN_F.H IN_LEG.H"}));
  EXPECT_EQ(With(trees, "KX_Eqn103"), (std::vector<std::string>{"KX_Eqn103 g79: 20 OUT_P.AV 98 IN_F.AV IN_LEG.AV"}));
  // Flow driven: the inlet pressure is the lower of the two lines'.
  EXPECT_EQ(With(trees, "FDPin"), (std::vector<std::string>{"FDPin g88: 20 P_IN 99 PLEG PSTRAIGHT"}));
  EXPECT_EQ(With(trees, "KX_Eqn148").size(), 3u);
  EXPECT_EQ(With(trees, "khflow"), (std::vector<std::string>{"khflow g91: 20 KH KHEAD"}));
  EXPECT_EQ(With(trees, "KX_Eqn149"), (std::vector<std::string>{"KX_Eqn149 g91: 20 HLEG IN_LEG.H"}));
  EXPECT_EQ(With(trees, "KX_Eqn155"), (std::vector<std::string>{"KX_Eqn155 g96: 20 OUT_P.T T"}));
  EXPECT_EQ(With(trees, "molarvol"), (std::vector<std::string>{"molarvol g98: 20 1 21 OUT_P.V RHO"}));
  for (const char* reverseOnly : {"KX_Eqn77", "KX_Eqn88", "inTrev", "P_dropC_eq_rflow"})
    EXPECT_TRUE(With(trees, reverseOnly).empty()) << reverseOnly;
  EXPECT_EQ(AllDiagnostics(), "");
  // Pressure driven: the leg stands higher by its drop.
  Fresh();
  Driven<KX_TEEMIXER> p(Settings{{"GLOBALPDRIVEN", "true"}});
  EXPECT_EQ(With(p.Trees(), "PDInlegP"), (std::vector<std::string>{"PDInlegP g88: 20 IN_LEG.P 19 P_IN P_DROP"}));
  EXPECT_EQ(p.Calls().size(), 1u);
}

TEST_F(TeeMixerTest, ReverseFlowMixesEveryInflowAndChoosesTheHeadsByTheLegFlow) {
  Driven<KX_TEEMIXER> d(Settings{{"GLOBALPDRIVEN", "true"}, {"GLOBALRFLOW", "true"}});
  EXPECT_TRUE(d.Calls().empty());
  const auto& conditions = d.object->SentConditions();
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].label, "KX_If26");
  EXPECT_EQ(Prefix(conditions[0].tree, "B1"), "11 IN_LEG.F 0(int)");
  EXPECT_EQ(conditions[0].thenItems.size(), 2u + 3u);
  EXPECT_EQ(conditions[0].elseItems.size(), 2u + 3u);
  const std::vector<std::string> trees = d.Trees();
  // a = max(EPS/NS, F_F), b = max(EPS/NS, F_L), d = min(-(EPS/NS), F_P):
  // Z (a + b - d) + (d zrev_P - (a z_F + b z_L)).
  const std::string a = "98 22 EPS NS IN_F.F", b = "98 22 EPS NS IN_LEG.F", dd = "99 15 22 EPS NS OUT_P.F";
  EXPECT_EQ(With(trees, "KX_Eqn77")[0], "KX_Eqn77 g77: 19 21 Z(ETHANOL) 20 19 " + a + " " + b + " " + dd + " 20 21 " +
                                            dd + " OUT_P.ZREV(ETHANOL) 19 21 " + a + " IN_F.Z(ETHANOL) 21 " + b +
                                            " IN_LEG.Z(ETHANOL)");
  EXPECT_EQ(With(trees, "KX_Eqn99"),
            (std::vector<std::string>{"KX_Eqn99 g79: 20 AV 98 98 IN_F_AV IN_LEG_AV OUT_P_AVREV"}));
  EXPECT_EQ(With(trees, "Khrev"), (std::vector<std::string>{"Khrev g91: 20 KH KHEADREV"}));
  EXPECT_EQ(With(trees, "zlegrev").size(), 3u);
  EXPECT_EQ(With(trees, "P_dropC_eq_rflow"), (std::vector<std::string>{"P_dropC_eq_rflow g95: 20 P_DROPC P_DROP"}));
  EXPECT_EQ(With(trees, "inlegTrev"), (std::vector<std::string>{"inlegTrev g97: 20 IN_LEG.TREV T"}));
  EXPECT_EQ(With(trees, "KX_Eqn104"), (std::vector<std::string>{"KX_Eqn104 g80: 19 -1 OUT_P.SLIP"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// A component the product's or the leg's list lacks gets no equation of its
// own there, and in the mixing balances over the tee's components the leg's
// fraction of it is 0 (the leg has no element for it, neither for its
// stream nor for its backward stream).
TEST_F(TeeMixerTest, PortListsLimitTheComponentEquations) {
  auto shortPorts = [](KX_TEEMIXER& t) {
    KX_Value list("SHORT", 1, 100, 0);
    t.IN_LEG.ComponentList.Assign(&list);
    t.OUT_P.ComponentList.Assign(&list);
  };
  kvt::DefineComponentList("SHORT", {"WATER", "ETHANOL"});
  Driven<KX_TEEMIXER> r(Settings{{"GLOBALPDRIVEN", "true"}, {"GLOBALRFLOW", "true"}}, shortPorts);
  EXPECT_EQ(With(r.Trees(), "KX_Eqn81").size(), 2u);
  EXPECT_EQ(AllDiagnostics(), "");
  Fresh();
  kvt::DefineComponentList("SHORT", {"WATER", "ETHANOL"});
  Driven<KX_TEEMIXER> d({}, shortPorts);
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn83").size(), 3u);
  EXPECT_EQ(With(trees, "KX_Eqn87").size(), 2u);
  EXPECT_EQ(With(trees, "KX_Eqn148").size(), 2u);
  EXPECT_EQ(With(trees, "KX_Eqn84")[1], "KX_Eqn84 g77: 20 21 2(int) Z_IN(METHANOL) 19 IN_F.Z(METHANOL) 0");
  EXPECT_EQ(AllDiagnostics(), "");
}

// 2 P_DROPC = K rho_m v (|v| + EPS) UCF8: K 1.2, 1000 kg/m3 and 2 m/s give
// K rho v^2 / 2 = 2400 Pa = 0.024 bar by hand (EPS adds 5e-6 of it). The
// residual is linear in P_DROPC, so its value at P_DROPC = 0 solves it.
TEST_F(TeeMixerTest, VelocityHeadLossMatchesTheHandCalculation) {
  Driven<KX_TEEMIXER> d;
  KX_TEEMIXER& t = *d.object;
  t.KH.SetNumericValue(t.KHEAD.v());
  t.MW_LEG.SetNumericValue(18.0);
  t.RHO_LEG.SetNumericValue(1000.0 / 18.0);
  t.VEL.SetNumericValue(2.0);
  t.P_DROPC.SetNumericValue(0.0);
  const double solved = -ResidualOf(t, "Pdrop_corr") / 2.0;
  EXPECT_NEAR(solved, 0.024, 0.024 * 1e-5);
  t.P_DROPC.SetNumericValue(solved);
  EXPECT_NEAR(ResidualOf(t, "Pdrop_corr"), 0.0, 1e-15);
  // At rest no loss, but a slope: d(residual)/dv = -rho_m K EPS UCF8.
  t.VEL.SetNumericValue(0.0);
  t.P_DROPC.SetNumericValue(0.0);
  EXPECT_EQ(ResidualOf(t, "Pdrop_corr"), 0.0);
  t.VEL.SetNumericValue(1e-9);
  EXPECT_NEAR(ResidualOf(t, "Pdrop_corr") / 1e-9, -1000.0 * 1.2 * 1e-5 * 1e-5, 1.2e-7 * 1e-3);
  // A reversed velocity reverses the loss.
  t.VEL.SetNumericValue(-2.0);
  EXPECT_NEAR(-ResidualOf(t, "Pdrop_corr") / 2.0, -0.024, 0.024 * 1e-5);
}

TEST_F(TeeMixerTest, NumericSumsFollowTheCurrentValues) {
  Option("SEGMENTS", "STY-SEG\"");
  Option("SITES", "2\"");
  Option("POLY-ATT", "SZMOM\"SSFLOW\"SSMOM\"");
  Driven<KX_TEEMIXER> d(Settings{{"POLYMER_IN_FEED", "Yes"}});
  KX_TEEMIXER& t = *d.object;
  const double z[] = {0.2, 0.3, 0.5}, v[] = {1.0, 2.0, 3.0};
  int k = 0;
  for (const char* c : {"WATER", "METHANOL", "ETHANOL"}) {
    (*t.Z)(c).SetNumericValue(z[k]);
    (*t.VLSTDC)(c).SetNumericValue(v[k++]);
  }
  EXPECT_DOUBLE_EQ(t.Sigma290742296(), 0.2 * 1.0 + 0.3 * 2.0 + 0.5 * 3.0);
  EXPECT_DOUBLE_EQ(t.Sigma290743296(), 1.0);
  (*t.POLSITE_IN)(1, "SZMOM").SetNumericValue(0.25);
  (*t.POLSITE_IN)(2, "SZMOM").SetNumericValue(0.5);
  (*t.POLSITE_IN)(2, "SSMOM").SetNumericValue(4.0);
  (*t.POLSITESEG_IN)("STY-SEG", 1, "SSFLOW").SetNumericValue(3.0);
  EXPECT_DOUBLE_EQ(t.Sigma291889400(), 0.75);
  EXPECT_DOUBLE_EQ(t.Sigma291889720(), 4.0 + (*t.POLSITE_IN)(1, "SSMOM").v());
  KX_StrSetValue segments("STY-SEG\"");
  KX_StringSetIter segment(segments);
  ASSERT_TRUE(segment.Next());
  EXPECT_DOUBLE_EQ(t.Sigma291889752(segment), 3.0 + (*t.POLSITESEG_IN)("STY-SEG", 2, "SSFLOW").v());
  EXPECT_EQ(AllDiagnostics(), "");
}

// Statement 99 by the feeds that carry polymer: one feed's attributes pass
// over what both carry, both feeds' are weighted by flow and polymer
// fraction; without sites, scalar and segment attributes and the moments
// closed by their scaled attributes.
TEST_F(TeeMixerTest, PolymerAttributesComeFromTheFeedsThatCarryThem) {
  const struct {
    const char* feed;
    const char* leg;
    std::vector<std::string> labels;
  } cases[] = {
      {"Yes",
       "No",
       {"KX_Eqn170", "KX_Eqn171", "KX_Eqn172", "KX_Eqn183", "KX_Eqn184", "KX_Eqn189", "KX_Eqn190", "KX_Eqn191",
        "KX_Eqn192", "KX_Eqn193"}},
      {"No",
       "yes",
       {"KX_Eqn170", "KX_Eqn171", "KX_Eqn172", "KX_Eqn185", "KX_Eqn186", "KX_Eqn189", "KX_Eqn190", "KX_Eqn191",
        "KX_Eqn192", "KX_Eqn193"}},
      {"Yes",
       "Yes",
       {"KX_Eqn170", "KX_Eqn171", "KX_Eqn172", "KX_Eqn187", "KX_Eqn188", "KX_Eqn189", "KX_Eqn190", "KX_Eqn191",
        "KX_Eqn192", "KX_Eqn193"}},
  };
  for (const auto& c : cases) {
    Fresh();
    Option("POLYMER", "METHANOL\"");
    Option("SEGMENTS", "STY-SEG\"");
    Option("POLY-ATT", "ZMOM\"SFLOW\"SMOM\"");
    Driven<KX_TEEMIXER> d(Settings{{"POLYMER_IN_FEED", c.feed}, {"POLYMER_IN_LEG", c.leg}});
    const std::vector<std::string> trees = d.Trees();
    EXPECT_EQ(LabelsOfGroup(trees, 99), c.labels) << c.feed << c.leg;
    EXPECT_EQ(With(trees, "KX_Eqn191"),
              (std::vector<std::string>{"KX_Eqn191 g99: 20 22 21 0.001 ZMOMC POLSCALES(ZMOM) POLSCALAR_IN(ZMOM)"}));
    EXPECT_EQ(AllDiagnostics(), "") << c.feed << c.leg;
    if (std::string(c.leg) == "No") {
      // The straight line's attributes alone: nothing of the leg is read.
      for (const auto& t : Group(trees, 99)) EXPECT_EQ(t.find("IN_LEG."), std::string::npos) << t;
    }
    if (std::string(c.feed) == "Yes" && std::string(c.leg) == "Yes") {
      EXPECT_EQ(With(trees, "KX_Eqn187")[0],
                "KX_Eqn187 g99: 20 21 21 POLSCALAR_IN(SMOM) F_IN Z_IN(METHANOL) 19 21 21 IN_F.POLSCALAR(SMOM) IN_F.F "
                "IN_F.Z(METHANOL) 21 21 IN_LEG.POLSCALAR(SMOM) IN_LEG.F IN_LEG.Z(METHANOL)");
      EXPECT_EQ(With(trees, "KX_Eqn188").size(), 1u);
    }
  }
}

// The scaling equations address fixed attributes; where the tee does not
// carry one (or its scale), the moment is held at zero instead of being
// equated to an element that is not there.
TEST_F(TeeMixerTest, ScalingEquationsOnlyReachAttributesTheTeeCarries) {
  Option("SEGMENTS", "STY-SEG\"");
  Option("POLY-ATT", "LCB\"");
  Driven<KX_TEEMIXER> bare(Settings{{"POLYMER_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> trees = bare.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn191"), (std::vector<std::string>{"KX_Eqn191 g99: 1 ZMOMC"}));
  EXPECT_EQ(With(trees, "KX_Eqn192"), (std::vector<std::string>{"KX_Eqn192 g99: 1 SFLOWC(STY-SEG)"}));
  EXPECT_EQ(With(trees, "KX_Eqn194"), (std::vector<std::string>{"KX_Eqn194 g99: 1 SMOMC"}));
  // Sites without "SZMOM" and "SSMOM": the site sums are not formed.
  Fresh();
  Option("SEGMENTS", "STY-SEG\"");
  Option("SITES", "2\"");
  Option("POLY-ATT", "SSFLOW\"");
  Driven<KX_TEEMIXER> sites(Settings{{"POLYMER_IN_FEED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  trees = sites.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn211"), (std::vector<std::string>{"KX_Eqn211 g99: 1 ZMOMC"}));
  EXPECT_EQ(With(trees, "KX_Eqn212"),
            (std::vector<std::string>{"KX_Eqn212 g99: 20 22 21 0.001 SFLOWC(STY-SEG) POLSCALES(SSFLOW) 44 "
                                      "POLSITESEG_IN(STY-SEG,1,SSFLOW) POLSITESEG_IN(STY-SEG,2,SSFLOW) 0"}));
  EXPECT_EQ(With(trees, "KX_Eqn214"), (std::vector<std::string>{"KX_Eqn214 g99: 1 SMOMC"}));
}

// With sites, both feeds' site attributes share one loop over the sites,
// and the catalyst attributes are combined by the feeds that carry
// catalyst. Neither feed carrying catalyst, the feeds hold no catalyst
// attributes: the combined ones are held at zero rather than read from
// elements the feeds do not have.
TEST_F(TeeMixerTest, SiteAttributesAndTheCatalystOfTheFeeds) {
  auto options = [] {
    Option("POLYMER", "METHANOL\"");
    Option("CATALYST", "ETHANOL\"");
    Option("SEGMENTS", "STY-SEG\"");
    Option("SITES", "2\"");
    Option("POLY-ATT", "SZMOM\"SSFLOW\"SSMOM\"");
    Option("CATA-ATT", "CPSFLOW\"CISFLOW\"");
  };
  options();
  Driven<KX_TEEMIXER> none(Settings{{"POLYMER_IN_FEED", "Yes"}, {"POLYMER_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> trees = none.Trees();
  std::vector<std::string> sites;
  for (const auto& t : Group(trees, 99))
    if (t.compare(0, 9, "KX_Eqn199") == 0 || t.compare(0, 9, "KX_Eqn200") == 0) sites.push_back(t.substr(0, 9));
  EXPECT_EQ(sites,
            (std::vector<std::string>{"KX_Eqn199", "KX_Eqn199", "KX_Eqn200", "KX_Eqn199", "KX_Eqn199", "KX_Eqn200"}));
  EXPECT_EQ(With(trees, "KX_Eqn205"), (std::vector<std::string>{"KX_Eqn205 g99: 1 CATSITE_IN(1,CISFLOW)",
                                                                "KX_Eqn205 g99: 1 CATSITE_IN(2,CISFLOW)"}));
  EXPECT_EQ(With(trees, "KX_Eqn206"), (std::vector<std::string>{"KX_Eqn206 g99: 1 CATSCALAR_IN(CPSFLOW)"}));
  EXPECT_EQ(With(trees, "KX_Eqn209").size(), 2u);
  EXPECT_EQ(With(trees, "KX_Eqn213").size(), 1u);
  // Catalyst in both feeds: weighted by flow and catalyst fraction.
  Fresh();
  options();
  Driven<KX_TEEMIXER> both(Settings{
      {"POLYMER_IN_FEED", "Yes"}, {"POLYMER_IN_LEG", "Yes"}, {"CATALYST_IN_FEED", "Yes"}, {"CATALYST_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(With(both.Trees(), "KX_Eqn206"),
            (std::vector<std::string>{"KX_Eqn206 g99: 20 21 21 CATSCALAR_IN(CPSFLOW) F_IN Z_IN(ETHANOL) 19 21 21 "
                                      "IN_F.CATSCALAR(CPSFLOW) IN_F.F IN_F.Z(ETHANOL) 21 21 IN_LEG.CATSCALAR(CPSFLOW) "
                                      "IN_LEG.F IN_LEG.Z(ETHANOL)"}));
  // Catalyst in the leg alone.
  Fresh();
  options();
  Driven<KX_TEEMIXER> leg(Settings{{"POLYMER_IN_FEED", "Yes"}, {"CATALYST_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  trees = leg.Trees();
  EXPECT_EQ(With(trees, "KX_Eqn204"),
            (std::vector<std::string>{"KX_Eqn204 g99: 20 CATSCALAR_IN(CPSFLOW) IN_LEG.CATSCALAR(CPSFLOW)"}));
  EXPECT_EQ(With(trees, "KX_Eqn203").size(), 2u);
}

TEST_F(TeeMixerTest, CatalystWithoutPolymerPassesOnlyTheCatalystAttributes) {
  Option("SITES", "1\"");
  Option("CATA-ATT", "CPSFLOW\"CISFLOW\"");
  Driven<KX_TEEMIXER> d(Settings{{"CATALYST_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(LabelsOfGroup(d.Trees(), 99),
            (std::vector<std::string>{"KX_Eqn159", "KX_Eqn160", "KX_Eqn163", "KX_Eqn164"}));
  // The product's catalyst sets, in their own order.
  EXPECT_EQ(AssignmentsOf(137), std::vector<std::string>{"B1.OUT_P.SITES={1}"});
  EXPECT_EQ(Elements(d.object->IN_LEG.SITES.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(d.object->IN_F.SITES.v()).empty());
}

// Both feeds' distributions, each point weighted by the flow of each polymer.
TEST_F(TeeMixerTest, BothFeedsDistributionsAreWeightedByPolymerFlow) {
  Option("POLYMER", "METHANOL\"");
  Option("SEGMENTS", "STY-SEG\"");
  Driven<KX_TEEMIXER> d(
      Settings{{"DISTRIBUTION", "On"}, {"NPTSMWD", "3"}, {"POLYMER_IN_FEED", "Yes"}, {"POLYMER_IN_LEG", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const std::vector<std::string> trees = d.Trees();
  // UPPER 100000 over 3 points: 46, 2154, 100000.
  EXPECT_EQ(Elements(d.object->RSET.v()), (std::vector<int>{46, 2154, 100000}));
  EXPECT_EQ(With(trees, "KX_Eqn179").size(), 3u);
  ASSERT_EQ(With(trees, "KX_Eqn182").size(), 3u);
  EXPECT_EQ(With(trees, "KX_Eqn182")[0],
            "KX_Eqn182 g99: 20 21 1000(int) 21 21 F_IN Z_IN(METHANOL) W(46) 21 1000(int) 19 21 21 IN_F.F "
            "IN_F.Z(METHANOL) IN_F.W(46) 21 21 IN_LEG.F IN_LEG.Z(METHANOL) IN_LEG.W(46)");
}

}  // namespace
