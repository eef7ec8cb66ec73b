// The pump performance curve: its members and their registration, its
// assignments (defaults, table sizes, the built-in dimensionless curve), the
// equations each option combination sends with their groups and call sites,
// and the curve and affinity-law equations checked at hand-calculated
// states with stand-in routines for the curve and the limiter.
#include "models/machines/pumpperfcurve.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/curve_procedures.h"
#include "test_support.h"

namespace {

using testing_support::HostTest;

// The pump the curve belongs to: it holds the six variables the curve's
// external members stand for, and the curve itself under the name "CURVE".
struct Pump {
  KX_GENERICMODEL holder{true, nullptr};
  KX_POWER BPOWER{true};
  KX_FLOW_MOL F_IN{true};
  KX_FLOW_VOL FV_IN{true};
  KX_PRESSURE P{true};
  KX_PRESS_DIFF PDIFF{true};
  KX_POS_LARGE PRATIO{true};
  KX_PUMPPERFCURVE curve{true, nullptr};

  Pump() {
    Reg(BPOWER, "BPOWER");
    Reg(F_IN, "F_IN");
    Reg(FV_IN, "FV_IN");
    Reg(P, "P");
    Reg(PDIFF, "PDIFF");
    Reg(PRATIO, "PRATIO");
    Reg(curve, "CURVE");
  }
  void Reg(KX_Type& m, const char* name) { m.AddProperty(&holder, name, nullptr, KX_DirNone, false); }

  // Drives the pump; settings name the curve's members without "CURVE.".
  kvt::DriveReport Drive(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    kvt::DriveOptions o;
    for (const auto& s : settings) o.settings.emplace_back("CURVE." + s.first, s.second);
    return kvt::Drive(holder, "PUMP", o);
  }
  // Sets a member of the curve at the user's level after the drive.
  void Set(const std::string& path, const std::string& value) {
    std::string error;
    EXPECT_TRUE(kvt::ApplySetting(holder, "CURVE." + path, value, error)) << path << ": " << error;
  }
};

// The labels sent by the curve with their group offsets, "KX_Eqn8@3".
std::vector<std::string> SentLabels(const KX_PUMPPERFCURVE& c) {
  std::vector<std::string> out;
  for (const auto& e : c.SentEquations()) out.push_back(e.label + "@" + std::to_string(e.group - c.m_kx.groupBase));
  return out;
}

}  // namespace

// ---------------------------------------------------------------- members

TEST_F(HostTest, PumpCurveRegistersItsMembersInOrder) {
  KX_PUMPPERFCURVE c(true, nullptr);
  const auto& m = c.Properties();
  ASSERT_EQ(m.size(), 147u);
  // Global links first, the version first of them; then the externals;
  // every table after its two internal index sets.
  const char* const first[] = {"VQVERSION", "GLOBALPDRIVEN", "PI",     "UCF1",        "BPOWER", "F_IN", "FV_IN",
                               "P",         "PDIFF",         "PRATIO", "BLOCKVERSION"};
  for (std::size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(m[i]->Name(), first[i]) << i;
  const std::map<int, std::string> positions = {
      {21, "NCURVES"},
      {35, "CSPEED"},
      {36, "KX_VOLFLOWTAB_SET1"},
      {37, "KX_VOLFLOWTAB_SET2"},
      {38, "VOLFLOWTAB"},
      {80, "EFFTAB"},
      {83, "COEFP"},
      {86, "COEFE"},
      {87, "SCALEH"},
      {108, "NPOINTD"},
      {109, "KX_VOLFLOWR_SET1"},
      {110, "VOLFLOWR"},
      {114, "EFFR"},
      {115, "FV_INU"},
      {147, "EFFMAX"},
  };
  for (const auto& p : positions) EXPECT_EQ(m[static_cast<std::size_t>(p.first - 1)]->Name(), p.second) << p.first;
  for (KX_Containable* x : m) {
    EXPECT_EQ(x->Owner(), &c) << x->Name();
    EXPECT_EQ(x->RegisteredDirection(), KX_DirNone) << x->Name();
  }

  auto described = [&](const char* name) {
    for (KX_Containable* x : m)
      if (x->Name() == name) return x->HasDescription() ? x->Description() : std::string("(none)");
    return std::string("(absent)");
  };
  EXPECT_EQ(described("GLOBALPDRIVEN"), "Simulation is pressure driven");
  EXPECT_EQ(described("VQVERSION"), "(none)");
  EXPECT_EQ(described("INTERPOLATIONMETH"), "Interpolation method ");  // trailing blank kept
  EXPECT_EQ(described("NPT"), "Number of points per performance curve");
  EXPECT_EQ(described("VOLFLOWTABE"), "Inlet volume flow values");
  EXPECT_EQ(described("KX_EFFTAB_SET1"), "(none)");
  EXPECT_EQ(described("HEADCOEFREF"), "Head coefficient at reference speed");

  // Built inside a container: every member is registered under it.
  KX_GENERICMODEL holder(true, nullptr);
  KX_PUMPPERFCURVE inside(true, &holder);
  for (KX_Containable* x : inside.Properties()) EXPECT_EQ(x->Owner(), &holder) << x->Name();
  KX_PUMPPERFCURVE bare(false, &holder);
  EXPECT_TRUE(bare.Properties().empty());
  EXPECT_EQ(bare.m_kx.container, &holder);
}

TEST_F(HostTest, PumpCurveIdentityAndOptionTypes) {
  KX_PUMPPERFCURVE c(true, nullptr);
  EXPECT_STREQ(KX_PUMPPERFCURVE::KX_ContainerId(), "Model PUMPPERFCURVE\tV10");
  EXPECT_STREQ(c.KX_DefaultDESCRIPTION(), "Model PUMPPERFCURVE\tV10");
  EXPECT_TRUE(c.ContainerDerivesFrom("model pumpperfcurve\tv10"));
  EXPECT_FALSE(c.ContainerDerivesFrom("Model PUMPPERFCURVE"));
  EXPECT_FALSE(c.ContainerDerivesFrom("PUMPPERFCURVE"));
  EXPECT_EQ(c.Residuals(nullptr, 0, 0), 0);
  EXPECT_EQ(c.Jacobian(nullptr, 0, 0), 0);

  struct Case {
    KX_STRINGPARAMETER* option;
    const char* defaultText;
    std::vector<std::string> valid;
  };
  const Case cases[] = {
      {&c.CURVEFORMAT, "Tabular data", {"Polynomials", "Tabular data"}},
      {&c.PERFVAR, "Head", {"Dis-Pressure", "Head", "Head-Coef", "None", "Power", "Pres-Change", "Pres-Ratio"}},
      {&c.EFFVAR, "Calculated", {"Calculated", "None"}},
      {&c.FLOWVAR, "Vol-Flow", {"Flow-Coef", "Mass-Flow", "Vol-Flow", "Vol-Flow/N"}},
      {&c.INTERPOLATIONMETH, "Hermite", {"Harwell", "Hermite", "Linear"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.defaultText);
    EXPECT_EQ(k.option->VALID().v().Strings(), k.valid);
    EXPECT_STREQ(k.option->v(), k.defaultText);
    // One default object per type.
    EXPECT_EQ(&k.option->KX_DefaultVALID(), &k.option->KX_DefaultVALID());
  }
  KX_FLOWVARTYPE_PUMPPERFCURVE other(true);
  EXPECT_EQ(&other.KX_DefaultVALUE(), &c.FLOWVAR.KX_DefaultVALUE());
}

// ---------------------------------------------------------------- assignments

TEST_F(HostTest, PumpCurveDefaultsSizeTheTablesAndFillTheBuiltInCurve) {
  Pump pump;
  pump.Drive({{"HEAD", "40.0"}, {"EFF", "0.8"}});
  EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
  const auto a = testing_support::LastAssignments("PUMP.CURVE.");
  KX_PUMPPERFCURVE& c = pump.curve;

  // Globals in registration order, then the version of this type.
  EXPECT_EQ(a.at("VQVERSION").first, 1);
  EXPECT_EQ(a.at("GLOBALPDRIVEN").first, 2);
  EXPECT_EQ(a.at("PI").first, 3);
  EXPECT_EQ(a.at("UCF1").first, 4);
  EXPECT_EQ(a.at("VQVERSION").second, "10.2");
  EXPECT_EQ(a.at("GLOBALPDRIVEN").second, "false");
  EXPECT_DOUBLE_EQ((*c.PI).v(), 3.141593);
  EXPECT_EQ(a.at("LATESTVERSION").first, 43);
  EXPECT_DOUBLE_EQ(c.LATESTVERSION.v(), 11.0);  // max(atoi("10.2"), atoi("11.1"))
  EXPECT_FALSE(c.PDRIVEN.v());
  EXPECT_STREQ(c.INTERPOLATIONMETH.v(), "Harwell");  // the model's default over its type's
  EXPECT_EQ(a.at("INTERPOLATIONMETH").first, 60);

  // Sizes: tabular curves, one curve of ten points.
  EXPECT_EQ(c.NCT.v(), 1);
  EXPECT_EQ(c.NPT.v(), 10);
  EXPECT_EQ(c.NPTE.v(), 10);
  EXPECT_EQ(c.NCP.v(), 1);
  EXPECT_EQ(a.at("NCT").first, 61);
  EXPECT_EQ(c.KX_VOLFLOWTAB_SET2.v().Integers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(c.KX_EFFTAB_SET1.v().Integers(), std::vector<int>{1});
  EXPECT_EQ(c.KX_COEFP_SET2.v().Integers(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.at("KX_COEFP_SET2").first, 36);
  EXPECT_EQ(a.at("KX_EFFR_SET1").first, 41);
  EXPECT_EQ(c.NCURVES.v().Integers(), std::vector<int>{1});
  EXPECT_EQ((*c.NPOINTS)(1).v(), 10);
  EXPECT_DOUBLE_EQ((*c.CSPEED)(1).v(), 3600.0);
  EXPECT_EQ((*c.CSPEED)(1).SPEC().v(), KX_FIXED);
  EXPECT_EQ(a.at("CSPEED(1).SPEC").first, 75);
  EXPECT_EQ((*c.HEADTAB)(1, 10).SPEC().v(), KX_FIXED);
  EXPECT_EQ(a.at("HEADTAB(1,10).SPEC").first, 80);
  EXPECT_EQ(a.at("COEFE(1,4).SPEC").first, 92);
  EXPECT_EQ(c.REFSHAFTSPEED.SPEC().v(), KX_FIXED);
  EXPECT_NE(c.ACTSHAFTSPEED.SPEC().v(), KX_FIXED);
  EXPECT_DOUBLE_EQ(c.NS_BEP.v(), 5500.0);
  EXPECT_DOUBLE_EQ(c.HEADREF.UPPER().v(), 1e30);

  // The built-in curve: point 7 is the present operating point.
  EXPECT_DOUBLE_EQ((*c.HEADR)(1).v(), 1.25);
  EXPECT_EQ(a.at("HEADR(1)").first, 112);
  EXPECT_EQ(a.at("EFFR(10)").first, 131);
  const double fv = pump.FV_IN.v();
  EXPECT_DOUBLE_EQ((*c.VOLFLOWTAB)(1, 7).v(), 1.0 * fv);
  EXPECT_DOUBLE_EQ((*c.VOLFLOWTAB)(1, 10).v(), 1.4167 * fv);
  EXPECT_DOUBLE_EQ((*c.HEADTAB)(1, 1).v(), 1.25 * 40.0);
  EXPECT_DOUBLE_EQ((*c.HEADTAB)(1, 9).v(), 0.49 * 40.0);
  EXPECT_DOUBLE_EQ((*c.EFFTAB)(1, 6).v(), 0.975 * 0.8);
  EXPECT_EQ(a.at("HEADTAB(1,9)").first, 133);
  // Version 11: the efficiency flows are the performance flows, copied.
  EXPECT_EQ(a.at("VOLFLOWTABE(1,3)").first, 136);
  EXPECT_DOUBLE_EQ((*c.VOLFLOWTABE)(1, 3).v(), (*c.VOLFLOWTAB)(1, 3).v());
  EXPECT_FALSE((testing_support::CountStatement(134) > 0));

  // Range limits from the variables' bounds.
  EXPECT_DOUBLE_EQ(c.FVMIN.v(), 1e-5);
  EXPECT_DOUBLE_EQ(c.FVMAX.v(), pump.FV_IN.UPPER().v());
  EXPECT_DOUBLE_EQ(c.PRESSMAX.v(), pump.P.UPPER().v());
  EXPECT_DOUBLE_EQ(c.HEADMAX.v(), c.HEAD.UPPER().v());
  EXPECT_EQ(a.at("EFFMAX").first, 161);
  EXPECT_DOUBLE_EQ(c.EFFMAX.v(), 1.0);
}

TEST_F(HostTest, PumpCurveShapesFollowTheOptions) {
  {
    SCOPED_TRACE("polynomials of three curves");
    Pump pump;
    pump.Drive({{"CURVEFORMAT", "Polynomials"}, {"NCURVE", "3"}});
    EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
    KX_PUMPPERFCURVE& c = pump.curve;
    EXPECT_EQ(c.NCP.v(), 3);
    EXPECT_EQ(c.NCT.v(), 1);
    EXPECT_EQ(c.NPT.v(), 1);
    EXPECT_EQ(c.KX_COEFE_SET1.v().Integers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.KX_HEADTAB_SET2.v().Integers(), std::vector<int>{1});
    EXPECT_EQ(c.NCURVES.v().Integers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((*c.COEFP)(3, 4).SPEC().v(), KX_FIXED);
    for (int s = 102; s <= 139; ++s) EXPECT_FALSE((testing_support::CountStatement(s) > 0)) << s;
  }
  {
    SCOPED_TRACE("five points take five points of the built-in curve; mass flow copies its table");
    kvt::ResetSession();
    Pump pump;
    pump.Drive({{"NPOINT", "5"}});
    EXPECT_EQ(pump.curve.KX_HEADTAB_SET2.v().Integers(), (std::vector<int>{1, 2, 3, 4, 5}));
    auto a = testing_support::LastAssignments("PUMP.CURVE.");
    EXPECT_EQ(a.count("HEADTAB(1,5)"), 1u);
    EXPECT_EQ(a.count("HEADTAB(1,6)"), 0u);
    EXPECT_EQ(a.at("VOLFLOWR(10)").first, 111);  // all ten points of the curve itself
  }
  {
    SCOPED_TRACE("mass flow");
    kvt::ResetSession();
    Pump pump;
    pump.Drive({{"FLOWVAR", "Mass-Flow"}});
    EXPECT_FALSE((testing_support::CountStatement(132) > 0));
    EXPECT_TRUE((testing_support::CountStatement(137) > 0));
    EXPECT_FALSE((testing_support::CountStatement(136) > 0));
  }
  {
    SCOPED_TRACE("a flowsheet at version 12");
    kvt::ResetSession();
    Pump pump;
    pump.Drive();
    KX_Value newer("12.0", 1u, 1000u, 0);
    (*pump.curve.VQVERSION).Assign(&newer);
    kvt::ClearAssignments();
    pump.curve.ExecuteAssignments(90, 1);
    EXPECT_DOUBLE_EQ(pump.curve.LATESTVERSION.v(), 12.0);
    EXPECT_TRUE((testing_support::CountStatement(134) > 0));
    for (int s = 136; s <= 139; ++s) EXPECT_FALSE((testing_support::CountStatement(s) > 0)) << s;
    EXPECT_DOUBLE_EQ((*pump.curve.VOLFLOWTABE)(1, 10).v(), 1.4167 * pump.FV_IN.v());
  }
}

TEST_F(HostTest, PumpCurveFirstCallOnANewObjectSkipsElementsItsSetsDoNotHoldYet) {
  // A single call on a new object: the sets are sized from the counts'
  // earlier values in pass 0, so the tables' elements are not addressed
  // (no element outside an array is touched) and pass 1 sizes the sets.
  Pump pump;
  KX_PUMPPERFCURVE& c = pump.curve;
  c.SetDims();
  c.ExecuteAssignments(100, 1);
  EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
  EXPECT_EQ(c.KX_HEADTAB_SET2.v().Integers().size(), 10u);
  const auto a = testing_support::LastAssignments("PUMP.CURVE.");
  for (const auto& x : a) EXPECT_EQ(x.first.find("HEADTAB("), std::string::npos) << x.first;
}

// ---------------------------------------------------------------- equations

TEST_F(HostTest, PumpCurveSendsTheEquationsItsOptionsSelect) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {{{"EXTRAPOLATEAFFL", "Yes"}},
       {"KX_Eqn8@3", "KX_Eqn11@3", "KX_Eqn12@3", "KX_Eqn43@3", "KX_Eqn44@3", "KX_Eqn114@4", "KX_Eqn116@4",
        "KX_Eqn121@4"}},
      {{{"EXTRAPOLATEAFFL", "Yes"}, {"PDRIVEN", "true"}},
       {"KX_Eqn8@3", "KX_Eqn9@3", "KX_Eqn10@3", "KX_Eqn43@3", "KX_Eqn44@3", "KX_Eqn114@4", "KX_Eqn116@4",
        "KX_Eqn121@4"}},
      {{}, {"KX_Eqn13@3", "KX_Eqn16@3", "KX_Eqn17@3", "KX_Eqn45@3", "KX_Eqn46@3"}},
      {{{"PDRIVEN", "true"}}, {"KX_Eqn13@3", "KX_Eqn14@3", "KX_Eqn15@3", "KX_Eqn45@3", "KX_Eqn46@3"}},
      {{{"FLOWVAR", "Flow-Coef"}, {"PERFVAR", "Head-Coef"}, {"EFFVAR", "None"}, {"PDRIVEN", "true"}},
       {"KX_Eqn3@1", "KX_Eqn4@1", "KX_Eqn5@1", "KX_Eqn6@2", "KX_Eqn7@2", "KX_Eqn105@3", "KX_Eqn106@3", "KX_Eqn107@3"}},
      {{{"FLOWVAR", "Vol-Flow/N"}, {"EFFVAR", "None"}, {"EXTRAPOLATEAFFL", "Yes"}}, {"KX_Eqn2@1", "KX_Eqn116@4"}},
      {{{"FLOWVAR", "MASS-FLOW"}, {"PERFVAR", "Power"}},
       {"KX_Eqn1@1", "KX_Eqn62@3", "KX_Eqn65@3", "KX_Eqn66@3", "KX_Eqn84@3", "KX_Eqn85@3"}},
      {{{"FLOWVAR", "Mass-Flow"}, {"PERFVAR", "Head-Coef"}, {"EXTRAPOLATEAFFL", "Yes"}},
       {"KX_Eqn1@1", "KX_Eqn6@2", "KX_Eqn7@2", "KX_Eqn82@3", "KX_Eqn83@3", "KX_Eqn115@4", "KX_Eqn117@4", "KX_Eqn118@4",
        "KX_Eqn119@4", "KX_Eqn121@4"}},
      {{{"PERFVAR", "Dis-Pressure"}, {"EXTRAPOLATEAFFL", "Yes"}},
       {"KX_Eqn28@3", "KX_Eqn31@3", "KX_Eqn32@3", "KX_Eqn43@3", "KX_Eqn44@3", "KX_Eqn114@4", "KX_Eqn121@4"}},
      {{{"PERFVAR", "Pres-Change"}, {"PDRIVEN", "true"}, {"EFFVAR", "None"}},
       {"KX_Eqn38@3", "KX_Eqn39@3", "KX_Eqn40@3"}},
      {{{"PERFVAR", "Pres-Ratio"}, {"FLOWVAR", "Mass-Flow"}, {"EFFVAR", "None"}},
       {"KX_Eqn1@1", "KX_Eqn72@3", "KX_Eqn75@3", "KX_Eqn76@3"}},
      {{{"PERFVAR", "Power"}, {"EXTRAPOLATEAFFL", "Yes"}, {"PDRIVEN", "true"}},
       {"KX_Eqn18@3", "KX_Eqn19@3", "KX_Eqn20@3", "KX_Eqn43@3", "KX_Eqn44@3", "KX_Eqn114@4", "KX_Eqn120@4",
        "KX_Eqn121@4"}},
      {{{"FLOWVAR", "Vol-Flow/N"}, {"PERFVAR", "Head-Coef"}, {"EXTRAPOLATEAFFL", "Yes"}},
       {"KX_Eqn2@1", "KX_Eqn6@2", "KX_Eqn7@2", "KX_Eqn86@3", "KX_Eqn89@3", "KX_Eqn90@3", "KX_Eqn96@3", "KX_Eqn97@3",
        "KX_Eqn117@4", "KX_Eqn118@4", "KX_Eqn119@4", "KX_Eqn121@4"}},
      {{{"FLOWVAR", "Flow-Coef"}, {"PERFVAR", "Head-Coef"}, {"EXTRAPOLATEAFFL", "Yes"}},
       {"KX_Eqn3@1", "KX_Eqn4@1", "KX_Eqn5@1", "KX_Eqn6@2", "KX_Eqn7@2", "KX_Eqn100@3", "KX_Eqn103@3", "KX_Eqn104@3",
        "KX_Eqn110@3", "KX_Eqn111@3", "KX_Eqn117@4", "KX_Eqn118@4", "KX_Eqn119@4", "KX_Eqn121@4"}},
      {{{"PERFVAR", "None"}, {"EFFVAR", "None"}}, {}},
  };
  for (const Case& k : cases) {
    std::string name;
    for (const auto& s : k.settings) name += s.first + "=" + s.second + " ";
    SCOPED_TRACE(name);
    kvt::ResetSession();
    Pump pump;
    auto report = pump.Drive(k.settings);
    EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
    KX_PUMPPERFCURVE& c = pump.curve;
    EXPECT_EQ(SentLabels(c), k.sent);
    EXPECT_EQ(c.m_kx.localEquations, static_cast<int>(k.sent.size()));
    // Every procedure call agrees with its call-site row (class, group,
    // number, flag, mode).
    int calls = 0;
    for (const auto& record : c.ProcedureCalls()) {
      ++calls;
      EXPECT_EQ(kx::CheckRecordedProcedureCall("KX_PUMPPERFCURVE", record, c.m_kx.groupBase), "") << record.label;
      EXPECT_EQ(record.equations, 1);
      if (auto* curve = dynamic_cast<KXProc_PPUMPCURVE*>(record.procedure)) {
        // Eight sizes: curves, curves, then the three tables.
        const int* d = curve->DimensionSizes();
        EXPECT_EQ(std::vector<int>(d, d + 8), (std::vector<int>{1, 1, c.NCT.v(), 10, c.NCT.v(), 10, c.NCP.v(), 4}))
            << record.label;
      }
    }
    int expectedCalls = 0;
    for (const std::string& l : k.sent)
      if (kx::FindProcedureCallSite("KX_PUMPPERFCURVE", l.substr(0, l.find('@')).c_str())) ++expectedCalls;
    EXPECT_EQ(calls, expectedCalls);
  }
}

TEST_F(HostTest, PumpCurveCallsAreCheckedAgainstTheirRows) {
  // The type's statements as it states them agree with the table; a wrong
  // number or group does not.
  EXPECT_EQ(kx::CheckProcedureCall("KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE",
                                   {3, 145496496, "KX_Eqn8", 0, KXProc_PPUMPCURVE::kModeValue}),
            "");
  EXPECT_EQ(kx::CheckProcedureCall("KX_PUMPPERFCURVE", "KXProc_PLIMIT",
                                   {3, 145510128, "KX_Eqn113", 0, KXProc_PLIMIT::kModeValue}),
            "");
  EXPECT_NE(kx::CheckProcedureCall("KX_PUMPPERFCURVE", "KXProc_PLIMIT", {3, 145510129, "KX_Eqn113", 0, 0}), "");
  EXPECT_NE(kx::CheckProcedureCall("KX_PUMPPERFCURVE", "KXProc_PLIMIT", {4, 145510128, "KX_Eqn113", 0, 0}), "");
  EXPECT_EQ(KXProc_PPUMPCURVE::kModeValue, 500);
  EXPECT_EQ(KXProc_PLIMIT::kModeValue, 0);
}

TEST_F(HostTest, PumpCurveTreesAreThoseTheTypeStates) {
  Pump pump;
  pump.Drive({{"FLOWVAR", "Flow-Coef"}, {"PERFVAR", "Head-Coef"}, {"EXTRAPOLATEAFFL", "Yes"}});
  std::map<std::string, std::string> text;
  for (const auto& e : pump.curve.SentEquations())
    if (!e.procedure) text[e.label] = kvt::PrintTree(e.tree);
  EXPECT_EQ(text["KX_Eqn3"],
            "PUMP.FV_IN / UCF1 - PUMP.CURVE.FLOWCOEF * PUMP.CURVE.TIPSPEED * PUMP.CURVE.DISTHROATAREA");
  EXPECT_EQ(text["KX_Eqn4"],
            "PUMP.CURVE.DISTHROATAREA - 0.25 * (PI * PUMP.CURVE.DISTHROATDIAM * PUMP.CURVE.DISTHROATDIAM)");
  EXPECT_EQ(text["KX_Eqn5"], "5500 * PUMP.CURVE.DISTHROATDIAM - PUMP.CURVE.IMPDIAM * PUMP.CURVE.NS_BEP");
  EXPECT_EQ(text["KX_Eqn6"], "60 * PUMP.CURVE.TIPSPEED - PUMP.CURVE.ACTSHAFTSPEED * PI * PUMP.CURVE.IMPDIAM");
  EXPECT_EQ(text["KX_Eqn7"], "PUMP.CURVE.HEAD - 0.001 * (PUMP.CURVE.HEADCOEF * sqr(PUMP.CURVE.TIPSPEED))");
  EXPECT_EQ(text["KX_Eqn104"], "PUMP.CURVE.FLOWCOEF - PUMP.CURVE.FLOWCOEFU");
  EXPECT_EQ(text["KX_Eqn119"],
            "PUMP.CURVE.HEAD - (PUMP.CURVE.ACTSHAFTSPEED / PUMP.CURVE.REFSHAFTSPEED) ^ PUMP.CURVE.AFFEH * "
            "PUMP.CURVE.HEADREF");
  // Integer and real constants are kept apart: 5500 and 60 are ints, 0.25
  // and 0.001 reals.
  for (const auto& e : pump.curve.SentEquations()) {
    if (e.label != "KX_Eqn5") continue;
    ASSERT_GE(e.tree.size(), 3u);
    EXPECT_EQ(e.tree[0].op, 20);
    EXPECT_EQ(e.tree[1].op, 21);
    EXPECT_EQ(e.tree[2].kind, kvt::TreeNode::Int);
    EXPECT_EQ(e.tree[2].integer, 5500);
  }
}

// ---------------------------------------------------------------- values

namespace {

// Two head curves, at 3000 and 4000 rpm, of three points each.
void GiveTwoCurves(Pump& pump) {
  const double flows[2][3] = {{0.0, 10.0, 20.0}, {0.0, 12.0, 24.0}};
  const double heads[2][3] = {{100.0, 90.0, 60.0}, {160.0, 150.0, 110.0}};
  pump.Set("CSPEED(1)", "3000");
  pump.Set("CSPEED(2)", "4000");
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) {
      const std::string at = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
      pump.Set("VOLFLOWTAB" + at, std::to_string(flows[i - 1][j - 1]));
      pump.Set("HEADTAB" + at, std::to_string(heads[i - 1][j - 1]));
    }
}

std::map<std::string, double> Residuals(KX_PUMPPERFCURVE& c) {
  std::map<std::string, double> out;
  for (const auto& r : c.EvaluateResiduals()) {
    EXPECT_TRUE(r.ok) << r.label;
    out[r.label] = r.value;
  }
  return out;
}

}  // namespace

TEST_F(HostTest, PumpCurveReadsBetweenSpeedsAndCarriesTheHeadByTheAffinityLaws) {
  // The stand-in's curve routine, its curves read linearly in their flow
  // points and linearly between the speeds.
  const std::vector<std::pair<std::string, std::string>> shape = {
      {"NCURVE", "2"}, {"NPOINT", "3"}, {"EFFVAR", "None"}, {"INTERPOLATIONMETH", "Linear"}};

  {
    SCOPED_TRACE("at the operating speed, between the two curves");
    Pump pump;
    pump.Drive(shape);
    GiveTwoCurves(pump);
    // By hand: at 15 the 3000 rpm curve gives 90 + (60 - 90) * 5 / 10 = 75
    // and the 4000 rpm curve 150 + (110 - 150) * 3 / 12 = 140; at 3500 rpm
    // the head is halfway between, 107.5.
    pump.Set("ACTSHAFTSPEED", "3500");
    pump.Set("FV_INU", "15");
    KX_Value flow(15.0, 1u, 1000u, 0);
    pump.FV_IN.Assign(&flow);
    pump.Set("HEADU", "107.5");
    pump.Set("HEAD", "107.5");
    auto r = Residuals(pump.curve);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r["KX_Eqn13"], 0.0, 1e-9);  // curve: HEADU at flow 15, 3500 rpm
    EXPECT_NEAR(r["KX_Eqn16"], 0.0, 1e-9);  // head within 0 .. HEADMAX
    EXPECT_NEAR(r["KX_Eqn17"], 0.0, 1e-9);  // flow link
    pump.Set("HEADU", "110");
    EXPECT_NEAR(Residuals(pump.curve)["KX_Eqn13"], 2.5, 1e-9);
    // The head is held within its range: at 200 with an upper limit of 150
    // the limited head is 150.
    pump.Set("HEADU", "200");
    pump.Set("HEADMAX", "150");
    pump.Set("HEAD", "150");
    EXPECT_NEAR(Residuals(pump.curve)["KX_Eqn16"], 0.0, 1e-9);
  }
  {
    SCOPED_TRACE("read at the reference speed and carried to the operating speed");
    kvt::ResetSession();
    Pump pump;
    auto settings = shape;
    settings.emplace_back("EXTRAPOLATEAFFL", "Yes");
    pump.Drive(settings);
    GiveTwoCurves(pump);
    // By hand: at 4000 rpm (reference) and flow 15 the head is 140; the pump
    // runs at 3000 rpm, so its flow is 15 * 3000 / 4000 = 11.25 and its head
    // (3000 / 4000)^2 * 140 = 78.75.
    pump.Set("REFSHAFTSPEED", "4000");
    pump.Set("ACTSHAFTSPEED", "3000");
    pump.Set("FV_INU", "15");
    pump.Set("FV_INREF", "15");
    KX_Value flow(11.25, 1u, 1000u, 0);
    pump.FV_IN.Assign(&flow);
    pump.Set("HEADU", "140");
    pump.Set("HEADREF", "140");
    pump.Set("HEAD", "78.75");
    auto r = Residuals(pump.curve);
    EXPECT_EQ(r.size(), 5u);
    for (const char* label : {"KX_Eqn8", "KX_Eqn11", "KX_Eqn12", "KX_Eqn114", "KX_Eqn116"})
      EXPECT_NEAR(r[label], 0.0, 1e-9) << label;
    // A head exponent of 3 instead of 2 gives (3/4)^3 * 140 = 59.0625.
    pump.Set("AFFEH", "3");
    EXPECT_NEAR(Residuals(pump.curve)["KX_Eqn116"], 78.75 - 59.0625, 1e-9);
  }
}

TEST_F(HostTest, PumpCurveFlowCoefficientTakesTheHourlyFlowPerSecond) {
  // By hand: 90 m3/h is 0.025 m3/s; at 2900 rpm an impeller of 0.25 m has
  // the tip speed 2900 / 60 pi 0.25 m/s; a specific speed of 1100 gives the
  // throat 0.25 * 1100 / 5500 = 0.05 m across, of area pi / 4 0.05^2; the
  // flow coefficient is the flow per second over their product.
  Pump pump;
  pump.Drive({{"FLOWVAR", "Flow-Coef"}, {"PERFVAR", "Head-Coef"}});
  const double pi = (*pump.curve.PI).v(), flow = 90.0, speed = 2900.0, impeller = 0.25, ns = 1100.0;
  const double tip = speed / 60.0 * pi * impeller, throat = impeller * ns / 5500.0;
  const double area = 0.25 * pi * throat * throat, coefficient = flow / 3600.0 / (tip * area);
  KX_Value hourly(flow, 1u, 1000u, 0);
  pump.FV_IN.Assign(&hourly);
  const std::vector<std::pair<const char*, double>> state = {
      {"ACTSHAFTSPEED", speed},  {"IMPDIAM", impeller},   {"NS_BEP", ns},           {"TIPSPEED", tip},
      {"DISTHROATDIAM", throat}, {"DISTHROATAREA", area}, {"FLOWCOEF", coefficient}};
  for (const auto& [name, value] : state) pump.Set(name, testing_support::Number(value));
  for (const char* label : {"KX_Eqn3", "KX_Eqn4", "KX_Eqn5", "KX_Eqn6"})
    EXPECT_NEAR(testing_support::ResidualOf(pump.curve, label), 0.0, 1e-12) << label;
}

TEST_F(HostTest, PumpCurveRunsAtItsReferenceSpeedUnlessTold) {
  // No speed given: the pump runs at the speed its curves are read at, so
  // the affinity laws carry the reference flow, head and efficiency over as
  // they are.
  Pump pump;
  pump.Drive({{"EXTRAPOLATEAFFL", "Yes"}});
  KX_Value flow(15.0, 1u, 1000u, 0);
  pump.FV_IN.Assign(&flow);
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"FV_INREF", "15"}, {"HEAD", "100"}, {"HEADREF", "100"}, {"EFF", "0.7"}, {"EFFREF", "0.7"}})
    pump.Set(name, value);
  for (const char* label : {"KX_Eqn114", "KX_Eqn116", "KX_Eqn121"})
    EXPECT_NEAR(testing_support::ResidualOf(pump.curve, label), 0.0, 1e-12) << label;
}

TEST_F(HostTest, PumpCurveWithoutCurvesGivesEmptyArgumentsAndCopiesWhole) {
  // No curves: the curve and table arguments are sized 0 and hold no
  // element; the coefficients keep one polynomial of four positions.
  Pump pump;
  pump.Drive({{"NCURVE", "0"}, {"EFFVAR", "None"}});
  EXPECT_EQ(kvt::Diagnostics(), std::vector<std::string>{});
  KX_PUMPPERFCURVE& c = pump.curve;
  ASSERT_EQ(c.ProcedureCalls().size(), 2u);
  auto* call = dynamic_cast<KXProc_PPUMPCURVE*>(c.ProcedureCalls()[0].procedure);
  ASSERT_NE(call, nullptr);
  const int* d = call->DimensionSizes();
  EXPECT_EQ(std::vector<int>(d, d + 8), (std::vector<int>{0, 0, 0, 10, 0, 10, 1, 4}));

  // Copy-assignment copies every member and the four trailing fields.
  KX_PUMPPERFCURVE copy(true, nullptr);
  copy = c;
  EXPECT_EQ(copy.NCURVE.v(), 0);
  EXPECT_STREQ(copy.EFFVAR.v(), "None");
  EXPECT_EQ(copy.m_kx.groupBase, c.m_kx.groupBase);
  EXPECT_EQ(copy.m_kx.localEquations, c.m_kx.localEquations);
  EXPECT_EQ(copy.m_kx.localNonZeros, c.m_kx.localNonZeros);
  EXPECT_EQ(copy.m_kx.container, c.m_kx.container);
}

TEST_F(HostTest, BaseLibraryProcedureClassesHaveTheirCallersCounts) {
  struct Expected {
    const char* name;
    int inputs, outputs, sizes, level;
    bool list;
  };
  const Expected expected[] = {
      {"KXProc_PLIMIT", 3, 1, 0, 1, false},
      {"KXProc_PCOPY1", 1, 1, 0, 1, false},
      {"KXProc_PSOLMODE", 0, 1, 0, 1, false},
      {"KXProc_PPHASEFAC", 2, 1, 0, 1, false},
      {"KXProc_PLMTD", 5, 1, 0, 1, false},
      {"KXProc_PMOLWEIGHTS", 0, 1, 1, 2, true},
      {"KXProc_PMOLWEIGHTS_SEG", 0, 1, 1, 2, true},
      {"KXProc_PMOLWEIGHT", 1, 1, 1, 2, true},
      {"KXProc_PDENS_MOL_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PDENS_MOL_VAP", 3, 1, 1, 2, true},
      {"KXProc_PDENS_MOL_SOL", 3, 1, 1, 2, true},
      {"KXProc_PDENS_MASS_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PENTH_MOL_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PCP_MOL_VAP", 3, 1, 1, 2, true},
      {"KXProc_PCV_MOL_VAP", 3, 1, 1, 2, true},
      {"KXProc_PCP_MOL_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PVISC_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PVISC_VAP", 3, 1, 1, 2, true},
      {"KXProc_PCOND_LIQ", 3, 1, 1, 2, true},
      {"KXProc_PSURF_TENS", 3, 1, 1, 2, true},
      {"KXProc_PSURF_TENSY", 4, 1, 2, 2, true},
      {"KXProc_PACT_COEFF_LIQ", 3, 1, 2, 2, true},
      {"KXProc_PVAP_PRESSURES", 1, 1, 1, 2, true},
      {"KXProc_PKRXN_ELEC", 3, 1, 1, 2, true},
      {"KXProc_PFLASH3TV", 4, 8, 4, 2, true},
      {"KXProc_PCP_MOL_LIQP", 6, 1, 2, 2, true},
      {"KXProc_PDENS_MOL_LIQP", 6, 1, 2, 2, true},
      {"KXProc_PVISC_MOL_LIQP", 6, 1, 2, 2, true},
      {"KXProc_PDENS_MASS_NCSOLID", 7, 1, 9, 4, true},
      {"KXProc_PENTH_MASS_NCSOLID", 7, 1, 9, 4, true},
      {"KXProc_PDENS_MOL_CISOL", 3, 1, 1, 2, true},
      {"KXProc_PENTH_MOL_CISOL", 3, 1, 1, 2, true},
      {"KXProc_PREACTIONP_MOL", 6, 3, 9, 2, true},
      {"KXProc_PREACTIONPZN_MOL", 8, 5, 19, 2, true},
      {"KXProc_PREACTIONPIO_MOL", 7, 4, 17, 2, true},
  };
  const auto& classes = kx::BaseLibraryProcedureClasses();
  ASSERT_EQ(classes.size(), std::size(expected));
  for (std::size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_STREQ(classes[i].name, expected[i].name);
    EXPECT_EQ(classes[i].inputs, expected[i].inputs);
    EXPECT_EQ(classes[i].outputs, expected[i].outputs);
    EXPECT_EQ(classes[i].dimensionSizes, expected[i].sizes);
    EXPECT_EQ(classes[i].level, expected[i].level);
    EXPECT_EQ(classes[i].takesComponentList, expected[i].list);
  }
  // The limiter's one equation per call.
  KX_GENERICMODEL m(true, nullptr);
  KX_NOTYPE x(true), y(true);
  KX_REALPARAMETER lo(true), hi(true);
  KXProc_PLIMIT counting(true, 0);
  counting.Argument(x);
  counting.Argument(lo);
  counting.Argument(hi);
  counting.Argument(y);
  int count = 0;
  counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&m), 3, count);
  EXPECT_EQ(count, 1);
}
