// Stages solved in the stand-in host against independent references: a lone
// Strandel stage as an adiabatic flash of a benzene-toluene liquid
// (tests/reference/benzene_toluene_flash.data), a lone VOS stage with free
// water as the adiabatic three-phase flash of a benzene-toluene-water liquid
// (tests/reference/free_water_flash.data), and the flooding factor of an
// inner sieve tray at its own loads (tests/reference/tray_stage_flooding.data).
#include <map>

#include "models/columns/stage.h"
#include "models/columns/stagevos.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_solve {

class StageSolveTest : public HostTest {};

// The values of a reference file under tests/reference, which holds some.
std::map<std::string, double> Reference(const std::string& file) {
  std::map<std::string, double> out = ReferenceValues(file);
  EXPECT_FALSE(out.empty()) << "no reference values in " << file;
  return out;
}

// What the flowsheet gives a lone stage: the feed on the stage (flow,
// composition, enthalpy, temperature and pressure of the stream that arrives),
// the stage's pressure, and, for its unconnected inlets, no liquid from above
// and the state of the space below the tray (its pressure and vapour density:
// with no vapour rising through the tray, the tray's pressure difference is
// the flowsheet's to give). The duty QR is the stage's default, fixed at 0.
Settings LoneStage(double feed, const std::vector<std::pair<std::string, double>>& composition, double feedEnthalpy,
                   double feedTemperature, double pressure) {
  Settings s = {{"ONS", "F1"}};
  Fix(s, "FON.CONNECTION(F1).F", feed);
  for (const auto& [c, z] : composition) Fix(s, "FON.CONNECTION(F1).Z(" + c + ")", z);
  Fix(s, "FON.CONNECTION(F1).H", feedEnthalpy);
  Fix(s, "FON.CONNECTION(F1).T", feedTemperature);
  Fix(s, "FON.CONNECTION(F1).P", 2.0);
  Fix(s, "P", pressure);
  Fix(s, "LIQIN.F", 0.0);
  Fix(s, "VAPIN.F", 0.0);
  for (const auto& [c, z] : composition) {
    Fix(s, "LIQIN.Z(" + c + ")", z);
    Fix(s, "VAPIN.Z(" + c + ")", z);
  }
  Fix(s, "LIQIN.H", feedEnthalpy);
  Fix(s, "VAPIN.H", feedEnthalpy);
  Fix(s, "VAPIN.P", pressure);
  Fix(s, "RHOVIN", 0.035);
  return s;
}

// A stage of the column, fed 100 kmol/h of benzene-toluene liquid at 120 C
// and 2 bar, flashes adiabatically at 1 atm: temperature, vapour and liquid
// flows, compositions and enthalpies as the independent flash gives them.
// The top stage and an inner stage differ in which outlet equations they
// send; both solve.
TEST_F(StageSolveTest, AnAdiabaticStageIsTheFlashOfItsFeed) {
  const std::map<std::string, double> ref = Reference("benzene_toluene_flash.data");
  for (const char* stage : {"1", "2"}) {
    SCOPED_TRACE(std::string("stage ") + stage);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Settings s = LoneStage(100.0, {{"BENZENE", 0.5}, {"TOLUENE", 0.5}}, ref.at("feed_H"), 120.0, 1.01325);
    s.emplace_back("STAGENUMBER", stage);
    Driven<KX_STAGE> d(s, [](KX_STAGE& st) { st.FON.Connect("F1"); });
    ASSERT_EQ(AllDiagnostics(), "");
    const kvt::SolveResult& r = d.Solve();
    ASSERT_TRUE(r.Converged()) << d.Describe();
    EXPECT_EQ(r.equations, r.freeVariables);
    EXPECT_NEAR(Solved(r, "B1.T"), ref.at("T"), 1e-4);
    EXPECT_NEAR(Solved(r, "B1.FV_OUT"), ref.at("vapour_flow"), 1e-5);
    EXPECT_NEAR(Solved(r, "B1.VAPOUT.F"), ref.at("vapour_flow"), 1e-5);
    EXPECT_NEAR(Solved(r, "B1.LIQOUT.F"), ref.at("liquid_flow"), 1e-5);
    EXPECT_NEAR(Solved(r, "B1.X(\"BENZENE\")"), ref.at("X_BENZENE"), 1e-7);
    EXPECT_NEAR(Solved(r, "B1.LIQOUT.Z(\"BENZENE\")"), ref.at("X_BENZENE"), 1e-7);
    EXPECT_NEAR(Solved(r, "B1.Y(\"BENZENE\")"), ref.at("Y_BENZENE"), 1e-7);
    EXPECT_NEAR(Solved(r, "B1.HL"), ref.at("HL"), 1e-9);
    EXPECT_NEAR(Solved(r, "B1.HV"), ref.at("HV"), 1e-9);
    // The holdup splits as the tray holds it, not as the flows leave: its
    // vapour fraction is the vapour's share of the holdup, and the moles
    // held add up.
    const double m = Solved(r, "B1.M"), mv = Solved(r, "B1.MV");
    EXPECT_NEAR(Solved(r, "B1.VF"), mv / m, 1e-9);
    EXPECT_NEAR(Solved(r, "B1.VF") + Solved(r, "B1.LF"), 1.0, 1e-9);
    EXPECT_NEAR(Solved(r, "B1.MC(\"BENZENE\")") + Solved(r, "B1.MC(\"TOLUENE\")"), m, 1e-9);
    // The vapour's density (ideal gas) and molecular weight (from the
    // conventional atomic weights, C 12.011, H 1.008) come from the stage's
    // flash.
    const double kelvin = ref.at("T") + 273.15;
    EXPECT_NEAR(Solved(r, "B1.RHOV"), 100.0 * 1.01325 / (8.314462618 * kelvin), 1e-6);
    const double y = ref.at("Y_BENZENE");
    EXPECT_NEAR(Solved(r, "B1.MWV"), y * (6 * 12.011 + 6 * 1.008) + (1.0 - y) * (7 * 12.011 + 8 * 1.008), 1e-6);
  }
}

// A VOS stage inside the column, fed 100 kmol/h of a benzene-toluene-water
// liquid at 120 C (0.3, 0.3, 0.4), flashes adiabatically at 1 atm into
// vapour, an organic liquid and free water, as the independent three-phase
// flash gives them. It is an inner stage with nothing from its neighbours
// (a first stage's vapour leaves by its draw, its outlet flow is fixed at
// 0), the feed enters its balances directly, and the space below the tray
// is the stage's own: its pressure follows from the tray's hydraulics. The
// start is the column's usual one, a solve at an estimated temperature with
// the duty free, then the adiabatic stage from there.
TEST_F(StageSolveTest, AStageWithFreeWaterIsTheThreePhaseFlashOfItsFeed) {
  const std::map<std::string, double> ref = Reference("free_water_flash.data");
  const std::vector<std::pair<std::string, double>> feed = {{"BENZENE", 0.3}, {"TOLUENE", 0.3}, {"WATER", 0.4}};
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE", "WATER"});
  Holder h;
  KX_STAGEVOS stage{true, nullptr};
  h.Add<KX_LOGICALPARAMETER>("REVERSEFLOW");
  stage.FON.Connect("F1");
  h.Hold(stage);
  Settings s = {{"REVERSEFLOW", "false"},
                {"B1.VALIDPHASES", "Vapor-Liquid-FreeWater"},
                {"B1.STAGENUMBER", "2"},
                {"B1.NSTAGE", "3"}};
  auto fix = [&](const std::string& name, double value) { Fix(s, "B1." + name, value); };
  fix("FON.CONNECTION(F1).F", 100.0);
  for (const auto& [c, z] : feed) fix("FON.CONNECTION(F1).Z(" + c + ")", z);
  fix("FON.CONNECTION(F1).H", ref.at("feed_H"));
  fix("FON.CONNECTION(F1).T", 120.0);
  fix("FON.CONNECTION(F1).P", 2.0);
  fix("P", 1.01325);
  fix("IN_LIQ.F", 0.0);
  fix("IN_VAP.F", 0.0);
  for (const auto& [c, z] : feed) {
    fix("IN_LIQ.Z(" + c + ")", z);
    fix("IN_VAP.Z(" + c + ")", z);
  }
  fix("IN_LIQ.H", ref.at("feed_H"));
  fix("IN_VAP.H", ref.at("feed_H"));
  fix("RHOVIN", 0.035);
  Driven<KX_STAGEVOS> d(h.model, stage, s);
  ASSERT_EQ(AllDiagnostics(), "");

  // At 80 C with the duty free, then adiabatic (the duty fixed at 0 again).
  stage.T.SetNumericValue(80.0);
  stage.T.SPEC().Set(KX_FIXED);
  stage.QR.SPEC().Set(KX_FREE);
  ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
  stage.T.SPEC().Set(KX_FREE);
  stage.QR.SPEC().Set(KX_FIXED);
  stage.QR.SetNumericValue(0.0);
  const kvt::SolveResult& r = d.Solve();
  ASSERT_TRUE(r.Converged()) << d.Describe();
  EXPECT_EQ(r.equations, r.freeVariables);

  const std::string b = "H.B1.";
  EXPECT_NEAR(Solved(r, b + "Q"), 0.0, 1e-12);
  EXPECT_NEAR(Solved(r, b + "T"), ref.at("T"), 1e-4);
  EXPECT_NEAR(Solved(r, b + "FV_OUT"), ref.at("vapour_flow"), 1e-5);
  EXPECT_NEAR(Solved(r, b + "OUT_VAP.F"), ref.at("vapour_flow"), 1e-5);
  // Both liquids leave by the liquid outlet (no decant drawn): the organic
  // liquid as its share BETA, the free water as the rest.
  const double liquid = Solved(r, b + "FL_OUT");
  EXPECT_NEAR(Solved(r, b + "OUT_LIQ.F"), liquid, 1e-9);
  EXPECT_NEAR(Solved(r, b + "BETA") * liquid, ref.at("liquid1_flow"), 1e-5);
  EXPECT_NEAR((1.0 - Solved(r, b + "BETA")) * liquid, ref.at("water_flow"), 1e-5);
  EXPECT_NEAR(Solved(r, b + "X(\"WATER\")") * liquid, ref.at("water_flow"), 1e-5);
  for (const char* c : {"BENZENE", "TOLUENE"}) {
    const std::string q = std::string("(\"") + c + "\")";
    EXPECT_NEAR(Solved(r, b + "X1" + q), ref.at(std::string("X1_") + c), 1e-7) << c;
    EXPECT_NEAR(Solved(r, b + "X2" + q), 0.0, 1e-12) << c;
  }
  EXPECT_NEAR(Solved(r, b + "X1(\"WATER\")"), 0.0, 1e-12);
  EXPECT_NEAR(Solved(r, b + "X2(\"WATER\")"), 1.0, 1e-9);
  for (const char* c : {"BENZENE", "TOLUENE", "WATER"})
    EXPECT_NEAR(Solved(r, b + "Y(\"" + c + "\")"), ref.at(std::string("Y_") + c), 1e-7) << c;
  EXPECT_NEAR(Solved(r, b + "HV"), ref.at("HV"), 1e-9);
  EXPECT_NEAR(Solved(r, b + "HL1"), ref.at("HL1"), 1e-9);
  EXPECT_NEAR(Solved(r, b + "HL2"), ref.at("HL2"), 1e-9);
}

// An inner sieve tray of a benzene-toluene column, a simple tray with its
// flooding calculation on, takes a saturated liquid from the tray above and
// a saturated vapour from the tray below and is solved adiabatic. Its
// flooding factor comes from the sieve-tray flooding model it holds, fed
// with the tray's geometry and the stage's own loads and densities; it must
// equal the flooding factor that Fair's or Kister and Haas's correlation
// gives at the stage's state, both computed apart from the library
// (tests/reference/tray_stage_flooding.data). Points A and B differ in
// loads, spacing, hole area and size, weir and foaming factor; C is A's
// tray rated by Kister and Haas, the only method that reads the hole
// diameter and the weir length; D is A with a superheated vapour fed onto
// the stage, whose vapour joins the inlet vapour in the tray's vapour load
// (its flow, molecular weight and density then come from the stage's
// hydraulic vapour and its property model).
TEST_F(StageSolveTest, TrayFloodingFactorIsTheCorrelationAtTheStagesLoads) {
  const std::map<std::string, double> ref = Reference("tray_stage_flooding.data");
  const std::pair<const char*, const char*> kPoints[] = {
      {"A", "Fair"}, {"B", "Fair"}, {"C", "Kister-Haas"}, {"D", "Fair"}};
  for (const auto& [point, method] : kPoints) {
    SCOPED_TRACE(std::string("point ") + point + ", " + method);
    auto at = [&, point = point](const std::string& key) { return ref.at(std::string(point) + "_" + key); };
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    // The vapour's pressure drop through the tray by the orifice relation
    // of the newer block versions, its coefficient C0 giving about 5 mbar
    // at these loads: the space below the tray takes the pressure it needs.
    Settings s = {{"STAGENUMBER", "2"},
                  {"NSTAGE", "3"},
                  {"LATESTVERSION", "12"},
                  {"FLOOD_CALC", "Yes"},
                  {"TRAY_FLOOD_CALC_METH", method}};
    Fix(s, "P", at("P"));
    Fix(s, "C0", 8e-9);
    for (const char* port : {"LIQIN", "VAPIN"}) {
      const std::string p = port;
      Fix(s, p + ".F", at(p + "_F"));
      Fix(s, p + ".Z(BENZENE)", at(p + "_Z_BENZENE"));
      Fix(s, p + ".Z(TOLUENE)", 1.0 - at(p + "_Z_BENZENE"));
      Fix(s, p + ".H", at(p + "_H"));
    }
    // The vapour below the tray, and the tray.
    for (const char* m : {"RHOVIN", "MWVIN", "HT", "STAGEAREA", "HOLE_AREA", "HOLE_DIA", "L_WEIR", "SYS_FOAM_FAC"})
      Fix(s, m, at(m));
    const bool feed = ref.count(std::string(point) + "_FEED_F") != 0;
    if (feed) {
      s.emplace_back("ONS", "F1");
      Fix(s, "FON.CONNECTION(F1).F", at("FEED_F"));
      Fix(s, "FON.CONNECTION(F1).Z(BENZENE)", at("FEED_Z_BENZENE"));
      Fix(s, "FON.CONNECTION(F1).Z(TOLUENE)", 1.0 - at("FEED_Z_BENZENE"));
      Fix(s, "FON.CONNECTION(F1).H", at("FEED_H"));
      Fix(s, "FON.CONNECTION(F1).T", at("FEED_T"));
      Fix(s, "FON.CONNECTION(F1).P", at("P"));
    }
    Driven<KX_STAGE> d(s, [feed](KX_STAGE& st) {
      if (feed) st.FON.Connect("F1");
    });
    ASSERT_EQ(AllDiagnostics(), "");
    // The column's usual start: a solve at an estimated temperature, midway
    // between the inlets', with the duty free, then the adiabatic stage.
    KX_STAGE& st = *d.object;
    st.T.SetNumericValue(0.5 * (at("LIQIN_T") + at("VAPIN_T")));
    st.T.SPEC().Set(KX_FIXED);
    st.QR.SPEC().Set(KX_FREE);
    ASSERT_TRUE(d.Solve().Converged()) << d.Describe();
    st.T.SPEC().Set(KX_FREE);
    st.QR.SPEC().Set(KX_FIXED);
    st.QR.SetNumericValue(0.0);
    const kvt::SolveResult& r = d.Solve();
    ASSERT_TRUE(r.Converged()) << d.Describe();
    EXPECT_EQ(r.equations, r.freeVariables);

    // The stage's state and the loads the flooding model is given.
    EXPECT_NEAR(Solved(r, "B1.T"), at("T"), 1e-6);
    EXPECT_NEAR(Solved(r, "B1.X(\"BENZENE\")"), at("X_BENZENE"), 1e-8);
    EXPECT_NEAR(Solved(r, "B1.FL_HYT"), at("liquid_flow"), 1e-6);
    EXPECT_NEAR(Solved(r, "B1.FV_OUT"), at("vapour_flow"), 1e-6);
    EXPECT_NEAR(Solved(r, "B1.FV_HYT"), at("FV_HYT"), 1e-9);
    EXPECT_NEAR(Solved(r, "B1.MWVHYT"), at("MWVHYT"), 1e-8);
    EXPECT_NEAR(Solved(r, "B1.RHOVHYT"), at("RHOVHYT"), 1e-10);
    EXPECT_NEAR(Solved(r, "B1.MWL"), at("MWL"), 1e-8);
    EXPECT_NEAR(Solved(r, "B1.RHOL"), at("RHOL"), 1e-9);
    EXPECT_NEAR(Solved(r, "B1.SURFL"), at("SURFL"), 1e-11);
    // The flooding factor, the stage's and its model's.
    EXPECT_NEAR(Solved(r, "B1.FLOOD_FAC"), at("FLOOD_FAC"), 1e-7);
    EXPECT_NEAR(Solved(r, "B1.TRAY_FLOOD(1).FLOOD_FAC"), Solved(r, "B1.FLOOD_FAC"), 1e-12);
  }
}

}  // namespace stage_solve
