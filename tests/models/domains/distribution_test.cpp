// The distribution: registration, sizes from its domain, the order and
// labels of its equations, and every method's derivatives and interval
// integrals checked on polynomial profiles, solved by the host's Newton
// solver or evaluated at the exact values.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/fixture_domains.h"
#include "kvt_solver.h"
#include "test_support.h"

using namespace testing_support;

namespace {

std::vector<int> Range(int lo, int hi) {
  std::vector<int> out;
  for (int i = lo; i <= hi; ++i) out.push_back(i);
  return out;
}

class DistributionTest : public HostTest {
 protected:
  // Drives the holding fixture (domain and distribution; second derivatives
  // and the integral asked for) with these settings.
  KX_FIXDISTRIBUTED& Run(std::vector<std::pair<std::string, std::string>> settings) {
    auto* f = new KX_FIXDISTRIBUTED(true, nullptr);
    f->AddRef();
    held.reset(f);
    kvt::DriveOptions o;
    o.settings = std::move(settings);
    report = kvt::Drive(*f, "B1", o);
    return *f;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const auto& e : held->T.SentEquations()) out.push_back(e.label);
    return out;
  }
  struct Release {
    void operator()(KX_FIXDISTRIBUTED* t) const { t->Release(); }
  };
  std::unique_ptr<KX_FIXDISTRIBUTED, Release> held;
  kvt::DriveReport report;
};

TEST_F(DistributionTest, RegistersFourteenMembersInOrder) {
  KX_DISTRIBUTION1DREV t;
  std::vector<std::string> names, described;
  for (KX_Containable* m : t.Properties()) {
    names.push_back(m->Name());
    if (m->HasDescription()) described.push_back(m->Name() + ": " + m->Description());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"XDOMAIN", "KX_VALUE_SET1", "VALUE", "HIGHESTORDERXDERIVATIVE",
                                      "HIGHESTORDERXDERIVATIVEUSED", "KX_DIRECTION_SET1", "DIRECTION", "INTEGRALS",
                                      "KX_DDX_SET1", "DDX", "KX_D2DX2_SET1", "D2DX2", "KX_IDX_SET1", "IDX"}));
  EXPECT_EQ(described,
            (std::vector<std::string>{"VALUE: Variable value at a node point",
                                      "INTEGRALS: Integrals to be calculated. Valid value: idx",
                                      "DDX: 1st-order partial deriv wrt x", "D2DX2: 2nd-order partial deriv wrt x",
                                      "IDX: integral of distributed variable over X domain"}));
  EXPECT_STREQ(KX_DISTRIBUTION1DREV::KX_ContainerId(), "Model DISTRIBUTION1DREV\tV10");
  EXPECT_TRUE(t.ContainerDerivesFrom("model distribution1drev\tv10"));
  EXPECT_FALSE(t.ContainerDerivesFrom("DISTRIBUTION1DREV"));
}

TEST_F(DistributionTest, SizesFollowTheDomainAndTheDerivativeOrder) {
  struct {
    std::vector<std::pair<std::string, std::string>> settings;
    int used;
    std::vector<int> ddx, d2dx2, idx;
  } cases[] = {
      // The domain's order 1 and no integral: D2DX2 and IDX empty.
      {{{"XDOMAIN.HIGHESTORDERDERIVATIVE", "1"}, {"T.INTEGRALS", ""}}, 1, Range(0, 8), {}, {}},
      // Order 2 (the holder's): D2DX2 over the domain's interior, IDX over every node.
      {{}, 2, Range(0, 8), Range(1, 7), Range(0, 8)},
      {{{"METHOD", "OCFE4"}}, 2, Range(0, 8), {1, 2, 3, 5, 6, 7}, Range(0, 8)},
      // A distribution asked for no derivative keeps the single index 0.
      {{{"T.HIGHESTORDERXDERIVATIVEUSED", "0"}}, 0, {0}, {}, Range(0, 8)},
  };
  for (const auto& c : cases) {
    auto& f = Run(c.settings);
    EXPECT_EQ(AllDiagnostics(), "");
    auto& t = f.T;
    EXPECT_EQ(t.HIGHESTORDERXDERIVATIVEUSED.v(), c.used);
    EXPECT_EQ(Elements(t.KX_VALUE_SET1.v()), Range(0, 8));
    EXPECT_EQ(Elements(t.KX_DIRECTION_SET1.v()), Range(0, 8));
    EXPECT_EQ(Elements(t.KX_DDX_SET1.v()), c.ddx);
    EXPECT_EQ(Elements(t.KX_D2DX2_SET1.v()), c.d2dx2);
    EXPECT_EQ(Elements(t.KX_IDX_SET1.v()), c.idx);
    for (int i = 0; i <= 8; ++i) {
      EXPECT_EQ(t.DIRECTION(i).Spec(), KX_FIXED);
      EXPECT_EQ(t.DIRECTION(i).v(), 1.0);
    }
  }
  // Left to itself the distribution holds "None" in INTEGRALS.
  kvt::ResetSession();
  auto& f = Run({{"T.HIGHESTORDERXDERIVATIVE", "1"}});
  bool none = false;
  for (const auto& r : kvt::Assignments())
    if (r.target == "B1.T.INTEGRALS" && r.statement == 11) none = r.value == "{None}" || r.value == "None";
  EXPECT_TRUE(none);
  EXPECT_EQ(f.T.HIGHESTORDERXDERIVATIVEUSED.v(), 2);  // order 1 asked, the domain's 2 used
}

TEST_F(DistributionTest, CentralSecondOrderOverTwoSectionsSendsInOrder) {
  Run({{"METHOD", "CFD2"}, {"XDOMAIN.NUMSECTIONS", "2"}, {"XDOMAIN.SPACINGPREFERENCE", "0.125"}});
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_EQ(held->XDOMAIN.ENDNODE.v(), 8);
  std::vector<std::string> expected = {"KX_Eqn1", "KX_Eqn39"};
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 3; ++i) expected.push_back("KX_Eqn40");
    expected.push_back("KX_Eqn41");
  }
  for (int i = 0; i < 6; ++i) expected.push_back("KX_Eqn42");
  expected.push_back("KX_Eqn43");
  for (int e = 0; e < 4; ++e) {
    expected.push_back("KX_Eqn44");
    expected.push_back("KX_Eqn45");
  }
  EXPECT_EQ(Labels(), expected);
  for (const auto& e : held->T.SentEquations())
    EXPECT_EQ(e.group - held->T.m_kx.groupBase, e.label == "KX_Eqn1" ? 1 : 6) << e.label;
  // The interface equation uses the right-hand section's step and nodes.
  const auto& eq43 = held->T.SentEquations()[16];
  EXPECT_EQ(eq43.label, "KX_Eqn43");
  EXPECT_EQ(kvt::PrintTree(eq43.tree),
            "2 * (B1.T.DDX(4) * B1.XDOMAIN.SECTION(2).STEPLENGTH) + (B1.T.VALUE(6) - (-3 * B1.T.VALUE(4) + 4 * "
            "B1.T.VALUE(5)))");
}

TEST_F(DistributionTest, CollocationSendsSectionBySection) {
  // OCFE3, two sections of 6 intervals: two elements each.
  Run({{"METHOD", "OCFE3"}, {"XDOMAIN.NUMSECTIONS", "2"}, {"XDOMAIN.SPACINGPREFERENCE", "0.125"}});
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_EQ(held->XDOMAIN.ENDNODE.v(), 12);
  const std::vector<std::string> rows = {"KX_Eqn88", "KX_Eqn89", "KX_Eqn90"};
  const std::vector<std::string> d2 = {"KX_Eqn92", "KX_Eqn93"};
  const std::vector<std::string> in = {"KX_Eqn94", "KX_Eqn95", "KX_Eqn96"};
  std::vector<std::string> expected = {"KX_Eqn1", "KX_Eqn87"};
  auto add = [&](const std::vector<std::string>& v) { expected.insert(expected.end(), v.begin(), v.end()); };
  for (int s = 0; s < 2; ++s) {
    add(rows);
    add(rows);
    if (s == 1) expected.push_back("KX_Eqn91");  // continuity at node 6, the section boundary
    add(d2);
    expected.push_back("KX_Eqn91");  // at the end between the section's two elements
    add(d2);
    add(in);
    add(in);
  }
  EXPECT_EQ(Labels(), expected);
}

// A section's first node set apart from the domain's nodes puts a formula's
// nodes outside the distribution's arrays, or beyond the integer range,
// where no node can be: each statement that reads such a node is left out,
// reported once for its label, never sent on another node (no two
// equations alike, none reading an element its array lacks).
TEST_F(DistributionTest, ANodeItsArraysLackLeavesOutTheStatementsOnItNeverAnother) {
  const struct {
    const char* method;
    const char* first;
    const char* reported;
  } cases[] = {
      {"BFD1", "2147483647",
       "B1.T: KX_Eqn2's node of VALUE (from XDOMAIN's SECTION(s).FIRSTNODE, NODECOUNT and NUMELEMENTS and "
       "NUMPOLYPOINTS) = 2147483648 lies outside the integer range"},
      {"OCFE3", "2147483647", "B1.T: KX_Eqn87's node of VALUE"},
      {"CFD4", "-5",
       "B1.T: KX_Eqn46's node of DDX (from XDOMAIN's SECTION(s).FIRSTNODE, NODECOUNT and NUMELEMENTS and "
       "NUMPOLYPOINTS) = -5 lies outside DDX's index set: the statements on it are left out"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    Run({{"METHOD", c.method}, {"XDOMAIN.SECTION(1).FIRSTNODE", c.first}});
    EXPECT_TRUE(Diagnosed(c.reported)) << c.method << " " << c.first << ":\n" << AllDiagnostics();
    EXPECT_EQ(AllDiagnostics().find("equation leaf"), std::string::npos) << c.method << ":\n" << AllDiagnostics();
    std::set<std::string> trees;
    for (const auto& e : held->T.SentEquations())
      EXPECT_TRUE(trees.insert(e.label + " " + kvt::PrintTree(e.tree)).second)
          << c.method << " " << c.first << ": sent twice: " << e.label << " " << kvt::PrintTree(e.tree);
  }
}

// A section shorter than the method's formulas need: the formulas are sent
// as the method writes them, and each node whose derivative they give two
// equations, or none, is reported with its section. Three sections, the
// second of 0.1 at the spacing 1/24: 8, 4 and 16 node intervals (UBFD4,
// CFD4), 8, 2 and 14 (BFD2); one section at the spacing 0.3: 4 intervals.
TEST_F(DistributionTest, ASectionTooShortForItsFormulasIsReportedNodeByNode) {
  const Settings three = {{"XDOMAIN.NUMSECTIONS", "3"},
                          {"XDOMAIN.SECTION(2).STARTLOCATION", "0.3"},
                          {"XDOMAIN.SECTION(3).STARTLOCATION", "0.4"}};
  const struct {
    const char* method;
    const char* smoothing;
    bool one;  // one section of 4 intervals, else the three sections
    std::vector<std::string> reported;
    std::vector<std::pair<std::string, int>> sent;  // labels and how often
  } cases[] = {
      // The middle section's node 10 is both S+2 and S+N-2.
      {"UBFD4",
       "No",
       false,
       {"B1.T: SECTION(2) (4 node intervals) gives DDX(10) 2 first-derivative equations (KX_If51, KX_If55) where a "
        "node has one: the equations outnumber the DDX elements they define, sent as the method writes them"},
       {{"KX_Eqn62", 3}, {"KX_Eqn68", 3}, {"KX_Eqn65", 3 + 11}}},
      {"UBFD4",
       "Yes",
       false,
       {"B1.T: SECTION(2) (4 node intervals) gives DDX(10) 2 first-derivative equations (KX_Eqn61, KX_Eqn67)"},
       {{"KX_Eqn61", 3}, {"KX_Eqn67", 3}}},
      // Alone, the section's S+2 and S+N-2 formulas reach past both ends.
      {"UBFD4",
       "No",
       true,
       {"B1.T: SECTION(1) (4 node intervals) gives DDX(2) no first-derivative equation where a node has one: DDX(2) "
        "is left undefined",
        "B1.T: KX_If51's node of VALUE", "B1.T: KX_If55's node of VALUE"},
       {{"KX_Eqn59", 1}, {"KX_Eqn60", 1}, {"KX_Eqn62", 0}, {"KX_Eqn68", 0}, {"KX_Eqn70", 1}, {"KX_Eqn71", 1}}},
      // The middle section's node 9 is both S+1 and S+N-1.
      {"BFD2",
       "No",
       false,
       {"B1.T: SECTION(2) (2 node intervals) gives DDX(9) 2 first-derivative equations (KX_If15, KX_If19)"},
       {{"KX_Eqn12", 3}, {"KX_Eqn18", 3}}},
      // Four intervals are what the central formulas need: one equation a node.
      {"CFD4", "No", false, {}, {{"KX_Eqn47", 3}, {"KX_Eqn48", 5 + 1 + 13}, {"KX_Eqn49", 3}, {"KX_Eqn50", 3}}},
      {"CFD4", "No", true, {}, {{"KX_Eqn46", 1}, {"KX_Eqn47", 1}, {"KX_Eqn48", 1}, {"KX_Eqn49", 1}, {"KX_Eqn50", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.smoothing + (c.one ? " one section" : " three sections"));
    kvt::ResetSession();
    Settings settings = c.one ? Settings{{"XDOMAIN.SPACINGPREFERENCE", "0.3"}} : three;
    settings.push_back({"METHOD", c.method});
    settings.push_back({"SMOOTHING", c.smoothing});
    Run(settings);
    for (const auto& r : c.reported) {
      EXPECT_TRUE(Diagnosed(r)) << r << "\n" << AllDiagnostics();
    }
    if (c.reported.empty()) {
      EXPECT_EQ(AllDiagnostics(), "");
    }
    for (const auto& l : c.sent) {
      const auto labels = Labels();
      EXPECT_EQ(std::count(labels.begin(), labels.end(), l.first), l.second) << l.first;
    }
  }
}

TEST_F(DistributionTest, SwitchesAndIfs) {
  // Without the integral, nothing of it; without derivatives, the integral only.
  Run({{"T.INTEGRALS", "none"}, {"METHOD", "FFD1"}});
  for (const auto& l : Labels()) EXPECT_TRUE(l != "KX_Eqn1" && l != "KX_Eqn30") << l;
  EXPECT_EQ(Labels().size(), 9u + 7u);  // DDX at nodes 0 to 8, D2DX2 at 1 to 7, no continuity
  kvt::ResetSession();
  Run({{"T.HIGHESTORDERXDERIVATIVEUSED", "0"}, {"METHOD", "cfd4"}});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"KX_Eqn1", "KX_Eqn55", "KX_Eqn56", "KX_Eqn57", "KX_Eqn58", "KX_Eqn55",
                                                "KX_Eqn56", "KX_Eqn57", "KX_Eqn58"}));
  // BFD2 without smoothing: one IF per inner node, labelled by its place.
  kvt::ResetSession();
  Run({{"METHOD", "BFD2"}});
  std::vector<std::string> ifs;
  for (const auto& c : held->T.SentConditions()) ifs.push_back(c.label);
  EXPECT_EQ(ifs,
            (std::vector<std::string>{"KX_If15", "KX_If17", "KX_If17", "KX_If17", "KX_If17", "KX_If17", "KX_If19"}));
  // UBFD4's ELSE at node 3 leans forward (nodes 2 to 6).
  kvt::ResetSession();
  Run({{"METHOD", "UBFD4"}});
  std::string else66;
  for (const auto& e : held->T.SentEquations())
    if (e.label == "KX_Eqn66" && else66.empty()) else66 = kvt::PrintTree(e.tree);
  EXPECT_EQ(else66,
            "6 * B1.T.VALUE(2) + (20 * B1.T.VALUE(3) - (2 * B1.T.VALUE(6) - 24 * (B1.T.DDX(3) * "
            "B1.XDOMAIN.SECTION(1).STEPLENGTH) - 12 * B1.T.VALUE(5) + 36 * B1.T.VALUE(4)))");
  // With smoothing, no IF.
  kvt::ResetSession();
  Run({{"METHOD", "UBFD4"}, {"SMOOTHING", "Yes"}});
  EXPECT_TRUE(held->T.SentConditions().empty());
  EXPECT_EQ(AllDiagnostics(), "");
}

// A polynomial of degree d and its derivatives and interval integral.
struct Poly {
  std::vector<double> c;  // c[k] x^k
  double At(double x) const {
    double y = 0;
    for (std::size_t k = c.size(); k-- > 0;) y = y * x + c[k];
    return y;
  }
  double D1(double x) const {
    double y = 0;
    for (std::size_t k = c.size(); k-- > 1;) y = y * x + k * c[k];
    return y;
  }
  double D2(double x) const {
    double y = 0;
    for (std::size_t k = c.size(); k-- > 2;) y = y * x + k * (k - 1) * c[k];
    return y;
  }
  double Integral(double a, double b) const {
    double fa = 0, fb = 0;
    for (std::size_t k = c.size(); k-- > 0;) {
      fa = fa * a + c[k] / (k + 1);
      fb = fb * b + c[k] / (k + 1);
    }
    return fb * b - fa * a;
  }
};

Poly OfDegree(int d) {
  const double all[] = {1.0, 2.0, -3.0, 0.5, 4.0};
  return Poly{std::vector<double>(all, all + d + 1)};
}

// Fixes VALUE at every node to the polynomial at the node's location.
void FixProfile(KX_FIXDISTRIBUTED& f, const Poly& p) {
  for (int i = 0; i <= f.XDOMAIN.ENDNODE.v(); ++i) {
    KX_REALVARIABLE& v = (*f.T.VALUE)(i);
    v.SPEC().Set(KX_FIXED);
    v.SetNumericValue(p.At((*f.XDOMAIN.VALUE)(i).v()));
  }
}

void ExpectExact(KX_FIXDISTRIBUTED& f, const Poly& p, double tolerance) {
  auto& t = f.T;
  const auto x = [&](int i) { return (*f.XDOMAIN.VALUE)(i).v(); };
  for (int i = 0; i <= f.XDOMAIN.ENDNODE.v(); ++i) {
    EXPECT_NEAR(t.DDX(i).v(), p.D1(x(i)), tolerance * 10) << "DDX(" << i << ")";
    if (i > 0) {
      EXPECT_NEAR(t.IDX(i).v(), p.Integral(x(i - 1), x(i)), tolerance) << "IDX(" << i << ")";
    }
  }
  EXPECT_NEAR(t.IDX(0).v(), 0.0, tolerance);
  for (int i : Elements(t.KX_D2DX2_SET1.v())) EXPECT_NEAR(t.D2DX2(i).v(), p.D2(x(i)), tolerance * 100) << i;
}

TEST_F(DistributionTest, DifferenceMethodsAreExactForPolynomialsOfTheirOrder) {
  struct {
    const char* method;
    int degree;
  } methods[] = {{"BFD1", 1}, {"FFD1", 1}, {"BFD2", 2}, {"FFD2", 2}, {"CFD2", 2}, {"CFD4", 4}, {"UBFD4", 4}};
  // Flow with the node order, against it, and smoothed halfway.
  struct {
    const char* smoothing;
    double direction;
  } flows[] = {{"No", 1.0}, {"No", -1.0}, {"Yes", 1.0}, {"Yes", 0.0}, {"Yes", 0.5}};
  for (const auto& m : methods)
    for (const auto& flow : flows) {
      SCOPED_TRACE(std::string(m.method) + " " + flow.smoothing + " " + std::to_string(flow.direction));
      kvt::ResetSession();
      auto& f = Run({{"METHOD", m.method}, {"SMOOTHING", flow.smoothing}});
      ASSERT_EQ(AllDiagnostics(), "");
      const Poly p = OfDegree(m.degree);
      FixProfile(f, p);
      for (int i = 0; i <= 8; ++i) f.T.DIRECTION(i).SetNumericValue(flow.direction);
      auto result = kvt::Solve(report);
      ASSERT_TRUE(result.Converged()) << result.message;
      ExpectExact(f, p, 1e-10);
    }
}

// The values fixed by the paths a user gives (elements of the virtual array
// VALUE), not by the test's own hands: a quadratic at the nodes i / 8 of the
// default domain, exact for the central method.
TEST_F(DistributionTest, ValuesFixedByPathSolveToThePolynomialsDerivatives) {
  const Poly p = OfDegree(2);
  std::vector<std::pair<std::string, std::string>> settings = {{"METHOD", "CFD2"}};
  for (int i = 0; i <= 8; ++i) Fix(settings, "T.VALUE(" + std::to_string(i) + ")", p.At(i / 8.0));
  auto& f = Run(settings);
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_TRUE(report.settingsOk);
  ASSERT_EQ(f.XDOMAIN.ENDNODE.v(), 8);
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ((*f.T.VALUE)(i).SPEC().v(), KX_FIXED) << i;
    EXPECT_DOUBLE_EQ((*f.T.VALUE)(i).v(), p.At(i / 8.0)) << i;
  }
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  ExpectExact(f, p, 1e-10);
}

TEST_F(DistributionTest, CollocationWeightsHoldOnPolynomialsOfTheElementsDegree) {
  // The stored weights are five-decimal roundings: residuals at the exact
  // values are small, not zero.
  struct {
    const char* method;
    int degree;
  } methods[] = {{"OCFE2", 2}, {"OCFE3", 3}, {"OCFE4", 4}};
  for (const auto& m : methods) {
    SCOPED_TRACE(m.method);
    kvt::ResetSession();
    auto& f = Run({{"METHOD", m.method}});
    ASSERT_EQ(AllDiagnostics(), "");
    const Poly p = OfDegree(m.degree);
    FixProfile(f, p);
    auto& t = f.T;
    const auto x = [&](int i) { return (*f.XDOMAIN.VALUE)(i).v(); };
    // The exact values at the stored collocation points (0.21132 ... are
    // themselves roundings of the Gauss points).
    for (int i = 0; i <= f.XDOMAIN.ENDNODE.v(); ++i) {
      t.DDX(i).SetNumericValue(p.D1(x(i)));
      if (i > 0) t.IDX(i).SetNumericValue(p.Integral(x(i - 1), x(i)));
    }
    for (int i : Elements(t.KX_D2DX2_SET1.v())) t.D2DX2(i).SetNumericValue(p.D2(x(i)));
    int checked = 0;
    for (const auto& r : t.EvaluateResiduals()) {
      ASSERT_TRUE(r.ok) << r.label;
      EXPECT_NEAR(r.value, 0.0, 2e-3) << r.label << " at " << r.index;
      ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(t.SentEquations().size()));
    // A wrong derivative shows: DDX(1) off by 0.1 breaks its row.
    t.DDX(1).SetNumericValue(p.D1(x(1)) + 0.1);
    double worst = 0;
    for (const auto& r : t.EvaluateResiduals()) worst = std::max(worst, std::fabs(r.value));
    EXPECT_GT(worst, 0.1 * (*f.XDOMAIN.SECTION)(1).STEPLENGTH.v() * 0.9);
  }
}

TEST_F(DistributionTest, CollocationOnSquaresByHand) {
  // OCFE2 on an element of length 2 holding 0, 1, 4 (x squared at 0, 1, 2).
  // Without second derivatives (and so without continuity) the equations
  // are square in DDX and IDX.
  auto& g = Run({{"METHOD", "OCFE2"},
                 {"XDOMAIN.LENGTH", "8"},
                 {"XDOMAIN.SPACINGPREFERENCE", "1"},
                 {"XDOMAIN.HIGHESTORDERDERIVATIVE", "1"},
                 {"T.HIGHESTORDERXDERIVATIVE", "1"},
                 {"T.HIGHESTORDERXDERIVATIVEUSED", "1"}});
  ASSERT_EQ(AllDiagnostics(), "");
  ASSERT_DOUBLE_EQ((*g.XDOMAIN.SECTION)(1).STEPLENGTH.v(), 2.0);
  FixProfile(g, Poly{{0.0, 0.0, 1.0}});
  auto result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << result.message;
  EXPECT_NEAR(g.T.DDX(0).v(), 0.0, 1e-12);
  EXPECT_NEAR(g.T.DDX(1).v(), 2.0, 1e-12);
  EXPECT_NEAR(g.T.DDX(2).v(), 4.0, 1e-12);
  EXPECT_NEAR(g.T.IDX(1).v(), 0.33338, 1e-12);
  EXPECT_NEAR(g.T.IDX(2).v(), 2.3333, 1e-12);
}

}  // namespace
