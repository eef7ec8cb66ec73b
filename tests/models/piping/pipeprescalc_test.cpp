// Pressure-drop element: registration, assignments, the equations by the
// phases present (10, 9 or 8), the routine by block version, the mixture
// density by holdup correlation and the elevation drop. The friction and
// elevation drops are solved against python3-fluids in
// tests/reference/piping.cases.
#include "models/piping/pipeprescalc.h"

#include "held_drive.h"

using namespace testing_support;

namespace {

// Adds nothing to HostTest, so the tests that drive more than one element call kvt::ResetSession()
// themselves before each later one.
class PipePresCalcTest : public HostTest {};

TEST_F(PipePresCalcTest, MembersGlobalsExternalsAndAssignments) {
  KX_PIPEPRESCALC e(true, nullptr);
  const std::vector<std::string> names = MemberNames(e);
  // The count is asserted because the slice of 16 names would run past the end of a shorter list.
  // The order of the names between the 16th and the last is not checked.
  ASSERT_EQ(names.size(), 44u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 16),
            (std::vector<std::string>{"DPMAX", "DPMIN", "EPS", "GLOBALPDRIVEN", "UCF3", "UEC1", "ANGLE", "DIAM", "DX",
                                      "EFF", "FRICTYP", "HLDTYP", "PDRIVEN", "RELRUF", "VALIDPHASES", "BLOCKVERSION"}));
  EXPECT_EQ(names.back(), "VISMX");
  EXPECT_EQ(DescriptionOf(e, "DPMAX"), "Pressure drop upper limit (bar)");
  EXPECT_EQ(DescriptionOf(e, "DP_FRIC_C"), "-");
  EXPECT_EQ(DescriptionOf(e, "MWL"), "Liquid molar weights");
  HeldDrive<KX_PIPEPRESCALC> d;
  const std::vector<std::string> statements = d.Statements();
  ASSERT_EQ(statements.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(statements.begin() + 6, statements.end()),
            (std::vector<std::string>{
                "7 BLOCKVERSION := 13.2 (text)", "8 VOIDAGE.SPEC := Fixed (spec)", "9 VOIDAGE := 1 (double)",
                "10 DIA_PART.SPEC := Fixed (spec)", "11 SPHERICITY.SPEC := Fixed (spec)", "12 SPHERICITY := 1 (double)",
                "13 REYNO.LOWER := 0 (double)", "14 VEL.LOWER := 0 (double)", "15 VEL_GAS.LOWER := 0 (double)"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PipePresCalcTest, ThePhasesPresentGiveTenNineOrEightEquations) {
  // Each count is the size of first plus the eight labels common to all the cases: 2 + 8 = 10 for
  // Vapor-Only, 1 + 8 = 9 for Liquid-Only and 0 + 8 = 8 for Solid-Only. The lower-case row shows
  // that the phase names are matched without regard to case.
  const struct {
    const char* phases;
    int equations;
    std::vector<std::string> first;
  } cases[] = {
      {"Vapor-Only", 10, {"KX_Eqn1", "KX_Eqn2"}},
      {"vapor-only", 10, {"KX_Eqn1", "KX_Eqn2"}},
      {"Liquid-Only", 9, {"KX_Eqn3"}},
      {"Liquid-FreeWater", 9, {"KX_Eqn3"}},
      {"Vapor-Liquid", 10, {"KX_Eqn4", "KX_Eqn5"}},
      {"Vapor-Liquid-Liquid", 10, {"KX_Eqn4", "KX_Eqn5"}},
      {"Vapor-Liquid-FreeWater", 10, {"KX_Eqn4", "KX_Eqn5"}},
      {"Liquid-Liquid", 8, {}},
      {"Solid-Only", 8, {}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    HeldDrive<KX_PIPEPRESCALC> d(Settings{{"VALIDPHASES", c.phases}});
    EXPECT_EQ(d.Equations(), c.equations) << c.phases;
    std::vector<std::string> expected = c.first;
    // KX_Eqn8 is listed three times because one call of the routine gives three equations, all
    // sent under the same label.
    for (const char* l : {"KX_Eqn6", "KX_Eqn7", "KX_Eqn8", "KX_Eqn8", "KX_Eqn8", "KX_Eqn10", "KX_Eqn13", "KX_Eqn15"})
      expected.push_back(l);
    EXPECT_EQ(d.Labels(), expected) << c.phases;
    EXPECT_EQ(AllDiagnostics(), "") << c.phases;
  }
}

TEST_F(PipePresCalcTest, TheBlockVersionChoosesTheRoutine) {
  HeldDrive<KX_PIPEPRESCALC> old;
  EXPECT_EQ(old.Calls(), (std::vector<std::string>{"KX_Eqn8 g4 KXProc_PPIPINT site 153823480 mode 0 eq3",
                                                   "KX_Eqn10 g5 KXProc_PLIMIT site 153822712 mode 0 eq1"}));
  // Two phase equations, KX_Eqn6 and KX_Eqn7 fill indices 0 to 3, so index 4 is the routine's
  // first output and index 7, after its three, is the limited friction drop.
  EXPECT_EQ(old.Trees()[4],
            "KX_Eqn8 g4: ML_FAC - Tessaly.RQ55IF_SPPINT[1](DIAM, DX, EFF, ANGLE, RELRUF, VEL, P_OUT, "
            "LFVOL, RHOML, RHOMV, SIGMA1, VISL, VISG, HLDTYP, FRICTYP)");
  EXPECT_EQ(old.Trees()[7], "KX_Eqn10 g5: DP_FR - Ostrel.RQ55IF_splimit[1](DP_FRIC_C, DPMIN, DPMAX)");
  kvt::ResetSession();
  HeldDrive<KX_PIPEPRESCALC> bed(Settings{{"BLOCKVERSION", "20.1"}});
  EXPECT_EQ(bed.Calls()[0], "KX_Eqn9 g4 KXProc_PPIPINT3 site 153821624 mode 0 eq3");
  // Index 6 is the third of the routine's outputs, hence [3]; this routine also takes VOIDAGE,
  // DIA_PART and SPHERICITY between RELRUF and VEL.
  EXPECT_EQ(bed.Trees()[6],
            "KX_Eqn9 g4: DP_ACC - Tessaly.RQ55IF_SPPINT3[3](DIAM, DX, EFF, ANGLE, RELRUF, VOIDAGE, "
            "DIA_PART, SPHERICITY, VEL, P_OUT, LFVOL, RHOML, RHOMV, SIGMA1, VISL, "
            "VISG, HLDTYP, FRICTYP)");
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(PipePresCalcTest, MixtureDensityAndElevationDropByHoldupCorrelation) {
  HeldDrive<KX_PIPEPRESCALC> lm(Settings{{"HLDTYP", "Lockhart-Martinelli"}});
  const std::vector<std::string> trees = lm.Trees();
  // Trees() lists both branches of this condition, but Equations() counts one of them, which keeps
  // the total at 10.
  EXPECT_EQ(lm.report.conditions, 1);
  // Codes stand before their operands: 19 adds, 20 subtracts, 21 multiplies and 22 divides.
  // KX_Eqn11 thus reads RHOM - (LFVOL RHOML + (1 - LFVOL) RHOMV); LFVOL 0.2, RHOML 800 and RHOMV
  // 10 give 160 + 8 = 168. KX_Eqn12 is the same with ML_FAC in place of LFVOL.
  EXPECT_EQ(Group(trees, 6), (std::vector<std::string>{
                                 "KX_Eqn11 g6: 20 RHOM 19 21 LFVOL RHOML 21 20 1(int) LFVOL RHOMV",
                                 "KX_Eqn12 g6: 20 RHOM 19 21 ML_FAC RHOML 21 20 1(int) ML_FAC RHOMV",
                             }));
  EXPECT_EQ(Group(trees, 7),
            (std::vector<std::string>{"KX_Eqn15 g7: 20 DP_ELV 22 21 21 DX UEC1 21 RHOM 26 ANGLE UCF3"}));
  // The THEN branch holds while the routine's holdup is below the liquid
  // volume fraction: the density never takes a holdup below it.
  EXPECT_EQ(lm.Equations(), 10);
  kvt::ResetSession();
  HeldDrive<KX_PIPEPRESCALC> slack(Settings{{"HLDTYP", "Slack"}});
  // A residual made of DP_ELV alone holds the elevation drop at zero, and the density needs no
  // condition here.
  EXPECT_EQ(Group(slack.Trees(), 7), (std::vector<std::string>{"KX_Eqn14 g7: 1 DP_ELV"}));
  EXPECT_EQ(Group(slack.Trees(), 6)[0].substr(0, 9), "KX_Eqn13 ");
  EXPECT_EQ(slack.report.conditions, 0);
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace
