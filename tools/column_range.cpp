#include "tools/column_range.h"

#include <cmath>
#include <cstdlib>

#include "kvt_messages.h"
#include "kvt_thermo.h"

namespace kx_examples {

std::vector<StageOutOfRange> StagesOutOfRange(const std::vector<ProfileRow>& rows) {
  std::vector<StageOutOfRange> out;
  for (const ProfileRow& row : rows) {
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

std::string StageNames(const std::vector<StageOutOfRange>& stages, std::size_t most) {
  std::vector<std::string> items;
  std::size_t i = 0;
  for (; i < stages.size() && items.size() < most;) {
    // A run of consecutive trays from stage i to stage j - 1.
    std::size_t j = i + 1;
    const int first = TrayNumber(stages[i].name);
    while (first > 0 && j < stages.size() && TrayNumber(stages[j].name) == first + static_cast<int>(j - i)) ++j;
    items.push_back(stages[i].name + (j - i > 1 ? " to " + stages[j - 1].name : ""));
    i = j;
  }
  const std::size_t more = stages.size() - i;
  return kvt::NamesAndMore(items, most, ", ", items.size() + more, more == 1 ? "stage" : "stages");
}

}  // namespace kx_examples
