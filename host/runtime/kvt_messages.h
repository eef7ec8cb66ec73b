// The rules the host's and the tools' messages share, each written once:
// the nearest names of one that names nothing, a list of names with the rest
// counted, a name the property package lacks, storage that ran out and a
// claim past the memory budget; a count with its noun is kvt::Counted
// (kvt_values.h). Where a rule is worded apart from these:
// - the arrays' refusals of an element or stand-in past the budget
//   (kvt_arrays.cpp) say "would pass the memory budget of M bytes" with
//   what was claimed, and an array's elements not made yet "more than the
//   N bytes left of" it: they weigh the claim against what is left;
// - the free variables no equation in force mentions are said by
//   kvt::SolveMessage (the solver's kvt_report.cpp) for the solve's one-line
//   message; the inspector's text report (inspector/report.cpp) gives them a
//   clause of its own, as they are marked in its values, and kx-column
//   (examples/column/column_profile.cpp) a line of its own under the solve's reason,
//   counted beside the system's sizes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

// The most names a suggestion of the nearest gives.
constexpr std::size_t kMostNearestNamed = 4;
// The most names a message lists in a line before it counts the rest.
constexpr std::size_t kMostNamesListed = 5;

// How names are told apart where one names nothing: ignoring case (the
// system's own names), or as written (file names, options).
enum class NamesCompared { IgnoringCase, AsWritten };

// " (nearest: A, B)" for the names NearestNames finds for `sought` (at most
// kMostNearestNamed), or "" when none is near enough. With `then` given,
// " (nearest: A, B; then)", or " (then)" when none is near. `compared` as
// NearestNames takes it.
std::string NearestNote(const std::string& sought, const std::vector<std::string>& names, const std::string& then = "",
                        NamesCompared compared = NamesCompared::IgnoringCase);

// The same for names already found nearest (at most kMostNearestNamed of
// them are given): " (nearest: A, B; then)", " (then)" or "".
std::string NearestNamed(std::vector<std::string> nearest, const std::string& then = "");

// "A, B, C and 4 more": the first `most` of `names` (all of them when they
// are no more), joined by `separator`, then how many more (after the
// separator where it ends a line, else after a blank); `noun` follows "more"
// ("and 4 more arrays"). `total` counts the names when the caller
// kept only the first few of them in `names` (0: the names are all there).
std::string NamesAndMore(const std::vector<std::string>& names, std::size_t most = kMostNamesListed,
                         const std::string& separator = ", ", std::size_t total = 0, const std::string& noun = "");

// The refusal of a component the ideal property package has no data for:
// 'the ideal property package has no data for component "X"', with the
// nearest of the package's names and the components it has (NamesAndMore),
// once the package has told its names (SetComponentNames).
std::string NoComponentData(const std::string& name);
// The package's names: each component's `names` with their other names in
// `aliases` (for the nearest), and the components by their own names
// (`listed`). The base library tells them when the host is loaded.
void SetComponentNames(std::vector<std::string> names, std::vector<std::string> listed);
// The names told: with the components' other names, or their own alone.
const std::vector<std::string>& ComponentNamesTold(bool otherNamesToo);

// "the storage ran out during <what> (the host's storage had claimed N bytes
// of its budget of M bytes)", without " during <what>" where `what` is
// empty, written into `buffer` (cut to its size) with no storage asked: it
// is said when there is none.
void StorageRanOut(const char* what, char* buffer, std::size_t size);
std::string StorageRanOut(const std::string& what);
// "<claimed> claimed already, more than the memory budget of <budget>
// bytes": the close of every refusal of a claim the budget does not leave
// room for.
std::string PastTheBudget();

// Whether a message (a diagnostic, a drive's reason to stop) says that the
// storage ran out, as StorageRanOut words it.
bool SaysStorageRanOut(const std::string& message);

}  // namespace kvt
