// What a refusal of a name that names nothing adds for the user: the valid
// names nearest to it and the valid names themselves, one to a line, for the
// inspector's options and the case files alike.
#pragma once
#include <string>
#include <vector>

#include "kvt_settings.h"

namespace inspect {

// The most valid names a refusal lists; past them it counts the rest.
constexpr std::size_t kMostChoicesListed = 60;

// " (nearest: A, B)" for the names nearest to `sought` (at most four), or ""
// when none is near enough (kvt::NearestNames).
inline std::string NearestOf(const std::string& sought, const std::vector<std::string>& names) {
  const std::vector<std::string> nearest = kvt::NearestNames(sought, names);
  std::string note;
  for (std::size_t j = 0; j < nearest.size() && j < 4; ++j) note += (j ? ", " : "") + nearest[j];
  return note.empty() ? "" : " (nearest: " + note + ")";
}

// NearestOf, then "; " and `heading` ("its cases") with the names, one to a
// line below it, each indented by two blanks (at most kMostChoicesListed,
// then how many more); `none` in place of them when there are none.
inline std::string NearestAndChoices(const std::string& sought, const std::vector<std::string>& names,
                                     const std::string& heading, const std::string& none) {
  std::string out = NearestOf(sought, names);
  if (names.empty()) return out + "; " + none;
  out += "; " + heading + ":";
  for (std::size_t k = 0; k < names.size() && k < kMostChoicesListed; ++k) out += "\n  " + names[k];
  if (names.size() > kMostChoicesListed)
    out += "\n  and " + std::to_string(names.size() - kMostChoicesListed) + " more";
  return out;
}

}  // namespace inspect
