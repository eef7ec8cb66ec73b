#include "examples/column/start/start.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "examples/column/start/parts.h"
#include "examples/column/start/steps.h"
#include "kvt_thermo.h"

namespace kx_examples {

const kvt::thermo::Component& Benzene() {
  static const kvt::thermo::Component* const c = kvt::thermo::FindComponent("BENZENE");
  return *c;
}
const kvt::thermo::Component& Toluene() {
  static const kvt::thermo::Component* const c = kvt::thermo::FindComponent("TOLUENE");
  return *c;
}

void SaturatedLiquidFeed(ColumnSpecification& spec) {
  const double kelvin = BubblePointKelvin(spec.feedBenzene, spec.pressure);
  spec.feedT = kelvin - 273.15;
  spec.feedH = LiquidEnthalpyOf(spec.feedBenzene, 1.0 - spec.feedBenzene, kelvin) * 1e-6;
}

ColumnSpecification SaturatedFeedColumn(int trays, int feedTray, double reflux, double distillate) {
  ColumnSpecification spec;
  spec.trays = trays;
  spec.feedTray = feedTray;
  spec.reflux = reflux;
  spec.distillate = distillate;
  SaturatedLiquidFeed(spec);
  return spec;
}

double BubblePoint(double xb, double xt, double p, double kelvin) {
  // ln p once, not at each of the three evaluations of every iteration.
  const double lnP = std::log(p);
  const kvt::thermo::Component &benzene = Benzene(), &toluene = Toluene();
  auto g = [&](double t) {
    return std::log(xb * kvt::thermo::VapourPressure(benzene, t) + xt * kvt::thermo::VapourPressure(toluene, t)) - lnP;
  };
  for (int it = 0; it < kBubbleMostSteps; ++it) {
    const double h = kBubbleDifference;
    const double step = -g(kelvin) * 2.0 * h / (g(kelvin + h) - g(kelvin - h));
    // A step not a number (a vapour pressure out of its range, a temperature
    // not a number) has no bubble point to go to.
    if (std::isnan(step)) return std::numeric_limits<double>::quiet_NaN();
    kelvin += std::max(-kBubbleLongestStep, std::min(kBubbleLongestStep, step));
    if (std::fabs(step) < kBubbleSettled) return kelvin;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

double BubblePointKelvin(double zBenzene, double bar) {
  if (!(zBenzene >= 0.0 && zBenzene <= 1.0) || !(bar > 0.0) || !std::isfinite(bar)) return std::nan("");
  const double kelvin = BubblePoint(zBenzene, 1.0 - zBenzene, bar, kBubbleFrom);
  return kelvin >= kBubbleLowest && kelvin <= kBubbleHighest ? kelvin : std::nan("");
}

double LiquidEnthalpyOf(double xb, double xt, double kelvin) {
  return xb * kvt::thermo::LiquidEnthalpy(Benzene(), kelvin) + xt * kvt::thermo::LiquidEnthalpy(Toluene(), kelvin);
}
double VapourEnthalpyOf(double yb, double yt, double kelvin) {
  return yb * kvt::thermo::VapourEnthalpy(Benzene(), kelvin) + yt * kvt::thermo::VapourEnthalpy(Toluene(), kelvin);
}

double LnPressureSlope(const kvt::thermo::Component& c, double kelvin) {
  const double h = kBubbleDifference;
  return (kvt::thermo::LnVapourPressure(c, kelvin + h) - kvt::thermo::LnVapourPressure(c, kelvin - h)) / (2.0 * h);
}

// The liquid of log-odds u = ln(xB / xT): both fractions and their
// logarithms, each to its own precision at any u (xB = 1 / (1 + e^-u),
// ln xB = -ln(1 + e^-u), and xT, ln xT those of -u), from one exponential
// of each sign and one logarithm: ln xB and ln xT differ by u.
LiquidOfOdds LiquidOf(double u) {
  const double up = std::exp(u), down = std::exp(-u);
  LiquidOfOdds liquid{1.0 / (1.0 + down), 1.0 / (1.0 + up), 0.0, 0.0};
  if (u >= 0.0) {
    const double l = std::log1p(down);
    liquid.lnXb = -l;
    liquid.lnXt = -u - l;
  } else if (u < 0.0) {
    const double l = std::log1p(up);
    liquid.lnXb = u - l;
    liquid.lnXt = -l;
  } else {  // u is not a number: both logarithms by their general forms
    liquid.lnXb = u - std::log1p(up);
    liquid.lnXt = -u - std::log1p(down);
  }
  return liquid;
}

// Stage j's liquid of log-odds u at its bubble point (from the stage's
// temperature) at p bar, and the vapour in equilibrium with it. A fraction
// is held at no less than the smallest normal double: below it a double
// keeps fewer digits, down to none (a trace of 1e-330 is zero), and an
// equation in the trace that the start follows to a flow, the drum's
// balance in its minor component, would determine nothing. The balances
// take the fractions' logarithms, which hold any trace.
void Equilibrium(StageEstimate& s, std::size_t j, double u, double p) {
  const LiquidOfOdds liquid = LiquidOf(u);
  const double xb = s.x[j] = std::max(liquid.xb, DBL_MIN);
  const double xt = s.xt[j] = std::max(liquid.xt, DBL_MIN);
  const double kelvin = s.kelvin[j] = BubblePoint(xb, xt, p, s.kelvin[j]);
  const double pb = kvt::thermo::VapourPressure(Benzene(), kelvin), pt = kvt::thermo::VapourPressure(Toluene(), kelvin);
  s.y[j] = xb * pb / p;
  s.yt[j] = xt * pt / p;
  s.kb[j] = pb / p;
  s.kt[j] = pt / p;
  s.lx[j] = liquid.lnXb;
  s.lxt[j] = liquid.lnXt;
}

double LnMinor(const StageEstimate& s, std::size_t j) { return s.x[j] <= s.xt[j] ? s.lx[j] : s.lxt[j]; }

// Stage j's benzene balance, what enters less what leaves, taken in
// benzene where `benzene` is set and otherwise in toluene, its sign turned,
// so that either has the sign of the benzene balance; `terms` is the size of
// its terms. The stage takes in the liquid `lin` from above (on the top
// stage the reflux, of the top vapour's composition), the vapour `vin` from
// below and `feed` kmol/h of benzene fraction zb, and gives off the liquid l
// and the vapour v. Every term is over the stage's own fraction of the
// component it is taken in.
double StageBalanceIn(const StageEstimate& s, int j, bool benzene, double lin, double vin, double feed, double zb,
                      double l, double v, double& terms) {
  const int n = static_cast<int>(s.x.size());
  const std::vector<double>& lx = benzene ? s.lx : s.lxt;
  const std::vector<double>& k = benzene ? s.kb : s.kt;
  // Stage i's fraction of the minor component over stage j's.
  auto over = [&](int i) { return std::exp(lx[i] - lx[j]); };
  const double z = benzene ? zb : 1.0 - zb;
  const double in = lin * (j == 0 ? k[0] : over(j - 1)) + (j + 1 < n ? vin * k[j + 1] * over(j + 1) : 0.0) +
                    (feed > 0.0 ? feed * std::exp(std::log(z) - lx[j]) : 0.0);
  const double out = l + v * k[j];
  terms = in + out;
  return benzene ? in - out : out - in;
}
// The same balance taken in the stage's minor component, where its terms are
// of that component's size.
double StageBalance(const StageEstimate& s, int j, double lin, double vin, double feed, double zb, double l, double v,
                    double& terms) {
  return StageBalanceIn(s, j, s.x[j] <= s.xt[j], lin, vin, feed, zb, l, v, terms);
}

// Each stage's temperature and compositions of `from` into `to`, its flows
// left.
void HoldCompositions(StageEstimate& to, const StageEstimate& from) {
  for (StageMember member : kCompositionMembers) to.*member = from.*member;
}

// Stage j's benzene balance over a scale of its terms that is smooth in its
// log-odds u: the balance is taken in its minor component (StageBalanceIn),
// and its scale mixes both components' terms, each weighted by the square
// of the other component's fraction, S = (xT^2 TB + xB^2 TT) / (xT^2 +
// xB^2). Where the total balance holds, the two components' balances are
// the same difference, and with each over its own component's terms alone
// the balance would jump where the minor component changes (u = 0), as the
// two components' terms differ there (by some 1.4 at the feed's
// composition): a column whose long pinch stands at the equimolar feed's
// composition holds hundreds of stages within the Jacobian's differences of
// u = 0, and with the jump its stages' steps together wander between 1e-7
// and 1e-6 of the balances' terms and do not settle (fed on tray 189 of 258
// at a reflux of 59.35 kmol/h with 43.321 kmol/h of distillate). S is one
// function of u on both sides of the change, and away from it the minor
// component's terms to within the square of the fractions' ratio. Over the
// minor fraction, as StageBalanceIn takes its terms, S is (Tm + r To) / (1 +
// r^2), Tm and To the minor and the other component's terms each over its
// own fraction and r = e^-|u| the minor fraction over the other: a trace
// keeps its digits at any size. `scale` is S over the minor fraction.
double SmoothBalance(const StageEstimate& s, int j, double lin, double vin, double feed, double zb, double l, double v,
                     double& scale) {
  const bool benzene = s.x[j] <= s.xt[j];
  double minorTerms = 0.0, otherTerms = 0.0;
  const double balance = StageBalanceIn(s, j, benzene, lin, vin, feed, zb, l, v, minorTerms);
  StageBalanceIn(s, j, !benzene, lin, vin, feed, zb, l, v, otherTerms);
  const double ratio = std::exp(-std::fabs(s.lx[j] - s.lxt[j]));
  scale = (minorTerms + ratio * otherTerms) / (1.0 + ratio * ratio);
  return balance / scale;
}

// The pseudo-transient steps' rule, of the stages' steps together and of
// the compositions' for the flows held: a step from a largest balance `now`
// to `next` is taken where `next` is a number below kTransientRefusedAbove
// times `now`, and the time step dt is then grown by their ratio, at most
// kMostTransientGrowth times and at least `leastGrowth` times where the
// balance fell; where it did not fall, to kTransientRising of it, or to the
// balances' ratio where that is more and `byRatioWhereRising` is set. A
// step refused (too long a time step for the balances' curvature) cuts dt
// to kTransientRefusedCut of it. Returns whether the step is taken.
bool TransientTimeStep(double now, double next, double leastGrowth, bool byRatioWhereRising, double& dt) {
  if (!(std::isfinite(next) && next < kTransientRefusedAbove * now)) {
    dt *= kTransientRefusedCut;
    return false;
  }
  const double ratio = now / next;
  if (next < now)
    dt *= std::min(kMostTransientGrowth, std::max(leastGrowth, ratio));
  else
    dt *= byRatioWhereRising ? std::max(kTransientRising, ratio) : kTransientRising;
  return true;
}

// The flat start: every stage at the feed's composition and its bubble
// point, the vapour in equilibrium with it, the flows of constant molar
// overflow.
StageEstimate FlatProfile(const ColumnSpecification& spec) {
  const int n = spec.trays + 1;
  StageEstimate e;
  e.v.assign(n, spec.reflux + spec.distillate);
  e.l.assign(n, spec.reflux);
  for (int j = spec.feedTray - 1; j < n - 1; ++j) e.l[j] += spec.feed;
  e.l[n - 1] = spec.feed - spec.distillate;
  for (StageMember member : kCompositionMembers) (e.*member).assign(1, spec.feedT + 273.15);
  Equilibrium(e, 0, std::log(spec.feedBenzene / (1.0 - spec.feedBenzene)), spec.pressure);
  for (StageMember member : kCompositionMembers) (e.*member).assign(n, (e.*member).front());
  return e;
}

}  // namespace kx_examples
