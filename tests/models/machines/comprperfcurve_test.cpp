// The compressor performance curve: its members and option types, its
// assignments (defaults, table sizes, the reference curve and the flow-table
// copy), the equations and calls each option combination sends with their
// groups and call sites, and the direct equations checked at hand-calculated
// states: tip speed, head and flow coefficients and the fan laws.
#include "models/machines/comprperfcurve.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/curve_procedures.h"
#include "test_support.h"

namespace {

using testing_support::HostTest;

// The compressor the curve belongs to: it holds the discharge pressure and
// pressure ratio the curve's external members stand for, and the curve
// itself under the name "CURVE".
struct Compressor {
  // Declared first, so it is built before the members the constructor registers on it and
  // destroyed after them. Moving it below them would leave them registered on a holder that is
  // already gone.
  KX_GENERICMODEL holder{true, nullptr};
  KX_PRESSURE P{true};
  KX_POS_SMALL PRATIO{true};
  KX_COMPRPERFCURVE curve{true, nullptr};

  // The names given here form every path the tests use. Drive calls the root "COMP", so a curve
  // member is logged as "COMP.CURVE.HEADTAB(1,6)", and a setting reaches it as
  // "CURVE.HEADTAB(1,6)".
  Compressor() {
    P.AddProperty(&holder, "P", nullptr, KX_DirNone, false);
    PRATIO.AddProperty(&holder, "PRATIO", nullptr, KX_DirNone, false);
    curve.AddProperty(&holder, "CURVE", nullptr, KX_DirNone, false);
  }
  // Drives the compressor; settings name the curve's members without "CURVE.".
  kvt::DriveReport Drive(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    // Settings keep the order in which the caller lists them. A pair such as {"NPOINT", "4"} goes
    // out as "CURVE.NPOINT", so a path meant for the holder's own P or PRATIO cannot be passed
    // this way.
    kvt::DriveOptions o;
    for (const auto& s : settings) o.settings.emplace_back("CURVE." + s.first, s.second);
    return kvt::Drive(holder, "COMP", o);
  }
  // Places a value after Drive, which is how the hand-calculated states are built. A rejected
  // setting records a failure with its path and the error text, but the test runs on.
  void Set(const std::string& path, const std::string& value) {
    std::string error;
    EXPECT_TRUE(kvt::ApplySetting(holder, "CURVE." + path, value, error)) << path << ": " << error;
  }
};

}  // namespace

// ---------------------------------------------------------------- members

TEST_F(HostTest, CompressorCurveRegistersItsMembersInOrder) {
  // Built with no container, so the curve is its members' own owner. The second instance further
  // down is given a holder, and there the owner is that holder instead.
  KX_COMPRPERFCURVE c(true, nullptr);
  const auto& m = c.Properties();
  // An ASSERT rather than an EXPECT, because the position checks below index the list up to its
  // last entry without a bounds check.
  ASSERT_EQ(m.size(), 149u);
  // The two global links in the type's own order, then the two externals;
  // each internal index set just before its array.
  const std::map<int, std::string> positions = {
      {1, "VQVERSION"},
      {2, "PI"},
      {3, "P"},
      {4, "PRATIO"},
      {14, "NCURVES"},
      {45, "CSPEED"},
      {46, "KX_VOLFLOWTAB_SET1"},
      {47, "KX_VOLFLOWTAB_SET2"},
      {48, "VOLFLOWTAB"},
      {99, "COEFE"},
      {100, "KX_SURGEP_SET1"},
      {101, "SURGEP"},
      {110, "KX_COEFSURGE_SET1"},
      {111, "COEFSURGE"},
      {112, "IMPDIAM"},
      {140, "EFFU"},
      {142, "EFFMAX"},
      {143, "NPOINTD"},
      {144, "KX_VOLFLOWR_SET1"},
      {145, "VOLFLOWR"},
      {149, "EFFR"},
  };
  // Positions count from 1 and the list from 0, so position 149 reads m[148].
  for (const auto& p : positions) EXPECT_EQ(m[static_cast<std::size_t>(p.first - 1)]->Name(), p.second) << p.first;
  for (KX_Containable* x : m) {
    EXPECT_EQ(x->Owner(), &c) << x->Name();
    EXPECT_EQ(x->RegisteredDirection(), KX_DirNone) << x->Name();
  }
  // Tells a member without a description, "(none)", from a name that is not registered,
  // "(absent)". The F_IN check therefore cannot pass on a misspelled or dropped member.
  auto described = [&](const char* name) {
    for (KX_Containable* x : m)
      if (x->Name() == name) return x->HasDescription() ? x->Description() : std::string("(none)");
    return std::string("(absent)");
  };
  EXPECT_EQ(described("CURVEDIM"), "Dimensinoless curve types");  // as the system spells it
  EXPECT_EQ(described("INTERPOLATIONMETH"), "Interpolation method");
  EXPECT_EQ(described("VOLFLOWTABE"), "Suction volume flow values for efficiency curves");
  EXPECT_EQ(described("F_IN"), "(none)");
  EXPECT_EQ(described("ABVSRG"), "% above surge");
  // The cast gives null unless the member really is a KX_PERCENTU, so this checks the type behind
  // the reference and not just that BLWSWLE exists.
  EXPECT_TRUE(dynamic_cast<KX_PERCENTU*>(&c.BLWSWLE));

  KX_GENERICMODEL holder(true, nullptr);
  KX_COMPRPERFCURVE inside(true, &holder);
  for (KX_Containable* x : inside.Properties()) EXPECT_EQ(x->Owner(), &holder) << x->Name();
  // The id holds a tab and a version after the name. The derivation check ignores case but needs
  // the whole id, which is why the bare "COMPRPERFCURVE" is refused.
  EXPECT_STREQ(KX_COMPRPERFCURVE::KX_ContainerId(), "Model COMPRPERFCURVE\tV10");
  EXPECT_TRUE(c.ContainerDerivesFrom("model comprperfcurve\tv10"));
  EXPECT_FALSE(c.ContainerDerivesFrom("COMPRPERFCURVE"));
}

TEST_F(HostTest, CompressorCurveOptionTypes) {
  // Never driven, so the values read below are the option types' own defaults. Driving runs the
  // model's assignments over them: EFFVAR is "Polytropic" here and "Isentropic" in the assignments
  // test.
  KX_COMPRPERFCURVE c(true, nullptr);
  struct Case {
    KX_STRINGPARAMETER* option;
    const char* defaultText;
    std::vector<std::string> valid;
  };
  const Case cases[] = {
      {&c.CURVEFORMAT, "Tabular data", {"Extended Polynomials", "Polynomials", "Tabular data"}},
      {&c.PERFVAR, "Head", {"Dis-Pressure", "Head", "Head-Coef", "None", "Power", "Pres-Change", "Pres-Ratio"}},
      {&c.EFFVAR, "Polytropic", {"Isentropic", "None", "Polytropic"}},
      {&c.FLOWVAR, "Vol-Flow", {"Flow-Coeff", "Mass-Flow", "Vol-Flow", "Vol-Flow/N"}},
      {&c.HEADCALC, "Polytropic", {"Isentropic", "None", "Polytropic"}},
      {&c.INTERPOLATIONMETH, "Harwell", {"Harwell", "Hermite", "Linear"}},
      {&c.OFFDESIGN, "None", {"Corrected Flow", "Dimensionless", "None"}},
      {&c.CORRECTEDFLOW, "Based on T and P", {"Based on P and V", "Based on T and P"}},
      {&c.CURVEDIM, "Quasi", {"Quasi", "Quasi with gas constant"}},
      {&c.DEFINEPRATIO, "Pout/Pin", {"Pin/Pout", "Pout/Pin"}},
      {&c.PINUNIT, "bar", {"atm", "bar", "in-water", "kPa", "N/m2", "psi"}},
      {&c.TINUNIT, "C", {"C", "F", "K", "R"}},
      {&c.GASCONSTUNIT, "cal/mol-K", {"Btu/lbmol-R", "cal/mol-K", "J/kmol-K", "kcal/kmol-K"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.defaultText);
    // Vectors are compared element by element, so the order of the valid texts counts as well as
    // their content. They stand in alphabetical order regardless of case, as in "kPa", "N/m2",
    // "psi".
    EXPECT_EQ(k.option->VALID().v().Strings(), k.valid);
    EXPECT_STREQ(k.option->v(), k.defaultText);
    // Compares addresses: two calls must return the same object, not a fresh one each time.
    EXPECT_EQ(&k.option->KX_DefaultVALID(), &k.option->KX_DefaultVALID());
  }
}

// ---------------------------------------------------------------- assignments

TEST_F(HostTest, CompressorCurveDefaultsSizeTheTablesAndFillTheReferenceCurve) {
  Compressor comp;
  // Round inputs let each table entry be read as a multiplier of the reference curve: a flow of
  // 2820 is 2.82 times FV_IN, and a head of 24.5 is 0.49 times ISENHEAD.
  comp.Drive({{"FV_IN", "1000"}, {"ISENHEAD", "50"}, {"IEFF", "0.8"}});
  EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
  // Keyed by the member's name after the prefix, with the number of the assigning statement as the
  // first part of each entry. Looking up a member that was never assigned throws, which fails the
  // test.
  const auto a = testing_support::LastAssignments("COMP.CURVE.");
  KX_COMPRPERFCURVE& c = comp.curve;

  EXPECT_EQ(a.at("VQVERSION").first, 1);
  EXPECT_EQ(a.at("PI").first, 2);
  // The model's PI has six decimals. The hand calculations at the end use the same rounded value,
  // so the two must change together.
  EXPECT_DOUBLE_EQ((*c.PI).v(), 3.141593);
  EXPECT_STREQ(c.BLOCKVERSION.v(), "11.1");
  // The atoi calls drop the decimals, so 10 and 11 are compared and the result is 11.0, not 11.1.
  EXPECT_DOUBLE_EQ(c.LATESTVERSION.v(), 11.0);  // max(atoi("10.2"), atoi("11.1"))
  EXPECT_STREQ(c.EFFVAR.v(), "Isentropic");     // the model's value over its type's default
  EXPECT_STREQ(c.HEADCALC.v(), "Isentropic");
  // "Bar" and "CAL/MOL-K" are taken as the valid "bar" and "cal/mol-K".
  EXPECT_EQ(a.at("PINUNIT").first, 73);
  EXPECT_STREQ(c.PINUNIT.v(), "bar");
  EXPECT_EQ(a.at("GASCONSTUNIT").first, 75);
  EXPECT_STREQ(c.GASCONSTUNIT.v(), "cal/mol-K");
  EXPECT_EQ(c.NCT.v(), 1);
  EXPECT_EQ(c.NPT.v(), 10);
  EXPECT_EQ(c.NPTE.v(), 10);
  EXPECT_EQ(c.NCOEFS.v(), 4);
  EXPECT_EQ(c.KX_COEFSURGE_SET1.v().Integers(), (std::vector<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(c.ACTSHAFTSPEED.v(), 3600.0);
  EXPECT_DOUBLE_EQ(c.REFSHAFTSPEED.v(), 3600.0);
  EXPECT_EQ(c.REFSHAFTSPEED.SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ(c.FANEH.v(), 2.0);
  EXPECT_DOUBLE_EQ(c.FANEP.v(), 3.0);
  EXPECT_DOUBLE_EQ(c.EFFMIN.v(), 1e-05);
  EXPECT_EQ(a.at("EFFMIN").first, 121);
  EXPECT_EQ((*c.COEFSURGE)(3).SPEC().v(), KX_FIXED);

  // The reference curve into curve 1: flows by FV_IN, heads by ISENHEAD,
  // efficiencies by IEFF; point 6 is the reference point.
  EXPECT_DOUBLE_EQ((*c.VOLFLOWTAB)(1, 10).v(), 2.82 * 1000);
  // At the reference point the multiplier is 1, so the table holds ISENHEAD itself. The neighbours
  // show the scaling: 0.49 x 50 = 24.5 at point 1, and an efficiency of 1.04 x 0.8 = 0.832 at
  // point 7.
  EXPECT_DOUBLE_EQ((*c.HEADTAB)(1, 6).v(), 50.0);
  EXPECT_DOUBLE_EQ((*c.HEADTAB)(1, 1).v(), 0.49 * 50);
  EXPECT_DOUBLE_EQ((*c.IEFFTAB)(1, 7).v(), 1.04 * 0.8);
  EXPECT_EQ(a.at("HEADTAB(1,6)").first, 155);
  EXPECT_EQ(a.at("VOLFLOWR(10)").first, 133);
  // Version 11: the efficiency flows are copied (160), not scaled (157).
  EXPECT_FALSE((testing_support::CountStatement(157) > 0));
  EXPECT_EQ(a.at("VOLFLOWTABE(1,4)").first, 160);
  EXPECT_DOUBLE_EQ((*c.VOLFLOWTABE)(1, 4).v(), 0.43 * 1000);
  // Statement 158 belongs to the polytropic choice. It stays out here because EFFVAR is
  // "Isentropic", and the next test sees it run once EFFVAR is "Polytropic".
  EXPECT_FALSE((testing_support::CountStatement(158) > 0));
}

TEST_F(HostTest, CompressorCurveShapesFollowTheOptions) {
  // The counts size the tables, and a count falls to 1 where its table has no use. EFFVAR "None"
  // brings NPTE from 10 to 1, while "Polynomials" with three curves moves the 3 to NCP and leaves
  // NCT at 1.
  struct Case {
    std::vector<std::pair<std::string, std::string>> settings;
    int nct, npt, npte, ncp, ncoefs;
    std::vector<int> ran, notRan;
  };
  const Case cases[] = {
      {{{"EFFVAR", "None"}}, 1, 10, 1, 1, 4, {154, 155}, {78, 158, 159, 160}},
      {{{"HEADCALC", "None"}, {"EFFVAR", "Polytropic"}}, 1, 10, 10, 1, 4, {154, 158, 160}, {155, 156, 159}},
      {{{"CURVEFORMAT", "Polynomials"}, {"NCURVE", "3"}}, 1, 1, 1, 3, 4, {79, 80}, {76, 124, 160, 164}},
      {{{"CURVEFORMAT", "Extended Polynomials"}}, 1, 1, 1, 1, 8, {81, 82, 164, 165}, {124, 160}},
      {{{"FLOWVAR", "Flow-Coeff"}}, 1, 10, 10, 1, 4, {163}, {124, 154, 160}},
      {{{"NPOINT", "4"}}, 1, 4, 10, 1, 4, {124, 133, 154}, {}},
  };
  for (const Case& k : cases) {
    // Reads the first setting, so each case here needs at least one. The equation test further
    // down has a case with no settings and checks for that before naming its trace.
    SCOPED_TRACE(k.settings.front().first + "=" + k.settings.front().second);
    // Statement counts and diagnostics belong to the session, not to the curve. Without the reset,
    // a statement run by an earlier case would still count and break the notRan checks.
    kvt::ResetSession();
    Compressor comp;
    comp.Drive(k.settings);
    EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
    KX_COMPRPERFCURVE& c = comp.curve;
    EXPECT_EQ(c.NCT.v(), k.nct);
    EXPECT_EQ(c.NPT.v(), k.npt);
    EXPECT_EQ(c.NPTE.v(), k.npte);
    EXPECT_EQ(c.NCP.v(), k.ncp);
    EXPECT_EQ(c.NCOEFS.v(), k.ncoefs);
    for (int s : k.ran) EXPECT_TRUE((testing_support::CountStatement(s) > 0)) << s;
    for (int s : k.notRan) EXPECT_FALSE((testing_support::CountStatement(s) > 0)) << s;
  }
  {
    SCOPED_TRACE("extended polynomials free the first surge flows after fixing them");
    kvt::ResetSession();
    Compressor comp;
    comp.Drive({{"CURVEFORMAT", "Extended Polynomials"}});
    // The order of the assignments decides this: SURGEP(1) is fixed first and freed later, so it
    // must end up free. SWALLP(1) keeps its fixed state, and COEFE(1,8) is there because this
    // format has eight coefficients instead of four.
    EXPECT_EQ((*comp.curve.SURGEP)(1).SPEC().v(), KX_FREE);
    EXPECT_EQ((*comp.curve.SWALLP)(1).SPEC().v(), KX_FIXED);
    EXPECT_EQ((*comp.curve.COEFE)(1, 8).SPEC().v(), KX_FIXED);
  }
  {
    SCOPED_TRACE("four points take four points of the reference curve");
    kvt::ResetSession();
    Compressor comp;
    comp.Drive({{"NPOINT", "4"}});
    const auto a = testing_support::LastAssignments("COMP.CURVE.");
    // Asks the assignment log by name, so a point beyond the table can be tested without indexing
    // the array there.
    EXPECT_EQ(a.count("HEADTAB(1,4)"), 1u);
    EXPECT_EQ(a.count("HEADTAB(1,5)"), 0u);
  }
  {
    SCOPED_TRACE("a flowsheet at version 12 scales the efficiency flows and copies none");
    kvt::ResetSession();
    Compressor comp;
    comp.Drive();
    // The curve reaches the version through its global link, so the new value is written to the
    // linked variable. The assignments then have to run again to take it up.
    KX_Value newer("12.0", 1u, 1000u, 0);
    (*comp.curve.VQVERSION).Assign(&newer);
    // Drive has already run statement 160 at version 11. Clearing the log between the change of
    // version and the second run leaves only the second run's statements to be counted.
    kvt::ClearAssignments();
    comp.curve.ExecuteAssignments(90, 1);
    // The larger of 12 from the flowsheet and 11 from BLOCKVERSION.
    EXPECT_DOUBLE_EQ(comp.curve.LATESTVERSION.v(), 12.0);
    EXPECT_TRUE((testing_support::CountStatement(157) > 0));
    EXPECT_FALSE((testing_support::CountStatement(160) > 0));
  }
}

// VOLFLOWR, HEADR and EFFR hold the points 1 to NPOINTD: with fewer than
// ten, the reference curve's points beyond have no element, their
// statements are left out and reported once; the points held keep their
// values, and the tables take the points both counts hold.
TEST_F(HostTest, CompressorCurveReportsTheReferencePointsNPointDLeavesOut) {
  struct Case {
    const char* npointd;
    int held;  // the last point held
    const char* message;
  };
  // The counts cover each wording of the message: several points left out, a single one, a single
  // point held and none held. The last count is the smallest 32-bit integer. It must be printed as
  // given, while the points left out still start at 1.
  const Case cases[] = {
      {"4", 4,
       "COMP.CURVE: NPOINTD 4 gives VOLFLOWR, HEADR and EFFR points 1 to 4: the reference curve's points 5 to 10 "
       "are left out of them"},
      {"9", 9,
       "COMP.CURVE: NPOINTD 9 gives VOLFLOWR, HEADR and EFFR points 1 to 9: the reference curve's point 10 is left "
       "out of them"},
      {"1", 1,
       "COMP.CURVE: NPOINTD 1 gives VOLFLOWR, HEADR and EFFR point 1 alone: the reference curve's points 2 to 10 are "
       "left out of them"},
      {"0", 0,
       "COMP.CURVE: NPOINTD 0 gives VOLFLOWR, HEADR and EFFR no point: the reference curve's points 1 to 10 are left "
       "out of them"},
      {"-2147483648", 0,
       "COMP.CURVE: NPOINTD -2147483648 gives VOLFLOWR, HEADR and EFFR no point: the reference curve's points 1 to 10 "
       "are left out of them"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.npointd);
    kvt::ResetSession();
    Compressor comp;
    comp.Drive({{"NPOINTD", k.npointd}, {"FV_IN", "1000"}});
    // Diagnostics are not cleared before this second run, so comparing the whole list with one
    // message proves that the repeat added nothing.
    comp.curve.ExecuteAssignments(90, 1);  // a call again reports nothing new
    EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{k.message});
    const auto a = testing_support::LastAssignments("COMP.CURVE.");
    for (int i = 1; i <= 10; ++i) {
      const std::string point = "(" + std::to_string(i) + ")";
      const std::size_t held = i <= k.held ? 1u : 0u;
      EXPECT_EQ(a.count("VOLFLOWR" + point), held) << i;
      EXPECT_EQ(a.count("HEADR" + point), held) << i;
      EXPECT_EQ(a.count("EFFR" + point), held) << i;
      // NPOINT keeps its default of 10 here, so NPOINTD is the smaller count and decides how far
      // the table is filled. With NPOINTD 4, VOLFLOWTAB(1,4) is assigned and VOLFLOWTAB(1,5) is
      // not.
      EXPECT_EQ(a.count("VOLFLOWTAB(1," + std::to_string(i) + ")"), held) << i;
    }
    // Point 4 gets its reference value only when NPOINTD reaches it, so the cases for 1, 0 and the
    // negative count skip this. The expected flow is 0.43 x 1000 = 430.
    if (k.held >= 4) {
      EXPECT_DOUBLE_EQ((*comp.curve.VOLFLOWTAB)(1, 4).v(), 0.43 * 1000);
    }
  }
}

// ---------------------------------------------------------------- equations

namespace {

// The labels sent with their group offsets ("KX_Eqn9@4"), each label once.
std::vector<std::string> DistinctSentLabels(const KX_COMPRPERFCURVE& c) {
  std::vector<std::string> out;
  // Only neighbours are compared, so the equations one call sends collapse to a single entry. A
  // label that came back after a different one would be listed again.
  for (const auto& e : c.SentEquations()) {
    // The group is taken relative to the curve's own base, so the expected text does not depend on
    // where its groups start in the whole model.
    std::string l = e.label + "@" + std::to_string(e.group - c.m_kx.groupBase);
    if (out.empty() || out.back() != l) out.push_back(l);
  }
  return out;
}

}  // namespace

TEST_F(HostTest, CompressorCurveSendsTheEquationsItsOptionsSelect) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> labels;
    int equations;
  };
  // The number of equations exceeds the number of labels because a curve call sends several. A
  // performance curve call gives 3, an efficiency call with its limiter 4 together, and a direct
  // equation 1. The defaults make 3 + 4 + 3 = 10, and turning EXTRAPOLATEFANL off removes the
  // group 5 fan laws and leaves 7.
  const Case cases[] = {
      {{}, {"KX_Eqn9@4", "KX_Eqn22@4", "KX_Eqn23@4", "KX_Eqn63@5", "KX_Eqn66@5", "KX_Eqn74@5"}, 10},
      {{{"EXTRAPOLATEFANL", "No"}, {"EFFVAR", "Polytropic"}, {"HEADCALC", "Polytropic"}},
       {"KX_Eqn12@4", "KX_Eqn20@4", "KX_Eqn21@4"},
       7},
      {{{"PERFVAR", "Power"}, {"EXTRAPOLATEFANL", "No"}}, {"KX_Eqn14@4", "KX_Eqn24@4", "KX_Eqn25@4"}, 7},
      {{{"PERFVAR", "Dis-Pressure"}, {"EFFVAR", "None"}}, {"KX_Eqn15@4", "KX_Eqn63@5"}, 4},
      {{{"PERFVAR", "Pres-Change"}, {"EFFVAR", "None"}, {"EXTRAPOLATEFANL", "No"}}, {"KX_Eqn17@4"}, 3},
      {{{"FLOWVAR", "Mass-Flow"}, {"HEADCALC", "Polytropic"}},
       {"KX_Eqn1@1", "KX_Eqn28@4", "KX_Eqn39@4", "KX_Eqn40@4", "KX_Eqn64@5", "KX_Eqn65@5", "KX_Eqn74@5"},
       11},
      {{{"FLOWVAR", "Mass-Flow"}, {"PERFVAR", "Pres-Ratio"}, {"EXTRAPOLATEFANL", "No"}, {"EFFVAR", "Polytropic"}},
       {"KX_Eqn1@1", "KX_Eqn33@4", "KX_Eqn37@4", "KX_Eqn38@4"},
       8},
      {{{"FLOWVAR", "Vol-Flow/N"}, {"PERFVAR", "Head-Coef"}, {"EFFVAR", "Polytropic"}},
       {"KX_Eqn2@1", "KX_Eqn4@2", "KX_Eqn6@2", "KX_Eqn43@4", "KX_Eqn45@4", "KX_Eqn46@4", "KX_Eqn67@5", "KX_Eqn70@5",
        "KX_Eqn71@5", "KX_Eqn73@5"},
       14},
      {{{"FLOWVAR", "Flow-Coeff"}, {"PERFVAR", "Head-Coef"}, {"HEADCALC", "None"}, {"EXTRAPOLATEFANL", "No"}},
       {"KX_Eqn3@1", "KX_Eqn4@2", "KX_Eqn54@4", "KX_Eqn61@4", "KX_Eqn62@4"},
       9},
      {{{"CURVEFORMAT", "Extended Polynomials"}, {"PERFVAR", "None"}, {"EFFVAR", "None"}},
       {"KX_Eqn7@3", "KX_Eqn8@3", "KX_Eqn63@5"},
       3},
      // Head coefficients read against volume flow: no curve on this flow.
      {{{"PERFVAR", "Head-Coef"}, {"HEADCALC", "Polytropic"}},
       {"KX_Eqn4@2", "KX_Eqn5@2", "KX_Eqn22@4", "KX_Eqn23@4", "KX_Eqn63@5", "KX_Eqn67@5", "KX_Eqn68@5", "KX_Eqn69@5",
        "KX_Eqn74@5"},
       11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.settings.empty() ? "defaults" : k.settings.front().second);
    kvt::ResetSession();
    Compressor comp;
    const auto report = comp.Drive(k.settings);
    EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
    EXPECT_EQ(DistinctSentLabels(comp.curve), k.labels);
    // The curve's own counter and the list of equations sent must agree. A change that sends an
    // equation without counting it fails one of these two checks.
    EXPECT_EQ(comp.curve.m_kx.localEquations, k.equations);
    EXPECT_EQ(static_cast<int>(comp.curve.SentEquations().size()), k.equations);
  }
}

TEST_F(HostTest, CompressorCurveCallsCarryTheirCallSitesAndTableOrder) {
  Compressor comp;
  // Three different sizes make a swapped dimension visible: 2 curves, 3 points for the performance
  // tables and 4 for the efficiency tables.
  comp.Drive({{"NCURVE", "2"}, {"NPOINT", "3"}, {"NPOINTE", "4"}});
  EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
  const auto& calls = comp.curve.ProcedureCalls();
  // Only the procedure calls are listed. The defaults also send KX_Eqn63, KX_Eqn66 and KX_Eqn74,
  // but those are direct equations without a call site.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].callSite, 255096144);  // KX_Eqn9
  EXPECT_EQ(calls[1].callSite, 256668296);  // KX_Eqn22
  EXPECT_EQ(calls[2].callSite, 256668232);  // KX_Eqn23, the limiter
  auto* curve = dynamic_cast<KXProc_PPCURVE*>(calls[0].procedure);
  ASSERT_NE(curve, nullptr);
  // in4, in7: two curves; in8, in9: 2 x 3; in10: 1 x 4; in11, in12: 1.
  const int* d = curve->DimensionSizes();
  EXPECT_EQ(std::vector<int>(d, d + 10), (std::vector<int>{2, 2, 2, 3, 2, 3, 1, 4, 1, 1}));
  // The head table's elements with the curve index fastest.
  std::string described;
  // The first equation of the call is enough to describe its arguments. If none is found the text
  // stays empty, and the search below fails.
  for (const auto& e : comp.curve.SentEquations())
    if (e.label == "KX_Eqn9" && e.procedure) {
      described = testing_support::RelativeText(e.procedure->Describe(), "COMP");
      break;
    }
  EXPECT_NE(described.find("CURVE.HEADTAB(1,1), CURVE.HEADTAB(2,1), CURVE.HEADTAB(1,2), CURVE.HEADTAB(2,2), "
                           "CURVE.HEADTAB(1,3), CURVE.HEADTAB(2,3), CURVE.VOLFLOWTAB(1,1)"),
            std::string::npos)
      << described;
  auto* efficiency = dynamic_cast<KXProc_PPCURVE*>(calls[1].procedure);
  ASSERT_NE(efficiency, nullptr);
  // Entry 3 is the second dimension of in8, the points per curve. It is 3 in the performance call
  // above and 4 here, from NPOINTE.
  EXPECT_EQ(efficiency->DimensionSizes()[3], 4);  // efficiency tables by NPTE

  // An empty string means that the label, call site and mode agree with what is declared for this
  // type. The last of the three checks keeps KX_Eqn62's call site but names KX_Eqn61 and passes 0
  // as its final value, so a message must come back.
  EXPECT_EQ(kx::CheckProcedureCall("KX_COMPRPERFCURVE", "KXProc_PPCURVE",
                                   {4, 256679752, "KX_Eqn61", 0, KXProc_PPCURVE::kModeValue}),
            "");
  EXPECT_EQ(kx::CheckProcedureCall("KX_COMPRPERFCURVE", "KXProc_PLIMIT",
                                   {4, 256678664, "KX_Eqn62", 0, KXProc_PLIMIT::kModeValue}),
            "");
  EXPECT_NE(kx::CheckProcedureCall("KX_COMPRPERFCURVE", "KXProc_PLIMIT", {4, 256678664, "KX_Eqn61", 0, 0}), "");
  EXPECT_EQ(KXProc_PPCURVE::kModeValue, 50);
}

TEST_F(HostTest, CompressorCurveTreesAreThoseTheTypeStates) {
  Compressor comp;
  comp.Drive({{"FLOWVAR", "Flow-Coeff"}, {"PERFVAR", "Head-Coef"}, {"CURVEFORMAT", "Extended Polynomials"}});
  // Filled by label, so a label sent more than once keeps its last tree. Reading a label that was
  // not sent gives an empty string, which fails its comparison instead of throwing.
  std::map<std::string, std::string> text;
  for (const auto& e : comp.curve.SentEquations())
    if (!e.procedure) text[e.label] = kvt::PrintTree(e.tree);
  const std::string c = "COMP.CURVE.";
  EXPECT_EQ(text["KX_Eqn3"], c + "FV_IN - " + c + "FLOWCOEF * (60 * " + c + "ACTSHAFTSPEED) * " + c + "IMPDIAM ^ 3");
  // PI prints without the curve's prefix because it is a global link and not one of the curve's
  // own values. Multiplying by 60 keeps the relation free of a division.
  EXPECT_EQ(text["KX_Eqn4"], "60 * " + c + "TIPSPEED - " + c + "ACTSHAFTSPEED * PI * " + c + "IMPDIAM");
  EXPECT_EQ(text["KX_Eqn6"], c + "ISENHEAD - 0.001 * (" + c + "HEADCOEF * sqr(" + c + "TIPSPEED))");
  // The surge flow is a quadratic in shaft speed, with one term for each of the three entries of
  // COEFSURGE.
  EXPECT_EQ(text["KX_Eqn7"], c + "SURGEP(1) - (" + c + "COEFSURGE(1) + " + c + "COEFSURGE(2) * " + c +
                                 "ACTSHAFTSPEED + " + c + "COEFSURGE(3) * " + c + "ACTSHAFTSPEED * " + c +
                                 "ACTSHAFTSPEED)");
  // The exponent stays in the tree as FANEH instead of its default of 2, so changing FANEH changes
  // the head fan law.
  EXPECT_EQ(text["KX_Eqn71"],
            c + "ISENHEAD - " + c + "ISENHEADREF * (" + c + "ACTSHAFTSPEED / " + c + "REFSHAFTSPEED) ^ " + c + "FANEH");
}

// ---------------------------------------------------------------- values

namespace {

std::map<std::string, double> DirectResiduals(KX_COMPRPERFCURVE& c) {
  std::map<std::string, double> out;
  // A residual that could not be evaluated becomes NaN. EXPECT_NEAR fails on NaN at any tolerance,
  // so an evaluation error cannot pass for a zero residual.
  for (const auto& r : c.EvaluateResiduals()) out[r.label] = r.ok ? r.value : std::nan("");
  return out;
}

}  // namespace

// Hand calculations for an impeller of 0.5 m running at 3960 rpm, 1.1 times
// its reference speed of 3600 rpm.
TEST_F(HostTest, CompressorCurveDirectEquationsHoldAtHandCalculatedStates) {
  Compressor comp;
  comp.Drive({{"FLOWVAR", "Vol-Flow"}, {"PERFVAR", "Head-Coef"}, {"HEADCALC", "Isentropic"}});
  // The same six-decimal pi as the model's PI. With full precision here, KX_Eqn4 would be off by
  // about 3.5e-7 x 3960 x 0.5 = 0.0007, far above the tolerance of 1e-9.
  const double pi = 3.141593, D = 0.5, N = 3960.0, Nref = 3600.0;
  // Tip speed U = pi D N / 60 (m/s from rpm).
  const double U = pi * D * N / 60.0, Uref = pi * D * Nref / 60.0;
  // Head from the head coefficient: H = 0.001 psi U^2 (km from m2/s2, as stated).
  const double psi = 0.5, H = 0.001 * psi * U * U, Href = 0.001 * psi * Uref * Uref;
  // Fan laws at N/Nref = 1.1: flow x1.1, head x1.21.
  const double Q = 1100.0, Qref = 1000.0;
  // The six decimals of to_string are exact for 0.5. The computed speeds and heads go through
  // RealText instead, since rounding them to six decimals could exceed the tolerance.
  comp.Set("IMPDIAM", std::to_string(D));
  comp.Set("ACTSHAFTSPEED", "3960");
  comp.Set("REFSHAFTSPEED", "3600");
  comp.Set("TIPSPEED", testing_support::RealText(U));
  comp.Set("TIPSPEEDREF", testing_support::RealText(Uref));
  comp.Set("HEADCOEF", "0.5");
  comp.Set("HEADCOEFREF", "0.5");
  comp.Set("ISENHEAD", testing_support::RealText(H));
  comp.Set("ISENHEADREF", testing_support::RealText(Href));
  comp.Set("FV_IN", testing_support::RealText(Q));
  comp.Set("FV_INREF", testing_support::RealText(Qref));
  // Checks the hand-made state itself before it is used: the head goes with the square of the
  // speed, and 1.1 squared is 1.21.
  EXPECT_NEAR(H / Href, 1.21, 1e-12);
  auto r = DirectResiduals(comp.curve);
  for (const char* label : {"KX_Eqn4", "KX_Eqn6", "KX_Eqn63", "KX_Eqn67", "KX_Eqn70", "KX_Eqn71"})
    EXPECT_NEAR(r.at(label), 0.0, 1e-9) << label;
  // Shows that the equation reacts to a wrong state and with which sign: head minus the fan law's
  // head is 1.2 - 1.21 = -0.01 times the reference head.
  comp.Set("ISENHEAD", testing_support::RealText(1.2 * Href));  // not the fan law's 1.21
  EXPECT_NEAR(DirectResiduals(comp.curve).at("KX_Eqn71"), -0.01 * Href, 1e-9);

  // Power x1.331 (exponent 3) and efficiency x1.1 (exponent 1).
  kvt::ResetSession();
  // A separate compressor, since power and polytropic efficiency need other options. The values
  // follow from the speed ratio of 1.1: 100 x 1.1^3 = 133.1 for power and 0.7 x 1.1 = 0.77 for
  // efficiency.
  Compressor power;
  power.Drive({{"PERFVAR", "Power"}, {"EFFVAR", "Polytropic"}});
  power.Set("ACTSHAFTSPEED", "3960");
  power.Set("REFSHAFTSPEED", "3600");
  power.Set("BPOWERREF", "100");
  power.Set("BPOWER", "133.1");
  power.Set("PEFFREF", "0.7");
  power.Set("PEFF", "0.77");
  auto p = DirectResiduals(power.curve);
  EXPECT_NEAR(p.at("KX_Eqn72"), 0.0, 1e-9);
  EXPECT_NEAR(p.at("KX_Eqn73"), 0.0, 1e-12);

  // Flow coefficient: Q = phi (60 N) D^3 and mass flow from molar flow.
  kvt::ResetSession();
  Compressor flow;
  // The shaft speed is not set here and keeps its default of 3600, which the flow below relies on:
  // 0.02 x 60 x 3600 x 0.5^3 = 540.
  flow.Drive({{"FLOWVAR", "Flow-Coeff"}});
  flow.Set("IMPDIAM", "0.5");
  flow.Set("FLOWCOEF", "0.02");
  flow.Set("FV_IN", testing_support::RealText(0.02 * 60 * 3600 * 0.125));
  EXPECT_NEAR(DirectResiduals(flow.curve).at("KX_Eqn3"), 0.0, 1e-9);
}
