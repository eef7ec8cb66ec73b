#include "kvt_core.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <utility>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_session.h"

KX_Container _kvtexpEmptyContainer;

// ---------------------------------------------------------------- objects

KX_PtrVectorObject::~KX_PtrVectorObject() = default;

unsigned long KX_PtrVectorObject::Release() {
  long left = --m_refs;
  if (left <= 0) {
    delete this;
    return 0;
  }
  return static_cast<unsigned long>(left);
}

// ---------------------------------------------------------------- containable

KX_Containable::KX_Containable(const KX_Containable&) : KX_PtrVectorObject() {}

KX_Containable::~KX_Containable() {
  if (m_registered && m_owner)
    if (auto* c = m_owner->AsContainer()) c->Forget(this);
}

std::string KX_Containable::FullName() const { return KeptFullName(); }

KX_Containable::Details& KX_Containable::MadeDetails() const {
  if (!m_details) m_details = std::make_unique<Details>();
  return *m_details;
}

namespace {
const std::string kNoText;
const std::vector<std::pair<std::string, std::string>> kNoPairs;
}  // namespace

const std::string& KX_Containable::Description() const { return m_details ? m_details->description : kNoText; }

const std::vector<std::pair<std::string, std::string>>& KX_Containable::ExternalsPairs() const {
  return m_details ? m_details->externals : kNoPairs;
}

const std::string& KX_Containable::ExternalsName() const { return m_details ? m_details->externalsName : kNoText; }

const std::string& KX_Containable::KeptFullName() const {
  // A top object's full name is its name. Below it, the name is built again
  // when this object was renamed or moved (which forgets the kept name) or
  // when the owner's naming count has moved since: the count grows with
  // every change of the owner's name or owner and every build of its full
  // name.
  const KX_Containable* owner = m_owner && m_owner != this ? m_owner : nullptr;
  if (!owner) return m_name;
  const std::string& above = owner->KeptFullName();
  std::string& kept = MadeDetails().fullName;
  if (m_fullNameKept && m_fullNameOwnerBuilt == owner->m_fullNameBuilt) return kept;
  if (above.empty()) {
    kept = m_name;
  } else {
    kept.reserve(above.size() + 1 + m_name.size());
    kept.assign(above).append(1, '.').append(m_name);
  }
  m_fullNameOwnerBuilt = owner->m_fullNameBuilt;
  ++m_fullNameBuilt;
  m_fullNameKept = true;
  return kept;
}

void KX_Containable::Renamed() {
  m_fullNameKept = false;
  ++m_fullNameBuilt;
}

void KX_Containable::SetIdentity(const std::string& name, KX_Containable* owner) {
  const std::string before = m_name;
  m_name = name;
  if (!m_registered)
    SetOwner(owner);
  else if (auto* c = m_owner->AsContainer())
    c->Rename(this, before);
  Renamed();
}

namespace {
// Counts the changes of any object's inertness (marked inert, moved under an
// owner of another inertness, left by an inert owner): an object keeps its
// inertness with the count it found it at. The count only ever tells an
// object to look again, so a change in one session costs the objects of
// another a second look, never a wrong answer.
std::atomic<unsigned long> g_inertChanges{1};
}  // namespace

bool KX_Containable::InertByChain() const {
  int depth = 0;
  for (const KX_Containable* c = this; c && depth < 64; c = c->m_owner == c ? nullptr : c->m_owner, ++depth)
    if (c->m_inert) return true;
  return false;
}

bool KX_Containable::IsInert() const {
  // The count is read before the chain: a change meanwhile is seen next time.
  const unsigned long changes = g_inertChanges.load(std::memory_order_acquire);
  if (m_inertFoundAt != changes) {
    m_inertFound = InertByChain();
    m_inertFoundAt = changes;
  }
  return m_inertFound;
}

void KX_Containable::MarkInert() {
  const bool before = IsInert();
  m_inert = true;
  if (!before) ++g_inertChanges;
}

void KX_Containable::SetOwner(KX_Containable* owner) {
  // Objects below this one change with it only when its own inertness does.
  const bool before = IsInert();
  m_owner = owner;
  const bool after = m_inert || (owner && owner != this && owner->IsInert());
  if (after != before) ++g_inertChanges;
}

void KX_Containable::ExternalsMap(const char* block) {
  if (!block && !m_details) return;
  Details& details = MadeDetails();
  details.externals.clear();
  details.externalsName.clear();
  if (!block) return;
  std::vector<std::string> names;
  for (const char* p = block; *p; p += names.back().size() + 1) names.emplace_back(p);
  if (names.size() == 1) {
    details.externalsName = names.front();
    return;
  }
  if (names.size() % 2 != 0) kvt::Diagnose("externals map of " + FullName() + " has an odd number of names");
  for (std::size_t i = 0; i + 1 < names.size(); i += 2) details.externals.emplace_back(names[i], names[i + 1]);
}

bool KX_Containable::RegisterUnder(KX_Containable* owner, const char* name, const char* description,
                                   KX_Direction direction) {
  std::string n = name ? name : "";
  if (!owner) {
    kvt::Diagnose("member \"" + n + "\" registered without an owner");
    return false;
  }
  auto* container = owner->AsContainer();
  if (!container) {
    kvt::Diagnose("member \"" + n + "\" registered under " + owner->FullName() + ", which is not a container");
    return false;
  }
  if (m_registered) {
    kvt::Diagnose("member \"" + n + "\" registered twice (already " + FullName() + ")");
    return false;
  }
  if (n.empty()) kvt::Diagnose("a member of " + owner->FullName() + " registered without a name");
  if (container->FindProperty(n.c_str()))
    kvt::Diagnose("two members named \"" + n + "\" registered under " + owner->FullName());
  if (direction != KX_DirNone && direction != KX_DirInput && direction != KX_DirOutput)
    kvt::Diagnose("member \"" + n + "\" registered with direction " + std::to_string(direction));
  m_name = std::move(n);
  m_hasDescription = description != nullptr;
  if (description || m_details) MadeDetails().description = description ? description : "";
  SetOwner(owner);
  Renamed();
  m_direction = direction;
  m_registered = true;
  container->Adopt(this);
  return true;
}

// ---------------------------------------------------------------- properties

namespace kvt {
namespace {
// The records, and the real values whose text is written only when the
// records are read (most records are never read).
struct AssignmentState {
  std::vector<AssignmentRecord> records;
  std::vector<std::pair<std::size_t, double>> realsToWrite;
};
AssignmentState& AssignmentStore() { return CurrentSession().Get<AssignmentState>(); }
}  // namespace
const std::vector<AssignmentRecord>& Assignments() {
  AssignmentState& store = AssignmentStore();
  for (const auto& [at, x] : store.realsToWrite) store.records[at].value = FormatReal(x);
  store.realsToWrite.clear();
  return store.records;
}
void ClearAssignments() {
  AssignmentStore().records.clear();
  AssignmentStore().realsToWrite.clear();
}
void RecordAssignment(const AssignmentRecord& record) { AssignmentStore().records.push_back(record); }
void RecordAssignment(AssignmentRecord&& record) { AssignmentStore().records.push_back(std::move(record)); }
// A record whose value is a real, its text written when it is read.
void RecordRealAssignment(AssignmentRecord&& record, double value) {
  AssignmentState& store = AssignmentStore();
  store.realsToWrite.emplace_back(store.records.size(), value);
  store.records.push_back(std::move(record));
}
void AnnotateLastAssignment(const std::string& note) {
  if (AssignmentStore().records.empty()) return;
  std::string& n = AssignmentStore().records.back().note;
  n += (n.empty() ? "" : "; ") + note;
}
}  // namespace kvt

KX_AssignStatus KX_VarParamProp::Assign(KX_Value* value) { return AssignAs(value, PropertyName()); }

KX_AssignStatus KX_VarParamProp::AssignAs(KX_Value* value, const char* property) {
  KX_Containable* carrier = Carrier();
  kvt::AssignmentRecord rec;
  rec.target = carrier ? carrier->KeptFullName() : std::string("?");
  rec.property = property;
  if (!value) {
    kvt::Diagnose("Assign to " + rec.target + " without a value");
    return KX_AssignRefused;
  }
  if (carrier && carrier->IsInert()) {
    // An element outside its array's index sets: nothing in the host changes.
    kvt::Diagnose("assignment (statement " + std::to_string(value->statement()) + ") to " + rec.target +
                  (rec.property.empty() ? "" : "." + rec.property) +
                  " ignored: the element is outside its array's index sets");
    return KX_AssignRefused;
  }
  rec.statement = value->statement();
  rec.form = value->FormName();
  const bool real = value->value().ValueType() == kvReal;
  if (!real) rec.value = value->value().Text();
  rec.tag = value->tag();
  rec.level = value->level();
  if (carrier && !carrier->IsRegistered() && carrier->Owner() == nullptr) {
    kvt::Diagnose("assignment (statement " + std::to_string(rec.statement) + ") to a member that is not registered: " +
                  (rec.target.empty() ? std::string("<unnamed>") : rec.target) +
                  (rec.property.empty() ? "" : "." + rec.property));
  }
  KX_AssignStatus status;
  // Which assignment wins: a higher level over a lower one; among equal
  // levels the later call.
  if (value->level() < m_level) {
    rec.note = "overridden by level " + std::to_string(m_level);
    status = KX_AssignOverridden;
  } else {
    std::string why;
    if (ApplyValue(value->value(), why)) {
      m_level = value->level();
      rec.applied = true;
      status = KX_AssignDone;
    } else {
      rec.note = why;
      kvt::Diagnose("assignment (statement " + std::to_string(rec.statement) + ") to " + rec.target +
                    (rec.property.empty() ? "" : "." + rec.property) + " refused: " + why);
      status = KX_AssignRefused;
    }
  }
  if (real)
    kvt::RecordRealAssignment(std::move(rec), value->value().Real());
  else
    kvt::RecordAssignment(std::move(rec));
  return status;
}

void KX_VarParamProp::SetCurrentValue(double) {}

bool KX_VarParamProp::ApplyValue(const RQValue&, std::string& why) {
  why = "this property cannot be assigned";
  return false;
}

// ---------------------------------------------------------------- typed members

KX_Type* KX_Type::AddProperty(KX_Containable* owner, const char* name, const char* description, KX_Direction direction,
                              bool) {
  RegisterUnder(owner, name, description, direction);
  m_dir = direction;
  return this;
}

KX_Type* KX_Type::HostPortType(KX_HostPortType code) {
  if (code != KX_HostMaterial && code != KX_HostMaterialRP && code != KX_HostHeat && code != KX_HostJacket)
    kvt::Diagnose("host port type " + std::to_string(code) + " given to " + FullName());
  if (m_hostPortGiven || !m_exported) kvt::Diagnose("port " + FullName() + " was given a second export follow-up");
  m_hostPortGiven = true;
  m_hostPortType = code;
  return this;
}

KX_Type* KX_Type::UnsetIsToBeExported() {
  if (m_hostPortGiven || !m_exported) kvt::Diagnose("port " + FullName() + " was given a second export follow-up");
  m_exported = false;
  return this;
}

int KX_Type::JacPattern(int*&, int*&, KX_EquationType**) { return 0; }

void KX_Type::ContainedObjects(std::vector<KX_Type*>&) {}

std::string KX_Type::DumpStructure() {
  std::string out = (FullName().empty() ? std::string("<unnamed>") : FullName()) + "\n";
  std::vector<KX_Type*> children;
  ContainedObjects(children);
  for (KX_Type* c : children) {
    std::string sub = c->DumpStructure();
    for (std::size_t at = 0; at < sub.size();) {
      std::size_t end = sub.find('\n', at);
      out += "  " + sub.substr(at, end - at) + "\n";
      at = end == std::string::npos ? sub.size() : end + 1;
    }
  }
  return out;
}

// ---------------------------------------------------------------- containers

KX_Container::~KX_Container() {
  // Members are destroyed with their object; they must not reach back.
  for (auto* m : m_properties) m->m_owner = nullptr, m->m_registered = false, m->Renamed();
  // Members of an inert container (or of one whose inertness was not kept
  // current) may be inert no longer.
  if (!m_properties.empty() && (m_inertFoundAt != g_inertChanges.load(std::memory_order_acquire) || m_inertFound))
    ++g_inertChanges;
}

long KX_Container::ExecuteAssignments(int, int) { return 0; }

namespace {
// A hash of a name that ignores case (FNV-1a over the upper-case bytes).
std::size_t NameHash(const char* name) {
  std::size_t h = 1469598103934665603ull & SIZE_MAX;
  for (const char* c = name; *c; ++c) {
    h ^= static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(*c)));
    h *= static_cast<std::size_t>(1099511628211ull);
  }
  return h;
}
}  // namespace

KX_Containable* KX_Container::FindProperty(const char* name) const {
  if (!name) name = "";
  // The first registered of equal names, as a walk in registration order finds.
  KX_Containable* found = nullptr;
  auto range = m_byName.equal_range(NameHash(name));
  for (auto it = range.first; it != range.second; ++it)
    if (strcasecmp(it->second->Name().c_str(), name) == 0) {
      if (!found)
        found = it->second;
      else if (std::find(m_properties.begin(), m_properties.end(), it->second) <
               std::find(m_properties.begin(), m_properties.end(), found))
        found = it->second;
    }
  return found;
}

void KX_Container::ContainedObjects(std::vector<KX_Type*>& out) {
  for (auto* m : m_properties)
    if (auto* t = m->AsType()) out.push_back(t);
}

void KX_Container::Adopt(KX_Containable* member) {
  m_properties.push_back(member);
  m_byName.emplace(NameHash(member->Name().c_str()), member);
}

void KX_Container::Forget(KX_Containable* member) {
  // Members go in the reverse of their registration (an object's members
  // are destroyed last declared first): look from the end.
  auto at = std::find(m_properties.rbegin(), m_properties.rend(), member);
  if (at != m_properties.rend()) m_properties.erase(std::next(at).base());
  Unindex(member, member->Name());
}

void KX_Container::Unindex(KX_Containable* member, const std::string& name) {
  auto range = m_byName.equal_range(NameHash(name.c_str()));
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == member) {
      m_byName.erase(it);
      break;
    }
}

void KX_Container::Rename(KX_Containable* member, const std::string& before) {
  Unindex(member, before);
  m_byName.emplace(NameHash(member->Name().c_str()), member);
}
