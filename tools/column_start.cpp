#include "tools/column_start.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "kvt_solver.h"
#include "kvt_thermo.h"
#include "tools/column_start_steps.h"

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

namespace {

// Every member of StageEstimate, each a value per stage, and those of its
// temperatures and compositions (all but the flows).
using StageMember = std::vector<double> StageEstimate::*;
constexpr StageMember kCompositionMembers[] = {&StageEstimate::kelvin, &StageEstimate::x,  &StageEstimate::xt,
                                               &StageEstimate::y,      &StageEstimate::yt, &StageEstimate::lx,
                                               &StageEstimate::lxt,    &StageEstimate::kb, &StageEstimate::kt};
constexpr StageMember kStageMembers[] = {&StageEstimate::kelvin, &StageEstimate::x,  &StageEstimate::xt,
                                         &StageEstimate::y,      &StageEstimate::yt, &StageEstimate::v,
                                         &StageEstimate::l,      &StageEstimate::lx, &StageEstimate::lxt,
                                         &StageEstimate::kb,     &StageEstimate::kt};

// d ln Psat / dT (1/K) by central differences.
double LnPressureSlope(const kvt::thermo::Component& c, double kelvin) {
  const double h = kBubbleDifference;
  return (kvt::thermo::LnVapourPressure(c, kelvin + h) - kvt::thermo::LnVapourPressure(c, kelvin - h)) / (2.0 * h);
}

// The liquid of log-odds u = ln(xB / xT): both fractions and their
// logarithms, each to its own precision at any u (xB = 1 / (1 + e^-u),
// ln xB = -ln(1 + e^-u), and xT, ln xT those of -u), from one exponential
// of each sign and one logarithm: ln xB and ln xT differ by u.
struct LiquidOfOdds {
  double xb, xt, lnXb, lnXt;
};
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

// The logarithm of stage j's fraction of its minor component.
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

// How a Newton step's linear system is solved. The band's elimination
// exchanges rows to pivot, the block elimination does not, and its pivots
// may grow along a pinch, where the stages' blocks are alike. Their steps
// differ in their rounding, and near a pinch the runs they lead differ:
// fed on tray 162 of 488 at a reflux of 25.51 kmol/h, and on tray 201 of
// 373 at 23.91, from the flows of kFlowPasses passes alone (some 2e-3
// kmol/h short of the energy balances), the band's runs end at 1.2e-9 and
// 2.8e-9 of the balances' terms, above the solve's tolerance, and the solve
// takes 3,112 and 2,300 steps on blocks of one equation from there; a run
// by the block elimination ends at 7.4e-10 and 1.7e-10, and the solve
// takes 15 and 17. From the flows the later passes converge, one band run
// settles either to 1e-13.
enum class Elimination { Band, Blocks };

}  // namespace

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

// The step of jac less `shift` on the diagonal of each block's first row
// (the pseudo-transient steps' holdup over the time step), for the
// right-hand side -r: Gaussian elimination in the band with partial
// pivoting. A zero pivot leaves zeros below it (it is the largest): nothing
// to eliminate, and the step is not a number, which no line search takes.
void BandStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
              std::vector<double>& step) {
  const int n = static_cast<int>(jac.size()), m = 2 * n;
  // Unknown i's row holds the columns i - 3 to i + 6 (its own stage's and
  // its neighbours', and the room that the rows exchanged to pivot fill),
  // at band[i][column - i + 3].
  constexpr int kBelow = 3, kAbove = 3, kWidth = 2 * kBelow + kAbove + 1;
  std::vector<std::array<double, kWidth>> band(static_cast<std::size_t>(m));
  auto at = [&](int i, int column) -> double& {
    return band[static_cast<std::size_t>(i)][static_cast<std::size_t>(column - i + kBelow)];
  };
  for (int j = 0; j < n; ++j)
    for (int k = std::max(0, j - 1); k <= std::min(n - 1, j + 1); ++k)
      for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
          at(2 * j + row, 2 * k + column) = jac[j][k - j + 1][2 * row + column];
  for (int j = 0; j < n; ++j) at(2 * j, 2 * j) -= shift[j];
  for (int i = 0; i < m; ++i) step[i] = -r[i];
  for (int i = 0; i < m; ++i) {
    const int last = std::min(m - 1, i + kBelow), right = std::min(m - 1, i + kBelow + kAbove);
    int p = i;
    for (int q = i + 1; q <= last; ++q)
      if (std::fabs(at(q, i)) > std::fabs(at(p, i))) p = q;
    if (p != i) {
      for (int column = i; column <= right; ++column) std::swap(at(i, column), at(p, column));
      std::swap(step[i], step[p]);
    }
    for (int q = i + 1; q <= last; ++q) {
      if (at(q, i) == 0.0) continue;
      const double f = at(q, i) / at(i, i);
      for (int column = i; column <= right; ++column) at(q, column) -= f * at(i, column);
      step[q] -= f * step[i];
    }
  }
  for (int i = m - 1; i >= 0; --i) {
    double sum = step[i];
    for (int column = i + 1; column <= std::min(m - 1, i + kBelow + kAbove); ++column)
      sum -= at(i, column) * step[column];
    step[i] = at(i, i) != 0.0 ? sum / at(i, i) : std::numeric_limits<double>::quiet_NaN();
  }
}

// The same step by block elimination: pivot(j) = D(j) - A(j) pivot(j - 1)^-1
// C(j - 1), then back substitution. A pivot whose determinant is zero has
// an inverse not a number, and so has the step.
void BlockStep(const BlockRows& jac, const std::vector<double>& shift, const std::vector<double>& r,
               std::vector<double>& step) {
  const int n = static_cast<int>(jac.size());
  auto inverse = [](const Block& a) {
    const double det = a[0] * a[3] - a[1] * a[2];
    if (det == 0.0) return Block{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    return Block{a[3] / det, -a[1] / det, -a[2] / det, a[0] / det};
  };
  auto times = [](const Block& a, const Block& b) {
    return Block{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                 a[2] * b[1] + a[3] * b[3]};
  };
  std::vector<Block> pivot(static_cast<std::size_t>(n));
  std::vector<std::array<double, 2>> rhs(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    pivot[j] = jac[j][1];
    pivot[j][0] -= shift[j];
    rhs[j] = {-r[2 * j], -r[2 * j + 1]};
    if (j == 0) continue;
    const Block mult = times(jac[j][0], inverse(pivot[j - 1]));
    const Block sub = times(mult, jac[j - 1][2]);
    for (int k = 0; k < 4; ++k) pivot[j][k] -= sub[k];
    rhs[j][0] -= mult[0] * rhs[j - 1][0] + mult[1] * rhs[j - 1][1];
    rhs[j][1] -= mult[2] * rhs[j - 1][0] + mult[3] * rhs[j - 1][1];
  }
  for (int j = n - 1; j >= 0; --j) {
    std::array<double, 2> b = rhs[j];
    if (j + 1 < n) {
      const Block& c = jac[j][2];
      b[0] -= c[0] * step[2 * j + 2] + c[1] * step[2 * j + 3];
      b[1] -= c[2] * step[2 * j + 2] + c[3] * step[2 * j + 3];
    }
    const Block p = inverse(pivot[j]);
    step[2 * j] = p[0] * b[0] + p[1] * b[1];
    step[2 * j + 1] = p[2] * b[0] + p[3] * b[1];
  }
}

namespace {

// The estimate made exact: Newton's method on every stage's balances at
// once, each over the size of its terms. Stage j's unknowns are its
// liquid's log-odds u(j) and the vapour from the stage below V(j + 1) (the
// top stage's vapour is the reflux and the distillate, the liquids follow
// from the total balances: L(j) = V(j + 1) - D, plus the feed below it);
// its equations are its balance in its minor component and its energy
// balance (the reboiler's duty is what its energy balance leaves: it has
// none). Solving the compositions for flows held and the flows for
// compositions held in turn does not settle where both products are pure:
// there the compositions' balances hold to rounding along a line of
// profiles (the front moved along the column), so the flows' smallest
// change moves the front far. Together, the Jacobian is block-tridiagonal
// in the stages (2 x 2 blocks, the reboiler's second unknown a placeholder
// held at 0), taken by central differences with the stages three apart
// perturbed at once, and solved by elimination in its band with partial
// pivoting (BandStep), or in a last run by block elimination (BlockStep).
// The unknowns are held as w: w[2 j] = u(j), w[2 j + 1] = V(j + 1).
class StagesTogether {
 public:
  StagesTogether(const ColumnSpecification& spec, const StageEstimate& e, const std::vector<double>& u,
                 EstimateEnd& end);
  // A run's end: the least largest balance over its terms, the point of it,
  // the stages' temperatures the run left (from which the bubble points of
  // that point start), and whether the run's Newton steps stalled
  // (kStalledSteps) and whether it took to pseudo-transient steps.
  struct Run {
    double least = HUGE_VAL;
    std::vector<double> point, kelvin;
    bool stalled = false, transient = false;
  };
  // The runs in their order (below), the one of the least largest balance
  // returned.
  Run Solve();
  // The stages at the point of the run `kept`, and their log-odds, into e
  // and u.
  void Leave(const Run& kept, StageEstimate& e, std::vector<double>& u);

 private:
  // How a trial step ended: taken, refused (the run goes on from where it
  // was), or refused where the run ends.
  enum class Trial { Taken, Refused, Ended };

  // The vapour and the liquid leaving stage j at the unknowns `at`.
  double Vapour(const std::vector<double>& at, int j) const { return j == 0 ? m_top : at[2 * j - 1]; }
  double Liquid(const std::vector<double>& at, int j) const {
    return j == m_n - 1 ? m_bottoms : at[2 * j + 1] - m_spec.distillate + (j >= m_feed ? m_spec.feed : 0.0);
  }
  void FindEquilibria(const std::vector<double>& at);
  void Residuals(const std::vector<double>& at, std::vector<double>& r);
  void Jacobian();
  void JacobianColumns(int colour, int kind);
  Run Settle(const std::vector<double>& from, double leastGrowth, bool endStalled, Elimination elimination);
  double LimitedStep(Elimination elimination);
  double TrialSquares(double fraction, const std::vector<double>& before);
  Trial NewtonTrial(double alpha, const std::vector<double>& before, int it);
  Trial TransientTrial(double alpha, const std::vector<double>& before, double leastGrowth);

  static double Squares(const std::vector<double>& r) {
    double sum = 0.0;
    for (double v : r) sum += v * v;
    return sum;
  }
  // A balance that is not a number is the largest of all: never settled.
  static double Largest(const std::vector<double>& r) {
    double most = 0.0;
    for (double v : r) most = std::isnan(v) ? HUGE_VAL : std::max(most, std::fabs(v));
    return most;
  }

  const ColumnSpecification& m_spec;
  EstimateEnd& m_end;
  const int m_n;     // the stages: the trays and the reboiler
  const int m_feed;  // the feed stage, from 0
  const double m_bottoms, m_top, m_hFeed;
  std::vector<double> m_w;  // the unknowns of the run's point
  StageEstimate m_s;        // the stages at the point last evaluated
  std::vector<double> m_hl, m_hv;
  // The holdup term of each stage's balance over its terms, d(holdup x) /
  // du (one hour's flows as the holdup), for the pseudo-transient steps.
  std::vector<double> m_hold;
  // A stage's equilibrium and enthalpies are functions of its log-odds and
  // of the temperature its bubble point's Newton starts from, so each is
  // found again only where either changed since it was last found: the
  // differences of the Jacobian start every stage from the same
  // temperatures and move a third of the stages' log-odds, or none.
  // `m_foundAt` and `m_foundFrom` are the log-odds and the starting
  // temperature each stage's were last found from, `m_foundKelvin` its
  // bubble point.
  std::vector<double> m_foundAt, m_foundFrom, m_foundKelvin;
  BlockRows m_jac;
  std::vector<double> m_r, m_rp, m_rm, m_wp, m_trial, m_step, m_shift;
  // The estimate's own point and the temperatures its bubble points start
  // from.
  std::vector<double> m_estimate, m_kelvinFrom;
  // The run's state: its time step (0 for Newton's steps), whether the
  // Jacobian is that of the point w, and the holdup terms at w.
  double m_dt = 0.0;
  bool m_fresh = false;
  std::vector<double> m_holdHere;
};

StagesTogether::StagesTogether(const ColumnSpecification& spec, const StageEstimate& e, const std::vector<double>& u,
                               EstimateEnd& end)
    : m_spec(spec),
      m_end(end),
      m_n(spec.trays + 1),
      m_feed(spec.feedTray - 1),
      m_bottoms(spec.feed - spec.distillate),
      m_top(spec.reflux + spec.distillate),
      m_hFeed(spec.feedH * 1e6),
      m_w(2 * m_n, 0.0),
      m_s(e),
      m_hl(m_n),
      m_hv(m_n),
      m_hold(m_n),
      m_foundAt(m_n, std::numeric_limits<double>::quiet_NaN()),
      m_foundFrom(m_n),
      m_foundKelvin(m_n),
      m_jac(m_n),
      m_r(2 * m_n),
      m_rp(2 * m_n),
      m_rm(2 * m_n),
      m_wp(2 * m_n),
      m_trial(2 * m_n),
      m_step(2 * m_n),
      m_shift(m_n) {
  for (int j = 0; j < m_n; ++j) {
    m_w[2 * j] = u[j];
    if (j + 1 < m_n) m_w[2 * j + 1] = e.v[j + 1];
  }
  m_estimate = m_w;
  m_kelvinFrom = m_s.kelvin;
}

// Each stage's equilibrium and enthalpies at the log-odds of `at`, where
// its log-odds or its starting temperature changed since they were last
// found; the stage's bubble point as last found where neither did.
void StagesTogether::FindEquilibria(const std::vector<double>& at) {
  std::vector<double>& kelvin = m_s.kelvin;
  for (int j = 0; j < m_n; ++j) {
    if (at[2 * j] == m_foundAt[j] && kelvin[j] == m_foundFrom[j]) {
      kelvin[j] = m_foundKelvin[j];
      continue;
    }
    m_foundAt[j] = at[2 * j];
    m_foundFrom[j] = kelvin[j];
    Equilibrium(m_s, j, at[2 * j], m_spec.pressure);
    m_hl[j] = LiquidEnthalpyOf(m_s.x[j], m_s.xt[j], kelvin[j]);
    m_hv[j] = VapourEnthalpyOf(m_s.y[j], m_s.yt[j], kelvin[j]);
    m_foundKelvin[j] = kelvin[j];
  }
}

// The balances at the unknowns `at` into r, each over the size of its terms
// (stage j's component balance at r[2 j], its energy balance at r[2 j + 1],
// the reboiler's placeholder there), and the holdup terms into m_hold.
void StagesTogether::Residuals(const std::vector<double>& at, std::vector<double>& r) {
  FindEquilibria(at);
  const std::vector<double>& kelvin = m_s.kelvin;
  const double hReflux =
      LiquidEnthalpyOf(m_s.y[0], m_s.yt[0], BubblePoint(m_s.y[0], m_s.yt[0], m_spec.pressure, kelvin[0]));
  for (int j = 0; j < m_n; ++j) {
    const double lin = j == 0 ? m_spec.reflux : Liquid(at, j - 1), vin = j + 1 < m_n ? Vapour(at, j + 1) : 0.0;
    const double f = j == m_feed ? m_spec.feed : 0.0;
    double scale = 0.0;
    // The balance first: it gives its scale (a read of the scale in the same
    // expression as the call would be unsequenced with it).
    r[2 * j] = SmoothBalance(m_s, j, lin, vin, f, m_spec.feedBenzene, Liquid(at, j), Vapour(at, j), scale);
    m_hold[j] = (Liquid(at, j) + Vapour(at, j)) * std::max(m_s.x[j], m_s.xt[j]) / scale;
    if (j + 1 == m_n) {
      r[2 * j + 1] = at[2 * j + 1];  // the placeholder
      continue;
    }
    const double hin = lin * (j == 0 ? hReflux : m_hl[j - 1]) + vin * m_hv[j + 1] + f * m_hFeed;
    const double hout = Liquid(at, j) * m_hl[j] + Vapour(at, j) * m_hv[j];
    r[2 * j + 1] = (hin - hout) / (std::fabs(hin) + std::fabs(hout));
  }
}

// The Jacobian at w into m_jac, by central differences, the stages three
// apart perturbed at once (the temperatures their bubble points start
// from restored after each).
void StagesTogether::Jacobian() {
  for (int colour = 0; colour < 3; ++colour)
    for (int kind = 0; kind < 2; ++kind) JacobianColumns(colour, kind);
}

// The Jacobian's columns of the unknown `kind` (0 the log-odds, 1 the
// vapour from below) of the stages colour, colour + 3, ...: one pair of
// residuals for them all, as no two of them share a balance.
void StagesTogether::JacobianColumns(int colour, int kind) {
  std::vector<double>& kelvin = m_s.kelvin;
  std::vector<double> h(m_n, 0.0);
  for (int j = colour; j < m_n; j += 3)
    if (kind == 0 || j + 1 < m_n)
      h[j] = kind == 0 ? kOddsDifference : kVapourDifference * std::max(1.0, std::fabs(m_w[2 * j + 1]));
  const std::vector<double> saved = kelvin;
  for (int side : {1, -1}) {
    m_wp = m_w;
    for (int j = colour; j < m_n; j += 3) m_wp[2 * j + kind] += side * h[j];
    kelvin = saved;
    Residuals(m_wp, side > 0 ? m_rp : m_rm);
  }
  kelvin = saved;
  for (int j = colour; j < m_n; j += 3) {
    for (int i = std::max(0, j - 1); i <= std::min(m_n - 1, j + 1); ++i)
      for (int row = 0; row < 2; ++row) {
        double d = 0.0;
        if (h[j] != 0.0)
          d = (m_rp[2 * i + row] - m_rm[2 * i + row]) / (2.0 * h[j]);
        else if (kind == 1 && i == j)
          d = row == 1 ? 1.0 : 0.0;  // the placeholder
        m_jac[i][j - i + 1][2 * row + kind] = d;
      }
  }
}

// One run from the point `from`, its Newton steps solved by `elimination`. Newton's steps while a fraction of them
// lowers the squares; once none does (the valley of a column with both products pure curves away from the straight
// step), pseudo-transient steps: implicit Euler on holdup dx/dt = balances for the compositions, the energy balances
// held, with a time step that grows as the balances fall (by their ratio from one step to the next), and by at least
// `leastGrowth` at a step that lowers the largest balance, until the step is Newton's again. The pseudo-transient steps
// may take the balances up on their way: the point of the least largest balance is the one kept. Once a run has taken a
// step, its pseudo-transient steps end within kRounding, where they only
// wander (a run that took none goes on to them: they are its only means).
// Where `endStalled` is set, Newton's steps that have stalled end the run
// (kStalledSteps).
StagesTogether::Run StagesTogether::Settle(const std::vector<double>& from, double leastGrowth, bool endStalled,
                                           Elimination elimination) {
  ++m_end.runs;
  m_w = from;
  m_s.kelvin = m_kelvinFrom;
  Residuals(m_w, m_r);
  m_holdHere = m_hold;
  Run run;
  run.point = m_w;
  run.least = Largest(m_r);
  m_dt = 0.0;
  m_fresh = false;
  bool stepped = false;  // the run has taken a step
  // The largest balance before each Newton step (kStalledSteps).
  std::vector<double> beforeNewton;
  for (int it = 0; it < kMostSteps && Largest(m_r) > kSettled; ++it) {
    if (m_dt > 0.0 && stepped && Largest(m_r) <= kRounding) break;
    if (endStalled && m_dt == 0.0) {
      beforeNewton.push_back(Largest(m_r));
      const std::size_t k = beforeNewton.size();
      if (k > kStalledSteps && beforeNewton[k - 1] > kStalledFall * beforeNewton[k - 1 - kStalledSteps]) {
        run.stalled = true;
        break;
      }
    }
    ++m_end.steps;
    const double alpha = LimitedStep(elimination);
    const std::vector<double> before = m_s.kelvin;
    const Trial trial = m_dt == 0.0 ? NewtonTrial(alpha, before, it) : TransientTrial(alpha, before, leastGrowth);
    run.transient = run.transient || m_dt > 0.0;
    if (trial != Trial::Taken) {
      m_s.kelvin = before;
      if (trial == Trial::Ended) break;
      continue;
    }
    m_w = m_trial;
    m_r = m_rp;
    stepped = true;
    m_holdHere = m_hold;
    m_fresh = false;
    if (Largest(m_r) < run.least) {
      run.least = Largest(m_r);
      run.point = m_w;
    }
  }
  run.kelvin = m_s.kelvin;
  return run;
}

// The step from w into m_step, of the Jacobian at w (made again where w
// moved) less the holdup over the time step on its diagonal, and the
// fraction of it returned that moves no log-odds by more than
// kLongestOddsStep and no vapour flow by more than kLongestVapourStep of it.
double StagesTogether::LimitedStep(Elimination elimination) {
  if (!m_fresh) {
    Jacobian();
    m_fresh = true;
  }
  for (int j = 0; j < m_n; ++j) m_shift[j] = m_dt > 0.0 ? m_holdHere[j] / m_dt : 0.0;
  (elimination == Elimination::Band ? BandStep : BlockStep)(m_jac, m_shift, m_r, m_step);
  double alpha = 1.0;
  for (int j = 0; j < m_n; ++j) {
    if (std::fabs(m_step[2 * j]) > kLongestOddsStep)
      alpha = std::min(alpha, kLongestOddsStep / std::fabs(m_step[2 * j]));
    if (j + 1 < m_n && std::fabs(m_step[2 * j + 1]) > kLongestVapourStep * m_w[2 * j + 1])
      alpha = std::min(alpha, kLongestVapourStep * m_w[2 * j + 1] / std::fabs(m_step[2 * j + 1]));
  }
  return alpha;
}

// The point w plus `fraction` of the step into m_trial, its balances into
// m_rp (its bubble points started from the temperatures `before`), and
// their squares returned.
double StagesTogether::TrialSquares(double fraction, const std::vector<double>& before) {
  for (int k = 0; k < 2 * m_n; ++k) m_trial[k] = m_w[k] + fraction * m_step[k];
  m_s.kelvin = before;
  Residuals(m_trial, m_rp);
  return Squares(m_rp);
}

// Newton's step, halved until the squares fall, kMostHalvings times at the
// most (to a 64th of it). Where
// none falls, the run ends if it has taken a step and stands within
// kNewtonEnough (as far as its Jacobian's differences take it), and takes
// to pseudo-transient steps otherwise.
StagesTogether::Trial StagesTogether::NewtonTrial(double alpha, const std::vector<double>& before, int it) {
  const double base = Squares(m_r);
  bool taken = false;
  for (int halving = 0; halving < kMostHalvings && !taken; ++halving, alpha *= 0.5)
    taken = TrialSquares(alpha, before) < base;
  if (taken) return Trial::Taken;
  if (it > 0 && Largest(m_r) <= kNewtonEnough) return Trial::Ended;
  m_dt = 1.0;
  return Trial::Refused;
}

// A pseudo-transient step, its time step changed by the pseudo-transient
// steps' rule (TransientTimeStep), the balances' ratio read where they
// rise too.
StagesTogether::Trial StagesTogether::TransientTrial(double alpha, const std::vector<double>& before,
                                                     double leastGrowth) {
  const double squares = TrialSquares(alpha, before);
  const bool taken =
      TransientTimeStep(Largest(m_r), std::isfinite(squares) ? Largest(m_rp) : HUGE_VAL, leastGrowth, true, m_dt);
  return taken ? Trial::Taken : Trial::Refused;
}

// Where the balances' own ratio leaves the time step near a constant (a
// long column's front creeping along it, the largest balance falling by
// parts in ten thousand a step), the run does not settle in its steps;
// it is made again from the same point with the time step grown by at
// least a tenth at each step that lowers the largest balance, and the run
// of the lower balance is kept. Neither run settles every column alone:
// each leaves some that the other settles.
// kLeastGrowth is the floor under any step's change of its time step: the
// first run grows its time step by the balances' ratio alone.
//
// Where neither settles even to the solve's own test, a third run starts
// from the feed's composition on every stage with the flows of the
// estimate, and is kept where it ends lower. The estimate's compositions
// are first solved for the flows of constant molar overflow, and a column
// fed near its top whose distillate takes nearly all of the lighter
// component can settle there with its front far up the column: fed on tray
// 2 of 200 with a distillate of 60 kmol/h from the equimolar 100, they
// settle to 6e-14 with the front at tray 17 and the bottoms' benzene at
// 6e-47. For the flows of the energy balances the pinch under the feed
// limits the distillate's purity, so the bottoms carry the benzene it
// cannot (x 6.7e-4) and the front stands at the reboiler, far from where
// the estimate left it. The log-odds' steps from there move the front by a
// tray in some fifteen steps, their balances held near 3e-5 of their terms;
// from the flat profile the same steps settle to 2e-15, the front at the
// reboiler.
StagesTogether::Run StagesTogether::Solve() {
  // Where each later run starts, and which first runs call for it.
  enum class From { Estimate, Feed };
  enum class After { Any, Stalled, NotStalled, Stepped };
  struct LaterRun {
    From from;
    double leastGrowth;
    Elimination elimination;
    double above;  // made only where the run kept ends above this
    After after;
  };
  // The run from the feed's composition comes first after a first run whose
  // Newton steps stalled, and the one from the estimate with the larger
  // growth after it, where it is still needed: only pseudo-transient steps
  // read a run's least growth, so it follows a first run that took them or
  // stalled (of Newton's steps alone it would be made again step for step).
  // An estimate whose balances hold to the solve's own test (the tolerance,
  // 1e-9 of their terms) is not run from the feed's composition where the
  // first run did not stall: of 862 columns swept, none where that run
  // ended lower had been left under 4e-9. Where the band's elimination left
  // every run above the tolerance, one more from the estimate by the block
  // elimination.
  constexpr LaterRun kLaterRuns[] = {{From::Feed, kLeastGrowth, Elimination::Band, kRounding, After::Stalled},
                                     {From::Estimate, kLeastGrowthAgain, Elimination::Band, kRounding, After::Stepped},
                                     {From::Feed, kLeastGrowth, Elimination::Band, kSolveTolerance, After::NotStalled},
                                     {From::Estimate, kLeastGrowth, Elimination::Blocks, kSolveTolerance, After::Any}};
  Run kept = Settle(m_estimate, kLeastGrowth, true, Elimination::Band);
  const bool stalled = kept.stalled, transient = kept.transient;
  // The feed's composition on every stage with the estimate's flows.
  std::vector<double> feed = m_estimate;
  for (int j = 0; j < m_n; ++j) feed[2 * j] = std::log(m_spec.feedBenzene / (1.0 - m_spec.feedBenzene));
  RunFallbacks(kept, kLaterRuns, [&](const LaterRun& later) -> std::optional<Run> {
    const bool follows = later.after == After::Any || (later.after == After::Stalled && stalled) ||
                         (later.after == After::NotStalled && !stalled) ||
                         (later.after == After::Stepped && (stalled || transient));
    if (!follows) return std::nullopt;
    return Settle(later.from == From::Feed ? feed : m_estimate, later.leastGrowth, false, later.elimination);
  });
  return kept;
}

void StagesTogether::Leave(const Run& kept, StageEstimate& e, std::vector<double>& u) {
  m_w = kept.point;
  m_s.kelvin = kept.kelvin;
  Residuals(m_w, m_r);
  for (int j = 0; j < m_n; ++j) {
    u[j] = m_w[2 * j];
    m_s.v[j] = Vapour(m_w, j);
    m_s.l[j] = Liquid(m_w, j);
  }
  e = m_s;
}

// The estimate made exact by the stages' steps together (StagesTogether);
// returns the largest balance over its terms at the estimate it leaves.
double SolveStagesTogether(const ColumnSpecification& spec, StageEstimate& e, std::vector<double>& u,
                           EstimateEnd& end) {
  StagesTogether stages(spec, e, u, end);
  const StagesTogether::Run kept = stages.Solve();
  stages.Leave(kept, e, u);
  return kept.least;
}

// Each stage's temperature and compositions of `from` into `to`, its flows
// left.
void HoldCompositions(StageEstimate& to, const StageEstimate& from) {
  for (StageMember member : kCompositionMembers) to.*member = from.*member;
}

}  // namespace

namespace {

// The profile of StageProfile, without its neighbours' profiles: where
// `fromNeighbours` is set, the one of StageProfile itself.
StageEstimate OwnProfile(const ColumnSpecification& spec, EstimateEnd* end, bool fromNeighbours);

}  // namespace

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

// How far (in log-odds) an end's product must lie past the balance's for
// its front to be moved: a settled estimate's ends stand within rounding of
// it (fed on tray 5 of 10, 0.0483130 against 0.0483130), a front in the
// wrong place leaves them far past it (ln 1e-6 against ln 0.103 above).
constexpr double kPastTheBalance = 1.0;
// The least fraction of either component the balance must leave a product
// for its front to be moved: below it the balance's difference is its
// terms' rounding (fed on tray 20 of 150 at a reflux of 500 kmol/h with
// 55.4683 kmol/h of distillate, the distillate's 1 - 1e-14 leaves the
// bottoms 1e-14 benzene, where both products are pure to rounding and the
// estimate settles in two steps).
constexpr double kBalanceResolved = 1e-8;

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
// stands below the feed. Returns false, `to` untouched, where that
// end's product is within kPastTheBalance of the balance's, or the balance
// leaves it purer than kBalanceResolved.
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

}  // namespace

StageEstimate StageProfile(const ColumnSpecification& spec, EstimateEnd* end) { return OwnProfile(spec, end, true); }

namespace {

// How an estimate's compositions for the flows held are found; the profile
// is made by several such rules in turn (ProfileMaker::Make).
struct CompositionRule {
  // The partials of the balances with the part of the stage's own minor
  // fraction's change (ProfileMaker::TridiagonalStep).
  bool ownPart = false;
  // The compositions of the pseudo-transient steps' least largest balance
  // kept, where those steps end above it.
  bool keepLeast = false;
  // The pseudo-transient steps ended at a stage trapped far purer than its
  // neighbours (kMostSaturatedSteps).
  bool endSaturated = false;
};

// A profile and its log-odds, from which the stages' steps together start,
// and once they have settled it, its largest balance over its terms.
struct Profile {
  StageEstimate e;
  std::vector<double> u;
  double least = HUGE_VAL;
};

// The profile settled by the stages' steps together, its runs and steps
// counted into `end`.
Profile Settled(const ColumnSpecification& spec, Profile profile, EstimateEnd& end) {
  profile.least = SolveStagesTogether(spec, profile.e, profile.u, end);
  return profile;
}

// A profile of its stages alone, with the log-odds its liquids hold.
Profile WithItsOdds(StageEstimate e) {
  std::vector<double> odds(e.x.size());
  for (std::size_t j = 0; j < odds.size(); ++j) odds[j] = e.lx[j] - e.lxt[j];
  return {std::move(e), std::move(odds)};
}

// The making of the profile of OwnProfile: the profiles of the fallbacks
// (Make), each settled by the stages' steps together, the lowest kept.
class ProfileMaker {
 public:
  explicit ProfileMaker(const ColumnSpecification& spec);
  // The profile, where `fromNeighbours` is set helped by the profiles of the
  // columns of a tray more and a tray less; how its making ended into `end`.
  StageEstimate Make(EstimateEnd* end, bool fromNeighbours);
  // One of the start's fallbacks (kFallbacks).
  struct Fallback;

 private:
  std::optional<Profile> FallbackProfile(const Fallback& fallback, const Profile& first, const Profile& kept,
                                         bool fromNeighbours, EstimateEnd& ended);
  Profile Estimate(const CompositionRule& rule);
  void Equilibria(const std::vector<double>& odds, StageEstimate& s) const;
  double Balances(const StageEstimate& s);
  void TridiagonalStep(double dt, bool ownPart);
  double Move(double alpha);
  void Take();
  double LongestTo(double longest) const;
  double Compositions(const CompositionRule& rule);
  void CompositionsAndFlows(const CompositionRule& rule);
  double FlowsFromTheEnergyBalances();

  const ColumnSpecification& m_spec;
  const int m_n;             // the trays and the reboiler
  const std::size_t m_feed;  // the feed stage, from 0
  const double m_zb;         // the feed's benzene
  // The estimate being made and its log-odds, and where every estimate
  // starts from.
  StageEstimate m_e;
  std::vector<double> m_u;
  StageEstimate m_initial;
  std::vector<double> m_initialOdds;
  // Each stage's balance for the flows held (Balances), and the tridiagonal
  // step's rows and the step.
  std::vector<double> m_g, m_a, m_b, m_c, m_d, m_step, m_slope, m_lw;
  // The compositions' trial profile and its log-odds, and the trial
  // profiles made (EstimateEnd::trials).
  StageEstimate m_trial;
  std::vector<double> m_tu;
  int m_trials = 0;
};

ProfileMaker::ProfileMaker(const ColumnSpecification& spec)
    : m_spec(spec),
      m_n(spec.trays + 1),
      m_feed(static_cast<std::size_t>(spec.feedTray - 1)),
      m_zb(spec.feedBenzene),
      m_u(m_n, std::log(spec.feedBenzene / (1.0 - spec.feedBenzene))),
      m_g(m_n),
      m_a(m_n),
      m_b(m_n),
      m_c(m_n),
      m_d(m_n),
      m_step(m_n),
      m_slope(m_n),
      m_lw(m_n),
      m_tu(m_n) {
  const int n = m_n;
  // The flows of constant molar overflow to begin with.
  m_e.v.assign(n, spec.reflux + spec.distillate);
  m_e.l.assign(n, spec.reflux);
  for (int j = spec.feedTray - 1; j < n - 1; ++j) m_e.l[j] += spec.feed;
  m_e.l[n - 1] = spec.feed - spec.distillate;
  for (StageMember member : kCompositionMembers) (m_e.*member).assign(n, 0.0);
  m_e.kelvin.assign(n, spec.feedT + 273.15);
  m_trial = m_e;
  m_initial = m_e;
  m_initialOdds = m_u;
}

void ProfileMaker::Equilibria(const std::vector<double>& odds, StageEstimate& s) const {
  for (int j = 0; j < m_n; ++j) Equilibrium(s, j, odds[j], m_spec.pressure);
}

// Each stage's balance for the flows held (StageBalance) into m_g; the
// largest of the balances over the size of their terms is returned.
double ProfileMaker::Balances(const StageEstimate& s) {
  const StageEstimate& e = m_e;
  double worst = 0.0;
  for (int j = 0; j < m_n; ++j) {
    double terms = 0.0;
    m_g[j] = StageBalance(s, j, j == 0 ? m_spec.reflux : e.l[j - 1], j + 1 < m_n ? e.v[j + 1] : 0.0,
                          static_cast<std::size_t>(j) == m_feed ? m_spec.feed : 0.0, m_zb, e.l[j], e.v[j], terms);
    if (!std::isfinite(m_g[j])) return HUGE_VAL;  // never taken as progress
    worst = std::max(worst, std::fabs(m_g[j]) / terms);
  }
  return worst;
}

// The step du of the balances' Jacobian in the log-odds, less the holdup
// (one hour's flows) over dt on its diagonal where dt > 0 (none for
// Newton's step), by the Thomas algorithm. Along the bubble curve dyB/dxB
// is KB - xB KB' (KB - KT) / (xB KB' + xT KT'), K' = dK/dT, and
// dxB/du = xB xT; each row over its stage's fraction of its minor
// component, as its balance is. Where `ownPart` is set the diagonal also
// holds the part of that fraction's own change with the stage's log-odds
// (d ln xB / du = xT, d ln xT / du = -xB), -g d ln x(minor) / du: the
// partials of the balances as they are taken, where without it they are
// those of the balances in the fractions themselves, over a fraction held.
void ProfileMaker::TridiagonalStep(double dt, bool ownPart) {
  const StageEstimate& e = m_e;
  const int n = m_n;
  std::vector<double>&a = m_a, &b = m_b, &c = m_c, &d = m_d, &step = m_step, &slope = m_slope, &lw = m_lw;
  const std::vector<double>& g = m_g;
  for (int j = 0; j < n; ++j) {
    // The K-values the stage's equilibrium found at its temperature.
    const double t = e.kelvin[j], kb = e.kb[j], kt = e.kt[j];
    const double kb1 = kb * LnPressureSlope(Benzene(), t), kt1 = kt * LnPressureSlope(Toluene(), t);
    slope[j] = kb - e.x[j] * kb1 * (kb - kt) / (e.x[j] * kb1 + e.xt[j] * kt1);
    lw[j] = e.lx[j] + e.lxt[j];  // ln(xB xT)
  }
  // dx/du of stage i over stage j's minor fraction.
  auto w = [&](int i, int j) { return std::exp(lw[i] - LnMinor(e, j)); };
  for (int j = 0; j < n; ++j) {
    a[j] = j > 0 ? e.l[j - 1] * w(j - 1, j) : 0.0;
    b[j] = (-e.l[j] - e.v[j] * slope[j] + (j == 0 ? m_spec.reflux * slope[0] : 0.0) -
            (dt > 0.0 ? (e.l[j] + e.v[j]) / dt : 0.0)) *
               w(j, j) -
           (ownPart ? g[j] * (e.x[j] <= e.xt[j] ? e.xt[j] : -e.x[j]) : 0.0);
    c[j] = j + 1 < n ? e.v[j + 1] * slope[j + 1] * w(j + 1, j) : 0.0;
    d[j] = -g[j];
  }
  for (int j = 1; j < n; ++j) {
    const double m = b[j - 1] != 0.0 ? a[j] / b[j - 1] : std::numeric_limits<double>::quiet_NaN();
    b[j] -= m * c[j - 1];
    d[j] -= m * d[j - 1];
  }
  // A zero pivot leaves the step not a number, which no line search
  // takes, as the band's elimination does.
  auto over = [](double num, double pivot) {
    return pivot != 0.0 ? num / pivot : std::numeric_limits<double>::quiet_NaN();
  };
  step[n - 1] = over(d[n - 1], b[n - 1]);
  for (int j = n - 2; j >= 0; --j) step[j] = over(d[j] - c[j] * step[j + 1], b[j]);
}

// The trial profile of the log-odds plus `alpha` of the step, its largest
// balance returned (its balances into m_g).
double ProfileMaker::Move(double alpha) {
  ++m_trials;
  for (int j = 0; j < m_n; ++j) m_tu[j] = m_u[j] + alpha * m_step[j];
  m_trial.kelvin = m_e.kelvin;
  Equilibria(m_tu, m_trial);
  return Balances(m_trial);
}

// The trial profile taken as the estimate's compositions.
void ProfileMaker::Take() {
  m_u = m_tu;
  HoldCompositions(m_e, m_trial);
}

// The fraction of the step that moves no log-odds by more than `longest`.
double ProfileMaker::LongestTo(double longest) const {
  double most = 0.0;
  for (double s : m_step) most = std::max(most, std::fabs(s));
  return most > longest ? longest / most : 1.0;
}

// The compositions for the flows held: Newton's method, each step at most
// kLongestOddsStep in any stage's log-odds and halved until the balances
// fall; where it stalls (a long column fed in its middle has a pinch on
// each side of the feed), pseudo-transient continuation from where it
// stopped: each step implicit Euler on holdup dx/dt = balances, with a time
// step that grows as the balances fall (switched evolution relaxation)
// until the step is Newton's. A step taken leaves in m_g the balances of
// the trial it took, which are the held compositions' own (the flows are
// the same for both): m_g is worked out again for the held ones only after
// a trial not taken. Returns the largest balance over its terms of the
// compositions it leaves.
double ProfileMaker::Compositions(const CompositionRule& rule) {
  StageEstimate& e = m_e;
  Equilibria(m_u, e);
  double worst = Balances(e);
  bool gHeld = true;  // m_g holds the held compositions' balances
  // A step cut short that ends within kNewtonEnough ends them (below).
  bool rounding = false;
  for (int it = 0; it < kMostCompositionSteps && worst > kCompositionsSettled && !rounding; ++it) {
    if (!gHeld) Balances(e);
    TridiagonalStep(0.0, rule.ownPart);
    double next = worst;
    const double whole = LongestTo(kLongestOddsStep);
    double alpha = whole;
    for (; alpha > kShortestCompositionStep; alpha *= 0.5)
      if ((next = Move(alpha)) < worst) break;
    gHeld = next < worst;
    if (!gHeld) break;
    Take();
    const double was = worst;
    worst = next;
    rounding = alpha < whole && worst <= kNewtonEnough;
    if (!rounding && alpha < kCreepingStep * whole && worst > kCreepingFall * was) break;
  }
  if (rounding) return worst;
  double dt = 1.0;
  double least = worst;
  // Whether each step taken ended at kSaturated or above, how many of the
  // last kSaturatedWindow did, how many in a row to the last, and the
  // steps taken since the least largest balance last fell.
  std::vector<bool> atSaturated;
  int saturated = 0, inRow = 0, sinceLeast = 0;
  // The compositions of the least largest balance, and their log-odds.
  StageEstimate leastKept = e;
  std::vector<double> leastOdds = m_u;
  for (int it = 0; it < kMostTransientSteps && worst > kCompositionsSettled; ++it) {
    if (!gHeld) Balances(e);
    TridiagonalStep(dt, rule.ownPart);
    const double next = Move(LongestTo(kLongestTransientOddsStep));
    gHeld = TransientTimeStep(worst, next, kLeastCompositionsGrowth, false, dt);
    if (!gHeld) continue;
    Take();
    worst = next;
    atSaturated.push_back(worst >= kSaturated);
    saturated += atSaturated.back() ? 1 : 0;
    if (atSaturated.size() > kSaturatedWindow)
      saturated -= atSaturated[atSaturated.size() - 1 - kSaturatedWindow] ? 1 : 0;
    inRow = atSaturated.back() ? inRow + 1 : 0;
    ++sinceLeast;
    if (rule.endSaturated &&
        (inRow >= kMostSaturatedSteps || (saturated >= kMostSaturatedSteps && sinceLeast > kTrappedWithoutFall)))
      break;
    if (worst < least) {
      sinceLeast = 0;
      least = worst;
      HoldCompositions(leastKept, e);
      leastOdds = m_u;
    }
  }
  // The pseudo-transient steps may take the balances up on their way and
  // end far above where they passed (fed on tray 500 of 1000 at a reflux
  // of 100 kmol/h, at 1 of their terms after passing 0.02; fed on tray 147
  // of 557 at 1296 kmol/h, at 1 after 2e-14): where `keepLeast` is set, the
  // compositions of the least largest balance are the ones kept.
  if (rule.keepLeast && least < worst) {
    HoldCompositions(e, leastKept);
    m_u = leastOdds;
    worst = least;
  }
  return worst;
}

// The flows from the energy balances, stage by stage from the top: with
// V(1) = reflux + distillate and the reflux a saturated liquid of the top
// vapour's composition, each stage's energy and total balances give the
// vapour from the stage below and the liquid leaving. Returns the most any
// flow moved (kmol/h).
double ProfileMaker::FlowsFromTheEnergyBalances() {
  StageEstimate& e = m_e;
  const ColumnSpecification& spec = m_spec;
  const double tc = BubblePoint(e.y[0], e.yt[0], spec.pressure, e.kelvin[0]);
  double lin = spec.reflux, hin = LiquidEnthalpyOf(e.y[0], e.yt[0], tc), moved = 0.0;
  for (int j = 0; j + 1 < m_n; ++j) {
    const double f = static_cast<std::size_t>(j) == m_feed ? spec.feed : 0.0;
    const double hlj = LiquidEnthalpyOf(e.x[j], e.xt[j], e.kelvin[j]);
    const double v = (e.v[j] * (VapourEnthalpyOf(e.y[j], e.yt[j], e.kelvin[j]) - hlj) + lin * (hlj - hin) +
                      f * (hlj - spec.feedH * 1e6)) /
                     (VapourEnthalpyOf(e.y[j + 1], e.yt[j + 1], e.kelvin[j + 1]) - hlj);
    const double l = lin + v + f - e.v[j];
    moved = std::max({moved, std::fabs(v - e.v[j + 1]), std::fabs(l - e.l[j])});
    e.v[j + 1] = v;
    e.l[j] = l;
    lin = l;
    hin = hlj;
  }
  return moved;
}

// The compositions for the flows held and the flows from the energy
// balances in turn, kFlowPasses times and beyond while they converge
// (kFlowsContract), and the compositions for the last flows.
void ProfileMaker::CompositionsAndFlows(const CompositionRule& rule) {
  const StageEstimate& e = m_e;
  const int n = m_n;
  double movedBefore = HUGE_VAL;
  for (int outer = 0; outer < kMostFlowPasses; ++outer) {
    const bool settled = Compositions(rule) <= kCompositionsSettled;
    const double moved = FlowsFromTheEnergyBalances();
    if (moved < kFlowsSettled * m_spec.feed) break;
    // Neither product pure: the distillate's (the top vapour's) and the
    // bottoms' minor fractions both at kPureProduct or above.
    const bool neitherPure =
        std::min(e.y[0], e.yt[0]) >= kPureProduct && std::min(e.x[n - 1], e.xt[n - 1]) >= kPureProduct;
    if (outer + 1 >= kFlowPasses && !(neitherPure && settled && moved <= kFlowsContract * movedBefore)) break;
    movedBefore = moved;
  }
  Compositions(rule);
}

// The estimate made from the start by the rule given, the compositions for
// the flows held and the flows from the energy balances found in turn.
Profile ProfileMaker::Estimate(const CompositionRule& rule) {
  m_e = m_initial;
  m_u = m_initialOdds;
  CompositionsAndFlows(rule);
  return {m_e, m_u};
}

// The start's fallbacks, in their order (RunFallbacks): each is made only
// where the profile kept so far ends above its bound, settled by the
// stages' steps together, and kept where it ends lower.
struct ProfileMaker::Fallback {
  enum class Kind {
    // The first estimate stepped from the product the overall balance
    // fixes (ProfileSteppedFromTheProducts), where it can be made.
    Stepped,
    // The first estimate itself.
    First,
    // The profile kept with the front at its bottom (`bottom` set) or top
    // end moved to the overall balance (FrontMovedToTheBalance), where that
    // end's product breaks it.
    FrontMoved,
    // An estimate made again from the start by `rule`.
    MadeAgain,
    // The profile of the column of `trays` trays more (-1 or 1) below the
    // same feed, where it settles, fitted to this one's stages
    // (FittedProfile).
    Neighbour,
  };
  Kind kind;
  double above;  // made only where the profile kept ends above this
  CompositionRule rule;
  bool bottom;
  int trays;
};

// The first estimate's rule: neither the fractions' own part nor the least
// balance kept, its pseudo-transient steps ended at a trapped stage.
constexpr CompositionRule kFirstRule{false, false, true};

// The fallbacks in their order.
//
// The first estimate stepped from the product the balance fixes settles in
// a run of few steps where the estimate of the compositions and flows found
// in turn leaves the front by the feed (fed on tray 10 of 200 at a reflux
// of 667.1 kmol/h with 51.46 kmol/h of distillate); the estimate itself is
// settled where that profile cannot be made or does not settle.
//
// A front moved to the overall balance, at either end where that end's
// product breaks it: from a profile whose front leaves a product far past
// what the balance allows it, the stages' steps creep along a pinch for
// all their runs (FrontMovedToTheBalance gives the columns), where from the
// front moved they settle in a run or two.
//
// Either set of partials of the compositions' balances leaves some
// columns' estimates unsettled that the other settles. Without the
// fractions' own part, fed on tray 24 of 397 at a reflux of 603.249 kmol/h,
// the stages' steps together end at 4e-3 of the balances' terms, and the
// column does not converge from there; with it they settle to 2e-14. With
// it, fed on tray 691 of 700 with a very pure top, they end at 7e-3 where
// without it they settle to 3e-14. Of nineteen columns looked at, the
// estimates that ended above 1e-6 (1e-3 to 8e-3) did not converge, and
// those that converged ended at 7e-8 or below. So where the profile kept
// ends above kMadeAgainAbove, the estimate is made again with that part.
//
// Then with the compositions of their pseudo-transient steps' least largest
// balance: fed on tray 147 of 557 at a reflux of 1296 kmol/h, and on tray
// 57 of 380 at 1968, the first two end at 2.6e-3 and 5e-4 of the balances'
// terms, from where the solve fails, and the third settles to 1.6e-14 and
// 1.8e-14 in 9 and 10 steps. Taken first, the same rule loses columns that
// the other two settle (31 of 1,000 random columns).
//
// These estimates end their compositions' pseudo-transient steps at a stage
// trapped far purer than its neighbours (kMostSaturatedSteps); the three
// rules are then made again with those steps left to run their course:
// ended early, the steps leave some columns unsettled that their whole
// course settles (fed on tray 106 of 662 at a reflux of 493.761 kmol/h,
// the three end at 1.4e-3 to 1.9e-3 of the balances' terms, and the solve
// fails from there; run their course they settle).
//
// Last, the profiles of the columns of a tray less and a tray more below
// the same feed: fed on tray 57 of 378 at a reflux of 1968 kmol/h with
// 54.62 kmol/h of distillate, the estimates end at 5e-4 to 7e-4 of the
// balances' terms, and the solve fails from there, where the columns of
// 377 and 379 trays converge in 6 coupled steps; from its neighbour's
// profile so does it.
using FallbackKind = ProfileMaker::Fallback::Kind;
constexpr ProfileMaker::Fallback kFallbacks[] = {
    {FallbackKind::Stepped, kSolveTolerance, kFirstRule, false, 0},
    {FallbackKind::First, kSolveTolerance, kFirstRule, false, 0},
    {FallbackKind::FrontMoved, kSolveTolerance, {}, true, 0},
    {FallbackKind::FrontMoved, kSolveTolerance, {}, false, 0},
    {FallbackKind::MadeAgain, kMadeAgainAbove, {true, false, true}, false, 0},
    {FallbackKind::MadeAgain, kSolveTolerance, {false, true, true}, false, 0},
    {FallbackKind::MadeAgain, kSolveTolerance, {false, false, false}, false, 0},
    {FallbackKind::MadeAgain, kMadeAgainAbove, {true, false, false}, false, 0},
    {FallbackKind::MadeAgain, kSolveTolerance, {false, true, false}, false, 0},
    {FallbackKind::Neighbour, kSolveTolerance, {}, false, -1},
    {FallbackKind::Neighbour, kSolveTolerance, {}, false, 1}};

// The profile of `fallback`, before it is settled, from the first estimate
// `first` and the profile kept so far; none where it cannot be made. A
// neighbour's making is counted into `ended`.
std::optional<Profile> ProfileMaker::FallbackProfile(const Fallback& fallback, const Profile& first,
                                                     const Profile& kept, bool fromNeighbours, EstimateEnd& ended) {
  StageEstimate made;
  switch (fallback.kind) {
    case FallbackKind::Stepped:
      if (!ProfileSteppedFromTheProducts(m_spec, first.e, made)) return std::nullopt;
      return WithItsOdds(std::move(made));
    case FallbackKind::First:
      return first;
    case FallbackKind::FrontMoved:
      if (!FrontMovedToTheBalance(m_spec, kept.e, fallback.bottom, made)) return std::nullopt;
      return WithItsOdds(std::move(made));
    case FallbackKind::MadeAgain:
      return Estimate(fallback.rule);
    case FallbackKind::Neighbour: {
      ColumnSpecification neighbour = m_spec;
      neighbour.trays += fallback.trays;
      if (!fromNeighbours || neighbour.trays <= m_spec.feedTray || neighbour.trays > kMostTrays) return std::nullopt;
      EstimateEnd itsEnd;
      const StageEstimate itsProfile = OwnProfile(neighbour, &itsEnd, false);
      ended.runs += itsEnd.runs;
      ended.steps += itsEnd.steps;
      ended.trials += itsEnd.trials;
      if (!(itsEnd.largest <= kSolveTolerance)) return std::nullopt;
      return WithItsOdds(FittedProfile(itsProfile, m_spec.feedTray, m_n));
    }
  }
  return std::nullopt;
}

// The first estimate, and then the fallbacks in their order (kFallbacks,
// RunFallbacks); the profile kept returned.
StageEstimate ProfileMaker::Make(EstimateEnd* end, bool fromNeighbours) {
  EstimateEnd ended;
  const Profile first = Estimate(kFirstRule);
  Profile kept = first;  // not yet settled: any settled profile is kept over it
  RunFallbacks(kept, kFallbacks, [&](const Fallback& fallback) -> std::optional<Profile> {
    std::optional<Profile> profile = FallbackProfile(fallback, first, kept, fromNeighbours, ended);
    if (!profile) return std::nullopt;
    return Settled(m_spec, std::move(*profile), ended);
  });
  ended.largest = kept.least;
  ended.trials += m_trials;
  if (end) *end = ended;
  return kept.e;
}

StageEstimate OwnProfile(const ColumnSpecification& spec, EstimateEnd* end, bool fromNeighbours) {
  return ProfileMaker(spec).Make(end, fromNeighbours);
}

}  // namespace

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
