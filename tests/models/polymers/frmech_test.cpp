// The two free-radical mechanisms driven inside a holder that supplies their
// externals, over a scheme structure named "FR1": members, defaults, the
// equations announced and sent under the reaction switches, and the rate
// constants against hand calculations.
#include "models/polymers/frmech.h"

#include <cmath>

#include "models/polymers/frmech2.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Where the two mechanisms differ.
template <class M>
struct Mech;
template <>
struct Mech<KX_FRMECH> {
  using Scheme = KX_FRGLOBAL;
  static constexpr std::size_t kMembers = 74;
  // The gel-effect factors by gel class, all 1.
  static void AddGel(Holder& h) {
    auto& classes = h.Add<KX_STRINGSET>("GELCLASSES");
    kx::Assigner a(h.model, 1, 1);
    a(1, classes, KX_StrSetValue(KX_FR_GEL_CLASSES));
    auto& gf = h.Add<KX_ARRAY_S<KX_FRACTION>>("GF");
    gf.SetDim(classes);
    for (KX_StringSetIter c(classes.v()); c.Next();) a(2, gf(c.v()), 1.0);
  }
  // Labels of the initiator's and propagation's rate constants by their law.
  static constexpr const char* kDecomposition = "KX_Eqn5";
  static constexpr const char* kPropagation = "KX_Eqn15";
  // Group 8 with the agent's reaction hidden: its zero rate constant, its zero rate.
  static inline const std::vector<std::string> kHiddenAgent{"KX_Eqn18 g8", "KX_Eqn19 g8"};
  static constexpr const char* kLiveRadicals = "KX_Eqn62";
  static constexpr int kDistribution = 81;
  static constexpr const char* kInitiationGel = "H.GF(INITIATION)";
};
template <>
struct Mech<KX_FRMECH2> {
  using Scheme = KX_FRGLOBAL2;
  static constexpr std::size_t kMembers = 75;
  // The factors of correlations 0 to 2, all 1.
  static void AddGel(Holder& h) {
    auto& numbers = h.Add<KX_INTEGERSET>("GELNUMBERS");
    kx::Assigner a(h.model, 1, 1);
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
  static constexpr int kDistribution = 75;
  static constexpr const char* kInitiationGel = "H.GF(0)";
};

// The polymer attributes the component list selects, unless a test says.
const char* kSelected = "SFLOW\"ZMOM\"";

template <class M>
class FrMechTest : public HostTest {
 protected:
  using Scheme = typename Mech<M>::Scheme;
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList,
                             {"AIBN", "CAT", "DDM", "HQ", "PS", "SEG-STY", "STY", "TOL", "WAX"});
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG-STY\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT", KX_StrSetValue(kSelected));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("PS\""));
  }
  // One initiator, one monomer, an agent, an inhibitor, a solvent and a
  // catalyst, with the switches given.
  void Scheme1(const Settings& more) {
    Settings s{{"INITIATOR(1)", "AIBN"}, {"NMON", "1"}, {"MONOMER(1)", "STY"},  {"NAG", "1"},
               {"AGENT(1)", "DDM"},      {"NINH", "1"}, {"INHIBITOR(1)", "HQ"}, {"NSOL", "1"},
               {"SOLVENT(1)", "TOL"},    {"NCAT", "1"}, {"CATALYST(1)", "CAT"}};
    s.insert(s.end(), more.begin(), more.end());
    KX_StructureType* scheme = NameStructure(new Scheme(true, nullptr), "FR1", s);
    // The monomer's segment, once the monomer has its element.
    std::string error;
    ASSERT_TRUE(kvt::ApplySetting(*scheme, "SEGMON(STY)", "SEG-STY", error)) << error;
  }
  Driven<M>& Drive(const Settings& settings = {}) {
    for (const char* name : {"BETA", "TAU"}) h.template Add<KX_POS_LARGE>(name);
    Mech<M>::AddGel(h);
    h.template AddArray<KX_MOLWEIGHT>("MWS");
    h.template Add<KX_PRESSURE>("P");
    // The attributes by name, the segment attributes by segment and name.
    kx::Assigner a(h.model, 1, 1);
    auto& scalars = h.template Add<KX_STRINGSET>("SCALARS");
    a(1, scalars, KX_StrSetValue("LCB\"LSMOM\"SCB\"SMOM\"TMOM\"ZMOM\""));
    auto& segments = h.template Add<KX_STRINGSET>("SEGS");
    a(1, segments, KX_StrSetValue("SEG-STY\""));
    auto& segmentAttributes = h.template Add<KX_STRINGSET>("SEGATTRS");
    a(1, segmentAttributes, KX_StrSetValue("LEFLOW\"LSFLOW\"SFLOW\""));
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
    h.Hold(m);
    Settings s{{"B1.FR", "FR1"}};
    s.insert(s.end(), settings.begin(), settings.end());
    d.reset(new Driven<M>(h.model, m, s));
    return *d;
  }
  // The announced entries of one label, "label gG nzN".
  std::vector<std::string> AnnouncedOf(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& a : d->Announced())
      if (a.rfind(label + " ", 0) == 0) out.push_back(a);
    return out;
  }
  // Equations per group.
  std::map<int, int> PerGroup() const {
    std::map<int, int> out;
    for (const auto& e : m.SentEquations()) ++out[e.group - d->groupBase];
    return out;
  }

  Holder h;
  M m{true, nullptr};
  std::unique_ptr<Driven<M>> d;
};
using Mechanisms = ::testing::Types<KX_FRMECH, KX_FRMECH2>;
TYPED_TEST_SUITE(FrMechTest, Mechanisms);

}  // namespace

TEST(FrMechIdentityTest, MembersAndIdentity) {
  KX_FRMECH m(true, nullptr);
  KX_FRMECH2 m2(true, nullptr);
  const auto names = MemberNames(m);
  auto names2 = MemberNames(m2);
  ASSERT_EQ(names.size(), 74u);
  ASSERT_EQ(names2.size(), 75u);
  EXPECT_EQ(names.front(), "ATTSET");
  EXPECT_EQ(names[12], "BETA");
  EXPECT_EQ(names[28], "FR");
  EXPECT_EQ(names.back(), "FPL");
  // The second mechanism has EPSMON right after EPS, the rest alike.
  EXPECT_EQ(names2[37], "EPSMON");
  names2.erase(names2.begin() + 37);
  EXPECT_EQ(names2, names);
  EXPECT_EQ(DescriptionOf(m, "DISTRIBUTION"), "Switch for Polymer MWD");
  EXPECT_STREQ(KX_FRMECH::KX_ContainerId(), "Model FRMECH\tV10");
  EXPECT_STREQ(KX_FRMECH2::KX_ContainerId(), "Model FRMECH2\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model frmech\tv10"));
}

TYPED_TEST(FrMechTest, OneInitiatorDecomposingGivesTheExampleNonzeros) {
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  // RATES, K_ID, CONC; then K_ID, K0, AE, P, AV, RGAS, TK, TR, GF.
  EXPECT_EQ(this->AnnouncedOf("KX_Eqn3"), (std::vector<std::string>{"KX_Eqn3 g3 nz3"}));
  EXPECT_EQ(this->AnnouncedOf(Mech<TypeParam>::kDecomposition),
            (std::vector<std::string>{std::string(Mech<TypeParam>::kDecomposition) + " g3 nz9"}));
}

TYPED_TEST(FrMechTest, DefaultsOfTheRateConstantsAndMoments) {
  this->Scheme1({{"REACTION(PROPAGATION)", "Yes"}, {"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  TypeParam& m = this->m;
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "STY", "STY").v(), 1e6);
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "STY", "STY").SCALE().v(), 1e6);
  EXPECT_DOUBLE_EQ((*m.K_ID)("ID", "AIBN").v(), 10);
  EXPECT_DOUBLE_EQ((*m.F)("STY").UPPER().v(), 10);
  EXPECT_DOUBLE_EQ(m.RGAS.v(), 8.31439e-6);
  EXPECT_DOUBLE_EQ((*m.TAU).SCALE().v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.BETA).v(), 1e-4);
  EXPECT_DOUBLE_EQ(m.CONR.SCALE().v(), 1e-12);
}

TYPED_TEST(FrMechTest, GroupCountsUnderTheSwitches) {
  // Every reaction on; chain transfer to agent and solvent hidden.
  Settings all;
  for (const char* r : {"INIT-DEC", "INIT-SP", "CHAIN-INI", "PROPAGATION", "CHAT-MON", "INHIBITION", "TERM-COMB",
                        "TERM-DIS", "INIT-CAT", "CHAT-POL", "B-SCISSION", "SC-BRANCH"})
    all.push_back({std::string("REACTION(") + r + ")", "Yes"});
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
  EXPECT_EQ(g, expected);
  // Announced and sent agree label by label.
  EXPECT_EQ(this->d->Announced().size(), this->m.SentEquations().size());
}

TYPED_TEST(FrMechTest, HiddenAgentReactionTakesItsOwnLabels) {
  this->Scheme1({{"REACTION(CHAT-AGENT)", "Hide"}});
  this->Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> group8;
  for (const auto& t : Group(this->d->Trees(), 8)) group8.push_back(t.substr(0, t.find(':')));
  EXPECT_EQ(group8, Mech<TypeParam>::kHiddenAgent);
}

// The rate constant with activation volume by hand: 3600 K0 exp(-((AE + 1e-4
// P AV) / RGAS) (1/TK - 1/TR)) with K0 1e-3 1/s, AE 0.03 GJ/kmol, AV -0.01
// cc/mol, P 10 bar, TK 343.15 K, TR 333.15 K, RGAS 8.31439e-6 GJ/(kmol K):
// 4.9354827 1/h, by
//   python3 -c "import math; print(3600*1e-3*math.exp(-((0.03+1e-4*10*-0.01)
//   /8.31439e-6)*(1/343.15-1/333.15)))"
TYPED_TEST(FrMechTest, DecompositionRateConstantWithActivationVolume) {
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"},
                 {"K0_ID(ID,AIBN)", "1e-3"},
                 {"AE_ID(ID,AIBN)", "0.03"},
                 {"AV_ID(ID,AIBN)", "-0.01"},
                 {"TR_ID(ID,AIBN)", "333.15"}});
  this->Drive();
  TypeParam& m = this->m;
  Fix(*m.TK, 343.15);
  Fix(*m.P, 10);
  const double k = 3600 * 1e-3 * std::exp(-((0.03 + 1e-4 * 10 * -0.01) / 8.31439e-6) * (1 / 343.15 - 1 / 333.15));
  EXPECT_NEAR(k, 4.9354827, 5e-7);
  Fix((*m.K_ID)("ID", "AIBN"), 4.9354827);
  EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kDecomposition), 0.0, 1e-6);
  Fix((*m.K_ID)("ID", "AIBN"), 5.0);
  EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kDecomposition), 5.0 - 4.9354827, 1e-6);
}

TYPED_TEST(FrMechTest, EveryAttributeAndTheDistributionSwitchedOn) {
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLY-ATT",
                              KX_StrSetValue("LCB\"LEFLOW\"LSFLOW\"LSMOM\"SCB\"SFLOW\"SMOM\"TMOM\"ZMOM\""));
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}, {"REACTION(PROPAGATION)", "Yes"}, {"REACTION(CHAT-POL)", "Yes"}});
  this->Drive({{"B1.DISTRIBUTION", "on"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto g = this->PerGroup();
  // 23: LAM1, LAM2, LAM3, SFRAC; 24: MU0 and the rate of "LEFLOW", FEG;
  // 25: MU1 and the rate of "LSFLOW", SMU1; 26: MU2 and the rate of "LSMOM";
  // 27 to 32 one rate each; 34: TAU and BETA.
  const std::map<int, int> expected{{1, 9},  {2, 3},  {3, 2},  {6, 1},  {8, 1},  {9, 1},  {13, 1}, {14, 1}, {17, 1},
                                    {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 4}, {24, 3}, {25, 3}, {26, 2},
                                    {27, 1}, {28, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 9}, {34, 2}};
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
  Fix((*m.K_ID)("ID", "AIBN"), 0.036);
  Fix((*m.CONC)("AIBN"), 0.01);
  Fix((*m.K_TC)("TC", "STY", "STY"), 3.6e11);
  Fix((*m.CONC)("HQ"), 0.01);
  Fix((*m.FEG)("STY"), 1.0);
  for (const Case& c : {Case{0.0, 3.4641016e-8, 1e-15}, Case{5000.0, 3.4571641e-8, 1e-15}}) {
    SCOPED_TRACE(c.inhibition);
    Fix((*m.K_CX)("CX", "STY", "HQ"), c.inhibition);
    // The closed form, apart from the library.
    const double kt = 3.6e11, r = 2 * 0.6 * 0.036 * 0.01, q = c.inhibition * 0.01;
    const double closed = (std::sqrt(q * q + 4 * kt * r) - q) / (2 * kt);
    EXPECT_NEAR(closed, c.expected, c.tolerance);
    Fix(m.SMU0, closed);
    EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kLiveRadicals), 0.0, 1e-6);
    Fix(m.SMU0, 2 * closed);
    EXPECT_NEAR(ResidualOf(m, Mech<TypeParam>::kLiveRadicals), 1e8 * closed, 1e-6);
  }
}

// Without propagation the distribution parameters' propagation sum is
// empty: EPS keeps their equations finite.
TYPED_TEST(FrMechTest, DistributionParametersStayFiniteWithoutPropagation) {
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}, {"REACTION(TERM-COMB)", "Yes"}});
  this->Drive({{"B1.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const int first = Mech<TypeParam>::kDistribution;
  for (int label : {first, first + 1}) {
    const double residual = ResidualOf(this->m, "KX_Eqn" + std::to_string(label));
    EXPECT_TRUE(std::isfinite(residual)) << label;
  }
}

// The decomposition rate constant as sent: K - 3600 ((K0 exp(-(((AE +
// 1e-4 (P AV)) / RGAS) ((1/TK) - (1/TR))))) GF), the 1s and 3600 integers;
// the gel factor of class "INITIATION", or of the scheme's selector (0).
TYPED_TEST(FrMechTest, DecompositionRateConstantTree) {
  this->Scheme1({{"REACTION(INIT-DEC)", "Yes"}});
  this->Drive();
  const auto trees = this->d->Trees();
  std::vector<std::string> sent;
  for (const auto& t : trees)
    if (t.rfind(std::string(Mech<TypeParam>::kDecomposition) + " ", 0) == 0) sent.push_back(t);
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "KX_Eqn5 g3: 20 K_ID(ID,AIBN) 21 3600(int) 21 21 FR1.K0_ID(ID,AIBN) 36 15 21 22 19 "
                      "FR1.AE_ID(ID,AIBN) 21 0.0001 21 H.P FR1.AV_ID(ID,AIBN) RGAS 20 22 1(int) H.TK 22 1(int) "
                      "FR1.TR_ID(ID,AIBN) " +
                      std::string(Mech<TypeParam>::kInitiationGel)}));
}

// The second mechanism's gel factor is the one its scheme's selector names.
class FrMech2GelTest : public FrMechTest<KX_FRMECH2> {};
TEST_F(FrMech2GelTest, SelectorNamesTheGelFactor) {
  Scheme1({{"REACTION(PROPAGATION)", "Yes"}, {"GEL_CP(CP,STY,STY)", "2"}});
  Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  const auto sent = WithLabel(m, "KX_Eqn13");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("GF(2)"), std::string::npos) << sent[0];
  EXPECT_EQ(sent[0].find("GF(0)"), std::string::npos) << sent[0];
}
