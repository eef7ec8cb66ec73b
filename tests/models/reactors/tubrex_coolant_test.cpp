// Cell-based coolant: members and option types, index sets by coolant
// phase, the equations under each flow arrangement and temperature
// difference, and the coolant temperature profile solved against the closed
// form for a constant process temperature.
#include "models/reactors/tubrex_coolant.h"

#include <algorithm>
#include <cmath>

#include "test_support.h"

using namespace testing_support;

namespace {

class TubrexCoolantTest : public HostTest {};

TEST_F(TubrexCoolantTest, RegistersFortyTwoMembersAndItsOwnOptionTypes) {
  KX_TUBREX_COOLANT m(true, nullptr);
  const auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 42u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 9),
            (std::vector<std::string>{"EPS", "P_MIN", "PI", "UCF1", "UCF12", "UCF13", "UCF3", "UCF6", "CVALIDPHASES"}));
  EXPECT_EQ(std::vector<std::string>(names.end() - 8, names.end()),
            (std::vector<std::string>{"KX_PVAP_SET1", "PVAP", "KX_PLIQ_SET1", "PLIQ", "KX_PFLASH2_SET1", "PFLASH2",
                                      "KX_PFLASH3_SET1", "PFLASH3"}));
  EXPECT_EQ(m.IN_C.RegisteredDirection(), KX_DirInput);
  EXPECT_EQ(m.OUT_C.RegisteredDirection(), KX_DirOutput);
  EXPECT_EQ(DescriptionOf(m, "P_MIN"), "Pressure lower limit (bar)");
  EXPECT_EQ(DescriptionOf(m, "TEMPDIFFMODEL"), "Temperature difference driving force model");
  EXPECT_STREQ(m.CTYPE.v(), "Adiabatic");
  EXPECT_EQ(m.CTYPE.VALID().v().Strings(),
            (std::vector<std::string>{"Adiabatic", "Co-Cool", "Counter-Cool", "TCool-Spec"}));
  EXPECT_STREQ(m.TEMPDIFFMODEL.v(), "Point");
  EXPECT_EQ(m.TEMPDIFFMODEL.VALID().v().Strings(), (std::vector<std::string>{"LMTD", "Point"}));
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), "Model TUBREX_COOLANT\tV10");
}

// The property array CVALIDPHASES names (in any letter case) holds the nodes;
// the others none, except that NPTS 0 gives each the node 0, and a negative
// NPTS counts as 0 (it would give the others nodes 0 to -NPTS).
TEST_F(TubrexCoolantTest, PropertyArraysFollowTheCoolantPhase) {
  struct Case {
    const char* phases;
    int npts;
    std::vector<int> vap, liq, flash2, flash3;
  };
  const std::vector<int> none, zero{0}, five{0, 1, 2, 3, 4, 5};
  const std::vector<Case> cases = {
      {"Vapor-Liquid", 5, none, none, five, none},  {"vapor-only", 5, five, none, none, none},
      {"Liquid-Liquid", 5, none, none, none, none}, {"Vapor-Liquid", 0, zero, zero, zero, zero},
      {"Vapor-Liquid", -3, zero, zero, zero, zero},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_TUBREX_COOLANT> d(Settings{{"CVALIDPHASES", c.phases}, {"NPTS", std::to_string(c.npts)}});
    KX_TUBREX_COOLANT& m = *d.object;
    EXPECT_EQ(Elements(m.KX_PVAP_SET1.v()), c.vap) << c.phases;
    EXPECT_EQ(Elements(m.KX_PLIQ_SET1.v()), c.liq) << c.phases;
    EXPECT_EQ(Elements(m.KX_PFLASH2_SET1.v()), c.flash2) << c.phases;
    EXPECT_EQ(Elements(m.KX_PFLASH3_SET1.v()), c.flash3) << c.phases;
    EXPECT_EQ(m.NEND.v(), c.npts + 1);
    EXPECT_EQ(Elements(m.NPOINTS.v()).size(), static_cast<std::size_t>(std::max(c.npts, 0)));
  }
  EXPECT_EQ(CountStatement(16), 1);
  EXPECT_EQ((*Driven<KX_TUBREX_COOLANT>().object->PI).v(), 3.141593);
}

// Counter-current with three cells: coolant cell i takes the duty of process
// cell 4 - i, and process cell i faces the coolant node 4 - i.
TEST_F(TubrexCoolantTest, CounterCurrentMirrorsTheCells) {
  Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "3"}, {"CTYPE", "Counter-Cool"}});
  const auto trees = d.Trees();
  EXPECT_EQ(Group(trees, 2), (std::vector<std::string>{
                                 "KX_Eqn2 g2: 20 T_PROF(0) T(3)",
                                 "KX_Eqn2 g2: 20 T_PROF(1) T(2)",
                                 "KX_Eqn2 g2: 20 T_PROF(2) T(1)",
                                 "KX_Eqn3 g2: 20 T_PROF(3) IN_C.T",
                             }));
  EXPECT_EQ(Group(trees, 7), (std::vector<std::string>{
                                 "KX_Eqn10 g7: 19 20 H(0) H(1) H_DIFF(3)",
                                 "KX_Eqn11 g7: H_DIFF(3) - Ostrel.RQ55IF_spdivi[1](Q(3), IN_C.F)",
                                 "KX_Eqn10 g7: 19 20 H(1) H(2) H_DIFF(2)",
                                 "KX_Eqn11 g7: H_DIFF(2) - Ostrel.RQ55IF_spdivi[1](Q(2), IN_C.F)",
                                 "KX_Eqn10 g7: 19 20 H(2) H(3) H_DIFF(1)",
                                 "KX_Eqn11 g7: H_DIFF(1) - Ostrel.RQ55IF_spdivi[1](Q(1), IN_C.F)",
                             }));
  EXPECT_EQ(Group(trees, 8), (std::vector<std::string>{
                                 "KX_Eqn15 g8: 19 LMTD(1) 20 T(3) T_CELL(1)",
                                 "KX_Eqn15 g8: 19 LMTD(2) 20 T(2) T_CELL(2)",
                                 "KX_Eqn15 g8: 19 LMTD(3) 20 T(1) T_CELL(3)",
                             }));
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(TubrexCoolantTest, LogMeanCallsPairTheCoolantCellFacingEachProcessCell) {
  struct Case {
    const char* ctype;
    std::vector<std::string> group8;
  };
  const std::vector<Case> cases = {
      {"Co-Cool",
       {"KX_Eqn16 g8: LMTD(1) - Ostrel.RQ55IF_splmtd[1](T(0), T_CELL(0), T(1), T_CELL(1), Cocurrent)",
        "KX_Eqn16 g8: LMTD(2) - Ostrel.RQ55IF_splmtd[1](T(1), T_CELL(1), T(2), T_CELL(2), Cocurrent)"}},
      {"Counter-Cool",
       {"KX_Eqn14 g8: LMTD(1) - Ostrel.RQ55IF_splmtd[1](T(1), T_CELL(0), T(2), T_CELL(1), Countercurrent)",
        "KX_Eqn14 g8: LMTD(2) - Ostrel.RQ55IF_splmtd[1](T(0), T_CELL(1), T(1), T_CELL(2), Countercurrent)"}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "2"}, {"CTYPE", c.ctype}, {"TEMPDIFFMODEL", "LMTD"}});
    EXPECT_EQ(Group(d.Trees(), 8), c.group8) << c.ctype;
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// A cell NEND - i facing a process cell, or the node before a cell of a
// user's NPOINTS, beyond the integer range is no cell or node there can be:
// each statement that reads it is left out, reported, and the cell's other
// statements are sent (the division reads the facing cell alone, never the
// node before), never a statement on the range's end instead.
TEST_F(TubrexCoolantTest, ACellOrNodeBeyondTheIntegerRangeLeavesOutOnlyTheStatementsThatReadIt) {
  const std::string leftOut =
      " lies outside the integer range, where no set element can be: the statements on it are left out";
  const std::string divide = " - Ostrel.RQ55IF_spdivi[1](";
  const struct {
    Settings settings;
    std::vector<std::string> group7, group8;
    std::string reported;
  } cases[] = {
      {{{"NPTS", "2"}, {"NPOINTS", "-2147483648,1,2"}, {"CTYPE", "Co-Cool"}},
       {"KX_Eqn13 g7: H_DIFF(-2147483648)" + divide + "Q(-2147483648), IN_C.F)",
        "KX_Eqn12 g7: 19 20 H(0) H(1) H_DIFF(1)", "KX_Eqn13 g7: H_DIFF(1)" + divide + "Q(1), IN_C.F)",
        "KX_Eqn12 g7: 19 20 H(1) H(2) H_DIFF(2)", "KX_Eqn13 g7: H_DIFF(2)" + divide + "Q(2), IN_C.F)"},
       {"KX_Eqn17 g8: 19 LMTD(-2147483648) 20 T(-2147483648) T_CELL(-2147483648)",
        "KX_Eqn17 g8: 19 LMTD(1) 20 T(1) T_CELL(1)", "KX_Eqn17 g8: 19 LMTD(2) 20 T(2) T_CELL(2)"},
       "B1: the node before a cell of NPOINTS = -2147483648 - 1 = -2147483649" + leftOut},
      {{{"NPTS", "3"}, {"CTYPE", "Counter-Cool"}, {"NEND", "-2147483648"}},
       {},
       {},
       "B1: the cell facing a process cell, NEND - i = -2147483648 - 1 = -2147483649" + leftOut},
      {{{"NPTS", "3"}, {"CTYPE", "Counter-Cool"}, {"NEND", "-2147483647"}},
       {"KX_Eqn10 g7: 19 20 H(0) H(1) H_DIFF(-2147483648)",
        "KX_Eqn11 g7: H_DIFF(-2147483648)" + divide + "Q(-2147483648), IN_C.F)"},
       {"KX_Eqn15 g8: 19 LMTD(1) 20 T(-2147483648) T_CELL(1)"},
       "B1: the cell facing a process cell, NEND - i = -2147483647 - 2 = -2147483649" + leftOut},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Driven<KX_TUBREX_COOLANT> d(c.settings);
    const auto trees = d.Trees();
    EXPECT_EQ(Group(trees, 7), c.group7) << c.reported;
    EXPECT_EQ(Group(trees, 8), c.group8) << c.reported;
    EXPECT_TRUE(Diagnosed(c.reported)) << AllDiagnostics();
  }
}

// "Adiabatic" and "TCool-Spec" send no profile, balance or difference; the
// duty, the binding and the pressures stay. NPTS 1 leaves group 14 empty.
TEST_F(TubrexCoolantTest, CoolingTypesWithoutACoolantBalanceKeepTheRest) {
  for (const char* ctype : {"Adiabatic", "TCool-Spec"}) {
    kvt::ResetSession();
    Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "1"}, {"CTYPE", ctype}});
    const auto trees = d.Trees();
    for (int g : {2, 7, 8, 14}) EXPECT_TRUE(Group(trees, g).empty()) << ctype << " g" << g;
    EXPECT_EQ(Labels(*d.object),
              (std::vector<std::string>{"KX_Eqn1", "KX_Eqn6", "KX_Eqn7", "KX_Eqn8", "KX_Eqn18", "KX_Eqn29", "KX_Eqn30",
                                        "KX_Eqn32", "KX_Eqn29", "KX_Eqn30", "KX_Eqn32", "KX_Eqn33", "KX_Eqn39",
                                        "KX_Eqn40", "KX_Eqn41", "KX_Eqn45", "KX_Eqn46", "KX_Eqn47", "KX_Eqn48"}))
        << ctype;
  }
}

// "Vapor-Liquid" with NPTS 2 and two shared components: 3 x (3 + 2) + 1.
TEST_F(TubrexCoolantTest, VapourLiquidBindingSendsFourEquationsAndTheCompositionPerNode) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
  Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "2"}, {"CVALIDPHASES", "Vapor-Liquid"}});
  const auto g10 = Group(d.Trees(), 10);
  EXPECT_EQ(g10.size(), 16u);
  EXPECT_EQ(g10.back(),
            "KX_Eqn33 g10: 20 1 21 RHO 19 22 PFLASH2(2).VF PFLASH2(2).RHOV 22 PFLASH2(2).LF PFLASH2(2).RHOL");
  EXPECT_EQ(g10[2], "KX_Eqn31 g10: 20 PFLASH2(0).Z(METHANOL) IN_C.Z(METHANOL)");
  EXPECT_EQ(AllDiagnostics(), "");
}

// The log-mean call of a cell whose ends differ by 8 and 1 holds at the
// exact log mean (8 - 1) / ln 8 = 3.3662884287 (python3
// tests/reference/tubrex_references.py lmtd 8 1), not at the cube-root
// approximation 3.375 the same script prints.
TEST_F(TubrexCoolantTest, LogMeanOfEightAndOneIsTheExactValue) {
  Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "1"}, {"CTYPE", "Co-Cool"}, {"TEMPDIFFMODEL", "LMTD"}});
  KX_TUBREX_COOLANT& m = *d.object;
  (*m.T)(0).SetNumericValue(20);
  (*m.T_CELL)(0).SetNumericValue(28);
  (*m.T)(1).SetNumericValue(30);
  (*m.T_CELL)(1).SetNumericValue(31);
  auto residual = [&] {
    for (const auto& r : m.EvaluateResiduals())
      if (r.label.find("KX_Eqn16") == 0) return r.value;
    ADD_FAILURE() << "no log-mean equation";
    return 1e300;
  };
  (*m.LMTD)(1).SetNumericValue(3.3662884287);
  EXPECT_NEAR(residual(), 0.0, 1e-9);
  (*m.LMTD)(1).SetNumericValue(3.375);
  EXPECT_NEAR(residual(), 3.375 - 3.3662884287, 1e-9);
}

// Without a cell the cell length and the pressure share would divide by zero
// and P(1) lie outside NRANGE: nothing is sent.
TEST_F(TubrexCoolantTest, NoCellsSendsNothing) {
  Driven<KX_TUBREX_COOLANT> d(Settings{{"NPTS", "0"}, {"CTYPE", "Co-Cool"}, {"CVALIDPHASES", "Liquid-Only"}});
  EXPECT_EQ(d.Equations(), 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace
