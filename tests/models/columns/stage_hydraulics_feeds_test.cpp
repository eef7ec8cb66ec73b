// The column stage's equations from its liquid hydraulics to its feeds: which
// statements each option sends, in which groups and order, with which trees,
// procedure calls and equation-level IFs; residuals of key equations at
// consistent states; and the weir and downcomer relations solved against
// published hydraulics at a few points.
#include <algorithm>
#include <cmath>
#include <functional>

#include "models/columns/stage.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_hydraulics_feeds {

// Holds no state of its own. It gives a test a fresh host with a two-component list, the starting
// point that a single Stage needs. A test that builds a further stage has to call ResetSession and
// define the list again itself, because SetUp runs once per test.
class StageHydraulicsFeedsTest : public HostTest {
 protected:
  // The base class prepares the host first; the component list is then defined on top of it,
  // before a test body builds its stage.
  void SetUp() override {
    HostTest::SetUp();
    // Two components are the reason many labels stand twice in the expected lists: an equation
    // written per component is sent once for BENZENE and once for TOLUENE, as in Eqs(117, {345,
    // 345}).
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  }
};

using Connect = std::function<void(KX_STAGE&)>;

// A column stage in the middle of a five-stage column: a simple tray without
// flooding calculation, two phases, no reactions, constant duty, no feeds,
// draws or relief. Each case changes what it names.
Settings Middle(const Settings& changes = {}) {
  // An ordered list of name and value pairs, not a map. STAGENUMBER 2 of NSTAGE 5 keeps the stage
  // clear of the special forms that the tests expect for stage 1 and for the last stage.
  Settings s = {{"STAGENUMBER", "2"},
                {"NSTAGE", "5"},
                {"STAGETYPE", "0"},
                {"NHYPASS", "0"},
                {"HYPASS", ""},
                {"FLOOD_CALC", "No"},
                {"NEWVELMAR", "false"},
                {"NR", "0"},
                {"REACTIONS", ""},
                {"RTYPE", "POWERLAW"},
                {"EFFTYPE", "Vaporization"},
                {"HEATOPT", "Constant duty"},
                {"ENVHTTRANS", "No"},
                {"SCOPT", "None"},
                {"DECONE", "0"},
                {"VALIDPHASES", "Vapor-Liquid"},
                {"RIVIDUVIV", "No"},
                {"REVERSEFLOW", "false"},
                {"LATESTVERSION", "12"}};
  // Merges the changes by exact, case-sensitive name. A name already in the list gets its new
  // value in place, and another name goes to the end. Middle({{"NR", "1"}, {"KX_POW_SET1", "1"}})
  // overwrites the "0" of NR and appends KX_POW_SET1. If a name stands twice in the changes, the
  // later value wins, since the second finds the entry the first one left.
  for (const auto& c : changes) {
    bool replaced = false;
    // The comma operator keeps both assignments under the one if, so the flag is raised just when
    // a value was replaced.
    for (auto& e : s)
      if (e.first == c.first) e.second = c.second, replaced = true;
    // Without this step an option that has no default above, such as COMP3PHASE or H_TYPE, would
    // be dropped silently and the case would test the plain stage.
    if (!replaced) s.push_back(c);
  }
  return s;
}

// "KX_Eqn<n> g<g>" for each label number, in order.
std::vector<std::string> Eqs(int g, std::initializer_list<int> numbers) {
  // Repeats are kept, because a repeat stands for one more equation sent under the same label.
  // Eqs(101, {191, 193}) gives "KX_Eqn191 g101" and "KX_Eqn193 g101", the same text that
  // Stage::Sent builds, so the two can be compared directly.
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("KX_Eqn" + std::to_string(n) + " g" + std::to_string(g));
  return out;
}

// The stage driven with the settings (after `connect` made its connections).
struct Stage : Driven<KX_STAGE> {
  // Settings are handed on as they are, without Middle's defaults. Stage d({}) therefore shows the
  // stage's own defaults, while Stage d(Middle()) shows the mid-column tray.
  explicit Stage(const Settings& settings, const Connect& connect = nullptr) : Driven(settings, connect) {}
  // "label g<group>" of every equation of groups from..to, in sending order.
  std::vector<std::string> Sent(int from, int to) const {
    // Both bounds are inclusive. An equation outside the range is skipped without a trace, so a
    // test that wants to prove a family silent has to include its group in the range.
    std::vector<std::string> out;
    for (const auto& e : object->SentEquations()) {
      // The recorded group number carries an offset. Taking groupBase off gives the numbers used
      // in the expected lists, such as 101 for the hydraulics.
      const int g = e.group - groupBase;
      if (g >= from && g <= to) out.push_back(e.label + " g" + std::to_string(g));
    }
    return out;
  }
  // The procedure calls made under a label.
  std::vector<std::string> CallsOf(const std::string& label) const {
    // Compares the label together with the blank that follows it. Without the blank, a shorter
    // label such as KX_Eqn25 would also pick up the calls of KX_Eqn251.
    std::vector<std::string> out;
    for (const auto& c : Calls())
      if (c.compare(0, label.size() + 1, label + " ") == 0) out.push_back(c);
    return out;
  }
  // The infix trees sent under a label.
  std::vector<std::string> Infix(const char* label) const {
    // The result has one text per equation sent under the label, in sending order, so an index
    // selects the panel or component: Infix("KX_Eqn202")[1] is the second panel's equation. The
    // names inside are written relative to the stage.
    std::vector<std::string> out;
    for (const auto& t : WithLabel(*object, label)) out.push_back(RelativeText(t, top));
    return out;
  }
};

// One row of a table-driven test. The last two members have defaults, so a row may stop after
// `expected`. A row that expects a diagnostic but makes no connection has to pass nullptr for
// `connect` to reach the last member.
struct GroupCase {
  const char* name;
  Settings settings;
  // The full sequence for the group range that the caller hands to ExpectGroups, repeats included.
  // A missing, extra or reordered equation fails the row.
  std::vector<std::string> expected;
  Connect connect = nullptr;
  // The diagnostics the drive reports (none where empty).
  std::string diagnostics = "";
};

// Runs each row on a stage of its own and checks two things: the equations sent in the group
// range, and the whole diagnostic text. The checks are EXPECTs, so one failing row does not hide
// the rows after it.
void ExpectGroups(const std::vector<GroupCase>& cases, int from, int to) {
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Diagnostics are compared as a whole below, so a message left from the previous row would
    // fail the next one. The component list is defined again after the reset and before the stage
    // is built.
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Stage d(c.settings, c.connect);
    EXPECT_EQ(d.Sent(from, to), c.expected);
    // An empty expected text also checks something: a row fails if its equations match but the
    // drive reported anything.
    EXPECT_EQ(AllDiagnostics(), c.diagnostics);
  }
}

// ---------------------------------------------------------------- tray and packing hydraulics

// Under the stage's own defaults (the first of three stages, a simple tray
// without flooding calculation, block version 11, no reactions, feeds, draws
// or relief, constant duty), every family sends its plainest form.
TEST_F(StageHydraulicsFeedsTest, DefaultStageSendsThePlainestForms) {
  // No settings at all, so this goes round Middle and reads the defaults that the stage declares
  // for itself.
  Stage d({});
  // The range spans every group this test program looks at. The groups absent from the list, 104
  // to 116, 119, 121 to 142 and 147 to 150, are thereby asserted to send nothing.
  EXPECT_EQ(d.Sent(101, 150),
            Join({Eqs(101, {191, 193, 195, 196}), Eqs(102, {249, 250, 251}), Eqs(103, {252, 253, 254}),
                  Eqs(117, {345, 345}), Eqs(118, {348, 349}), Eqs(120, {382}), Eqs(143, {527}),
                  Eqs(144, {535, 535, 536}), Eqs(145, {537}), Eqs(146, {538})}));
  // A call line is compared in full: label, group, procedure, site, mode and equation count. A
  // change in one of them fails the test even when the equation itself stays the same.
  EXPECT_EQ(d.CallsOf("KX_Eqn251"), std::vector<std::string>{"KX_Eqn251 g102 KXProc_PLIMIT site 152264952 mode 0 eq1"});
  EXPECT_EQ(d.CallsOf("KX_Eqn253"), std::vector<std::string>{"KX_Eqn253 g103 KXProc_PLIMIT site 152263736 mode 0 eq1"});
  EXPECT_EQ(d.CallsOf("KX_Eqn348"), std::vector<std::string>{"KX_Eqn348 g118 KXProc_PQSPEC site 152277112 mode 5 eq1"});
  EXPECT_EQ(AllDiagnostics(), "");
}

// Covers group 101 across stage types and values of NHYPASS. KX_Eqn193 and KX_Eqn194 are
// alternatives: the simple tray and the panel forms send 193, while the type 2 stage, the packing
// and the procedure-rated stage send 194. The drum and the sump send neither.
TEST_F(StageHydraulicsFeedsTest, HydraulicsFollowTheStageTypeAndTheHydraulicsOption) {
  // The panel rows show how repeats scale. With n panels KX_Eqn204 is sent n times and KX_Eqn206,
  // which links neighbouring panels, n - 1 times: 1 and 0 for one panel, 3 and 2 for three, 4 and
  // 3 for four. HYPASS holds the panel numbers as a range, "1:3" being 1, 2 and 3. FLOOD_CALC is
  // spelled "yes" here and "Yes" elsewhere, so the option has to be matched without regard to
  // case.
  const std::vector<GroupCase> cases = {
      {"simple tray", Middle(), Eqs(101, {191, 193, 195, 196})},
      {"simple tray with flooding calculation", Middle({{"FLOOD_CALC", "yes"}}),
       Eqs(101, {191, 193, 195, 196, 197, 198, 199})},
      {"column stage of type 2: no weeping flow", Middle({{"STAGETYPE", "2"}}), Eqs(101, {191, 194, 195, 196})},
      {"second liquid", Middle({{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Eqs(101, {191, 192, 193, 195, 196})},
      {"reflux drum", Middle({{"STAGETYPE", "1"}}), Eqs(101, {246, 247})},
      {"sump with two liquids", Middle({{"STAGETYPE", "3"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       Eqs(101, {246, 247, 248})},
      {"simple packing", Middle({{"NHYPASS", "7"}}), Eqs(101, {191, 194, 200})},
      {"rated by the procedure", Middle({{"NHYPASS", "5"}}), Eqs(101, {191, 194, 244, 245})},
      {"above 7 as 5", Middle({{"NHYPASS", "9"}}), Eqs(101, {191, 194, 244, 245})},
      {"one panel", Middle({{"NHYPASS", "1"}, {"HYPASS", "1"}}),
       Eqs(101, {191, 193, 202, 203, 204, 205, 207, 208, 209, 210, 212, 213})},
      {"three panels, new forms", Middle({{"NHYPASS", "3"}, {"HYPASS", "1:3"}, {"NEWVELMAR", "true"}}),
       Eqs(101, {191, 193, 201, 201, 201, 203, 204, 204, 204, 205, 206, 206, 207,
                 207, 207, 222, 223, 224, 225, 226, 227, 228, 229, 229, 229, 231})},
      {"four panels", Middle({{"NHYPASS", "4"}, {"HYPASS", "1:4"}}),
       Eqs(101, {191, 193, 202, 202, 202, 202, 203, 204, 204, 204, 204, 205, 206, 206, 206, 207, 207,
                 207, 207, 232, 233, 234, 235, 236, 237, 238, 239, 240, 242, 242, 242, 242, 243})},
      {"negative option: panel forms over no panel", Middle({{"NHYPASS", "-1"}}), Eqs(101, {191, 193, 203, 205})},
  };
  ExpectGroups(cases, 101, 101);
}

// Checks the content of the equations, where the test before it checks which ones are sent. The
// texts are compared exactly, so a rearranged but mathematically equal residual fails too.
TEST_F(StageHydraulicsFeedsTest, HydraulicsTreesAreTheStatedResiduals) {
  // The flooding calculation has to be on, since the simple tray sends KX_Eqn197 to KX_Eqn199 with
  // it and not without it.
  Stage simple(Middle({{"FLOOD_CALC", "Yes"}}));
  EXPECT_EQ(simple.Infix("KX_Eqn195"),
            std::vector<std::string>{"QL_OUT - UEC7 * L_WEIR * max((LEVEL_TRAY - HT_WEIR) * UCF2, 0) ^ 1.5"});
  EXPECT_EQ(
      simple.Infix("KX_Eqn198"),
      std::vector<std::string>{"HT_BACKUP - (max(0.0, P_DIFF) / (RHOML * UEC1 * UCF8) + LEVEL_TRAY + HT_DOWNCOMER)"});
  EXPECT_EQ(simple.Infix("KX_Eqn199"), std::vector<std::string>{"HT_BACKUP_FRAC - min(1.0, HT_BACKUP / HT)"});
  // The 0 of the weir crest's max is an integer, the 0.0 of the backup's a real.
  const auto trees = simple.Trees();
  // Index 2 follows from the sending order 191, 193, 195. An equation inserted ahead of KX_Eqn195
  // in this group shifts it.
  EXPECT_EQ(Group(trees, 101)[2],
            "KX_Eqn195 g101: 20 QL_OUT 21 21 UEC7 L_WEIR 24 98 21 20 LEVEL_TRAY HT_WEIR UCF2 0(int) 1.5");

  // NEWVELMAR stays false here, which selects KX_Eqn202 and KX_Eqn230; with it true the
  // three-panel stage sends KX_Eqn201 and KX_Eqn229 in their place.
  Stage panels(Middle({{"NHYPASS", "3"}, {"HYPASS", "1:3"}}));
  EXPECT_EQ(panels.Infix("KX_Eqn202")[1],
            "VLP(2) * EFFO - (A_ACTFRACM(2) * STAGEAREA * (LEVELPM(2) * LF_TRAY) + DCE_AREAM(2) * "
            "HT_BACKUP_FRACM(2) * (HT * LF_DC))");
  // Cross-multiplied form of equal ratios: a zero residual means LEVELPM(2) / LEVELPM0(2) equals
  // LEVELPM(1) / LEVELPM0(1), with no division that a zero reference level could break. With
  // references 2 and 4 and levels 1 and 2 it gives 2 * 2 - 1 * 4 = 0. Three panels need two such
  // links.
  EXPECT_EQ(panels.Infix("KX_Eqn206"),
            (std::vector<std::string>{"LEVELPM(2) * LEVELPM0(1) - LEVELPM(1) * LEVELPM0(2)",
                                      "LEVELPM(3) * LEVELPM0(2) - LEVELPM(2) * LEVELPM0(3)"}));
  // The procedure's outputs carry letters and the panel variables carry numbers. Panel 2 takes the
  // output ending in B, and panel 3, in the next check, the one ending in C.
  EXPECT_EQ(panels.Infix("KX_Eqn223"), std::vector<std::string>{"HT_BACKUPM(2) - HT_BACKUPB * LF_DC"});
  EXPECT_EQ(panels.Infix("KX_Eqn227"), std::vector<std::string>{"FLOOD_FACM(3) - FLOOD_FACC"});
  // The stage's flooding factor is the largest of its panels', built as nested two-argument max
  // calls. The backup fractions below use one flat minlist instead.
  EXPECT_EQ(panels.Infix("KX_Eqn228"),
            std::vector<std::string>{"FLOOD_FAC - max(max(FLOOD_FACM(1), FLOOD_FACM(2)), FLOOD_FACM(3))"});
  // Every panel's fraction is the smallest panel ratio (a run of code 47),
  // capped at 1.
  const auto fractions = panels.Infix("KX_Eqn230");
  // An ASSERT, because the next check indexes element 2 and would read past the end if fewer
  // equations were sent.
  ASSERT_EQ(fractions.size(), 3u);
  // The text is panel 3's, yet its minlist runs over all three panels: the right side does not
  // depend on which panel the equation belongs to.
  EXPECT_EQ(fractions[2],
            "HT_BACKUP_FRACM(3) - min(1.0, minlist(HT_BACKUPM(1) / HT / LF_DC, HT_BACKUPM(2) / HT / LF_DC, "
            "HT_BACKUPM(3) / HT / LF_DC))");
  // Looks into the raw tree for the flat list, which the infix text alone does not prove. Position
  // 23 depends on the count of equations sent before it in group 101, so adding one there means
  // adjusting this index.
  EXPECT_NE(Group(panels.Trees(), 101)[23].find(" 99 1 47 22 22 HT_BACKUPM(1) HT LF_DC"), std::string::npos);

  // Stage type 1 sends no tray equations in this group, just KX_Eqn246 and KX_Eqn247.
  Stage drum(Middle({{"STAGETYPE", "1"}}));
  // The residual is the flow itself, so at a solution LIQOUT.F is zero.
  EXPECT_EQ(drum.Infix("KX_Eqn246"), std::vector<std::string>{"+LIQOUT.F"});
  EXPECT_EQ(Group(drum.Trees(), 101)[1],
            "KX_Eqn247 g101: VL - Ostrel.RQ55IF_splevv[1](LEVEL, HT, DIAM, ORIENTATION, H_TYPE)");
  EXPECT_EQ(drum.CallsOf("KX_Eqn247"),
            std::vector<std::string>{"KX_Eqn247 g101 KXProc_PLEVVES site 152263096 mode 0 eq1"});
}

// ---------------------------------------------------------------- weir and downcomer against published hydraulics

// Liquid over the weir of a simple tray. Francis' weir formula in its
// m3/hr form, Q = 0.2104 L_W h^1.5 (L_W in m, crest h in mm). Values by
// python3 -c "for L,h in [(0.8,10.0),(1.2,25.0),(2.0,50.0)]: print(0.2104*L*h**1.5)".
// The SI form of the same formula, Q = 1.84 L_W H^1.5 m3/s (H in m; Perry's
// Chemical Engineers' Handbook, weirs), gives flows within 0.5 % of these.
struct WeirPoint {
  // Length in m, crest in mm and flow in m3/hr. The stage takes levels in m, so the test divides
  // the crest by 1000 before comparing.
  double weirLength, crestMm, flow;
};
// The middle point can be checked by hand: 25^1.5 = 125, and 0.2104 * 1.2 * 125 = 31.56 m3/hr.
const WeirPoint kWeirPoints[] = {
    {0.8, 10.0, 5.322745757595417},
    {1.2, 25.0, 31.56},
    {2.0, 50.0, 148.77526676164962},
};

// Head lost by the liquid under a downcomer: h_dc = 165.2 (Q/A_m)^2 mm, Q in
// m3/s and A_m the escape area in m2 (Van Winkle, Distillation; the form of
// Coulson and Richardson's Chemical Engineering vol. 6, eq. 11.92, with
// 165.2). Values in m by python3 -c "for Q,A in
// [(20.0,0.1),(45.0,0.15),(90.0,0.25)]: print(0.1652*(Q/3600/A)**2)".
struct DowncomerPoint {
  // Flow in m3/hr, area in m2 and head loss in m of liquid.
  double flow, area, headLoss;
};
// Second point traced: 45 / 3600 = 0.0125 m3/s, divided by 0.15 m2 is 0.08333 m/s; squared and
// multiplied by 0.1652 that is 0.001147 m.
const DowncomerPoint kDowncomerPoints[] = {
    {20.0, 0.1, 0.0005098765432098765},
    {45.0, 0.15, 0.0011472222222222224},
    {90.0, 0.25, 0.0016520000000000005},
};

// Uses the equations in opposite directions. For the weir the flow is given and the level solved;
// for the downcomer the head loss is given and the flow solved. Each solve moves one variable, so
// the others in that equation have to be set first.
TEST_F(StageHydraulicsFeedsTest, WeirCrestAndDowncomerLossSolveToPublishedHydraulics) {
  // KX_Eqn197, the downcomer relation, is sent for this tray just when the flooding calculation is
  // on.
  Stage d(Middle({{"FLOOD_CALC", "Yes"}}));
  KX_STAGE& st = *d.object;
  const double weirHeight = 0.05;
  st.HT_WEIR.SetNumericValue(weirHeight);
  for (const WeirPoint& p : kWeirPoints) {
    SCOPED_TRACE("weir length " + Number(p.weirLength) + " m, crest " + Number(p.crestMm) + " mm");
    st.L_WEIR.SetNumericValue(p.weirLength);
    st.QL_OUT.SetNumericValue(p.flow);
    // The level on the real tray that passes the flow: weir height plus crest.
    const double level = SolveFor(st, "KX_Eqn195", st.LEVEL_TRAY, weirHeight, weirHeight + 1.0);
    EXPECT_NEAR(level, weirHeight + p.crestMm / 1000.0, 1e-9);
    // The factor 3600 turns m3/s into m3/hr. At 1.2 m and 25 mm this gives about 31.42 against
    // 31.56, a ratio of 0.9956. Both forms scale with length and crest^1.5, so the ratio is the
    // same at the other points and sits inside the 0.005 allowed.
    const double siFlow = 1.84 * p.weirLength * std::pow(p.crestMm / 1000.0, 1.5) * 3600.0;
    EXPECT_NEAR(siFlow / p.flow, 1.0, 0.005);
  }
  // No flow below the weir: the crest term is max(h, 0).
  st.LEVEL_TRAY.SetNumericValue(weirHeight - 0.01);
  st.QL_OUT.SetNumericValue(0.0);
  // Exact equality is fair: 10 mm below the lip the max returns 0, its power is 0, and QL_OUT was
  // set to 0. Without the max a negative number would be raised to 1.5, which is not a real
  // number.
  EXPECT_EQ(ResidualOf(st, "KX_Eqn195"), 0.0);

  for (const DowncomerPoint& p : kDowncomerPoints) {
    SCOPED_TRACE("flow " + Number(p.flow) + " m3/hr, escape area " + Number(p.area) + " m2");
    st.DCE_AREA.SetNumericValue(p.area);
    // Sets the known side of the relation; QL_OUT is then searched between 0 and 1000 m3/hr. The
    // rounded coefficient is about 7 parts in a million high, and the flow goes with its inverse
    // square root, so the solved flow is off by about half that, within the relative 1e-5 allowed
    // below.
    st.HT_DOWNCOMER.SetNumericValue(p.headLoss);
    // The flow that loses that head: the stated coefficient 1.2747e-8 is
    // 165.2e-3 / 3600^2 to five figures.
    EXPECT_NEAR(SolveFor(st, "KX_Eqn197", st.QL_OUT, 0.0, 1000.0), p.flow, 1e-5 * p.flow);
  }
}

// ---------------------------------------------------------------- weeping, vapour side, hydraulic vapour

Connect FeedOn(std::vector<std::string> names) {
  // Captures the names by value, because the returned function runs later, when the argument of
  // FeedOn is gone.
  return [names](KX_STAGE& st) {
    for (const auto& n : names) st.FON.Connect(n.c_str());
  };
}

// Settings of the feeds on the stage (their flashes for two phases and
// apparent components) and of the hydraulic vapour.
Settings FeedsOn(Settings s, const char* names = "F1") {
  // Appended without Middle's replacement step, so the settings passed in should not already hold
  // ONS. The names have to agree with those that FeedOn connects; a name in ONS with no connection
  // of FON leaves equations out and is reported.
  s.push_back({"ONS", names});
  s.push_back({"KX_PFLASH2ON_SET1", "1"});
  return s;
}

// Covers groups 102 to 110. The packing, the drum and the type 2 stage send no weeping equations,
// so their rows list nothing from group 102.
TEST_F(StageHydraulicsFeedsTest, WeepingAndVapourSideFollowTheOptions) {
  // The weeping trio is the same in each row that has it; what varies between the rows is group
  // 103 and the groups after it.
  const auto weeping = Eqs(102, {249, 250, 251});
  // KX_Eqn259 stands ten times, once per output of the rating procedure. Alternatives to watch:
  // 254 up to version 11 and 255 after it, 256 and 257 under reverse flow unless a backflow draw
  // is connected, and one of 264 to 267 by kind of stage. On the panel tray a feed on the stage
  // replaces 261 with 262 and sends groups 104 to 110 instead of 268 to 270.
  const std::vector<GroupCase> cases = {
      {"simple tray", Middle(), Join({weeping, Eqs(103, {252, 253, 255})})},
      {"version 11 and before", Middle({{"LATESTVERSION", "11"}}), Join({weeping, Eqs(103, {252, 253, 254})})},
      {"reverse flow", Middle({{"REVERSEFLOW", "true"}}), Join({weeping, Eqs(103, {252, 253, 256, 257})})},
      {"reverse flow with a backflow draw", Middle({{"REVERSEFLOW", "true"}, {"VAPDRAWS", "Backflow"}}),
       Join({weeping, Eqs(103, {252, 253, 255})}), [](KX_STAGE& st) { st.VAPDRAW.Connect("Backflow"); }},
      {"simple tray with flooding calculation", Middle({{"FLOOD_CALC", "Yes"}}),
       Join({weeping, Eqs(103, {252, 253, 255, 263, 266, 268, 269, 270})})},
      {"simple packing with flooding calculation", Middle({{"NHYPASS", "7"}, {"FLOOD_CALC", "Yes"}}),
       Eqs(103, {252, 253, 255, 258, 263, 267, 268, 269, 270})},
      {"panel tray", Middle({{"NHYPASS", "3"}, {"HYPASS", "1:3"}}),
       Join(
           {weeping, Eqs(103, {259, 259, 259, 259, 259, 259, 259, 259, 259, 259, 260, 261, 263, 266, 268, 269, 270})})},
      {"first stage", Middle({{"STAGENUMBER", "1"}, {"NHYPASS", "3"}, {"HYPASS", "1:3"}}),
       Join(
           {weeping, Eqs(103, {259, 259, 259, 259, 259, 259, 259, 259, 259, 259, 260, 261, 263, 265, 268, 269, 270})})},
      {"reflux drum rated by the procedure", Middle({{"STAGETYPE", "1"}, {"NHYPASS", "5"}}),
       Eqs(103, {259, 259, 259, 259, 259, 259, 259, 259, 259, 259, 260, 261, 263, 264, 268, 269, 270})},
      {"column stage of type 2: no vapour inlet", Middle({{"STAGETYPE", "2"}}), Eqs(103, {271})},
      {"panel tray with a feed on the stage",
       FeedsOn(
           Middle({{"NHYPASS", "3"}, {"HYPASS", "1:3"}, {"KX_PVAPHYT_SET1", "1"}, {"COMPVELMAR", "BENZENE,TOLUENE"}})),
       Join({weeping, Eqs(103, {259, 259, 259, 259, 259, 259, 259, 259, 259, 259, 260, 262, 263, 266}), Eqs(104, {272}),
             Eqs(105, {273}), Eqs(106, {274, 274}), Eqs(107, {275}), Eqs(108, {276}), Eqs(109, {277}),
             Eqs(110, {278, 279, 279, 280, 281})}),
       FeedOn({"F1"})},
      {"simple tray with a feed on the stage", FeedsOn(Middle()),
       Join({weeping, Eqs(103, {252, 253, 255}), Eqs(110, {278, 279, 279, 280, 281})}), FeedOn({"F1"})},
      {"simple packing with a feed on the stage", FeedsOn(Middle({{"NHYPASS", "7"}})), Eqs(103, {252, 253, 255}),
       FeedOn({"F1"})},
      // Under Murphree efficiency the mixture is the vapour entering the stage.
      {"simple tray with a feed on the stage, Murphree",
       FeedsOn(Middle({{"EFFTYPE", "Murphree"}, {"COMPVELMAR", "BENZENE,TOLUENE"}})),
       Join({weeping, Eqs(103, {252, 253, 255}), Eqs(110, {278, 279, 279, 280, 281})}), FeedOn({"F1"})},
  };
  ExpectGroups(cases, 102, 110);
}

// Weeping at a consistent state: 40 kmol/hr of vapour against a normal 100
// and an onset coefficient of 0.5 give a ratio of 0.8 before limiting; the
// drain is then COF_WEEP_RATE * rho_L * level * EFFO * (1 - 0.8).
TEST_F(StageHydraulicsFeedsTest, WeepingDrainsBelowTheOnsetOfTheNormalVapourFlow) {
  // Works through two equations in turn, the unlimited ratio and then the drain rate, setting by
  // hand the variables each one reads.
  Stage d(Middle());
  KX_STAGE& st = *d.object;
  // Has to match the small term the stage adds to the normal flow. With a plain 100 the ratio
  // would be 0.8 instead of 0.79999992, and that 8e-8 is far above the 1e-12 allowed.
  const double eps = 1e-5;
  st.VAPIN.F.SetNumericValue(40.0);
  st.FV_IN_NORM.SetNumericValue(100.0);
  st.COF_WEEP_PT.SetNumericValue(0.5);
  st.RATIO_FV_INX.SetNumericValue(40.0 / ((100.0 + eps) * 0.5));
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn249"), 0.0, 1e-12);
  // The limited ratio is set directly to a round 0.8, so the drain equation is checked apart from
  // the small term in the unlimited one.
  st.RATIO_FV_IN.SetNumericValue(0.8);
  st.COF_WEEP_RATE.SetNumericValue(2.0);
  st.RHOML.SetNumericValue(800.0);
  st.LEVEL.SetNumericValue(0.04);
  st.EFFO.SetNumericValue(0.7);
  // In numbers: 2 * 800 * 0.04 = 64, times 0.7 is 44.8, and the missing fifth of the onset flow
  // makes it 8.96.
  st.FL_WEEP.SetNumericValue(2.0 * 800.0 * 0.04 * 0.7 * 0.2);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn250"), 0.0, 1e-12);
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(StageHydraulicsFeedsTest, HydraulicVapourIsTheInletVapourMixedWithTheFeedVapourOnTheStage) {
  // P1 is both a feed on the stage, through ONS and FON, and a pump-around return, through PUMPAB.
  // It therefore enters the vapour sum twice: once with its flash vapour FV_ON and once with its
  // whole port flow.
  Stage d(FeedsOn(Middle({{"NHYPASS", "3"},
                          {"HYPASS", "1:3"},
                          {"KX_PVAPHYT_SET1", "1"},
                          {"COMPVELMAR", "BENZENE,TOLUENE"},
                          {"PUMPAB", "P1"}}),
                  "F1,P1"),
          FeedOn({"F1", "P1"}));
  // Stops here if a name failed to match, since the port reads below rely on both connections
  // being in place.
  ASSERT_EQ(AllDiagnostics(), "");
  KX_STAGE& st = *d.object;
  EXPECT_EQ(d.Infix("KX_Eqn278"),
            std::vector<std::string>{"FV_HYT - (VAPIN.F + sigma(FV_ON(F1), FV_ON(P1)) + sigma(FON.CONNECTION(P1).F))"});
  // 6 kmol/hr of inlet vapour (60 % benzene), 3 of feed vapour (20 %), 1 of a
  // pump-around return (90 %): 10 kmol/hr of 47 % benzene.
  st.VAPIN.F.SetNumericValue(6.0);
  st.VAPIN.Z("BENZENE").SetNumericValue(0.6);
  st.VAPIN.H.SetNumericValue(-0.01);
  st.FV_ON("F1").SetNumericValue(3.0);
  st.Y_ON("BENZENE", "F1").SetNumericValue(0.2);
  st.HV_ON("F1").SetNumericValue(-0.04);
  // Zero flash vapour for P1, so its 1 kmol/hr counts just once, through the port. The total is
  // then 6 + 3 + 0 + 1 = 10.
  st.FV_ON("P1").SetNumericValue(0.0);
  st.FON.CONNECTION("P1").F.SetNumericValue(1.0);
  st.FON.CONNECTION("P1").Z("BENZENE").SetNumericValue(0.9);
  st.FON.CONNECTION("P1").H.SetNumericValue(0.02);
  // The small term is added to the inlet flow and to the total alike. With no flow at all the
  // mixture then falls back to the inlet vapour's composition instead of 0 / 0.
  const double eps = 1e-5;
  st.FV_HYT.SetNumericValue(10.0);
  // Benzene in numbers: 6 * 0.6 + 3 * 0.2 + 1 * 0.9 = 5.1 in 10 kmol/hr, so 0.51 apart from the
  // small term; the last check of this test reads that value back.
  st.Y_HYT("BENZENE").SetNumericValue(((6.0 + eps) * 0.6 + 3.0 * 0.2 + 1.0 * 0.9) / (10.0 + eps));
  // The enthalpy mixes with the same weights: -0.06 - 0.12 + 0.02 = -0.16 over 10, so about
  // -0.016.
  st.HV_HYT.SetNumericValue(((6.0 + eps) * -0.01 + 3.0 * -0.04 + 1.0 * 0.02) / (10.0 + eps));
  EXPECT_EQ(ResidualOf(st, "KX_Eqn278"), 0.0);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn279"), 0.0, 1e-12);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn280"), 0.0, 1e-12);
  EXPECT_NEAR(st.Y_HYT("BENZENE").v(), 0.51, 1e-6);
}

// ---------------------------------------------------------------- reactions

// One power-law or user reaction on the stage, and its submodel's reaction.
Settings Reacting(const char* type, Settings more = {}) {
  // Starts from one reaction. The submodel entries depend on the type; "USER" matches neither
  // branch below and so gets no submodel.
  Settings s = Middle({{"NR", "1"}, {"REACTIONS", "1"}, {"RTYPE", type}});
  // Compared without regard to case, so a row may spell the type in another way and still get its
  // submodel entries.
  if (RQValue::CompareCI(type, "POWERLAW") == 0) {
    s.push_back({"KX_POW_SET1", "1"});
    // The "POW(1)." prefix addresses the submodel's own setting, which is separate from the
    // stage's NR and REACTIONS. One row uses that to give the stage two reactions and the submodel
    // one.
    s.push_back({"POW(1).NR", "1"});
    s.push_back({"POW(1).REACTIONS", "1"});
  } else if (RQValue::CompareCI(type, "USERREACTION") == 0) {
    s.push_back({"KX_USR_SET1", "1"});
  }
  // Appended, not merged as in Middle, so a name may end up in the list twice. The row with NR "2"
  // and REACTIONS "1:2" relies on the later entry taking effect over the "1" set above.
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

// Groups 111 to 113 belong to the power-law submodel and 114 to 116 to the user reaction submodel;
// group 117 holds the rates. User kinetics bind no submodel, so their rows list group 117 alone.
TEST_F(StageHydraulicsFeedsTest, ReactionRatesFollowTheReactionType) {
  // The two ratio equations close group 117 for the power law and for user kinetics. The user
  // reaction submodel and the stage without reactions do not send them.
  const auto ratios = Eqs(117, {343, 344});
  const auto powerLawBindings = Join({Eqs(111, {282}), Eqs(112, {283}), Eqs(113, {284, 284})});
  const auto userBindings = Join({Eqs(114, {285}), Eqs(115, {286}), Eqs(116, {287, 287})});
  // Pairs of rows show the switches. For the power law, true components send 289 where apparent
  // ones send 288. For user kinetics, LHOLDBASIS 2 sends 316 in place of 315, and VHOLDBASIS 3
  // sends 320 in place of 318. Labels that repeat are written per component.
  const std::vector<GroupCase> cases = {
      {"no reactions", Middle(), Eqs(117, {345, 345})},
      {"power law, liquid reaction", Reacting("POWERLAW"),
       Join({powerLawBindings, Eqs(117, {288, 288, 290, 290, 297, 298, 299, 302, 302}), ratios})},
      {"power law, true components, vapour reaction on a mass basis",
       Reacting("POWERLAW", {{"RIVIDUVIV", "Yes"}, {"RPHASE(1)", "V"}, {"VHOLDBASIS", "2"}}),
       Join({powerLawBindings, Eqs(117, {289, 289, 290, 290, 291, 292, 294, 296, 296}), ratios})},
      {"power law, second liquid's reaction in moles",
       Reacting("POWERLAW", {{"RPHASE(1)", "L2"},
                             {"LHOLDBASIS", "3"},
                             {"VALIDPHASES", "Vapor-Liquid-Liquid"},
                             {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({powerLawBindings, Eqs(117, {288, 288, 290, 290, 309, 310, 313, 314, 314}), ratios})},
      // The first liquid's composition has no elements with one liquid: the
      // reaction's composition is bound for none.
      // With one liquid COMP3PHASE is empty: the first liquid's composition
      // has no element, its links are left out and reported.
      {"power law, first liquid's reaction with one liquid", Reacting("POWERLAW", {{"RPHASE(1)", "L1"}}),
       Join({powerLawBindings, Eqs(117, {288, 288, 290, 290, 303, 304, 305}), ratios}), nullptr,
       "B1: the component list names {BENZENE, TOLUENE}, which COMP3PHASE does not hold: the compositions of its "
       "reactions in L1 and L2 (KX_Eqn308, KX_Eqn314) are left out for them\n"},
      // Two reactions on the stage, one in the submodel: the submodel's
      // reaction members exist for its own reaction only, and the other's
      // links are left out and reported.
      {"power law, a reaction the submodel does not hold", Reacting("POWERLAW", {{"NR", "2"}, {"REACTIONS", "1:2"}}),
       Join({powerLawBindings, Eqs(117, {288, 288, 290, 290, 297, 298, 299, 302, 302}), ratios}), nullptr,
       "B1: REACTIONS names {2}, which B1.POW(1).REACTIONS does not hold: the links of those reactions to the "
       "power-law submodel (KX_Eqn291 to KX_Eqn314) are left out\n"},
      {"user reaction submodel", Reacting("USERREACTION"),
       Join({userBindings, Eqs(117, {326, 326, 327, 327, 329, 331, 332, 333, 334, 335, 336})})},
      {"user reaction submodel, total flow, three phases",
       Reacting("USERREACTION", {{"FLOWOPT", "Total"},
                                 {"RIVIDUVIV", "Yes"},
                                 {"VALIDPHASES", "Vapor-Liquid-Liquid"},
                                 {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({userBindings, Eqs(117, {326, 326, 328, 328, 330, 337, 338, 339, 340, 341, 342})})},
      {"user kinetics", Reacting("USER"), Join({Eqs(117, {315, 318, 321, 322, 322}), ratios})},
      {"user kinetics, true components, mass and mole bases",
       Reacting("USER", {{"RIVIDUVIV", "Yes"}, {"LHOLDBASIS", "2"}, {"VHOLDBASIS", "3"}}),
       Join({Eqs(117, {316, 320, 321, 323, 323, 324, 324}), ratios})},
      {"user kinetics, three phases",
       Reacting("USER", {{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(117, {315, 318, 321, 325, 325}), ratios})},
  };
  ExpectGroups(cases, 111, 117);
}

TEST_F(StageHydraulicsFeedsTest, UserKineticsPassTheStageStateAndTakeTheRates) {
  // Two reactions and two integer parameters, so the order of the argument list can be seen. With
  // one of each, a swapped pair of loops would give the same text.
  Stage d(Reacting("USER", {{"NINT", "2"}, {"KX_INTV_SET1", "1:2"}, {"REACTIONS", "1:2"}, {"NR", "2"}}));
  ASSERT_EQ(AllDiagnostics(), "");
  const auto trees = Group(d.Trees(), 117);
  // The seven are 315, 318, 321, 322 twice, 343 and 344, which puts benzene's rate equation at
  // index 3.
  ASSERT_EQ(trees.size(), 7u);
  // The argument order is the contract with the user's routine. In COEF the component runs
  // fastest: both components of reaction 1 come first, then both of reaction 2. NINTW and NREALW
  // close the list after the elements of INTV.
  EXPECT_EQ(trees[3],
            "KX_Eqn322 g117: RATE(BENZENE) - Tessaly.RQ55IF_spzevkusr[1_1](RCTID, STAGENUMBER, T, P, VF, F_OUT, "
            "X(BENZENE), X(TOLUENE), Y(BENZENE), Y(TOLUENE), COEF(BENZENE,1), COEF(TOLUENE,1), COEF(BENZENE,2), "
            "COEF(TOLUENE,2), LHOLDBASIS, LIQREACHOLDUP, RESTIMEL, VHOLDBASIS, VAPREACHOLDUP, RESTIMEV, INTV(1), "
            "INTV(2), NINTW, NREALW)");
  // A work size beyond its vector's elements passes the elements there are.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  // NINT asks for five while INTV has two elements. The list must end with INTV(2) and go straight
  // on to NINTW.
  Stage large(Reacting("USER", {{"NINT", "5"}, {"KX_INTV_SET1", "1:2"}}));
  EXPECT_NE(Group(large.Trees(), 117).at(3).find("RESTIMEV, INTV(1), INTV(2), NINTW"), std::string::npos);
  // Reads the first stage d again, not `large`. A single call line ending in eq2 goes with the two
  // rate equations, so both components' rates come from one call.
  EXPECT_EQ(d.CallsOf("KX_Eqn322"),
            std::vector<std::string>{"KX_Eqn322 g117 KXProc_PZEVKUSR site 152272248 mode 10 eq2"});
  // Valid phases without a kinetics call: the holdup conversions and the
  // ratio equations, no call, and no fault.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  Stage liquid(Reacting("USER", {{"VALIDPHASES", "Liquid-Only"}}));
  EXPECT_EQ(liquid.Sent(117, 117), Join({Eqs(117, {315, 318, 321, 343, 344})}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// ---------------------------------------------------------------- heat transfer, heat loss, subcooling

TEST_F(StageHydraulicsFeedsTest, DutyHeatLossAndSubcoolingFollowTheOptions) {
  // The equation sent in group 120 when ENVHTTRANS is "No"; the rows with heat loss list their
  // area and duty equations in its place.
  const auto noLoss = Eqs(120, {382});
  // Each heating option has its own run of labels in group 118, and constant duty changes 348 to
  // 346 and 347 when STAGENUMBER equals NSTAGE. In group 120 the area equation depends on
  // position, stage type and head shape: 375 for the elliptical top drum, 379 for the
  // hemispherical sump and 380 for the shell alone. KX_Eqn381 follows in each of them.
  const std::vector<GroupCase> cases = {
      {"constant duty", Middle(), Join({Eqs(118, {348, 349}), noLoss})},
      {"constant duty, last stage", Middle({{"STAGENUMBER", "5"}}), Join({Eqs(118, {346, 347, 349}), noLoss})},
      {"constant temperature", Middle({{"HEATOPT", "constant temperature"}}),
       Join({Eqs(118, {350, 351, 352}), noLoss})},
      {"LMTD", Middle({{"HEATOPT", "LMTD"}}), Join({Eqs(118, {353, 354, 355, 356, 357}), noLoss})},
      {"condensing", Middle({{"HEATOPT", "Condensing"}}), Join({Eqs(118, {358, 359, 360, 361, 362}), noLoss})},
      {"evaporating", Middle({{"HEATOPT", "Evaporating"}}), Join({Eqs(118, {363, 364, 365, 366, 367}), noLoss})},
      {"dynamic medium", Middle({{"HEATOPT", "Dynamic"}}), Join({Eqs(118, {368, 369, 370, 371}), noLoss})},
      {"heat in with the outlet heat port free", Middle(), Join({Eqs(118, {348, 349}), Eqs(119, {372}), noLoss}),
       [](KX_STAGE& st) { st.IN_HS.Connect("H1"); }},
      {"heat loss through the shell", Middle({{"ENVHTTRANS", "yes"}}),
       Join({Eqs(118, {348, 349}), Eqs(120, {380, 381})})},
      {"heat loss of a top drum with elliptical heads",
       Middle({{"ENVHTTRANS", "Yes"}, {"STAGENUMBER", "1"}, {"STAGETYPE", "1"}, {"H_TYPE", "Elliptical"}}),
       Join({Eqs(118, {348, 349}), Eqs(120, {375, 381})})},
      {"heat loss of a sump with hemispherical heads",
       Middle({{"ENVHTTRANS", "Yes"}, {"STAGENUMBER", "5"}, {"STAGETYPE", "3"}, {"H_TYPE", "Hemispherical"}}),
       Join({Eqs(118, {346, 347, 349}), Eqs(120, {379, 381})})},
      {"first stage of type 0: the shell only", Middle({{"ENVHTTRANS", "Yes"}, {"STAGENUMBER", "1"}}),
       Join({Eqs(118, {348, 349}), Eqs(120, {380, 381})})},
      {"subcooled reflux", Middle({{"SCOPT", "Reflux"}}), Join({Eqs(118, {348, 349}), noLoss, Eqs(121, {383})})},
  };
  ExpectGroups(cases, 118, 121);
}

TEST_F(StageHydraulicsFeedsTest, HeatTreesAndOuterAreasOfTheVessel) {
  // A heat stream on IN_HS is needed here, because the outlet heat balance checked below sums over
  // the connections of that port.
  Stage dynamic(Middle({{"HEATOPT", "Dynamic"}}), [](KX_STAGE& st) { st.IN_HS.Connect("H1"); });
  // When the $TMED_OUT term is zero the residual reduces to Q = FL_MED * HEATCP * (TMED_IN -
  // TMED_OUT) / UCF18, the duty given up by the flowing medium.
  EXPECT_EQ(dynamic.Infix("KX_Eqn370"),
            std::vector<std::string>{"MASS_MED * HEATCP * ($TMED_OUT * (3600 / TIMESCALER)) / UCF18 + (Q - FL_MED * "
                                     "HEATCP * (TMED_IN - TMED_OUT) / UCF18)"});
  // The heat passed on is what came in less what the stage took. With 5 in through H1 and Q = 3,
  // OUT_HS.Q is 2, and 2 + (3 - 5) = 0.
  EXPECT_EQ(dynamic.Infix("KX_Eqn371"), std::vector<std::string>{"OUT_HS.Q + (Q - sigma(IN_HS.CONNECTION(H1).Q))"});

  // Outer area of a vessel of diameter D and length L: the shell pi D L and
  // two heads: flat, pi D^2 / 4 each; 2:1 semi-elliptical, 1.084 D^2 each;
  // hemispherical, pi D^2 / 2 each (vessel head areas as tabulated, for
  // example, in Moss, Pressure Vessel Design Manual).
  struct Heads {
    const char* type;
    // The area equation the stage sends for this head shape on a first stage of type 1.
    const char* label;
    double area;  // of both heads, D = 2 m
    // Relative to the whole outer area, since the residual is divided by it. The elliptical entry
    // is looser because 1.084 is a rounded factor.
    double tolerance;
  };
  // The same rounded pi goes to the stage through its PI setting. A full-precision pi on one side
  // alone would differ by about 1 part in 10 million and miss the 1e-12 tolerance.
  const double d = 2.0, length = 3.0, pi = 3.141593;
  // For D = 2 m both heads together come to 6.283 m2 flat, 8.672 m2 elliptical and 12.566 m2
  // hemispherical; the shell adds pi * 2 * 3 = 18.850 m2 to each.
  const Heads heads[] = {{"Flat", "KX_Eqn374", 2 * pi * d * d / 4, 1e-12},
                         {"Elliptical", "KX_Eqn375", 2 * 1.084 * d * d, 1e-4},
                         {"Hemispherical", "KX_Eqn376", 2 * pi * d * d / 2, 1e-12}};
  for (const Heads& h : heads) {
    SCOPED_TRACE(h.type);
    // A new stage is needed per head shape, because H_TYPE decides which area equation is sent
    // when the stage is driven.
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Stage drum(Middle(
        {{"ENVHTTRANS", "Yes"}, {"STAGENUMBER", "1"}, {"STAGETYPE", "1"}, {"H_TYPE", h.type}, {"PI", Number(pi)}}));
    KX_STAGE& st = *drum.object;
    st.DIAM.SetNumericValue(d);
    st.HT.SetNumericValue(length);
    const double area = pi * d * length + h.area;
    st.AENV.SetNumericValue(area);
    EXPECT_NEAR(ResidualOf(st, h.label) / area, 0.0, h.tolerance);
    // Heat from warmer surroundings: U A (T_amb - T), kW into GJ/hr.
    st.UENV.SetNumericValue(0.01);
    st.T.SetNumericValue(80.0);
    // 1 kW over an hour is 3600 kJ, or 0.0036 GJ. The sign follows the temperatures: surroundings
    // cooler than the stage's 80 make QENV negative, a loss. The ambient value is read from the
    // stage so that the check does not depend on its number.
    st.QENV.SetNumericValue(0.01 * area * 0.0036 * ((*st.TAMB).v() - 80.0));
    EXPECT_NEAR(ResidualOf(st, "KX_Eqn381"), 0.0, 1e-12);
  }
}

// ---------------------------------------------------------------- draws and relief

Connect Draws(std::vector<std::string> liquid, std::vector<std::string> vapour = {},
              std::vector<std::string> liquid1 = {}, std::vector<std::string> liquid2 = {},
              std::vector<std::string> relief = {}) {
  // One list per draw port, in the order liquid, vapour, liquid 1, liquid 2, relief; a row leaves
  // out the trailing lists it does not need. The lists are captured by value, since the function
  // runs after Draws has returned.
  return [=](KX_STAGE& st) {
    for (const auto& n : liquid) st.LIQDRAW.Connect(n.c_str());
    for (const auto& n : vapour) st.VAPDRAW.Connect(n.c_str());
    for (const auto& n : liquid1) st.LIQ1DRAW.Connect(n.c_str());
    for (const auto& n : liquid2) st.LIQ2DRAW.Connect(n.c_str());
    for (const auto& n : relief) st.RELIEF.Connect(n.c_str());
  };
}

// What a liquid draw sends depends on its name: it is compared with REFLUX_NAME and DISTL_NAME,
// and "distl" gets the decanter forms in any case of its letters. The first row connects R, distl,
// D, C but expects C, D, distl, R, so the order is by name without regard to case; a plain
// character order would put R before distl.
TEST_F(StageHydraulicsFeedsTest, DrawsTakeTheLiquidTheirRoleAndTheOptionsGiveThem) {
  // Subcooled reflux and distillate, and a decanter distillate, on a top
  // stage with a decanter: the draws in name order C, D, distl, R.
  const Settings decanterTop = Middle({{"DECONE", "1"},
                                       {"SCOPT", "Reflux-and-Distillate"},
                                       {"REFLUX_NAME", "R"},
                                       {"DISTL_NAME", "D"},
                                       {"VALIDPHASES", "Vapor-Liquid-Liquid"},
                                       {"COMP3PHASE", "BENZENE,TOLUENE"},
                                       {"COMPSUB", "BENZENE,TOLUENE"}});
  // The block of one subcooled draw. The first row holds it twice, for D and for R, because
  // "Reflux-and-Distillate" covers both.
  const auto subcooled = Eqs(122, {385, 403, 403, 404, 404, 408, 409, 410});
  // Further switches: 384 or 423 on the first stage against 385 or 424 on another. Relief
  // equations repeat per connection and, where they hold a composition, per component as well: two
  // connections and two components give KX_Eqn454 four times.
  const std::vector<GroupCase> cases = {
      {"no draws", Middle(), {}},
      {"decanter top, subcooled reflux and distillate", decanterTop,
       Join({Eqs(122, {385, 411, 411, 412, 412, 413, 414, 415}), subcooled,
             Eqs(122, {385, 386, 386, 387, 387, 388, 389, 390, 391, 392, 393, 394, 395, 395, 396, 397, 398}),
             subcooled}),
       Draws({"R", "distl", "D", "C"})},
      // "Reflux" subcools the reflux alone; the decanter distillate takes the
      // stage's two liquids.
      {"subcooled reflux",
       Middle({{"DECONE", "1"},
               {"SCOPT", "Reflux"},
               {"REFLUX_NAME", "R"},
               {"DISTL_NAME", "D"},
               {"VALIDPHASES", "Vapor-Liquid-Liquid"},
               {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(122, {385, 411, 411, 412, 412, 413, 414, 415}),
             Eqs(122, {385, 386, 386, 387, 387, 388, 389, 390, 391, 392, 393, 394, 399, 399, 400, 401, 402}),
             Eqs(122, {385, 403, 403, 404, 404, 408, 409, 410})}),
       Draws({"R", "DISTL", "D"})},
      {"subcooled reflux of true components, first stage",
       Middle({{"STAGENUMBER", "1"}, {"SCOPT", "Reflux"}, {"REFLUX_NAME", "R"}, {"RIVIDUVIV", "Yes"}}),
       Eqs(122, {384, 403, 403, 405, 406, 406, 407, 407, 408, 409, 410}), Draws({"R"})},
      {"vapour draw and relief", Middle(),
       Join({Eqs(123, {416, 416, 417, 417, 418, 419, 420, 421}), Eqs(126, {452, 452}), Eqs(127, {453, 453}),
             Eqs(128, {454, 454, 454, 454}), Eqs(129, {455, 455}), Eqs(130, {456, 456}), Eqs(131, {457, 457}),
             Eqs(132, {458, 458})}),
       Draws({}, {"V1"}, {}, {}, {"P1", "P2"})},
      {"liquid-1 and liquid-2 draws, subcooled", decanterTop,
       Join({Eqs(124, {422, 422, 424, 425, 425, 426, 427, 428}), Eqs(125, {437, 437, 439, 440, 440, 441, 442, 443})}),
       Draws({}, {}, {"A"}, {"B"})},
      {"liquid-1 and liquid-2 draws of a decanter",
       Middle({{"DECONE", "1"},
               {"STAGENUMBER", "1"},
               {"VALIDPHASES", "Vapor-Liquid-Liquid"},
               {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(124, {422, 422, 423, 429, 429, 430, 431, 432}), Eqs(125, {437, 437, 438, 444, 444, 445, 446, 447})}),
       Draws({}, {}, {"A"}, {"B"})},
      {"liquid-1 and liquid-2 draws of the stage's liquids",
       Middle({{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(124, {422, 422, 424, 433, 433, 434, 435, 436}), Eqs(125, {437, 437, 439, 448, 448, 449, 450, 451})}),
       Draws({}, {}, {"A"}, {"B"})},
  };
  ExpectGroups(cases, 122, 132);
}

TEST_F(StageHydraulicsFeedsTest, DrawCharacteristicsAndDecanterDistillate) {
  // "S" has no special role and takes the plain draw form, while "distl" takes the decanter form,
  // so one stage shows both.
  Stage d(Middle({{"DECONE", "1"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
          Draws({"distl", "S"}, {"V1"}, {"A"}));
  ASSERT_EQ(AllDiagnostics(), "");
  const auto trees = Join({Group(d.Trees(), 122), Group(d.Trees(), 123), Group(d.Trees(), 124)});
  // Returns the first tree that starts with the given text. The head includes the variable name
  // because a label can cover two equations, one for the draw and one for its overflow. When
  // nothing matches, "(none)" makes the comparison fail with a readable message.
  auto line = [&](const std::string& head) {
    for (const auto& t : trees)
      if (t.compare(0, head.size(), head) == 0) return t;
    return std::string("(none)");
  };
  EXPECT_EQ(line("KX_Eqn386 g122: FL1DIST_DRW"),
            "KX_Eqn386 g122: FL1DIST_DRW - Ostrel.RQ55IF_spl12x[1](FL1DIST_DRWR, VL1, VL2, F_MAX, V, DEL_VL1, DEL_VU)");
  EXPECT_EQ(
      line("KX_Eqn387 g122: FL2DIST_OVER"),
      "KX_Eqn387 g122: FL2DIST_OVER - Ostrel.RQ55IF_spl12x[2](FL2DIST_DRWR, VL2, VL1, F_MAX, V, DEL_VL2, DEL_VU)");
  EXPECT_EQ(line("KX_Eqn411 g122: LIQDRAW"),
            "KX_Eqn411 g122: LIQDRAW.CONNECTION(S).FRAC - Ostrel.RQ55IF_spchrx[1](1, VL, F_MAX, V_HEEL, V, DEL_VL, "
            "DEL_VU, 1)");
  // The vapour draw uses the same kind of routine as the liquid draw above, but with the pressure
  // and its limits P_MIN and P_MAX where the liquid draw has volumes.
  EXPECT_EQ(line("KX_Eqn416 g123: FV_OVER"),
            "KX_Eqn416 g123: FV_OVER(V1) - Ostrel.RQ55IF_spchrx[2](1, P, F_MAX, P_MIN, P_MAX, DEL_PL, DEL_PU, 0)");
  EXPECT_EQ(line("KX_Eqn422 g124: LIQ1DRAW"),
            "KX_Eqn422 g124: LIQ1DRAW.CONNECTION(A).FRAC - Ostrel.RQ55IF_spl12x[1](1, VL1, VL2, F_MAX, V, DEL_VL1, "
            "DEL_VU)");
  // One call serves both equations of the label, the draw and the overflow, hence eq2.
  EXPECT_EQ(d.CallsOf("KX_Eqn386"),
            std::vector<std::string>{"KX_Eqn386 g122 KXProc_PL12CHAIRX site 152280312 mode 5 eq2"});
  EXPECT_EQ(d.CallsOf("KX_Eqn416"),
            std::vector<std::string>{"KX_Eqn416 g123 KXProc_PCHAIRX site 152283000 mode 5 eq2"});
  // The mixed stream's molar volume times its flow equals the sum of the two liquids' volumes. It
  // is written with the flows multiplied out, so the total draw may be zero.
  EXPECT_EQ(d.Infix("KX_Eqn402"),
            std::vector<std::string>{"LIQDRAW.CONNECTION(distl).V * (FL1DIST_DRW + FL2DIST_DRW) - (FL1DIST_DRW / "
                                     "RHOL1D + FL2DIST_DRW / RHOL2D)"});

  // The decanter distillate at a consistent state: 3 kmol/hr of liquid 1
  // (80 % benzene) and 1 of liquid 2 (10 %).
  KX_STAGE& st = *d.object;
  // A reference to the connected port itself, so the values set below are the ones the equations
  // read.
  KX_MATERIALPORT& distillate = st.LIQDRAW.CONNECTION("distl");
  st.FL1DIST_DRW.SetNumericValue(3.0);
  st.FL2DIST_DRW.SetNumericValue(1.0);
  st.X1("BENZENE").SetNumericValue(0.8);
  st.X2("BENZENE").SetNumericValue(0.1);
  st.RHOL1D.SetNumericValue(10.0);
  st.RHOL2D.SetNumericValue(50.0);
  distillate.F.SetNumericValue(4.0);
  // Benzene is (2.4 + 0.1) / 4 = 0.625.
  distillate.Z("BENZENE").SetNumericValue((3.0 * 0.8 + 1.0 * 0.1) / 4.0);
  // The volume is (0.3 + 0.02) / 4 = 0.08 per kmol. The unequal densities make sure that a swap of
  // the two liquids would show.
  distillate.V.SetNumericValue((3.0 / 10.0 + 1.0 / 50.0) / 4.0);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn392"), 0.0, 1e-15);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn399"), 0.0, 1e-15);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn402"), 0.0, 1e-15);
}

// ---------------------------------------------------------------- feeds above the stage

Connect FeedAbove(std::vector<std::string> names) {
  // Connects to FAB, the port for feeds above the stage, where FeedOn uses FON. Most rows pass no
  // matching name list in the settings; one test sets ABOVES itself to create a mismatch.
  return [names](KX_STAGE& st) {
    for (const auto& n : names) st.FAB.Connect(n.c_str());
  };
}

// Groups 133 to 135 prepare the feed and group 136 flashes it. VALIDPHASES and RIVIDUVIV choose
// which of four flash blocks is sent.
TEST_F(StageHydraulicsFeedsTest, FeedsAboveAreSplitAndFlashedByTheValidPhases) {
  const Connect two = FeedAbove({"A1", "A2"});
  // The block for one feed. With two feeds the whole block follows twice, feed by feed, whereas
  // group 133 of the same row goes label by label: 459, 459, 460, 460. Inside the block 471 and
  // 472 alternate because they are sent component by component.
  const auto twoPhaseFlash = Eqs(136, {468, 469, 470, 470, 471, 472, 471, 472, 473, 474, 475, 476, 477});
  const auto electrolyteFlash = Eqs(136, {478, 479, 480, 481, 482, 483, 480, 481, 482, 483, 484, 485, 486, 487, 488});
  const auto trueFlows = Eqs(133, {461, 462, 462, 463, 464});
  const std::vector<GroupCase> cases = {
      {"no feed above", Middle(), {}},
      {"two-phase flash", Middle(),
       Join({Eqs(133, {459, 459, 460, 460}), Eqs(134, {465, 465}), Eqs(135, {467, 467}), twoPhaseFlash, twoPhaseFlash}),
       two},
      {"electrolyte flash of true components", Middle({{"RIVIDUVIV", "Yes"}}),
       Join({trueFlows, trueFlows, Eqs(134, {466, 466}), Eqs(135, {467, 467}), electrolyteFlash, electrolyteFlash}),
       two},
      {"three-phase flash", Middle({{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(133, {459, 460}), Eqs(134, {465}), Eqs(135, {467}),
             Eqs(136, {489, 490, 491, 491, 492, 493, 492, 493, 494, 495, 496, 497, 498, 499})}),
       FeedAbove({"A1"})},
      {"free-water flash", Middle({{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Join({Eqs(133, {459, 460}), Eqs(134, {465}), Eqs(135, {467}),
             Eqs(136, {500, 501, 502, 502, 503, 504, 503, 504, 505, 506, 507, 508, 509, 510})}),
       FeedAbove({"A1"})},
  };
  ExpectGroups(cases, 133, 136);
}

TEST_F(StageHydraulicsFeedsTest, FeedAboveTreesAndTheLiquidSplitByDivision) {
  Stage d(Middle({{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}), FeedAbove({"A1"}));
  ASSERT_EQ(AllDiagnostics(), "");
  // The overall liquid composition is the split-weighted mean of the two liquids. With a split of
  // 0.75 and fractions of 0.8 and 0.4 it is 0.6 + 0.1 = 0.7.
  EXPECT_EQ(d.Infix("KX_Eqn493")[0],
            "BETAAB(A1) * PFLASH3AB(1,A1).X1(BENZENE) + (1 - BETAAB(A1)) * PFLASH3AB(1,A1).X2(BENZENE) - "
            "X_AB(BENZENE,A1)");
  EXPECT_EQ(d.Infix("KX_Eqn498"), std::vector<std::string>{"PFLASH3AB(1,A1).LF1 + PFLASH3AB(1,A1).LF2 - LFAB(A1)"});
  // The liquid split of a feed above comes from a division procedure; for a feed on the stage the
  // same split is written as an equation, KX_Eqn578.
  EXPECT_EQ(d.CallsOf("KX_Eqn497"),
            std::vector<std::string>{"KX_Eqn497 g136 KXProc_PDIVIDE site 152288568 mode 20 eq1"});
  // Index 11 counts through 489, 490, 491 twice, 492 and 493 twice each, 494, 495 and 496.
  EXPECT_EQ(Group(d.Trees(), 136)[11],
            "KX_Eqn497 g136: BETAAB(A1) - Ostrel.RQ55IF_spdivi[1](PFLASH3AB(1,A1).LF1, LFAB(A1))");

  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  Stage electrolyte(Middle({{"RIVIDUVIV", "Yes"}}), FeedAbove({"A1"}));
  // The factor 1 less the sum of GEN_AB accounts for the change in total moles between apparent
  // and true components.
  EXPECT_EQ(electrolyte.Infix("KX_Eqn461"),
            std::vector<std::string>{
                "FAB.CONNECTION(A1).F - FT_AB(A1) * (1.0 - sigma(GEN_AB(BENZENE,A1), GEN_AB(TOLUENE,A1)))"});
  // Index 1 is toluene. Added over the components, with Z and ZT each summing to one, these
  // equations give KX_Eqn461, so the flow and component balances agree.
  EXPECT_EQ(electrolyte.Infix("KX_Eqn462")[1],
            "FAB.CONNECTION(A1).F * FAB.CONNECTION(A1).Z(TOLUENE) - FT_AB(A1) * (ZT_AB(TOLUENE,A1) - "
            "GEN_AB(TOLUENE,A1))");
}

// A feed name that is no connection of its multiport has no port: the
// statements that would read the port are left out for it, its others
// stand, and the report names what was left out.
TEST_F(StageHydraulicsFeedsTest, FeedNamesThatAreNoConnectionLeaveOutWhatReadsTheirPort) {
  // Each row lists one more name in the settings than it connects. The unconnected feed keeps the
  // equations that need no port: A9 still gets KX_Eqn467 and its flash block without the two
  // KX_Eqn470, while 459, 460 and 465 are sent once, for A1.
  const struct {
    const char* name;
    Settings settings;
    Connect connect;
    // The group range to compare, inclusive at both ends. It differs by row because feeds above
    // the stage use groups 133 to 136 and feeds on it 147 to 150.
    int from, to;
    std::vector<std::string> sent;
    const char* report;
  } cases[] = {
      {"above the stage", Middle({{"ABOVES", "A1,A9"}}), FeedAbove({"A1"}), 133, 136,
       Join({Eqs(133, {459, 460}), Eqs(134, {465}), Eqs(135, {467, 467}),
             Eqs(136, {468, 469, 470, 470, 471, 472, 471, 472, 473, 474, 475, 476, 477}),
             Eqs(136, {468, 469, 471, 472, 471, 472, 473, 474, 475, 476, 477})}),
       "ABOVES names \"A9\", which is not a connection of FAB; what reads its port is left out for it: KX_Eqn470"},
      {"on the stage", FeedsOn(Middle(), "F1,F9"), FeedOn({"F1"}), 147, 150,
       Join({Eqs(147, {539, 540}), Eqs(148, {545}), Eqs(149, {547, 547}),
             Eqs(150, {548, 549, 550, 550, 551, 552, 551, 552, 553, 554, 555, 556, 557}),
             Eqs(150, {548, 549, 551, 552, 551, 552, 553, 554, 555, 556, 557})}),
       "ONS names \"F9\", which is not a connection of FON; what reads its port is left out for it: KX_Eqn539, "
       "KX_Eqn540 and KX_Eqn550"},
      {"on the stage, true components", FeedsOn(Middle({{"RIVIDUVIV", "Yes"}, {"KX_PEFLASH2ON_SET1", "1"}}), "F1,F9"),
       FeedOn({"F1"}), 147, 148, Join({Eqs(147, {541, 542, 542, 543, 544, 543, 544}), Eqs(148, {546})}),
       "ONS names \"F9\", which is not a connection of FON; what reads its port is left out for it: KX_Eqn541, "
       "KX_Eqn542 and KX_Eqn546"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Stage d(c.settings, c.connect);
    EXPECT_EQ(d.Sent(c.from, c.to), c.sent);
    // One message per list of names, not one per equation left out. The full text is printed on
    // failure to show what else was reported.
    EXPECT_EQ(kvt::Diagnostics().size(), 1u) << AllDiagnostics();
    EXPECT_TRUE(Diagnosed(c.report)) << AllDiagnostics();
  }

  // A pump-around return that is no connection is left out of the hydraulic
  // vapour.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  // P9 is named in PUMPAB but not connected, while P1 is both. The sum over returns must then hold
  // P1 alone and be otherwise unchanged.
  Stage pumped(FeedsOn(Middle({{"PUMPAB", "P1,P9"}}), "F1,P1"), FeedOn({"F1", "P1"}));
  EXPECT_EQ(pumped.Infix("KX_Eqn278"),
            std::vector<std::string>{"FV_HYT - (VAPIN.F + sigma(FV_ON(F1), FV_ON(P1)) + sigma(FON.CONNECTION(P1).F))"});
  EXPECT_TRUE(
      Diagnosed("PUMPAB names \"P9\", which is not a connection of FON; what reads its port is left out for "
                "it: its terms of any sum over the pump-around returns (PUMPAB)"))
      << AllDiagnostics();
  EXPECT_EQ(kvt::Diagnostics().size(), 1u) << AllDiagnostics();
}

// ---------------------------------------------------------------- outlet and inlet vapour

TEST_F(StageHydraulicsFeedsTest, OutletVapourJoinsTheFeedVapourAbove) {
  // Groups 137 to 142 are sent when a feed enters above the stage, whatever the stage number or
  // flow direction; without such a feed the outlet rows start at group 143.
  const auto properties =
      Join({Eqs(137, {511}), Eqs(138, {512}), Eqs(139, {513, 513}), Eqs(140, {514}), Eqs(141, {515}), Eqs(142, {516})});
  // The inlet vapour equations of a stage below the first. The rows for stage 1 send 535 and 536
  // in place of 533 and 534.
  const auto inlet = Join({Eqs(144, {533, 533, 534}), Eqs(145, {537}), Eqs(146, {538})});
  // Reverse flow changes the mixing in the last row alone: the simple tray sends 518 to 520 per
  // component and 522 to 524, where the other rows have 521 and 525. The rated panel tray keeps
  // the plain mixing although REVERSEFLOW is true.
  const std::vector<GroupCase> cases = {
      {"no feed above", Middle(), Join({Eqs(143, {527, 528, 528, 529, 530, 531, 532}), inlet})},
      {"no feed above, first stage", Middle({{"STAGENUMBER", "1"}}),
       Join({Eqs(143, {527}), Eqs(144, {535, 535, 536}), Eqs(145, {537}), Eqs(146, {538})})},
      {"feed above", Middle(), Join({properties, Eqs(143, {517, 521, 521, 525, 526}), inlet}), FeedAbove({"A1"})},
      {"feed above, first stage", Middle({{"STAGENUMBER", "1"}}),
       Join({properties, Eqs(143, {517}), Eqs(144, {535, 535, 536}), Eqs(145, {537}), Eqs(146, {538})}),
       FeedAbove({"A1"})},
      {"feed above, reverse flow on a rated tray",
       Middle({{"REVERSEFLOW", "true"}, {"NHYPASS", "3"}, {"HYPASS", "1:3"}}),
       Join({properties, Eqs(143, {517, 521, 521, 525, 526}), inlet}), FeedAbove({"A1"})},
      {"feed above, reverse flow on a simple tray", Middle({{"REVERSEFLOW", "true"}}),
       Join({properties, Eqs(143, {517, 518, 519, 520, 518, 519, 520, 522, 523, 524, 526}), inlet}), FeedAbove({"A1"})},
  };
  ExpectGroups(cases, 137, 146);
}

TEST_F(StageHydraulicsFeedsTest, ReverseFlowRegimesAreNestedConditions) {
  // NHYPASS 7 shows that the simple packing takes the conditional forms as well, and two feeds
  // make the sums in the conditions visible.
  Stage d(Middle({{"REVERSEFLOW", "true"}, {"NHYPASS", "7"}}), FeedAbove({"A1", "A2"}));
  ASSERT_EQ(AllDiagnostics(), "");
  std::vector<std::string> conditions;
  for (const auto& c : d.object->SentConditions())
    conditions.push_back(c.label + " level " + std::to_string(c.level) + ": " +
                         RelativeText(kvt::PrintTree(c.tree), d.top));
  // Three conditional statements with two conditions each: one per component, and a last one under
  // the labels KX_If167 and KX_If168.
  EXPECT_EQ(conditions.size(), 6u);
  EXPECT_EQ(conditions[0], "KX_If164 level 1: VAPOUT.F < 0");
  // The second condition sits in the else of the first and compares the outlet flow with the feed
  // vapour. With 5 kmol/hr of feed vapour, an outlet of -1 takes the first branch, 3 the second
  // and 8 the remaining one.
  EXPECT_EQ(conditions[1], "KX_If165 level 2: VAPOUT.F >= 0 and VAPOUT.F <= sigma(FV_AB(A1), FV_AB(A2))");
  EXPECT_EQ(conditions[4], "KX_If167 level 1: VAPOUT.F < 0");
  EXPECT_EQ(conditions[5], "KX_If168 level 2: VAPOUT.F >= 0 and VAPOUT.F <= sigma(FV_AB(A1), FV_AB(A2))");
  // The three equations of one component share one index.
  std::vector<int> indices;
  for (const auto& e : d.object->SentEquations())
    if (e.label == "KX_Eqn518" || e.label == "KX_Eqn519" || e.label == "KX_Eqn520") indices.push_back(e.index);
  ASSERT_EQ(indices.size(), 6u);
  // Just one of the three branches holds at a time, so they count as a single equation. Separate
  // indices would make the stage look as if it had more equations than it has.
  EXPECT_EQ(indices[0], indices[2]);
  EXPECT_EQ(indices[3], indices[5]);
  EXPECT_EQ(indices[3], indices[0] + 1);
  // In the middle regime the outlet carries the feed vapour's composition alone; the stage's own
  // vapour does not appear. EPS on both sides keeps the composition defined when the feed vapour
  // is zero.
  EXPECT_EQ(d.Infix("KX_Eqn519")[0],
            "VAPOUT.Z(BENZENE) * (sigma(FV_AB(A1), FV_AB(A2)) + EPS) - sigma((FV_AB(A1) + EPS) * Y_AB(BENZENE,A1), "
            "(FV_AB(A2) + EPS) * Y_AB(BENZENE,A2))");

  // Without reverse flow, one mixing equation at a consistent state: 10
  // kmol/hr of stage vapour (60 % benzene) and 5 of feed vapour (20 %).
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  Stage mixing(Middle(), FeedAbove({"A1"}));
  KX_STAGE& st = *mixing.object;
  const double eps = 1e-5;
  st.FV_OUT.SetNumericValue(10.0);
  st.Y("BENZENE").SetNumericValue(0.6);
  st.FV_AB("A1").SetNumericValue(5.0);
  st.Y_AB("BENZENE", "A1").SetNumericValue(0.2);
  st.VAPOUT.F.SetNumericValue(15.0);
  // In numbers (6 + 1) / 15 = 0.4667 for benzene, with the small term on the stage vapour and on
  // the total.
  st.VAPOUT.Z("BENZENE").SetNumericValue(((10.0 + eps) * 0.6 + 5.0 * 0.2) / (15.0 + eps));
  // Exact equality works because 15, 10 and 5 are whole numbers and subtract without rounding.
  EXPECT_EQ(ResidualOf(st, "KX_Eqn517"), 0.0);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn521"), 0.0, 1e-13);
}

// ---------------------------------------------------------------- feeds on the stage

TEST_F(StageHydraulicsFeedsTest, FeedsOnTheStageAreSplitAndFlashedByTheValidPhases) {
  // The block for one feed, sent once per feed in group 150.
  const auto twoPhase = Eqs(150, {548, 549, 550, 550, 551, 552, 551, 552, 553, 554, 555, 556, 557});
  const auto trueFlows = Eqs(147, {541, 542, 542, 543, 544});
  const auto electrolyte = Eqs(150, {558, 559, 560, 561, 562, 563, 560, 561, 562, 563, 564, 565, 566, 567, 568});
  // Each row that needs a flash other than the two-phase one adds that flash's set to its
  // settings, beside the two-phase set that FeedsOn appends.
  const std::vector<GroupCase> cases = {
      {"no feed on the stage", Middle(), {}},
      {"two-phase flash", FeedsOn(Middle(), "F1,F2"),
       Join({Eqs(147, {539, 539, 540, 540}), Eqs(148, {545, 545}), Eqs(149, {547, 547}), twoPhase, twoPhase}),
       FeedOn({"F1", "F2"})},
      {"electrolyte flash of true components",
       FeedsOn(Middle({{"RIVIDUVIV", "Yes"}, {"KX_PEFLASH2ON_SET1", "1"}}), "F1,F2"),
       Join({trueFlows, trueFlows, Eqs(148, {546, 546}), Eqs(149, {547, 547}), electrolyte, electrolyte}),
       FeedOn({"F1", "F2"})},
      {"three-phase flash",
       FeedsOn(Middle(
           {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}, {"KX_PFLASH3ON_SET1", "1"}})),
       Join({Eqs(147, {539, 540}), Eqs(148, {545}), Eqs(149, {547}),
             Eqs(150, {569, 570, 571, 571, 572, 573, 572, 573, 574, 575, 576, 577, 578, 579})}),
       FeedOn({"F1"})},
      {"free-water flash",
       FeedsOn(Middle({{"VALIDPHASES", "Vapor-Liquid-FreeWater"},
                       {"COMP3PHASE", "BENZENE,TOLUENE"},
                       {"KX_PFLASH2WON_SET1", "1"}})),
       Join({Eqs(147, {539, 540}), Eqs(148, {545}), Eqs(149, {547}),
             Eqs(150, {580, 581, 582, 582, 583, 584, 583, 584, 585, 586, 587, 588, 589, 590})}),
       FeedOn({"F1"})},
  };
  ExpectGroups(cases, 147, 150);
}

TEST_F(StageHydraulicsFeedsTest, FeedOnTheStageLiquidSplitIsAnEquation) {
  // KX_PFLASH3ON_SET1 creates the flash object that the test reads below as PFLASH3ON(1, "F1").
  Stage d(FeedsOn(Middle(
              {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"COMP3PHASE", "BENZENE,TOLUENE"}, {"KX_PFLASH3ON_SET1", "1"}})),
          FeedOn({"F1"}));
  ASSERT_EQ(AllDiagnostics(), "");
  // The 1e-10 in the denominator guards against a feed with no liquid: both fractions are then
  // zero, the quotient is 0 and BETAON comes out as 1.
  EXPECT_EQ(d.Infix("KX_Eqn578"), std::vector<std::string>{"BETAON(F1) + (-1.0 + PFLASH3ON(1,F1).LF2 / (1e-10 + "
                                                           "(PFLASH3ON(1,F1).LF1 + PFLASH3ON(1,F1).LF2)))"});
  // A feed flashed to 30 % liquid 1 and 10 % liquid 2: liquid 1 is three
  // quarters of its liquid.
  KX_STAGE& st = *d.object;
  KX_PROPS_FLASH3& flash = st.PFLASH3ON(1, "F1");
  flash.LF1.SetNumericValue(0.3);
  flash.LF2.SetNumericValue(0.1);
  // Traced: 0.1 / 0.4 = 0.25, and 0.75 - 1 + 0.25 = 0. The 1e-10 shifts the quotient by about
  // 6e-11, which is why the check allows 1e-9.
  st.BETAON("F1").SetNumericValue(0.75);
  st.LFON("F1").SetNumericValue(0.4);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn578"), 0.0, 1e-9);
  EXPECT_NEAR(ResidualOf(st, "KX_Eqn577"), 0.0, 1e-15);
}

}  // namespace stage_hydraulics_feeds

namespace stage_hydraulics_feeds {

// A stage rated by the stage hydraulics procedure: the stand-in's routine
// rates a single-pass sieve tray from the diameter and the loads. Its ten
// outputs at one state against the same rating coded apart
// (tests/reference/sieve_tray.py, which names the relations and their
// source; command: /usr/bin/python3 tests/reference/sieve_tray.py 1.5 150
// 200 9.5 0.0335 85 82 0.02).
TEST_F(StageHydraulicsFeedsTest, RatedTrayAgainstAnIndependentRating) {
  // NHYPASS 5 hands the rating to the procedure. Driven is used directly, as none of Stage's text
  // helpers is needed.
  Driven<KX_STAGE> d(Middle({{"NHYPASS", "5"}}));
  ASSERT_EQ(AllDiagnostics(), "");
  KX_STAGE& st = *d.object;
  // The variables have different types, so the list holds pointers to their common base.
  const std::vector<std::pair<KX_VarParam*, double>> inputs = {
      {&st.DIAM, 1.5},       {&st.P, 1.01325}, {&st.FL_HYT, 150.0}, {&st.FV_HYT, 200.0}, {&st.RHOL, 9.5},
      {&st.RHOVHYT, 0.0335}, {&st.MWL, 85.0},  {&st.MWVHYT, 82.0},  {&st.SURFL, 0.02},
  };
  // Casting to a reference makes a wrong entry in the list throw, instead of giving a null pointer
  // that would have to be checked.
  for (const auto& in : inputs) dynamic_cast<KX_REALVARIABLE&>(*in.first).SetNumericValue(in.second);
  // One flooding value and one backup value are enough, because in a single-pass tray the outputs
  // A to D are equal.
  const double drop = 0.00960296347679, volume = 0.0916686581682, flooding = 0.612045479544, backup = 0.190976574903;
  st.P_DIFF.SetNumericValue(drop);
  st.VL_HYD.SetNumericValue(volume);
  // With the pressure drop, the liquid volume, four flooding factors and four backups, ten outputs
  // are now set, one for each KX_Eqn259.
  for (KX_REALVARIABLE* f : {&st.FLOOD_FACA, &st.FLOOD_FACB, &st.FLOOD_FACC, &st.FLOOD_FACD})
    f->SetNumericValue(flooding);
  for (KX_LENGTH* b : {&st.HT_BACKUPA, &st.HT_BACKUPB, &st.HT_BACKUPC, &st.HT_BACKUPD}) b->SetNumericValue(backup);
  int outputs = 0;
  for (const kvt::Residual& r : st.EvaluateResiduals()) {
    if (r.label != "KX_Eqn259") continue;
    ++outputs;
    // A residual that could not be evaluated has no value worth comparing, so the test stops and
    // shows its index.
    ASSERT_TRUE(r.ok) << r.index;
    EXPECT_NEAR(r.value, 0.0, 1e-10) << "output " << outputs;
  }
  // Without this count the loop would pass even if no KX_Eqn259 had been found.
  EXPECT_EQ(outputs, 10);
  // A flooding factor off by 1 % shows in the residual.
  st.FLOOD_FACB.SetNumericValue(flooding * 1.01);
  // The largest absolute residual is taken, so the check need not know which of the ten equations
  // belongs to FLOOD_FACB.
  double largest = 0.0;
  for (const kvt::Residual& r : st.EvaluateResiduals())
    if (r.label == "KX_Eqn259") largest = std::max(largest, std::fabs(r.value));
  // The output enters its residual one to one, so a 1 % change shows as 0.01 * 0.612 = 0.00612,
  // far above the 1e-10 that the other outputs stay within.
  EXPECT_NEAR(largest, 0.01 * flooding, 1e-9);
}

}  // namespace stage_hydraulics_feeds
