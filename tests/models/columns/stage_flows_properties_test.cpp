// The column stage's balances and property bindings (groups 3 to 100): which
// statements each option value sends, with their labels, groups, IFs and
// procedure calls, and the residuals of the balances, the liquid head and
// the two-liquid mixing rules at consistent states computed here apart from
// the trees.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "models/columns/stage.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_flows {

// The expected lists below are written for these two components: a statement sent per component
// shows as "x2", so a third name in the list would change nearly all of them.
const char* const kBenzene = "BENZENE";
const char* const kToluene = "TOLUENE";

// The component list is session state, not part of a stage, so it has to stand before a Driven
// stage is built. Tests that want one component define the list again at their start, and loops
// define it again after each ResetSession.
class StageFlowsTest : public HostTest {
 protected:
  // The base set-up runs first; the component list is then defined on top of the state it leaves.
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene, kToluene});
  }
};

using Before = std::function<void(KX_STAGE&)>;

// The statements of groups 3 to 100 in sending order, "gN LABEL", a run of
// one label in one group written once as "gN LABEL xK".
std::vector<std::string> SentInGroups3To100(const Driven<KX_STAGE>& d) {
  // Works as a run-length encoder over the statements as they were sent. Only neighbouring equal
  // items are joined, so KX_Eqn5, KX_Eqn6, KX_Eqn5, KX_Eqn6 stays four entries and shows a loop
  // over components that sends two statements per round, while KX_Eqn4 sent twice in a row becomes
  // "g3 KX_Eqn4 x2".
  std::vector<std::string> out;
  std::string last;
  int run = 0;
  // Writes the run collected so far. With run still 0, before the first item, it writes nothing,
  // so the first change of label adds no empty entry.
  auto flush = [&] {
    if (run > 0) out.push_back(last + (run > 1 ? " x" + std::to_string(run) : ""));
  };
  for (const auto& e : d.object->SentEquations()) {
    // Groups are counted from the stage's own base, so the numbers do not depend on what was
    // numbered before it.
    const int g = e.group - d.groupBase;
    // A statement outside the range is skipped without ending the current run: two equal items
    // with only skipped ones between them still count as one run.
    if (g < 3 || g > 100) continue;
    const std::string item = "g" + std::to_string(g) + " " + e.label;
    if (item == last) {
      ++run;
      continue;
    }
    flush();
    last = item;
    run = 1;
  }
  // The last run has no following item to push it out, so it is written here; without this the
  // final statement would be missing from each result.
  flush();
  return out;
}

// Every residual sent under a label, in order.
std::vector<double> ResidualsOf(const KX_ModelType& m, const std::string& label) {
  // The trees are evaluated at the values the members hold at the moment of the call, so a test
  // can change a value and call again on the same stage. The result has one entry per statement,
  // in component order where the label is sent per component, and is empty if the label was not
  // sent.
  std::vector<double> out;
  for (const auto& e : m.SentEquations())
    if (e.label == label) {
      // Starts true for each tree, so a failed evaluation is reported for its own statement. The
      // value is still stored, which keeps positions in the result equal to positions in the
      // sending order.
      bool ok = true;
      out.push_back(kvt::EvaluateTree(e.tree, ok));
      EXPECT_TRUE(ok) << label;
    }
  return out;
}

// Outlet flows, pressures and phase factor of the default stage (the first
// stage of three, no liquid head, simple trays).
const std::vector<std::string> kOutlets = {"g62 KX_Eqn147", "g63 KX_Eqn148", "g64 KX_Eqn150", "g65 KX_Eqn151",
                                           "g66 KX_Eqn155", "g67 KX_Eqn157", "g68 KX_Eqn158", "g69 KX_Eqn159",
                                           "g70 KX_Eqn160", "g71 KX_Eqn161"};

// Takes the first list by value and extends that copy, so shared lists such as kOneLiquid stay as
// they are. The order of the arguments is the expected sending order, since the results are
// compared element by element.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Groups 58 to 60 of one liquid phase from PFLASH2.
const std::vector<std::string> kOneLiquid = {"g58 KX_Eqn95",  "g58 KX_Eqn96",     "g59 KX_Eqn97",  "g59 KX_Eqn98",
                                             "g59 KX_Eqn99",  "g60 KX_Eqn115 x2", "g60 KX_Eqn116", "g60 KX_Eqn117",
                                             "g60 KX_Eqn118", "g60 KX_Eqn119",    "g60 KX_Eqn120", "g60 KX_Eqn121"};

// Group 60 of two liquid phases, without the subcooled mixing.
std::vector<std::string> TwoLiquidHoldups(bool subcooled) {
  std::vector<std::string> g = {"g60 KX_Eqn122", "g60 KX_Eqn123 x2", "g60 KX_Eqn124", "g60 KX_Eqn125 x2",
                                "g60 KX_Eqn126"};
  // These two belong between KX_Eqn126 and KX_Eqn129, so they must go in before the loop. With
  // them the numbers run from 122 to 141 without a gap; without them 127 and 128 are skipped.
  if (subcooled) g.insert(g.end(), {"g60 KX_Eqn127", "g60 KX_Eqn128"});
  for (int n = 129; n <= 141; ++n) g.push_back("g60 KX_Eqn" + std::to_string(n));
  return g;
}

// Statements KX_Eqn<from> to KX_Eqn<to>, one each, from group g on: each in
// a group of its own (`step` 1) or all in group g (`step` 0).
std::vector<std::string> Labels(int g, int from, int to, int step) {
  // Both ends are included. Labels(72, 162, 175, 1) gives "g72 KX_Eqn162" up to "g85 KX_Eqn175",
  // as 72 + (175 - 162) = 85, while Labels(59, 103, 108, 0) puts all six statements in group 59.
  // No run count is added, so it suits statements sent once.
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n)
    out.push_back("g" + std::to_string(g + step * (n - from)) + " KX_Eqn" + std::to_string(n));
  return out;
}

// Builds one stage per case and compares the whole list of groups 3 to 100 with the expected one,
// so a statement that is missing, surplus, out of order or in another group fails the case, not
// just a wrong label.
TEST_F(StageFlowsTest, EachOptionValueSendsItsStatementsInOrder) {
  // The part common to most cases: one component balance per component, the energy balance
  // KX_Eqn8, two of KX_Eqn19 and the internal energy KX_Eqn20. Cases that replace one of these
  // write the list out in full.
  const std::vector<std::string> balances = {"g3 KX_Eqn4 x2", "g3 KX_Eqn8", "g4 KX_Eqn19 x2", "g5 KX_Eqn20"};
  // Subcooled liquid split into two liquids (groups 18 to 28).
  const std::vector<std::string> subcooledSplit = {"g18 KX_Eqn55", "g19 KX_Eqn56", "g20 KX_Eqn57 x2", "g21 KX_Eqn58 x2",
                                                   "g22 KX_Eqn59", "g23 KX_Eqn60", "g24 KX_Eqn61 x2", "g25 KX_Eqn62",
                                                   "g26 KX_Eqn63", "g27 KX_Eqn64", "g28 KX_Eqn65"};
  // The same statements, 77 to 85, are checked member by member in the binding test below. The
  // three "x2" entries are the compositions X1, X2 and X, one statement per component.
  const std::vector<std::string> decanterSplit = {"g40 KX_Eqn77",    "g41 KX_Eqn78",    "g42 KX_Eqn79 x2",
                                                  "g43 KX_Eqn80 x2", "g44 KX_Eqn81 x2", "g45 KX_Eqn82",
                                                  "g46 KX_Eqn83",    "g47 KX_Eqn84",    "g48 KX_Eqn85"};
  // Six statements that all fall in group 59, in the place that KX_Eqn97 to KX_Eqn99 take with one
  // liquid.
  const std::vector<std::string> twoLiquidFlash = Labels(59, 103, 108, 0);
  struct Case {
    const char* name;
    Settings settings;
    Before before;
    std::vector<std::string> expected;  // groups 3 to 100
  };
  // Option values appear in differing letter case ("Yes", "YES", "yes"; "Reflux", "reflux") and
  // still expect their statements, so the stage must match them without regard to case. The
  // fixed-volume case takes kOneLiquid from its third entry, which drops KX_Eqn95 and KX_Eqn96;
  // that list must therefore keep its two group 58 entries first. Asking for a liquid head gives
  // KX_Eqn149 on the first stage, but an inner stage keeps KX_Eqn150 and sends KX_Eqn156 in place
  // of KX_Eqn155.
  const std::vector<Case> cases = {
      {"defaults", {}, nullptr, With(With(balances, kOneLiquid), kOutlets)},
      {"true components",
       {{"RIVIDUVIV", "Yes"}},
       nullptr,
       With({"g3 KX_Eqn5", "g3 KX_Eqn6", "g3 KX_Eqn5", "g3 KX_Eqn6", "g3 KX_Eqn8", "g4 KX_Eqn19 x2", "g5 KX_Eqn21",
             "g58 KX_Eqn95", "g58 KX_Eqn96", "g59 KX_Eqn100", "g59 KX_Eqn101", "g59 KX_Eqn102", "g60 KX_Eqn115 x2",
             "g60 KX_Eqn116", "g60 KX_Eqn117", "g60 KX_Eqn118", "g60 KX_Eqn119", "g60 KX_Eqn120", "g60 KX_Eqn121"},
            kOutlets)},
      {"reverse flow, no feed above",
       {{"REVERSEFLOW", "true"}},
       nullptr,
       With(With({"g3 KX_Eqn14 x2", "g3 KX_Eqn18", "g4 KX_Eqn19 x2", "g5 KX_Eqn20"}, kOneLiquid), kOutlets)},
      {"reverse flow, a feed above",
       {{"REVERSEFLOW", "true"}},
       [](KX_STAGE& st) { st.FAB.Connect("A1"); },
       With(With({"g3 KX_Eqn9 x2", "g3 KX_Eqn13", "g4 KX_Eqn19 x2", "g5 KX_Eqn20"}, kOneLiquid), kOutlets)},
      {"decanter, reflux and distillate subcooled, two liquids",
       {{"DECONE", "1"}, {"SCOPT", "Reflux-and-Distillate"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       nullptr,
       With(With(With(With({"g3 KX_Eqn4 x2", "g3 KX_Eqn7", "g4 KX_Eqn19 x2", "g5 KX_Eqn20"}, subcooledSplit),
                      With({"g58 KX_Eqn95", "g58 KX_Eqn96"}, twoLiquidFlash)),
                 TwoLiquidHoldups(true)),
            kOutlets)},
      {"decanter, no subcooling, free water",
       {{"DECONE", "1"}, {"VALIDPHASES", "vapor-liquid-freewater"}},
       nullptr,
       With(With(With(With(balances,
                           {"g49 KX_Eqn86", "g50 KX_Eqn87", "g51 KX_Eqn88 x2", "g52 KX_Eqn89 x2", "g53 KX_Eqn90 x2",
                            "g54 KX_Eqn91", "g55 KX_Eqn92", "g56 KX_Eqn93", "g57 KX_Eqn94"}),
                      With({"g58 KX_Eqn95", "g58 KX_Eqn96"}, Labels(59, 109, 114, 0))),
                 TwoLiquidHoldups(false)),
            kOutlets)},
      // Reflux alone subcooled: the distillate draws take the decanter's
      // liquids, so the decanter is bound as well. (Its element exists when
      // the internal index set follows KX_STAGE::DecanterSplitsLiquid, as
      // the setting here makes it.)
      {"decanter, reflux subcooled, two liquids",
       {{"DECONE", "1"}, {"SCOPT", "Reflux"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"KX_PLLEDEC_SET1", "1"}},
       nullptr,
       With(With(With(With(With(balances, subcooledSplit), decanterSplit),
                      With({"g58 KX_Eqn95", "g58 KX_Eqn96"}, twoLiquidFlash)),
                 TwoLiquidHoldups(true)),
            kOutlets)},
      {"subcooled reflux, one liquid",
       {{"SCOPT", "Reflux"}},
       nullptr,
       With(With(With(balances, {"g7 KX_Eqn44", "g8 KX_Eqn45", "g9 KX_Eqn46 x2", "g10 KX_Eqn47", "g11 KX_Eqn48"}),
                 kOneLiquid),
            kOutlets)},
      {"subcooled reflux, true components",
       {{"SCOPT", "reflux"}, {"RIVIDUVIV", "Yes"}},
       nullptr,
       With({"g3 KX_Eqn5",     "g3 KX_Eqn6",    "g3 KX_Eqn5",      "g3 KX_Eqn6",       "g3 KX_Eqn8",
             "g4 KX_Eqn19 x2", "g5 KX_Eqn21",   "g12 KX_Eqn49",    "g13 KX_Eqn50",     "g14 KX_Eqn51 x2",
             "g15 KX_Eqn52",   "g16 KX_Eqn53",  "g17 KX_Eqn54 x2", "g58 KX_Eqn95",     "g58 KX_Eqn96",
             "g59 KX_Eqn100",  "g59 KX_Eqn101", "g59 KX_Eqn102",   "g60 KX_Eqn115 x2", "g60 KX_Eqn116",
             "g60 KX_Eqn117",  "g60 KX_Eqn118", "g60 KX_Eqn119",   "g60 KX_Eqn120",    "g60 KX_Eqn121"},
            kOutlets)},
      {"equipment heat capacity",
       {{"EQHEATCAP", "Yes"}},
       nullptr,
       With(With({"g3 KX_Eqn4 x2", "g3 KX_Eqn8", "g4 KX_Eqn19 x2", "g5 KX_Eqn22"}, kOneLiquid), kOutlets)},
      // The electrolyte flash exists with one liquid only: two liquids price
      // the holdup at the phase enthalpies, true components or not.
      {"true components, two liquids",
       {{"RIVIDUVIV", "Yes"}, {"EQHEATCAP", "Yes"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       nullptr,
       With(With(With({"g3 KX_Eqn5", "g3 KX_Eqn6", "g3 KX_Eqn5", "g3 KX_Eqn6", "g3 KX_Eqn8", "g4 KX_Eqn19 x2",
                       "g5 KX_Eqn22", "g58 KX_Eqn95", "g58 KX_Eqn96"},
                      twoLiquidFlash),
                 TwoLiquidHoldups(false)),
            kOutlets)},
      {"volume fixed",
       {{"V.SPEC", "Fixed"}},
       nullptr,
       With(With(balances, std::vector<std::string>(kOneLiquid.begin() + 2, kOneLiquid.end())), kOutlets)},
      {"mass fractions",
       {{"EVALUATEMASSFRACTIONS", "Yes"}},
       nullptr,
       With(With(With(balances, kOneLiquid), {"g61 KX_Eqn142 x2", "g61 KX_Eqn143 x2", "g61 KX_Eqn146 x2"}), kOutlets)},
      {"mass fractions, two liquids",
       {{"EVALUATEMASSFRACTIONS", "Yes"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       nullptr,
       With(With(With(With(balances, With({"g58 KX_Eqn95", "g58 KX_Eqn96"}, twoLiquidFlash)), TwoLiquidHoldups(false)),
                 {"g61 KX_Eqn142 x2", "g61 KX_Eqn144 x2", "g61 KX_Eqn145 x2", "g61 KX_Eqn146 x2"}),
            kOutlets)},
      // Phases without a stage flash of their own: no flash bindings, no
      // holdup split by phase, no inlet vapour; the vapour mass fractions
      // stay.
      {"liquid only",
       {{"VALIDPHASES", "Liquid-Only"}, {"EVALUATEMASSFRACTIONS", "Yes"}, {"EFFTYPE", "Murphree"}},
       nullptr,
       With(With(balances, {"g58 KX_Eqn95", "g58 KX_Eqn96", "g61 KX_Eqn142 x2", "g61 KX_Eqn146 x2"}), kOutlets)},
      {"liquid head on the first stage",
       {{"LIQUIDHEAD", "yes"}},
       nullptr,
       With(With(balances, kOneLiquid),
            {"g62 KX_Eqn147", "g63 KX_Eqn148", "g64 KX_Eqn149", "g65 KX_Eqn151", "g66 KX_Eqn155", "g67 KX_Eqn157",
             "g68 KX_Eqn158", "g69 KX_Eqn159", "g70 KX_Eqn160", "g71 KX_Eqn161"})},
      {"inner stage, liquid head asked for",
       {{"STAGENUMBER", "2"}, {"LIQUIDHEAD", "Yes"}},
       nullptr,
       With(With(balances, kOneLiquid),
            {"g62 KX_Eqn147", "g63 KX_Eqn148", "g64 KX_Eqn150", "g65 KX_Eqn151", "g66 KX_Eqn156", "g67 KX_Eqn157",
             "g68 KX_Eqn158", "g69 KX_Eqn159", "g70 KX_Eqn160", "g71 KX_Eqn161"})},
      {"rated hydraulics: phase factor",
       {{"NHYPASS", "3"}},
       nullptr,
       With(With(balances, kOneLiquid),
            {"g62 KX_Eqn147", "g63 KX_Eqn148", "g64 KX_Eqn150", "g65 KX_Eqn152", "g65 KX_Eqn153", "g65 KX_Eqn154",
             "g66 KX_Eqn155", "g67 KX_Eqn157", "g68 KX_Eqn158", "g69 KX_Eqn159", "g70 KX_Eqn160", "g71 KX_Eqn161"})},
      {"tray flooding",
       {{"FLOOD_CALC", "YES"}},
       nullptr,
       With(With(balances, kOneLiquid), With(kOutlets, Labels(72, 162, 175, 1)))},
      {"packing flooding",
       {{"FLOOD_CALC", "Yes"}, {"NHYPASS", "7"}},
       nullptr,
       With(With(balances, kOneLiquid), With(kOutlets, Labels(86, 176, 190, 1)))},
      {"flooding asked for on a stage of another type",
       {{"FLOOD_CALC", "Yes"}, {"STAGETYPE", "1"}},
       nullptr,
       With(With(balances, kOneLiquid), kOutlets)},
  };
  // The checks are EXPECTs tagged with the case name, so one failing case does not hide the ones
  // after it.
  for (const auto& c : cases) {
    Driven<KX_STAGE> d(c.settings, c.before);
    EXPECT_EQ(SentInGroups3To100(d), c.expected) << c.name;
    // Read before the session is reset, so that a message is charged to the case that caused it.
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    // Diagnostics and the component list belong to the session and outlast the stage. Resetting it
    // and defining the list again gives the next case the same start as the first.
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene, kToluene});
  }
}

// Connects FON for each feed on the stage that the settings name in ONS.
Before ConnectFeedsOnStage(const Settings& settings) {
  // Connections are made from the same setting the stage reads, so the names in ONS and the ports
  // of FON agree: "F1,F2" connects F1 and F2. Settings without ONS connect nothing.
  std::vector<std::string> feeds;
  for (const auto& s : settings)
    if (s.first == "ONS") {
      // A list that cannot be read fails the test here with the reader's reason, rather than later
      // as a puzzling difference in the equations.
      std::string why;
      EXPECT_TRUE(kvt::ReadNames(s.second, feeds, why)) << why;
    }
  // The names are captured by value because the function returned runs later, while the stage is
  // being driven, when the local vector is gone.
  return [feeds](KX_STAGE& st) {
    for (const auto& f : feeds) st.FON.Connect(f.c_str());
  };
}

// Each binding pairs the submodel's member with the stage's own, one
// component (and its composition) standing for all.
TEST_F(StageFlowsTest, BindingsPairEachSubmodelMemberWithItsStageMember) {
  // One component makes a composition binding one statement rather than two. The expected labels
  // are numbered by counting up one per pair, so a second component would repeat labels and break
  // that match.
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene});
  // "SUBMODEL(1).member - stage member" by label, in label order.
  auto bindings = [](const char* sub, int first, std::vector<std::pair<std::string, std::string>> pairs) {
    // Labels are numbered from `first` by position, so the pairs must stand in label order: for
    // PLIQSUB starting at 44, T gets KX_Eqn44, P gets KX_Eqn45 and RHOL, the fifth, gets KX_Eqn48.
    std::vector<std::string> out;
    for (const auto& p : pairs)
      out.push_back("KX_Eqn" + std::to_string(first++) + ": " + sub + "(1)." + p.first + " - " + p.second);
    return out;
  };
  const std::string b = "(BENZENE)";
  struct Case {
    Settings settings;
    // Both ends count, and the range holds as many labels as there are pairs: 162 to 175 for the
    // 14 tray members, 176 to 190 for the 15 packing members. A pair added to a case needs its
    // range moved too.
    int from, to;  // the labels compared
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"SCOPT", "Reflux"}},
       44,
       48,
       bindings("PLIQSUB", 44, {{"T", "TL_SUB"}, {"P", "P"}, {"X" + b, "X" + b}, {"HL", "HL_SUB"}, {"RHOL", "RHOLS"}})},
      {{{"SCOPT", "Reflux"}, {"RIVIDUVIV", "Yes"}},
       49,
       54,
       bindings("PELIQSUB", 49,
                {{"T", "TL_SUB"},
                 {"P", "P"},
                 {"X" + b, "X_SUB" + b},
                 {"H", "HL_SUB"},
                 {"RHOL", "RHOLS"},
                 {"GEN" + b, "GEN_SUB" + b}})},
      {{{"SCOPT", "Reflux-and-Distillate"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}},
       66,
       76,
       bindings("PLWESUB", 66,
                {{"T", "TL_SUB"},
                 {"P", "P"},
                 {"X1" + b, "X1S" + b},
                 {"X2" + b, "X2S" + b},
                 {"LF1", "LF1S"},
                 {"LF2", "LF2S"},
                 {"X" + b, "X" + b},
                 {"HL1", "HL1S"},
                 {"HL2", "HL2S"},
                 {"RHOL1", "RHOL1S"},
                 {"RHOL2", "RHOL2S"}})},
      {{{"DECONE", "1"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}},
       77,
       85,
       bindings("PLLEDEC", 77,
                {{"T", "T"},
                 {"P", "P"},
                 {"X1" + b, "X1D" + b},
                 {"X2" + b, "X2D" + b},
                 {"X" + b, "X" + b},
                 {"HL1", "HL1D"},
                 {"HL2", "HL2D"},
                 {"RHOL1", "RHOL1D"},
                 {"RHOL2", "RHOL2D"}})},
      {{{"FLOOD_CALC", "Yes"}},
       162,
       175,
       bindings("TRAY_FLOOD", 162,
                {{"HT", "HT"},
                 {"FL", "FL_HYT"},
                 {"FV_IN", "FV_HYT"},
                 {"RHOL", "RHOL"},
                 {"RHOV_IN", "RHOVHYT"},
                 {"MWL", "MWL"},
                 {"MWV_IN", "MWVHYT"},
                 {"SURFL", "SURFL"},
                 {"HOLE_AREA", "HOLE_AREA"},
                 {"HOLE_DIA", "HOLE_DIA"},
                 {"ACTIVE_AREA", "STAGEAREA"},
                 {"FLOOD_FAC", "FLOOD_FAC"},
                 {"SYS_FOAM_FAC", "SYS_FOAM_FAC"},
                 {"L_WEIR", "L_WEIR"}})},
      {{{"FLOOD_CALC", "Yes"}, {"NHYPASS", "7"}},
       176,
       190,
       bindings("PACK_FLOOD", 176,
                {{"T", "T"},
                 {"P", "P"},
                 {"FL", "FL_HYT"},
                 {"FV_IN", "FV_HYT"},
                 {"RHOL", "RHOL"},
                 {"RHOV_IN", "RHOVHYT"},
                 {"MWL", "MWL"},
                 {"MWV_IN", "MWVHYT"},
                 {"VISCL", "VISCL"},
                 {"PACK_FAC", "PACK_FAC"},
                 {"ACTIVE_AREA", "STAGEAREA"},
                 {"HT", "HT"},
                 {"C0", "C0"},
                 {"FLOOD_FAC", "FLOOD_FAC"},
                 {"SYS_FOAM_FAC", "SYS_FOAM_FAC"}})},
  };
  for (const auto& c : cases) {
    Driven<KX_STAGE> d(c.settings);
    std::vector<std::string> sent;
    for (const auto& e : d.object->SentEquations()) {
      // "KX_Eqn" is six characters long, so the number starts at offset 6: "KX_Eqn44" gives 44.
      // Text that is not a number gives 0, which lies below the start of each range and is left
      // out.
      const int n = std::atoi(e.label.c_str() + 6);
      // Statements are picked by label number alone and kept in sending order, so the comparison
      // also checks that the bindings go out in the order of their labels.
      if (n >= c.from && n <= c.to) sent.push_back(e.label + ": " + RelativeText(kvt::PrintTree(e.tree), "B1"));
    }
    EXPECT_EQ(sent, c.expected) << c.from;
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene});
  }
}

// Group 6 alone, as SentInGroups3To100 writes it.
std::vector<std::string> InletVapour(const Driven<KX_STAGE>& d) {
  std::vector<std::string> out;
  // The blank after "g6" is part of the match: without it groups 60 to 69, which hold the holdup
  // and outlet statements, would be taken as well.
  for (const auto& s : SentInGroups3To100(d))
    if (s.compare(0, 3, "g6 ") == 0) out.push_back(s);
  return out;
}

// Three things choose the form: whether the stage is the last one, how many feeds are on it, and
// the phases. With two feeds on the last stage, or none, an IF per component sends two alternative
// equations; with one feed there is nothing to weigh, so a single equation per component and no IF
// are expected.
TEST_F(StageFlowsTest, UnderMurphreeEfficiencyTheFlashIsGivenTheEnteringVapour) {
  struct Case {
    const char* name;
    Settings settings;
    std::vector<std::string> expected;
    const char* ifLabel;  // the IF of each component, or null
    // The condition in prefix form. Cases with two feeds leave it out and take this default; cases
    // without feeds give their own text, the same one with both FV_ON leaves gone because the sum
    // over the feeds has no terms.
    const char* condition = "9 44 FV_ON(F1) FV_ON(F2) 0 EPS";
  };
  const Settings murphree = {{"EFFTYPE", "murphree"}};
  // Adds the case's settings to a copy of the Murphree ones, so each case has its own list and the
  // shared one is not changed.
  auto with = [&](Settings more) {
    Settings s = murphree;
    s.insert(s.end(), more.begin(), more.end());
    return s;
  };
  // The default column has three stages, so number 3 is the bottom one, with no stage below to
  // supply vapour.
  const Settings last = {{"STAGENUMBER", "3"}};
  // In the IF cases the entries come as then-branch, else-branch for the first component and then
  // the same for the second: KX_Eqn26, KX_Eqn28, KX_Eqn26, KX_Eqn28. That is why they are not
  // shortened to "x2".
  const std::vector<Case> cases = {
      {"vaporization efficiency", {}, {}, nullptr},
      {"inner stage, no feed", murphree, {"g6 KX_Eqn36 x2"}, nullptr},
      {"inner stage, feeds on the stage", with({{"ONS", "F1,F2"}}), {"g6 KX_Eqn40 x2"}, nullptr},
      {"inner stage, two liquids, no feed",
       with({{"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       {"g6 KX_Eqn38 x2"},
       nullptr},
      // The last stage without a feed on it: the feed-mix form over no feeds,
      // every run empty.
      {"last stage, no feed",
       with(last),
       {"g6 KX_Eqn26", "g6 KX_Eqn28", "g6 KX_Eqn26", "g6 KX_Eqn28"},
       "KX_If27",
       "9 44 0 EPS"},
      {"last stage, true components, no feed",
       with({{"STAGENUMBER", "3"}, {"RIVIDUVIV", "Yes"}}),
       {"g6 KX_Eqn27", "g6 KX_Eqn29", "g6 KX_Eqn27", "g6 KX_Eqn29"},
       "KX_If27",
       "9 44 0 EPS"},
      {"last stage, one feed", with({{"STAGENUMBER", "3"}, {"ONS", "F1"}}), {"g6 KX_Eqn24 x2"}, nullptr},
      {"last stage, free water, one feed",
       with({{"STAGENUMBER", "3"}, {"ONS", "F1"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}),
       {"g6 KX_Eqn33 x2"},
       nullptr},
      {"last stage, two feeds",
       with({{"STAGENUMBER", "3"}, {"ONS", "F1,F2"}}),
       {"g6 KX_Eqn26", "g6 KX_Eqn28", "g6 KX_Eqn26", "g6 KX_Eqn28"},
       "KX_If27"},
      {"last stage, true components, two feeds",
       with({{"STAGENUMBER", "3"}, {"ONS", "F1,F2"}, {"RIVIDUVIV", "Yes"}}),
       {"g6 KX_Eqn27", "g6 KX_Eqn29", "g6 KX_Eqn27", "g6 KX_Eqn29"},
       "KX_If27"},
      {"last stage, two liquids, two feeds",
       with({{"STAGENUMBER", "3"}, {"ONS", "F1,F2"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       {"g6 KX_Eqn31", "g6 KX_Eqn32", "g6 KX_Eqn31", "g6 KX_Eqn32"},
       "KX_If32"},
      {"last stage, free water, two feeds",
       with({{"STAGENUMBER", "3"}, {"ONS", "F1,F2"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}),
       {"g6 KX_Eqn34", "g6 KX_Eqn35", "g6 KX_Eqn34", "g6 KX_Eqn35"},
       "KX_If35"},
  };
  for (const auto& c : cases) {
    Driven<KX_STAGE> d(c.settings, ConnectFeedsOnStage(c.settings));
    EXPECT_EQ(InletVapour(d), c.expected) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    // One IF per component, at level 1, on the feeds' vapour flow; its two
    // branches share one equation index, so the count grows by one.
    const auto& conditions = d.object->SentConditions();
    if (c.ifLabel) {
      // One IF for each of the two components. The count is asserted before the loop because a
      // loop over an empty list would check nothing and pass.
      ASSERT_EQ(conditions.size(), 2u) << c.name;
      for (const auto& k : conditions) {
        EXPECT_EQ(k.label, c.ifLabel);
        EXPECT_EQ(k.level, 1);
        EXPECT_EQ(Prefix(k.tree, d.top), c.condition) << c.name;
        // ASSERT, not EXPECT: the first element of both branches is read two lines on, which is
        // not allowed on an empty list.
        ASSERT_EQ(k.thenItems.size(), 1u);
        ASSERT_EQ(k.elseItems.size(), 1u);
        EXPECT_EQ(k.thenItems[0].index, k.elseItems[0].index);
      }
    } else {
      EXPECT_TRUE(conditions.empty()) << c.name;
    }
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene, kToluene});
  }
}

// Checks both branches of the IF at one state. ResidualsOf evaluates each sent tree whatever the
// condition says, so the else-branch can be checked although the feeds carry vapour.
TEST_F(StageFlowsTest, TwoFeedsGiveTheFlowWeightedVapourWhileTheyCarryVapourElseThePlainMean) {
  const Settings settings = {{"EFFTYPE", "Murphree"}, {"STAGENUMBER", "3"}, {"ONS", "F1,F2"}};
  Driven<KX_STAGE> d(settings, ConnectFeedsOnStage(settings));
  KX_STAGE& st = *d.object;
  (*st.FV_ON)("F1").SetNumericValue(3.0);
  (*st.FV_ON)("F2").SetNumericValue(1.0);
  (*st.Y_ON)(kBenzene, "F1").SetNumericValue(0.2);
  (*st.Y_ON)(kBenzene, "F2").SetNumericValue(0.6);
  (*st.Y_ON)(kToluene, "F1").SetNumericValue(0.8);
  (*st.Y_ON)(kToluene, "F2").SetNumericValue(0.4);
  // A reference to the flash's own inlet composition, so the values set through it are the ones
  // the trees read.
  auto& yin = (*st.PFLASH2)(1).YIN;
  // Flow-weighted: (3 * 0.2 + 1 * 0.6) / 4 = 0.3 benzene.
  yin(kBenzene).SetNumericValue(0.3);
  // Toluene, weighted by flow in the same way: (3 * 0.8 + 1 * 0.4) / 4 = 0.7.
  yin(kToluene).SetNumericValue(0.7);
  EXPECT_NEAR(ResidualsOf(st, "KX_Eqn26")[0], 0.0, 1e-12);
  EXPECT_NEAR(ResidualsOf(st, "KX_Eqn26")[1], 0.0, 1e-12);
  // At the weighted composition the plain-mean equation must not close. It is the number of feeds
  // times the inlet fraction less the sum of the feed fractions: 2 * 0.3 - (0.2 + 0.6) = -0.2.
  // This shows that the two branches really differ at this state.
  EXPECT_NEAR(ResidualsOf(st, "KX_Eqn28")[0], 2 * 0.3 - 0.8, 1e-12);
  // Plain mean: 0.4 benzene, 0.6 toluene.
  yin(kBenzene).SetNumericValue(0.4);
  // (0.8 + 0.4) / 2 = 0.6, without regard to the flows 3 and 1.
  yin(kToluene).SetNumericValue(0.6);
  EXPECT_NEAR(ResidualsOf(st, "KX_Eqn28")[0], 0.0, 1e-12);
  EXPECT_NEAR(ResidualsOf(st, "KX_Eqn28")[1], 0.0, 1e-12);
}

// The balances' trees as the stage states them (nesting included, which
// the residuals alone would not show), with one connection on each
// multiport: the general energy balance, and the reverse-flow component
// balance with a feed above.
TEST_F(StageFlowsTest, BalancesKeepTheirStatedNesting) {
  // With one component, the component balance is a single tree and the text compared names BENZENE
  // alone.
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene});
  // One connection on each of the seven multiports gives each sum exactly one term, so no term of
  // the balance drops out of the text and none is written twice.
  auto connectAll = [](KX_STAGE& st) {
    st.FON.Connect("F1");
    st.LIQDRAW.Connect("D1");
    st.VAPDRAW.Connect("V1");
    st.LIQ1DRAW.Connect("L1");
    st.LIQ2DRAW.Connect("L2");
    st.RELIEF.Connect("R1");
    st.FAB.Connect("A1");
  };
  Driven<KX_STAGE> forward({}, connectAll);
  // The flows of the streams are printed below the stage's name, which RelativeText removes. at(0)
  // throws if the label was never sent, so a missing balance shows as a failure instead of a read
  // past the end.
  EXPECT_EQ(RelativeText(WithLabel(*forward.object, "KX_Eqn8").at(0), "B1"),
            "sigma(LIQ1DRAW.CONNECTION(L1).F * HL1) + sigma(LIQ2DRAW.CONNECTION(L2).F * HL2) + "
            "(sigma(FL_OVER(D1)) * HL + sigma(FV_OVER(V1)) * HV + "
            "(sigma(FL1_OVER(L1) * HL1) + sigma(FL2_OVER(L2) * HL2) + "
            "(sigma(RELIEF.CONNECTION(R1).F) * HV + $E * (3600 / TIMESCALER) + "
            "(sigma(VAPDRAW.CONNECTION(V1).F) * HV + (sigma(LIQDRAW.CONNECTION(D1).F) * HL - "
            "(Q + QENV + (LIQIN.F * LIQIN.H + VAPIN.F * VAPIN.H) - LIQOUT.F * LIQOUT.H - FV_OUT * HV + "
            "sigma(FON.CONNECTION(F1).F * FON.CONNECTION(F1).H) + sigma(FL_AB(A1) * HL_AB(A1))))))))");
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene});
  // Because FAB is connected, reverse flow selects KX_Eqn9 here and not KX_Eqn14. The max and min
  // pair splits each vapour flow by its sign: with VAPIN.F = -30 the max term is 0 and the min
  // term is -30 * VAPOUT.Z, so 30 leave at the stage's own vapour composition.
  Driven<KX_STAGE> reverse({{"REVERSEFLOW", "true"}}, connectAll);
  EXPECT_EQ(
      RelativeText(WithLabel(*reverse.object, "KX_Eqn9").at(0), "B1"),
      "$MC(BENZENE) * (3600 / TIMESCALER) - (LIQIN.F * LIQIN.Z(BENZENE) - LIQOUT.F * LIQOUT.Z(BENZENE) + "
      "max(0, VAPIN.F) * VAPIN.Z(BENZENE) + min(0, VAPIN.F) * VAPOUT.Z(BENZENE) - max(0, FV_OUT) * Y(BENZENE) - "
      "min(0, FV_OUT) * VAPOUT.Z(BENZENE) + sigma(FON.CONNECTION(F1).F * FON.CONNECTION(F1).Z(BENZENE)) + "
      "sigma(FL_AB(A1) * X_AB(BENZENE,A1)) - sigma(LIQDRAW.CONNECTION(D1).F * LIQDRAW.CONNECTION(D1).Z(BENZENE)) - "
      "sigma(VAPDRAW.CONNECTION(V1).F * VAPDRAW.CONNECTION(V1).Z(BENZENE)) - "
      "sigma(LIQ1DRAW.CONNECTION(L1).F * LIQ1DRAW.CONNECTION(L1).Z(BENZENE)) - "
      "sigma(LIQ2DRAW.CONNECTION(L2).F * LIQ2DRAW.CONNECTION(L2).Z(BENZENE)) - "
      "sigma(FL_OVER(D1) * LIQDRAW.CONNECTION(D1).Z(BENZENE)) - sigma(FV_OVER(V1) * VAPDRAW.CONNECTION(V1).Z(BENZENE)) "
      "- "
      "sigma(FL1_OVER(L1) * LIQ1DRAW.CONNECTION(L1).Z(BENZENE)) - "
      "sigma(FL2_OVER(L2) * LIQ2DRAW.CONNECTION(L2).Z(BENZENE)) - "
      "sigma(RELIEF.CONNECTION(R1).F * RELIEF.CONNECTION(R1).Z(BENZENE)) + RATE(BENZENE))");
  EXPECT_EQ(AllDiagnostics(), "");
}

// The set-up announces each leaf of a tree where it stands, repeats
// included, the flowsheet global as its parameter; the IF's condition not at
// all.
TEST_F(StageFlowsTest, SetUpAnnouncesEveryLeafOfTheTreeInOrder) {
  // One component keeps the lists below to the leaves of a single index.
  kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene});
  const Settings settings = {{"RIVIDUVIV", "Yes"}, {"EFFTYPE", "Murphree"}, {"STAGENUMBER", "3"}, {"ONS", "F1,F2"}};
  Driven<KX_STAGE> d(settings, ConnectFeedsOnStage(settings));
  // Announced and sent entries are paired by position, so the lookup relies on both lists having
  // been filled in step. It stops at the first statement with the label and returns an empty list
  // if there is none.
  auto leaves = [&](const std::string& label) {
    const auto& announced = d.object->Announced();
    const auto& sent = d.object->Sent();
    std::vector<std::string> names;
    for (std::size_t k = 0; k < announced.size() && k < sent.size(); ++k)
      if (sent[k].label == label) {
        // The leaves are kept as untyped pointers. A cast back from void applies no adjustment, so
        // this holds only while they are stored as KX_VarParam pointers and not as pointers to a
        // derived type.
        for (const void* leaf : announced[k].leaves)
          names.push_back(Relative(static_cast<const KX_VarParam*>(leaf)->FullName(), "B1"));
        break;
      }
    return names;
  };
  // RATEELEC stands twice because the holdup relation uses it twice: MC = MCP * (1 + RATEELEC) +
  // TOL_MCP * RATEELEC. A set-up that dropped repeats would give four names here and fail.
  EXPECT_EQ(leaves("KX_Eqn6"), (std::vector<std::string>{"MC(BENZENE)", "MCP(BENZENE)", "RATEELEC(BENZENE)", "TOL_MCP",
                                                         "RATEELEC(BENZENE)"}));
  // Each FV_ON comes twice, first in the total flow that multiplies YIN and then beside its own
  // Y_ON in the weighted sum. The second pass alternates flow and fraction, feed by feed.
  EXPECT_EQ(leaves("KX_Eqn27"),
            (std::vector<std::string>{"PEFLASH2(1).YIN(BENZENE)", "FV_ON(F1)", "FV_ON(F2)", "FV_ON(F1)",
                                      "Y_ON(BENZENE,F1)", "FV_ON(F2)", "Y_ON(BENZENE,F2)"}));
  // The plain mean reads no flows at all: NONS times YIN against the sum of the feeds' fractions.
  EXPECT_EQ(leaves("KX_Eqn29"),
            (std::vector<std::string>{"NONS", "PEFLASH2(1).YIN(BENZENE)", "Y_ON(BENZENE,F1)", "Y_ON(BENZENE,F2)"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// A state of the stage's streams whose component and energy balances close,
// built from the physics here: what enters (the liquid from above, the feed
// on the stage, the liquid of a feed above, generation, vapour entering at
// either port) less what leaves (a liquid draw with its overflow, relief,
// vapour leaving at either port, accumulation) leaves the liquid outlet,
// and the duty makes up the energy. Positive flows follow the stage's
// nominal directions; VAPIN.F < 0 sends the stage's outlet vapour (VAPOUT.Z,
// VAPOUT.H) down, an outlet flow < 0 brings vapour in at `back` (VAPOUT.Z
// with feeds above, else VAPOUT.Z_REV).
struct StreamState {
  // The cases fill this struct by position, two flows and then three flags, so a field moved or
  // put in between would change the meaning of existing cases without a compile error.
  double vapourIn = 80.0;   // VAPIN.F
  double vapourOut = 90.0;  // FV_OUT and VAPOUT.F
  // Under reverse flow this also decides which set of balances is sent: KX_Eqn9 to KX_Eqn13 with a
  // feed above, KX_Eqn14 to KX_Eqn18 without.
  bool feedAbove = true;    // FAB connected, 5 kmol/h of liquid
  // Has to agree with RIVIDUVIV in the case's settings: it adds the electrolyte generation to the
  // balance and moves the accumulation from MC to MCP.
  bool trueComponents = false;
  // Goes together with feedAbove = false, since the balances with a feed above take the returning
  // vapour from VAPOUT.Z and VAPOUT.H.
  bool reverseAtPort = false;  // the outlet's reverse stream is Z_REV, H_REV
};

// Expects a stage that is already driven, with F1, D1 and R1 connected and, when feedAbove is set,
// A1. It chooses all streams but two freely and solves for those two: the liquid outlet closes the
// component balances, then the duty closes the energy balance. The second step needs the outlet
// flow from the first.
void SetClosingState(KX_STAGE& st, const StreamState& s) {
  const char* c[2] = {kBenzene, kToluene};
  const double liqIn = 100, feed = 20, above = s.feedAbove ? 5 : 0, draw = 10, overflow = 5, relief = 2;
  const double zLiqIn[2] = {0.4, 0.6}, zVapIn[2] = {0.3, 0.7}, zFeed[2] = {0.5, 0.5}, xAbove[2] = {0.45, 0.55},
               zDraw[2] = {0.2, 0.8}, y[2] = {0.5, 0.5}, zRev[2] = {0.6, 0.4};
  // The reaction rates cancel between the components, so they shift composition but not the total.
  // The electrolyte rates and holdup changes do not cancel, so a term left out of a balance shows
  // up.
  const double rate[2] = {1.0, -1.0}, rateElec[2] = {1e-4, -2e-4}, holdupRate[2] = {0.001, -0.002};
  const double hLiqIn = -0.05, hVapIn = 0.02, hFeed = -0.01, hAbove = -0.045, hl = -0.04, hv = 0.03, hRev = 0.025;
  const double m = 50.0, qEnv = 0.04, energyRate = 0.002;
  // Turns a time derivative into an hourly rate by the same factor the trees apply to $MC and $E.
  // TIMESCALER and KTC are read from the stage, not chosen here, so the state still closes if
  // their defaults change.
  const double perHour = 3600.0 / st.TIMESCALER.NumericValue();
  const double ktc = (*st.KTC).NumericValue();

  st.LIQIN.F.SetNumericValue(liqIn);
  st.VAPIN.F.SetNumericValue(s.vapourIn);
  // The outlet vapour flow is held in two members; both get the same value, so a balance closes
  // whichever of them its tree reads.
  st.FV_OUT.SetNumericValue(s.vapourOut);
  st.VAPOUT.F.SetNumericValue(s.vapourOut);
  st.FON.CONNECTION("F1").F.SetNumericValue(feed);
  st.LIQDRAW.CONNECTION("D1").F.SetNumericValue(draw);
  (*st.FL_OVER)("D1").SetNumericValue(overflow);
  st.RELIEF.CONNECTION("R1").F.SetNumericValue(relief);
  if (s.feedAbove) (*st.FL_AB)("A1").SetNumericValue(above);
  st.M.SetNumericValue(m);

  double liquidOut[2], liquidOutTotal = 0;
  for (int i = 0; i < 2; ++i) {
    // Composition of the vapour that comes back through the outlet, used only when vapourOut is
    // negative.
    const double back = s.reverseAtPort ? zRev[i] : y[i];
    double gen = rate[i] + (s.trueComponents ? ktc * m * rateElec[i] : 0.0);
    double in = liqIn * zLiqIn[i] + feed * zFeed[i] + above * xAbove[i] + gen;
    // Draw and overflow leave with the same composition, and relief takes the stage's vapour. For
    // benzene in the default state, with a time factor of 1: 15 * 0.2 + 2 * 0.5 + 0.001 = 4.001
    // before the vapour outlet.
    double out = (draw + overflow) * zDraw[i] + relief * y[i] + holdupRate[i] * perHour;
    // A negative flow is counted on the other side of the balance with its sign turned, and with
    // the stage's vapour composition rather than that of VAPIN, since it is the stage's vapour
    // that goes down.
    if (s.vapourIn > 0)
      in += s.vapourIn * zVapIn[i];
    else
      out += -s.vapourIn * y[i];
    if (s.vapourOut > 0)
      out += s.vapourOut * y[i];
    else
      in += -s.vapourOut * back;
    // Benzene in the default state, with a time factor of 1: 77.25 in less 49.001 out leaves
    // 28.249; toluene leaves 69.752, so the outlet is 98.001 in all.
    liquidOut[i] = in - out;
    liquidOutTotal += liquidOut[i];

    st.LIQIN.Z(c[i]).SetNumericValue(zLiqIn[i]);
    st.VAPIN.Z(c[i]).SetNumericValue(zVapIn[i]);
    st.VAPOUT.Z(c[i]).SetNumericValue(y[i]);
    st.VAPOUT.Z_REV(c[i]).SetNumericValue(zRev[i]);
    (*st.Y)(c[i]).SetNumericValue(y[i]);
    st.FON.CONNECTION("F1").Z(c[i]).SetNumericValue(zFeed[i]);
    st.LIQDRAW.CONNECTION("D1").Z(c[i]).SetNumericValue(zDraw[i]);
    st.RELIEF.CONNECTION("R1").Z(c[i]).SetNumericValue(y[i]);
    // X_AB has an element for A1 only when FAB is connected, hence the test, as for FL_AB and
    // HL_AB.
    if (s.feedAbove) (*st.X_AB)(c[i], "A1").SetNumericValue(xAbove[i]);
    (*st.RATE)(c[i]).SetNumericValue(rate[i]);
    (*st.RATEELEC)(c[i]).SetNumericValue(rateElec[i]);
    (s.trueComponents ? static_cast<KX_Variable&>((*st.MCP)(c[i])) : (*st.MC)(c[i]))
        .DERIVATIVE()
        .SetNumericValue(holdupRate[i]);
  }
  // Set after the loop because the fractions need the total of both components: 28.249 / 98.001 is
  // about 0.288 for benzene. Dividing by the total makes them sum to 1.
  st.LIQOUT.F.SetNumericValue(liquidOutTotal);
  for (int i = 0; i < 2; ++i) st.LIQOUT.Z(c[i]).SetNumericValue(liquidOut[i] / liquidOutTotal);

  // Energy: the duty makes up what leaves (liquid outlet and draws at HL,
  // relief and leaving vapour at HV) and accumulates, less what enters.
  st.LIQIN.H.SetNumericValue(hLiqIn);
  st.VAPIN.H.SetNumericValue(hVapIn);
  st.FON.CONNECTION("F1").H.SetNumericValue(hFeed);
  if (s.feedAbove) (*st.HL_AB)("A1").SetNumericValue(hAbove);
  // The energy balance reads HL for the draws and overflow but LIQOUT.H for the outlet, so the
  // same value goes to both; HV and VAPOUT.H are paired likewise.
  st.HL.SetNumericValue(hl);
  st.LIQOUT.H.SetNumericValue(hl);
  st.HV.SetNumericValue(hv);
  st.VAPOUT.H.SetNumericValue(hv);
  st.VAPOUT.H_REV.SetNumericValue(hRev);
  st.QENV.SetNumericValue(qEnv);
  st.E.DERIVATIVE().SetNumericValue(energyRate);
  // Enthalpy that belongs to the returning vapour, chosen by the same flag as its composition
  // above.
  const double hBack = s.reverseAtPort ? hRev : hv;
  double in = qEnv + liqIn * hLiqIn + feed * hFeed + above * hAbove;
  double out = liquidOutTotal * hl + (draw + overflow) * hl + relief * hv + energyRate * perHour;
  if (s.vapourIn > 0)
    in += s.vapourIn * hVapIn;
  else
    out += -s.vapourIn * hv;
  if (s.vapourOut > 0)
    out += s.vapourOut * hv;
  else
    in += -s.vapourOut * hBack;
  // Must come last, as it needs the full sums. In the default state, with a time factor of 1:
  // -1.758 out less -3.785 in gives a duty of about 2.027.
  st.Q.SetNumericValue(out - in);
}

// Drives each form of the balances to a state that was solved without the trees and expects zero
// residuals, then disturbs the state to show that the residuals do react.
TEST_F(StageFlowsTest, ComponentAndEnergyBalancesCloseInEveryForm) {
  const Settings decanter = {
      {"DECONE", "1"}, {"SCOPT", "Reflux-and-Distillate"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  auto reverse = [](Settings s) {
    s.emplace_back("REVERSEFLOW", "true");
    return s;
  };
  struct Case {
    const char* name;
    Settings settings;
    StreamState state;
    const char* component;
    const char* energy;
  };
  // The labels name the component and energy balance that the settings should select. A stage that
  // sent another form would have no residuals under them and fail the count, not the value.
  const std::vector<Case> cases = {
      {"forward", {}, {}, "KX_Eqn4", "KX_Eqn8"},
      {"forward, true components", {{"RIVIDUVIV", "Yes"}}, {80, 90, true, true, false}, "KX_Eqn5", "KX_Eqn8"},
      // The liquid of the feed above brings its enthalpy into the decanter
      // form too, as its moles enter the component balances.
      {"forward, decanter subcooling", decanter, {}, "KX_Eqn4", "KX_Eqn7"},
      {"reverse, feeds above, vapour down the inlet",
       reverse({}),
       {-30, 90, true, false, false},
       "KX_Eqn9",
       "KX_Eqn13"},
      {"reverse, feeds above, vapour back in at the outlet",
       reverse({}),
       {80, -20, true, false, false},
       "KX_Eqn9",
       "KX_Eqn13"},
      {"reverse, feeds above, true components",
       reverse({{"RIVIDUVIV", "Yes"}}),
       {-30, 90, true, true, false},
       "KX_Eqn10",
       "KX_Eqn13"},
      {"reverse, feeds above, decanter subcooling",
       reverse(decanter),
       {-30, 90, true, false, false},
       "KX_Eqn9",
       "KX_Eqn12"},
      {"reverse at the port", reverse({}), {80, -15, false, false, true}, "KX_Eqn14", "KX_Eqn18"},
      {"reverse at the port, both ways", reverse({}), {-30, -15, false, false, true}, "KX_Eqn14", "KX_Eqn18"},
      {"reverse at the port, decanter subcooling",
       reverse(decanter),
       {-30, 90, false, false, true},
       "KX_Eqn14",
       "KX_Eqn17"},
  };
  for (const auto& c : cases) {
    // These names are the ones SetClosingState looks up, so both must change together. A1 is left
    // out when the state has no feed above, because its presence alone switches the reverse-flow
    // balances.
    Driven<KX_STAGE> d(c.settings, [&](KX_STAGE& st) {
      st.FON.Connect("F1");
      st.LIQDRAW.Connect("D1");
      st.RELIEF.Connect("R1");
      if (c.state.feedAbove) st.FAB.Connect("A1");
    });
    KX_STAGE& st = *d.object;
    SetClosingState(st, c.state);
    const std::vector<double> component = ResidualsOf(st, c.component);
    // Two residuals, one per component. The count keeps the loop after it from passing on an empty
    // list.
    ASSERT_EQ(component.size(), 2u) << c.name;
    for (double r : component) EXPECT_NEAR(r, 0.0, 1e-9) << c.name;
    const std::vector<double> energy = ResidualsOf(st, c.energy);
    ASSERT_EQ(energy.size(), 1u) << c.name;
    EXPECT_NEAR(energy[0], 0.0, 1e-12) << c.name;
    // A mole more of either component leaving, or a GJ/h less of duty, shows.
    st.LIQOUT.F.SetNumericValue(st.LIQOUT.F.NumericValue() + 1.0);
    // The residual moves by the outlet's benzene fraction, about 0.288 in the default state, well
    // above 0.1. The absolute value is taken because only the size matters here.
    EXPECT_GT(std::abs(ResidualsOf(st, c.component)[0]), 0.1) << c.name;
    // One mole more at the outlet adds its enthalpy to what leaves while Q stays the same, so the
    // residual is exactly 1.0 * HL, here -0.04.
    EXPECT_NEAR(ResidualsOf(st, c.energy)[0], 1.0 * st.HL.NumericValue(), 1e-12) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene, kToluene});
  }
}

// For single relations: each case sets the members by hand to values that satisfy one label and
// expects its residuals to vanish. The other equations of the stage are not evaluated, so the rest
// of the state need not be consistent.
TEST_F(StageFlowsTest, PropertyRelationsHoldAtStatesComputedByHand) {
  auto set = [](KX_VarParam& v, double x) { v.SetNumericValue(x); };
  struct Case {
    const char* name;
    Settings settings;
    const char* label;
    // Called after the stage is driven, so the values it sets replace any that the set-up
    // assigned.
    std::function<void(KX_STAGE&)> state;
  };
  const Settings twoLiquids = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  const std::vector<Case> cases = {
      // 800 kg/m3 * 9.80665 m/s2 * (1.0 + 0.5) m = 11767.98 Pa = 0.1176798 bar.
      {"liquid head",
       {{"LIQUIDHEAD", "Yes"}},
       "KX_Eqn149",
       [&](KX_STAGE& st) { set(st.RHOML, 800), set(st.VESHEAD, 1.0), set(st.LEVEL, 0.5), set(st.PHEAD, 0.1176798); }},
      {"liquid outlet below the head",
       {{"LIQUIDHEAD", "Yes"}},
       "KX_Eqn155",
       [&](KX_STAGE& st) { set(st.P, 1.2), set(st.PHEAD, 0.1176798), set(st.LIQOUT.P, 1.3176798); }},
      // Holdup enthalpy 2 * 0.03 + 40 * -0.04 = -1.54 GJ; P V = 1.2e5 Pa * 3 m3
      // = 3.6e-4 GJ; metal 1000 kg * 0.5 kJ/kg/K * 80 = 0.04 GJ.
      {"internal energy with the stage's metal",
       {{"EQHEATCAP", "Yes"}},
       "KX_Eqn22",
       [&](KX_STAGE& st) {
         set(st.MV, 2), set(st.HV, 0.03), set(st.ML, 40), set(st.HL, -0.04), set(st.P, 1.2), set(st.V, 3);
         set(st.EQUIPMASS, 1000), set(st.EQUIPCP, 0.5), set(st.T, 80), set(st.E, -1.54 - 3.6e-4 + 0.04);
       }},
      {"internal energy",
       {},
       "KX_Eqn20",
       [&](KX_STAGE& st) {
         set(st.MV, 2), set(st.HV, 0.03), set(st.ML, 40), set(st.HL, -0.04), set(st.P, 1.2), set(st.V, 3);
         set(st.E, -1.54 - 3.6e-4);
       }},
      // Volume additivity: 1 / (0.25 / 10 + 0.75 / 50) = 25 kmol/m3.
      {"liquid density of two liquids", twoLiquids, "KX_Eqn137",
       [&](KX_STAGE& st) { set(st.BETA, 0.25), set(st.RHOL1, 10), set(st.RHOL2, 50), set(st.RHOL, 25); }},
      {"split fraction with no liquid", twoLiquids, "KX_Eqn122",
       [&](KX_STAGE& st) { set(st.LF1, 0), set(st.LF2, 0), set(st.BETA, 1); }},
      // 50 kmol: 15 of liquid 1 at 10 kmol/m3, 5 of liquid 2 at 50, 30 of
      // vapour at 0.05: 1.5 + 0.1 + 600 m3.
      {"total volume of two liquids and vapour", twoLiquids, "KX_Eqn141",
       [&](KX_STAGE& st) {
         set(st.M, 50), set(st.LF1, 0.3), set(st.LF2, 0.1), set(st.VF, 0.6), set(st.RHOL1, 10), set(st.RHOL2, 50);
         set(st.RHOV, 0.05), set(st.V, 601.6);
       }},
      {"true-component holdup",
       {{"RIVIDUVIV", "Yes"}},
       "KX_Eqn6",
       [&](KX_STAGE& st) {
         // Both components are set because KX_Eqn6 is sent for each and all its residuals are
         // checked. TOL_MCP is read from the stage, so the expected holdup follows its current
         // value: 10.1 + 0.01 * TOL_MCP.
         for (const char* c : {kBenzene, kToluene}) {
           set((*st.MCP)(c), 10), set((*st.RATEELEC)(c), 0.01);
           set((*st.MC)(c), 10 * 1.01 + (*st.TOL_MCP).NumericValue() * 0.01);
         }
       }},
  };
  for (const auto& c : cases) {
    Driven<KX_STAGE> d(c.settings);
    c.state(*d.object);
    const std::vector<double> r = ResidualsOf(*d.object, c.label);
    // Without this a label that was not sent would give an empty list, and the loop below would
    // pass without checking anything.
    ASSERT_FALSE(r.empty()) << c.name;
    for (double x : r) EXPECT_NEAR(x, 0.0, 1e-9) << c.name;
    EXPECT_EQ(AllDiagnostics(), "") << c.name;
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {kBenzene, kToluene});
  }
}

}  // namespace stage_flows
