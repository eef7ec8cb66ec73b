// The Ziegler-Natta kinetics: its members in registration order, its
// default assignments, the equations it states under the scheme's switches
// and the attribute selections (their number, labels, groups and trees),
// and residuals at states computed by hand: the Arrhenius rate constant,
// the dead-polymer moments of a most-probable distribution, the mass
// balance with co-catalyst poisoning.
#include "models/polymers/zieglernatta4.h"

#include <algorithm>
#include <cmath>

#include "models/polymers/znglobal.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

using namespace testing_support;

namespace {

using Names = std::vector<std::string>;

// One catalyst, one monomer, one polymer on one site by default; the
// attributes the model's statements name are selected.
class ZieglerNattaTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"TICL4", "C2H4", "PE"});
  }
  static void Components(const Names& names, const char* sites = "1\"", const char* segments = "SEG-E\"") {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_StrSetValue(sites));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("PE\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue(segments));
    Select("LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\"", "CDSFLOW\"CPSFLOW\"CVSFLOW\"");
  }
  static void Select(const char* polymerAttributes, const char* catalystAttributes) {
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT", KX_StrSetValue(polymerAttributes));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "CATA-ATT", KX_StrSetValue(catalystAttributes));
  }
  // The scheme "ZN1": TICL4 the catalyst, C2H4 the monomer (segment SEG-E),
  // with the settings given (switches, further roles, parameters).
  static KX_ZNGLOBAL& Scheme(const Settings& more = {}) {
    Settings s{{"CATALYST(1)", "TICL4"}, {"MONOMER(1)", "C2H4"}, {"SEGMON(C2H4)", "SEG-E"}};
    s.insert(s.end(), more.begin(), more.end());
    auto* zn = static_cast<KX_ZNGLOBAL*>(NameStructure(new KX_ZNGLOBAL(true, nullptr), "ZN1", s));
    // The parameter arrays of the types switched on are sized by now.
    kvt::DriveOptions o;
    o.settings = s;
    kvt::Drive(*zn, "ZN1", o);
    return *zn;
  }
  // The polymer model's members that the externals name, the attribute
  // arrays over the kinetics' own sets; the kinetics held as "B1".
  static kvt::DriveReport Drive(Holder& h, KX_ZIEGLERNATTA4& m, const Settings& more = {}) {
    if (!h.model.FindProperty("MWS")) {
      h.AddArray<KX_MOLWEIGHT>("MWS");
      h.Add<KX_ARRAY_IS<KX_POLATTRIBUTES>>("POLSITE").SetDim(m.SITES, m.SITEATTS);
      h.Add<KX_ARRAY_SIS<KX_POLATTRIBUTES>>("POLSITESEG").SetDim(m.SEGMENTS, m.SITES, m.SITESEGATTS);
      h.AddArray<KX_REACTION_MASS>("RI");
      h.Add<KX_ARRAY_IS<KX_POLATTRATES>>("RSITE").SetDim(m.SITES, m.SITEATTS);
      h.Add<KX_ARRAY_SIS<KX_POLATTRATES>>("RSITESEG").SetDim(m.SEGMENTS, m.SITES, m.SITESEGATTS);
      h.Add<KX_TEMPERATURE>("T");
      h.Hold(m);
    }
    kvt::DriveOptions o;
    o.settings = {{"B1.ZN", "ZN1"}};
    o.settings.insert(o.settings.end(), more.begin(), more.end());
    return kvt::Drive(h.model, "H", o);
  }
  static int Count(const KX_ZIEGLERNATTA4& m) { return static_cast<int>(Labels(m).size()); }
};

}  // namespace

TEST_F(ZieglerNattaTest, MembersRegisterInDeclarationOrderWithEachIndexSetBeforeItsArray) {
  KX_GENERICMODEL base(true, nullptr);
  KX_ZIEGLERNATTA4 m(true, nullptr);
  const Names names = OwnMembers(m, MemberNames(base).size());
  ASSERT_EQ(names.size(), 134u);
  EXPECT_EQ(Names(names.begin(), names.begin() + 3), (Names{"CATATTSET", "CATSITEATTSET", "CDSFLOW_SCALE"}));
  EXPECT_EQ(Names(names.begin() + 18, names.begin() + 31),
            (Names{"T_MAX", "T_MIN", "TMOM_SCALE", "ZMOM_SCALE", "MWS", "POLSITE", "POLSITESEG", "RI", "RSITE",
                   "RSITESEG", "T", "ZN", "NSITES"}));
  EXPECT_EQ(Names(names.begin() + 40, names.begin() + 54),
            (Names{"CATSITEATTS", "KX_POLSCALES_SET1", "POLSCALES", "RMIN", "TK", "RGAS", "RATES", "RHOL", "X", "CONC",
                   "RCATSCALAR", "RCATSITE", "CATSCALAR", "CATSITE"}));
  EXPECT_EQ(Names(names.begin() + 54, names.begin() + 58), (Names{"KX_K_SSA_SET1", "K_SSA", "KX_K_SAC_SET1", "K_SAC"}));
  EXPECT_EQ(Names(names.begin() + 108, names.begin() + 111), (Names{"KX_K_ACC_SET1", "K_ACC", "MU0"}));
  EXPECT_EQ(names.back(), "TAU");
  // Declared with each rate constant before its own index set.
  EXPECT_LT(static_cast<void*>(&m.K_SSA), static_cast<void*>(&m.KX_K_SSA_SET1));
  EXPECT_EQ(DescriptionOf(m, "DISTRIBUTION"), "Switch for Polymer MWD");
  EXPECT_EQ(DescriptionOf(m, "T_MAX"), "Temperature upper limit (C)");
  EXPECT_EQ(DescriptionOf(m, "MAX_SITES"), "Moles of catalytic sites per unit mass of catalyst");
  EXPECT_EQ(DescriptionOf(m, "K_CP"), "-");
  EXPECT_STREQ(KX_ZIEGLERNATTA4::KX_ContainerId(), "Model ZIEGLERNATTA4\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model zieglernatta4\tv10"));
}

TEST_F(ZieglerNattaTest, DefaultsReachEveryElementInTheirStatements) {
  Components({"TICL4", "C2H4", "PE"}, "1\"", "SEG-E\"SEG-T\"");
  Scheme();
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  Drive(h, m);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(m.TK.UPPER().v(), 9726.85 + 273.15);
  EXPECT_DOUBLE_EQ(m.TK.LOWER().v(), -253.15 + 273.15);
  EXPECT_DOUBLE_EQ(m.RGAS.v(), 8.31439e-6);
  EXPECT_DOUBLE_EQ(m.RMIN.v(), 1e-5);
  EXPECT_DOUBLE_EQ((*m.TAU)(1).v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.TAU)(1).SCALE().v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.MU1)("C2H4", 1).v(), 0.001);
  EXPECT_DOUBLE_EQ(m.MAX_SITES.v(), 1.0);
  EXPECT_EQ(m.MAX_SITES.SPEC().v(), KX_FIXED);
  EXPECT_EQ(m.NSITES.v(), 1);
  // The scales of the selected attributes, after the rounds of assignments.
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("LSEFLOW").v(), 1e-6);
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("SSMOM").v(), 1.0);
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("SZMOM").v(), 0.001);
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("CPSFLOW").v(), 1e-6);
  // The other segments: SEG-T is neither a monomer's nor the scheme's TDB.
  EXPECT_EQ(m.SEGLIST.v().Strings(), (Names{"SEG-T"}));
  EXPECT_EQ(m.CATSITEATTS.v().Strings(), (Names{"CVSFLOW"}));
  // Each rate constant's own set holds its code whatever the switch.
  EXPECT_EQ(m.KX_K_ATA_SET1.v().Strings(), (Names{"ATA"}));
  // The internal index sets run in both passes, the rest once.
  EXPECT_EQ(CountStatement(24, "H.B1."), 2);
  EXPECT_EQ(CountStatement(52, "H.B1."), 2);
  EXPECT_EQ(CountStatement(106, "H.B1."), 1);
  EXPECT_EQ(CountStatement(66, "H.B1."), 1);  // "SSMOM" selected
  EXPECT_EQ(CountStatement(69, "H.B1."), 0);  // "SSCB" not: no element, no assignment
  // The order of a call: the index sets' pass 0 before the selections they
  // unite (57, 58), their pass 1 after the last statement.
  std::vector<int> order;
  for (const auto& r : kvt::Assignments())
    if (r.target.rfind("H.B1.", 0) == 0 && (r.statement == 24 || r.statement == 57 || r.statement == 106))
      order.push_back(r.statement);
  EXPECT_EQ(order, (std::vector<int>{24, 57, 106, 24}));
}

// Equations added per call: with every switch "No", 1 site, 1 catalyst,
// 1 monomer, 1 polymer and 3 components, 29; then as the formulas of the
// groups add for a switch or a selection.
TEST_F(ZieglerNattaTest, EquationCountsFollowTheSwitchesAndSelections) {
  struct Case {
    Settings scheme;
    Settings model;
    const char* catalystAttributes;
    int equations;
  };
  const char* usual = "CDSFLOW\"CPSFLOW\"CVSFLOW\"";
  const std::vector<Case> cases{
      {{}, {}, usual, 29},
      // propagation: |SITES| x |MONSET|^2 rate constants, hidden or not
      {{{"REACTION(PROPAGATION)", "Yes"}}, {}, usual, 30},
      {{{"REACTION(PROPAGATION)", "Hide"}}, {}, usual, 30},
      {{{"REACTION(PROPAGATION)", "hide"}}, {}, usual, 30},
      // the TAU equation of the site
      {{}, {{"B1.DISTRIBUTION", "On"}}, usual, 30},
      // inhibited sites: |SITES| x (1 + 2 |CATSET|)
      {{}, {}, "CDSFLOW\"CISFLOW\"CPSFLOW\"CVSFLOW\"", 32},
      // no catalyst attribute: none of the five statements of each catalyst
      {{}, {}, "", 24},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components({"TICL4", "C2H4", "PE"});
    Select("LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\"", c.catalystAttributes);
    Scheme(c.scheme);
    Holder h;
    KX_ZIEGLERNATTA4 m(true, nullptr);
    Drive(h, m, c.model);
    EXPECT_EQ(Count(m), c.equations) << (c.scheme.empty() ? "" : c.scheme[0].second) << c.catalystAttributes;
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

namespace {
void Set(KX_VarParam& v, double x) { v.SetNumericValue(x); }
}  // namespace

// The Arrhenius rate constant K = 3600 K0 exp(-(AE/RGAS)(1/TK - 1/TR)), 1/h,
// stated as is where the type has no scale (spontaneous site activation)
// and multiplied through by 1e-6 where it has one (chain initiation).
// Reference: K0 1e-3 1/s, AE 0.03 GJ/kmol, TK 343.15 K, TR 333.15 K,
// RGAS 8.31439e-6 GJ/kmol/K:
//   python3 -c "import math; print('%.10g' % (3600*1e-3*math.exp(-(0.03/8.31439e-6)*(1/343.15-1/333.15))))"
//   4.936001949
TEST_F(ZieglerNattaTest, RateConstantsFollowTheArrheniusLawOrAreZeroWhenHidden) {
  const double reference = 4.936001949;
  KX_ZNGLOBAL& zn = Scheme({{"REACTION(ACT-SPON)", "Yes"}, {"REACTION(CHAIN-INI)", "Yes"}});
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  Drive(h, m);
  ASSERT_EQ(AllDiagnostics(), "");
  for (auto* k0 : {&(*zn.K0_SSA)("SSA", 1, "TICL4"), &(*zn.K0_CI)("CI", 1, "C2H4")}) Set(*k0, 1e-3);
  for (auto* ae : {&(*zn.AE_SSA)("SSA", 1, "TICL4"), &(*zn.AE_CI)("CI", 1, "C2H4")}) Set(*ae, 0.03);
  for (auto* tr : {&(*zn.TR_SSA)("SSA", 1, "TICL4"), &(*zn.TR_CI)("CI", 1, "C2H4")}) Set(*tr, 333.15);
  Set(m.TK, 343.15);
  Set((*m.K_SSA)("SSA", 1, "TICL4"), reference);
  Set((*m.K_CI)("CI", 1, "C2H4"), reference);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn5"), 0.0, 1e-9);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn15"), 0.0, 1e-15);
  // One per cent off is seen.
  Set((*m.K_SSA)("SSA", 1, "TICL4"), 1.01 * reference);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn5"), 0.01 * reference, 1e-9);
  // The scaled law as sent, node by node.
  EXPECT_EQ(WithLabel(m, "KX_Eqn15"),
            (Names{"1e-06 * H.B1.K_CI(\"CI\",1,\"C2H4\") - 0.0036 * (ZN1.K0_CI(\"CI\",1,\"C2H4\") * "
                   "exp(-(ZN1.AE_CI(\"CI\",1,\"C2H4\") / H.B1.RGAS * (1 / H.B1.TK - 1 / "
                   "ZN1.TR_CI(\"CI\",1,\"C2H4\")))))"}));
  std::vector<std::string> prefix;
  for (const auto& e : m.SentEquations())
    if (e.label == "KX_Eqn15" || e.label == "KX_Eqn5") prefix.push_back(Prefix(e.tree, "H.B1"));
  // Prefix order with EOp codes: the int 3600 where the type has no scale,
  // the doubles 1e-06 and 0.0036 where it has; the two 1s are ints.
  EXPECT_EQ(prefix, (Names{"20 K_SSA(SSA,1,TICL4) 21 3600(int) 21 ZN1.K0_SSA(SSA,1,TICL4) 36 15 21 22 "
                           "ZN1.AE_SSA(SSA,1,TICL4) RGAS 20 22 1(int) TK 22 1(int) ZN1.TR_SSA(SSA,1,TICL4)",
                           "20 21 1e-06 K_CI(CI,1,C2H4) 21 0.0036 21 ZN1.K0_CI(CI,1,C2H4) 36 15 21 22 "
                           "ZN1.AE_CI(CI,1,C2H4) RGAS 20 22 1(int) TK 22 1(int) ZN1.TR_CI(CI,1,C2H4)"}));
}

// One site, one monomer, propagation and chain transfer to monomer: at the
// steady state of the live chains (first moment mu1 = mu0/(1 - p), p =
// kp/(kp + ktr) the propagation probability) the chain and segment-moment
// rates of the polymer are those of the most-probable distribution:
// lambda1/lambda0 = 1/(1 - p), lambda2/lambda0 = (1 + p)/(1 - p)^2
// (Flory's distribution, closed form).
TEST_F(ZieglerNattaTest, MomentRatesOfPropagationWithTransferAreThoseOfTheMostProbableDistribution) {
  KX_ZNGLOBAL& zn = Scheme({{"REACTION(PROPAGATION)", "Yes"}, {"REACTION(CHAT-MON)", "Yes"}});
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  Drive(h, m);
  ASSERT_EQ(AllDiagnostics(), "");
  const double kp = 1000.0, ktr = 10.0, monomer = 2.0, mu0 = 1e-4;  // 1/h, kmol/m3
  const double p = kp / (kp + ktr);
  const double mu1 = mu0 / (1.0 - p);
  Set((*zn.ORD_CP)("CP", 1, "C2H4", "C2H4"), 1.0);
  Set((*zn.ORD_CTM)("CTM", 1, "C2H4", "C2H4"), 1.0);
  Set((*m.K_CP)("CP", 1, "C2H4", "C2H4"), kp);
  Set((*m.K_CTM)("CTM", 1, "C2H4", "C2H4"), ktr);
  Set((*m.CONC)("C2H4"), monomer);
  Set((*m.MU0)("C2H4", 1), mu0);
  Set((*m.MU1)("C2H4", 1), mu1);
  Set((*m.FEG)("C2H4", 1), 1.0);
  Set((*m.ALPHA)("C2H4", 1), ktr * monomer);
  Set(m.FTDBS, 0.0);
  const double chains = ktr * monomer * mu0;  // dead chains made, kmol/m3/h
  auto& rsite = Member<KX_ARRAY_IS<KX_POLATTRATES>>(h, "RSITE");
  auto& rsiteseg = Member<KX_ARRAY_SIS<KX_POLATTRATES>>(h, "RSITESEG");
  Set(rsite(1, "SZMOM"), chains / 0.001);
  Set(rsite(1, "SSMOM"), chains * (1.0 + p) / ((1.0 - p) * (1.0 - p)) / 1.0);
  Set(rsiteseg("SEG-E", 1, "SSFLOW"), chains / (1.0 - p) / 0.001);
  Set(rsiteseg("SEG-E", 1, "LSEFLOW"), 0.0);
  Set(rsiteseg("SEG-E", 1, "LSSFLOW"), 0.0);
  for (const char* label : {"KX_Eqn86", "KX_Eqn88", "KX_Eqn90", "KX_Eqn91", "KX_Eqn94", "KX_Eqn95"})
    EXPECT_NEAR(ResidualOf(m, label), 0.0, 1e-12) << label;
  // A live distribution off its steady state is seen.
  Set((*m.MU1)("C2H4", 1), 1.1 * mu1);
  EXPECT_GT(std::fabs(ResidualOf(m, "KX_Eqn95")), 1e-6);
  EXPECT_GT(std::fabs(ResidualOf(m, "KX_Eqn90")), 1e-9);
}

// Co-catalyst poisoning makes the byproduct from the co-catalyst and the
// poison: with the byproduct's mass that of the two, the polymer gains
// nothing and the component mass rates add up to zero.
TEST_F(ZieglerNattaTest, CocatalystPoisoningConservesMass) {
  Components({"TICL4", "C2H4", "PE", "TEA", "CO", "BP"});
  Scheme({{"NCOCAT", "1"},
          {"COCATALYST(1)", "TEA"},
          {"NPOI", "1"},
          {"POISON(1)", "CO"},
          {"NBYP", "1"},
          {"BYPRODUCT(1)", "BP"},
          {"REACTION(COCAT-POISON)", "Yes"}});
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  Drive(h, m);
  ASSERT_EQ(AllDiagnostics(), "");
  auto& mws = Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS");
  const std::map<std::string, double> mw{{"TICL4", 189.7}, {"C2H4", 28.05}, {"PE", 28.05},
                                         {"TEA", 114.17},  {"CO", 28.01},   {"BP", 142.18}};
  for (const auto& [name, value] : mw) Set(mws(name.c_str()), value);
  const double k = 50.0, tea = 0.2, co = 0.01;
  const double r = k * co * tea;  // kmol/m3/h
  Set((*m.K_CCP)("CCP", "TEA", "CO"), k);
  Set((*m.CONC)("TEA"), tea);
  Set((*m.CONC)("CO"), co);
  Set((*m.RATES)("TEA"), -r);
  Set((*m.RATES)("CO"), -r);
  Set((*m.RATES)("BP"), r);
  Set(m.RPOLY, 0.0);
  const double corr = -r * mw.at("TEA") - r * mw.at("CO") + r * mw.at("BP");
  Set(m.CORR, corr);
  const double polymer = -corr / mw.at("PE");
  Set((*m.RATES)("PE"), polymer);
  for (const char* label : {"KX_Eqn63", "KX_Eqn67", "KX_Eqn68", "KX_Eqn71", "KX_Eqn72", "KX_Eqn73"})
    EXPECT_NEAR(ResidualOf(m, label), 0.0, 1e-9) << label;
  double total = 0.0;
  for (const auto& [name, value] : mw) total += (*m.RATES)(name.c_str()).v() * value;
  EXPECT_NEAR(total, 0.0, 1e-9);
  EXPECT_NEAR(polymer, 0.0, 1e-3 * r);
}

// Every reaction type switched on, two sites, two monomers, every attribute
// selected and the distribution switched on: the count the groups' formulas
// give, each statement in its group, and nothing for the host to report
// (every element named exists; what is announced is what is sent).
TEST_F(ZieglerNattaTest, AFullSchemeStatesEveryStatementInItsGroup) {
  Components({"TICL4", "TEA", "C2H4", "C3H6", "H2", "PE"}, "2\"", "SEG-E\"SEG-P\"SEG-T\"");
  Select("LSEFLOW\"LSSFLOW\"SSFLOW\"SZMOM\"SSMOM\"LSSMOM\"STMOM\"SATFLOW\"SLCB\"",
         "CPSFLOW\"CDSFLOW\"CVSFLOW\"CISFLOW\"");
  Settings scheme{{"NCOCAT", "1"},        {"COCATALYST(1)", "TEA"},  {"NMON", "2"},
                  {"MONOMER(2)", "C3H6"}, {"SEGMON(C3H6)", "SEG-P"}, {"NH2", "1"},
                  {"HYDROGEN(1)", "H2"},  {"TDB", "SEG-T"}};
  for (const char* name : sweep::kZieglerNattaReactions)
    scheme.emplace_back(std::string("REACTION(") + name + ")", "Yes");
  Scheme(scheme);
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  const auto report = Drive(h, m, {{"B1.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  // S 2 sites, C 1 catalyst, CC 1 co-catalyst, H 1 hydrogen, M 2 monomers,
  // Y 1 polymer, T 1 terminal-double-bond segment, 6 components:
  //   1 (1) + 6 (2) + 0 (3)
  //   + 68 rate constants (4-31: SSA 2, SAC 2, SAH 2, SAM 4, CI 4, CP 8,
  //     CTM 8, CTC 4, CTH 4, SCT 4, SDC 2, SDM 4, SDH 2, SSD 2, SIH 2,
  //     SRH 2, TDB 4, ATA 8)
  //   + 1 + 1 + 1 + 2 (33, 34, 35, 41) + 2 (42) + 2 (43, 44) + 1 (45)
  //   + 2 (46) + C (3 + 2 S) = 7 (47) + S (1 + 2 C) = 6 (48) + 2 (49) + 0 (50)
  //   + S (M (4 + 3 Y) + Y (2 + 1 + 1) + 1 + 1 + 1) = 42 (51)
  //   + 1 + T S 2 + S T = 7 (52) + 6 (53)  = 157
  EXPECT_EQ(Count(m), 157);
  const auto labels = Labels(m);
  const auto count = [&](const char* label) { return std::count(labels.begin(), labels.end(), label); };
  EXPECT_EQ(count("KX_Eqn17"), 8);  // propagation, every ordered monomer pair at each site
  EXPECT_EQ(count("KX_Eqn75"), 2);  // one catalyst: its share is 1
  EXPECT_EQ(count("KX_Eqn87"), 4);  // per site, monomer and polymer
  EXPECT_EQ(count("KX_Eqn93"), 2);  // "LSSMOM"
  EXPECT_EQ(count("KX_Eqn96"), 2);  // "STMOM"
  EXPECT_EQ(count("KX_Eqn98"), 2);  // TAU
  EXPECT_EQ(count("KX_Eqn99"), 2);  // "SLCB" with the terminal double bonds
  EXPECT_EQ(count("KX_Eqn100"), 0);
  EXPECT_EQ(count("KX_Eqn102"), 4);  // the TDB segment's other attributes
  EXPECT_EQ(count("KX_Eqn103"), 2);
  // Group 51 runs site by site, its monomer statements monomer by monomer.
  const auto first = std::find(labels.begin(), labels.end(), "KX_Eqn86");
  ASSERT_NE(first, labels.end());
  EXPECT_EQ(Names(first, first + 8),
            (Names{"KX_Eqn86", "KX_Eqn87", "KX_Eqn88", "KX_Eqn89", "KX_Eqn90", "KX_Eqn91", "KX_Eqn86", "KX_Eqn87"}));
  // "LSSMOM" reads the segment moment "SSMOM" of every site, with its scale.
  const auto lssmom = WithLabel(m, "KX_Eqn93");
  ASSERT_FALSE(lssmom.empty());
  EXPECT_NE(lssmom[0].find("POLSITE(2,\"SSMOM\")"), std::string::npos);
  EXPECT_NE(lssmom[0].find("POLSCALES(\"SSMOM\")"), std::string::npos);
  EXPECT_EQ(lssmom[0].find("\"SMOM\""), std::string::npos);
  EXPECT_EQ(report.equations, Count(m));
  // No equation-level IF and no procedure call: every choice is structural.
  EXPECT_EQ(report.conditions, 0);
  EXPECT_EQ(report.procedureCalls, 0);
}

// Each site's statements name "LSEFLOW", "LSSFLOW" and "SSFLOW" on every
// monomer's segment and "SZMOM" and "SSMOM" (with "STMOM" also "LSSMOM") on
// every polymer: where the selections or the segments lack one, the
// statements naming it are left out, and the report names what is lacking.
TEST_F(ZieglerNattaTest, SiteStatementsLeftOutForLackingAttributesAreReported) {
  const std::string monomers = "H.B1: every site, for each monomer's segment, names ";
  const std::string polymers = "H.B1: every site, for each polymer, names ";
  const struct {
    const char* attributes;
    const char* segments;  // the list's once the scheme has taken SEG-E for C2H4
    std::string report;
    Settings scheme = {};
  } cases[] = {
      {"LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\"", "SEG-E\"", ""},
      {"LSEFLOW\"SSMOM\"SZMOM\"", "SEG-E\"",
       monomers + "{LSSFLOW, SSFLOW}, which SITESEGATTS does not hold: the equations that name them are left out\n"},
      {"LSEFLOW\"LSSFLOW\"SSFLOW\"STMOM\"SZMOM\"", "SEG-E\"",
       polymers + "{LSSMOM, SSMOM}, which SITEATTS does not hold: the equations that name them are left out\n"},
      {"LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\"", "SEG-X\"",
       "H.B1: the scheme's monomers {C2H4} have no segment among SEGMENTS (SEGMON): their site-segment attribute "
       "rates and live-chain moments are left out\n"},
      // a second monomer given no segment at all
      {"LSEFLOW\"LSSFLOW\"SSFLOW\"SSMOM\"SZMOM\"",
       "SEG-E\"",
       "H.B1: the scheme's monomers {C3H6} have no segment among SEGMENTS (SEGMON): their site-segment attribute "
       "rates and live-chain moments are left out\n",
       {{"NMON", "2"}, {"MONOMER(2)", "C3H6"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.attributes) + " " + c.segments);
    kvt::ResetSession();
    Components({"TICL4", "C2H4", "C3H6", "PE"});
    Select(c.attributes, "CDSFLOW\"CPSFLOW\"CVSFLOW\"");
    Scheme(c.scheme);
    Components({"TICL4", "C2H4", "C3H6", "PE"}, "1\"", c.segments);
    Select(c.attributes, "CDSFLOW\"CPSFLOW\"CVSFLOW\"");
    Holder h;
    KX_ZIEGLERNATTA4 m(true, nullptr);
    Drive(h, m);
    EXPECT_EQ(AllDiagnostics(), c.report);
  }
}

// The scheme gives its parameters over its own sites, while the site loops
// walk the model's: at a site the scheme does not have, the equations that
// read none of the scheme's parameters there are stated, those written at
// the site that read one are left out, the sums over the sites keep their
// equation without that site's terms, and the report names the site and
// says so.
TEST_F(ZieglerNattaTest, SitesBeyondTheSchemesKeepTheEquationsThatReadNoSchemeParameter) {
  KX_ZNGLOBAL& zn = Scheme({{"REACTION(PROPAGATION)", "Yes"}});
  ASSERT_EQ(zn.SITES.v().SetSize(), 1);
  kvt::DefineComponentList("Two sites", {"TICL4", "C2H4", "PE"});
  kvt::SetComponentListOption("Two sites", "POLYMER", KX_StrSetValue("PE\""));
  kvt::SetComponentListOption("Two sites", "SEGMENTS", KX_StrSetValue("SEG-E\""));
  kvt::SetComponentListOption("Two sites", "POLY-ATT", KX_StrSetValue("LSEFLOW\"LSSFLOW\"SSFLOW\""));
  kvt::SetComponentListOption("Two sites", "SITES", KX_StrSetValue("2\""));
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  KX_Value list("Two sites", 1, 100, 0);
  m.ComponentList.Assign(&list);
  Drive(h, m);
  const std::string diagnostics = AllDiagnostics();
  EXPECT_EQ(diagnostics.find("has no element"), std::string::npos) << diagnostics;
  EXPECT_NE(diagnostics.find("SITES holds 2, which the scheme ZN names has no parameters for; at those sites the "
                             "rate constants' laws and the equations that read the scheme's orders or fractions "
                             "there are left out, and the sums over the sites (the component rates, the catalysts' "
                             "potential and dead sites) keep their equations without those sites' terms"),
            std::string::npos)
      << diagnostics;
  EXPECT_EQ(m.SITES.v().SetSize(), 2);
  const auto labels = Labels(m);
  const struct {
    const char* label;
    long count;
  } sent[] = {
      {"KX_Eqn17", 1},  // the propagation's Arrhenius law reads the scheme's parameters at the site
      {"KX_Eqn70", 2},  // SUMCVS, CAS, FEG: the model's own members alone
      {"KX_Eqn84", 2}, {"KX_Eqn92", 2}, {"KX_Eqn86", 2},  // ALPHA: no reaction type it sums over is in use
      {"KX_Eqn87", 2}, {"KX_Eqn88", 1},  // the live chains' rate reads the propagation's order at the site
  };
  for (const auto& e : sent) EXPECT_EQ(std::count(labels.begin(), labels.end(), e.label), e.count) << e.label;
  for (const auto& e : WithLabel(m, "KX_Eqn88")) EXPECT_EQ(e.find("ORD_CP(\"CP\",2"), std::string::npos) << e;
  // The monomer's rate sums the propagation over the scheme's site alone.
  const std::vector<std::string> monomer = WithLabel(m, "KX_Eqn69");
  ASSERT_EQ(monomer.size(), 1u);
  EXPECT_NE(monomer[0].find("MU0(\"C2H4\",1)"), std::string::npos) << monomer[0];
  EXPECT_EQ(monomer[0].find("MU0(\"C2H4\",2)"), std::string::npos) << monomer[0];
}

// Two polymer components: the MU0, MU1 and "LSSFLOW" statements are kept
// one per polymer, as the model states them (with several polymers they
// state the same moment more than once), and so are the site-attribute rates.
// The long-chain branches' rate keeps an equation at every site: the
// terminal-double-bond propagation's where its segment is one of the
// polymer's with its "SSFLOW", else 0 (a scheme's segment that the list does
// not have, or no segment flow).
TEST_F(ZieglerNattaTest, TheLongChainBranchesRateHasAnEquationWhateverTheTerminalDoubleBondSegment) {
  const struct {
    const char* tdb;
    const char* polymerAttributes;
    const char* label;
  } cases[] = {
      {"SEG-E", "LSEFLOW\"LSSFLOW\"SSFLOW\"SLCB\"", "KX_Eqn99"},
      {"SEG-X", "LSEFLOW\"LSSFLOW\"SSFLOW\"SLCB\"", "KX_Eqn100"},
      {"SEG-E", "LSEFLOW\"SLCB\"", "KX_Eqn100"},
      {"", "LSEFLOW\"LSSFLOW\"SSFLOW\"SLCB\"", "KX_Eqn100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tdb) + " " + c.polymerAttributes);
    kvt::ResetSession();
    Components({"TICL4", "C2H4", "PE"});
    Select(c.polymerAttributes, "CDSFLOW\"CPSFLOW\"CVSFLOW\"");
    Settings more = {{"REACTION(PROPAGATION)", "Yes"}, {"REACTION(TDB-POLY)", "Yes"}};
    if (*c.tdb) more.push_back({"TDB", c.tdb});
    Scheme(more);
    Holder h;
    KX_ZIEGLERNATTA4 m(true, nullptr);
    Drive(h, m);
    const auto labels = Labels(m);
    const long branches99 = std::count(labels.begin(), labels.end(), "KX_Eqn99");
    const long branches100 = std::count(labels.begin(), labels.end(), "KX_Eqn100");
    EXPECT_EQ(branches99 + branches100, 1) << "one rate equation for the one site";
    EXPECT_EQ(std::string(c.label) == "KX_Eqn99" ? branches99 : branches100, 1);
  }
}

TEST_F(ZieglerNattaTest, EveryPolymerStatesItsOwnMomentAndRateEquations) {
  Components({"TICL4", "C2H4", "PE", "PP"});
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("PE\"PP\""));
  Scheme();
  Holder h;
  KX_ZIEGLERNATTA4 m(true, nullptr);
  Drive(h, m);
  EXPECT_EQ(AllDiagnostics(), "");
  // 29 + 1 (2) + 1 (45) + S (M 3 + 2) more in 51 + 1 (53)
  EXPECT_EQ(Count(m), 37);
  const auto labels = Labels(m);
  for (const char* label : {"KX_Eqn87", "KX_Eqn89", "KX_Eqn90", "KX_Eqn94", "KX_Eqn95", "KX_Eqn73"})
    EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 2) << label;
}
