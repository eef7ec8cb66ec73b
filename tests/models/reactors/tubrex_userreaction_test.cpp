// Plug-flow user kinetics: members and the phase-code option type, the
// cooling and phase codes the assignments hand the routine, the routine each
// flash and phase choice calls with its argument list, and the rate per unit
// volume.
#include "models/reactors/tubrex_userreaction.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class TubrexUserReactionTest : public HostTest {
 protected:
  std::unique_ptr<Driven<KX_TUBREX_USERREACTION>> Drive(const Settings& settings,
                                                        const std::vector<std::string>& components = {"A", "B", "C"}) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, components);
    return std::unique_ptr<Driven<KX_TUBREX_USERREACTION>>(new Driven<KX_TUBREX_USERREACTION>(settings));
  }
};

TEST_F(TubrexUserReactionTest, RegistersFiftyNineMembersAndAPhaseCodeValidOneToThree) {
  KX_TUBREX_USERREACTION m(true, nullptr);
  const auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 59u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"PI", "T_MAX", "T_MIN", "UCF1", "UOM"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 27, names.begin() + 36),
            (std::vector<std::string>{"KX_DBLKREAL_SET1", "DBLKREAL", "KX_DBLKINT_SET1", "DBLKINT", "KX_DRINT_SET1",
                                      "DRINT", "KX_DRREAL_SET1", "DRREAL", "F"}));
  EXPECT_EQ(names.back(), "NTUBE");
  EXPECT_EQ(DescriptionOf(m, "RXID"), "Quillon Plus block reaction ID");
  EXPECT_EQ(DescriptionOf(m, "NTUBE"), "-");
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), "Model TUBREX_USERREACTION\tV10");
  // NRTY: valid 1 to 3 as its property VALID, numbered ahead of the base's.
  EXPECT_EQ(m.NRTY.KX_VALIDValue().Integers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.NRTY.FindProperty("vAlId"), &m.NRTY.VALID());
  EXPECT_EQ(m.NRTY.FindPropertyById(1), &m.NRTY.VALID());
  EXPECT_EQ(m.NRTY.FindPropertyById(2), &m.NRTY.VALUE());
  EXPECT_EQ(m.NRTY.KX_DefaultVALUE(), nullptr);
}

TEST_F(TubrexUserReactionTest, AssignsGlobalsUserVectorsAndCoefficients) {
  auto d = Drive(Settings{{"NR", "2"}, {"NBREL", "3"}, {"NINT", "2"}});
  KX_TUBREX_USERREACTION& m = *d->object;
  EXPECT_EQ(AssignmentsOf(1), std::vector<std::string>{"PI=3.141593"});
  EXPECT_EQ(AssignmentsOf(4), std::vector<std::string>{"UCF1=3600"});
  EXPECT_EQ(Elements(m.KX_DBLKREAL_SET1.v()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Elements(m.KX_DBLKINT_SET1.v()), std::vector<int>{});
  EXPECT_EQ((*m.DRINT)(2).Spec(), KX_FIXED);
  EXPECT_EQ(CountStatement(18), 6);  // 3 components x 2 reactions
  EXPECT_EQ((*m.COEF)("C", 2).v(), 0.0);
  EXPECT_EQ((*m.COEF)("C", 2).Spec(), KX_FIXED);
  EXPECT_EQ(m.T.UPPER().v(), 9726.85);
  EXPECT_EQ(m.TCOOL.v(), 25.0);
  EXPECT_EQ(FormsOf(23), std::vector<std::string>{"int"});
  EXPECT_STREQ(m.VALIDPHASES.v(), "Vapor-Only");
  EXPECT_EQ(AllDiagnostics(), "");
}

// The routine's codes: the cooling type always, the phases of an open flash
// only; "TCool-Spec" is 8, not 5.
TEST_F(TubrexUserReactionTest, CoolingAndPhaseCodes) {
  struct Case {
    const char* ctype;
    const char* doflash;
    const char* phases;
    int nctype, ivalidphases;  // -1: not assigned
  };
  const std::vector<Case> cases = {
      {"counter-cool", "false", "Vapor-Only", 4, 1},     {"TCool-Spec", "false", "Liquid-Only", 8, 2},
      {"Adiabatic", "false", "Liquid-FreeWater", 2, 3},  {"T-Spec", "false", "Vapor-Liquid", 1, 4},
      {"Co-Cool", "false", "Vapor-Liquid-Liquid", 3, 5}, {"Co-Cool", "false", "Vapor-Liquid-FreeWater", 3, 5},
      {"TCool-Prof", "true", "Vapor-Liquid", -1, -1},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    // The user's phases win over statement 11's default.
    auto d = Drive(Settings{{"CTYPE", c.ctype}, {"DOFLASH", c.doflash}, {"VALIDPHASES", c.phases}});
    EXPECT_EQ(CountStatement(24) + CountStatement(25) + CountStatement(26) + CountStatement(27) + CountStatement(28),
              c.nctype < 0 ? 0 : 1)
        << c.ctype;
    if (c.nctype > 0) {
      EXPECT_EQ(d->object->NCTYPE.v(), c.nctype) << c.ctype;
    }
    if (c.ivalidphases > 0) {
      EXPECT_EQ(d->object->IVALIDPHASES.v(), c.ivalidphases) << c.phases;
    } else {
      for (int k = 29; k <= 33; ++k) EXPECT_EQ(CountStatement(k), 0) << c.phases;
    }
  }
}

// Each choice calls its routine with its own list; the rate equations follow
// in group base + 2 in every case.
TEST_F(TubrexUserReactionTest, FlashAndPhasesChooseTheRoutineAndItsCompositions) {
  struct Case {
    const char* doflash;
    const char* phases;
    std::string call;
    std::vector<std::string> compositions;  // after Z, in order
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"true",
       "Vapor-Liquid",
       "KX_Eqn1 g1 KXProc_PIXOUSR site 255206928 mode 50 eq3",
       {},
       {"IVALIDPHASES", "PROPCALC", "Y(A)"}},
      {"false", "Vapor-Only", "KX_Eqn2 g1 KXProc_PIXOUSR1 site 255207120 mode 50 eq3", {}, {"Y(A)", "X(A)"}},
      {"false", "liquid-only", "KX_Eqn3 g1 KXProc_PIXOUSR1 site 255207440 mode 50 eq3", {}, {"Y(A)", "X(A)"}},
      {"false",
       "Liquid-FreeWater",
       "KX_Eqn4 g1 KXProc_PIXOUSR2 site 255205648 mode 50 eq3",
       {"X1(A)", "X2(A)"},
       {"Y(A)"}},
      {"false", "Vapor-Liquid", "KX_Eqn5 g1 KXProc_PIXOUSR2 site 255208272 mode 50 eq3", {"Y(A)", "X(A)"}, {"X1(A)"}},
      {"false",
       "Vapor-Liquid-FreeWater",
       "KX_Eqn6 g1 KXProc_PIXOUSR3 site 255209040 mode 50 eq3",
       {"Y(A)", "X1(A)", "X2(A)"},
       {"X(A)"}},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    auto d = Drive(Settings{{"DOFLASH", c.doflash}, {"VALIDPHASES", c.phases}, {"NR", "1"}});
    EXPECT_EQ(d->Calls(), std::vector<std::string>{c.call}) << c.phases;
    const auto trees = d->Trees();
    ASSERT_EQ(trees.size(), 6u) << c.phases;
    const std::string call = trees[0];
    // BLOCKID, RXID lead; Z, then the phase compositions, then F.
    std::size_t at = call.find("Z(C)");
    ASSERT_NE(at, std::string::npos) << call;
    for (const auto& x : c.compositions) {
      const std::size_t next = call.find(x, at);
      EXPECT_NE(next, std::string::npos) << x << " in " << call;
      at = next;
    }
    EXPECT_LT(at, call.find(", F,")) << call;
    for (const auto& x : c.absent) EXPECT_EQ(call.find(" " + x), std::string::npos) << x << " in " << call;
    // The user vectors are empty with their sizes at 0.
    EXPECT_NE(call.find("COEF(A,1), COEF(B,1), COEF(C,1), INTWORK, RELWORK, USERV, INTWRK, RELWRK, NRTY, BETA, VF, LF, "
                        "VV, VL, UOM)"),
              std::string::npos)
        << call;
    EXPECT_EQ(Group(trees, 2).size(), 3u);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// The user vectors go over 1 to their sizes; with NR 0 the coefficients are
// an array of the components by no reaction.
TEST_F(TubrexUserReactionTest, UserVectorsFollowTheirSizes) {
  auto d = Drive(Settings{{"NR", "0"}, {"NBREL", "2"}, {"NINT", "1"}}, {"A"});
  const std::string call = d->Trees().front();
  EXPECT_NE(call.find("F, DBLKREAL(1), DBLKREAL(2), INTWORK, RELWORK, USERV, DRINT(1), INTWRK"), std::string::npos)
      << call;
  EXPECT_EQ(call.find("DBLKINT"), std::string::npos) << call;
  EXPECT_EQ(call.find("COEF"), std::string::npos) << call;
  EXPECT_EQ(AllDiagnostics(), "");
}

// An open flash of phases no routine takes: no call, the rate equations as
// ever, and no fault.
TEST_F(TubrexUserReactionTest, OpenFlashOfOtherPhasesMakesNoCallAndNoFault) {
  auto d = Drive(Settings{{"DOFLASH", "false"}, {"VALIDPHASES", "Liquid-Liquid"}});
  EXPECT_TRUE(d->Calls().empty());
  EXPECT_EQ(d->Labels(), (std::vector<std::string>{"KX_Eqn7", "KX_Eqn7", "KX_Eqn7"}));
  EXPECT_EQ(AllDiagnostics(), "");
}

// RATE = 4 RATE_L / (PI DIAM DIAM NTUBE): 0.5 per metre over ten 0.1 m tubes.
TEST_F(TubrexUserReactionTest, RatePerUnitVolumeOverTheTubesCrossSection) {
  auto d = Drive(Settings{}, {"A"});
  KX_TUBREX_USERREACTION& m = *d->object;
  EXPECT_EQ(
      WithLabel(m, "KX_Eqn7"),
      std::vector<std::string>{"B1.RATE(\"A\") - 4.0 * B1.RATE_L(\"A\") / (PI * B1.DIAM * (B1.DIAM * B1.NTUBE))"});
  EXPECT_EQ(d->Trees().back(), "KX_Eqn7 g2: 20 RATE(A) 22 21 4 RATE_L(A) 21 21 PI DIAM 21 DIAM NTUBE");
  m.DIAM.SetNumericValue(0.1);
  m.NTUBE.SetNumericValue(10);
  (*m.RATE_L)("A").SetNumericValue(0.5);
  (*m.RATE)("A").SetNumericValue(6.3662);
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn7"), 0.0, 5e-5);
  (*m.RATE)("A").SetNumericValue(2.0 / (3.141593 * 0.1 * 0.1 * 10));
  EXPECT_NEAR(ResidualOf(m, "KX_Eqn7"), 0.0, 1e-12);
}

}  // namespace
