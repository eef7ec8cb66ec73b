/*
 * Checks option texts one at a time and keeps what they give until DefineDefaultList hands the
 * component lists to the host. The vectors keep things in the order given, while the maps beside
 * them hold each name's position, so that a repeat is found ignoring case. Lengths are counted
 * from the commas before any name is read. A port's names are totalled over several calls, so a
 * port past its limit is reported only by ConnectionsRefused, which has to be asked after the last
 * connection. TakeStructureSettings sorts settings by the structures known at that moment, so the
 * structures have to be added first.
 */
#include "flowsheet_setup.h"

#include <strings.h>

#include <algorithm>

#include "kvt_components.h"
#include "kvt_messages.h"
#include "kvt_settings.h"
#include "kvt_values.h"

namespace inspect {
namespace {

// This thread's count of names compared (FlowsheetSetup::NamesCompared).
thread_local unsigned long t_namesCompared = 0;

bool SameName(const std::string& a, const std::string& b) {
  ++t_namesCompared;
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// NAME=VALUE with a name before the sign (blanks around it ignored, as they
// are around the names of a value): false when there is none.
bool SplitPair(const std::string& text, std::string& name, std::string& value) {
  // The first sign splits the text, so a later one stays in the value. " Solid =A,B" gives the
  // name "Solid" and the value "A,B"; blanks in the value are left for the caller.
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  name = Trimmed(text.substr(0, eq));
  value = text.substr(eq + 1);
  // Both outputs are already written when this is false ("=A,B" gives an empty name), so a caller
  // must not go on with them after a refusal.
  return !name.empty();
}

// The names of a list as given: its commas and one (none for a text of
// blanks), counted before the names are read, so that a list past its most
// is refused without reading it.
std::size_t NamesIn(const std::string& text) {
  if (text.find_first_not_of(" \t") == std::string::npos) return 0;
  // Empty places count too: "A,,B" counts as 3.
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
}

}  // namespace

bool FlowsheetSetup::NameLess::operator()(const std::string& a, const std::string& b) const {
  ++t_namesCompared;
  // Two names of which neither sorts before the other are one key, so "Feed" and "FEED" share an
  // entry and the spelling given first stays as the key.
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

unsigned long FlowsheetSetup::NamesCompared() { return t_namesCompared; }

std::string Trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  // For "  AB " the first character kept is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters
  // are taken. A text of blanks has no first one and must return before the subtraction.
  return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string ConnectionNameFault(const std::vector<std::string>& names) {
  // Stops at the first name at fault. The text returned is worded to follow "PORT takes ", and a
  // name over 60 characters is cut so that the message stays short.
  for (const auto& n : names)
    if (n.find_first_of("=()") != std::string::npos)
      return "connection names without =, ( or ) (a member of a connection is set as PORT(NAME).MEMBER=VALUE), "
             "not \"" +
             (n.size() > 60 ? n.substr(0, 60) + "..." : n) + "\"";
  return "";
}

bool FlowsheetSetup::SetComponents(const std::string& text, std::string& why) {
  // LIST=A,B names a list of its own (Solid=AB); A,B gives the default list.
  std::string list = kvt::kDefaultComponentList, given = text;
  // A text without a sign never reaches SplitPair, so `given` is still the whole text and `list`
  // the default name.
  if (text.find('=') != std::string::npos && !SplitPair(text, list, given)) {
    why = "A,B or LIST=A,B, not \"" + text + "\"";
    return false;
  }
  // A split always drops at least the sign, so a shorter `given` means a list was named:
  // "Solid=A,B" has 9 characters and leaves 3, while "A,B" keeps its 3.
  const bool named = given.size() != text.size();
  // The names counted first, so that a list past its most is refused before
  // it is read; a list refused is not one given.
  const std::string refused = kvt::ListLengthRefusal("the component list", NamesIn(given), kvt::kMostComponents);
  if (!refused.empty()) {
    why = "a component list of at most " + std::to_string(kvt::kMostComponents) + " names: " + refused;
    return false;
  }
  std::vector<std::string> names;
  if (!kvt::ReadNames(given, names, why)) return false;
  // An unnamed list goes on as "" with its text, which is what lets a refusal quote the text
  // instead of a list name.
  return SetComponentList(named ? list : "", std::move(names), why, named ? "" : text);
}

bool FlowsheetSetup::SetComponentList(const std::string& list, std::vector<std::string> names, std::string& why,
                                      const std::string& given) {
  // The default list is one list, named or not: given a second time, by
  // either way of naming it, it is refused as a named list is.
  const bool isDefault = list.empty() || SameName(list, kvt::kDefaultComponentList);
  // The default list is known by its flag and not by its names, since a list given with no names
  // is still given.
  if (isDefault ? m_componentsGiven : m_namedListAt.count(list) != 0) {
    why = list.empty() ? "the default component list once, not again (\"" + given + "\")"
                       : "each component list once, not " + list + " again";
    return false;
  }
  if (!isDefault) {
    // The position is taken before the append, so it is the place the list is about to get. The
    // same order is kept for options, ports and structures.
    m_namedListAt.emplace(list, m_namedLists.size());
    m_namedLists.emplace_back(list, std::move(names));
    return true;
  }
  m_components = std::move(names);
  m_componentsGiven = true;
  return true;
}

std::vector<std::pair<std::string, std::string>> FlowsheetSetup::DefaultListGiven() const {
  std::vector<std::pair<std::string, std::string>> given;
  if (m_componentsGiven) given.emplace_back("--components", "");
  for (const auto& o : m_listOptions) given.emplace_back("--list-option " + o.first + "=...", o.first);
  return given;
}

bool FlowsheetSetup::AddListOption(const std::string& text, std::string& why) {
  std::string option, value;
  if (!SplitPair(text, option, value)) {
    why = "OPTION=NAME,..., not \"" + text + "\"";
    return false;
  }
  // The option's name is checked before its value is looked at, so a mistyped option is reported
  // as such even when its names are malformed too.
  if (KX_ComponentListOptionArray::OptionIndex(option.c_str()) < 0 && !kvt::IsDistributionOptionName(option.c_str())) {
    const std::vector<std::string> options(
        KX_ComponentListOptionArray::kOptionNames,
        KX_ComponentListOptionArray::kOptionNames + KX_ComponentListOptionArray::kOptions);
    why = "an option of a component list (" + kvt::NamesAndMore(options, options.size()) +
          ", or a distribution option), not \"" + option + "\"" + kvt::NearestNote(option, options);
    return false;
  }
  if (m_listOptionAt.count(option) != 0) {
    why = "each option once, not " + option + " again";
    return false;
  }
  std::vector<std::string> names;
  std::string fault;
  const std::size_t given = NamesIn(value);
  // A value past the limit skips the reading and leaves `names` empty; the length refusal just
  // below then has to stop it, or the option would be recorded without its names.
  if (given <= kvt::kMostListOptionNames && !kvt::ReadNames(value, names, fault)) {
    why = "for " + option + " " + fault;
    return false;
  }
  fault = kvt::ListLengthRefusal("the list option " + option, given, kvt::kMostListOptionNames);
  if (!fault.empty()) {
    why = "for " + option + " at most " + std::to_string(kvt::kMostListOptionNames) + " names: " + fault;
    return false;
  }
  // The options the types read as one whole number (or none, read as 0): the
  // number of catalyst sites, and the code of the basis of the heats of
  // reaction.
  const struct {
    const char* option;
    const char* what;
  } numbered[] = {{"SITES", "the number of sites"}, {"KBASE", "a code"}};
  for (const auto& o : numbered) {
    int n = -1;
    std::string notInteger;
    // No names at all passes, and so does SITES=2; SITES=2,3 is refused for having two names. The
    // size is tested first because names[0] exists only when there is one.
    if (SameName(option, o.option) && !names.empty() &&
        (names.size() != 1 || !kvt::ReadInteger(names[0], n, notInteger, 0) || n < 0)) {
      // A whole number past the int range is told the range, in the words a
      // single integer setting is told it.
      const bool past = names.size() == 1 && notInteger.rfind("an integer from ", 0) == 0;
      // Which wording is used depends on how ReadInteger's message begins, so a change to that
      // message has to be matched in the prefix tested here.
      why = "for " + option + " " + o.what + ", " +
            (past ? notInteger : "one whole number from 0, not \"" + value + "\"");
      return false;
    }
  }
  // Recorded only after every check has passed, so a refused option leaves no trace and is not
  // taken for a repeat later.
  m_listOptionAt.emplace(option, m_listOptions.size());
  m_listOptions.emplace_back(option, names);
  return true;
}

bool FlowsheetSetup::AddConnection(const std::string& text, std::string& why) {
  std::string port, value;
  if (!SplitPair(text, port, value) || value.empty()) {
    why = "takes PORT=NAME,..., not \"" + text + "\"";
    return false;
  }
  std::vector<std::string> names;
  std::string fault;
  // Counted before the names are read: a port past its most has none read
  // (ConnectionsRefused names it with every name given to it).
  const std::size_t given = NamesIn(value);
  // The limit applies to the port's total. Past it `names` stays empty, but the count is still
  // passed on, so the later refusal can state how many were given.
  if (Given(port) + given <= kvt::kMostConnections && !kvt::ReadNames(value, names, fault)) {
    why = port + " takes " + fault;
    return false;
  }
  return AddConnectionNames(port, names, given, why);
}

std::size_t FlowsheetSetup::Given(const std::string& port) const {
  const auto at = m_connectionAt.find(port);
  return at == m_connectionAt.end() ? 0 : m_connectionNamesGiven[at->second];
}

bool FlowsheetSetup::AddConnectionNames(const std::string& port, const std::vector<std::string>& names,
                                        std::size_t given, std::string& why) {
  // emplace returns the existing position for a known port and otherwise stores the next free one.
  // A position equal to the size therefore means a new port, and the three vectors must grow
  // together to stay aligned.
  const std::size_t at = m_connectionAt.emplace(port, m_connections.size()).first->second;
  if (at == m_connections.size()) {
    m_connections.emplace_back(port, std::vector<std::string>());
    m_connectionNamesGiven.push_back(0);
    m_connectedUnder.emplace_back();
  }
  std::size_t& all = m_connectionNamesGiven[at];
  // Added before any check and not taken back on a refusal, so the total covers what was given,
  // not what was kept.
  all += given;
  // True here does not mean the names were accepted: they are dropped, and only the count tells
  // ConnectionsRefused about the port.
  if (all > kvt::kMostConnections) return true;
  const std::string fault = ConnectionNameFault(names);
  if (!fault.empty()) {
    why = port + " takes " + fault;
    return false;
  }
  std::set<std::string, NameLess>& under = m_connectedUnder[at];
  // All names are looked up before any is inserted, so a refusal part way through adds none of
  // them. They are compared with those of earlier calls, not with each other.
  for (const auto& name : names) {
    const auto found = under.find(name);
    if (found != under.end()) {
      why = port + " is connected under " + *found + " already: a port takes each name once (case is ignored), not " +
            name + " again";
      return false;
    }
  }
  under.insert(names.begin(), names.end());
  // The set serves the lookups in its own sorted order; this vector keeps the order and spelling
  // in which the names are connected.
  std::vector<std::string>& known = m_connections[at].second;
  known.insert(known.end(), names.begin(), names.end());
  return true;
}

std::string FlowsheetSetup::ConnectionsRefused() const {
  for (const auto& c : m_connections) {
    const std::string fault = ConnectionRefused(c.first);
    if (!fault.empty()) return fault;
  }
  return "";
}

std::string FlowsheetSetup::ConnectionRefused(const std::string& port) const {
  const std::string fault =
      kvt::ListLengthRefusal("the connection list of " + port, Given(port), kvt::kMostConnections);
  if (fault.empty()) return "";
  return port + " takes at most " + std::to_string(kvt::kMostConnections) + " connection names: " + fault;
}

std::vector<std::string> FlowsheetSetup::ListSizes() const {
  std::vector<std::string> sizes;
  const auto named = [&](const std::string& option, std::size_t names) {
    sizes.push_back(option + ": " + kvt::Counted(static_cast<long long>(names), "name", "names"));
  };
  if (m_componentsGiven) named("--components", m_components.size());
  for (const auto& l : m_namedLists) named("--components " + l.first, l.second.size());
  for (const auto& o : m_listOptions) named("--list-option " + o.first, o.second.size());
  // Uses the total given, since the names kept fall short of it once a port has passed its limit.
  for (std::size_t k = 0; k < m_connections.size(); ++k)
    named("--connect " + m_connections[k].first, m_connectionNamesGiven[k]);
  return sizes;
}

bool FlowsheetSetup::AddStructure(const std::string& text, std::string& why) {
  std::string name, type;
  // The type is trimmed inside the condition, after the split has succeeded, so "ZN1= " is refused
  // like a missing type.
  if (!SplitPair(text, name, type) || (type = Trimmed(type)).empty()) {
    why = "NAME=TYPE, not \"" + text + "\"";
    return false;
  }
  // The names the inspector gives the type it drives and the holder of a
  // submodel: a structure of one of them would hide them.
  for (const char* own : {"B1", "HOLDER"})
    if (SameName(name, own)) {
      why =
          "a name the inspector does not use itself (B1 is the type driven, HOLDER the holder of a submodel), "
          "not " +
          name;
      return false;
    }
  // One call both tests for a repeat and records the position. Nothing may return between it and
  // the append below, or the position would point at no structure.
  if (!m_structureAt.emplace(name, m_structures.size()).second) {
    why = "a name not given before, not " + name + " again";
    return false;
  }
  m_structures.emplace_back(name, type);
  return true;
}

void FlowsheetSetup::DefineDefaultList() const {
  for (const auto& l : m_namedLists) kvt::DefineComponentList(l.first, l.second);
  if (m_componentsGiven || !m_listOptions.empty()) {
    // An option given without component names still defines the list, with no components. The list
    // is defined before its options are set on it by name.
    kvt::DefineComponentList(kvt::kDefaultComponentList, m_components);
    for (const auto& o : m_listOptions) {
      std::string literal;
      // Each name is followed by a quote mark, the last one too: A and B become A"B".
      for (const auto& n : o.second) literal += n + '"';
      kvt::SetComponentListOption(kvt::kDefaultComponentList, o.first, KX_StrSetValue(literal.c_str()));
    }
  }
}

std::vector<std::vector<Setting>> FlowsheetSetup::TakeStructureSettings(std::vector<Setting>& settings) const {
  // With no places given each setting's place is "", and the places collected are discarded.
  std::vector<std::string> givenAt;
  std::vector<std::vector<std::string>> ownGivenAt;
  return TakeStructureSettings(settings, givenAt, ownGivenAt);
}

std::vector<std::vector<Setting>> FlowsheetSetup::TakeStructureSettings(
    std::vector<Setting>& settings, std::vector<std::string>& givenAt,
    std::vector<std::vector<std::string>>& ownGivenAt) const {
  std::vector<std::size_t> places;
  std::vector<std::vector<std::size_t>> ownPlaces;
  return TakeStructureSettings(settings, givenAt, ownGivenAt, places, ownPlaces);
}

std::vector<std::vector<Setting>> FlowsheetSetup::TakeStructureSettings(
    std::vector<Setting>& settings, std::vector<std::string>& givenAt,
    std::vector<std::vector<std::string>>& ownGivenAt, std::vector<std::size_t>& places,
    std::vector<std::vector<std::size_t>>& ownPlaces) const {
  // One entry per structure, in the order of Structures(), even for a structure without settings,
  // so callers can index by the structure's position.
  std::vector<std::vector<Setting>> own(m_structures.size());
  ownGivenAt.assign(m_structures.size(), {});
  ownPlaces.assign(m_structures.size(), {});
  places.clear();
  std::vector<Setting> rest;
  std::vector<std::string> restAt;
  for (std::size_t k = 0; k < settings.size(); ++k) {
    Setting& s = settings[k];
    // `givenAt` may be shorter than `settings`; a setting past its end gets "", which keeps the
    // output lists the same length as their settings.
    const std::string at = k < givenAt.size() ? givenAt[k] : "";
    const std::size_t dot = s.first.find('.');
    // Only the part before the first dot is looked up. A path without a dot, or one whose first
    // part is no structure, stays whole with the type's settings.
    const auto instance = dot == std::string::npos ? m_structureAt.end() : m_structureAt.find(s.first.substr(0, dot));
    if (instance != m_structureAt.end()) {
      // "zn1.A.B" for a structure ZN1 becomes "A.B" here, and the place stored with it is its
      // index in the list as first given.
      own[instance->second].emplace_back(s.first.substr(dot + 1), s.second);
      ownGivenAt[instance->second].push_back(at);
      ownPlaces[instance->second].push_back(k);
    } else {
      rest.push_back(s);
      restAt.push_back(at);
      places.push_back(k);
    }
  }
  // Swapped only after the loop, which reads both lists by index until its end.
  settings.swap(rest);
  givenAt.swap(restAt);
  return own;
}

}  // namespace inspect
