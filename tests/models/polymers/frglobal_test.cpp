// The two free-radical kinetic schemes: their members in registration order,
// the statements they share (roles, catalogue, initiator data, parameter
// blocks, special initiation), the gel classes, the second scheme's
// selectors and numbered correlations, and the switches under every value.
#include "models/polymers/frglobal.h"

#include "members/links.h"
#include "models/polymers/frglobal2.h"
#include "models/polymers/znglobal.h"
#include "test_support.h"

using namespace testing_support;

namespace {

using Names = std::vector<std::string>;

// Where the two schemes differ: the statements of the gel classes and their
// member counts.
template <class S>
struct Scheme;
// The first scheme registers the 116 shared members, then 7 gel members of its own: 116 + 7 = 123.
// The second adds 27 instead, which gives its 143.
template <>
struct Scheme<KX_FRGLOBAL> {
  static constexpr std::size_t kMembers = 123;
  static constexpr int kGelSwitches = 163;  // GELEFFECT := "No"; then GELSET, GELARRAY, GELSET
  // Statement that gives the gel parameters their values; the next number fixes their
  // specification. In both schemes it lies four after kGelSwitches (163 + 4 here, 181 + 4 in the
  // second), and it runs once per parameter of each class in GELSET, so not at all while that set
  // is empty.
  static constexpr int kGelParameters = 167;
};
template <>
struct Scheme<KX_FRGLOBAL2> {
  // The 15 GEL_ selectors and the numbered correlations come before the gel classes here, so the
  // members grow by 20 and the gel class statements start 18 numbers later than in the first
  // scheme.
  static constexpr std::size_t kMembers = 143;
  static constexpr int kGelSwitches = 181;
  static constexpr int kGelParameters = 185;
};

// In sorted order, because the list is compared element by element with the strings of
// ALLREACTIONS, which come back sorted. It also builds the REACTION switches for the test of every
// switch, so a reaction added here is driven there too.
const Names kFrReactionNames{"B-SCISSION",  "CHAIN-INI",  "CHAT-AGENT", "CHAT-MON", "CHAT-POL",
                             "CHAT-SOL",    "INHIBITION", "INIT-CAT",   "INIT-DEC", "INIT-SP",
                             "PROPAGATION", "SC-BRANCH",  "TERM-COMB",  "TERM-DIS"};
// Sorted like the reactions, and likewise both the expected content of ALLGELSET and the source of
// the GELEFFECT switches.
const Names kGelClasses{"CHAT-AGENT", "CHAT-MON",   "CHAT-POL",    "CHAT-SOL",
                        "INIT-EFF",   "INITIATION", "PROPAGATION", "TERMINATION"};

class FrSchemeBase : public testing_support::HostTest {
 protected:
  // Runs before each test as usual, and is also called by hand after a session reset inside a
  // loop, so it must set up everything a drive needs and stay repeatable.
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList,
                             {"AIBN", "STY", "MMA", "TOL", "CUCL", "DDM", "HQ", "SEG-S", "SEG-M"});
    // The double quote inside the text separates the names, so this gives two segments; the
    // schemes read them back as {SEG-M, SEG-S}.
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG-S\"SEG-M\""));
  }
  // One initiator, two monomers, a solvent, with the switches given.
  static Settings Recipe(const Settings& more) {
    // Counts and entries have to agree: NMON 2 goes with MONOMER(1) and MONOMER(2), and each
    // monomer has its segment in SEGMON. Expected statement counts further down, such as 4 for a
    // pair of monomers, rest on these two monomers and one solvent.
    Settings s{{"INITIATOR(1)", "AIBN"}, {"NMON", "2"},           {"MONOMER(1)", "STY"},
               {"MONOMER(2)", "MMA"},    {"NSOL", "1"},           {"SOLVENT(1)", "TOL"},
               {"SEGMON(STY)", "SEG-S"}, {"SEGMON(MMA)", "SEG-M"}};
    s.insert(s.end(), more.begin(), more.end());
    return s;
  }
  // Every scheme is driven under the name FR, which is why the recorded targets in the
  // expectations all begin with "FR.".
  template <class S>
  static void Drive(S& s, const Settings& settings) {
    kvt::DriveOptions o;
    o.settings = settings;
    kvt::Drive(s, "FR", o);
  }
  // Changes the one member only; the dependent sets and arrays follow when the assignments are
  // next executed. A failed ASSERT_TRUE here returns from this helper, not from the test that
  // called it, so the test goes on with the old value.
  template <class S>
  static void Set(S& s, const std::string& path, const std::string& value) {
    std::string error;
    ASSERT_TRUE(kvt::ApplySetting(s, path, value, error)) << error;
  }
};

// Each typed test runs once for each scheme in the list. The fixture is a template, so its
// inherited helpers have to be reached through this-> in the test bodies.
template <class S>
class FrSchemeTest : public FrSchemeBase {};
using Schemes = ::testing::Types<KX_FRGLOBAL, KX_FRGLOBAL2>;
TYPED_TEST_SUITE(FrSchemeTest, Schemes);

// For the tests that name a scheme outright, because they compare the two or check what only one
// of them has.
class FrGlobalTest : public FrSchemeBase {};

}  // namespace

TYPED_TEST(FrSchemeTest, SharedMembersRegisterInTheirOrder) {
  TypeParam s(true, nullptr);
  const auto names = MemberNames(s);
  // Fatal on purpose: the slices below use fixed offsets into the list and would run past its end
  // if members were missing.
  ASSERT_EQ(names.size(), Scheme<TypeParam>::kMembers);
  EXPECT_EQ(Names(names.begin(), names.begin() + 8),
            (Names{"NINI", "KX_INITIATOR_SET1", "INITIATOR", "INISET", "NAG", "KX_AGENT_SET1", "AGENT", "AGSET"}));
  EXPECT_EQ(Names(names.begin() + 28, names.begin() + 40),
            (Names{"SEGMENTS", "SEGMON", "AMON", "ALLREACTIONS", "RXNCODE", "REACTION", "RXNARRAY", "RXNSET", "IDSET",
                   "SISET", "CISET", "CPSET"}));
  // The per-type sets put CTA and CX before TC; the parameter blocks after TD.
  EXPECT_EQ(Names(names.begin() + 40, names.begin() + 50),
            (Names{"CTMSET", "CTASET", "CXSET", "TCSET", "TDSET", "IDCSET", "CTPSET", "CTSSET", "BSSET", "SCBSET"}));
  EXPECT_EQ(Names(names.begin() + 50, names.begin() + 68),
            (Names{"NRAD", "EFF", "K0_ID", "AE_ID", "AV_ID", "TR_ID", "N_SI", "KX_MONSI_SET1", "MONSI", "MONSISET",
                   "K0_SI", "AE_SI", "AV_SI", "TR_SI", "A_SI", "B_SI", "C_SI", "HNU_SI"}));
  EXPECT_EQ(Names(names.begin() + 84, names.begin() + 96),
            (Names{"K0_TD", "AE_TD", "AV_TD", "TR_TD", "K0_CTA", "AE_CTA", "AV_CTA", "TR_CTA", "K0_CX", "AE_CX",
                   "AV_CX", "TR_CX"}));
  // Index 115 is the last shared member; from 116 on the schemes differ, which is where the next
  // test starts.
  EXPECT_EQ(names[115], "TR_SCB");
  for (const auto& [name, description] : std::vector<std::pair<const char*, const char*>>{
           {"NCINI", "Number of co-initiators"},
           {"MONSI", "Monomer Name"},
           {"N_SI", "Number of special initiation reactions"},
           {"K0_ID", "ID pre-exp"},
           {"AE_SI", "SI Act energy"},
           {"K0_CP", "CP pre-exp, 1st dimension is active segment"},
           {"AV_CP", "CP Act volume"},
           {"AE_IDC", "Catalyzed initiation Act energy, 1st dimension is active segment"},
           {"TR_CX", "Inhibition Tref"},
           {"AV_BS", "Beta Scission Act volume"},
           {"K0_SCB", "Short Chain Branching pre-exp, 1st dimension is active segment"},
           {"C_SI", "SI hnu exponent"},
           {"HNU_SI", "SI radiation"},
           {"EFF", "Efficiency factor for initiator decomposition"},
           {"GELEFFECT", "Diffusion limited reaction?"},
           {"GELPARAMS", "Gel effect parameter"},
           {"AMON", "-"}})
    EXPECT_EQ(DescriptionOf(s, name), description) << name;
  EXPECT_TRUE(s.ContainerDerivesFrom(TypeParam::KX_ContainerId()));
}

TEST_F(FrGlobalTest, EachSchemeEndsWithItsOwnGelMembers) {
  KX_FRGLOBAL first(true, nullptr);
  auto names = MemberNames(first);
  // Everything from index 116 to the end, so an extra or missing member at the tail fails here as
  // well as in the total count.
  EXPECT_EQ(Names(names.begin() + 116, names.end()),
            (Names{"ALLGELSET", "GELPARAMSET", "GELEFFECT", "GELARRAY", "GELSET", "GELCORR", "GELPARAMS"}));
  KX_FRGLOBAL2 second(true, nullptr);
  names = MemberNames(second);
  EXPECT_EQ(Names(names.begin() + 116, names.end()),
            (Names{"GEL_EFF",   "GEL_ID",    "GEL_SI",   "GEL_CI",      "GEL_CP",         "GEL_CTM",       "GEL_TC",
                   "GEL_TD",    "GEL_CTA",   "GEL_CX",   "GEL_IDC",     "GEL_CTP",        "GEL_CTS",       "GEL_BS",
                   "GEL_SCB",   "NGEL",      "GELIDSET", "GELPARAMSET", "GELCORRELATION", "GELPARAMETERS", "GELEFFECTS",
                   "ALLGELSET", "GELEFFECT", "GELARRAY", "GELSET",      "GELCORR",        "GELPARAMS"}));
  EXPECT_EQ(DescriptionOf(second, "GEL_SCB"), "Gel effect term");
  EXPECT_EQ(DescriptionOf(second, "NGEL"), "Number of gel effect correlations");
  EXPECT_EQ(DescriptionOf(second, "GELCORRELATION"), "Correlation type for Gel effect");
  EXPECT_EQ(DescriptionOf(second, "GELEFFECTS"), "Include gel effects");
  EXPECT_EQ(DescriptionOf(second, "GELIDSET"), "-");
  // The correlation option of each scheme.
  EXPECT_EQ(ClassName(first.GELCORR), "KX_ARRAY_S<KX_GELCORRELATION, KX_GELCORRELATION>");
  EXPECT_EQ(ClassName(second.GELCORR), "KX_ARRAY_S<KX_CORRTYPES, KX_CORRTYPES>");
  EXPECT_STREQ(KX_FRGLOBAL::KX_ContainerId(), "Structure FRGLOBAL\tV10");
  EXPECT_STREQ(KX_FRGLOBAL2::KX_ContainerId(), "Structure FRGLOBAL2\tV10");
  // Siblings: neither takes the other's identity.
  EXPECT_TRUE(second.ContainerDerivesFrom("STRUCTURE frglobal2\tV10"));
  EXPECT_FALSE(second.ContainerDerivesFrom(KX_FRGLOBAL::KX_ContainerId()));
  EXPECT_FALSE(first.ContainerDerivesFrom(KX_FRGLOBAL2::KX_ContainerId()));
}

TYPED_TEST(FrSchemeTest, DefaultsGiveTheCatalogueInitiatorDataAndNoParameters) {
  TypeParam s(true, nullptr);
  this->Drive(s, this->Recipe({}));
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(s.SentEquations().empty());
  EXPECT_EQ(s.ALLREACTIONS.v().Strings(), kFrReactionNames);
  // The codes in their statement order, 34 to 47.
  const std::vector<std::pair<const char*, const char*>> codes{
      {"CHAIN-INI", "CI"}, {"PROPAGATION", "CP"}, {"CHAT-AGENT", "CTA"}, {"INHIBITION", "CX"}, {"CHAT-MON", "CTM"},
      {"INIT-DEC", "ID"},  {"INIT-SP", "SI"},     {"TERM-COMB", "TC"},   {"TERM-DIS", "TD"},   {"INIT-CAT", "IDC"},
      {"CHAT-POL", "CTP"}, {"CHAT-SOL", "CTS"},   {"B-SCISSION", "BS"},  {"SC-BRANCH", "SCB"}};
  // Statement number and table position move together: k = 5 is statement 39 and must record only
  // FR.RXNCODE("INIT-DEC")=ID. Reordering the table therefore breaks the test even if the pairs
  // stay right.
  for (std::size_t k = 0; k < codes.size(); ++k)
    EXPECT_EQ(AssignmentsOf(34 + static_cast<int>(k)),
              Names{std::string("FR.RXNCODE(\"") + codes[k].first + "\")=" + codes[k].second});
  EXPECT_EQ(CountStatement(48), 14);
  EXPECT_EQ(s.RXNSET.v().SetSize(), 0);
  // With no reaction on, the parameter statements loop over empty sets and record nothing. The
  // skipped numbers belong to special initiation and are not all tied to a reaction switch: 87,
  // for one, sets the radiation on every run.
  for (int n = 69; n <= 160; ++n) {
    const bool specialInitiation = (n >= 75 && n <= 77) || (n >= 84 && n <= 88);
    if (specialInitiation) continue;
    EXPECT_EQ(CountStatement(n), 0) << n;
  }
  // Roles and segments.
  EXPECT_EQ(s.NINI.v(), 1);
  EXPECT_EQ(s.INISET.v().Text(), "{AIBN}");
  EXPECT_EQ(s.MONSET.v().Text(), "{MMA, STY}");
  EXPECT_EQ(s.SEGMENTS.v().Text(), "{SEG-M, SEG-S}");
  EXPECT_EQ((*s.SEGMON)("STY").VALID().v().Text(), "{SEG-M, SEG-S}");
  // AMON is given each monomer in turn and keeps the last.
  EXPECT_EQ(CountStatement(32), 2);
  EXPECT_STREQ(s.AMON.v(), "STY");
  // Initiator data: two radicals, efficiency 1, fixed.
  EXPECT_EQ(AssignmentsOf(66), Names{"FR.NRAD(\"AIBN\")=2"});
  EXPECT_EQ(AssignmentsOf(67), Names{"FR.EFF(\"AIBN\").SPEC=Fixed"});
  EXPECT_EQ(AssignmentsOf(68), Names{"FR.EFF(\"AIBN\")=1"});
  // Special initiation: no monomer named, only the radiation.
  EXPECT_EQ(s.MONSISET.v().SetSize(), 0);
  // These run over the monomers of MONSISET, which is empty here; HNU_SI is a single value with no
  // index, so its statement 87 still runs.
  for (int n : {76, 84, 85, 86}) EXPECT_EQ(CountStatement(n), 0) << n;
  EXPECT_EQ(AssignmentsOf(87), Names{"FR.HNU_SI=0"});
  EXPECT_EQ(s.HNU_SI.Spec(), KX_FIXED);
  // Gel classes, all off; parameter names in set order.
  EXPECT_EQ(s.ALLGELSET.v().Strings(), kGelClasses);
  EXPECT_EQ(s.GELPARAMSET.v().Strings(), (Names{"a1", "a10", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}));
  // One switch per gel class, eight classes.
  EXPECT_EQ(CountStatement(Scheme<TypeParam>::kGelSwitches), 8);
  EXPECT_EQ(s.GELSET.v().SetSize(), 0);
  EXPECT_EQ(CountStatement(Scheme<TypeParam>::kGelParameters), 0);
  // Statements 1 to 8 in both passes.
  EXPECT_EQ(CountStatement(8), 2);
  // The second pass repeats only statements 1 to 8 and is recorded after the whole first pass. The
  // last record is thus 8 although higher numbers ran, and the highest number has to be found with
  // a maximum, not taken from the end.
  EXPECT_EQ(Statements().back(), 8);
}

TYPED_TEST(FrSchemeTest, ReactionsOnGetTheirParameterBlocksOverTheirSets) {
  TypeParam s(true, nullptr);
  // The values mix "Yes", "yes" and "Hide" because all three switch a reaction on: the comparison
  // ignores case, and a hidden reaction still enters RXNSET and gets its parameters.
  this->Drive(s, this->Recipe({{"REACTION(PROPAGATION)", "Yes"},
                               {"REACTION(INIT-DEC)", "yes"},
                               {"REACTION(CHAT-SOL)", "Hide"},
                               {"REACTION(INHIBITION)", "Yes"},
                               {"N_SI", "1"},
                               {"MONSI(1)", "STY"},
                               {"NCINI", "1"},
                               {"COINITIATOR(1)", "CUCL"},
                               {"REACTION(INIT-SP)", "Yes"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  // RXNSET holds the codes, not the reaction names, in sorted order: one for each of the five
  // reactions switched on above.
  EXPECT_EQ(s.RXNSET.v().Text(), "{CP, CTS, CX, ID, SI}");
  EXPECT_EQ(s.CTSSET.v().Text(), "{CTS}");
  EXPECT_EQ(s.CTMSET.v().SetSize(), 0);
  // Propagation, every ordered pair of monomers (95-100).
  EXPECT_EQ(CountStatement(95), 4);
  // The form is the type of the assigned literal. These zeros are given as integers, whereas the
  // special initiation exponent at statement 85 is given as a double, so equal values alone would
  // not tell them apart.
  EXPECT_EQ(FormsOf(95), (Names{"int", "int", "int", "int"}));
  EXPECT_EQ(CountStatement(100), 4);
  EXPECT_DOUBLE_EQ((*s.K0_CP)("CP", "STY", "MMA").v(), 0.0);
  EXPECT_EQ((*s.AV_CP)("CP", "MMA", "STY").Spec(), KX_FIXED);
  // The activation volume and the reference temperature keep their types' values.
  EXPECT_DOUBLE_EQ((*s.TR_CP)("CP", "MMA", "STY").v(), 298.15);
  // A null result means no assignment was recorded for this target, so the 298.15 just read comes
  // from the type's default and not from a statement.
  EXPECT_EQ(LastAssignment("FR.TR_CP(\"CP\",\"MMA\",\"STY\")"), nullptr);
  EXPECT_EQ(AssignmentsOf(69), Names{"FR.K0_ID(\"ID\",\"AIBN\")=0"});
  EXPECT_EQ(CountStatement(143), 2);  // chain transfer to solvent: 2 monomers, 1 solvent
  EXPECT_EQ(CountStatement(125), 0);  // inhibition on, but no inhibitor
  // Special initiation: its monomer, co-initiator and exponents.
  EXPECT_EQ(s.MONSISET.v().Text(), "{STY}");
  EXPECT_EQ(AssignmentsOf(78), Names{"FR.K0_SI(\"SI\",\"STY\",\"CUCL\")=0"});
  EXPECT_EQ(AssignmentsOf(85), Names{"FR.B_SI(\"STY\")=1"});
  EXPECT_EQ(FormsOf(85), Names{"double"});
  // The choices offered for MONSI are the scheme's monomers, not the whole component list.
  EXPECT_EQ((*s.MONSI)(1).VALID().v().Text(), "{MMA, STY}");
  // Blocks after special initiation start at 89.
  EXPECT_EQ(CountStatement(89), 0);
}

TYPED_TEST(FrSchemeTest, GelClassesAndReactionsFollowTheirSwitchesBothWays) {
  TypeParam s(true, nullptr);
  this->Drive(s, this->Recipe({{"GELEFFECT(INITIATION)", "Yes"}, {"REACTION(CHAT-MON)", "Yes"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.GELSET.v().Text(), "{INITIATION}");
  const int values = Scheme<TypeParam>::kGelParameters;
  // One class on times ten parameters, a1 to a10; the following statement fixes the same ten.
  EXPECT_EQ(CountStatement(values), 10);
  EXPECT_EQ(CountStatement(values + 1), 10);
  EXPECT_EQ((*s.GELPARAMS)("INITIATION", "a10").Spec(), KX_FIXED);
  EXPECT_STREQ((*s.GELCORR)("INITIATION").v(), "Correlation 2");
  EXPECT_EQ(s.RXNSET.v().Text(), "{CTM}");
  // The code and class arrays are assigned for what is switched on alone.
  const int gelArray = Scheme<TypeParam>::kGelSwitches + 2;
  EXPECT_EQ(AssignmentsOf(50), Names{"FR.RXNARRAY(\"CHAT-MON\")=CTM"});
  EXPECT_EQ(AssignmentsOf(gelArray), Names{"FR.GELARRAY(\"INITIATION\")=INITIATION"});

  // Switched back off: the statements assign nothing to those entries (what
  // an entry assigned in an earlier run then holds is the runtime's).
  this->Set(s, "GELEFFECT(INITIATION)", "NO");
  this->Set(s, "REACTION(CHAT-MON)", "No");
  // Without this the records of the first drive would remain and statement 50 would still count 1,
  // so the zeros below would say nothing about the second run.
  kvt::ClearAssignments();
  s.ExecuteAssignments(100, 1);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(CountStatement(50), 0);
  EXPECT_EQ(CountStatement(gelArray), 0);
}

TYPED_TEST(FrSchemeTest, EverySwitchUnderEveryValueDrivesClean) {
  const Names values = KX_YESNOHIDE(true).VALID().v().Strings();
  // The values are read from the option type itself. The check stops the test if they change,
  // because the expectations below treat "No" as the one value that switches a class or reaction
  // off.
  ASSERT_EQ(values, (Names{"Hide", "No", "Yes"}));
  // Gives every role at least one entry so that a reaction switched on has something to loop over;
  // the default recipe has no agent, inhibitor, catalyst or co-initiator. NGEL must stay last,
  // since the loop removes it with pop_back for the first scheme.
  const Settings roles{{"NAG", "1"},  {"AGENT(1)", "DDM"},     {"NINH", "1"},  {"INHIBITOR(1)", "HQ"},
                       {"NCAT", "1"}, {"CATALYST(1)", "CUCL"}, {"NCINI", "1"}, {"COINITIATOR(1)", "CUCL"},
                       {"N_SI", "1"}, {"MONSI(1)", "MMA"},     {"NGEL", "2"}};
  std::vector<std::string> switches;
  for (const auto& r : kFrReactionNames) switches.push_back("REACTION(" + r + ")");
  for (const auto& g : kGelClasses) switches.push_back("GELEFFECT(" + g + ")");
  // 14 reactions and 8 gel classes under 3 values make 66 drives for each scheme.
  for (const auto& path : switches)
    for (const auto& value : values) {
      // Each combination starts from an empty session, so AllDiagnostics reports on this drive
      // alone. The reset is followed by SetUp to define the component list again, and the scheme
      // is created only after both.
      kvt::ResetSession();
      this->SetUp();
      Settings settings = roles;
      if (std::is_same<TypeParam, KX_FRGLOBAL>::value) settings.pop_back();  // NGEL is the second scheme's
      settings.emplace_back(path, value);
      TypeParam s(true, nullptr);
      this->Drive(s, this->Recipe(settings));
      EXPECT_EQ(AllDiagnostics(), "") << path << "=" << value;
      // Exactly one switch is set, so the two set sizes add up to 1 whichever kind it is:
      // GELEFFECT(CHAT-POL)=Hide gives 0 + 1, REACTION(CHAT-POL)=Yes gives 1 + 0.
      EXPECT_EQ(s.RXNSET.v().SetSize() + s.GELSET.v().SetSize(), value == "No" ? 0 : 1) << path << "=" << value;
      // A gel class on ends the statements with its parameters' specification.
      const auto numbers = Statements();
      // The maximum, because the second pass puts low numbers at the end of the record.
      const int last = *std::max_element(numbers.begin(), numbers.end());
      const bool gelOn = path.compare(0, 9, "GELEFFECT") == 0 && value != "No";
      // For the first scheme, a gel class on ends at 167 + 1 = 168. With none on, statements 167
      // and 168 assign nothing and the highest is 166. The second scheme gives 186 and 184 in the
      // same way.
      EXPECT_EQ(last, Scheme<TypeParam>::kGelParameters + (gelOn ? 1 : -1)) << path << "=" << value;
    }
}

TEST_F(FrGlobalTest, SecondSchemeSelectorsFollowTheirTermsAndCorrelationsTheirNumber) {
  KX_FRGLOBAL2 s(true, nullptr);
  Drive(s, Recipe({{"REACTION(INIT-DEC)", "Yes"},
                   {"REACTION(CHAT-SOL)", "Hide"},
                   {"REACTION(PROPAGATION)", "Yes"},
                   {"NGEL", "2"},
                   {"GELCORRELATION(2)", "User Correlation"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  // The efficiency selector follows initiator decomposition, like its own.
  EXPECT_EQ(AssignmentsOf(161), Names{"FR.GEL_EFF(\"ID\",\"AIBN\")=0"});
  EXPECT_EQ(AssignmentsOf(162), Names{"FR.GEL_ID(\"ID\",\"AIBN\")=0"});
  // One selector for each ordered pair of the two monomers, matching the four propagation
  // constants.
  EXPECT_EQ(CountStatement(165), 4);
  EXPECT_EQ(AssignmentsOf(173),
            (Names{"FR.GEL_CTS(\"CTS\",\"MMA\",\"TOL\")=0", "FR.GEL_CTS(\"CTS\",\"STY\",\"TOL\")=0"}));
  // The selectors of the reactions left off record nothing; only 161, 162, 165 and 173 have a
  // reaction behind them here.
  for (int n : {163, 164, 166, 167, 168, 169, 170, 171, 172, 174, 175}) EXPECT_EQ(CountStatement(n), 0) << n;
  // Selectors set no specification.
  EXPECT_EQ(LastAssignment("FR.GEL_CP(\"CP\",\"MMA\",\"STY\")", "SPEC"), nullptr);
  // Two numbered correlations, their ten parameters 0 and fixed; the set is
  // given once, not again in the second pass.
  EXPECT_EQ(s.GELIDSET.v().Text(), "{1, 2}");
  EXPECT_EQ(CountStatement(176), 1);
  // Two correlations times ten parameters. Correlation 2 is a user correlation and still gets its
  // ten, and GELEFFECTS being "No" does not hold them back either.
  EXPECT_EQ(CountStatement(178), 20);
  EXPECT_EQ(CountStatement(179), 20);
  EXPECT_EQ((*s.GELPARAMETERS)(2, "a7").Spec(), KX_FIXED);
  EXPECT_STREQ((*s.GELCORRELATION)(1).v(), "Correlation 2");
  EXPECT_STREQ((*s.GELCORRELATION)(2).v(), "User Correlation");
  EXPECT_STREQ(s.GELEFFECTS.v(), "No");

  // NGEL 0: no correlation, nothing for 178 and 179.
  Set(s, "NGEL", "0");
  // Drops the records of the drive above, whose 20 assignments from statement 178 would otherwise
  // hide that the rerun makes none.
  kvt::ClearAssignments();
  s.ExecuteAssignments(100, 1);
  EXPECT_EQ(s.GELIDSET.v().SetSize(), 0);
  EXPECT_EQ(CountStatement(178), 0);
}

// A drive that gives back its assignment records judges the settings by
// them first: a set given names its type's own assignment does not know
// earns the same warning, and the session keeps no record after it.
TEST_F(FrGlobalTest, ADriveThatGivesBackItsAssignmentRecordsJudgesTheSettingsByThemFirst) {
  // Calls kvt::Drive directly, since the fixture's helper neither sets keepAssignments nor returns
  // the report. The warnings and the record count are copied out before the scheme goes out of
  // scope.
  const auto drive = [](bool keep) {
    KX_FRGLOBAL s(true, nullptr);
    kvt::DriveOptions o;
    o.settings = {{"INISET", "NOSUCH"}};
    o.keepAssignments = keep;
    const kvt::DriveReport report = kvt::Drive(s, "FR", o);
    return std::make_pair(report.warnings, kvt::AssignmentCount());
  };
  const auto kept = drive(true);
  // Fatal, because the next line reads the first warning.
  ASSERT_EQ(kept.first.size(), 1u);
  EXPECT_NE(kept.first[0].find("the type does not know NOSUCH"), std::string::npos) << kept.first[0];
  EXPECT_GT(kept.second, 0u);
  const auto released = drive(false);
  EXPECT_EQ(released.first, kept.first);
  EXPECT_EQ(released.second, 0u);
  EXPECT_TRUE(kvt::Assignments().empty());
  // The next drive records its rounds again.
  EXPECT_EQ(drive(true), kept);
}

TEST_F(FrGlobalTest, EachSchemeKeepsItsOwnUnionResults) {
  KX_FRGLOBAL first(true, nullptr);
  KX_FRGLOBAL2 second(true, nullptr);
  // The schemes get different monomers so that a result shared between them would show: one
  // expects {STY}, the other {MMA, STY}.
  Drive(first, {{"NMON", "1"}, {"MONOMER(1)", "STY"}});
  Drive(second, Recipe({}));
  EXPECT_EQ(AllDiagnostics(), "");
  // Both references are taken before either text is read. If the second call wrote into the first
  // scheme's result, the text of the first would be wrong below.
  KX_SetValue& one = first.UnionFn124546872();
  KX_SetValue& two = second.UnionFn116138784();
  EXPECT_NE(&one, &two);
  EXPECT_EQ(one.Text(), "{STY}");
  EXPECT_EQ(two.Text(), "{MMA, STY}");
  EXPECT_EQ(first.UnionFn124546872().Text(), "{STY}");
  EXPECT_EQ(first.MONSET.v().Text(), "{STY}");
  // No reaction on: only the empty text of the codes not given.
  EXPECT_EQ(second.UnionFn109611936().Strings(), Names{""});
}

TEST_F(FrGlobalTest, EachReferenceTakesItsOwnSchemeOnlyAndMakesAWholeDummy) {
  KX_ZNGLOBAL zn(true, nullptr);
  KX_FRGLOBAL fr(true, nullptr);
  KX_FRGLOBAL2 fr2(true, nullptr);
  KX_GLOBALSTRUCTUREREFNAME<KX_ZNGLOBAL> toZn;
  KX_GLOBALSTRUCTUREREFNAME<KX_FRGLOBAL> toFr;
  KX_GLOBALSTRUCTUREREFNAME<KX_FRGLOBAL2> toFr2;
  // Each reference is tried with its own scheme and with another one. The two free-radical schemes
  // share most of their members, so the check has to go by identity and not by content.
  EXPECT_TRUE(toZn.CheckCompatibleStructureType(&zn));
  EXPECT_FALSE(toZn.CheckCompatibleStructureType(&fr));
  EXPECT_TRUE(toFr.CheckCompatibleStructureType(&fr));
  EXPECT_FALSE(toFr.CheckCompatibleStructureType(&fr2));
  EXPECT_TRUE(toFr2.CheckCompatibleStructureType(&fr2));
  EXPECT_FALSE(toFr2.CheckCompatibleStructureType(&fr));
  // The caller owns the dummy, hence the unique_ptr.
  std::unique_ptr<KX_ModelType> dummy(toFr2.CreateDummyInstance());
  auto* d = dynamic_cast<KX_FRGLOBAL2*>(dummy.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(MemberNames(*d).size(), 143u);
  // The members of the dummy must be bound to the dummy itself, which shows that it was built as a
  // complete structure of its own.
  EXPECT_EQ(d->GELCORR.Owner(), d);
  std::unique_ptr<KX_ModelType> znDummy(toZn.CreateDummyInstance());
  ASSERT_NE(dynamic_cast<KX_ZNGLOBAL*>(znDummy.get()), nullptr);
  // The correlation options' default objects carry their default.
  KX_Virtual<KX_CORRTYPES> correlation;
  std::unique_ptr<KX_Type> c(correlation.NewDefaultVirtual());
  ASSERT_NE(dynamic_cast<KX_CORRTYPES*>(c.get()), nullptr);
  // The static_cast relies on the fatal dynamic_cast check just above.
  EXPECT_STREQ(static_cast<KX_CORRTYPES&>(*c).v(), "Correlation 2");
  EXPECT_EQ(AllDiagnostics(), "");
}
