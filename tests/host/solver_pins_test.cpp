// What counts as solved is a property of the equations: the same verdict,
// and where converged the same answer, from every start and at every SCALE
// of the unknowns, on small systems whose answers are known by hand.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "kvt_solver.h"
#include "test_support.h"

using namespace kx;

namespace {

class KX_PINCASES : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PINCASES, KX_GENERICMODEL)
 public:
  KX_STRINGPARAMETER CASE{true};
  KX_NOTYPE G{true};
  KX_NOTYPE E{true};
  KX_NOTYPE H{true};
  KX_NOTYPE W{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_PINCASES, Model, "PINCASES")

void KX_PINCASES::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(CASE, "CASE");
  r(G, "G");
  r(E, "E");
  r(H, "H");
  r(W, "W");
}
void KX_PINCASES::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_PINCASES::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
// The drop of a pressure ratio E from 1 in a flux's factor.
constexpr double kDrop = 1e-7;
void KX_PINCASES::Equations(EqnSink& s) {
  const std::string c = s.val(CASE);
  auto is = [&](const char* name) { return RQValue::CompareCI(c.c_str(), name) == 0; };
  if (is("cancel")) {
    // A flux from an isentropic expansion over a ratio E = 1 - 1e-7 that
    // its own equation sets: G^2 = 2e7 (1 - E^0.3), the factor 3e-8 of
    // operands of 1; G about 0.775.
    s.Eq(1, "KX_Eqn1", E - (1.0 - kDrop));
    s.Eq(2, "KX_Eqn2", Ex(G) * G - 2e7 * (1.0 - Pow(E, 0.3)));
  } else if (is("coupled")) {
    // G and E coupled, after H = 1, where the first equation's terms in
    // them are 1e-11 of its size: met whatever G + E is, within 2000 of 10.
    s.Eq(1, "KX_Eqn1", H - 1.0 + 1e-12 * (G + E - 10.0));
    s.Eq(2, "KX_Eqn2", G - E);
    s.Eq(3, "KX_Eqn3", H - 1.0);
  } else if (is("far")) {
    // G + E = 5 and E + e^G = 3 + e^2: G = 2, E = 3, from a far start.
    s.Eq(1, "KX_Eqn1", G + E - 5.0);
    s.Eq(2, "KX_Eqn2", E + Exp(G) - (3.0 + std::exp(2.0)));
  } else if (is("share") || is("coupledshare")) {
    // After H = 1, a row whose term in G stands at a share of its size 1
    // (its scale, the partial 1 in H times H; its terms 2) that E (fixed)
    // sets: above 1e-5, the tolerance over the pinning, it pins G. G's root
    // 0.5 is below the floor 1 that its term is weighed at: the term is E.
    // Coupled with W = G, the same row with G + W - 1.
    s.Eq(1, "KX_Eqn1", H - 1.0);
    if (is("share")) {
      s.Eq(2, "KX_Eqn2", H - 1.0 + E * (G - 0.5));
    } else {
      s.Eq(2, "KX_Eqn2", H - 1.0 + E * (G + W - 1.0));
      s.Eq(3, "KX_Eqn3", G - W);
    }
  } else if (is("drum")) {
    // A balance of 1e5 whose term in G, a flow of the 0.0068 of a trace, is
    // 0 at its root G = 0 (after H = 1): G is left to within 0.015 of it.
    s.Eq(1, "KX_Eqn1", H - 1.0);
    s.Eq(2, "KX_Eqn2", 1e5 * H - 1e5 + 0.0068 * G);
  } else if (is("single")) {
    // H = E = 1 by the first two equations, and G by the third's term
    // 1e-12 G beside its size 2: met whatever G is, within 2000 of 5. The
    // start from G solves the third for H (the last ready, taken first),
    // which it pins.
    s.Eq(1, "KX_Eqn1", H - E);
    s.Eq(2, "KX_Eqn2", E - 1.0);
    s.Eq(3, "KX_Eqn3", H - 1.0 + 1e-12 * (G - 5.0));
  }
}

struct Start {
  std::string what;
  testing_support::Settings settings;
};

kvt::SolveResult SolveCase(const std::string& name, const testing_support::Settings& start, KX_PINCASES& object,
                           const kvt::SolveOptions& options = kvt::SolveOptions()) {
  kvt::DriveOptions d;
  d.settings = start;
  d.settings.emplace_back("CASE", name);
  const kvt::DriveReport drive = kvt::Drive(object, "B1", d);
  return kvt::Solve(drive, options);
}

class SolverPinsTest : public testing_support::HostTest {};

// A factor that cancels to 3e-8 weighs that, not its operands' 2: the
// flux's equation pins G (its term 2 G^2 against the row's size) from a
// start near, far above and far below the root, and at G's SCALE from
// 1e-3 to 1e3.
TEST_F(SolverPinsTest, AFactorThatCancelsLeavesItsRowPinning) {
  const double hand = std::sqrt(2e7 * (1.0 - std::pow(1.0 - kDrop, 0.3)));
  const std::vector<Start> starts = {
      {"the type's own start", {}},          {"far above", {{"G", "1000"}}},      {"far below", {{"G", "1e-4"}}},
      {"SCALE 1e-3", {{"G.SCALE", "1e-3"}}}, {"SCALE 1e3", {{"G.SCALE", "1e3"}}},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    kvt::ResetSession();
    std::unique_ptr<KX_PINCASES> object(new KX_PINCASES(true, nullptr));
    const kvt::SolveResult r = SolveCase("cancel", start.settings, *object);
    ASSERT_TRUE(r.Converged()) << kvt::SolveStatusName(r.status) << ": " << r.message;
    // Within what the tolerance leaves of it: the factor weighs at least
    // 100 roundings of its operands over the tolerance, 4.4e-5 (so that a
    // residual that rounds by them is met), and G^2 is met within 1e-9 of
    // 2e7 times that, some 6e-7 of G.
    EXPECT_NEAR(object->G.v(), hand, 1e-6 * hand);
  }
}

// How soon the row scales meet a coupled block is its unknowns' SCALE's: a
// block on its way to its root from a far start converges at every SCALE,
// and to the same answer.
TEST_F(SolverPinsTest, AScaleChangesTheStepsNotTheVerdict) {
  for (const char* g : {"20", "8", "2.5"})
    for (const char* scale : {"", "1e-9", "1e9"}) {
      SCOPED_TRACE(std::string("from G = ") + g + ", SCALE " + scale);
      kvt::ResetSession();
      std::unique_ptr<KX_PINCASES> object(new KX_PINCASES(true, nullptr));
      testing_support::Settings start = {{"G", g}, {"E", "0"}};
      if (*scale) start.insert(start.end(), {{"G.SCALE", scale}, {"E.SCALE", scale}});
      const kvt::SolveResult r = SolveCase("far", start, *object);
      ASSERT_TRUE(r.Converged()) << kvt::SolveStatusName(r.status) << ": " << r.message;
      // Within the tolerance: the second row's terms, about 21, met to 1e-9
      // of them leave G and E within 3e-9 of the root.
      EXPECT_NEAR(object->G.v(), 2.0, 1e-8);
      EXPECT_NEAR(object->E.v(), 3.0, 1e-8);
    }
}

// The share of its size at which a row's term pins its unknown: 2e-5
// pins, 5e-6 does not, on both paths of a block of one equation and in a
// coupled block, from a start at the root and one away from it (the share,
// or the floor the term is weighed at, moved by a factor of 3 either way
// fails one of them).
TEST_F(SolverPinsTest, EachSideOfTheSharePinningAnUnknown) {
  const struct {
    const char* e;  // E: the share of the row's size G's term is
    bool pinned;
  } shares[] = {{"2e-5", true}, {"5e-6", false}};
  for (const auto& share : shares)
    for (const char* name : {"share", "coupledshare"})
      for (const bool oneEquationPath : {true, false})
        for (const char* g : {"0.5", "3"}) {
          SCOPED_TRACE(std::string(name) + " E = " + share.e + " from G = " + g +
                       (oneEquationPath ? "" : ", the general path"));
          kvt::ResetSession();
          std::unique_ptr<KX_PINCASES> object(new KX_PINCASES(true, nullptr));
          kvt::SolveOptions options;
          options.oneEquationPath = oneEquationPath;
          const kvt::SolveResult r =
              SolveCase(name, {{"E", share.e}, {"E.SPEC", "Fixed"}, {"G", g}, {"W", g}, {"H", "1"}}, *object, options);
          if (share.pinned) {
            ASSERT_TRUE(r.Converged()) << kvt::SolveStatusName(r.status) << ": " << r.message;
            EXPECT_NEAR(object->G.v(), 0.5, 1e-6);
          } else {
            EXPECT_EQ(r.status, kvt::SolveStatus::Singular) << kvt::SolveStatusName(r.status) << ": " << r.message;
            EXPECT_NE(r.message.find("B1.KX_Eqn2"), std::string::npos) << r.message;
          }
        }
}

// A solve after the start from the values given judges the blocks the
// start met as the solve alone judges them: a coupled block whose every
// row the start leaves met, and a block of one equation the start met for
// another unknown, are singular from the start as without it, where the
// point does not pin their unknowns.
TEST_F(SolverPinsTest, OneTestOfWhatCountsAsSolvedForEveryCaller) {
  const struct {
    const char* name;
    testing_support::Settings given;
    const char* undetermined;
  } cases[] = {
      {"coupled", {{"H", "1"}, {"G", "5"}, {"E", "5"}}, "B1.G"},
      {"coupled", {{"H", "1"}, {"G", "1"}, {"E", "1"}, {"G.SCALE", "1e-6"}}, "B1.G"},
      {"coupled", {{"H", "1"}, {"G", "5"}, {"E", "5"}, {"G.SCALE", "1e12"}, {"E.SCALE", "1e12"}}, "B1.G"},
      {"single", {{"G", "5"}, {"H", "1"}}, "B1.G"},
      {"single", {{"G", "3"}, {"H", "0.5"}, {"G.SCALE", "1e6"}}, "B1.G"},
      {"single", {{"G", "5"}, {"H", "1"}, {"G.SCALE", "1e12"}}, "B1.G"},
  };
  for (const auto& c : cases) {
    for (const bool afterStart : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (afterStart ? ", after the start" : ", alone") + " from " +
                   c.given.back().first + " = " + c.given.back().second);
      kvt::ResetSession();
      std::unique_ptr<KX_PINCASES> object(new KX_PINCASES(true, nullptr));
      kvt::DriveOptions d;
      d.settings = c.given;
      d.settings.emplace_back("CASE", c.name);
      const kvt::DriveReport drive = kvt::Drive(*object, "B1", d);
      kvt::SolveResult r;
      if (afterStart) {
        kvt::SolveAfterStart solve(drive);
        // G given: the start solves the first equation for H.
        solve.StartFromGiven({&object->G});
        r = solve.Solve();
      } else {
        r = kvt::Solve(drive);
      }
      EXPECT_EQ(r.status, kvt::SolveStatus::Singular) << kvt::SolveStatusName(r.status) << ": " << r.message;
      EXPECT_NE(r.message.find(std::string("free variables left undetermined: ") + c.undetermined), std::string::npos)
          << r.message;
    }
  }
}

// The start takes the root it finds for a value to start from, where the
// row there does not pin its unknown too: it leaves G at 0, not at the 50
// it was given, and does not count the row met; the solve judges the
// point, singular as without the start, at every SCALE of G.
TEST_F(SolverPinsTest, TheStartKeepsARootItsRowDoesNotPin) {
  for (const char* scale : {"", "1e-6", "1e6"}) {
    SCOPED_TRACE(std::string("G.SCALE ") + scale);
    kvt::ResetSession();
    std::unique_ptr<KX_PINCASES> object(new KX_PINCASES(true, nullptr));
    kvt::DriveOptions d;
    d.settings = {{"CASE", "drum"}, {"G", "50"}, {"H", "1"}};
    if (*scale) d.settings.emplace_back("G.SCALE", scale);
    const kvt::DriveReport drive = kvt::Drive(*object, "B1", d);
    kvt::SolveAfterStart solve(drive);
    EXPECT_EQ(solve.StartFromGiven({}), 1);
    EXPECT_NEAR(object->G.v(), 0.0, 1e-9);
    const kvt::SolveResult r = solve.Solve();
    EXPECT_EQ(r.status, kvt::SolveStatus::Singular) << kvt::SolveStatusName(r.status) << ": " << r.message;
    EXPECT_NE(r.message.find("free variables left undetermined: B1.G"), std::string::npos) << r.message;
  }
}

}  // namespace
