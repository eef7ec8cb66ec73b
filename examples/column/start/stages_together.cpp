// The stages' steps together: Newton's method on every stage's component
// and energy balances at once, from an estimate of the column's profile.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "examples/column/start/parts.h"
#include "examples/column/start/steps.h"
#include "kvt_thermo.h"

namespace kx_examples {

namespace {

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
  // (kStalledSteps) and whether it took to pseudo-transient steps, and
  // whether it took to them where its Newton steps stalled near the
  // tolerance (kStalledNear).
  struct Run {
    double least = HUGE_VAL;
    std::vector<double> point, kelvin;
    bool stalled = false, transient = false, stalledNear = false;
  };
  // The runs in their order (below), the one of the least largest balance
  // returned; the first run alone, quick (Settle), where `runs` is
  // StagesRuns::Quick.
  Run Solve(StagesRuns runs);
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
  Run Settle(const std::vector<double>& from, double leastGrowth, bool endStalled, Elimination elimination,
             bool quick = false);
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
// (kStalledSteps), or near the tolerance take it to pseudo-transient steps
// (kStalledNear). A `quick` run takes at most kQuickSteps steps, and ends
// at a step after its first that leaves its largest balance above the
// solve's tolerance and above kQuickFall of where it stood: from a profile
// near the column's, Newton's steps fall faster.
StagesTogether::Run StagesTogether::Settle(const std::vector<double>& from, double leastGrowth, bool endStalled,
                                           Elimination elimination, bool quick) {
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
  double growth = leastGrowth;
  // The largest balance before each Newton step (kStalledSteps), and the
  // steps taken since the least largest balance last fell.
  std::vector<double> beforeNewton;
  int sinceLeast = 0;
  for (int it = 0; it < (quick ? kQuickSteps : kMostSteps) && Largest(m_r) > kSettled; ++it) {
    if (m_dt > 0.0 && stepped && Largest(m_r) <= kRounding) break;
    if (run.stalledNear && run.least <= kSolveTolerance && sinceLeast >= kStalledSteps) break;
    if (endStalled && m_dt == 0.0) {
      beforeNewton.push_back(Largest(m_r));
      const std::size_t k = beforeNewton.size();
      if (k > kStalledSteps && beforeNewton[k - 1] > kStalledFall * beforeNewton[k - 1 - kStalledSteps]) {
        if (beforeNewton[k - 1] > kStalledNear) {
          run.stalled = true;
          break;
        }
        run.stalledNear = true;
        m_dt = 1.0;
        growth = kLeastGrowthAgain;
      }
    }
    ++m_end.steps;
    const double alpha = LimitedStep(elimination);
    const std::vector<double> before = m_s.kelvin;
    const Trial trial = m_dt == 0.0 ? NewtonTrial(alpha, before, it) : TransientTrial(alpha, before, growth);
    run.transient = run.transient || m_dt > 0.0;
    if (trial != Trial::Taken) {
      m_s.kelvin = before;
      if (trial == Trial::Ended) break;
      continue;
    }
    const double was = Largest(m_r);
    m_w = m_trial;
    m_r = m_rp;
    const bool slow = quick && stepped && Largest(m_r) > kSolveTolerance && Largest(m_r) > kQuickFall * was;
    stepped = true;
    m_holdHere = m_hold;
    m_fresh = false;
    ++sinceLeast;
    if (Largest(m_r) < run.least) {
      run.least = Largest(m_r);
      run.point = m_w;
      sinceLeast = 0;
    }
    if (slow) break;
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

// Newton's step, tried whole and then halved until the squares fall,
// kMostHalvings times at the most (to a 64th of it). Where none falls, the
// run ends if it has taken a step and stands within kNewtonEnough (as far
// as its Jacobian's differences take it), and takes to pseudo-transient
// steps otherwise.
StagesTogether::Trial StagesTogether::NewtonTrial(double alpha, const std::vector<double>& before, int it) {
  const double base = Squares(m_r);
  bool taken = false;
  for (int halving = 0; halving <= kMostHalvings && !taken; ++halving, alpha *= 0.5)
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

// One of the runs after the first (StagesTogether::Solve, RunFallbacks):
// where it starts, by what least growth of its time step (kLeastGrowth, as
// the first run's, unless Growing sets another) and which elimination, and
// after which first runs.
struct LaterRun : Bounded<LaterRun> {
  // After any first run, one whose Newton steps stalled (kStalledSteps), one
  // whose did not, or one that stalled or took pseudo-transient steps.
  enum class After { Any, Stalled, NotStalled, Stepped };
  bool fromTheFeed = false;
  double leastGrowth = kLeastGrowth;
  Elimination elimination = Elimination::Band;
  After after = After::Any;

  // From the feed's composition on every stage with the estimate's flows,
  // or from the estimate.
  static constexpr LaterRun FromTheFeed() {
    LaterRun run;
    run.fromTheFeed = true;
    return run;
  }
  static constexpr LaterRun FromTheEstimate() { return LaterRun(); }
  constexpr LaterRun Growing(double least) const {
    LaterRun run = *this;
    run.leastGrowth = least;
    return run;
  }
  constexpr LaterRun ByBlocks() const {
    LaterRun run = *this;
    run.elimination = Elimination::Blocks;
    return run;
  }
  constexpr LaterRun Following(After first) const {
    LaterRun run = *this;
    run.after = first;
    return run;
  }
};

// The run from the feed's composition comes first after a first run whose
// Newton steps stalled, and the one from the estimate with the larger
// growth after it, where it is still needed: only pseudo-transient steps
// read a run's least growth, so it follows a first run that took them or
// stalled (of Newton's steps alone it would be made again step for step),
// but not one that took them where its Newton steps stalled near the
// tolerance: their time step grew as this run's would.
// An estimate whose balances hold to the solve's own test is not run from
// the feed's composition where the first run did not stall. Where the
// band's elimination left every run above the tolerance, one more from the
// estimate by the block elimination.
constexpr LaterRun kLaterRuns[] = {
    LaterRun::FromTheFeed().Following(LaterRun::After::Stalled).Above(kRounding),
    LaterRun::FromTheEstimate().Growing(kLeastGrowthAgain).Following(LaterRun::After::Stepped).Above(kRounding),
    LaterRun::FromTheFeed().Following(LaterRun::After::NotStalled), LaterRun::FromTheEstimate().ByBlocks()};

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
StagesTogether::Run StagesTogether::Solve(StagesRuns runs) {
  const bool quick = runs == StagesRuns::Quick;
  Run kept = Settle(m_estimate, kLeastGrowth, true, Elimination::Band, quick);
  if (quick) return kept;
  const bool stalled = kept.stalled, transient = kept.transient && !kept.stalledNear;
  // The feed's composition on every stage with the estimate's flows.
  std::vector<double> feed = m_estimate;
  for (int j = 0; j < m_n; ++j) feed[2 * j] = std::log(m_spec.feedBenzene / (1.0 - m_spec.feedBenzene));
  RunFallbacks(kept, kLaterRuns, [&](const LaterRun& later) -> std::optional<Run> {
    using After = LaterRun::After;
    const bool follows = later.after == After::Any || (later.after == After::Stalled && stalled) ||
                         (later.after == After::NotStalled && !stalled) ||
                         (later.after == After::Stepped && (stalled || transient));
    if (!follows) return std::nullopt;
    return Settle(later.fromTheFeed ? feed : m_estimate, later.leastGrowth, false, later.elimination);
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

}  // namespace

double SolveStagesTogether(const ColumnSpecification& spec, StageEstimate& e, std::vector<double>& u, EstimateEnd& end,
                           StagesRuns runs) {
  StagesTogether stages(spec, e, u, end);
  const StagesTogether::Run kept = stages.Solve(runs);
  stages.Leave(kept, e, u);
  return kept.least;
}

}  // namespace kx_examples
