#include "tools/column_flowsheet.h"

#include <cstdio>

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

// Every stage at the bubble point of the feed (the feed's temperature: it
// is a saturated liquid), its liquid of the feed's composition and its
// vapour in equilibrium with that liquid; the flows by constant molar
// overflow: the vapour of every tray and the boil-up the condensate's flow
// (reflux and distillate), the liquid of the trays above the feed the
// reflux, of the feed tray and those below it the reflux and the feed, the
// bottoms the feed less the distillate. The rest of the free variables
// follow from these by the equations that determine them one at a time (the
// trays' hydraulics, densities, enthalpies and the streams' ends).
void BenzeneTolueneColumn::StartStages() {
  const kvt::thermo::Component* benzene = kvt::thermo::FindComponent("BENZENE");
  const kvt::thermo::Component* toluene = kvt::thermo::FindComponent("TOLUENE");
  const double kelvin = m_spec.feedT + 273.15;
  const double zb = m_spec.feedBenzene;
  const double yb = zb * kvt::thermo::VapourPressure(*benzene, kelvin) / m_spec.pressure;
  const double yt = (1.0 - zb) * kvt::thermo::VapourPressure(*toluene, kelvin) / m_spec.pressure;
  const double vapour = m_spec.reflux + m_spec.distillate;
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
  auto equilibrium = [&](const std::string& p) {
    start(p + "T", m_spec.feedT);
    start(p + "X(BENZENE)", zb);
    start(p + "X(TOLUENE)", 1.0 - zb);
    start(p + "Y(BENZENE)", yb / (yb + yt));
    start(p + "Y(TOLUENE)", yt / (yb + yt));
  };
  const int stages = m_spec.trays + 1;
  start("C.T", m_spec.feedT);
  start("C.LIQOUT.F", vapour);
  for (int k = 1; k <= stages; ++k) {
    const std::string p = Stage(k) + ".";
    equilibrium(p);
    start(p + "P", m_spec.pressure);
    if (k == 1) continue;
    start(p + "FV_OUT", vapour);
    start(p + "VAPOUT.F", vapour);
    start(p + "LIQOUT.F", m_spec.reflux + (k - 1 >= m_spec.feedTray ? m_spec.feed : 0.0));
  }
  equilibrium("R.");
  start("R.VAPOUT.F", vapour);
  start("R.LIQOUT.F", m_spec.feed - m_spec.distillate);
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
