#include "kvt_core.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <utility>

#include "kvt_arrays.h"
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

namespace {
// Live objects marked inert themselves. Inertness only comes down an owner
// chain from one of them, so while there are none nothing is inert, and no
// object has to be read to say so (the host asks for every equation leaf and
// assignment, and in a large problem that read is mostly a miss of the cache).
std::atomic<long> g_markedInert{0};

// Counts the changes of any object's name or owner: a kept full name found
// good at the count that stands now is good still, whichever owners it was
// built from (a full name changes only with a name or owner above it).
// Counted across sessions: a change in one costs the names of another a
// look up their owners, never a wrong name.
std::atomic<unsigned long> g_namingChanges{1};

// The full name into a string that holds its last one (its room reused).
void JoinFullName(const std::string& above, const std::string& name, std::string& out) {
  out.resize(KX_Containable::FullNameLength(above, name));
  KX_Containable::WriteFullName(above, name, &out[0]);
}

// The same as a new string, made at its length at once (one allocation and
// two copies).
std::string JoinedFullName(const std::string& above, const std::string& name) {
  std::string out(KX_Containable::FullNameLength(above, name), '.');
  KX_Containable::WriteFullName(above, name, &out[0]);
  return out;
}
}  // namespace

// A copy is a fresh object: unregistered, of no kind until its classes'
// constructors record theirs.
KX_Containable::KX_Containable(const KX_Containable&) : KX_Containable() {}

// Most objects (the properties of members) were never registered.
KX_Containable::~KX_Containable() {
  if (m_registered) LeaveOwner();
  if (m_inert) --g_markedInert;
}

void KX_Containable::LeaveOwner() {
  KX_Containable* owner = Owner();
  if (m_registered && owner)
    if (auto* c = owner->AsContainer()) {
      // Mostly the last of the owner's members (they go in the reverse of
      // their registration): it drops from the end here (Forget says why
      // the name index is left as it stands).
      if (!c->m_properties.empty() && c->m_properties.back() == this)
        c->m_properties.pop_back();
      else
        c->Forget(this);
    }
  m_registered = false;
}

// Built from the owner's kept name: what this object would keep is the same
// string, and an object asked for its name by value is mostly asked once (the
// solver's result names every variable), so nothing is kept for it and its
// details are neither made nor read.
std::string KX_Containable::FullName() const {
  const KX_Containable* owner = Owner() != this ? Owner() : nullptr;
  if (!owner) return Name();
  return JoinedFullName(owner->KeptFullName(), Name());
}

KX_Containable::Details& KX_Containable::MadeDetails() const {
  // Only an object with a place is named, registered, mapped or owned; what
  // would be kept for one without a place (no caller asks) is kept nowhere.
  if (!m_placeAt) {
    thread_local Details nowhere;
    nowhere = Details();
    return nowhere;
  }
  std::unique_ptr<Details>& details = PlaceAt()->details;
  if (!details) details = std::make_unique<Details>();
  return *details;
}

namespace {
const std::string kNoText;
const std::vector<std::pair<std::string, std::string>> kNoPairs;

// A hash of a name that ignores case (FNV-1a over the bytes folded to upper
// case as the C locale folds them, the locale every name is compared in);
// gives the name's length too, when asked.
std::size_t NameHash(const char* name, std::size_t* length = nullptr) {
  std::size_t h = 1469598103934665603ull & SIZE_MAX;
  const char* c = name;
  for (; *c; ++c) {
    unsigned char b = static_cast<unsigned char>(*c);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - ('a' - 'A'));
    h ^= b;
    h *= static_cast<std::size_t>(1099511628211ull);
  }
  if (length) *length = static_cast<std::size_t>(c - name);
  return h;
}
}  // namespace

const std::string& KX_Containable::Name() const {
  if (m_typed) return static_cast<const KX_Type*>(this)->m_name;
  const Details* details = DetailsKept();
  return details ? details->name : kNoText;
}

std::string& KX_Containable::NameStore() {
  if (m_typed) return static_cast<KX_Type*>(this)->m_name;
  return MadeDetails().name;
}

std::uint32_t& KX_Containable::NameHashStore() {
  if (m_typed) return static_cast<KX_Type*>(this)->m_nameHash;
  return MadeDetails().nameHash;
}

const KX_Containable::Registration* KX_Containable::RegistrationKept() const {
  if (m_typed) return static_cast<const KX_Type*>(this)->m_registration;
  const Details* details = DetailsKept();
  return details ? details->registration : nullptr;
}

const KX_Containable::Registration* KX_Containable::SharedRegistration(const char* description,
                                                                       KX_Direction direction) {
  if (!description && direction == KX_DirNone) return nullptr;
  // A type registers its members with the same texts in every instance: the
  // record last found for a text at this address is tried first, checked
  // against the text itself (the address may hold another text by now).
  struct Recent {
    const char* text = nullptr;
    KX_Direction direction = KX_DirNone;
    const Registration* registration = nullptr;
  };
  // Room for the few hundred texts of a large type's members.
  constexpr std::size_t kRecent = 4096;
  thread_local std::vector<Recent> recent(kRecent);
  Recent& slot =
      recent[((reinterpret_cast<std::uintptr_t>(description) >> 3) ^ static_cast<unsigned>(direction)) & (kRecent - 1)];
  if (slot.registration && slot.text == description && slot.direction == direction &&
      (!description || std::strcmp(description, slot.registration->description.c_str()) == 0))
    return slot.registration;
  // Keyed by the direction and whether there is a description, then its text.
  std::string key;
  key.reserve(2 + (description ? std::strlen(description) : 0));
  key += static_cast<char>(description ? 1 : 0);
  key += std::to_string(static_cast<int>(direction));
  key += ':';
  if (description) key += description;
  static std::mutex guard;
  static std::unordered_map<std::string, std::unique_ptr<Registration>> shared;
  std::lock_guard<std::mutex> lock(guard);
  std::unique_ptr<Registration>& kept = shared[key];
  if (!kept) {
    kept = std::make_unique<Registration>();
    kept->hasDescription = description != nullptr;
    kept->description = description ? description : "";
    kept->direction = direction;
  }
  slot.text = description;
  slot.direction = direction;
  slot.registration = kept.get();
  return kept.get();
}

const std::string& KX_Containable::Description() const {
  const Registration* r = RegistrationKept();
  return r ? r->description : kNoText;
}

bool KX_Containable::HasDescription() const {
  const Registration* r = RegistrationKept();
  return r && r->hasDescription;
}

KX_Direction KX_Containable::RegisteredDirection() const {
  const Registration* r = RegistrationKept();
  return r ? r->direction : KX_DirNone;
}

const std::vector<std::pair<std::string, std::string>>& KX_Containable::ExternalsPairs() const {
  const Details* details = DetailsKept();
  return details ? details->externals : kNoPairs;
}

const std::string& KX_Containable::ExternalsName() const {
  const Details* details = DetailsKept();
  return details ? details->externalsName : kNoText;
}

const std::string& KX_Containable::KeptFullName() const {
  // A top object's full name is its name. Below it, the name is built again
  // when this object was renamed or moved (which forgets the kept name) or
  // when the owner's naming count has moved since: the count grows with
  // every change of the owner's name or owner and every build of its full
  // name.
  // The count lives in the details, which an owner has from the first build
  // on it: a change of its name or owner before that concerns no one.
  // While no object anywhere has been renamed or moved since the kept name
  // was last found good, it stands without that walk up the owners.
  const KX_Containable* owner = Owner() != this ? Owner() : nullptr;
  if (!owner) return Name();
  const unsigned long now = g_namingChanges.load(std::memory_order_acquire);
  if (const Details* kept = DetailsKept(); kept && kept->fullNameKept && kept->fullNameFoundAt == now)
    return kept->fullName;
  const std::string& above = owner->KeptFullName();
  const unsigned long ownerBuilt = owner->MadeDetails().fullNameBuilt;
  Details& d = MadeDetails();
  d.fullNameFoundAt = now;
  if (d.fullNameKept && d.fullNameOwnerBuilt == ownerBuilt) return d.fullName;
  JoinFullName(above, Name(), d.fullName);
  d.fullNameOwnerBuilt = ownerBuilt;
  ++d.fullNameBuilt;
  d.fullNameKept = true;
  return d.fullName;
}

void KX_Containable::ForgetKeptName() {
  Details* details = DetailsKept();
  if (!details) return;
  details->fullNameKept = false;
  ++details->fullNameBuilt;
}

void KX_Containable::Renamed() {
  g_namingChanges.fetch_add(1, std::memory_order_acq_rel);
  ForgetKeptName();
}

void KX_Containable::SetIdentity(std::string name, KX_Containable* owner) {
  if (!m_placeAt) {
    kvt::Diagnose("a property of a member was given a name of its own, \"" + name +
                  "\": it is named by the member it belongs to");
    return;
  }
  if (!m_registered) {
    NameStore() = std::move(name);
    SetOwner(owner);
  } else if (auto* c = Owner()->AsContainer()) {
    c->Rename(this, std::move(name));
  } else {
    NameStore() = std::move(name);
  }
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
  for (const KX_Containable* c = this; c && depth < 64; c = c->Owner() == c ? nullptr : c->Owner(), ++depth)
    if (c->m_inert) return true;
  return false;
}

bool KX_Containable::IsInert() const {
  // An object marked inert is inert whatever its owners (and keeps no count).
  if (m_inert) return true;
  // Marking the first inert object changes the count below, so what an
  // object kept before that is found again.
  // An object without a place has no owner to be inert through.
  if (!m_placeAt || g_markedInert.load(std::memory_order_acquire) == 0) return false;
  // The count is read before the chain: a change meanwhile is seen next time.
  const unsigned long changes = g_inertChanges.load(std::memory_order_acquire);
  Place* place = PlaceAt();
  if (place->inertFoundAt != changes) {
    m_inertFound = InertByChain();
    place->inertFoundAt = changes;
  }
  return m_inertFound;
}

void KX_Containable::MarkInert() {
  const bool before = IsInert();
  if (!m_inert) ++g_markedInert;
  m_inert = true;
  // No model has reported it as a leaf under what it is marked for now.
  if (m_placeAt) PlaceAt()->inertFoundAt = 0;
  if (!before) ++g_inertChanges;
}

void KX_Containable::SetOwner(KX_Containable* owner) {
  // Objects below this one change with it only when its own inertness does.
  if (!m_placeAt) return;
  const bool before = IsInert();
  if (PlaceAt()->owner != owner) g_namingChanges.fetch_add(1, std::memory_order_acq_rel);
  PlaceAt()->owner = owner;
  const bool after = m_inert || (owner && owner != this && owner->IsInert());
  if (after != before) ++g_inertChanges;
}

void KX_Containable::ExternalsMap(const char* block) {
  if (!m_placeAt || (!block && !DetailsKept())) return;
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
  if (!name) name = "";
  // The name as diagnostics quote it (only they need it as a string).
  auto n = [name] { return std::string(name); };
  if (!owner) {
    kvt::Diagnose("member \"" + n() + "\" registered without an owner");
    return false;
  }
  auto* container = owner->AsContainer();
  if (!container) {
    kvt::Diagnose("member \"" + n() + "\" registered under " + owner->FullName() + ", which is not a container");
    return false;
  }
  if (m_registered) {
    kvt::Diagnose("member \"" + n() + "\" registered twice (already " + FullName() + ")");
    return false;
  }
  if (!m_placeAt) {
    kvt::Diagnose("member \"" + n() + "\" registered under " + owner->FullName() +
                  ", which a property of a member never is");
    return false;
  }
  if (!*name) kvt::Diagnose("a member of " + owner->FullName() + " registered without a name");
  std::size_t length = 0;
  const std::size_t hash = NameHash(name, &length);
  if (container->Find(name, hash))
    kvt::Diagnose("two members named \"" + n() + "\" registered under " + owner->FullName());
  if (direction != KX_DirNone && direction != KX_DirInput && direction != KX_DirOutput)
    kvt::Diagnose("member \"" + n() + "\" registered with direction " + std::to_string(direction));
  NameStore().assign(name, length);
  NameHashStore() = static_cast<std::uint32_t>(hash);
  const Registration* registration = SharedRegistration(description, direction);
  if (m_typed)
    static_cast<KX_Type*>(this)->m_registration = registration;
  else if (registration || DetailsKept())
    MadeDetails().registration = registration;
  SetOwner(owner);
  Renamed();
  // Registered before it is adopted: should the owner's lists fail to grow,
  // the member still leaves them cleanly when it goes.
  m_registered = true;
  container->Adopt(this, hash);
  return true;
}

// ---------------------------------------------------------------- properties

namespace kvt {
namespace {
// The records as kept until they are read: their texts lie end to end in one
// buffer and a real value is kept as a number, so that recording an
// assignment allocates nothing of its own (most records are never read).
// Reading the records writes out those not written yet, in order; the kept
// form stays until the records are cleared.
struct TextSpan {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};
struct PendingRecord {
  int statement = 0;
  unsigned tag = 0;
  int level = 0;
  bool applied = false;
  // What the value is kept as, in value: a text (its span), a real (the
  // number, its text written when it is read), a set (the index of the
  // value among the round's sets, which share the set's elements: a set
  // assigned again and again, as a multiport's names are for each
  // connection, costs no text of its whole each time), or an integer, a
  // logical value or a specification code (the number, its text written
  // when it is read).
  enum class Kept : unsigned char { Text, Real, Set, Integer, Logical, Spec };
  Kept kept = Kept::Text;
  // Whether the value form is one of the runtime's own names (form.name),
  // which live as long as the program, or a text (form.text).
  bool formNamed = false;
  TextSpan target, property, note;
  union Value {
    TextSpan text;
    double real;
    std::uint32_t set;
    int integer;
    Value() : text() {}
  } value;
  union Form {
    const char* name;
    TextSpan text;
    Form() : text() {}
  } form;
  bool Real() const { return kept == Kept::Real; }
  bool Set() const { return kept == Kept::Set; }
  bool Scalar() const { return kept == Kept::Integer || kept == Kept::Logical || kept == Kept::Spec; }
  // The readable text of a value kept as a number.
  std::string ScalarText() const {
    const int n = value.integer;
    return (kept == Kept::Integer   ? RQValue::OfInteger(n)
            : kept == Kept::Logical ? RQValue::OfLogical(n != 0)
                                    : RQValue::OfSpec(n))
        .Text();
  }
};
// The texts of one round's records, end to end: room is added by doubling
// and never filled before it is written, and an empty text costs nothing.
class TextBuffer {
 public:
  std::size_t size() const { return m_size; }
  const char* data() const { return m_data.get(); }
  void clear() { m_size = 0; }
  void reserve(std::size_t room) {
    if (room > m_room) Regrow(room);
  }
  // Room for `more` bytes at the end, where the caller writes them.
  char* Extend(std::size_t more) {
    if (m_size + more > m_room) Regrow(std::max(2 * m_room, m_size + more));
    char* at = m_data.get() + m_size;
    m_size += more;
    return at;
  }
  void append(const char* text, std::size_t size) {
    if (size) std::memcpy(Extend(size), text, size);
  }
  void append(const std::string& text) { append(text.data(), text.size()); }

 private:
  void Regrow(std::size_t room) {
    std::unique_ptr<char[]> grown(new char[room]);
    if (m_size) std::memcpy(grown.get(), m_data.get(), m_size);
    m_data = std::move(grown);
    m_room = room;
  }
  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_room = 0;
};
// One round's records in their kept form.
struct RoundRecords {
  std::vector<PendingRecord> records;
  std::vector<RQValue::HeldElements> sets;
  TextBuffer texts;

  void Clear() {
    records.clear();
    sets.clear();
    texts.clear();
  }
  TextSpan Keep(const char* text, std::size_t size) {
    TextSpan span{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(size)};
    texts.append(text, size);
    return span;
  }
  TextSpan Keep(const std::string& text) { return Keep(text.data(), text.size()); }
  // A member's full name joined from its owner's full name and its own.
  TextSpan KeepJoined(std::string_view above, std::string_view name) {
    const std::size_t size = KX_Containable::FullNameLength(above, name);
    TextSpan span{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(size)};
    KX_Containable::WriteFullName(above, name, texts.Extend(size));
    return span;
  }
  std::string Text(TextSpan span) const { return std::string(At(span), span.size); }
  const char* At(TextSpan span) const { return texts.data() + span.at; }
};
struct AssignmentState {
  RoundRecords round;                     // every record since the round began
  std::vector<AssignmentRecord> records;  // the first of them, written out
  // The round before, which each record of this round is compared with as
  // it is recorded (the record at the same place): whether the round
  // assigned what the one before did is then known when it ends, without a
  // pass over its records.
  RoundRecords before;
  bool differs = false;

  bool SameText(TextSpan a, const RoundRecords& other, TextSpan b) const {
    return a.size == b.size && std::memcmp(round.At(a), other.At(b), a.size) == 0;
  }
  bool SameForm(const PendingRecord& a, const PendingRecord& b) const {
    if (a.formNamed && b.formNamed) return a.form.name == b.form.name || std::strcmp(a.form.name, b.form.name) == 0;
    const char* x = a.formNamed ? a.form.name : round.At(a.form.text);
    const char* y = b.formNamed ? b.form.name : before.At(b.form.text);
    const std::size_t n = a.formNamed ? std::strlen(a.form.name) : a.form.text.size;
    const std::size_t m = b.formNamed ? std::strlen(b.form.name) : b.form.text.size;
    return n == m && std::memcmp(x, y, n) == 0;
  }
  // Whether two records name the same member and property and give it the
  // same value (a set the same elements) with the same form, level and
  // outcome; their tags and notes are not compared.
  bool Same(const PendingRecord& a, const PendingRecord& b) const {
    if (a.statement != b.statement || a.level != b.level || a.applied != b.applied || a.kept != b.kept) return false;
    if (!SameText(a.target, before, b.target) || !SameText(a.property, before, b.property) || !SameForm(a, b))
      return false;
    if (a.Real()) return std::memcmp(&a.value.real, &b.value.real, sizeof a.value.real) == 0;
    if (a.Scalar()) return a.value.integer == b.value.integer;
    if (!a.Set()) return SameText(a.value.text, before, b.value.text);
    const RQValue::HeldElements& x = round.sets[a.value.set];
    const RQValue::HeldElements& y = before.sets[b.value.set];
    // Copies of one set share its elements.
    if (x.Shares(y)) return true;
    return x.Strings() == y.Strings() && x.Integers() == y.Integers();
  }
  // Compares the record just completed with the one at its place in the
  // round before.
  void Compare() {
    if (differs) return;
    const std::size_t at = round.records.size() - 1;
    differs = at >= before.records.size() || !Same(round.records[at], before.records[at]);
  }
};
AssignmentState& AssignmentStore() { return CurrentSession().Get<AssignmentState>(); }
// A record of the round in its written form.
AssignmentRecord WrittenOut(const RoundRecords& round, const PendingRecord& p) {
  AssignmentRecord r;
  r.statement = p.statement;
  r.target = round.Text(p.target);
  r.property = round.Text(p.property);
  r.form = p.formNamed ? std::string(p.form.name) : round.Text(p.form.text);
  r.value = p.Real()     ? FormatReal(p.value.real)
            : p.Set()    ? round.sets[p.value.set].Text()
            : p.Scalar() ? p.ScalarText()
                         : round.Text(p.value.text);
  r.tag = p.tag;
  r.level = p.level;
  r.applied = p.applied;
  r.note = round.Text(p.note);
  return r;
}
}  // namespace
const std::vector<AssignmentRecord>& Assignments() {
  AssignmentState& store = AssignmentStore();
  const RoundRecords& round = store.round;
  store.records.reserve(round.records.size());
  for (std::size_t k = store.records.size(); k < round.records.size(); ++k)
    store.records.push_back(WrittenOut(round, round.records[k]));
  return store.records;
}
std::size_t AssignmentCount() { return AssignmentStore().round.records.size(); }
AssignmentRecord AssignmentAt(std::size_t index) {
  const RoundRecords& round = AssignmentStore().round;
  return WrittenOut(round, round.records.at(index));
}
bool RecordedBeforeLast(const std::string& target, const std::string& note) {
  // Read in the kept form: the records are not written out for it.
  const AssignmentState& store = AssignmentStore();
  const RoundRecords& round = store.round;
  const auto same = [&](TextSpan span, const std::string& text) {
    return span.size == text.size() && std::memcmp(round.At(span), text.data(), text.size()) == 0;
  };
  for (std::size_t k = round.records.size(); k-- > 1;)
    if (same(round.records[k - 1].note, note) && same(round.records[k - 1].target, target)) return true;
  return false;
}
void ClearAssignments() {
  AssignmentState& store = AssignmentStore();
  store.records.clear();
  store.round.Clear();
  store.before = RoundRecords();
  store.differs = false;
}
void StartAssignmentRound() {
  AssignmentState& store = AssignmentStore();
  // The round so far becomes the round before (the storage of the one before
  // it is returned), and the new round takes room at once for as much as
  // the one just ended recorded: each round has storage of its own, so that
  // it allocates alike whatever the rounds before it left.
  store.before = std::move(store.round);
  store.round = RoundRecords();
  store.round.records.reserve(store.before.records.size());
  store.round.sets.reserve(store.before.sets.size());
  store.round.texts.reserve(store.before.texts.size());
  store.records.clear();
  store.differs = false;
}
bool AssignmentRoundChanged() {
  const AssignmentState& store = AssignmentStore();
  return store.differs || store.round.records.size() != store.before.records.size();
}
void EndAssignmentRounds() {
  AssignmentState& store = AssignmentStore();
  store.before = RoundRecords();
  store.differs = false;
}
namespace {
// Starts a record with what every kind of record has: statement, tag,
// level, outcome, target and property. The caller keeps form and value, then
// the note last, so that a later note can grow at the buffer's end, and
// then compares the record with the round before's.
PendingRecord& StartRecord(AssignmentState& store, int statement, unsigned tag, int level, bool applied,
                           std::string_view above, std::string_view target, const char* property,
                           std::size_t propertySize) {
  RoundRecords& round = store.round;
  round.records.emplace_back();
  PendingRecord& p = round.records.back();
  p.statement = statement;
  p.tag = tag;
  p.level = level;
  p.applied = applied;
  p.target = round.KeepJoined(above, target);
  p.property = round.Keep(property, propertySize);
  return p;
}
}  // namespace
void RecordAssignment(const AssignmentRecord& record) {
  AssignmentState& store = AssignmentStore();
  PendingRecord& p = StartRecord(store, record.statement, record.tag, record.level, record.applied, {}, record.target,
                                 record.property.data(), record.property.size());
  p.form.text = store.round.Keep(record.form);
  p.value.text = store.round.Keep(record.value);
  p.note = store.round.Keep(record.note);
  store.Compare();
}
void RecordAssignment(AssignmentRecord&& record) { RecordAssignment(static_cast<const AssignmentRecord&>(record)); }
// A record whose value is a real, its text written when it is read.
void RecordRealAssignment(AssignmentRecord&& record, double value) {
  AssignmentState& store = AssignmentStore();
  PendingRecord& p = StartRecord(store, record.statement, record.tag, record.level, record.applied, {}, record.target,
                                 record.property.data(), record.property.size());
  p.form.text = store.round.Keep(record.form);
  p.kept = PendingRecord::Kept::Real;
  p.value.real = value;
  p.note = store.round.Keep(record.note);
  store.Compare();
}
void AnnotateLastAssignment(const std::string& note) {
  AssignmentState& store = AssignmentStore();
  RoundRecords& round = store.round;
  if (round.records.empty()) return;
  // The note grows at the buffer's end: a note is copied there first unless
  // it already ends the buffer.
  TextSpan& n = round.records.back().note;
  if (n.size > 0 && n.at + n.size != round.texts.size()) n = round.Keep(round.Text(n));
  if (n.size == 0) n.at = static_cast<std::uint32_t>(round.texts.size());
  if (n.size > 0) round.texts.append("; ", 2);
  round.texts.append(note);
  n.size = static_cast<std::uint32_t>(round.texts.size() - n.at);
  // Written out already: the written record takes the note too.
  if (store.records.size() == round.records.size()) store.records.back().note = round.Text(n);
}

namespace {
// Records one Assign call: the target's full name (joined from its owner's
// kept full name and its own name, so that a member assigned keeps no full
// name of its own), the property, the value (a real as a number, written out
// when the records are read) and the outcome.
void RecordAssignCall(std::string_view above, std::string_view target, const char* property, const KX_Value& value,
                      bool applied, const std::string& note) {
  AssignmentState& store = AssignmentStore();
  PendingRecord& p = StartRecord(store, value.statement(), value.tag(), value.level(), applied, above, target, property,
                                 std::strlen(property));
  p.formNamed = true;
  p.form.name = value.FormName();
  RoundRecords& round = store.round;
  if (value.value().ValueType() == kvReal) {
    p.kept = PendingRecord::Kept::Real;
    p.value.real = value.value().Real();
  } else if (value.value().IsSet()) {
    // The set first: a record never names a set that is not there.
    round.sets.push_back(value.value().HoldElements());
    p.kept = PendingRecord::Kept::Set;
    p.value.set = static_cast<std::uint32_t>(round.sets.size() - 1);
  } else if (const unsigned short type = value.value().ValueType();
             type == kvInteger || type == kvLogical || type == kvSpec) {
    p.kept = type == kvInteger   ? PendingRecord::Kept::Integer
             : type == kvLogical ? PendingRecord::Kept::Logical
                                 : PendingRecord::Kept::Spec;
    p.value.integer = value.value().Integer();
  } else {
    p.value.text = round.Keep(value.value().Text());
  }
  p.note = round.Keep(note);
  store.Compare();
}
}  // namespace
}  // namespace kvt

KX_AssignStatus KX_VarParamProp::Assign(KX_Value* value) { return AssignAs(value, PropertyName()); }

KX_AssignStatus KX_VarParamProp::AssignAs(KX_Value* value, const char* property) {
  KX_Containable* carrier = Carrier();
  // The target's full name in two parts, its owner's kept full name and its
  // own name, as KeptFullName joins them; joined only where it is written.
  const KX_Containable* owner = carrier && carrier->Owner() != carrier ? carrier->Owner() : nullptr;
  const std::string_view above = owner ? std::string_view(owner->KeptFullName()) : std::string_view();
  const std::string_view name = carrier ? std::string_view(carrier->Name()) : std::string_view("?");
  const auto targetText = [&] {
    std::string text(KX_Containable::FullNameLength(above, name), '.');
    KX_Containable::WriteFullName(above, name, &text[0]);
    return text;
  };
  if (!property) property = "";
  // "TARGET" or "TARGET.PROPERTY", for diagnostics.
  auto named = [&] {
    const std::string target = targetText();
    return (target.empty() ? std::string("<unnamed>") : target) +
           (*property ? std::string(".") + property : std::string());
  };
  if (!value) {
    kvt::Diagnose("Assign to " + targetText() + " without a value");
    return KX_AssignRefused;
  }
  if (value->value().IsSet() && !value->value().RefusedRange().empty()) {
    // A size past what a set may have (a mistyped size): the drive stops
    // here, before the elements and equations it would call for.
    throw kvt::LimitExceeded("set " + named() + " (statement " + std::to_string(value->statement()) +
                             "): " + value->value().RefusedRange() + ": the drive stops before its elements are made");
  }
  if (carrier && carrier->IsInert()) {
    // An element outside its array's index sets: nothing in the host changes.
    kvt::Diagnose("assignment (statement " + std::to_string(value->statement()) + ") to " + named() +
                  " ignored: the element is outside its array's index sets");
    return KX_AssignRefused;
  }
  if (carrier && !carrier->IsRegistered() && carrier->Owner() == nullptr) {
    kvt::Diagnose("assignment (statement " + std::to_string(value->statement()) +
                  ") to a member that is not registered: " + named());
  }
  KX_AssignStatus status;
  std::string note;
  // Which assignment wins: a higher level over a lower one; among equal
  // levels the later call.
  if (value->level() < m_level) {
    note = "overridden by level " + std::to_string(m_level);
    status = KX_AssignOverridden;
  } else {
    std::string why;
    if (ApplyValue(value->value(), why)) {
      m_level = value->level();
      status = KX_AssignDone;
    } else {
      note = why;
      kvt::Diagnose("assignment (statement " + std::to_string(value->statement()) + ") to " + named() +
                    " refused: " + why);
      status = KX_AssignRefused;
    }
  }
  kvt::RecordAssignCall(above, name, property, *value, status == KX_AssignDone, note);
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

KX_Type& KX_Type::operator=(const KX_Type& other) {
  KX_VarParamProp::operator=(other);
  m_exported = other.m_exported;
  m_hostPortGiven = other.m_hostPortGiven;
  m_hostPortType = other.m_hostPortType;
  m_dir = other.m_dir;
  return *this;
}

// The owner forgets the member while its name is still there.
KX_Type::~KX_Type() {
  if (IsRegistered()) LeaveOwner();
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
  if (!m_properties.empty()) g_namingChanges.fetch_add(1, std::memory_order_acq_rel);
  for (auto* m : m_properties) {
    if (m->m_placeAt) m->PlaceAt()->owner = nullptr;
    m->m_registered = false;
    m->ForgetKeptName();
  }
  // Members of an inert container (or of one whose inertness was not kept
  // current) may be inert no longer.
  if (!m_properties.empty() &&
      (m_inert || PlaceAt()->inertFoundAt != g_inertChanges.load(std::memory_order_acquire) || m_inertFound))
    ++g_inertChanges;
}

long KX_Container::ExecuteAssignments(int, int) { return 0; }

KX_Containable* KX_Container::FindProperty(const char* name) const {
  if (!name) name = "";
  return Find(name, NameHash(name));
}

KX_Containable* KX_Container::Find(const char* name, std::size_t hash) const {
  // The index is this container's cache of its list: laid out again here
  // when members have left since (a const container too).
  const_cast<KX_Container*>(this)->FreshIndex();
  if (m_byName.empty()) return nullptr;
  // The first registered of equal names, as a walk in registration order finds.
  std::uint32_t found = kNoMember;
  const std::uint32_t key = static_cast<std::uint32_t>(hash);
  const std::size_t mask = m_byName.size() - 1;
  for (std::size_t at = key & mask; m_byName[at].position != kNoMember; at = (at + 1) & mask) {
    const NameSlot& slot = m_byName[at];
    if (slot.hash != key || slot.position >= found ||
        strcasecmp(m_properties[slot.position]->Name().c_str(), name) != 0)
      continue;
    found = slot.position;
  }
  return found == kNoMember ? nullptr : m_properties[found];
}

void KX_Container::ContainedObjects(std::vector<KX_Type*>& out) {
  for (auto* m : m_properties)
    if (auto* t = m->AsType()) out.push_back(t);
}

void KX_Container::Adopt(KX_Containable* member, std::size_t hash) {
  // The index is brought up to date first: it is up to date exactly while
  // it holds as many members as the list.
  FreshIndex();
  m_properties.push_back(member);
  Index(m_properties.size() - 1, hash);
}

void KX_Container::Forget(KX_Containable* member) {
  // Members go in the reverse of their registration (an object's members
  // are destroyed last declared first): the last one mostly, else looked
  // for from the end.
  if (!m_properties.empty() && m_properties.back() == member) {
    m_properties.pop_back();
  } else {
    auto at = std::find(m_properties.rbegin(), m_properties.rend(), member);
    if (at != m_properties.rend()) m_properties.erase(std::next(at).base());
  }
  // The name index is left as it stands, holding the member still: members
  // mostly leave because their owner is being destroyed, which then never
  // looks a name up again, and an owner that lives on lays its index out
  // again from its list at its next lookup or registration (FreshIndex).
  // The member's own storage is not read again: it may be going too.
}

void KX_Container::FreshIndex() {
  if (m_indexed == m_properties.size()) return;
  // Laid out from the members the list holds, at their positions and by the
  // hashes they keep (the slots of members that left are not read: those
  // may be gone). The table, grown for more members than are left, has room
  // as it is.
  std::fill(m_byName.begin(), m_byName.end(), NameSlot{});
  m_indexed = 0;
  for (std::size_t k = 0; k < m_properties.size(); ++k) Index(k, m_properties[k]->NameHashStore());
}

void KX_Container::Index(std::size_t position, std::size_t hash) {
  auto place = [this](const NameSlot& entry) {
    const std::size_t mask = m_byName.size() - 1;
    std::size_t at = entry.hash & mask;
    while (m_byName[at].position != kNoMember) at = (at + 1) & mask;
    m_byName[at] = entry;
  };
  // Grown to keep the table at most half full; the members already indexed
  // move to their places in the larger table by the hashes it holds.
  if (2 * (m_indexed + 1) > m_byName.size()) {
    decltype(m_byName) before(std::max<std::size_t>(16, 2 * m_byName.size()));
    before.swap(m_byName);
    for (const NameSlot& entry : before)
      if (entry.position != kNoMember) place(entry);
  }
  place(NameSlot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(position)});
  ++m_indexed;
}

std::size_t KX_Container::Unindex(KX_Containable* member) {
  if (m_byName.empty()) return kNoMember;
  // The member's home slot, from the hash it keeps (the table is far smaller
  // than the hash's range).
  const std::size_t mask = m_byName.size() - 1;
  std::size_t at = member->NameHashStore() & mask;
  while (m_byName[at].position != kNoMember && m_properties[m_byName[at].position] != member) at = (at + 1) & mask;
  if (m_byName[at].position == kNoMember) return kNoMember;
  const std::size_t position = m_byName[at].position;
  // Closes the gap: a member further along the run moves back into it unless
  // its own home slot lies after the gap (cyclically), where a lookup
  // starting at home would no longer pass the gap.
  std::size_t gap = at;
  for (std::size_t next = (gap + 1) & mask; m_byName[next].position != kNoMember; next = (next + 1) & mask) {
    const std::size_t home = m_byName[next].hash & mask;
    const bool homeAfterGap = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeAfterGap) continue;
    m_byName[gap] = m_byName[next];
    gap = next;
  }
  m_byName[gap] = NameSlot{};
  --m_indexed;
  return position;
}

void KX_Container::Rename(KX_Containable* member, std::string renamed) {
  const std::size_t hash = NameHash(renamed.c_str());
  FreshIndex();
  const std::size_t position = Unindex(member);
  member->NameStore().swap(renamed);
  member->NameHashStore() = static_cast<std::uint32_t>(hash);
  if (position != kNoMember) {
    Index(position, hash);
    return;
  }
  // A member missing from the index is indexed where it stands.
  auto found = std::find(m_properties.begin(), m_properties.end(), member);
  if (found != m_properties.end()) Index(static_cast<std::size_t>(found - m_properties.begin()), hash);
}
