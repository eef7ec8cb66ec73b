// Coolant on a length domain: members, the virtual-binding types and the
// domain and distributions they make, the assignments by phase case and
// electrolyte setting, the equations under each flow arrangement,
// temperature difference, phase case and heat-flux source, and the mends.
// The coolant's temperature profile solved against the closed form is a
// reference case (tests/reference/reactors.cases).
#include "models/reactors/tubrex_coolant1.h"

#include <cmath>
#include <map>
#include <set>

#include "test_support.h"

using namespace testing_support;

namespace {

class TubrexCoolant1Test : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  }
};

// A component list whose simulation approach asks for true components, with
// its chemistry named in the flowsheet.
void CoolantTrueComponents() {
  kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
  kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
}

bool HasLabel(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

TEST_F(TubrexCoolant1Test, RegistersItsMembersEachIndexSetBeforeItsArray) {
  KX_TUBREX_COOLANT1 m(true, nullptr);
  const auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 115u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 20),
            (std::vector<std::string>{"EPS",   "P_MIN", "PI",   "T_MAX",        "T_MIN",   "UCF1",          "UCF12",
                                      "UCF13", "UCF3",  "UCF6", "CVALIDPHASES", "CTYPE",   "TEMPDIFFMODEL", "PRESOPT",
                                      "XLEN",  "H",     "P",    "NRANGE",       "NPOINTS", "ENDNODE"}));
  auto before = [&](const char* set, const char* array) {
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    return at(set) + 1 == at(array);
  };
  for (const char* a : {"REALQ", "INTQ", "FH", "PVAP", "PLIQ", "PELIQ", "PFLASH2", "PEFLASH2", "PFLASH3"})
    EXPECT_TRUE(before(("KX_" + std::string(a) + "_SET1").c_str(), a)) << a;
  EXPECT_TRUE(before("KX_UVARS_SET2", "UVARS"));
  EXPECT_TRUE(before("KX_FC_SET1", "FC"));
  EXPECT_EQ(names.back(), "PFLASH3");
  EXPECT_EQ(DescriptionOf(m, "VF_OUT"), "Coolant outlet mlolar vapor fraction");
  EXPECT_EQ(DescriptionOf(m, "DIAM_"), "Reactor tube diameter");
  EXPECT_EQ(DescriptionOf(m, "P_MIN"), "Pressure lower limit (bar)");
  EXPECT_EQ(DescriptionOf(m, "XLEN"), "-");
  EXPECT_EQ(m.IN_C.RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(m.OUT_C.RegisteredDirection(), KX_DirOutput);
  // The distributions' domain is the coolant's.
  const std::vector<std::pair<std::string, std::string>> toDomain{{"XDOMAIN", "XLEN"}};
  for (KX_Type* d : std::vector<KX_Type*>{&m.H, &m.P, &m.FC, &m.FH}) EXPECT_EQ(d->ExternalsPairs(), toDomain);
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), "Model TUBREX_COOLANT1\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model tubrex_coolant1\tv10"));

  // Inside a container every member is registered under the container.
  KX_GENERICMODEL holder(true, nullptr);
  KX_TUBREX_COOLANT1 held(true, &holder);
  EXPECT_EQ(MemberNames(holder).size(), 115u);
  EXPECT_TRUE(MemberNames(held).empty());
}

// Each binding type is its base with the base's virtual members bound to
// objects of its own before the base registers them: it registers exactly
// the base's members, and answers to its own identity and to the base's.
TEST_F(TubrexCoolant1Test, BindingTypesBindTheirBasesVirtualMembersToTheirOwnObjects) {
  KX_KX_VXLEN_TUBREX_COOLANT1 xlen;
  EXPECT_EQ(xlen.SECTION.LinkedObject(), &xlen.BOUNDSECTION);
  EXPECT_EQ(xlen.LENGTH.LinkedObject(), &xlen.BOUNDLENGTH);
  EXPECT_EQ(xlen.SPACINGPREFERENCE.LinkedObject(), &xlen.BOUNDSPACINGPREFERENCE);
  EXPECT_EQ(xlen.VALUE.LinkedObject(), &xlen.BOUNDVALUE);
  KX_KX_VSECTION section;
  EXPECT_EQ(section.STARTLOCATION.LinkedObject(), &section.BOUNDREAL1);
  EXPECT_EQ(section.PREFERREDSPACING.LinkedObject(), &section.BOUNDREAL2);
  EXPECT_EQ(section.NODESPACING.LinkedObject(), &section.BOUNDREAL3);
  KX_KX_VP_TUBREX_COOLANT1 p;
  KX_KX_VH_TUBREX_COOLANT1 h;
  KX_KX_VFH_TUBREX_COOLANT1 fh;
  KX_KX_VFC_TUBREX_COOLANT1 fc;
  EXPECT_EQ(p.VALUE.LinkedObject(), &p.BOUNDVALUE);
  EXPECT_EQ(h.VALUE.LinkedObject(), &h.BOUNDVALUE);
  EXPECT_EQ(fh.VALUE.LinkedObject(), &fh.BOUNDVALUE);
  EXPECT_EQ(fc.VALUE.LinkedObject(), &fc.BOUNDVALUE);

  KX_DOMAIN domain;
  KX_SECTIONDATAMODEL record;
  KX_DISTRIBUTION1D distribution;
  struct Case {
    KX_ModelType* type;
    KX_ModelType* base;
    const char* identity;
    const char* baseIdentity;
  };
  const std::vector<Case> cases = {
      {&xlen, &domain, "Model KX_VXLEN_TUBREX_COOLANT1\tV10", "Model DOMAIN\tV10"},
      {&section, &record, "Model KX_VSECTION\tV10", "Model SECTIONDATAMODEL\tV10"},
      {&p, &distribution, "Model KX_VP_TUBREX_COOLANT1\tV10", "Model DISTRIBUTION1D\tV10"},
      {&h, &distribution, "Model KX_VH_TUBREX_COOLANT1\tV10", "Model DISTRIBUTION1D\tV10"},
      {&fh, &distribution, "Model KX_VFH_TUBREX_COOLANT1\tV10", "Model DISTRIBUTION1D\tV10"},
      {&fc, &distribution, "Model KX_VFC_TUBREX_COOLANT1\tV10", "Model DISTRIBUTION1D\tV10"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.type->KX_DefaultDESCRIPTION(), c.identity);
    std::string lower = c.identity;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(c.type->ContainerDerivesFrom(lower.c_str())) << c.identity;
    EXPECT_TRUE(c.type->ContainerDerivesFrom(c.baseIdentity)) << c.identity;
    EXPECT_FALSE(c.type->ContainerDerivesFrom("Model TUBREX_COOLANT1\tV10")) << c.identity;
    EXPECT_EQ(MemberNames(*c.type), MemberNames(*c.base)) << c.identity;
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

// The domain (length 1 at the spacing 0.1) gives ten node intervals; the
// profiles, the distributions and the property array of the phase case
// follow its nodes.
TEST_F(TubrexCoolant1Test, NodesFollowTheDomain) {
  Driven<KX_TUBREX_COOLANT1> d;
  KX_TUBREX_COOLANT1& m = *d.object;
  const std::vector<int> nodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(m.XLEN.ENDNODE.v(), 10);
  EXPECT_EQ(m.ENDNODE.v(), 10);
  EXPECT_EQ(Elements(m.NRANGE.v()), nodes);
  EXPECT_EQ(Elements(m.NPOINTS.v()), std::vector<int>(nodes.begin() + 1, nodes.end()));
  EXPECT_EQ(m.H.BOUNDVALUE.ElementCount(), 11);
  EXPECT_EQ(m.P.DDX.ElementCount(), 11);
  EXPECT_DOUBLE_EQ((*m.XLEN.BOUNDVALUE)(7).v(), 0.7);
  EXPECT_DOUBLE_EQ((*m.XLEN.BOUNDSECTION)(1).STEPLENGTH.v(), 0.1);
  EXPECT_EQ(FormsOf(31), std::vector<std::string>{"int"});
  EXPECT_EQ(AssignmentsOf(25), std::vector<std::string>{"B1.XLEN.LENGTH=1"});
  EXPECT_EQ(AssignmentsOf(26), std::vector<std::string>{"B1.XLEN.SPACINGPREFERENCE=0.1"});
  EXPECT_EQ(CountStatement(32), 11);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The property array of the phase case holds the nodes, the others none;
// true components (a liquid or vapour-liquid coolant of a component list
// with a chemistry and the true-component approach) take the electrolyte
// flashes and the flow distributions FC and FH.
TEST_F(TubrexCoolant1Test, PhaseCaseChoosesThePropertyArray) {
  struct Case {
    const char* phases;
    bool trueComponents;
    int vap, liq, eliq, flash2, eflash2, flash3, flows;
  };
  const std::vector<Case> cases = {
      {"Vapor-Only", false, 11, 0, 0, 0, 0, 0, 0},         {"Liquid-Only", false, 0, 11, 0, 0, 0, 0, 0},
      {"Vapor-Liquid", false, 0, 0, 0, 11, 0, 0, 0},       {"vapor-liquid-liquid", false, 0, 0, 0, 0, 0, 11, 0},
      {"Liquid-Only", true, 0, 0, 11, 0, 0, 0, 1},         {"Vapor-Liquid", true, 0, 0, 0, 0, 11, 0, 1},
      {"Vapor-Liquid-Liquid", true, 0, 0, 0, 0, 0, 11, 0}, {"Vapor-Only", true, 11, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    if (c.trueComponents) CoolantTrueComponents();
    Driven<KX_TUBREX_COOLANT1> d(Settings{{"CVALIDPHASES", c.phases}});
    KX_TUBREX_COOLANT1& m = *d.object;
    const std::string which = std::string(c.phases) + (c.trueComponents ? " true" : "");
    EXPECT_STREQ(m.RIVIDUVIV.v(), c.flows ? "Yes" : "No") << which;
    EXPECT_EQ(Elements(m.KX_PVAP_SET1.v()).size(), static_cast<std::size_t>(c.vap)) << which;
    EXPECT_EQ(Elements(m.KX_PLIQ_SET1.v()).size(), static_cast<std::size_t>(c.liq)) << which;
    EXPECT_EQ(Elements(m.KX_PELIQ_SET1.v()).size(), static_cast<std::size_t>(c.eliq)) << which;
    EXPECT_EQ(Elements(m.KX_PFLASH2_SET1.v()).size(), static_cast<std::size_t>(c.flash2)) << which;
    EXPECT_EQ(Elements(m.KX_PEFLASH2_SET1.v()).size(), static_cast<std::size_t>(c.eflash2)) << which;
    EXPECT_EQ(Elements(m.KX_PFLASH3_SET1.v()).size(), static_cast<std::size_t>(c.flash3)) << which;
    EXPECT_EQ(m.FC.ElementCount(), 2 * c.flows) << which;
    EXPECT_EQ(m.FH.ElementCount(), c.flows) << which;
    if (c.eliq) {
      EXPECT_STREQ((*m.PELIQ)(10).CHEMID.v(), "Chemistry.BRINE");
    }
    if (c.eflash2) {
      EXPECT_STREQ((*m.PEFLASH2)(0).VALIDPHASES.v(), "Vapor-Liquid");
    }
    EXPECT_EQ(CountStatement(66) + CountStatement(67), 2 * c.eliq) << which;
    EXPECT_EQ(CountStatement(68) + CountStatement(69), 2 * c.eflash2) << which;
    EXPECT_EQ(AllDiagnostics(), "") << which;
  }
}

// The first tree sent under a label, in prefix form with EOp codes.
std::string FirstTree(const std::vector<std::string>& trees, const std::string& label) {
  for (const auto& t : trees)
    if (t.compare(0, label.size() + 1, label + " ") == 0) return t;
  return "(none)";
}

// Which end the coolant enters and leaves by: co-current node 0 to node 10,
// counter-current the reverse; any other cooling type has no inlet, energy
// balance or outlet statements, and its pressure falls toward node 0.
TEST_F(TubrexCoolant1Test, FlowArrangementChoosesTheInletAndOutletNodes) {
  struct Case {
    const char* ctype;
    std::vector<std::string> inlet, outlet;
    const char* balance;
    const char* condition;
    const char* pressure;
  };
  const std::vector<Case> cases = {
      {"Co-Cool",
       {"KX_Eqn3 g1: 20 H.VALUE(0) IN_C.H", "KX_Eqn4 g1: 19 P.VALUE(0) 20 P_DROP_IN IN_C.P"},
       {"KX_Eqn114 g8: 20 OUT_C.P P.VALUE(10)", "KX_Eqn115 g8: 20 OUT_C.T T(10)",
        "KX_Eqn116 g8: 20 OUT_C.H H.VALUE(10)"},
       "KX_Eqn18",
       "KX_If10",
       "KX_Eqn112 g7: 19 22 P.DDX(1) L 22 P_DROP L"},
      {"Counter-Cool",
       {"KX_Eqn1 g1: 20 H.VALUE(10) IN_C.H", "KX_Eqn2 g1: 19 P.VALUE(10) 20 P_DROP_IN IN_C.P"},
       {"KX_Eqn117 g8: 20 OUT_C.P P.VALUE(0)", "KX_Eqn118 g8: 20 OUT_C.T T(0)", "KX_Eqn119 g8: 20 OUT_C.H H.VALUE(0)"},
       "KX_Eqn16",
       "KX_If8",
       "KX_Eqn113 g7: 20 22 P.DDX(1) L 22 P_DROP L"},
      {"Adiabatic", {}, {}, nullptr, nullptr, "KX_Eqn113 g7: 20 22 P.DDX(1) L 22 P_DROP L"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Driven<KX_TUBREX_COOLANT1> d(Settings{{"CTYPE", c.ctype}});
    const auto trees = d.Trees();
    EXPECT_EQ(Group(trees, 1), c.inlet) << c.ctype;
    EXPECT_EQ(Group(trees, 8), c.outlet) << c.ctype;
    const std::string pressure = c.pressure;
    EXPECT_EQ(FirstTree(trees, pressure.substr(0, pressure.find(' '))), pressure) << c.ctype;
    EXPECT_EQ(Group(trees, 7).size(), 10u) << c.ctype;
    const auto& conditions = d.object->SentConditions();
    ASSERT_EQ(conditions.size(), c.condition ? 2u : 1u) << c.ctype;
    if (c.condition) {
      EXPECT_EQ(conditions[0].label, c.condition);
      // THEN: one balance per node 1 to 10 dividing by the flow; ELSE the
      // same with the flow kept off zero.
      EXPECT_EQ(conditions[0].thenItems.size(), 10u);
      EXPECT_EQ(conditions[0].elseItems.size(), 10u);
      EXPECT_EQ(Prefix(conditions[0].tree, "B1"), "12 SOLMODE 1.5");
      EXPECT_TRUE(HasLabel(d.Labels(), c.balance)) << c.ctype;
    }
    EXPECT_EQ(conditions.back().label, "KX_If14");
    // Groups 9 and 10 always.
    EXPECT_EQ(Group(trees, 9), std::vector<std::string>{"KX_Eqn120 g9: 20 1 21 OUT_C.V RHO_OUT"});
    EXPECT_EQ(Group(trees, 10), std::vector<std::string>{"KX_Eqn121 g10: 20 OUT_C.FRAC IN_C.FRAC"});
    EXPECT_EQ(AllDiagnostics(), "") << c.ctype;
  }
}

// The four factors of the heat source group differently in the two
// directions, and the ELSE branch divides by 1e-10 + IN_C.F.
TEST_F(TubrexCoolant1Test, EnergyBalanceTreesKeepTheirGrouping) {
  Driven<KX_TUBREX_COOLANT1> co(Settings{{"CTYPE", "Co-Cool"}});
  const auto coTrees = co.Trees();
  EXPECT_EQ(FirstTree(coTrees, "KX_Eqn18"),
            "KX_Eqn18 g4: 20 22 H.DDX(1) L 22 21 0.0036 21 21 Q_FLUX(1) PI 21 NTUBE DIAM_(1) IN_C.F");
  EXPECT_EQ(FirstTree(coTrees, "KX_Eqn19"),
            "KX_Eqn19 g4: 20 22 H.DDX(1) L 22 21 0.0036 21 21 Q_FLUX(1) PI 21 NTUBE DIAM_(1) 19 1e-10 IN_C.F");
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Driven<KX_TUBREX_COOLANT1> counter(Settings{{"CTYPE", "Counter-Cool"}});
  EXPECT_EQ(FirstTree(counter.Trees(), "KX_Eqn16"),
            "KX_Eqn16 g4: 19 22 H.DDX(1) L 22 21 0.0036 21 21 Q_FLUX(1) NTUBE 21 PI DIAM_(1) IN_C.F");
}

// With no node past the inlet (ENDNODE 0) both branches of the balance's IF
// would be empty, and the IF's condition would be addressed to the equation
// before it: no IF is sent. The heat-flux ramp's IF is unaffected.
TEST_F(TubrexCoolant1Test, NoBalanceIfWithoutANodePastTheInlet) {
  Driven<KX_TUBREX_COOLANT1> d(Settings{{"ENDNODE", "0"}, {"NRANGE", "0"}, {"NPOINTS", ""}});
  const auto labels = d.Labels();
  for (const char* absent : {"KX_Eqn18", "KX_Eqn19", "KX_Eqn112"}) EXPECT_FALSE(HasLabel(labels, absent)) << absent;
  ASSERT_EQ(d.object->SentConditions().size(), 1u);
  const kvt::SentCondition& ramp = d.object->SentConditions()[0];
  EXPECT_EQ(ramp.label, "KX_If14");
  EXPECT_EQ(d.object->SentEquations()[static_cast<std::size_t>(ramp.index)].label, "KX_Eqn23");
  EXPECT_EQ(Group(d.Trees(), 8).size(), 3u);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The approximate log mean: the cube of the mean of the signed cube roots of
// the end differences. For 8 and 1 it gives 3.375 where the log mean is
// 3.3662884287 (python3 tests/reference/tubrex_references.py lmtd 8 1), 0.26 %
// above it; for 8 and -1, 0.125; equal differences give themselves.
TEST_F(TubrexCoolant1Test, ApproximateLogMeanGivesTheCubeOfTheMeanCubeRoot) {
  const double exactLogMean = 3.3662884287;  // (8 - 1) / ln 8
  struct Case {
    double left, right, lmtd;
  };
  // Below 1e-6 K the signed root runs linearly through zero: 1e-7 and 8
  // give (0.5 (0.1 1e-2 + 2))^3.
  const std::vector<Case> cases = {{8, 1, 3.375}, {8, -1, 0.125}, {5, 5, 5},
                                   {-5, -5, -5},  {0, 0, 0},      {1e-7, 8, std::pow(0.5 * (0.1 * 1e-2 + 2.0), 3)}};
  Driven<KX_TUBREX_COOLANT1> d(Settings{{"TEMPDIFFMODEL", "Approximate-LMTD"}});
  KX_TUBREX_COOLANT1& m = *d.object;
  const auto trees = d.Trees();
  EXPECT_EQ(
      FirstTree(trees, "KX_Eqn31"),
      "KX_Eqn31 g5: 20 LMTD(1) 24 21 0.5 19 21 L_FAC(1) 24 98 1e-06 39 DTL(1) 0.3333333333333333 21 R_FAC(1) 24 98 "
      "1e-06 39 DTR(1) 0.3333333333333333 3");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn29"), "KX_Eqn29 g5: 20 L_FAC(1) 22 DTL(1) 98 1e-06 39 DTL(1)");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn25"), "KX_Eqn25 g5: 19 LMTD(0) 20 T(0) T_PROCESS(0)");
  for (const auto& c : cases) {
    // Node 0 and node 1 at the two ends of the first segment.
    (*m.T)(0).SetNumericValue(20.0);
    (*m.T_PROCESS)(0).SetNumericValue(20.0 + c.left);
    (*m.T)(1).SetNumericValue(30.0);
    (*m.T_PROCESS)(1).SetNumericValue(30.0 + c.right);
    (*m.DTL)(1).SetNumericValue(c.left);
    (*m.DTR)(1).SetNumericValue(c.right);
    (*m.L_FAC)(1).SetNumericValue(c.left / std::max(1e-6, std::fabs(c.left)));
    (*m.R_FAC)(1).SetNumericValue(c.right / std::max(1e-6, std::fabs(c.right)));
    (*m.LMTD)(1).SetNumericValue(c.lmtd);
    for (const char* label : {"KX_Eqn27", "KX_Eqn28", "KX_Eqn29", "KX_Eqn30", "KX_Eqn31"})
      EXPECT_NEAR(ResidualOf(m, label), 0.0, 1e-12) << label << " at " << c.left << ", " << c.right;
  }
  EXPECT_NEAR((3.375 - exactLogMean) / exactLogMean, 0.0026, 1e-4);
  EXPECT_EQ(AllDiagnostics(), "");
}

// A coolant that enters at the process temperature exchanges no heat: every
// end difference is zero, where the signed cube root of the plain form has an
// infinite slope and its sign factor a step, and the solve would not
// converge. The approximate log mean solves there as the point difference
// does, and away from it meets the exponential (the segments' ratios of end
// differences are near 1, where the approximation is exact to 1e-7).
TEST_F(TubrexCoolant1Test, ApproximateLogMeanSolvesAtZeroDrivingForce) {
  kvt::DefineComponentList("Default", {"WATER"});
  struct Case {
    double inlet;
    double outlet;  // the exponential's, tubrex_references.py coolant 0.45040759856630824 20 80 10
  };
  for (const Case& c : {Case{80.0, 80.0}, Case{20.0, 41.7579015044}}) {
    Settings s{{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Co-Cool"}, {"TEMPDIFFMODEL", "Approximate-LMTD"}};
    for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{{"L", 6},
                                                                                 {"U", 0.5},
                                                                                 {"NTUBE", 20},
                                                                                 {"IN_C.F", 1000},
                                                                                 {"IN_C.P", 3},
                                                                                 {"IN_C.Z(WATER)", 1},
                                                                                 {"IN_C.FRAC", 1}})
      Fix(s, name, value);
    Fix(s, "T(0)", c.inlet);
    for (int i = 0; i <= 10; ++i) {
      Fix(s, "DIAM_(" + std::to_string(i) + ")", 0.05);
      Fix(s, "T_PROCESS(" + std::to_string(i) + ")", 80.0);
    }
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER"});
    Driven<KX_TUBREX_COOLANT1> d(s);
    ASSERT_EQ(d.Solve().status, kvt::SolveStatus::Converged) << c.inlet << ": " << d.Describe();
    EXPECT_NEAR(Solved(d.result, "B1.OUT_C.T"), c.outlet, 1e-6) << c.inlet;
  }
}

// "LMTD" calls the log-mean routine on each segment (coolant first in each
// pair, "Cocurrent" in either direction); node 0 keeps the point difference.
TEST_F(TubrexCoolant1Test, LogMeanCallsTheRoutinePerSegment) {
  Driven<KX_TUBREX_COOLANT1> d(Settings{{"TEMPDIFFMODEL", "LMTD"}, {"CTYPE", "Counter-Cool"}});
  const auto trees = d.Trees();
  EXPECT_EQ(FirstTree(trees, "KX_Eqn26"),
            "KX_Eqn26 g5: LMTD(1) - Ostrel.RQ55IF_splmtd[1](T(0), T_PROCESS(0), T(1), T_PROCESS(1), Cocurrent)");
  const auto calls = d.Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& c) {
                            return c.find("KXProc_PLMTD site 147091264 mode 20") != std::string::npos;
                          }),
            10);
  EXPECT_TRUE(HasLabel(d.Labels(), "KX_Eqn25"));
  EXPECT_EQ(Group(trees, 5).size(), 1u + 1u + 1u + 10u + 11u);  // KX_Eqn23, the ramp call, node 0, ten calls, fluxes
  EXPECT_EQ(AllDiagnostics(), "");
}

// The user routine: the inlet's molecular weight, the inlet state in mass
// units at the inlet node, and per node the mass density, mass enthalpy and
// one call giving the heat flux and NUVAR user variables.
TEST_F(TubrexCoolant1Test, UserHeatFluxCallsTheRoutineAtEveryNode) {
  struct Case {
    const char* ctype;
    const char* inlet;
    const char* nuvar;
    std::size_t outputs;
  };
  const std::vector<Case> cases = {{"Co-Cool", "KX_Eqn34 g5: 20 VF_IN VF(0)", "7", 8},
                                   {"Counter-Cool", "KX_Eqn37 g5: 20 VF_IN VF(10)", "0", 1}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Driven<KX_TUBREX_COOLANT1> d(Settings{{"USERQ_FLUX", "Yes"}, {"CTYPE", c.ctype}, {"NUVAR", c.nuvar}});
    const auto trees = d.Trees();
    EXPECT_EQ(FirstTree(trees, std::string(c.inlet).substr(0, 8)), c.inlet) << c.ctype;
    EXPECT_EQ(FirstTree(trees, "KX_Eqn41"), "KX_Eqn41 g5: 20 HM(0) 22 21 1000 H.VALUE(0) MW");
    const auto calls = d.Calls();
    ASSERT_EQ(calls.size(), 1u + 1u + 11u) << c.ctype;  // PSOLMODE, PMOLWEIGHT, one per node
    EXPECT_NE(calls[1].find("KXProc_PMOLWEIGHT site 147090560 mode 0 eq1"), std::string::npos) << calls[1];
    EXPECT_NE(calls[2].find("KXProc_PIXOQFLUX_USER site 147091584 mode 50 eq" + std::to_string(c.outputs)),
              std::string::npos)
        << calls[2];
    const auto labels = d.Labels();
    for (const char* absent : {"KX_Eqn23", "KX_Eqn25", "KX_Eqn32"}) EXPECT_FALSE(HasLabel(labels, absent)) << absent;
    EXPECT_EQ(d.object->SentConditions().size(), 1u);  // the balance's IF only
    EXPECT_EQ(AllDiagnostics(), "") << c.ctype;
  }
}

// Group 6 by phase case: the statements of the case's submodel at every node,
// then the outlet's; a phase case of none of the four sends nothing there.
TEST_F(TubrexCoolant1Test, PhasePropertiesFollowThePhaseCase) {
  struct Case {
    const char* phases;
    bool trueComponents;
    const char* first;
    const char* last;
    std::size_t count;  // per node times 11 nodes, then the outlet's
  };
  // Two components; a composition statement per component, the
  // chemistry's solids none.
  const std::vector<Case> cases = {
      {"Vapor-Only", false, "KX_Eqn43", "KX_Eqn51", (5 + 2) * 11 + 2},
      {"Liquid-Only", false, "KX_Eqn52", "KX_Eqn69", (5 + 2) * 11 + 2},
      {"Vapor-Liquid", false, "KX_Eqn70", "KX_Eqn80", (8 + 2) * 11 + 2},
      {"Vapor-Liquid-Liquid", false, "KX_Eqn97", "KX_Eqn109", (10 + 2) * 11 + 2},
      {"Liquid-Only", true, "KX_Eqn60", "KX_Eqn69", (4 + 2 + 2) * 11 + 2},
      {"Vapor-Liquid", true, "KX_Eqn83", "KX_Eqn94", (8 + 2 + 2) * 11 + 2},
      {"Liquid-Liquid", false, nullptr, nullptr, 0},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    if (c.trueComponents) CoolantTrueComponents();
    Driven<KX_TUBREX_COOLANT1> d(Settings{{"CVALIDPHASES", c.phases}, {"CTYPE", "Co-Cool"}});
    const auto group = Group(d.Trees(), 6);
    const std::string which = std::string(c.phases) + (c.trueComponents ? " true" : "");
    ASSERT_EQ(group.size(), c.count) << which;
    if (c.count) {
      EXPECT_EQ(group.front().substr(0, group.front().find(' ')), c.first) << which;
      EXPECT_EQ(group.back().substr(0, group.back().find(' ')), c.last) << which;
    }
    EXPECT_EQ(Group(d.Trees(), 9).size(), 1u) << which;
    EXPECT_EQ(AllDiagnostics(), "") << which;
  }
}

// With true components the flows are distributions: the mole fractions add
// to one past the inlet, the component flows follow F Z and change by the
// generation rate, and the energy balance is on the enthalpy flow.
TEST_F(TubrexCoolant1Test, TrueComponentsBalanceTheFlowDistributions) {
  CoolantTrueComponents();
  Driven<KX_TUBREX_COOLANT1> d(Settings{{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Counter-Cool"}});
  const auto trees = d.Trees();
  EXPECT_EQ(FirstTree(trees, "KX_Eqn8"), "KX_Eqn8 g3: 19 -1 44 Z(METHANOL,1) Z(WATER,1) 0");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn9"), "KX_Eqn9 g3: 20 FC(1,METHANOL).VALUE(0) 21 F(0) Z(METHANOL,0)");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn10"), "KX_Eqn10 g3: 20 F(10) IN_C.F");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn12"), "KX_Eqn12 g3: 19 22 FC(1,METHANOL).DDX(1) L RATEELEC(METHANOL,1)");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn20"), "KX_Eqn20 g4: 20 FH(1).VALUE(0) 21 F(0) H.VALUE(0)");
  EXPECT_EQ(FirstTree(trees, "KX_Eqn21"),
            "KX_Eqn21 g4: 19 22 FH(1).DDX(1) L 21 0.0036 21 21 Q_FLUX(1) NTUBE 21 PI DIAM_(1)");
  // The outlet port takes the outlet node's pressure, temperature and
  // enthalpy (node 0, counter-current); nothing of the coolant relates its
  // flow and mole fractions to the profiles.
  EXPECT_EQ(Group(trees, 8),
            (std::vector<std::string>{"KX_Eqn117 g8: 20 OUT_C.P P.VALUE(0)", "KX_Eqn118 g8: 20 OUT_C.T T(0)",
                                      "KX_Eqn119 g8: 20 OUT_C.H H.VALUE(0)"}));
  const auto labels = d.Labels();
  EXPECT_FALSE(HasLabel(labels, "KX_Eqn6"));
  EXPECT_EQ(d.object->SentConditions().size(), 1u);  // no balance IF
  // The numeric sum of KX_Eqn8.
  KX_TUBREX_COOLANT1& m = *d.object;
  (*m.Z)("WATER", 3).SetNumericValue(0.25);
  (*m.Z)("METHANOL", 3).SetNumericValue(0.5);
  KX_IntegerSetIter node(3, 3);
  ASSERT_TRUE(node.Next());
  EXPECT_DOUBLE_EQ(m.Sigma148039816(node), 0.75);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The distributions' first derivatives by the domain's method: a profile
// linear in the coordinate has the same slope at every node.
TEST_F(TubrexCoolant1Test, DistributionsDifferentiateByTheDomainsMethod) {
  for (const char* method : {"BFD1", "FFD1", "CFD2"}) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Driven<KX_TUBREX_COOLANT1> d(Settings{{"XLEN.DISCRETIZATIONMETHOD", method}});
    KX_KX_VH_TUBREX_COOLANT1& h = d.object->H;
    for (int i = 0; i <= 10; ++i) {
      (*h.BOUNDVALUE)(i).SetNumericValue(-0.3 + 2.0 * (0.1 * i));
      h.DDX(i).SetNumericValue(2.0);
    }
    ASSERT_EQ(h.SentEquations().size(), 11u) << method;
    for (const auto& r : TreeResiduals(h)) EXPECT_NEAR(r.second, 0.0, 1e-12) << method << " " << r.first;
    h.DDX(4).SetNumericValue(2.5);
    EXPECT_NEAR(ResidualOf(h, "DDX(4)"), 0.05 * (std::string(method) == "CFD2" ? 2 : 1), 1e-12) << method;
    EXPECT_EQ(AllDiagnostics(), "") << method;
  }
  Driven<KX_TUBREX_COOLANT1> d(Settings{{"XLEN.DISCRETIZATIONMETHOD", "OCFE3"}});
  EXPECT_TRUE(Diagnosed("the stand-in's distribution states the BFD1, FFD1 and CFD2 formulas only, not OCFE3"));
}

// Over the option cases every statement of the assignments (1 to 69) runs
// and every label from KX_Eqn1 to KX_Eqn121 is sent, each in its group, and
// no other.
TEST_F(TubrexCoolant1Test, EveryStatementAndLabelInItsGroup) {
  struct Case {
    bool trueComponents;
    Settings settings;
  };
  const std::vector<Case> cases = {
      {false, {}},
      {false, {{"CTYPE", "Counter-Cool"}, {"TEMPDIFFMODEL", "LMTD"}}},
      {false, {{"TEMPDIFFMODEL", "Approximate-LMTD"}, {"USERQ_FLUX", "Yes"}}},
      {false, {{"TEMPDIFFMODEL", "Approximate-LMTD"}}},
      {false, {{"CTYPE", "Counter-Cool"}, {"USERQ_FLUX", "Yes"}}},
      {false, {{"CVALIDPHASES", "Vapor-Only"}}},
      {false, {{"CVALIDPHASES", "Vapor-Only"}, {"CTYPE", "Counter-Cool"}}},
      {false, {{"CVALIDPHASES", "Liquid-Only"}}},
      {false, {{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Counter-Cool"}}},
      {false, {{"CVALIDPHASES", "Vapor-Liquid-Liquid"}}},
      {false, {{"CVALIDPHASES", "Vapor-Liquid-Liquid"}, {"CTYPE", "Counter-Cool"}}},
      {true, {{"CVALIDPHASES", "Liquid-Only"}}},
      {true, {{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Counter-Cool"}}},
      {true, {}},
      {true, {{"CTYPE", "Counter-Cool"}}},
  };
  auto groupOf = [](int n) {
    const int firsts[] = {1, 5, 6, 16, 23, 43, 112, 114, 120, 121};
    const int groups[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int g = 0;
    for (int k = 0; k < 10; ++k)
      if (n >= firsts[k]) g = groups[k];
    return g;
  };
  std::map<int, int> sent;  // label number -> group
  std::set<int> statements;
  for (const auto& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    if (c.trueComponents) {
      // A chemistry with one solid, so that its enthalpy is bound.
      kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
      kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
      NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {{"SOLSET", "1"}});
    }
    Driven<KX_TUBREX_COOLANT1> d(c.settings);
    for (const auto& t : d.Trees()) {
      const int n = std::stoi(t.substr(6, t.find(' ') - 6));
      const int g = std::stoi(t.substr(t.find(" g") + 2));
      EXPECT_EQ(g, groupOf(n)) << t;
      sent[n] = g;
    }
    for (int n : testing_support::Statements()) statements.insert(n);
    EXPECT_EQ(AllDiagnostics(), "");
  }
  for (int n = 1; n <= 121; ++n) EXPECT_EQ(sent.count(n), 1u) << "KX_Eqn" << n;
  EXPECT_EQ(sent.size(), 121u);
  statements.erase(0);  // the system and base library's own assignments
  EXPECT_EQ(*statements.begin(), 1);
  EXPECT_EQ(*statements.rbegin(), 69);
  EXPECT_EQ(statements.size(), 69u);
}

}  // namespace
