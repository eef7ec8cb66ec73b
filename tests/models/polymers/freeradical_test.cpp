// The two free-radical kinetics wrappers driven inside a holder that supplies
// their externals, over a scheme structure named "FR1": members, defaults,
// the gel-effect equations under the scheme's gel settings, and the two gel
// correlations against hand calculations.
#include "models/polymers/freeradical.h"

#include <cmath>

#include "models/polymers/freeradical2.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// One wrapper inside a holder of its externals (the empty component list, no
// attributes), its scheme "FR1" named with the settings given.
template <class W, class Scheme>
struct WrapperRig {
  Holder h;
  W m{true, nullptr};
  KX_StructureType* scheme = nullptr;
  std::unique_ptr<Driven<W>> d;

  explicit WrapperRig(const Settings& schemeSettings) {
    scheme = NameStructure(new Scheme(true, nullptr), "FR1", schemeSettings);
  }
  // Settings of scheme members that exist only once its assignments ran.
  void SetScheme(const Settings& settings) {
    for (const auto& s : settings) {
      std::string error;
      EXPECT_TRUE(kvt::ApplySetting(*scheme, s.first, s.second, error)) << s.first << ": " << error;
    }
  }
  Driven<W>& Drive(const Settings& settings = {}) {
    kx::Assigner a(h.model, 1, 1);
    for (const char* name : {"ATTS", "SEGATTS", "SEGMENTS"}) a(1, h.Add<KX_STRINGSET>(name), KX_StrSetValue(""));
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    h.Add<KX_TEMPERATURE>("T");
    auto& atts = Member<KX_STRINGSET>(h, "ATTS");
    auto& segments = Member<KX_STRINGSET>(h, "SEGMENTS");
    auto& segatts = Member<KX_STRINGSET>(h, "SEGATTS");
    h.Add<KX_ARRAY_S<KX_POLATTRIBUTES>>("POLSCALAR").SetDim(atts);
    h.Add<KX_ARRAY_SS<KX_POLATTRIBUTES>>("POLSEG").SetDim(segments, segatts);
    h.AddArray<KX_REACTION_MASS>("RI");
    h.Add<KX_ARRAY_S<KX_POLATTRATES>>("RSCALAR").SetDim(atts);
    h.Add<KX_ARRAY_SS<KX_POLATTRATES>>("RSEG").SetDim(segments, segatts);
    h.Hold(m);
    Settings s{{"B1.FR", "FR1"}};
    s.insert(s.end(), settings.begin(), settings.end());
    d.reset(new Driven<W>(h.model, m, s));
    return *d;
  }
  // Each sent equation as "label gG" (group less the group base).
  std::vector<std::string> LabelsAndGroups() const {
    std::vector<std::string> out;
    for (const auto& e : m.SentEquations()) out.push_back(e.label + " g" + std::to_string(e.group - d->groupBase));
    return out;
  }
  // The announced entries of one label.
  std::vector<std::string> AnnouncedOf(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& a : d->Announced())
      if (a.rfind(label + " ", 0) == 0) out.push_back(a);
    return out;
  }
};
using Rig1 = WrapperRig<KX_FREERADICAL, KX_FRGLOBAL>;
using Rig2 = WrapperRig<KX_FREERADICAL2, KX_FRGLOBAL2>;

// The gel parameters a1 to a10 of a class or correlation, as settings.
Settings GelParameters(const std::string& array, const std::string& key, const std::vector<double>& a) {
  Settings s;
  for (std::size_t k = 0; k < a.size(); ++k)
    s.emplace_back(array + "(" + key + ",a" + std::to_string(k + 1) + ")", Number(a[k]));
  return s;
}

// The gel-effect factor each correlation gives, by hand (the formulas written
// apart from the library); each value also by
//   python3 -c "import math; print(1/(1+2*(1e-05+0.3)**1.5),
//   1/(1+2*(1e-05)**1.5), 1e-05+math.exp(-(2.57*0.3+5.05*0.3**2)))"
//   python3 -c "import math; a=[0,0.5,0.001,1,0.002,0.5,0.001,0.2,0.0005,0.4,2];
//   t=350; x=0.3; print((1e-05+(a[1]+a[2]*t)/(1-a[9]*x)*math.exp(-((a[3]+a[4]*t)*x
//   +(a[5]+a[6]*t)*x**2+(a[7]+a[8]*t)*x**3)))**a[10])"
struct GelCase {
  const char* name;
  const char* correlation;
  std::vector<double> a;  // a1, a2, ...
  double xp, tk;
  double expected;
};
const GelCase kGelCases[] = {
    {"correlation 1", "Correlation 1", {1, 2, 1.5}, 0.3, 350, 0.75264368},
    {"correlation 1 at XP 0: the offset keeps the power finite", "Correlation 1", {1, 2, 1.5}, 0.0, 350, 0.9999999368},
    {"correlation 2, no temperature terms",
     "Correlation 2",
     {1, 0, 2.57, 0, 5.05, 0, 0, 0, 0, 1},
     0.3,
     350,
     0.29362086},
    {"correlation 2, every term",
     "Correlation 2",
     {0.5, 0.001, 1, 0.002, 0.5, 0.001, 0.2, 0.0005, 0.4, 2},
     0.3,
     350,
     0.282922147921},
};

// The values recorded for a target and property by one statement.
std::vector<std::string> Recorded(const std::string& target, const std::string& property, int statement) {
  std::vector<std::string> out;
  for (const auto& a : kvt::Assignments())
    if (a.target == target && a.property == property && a.statement == statement) out.push_back(a.value);
  return out;
}

// The factor its equation gives: the residual is GF - f, so GF = 0 gives -f.
template <class M, class Element>
double SolvedFactor(M& m, Element& gf, const char* label) {
  Fix(gf, 0.0);
  return -ResidualOf(m, label);
}

}  // namespace

TEST(FreeRadicalIdentityTest, MembersInRegistrationOrder) {
  KX_FREERADICAL m(true, nullptr);
  KX_FREERADICAL2 m2(true, nullptr);
  const std::vector<std::string> first20 = {"T_MAX", "T_MIN",   "ATTS", "MWS",     "P",        "POLSCALAR", "POLSEG",
                                            "RI",    "RSCALAR", "RSEG", "SEGATTS", "SEGMENTS", "T",         "FR",
                                            "XP",    "X",       "RHOL", "TAU",     "BETA",     "RATES"};
  auto names = first20;
  names.insert(names.end(), {"GF", "TK", "FRM"});
  EXPECT_EQ(OwnMembers(m, MemberNames(KX_GENERICMODEL(true, nullptr)).size()), names);
  names = first20;
  names.insert(names.end(), {"TK", "KX_GF_SET1", "GF", "FRM"});
  EXPECT_EQ(OwnMembers(m2, MemberNames(KX_GENERICMODEL(true, nullptr)).size()), names);
  EXPECT_EQ(DescriptionOf(m, "GF"), "Gel effect factor");
  EXPECT_EQ(DescriptionOf(m2, "GF"), "-");
  EXPECT_EQ(DescriptionOf(m2, "T_MIN"), "Temperature lower limit (C)");
  EXPECT_EQ(DescriptionOf(m, "XP"), "-");
  EXPECT_STREQ(KX_FREERADICAL::KX_ContainerId(), "Model FREERADICAL\tV10");
  EXPECT_STREQ(KX_FREERADICAL2::KX_ContainerId(), "Model FREERADICAL2\tV10");
  EXPECT_TRUE(m2.ContainerDerivesFrom("MODEL freeradical2\tv10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("Model FREERADICAL2\tV10"));
}

// The scheme's defaults (no class with a gel effect): TK and one factor of 1
// per gel class; the mechanism's scheme is the wrapper's; TK's bounds are
// the temperature limits in kelvin.
class FreeRadicalTest : public HostTest {};

TEST_F(FreeRadicalTest, DefaultSchemeFixesEveryFactorAtOne) {
  Rig1 r({});
  r.Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  std::vector<std::string> expected{"KX_Eqn1 g1"};
  expected.insert(expected.end(), 8, "KX_Eqn2 g2");
  EXPECT_EQ(r.LabelsAndGroups(), expected);
  EXPECT_EQ(r.d->Trees()[0], "KX_Eqn1 g1: 20 TK 19 273.15 H.T");
  EXPECT_EQ(r.d->Trees()[1], "KX_Eqn2 g2: 19 -1 GF(CHAT-AGENT)");
  EXPECT_EQ(r.AnnouncedOf("KX_Eqn1"), std::vector<std::string>{"KX_Eqn1 g1 nz2"});
  // The wrapper's statements: target, property, number, value (the
  // mechanism assigns TAU and BETA too, through its externals).
  struct Statement {
    const char* target;
    const char* property;
    int number;
    const char* value;
  } statements[] = {{"H.B1.TAU", "", 3, "0.0001"},
                    {"H.B1.TAU", "SCALE", 4, "0.0001"},
                    {"H.B1.BETA", "", 5, "0.0001"},
                    {"H.B1.BETA", "SCALE", 6, "0.0001"},
                    {"H.B1.TK", "UPPER", 7, "10000"}};
  for (const auto& st : statements)
    EXPECT_EQ(Recorded(st.target, st.property, st.number), std::vector<std::string>{st.value})
        << st.target << "." << st.property;
  EXPECT_EQ(Recorded("H.B1.TK", "LOWER", 8).size(), 1u);
  EXPECT_EQ(r.m.TK.LOWER().v(), -253.15 + 273.15);  // 19.99999999999997, not 20
  EXPECT_NE(r.m.TK.LOWER().v(), 20.0);
  EXPECT_EQ(Recorded("H.B1.FRM.FR", "", 9).size(), 1u) << AllDiagnostics();
  EXPECT_STREQ(static_cast<KX_StructureType&>(*r.m.FRM.FR).v().v(), "FR1");
}

// TK's bounds follow the temperature limits the flowsheet gives.
TEST_F(FreeRadicalTest, TemperatureBoundsFollowTheFlowsheetLimits) {
  Rig2 r({});
  r.Drive({{"B1.T_MAX", "500"}, {"B1.T_MIN", "-50"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ(r.m.TK.UPPER().v(), 773.15);
  EXPECT_DOUBLE_EQ(r.m.TK.LOWER().v(), 223.15);
}

// Each class with a gel effect takes one branch: a hidden class 1 whatever
// its correlation, then its correlation (compared ignoring case), none for a
// user correlation; the classes without one are 1. Groups 2 and 3 hold
// every class of their kind.
TEST_F(FreeRadicalTest, GelClassesTakeTheirBranches) {
  Rig1 r({{"GELEFFECT(CHAT-MON)", "Yes"},
          {"GELEFFECT(INITIATION)", "hide"},
          {"GELEFFECT(PROPAGATION)", "Yes"},
          {"GELEFFECT(TERMINATION)", "Yes"}});
  r.SetScheme({{"GELCORR(CHAT-MON)", "User Correlation"},
               {"GELCORR(INITIATION)", "Correlation 1"},
               {"GELCORR(PROPAGATION)", "correlation 1"}});  // TERMINATION: the default, 2
  r.Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  // 1 + |ALLGELSET - GELSET| (4) + the three classes whose branch has an equation.
  EXPECT_EQ(r.LabelsAndGroups(), (std::vector<std::string>{"KX_Eqn1 g1", "KX_Eqn2 g2", "KX_Eqn2 g2", "KX_Eqn2 g2",
                                                           "KX_Eqn2 g2", "KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn5 g3"}));
  const auto trees = r.d->Trees();
  EXPECT_EQ(trees[1], "KX_Eqn2 g2: 19 -1 GF(CHAT-AGENT)");
  EXPECT_EQ(trees[5], "KX_Eqn3 g3: 19 -1 GF(INITIATION)");
  EXPECT_EQ(trees[6],
            "KX_Eqn4 g3: 20 GF(PROPAGATION) 22 FR1.GELPARAMS(PROPAGATION,a1) 19 1(int) 21 "
            "FR1.GELPARAMS(PROPAGATION,a2) 24 19 1e-05 XP FR1.GELPARAMS(PROPAGATION,a3)");
  EXPECT_EQ(trees[7],
            "KX_Eqn5 g3: 20 GF(TERMINATION) 24 19 1e-05 21 22 19 FR1.GELPARAMS(TERMINATION,a1) 21 "
            "FR1.GELPARAMS(TERMINATION,a2) TK 20 1(int) 21 FR1.GELPARAMS(TERMINATION,a9) XP 36 15 19 19 21 19 "
            "FR1.GELPARAMS(TERMINATION,a3) 21 FR1.GELPARAMS(TERMINATION,a4) TK XP 21 19 "
            "FR1.GELPARAMS(TERMINATION,a5) 21 FR1.GELPARAMS(TERMINATION,a6) TK 40 XP 21 19 "
            "FR1.GELPARAMS(TERMINATION,a7) 21 FR1.GELPARAMS(TERMINATION,a8) TK 24 XP 3(int) "
            "FR1.GELPARAMS(TERMINATION,a10)");
  // Every term counted at each occurrence.
  EXPECT_EQ(r.AnnouncedOf("KX_Eqn4"), std::vector<std::string>{"KX_Eqn4 g3 nz5"});
  EXPECT_EQ(r.AnnouncedOf("KX_Eqn5"), std::vector<std::string>{"KX_Eqn5 g3 nz19"});
}

TEST_F(FreeRadicalTest, GelCorrelationsAgainstHandCalculations) {
  for (const GelCase& c : kGelCases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    Rig1 r(Settings{{"GELEFFECT(PROPAGATION)", "Yes"}});
    Settings s = GelParameters("GELPARAMS", "PROPAGATION", c.a);
    s.emplace_back("GELCORR(PROPAGATION)", c.correlation);
    r.SetScheme(s);
    r.Drive();
    EXPECT_EQ(AllDiagnostics(), "");
    Fix(r.m.XP, c.xp);
    Fix(r.m.TK, c.tk);
    const char* label = std::string(c.correlation) == "Correlation 1" ? "KX_Eqn4" : "KX_Eqn5";
    KX_FRACTION& gf = (*r.m.GF)("PROPAGATION");
    const double solved = SolvedFactor(r.m, gf, label);
    EXPECT_NEAR(solved, c.expected, 1e-8);
    Fix(gf, solved);
    EXPECT_NEAR(ResidualOf(r.m, label), 0.0, 1e-15);
  }
}

// The numbered factors: 0 always, then one per correlation; with NGEL 0 the
// wrapper states TK and GF(0) alone.
TEST_F(FreeRadicalTest, NoCorrelationLeavesFactorZeroAlone) {
  Rig2 r({});
  r.Drive();
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(r.LabelsAndGroups(), (std::vector<std::string>{"KX_Eqn1 g1", "KX_Eqn2 g2"}));
  EXPECT_EQ(r.d->Trees()[1], "KX_Eqn2 g2: 19 -1 GF(0)");
  EXPECT_EQ(Elements(r.m.KX_GF_SET1.v()), std::vector<int>{0});
  EXPECT_EQ(Recorded("H.B1.KX_GF_SET1", "", 3).size(), 2u);  // in both passes
}

TEST_F(FreeRadicalTest, NumberedCorrelationsTakeTheirBranches) {
  struct Case {
    const char* name;
    const char* effects;
    std::vector<std::string> labels;  // of group 3, "label i"
  } cases[] = {
      {"no gel effects: every factor 1", "no", {"KX_Eqn3 1", "KX_Eqn3 2", "KX_Eqn3 3"}},
      {"gel effects: each correlation's form, in number order", "Yes", {"KX_Eqn5 1", "KX_Eqn4 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    Rig2 r({{"NGEL", "3"}, {"GELEFFECTS", c.effects}});
    r.SetScheme({{"GELCORRELATION(1)", "Correlation 2"},
                 {"GELCORRELATION(2)", "Correlation 1"},
                 {"GELCORRELATION(3)", "User Correlation"}});
    r.Drive();
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(Elements(r.m.KX_GF_SET1.v()), (std::vector<int>{0, 1, 2, 3}));
    std::vector<std::string> group3;
    for (const auto& e : r.m.SentEquations())
      if (e.group - r.d->groupBase == 3) {
        const std::string tree = kvt::PrintTree(e.tree);
        const std::size_t at = tree.find("GF(");
        group3.push_back(e.label + " " + (at == std::string::npos ? "?" : tree.substr(at + 3, 1)));
      }
    EXPECT_EQ(group3, c.labels);
    EXPECT_EQ(r.m.SentEquations().size(), 2 + c.labels.size());
  }
}

// After NGEL changes, the next assignments give the factors the new numbers.
TEST_F(FreeRadicalTest, FactorNumbersFollowTheSchemeAtEachAssignment) {
  Rig2 r({{"NGEL", "1"}, {"GELEFFECTS", "Yes"}});
  r.Drive();
  EXPECT_EQ(Elements(r.m.KX_GF_SET1.v()), (std::vector<int>{0, 1}));
  r.SetScheme({{"NGEL", "2"}});
  r.scheme->ExecuteAssignments(100, 1);
  r.d->Drive({{"B1.FR", "FR1"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Elements(r.m.KX_GF_SET1.v()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.LabelsAndGroups(), (std::vector<std::string>{"KX_Eqn1 g1", "KX_Eqn2 g2", "KX_Eqn5 g3", "KX_Eqn5 g3"}));
}

TEST_F(FreeRadicalTest, NumberedGelCorrelationsAgainstHandCalculations) {
  for (const GelCase& c : kGelCases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    Rig2 r({{"NGEL", "2"}, {"GELEFFECTS", "Yes"}});
    Settings s = GelParameters("GELPARAMETERS", "2", c.a);
    s.emplace_back("GELCORRELATION(2)", c.correlation);
    s.emplace_back("GELCORRELATION(1)", "User Correlation");
    r.SetScheme(s);
    r.Drive();
    EXPECT_EQ(AllDiagnostics(), "");
    Fix(r.m.XP, c.xp);
    Fix(r.m.TK, c.tk);
    const char* label = std::string(c.correlation) == "Correlation 1" ? "KX_Eqn4" : "KX_Eqn5";
    KX_FRACTION& gf = (*r.m.GF)(2);
    const double solved = SolvedFactor(r.m, gf, label);
    EXPECT_NEAR(solved, c.expected, 1e-8);
    Fix(gf, solved);
    EXPECT_NEAR(ResidualOf(r.m, label), 0.0, 1e-15);
  }
}
