// The exchanger dynamic volume: its members and their order, the volume
// type, the equation counts of the configurations, the weight distribution
// its assignments start from, the balances at states worked out by hand,
// trees as stated, the moment scales and the elements the solids reach.
#include "models/exchangers/calvanedynvol.h"

#include <cmath>
#include <functional>
#include <map>

#include "test_support.h"

using namespace testing_support;

namespace {

using Volume = Driven<KX_CALVANEDYNVOL>;

class CalvaneDynVolTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  }
};

// A set member given its value as the user would.
void GiveSet(KX_Set& set, const KX_SetValue& value) {
  KX_Value v(value, 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
  set.Assign(&v);
}

TEST_F(CalvaneDynVolTest, MembersRegisterGlobalsFirstAndEachSetBeforeItsArray) {
  KX_CALVANEDYNVOL m(true, nullptr);
  const std::vector<std::string> names = MemberNames(m);
  const std::vector<std::string> own = OwnMembers(m, names.size() - 273);
  ASSERT_EQ(own.size(), 273u);
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 8),
            (std::vector<std::string>{"CAUSR1COMPS", "CAUSR2COMPS", "CAUSR3COMPS", "CAUSR4COMPS", "CAUSR5COMPS",
                                      "CAUSRACOMPS", "CAUSRATTS", "CAUSRBCOMPS"}));
  EXPECT_EQ(std::vector<std::string>(own.begin() + 27, own.begin() + 36),
            (std::vector<std::string>{"T_MAX", "T_MIN", "TOL_MCP", "UCF13", "UCF18", "ULTANALATTS", "ULTANALCOMPS",
                                      "UPPER", "TIMESCALER"}));
  EXPECT_EQ(own[144], "KX_PSOL_SET1");
  EXPECT_EQ(own[145], "PSOL");
  EXPECT_EQ(own[214], "KX_WM_NC_SET1");
  EXPECT_EQ(own[215], "WM_NC");
  EXPECT_EQ(own.back(), "MCAUSRE");
  EXPECT_EQ(DescriptionOf(m, "V"), "Total volume");
  EXPECT_EQ(DescriptionOf(m, "MCAUSRC"), "User attribute holdup");
  EXPECT_STREQ(KX_CALVANEDYNVOL::KX_ContainerId(), "Model CALVANEDYNVOL\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model calvanedynvol\tv10"));
  // The volume's own type: 1 m3 unless given, never below 1e-6 m3.
  EXPECT_DOUBLE_EQ(m.V.v(), 1.0);
  EXPECT_DOUBLE_EQ(m.V.LOWER().v(), 1e-6);
}

// Counts with N components: by default (vapour and liquid) 30 + 6N, vapour
// only 19 + 4N; three phases decanting and reverse flow as worked out from
// the blocks.
TEST_F(CalvaneDynVolTest, EquationCountsFollowTheConfiguration) {
  struct Case {
    const char* what;
    Settings settings;
    int fixed, perComponent;
  } cases[] = {
      {"default", {}, 30, 6},
      {"vapour only", {{"VALIDPHASES", "Vapor-Only"}}, 19, 4},
      // links 12 + 4N, balances 5 + N (three fraction links), phases 13,
      // flows and states 11 + 3N (three outlet flows, the draw's state),
      // solids 3.
      {"three phases, decanting", {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"DECANT", "true"}}, 44, 8},
      // the default and the reverse fraction link, the outlet flow as is,
      // and the state leaving through the inlet 2 + N.
      {"reverse flow", {{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}}, 33, 7},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"WATER", "METHANOL"}, std::vector<std::string>{"WATER", "METHANOL", "ETHANOL"}}) {
      kvt::ResetSession();
      kvt::DefineComponentList("Default", names);
      Volume v(c.settings);
      EXPECT_EQ(AllDiagnostics(), "") << c.what;
      EXPECT_EQ(v.object->m_kx.localEquations, c.fixed + c.perComponent * static_cast<int>(names.size()))
          << c.what << " with " << names.size() << " components";
    }
  }
}

TEST_F(CalvaneDynVolTest, LabelsAndGroupsOfTheVapourVolume) {
  Volume v(Settings{{"VALIDPHASES", "Vapor-Only"}});
  std::vector<std::string> labels;
  for (const auto& e : v.object->SentEquations()) {
    const std::string l = e.label + " g" + std::to_string(e.group - v.groupBase);
    if (labels.empty() || labels.back() != l) labels.push_back(l);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"KX_Eqn6 g6",     "KX_Eqn7 g7",     "KX_Eqn8 g8",     "KX_Eqn9 g9",
                                              "KX_Eqn10 g10",   "KX_Eqn91 g91",   "KX_Eqn100 g92",  "KX_Eqn103 g93",
                                              "KX_Eqn108 g94",  "KX_Eqn110 g96",  "KX_Eqn111 g96",  "KX_Eqn113 g96",
                                              "KX_Eqn168 g97",  "KX_Eqn169 g98",  "KX_Eqn172 g99",  "KX_Eqn179 g100",
                                              "KX_Eqn180 g101", "KX_Eqn181 g102", "KX_Eqn190 g103", "KX_Eqn191 g103",
                                              "KX_Eqn235 g108", "KX_Eqn236 g108", "KX_Eqn237 g108"}));
  EXPECT_EQ(WithLabel(*v.object, "KX_Eqn111"), std::vector<std::string>{"B1.E + (UCF13 * B1.P * B1.V - B1.M * B1.H)"});
}

// The outlet weights start from the most probable distribution
// w(i) = tau^2 i exp(-tau i).
TEST_F(CalvaneDynVolTest, OutletWeightsStartFromTheMostProbableDistribution) {
  EXPECT_DOUBLE_EQ(KX_CALVANEDYNVOL::FloryWeight(0.0002, 1), 3.999200079994667e-08);
  EXPECT_DOUBLE_EQ(KX_CALVANEDYNVOL::FloryWeight(0.0002, 2), 7.996800639914675e-08);
  EXPECT_DOUBLE_EQ(KX_CALVANEDYNVOL::FloryWeight(0.0002, 5000), 7.357588823428847e-05);
  Volume v({{"POLYMERPROP", "true"}, {"DISTRIBUTION", "On"}},
           [](KX_CALVANEDYNVOL& m) { GiveSet(m.RSET, KX_IntSetValue(1, 2)); });
  EXPECT_DOUBLE_EQ((*v.object->OUT_P_W)(1).v(), 3.999200079994667e-08);
  EXPECT_DOUBLE_EQ((*v.object->OUT_P_W)(2).v(), 7.996800639914675e-08);
  EXPECT_EQ(CountStatement(248), 2);
}

// The balances at states worked out by hand (flows in kmol/h, enthalpies in
// GJ/kmol, pressures in bar, volumes in m3).
TEST_F(CalvaneDynVolTest, BalancesHoldAtHandCalculatedStates) {
  Volume v({{"VALIDPHASES", "Vapor-Only"}, {"EQHEATCAP", "Yes"}});
  KX_CALVANEDYNVOL& m = *v.object;
  // Internal energy of a vapour volume with its vessel: 2 kmol at
  // -0.2 GJ/kmol, 5 bar in 3 m3 (UCF13 = 1e-4 GJ per bar m3), 1000 kg of
  // steel at 0.5 kJ/kg/K and 100 C (UCF18 = 1e6 kJ per GJ):
  // E = -0.4 - 0.0015 + 0.05 = -0.3515 GJ.
  Fix(m.M, 2.0);
  Fix(m.H, -0.2);
  Fix(m.P, 5.0);
  Fix(m.V, 3.0);
  Fix(m.T, 100.0);
  Fix(m.EQUIPMASS, 1000.0);
  Fix(m.EQUIPCP, 0.5);
  Fix(m.E, -0.3515);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn112"), 0.0, 1e-12);
  Fix(m.E, -0.4015);  // without the vessel's heat
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn112"), -0.05, 1e-12);

  // Volume controller: 100 kmol/h in, 10 % above the set point at gain 1
  // gives 110 kmol/h out.
  Fix(m.IN_F_F, 100.0);
  Fix(m.V_GAIN, 1.0);
  Fix(m.V, 1.1);
  Fix(m.VOL, 1.0);
  Fix(m.F_OUTR, 110.0);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn172"), 0.0, 1e-9);
  // Below the set point the outflow is less, never negative.
  Fix(m.V, 0.5);
  Fix(m.F_OUTR, 50.0);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn172"), 0.0, 1e-9);
  Fix(m.V_GAIN, 10.0);
  Fix(m.F_OUTR, 0.0);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn172"), 0.0, 1e-9);

  // Steady state: outflow equal to inflow, no accumulation.
  for (const char* c : {"WATER", "METHANOL"}) {
    Fix((*m.IN_F_Z)(c), 0.5);
    Fix((*m.OUT_P_Z)(c), 0.5);
  }
  Fix(m.OUT_P_F, 100.0);
  Fix(m.IN_F_H, -0.25);
  Fix(m.OUT_P_H, -0.25);
  for (const auto& [label, value] : TreeResiduals(m))
    if (label == "KX_Eqn100" || label == "KX_Eqn103") {
      EXPECT_NEAR(value, 0.0, 1e-12) << label;
    }
  Fix(m.OUT_P_F, 90.0);  // 10 kmol/h held back: 5 of each, 2.5 GJ/h
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn100"), -5.0, 1e-12);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn103"), 2.5, 1e-12);
}

// The NC solids leave with the liquid in the share they are held: 10 kmol/h
// of liquid at 18 kg/kmol from 100 kmol with 50 kg of NC solids carries
// 180 * 50 / 1800 = 5 kg/h of solids.
TEST_F(CalvaneDynVolTest, NcSolidsLeaveInTheShareTheyAreHeld) {
  Volume v({{"VALIDPHASES", "Liquid-Only"}, {"SOLIDSPRESENT", "Yes"}},
           [](KX_CALVANEDYNVOL& m) { GiveSet(m.NCSOLID, KX_IntSetValue(1, 1)); });
  KX_CALVANEDYNVOL& m = *v.object;
  ASSERT_EQ(WithLabel(m, "KX_Eqn242").size(), 1u);
  Fix(m.OUT_P_F, 10.0);
  Fix(m.MWL, 18.0);
  Fix(m.M, 100.0);
  Fix(m.SUM_NC, 50.0);
  Fix(m.SUM_CI, 0.0);
  Fix((*m.OUT_P_FM_NC)(1), 5.0);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn242"), 0.0, 1e-12);
  // Its volume from the held mass and the density: 0.001 * 50 / 2 m3.
  Fix(m.RHOM_NC, 2.0);
  Fix(m.VNC, 0.025);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn262"), 0.0, 1e-12);
  EXPECT_EQ(v.Calls().size(), 2u);  // the outlet flow limit and the NC density
}

// Trees as stated: the volume controller's corrections ((m * V_GAIN) * d) /
// VOL with VOL itself the divisor, and every "X = 0" a unary plus of X.
TEST_F(CalvaneDynVolTest, TreesAsStated) {
  struct Case {
    Settings settings;
    std::function<void(KX_CALVANEDYNVOL&)> before;
    const char* label;
    std::vector<std::string> trees;
  };
  const Settings reverse{{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}};
  const Settings solids{{"SOLIDSPRESENT", "Yes"}};
  const Settings polymer{{"POLYMERPROP", "true"}};
  auto none = [](KX_CALVANEDYNVOL&) {};
  auto oneSite = [](KX_CALVANEDYNVOL& m) { GiveSet(m.SITES, KX_IntSetValue(1, 1)); };
  // A segment, and no moment attribute of the outlet: each moment held at 0.
  auto segment = [](KX_CALVANEDYNVOL& m) { GiveSet(m.SEGMENTS, KX_StrSetValue("S1\"")); };
  auto siteSegment = [&](KX_CALVANEDYNVOL& m) {
    segment(m);
    oneSite(m);
  };
  for (const Case& c : {
           Case{reverse, none, "KX_Eqn170", {"20 OUT_P_F 19 IN_F_F 22 21 21 98 IN_F_F 1(int) V_GAIN 20 V VOL VOL"}},
           Case{reverse, none, "KX_Eqn171", {"20 IN_F_F 19 OUT_P_F 22 21 21 99 IN_F_F -1(int) V_GAIN 20 V VOL VOL"}},
           Case{{},
                none,
                "KX_Eqn172",
                {"20 F_OUTR 98 19 IN_F_F 22 21 21 98 IN_F_F 1(int) V_GAIN 20 98 V 0(int) VOL VOL 0(int)"}},
           Case{polymer, segment, "KX_Eqn223", {"1 ZMOMC"}},
           Case{polymer, segment, "KX_Eqn224", {"1 SFLOWC(S1)"}},
           Case{polymer, none, "KX_Eqn226", {"1 SMOMC"}},
           Case{polymer, siteSegment, "KX_Eqn231", {"1 ZMOMC"}},
           Case{polymer, siteSegment, "KX_Eqn232", {"1 SFLOWC(S1)"}},
           Case{polymer, oneSite, "KX_Eqn234", {"1 SMOMC"}},
           Case{{}, none, "KX_Eqn235", {"1 VSOLID"}},
           Case{{}, none, "KX_Eqn236", {"1 SUM_NC"}},
           Case{{}, none, "KX_Eqn237", {"1 SUM_CI"}},
           Case{solids, none, "KX_Eqn239", {"1 SUM_NC"}},
           Case{solids, none, "KX_Eqn240", {"1 VNC"}},
           Case{solids, none, "KX_Eqn263", {"1 SUM_CI"}},
           Case{solids, none, "KX_Eqn264", {"1 VCI"}},
       }) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Volume v(c.settings, c.before);
    std::vector<std::string> trees;
    for (const auto& e : v.object->SentEquations())
      if (e.label == c.label) trees.push_back(Prefix(e.tree, "B1"));
    EXPECT_EQ(trees, c.trees) << c.label;
  }
}

// The links of the single phases and the liquid-liquid split reach the
// submodel's mixture names, with the types of the submodel's phase; their
// starting values go to the same members.
TEST_F(CalvaneDynVolTest, PhaseLinksReachTheSubmodelsMixtureNames) {
  struct Case {
    const char* phases;
    const char* label;
    std::vector<std::string> trees;
    const char* type;  // of the element member each tree reaches
  };
  const std::vector<std::string> z = {"20 %(1).Z(METHANOL) Z(METHANOL)", "20 %(1).Z(WATER) Z(WATER)"};
  for (const Case& c : {
           Case{"Solid-Only", "KX_Eqn3", z, "KX_MOLEFRACTION"},
           Case{"Solid-Only", "KX_Eqn4", {"20 %(1).H H"}, "KX_ENTH_MOL_SOL"},
           Case{"Solid-Only", "KX_Eqn5", {"20 %(1).RHO RHO"}, "KX_DENS_MOL_SOL"},
           Case{"Vapor-Only", "KX_Eqn8", z, "KX_MOLEFRACTION"},
           Case{"Vapor-Only", "KX_Eqn9", {"20 %(1).H H"}, "KX_ENTH_MOL_VAP"},
           Case{"Vapor-Only", "KX_Eqn10", {"20 %(1).RHO RHOV"}, "KX_DENS_MOL_VAP"},
           Case{"Liquid-Only", "KX_Eqn13", z, "KX_MOLEFRACTION"},
           Case{"Liquid-Only", "KX_Eqn14", {"20 %(1).H H"}, "KX_ENTH_MOL_LIQ"},
           Case{"Liquid-Only", "KX_Eqn15", {"20 %(1).RHO RHOL"}, "KX_DENS_MOL_LIQ"},
           Case{"Liquid-FreeWater", "KX_Eqn24", z, "KX_MOLEFRACTION"},
       }) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Volume v(Settings{{"VALIDPHASES", c.phases}});
    const std::string array = std::string(c.phases) == "Solid-Only"    ? "PSOL"
                              : std::string(c.phases) == "Vapor-Only"  ? "PVAP"
                              : std::string(c.phases) == "Liquid-Only" ? "PLIQ"
                                                                       : "PLIQW";
    std::vector<std::string> want;
    for (std::string t : c.trees) want.push_back(t.replace(t.find('%'), 1, array));
    std::vector<std::string> trees, types;
    for (const auto& e : v.object->SentEquations())
      if (e.label == c.label) {
        trees.push_back(Prefix(e.tree, "B1"));
        types.push_back(ClassName(*e.tree[1].var));
      }
    EXPECT_EQ(trees, want) << c.phases << " " << c.label;
    EXPECT_EQ(types, std::vector<std::string>(want.size(), c.type)) << c.phases << " " << c.label;
  }
  // The electrolyte flash's members the links reach, with its types: the
  // fractions untyped, the liquid's enthalpy and density a mixture's.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
  kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
  Volume flash(Settings{{"VALIDPHASES", "Vapor-Liquid"}});
  std::map<std::string, std::string> reached;
  for (const auto& e : flash.object->SentEquations()) {
    const std::string name = Prefix(e.tree, "B1");
    if (name.rfind("20 PEFLASH2(1).", 0) == 0)
      reached[name.substr(15, name.find(' ', 15) - 15)] = ClassName(*e.tree[1].var);
  }
  for (const auto& [member, type] : std::map<std::string, std::string>{{"LF", "KX_NOTYPE"},
                                                                       {"VF", "KX_NOTYPE"},
                                                                       {"HL", "KX_ENTH_MOL"},
                                                                       {"RHOL", "KX_DENS_MOL"},
                                                                       {"HV", "KX_ENTH_MOL_VAP"},
                                                                       {"RHOV", "KX_DENS_MOL_VAP"},
                                                                       {"H", "KX_ENTH_MOL"},
                                                                       {"GEN(WATER)", "KX_NOTYPE"}})
    EXPECT_EQ(reached[member], type) << member;
  EXPECT_EQ(AllDiagnostics(), "");
  // The vapour's starting values: T, P, then Z, H and RHO from the volume's.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Volume v(Settings{{"VALIDPHASES", "Vapor-Only"}, {"H", "-0.2"}, {"RHOV", "0.5"}});
  EXPECT_EQ(AssignmentsOf(109),
            (std::vector<std::string>{"B1.PVAP(1).Z(\"METHANOL\")=0.5", "B1.PVAP(1).Z(\"WATER\")=0.5"}));
  EXPECT_EQ(AssignmentsOf(110), std::vector<std::string>{"B1.PVAP(1).H=-0.2"});
  EXPECT_EQ(AssignmentsOf(111), std::vector<std::string>{"B1.PVAP(1).RHO=0.5"});
}

// Moment ties divide by their scale only when the volume is given one: an
// absent scale counts as 1.
TEST_F(CalvaneDynVolTest, MomentScalesCountAsOneUnlessGiven) {
  auto attributes = [](KX_CALVANEDYNVOL& m) { GiveSet(m.ATTS, KX_StrSetValue("SMOM\"ZMOM\"")); };
  Volume plain({{"POLYMERPROP", "true"}}, attributes);
  EXPECT_EQ(WithLabel(*plain.object, "KX_Eqn223"),
            std::vector<std::string>{"0.001 * B1.ZMOMC - B1.OUT_P_POLSCALAR(\"ZMOM\")"});
  EXPECT_EQ(WithLabel(*plain.object, "KX_Eqn225"), std::vector<std::string>{"B1.SMOMC - B1.OUT_P_POLSCALAR(\"SMOM\")"});
  EXPECT_EQ(AllDiagnostics(), "");
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Volume scaled({{"POLYMERPROP", "true"}}, [&](KX_CALVANEDYNVOL& m) {
    attributes(m);
    GiveSet(m.POLSCALESET, KX_StrSetValue("ZMOM\""));
  });
  KX_Value scale(1000.0, 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
  (*scaled.object->POLSCALES)("ZMOM").Assign(&scale);
  scaled.Drive({{"POLYMERPROP", "true"}});
  EXPECT_EQ(WithLabel(*scaled.object, "KX_Eqn223"),
            std::vector<std::string>{"0.001 * B1.ZMOMC / B1.POLSCALES(\"ZMOM\") - B1.OUT_P_POLSCALAR(\"ZMOM\")"});
}

// A polymer the outlet carries no moment attribute of: every moment of the
// volume is held at 0 (the outlet's elements its ties would read are not
// there), and a vapour volume so fed solves, its submodel's moments at 0 too.
TEST_F(CalvaneDynVolTest, MomentsWithoutTheirAttributesAreHeldAtZeroAndTheVolumeSolves) {
  kvt::DefineComponentList("Default", {"WATER"});
  ASSERT_TRUE(kvt::SetComponentListOption("Default", "SEGMENTS", KX_StrSetValue("S1\"")));
  Settings settings{{"VALIDPHASES", "Vapor-Only"}, {"POLYMERPROP", "true"}};
  for (const auto& [name, value] : std::map<std::string, double>{
           {"IN_F_F", 100}, {"IN_F_P", 2}, {"IN_F_Z(WATER)", 1}, {"IN_F_H", -0.2}, {"IN_F_AV", 1}, {"VOL", 2}})
    Fix(settings, name, value);
  Volume v(settings);
  EXPECT_EQ(AllDiagnostics(), "");
  ASSERT_TRUE(v.Solve().Converged()) << v.Describe();
  KX_CALVANEDYNVOL& m = *v.object;
  KX_PROPS_VAPOR& vapour = (*m.PVAP)(1);
  const std::map<std::string, KX_REALVARIABLE*> moments = {{"ZMOMC", &m.ZMOMC},
                                                           {"SFLOWC(S1)", &(*m.SFLOWC)("S1")},
                                                           {"SMOMC", &m.SMOMC},
                                                           {"PVAP(1).ZMOM", &vapour.POLY.ZMOM},
                                                           {"PVAP(1).SFLOW(S1)", &vapour.POLY.SFLOW("S1")}};
  for (const auto& [name, moment] : moments) EXPECT_EQ(moment->v(), 0.0) << name;
}

// Substreams, attribute components and the size-distribution weight reach
// only elements inside their sets.
TEST_F(CalvaneDynVolTest, SolidsReachOnlyElementsInsideTheirSets) {
  Volume v({{"SOLIDSPRESENT", "Yes"}, {"PSDCI", "1"}, {"NINTERVALSCI", "2"}},
           [](KX_CALVANEDYNVOL& m) { GiveSet(m.CISOLID, KX_IntSetValue(2, 3)); });
  KX_CALVANEDYNVOL& m = *v.object;
  // The size distribution weighs with substream 2, the first there is.
  const std::vector<std::string> psd = WithLabel(m, "KX_Eqn283");
  ASSERT_EQ(psd.size(), 2u);
  EXPECT_NE(psd[0].find("MW_CI(2)"), std::string::npos) << psd[0];
  EXPECT_EQ(psd[0].find("MW_CI(1)"), std::string::npos) << psd[0];
  for (const auto& d : kvt::Diagnostics()) EXPECT_EQ(d.find("outside"), std::string::npos) << d;
}

// The coal analyses read the ultimate and sulfur arrays, and the NC
// components' holdups and fractions, by the proximate (and general)
// components, and the analyses by their literal attributes: an equation
// that would read an element those arrays do not hold is left out, and each
// cause is reported once with the names it leaves out.
TEST_F(CalvaneDynVolTest, AnalysisEquationsOnElementsTheArraysLackAreLeftOutAndReported) {
  struct Case {
    const char* name;
    std::vector<std::string> ncComponents;
    Settings analyses;
    std::vector<size_t> counts;  // equations sent under each label of `labels`
    std::vector<std::string> diagnostics;
  };
  const std::vector<std::string> labels = {"KX_Eqn245", "KX_Eqn246", "KX_Eqn249", "KX_Eqn250",
                                           "KX_Eqn251", "KX_Eqn252", "KX_Eqn253", "KX_Eqn257",
                                           "KX_Eqn258", "KX_Eqn259", "KX_Eqn260", "KX_Eqn261"};
  const std::string left = " are left out for them";
  const Case cases[] = {
      {"every analysis of every component",
       {"COAL"},
       {{"PROXANALCOMPS", "COAL"}, {"ULTANALCOMPS", "COAL"}, {"SULFANALCOMPS", "COAL"}, {"GENANALCOMPS", "COAL"}},
       {1, 1, 1, 2, 6, 3, 1, 1, 2, 6, 3, 1},
       {}},
      {"components the other arrays lack",
       {"COAL", "COKE"},
       {{"PROXANALCOMPS", "COAL,COKE,PEAT"},
        {"ULTANALCOMPS", "COAL"},
        {"SULFANALCOMPS", "COAL,PEAT"},
        {"GENANALCOMPS", "COAL,PEAT"}},
       {1, 1, 2, 4, 6, 3, 1, 2, 4, 6, 3, 1},
       {"B1: PROXANALCOMPS names {COKE, PEAT}, which ULTANALCOMPS does not hold: OUT_P_ULTANAL, SIGMAFMZM_NC_ULT and "
        "MULT have no element for them, and KX_Eqn245, KX_Eqn246, KX_Eqn251 and KX_Eqn259" +
            left,
        "B1: PROXANALCOMPS names {COKE}, which SULFANALCOMPS does not hold: OUT_P_SULFANAL, SIGMAFMZM_NC_SULF and "
        "MSULF have no element for them, and KX_Eqn246, KX_Eqn252 and KX_Eqn260" +
            left,
        "B1: PROXANALCOMPS names {PEAT}, which NCSOLIDS's component list does not hold: OUT_P_ZM_NC and M_NC have no "
        "element for them, and KX_Eqn249 to KX_Eqn252 and KX_Eqn257 to KX_Eqn260" +
            left,
        "B1: GENANALCOMPS names {PEAT}, which NCSOLIDS's component list does not hold: OUT_P_ZM_NC and M_NC have no "
        "element for them, and KX_Eqn253 and KX_Eqn261" +
            left}},
      {"analyses without ash, moisture and sulfur",
       {"COAL"},
       {{"PROXANALCOMPS", "COAL"},
        {"ULTANALCOMPS", "COAL"},
        {"SULFANALCOMPS", "COAL"},
        {"GENANALCOMPS", "COAL"},
        {"PROXANALATTS", "FC,VM"},
        {"ULTANALATTS", "CARBON,HYDROGEN"}},
       {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
       {"B1: PROXANALATTS does not hold \"ASH\": OUT_P_PROXANAL has no element for it, and KX_Eqn245 is left out",
        "B1: ULTANALATTS does not hold \"ASH\": OUT_P_ULTANAL has no element for it, and KX_Eqn245 is left out",
        "B1: ULTANALATTS does not hold \"SULFUR\": OUT_P_ULTANAL has no element for it, and KX_Eqn246 is left out",
        "B1: PROXANALATTS does not hold \"MOISTURE\": OUT_P_PROXANAL, SIGMAFMZM_NC_PROX and MPROX have no element for "
        "it, and KX_Eqn249 to KX_Eqn252 and KX_Eqn257 to KX_Eqn260 are left out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    kvt::DefineComponentList("NC1", c.ncComponents);
    Settings settings{
        {"VALIDPHASES", "Liquid-Only"}, {"SOLIDSPRESENT", "Yes"}, {"NCSOLIDS", "NC1"}, {"GENANALATTS", "G1"}};
    settings.insert(settings.end(), c.analyses.begin(), c.analyses.end());
    Volume v(settings, [](KX_CALVANEDYNVOL& m) { GiveSet(m.NCSOLID, KX_IntSetValue(1, 1)); });
    for (size_t k = 0; k < labels.size(); ++k)
      EXPECT_EQ(WithLabel(*v.object, labels[k]).size(), c.counts[k]) << labels[k];
    EXPECT_EQ(kvt::Diagnostics(), c.diagnostics);
  }
}

// A balance stated once per substream or per component is sent so, with no
// fault: two substreams or two components give each of those holdups two
// balances.
TEST_F(CalvaneDynVolTest, BalancesStatedPerSubstreamOrComponentAreSentWithoutAFault) {
  struct Case {
    Settings settings;
    std::function<void(KX_CALVANEDYNVOL&)> before;
    const char* label;  // a balance of one holdup, sent once per substream or component
    size_t count;
  };
  const Settings solids{
      {"SOLIDSPRESENT", "Yes"}, {"PSDCI", "1"}, {"PSDNC", "1"}, {"NINTERVALSCI", "2"}, {"NINTERVALSNC", "2"}};
  for (const Case& c : {
           Case{solids, [](KX_CALVANEDYNVOL& m) { GiveSet(m.CISOLID, KX_IntSetValue(2, 3)); }, "KX_Eqn270", 4},
           Case{solids, [](KX_CALVANEDYNVOL& m) { GiveSet(m.NCSOLID, KX_IntSetValue(1, 2)); }, "KX_Eqn248", 4},
           Case{{{"CATALYSTPROP", "true"}},
                [](KX_CALVANEDYNVOL& m) {
                  GiveSet(m.CATALYST, KX_StrSetValue("WATER\"METHANOL\""));
                  GiveSet(m.CATATTS, KX_StrSetValue("CPSFLOW\""));
                },
                "KX_Eqn198",
                2},
       }) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Volume v(c.settings, c.before);
    EXPECT_EQ(WithLabel(*v.object, c.label).size(), c.count) << c.label;
    EXPECT_EQ(AllDiagnostics(), "") << c.label;
  }
}

}  // namespace

namespace {

// The sums of the runs from current values; the functions of one sum agree.
TEST_F(CalvaneDynVolTest, SumsOfTheRunsFromCurrentValues) {
  Volume v(Settings{{"SOLIDSPRESENT", "Yes"}}, [](KX_CALVANEDYNVOL& m) {
    GiveSet(m.NCSOLID, KX_IntSetValue(1, 2));
    GiveSet(m.CISOLID, KX_IntSetValue(1, 1));
  });
  KX_CALVANEDYNVOL& m = *v.object;
  // NC enthalpy flow: 0.001 (1000 * 3 + 2000 * 4) = 11 GJ/h.
  Fix((*m.OUT_P_FM_NC)(1), 1000.0);
  Fix((*m.OUT_P_FM_NC)(2), 2000.0);
  Fix((*m.OUT_P_HM_NC)(1), 3.0);
  Fix((*m.OUT_P_HM_NC)(2), 4.0);
  EXPECT_DOUBLE_EQ(m.Sigma143694240(), 11.0);
  EXPECT_DOUBLE_EQ(m.Sigma143696560(), m.Sigma143700000());
  EXPECT_DOUBLE_EQ(m.Sigma143883928(), 7.0);
  // CI outlet mass flow: 2 kmol/h at 50 kg/kmol, whatever iterator is given.
  Fix((*m.OUT_P_F_CI)(1), 2.0);
  Fix((*m.MW_CI)(1), 50.0);
  KX_IntegerSetIter any(KX_IntSetValue(7, 9));
  EXPECT_DOUBLE_EQ(m.Sigma143655400(any), 100.0);
  EXPECT_DOUBLE_EQ(m.Sigma143723680(any), 100.0);
  // Total holdup over the components, and an empty set sums to 0.
  Fix((*m.MC)("WATER"), 1.5);
  Fix((*m.MC)("METHANOL"), 2.5);
  EXPECT_DOUBLE_EQ(m.Sigma256749488(), 4.0);
  EXPECT_DOUBLE_EQ(m.Sigma143848280(), 0.0);  // no sites
  // A component without a sulfur analysis sums to 0 rather than reaching
  // outside the analysis array.
  KX_StringSetIter coal(KX_StrSetValue("COAL\""));
  ASSERT_TRUE(coal.Next());
  EXPECT_DOUBLE_EQ(m.Sigma143861720(coal), 0.0);
  EXPECT_EQ(AllDiagnostics().find("outside"), std::string::npos) << AllDiagnostics();
}

}  // namespace

namespace {

// In reverse flow the volume controller is one equation under the IF on
// the inflow's direction: forward it sets the outflow, backward the inflow.
TEST_F(CalvaneDynVolTest, ReverseFlowControllerFollowsTheInflowDirection) {
  Volume v(Settings{{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  std::vector<std::string> conditions;
  for (const auto& c : v.object->SentConditions()) conditions.push_back(c.label + ": " + Prefix(c.tree, "B1"));
  EXPECT_EQ(conditions, std::vector<std::string>{"KX_If36: 11 IN_F_F 0(int)"});
  EXPECT_EQ(WithLabel(*v.object, "KX_Eqn170").size(), 1u);
  EXPECT_EQ(WithLabel(*v.object, "KX_Eqn171").size(), 1u);
  EXPECT_EQ(WithLabel(*v.object, "KX_Eqn172").size(), 0u);
}

}  // namespace

// With true components (the simulation approach asks for them and a
// chemistry is named) the electrolyte flash of the configuration starts from
// the volume's state and gets its valid phases and the chemistry's name;
// the ordinary flash of the same phases gets nothing.
TEST_F(CalvaneDynVolTest, ElectrolyteFlashStartsFromTheVolumeState) {
  struct Case {
    const char* phases;
    const char* flash;
    int first;  // valid phases, chemistry, T, P, then the compositions
  } cases[] = {{"Liquid-Only", "PELIQ", 117}, {"Vapor-Liquid", "PEFLASH2", 148}};
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
    kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
    NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
    Volume v({{"VALIDPHASES", c.phases}, {"T", "60"}, {"P", "2.5"}});
    KX_CALVANEDYNVOL& m = *v.object;
    SCOPED_TRACE(c.phases);
    EXPECT_STREQ(m.RIVIDUVIV.v(), "Yes");
    const std::string e = std::string("B1.") + c.flash + "(1).";
    for (int s = c.first; s < c.first + 4; ++s) ASSERT_EQ(AssignmentsOf(s).size(), 1u) << s;
    EXPECT_EQ(AssignmentsOf(c.first)[0], e + "VALIDPHASES=" + c.phases);
    EXPECT_EQ(AssignmentsOf(c.first + 1)[0], e + "CHEMID=Chemistry.BRINE");
    EXPECT_EQ(AssignmentsOf(c.first + 2)[0], e + "T=60");
    EXPECT_EQ(AssignmentsOf(c.first + 3)[0], e + "P=2.5");
    EXPECT_EQ(AssignmentsOf(c.first + 4).size(), 2u);  // one composition per component
    EXPECT_TRUE(AssignmentsOf(112).empty());           // PLIQ
    EXPECT_TRUE(AssignmentsOf(136).empty());           // PFLASH2
    EXPECT_EQ(AllDiagnostics(), "");
  }
}
