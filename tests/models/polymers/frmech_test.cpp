// The two free-radical mechanisms driven inside a holder that supplies their
// externals, over a scheme structure named "FR1": members, defaults, the
// equations announced and sent under the reaction switches, and the rate
// constants against hand calculations.
#include "models/polymers/frmech.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <type_traits>

#include "models/polymers/frmech2.h"
#include "sum_reference.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Where the two mechanisms differ.
template <class M>
struct Mech;
// The primary template is declared without a body, so instantiating the fixture with a mechanism
// that has no specialization fails to compile. Each specialization carries the labels, gel-effect
// setup and accessors by which one test body serves both classes.
template <>
struct Mech<KX_FRMECH> {
  using Scheme = KX_FRGLOBAL;
  static constexpr std::size_t kMembers = 74;
  // The gel-effect factors by gel class, all 1.
  static void AddGel(Holder& h) {
    // The set needs its value before the array is dimensioned over it and before the loop walks
    // it. The names in the holder, GELCLASSES and GF, are what the mechanism's externals are
    // matched by, so they are part of the contract.
    auto& classes = h.Add<KX_STRINGSET>("GELCLASSES");
    kx::Assigner a(h.model, 1, 1);
    a(1, classes, KX_StrSetValue(KX_FR_GEL_CLASSES));
    auto& gf = h.Add<KX_ARRAY_S<KX_FRACTION>>("GF");
    gf.SetDim(classes);
    // Factors of 1 leave the rate constants unchanged, which is why the hand calculation of the
    // decomposition constant can leave the gel factor out altogether.
    for (KX_StringSetIter c(classes.v()); c.Next();) a(2, gf(c.v()), 1.0);
  }
  // Labels of the initiator's and propagation's rate constants by their law.
  static constexpr const char* kDecomposition = "KX_Eqn5";
  static constexpr const char* kPropagation = "KX_Eqn15";
  // Group 8 with the agent's reaction hidden: its zero rate constant, its zero rate.
  static inline const std::vector<std::string> kHiddenAgent{"KX_Eqn18 g8", "KX_Eqn19 g8"};
  // The label given to ResidualOf for the equation that determines SMU0. The two classes number
  // their equations differently, 62 here and 56 in the second mechanism, so a shared test must
  // take it from here.
  static constexpr const char* kLiveRadicals = "KX_Eqn62";
  // Kept as a number and not as a label because the test also needs the equation after it: TAU is
  // sent as KX_Eqn81 and BETA as KX_Eqn82 in this class.
  static constexpr int kDistribution = 81;
  static constexpr const char* kSegmentFlow = "KX_Eqn75";
  // The last operand of the expected decomposition tree. The factor prints under the holder's name
  // H because it is an external, while the scheme's own parameters print under FR1.
  static constexpr const char* kInitiationGel = "H.GF(INITIATION)";
  // The number of a numeric function in this class: the second of a pair.
  static long Number(long, long frmech) { return frmech; }
  // The gel factor of the initiators' efficiency: the class "INIT-EFF".
  static KX_FRACTION& InitiationEfficiencyGel(KX_FRMECH& m, Scheme&, const char*, const char*) {
    // Returns a reference so that the test can write a value into the factor itself. The reaction
    // code and initiator are ignored here, since this class has one efficiency factor for all
    // initiators.
    return (*m.GF)("INIT-EFF");
  }
  // A null pointer tells the element-by-element test that this class has no offset on the monomer
  // concentration. The test then records EPSMON as 0, so a row with CONC + EPSMON gives plain CONC
  // for this class and the same formula serves both.
  static KX_REALPARAMETER* MonomerOffset(KX_FRMECH&) { return nullptr; }
};
// The same interface for the second mechanism, where gel factors are indexed by a correlation
// number instead of a class name and the scheme's selectors decide which number applies.
template <>
struct Mech<KX_FRMECH2> {
  using Scheme = KX_FRGLOBAL2;
  static constexpr std::size_t kMembers = 75;
  // The factors of correlations 0 to 2, all 1.
  static void AddGel(Holder& h) {
    auto& numbers = h.Add<KX_INTEGERSET>("GELNUMBERS");
    kx::Assigner a(h.model, 1, 1);
    // The set covers 0, 1 and 2, so a test may point a selector at these three numbers and no
    // others. SelectorNamesTheGelFactor uses 2, the last of them.
    a(1, numbers, KX_IntSetValue(0, 2));
    auto& gf = h.Add<KX_ARRAY_I<KX_FRACTION>>("GF");
    gf.SetDim(numbers);
    for (KX_IntegerSetIter n(numbers.v()); n.Next();) a(2, gf(n.v()), 1.0);
  }
  static constexpr const char* kDecomposition = "KX_Eqn5";
  static constexpr const char* kPropagation = "KX_Eqn13";
  // The agent's consumption (of zero rate constants), its zero rate constant.
  static inline const std::vector<std::string> kHiddenAgent{"KX_Eqn16 g8", "KX_Eqn17 g8"};
  static constexpr const char* kLiveRadicals = "KX_Eqn56";
  // TAU is sent as KX_Eqn75 and BETA as KX_Eqn76 in this class.
  static constexpr int kDistribution = 75;
  static constexpr const char* kSegmentFlow = "KX_Eqn69";
  static constexpr const char* kInitiationGel = "H.GF(0)";
  static long Number(long frmech2, long) { return frmech2; }
  // The factor of the correlation the scheme's selector names.
  static KX_FRACTION& InitiationEfficiencyGel(KX_FRMECH2& m, Scheme& fr, const char* r, const char* i) {
    // The selector's value is a number that has to be cast to the integer index of GF. It is read
    // at the time of the call, so the scheme needs its settings before this is used, and the value
    // must be one of the numbers AddGel created.
    return (*m.GF)(static_cast<int>((*fr.GEL_EFF)(r, i).v()));
  }
  // The second mechanism adds this offset to the monomer concentration in its chain-initiation
  // sum. The test gives it a value of its own through this pointer, so a sum that left it out
  // would differ from the expected one.
  static KX_REALPARAMETER* MonomerOffset(KX_FRMECH2& m) { return &m.EPSMON; }
};

// The polymer attributes the component list selects, unless a test says.
const char* kSelected = "SFLOW\"ZMOM\"";

// A test calls Scheme1 first, to create and name the scheme, then Drive, which fills the holder,
// binds the mechanism to it and has the equations generated. The query helpers read through d, or
// the equations already sent, so they mean something only after Drive.
template <class M>
class FrMechTest : public HostTest {
 protected:
  using Scheme = typename Mech<M>::Scheme;
  void SetUp() override {
    // The base fixture's setup comes first, as the component list below is defined on top of it.
    HostTest::SetUp();
    // Nine components, which is where the nine equations in groups 1 and 33 of the group counts
    // come from. WAX has no role in the basic scheme, so it shows what happens to a component that
    // takes part in no reaction.
    kvt::DefineComponentList(kvt::kDefaultComponentList,
                             {"AIBN", "CAT", "DDM", "HQ", "PS", "SEG-STY", "STY", "TOL", "WAX"});
    // Set values are written as items that each end in a quotation mark, so a single item still
    // needs its closing one. The options refer to components of the list just defined, so the list
    // has to exist first.
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG-STY\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT", KX_StrSetValue(kSelected));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("PS\""));
  }
  // One initiator, one monomer, an agent, an inhibitor, a solvent and a
  // catalyst, with the switches given.
  void Scheme1(const Settings& more) {
    // Each count stands before the entries it makes room for, such as NAG before AGENT(1), because
    // the elements exist only once the count is set. Settings that a test adds must keep the same
    // order, as NMON does before MONOMER(2).
    Settings s{{"INITIATOR(1)", "AIBN"}, {"NMON", "1"}, {"MONOMER(1)", "STY"},  {"NAG", "1"},
               {"AGENT(1)", "DDM"},      {"NINH", "1"}, {"INHIBITOR(1)", "HQ"}, {"NSOL", "1"},
               {"SOLVENT(1)", "TOL"},    {"NCAT", "1"}, {"CATALYST(1)", "CAT"}};
    // Appending the test's settings last lets them replace the ones above: a test that passes
    // AGENT(1) as AIBN ends up with AIBN and not DDM as the agent.
    s.insert(s.end(), more.begin(), more.end());
    // The structure is registered under the name FR1, which is how Drive's setting for B1.FR finds
    // it. The fixture keeps a plain pointer, used later to change single parameters of the scheme.
    scheme = NameStructure(new Scheme(true, nullptr), "FR1", s);
    // The monomer's segment, once the monomer has its element.
    std::string error;
    // This is a fatal assertion inside a helper: on failure it leaves Scheme1 with the test marked
    // as failed, but control returns to the test body, which carries on.
    ASSERT_TRUE(kvt::ApplySetting(*scheme, "SEGMON(STY)", "SEG-STY", error)) << error;
  }
  // Puts every external the mechanism expects into the holder, binds the mechanism to the holder
  // and only then creates the driver. Scheme1 must have run before, since the mechanism is pointed
  // at FR1 by name. The settings are those of the block B1, such as its DISTRIBUTION switch, and
  // not of the scheme.
  Driven<M>& Drive(const Settings& settings = {}) {
    for (const char* name : {"BETA", "TAU"}) h.template Add<KX_POS_LARGE>(name);
    // The type and index of GF differ between the two mechanisms, so this external comes from the
    // specialization; the others are common to both.
    Mech<M>::AddGel(h);
    h.template AddArray<KX_MOLWEIGHT>("MWS");
    h.template Add<KX_PRESSURE>("P");
    // The attributes by name, the segment attributes by segment and name.
    kx::Assigner a(h.model, 1, 1);
    auto& scalars = h.template Add<KX_STRINGSET>("SCALARS");
    // The sets get their values before the arrays further down are dimensioned over them. All six
    // scalar attributes exist in the holder whatever the component list selects, so that the
    // selection alone decides which rate equations appear.
    a(1, scalars, KX_StrSetValue("LCB\"LSMOM\"SCB\"SMOM\"TMOM\"ZMOM\""));
    auto& segments = h.template Add<KX_STRINGSET>("SEGS");
    // SEG-WAX is there for the test that makes WAX a second monomer with that segment and writes
    // RSEG(SEG-WAX, SFLOW). With STY alone its elements are simply left over.
    a(1, segments, KX_StrSetValue("SEG-STY\"SEG-WAX\""));
    auto& segmentAttributes = h.template Add<KX_STRINGSET>("SEGATTRS");
    a(1, segmentAttributes, KX_StrSetValue("LEFLOW\"LSFLOW\"SFLOW\""));
    // Scalar attributes have one index and segment attributes two, segment first and attribute
    // second. RSCALAR and RSEG below repeat the same shapes for the rates, so the indices must
    // stay in the same order in both pairs.
    h.template Add<KX_ARRAY_S<KX_POLATTRIBUTES>>("POLSCALAR").SetDim(scalars);
    h.template Add<KX_ARRAY_SS<KX_POLATTRIBUTES>>("POLSEG").SetDim(segments, segmentAttributes);
    h.template AddArray<KX_REACTION>("RATES");
    h.template Add<KX_DENS_MOL_LIQ>("RHOL");
    h.template AddArray<KX_REACTION_MASS>("RI");
    h.template Add<KX_ARRAY_S<KX_POLATTRATES>>("RSCALAR").SetDim(scalars);
    h.template Add<KX_ARRAY_SS<KX_POLATTRATES>>("RSEG").SetDim(segments, segmentAttributes);
    h.template Add<KX_TEMPERATURE>("T");
    h.template Add<KX_TEMPERATURE_ABS>("TK");
    h.template AddArray<KX_MOLEFRACTION>("X");
    h.template Add<KX_MASSFRACTION>("XP");
    // Binding comes after all externals have been added, because the mechanism's pointers, such as
    // TK, P and GF, are to lead to objects that already exist in the holder.
    h.Hold(m);
    // The reference to the scheme goes first, so that the settings a test passes are applied to a
    // block that already knows its reactions.
    Settings s{{"B1.FR", "FR1"}};
    s.insert(s.end(), settings.begin(), settings.end());
    // Any earlier driver is replaced. The reference returned stays valid until the fixture is
    // destroyed or Drive is called again.
    d.reset(new Driven<M>(h.model, m, s));
    return *d;
  }
  // The announced entries of one label, "label gG nzN".
  std::vector<std::string> AnnouncedOf(const std::string& label) const {
    std::vector<std::string> out;
    // The blank after the label makes the match exact: without it KX_Eqn5 would also pick up
    // KX_Eqn56. The call to rfind with position 0 can match only at the start of the string.
    for (const auto& a : d->Announced())
      if (a.rfind(label + " ", 0) == 0) out.push_back(a);
    return out;
  }
  // The tree of the first equation sent with this label.
  std::string TreeOf(const std::string& label) const {
    // With no match the result is an empty string, so a test that searches it for a fragment gets
    // npos and fails, printing an empty tree as the hint that the label was never sent.
    for (const auto& t : d->Trees())
      if (t.rfind(label + " ", 0) == 0) return t;
    return "";
  }
  // Equations per group.
  std::map<int, int> PerGroup() const {
    std::map<int, int> out;
    // Group numbers are counted from the driver's base, so they agree with the mechanism's own
    // numbering. A group without equations gets no entry at all; hence the expected maps skip such
    // numbers, and at() on one would throw.
    for (const auto& e : m.SentEquations()) ++out[e.group - d->groupBase];
    return out;
  }

  KX_StructureType* scheme = nullptr;
  // The order of these members matters on destruction, which runs backwards: the driver goes
  // first, then the mechanism, then the holder whose variables the mechanism points at. Moving h
  // below m would leave those pointers dangling while m is destroyed.
  Holder h;
  M m{true, nullptr};
  // Created by Drive and null until then, so AnnouncedOf, TreeOf and PerGroup must not be called
  // earlier.
  std::unique_ptr<Driven<M>> d;
};
using Mechanisms = ::testing::Types<KX_FRMECH, KX_FRMECH2>;
// Each TYPED_TEST runs once per class, with TypeParam naming it. The fixture is then a dependent
// base, so its members have to be written with this-> in the test bodies.
TYPED_TEST_SUITE(FrMechTest, Mechanisms);

}  // namespace

// Checks the order and identity of the members without a holder or a scheme: the objects are
// constructed and listed, never driven.
TEST(FrMechIdentityTest, MembersAndIdentity) {
  KX_FRMECH m(true, nullptr);
  KX_FRMECH2 m2(true, nullptr);
  const auto names = MemberNames(m);
  auto names2 = MemberNames(m2);
  // The counts are fatal assertions because the lines below index into the lists, up to position
  // 37.
  ASSERT_EQ(names.size(), 74u);
  ASSERT_EQ(names2.size(), 75u);
  EXPECT_EQ(names.front(), "ATTSET");
  EXPECT_EQ(names[12], "BETA");
  EXPECT_EQ(names[28], "FR");
  EXPECT_EQ(names.back(), "FPL");
  // The second mechanism has EPSMON right after EPS, the rest alike.
  EXPECT_EQ(names2[37], "EPSMON");
  // Taking out the one extra member and comparing the whole lists proves more than the counts do:
  // a member renamed, moved or swapped in either class would make them differ from that position
  // on.
  names2.erase(names2.begin() + 37);
  EXPECT_EQ(names2, names);
  EXPECT_EQ(DescriptionOf(m, "DISTRIBUTION"), "Switch for Polymer MWD");
  // The identity holds the class name, a tab and the version. The derivation check further down
  // passes the same text in lower case.
  EXPECT_STREQ(KX_FRMECH::KX_ContainerId(), "Model FRMECH\tV10");
  EXPECT_STREQ(KX_FRMECH2::KX_ContainerId(), "Model FRMECH2\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model frmech\tv10"));
}

TYPED_TEST(FrMechTest, OneInitiatorDecomposingGivesTheExampleNonzeros) {
  // Nothing but initiator decomposition is switched on, so the two labels each give a single
  // entry: one initiator times one decomposition code.
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  // RATES, K_ID, CONC; then K_ID, K0, AE, P, AV, RGAS, TK, TR, GF.
  EXPECT_EQ(this->AnnouncedOf("KX_Eqn3"), (std::vector<std::string>{"KX_Eqn3 g3 nz3"}));
  // The count of 9 includes AV, P and the gel factor, although P enters only through the
  // activation volume. An equation that dropped a factor because its present value is 1 or 0 would
  // announce fewer nonzeros.
  EXPECT_EQ(this->AnnouncedOf(Mech<TypeParam>::kDecomposition),
            (std::vector<std::string>{std::string(Mech<TypeParam>::kDecomposition) + " g3 nz9"}));
}

TYPED_TEST(FrMechTest, DefaultsOfTheRateConstantsAndMoments) {
  // Both reactions must be on, because a reaction that is off has an empty set of codes and K_CP
  // or K_ID would then have no element to look at.
  this->Scheme1({{"REACTION(PROPAGATION)", "Yes"}, {"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  TypeParam& m = this->m;
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "STY", "STY").v(), 1e6);
  // The scale is checked together with the value, since the two are separate properties: a rate
  // constant that starts at 1e6 but is scaled as 1 would still pass the line before.
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "STY", "STY").SCALE().v(), 1e6);
  EXPECT_DOUBLE_EQ((*m.K_ID)("ID", "AIBN").v(), 10);
  EXPECT_DOUBLE_EQ((*m.F)("STY").UPPER().v(), 10);
  // The gas constant is in GJ/(kmol K), to go with activation energies in GJ/kmol: 8.31439
  // kJ/(kmol K) is 8.31439e-6 GJ/(kmol K). Another unit would shift every Arrhenius exponent by
  // powers of ten.
  EXPECT_DOUBLE_EQ(m.RGAS.v(), 8.31439e-6);
  // TAU and BETA live in the holder and are reached through the mechanism's pointers, whereas RGAS
  // and CONR are its own members; hence the difference in how they are written.
  EXPECT_DOUBLE_EQ((*m.TAU).SCALE().v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.BETA).v(), 1e-4);
  EXPECT_DOUBLE_EQ(m.CONR.SCALE().v(), 1e-12);
}

// A co-initiator takes part in special initiation where the monomers'
// exponents on it sum to more than a trace: its rate then holds the
// special-initiation terms, otherwise it is zero. A sum of a few 1e-6, a
// rounding residue, is no part; one of 5e-5 already is.
TYPED_TEST(FrMechTest, SpecialInitiationNeedsMoreThanATraceOfTheExponents) {
  // The default list lacks BPO, so it is defined again before the scheme names BPO as its
  // co-initiator.
  kvt::DefineComponentList(kvt::kDefaultComponentList,
                           {"AIBN", "BPO", "CAT", "DDM", "HQ", "PS", "SEG-STY", "STY", "TOL", "WAX"});
  this->Scheme1(
      {{"NCINI", "1"}, {"COINITIATOR(1)", "BPO"}, {"N_SI", "1"}, {"MONSI(1)", "STY"}, {"REACTION(INIT-SP)", "Yes"}});
  this->Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  struct Row {
    const char* exponent;
    bool special;
  };
  // The scheme has one special-initiation monomer, so the sum of the exponents is just A_SI(STY).
  // The rows put the threshold between 2e-6 and 5e-5, with 0 and 0.5 as the plain cases on either
  // side.
  for (const Row& row : {Row{"0", false}, Row{"2e-6", false}, Row{"5e-5", true}, Row{"0.5", true}}) {
    SCOPED_TRACE(std::string("A_SI(STY) ") + row.exponent);
    std::string error;
    ASSERT_TRUE(kvt::ApplySetting(*this->scheme, "A_SI(STY)", row.exponent, error)) << error;
    // The form of the rate equation is decided while the equations are generated, so a changed
    // exponent takes effect only with a new drive. Changing the value after this line would test
    // the previous case again.
    this->d->Drive();
    int rates = 0, special = 0;
    for (const auto& e : this->m.SentEquations()) {
      // Procedure entries are passed over before their tree is looked at. Group 4 is where the
      // co-initiators' equations are, counted from the driver's base.
      if (e.procedure || e.group - this->d->groupBase != 4) continue;
      const std::string text = kvt::PrintTree(e.tree);
      // The group may also hold the equation of the rate constant itself, which contains K_SI as
      // well. Only equations that mention the rate of BPO are counted, so that one cannot be
      // mistaken for a special-initiation term.
      if (text.find("RATES(\"BPO\")") == std::string::npos) continue;
      ++rates;
      if (text.find("K_SI") != std::string::npos) ++special;
    }
    // There is one rate equation in both cases, as the co-initiator without a part still needs its
    // rate set to zero. That the count stays 1 on each pass also shows that a new drive replaces
    // the equations of the one before.
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(special, row.special ? 1 : 0);
  }
}

TYPED_TEST(FrMechTest, GroupCountsUnderTheSwitches) {
  // Every reaction on; chain transfer to agent and solvent hidden.
  Settings all;
  // Twelve reactions are switched on here; the two left out are the ones hidden below, which makes
  // up all fourteen reaction types.
  for (const char* r : {"INIT-DEC", "INIT-SP", "CHAIN-INI", "PROPAGATION", "CHAT-MON", "INHIBITION", "TERM-COMB",
                        "TERM-DIS", "INIT-CAT", "CHAT-POL", "B-SCISSION", "SC-BRANCH"})
    all.push_back({std::string("REACTION(") + r + ")", "Yes"});
  // Hide is written in two ways on purpose: the switch has to be read regardless of upper and
  // lower case. Hidden is not the same as off: the agent then still sends a rate constant along
  // with its rate.
  all.push_back({"REACTION(CHAT-AGENT)", "Hide"});
  all.push_back({"REACTION(CHAT-SOL)", "hide"});
  this->Scheme1(all);
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  const auto g = this->PerGroup();
  // 9 components; zero rates for CAT, SEG-STY and WAX; one initiator with one code;
  // no co-initiator; one code and monomer per chain reaction; agent,
  // inhibitor and solvent: their rate and one rate constant each.
  // Then STY's rate; RPOLY, CORR, PS's rate, CONR, ALPHA(STY); LAM1 and
  // SFRAC; the steady state of one monomer: FEG, F, SMU0, MU0; SMU1, FPL,
  // MU1; the rates of "ZMOM" and of STY's "SFLOW"; the mass rates.
  const std::map<int, int> expected{{1, 9},  {2, 3},  {3, 2},  {5, 1},  {6, 1},  {7, 1},  {8, 2},  {9, 2},  {10, 1},
                                    {11, 1}, {12, 1}, {13, 1}, {14, 2}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
                                    {20, 1}, {21, 1}, {22, 1}, {23, 2}, {24, 4}, {25, 3}, {27, 1}, {28, 1}, {33, 9}};
  // Comparing whole maps also catches groups that should be absent: 4 with no co-initiator, 26 and
  // 29 to 32 for attributes not selected, and 34 with the distribution off. The expected counts
  // add up to 55 equations.
  EXPECT_EQ(g, expected);
  // Announced and sent agree label by label.
  EXPECT_EQ(this->d->Announced().size(), this->m.SentEquations().size());
}

// A component in two role sets gets a rate equation from each: the
// initiator also an agent, the monomer also a solvent. The mechanism sends
// them all and reports nothing.
TYPED_TEST(FrMechTest, ComponentInTwoRolesGetsTheRateEquationOfEach) {
  // These two settings come after the defaults in Scheme1 and replace DDM and TOL. The solvent
  // reaction stays off, so group 14 holds just the rate, while group 8, with its reaction on,
  // holds a rate constant too.
  this->Scheme1({{"AGENT(1)", "AIBN"},
                 {"SOLVENT(1)", "STY"},
                 {"REACTION(INIT-DEC)", "Yes"},
                 {"REACTION(CHAT-AGENT)", "Yes"},
                 {"REACTION(PROPAGATION)", "Yes"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  // Only the groups of the shared components are looked at; at() throws, and so fails the test, if
  // one of them has no equation.
  const auto g = this->PerGroup();
  EXPECT_EQ(g.at(3), 2);   // AIBN's consumption as initiator and its decomposition constant
  EXPECT_EQ(g.at(8), 2);   // K_CTA(CTA, STY, AIBN) and AIBN's consumption as agent
  EXPECT_EQ(g.at(14), 1);  // STY's rate as a solvent
  EXPECT_EQ(g.at(17), 1);  // and as a monomer
  EXPECT_EQ(this->d->Announced().size(), this->m.SentEquations().size());
}

TYPED_TEST(FrMechTest, HiddenAgentReactionTakesItsOwnLabels) {
  this->Scheme1({{"REACTION(CHAT-AGENT)", "Hide"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> group8;
  // Everything before the colon is the label and the group; the tree after it is cut off, so that
  // the test is about which equations are sent and in what order, not about their contents.
  for (const auto& t : Group(this->d->Trees(), 8)) group8.push_back(t.substr(0, t.find(':')));
  // The comparison includes the order, which differs: the first mechanism sends KX_Eqn18 then
  // KX_Eqn19, the second its consumption KX_Eqn16 before the rate constant KX_Eqn17.
  EXPECT_EQ(group8, Mech<TypeParam>::kHiddenAgent);
}

// The rate constant with activation volume by hand: 3600 K0 exp(-((AE + 1e-4
// P AV) / RGAS) (1/TK - 1/TR)) with K0 1e-3 1/s, AE 0.03 GJ/kmol, AV -0.01
// m3/kmol, P 10 bar, TK 343.15 K, TR 333.15 K, RGAS 8.31439e-6 GJ/(kmol K):
// 4.9354827 1/h, by
//   python3 -c "import math; print(3600*1e-3*math.exp(-((0.03+1e-4*10*-0.01)
//   /8.31439e-6)*(1/343.15-1/333.15)))"
TYPED_TEST(FrMechTest, DecompositionRateConstantWithActivationVolume) {
  // A nonzero activation volume is what makes this test worth having. Here it lowers the energy
  // term from 0.03 to 0.02999, which changes the constant by about 5e-4, far more than the
  // tolerance of 1e-6, so a missing term or a wrong sign would be noticed.
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"},
                 {"K0_ID(ID,AIBN)", "1e-3"},
                 {"AE_ID(ID,AIBN)", "0.03"},
                 {"AV_ID(ID,AIBN)", "-0.01"},
                 {"TR_ID(ID,AIBN)", "333.15"}});
  this->Drive();
  TypeParam& m = this->m;
  // Temperature and pressure are holder variables, set through the mechanism's pointers. They are
  // fixed after the drive, as the residual is evaluated from the values of the moment and needs no
  // new equations.
  Fix(*m.TK, 343.15);
  Fix(*m.P, 10);
  // The exponent is -(0.02999 / 8.31439e-6) * (-8.747e-5), about 0.3155, and exp of it about
  // 1.371; times 3600 * 1e-3 = 3.6 this gives 4.935. The factor 3600 turns the constant from 1/s
  // into 1/h.
  const double k = 3600 * 1e-3 * std::exp(-((0.03 + 1e-4 * 10 * -0.01) / 8.31439e-6) * (1 / 343.15 - 1 / 333.15));
  // First the literal is checked against the formula, to half a unit of its last digit, so that a
  // mistyped constant is not blamed on the mechanism.
  EXPECT_NEAR(k, 4.9354827, 5e-7);
  Fix((*m.K_ID)("ID", "AIBN"), 4.9354827);
  EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kDecomposition), 0.0, 1e-6);
  Fix((*m.K_ID)("ID", "AIBN"), 5.0);
  // A second point off the solution shows the sign and the scale: the residual is the left side
  // minus the right, unscaled, here 0.0645173. A residual that was zero whatever the values would
  // pass the first check alone.
  EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kDecomposition), 5.0 - 4.9354827, 1e-6);
}

TYPED_TEST(FrMechTest, EveryAttributeAndTheDistributionSwitchedOn) {
  // All nine attributes replace the two that SetUp selects. This has to happen before Drive,
  // because the selection decides which equations are generated.
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT",
                              KX_StrSetValue("LCB\"LEFLOW\"LSFLOW\"LSMOM\"SCB\"SFLOW\"SMOM\"TMOM\"ZMOM\""));
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}, {"REACTION(PROPAGATION)", "Yes"}, {"REACTION(CHAT-POL)", "Yes"}});
  // Lower case here and a capital in the tree test below, so both spellings of the switch are
  // covered.
  this->Drive({{"B1.DISTRIBUTION", "on"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto g = this->PerGroup();
  // 23: LAM1, LAM2, LAM3, SFRAC; 24: MU0 and the rate of "LEFLOW", FEG;
  // 25: MU1 and the rate of "LSFLOW", SMU1; 26: MU2 and the rate of "LSMOM";
  // 27 to 32 one rate each; 34: TAU and BETA.
  const std::map<int, int> expected{{1, 9},  {2, 3},  {3, 2},  {6, 1},  {8, 1},  {9, 1},  {13, 1}, {14, 1}, {17, 1},
                                    {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 4}, {24, 3}, {25, 3}, {26, 2},
                                    {27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 9}, {34, 2}};
  // Groups 29 to 32 and 34 appear here, in contrast to the count test above. Group 8 has one
  // equation, not two: with the agent's reaction simply off, its zero rate is sent but no rate
  // constant.
  EXPECT_EQ(g, expected);
}

// The total live radicals of the steady state, by hand: initiation R =
// NRAD f kd [I] = 2 * 0.6 * 0.036 * 0.01 = 4.32e-4 kmol/m3/h against
// termination kt = 3.6e11 m3/kmol/h gives sqrt(R / kt) = 3.4641016e-8; with
// inhibition Q = kx [Z] = 5000 * 0.01 = 50 1/h, kt S^2 + Q S = R gives
// S = (sqrt(Q^2 + 4 kt R) - Q) / (2 kt) = 3.4571641e-8. Both by
//   python3 -c "import math; kt=3.6e11; r=2*0.6*0.036*0.01; q=50;
//   print(math.sqrt(r/kt), (math.sqrt(q*q+4*kt*r)-q)/(2*kt))"
TYPED_TEST(FrMechTest, TotalLiveRadicalsAgainstTheClosedForms) {
  // Each case states the inhibition constant that goes into the model and the SMU0 that must come
  // out. The case with 0 reduces the quadratic to sqrt(R / kt), so it checks the inhibition term
  // by its absence.
  struct Case {
    double inhibition;  // K_CX [1/h per kmol/m3]
    double expected;    // SMU0 [kmol/m3]
    double tolerance;
  };
  // Inhibition on in both cases, so that one drive states the same tree.
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"},
                 {"REACTION(TERM-COMB)", "Yes"},
                 {"REACTION(INHIBITION)", "Yes"},
                 {"EFF(AIBN)", "0.6"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  TypeParam& m = this->m;
  // These constants are fixed directly instead of being computed from the scheme's parameters, so
  // the Arrhenius equations play no part in the result. The number of radicals is not set
  // anywhere: the 2 in the hand calculation is the scheme's default.
  Fix((*m.K_ID)("ID", "AIBN"), 0.036);
  Fix((*m.CONC)("AIBN"), 0.01);
  Fix((*m.K_TC)("TC", "STY", "STY"), 3.6e11);
  Fix((*m.CONC)("HQ"), 0.01);
  // With a single monomer all radicals end in it, so its fraction is 1 and the sums weighted with
  // FEG reduce to the plain kt and kx of the closed form.
  Fix((*m.FEG)("STY"), 1.0);
  for (const Case& c : {Case{0.0, 3.4641016e-8, 1e-15}, Case{5000.0, 3.4571641e-8, 1e-15}}) {
    SCOPED_TRACE(c.inhibition);
    // Only a value changes between the cases, so the equations of the one drive are evaluated
    // again without generating them anew.
    Fix((*m.K_CX)("CX", "STY", "HQ"), c.inhibition);
    // The closed form, apart from the library.
    const double kt = 3.6e11, r = 2 * 0.6 * 0.036 * 0.01, q = c.inhibition * 0.01;
    // This is the positive root of kt S^2 + Q S - R = 0. With Q = 50 the root drops from 3.4641e-8
    // to 3.4572e-8, about 0.2 percent, which is still clearly visible at the tolerances used.
    const double closed = (std::sqrt(q * q + 4 * kt * r) - q) / (2 * kt);
    EXPECT_NEAR(closed, c.expected, c.tolerance);
    Fix(m.SMU0, closed);
    // The residual carries a factor of 1e8, so the tolerance of 1e-6 means 1e-14 in SMU0 itself,
    // or about 3e-7 of its value. Without the factor a tolerance of 1e-6 would accept nearly
    // anything, as SMU0 is only 3.5e-8.
    EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kLiveRadicals), 0.0, 1e-6);
    Fix(m.SMU0, 2 * closed);
    // Doubling SMU0 must leave exactly one closed-form value as the error, times 1e8: about 3.46
    // in the first case. So the equation is the solved form, linear in SMU0 with the root on the
    // other side, and not the quadratic balance.
    EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kLiveRadicals), 1e8 * closed, 1e-6);
  }
}

// The distribution parameters divide by the propagation sum itself, with
// no offset; the segment flow's chain initiation is the rate constant of
// the code "CI" while chain initiation is on.
TYPED_TEST(FrMechTest, DistributionAndSegmentFlowTrees) {
  // Chain initiation is on so that K_CI(CI,STY) exists for the segment flow. Propagation stays
  // off, which does not keep the two distribution equations from being sent.
  this->Scheme1({{"REACTION(CHAIN-INI)", "Yes"}, {"REACTION(TERM-COMB)", "Yes"}});
  this->Drive({{"B1.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  // The two equations follow each other in number, TAU first and BETA right after it.
  const int first = Mech<TypeParam>::kDistribution;
  const std::string tau = this->TreeOf("KX_Eqn" + std::to_string(first));
  const std::string beta = this->TreeOf("KX_Eqn" + std::to_string(first + 1));
  // The fragment starts at the colon, so it fixes the top of the tree. In this prefix notation 22
  // is the division, and the sum's node 44 follows straight after its numerator 10000; an offset
  // in the denominator would put an addition, 19, between them.
  EXPECT_NE(tau.find(": 20 21 10000 H.TAU 21 22 10000 44 0 "), std::string::npos) << tau;
  EXPECT_NE(beta.find(": 20 21 10000 H.BETA 21 22 10000 44 0 44 "), std::string::npos) << beta;
  const std::string flow = this->TreeOf(Mech<TypeParam>::kSegmentFlow);
  // The leading blank and the two 21s, the products, make the fragment match K_CI times CONR times
  // CONC(STY) as one term. A zero or a different constant in the place of K_CI would not match.
  EXPECT_NE(flow.find(" 19 19 21 21 K_CI(CI,STY) CONR CONC(STY) 44 "), std::string::npos) << flow;
}

// The decomposition rate constant as sent: K - 3600 ((K0 exp(-(((AE +
// 1e-4 (P AV)) / RGAS) ((1/TK) - (1/TR))))) GF), the 1s and 3600 integers;
// the gel factor of class "INITIATION", or of the scheme's selector (0).
TYPED_TEST(FrMechTest, DecompositionRateConstantTree) {
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  const auto trees = this->d->Trees();
  std::vector<std::string> sent;
  // The label is compared with its blank, as in TreeOf, but here all matches are collected, so a
  // second equation under the same label would fail the test too.
  for (const auto& t : trees)
    if (t.rfind(std::string(Mech<TypeParam>::kDecomposition) + " ", 0) == 0) sent.push_back(t);
  // The tree is written operator first. Set against the formula above, 19 adds, 20 subtracts, 21
  // multiplies, 22 divides, 15 negates and 36 is exp. The string fixes the nesting as well as the
  // operands: 0.0001 multiplies P AV as a product already formed, which matters for the last
  // digits of the result.
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "KX_Eqn5 g3: 20 K_ID(ID,AIBN) 21 3600(int) 21 21 FR1.K0_ID(ID,AIBN) 36 15 21 22 19 "
                      "FR1.AE_ID(ID,AIBN) 21 0.0001 21 H.P FR1.AV_ID(ID,AIBN) RGAS 20 22 1(int) H.TK 22 1(int) "
                      "FR1.TR_ID(ID,AIBN) " +
                      std::string(Mech<TypeParam>::kInitiationGel)}));
}

// The second mechanism's gel factor is the one its scheme's selector names.
class FrMech2GelTest : public FrMechTest<KX_FRMECH2> {};
// The fixture is an ordinary class derived from one instance of the template, so its members can
// be used here without this->.
TEST_F(FrMech2GelTest, SelectorNamesTheGelFactor) {
  // The selector is set to 2 because the initiator's selector is 0 when nothing is said. A
  // mechanism that ignored the setting and used factor 0 would then be found out.
  Scheme1({{"REACTION(PROPAGATION)", "Yes"}, {"GEL_CP(CP,STY,STY)", "2"}});
  Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  const auto sent = WithLabel(m, "KX_Eqn13");
  // Fatal, since the next lines read the first element and there must be one to read.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("GF(2)"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[0].find("GF(0)"), std::string::npos) << sent[0];
}

// ---- the numeric functions

namespace {

using namespace sum_reference;

// Each entry of the list macro supplies the number in the second class first and the one in this
// class second; the rest is ignored. The number is pasted onto Sigma to name the member function
// and also serves as the map's key. The trailing comma lets the entries form an initializer list.
#define KX_TEST_CALL_FRMECH(N2, N1, P, ...) {N1, CallOf(&KX_FRMECH::Sigma##N1)},
#define KX_TEST_CALL_FRMECH2(N2, N1, P, ...) {N2, CallOf(&KX_FRMECH2::Sigma##N2)},
// The 119 functions of the runs, and the 120th, the sum of A_SI.
std::map<long, SumCall<KX_FRMECH>> SumCalls(KX_FRMECH*) {
  // The overloads are told apart by the type of the pointer passed, so a typed test can pick the
  // right map from TypeParam with a null pointer that is never read. A number listed twice would
  // be kept once, which the size check in the test brings to light.
  std::map<long, SumCall<KX_FRMECH>> calls{KX_FR_SUMS(KX_TEST_CALL_FRMECH)};
  // This function is not in the list macro and is added by hand, which makes the total 120.
  calls.emplace(183450248, CallOf(&KX_FRMECH::Sigma183450248));
  return calls;
}
std::map<long, SumCall<KX_FRMECH2>> SumCalls(KX_FRMECH2*) {
  std::map<long, SumCall<KX_FRMECH2>> calls{KX_FR_SUMS(KX_TEST_CALL_FRMECH2)};
  calls.emplace(184050864, CallOf(&KX_FRMECH2::Sigma184050864));
  return calls;
}

}  // namespace

// Every numeric function of both classes against the sum written out here
// element by element: two monomers, one code per reaction type, one reagent
// of each role, and a distinct value for every element, so that a function
// over a wrong set, with indices in a wrong order or paired with a wrong twin
// gives another value.
TYPED_TEST(FrMechTest, NumericFunctionsAgainstTheirSumsElementByElement) {
  kvt::DefineComponentList(kvt::kDefaultComponentList,
                           {"AIBN", "BPO", "CAT", "DDM", "HQ", "PS", "SEG-STY", "STY", "TOL", "WAX"});
  // WAX becomes a second monomer below, and its segment has to be among the segments for
  // SEGMON(WAX) to name it.
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG-STY\"SEG-WAX\""));
  // Two monomers but one special-initiation monomer: WAX then lies in MONSET but not in MONSISET,
  // which exercises the sums that meet one set with the other. Two different monomers are also
  // needed to see whether the indices of K_CP and its like are swapped.
  Settings all{{"NMON", "2"}, {"MONOMER(2)", "WAX"}, {"NCINI", "1"},   {"COINITIATOR(1)", "BPO"},
               {"N_SI", "1"}, {"MONSI(1)", "STY"},   {"HNU_SI", "0.4"}};
  // All fourteen reactions are on, so each code set has exactly one element and no sum is empty
  // for want of a code.
  for (const char* code : {"INIT-DEC", "INIT-SP", "CHAIN-INI", "PROPAGATION", "CHAT-MON", "CHAT-AGENT", "INHIBITION",
                           "TERM-COMB", "TERM-DIS", "INIT-CAT", "CHAT-POL", "CHAT-SOL", "B-SCISSION", "SC-BRANCH"})
    all.push_back({std::string("REACTION(") + code + ")", "Yes"});
  this->Scheme1(all);
  Values r;
  std::string error;
  // These parameters are indexed by the scheme's sets, so they can be set only after Scheme1 has
  // filled those.
  for (const auto& [path, value] : Settings{{"SEGMON(WAX)", "SEG-WAX"},
                                            {"A_SI(STY)", "0.5"},
                                            {"B_SI(STY)", "1.5"},
                                            {"C_SI(STY)", "0.7"},
                                            {"NRAD(AIBN)", "3"},
                                            {"EFF(AIBN)", "0.6"}})
    ASSERT_TRUE(kvt::ApplySetting(*this->scheme, path, value, error)) << error;
  // The reference side keeps its own copy of what was set in the scheme, including the segment of
  // STY from Scheme1. A value changed above must be changed here as well, or the rows that use it
  // fail.
  r.texts = {{"SEGMON(STY)", "SEG-STY"}, {"SEGMON(WAX)", "SEG-WAX"}};
  r.values = {{"A_SI(STY)", 0.5}, {"B_SI(STY)", 1.5}, {"C_SI(STY)", 0.7},
              {"NRAD(AIBN)", 3},  {"EFF(AIBN)", 0.6}, {"HNU_SI", 0.4}};
  this->Drive();
  TypeParam& m = this->m;
  auto& fr = *m.FR;

  // The members are written out by hand and not read from the model: a mechanism that summed over
  // a wrong set would otherwise be compared with its own mistake.
  const std::map<std::string, Names> sets{
      {"MONSET", {"STY", "WAX"}}, {"MONSISET", {"STY"}}, {"INISET", {"AIBN"}}, {"CINISET", {"BPO"}},
      {"AGSET", {"DDM"}},         {"INHSET", {"HQ"}},    {"SOLSET", {"TOL"}},  {"CATSET", {"CAT"}},
      {"IDSET", {"ID"}},          {"SISET", {"SI"}},     {"CISET", {"CI"}},    {"CPSET", {"CP"}},
      {"CTMSET", {"CTM"}},        {"CTASET", {"CTA"}},   {"CXSET", {"CX"}},    {"TCSET", {"TC"}},
      {"TDSET", {"TD"}},          {"IDCSET", {"IDC"}},   {"CTPSET", {"CTP"}},  {"CTSSET", {"CTS"}},
      {"BSSET", {"BS"}},          {"SCBSET", {"SCB"}}};
  const Names components{"AIBN", "BPO", "CAT", "DDM", "HQ", "PS", "SEG-STY", "STY", "TOL", "WAX"};
  // A distinct value for each element, recorded under its name.
  double next = 0.31;
  // Writes the next value both into the model's variable and into the reference table under its
  // name and indices. Values rise in steps of 0.0173, from 0.3273 on, so no two elements filled
  // this way share one and an exchange of two elements shows.
  auto put = [&](KX_VarParam& element, const std::string& name, const Names& at) {
    next += 0.0173;
    element.SetNumericValue(next);
    r.values[Values::Key(name, at)] = next;
  };
  // Walks the product of the named sets and fills each element. The set names must be given in the
  // order of the array's indices and be as many as it has, because their number alone decides at
  // run time which branch puts the values.
  auto fill = [&](auto& array, const std::string& name, std::vector<std::string> setNames) {
    std::vector<Names> lists;
    for (const auto& n : setNames) lists.push_back(n == "COMPONENTS" ? components : sets.at(n));
    for (const auto& a : lists[0]) {
      if (lists.size() == 1) {
        // All branches are compiled for every array type passed, so if constexpr leaves out the
        // calls with a number of indices that the array does not take.
        if constexpr (std::is_invocable_v<decltype(array), const char*>) put(array(a.c_str()), name, {a});
        continue;
      }
      for (const auto& b : lists[1]) {
        if (lists.size() == 2) {
          if constexpr (std::is_invocable_v<decltype(array), const char*, const char*>)
            put(array(a.c_str(), b.c_str()), name, {a, b});
          continue;
        }
        for (const auto& c : lists[2])
          if constexpr (std::is_invocable_v<decltype(array), const char*, const char*, const char*>)
            put(array(a.c_str(), b.c_str(), c.c_str()), name, {a, b, c});
      }
    }
  };
  fill(*m.CONC, "CONC", {"COMPONENTS"});
  fill(*m.RATES, "RATES", {"COMPONENTS"});
  fill(*m.MWS, "MWS", {"COMPONENTS"});
  fill(*m.F, "F", {"MONSET"});
  fill(*m.FEG, "FEG", {"MONSET"});
  fill(*m.SFRAC, "SFRAC", {"MONSET"});
  fill(*m.ALPHA, "ALPHA", {"MONSET"});
  fill(*m.MU0, "MU0", {"MONSET"});
  fill(*m.MU1, "MU1", {"MONSET"});
  fill(*m.LAM1, "LAM1", {"MONSET"});
  // Of the segment attributes only SFLOW enters the sums, so the others need no values here.
  for (const char* seg : {"SEG-STY", "SEG-WAX"}) put((*m.RSEG)(seg, "SFLOW"), "RSEG", {seg, "SFLOW"});
  fill(*m.K_ID, "K_ID", {"IDSET", "INISET"});
  // The monomer stands before the co-initiator in K_SI. The rows index it the same way, whichever
  // of the two the sum runs over first.
  fill(*m.K_SI, "K_SI", {"SISET", "MONSISET", "CINISET"});
  fill(*m.K_CI, "K_CI", {"CISET", "MONSET"});
  fill(*m.K_CP, "K_CP", {"CPSET", "MONSET", "MONSET"});
  fill(*m.K_CTM, "K_CTM", {"CTMSET", "MONSET", "MONSET"});
  fill(*m.K_TC, "K_TC", {"TCSET", "MONSET", "MONSET"});
  fill(*m.K_TD, "K_TD", {"TDSET", "MONSET", "MONSET"});
  fill(*m.K_CTA, "K_CTA", {"CTASET", "MONSET", "AGSET"});
  fill(*m.K_CX, "K_CX", {"CXSET", "MONSET", "INHSET"});
  fill(*m.K_IDC, "K_IDC", {"IDCSET", "INISET", "CATSET"});
  fill(*m.K_CTP, "K_CTP", {"CTPSET", "MONSET", "MONSET"});
  fill(*m.K_CTS, "K_CTS", {"CTSSET", "MONSET", "SOLSET"});
  fill(*m.K_BS, "K_BS", {"BSSET", "MONSET"});
  fill(*m.K_SCB, "K_SCB", {"SCBSET", "MONSET", "MONSET"});
  // Scalars are filed under their name with no indices, which is how the rows ask for them.
  for (auto [scalar, name] : {std::pair<KX_VarParam*, const char*>{&m.MU2, "MU2"},
                              {&m.LAM2, "LAM2"},
                              {&m.LAM3, "LAM3"},
                              {&m.CONR, "CONR"},
                              {&m.SMU1, "SMU1"},
                              {&m.EPS, "EPS"}})
    put(*scalar, name, {});
  // The second mechanism gets a distinct value for its offset; for the first a recorded 0 makes
  // the shared formula hold.
  if (KX_REALPARAMETER* offset = Mech<TypeParam>::MonomerOffset(m))
    put(*offset, "EPSMON", {});
  else
    r.values["EPSMON"] = 0.0;
  // GF_INIT is a name of this test alone: it hides whether the factor was found by class or by
  // selector. Drive set the factor to 1, and giving it another value here is what makes its
  // presence in the initiation sums visible.
  put(Mech<TypeParam>::InitiationEfficiencyGel(m, fr, "ID", "AIBN"), "GF_INIT", {"ID", "AIBN"});

  // A loop is a function from the elements chosen so far to the members to run over next; here the
  // earlier choices are ignored. The name is captured by value because the loop outlives the call
  // that makes it.
  auto Set = [&](const std::string& name) -> Loop { return [&sets, name](const E&) { return sets.at(name); }; };
  // Gives the one member s if it belongs to the set and nothing otherwise. For the
  // special-initiation rows this yields {STY} for STY and an empty loop, hence a sum of 0, for
  // WAX.
  auto Meet = [&](const std::string& s, const std::string& name) -> Loop {
    return [&sets, s, name](const E&) {
      const Names& all = sets.at(name);
      return std::find(all.begin(), all.end(), s) == all.end() ? Names{} : Names{s};
    };
  };
  // The members other than x, for the cross-propagation terms in which two monomers must differ.
  // With two monomers, leaving out STY gives {WAX}; with a single one the list would be empty and
  // the term would vanish.
  auto Without = [&](const std::string& name, const std::string& x) {
    Names out;
    for (const auto& n : sets.at(name))
      if (n != x) out.push_back(n);
    return out;
  };
  auto Sum = [&](const std::vector<Loop>& loops, const std::function<double(const E&)>& term) {
    return SumOver(loops, term);
  };
  // Tells at which free indices a function is evaluated: none, one member of a role, a monomer
  // with a propagation code, or a pair of monomers. The map named at gives the actual values for
  // each.
  enum Domain { kNone, kMon, kIni, kCini, kAg, kInh, kSol, kMonCode, kMonMon };
  // Pairs the two classes' numbers for what must be the same sum, with its written-out reference.
  // The arguments s and t are the free indices; the elements in x are numbered in the order of the
  // loops, so changing the loops' order means renumbering x in the term.
  struct Row {
    long frmech2, frmech;
    Domain domain;
    std::function<double(Str, Str)> sum;
  };
  // clang-format off
  const std::vector<Row> rows{
      {148543680, 147716256, kIni, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDCSET"), Set("CATSET")}, [&](const E& x) { return r("K_IDC", {x[0], s, x[1]}) * r("CONC", {s}) * r("CONC", {x[1]}); }); }},
      {148543800, 147715976, kIni, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDSET")}, [&](const E& x) { return r("K_ID", {x[0], s}) * r("CONC", {s}); }); }},
      {148546320, 147718776, kCini, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], s}) * std::pow(r("CONC", {s}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148550080, 147724096, kAg, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("MONSET")}, [&](const E& x) { return r("K_CTA", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148553280, 147725096, kInh, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148554760, 147728136, kSol, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTS", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148557920, 147730416, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("CINISET"), Meet(s, "MONSISET")}, [&](const E& x) { return r("K_SI", {x[0], x[2], x[1]}) * std::pow(r("CONC", {x[1]}) + r("EPS"), r("A_SI", {x[2]})) * (std::pow(r("CONC", {x[2]}) + r("EPS"), r("B_SI", {x[2]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[2]}))); }); }},
      {148560560, 147732336, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET")}, [&](const E& x) { return r("K_CI", {x[0], s}) * r("CONR") * r("CONC", {s}); }); }},
      {148561880, 147734176, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148562520, 147735536, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MWS", {x[0]}) * r("RSEG", {r.Text("SEGMON", {x[0]}), "SFLOW"}); }); }},
      {148562640, 147735056, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148800344, 148414800, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("LAM1", {x[0]}); }); }},
      {148804952, 148421200, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MU0", {x[0]}); }); }},
      {148806616, 148422480, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}); }); }},
      {148807192, 148422768, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("CONC", {x[0]}); }); }},
      {148816088, 148366256, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MU1", {x[0]}); }); }},
      {148869512, 148471552, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("FEG", {x[1]}) * r("MU1", {s}) * (r("MU0", {x[2]}) * r("K_TC", {x[0], x[1], x[2]})); }); }},
      {148869952, 148473272, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("FEG", {x[1]}) * r("MU1", {s}) * (r("MU0", {x[2]}) * r("K_TD", {x[0], x[1], x[2]})); }); }},
      {148872632, 148474712, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148873112, 148497792, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("ALPHA", {x[0]}) * r("FEG", {x[0]}); }); }},
      {148874192, 148431712, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148874672, 148431872, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONC", {x[1]}); }); }},
      {148876672, 148433512, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148877272, 148436152, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148879032, 148437352, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148880192, 148482752, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * (r("LAM2") * r("SFRAC", {x[2]})); }); }},
      {148881912, 148484112, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148883392, 148485832, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("FEG", {x[1]}) * r("CONC", {s}); }); }},
      {148885032, 148520520, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148885112, 148486432, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET"), Set("CISET")}, [&](const E& x) { return r("K_CI", {x[1], x[0]}) * r("CONR") * r("CONC", {x[0]}); }); }},
      {148887872, 148567520, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148888592, 148490032, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU0", {x[2]}) + r("MU1", {x[1]}) * r("FEG", {x[2]}) * 2); }); }},
      {148890592, 147735816, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("INISET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {148891352, 147737896, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CINISET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {148891952, 147737656, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("AGSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {148892592, 147739256, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SOLSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {148892832, 147739336, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("INHSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {148893872, 147740136, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * (r("CONC", {x[1]}) + r("EPSMON")); }); }},
      {148896232, 147740896, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDSET"), Set("INISET")}, [&](const E& x) { return r("NRAD", {x[1]}) * r("EFF", {x[1]}) * (r("GF_INIT", {x[0], x[1]}) * r("K_ID", {x[0], x[1]}) * r("CONC", {x[1]})); }); }},
      {148896752, 147741376, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("MONSET"), Set("AGSET")}, [&](const E& x) { return r("K_CTA", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {148897832, 147742816, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("MONSET"), Set("SOLSET")}, [&](const E& x) { return r("K_CTS", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {148898472, 147744576, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("BSSET"), Set("MONSET")}, [&](const E& x) { return r("K_BS", {x[0], x[1]}) * r("MU0", {x[1]}); }); }},
      {148899752, 147744936, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {148900352, 147747136, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("AGSET")}, [&](const E& x) { return r("K_CTA", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {148901592, 147746296, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {148901792, 147747736, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("SOLSET")}, [&](const E& x) { return r("K_CTS", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {148902392, 147748536, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("BSSET")}, [&](const E& x) { return r("K_BS", {x[0], s}); }); }},
      {148903592, 147749656, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], s, x[1]}) * r("LAM1", {x[1]}); }); }},
      {148905312, 148438912, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET")}, [&](const E& x) { return r("K_CI", {x[0], s}) * r("CONR") * r("CONC", {s}); }); }},
      {148906552, 148439632, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("CINISET"), Meet(s, "MONSISET")}, [&](const E& x) { return r("K_SI", {x[0], x[2], x[1]}) * std::pow(r("CONC", {x[1]}) + r("EPS"), r("A_SI", {x[2]})) * (std::pow(r("CONC", {x[2]}) + r("EPS"), r("B_SI", {x[2]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[2]}))); }); }},
      {148909392, 148443392, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148910192, 148442512, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148911592, 148444632, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], s, x[1]}) * r("CONC", {x[1]}) * r("MU0", {s}); }); }},
      {148912352, 148445232, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], s, x[1]}) * r("MU0", {s}) * r("MU0", {x[1]}); }); }},
      {148913592, 148447672, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], s}) * r("MU0", {x[1]}) * r("LAM1", {s}); }); }},
      {148913952, 148446432, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], s, x[1]}) * r("MU0", {s}) * r("MU0", {x[1]}); }); }},
      {148915152, 148448872, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], x[1], s}) * r("MU0", {x[1]}); }); }},
      {148915672, 148448232, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], s, x[1]}) * r("MU0", {s}); }); }},
      {148916792, 148450752, kMonCode, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("K_CP", {t, s, x[0]}) * r("F", {x[0]}); }); }},
      {148917392, 148450392, kMonCode, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({[&](const E&) { return Without("MONSET", s); }}, [&](const E& x) { return r("K_CP", {t, x[0], s}) * r("F", {s}) * r("FEG", {x[0]}); }); }},
      {148919552, 148451592, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148919912, 148453032, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148921352, 148454952, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148922032, 148456312, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148923352, 148457872, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDSET"), Set("INISET")}, [&](const E& x) { return r("NRAD", {x[1]}) * r("EFF", {x[1]}) * (r("GF_INIT", {x[0], x[1]}) * r("K_ID", {x[0], x[1]}) * r("CONC", {x[1]})); }); }},
      {148924912, 148459072, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148927912, 148461112, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148929352, 148462912, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148930632, 148462272, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148932472, 148465392, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET")}, [&](const E& x) { return r("K_CI", {x[0], s}) * r("CONR") * r("CONC", {s}); }); }},
      {148933192, 148466792, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("CINISET"), Meet(s, "MONSISET")}, [&](const E& x) { return r("K_SI", {x[0], x[2], x[1]}) * std::pow(r("CONC", {x[1]}) + r("EPS"), r("A_SI", {x[2]})) * (std::pow(r("CONC", {x[2]}) + r("EPS"), r("B_SI", {x[2]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[2]}))); }); }},
      {148934792, 148468432, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148936032, 148469072, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148936712, 148470312, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}) * r("MU1", {s}) * r("ALPHA", {x[0]}); }); }},
      {148937952, 148469912, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], s}) * r("LAM2") * (r("SFRAC", {s}) * r("MU0", {x[1]})); }); }},
      {148943592, 148541840, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("MU0", {x[1]}) * r("MU0", {x[2]}); }); }},
      // The cross-propagation as the balances send it: the second product
      // under the same propagation code a, over four loops.
      {148955872, 148493712, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { return Without("MONSET", x[1]); }}, [&](const E& x) { return (r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]})) + r("K_CP", {x[0], x[2], x[3]}) * r("CONC", {x[3]}) * (r("MU1", {x[1]}) * r("FEG", {x[2]}))) * 0.5; }); }},
      {148957512, 148495872, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}) * r("MU2") * (r("MU0", {x[1]}) * (Sum({Set("TCSET")}, [&](const E& y) { return r("K_TC", {y[0], x[0], x[1]}); }) + Sum({Set("TDSET")}, [&](const E& y) { return r("K_TD", {y[0], x[0], x[1]}); }))); }); }},
      {148958032, 148495152, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}) * r("ALPHA", {x[0]}) * r("MU2"); }); }},
      {148958552, 148497632, kMonMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET")}, [&](const E& x) { return r("K_TD", {x[0], s, t}); }); }},
      {148959032, 148495312, kMonMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET")}, [&](const E& x) { return r("K_TC", {x[0], s, t}); }); }},
      {148960312, 148497032, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("SFRAC", {x[1]}) * (r("LAM3") * r("MU0", {x[2]})); }); }},
      {148961552, 148500072, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148962032, 148474232, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("ALPHA", {x[0]}) * r("FEG", {x[0]}); }); }},
      {148962552, 148476712, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {148963792, 148477552, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONC", {x[1]}); }); }},
      {148966112, 148477832, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148966952, 148480632, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148967672, 148481352, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148969672, 148437992, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("MU1", {x[1]}) * r("CONC", {x[2]}) * 2; }); }},
      {148970832, 148510760, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONR") * r("CONC", {x[1]}); }); }},
      {148971352, 148488272, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148974712, 148490352, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148975912, 148568600, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("MU0", {x[2]}) * r("MU0", {x[1]}) * 0.5; }); }},
      {148976552, 148505840, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("CINISET"), Meet(s, "MONSISET")}, [&](const E& x) { return r("K_SI", {x[0], x[2], x[1]}) * std::pow(r("CONC", {x[1]}) + r("EPS"), r("A_SI", {x[2]})) * (std::pow(r("CONC", {x[2]}) + r("EPS"), r("B_SI", {x[2]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[2]}))); }); }},
      {148979312, 148507960, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148980832, 148508600, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {148981992, 148564400, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONR") * r("CONC", {x[1]}); }); }},
      {148982832, 148510280, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148984872, 148513080, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148985512, 148514680, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU0", {x[2]}) + r("MU1", {x[1]}) * r("FEG", {x[2]}) * 2); }); }},
      {148986792, 148515440, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { return Without("MONSET", x[1]); }}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]})) + r("K_CP", {x[0], x[2], x[3]}) * r("CONC", {x[3]}) * (r("MU1", {x[1]}) * r("FEG", {x[2]})); }); }},
      {148990232, 148517880, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("FEG", {x[1]}) * (r("FEG", {x[2]}) * r("SMU1") * r("SMU1")); }); }},
      {148991872, 148563960, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(r("CONC", {x[2]}) + r("EPS"), r("A_SI", {x[1]})) * (std::pow(r("CONC", {x[1]}) + r("EPS"), r("B_SI", {x[1]})) * std::pow(r("HNU_SI") + r("EPS"), r("C_SI", {x[1]}))); }); }},
      {148992352, 148519680, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONR") * r("CONC", {x[1]}); }); }},
      {148994432, 148523240, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {148996712, 148523520, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU0", {x[2]}) + r("MU2") * r("FEG", {x[2]}) * 3 + r("MU1", {x[1]}) * r("FEG", {x[2]}) * 3); }); }},
      {148996992, 148525440, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { return Without("MONSET", x[1]); }}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]})) * 3; }); }},
      {149000272, 148527280, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("FEG", {x[1]}) * (r("FEG", {x[2]}) * r("SMU1") * r("MU2")) * 3; }); }},
      {149001752, 148529000, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("LAM1", {x[2]}); }); }},
      {149003232, 148530640, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], x[1], x[2]}) * r("MU0", {x[1]}); }); }},
      {149004472, 148531880, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {149005472, 148533800, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[2], x[1]}) * r("MU0", {x[1]}) * r("MU0", {x[2]}); }); }},
      {149006912, 148533840, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {149007632, 148534560, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("MONSET"), Set("AGSET")}, [&](const E& x) { return r("K_CTA", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {149008552, 148535640, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("MONSET"), Set("SOLSET")}, [&](const E& x) { return r("K_CTS", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {149010312, 148539080, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("BSSET"), Set("MONSET")}, [&](const E& x) { return r("K_BS", {x[0], x[1]}) * r("MU0", {x[1]}); }); }},
      {149010552, 148537760, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {149012032, 148539520, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {184050864, 183450248, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSISET")}, [&](const E& x) { return r("A_SI", {x[0]}); }); }},
  };
  // clang-format on
  const std::map<Domain, std::vector<std::pair<std::string, std::string>>> at{
      {kNone, {{"", ""}}},
      {kMon, {{"STY", ""}, {"WAX", ""}}},
      {kIni, {{"AIBN", ""}}},
      {kCini, {{"BPO", ""}}},
      {kAg, {{"DDM", ""}}},
      {kInh, {{"HQ", ""}}},
      {kSol, {{"TOL", ""}}},
      {kMonCode, {{"STY", "CP"}, {"WAX", "CP"}}},
      {kMonMon, {{"STY", "STY"}, {"STY", "WAX"}, {"WAX", "STY"}, {"WAX", "WAX"}}}};
  // The null pointer serves only to choose the overload for the class under test.
  auto calls = SumCalls(static_cast<TypeParam*>(nullptr));
  // Equal sizes here, each number found in the map, and 120 distinct numbers at the end together
  // mean that rows and functions match one to one: none is left out and none is checked twice.
  ASSERT_EQ(rows.size(), 120u);
  ASSERT_EQ(calls.size(), 120u);
  std::set<long> checked;
  for (const Row& row : rows) {
    const long number = Mech<TypeParam>::Number(row.frmech2, row.frmech);
    SCOPED_TRACE("Sigma" + std::to_string(number));
    // Checked first because calls.at below would throw on an unknown number, without saying which
    // row was at fault beyond the trace.
    ASSERT_EQ(calls.count(number), 1u);
    checked.insert(number);
    bool someTerm = false;
    // A function is called at each of its index values, so one that ignored its monomer would
    // agree for STY but not for WAX.
    for (const auto& [s, t] : at.at(row.domain)) {
      const double expected = row.sum(s, t);
      const double value = calls.at(number)(m, s.c_str(), t.c_str());
      // The tolerance is relative for large sums and absolute below 1. Exact equality would be too
      // strict, as the reference may multiply and add in another order and differ in the last
      // bits.
      EXPECT_NEAR(value, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << s << " " << t;
      // Gathered over all index values and not asked of each one: a special-initiation sum is
      // rightly 0 for WAX as long as it is nonzero for STY.
      someTerm = someTerm || expected != 0.0;
    }
    // A sum of nothing would tell nothing.
    EXPECT_TRUE(someTerm);
  }
  EXPECT_EQ(checked.size(), 120u);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Without termination the codes' sets are empty: the second moment's
// termination sum still runs over the monomers, each term of the empty
// termination sums is nothing, and it gives 0 without reaching an element.
TYPED_TEST(FrMechTest, SumsOverEmptyCodeSetsGiveZero) {
  // Propagation alone is on, so the termination code sets have no members and neither K_TC nor
  // K_TD has an element to read.
  this->Scheme1({{"REACTION(PROPAGATION)", "Yes"}});
  this->Drive();
  TypeParam& m = this->m;
  // The factors around the inner sums are given nonzero values, so the 0 expected below can come
  // only from the empty termination sums and not from a zero factor.
  Fix(m.MU2, 2.0);
  Fix((*m.MU0)("STY"), 3.0);
  Fix((*m.FEG)("STY"), 1.0);
  auto calls = SumCalls(static_cast<TypeParam*>(nullptr));
  // Here the outer loops over the monomers do run, with empty inner sums, whereas the next call is
  // such an inner sum by itself, for one pair of monomers.
  EXPECT_EQ(calls.at(Mech<TypeParam>::Number(148957512, 148495872))(m, "", ""), 0.0);
  EXPECT_EQ(calls.at(Mech<TypeParam>::Number(148959032, 148495312))(m, "STY", "STY"), 0.0);
  // Propagation is on: its sum is not empty.
  Fix((*m.K_CP)("CP", "STY", "STY"), 5.0);
  Fix((*m.CONC)("STY"), 7.0);
  // The counterpart that guards against a function returning 0 for everything: 5 * 7 * 3 = 105.
  // Small whole numbers are exact in floating point, so plain equality is in order.
  EXPECT_EQ(calls.at(Mech<TypeParam>::Number(149004472, 148531880))(m, "", ""), 5.0 * 7.0 * 3.0);
  EXPECT_EQ(AllDiagnostics(), "");
}
