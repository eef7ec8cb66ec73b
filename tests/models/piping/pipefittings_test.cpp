// Fittings length: registration, the connection factors chosen by
// FITCONNECT (ignoring case), an empty or other connection (eight
// equations, the solve not square until the user gives the three connected
// lengths), and the lengths solved for one set of fittings against a hand
// calculation.
#include "models/piping/pipefittings.h"

#include <algorithm>
#include <cmath>

#include "held_drive.h"

using namespace testing_support;

namespace {

class PipeFittingsTest : public HostTest {};

TEST_F(PipeFittingsTest, MembersComeInDeclarationOrderExternalsFirst) {
  KX_PIPEFITTINGS f(true, nullptr);
  EXPECT_EQ(MemberNames(f), (std::vector<std::string>{"BRCHTEENO", "BUTVALNO", "ELBOWNO",  "FITCONNECT", "GATVALNO",
                                                      "LDIAM",     "STRTEENO", "XLIN",     "L",          "XLENGTH",
                                                      "DIAM",      "XELBI",    "XSTRTEEI", "XBRHTEEI",   "XELBO",
                                                      "XSTRTEEO",  "XBRHTEEO", "XGATE",    "XBUTT",      "XOTHER"}));
  EXPECT_EQ(DescriptionOf(f, "XLENGTH"), "Equivalent length of fittings");
  EXPECT_EQ(DescriptionOf(f, "XLIN"), "-");
  EXPECT_STREQ(KX_PIPEFITTINGS::KX_ContainerId(), "Model PIPEFITTINGS\tV10");
}

const std::vector<std::string> kBefore = {
    "ini_length g1: 20 XLIN 21 2.4051 21 19 1 21 39.372 DIAM 24 DIAM 0.1975",
    "ini_elbow_len g2: 20 XELBI 21 XLIN ELBOWNO",
    "ini_strtee_len g3: 20 XSTRTEEI 21 XLIN STRTEENO",
    "ini_brchtee_len g4: 20 XBRHTEEI 21 XLIN BRCHTEENO",
    "gateval_len g5: 20 XGATE 21 0.1 21 XLIN GATVALNO",
    "Butterval_len g6: 20 XBUTT 21 0.8 21 XLIN BUTVALNO",
};
const std::vector<std::string> kAfter = {
    "miscld_len g8: 20 XOTHER 21 DIAM LDIAM",
    "equiv_len g9: 20 XLENGTH 19 19 L XELBO 19 19 XSTRTEEO XBRHTEEO 19 19 XGATE XBUTT XOTHER",
};

TEST_F(PipeFittingsTest, TheConnectionChoosesTheFactorsIgnoringCase) {
  const std::vector<std::string> flanged = {"elbow_len g7: 20 XELBO 21 0.18 XELBI",
                                            "strtee_len g7: 20 XSTRTEEO 21 0.1 XSTRTEEI",
                                            "brchtee_len g7: 20 XBRHTEEO 21 0.45 XBRHTEEI"};
  const std::vector<std::string> screwed = {"elbow_len g7: 20 XELBO 21 0.45 XELBI",
                                            "strtee_len g7: 20 XSTRTEEO 21 0.15 XSTRTEEI",
                                            "brchtee_len g7: 20 XBRHTEEO 21 0.7 XBRHTEEI"};
  for (const char* text : {"Flanged-Welded", "FLANGED-welded"}) {
    kvt::ResetSession();
    HeldDrive<KX_PIPEFITTINGS> d(Settings{{"FITCONNECT", text}});
    EXPECT_EQ(d.Trees(), Join({kBefore, flanged, kAfter})) << text;
  }
  for (const char* text : {"Screwed", "screwed"}) {
    kvt::ResetSession();
    HeldDrive<KX_PIPEFITTINGS> d(Settings{{"FITCONNECT", text}});
    EXPECT_EQ(d.Trees(), Join({kBefore, screwed, kAfter})) << text;
    EXPECT_EQ(d.Equations(), 11);
    EXPECT_EQ(d.Announced()[0], "ini_length g1 nz3");
    EXPECT_EQ(d.Announced()[10], "equiv_len g9 nz8");
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

// The fittings' one statement; the holder gives the connection. Without
// one, or with another text, the three connected lengths that "equiv_len"
// adds get no equation: eight equations and nothing reported.
TEST_F(PipeFittingsTest, AnEmptyOrOtherConnectionSendsEightEquations) {
  HeldDrive<KX_PIPEFITTINGS> byDefault;
  EXPECT_EQ(byDefault.Statements(), std::vector<std::string>{"1 L.VALUE := 0 (int)"});
  EXPECT_EQ(byDefault.Trees(), Join({kBefore, kAfter}));
  EXPECT_EQ(byDefault.Equations(), 8);
  EXPECT_EQ(AllDiagnostics(), "");
  for (const char* text : {"Threaded", "", "Bolted"}) {
    kvt::ResetSession();
    HeldDrive<KX_PIPEFITTINGS> d(Settings{{"FITCONNECT", text}});
    EXPECT_EQ(d.Trees(), Join({kBefore, kAfter})) << text;
    EXPECT_EQ(d.Equations(), 8);
    EXPECT_EQ(AllDiagnostics(), "") << text;
  }
}

// D = 0.1 m: XLIN = 2.4051 (1 + 3.9372) 0.1^0.1975 = 7.5355 m (hand
// calculation); 2 elbows, 1 straight-through and 1 branch tee, 1 gate and 1
// butterfly valve, 20 diameters more, 50 m of pipe.
TEST_F(PipeFittingsTest, SolvesTheEquivalentLengthOfOneSetOfFittings) {
  const double xlin = 2.4051 * (1.0 + 3.9372) * std::pow(0.1, 0.1975);
  EXPECT_NEAR(xlin, 7.5355, 1e-4);
  struct Case {
    const char* connection;
    double elbow, straight, branch;
  } cases[] = {{"Flanged-Welded", 0.18, 0.1, 0.45}, {"Screwed", 0.45, 0.15, 0.7}};
  for (const auto& c : cases) {
    kvt::ResetSession();
    Settings s{{"FITCONNECT", c.connection}};
    Fix(s, "DIAM", 0.1);
    Fix(s, "L", 50.0);
    Fix(s, "ELBOWNO", 2);
    Fix(s, "STRTEENO", 1);
    Fix(s, "BRCHTEENO", 1);
    Fix(s, "GATVALNO", 1);
    Fix(s, "BUTVALNO", 1);
    Fix(s, "LDIAM", 20);
    HeldDrive<KX_PIPEFITTINGS> d(s);
    const kvt::SolveResult r = d.Solve();
    ASSERT_TRUE(r.Converged()) << Describe(r);
    EXPECT_NEAR(d.object.XELBO.v(), c.elbow * 2 * xlin, 1e-9) << c.connection;
    const double expected = 50.0 + (2 * c.elbow + c.straight + c.branch + 0.1 + 0.8) * xlin + 20 * 0.1;
    EXPECT_NEAR(d.object.XLENGTH.v(), expected, 1e-9) << c.connection;
  }
  // Without a connection the stand-in's solve is not square, three
  // equations short, and names the three connected lengths undetermined;
  // the user gives them (here the flanged lengths of the same fittings).
  kvt::ResetSession();
  Settings open;
  Fix(open, "DIAM", 0.1);
  Fix(open, "L", 50.0);
  for (const char* n : {"ELBOWNO", "STRTEENO", "BRCHTEENO", "GATVALNO", "BUTVALNO"}) Fix(open, n, 1.0);
  Fix(open, "LDIAM", 20);
  HeldDrive<KX_PIPEFITTINGS> unconnected(open);
  const kvt::SolveResult r = unconnected.Solve();
  ASSERT_EQ(r.status, kvt::SolveStatus::NotSquare) << Describe(r);
  EXPECT_EQ(r.freeVariables - r.equations, 3);
  const std::vector<std::string>& under = r.underDetermined.variables;
  for (const char* length : {"HOLDER.B1.XELBO", "HOLDER.B1.XSTRTEEO", "HOLDER.B1.XBRHTEEO"})
    EXPECT_NE(std::find(under.begin(), under.end(), length), under.end()) << length << ": " << Describe(r);
  kvt::ResetSession();
  Fix(open, "XELBO", 0.18 * xlin);
  Fix(open, "XSTRTEEO", 0.1 * xlin);
  Fix(open, "XBRHTEEO", 0.45 * xlin);
  HeldDrive<KX_PIPEFITTINGS> given(open);
  ASSERT_TRUE(given.Solve().Converged());
  EXPECT_NEAR(given.object.XLENGTH.v(), 50.0 + (0.18 + 0.1 + 0.45 + 0.1 + 0.8) * xlin + 20 * 0.1, 1e-9);

  // No fittings at all: the equivalent length is the pipe's.
  kvt::ResetSession();
  Settings none{{"FITCONNECT", "Screwed"}};
  Fix(none, "DIAM", 0.1);
  Fix(none, "L", 50.0);
  for (const char* n : {"ELBOWNO", "STRTEENO", "BRCHTEENO", "GATVALNO", "BUTVALNO", "LDIAM"}) Fix(none, n, 0.0);
  HeldDrive<KX_PIPEFITTINGS> d(none);
  ASSERT_TRUE(d.Solve().Converged());
  EXPECT_NEAR(d.object.XLENGTH.v(), 50.0, 1e-12);
  EXPECT_EQ(AllDiagnostics(), "");
}

}  // namespace
