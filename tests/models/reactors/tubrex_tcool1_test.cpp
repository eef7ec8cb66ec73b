// Given coolant temperature at profile points: members, the assignments and
// their index sets, the heat flux from U under both coolant types, and the
// user heat-flux routine's argument list and equation count.
#include "models/reactors/tubrex_tcool1.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class TubrexTcool1Test : public HostTest {
 protected:
  std::unique_ptr<Driven<KX_TUBREX_TCOOL1>> Drive(const Settings& settings,
                                                  const std::vector<std::string>& components = {"A", "B", "C"}) {
    kvt::DefineComponentList(kvt::kDefaultComponentList, components);
    return std::unique_ptr<Driven<KX_TUBREX_TCOOL1>>(new Driven<KX_TUBREX_TCOOL1>(settings));
  }
};

TEST_F(TubrexTcool1Test, RegistersFiftyFourMembersWithInternalSetsBeforeTheirArrays) {
  KX_TUBREX_TCOOL1 m(true, nullptr);
  const auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 54u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
            (std::vector<std::string>{"T_MAX", "T_MIN", "NPTS", "NRANGE", "FEEDIDX", "CTYPE", "Q_FLUX"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 41, names.end()),
            (std::vector<std::string>{"NUVAR", "KX_UVARS_SET2", "UVARS", "BLOCKID", "ICOOL_TYPE", "NREALQ", "NINTQ",
                                      "NIWORKQ", "NRWORKQ", "KX_REALQ_SET1", "REALQ", "KX_INTQ_SET1", "INTQ"}));
  EXPECT_EQ(DescriptionOf(m, "T_MAX"), "Temperature upper limit (C)");
  EXPECT_EQ(DescriptionOf(m, "T_PROCESS"), "Process side tempeature");
  EXPECT_EQ(DescriptionOf(m, "USERQ_FLUX"), "Heat flux from coolant is calculated in a user subroutine?");
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), "Model TUBREX_TCOOL1\tV10");
}

TEST_F(TubrexTcool1Test, AssignsPointsPlaceholderCoolantAndUserVectorSizes) {
  auto d = Drive(Settings{{"NPTS", "10"}, {"P_COOL", "3.5"}});
  KX_TUBREX_TCOOL1& m = *d->object;
  EXPECT_EQ(Elements(m.NRANGE.v()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Statements 6 to 49 in order, then pass 1 of the index sets.
  const std::vector<int> order = Statements();
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(CountStatement(11), 11);  // every point 0 to 10 bounded
  EXPECT_EQ(CountStatement(15), 11);
  EXPECT_EQ((*m.P_COOL_)(10).v(), 3.5);
  EXPECT_EQ((*m.P_COOL_)(0).Spec(), KX_FIXED);
  EXPECT_DOUBLE_EQ((*m.Z_COOL)("B").v(), 1.0 / 3.0);
  EXPECT_EQ((*m.T_PROCESS)(7).UPPER().v(), 9726.85);
  EXPECT_EQ((*m.T_COOL_)(0).LOWER().v(), -253.15);
  EXPECT_EQ((*m.T_MAX).v(), 9726.85);
  EXPECT_EQ(FormsOf(19), std::vector<std::string>{"int"});
  EXPECT_STREQ(m.USERQ_FLUX.v(), "No");
  // Pass 1 sizes the user vectors from NUVAR 7, NREALQ 1, NINTQ 1.
  EXPECT_EQ(Elements(m.KX_UVARS_SET2.v()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Elements(m.KX_REALQ_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(Elements(m.KX_INTQ_SET1.v()), std::vector<int>{1});
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(TubrexTcool1Test, OneComponentTakesTheWholeCoolant) {
  auto d = Drive(Settings{{"NPTS", "2"}}, {"A"});
  EXPECT_EQ((*d->object->Z_COOL)("A").v(), 1.0);
}

// The heat flux from U at every point, in group base + 1; letter case of an
// option does not matter; a coolant model's cooling type sends nothing here.
TEST_F(TubrexTcool1Test, HeatFluxFromUAtEveryPointUnderEachCoolantType) {
  struct Case {
    const char* ctype;
    const char* userFlux;
    std::vector<std::string> first;
    std::size_t count;
  };
  const std::vector<Case> cases = {
      {"TCool-Spec", "No", {"KX_Eqn1 g1: 20 Q_FLUX(0) 21 U 20 T_PROCESS(0) T_COOL"}, 11},
      {"tcool-prof", "no", {"KX_Eqn2 g1: 20 Q_FLUX(0) 21 U 20 T_PROCESS(0) T_COOL_(0)"}, 11},
      {"Co-Cool", "No", {}, 0},
      {"Counter-Cool", "Yes", {}, 0},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    auto d = Drive(Settings{{"NPTS", "10"}, {"CTYPE", c.ctype}, {"USERQ_FLUX", c.userFlux}});
    const auto trees = d->Trees();
    EXPECT_EQ(trees.size(), c.count) << c.ctype;
    if (!c.first.empty()) {
      EXPECT_EQ(trees.front(), c.first.front());
      EXPECT_EQ(trees.back().substr(0, 25), c.first.front().substr(0, 15) + "Q_FLUX(10)");
    }
    EXPECT_EQ(AllDiagnostics(), "") << c.ctype;
  }
}

TEST_F(TubrexTcool1Test, FluxResidualVanishesAtAConsistentState) {
  auto d = Drive(Settings{{"NPTS", "1"}, {"CTYPE", "TCool-Prof"}});
  KX_TUBREX_TCOOL1& m = *d->object;
  m.U.SetNumericValue(0.4);
  (*m.T_PROCESS)(1).SetNumericValue(180);
  (*m.T_COOL_)(1).SetNumericValue(130);
  (*m.Q_FLUX)(1).SetNumericValue(20);
  EXPECT_NEAR(TreeResiduals(m)[1].second, 0.0, 1e-12);
}

// The user routine: one call per point with 1 + NUVAR equations; at point 0
// the inlet and the point are the same members; the coolant feed is
// T_COOL_(FEEDIDX) under "TCool-Prof".
TEST_F(TubrexTcool1Test, UserRoutineGetsTheArgumentListAtEveryPoint) {
  auto d = Drive(Settings{{"NPTS", "2"}, {"CTYPE", "TCool-Prof"}, {"USERQ_FLUX", "Yes"}});
  EXPECT_EQ(d->Calls(), (std::vector<std::string>{
                            "KX_Eqn4 g1 KXProc_PIXOQFLUX_USER site 147207040 mode 50 eq8",
                            "KX_Eqn4 g1 KXProc_PIXOQFLUX_USER site 147207040 mode 50 eq8",
                            "KX_Eqn4 g1 KXProc_PIXOQFLUX_USER site 147207040 mode 50 eq8",
                        }));
  EXPECT_EQ(d->Equations(), 24);
  const auto trees = d->Trees();
  ASSERT_EQ(trees.size(), 24u);
  // The first equation of point 2: Q_FLUX(2) from the whole list.
  const std::string point2 = trees[16];
  EXPECT_NE(point2.find("Q_FLUX(2)"), std::string::npos) << point2;
  for (const char* arg :
       {"BLOCKID", "ICOOL_TYPE", "DIAM_(2)", "L_PROFILE(2)", "T_PROCESS(0)", "Z_PROCESS(C,0)", "MW_PROCESS(0)",
        "T_PROCESS(2)", "Z_PROCESS(A,2)", "T_COOL_(0)", "Z_COOL(C)", "T_COOL_(2)", "INTQ(1)", "REALQ(1)", "NRWORKQ"})
    EXPECT_NE(point2.find(arg), std::string::npos) << arg << " in " << point2;
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(TubrexTcool1Test, UserRoutineUnderASingleCoolantTemperaturePassesTCool) {
  auto d = Drive(Settings{{"NPTS", "0"}, {"CTYPE", "TCool-Spec"}, {"USERQ_FLUX", "Yes"}});
  EXPECT_EQ(d->Calls(), std::vector<std::string>{"KX_Eqn3 g1 KXProc_PIXOQFLUX_USER site 147207872 mode 50 eq8"});
  const std::string call = d->Trees().front();
  EXPECT_EQ(call.find("T_COOL_"), std::string::npos) << call;
  EXPECT_NE(call.find("T_COOL"), std::string::npos) << call;
}

}  // namespace
