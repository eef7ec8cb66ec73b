// The feed furnace and the reflux drum of the VOS column: what they
// register and assign, the counts and trees of their equations under each
// option, their numeric functions, the drum's heat streams with nowhere to
// go, and the furnace's duty and vapour split checked by hand.
#include "models/columns/furnace.h"
#include "models/columns/refluxdrum.h"
#include "test_support.h"

using namespace testing_support;

namespace furnace_refluxdrum {

// Fixture shared by the furnace and drum tests. Tests that build a driven object define the
// component list first, because the component arrays, the equation counts and the trees all follow
// from it.
class FurnaceDrumTest : public HostTest {
 protected:
  // Defines the default component list under the given names. Call it before constructing a Driven
  // object, and again after ResetSession.
  static void Components(const std::vector<std::string>& names) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
};

// The order matters: the drum count test takes the first n names, so WATER is present only at n =
// 3, while the free-water counts still hold at n = 1 and 2.
const std::vector<std::string> kThree = {"BENZENE", "TOLUENE", "WATER"};

// Equations a type adds, as sent and as its set-up counted them, with the
// host's reports ("" when none).
template <class T>
std::pair<int, std::string> CountOf(const Settings& settings, const std::vector<std::string>& components,
                                    const std::function<void(T&)>& before = nullptr) {
  // Callers run this helper several times within one test, so the session is reset before the list
  // is defined. The diagnostics returned below then belong to this object alone.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, components);
  Driven<T> d(settings, before);
  // Two independent counts must agree: the equations actually sent and the number that set-up
  // stored in localEquations. A new equation that changes one without the other fails here,
  // whatever total the caller expects.
  EXPECT_EQ(d.Equations(), d.object->m_kx.localEquations);
  // The diagnostics are returned rather than checked, so a caller compares the count and an empty
  // report in a single pair.
  return {d.Equations(), AllDiagnostics()};
}

// The infix tree of the first equation sent under a label, below B1.
template <class T>
std::string TreeOf(const Driven<T>& d, const std::string& label) {
  // One label can be sent once per component, and only the first tree is taken; with BENZENE first
  // in the list, that is BENZENE's equation. A label that was not sent gives "(none)", which fails
  // with a readable message instead of calling front() on an empty vector.
  const auto trees = WithLabel(*d.object, label);
  return trees.empty() ? "(none)" : RelativeText(trees.front(), "B1");
}

// Passed as the "before" step of Driven, so that both feeds are connected when the equations are
// set up and the sums over IN_F get two terms.
auto TwoFeeds = [](KX_FURNACE& f) {
  f.IN_F.Connect("F1");
  f.IN_F.Connect("F2");
};

// ---------------------------------------------------------------- furnace

TEST_F(FurnaceDrumTest, FurnaceRegistersItsMembersEachIndexSetBeforeItsArray) {
  // Registration is checked on a bare object, without a component list or a Driven set-up.
  KX_FURNACE f(true, nullptr);
  const std::vector<std::string> names = MemberNames(f);
  // ASSERT rather than EXPECT: the slice of the last four names below would step outside a shorter
  // list.
  ASSERT_EQ(names.size(), 54u);
  EXPECT_EQ(names.front(), "DELTA_T");
  // The last four names show the rule in the test's title: an index set is registered directly
  // before the array that runs over it.
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"KX_PFLASH2_SET1", "PFLASH2", "KX_PFLASH2W_SET1", "PFLASH2W"}));
  EXPECT_EQ(DescriptionOf(f, "DPMAX"), "Pressure drop upper limit (bar)");
  EXPECT_EQ(DescriptionOf(f, "X2"), "Liquid mole fraction");
  EXPECT_STREQ(KX_FURNACE::KX_ContainerId(), "Model FURNACE\tV10");
  // The identity is matched without regard to case: the registered text is "Model FURNACE\tV10".
  EXPECT_TRUE(f.ContainerDerivesFrom("model furnace\tv10"));
}

TEST_F(FurnaceDrumTest, FurnaceCountsFollowTheFlashCaseAndThePressureDrivenSwitch) {
  // Three components, two feeds: 29 equations in groups 1 to 25 with one
  // liquid, 37 with free water; the duty procedure adds one; pressure
  // driven adds four equations and the limiting procedure's one.
  struct Case {
    // Empty settings mean the type's defaults. The expected counts are left as sums so that each
    // part can be traced: 30 by default, 38 with free water, 35 pressure driven and 22 with two
    // liquids.
    Settings settings;
    int equations;
  } cases[] = {
      {{}, 29 + 1},
      {{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}}, 37 + 1},
      {{{"VALIDPHASES", "vapor-liquid-freewater"}}, 37 + 1},
      {{{"PDRIVEN", "true"}}, 29 + 1 + 5},
      {{{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, 29 + 1 - 5 - 3},  // no flash links, no 18 nor 21
  };
  for (const Case& c : cases) {
    // The test for empty settings guards front(), which is undefined on an empty vector. The other
    // cases hold one setting, so its value is enough to name them.
    SCOPED_TRACE(c.settings.empty() ? "defaults" : c.settings.front().second);
    EXPECT_EQ(CountOf<KX_FURNACE>(c.settings, kThree, TwoFeeds), std::make_pair(c.equations, std::string()));
  }
}

TEST_F(FurnaceDrumTest, FurnaceSendsItsBalancesDutyAndPressureDropAsTheTreesStated) {
  Components({"BENZENE", "TOLUENE"});
  // Both options are on so that one object sends every label in the table: free water brings the
  // PFLASH2W link of KX_Eqn4, and PDRIVEN the pressure equations such as KX_Eqn36.
  Driven<KX_FURNACE> d(Settings{{"PDRIVEN", "true"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}, TwoFeeds);
  ASSERT_EQ(AllDiagnostics(), "");
  const std::vector<std::pair<const char*, const char*>> cases = {
      // The flash's own feed composition, tied to the mixture.
      {"KX_Eqn4", "PFLASH2W(1).Z(BENZENE) - Z(BENZENE)"},
      {"KX_Eqn9",
       "Z(BENZENE) * sigma(IN_F.CONNECTION(F1).F, IN_F.CONNECTION(F2).F) - sigma(IN_F.CONNECTION(F1).F * "
       "IN_F.CONNECTION(F1).Z(BENZENE), "
       "IN_F.CONNECTION(F2).F * IN_F.CONNECTION(F2).Z(BENZENE))"},
      {"KX_Eqn11",
       "(OUT_VAP.F + EPS) * OUT_VAP.H + (OUT_LIQ.F + EPS) * OUT_LIQ.H - (sigma((IN_F.CONNECTION(F1).F + EPS) * "
       "IN_F.CONNECTION(F1).H, (IN_F.CONNECTION(F2).F + EPS) * IN_F.CONNECTION(F2).H) + Q)"},
      {"KX_Eqn19", "OUT_LIQ.F - (LF1 + LF2) * sigma(IN_F.CONNECTION(F1).F, IN_F.CONNECTION(F2).F)"},
      {"KX_Eqn24", "BETA + (-1.0 + LF2 / (1e-10 + (LF1 + LF2)))"},
      {"KX_Eqn27", "1.0 - RHOL * (BETA / RHOL1 + (1 - BETA) / RHOL2)"},
      {"KX_Eqn29", "MW - (VF * MWV + LF1 * MWL1 + LF2 * MWL2)"},
      {"KX_Eqn36", "maxlist(IN_F.CONNECTION(F1).P, IN_F.CONNECTION(F2).P) - PIN"},
      {"KX_Eqn37", "P_DROP + (P - PIN)"},
      {"KX_Eqn39", "P_DROPC * RHO - C0 * MW * ((F + EPS) * F)"},
  };
  for (const auto& [label, tree] : cases) EXPECT_EQ(TreeOf(d, label), tree) << label;
  // The integer 1 of (1 - BETA), the real -1.0 and 1e-10.
  const auto trees = d.Trees();
  // The same KX_Eqn24 as in the table, in prefix form with operator codes ahead of their operands.
  // Set beside the infix text, 19 stands where + does and 22 where / does.
  EXPECT_EQ(Group(trees, 21)[0], "KX_Eqn24 g21: 19 BETA 19 -1 22 LF2 19 1e-10 19 LF1 LF2");
  // The "(int)" mark tells an integer constant from a real one, a difference that is easily lost
  // when an expression is rewritten.
  EXPECT_NE(Group(trees, 21)[1].find("20 1(int) BETA"), std::string::npos) << Group(trees, 21)[1];
  // Equations 34 and 38 come from procedures, so they are checked by group, call site, mode and
  // number of equations instead of by infix text.
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"KX_Eqn34 g26 KXProc_PQSPEC site 256702024 mode 5 eq1",
                                                 "KX_Eqn38 g27 KXProc_PLIMIT site 256703496 mode 0 eq1"}));
}

TEST_F(FurnaceDrumTest, FurnaceWithoutFeedsSendsEmptyRunsAndAnOutletShortOfAComponentGetsNoBinding) {
  Components({"BENZENE", "TOLUENE"});
  Driven<KX_FURNACE> d(Settings{{"PDRIVEN", "true"}});
  ASSERT_EQ(AllDiagnostics(), "");
  // With no feed connected the run has length 0, yet the equation is still sent. The equation
  // count therefore does not depend on whether feeds are present.
  EXPECT_EQ(Group(d.Trees(), 27)[0], "KX_Eqn35 g27: 20 F 44 0");
  EXPECT_EQ(Group(d.Trees(), 27)[1], "KX_Eqn36 g27: 20 46 0 PIN");
  // The maximum over no feeds is the lowest finite double, the neutral start for a maximum, just
  // as the empty sum below is 0.
  EXPECT_EQ(d.object->Max256797232(-1, 0.0), -1.7976931348623157e308);
  EXPECT_EQ(d.object->Sigma256791152(), 0.0);
}

TEST_F(FurnaceDrumTest, FurnaceSumsItsFeedsAndSelectsTheHighestPressure) {
  Components({"BENZENE", "TOLUENE"});
  Driven<KX_FURNACE> d({}, TwoFeeds);
  KX_FURNACE& f = *d.object;
  Fix(f.IN_F.CONNECTION("F1").F, 60.0);
  Fix(f.IN_F.CONNECTION("F2").F, 40.0);
  Fix(f.IN_F.CONNECTION("F1").H, -0.05);
  Fix(f.IN_F.CONNECTION("F2").H, 0.02);
  Fix(f.IN_F.CONNECTION("F1").Z("BENZENE"), 0.25);
  Fix(f.IN_F.CONNECTION("F2").Z("BENZENE"), 0.5);
  Fix(f.IN_F.CONNECTION("F1").P, 5.0);
  Fix(f.IN_F.CONNECTION("F2").P, 3.0);
  // The quote ends an element in the set's text form, so this is a set of one name. Next() then
  // steps onto that element before the sums take the iterator.
  KX_StringSetIter benzene(KX_StrSetValue("BENZENE\""));
  benzene.Next();
  // The component flow is 60 * 0.25 + 40 * 0.5 = 35.
  EXPECT_DOUBLE_EQ(f.Sigma255542336(benzene), 60 * 0.25 + 40 * 0.5);
  // The enthalpy sum adds 1e-5 to each flow, as KX_Eqn11 does with EPS, and gives -2.2000003
  // rather than -2.2. The mole sums below use the plain flows and give exactly 100.
  EXPECT_DOUBLE_EQ(f.Sigma143681680(), (60 + 1e-5) * -0.05 + (40 + 1e-5) * 0.02);
  for (double total :
       {f.Sigma255542656(benzene), f.Sigma256791152(), f.Sigma256792944(), f.Sigma256793392(), f.Sigma256797168()})
    EXPECT_DOUBLE_EQ(total, 100.0);
  EXPECT_EQ(f.Max256797232(-1, 0.0), 5.0);  // whatever the order of the names
  // With -1 the function returns the maximum itself. With a feed's index and the maximum 5.0 it
  // acts like a partial derivative: 1 for the feed at 5.0, 0 for the one at 3.0. Index 2 is past
  // the two feeds and gives the lowest double again.
  EXPECT_EQ(f.Max256797232(0, 5.0), 1.0);
  EXPECT_EQ(f.Max256797232(1, 5.0), 0.0);
  EXPECT_EQ(f.Max256797232(2, 5.0), -1.7976931348623157e308);
}

TEST_F(FurnaceDrumTest, FurnaceAssignsItsIndexSetsDefaultsAndBounds) {
  // Four components make the default fraction 1/4, which a double holds exactly, so the check
  // below can use EXPECT_EQ.
  Components({"A1", "A2", "A3", "A4"});
  Driven<KX_FURNACE> d(Settings{{"VALIDPHASES", "vapor-liquid-freewater"}});
  KX_FURNACE& f = *d.object;
  // The flash case is chosen through index sets: with free water PFLASH2 has no element and
  // PFLASH2W has element 1, even though the option is written in lower case.
  EXPECT_EQ(Elements(f.KX_PFLASH2_SET1.v()), std::vector<int>{});
  EXPECT_EQ(Elements(f.KX_PFLASH2W_SET1.v()), std::vector<int>{1});
  for (auto* x : {&f.Z, &f.X, &f.X1, &f.X2, &f.Y}) EXPECT_EQ((**x)("A3").v(), 0.25);
  EXPECT_EQ(f.QR.SPEC().v(), KX_FIXED);
  EXPECT_EQ(f.P_DROPR.SPEC().v(), KX_FIXED);
  EXPECT_NE(f.P_DROP.SPEC().v(), KX_FIXED);
  EXPECT_EQ(f.C0.SPEC().v(), KX_FIXED);
  // The limits are in degrees Celsius and correspond to 10000 K and 20 K.
  EXPECT_EQ(f.T.UPPER().v(), 9726.85);
  EXPECT_EQ(f.T.LOWER().v(), -253.15);
  EXPECT_STREQ(f.EFFTYPE.v(), "Vaporization");
}

// A furnace fed 60 kmol/h at -0.05 GJ/kmol and 40 kmol/h at 0.02 GJ/kmol,
// with a vapour fraction of 0.3 and outlet enthalpies 0.04 (vapour) and
// -0.03 (liquid) GJ/kmol: by hand the vapour is 30 kmol/h, the liquid 70,
// and the duty (30 + EPS) 0.04 + (70 + EPS) (-0.03) - ((60 + EPS) (-0.05) +
// (40 + EPS) 0.02) = -0.9 + 2.2 + 0.04 EPS = 1.3000004 GJ/h, which the duty specification gives
// within the temperature limits. At that state every equation of the
// balances holds.
TEST_F(FurnaceDrumTest, FurnaceDutyAndVapourSplitAgreeWithAHandBalance) {
  Components({"BENZENE", "TOLUENE"});
  Driven<KX_FURNACE> d({}, TwoFeeds);
  KX_FURNACE& f = *d.object;
  const double eps = 1e-5;
  Fix(f.IN_F.CONNECTION("F1").F, 60.0);
  Fix(f.IN_F.CONNECTION("F2").F, 40.0);
  Fix(f.IN_F.CONNECTION("F1").H, -0.05);
  Fix(f.IN_F.CONNECTION("F2").H, 0.02);
  Fix(f.VF, 0.3);
  Fix(f.LF, 0.7);
  Fix(f.OUT_VAP.F, 30.0);
  Fix(f.OUT_LIQ.F, 70.0);
  Fix(f.OUT_VAP.H, 0.04);
  Fix(f.OUT_LIQ.H, -0.03);
  // This repeats the left side of KX_Eqn11 without Q, including the 1e-5 added to each flow.
  // Leaving those terms out would move the result by 4e-7, far beyond the 1e-12 tolerance.
  const double duty = (30 + eps) * 0.04 + (70 + eps) * -0.03 - ((60 + eps) * -0.05 + (40 + eps) * 0.02);
  EXPECT_NEAR(duty, 1.3000004, 1e-12);
  Fix(f.Q, duty);
  // Nothing is solved here: the residuals are evaluated at the values fixed above, so any member
  // these equations read must be set first.
  for (const char* label : {"KX_Eqn10", "KX_Eqn11", "KX_Eqn18"}) EXPECT_NEAR(ResidualOf(f, label), 0.0, 1e-12) << label;
  Fix(f.Q, duty + 0.1);
  // Q enters KX_Eqn11 with a minus sign, so 0.1 too much duty gives -0.1. This also shows that the
  // zero above is not the result of an equation that ignores Q.
  EXPECT_NEAR(ResidualOf(f, "KX_Eqn11"), -0.1, 1e-12);
}

// ---------------------------------------------------------------- reflux drum

TEST_F(FurnaceDrumTest, DrumRegistersItsMembersWithTheirPortsAndIdentity) {
  KX_REFLUXDRUM drum(true, nullptr);
  const std::vector<std::string> names = MemberNames(drum);
  ASSERT_EQ(names.size(), 98u);
  // Pinning one position in the middle catches a member inserted or removed ahead of it, which the
  // last four names would not locate.
  EXPECT_EQ(names[14], "TAMB");
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"KX_PLIQ_SET1", "PLIQ", "KX_PLW_SET1", "PLW"}));
  // The trailing space belongs to the registered description.
  EXPECT_EQ(DescriptionOf(drum, "Q"), "Actual duty ");
  EXPECT_EQ(drum.IN_HS.HostPort(), 2);
  EXPECT_EQ(drum.OUT_WD.HostPort(), 0);
  EXPECT_TRUE(drum.ContainerDerivesFrom("model refluxdrum\tv10"));
}

TEST_F(FurnaceDrumTest, DrumCountsFollowTotalRefluxTheValidPhasesAndTheHeatOptions) {
  const Settings freeWater = {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}};
  // Running n from 1 to 3 checks both the per-component and the fixed part of each count: 4n + 20
  // must give 24, 28 and 32, whereas a single n could not tell it from 5n + 19.
  for (int n = 1; n <= 3; ++n) {
    const std::vector<std::string> names(kThree.begin(), kThree.begin() + n);
    SCOPED_TRACE(std::to_string(n) + " components");
    struct Case {
      Settings settings;
      // The options add up: TOTALREFLUX "No" adds n + 6 equations with or without free water, and
      // free water adds 3n + 20 at either reflux setting. ENVHTTRANS adds one, and the head type
      // leaves the count alone.
      int equations;
    } cases[] = {
        {{{"TOTALREFLUX", "No"}}, 5 * n + 26},
        {{{"TOTALREFLUX", "no"}}, 5 * n + 26},
        {{}, 4 * n + 20},
        {{{"TOTALREFLUX", "No"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}, 8 * n + 46},
        {freeWater, 7 * n + 40},
        {{{"ENVHTTRANS", "Yes"}}, 4 * n + 21},
        {{{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Hemispherical"}}, 4 * n + 21},
    };
    for (const Case& c : cases)
      EXPECT_EQ(CountOf<KX_REFLUXDRUM>(c.settings, names), std::make_pair(c.equations, std::string()));
  }
}

TEST_F(FurnaceDrumTest, DrumSendsItsBalancesHeadAndHeatAsTheTreesStated) {
  Components({"BENZENE", "WATER"});
  // The options are set together so that one drum sends the whole table: the distillate terms, the
  // water draw, the liquid head, the equipment's heat capacity and the heat exchanged with the
  // surroundings.
  Driven<KX_REFLUXDRUM> d(Settings{{"TOTALREFLUX", "No"},
                                   {"VALIDPHASES", "Vapor-Liquid-FreeWater"},
                                   {"LIQUIDHEAD", "yes"},
                                   {"ENVHTTRANS", "Yes"},
                                   {"H_TYPE", "Elliptical"},
                                   {"EQHEATCAP", "Yes"}});
  ASSERT_EQ(AllDiagnostics(), "");
  // The $ terms are the accumulation of holdup. They stand on the same side as the outgoing flows,
  // with the inlet subtracted, so each balance is written as a residual equal to zero.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"KX_Eqn3",
       "OUT_REFLUX.F * X1(BENZENE) + REFLUX_OVER * X1(BENZENE) + (LD_OVER * X1(BENZENE) + WD_OVER * "
       "X2(BENZENE) + ($MC(BENZENE) * (3600 / TIMESCALER) + (OUT_WD.F * X2(BENZENE) + (OUT_LD.F * "
       "X1(BENZENE) - IN_LIQ.F * IN_LIQ.Z(BENZENE)))))"},
      {"KX_Eqn4",
       "OUT_WD.F * OUT_WD.H + OUT_REFLUX.F * OUT_REFLUX.H + (REFLUX_OVER * OUT_REFLUX.H + LD_OVER * OUT_LD.H + "
       "(WD_OVER * OUT_WD.H + $E * (3600 / TIMESCALER) + (OUT_LD.F * OUT_LD.H + (QENV - IN_LIQ.F * IN_LIQ.H))))"},
      {"KX_Eqn9", "ML - sigma(MC(BENZENE), MC(WATER))"},
      {"KX_Eqn12", "E - (ML * HL - UCF13 * P * VL + EQUIPMASS * EQUIPCP * T / UCF18)"},
      {"KX_Eqn23", "PLW(1).Z(BENZENE) - X(BENZENE)"},
      {"KX_Eqn60", "1.0 - RHOL * (LF1 / RHOL1 + LF2 / RHOL2)"},
      {"KX_Eqn69", "LEVEL - (LEVELL1 + LEVELL2)"},
      {"KX_Eqn73", "PHEAD - RHOML * UEC1 * ((VESHEAD + LEVEL) * UCF8)"},
      {"KX_Eqn77", "OUT_WD.P - (P + PHEAD)"},
      {"KX_Eqn81", "AENV - (PI * DIAM * HT + 0.69008649 * (PI * DIAM * DIAM))"},
      {"KX_Eqn83", "QENV - UENV * AENV * (UCF6 * (T - TAMB))"},
  };
  for (const auto& [label, tree] : cases) EXPECT_EQ(TreeOf(d, label), tree) << label;
  // The final number is how many equations the procedure supplies: one for each level call and two
  // for each overflow call, eight in all.
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"KX_Eqn66 g29 KXProc_PLEVVES site 152337464 mode 0 eq1",
                                                 "KX_Eqn67 g29 KXProc_PLEVVES site 152337080 mode 0 eq1",
                                                 "KX_Eqn68 g29 KXProc_PL12CHAIRX site 152337208 mode 5 eq2",
                                                 "KX_Eqn71 g30 KXProc_PL12CHAIRX site 152338040 mode 5 eq2",
                                                 "KX_Eqn72 g31 KXProc_PL12CHAIRX site 152337912 mode 5 eq2"}));
  // The water draw lists the water's volume first and its own lower limit.
  std::string water;
  // rfind at position 0 is a "starts with" test. If no entry matches, the text stays empty and
  // both checks below fail.
  for (const auto& t : d.Trees())
    if (t.rfind("KX_Eqn72", 0) == 0) water = t;
  EXPECT_NE(water.find("VL2, VL1"), std::string::npos) << water;
  EXPECT_NE(water.find("DEL_VL2"), std::string::npos) << water;
}

TEST_F(FurnaceDrumTest, DrumGroupsFollowTheirOptions) {
  Components({"BENZENE"});
  struct Case {
    Settings settings;
    // The group is relative to the object's base, and an empty label list means that the group
    // must send nothing.
    int group;
    std::vector<std::string> labels;
  } cases[] = {
      {{}, 1, {"KX_Eqn5", "KX_Eqn6"}},
      {{{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, 1, {"KX_Eqn7", "KX_Eqn8"}},
      {{{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, 13, {}},
      {{{"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       27,
       {"KX_Eqn46", "KX_Eqn47", "KX_Eqn48", "KX_Eqn49", "KX_Eqn50", "KX_Eqn51", "KX_Eqn52", "KX_Eqn53"}},
      {{{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, 31, {}},
      {{{"EQHEATCAP", "NO"}}, 4, {"KX_Eqn11"}},
      {{{"LIQUIDHEAD", "No"}}, 32, {"KX_Eqn74"}},
      {{{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Flat"}}, 37, {"KX_Eqn80", "KX_Eqn83"}},
      {{}, 37, {"KX_Eqn84"}},
      {{{"OUT_HS.CONNECTED", "true"}}, 36, {}},
  };
  for (const Case& c : cases) {
    // The component list is defined again after the reset, since each case builds its drum in a
    // fresh session.
    kvt::ResetSession();
    Components({"BENZENE"});
    Driven<KX_REFLUXDRUM> d(c.settings);
    std::vector<std::string> labels;
    // Sent equations carry absolute group numbers, so the base is subtracted before comparing.
    // Labels are collected in sending order, and the comparison therefore also fails on a changed
    // order, an extra label or a missing one.
    for (const auto& e : d.object->SentEquations())
      if (e.group - d.groupBase == c.group) labels.push_back(e.label);
    EXPECT_EQ(labels, c.labels) << "group " << c.group;
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The level and overflow procedures, each called in its group: the levels
// and the reflux's overflow in 29, the distillate's in 30, the water draw's
// in 31.
TEST_F(FurnaceDrumTest, DrumCallsItsLevelAndOverflowProceduresInTheirGroups) {
  struct Case {
    Settings settings;
    std::vector<std::string> calls;  // "LABEL GROUP" in the order made
  } cases[] = {
      {{}, {"KX_Eqn64 29", "KX_Eqn65 29"}},
      {{{"TOTALREFLUX", "No"}}, {"KX_Eqn64 29", "KX_Eqn65 29", "KX_Eqn70 30"}},
      {{{"TOTALREFLUX", "No"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}},
       {"KX_Eqn66 29", "KX_Eqn67 29", "KX_Eqn68 29", "KX_Eqn71 30", "KX_Eqn72 31"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Components({"BENZENE", "TOLUENE", "WATER"});
    Driven<KX_REFLUXDRUM> d(c.settings);
    std::vector<std::string> calls;
    // Calls are listed in the order made, with the group again taken relative to the object's
    // base.
    for (const auto& call : d.object->ProcedureCalls())
      calls.push_back(call.label + " " + std::to_string(call.group - d.groupBase));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// Heat streams on IN_HS with OUT_HS unconnected: statement 72 frees the
// specified duty and the outlet heat port is closed ("KX_Eqn78"), without a
// fault. With OUT_HS connected neither is made.
TEST_F(FurnaceDrumTest, HeatStreamsWithNowhereToGoFreeTheDutyAndCloseTheHeatOutlet) {
  Components({"BENZENE"});
  Driven<KX_REFLUXDRUM> d({}, [](KX_REFLUXDRUM& r) { r.IN_HS.Connect("H1"); });
  EXPECT_EQ(AssignmentsOf(72), std::vector<std::string>{"B1.QR.SPEC=Free"});
  EXPECT_EQ(d.object->QR.SPEC().v(), KX_FREE);
  // The residual is the heat flow itself, so the equation holds only when OUT_HS.Q is zero.
  EXPECT_EQ(TreeOf(d, "KX_Eqn78"), "+OUT_HS.Q");
  EXPECT_EQ(AllDiagnostics(), "");
  // AssignmentsOf takes a statement number and no object. Without this reset the first drum's
  // statement 72 could still be found when the second drum is checked.
  kvt::ResetSession();
  Components({"BENZENE"});
  Driven<KX_REFLUXDRUM> passed(Settings{{"OUT_HS.CONNECTED", "true"}}, [](KX_REFLUXDRUM& r) { r.IN_HS.Connect("H1"); });
  EXPECT_EQ(AssignmentsOf(72), std::vector<std::string>{});
  // With the outlet connected the heat has somewhere to go, so the duty keeps its fixed
  // specification and no closing equation is sent.
  EXPECT_EQ(passed.object->QR.SPEC().v(), KX_FIXED);
  EXPECT_TRUE(WithLabel(*passed.object, "KX_Eqn78").empty());
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(FurnaceDrumTest, DrumAssignsItsStatementsAndSumsItsHoldups) {
  Components({"A1", "A2", "A3", "A4"});
  Driven<KX_REFLUXDRUM> d(Settings{{"VALIDPHASES", "VAPOR-LIQUID-FREEWATER"}});
  KX_REFLUXDRUM& r = *d.object;
  EXPECT_EQ(Elements(r.KX_PLIQ_SET1.v()), std::vector<int>{});
  EXPECT_EQ(Elements(r.KX_PLW_SET1.v()), std::vector<int>{1});
  for (auto* x : {&r.X, &r.X1, &r.X2}) EXPECT_EQ((**x)("A2").v(), 0.25);
  // The component holdups and E are given as initial values, in line with their $ terms in the
  // balances.
  EXPECT_EQ((*r.MC)("A4").SPEC().v(), KX_INITIAL);
  EXPECT_EQ(r.E.SPEC().v(), KX_INITIAL);
  EXPECT_EQ(r.EQUIPCP.v(), 0.5);
  EXPECT_EQ(r.UENV.v(), 0.0005);
  EXPECT_EQ(r.DEL_VL1.v(), -0.005);
  EXPECT_EQ((*r.TAMB).SPEC().v(), KX_FIXED);
  // All four holdups are set, the zeros included, because the sum runs over the whole component
  // list and would otherwise pick up default values. 1.5 + 2.5 is exact in a double.
  Fix((*r.MC)("A1"), 1.5);
  Fix((*r.MC)("A2"), 2.5);
  Fix((*r.MC)("A3"), 0.0);
  Fix((*r.MC)("A4"), 0.0);
  EXPECT_EQ(r.Sigma152193640(), 4.0);
}

}  // namespace furnace_refluxdrum
