// The steps of the column's start on fixtures of a few stages each: the loop
// over its fallbacks, the stages' balance, the pseudo-transient steps' time
// step, the two eliminations of a Newton step's linear system, a
// neighbouring column's profile fitted to this column's stages, and a front
// moved to the column's overall benzene balance.
#include "examples/column/start/steps.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace column_start_steps {

using kx_examples::BlockRows;
using kx_examples::ColumnSpecification;
using kx_examples::StageEstimate;

// Every per-stage member of an estimate.
constexpr std::vector<double> StageEstimate::*kMembers[] = {
    &StageEstimate::kelvin, &StageEstimate::x,  &StageEstimate::xt, &StageEstimate::y,
    &StageEstimate::yt,     &StageEstimate::v,  &StageEstimate::l,  &StageEstimate::lx,
    &StageEstimate::lxt,    &StageEstimate::kb, &StageEstimate::kt};

// (jac less `shift` on the diagonal of each block's first row) times `w`,
// the matrix taken entry by entry as the block rows state it.
std::vector<double> Times(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& w) {
  const int n = static_cast<int>(jac.size());
  std::vector<double> out(2 * n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int k = std::max(0, j - 1); k <= std::min(n - 1, j + 1); ++k)
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
          out[2 * j + row] += jac[j][k - j + 1][2 * row + column] * w[2 * k + column];
    out[2 * j] -= shift[j] * w[2 * j];
  }
  return out;
}

// Five stages' blocks, each diagonal block the largest of its row; the
// blocks outside the column (left of the first, right of the last) not a
// number, as neither elimination may read them.
BlockRows FiveStages() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  BlockRows jac(5);
  for (int j = 0; j < 5; ++j) {
    jac[j][0] = j > 0 ? kx_examples::Block{0.5, -0.3, 0.2, 0.7} : kx_examples::Block{nan, nan, nan, nan};
    jac[j][1] = {4.0 + j, 1.0, -1.0, 3.0 + 0.5 * j};
    jac[j][2] = j < 4 ? kx_examples::Block{-0.4, 0.6, 0.3, -0.2} : kx_examples::Block{nan, nan, nan, nan};
  }
  return jac;
}

using Elimination = void (*)(const BlockRows&, const std::vector<double>&, const std::vector<double>&,
                             std::vector<double>&);

// Both eliminations give the step that solves (jac - shift) step = -r: on
// blocks that need no exchange of rows, with a shift on the first rows'
// diagonal (the pseudo-transient steps' holdup), and with a first stage
// whose leading entry is zero and the largest in its column the second
// stage's, which the band's elimination passes by taking that row up
// (whose entries then reach three columns past the first stage's) and the
// block elimination by its 2 x 2 inverse.
TEST(ColumnStartSteps, BothEliminationsSolveTheStagesBlocks) {
  struct Case {
    const char* name;
    bool shifted;
    bool zeroLeading;
  } cases[] = {{"plain", false, false}, {"shifted", true, false}, {"zero leading entry", false, true}};
  const std::pair<const char*, Elimination> eliminations[] = {{"band", kx_examples::BandStep},
                                                              {"blocks", kx_examples::BlockStep}};
  for (const Case& c : cases) {
    BlockRows jac = FiveStages();
    if (c.zeroLeading) {
      jac[0][1] = {0.0, 2.0, 1.0, 0.0};
      jac[1][0] = {5.0, -0.3, 0.2, 0.7};
    }
    std::vector<double> shift(5, 0.0), want(10);
    for (int j = 0; j < 5 && c.shifted; ++j) shift[j] = 0.5 + j;
    for (int i = 0; i < 10; ++i) want[i] = 1.0 + 0.25 * i * (i % 2 ? -1.0 : 1.0);
    std::vector<double> r = Times(jac, shift, want);
    for (double& v : r) v = -v;
    for (const auto& [name, eliminate] : eliminations) {
      SCOPED_TRACE(std::string(c.name) + ", " + name);
      std::vector<double> step(10, 0.0);
      eliminate(jac, shift, r, step);
      for (int i = 0; i < 10; ++i) EXPECT_NEAR(step[i], want[i], 1e-13 * std::fabs(want[i])) << i;
    }
  }
}

// A singular system (one stage's vapour from below in none of the balances)
// leaves a step that is not a number, which no line search takes, in
// either elimination.
TEST(ColumnStartSteps, ASingularSystemGivesAStepThatIsNotANumber) {
  BlockRows jac = FiveStages();
  for (int row = 0; row < 2; ++row) jac[2][1][2 * row + 1] = jac[1][2][2 * row + 1] = jac[3][0][2 * row + 1] = 0.0;
  const std::vector<double> shift(5, 0.0), r(10, 1.0);
  for (Elimination eliminate : {kx_examples::BandStep, kx_examples::BlockStep}) {
    std::vector<double> step(10, 0.0);
    eliminate(jac, shift, r, step);
    EXPECT_TRUE(std::any_of(step.begin(), step.end(), [](double s) { return std::isnan(s); }));
  }
}

// An estimate of `odds.size()` stages whose liquid log-odds are `odds`, every
// member's value distinct from stage to stage (so that where a stage went
// shows in each), the K-values' ratio e on every stage (the vapour's log-odds
// one more than the liquid's).
StageEstimate Marked(const std::vector<double>& odds) {
  StageEstimate e;
  const std::size_t n = odds.size();
  for (std::size_t m = 0; m < std::size(kMembers); ++m)
    for (std::size_t j = 0; j < n; ++j) (e.*kMembers[m]).push_back(0.01 * static_cast<double>(m * 100 + j + 1));
  for (std::size_t j = 0; j < n; ++j) {
    e.lx[j] = odds[j];
    e.lxt[j] = 0.0;
    e.kt[j] = 1.0 + 0.01 * static_cast<double>(j);
    e.kb[j] = std::exp(1.0) * e.kt[j];
  }
  return e;
}

// Each member of `got` is `from`'s at the stages `source` names, in order.
void ExpectStagesFrom(const StageEstimate& got, const StageEstimate& from, const std::vector<std::size_t>& source) {
  for (std::size_t m = 0; m < std::size(kMembers); ++m) {
    SCOPED_TRACE(m);
    const std::vector<double>& stages = got.*kMembers[m];
    ASSERT_EQ(stages.size(), source.size());
    for (std::size_t j = 0; j < source.size(); ++j) EXPECT_EQ(stages[j], (from.*kMembers[m])[source[j]]) << j;
  }
}

// A neighbour's profile (8 trays and the reboiler, fed on tray 3) fitted to a
// tray more or less: the stage copied or left out is the one where the
// liquid's log-odds change least from a stage below the feed to the next
// (stages 5 and 6, from 1), not the smaller changes above the feed or from
// the feed stage to the one below it, and every member goes with it.
TEST(ColumnStartSteps, AFittedProfileCopiesOrDropsAStageOfItsPinchBelowTheFeed) {
  const StageEstimate from = Marked({6.0, 6.0, 5.0, 5.0, 3.0, 2.5, 0.0, -2.0, -6.0});
  ExpectStagesFrom(kx_examples::FittedProfile(from, 3, 10), from, {0, 1, 2, 3, 4, 4, 5, 6, 7, 8});
  ExpectStagesFrom(kx_examples::FittedProfile(from, 3, 8), from, {0, 1, 2, 3, 5, 6, 7, 8});
}

// The column of 10 trays, 100 kmol/h of feed with 50 kmol/h of distillate,
// whose overall benzene balance leaves the product at one end (`bottom`, or
// the top) the minor fraction `minor` with the other product as `e` has it.
ColumnSpecification BalanceLeaving(const StageEstimate& e, bool bottom, int feedTray, double minor) {
  ColumnSpecification spec;
  spec.trays = 10;
  spec.feedTray = feedTray;
  const double bottoms = spec.feed - spec.distillate;
  spec.feedBenzene = bottom ? (bottoms * minor + spec.distillate * e.y[0]) / spec.feed
                            : (spec.distillate * (1.0 - minor) + bottoms * e.x.back()) / spec.feed;
  return spec;
}

// The estimate of 10 trays and the reboiler whose product's log-odds, from
// the end on the side given, are `purity` in that end's major component (the
// reboiler's liquid's toluene, the top vapour's benzene), the feed on the
// seventh stage from that end.
StageEstimate EndsAt(const std::vector<double>& purity, bool bottom) {
  std::vector<double> odds(purity.size());
  for (std::size_t k = 0; k < purity.size(); ++k)
    odds[bottom ? purity.size() - 1 - k : k] = bottom ? -purity[k] : purity[k] - 1.0;
  return Marked(odds);
}

// The profile's purity from either end: 14 log-odds at the end, 6 and 5.9 at
// the fourth and fifth stages (the pinch on that side of the feed), the feed
// on the seventh, as pure as the one past it.
const std::vector<double> kPurity = {14.0, 12.0, 10.0, 6.0, 5.9, 3.0, 1.0, 1.0, -3.0, -5.0, -7.0};

// The product's minor fraction at purity q (its log-odds in the major one).
double Minor(double q) { return 1.0 / (1.0 + std::exp(q)); }

// A front is moved where its end's product is more than one log-odds purer
// than the overall balance leaves it: a settled estimate's ends stand within
// rounding of the balance, a wrong front's far past it (a product of 1e-6
// where the balance leaves 0.103, 11.6 log-odds). An end 0.9 log-odds past
// is left and one 1.1 past moved. No front is moved where the balance leaves
// the product purer than 1e-8 (its difference then the terms' rounding) or
// a fraction outside 0 to 1 (the other product taking more benzene than the
// feed holds, or less), nor where the end is less pure than the balance
// leaves it, nor where every stage lies past the balance (the balance
// leaving the product less pure than the feed's side of the column): no
// stage is then left to move to the end. Where the front is not moved, `to`
// is left as it was.
TEST(ColumnStartSteps, AFrontIsMovedWhereItsEndIsMoreThanOneLogOddsPastTheBalance) {
  struct Case {
    double end;    // the end's purity
    double minor;  // the product's minor fraction the balance leaves
    bool moved;
  } cases[] = {{14.0, Minor(14.0 - 0.9), false},
               {14.0, Minor(14.0 - 1.1), true},
               {14.0, Minor(14.0 - 11.6), true},
               {14.0, Minor(14.0 + 3.0), false},
               {40.0, 1e-9, false},
               {40.0, 3e-8, true},
               {14.0, Minor(-8.0), false},
               {14.0, -0.01, false}};
  for (bool bottom : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bottom ? "bottom" : "top") + " at " + std::to_string(c.end) + ", balance's minor " +
                   std::to_string(c.minor));
      std::vector<double> purity = kPurity;
      purity[0] = c.end;
      const StageEstimate e = EndsAt(purity, bottom);
      const ColumnSpecification spec = BalanceLeaving(e, bottom, bottom ? 5 : 7, c.minor);
      StageEstimate to = Marked(std::vector<double>(3, 0.5));
      EXPECT_EQ(kx_examples::FrontMovedToTheBalance(spec, e, bottom, to), c.moved);
      if (!c.moved) ExpectStagesFrom(to, Marked(std::vector<double>(3, 0.5)), {0, 1, 2});
    }
  }
}

// The front moved, from either end, where the balance leaves its product at
// a purity of 7: the three stages purer than that dropped, the first that is
// not (6) moved to the end, the pinch's stage (5.9, the least change on that
// side of the feed, not the feed's with the stage beyond it) copied into the
// room they leave, the stages from the pinch on as they were.
TEST(ColumnStartSteps, AFrontMovedEndsAtTheBalanceWithThePinchCopied) {
  for (bool bottom : {true, false}) {
    SCOPED_TRACE(bottom ? "bottom" : "top");
    const StageEstimate e = EndsAt(kPurity, bottom);
    StageEstimate to;
    const ColumnSpecification spec = BalanceLeaving(e, bottom, bottom ? 5 : 7, Minor(7.0));
    ASSERT_TRUE(kx_examples::FrontMovedToTheBalance(spec, e, bottom, to));
    std::vector<std::size_t> fromEnd = {3, 4, 4, 4, 4, 5, 6, 7, 8, 9, 10}, source(11);
    for (std::size_t k = 0; k < 11; ++k) source[bottom ? 10 - k : k] = bottom ? 10 - fromEnd[k] : fromEnd[k];
    ExpectStagesFrom(to, e, source);
  }
}

// A settled column's ends honour its balance to rounding, and neither front
// is moved: the equilibrium-stage solution of 10 trays fed on tray 5
// (tests/reference/benzene_toluene_column.data), each stage's K-values its
// vapour's fractions over its liquid's.
TEST(ColumnStartSteps, ASettledColumnsFrontsStay) {
  const std::map<std::string, double> ref = testing_support::ReferenceValues("benzene_toluene_column.data");
  StageEstimate e;
  for (int j = 0; j < 11; ++j) {
    const std::string stage = j < 10 ? "stage" + std::to_string(j + 1) : "reboiler";
    ASSERT_TRUE(ref.count(stage + "_X_BENZENE") && ref.count(stage + "_Y_BENZENE")) << stage;
    const double x = ref.at(stage + "_X_BENZENE"), y = ref.at(stage + "_Y_BENZENE");
    const std::pair<std::vector<double> StageEstimate::*, double> values[] = {
        {&StageEstimate::x, x},
        {&StageEstimate::xt, 1.0 - x},
        {&StageEstimate::y, y},
        {&StageEstimate::yt, 1.0 - y},
        {&StageEstimate::lx, std::log(x)},
        {&StageEstimate::lxt, std::log1p(-x)},
        {&StageEstimate::kb, y / x},
        {&StageEstimate::kt, (1.0 - y) / (1.0 - x)},
        {&StageEstimate::kelvin, 0.0},
        {&StageEstimate::v, 0.0},
        {&StageEstimate::l, 0.0}};
    for (const auto& [member, value] : values) (e.*member).push_back(value);
  }
  ColumnSpecification spec;
  for (bool bottom : {true, false}) {
    StageEstimate to;
    EXPECT_FALSE(kx_examples::FrontMovedToTheBalance(spec, e, bottom, to)) << bottom;
  }
}

// The pseudo-transient steps' time step: a step to a balance that is not a
// number, infinite, or at kTransientRefusedAbove times where it stood is
// refused and cuts the time step to kTransientRefusedCut of it; a step taken
// where the balance fell grows it by the balances' ratio, held between the
// least growth given and kMostTransientGrowth; one where it did not fall
// takes it to kTransientRising of it, or to the balances' ratio where that
// is more and the ratio is read where rising.
TEST(ColumnStartSteps, TheTransientTimeStepGrowsByTheBalancesRatioWithinItsBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double next;  // the largest balance after the step, from 1e-3
    double leastGrowth;
    bool byRatioWhereRising;
    bool taken;
    double dt;  // the time step after it, from 1
  } cases[] = {{nan, 0.5, true, false, kx_examples::kTransientRefusedCut},
               {inf, 0.5, true, false, kx_examples::kTransientRefusedCut},
               {1e-2, 0.5, true, false, kx_examples::kTransientRefusedCut},
               {9.9e-3, 0.5, false, true, kx_examples::kTransientRising},
               {1.5e-3, 0.5, false, true, kx_examples::kTransientRising},
               {1.5e-3, 0.5, true, true, 1.0 / 1.5},
               {4e-3, 0.5, true, true, kx_examples::kTransientRising},
               {1e-3, 0.5, false, true, kx_examples::kTransientRising},
               {1e-3, 0.5, true, true, 1.0},
               {1e-3 / 3.0, 0.5, false, true, 3.0},
               {1e-3 / 1.05, 0.5, false, true, 1.05},
               {1e-3 / 1.05, kx_examples::kLeastGrowthAgain, false, true, kx_examples::kLeastGrowthAgain},
               {1e-3 / 1.05, kx_examples::kLeastCompositionsGrowth, true, true, kx_examples::kLeastCompositionsGrowth},
               {1e-5, 0.5, false, true, kx_examples::kMostTransientGrowth}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.next) + (c.byRatioWhereRising ? " by ratio" : "") + ", least growth " +
                 std::to_string(c.leastGrowth));
    double dt = 1.0;
    EXPECT_EQ(kx_examples::TransientTimeStep(1e-3, c.next, c.leastGrowth, c.byRatioWhereRising, dt), c.taken);
    EXPECT_NEAR(dt, c.dt, 1e-12 * c.dt);
  }
}

// Three stages of log-odds `odds`, each liquid's fractions and logarithms
// from its log-odds, its K-values those of a relative volatility of 2.5 at
// its bubble point (KB xB + KT xT = 1).
StageEstimate ThreeStages(const std::vector<double>& odds) {
  StageEstimate e;
  for (double u : odds) {
    const double xb = 1.0 / (1.0 + std::exp(-u)), xt = 1.0 / (1.0 + std::exp(u));
    const double kt = 1.0 / (2.5 * xb + xt);
    e.x.push_back(xb);
    e.xt.push_back(xt);
    // ln xB = -ln(1 + e^-u) and ln xT = -ln(1 + e^u), each taken on the side
    // where its exponential holds.
    const double l = std::log1p(std::exp(-std::fabs(u)));
    e.lx.push_back(u >= 0.0 ? -l : u - l);
    e.lxt.push_back(u >= 0.0 ? -u - l : -l);
    e.kb.push_back(2.5 * kt);
    e.kt.push_back(kt);
    e.y.push_back(2.5 * kt * xb);
    e.yt.push_back(kt * xt);
  }
  return e;
}

// The middle stage's flows: 100 kmol/h of liquid from above, 150 of vapour
// from below and 40 of feed (benzene 0.3) in, 160 of liquid and 130 of
// vapour out, its total balance met.
constexpr double kLin = 100.0, kVin = 150.0, kFeed = 40.0, kFeedBenzene = 0.3, kL = 160.0, kV = 130.0;

// The middle stage's benzene balance over its scale, in plain fractions:
// each component's terms (what enters and what leaves of it), weighted by
// the square of the other component's fraction in the liquid.
double PlainScaledBalance(const StageEstimate& e) {
  double terms[2], balance = 0.0;
  for (int c = 0; c < 2; ++c) {
    const std::vector<double>& x = c == 0 ? e.x : e.xt;
    const std::vector<double>& y = c == 0 ? e.y : e.yt;
    const double in = kLin * x[0] + kVin * y[2] + kFeed * (c == 0 ? kFeedBenzene : 1.0 - kFeedBenzene);
    const double out = kL * x[1] + kV * y[1];
    terms[c] = in + out;
    if (c == 0) balance = in - out;
  }
  const double wb = e.xt[1] * e.xt[1], wt = e.x[1] * e.x[1];
  return balance / ((wb * terms[0] + wt * terms[1]) / (wb + wt));
}

// The balance the stages' steps together take (SmoothBalance): the stage's
// benzene balance over a scale that mixes both components' terms, each
// weighted by the square of the other's fraction, so that it is smooth where
// the stage's minor component changes (log-odds 0) and the minor
// component's own terms where that component is a trace. It is the plain
// fractions' value at the change, either side of it and away from it; and a
// trace keeps its digits where its fractions underflow: three stages near
// log-odds -800 (benzene near 1e-348) balance as the same three near -100.
TEST(ColumnStartSteps, TheStagesBalanceIsScaledSmoothlyAcrossTheMinorComponentsChange) {
  for (double u : {-6.0, -1.0, -1e-3, -1e-6, 0.0, 1e-6, 1e-3, 1.0, 6.0}) {
    SCOPED_TRACE(u);
    const StageEstimate e = ThreeStages({u + 0.4, u, u - 0.3});
    double scale = 0.0;
    const double balance = kx_examples::SmoothBalance(e, 1, kLin, kVin, kFeed, kFeedBenzene, kL, kV, scale);
    EXPECT_NEAR(balance, PlainScaledBalance(e), 1e-12 * std::fabs(PlainScaledBalance(e)));
    EXPECT_GT(scale, 0.0);
  }
  double scale = 0.0;
  const StageEstimate near = ThreeStages({-99.6, -100.0, -100.3}), far = ThreeStages({-799.6, -800.0, -800.3});
  const double atNear = kx_examples::SmoothBalance(near, 1, kLin, kVin, 0.0, kFeedBenzene, kL, kV, scale);
  const double atFar = kx_examples::SmoothBalance(far, 1, kLin, kVin, 0.0, kFeedBenzene, kL, kV, scale);
  EXPECT_NE(atNear, 0.0);
  EXPECT_NEAR(atFar, atNear, 1e-12 * std::fabs(atNear));
}

// The start's one loop over its fallbacks (RunFallbacks, KeepLower): each
// made only where the result kept ends above its bound, and kept only where
// it ends lower. Results that end worse, not a number or at HUGE_VAL (a
// balance not a number) leave the better one before them kept, and the
// balance kept is that result's own; a fallback that cannot be made changes
// nothing; one whose bound the kept result is within is not made, and the
// fallbacks after it with lower bounds still are.
struct FallbackResult {
  double least;
  int from;  // the fallback that made it
};
struct TriedFallback {
  double above;
  double settles;  // the balance its result ends at
  bool made;       // false where it cannot be made
};

// The fallbacks run, into `kept`; the ones made returned.
template <std::size_t N>
std::vector<int> MadeFallbacks(const TriedFallback (&fallbacks)[N], FallbackResult& kept) {
  std::vector<int> made;
  kx_examples::RunFallbacks(kept, fallbacks, [&](const TriedFallback& f) -> std::optional<FallbackResult> {
    const int k = static_cast<int>(&f - fallbacks);
    made.push_back(k);
    if (!f.made) return std::nullopt;
    return FallbackResult{f.settles, k};
  });
  return made;
}

TEST(ColumnStartSteps, TheFallbacksKeepTheLowestResultAndAreMadeOnlyAboveTheirBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TriedFallback worseAfter[] = {{1e-9, 3e-3, true}, {1e-9, 2e-3, true},     {1e-9, 5e-3, true},
                                      {1e-9, nan, true},  {1e-9, HUGE_VAL, true}, {1e-9, 1e-4, false}};
  FallbackResult kept{HUGE_VAL, -1};
  EXPECT_EQ(MadeFallbacks(worseAfter, kept), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(kept.from, 1);
  EXPECT_EQ(kept.least, 2e-3);
  const TriedFallback bounds[] = {{1e-9, 1e-7, true}, {1e-6, 1e-8, true}, {1e-9, 1e-12, true}, {1e-9, 1e-13, true}};
  kept = {HUGE_VAL, -1};
  EXPECT_EQ(MadeFallbacks(bounds, kept), (std::vector<int>{0, 2}));
  EXPECT_EQ(kept.from, 2);
  EXPECT_EQ(kept.least, 1e-12);
}
}  // namespace column_start_steps
