#include "kvt_messages.h"

#include <cstdio>
#include <utility>

#include "kvt_alloc.h"
#include "kvt_settings.h"

namespace kvt {

std::string NearestNote(const std::string& sought, const std::vector<std::string>& names, const std::string& then,
                        NamesCompared compared) {
  return NearestNamed(NearestNames(sought, names, compared), then);
}

std::string NearestNamed(std::vector<std::string> nearest, const std::string& then) {
  if (nearest.size() > kMostNearestNamed) nearest.resize(kMostNearestNamed);
  if (nearest.empty()) return then.empty() ? "" : " (" + then + ")";
  return " (nearest: " + NamesAndMore(nearest) + (then.empty() ? "" : "; " + then) + ")";
}

std::string NamesAndMore(const std::vector<std::string>& names, std::size_t most, const std::string& separator,
                         std::size_t total, const std::string& noun) {
  const std::size_t count = total > names.size() ? total : names.size();
  std::string out;
  for (std::size_t k = 0; k < names.size() && k < most; ++k) out += (k ? separator : "") + names[k];
  const std::size_t shown = names.size() < most ? names.size() : most;
  if (count > shown)
    // "A, B and 4 more"; a list one to a line counts the rest on a line.
    out += (shown == 0                                  ? ""
            : separator.find('\n') != std::string::npos ? separator
                                                        : " ") +
           "and " + std::to_string(count - shown) + " more" + (noun.empty() ? "" : " " + noun);
  return out;
}

namespace {
struct ComponentNames {
  std::vector<std::string> names, listed;
};
ComponentNames& TheComponentNames() {
  static ComponentNames names;
  return names;
}
}  // namespace

void SetComponentNames(std::vector<std::string> names, std::vector<std::string> listed) {
  TheComponentNames() = {std::move(names), std::move(listed)};
}

const std::vector<std::string>& ComponentNamesTold(bool otherNamesToo) {
  return otherNamesToo ? TheComponentNames().names : TheComponentNames().listed;
}

std::string NoComponentData(const std::string& name) {
  const ComponentNames& known = TheComponentNames();
  std::string why = "the ideal property package has no data for component \"" + name + "\"";
  if (known.listed.empty()) return why;
  return why + NearestNote(name, known.names, "the components it has: " + NamesAndMore(known.listed));
}

namespace {
const char kStorageRanOut[] = "the storage ran out";
}  // namespace

void StorageRanOut(const char* what, char* buffer, std::size_t size) {
  std::snprintf(buffer, size, "%s%s%s (the host's storage had claimed %lld bytes of its budget of %lld bytes)",
                kStorageRanOut, *what ? " during " : "", what, MemoryClaimed(), MemoryBudget());
}

std::string PastTheBudget() {
  return std::to_string(MemoryClaimed()) + " claimed already, more than the memory budget of " +
         std::to_string(MemoryBudget()) + " bytes";
}

bool SaysStorageRanOut(const std::string& message) { return message.find(kStorageRanOut) != std::string::npos; }

std::string StorageRanOut(const std::string& what) {
  char text[256];
  StorageRanOut(what.c_str(), text, sizeof text);
  return text;
}

}  // namespace kvt
