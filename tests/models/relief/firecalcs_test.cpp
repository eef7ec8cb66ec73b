// The fire-case load: members and defaults, the equations and wetted-area
// calls of each orientation and standard, and solved fire levels, fire
// areas and heat inputs of the cases the standards' relations do not cover
// alone. The heat inputs by API-521 and the API-2000 table are reference
// cases: tests/reference/fire.cases.
#include "models/relief/firecalcs.h"

#include <cmath>
#include <map>

#include "test_support.h"

using namespace testing_support;

namespace {

class FirecalcsTest : public testing_support::HostTest {};

const double kPi = 3.14159265358979323846;

TEST_F(FirecalcsTest, MembersAndDefaults) {
  KX_FIRECALCS m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 80u);
  EXPECT_EQ(names[0], "BARM3_TO_GJ");
  EXPECT_EQ(names[27], "ZERO");
  EXPECT_EQ(names[43], "FIRESTANDARD");
  EXPECT_EQ(names[79], "ADISCHARGE");
  EXPECT_EQ(DescriptionOf(m, "C"), " Coefficient - expression of specific heats ratio");
  EXPECT_EQ(DescriptionOf(m, "TR"), "Temperautre in degrees R for discharge area calculation");
  EXPECT_EQ(DescriptionOf(m, "TAMB"), "Ambient Temperature");
  EXPECT_EQ(DescriptionOf(m, "DISCHARGEAREACALC"), "-");
  EXPECT_EQ(m.FIRESTANDARD.VALID().v().Strings(), (std::vector<std::string>{"API-2000", "API-521", "NFPA-30"}));

  kvt::DefineComponentList("Default", {"N2", "O2"});
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(m.FIRESTANDARD.v(), "API-521");
  EXPECT_FALSE(m.DISCHARGEAREACALC.v());
  EXPECT_STREQ(m.ORIENTATION.v(), "Vertical");
  EXPECT_STREQ(m.H_TYPE.v(), "Elliptical");
  for (auto* option : {&m.INSULCREDIT, &m.DRAINCREDIT, &m.WATERSPRAYCREDIT, &m.PORTABLETANK, &m.REFRIGERATEDTANK})
    EXPECT_STREQ(option->v(), "No");
  for (auto* v : {&m.ENVFACTOR, &m.DRAINFACTOR, &m.FACTOR}) EXPECT_EQ(v->v(), 1.0);
  EXPECT_EQ(m.DESIGNP.v(), 1.0);
  EXPECT_EQ((*m.PI).v(), 3.141593);
  EXPECT_EQ(AssignmentsOf(26), std::vector<std::string>{"TAMB.SPEC=Fixed"});
  EXPECT_TRUE(Elements(m.UREACTIONS.v()).empty());
  EXPECT_TRUE(Elements(m.NURTYPE.v()).empty());
  EXPECT_EQ(AssignmentsOf(57), std::vector<std::string>{"B1.DISCHARGE_COEFFICIENT.SPEC=Fixed"});
  EXPECT_EQ(AssignmentsOf(63), (std::vector<std::string>{"B1.Y(\"N2\")=0.5", "B1.Y(\"O2\")=0.5"}));
}

// Three equations in the wetted-area block and two (three under API-2000)
// in the heat-input block on every path; which labels each choice sends.
TEST_F(FirecalcsTest, EquationsByOrientationAndStandard) {
  struct Case {
    const char* orientation;
    const char* standard;
    int equations;
    std::vector<std::string> calls;
    std::vector<std::string> conditions;  // "label@level"
  } cases[] = {
      {"Horizontal", "API-521", 5, {"KX_Eqn2", "KX_Eqn5", "KX_Eqn8"}, {"KX_If3@1", "KX_If4@2"}},
      {"Horizontal", "API-2000", 6, {"KX_Eqn11"}, {"KX_If29@1", "KX_If30@2", "KX_If31@3", "KX_If32@4"}},
      {"Vertical",
       "api-521",
       5,
       {"KX_Eqn15", "KX_Eqn17", "KX_Eqn22"},
       {"KX_If6@1", "KX_If8@3", "KX_If7@2", "KX_If10@3"}},
      {"Vertical",
       "NFPA-30",
       5,
       {"KX_Eqn28", "KX_Eqn30", "KX_Eqn35"},
       {"KX_If12@1", "KX_If14@3", "KX_If13@2", "KX_If16@3", "KX_If27@1", "KX_If29@1", "KX_If30@2", "KX_If31@3",
        "KX_If32@4"}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.orientation) + " " + c.standard;
    kvt::ResetSession();
    Driven<KX_FIRECALCS> r(Settings{{"ORIENTATION", c.orientation}, {"FIRESTANDARD", c.standard}});
    EXPECT_EQ(AllDiagnostics(), "") << what;
    EXPECT_EQ(r.object->m_kx.localEquations, c.equations) << what;
    std::vector<std::string> calls, conditions;
    for (const auto& p : r.object->ProcedureCalls()) {
      calls.push_back(p.label);
      EXPECT_EQ(p.group - r.groupBase, 1) << what;
    }
    for (const auto& k : r.object->SentConditions()) conditions.push_back(k.label + "@" + std::to_string(k.level));
    EXPECT_EQ(calls, c.calls) << what;
    EXPECT_EQ(conditions, c.conditions) << what;
  }
}

TEST_F(FirecalcsTest, TreesOfTheHeadAreaAndTheTable) {
  Driven<KX_FIRECALCS> r(Settings{{"FIRESTANDARD", "API-2000"}});
  auto one = [&](const char* label) {
    const auto t = WithLabel(*r.object, label);
    return t.empty() ? std::string() : t.front();
  };
  EXPECT_EQ(one("KX_Eqn31"), "B1.AFIRE - max(EPS, B1.AWETTED - 0.3450432495 * (PI * B1.D_TANK * B1.D_TANK))");
  EXPECT_EQ(one("KX_Eqn57"), "B1.HEATLOAD - 1.016440758 * (B1.FACTOR * 2800 ^ 0.338)");
  // The constants as doubles: the residuals at FACTOR = 1, AFIRE = 1 m2 and
  // no heat load.
  r.object->FACTOR.SetNumericValue(1.0);
  r.object->AFIRE.SetNumericValue(1.0);
  r.object->HEATLOAD.SetNumericValue(0.0);
  EXPECT_EQ(ResidualOf(*r.object, "KX_Eqn57"), -1.01644075772 * std::pow(2800, 0.338));
  EXPECT_EQ(ResidualOf(*r.object, "KX_Eqn53"), -0.2271305223166002);
  EXPECT_EQ(ResidualOf(*r.object, "KX_Eqn54"), -0.21027262094000002 * std::pow(10.763910416709722, 0.566));
  std::map<std::string, std::string> conditions;
  for (const auto& k : r.object->SentConditions()) conditions[k.label] = kvt::PrintTree(k.tree);
  EXPECT_EQ(conditions["KX_If13"], "B1.ELEVATION + B1.LEVEL <= 9.144");
  EXPECT_EQ(conditions["KX_If14"], "B1.ELEVATION <= EPS and \"Flat\" != B1.H_TYPE");
  EXPECT_EQ(conditions["KX_If32"],
            "\"Yes\" == B1.REFRIGERATEDTANK or \"No\" == B1.REFRIGERATEDTANK and B1.DESIGNP > 1.0821976");
}

// Solved: a vertical flat-bottomed vessel of 2 m diameter (bottom disk
// pi m2, shell 2 pi m2 per m of height) unless a case says otherwise.
struct Vessel {
  Settings s;
  Vessel(const char* standard, double elevation, double level) {
    s = {{"FIRESTANDARD", standard}, {"H_TYPE", "Flat"}};
    Fix(s, "ELEVATION", elevation);
    Fix(s, "LEVEL", level);
    Fix(s, "D_TANK", 2.0);
    Fix(s, "L_TANK", 20.0);
    Fix(s, "ENVFACTOR", 1.0);
    Fix(s, "DESIGNP", 1.0);
    s.insert(s.end(), {{"FIRELEVEL", "1"}, {"AWETTED", "10"}, {"AFIRE", "10"}, {"HEATLOAD", "1"}});
  }
  Vessel& With(const char* name, const char* value) {
    s.emplace_back(name, value);
    return *this;
  }
};

TEST_F(FirecalcsTest, FireLevelIsLimitedByTheFlameHeight) {
  // The fire area as share x AWETTED - head, floored at EPS; or, where
  // `area` is not negative, that area itself.
  struct Case {
    const char* what;
    Vessel vessel;
    double fireLevel, share, head, area;
  } cases[] = {
      // Vertical, API-521: the level up to 7.62 m above the fire source.
      {"below the flame height", Vessel("API-521", 1.0, 3.0), 3.0, 1.0, 0.0, kPi * 7.0},
      {"above the flame height", Vessel("API-521", 5.0, 6.0), 2.62, 1.0, 0.0, kPi * (1.0 + 2.0 * 2.62)},
      {"API-2000 flame at 9.144 m", Vessel("API-2000", 5.0, 6.0), 4.144, 1.0, 0.0, kPi * (1.0 + 2.0 * 4.144)},
      // The bottom above the flame: nothing exposed.
      {"bottom above the flame", Vessel("API-521", 8.0, 3.0), 1e-5, 0.0, 0.0, 1e-5},
      // On the ground the bottom head leaves the fire area: half a sphere's
      // area, by the flowsheet's PI, for a head neither elliptical nor flat.
      {"on the ground", Vessel("API-521", 0.0, 3.0).With("H_TYPE", "Hemispherical"), 3.0, 1.0, 0.5 * 3.141593 * 4.0,
       -1.0},
      // A horizontal vessel reaching above 7.62 m counts its wall up to the
      // flame height as wetted whatever its liquid level.
      {"horizontal, level low", Vessel("API-521", 6.0, 0.2).With("ORIENTATION", "Horizontal"), 1.62, 1.0, 0.0, -1.0},
      {"horizontal, level high", Vessel("API-521", 6.0, 1.9).With("ORIENTATION", "Horizontal"), 1.62, 1.0, 0.0, -1.0},
      // API-2000 and NFPA-30 on a horizontal vessel: the level whatever the
      // elevation, 75 % of the wetted area.
      {"horizontal API-2000", Vessel("API-2000", 20.0, 1.0).With("ORIENTATION", "Horizontal"), 1.0, 0.75, 0.0, -1.0},
  };
  for (Case& c : cases) {
    kvt::ResetSession();
    Driven<KX_FIRECALCS> r(c.vessel.s);
    r.Solve();
    ASSERT_TRUE(r.result.Converged()) << c.what << ": " << r.Describe();
    EXPECT_EQ(AllDiagnostics(), "") << c.what;
    KX_FIRECALCS& m = *r.object;
    EXPECT_NEAR(m.FIRELEVEL.v(), c.fireLevel, 1e-9) << c.what;
    const double area = c.area >= 0.0 ? c.area : c.share * m.AWETTED.v() - c.head;
    EXPECT_NEAR(m.AFIRE.v(), area, 1e-9) << c.what;
    EXPECT_GT(m.AWETTED.v(), 0.0) << c.what;
  }
}

TEST_F(FirecalcsTest, FactorsOfTheCredits) {
  struct Case {
    const char* what;
    Vessel vessel;
    double factor;
  } cases[] = {
      {"API-2000 drained, insulated",
       Vessel("API-2000", 1.0, 2.0).With("DRAINCREDIT", "Yes").With("INSULCREDIT", "Yes").With("ENVFACTOR", "0.4"),
       0.5 * 0.4},
      {"NFPA-30 portable", Vessel("NFPA-30", 1.0, 2.0).With("PORTABLETANK", "Yes").With("DRAINCREDIT", "Yes"), 1.0},
      {"NFPA-30 all credits",
       Vessel("NFPA-30", 1.0, 2.0)
           .With("DRAINCREDIT", "Yes")
           .With("WATERSPRAYCREDIT", "Yes")
           .With("INSULCREDIT", "Yes"),
       0.15},
      {"NFPA-30 drainage and spray",
       Vessel("NFPA-30", 1.0, 2.0).With("DRAINCREDIT", "Yes").With("WATERSPRAYCREDIT", "Yes"), 0.3},
      // Drainage alone counts above 200 ft2 (18.58 m2) only.
      {"NFPA-30 drainage, small", Vessel("NFPA-30", 1.0, 2.0).With("DRAINCREDIT", "Yes"), 1.0},
      {"NFPA-30 drainage, large", Vessel("NFPA-30", 1.0, 5.0).With("DRAINCREDIT", "Yes"), 0.5},
      {"NFPA-30 insulation, small", Vessel("NFPA-30", 1.0, 2.0).With("INSULCREDIT", "Yes"), 0.3},
  };
  for (Case& c : cases) {
    kvt::ResetSession();
    Driven<KX_FIRECALCS> r(c.vessel.s);
    r.Solve();
    ASSERT_TRUE(r.result.Converged()) << c.what << ": " << r.Describe();
    EXPECT_NEAR(r.object->FACTOR.v(), c.factor, 1e-12) << c.what;
  }
}

// Above 2800 ft2 (260.13 m2) a tank designed for 1 psig or less takes the
// table's value at 2800 ft2, 963400 x 2800^0.338 Btu/h; a refrigerated tank
// or one designed above 1 psig the 21000 A^0.82 law.
TEST_F(FirecalcsTest, LargestAreasOfTheTable) {
  const double btu = 1.0550558e-6;
  for (const char* refrigerated : {"No", "Yes"}) {
    kvt::ResetSession();
    Vessel v("API-2000", 1.0, 8.0);
    v.With("REFRIGERATEDTANK", refrigerated);
    v.With("D_TANK", "12");
    Driven<KX_FIRECALCS> r(v.s);
    r.Solve();
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    const double areaFt2 = r.object->AFIRE.v() / (0.3048 * 0.3048);
    ASSERT_GT(areaFt2, 2800.0);
    const double expected = std::string(refrigerated) == "Yes" ? 21000.0 * std::pow(areaFt2, 0.82) * btu
                                                               : 963400.0 * std::pow(2800.0, 0.338) * btu;
    EXPECT_NEAR(r.object->HEATLOAD.v(), expected, 1e-9 * expected) << refrigerated;
  }
}

}  // namespace
