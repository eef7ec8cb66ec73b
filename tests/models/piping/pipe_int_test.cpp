// The distributed pipe: registration, the submodels its assignments call
// for, the refused element counts, the equation counts per phase case and
// element count, the labels, groups and calls over every option, the trees
// where the statements are settled, each element's duty under every heat
// option (and the solve a user makes square where no option gives it), the
// numeric sums, and the pressure profile of water and of a gas against
// references coded apart from the library.
#include "models/piping/pipe_int.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

const std::vector<std::string> kThree = {"WATER", "METHANOL", "ETHANOL"};

class PipeIntTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components(kThree);
  }
  static void Components(const std::vector<std::string>& names) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
};

Settings PipeOfElements(int n, Settings s = {}) {
  s.push_back({"NPTS", std::to_string(n)});
  return s;
}

std::string Find(const std::vector<std::string>& lines, const std::string& head) {
  for (const auto& t : lines)
    if (t.compare(0, head.size(), head) == 0) return t;
  return "(no " + head + ")";
}

int Count(const std::vector<std::string>& labels, const std::string& label) {
  return static_cast<int>(std::count(labels.begin(), labels.end(), label));
}

TEST_F(PipeIntTest, RegistersItsMembersWithEachIndexSetBeforeItsArray) {
  KX_PIPE_INT p(true, nullptr);
  const std::vector<std::string> names = MemberNames(p);
  KX_GENERICMODEL base(true, nullptr);
  ASSERT_EQ(names.size(), MemberNames(base).size() + 147u);  // its own 147 after the generic base's
  const std::vector<std::string> own(names.end() - 147, names.end());
  EXPECT_EQ(own.front(), "DEL_PL");
  EXPECT_EQ(own[20], "V_HEEL");
  EXPECT_EQ(own[30], "NPTS");
  EXPECT_EQ(own[33], "AV");
  EXPECT_EQ(own[41], "T_");
  EXPECT_EQ(own[107], "QR_");
  EXPECT_EQ(own[127], "RUFF");
  EXPECT_EQ(
      std::vector<std::string>(own.end() - 19, own.end()),
      (std::vector<std::string>{"IN_F", "OUT_P", "KX_PVAPI_SET1", "PVAPI", "KX_PLIQI_SET1", "PLIQI", "KX_PFLASH2I_SET1",
                                "PFLASH2I", "KX_PFLASH3I_SET1", "PFLASH3I", "KX_PVAP__SET1", "PVAP_", "KX_PLIQ__SET1",
                                "PLIQ_", "KX_PFLASH2__SET1", "PFLASH2_", "KX_PFLASH3__SET1", "PFLASH3_", "PCALC_"}));
  // 21 global links, 83 arrays, 8 internal index sets, 2 ports.
  std::map<std::string, int> kinds;
  for (const std::string& m : Members(p)) {
    const std::string kind = m.substr(m.find('[') + 1);
    for (const char* k : {"KX_Global<", "KX_ARRAY_", "KX_MATERIALPORT]"})
      if (kind.compare(0, std::strlen(k), k) == 0) ++kinds[k];
    if (m.compare(0, 3, "KX_") == 0 && m.find("_SET1 [KX_INTEGERSET]") != std::string::npos) ++kinds["set"];
  }
  EXPECT_EQ(kinds,
            (std::map<std::string, int>{{"KX_Global<", 21}, {"KX_ARRAY_", 83}, {"KX_MATERIALPORT]", 2}, {"set", 8}}));
  EXPECT_EQ(p.FindProperty("IN_F")->RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(p.FindProperty("OUT_P")->RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(DescriptionOf(p, "V_"), "Vapor volume");
  EXPECT_EQ(DescriptionOf(p, "VV_"), "Vapor volume");
  EXPECT_EQ(DescriptionOf(p, "P_DROPR_"), "Pressure drop");
  EXPECT_EQ(DescriptionOf(p, "F_MAX"), "Flow rate upper limit (kmol/hr)");
  EXPECT_EQ(DescriptionOf(p, "NPTS"), "Number of elements");
  EXPECT_STREQ(KX_PIPE_INT::KX_ContainerId(), "Model PIPE_INT\tV10");
  EXPECT_TRUE(p.ContainerDerivesFrom("model pipe_int\tv10"));
}

TEST_F(PipeIntTest, TheValidPhasesChooseTheInletAndElementSubmodels) {
  const struct {
    const char* phases;
    const char* kind;  // the inlet and element arrays that are not empty
  } cases[] = {{"vapor-only", "PVAP"},
               {"Liquid-Only", "PLIQ"},
               {"VAPOR-LIQUID", "PFLASH2"},
               {"Vapor-Liquid-Liquid", "PFLASH3"},
               {"Liquid-FreeWater", ""}};
  for (const auto& c : cases) {
    Components({"WATER"});
    Driven<KX_PIPE_INT> d(PipeOfElements(4, {{"VALIDPHASES", c.phases}}));
    KX_PIPE_INT& p = *d.object;
    const std::pair<KX_INTEGERSET*, std::string> inlet[] = {{&p.KX_PVAPI_SET1, "PVAP"},
                                                            {&p.KX_PLIQI_SET1, "PLIQ"},
                                                            {&p.KX_PFLASH2I_SET1, "PFLASH2"},
                                                            {&p.KX_PFLASH3I_SET1, "PFLASH3"}};
    const std::pair<KX_INTEGERSET*, std::string> elements[] = {{&p.KX_PVAP__SET1, "PVAP"},
                                                               {&p.KX_PLIQ__SET1, "PLIQ"},
                                                               {&p.KX_PFLASH2__SET1, "PFLASH2"},
                                                               {&p.KX_PFLASH3__SET1, "PFLASH3"}};
    for (const auto& s : inlet)
      EXPECT_EQ(testing_support::Elements(s.first->v()), s.second == c.kind ? std::vector<int>{1} : std::vector<int>{})
          << c.phases << " " << s.second;
    for (const auto& s : elements)
      EXPECT_EQ(testing_support::Elements(s.first->v()),
                s.second == c.kind ? (std::vector<int>{1, 2, 3, 4}) : std::vector<int>{})
          << c.phases << " " << s.second;
    EXPECT_EQ(testing_support::Elements(p.NPOINTS.v()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(testing_support::Elements(p.NRANGE.v()), (std::vector<int>{0, 1, 2, 3, 4}));
    // The index sets get their values before and after the other statements.
    EXPECT_EQ(CountStatement(26), 2) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

TEST_F(PipeIntTest, DefaultsHoldupsFromTheirRatesAndFixesTheDuties) {
  Driven<KX_PIPE_INT> d;
  KX_PIPE_INT& p = *d.object;
  EXPECT_EQ(p.NPTS.v(), 10);
  EXPECT_EQ(p.UOM.v(), 1);
  EXPECT_EQ((*p.MC_)(10, "WATER").Spec(), KX_RATEINITIAL);
  EXPECT_EQ((*p.E_)(3).Spec(), KX_RATEINITIAL);
  EXPECT_EQ((*p.QR_)(10).Spec(), KX_FIXED);
  EXPECT_EQ(p.QINR.Spec(), KX_FIXED);
  EXPECT_DOUBLE_EQ((*p.Y_)(7, "ETHANOL").v(), 1.0 / 3);
  EXPECT_DOUBLE_EQ((*p.Z_IN)("METHANOL").v(), 1.0 / 3);
  // Not pressure driven: the inlet pressure drop is left free.
  EXPECT_NE(p.P_DROPIN.Spec(), KX_FIXED);
  // The pipe's own statements 22 to 52 (53 only when pressure driven).
  auto own = [] {
    std::set<int> numbers;
    for (const auto& r : kvt::Assignments())
      if (r.target.compare(0, 3, "B1.") == 0 && r.target.find(").") == std::string::npos) numbers.insert(r.statement);
    return numbers;
  };
  std::set<int> expected;
  for (int n = 22; n <= 52; ++n) expected.insert(n);
  EXPECT_EQ(own(), expected);
  EXPECT_EQ(AllDiagnostics(), "");
  Components(kThree);
  Driven<KX_PIPE_INT> driven(Settings{{"PDRIVEN", "true"}});
  EXPECT_EQ(driven.object->P_DROPIN.Spec(), KX_FIXED);
  expected.insert(53);
  EXPECT_EQ(own(), expected);
}

// NPTS is an integer parameter of no bound of its own. One element (or
// none) leaves the pipe no holdup element. The report names the divisor that
// is 0 (the element volume's NPTS - 1 at one element, the element length's
// NPTS at none) and the elements the outlet element's links reach outside 1
// to NPTS. The trees are sent as they stand, their evaluation the host's.
// Below none the pipe has no point either (the points are 0 to NPTS): the
// count is refused and nothing is sent, down to the smallest int, whose
// NPTS - 1 lies beyond the integer range.
TEST_F(PipeIntTest, FewerThanTwoElementsAreSentAsTheyStandAndNamedAndFewerThanNoneRefused) {
  EXPECT_EQ(testing_support::ClassName(*KX_PIPE_INT(true, nullptr).FindProperty("NPTS")), "KX_INTEGERPARAMETER");
  const std::string head = " leaves the pipe no holdup element: ";
  const std::string tail = "; the equations are sent as they stand";
  const struct {
    int n;
    std::string report;
  } cases[] = {
      {1, "NPTS 1" + head +
              "the element volume V_PIPE / (NPTS - 1) divides by zero; the outlet element's links reach element 0, "
              "outside the elements 1 to NPTS" +
              tail},
      {0, "NPTS 0" + head +
              "the element length L / NPTS divides by zero; the outlet element's links reach elements -1 and 0, "
              "outside the elements 1 to NPTS, which are none" +
              tail},
  };
  for (const auto& c : cases) {
    Components(kThree);
    Driven<KX_PIPE_INT> d(PipeOfElements(c.n));
    EXPECT_EQ(d.object->NPTS.v(), c.n);
    EXPECT_TRUE(Diagnosed("B1: " + c.report)) << AllDiagnostics();
    EXPECT_EQ(testing_support::Elements(d.object->NPOINTS.v()).size(), static_cast<std::size_t>(std::max(c.n, 0)));
    const std::vector<std::string> trees = d.Trees();
    EXPECT_EQ(Find(trees, "KX_Eqn47 "), "KX_Eqn47 g47: 20 DV 22 V_PIPE 19 -1(int) NPTS") << c.n;
    EXPECT_EQ(Find(trees, "KX_Eqn48 "), "KX_Eqn48 g48: 20 DX 22 L NPTS") << c.n;
    EXPECT_EQ(Find(trees, "KX_Eqn66 "),
              "KX_Eqn66 g56: 20 F_(" + std::to_string(c.n - 1) + ") F_(" + std::to_string(c.n) + ")")
        << c.n;
  }
  for (int n : {-1, -2147483647, INT_MIN}) {
    Components(kThree);
    Driven<KX_PIPE_INT> d(PipeOfElements(n));
    EXPECT_EQ(d.object->NPTS.v(), n);
    EXPECT_EQ(AllDiagnostics(), "B1: NPTS " + std::to_string(n) +
                                    " gives the pipe no point (the points are 0 to NPTS): the count is refused and the "
                                    "pipe sends none of its own equations\n");
    EXPECT_EQ(d.Equations(), 0) << n;
    EXPECT_EQ(d.object->m_kx.localEquations, 0) << n;
  }
  Components(kThree);
  Driven<KX_PIPE_INT> two(PipeOfElements(2));
  EXPECT_EQ(two.object->NPTS.v(), 2);
  EXPECT_EQ(AllDiagnostics(), "");
  const std::vector<std::string> trees = two.Trees();
  EXPECT_EQ(Find(trees, "KX_Eqn47 "), "KX_Eqn47 g47: 20 DV 22 V_PIPE 19 -1(int) NPTS");
  EXPECT_EQ(Find(trees, "KX_Eqn66 "), "KX_Eqn66 g56: 20 F_(1) F_(2)");
}

// The Parts' figures per phase family, for N elements and C components in
// every component list (the pipe's, the ports' and the submodels').
int FigureOfInletAndGeometry(const std::string& phases, int n, int c) {
  const int family = phases == "Vapor-Only"            ? 5 + c
                     : phases == "Liquid-Only"         ? 4 + c
                     : phases == "Vapor-Liquid"        ? 11 + 3 * c
                     : phases == "Vapor-Liquid-Liquid" ? 15 + 4 * c
                                                       : 0;
  return family + 5 + n + 1 + c + 1 + (phases == "Liquid-Only" ? 3 : 1);
}
// Equations and one-equation calls; `duties` the statements of groups 69 and 70.
int FigureOfBalancesAndEnergy(const std::string& phases, int n, int c, int duties) {
  const bool named =
      phases == "Vapor-Only" || phases == "Liquid-Only" || phases == "Vapor-Liquid" || phases == "Vapor-Liquid-Liquid";
  int figure = 0;
  if (named) figure += (n - 1) * (c + 1) + (n - 1) * c + (n - 1);  // groups 55, 58, 68
  figure += 1 + c + n + n;                                         // groups 56, 57, 62, 65 to 67
  if (phases == "Vapor-Only") figure += 2 * (n - 1) + 2 + 2 * n;
  if (phases == "Liquid-Only") figure += 2 * (n - 1) + 2 + 3 * n;
  if (phases == "Vapor-Liquid") figure += 4 * (n - 1) + 2 * (n - 1) + 2 + 3 * n;
  if (phases == "Vapor-Liquid-Liquid") figure += 6 * (n - 1) + 4 * (n - 1) + 6 + 7 * n + c;
  figure += phases == "Liquid-Only" ? n : 3;  // groups 63 or 64
  return figure + duties;
}
int FigureOfElementProperties(const std::string& phases, int n, int c) {
  if (phases == "Vapor-Only" || phases == "Liquid-Only") return n * (5 + c) + 3 + n + 1 + n + 2 + 2 * n;
  if (phases == "Vapor-Liquid") return n * (11 + 3 * c) + 3 + n + 1 + n + 3 + 3 * n;
  if (phases == "Vapor-Liquid-Liquid") return n * (17 + 5 * c) + n + 3 + n + 1 + n + 3 + 3 * n;
  return 3 + n;
}
int FigureOfPressureProfile(int n, int c) { return 23 + 23 * n + c; }

TEST_F(PipeIntTest, EquationCountsPerPhaseCaseAndElementCount) {
  const char* phases[] = {"Vapor-Only", "Liquid-Only", "Vapor-Liquid", "Vapor-Liquid-Liquid", "Liquid-FreeWater"};
  for (const char* phase : phases)
    for (int n : {2, 3, 10}) {
      Components(kThree);
      Driven<KX_PIPE_INT> d(PipeOfElements(n, {{"VALIDPHASES", phase}, {"HTOPT", "Adiabatic"}}));
      const int c = 3;
      const int figure = FigureOfInletAndGeometry(phase, n, c) + FigureOfBalancesAndEnergy(phase, n, c, n) +
                         FigureOfElementProperties(phase, n, c) + FigureOfPressureProfile(n, c);
      EXPECT_EQ(d.object->m_kx.localEquations, figure) << phase << " " << n;
      EXPECT_EQ(d.Equations(), d.object->m_kx.localEquations) << phase << " " << n;  // announced as sent
      EXPECT_EQ(AllDiagnostics(), "") << phase << " " << n;
    }
  // Ten elements: the figures of the Parts' edge cases.
  Components(kThree);
  Driven<KX_PIPE_INT> liquid(PipeOfElements(10, {{"VALIDPHASES", "Liquid-Only"}}));
  const std::vector<std::string> labels = liquid.Labels();
  EXPECT_EQ(Count(labels, "KX_Eqn60"), 8 * 3);
  EXPECT_EQ(Count(labels, "KX_Eqn122"), 9);
  EXPECT_EQ(Count(labels, "KX_Eqn120"), 10);
  EXPECT_EQ(Count(labels, "KX_Eqn135"), 10);
  EXPECT_EQ(Count(labels, "KX_Eqn73"), 1);
  EXPECT_EQ(Count(labels, "KX_Eqn75"), 8);
}

// Over every phase case and heat option: the labels KX_Eqn1 to KX_Eqn284
// in the groups 1 to 105, 22 of them procedure calls; the statements that
// give each element's duty Q_ as the heat options choose them: with
// "Thermal", a heat flux and no ambient transfer both the flux and the
// required duty, with "Thermal" and neither none at all.
TEST_F(PipeIntTest, LabelsGroupsAndCallsOverEveryOption) {
  const char* phases[] = {"Vapor-Only", "Liquid-Only", "Vapor-Liquid", "Vapor-Liquid-Liquid", "Solid-Only"};
  const struct {
    const char* option;
    const char* ambient;
    const char* flux;
    std::set<std::string> duties;  // the statements sent for each element's duty
  } heat[] = {{"Adiabatic", "Yes", "Yes", {"KX_Eqn135"}},
              {"Linear temperature profile", "No", "No", {"KX_Eqn135"}},
              {"Constant temperature", "No", "Yes", {"KX_Eqn135"}},
              {"Thermal", "Yes", "Yes", {"KX_Eqn132"}},
              {"Thermal", "Yes", "No", {"KX_Eqn133"}},
              {"Thermal", "No", "Yes", {"KX_Eqn134", "KX_Eqn135"}},
              {"Thermal", "No", "No", {}}};
  std::set<std::string> equations, calls;
  std::set<int> groups;
  for (const char* phase : phases)
    for (const auto& h : heat) {
      Components(kThree);
      Driven<KX_PIPE_INT> d(
          PipeOfElements(3, {{"VALIDPHASES", phase}, {"HTOPT", h.option}, {"HTSPEC", h.ambient}, {"HFLUX", h.flux}}));
      const std::string trace = std::string(phase) + ", " + h.option + " " + h.ambient + " " + h.flux;
      std::set<std::string> duties;
      for (const std::string& t : d.Trees()) {
        const std::string label = t.substr(0, t.find(' '));
        const int group = std::stoi(t.substr(t.find(" g") + 2));
        groups.insert(group);
        if (group == 69 || group == 70) duties.insert(label);
        (t.find(" - Ostrel.") != std::string::npos || t.find(" - Tessaly.") != std::string::npos ||
                 t.find(" - tessaly.") != std::string::npos
             ? calls
             : equations)
            .insert(label);
      }
      EXPECT_EQ(duties, h.duties) << trace;
      const std::vector<std::string> labels = d.Labels();
      for (const std::string& duty : h.duties) EXPECT_EQ(Count(labels, duty), 3) << trace << " " << duty;
      EXPECT_EQ(AllDiagnostics(), "") << trace;
    }
  EXPECT_EQ(calls, (std::set<std::string>{"KX_Eqn119", "KX_Eqn121", "KX_Eqn122", "KX_Eqn124", "KX_Eqn125", "KX_Eqn135",
                                          "KX_Eqn184", "KX_Eqn196", "KX_Eqn198", "KX_Eqn200", "KX_Eqn202", "KX_Eqn204",
                                          "KX_Eqn205", "KX_Eqn207", "KX_Eqn208", "KX_Eqn209", "KX_Eqn210", "KX_Eqn211",
                                          "KX_Eqn212", "KX_Eqn214", "KX_Eqn216", "KX_Eqn278"}));
  EXPECT_EQ(equations.size(), 262u);
  for (int k = 1; k <= 284; ++k) {
    const std::string label = "KX_Eqn" + std::to_string(k);
    EXPECT_TRUE(equations.count(label) + calls.count(label) == 1) << label;
  }
  EXPECT_EQ(groups.size(), 105u);
  EXPECT_EQ(*groups.begin(), 1);
  EXPECT_EQ(*groups.rbegin(), 105);
}

TEST_F(PipeIntTest, TheVapourPipeCallsItsProceduresAtTheirSites) {
  Components({"WATER"});
  Driven<KX_PIPE_INT> d(PipeOfElements(2, {{"VALIDPHASES", "Vapor-Only"}, {"HTOPT", "Adiabatic"}}));
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{
                           "KX_Eqn124 g64 KXProc_PDIVIDE site 156152632 mode 20 eq1",
                           "KX_Eqn125 g64 KXProc_PQSPEC site 156153272 mode 5 eq1",
                           "KX_Eqn135 g70 KXProc_PQSPEC site 156153080 mode 5 eq1",
                           "KX_Eqn135 g70 KXProc_PQSPEC site 156153080 mode 5 eq1",
                           "KX_Eqn196 g77 KXProc_PVISC_VAP site 156159416 mode 0 eq1",
                           "KX_Eqn198 g77 KXProc_PVISC_VAP site 156159928 mode 0 eq1",
                           "KX_Eqn198 g77 KXProc_PVISC_VAP site 156159928 mode 0 eq1",
                           "KX_Eqn209 g78 KXProc_PSURF_TENS site 156158968 mode 0 eq1",
                           "KX_Eqn211 g79 KXProc_PSURF_TENS site 156162040 mode 0 eq1",
                           "KX_Eqn211 g79 KXProc_PSURF_TENS site 156162040 mode 0 eq1",
                           "KX_Eqn214 g81 KXProc_PPIPCBR site 156162232 mode 0 eq1",
                           "KX_Eqn216 g82 KXProc_PPIPCBR site 156161720 mode 0 eq1",
                           "KX_Eqn216 g82 KXProc_PPIPCBR site 156161720 mode 0 eq1",
                           "KX_Eqn278 g99 KXProc_PPSONIC site 156166328 mode 10 eq1",
                           "KX_Eqn278 g99 KXProc_PPSONIC site 156166328 mode 10 eq1",
                       }));
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PipeIntTest, TreesAsStated) {
  Components({"WATER", "METHANOL"});
  Driven<KX_PIPE_INT> d(PipeOfElements(
      3, {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"HTOPT", "Thermal"}, {"HTSPEC", "Yes"}, {"HFLUX", "Yes"}}));
  const std::vector<std::string> trees = d.Trees();
  for (const char* expected : {
           "KX_Eqn45 g45: 20 AREA_PIPE 21 0.25 21 21 PI DIAM DIAM",
           "KX_Eqn48 g48: 20 DX 22 L NPTS",
           "KX_Eqn49 g49: 1 L_PROF(0)",
           "KX_Eqn50 g50: 20 L_PROF(1) 21 DX idx(1)",
           "KX_Eqn56 g53: 19 P_DROPIN 20 P_(0) IN_F.P",
           "KX_Eqn62 g55: 19 21 $B1.MC_(1,METHANOL) 22 3600(int) TIMESCALER 20 21 F_(1) Z_(1,METHANOL) 21 F_IN "
           "Z_IN(METHANOL)",
           "KX_Eqn63 g55: 20 M_(1) 44 MC_(1,METHANOL) MC_(1,WATER) 0",
           "KX_Eqn115 g61: 20 1 21 RHOL_(1) 19 22 BETA_(1) RHOL1_(1) 22 20 1(int) BETA_(1) RHOL2_(1)",
           "KX_Eqn123 g64: 15 19 20 IN_F.H H_(0) H_DIFF",
           "KX_Eqn128 g67: 15 19 20 21 F_(2) H_(2) 21 F_(3) H_(3) Q_(3)",
           "KX_Eqn131 g68: 19 E_(1) 20 21 21 UCF13 P_(1) V_(1) 19 21 ML_(1) HL_(1) 21 MV_(1) HV_(1)",
           "KX_Eqn132 g69: 20 Q_(1) 19 21 21 UCF6 U 21 21 PI DIAM 21 DX 20 19 TAMB_IN 21 22 idx(1) NPTS 20 TAMB_OUT "
           "TAMB_IN T_(1) 21 0.001 21 21 UCF6 QAD DX",
           "KX_Eqn213 g80: 20 21 0.0010001100121013312 21 REYNO_(0) VISMX_(0) 21 21 RHO_(0) MW_(0) 21 VEL_(0) DIAM",
           "KX_Eqn217 g83: 20 PCALC_(0).P_OUT P_(1)",
           "KX_Eqn231 g85: 20 PCALC_(0).MWV MWV_(0)",
           "KX_Eqn243 g92: 20 PCALC_(0).DP_ACC DP_ACC_(0)",
           "KX_Eqn245 g94: 20 PCALC_(3).P_OUT P_(3)",
           "KX_Eqn272 g96: 19 P_(1) 20 P_DROP_(0) P_(0)",
           "KX_Eqn273 g97: 20 P_DROP_(0) 19 19 DP_FR_(0) DP_ELV_(0) DP_ACC_(0)",
           "KX_Eqn274 g98: 19 P_(2) 20 P_DROP_(1) P_(1)",
           "KX_Eqn277 g99: 20 21 ERO_VEL_(1) 35 RHOM_(1) CERO_VEL",
           "KX_Eqn284 g105: 20 1 21 OUT_P.V RHO_(3)",
       })
    EXPECT_EQ(Find(trees, std::string(expected).substr(0, std::string(expected).find(' ') + 1)), expected);
  const std::vector<std::string> announced = d.Announced();
  EXPECT_EQ(Find(announced, "KX_Eqn132 "), "KX_Eqn132 g69 nz15");
  EXPECT_EQ(Find(announced, "KX_Eqn45 "), "KX_Eqn45 g45 nz4");
  EXPECT_EQ(Find(announced, "KX_Eqn182 "), "KX_Eqn182 g71 nz5");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PipeIntTest, SumsOverTheComponents) {
  Driven<KX_PIPE_INT> d(PipeOfElements(3));
  KX_PIPE_INT& p = *d.object;
  const double z[3][3] = {{0.2, 0.3, 0.5}, {0.1, 0.1, 0.7}, {0.0, 0.0, 0.0}};
  for (int i = 1; i <= 3; ++i)
    for (int k = 0; k < 3; ++k) {
      (*p.Z_)(i, kThree[k].c_str()).SetNumericValue(z[i - 1][k]);
      (*p.MC_)(i, kThree[k].c_str()).SetNumericValue(10 * i + k);
    }
  EXPECT_DOUBLE_EQ(p.Sigma156256208(), 1.0);
  EXPECT_DOUBLE_EQ(p.Sigma156257456(), 10 + 11 + 12);
  KX_IntegerSetIter i(p.NPOINTS.v());
  ASSERT_TRUE(i.Next());
  EXPECT_DOUBLE_EQ(p.Sigma156256752(i), p.Sigma156256208());
  ASSERT_TRUE(i.Next());
  EXPECT_DOUBLE_EQ(p.Sigma156256752(i), 0.9);
  EXPECT_DOUBLE_EQ(p.Sigma156258544(i), 20 + 21 + 22);
  // The total holdup of element 1 is that sum, sent as a run.
  (*p.M_)(1).SetNumericValue(33.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn63"), 0.0);
  (*p.M_)(1).SetNumericValue(34.0);
  EXPECT_DOUBLE_EQ(ResidualOf(p, "KX_Eqn63"), 1.0);
}

}  // namespace

namespace {

// Water at 998.031 kg/m3 (55.4 kmol/m3 of 18.015 kg/kmol), 1 cP, at 1 m/s
// through 100 m of 0.1 m pipe with 45 um roughness rising at 0.1 rad, in
// ten elements of 10 m. Each element's drop is Darcy-Weisbach with
// Churchill's friction factor plus the elevation term rho g dx sin(angle),
// as python3-fluids gives them:
//   /usr/bin/python3 -c "from math import pi, sin; from fluids.friction import one_phase_dP; rho=55.4*18.015;
//   print(repr(one_phase_dP(m=rho*pi*0.1**2/4, rho=rho, mu=1e-3, D=0.1, roughness=4.5e-5, L=10.0,
//   Method='Churchill_1977')/1e5)); print(repr(rho*9.80665*10.0*sin(0.1)/1e5))"
// and the Darcy friction factor at the pipe's Reynolds number (the viscosity
// in cP over 999.89):
//   /usr/bin/python3 -c "from fluids.friction import Churchill_1977; rho=55.4*18.015;
//   print(repr(Churchill_1977(rho*1*0.1/(0.0010001100121013312*1), 4.5e-4)))"
struct WaterReference {
  double friction;   // bar per element
  double elevation;  // bar per element
  double factor;     // Darcy friction factor
};
const WaterReference kWater = {0.010083250810297801, 0.09771036625815341, 0.020206584434616284};

}  // namespace

// The state of a steady water flow set point by point from the reference:
// each pressure-drop element's own equations (its friction routine over
// the pipe's DX among them), the pipe's friction factors, its links to the
// elements and its pressure profile all hold at it, so the profile falls by
// the reference drop element by element. (The solved pipes are reference
// cases: tests/reference/piping.cases.)
TEST_F(PipeIntTest, WaterPressureProfileIsDarcyWeisbachWithChurchillAndElevationPerElement) {
  using Vars = std::initializer_list<KX_VarParam*>;
  const int n = 10;
  const double rho = 55.4, mw = 18.015, inlet = 5.0, angle = 0.1, sigma = 0.072;
  const double drop = kWater.friction + kWater.elevation;
  Components({"WATER"});
  Settings s = PipeOfElements(n, {{"VALIDPHASES", "Liquid-Only"}, {"HLDTYP", "Homogeneous"}, {"FRICTYP", "Churchill"}});
  Fix(s, "L", 100.0);
  Fix(s, "DIAM", 0.1);
  Fix(s, "RUFF", 4.5e-5);
  Fix(s, "EFF", 1.0);
  Fix(s, "ANGLE", angle);
  Driven<KX_PIPE_INT> d(s);
  ASSERT_EQ(AllDiagnostics(), "");
  KX_PIPE_INT& p = *d.object;
  auto set = [](KX_VarParam& v, double x) { v.SetNumericValue(x); };
  set(p.DX, 10.0);
  set(p.RELRUF, 4.5e-4);
  const double reynolds = rho * mw * 1.0 * 0.1 / (0.0010001100121013312 * 1.0);
  for (int k = 0; k <= n; ++k) {
    set((*p.P_)(k), inlet - k * drop);
    for (KX_VarParam* v : Vars{&(*p.VEL_)(k), &(*p.VISL_)(k), &(*p.VISMX_)(k), &(*p.LFVOL_)(k)}) set(*v, 1.0);
    for (KX_VarParam* v : Vars{&(*p.RHO_)(k), &(*p.RHOL_)(k)}) set(*v, rho);
    set((*p.MW_)(k), mw);
    set((*p.SIGMA1_)(k), sigma);
    set((*p.REYNO_)(k), reynolds);
    set((*p.FTP_)(k), kWater.factor);
    set((*p.DP_FR_)(k), kWater.friction);
    set((*p.DP_ELV_)(k), kWater.elevation);
    set((*p.DP_ACC_)(k), 0.0);
    set((*p.P_DROP_)(k), drop);
    KX_PIPEPRESCALC& e = (*p.PCALC_)(k);
    set(e.P_OUT, inlet - std::min(k + 1, n) * drop);
    for (KX_VarParam* v : Vars{&e.VEL, &e.VISL, &e.VISG, &e.VISMX, &e.LFVOL, &e.ML_FAC}) set(*v, 1.0);
    for (KX_VarParam* v : Vars{&e.RHOL, &e.RHOV}) set(*v, rho);
    for (KX_VarParam* v : Vars{&e.MWL, &e.MWV}) set(*v, mw);
    for (KX_VarParam* v : Vars{&e.RHOML, &e.RHOMV, &e.RHOM}) set(*v, rho * mw);
    set(e.SIGMA1, sigma);
    set(e.REYNO, reynolds);
    set(e.FTP, kWater.factor);
    for (KX_VarParam* v : Vars{&e.DP_FRIC_C, &e.DP_FR}) set(*v, kWater.friction);
    set(e.DP_ELV, kWater.elevation);
    set(e.DP_ACC, 0.0);
    // Every equation of the element holds: its routine's friction drop
    // over the pipe's DX and its elevation drop.
    for (const auto& r : e.EvaluateResiduals()) {
      EXPECT_TRUE(r.ok) << k << " " << r.label;
      EXPECT_NEAR(r.value, 0.0, 1e-9) << k << " " << r.label;
    }
  }
  // The element length, the Reynolds numbers, the links to the elements
  // and the pressure profile.
  EXPECT_NEAR(ResidualOf(p, "KX_Eqn48"), 0.0, 1e-12);
  for (int k = 213; k <= 275; ++k) {
    const std::string label = "KX_Eqn" + std::to_string(k);
    for (const auto& r : p.EvaluateResiduals())
      if (r.label == label) {
        EXPECT_TRUE(r.ok) << label;
        EXPECT_NEAR(r.value, 0.0, 1e-9) << label;
      }
  }
  EXPECT_NEAR(inlet - (*p.P_)(n).v(), 10 * drop, 1e-12);
  // A profile falling ten per cent faster does not hold.
  set((*p.P_)(2), inlet - 2.1 * drop);  // the first pass of KX_Eqn274
  EXPECT_GT(std::fabs(ResidualOf(p, "KX_Eqn274")), 0.009);
}

namespace {

// 2000 kmol/h of water at 25 C and 5 bar through 100 m of 0.1 m pipe rising
// at 0.1 rad, in ten elements: the settings of the reference case
// WaterDistributedPipeProfile (tests/reference/piping.cases), with a heat
// option of the test's choice.
Settings WaterPipe(Settings heat) {
  Settings s =
      PipeOfElements(10, {{"VALIDPHASES", "Liquid-Only"}, {"HLDTYP", "Homogeneous"}, {"FRICTYP", "Churchill"}});
  s.insert(s.end(), heat.begin(), heat.end());
  const std::pair<const char*, double> fixed[] = {
      {"L", 100.0},        {"DIAM", 0.1},    {"RUFF", 4.5e-5},     {"ANGLE", 0.1}, {"EFF", 1.0},
      {"CERO_VEL", 100.0}, {"IN_F.F", 2000}, {"IN_F.Z(WATER)", 1}, {"IN_F.T", 25}, {"IN_F.H", -0.2856059975},
      {"IN_F.P", 5},       {"IN_F.FRAC", 1}};
  for (const auto& f : fixed) Fix(s, f.first, f.second);
  return s;
}

}  // namespace

// "Thermal" with neither ambient heat transfer nor a heat flux: no statement
// gives an element's duty, so the stand-in's solve refuses the pipe as not
// square, one equation short per element, and names every duty among the
// variables left undetermined. The user fixes the duties (no heat here) and
// the pipe solves to the reference's adiabatic profile.
TEST_F(PipeIntTest, ThermalWithoutHeatTransferLeavesEachDutyToTheUser) {
  Components({"WATER"});
  const Settings heat = {{"HTOPT", "Thermal"}, {"HTSPEC", "No"}, {"HFLUX", "No"}};
  Driven<KX_PIPE_INT> open(WaterPipe(heat));
  open.Solve();
  ASSERT_EQ(open.result.status, kvt::SolveStatus::NotSquare) << open.Describe();
  EXPECT_EQ(open.result.freeVariables - open.result.equations, 10) << open.Describe();
  const std::vector<std::string>& under = open.result.underDetermined.variables;
  for (int k = 1; k <= 10; ++k) {
    const std::string duty = "B1.Q_(" + std::to_string(k) + ")";
    EXPECT_NE(std::find(under.begin(), under.end(), duty), under.end()) << duty;
  }
  EXPECT_TRUE(open.result.overDetermined.equations.empty()) << open.Describe();

  kvt::ResetSession();
  Components({"WATER"});
  Settings user = WaterPipe(heat);
  for (int k = 1; k <= 10; ++k) Fix(user, "Q_(" + std::to_string(k) + ")", 0.0);
  Driven<KX_PIPE_INT> fixed(user);
  fixed.Solve();
  ASSERT_TRUE(fixed.result.Converged()) << fixed.Describe();
  // P_(10) of WaterDistributedPipeProfile (python3-fluids, its command there).
  EXPECT_NEAR(Solved(fixed.result, "B1.P_(10)"), 3.8690300477195905, 4e-7);
  EXPECT_EQ(AllDiagnostics(), "");
}
