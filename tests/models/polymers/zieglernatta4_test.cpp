// The Ziegler-Natta kinetics: its members in registration order, its
// default assignments, the equations it states under the scheme's switches
// and the attribute selections (their number, labels, groups and trees),
// and residuals at states computed by hand: the Arrhenius rate constant,
// the dead-polymer moments of a most-probable distribution, the mass
// balance with co-catalyst poisoning.
#include "models/polymers/zieglernatta4.h"

#include <cmath>

#include "models/polymers/znglobal.h"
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
  // The scales of the selected attributes, in the first call already.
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
  EXPECT_EQ(CountStatement(24), 2);
  EXPECT_EQ(CountStatement(52), 2);
  EXPECT_EQ(CountStatement(106), 1);
  EXPECT_EQ(CountStatement(66), 1);  // "SSMOM" selected
  EXPECT_EQ(CountStatement(69), 0);  // "SSCB" not: no element, no assignment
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
