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
