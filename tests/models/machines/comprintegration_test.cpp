// The compression-path integration: its members and option types, the
// integration points and property submodels its assignments call for, the
// refused interval counts, the equation counts and labels of every phase
// case, step and method, the trees of the composite equations, its numeric
// sum, and the polytropic head of air solved against the closed form and
// the direct method's trapezoid recursion.
#include "models/machines/comprintegration.h"

#include <cmath>
#include <map>
#include <set>

#include "kvt_components.h"
#include "members/links.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// A compressor as the integration needs it: the members its external
// members name, with the suction and discharge states from two vapour
// property submodels at the compressor's temperatures, pressures and feed,
// and the integration itself as "B1".
// clang-format off
#define KX_FIXCOMPRESSOR_MEMBERS(x)                                 \
  x(Member, KX_ENTH_MOL, H_IN)                                      \
  x(Member, KX_ENTH_MOL, H_OUT)                                     \
  x(Member, KX_MOLWEIGHT, MW)                                       \
  x(Member, KX_PRESSURE, P_IN)                                      \
  x(Member, KX_PRESSURE, P_OUT)                                     \
  x(Member, KX_FRACTION, PEFF)                                      \
  x(Member, KX_HEAD, POLYHEAD)                                      \
  x(Member, KX_DENS_MOL, RHO_IN)                                    \
  x(Member, KX_DENS_MOL, RHO_OUT)                                   \
  x(Member, KX_TEMPERATURE, T_IN)                                   \
  x(Member, KX_TEMPERATURE, T_OUT)                                  \
  x(Member, KX_STRINGPARAMETER, VALIDPHASES)                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))        \
  x(Member, KX_PROPS_VAPOR, SUCTION)                                \
  x(Member, KX_PROPS_VAPOR, DISCHARGE)                              \
  x(Member, KX_COMPRINTEGRATION, B1)
// clang-format on
class KX_FIXCOMPRESSOR : public KX_GENERICMODEL {
  KX_FRAME(KX_FIXCOMPRESSOR, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};

}  // namespace

KX_FRAME_DEFINE(KX_FIXCOMPRESSOR, Model, "FIXCOMPRESSOR")

void KX_FIXCOMPRESSOR::Assignments(kx::Assigner&) {}

void KX_FIXCOMPRESSOR::Equations(kx::EqnSink& s) {
  using namespace kx;
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  auto state = [&](int g, KX_PROPS_VAPOR& v, KX_VarParam& t, KX_VarParam& p, KX_VarParam& h, KX_VarParam& rho) {
    s.Eq(g, "STATE_T", v.T - t);
    s.Eq(g, "STATE_P", v.P - p);
    for (KX_StringSetIter c(components); c.Next();) s.Eq(g, "STATE_Y", v.Y(c.v()) - (*Z)(c.v()));
    s.Eq(g, "STATE_H", h - v.HV);
    s.Eq(g, "STATE_RHO", rho - v.RHOV);
  };
  state(1, SUCTION, T_IN, P_IN, H_IN, RHO_IN);
  state(2, DISCHARGE, T_OUT, P_OUT, H_OUT, RHO_OUT);
  s.Eq(3, "STATE_MW", MW - SUCTION.MWV);
}

namespace {

class ComprIntegrationTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Components({"NITROGEN", "OXYGEN", "WATER"});
  }
  static void Components(const std::vector<std::string>& names) {
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, names);
  }
};

// The integration driven inside the compressor; settings of the
// integration's own members are written "B1.NAME".
struct Path {
  KX_FIXCOMPRESSOR compressor{true, nullptr};
  std::unique_ptr<Driven<KX_COMPRINTEGRATION>> d;
  explicit Path(const Settings& settings) {
    d.reset(new Driven<KX_COMPRINTEGRATION>(compressor, compressor.B1, settings));
  }
  KX_COMPRINTEGRATION& m() { return compressor.B1; }
};

Settings Phases(const char* phases, Settings more = {}) {
  more.insert(more.begin(), {"VALIDPHASES", phases});
  return more;
}

std::string Find(const std::vector<std::string>& lines, const std::string& head) {
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) return l;
  return "(no " + head + ")";
}

}  // namespace

// ---------------------------------------------------------------- members

TEST_F(ComprIntegrationTest, MembersInOrderAndTheOptionTypes) {
  KX_COMPRINTEGRATION m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> own = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(own.size(), 110u);
  const std::map<int, std::string> at = {
      {1, "EPS"},
      {8, "UEC4"},
      {9, "H_IN"},
      {20, "VALIDPHASES"},
      {21, "Z"},
      {22, "INTEGRATIONSTEP"},
      {24, "NINTERVALS"},
      {26, "NINTVL"},
      {29, "PRES"},
      {44, "ZC"},
      {47, "HEAD"},
      {74, "DELP"},
      {78, "Y"},
      {86, "Y_OUT"},
      {98, "LF2"},
      {99, "KX_PVAP_SET1"},
      {100, "KX_PVAP_SET2"},
      {101, "PVAP"},
      {108, "KX_PFLASH3_SET1"},
      {110, "PFLASH3"},
  };
  for (const auto& p : at) EXPECT_EQ(own[static_cast<std::size_t>(p.first - 1)], p.second) << p.first;
  // Descriptions as the system gives them, trailing blanks and all.
  EXPECT_EQ(DescriptionOf(m, "RHOL"), "Liquid molar density at integration points ");
  EXPECT_EQ(DescriptionOf(m, "HEAD"), "Head across integration intervals ");
  EXPECT_EQ(DescriptionOf(m, "ZC"), "Compresibility factor in integration intervals");
  EXPECT_EQ(DescriptionOf(m, "T_MAX"), "Temperature upper limit (C)");
  EXPECT_EQ(DescriptionOf(m, "VF_OUT"), "-");
  EXPECT_EQ(DescriptionOf(m, "POLYHEAD"), "-");
  EXPECT_EQ(DescriptionOf(m, "NINTERVALS"), "Number of intervals in piecewise integration");
  // No ports: every member has direction 0.
  for (KX_Containable* x : m.Properties()) EXPECT_EQ(x->RegisteredDirection(), KX_DirNone) << x->Name();

  EXPECT_STREQ(KX_COMPRINTEGRATION::KX_ContainerId(), "Model COMPRINTEGRATION\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model comprintegration\tv10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("COMPRINTEGRATION"));

  struct Option {
    KX_STRINGPARAMETER* option;
    const char* defaultText;
    std::vector<std::string> valid;
  };
  for (const Option& o : {Option{&m.INTEGRATIONSTEP, "Equal DelP", {"Equal DelP", "Equal PRatio"}},
                          Option{&m.INTEGRATIONMETHOD, "Direct Method", {"Direct Method", "N Method"}}}) {
    EXPECT_EQ(o.option->VALID().v().Strings(), o.valid);
    EXPECT_STREQ(o.option->v(), o.defaultText);
    EXPECT_EQ(&o.option->KX_DefaultVALUE(), &o.option->KX_DefaultVALUE());
  }
  // The option types' link instances: a default object with the default
  // text, and the identity of the string parameter they are built on.
  KX_Virtual<KX_COMPRINTEGRATIONMETHOD_COMPRINTEGRATION> method;
  std::unique_ptr<KX_Type> made(method.NewDefaultVirtual());
  ASSERT_NE(dynamic_cast<KX_COMPRINTEGRATIONMETHOD_COMPRINTEGRATION*>(made.get()), nullptr);
  EXPECT_STREQ(static_cast<KX_STRINGPARAMETER&>(*made).v(), "Direct Method");
  KX_External<KX_COMPRINTEGRATIONSTEP_COMPRINTEGRATION> step;
  EXPECT_STREQ(step.ExternalTypeName(), KX_STRINGPARAMETER::KX_ContainerId());
  EXPECT_EQ(AllDiagnostics(), "");
}

// ---------------------------------------------------------------- assignments

TEST_F(ComprIntegrationTest, DefaultsPlaceOneSubmodelPerInteriorPoint) {
  Path p(Phases("Vapor-Liquid"));
  ASSERT_EQ(AllDiagnostics(), "");
  KX_COMPRINTEGRATION& m = p.m();
  EXPECT_EQ(Elements(m.NPOINTS.v()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Elements(m.NINTVL.v()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Elements(m.KX_PFLASH2_SET1.v()), std::vector<int>{1});
  for (KX_INTEGERSET* set : {&m.KX_PVAP_SET1, &m.KX_PFLASH2W_SET1, &m.KX_PFLASH3_SET1})
    EXPECT_EQ(Elements(set->v()), std::vector<int>{}) << set->Name();
  for (KX_INTEGERSET* set : {&m.KX_PVAP_SET2, &m.KX_PFLASH2_SET2, &m.KX_PFLASH2W_SET2, &m.KX_PFLASH3_SET2})
    EXPECT_EQ(Elements(set->v()), (std::vector<int>{2, 3, 4, 5})) << set->Name();
  // "Equal Delp" is taken as the valid "Equal DelP".
  EXPECT_STREQ(m.INTEGRATIONSTEP.v(), "Equal DelP");
  EXPECT_EQ(LastAssignment("H.B1.INTEGRATIONSTEP")->statement, 17);
  EXPECT_EQ(m.PRATIOSTEP.SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ(m.PRATIOSTEP.v(), 1.25);
  EXPECT_NE(m.PRATIOLASTSTEP.SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ(m.PRATIOLASTSTEP.v(), 1.375);
  EXPECT_DOUBLE_EQ((*m.TEMP)(6).UPPER().v(), 9726.85);
  EXPECT_DOUBLE_EQ((*m.TEMP)(1).LOWER().v(), -253.15);
  EXPECT_EQ(CountStatement(25), 6);
  EXPECT_EQ(CountStatement(26), 6);
  // Pass 0 and pass 1 of the internal index sets, each set once per pass.
  EXPECT_EQ(CountStatement(9), 2);
  EXPECT_EQ(CountStatement(16), 2);
}

TEST_F(ComprIntegrationTest, ValidPhasesChooseTheSubmodelArrayIgnoringCase) {
  struct Case {
    const char* phases;
    std::vector<int> pvap, pflash2, pflash2w, pflash3;
  };
  const std::vector<int> one{1}, none{};
  for (const Case& k :
       {Case{"vapor-only", one, none, none, none}, Case{"VAPOR-LIQUID", none, one, none, none},
        Case{"Vapor-Liquid-FreeWater", none, none, one, none}, Case{"vapor-liquid-liquid", none, none, none, one},
        Case{"Liquid-Only", none, none, none, none}}) {
    Components({"NITROGEN", "OXYGEN", "WATER"});
    Path p(Phases(k.phases));
    KX_COMPRINTEGRATION& m = p.m();
    EXPECT_EQ(Elements(m.KX_PVAP_SET1.v()), k.pvap) << k.phases;
    EXPECT_EQ(Elements(m.KX_PFLASH2_SET1.v()), k.pflash2) << k.phases;
    EXPECT_EQ(Elements(m.KX_PFLASH2W_SET1.v()), k.pflash2w) << k.phases;
    EXPECT_EQ(Elements(m.KX_PFLASH3_SET1.v()), k.pflash3) << k.phases;
    EXPECT_EQ(AllDiagnostics(), "") << k.phases;
  }
}

// NINTERVALS is an integer parameter of no bound of its own. With no
// interval the inlet and outlet would fall on point 1 and the last step of
// "Equal PRatio" would name the missing point 0 (with fewer the points' set
// is empty): such a count is refused and named, and the path sends no
// equation; its sets keep the ranges the count gives them.
TEST_F(ComprIntegrationTest, FewerThanOneIntervalIsRefused) {
  EXPECT_EQ(testing_support::ClassName(*KX_COMPRINTEGRATION(true, nullptr).FindProperty("NINTERVALS")),
            "KX_INTEGERPARAMETER");
  for (int n : {0, -2}) {
    Components({"NITROGEN", "OXYGEN", "WATER"});
    Path p(Phases("Vapor-Liquid", {{"B1.INTEGRATIONSTEP", "Equal PRatio"}, {"B1.NINTERVALS", std::to_string(n)}}));
    EXPECT_EQ(p.m().NINTERVALS.v(), n);
    EXPECT_TRUE(Diagnosed("B1: NINTERVALS " + std::to_string(n) + " is refused")) << AllDiagnostics();
    EXPECT_FALSE(Diagnosed("no element")) << AllDiagnostics();
    EXPECT_EQ(Elements(p.m().NPOINTS.v()).size(), n == 0 ? 1u : 0u) << n;
    for (const std::string& label : p.d->Labels()) EXPECT_EQ(label.rfind("KX_Eqn", 0), std::string::npos) << label;
  }
  // One interval: two points, no interior point, no submodel, and the last
  // step alone closes the path.
  Components({"NITROGEN", "OXYGEN", "WATER"});
  Path one(Phases("Vapor-Liquid", {{"B1.INTEGRATIONSTEP", "equal pratio"}, {"B1.NINTERVALS", "1"}}));
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Elements(one.m().NPOINTS.v()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Elements(one.m().KX_PFLASH2_SET2.v()), std::vector<int>{});
  const auto labels = one.d->Labels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "KX_Eqn31"), 0);
  EXPECT_EQ(Find(one.d->Trees(), "KX_Eqn32 "), "KX_Eqn32 g6: 20 PRES(2) 21 PRES(1) PRATIOLASTSTEP");
}

// ---------------------------------------------------------------- equations

TEST_F(ComprIntegrationTest, EquationCountsByPhasesStepsMethodsAndSizes) {
  struct Case {
    Settings settings;
    std::vector<std::string> components;
    int equations;
    std::set<std::string> labelsSent;  // among those the case tells apart
  };
  const std::vector<std::string> three = {"NITROGEN", "OXYGEN", "WATER"};
  const Case cases[] = {
      // 8 end links, 28 end phase links, 5 steps, 6 compressibilities,
      // 4 x 21 interior links, 20 interval equations, the total head.
      {Phases("Vapor-Liquid"), three, 152, {"KX_Eqn5", "KX_Eqn30", "KX_Eqn39", "KX_Eqn97", "KX_Eqn103"}},
      {Phases("Vapor-Liquid", {{"B1.INTEGRATIONSTEP", "EQUAL PRATIO"}, {"B1.INTEGRATIONMETHOD", "n method"}}),
       three,
       152,
       {"KX_Eqn5", "KX_Eqn31", "KX_Eqn32", "KX_Eqn39", "KX_Eqn96", "KX_Eqn103"}},
      {Phases("Vapor-Only"), three, 68, {"KX_Eqn30", "KX_Eqn34", "KX_Eqn97"}},
      {Phases("Vapor-Liquid-FreeWater"), three, 194, {"KX_Eqn15", "KX_Eqn30", "KX_Eqn54", "KX_Eqn97", "KX_Eqn113"}},
      {Phases("Vapor-Liquid-Liquid"), three, 194, {"KX_Eqn15", "KX_Eqn30", "KX_Eqn74", "KX_Eqn97", "KX_Eqn113"}},
      {Phases("Liquid-Only"), three, 40, {"KX_Eqn30", "KX_Eqn97"}},
      {Phases("Vapor-Liquid", {{"B1.NINTERVALS", "1"}}), three, 44, {"KX_Eqn5", "KX_Eqn30", "KX_Eqn97", "KX_Eqn103"}},
      // No component: the scalar statements alone.
      {Phases("Vapor-Liquid"), {}, 104, {"KX_Eqn5", "KX_Eqn30", "KX_Eqn39", "KX_Eqn97", "KX_Eqn103"}},
  };
  const std::set<std::string> told = {"KX_Eqn5",  "KX_Eqn15",  "KX_Eqn30", "KX_Eqn31", "KX_Eqn32",
                                      "KX_Eqn34", "KX_Eqn39",  "KX_Eqn54", "KX_Eqn74", "KX_Eqn96",
                                      "KX_Eqn97", "KX_Eqn103", "KX_Eqn113"};
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n++);
    Components(k.components);
    Path p(k.settings);
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(p.d->Equations(), k.equations);
    std::set<std::string> sent;
    for (const auto& l : p.d->Labels())
      if (told.count(l)) sent.insert(l);
    EXPECT_EQ(sent, k.labelsSent);
  }
}

TEST_F(ComprIntegrationTest, LabelsRunInStatementOrderWithTheirGroups) {
  Components({"NITROGEN"});
  Path p(Phases("Vapor-Liquid", {{"B1.NINTERVALS", "2"}}));
  std::vector<std::string> heads;
  for (const auto& t : p.d->Trees()) heads.push_back(t.substr(0, t.find(':')));
  EXPECT_EQ(heads,
            (std::vector<std::string>{
                "KX_Eqn1 g1", "KX_Eqn2 g2", "KX_Eqn3 g3", "KX_Eqn4 g4", "KX_Eqn5 g5", "KX_Eqn6 g5", "KX_Eqn7 g5",
                "KX_Eqn8 g5", "KX_Eqn9 g5", "KX_Eqn10 g5", "KX_Eqn11 g5", "KX_Eqn12 g5", "KX_Eqn13 g5", "KX_Eqn14 g5",
                // point 1 and interval 1
                "KX_Eqn33 g6", "KX_Eqn94 g6", "KX_Eqn95 g6", "KX_Eqn97 g6", "KX_Eqn98 g6",
                // point 2, interior, and interval 2
                "KX_Eqn30 g6", "KX_Eqn33 g6", "KX_Eqn39 g6", "KX_Eqn40 g6", "KX_Eqn41 g6", "KX_Eqn42 g6", "KX_Eqn43 g6",
                "KX_Eqn44 g6", "KX_Eqn45 g6", "KX_Eqn46 g6", "KX_Eqn47 g6", "KX_Eqn48 g6", "KX_Eqn49 g6", "KX_Eqn50 g6",
                "KX_Eqn51 g6", "KX_Eqn52 g6", "KX_Eqn53 g6", "KX_Eqn94 g6", "KX_Eqn95 g6", "KX_Eqn97 g6", "KX_Eqn98 g6",
                // point 3, the outlet
                "KX_Eqn30 g6", "KX_Eqn33 g6", "KX_Eqn99 g7", "KX_Eqn100 g8", "KX_Eqn101 g9", "KX_Eqn102 g10",
                "KX_Eqn103 g11", "KX_Eqn104 g11", "KX_Eqn105 g11", "KX_Eqn106 g11", "KX_Eqn107 g11", "KX_Eqn108 g11",
                "KX_Eqn109 g11", "KX_Eqn110 g11", "KX_Eqn111 g11", "KX_Eqn112 g11", "KX_Eqn128 g12"}));
}

// The composite trees in prefix form (EOp codes, terms by name), and their
// nonzeros one per term occurrence.
TEST_F(ComprIntegrationTest, CompositeTreesAsTheSystemSendsThem) {
  Components({"NITROGEN"});
  Path direct(Phases("Vapor-Liquid", {{"B1.NINTERVALS", "2"}}));
  const auto t = direct.d->Trees();
  const std::string ext = "H.";  // the compressor's members
  const std::vector<std::string> expected = {
      "KX_Eqn1 g1: 20 PRES(1) " + ext + "P_IN",
      "KX_Eqn14 g5: 20 Y(1,NITROGEN) Y_IN(NITROGEN)",
      "KX_Eqn33 g6: 20 21 21 ZC(1) RHO(1) 21 21 UEC4 UCF15 19 TEMP(1) UCF12 21 PRES(1) UCF3",
      "KX_Eqn52 g6: 20 21 RHOV(2) RHOL(2) 21 RHO(2) 19 21 RHOL(2) VF(2) 21 RHOV(2) 20 1(int) VF(2)",
      "KX_Eqn53 g6: 20 H(2) 19 21 VF(2) HV(2) 21 LF(2) HL(2)",
      "KX_Eqn94 g6: 20 N(1) 22 37 19 22 PRES(2) PRES(1) EPS 37 19 22 RHO(2) RHO(1) EPS",
      "KX_Eqn95 g6: 20 21 NR(1) N(1) 19 -1 N(1)",
      "KX_Eqn97 g6: 20 HEAD(1) 21 21 22 21 0.5 UEC4 " + ext +
          "MW 19 21 ZC(1) 19 TEMP(1) UCF12 21 ZC(2) 19 TEMP(2) UCF12 37 19 22 PRES(2) PRES(1) EPS",
      "KX_Eqn98 g6: 20 HEAD(1) 22 21 21 " + ext + "PEFF 20 H(2) H(1) UCF18 " + ext + "MW",
      "KX_Eqn128 g12: 20 " + ext + "POLYHEAD 44 HEAD(1) HEAD(2) 0",
  };
  for (const auto& e : expected) EXPECT_EQ(Find(t, e.substr(0, e.find(':') + 1)), e);

  // The three-phase mixture rules and the N method's head.
  Components({"NITROGEN"});
  Path liquids(Phases("Vapor-Liquid-Liquid", {{"B1.NINTERVALS", "2"}, {"B1.INTEGRATIONMETHOD", "N Method"}}));
  const auto u = liquids.d->Trees();
  for (const auto& e : std::vector<std::string>{
           "KX_Eqn92 g6: 20 21 21 RHOV(2) RHOL1(2) RHOL2(2) 21 RHO(2) 19 19 21 21 RHOL1(2) RHOL2(2) VF(2) 21 21 "
           "RHOV(2) RHOL2(2) LF1(2) 21 21 RHOV(2) RHOL1(2) LF2(2)",
           "KX_Eqn93 g6: 20 H(2) 19 19 21 VF(2) HV(2) 21 LF1(2) HL1(2) 21 LF2(2) HL2(2)",
           "KX_Eqn96 g6: 20 21 HEAD(1) NR(1) 21 21 22 UEC4 " + ext +
               "MW 21 ZC(1) 19 TEMP(1) UCF12 19 -1 24 22 PRES(2) PRES(1) NR(1)",
           "KX_Eqn29 g5: 20 Y(1,NITROGEN) Y_IN(NITROGEN)",
           "KX_Eqn127 g11: 20 Y(3,NITROGEN) Y_OUT(NITROGEN)",
       })
    EXPECT_EQ(Find(u, e.substr(0, e.find(':') + 1)), e);
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(ComprIntegrationTest, TheSumOfTheIntervalHeads) {
  Path p(Phases("Vapor-Only", {{"B1.NINTERVALS", "3"}}));
  KX_COMPRINTEGRATION& m = p.m();
  (*m.HEAD)(1).SetNumericValue(10.0);
  (*m.HEAD)(2).SetNumericValue(20.5);
  (*m.HEAD)(3).SetNumericValue(-4.0);
  EXPECT_DOUBLE_EQ(m.Sigma256787248(), 26.5);
  // The run of "KX_Eqn128" is the same sum.
  p.compressor.POLYHEAD.SetNumericValue(26.5);
  EXPECT_DOUBLE_EQ(ResidualOf(m, "KX_Eqn128"), 0.0);
  p.compressor.POLYHEAD.SetNumericValue(20.0);
  EXPECT_DOUBLE_EQ(ResidualOf(m, "KX_Eqn128"), -6.5);
}

// ---------------------------------------------------------------- solved

namespace {

// Starting values near the path (temperatures rising as the pressure to the
// power 0.33, the ideal gas's densities and enthalpies there), in the
// integration and in its submodels and the discharge state. The N method's
// equations also hold on the isothermal path (N 1, NR 0, no head), which a
// start far from the polytrope can fall into.
void StartNearThePolytrope(Path& path) {
  KX_COMPRINTEGRATION& m = path.m();
  auto state = [](double p, double& t, double& rho, double& h) {
    t = 298.15 * std::pow(p, 0.33) - 273.15;
    rho = 100 * p / (8.314462618 * (t + 273.15));
    h = 29.1746e-6 * (t - 25);
  };
  for (int i = 1; i <= 6; ++i) {
    double p = 1 + 0.6 * (i - 1), t, rho, h;
    state(p, t, rho, h);
    (*m.PRES)(i).SetNumericValue(p);
    (*m.TEMP)(i).SetNumericValue(t);
    (*m.RHO)(i).SetNumericValue(rho);
    (*m.H)(i).SetNumericValue(h);
    (*m.ZC)(i).SetNumericValue(1);
    if (i < 6) {
      (*m.N)(i).SetNumericValue(1.5);
      (*m.NR)(i).SetNumericValue(1.0 / 3);
      (*m.HEAD)(i).SetNumericValue(30);
    }
    if (i > 1 && i < 6) {
      KX_PROPS_VAPOR& e = (*m.PVAP)(1, i);
      e.T.SetNumericValue(t);
      e.P.SetNumericValue(p);
      e.RHOV.SetNumericValue(rho);
      e.HV.SetNumericValue(h);
    }
    if (i == 6) {
      KX_FIXCOMPRESSOR& c = path.compressor;
      for (KX_VarParam* v : {static_cast<KX_VarParam*>(&c.T_OUT), static_cast<KX_VarParam*>(&c.DISCHARGE.T)})
        v->SetNumericValue(t);
      for (KX_VarParam* v : {static_cast<KX_VarParam*>(&c.RHO_OUT), static_cast<KX_VarParam*>(&c.DISCHARGE.RHOV)})
        v->SetNumericValue(rho);
      for (KX_VarParam* v : {static_cast<KX_VarParam*>(&c.H_OUT), static_cast<KX_VarParam*>(&c.DISCHARGE.HV)})
        v->SetNumericValue(h);
      c.DISCHARGE.P.SetNumericValue(p);
    }
  }
}

}  // namespace

// Air (0.79 nitrogen, 0.21 oxygen) compressed from 1 to 4 bar at 25 C along
// the polytrope with exponent n = 1.5: the efficiency that makes the ideal
// gas follow it is eta = n/(n-1) R/Cp. References, printed by
//   /usr/bin/python3 tests/reference/compressor_references.py path 25 1 4 1.5 5
// (closed form by python3-fluids isentropic_work_compression and
// isentropic_T_rise_compression with k = n; the direct method's trapezoid
// recursion over five equal pressure steps coded apart):
//   MW 28.85064 CP 29.1746 PEFF 0.854969317626
//   closed form: HEAD 151.415216471 kJ/kg T_OUT 200.133623644 C
//   direct method, equal steps: HEAD 151.620134802 kJ/kg T_OUT 200.370641371 C error 0.00135335
TEST_F(ComprIntegrationTest, PolytropicHeadOfAirAgainstTheClosedForm) {
  constexpr double kEfficiency = 0.854969317626;
  constexpr double kClosedHead = 151.415216471, kClosedTOut = 200.133623644;
  constexpr double kDirectHead = 151.620134802, kDirectTOut = 200.370641371;
  std::vector<double> heads;
  struct Case {
    const char* step;
    const char* method;
    double head, tOut;
  };
  for (const Case& k : {Case{"Equal DelP", "N Method", kClosedHead, kClosedTOut},
                        Case{"Equal PRatio", "N Method", kClosedHead, kClosedTOut},
                        Case{"Equal DelP", "Direct Method", kDirectHead, kDirectTOut}}) {
    SCOPED_TRACE(std::string(k.step) + ", " + k.method);
    Components({"NITROGEN", "OXYGEN"});
    Settings s = Phases("Vapor-Only", {{"B1.INTEGRATIONSTEP", k.step}, {"B1.INTEGRATIONMETHOD", k.method}});
    Fix(s, "Z(NITROGEN)", 0.79);
    Fix(s, "Z(OXYGEN)", 0.21);
    Fix(s, "T_IN", 25);
    Fix(s, "P_IN", 1);
    Fix(s, "P_OUT", 4);
    Fix(s, "PEFF", kEfficiency);
    Path p(s);
    ASSERT_EQ(AllDiagnostics(), "");
    StartNearThePolytrope(p);
    ASSERT_TRUE(p.d->Solve().Converged()) << p.d->Describe();
    const double head = Solved(p.d->result, "H.POLYHEAD");
    EXPECT_NEAR(head, k.head, 1e-4 * k.head);
    EXPECT_NEAR(Solved(p.d->result, "H.T_OUT"), k.tOut, 0.01);
    // The path's exponent in the first interval.
    EXPECT_NEAR(Solved(p.d->result, "H.B1.N(1)"), 1.5, 5e-3);
    heads.push_back(head);
  }
  // The direct method's error against the closed form: the trapezoid rule
  // over five equal steps overstates the head by 0.135 %; the guard EPS
  // inside the logarithms adds about 3e-5 of the head (1e-5 / (r ln r) per
  // interval, r the step's pressure ratio).
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_NEAR(heads[2] / heads[0] - 1, 0.00135335, 5e-5);
}
