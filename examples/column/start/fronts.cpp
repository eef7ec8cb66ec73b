// The start's profiles made from others: a neighbouring column's fitted to
// this one's stages, a front moved to the column's overall benzene balance,
// and a profile stepped from the product that balance fixes.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "examples/column/start/parts.h"
#include "examples/column/start/steps.h"

namespace kx_examples {

// The profile `from`, of a column with the same feed tray and a tray more or
// less below it, fitted to `stages` stages: a stage is copied, or left out,
// where the liquid's log-odds change least from one stage below the feed to
// the next (in its pinch, where a stage more or less moves the profile
// least).
StageEstimate FittedProfile(const StageEstimate& from, int feedTray, int stages) {
  const int had = static_cast<int>(from.x.size());
  int at = feedTray;  // the stage (from 0) copied or left out
  double least = HUGE_VAL;
  for (int j = feedTray; j + 2 < had; ++j) {
    const double change = std::fabs((from.lx[j + 1] - from.lxt[j + 1]) - (from.lx[j] - from.lxt[j]));
    if (change < least) least = change, at = j;
  }
  StageEstimate e = from;
  for (StageMember member : kStageMembers) {
    std::vector<double>& stage = e.*member;
    if (stages > had)
      stage.insert(stage.begin() + at, stage[static_cast<std::size_t>(at)]);
    else
      stage.erase(stage.begin() + at);
  }
  return e;
}

// The profile `from` with the front at one of its ends moved to where that
// end's product honours the column's overall benzene balance with the other
// product as the profile has it. Below the feed (`bottom` set) the front
// moves down, where the reboiler's liquid holds less benzene than the
// distillate of the top vapour's composition leaves the bottoms; above it
// the front moves up, where the top vapour holds more than the bottoms of
// the reboiler's liquid leave the distillate. The stages from the pinch on
// that side of the feed (where the log-odds change least from one stage to
// the next) to the last whose fraction is within the balance's are moved to
// end at the column's end, the pinch's stage copied into the room they
// leave, and the stages past them, purer than that product can be, dropped.
// Fed on tray 594 of 790 to 794 trays at a reflux of 3641.41 kmol/h with
// 44.2659 kmol/h of distillate, the first estimate's bottoms hold 1e-6
// benzene, where the feed's 50 kmol/h leave them at least 0.103, and its
// front creeps along the pinch below the feed: the stages' steps together
// end at 4e-4 of the balances' terms after 300 steps in each of their runs,
// and so do those of every estimate made again (the solve fails from there
// at 790 to 793 trays); from the front moved they settle to 4e-14. Fed on
// tray 106 of 662 at 493.761 kmol/h with 55.4683 kmol/h, the top is pure
// benzene where the balance leaves the distillate 0.901, and the front
// stands below the feed. The start's quick profile, stepped from the
// product the balance fixes, settles each of these columns first, and
// no column of the 1,000 of scripts/sweep_column_answers.py's seed 20270102
// comes to this fallback; its tests drive it directly. Returns false, `to`
// untouched, where that end's product is within kPastTheBalance of the
// balance's, or the balance leaves it purer than kBalanceResolved.
bool FrontMovedToTheBalance(const ColumnSpecification& spec, const StageEstimate& from, bool bottom,
                            StageEstimate& to) {
  const int n = static_cast<int>(from.x.size()), feed = spec.feedTray - 1;
  const double bottoms = spec.feed - spec.distillate, benzene = spec.feed * spec.feedBenzene;
  // The product's benzene the balance leaves, and each stage's log-odds on
  // that product's side: the liquid's at the bottom, the vapour's at the top
  // (the liquid's odds times its K-values' ratio).
  const double product = bottom ? (benzene - spec.distillate * from.y[0]) / bottoms
                                : (benzene - bottoms * from.x[n - 1]) / spec.distillate;
  if (!(std::min(product, 1.0 - product) >= kBalanceResolved)) return false;
  const double odds = std::log(product / (1.0 - product));
  // Stage k counted from the column's end on that side, and whether its
  // fraction lies past the balance's.
  auto at = [&](int k) { return bottom ? n - 1 - k : k; };
  auto oddsOf = [&](int k) {
    const int j = at(k);
    const double liquid = from.lx[j] - from.lxt[j];
    return bottom ? liquid : liquid + std::log(from.kb[j] / from.kt[j]);
  };
  auto beyond = [&](int k) { return bottom ? oddsOf(k) < odds : oddsOf(k) > odds; };
  const int toFeed = bottom ? n - 1 - feed : feed;
  if (!(bottom ? oddsOf(0) < odds - kPastTheBalance : oddsOf(0) > odds + kPastTheBalance)) return false;
  int room = 0;  // the stages past the balance's fraction
  while (room + 1 < n && beyond(room)) ++room;
  if (room + 1 >= n) return false;
  // Where the front lies on the feed's other side, the whole profile moves,
  // the far end's stage copied.
  int pinch = n - 1;
  double least = HUGE_VAL;
  for (int k = toFeed; k > room; --k) {
    const double change = std::fabs(oddsOf(k - 1) - oddsOf(k));
    if (change < least) least = change, pinch = k;
  }
  to = from;
  for (StageMember member : kStageMembers) {
    const std::vector<double>& stage = from.*member;
    std::vector<double>& moved = to.*member;
    for (int k = 0; k < pinch - room; ++k) moved[at(k)] = stage[at(k + room)];
    for (int k = pinch - room; k < pinch; ++k) moved[at(k)] = stage[at(pinch)];
  }
  return true;
}

namespace {

// Stage j's liquid, at its bubble point, whose vapour in equilibrium has the
// log-odds `vapourOdds`: the liquid's log-odds are the vapour's less
// ln(KB / KT), which changes little with the composition (by some 0.1 from
// pure benzene to pure toluene), so a few passes of that rule settle them.
// Its log-odds returned.
double LiquidOfVapour(StageEstimate& s, std::size_t j, double vapourOdds, double p) {
  double u = vapourOdds - std::log(s.kb[j] / s.kt[j]);
  for (int pass = 0; pass < kBubbleMostSteps; ++pass) {
    Equilibrium(s, j, u, p);
    const double next = vapourOdds - std::log(s.kb[j] / s.kt[j]);
    if (!(std::fabs(next - u) > kBubbleSettled)) break;
    u = next;
  }
  Equilibrium(s, j, u, p);
  return u;
}

}  // namespace

// The profile `from` with its compositions stepped stage by stage from the
// end whose product the overall benzene balance fixes, each stage's liquid
// from the component balances about that end over the flows of `from`, so
// that the column's fronts and pinches stand where those flows place them.
// A distillate larger than the feed's benzene leaves the bottoms toluene
// all but pure: the distillate then holds all the feed's benzene (its
// fraction the feed's benzene over the distillate), and each stage's vapour
// below the top carries the benzene of the liquid from the stage above (and
// the feed's, above the feed) and the toluene of that liquid less the
// bottoms' (or plus the distillate's, above the feed); the top tray's
// liquid is in equilibrium with the distillate. A smaller one leaves the
// distillate all but pure benzene, the bottoms the rest of the feed's
// benzene, and the liquid from each stage above the reboiler carries the
// vapour's from below less the distillate's (or plus the bottoms' below
// the feed). Each stage's trace is carried by its logarithm, so the
// decay past a front keeps its digits. Fed on tray 192 of 670 at a reflux
// of 485.5 kmol/h with 50.899 kmol/h of distillate, the first estimate
// leaves the top vapour pure benzene and the front (log-odds 1) on tray
// 314, and the stages' steps together end from it at 3e-4 of the balances'
// terms after 4 runs of 1,200 steps in all, where the column's own front
// stands on its top ten trays above a pinch at benzene 0.0795 through the
// feed; stepped from the top, the front and the pinch stand there, and the
// stages' steps together settle it in a run of 8 steps. Returns false, `to`
// untouched, where a flow the balances give is not positive, a liquid is
// not found (a product the balance leaves at no fraction of its own), or
// the stepping ends at the other product with its minor fraction at
// kPureProduct or above and at the fixed product's own or above: the other
// product is then not the purer one, which the balance took it for. Fed on
// the last or the next-to-last tray at a high reflux with a distillate just
// over the feed's benzene, the one stage or two below the feed leave the
// bottoms' benzene at 1e-4 to 4e-3 (the distillate's toluene 0.0115), and
// the profile stepped from the top settles in a run of 4 to 6 steps, where
// the first estimate's runs creep for 900 to 1,200 steps and the front
// moved to the balance takes some 400 more (1000 trays fed on tray 1000 at
// 15,000 kmol/h with 50.582 kmol/h of distillate, or on tray 499 of 500 at
// 35,000).
bool ProfileSteppedFromTheProducts(const ColumnSpecification& spec, const StageEstimate& from, StageEstimate& to) {
  const int n = static_cast<int>(from.x.size()), feed = spec.feedTray - 1;
  const double benzene = spec.feed * spec.feedBenzene, toluene = spec.feed - benzene;
  const double bottoms = spec.feed - spec.distillate;
  if (!(spec.distillate > 0.0 && bottoms > 0.0) || spec.distillate == benzene) return false;
  StageEstimate e = from;
  auto odds = [](double b, double t) { return b > 0.0 && t > 0.0 ? std::log(b) - std::log(t) : std::nan(""); };
  auto found = [&](std::size_t j) {
    return std::isfinite(e.lx[j]) && std::isfinite(e.lxt[j]) && std::isfinite(e.kelvin[j]);
  };
  if (spec.distillate > benzene) {
    // From the top: the top tray's vapour is the distillate.
    double vapourOdds = odds(benzene, spec.distillate - benzene);
    for (int j = 0; j < n; ++j) {
      if (!std::isfinite(vapourOdds)) return false;
      LiquidOfVapour(e, static_cast<std::size_t>(j), vapourOdds, spec.pressure);
      if (!found(static_cast<std::size_t>(j))) return false;
      if (j + 1 == n) break;
      // The vapour from the stage below, by the balances over the stages
      // from the top to this one; its benzene by its logarithm below the
      // feed, where it is the trace the liquid carries.
      const double l = e.l[j];
      const double lnBenzene = j < feed ? std::log(l * e.x[j] + benzene) : std::log(l) + e.lx[j];
      const double tolueneUp = l * e.xt[j] + (j < feed ? spec.distillate - benzene : -bottoms);
      vapourOdds = tolueneUp > 0.0 ? lnBenzene - std::log(tolueneUp) : std::nan("");
    }
  } else {
    // From the reboiler: its liquid is the bottoms.
    double liquidOdds = odds(benzene - spec.distillate, toluene);
    for (int j = n - 1; j >= 0; --j) {
      if (!std::isfinite(liquidOdds)) return false;
      Equilibrium(e, static_cast<std::size_t>(j), liquidOdds, spec.pressure);
      if (!found(static_cast<std::size_t>(j))) return false;
      if (j == 0) break;
      // The liquid from the stage above, by the balances over the stages
      // from this one to the reboiler; its toluene by its logarithm above
      // the feed, where it is the trace the vapour carries.
      const double v = e.v[j];
      const double ben = v * e.y[j] + (j > feed ? benzene - spec.distillate : -spec.distillate);
      const double lnToluene = j > feed ? std::log(v * e.yt[j] + toluene) : std::log(v) + e.lxt[j] + std::log(e.kt[j]);
      liquidOdds = ben > 0.0 ? std::log(ben) - lnToluene : std::nan("");
    }
  }
  // The other product the purer, as the balance took it: its minor fraction
  // below kPureProduct or below the fixed product's.
  const bool fromTop = spec.distillate > benzene;
  const double other = fromTop ? e.x[n - 1] : e.yt[0];
  const double fixed = fromTop ? (spec.distillate - benzene) / spec.distillate : (benzene - spec.distillate) / bottoms;
  if (!(other < std::max(kPureProduct, std::min(fixed, 1.0 - fixed)))) return false;
  to = std::move(e);
  return true;
}

}  // namespace kx_examples
