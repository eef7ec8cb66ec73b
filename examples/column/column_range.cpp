/*
 * Judges a benzene-toluene column by whether its stages stand at their liquid's bubble point, and
 * words the outcome as text. Before a solve, the trays' liquid volumes are checked, and Solve runs
 * only if no tray is overfilled; the trays found go back to the caller, and OverfilledReport can
 * describe them. After a solve, SolveReport takes the result and the profile rows, so a converged
 * result still has to pass the bubble point check before it counts as solved. Both reports shorten
 * their lists of stages through StageNames.
 */
#include "examples/column/column_range.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kvt_messages.h"
#include "kvt_thermo.h"

namespace kx_examples {

// The bubble point is worked out afresh from each row's own liquid and pressure, so the check does
// not depend on what the solve reported. An empty result means every row passed, and also comes
// from an empty profile.
std::vector<StageOutOfRange> StagesOutOfRange(const std::vector<ProfileRow>& rows) {
  std::vector<StageOutOfRange> out;
  for (const ProfileRow& row : rows) {
    // Brought from kelvin to Celsius, the scale of the row's temperature, before the two are
    // compared.
    const double bubble = BubblePointKelvin(row.x, row.p) - 273.15;
    // Written so that a value that is not a number fails it.
    if (!(std::fabs(row.t - bubble) <= kBubblePointTolerance)) out.push_back({row.name, row.t, row.x, row.p, bubble});
  }
  return out;
}

namespace {
// The tray number of a row named "tray N"; 0 for any other row.
int TrayNumber(const std::string& name) { return name.compare(0, 5, "tray ") == 0 ? std::atoi(name.c_str() + 5) : 0; }
}  // namespace

// Walks the list once, turning each run into one item. With tray 3, tray 4, tray 5 and reboiler,
// the first item is "tray 3 to tray 5" and the second "reboiler". Runs are found only between
// neighbours in the list, so the stages must come in column order.
std::string StageNames(const std::vector<StageOutOfRange>& stages, std::size_t most) {
  std::vector<std::string> items;
  std::size_t i = 0;
  for (; i < stages.size() && items.size() < most;) {
    // A run of consecutive trays from stage i to stage j - 1.
    std::size_t j = i + 1;
    // Zero for a row that is not a tray, which keeps the loop below from starting a run: such a
    // stage is an item by itself.
    const int first = TrayNumber(stages[i].name);
    while (first > 0 && j < stages.size() && TrayNumber(stages[j].name) == first + static_cast<int>(j - i)) ++j;
    items.push_back(stages[i].name + (j - i > 1 ? " to " + stages[j - 1].name : ""));
    i = j;
  }
  // Counts stages, not runs: if `most` is 1 in the example of trays 3 to 5 and the reboiler, i
  // stops at 3 and one stage is left.
  const std::size_t more = stages.size() - i;
  // The total adds the stages left to the items written, not to the stages those items cover, so
  // that total less items is the number left.
  return kvt::NamesAndMore(items, most, ", ", items.size() + more, more == 1 ? "stage" : "stages");
}

std::vector<BenzeneTolueneColumn::TrayLiquid> TraysOverfilled(
    const std::vector<BenzeneTolueneColumn::TrayLiquid>& trays) {
  std::vector<BenzeneTolueneColumn::TrayLiquid> over;
  // The comparison is strict: of a room of 2 m3, a liquid of 2.02 m3 is the limit and only more
  // than that is listed.
  for (const BenzeneTolueneColumn::TrayLiquid& tray : trays)
    if (tray.volume > kOverfilled * tray.room) over.push_back(tray);
  return over;
}

// An empty return says that Solve was run, not that it converged; the caller has to look at the
// solve's result for that.
std::vector<BenzeneTolueneColumn::TrayLiquid> SolveWhereTheTraysHoldIt(BenzeneTolueneColumn& column) {
  // Must be read before Solve, while the column still stands at its start.
  std::vector<BenzeneTolueneColumn::TrayLiquid> over = TraysOverfilled(column.TrayLiquids());
  if (over.empty()) column.Solve();
  return over;
}

namespace {

// The solve's sizes and steps: the equations in force, the free variables
// they use, the blocks, and the steps taken in the blocks of more than one
// equation and in those of one.
std::string SolveCounts(const kvt::SolveResult& r, const char* equations, const char* variables) {
  char text[200];
  std::snprintf(text, sizeof text, "%d %s, %d %s, %d blocks (largest %d); ", r.equations, equations, r.freeVariables,
                variables, r.blocks, r.largestBlock);
  // The iterations include the coupled steps, so these are taken off for the second count: 12
  // iterations with 5 coupled read as 5 and 7.
  return text + kvt::Counted(r.coupledIterations, "coupled Newton step", "coupled Newton steps") +
         " (blocks of more than one equation), " + kvt::Counted(r.iterations - r.coupledIterations, "step", "steps") +
         " on blocks of one equation";
}

}  // namespace

std::string SolveReport(const kvt::SolveResult& r, const std::vector<ProfileRow>& rows, bool& solved) {
  // Cleared first, so that every return but the one for a converged column with no stage out of
  // range leaves it false.
  solved = false;
  char line[400];
  if (r.Converged()) {
    const std::vector<StageOutOfRange> out = StagesOutOfRange(rows);
    if (out.empty()) {
      solved = true;
      return "\nconverged: " + SolveCounts(r, "equations", "free variables") + "\n";
    }
    // The farthest from its bubble point; the first with no bubble point
    // (or no temperature) before any.
    auto distance = [](const StageOutOfRange& s) {
      const double d = std::fabs(s.t - s.bubble);
      // Infinity outranks every finite distance, and the strict comparison in the loop below then
      // keeps the first such stage.
      return std::isnan(d) ? HUGE_VAL : d;
    };
    const StageOutOfRange* far = &out.front();
    for (const auto& s : out)
      if (distance(s) > distance(*far)) far = &s;
    const bool one = out.size() == 1;
    std::snprintf(line, sizeof line,
                  "\nout of range: %zu of the %zu stages %s not at %s liquid's bubble point at %s pressure, the only "
                  "temperature where %s liquid and vapour stand together: ",
                  out.size(), rows.size(), one ? "is" : "are", one ? "its" : "their", one ? "its" : "their",
                  one ? "its" : "their");
    // The text takes its own copy of the line, so the buffer is free to be written again below.
    std::string text = line + StageNames(out, 8) + "\n";
    // Tested before the temperature: a stage with neither value is reported as having no bubble
    // point.
    if (std::isnan(far->bubble))
      std::snprintf(line, sizeof line, ": %g C, its liquid (benzene %g) has no bubble point at %g bar\n", far->t,
                    far->x, far->p);
    else if (std::isnan(far->t))
      std::snprintf(line, sizeof line, ": its temperature is not a number\n");
    else
      std::snprintf(line, sizeof line, ": %.4f C, where its liquid (benzene %.6f) boils at %.4f C at %g bar\n", far->t,
                    far->x, far->bubble, far->p);
    // Without both temperatures there is no distance to rank by, so the stage is named without
    // being called the farthest.
    text += (std::isnan(far->bubble) || std::isnan(far->t) ? "" : "the farthest, ") + far->name + line;
    return text + "the equations hold: " + SolveCounts(r, "equations", "free variables") + "\n";
  }
  // The reason alone: the free variables left out have a line of their own.
  std::string text = "\n" + std::string(kvt::SolveStatusName(r.status)) + ": " + r.message + "\n" +
                     "the system: " + SolveCounts(r, "equations in force", "free variables they use") + "\n";
  if (!r.unused.empty()) {
    std::vector<std::string> named;
    // Copies only as many names as can be listed; the full count is passed separately below.
    for (std::size_t i = 0; i < r.unused.size() && i < kvt::kMostNamesListed; ++i) named.emplace_back(r.unused[i]);
    text += "left at their values: " + std::to_string(r.unused.size()) +
            " other free variables, which no equation in force mentions (" +
            kvt::NamesAndMore(named, kvt::kMostNamesListed, ", ", r.unused.size()) + ")\n";
  }
  return text;
}

// `over` must hold at least one tray, since its first is taken as the fullest to begin with.
std::string OverfilledReport(const std::vector<BenzeneTolueneColumn::TrayLiquid>& over, std::size_t stages) {
  std::vector<StageOutOfRange> named;
  const BenzeneTolueneColumn::TrayLiquid* fullest = &over.front();
  for (const BenzeneTolueneColumn::TrayLiquid& tray : over) {
    // StageNames reads nothing but the name, so the other fields are left at zero.
    named.push_back({tray.name, 0.0, 0.0, 0.0, 0.0});
    if (tray.volume / tray.room > fullest->volume / fullest->room) fullest = &tray;
  }
  const bool one = over.size() == 1;
  char line[400];
  std::snprintf(line, sizeof line,
                "\nout of range: %zu of the %zu stages would hold more liquid than %s volume at %s liquid's bubble "
                "point, the only temperature where %s liquid and vapour stand together: ",
                over.size(), stages, one ? "its" : "their", one ? "its" : "their", one ? "its" : "their");
  std::string text = line + StageNames(named, 8) + "\n";
  // Fullest goes by share of its own room, not by volume: 2 m3 in a room of 1.6 (1.25) comes
  // before 3 m3 in one of 2.5 (1.2).
  std::snprintf(line, sizeof line,
                "the fullest, %s: %.4f kmol/hr over its weir would take %.4f m3 of its %.4f m3 (over its weir a tray "
                "passes at most about 40,000 kmol/hr)\n",
                fullest->name.c_str(), fullest->flow, fullest->volume, fullest->room);
  return text + line +
         "not solved: the profile above is the column's start, every stage at its liquid's bubble point, which "
         "its trays cannot hold\n";
}

}  // namespace kx_examples
