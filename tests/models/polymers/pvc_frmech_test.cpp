// The PVC phase mechanism driven inside a holder that supplies its externals
// as the phase model does: the role and code sets, the switches, the
// Arrhenius arrays, the initiator data and the gel-effect factors.
#include "models/polymers/pvc_frmech.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <set>

#include "test_support.h"

using namespace testing_support;

namespace {

// The phase's scheme: one initiator, co-initiator, agent, inhibitor, solvent
// and catalyst, the monomer VCM, and each reaction type switched as given
// (a code set holds its code unless its switch is "No").
struct PhaseScheme {
  std::map<std::string, std::string> switches;  // by reaction name; "No" when absent
  double exponent = 0.0;                        // A_SI
  const char* attributes = "SFLOW\"ZMOM\"";
  const char* segmentAttributes = "SFLOW\"";
};

const std::vector<std::pair<const char*, const char*>> kPhaseReactions{
    {"INIT-DEC", "ID"},    {"INIT-SP", "SI"},    {"CHAIN-INI", "CI"},  {"PROPAGATION", "CP"}, {"CHAT-MON", "CTM"},
    {"CHAT-AGENT", "CTA"}, {"INHIBITION", "CX"}, {"TERM-COMB", "TC"},  {"TERM-DIS", "TD"},    {"INIT-CAT", "IDC"},
    {"CHAT-POL", "CTP"},   {"CHAT-SOL", "CTS"},  {"B-SCISSION", "BS"}, {"SC-BRANCH", "SCB"}};

class PvcFrMechTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList,
                             {"BPO", "CAT", "DDM", "HQ", "LPO", "PVC", "SEG-VCM", "VCM", "WATER", "XYL"});
  }
  // The holder's members as the phase holds them, then the drive.
  void Drive(const PhaseScheme& scheme, const Settings& settings = {}) { d = DriveIn(h, m, scheme, settings); }
  static std::unique_ptr<Driven<KX_PVC_FRMECH>> DriveIn(Holder& h, KX_PVC_FRMECH& m, const PhaseScheme& scheme,
                                                        const Settings& settings = {}) {
    kx::Assigner a(h.model, 1, 1);
    auto set = [&](const char* name, const char* value) -> KX_STRINGSET& {
      auto& s = h.Add<KX_STRINGSET>(name);
      a(1, s, KX_StrSetValue(value));
      return s;
    };
    KX_STRINGSET& mon = set("MONSET", "VCM\"");
    KX_STRINGSET& ini = set("INISET", "LPO\"");
    KX_STRINGSET& cini = set("CINISET", "BPO\"");
    KX_STRINGSET& ag = set("AGSET", "DDM\"");
    KX_STRINGSET& inh = set("INHSET", "HQ\"");
    KX_STRINGSET& sol = set("SOLSET", "XYL\"");
    KX_STRINGSET& cat = set("CATSET", "CAT\"");
    set("POLYMER", "PVC\"");
    KX_STRINGSET& segs = set("SEGMENTS", "SEG-VCM\"");
    set("ATTS", scheme.attributes);
    set("POLYATTSEL", scheme.attributes);
    set("SEGATTS", scheme.segmentAttributes);
    std::string all;
    for (const auto& r : kPhaseReactions) all += std::string(r.first) + "\"";
    KX_STRINGSET& reactions = set("ALLREACTIONS", all.c_str());
    KX_STRINGSET& gels =
        set("ALLGELSET", "CHAT-AGENT\"CHAT-MON\"CHAT-POL\"CHAT-SOL\"INIT-EFF\"INITIATION\"PROPAGATION\"TERMINATION\"");
    set("GELSET", "");
    auto& sw = h.Add<KX_ARRAY_S<KX_YESNOHIDE>>("REACTION");
    sw.SetDim(reactions);
    std::map<std::string, KX_STRINGSET*> codes;
    for (const auto& [name, code] : kPhaseReactions) {
      const auto it = scheme.switches.find(name);
      const std::string value = it == scheme.switches.end() ? "No" : it->second;
      a(2, sw(name), value.c_str());
      codes[code] = &set((std::string(code) + "SET").c_str(), value == "No" ? "" : (std::string(code) + "\"").c_str());
    }
    // The Arrhenius arrays of each type over its code set and further sets.
    auto rate2 = [&](const char* code, KX_STRINGSET& second) {
      auto add = [&](auto element, const char* prefix) {
        using E = decltype(element);
        h.Add<KX_ARRAY_SS<E>>((std::string(prefix) + code).c_str()).SetDim(*codes[code], second);
      };
      add(KX_POS_LARGE(), "K0_");
      add(KX_ENERGY_ACT(), "AE_");
      add(KX_VOL_ACT(), "AV_");
      add(KX_REFTEMP(), "TR_");
    };
    auto rate3 = [&](const char* code, KX_STRINGSET& second, KX_STRINGSET& third) {
      auto add = [&](auto element, const char* prefix) {
        using E = decltype(element);
        h.Add<KX_ARRAY_SSS<E>>((std::string(prefix) + code).c_str()).SetDim(*codes[code], second, third);
      };
      add(KX_POS_LARGE(), "K0_");
      add(KX_ENERGY_ACT(), "AE_");
      add(KX_VOL_ACT(), "AV_");
      add(KX_REFTEMP(), "TR_");
    };
    rate2("ID", ini);
    rate3("SI", mon, cini);
    rate2("CI", mon);
    rate3("CP", mon, mon);
    rate3("CTM", mon, mon);
    rate3("CTA", mon, ag);
    rate3("CX", mon, inh);
    rate3("TC", mon, mon);
    rate3("TD", mon, mon);
    rate3("IDC", ini, cat);
    rate3("CTP", mon, mon);
    rate3("CTS", mon, sol);
    rate2("BS", mon);
    rate3("SCB", mon, mon);
    auto& gf = h.Add<KX_ARRAY_S<KX_FRACTION>>("GF");
    gf.SetDim(gels);
    for (KX_StringSetIter g(gels.v()); g.Next();) a(3, gf(g.v()), 1.0);
    h.Add<KX_ARRAY_S<KX_FRACTION>>("EFF").SetDim(ini);
    auto& nrad = h.Add<KX_ARRAY_S<KX_INTEGERPARAMETER>>("NRAD");
    nrad.SetDim(ini);
    a(3, nrad("LPO"), 2);
    auto& segmon = h.Add<KX_ARRAY_S<KX_STRINGPARAMETER>>("SEGMON");
    segmon.SetDim(mon);
    a(3, segmon("VCM"), "SEG-VCM");
    auto& amon = h.Add<KX_STRINGPARAMETER>("AMON");
    a(3, amon, "VCM");
    auto& exponent = h.Add<KX_REALPARAMETER>("A_SI");
    a(3, exponent, scheme.exponent);
    a(3, h.Add<KX_REALPARAMETER>("B_SI"), 1.0);
    a(3, h.Add<KX_REALPARAMETER>("C_SI"), 0.0);
    for (const char* name : {"BETA", "HNU_SI", "TAU"}) h.Add<KX_POS_LARGE>(name);
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    h.AddArray<KX_REACTION>("RATES");
    h.Add<KX_DENS_MOL_LIQ>("RHOL");
    h.Add<KX_TEMPERATURE>("T");
    h.Add<KX_TEMPERATURE_ABS>("TK");
    h.AddArray<KX_MOLEFRACTION>("X");
    h.Add<KX_MASSFRACTION>("XP");
    auto& segAttributes = h.Add<KX_STRINGSET>("SEGATTRS");
    a(1, segAttributes, KX_StrSetValue("LEFLOW\"LSFLOW\"SFLOW\""));
    auto& scalars = h.Add<KX_STRINGSET>("SCALARS");
    a(1, scalars, KX_StrSetValue("LCB\"LSMOM\"SCB\"SMOM\"TMOM\"ZMOM\""));
    h.Add<KX_ARRAY_S<KX_POLATTRIBUTES>>("POLSCALAR").SetDim(scalars);
    h.Add<KX_ARRAY_SS<KX_POLATTRIBUTES>>("POLSEG").SetDim(segs, segAttributes);
    h.Add<KX_ARRAY_S<KX_POLATTRATES>>("RSCALAR").SetDim(scalars);
    h.Add<KX_ARRAY_SS<KX_POLATTRATES>>("RSEG").SetDim(segs, segAttributes);
    h.Hold(m);
    return std::make_unique<Driven<KX_PVC_FRMECH>>(h.model, m, settings);
  }
  // The labels sent, by group.
  static std::map<int, std::set<std::string>> LabelsByGroup(const KX_PVC_FRMECH& m, int groupBase) {
    std::map<int, std::set<std::string>> out;
    for (const auto& e : m.SentEquations()) out[e.group - groupBase].insert(e.label);
    return out;
  }

  Holder h;
  KX_PVC_FRMECH m{true, nullptr};
  std::unique_ptr<Driven<KX_PVC_FRMECH>> d;
};

}  // namespace

TEST(PvcFrMechIdentityTest, MembersAndIdentity) {
  KX_PVC_FRMECH m(true, nullptr);
  const auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 159u);
  // Ten globals, 109 externals in the order of their names ignoring case,
  // then the mechanism's own members.
  EXPECT_EQ(names[0], "DISTRIBUTION");
  EXPECT_EQ(names[9], "ZMOM_SCALE");
  EXPECT_EQ(names[10], "A_SI");
  EXPECT_EQ(names[11], "AE_BS");
  EXPECT_EQ(names[44], "B_SI");
  EXPECT_EQ(names[45], "BETA");
  EXPECT_EQ(names[118], "XP");
  EXPECT_EQ(names[119], "POLSCALES");
  EXPECT_EQ(names.back(), "FPL");
  for (std::size_t i = 11; i < 119; ++i)
    EXPECT_LT(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i - 1] << " " << names[i];
  EXPECT_EQ(DescriptionOf(m, "DISTRIBUTION"), "Switch for Polymer MWD");
  EXPECT_EQ(DescriptionOf(m, "MU0"), "-");
  EXPECT_STREQ(KX_PVC_FRMECH::KX_ContainerId(), "Model PVC_FRMECH\tV10");
  EXPECT_EQ(std::strlen(KX_PVC_FRMECH::KX_ContainerId()), 20u);
  EXPECT_TRUE(m.ContainerDerivesFrom("MODEL pvc_frmech\tV10"));
}

// Every label of groups 1 to 16 is sent in some state of the switches, the
// code sets and the special-initiation exponent, and no other: 1, 1, 3, 6,
// 2, 2, 2, 5, 5, 2, 2, 2, 2, 5, 2, 2 labels.
TEST_F(PvcFrMechTest, LabelsOfTheRateGroupsUnderEverySwitch) {
  std::map<int, std::set<std::string>> seen;
  struct Case {
    const char* value;  // every switch
    double exponent;
  };
  for (const Case& c : {Case{"Yes", 0.5}, Case{"Yes", 0.0}, Case{"Hide", 0.0}, Case{"No", 0.0}}) {
    SCOPED_TRACE(c.value);
    PhaseScheme scheme;
    for (const auto& r : kPhaseReactions) scheme.switches[r.first] = c.value;
    scheme.exponent = c.exponent;
    Holder holder;
    KX_PVC_FRMECH mech(true, nullptr);
    const auto driven = DriveIn(holder, mech, scheme);
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(driven->Announced().size(), mech.SentEquations().size());
    for (const auto& [g, labels] : LabelsByGroup(mech, driven->groupBase)) seen[g].insert(labels.begin(), labels.end());
  }
  const std::vector<std::size_t> expected{1, 1, 3, 6, 2, 2, 2, 5, 5, 2, 2, 2, 2, 5, 2, 2};
  for (int g = 1; g <= 16; ++g) EXPECT_EQ(seen[g].size(), expected[g - 1]) << "group " << g;
  EXPECT_EQ(seen[4], (std::set<std::string>{"KX_Eqn6", "KX_Eqn7", "KX_Eqn8", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11"}));
}

// The defaults: the selected attributes' scales from the globals, the rate
// constants' starting values and scales, the spare zeroth moment after SMU0,
// and the parent's TAU and BETA.
TEST_F(PvcFrMechTest, Defaults) {
  PhaseScheme scheme;
  scheme.switches = {{"PROPAGATION", "Yes"}, {"INIT-DEC", "Yes"}};
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("ZMOM").v(), 0.001);
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("SFLOW").v(), 0.001);
  EXPECT_DOUBLE_EQ(m.RMIN.v(), 1e-5);
  EXPECT_DOUBLE_EQ(m.RGAS.v(), 8.31439e-6);
  EXPECT_DOUBLE_EQ((*m.F)("VCM").UPPER().v(), 10);
  EXPECT_DOUBLE_EQ((*m.K_ID)("ID", "LPO").v(), 10);
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "VCM", "VCM").SCALE().v(), 1e6);
  EXPECT_DOUBLE_EQ(m.SMU0_.SCALE().v(), 1e-9);
  EXPECT_DOUBLE_EQ((*m.TAU).v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.BETA).SCALE().v(), 1e-4);
  const auto numbers = d->Statements();
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back().rfind("75 ", 0), 0u) << numbers.back();
}

// The forms of the PVC mechanism as sent: special initiation's rate constant
// by the pair 1e6 and 3.6e9 with the class "INITIATION", and the
// co-initiator's consumption with the offset 1e-5 before each base.
TEST_F(PvcFrMechTest, SpecialInitiationTrees) {
  PhaseScheme scheme;
  scheme.switches = {{"INIT-SP", "Yes"}};
  scheme.exponent = 0.5;
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(WithLabel(m, "KX_Eqn8"),
            (std::vector<std::string>{
                "1000000.0 * H.B1.K_SI(\"SI\",\"VCM\",\"BPO\") - 3600000000.0 * (H.K0_SI(\"SI\",\"VCM\",\"BPO\") * "
                "exp(-((H.AE_SI(\"SI\",\"VCM\",\"BPO\") + 0.0001 * (H.P * H.AV_SI(\"SI\",\"VCM\",\"BPO\"))) / "
                "H.B1.RGAS * (1 / H.TK - 1 / H.TR_SI(\"SI\",\"VCM\",\"BPO\")))) * H.GF(\"INITIATION\"))"}));
  EXPECT_EQ(WithLabel(m, "KX_Eqn9"),
            (std::vector<std::string>{
                "10000.0 * H.RATES(\"BPO\") - -10000.0 * sigma(H.B1.K_SI(\"SI\",\"VCM\",\"BPO\") * (1e-05 + "
                "H.B1.CONC(\"BPO\")) ^ H.A_SI * ((1e-05 + H.B1.CONC(\"VCM\")) ^ H.B_SI * (1e-05 + "
                "H.HNU_SI) ^ H.C_SI))"}));
}

// The total live radicals of the steady state ("KX_Eqn62"), by hand:
// initiation R = NRAD f kd [I] GF = 2 * 0.6 * 0.036 * 0.01 = 4.32e-4
// kmol/m3/h against termination kt = 3.6e11 m3/kmol/h gives sqrt(R / kt) =
// 3.4641016e-8; with inhibition Q = kx [Z] = 5000 * 0.01 = 50 1/h,
// kt S^2 + Q S = R gives S = (sqrt(Q^2 + 4 kt R) - Q) / (2 kt) = 3.4571641e-8.
// Both by
//   python3 -c "import math; kt=3.6e11; r=2*0.6*0.036*0.01; q=50;
//   print(math.sqrt(r/kt), (math.sqrt(q*q+4*kt*r)-q)/(2*kt))"
// The offsets 1e-5 under the root and in the divisor change S by less than
// 1e-20 kmol/m3 here.
TEST_F(PvcFrMechTest, TotalLiveRadicalsAgainstTheClosedForms) {
  PhaseScheme scheme;
  scheme.switches = {{"INIT-DEC", "Yes"}, {"TERM-COMB", "Yes"}, {"INHIBITION", "Yes"}};
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  Fix((*m.EFF)("LPO"), 0.6);
  Fix((*m.K_ID)("ID", "LPO"), 0.036);
  Fix((*m.CONC)("LPO"), 0.01);
  Fix((*m.K_TC)("TC", "VCM", "VCM"), 3.6e11);
  Fix((*m.CONC)("HQ"), 0.01);
  Fix((*m.FEG)("VCM"), 1.0);
  struct Case {
    double inhibition;  // K_CX [1/h per kmol/m3]
    double expected;    // SMU0 [kmol/m3]
  };
  for (const Case& c : {Case{0.0, 3.4641016e-8}, Case{5000.0, 3.4571641e-8}}) {
    SCOPED_TRACE(c.inhibition);
    Fix((*m.K_CX)("CX", "VCM", "HQ"), c.inhibition);
    const double kt = 3.6e11, r = 2 * 0.6 * 0.036 * 0.01, q = c.inhibition * 0.01;
    const double closed = (std::sqrt(q * q + 4 * kt * r) - q) / (2 * kt);
    EXPECT_NEAR(closed, c.expected, 1e-15);
    Fix(m.SMU0, closed);
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn62"), 0.0, 1e-6);
    Fix(m.SMU0, 2 * closed);
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn62"), 1e8 * closed, 1e-6);
  }
}

// Without propagation the distribution parameters divide by an empty run:
// the offset keeps them finite; the parameters stand in group 33.
TEST_F(PvcFrMechTest, DistributionParametersInGroup33StayFinite) {
  PhaseScheme scheme;
  scheme.switches = {{"INIT-DEC", "Yes"}, {"TERM-COMB", "Yes"}};
  Drive(scheme, {{"B1.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto groups = LabelsByGroup(m, d->groupBase);
  ASSERT_EQ(groups.count(33), 1u);
  EXPECT_EQ(groups.at(33), (std::set<std::string>{"KX_Eqn80", "KX_Eqn81"}));
  EXPECT_EQ(groups.count(34), 0u);
  for (const char* label : {"KX_Eqn80", "KX_Eqn81"}) EXPECT_TRUE(std::isfinite(ResidualOf(m, label))) << label;
}
