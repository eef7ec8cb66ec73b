// The column's start (examples/column/start/start.h) on small columns: the bubble
// point both the start and the range check take, the profile's balances
// checked in plain fractions apart from the start's own log-odds form, and
// the rules at which its runs stop.
#include "examples/column/start/start.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kvt_thermo.h"
#include "test_support.h"

namespace column_start {

class ColumnStartTest : public testing_support::HostTest {};

// ln(xb Psat,B + xt Psat,T) - ln p at kelvin: zero at the bubble point.
double BubbleResidual(double xb, double xt, double p, double kelvin) {
  return std::log(xb * kvt::thermo::VapourPressure(kx_examples::Benzene(), kelvin) +
                  xt * kvt::thermo::VapourPressure(kx_examples::Toluene(), kelvin)) -
         std::log(p);
}

// The bubble point is met from far on either side, keeps a trace of either
// component, and BubblePointKelvin gives none outside its range.
TEST_F(ColumnStartTest, TheBubblePointIsMetFromEitherSideAndKeepsATrace) {
  struct Case {
    double xb, xt, bar;
  } cases[] = {{0.5, 0.5, 1.01325}, {1e-30, 1.0, 1.01325}, {1.0, 1e-300, 1.01325}, {0.2, 0.8, 0.1}, {0.9, 0.1, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xb);
    const double low = kx_examples::BubblePoint(c.xb, c.xt, c.bar, 250.0);
    const double high = kx_examples::BubblePoint(c.xb, c.xt, c.bar, 500.0);
    EXPECT_NEAR(low, high, 1e-9);
    EXPECT_LT(std::fabs(BubbleResidual(c.xb, c.xt, c.bar, low)), 1e-13);
  }
  // A trace of benzene in toluene raises its vapour pressure by its share of
  // benzene's: the bubble point moves by a part in 1e12 at 1e-12, and at
  // 1e-30 not at all in a double.
  const double toluene = kx_examples::BubblePoint(0.0, 1.0, 1.01325, 380.0);
  EXPECT_LT(kx_examples::BubblePoint(1e-12, 1.0, 1.01325, 380.0), toluene);
  EXPECT_EQ(kx_examples::BubblePointKelvin(1.0, 1.01325), kx_examples::BubblePoint(1.0, 0.0, 1.01325, 350.0));
  // Out of the vapour pressures' range: 1e-6 bar (below 250 K) and 1e3 bar
  // (above 500 K) have none.
  EXPECT_TRUE(std::isnan(kx_examples::BubblePointKelvin(0.5, 1e-6)));
  EXPECT_TRUE(std::isnan(kx_examples::BubblePointKelvin(0.5, 1e3)));
}

// The largest of the profile's balances over their terms, each stage's
// benzene, toluene and energy balance in plain fractions and enthalpies: the
// reflux of the top vapour's composition at its bubble point, the feed on
// its tray, the reboiler's duty what its energy balance leaves.
double LargestPlainBalance(const kx_examples::ColumnSpecification& spec, const kx_examples::StageEstimate& e) {
  const std::size_t n = e.x.size();
  const double tc = kx_examples::BubblePoint(e.y[0], e.yt[0], spec.pressure, e.kelvin[0]);
  double most = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    const double lin = j == 0 ? spec.reflux : e.l[j - 1];
    const double xin = j == 0 ? e.y[0] : e.x[j - 1], xtin = j == 0 ? e.yt[0] : e.xt[j - 1];
    const double vin = j + 1 < n ? e.v[j + 1] : 0.0;
    const double yin = j + 1 < n ? e.y[j + 1] : 0.0, ytin = j + 1 < n ? e.yt[j + 1] : 0.0;
    const double f = static_cast<int>(j) == spec.feedTray - 1 ? spec.feed : 0.0;
    for (int c = 0; c < 2; ++c) {
      const double z = c == 0 ? spec.feedBenzene : 1.0 - spec.feedBenzene;
      const double in = lin * (c == 0 ? xin : xtin) + vin * (c == 0 ? yin : ytin) + f * z;
      const double out = e.l[j] * (c == 0 ? e.x[j] : e.xt[j]) + e.v[j] * (c == 0 ? e.y[j] : e.yt[j]);
      most = std::max(most, std::fabs(in - out) / (in + out));
    }
    if (j + 1 == n) continue;
    const double hin = lin * kx_examples::LiquidEnthalpyOf(xin, xtin, j == 0 ? tc : e.kelvin[j - 1]) +
                       vin * kx_examples::VapourEnthalpyOf(yin, ytin, e.kelvin[j + 1]) + f * spec.feedH * 1e6;
    const double hout = e.l[j] * kx_examples::LiquidEnthalpyOf(e.x[j], e.xt[j], e.kelvin[j]) +
                        e.v[j] * kx_examples::VapourEnthalpyOf(e.y[j], e.yt[j], e.kelvin[j]);
    most = std::max(most, std::fabs(hin - hout) / (std::fabs(hin) + std::fabs(hout)));
  }
  return most;
}

// Small columns fed anywhere at refluxes of 15 to 40,000 kmol/h: the
// profile's runs stop at the settled balance (1e-14 of their terms) or
// within their rounding (1e-13), in one run where its Newton steps settle
// it, each stage at its bubble point, and the balances hold in plain
// fractions too, the low-reflux one (fed on tray 20 of 40 at 25 kmol/h)
// once the flows' passes have converged.
TEST_F(ColumnStartTest, SmallColumnsSettleTheirBalances) {
  struct Case {
    int trays, feedTray;
    double reflux, distillate;
    double most;  // the largest balance over its terms the estimate may end at
    int runs;     // the most runs it may take
  } cases[] = {{10, 5, 100.0, 50.0, 1e-13, 1},
               {5, 1, 15.0, 30.0, 1e-13, 1},
               {5, 5, 2000.0, 70.0, 1e-13, 1},
               {30, 10, 40000.0, 5.0, 1e-13, 1},
               {40, 20, 25.0, 33.0, 1e-13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trays * 1000 + c.feedTray);
    const kx_examples::ColumnSpecification spec =
        kx_examples::SaturatedFeedColumn(c.trays, c.feedTray, c.reflux, c.distillate);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    ASSERT_EQ(e.x.size(), static_cast<std::size_t>(c.trays + 1));
    EXPECT_LE(end.largest, c.most);
    EXPECT_LE(end.runs, c.runs);
    EXPECT_GE(end.steps, 1);
    EXPECT_LT(LargestPlainBalance(spec, e), 100.0 * c.most);
    for (std::size_t j = 0; j < e.x.size(); ++j)
      EXPECT_LT(std::fabs(BubbleResidual(e.x[j], e.xt[j], spec.pressure, e.kelvin[j])), 1e-12) << j;
  }
}

// Columns fed in their middle at a reflux of 100 kmol/hr settle in one short
// run of the stages' steps together, from compositions found in few trial
// profiles (each a bubble point on every stage), the bound on each column's
// trials the one its compositions' rule of ending keeps it under. At 100 trays
// the compositions' Newton steps for the flows held reach 1e-10 of the
// balances' terms in a few whole steps and then only steps cut short, the front
// moving along its pinch by the balances' rounding: they end at the first of
// those (kNewtonEnough), and the stages' steps together settle the estimate to
// 1e-14 in at most 3 steps. At 200 trays a pass's Newton steps creep, each cut
// to a small part of its length and the balances barely lower: they end at the
// first (kCreepingStep), and the pseudo-transient steps settle the pass, within
// 250 trials in all; the stages' steps together end within the balances'
// rounding (3e-14) in at most 8 steps. At 800 and 1000 trays the compositions'
// pseudo-transient steps trap stages far below the feed at log-odds near -46
// between neighbours near -10, each balance at 1 of its terms: they end once
// kMostSaturatedSteps of the last kSaturatedWindow steps were trapped with no
// new least balance for kTrappedWithoutFall steps, and the flows' next pass
// settles the compositions, within 480 and 530 trials. Some 2 s for the four in
// the sanitizer build; the 32-bit emulated build runs none.
TEST_F(ColumnStartTest, ColumnsFedInTheirMiddleSettleInOneShortRun) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  struct Case {
    int trays;
    double most;  // the largest balance over its terms the estimate may end at
    int steps;    // the most steps of its run
    int trials;   // the most trial profiles of its compositions
  } cases[] = {
      {100, 1e-14, 3, 200}, {200, kx_examples::kRounding, 8, 250}, {800, 1e-11, 20, 480}, {1000, 1e-11, 20, 530}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trays);
    const kx_examples::ColumnSpecification spec = kx_examples::SaturatedFeedColumn(c.trays, c.trays / 2, 100.0, 50.0);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    ASSERT_EQ(e.x.size(), static_cast<std::size_t>(c.trays + 1));
    EXPECT_LE(end.largest, c.most);
    EXPECT_EQ(end.runs, 1);
    EXPECT_LE(end.steps, c.steps);
    EXPECT_LE(end.trials, c.trials);
    EXPECT_LT(LargestPlainBalance(spec, e), 1e-9);
  }
}

// Columns of the default flows fed in their middle, both products pure, whose
// first run's Newton steps stall just above the solve's tolerance (1.0e-9 to
// 1.2e-9 of the balances' terms after 22 or 23 steps): their Jacobian of
// differences, all but singular where the front is free to move along the
// column, leaves each full step lowering the largest balance by a hundredth.
// The run goes on by pseudo-transient steps and settles them to 7e-13; the
// solve does not converge from the 1e-9 that Newton's steps creep to, and
// the later runs reach 7e-13 in 600 steps more.
TEST_F(ColumnStartTest, ColumnsWhoseNewtonStepsStallNearTheToleranceSettleInTheSameRun) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  for (const auto& [trays, feed] : {std::pair{124, 62}, std::pair{125, 62}, std::pair{125, 63}}) {
    SCOPED_TRACE(std::to_string(trays) + " trays fed on " + std::to_string(feed));
    const kx_examples::ColumnSpecification spec = kx_examples::SaturatedFeedColumn(trays, feed, 100.0, 50.0);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    ASSERT_EQ(e.x.size(), static_cast<std::size_t>(trays + 1));
    EXPECT_LE(end.largest, 1e-12);
    EXPECT_EQ(end.runs, 1);
    EXPECT_LE(end.steps, 80);
    EXPECT_LT(LargestPlainBalance(spec, e), 1e-9);
  }
}

// The start of `spec` settles to a thousandth of the solve's tolerance in one
// run of the stages' steps together of at most 20 steps, its balances
// holding in plain fractions too.
void ExpectSettledInOneShortRun(const kx_examples::ColumnSpecification& spec) {
  kx_examples::EstimateEnd end;
  EXPECT_LT(LargestPlainBalance(spec, kx_examples::StageProfile(spec, &end)), 1e-9);
  EXPECT_LE(end.largest, 1e-12);
  EXPECT_EQ(end.runs, 1);
  EXPECT_LE(end.steps, 20);
}

// Columns near their least reflux, where neither product is pure, with a
// pinch at the feed: the compositions for the flows held and the flows from
// the energy balances are found in turn for as long as the passes converge
// (kFlowsContract), each pass moving the flows by a seventh or so of the
// one before, and the estimate settles in one short run of the stages'
// steps together, whose Jacobian the pinch leaves nearly singular: with the
// passes ended after the first kFlowPasses, the runs end at 7e-11 to 2e-8
// of the balances' terms and the start makes its estimate again, in 2 to 48
// runs. Some 0.2 s for the four in the sanitizer build; the 32-bit emulated
// build runs none.
TEST_F(ColumnStartTest, ColumnsNearTheirLeastRefluxSettleInOneShortRun) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  using kx_examples::SaturatedFeedColumn;
  for (const kx_examples::ColumnSpecification& spec :
       {SaturatedFeedColumn(121, 102, 17.6965, 14.3855), SaturatedFeedColumn(174, 57, 25.1506, 34.8263),
        SaturatedFeedColumn(287, 47, 22.7901, 20.3068), SaturatedFeedColumn(289, 43, 37.3997, 32.1834)}) {
    SCOPED_TRACE(spec.trays * 1000 + spec.feedTray);
    ExpectSettledInOneShortRun(spec);
  }
}

// A column whose compositions' pseudo-transient steps pass stages trapped by
// turns on their way to settling: fed on tray 126 of 493 at a reflux of
// 1156.58 kmol/h with 54.6413 kmol/h of distillate, the steps end only where
// the trapped stages also hold the least balance still (kTrappedWithoutFall),
// and the estimate settles in one short run; steps ended at the window's
// count alone leave each estimate unsettled, and the start makes it again
// in more runs.
TEST_F(ColumnStartTest, StepsPassingStagesTrappedByTurnsGoOn) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  ExpectSettledInOneShortRun(kx_examples::SaturatedFeedColumn(493, 126, 1156.58, 54.6413));
}

// A column whose first estimate puts a front where it leaves one product
// past what the overall benzene balance allows it: fed on tray 106 of 662
// at a reflux of 493.761 kmol/hr with 55.4683 kmol/hr of distillate, the
// estimate's top is pure benzene where the feed's 50 kmol/hr of it leave
// the distillate 0.901, its front standing below the feed, and the stages'
// steps together from it creep along a pinch. The start's quick profile,
// stepped from the bottoms the balance fixes, places the front where the
// balance does and settles in one run (where it does not settle, the front
// moved to the balance, FrontMovedToTheBalance, is among the fallbacks),
// and the products honour the balance. The 32-bit emulated build runs none.
TEST_F(ColumnStartTest, AFrontThatBreaksTheOverallBalanceIsMovedToIt) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  const kx_examples::ColumnSpecification spec = kx_examples::SaturatedFeedColumn(662, 106, 493.761, 55.4683);
  kx_examples::EstimateEnd end;
  const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
  ASSERT_EQ(e.x.size(), 663u);
  EXPECT_LE(end.largest, kx_examples::kRounding);
  // The first estimate's four runs of at most kMostSteps each, and the front
  // moved's one or two, which settle in a few hundred steps.
  EXPECT_LE(end.runs, 4 + 2);
  EXPECT_LE(end.steps, 4 * kx_examples::kMostSteps + 250);
  EXPECT_LT(LargestPlainBalance(spec, e), 1e-11);
  // The distillate is the top vapour condensed; the bottoms the reboiler's
  // liquid.
  const double benzene = spec.feed * spec.feedBenzene;
  const double products = spec.distillate * e.y[0] + (spec.feed - spec.distillate) * e.x.back();
  EXPECT_NEAR(products, benzene, 1e-9 * benzene);
  EXPECT_NEAR(e.y[0], benzene / spec.distillate, 1e-9);
}

// A column whose flows leave no digit of the feed's (a reflux of 5e18 kmol/h
// or more: 5e18 + 100 is 5e18), which kx-column refuses: its start, a
// column at total reflux in all but name, ends without a division by zero
// (the sanitizer build's check), settled to the balances' rounding, with
// each stage's liquid of the composition of the vapour from the stage below
// (the operating line at total reflux) and at its bubble point.
TEST_F(ColumnStartTest, AColumnPastWhatItsTraysHoldStartsWithoutDividingByZero) {
  for (const double reflux : {5e18, 1e19, 1e200}) {
    SCOPED_TRACE(reflux);
    const kx_examples::ColumnSpecification spec = kx_examples::SaturatedFeedColumn(10, 5, reflux, 50.0);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    ASSERT_EQ(e.x.size(), 11u);
    EXPECT_LE(end.largest, kx_examples::kRounding);
    for (std::size_t j = 0; j < e.x.size(); ++j) {
      SCOPED_TRACE(j);
      if (j + 1 < e.x.size()) {
        EXPECT_NEAR(e.x[j], e.y[j + 1], 1e-12);
      }
      EXPECT_LT(std::fabs(BubbleResidual(e.x[j], e.xt[j], spec.pressure, e.kelvin[j])), 1e-12);
    }
  }
}

// Low-reflux columns whose long pinch stands at the equimolar feed's
// composition, neither product pure: hundreds of stages hold log-odds within
// the Jacobian's differences of 0, where the stage's minor component changes.
// The stages' steps together settle them to rounding in a run or two of few
// steps (kStalledSteps ends a first run that stalls), the compositions for
// the flows held in a bounded number of trial profiles, after the quick
// profile's one run of at most kQuickSteps steps, which leaves them
// unsettled. Where the balance
// jumps in scale at that change, every run wanders near 1e-8 of the
// balances' terms: 36 to 48 runs of 300 steps and some 20,000 trials. The
// 32-bit emulated build runs the shortest.
TEST_F(ColumnStartTest, LowRefluxColumnsPinchedAtTheFeedSettleInFewSteps) {
  struct Case {
    int trays, feedTray;
    double reflux, distillate;
    double distillateBenzene;  // the top vapour's benzene, as the column solved
  } cases[] = {{60, 40, 54.36, 40.002, 0.986486},
               {80, 50, 59.35, 43.321, 0.988595},
               {258, 189, 59.35, 43.321, 0.988595},
               {289, 250, 54.36, 40.002, 0.986486}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trays * 1000 + c.feedTray);
    if (sizeof(void*) != 8 && c.trays > 60) continue;
    const kx_examples::ColumnSpecification spec =
        kx_examples::SaturatedFeedColumn(c.trays, c.feedTray, c.reflux, c.distillate);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    ASSERT_EQ(e.x.size(), static_cast<std::size_t>(c.trays + 1));
    EXPECT_LE(end.largest, kx_examples::kRounding);
    EXPECT_LE(end.runs, 1 + 2);
    EXPECT_LE(end.steps, kx_examples::kQuickSteps + 100);
    EXPECT_LE(end.trials, 2000);
    EXPECT_LT(LargestPlainBalance(spec, e), 1e-12);
    EXPECT_NEAR(e.y[0], c.distillateBenzene, 1e-6);
    // The pinch at the feed: the feed tray's liquid at the feed's composition.
    EXPECT_NEAR(e.x[static_cast<std::size_t>(c.feedTray - 1)], spec.feedBenzene, 1e-6);
  }
}

// A product the overall balance fixes: a distillate above the feed's
// benzene leaves the bottoms toluene all but pure and the distillate the
// feed's benzene over its own flow; one below it leaves the distillate all
// but pure benzene and the bottoms the rest. At a reflux high enough for
// the other product's purity but not the fixed one's, the column's front
// stands at the fixed product's end, and the feed tray's liquid far from
// the feed's composition. The profile stepped from that product settles in
// a run of few steps (6 and 4 for these two), where the estimate of the
// compositions and flows found in turn leaves the front by the feed and
// the stages' steps creep along the column (123 and 283 steps).
TEST_F(ColumnStartTest, ColumnsWithAProductTheBalanceFixesSettleFromThatProduct) {
  struct Case {
    int trays, feedTray;
    double reflux, distillate;
  } cases[] = {{200, 10, 667.1, 51.46}, {200, 180, 485.5, 49.101}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trays * 1000 + c.feedTray);
    const kx_examples::ColumnSpecification spec =
        kx_examples::SaturatedFeedColumn(c.trays, c.feedTray, c.reflux, c.distillate);
    kx_examples::EstimateEnd end;
    const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
    const std::size_t n = e.x.size(), feed = static_cast<std::size_t>(c.feedTray - 1);
    ASSERT_EQ(n, static_cast<std::size_t>(c.trays + 1));
    EXPECT_LE(end.largest, kx_examples::kRounding);
    EXPECT_EQ(end.runs, 1);
    EXPECT_LE(end.steps, 30);
    EXPECT_LT(LargestPlainBalance(spec, e), 1e-12);
    const double benzene = spec.feed * spec.feedBenzene, bottoms = spec.feed - spec.distillate;
    if (spec.distillate > benzene) {
      EXPECT_NEAR(e.y[0], benzene / spec.distillate, 1e-9);
      EXPECT_LT(e.x[n - 1], 1e-30);
      // The front above the feed, far from the feed's composition.
      EXPECT_LT(e.x[feed], 0.2);
    } else {
      EXPECT_NEAR(e.x[n - 1], (benzene - spec.distillate) / bottoms, 1e-9);
      EXPECT_LT(e.yt[0], 1e-30);
      EXPECT_GT(e.x[feed], 0.8);
    }
  }
}

// Columns at a high reflux with a distillate just over the feed's benzene,
// fed on their first, middle, last but one and last tray: the profile
// stepped from the distillate, which takes all the feed's benzene, settles
// in one run of a few steps at any height, so that the start's work (its
// steps, each a Jacobian, and its compositions' trial profiles, each
// finding the bubble point of every stage) grows as the trays alone. A
// start that takes the first estimate's compositions and flows first makes
// 90 to 130 trial profiles at 125 trays and 370 to 1,800 at 500, their
// traces' log-odds moved by a few at each step. Fed
// on the last tray but one, the one tray and the reboiler below the feed
// leave the bottoms' benzene at 2e-4, where the distillate's toluene is
// 0.0115: the bottoms are the purer product, as the balance from the top
// takes them. Some 2 s in the sanitizer build; the 32-bit emulated build
// runs none.
TEST_F(ColumnStartTest, ColumnsAtAHighRefluxSettleFromTheirDistillateInTheSameFewStepsAtAnyHeight) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  for (const int trays : {125, 500}) {
    for (const int feed : {1, trays / 2, trays - 1, trays}) {
      SCOPED_TRACE(std::to_string(trays) + " trays fed on " + std::to_string(feed));
      const kx_examples::ColumnSpecification spec = kx_examples::SaturatedFeedColumn(trays, feed, 35000.0, 50.582);
      kx_examples::EstimateEnd end;
      const kx_examples::StageEstimate e = kx_examples::StageProfile(spec, &end);
      ASSERT_EQ(e.x.size(), static_cast<std::size_t>(trays + 1));
      EXPECT_LE(end.largest, kx_examples::kRounding);
      EXPECT_EQ(end.runs, 1);
      EXPECT_LE(end.steps + end.trials, kx_examples::kQuickSteps);
      EXPECT_LT(LargestPlainBalance(spec, e), 1e-12);
      if (trays == 500 && feed == trays - 1) {
        // The distillate and the bottoms as the column solves them.
        EXPECT_NEAR(e.y[0], 0.988299, 1e-6);
        EXPECT_NEAR(e.x.back(), 0.000199, 1e-6);
      }
    }
  }
}

}  // namespace column_start
