#include "tools/column_flowsheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_settings.h"
#include "kvt_thermo.h"
#include "models/columns/condenser.h"
#include "models/columns/stage.h"
#include "models/columns/thermosyphon.h"

namespace kx_examples {

namespace {
std::string Text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
}  // namespace

void SaturatedLiquidFeed(ColumnSpecification& spec) {
  const kvt::thermo::Component* benzene = kvt::thermo::FindComponent("BENZENE");
  const kvt::thermo::Component* toluene = kvt::thermo::FindComponent("TOLUENE");
  const double zb = spec.feedBenzene;
  auto bubble = [&](double kelvin) {
    return zb * kvt::thermo::VapourPressure(*benzene, kelvin) + (1.0 - zb) * kvt::thermo::VapourPressure(*toluene, kelvin) -
           spec.pressure;
  };
  double lo = 250.0, hi = 500.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (bubble(mid) > 0.0 ? hi : lo) = mid;
  }
  const double kelvin = 0.5 * (lo + hi);
  spec.feedT = kelvin - 273.15;
  spec.feedH =
      (zb * kvt::thermo::LiquidEnthalpy(*benzene, kelvin) + (1.0 - zb) * kvt::thermo::LiquidEnthalpy(*toluene, kelvin)) * 1e-6;
}

BenzeneTolueneColumn::BenzeneTolueneColumn(const ColumnSpecification& spec) : m_spec(spec) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  const int stages = spec.trays + 1;  // the drum and the trays
  const int feedStage = spec.feedTray + 1;
  flowsheet.Add<KX_CONDENSER>("C");
  std::vector<KX_STAGE*> stage;
  for (int k = 1; k <= stages; ++k) stage.push_back(&flowsheet.Add<KX_STAGE>(Stage(k)));
  flowsheet.Add<KX_THERMOSYPHON>("R");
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

const kvt::DriveReport& BenzeneTolueneColumn::Drive() {
  kvt::DriveOptions options;
  options.settings = m_settings;
  report = kvt::Drive(flowsheet, "COLUMN", options);
  flowsheet.StartFromFeeds();
  StartStages();
  return report;
}

namespace {

// A first estimate of the column's profile with the flows of constant molar
// overflow: the trays (1 to n, from the top) and the reboiler (n + 1), each
// an equilibrium stage (Raoult's law, every stage at its liquid's bubble
// point) at the column's pressure, the top tray's vapour condensed totally
// and returned as the reflux. With the flows held, each stage's benzene
// balance L(j-1) x(j-1) + V(j+1) y(j+1) + F z - L(j) x(j) - V(j) y(j) = 0,
// y the vapour in equilibrium with x, is a tridiagonal system in the liquid
// fractions x, solved by Newton's method from the feed's composition, each
// step shortened to keep every fraction inside (0, 1) and to lower the
// balances' residual (Seader and Henley, Separation Process Principles,
// section 10.2, the equations).
struct StageEstimate {
  std::vector<double> kelvin, x, y, v, l;  // per stage; x and y of benzene; flows kmol/h
};

// The bubble point (K) of a benzene-toluene liquid of benzene fraction x at
// the pressure p (bar), by Newton's method on ln(sum x Psat / p) = 0 from
// the temperature given. The components are looked up once: the start asks
// for a bubble point some thousand times a tray.
double BubblePoint(double x, double p, double kelvin) {
  static const kvt::thermo::Component* const benzene = kvt::thermo::FindComponent("BENZENE");
  static const kvt::thermo::Component* const toluene = kvt::thermo::FindComponent("TOLUENE");
  auto g = [&](double t) {
    return std::log(x * kvt::thermo::VapourPressure(*benzene, t) +
                    (1.0 - x) * kvt::thermo::VapourPressure(*toluene, t)) -
           std::log(p);
  };
  for (int it = 0; it < 100; ++it) {
    const double h = 1e-3;
    const double step = -g(kelvin) * 2.0 * h / (g(kelvin + h) - g(kelvin - h));
    kelvin += std::max(-20.0, std::min(20.0, step));
    if (std::fabs(step) < 1e-10) break;
  }
  return kelvin;
}

StageEstimate ConstantOverflowProfile(const ColumnSpecification& spec) {
  const kvt::thermo::Component* benzene = kvt::thermo::FindComponent("BENZENE");
  const int n = spec.trays + 1;  // the trays and the reboiler
  const std::size_t feed = static_cast<std::size_t>(spec.feedTray - 1);
  StageEstimate e;
  e.kelvin.assign(n, spec.feedT + 273.15);
  e.v.assign(n, spec.reflux + spec.distillate);
  e.l.assign(n, spec.reflux);
  for (int j = spec.feedTray - 1; j < n - 1; ++j) e.l[j] += spec.feed;
  e.l[n - 1] = spec.feed - spec.distillate;
  e.x.assign(n, spec.feedBenzene);
  e.y.assign(n, 0.0);
  std::vector<double> dy(n, 0.0);  // dy/dx at each stage
  // The vapour in equilibrium with each stage's liquid, and its slope.
  auto equilibrium = [&](const std::vector<double>& x, std::vector<double>& kelvin, std::vector<double>& y,
                         std::vector<double>* slope) {
    for (int j = 0; j < n; ++j) {
      kelvin[j] = BubblePoint(x[j], spec.pressure, kelvin[j]);
      const double kb = kvt::thermo::VapourPressure(*benzene, kelvin[j]) / spec.pressure;
      y[j] = x[j] * kb;
      if (!slope) continue;
      const double h = 1e-6;
      const double lo = std::max(0.0, x[j] - h), hi = std::min(1.0, x[j] + h);
      auto yOf = [&](double xx) {
        return xx * kvt::thermo::VapourPressure(*benzene, BubblePoint(xx, spec.pressure, kelvin[j])) / spec.pressure;
      };
      (*slope)[j] = (yOf(hi) - yOf(lo)) / (hi - lo);
    }
  };
  auto balances = [&](const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& g) {
    double worst = 0.0;
    for (int j = 0; j < n; ++j) {
      const double in = (j == 0 ? spec.reflux * y[0] : e.l[j - 1] * x[j - 1]) +
                        (j + 1 < n ? e.v[j + 1] * y[j + 1] : 0.0) +
                        (static_cast<std::size_t>(j) == feed ? spec.feed * spec.feedBenzene : 0.0);
      g[j] = in - e.l[j] * x[j] - e.v[j] * y[j];
      if (!std::isfinite(g[j])) return HUGE_VAL;  // never taken as progress
      worst = std::max(worst, std::fabs(g[j]));
    }
    return worst;
  };
  std::vector<double> g(n), a(n), b(n), c(n), d(n), step(n), trial(n), ty(n), tk(n);
  // The step of the tridiagonal system of the balances' Jacobian, less
  // `hold` / dt on its diagonal (none for Newton's step), by the Thomas
  // algorithm.
  auto tridiagonalStep = [&](double dt) {
    for (int j = 0; j < n; ++j) {
      a[j] = j > 0 ? e.l[j - 1] : 0.0;
      b[j] = -e.l[j] - e.v[j] * dy[j] + (j == 0 ? spec.reflux * dy[0] : 0.0) -
             (dt > 0.0 ? (e.l[j] + e.v[j]) / dt : 0.0);
      c[j] = j + 1 < n ? e.v[j + 1] * dy[j + 1] : 0.0;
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
  equilibrium(e.x, e.kelvin, e.y, &dy);
  double worst = balances(e.x, e.y, g);
  for (int it = 0; it < 100 && worst > 1e-10 * spec.feed; ++it) {
    tridiagonalStep(0.0);  // Newton's step
    // At most nine tenths of the way to a bound, then halved until the
    // residual falls.
    double alpha = 1.0;
    for (int j = 0; j < n; ++j) {
      if (e.x[j] + step[j] > 1.0) alpha = std::min(alpha, 0.9 * (1.0 - e.x[j]) / step[j]);
      if (e.x[j] + step[j] < 0.0) alpha = std::min(alpha, 0.9 * e.x[j] / -step[j]);
    }
    double next = worst;
    for (; alpha > 1e-6; alpha *= 0.5) {
      for (int j = 0; j < n; ++j) trial[j] = e.x[j] + alpha * step[j];
      tk = e.kelvin;
      equilibrium(trial, tk, ty, nullptr);
      next = balances(trial, ty, g);
      if (next < worst) break;
    }
    if (!(next < worst)) break;
    e.x = trial;
    e.kelvin = tk;
    equilibrium(e.x, e.kelvin, e.y, &dy);
    worst = balances(e.x, e.y, g);
  }
  // Where Newton's method stalls (a long column fed in its middle has a
  // pinch on each side of the feed: at 80 trays fed on tray 40 it was left
  // with balances of 10 kmol/h), pseudo-transient continuation from where it
  // stopped: each step is implicit Euler on hold dx/dt = balances, the
  // stage's holdup taken as its flows (one hour's worth), with a time step
  // that grows as the balances fall (switched evolution relaxation) until
  // the step is Newton's; the transient moves every stage towards the
  // profile the flows set.
  double dt = 1.0;
  if (worst > 1e-10 * spec.feed) equilibrium(e.x, e.kelvin, e.y, &dy);
  for (int it = 0; it < 500 && worst > 1e-10 * spec.feed; ++it) {
    tridiagonalStep(dt);  // implicit Euler's step
    // Taken in the log-odds of each fraction, u = ln(x / (1 - x)), where
    // it is du = dx / (x (1 - x)): a fraction near 0 or 1 moves by factors,
    // never onto its bound, and the step is shortened so that no odds change
    // by more than a factor e^2.
    auto slope = [&](int j) { return std::max(e.x[j] * (1.0 - e.x[j]), 1e-300); };  // dx/du
    double longest = 0.0;
    for (int j = 0; j < n; ++j) longest = std::max(longest, std::fabs(step[j]) / slope(j));
    const double alpha = longest > 2.0 ? 2.0 / longest : 1.0;
    for (int j = 0; j < n; ++j)
      trial[j] = 1.0 / (1.0 + std::exp(-(std::log(e.x[j] / (1.0 - e.x[j])) + alpha * step[j] / slope(j))));
    tk = e.kelvin;
    equilibrium(trial, tk, ty, nullptr);
    const double next = balances(trial, ty, g);
    if (!(next < 10.0 * worst)) {
      // Too long a time step for the balances' curvature: a shorter one.
      dt *= 0.25;
      balances(e.x, e.y, g);
      continue;
    }
    dt *= next < worst ? std::min(10.0, std::max(2.0, worst / next)) : 0.5;
    e.x = trial;
    e.kelvin = tk;
    equilibrium(e.x, e.kelvin, e.y, &dy);
    worst = balances(e.x, e.y, g);
  }
  return e;
}

}  // namespace

// The stages' estimate (ConstantOverflowProfile): each tray and the reboiler
// at the temperature and compositions found, the flows of constant molar
// overflow; the drum and the condenser at the bubble point of the top tray's
// vapour, their liquid of its composition (a total condenser), no liquid
// weeping through the trays. The rest of the free variables follow from
// these by the equations that determine them one at a time (the trays'
// hydraulics and holdups, densities, enthalpies and the streams' ends).
// Every part of the start matters to the solve: left at the types' defaults,
// the trays' holdups (and with them the phase fractions of their flashes)
// and a drum of the feed's composition made the first Newton steps throw
// the compositions against their bounds, and an 80-tray column did not
// converge.
void BenzeneTolueneColumn::StartStages() {
  const StageEstimate e = ConstantOverflowProfile(m_spec);
  std::vector<const KX_VarParam*> given;
  auto start = [&](const std::string& path, double value) {
    auto* v = dynamic_cast<KX_Variable*>(kvt::FindByPath(flowsheet, path));
    if (!v) {
      kvt::Diagnose("column start: no variable " + path);
      return;
    }
    if (v->Spec() == KX_FIXED) return;
    v->SetNumericValue(value);
    given.push_back(v);
  };
  auto valueOf = [&](const std::string& path) {
    auto* v = dynamic_cast<KX_VarParam*>(kvt::FindByPath(flowsheet, path));
    return v ? v->NumericValue() : 0.0;
  };
  auto preset = [&](const std::string& path, double value) {
    if (auto* v = dynamic_cast<KX_VarParam*>(kvt::FindByPath(flowsheet, path))) v->SetNumericValue(value);
  };
  auto equilibrium = [&](const std::string& p, double kelvin, double x, double y) {
    start(p + "T", kelvin - 273.15);
    start(p + "X(BENZENE)", x);
    start(p + "X(TOLUENE)", 1.0 - x);
    start(p + "Y(BENZENE)", y);
    start(p + "Y(TOLUENE)", 1.0 - y);
  };
  const int trays = m_spec.trays;
  // The drum's liquid: the top tray's vapour condensed, at its bubble point
  // (the top tray's dew point); the drum's vapour, were there any, in
  // equilibrium with it.
  const kvt::thermo::Component* benzene = kvt::thermo::FindComponent("BENZENE");
  const double xd = e.y[0];
  const double td = BubblePoint(xd, m_spec.pressure, e.kelvin[0]);
  const double yd = xd * kvt::thermo::VapourPressure(*benzene, td) / m_spec.pressure;
  start("C.T", td - 273.15);
  start("C.LIQOUT.F", e.v[0]);
  // The condenser's outlet: all liquid, of the drum's composition.
  start("C.PFLASH2(1).X(BENZENE)", xd);
  start("C.PFLASH2(1).X(TOLUENE)", 1.0 - xd);
  start("C.PFLASH2(1).Y(BENZENE)", yd);
  start("C.PFLASH2(1).Y(TOLUENE)", 1.0 - yd);
  start("C.PFLASH2(1).LF", 1.0);
  start("C.PFLASH2(1).VF", 0.0);
  equilibrium("S1.", td, xd, yd);
  start("S1.P", m_spec.pressure);
  for (int k = 2; k <= trays + 1; ++k) {
    const std::string p = Stage(k) + ".";
    const std::size_t j = static_cast<std::size_t>(k - 2);
    equilibrium(p, e.kelvin[j], e.x[j], e.y[j]);
    // The tray's outlets carry its liquid and vapour. Left to follow
    // equation by equation, an outlet's composition may be taken from the
    // tray's balance instead, with whatever its inlets then hold, and start
    // far from the liquid it leaves with.
    start(p + "LIQOUT.Z(BENZENE)", e.x[j]);
    start(p + "LIQOUT.Z(TOLUENE)", 1.0 - e.x[j]);
    start(p + "VAPOUT.Z(BENZENE)", e.y[j]);
    start(p + "VAPOUT.Z(TOLUENE)", 1.0 - e.y[j]);
    start(p + "P", m_spec.pressure);
    start(p + "FV_OUT", e.v[j]);
    start(p + "VAPOUT.F", e.v[j]);
    start(p + "LIQOUT.F", e.l[j]);
    // No liquid weeps through the trays at these vapour rates: with the
    // weeping flow known, the trays' holdups follow from their outlet flows
    // over the weirs one at a time. The vapour's ratio to the weeping onset
    // is set to what it is at the vapour rate estimated (it is held at one
    // past the onset, where it no longer says how far past it is).
    start(p + "FL_WEEP", 0.0);
    const double onset = (valueOf(p + "FV_IN_NORM") + valueOf(p + "EPS")) * valueOf(p + "COF_WEEP_PT");
    if (onset > 0.0) preset(p + "RATIO_FV_INX", e.v[j + 1] / onset);
  }
  const std::size_t r = static_cast<std::size_t>(trays);
  equilibrium("R.", e.kelvin[r], e.x[r], e.y[r]);
  start("R.VAPOUT.F", e.v[r]);
  start("R.LIQOUT.F", e.l[r]);
  kvt::StartFromGiven(report, given);
}

// As specified, in one solve from the start the drive left (the feeds'
// state and the stages' estimate).
const kvt::SolveResult& BenzeneTolueneColumn::Solve(const kvt::SolveOptions& options) {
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
  // The result's variables by name, indexed once: a long column's profile
  // asks for some values per tray of tens of thousands.
  std::unordered_map<std::string, double> solved;
  solved.reserve(result.variables.size());
  for (const auto& v : result.variables) solved.emplace(v.name, v.value);
  auto Value = [&](const std::string& path) {
    const auto it = solved.find("COLUMN." + path);
    return it == solved.end() ? std::nan("") : it->second;
  };
  std::vector<ProfileRow> rows;
  const std::string b = "(\"BENZENE\")";
  ProfileRow c{"condenser", Value("C.T"), Value("C.LIQOUT.Z" + b), Value("C.LIQOUT.Z" + b), 0.0,
               Value("C.LIQOUT.F"), Value("C.Q")};
  rows.push_back(c);
  const int stages = m_spec.trays + 1;
  for (int k = 1; k <= stages; ++k) {
    const std::string s = Stage(k) + ".";
    // The drum's liquid leaves by its draws, the reflux and the distillate.
    const double liquid = k == 1 ? Value(s + "LIQDRAW.CONNECTION(\"REFLUX\").F") +
                                       Value(s + "LIQDRAW.CONNECTION(\"DISTILLATE\").F")
                                 : Value(s + "LIQOUT.F");
    rows.push_back({k == 1 ? std::string("drum") : "tray " + std::to_string(k - 1), Value(s + "T"),
                    Value(s + "X" + b), Value(s + "Y" + b), Value(s + "VAPOUT.F"), liquid, 0.0});
  }
  rows.push_back({"reboiler", Value("R.T"), Value("R.X" + b), Value("R.Y" + b), Value("R.VAPOUT.F"),
                  Value("R.LIQOUT.F"), Value("R.Q")});
  return rows;
}

}  // namespace kx_examples
