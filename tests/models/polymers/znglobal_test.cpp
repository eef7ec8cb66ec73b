// The Ziegler-Natta kinetic scheme: its members in registration order, the
// reaction catalogue and switches, the sets derived from them for a small
// scheme, the rate-parameter defaults and the set unions.
#include "models/polymers/znglobal.h"

#include "test_support.h"

using namespace testing_support;

namespace {

using Names = std::vector<std::string>;

class ZnGlobalTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList,
                             {"TICL4", "TEA", "C2H4", "C3H6", "H2", "HEXANE", "SEG-E", "SEG-P", "SEG-T"});
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG-E\"SEG-P\"SEG-T\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_StrSetValue("2\""));
  }
  // A scheme of one catalyst, one co-catalyst, two monomers and hydrogen on
  // two sites, with the switches given.
  static Settings SmallScheme(const Settings& switches) {
    Settings s{{"NCOCAT", "1"},
               {"NMON", "2"},
               {"NH2", "1"},
               {"CATALYST(1)", "TICL4"},
               {"COCATALYST(1)", "TEA"},
               {"MONOMER(1)", "C2H4"},
               {"MONOMER(2)", "C3H6"},
               {"HYDROGEN(1)", "H2"},
               {"SEGMON(C2H4)", "SEG-E"},
               {"SEGMON(C3H6)", "SEG-P"},
               {"TDB", "SEG-T"}};
    s.insert(s.end(), switches.begin(), switches.end());
    return s;
  }
  static kvt::DriveReport Drive(KX_ZNGLOBAL& s, const Settings& settings) {
    kvt::DriveOptions o;
    o.settings = settings;
    return kvt::Drive(s, "ZN", o);
  }
  // Gives one member a value at the user's level.
  static void Set(KX_ZNGLOBAL& s, const std::string& path, const std::string& value) {
    std::string error;
    ASSERT_TRUE(kvt::ApplySetting(s, path, value, error)) << error;
  }
};

// The 28 reaction names, alphabetical as the set orders them.
const Names kZnReactionNames{
    "ACT-COCAT",  "ACT-EDONOR",   "ACT-H2",       "ACT-MON",      "ACT-SPON", "ATACT-PROP",   "CAT-ACTIVATE",
    "CHAIN-INI",  "CHAT-AGENT",   "CHAT-COCAT",   "CHAT-EDONOR",  "CHAT-H2",  "CHAT-MON",     "CHAT-SOL",
    "CHAT-SPON",  "COCAT-POISON", "DEACT-COCAT",  "DEACT-EDONOR", "DEACT-H2", "DEACT-MON",    "DEACT-POISON",
    "DEACT-SPON", "FSINH-H2",     "FSINH-POISON", "PROPAGATION",  "RSINH-H2", "RSINH-POISON", "TDB-POLY"};

}  // namespace

TEST_F(ZnGlobalTest, MembersRegisterInTheirOrderWithEachIndexSetBeforeItsArray) {
  KX_ZNGLOBAL s(true, nullptr);
  const auto names = MemberNames(s);
  ASSERT_EQ(names.size(), 197u);
  EXPECT_EQ(Names(names.begin(), names.begin() + 8), (Names{"NCAT", "KX_CATALYST_SET1", "CATALYST", "CATSET", "NCOCAT",
                                                            "KX_COCATALYST_SET1", "COCATALYST", "COCATSET"}));
  EXPECT_EQ(Names(names.begin() + 36, names.begin() + 52),
            (Names{"NBYP", "KX_BYPRODUCT_SET1", "BYPRODUCT", "BYPSET", "SEGMENTS", "SEGMON", "TDB", "TDBSEG", "NSITES",
                   "SITES", "ALLZNREACTIONS", "RXNCODE", "RXNARRAY", "REACTION", "RXNSET", "SSASET"}));
  EXPECT_EQ(names[78], "ACCSET");
  // The rate arrays: SSD has no order, the chain transfers a TDB fraction.
  EXPECT_EQ(Names(names.begin() + 79, names.begin() + 87),
            (Names{"K0_SSA", "AE_SSA", "ORD_SSA", "TR_SSA", "K0_SAC", "AE_SAC", "ORD_SAC", "TR_SAC"}));
  EXPECT_EQ(Names(names.begin() + 107, names.begin() + 112),
            (Names{"K0_CTM", "AE_CTM", "ORD_CTM", "TR_CTM", "TDBF_CTM"}));
  EXPECT_EQ(Names(names.begin() + 162, names.begin() + 166), (Names{"K0_SSD", "AE_SSD", "TR_SSD", "K0_CCP"}));
  EXPECT_EQ(names.back(), "TR_ACC");
  // Declared with each name array before its internal index set.
  EXPECT_LT(static_cast<void*>(&s.CATALYST), static_cast<void*>(&s.KX_CATALYST_SET1));
  EXPECT_LT(static_cast<void*>(&s.KX_CATALYST_SET1), static_cast<void*>(&s.CATSET));

  int arrays = 0, indexSets = 0;
  for (const auto& m : Members(s)) {
    arrays += m.find("[KX_ARRAY_") != std::string::npos ? 1 : 0;
    indexSets += m.compare(0, 3, "KX_") == 0 ? 1 : 0;
  }
  EXPECT_EQ(arrays, 132);
  EXPECT_EQ(indexSets, 10);
  for (const auto& [name, description] :
       std::vector<std::pair<const char*, const char*>>{{"NMON", "Number of Monomers"},
                                                        {"PRECATALYST", "Pre-catalyst Name"},
                                                        {"SEGMON", "Monomer-Segment mapping"},
                                                        {"TDB", "Terminal double bond segment"},
                                                        {"K0_SAC", "Pre-exp site act by co-cat"},
                                                        {"ORD_SAC", "Order site act by Co-cat"},
                                                        {"TR_SAC", "Tref site act by Co-cat"},
                                                        {"AE_SRH", "Eact reverse site inhib by hydrogen"},
                                                        {"TDBF_SCT", "Fraction of this reaction generating TDBs"},
                                                        {"TR_SSD", "Tref spont site deact"},
                                                        {"ORD_TDB", "Order term double bond propagation"},
                                                        {"KX_CATALYST_SET1", "-"},
                                                        {"RXNSET", "-"}})
    EXPECT_EQ(DescriptionOf(s, name), description) << name;
  EXPECT_EQ(s.FindProperty("ORD_SSD"), nullptr);
  EXPECT_EQ(s.FindProperty("TDBF_CP"), nullptr);
  EXPECT_STREQ(KX_ZNGLOBAL::KX_ContainerId(), "Structure ZNGLOBAL\tV10");
  EXPECT_TRUE(s.ContainerDerivesFrom("structure znglobal\tv10"));
  EXPECT_FALSE(s.ContainerDerivesFrom("Structure ZNGLOBAL"));
}

TEST_F(ZnGlobalTest, DefaultsNameTheCatalogueAndSwitchEveryReactionOff) {
  KX_ZNGLOBAL s(true, nullptr);
  const auto report = Drive(s, {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(report.equations, 0);
  EXPECT_TRUE(s.SentEquations().empty());
  EXPECT_EQ(s.ALLZNREACTIONS.v().Strings(), kZnReactionNames);
  // Every code, by the statement that gives it.
  const std::vector<std::pair<const char*, const char*>> codes{
      {"ACT-SPON", "SSA"},     {"ACT-COCAT", "SAC"},    {"ACT-EDONOR", "SAE"},   {"ACT-H2", "SAH"},
      {"ACT-MON", "SAM"},      {"CHAIN-INI", "CI"},     {"PROPAGATION", "CP"},   {"CHAT-MON", "CTM"},
      {"CHAT-AGENT", "CTA"},   {"CHAT-SOL", "CTS"},     {"CHAT-COCAT", "CTC"},   {"CHAT-H2", "CTH"},
      {"CHAT-EDONOR", "CTE"},  {"CHAT-SPON", "SCT"},    {"DEACT-POISON", "SDP"}, {"DEACT-COCAT", "SDC"},
      {"DEACT-MON", "SDM"},    {"DEACT-EDONOR", "SDE"}, {"DEACT-H2", "SDH"},     {"DEACT-SPON", "SSD"},
      {"COCAT-POISON", "CCP"}, {"FSINH-H2", "SIH"},     {"RSINH-H2", "SRH"},     {"FSINH-POISON", "SIP"},
      {"RSINH-POISON", "SRP"}, {"TDB-POLY", "TDB"},     {"ATACT-PROP", "ATA"},   {"CAT-ACTIVATE", "ACC"}};
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const std::string target = std::string("ZN.RXNCODE(\"") + codes[k].first + "\")";
    EXPECT_EQ(AssignmentsOf(48 + static_cast<int>(k)), Names{target + "=" + codes[k].second});
  }
  EXPECT_STREQ((*s.RXNCODE)("ACT-SPON").v(), "SSA");
  EXPECT_EQ(CountStatement(76), 28);
  EXPECT_STREQ((*s.REACTION)("PROPAGATION").v(), "No");
  EXPECT_EQ(s.RXNSET.v().SetSize(), 0);
  EXPECT_EQ(s.SSASET.v().SetSize() + s.CPSET.v().SetSize() + s.ACCSET.v().SetSize(), 0);
  for (int n = 108; n <= 288; ++n) EXPECT_EQ(CountStatement(n), 0) << n;
  // Counts, sites and segments.
  EXPECT_EQ(s.NCAT.v(), 1);
  EXPECT_EQ(s.NMON.v(), 1);
  EXPECT_EQ(s.NDONOR.v(), 0);
  EXPECT_EQ(s.KX_MONOMER_SET1.v().Text(), "{1}");
  EXPECT_EQ(s.KX_BYPRODUCT_SET1.v().SetSize(), 0);
  EXPECT_EQ(s.NSITES.v(), 2);
  EXPECT_EQ(s.SITES.v().Text(), "{1, 2}");
  EXPECT_EQ(s.SEGMENTS.v().Text(), "{SEG-E, SEG-P, SEG-T}");
  // No segment named: TDBSEG holds TDB's text as it stands, the empty one.
  EXPECT_EQ(s.TDBSEG.v().Strings(), Names{""});
  // Every reaction off: no code is assigned to any of them.
  EXPECT_EQ(CountStatement(78), 0);
  // Statements 1 to 10 in both passes, the others once, in order.
  const auto numbers = Statements();
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.front(), 1);
  EXPECT_EQ(numbers.back(), 10);
  EXPECT_EQ(CountStatement(1), 2);
  EXPECT_EQ(CountStatement(10), 2);
  EXPECT_EQ(CountStatement(11), 1);
  EXPECT_TRUE(std::is_sorted(numbers.begin() + 10, numbers.end() - 10));
}

TEST_F(ZnGlobalTest, SmallSchemeGivesItsSetsAndFixesTheParametersOfTheReactionsOn) {
  KX_ZNGLOBAL s(true, nullptr);
  Drive(s, SmallScheme({{"REACTION(PROPAGATION)", "Yes"},
                        {"REACTION(ACT-COCAT)", "Hide"},
                        {"REACTION(CHAT-H2)", "yes"},
                        {"REACTION(DEACT-SPON)", "Yes"},
                        {"REACTION(COCAT-POISON)", "Yes"},
                        {"REACTION(TDB-POLY)", "Yes"},
                        {"REACTION(DEACT-MON)", "no"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.CATSET.v().Text(), "{TICL4}");
  EXPECT_EQ(s.COCATSET.v().Text(), "{TEA}");
  EXPECT_EQ(s.MONSET.v().Text(), "{C2H4, C3H6}");
  EXPECT_EQ(s.H2SET.v().Text(), "{H2}");
  EXPECT_EQ(s.POISET.v().SetSize(), 0);
  EXPECT_EQ(s.TDBSEG.v().Text(), "{SEG-T}");
  EXPECT_EQ((*s.SEGMON)("C3H6").VALID().v().Text(), "{SEG-E, SEG-P, SEG-T}");
  EXPECT_EQ((*s.MONOMER)(2).VALID().v().SetSize(), 9);
  // The switched-on codes ("Hide" counts as on, "no" as off).
  EXPECT_EQ(s.RXNSET.v().Text(), "{CCP, CP, CTH, SAC, SSD, TDB}");
  EXPECT_STREQ((*s.RXNARRAY)("ACT-COCAT").v(), "SAC");
  EXPECT_STREQ((*s.RXNARRAY)("DEACT-MON").v(), "");
  EXPECT_EQ(s.CPSET.v().Text(), "{CP}");
  EXPECT_EQ(s.SACSET.v().Text(), "{SAC}");
  EXPECT_EQ(s.SDMSET.v().SetSize(), 0);
  EXPECT_EQ(s.CTMSET.v().SetSize(), 0);

  // Propagation over 2 sites and every ordered pair of monomers: K0 and AE
  // 0 and fixed, the order fixed at the value its type gives.
  EXPECT_EQ(CountStatement(144), 8);
  EXPECT_EQ(CountStatement(145), 8);
  EXPECT_EQ(CountStatement(148), 8);
  EXPECT_DOUBLE_EQ((*s.K0_CP)("CP", 2, "C3H6", "C2H4").v(), 0.0);
  EXPECT_EQ((*s.AE_CP)("CP", 1, "C2H4", "C2H4").Spec(), KX_FIXED);
  EXPECT_EQ((*s.ORD_CP)("CP", 1, "C2H4", "C3H6").Spec(), KX_FIXED);
  EXPECT_DOUBLE_EQ((*s.ORD_CP)("CP", 1, "C2H4", "C3H6").v(), 1.0);
  EXPECT_EQ(LastAssignment("ZN.ORD_CP(\"CP\",1,\"C2H4\",\"C3H6\")"), nullptr);
  // Site activation by co-catalyst: statements 114 to 119 over 2 sites, 1 catalyst, 1 co-catalyst.
  EXPECT_EQ(AssignmentsOf(114),
            (Names{"ZN.K0_SAC(\"SAC\",1,\"TICL4\",\"TEA\")=0", "ZN.K0_SAC(\"SAC\",2,\"TICL4\",\"TEA\")=0"}));
  EXPECT_EQ(FormsOf(114), (Names{"int", "int"}));
  EXPECT_EQ(CountStatement(115), 2);
  EXPECT_EQ(CountStatement(119), 2);
  // Chain transfer to hydrogen, with its TDB fraction (188, 189).
  EXPECT_EQ(CountStatement(182), 4);
  EXPECT_EQ(CountStatement(188), 4);
  EXPECT_EQ((*s.TDBF_CTH)("CTH", 2, "C3H6", "H2").Spec(), KX_FIXED);
  // Spontaneous deactivation has no order: 236 to 240.
  EXPECT_EQ(AssignmentsOf(240), (Names{"ZN.TR_SSD(\"SSD\",1).SPEC=Fixed", "ZN.TR_SSD(\"SSD\",2).SPEC=Fixed"}));
  // Co-catalyst poisoning is on but there is no poison: nothing.
  for (int n = 241; n <= 246; ++n) EXPECT_EQ(CountStatement(n), 0) << n;
  // Terminal-double-bond propagation over the segment TDB names.
  EXPECT_EQ(AssignmentsOf(271).size(), 4u);
  EXPECT_DOUBLE_EQ((*s.K0_TDB)("TDB", 1, "C2H4", "SEG-T").v(), 0.0);
  // Reactions off assign nothing.
  for (int n : {108, 150, 218, 277, 283}) EXPECT_EQ(CountStatement(n), 0) << n;
}

TEST_F(ZnGlobalTest, UnionsGiveTheNamesAndCodesGivenWithTheEmptyText) {
  KX_ZNGLOBAL s(true, nullptr);
  Drive(s, SmallScheme({{"NAG", "3"}, {"AGENT(1)", "H2"}, {"AGENT(2)", "H2"}, {"REACTION(CHAT-AGENT)", "Yes"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  // Two agents naming one component, the third unnamed.
  EXPECT_EQ(s.UnionFn107967112().Text(), "{, H2}");
  EXPECT_EQ(s.AGSET.v().Text(), "{H2}");
  EXPECT_EQ(s.UnionFn107955992().Text(), "{C2H4, C3H6}");
  EXPECT_EQ(s.UnionFn107990712().Text(), "{, CTA}");
  // One result per function: a reference kept sees the next call's content.
  KX_SetValue& kept = s.UnionFn107952432();
  EXPECT_EQ(&kept, &s.UnionFn107952432());
  EXPECT_EQ(kept.Text(), "{TICL4}");
  // A count lowered to 0 (or below) leaves the names given before out.
  Set(s, "NMON", "-2");
  EXPECT_EQ(s.UnionFn107955992().SetSize(), 0);
  s.ExecuteAssignments(100, 1);
  EXPECT_EQ(s.MONSET.v().SetSize(), 0);
  EXPECT_EQ(s.KX_MONOMER_SET1.v().SetSize(), 0);
}

// Statement 78 assigns the code of a reaction switched on alone; switched
// back to "No" the reaction's entry is not assigned (what an entry assigned
// in an earlier run then holds is the runtime's).
TEST_F(ZnGlobalTest, AReactionSwitchedOffIsNotAssignedItsCode) {
  KX_ZNGLOBAL s(true, nullptr);
  Drive(s, SmallScheme({{"REACTION(PROPAGATION)", "Yes"}}));
  EXPECT_EQ(AssignmentsOf(78), Names{"ZN.RXNARRAY(\"PROPAGATION\")=CP"});
  ASSERT_EQ(s.RXNSET.v().Text(), "{CP}");
  Set(s, "REACTION(PROPAGATION)", "No");
  kvt::ClearAssignments();
  s.ExecuteAssignments(100, 1);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(CountStatement(78), 0);
  // On again.
  Set(s, "REACTION(PROPAGATION)", "Hide");
  s.ExecuteAssignments(100, 1);
  EXPECT_EQ(AssignmentsOf(78), Names{"ZN.RXNARRAY(\"PROPAGATION\")=CP"});
  EXPECT_EQ(s.CPSET.v().Text(), "{CP}");
}

TEST_F(ZnGlobalTest, EverySwitchUnderEveryValueDrivesClean) {
  const KX_SetValue values = KX_YESNOHIDE(true).VALID().v();
  ASSERT_EQ(values.Strings(), (Names{"Hide", "No", "Yes"}));
  Settings roles{{"NPOI", "1"},   {"POISON(1)", "HEXANE"},  {"NPRECAT", "1"}, {"PRECATALYST(1)", "TICL4"},
                 {"NSOL", "1"},   {"SOLVENT(1)", "HEXANE"}, {"NAG", "1"},     {"AGENT(1)", "H2"},
                 {"NDONOR", "1"}, {"DONOR(1)", "HEXANE"},   {"NBYP", "1"},    {"BYPRODUCT(1)", "HEXANE"}};
  for (const auto& name : kZnReactionNames)
    for (const auto& value : values.Strings()) {
      kvt::ResetSession();
      SetUp();
      Settings settings = roles;
      settings.emplace_back("REACTION(" + name + ")", value);
      KX_ZNGLOBAL s(true, nullptr);
      Drive(s, SmallScheme(settings));
      EXPECT_EQ(AllDiagnostics(), "") << name << "=" << value;
      EXPECT_EQ(s.RXNSET.v().SetSize(), value == "No" ? 0 : 1) << name << "=" << value;
      // Catalyst activation's block ends the statements at 288.
      const auto numbers = Statements();
      const int last = *std::max_element(numbers.begin(), numbers.end());
      if (name == "CAT-ACTIVATE" && value != "No")
        EXPECT_EQ(last, 288);
      else
        EXPECT_LT(last, 283) << name << "=" << value;
    }
}

TEST_F(ZnGlobalTest, WithoutSitesOnlyTheReactionsWithoutASiteIndexGetDefaults) {
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SITES", KX_SetValue(static_cast<unsigned short>(8)));
  KX_ZNGLOBAL s(true, nullptr);
  Drive(s, SmallScheme({{"NPOI", "1"},
                        {"POISON(1)", "HEXANE"},
                        {"NPRECAT", "1"},
                        {"PRECATALYST(1)", "TICL4"},
                        {"REACTION(COCAT-POISON)", "Yes"},
                        {"REACTION(CAT-ACTIVATE)", "Yes"},
                        {"REACTION(PROPAGATION)", "Yes"},
                        {"REACTION(DEACT-SPON)", "Yes"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.NSITES.v(), 0);
  EXPECT_EQ(s.SITES.v().SetSize(), 0);
  EXPECT_EQ(CountStatement(144), 0);
  EXPECT_EQ(CountStatement(236), 0);
  EXPECT_EQ(AssignmentsOf(241), Names{"ZN.K0_CCP(\"CCP\",\"TEA\",\"HEXANE\")=0"});
  EXPECT_EQ(AssignmentsOf(288), Names{"ZN.TR_ACC(\"ACC\",\"TICL4\",\"TICL4\").SPEC=Fixed"});
}
