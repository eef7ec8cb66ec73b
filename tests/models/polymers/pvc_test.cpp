// The suspension PVC reactor driven as the host drives it: its members and
// parameter types, its default assignments and built-in tables, the
// equations each option selects, the mended faults, and its heat-transfer
// and equilibrium relations evaluated against hand calculations.
#include "models/polymers/pvc.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "frame/report.h"
#include "models/polymers/pvc_common.h"
#include "procedures/call_sites.h"
#include "test_support.h"
#include "tests/models/polymers/pvc_charge.h"

using namespace testing_support;

namespace {

// Members the reactor registers itself (its base's come before them).
constexpr std::size_t kOwnMembers = 375;

std::vector<std::string> g_faults;
void Collect(const char* message) { g_faults.emplace_back(message); }

class PvcTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components();
    g_faults.clear();
    m_previous = kx::SetFaultReceiver(&Collect);
  }
  void TearDown() override {
    kx::SetFaultReceiver(m_previous);
    HostTest::TearDown();
  }
  static void Components(std::vector<std::string> names = {"BENZENE", "ETHYLENE", "VCM", "WATER"}) {
    ChargePvcComponents(names);
  }
  // The species named through the reactor's own arrays.
  static Settings Species(Settings more = {}) {
    Settings s{{"INITIATOR(1)", "BENZENE"}, {"MONOMER(1)", "VCM"}, {"SEGMON(VCM)", "SEG-VCM"}};
    s.insert(s.end(), more.begin(), more.end());
    return s;
  }
  // A new session with the components charged.
  static void Fresh(std::vector<std::string> names = {"BENZENE", "ETHYLENE", "VCM", "WATER"}) {
    kvt::ResetSession();
    Components(std::move(names));
  }
  // Settings as one text, for failure reports.
  static std::string Named(const Settings& settings) {
    std::string name;
    for (const auto& s : settings) name += s.first + "=" + s.second + " ";
    return name;
  }
  static int Count(const std::vector<std::string>& labels, const std::string& label) {
    return static_cast<int>(std::count(labels.begin(), labels.end(), label));
  }
  kx::FaultReceiver m_previous = nullptr;
};

TEST_F(PvcTest, RegistersMembersWithIndexSetsBeforeArraysAndItsPorts) {
  KX_PVC p(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + kOwnMembers);
  const std::vector<std::string> own(names.end() - static_cast<std::ptrdiff_t>(kOwnMembers), names.end());
  const std::pair<int, const char*> at[] = {{1, "ATTSET"},
                                            {12, "ZMOM_SCALE"},
                                            {13, "POLYNRTL"},
                                            {25, "KX_INITIATOR_SET1"},
                                            {26, "INITIATOR"},
                                            {114, "KX_PHM_SET1"},
                                            {115, "PHM"},
                                            {211, "IN_F"},
                                            {216, "OUTPUTSIGNAL2"},
                                            {238, "KX_KP_SET1"},
                                            {239, "KP"},
                                            {249, "KX_PFLASH4_SET1"},
                                            {250, "PFLASH4"},
                                            {252, "POLMETHOD"},
                                            {253, "KX_FR_M_SET1"},
                                            {254, "FR_M"},
                                            {255, "KX_FR_P_SET1"},
                                            {256, "FR_P"},
                                            {257, "RADICALEFFICIENCY"},
                                            {kOwnMembers, "IRXNMODEL"}};
  for (const auto& [position, name] : at) EXPECT_EQ(own[position - 1], name) << position;
  EXPECT_EQ(DescriptionOf(p, "LEVEL_CALC"), "Use vessel geometry to calulate level?");
  EXPECT_EQ(DescriptionOf(p, "DBAINI"), "Decomposition pre-expontial rate constant");
  EXPECT_EQ(DescriptionOf(p, "POLMETHOD"), "Dorvane PROCEDURE or open EQUATION kinetics?");
  EXPECT_EQ(DescriptionOf(p, "RE_"), "Parameters");
  EXPECT_EQ(DescriptionOf(p, "KX_SIDERXN_SET1"), "-");
  // The phases' externals bound to the reactor's members of their phase.
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(p.FindProperty("FR_M")->ExternalsPairs(), (Pairs{{"MWS", "MWC"}, {"RHOL", "RHOL1"}, {"X", "X1"}}));
  EXPECT_EQ(p.FindProperty("FR_P")->ExternalsPairs(), (Pairs{{"MWS", "MWC"}, {"RHOL", "RHOLP"}, {"X", "XP"}}));
  // Ports: direction, host port type, and the control port not exported.
  struct PortCase {
    const char* name;
    KX_Direction direction;
    int host;
  };
  for (const PortCase& c :
       {PortCase{"IN_F", KX_DirInput, 0}, PortCase{"OUT_V", KX_DirOutput, 0}, PortCase{"OUT_L", KX_DirOutput, 1},
        PortCase{"IN_J", KX_DirInput, 4}, PortCase{"OUT_J", KX_DirOutput, 4}}) {
    auto* port = dynamic_cast<KX_Type*>(p.FindProperty(c.name));
    ASSERT_NE(port, nullptr) << c.name;
    EXPECT_EQ(port->RegisteredDirection(), c.direction) << c.name;
    EXPECT_TRUE(port->HostPortGiven()) << c.name;
    EXPECT_EQ(port->HostPort(), c.host) << c.name;
    EXPECT_TRUE(port->IsToBeExported()) << c.name;
  }
  EXPECT_EQ(p.OUTPUTSIGNAL2.RegisteredDirection(), KX_DirOutput);
  EXPECT_FALSE(p.OUTPUTSIGNAL2.HostPortGiven());
  EXPECT_FALSE(p.OUTPUTSIGNAL2.IsToBeExported());
  EXPECT_STREQ(KX_PVC::KX_ContainerId(), "Model PVC\tV10");
  EXPECT_TRUE(p.ContainerDerivesFrom("MODEL pvc\tv10"));
}

TEST_F(PvcTest, OwnParameterTypesGiveTheirDefaults) {
  struct RealCase {
    KX_REALPARAMETER* parameter;
    const KX_Value* defaultValue;  // the type's own default record
    double value, lower, upper;
  };
  KX_ACT_PARAM act;
  KX_AREA_PARAM_PVC area;
  KX_DUTY_PARAM_PVC duty;
  KX_LENGTH_PARAM length;
  KX_RPM_PARAM rpm;
  KX_VOLUME_PARAM volume;
  for (const RealCase& c :
       {RealCase{&act, act.KX_DefaultVALUE(), 1.0, -1e9, 1e9}, RealCase{&area, area.KX_DefaultVALUE(), 1.0, 0.0, 1e6},
        RealCase{&duty, duty.KX_DefaultVALUE(), 1.0, -1e5, 1e5},
        RealCase{&length, length.KX_DefaultVALUE(), 1.0, 0.0, 5e6},
        RealCase{&rpm, rpm.KX_DefaultVALUE(), 100.0, 0.0, 1e5},
        RealCase{&volume, volume.KX_DefaultVALUE(), 10.0, 0.0, 1e6}}) {
    EXPECT_EQ(c.parameter->v(), c.value);
    ASSERT_NE(c.defaultValue, nullptr) << c.value;
    EXPECT_EQ(c.defaultValue->value().Real(), c.value);
    EXPECT_EQ(c.parameter->LOWER().v(), c.lower);
    EXPECT_EQ(c.parameter->UPPER().v(), c.upper);
  }
  EXPECT_EQ(rpm.KX_PQRow(), 28);
  EXPECT_EQ(rpm.KX_PQCol(), 2);
  EXPECT_STREQ(rpm.KX_DefaultBASEUOMNAME()->value().String(), "rpm");
  EXPECT_STREQ(act.KX_DefaultPHYSICALQUANTITY()->value().String(), "MolarEnthalpy");
  EXPECT_EQ(duty.KX_DefaultLOWER()->value().Real(), -1e5);
  KX_VALIDSTRING name;
  KX_VALIDSTRING_PVC option;
  EXPECT_EQ(name.KX_DefaultVALID().value().SetSize(), 0);
  EXPECT_EQ(option.KX_DefaultVALID().value().SetSize(), 0);
  EXPECT_EQ(&option.KX_DefaultVALID(), &option.KX_DefaultVALID());
}

}  // namespace

namespace {

TEST_F(PvcTest, DefaultsGiveTheStatedValuesSetsAndNoDiagnostic) {
  Driven<KX_PVC> d(Species());
  KX_PVC& p = *d.object;
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(g_faults.empty());
  // Globals, then the reactor's own defaults.
  EXPECT_EQ((*p.KW_TO_GJ_HR).v(), 0.0036);
  EXPECT_EQ((*p.GPC).v(), std::string("On"));
  EXPECT_EQ(p.QMAX.v(), -0.0018);
  EXPECT_EQ(p.ALPHA_C.v(), 0.992);
  EXPECT_EQ(p.ALPHA_C.Spec(), KX_FIXED);
  EXPECT_EQ(p.GAL_TO_M3.v(), 0.0037854118);
  EXPECT_EQ(p.FT_TO_M.v(), 0.3048);
  EXPECT_EQ(p.RE_MIN.v(), 2100.0);
  EXPECT_EQ(p.APRIME.v(), 2.4e-4);
  EXPECT_EQ(p.KPRIME.v(), 0.7);
  EXPECT_EQ(p.TARGET.v(), 72.0);
  EXPECT_EQ(p.RADICALEFFICIENCY.v(), 1.0);
  EXPECT_EQ(p.RADICALEFFICIENCY.Spec(), KX_FIXED);
  // Options and their valid sets.
  const std::pair<KX_STRINGPARAMETER*, std::pair<const char*, int>> options[] = {
      {&p.ALPHA, {"Fixed", 2}},
      {&p.PHICRIT, {"from alpha", 2}},
      {&p.FLORYCHI, {"Correlation", 3}},
      {&p.CHARGESPEC, {"Holdups", 2}},
      {&p.PROPMETHOD, {"Correlation", 2}},
      {&p.INITIATORPARTITION, {"Fixed", 2}},
      {&p.REACTORSIZE, {"Custom", 14}},
      {&p.IMPELLERTYPE, {"Custom", 8}},
      {&p.HEATTRANSFERMODEL, {"Duty Only", 4}},
      {&p.JACKETMODEL, {"Instantaneous", 2}},
      {&p.POLMETHOD, {"Equation", 2}},
      {&p.INIT_MODE, {"No", 2}},
      {&p.LEVEL_CALC, {"Yes", 2}},
      {&p.BAFFLES, {"No", 2}}};
  for (const auto& [option, expected] : options) {
    EXPECT_STREQ(option->v(), expected.first) << option->Name();
    EXPECT_EQ(option->VALID().v().SetSize(), expected.second) << option->Name();
  }
  // The species and the internal index sets.
  EXPECT_EQ(p.INISET.v().Strings(), std::vector<std::string>{"BENZENE"});
  EXPECT_EQ(p.MONSET.v().Strings(), std::vector<std::string>{"VCM"});
  EXPECT_EQ(p.AGSET.v().SetSize(), 0);
  EXPECT_EQ(p.ATTS.v().Strings(), (std::vector<std::string>{"LCB", "SMOM", "ZMOM"}));
  EXPECT_EQ(p.SEGATTS.v().Strings(), std::vector<std::string>{"SFLOW"});
  EXPECT_EQ(p.NSEGS.v(), 1);
  EXPECT_EQ(Elements(p.KX_PFLASH4_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(p.KX_RXNSP_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(p.KX_AGENT_SET1.v()), std::vector<int>{});
  EXPECT_EQ(Elements(p.KX_RARRAY_SET1.v()), std::vector<int>{});
  EXPECT_EQ(Elements(p.RSET.v()), std::vector<int>{});
  EXPECT_EQ(p.KX_KP_SET1.v().Strings(), (std::vector<std::string>{"BENZENE", "VCM", "WATER"}));
  EXPECT_EQ(p.KX_PHM_SET1.v().Strings(), std::vector<std::string>{"BENZENE"});
  // Partition coefficients by role, and the dynamic run's specifications.
  EXPECT_EQ((*p.KP)("VCM").v(), 0.3);
  EXPECT_EQ((*p.KP)("BENZENE").v(), 0.7);
  EXPECT_EQ((*p.KP)("WATER").v(), 0.0);
  EXPECT_EQ(p.T.Spec(), KX_INITIAL);
  EXPECT_EQ((*p.MMC)("VCM").Spec(), KX_INITIAL);
  EXPECT_EQ(p.OUT_V.P.Spec(), KX_FIXED);
  EXPECT_EQ(p.OUT_V.F.LOWER().v(), -100.0);
  EXPECT_EQ(p.D.Spec(), KX_FIXED);  // a custom size is the user's
  EXPECT_NE(p.V.Spec(), KX_FIXED);  // unless the level is calculated
  EXPECT_EQ((*p.MSC)("LCB").v(), 0.0);
  // Statement numbers run to 486 and no further.
  int last = 0;
  for (int n : Statements()) last = std::max(last, n);
  EXPECT_EQ(last, 486);
}

TEST_F(PvcTest, SizeTablesConvertGallonsAndFeetAndGiveTheJacketArea) {
  Driven<KX_PVC> d(Species({{"REACTORSIZE", "1600 gal"}}));
  KX_PVC& p = *d.object;
  EXPECT_EQ(AllDiagnostics(), "");
  struct Entry {
    KX_ARRAY_S<KX_LENGTH_PARAM>* table;
    const char* row;
    double value;
  };
  EXPECT_NEAR((*p.DBVSTD)("1600 GAL").v(), 6.05665888, 1e-12);
  EXPECT_NEAR((*p.DBVSTD)("52,000 gal").v(), 196.8414136, 1e-9);
  for (const Entry& e : {Entry{&p.DBDSTD, "1600 GAL", 1.9812}, Entry{&p.DBHSTD, "34,000 GAL", 10.0584},
                         Entry{&p.DBDIMP, "3700 GAL", 1.472184}, Entry{&p.DBDSTD, "3700 GAL #2", 8.06 * 0.3048}})
    EXPECT_NEAR((**e.table)(e.row).v(), e.value, 1e-12) << e.row;
  EXPECT_EQ((*p.DBRPM)("26,000 GAL").v(), 44.0);
  EXPECT_EQ((*p.DBRPM)("5400 GAL").v(), 87.0);
  EXPECT_EQ((*p.DBRPM)("5400 GAL #2").v(), 125.0);
  EXPECT_EQ((*p.DBFIMP)("Anchor").v(), 0.55);
  EXPECT_EQ((*p.DBBIMP)("45' PITCHED BLADE TURBINE").v(), 0.25);
  // 2.16335 D^2 + pi D (H - D/2), D = 1.9812 m, H = 2.92608 m.
  EXPECT_NEAR(p.JAREA.v(), 20.538147, 1e-6);
  // A standard size leaves the geometry to the table equations.
  EXPECT_NE(p.D.Spec(), KX_FIXED);
  for (const char* label : {"KX_Eqn82", "KX_Eqn83", "KX_Eqn84", "KX_Eqn85", "KX_Eqn86", "KX_Eqn87"})
    EXPECT_EQ(Count(d.Labels(), label), 1) << label;
  p.V.SetNumericValue(6.05665888);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn82"), 0.0, 1e-12);

  // A custom size: the length parameter's default 1 m for D and H.
  kvt::ResetSession();
  Components();
  Driven<KX_PVC> custom(Species());
  EXPECT_NEAR(custom.object->JAREA.v(), 2.16335 + 3.14159265359 * 0.5, 1e-9);
  EXPECT_NEAR(custom.object->JAREA.v(), 3.7341463, 1e-7);
  EXPECT_EQ(Count(custom.Labels(), "KX_Eqn82"), 0);
}

TEST_F(PvcTest, InitiatorTableReachesOnlyTheRowsTheDatabaseNames) {
  // By default the database names nothing: no row is assigned, nothing is
  // diagnosed, every initiator is custom.
  Driven<KX_PVC> d(Species());
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(d.object->INITIATORSET.v().SetSize(), 0);
  EXPECT_EQ(CountStatement(339), 0);
  EXPECT_STREQ((*d.object->INITYPE)("BENZENE").v(), "Custom");
  // Two database names, one given twice and one empty: the rows they name.
  kvt::ResetSession();
  Components();
  Driven<KX_PVC> db(Species({{"DBNINI", "3"},
                             {"DBINITIATOR(1)", "LAUROX(79)"},
                             {"DBINITIATOR(3)", "TRIGONOX 99(56)"},
                             {"INITYPE(BENZENE)", "LAUROX(79)"}}));
  KX_PVC& p = *db.object;
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(p.INITIATORSET.v().Strings(), (std::vector<std::string>{"LAUROX(79)", "TRIGONOX 99(56)"}));
  EXPECT_EQ((*p.DBAINI)("LAUROX(79)").v(), 3.92e14);
  EXPECT_EQ((*p.DBEINI)("LAUROX(79)").v(), 0.12337);
  EXPECT_EQ((*p.DBAINI)("TRIGONOX 99(56)").v(), 3.12e14);
  EXPECT_EQ(CountStatement(339), 1);
  EXPECT_EQ(CountStatement(373), 1);  // row 17
  EXPECT_EQ(CountStatement(341), 0);
}

TEST_F(PvcTest, DistributionPointsStepEvenlyInTheLogarithm) {
  struct Case {
    int upper, points;
    std::vector<int> rset;
  };
  for (const Case& c : {Case{100000, 5, {10, 100, 1000, 10000, 100000}}, Case{100000, 2, {316, 100000}},
                        Case{10, 8, {1, 2, 3, 4, 5, 7, 10}}, Case{100000, 0, {}}}) {
    kvt::ResetSession();
    Components();
    Driven<KX_PVC> d(
        Species({{"DISTRIBUTION", "on"}, {"UPPER", std::to_string(c.upper)}, {"NPOINTS", std::to_string(c.points)}}));
    KX_PVC& p = *d.object;
    EXPECT_EQ(Elements(p.RSET.v()), c.rset) << c.upper << " " << c.points;
    EXPECT_EQ(static_cast<int>(Elements(p.KX_RARRAY_SET1.v()).size()), std::max(c.points, 0));
    for (int r : c.rset) {
      EXPECT_EQ((*p.N)(r).v(), r);
      EXPECT_NEAR((*p.LOGN)(r).v(), std::log10(r), 1e-15);
      EXPECT_EQ((*p.WINST_M)(r).v(), 1e-10);
      EXPECT_EQ((*p.W)(r).LOWER().v(), -1.0);
      EXPECT_EQ((*p.WM)(r).Spec(), KX_INITIAL);
    }
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_TRUE(g_faults.empty());
  }
}

TEST_F(PvcTest, UpperBelowOneIsReportedAndTakenAsOne) {
  Driven<KX_PVC> d(Species({{"DISTRIBUTION", "On"}, {"UPPER", "0"}, {"NPOINTS", "3"}}));
  EXPECT_EQ(Elements(d.object->RSET.v()), std::vector<int>{1});
  EXPECT_EQ((*d.object->LOGN)(1).v(), 0.0);
  ASSERT_FALSE(g_faults.empty());
  EXPECT_NE(g_faults.front().find("UPPER 0 is below 1"), std::string::npos) << g_faults.front();
}

// A charged component named after the round's first pass sized PHM (a new
// initiator, agent or inhibitor) is addressed in that very round: PHM's
// set takes it at once, and its share starts at 0 without a diagnostic.
TEST_F(PvcTest, ChargedComponentNamedInARoundHasItsShareInThatRound) {
  Driven<KX_PVC> d(Species());
  KX_PVC& p = *d.object;
  ASSERT_EQ(p.KX_PHM_SET1.v().Strings(), std::vector<std::string>{"BENZENE"});
  std::string error;
  ASSERT_TRUE(kvt::ApplySetting(p, "INITIATOR(1)", "WATER", error)) << error;
  const std::size_t before = kvt::Diagnostics().size();
  p.ExecuteAssignments(100, 1);
  EXPECT_EQ(p.INISET.v().Strings(), std::vector<std::string>{"WATER"});
  EXPECT_EQ(p.KX_PHM_SET1.v().Strings(), std::vector<std::string>{"WATER"});
  auto* water = dynamic_cast<KX_PERCENT*>((*p.PHM).Find("WATER"));
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->v(), 0.0);
  const kvt::AssignmentRecord* made = LastAssignment(water->FullName());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->statement, 88);
  EXPECT_EQ(kvt::Diagnostics().size(), before) << AllDiagnostics();
  EXPECT_TRUE(g_faults.empty());
}

TEST_F(PvcTest, InitialisationRunFixesTheChargeAndGuardsAZeroSegmentCount) {
  Driven<KX_PVC> d(Species({{"INIT_MODE", "yes"}, {"CHARGESPEC", "Composition"}}));
  KX_PVC& p = *d.object;
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Elements(p.KX_PFLASH4_SET1.v()), std::vector<int>{});
  EXPECT_EQ(p.MM.Spec(), KX_FIXED);
  EXPECT_EQ((*p.MMC)("VCM").Spec(), KX_FREE);
  EXPECT_EQ((*p.ZM)("VCM").Spec(), KX_FIXED);
  EXPECT_NE((*p.ZM)("WATER").Spec(), KX_FIXED);  // the water takes the rest
  EXPECT_EQ(p.T.Spec(), KX_FIXED);
  EXPECT_STREQ(p.RIGOR.v(), "FULL");
  EXPECT_EQ((*p.SFRAC)("SEG-VCM").v(), 1.0);
  EXPECT_TRUE(g_faults.empty());
  // A user's NSEGS of 0 with one segment: reported, and the fraction is
  // that of the segments there are.
  kvt::ResetSession();
  Components();
  Driven<KX_PVC> zero(Species({{"INIT_MODE", "Yes"}, {"NSEGS", "0"}}));
  EXPECT_EQ((*zero.object->SFRAC)("SEG-VCM").v(), 1.0);
  ASSERT_FALSE(g_faults.empty());
  EXPECT_NE(g_faults.front().find("NSEGS 0 is refused"), std::string::npos) << g_faults.front();
}

}  // namespace

namespace {

// Equations of one group (trees and procedure outputs alike).
std::size_t InGroup(const Driven<KX_PVC>& d, int g) { return Group(d.Trees(), g).size(); }

TEST_F(PvcTest, SizeLevelAndDensityOptionsSelectTheirEquations) {
  struct Case {
    Settings settings;
    std::size_t group2, group75, group76;
  };
  const Case cases[] = {
      // Correlations: RHOP per polymer, RHOL1 per monomer, RHOLP per pair.
      {{}, 3, 0 + 1, 2},
      {{{"LEVEL_CALC", "No"}}, 3, 0, 0},
      {{{"REACTORSIZE", "2200 gal"}}, 3, 6, 2},
      {{{"REACTORSIZE", "2200 gal"}, {"LEVEL_CALC", "no"}}, 3, 6, 0},
      // The property procedures: three outputs in either mode.
      {{{"PROPMETHOD", "Rigorous"}}, 3, 1, 2},
      {{{"PROPMETHOD", "Rigorous"}, {"INIT_MODE", "Yes"}}, 3, 1, 2},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Components();
    Driven<KX_PVC> d(Species(c.settings));
    const std::string name = Named(c.settings);
    EXPECT_EQ(InGroup(d, 2), c.group2) << name;
    EXPECT_EQ(InGroup(d, 75), c.group75) << name;
    EXPECT_EQ(InGroup(d, 76), c.group76) << name;
    EXPECT_EQ(d.Announced().size(), d.object->Announced().size());
    EXPECT_EQ(AllDiagnostics(), "") << name;
  }
  kvt::ResetSession();
  Components();
  Driven<KX_PVC> rigorous(Species({{"PROPMETHOD", "rigorous"}}));
  const auto labels = rigorous.Labels();
  EXPECT_EQ(Count(labels, "KX_Eqn7"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn2"), 0);
}

TEST_F(PvcTest, DynamicRunOptionsSelectTheirBranches) {
  struct Case {
    Settings settings;
    std::vector<const char*> sent, absent;
  };
  const Case cases[] = {
      {{}, {"KX_Eqn166", "KX_Eqn190", "D_E_eq", "E_eq", "KX_Eqn202"}, {"KX_Eqn167", "KX_Eqn199", "KX_Eqn212"}},
      {{{"CHARGESPEC", "Composition"}, {"VENT_VALVE", "No"}}, {"KX_Eqn167", "KX_Eqn194"}, {"KX_Eqn166", "KX_Eqn190"}},
      {{{"REVERSE_VENT", "No"}}, {"KX_Eqn191", "KX_Eqn192", "KX_Eqn193"}, {"KX_Eqn190", "KX_Eqn194"}},
      {{{"HEATTRANSFERMODEL", "constant t"}}, {"KX_Eqn199"}, {"D_E_eq", "E_eq", "KX_Eqn202"}},
      {{{"HEATTRANSFERMODEL", "Calc Fmin"}},
       {"KX_Eqn202", "KX_Eqn203", "KX_Eqn204", "KX_Eqn205", "KX_Eqn206", "KX_Eqn207", "KX_Eqn208"},
       {"KX_Eqn209", "KX_Eqn212"}},
      {{{"HEATTRANSFERMODEL", "Calc U"}},
       {"KX_Eqn212", "KX_Eqn215", "KX_Eqn216", "KX_Eqn243", "KX_Eqn249", "KX_Eqn253"},
       {"KX_Eqn202", "KX_Eqn209", "KX_Eqn213", "KX_Eqn247"}},
      {{{"HEATTRANSFERMODEL", "Calc U"}, {"IMPELLERTYPE", "Anchor"}, {"BAFFLES", "Yes"}, {"JACKETMODEL", "dynamic"}},
       {"KX_Eqn209", "KX_Eqn210", "KX_Eqn211", "KX_Eqn213", "KX_Eqn214", "KX_Eqn247", "KX_Eqn248"},
       {"KX_Eqn215", "KX_Eqn249"}},
      {{{"POLMETHOD", "Procedure"}},
       {"KX_Eqn258", "KX_Eqn259", "KX_Eqn260", "KX_Eqn261", "KX_Eqn262", "KX_Eqn263", "KX_Eqn264"},
       {}},
      {{{"INIT_MODE", "YES"}},
       {"KX_Eqn114", "KX_Eqn115", "KX_Eqn117", "initrhol2", "KX_Eqn144", "KX_Eqn162", "KX_Eqn163", "sigmaxp_eq"},
       {"D_MC_eq", "KX_Eqn166", "KX_Eqn161", "KX_Eqn165"}},
      {{{"INIT_MODE", "Yes"}, {"FLORYCHI", "Partition"}, {"ALPHA", "calculated"}},
       {"KX_Eqn161", "KX_Eqn165"},
       {"KX_Eqn162", "KX_Eqn163"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    Components();
    Driven<KX_PVC> d(Species(c.settings));
    const std::string name = Named(c.settings);
    const auto labels = d.Labels();
    for (const char* label : c.sent) EXPECT_GE(Count(labels, label), 1) << name << label;
    for (const char* label : c.absent) EXPECT_EQ(Count(labels, label), 0) << name << label;
    // Everything the choice on INIT_MODE sends lies in group 84.
    for (const auto& t : d.Trees()) {
      if (t.rfind("KX_Eqn114 ", 0) == 0 || t.rfind("D_MC_eq ", 0) == 0) {
        EXPECT_NE(t.find(" g84:"), std::string::npos);
      }
    }
    EXPECT_EQ(AllDiagnostics(), "") << name;
  }
}

// Sets members of the reactor to the values given.
void Set(KX_PVC&, std::initializer_list<std::pair<KX_REALVARIABLE*, double>> values) {
  for (const auto& [v, x] : values) v->SetNumericValue(x);
}

// The jacket's and the baffles' members at the values both duty checks use.
void SetJacketAndBaffle(KX_PVC& p) {
  Set(p, {{&p.U_J, 0.4},
          {&p.AMAX_J, 20.538147},
          {&p.VSLURRY, 3.0},
          {&p.V, 6.0},
          {&p.OUT_J.T, 30.0},
          {&p.T, 60.0},
          {&p.U_B, 0.5},
          {&p.A_B, 2.0},
          {&p.T_B, 20.0}});
}

TEST_F(PvcTest, HeatTransferRelationsAgreeWithHandCalculations) {
  Driven<KX_PVC> d(Species({{"HEATTRANSFERMODEL", "Calc U"}, {"BAFFLES", "Yes"}}));
  KX_PVC& p = *d.object;
  // Jacket-side Nusselt numbers: turbulent 0.023 Re^0.8 Pr^(1/3) at Re 1e4,
  // Pr 5; laminar 3.66 + 0.085 Gz / (1 + 0.047 Gz^(2/3)) at Gz 50.
  Set(p, {{&p.RE_J, 1e4}, {&p.PR_J, 5.0}, {&p.NUT_J, 62.332972}, {&p.GZ_J, 50.0}, {&p.NUL_J, 6.2548048}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn241"), 0.0, 1e-9);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn240"), 0.0, 1e-7);
  // Maxwell's conductivity of a dispersion: kw 0.6, kp 0.164, phi 0.3.
  Set(p, {{&p.K_W, 0.6}, {&p.K_PVC, 0.164}, {&p.PHI, 0.3}, {&p.K_MIX, 0.44249398}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn228"), 0.0, 1e-8);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn229"), 0.0, 1e-15);
  // The jacket and baffle duties in GJ/hr from kW: both converted.
  const double kw = 0.0036;
  SetJacketAndBaffle(p);
  const double qJ = 0.4 * 20.538147 * kw * 3.0 / 6.0 * (30.0 - 60.0);
  const double qB = 0.5 * 2.0 * kw * (20.0 - 60.0);
  Set(p, {{&p.Q_J, qJ}, {&p.Q_B, qB}, {&p.Q, qJ + qB}});
  EXPECT_NEAR(qB, -0.144, 1e-15);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn212"), 0.0, 1e-15);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn213"), 0.0, 1e-15);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn214"), 0.0, 1e-15);
}

// The slurry relations, the conversion and the monomer phase's share of the
// polymer made, each as its tree: the holdups and volumes divide as they
// stand, with no offset, and the conversion names the component "VCM".
TEST_F(PvcTest, SlurryConversionAndShareTreesAsStated) {
  Driven<KX_PVC> d(Species({{"HEATTRANSFERMODEL", "Calc U"}, {"DISTRIBUTION", "On"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  const std::map<std::string, std::string> expected{
      {"KX_Eqn220", "KX_Eqn220 g84: 20 21 0.001 DENS_MIX 22 21 0.001 MSLURRY VSLURRY"},
      {"KX_Eqn221", "KX_Eqn221 g84: 20 MWMIX 22 MSLURRY 19 19 ML1 ML2 MLP"},
      {"KX_Eqn222", "KX_Eqn222 g84: 20 1(int) 22 19 19 21 ML1 MWL1 21 ML2 MWL2 21 MLP MWP MSLURRY"},
      {"KX_Eqn225", "KX_Eqn225 g84: 20 PHI 22 VP VSLURRY"},
      {"KX_Eqn270", "KX_Eqn270 g84: 20 INSTMONFRAC 22 $B1.MASS_POL_MON 19 $B1.MASS_POL_MON $B1.MASS_POL_POL"},
      {"cnvrsn_eq", "cnvrsn_eq g84: 20 21 CONVERSION 19 MMC(ETHYLENE) MMC(VCM) 21 100(int) MMC(ETHYLENE)"},
  };
  std::map<std::string, std::string> sent;
  for (const auto& t : d.Trees()) {
    const std::string label = t.substr(0, t.find(' '));
    if (expected.count(label) && !sent.count(label)) sent[label] = t;
  }
  EXPECT_EQ(sent, expected);
}

TEST_F(PvcTest, EquilibriumRelationsAgreeWithHandCalculations) {
  Driven<KX_PVC> d(Species());
  KX_PVC& p = *d.object;
  // Flory-Huggins chi at 50 C: -3.02 + 1286.4 / 323.15.
  Set(p, {{&p.T, 50.0}, {&(*p.CHI)("VCM"), 0.96081386}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn91"), 0.0, 1e-8);
  // The critical volume fraction: ln(alpha / (1 - phi)) = phi + chi phi^2.
  const double phi = 0.3, chi = 0.96081386;
  Set(p, {{&p.PHIPC, phi}, {&p.ALPHA_C, (1 - phi) * std::exp(phi + chi * phi * phi)}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn95"), 0.0, 1e-12);
  // Parts per hundred of monomer: 2 kg of initiator on 400 kg of VCM.
  Set(p, {{&(*p.MMC)("BENZENE"), 2.0}, {&(*p.MMC)("VCM"), 400.0}, {&(*p.PHM)("BENZENE"), 0.5}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn76"), 0.0, 1e-12);
  // The conversion: 300 kg of polymer on 100 kg of VCM left is 75 %.
  Set(p, {{&(*p.MMC)("ETHYLENE"), 300.0}, {&(*p.MMC)("VCM"), 100.0}, {&p.CONVERSION, 75.0}});
  EXPECT_NEAR(ResidualOf(p, "cnvrsn_eq"), 0.0, 1e-12);
  EXPECT_TRUE(g_faults.empty());
}

// Without a component named "VCM" the conversion still names it: the
// reactor reports nothing of its own, the runtime names the missing element.
TEST_F(PvcTest, ConversionWithoutAComponentNamedVcmNamesItAllTheSame) {
  Components({"ETHYLENE", "TOLUENE", "WATER"});
  Driven<KX_PVC> d(Settings{{"MONOMER(1)", "TOLUENE"}, {"SEGMON(TOLUENE)", "SEG-VCM"}, {"NINI", "0"}});
  EXPECT_TRUE(g_faults.empty());
  EXPECT_NE(AllDiagnostics().find("B1: equation leaf B1.MMC(\"VCM\") is outside its array's index sets"),
            std::string::npos)
      << AllDiagnostics();
  std::vector<std::string> conversion;
  for (const auto& t : d.Trees())
    if (t.rfind("cnvrsn_eq ", 0) == 0) conversion.push_back(t);
  EXPECT_EQ(conversion, std::vector<std::string>{
                            "cnvrsn_eq g84: 20 21 CONVERSION 19 MMC(ETHYLENE) MMC(VCM) 21 100(int) MMC(ETHYLENE)"});
}

}  // namespace

namespace {

TEST_F(PvcTest, EveryProcedureCallAgreesWithItsCallSiteRow) {
  // Between them these runs make every call the reactor states.
  std::set<std::string> made;
  for (const Settings& settings :
       {Settings{{"PROPMETHOD", "Rigorous"}}, Settings{{"PROPMETHOD", "Rigorous"}, {"INIT_MODE", "Yes"}},
        Settings{{"REVERSE_VENT", "No"}, {"HEATTRANSFERMODEL", "Calc Fmin"}, {"POLMETHOD", "procedure"}},
        Settings{{"HEATTRANSFERMODEL", "Calc U"}, {"REACTORSIZE", "1600 gal"}}}) {
    kvt::ResetSession();
    Components();
    Driven<KX_PVC> d(Species(settings));
    EXPECT_EQ(AllDiagnostics(), "");
    for (const auto& record : d.object->ProcedureCalls()) {
      EXPECT_EQ(kx::CheckRecordedProcedureCall("KX_PVC", record, d.object->m_kx.groupBase), "") << record.label;
      made.insert(record.label);
    }
  }
  int rows = 0;
  for (const auto& row : kx::ProcedureCallSites()) {
    if (std::strcmp(row.model, "KX_PVC") != 0) continue;
    ++rows;
    EXPECT_EQ(made.count(row.label), 1u) << row.label;
  }
  EXPECT_EQ(rows, 29);
  EXPECT_EQ(made.size(), 29u);
}

TEST_F(PvcTest, PolymerReactionProcedureGetsNineDimensionSizes) {
  Driven<KX_PVC> d(Species({{"POLMETHOD", "procedure"}}));
  int calls = 0;
  for (const auto& record : d.object->ProcedureCalls()) {
    auto* reaction = dynamic_cast<KXProc_PREACTIONP_MOL*>(record.procedure);
    if (!reaction) continue;
    ++calls;
    // Components, OUT_L's attributes, segments and segment attributes, the
    // reaction name [1], then the outputs' components, ATTS, SEGMENTS, SEGATTS.
    const int* sizes = reaction->DimensionSizes();
    EXPECT_EQ(std::vector<int>(sizes, sizes + 9), (std::vector<int>{4, 3, 1, 1, 1, 4, 3, 1, 1})) << record.label;
    EXPECT_EQ(record.equations, 4 + 3 + 1);
  }
  EXPECT_EQ(calls, 2);
}

TEST_F(PvcTest, SideReactionsBindTheirModelsAndSumTheirRates) {
  auto* config = new KX_OVKRXNCFG(true, nullptr);
  NameStructure(config, "RX1", {{"PHASESET", "Liquid1"}});
  Driven<KX_PVC> d(Species({{"NSIDERXNS", "2"}, {"SIDERXN(1)", "RX1"}}));
  KX_PVC& p = *d.object;
  EXPECT_EQ(Elements(p.KX_IRXNMODEL_SET1.v()), (std::vector<int>{1, 2}));
  EXPECT_STREQ((*p.IRXNCFGMODEL)(1).RXNCFG.v(), "RX1");
  EXPECT_STREQ((*p.IRXNMODEL)(1).RXNCFG.v(), "RX1");
  EXPECT_EQ((*p.IRXNMODEL)(2).INDEX.v(), 2);
  // The second reference names nothing: its configuration is the dummy
  // instance, with no phase.
  EXPECT_STREQ((*p.IRXNMODEL)(2).RXNCFG.v(), "");
  EXPECT_EQ((*p.SIDERXN)(2).PHASESET.v().SetSize(), 0);
  const auto labels = d.Labels();
  EXPECT_EQ(Count(labels, "KX_Eqn97"), 2);
  EXPECT_EQ(Count(labels, "KX_Eqn107"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn108"), 4);
  EXPECT_EQ(Count(labels, "KX_Eqn101"), 0);
  EXPECT_EQ(Count(labels, "KX_Eqn113"), 4);
  // RATEOVK(VCM) = V x the Liquid1 rate of reaction 1.
  Set(p, {{&p.V, 10.0}, {&(*p.IRXNMODEL)(1).RATEPHASE("Liquid1", "VCM"), -0.25}, {&(*p.RATEOVK)("VCM"), -2.5}});
  double rate = 0.0;
  for (const auto& e : p.SentEquations())
    if (e.label == "KX_Eqn113" && kvt::PrintTree(e.tree).find("VCM") != std::string::npos) {
      bool ok = true;
      rate = kvt::EvaluateTree(e.tree, ok);
      EXPECT_TRUE(ok);
    }
  EXPECT_NEAR(rate, 0.0, 1e-15);
  KX_StringSetIter vcm(KX_StrSetValue("VCM\""));
  vcm.Next();
  EXPECT_EQ(p.Sigma292448400(vcm), -0.25);
}

TEST_F(PvcTest, SumsWalkTheirSetsAtCurrentValues) {
  Driven<KX_PVC> d(Species());
  KX_PVC& p = *d.object;
  for (const char* c : {"BENZENE", "ETHYLENE", "VCM"}) Set(p, {{&(*p.MC)(c), 0.0}, {&(*p.XP)(c), 0.0}});
  Set(p, {{&(*p.ZM)("VCM"), 0.4},
          {&(*p.ZM)("WATER"), 0.6},
          {&(*p.MMC)("VCM"), 300.0},
          {&(*p.MMC)("BENZENE"), 1.0},
          {&(*p.MC)("WATER"), 5.0},
          {&(*p.XP)("WATER"), 0.0},
          {&(*p.SFRAC)("SEG-VCM"), 0.5},
          {&(*p.MWSG)("SEG-VCM"), 62.5},
          {&(*p.SFLOWC)("SEG-VCM"), 7.0},
          {&(*p.MSG)("SEG-VCM", "SFLOW"), 3.0},
          {&(*p.XP)("ETHYLENE"), 0.9}});
  KX_StringSetIter unused(KX_StrSetValue("VCM\""));
  EXPECT_EQ(p.Sigma292449104(), 1.0);
  EXPECT_EQ(p.Sigma292993808(), 1.0);
  EXPECT_EQ(p.Sigma292449520(), 301.0);
  EXPECT_EQ(p.Sigma292507280(unused), 300.0);
  EXPECT_EQ(p.Sigma292507376(), 5.0);
  EXPECT_EQ(p.Sigma292949616(), 31.25);
  EXPECT_EQ(p.Sigma292974696(), 31.25);
  EXPECT_EQ(p.Sigma292989264(), 3.0);
  EXPECT_EQ(p.Sigma293031120(), 3.0);
  EXPECT_EQ(p.Sigma293029296(unused), 7.0);
  EXPECT_EQ(p.Sigma292993168(), 0.9);
  EXPECT_EQ(p.Sigma292954256(unused), 0.0);  // no feed connection
  EXPECT_EQ(p.Sigma292958576(), 0.0);
  EXPECT_EQ(p.Sigma292448400(unused), 0.0);  // no side reaction
}

}  // namespace

namespace {

// ---------------------------------------------------------------- solved against hand calculations

// Each relation solved for its unknown on the host's residual, the other
// members at the values given, against the hand calculations of
// tests/reference/pvc_references.py (python3 tests/reference/pvc_references.py).
TEST_F(PvcTest, BetaIsTheFirstLiquidsShareOfTheLiquid) {
  // BETA = LF1 / LF: 0.3 of 0.4 is 0.75 of the liquid.
  Driven<KX_PVC> d(Species());
  KX_PVC& p = *d.object;
  ASSERT_EQ(AllDiagnostics(), "");
  Set(p, {{&p.LF1, 0.3}, {&p.LF, 0.4}});
  auto beta = [&] {
    for (const auto& r : p.EvaluateResiduals())
      if (r.label == "Beta_pr") {
        EXPECT_TRUE(r.ok);
        return r.value;
      }
    ADD_FAILURE() << "no equation Beta_pr in force";
    return std::nan("");
  };
  Set(p, {{&p.BETA, 0.75}});
  EXPECT_NEAR(beta(), 0.0, 1e-15);
  Set(p, {{&p.BETA, 0.4 / 0.3}});
  EXPECT_GT(std::fabs(beta()), 0.1);
}

TEST_F(PvcTest, RelationsSolveToTheHandCalculations) {
  Driven<KX_PVC> d(Species({{"REACTORSIZE", "1600 gal"}, {"HEATTRANSFERMODEL", "Calc U"}, {"BAFFLES", "Yes"}}));
  KX_PVC& p = *d.object;
  EXPECT_EQ(AllDiagnostics(), "");
  struct Case {
    const char* label;
    KX_VarParam* unknown;
    double lo, hi, reference;
  };
  Set(p,
      {{&p.RE_J, 1e4}, {&p.PR_J, 5.0}, {&p.GZ_J, 50.0}, {&p.K_W, 0.6}, {&p.K_PVC, 0.164}, {&p.PHI, 0.3}, {&p.T, 50.0}});
  const Case relations[] = {
      {"KX_Eqn82", &p.V, 0.0, 100.0, 6.05665888},                 // 1600 gal vessel volume, m3
      {"KX_Eqn87", &p.AMAX_J, 0.0, 100.0, 20.5381469855},         // its jacket area, m2
      {"KX_Eqn241", &p.NUT_J, 0.0, 1000.0, 62.3329724547},        // turbulent, Re 1e4, Pr 5
      {"KX_Eqn240", &p.NUL_J, 0.0, 100.0, 6.25480479556},         // laminar, Gz 50
      {"KX_Eqn228", &p.K_MIX, 0.0, 1.0, 0.442493979128},          // Maxwell, kw 0.6, kp 0.164, phi 0.3
      {"KX_Eqn91", &(*p.CHI)("VCM"), 0.0, 10.0, 0.960813863531},  // Flory-Huggins chi at 50 C
  };
  for (const Case& c : relations)
    EXPECT_NEAR(SolveFor(p, c.label, *c.unknown, c.lo, c.hi), c.reference, 1e-10 * c.reference) << c.label;
  // The jacket and baffle duties, both from kW to GJ/hr, and their sum.
  SetJacketAndBaffle(p);
  const Case duties[] = {
      {"KX_Eqn212", &p.Q_J, -10.0, 10.0, -0.4436239752},
      {"KX_Eqn213", &p.Q_B, -10.0, 10.0, -0.144},
      {"KX_Eqn214", &p.Q, -10.0, 10.0, -0.5876239752},
  };
  for (const Case& c : duties) EXPECT_NEAR(SolveFor(p, c.label, *c.unknown, c.lo, c.hi), c.reference, 1e-10) << c.label;
}

// ---------------------------------------------------------------- the phase kinetics

// The species of the reactor with reactions switched on in both phases'
// kinetics, and further settings.
Settings BothPhases(std::initializer_list<const char*> reactions, const Settings& more = {}) {
  Settings s{{"INITIATOR(1)", "BENZENE"}, {"MONOMER(1)", "VCM"}, {"SEGMON(VCM)", "SEG-VCM"}};
  for (const char* phase : {"FR_M(1)", "FR_P(1)"})
    for (const char* r : reactions) s.emplace_back(std::string(phase) + ".REACTION(" + r + ")", "Yes");
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

// The reactor's assignments to the monomer phase's members (not to its
// mechanism's) with statement numbers in [first, last].
int MonomerPhaseAssignments(int first, int last) {
  int n = 0;
  for (const auto& a : kvt::Assignments())
    if (a.statement >= first && a.statement <= last && a.target.rfind("B1.FR_M(1).", 0) == 0 &&
        a.target.rfind("B1.FR_M(1).FRM.", 0) != 0)
      ++n;
  return n;
}

// The number of a "KX_EqnN" label, 0 for another label.
int LabelNumber(const std::string& tree) {
  if (tree.rfind("KX_Eqn", 0) != 0) return 0;
  return std::atoi(tree.c_str() + 6);
}

TEST_F(PvcTest, MonomerPhaseKineticsFollowThePolymerPhase) {
  Driven<KX_PVC> d(BothPhases({"INIT-DEC", "PROPAGATION", "TERM-COMB", "CHAT-MON"}));
  KX_PVC& p = *d.object;
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(g_faults.empty());
  EXPECT_EQ(Elements(p.KX_FR_M_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(p.KX_FR_P_SET1.v()), std::vector<int>{1});
  KX_PVC_FREERADICAL& m = (*p.FR_M)(1);
  KX_PVC_FREERADICAL& pp = (*p.FR_P)(1);
  // Values copied from the polymer phase, variables freed for the links.
  EXPECT_EQ(AssignmentsOf(169), std::vector<std::string>{"B1.FR_M(1).NRAD(\"BENZENE\")=2"});
  for (int n : {179, 180, 181}) EXPECT_EQ(MonomerPhaseAssignments(n, n), 1) << n;
  EXPECT_EQ(m.B_SI.v(), pp.B_SI.v());
  EXPECT_EQ((*m.EFF)("BENZENE").Spec(), KX_FREE);
  EXPECT_EQ(m.HNU_SI.Spec(), KX_FREE);
  EXPECT_EQ((*m.K0_CP)("CP", "VCM", "VCM").Spec(), KX_FREE);
  EXPECT_EQ((*pp.K0_CP)("CP", "VCM", "VCM").Spec(), KX_FIXED);
  EXPECT_EQ((*pp.EFF)("BENZENE").Spec(), KX_FREE);  // given by the radical efficiency
  EXPECT_EQ(AssignmentsOf(233), std::vector<std::string>{"B1.FR_P(1).EFF(\"BENZENE\").SPEC=Free"});
  // One link per freed variable, each in group (label - 6), the monomer
  // phase's element less the polymer phase's.
  const int freed = MonomerPhaseAssignments(170, 178) + MonomerPhaseAssignments(182, 230);
  int links = 0;
  for (const auto& t : d.Trees()) {
    const int number = LabelNumber(t);
    if (number < 12 || number > 69) continue;
    ++links;
    EXPECT_NE(t.find(" g" + std::to_string(number - 6) + ": 20 FR_M(1)."), std::string::npos) << t;
  }
  EXPECT_EQ(freed, 1 + 4 + 1 + 3 * 4);  // EFF, ID, HNU_SI, CP, CTM and TC over (VCM, VCM)
  EXPECT_EQ(links, freed);
  EXPECT_EQ(Group(d.Trees(), 7),
            std::vector<std::string>{"KX_Eqn13 g7: 20 FR_M(1).K0_ID(ID,BENZENE) FR_P(1).K0_ID(ID,BENZENE)"});
  EXPECT_EQ(Group(d.Trees(), 15), std::vector<std::string>{"KX_Eqn21 g15: 20 FR_M(1).HNU_SI FR_P(1).HNU_SI"});
  EXPECT_EQ(d.Announced().size(), d.object->Announced().size());
}

TEST_F(PvcTest, LinksCoverOnlyTheReactionsBothPhasesHave) {
  struct Case {
    Settings settings;
    std::vector<int> sent, absent;
  };
  const Case cases[] = {
      // Every reaction off (the defaults): the efficiency and the radiation.
      {BothPhases({}), {12, 21}, {13, 26, 34}},
      // Propagation in the polymer phase alone: no link for it.
      {BothPhases({"INIT-DEC"}, {{"FR_P(1).REACTION(PROPAGATION)", "Yes"}}),
       {12, 13, 14, 15, 16, 21},
       {26, 27, 28, 29}},
      // Chain transfer to agent with no agent charged: none either.
      {BothPhases({"CHAT-AGENT", "TERM-DIS"}), {38, 39, 40, 41}, {42, 43, 44, 45}},
  };
  for (const Case& c : cases) {
    Fresh();
    Driven<KX_PVC> d(c.settings);
    std::vector<int> numbers;
    for (const auto& t : d.Trees()) numbers.push_back(LabelNumber(t));
    for (int n : c.sent) EXPECT_EQ(std::count(numbers.begin(), numbers.end(), n), 1) << n;
    for (int n : c.absent) EXPECT_EQ(std::count(numbers.begin(), numbers.end(), n), 0) << n;
    EXPECT_EQ(AllDiagnostics(), "");
  }
  // Statements 187 to 190 free nothing while the monomer phase has no
  // propagation.
  EXPECT_EQ(MonomerPhaseAssignments(187, 190), 0);
}

TEST_F(PvcTest, ReactorHandsThePolymerPhaseItsInputsAndTakesTheTerminationConstant) {
  Driven<KX_PVC> d(BothPhases({"TERM-COMB"}));
  KX_PVC& p = *d.object;
  KX_PVC_FREERADICAL& m = (*p.FR_M)(1);
  EXPECT_TRUE(g_faults.empty());
  // KX_Eqn10: the polymer phase's polymer mass fraction.
  Set(p, {{&(*p.XMP)("ETHYLENE"), 0.4}, {&(*p.FR_P)(1).XP, 0.4}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn10"), 0.0, 1e-15);
  EXPECT_EQ(Count(d.Labels(), "KX_Eqn10"), 1);
  // KX_Eqn11: KTC is the monomer phase's combination constant of VCM.
  Set(p, {{&p.KTC, 2e7}, {&(*m.FRM.K_TC)("TC", "VCM", "VCM"), 2e7}});
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn11"), 0.0, 1e-20);
  (*m.FRM.K_TC)("TC", "VCM", "VCM").SetNumericValue(3e7);
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn11"), -1e-5, 1e-18);

  // Combination off in the monomer phase (the default): KTC is held where
  // it stands, and that is no fault.
  Fresh();
  Driven<KX_PVC> off(Species());
  off.object->KTC.SetNumericValue(off.object->KTC.v() + 1.0);
  EXPECT_NEAR(ResidualOf(*off.object, "KX_Eqn11"), 1e-12, 1e-18);
  EXPECT_EQ(Count(off.Labels(), "KX_Eqn11"), 1);
  EXPECT_TRUE(g_faults.empty());
  EXPECT_EQ(AllDiagnostics(), "");

  // Combination on but no monomer named VCM: held all the same, and no fault.
  Fresh({"BENZENE", "ETHYLENE", "TOLUENE", "WATER"});
  Driven<KX_PVC> styrene(Settings{{"INITIATOR(1)", "BENZENE"},
                                  {"MONOMER(1)", "TOLUENE"},
                                  {"SEGMON(TOLUENE)", "SEG-VCM"},
                                  {"FR_M(1).REACTION(TERM-COMB)", "Yes"}});
  EXPECT_EQ(AllDiagnostics().find("K_TC"), std::string::npos) << AllDiagnostics();
  EXPECT_EQ(Count(styrene.Labels(), "KX_Eqn11"), 1);
  EXPECT_TRUE(g_faults.empty());
}

TEST_F(PvcTest, InitiatorDecompositionDataGoToThePolymerPhase) {
  struct Case {
    const char* name;
    Settings settings;
    int custom, database, equations;  // statements 431-432, 433-434; KX_Eqn92 and 93
  };
  const Settings database{{"DBNINI", "1"}, {"DBINITIATOR(1)", "LAUROX(79)"}, {"INITYPE(BENZENE)", "LAUROX(79)"}};
  const Case cases[] = {
      {"custom", BothPhases({"INIT-DEC"}), 1, 0, 0},
      {"database", BothPhases({"INIT-DEC"}, database), 0, 1, 1},
      // Decomposition off in the polymer phase: no data to fix or free.
      {"decomposition off", BothPhases({}, database), 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    Driven<KX_PVC> d(c.settings);
    KX_PVC& p = *d.object;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    EXPECT_TRUE(g_faults.empty()) << c.name;
    EXPECT_EQ(CountStatement(431) + CountStatement(432), 2 * c.custom) << c.name;
    EXPECT_EQ(CountStatement(433) + CountStatement(434), 2 * c.database) << c.name;
    const auto labels = d.Labels();
    EXPECT_EQ(Count(labels, "KX_Eqn92"), c.equations) << c.name;
    EXPECT_EQ(Count(labels, "KX_Eqn93"), c.equations) << c.name;
    // Every initiator decomposes with the radical efficiency.
    EXPECT_EQ(Count(labels, "KX_Eqn70"), 1) << c.name;
    KX_PVC_FREERADICAL& fp = (*p.FR_P)(1);
    Set(p, {{&(*fp.EFF)("BENZENE"), p.RADICALEFFICIENCY.v()}});
    EXPECT_NEAR(ResidualOf(p, "KX_Eqn70"), 0.0, 1e-15) << c.name;
    if (c.custom) {
      EXPECT_EQ((*fp.K0_ID)("ID", "BENZENE").Spec(), KX_FIXED);
    }
    if (c.equations) {
      EXPECT_EQ((*fp.AE_ID)("ID", "BENZENE").Spec(), KX_FREE);
      Set(p, {{&(*fp.K0_ID)("ID", "BENZENE"), 3.92e14}, {&(*fp.AE_ID)("ID", "BENZENE"), 0.12337}});
      EXPECT_NEAR(ResidualOf(p, "KX_Eqn92"), 0.0, 1e-2);
      EXPECT_NEAR(ResidualOf(p, "KX_Eqn93"), 0.0, 1e-15);
      EXPECT_EQ(Group(d.Trees(), 79).front(), "KX_Eqn92 g79: 20 FR_P(1).K0_ID(ID,BENZENE) DBAINI(LAUROX(79))");
    }
  }
}

TEST_F(PvcTest, PhasesGiveTheRatesAndTheInstantaneousDistributions) {
  struct Case {
    Settings settings;
    std::vector<std::pair<const char*, int>> counts;
  };
  const Settings on{{"DISTRIBUTION", "On"}, {"UPPER", "100"}, {"NPOINTS", "2"}};
  Settings gpcOff = on;
  gpcOff.emplace_back("GPC", "off");
  const Case cases[] = {
      // Four components, three attributes, one segment attribute; no
      // distribution.
      {{},
       {{"KX_Eqn265", 4},
        {"KX_Eqn266", 3},
        {"KX_Eqn267", 1},
        {"KX_Eqn268", 1},
        {"KX_Eqn269", 1},
        {"KX_Eqn270", 0},
        {"KX_Eqn272", 0},
        {"KX_Eqn260", 0}}},
      // Chain lengths 10 and 100, GPC on (the default).
      {on,
       {{"KX_Eqn270", 1},
        {"KX_Eqn272", 2},
        {"KX_Eqn273", 2},
        {"KX_Eqn274", 0},
        {"KX_Eqn276", 2},
        {"KX_Eqn277", 2},
        {"KX_Eqn278", 2}}},
      {gpcOff, {{"KX_Eqn272", 0}, {"KX_Eqn273", 0}, {"KX_Eqn274", 2}, {"KX_Eqn275", 2}, {"KX_Eqn276", 2}}},
      // The polymer reaction procedure in place of the phase kinetics.
      {{{"POLMETHOD", "Procedure"}}, {{"KX_Eqn265", 0}, {"KX_Eqn269", 0}, {"KX_Eqn260", 4}}},
  };
  for (const Case& c : cases) {
    Fresh();
    Driven<KX_PVC> d(Species(c.settings));
    const auto labels = d.Labels();
    for (const auto& [label, count] : c.counts) EXPECT_EQ(Count(labels, label), count) << label;
    EXPECT_EQ(AllDiagnostics(), "");
  }

  Fresh();
  Driven<KX_PVC> d(Species(on));
  KX_PVC& p = *d.object;
  KX_PVC_FREERADICAL& m = (*p.FR_M)(1);
  // KX_Eqn265: the reactor's rate from the phases' rates per volume.
  Set(p, {{&(*m.RATES)("VCM"), -2.0},
          {&(*(*p.FR_P)(1).RATES)("VCM"), -1.0},
          {&p.VL1, 3.0},
          {&p.VP, 4.0},
          {&(*p.RATEOVK)("VCM"), 0.5},
          {&(*p.RATES)("VCM"), -9.5}});
  int vcm = 0;
  for (const auto& e : p.SentEquations())
    if (e.label == "KX_Eqn265" && kvt::PrintTree(e.tree).find("VCM") != std::string::npos) {
      bool ok = true;
      EXPECT_NEAR(kvt::EvaluateTree(e.tree, ok), 0.0, 1e-15);
      EXPECT_TRUE(ok);
      ++vcm;
    }
  EXPECT_EQ(vcm, 1);
  // KX_Eqn270: polymer made 3:1 in the two phases.
  p.MASS_POL_MON.DERIVATIVE().SetNumericValue(3.0);
  p.MASS_POL_POL.DERIVATIVE().SetNumericValue(1.0);
  EXPECT_NEAR(SolveFor(p, "KX_Eqn270", p.INSTMONFRAC, 0.0, 1.0), 0.75, 1e-9);
  // KX_Eqn272 at chain length 10 (the first in RSET): the monomer phase's
  // share of the GPC-weighted distribution (python3 tests/reference/pvc_references.py).
  Set(p, {{&p.INSTMONFRAC, 0.75}, {&m.TAU, 1e-3}, {&m.BETA, 5e-4}});
  EXPECT_NEAR(SolveFor(p, "KX_Eqn272", (*p.WINST_M)(10), 0.0, 1.0), 0.000111199127895, 1e-15);
}

// A component list without a polymer selects no polymer attributes: their
// scales and the starting polymer's attribute equations are left out, the
// zeroth moment is held at zero in place of its tie to the outlet's
// attribute (KX_Eqn280 in operation, KX_Eqn151 at the start), and nothing
// names an element that is not there.
TEST_F(PvcTest, ComponentListWithoutAPolymerLeavesItsAttributesOut) {
  for (const char* init : {"No", "Yes"}) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"VCM", "WATER"});
    for (const char* list : {"Polymer", "Water", "DryPol"}) kvt::DefineComponentList(list, {});
    Driven<KX_PVC> d(Settings{{"NMON", "0"}, {"NINI", "0"}, {"INIT_MODE", init}});
    EXPECT_EQ(AllDiagnostics(), "") << init;
    const auto labels = d.Labels();
    for (const char* label : {"KX_Eqn149", "KX_Eqn153", "KX_Eqn155"})
      EXPECT_EQ(Count(labels, label), 0) << init << " " << label;
    EXPECT_EQ(WithLabel(*d.object, std::string(init) == "No" ? "KX_Eqn280" : "KX_Eqn151"),
              std::vector<std::string>{"+B1.ZMOMC"})
        << init;
    for (int n : {56, 57, 58})
      for (const auto& a : AssignmentsOf(n)) EXPECT_EQ(a.find("POLSCALES"), std::string::npos) << a;
    EXPECT_EQ(d.Announced().size(), d.object->Announced().size());
  }
  // With the polymer's attributes they are all there.
  for (const char* init : {"No", "Yes"}) {
    Fresh();
    Driven<KX_PVC> d(Species({{"INIT_MODE", init}}));
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ((*d.object->POLSCALES)("SMOM").v(), (*d.object->SMOM_SCALE).v());
    const auto labels = d.Labels();
    EXPECT_EQ(Count(labels, std::string(init) == "No" ? "KX_Eqn280" : "KX_Eqn149"), 1) << init;
  }
}

// The polymer attribute equations each read their own attributes: an
// attribute the component list leaves out drops the equations that read it
// and no other (the initialisation set's starting polymer, the outlet's
// attributes in operation), and the moment such an equation defines is held
// at zero in its place.
TEST_F(PvcTest, AttributeEquationsAreSentWhileTheAttributesTheyReadAreSelected) {
  const char* const labels[] = {"KX_Eqn147", "KX_Eqn149", "KX_Eqn150", "KX_Eqn151",
                                "KX_Eqn152", "KX_Eqn153", "KX_Eqn154", "KX_Eqn155"};
  const struct {
    const char* selected;
    std::set<std::string> sent;
  } cases[] = {
      {"LCB\"SFLOW\"SMOM\"ZMOM\"", {labels, labels + 8}},
      {"LCB\"SFLOW\"ZMOM\"", {"KX_Eqn147", "KX_Eqn149", "KX_Eqn151", "KX_Eqn153", "KX_Eqn154"}},
      {"SFLOW\"SMOM\"", {"KX_Eqn147", "KX_Eqn150", "KX_Eqn152", "KX_Eqn154", "KX_Eqn155"}},
      {"LCB\"SMOM\"ZMOM\"", {"KX_Eqn151", "KX_Eqn152", "KX_Eqn153", "KX_Eqn155"}},
  };
  for (const auto& c : cases) {
    Fresh();
    for (const char* list : {kvt::kDefaultComponentList, "Polymer"})
      kvt::SetComponentListOption(list, "POLY-ATT", KX_StrSetValue(c.selected));
    Driven<KX_PVC> d(Species({{"INIT_MODE", "Yes"}}));
    // Nothing of the reactor's own is reached outside its sets (the phase
    // kinetics read their own segment attributes).
    std::istringstream diagnostics(AllDiagnostics());
    for (std::string line; std::getline(diagnostics, line);)
      EXPECT_NE(line.find("B1.FR_"), std::string::npos) << c.selected << ": " << line;
    const auto sent = d.Labels();
    const std::map<std::string, std::string> held = {{"KX_Eqn151", "+B1.ZMOMC"}, {"KX_Eqn152", "+B1.SMOMC"}};
    for (const char* label : labels) {
      const bool holds = !c.sent.count(label) && held.count(label);
      EXPECT_EQ(Count(sent, label), c.sent.count(label) || holds ? 1 : 0) << c.selected << " " << label;
      if (holds) {
        EXPECT_EQ(WithLabel(*d.object, label), std::vector<std::string>{held.at(label)}) << c.selected;
      }
    }
    EXPECT_EQ(d.Announced().size(), d.object->Announced().size()) << c.selected;
  }
  // In operation the outlet's segment flows and the branching per segment
  // flow read the segments' "SFLOW" the same way; without it the segment
  // flow is held at zero.
  const struct {
    const char* selected;
    int sent;
  } operation[] = {{"LCB\"SFLOW\"SMOM\"ZMOM\"", 1}, {"LCB\"SMOM\"ZMOM\"", 0}};
  for (const auto& c : operation) {
    Fresh();
    for (const char* list : {kvt::kDefaultComponentList, "Polymer"})
      kvt::SetComponentListOption(list, "POLY-ATT", KX_StrSetValue(c.selected));
    Driven<KX_PVC> d(Species());
    std::istringstream diagnostics(AllDiagnostics());
    for (std::string line; std::getline(diagnostics, line);)
      EXPECT_NE(line.find("B1.FR_"), std::string::npos) << c.selected << ": " << line;
    const auto sent = d.Labels();
    EXPECT_EQ(Count(sent, "KX_Eqn286"), c.sent) << c.selected;
    for (const char* label : {"KX_Eqn280", "KX_Eqn281", "KX_Eqn287"})
      EXPECT_EQ(Count(sent, label), 1) << c.selected << label;
    const std::vector<std::string> flow = WithLabel(*d.object, "KX_Eqn281");
    ASSERT_EQ(flow.size(), 1u);
    EXPECT_EQ(flow[0].rfind("+B1.SFLOWC(", 0) == 0, c.sent == 0) << c.selected << ": " << flow[0];
  }
}

}  // namespace
