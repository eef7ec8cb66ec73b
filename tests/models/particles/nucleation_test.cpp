// The nucleation submodel: registration, the fixed growth rates, and the
// birth rate as the sum of the nucleation laws while the product is
// supersaturated.
#include "models/particles/nucleation.h"

#include <cmath>

#include "members/arrays.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Gives the tests a four-component case and two steps that run in a fixed order: Configure names
// the structure CP1, then Drive points the submodel at it. Configure is left out of SetUp so that
// a test can choose the number of laws, or run with no reaction at all.
class NucleationTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
    kvt::DefineComponentList("Liquid", {"A", "B", "W"});
    kvt::DefineComponentList("Solid", {"AB"});
  }
  // A + B -> AB, with law 1 of rate constant 2 and agitation 2^0.5.
  void Configure(const char* nnucl = "3") {
    std::vector<std::pair<std::string, std::string>> settings = {
        {"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-1"}, {"STOIC(1,AB)", "1"}, {"NNUCL", nnucl}};
    // With "0" there is no law 1, so the settings indexed by it are left out.
    if (std::string(nnucl) != "0")
      settings.insert(settings.end(), {{"KN(1)", "2"}, {"EXP_B_N(1)", "2"}, {"A_N(1)", "2"}, {"EXP_A_N(1)", "0.5"}});
    NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1", settings);
  }
  // The holder's members bear the names of the submodel's four external members. The caller owns
  // both objects; declaring the holder first makes the submodel go out of scope before the model
  // it is attached to.
  kvt::DriveReport Drive(Holder& h, KX_NUCLEATION& n) {
    h.AddArray<KX_CONC_MOLE>("CSATURATION");
    h.AddArray<KX_DENS_MASS>("MT");
    h.AddArray<KX_REALVARIABLE>("SATURATION");
    h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
    h.Hold(n);
    kvt::DriveOptions o;
    o.settings = {{"B1.CRYSTPARAM", "CP1"}};
    return kvt::Drive(h.model, "H", o);
  }
};

}  // namespace

TEST_F(NucleationTest, MembersAndIdentity) {
  KX_NUCLEATION n(true, nullptr);
  EXPECT_EQ(MemberNames(n), (std::vector<std::string>{"CSATURATION", "MT", "SATURATION", "SOLIDCL", "CRYSTPARAM",
                                                      "BIRTH", "GROWTHRATE0"}));
  EXPECT_STREQ(KX_NUCLEATION::KX_ContainerId(), "Model NUCLEATION\tV10");
  // The identity matches regardless of letter case.
  EXPECT_TRUE(n.ContainerDerivesFrom("model nucleation\tv10"));
}

TEST_F(NucleationTest, BirthRateIsTheSumOfTheLawsWhileSupersaturated) {
  Configure();
  Holder h;
  KX_NUCLEATION n(true, nullptr);
  auto report = Drive(h, n);
  EXPECT_EQ(AllDiagnostics(), "");
  // Statement 1 fixes the growth rate of every product.
  EXPECT_EQ((*n.GROWTHRATE0)("AB").Spec(), KX_FIXED);
  // AB is the only product, hence one assignment. CP1 has a statement 1 of its own, so the count
  // is narrowed to the submodel's prefix.
  EXPECT_EQ(CountStatement(1, "H.B1."), 1);
  ASSERT_EQ(n.SentEquations().size(), 2u);
  EXPECT_EQ(n.SentEquations()[0].label, "KX_Eqn1");
  EXPECT_EQ(n.SentEquations()[1].label, "KX_Eqn2");
  ASSERT_EQ(n.SentConditions().size(), 1u);
  EXPECT_EQ(n.SentConditions()[0].label, "KX_If1");
  EXPECT_EQ(kvt::PrintTree(n.SentConditions()[0].tree), "H.SATURATION(\"AB\") > 1.0");
  // One nonzero for the birth rate, ten per law.
  ASSERT_EQ(n.Announced().size(), 4u);
  EXPECT_EQ(n.Announced()[0].leaves.size(), 31u);
  // Two equations were sent, one per branch of the IF, but they count as one because only one
  // branch is in force at a time.
  EXPECT_EQ(report.equations, 1);

  // Csat 1.5, S 3: (1.5 (3 - 1))^2 = 9; MT 4; 2^0.5; G 0.1 times q = 1.
  auto& csat = *static_cast<KX_ARRAY_S<KX_CONC_MOLE>*>(h.model.FindProperty("CSATURATION"));
  auto& sat = *static_cast<KX_ARRAY_S<KX_REALVARIABLE>*>(h.model.FindProperty("SATURATION"));
  auto& mt = *static_cast<KX_ARRAY_S<KX_DENS_MASS>*>(h.model.FindProperty("MT"));
  // Fixing these inputs, with GROWTHRATE0 already fixed by statement 1, leaves BIRTH(1) as the one
  // unknown for the one equation.
  for (const char* c : {"A", "AB", "B", "W"}) {
    Fix(csat(c), 1.5);
    Fix(sat(c), 3.0);
    Fix(mt(c), 4.0);
  }
  (*n.GROWTHRATE0)("AB").SetNumericValue(0.1);
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  // About 10.18, all of it from law 1: laws 2 and 3 get no rate constant here and add nothing.
  const double expected = 2.0 * 9.0 * 4.0 * std::sqrt(2.0) * 0.1;
  EXPECT_NEAR((*n.BIRTH)(1).v(), expected, 1e-9);
  // The iterator stands on reaction 1 only after Next.
  KX_IntegerSetIter r(KX_IntSetValue(1, 1));
  r.Next();
  EXPECT_NEAR(n.Sigma268900080(r), expected, 1e-9);

  // Below saturation the ELSE branch: no birth.
  sat("AB").SetNumericValue(0.5);
  // SATURATION stays fixed, so the same report can be solved again; 0.5 > 1.0 is false, which
  // switches the equation in force.
  result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  EXPECT_NEAR((*n.BIRTH)(1).v(), 0.0, 1e-12);
}

TEST_F(NucleationTest, WithoutLawsTheRunIsEmpty) {
  Configure("0");
  Holder h;
  KX_NUCLEATION n(true, nullptr);
  Drive(h, n);
  EXPECT_EQ(AllDiagnostics(), "");
  ASSERT_FALSE(n.SentEquations().empty());
  // The reaction still gets its birth equation, with an empty sum. The one nonzero left is
  // BIRTH(1) itself: 1 + 10 * 0.
  EXPECT_EQ(kvt::PrintTree(n.SentEquations()[0].tree), "H.B1.BIRTH(1) - sigma()");
  EXPECT_EQ(n.Announced()[0].leaves.size(), 1u);
}

TEST_F(NucleationTest, NoReactionNoEquation) {
  Holder h;
  KX_NUCLEATION n(true, nullptr);
  auto report = Drive(h, n);  // "CP1" is not named: an empty configuration
  // Equations follow the reactions, not the laws: without a reaction not even an empty sum is
  // sent.
  EXPECT_TRUE(n.SentEquations().empty());
  EXPECT_EQ(n.m_kx.localEquations, 0);
  (void)report;
}
