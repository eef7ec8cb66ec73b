#include "tools/column_flowsheet.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_settings.h"
#include "kvt_thermo.h"
#include "models/columns/condenser.h"
#include "models/columns/stage.h"
#include "models/columns/thermosyphon.h"
#include "ostrel_props.h"
#include "tools/column_range.h"

namespace kx_examples {

namespace {
std::string Text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
}  // namespace

void SaturatedLiquidFeed(ColumnSpecification& spec) {
  const kvt::thermo::Component* benzene = kvt::thermo::FindComponent("BENZENE");
  const kvt::thermo::Component* toluene = kvt::thermo::FindComponent("TOLUENE");
  const double zb = spec.feedBenzene;
  const double kelvin = BubblePointKelvin(zb, spec.pressure);
  spec.feedT = kelvin - 273.15;
  spec.feedH = (zb * kvt::thermo::LiquidEnthalpy(*benzene, kelvin) +
                (1.0 - zb) * kvt::thermo::LiquidEnthalpy(*toluene, kelvin)) *
               1e-6;
}

BenzeneTolueneColumn::BenzeneTolueneColumn(const ColumnSpecification& spec) : m_spec(spec) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  const int stages = spec.trays + 1;  // the drum and the trays
  const int feedStage = spec.feedTray + 1;
  m_condenser = &flowsheet.Add<KX_CONDENSER>("C");
  std::vector<KX_STAGE*>& stage = m_stages;
  for (int k = 1; k <= stages; ++k) stage.push_back(&flowsheet.Add<KX_STAGE>(Stage(k)));
  m_reboiler = &flowsheet.Add<KX_THERMOSYPHON>("R");
  stage[static_cast<std::size_t>(feedStage - 1)]->FON.Connect("FEED");
  // The drum's liquid leaves by its draws only: the reflux and the
  // distillate.
  stage[0]->LIQDRAW.Connect("REFLUX");
  stage[0]->LIQDRAW.Connect("DISTILLATE");

  // The top tray's vapour to the condenser, its liquid to the drum.
  flowsheet.Connect("OVHD", Stage(2) + ".VAPOUT", "C.VAPIN");
  flowsheet.Connect("CONDENSATE", "C.LIQOUT", Stage(1) + ".VAPIN");
  // The reflux onto the top tray, then liquid down and vapour up to the
  // last tray.
  flowsheet.Connect("REFLUX", Stage(1) + ".LIQDRAW.CONNECTION(REFLUX)", Stage(2) + ".LIQIN");
  for (int k = 2; k < stages; ++k) {
    flowsheet.Connect("L" + std::to_string(k), Stage(k) + ".LIQOUT", Stage(k + 1) + ".LIQIN");
    flowsheet.Connect("V" + std::to_string(k + 1), Stage(k + 1) + ".VAPOUT", Stage(k) + ".VAPIN");
  }
  // The reboiler under the last tray.
  flowsheet.Connect("L" + std::to_string(stages), Stage(stages) + ".LIQOUT", "R.PUMPIN");
  flowsheet.Connect("BOILUP", "R.VAPOUT", Stage(stages) + ".VAPIN");

  auto set = [&](const std::string& path, const std::string& value) { m_settings.emplace_back(path, value); };
  auto fix = [&](const std::string& path, double value) {
    set(path, Text(value));
    set(path + ".SPEC", "Fixed");
  };
  set("S1.ISEXTERNAL", "true");
  set("C.QR.SPEC", "Free");
  set("R.QR.SPEC", "Free");
  for (int k = 1; k <= stages; ++k) {
    const std::string p = Stage(k) + ".";
    set(p + "STAGENUMBER", std::to_string(k));
    set(p + "NSTAGE", std::to_string(stages));
    set(p + "BLOCKVERSION", "12");
    // No pressure drop from a stage to the one above: the pressure
    // difference itself is held at zero, and the vapour's orifice
    // coefficient that gives it is solved for (zero). Held at zero instead,
    // the coefficient would take the vapour flow out of the orifice relation,
    // which then determines nothing: with the reboiler's return closing the
    // pressure chain under the last tray, that tray's pressure would be
    // determined twice and the Jacobian singular.
    fix(p + "P_DIFF", 0.0);
    set(p + "C0.SPEC", "Free");
    // The inlet vapour's molar density, which the orifice relation divides
    // by; the drum's is its inlet's own (the condensate's, which the
    // condenser computes) and stays free. Held at its value instead, it
    // would fix the condensate's density and so the condenser's vapour
    // fraction and pressure.
    if (k > 1) fix(p + "RHOVIN", 0.035);
  }
  fix("S1.P", spec.pressure);
  fix("S1.LIQDRAW.CONNECTION(DISTILLATE).F", spec.distillate);
  fix("S1.LIQDRAW.CONNECTION(REFLUX).F", spec.reflux);
  // With both draws at fixed flows nothing at steady state settles how much
  // the drum holds (its level would only move in time): the level is held,
  // half the drum's height, as a level controller's set point holds it.
  fix("S1.LEVEL", 0.5);
  // The drum's inlet vapour flow, which its hydraulics take from the
  // condenser: the vapour the condenser takes in.
  fix("S1.FV_INP", spec.reflux + spec.distillate);
  // A total condenser without pressure drop: its outlet flashes at the top
  // tray's pressure (and so at the drum's bubble point).
  fix("C.P_DIFF", 0.0);
  // The reboiler returns its vapour at the pressure the last tray's liquid
  // leaves at (no liquid head): its pressure drop is what that loop leaves,
  // solved for rather than held.
  set("R.P_DROPR.SPEC", "Free");
  // The reboiler's volumes (m3), which only its holdup uses.
  fix("R.V", 2.0);
  fix("R.VL", 1.0);
  const std::string feed = Stage(feedStage) + ".FON.CONNECTION(FEED).";
  fix(feed + "F", spec.feed);
  fix(feed + "Z(BENZENE)", spec.feedBenzene);
  fix(feed + "Z(TOLUENE)", 1.0 - spec.feedBenzene);
  fix(feed + "H", spec.feedH);
  fix(feed + "T", spec.feedT);
  fix(feed + "P", spec.pressure);
}

const kvt::DriveReport& BenzeneTolueneColumn::Drive(Start start) {
  m_afterStart.reset();  // it reads the report the drive makes anew
  kvt::DriveOptions options;
  options.settings = m_settings;
  // Nothing of the column reads the sequences the drive compared.
  options.keepSequences = false;
  options.keepAssignments = keepAssignmentRecords;
  report = kvt::Drive(flowsheet, "COLUMN", options);
  // A drive that stopped left its objects unfinished: nothing to start.
  if (!report.top) return report;
  const double t0 = ProcessSeconds();
  flowsheet.StartFromFeeds(report);
  StartStages(start);
  m_startSeconds = ProcessSeconds() - t0;
  return report;
}

namespace {

// A first estimate of the column's profile: the trays (1 to n, from the
// top) and the reboiler (n + 1), each an equilibrium stage (Raoult's law,
// every stage at its liquid's bubble point) at the column's pressure, the
// top tray's vapour condensed totally and returned as the reflux, the flows
// from the stages' energy balances (the bubble-point method: Seader and
// Henley, Separation Process Principles, section 10.3).
//
// Both components' fractions are kept, each to its own precision: in a long
// column with both products pure the lighter component falls to 1e-30 at
// the bottom and the heavier at the top, and a fraction taken as 1 less
// the other's loses such a trace entirely (1 - 1e-20 is 1). The place of the
// composition front along the column is set by those traces, so a profile
// that does not carry them leaves the front anywhere along a run of trays.
// Each stage's liquid is therefore held by its log-odds u = ln(xB / xT),
// from which xB = 1 / (1 + e^-u) and xT = 1 / (1 + e^u) each come to full
// precision, and each stage's balance is taken in its minor component,
// where its terms are of that component's size. Fed near the top of a tall
// column with a small distillate, the top's toluene falls far below what a
// double holds (about 1e-330 at the top of 800 trays fed on tray 791 with
// 7 kmol/h of distillate): there the fraction itself underflows to zero,
// and a balance taken in it has nothing left. So each balance is taken over
// its stage's own fraction of the minor component, every other stage's
// fraction of it over this one as the exponential of the difference of
// their logarithms, which the log-odds give at any size.
struct StageEstimate {
  // Per stage: temperature (K); benzene and toluene in the liquid and the
  // vapour; the vapour and liquid leaving (kmol/h); the logarithms of the
  // liquid's fractions; the K-values (vapour over liquid fraction).
  std::vector<double> kelvin, x, xt, y, yt, v, l, lx, lxt, kb, kt;
};

const kvt::thermo::Component& Benzene() {
  static const kvt::thermo::Component* const c = kvt::thermo::FindComponent("BENZENE");
  return *c;
}
const kvt::thermo::Component& Toluene() {
  static const kvt::thermo::Component* const c = kvt::thermo::FindComponent("TOLUENE");
  return *c;
}

// The bubble point (K) of a benzene-toluene liquid of fractions xb and xt
// at the pressure p (bar), by Newton's method on ln(sum x Psat / p) = 0 from
// the temperature given.
double BubblePoint(double xb, double xt, double p, double kelvin) {
  // ln p once, not at each of the three evaluations of every iteration.
  const double lnP = std::log(p);
  const kvt::thermo::Component &benzene = Benzene(), &toluene = Toluene();
  auto g = [&](double t) {
    return std::log(xb * kvt::thermo::VapourPressure(benzene, t) + xt * kvt::thermo::VapourPressure(toluene, t)) - lnP;
  };
  for (int it = 0; it < 100; ++it) {
    const double h = 1e-3;
    const double step = -g(kelvin) * 2.0 * h / (g(kelvin + h) - g(kelvin - h));
    kelvin += std::max(-20.0, std::min(20.0, step));
    if (std::fabs(step) < 1e-12) break;
  }
  return kelvin;
}

// d ln Psat / dT (1/K) by central differences.
double LnPressureSlope(const kvt::thermo::Component& c, double kelvin) {
  const double h = 1e-3;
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

// Stage j's benzene balance, what enters less what leaves, taken in its
// minor component where its terms are of that component's size (toluene's
// balance with its sign turned where toluene is the less), so that a
// difference across the change of minor component has one sign; `terms`
// is the size of its terms. The stage takes in the liquid `lin` from above
// (on the top stage the reflux, of the top vapour's composition), the
// vapour `vin` from below and `feed` kmol/h of benzene fraction zb, and
// gives off the liquid l and the vapour v. Every term is over the stage's
// own fraction of the minor component.
double StageBalance(const StageEstimate& s, int j, double lin, double vin, double feed, double zb, double l, double v,
                    double& terms) {
  const int n = static_cast<int>(s.x.size());
  const bool benzene = s.x[j] <= s.xt[j];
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

double LiquidEnthalpyOf(double xb, double xt, double kelvin) {
  return xb * kvt::thermo::LiquidEnthalpy(Benzene(), kelvin) + xt * kvt::thermo::LiquidEnthalpy(Toluene(), kelvin);
}
double VapourEnthalpyOf(double yb, double yt, double kelvin) {
  return yb * kvt::thermo::VapourEnthalpy(Benzene(), kelvin) + yt * kvt::thermo::VapourEnthalpy(Toluene(), kelvin);
}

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
// pivoting. Returns the largest
// balance over its terms at the estimate it leaves.
double SolveStagesTogether(const ColumnSpecification& spec, StageEstimate& e, std::vector<double>& u) {
  const int n = spec.trays + 1;
  const int feed = spec.feedTray - 1;
  const double bottoms = spec.feed - spec.distillate, top = spec.reflux + spec.distillate;
  const double hFeed = spec.feedH * 1e6;
  const int m = 2 * n;
  std::vector<double> w(m, 0.0);
  for (int j = 0; j < n; ++j) {
    w[2 * j] = u[j];
    if (j + 1 < n) w[2 * j + 1] = e.v[j + 1];
  }
  StageEstimate s = e;  // the stages at the point last evaluated
  std::vector<double>& kelvin = s.kelvin;
  std::vector<double> hl(n), hv(n);
  auto vapour = [&](const std::vector<double>& at, int j) { return j == 0 ? top : at[2 * j - 1]; };
  auto liquid = [&](const std::vector<double>& at, int j) {
    return j == n - 1 ? bottoms : at[2 * j + 1] - spec.distillate + (j >= feed ? spec.feed : 0.0);
  };
  // The holdup term of each stage's balance over its terms, d(holdup x) /
  // du (one hour's flows as the holdup), for the pseudo-transient steps.
  std::vector<double> hold(n);
  // A stage's equilibrium and enthalpies are functions of its log-odds and
  // of the temperature its bubble point's Newton starts from, so each is
  // found again only where either changed since it was last found: the
  // differences of the Jacobian start every stage from the same
  // temperatures and move a third of the stages' log-odds, or none.
  // `foundAt` and `foundFrom` are the log-odds and the starting temperature
  // each stage's were last found from, `foundKelvin` its bubble point.
  std::vector<double> foundAt(n, std::numeric_limits<double>::quiet_NaN()), foundFrom(n), foundKelvin(n);
  auto residuals = [&](const std::vector<double>& at, std::vector<double>& r) {
    for (int j = 0; j < n; ++j) {
      if (at[2 * j] == foundAt[j] && kelvin[j] == foundFrom[j]) {
        kelvin[j] = foundKelvin[j];
        continue;
      }
      foundAt[j] = at[2 * j];
      foundFrom[j] = kelvin[j];
      Equilibrium(s, j, at[2 * j], spec.pressure);
      hl[j] = LiquidEnthalpyOf(s.x[j], s.xt[j], kelvin[j]);
      hv[j] = VapourEnthalpyOf(s.y[j], s.yt[j], kelvin[j]);
      foundKelvin[j] = kelvin[j];
    }
    const double hReflux = LiquidEnthalpyOf(s.y[0], s.yt[0], BubblePoint(s.y[0], s.yt[0], spec.pressure, kelvin[0]));
    for (int j = 0; j < n; ++j) {
      const double lin = j == 0 ? spec.reflux : liquid(at, j - 1), vin = j + 1 < n ? vapour(at, j + 1) : 0.0;
      const double f = j == feed ? spec.feed : 0.0;
      double terms = 0.0;
      // The balance first: it gives the size of its terms (a read of terms in
      // the same expression as the call would be unsequenced with it).
      const double balance = StageBalance(s, j, lin, vin, f, spec.feedBenzene, liquid(at, j), vapour(at, j), terms);
      r[2 * j] = balance / terms;
      hold[j] = (liquid(at, j) + vapour(at, j)) * std::max(s.x[j], s.xt[j]) / terms;
      if (j + 1 == n) {
        r[2 * j + 1] = at[2 * j + 1];  // the placeholder
        continue;
      }
      const double hin = lin * (j == 0 ? hReflux : hl[j - 1]) + vin * hv[j + 1] + f * hFeed;
      const double hout = liquid(at, j) * hl[j] + vapour(at, j) * hv[j];
      r[2 * j + 1] = (hin - hout) / (std::fabs(hin) + std::fabs(hout));
    }
  };
  auto squares = [](const std::vector<double>& r) {
    double sum = 0.0;
    for (double v : r) sum += v * v;
    return sum;
  };
  auto largest = [](const std::vector<double>& r) {
    double most = 0.0;
    for (double v : r) most = std::max(most, std::fabs(v));
    return most;
  };
  // Block j's rows against the unknowns of blocks j - 1, j and j + 1, each
  // 2 x 2, row-major: J[j][k][2 * row + column].
  using Block = std::array<double, 4>;
  std::vector<std::array<Block, 3>> jac(n);
  std::vector<double> r(m), rp(m), rm(m), wp(m), trial(m), step(m);
  // The Jacobian as a band: unknown i's row holds the columns i - 3 to
  // i + 6 (its own stage's and its neighbours', and the room that the rows
  // exchanged to pivot fill), at band[i][column - i + 3].
  constexpr int kBelow = 3, kAbove = 3, kWidth = 2 * kBelow + kAbove + 1;
  std::vector<std::array<double, kWidth>> band(m);
  auto at = [&](int i, int column) -> double& {
    return band[static_cast<std::size_t>(i)][static_cast<std::size_t>(column - i + kBelow)];
  };
  const double target = 1e-14;  // the largest balance over its terms
  // Ten times the target: the balances' rounding (a tall column's very pure
  // top holds them near 4e-14). Where a run's Newton steps have brought them
  // within it and no fraction of the next one lowers the squares,
  // pseudo-transient steps only wander within it, and the run ends there; a
  // run that took no step yet goes on to them, its only means. An estimate
  // within it is not run again.
  const double rounding = 1e-13;
  std::vector<double> from = w;
  const std::vector<double> kelvinFrom = kelvin;
  // One run from the point `from`, into `best`, its least largest balance
  // returned. Newton's steps while a fraction of them lowers the squares;
  // once none does (the valley of a column with both products pure curves
  // away from the straight step), pseudo-transient steps: implicit Euler on
  // holdup dx/dt = balances for the compositions, the energy balances held,
  // with a time step that grows as the balances fall (by their ratio from
  // one step to the next), and by at least `leastGrowth` at a step that
  // lowers the largest balance, until the step is Newton's again. The
  // pseudo-transient steps may take the balances up on their way: the point
  // of the least largest balance is the one kept.
  // Whether a run took to pseudo-transient steps (the only steps that
  // read its `leastGrowth`).
  bool transient = false;
  auto settle = [&](double leastGrowth, std::vector<double>& best) {
    w = from;
    kelvin = kelvinFrom;
    residuals(w, r);
    std::vector<double> holdHere = hold;
    best = w;
    double least = largest(r);
    double dt = 0.0;
    bool fresh = false;  // the Jacobian is that of the point w
    for (int it = 0; it < 300 && largest(r) > target; ++it) {
      if (!fresh) {
        for (int colour = 0; colour < 3; ++colour)
          for (int kind = 0; kind < 2; ++kind) {
            std::vector<double> h(n, 0.0);
            for (int j = colour; j < n; j += 3)
              if (kind == 0 || j + 1 < n) h[j] = kind == 0 ? 1e-5 : 1e-6 * std::max(1.0, std::fabs(w[2 * j + 1]));
            const std::vector<double> saved = kelvin;
            for (int side : {1, -1}) {
              wp = w;
              for (int j = colour; j < n; j += 3) wp[2 * j + kind] += side * h[j];
              kelvin = saved;
              residuals(wp, side > 0 ? rp : rm);
            }
            kelvin = saved;
            for (int j = colour; j < n; j += 3) {
              for (int i = std::max(0, j - 1); i <= std::min(n - 1, j + 1); ++i)
                for (int row = 0; row < 2; ++row) {
                  double d = 0.0;
                  if (h[j] != 0.0)
                    d = (rp[2 * i + row] - rm[2 * i + row]) / (2.0 * h[j]);
                  else if (kind == 1 && i == j)
                    d = row == 1 ? 1.0 : 0.0;  // the placeholder
                  jac[i][j - i + 1][2 * row + kind] = d;
                }
            }
          }
        fresh = true;
      }
      // Gaussian elimination in the band with partial pivoting. Taken block
      // by block without exchanging rows, the pivots grew along a pinch,
      // where the stages' blocks are alike, until a pivot's determinant
      // cancelled: at 856 trays fed on tray 725 at a reflux of 61.57 kmol/h
      // they reached 4e14 over 213 stages, the determinant came to zero and
      // the first Newton step was not a number; at 362 trays fed on tray 125
      // at 31.43 kmol/h the step was 4e27. No fraction of such a step is
      // taken, and the run goes on in pseudo-transient steps alone: at 362
      // trays they did not settle, and the solve took 2,974 steps on blocks
      // of one equation from the estimate where with the rows exchanged it
      // takes 15.
      for (auto& row : band) row.fill(0.0);
      for (int j = 0; j < n; ++j)
        for (int k = std::max(0, j - 1); k <= std::min(n - 1, j + 1); ++k)
          for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
              at(2 * j + row, 2 * k + column) = jac[j][k - j + 1][2 * row + column];
      for (int j = 0; j < n && dt > 0.0; ++j) at(2 * j, 2 * j) -= holdHere[j] / dt;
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
        // A zero pivot leaves zeros below it (it is the largest): nothing to
        // eliminate, and the step is not a number (below), which no line
        // search takes.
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
      // At most 4 in any log-odds and a fifth of any vapour flow.
      double alpha = 1.0;
      for (int j = 0; j < n; ++j) {
        if (std::fabs(step[2 * j]) > 4.0) alpha = std::min(alpha, 4.0 / std::fabs(step[2 * j]));
        if (j + 1 < n && std::fabs(step[2 * j + 1]) > 0.2 * w[2 * j + 1])
          alpha = std::min(alpha, 0.2 * w[2 * j + 1] / std::fabs(step[2 * j + 1]));
      }
      const std::vector<double> before = kelvin;
      auto at = [&](double fraction) {
        for (int k = 0; k < m; ++k) trial[k] = w[k] + fraction * step[k];
        kelvin = before;
        residuals(trial, rp);
        return squares(rp);
      };
      bool taken = false;
      if (dt == 0.0) {
        // Newton's step, halved until the squares fall, to a 64th of it.
        const double base = squares(r);
        for (int halving = 0; halving < 7 && !taken; ++halving, alpha *= 0.5) taken = at(alpha) < base;
        if (!taken && it > 0 && largest(r) <= rounding) {
          kelvin = before;
          break;  // settled to the balances' rounding
        }
        if (!taken) dt = 1.0, transient = true;
      } else {
        const double next = at(alpha), now = largest(r);
        taken = std::isfinite(next) && largest(rp) < 10.0 * now;
        dt *= taken ? std::min(10.0, std::max(largest(rp) < now ? leastGrowth : 0.5, now / largest(rp))) : 0.25;
      }
      if (!taken) {
        kelvin = before;
        continue;
      }
      w = trial;
      r = rp;
      holdHere = hold;
      fresh = false;
      if (largest(r) < least) {
        least = largest(r);
        best = w;
      }
    }
    return least;
  };
  // Where the balances' own ratio leaves the time step near a constant (a
  // long column's front creeping along it, the largest balance falling by
  // parts in ten thousand a step), the run does not settle in its steps;
  // it is made again from the same point with the time step grown by at
  // least a tenth at each step that lowers the largest balance, and the run
  // of the lower balance is kept. Neither run settles every column alone:
  // each leaves some that the other settles.
  // 0.5, the floor under any step's growth: the first run grows its time
  // step by the balances' ratio alone.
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
  std::vector<double> best;
  double least = settle(0.5, best);
  // A later run, kept where it ends lower. The stages' temperatures the run
  // kept left start the bubble points of the point kept, as they would
  // without the later runs.
  auto runAgain = [&](double leastGrowth) {
    const std::vector<double> kelvinKept = kelvin;
    std::vector<double> other;
    const double again = settle(leastGrowth, other);
    if (again < least) {
      best.swap(other);
      least = again;
    } else {
      kelvin = kelvinKept;
    }
  };
  if (least > rounding) {
    // A first run of Newton's steps alone is made again step for step by a
    // second from the same point: it is not (fed on tray 250 of 289 at a
    // reflux of 54.36 kmol/h, each ran its 300 steps, a third of the start).
    if (transient) runAgain(1.1);
    // An estimate whose balances hold to the solve's own test (the
    // tolerance, 1e-9 of their terms) is not run again: of 862 columns
    // swept, none where the third run ended lower had been left under 4e-9.
    if (least > kvt::SolveOptions().tolerance) {
      for (int j = 0; j < n; ++j) from[2 * j] = std::log(spec.feedBenzene / (1.0 - spec.feedBenzene));
      runAgain(0.5);
    }
  }
  w = best;
  residuals(w, r);
  for (int j = 0; j < n; ++j) {
    u[j] = w[2 * j];
    s.v[j] = vapour(w, j);
    s.l[j] = liquid(w, j);
  }
  e = s;
  return least;
}

StageEstimate StageProfile(const ColumnSpecification& spec) {
  const int n = spec.trays + 1;  // the trays and the reboiler
  const std::size_t feed = static_cast<std::size_t>(spec.feedTray - 1);
  const double zb = spec.feedBenzene, zt = 1.0 - spec.feedBenzene;
  StageEstimate e;
  // The flows of constant molar overflow to begin with.
  e.v.assign(n, spec.reflux + spec.distillate);
  e.l.assign(n, spec.reflux);
  for (int j = spec.feedTray - 1; j < n - 1; ++j) e.l[j] += spec.feed;
  e.l[n - 1] = spec.feed - spec.distillate;
  e.kelvin.assign(n, spec.feedT + 273.15);
  e.x.assign(n, 0.0);
  e.xt = e.y = e.yt = e.lx = e.lxt = e.kb = e.kt = e.x;
  std::vector<double> u(n, std::log(zb / zt));
  auto equilibrium = [&](const std::vector<double>& odds, StageEstimate& s) {
    for (int j = 0; j < n; ++j) Equilibrium(s, j, odds[j], spec.pressure);
  };
  // Each stage's balance for the flows held (StageBalance) into g; the
  // largest of the balances over the size of their terms is returned.
  std::vector<double> g(n);
  auto balances = [&](const StageEstimate& s) {
    double worst = 0.0;
    for (int j = 0; j < n; ++j) {
      double terms = 0.0;
      g[j] = StageBalance(s, j, j == 0 ? spec.reflux : e.l[j - 1], j + 1 < n ? e.v[j + 1] : 0.0,
                          static_cast<std::size_t>(j) == feed ? spec.feed : 0.0, zb, e.l[j], e.v[j], terms);
      if (!std::isfinite(g[j])) return HUGE_VAL;  // never taken as progress
      worst = std::max(worst, std::fabs(g[j]) / terms);
    }
    return worst;
  };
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
  bool ownPart = false;
  std::vector<double> a(n), b(n), c(n), d(n), step(n), slope(n), lw(n);
  auto tridiagonalStep = [&](double dt) {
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
      b[j] = (-e.l[j] - e.v[j] * slope[j] + (j == 0 ? spec.reflux * slope[0] : 0.0) -
              (dt > 0.0 ? (e.l[j] + e.v[j]) / dt : 0.0)) *
                 w(j, j) -
             (ownPart ? g[j] * (e.x[j] <= e.xt[j] ? e.xt[j] : -e.x[j]) : 0.0);
      c[j] = j + 1 < n ? e.v[j + 1] * slope[j + 1] * w(j + 1, j) : 0.0;
      d[j] = -g[j];
    }
    for (int j = 1; j < n; ++j) {
      const double m = a[j] / b[j - 1];
      b[j] -= m * c[j - 1];
      d[j] -= m * d[j - 1];
    }
    step[n - 1] = d[n - 1] / b[n - 1];
    for (int j = n - 2; j >= 0; --j) step[j] = (d[j] - c[j] * step[j + 1]) / b[j];
  };
  // The compositions for the flows held: Newton's method, each step at most
  // `longest` in any stage's log-odds and halved until the balances fall;
  // where it stalls (a long column fed in its middle has a pinch on each
  // side of the feed), pseudo-transient continuation from where it stopped:
  // each step implicit Euler on holdup dx/dt = balances, with a time step
  // that grows as the balances fall (switched evolution relaxation) until
  // the step is Newton's.
  const double tolerance = 1e-12;
  StageEstimate trial = e;
  std::vector<double> tu(n);
  double worst = HUGE_VAL;
  auto move = [&](double alpha) {
    for (int j = 0; j < n; ++j) tu[j] = u[j] + alpha * step[j];
    trial.kelvin = e.kelvin;
    equilibrium(tu, trial);
    return balances(trial);
  };
  auto take = [&]() {
    u = tu;
    e.kelvin = trial.kelvin;
    e.x = trial.x;
    e.xt = trial.xt;
    e.y = trial.y;
    e.yt = trial.yt;
    e.lx = trial.lx;
    e.lxt = trial.lxt;
    e.kb = trial.kb;
    e.kt = trial.kt;
  };
  auto longestTo = [&](double longest) {
    double most = 0.0;
    for (double s : step) most = std::max(most, std::fabs(s));
    return most > longest ? longest / most : 1.0;
  };
  // A step taken leaves in g the balances of the trial it took, which are
  // the held compositions' own (the flows are the same for both): g is
  // worked out again for the held ones only after a trial not taken.
  auto compositions = [&]() {
    equilibrium(u, e);
    worst = balances(e);
    bool gHeld = true;  // g holds the held compositions' balances
    for (int it = 0; it < 100 && worst > tolerance; ++it) {
      if (!gHeld) balances(e);
      tridiagonalStep(0.0);
      double next = worst;
      for (double alpha = longestTo(4.0); alpha > 1e-6; alpha *= 0.5)
        if ((next = move(alpha)) < worst) break;
      gHeld = next < worst;
      if (!gHeld) break;
      take();
      worst = next;
    }
    double dt = 1.0;
    for (int it = 0; it < 500 && worst > tolerance; ++it) {
      if (!gHeld) balances(e);
      tridiagonalStep(dt);
      const double next = move(longestTo(2.0));
      gHeld = next < 10.0 * worst;
      if (!gHeld) {
        dt *= 0.25;  // too long a time step for the balances' curvature
        continue;
      }
      dt *= next < worst ? std::min(10.0, std::max(2.0, worst / next)) : 0.5;
      take();
      worst = next;
    }
  };
  // The flows from the energy balances, stage by stage from the top: with
  // V(1) = reflux + distillate and the reflux a saturated liquid of the top
  // vapour's composition, each stage's energy and total balances give the
  // vapour from the stage below and the liquid leaving.
  auto compositionsAndFlows = [&]() {
    for (int outer = 0; outer < 3; ++outer) {
      compositions();
      const double tc = BubblePoint(e.y[0], e.yt[0], spec.pressure, e.kelvin[0]);
      double lin = spec.reflux, hin = LiquidEnthalpyOf(e.y[0], e.yt[0], tc), moved = 0.0;
      for (int j = 0; j + 1 < n; ++j) {
        const double f = static_cast<std::size_t>(j) == feed ? spec.feed : 0.0;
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
      if (moved < 1e-10 * spec.feed) break;
    }
    compositions();
  };
  // Either set of partials leaves some columns' estimates unsettled that the
  // other settles. Without the fractions' own part, fed on tray 24 of 397 at
  // a reflux of 603.249 kmol/h, the stages' steps together end at 4e-3 of
  // the balances' terms, and the column does not converge from there; with
  // it they settle to 2e-14. With it, fed on tray 691 of 700 with a very
  // pure top, they end at 7e-3 where without it they settle to 3e-14. Of
  // nineteen columns looked at, the estimates that ended above 1e-6 (1e-3
  // to 8e-3) did not converge, and those that converged ended at 7e-8 or
  // below. So where the estimate without that part ends above 1e-6, it is
  // made again with it from the same start, and the one that ends lower is
  // kept.
  const StageEstimate initial = e;
  const std::vector<double> initialOdds = u;
  compositionsAndFlows();
  const double least = SolveStagesTogether(spec, e, u);
  if (least > 1e-6) {
    StageEstimate first = std::move(e);
    std::vector<double> firstOdds = u;
    e = initial;
    u = initialOdds;
    ownPart = true;
    compositionsAndFlows();
    if (!(SolveStagesTogether(spec, e, u) < least)) {
      e = std::move(first);
      u = std::move(firstOdds);
    }
  }
  return e;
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
  e.kelvin.assign(1, spec.feedT + 273.15);
  e.x = e.xt = e.y = e.yt = e.lx = e.lxt = e.kb = e.kt = e.kelvin;
  Equilibrium(e, 0, std::log(spec.feedBenzene / (1.0 - spec.feedBenzene)), spec.pressure);
  for (std::vector<double>* stages : {&e.kelvin, &e.x, &e.xt, &e.y, &e.yt, &e.lx, &e.lxt, &e.kb, &e.kt})
    stages->assign(n, stages->front());
  return e;
}

}  // namespace

namespace {

// A component's element of one of a block's arrays over the components
// (the element type operator() gives), null with a diagnostic where the
// array has none.
template <class Array>
auto* ComponentOf(Array& array, const char* component) {
  using Element = std::remove_reference_t<decltype(array(component))>;
  auto* element = static_cast<Element*>(array.Find(component));
  if (!element) kvt::Diagnose("column start: no variable " + array.FullName() + "(" + component + ")");
  return element;
}

// The first element of a block's flashes, null with a diagnostic where it
// has none.
template <class Array>
auto* FirstFlash(Array& array) {
  using Element = std::remove_reference_t<decltype(array(1))>;
  auto* element = static_cast<Element*>(array.Find(1));
  if (!element) kvt::Diagnose("column start: no flash " + array.FullName() + "(1)");
  return element;
}

}  // namespace

// The stages' start (StageProfile, or FlatProfile where asked): each tray
// and the reboiler at the temperature, compositions and flows found, its
// inlets and outlets of the streams that join it; the drum and the condenser at the bubble point of
// the top tray's vapour, their liquid of its composition (a total
// condenser), the reboiler's flash of the last tray's liquid, no liquid
// weeping through the trays. The rest of the free variables follow from
// these by the equations that determine them one at a time (the trays'
// hydraulics and holdups, densities, enthalpies and the streams' ends);
// then each stage's phase fractions, phase factors and component holdups
// from those. Every part of the start matters to the solve: left at the
// types' defaults, the trays' holdups (and with them the phase fractions of
// their flashes) and a drum of the feed's composition made the first Newton
// steps throw the compositions against their bounds, and an 80-tray column
// did not converge; and a start that leaves a row of the coupled block far
// from met makes the first steps move values by far more than the traces
// of a pure product, which then keep none of their digits.
//
// The variables are the blocks' own members, reached through the blocks the
// constructor made: a look-up by path reads the names of a block's hundreds
// of members for each of some fifty variables a tray.
void BenzeneTolueneColumn::StartStages(Start kind) {
  const StageEstimate e = kind == Start::Flat ? FlatProfile(m_spec) : StageProfile(m_spec);
  std::vector<const KX_VarParam*> given;
  given.reserve(static_cast<std::size_t>(m_spec.trays + 2) * 32);
  auto start = [&](KX_Variable* v, double value) {
    if (!v || v->Spec() == KX_FIXED) return;
    v->SetNumericValue(value);
    given.push_back(v);
  };
  auto composition = [&](auto& array, double benzene, double toluene) {
    start(ComponentOf(array, "BENZENE"), benzene);
    start(ComponentOf(array, "TOLUENE"), toluene);
  };
  auto equilibrium = [&](auto& block, double kelvin, double x, double xt, double y, double yt) {
    start(&block.T, kelvin - 273.15);
    composition(block.X, x, xt);
    composition(block.Y, y, yt);
  };
  const int trays = m_spec.trays;
  KX_CONDENSER& condenser = *m_condenser;
  KX_THERMOSYPHON& reboiler = *m_reboiler;
  KX_STAGE& drum = *m_stages.front();
  // The drum's liquid: the top tray's vapour condensed, at its bubble point
  // (the top tray's dew point); the drum's vapour, were there any, in
  // equilibrium with it.
  const double xd = e.y[0], xdt = e.yt[0];
  const double td = BubblePoint(xd, xdt, m_spec.pressure, e.kelvin[0]);
  const double yd = xd * kvt::thermo::VapourPressure(Benzene(), td) / m_spec.pressure;
  const double ydt = xdt * kvt::thermo::VapourPressure(Toluene(), td) / m_spec.pressure;
  start(&condenser.T, td - 273.15);
  start(&condenser.LIQOUT.F, e.v[0]);
  if (auto* flash = FirstFlash(condenser.PFLASH2)) {
    // The condenser's outlet: all liquid, of the drum's composition.
    composition(flash->X, xd, xdt);
    composition(flash->Y, yd, ydt);
    // At its bubble point: the vapour's fraction and its factor both at the
    // smoothed condition's point where they are equal.
    const double trace = std::sqrt(kvt::PresentPhaseFactor(0.5));
    start(&flash->LF, 1.0 - trace);
    start(&flash->VF, trace);
    start(&flash->VFACTOR, kvt::PresentPhaseFactor(trace));
    start(&flash->LFACTOR, kvt::PresentPhaseFactor(1.0 - trace));
    start(&flash->T, td - 273.15);
    start(&flash->HL, LiquidEnthalpyOf(xd, xdt, td) * 1e-6);
    start(&flash->H, LiquidEnthalpyOf(xd, xdt, td) * 1e-6);
    start(&flash->HV, VapourEnthalpyOf(yd, ydt, td) * 1e-6);
  }
  // The condenser takes in the top tray's vapour and the drum the
  // condensate: each inlet of its source's composition (a trace left at the
  // feeds' fraction would be stepped from 0.5 to 1e-20, which in floating
  // point lands on zero).
  composition(condenser.VAPIN.Z, e.y[0], e.yt[0]);
  if (auto* flash = FirstFlash(condenser.PFLASH2)) composition(flash->Z, e.y[0], e.yt[0]);
  composition(condenser.LIQOUT.Z, xd, xdt);
  composition(drum.VAPIN.Z, xd, xdt);
  // The drum takes in all the condensate. Left to follow equation by
  // equation, its flow is taken from the drum's balance in its minor
  // component, which determines nothing where that component's trace has
  // fallen below the doubles' precision (toluene at the top of a tall
  // column with a very pure distillate).
  start(&drum.VAPIN.F, e.v[0]);
  equilibrium(drum, td, xd, xdt, yd, ydt);
  start(&drum.P, m_spec.pressure);
  for (int k = 2; k <= trays + 1; ++k) {
    KX_STAGE& tray = *m_stages[static_cast<std::size_t>(k - 1)];
    const std::size_t j = static_cast<std::size_t>(k - 2);
    equilibrium(tray, e.kelvin[j], e.x[j], e.xt[j], e.y[j], e.yt[j]);
    // The tray's outlets carry its liquid and vapour. Left to follow
    // equation by equation, an outlet's composition may be taken from the
    // tray's balance instead, with whatever its inlets then hold, and start
    // far from the liquid it leaves with.
    composition(tray.LIQOUT.Z, e.x[j], e.xt[j]);
    composition(tray.VAPOUT.Z, e.y[j], e.yt[j]);
    start(&tray.P, m_spec.pressure);
    start(&tray.FV_OUT, e.v[j]);
    start(&tray.VAPOUT.F, e.v[j]);
    start(&tray.LIQOUT.F, e.l[j]);
    // Its inlets carry the liquid from above (the reflux onto the top tray)
    // and the vapour from below.
    start(&tray.LIQIN.F, j == 0 ? m_spec.reflux : e.l[j - 1]);
    composition(tray.LIQIN.Z, j == 0 ? xd : e.x[j - 1], j == 0 ? xdt : e.xt[j - 1]);
    start(&tray.VAPIN.F, e.v[j + 1]);
    composition(tray.VAPIN.Z, e.y[j + 1], e.yt[j + 1]);
    // No liquid weeps through the trays at these vapour rates: with the
    // weeping flow known, the trays' holdups follow from their outlet flows
    // over the weirs one at a time. The vapour's ratio to the weeping onset
    // is set to what it is at the vapour rate estimated (it is held at one
    // past the onset, where it no longer says how far past it is).
    start(&tray.FL_WEEP, 0.0);
    const double onset =
        (tray.FV_IN_NORM.NumericValue() + (*tray.EPS).NumericValue()) * tray.COF_WEEP_PT.NumericValue();
    if (onset > 0.0) tray.RATIO_FV_INX.SetNumericValue(e.v[j + 1] / onset);
  }
  const std::size_t r = static_cast<std::size_t>(trays);
  equilibrium(reboiler, e.kelvin[r], e.x[r], e.xt[r], e.y[r], e.yt[r]);
  start(&reboiler.VAPOUT.F, e.v[r]);
  start(&reboiler.LIQOUT.F, e.l[r]);
  // The reboiler takes in the last tray's liquid and boils off the vapour
  // estimated.
  composition(reboiler.PUMPIN.Z, e.x[r - 1], e.xt[r - 1]);
  auto* boil = FirstFlash(reboiler.PFLASH2);
  if (boil) {
    composition(boil->Z, e.x[r - 1], e.xt[r - 1]);
    composition(boil->X, e.x[r], e.xt[r]);
    composition(boil->Y, e.y[r], e.yt[r]);
  }
  start(&reboiler.VF, e.v[r] / e.l[r - 1]);
  start(&reboiler.LF, e.l[r] / e.l[r - 1]);
  if (boil) {
    start(&boil->VF, e.v[r] / e.l[r - 1]);
    start(&boil->LF, e.l[r] / e.l[r - 1]);
  }
  m_afterStart = std::make_unique<kvt::SolveAfterStart>(report);
  // The system is collected: where the caller reads nothing more of the
  // report's lists, they are given back before the start's passes take
  // their room.
  if (!keepReportLists) kvt::ReleaseLists(report);
  m_afterStart->StartFromGiven(given);
  // What the stages hold follows from the hydraulics just found: each
  // stage's phase fractions add to one, both phases present (the factors
  // that say so), and each component's holdup is its share of the liquid's
  // and the vapour's, taken to its own precision. What follows from these
  // is found again by the solve: the equations that read them were met at
  // the start at other values.
  for (KX_STAGE* stage : m_stages) {
    const double liquid = stage->LF.NumericValue();
    start(&stage->VF, 1.0 - liquid);
    if (auto* flash = FirstFlash(stage->PFLASH2)) {
      start(&flash->VFACTOR, kvt::PresentPhaseFactor(1.0 - liquid));
      start(&flash->LFACTOR, kvt::PresentPhaseFactor(liquid));
    }
    for (const char* c : {"BENZENE", "TOLUENE"}) {
      auto* x = ComponentOf(stage->X, c);
      auto* y = ComponentOf(stage->Y, c);
      if (x && y)
        start(ComponentOf(stage->MC, c),
              stage->MV.NumericValue() * y->NumericValue() + stage->ML.NumericValue() * x->NumericValue());
    }
  }
}

// As specified, in one solve from the start the drive left (the feeds'
// state and the stages' estimate).
const kvt::SolveResult& BenzeneTolueneColumn::Solve() {
  if (!m_afterStart) return Solve(kvt::SolveOptions());
  result = m_afterStart->Solve();
  m_afterStart.reset();
  return result;
}

const kvt::SolveResult& BenzeneTolueneColumn::Solve(const kvt::SolveOptions& options) {
  m_afterStart.reset();
  result = kvt::Solve(report, options);
  return result;
}

double BenzeneTolueneColumn::Value(const std::string& path) const {
  const std::string name = "COLUMN." + path;
  for (const auto& v : result.variables)
    if (v.name == name) return v.value;
  return std::nan("");
}

std::vector<ProfileRow> BenzeneTolueneColumn::Profile() const {
  // The profile reads a few values a stage of a result that holds every
  // variable of the flowsheet (a quarter of a million at 1000 trays): the
  // names it reads are indexed, and the result is read through once, each
  // name looked up among those only where its length and last character are
  // those of one of them. An index of every name of the result took a
  // string and a node apiece, made and released, for a few thousand read.
  std::vector<std::string> names;
  auto want = [&](const std::string& path) {
    names.push_back("COLUMN." + path);
    return names.size() - 1;
  };
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Each row's values by their places in `names` (the drum's liquid is the
  // sum of two); kNone: none (0).
  struct Wanted {
    std::string name;
    std::size_t t, x, y, v, l, l2, duty, p;
  };
  std::vector<Wanted> wanted;
  const std::string b = "(\"BENZENE\")";
  const std::size_t condensate = want("C.LIQOUT.Z" + b);
  wanted.push_back(
      {"condenser", want("C.T"), condensate, condensate, kNone, want("C.LIQOUT.F"), kNone, want("C.Q"), want("C.P")});
  const int stages = m_spec.trays + 1;
  for (int k = 1; k <= stages; ++k) {
    const std::string s = Stage(k) + ".";
    Wanted w{k == 1 ? std::string("drum") : "tray " + std::to_string(k - 1),
             want(s + "T"),
             want(s + "X" + b),
             want(s + "Y" + b),
             want(s + "VAPOUT.F"),
             kNone,
             kNone,
             kNone,
             want(s + "P")};
    // The drum's liquid leaves by its draws, the reflux and the distillate.
    if (k == 1) {
      w.l = want(s + "LIQDRAW.CONNECTION(\"REFLUX\").F");
      w.l2 = want(s + "LIQDRAW.CONNECTION(\"DISTILLATE\").F");
    } else {
      w.l = want(s + "LIQOUT.F");
    }
    wanted.push_back(std::move(w));
  }
  wanted.push_back({"reboiler", want("R.T"), want("R.X" + b), want("R.Y" + b), want("R.VAPOUT.F"), want("R.LIQOUT.F"),
                    kNone, want("R.Q"), want("R.P")});

  std::unordered_map<std::string_view, std::size_t> index;
  index.reserve(names.size());
  // Whether a name of this length (up to kLongest) and last character may
  // be one of them.
  constexpr std::size_t kLongest = 127;
  std::vector<bool> possible((kLongest + 1) * 256, false);
  auto shape = [&](std::string_view name) {
    return std::min(name.size(), kLongest) * 256 + static_cast<unsigned char>(name.empty() ? 0 : name.back());
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    index.emplace(names[i], i);
    possible[shape(names[i])] = true;
  }
  // A name the result lists twice reads its first value.
  std::vector<double> values(names.size(), std::nan(""));
  std::vector<bool> found(names.size(), false);
  for (const auto& v : result.variables) {
    if (!possible[shape(v.name)]) continue;
    const auto it = index.find(v.name);
    if (it == index.end() || found[it->second]) continue;
    found[it->second] = true;
    values[it->second] = v.value;
  }
  auto value = [&](std::size_t at) { return at == kNone ? 0.0 : values[at]; };
  std::vector<ProfileRow> rows;
  rows.reserve(wanted.size());
  for (const Wanted& w : wanted)
    rows.push_back(
        {w.name, value(w.t), value(w.x), value(w.y), value(w.v), value(w.l) + value(w.l2), value(w.duty), value(w.p)});
  return rows;
}

}  // namespace kx_examples
