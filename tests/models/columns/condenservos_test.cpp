// The VOS condenser: its members and option types, its index sets and
// specifications under the options, the counts and labels of its equations
// under each option, the trees of its balances, duty and rating, its sums,
// the mended faults (the equilibrium vapour enthalpy with free water, the
// free-water flash that does not exist for other valid phases, the label
// two power laws share), and its log-mean and fixed-UA duties checked
// against a hand calculation.
#include "models/columns/condenservos.h"

#include <cmath>
#include <set>

#include "test_support.h"

using namespace testing_support;

namespace condenservos {

class CondenserVosTest : public HostTest {};

const std::vector<std::string> kThree = {"BENZENE", "TOLUENE", "WATER"};

struct Condenser : Driven<KX_CONDENSERVOS> {
  explicit Condenser(const Settings& settings = {}, std::vector<std::string> feeds = {},
                     std::vector<std::string> heatStreams = {})
      : Driven<KX_CONDENSERVOS>(settings, [=](KX_CONDENSERVOS& c) {
          for (const auto& f : feeds) c.FON.Connect(f.c_str());
          for (const auto& h : heatStreams) c.IN_HS.Connect(h.c_str());
        }) {}
  std::string TreeOf(const std::string& label) const {
    const auto trees = WithLabel(*object, label);
    return trees.empty() ? "(none)" : RelativeText(trees.front(), "B1");
  }
  std::vector<std::string> LabelsIn(int g) const {
    std::vector<std::string> out;
    for (const auto& e : object->SentEquations())
      if (e.group - groupBase == g) out.push_back(e.label);
    return out;
  }
};

TEST_F(CondenserVosTest, RegistersItsMembersAndOptionTypes) {
  KX_CONDENSERVOS c(true, nullptr);
  const std::vector<std::string> names = MemberNames(c);
  ASSERT_EQ(names.size(), 182u);
  EXPECT_EQ(names.front(), "DELTA_T");
  EXPECT_EQ(names[10], "ZERO");
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"KX_PFLASH2ON_SET1", "PFLASH2ON", "KX_PFLASH2WON_SET1", "PFLASH2WON"}));
  EXPECT_EQ(DescriptionOf(c, "LMTD"), "Log mean tempemperature difference");
  EXPECT_EQ(DescriptionOf(c, "QHT"), "Heat transfered from evaporating medium");
  EXPECT_EQ(DescriptionOf(c, "BETA_SUB"), DescriptionOf(c, "BETA"));
  EXPECT_EQ(c.IN_HS.HostPort(), 2);
  EXPECT_EQ(c.FON.HostPort(), 0);
  EXPECT_STREQ(KX_CONDENSERVOS::KX_ContainerId(), "Model CONDENSERVOS\tV10");
  EXPECT_TRUE(c.ContainerDerivesFrom("model condenservos\tv10"));
  const struct {
    KX_STRINGPARAMETER* option;
    const char* defaultValue;
    std::vector<std::string> valid;
  } cases[] = {
      {&c.HTCBASIS, "Mass", {"Mass", "Mole"}},
      {&c.HEATOPT, "Constant duty", {"Constant duty", "Constant temperature", "Evaporating", "LMTD"}},
      {&c.HTCOPT, "Fixed", {"Film Coefficient", "Fixed", "Power-Law Medium", "Power-Law Process"}},
      {&c.CALCTYPE, "Process on shell-side", {"Process on shell-side", "Process on tube-side"}},
  };
  for (const auto& k : cases) {
    EXPECT_STREQ(k.option->v(), k.defaultValue);
    EXPECT_EQ(k.option->VALID().v().Strings(), k.valid);
  }
}

TEST_F(CondenserVosTest, IndexSetsAndSpecificationsFollowTheOptions) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, kThree);
  Condenser d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"},
                       {"THERMALEFFTYPE", "vapor"},
                       {"SUBCOOLED", "Yes"},
                       {"EFFTYPE", "Murphree"},
                       {"HEATOPT", "LMTD"},
                       {"HTCOPT", "Film Coefficient"},
                       {"HTCBASIS", "Mole"},
                       {"IN_VAP.F", "40"},
                       {"FL_MED", "900"}});
  KX_CONDENSERVOS& c = *d.object;
  const std::vector<int> one{1}, none{};
  EXPECT_EQ(Elements(c.KX_PFLASH2_SET1.v()), none);
  EXPECT_EQ(Elements(c.KX_PFLASH2EQ_SET1.v()), none);
  EXPECT_EQ(Elements(c.KX_PFLASH2W_SET1.v()), none);
  EXPECT_EQ(Elements(c.KX_PFLASH2WEQ_SET1.v()), one);
  EXPECT_EQ(Elements(c.KX_PLIQSUB_SET1.v()), none);
  EXPECT_EQ(Elements(c.KX_PLWSUB_SET1.v()), one);
  EXPECT_EQ(Elements(c.KX_PVAPOUT_SET1.v()), one);
  EXPECT_EQ(Elements(c.KX_PFLASH2ON_SET1.v()), none);
  EXPECT_EQ(Elements(c.KX_PFLASH2WON_SET1.v()), one);
  EXPECT_STREQ((*c.PFLASH2WEQ)(1).EFFTYPE.v(), "Murphree");
  EXPECT_EQ(c.QR.SPEC().v(), KX_FREE);
  EXPECT_EQ(c.UA.SPEC().v(), KX_FREE);
  EXPECT_EQ(c.F_PROC_REF.v(), 40.0);
  EXPECT_EQ(c.FM_MED_REF.v(), 900.0);
  EXPECT_EQ((*c.X_SUB)("WATER").v(), 1.0 / 3);
  EXPECT_EQ(c.DELTA_T_SUB.SPEC().v(), KX_FIXED);
  EXPECT_NE(c.HEATCP.SPEC().v(), KX_FIXED);  // no statement specifies it
  EXPECT_EQ(AllDiagnostics(), "");
}

// The report of two liquids, for which the condenser has no flash.
const char* const kTwoLiquidsReport =
    "B1: VALIDPHASES \"Vapor-Liquid-Liquid\" is neither \"Vapor-Liquid\" nor \"Vapor-Liquid-FreeWater\": the "
    "condenser has no flash for it, and the statements and equations on its free-water flashes are left out\n";

// Two liquids (the three-phase value of the valid phases) under a Murphree
// and a vapour thermal efficiency: no free-water flash exists, so none is
// given the efficiency type or the mixed vapour feed, and what is left out
// is reported.
TEST_F(CondenserVosTest, TwoLiquidsAddressNoFreeWaterFlash) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, kThree);
  Condenser d(Settings{{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"THERMALEFFTYPE", "Vapor"}, {"EFFTYPE", "Murphree"}});
  EXPECT_EQ(AllDiagnostics(), kTwoLiquidsReport);
  EXPECT_EQ(CountStatement(105), 0);
  EXPECT_EQ(d.LabelsIn(68), (std::vector<std::string>{"KX_Eqn113", "KX_Eqn114", "KX_Eqn114", "KX_Eqn114"}));
}

// Equations added for the settings, the feeds and the component count, as
// sent and as counted by the set-up; the host must report nothing but the
// diagnostics given.
int CountOf(const Settings& settings, int n, std::vector<std::string> feeds = {}, const char* diagnostics = "") {
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, std::vector<std::string>(kThree.begin(), kThree.begin() + n));
  Condenser d(settings, std::move(feeds));
  EXPECT_EQ(d.Equations(), d.object->m_kx.localEquations);
  EXPECT_EQ(AllDiagnostics(), diagnostics);
  return d.Equations();
}

TEST_F(CondenserVosTest, EquationCountsFollowTheOptions) {
  const Settings fw = {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(std::to_string(n) + " components");
    struct Case {
      const char* name;
      Settings settings;
      int equations;
      const char* diagnostics = "";
    } cases[] = {
        {"defaults", {}, 3 * n + 17},
        {"vapour thermal efficiency", {{"THERMALEFFTYPE", "Vapor"}}, 8 * n + 41},
        {"liquid thermal efficiency", {{"THERMALEFFTYPE", "Liquid"}}, 3 * n + 17},
        {"free water", fw, 4 * n + 24},
        {"free water, vapour efficiency", {fw[0], {"THERMALEFFTYPE", "Vapor"}}, 11 * n + 49},
        {"free water, subcooled", {fw[0], {"SUBCOOLED", "Yes"}}, 7 * n + 35},
        {"subcooled", {{"SUBCOOLED", "yes"}}, 4 * n + 23},
        {"two liquids", {{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, n + 12, kTwoLiquidsReport},
        {"Murphree", {{"EFFTYPE", "Murphree"}}, 5 * n + 18},
        {"vapour outlet", {{"OUT_VAP.CONNECTED", "true"}}, 4 * n + 23},
        {"LMTD", {{"HEATOPT", "LMTD"}}, 3 * n + 20},
        {"LMTD, heat outlet", {{"HEATOPT", "LMTD"}, {"OUT_HS.CONNECTED", "true"}}, 3 * n + 21},
        {"constant temperature", {{"HEATOPT", "Constant temperature"}}, 3 * n + 18},
        {"evaporating", {{"HEATOPT", "Evaporating"}}, 3 * n + 20},
        {"power law", {{"HTCOPT", "Power-Law Process"}}, 3 * n + 18},
        {"medium power law, constant duty", {{"HTCOPT", "Power-Law Medium"}}, 3 * n + 17},
        {"film coefficients", {{"HEATOPT", "LMTD"}, {"HTCOPT", "Film Coefficient"}}, 3 * n + 23},
        {"a feed flashed", {{"ONS", "F1"}}, 6 * n + 28},
    };
    for (const Case& c : cases) EXPECT_EQ(CountOf(c.settings, n, {"F1", "F2"}, c.diagnostics), c.equations) << c.name;
  }
}

// With free water and a vapour thermal efficiency the equilibrium flash binds
// no vapour enthalpy (group 38 is "KX_Eqn38" alone, nothing reaches
// PFLASH2WEQ(1).HV), though the balances take HV_EQ.
TEST_F(CondenserVosTest, FreeWaterEquilibriumFlashBindsNoEquilibriumVapourEnthalpy) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, kThree);
  Condenser d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"THERMALEFFTYPE", "Vapor"}});
  EXPECT_EQ(d.LabelsIn(38), (std::vector<std::string>{"KX_Eqn38"}));
  for (const auto& e : d.object->SentEquations())
    EXPECT_EQ(kvt::PrintTree(e.tree).find("PFLASH2WEQ(1).HV"), std::string::npos) << e.label;
  EXPECT_NE(d.TreeOf("KX_Eqn98").find("HV_EQ"), std::string::npos);
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(CondenserVosTest, BalancesUnderAVapourEfficiencySplitTheFeedsByKind) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
  Condenser d(Settings{{"THERMALEFFTYPE", "Vapor"}, {"ONS", "F1"}, {"ONSVAP", "F2"}}, {"F1", "F2", "F3"});
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d.TreeOf("KX_Eqn94"), "FL_IN - (sigma(FON.CONNECTION(F3).F) + sigma(FL_ON(F1)))");
  EXPECT_EQ(d.TreeOf("KX_Eqn95"), "FV_IN - (IN_VAP.F + sigma(FV_ON(F1)) + sigma(FON.CONNECTION(F2).F))");
  EXPECT_EQ(d.TreeOf("KX_Eqn96"),
            "Z_EQ(BENZENE) * (EFF_THERMAL_VAP * FV_IN + FL_IN) - (EFF_THERMAL_VAP * (IN_VAP.F * IN_VAP.Z(BENZENE) + "
            "sigma(FV_ON(F1) * Y_ON(BENZENE,F1)) + sigma(FON.CONNECTION(F2).F * FON.CONNECTION(F2).Z(BENZENE))) + "
            "sigma(FON.CONNECTION(F3).F * FON.CONNECTION(F3).Z(BENZENE)) + sigma(FL_ON(F1) * X_ON(BENZENE,F1)))");
  EXPECT_EQ(d.TreeOf("KX_Eqn100"), "OUT_VAP.F - (FV_OUT_EQ + (1 - EFF_THERMAL_VAP) * FV_IN)");
  EXPECT_EQ(d.TreeOf("KX_Eqn179"), "EFF_THERMAL_VAP * VF - VF_EQ * (1.0 - (1 - EFF_THERMAL_VAP) * VF)");
}

// The subcooled liquid with free water reaches its submodel's overall
// composition as Z, the liquid's own as X1 and X2.
TEST_F(CondenserVosTest, SubcooledFreeWaterLiquidIsBoundThroughItsSubmodelsOverallComposition) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, kThree);
  Condenser d(Settings{{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"SUBCOOLED", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d.TreeOf("KX_Eqn46"), "PLWSUB(1).Z(BENZENE) - Z(BENZENE)");
  EXPECT_EQ(d.TreeOf("KX_Eqn47"), "PLWSUB(1).X1(BENZENE) - X1_SUB(BENZENE)");
}

// A feed name that is no connection of FON reaches no port: the flashed
// feed's flow splits and flash composition, and the whole feeds' sum terms,
// are left out for it; its other statements stand, and the reports say
// what was left out.
TEST_F(CondenserVosTest, FeedNamesThatAreNotConnectionsLeaveOutWhatReadsTheirPort) {
  Condenser c(Settings{{"THERMALEFFTYPE", "Vapor"}, {"ONS", "F1,F9"}, {"ONSVAP", "V9"}}, {"F1"});
  EXPECT_TRUE(
      Diagnosed("ONS names \"F9\", which is not a connection of FON; what reads its port is left out for it: "
                "KX_Eqn132, KX_Eqn133 and KX_Eqn138"))
      << AllDiagnostics();
  EXPECT_TRUE(
      Diagnosed("ONSVAP names \"V9\", which is not a connection of FON; what reads its port is left out for "
                "it: its terms of any sum over the vapour feeds (ONSVAP)"))
      << AllDiagnostics();
  EXPECT_EQ(kvt::Diagnostics().size(), 2u) << AllDiagnostics();
  for (const std::string& t : EquationTexts(*c.object)) {
    EXPECT_EQ(t.find("CONNECTION(\"F9\")"), std::string::npos) << t;
    EXPECT_EQ(t.find("CONNECTION(\"V9\")"), std::string::npos) << t;
  }
  EXPECT_EQ(c.LabelsIn(76), (std::vector<std::string>{"KX_Eqn132"}));
  EXPECT_EQ(c.LabelsIn(79), (std::vector<std::string>{"KX_Eqn135", "KX_Eqn135"}));
}

TEST_F(CondenserVosTest, DutyAndRatingFollowTheirOptions) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
  struct Case {
    Settings settings;
    std::vector<std::pair<const char*, const char*>> trees;
  } cases[] = {
      {{{"HEATOPT", "Constant duty"}, {"SUBCOOLED", "Yes"}, {"OUT_HS.CONNECTED", "true"}},
       {{"KX_Eqn162", "OUT_HS.Q + (QR - sigma(IN_HS.CONNECTION(H1).Q))"}}},
      {{{"HEATOPT", "Constant temperature"}, {"SUBCOOLED", "Yes"}}, {{"KX_Eqn164", "Q - UA * UCF6 * (TMED - TL_SUB)"}}},
      {{{"HEATOPT", "LMTD"}}, {{"KX_Eqn169", "Q - max(FL_MED, EPS) * HEATCP * (TMED_IN - TMED_OUT) / UCF18"}}},
      {{{"HEATOPT", "Evaporating"}, {"OUT_HS.CONNECTED", "true"}},
       {{"KX_Eqn175", "QL + FL_MED * LAMBDA_HEAT * MJ_TO_GJ"},
        {"KX_Eqn176", "Q - max(QHT, QL)"},
        {"KX_Eqn177", "OUT_HS.Q + (Q - sigma(IN_HS.CONNECTION(H1).Q))"}}},
      {{{"HTCOPT", "Power-Law Process"}}, {{"HTC_PLH_UA_mass", "UA - UA_REF * (IN_VAP.F * MW / FM_REF) ^ UEXP"}}},
      {{{"HTCOPT", "Power-Law Medium"}, {"HEATOPT", "LMTD"}},
       {{"HTC_PLH_UA_mass", "UA - UA_REF * (FL_MED / FM_REF) ^ UEXP"}}},
      {{{"HTCOPT", "Film Coefficient"}, {"HEATOPT", "LMTD"}, {"CALCTYPE", "PROCESS ON TUBE-SIDE"}},
       {{"HTC_film_UA_HT",
         "A_EXCH / (UA + EPS) - (1 / (HTC_MED + EPS) + D_O / D_I / (HTC_PROC + EPS) + UCF15 * D_O * ln(D_O / D_I) / "
         "(2 * KW))"}}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
    Condenser d(c.settings, {}, {"H1"});
    EXPECT_EQ(AllDiagnostics(), "");
    for (const auto& [label, tree] : c.trees) EXPECT_EQ(d.TreeOf(label), tree) << label;
    // The label the two power laws share is sent once at most.
    EXPECT_LE(WithLabel(*d.object, "HTC_PLH_UA_mass").size(), 1u);
  }
  Condenser subcooled(Settings{{"SUBCOOLED", "Yes"}, {"HEATOPT", "LMTD"}});
  EXPECT_EQ(subcooled.Calls(), (std::vector<std::string>{"KX_Eqn131 g75 KXProc_PLIMIT site 144554584 mode 0 eq1",
                                                         "KX_Eqn170 g84 KXProc_PLMTD site 144557720 mode 20 eq1"}));
}

TEST_F(CondenserVosTest, SumsOverFeedsFlashedFeedsAndHeatStreams) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
  Condenser d(Settings{{"ONS", "F1"}, {"ONSVAP", "F2"}}, {"F1", "F2", "F3"}, {"H1", "H2"});
  KX_CONDENSERVOS& c = *d.object;
  const double flow[] = {10.0, 20.0, 30.0}, z[] = {0.1, 0.2, 0.3}, h[] = {-1.0, -2.0, -3.0};
  for (int k = 0; k < 3; ++k) {
    KX_MATERIALPORT& f = c.FON.CONNECTION(("F" + std::to_string(k + 1)).c_str());
    Fix(f.F, flow[k]);
    Fix(f.Z("BENZENE"), z[k]);
    Fix(f.H, h[k]);
  }
  Fix((*c.FV_ON)("F1"), 4.0);
  Fix((*c.FL_ON)("F1"), 6.0);
  Fix((*c.Y_ON)("BENZENE", "F1"), 0.5);
  Fix((*c.HV_ON)("F1"), 0.25);
  Fix((*c.HL_ON)("F1"), -0.5);
  Fix(c.IN_HS.CONNECTION("H1").Q, 1.5);
  Fix(c.IN_HS.CONNECTION("H2").Q, 2.5);
  KX_StringSetIter i(KX_StrSetValue("BENZENE\""));
  i.Next();
  EXPECT_DOUBLE_EQ(c.Sigma144402744(i), 60.0);
  EXPECT_DOUBLE_EQ(c.Sigma144939000(), 60.0);
  EXPECT_DOUBLE_EQ(c.Sigma144404664(i), 1.0 + 4.0 + 9.0);
  EXPECT_DOUBLE_EQ(c.Sigma144409464(), -10.0 - 40.0 - 90.0);
  EXPECT_DOUBLE_EQ(c.Sigma145240112(i), 2.0);
  EXPECT_DOUBLE_EQ(c.Sigma144939608(), 6.0);
  EXPECT_DOUBLE_EQ(c.Sigma144939864(), 30.0);  // F3: in neither ONS nor ONSVAP
  EXPECT_DOUBLE_EQ(c.Sigma144947512(), 4.0);
  EXPECT_DOUBLE_EQ(c.Sigma144948312(), 20.0);
  EXPECT_DOUBLE_EQ(c.Sigma144962392(), 4.0);
  EXPECT_DOUBLE_EQ(c.Sigma145239872(i), 4.0);
  EXPECT_DOUBLE_EQ(c.Sigma145228632(i), 9.0);
  EXPECT_DOUBLE_EQ(c.Sigma145237512(), 1.0);
  EXPECT_DOUBLE_EQ(c.Sigma145237552(), -40.0);
  EXPECT_DOUBLE_EQ(c.Sigma145235472(), -90.0);
  EXPECT_DOUBLE_EQ(c.Sigma145236552(), -3.0);
}

// The log-mean temperature difference of a countercurrent exchanger, medium
// side less process side at each end (negative: the medium is colder),
// written apart from the library and its procedure routines.
double LogMean(double processIn, double mediumIn, double processOut, double mediumOut) {
  const double a = mediumIn - processOut, b = mediumOut - processIn;
  return std::fabs(a - b) < 1e-12 ? a : (a - b) / std::log(a / b);
}

// Vapour at 100 C condensing at 80 C against water entering at 20 C
// (5000 kg/h, 4.18 kJ/kg/K) through UA = 5 kW/K (UCF6 = 0.0036 kW to
// GJ/h, UCF18 = 1e6 kJ to GJ): by hand (bisection on the water's outlet
// temperature) the duty balances UA UCF6 LMTD against the water's heat.
// At the hand solution every duty equation holds, the log-mean
// procedure's included; and at a fixed UA with the medium at a constant
// 25 C the duty is UA UCF6 (25 - 80).
TEST_F(CondenserVosTest, LogMeanAndFixedUaDutiesAgreeWithAHandCalculation) {
  const double pIn = 100.0, t = 80.0, mIn = 20.0, ua = 5.0, flow = 5000.0, cp = 4.18;
  auto mismatch = [&](double mOut) {
    return ua * 0.0036 * LogMean(pIn, mIn, t, mOut) - flow * cp * (mIn - mOut) / 1e6;
  };
  double lo = 20.001, hi = 79.999;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (mismatch(lo) * mismatch(mid) <= 0.0 ? hi : lo) = mid;
  }
  const double mOut = 0.5 * (lo + hi), duty = flow * cp * (mIn - mOut) / 1e6;
  EXPECT_NEAR(mismatch(mOut), 0.0, 1e-12);
  EXPECT_GT(mOut, 61.0);
  EXPECT_LT(mOut, 62.0);
  EXPECT_LT(duty, 0.0);

  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
  Settings s = {{"HEATOPT", "LMTD"}};
  Fix(s, "IN_VAP.T", pIn);
  Fix(s, "T", t);
  Fix(s, "TMED_IN", mIn);
  Fix(s, "UA", ua);
  Fix(s, "FL_MED", flow);
  Fix(s, "HEATCP", cp);
  Fix(s, "TMED_OUT", mOut);
  Fix(s, "LMTD", LogMean(pIn, mIn, t, mOut));
  Fix(s, "Q", duty);
  Fix(s, "QR", duty);
  Condenser d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  std::set<std::string> checked;
  for (const auto& r : d.object->EvaluateResiduals()) {
    if (r.group - d.groupBase != 84) continue;
    ASSERT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-9) << r.label;
    checked.insert(r.label);
  }
  EXPECT_EQ(checked, (std::set<std::string>{"KX_Eqn167", "KX_Eqn168", "KX_Eqn169", "KX_Eqn171"}));

  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE"});
  Settings fixedUa = {{"HEATOPT", "Constant temperature"}};
  Fix(fixedUa, "T", t);
  Fix(fixedUa, "TMED", 25.0);
  Fix(fixedUa, "UA", ua);
  Fix(fixedUa, "Q", ua * 0.0036 * (25.0 - t));
  Condenser c(fixedUa);
  EXPECT_NEAR(ResidualOf(*c.object, "KX_Eqn165"), 0.0, 1e-12);
  EXPECT_NEAR(ua * 0.0036 * (25.0 - t), -0.99, 1e-12);
}

}  // namespace condenservos
