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
