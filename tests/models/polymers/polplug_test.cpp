// The plug-flow polymer kinetics, with and without the liquid volume, driven
// inside a holder that supplies their externals: members, the submodel the
// options choose, the reaction procedure of the sites, the links to the
// free-radical and Ziegler-Natta submodels, a submodel missing, and the
// molar rates solved from the mass rates.
#include "models/polymers/polplug.h"

#include <cmath>

#include "models/polymers/frglobal.h"
#include "models/polymers/frglobal2.h"
#include "models/polymers/polplugpde.h"
#include "models/polymers/znglobal.h"
#include "test_support.h"

using namespace testing_support;

namespace {

using Names = std::vector<std::string>;

template <class M>
struct Plug;
template <>
struct Plug<KX_POLPLUG> {
  using FrScheme = KX_FRGLOBAL;
  static constexpr const char* kFrClass = "KX_FREERADICAL";
  static constexpr bool kVolume = true;
  // The call-site numbers of KX_Eqn2 to KX_Eqn5.
  static inline const std::vector<int> kSites{149410040, 149410808, 149409976, 149409400};
};
template <>
struct Plug<KX_POLPLUGPDE> {
  using FrScheme = KX_FRGLOBAL2;
  static constexpr const char* kFrClass = "KX_FREERADICAL2";
  static constexpr bool kVolume = false;
  static inline const std::vector<int> kSites{149414520, 149413496, 149414776, 149414456};
};

// The container's sets, as set literals ("A\"B\"").
struct Sets {
  const char* atts = "";
  const char* catalyst = "";
  const char* catatts = "";
  const char* catsiteatts = "";
  const char* polymer = "";
  const char* segatts = "";
  const char* segments = "";
  const char* siteatts = "";
  const char* sitesegatts = "";
  const char* sites = "";        // integers
  const char* reactionset = "";  // integers
};

// The list selects no site attribute: the Ziegler-Natta kinetics leave out
// their site statements and say so.
const char* const kSiteStatementsLeftOut =
    "H.B1.ZN(1): every site, for each monomer's segment, names {LSEFLOW, LSSFLOW, SSFLOW}, which SITESEGATTS does "
    "not hold: the equations that name them are left out\n"
    "H.B1.ZN(1): every site, for each polymer, names {SSMOM, SZMOM}, which SITEATTS does not hold: the equations "
    "that name them are left out\n";

// A component list: a monomer, its polymer, catalysts, on
// one site with the catalyst attributes selected.
void Components(const Names& names, const char* polymer = "PE\"", const char* segments = "SEG-E\"") {
  kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_StrSetValue("1\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue(polymer));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue(segments));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CATA-ATT", KX_StrSetValue("CDSFLOW\"CPSFLOW\"CVSFLOW\""));
}

// One model inside a holder of the members its externals name, over the
// schemes "ZN1" (monomer C2H4, catalysts TICL3 and TICL4 unless a test
// says) and "FR1".
template <class M>
struct Rig {
  Holder h;
  M m{true, nullptr};
  std::unique_ptr<Driven<M>> d;
  Names catalysts{"TICL3", "TICL4"};  // of the scheme "ZN1"
  bool monomer = true;                // C2H4, of segment SEG-E

  void Schemes() {
    Settings zn{{"NCAT", std::to_string(catalysts.size())}};
    if (monomer)
      zn.insert(zn.end(), {{"MONOMER(1)", "C2H4"}, {"SEGMON(C2H4)", "SEG-E"}});
    else
      zn.emplace_back("NMON", "0");
    for (std::size_t k = 0; k < catalysts.size(); ++k)
      zn.emplace_back("CATALYST(" + std::to_string(k + 1) + ")", catalysts[k]);
    KX_StructureType* s = NameStructure(new KX_ZNGLOBAL(true, nullptr), "ZN1", zn);
    kvt::DriveOptions o;
    o.settings = zn;
    kvt::Drive(*s, "ZN1", o);
    NameStructure(new typename Plug<M>::FrScheme(true, nullptr), "FR1", {});
  }
  // The holder's members with the sets given; the model driven as "B1" with
  // its options and further settings.
  Driven<M>& Drive(const Sets& sets, const char* kinetics, const char* method, const Settings& more = {}) {
    Schemes();
    kx::Assigner a(h.model, 1, 1);
    const auto strings = [&](const char* name, const char* literal) -> KX_STRINGSET& {
      auto& set = h.Add<KX_STRINGSET>(name);
      a(1, set, KX_StrSetValue(literal));
      return set;
    };
    const auto numbers = [&](const char* name, const char* literal) -> KX_INTEGERSET& {
      auto& set = h.Add<KX_INTEGERSET>(name);
      a(1, set, KX_IntSetValue(literal));
      return set;
    };
    strings("ATTS", sets.atts);
    strings("CATALYST", sets.catalyst);
    strings("CATATTS", sets.catatts);
    strings("CATSITEATTS", sets.catsiteatts);
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.AddArray<KX_MOLWEIGHT>("MWSEGS");
    h.Add<KX_POLKINETICSTYPE>("POLKINETICS");
    h.Add<KX_POLKINETICSMETHOD>("POLMETHOD");
    strings("POLYMER", sets.polymer);
    KX_INTEGERSET& reactions = numbers("REACTIONSET", sets.reactionset);
    h.Add<KX_ARRAY_I<KX_STRINGPARAMETER>>("REACTIONS").SetDim(reactions);
    strings("SEGATTS", sets.segatts);
    strings("SEGMENTS", sets.segments);
    strings("SITEATTS", sets.siteatts);
    numbers("SITES", sets.sites);
    strings("SITESEGATTS", sets.sitesegatts);
    h.Add<KX_VOLUME>("VL");  // offered; only KX_POLPLUG has a VL of its own
    h.Hold(m);
    Settings s{{"POLKINETICS", kinetics}, {"POLMETHOD", method}, {"B1.OPENZN", "ZN1"}, {"B1.OPENFR", "FR1"}};
    s.insert(s.end(), more.begin(), more.end());
    d.reset(new Driven<M>(h.model, m, s));
    return *d;
  }
  // The labels of group 2's equations as sent (procedure equations left out).
  Names Group2() const {
    Names out;
    for (const auto& e : m.SentEquations())
      if (e.group - d->groupBase == 2 && !e.procedure) out.push_back(e.label);
    return out;
  }
  // The model's own sent equations of one label, in prefix form.
  Names TreesOf(const std::string& label) const {
    Names out;
    for (const auto& t : d->Trees())
      if (t.rfind(label + " ", 0) == 0) out.push_back(t);
    return out;
  }
};

// How many assignments statement n recorded for the target.
std::size_t RecordsOf(int statement, const std::string& target) {
  std::size_t n = 0;
  for (const auto& a : kvt::Assignments()) n += a.statement == statement && a.target == target ? 1 : 0;
  return n;
}

template <class M>
class PolPlugTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"C2H4", "PE", "TICL3", "TICL4"});
  }
};
using PlugTypes = ::testing::Types<KX_POLPLUG, KX_POLPLUGPDE>;
TYPED_TEST_SUITE(PolPlugTest, PlugTypes);

const Names kMembers = {
    "T_MAX",       "T_MIN",       "ATTS",       "CATALYST",  "CATATTS",     "CATSITEATTS", "MWS",      "MWSEGS",
    "POLKINETICS", "POLMETHOD",   "POLYMER",    "REACTIONS", "REACTIONSET", "SEGATTS",     "SEGMENTS", "SITEATTS",
    "SITES",       "SITESEGATTS", "POLSCALAR",  "RSCALAR",   "POLSEG",      "RSEG",        "RI",       "POLSITE",
    "RSITE",       "POLSITESEG",  "RSITESEG",   "CATSCALAR", "RCATSCALAR",  "CATSITE",     "RCATSITE", "RATEPOL",
    "T",           "P",           "Z",          "VL",        "RHOL",        "MW",          "OPENZN",   "OPENFR",
    "KX_ZN_SET1",  "ZN",          "KX_FR_SET1", "FR"};

}  // namespace

TEST(PolPlugIdentityTest, MembersInRegistrationOrder) {
  const std::size_t base = MemberNames(KX_GENERICMODEL(true, nullptr)).size();
  KX_POLPLUG m(true, nullptr);
  KX_POLPLUGPDE pde(true, nullptr);
  EXPECT_EQ(OwnMembers(m, base), kMembers);
  Names withoutVolume;
  for (const auto& n : kMembers)
    if (n != "MWSEGS" && n != "VL") withoutVolume.push_back(n);
  EXPECT_EQ(OwnMembers(pde, base), withoutVolume);
  ASSERT_EQ(withoutVolume.size(), 42u);
  const std::pair<const char*, const char*> described[] = {
      {"T_MAX", "Temperature upper limit (C)"},
      {"RATEPOL", "Polymer rates of reactions"},
      {"T", "Temperature"},
      {"P", "Pressure"},
      {"Z", "Mixture mole fraction"},
      {"RHOL", "Liquid molar density"},
      {"MW", "-"},
      {"POLKINETICS", "-"},
  };
  for (const auto& d : described) {
    EXPECT_EQ(DescriptionOf(m, d.first), d.second) << d.first;
    EXPECT_EQ(DescriptionOf(pde, d.first), d.second) << d.first;
  }
  EXPECT_EQ(DescriptionOf(m, "VL"), "Liquid volume");
  EXPECT_STREQ(KX_POLPLUG::KX_ContainerId(), "Model POLPLUG\tV10");
  EXPECT_STREQ(KX_POLPLUGPDE::KX_ContainerId(), "Model POLPLUGPDE\tV10");
  EXPECT_TRUE(pde.ContainerDerivesFrom("model polplugpde\tV10"));
}

// The submodel follows the options (compared ignoring case) and takes the
// scheme the model's reference names; the temperature's bounds and an even
// composition are the model's defaults.
TYPED_TEST(PolPlugTest, SubmodelFollowsTheOptions) {
  struct Case {
    const char* kinetics;
    const char* method;
    std::vector<int> zn, fr;
  } cases[] = {
      {"Zeigler Natta", "Equation", {1}, {}}, {"zeigler NATTA", "EQUATION", {1}, {}},
      {"Free-Radical", "equation", {}, {1}},  {"Free-Radical", "Procedure", {}, {}},
      {"Zeigler Natta", "procedure", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kinetics) + " / " + c.method);
    kvt::ResetSession();
    Components({"C2H4", "PE", "TICL3", "TICL4"});
    Rig<TypeParam> r;
    r.Drive({}, c.kinetics, c.method);
    EXPECT_EQ(AllDiagnostics(), c.zn.empty() ? "" : kSiteStatementsLeftOut);
    EXPECT_EQ(Elements(r.m.KX_ZN_SET1.v()), c.zn);
    EXPECT_EQ(Elements(r.m.KX_FR_SET1.v()), c.fr);
    // Statements 8 and 9 name each submodel's scheme.
    const std::string zn = c.zn.empty() ? "" : static_cast<KX_StructureType&>(*(*r.m.ZN)(1).ZN).v().v();
    const std::string fr = c.fr.empty() ? "" : static_cast<KX_StructureType&>(*(*r.m.FR)(1).FR).v().v();
    EXPECT_EQ(zn, c.zn.empty() ? "" : "ZN1");
    EXPECT_EQ(fr, c.fr.empty() ? "" : "FR1");
    EXPECT_EQ(RecordsOf(8, "H.B1.ZN(1).ZN"), c.zn.size());
    EXPECT_EQ(RecordsOf(9, "H.B1.FR(1).FR"), c.fr.size());
    EXPECT_DOUBLE_EQ(r.m.T.UPPER().v(), 9726.85);
    EXPECT_DOUBLE_EQ(r.m.T.LOWER().v(), -253.15);
    for (const char* name : {"C2H4", "PE", "TICL3", "TICL4"}) EXPECT_DOUBLE_EQ((*r.m.Z)(name).v(), 0.25) << name;
  }
}

// The sites choose the reaction procedure: none, the scalar and segment
// attributes; sites with catalyst attributes, Ziegler-Natta sites; else
// ionic sites. Each molar rate has its equation in group 1.
TYPED_TEST(PolPlugTest, SitesChooseTheReactionProcedure) {
  const auto& sites = Plug<TypeParam>::kSites;
  struct Case {
    const char* name;
    const char* sites;
    const char* catatts;
    std::string call;
    int equations;  // the mass rates of the four components, and the catalyst attribute's rate
  } cases[] = {
      {"no sites", "", "", "KX_Eqn2 g2 KXProc_PREACTIONP_MOL site " + std::to_string(sites[0]), 4},
      {"no sites, catalyst attributes", "", "CPSFLOW\"",
       "KX_Eqn2 g2 KXProc_PREACTIONP_MOL site " + std::to_string(sites[0]), 4},
      {"sites and catalyst attributes", "1\"", "CPSFLOW\"",
       "KX_Eqn3 g2 KXProc_PREACTIONPZN_MOL site " + std::to_string(sites[1]), 5},
      {"sites alone", "1\"", "", "KX_Eqn4 g2 KXProc_PREACTIONPIO_MOL site " + std::to_string(sites[2]), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    Components({"C2H4", "PE", "TICL3", "TICL4"});
    Rig<TypeParam> r;
    Sets sets;
    sets.sites = c.sites;
    sets.catatts = c.catatts;
    r.Drive(sets, "Free-Radical", "procedure");
    EXPECT_EQ(AllDiagnostics(), "");
    const Names calls = r.d->Calls();
    ASSERT_EQ(calls.size(), 1u);
    const std::string eq = "eq" + std::to_string(c.equations);
    EXPECT_EQ(calls[0], c.call + " mode 0 " + eq);
    const std::string nz = Plug<TypeParam>::kVolume ? "nz4" : "nz3";
    Names announced(4, "KX_Eqn1 g1 " + nz);
    announced.push_back(calls[0].substr(0, 7) + " g2 " + eq);
    EXPECT_EQ(r.d->Announced(), announced);
    EXPECT_EQ(r.Group2(), Names{});
  }
}

// Three components, no sites: three molar-rate equations, then one call of
// the scalar and segment procedure, its array arguments with the first index
// varying fastest (POLSEG(s, a): a outer, s inner). With sites and catalyst
// attributes, POLSITESEG(s, i, a): a outermost, then i, s innermost.
TYPED_TEST(PolPlugTest, ProcedureArgumentsInTheirOrder) {
  Components({"C2H4", "PE", "TICL3"});
  {
    Rig<TypeParam> r;
    r.catalysts = {"TICL3"};
    Sets sets;
    sets.atts = "SMOM\"ZMOM\"";
    sets.segments = "S1\"S2\"";
    sets.segatts = "A1\"A2\"";
    sets.reactionset = "1\"2\"";
    r.Drive(sets, "Zeigler Natta", "Procedure");
    EXPECT_EQ(AllDiagnostics(), "");
    const std::string nz = Plug<TypeParam>::kVolume ? "nz4" : "nz3";
    // The mass rates of the components, the two attributes' and the four segment attributes' rates.
    EXPECT_EQ(r.d->Announced(), (Names{"KX_Eqn1 g1 " + nz, "KX_Eqn1 g1 " + nz, "KX_Eqn1 g1 " + nz, "KX_Eqn2 g2 eq9"}));
    const Names sent = r.TreesOf("KX_Eqn2");
    ASSERT_EQ(sent.size(), 9u);
    const std::string inputs =
        "(T, P, Z(C2H4), Z(PE), Z(TICL3), POLSCALAR(SMOM), POLSCALAR(ZMOM), POLSEG(S1,A1), POLSEG(S2,A1), "
        "POLSEG(S1,A2), POLSEG(S2,A2), H.REACTIONS(1), H.REACTIONS(2))";
    EXPECT_EQ(sent[0], "KX_Eqn2 g2: RI(C2H4) - Ostrel.RQ55IF_spreacp[1_1]" + inputs);
    EXPECT_EQ(sent[4], "KX_Eqn2 g2: RSCALAR(ZMOM) - Ostrel.RQ55IF_spreacp[2_2]" + inputs);
    EXPECT_EQ(sent[6], "KX_Eqn2 g2: RSEG(S2,A1) - Ostrel.RQ55IF_spreacp[3_2]" + inputs);
  }
  kvt::ResetSession();
  Components({"C2H4", "PE", "TICL3"});
  Rig<TypeParam> r;
  r.catalysts = {"TICL3"};
  Sets sets;
  sets.sites = "1\"2\"";
  sets.siteatts = "ZMOM\"";
  sets.segments = "S1\"S2\"";
  sets.sitesegatts = "A\"";
  sets.catatts = "CPSFLOW\"";
  sets.catsiteatts = "CVSFLOW\"";
  r.Drive(sets, "Zeigler Natta", "Procedure");
  EXPECT_EQ(AllDiagnostics(), "");
  const Names sent = r.TreesOf("KX_Eqn3");
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent[0].find("(T, P, Z(C2H4), Z(PE), Z(TICL3), POLSITE(1,ZMOM), POLSITE(2,ZMOM), POLSITESEG(S1,1,A), "
                         "POLSITESEG(S2,1,A), POLSITESEG(S1,2,A), POLSITESEG(S2,2,A), CATSCALAR(CPSFLOW), "
                         "CATSITE(1,CVSFLOW), CATSITE(2,CVSFLOW))"),
            std::string::npos)
      << sent[0];
  // Outputs: RI, RSITE, RSITESEG, RCATSCALAR, RCATSITE.
  Names outputs;
  for (const auto& t : sent) outputs.push_back(t.substr(12, t.find(" - ") - 12));
  EXPECT_EQ(outputs, (Names{"RI(C2H4)", "RI(PE)", "RI(TICL3)", "RSITE(1,ZMOM)", "RSITE(2,ZMOM)", "RSITESEG(S1,1,A)",
                            "RSITESEG(S2,1,A)", "RSITESEG(S1,2,A)", "RSITESEG(S2,2,A)", "RCATSCALAR(CPSFLOW)",
                            "RCATSITE(1,CVSFLOW)", "RCATSITE(2,CVSFLOW)"}));
}

// The free-radical branch: the mixture's molecular weight, the polymer mass
// fraction of every polymer (each with the submodel's one XP), the shared
// components' mole fractions and the liquid density.
TYPED_TEST(PolPlugTest, FreeRadicalLinks) {
  kvt::DefineComponentList("SHORT", {"C2H4", "PE"});
  Rig<TypeParam> r;
  Sets sets;
  sets.polymer = "PE\"TICL3\"";  // two polymers
  r.Drive(sets, "Free-Radical", "Equation");
  EXPECT_EQ(AllDiagnostics(), "");
  const std::string fr = Plug<TypeParam>::kFrClass;
  EXPECT_EQ(ClassName((*r.m.FR)(1)), fr);
  EXPECT_EQ(r.d->Calls(),
            Names{"KX_Eqn5 g2 KXProc_PMOLWEIGHT site " + std::to_string(Plug<TypeParam>::kSites[3]) + " mode 0 eq1"});
  EXPECT_EQ(r.Group2(), (Names{"KX_Eqn6", "KX_Eqn6", "KX_Eqn7", "KX_Eqn7", "KX_Eqn7", "KX_Eqn7", "KX_Eqn8"}));
  EXPECT_EQ(r.TreesOf("KX_Eqn6"), (Names{"KX_Eqn6 g2: 20 21 FR(1).XP MW 21 Z(PE) H.MWS(PE)",
                                         "KX_Eqn6 g2: 20 21 FR(1).XP MW 21 Z(TICL3) H.MWS(TICL3)"}));
  EXPECT_EQ(r.TreesOf("KX_Eqn7").front(), "KX_Eqn7 g2: 20 FR(1).X(C2H4) Z(C2H4)");
  EXPECT_EQ(r.TreesOf("KX_Eqn8"), Names{"KX_Eqn8 g2: 20 FR(1).RHOL RHOL"});
  // A component the submodel's list lacks has no mole-fraction link.
  KX_Value shortList("SHORT", 0u, 1u, 1);
  (*r.m.FR)(1).ComponentList.Assign(&shortList);
  (*r.m.FR)(1).FRM.ComponentList.Assign(&shortList);  // the mechanism's list is its wrapper's
  r.d->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(r.TreesOf("KX_Eqn7"), (Names{"KX_Eqn7 g2: 20 FR(1).X(C2H4) Z(C2H4)", "KX_Eqn7 g2: 20 FR(1).X(PE) Z(PE)"}));
}

// The Ziegler-Natta branch: the shared mole fractions, the density, then per
// site and catalyst-site attribute the value for each catalyst and the rate
// for each catalyst, then per catalyst attribute the same. Each catalyst
// gives one equation for the one variable, as stated.
TYPED_TEST(PolPlugTest, ZieglerNattaLinks) {
  Rig<TypeParam> r;
  Sets sets;
  sets.catalyst = "TICL3\"TICL4\"";
  sets.sites = "1\"";
  sets.catatts = "CDSFLOW\"CPSFLOW\"";
  sets.catsiteatts = "CVSFLOW\"";
  r.Drive(sets, "Zeigler Natta", "Equation");
  EXPECT_EQ(AllDiagnostics(), kSiteStatementsLeftOut);
  EXPECT_EQ(r.d->Calls(), Names{});
  EXPECT_EQ(r.Group2(), (Names{"KX_Eqn9", "KX_Eqn9", "KX_Eqn9", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11", "KX_Eqn11",
                               "KX_Eqn12", "KX_Eqn12", "KX_Eqn13", "KX_Eqn13", "KX_Eqn14", "KX_Eqn14", "KX_Eqn13",
                               "KX_Eqn13", "KX_Eqn14", "KX_Eqn14"}));
  EXPECT_EQ(r.TreesOf("KX_Eqn11"), (Names{"KX_Eqn11 g2: 20 CATSITE(1,CVSFLOW) ZN(1).CATSITE(TICL3,1,CVSFLOW)",
                                          "KX_Eqn11 g2: 20 CATSITE(1,CVSFLOW) ZN(1).CATSITE(TICL4,1,CVSFLOW)"}));
  EXPECT_EQ(r.TreesOf("KX_Eqn14").back(), "KX_Eqn14 g2: 20 RCATSCALAR(CPSFLOW) ZN(1).RCATSCALAR(TICL4,CPSFLOW)");
  EXPECT_EQ(r.TreesOf("KX_Eqn10"), Names{"KX_Eqn10 g2: 20 ZN(1).RHOL RHOL"});
  // No catalyst: the composition and density links alone.
  kvt::ResetSession();
  Components({"C2H4", "PE", "TICL3", "TICL4"});
  Rig<TypeParam> none;
  sets.catalyst = "";
  none.Drive(sets, "Zeigler Natta", "Equation");
  EXPECT_EQ(AllDiagnostics(), kSiteStatementsLeftOut);
  EXPECT_EQ(none.Group2(), (Names{"KX_Eqn9", "KX_Eqn9", "KX_Eqn9", "KX_Eqn9", "KX_Eqn10"}));
}

// Options that change after the assignments ran name a submodel that does
// not exist: its links are left out, with a report, and no missing element
// is reached.
TYPED_TEST(PolPlugTest, MissingSubmodelIsNotReached) {
  Rig<TypeParam> r;
  r.Drive({}, "Free-Radical", "Equation");
  EXPECT_EQ(AllDiagnostics(), "");
  std::string error;
  ASSERT_TRUE(kvt::ApplySetting(r.h.model, "POLKINETICS", "Zeigler Natta", error)) << error;
  const int count = r.m.SetUpEquations();
  EXPECT_EQ(r.m.m_kx.localEquations, 4);  // group 1 alone
  EXPECT_GE(count, 4);
  EXPECT_TRUE(Diagnosed("POLKINETICS \"Zeigler Natta\" with POLMETHOD \"Equation\" has no Ziegler-Natta submodel"))
      << AllDiagnostics();
  EXPECT_FALSE(Diagnosed("ZN")) << AllDiagnostics();
}

// The molar rates from the mass rates the reaction procedure gives (a double
// of its routine: 2, 4 and 6 kg/h): RATEPOL = RI / MWS, times the liquid
// volume where the model has one.
TYPED_TEST(PolPlugTest, MolarRatesSolvedFromTheMassRates) {
  const char* components[] = {"C2H4", "PE", "TICL3"};
  Components({"C2H4", "PE", "TICL3"});
  kvt::ScopedRoutine rates("Ostrel", "RQ55IF_spreacp",
                           [](double*, int*, double* out, int*, int*, int* outOff, int* failure, int*, double*, int*,
                              double*, int*, int*, int*) {
                             for (int e = 0; e < 3; ++e) out[outOff[0] - 1 + e] = 2.0 * (e + 1);
                             *failure = 0;
                           });
  Rig<TypeParam> r;
  r.catalysts = {"TICL3"};
  r.Drive({}, "Free-Radical", "Procedure");
  EXPECT_EQ(AllDiagnostics(), "");
  Fix(r.m.T, 60);
  Fix(r.m.P, 2);
  for (const char* c : components) Fix((*r.m.Z)(c), 1.0 / 3);
  const double mws[] = {1, 2, 3};
  int k = 0;
  for (const char* c : components) Fix(Member<KX_ARRAY_S<KX_MOLWEIGHT>>(r.h, "MWS")(c), mws[k++]);
  if constexpr (Plug<TypeParam>::kVolume) Fix(r.m.VL, 5);
  const kvt::SolveResult& result = r.d->Solve();
  ASSERT_TRUE(result.Converged()) << r.d->Describe();
  const double factor = Plug<TypeParam>::kVolume ? 5 : 1;
  for (const char* c : components) EXPECT_NEAR((*r.m.RATEPOL)(c).v(), 2 * factor, 1e-9) << c;
}

// No components: no molar-rate equation, and group 2 still stated.
TYPED_TEST(PolPlugTest, EmptyComponentListKeepsGroupTwo) {
  Components({}, "", "");
  Rig<TypeParam> r;
  r.catalysts = {};
  r.monomer = false;
  r.Drive({}, "Free-Radical", "Equation");
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(r.d->Labels(), (Names{"KX_Eqn5", "KX_Eqn8"}));
}
