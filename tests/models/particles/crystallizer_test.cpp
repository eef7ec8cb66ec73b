// The crystalliser: registration with its two submodels, the structure names
// handed down the tree, the equations of its solids, and their residuals at a
// state computed by hand.
#include "models/particles/crystallizer.h"

#include <algorithm>
#include <set>

#include "kvt_equation_budget.h"
#include "members/arrays.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class CrystallizerTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
    kvt::DefineComponentList("Liquid", {"A", "B", "W"});
    kvt::DefineComponentList("Solid", {"AB"});
    NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                  {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
    NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1", {{"NSIZE", "2"}});
  }
  // The holdup model's members that the crystalliser's externals name.
  kvt::DriveReport Drive(Holder& h, KX_CRYSTALLIZER& m) {
    h.AddArray<KX_CONC_MOLE>("CONC_MOL");
    h.Add<KX_FRACTION>("LF");
    h.Add<KX_COMPONENTLISTNAME>("LIQUIDCL");
    h.AddArray<KX_HOLDUP_MOL>("MC");
    h.Add<KX_MOLWEIGHT>("MWL");
    h.AddArray<KX_MOLWEIGHT>("MWS");
    h.Add<KX_PRESSURE>("P");
    h.Add<KX_DENS_MOL_LIQ>("RHOL");
    h.Add<KX_COMPONENTLISTNAME>("SOLIDCL");
    h.Add<KX_TEMPERATURE>("T");
    h.Add<KX_VOLUME>("VL");
    h.AddArray<KX_MOLEFRACTION>("X");
    h.AddArray<KX_MOLEFRACTION>("Z");
    h.Hold(m);
    kvt::DriveOptions o;
    o.settings = {{"LIQUIDCL", "Liquid"}, {"SOLIDCL", "Solid"}, {"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}};
    return kvt::Drive(h.model, "H", o);
  }
};

}  // namespace

TEST_F(CrystallizerTest, MembersInOrderWithTheirDescriptions) {
  KX_CRYSTALLIZER m(true, nullptr);
  auto names = MemberNames(m);
  ASSERT_EQ(names.size(), 31u);
  EXPECT_EQ(names[13], "CRYSTPARAM");
  EXPECT_EQ(names[18], "SOLUBILITY");
  EXPECT_EQ(names[29], "PBE_MODEL");
  EXPECT_EQ(names[30], "CRYSTRATE");
  EXPECT_EQ(DescriptionOf(m, "XL"), "Mole fraction");
  EXPECT_EQ(DescriptionOf(m, "SOLIDSMASS"), "Mass of each solid");
  EXPECT_EQ(DescriptionOf(m, "MT"), "Magma density");
  EXPECT_EQ(DescriptionOf(m, "DMLDT"), "-");
  // The submodels (and the population balance's own) register under themselves.
  EXPECT_EQ(m.SOLUBILITY.FindProperty("GAMMA")->Owner(), &m.SOLUBILITY);
  EXPECT_EQ(m.PBE_MODEL.GROWTH.FindProperty("GROWTH")->Owner(), &m.PBE_MODEL.GROWTH);
  EXPECT_STREQ(KX_CRYSTALLIZER::KX_ContainerId(), "Model CRYSTALLIZER\tV10");
}

TEST_F(CrystallizerTest, StructureNamesReachEverySubmodelAndTheSolidsAreTheState) {
  Holder h;
  KX_CRYSTALLIZER m(true, nullptr);
  Drive(h, m);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(m.SOLUBILITY.CRYSTPARAM.v(), "CP1");
  EXPECT_STREQ(m.PBE_MODEL.CRYSTPARAM.v(), "CP1");
  EXPECT_STREQ(m.PBE_MODEL.PSDDATA.v(), "PSD1");
  EXPECT_STREQ(m.PBE_MODEL.NUCLEATION.CRYSTPARAM.v(), "CP1");
  EXPECT_STREQ(m.PBE_MODEL.GROWTH.PSDDATA.v(), "PSD1");
  EXPECT_EQ((*m.SOLIDSMASS)("AB", 2).Spec(), KX_INITIAL);
  EXPECT_DOUBLE_EQ((*m.SOLIDSMASS)("AB", 2).v(), 0.0);
  // Unit vectors of the three liquids (one density call after each) and of
  // the one solid, then the balances of the two intervals and the solid.
  EXPECT_EQ(Labels(m),
            (std::vector<std::string>{"KX_Eqn1", "KX_Eqn2", "KX_Eqn2",  "KX_Eqn3",  "KX_Eqn2",  "KX_Eqn1",
                                      "KX_Eqn2", "KX_Eqn3", "KX_Eqn2",  "KX_Eqn2",  "KX_Eqn1",  "KX_Eqn3",
                                      "KX_Eqn4", "KX_Eqn6", "KX_Eqn7",  "KX_Eqn7",  "KX_Eqn8",  "KX_Eqn9",
                                      "KX_Eqn8", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11", "KX_Eqn12", "KX_Eqn13"}));
  ASSERT_EQ(m.ProcedureCalls().size(), 4u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "KX_Eqn3");
  EXPECT_EQ(m.ProcedureCalls()[0].callSite, 160063992);
  EXPECT_EQ(m.ProcedureCalls()[3].label, "KX_Eqn6");
  EXPECT_EQ(m.ProcedureCalls()[3].callSite, 160064632);
  EXPECT_EQ(
      WithLabel(m, "KX_Eqn8")[0],
      "H.B1.PSDZW(1) * sigma(H.B1.SOLIDSMASS(\"AB\",1), H.B1.SOLIDSMASS(\"AB\",2)) - sigma(H.B1.SOLIDSMASS(\"AB\",1))");
}

TEST_F(CrystallizerTest, EachEquationIsSentInTheGroupOfItsStatement) {
  // The crystalliser's statements, in order, each one group after its
  // group base: a liquid's unit vector with its density call, a solid's
  // with its call, the solids' accumulation, each interval's fraction and
  // crystal volume, each solid's fraction, magma density and amount, the
  // named solids' volume fractions.
  const std::vector<std::vector<std::string>> statements = {{"KX_Eqn1", "KX_Eqn2", "KX_Eqn3"},
                                                            {"KX_Eqn4", "KX_Eqn5", "KX_Eqn6"},
                                                            {"KX_Eqn7"},
                                                            {"KX_Eqn8", "KX_Eqn9"},
                                                            {"KX_Eqn10", "KX_Eqn11", "KX_Eqn12"},
                                                            {"KX_Eqn13"}};
  Holder h;
  KX_CRYSTALLIZER m(true, nullptr);
  const kvt::DriveReport report = Drive(h, m);
  ASSERT_EQ(AllDiagnostics(), "");
  int base = -1;
  for (const auto& r : report.objects)
    if (r.object == &m) base = r.groupBefore;
  ASSERT_GE(base, 0);
  std::set<std::string> seen;
  for (const auto& e : m.SentEquations()) {
    int statement = 0;
    for (std::size_t k = 0; k < statements.size(); ++k)
      if (std::count(statements[k].begin(), statements[k].end(), e.label)) statement = static_cast<int>(k) + 1;
    ASSERT_NE(statement, 0) << e.label;
    EXPECT_EQ(e.group - base, statement) << e.label;
    seen.insert(e.label);
  }
  // One solid: no off-diagonal unit-vector element (KX_Eqn5).
  EXPECT_EQ(seen.size(), 12u);
}

TEST_F(CrystallizerTest, ResidualsVanishAtAHandComputedState) {
  Holder h;
  KX_CRYSTALLIZER m(true, nullptr);
  Drive(h, m);
  // 2 kg in interval 1, 6 kg in interval 2 of the one solid AB.
  const double m1 = 2.0, m2 = 6.0, rho = 5.0, mw = 100.0, vl = 4.0;
  (*m.SOLIDSMASS)("AB", 1).SetNumericValue(m1);
  (*m.SOLIDSMASS)("AB", 2).SetNumericValue(m2);
  (*m.SOLIDSMASS)("AB", 1).DERIVATIVE().SetNumericValue(0.3);
  (*m.DMSDT)("AB", 1).SetNumericValue(0.3);
  (*m.SOLIDSMASS)("AB", 2).DERIVATIVE().SetNumericValue(-0.1);
  (*m.DMSDT)("AB", 2).SetNumericValue(-0.1);
  (*m.RHOS)("AB").SetNumericValue(rho);
  Member<KX_ARRAY_S<KX_MOLWEIGHT>>(h, "MWS")("AB").SetNumericValue(mw);
  Member<KX_VOLUME>(h, "VL").SetNumericValue(vl);
  (*m.PSDZW)(1).SetNumericValue(0.25);
  (*m.PSDZW)(2).SetNumericValue(0.75);
  (*m.PARTICLEVOLUME)(1).SetNumericValue(m1 / (rho * mw));
  (*m.PARTICLEVOLUME)(2).SetNumericValue(m2 / (rho * mw));
  (*m.ZM)("AB").SetNumericValue(1.0);
  (*m.MT)("AB").SetNumericValue((m1 + m2) / vl);
  (*m.CRYSTRATE)("AB").SetNumericValue((m1 + m2) / mw);
  (*m.SOLIDVOLFRACTION)("AB").SetNumericValue(1.0);
  for (const char* l : {"A", "B", "W"})
    for (const char* k : {"A", "B", "W"}) (*m.XL)(l, k).SetNumericValue(std::string(l) == k ? 1.0 : 0.0);
  (*m.XS)("AB", "AB").SetNumericValue(1.0);
  int checked = 0;
  for (const auto& r : m.EvaluateResiduals()) {
    if (r.label == "KX_Eqn3" || r.label == "KX_Eqn6") continue;  // the density procedures' equations
    ASSERT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-12) << r.label;
    ++checked;
  }
  EXPECT_EQ(checked, 20);
  KX_IntegerSetIter k(KX_IntSetValue(2, 2));
  k.Next();
  KX_StringSetIter c(KX_StrSetValue("AB\""));
  c.Next();
  EXPECT_DOUBLE_EQ(m.Sigma268911520(k), m2 / (rho * mw));
  EXPECT_DOUBLE_EQ(m.Sigma269380712(k), m1 + m2);
  EXPECT_DOUBLE_EQ(m.Sigma269381480(k), m2);
  EXPECT_DOUBLE_EQ(m.Sigma269382472(c), m1 + m2);
  EXPECT_DOUBLE_EQ(m.Sigma268912880(c), 1.0 / (rho * mw));
}

// The nonzeros and equations the crystalliser counts ahead of its equations
// are those they announce, leaf for leaf and one for one, for lists of several sizes (solids that the
// model's own list names and one it does not, liquids, size intervals): a
// count above them would refuse a drive that fits, one below lets pass a
// drive whose trees would then pass the budget.
TEST_F(CrystallizerTest, TheNonZerosCountedAheadAreThoseItsEquationsAnnounce) {
  struct Case {
    std::vector<std::string> liquids, solids;
    const char* intervals;
  } cases[] = {
      {{"A", "B", "W"}, {"AB"}, "2"},
      {{"A", "B", "W", "C", "D"}, {"AB", "A", "B", "X"}, "7"},
      {{"A"}, {"AB", "B", "W"}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intervals);
    kvt::DefineComponentList("Liquid", c.liquids);
    kvt::DefineComponentList("Solid", c.solids);
    KX_StructureType* psd = kvt::FindStructureInstance("PSD1");
    ASSERT_NE(psd, nullptr);
    kvt::DriveOptions sized;
    sized.settings = {{"NSIZE", c.intervals}};
    kvt::Drive(*psd, "PSD1", sized);
    psd->ExecuteAssignments(sized.level, sized.tag);
    Holder h;
    KX_CRYSTALLIZER m(true, nullptr);
    Drive(h, m);
    ASSERT_GT(m.AnnouncedNonZeros(), 0);
    EXPECT_EQ(kvt::NonZerosCountedAhead(), m.AnnouncedNonZeros());
    EXPECT_EQ(kvt::EquationsCountedAhead(), m.m_kx.localEquations);
  }
}

// The equations counted ahead claim 48 bytes a nonzero and 400 an equation
// against the memory budget, as the README states. With room for the
// arrays and the assignment records alone the drive stops at the count
// ahead (of forty size intervals, whose nonzeros outgrow both), naming the bytes the
// count claims and those claimed before it; with the budget a byte short
// of those two it stops there again, and at them the count lets the drive
// on (to the count of the whole drive's equations, which holds more than
// the crystalliser's, and within the default budget stands).
TEST_F(CrystallizerTest, TheCountAheadClaimsTheBytesOfItsNonzerosAndEquations) {
  KX_StructureType* psd = kvt::FindStructureInstance("PSD1");
  ASSERT_NE(psd, nullptr);
  kvt::DriveOptions sized;
  sized.settings = {{"NSIZE", "40"}};
  kvt::Drive(*psd, "PSD1", sized);
  psd->ExecuteAssignments(sized.level, sized.tag);
  long long claimedAfter = 0;  // what the last drive's objects claimed as it ended
  // The drive within a budget: "" where it stood, else its diagnostics.
  const auto driveWithin = [&](long long budget, long long* nonzeros = nullptr, long long* equations = nullptr) {
    kvt::ClearDiagnostics();
    kvt::SetMemoryBudget(budget);
    Holder h;
    KX_CRYSTALLIZER m(true, nullptr);
    const bool stood = Drive(h, m).top != nullptr;
    if (nonzeros) *nonzeros = kvt::NonZerosCountedAhead();
    if (equations) *equations = kvt::EquationsCountedAhead();
    claimedAfter = kvt::MemoryClaimed();
    kvt::SetMemoryBudget(0);
    return stood ? std::string() : AllDiagnostics();
  };
  long long nonzeros = 0, equations = 0;
  ASSERT_EQ(driveWithin(0, &nonzeros, &equations), "");
  ASSERT_GT(nonzeros, 0);
  ASSERT_GT(equations, 0);
  const long long bytes = 48 * nonzeros + 400 * equations;

  const std::string counted = "B1: its " + std::to_string(equations) + " equations would announce at least " +
                              std::to_string(nonzeros) + " nonzeros (",
                    take = ", which would take about " + std::to_string(bytes) + " bytes, ";
  const long long after = claimedAfter;
  std::string tight;
  // Room for what the drive claims as it ends, and more by sixteenths of the
  // count's bytes, up to the first budget where the arrays fit with the
  // assignment records of the rounds before the count (the round before
  // the last is given back as the rounds end) and the count does not.
  for (int k = 0; k <= 16 && tight.find(counted) == std::string::npos; ++k)
    tight = driveWithin(after + k * (bytes / 16));
  ASSERT_NE(tight.find(counted), std::string::npos) << tight;
  const std::size_t at = tight.find(take);
  ASSERT_NE(at, std::string::npos) << tight;
  const long long claimedBefore = std::stoll(tight.substr(at + take.size()));
  ASSERT_GT(claimedBefore, 0);

  const std::string below = driveWithin(claimedBefore + bytes - 1);
  EXPECT_NE(below.find(counted), std::string::npos) << below;
  EXPECT_NE(below.find(take + std::to_string(claimedBefore) + " claimed already"), std::string::npos) << below;
  const std::string atCount = driveWithin(claimedBefore + bytes);
  EXPECT_EQ(atCount.find("would announce at least"), std::string::npos) << atCount;
}
