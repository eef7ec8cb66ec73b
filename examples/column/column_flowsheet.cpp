#include "examples/column/column_flowsheet.h"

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

namespace {

// A component's element of one of a block's arrays over the components, as
// it stands; NaN where the array has none.
template <class Array>
double ComponentValue(Array& array, const char* component) {
  using Element = std::remove_reference_t<decltype(array(component))>;
  const auto* element = static_cast<Element*>(array.Find(component));
  return element ? element->NumericValue() : std::nan("");
}

}  // namespace

std::vector<ProfileRow> BenzeneTolueneColumn::StartProfile() const {
  std::vector<ProfileRow> rows;
  rows.reserve(m_stages.size() + 2);
  KX_CONDENSER& condenser = *m_condenser;
  const double condensate = ComponentValue(condenser.LIQOUT.Z, "BENZENE");
  rows.push_back({"condenser", condenser.T.NumericValue(), condensate, condensate, 0.0,
                  condenser.LIQOUT.F.NumericValue(), condenser.Q.NumericValue(), condenser.P.NumericValue()});
  for (std::size_t k = 0; k < m_stages.size(); ++k) {
    KX_STAGE& stage = *m_stages[k];
    // The drum's liquid leaves by its draws, the reflux and the distillate,
    // each held at its flow.
    const double liquid = k == 0 ? m_spec.reflux + m_spec.distillate : stage.LIQOUT.F.NumericValue();
    rows.push_back({k == 0 ? std::string("drum") : "tray " + std::to_string(k), stage.T.NumericValue(),
                    ComponentValue(stage.X, "BENZENE"), ComponentValue(stage.Y, "BENZENE"),
                    stage.VAPOUT.F.NumericValue(), liquid, 0.0, stage.P.NumericValue()});
  }
  KX_THERMOSYPHON& reboiler = *m_reboiler;
  rows.push_back({"reboiler", reboiler.T.NumericValue(), ComponentValue(reboiler.X, "BENZENE"),
                  ComponentValue(reboiler.Y, "BENZENE"), reboiler.VAPOUT.F.NumericValue(),
                  reboiler.LIQOUT.F.NumericValue(), reboiler.Q.NumericValue(), reboiler.P.NumericValue()});
  return rows;
}

std::vector<BenzeneTolueneColumn::TrayLiquid> BenzeneTolueneColumn::TrayLiquids() const {
  std::vector<TrayLiquid> trays;
  trays.reserve(m_stages.size());
  for (std::size_t k = 1; k < m_stages.size(); ++k) {
    const KX_STAGE& tray = *m_stages[k];
    trays.push_back(
        {"tray " + std::to_string(k), tray.LIQOUT.F.NumericValue(), tray.VL.NumericValue(), tray.V.NumericValue()});
  }
  return trays;
}

}  // namespace kx_examples
