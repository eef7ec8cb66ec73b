// The population balance: registration, the structure names handed to its
// submodels, the equations per interval and branch, and its residuals at a
// state computed by hand.
#include "models/particles/pbe_model.h"

#include <cmath>

#include "members/arrays.h"
#include "population_balance_case.h"

using namespace testing_support;

namespace {

class PbeModelTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // psd is the structure named PSD1, so a test that reads its ratio or writes its grid works on
    // the same object the model reaches through PSDDATA.
    psd = DefinePopulationBalanceCase();
  }
  kvt::DriveReport Drive(Holder& h, KX_PBE_MODEL& m) { return DrivePopulationBalance(h, m, *psd); }
  KX_PSDGLOBAL* psd = nullptr;
};

}  // namespace

TEST_F(PbeModelTest, MembersInRegistrationOrder) {
  KX_PBE_MODEL m(true, nullptr);
  auto names = MemberNames(m);
  // Eleven names that are not compared here come first, then the fourteen listed below. Stopping
  // on a wrong count keeps begin() + 11 inside the vector.
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 11, names.end()),
            (std::vector<std::string>{"LIQUIDCL", "SOLIDCL", "CRYSTPARAM", "PSDDATA", "RHOS", "NUCLEATION", "GROWTH",
                                      "DVSDT", "DVCDT", "KX_UP_SET1", "UP", "KX_UM_SET1", "UM", "BIRTHRATE"}));
  // The submodels register their own members under themselves.
  EXPECT_EQ(m.NUCLEATION.FindProperty("BIRTH")->Owner(), &m.NUCLEATION);
  EXPECT_STREQ(KX_PBE_MODEL::KX_ContainerId(), "Model PBE_MODEL\tV10");
}

TEST_F(PbeModelTest, EquationsPerIntervalAndStructureNamesHandedDown) {
  Holder h;
  KX_PBE_MODEL m(true, nullptr);
  Drive(h, m);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(m.NUCLEATION.CRYSTPARAM.v(), "CP1");
  EXPECT_STREQ(m.GROWTH.CRYSTPARAM.v(), "CP1");
  EXPECT_STREQ(m.GROWTH.PSDDATA.v(), "PSD1");
  EXPECT_EQ(m.KX_UP_SET1.v().Text(), "{1, 2}");
  EXPECT_STREQ(m.SOLIDCL.v(), "Solid");
  // Interval 1, the middle interval 2 and interval 3 each with both branches.
  EXPECT_EQ(Labels(m),
            (std::vector<std::string>{"KX_Eqn1", "KX_Eqn2", "KX_Eqn3", "KX_Eqn4", "KX_Eqn5", "KX_Eqn6", "KX_Eqn7",
                                      "KX_Eqn8", "KX_Eqn9", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11", "KX_Eqn11", "KX_Eqn11",
                                      "KX_Eqn13", "KX_Eqn14", "KX_Eqn15", "KX_Eqn16"}));
  // Eighteen labels make fifteen equations: each of the three conditions sends both of its
  // branches but only one of the two counts, so 18 - 3 = 15.
  EXPECT_EQ(m.m_kx.localEquations, 15);
  // Set to zero, this gives UP(2) = -2 / (r^2 - 1), and the next one gives UP(1) = 2 r / (r^2 -
  // 1), the closed forms the residual test starts from. For r = 1.1642 they are about -5.628 and
  // 6.552.
  EXPECT_EQ(WithLabel(m, "KX_Eqn14"), (std::vector<std::string>{"2.0 + H.B1.UP(2) * (-1.0 + sqr(PSD1.SIZERATIO))"}));
  EXPECT_EQ(WithLabel(m, "KX_Eqn13"),
            (std::vector<std::string>{"H.B1.UP(1) * (-1.0 + sqr(PSD1.SIZERATIO)) - 2 * PSD1.SIZERATIO"}));
  ASSERT_EQ(m.SentConditions().size(), 3u);
  EXPECT_EQ(m.SentConditions()[1].label, "KX_If2");
  EXPECT_EQ(kvt::PrintTree(m.SentConditions()[0].tree), "H.B1.GROWTH.GROWTHRATE(1,1) > 0");
}

TEST_F(PbeModelTest, ResidualsVanishAtAHandComputedState) {
  Holder h;
  KX_PBE_MODEL m(true, nullptr);
  Drive(h, m);
  const double s = psd->SIZERATIO.v();
  const double up1 = 2 * s / (s * s - 1), up2 = -2 / (s * s - 1);
  const double vl = 2.0, birth = 3.0, svf = 0.8, rhos = 5.0, mwAB = 100.0, mwA = 30.0, mwB = 35.0;
  const double birthrate = vl * birth * (s - 1) / s;
  double G[4] = {0, 0.5, 0.6, -0.2}, PV[4] = {0, 1, 2, 3}, L[4], VP[4];
  // The sizes 0.001, 0.002 and 0.003 do not follow PSD1's geometric grid. That is harmless because
  // only the model's residuals are evaluated below, not those of PSD1.
  for (int i = 1; i <= 3; ++i) L[i] = 1e-3 * i, VP[i] = std::pow(L[i], 3);
  // Interval 1 and 2 grow (THEN), interval 3 dissolves (ELSE).
  double dv[4];
  dv[1] = up1 * birthrate + up2 * G[1] * PV[1] * svf / L[1];
  // VP[2] / VP[1] is 8, so growth out of interval 1 brings 0.5 * 1 * 0.8 * 8 = 3.2 and growth out
  // of interval 2 takes 0.6 * 2 * 0.8 = 0.96, before the UP factors and the division by 0.002.
  dv[2] = (up1 * G[1] * PV[1] * svf * VP[2] / VP[1] + up2 * G[2] * PV[2] * svf) / L[2];
  dv[3] = up1 * G[3] * PV[3] * svf / L[3];
  const double dvs = dv[1] + dv[2] + dv[3];
  const double moles = dvs * rhos / mwAB;

  (*m.UP)(1).SetNumericValue(up1);
  (*m.UP)(2).SetNumericValue(up2);
  (*m.UM)(1).SetNumericValue(up1);
  (*m.UM)(2).SetNumericValue(up2);
  (*m.BIRTHRATE)(1).SetNumericValue(birthrate);
  (*m.NUCLEATION.BIRTH)(1).SetNumericValue(birth);
  Member<KX_VOLUME>(h, "VL").SetNumericValue(vl);
  Member<KX_ARRAY_S<KX_FRACTION>>(h, "SOLIDVOLFRACTION")("AB").SetNumericValue(svf);
  (*m.RHOS)("AB").SetNumericValue(rhos);
  auto& mws = Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS");
  mws("AB").SetNumericValue(mwAB);
  mws("A").SetNumericValue(mwA);
  mws("B").SetNumericValue(mwB);
  for (int i = 1; i <= 3; ++i) {
    (*m.GROWTH.GROWTHRATE)(1, i).SetNumericValue(G[i]);
    Member<KX_ARRAY_I<KX_VOLUME>>(h, "PARTICLEVOLUME")(i).SetNumericValue(PV[i]);
    (*psd->PARTICLESIZE)(i).SetNumericValue(L[i]);
    (*psd->VP)(i).SetNumericValue(VP[i]);
    (*m.DVCDT)(1, i).SetNumericValue(dv[i]);
    // Each interval gets the same total, moles * 100 = 5 * dvs, not its own share dv[i].
    Member<KX_ARRAY_SI<KX_FLOW_MASS_REV>>(h, "DMSDT")("AB", i).SetNumericValue(moles * mwAB);
  }
  (*m.DVSDT)(1).SetNumericValue(dvs);
  auto& dml = Member<KX_ARRAY_S<KX_FLOW_MASS_REV>>(h, "DMLDT");
  // The two reactant masses add up to the solid's: 1 * 30 + 2 * 35 = 100, the molar weight of AB.
  // W takes no part in the reaction and stays at zero.
  dml("A").SetNumericValue(moles * 1 * mwA);
  dml("B").SetNumericValue(moles * 2 * mwB);
  dml("W").SetNumericValue(0.0);
  for (const auto& r : m.EvaluateResiduals()) {
    ASSERT_TRUE(r.ok) << r.label;
    // The tolerance grows with the size of the terms: for a ratio of 1.1642 dvs is about 4500, so
    // residuals up to about 4.5e-6 pass.
    EXPECT_NEAR(r.value, 0.0, 1e-9 * std::max(1.0, std::abs(dvs))) << r.label;
  }
  // A set iterator stands on its first element only after Next(), so each one is advanced before
  // it is passed to a sum.
  KX_IntegerSetIter r(KX_IntSetValue(1, 1));
  r.Next();
  EXPECT_NEAR(m.Sigma269374856(r), dvs, 1e-9);
  KX_StringSetIter b(KX_StrSetValue("B\""));
  b.Next();
  EXPECT_NEAR(m.Sigma268905000(b), moles * 2 * mwB, 1e-9);
  EXPECT_NEAR(m.Sigma268907280(b, r), moles * 2 * mwB, 1e-9);
}
