// Stages solved in the stand-in host against independent references: a lone
// Strandel stage as an adiabatic flash of a benzene-toluene liquid
// (tests/reference/benzene_toluene_flash.data).
#include <fstream>
#include <map>
#include <sstream>

#include "models/columns/stage.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_solve {

class StageSolveTest : public HostTest {};

// The "name value" lines of a reference file under tests/reference ('#'
// starts a comment line).
std::map<std::string, double> Reference(const std::string& file) {
  std::map<std::string, double> out;
  std::ifstream in(std::string(KX_REFERENCE_CASES) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    double value = 0.0;
    if (words >> name >> value) out[name] = value;
  }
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

}  // namespace stage_solve
