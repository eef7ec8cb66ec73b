// Packed-stage flooding: what the type registers, assigns and sends under
// each method and pressure-flow relation, and the flooding factors it solves
// to, checked against hand calculations of Eckert's flooding line, the
// Kister-Gill flood-point pressure drop and Leva's dry-packing relation.
#include "models/columns/pack_flood.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class PackFloodTest : public HostTest {};

TEST_F(PackFloodTest, MembersAreRegisteredInOrderWithTheirClassesAndDescriptions) {
  KX_PACK_FLOOD pack(true, nullptr);
  const std::vector<std::string> expected = {
      "EPS [KX_Global<KX_REALPARAMETER>] -",
      "T_MAX [KX_Global<KX_REALPARAMETER>] Temperature upper limit (C)",
      "T_MIN [KX_Global<KX_REALPARAMETER>] Temperature lower limit (C)",
      "UCF1 [KX_Global<KX_REALPARAMETER>] -",
      "UCF7 [KX_Global<KX_REALPARAMETER>] -",
      "WATERID [KX_Global<KX_STRINGPARAMETER>] Water component ID",
      "FLOOD_CALC_METH [KX_PACKFLOODINGCALCMETHOD] Flooding calculation method for packed stages",
      "PRESSFLOW [KX_PRESSFLOWPARAM_PACK_FLOOD] Pressure drop/ flow relationship to be used with Kister-Gill "
      "correlation",
      "T [KX_TEMPERATURE] Temperature",
      "P [KX_PRESSURE] Pressure",
      "Z_H2O [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>] -",
      "PACK_FAC [KX_PACKINGFACTOR] Packing factor",
      "FLOW_PARAM [KX_REALVARIABLE] Flow parameter",
      "ACTIVE_AREA [KX_AREA] Active area",
      "HT [KX_LENGTH] Height of theoretical plate",
      "MWV_IN [KX_MOLWEIGHT] Molecular weight of vapor entering stage",
      "FV_IN [KX_FLOW_MOL_VAP] Molar flow rate of vapor entering  stage",
      "FV_IN_FLOOD [KX_FLOW_MOL_VAP] Molar flow rate of vapor entering  stage at flood point",
      "FMV_IN [KX_FLOW_MASS] Mass flow rate of vapor entering  stage",
      "MWL [KX_MOLWEIGHT] Molecular weight of liquid entering stage",
      "FL [KX_FLOW_MOL_LIQ] Molar flow rate of liquid leaving  stage",
      "FML [KX_FLOW_MASS] Mass flow rate of liquid leaving  stage",
      "VISCL [KX_VISC_LIQ] Viscosity of liquid leaving stage",
      "RHOV_IN [KX_DENS_MOL_VAP] Molar density of vapor entering the stage",
      "RHOMV_IN [KX_DENS_MASS_VAP] Mass density of vapor entering stage",
      "RHOL [KX_DENS_MOL_LIQ] Molar density of liquid leaving the stage",
      "RHOML [KX_DENS_MASS_LIQ] Mass density of liquid leaving stage",
      "RHOM_H2O [KX_DENS_MASS_LIQ] Mass density of water",
      "SYS_FOAM_FAC [KX_REALVARIABLE] System foaming factor",
      "C1 [KX_REALVARIABLE] -",
      "C2 [KX_REALVARIABLE] -",
      "C3 [KX_REALVARIABLE] -",
      "C4 [KX_REALVARIABLE] -",
      "C5 [KX_REALVARIABLE] -",
      "C6 [KX_REALVARIABLE] -",
      "X [KX_REALVARIABLE] Abcissa(log) on Eckert GPDC",
      "Y [KX_REALVARIABLE] Ordinate(log) on Eckert GPDC",
      "Y_FLOOD [KX_REALVARIABLE] -",
      "G_FLOOD [KX_FLUX_MASS] Vapor mass flow rate per unit area at flood point",
      "G_FLOOD2 [KX_REALVARIABLE] -",
      "G [KX_FLUX_MASS] Vapor mass flow rate per unit area",
      "VEL [KX_VELOCITY] Superficial vapor velocity",
      "VEL_FLOOD [KX_VELOCITY] Superficial vapor velocity at flooding",
      "CS [KX_VELOCITY] Capacity factor",
      "CS_FLOOD [KX_VELOCITY] Capacity factor at flooding",
      "XUB [KX_REALVARIABLE] -",
      "XLB [KX_REALVARIABLE] -",
      "CALC_RHOM_H2O [KX_YESNO] Use rigorously computed water density",
      "PHI [KX_REALVARIABLE] Ratio of water mass density to liquid mass density",
      "FLOOD_FAC [KX_REALVARIABLE] Flooding factor",
      "IN_TO_M [KX_REALVARIABLE] -",
      "FT_TO_M [KX_REALVARIABLE] -",
      "P_DROP_FLOOD_IN_H2O_PER_FT [KX_REALVARIABLE] Pressure drop in inches water per foot of packed ht",
      "P_DROP_FLOOD [KX_PRESS_DIFF] Pressure drop at flood point",
      "C0 [KX_PRESS_DROP_COEFF2] Orifice coefficient",
      "C2LEVA [KX_REALVARIABLE] Dry friction factor coefficient in Leva correlation",
      "UGFLOOD [KX_VELOCITY] Vapor velocity at flood point",
  };
  EXPECT_EQ(Members(pack), expected);
  EXPECT_STREQ(KX_PACK_FLOOD::KX_ContainerId(), "Model PACK_FLOOD\tV10");
  EXPECT_TRUE(pack.ContainerDerivesFrom("MODEL PACK_FLOOD\tV10"));
  EXPECT_STREQ(pack.FLOOD_CALC_METH.v(), "Eckert");
  EXPECT_EQ(pack.FLOOD_CALC_METH.VALID().v().Strings(), (std::vector<std::string>{"Eckert", "Kister-Gill"}));
}

TEST_F(PackFloodTest, ThePressureFlowOptionTypeGivesItsDefaultAndValidSetOnlyWhenConstructed) {
  KX_PRESSFLOWPARAM_PACK_FLOOD option(true);
  EXPECT_STREQ(option.v(), "VQ");
  EXPECT_EQ(option.VALID().v().Strings(), (std::vector<std::string>{"Leva", "VQ"}));
  // The defaults are one object each, whichever instance asks.
  EXPECT_EQ(&option.KX_DefaultVALUE(), &option.KX_DefaultVALUE());
  EXPECT_EQ(&option.KX_DefaultVALID(), &KX_PRESSFLOWPARAM_PACK_FLOOD(true).KX_DefaultVALID());
  KX_Value leva("leva", 0u, 1u, 1), other("Orifice", 0u, 1u, 2);
  EXPECT_EQ(option.Assign(&leva), KX_AssignDone);
  EXPECT_STREQ(option.v(), "Leva");
  EXPECT_EQ(option.Assign(&other), KX_AssignRefused);
  KX_PRESSFLOWPARAM_PACK_FLOOD bare(false);
  EXPECT_STREQ(bare.v(), "");
  EXPECT_EQ(bare.VALID().v().SetSize(), 0);
  // An external member over the option type reports the identity of the
  // string parameter the type is built on.
  KX_External<KX_PRESSFLOWPARAM_PACK_FLOOD> external;
  EXPECT_STREQ(external.ExternalTypeName(), KX_STRINGPARAMETER::KX_ContainerId());
  kvt::ClearDiagnostics();
}

// The statements common to every case, 1 to 8 and 10 to 36; 9 goes in
// between for each component.
std::vector<std::string> PackStatements(const std::vector<std::string>& components) {
  std::vector<std::string> s = {
      "1 EPS := 1e-05 (double)",       "2 T_MAX := 9726.85 (double)",   "3 T_MIN := -253.15 (double)",
      "4 UCF1 := 3600 (double)",       "5 UCF7 := 9.80665 (double)",    "6 WATERID := Water (text)",
      "7 T.UPPER := 9726.85 (double)", "8 T.LOWER := -253.15 (double)",
  };
  for (const auto& c : components) s.push_back("9 Z_H2O(" + c + ").SPEC := Fixed (spec)");
  for (const char* line :
       {"10 SYS_FOAM_FAC := 1 (double)",  "11 C1.SPEC := Fixed (spec)",      "12 C1 := -3.897876 (double)",
        "13 C2.SPEC := Fixed (spec)",     "14 C2 := -1.082719 (double)",     "15 C3.SPEC := Fixed (spec)",
        "16 C3 := -0.08062004 (double)",  "17 C4.SPEC := Fixed (spec)",      "18 C4 := 0.007572277 (double)",
        "19 C5.SPEC := Fixed (spec)",     "20 C5 := -0.004894856 (double)",  "21 C6.SPEC := Fixed (spec)",
        "22 C6 := -0.001011905 (double)", "23 G_FLOOD.LOWER := 0 (double)",  "24 G_FLOOD2.LOWER := 0 (double)",
        "25 XUB.SPEC := Fixed (spec)",    "26 XUB := -4.60517 (double)",     "27 XLB.SPEC := Fixed (spec)",
        "28 XLB := 2.302585 (double)",    "29 CALC_RHOM_H2O := No (text)",   "30 IN_TO_M.SPEC := Fixed (spec)",
        "31 IN_TO_M := 0.0254 (double)",  "32 FT_TO_M.SPEC := Fixed (spec)", "33 FT_TO_M := 0.3048 (double)",
        "34 C0.SPEC := Free (spec)",      "35 C2LEVA.SPEC := Fixed (spec)",  "36 C2LEVA := 0.75 (double)"})
    s.push_back(line);
  return s;
}

TEST_F(PackFloodTest, TheWaterCompositionIsAssignedOnlyForEckertWithTheComputedWaterDensity) {
  struct Case {
    std::vector<std::string> components;
    Settings settings;
    std::vector<std::string> tail;  // statements 37 and 38
    const char* diagnostics = "";
  } cases[] = {
      {{"Ethanol", "Water"}, {}, {}},
      {{"Ethanol", "Methanol", "Water"},
       {{"CALC_RHOM_H2O", "Yes"}},
       {"37 Z_H2O(Ethanol) := 0 (double)", "37 Z_H2O(Methanol) := 0 (double)", "38 Z_H2O(Water) := 1 (double)"}},
      // Only water: nothing for statement 37.
      {{"WATER"}, {{"CALC_RHOM_H2O", "yes"}}, {"38 Z_H2O(WATER) := 1 (double)"}},
      // Kister-Gill takes 1000 kg/m3: the composition is left as it is.
      {{"Ethanol", "Water"}, {{"CALC_RHOM_H2O", "Yes"}, {"FLOOD_CALC_METH", "Kister-Gill"}}, {}},
      // No component is the water WATERID names: statement 38 has no element
      // to assign and is left out, and reported.
      {{"Benzene", "Toluene"},
       {{"CALC_RHOM_H2O", "Yes"}},
       {"37 Z_H2O(Benzene) := 0 (double)", "37 Z_H2O(Toluene) := 0 (double)"},
       "B1: WATERID names \"Water\", which the component list does not hold: Z_H2O has no element for it, and "
       "the statement giving it the fraction 1 is left out\n"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, c.components);
    Driven<KX_PACK_FLOOD> d(c.settings);
    std::vector<std::string> expected = PackStatements(c.components);
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(d.Statements(), expected) << c.components.size() << " components";
    EXPECT_EQ(AllDiagnostics(), c.diagnostics);
  }
}

const std::vector<std::string> kBefore = {
    "KX_Eqn1 g1: 20 FML 21 FL MWL",
    "KX_Eqn2 g2: 20 RHOML 21 RHOL MWL",
    "KX_Eqn3 g3: 20 FMV_IN 21 FV_IN MWV_IN",
    "KX_Eqn4 g4: 20 RHOMV_IN 21 RHOV_IN MWV_IN",
};
const std::vector<std::string> kEckert = {
    "KX_Eqn7 g5: 20 PHI 22 RHOM_H2O RHOML",
    "KX_Eqn8 g5: 20 FLOW_PARAM 21 22 FML 98 1e-07 FMV_IN 24 22 RHOMV_IN RHOML 0.5",
    "KX_Eqn9 g5: 20 37 98 1e-30 FLOW_PARAM X",
    "KX_Eqn10 g5: 20 Y 19 C1 21 X 19 C2 21 X 19 C3 21 X 19 C4 21 X 19 C5 21 X C6",
    "KX_Eqn11 g5: 20 Y_FLOOD 36 99 70(int) Y",
    "KX_Eqn12 g5: 20 G_FLOOD2 99 10000000000 22 21 21 Y_FLOOD RHOMV_IN 21 RHOML UCF7 21 21 PACK_FAC PHI 24 VISCL 0.2",
    "KX_Eqn13 g5: 20 98 G_FLOOD2 1e-05 21 G_FLOOD G_FLOOD",
};
const std::vector<std::string> kKisterGill = {
    "KX_Eqn14 g5: 19 -1000 RHOM_H2O",
    "KX_Eqn15 g5: 20 P_DROP_FLOOD_IN_H2O_PER_FT 21 0.115 24 21 PACK_FAC FT_TO_M 0.7",
    "KX_Eqn16 g5: 20 22 P_DROP_FLOOD HT 22 21 1e-05 21 21 P_DROP_FLOOD_IN_H2O_PER_FT IN_TO_M 21 UCF7 RHOM_H2O FT_TO_M",
};
const std::vector<std::string> kVQ = {
    "KX_Eqn17 g5: 20 21 P_DROP_FLOOD RHOV_IN 21 21 FV_IN_FLOOD 19 FV_IN_FLOOD EPS C0",
};
// The three constants are the doubles nearest to 100000/248.84 (bar to
// inches of water), 1/0.3048 (m to ft) and 1/(16.01846 0.3048^2)
// (401.864651985211380..., 3.280839895013123359..., 0.671969116675992717...).
const std::vector<std::string> kLeva = {
    "KX_Eqn18 g5: 20 22 21 401.86465198521137 P_DROP_FLOOD 21 3.280839895013123 HT 21 0.6719691166759927 "
    "21 21 C2LEVA RHOMV_IN 21 UGFLOOD 98 UGFLOOD 1e-05",
    "KX_Eqn19 g5: 20 21 3600(int) 21 21 UGFLOOD RHOV_IN ACTIVE_AREA FV_IN_FLOOD",
};
const std::vector<std::string> kFloodFlow = {
    "KX_Eqn20 g5: 20 21 FV_IN_FLOOD MWV_IN 21 21 G_FLOOD ACTIVE_AREA UCF1",
};
const std::vector<std::string> kAfter = {
    "KX_Eqn21 g6: 20 21 G ACTIVE_AREA 22 FMV_IN UCF1",
    "KX_Eqn22 g7: 20 21 VEL RHOMV_IN G",
    "KX_Eqn23 g8: 20 CS 21 VEL 24 22 RHOMV_IN 20 RHOML RHOMV_IN 0.5",
    "KX_Eqn24 g9: 20 VEL_FLOOD 99 100000 22 G_FLOOD RHOMV_IN",
    "KX_Eqn25 g10: 20 CS_FLOOD 99 100000 21 VEL_FLOOD 24 22 RHOMV_IN 20 RHOML RHOMV_IN 0.5",
    "KX_Eqn26 g11: 20 FLOOD_FAC 22 G 21 G_FLOOD SYS_FOAM_FAC",
};
const std::vector<std::string> kWater1000 = {"KX_Eqn6 g5: 19 -1000 RHOM_H2O"};

// Widens an option's valid set and gives it a value as the user would, so
// that case and texts outside the type's valid set reach the equations.
template <class Option>
void Choose(Option& option, const char* validLiteral, const char* value) {
  KX_Value valid(KX_StrSetValue(validLiteral), 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
  option.VALID().Assign(&valid);
  KX_Value v(value, 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
  EXPECT_EQ(option.Assign(&v), KX_AssignDone) << value;
}

TEST_F(PackFloodTest, EachMethodAndRelationSendsItsOwnEquationsAtGroupFive) {
  struct Case {
    const char* method;
    const char* pressflow;
    std::vector<std::string> trees;
  } cases[] = {
      {"Eckert", "VQ", Join({kBefore, kWater1000, kEckert, kAfter})},
      {"ECKERT", "VQ", Join({kBefore, kWater1000, kEckert, kAfter})},
      {"Kister-Gill", "VQ", Join({kBefore, kKisterGill, kVQ, kFloodFlow, kAfter})},
      {"kister-gill", "leva", Join({kBefore, kKisterGill, kLeva, kFloodFlow, kAfter})},
      // Another relation: the flood flow stands only in "KX_Eqn20".
      {"Kister-Gill", "Ergun", Join({kBefore, kKisterGill, kFloodFlow, kAfter})},
      // Another method: nothing determines G_FLOOD.
      {"Billet", "VQ", Join({kBefore, kAfter})},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_PACK_FLOOD> d({}, [&](KX_PACK_FLOOD& p) {
      Choose(p.FLOOD_CALC_METH, "Billet\"ECKERT\"Eckert\"kister-gill\"Kister-Gill\"", c.method);
      Choose(p.PRESSFLOW, "Ergun\"leva\"VQ\"", c.pressflow);
    });
    EXPECT_EQ(d.Trees(), c.trees) << c.method << " " << c.pressflow;
    EXPECT_EQ(d.Equations(), static_cast<int>(c.trees.size()));
    EXPECT_EQ(AllDiagnostics(), "") << c.method << " " << c.pressflow;
  }
}

TEST_F(PackFloodTest, AnnouncesEveryVariableTermOfEachTree) {
  Driven<KX_PACK_FLOOD> eckert;
  EXPECT_EQ(eckert.Announced(),
            (std::vector<std::string>{"KX_Eqn1 g1 nz3", "KX_Eqn2 g2 nz3", "KX_Eqn3 g3 nz3", "KX_Eqn4 g4 nz3",
                                      "KX_Eqn6 g5 nz1", "KX_Eqn7 g5 nz3", "KX_Eqn8 g5 nz5", "KX_Eqn9 g5 nz2",
                                      "KX_Eqn10 g5 nz12", "KX_Eqn11 g5 nz2", "KX_Eqn12 g5 nz8", "KX_Eqn13 g5 nz3",
                                      "KX_Eqn21 g6 nz4", "KX_Eqn22 g7 nz3", "KX_Eqn23 g8 nz5", "KX_Eqn24 g9 nz3",
                                      "KX_Eqn25 g10 nz5", "KX_Eqn26 g11 nz4"}));
  EXPECT_EQ(eckert.report.nonzeros, 72);
  kvt::ResetSession();
  Driven<KX_PACK_FLOOD> vq(Settings{{"FLOOD_CALC_METH", "Kister-Gill"}});
  EXPECT_EQ(vq.report.nonzeros, 58);
  kvt::ResetSession();
  Driven<KX_PACK_FLOOD> leva(Settings{{"FLOOD_CALC_METH", "Kister-Gill"}, {"PRESSFLOW", "Leva"}});
  EXPECT_EQ(leva.Announced(),
            (std::vector<std::string>{"KX_Eqn1 g1 nz3", "KX_Eqn2 g2 nz3", "KX_Eqn3 g3 nz3", "KX_Eqn4 g4 nz3",
                                      "KX_Eqn14 g5 nz1", "KX_Eqn15 g5 nz3", "KX_Eqn16 g5 nz7", "KX_Eqn18 g5 nz6",
                                      "KX_Eqn19 g5 nz4", "KX_Eqn20 g5 nz5", "KX_Eqn21 g6 nz4", "KX_Eqn22 g7 nz3",
                                      "KX_Eqn23 g8 nz5", "KX_Eqn24 g9 nz3", "KX_Eqn25 g10 nz5", "KX_Eqn26 g11 nz4"}));
  EXPECT_EQ(leva.report.nonzeros, 62);
  EXPECT_EQ(AllDiagnostics(), "");
}

// ---------------------------------------------------------------- solved stages

struct Stage {
  double mwv, rhov, mwl, rhol, fv, fl, packFac, viscl, area, ht, c0, foam;
};

enum class Method { Eckert, VQ, Leva };

// The inputs fixed and, unless the solve starts from the type's default
// values, the members the chosen method does not use fixed where they stand
// (the solver leaves them alone either way) and a start near the flooding
// line.
Settings StageSettings(const Stage& s, Method m, bool fromDefaults = false) {
  Settings out;
  if (m != Method::Eckert) out.emplace_back("FLOOD_CALC_METH", "Kister-Gill");
  if (m == Method::Leva) out.emplace_back("PRESSFLOW", "Leva");
  Fix(out, "MWV_IN", s.mwv);
  Fix(out, "RHOV_IN", s.rhov);
  Fix(out, "MWL", s.mwl);
  Fix(out, "RHOL", s.rhol);
  Fix(out, "FV_IN", s.fv);
  Fix(out, "FL", s.fl);
  Fix(out, "PACK_FAC", s.packFac);
  Fix(out, "VISCL", s.viscl);
  Fix(out, "ACTIVE_AREA", s.area);
  Fix(out, "HT", s.ht);
  Fix(out, "C0", s.c0);
  Fix(out, "SYS_FOAM_FAC", s.foam);
  if (fromDefaults) return out;
  std::vector<const char*> unused = {"T", "P"};
  if (m == Method::Eckert)
    unused.insert(unused.end(), {"FV_IN_FLOOD", "P_DROP_FLOOD_IN_H2O_PER_FT", "P_DROP_FLOOD", "UGFLOOD"});
  else
    unused.insert(unused.end(), {"FLOW_PARAM", "X", "Y", "Y_FLOOD", "G_FLOOD2", "PHI"});
  if (m == Method::VQ) unused.push_back("UGFLOOD");
  for (const char* u : unused) out.emplace_back(std::string(u) + ".SPEC", "Fixed");
  // Starts near the flooding line (the density ratio divides in it, and the
  // flux at flooding in the flooding factor).
  if (m == Method::Eckert)
    for (const auto& start : Settings{{"PHI", "1"},
                                      {"FLOW_PARAM", "0.1"},
                                      {"X", "-2.3"},
                                      {"Y", "-2"},
                                      {"Y_FLOOD", "0.1"},
                                      {"G_FLOOD2", "10"},
                                      {"G_FLOOD", "3"}})
      out.push_back(start);
  return out;
}

// A: an organic system at moderate pressure, rho_V 3 kg/m3, rho_L 800 kg/m3,
// mu_L 0.5 cP, F_p 180 1/m (55 1/ft, 1-in metal rings), 1 m2, 0.5 m.
// B: an air-water-like system, rho_V 1.2 kg/m3, rho_L 1000 kg/m3, mu_L 1 cP,
// F_p 100 1/m (30 1/ft), 2 m2, 0.8 m, foaming factor 0.9.
const Stage kStageA = {60, 0.05, 80, 10, 170, 200, 180, 0.5, 1.0, 0.5, 8.5e-9, 1.0};
const Stage kStageB = {30, 0.04, 20, 50, 700, 1500, 100, 1.0, 2.0, 0.8, 3.5e-10, 0.9};

TEST_F(PackFloodTest, EckertSolvesToTheHandCalculatedFloodFlux) {
  // Hand calculation: F = (L/V)(rho_V/rho_L)^0.5; the ordinate of Eckert's
  // flooding line (Eckert 1970, generalized pressure-drop correlation),
  // Y = G^2 F_p phi mu_L^0.2 / (rho_V rho_L g), with phi = rho_water/rho_L
  // and mu_L in cP, dimensionless in any consistent units, read from the
  // line by its fit ln Y = C1 + C2 ln F + ... + C6 (ln F)^5; so
  // G_flood = (Y rho_V rho_L g / (F_p phi mu_L^0.2))^0.5 kg/(m2 s), with
  // water at 1000 kg/m3 and g = 9.80665 m/s2.
  struct Expected {
    Stage stage;
    double flowParam, yFlood, gFlood, g, cs, csFlood, floodFactor;
  } cases[] = {
      // A: F = (16000/10200)(3/800)^0.5
      {kStageA, 0.09605842129, 0.138456766, 4.078822354, 2.833333333, 0.05794392138, 0.083415163, 0.6946449458},
      // B: F = (30000/21000)(1.2/1000)^0.5
      {kStageB, 0.04948716593, 0.1775184988, 4.570595304, 2.916666667, 0.08424747792, 0.1320209578, 0.7090412791},
  };
  for (const auto& c : cases)
    for (bool fromDefaults : {false, true}) {
      SCOPED_TRACE(fromDefaults ? "from the default values" : "from a start near the flooding line");
      kvt::ResetSession();
      Driven<KX_PACK_FLOOD> d(StageSettings(c.stage, Method::Eckert, fromDefaults));
      kvt::SolveResult r = kvt::Solve(d.report);
      ASSERT_TRUE(r.Converged()) << r.message;
      // T, P and the four members only Kister-Gill uses.
      EXPECT_EQ(r.unused.size(), fromDefaults ? 6u : 0u);
      EXPECT_NEAR(Solved(r, "B1.FLOW_PARAM") / c.flowParam, 1.0, 1e-9);
      EXPECT_NEAR(Solved(r, "B1.Y_FLOOD") / c.yFlood, 1.0, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.G_FLOOD") / c.gFlood, 1.0, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.G") / c.g, 1.0, 1e-9);
      EXPECT_NEAR(Solved(r, "B1.CS") / c.cs, 1.0, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.CS_FLOOD") / c.csFlood, 1.0, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.FLOOD_FAC") / c.floodFactor, 1.0, 1e-8);
      EXPECT_EQ(AllDiagnostics(), "");
    }
}

TEST_F(PackFloodTest, KisterGillSolvesToTheHandCalculatedFloodFlowWithEitherRelation) {
  // Hand calculation (Kister and Gill 1991): the flood-point pressure drop
  // 0.115 F_p^0.7 in. of water per ft (F_p in 1/ft); one inch of water is
  // 0.0254 m x 1000 kg/m3 x 9.80665 m/s2 = 249.089 Pa, so over the stage
  // height dP = 0.115 F_p^0.7 249.089 / 0.3048 HT Pa. Then the flood flow:
  // - "VQ", the stage's orifice relation dP rho_V = C0 F (F + 1e-5), solved
  //   for F in kmol/h;
  // - "Leva", the dry-packing relation dP/Z = C2 rho_V u^2 (Leva 1954: in. of
  //   water per ft, rho_V in lb/ft3, u in ft/s) with C2 = 0.75, solved for u
  //   in English units, F = 3600 u rho_V,molar A. The type turns the drop
  //   back into inches of water at 248.84 Pa (water at 60 F), 0.1 % below
  //   the 249.089 Pa it was made with: the flow agrees to 0.05 %.
  // Then G_flood = F MW_V / (3600 A).
  struct Expected {
    Stage stage;
    Method method;
    double dpInchesPerFoot, dpBar, floodFlow, gFlood, floodFactor, tolerance;
  } cases[] = {
      // A, VQ: dP = 0.115 (180 x 0.3048)^0.7 = 1.89758 in/ft; C0 = 8.5e-9
      {kStageA, Method::VQ, 1.897575515, 0.007753691217, 213.5648524, 3.559414207, 0.7960111322, 1e-7},
      // A, Leva: u = (1.89758 / (0.75 x 0.187284 lb/ft3))^0.5 = 3.67552 ft/s
      {kStageA, Method::Leva, 1.897575515, 0.007753691217, 201.6536879, 3.360894798, 0.8430294621, 1e-3},
      // B, VQ: dP = 0.115 (100 x 0.3048)^0.7 = 1.25750 in/ft; C0 = 3.5e-10
      {kStageB, Method::VQ, 1.257500928, 0.00822124765, 969.3147839, 4.0388116, 0.8023995823, 1e-7},
      // B, Leva: u = (1.25750 / (0.75 x 0.0749136 lb/ft3))^0.5 = 4.73089 ft/s
      {kStageB, Method::Leva, 1.257500928, 0.00822124765, 415.2893358, 1.730372233, 1.872857573, 1e-3},
  };
  for (const auto& c : cases)
    for (bool fromDefaults : {false, true}) {
      SCOPED_TRACE(fromDefaults ? "from the default values" : "with the unused members fixed");
      kvt::ResetSession();
      Driven<KX_PACK_FLOOD> d(StageSettings(c.stage, c.method, fromDefaults));
      kvt::SolveResult r = kvt::Solve(d.report);
      ASSERT_TRUE(r.Converged()) << r.message;
      EXPECT_NEAR(Solved(r, "B1.RHOM_H2O"), 1000.0, 1e-9);
      EXPECT_NEAR(Solved(r, "B1.P_DROP_FLOOD_IN_H2O_PER_FT") / c.dpInchesPerFoot, 1.0, 1e-9);
      EXPECT_NEAR(Solved(r, "B1.P_DROP_FLOOD") / c.dpBar, 1.0, 1e-8);
      EXPECT_NEAR(Solved(r, "B1.FV_IN_FLOOD") / c.floodFlow, 1.0, c.tolerance);
      EXPECT_NEAR(Solved(r, "B1.G_FLOOD") / c.gFlood, 1.0, c.tolerance);
      EXPECT_NEAR(Solved(r, "B1.FLOOD_FAC") / c.floodFactor, 1.0, c.tolerance);
      EXPECT_EQ(AllDiagnostics(), "");
    }
}

TEST_F(PackFloodTest, CapsAndFloorsOfTheFloodingLine) {
  Driven<KX_PACK_FLOOD> d;
  KX_PACK_FLOOD& p = *d.object;
  // An ordinate above 70 is taken as 70.
  p.Y.SetNumericValue(80.0);
  p.Y_FLOOD.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn11"), -std::exp(70.0));
  // The flood flux squared is capped at 1e10.
  p.Y_FLOOD.SetNumericValue(1e12);
  p.G_FLOOD2.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn12"), -1e10);
  // A square below 1e-05 still ties G_FLOOD^2 to 1e-05.
  p.G_FLOOD2.SetNumericValue(1e-9);
  p.G_FLOOD.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn13"), 1e-05);
  // The velocity and capacity factor at flooding are capped at 100000.
  p.G_FLOOD.SetNumericValue(1e9);
  p.RHOMV_IN.SetNumericValue(1.0);
  p.VEL_FLOOD.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn24"), -100000.0);
  // No vapour: the flow parameter's denominator is 1e-07.
  p.FMV_IN.SetNumericValue(0.0);
  p.FML.SetNumericValue(1.0);
  p.RHOML.SetNumericValue(4.0);
  p.FLOW_PARAM.SetNumericValue(0.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn8"), -1.0 / 1e-07 * 0.5);
}

}  // namespace

TEST_F(PackFloodTest, EckertWithComputedWaterDensityCallsTheLiquidDensityProcedure) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"Ethanol", "Water"});
  Driven<KX_PACK_FLOOD> d(Settings{{"CALC_RHOM_H2O", "Yes"}});
  EXPECT_EQ(AllDiagnostics(), "");
  // 4 + the procedure's one equation + 7 + 6: the water density has its equation.
  EXPECT_EQ(d.report.objects[0].sentCount, 18);
  const auto& calls = d.object->ProcedureCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].label, "KX_Eqn5");
  EXPECT_EQ(calls[0].callSite, 151205744);
  EXPECT_EQ(calls[0].group, d.object->m_kx.groupBase + 5);
  EXPECT_EQ(calls[0].flag, 0);
  EXPECT_EQ(calls[0].equations, 1);
  ASSERT_NE(calls[0].procedure, nullptr);
  EXPECT_STREQ(calls[0].procedure->ProcedureName(), "RQ55IF_spdmassliq");
}
