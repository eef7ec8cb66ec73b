// The particle-size-distribution structure: registration, the distribution
// read from the component list's options, the extremum functions, and the
// geometric size grid.
#include "models/particles/psdglobal.h"

#include <cmath>

#include "test_support.h"

using namespace testing_support;

namespace {

class PsdGlobalTest : public testing_support::HostTest {};

// A list whose substream CIPSD has the distribution PSD1 with the interval
// bounds given (texts, as the option table holds them).
void DefineDistribution(const std::vector<std::string>& bounds, const char* intervals) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"NACL", "WATER"});
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "SUBSTREAM-NAMES", KX_StrSetValue("CIPSD\"NC\""));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "CIPSD_PSDNAME", KX_SetValue("PSD1"));
  kvt::SetComponentListOption(kvt::kDefaultComponentList, "PSD1_INTERVALS", KX_SetValue(intervals));
  for (std::size_t k = 0; k < bounds.size(); ++k)
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "PSD1_SIZEOFINTERVAL_" + std::to_string(k + 1),
                                KX_SetValue(bounds[k].c_str()));
}

}  // namespace

TEST_F(PsdGlobalTest, MembersInOrderWithTheirDescriptions) {
  KX_PSDGLOBAL s(true, nullptr);
  EXPECT_EQ(MemberNames(s), (std::vector<std::string>{"SUBSTREAMNAME", "PSDNAME", "NINTERVALS", "INTERVALS",
                                                      "INTERVALS1", "SIZES", "PSDZW", "NSIZE", "PSDSET", "MINIMUMSIZE",
                                                      "MAXIMUMSIZE", "SIZERATIO", "PARTICLESIZE", "VP"}));
  EXPECT_EQ(DescriptionOf(s, "SUBSTREAMNAME"), "Substream Name");
  EXPECT_EQ(DescriptionOf(s, "SIZES"), "PSD size range");
  EXPECT_EQ(DescriptionOf(s, "PSDZW"), "PSD weight fractions");
  EXPECT_EQ(DescriptionOf(s, "NSIZE"), "-");
  EXPECT_STREQ(KX_PSDGLOBAL::KX_ContainerId(), "Structure PSDGLOBAL\tV10");
  EXPECT_TRUE(s.ContainerDerivesFrom("structure psdglobal\tv10"));
}

TEST_F(PsdGlobalTest, WithoutADistributionTheSizesKeepOneBoundAndTheGridHas102Equations) {
  KX_PSDGLOBAL s(true, nullptr);
  auto report = kvt::Drive(s, "PSD", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_STREQ(s.SUBSTREAMNAME.v(), "CIPSD");
  EXPECT_STREQ(s.PSDNAME.v(), "");
  EXPECT_EQ(s.NINTERVALS.v(), 0);
  EXPECT_EQ(s.INTERVALS.v().SetSize(), 0);
  EXPECT_EQ(s.INTERVALS1.v().Text(), "{1}");
  // Statements 5 and 10 are skipped; SIZES(1) gets its bounds only.
  EXPECT_EQ(Statements(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
  EXPECT_DOUBLE_EQ((*s.SIZES)(1).UPPER().v(), 10.0);
  EXPECT_DOUBLE_EQ(s.MINIMUMSIZE.v(), (*s.SIZES)(1).v());
  EXPECT_DOUBLE_EQ(s.MAXIMUMSIZE.v(), (*s.SIZES)(1).v());
  EXPECT_EQ(report.equations, 102);
  EXPECT_EQ(s.m_kx.localEquations, 102);
  EXPECT_DOUBLE_EQ(s.SIZERATIO.v(), 1.1642);
  ASSERT_GE(s.SentEquations().size(), 2u);
  EXPECT_EQ(s.SentEquations()[0].label, "KX_Eqn1");
  EXPECT_EQ(kvt::PrintTree(s.SentEquations()[0].tree),
            "PSD.PARTICLESIZE(1) - PSD.MINIMUMSIZE * PSD.SIZERATIO ^ (-1 + idx(1))");
  EXPECT_EQ(kvt::PrintTree(s.SentEquations()[1].tree), "PSD.VP(1) - PSD.PARTICLESIZE(1) ^ 3");
  // Nonzeros: L(i), Lmin, ratio and the loop index, then V(i) and L(i).
  ASSERT_FALSE(s.Announced().empty());
  EXPECT_EQ(s.Announced()[0].leaves.size(), 4u);
  EXPECT_EQ(s.Announced()[1].leaves.size(), 2u);
}

TEST_F(PsdGlobalTest, DistributionFromTheListOptions) {
  // Bounds out of order: the smallest and largest are found whatever the order.
  DefineDistribution({"0.002", "0.0005", "0.004", "0.001", "0.003"}, "4");
  KX_PSDGLOBAL s(true, nullptr);
  kvt::Drive(s, "PSD", {});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(s.SUBSTREAMNAME.VALID().v().Text(), "{CIPSD, NC}");
  EXPECT_STREQ(s.PSDNAME.v(), "PSD1");
  EXPECT_EQ(s.NINTERVALS.v(), 4);
  EXPECT_EQ(s.INTERVALS.v().Text(), "{1, 2, 3, 4}");
  EXPECT_EQ(s.INTERVALS1.v().Text(), "{1, 2, 3, 4, 5}");
  EXPECT_DOUBLE_EQ((*s.SIZES)(3).v(), 0.004);
  EXPECT_EQ(CountStatement(10), 5);
  EXPECT_DOUBLE_EQ(s.MINIMUMSIZE.v(), 0.0005);
  EXPECT_DOUBLE_EQ(s.MAXIMUMSIZE.v(), 0.004);
  // Selection mode: 1.0 when the bound at the 0-based position equals x.
  EXPECT_EQ(s.Max206498176(2, 0.004), 1.0);
  EXPECT_EQ(s.Max206498176(2, 0.003), 0.0);
  EXPECT_EQ(s.Min206497616(0, 0.002), 1.0);
  EXPECT_EQ(s.Max206498176(7, 0.0), -1.7976931348623157e308);
  EXPECT_EQ(s.Min206497616(7, 0.0), 1.7976931348623157e308);
  EXPECT_EQ(s.Max206498176(1, std::nan("")), 0.0);
}

TEST_F(PsdGlobalTest, NoIntervalBoundsGiveTheExtremesStartValues) {
  // An interval count of -2 leaves INTERVALS1 = 1 .. -1, empty.
  DefineDistribution({}, "-2");
  KX_PSDGLOBAL s(true, nullptr);
  kvt::Drive(s, "PSD", {});
  EXPECT_EQ(s.INTERVALS1.v().SetSize(), 0);
  EXPECT_EQ(s.Min206497616(-1, 0.0), 1.7976931348623157e308);
  EXPECT_EQ(s.Max206498176(-1, 0.0), -1.7976931348623157e308);
}

TEST_F(PsdGlobalTest, SolvedGridIsGeometric) {
  DefineDistribution({"0.0001", "0.001"}, "1");
  KX_PSDGLOBAL s(true, nullptr);
  auto report = kvt::Drive(s, "PSD", {});
  // The weight fractions are the flowsheet's to give: no equation sets them.
  (*s.PSDZW)(1).SPEC().Set(KX_FIXED);
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  // L(i) = 1e-4 * 1.1642^(i - 1); V(i) = L(i)^3.
  EXPECT_NEAR((*s.PARTICLESIZE)(1).v(), 1e-4, 1e-15);
  EXPECT_NEAR((*s.PARTICLESIZE)(2).v(), 1.1642e-4, 1e-15);
  EXPECT_NEAR((*s.PARTICLESIZE)(51).v() / 1e-4, std::pow(1.1642, 50), 1e-6);
  EXPECT_NEAR((*s.PARTICLESIZE)(51).v() / 1e-4, 2001.61, 0.01);
  EXPECT_NEAR((*s.VP)(2).v(), std::pow(1.1642e-4, 3), 1e-24);
}
