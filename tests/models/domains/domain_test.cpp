// The domain and the length domain: registration, identity, the node layout
// of every method checked against hand computation, interior sets, sections,
// and the guards on counts and spacings a user may set.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "models/domains/lengthdomainrev.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class DomainTest : public HostTest {
 protected:
  // Drives a new domain (or length domain) with these settings; the object
  // stays for the checks.
  template <class T = KX_DOMAINREV>
  T& Run(std::vector<std::pair<std::string, std::string>> settings = {}) {
    auto* d = new T(true, nullptr);
    d->AddRef();
    held.reset(d);
    kvt::DriveOptions o;
    o.settings = std::move(settings);
    report = kvt::Drive(*d, "D", o);
    return *d;
  }
  struct Release {
    void operator()(KX_Type* t) const { t->Release(); }
  };
  std::unique_ptr<KX_Type, Release> held;
  kvt::DriveReport report;
};

std::vector<double> Locations(KX_DOMAINREV& d) {
  std::vector<double> out;
  for (int i = 0; i <= d.ENDNODE.v(); ++i) out.push_back((*d.VALUE)(i).v());
  return out;
}

const char* const kMemberNames[] = {"KX_SECTION_SET1",
                                    "SECTION",
                                    "LENGTH",
                                    "SPACINGPREFERENCE",
                                    "KX_VALUE_SET1",
                                    "VALUE",
                                    "DISCRETIZATIONMETHOD",
                                    "USESMOOTHING",
                                    "NUMSECTIONS",
                                    "MINNODECOUNT",
                                    "NUMPOLYPOINTS",
                                    "KX_POLYPOINT_SET1",
                                    "POLYPOINT",
                                    "HIGHESTORDERDERIVATIVE",
                                    "INTERIOR",
                                    "ENDNODE"};

void ExpectDomainMembers(KX_Container& d) {
  std::vector<std::string> names, described;
  for (KX_Containable* m : d.Properties()) {
    names.push_back(m->Name());
    if (m->HasDescription()) described.push_back(m->Name() + ": " + m->Description());
  }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kMemberNames), std::end(kMemberNames)));
  EXPECT_EQ(described,
            (std::vector<std::string>{"LENGTH: Domain length", "SPACINGPREFERENCE: Preferred node spacing for domain",
                                      "VALUE: DO NOT EDIT - Location of each node in domain",
                                      "DISCRETIZATIONMETHOD: Method used to calculate partial derivatives",
                                      "USESMOOTHING: Use smoothing to switch from forward to backward differencing",
                                      "NUMSECTIONS: Number of sections in the domain",
                                      "ENDNODE: DO NOT EDIT - Index of the rightmost element in domain"}));
}

TEST_F(DomainTest, RegistersSixteenMembersInOrderAndNothingElse) {
  KX_DOMAINREV d;
  ExpectDomainMembers(d);
  KX_LENGTHDOMAINREV l;
  ExpectDomainMembers(l);
  // Constructed without registration, nothing is registered until Construct.
  KX_DOMAINREV bare(false);
  EXPECT_TRUE(bare.Properties().empty());
  bare.Construct();
  EXPECT_EQ(bare.Properties().size(), 16u);
  // With a container, the members register under it.
  KX_GENERICMODEL holder(false);
  KX_DOMAINREV inner(true, &holder);
  EXPECT_EQ(holder.Properties().size(), 16u);
  EXPECT_EQ(inner.ENDNODE.Owner(), &holder);
}

TEST_F(DomainTest, IdentityAndDerivation) {
  EXPECT_STREQ(KX_DOMAINREV::KX_ContainerId(), "Model DOMAINREV\tV10");
  EXPECT_STREQ(KX_LENGTHDOMAINREV::KX_ContainerId(), "Model LENGTHDOMAINREV\tV10");
  KX_LENGTHDOMAINREV l;
  KX_DOMAINREV d;
  EXPECT_STREQ(l.KX_DefaultDESCRIPTION(), "Model LENGTHDOMAINREV\tV10");
  EXPECT_STREQ(d.KX_DefaultDESCRIPTION(), "Model DOMAINREV\tV10");
  EXPECT_TRUE(d.ContainerDerivesFrom("model domainrev\tv10"));
  EXPECT_FALSE(d.ContainerDerivesFrom("Model LENGTHDOMAINREV\tV10"));
  EXPECT_FALSE(d.ContainerDerivesFrom("DOMAINREV"));
  EXPECT_TRUE(d.ContainerDerivesFrom("Model GENERICMODEL\tV10"));  // the base's answer
  EXPECT_TRUE(l.ContainerDerivesFrom("MODEL LENGTHDOMAINREV\tV10"));
  EXPECT_TRUE(l.ContainerDerivesFrom("Model DomainRev\tV10"));
}

TEST_F(DomainTest, OptionTypes) {
  KX_DOMAINREV d;
  EXPECT_STREQ(d.DISCRETIZATIONMETHOD.v(), "BFD1");
  EXPECT_EQ(&d.DISCRETIZATIONMETHOD.KX_DefaultVALUE(), &d.DISCRETIZATIONMETHOD.KX_DefaultVALUE());
  auto valid = d.DISCRETIZATIONMETHOD.VALID().v().Strings();
  ASSERT_EQ(valid.size(), 10u);
  EXPECT_EQ(valid.front(), "BFD1");
  EXPECT_EQ(valid.back(), "UBFD4");
  EXPECT_EQ(d.NUMSECTIONS.v(), 1);
  EXPECT_EQ(d.NUMSECTIONS.KX_DefaultLOWER()->value().Integer(), 1);
  EXPECT_EQ(d.NUMPOLYPOINTS.v(), 0);
  EXPECT_EQ(d.NUMPOLYPOINTS.KX_DefaultLOWER()->value().Integer(), 0);
  // The type's own default: one section, the same record for every domain.
  const KX_Value* sections = d.NUMSECTIONS.KX_DefaultVALUE();
  ASSERT_NE(sections, nullptr);
  EXPECT_EQ(sections->value().Integer(), 1);
  KX_DOMAINREV other;
  EXPECT_EQ(other.NUMSECTIONS.KX_DefaultVALUE(), sections);
  ASSERT_NE(d.NUMPOLYPOINTS.KX_DefaultVALUE(), nullptr);
  EXPECT_EQ(d.NUMPOLYPOINTS.KX_DefaultVALUE()->value().Integer(), 0);
}

// The layouts of one section of length 1 at the default spacing 0.125 (R = 8),
// worked by hand from the method settings.
struct LayoutCase {
  const char* method;
  int nodeCount, elements, minimum, points;
  double step;
  std::vector<double> locations;
};

std::vector<double> Even(int n) {
  std::vector<double> x;
  for (int i = 0; i <= n; ++i) x.push_back(static_cast<double>(i) / n);
  return x;
}

// One section of length 1 for every method, and the method's name in lower
// case for one of them.
std::vector<LayoutCase> SingleSectionLayouts() {
  const double third = 1.0 / 3.0;
  return {
      {"BFD1", 8, 8, 2, 0, 0.125, Even(8)},
      {"FFD1", 8, 8, 2, 0, 0.125, Even(8)},
      {"BFD2", 8, 4, 2, 1, 0.125, Even(8)},
      {"FFD2", 8, 4, 2, 1, 0.125, Even(8)},
      {"CFD2", 8, 4, 2, 1, 0.125, Even(8)},
      {"CFD4", 8, 2, 4, 3, 0.125, Even(8)},
      {"UBFD4", 8, 2, 4, 3, 0.125, Even(8)},
      {"OCFE2", 8, 4, 2, 1, 0.25, Even(8)},
      // Elements of 1/3, inner points at 0.21132 and 0.78868 of each.
      {"OCFE3",
       9,
       3,
       3,
       2,
       third,
       {0, 0.21132 * third, 0.78868 * third, third, third + 0.21132 * third, third + 0.78868 * third, 2 * third,
        2 * third + 0.21132 * third, 2 * third + 0.78868 * third, 1}},
      // Elements of 0.5, inner points at 0.1127, 0.5 and 0.8873 of each.
      {"OCFE4", 8, 2, 4, 3, 0.5, {0, 0.05635, 0.25, 0.44365, 0.5, 0.55635, 0.75, 0.94365, 1}},
      // Lower case is the same method.
      {"ocfe3",
       9,
       3,
       3,
       2,
       third,
       {0, 0.07044, 0.2628933333333, third, 0.4037733333333, 0.5962266666667, 2 * third, 0.7371066666667, 0.92956, 1}},
  };
}

TEST_F(DomainTest, NodeLayoutOfEveryMethod) {
  for (const auto& c : SingleSectionLayouts()) {
    SCOPED_TRACE(c.method);
    auto& d = Run({{"DISCRETIZATIONMETHOD", c.method}});
    EXPECT_EQ(AllDiagnostics(), "");
    auto& s = (*d.SECTION)(1);
    EXPECT_EQ(d.MINNODECOUNT.v(), c.minimum);
    EXPECT_EQ(d.NUMPOLYPOINTS.v(), c.points);
    EXPECT_EQ(s.NODECOUNT.v(), c.nodeCount);
    EXPECT_EQ(d.ENDNODE.v(), c.nodeCount);
    EXPECT_EQ(s.FIRSTNODE.v(), 0);
    EXPECT_DOUBLE_EQ(s.SECTIONLENGTH.v(), 1.0);
    EXPECT_EQ(s.NUMELEMENTS.v(), c.elements);
    EXPECT_NEAR(s.STEPLENGTH.v(), c.step, 1e-15);
    EXPECT_DOUBLE_EQ((*s.NODESPACING).v(), 1.0 / c.nodeCount);
    EXPECT_EQ(Elements(d.KX_VALUE_SET1.v()).size(), static_cast<std::size_t>(c.nodeCount + 1));
    EXPECT_EQ(Elements(d.KX_POLYPOINT_SET1.v()).size(), static_cast<std::size_t>(c.points));
    auto x = Locations(d);
    ASSERT_EQ(x.size(), c.locations.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.locations[i], 1e-12) << "node " << i;
    // HIGHESTORDERDERIVATIVE 1: every node but the two ends is interior.
    std::vector<int> all;
    for (int i = 1; i < c.nodeCount; ++i) all.push_back(i);
    EXPECT_EQ(Elements(d.INTERIOR.v()), all);
    EXPECT_STREQ(d.USESMOOTHING.v(), "Yes");
    EXPECT_EQ(report.equations, 0);
  }
}

// LENGTH 1 in equal sections at the default spacing (LENGTH / 8 per section):
// every section is laid out as the single section of its method, scaled to
// its length and shifted to its start, on the first drive. A section's length
// from the first run (before the next section's start is in place) is
// negative, and its count is the minimum, not a refusal.
TEST_F(DomainTest, EqualSectionsLayOutAsOneSectionScaled) {
  for (const auto& c : SingleSectionLayouts()) {
    for (int sections : {1, 2, 3, 4, 10}) {
      for (int hod : {1, 2}) {
        SCOPED_TRACE(std::string(c.method) + " sections " + std::to_string(sections) + " order " + std::to_string(hod));
        auto& d = Run({{"DISCRETIZATIONMETHOD", c.method},
                       {"NUMSECTIONS", std::to_string(sections)},
                       {"HIGHESTORDERDERIVATIVE", std::to_string(hod)}});
        EXPECT_EQ(AllDiagnostics(), "");
        EXPECT_TRUE(report.settingsOk);
        const int count = c.nodeCount;
        ASSERT_EQ(d.ENDNODE.v(), sections * count);
        EXPECT_EQ(Elements(d.KX_SECTION_SET1.v()).size(), static_cast<std::size_t>(sections));
        EXPECT_EQ(Elements(d.KX_VALUE_SET1.v()).size(), static_cast<std::size_t>(sections * count + 1));
        const int stride = c.points + 1;
        const bool collocation =
            std::string(c.method).substr(0, 4) == "OCFE" || std::string(c.method).substr(0, 4) == "ocfe";
        std::vector<int> interior;
        for (int i = 1; i < sections * count; ++i)
          if (hod == 1 || (i % count != 0 && (!collocation || (i % count) % stride != 0))) interior.push_back(i);
        EXPECT_EQ(Elements(d.INTERIOR.v()), interior);
        auto x = Locations(d);
        for (int s = 1; s <= sections; ++s) {
          auto& sec = (*d.SECTION)(s);
          const double start = static_cast<double>(s - 1) / sections;
          EXPECT_NEAR((*sec.STARTLOCATION).v(), start, 1e-14) << "section " << s;
          EXPECT_NEAR(sec.SECTIONLENGTH.v(), 1.0 / sections, 1e-14) << "section " << s;
          EXPECT_EQ(sec.NODECOUNT.v(), count) << "section " << s;
          EXPECT_EQ(sec.FIRSTNODE.v(), (s - 1) * count) << "section " << s;
          EXPECT_EQ(sec.NUMELEMENTS.v(), c.elements) << "section " << s;
          EXPECT_NEAR(sec.STEPLENGTH.v(), c.step / sections, 1e-14) << "section " << s;
          for (int k = 0; k <= count; ++k)
            EXPECT_NEAR(x[(s - 1) * count + k], start + c.locations[k] / sections, 1e-12)
                << "section " << s << " node " << k;
        }
        kvt::ResetSession();
      }
    }
  }
}

TEST_F(DomainTest, InteriorFromSecondOrderLeavesOutElementEnds) {
  struct {
    const char* method;
    std::vector<int> interior;
  } cases[] = {
      {"CFD2", {1, 2, 3, 4, 5, 6, 7}},
      {"OCFE3", {1, 2, 4, 5, 7, 8}},
      {"OCFE4", {1, 2, 3, 5, 6, 7}},
      {"OCFE2", {1, 3, 5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto& d = Run({{"DISCRETIZATIONMETHOD", c.method}, {"HIGHESTORDERDERIVATIVE", "2"}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ(Elements(d.INTERIOR.v()), c.interior);
    EXPECT_EQ(Elements((*d.SECTION)(1).INTERIORNODES.v()), c.interior);
  }
}

TEST_F(DomainTest, TwoSectionsShareTheirBoundaryNode) {
  for (const char* hod : {"1", "2"}) {
    SCOPED_TRACE(hod);
    auto& d = Run({{"NUMSECTIONS", "2"}, {"HIGHESTORDERDERIVATIVE", hod}, {"LENGTH", "2"}});
    EXPECT_EQ(AllDiagnostics(), "");
    // LENGTH 2: spacing 2 * 0.125 / 2 = 0.125, each section 1 long, R = 8.
    auto& s1 = (*d.SECTION)(1);
    auto& s2 = (*d.SECTION)(2);
    EXPECT_DOUBLE_EQ((*s2.STARTLOCATION).v(), 1.0);
    EXPECT_DOUBLE_EQ(s1.SECTIONLENGTH.v(), 1.0);
    EXPECT_DOUBLE_EQ(s2.SECTIONLENGTH.v(), 1.0);
    EXPECT_EQ(s1.NODECOUNT.v(), 8);
    EXPECT_EQ(s2.FIRSTNODE.v(), 8);
    EXPECT_EQ(d.ENDNODE.v(), 16);
    auto x = Locations(d);
    for (int i = 0; i <= 16; ++i) EXPECT_NEAR(x[i], i * 0.125, 1e-14) << i;
    // The boundary node 8 is placed once, by section 1's last element.
    int placed = 0;
    for (const auto& r : kvt::Assignments())
      if (r.target == "D.VALUE(8)") ++placed;
    EXPECT_EQ(placed, 1);
    std::vector<int> interior;
    for (int i = 1; i < 16; ++i)
      if (std::string(hod) == "1" || i != 8) interior.push_back(i);
    EXPECT_EQ(Elements(d.INTERIOR.v()), interior);
  }
}

// Statements 1 to 3 give the index sets in pass 0 and pass 1 only; the
// elements the run addresses beyond them (the nodes once the end node is
// known, the points once their count is) are the runtime's provision,
// recorded under no statement of the type's.
TEST_F(DomainTest, IndexSetsComeFromTheirStatementsInTwoPassesAndTheRestFromTheRuntime) {
  Run({{"NUMSECTIONS", "2"}, {"DISCRETIZATIONMETHOD", "OCFE4"}});
  EXPECT_EQ(AllDiagnostics(), "");
  std::map<int, std::vector<std::string>> byStatement;
  std::vector<std::string> provided;
  for (const auto& r : kvt::Assignments()) {
    if (r.target != "D.KX_VALUE_SET1" && r.target != "D.KX_POLYPOINT_SET1" && r.target != "D.KX_SECTION_SET1") continue;
    if (r.statement == 0)
      provided.push_back(r.target + " " + r.note);
    else
      byStatement[r.statement].push_back(r.note);
  }
  for (int statement : {1, 2, 3})
    EXPECT_EQ(byStatement[statement], (std::vector<std::string>{"index set pass 0", "index set pass 1"})) << statement;
  EXPECT_EQ(byStatement.size(), 3u);
  ASSERT_FALSE(provided.empty());
  EXPECT_NE(std::find(provided.begin(), provided.end(), "D.KX_VALUE_SET1 elements provided by the runtime, pass 0"),
            provided.end());
  for (const auto& p : provided) EXPECT_NE(p.find("elements provided by the runtime, pass 0"), std::string::npos) << p;
}

TEST_F(DomainTest, FirstRunReadsTheNextSectionsStartFromBefore) {
  // One assignment run, straight after construction: section 1's length
  // comes from section 2's start as it stood before (its initial 0).
  KX_DOMAINREV d;
  d.SetIdentity("D", nullptr);
  KX_Value two(2, 0u, kvt::kUserLevel, 0);
  d.NUMSECTIONS.Assign(&two);
  d.SetDims();
  d.ExecuteAssignments(100, 1);
  EXPECT_DOUBLE_EQ((*d.SECTION)(1).SECTIONLENGTH.v(), 0.0);
  EXPECT_EQ((*d.SECTION)(1).NODECOUNT.v(), 2);  // R = 0 < MINNODECOUNT
  EXPECT_DOUBLE_EQ((*(*d.SECTION)(2).STARTLOCATION).v(), 0.5);
  // The next run finds the start in place.
  d.ExecuteAssignments(100, 1);
  EXPECT_DOUBLE_EQ((*d.SECTION)(1).SECTIONLENGTH.v(), 0.5);
  EXPECT_EQ((*d.SECTION)(1).NODECOUNT.v(), 8);
  EXPECT_EQ(d.ENDNODE.v(), 16);
}

// A start of section 2 given by the path of a section record's member:
// sections of 0.3 and 0.7 at the spacing 1 / 16 (R = Round(4.8) = 5 and
// Round(11.2) = 11), each rounded up to whole elements of its method.
TEST_F(DomainTest, TwoSectionsOfUnequalLength) {
  struct {
    const char* method;
    int first, second;  // NODECOUNT of the two sections
    int stride;         // intervals per element
    std::vector<double> points;
  } cases[] = {
      {"BFD1", 5, 11, 1, {}},
      {"CFD2", 6, 12, 2, {0.5}},                // 5 and 11 up to multiples of 2
      {"OCFE3", 6, 12, 3, {0.21132, 0.78868}},  // and of 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    kvt::ResetSession();
    auto& d = Run({{"DISCRETIZATIONMETHOD", c.method}, {"NUMSECTIONS", "2"}, {"SECTION(2).STARTLOCATION", "0.3"}});
    EXPECT_EQ(AllDiagnostics(), "");
    ASSERT_TRUE(report.settingsOk);
    auto& s1 = (*d.SECTION)(1);
    auto& s2 = (*d.SECTION)(2);
    EXPECT_DOUBLE_EQ((*s2.STARTLOCATION).v(), 0.3);
    EXPECT_NEAR(s1.SECTIONLENGTH.v(), 0.3, 1e-15);
    EXPECT_NEAR(s2.SECTIONLENGTH.v(), 0.7, 1e-15);
    EXPECT_EQ(s1.NODECOUNT.v(), c.first);
    EXPECT_EQ(s2.NODECOUNT.v(), c.second);
    EXPECT_EQ(s2.FIRSTNODE.v(), c.first);
    EXPECT_EQ(d.ENDNODE.v(), c.first + c.second);
    EXPECT_EQ(s1.NUMELEMENTS.v(), c.first / c.stride);
    EXPECT_EQ(s2.NUMELEMENTS.v(), c.second / c.stride);
    // Element ends evenly spaced in each section; inner points at their
    // fractions of the element.
    const auto x = Locations(d);
    for (int k = 0; k <= c.first; ++k) {
      const int e = k / c.stride, at = k % c.stride;
      const double fraction = at == 0 ? 0.0 : c.points[static_cast<std::size_t>(at - 1)];
      EXPECT_NEAR(x[static_cast<std::size_t>(k)], 0.3 * (e + fraction) * c.stride / c.first, 1e-12) << k;
    }
    for (int k = 0; k <= c.second; ++k) {
      const int e = k / c.stride, at = k % c.stride;
      const double fraction = at == 0 ? 0.0 : c.points[static_cast<std::size_t>(at - 1)];
      EXPECT_NEAR(x[static_cast<std::size_t>(c.first + k)], 0.3 + 0.7 * (e + fraction) * c.stride / c.second, 1e-12)
          << c.first + k;
    }
  }
}

TEST_F(DomainTest, NodeCountRounding) {
  struct {
    const char* method;
    const char* spacing;
    int nodeCount;
    const char* length = "1";
  } cases[] = {
      {"CFD2", "2", 4, "5"},                      // 2.5 spacings exactly: R = 3, up to 4
      {"OCFE3", "0.4", 3},                        // R = Round(2.5) = 3, a multiple of 3
      {"CFD2", "0.4", 4},                         // R = 3, up to a multiple of 2
      {"BFD1", "0.4", 3},    {"BFD1", "2.0", 2},  // R = 1 below MINNODECOUNT 2
      {"CFD4", "0.3", 4},                         // R = 3 below MINNODECOUNT 4
      {"CFD4", "0.15", 8},                        // R = 7, up to a multiple of 4
      {"BFD1", "0", 2},                           // no positive spacing: the minimum
      {"BFD1", "-1", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.spacing);
    auto& d = Run({{"DISCRETIZATIONMETHOD", c.method}, {"SPACINGPREFERENCE", c.spacing}, {"LENGTH", c.length}});
    EXPECT_EQ(AllDiagnostics(), "");
    EXPECT_EQ((*d.SECTION)(1).NODECOUNT.v(), c.nodeCount);
    EXPECT_EQ(d.ENDNODE.v(), c.nodeCount);
    auto x = Locations(d);
    EXPECT_NEAR(x.back(), std::atof(c.length), 1e-14);
  }
}

TEST_F(DomainTest, UserPointsWithAFirstOrderMethodPlaceInnerPointsByFraction) {
  auto& d = Run({{"NUMPOLYPOINTS", "1"}, {"POLYPOINT(1)", "0.3"}});
  EXPECT_EQ(AllDiagnostics(), "");
  auto& s = (*d.SECTION)(1);
  EXPECT_EQ(s.NODECOUNT.v(), 8);
  EXPECT_EQ(s.NUMELEMENTS.v(), 4);
  EXPECT_DOUBLE_EQ(s.STEPLENGTH.v(), 0.25);
  auto x = Locations(d);
  const double expected[] = {0, 0.075, 0.25, 0.325, 0.5, 0.575, 0.75, 0.825, 1};
  for (int i = 0; i <= 8; ++i) EXPECT_NEAR(x[i], expected[i], 1e-14) << i;
}

TEST_F(DomainTest, UserMinimumNotAMultipleLeavesTrailingNodesUnplaced) {
  // CFD2 (elements of 2 intervals) with a minimum of 5 above R = 1.
  auto& d = Run({{"DISCRETIZATIONMETHOD", "CFD2"}, {"MINNODECOUNT", "5"}, {"SPACINGPREFERENCE", "1"}});
  auto& s = (*d.SECTION)(1);
  EXPECT_EQ(s.NODECOUNT.v(), 5);
  EXPECT_EQ(s.NUMELEMENTS.v(), 2);
  EXPECT_EQ(d.ENDNODE.v(), 5);
  int placed = 0;
  for (const auto& r : kvt::Assignments())
    if (r.target == "D.VALUE(5)") ++placed;
  EXPECT_EQ(placed, 0);
  EXPECT_NEAR((*d.VALUE)(4).v(), 0.8, 1e-14);
}

TEST_F(DomainTest, CountsAUserCannotBreakTheLayoutWith) {
  // A section count below one is refused by its type's lower bound.
  Run({{"NUMSECTIONS", "0"}});
  auto diagnostics = AllDiagnostics();
  EXPECT_NE(diagnostics.find("below the lower bound 1"), std::string::npos) << diagnostics;
  kvt::ResetSession();
  Run({{"NUMPOLYPOINTS", "-1"}});
  diagnostics = AllDiagnostics();
  EXPECT_NE(diagnostics.find("below the lower bound 0"), std::string::npos) << diagnostics;
  // A minimum of zero or less with a section shorter than half its spacing
  // (no whole interval at it) would give the section no node interval and
  // its spacing a division by zero: the section has one interval, and the
  // report names the section and the count it would have had.
  const struct {
    const char* minimum;
    const char* method;
    const char* reported;
  } cases[] = {
      {"0", "BFD1",
       "D: MINNODECOUNT 0 would give section 1 (length 1, no whole interval at its spacing 5) a NODECOUNT of 0 "
       "and its NODESPACING a division by it: the section has 1 node interval"},
      {"-3", "CFD4",
       "D: MINNODECOUNT -3 would give section 1 (length 1, no whole interval at its spacing 5) a NODECOUNT of 0 "
       "and its NODESPACING a division by it: the section has 1 node interval"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimum);
    kvt::ResetSession();
    auto& d = Run({{"MINNODECOUNT", c.minimum}, {"SPACINGPREFERENCE", "5"}, {"DISCRETIZATIONMETHOD", c.method}});
    EXPECT_EQ(AllDiagnostics(), std::string(c.reported) + "\n");
    EXPECT_EQ((*d.SECTION)(1).NODECOUNT.v(), 1);
    EXPECT_DOUBLE_EQ((*(*d.SECTION)(1).NODESPACING).v(), 1.0);
    EXPECT_EQ(d.ENDNODE.v(), 1);
    // The one interval is an element of BFD1 alone, which places its end.
    if (std::string(c.method) == "BFD1") {
      EXPECT_DOUBLE_EQ((*d.VALUE)(1).v(), 1.0);
    }
  }
  // Where the sections have whole intervals at their spacing, a minimum of
  // zero lays them out as written, with nothing to report.
  kvt::ResetSession();
  auto& w = Run({{"MINNODECOUNT", "0"}, {"SPACINGPREFERENCE", "0.3"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ((*w.SECTION)(1).NODECOUNT.v(), 3);
  // A spacing refused for its grid beyond the cap is the one report.
  kvt::ResetSession();
  auto& f = Run({{"MINNODECOUNT", "0"}, {"SPACINGPREFERENCE", "1e-12"}});
  EXPECT_TRUE(Diagnosed("the spacing is refused and the section has the minimum of 1 intervals")) << AllDiagnostics();
  EXPECT_FALSE(Diagnosed("MINNODECOUNT 0 would give")) << AllDiagnostics();
  EXPECT_EQ((*f.SECTION)(1).NODECOUNT.v(), 1);
  // A count below one set directly is kept and named in a report; the
  // spacing is the section's length, not a division by the count.
  for (const char* count : {"0", "-2"}) {
    SCOPED_TRACE(count);
    kvt::ResetSession();
    auto& e = Run({{"SECTION(1).NODECOUNT", count}});
    EXPECT_EQ((*e.SECTION)(1).NODECOUNT.v(), std::atoi(count));
    EXPECT_DOUBLE_EQ((*(*e.SECTION)(1).NODESPACING).v(), 1.0);
    EXPECT_DOUBLE_EQ((*e.SECTION)(1).STEPLENGTH.v(), 1.0);
    EXPECT_TRUE(Diagnosed(std::string("D: SECTION(1).NODECOUNT ") + count +
                          " gives the section no node interval: its NODESPACING is taken over 1 interval"))
        << AllDiagnostics();
  }
}

TEST_F(DomainTest, LengthDomainLaysOutOneLevelLower) {
  auto& l = Run<KX_LENGTHDOMAINREV>({{"DISCRETIZATIONMETHOD", "OCFE4"}});
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(l.ENDNODE.v(), 8);
  EXPECT_NEAR((*l.VALUE)(1).v(), 0.05635, 1e-15);
  bool seen = false;
  for (const auto& r : kvt::Assignments())
    if (r.statement == 44) {
      EXPECT_EQ(r.level, 99);
      seen = true;
    }
  EXPECT_TRUE(seen);
  EXPECT_EQ(report.equations, 0);
  EXPECT_EQ(report.nonzeros, 0);
  EXPECT_EQ(l.m_kx.localEquations, 0);
  EXPECT_EQ(l.KX_DOMAINREV::m_kx.localNonZeros, 0);
  EXPECT_EQ(l.Residuals(nullptr, 0, 0), 0);
  EXPECT_EQ(l.Jacobian(nullptr, 0, 0), 0);
}

TEST_F(DomainTest, AssignmentCopiesMembersAndTrailingFields) {
  auto& d = Run({{"DISCRETIZATIONMETHOD", "CFD4"}});
  KX_GENERICMODEL holder(false);
  KX_DOMAINREV copy(false, &holder);
  copy = d;
  EXPECT_STREQ(copy.DISCRETIZATIONMETHOD.v(), "CFD4");
  EXPECT_EQ(copy.ENDNODE.v(), 8);
  EXPECT_EQ(copy.m_kx.container, nullptr);  // the container is a trailing field too
  EXPECT_EQ(copy.m_kx.groupBase, d.m_kx.groupBase);
}

}  // namespace
