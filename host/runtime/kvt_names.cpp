// The names and registrations of members as the process keeps them: each
// text once, shared by every member registered with it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kvt_core.h"

void KX_Containable::NameRef::Own(std::string text) {
  if (m_text && m_text->owned) {
    const_cast<NameText*>(m_text)->text = std::move(text);
    return;
  }
  auto* own = new NameText();
  own->text = std::move(text);
  own->owned = true;
  Drop();
  m_text = own;
}

// The shared names and registrations of the process, by their texts, under
// one lock. Made once and never freed: objects of any session, and objects
// that outlive the process's static storage, point to them.
struct KX_Containable::SharedTexts {
  std::mutex guard;
  std::unordered_map<std::string_view, NameText*> names;
  std::unordered_map<std::string, std::unique_ptr<Registration>> registrations;
  static SharedTexts& Get() {
    static SharedTexts* shared = new SharedTexts();
    return *shared;
  }
};

const KX_Containable::NameText* KX_Containable::SharedName(std::string_view text) {
  SharedTexts& shared = SharedTexts::Get();
  std::lock_guard<std::mutex> lock(shared.guard);
  if (auto found = shared.names.find(text); found != shared.names.end()) return found->second;
  // Held until the table keeps it: storage that runs out for its text or
  // the table's entry takes it back.
  auto made = std::make_unique<NameText>();
  made->text.assign(text.data(), text.size());
  made->hash = KX_Container::NameHashOf(made->text.c_str());
  // Keyed by the record's own text, which stays where it is.
  shared.names.emplace(std::string_view(made->text), made.get());
  return made.release();
}

KX_Containable::Naming KX_Containable::SharedNaming(const char* name, const char* description, KX_Direction direction) {
  // A type registers its members with the same texts at the same addresses
  // in every instance: the naming last found for these addresses is tried
  // first, checked against the texts themselves (an address may hold
  // another text by now).
  struct Recent {
    const char* name = nullptr;
    const char* description = nullptr;
    Naming naming{nullptr, nullptr};
    KX_Direction direction = KX_DirNone;
  };
  // Sets of four: room for the registrations the classes' scripts
  // (ScriptedNaming) do not name, the first of each object's list and those
  // of a class's first object, with few of them pushed out by others of the
  // same set. A naming keeps its place in its set: the registrations of
  // each instance come in the order of the one before, so that moving the
  // one found last to the front would have each found last in its set.
  constexpr unsigned kSetBits = 8;
  constexpr std::size_t kWays = 4;
  thread_local std::vector<Recent> recent(kWays << kSetBits);
  const std::uint64_t mixed =
      (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)) ^
       static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(description)) * 0xC2B2AE3D27D4EB4Full ^
       static_cast<std::uint64_t>(direction)) *
      0x9E3779B97F4A7C15ull;
  Recent* set = recent.data() + kWays * static_cast<std::size_t>(mixed >> (64 - kSetBits));
  for (std::size_t way = 0; way < kWays; ++way) {
    const Recent& r = set[way];
    if (r.name != name || r.description != description || r.direction != direction || !r.naming.name) continue;
    if (std::strcmp(name, r.naming.name->text.c_str()) != 0 ||
        (description && std::strcmp(description, r.naming.registration->description.c_str()) != 0))
      break;
    return r.naming;
  }
  const Naming naming{SharedName(name), SharedRegistration(description, direction)};
  // Into a free place of the set, or the place of one of the same
  // addresses whose texts have changed, else in place of the set's last.
  std::size_t way = 0;
  while (way + 1 < kWays && set[way].naming.name &&
         (set[way].name != name || set[way].description != description || set[way].direction != direction))
    ++way;
  set[way] = Recent{name, description, naming, direction};
  return naming;
}

namespace {
// Sets of four classes; a class pushed out gives its steps back. A list
// longer than any type registers is not kept past its first steps.
constexpr unsigned kScriptSetBits = 6;
constexpr std::size_t kScriptWays = 4;
constexpr std::size_t kLongestScript = 8192;
}  // namespace

// The script last used, read without the table (a run of registrations
// mostly has one owner); the table is made on the thread's first miss.
thread_local KX_Containable::Script* KX_Containable::t_lastScript = nullptr;

KX_Containable::Naming KX_Containable::ScriptedNamingMissed(const std::type_info* kind, std::size_t position,
                                                            const char* name, const char* description,
                                                            KX_Direction direction) {
  // The class's script from the table (made the last used), the naming
  // from the process's texts where the script has none for this place, or
  // another; the script then takes it.
  thread_local std::vector<Script> scripts(kScriptWays << kScriptSetBits);
  const std::uint64_t mixed =
      static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(kind)) * 0x9E3779B97F4A7C15ull;
  Script* const set = scripts.data() + kScriptWays * static_cast<std::size_t>(mixed >> (64 - kScriptSetBits));
  Script* script = nullptr;
  for (std::size_t way = 0; way < kScriptWays && !script; ++way)
    if (set[way].owner == kind) script = &set[way];
  if (script) {
    t_lastScript = script;
    if (position < script->steps.size()) {
      const Script::Step& step = script->steps[position];
      if (step.Serves(name, description, direction)) return step.naming;
    }
  }
  const Naming naming = SharedNaming(name, description, direction);
  if (position >= kLongestScript) return naming;
  if (!script) {
    // A free place of the set, else the set's last.
    std::size_t way = 0;
    while (way + 1 < kScriptWays && set[way].owner) ++way;
    script = &set[way];
    script->owner = kind;
    std::vector<Script::Step>().swap(script->steps);
    t_lastScript = script;
  }
  if (position >= script->steps.size()) script->steps.resize(position + 1);
  script->steps[position] = Script::Step{name, description, naming, direction};
  return naming;
}

const KX_Containable::Registration* KX_Containable::SharedRegistration(const char* description,
                                                                       KX_Direction direction) {
  if (!description && direction == KX_DirNone) return nullptr;
  // Keyed by the direction and whether there is a description, then its text.
  std::string key;
  key.reserve(2 + (description ? std::strlen(description) : 0));
  key += static_cast<char>(description ? 1 : 0);
  key += std::to_string(static_cast<int>(direction));
  key += ':';
  if (description) key += description;
  SharedTexts& shared = SharedTexts::Get();
  std::lock_guard<std::mutex> lock(shared.guard);
  if (auto found = shared.registrations.find(key); found != shared.registrations.end()) return found->second.get();
  // Made whole before the table keeps it: storage that runs out while its
  // description is copied leaves no entry without it.
  auto made = std::make_unique<Registration>();
  made->hasDescription = description != nullptr;
  made->description = description ? description : "";
  made->direction = direction;
  return shared.registrations.emplace(std::move(key), std::move(made)).first->second.get();
}
