// The PVC phase kinetics driven inside a holder that supplies its externals
// as the reactor does (the component-role sets, the phase's conditions), with
// its mechanism FRM bound to it: members, defaults, the gel-effect equations
// under the gel settings, the free volume and the free-volume gel factors
// against hand calculations, and the mended element accesses.
#include "models/polymers/pvc_freeradical.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "test_support.h"

using namespace testing_support;

namespace {

// The reactor's sets as the phase sees them: texts in the runtime's literal
// form (each element followed by a double quote).
struct PhaseSets {
  const char* monomers = "VCM\"";
  const char* initiators = "LPO\"";
  const char* agents = "";
  const char* solvents = "";
};

// One phase inside a holder of the reactor's members under the names of its
// externals; its mechanism FRM binds to the phase.
struct PhaseRig {
  Holder h;
  KX_PVC_FREERADICAL m{true, nullptr};
  std::unique_ptr<Driven<KX_PVC_FREERADICAL>> d;

  PhaseRig() {
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"DDM", "LPO", "PVC", "SEG-VCM", "STY", "VCM", "WATER"});
  }
  // The holder's members, then the drive with the settings given (paths
  // below the phase "B1").
  Driven<KX_PVC_FREERADICAL>& Drive(const Settings& settings = {}, const PhaseSets& sets = {}) {
    kx::Assigner a(h.model, 1, 1);
    auto set = [&](const char* name, const char* value) -> KX_STRINGSET& {
      auto& s = h.Add<KX_STRINGSET>(name);
      a(1, s, KX_StrSetValue(value));
      return s;
    };
    KX_STRINGSET& monomers = set("MONSET", sets.monomers);
    set("INISET", sets.initiators);
    set("AGSET", sets.agents);
    set("SOLSET", sets.solvents);
    for (const char* name : {"CATSET", "CINISET", "INHSET"}) set(name, "");
    set("POLYMER", "PVC\"");
    KX_STRINGSET& segments = set("SEGMENTS", "SEG-VCM\"");
    set("ATTS", "SFLOW\"ZMOM\"");
    set("POLYATTSEL", "SFLOW\"ZMOM\"");
    set("SEGATTS", "SFLOW\"");
    auto& segmon = h.Add<KX_ARRAY_S<KX_STRINGPARAMETER>>("SEGMON");
    segmon.SetDim(monomers);
    for (KX_StringSetIter m(monomers.v()); m.Next();) a(1, segmon(m.v()), "SEG-VCM");
    h.Add<KX_ARRAY_S<KX_SEG_MASS>>("SFLOWC").SetDim(segments);
    for (const char* name : {"CHI", "KTC"}) h.Add<KX_POS_LARGE>(name);
    h.Add<KX_PERCENT>("CONVERSION");
    h.Add<KX_LIQFRACTION>("LF1");
    h.Add<KX_HOLDUP_MOL_LIQ>("MLP");
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    for (const char* name : {"PHIP", "PHIPC"}) h.Add<KX_FRACTION>(name);
    h.Add<KX_DENS_MOL_LIQ>("RHOL");
    h.Add<KX_DENS_MOL>("RHOP");
    h.Add<KX_SMOM_MASS>("SMOMC");
    h.Add<KX_TEMPERATURE>("T");
    h.Add<KX_VOLUME>("VP");
    h.AddArray<KX_MOLEFRACTION>("X");
    h.Add<KX_ZMOM_MASS>("ZMOMC");
    h.Hold(m);
    d.reset(new Driven<KX_PVC_FREERADICAL>(h.model, m, Inside(settings)));
    return *d;
  }
  // Each equation of the phase as "label gG" (group less the group base).
  std::vector<std::string> LabelsAndGroups() const {
    std::vector<std::string> out;
    for (const auto& e : m.SentEquations()) out.push_back(e.label + " g" + std::to_string(e.group - d->groupBase));
    return out;
  }
  // The tree of the one equation under a label.
  std::string TreeOf(const std::string& label) const {
    for (const auto& t : d->Trees())
      if (t.rfind(label + " ", 0) == 0) return t;
    return "none";
  }
  // A variable set from its equation "X - f": X := f.
  double Settle(KX_REALVARIABLE& x, const char* label) {
    Fix(x, 0.0);
    const double value = -ResidualOf(m, label);
    Fix(x, value);
    return value;
  }
  template <class T>
  T& Held(const char* name) {
    return Member<T>(h, name);
  }
};

// The phase's statements (not its mechanism's), by number, each once.
std::set<int> OwnStatements() {
  std::set<int> out;
  for (const auto& r : kvt::Assignments())
    if (r.target.rfind("H.B1.", 0) == 0 && r.target.rfind("H.B1.FRM.", 0) != 0) out.insert(r.statement);
  return out;
}

class PvcFreeRadicalTest : public HostTest {};

}  // namespace

TEST(PvcFreeRadicalIdentityTest, MembersAndIdentity) {
  KX_PVC_FREERADICAL m(true, nullptr);
  const auto names = OwnMembers(m, MemberNames(KX_GENERICMODEL(true, nullptr)).size());
  ASSERT_EQ(names.size(), 159u);
  const std::vector<std::pair<std::size_t, const char*>> at{
      {0, "XPC"},      {1, "AGSET"},       {30, "ZMOMC"},      {31, "AMON"},   {37, "IDSET"},  {51, "NRAD"},
      {53, "K0_ID"},   {57, "K0_SI"},      {61, "A_SI"},       {64, "HNU_SI"}, {65, "K0_CI"},  {69, "K0_CP"},
      {109, "K0_SCB"}, {113, "ALLGELSET"}, {119, "GELPARAMS"}, {120, "XP"},    {123, "RATES"}, {128, "GF"},
      {131, "FRM"},    {138, "VFBW"},      {148, "ALPHA_M"},   {156, "EPS"},   {158, "A_RD"}};
  for (const auto& [i, name] : at) EXPECT_EQ(names[i], name) << i;
  EXPECT_EQ(DescriptionOf(m, "K0_CP"), "CP pre-exp, 1st dimension is active segment");
  EXPECT_EQ(DescriptionOf(m, "AV_CX"), "Inhibition Act volume");
  EXPECT_EQ(DescriptionOf(m, "GELCORR"), "Correlation type for Gel effect");
  EXPECT_EQ(DescriptionOf(m, "HNU_SI"), "SI radiation");
  EXPECT_EQ(DescriptionOf(m, "TGP"), "-");
  // The mechanism registers its own members under itself.
  EXPECT_EQ(MemberNames(m.FRM).size(), 159u);
  EXPECT_STREQ(KX_PVC_FREERADICAL::KX_ContainerId(), "Model PVC_FREERADICAL\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model pvc_freeradical\tv10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("PVC_FREERADICAL"));
}

// Under its defaults (every reaction and gel class off) the phase states TK
// and one factor 1 per gel class: 9 equations.
TEST_F(PvcFreeRadicalTest, DefaultsSendNineEquations) {
  PhaseRig r;
  r.Drive();
  KX_PVC_FREERADICAL& m = r.m;
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(r.d->Equations(), 9);
  std::vector<std::string> expected{"KX_Eqn1 g1"};
  expected.insert(expected.end(), 8, "KX_Eqn2 g2");
  EXPECT_EQ(r.LabelsAndGroups(), expected);
  EXPECT_EQ(r.d->Trees()[0], "KX_Eqn1 g1: 20 TK 19 273.15 H.T");
  EXPECT_EQ(r.d->Trees()[1], "KX_Eqn2 g2: 19 -1 GF(CHAT-AGENT)");
  EXPECT_EQ(std::string(m.AMON.v()), "VCM");
  EXPECT_EQ(m.RXNSET.v().SetSize(), 0);
  EXPECT_EQ(m.GELSET.v().SetSize(), 0);
  EXPECT_EQ(m.ALLGELSET.v().SetSize(), 8);
  EXPECT_EQ(m.GELPARAMSET.v().SetSize(), 10);
  EXPECT_DOUBLE_EQ(m.A_RD.v(), 71.52243265);
  EXPECT_DOUBLE_EQ(m.TGM.v(), 70);
  EXPECT_DOUBLE_EQ(m.PI.v(), 3.1415926);
  EXPECT_DOUBLE_EQ(m.EPS.v(), 1e-10);
  EXPECT_DOUBLE_EQ(m.TAU.SCALE().v(), 1e-4);
  EXPECT_EQ(FormsOf(142), std::vector<std::string>{"int"});
  EXPECT_EQ(AssignmentsOf(146), std::vector<std::string>{"H.B1.A_RD=71.52243265"});
  EXPECT_DOUBLE_EQ((*m.NRAD)("LPO").v(), 2);
  EXPECT_DOUBLE_EQ((*m.EFF)("LPO").v(), 1);
  EXPECT_DOUBLE_EQ((*m.XPC).v(), 1.0);  // statement 1, the frame's
  EXPECT_EQ(*OwnStatements().rbegin(), 146);
}

// With every reaction and gel class switched on ("Hide" counts as on) and
// members in the role sets the phase runs its statements 2 to 146 (1 gives
// the global its default) but those looping over an empty set; the code sets hold their codes, the parameters
// are 0 and fixed, and each class's correlation is the type's default.
TEST_F(PvcFreeRadicalTest, EveryStatementRunsWithEverythingSwitchedOn) {
  Settings s;
  for (const char* r : {"B-SCISSION", "CHAIN-INI", "CHAT-AGENT", "CHAT-MON", "CHAT-POL", "CHAT-SOL", "INHIBITION",
                        "INIT-CAT", "INIT-DEC", "INIT-SP", "PROPAGATION", "SC-BRANCH", "TERM-COMB", "TERM-DIS"})
    s.emplace_back(std::string("REACTION(") + r + ")", std::string(r) == "TERM-DIS" ? "Hide" : "Yes");
  for (const char* g :
       {"CHAT-AGENT", "CHAT-MON", "CHAT-POL", "CHAT-SOL", "INIT-EFF", "INITIATION", "PROPAGATION", "TERMINATION"})
    s.emplace_back(std::string("GELEFFECT(") + g + ")", "Yes");
  PhaseSets sets;
  sets.monomers = "STY\"VCM\"";
  sets.agents = "DDM\"";
  sets.solvents = "WATER\"";
  PhaseRig r;
  r.Drive(s, sets);
  KX_PVC_FREERADICAL& m = r.m;
  EXPECT_EQ(AllDiagnostics(), "");
  std::set<int> expected;
  for (int n = 2; n <= 146; ++n) expected.insert(n);
  // The blocks over the empty co-initiator, inhibitor and catalyst sets
  // assign nothing: INIT-SP (45-50), INHIBITION (92-97), INIT-CAT (98-103).
  for (int n = 45; n <= 50; ++n) expected.erase(n);
  for (int n = 92; n <= 103; ++n) expected.erase(n);
  EXPECT_EQ(OwnStatements(), expected);
  EXPECT_EQ(std::string(m.AMON.v()), "VCM");  // the last monomer
  EXPECT_EQ(m.RXNSET.v().SetSize(), 14);
  EXPECT_TRUE(m.TDSET.v() >= "TD");
  EXPECT_EQ(m.GELSET.v().SetSize(), 8);
  EXPECT_EQ((*m.K0_CP)("CP", "STY", "VCM").SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ((*m.AE_CTA)("CTA", "VCM", "DDM").v(), 0.0);
  EXPECT_EQ((*m.GELPARAMS)("TERMINATION", "a10").SPEC().v(), KX_FIXED);
  EXPECT_EQ(std::string((*m.GELCORR)("CHAT-MON").v()), "Correlation 2");
  // Every class under "Correlation 2": TK, the free volume (group 3), the
  // propagation factor's equations (group 4) and eight correlations.
  EXPECT_EQ(r.d->Equations(), 1 + 2 + 3 + 8);
}

// Each gel class takes the first branch that applies: hidden, correlation 1
// or 2, the free-volume model of termination or of propagation and chain
// transfer to monomer (an IF counted once), or none; groups 3 and 4 stand
// with the three free-volume classes.
TEST_F(PvcFreeRadicalTest, GelBranches) {
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::string> labels;  // after KX_Eqn1 and the factors of 1
    int count;
    int conditions;
  };
  const Case cases[] = {
      {"termination by correlation 2 (the default)",
       {{"GELEFFECT(TERMINATION)", "Yes"}},
       {"KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn10 g5"},
       11,
       0},
      {"termination by free volume",
       {{"GELEFFECT(TERMINATION)", "Yes"},
        {"GELCORR(TERMINATION)", "User Correlation"},
        {"REACTION(PROPAGATION)", "Yes"}},
       {"KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn11 g5", "KX_Eqn12 g5", "KX_Eqn13 g5", "KX_Eqn14 g5", "KX_Eqn15 g5",
        "KX_Eqn16 g5"},
       16,
       0},
      {"propagation hidden, whatever its correlation",
       {{"GELEFFECT(PROPAGATION)", "hide"}, {"GELCORR(PROPAGATION)", "Correlation 1"}},
       {"KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn5 g4", "KX_Eqn6 g4", "KX_Eqn7 g4", "KX_Eqn8 g5"},
       14,
       0},
      {"propagation by correlation 1",
       {{"GELEFFECT(PROPAGATION)", "Yes"}, {"GELCORR(PROPAGATION)", "correlation 1"}},
       {"KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn5 g4", "KX_Eqn6 g4", "KX_Eqn7 g4", "KX_Eqn9 g5"},
       14,
       0},
      {"propagation by free volume: one IF",
       {{"GELEFFECT(PROPAGATION)", "Yes"}, {"GELCORR(PROPAGATION)", "User Correlation"}},
       {"KX_Eqn3 g3", "KX_Eqn4 g3", "KX_Eqn5 g4", "KX_Eqn6 g4", "KX_Eqn7 g4", "KX_Eqn17 g5", "KX_Eqn18 g5"},
       14,
       1},
      {"another class by a user correlation: no equation",
       {{"GELEFFECT(CHAT-AGENT)", "Yes"}, {"GELCORR(CHAT-AGENT)", "User Correlation"}},
       {},
       8,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    PhaseRig r;
    r.Drive(c.settings);
    EXPECT_EQ(AllDiagnostics(), "");
    std::vector<std::string> rest;
    for (const auto& l : r.LabelsAndGroups())
      if (l != "KX_Eqn1 g1" && l != "KX_Eqn2 g2") rest.push_back(l);
    EXPECT_EQ(rest, c.labels);
    EXPECT_EQ(r.d->Equations(), c.count);
    EXPECT_EQ(r.d->report.conditions, c.conditions);
  }
}

// The trees as the phase sends them: the free volume, propagation's factor
// and its IF on VFP > VFCP.
TEST_F(PvcFreeRadicalTest, FreeVolumeTrees) {
  PhaseRig r;
  r.Drive({{"GELEFFECT(PROPAGATION)", "Yes"}, {"GELCORR(PROPAGATION)", "User Correlation"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(r.TreeOf("KX_Eqn3"),
            "KX_Eqn3 g3: 20 VFP 19 21 19 0.025 21 ALPHA_P 20 TK TGP H.PHIP 21 19 0.025 21 ALPHA_M 20 TK TGM 20 "
            "1(int) H.PHIP");
  EXPECT_EQ(r.TreeOf("KX_Eqn4"), "KX_Eqn4 g3: 19 -360.25 TGP");
  EXPECT_EQ(r.TreeOf("KX_Eqn5"), "KX_Eqn5 g4: 20 GF2 36 15 21 BSTAR 20 22 1(int) 19 VFP EPS 22 1(int) VFCP");
  EXPECT_EQ(r.TreeOf("KX_Eqn7"),
            "KX_Eqn7 g4: 20 BSTAR 21 GELPARAMS(PROPAGATION,a1) 36 15 22 GELPARAMS(PROPAGATION,a2) TK");
  EXPECT_EQ(r.TreeOf("KX_Eqn17"), "KX_Eqn17 g5: 19 -1 GF(PROPAGATION)");
  EXPECT_EQ(r.TreeOf("KX_Eqn18"), "KX_Eqn18 g5: 20 GF(PROPAGATION) 98 GF2 1e-05");
  // Every term counted at each occurrence: VFP, ALPHA_P, TK, TGP, PHIP,
  // ALPHA_M, TK, TGM, PHIP.
  const auto announced = r.d->Announced();
  EXPECT_EQ(std::count(announced.begin(), announced.end(), "KX_Eqn3 g3 nz9"), 1);
}

// The free volume of the phase at 60 C and PHIP 0.3 from its tree:
//   (0.025 + 5.47e-4 (333.15 - 360.25)) 0.3 + (0.025 + 9.981e-4 (333.15 - 70)) 0.7 = 0.2044079,
// and the gel factors of the free-volume model from theirs, against the
// same formulas written apart (PHIPC 0.15; propagation A1 2, A2 300 K;
// termination a1 0.5, a2 100 K, a3 0.8; kp 1.8e7 m3/kmol/h, [VCM] 10
// kmol/m3, KTC 3.6e11 m3/kmol/h), by
//   python3 -c "import math; tk=333.15; fv=lambda p:(0.025+5.47e-4*(tk-360.25))*p+(0.025+9.981e-4*(tk-70))*(1-p);
//   v=fv(0.3); c=fv(0.15); b=2*math.exp(-300/tk); a=0.5*math.exp(-100/tk); t=0.8*(0.025+9.981e-4*(tk-70));
//   print(v, c, math.exp(-b*(1/(v+1e-10)-1/c)), math.exp(-a*(1/(v+1e-10)-1/t))+71.52243265*1.8e8/3.6e11)"
// which prints 0.2044079005 0.24602895775 0.510362310110074 0.8524969648882205.
TEST_F(PvcFreeRadicalTest, FreeVolumeAndGelFactorsAgainstHandCalculations) {
  PhaseRig r;
  r.Drive({{"REACTION(PROPAGATION)", "Yes"},
           {"GELEFFECT(PROPAGATION)", "Yes"},
           {"GELCORR(PROPAGATION)", "User Correlation"},
           {"GELPARAMS(PROPAGATION,a1)", "2"},
           {"GELPARAMS(PROPAGATION,a2)", "300"},
           {"GELEFFECT(TERMINATION)", "Yes"},
           {"GELCORR(TERMINATION)", "User Correlation"},
           {"GELPARAMS(TERMINATION,a1)", "0.5"},
           {"GELPARAMS(TERMINATION,a2)", "100"},
           {"GELPARAMS(TERMINATION,a3)", "0.8"}});
  EXPECT_EQ(AllDiagnostics(), "");
  KX_PVC_FREERADICAL& m = r.m;
  Fix(r.Held<KX_TEMPERATURE>("T"), 60.0);
  Fix(r.Held<KX_FRACTION>("PHIP"), 0.3);
  Fix(r.Held<KX_FRACTION>("PHIPC"), 0.15);
  Fix(r.Held<KX_POS_LARGE>("KTC"), 3.6e11);
  Fix((*m.FRM.K_CP)("CP", "VCM", "VCM"), 1.8e7);
  Fix((*m.FRM.CONC)("VCM"), 10.0);
  EXPECT_NEAR(r.Settle(m.TK, "KX_Eqn1"), 333.15, 1e-12);
  EXPECT_DOUBLE_EQ(r.Settle(m.TGP, "KX_Eqn4"), 360.25);
  EXPECT_NEAR(r.Settle(m.VFP, "KX_Eqn3"), 0.2044079, 1e-7);
  EXPECT_NEAR(r.Settle(m.VFCP, "KX_Eqn6"), 0.24602895775, 1e-11);
  r.Settle(m.BSTAR, "KX_Eqn7");
  EXPECT_NEAR(r.Settle(m.GF2, "KX_Eqn5"), 0.510362310110074, 1e-12);
  // Below the critical free volume the ELSE branch holds: GF = max(GF2, 1e-5).
  KX_FRACTION& propagation = (*m.GF)("PROPAGATION");
  EXPECT_NEAR(r.Settle(propagation, "KX_Eqn18"), 0.510362310110074, 1e-12);
  const std::pair<KX_REALVARIABLE*, const char*> termination[] = {
      {&m.ASTAR, "KX_Eqn11"}, {&m.VFCT, "KX_Eqn12"}, {&m.GFD, "KX_Eqn13"}, {&m.GFRD, "KX_Eqn14"}, {&m.GF1, "KX_Eqn15"}};
  for (const auto& [lhs, label] : termination) r.Settle(*lhs, label);
  EXPECT_NEAR(m.GFRD.v(), 0.035761216325, 1e-12);
  EXPECT_NEAR(r.Settle((*m.GF)("TERMINATION"), "KX_Eqn16"), 0.8524969648882205, 1e-12);
  // The whole phase is then consistent.
  for (const char* label : {"KX_Eqn1", "KX_Eqn3", "KX_Eqn5", "KX_Eqn13", "KX_Eqn16", "KX_Eqn18"})
    EXPECT_NEAR(ResidualOf(m, label), 0.0, 1e-12) << label;
}

// "KX_Eqn14" and "KX_Eqn7" name their fixed elements in every setting:
// K_CP("CP","VCM","VCM") and CONC("VCM") of the mechanism, and propagation's
// row of GELPARAMS. Where the setting leaves one out (propagation off,
// another monomer, only chain transfer to monomer with a gel effect) the
// phase reports nothing of its own: the runtime names the missing element.
TEST_F(PvcFreeRadicalTest, FixedElementsAreNamedInEverySetting) {
  const Settings termination{{"GELEFFECT(TERMINATION)", "Yes"}, {"GELCORR(TERMINATION)", "User Correlation"}};
  Settings on = termination;
  on.emplace_back("REACTION(PROPAGATION)", "Yes");
  struct Case {
    const char* name;
    Settings settings;
    const char* monomers;
    const char* label;
    const char* tree;
    const char* missing;  // the element the runtime names, or "" for none
  };
  const char* eqn14 = "KX_Eqn14 g5: 20 GFRD 22 21 21 A_RD FRM.K_CP(CP,VCM,VCM) FRM.CONC(VCM) H.KTC";
  const Case cases[] = {
      {"vinyl chloride propagating", on, "VCM\"", "KX_Eqn14", eqn14, ""},
      {"propagation off", termination, "VCM\"", "KX_Eqn14", eqn14, "FRM.K_CP(\"CP\",\"VCM\",\"VCM\")"},
      {"another monomer", on, "STY\"", "KX_Eqn14", eqn14, "FRM.K_CP(\"CP\",\"VCM\",\"VCM\")"},
      {"chain transfer to monomer alone",
       {{"GELEFFECT(CHAT-MON)", "Yes"}, {"GELCORR(CHAT-MON)", "User Correlation"}},
       "VCM\"",
       "KX_Eqn7",
       "KX_Eqn7 g4: 20 BSTAR 21 GELPARAMS(PROPAGATION,A1) 36 15 22 GELPARAMS(PROPAGATION,A2) TK",
       "GELPARAMS(\"PROPAGATION\",\"A1\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    PhaseRig r;
    PhaseSets sets;
    sets.monomers = c.monomers;
    r.Drive(c.settings, sets);
    EXPECT_EQ(r.TreeOf(c.label), c.tree);
    // Only the runtime's words for a missing element, none of the phase's.
    for (const auto& d : kvt::Diagnostics())
      EXPECT_TRUE(d.find("has no element") != std::string::npos ||
                  d.find("is outside its array's index sets") != std::string::npos)
          << d;
    if (*c.missing == '\0')
      EXPECT_EQ(AllDiagnostics(), "");
    else
      EXPECT_NE(AllDiagnostics().find(c.missing), std::string::npos) << AllDiagnostics();
  }
}

// The mechanism defines the phase's rates and distribution parameters.
TEST_F(PvcFreeRadicalTest, MechanismDefinesThePhaseRates) {
  PhaseRig r;
  r.Drive({{"REACTION(INIT-DEC)", "Yes"}, {"REACTION(TERM-COMB)", "Yes"}, {"FRM.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::set<std::string> labels;
  for (const auto& e : r.m.FRM.SentEquations()) labels.insert(e.label);
  EXPECT_EQ(labels.count("KX_Eqn80"), 1u);
  EXPECT_EQ(labels.count("KX_Eqn81"), 1u);
  // The initiator's consumption names the phase's rate.
  bool names = false;
  for (const auto& e : r.m.FRM.SentEquations())
    if (e.label == "KX_Eqn3") names = kvt::PrintTree(e.tree).find("RATES(\"LPO\")") != std::string::npos;
  EXPECT_TRUE(names);
}

// A component in two role sets (the initiator also an agent) gets the rate
// equation of each, and the mechanism reports nothing.
TEST_F(PvcFreeRadicalTest, ComponentInTwoRolesGetsTheRateEquationOfEach) {
  PhaseSets sets;
  sets.agents = "LPO\"";
  PhaseRig r;
  r.Drive({{"REACTION(INIT-DEC)", "Yes"}, {"REACTION(CHAT-AGENT)", "Yes"}}, sets);
  int consumption = 0;
  for (const auto& e : r.m.FRM.SentEquations()) consumption += e.label == "KX_Eqn3" || e.label == "KX_Eqn21";
  EXPECT_EQ(consumption, 2);
  EXPECT_EQ(AllDiagnostics(), "");
}
