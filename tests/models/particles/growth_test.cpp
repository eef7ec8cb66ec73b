// The growth submodel: registration, the growth and dissolution laws per
// reaction and interval while the product is supersaturated, and the net
// growth rate.
#include "models/particles/growth.h"

#include <cmath>

#include "members/arrays.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class GrowthTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
    kvt::DefineComponentList("Liquid", {"A", "B", "W"});
    kvt::DefineComponentList("Solid", {"AB"});
    // A + B -> AB with growth and dissolution parameters; two sizes.
    NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                  {{"NRXN", "1"},
                   {"STOIC(1,A)", "-1"},
                   {"STOIC(1,B)", "-1"},
                   {"STOIC(1,AB)", "1"},
                   {"KG(1)", "2"},
                   {"BETA_G(1)", "1000"},
                   {"EXP_G_G(1)", "2"},
                   {"EG(1)", "10"},
                   {"R", "1"},
                   {"A", "2"},
                   {"P", "1"},
                   {"KD(1)", "0.001"},
                   {"EXP_M_D(1)", "1"}});
    // Sizes 1e-4 and 2e-4 on the instance's own geometric grid.
    psd = static_cast<KX_PSDGLOBAL*>(NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1",
                                                   {{"NSIZE", "2"}, {"MINIMUMSIZE", "1e-4"}, {"SIZERATIO", "2"}}));
  }
  kvt::DriveReport Drive(Holder& h, KX_GROWTH& g) {
    h.AddArray<KX_CONC_MOLE>("CSATURATION");
    h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
    h.AddArray<KX_REALVARIABLE>("SATURATION");
    h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
    h.Add<KX_TEMPERATURE>("T");
    h.Hold(g);
    kvt::DriveOptions o;
    o.settings = {{"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}};
    return kvt::Drive(h.model, "H", o);
  }
  KX_PSDGLOBAL* psd = nullptr;
};

}  // namespace

TEST_F(GrowthTest, MembersAndIdentity) {
  KX_GROWTH g(true, nullptr);
  EXPECT_EQ(MemberNames(g), (std::vector<std::string>{"CSATURATION", "LIQUIDCL", "SATURATION", "SOLIDCL", "T",
                                                      "CRYSTPARAM", "PSDDATA", "GROWTHRATE", "GROWTH", "DISSOLVE"}));
  EXPECT_STREQ(KX_GROWTH::KX_ContainerId(), "Model GROWTH\tV10");
}

TEST_F(GrowthTest, RatesPerReactionAndInterval) {
  Holder h;
  KX_GROWTH g(true, nullptr);
  auto report = Drive(h, g);
  EXPECT_EQ(AllDiagnostics(), "");
  // Two intervals: per interval one IF with two equations in each branch,
  // then the two net rates; the named instance PSD1, driven with the
  // submodel, sends its size grid and particle volumes (two each).
  EXPECT_EQ(report.equations, 6 + 4);
  EXPECT_EQ(g.SentConditions().size(), 2u);
  EXPECT_EQ(WithLabel(g, "KX_Eqn5"),
            (std::vector<std::string>{"H.B1.GROWTHRATE(1,1) + (H.B1.DISSOLVE(1,1) - H.B1.GROWTH(1,1))",
                                      "H.B1.GROWTHRATE(1,2) + (H.B1.DISSOLVE(1,2) - H.B1.GROWTH(1,2))"}));
  ASSERT_FALSE(g.Announced().empty());
  EXPECT_EQ(g.Announced()[0].leaves.size(), 14u);  // the growth law's nonzeros
  EXPECT_EQ(g.Announced()[1].leaves.size(), 9u);   // the dissolution law's

  auto& csat = *static_cast<KX_ARRAY_S<KX_CONC_MOLE>*>(h.model.FindProperty("CSATURATION"));
  auto& sat = *static_cast<KX_ARRAY_S<KX_REALVARIABLE>*>(h.model.FindProperty("SATURATION"));
  for (const char* c : {"A", "AB", "B", "W"}) {
    Fix(csat(c), 1.5);
    Fix(sat(c), 3.0);
  }
  Fix(*static_cast<KX_TEMPERATURE*>(h.model.FindProperty("T")), 10.0);
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  // G = 2 (1 + 1000 L) (1.5 (3 - 1))^2 exp(-10 / (1 * 10)) 2^1; D = 0.001 * 1 * |3|^1.
  for (int i : {1, 2}) {
    const double L = 1e-4 * i;
    const double growth = 2.0 * (1.0 + 1000.0 * L) * 9.0 * std::exp(-1.0) * 2.0;
    EXPECT_NEAR((*g.GROWTH)(1, i).v(), growth, 1e-9) << i;
    EXPECT_NEAR((*g.DISSOLVE)(1, i).v(), 0.003, 1e-12) << i;
    EXPECT_NEAR((*g.GROWTHRATE)(1, i).v(), growth - 0.003, 1e-9) << i;
    EXPECT_NEAR((*psd->PARTICLESIZE)(i).v(), L, 1e-15) << i;
  }
  // Undersaturated: the absolute value keeps the dissolution law real, but
  // both rates are zero in the ELSE branch.
  sat("AB").SetNumericValue(0.2);
  result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  EXPECT_NEAR((*g.GROWTH)(1, 2).v(), 0.0, 1e-12);
  EXPECT_NEAR((*g.GROWTHRATE)(1, 2).v(), 0.0, 1e-12);
}

TEST_F(GrowthTest, AnEmptySetGivesNoEquations) {
  // With the dummy size distribution (51 sizes) every interval of the one
  // reaction has its IF and its net rate.
  {
    Holder h;
    KX_GROWTH g(true, nullptr);
    h.AddArray<KX_CONC_MOLE>("CSATURATION");
    h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
    h.AddArray<KX_REALVARIABLE>("SATURATION");
    h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
    h.Add<KX_TEMPERATURE>("T");
    h.Hold(g);
    kvt::DriveOptions o;
    o.settings = {{"B1.CRYSTPARAM", "CP1"}};
    kvt::Drive(h.model, "H", o);
    EXPECT_EQ(g.m_kx.localEquations, 3 * 51);
    EXPECT_EQ(g.SentConditions().size(), 51u);
  }
  // With the dummy configuration (no reaction) nothing.
  Holder h;
  KX_GROWTH g(true, nullptr);
  h.AddArray<KX_CONC_MOLE>("CSATURATION");
  h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
  h.AddArray<KX_REALVARIABLE>("SATURATION");
  h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
  h.Add<KX_TEMPERATURE>("T");
  h.Hold(g);
  kvt::DriveOptions o;
  o.settings = {{"B1.PSDDATA", "PSD1"}};
  kvt::Drive(h.model, "H", o);
  EXPECT_EQ(g.m_kx.localEquations, 0);
  EXPECT_TRUE(g.SentEquations().empty());
}
