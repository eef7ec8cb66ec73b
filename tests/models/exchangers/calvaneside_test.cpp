// The exchanger side: its members and their order, its assignments and the
// two passes of its index sets, the equations of each configuration (counts,
// labels, groups, conditions and procedure calls), the inlet mixing rules
// that follow the inlet flash, the statements skipped for a missing
// submodel, and a procedure object the allocator cannot supply.
#include "models/exchangers/calvaneside.h"

#include <map>

#include "inspector/externals_holder.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// A side driven inside a holder that supplies its feed-flash option, as the
// model that holds it would.
struct Side {
  inspect::ExternalsHolder holder;
  KX_CALVANESIDE side{true, nullptr};
  kvt::DriveReport report;
  int base = 0;

  explicit Side(const Settings& settings = {}) {
    std::string why;
    EXPECT_TRUE(holder.Hold(side, why)) << why;
    kvt::DriveOptions o;
    o.settings = settings;
    report = holder.Drive(side, o);
    for (const auto& r : report.objects)
      if (r.object == &side) base = r.groupBefore;
  }
  int Equations() const { return side.m_kx.localEquations; }
  // The labels sent, each once, in order.
  std::vector<std::string> DistinctLabels() const {
    std::vector<std::string> out;
    for (const auto& l : Labels(side))
      if (out.empty() || out.back() != l) out.push_back(l);
    return out;
  }
  bool Sent(const std::string& label) const {
    for (const auto& l : Labels(side))
      if (l == label) return true;
    return false;
  }
  std::vector<std::string> Conditions() const {
    std::vector<std::string> out;
    for (const auto& c : side.SentConditions()) out.push_back(c.label + ": " + Prefix(c.tree, "HOLDER.B1"));
    return out;
  }
};

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back("KX_Eqn" + std::to_string(k));
  return out;
}

// A component list whose simulation approach asks for true components, with
// its chemistry named in the flowsheet.
void TrueComponents() {
  kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
  kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
  NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
}

class CalvaneSideTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  }
};

TEST_F(CalvaneSideTest, MembersRegisterInDeclarationOrderEachSetBeforeItsArray) {
  KX_CALVANESIDE m(true, nullptr);
  KX_GENERICMODEL base(true, nullptr);
  const std::vector<std::string> names = OwnMembers(m, base.Properties().size());
  ASSERT_EQ(names.size(), 170u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12),
            (std::vector<std::string>{"DPMAX", "DPMIN", "EPS", "GLOBALPDRIVEN", "GLOBALRFLOW", "KTC", "P_MIN", "T_MAX",
                                      "T_MIN", "FEEDFLASH", "BLOCKVERSION", "PDRIVEN"}));
  EXPECT_EQ(names[18], "F");
  EXPECT_EQ(names[23], "BETA_IN");
  EXPECT_EQ(names[50], "BETA");
  EXPECT_EQ(names[78], "IN_F_F");
  EXPECT_EQ(names[107], "OTHERSIDEOUTT");
  EXPECT_EQ(names[128], "CHEMISTRYNAME");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 129, names.begin() + 133),
            (std::vector<std::string>{"KX_PSOL_IN_SET1", "PSOL_IN", "KX_PVAP_IN_SET1", "PVAP_IN"}));
  // The 165th registration is PFLASH3, just after its set.
  EXPECT_EQ(names[163], "KX_PFLASH3_SET1");
  EXPECT_EQ(names[164], "PFLASH3");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 165, names.end()),
            (std::vector<std::string>{"POLYMERPROP", "SEGMENTS", "ZMOMC", "SFLOWC", "SMOMC"}));
  EXPECT_EQ(DescriptionOf(m, "DPMAX"), "Pressure drop upper limit (bar)");
  EXPECT_EQ(DescriptionOf(m, "KTC"), "RiviDuviv tuning parameter for fictitious controller");
  EXPECT_EQ(DescriptionOf(m, "MAINMODEL"), "Type of top-level model");
  EXPECT_EQ(DescriptionOf(m, "SOLIDSPRESENT"), "NC or CI solids present?");
  EXPECT_EQ(DescriptionOf(m, "CHEMISTRYNAME"), "Name of the Global Structure of Electrolyte Chemistry Information");
  EXPECT_EQ(DescriptionOf(m, "VL1F"), "-");
  EXPECT_EQ(DescriptionOf(m, "PFLASH3"), "-");
  EXPECT_STREQ(m.MAINMODEL.v(), "Calvane");
  EXPECT_EQ(m.MAINMODEL.VALID().v().Strings(), (std::vector<std::string>{"Calvane", "Plenvane"}));
  EXPECT_STREQ(KX_CALVANESIDE::KX_ContainerId(), "Model CALVANESIDE\tV10");
  EXPECT_TRUE(m.ContainerDerivesFrom("model calvaneside\tv10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("CALVANESIDE"));

  // Built for a container, every member is registered under it.
  KX_GENERICMODEL holder(true, nullptr);
  const std::size_t before = holder.Properties().size();
  KX_CALVANESIDE inside(true, &holder);
  EXPECT_EQ(holder.Properties().size(), before + 170);
  EXPECT_EQ(inside.Properties().size(), base.Properties().size());
}

TEST_F(CalvaneSideTest, AssignmentsSizeTheSubmodelsInTwoPassesAndStartEvenly) {
  Side s;
  EXPECT_EQ(AllDiagnostics(), "");
  // Each internal index set is given its range in both passes, only the
  // outlet vapour-liquid flash holding element 1 by default.
  for (int k = 10; k <= 27; ++k) EXPECT_EQ(CountStatement(k), 2) << k;
  EXPECT_EQ(Elements(s.side.KX_PFLASH2_SET1.v()), std::vector<int>{1});
  EXPECT_TRUE(Elements(s.side.KX_PFLASH2_IN_SET1.v()).empty());
  EXPECT_TRUE(Elements(s.side.KX_PEFLASH2_SET1.v()).empty());
  EXPECT_EQ(s.side.PFLASH2.ElementCount(), 1);
  EXPECT_EQ(s.side.PFLASH2_IN.ElementCount(), 0);
  EXPECT_EQ(AssignmentsOf(28), std::vector<std::string>{"HOLDER.B1.BLOCKVERSION=13.2"});
  EXPECT_EQ(AssignmentsOf(30), std::vector<std::string>{"HOLDER.B1.MAINMODEL=Calvane"});
  EXPECT_EQ(AssignmentsOf(35), std::vector<std::string>{"HOLDER.B1.C0.SPEC=Fixed"});
  EXPECT_EQ(AssignmentsOf(36), std::vector<std::string>{"HOLDER.B1.C0=1e-10"});
  EXPECT_EQ(AssignmentsOf(43),
            (std::vector<std::string>{"HOLDER.B1.Z_IN(\"METHANOL\")=0.5", "HOLDER.B1.Z_IN(\"WATER\")=0.5"}));
  EXPECT_EQ(AssignmentsOf(72), std::vector<std::string>{"HOLDER.B1.OTHERSIDEOUTT.LOWER=-253.15"});
  EXPECT_EQ(AssignmentsOf(73), std::vector<std::string>{"HOLDER.B1.SOLIDSPRESENT.VALUE=No"});
  EXPECT_EQ(AssignmentsOf(82), std::vector<std::string>{"HOLDER.B1.RIVIDUVIV=No"});
  EXPECT_TRUE(AssignmentsOf(81).empty());
  EXPECT_EQ(AssignmentsOf(190), std::vector<std::string>{"HOLDER.B1.F.LOWER=0"});
  EXPECT_TRUE(AssignmentsOf(193).empty());
  // Nothing of the inlet submodels without a calculated pressure change.
  for (int k = 83; k <= 189; ++k) EXPECT_TRUE(AssignmentsOf(k).empty()) << k;

  // Re-flashed, the vapour-liquid inlet starts from the inlet state, the
  // phase fractions and the liquid density and weight before the phase
  // enthalpies.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Side calc({{"PRESOPT", "Calculated"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Elements(calc.side.KX_PFLASH2_IN_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(AssignmentsOf(120), std::vector<std::string>{"HOLDER.B1.PFLASH2_IN(1).P=1.01325"});
  EXPECT_EQ(AssignmentsOf(123).size(), 2u);
  EXPECT_EQ(AssignmentsOf(125), std::vector<std::string>{"HOLDER.B1.PFLASH2_IN(1).LF=0.5"});
  EXPECT_EQ(AssignmentsOf(129), std::vector<std::string>{"HOLDER.B1.PFLASH2_IN(1).HL=-0.3"});
  EXPECT_EQ(AssignmentsOf(132), std::vector<std::string>{"HOLDER.B1.PFLASH2_IN(1).MWV=50"});
  EXPECT_TRUE(AssignmentsOf(190).empty());  // reverse flow: no lower bound on F
}

// Equation counts per configuration, with N the number of components.
TEST_F(CalvaneSideTest, EquationCountsFollowTheConfiguration) {
  struct Case {
    const char* what;
    Settings settings;
    int fixed, perComponent;
  } cases[] = {
      {"default", {}, 24, 4},
      {"calculated", {{"PRESOPT", "Calculated"}}, 35, 7},
      {"reverse flow", {{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}}, 27, 5},
      // A version of 20 or more without feed flash: no inlet flash, the
      // molar weight from its procedure and the volume law.
      {"calculated v25", {{"PRESOPT", "Calculated"}, {"BLOCKVERSION", "25"}}, 26, 4},
      {"decanting vapour-liquid-water",
       {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"DECANT", "true"}},
       // outlet 12+N, decanter links 3+3N, ports 9+3N, flow 1+N, split 2,
       // duty 1, fractions 3 (with two ramps), pressure 2, mixture 6 (with
       // the divide), volumes 2
       41,
       8},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"WATER", "METHANOL"}, std::vector<std::string>{"WATER", "METHANOL", "ETHANOL"}}) {
      kvt::ResetSession();
      kvt::DefineComponentList("Default", names);
      Side s(c.settings);
      const int n = static_cast<int>(names.size());
      EXPECT_EQ(AllDiagnostics(), "") << c.what;
      EXPECT_EQ(s.Equations(), c.fixed + c.perComponent * n) << c.what << " N=" << n;
      // What the set-up announced is what the trees sent.
      for (const auto& r : s.report.objects)
        if (r.object == &s.side) {
          EXPECT_EQ(r.setUpCount, r.sentCount) << c.what;
        }
    }
  }
}

// The labels of the flash links take the statement's number as their group;
// the other labels their group of the table.
TEST_F(CalvaneSideTest, LabelsGroupsConditionsAndCallSites) {
  Side s;
  EXPECT_EQ(s.DistinctLabels(),
            Join({Range(131, 140),
                  {"KX_Eqn210", "KX_Eqn211", "KX_Eqn212", "KX_Eqn213", "KX_Eqn214", "KX_Eqn215", "KX_Eqn224",
                   "KX_Eqn225", "KX_Eqn229", "KX_Eqn230", "KX_Eqn233", "KX_Eqn235", "KX_Eqn236", "KX_Eqn242",
                   "KX_Eqn244", "KX_Eqn245", "KX_Eqn271", "KX_Eqn272", "KX_Eqn286"}}));
  EXPECT_EQ(s.Conditions(), std::vector<std::string>{"KX_If15: 9 39 F EPS"});
  EXPECT_EQ(Calls(s.side, s.base),
            std::vector<std::string>{"KX_Eqn245 g186 KXProc_PMINRAMP site 256658312 mode 0 eq1"});
  const auto trees = Trees(s.side, s.base, "HOLDER.B1");
  EXPECT_EQ(Group(trees, 182),
            (std::vector<std::string>{"KX_Eqn235 g182: 19 20 22 Q 39 F H_IN H", "KX_Eqn236 g182: 20 OTHERSIDEOUTT T"}));
  EXPECT_EQ(Group(trees, 185), std::vector<std::string>{"KX_Eqn244 g185: 19 OUT_P_P 20 PDROP IN_F_P"});
  for (const auto& e : s.side.SentEquations()) {
    const int k = std::stoi(e.label.substr(6));
    if (k <= 177) {
      EXPECT_EQ(e.group - s.base, k) << e.label;
    }
  }

  // Reverse flow: the port values under KX_If7 on the sign of F.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Side r({{"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}, {"MAINMODEL", "Plenvane"}});
  EXPECT_EQ(r.Conditions(), std::vector<std::string>{"KX_If7: 11 F 0(int)"});
  EXPECT_TRUE(r.Sent("KX_Eqn188") && r.Sent("KX_Eqn209") && r.Sent("KX_Eqn243") && r.Sent("KX_Eqn246"));
  EXPECT_FALSE(r.Sent("KX_Eqn210") || r.Sent("KX_Eqn245") || r.Sent("KX_Eqn235"));
  EXPECT_EQ(Group(Trees(r.side, r.base, "HOLDER.B1"), 182),
            std::vector<std::string>{"KX_Eqn237 g182: 19 22 Q 98 39 F EPS 20 H H_IN"});
  EXPECT_TRUE(Calls(r.side, r.base).empty());

  // The calculated pressure change of two liquids with a decanter: every
  // procedure call of the side but the feed's molar weight.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Side d({{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"DECANT", "true"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Calls(d.side, d.base), (std::vector<std::string>{
                                       "KX_Eqn240 g183 KXProc_PMINRAMP site 256657224 mode 0 eq1",
                                       "KX_Eqn241 g183 KXProc_PMINRAMP site 256657672 mode 0 eq1",
                                       "KX_Eqn249 g186 KXProc_PMINRAMP site 256659144 mode 0 eq1",
                                       "KX_Eqn277 g187 KXProc_PDIVIDE site 256660616 mode 20 eq1",
                                       "KX_Eqn282 g187 KXProc_PDIVIDE site 256663624 mode 20 eq1",
                                   }));
  EXPECT_EQ(Group(Trees(d.side, d.base, "HOLDER.B1"), 188),
            (std::vector<std::string>{"KX_Eqn283 g188: 20 1 21 OUT_WD_V RHOL2",
                                      "KX_Eqn285 g188: 20 21 OUT_P_V 19 VF LF1 19 22 VF RHOV 22 LF1 RHOL1"}));
  for (int k = 60; k <= 77; ++k) EXPECT_TRUE(d.Sent("KX_Eqn" + std::to_string(k))) << k;
  for (int k = 182; k <= 187; ++k) EXPECT_TRUE(d.Sent("KX_Eqn" + std::to_string(k))) << k;

  // Version 20 or more without feed flash: the molar weight procedure over
  // the components, then the volume law.
  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  Side v({{"PRESOPT", "Calculated"}, {"PDRIVEN", "true"}, {"BLOCKVERSION", "20"}});
  EXPECT_EQ(Calls(v.side, v.base), (std::vector<std::string>{
                                       "KX_Eqn248 g186 KXProc_PLIMIT site 256658056 mode 0 eq1",
                                       "KX_Eqn250 g186 KXProc_PMOLWEIGHT site 256658440 mode 0 eq1",
                                   }));
  EXPECT_EQ(Group(Trees(v.side, v.base, "HOLDER.B1"), 186)[2],
            "KX_Eqn251 g186: 20 PDROPC 21 21 C0 MW_IN 21 21 IN_F_F 19 39 IN_F_F EPS IN_F_V");
}

// Each phase case links its inlet submodel (when re-flashed) and its outlet
// submodel, from the one table of the side.
TEST_F(CalvaneSideTest, EachPhaseCaseLinksItsOwnSubmodels) {
  struct Case {
    const char* phases;
    const char* trueComponents;  // a simulation approach that makes RIVIDUVIV "Yes"
    int inFirst, inLast, outFirst, outLast;
  } cases[] = {
      {"Solid-Only", nullptr, 1, 5, 96, 101},
      {"Vapor-Only", nullptr, 6, 10, 102, 107},
      {"Liquid-Only", nullptr, 11, 15, 108, 113},
      {"Liquid-Only", "Yes", 16, 20, 114, 120},
      {"Liquid-FreeWater", nullptr, 21, 33, 121, 130},
      {"Vapor-Liquid", nullptr, 34, 46, 131, 140},
      {"Vapor-Liquid", "Yes", 47, 59, 141, 151},
      {"Vapor-Liquid-FreeWater", nullptr, 60, 77, 152, 164},
      {"Vapor-Liquid-Liquid", nullptr, 78, 95, 165, 177},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    if (c.trueComponents) TrueComponents();
    Side s({{"PRESOPT", "Calculated"}, {"VALIDPHASES", c.phases}});
    const std::string what = std::string(c.phases) + (c.trueComponents ? " true" : "");
    std::vector<std::string> links;
    for (const auto& l : s.DistinctLabels())
      if (std::stoi(l.substr(6)) <= 177) links.push_back(l);
    EXPECT_EQ(links, Join({Range(c.inFirst, c.inLast), Range(c.outFirst, c.outLast)})) << what;
    EXPECT_STREQ(s.side.RIVIDUVIV.v(), c.trueComponents ? "Yes" : "No") << what;
    EXPECT_EQ(AllDiagnostics(), "") << what;
    // Every link is the submodel's member less the side's variable.
    for (const auto& t : Trees(s.side, s.base, "HOLDER.B1"))
      if (std::stoi(t.substr(6, t.find(' ') - 6)) <= 177) {
        EXPECT_EQ(t.find(": 20 "), t.find(':')) << t;
      }
    if (c.trueComponents && c.inFirst == 47) {
      // The electrolyte flashes get their settings: the inlet's its valid
      // phases, chemistry and both options, the outlet's the first two.
      EXPECT_EQ(AssignmentsOf(133), std::vector<std::string>{"HOLDER.B1.PEFLASH2_IN(1).VALIDPHASES=Vapor-Liquid"});
      EXPECT_EQ(AssignmentsOf(134), std::vector<std::string>{"HOLDER.B1.PEFLASH2_IN(1).CHEMID=Chemistry.BRINE"});
      EXPECT_EQ(AssignmentsOf(135), std::vector<std::string>{"HOLDER.B1.PEFLASH2_IN(1).RIVIDUVIV=Yes"});
      EXPECT_EQ(AssignmentsOf(136), std::vector<std::string>{"HOLDER.B1.PEFLASH2_IN(1).TRUEPROPS=Yes"});
      EXPECT_EQ(AssignmentsOf(188), std::vector<std::string>{"HOLDER.B1.PEFLASH2(1).VALIDPHASES=Vapor-Liquid"});
      EXPECT_EQ(AssignmentsOf(189), std::vector<std::string>{"HOLDER.B1.PEFLASH2(1).CHEMID=Chemistry.BRINE"});
      EXPECT_EQ(WithLabel(s.side, "KX_Eqn143")[0],
                "HOLDER.B1.PEFLASH2(1).ZT(\"METHANOL\") - HOLDER.B1.Z(\"METHANOL\")");
    }
  }
}

// The inlet's mixing rules of two liquids are sent whenever the inlet
// flash that gives their phase values is (a version below 20 without feed
// flash or reverse flow included); the outlet's liquid density law and the
// two-liquid law then have their inlet values.
TEST_F(CalvaneSideTest, InletMixingRulesFollowTheInletFlash) {
  struct Case {
    const char* phases;
    const char* version;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"Liquid-FreeWater", "13.2", {"KX_Eqn28", "KX_Eqn257", "KX_Eqn268", "KX_Eqn269", "KX_Eqn270"}, {}},
      {"Vapor-Liquid-Liquid", "13.2", {"KX_Eqn87", "KX_Eqn258", "KX_Eqn279", "KX_Eqn280", "KX_Eqn281"}, {}},
      {"Liquid-FreeWater", "25", {"KX_Eqn251"}, {"KX_Eqn28", "KX_Eqn268", "KX_Eqn269", "KX_Eqn270"}},
  };
  for (const Case& c : cases) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    Side s({{"PRESOPT", "Calculated"}, {"VALIDPHASES", c.phases}, {"BLOCKVERSION", c.version}});
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
    for (const auto& l : c.present) EXPECT_TRUE(s.Sent(l)) << c.phases << " " << c.version << " " << l;
    for (const auto& l : c.absent) EXPECT_FALSE(s.Sent(l)) << c.phases << " " << c.version << " " << l;
  }
  EXPECT_EQ(WithLabel(Side({{"PRESOPT", "Calculated"}, {"VALIDPHASES", "Liquid-FreeWater"}}).side, "KX_Eqn268"),
            std::vector<std::string>{"1.0 - HOLDER.B1.RHOL_IN * (HOLDER.B1.BETA_IN / HOLDER.B1.RHOL1_IN + "
                                     "(1.0 - HOLDER.B1.BETA_IN) / HOLDER.B1.RHOL2_IN)"});
}

// Polymer statements that reach a submodel its array does not hold (the
// liquid case with true components, an inlet that is not re-flashed) are
// skipped without a diagnostic; those whose submodel is there are sent.
TEST_F(CalvaneSideTest, PolymerLinksSkipMissingSubmodels) {
  kvt::SetComponentListOption("Default", "SEGMENTS", KX_StrSetValue("STY\"BD\""));
  TrueComponents();
  Side e({{"POLYMERPROP", "true"}, {"PRESOPT", "Calculated"}, {"VALIDPHASES", "Liquid-Only"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(e.side.RIVIDUVIV.v(), "Yes");
  for (int k = 287; k <= 322; ++k) EXPECT_FALSE(e.Sent("KX_Eqn" + std::to_string(k))) << k;
  for (int k = 197; k <= 200; ++k) EXPECT_TRUE(AssignmentsOf(k).empty()) << k;

  kvt::ResetSession();
  kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
  kvt::SetComponentListOption("Default", "SEGMENTS", KX_StrSetValue("STY\"BD\""));
  Side v({{"POLYMERPROP", "true"}, {"PRESOPT", "Calculated"}, {"BLOCKVERSION", "25"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(Join({WithLabel(v.side, "KX_Eqn305"), WithLabel(v.side, "KX_Eqn306"), WithLabel(v.side, "KX_Eqn307")}),
            (std::vector<std::string>{"HOLDER.B1.PFLASH2(1).ZMOM - HOLDER.B1.ZMOMC",
                                      "HOLDER.B1.PFLASH2(1).SFLOW(\"BD\") - HOLDER.B1.SFLOWC(\"BD\")",
                                      "HOLDER.B1.PFLASH2(1).SFLOW(\"STY\") - HOLDER.B1.SFLOWC(\"STY\")",
                                      "HOLDER.B1.PFLASH2(1).SMOM - HOLDER.B1.SMOMC"}));
  // The inlet is not re-flashed at version 25 without feed flash.
  EXPECT_FALSE(v.Sent("KX_Eqn308") || v.Sent("KX_Eqn310"));
  EXPECT_EQ(AssignmentsOf(205), std::vector<std::string>{"HOLDER.B1.PFLASH2(1).POLYMERPROP=yes"});
  EXPECT_TRUE(AssignmentsOf(207).empty());
}

// A procedure object the allocator cannot supply is reported, and the call's
// equation is missing from what is sent.
TEST_F(CalvaneSideTest, ProcedureObjectWithoutStorageIsReported) {
  Side s;
  const int announced = s.side.SetUpEquations();
  std::vector<int> first(4096), second(4096);
  int* p = first.data();
  int* q = second.data();
  kvt::FailNthAllocation(1);
  const int sent = s.side.JacPattern(p, q, nullptr);
  kvt::FailNthAllocation(0);
  EXPECT_TRUE(Diagnosed("no storage for the procedure object of KX_Eqn245")) << AllDiagnostics();
  EXPECT_EQ(sent, announced - 1);
  EXPECT_TRUE(s.side.ProcedureCalls().empty());
}

TEST_F(CalvaneSideTest, SumsOfTheSolidsAndGeneration) {
  KX_CALVANESIDE m(true, nullptr);
  kvt::Drive(m, "B1", {});
  EXPECT_EQ(m.Sigma144415104(), 0.0);
  EXPECT_EQ(m.Sigma144416704(), 0.0);
  KX_Value one(KX_IntSetValue(1, 1), 1, 1000, 1);
  m.NCSOLID.Assign(&one);
  m.SetDims();
  Fix((*m.OUT_F_FM_NC)(1), 2.0);
  Fix((*m.OUT_F_HM_NC)(1), 3.0);
  EXPECT_DOUBLE_EQ(m.Sigma144415104(), 0.006);
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*m.ComponentList).v()); c.Next();) Fix((*m.GEN)(c.v()), 0.25);
  EXPECT_DOUBLE_EQ(m.Sigma144343216(), 0.5);
}

// The property-submodel members the links reach have the types the side's
// trees give them: a solid's enthalpy and density, the electrolyte flash's
// untyped fractions and generation rates and its liquid's mixture density.
TEST_F(CalvaneSideTest, LinksReachSubmodelMembersOfTheStatedTypes) {
  struct Case {
    const char* phases;
    bool trueComponents;
    std::map<std::string, std::string> types;  // element member -> its class
  };
  for (const Case& c : {
           Case{"Solid-Only", false, {{"PSOL(1).HS", "KX_ENTH_MOL_SOL"}, {"PSOL(1).RHOS", "KX_DENS_MOL_SOL"}}},
           Case{"Vapor-Only", false, {{"PVAP(1).HV", "KX_ENTH_MOL_VAP"}, {"PVAP(1).RHOV", "KX_DENS_MOL_VAP"}}},
           Case{"Vapor-Liquid",
                true,
                {{"PEFLASH2(1).LF", "KX_NOTYPE"},
                 {"PEFLASH2(1).VF", "KX_NOTYPE"},
                 {"PEFLASH2(1).RHOL", "KX_DENS_MOL"},
                 {"PEFLASH2(1).GEN(WATER)", "KX_NOTYPE"}}},
       }) {
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"WATER", "METHANOL"});
    if (c.trueComponents) TrueComponents();
    Side s(Settings{{"VALIDPHASES", c.phases}});
    std::map<std::string, std::string> reached;
    for (const auto& e : s.side.SentEquations())
      for (const auto& n : e.tree)
        if (n.kind == kvt::TreeNode::Var && n.var) {
          const std::string name = Relative(n.var->FullName(), "HOLDER.B1");
          if (c.types.count(name)) reached[name] = ClassName(*n.var);
        }
    EXPECT_EQ(reached, c.types) << c.phases;
  }
}

}  // namespace
