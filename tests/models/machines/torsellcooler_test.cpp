// The compressor intercooler: its members after the mixer's, its ports and
// option type, the property submodel of each phase case and the electrolyte
// settings, the equations and calls of every phase case, pressure-drop
// option, flash and port connection, the option texts it refuses, its
// numeric functions, and the cooling of air solved against a heat balance.
#include "models/machines/torsellcooler.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <set>

#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;

namespace {

const std::vector<std::string> kThree = {"NITROGEN", "OXYGEN", "WATER"};

class TorsellCoolerTest : public HostTest {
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

// The ports to connect before the drive.
struct Connections {
  int feeds = 1;
  bool knockOut = false;
  int heatStreams = 0;
  bool heatOutlet = false;
};

std::unique_ptr<Driven<KX_TORSELLCOOLER>> Cooler(const Settings& settings = {}, const Connections& c = {}) {
  return std::make_unique<Driven<KX_TORSELLCOOLER>>(settings, [&](KX_TORSELLCOOLER& m) {
    for (int k = 1; k <= c.feeds; ++k) m.IN_F.Connect(("S" + std::to_string(k)).c_str());
    for (int k = 1; k <= c.heatStreams; ++k) m.IN_HS.Connect(("Q" + std::to_string(k)).c_str());
    m.OUT_LK.IsConnected.SetNumericValue(c.knockOut ? 1.0 : 0.0);
    m.OUT_HS.IsConnected.SetNumericValue(c.heatOutlet ? 1.0 : 0.0);
  });
}

// The labels a drive sent, each once, in order of their numbers.
std::vector<int> LabelNumbers(const Driven<KX_TORSELLCOOLER>& d) {
  std::set<int> numbers;
  for (const auto& l : d.Labels())
    if (l.rfind("KX_Eqn", 0) == 0) numbers.insert(std::stoi(l.substr(6)));
  for (const auto& c : d.Calls()) numbers.insert(std::stoi(c.substr(6)));
  return {numbers.begin(), numbers.end()};
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int k = first; k <= last; ++k) out.push_back(k);
  return out;
}
std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// ---------------------------------------------------------------- members

TEST_F(TorsellCoolerTest, MembersAfterTheMixersPortsAndOptionType) {
  KX_TORSELLCOOLER m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> own = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(own.size(), 9u + 66u);
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 9),
            (std::vector<std::string>{"EPS", "GLOBALPDRIVEN", "NC", "PDRIVEN", "FIN", "ZIN", "HIN", "PIN", "IN_F"}));
  const std::vector<std::string> tail(own.end() - 14, own.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"OUT_P", "OUT_LK", "IN_HS", "OUT_HS", "KX_PVAP_SET1", "PVAP",
                                            "KX_PEVAP_SET1", "PEVAP", "KX_PFLASH2_SET1", "PFLASH2", "KX_PEFLASH2_SET1",
                                            "PEFLASH2", "KX_PFLASH3_SET1", "PFLASH3"}));
  EXPECT_EQ(own[9], "DELTA_T");
  EXPECT_EQ(own[14], "VALIDPHASES");
  EXPECT_EQ(own[60], "CHEMISTRYNAME");
  EXPECT_EQ(DescriptionOf(m, "LF"), "Liquid molar fraction fraction");
  EXPECT_EQ(DescriptionOf(m, "P_MIN"), "Pressure lower limit (bar)");
  EXPECT_EQ(DescriptionOf(m, "RIVIDUVIV"), "Flash uses True Components");
  EXPECT_EQ(DescriptionOf(m, "EFLASH"), "Flash uses True Components");
  EXPECT_EQ(DescriptionOf(m, "AVIN"), "-");
  EXPECT_EQ(DescriptionOf(m, "OUT_P"), "-");
  struct Port {
    const char* name;
    KX_Direction direction;
    KX_HostPortType host;
  };
  for (const Port& p : {Port{"OUT_P", KX_DirOutput, KX_HostMaterial}, Port{"OUT_LK", KX_DirOutput, KX_HostMaterial},
                        Port{"IN_HS", KX_DirInput, KX_HostHeat}, Port{"OUT_HS", KX_DirOutput, KX_HostHeat},
                        Port{"IN_F", KX_DirInput, KX_HostMaterialRP}}) {
    auto* port = dynamic_cast<KX_Type*>(m.FindProperty(p.name));
    ASSERT_NE(port, nullptr) << p.name;
    EXPECT_EQ(port->RegisteredDirection(), p.direction) << p.name;
    EXPECT_EQ(port->HostPort(), p.host) << p.name;
  }
  EXPECT_STREQ(KX_TORSELLCOOLER::KX_ContainerId(), "Model TORSELLCOOLER\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("MODEL TORSELLCOOLER\tV10"));
  EXPECT_TRUE(m.ContainerDerivesFrom("Model INLETMIXERFWD\tV10"));  // the base's answer
  EXPECT_FALSE(m.ContainerDerivesFrom("Model REACTORBASE\tV10"));
  EXPECT_EQ(m.VALIDPHASES.VALID().v().Strings(),
            (std::vector<std::string>{"Vapor-Liquid", "Vapor-Liquid-Liquid", "Vapor-Only"}));
  EXPECT_STREQ(m.VALIDPHASES.v(), "Vapor-Liquid");
  EXPECT_EQ(&m.VALIDPHASES.KX_DefaultVALID(), &m.VALIDPHASES.KX_DefaultVALID());
}

// ---------------------------------------------------------------- assignments

TEST_F(TorsellCoolerTest, DefaultsChooseTheTwoPhaseFlash) {
  Components({"NITROGEN", "OXYGEN", "WATER", "METHANE"});
  auto d = Cooler();
  ASSERT_EQ(AllDiagnostics(), "");
  KX_TORSELLCOOLER& m = *d->object;
  EXPECT_STREQ(m.VALIDPHASES.v(), "Vapor-Liquid");
  EXPECT_STREQ(m.RIVIDUVIV.v(), "No");
  EXPECT_STREQ(m.EFLASH.v(), "No");
  EXPECT_EQ(Elements(m.KX_PFLASH2_SET1.v()), std::vector<int>{1});
  for (KX_INTEGERSET* set : {&m.KX_PVAP_SET1, &m.KX_PEVAP_SET1, &m.KX_PEFLASH2_SET1, &m.KX_PFLASH3_SET1})
    EXPECT_EQ(Elements(set->v()), std::vector<int>{}) << set->Name();
  for (auto* z : {&m.Y, &m.X, &m.X1, &m.X2}) EXPECT_DOUBLE_EQ((**z)("METHANE").v(), 0.25);
  EXPECT_EQ(m.LK_PDROP.SPEC().v(), KX_FIXED);
  EXPECT_EQ(m.PDROPR.SPEC().v(), KX_FIXED);
  EXPECT_EQ(m.C0.SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ(m.T.UPPER().v(), 9726.85);
  EXPECT_DOUBLE_EQ(m.T.LOWER().v(), -253.15);
  EXPECT_DOUBLE_EQ((*m.UCF13).v(), 1e-4);
  // The cooler's own statements after the mixer's: the globals 1 to 5, the
  // index sets 6 to 10 in two passes, then 11 to 43.
  const auto a = LastAssignments("B1.");
  EXPECT_EQ(a.at("DELTA_T").first, 1);  // the global, assigned through its link
  EXPECT_EQ(a.at("FRAC_MIN").first, 13);
  EXPECT_EQ(a.at("KX_PFLASH3_SET1").first, 10);
  EXPECT_EQ(CountStatement(9), 2);  // (the mixer numbers its own up to 8)
  EXPECT_EQ(CountStatement(44), 0);
  // The three calls of the defaults: the duty per mole, the granted
  // pressure drop and the specified duty.
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{"KX_Eqn97 g63 KXProc_PDIVIDE site 144505752 mode 20 eq1",
                                                  "KX_Eqn99 g65 KXProc_PMINRAMP site 144505496 mode 0 eq1",
                                                  "KX_Eqn113 g67 KXProc_PQSPEC site 144505368 mode 5 eq1"}));
}

TEST_F(TorsellCoolerTest, PhaseCasesAndElectrolyteChemistryChooseTheSubmodel) {
  struct Case {
    const char* phases;
    bool electrolytes;
    const char* eflash;
    const char* trueComponents;
    KX_INTEGERSET KX_TORSELLCOOLER::*set;
  };
  const Case cases[] = {
      {"Vapor-Only", false, "No", "No", &KX_TORSELLCOOLER::KX_PVAP_SET1},
      {"vapor-only", true, "Yes", "No", &KX_TORSELLCOOLER::KX_PEVAP_SET1},
      {"Vapor-Liquid", true, "Yes", "Yes", &KX_TORSELLCOOLER::KX_PEFLASH2_SET1},
      {"VAPOR-LIQUID-LIQUID", true, "Yes", "No", &KX_TORSELLCOOLER::KX_PFLASH3_SET1},
      {"Vapor-Liquid-Liquid", false, "No", "No", &KX_TORSELLCOOLER::KX_PFLASH3_SET1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.phases) + (k.electrolytes ? " with electrolytes" : ""));
    Components(kThree);
    if (k.electrolytes) {
      kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("yes\""));
      kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", KX_StrSetValue("BRINE\"SALT\""));
      NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.SALT", {});
    }
    auto d = Cooler({{"VALIDPHASES", k.phases}});
    KX_TORSELLCOOLER& m = *d->object;
    // The first drive's statements reach the true-component submodel that
    // EFLASH and RIVIDUVIV, set by statements before them, call for.
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_STREQ(m.EFLASH.v(), k.eflash);
    EXPECT_STREQ(m.RIVIDUVIV.v(), k.trueComponents);
    for (KX_INTEGERSET* set :
         {&m.KX_PVAP_SET1, &m.KX_PEVAP_SET1, &m.KX_PFLASH2_SET1, &m.KX_PEFLASH2_SET1, &m.KX_PFLASH3_SET1})
      EXPECT_EQ(Elements(set->v()), set == &(m.*k.set) ? std::vector<int>{1} : std::vector<int>{}) << set->Name();
    if (k.electrolytes) {
      // The last chemistry name in set order.
      EXPECT_STREQ(m.CHEMID.v(), "Chemistry.SALT");
      EXPECT_STREQ(static_cast<KX_StructureType&>(*m.CHEMISTRYNAME).v(), "Chemistry.SALT");
    }
    if (&(m.*k.set) == &m.KX_PEVAP_SET1) {
      EXPECT_STREQ((*m.PEVAP)(1).VALIDPHASES.v(), "Vapor-Only");
      EXPECT_STREQ((*m.PEVAP)(1).CHEMID.v(), "Chemistry.SALT");
    }
    if (&(m.*k.set) == &m.KX_PEFLASH2_SET1) {
      EXPECT_STREQ((*m.PEFLASH2)(1).VALIDPHASES.v(), "Vapor-Liquid");
      EXPECT_STREQ((*m.PEFLASH2)(1).CHEMID.v(), "Chemistry.SALT");
    }
  }
  // "<none>" or no chemistry, or a TRUE-COMP other than "Yes": no true
  // components.
  for (const KX_StrSetValue& chemistry : {KX_StrSetValue("<none>\""), KX_StrSetValue("")}) {
    Components(kThree);
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "TRUE-COMP", KX_StrSetValue("Yes\""));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "CHEMISTRY", chemistry);
    auto d = Cooler();
    EXPECT_STREQ(d->object->RIVIDUVIV.v(), "No") << chemistry.Text();
    EXPECT_STREQ(d->object->EFLASH.v(), "No") << chemistry.Text();
  }
}

TEST_F(TorsellCoolerTest, KnockOutPressureDropIsFreedWhenPressureDriven) {
  for (bool driven : {false, true})
    for (bool knockOut : {false, true}) {
      Components(kThree);
      Connections c;
      c.knockOut = knockOut;
      auto d = Cooler({{"GLOBALPDRIVEN", driven ? "true" : "false"}}, c);
      EXPECT_EQ(d->object->LK_PDROP.SPEC().v(), driven && knockOut ? KX_FREE : KX_FIXED) << driven << knockOut;
    }
}

// ---------------------------------------------------------------- equations

TEST_F(TorsellCoolerTest, EquationsAndCallsOfEveryCase) {
  struct Case {
    const char* what;
    Settings settings;
    Connections ports;
    std::vector<int> labels;  // the cooler's, "KX_Eqn" numbers from 10 on
    int equations;            // the cooler's own, three components: property links, outlets,
                              // procedure equations, pressure, duty, densities
  };
  const std::vector<int> fixedTail = {98, 99, 113, 114};
  const Case cases[] = {
      // 10 + 3 nc property links, 6 + nc outlet equations, 3 calls, 2
      // densities.
      {"defaults", {}, {}, Cat({Range(22, 34), {68, 71, 72, 73, 74, 75, 77, 97, 121, 122}, fixedTail}), 35},
      {"vapour only",
       {{"VALIDPHASES", "Vapor-Only"}},
       {},
       Cat({Range(10, 15), {68, 71, 72, 73, 74, 75, 97, 117, 118}, fixedTail}),
       23},
      {"vapour only, calculated drop",
       {{"VALIDPHASES", "Vapor-Only"}, {"PRESOPT", "Calculated"}},
       {},
       Cat({Range(10, 15), {68, 71, 72, 73, 74, 75, 76, 97, 98, 100, 101, 113, 114, 117, 118}}),
       25},
      {"three phases, calculated drop",
       {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"PRESOPT", "calculated"}},
       {},
       Cat({Range(49, 66), {68, 71, 72, 73, 74, 75, 76, 77, 97, 98}, Range(104, 114), {125, 126}}),
       53},
      {"true components",
       {{"RIVIDUVIV", "Yes"}},
       {},
       Cat({Range(35, 48), {67, 69, 70, 73, 74, 75, 77, 121, 122}, fixedTail}),
       37},
      {"knock-out",
       {},
       {1, true},
       Cat({Range(22, 34), {79, 80, 81, 82, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 97, 119, 120}, fixedTail}),
       44},
      {"knock-out, true components, calculated",
       {{"RIVIDUVIV", "yes"}, {"PRESOPT", "Calculated"}},
       {1, true},
       Cat({Range(35, 48),
            {78, 80, 81, 82, 83, 84, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 98},
            Range(104, 106),
            {113, 114, 119, 120}}),
       52},
      {"heat streams in, none out",
       {},
       {1, false, 2, false},
       Cat({Range(22, 34), {68, 71, 72, 73, 74, 75, 77, 97, 115, 121, 122}, fixedTail}),
       36},
      {"heat streams in and out",
       {},
       {1, false, 2, true},
       Cat({Range(22, 34), {68, 71, 72, 73, 74, 75, 77, 97, 121, 122}, fixedTail}),
       35},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Components(kThree);
    auto d = Cooler(k.settings, k.ports);
    EXPECT_EQ(AllDiagnostics(), "");
    const std::vector<int> all = LabelNumbers(*d);
    EXPECT_EQ(std::vector<int>(std::lower_bound(all.begin(), all.end(), 10), all.end()), k.labels);
    // The mixer's equations come first; the cooler's own after them.
    int mixer = 0;
    for (const auto& l : d->Labels()) mixer += std::stoi(l.substr(6)) < 10 ? 1 : 0;
    EXPECT_EQ(d->Equations() - mixer, k.equations);
  }
}

// The property links by phase case: per case 5 + nc (vapour only), 10 + 3
// nc (two phases), 10 + np + 3 nc (true components: the feed over the
// outlet's list), 14 + 4 nc (three phases), nc and np the components the
// element shares with the cooler and with OUT_P.
TEST_F(TorsellCoolerTest, PropertyLinkCountsByPhaseCase) {
  struct Case {
    Settings settings;
    int first, last;  // labels
    int links;        // with three components
  };
  for (const Case& k :
       {Case{{{"VALIDPHASES", "Vapor-Only"}}, 10, 15, 8}, Case{{}, 22, 34, 19},
        Case{{{"RIVIDUVIV", "Yes"}}, 35, 48, 22}, Case{{{"VALIDPHASES", "Vapor-Liquid-Liquid"}}, 49, 66, 26},
        Case{{{"VALIDPHASES", "Vapor-Only"}, {"EFLASH", "Yes"}}, 16, 21, 8}}) {
    Components(kThree);
    auto d = Cooler(k.settings);
    int links = 0;
    for (const auto& t : d->Trees()) {
      const int n = std::stoi(t.substr(6));
      if (n < 10 || n > 66) continue;
      EXPECT_GE(n, k.first) << t;
      EXPECT_LE(n, k.last) << t;
      // Two terms, the element's first, in group n - 9.
      EXPECT_EQ(t.find(" g" + std::to_string(n - 9 + 4) + ": 20 "), t.find(' ')) << t;
      ++links;
    }
    EXPECT_EQ(links, k.links) << k.first;
  }
}

TEST_F(TorsellCoolerTest, TreesOfTheBalancesAndCalls) {
  Components({"NITROGEN"});
  auto d = Cooler({{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"PRESOPT", "Calculated"}, {"RIVIDUVIV", "No"}},
                  {1, false, 1, false});
  const auto t = d->Trees();
  auto find = [&](const std::string& head) {
    for (const auto& l : t)
      if (l.rfind(head, 0) == 0) return l;
    return "(no " + head + ")";
  };
  // Groups after the mixer's four: statement g is group 4 + g.
  EXPECT_EQ(find("KX_Eqn68 "), "KX_Eqn68 g62: 19 20 HIN OUT_P.H HDIFF");
  EXPECT_EQ(find("KX_Eqn73 "), "KX_Eqn73 g62: 20 OUT_P.FRAC 46 IN_F.CONNECTION(S1).AV 0");
  EXPECT_EQ(find("KX_Eqn77 "), "KX_Eqn77 g62: 20 OUT_P.H 19 21 VF HV 21 LF HL");
  EXPECT_EQ(find("KX_Eqn104 "),
            "KX_Eqn104 g65: 20 PDROP 21 C0 19 21 21 RHOL MWL 21 FVOLL_OUT 19 FVOLL_OUT EPS 21 21 RHOV MWV 21 FVOLV_OUT "
            "19 FVOLV_OUT EPS");
  EXPECT_EQ(find("KX_Eqn107 "), "KX_Eqn107 g66: 20 1 21 RHOL 19 22 BETA RHOL1 22 20 1 BETA RHOL2");
  EXPECT_EQ(find("KX_Eqn111 "), "KX_Eqn111 g66: 20 X(NITROGEN) 19 21 BETA X1(NITROGEN) 21 20 1 BETA X2(NITROGEN)");
  EXPECT_EQ(find("KX_Eqn112 "), "KX_Eqn112 g66: BETA - Ostrel.RQ55IF_spdivi[1](LF1, LF)");
  EXPECT_EQ(find("KX_Eqn113 "), "KX_Eqn113 g67: Q - Ostrel.RQ55IF_spqspc[1](QR, T, T_MIN, T_MAX, DELTA_T)");
  EXPECT_EQ(find("KX_Eqn114 "), "KX_Eqn114 g68: 19 OUT_HS.Q 20 QR 44 IN_HS.CONNECTION(Q1).Q 0");
  EXPECT_EQ(find("KX_Eqn115 "), "KX_Eqn115 g69: 1 OUT_HS.Q");
  EXPECT_EQ(find("KX_Eqn125 "), "KX_Eqn125 g70: 20 1 21 RHO 19 19 22 VF RHOV 22 LF1 RHOL1 22 LF2 RHOL2");
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{"KX_Eqn97 g63 KXProc_PDIVIDE site 144505752 mode 20 eq1",
                                                  "KX_Eqn112 g66 KXProc_PDIVIDE site 144505112 mode 20 eq1",
                                                  "KX_Eqn113 g67 KXProc_PQSPEC site 144505368 mode 5 eq1"}));

  // The knock-out's balances with true components.
  Components({"NITROGEN"});
  auto k = Cooler({{"RIVIDUVIV", "Yes"}}, {1, true});
  const auto u = k->Trees();
  auto findU = [&](const std::string& head) {
    for (const auto& l : u)
      if (l.rfind(head, 0) == 0) return l;
    return "(no " + head + ")";
  };
  EXPECT_EQ(findU("KX_Eqn78 "), "KX_Eqn78 g62: 19 20 20 21 FIN HIN 21 OUT_P.F OUT_P.H 21 OUT_LK.F OUT_LK.H Q");
  EXPECT_EQ(findU("KX_Eqn83 "), "KX_Eqn83 g62: 20 FIN 21 19 OUT_P.F OUT_LK.F 20 1 44 GEN(NITROGEN) 0");
  EXPECT_EQ(findU("KX_Eqn84 "),
            "KX_Eqn84 g62: 19 21 FIN ZIN(NITROGEN) 20 21 19 OUT_P.F OUT_LK.F GEN(NITROGEN) 19 21 OUT_P.F "
            "OUT_P.Z(NITROGEN) 21 OUT_LK.F OUT_LK.Z(NITROGEN)");
  EXPECT_EQ(findU("KX_Eqn37 "), "KX_Eqn37 g32: 20 PEFLASH2(1).Z(NITROGEN) OUT_P.Z(NITROGEN)");
  EXPECT_EQ(findU("KX_Eqn93 "), "KX_Eqn93 g62: 19 OUT_LK.P 20 LK_PDROP P");
  EXPECT_EQ(k->Calls(), (std::vector<std::string>{"KX_Eqn81 g62 KXProc_PMINRAMP site 144502808 mode 0 eq1",
                                                  "KX_Eqn82 g62 KXProc_PMINRAMP site 144504216 mode 0 eq1",
                                                  "KX_Eqn99 g65 KXProc_PMINRAMP site 144505496 mode 0 eq1",
                                                  "KX_Eqn113 g67 KXProc_PQSPEC site 144505368 mode 5 eq1"}));
}

// The energy balance takes the duty per mole HDIFF from "KX_Eqn97" unless the
// flash uses true components: any text of RIVIDUVIV but "Yes" and "No" would
// leave HDIFF without an equation, and the option refuses every other text.
TEST_F(TorsellCoolerTest, OptionTextsOutsideTheValidSetsAreRefused) {
  for (const char* text : {"Maybe", "Y"}) {
    Components(kThree);
    auto d = Cooler({{"RIVIDUVIV", text}});
    EXPECT_TRUE(Diagnosed("RIVIDUVIV")) << text << "\n" << AllDiagnostics();
    EXPECT_STREQ(d->object->RIVIDUVIV.v(), "No") << text;
    const auto labels = d->Labels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "KX_Eqn68"), 1) << text;
    EXPECT_EQ(d->Calls().front().substr(0, 9), "KX_Eqn97 ") << text;
  }
  Components(kThree);
  auto phases = Cooler({{"VALIDPHASES", "Liquid-Only"}});
  EXPECT_TRUE(Diagnosed("VALIDPHASES"));
  EXPECT_STREQ(phases->object->VALIDPHASES.v(), "Vapor-Liquid");
}

// A vapour-only cooler with its knock-out connected sends the statements as
// stated, with no fault: the knock-out branch of the outlets and the
// vapour-only density.
TEST_F(TorsellCoolerTest, KnockOutOnAVapourOnlyCoolerSendsItsStatementsWithoutAFault) {
  Connections c;
  c.knockOut = true;
  auto d = Cooler({{"VALIDPHASES", "Vapor-Only"}}, c);
  EXPECT_EQ(AllDiagnostics(), "");
  const std::vector<int> numbers = LabelNumbers(*d);
  for (int k : {79, 80, 81, 82, 85, 86, 88, 89, 90, 92, 93, 94, 117, 118})
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), k), numbers.end()) << k;
  for (int k : {68, 71, 77, 119, 120}) EXPECT_EQ(std::find(numbers.begin(), numbers.end(), k), numbers.end()) << k;
}

// The duty per mole HDIFF comes from "KX_Eqn97" when RIVIDUVIV is "No", and
// only then: a text the user admits beside "Yes" and "No" sends the energy
// balance over HDIFF but not the division.
TEST_F(TorsellCoolerTest, DutyPerMoleOnlyWhenTrueComponentsAreNo) {
  for (const char* text : {"No", "no", "Maybe"}) {
    Components(kThree);
    auto d = std::make_unique<Driven<KX_TORSELLCOOLER>>(Settings{{"RIVIDUVIV", text}}, [](KX_TORSELLCOOLER& m) {
      m.IN_F.Connect("S1");
      KX_Value valid(KX_StrSetValue("No\"Yes\"Maybe\""), 0u, static_cast<unsigned>(kvt::kUserLevel), 0);
      m.RIVIDUVIV.VALID().Assign(&valid);
    });
    ASSERT_EQ(RQValue::CompareCI(d->object->RIVIDUVIV.v(), text), 0) << d->object->RIVIDUVIV.v();
    const std::vector<int> numbers = LabelNumbers(*d);
    auto sent = [&](int k) { return std::find(numbers.begin(), numbers.end(), k) != numbers.end(); };
    EXPECT_TRUE(sent(68)) << text;
    EXPECT_EQ(sent(97), std::string(text) != "Maybe") << text;
  }
}

// ---------------------------------------------------------------- numeric functions

TEST_F(TorsellCoolerTest, MaximaAndSums) {
  Connections c;
  c.feeds = 3;
  c.heatStreams = 2;
  auto d = Cooler({}, c);
  KX_TORSELLCOOLER& m = *d->object;
  const double fractions[] = {0.2, 0.7, 0.7};
  int k = 0;
  for (KX_StringSetIter s((*m.IN_F).ConnectionSet().v()); s.Next();)
    (*m.IN_F).CONNECTION(s.v()).AV.SetNumericValue(fractions[k++]);
  for (auto max : {&KX_TORSELLCOOLER::Max144793864, &KX_TORSELLCOOLER::Max144794440}) {
    EXPECT_EQ((m.*max)(1, 0.7), 1.0);
    EXPECT_EQ((m.*max)(0, 0.7), 0.0);
    EXPECT_EQ((m.*max)(-1, 0.0), 0.7);
    EXPECT_EQ((m.*max)(5, 0.7), -DBL_MAX);
  }
  (*m.GEN)("NITROGEN").SetNumericValue(0.5);
  (*m.GEN)("WATER").SetNumericValue(-0.125);
  EXPECT_DOUBLE_EQ(m.Sigma144792552(), 0.375);
  EXPECT_DOUBLE_EQ(m.Sigma144796712(), 0.375);
  (*m.IN_HS).CONNECTION("Q1").Q.SetNumericValue(2.0);
  (*m.IN_HS).CONNECTION("Q2").Q.SetNumericValue(-0.5);
  EXPECT_DOUBLE_EQ(m.Sigma144804328(), 1.5);

  Components(kThree);
  c.feeds = 0;
  c.heatStreams = 0;
  auto none = Cooler({}, c);
  EXPECT_EQ(none->object->Max144793864(-1, 0.0), -DBL_MAX);
  EXPECT_EQ(none->object->Sigma144804328(), 0.0);
}

// ---------------------------------------------------------------- solved

// Air (0.79 nitrogen, 0.21 oxygen), 100 kmol/hr at 150 C and 5 bar, cooled
// to 40 C with no phase change. Reference, printed by
//   /usr/bin/python3 tests/reference/compressor_references.py cooler 100 150 40
// (steady heat balance Q = F Cp (T2 - T1), Cp of the ideal gas from the CRC
// Handbook): CP 29.1746 Q -0.3209206 GJ/hr.
TEST_F(TorsellCoolerTest, CoolingAirAgainstAHeatBalance) {
  constexpr double kDuty = -0.3209206;
  struct Case {
    const char* what;
    bool fixTemperature;
  };
  for (const Case& k : {Case{"outlet temperature given", true}, Case{"duty given", false}}) {
    SCOPED_TRACE(k.what);
    Components({"NITROGEN", "OXYGEN"});
    Settings s;
    const std::string feed = "IN_F.CONNECTION(S1).";
    Fix(s, feed + "F", 100);
    Fix(s, feed + "Z(NITROGEN)", 0.79);
    Fix(s, feed + "Z(OXYGEN)", 0.21);
    Fix(s, feed + "H", 29.1746e-6 * (150 - 25));  // GJ/kmol, the ideal gas at 150 C
    Fix(s, feed + "P", 5);
    Fix(s, feed + "AV", 1);
    if (k.fixTemperature) {
      Fix(s, "T", 40);
    } else {
      Fix(s, "QR", kDuty);
      s.emplace_back("T", "60");
    }
    auto d = Cooler(s);
    ASSERT_EQ(AllDiagnostics(), "");
    ASSERT_TRUE(d->Solve().Converged()) << d->Describe();
    EXPECT_NEAR(Solved(d->result, "B1.Q"), kDuty, 1e-6);
    EXPECT_NEAR(Solved(d->result, "B1.T"), 40, 1e-4);
    EXPECT_NEAR(Solved(d->result, "B1.OUT_P.T"), 40, 1e-4);
    EXPECT_NEAR(Solved(d->result, "B1.OUT_P.F"), 100, 1e-9);
    EXPECT_NEAR(Solved(d->result, "B1.OUT_P.P"), 5, 1e-9);
    EXPECT_NEAR(Solved(d->result, "B1.VF"), 1, 1e-6);
    EXPECT_NEAR(Solved(d->result, "B1.HDIFF"), kDuty / 100, 1e-8);
    // The heat outlet carries the duty out.
    EXPECT_NEAR(Solved(d->result, "B1.OUT_HS.Q"), -kDuty, 1e-6);
  }
}
