// The making of the column's start (StageProfile): the first estimate, its
// compositions for the flows held and its flows from the energy balances
// found in turn, and the fallbacks tried where it does not settle.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "examples/column/start/parts.h"
#include "examples/column/start/steps.h"
#include "kvt_thermo.h"

namespace kx_examples {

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

  // The first estimate's rule: neither the fractions' own part nor the
  // least balance kept, its pseudo-transient steps ended at a trapped stage.
  static constexpr CompositionRule First() {
    CompositionRule rule;
    rule.endSaturated = true;
    return rule;
  }
  // This rule with the fractions' own part, with the least balance kept, or
  // with its pseudo-transient steps left to run their course.
  constexpr CompositionRule WithOwnPart() const {
    CompositionRule rule = *this;
    rule.ownPart = true;
    return rule;
  }
  constexpr CompositionRule KeepingTheLeast() const {
    CompositionRule rule = *this;
    rule.keepLeast = true;
    return rule;
  }
  constexpr CompositionRule RunToTheirEnd() const {
    CompositionRule rule = *this;
    rule.endSaturated = false;
    return rule;
  }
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
  std::optional<Profile> Quick(EstimateEnd& ended) const;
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

// One of the start's fallbacks, in their order (RunFallbacks): each is made
// only where the profile kept so far ends above its bound, settled by the
// stages' steps together, and kept where it ends lower.
struct ProfileMaker::Fallback : Bounded<ProfileMaker::Fallback> {
  enum class Kind { Stepped, First, FrontMoved, MadeAgain, Neighbour };
  Kind kind = Kind::First;
  CompositionRule rule;  // the rule of an estimate made again
  bool bottom = false;   // the end whose front is moved
  int trays = 0;         // the neighbour's trays more (-1 or 1)

  // The first estimate stepped from the product the overall balance fixes
  // (ProfileSteppedFromTheProducts), where it can be made.
  static constexpr Fallback SteppedFromTheProducts() { return Of(Kind::Stepped); }
  // The first estimate itself.
  static constexpr Fallback FirstEstimate() { return Of(Kind::First); }
  // The profile kept with the front at its bottom or top end moved to the
  // overall balance (FrontMovedToTheBalance), where that end's product
  // breaks it.
  static constexpr Fallback FrontMovedAtTheBottom() { return FrontMoved(true); }
  static constexpr Fallback FrontMovedAtTheTop() { return FrontMoved(false); }
  // An estimate made again from the start by `rule`.
  static constexpr Fallback MadeAgain(CompositionRule rule) {
    Fallback fallback = Of(Kind::MadeAgain);
    fallback.rule = rule;
    return fallback;
  }
  // The profile of the column of `more` trays more (-1 or 1) below the same
  // feed, where it settles, fitted to this one's stages (FittedProfile).
  static constexpr Fallback Neighbour(int more) {
    Fallback fallback = Of(Kind::Neighbour);
    fallback.trays = more;
    return fallback;
  }

 private:
  static constexpr Fallback Of(Kind kind) {
    Fallback fallback;
    fallback.kind = kind;
    return fallback;
  }
  static constexpr Fallback FrontMoved(bool bottom) {
    Fallback fallback = Of(Kind::FrontMoved);
    fallback.bottom = bottom;
    return fallback;
  }
};

constexpr CompositionRule kFirstRule = CompositionRule::First();

// The fallbacks in their order.
//
// The first estimate stepped from the product the balance fixes settles in
// a run of few steps where the estimate of the compositions and flows found
// in turn leaves the front by the feed; the estimate itself is settled
// where that profile cannot be made or does not settle.
//
// A front moved to the overall balance, at either end where that end's
// product breaks it: from a profile whose front leaves a product far past
// what the balance allows it, the stages' steps creep along a pinch for
// all their runs, where from the front moved they settle in a run or two.
//
// Either set of partials of the compositions' balances leaves some
// columns' estimates unsettled that the other settles, and an estimate
// that ends above kMadeAgainAbove does not converge: there the estimate is
// made again with the fractions' own part. Then with the compositions of
// their pseudo-transient steps' least largest balance, which settles some
// that the other two leave (taken first, it loses columns that they
// settle).
//
// These estimates end their compositions' pseudo-transient steps at a stage
// trapped far purer than its neighbours (kMostSaturatedSteps); the three
// rules are then made again with those steps left to run their course,
// which settles some columns that the steps ended early leave.
//
// Last, the profiles of the columns of a tray less and a tray more below
// the same feed: where every estimate of a column stays unsettled, its
// neighbours' may settle, and from theirs so does it.
using Fallback = ProfileMaker::Fallback;
using FallbackKind = Fallback::Kind;
constexpr Fallback kFallbacks[] = {Fallback::SteppedFromTheProducts(),
                                   Fallback::FirstEstimate(),
                                   Fallback::FrontMovedAtTheBottom(),
                                   Fallback::FrontMovedAtTheTop(),
                                   Fallback::MadeAgain(kFirstRule.WithOwnPart()).Above(kMadeAgainAbove),
                                   Fallback::MadeAgain(kFirstRule.KeepingTheLeast()),
                                   Fallback::MadeAgain(kFirstRule.RunToTheirEnd()),
                                   Fallback::MadeAgain(kFirstRule.WithOwnPart().RunToTheirEnd()).Above(kMadeAgainAbove),
                                   Fallback::MadeAgain(kFirstRule.KeepingTheLeast().RunToTheirEnd()),
                                   Fallback::Neighbour(-1),
                                   Fallback::Neighbour(1)};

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

// The quick profile: the flat profile (FlatProfile: the feed's composition
// on every stage, the flows of constant molar overflow) stepped from the
// product the overall balance fixes (ProfileSteppedFromTheProducts), and
// settled by the first run of the stages' steps together alone, of at most
// kQuickSteps steps; none where it cannot be made or that run ends above
// the solve's tolerance. The profile stepped from the first estimate settles
// in a run of a few steps, and the first estimate costs more a tray the
// taller the column: each step of its compositions moves no log-odds by
// more than kLongestOddsStep or kLongestTransientOddsStep, and the traces
// of a tall column with a pure product lie at log-odds in the hundreds, so
// that they take a number of steps that grows with the trays, each finding
// the bubble point of every stage. Stepped from the flat profile's flows,
// the profile lies as near the column's, and its run takes the same few
// steps at any height.
std::optional<Profile> ProfileMaker::Quick(EstimateEnd& ended) const {
  StageEstimate stepped;
  if (!ProfileSteppedFromTheProducts(m_spec, FlatProfile(m_spec), stepped)) return std::nullopt;
  Profile profile = WithItsOdds(std::move(stepped));
  profile.least = SolveStagesTogether(m_spec, profile.e, profile.u, ended, StagesRuns::Quick);
  if (!(profile.least <= kSolveTolerance)) return std::nullopt;
  return profile;
}

// The quick profile where it settles; else the first estimate, and then the
// fallbacks in their order (kFallbacks, RunFallbacks); the profile kept
// returned.
StageEstimate ProfileMaker::Make(EstimateEnd* end, bool fromNeighbours) {
  EstimateEnd ended;
  if (std::optional<Profile> quick = Quick(ended)) {
    ended.largest = quick->least;
    if (end) *end = ended;
    return std::move(quick->e);
  }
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

}  // namespace

StageEstimate OwnProfile(const ColumnSpecification& spec, EstimateEnd* end, bool fromNeighbours) {
  return ProfileMaker(spec).Make(end, fromNeighbours);
}

StageEstimate StageProfile(const ColumnSpecification& spec, EstimateEnd* end) { return OwnProfile(spec, end, true); }

}  // namespace kx_examples
