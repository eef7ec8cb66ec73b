// The PVC phase mechanism driven inside a holder that supplies its externals
// as the phase model does: the role and code sets, the switches, the
// Arrhenius arrays, the initiator data and the gel-effect factors.
#include "models/polymers/pvc_frmech.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <set>

#include "sum_reference.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// The phase's scheme: one initiator, co-initiator, agent, inhibitor, solvent
// and catalyst, the monomer VCM, and each reaction type switched as given
// (a code set holds its code unless its switch is "No").
struct PhaseScheme {
  // A reaction missing from this map counts as "No", so a test names just the reactions it needs.
  // "Yes" and "Hide" both leave the reaction's code in its code set; "No" empties the set.
  std::map<std::string, std::string> switches;  // by reaction name; "No" when absent
  // Goes into the holder's A_SI, the power on the co-initiator's concentration in special
  // initiation. The label test drives zero and 0.5 as separate states because the mechanism sends
  // different labels for them.
  double exponent = 0.0;                        // A_SI
  // Each name ends with a double quote, the last one too, which is the form KX_StrSetValue is
  // given throughout. The same text fills both ATTS and POLYATTSEL.
  const char* attributes = "SFLOW\"ZMOM\"";
  const char* segmentAttributes = "SFLOW\"";
  // Each name must stand in the component list of SetUp, both plain and with the prefix "SEG-".
  // The last entry becomes AMON, so the list must not be empty.
  std::vector<std::string> monomers{"VCM"};
};

// The first name indexes the REACTION switches; the second is the code that names the code set and
// the arrays. For example {"INIT-DEC", "ID"} leads to REACTION("INIT-DEC"), the set IDSET and the
// arrays K0_ID, AE_ID, AV_ID and TR_ID.
const std::vector<std::pair<const char*, const char*>> kPhaseReactions{
    {"INIT-DEC", "ID"},    {"INIT-SP", "SI"},    {"CHAIN-INI", "CI"},  {"PROPAGATION", "CP"}, {"CHAT-MON", "CTM"},
    {"CHAT-AGENT", "CTA"}, {"INHIBITION", "CX"}, {"TERM-COMB", "TC"},  {"TERM-DIS", "TD"},    {"INIT-CAT", "IDC"},
    {"CHAT-POL", "CTP"},   {"CHAT-SOL", "CTS"},  {"B-SCISSION", "BS"}, {"SC-BRANCH", "SCB"}};

// A test describes a scheme, calls Drive once, then reads the sent equations, the trees or the
// values in m. Tests that need several states build their own holder and mechanism and call
// DriveIn.
class PvcFrMechTest : public HostTest {
 protected:
  // The base set-up runs first, and the component list must stand before DriveIn runs, since the
  // schemes' role and segment sets name its members.
  void SetUp() override {
    HostTest::SetUp();
    // Holds every component that a scheme may name: the reagents of each role, the polymer, both
    // monomers and both segments. The element-by-element test repeats this list by hand, so a
    // change here must be made there too.
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BPO", "CAT", "DDM", "HQ", "LPO", "PVC", "SEG-VAC", "SEG-VCM",
                                                          "VAC", "VCM", "WATER", "XYL"});
  }
  // The holder's members as the phase holds them, then the drive.
  void Drive(const PhaseScheme& scheme, const Settings& settings = {}) { d = DriveIn(h, m, scheme, settings); }
  // Static, with the holder and mechanism passed in, so that one test can drive several
  // independent pairs. The caller declares both before the result, so that they outlive it.
  static std::unique_ptr<Driven<KX_PVC_FRMECH>> DriveIn(Holder& h, KX_PVC_FRMECH& m, const PhaseScheme& scheme,
                                                        const Settings& settings = {}) {
    kx::Assigner a(h.model, 1, 1);
    // Adds a string set under the given name, fills it and hands back a reference, because the
    // arrays below take the set itself as their dimension.
    auto set = [&](const char* name, const char* value) -> KX_STRINGSET& {
      auto& s = h.Add<KX_STRINGSET>(name);
      a(1, s, KX_StrSetValue(value));
      return s;
    };
    // Two parallel lists built in one pass: for VAC and VCM they become VAC"VCM" and
    // SEG-VAC"SEG-VCM", so that monomers and segments keep the same order.
    std::string monomers, segments;
    for (const auto& name : scheme.monomers) {
      monomers += name + "\"";
      segments += "SEG-" + name + "\"";
    }
    // The role sets hold one component each, apart from the monomers. With a single monomer a sum
    // over roles therefore shrinks to one term, which keeps the expected trees short.
    KX_STRINGSET& mon = set("MONSET", monomers.c_str());
    KX_STRINGSET& ini = set("INISET", "LPO\"");
    KX_STRINGSET& cini = set("CINISET", "BPO\"");
    KX_STRINGSET& ag = set("AGSET", "DDM\"");
    KX_STRINGSET& inh = set("INHSET", "HQ\"");
    KX_STRINGSET& sol = set("SOLSET", "XYL\"");
    KX_STRINGSET& cat = set("CATSET", "CAT\"");
    set("POLYMER", "PVC\"");
    KX_STRINGSET& segs = set("SEGMENTS", segments.c_str());
    set("ATTS", scheme.attributes);
    set("POLYATTSEL", scheme.attributes);
    set("SEGATTS", scheme.segmentAttributes);
    // All reaction names go in whatever their switch, because REACTION is dimensioned over this
    // set and is then indexed by every name of kPhaseReactions.
    std::string all;
    for (const auto& r : kPhaseReactions) all += std::string(r.first) + "\"";
    KX_STRINGSET& reactions = set("ALLREACTIONS", all.c_str());
    // The gel-effect classes over which GF is dimensioned. The tests look up "INITIATION" and
    // "INIT-EFF" among them by exactly these spellings.
    KX_STRINGSET& gels =
        set("ALLGELSET", "CHAT-AGENT\"CHAT-MON\"CHAT-POL\"CHAT-SOL\"INIT-EFF\"INITIATION\"PROPAGATION\"TERMINATION\"");
    set("GELSET", "");
    // The dimension must be set before the loop below assigns the elements by name.
    auto& sw = h.Add<KX_ARRAY_S<KX_YESNOHIDE>>("REACTION");
    sw.SetDim(reactions);
    // Keeps pointers to the code sets by code, so that rate2 and rate3 can find the first
    // dimension of their arrays. The sets belong to the holder, not to this map.
    std::map<std::string, KX_STRINGSET*> codes;
    // Sets the switch and the code set together so that they cannot disagree. With PROPAGATION
    // "Yes", CPSET holds CP; with "No" it is empty, the arrays over it have no elements and sums
    // over it have no terms.
    for (const auto& [name, code] : kPhaseReactions) {
      const auto it = scheme.switches.find(name);
      // The default is applied here, so an unknown name in a scheme's map is simply not looked up
      // and raises no error. A misspelt reaction would leave the real one switched off.
      const std::string value = it == scheme.switches.end() ? "No" : it->second;
      a(2, sw(name), value.c_str());
      codes[code] = &set((std::string(code) + "SET").c_str(), value == "No" ? "" : (std::string(code) + "\"").c_str());
    }
    // The Arrhenius arrays of each type over its code set and further sets.
    auto rate2 = [&](const char* code, KX_STRINGSET& second) {
      // The element argument serves for its type alone: decltype picks the array's element class
      // and the value is dropped. Prefix and code join to the member name, such as K0_ and ID to
      // K0_ID, the spelling that the mechanism's externals carry.
      auto add = [&](auto element, const char* prefix) {
        using E = decltype(element);
        // The code set is the first dimension, so elements are read as in K0_ID("ID", "LPO").
        // Dimensioning over an empty code set gives an array without elements, which is how a
        // switched-off reaction appears.
        h.Add<KX_ARRAY_SS<E>>((std::string(prefix) + code).c_str()).SetDim(*codes[code], second);
      };
      add(KX_POS_LARGE(), "K0_");
      add(KX_ENERGY_ACT(), "AE_");
      add(KX_VOL_ACT(), "AV_");
      add(KX_REFTEMP(), "TR_");
    };
    // The same for reactions between two partners, with the third index running over the second
    // partner, as in K0_SI("SI", "VCM", "BPO").
    auto rate3 = [&](const char* code, KX_STRINGSET& second, KX_STRINGSET& third) {
      auto add = [&](auto element, const char* prefix) {
        using E = decltype(element);
        // The order of second and third must match the order in which the mechanism indexes the
        // array. For two monomer sets a swap would not show in the dimensions, just in the values.
        h.Add<KX_ARRAY_SSS<E>>((std::string(prefix) + code).c_str()).SetDim(*codes[code], second, third);
      };
      add(KX_POS_LARGE(), "K0_");
      add(KX_ENERGY_ACT(), "AE_");
      add(KX_VOL_ACT(), "AV_");
      add(KX_REFTEMP(), "TR_");
    };
    rate2("ID", ini);
    // Special initiation pairs each monomer with each co-initiator, monomer first. The expected
    // tree of KX_Eqn8 shows the same order.
    rate3("SI", mon, cini);
    rate2("CI", mon);
    rate3("CP", mon, mon);
    rate3("CTM", mon, mon);
    rate3("CTA", mon, ag);
    rate3("CX", mon, inh);
    rate3("TC", mon, mon);
    rate3("TD", mon, mon);
    // Here the initiator comes first and the catalyst second; no monomer takes part in this array,
    // unlike the other three-index ones.
    rate3("IDC", ini, cat);
    rate3("CTP", mon, mon);
    rate3("CTS", mon, sol);
    // Scission has a single partner, so its arrays carry just the code and the monomer.
    rate2("BS", mon);
    rate3("SCB", mon, mon);
    auto& gf = h.Add<KX_ARRAY_S<KX_FRACTION>>("GF");
    gf.SetDim(gels);
    // Every gel factor is 1, so that it drops out of the products. The hand calculation for
    // KX_Eqn62 relies on this: its GF is taken as 1.
    for (KX_StringSetIter g(gels.v()); g.Next();) a(3, gf(g.v()), 1.0);
    // Dimensioned but given no value here. The live-radical test fixes it to 0.6 and the
    // element-by-element test writes its own number.
    h.Add<KX_ARRAY_S<KX_FRACTION>>("EFF").SetDim(ini);
    auto& nrad = h.Add<KX_ARRAY_S<KX_INTEGERPARAMETER>>("NRAD");
    nrad.SetDim(ini);
    // Two radicals per decomposed initiator molecule. This is the 2 in 2 * 0.6 * 0.036 * 0.01, and
    // the reference values of the last test repeat it.
    a(3, nrad("LPO"), 2);
    auto& segmon = h.Add<KX_ARRAY_S<KX_STRINGPARAMETER>>("SEGMON");
    segmon.SetDim(mon);
    // Maps a monomer to its segment, VCM to SEG-VCM. The mechanism follows this text to reach the
    // segment row of RSEG, so the result must be a member of SEGMENTS.
    for (const auto& name : scheme.monomers) a(3, segmon(name.c_str()), ("SEG-" + name).c_str());
    auto& amon = h.Add<KX_STRINGPARAMETER>("AMON");
    // Takes the last monomer, which is VCM in both the one-monomer and the two-monomer scheme used
    // here.
    a(3, amon, scheme.monomers.back().c_str());
    auto& exponent = h.Add<KX_REALPARAMETER>("A_SI");
    a(3, exponent, scheme.exponent);
    // Together with C_SI = 0 this makes special initiation first order in the monomer and
    // independent of HNU_SI, since any positive base to the power 0 is 1.
    a(3, h.Add<KX_REALPARAMETER>("B_SI"), 1.0);
    a(3, h.Add<KX_REALPARAMETER>("C_SI"), 0.0);
    // Added without a value. The Defaults test reads 1e-4 from TAU after the drive, so that number
    // comes from the mechanism and not from the holder.
    for (const char* name : {"BETA", "HNU_SI", "TAU"}) h.Add<KX_POS_LARGE>(name);
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    h.AddArray<KX_REACTION>("RATES");
    h.Add<KX_DENS_MOL_LIQ>("RHOL");
    h.Add<KX_TEMPERATURE>("T");
    h.Add<KX_TEMPERATURE_ABS>("TK");
    h.AddArray<KX_MOLEFRACTION>("X");
    h.Add<KX_MASSFRACTION>("XP");
    // A wider set than the scheme's selection: POLSEG and RSEG have columns for LEFLOW and LSFLOW
    // although the default segment attributes name just SFLOW.
    auto& segAttributes = h.Add<KX_STRINGSET>("SEGATTRS");
    a(1, segAttributes, KX_StrSetValue("LEFLOW\"LSFLOW\"SFLOW\""));
    // As with the segment attributes, the whole range stands here while the scheme's text selects
    // from it, ZMOM by default.
    auto& scalars = h.Add<KX_STRINGSET>("SCALARS");
    a(1, scalars, KX_StrSetValue("LCB\"LSMOM\"SCB\"SMOM\"TMOM\"ZMOM\""));
    h.Add<KX_ARRAY_S<KX_POLATTRIBUTES>>("POLSCALAR").SetDim(scalars);
    h.Add<KX_ARRAY_SS<KX_POLATTRIBUTES>>("POLSEG").SetDim(segs, segAttributes);
    h.Add<KX_ARRAY_S<KX_POLATTRATES>>("RSCALAR").SetDim(scalars);
    h.Add<KX_ARRAY_SS<KX_POLATTRATES>>("RSEG").SetDim(segs, segAttributes);
    // Follows the last Add, so that every external has its counterpart in the holder before the
    // mechanism is driven. In trees and settings the holder then appears as H and the mechanism as
    // B1 below it.
    h.Hold(m);
    return std::make_unique<Driven<KX_PVC_FRMECH>>(h.model, m, settings);
  }
  // The labels sent, by group.
  static std::map<int, std::set<std::string>> LabelsByGroup(const KX_PVC_FRMECH& m, int groupBase) {
    std::map<int, std::set<std::string>> out;
    // Group numbers are made relative to the mechanism's own base: with a base of 40, group 44 is
    // entered as 4. A set keeps a label once however many elements send it, and a group that sends
    // nothing gets no entry.
    for (const auto& e : m.SentEquations()) out[e.group - groupBase].insert(e.label);
    return out;
  }

  // The order of these three members matters: destruction runs backwards, so d goes first, then
  // the mechanism, then the holder whose members it uses.
  Holder h;
  KX_PVC_FRMECH m{true, nullptr};
  std::unique_ptr<Driven<KX_PVC_FRMECH>> d;
};

}  // namespace

TEST(PvcFrMechIdentityTest, MembersAndIdentity) {
  // Built alone, without a holder or a drive, so the names and descriptions checked here do not
  // depend on any scheme.
  KX_PVC_FRMECH m(true, nullptr);
  const auto names = MemberNames(m);
  // Stops the test at once on a wrong count, because the checks below index the list up to 118.
  // The count splits into 10 globals at 0 to 9, 109 externals at 10 to 118 and 40 own members at
  // 119 to 158.
  ASSERT_EQ(names.size(), 159u);
  // Ten globals, 109 externals in the order of their names ignoring case,
  // then the mechanism's own members.
  EXPECT_EQ(names[0], "DISTRIBUTION");
  EXPECT_EQ(names[9], "ZMOM_SCALE");
  // A_SI before AE_BS proves that case is ignored by way of lower case: the underscore (95) sorts
  // before a small e (101) but after a capital E (69). A plain comparison of the capitals would
  // turn the two round.
  EXPECT_EQ(names[10], "A_SI");
  EXPECT_EQ(names[11], "AE_BS");
  // The same rule at the letter B: the underscore of B_SI sorts ahead of the E in BETA.
  EXPECT_EQ(names[44], "B_SI");
  EXPECT_EQ(names[45], "BETA");
  EXPECT_EQ(names[118], "XP");
  EXPECT_EQ(names[119], "POLSCALES");
  EXPECT_EQ(names.back(), "FPL");
  // Compares 108 neighbouring pairs, from 10 and 11 up to 117 and 118. The strict comparison also
  // rules out two externals whose names differ just in case. Index 119 is left out because the own
  // members follow a different order.
  for (std::size_t i = 11; i < 119; ++i)
    EXPECT_LT(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i - 1] << " " << names[i];
  EXPECT_EQ(DescriptionOf(m, "DISTRIBUTION"), "Switch for Polymer MWD");
  EXPECT_EQ(DescriptionOf(m, "MU0"), "-");
  EXPECT_STREQ(KX_PVC_FRMECH::KX_ContainerId(), "Model PVC_FRMECH\tV10");
  // Counts 5 for Model, 1 for the space, 10 for PVC_FRMECH, 1 for the tab and 3 for V10. A tab
  // spelt as two characters would give 21.
  EXPECT_EQ(std::strlen(KX_PVC_FRMECH::KX_ContainerId()), 20u);
  // The case of both words differs from the identity above, so this holds just if the comparison
  // ignores case. The tab must still be there.
  EXPECT_TRUE(m.ContainerDerivesFrom("MODEL pvc_frmech\tV10"));
}

// Every label of groups 1 to 16 is sent in some state of the switches, the
// code sets and the special-initiation exponent, and no other: 1, 1, 3, 6,
// 2, 2, 2, 5, 5, 2, 2, 2, 2, 5, 2, 2 labels.
TEST_F(PvcFrMechTest, LabelsOfTheRateGroupsUnderEverySwitch) {
  // Collects the union over all passes, because the labels depend on the switches and on the
  // exponent, and no pass is expected to send all of them.
  std::map<int, std::set<std::string>> seen;
  struct Case {
    const char* value;  // every switch
    double exponent;
  };
  // "Yes" runs twice since the exponent alone changes the forms sent for special initiation.
  // "Hide" keeps the codes in their sets, while "No" empties all fourteen.
  for (const Case& c : {Case{"Yes", 0.5}, Case{"Yes", 0.0}, Case{"Hide", 0.0}, Case{"No", 0.0}}) {
    SCOPED_TRACE(c.value);
    PhaseScheme scheme;
    for (const auto& r : kPhaseReactions) scheme.switches[r.first] = c.value;
    scheme.exponent = c.exponent;
    // A fresh holder and mechanism in each pass keep equations sent in one state from being
    // counted in the next. The fixture's own h and m stay undriven in this test.
    Holder holder;
    KX_PVC_FRMECH mech(true, nullptr);
    // Kept in a variable rather than dropped, since its announcements and its group base are read
    // below.
    const auto driven = DriveIn(holder, mech, scheme);
    EXPECT_EQ(AllDiagnostics(), "");
    // Compares counts of equations, not of labels: one label sent for several elements counts once
    // per element on both sides.
    EXPECT_EQ(driven->Announced().size(), mech.SentEquations().size());
    for (const auto& [g, labels] : LabelsByGroup(mech, driven->groupBase)) seen[g].insert(labels.begin(), labels.end());
  }
  // Indexed by group minus one, 44 labels in total. A group that was never sent is created empty
  // by seen[g] and fails with size 0 rather than throwing.
  const std::vector<std::size_t> expected{1, 1, 3, 6, 2, 2, 2, 5, 5, 2, 2, 2, 2, 5, 2, 2};
  for (int g = 1; g <= 16; ++g) EXPECT_EQ(seen[g].size(), expected[g - 1]) << "group " << g;
  // Names the labels of group 4 one by one, since the size alone would accept six wrong ones.
  // Being a set, it does not depend on the order of sending.
  EXPECT_EQ(seen[4], (std::set<std::string>{"KX_Eqn6", "KX_Eqn7", "KX_Eqn8", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11"}));
}

// The defaults: the selected attributes' scales from the globals, the rate
// constants' starting values and scales, the spare zeroth moment after SMU0,
// and the parent's TAU and BETA.
TEST_F(PvcFrMechTest, Defaults) {
  PhaseScheme scheme;
  // Both reactions must be on for the checks below: without them IDSET and CPSET are empty and
  // K_ID("ID", "LPO") and K_CP("CP", "VCM", "VCM") do not exist.
  scheme.switches = {{"PROPAGATION", "Yes"}, {"INIT-DEC", "Yes"}};
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  // ZMOM and SFLOW are the two attributes that the default scheme selects, so each should have
  // received its scale.
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("ZMOM").v(), 0.001);
  EXPECT_DOUBLE_EQ((*m.POLSCALES)("SFLOW").v(), 0.001);
  EXPECT_DOUBLE_EQ(m.RMIN.v(), 1e-5);
  // The gas constant in GJ/kmol/K: 8.31439 kJ/kmol/K divided by 1e6. The activation energies it
  // divides must be in the matching unit.
  EXPECT_DOUBLE_EQ(m.RGAS.v(), 8.31439e-6);
  EXPECT_DOUBLE_EQ((*m.F)("VCM").UPPER().v(), 10);
  EXPECT_DOUBLE_EQ((*m.K_ID)("ID", "LPO").v(), 10);
  EXPECT_DOUBLE_EQ((*m.K_CP)("CP", "VCM", "VCM").SCALE().v(), 1e6);
  // The member with the trailing underscore is a different one from SMU0, which the live-radical
  // test fixes.
  EXPECT_DOUBLE_EQ(m.SMU0_.SCALE().v(), 1e-9);
  // TAU and BETA are externals: the dereference leads to the holder's own members, so this shows
  // that the mechanism's defaults reach its parent.
  EXPECT_DOUBLE_EQ((*m.TAU).v(), 1e-4);
  EXPECT_DOUBLE_EQ((*m.BETA).SCALE().v(), 1e-4);
  const auto numbers = d->Statements();
  // An assertion rather than an expectation, because back() on an empty list is undefined.
  ASSERT_FALSE(numbers.empty());
  // A search backwards from position 0 can match just at the start, so this tests a prefix. The
  // blank after 75 keeps a number such as 750 from passing.
  EXPECT_EQ(numbers.back().rfind("75 ", 0), 0u) << numbers.back();
}

// The forms of the PVC mechanism as sent: special initiation's rate constant
// by the pair 1e6 and 3.6e9 with the class "INITIATION", and the
// co-initiator's consumption with the offset 1e-5 before each base.
TEST_F(PvcFrMechTest, SpecialInitiationTrees) {
  PhaseScheme scheme;
  scheme.switches = {{"INIT-SP", "Yes"}};
  // A nonzero exponent selects the form with powers that is expected below; B_SI and C_SI keep the
  // holder's 1 and 0.
  scheme.exponent = 0.5;
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  // Comparing with a one-element list also checks that the label is sent once, for the one monomer
  // and co-initiator. Divided through, 3.6e9 / 1e6 gives K_SI = 3600 * K0_SI * exp(...) * GF, the
  // step from per second to per hour. At TK = TR_SI the exponent is 0 and K_SI is simply 3600 *
  // K0_SI.
  EXPECT_EQ(WithLabel(m, "KX_Eqn8"),
            (std::vector<std::string>{
                "1000000.0 * H.B1.K_SI(\"SI\",\"VCM\",\"BPO\") - 3600000000.0 * (H.K0_SI(\"SI\",\"VCM\",\"BPO\") * "
                "exp(-((H.AE_SI(\"SI\",\"VCM\",\"BPO\") + 0.0001 * (H.P * H.AV_SI(\"SI\",\"VCM\",\"BPO\"))) / "
                "H.B1.RGAS * (1 / H.TK - 1 / H.TR_SI(\"SI\",\"VCM\",\"BPO\")))) * H.GF(\"INITIATION\"))"}));
  // The doubled minus makes RATES("BPO") equal to minus the sum, so consumption is negative. The
  // 1e-5 keeps each base above zero when a concentration is zero, where a power such as 0.5 would
  // have an unbounded slope.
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
  // Leaves one source of radicals and two sinks. The other reactions have empty code sets, so
  // their sums add nothing to the balance and the quadratic can be solved by hand.
  scheme.switches = {{"INIT-DEC", "Yes"}, {"TERM-COMB", "Yes"}, {"INHIBITION", "Yes"}};
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  Fix((*m.EFF)("LPO"), 0.6);
  Fix((*m.K_ID)("ID", "LPO"), 0.036);
  Fix((*m.CONC)("LPO"), 0.01);
  Fix((*m.K_TC)("TC", "VCM", "VCM"), 3.6e11);
  Fix((*m.CONC)("HQ"), 0.01);
  // Termination is weighted by FEG twice and inhibition once. With the single monomer's share at 1
  // the weights vanish and K_TC and K_CX enter unchanged.
  Fix((*m.FEG)("VCM"), 1.0);
  struct Case {
    double inhibition;  // K_CX [1/h per kmol/m3]
    double expected;    // SMU0 [kmol/m3]
  };
  // Without inhibition the closed form reduces to sqrt(r / kt), the pure termination case. The
  // second case adds the linear sink and lowers the result by about 0.2 percent.
  for (const Case& c : {Case{0.0, 3.4641016e-8}, Case{5000.0, 3.4571641e-8}}) {
    SCOPED_TRACE(c.inhibition);
    // The one input that changes between the passes; everything fixed above stays as it is.
    Fix((*m.K_CX)("CX", "VCM", "HQ"), c.inhibition);
    const double kt = 3.6e11, r = 2 * 0.6 * 0.036 * 0.01, q = c.inhibition * 0.01;
    // For q = 50: q * q = 2500 and 4 * kt * r = 6.2208e8, whose sum has the root 24941.58. Less 50
    // and divided by 7.2e11 this gives 3.45716e-8.
    const double closed = (std::sqrt(q * q + 4 * kt * r) - q) / (2 * kt);
    // Ties the formula in the loop to the numbers worked out independently, so that a slip in the
    // formula cannot pass as the expected value.
    EXPECT_NEAR(closed, c.expected, 1e-15);
    Fix(m.SMU0, closed);
    // The residual carries a factor of 1e8, so a tolerance of 1e-6 stands for 1e-14 in SMU0, small
    // against 3.46e-8.
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn62"), 0.0, 1e-6);
    Fix(m.SMU0, 2 * closed);
    // Doubling SMU0 must leave 1e8 * (2 S - S) = 1e8 * S, about 3.46. This shows both the scaling
    // and that the zero above is not a residual that vanishes everywhere.
    EXPECT_NEAR(ResidualOf(m, "KX_Eqn62"), 1e8 * closed, 1e-6);
  }
}

// The distribution parameters stand in group 33 and divide by the
// propagation sum itself, with no offset (without propagation an empty
// run); the segment flow's chain initiation is the rate constant of the code
// "CI" while chain initiation is on.
TEST_F(PvcFrMechTest, DistributionAndSegmentFlowTrees) {
  PhaseScheme scheme;
  // Propagation is left off on purpose, so that its sum in KX_Eqn80 and KX_Eqn81 has no terms,
  // while chain initiation is on for the term looked for in KX_Eqn75.
  scheme.switches = {{"CHAIN-INI", "Yes"}, {"TERM-COMB", "Yes"}};
  Drive(scheme, {{"B1.DISTRIBUTION", "On"}});
  EXPECT_EQ(AllDiagnostics(), "");
  const auto groups = LabelsByGroup(m, d->groupBase);
  // Must stop the test on failure, since at(33) below throws when the group is absent.
  ASSERT_EQ(groups.count(33), 1u);
  EXPECT_EQ(groups.at(33), (std::set<std::string>{"KX_Eqn80", "KX_Eqn81"}));
  EXPECT_EQ(groups.count(34), 0u);
  // Returns the first tree whose text begins with the label and a blank; the blank keeps KX_Eqn8
  // from matching KX_Eqn80. An unknown label gives an empty string, in which the searches below
  // find nothing and so fail.
  auto tree = [&](const std::string& label) {
    for (const auto& t : d->Trees())
      if (t.rfind(label + " ", 0) == 0) return t;
    return std::string();
  };
  // The text sought starts at the colon and runs without a gap to the empty propagation run, so an
  // offset inserted before the sum would break the match.
  EXPECT_NE(tree("KX_Eqn80").find(": 20 21 10000 H.TAU 21 22 10000 44 0 "), std::string::npos) << tree("KX_Eqn80");
  EXPECT_NE(tree("KX_Eqn81").find(": 20 21 10000 H.BETA 21 22 10000 44 0 44 "), std::string::npos) << tree("KX_Eqn81");
  // Names of the mechanism's own members appear without the prefix here, whereas the parent's TAU
  // and BETA carry H. above.
  EXPECT_NE(tree("KX_Eqn75").find(" 19 19 21 21 K_CI(CI,VCM) CONR CONC(VCM) 44 "), std::string::npos)
      << tree("KX_Eqn75");
}

// Every numeric function against its sum written out element by element:
// two monomers, one code per reaction type, one reagent of each role and a
// distinct value for every element, so that a wrong set or a wrong order of
// indices gives another value.
TEST_F(PvcFrMechTest, NumericFunctionsAgainstTheirSumsElementByElement) {
  using namespace sum_reference;
  PhaseScheme scheme;
  // Everything is switched on so that no code set is empty and each sum has terms to compare.
  for (const auto& r : kPhaseReactions) scheme.switches[r.first] = "Yes";
  scheme.monomers = {"VAC", "VCM"};
  Drive(scheme);
  EXPECT_EQ(AllDiagnostics(), "");
  // The second copy of all the inputs, keyed by name and indices. The reference sums read from
  // here alone, the mechanism's functions from m.
  Values r;
  // SEGMON holds texts, not numbers. The sum over segment production looks up SEG-VCM for VCM here
  // and uses it as the index of RSEG.
  r.texts = {{"SEGMON(VAC)", "SEG-VAC"}, {"SEGMON(VCM)", "SEG-VCM"}};
  // Written out by hand to mirror the sets of DriveIn instead of being read back from the holder,
  // so the reference does not inherit a wrong set.
  const std::map<std::string, Names> sets{
      {"MONSET", {"VAC", "VCM"}}, {"INISET", {"LPO"}}, {"CINISET", {"BPO"}}, {"AGSET", {"DDM"}},  {"INHSET", {"HQ"}},
      {"SOLSET", {"XYL"}},        {"CATSET", {"CAT"}}, {"IDSET", {"ID"}},    {"SISET", {"SI"}},   {"CISET", {"CI"}},
      {"CPSET", {"CP"}},          {"CTMSET", {"CTM"}}, {"CTASET", {"CTA"}},  {"CXSET", {"CX"}},   {"TCSET", {"TC"}},
      {"TDSET", {"TD"}},          {"IDCSET", {"IDC"}}, {"CTPSET", {"CTP"}},  {"CTSSET", {"CTS"}}, {"BSSET", {"BS"}},
      {"SCBSET", {"SCB"}}};
  const Names components{"BPO", "CAT", "DDM", "HQ", "LPO", "PVC", "SEG-VAC", "SEG-VCM", "VAC", "VCM", "WATER", "XYL"};
  // Values grow by 0.0191 from 0.29, so CONC("BPO") becomes 0.3091, CONC("CAT") 0.3282 and so on
  // up to about 2.22. All differ but stay of similar size, so no term is lost in the rounding of
  // another.
  double next = 0.29;
  // Writes one new number to the mechanism's element and to the reference under the same key.
  // Every filled value passes through here, which keeps the two sides equal.
  auto put = [&](KX_VarParam& element, const std::string& name, const Names& at) {
    next += 0.0191;
    element.SetNumericValue(next);
    r.values[Values::Key(name, at)] = next;
  };
  // An unknown set name throws from at(), so a typing error stops the test instead of filling
  // nothing.
  auto names = [&](const std::string& set) { return set == "COMPONENTS" ? components : sets.at(set); };
  auto fill1 = [&](auto& array, const std::string& name, const std::string& a) {
    for (const auto& i : names(a)) put(array(i.c_str()), name, {i});
  };
  auto fill2 = [&](auto& array, const std::string& name, const std::string& a, const std::string& b) {
    for (const auto& i : names(a))
      for (const auto& j : names(b)) put(array(i.c_str(), j.c_str()), name, {i, j});
  };
  // The first index runs slowest. K_CP("CP", "VAC", "VCM") and K_CP("CP", "VCM", "VAC") thus get
  // different numbers, and exchanged monomer indices show up.
  auto fill3 = [&](auto& array, const std::string& name, const std::string& a, const std::string& b,
                   const std::string& c) {
    for (const auto& i : names(a))
      for (const auto& j : names(b))
        for (const auto& k : names(c)) put(array(i.c_str(), j.c_str(), k.c_str()), name, {i, j, k});
  };
  fill1(*m.CONC, "CONC", "COMPONENTS");
  fill1(*m.RATES, "RATES", "COMPONENTS");
  fill1(*m.MWS, "MWS", "COMPONENTS");
  fill1(*m.EFF, "EFF", "INISET");
  fill1(*m.F, "F", "MONSET");
  fill1(*m.FEG, "FEG", "MONSET");
  fill1(*m.SFRAC, "SFRAC", "MONSET");
  fill1(*m.ALPHA, "ALPHA", "MONSET");
  fill1(*m.MU0, "MU0", "MONSET");
  fill1(*m.MU1, "MU1", "MONSET");
  fill1(*m.LAM1, "LAM1", "MONSET");
  // Keyed by the segment's name, not the monomer's, and filled for SFLOW alone, the one column
  // that the compared sums read.
  for (const char* seg : {"SEG-VAC", "SEG-VCM"}) put((*m.RSEG)(seg, "SFLOW"), "RSEG", {seg, "SFLOW"});
  fill2(*m.K_ID, "K_ID", "IDSET", "INISET");
  fill3(*m.K_SI, "K_SI", "SISET", "MONSET", "CINISET");
  fill2(*m.K_CI, "K_CI", "CISET", "MONSET");
  fill3(*m.K_CP, "K_CP", "CPSET", "MONSET", "MONSET");
  fill3(*m.K_CTM, "K_CTM", "CTMSET", "MONSET", "MONSET");
  fill3(*m.K_TC, "K_TC", "TCSET", "MONSET", "MONSET");
  fill3(*m.K_TD, "K_TD", "TDSET", "MONSET", "MONSET");
  fill3(*m.K_CTA, "K_CTA", "CTASET", "MONSET", "AGSET");
  fill3(*m.K_CX, "K_CX", "CXSET", "MONSET", "INHSET");
  fill3(*m.K_IDC, "K_IDC", "IDCSET", "INISET", "CATSET");
  fill3(*m.K_CTP, "K_CTP", "CTPSET", "MONSET", "MONSET");
  fill3(*m.K_CTS, "K_CTS", "CTSSET", "MONSET", "SOLSET");
  fill2(*m.K_BS, "K_BS", "BSSET", "MONSET");
  fill3(*m.K_SCB, "K_SCB", "SCBSET", "MONSET", "MONSET");
  // Scalars have an empty index list. Taking the address of a dereferenced external reaches the
  // holder's member, so the A_SI, B_SI and C_SI set by DriveIn are replaced by three distinct
  // exponents and a mix-up between them shows.
  for (auto [scalar, name] : {std::pair<KX_VarParam*, const char*>{&m.MU2, "MU2"},
                              {&m.LAM2, "LAM2"},
                              {&m.LAM3, "LAM3"},
                              {&m.CONR, "CONR"},
                              {&m.SMU1, "SMU1"},
                              {&*m.A_SI, "A_SI"},
                              {&*m.B_SI, "B_SI"},
                              {&*m.C_SI, "C_SI"},
                              {&*m.HNU_SI, "HNU_SI"}})
    put(*scalar, name, {});
  // The one gel class that enters these sums; the others keep the 1.0 from the holder.
  put((*m.GF)("INIT-EFF"), "GF", {"INIT-EFF"});
  // NRAD is an integer parameter and keeps the holder's value, so it is copied into the reference
  // instead of receiving the next number.
  r.values["NRAD(LPO)"] = 2;

  // A loop over a fixed set that ignores the outer indices. The name is captured by value because
  // the returned function lives on after the argument is gone.
  auto Set = [&](const std::string& name) -> Loop { return [&sets, name](const E&) { return sets.at(name); }; };
  // The set less one member, for the inner loops over the other monomers: without VAC just VCM
  // remains. With a single monomer these loops would be empty, one reason for using two.
  auto Without = [&](const std::string& name, const std::string& x) {
    Names out;
    for (const auto& n : sets.at(name))
      if (n != x) out.push_back(n);
    return out;
  };
  // Runs the loops nested in the order given and hands the term all current indices, outermost
  // first: in most rows x[0] is the reaction code. A later loop may depend on an earlier index, as
  // the loops over the other monomers do.
  auto Sum = [&](const std::vector<Loop>& loops, const std::function<double(const E&)>& term) {
    return SumOver(loops, term);
  };
  // Tells which free indices a function takes: none, one member of a role set, a monomer with a
  // propagation code, or two monomers.
  enum Domain { kNone, kMon, kIni, kCini, kAg, kInh, kSol, kMonCode, kMonMon };
  // One expected sum with the functions that must yield it. The first row, for LPO, is K_ID("ID",
  // "LPO") * CONC("LPO") = 1.3214 * 0.3855, about 0.5094.
  struct Row {
    // Several functions may share a sum because the same expression occurs in several equations;
    // each number is called and compared separately.
    std::vector<long> numbers;
    Domain domain;
    // Receives the free indices s and t. Rows that need fewer ignore the rest, which arrive as
    // empty strings.
    std::function<double(Str, Str)> sum;
  };
  // clang-format off
  const std::vector<Row> rows{
      {{154086512}, kIni, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDSET")}, [&](const E& x) { return r("K_ID", {x[0], s}) * r("CONC", {s}); }); }},
      {{154521912}, kIni, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDCSET"), Set("CATSET")}, [&](const E& x) { return r("K_IDC", {x[0], s, x[1]}) * r("CONC", {s}) * r("CONC", {x[1]}); }); }},
      {{154524072}, kCini, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], s}) * std::pow(1e-5 + r("CONC", {s}), r("A_SI")) * (std::pow(1e-5 + r("CONC", {x[1]}), r("B_SI")) * std::pow(1e-5 + r("HNU_SI"), r("C_SI"))); }); }},
      {{154527872}, kAg, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("MONSET")}, [&](const E& x) { return r("K_CTA", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {{154529872}, kInh, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {{154532432}, kSol, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTS", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {{154534552, 154551232, 154570472, 154711344}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], s, x[1]}) * std::pow(1e-5 + r("CONC", {x[1]}), r("A_SI")) * (std::pow(1e-5 + r("CONC", {s}), r("B_SI")) * std::pow(1e-5 + r("HNU_SI"), r("C_SI"))); }); }},
      {{154535712, 154551712, 154570352}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET")}, [&](const E& x) { return r("K_CI", {x[0], s}) * r("CONR") * r("CONC", {s}); }); }},
      {{154536312, 154554472, 154574072, 154714184}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {{154538192, 154553432, 154572592, 154712744}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], s}) * r("CONC", {s}) * r("MU0", {x[1]}); }); }},
      {{154538912}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MWS", {x[0]}) * r("RSEG", {r.Text("SEGMON", {x[0]}), "SFLOW"}); }); }},
      {{154538832}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("INISET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {{154540672}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CINISET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {{154539872}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("AGSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {{154540272}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SOLSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {{154540552}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("INHSET")}, [&](const E& x) { return r("RATES", {x[0]}) * r("MWS", {x[0]}); }); }},
      {{154540832, 154577912, 154700984}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONC", {x[1]}); }); }},
      {{154543192, 154564072}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("IDSET"), Set("INISET")}, [&](const E& x) { return r("NRAD", {x[1]}) * r("EFF", {x[1]}) * (r("GF", {"INIT-EFF"}) * r("K_ID", {x[0], x[1]}) * r("CONC", {x[1]})); }); }},
      {{154542672, 154736064}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("MONSET"), Set("AGSET")}, [&](const E& x) { return r("K_CTA", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {{154543712, 154734904}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("MONSET"), Set("SOLSET")}, [&](const E& x) { return r("K_CTS", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {{154545512, 154738384}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("BSSET"), Set("MONSET")}, [&](const E& x) { return r("K_BS", {x[0], x[1]}) * r("MU0", {x[1]}); }); }},
      {{154545192}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {{154547072}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTASET"), Set("AGSET")}, [&](const E& x) { return r("K_CTA", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {{154546312}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {{154547552}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("BSSET")}, [&](const E& x) { return r("K_BS", {x[0], s}); }); }},
      {{154547792}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTSSET"), Set("SOLSET")}, [&](const E& x) { return r("K_CTS", {x[0], s, x[1]}) * r("CONC", {x[1]}); }); }},
      {{154549512}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], s, x[1]}) * r("LAM1", {x[1]}); }); }},
      {{154647424}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("LAM1", {x[0]}); }); }},
      {{154652864}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MU0", {x[0]}); }); }},
      {{154653120}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("CONC", {x[0]}); }); }},
      {{154653952}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}); }); }},
      {{154590880}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("MU1", {x[0]}); }); }},
      {{154553712}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], s, x[1]}) * r("CONC", {x[1]}) * r("MU0", {s}); }); }},
      {{154555232}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], s, x[1]}) * r("MU0", {s}) * r("MU0", {x[1]}); }); }},
      {{154556552}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], s, x[1]}) * r("MU0", {s}) * r("MU0", {x[1]}); }); }},
      {{154556672}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], x[1], s}) * r("MU0", {x[1]}); }); }},
      {{154558472}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], s, x[1]}) * r("MU0", {s}); }); }},
      {{154559032}, kMonCode, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("K_CP", {t, s, x[0]}) * r("F", {x[0]}); }); }},
      {{154558752}, kMonCode, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({[&](const E& x) { (void)x; return Without("MONSET", s); }}, [&](const E& x) { return r("K_CP", {t, x[0], s}) * r("F", {s}) * r("FEG", {x[0]}); }); }},
      {{154560392, 154562032, 154568952}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {{154562592, 154566552, 154574712, 154699024}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {{154563032, 154568072, 154576632, 154701344}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[1], x[2]}) * r("FEG", {x[2]}) * r("FEG", {x[1]}); }); }},
      {{154517592, 154566032, 154577512, 154701784, 154707704, 154716664, 154724424}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SISET"), Set("MONSET"), Set("CINISET")}, [&](const E& x) { return r("K_SI", {x[0], x[1], x[2]}) * std::pow(1e-5 + r("CONC", {x[2]}), r("A_SI")) * (std::pow(1e-5 + r("CONC", {x[1]}), r("B_SI")) * std::pow(1e-5 + r("HNU_SI"), r("C_SI"))); }); }},
      {{154575232, 154699864}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("ALPHA", {x[0]}) * r("FEG", {x[0]}); }); }},
      {{154518992, 154578952, 154703344, 154708624, 154717464, 154725824}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {{154579232, 154704504}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("CONC", {x[2]}); }); }},
      {{154579792}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * (r("LAM2") * r("SFRAC", {x[2]})); }); }},
      {{154581192}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("FEG", {x[1]}) * r("CONC", {x[2]}); }); }},
      {{154582112}, kMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], s}) * r("FEG", {x[1]}) * r("CONC", {s}); }); }},
      {{154517152}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET"), Set("CISET")}, [&](const E& x) { return r("K_CI", {x[1], x[0]}) * r("CONR") * r("CONC", {x[0]}); }); }},
      {{154707544, 154714504, 154722624}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CISET"), Set("MONSET")}, [&](const E& x) { return r("K_CI", {x[0], x[1]}) * r("CONR") * r("CONC", {x[1]}); }); }},
      {{154519832, 154717664}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU0", {x[2]}) + 2 * (r("MU1", {x[1]}) * r("FEG", {x[2]}))); }); }},
      {{154520992}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { (void)x; return Without("MONSET", x[1]); }}, [&](const E& x) { return 0.5 * (r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]})) + r("K_CP", {x[0], x[2], x[3]}) * r("CONC", {x[3]}) * (r("MU1", {x[1]}) * r("FEG", {x[2]}))); }); }},
      {{154695464}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}) * r("ALPHA", {x[0]}) * r("MU2"); }); }},
      {{154697184}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("FEG", {x[0]}) * r("MU2") * (r("MU0", {x[1]}) * (Sum({Set("TCSET")}, [&](const E& y) { return r("K_TC", {y[0], x[0], x[1]}); }) + Sum({Set("TDSET")}, [&](const E& y) { return r("K_TD", {y[0], x[0], x[1]}); }))); }); }},
      {{154696984}, kMonMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET")}, [&](const E& x) { return r("K_TC", {x[0], s, t}); }); }},
      {{154697424}, kMonMon, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET")}, [&](const E& x) { return r("K_TD", {x[0], s, t}); }); }},
      {{154698784}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("SFRAC", {x[1]}) * (r("LAM3") * r("MU0", {x[2]})); }); }},
      {{154704264}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return 2 * (r("K_CP", {x[0], x[1], x[2]}) * r("MU1", {x[1]}) * r("CONC", {x[2]})); }); }},
      {{154710064}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return 0.5 * (r("K_TC", {x[0], x[2], x[1]}) * r("MU0", {x[2]}) * r("MU0", {x[1]})); }); }},
      {{154718824}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { (void)x; return Without("MONSET", x[1]); }}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]})) + r("K_CP", {x[0], x[2], x[3]}) * r("CONC", {x[3]}) * (r("MU1", {x[1]}) * r("FEG", {x[2]})); }); }},
      {{154720784}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("FEG", {x[1]}) * (r("FEG", {x[2]}) * r("SMU1") * r("SMU1")); }); }},
      {{154725024}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU0", {x[2]}) + 3 * (r("MU2") * r("FEG", {x[2]})) + 3 * (r("MU1", {x[1]}) * r("FEG", {x[2]}))); }); }},
      {{154728224}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET"), [&](const E& x) { (void)x; return Without("MONSET", x[1]); }}, [&](const E& x) { return 3 * (r("K_CP", {x[0], x[2], x[1]}) * r("CONC", {x[1]}) * (r("MU1", {x[3]}) * r("FEG", {x[2]}))); }); }},
      {{154729304}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return 3 * (r("K_TC", {x[0], x[2], x[1]}) * r("FEG", {x[1]}) * (r("FEG", {x[2]}) * r("SMU1") * r("MU2"))); }); }},
      {{154730664}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTP", {x[0], x[1], x[2]}) * r("MU0", {x[1]}) * r("LAM1", {x[2]}); }); }},
      {{154731584}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("SCBSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_SCB", {x[0], x[1], x[2]}) * r("MU0", {x[1]}); }); }},
      {{154733144, 154737944}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CPSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CP", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {{154734264}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CTMSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_CTM", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {{154736664}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("CXSET"), Set("MONSET"), Set("INHSET")}, [&](const E& x) { return r("K_CX", {x[0], x[1], x[2]}) * r("CONC", {x[2]}) * r("MU0", {x[1]}); }); }},
      {{154732504}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TDSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TD", {x[0], x[2], x[1]}) * r("MU0", {x[1]}) * r("MU0", {x[2]}); }); }},
      {{154738744}, kNone, [&]([[maybe_unused]] Str s, [[maybe_unused]] Str t) { return Sum({Set("TCSET"), Set("MONSET"), Set("MONSET")}, [&](const E& x) { return r("K_TC", {x[0], x[2], x[1]}) * r("MU0", {x[1]}) * r("MU0", {x[2]}); }); }},
  };
  // clang-format on
  const std::map<Domain, std::vector<std::pair<std::string, std::string>>> at{
      {kNone, {{"", ""}}},
      {kMon, {{"VAC", ""}, {"VCM", ""}}},
      {kIni, {{"LPO", ""}}},
      {kCini, {{"BPO", ""}}},
      {kAg, {{"DDM", ""}}},
      {kInh, {{"HQ", ""}}},
      {kSol, {{"XYL", ""}}},
      {kMonCode, {{"VAC", "CP"}, {"VCM", "CP"}}},
      {kMonMon, {{"VAC", "VAC"}, {"VAC", "VCM"}, {"VCM", "VAC"}, {"VCM", "VCM"}}}};
// Pastes the listed number into the function's name and also uses it as the map key; the further
// arguments of each list entry are dropped. CallOf gives functions with different numbers of
// indices one common way to be called.
#define KX_TEST_CALL_PVC(N, P, ...) {N, CallOf(&KX_PVC_FRMECH::Sigma##N)},
  const std::map<long, SumCall<KX_PVC_FRMECH>> calls{KX_PVC_FRMECH_SUMS(KX_TEST_CALL_PVC)};
#undef KX_TEST_CALL_PVC
  // A set, so a number entered twice in the table counts once in the final total.
  std::set<long> checked;
  for (const Row& row : rows)
    for (long number : row.numbers) {
      SCOPED_TRACE("Sigma" + std::to_string(number));
      // Guards the at() below: a number in the table without a function of that name fails here
      // with its trace instead of throwing.
      ASSERT_EQ(calls.count(number), 1u);
      checked.insert(number);
      // Records whether the reference gave a nonzero value for at least one index, checked after
      // the loop.
      bool someTerm = false;
      for (const auto& [s, t] : at.at(row.domain)) {
        const double expected = row.sum(s, t);
        // The tolerance is absolute up to a magnitude of 1 and relative above it, which leaves
        // room for a different order of summation but not for a wrong element.
        EXPECT_NEAR(calls.at(number)(m, s.c_str(), t.c_str()), expected, 1e-12 * std::max(1.0, std::fabs(expected)))
            << s << " " << t;
        someTerm = someTerm || expected != 0.0;
      }
      // Two empty sums would agree at zero and prove nothing. This makes sure that the comparison
      // had real terms behind it.
      EXPECT_TRUE(someTerm);
    }
  // Fixes the number of distinct functions compared, so that a row or number dropped from the
  // table is noticed.
  EXPECT_EQ(checked.size(), 114u);
  // Asked again after the calls, since the earlier question covered just the drive: evaluating the
  // sums must not report anything either.
  EXPECT_EQ(AllDiagnostics(), "");
}
