// The lumped pipe with electrolytes, driven inside a holder that supplies
// its externals and its two ports: registration, the submodels its
// assignments call for with and without true components, the chemistry and
// true-component statements, the elements reached only where they exist,
// and the equations of its geometry, port links, balances, plug-flow delay
// and velocities.
#include "models/piping/pipe_cdp3.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "held_drive.h"
#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class PipeCdp3Test : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components();
  }
  // Three components; with a chemistry (a set text of one name), the list
  // asks for true components and the flowsheet has the chemistry.
  static void Components(const char* chemistry = nullptr) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL", "ETHANOL"});
    if (!chemistry) return;
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue(chemistry));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
    const std::string name = "Chemistry." + std::string(chemistry, std::strlen(chemistry) - 1);
    NameStructure(new KX_CHEMISTRY(true, nullptr), name.c_str(), {});
  }
  static int Count(const std::vector<std::string>& v, const std::string& x) {
    return static_cast<int>(std::count(v.begin(), v.end(), x));
  }
  // The statements numbered first to last that reached the pipe or its
  // elements.
  static std::vector<int> StatementsBetween(int first, int last) {
    std::vector<int> out;
    for (const auto& a : kvt::Assignments())
      if (a.statement >= first && a.statement <= last && a.target.rfind("HOLDER.B1.", 0) == 0)
        out.push_back(a.statement);
    return out;
  }
};

}  // namespace

TEST_F(PipeCdp3Test, RegistersItsMembersInOrderWithEachIndexSetBeforeItsArray) {
  KX_PIPE_CDP3 p(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 216u);
  const std::vector<std::string> own(names.end() - 216, names.end());
  const std::pair<int, const char*> at[] = {
      {1, "DELTA_T"},       {14, "UCF6"},           {15, "ANGLE"},          {17, "DIA_PART"},  {18, "DIAM"},
      {24, "IN_F"},         {27, "OUT_P"},          {29, "Q_FLUX_L"},       {30, "QFLUXSPEC"}, {37, "VOIDAGE"},
      {38, "TIMESCALER"},   {40, "PFREFFECT"},      {134, "VISMX_IN"},      {145, "Z_OUT"},    {146, "RIVIDUVIV"},
      {147, "GEN"},         {152, "CHEMISTRYNAME"}, {153, "KX_PVAPI_SET1"}, {154, "PVAPI"},    {159, "KX_PELIQI_SET1"},
      {160, "PELIQI"},      {185, "KX_PCALC_SET1"}, {186, "PCALC"},         {187, "POLYMER"},  {208, "X_P_"},
      {216, "OUT_P_SFLOWC"}};
  for (const auto& [position, name] : at) EXPECT_EQ(own[position - 1], name) << position;
  int described = 0;
  for (const auto& n : own) described += DescriptionOf(p, n.c_str()) != "-" ? 1 : 0;
  EXPECT_EQ(described, 98);
  EXPECT_EQ(DescriptionOf(p, "RIVIDUVIV"), "Flash uses True Components?");
  EXPECT_EQ(DescriptionOf(p, "VEL"), "Outlet superficial velocity");
  EXPECT_EQ(DescriptionOf(p, "CHEMISTRYNAME"), "Name of the Global Structure of Electrolyte Chemistry Information");
  EXPECT_EQ(DescriptionOf(p, "IN_F"), "-");
  for (const auto& n : own) EXPECT_EQ(p.FindProperty(n.c_str())->RegisteredDirection(), KX_DirNone) << n;
  EXPECT_STREQ(KX_PIPE_CDP3::KX_ContainerId(), "Model PIPE_CDP3\tV10");
  EXPECT_TRUE(p.ContainerDerivesFrom("MODEL PIPE_CDP3\tv10"));
  EXPECT_FALSE(p.ContainerDerivesFrom("PIPE_CDP3"));
}

// Which pair of property submodels each phase case gets, on apparent and on
// true components; the pressure-drop elements always.
TEST_F(PipeCdp3Test, AssignmentsSizeOnePairOfSubmodelsByPhasesAndTrueComponents) {
  const struct {
    const char* phases;
    const char* chemistry;  // null: apparent components
    const char* in;         // the inlet submodel's array
    const char* out;
  } cases[] = {{"Vapor-Only", nullptr, "PVAPI", "PVAPO"},
               {"Vapor-Only", "GLOBAL\"", "PVAPI", "PVAPO"},  // no electrolyte flash for a vapor
               {"Liquid-Only", nullptr, "PLIQI", "PLIQO"},
               {"Liquid-Only", "GLOBAL\"", "PELIQI", "PELIQO"},
               {"Liquid-FreeWater", "GLOBAL\"", "PLIQWI", "PLIQWO"},
               {"vapor-liquid", nullptr, "PFLASH2I", "PFLASH2O"},
               {"Vapor-Liquid", "GLOBAL\"", "PEFLASH2I", "PEFLASH2O"},
               {"Vapor-Liquid", "<none>\"", "PFLASH2I", "PFLASH2O"},  // chemistry "<none>"
               {"Vapor-Liquid-FreeWater", nullptr, "PFLASH2WI", "PFLASH2WO"},
               {"Vapor-Liquid-Liquid", "GLOBAL\"", "PFLASH3I", "PFLASH3O"},
               {"Solid-Only", nullptr, "", ""}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components(c.chemistry);
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", c.phases}});
    KX_PIPE_CDP3& p = d.object;
    const std::string trace = std::string(c.phases) + (c.chemistry ? std::string(" ") + c.chemistry : "");
    const std::pair<KX_INTEGERSET*, const char*> sets[] = {
        {&p.KX_PVAPI_SET1, "PVAPI"},         {&p.KX_PVAPO_SET1, "PVAPO"},         {&p.KX_PLIQI_SET1, "PLIQI"},
        {&p.KX_PELIQI_SET1, "PELIQI"},       {&p.KX_PLIQO_SET1, "PLIQO"},         {&p.KX_PELIQO_SET1, "PELIQO"},
        {&p.KX_PLIQWI_SET1, "PLIQWI"},       {&p.KX_PLIQWO_SET1, "PLIQWO"},       {&p.KX_PFLASH2I_SET1, "PFLASH2I"},
        {&p.KX_PEFLASH2I_SET1, "PEFLASH2I"}, {&p.KX_PFLASH2O_SET1, "PFLASH2O"},   {&p.KX_PEFLASH2O_SET1, "PEFLASH2O"},
        {&p.KX_PFLASH2WI_SET1, "PFLASH2WI"}, {&p.KX_PFLASH2WO_SET1, "PFLASH2WO"}, {&p.KX_PFLASH3I_SET1, "PFLASH3I"},
        {&p.KX_PFLASH3O_SET1, "PFLASH3O"}};
    for (const auto& [set, name] : sets) {
      const bool held = std::strcmp(name, c.in) == 0 || std::strcmp(name, c.out) == 0;
      EXPECT_EQ(Elements(set->v()), held ? std::vector<int>{1} : std::vector<int>{}) << trace << " " << name;
    }
    EXPECT_EQ(Elements(p.KX_PCALC_SET1.v()), (std::vector<int>{1, 2})) << trace;
    const bool electrolyte = std::string(c.in).rfind("PE", 0) == 0;
    EXPECT_EQ(kx::Is(p.RIVIDUVIV, "Yes"), electrolyte) << trace;
    // The electrolyte flashes' options: three for the inlet one, two for
    // the outlet one; the vapor density bound of both pressure-drop
    // elements with true components.
    EXPECT_EQ(StatementsBetween(69, 78).size(), electrolyte ? 5u : 0u) << trace;
    EXPECT_EQ(StatementsBetween(82, 83).size(), electrolyte ? 2u : 0u) << trace;
    EXPECT_EQ(AllDiagnostics(), "") << trace;
  }
}

// With a chemistry and true components asked for: the chemistry name, the
// options the electrolyte flashes receive, and the bounds the statements
// give.
TEST_F(PipeCdp3Test, TrueComponentsNameTheChemistryAndReachTheElectrolyteFlashes) {
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}});
  KX_PIPE_CDP3& p = d.object;
  EXPECT_STREQ(static_cast<const char*>(p.CHEMID.v()), "Chemistry.GLOBAL");
  EXPECT_STREQ(static_cast<const char*>(p.SSIMAPP.v()), "Yes");
  KX_PROPS_EFLASH& in = (*p.PELIQI)(1);
  EXPECT_TRUE(kx::Is(in.VALIDPHASES, "Liquid-Only"));
  EXPECT_STREQ(static_cast<const char*>(in.CHEMID.v()), "Chemistry.GLOBAL");
  EXPECT_TRUE(kx::Is(in.RIVIDUVIV, "Yes"));
  EXPECT_TRUE(kx::Is((*p.PELIQO)(1).CHEMID, "Chemistry.GLOBAL"));
  EXPECT_EQ((*p.PCALC)(2).RHOV.UPPER().v(), 1000.0);
  EXPECT_EQ((*p.IN_F).F.LOWER().v(), 0.0);
  EXPECT_EQ(p.T_OUT.UPPER().v(), 9726.85);
  EXPECT_NEAR((*p.ZDELAY)("ETHANOL").v(), 1.0 / 3, 1e-15);
  EXPECT_EQ((*p.GEN)("WATER").v(), 0.0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The polymer switch reaches only submodels that exist: with true
// components the liquid submodels give way to the electrolyte flashes and
// their four statements are left out, with no diagnostic.
TEST_F(PipeCdp3Test, PolymerSwitchReachesOnlyExistingSubmodels) {
  const struct {
    const char* phases;
    const char* chemistry;
    size_t statements;
  } cases[] = {{"Liquid-Only", nullptr, 4},  {"Liquid-Only", "GLOBAL\"", 0},         {"Vapor-Liquid", "GLOBAL\"", 0},
               {"Vapor-Liquid", nullptr, 4}, {"Vapor-Liquid-Liquid", "GLOBAL\"", 4}, {"Vapor-Only", nullptr, 0}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components(c.chemistry);
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", c.phases}, {"POLYMERPROP", "Yes"}});
    const std::string trace = std::string(c.phases) + (c.chemistry ? " true" : "");
    EXPECT_EQ(StatementsBetween(94, 113).size(), c.statements) << trace;
    EXPECT_EQ(AllDiagnostics(), "") << trace;
  }
}

// Geometry, port links, balances, plug-flow delay and velocities with three
// components: 29 equations one way, 35 with reverse flow (the eight port
// links and three compositions of one branch of KX_If5, and its reverse
// fraction, for the six links and two compositions one way); plug flow adds
// the solution mode, the four IFs' one equation each, the delayed volume,
// the delayed compositions and enthalpy (7 + 3). Vapor and liquid add their
// four mixture relations, the energy balance, H_DIFF and the duty (7); the
// Reynolds numbers, friction factors and the two pressure-drop elements'
// fifteen links each add 34.
TEST_F(PipeCdp3Test, PortLinksBalancesAndDelayCountPerOption) {
  const struct {
    bool reverse, plug;
    const char* chemistry;
    int equations, conditions;
  } cases[] = {{false, false, nullptr, 29 + 7 + 34, 0},    {true, false, nullptr, 35 + 7 + 34, 2},
               {false, true, nullptr, 39 + 7 + 34, 5},     {true, true, nullptr, 45 + 7 + 34, 7},
               {false, false, "GLOBAL\"", 29 + 7 + 34, 0}, {true, true, "GLOBAL\"", 45 + 7 + 34, 7}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components(c.chemistry);
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Vapor-Liquid"},
                                       {"GLOBALRFLOW", c.reverse ? "true" : "false"},
                                       {"PDRIVEN", "true"},
                                       {"PFREFFECT", c.plug ? "Yes" : "No"}});
    const std::string trace =
        std::string(c.reverse ? "reverse" : "") + (c.plug ? " plug" : "") + (c.chemistry ? " true" : "");
    EXPECT_EQ(d.Equations(), c.equations) << trace;
    EXPECT_EQ(d.report.conditions, c.conditions) << trace;
    const std::vector<std::string> labels = d.Labels();
    // One balance family: with true components the generation enters.
    EXPECT_EQ(Count(labels, "KX_Eqn224"), c.chemistry ? 1 : 0) << trace;
    EXPECT_EQ(Count(labels, c.plug ? "KX_Eqn225" : "KX_Eqn226"), c.chemistry ? 3 : 0) << trace;
    EXPECT_EQ(Count(labels, c.plug ? "KX_Eqn228" : "KX_Eqn229"), c.chemistry ? 0 : 3) << trace;
    EXPECT_EQ(Count(labels, "KX_Eqn231"), c.plug ? 1 : 0) << trace;
    for (const auto& r : d.report.objects)
      if (r.object == &d.object) {
        EXPECT_EQ(r.setUpCount, r.sentCount) << trace;
      }
    EXPECT_EQ(AllDiagnostics(), "") << trace;
  }
}

TEST_F(PipeCdp3Test, TreesOfGeometryBalancesAndDelay) {
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}, {"PFREFFECT", "Yes"}});
  const std::vector<std::string> trees = d.Trees();
  const char* const expected[] = {
      "KX_Eqn188 g188: 20 AREA_PIPE 21 0.25 21 21 PI DIAM DIAM",
      "KX_Eqn190 g190: 20 V 21 21 AREA_PIPE L VOIDAGE",
      "KX_Eqn216 g191: 20 IN_F.Z(WATER) Z_IN(WATER)",
      "KX_Eqn224 g194: 20 IN_F.F 21 OUT_P.F 20 1 44 GEN(ETHANOL) GEN(METHANOL) GEN(WATER) 0",
      "KX_Eqn225 g194: 20 21 IN_F.F ZDELAY(WATER) 21 OUT_P.F 20 Z_OUT(WATER) GEN(WATER)",
      "KX_Eqn235 g196: 20 21 $B1.VCUM 22 3600(int) TIMESCALER FVOL_ABS",
      "KX_Eqn240 g196: 20 V 19 20 VCUM VCUM_OLD 21 FVOL0 20 TAU 21 55 21 0.0002777777777777778 TIMESCALER",
      "KX_Eqn246 g199: 20 IN_F.F 21 21 UCF1 VEL 21 AREA_PIPE RHO_OUT",
      "KX_Eqn255 g200: 20 VEL VEL_ABS",
      "KX_Eqn336 g209: 20 21 0.0010001100121013312 21 REYNO_IN VISMX_IN 21 21 RHO_IN MW 21 VEL_IN DIAM",
      "KX_Eqn338 g211: FTP_IN - Tessaly.RQ55IF_SPPCBR[1](REYNO_IN_ABS, RELRUF)",
      "KX_Eqn359 g226: 20 PCALC(2).P_OUT P_OUT",
      "KX_Eqn361 g228: 20 PCALC(2).MWL MW",  // a single liquid stands for both phases
      "KX_Eqn362 g228: 20 PCALC(2).RHOL RHO_OUT"};
  for (const char* e : expected) EXPECT_EQ(Count(trees, e), 1) << e;
  EXPECT_EQ(AllDiagnostics(), "");
}

// Ports that share different numbers of components with the pipe would give
// the two branches of KX_If5 different sizes (8 + 2 nIN + nOUT against
// 8 + nIN + 2 nOUT): both branches then link the components both ports
// share, the fault is reported once, and the equations stay numbered alike
// in set-up and trees.
TEST_F(PipeCdp3Test, FlowDirectionBranchesStayEqualWhenThePortsListsDiffer) {
  kvt::DefineComponentList("Short", {"WATER", "METHANOL"});
  const Settings settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}};
  HeldDrive<KX_PIPE_CDP3> d(settings);
  KX_Value list("Short", 0u, 1000u, 0);
  (*d.object.OUT_P).ComponentList.Assign(&list);
  kvt::ClearDiagnostics();
  d.Drive(settings);
  const std::vector<std::string> labels = d.Labels();
  for (const char* label : {"KX_Eqn193", "KX_Eqn197", "KX_Eqn201", "KX_Eqn204", "KX_Eqn208", "KX_Eqn212"})
    EXPECT_EQ(Count(labels, label), 2) << label;
  EXPECT_EQ(d.Equations(), 35 - 3 + 7 + 34);  // each branch 8 + 3 * 2, not 8 + 2 * 3 + 2
  for (const auto& r : d.report.objects)
    if (r.object == &d.object) {
      EXPECT_EQ(r.setUpCount, r.sentCount);
    }
  EXPECT_NE(AllDiagnostics().find("share different numbers of components"), std::string::npos) << AllDiagnostics();
  // One way, each port links its own shared components.
  kvt::ClearDiagnostics();
  d.Drive(Settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "false"}});
  EXPECT_EQ(Count(d.Labels(), "KX_Eqn216"), 3);
  EXPECT_EQ(Count(d.Labels(), "KX_Eqn220"), 2);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The phase split per configuration with n = 3: 4 equations for one phase
// or vapor and liquid, 10 + 2n for liquid and free water, 10 + 2n and the
// two liquid shares' divisions with vapor and two liquids; then the energy
// balance, H_DIFF and the duty by the heat option, and the 34 equations of
// the Reynolds numbers, friction and pressure-drop elements.
TEST_F(PipeCdp3Test, PhaseSplitEnergyBalanceAndDutyPerOption) {
  const int n = 3;
  const struct {
    const char* phases;
    const char* heat;
    const char* htspec;
    const char* flux;
    int split;
    const char* duty;
  } cases[] = {{"Vapor-Only", "Adiabatic", "No", "No", 4, "KX_Eqn302"},
               {"Liquid-Only", "Thermal", "Yes", "Yes", 4, "KX_Eqn303"},
               {"Liquid-FreeWater", "Thermal", "Yes", "No", 10 + 2 * n, "KX_Eqn304"},
               {"Vapor-Liquid", "Thermal", "No", "Yes", 4, "KX_Eqn305"},
               {"Vapor-Liquid-FreeWater", "Thermal", "No", "No", 10 + 2 * n + 2, "KX_Eqn306"},
               {"Vapor-Liquid-Liquid", "Constant temperature", "Yes", "Yes", 10 + 2 * n + 2, "KX_Eqn302"},
               {"Solid-Only", "Linear temperature profile", "No", "No", 0, "KX_Eqn302"}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components();
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", c.phases},
                                       {"HEATOPT", c.heat},
                                       {"HTSPEC", c.htspec},
                                       {"QFLUXSPEC", c.flux},
                                       {"PDRIVEN", "false"}});
    EXPECT_EQ(d.Equations(), 29 + c.split + 3 + 34) << c.phases;
    const std::vector<std::string> labels = d.Labels();
    EXPECT_EQ(Count(labels, c.duty), 1) << c.phases;
    EXPECT_EQ(Count(labels, "KX_Eqn300") + Count(labels, "KX_Eqn301"), 2) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

// The outlet density of a liquid is the outlet liquid's; with true
// components the energy balance is one of enthalpy flows with the duty
// itself, per mole it takes H_DIFF.
TEST_F(PipeCdp3Test, EnergyBalanceUnitsAndOutletLiquidDensity) {
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}});
  std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn264 g201: 20 RHO_OUT RHOL_OUT"), 1);
  EXPECT_EQ(Count(trees, "KX_Eqn298 g202: 19 20 21 IN_F.F H_IN 21 OUT_P.F H_OUT Q"), 1);
  kvt::ResetSession();
  Components();
  HeldDrive<KX_PIPE_CDP3> apparent(Settings{{"VALIDPHASES", "Liquid-Only"}, {"PFREFFECT", "Yes"}});
  trees = apparent.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn299 g202: 19 20 HDELAY H_OUT H_DIFF"), 1);
  EXPECT_EQ(AllDiagnostics(), "");
}
