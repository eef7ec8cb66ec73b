#include "kvt_components.h"

#include <strings.h>

#include <atomic>
#include <cstring>
#include <map>
#include <set>

#include "kvt_diag.h"
#include "kvt_session.h"
#include "kvt_settings.h"

namespace kvt {
const char* const kDefaultComponentList = "Default";

namespace {
struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
struct Definition {
  KX_SetValue components{static_cast<unsigned short>(kvStringSet)};
  std::vector<KX_SetValue> options;
  // Options of the list's particle-size distributions, by name.
  std::map<std::string, KX_SetValue, CaseLess> distributionOptions;
  // What the members asked of it since it was first defined: its
  // component set, and the options they looked up by name (a list, or an
  // option of it, that none asks for names nothing the types use). A
  // member's list name that names it is no read of it.
  bool componentsRead = false;
  std::set<std::string, CaseLess> optionsRead;
};
// Stamps of the definitions, unique in the process: a component-list member
// that read the definitions at one stamp need not read them again until the
// stamp of its session's definitions moves (any definition or option
// changes, the definitions are forgotten, or another session is current).
std::atomic<unsigned long> g_lastStamp{0};
unsigned long NewStamp() { return ++g_lastStamp; }
struct ComponentListState {
  std::map<std::string, Definition, CaseLess> lists;
  unsigned long stamp = NewStamp();
};
// Read inline where a member asks whether its set stands (every sizing
// asks for the set, many times an object).
[[gnu::always_inline]] inline ComponentListState& ListState() { return CurrentSession().Get<ComponentListState>(); }
std::map<std::string, Definition, CaseLess>& Lists() { return ListState().lists; }
Definition NewDefinition() {
  Definition d;
  d.options.assign(KX_ComponentListOptionArray::kOptions, KX_SetValue(static_cast<unsigned short>(kvSet)));
  return d;
}
}  // namespace

void DefineComponentList(const std::string& name, const std::vector<std::string>& components) {
  const std::string refused = ListLengthRefusal("component list \"" + name + "\"", components.size(), kMostComponents);
  if (!refused.empty()) {
    Diagnose(refused + ": it is not defined");
    return;
  }
  auto it = Lists().find(name);
  if (it == Lists().end()) it = Lists().emplace(name, NewDefinition()).first;
  it->second.components = KX_StrSetValue(components);
  ListState().stamp = NewStamp();
}

std::vector<std::string> ComponentLists(bool readOnly) {
  std::vector<std::string> names;
  for (const auto& [name, definition] : Lists())
    if (!readOnly || definition.componentsRead || !definition.optionsRead.empty()) names.push_back(name);
  return names;
}

bool ComponentListComponentsRead(const std::string& list) {
  const auto it = Lists().find(list);
  return it != Lists().end() && it->second.componentsRead;
}

bool ComponentListOptionRead(const std::string& list, const std::string& option) {
  const auto it = Lists().find(list);
  return it != Lists().end() && it->second.optionsRead.count(option) != 0;
}

void NoteComponentListOptionRead(const std::string& list, const char* option) {
  const auto it = Lists().find(list);
  if (it != Lists().end()) it->second.optionsRead.emplace(option);
}

bool SetComponentListOption(const std::string& list, const std::string& option, const KX_SetValue& value) {
  auto it = Lists().find(list);
  if (it == Lists().end()) {
    Diagnose("component list \"" + list + "\" is not defined (option " + option + ")");
    return false;
  }
  const std::string refused = ListLengthRefusal("option " + option + " of component list \"" + list + "\"",
                                                static_cast<std::size_t>(value.SetSize()), kMostListOptionNames);
  if (!refused.empty()) {
    Diagnose(refused + ": it is not given");
    return false;
  }
  int k = KX_ComponentListOptionArray::OptionIndex(option.c_str());
  if (k < 0 && IsDistributionOptionName(option.c_str())) {
    it->second.distributionOptions.erase(option);
    it->second.distributionOptions.emplace(option, value);
    ListState().stamp = NewStamp();
    return true;
  }
  if (k < 0) {
    Diagnose("component list \"" + list + "\" has no option \"" + option + "\"");
    return false;
  }
  it->second.options[static_cast<std::size_t>(k)] = value;
  ListState().stamp = NewStamp();
  return true;
}

void ClearComponentLists() {
  Lists().clear();
  ListState().stamp = NewStamp();
}

namespace {
bool EndsWithCI(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() > n && strcasecmp(s.c_str() + (s.size() - n), tail) == 0;
}
}  // namespace

bool IsDistributionOptionName(const char* name) {
  if (!name) return false;
  const std::string s(name);
  if (EndsWithCI(s, "_PSDNAME") || EndsWithCI(s, "_INTERVALS")) return true;
  // D_SIZEOFINTERVAL_n with n a decimal number.
  static const char kBound[] = "_SIZEOFINTERVAL_";
  const std::size_t n = sizeof kBound - 1;
  for (std::size_t at = 1; at + n < s.size(); ++at) {
    if (strncasecmp(s.c_str() + at, kBound, n) != 0) continue;
    for (std::size_t d = at + n; d < s.size(); ++d)
      if (s[d] < '0' || s[d] > '9') return false;
    return true;
  }
  return false;
}
}  // namespace kvt

// ---------------------------------------------------------------- options

const char* const KX_ComponentListOptionArray::kOptionNames[kOptions] = {
    "SEGMENTS", "CHEMISTRY", "TRUE-COMP", "POLYMER", "POLY-ATT",
    "SITES",    "CATA-ATT",  "CATALYST",  "KBASE",   "SUBSTREAM-NAMES"};

KX_ComponentListOptionArray::KX_ComponentListOptionArray() {
  for (int k = 0; k < kOptions; ++k) m_options[k].m_name = kOptionNames[k];
}

bool KX_ComponentListOptionArray::CaseLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

int KX_ComponentListOptionArray::OptionIndex(const char* name) {
  for (int k = 0; k < kOptions; ++k)
    if (RQValue::CompareCI(name, kOptionNames[k]) == 0) return k;
  return -1;
}

KX_ComponentListOption& KX_ComponentListOptionArray::operator()(const char* name) {
  int k = OptionIndex(name);
  if (k >= 0) {
    kvt::NoteComponentListOptionRead(m_list, name);
    return m_options[k];
  }
  if (kvt::IsDistributionOptionName(name)) {
    kvt::NoteComponentListOptionRead(m_list, name);
    // A distribution the list does not define has no value.
    auto found = m_distribution.find(name);
    if (found != m_distribution.end()) return found->second;
    m_unknown.m_name = name;
    m_unknown.m_value = KX_SetValue(static_cast<unsigned short>(kvSet));
    return m_unknown;
  }
  kvt::Diagnose(std::string("component list option \"") + (name ? name : "") + "\" does not exist");
  m_unknown.m_name = name ? name : "";
  m_unknown.m_value = KX_SetValue(static_cast<unsigned short>(kvSet));
  return m_unknown;
}

// ---------------------------------------------------------------- KX_COMPONENTLISTNAME

void KX_COMPONENTLISTNAME::NameSet::Put(const RQValue& value) {
  std::string why;
  if (!KX_STRINGSET::ApplyValue(value, why)) kvt::Diagnose("component set of " + FullName() + " refused: " + why);
  m_assigned = false;
}

bool KX_COMPONENTLISTNAME::NameSet::ApplyValue(const RQValue& value, std::string& why) {
  // Assigned from outside: the next read fills it from the definition again.
  m_assigned = true;
  return KX_STRINGSET::ApplyValue(value, why);
}

namespace {
const KX_Containable::FixedName& ComponentsName() {
  static const KX_Containable::FixedName name("COMPONENTS");
  return name;
}
}  // namespace

KX_COMPONENTLISTNAME::KX_COMPONENTLISTNAME() : KX_STRINGPARAMETER(false) {
  m_components.SetIdentity(ComponentsName(), this);
  InitializeSystemAttributes();
}

KX_COMPONENTLISTNAME::KX_COMPONENTLISTNAME(const KX_COMPONENTLISTNAME& other) : KX_STRINGPARAMETER(other) {
  m_components.SetIdentity(ComponentsName(), this);
}

KX_COMPONENTLISTNAME& KX_COMPONENTLISTNAME::operator=(const KX_COMPONENTLISTNAME& other) {
  KX_STRINGPARAMETER::operator=(other);
  Refresh();
  return *this;
}

const char* KX_COMPONENTLISTNAME::KX_ContainerId() { return "Parameter COMPONENTLISTNAME\tV10"; }

const KX_Value& KX_COMPONENTLISTNAME::KX_DefaultVALUE() const {
  static const KX_Value name(kvt::kDefaultComponentList, 0u);
  return name;
}

// Inline in Components and Options, which every sizing asks many times an
// object: while the text is the one the read left, the stamp and the set's
// flags, side by side, say all.
[[gnu::always_inline]] inline bool KX_COMPONENTLISTNAME::Fresh() {
  if (m_refreshedAt != kvt::ListState().stamp || m_components.m_assigned) return false;
  if (!m_components.m_textHeld) return true;
  // A text held since: the name read last is a copy of the value's text,
  // which holds no NUL, compared as texts without a count of the value's
  // length first; the same name stands as read.
  const char* now = v();
  const char* then = m_refreshedFor.c_str();
  if (then[0] != now[0] || std::strcmp(then, now) != 0) return false;
  m_components.m_textHeld = false;
  return true;
}

void KX_COMPONENTLISTNAME::Refresh() {
  auto& lists = kvt::Lists();
  auto it = lists.find(v());
  // A read that would diagnose again is never spared.
  m_refreshedAt = 0;
  m_components.m_readNoted = false;
  if (it == lists.end()) {
    // An undefined default list has no components; another undefined name
    // is a fault of the flowsheet.
    if (RQValue::CompareCI(v(), kvt::kDefaultComponentList) != 0)
      kvt::Diagnose("component list \"" + std::string(v()) + "\" of " + FullName() + " is not defined");
    else
      Refreshed();
    m_components.Put(KX_SetValue(static_cast<unsigned short>(kvStringSet)));
    FillOptions();
    return;
  }
  m_components.Put(it->second.components);
  FillOptions();
  Refreshed();
}

void KX_COMPONENTLISTNAME::FillOptions() {
  if (!m_options) return;
  KX_ComponentListOptionArray& options = *m_options;
  auto& lists = kvt::Lists();
  auto it = lists.find(v());
  options.m_list = v();
  options.m_distribution.clear();
  if (it == lists.end()) {
    for (auto& o : options.m_options) o.m_value = KX_SetValue(static_cast<unsigned short>(kvSet));
    return;
  }
  for (const auto& d : it->second.distributionOptions) {
    KX_ComponentListOption& o = options.m_distribution[d.first];
    o.m_name = d.first;
    o.m_value = d.second;
  }
  for (int k = 0; k < KX_ComponentListOptionArray::kOptions; ++k)
    options.m_options[k].m_value = it->second.options[static_cast<std::size_t>(k)];
}

void KX_COMPONENTLISTNAME::Refreshed() {
  m_refreshedAt = kvt::ListState().stamp;
  m_refreshedFor = v();
  m_components.m_textHeld = false;
}

KX_STRINGSET& KX_COMPONENTLISTNAME::Components() {
  if (!Fresh()) Refresh();
  if (!m_components.m_readNoted) NoteComponentsRead();
  return m_components;
}

void KX_COMPONENTLISTNAME::NoteComponentsRead() {
  const auto it = kvt::Lists().find(v());
  if (it != kvt::Lists().end()) it->second.componentsRead = true;
  m_components.m_readNoted = true;
}

KX_ComponentListOptionArray& KX_COMPONENTLISTNAME::Options() {
  if (!m_options) {
    m_options.reset(new KX_ComponentListOptionArray);
    // The set was read as the definitions stand: the options are read to
    // match it (else the read below reads both).
    if (Fresh()) FillOptions();
  }
  if (!Fresh()) Refresh();
  return *m_options;
}

bool KX_COMPONENTLISTNAME::ApplyValue(const RQValue& value, std::string& why) {
  if (!KX_STRINGPARAMETER::ApplyValue(value, why)) return false;
  Refresh();
  return true;
}

namespace {
// The lists of the session's property calls in progress, innermost last.
struct PropertyCalls {
  std::vector<KX_COMPONENTLISTNAME*> lists;
};
std::vector<KX_COMPONENTLISTNAME*>& CallsInProgress() { return kvt::CurrentSession().Get<PropertyCalls>().lists; }
}  // namespace

KX_COMPONENTLISTNAME* kvt::ActivePropertiesList() {
  return CallsInProgress().empty() ? nullptr : CallsInProgress().back();
}

void KX_COMPONENTLISTNAME::BeginPropertiesCall() {
  ++m_depth;
  ++m_calls;
  CallsInProgress().push_back(this);
}

void KX_COMPONENTLISTNAME::EndPropertiesCall() {
  if (m_depth == 0) {
    kvt::Diagnose("EndPropertiesCall on " + FullName() + " without BeginPropertiesCall");
    return;
  }
  --m_depth;
  auto& calls = CallsInProgress();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (*it == this) {
      calls.erase(std::next(it).base());
      break;
    }
}

std::vector<std::string> KX_COMPONENTLISTNAME::ComponentNames() {
  std::vector<std::string> names;
  KX_StringSetIter it(Components().v());
  while (it.Next()) names.push_back(it.String());
  return names;
}
