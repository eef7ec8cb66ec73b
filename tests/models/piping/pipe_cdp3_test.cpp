// The lumped pipe with electrolytes, driven inside a holder that supplies
// its externals and its two ports: registration, the submodels its
// assignments call for with and without true components, the chemistry and
// true-component statements, the elements reached only where they exist,
// and the equations of its geometry, port links, balances, plug-flow delay
// and velocities.
#include "models/piping/pipe_cdp3.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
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
// submodel links 21 + 3n + 3n (21 + 3n + 4n with true components: the
// outlet flash's generation rates); roughness, volume fractions,
// viscosities and surface tensions 11; the Reynolds numbers, friction
// factors and the two pressure-drop elements' fifteen links each 34; the
// drops, mass density and erosion velocity 10. Pressure driven, the drop
// has the IF KX_If50 one way, the IFs KX_If45 and KX_If47 with reverse
// flow.
TEST_F(PipeCdp3Test, PortLinksBalancesAndDelayCountPerOption) {
  const int n = 3, apparent = 21 + 6 * n, electrolyte = 21 + 7 * n, rest = 7 + 11 + 34 + 10;
  const struct {
    bool reverse, plug;
    const char* chemistry;
    int equations, conditions;
  } cases[] = {
      {false, false, nullptr, 29 + apparent + rest, 1},       {true, false, nullptr, 35 + apparent + rest, 2 + 2},
      {false, true, nullptr, 39 + apparent + rest, 5 + 1},    {true, true, nullptr, 45 + apparent + rest, 7 + 2},
      {false, false, "GLOBAL\"", 29 + electrolyte + rest, 1}, {true, true, "GLOBAL\"", 45 + electrolyte + rest, 7 + 2}};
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

// Ports that share different numbers of components with the pipe give the
// two branches of KX_If5 different sizes (8 + 2 nIN + nOUT against 8 + nIN
// + 2 nOUT): each branch links each port's own components, nothing is
// reported, and set-up and trees count alike.
TEST_F(PipeCdp3Test, FlowDirectionBranchesLinkEachPortsOwnComponents) {
  kvt::DefineComponentList("Short", {"WATER", "METHANOL"});
  const Settings settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}};
  HeldDrive<KX_PIPE_CDP3> d(settings);
  KX_Value list("Short", 0u, 1000u, 0);
  (*d.object.OUT_P).ComponentList.Assign(&list);
  kvt::ClearDiagnostics();
  d.Drive(settings);
  const std::vector<std::string> labels = d.Labels();
  // IN_F shares 3 components, OUT_P 2.
  for (const char* label : {"KX_Eqn193", "KX_Eqn201", "KX_Eqn208"}) EXPECT_EQ(Count(labels, label), 3) << label;
  for (const char* label : {"KX_Eqn197", "KX_Eqn204", "KX_Eqn212"}) EXPECT_EQ(Count(labels, label), 2) << label;
  for (const auto& r : d.report.objects)
    if (r.object == &d.object) {
      EXPECT_EQ(r.setUpCount, r.sentCount);
    }
  EXPECT_EQ(AllDiagnostics(), "");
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
// balance, H_DIFF and the duty by the heat option. The submodel links: 8 +
// 2n for one phase, 21 + 6n for liquid and free water or for vapor and
// liquid, 29 + 8n for vapor and two liquids, none for phases outside the
// six. Roughness, volume fractions, viscosities and surface tensions are 11
// (3 outside the six: the roughness and the liquid compositions' surface
// tensions), and 34 + 10 the friction, pressure-drop elements and drops.
TEST_F(PipeCdp3Test, PhaseSplitEnergyBalanceAndDutyPerOption) {
  const int n = 3;
  const struct {
    const char* phases;
    const char* heat;
    const char* htspec;
    const char* flux;
    int split;
    const char* duty;
    int links, properties;
  } cases[] = {
      {"Vapor-Only", "Adiabatic", "No", "No", 4, "KX_Eqn302", 8 + 2 * n, 11},
      {"Liquid-Only", "Thermal", "Yes", "Yes", 4, "KX_Eqn303", 8 + 2 * n, 11},
      {"Liquid-FreeWater", "Thermal", "Yes", "No", 10 + 2 * n, "KX_Eqn304", 21 + 6 * n, 11},
      {"Vapor-Liquid", "Thermal", "No", "Yes", 4, "KX_Eqn305", 21 + 6 * n, 11},
      {"Vapor-Liquid-FreeWater", "Thermal", "No", "No", 10 + 2 * n + 2, "KX_Eqn306", 29 + 8 * n, 11},
      {"Vapor-Liquid-Liquid", "Constant temperature", "Yes", "Yes", 10 + 2 * n + 2, "KX_Eqn302", 29 + 8 * n, 11},
      {"Solid-Only", "Linear temperature profile", "No", "No", 0, "KX_Eqn302", 0, 3}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components();
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", c.phases},
                                       {"HEATOPT", c.heat},
                                       {"HTSPEC", c.htspec},
                                       {"QFLUXSPEC", c.flux},
                                       {"PDRIVEN", "false"}});
    EXPECT_EQ(d.Equations(), c.links + 29 + c.split + 3 + c.properties + 34 + 10) << c.phases;
    const std::vector<std::string> labels = d.Labels();
    EXPECT_EQ(Count(labels, c.duty), 1) << c.phases;
    EXPECT_EQ(Count(labels, "KX_Eqn300") + Count(labels, "KX_Eqn301"), 2) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

// The outlet density of a liquid alone is the inlet liquid's; with true
// components the energy balance is one of enthalpy flows with the duty
// itself, per mole it takes H_DIFF.
TEST_F(PipeCdp3Test, EnergyBalanceUnitsAndOutletLiquidDensity) {
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}});
  std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn264 g201: 20 RHO_OUT RHOL_IN"), 1);
  EXPECT_EQ(Count(trees, "KX_Eqn298 g202: 19 20 21 IN_F.F H_IN 21 OUT_P.F H_OUT Q"), 1);
  kvt::ResetSession();
  Components();
  HeldDrive<KX_PIPE_CDP3> apparent(Settings{{"VALIDPHASES", "Liquid-Only"}, {"PFREFFECT", "Yes"}});
  trees = apparent.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn299 g202: 19 20 HDELAY H_OUT H_DIFF"), 1);
  EXPECT_EQ(AllDiagnostics(), "");
}

namespace {

// The numbers of the labels KX_Eqn<first> to KX_Eqn<last> a run sent.
std::set<int> LabelNumbers(const std::vector<std::string>& labels, int first, int last) {
  std::set<int> out;
  for (const auto& l : labels) {
    if (l.rfind("KX_Eqn", 0) != 0) continue;
    const int k = std::atoi(l.c_str() + 6);
    if (k >= first && k <= last) out.insert(k);
  }
  return out;
}

std::set<int> Range(std::initializer_list<std::pair<int, int>> spans) {
  std::set<int> out;
  for (const auto& [a, b] : spans)
    for (int k = a; k <= b; ++k) out.insert(k);
  return out;
}

}  // namespace

// The submodel links of each phase case, on apparent and on true
// components, with n = 3: one phase 8 + 2n; one liquid on true components
// 8 + n + 2n (the outlet electrolyte flash's liquid composition and its
// generation rates); liquid and free water, or vapor and liquid, 21 + 6n;
// vapor and liquid on true components 21 + 3n + 4n; vapor and two liquids
// 29 + 8n; no link for phases outside the six. Only the existing pair's
// statements are sent, each link with the submodel's member first.
TEST_F(PipeCdp3Test, SubmodelLinksPerPhaseCaseAndTrueComponents) {
  const int n = 3;
  const struct {
    const char* phases;
    const char* chemistry;
    int links;
    std::set<int> statements;
  } cases[] = {{"Vapor-Only", nullptr, 8 + 2 * n, Range({{1, 10}})},
               {"Liquid-Only", nullptr, 8 + 2 * n, Range({{11, 15}, {21, 25}})},
               {"LIQUID-ONLY", "GLOBAL\"", 8 + 3 * n, Range({{16, 20}, {26, 31}})},
               {"Liquid-FreeWater", "GLOBAL\"", 21 + 6 * n, Range({{32, 58}})},
               {"Vapor-Liquid", nullptr, 21 + 6 * n, Range({{59, 71}, {85, 98}})},
               {"Vapor-Liquid", "GLOBAL\"", 21 + 7 * n, Range({{72, 84}, {99, 113}})},
               {"Vapor-Liquid-FreeWater", nullptr, 29 + 8 * n, Range({{114, 150}})},
               {"Vapor-Liquid-Liquid", "GLOBAL\"", 29 + 8 * n, Range({{151, 187}})},
               {"Solid-Only", nullptr, 0, {}}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Components(c.chemistry);
    HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", c.phases}});
    const std::string trace = std::string(c.phases) + (c.chemistry ? " true" : "");
    const std::vector<std::string> labels = d.Labels();
    int links = 0;
    for (const auto& l : labels) links += LabelNumbers({l}, 1, 187).empty() ? 0 : 1;
    EXPECT_EQ(links, c.links) << trace;
    EXPECT_EQ(LabelNumbers(labels, 1, 187), c.statements) << trace;
    for (const auto& r : d.report.objects)
      if (r.object == &d.object) {
        EXPECT_EQ(r.setUpCount, r.sentCount) << trace;
      }
    EXPECT_EQ(AllDiagnostics(), "") << trace;
  }
}

// The electrolyte flashes' links: the liquid one gives the outlet
// composition as its liquid's and the generation rates; the two-phase one
// takes the apparent feed and gives the outlet composition on true
// components.
TEST_F(PipeCdp3Test, TreesOfTheElectrolyteFlashLinks) {
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> liquid(Settings{{"VALIDPHASES", "Liquid-Only"}});
  std::vector<std::string> trees = liquid.Trees();
  for (const char* e : {"KX_Eqn16 g16: 20 PELIQI(1).T T_IN", "KX_Eqn18 g18: 20 PELIQI(1).Z(WATER) Z_IN(WATER)",
                        "KX_Eqn20 g20: 20 PELIQI(1).MWL MWL", "KX_Eqn28 g28: 20 PELIQO(1).X(WATER) Z_OUT(WATER)",
                        "KX_Eqn29 g29: 20 PELIQO(1).HL H_OUT", "KX_Eqn31 g31: 20 PELIQO(1).GEN(WATER) GEN(WATER)"})
    EXPECT_EQ(Count(trees, e), 1) << e;
  kvt::ResetSession();
  Components("GLOBAL\"");
  HeldDrive<KX_PIPE_CDP3> flash(Settings{{"VALIDPHASES", "Vapor-Liquid"}});
  trees = flash.Trees();
  for (const char* e :
       {"KX_Eqn74 g74: 20 PEFLASH2I(1).Z(ETHANOL) Z_IN(ETHANOL)",
        "KX_Eqn101 g101: 20 PEFLASH2O(1).ZT(ETHANOL) Z_OUT(ETHANOL)", "KX_Eqn106 g106: 20 PEFLASH2O(1).H H_OUT",
        "KX_Eqn113 g113: 20 PEFLASH2O(1).GEN(METHANOL) GEN(METHANOL)"})
    EXPECT_EQ(Count(trees, e), 1) << e;
  EXPECT_EQ(AllDiagnostics(), "");
}

// The drops: the outlet port's pressure is the inlet port's less the
// specified drop; backwards the friction and acceleration terms turn
// (DP_FR_IN 1, DP_ELV_IN 2, DP_ACC_IN 0 give PDROP1 3 forwards, 1
// backwards); pressure driven one way the drop is floored by the elevation
// drop.
TEST_F(PipeCdp3Test, DropsByFlowDirectionAndPressureDriving) {
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  KX_PIPE_CDP3& p = d.object;
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn378 g239: 19 OUT_P.P 20 P_DROPR IN_F.P"), 1);
  EXPECT_EQ(Count(trees, "KX_Eqn381 g240: 15 19 PDROP1 19 20 DP_FR_IN DP_ELV_IN DP_ACC_IN"), 1);
  EXPECT_EQ(Count(trees, "KX_Eqn400 g245: 20 21 ERO_VEL 35 RHOM_OUT CERO_VEL"), 1);
  p.DP_FR_IN.SetNumericValue(1.0);
  p.DP_ELV_IN.SetNumericValue(2.0);
  p.DP_ACC_IN.SetNumericValue(0.0);
  p.PDROP1.SetNumericValue(3.0);
  EXPECT_EQ(ResidualOf(p, "KX_Eqn379"), 0.0);
  p.PDROP1.SetNumericValue(1.0);
  EXPECT_EQ(ResidualOf(p, "KX_Eqn381"), 0.0);
  std::vector<std::string> labels = d.Labels();
  for (const char* l : {"KX_Eqn379", "KX_Eqn381", "KX_Eqn386", "KX_Eqn389", "KX_Eqn395"})
    EXPECT_EQ(Count(labels, l), 1) << l;
  d.Drive(Settings{{"VALIDPHASES", "Liquid-Only"}, {"GLOBALRFLOW", "false"}, {"PDRIVEN", "true"}});
  labels = d.Labels();
  for (const char* l : {"KX_Eqn383", "KX_Eqn392", "KX_Eqn396", "KX_Eqn397"}) EXPECT_EQ(Count(labels, l), 1) << l;
  d.Drive(Settings{{"VALIDPHASES", "Liquid-Only"}, {"PDRIVEN", "false"}});
  labels = d.Labels();
  EXPECT_EQ(Count(labels, "KX_Eqn398"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn396"), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The polymer statements with n components, p polymers and s segments
// (vapor and liquid, one way, no plug flow): the molar weights (n), the end
// values (4 + 2s), the unchanged passage (2 + s), the indicator (n), the
// liquid branch's six calls and 2(n - p) + 6p + 2 equations, and the
// flash's links 4 + 2s. The liquid procedures of statements 207 and 208
// give way to the polymer's. On true components the liquid and two-phase
// submodels do not exist, and their links are left out.
TEST_F(PipeCdp3Test, PolymerStatementsAndTheSubmodelsTheyReach) {
  const int n = 3, p = 1, s = 2;
  auto polymerComponents = [] {
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("ETHANOL\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
  };
  polymerComponents();
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}});
  const std::vector<std::string> labels = d.Labels();
  int block = 0;
  for (const auto& l : labels) block += LabelNumbers({l}, 401, 480).empty() ? 0 : 1;
  EXPECT_EQ(block, n + 4 + 2 * s + 2 + s + n + 6 + 2 * (n - p) + 6 * p + 2 + 4 + 2 * s);
  EXPECT_EQ(LabelNumbers(labels, 419, 434), std::set<int>{});
  EXPECT_EQ(LabelNumbers(labels, 451, 480), Range({{463, 468}}));
  for (const char* gone : {"KX_Eqn330", "KX_Eqn331", "KX_Eqn334", "KX_Eqn335"}) EXPECT_EQ(Count(labels, gone), 0);
  const std::vector<std::string> trees = d.Trees();
  EXPECT_EQ(Count(trees, "KX_Eqn442 g246: 20 WPIN 22 21 X_IN(ETHANOL) MWC(ETHANOL) MWL"), 1);
  EXPECT_EQ(Count(trees, "KX_Eqn464 g246: 20 PFLASH2I(1).SFLOW(SEG2) SFLOWC_IN(SEG2)"), 1);
  EXPECT_EQ(Count(d.Calls(), "KX_Eqn401 g246 KXProc_PMOLWEIGHTS site 155337824 mode 0 eq3"), 1);
  EXPECT_EQ(AllDiagnostics(), "");

  for (const char* phases : {"Liquid-Only", "Vapor-Liquid"}) {
    kvt::ResetSession();
    Components("GLOBAL\"");
    polymerComponents();
    HeldDrive<KX_PIPE_CDP3> e(Settings{{"VALIDPHASES", phases}, {"POLYMERPROP", "Yes"}});
    EXPECT_EQ(LabelNumbers(e.Labels(), 451, 480), std::set<int>{}) << phases;
    EXPECT_EQ(Count(e.Labels(), "KX_Eqn401"), n) << phases;
    for (const auto& r : e.report.objects)
      if (r.object == &e.object) {
        EXPECT_EQ(r.setUpCount, r.sentCount) << phases;
      }
    EXPECT_EQ(AllDiagnostics(), "") << phases;
  }
}

// The nine sums as numbers: the segment sums at the inlet and outlet
// (each twice), the generation rates over the component list.
TEST_F(PipeCdp3Test, SumsOfSegmentsAndGenerationRates) {
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("A\"B\""));
  HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", "Liquid-Only"}, {"POLYMERPROP", "Yes"}});
  KX_PIPE_CDP3& p = d.object;
  for (const char* g : {"A", "B"}) (*p.SFLOWC_IN)(g).SetNumericValue(1.0);
  (*p.SFLOWC_OUT)("A").SetNumericValue(2.0);
  (*p.SFLOWC_OUT)("B").SetNumericValue(0.5);
  KX_StringSetIter unused(p.POLYMER.v());
  EXPECT_DOUBLE_EQ(p.Sigma155558408(unused), 363.6);
  EXPECT_DOUBLE_EQ(p.Sigma155562808(unused), 363.6);
  EXPECT_DOUBLE_EQ(p.Sigma155558968(unused), 2.0);
  EXPECT_DOUBLE_EQ(p.Sigma155562848(unused), 2.0);
  EXPECT_DOUBLE_EQ(p.Sigma155559568(unused), 181.8 * 2.5);
  EXPECT_DOUBLE_EQ(p.Sigma155563968(unused), 181.8 * 2.5);
  EXPECT_DOUBLE_EQ(p.Sigma155561648(unused), 2.5);
  EXPECT_DOUBLE_EQ(p.Sigma155564048(unused), 2.5);
  EXPECT_EQ(p.Sigma155727992(), 0.0);  // the generation rates' default
  (*p.GEN)("WATER").SetNumericValue(0.25);
  (*p.GEN)("ETHANOL").SetNumericValue(-0.5);
  EXPECT_DOUBLE_EQ(p.Sigma155727992(), -0.25);
  EXPECT_EQ(AllDiagnostics(), "");
}

// Every phase case on apparent and true components under every switch (one
// polymer among three components, two segments):
// announced and sent alike, no diagnostic, each liquid viscosity from one
// statement; together with the heat options they send every label from
// KX_Eqn1 to KX_Eqn480 and no other, the 32 procedure calls among them.
TEST_F(PipeCdp3Test, EveryCaseUnderEverySwitchIsCleanAndAllLabelsAreUsed) {
  std::set<std::string> used, calls;
  auto collect = [&](HeldDrive<KX_PIPE_CDP3>& d) {
    const std::vector<std::string> labels = d.Labels();
    used.insert(labels.begin(), labels.end());
    for (const auto& c : d.Calls()) calls.insert(c.substr(0, c.find(' ')));
  };
  for (const char* phases : {"Vapor-Only", "Liquid-Only", "Liquid-FreeWater", "Vapor-Liquid", "Vapor-Liquid-FreeWater",
                             "Vapor-Liquid-Liquid"})
    for (const char* chemistry : {static_cast<const char*>(nullptr), "GLOBAL\""})
      for (const char* polymer : {"No", "Yes"})
        for (const char* plug : {"No", "Yes"})
          for (const char* reverse : {"false", "true"}) {
            kvt::ResetSession();
            Components(chemistry);
            kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("ETHANOL\""));
            kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
            HeldDrive<KX_PIPE_CDP3> d(Settings{{"VALIDPHASES", phases},
                                               {"POLYMERPROP", polymer},
                                               {"PFREFFECT", plug},
                                               {"GLOBALRFLOW", reverse},
                                               {"PDRIVEN", "true"}});
            const std::string trace =
                std::string(phases) + (chemistry ? " true " : " ") + polymer + " " + plug + " " + reverse;
            for (const auto& r : d.report.objects)
              if (r.object == &d.object) {
                EXPECT_EQ(r.setUpCount, r.sentCount) << trace;
              }
            collect(d);
            const std::vector<std::string> labels = d.Labels();
            const int viscosityIn = Count(labels, "KX_Eqn315") + Count(labels, "KX_Eqn324") +
                                    Count(labels, "KX_Eqn330") + Count(labels, "KX_Eqn419") +
                                    Count(labels, "KX_Eqn435");
            EXPECT_EQ(viscosityIn, 1) << trace;
            EXPECT_EQ(AllDiagnostics(), "") << trace;
          }
  for (const auto& [spec, flux] :
       {std::pair<const char*, const char*>{"Yes", "Yes"}, {"Yes", "No"}, {"No", "Yes"}, {"No", "No"}}) {
    kvt::ResetSession();
    Components();
    HeldDrive<KX_PIPE_CDP3> d(
        Settings{{"HEATOPT", "Thermal"}, {"HTSPEC", spec}, {"QFLUXSPEC", flux}, {"PDRIVEN", "false"}});
    collect(d);
    EXPECT_EQ(AllDiagnostics(), "");
  }
  std::set<std::string> all;
  for (int k = 1; k <= 480; ++k) all.insert("KX_Eqn" + std::to_string(k));
  std::vector<std::string> missing, extra;
  std::set_difference(all.begin(), all.end(), used.begin(), used.end(), std::back_inserter(missing));
  std::set_difference(used.begin(), used.end(), all.begin(), all.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(extra, std::vector<std::string>{});
  std::set<std::string> procedureLabels;
  for (int k : {231, 295, 296, 301, 302, 318, 319, 324, 325, 328, 329, 330, 331, 332, 333, 334,
                335, 338, 339, 401, 419, 420, 421, 422, 428, 429, 435, 436, 437, 438, 444, 445})
    procedureLabels.insert("KX_Eqn" + std::to_string(k));
  EXPECT_EQ(procedureLabels.size(), 32u);
  EXPECT_EQ(calls, procedureLabels);
}
