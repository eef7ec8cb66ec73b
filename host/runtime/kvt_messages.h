// The rules the host's and the tools' messages share, each written once:
// the nearest names of one that names nothing, a list of names with the rest
// counted, a name the property package lacks, and storage that ran out.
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
// of its budget of M bytes)", written into `buffer` (cut to its size) with
// no storage asked: it is said when there is none.
void StorageRanOut(const char* what, char* buffer, std::size_t size);
std::string StorageRanOut(const std::string& what);

}  // namespace kvt
