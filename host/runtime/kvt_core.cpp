#include "kvt_core.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_counting.h"
#include "kvt_diag.h"
#include "kvt_inert.h"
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

// Counted up by MarkInert and down as a marked object goes (kvt_inert.h).
std::atomic<long> kvt::g_markedInert{0};

namespace {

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

void KX_Containable::LetGoAtRelease() {
  if (m_registered) LeaveOwner();
  if (m_inert) --kvt::g_markedInert;
}

KX_Containable::Details::~Details() = default;

namespace {
// How far below a member leaving its owner the release asks for the lines of
// the members to go next (LeftAsLast): three lines (a member takes about
// two) some 1.5 kB down, about a dozen members on.
constexpr std::uintptr_t kReleaseAhead = 1536;
}  // namespace

bool KX_Containable::LeftAsLast(KX_Containable* owner) {
  if (!owner || !owner->m_container) return false;
  auto* container = static_cast<KX_Container*>(owner);
  KX_Container::Members& members = container->m_properties;
  if (members.empty() || members.back() != this) return false;
  members.pop_back();
  container->m_binding.EndAt(members.size());
  m_registered = false;
  // An object's members go last declared first, each mostly lying just
  // below the one before it in the object's own storage: the lines some way
  // further down (while those lie above the owner's start) are asked for as
  // each member leaves, so that the release does not wait on each member's
  // lines in turn. (A member lying below its owner asks for the lines below
  // itself: a request, never a read.)
  const auto at = reinterpret_cast<std::uintptr_t>(this);
  if (at - reinterpret_cast<std::uintptr_t>(owner) > kReleaseAhead + 128) {
    __builtin_prefetch(reinterpret_cast<const void*>(at - kReleaseAhead));
    __builtin_prefetch(reinterpret_cast<const void*>(at - kReleaseAhead - 64));
    __builtin_prefetch(reinterpret_cast<const void*>(at - kReleaseAhead - 128));
  }
  return true;
}

void KX_Containable::LeaveOwner() {
  KX_Containable* owner = Owner();
  if (m_registered && owner)
    if (auto* c = owner->AsContainer()) {
      // Mostly the last of the owner's members (they go in the reverse of
      // their registration): it drops from the end here (Forget says why
      // the name index is left as it stands).
      if (!c->m_properties.empty() && c->m_properties.back() == this) {
        c->m_properties.pop_back();
        c->m_binding.EndAt(c->m_properties.size());
      } else {
        c->Forget(this);
      }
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
// case as the C locale folds them, the locale every name is compared in).
std::size_t NameHash(const char* name) {
  std::size_t h = 1469598103934665603ull & SIZE_MAX;
  for (const char* c = name; *c; ++c) {
    unsigned char b = static_cast<unsigned char>(*c);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - ('a' - 'A'));
    h ^= b;
    h *= static_cast<std::size_t>(1099511628211ull);
  }
  return h;
}
}  // namespace

const std::string& KX_Containable::NoName() { return kNoText; }

// An object without a place is never named (SetIdentity and RegisterUnder
// refuse it).
KX_Containable::NameRef* KX_Containable::NameKept() {
  if (m_typed) return &static_cast<KX_Type*>(this)->m_name;
  if (NamedPlace* place = NamedPlaceAt()) return &place->name;
  return nullptr;
}

const KX_Containable::Registration* KX_Containable::RegistrationKept() const {
  if (m_typed) return static_cast<const KX_Type*>(this)->m_registration;
  const NamedPlace* place = NamedPlaceAt();
  return place ? place->registration : nullptr;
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

unsigned long kvt::NamingChanges() { return g_namingChanges.load(std::memory_order_acquire); }

// Called in this file alone, the registration's common path among them.
inline void KX_Containable::Renamed() {
  kvt::CountBy(g_namingChanges, 1UL);
  if (DetailsKept()) ForgetKeptName();
}

void KX_Containable::SetIdentity(std::string name, KX_Containable* owner) {
  if (!m_placeAt) {
    kvt::Diagnose("a property of a member was given a name of its own, \"" + name +
                  "\": it is named by the member it belongs to");
    return;
  }
  // An object outside any name index keeps the name as its own; a
  // registered member's name is shared, as its registration's was.
  if (!m_registered) {
    NameKept()->Own(std::move(name));
    SetOwner(owner);
  } else if (auto* c = Owner()->AsContainer()) {
    c->Rename(this, std::move(name));
  } else {
    NameKept()->Share(SharedName(name));
  }
  Renamed();
}

void KX_Containable::SetIdentity(const FixedName& name, KX_Containable* owner) {
  // A registered member is renamed, and an object without a place refused,
  // as by the text.
  if (!m_placeAt || m_registered) {
    SetIdentity(name.m_text->text, owner);
    return;
  }
  NameKept()->Share(name.m_text);
  SetOwner(owner);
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
  if (!m_placeAt || !kvt::AnyMarkedInert()) return false;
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
  if (!m_inert) ++kvt::g_markedInert;
  m_inert = true;
  // No model has reported it as a leaf under what it is marked for now.
  if (m_placeAt) PlaceAt()->inertFoundAt = 0;
  if (!before) ++g_inertChanges;
}

void KX_Containable::SetOwner(KX_Containable* owner) {
  // Objects below this one change with it only when its own inertness does.
  if (!m_placeAt) return;
  // The change of owner is counted with the name's: each caller renames the
  // object just after (Renamed).
  if (!kvt::AnyMarkedInert()) {
    // Nothing is inert, before or after.
    PlaceAt()->owner = owner;
    return;
  }
  const bool before = IsInert();
  PlaceAt()->owner = owner;
  const bool after = m_inert || (owner && owner != this && owner->IsInert());
  if (after != before) ++g_inertChanges;
}

void KX_Containable::ExternalsMap(const char* block) {
  if (!m_placeAt || (!block && !DetailsKept())) return;
  // A registered member's owner keeps the position of each member a binding
  // visits (a member with pairs is one): it is told when this member comes
  // to have pairs or has them no longer, however the map's change ends.
  // Room for the position is made before anything changes, so that telling
  // it cannot fail.
  KX_Containable* const above = Owner();
  KX_Container* const owner = m_registered && above ? above->AsContainer() : nullptr;
  const bool visited = VisitedByBinding();
  if (owner && !visited) owner->MakeBindingRoom();
  struct TellOwner {
    KX_Container* owner;
    const KX_Containable* member;
    bool visited;
    ~TellOwner() {
      if (owner && member->VisitedByBinding() != visited) owner->BindingChanged(member, !visited);
    }
  } tell{owner, this, visited};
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

namespace {
[[gnu::cold, gnu::noinline]] void ReportTwin(const char* name, const KX_Containable* owner) {
  kvt::Diagnose("two members named \"" + std::string(name) + "\" registered under " + owner->FullName());
}
}  // namespace

// The run from the key's home slot holds every member of its hash; the
// empty slot that ends it is where a new member goes.
[[gnu::always_inline]] inline std::size_t KX_Container::ProbeTable(const char* name, std::uint32_t key,
                                                                   bool& taken) const {
  taken = false;
  const std::uint32_t* const slots = m_byName.data();
  const std::size_t mask = m_byName.size() - 1;
  std::size_t at = key & mask;
  for (; !IsEmpty(slots[at]); at = (at + 1) & mask)
    if (!taken && HashFits(slots[at], key) &&
        strcasecmp(m_properties[PositionIn(slots[at])]->Name().c_str(), name) == 0)
      taken = true;
  return at;
}

// A typed member keeps its name and registration itself; any other object
// with a place keeps them in its place (only KX_Type makes a plain one).
[[gnu::always_inline]] inline void KX_Containable::TakeNaming(const Naming& naming) {
  if (m_typed) {
    auto* self = static_cast<KX_Type*>(this);
    self->m_name.Share(naming.name);
    self->m_registration = naming.registration;
  } else {
    NamedPlace* place = NamedPlaceAt();
    place->name.Share(naming.name);
    place->registration = naming.registration;
  }
}

// Tried first as the last object of the owner's class named the member at
// this position, checked against the texts themselves (an address may hold
// another text by now). A class is told by its owner's dynamic type as it
// registers (a base class's constructor registers under the base's).
[[gnu::always_inline]] inline KX_Containable::Naming KX_Containable::ScriptedNaming(const KX_Container& owner,
                                                                                    std::size_t position,
                                                                                    const char* name,
                                                                                    const char* description,
                                                                                    KX_Direction direction) {
  const std::type_info* const kind = &typeid(owner);
  const Script* script = t_lastScript;
  if (script && script->owner == kind) {
    const auto step = script->steps.begin() + static_cast<std::ptrdiff_t>(position);
    if (step < script->steps.end() && step->Serves(name, description, direction)) return step->naming;
  }
  return ScriptedNamingMissed(kind, position, name, description, direction);
}

bool KX_Containable::RegisterUnder(KX_Containable* owner, const char* name, const char* description,
                                   KX_Direction direction) {
  // The registration as nearly every one is: a named, unregistered member
  // with a place, a valid direction and an owner that is a container, whose
  // name index is up to date with room for one more, as is its list (made
  // so here where they are not, as at a container's first registration).
  KX_Container* container = owner ? owner->AsContainer() : nullptr;
  if (container && !m_registered && m_placeAt && name && *name &&
      (direction == KX_DirNone || direction == KX_DirInput || direction == KX_DirOutput) &&
      container->m_properties.size() < KX_Container::kPositionsIndexed) {
    if (!container->HasRoomForOne()) container->MakeRoomForOne();
    // A link (or a member mapped before it is registered) takes a position
    // among those a binding visits: room for it is made before anything
    // changes.
    const bool visited = VisitedByBinding();
    if (visited) container->MakeBindingRoom();
    const std::size_t position = container->m_properties.size();
    const Naming naming = ScriptedNaming(*container, position, name, description, direction);
    const std::uint32_t key = naming.name->hash;
    bool taken = false;
    const std::size_t at = container->ProbeTable(name, key, taken);
    // Reported as below; the diagnostics may have changed the index, which
    // AdoptAt then finds.
    if (taken) ReportTwin(name, owner);
    TakeNaming(naming);
    if (kvt::AnyMarkedInert())
      SetOwner(owner);
    else
      PlaceAt()->owner = owner;
    Renamed();
    m_registered = true;
    if (taken) {
      container->AdoptAt(this, key, at);
    } else {
      container->m_properties.push_back(this);
      if (visited) container->m_binding.Insert(static_cast<std::uint32_t>(position));
      container->m_byName[at] = KX_Container::SlotOf(key, position);
      ++container->m_indexed;
    }
    return true;
  }
  return RegisterChecked(owner, name, description, direction);
}

bool KX_Containable::RegisterChecked(KX_Containable* owner, const char* name, const char* description,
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
  // The name and its hash, and the description and direction, as kept for
  // the process.
  const Naming naming = SharedNaming(name, description, direction);
  const std::size_t hash = naming.name->hash;
  // One probe of the owner's name index finds a member of the same name and
  // the slot this one takes.
  bool taken = false;
  const std::size_t slot = container->SlotFor(name, hash, taken);
  if (taken) ReportTwin(name, owner);
  if (direction != KX_DirNone && direction != KX_DirInput && direction != KX_DirOutput)
    kvt::Diagnose("member \"" + n() + "\" registered with direction " + std::to_string(direction));
  // The name it had goes here, and `name` may be its text: it is not read
  // after this.
  TakeNaming(naming);
  SetOwner(owner);
  Renamed();
  // Registered before it is adopted: should the owner's lists fail to grow,
  // the member still leaves them cleanly when it goes.
  m_registered = true;
  container->AdoptAt(this, hash, slot);
  return true;
}

// ---------------------------------------------------------------- properties

namespace kvt {
namespace {
// The records as kept until they are read. Recording an assignment allocates
// nothing of its own and copies only the member's own name (most records are
// never read): a record is 32 bytes, its texts lie end to end in one buffer,
// and a value is kept as a number where it is one (its text written when it
// is read). A target's full name is its owner's full name joined to its own:
// the owner's is written once for each run of records below one owner
// (OwnerRun), and a record keeps its own name alone. Property names, value
// forms and notes repeat across thousands of records and are kept as words
// of the store's table; past the table's size a text is kept beside its
// record (Extra). Reading the records writes out those not written yet, in
// order; the kept form stays until the records are cleared.
struct TextSpan {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};
// A word of the store's table, 0 the empty text.
using Word = std::uint16_t;
// A text kept beside its record: the table was full.
constexpr Word kBeside = 0xFFFF;
struct PendingRecord {
  // What the value is kept as, in value: a text (its span), a real (the
  // number), a set (the index of the value among the round's sets, which
  // share the set's elements: a set assigned again and again, as a
  // multiport's names are for each connection, costs no text of its whole
  // each time), or an integer, a logical value or a specification code (the
  // number).
  enum class Kept : unsigned char { Text, Real, Set, Integer, Logical, Spec };
  union Value {
    TextSpan text;
    double real;
    std::uint32_t set;
    int integer;
    Value() : text() {}
  } value;
  int statement = 0;
  int level = 0;
  unsigned tag = 0;
  std::uint32_t name = 0;  // where the member's own name lies in the texts (KeepName)
  Word property = 0, form = 0, note = 0;
  Kept kept = Kept::Text;
  bool applied = false;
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
static_assert(sizeof(PendingRecord) <= 32, "a kept record stays within 32 bytes");
// Compared two fields at a time (AssignmentState::Same).
static_assert(offsetof(PendingRecord, level) == offsetof(PendingRecord, statement) + sizeof(int) &&
                  offsetof(PendingRecord, form) == offsetof(PendingRecord, property) + sizeof(Word),
              "the statement and level, and the property's and form's words, lie side by side");
// What the assignment records' claims on the memory budget are for.
const char* const kRecordsClaimed = "the assignment records";
// The bytes the budget counts for a set a record keeps: a slot of the
// round's sets, the block of its elements, each text element with its
// letters, each integer element. Fixed figures, so that a drive claims alike
// wherever it runs.
constexpr long long kBytesPerKeptSet = 32;
constexpr long long kBytesPerElementsBlock = 64;
constexpr long long kBytesPerTextElement = 32;
constexpr long long kBytesPerIntegerElement = 4;
// The same for a word of the store's table, with its letters.
constexpr long long kBytesPerWord = 64;
// Entries of a kind copied as bytes, end to end in one block that grows by
// doubling; room is never set before the caller writes it, and entries go
// without a call. A round's texts (chars) and its records are kept so:
// while there is room (a round takes room at once for as much as the round
// before kept) adding one is a few stores, with no call. The room is claimed
// against the memory budget before it is taken (kvt::LimitExceeded where it
// would pass it), and given back with the list.
template <class T>
class PlainList {
 public:
  PlainList() = default;
  PlainList(PlainList&& other) noexcept { *this = std::move(other); }
  PlainList& operator=(PlainList&& other) noexcept {
    m_data = std::move(other.m_data);
    m_claim = std::move(other.m_claim);
    m_size = std::exchange(other.m_size, 0);
    m_room = std::exchange(other.m_room, 0);
    return *this;
  }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  // Drops the entries from `size` on, keeping the room.
  void Truncate(std::size_t size) { m_size = std::min(m_size, size); }
  const T* data() const { return m_data.get(); }
  T& operator[](std::size_t k) { return m_data.get()[k]; }
  const T& operator[](std::size_t k) const { return m_data.get()[k]; }
  T& back() { return m_data.get()[m_size - 1]; }
  void clear() { m_size = 0; }
  void reserve(std::size_t room) {
    if (room > m_room) Regrow(room);
  }
  // Room for `more` entries at the end, where the caller writes them.
  T* Extend(std::size_t more) {
    if (m_size + more > m_room) Regrow(std::max({std::size_t{64}, 2 * m_room, m_size + more}));
    T* at = m_data.get() + m_size;
    m_size += more;
    return at;
  }

 private:
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "entries are moved as bytes and dropped without a call");
  struct Free {
    void operator()(T* block) const { ::operator delete(block); }
  };
  void Regrow(std::size_t room) {
    if (room > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    m_claim.Grow(MemoryOf(static_cast<long long>(room - m_room), sizeof(T)), kRecordsClaimed);
    std::unique_ptr<T, Free> grown(static_cast<T*>(::operator new(room * sizeof(T))));
    if (m_size) std::memcpy(static_cast<void*>(grown.get()), m_data.get(), m_size * sizeof(T));
    m_data = std::move(grown);
    m_room = room;
  }
  std::unique_ptr<T, Free> m_data;
  MemoryClaim m_claim;
  std::size_t m_size = 0;
  std::size_t m_room = 0;
};
// Copies `size` bytes; a member's name (most are a few bytes) in two
// overlapping moves of a fixed size, without a call.
inline void CopyShort(char* out, const char* from, std::size_t size) {
  if (size >= 8 && size <= 16) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + size - 8, &tail, 8);
  } else if (size >= 4 && size < 8) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + size - 4, &tail, 4);
  } else if (size < 4) {
    for (std::size_t k = 0; k < size; ++k) out[k] = from[k];
  } else {
    std::memcpy(out, from, size);
  }
}
// Whether `size` bytes at `a` and at `b` are the same, for a size of one to
// two words W: the first and the last word of each, which overlap.
template <class W>
inline bool SameEnds(const char* a, const char* b, std::size_t size) {
  W x[2], y[2];
  std::memcpy(&x[0], a, sizeof(W));
  std::memcpy(&x[1], a + size - sizeof(W), sizeof(W));
  std::memcpy(&y[0], b, sizeof(W));
  std::memcpy(&y[1], b + size - sizeof(W), sizeof(W));
  return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}
// Whether `size` bytes at `a` and at `b` are the same: a member's name in
// two overlapping reads of a fixed size, without a call.
inline bool SameShort(const char* a, const char* b, std::size_t size) {
  if (size >= 8 && size <= 16) return SameEnds<std::uint64_t>(a, b, size);
  if (size >= 4 && size < 8) return SameEnds<std::uint32_t>(a, b, size);
  if (size < 4) {
    for (std::size_t k = 0; k < size; ++k)
      if (a[k] != b[k]) return false;
    return true;
  }
  return std::memcmp(a, b, size) == 0;
}
// The texts of one round's records, end to end; an empty text costs nothing.
class TextBuffer : public PlainList<char> {
 public:
  void append(const char* text, std::size_t size) {
    if (size) std::memcpy(Extend(size), text, size);
  }
};
// The records of a round, each started in place.
class RecordList : public PlainList<PendingRecord> {
 public:
  PendingRecord& Add() { return *new (Extend(1)) PendingRecord(); }
};
// The owner's full name of the records from `first` on, to the next run.
struct OwnerRun {
  std::uint32_t first = 0;
  TextSpan text;
};
// A record's property, form or note kept as a text beside it, found by the
// record's place and the kind (the list is in the order of its keys).
enum class Beside : unsigned char { Property = 1, Form = 2, Note = 3 };
struct Extra {
  std::uint64_t key = 0;  // the record's place times 4, plus the kind
  TextSpan text;
};
std::uint64_t ExtraKey(std::size_t record, Beside kind) {
  return static_cast<std::uint64_t>(record) * 4 + static_cast<unsigned>(kind);
}
// A set a record keeps: its elements, or (a step) the one element it adds
// to the set an earlier record of the round keeps, at `base`.
struct KeptSet {
  RQValue::HeldElements elements;
  std::uint32_t base = 0;
  bool step = false;
};
// One round's records in their kept form.
struct RoundRecords {
  RecordList records;
  std::vector<KeptSet> sets;
  std::vector<OwnerRun> owners;
  std::vector<Extra> extras;
  TextBuffer texts;
  // What the lists of sets, owners and extras and the sets' elements claim
  // of the memory budget (the records and texts claim their own).
  MemoryClaim claim;
  // The blocks of elements the round's sets hold, each claimed once: copies
  // of one set share its block (a set given to many members, or assigned
  // again unchanged). A block the round before holds too is claimed by each.
  std::unordered_set<const void*> blocks;

  // Room for `room` entries of `list`, claimed at `each` bytes an entry
  // before it is taken.
  template <class List>
  void Reserve(List& list, std::size_t room, long long each) {
    if (room <= list.capacity()) return;
    claim.Grow(MemoryOf(static_cast<long long>(room - list.capacity()), each), kRecordsClaimed);
    list.reserve(room);
  }
  // Room for one more entry of `list`, doubled where it is full.
  template <class List>
  void RoomForOne(List& list, long long each) {
    if (list.size() < list.capacity()) return;
    Reserve(list, std::max<std::size_t>(16, 2 * list.capacity()), each);
  }
  // Room for a set kept with these elements, claimed with them where the
  // round holds them first.
  void RoomForSet(const RQValue::HeldElements& elements) {
    RoomForOne(sets, kBytesPerKeptSet);
    // The elements' lists lie in their block: the address of one names it.
    const auto first = blocks.insert(&elements.Strings());
    if (!first.second) return;
    long long bytes =
        kBytesPerElementsBlock + MemoryOf(static_cast<long long>(elements.Integers().size()), kBytesPerIntegerElement);
    for (const std::string& text : elements.Strings())
      bytes += kBytesPerTextElement + static_cast<long long>(text.size());
    try {
      claim.Grow(bytes, kRecordsClaimed);
    } catch (...) {
      blocks.erase(first.first);
      throw;
    }
  }
  void AddOwner(const OwnerRun& run) {
    RoomForOne(owners, sizeof(OwnerRun));
    owners.push_back(run);
  }
  void AddExtra(const Extra& extra) {
    RoomForOne(extras, sizeof(Extra));
    extras.push_back(extra);
  }

  TextSpan Keep(const char* text, std::size_t size) {
    TextSpan span{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(size)};
    texts.append(text, size);
    return span;
  }
  TextSpan Keep(std::string_view text) { return Keep(text.data(), text.size()); }
  std::string Text(TextSpan span) const { return std::string(View(span)); }
  // The whole set kept at `at`: its steps added to the set they begin from.
  RQValue::HeldElements WholeSet(std::uint32_t at) const {
    std::vector<const RQValue::HeldElements*> steps;
    for (; sets[at].step; at = sets[at].base) steps.push_back(&sets[at].elements);
    return steps.empty() ? sets[at].elements : sets[at].elements.With(steps);
  }
  std::string_view View(TextSpan span) const {
    return span.size ? std::string_view(texts.data() + span.at, span.size) : std::string_view();
  }
  // A member's own name, its length before it: one byte below 255, else the
  // byte 255 and four bytes of length.
  std::uint32_t KeepName(std::string_view name) {
    const auto at = static_cast<std::uint32_t>(texts.size());
    const std::size_t size = name.size();
    const std::size_t head = size < 255 ? 1 : 5;
    char* out = texts.Extend(head + size);
    if (size < 255) {
      out[0] = static_cast<char>(static_cast<unsigned char>(size));
    } else {
      out[0] = static_cast<char>(static_cast<unsigned char>(255));
      const auto length = static_cast<std::uint32_t>(size);
      std::memcpy(out + 1, &length, sizeof length);
    }
    CopyShort(out + head, name.data(), size);
    return at;
  }
  std::string_view Name(const PendingRecord& p) const {
    const char* at = texts.data() + p.name;
    const auto first = static_cast<unsigned char>(at[0]);
    if (first < 255) return std::string_view(at + 1, first);
    std::uint32_t length = 0;
    std::memcpy(&length, at + 1, sizeof length);
    return std::string_view(at + 5, length);
  }
  // The owner's full name of the record at `place`.
  std::string_view OwnerOf(std::size_t place) const {
    auto run = std::upper_bound(owners.begin(), owners.end(), place,
                                [](std::size_t k, const OwnerRun& r) { return k < r.first; });
    return View(std::prev(run)->text);
  }
  // Whether the record at `place` has the full name `target`.
  bool Targets(std::size_t place, std::string_view target) const {
    const std::string_view above = OwnerOf(place), name = Name(records[place]);
    if (target.size() != KX_Containable::FullNameLength(above, name)) return false;
    if (above.empty()) return target == name;
    return target.substr(0, above.size()) == above && target[above.size()] == '.' &&
           target.substr(above.size() + 1) == name;
  }
  std::string_view BesideText(std::size_t place, Beside kind) const {
    const std::uint64_t key = ExtraKey(place, kind);
    auto e =
        std::lower_bound(extras.begin(), extras.end(), key, [](const Extra& x, std::uint64_t k) { return x.key < k; });
    return e != extras.end() && e->key == key ? View(e->text) : std::string_view();
  }
};
struct AssignmentState {
  // The noting of a round's changes (NoteValueChanges): each property an
  // assignment may change, once, with its level and value as they stood
  // (known: false where its class gives no such value).
  struct Noted {
    KX_VarParamProp* property;
    int level;
    bool known;
    RQValue value;
  };
  bool noting = false;
  std::vector<Noted> noted;
  std::unordered_set<const KX_VarParamProp*> notedOnce;
  void Note(KX_VarParamProp& property) {
    if (!notedOnce.insert(&property).second) return;
    Noted& n = noted.emplace_back(Noted{&property, property.AssignedLevel(), false, RQValue()});
    n.known = property.HeldValue(n.value);
  }
  void StopNoting() {
    noting = false;
    noted.clear();
    notedOnce.clear();
  }

  RoundRecords round;                     // every record since the round began
  std::vector<AssignmentRecord> records;  // the first of them, written out
  // The round before, which each record of this round is compared with as
  // it is recorded (the record at the same place): whether the round
  // assigned what the one before did is then known when it ends, without a
  // pass over its records.
  RoundRecords before;
  bool differs = false;
  // Whether the records compared so far are compared by the places of
  // their texts (SameByPlace), their texts' bytes left to SettleTexts.
  bool textsByPlace = false;
  // The round before's owner run at the place last compared, the place
  // where the run after it begins (0 until it is found; past every record
  // where there is none), and whether its owner's full name is the current
  // run's.
  std::size_t beforeRun = 0;
  std::size_t beforeRunEnd = 0;
  bool sameOwner = false;

  // The owner the current run was written for, and the count of naming
  // changes then: while neither moves, the owner's full name stands.
  const KX_Containable* runOwner = nullptr;
  unsigned long runNaming = 0;
  bool runKnown = false;

  // The words: the same text is always the same word, so that words compare
  // as numbers. A deque keeps each text where it is, for the index's views.
  std::deque<std::string> words{std::string()};
  std::unordered_map<std::string_view, Word> wordIndex;
  MemoryClaim wordsClaim;  // what the words claim of the memory budget
  // The words last found for a text at an address, checked against the text
  // at each use (a caller's text may change where it lies).
  struct Found {
    const void* text = nullptr;
    Word word = 0;
    const std::string* spelling = nullptr;  // the word's text, words[word]
  };
  Found byAddress[32];
  int formWords[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // by KX_Value::Form
  // The words of "overridden by level N" last found, by N's last bits.
  struct LevelWord {
    int level = 0;
    int word = -1;
  };
  LevelWord overriddenWords[8];
  // The words of the notes of an internal index set's passes 0 and 1, once
  // found (-1 before).
  int passWords[2] = {-1, -1};

  // The word of a text, kBeside where the table is full.
  Word WordOf(std::string_view text) {
    if (text.empty()) return 0;
    if (auto found = wordIndex.find(text); found != wordIndex.end()) return found->second;
    if (words.size() >= kBeside) return kBeside;
    wordsClaim.Grow(kBytesPerWord + static_cast<long long>(text.size()), kRecordsClaimed);
    words.emplace_back(text);
    const auto word = static_cast<Word>(words.size() - 1);
    try {
      wordIndex.emplace(words.back(), word);
    } catch (...) {
      // A word not in the index would be made again for the same text, and
      // two words of one text would compare as different texts.
      words.pop_back();
      throw;
    }
    return word;
  }
  // The slot of the word last found for a text at this address: texts a
  // few bytes apart (a table of literals) fall in different slots.
  Found& FoundAt(const void* text) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(text);
    return byAddress[(at ^ (at >> 5)) % std::size(byAddress)];
  }
  Word WordAt(std::string_view text) {
    if (text.empty()) return 0;
    Found& f = FoundAt(text.data());
    if (f.text == text.data() && *f.spelling == text) return f.word;
    const Word word = WordOf(text);
    if (word != kBeside) f = Found{text.data(), word, &words[word]};
    return word;
  }
  // The same for a text of one or more bytes up to its NUL (a property's
  // name), compared with the word found at its address byte by byte as far
  // as the first that differs, without measuring the text first.
  Word WordAtText(const char* text) {
    const Found& f = FoundAt(text);
    if (f.text == text) {
      const char* spelled = f.spelling->c_str();
      for (std::size_t k = 0;; ++k) {
        if (spelled[k] != text[k]) break;
        if (text[k] == 0) {
          if (k == f.spelling->size()) return f.word;
          break;
        }
      }
    }
    return WordAt(text);
  }
  Word FormWord(const KX_Value& value) {
    const auto form = static_cast<std::size_t>(value.form());
    if (form >= std::size(formWords)) return WordOf(value.FormName());
    if (formWords[form] < 0) {
      const Word word = WordOf(value.FormName());
      if (word == kBeside) return word;
      formWords[form] = word;
    }
    return static_cast<Word>(formWords[form]);
  }
  // A record's word, its text kept beside it where the table is full.
  Word Spelled(Word word, std::string_view text, Beside kind) {
    if (word == kBeside) round.AddExtra(Extra{ExtraKey(round.records.size() - 1, kind), KeepBeside(text)});
    return word;
  }
  // A text kept beside a record. A note is not compared between rounds, so
  // that a round's texts no longer follow from what is compared: the texts
  // so far are compared first, and the records after by their texts.
  TextSpan KeepBeside(std::string_view text) {
    SettleTexts();
    return round.Keep(text);
  }
  std::string_view Text(const RoundRecords& r, std::size_t place, Word word, Beside kind) const {
    return word == kBeside ? r.BesideText(place, kind) : std::string_view(words[word]);
  }
  void ForgetWords() {
    words.resize(1);
    wordIndex.clear();
    wordsClaim.Release();
    for (Found& f : byAddress) f = Found();
    std::fill(std::begin(formWords), std::end(formWords), -1);
    for (LevelWord& w : overriddenWords) w = LevelWord();
    passWords[0] = passWords[1] = -1;
  }

  // The records that follow are below an owner whose full name is `above`:
  // a new run unless the current one has that name.
  void Below(std::string_view above) {
    if (!round.owners.empty() && round.View(round.owners.back().text) == above) return;
    round.AddOwner(OwnerRun{static_cast<std::uint32_t>(round.records.size()), round.Keep(above)});
  }
  // The same for an owner (null: none): its kept full name is read only
  // where the names may have changed since the run began, or where the run
  // is another owner's.
  void Below(const KX_Containable* owner) {
    const unsigned long naming = g_namingChanges.load(std::memory_order_acquire);
    if (runKnown && owner == runOwner && naming == runNaming) return;
    Below(owner ? std::string_view(owner->KeptFullName()) : std::string_view());
    runOwner = owner;
    runNaming = naming;
    runKnown = true;
  }
  // Starts a record with what every kind of record has; the caller keeps
  // its value and note (within Record, which compares it with the round
  // before's). The record is made once its name is kept.
  PendingRecord& Start(int statement, unsigned tag, int level, bool applied, std::string_view name) {
    const std::uint32_t kept = round.KeepName(name);
    PendingRecord& p = round.records.Add();
    p.statement = statement;
    p.tag = tag;
    p.level = level;
    p.applied = applied;
    p.name = kept;
    return p;
  }
  // Makes a record with make() and compares it with the round before's. A
  // record whose storage runs out while it is made (its name, a word, its
  // set, a text beside it) is taken back whole, with what it kept, so that
  // the round holds only records with every part, as a report reads them.
  template <class Make>
  void Record(Make&& make) {
    const std::size_t records = round.records.size(), texts = round.texts.size(), sets = round.sets.size(),
                      owners = round.owners.size(), extras = round.extras.size();
    try {
      make();
    } catch (...) {
      round.records.Truncate(records);
      round.texts.Truncate(texts);
      round.sets.erase(round.sets.begin() + static_cast<std::ptrdiff_t>(sets), round.sets.end());
      // A member's last set may be among those taken back.
      lastSets.clear();
      round.owners.resize(owners);
      round.extras.resize(extras);
      // The owner's run kept last may be among those taken back.
      runKnown = false;
      throw;
    }
    if (!differs) Compare();
  }

  bool SameWord(Word a, Word b, std::size_t place, Beside kind) const {
    if (a != kBeside && b != kBeside) return a == b;
    return Text(round, place, a, kind) == Text(before, place, b, kind);
  }
  // Whether two records at one place name the same member and property and
  // give it the same value (a set the same elements) with the same form,
  // level and outcome; their tags and notes are not compared, their owners'
  // names by the caller.
  bool Same(const PendingRecord& a, const PendingRecord& b, std::size_t place) const {
    // The statement and level side by side, read as one number; the words
    // of the property and form too where neither is kept beside its record.
    if (Pair<std::uint64_t>(&a.statement) != Pair<std::uint64_t>(&b.statement) || a.applied != b.applied ||
        a.kept != b.kept)
      return false;
    if (a.property != kBeside && a.form != kBeside && b.property != kBeside && b.form != kBeside) {
      if (Pair<std::uint32_t>(&a.property) != Pair<std::uint32_t>(&b.property)) return false;
    } else if (!SameWord(a.property, b.property, place, Beside::Property) ||
               !SameWord(a.form, b.form, place, Beside::Form)) {
      return false;
    }
    const std::string_view name = round.Name(a), named = before.Name(b);
    if (name.size() != named.size() || !SameShort(name.data(), named.data(), name.size())) return false;
    if (a.Real()) return Pair<std::uint64_t>(&a.value.real) == Pair<std::uint64_t>(&b.value.real);
    if (a.Scalar()) return a.value.integer == b.value.integer;
    if (!a.Set()) return round.View(a.value.text) == before.View(b.value.text);
    return SameSet(a, b);
  }
  // Whether two records' sets hold the same elements: inline in both
  // compares, where copies of one set are told by a test of their sharing.
  [[gnu::always_inline]] bool SameSet(const PendingRecord& a, const PendingRecord& b) const {
    std::uint32_t at = a.value.set, atBefore = b.value.set;
    // Steps that add the same element to their bases are alike where the
    // bases are.
    while (round.sets[at].step && before.sets[atBefore].step &&
           SameElements(round.sets[at].elements, before.sets[atBefore].elements)) {
      at = round.sets[at].base;
      atBefore = before.sets[atBefore].base;
    }
    if (!round.sets[at].step && !before.sets[atBefore].step)
      return SameElements(round.sets[at].elements, before.sets[atBefore].elements);
    return SameElements(round.WholeSet(at), before.WholeSet(atBefore));
  }
  static bool SameElements(const RQValue::HeldElements& x, const RQValue::HeldElements& y) {
    // Copies of one set share its elements.
    return x.Shares(y) || (x.Strings() == y.Strings() && x.Integers() == y.Integers());
  }
  // The last whole set each member's records of the round kept, with its
  // place among the round's sets: a set that grows by one element from it
  // is kept as that step. A set about to grow in place has it let go
  // (LetGoOfLastSet): only a mark of it is kept then.
  struct LastSet {
    RQValue::HeldElements whole;
    std::uint32_t at = 0;
    bool marked = false;
    RQValue::HeldElements::Mark mark;
  };
  std::unordered_map<const void*, LastSet> lastSets;
  // Keeps the set a record of `member` gives, as a step from the member's
  // last where it grows by one from it; its place among the round's sets.
  std::uint32_t KeepSet(const void* member, const RQValue& value) {
    const RQValue::HeldElements whole = value.HoldElements();
    KeptSet kept;
    auto last = lastSets.find(member);
    if (last != lastSets.end() && last->second.at < round.sets.size() &&
        (last->second.marked ? whole.GrewByOneSince(last->second.mark, kept.elements)
                             : last->second.whole.GrowsByOne(whole, kept.elements))) {
      kept.base = last->second.at;
      kept.step = true;
    } else {
      kept.elements = whole;
    }
    round.RoomForSet(kept.elements);
    round.sets.push_back(std::move(kept));
    const auto at = static_cast<std::uint32_t>(round.sets.size() - 1);
    lastSets[member] = LastSet{whole, at, false, {}};
    return at;
  }
  // The bytes of a record's field and of the one beside it, as one number.
  template <class T>
  static T Pair(const void* at) {
    T bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
  }
  // Records at one place of two rounds that have recorded alike so far have
  // their texts at the same places of their rounds' texts, where each text a
  // round keeps follows from what is compared (while no text is kept beside
  // a record): a member's name, its owner's full name, a value's text. Such
  // records are then alike where their bytes are, but for their tags and
  // notes, and their sets hold alike elements; the texts' bytes are compared
  // in one pass (SettleTexts) when the round's outcome is asked for.
  struct ComparedBytes {
    std::uint64_t words[sizeof(PendingRecord) / sizeof(std::uint64_t)];
  };
  static_assert(sizeof(PendingRecord) == sizeof(ComparedBytes), "a record is read as whole words");
  static ComparedBytes ComparedMask() {
    PendingRecord all;
    std::memset(static_cast<void*>(&all), 0xFF, sizeof all);
    all.tag = 0;
    all.note = 0;
    ComparedBytes mask;
    std::memcpy(&mask, &all, sizeof mask);
    return mask;
  }
  bool SameByPlace(const PendingRecord& a, const PendingRecord& b, std::size_t place) const {
    static const ComparedBytes mask = ComparedMask();
    // Word k of each record, apart from the other's where compared.
    const auto apart = [&](std::size_t k) {
      std::uint64_t x, y;
      std::memcpy(&x, reinterpret_cast<const char*>(&a) + k * sizeof x, sizeof x);
      std::memcpy(&y, reinterpret_cast<const char*>(&b) + k * sizeof y, sizeof y);
      return (x ^ y) & mask.words[k];
    };
    static_assert(std::size(ComparedBytes{}.words) == 4, "four words");
    if ((apart(0) | apart(1) | apart(2) | apart(3)) != 0) return false;
    if (a.property == kBeside || a.form == kBeside) return Same(a, b, place);
    return !a.Set() || SameSet(a, b);
  }
  // The texts' bytes of the records compared by place: those of this round
  // so far and the round before's at the same places. The records after are
  // compared by their texts.
  void SettleTexts() {
    if (!textsByPlace) return;
    textsByPlace = false;
    if (differs) return;
    const std::size_t size = round.texts.size();
    differs = size > before.texts.size() || (size && std::memcmp(round.texts.data(), before.texts.data(), size) != 0);
  }
  // Compares the record just completed with the one at its place in the
  // round before (once a record differed the round differs, and none is
  // compared). The owners' names are compared where a run of either round
  // begins.
  void Compare() {
    const std::size_t at = round.records.size() - 1;
    if (at >= before.records.size()) {
      differs = true;
      return;
    }
    bool moved = at == 0 || round.owners.back().first == at;
    if (at == 0) beforeRun = beforeRunEnd = 0;
    // Within the run found last, nothing to look for.
    if (at >= beforeRunEnd) {
      const std::size_t runs = before.owners.size();
      while (beforeRun + 1 < runs && before.owners[beforeRun + 1].first <= at) {
        ++beforeRun;
        moved = true;
      }
      beforeRunEnd = beforeRun + 1 < runs ? before.owners[beforeRun + 1].first : SIZE_MAX;
    }
    if (textsByPlace) {
      if (moved) {
        const TextSpan x = round.owners.back().text, y = before.owners[beforeRun].text;
        sameOwner = x.at == y.at && x.size == y.size;
      }
      differs = !sameOwner || !SameByPlace(round.records[at], before.records[at], at);
      return;
    }
    if (moved) sameOwner = round.View(round.owners.back().text) == before.View(before.owners[beforeRun].text);
    differs = !sameOwner || !Same(round.records[at], before.records[at], at);
  }
  // Begins a round's records afresh.
  void NewRound() {
    lastSets.clear();
    differs = false;
    textsByPlace = before.extras.empty();
    runKnown = false;
    beforeRun = beforeRunEnd = 0;
    sameOwner = false;
  }
};
// Found inline at every assignment: the current session's part is a few loads.
[[gnu::always_inline]] inline AssignmentState& AssignmentStore() {
  return CurrentSession().GetReserved<AssignmentState, Session::kAssignmentsSlot>();
}
// A record of the round in its written form.
AssignmentRecord WrittenOut(const AssignmentState& store, const RoundRecords& round, std::size_t place) {
  const PendingRecord& p = round.records[place];
  AssignmentRecord r;
  r.statement = p.statement;
  const std::string_view above = round.OwnerOf(place), name = round.Name(p);
  r.target.resize(KX_Containable::FullNameLength(above, name));
  KX_Containable::WriteFullName(above, name, &r.target[0]);
  r.property = store.Text(round, place, p.property, Beside::Property);
  r.form = store.Text(round, place, p.form, Beside::Form);
  r.value = p.Real()     ? FormatReal(p.value.real)
            : p.Set()    ? round.WholeSet(p.value.set).Text()
            : p.Scalar() ? p.ScalarText()
                         : round.Text(p.value.text);
  r.tag = p.tag;
  r.level = p.level;
  r.applied = p.applied;
  r.note = store.Text(round, place, p.note, Beside::Note);
  return r;
}
}  // namespace
const std::vector<AssignmentRecord>& Assignments() {
  AssignmentState& store = AssignmentStore();
  const RoundRecords& round = store.round;
  store.records.reserve(round.records.size());
  for (std::size_t k = store.records.size(); k < round.records.size(); ++k)
    store.records.push_back(WrittenOut(store, round, k));
  return store.records;
}
std::size_t AssignmentCount() { return AssignmentStore().round.records.size(); }
std::size_t AssignmentSetElementsKept() {
  std::size_t kept = 0;
  for (const KeptSet& set : AssignmentStore().round.sets)
    kept += set.elements.Strings().size() + set.elements.Integers().size();
  return kept;
}
AssignmentRecord AssignmentAt(std::size_t index) {
  const AssignmentState& store = AssignmentStore();
  if (index >= store.round.records.size()) throw std::out_of_range("assignment record " + std::to_string(index));
  return WrittenOut(store, store.round, index);
}
bool RecordedBeforeLast(const std::string& target, const std::string& note) {
  // Read in the kept form: the records are not written out for it.
  const AssignmentState& store = AssignmentStore();
  const RoundRecords& round = store.round;
  for (std::size_t k = round.records.size(); k-- > 1;) {
    const std::size_t place = k - 1;
    const PendingRecord& p = round.records[place];
    if (store.Text(round, place, p.note, Beside::Note) == note && round.Targets(place, target)) return true;
  }
  return false;
}
void ClearAssignments() {
  AssignmentState& store = AssignmentStore();
  // The records go with their storage (a large flowsheet's round holds
  // megabytes of them): the next round takes its room as it records.
  std::vector<AssignmentRecord>().swap(store.records);
  store.round = RoundRecords();
  store.before = RoundRecords();
  store.NewRound();
  // No record names a word now.
  store.ForgetWords();
}
void StartAssignmentRound() {
  AssignmentState& store = AssignmentStore();
  store.StopNoting();
  // The round so far becomes the round before (the storage of the one before
  // it is returned), and the new round takes room at once for as much as
  // the one just ended recorded: each round has storage of its own, so that
  // it allocates alike whatever the rounds before it left.
  store.before = std::move(store.round);
  store.round = RoundRecords();
  store.round.records.reserve(store.before.records.size());
  store.round.Reserve(store.round.sets, store.before.sets.size(), kBytesPerKeptSet);
  store.round.Reserve(store.round.owners, store.before.owners.size(), sizeof(OwnerRun));
  store.round.Reserve(store.round.extras, store.before.extras.size(), sizeof(Extra));
  store.round.texts.reserve(store.before.texts.size());
  store.records.clear();
  store.NewRound();
}
bool AssignmentRoundChanged() {
  AssignmentState& store = AssignmentStore();
  store.SettleTexts();
  return store.differs || store.round.records.size() != store.before.records.size();
}
void LetGoOfLastSet(const void* member, const RQValue& value) {
  AssignmentState& store = AssignmentStore();
  const auto last = store.lastSets.find(member);
  if (last == store.lastSets.end() || last->second.marked || !last->second.whole.Shares(value.HoldElements())) return;
  last->second.mark = last->second.whole.Marked();
  last->second.marked = true;
  last->second.whole = RQValue::HeldElements();
}
void NoteBeforeChange(KX_VarParamProp& property) {
  AssignmentState& store = AssignmentStore();
  if (store.noting) store.Note(property);
}
void NoteValueChanges() {
  AssignmentState& store = AssignmentStore();
  store.StopNoting();
  store.noting = true;
}
bool NotedValuesStand() {
  AssignmentState& store = AssignmentStore();
  RQValue now;
  bool stand = true;
  for (const AssignmentState::Noted& n : store.noted)
    if (!n.known || n.property->AssignedLevel() != n.level || !n.property->HeldValue(now) ||
        !SameHeldValues(n.value, now)) {
      stand = false;
      break;
    }
  store.StopNoting();
  return stand;
}
void EndAssignmentRounds() {
  AssignmentState& store = AssignmentStore();
  store.StopNoting();
  store.before = RoundRecords();
  store.differs = false;
  store.textsByPlace = false;
}
namespace {
// A record from its written form, its value a text unless the caller keeps
// another.
PendingRecord& StartWritten(AssignmentState& store, const AssignmentRecord& record) {
  // Its target is a full name already: a run with no owner's name above it.
  store.runKnown = false;
  store.Below(std::string_view());
  PendingRecord& p = store.Start(record.statement, record.tag, record.level, record.applied, record.target);
  p.property = store.Spelled(store.WordOf(record.property), record.property, Beside::Property);
  p.form = store.Spelled(store.WordOf(record.form), record.form, Beside::Form);
  return p;
}
}  // namespace
void RecordAssignment(const AssignmentRecord& record) {
  AssignmentState& store = AssignmentStore();
  store.Record([&] {
    PendingRecord& p = StartWritten(store, record);
    p.value.text = store.round.Keep(record.value);
    p.note = store.Spelled(store.WordOf(record.note), record.note, Beside::Note);
  });
}
void RecordAssignment(AssignmentRecord&& record) { RecordAssignment(static_cast<const AssignmentRecord&>(record)); }
// A record whose value is a real, its text written when it is read.
void RecordRealAssignment(AssignmentRecord&& record, double value) {
  AssignmentState& store = AssignmentStore();
  store.Record([&] {
    PendingRecord& p = StartWritten(store, record);
    p.kept = PendingRecord::Kept::Real;
    p.value.real = value;
    p.note = store.Spelled(store.WordOf(record.note), record.note, Beside::Note);
  });
}
void AnnotateLastAssignment(const std::string& note) {
  AssignmentState& store = AssignmentStore();
  RoundRecords& round = store.round;
  if (round.records.empty()) return;
  const std::size_t last = round.records.size() - 1;
  PendingRecord& p = round.records.back();
  // The note joins the one the record has, after "; ".
  Word word = 0;
  std::string joined;
  if (p.note == 0) {
    word = store.WordAt(note);
  } else {
    joined = std::string(store.Text(round, last, p.note, Beside::Note));
    joined += "; ";
    joined += note;
    word = store.WordOf(joined);
  }
  const std::string_view text = p.note == 0 ? std::string_view(note) : std::string_view(joined);
  if (word == kBeside) {
    // Beside the record: its note there, if any, is replaced.
    if (!round.extras.empty() && round.extras.back().key == ExtraKey(last, Beside::Note))
      round.extras.back().text = store.KeepBeside(text);
    else
      store.Spelled(word, text, Beside::Note);
  }
  p.note = word;
  // Written out already: the written record takes the note too.
  if (store.records.size() == round.records.size()) store.records.back().note = std::string(text);
}

// The note of pass 0 or 1 on the last record. Where the record has no note
// and is not written out, the note's word, once found, is all there is to
// keep; otherwise the note joins as any note does.
namespace {
// The note's text and its word, once found.
[[gnu::noinline]] void SpellPass(AssignmentState& store, int pass) {
  static const std::string kNotes[] = {"index set pass 0", "index set pass 1"};
  PendingRecord& p = store.round.records.back();
  const bool alone = p.note == 0;
  AnnotateLastAssignment(kNotes[pass]);
  // Alone on its record, the note took its own word.
  if (alone && p.note != kBeside) store.passWords[pass] = p.note;
}
[[gnu::always_inline]] inline void NotePass(AssignmentState& store, int pass) {
  RoundRecords& round = store.round;
  if (round.records.empty()) return;
  const int known = store.passWords[pass];
  PendingRecord& p = round.records.back();
  if (known >= 0 && p.note == 0 && store.records.size() != round.records.size()) {
    p.note = static_cast<Word>(known);
    return;
  }
  SpellPass(store, pass);
}
}  // namespace
void AnnotateIndexSetPass(int pass) { NotePass(AssignmentStore(), pass); }

namespace {
// The word of the note "overridden by level N".
Word OverriddenNote(AssignmentState& store, int level, std::string& text) {
  AssignmentState::LevelWord& last =
      store.overriddenWords[static_cast<unsigned>(level) % std::size(store.overriddenWords)];
  if (last.word >= 0 && last.level == level) return static_cast<Word>(last.word);
  text = "overridden by level " + std::to_string(level);
  const Word word = store.WordOf(text);
  if (word != kBeside) last = AssignmentState::LevelWord{level, word};
  return word;
}
// Records one Assign call: the target as its owner's run and its own name,
// the property, the value (a number as a number, written out when the
// records are read) and the outcome, with the note's word (its text where
// the word is kBeside).
void RecordAssignCall(AssignmentState& store, const void* member, const KX_Containable* owner, std::string_view name,
                      const char* property, const KX_Value& value, bool applied, Word note, std::string_view noteText) {
  store.Record([&] {
    store.Below(owner);
    PendingRecord& p = store.Start(value.statement(), value.tag(), value.level(), applied, name);
    if (*property) {
      // The text measured only where it is kept beside the record.
      p.property = store.WordAtText(property);
      if (p.property == kBeside) store.Spelled(p.property, property, Beside::Property);
    }
    p.form = store.FormWord(value);
    if (p.form == kBeside) store.Spelled(p.form, value.FormName(), Beside::Form);
    RoundRecords& round = store.round;
    const RQValue& v = value.value();
    if (v.ValueType() == kvReal) {
      p.kept = PendingRecord::Kept::Real;
      p.value.real = v.Real();
    } else if (v.IsSet()) {
      // The set first: a record never names a set that is not there.
      p.value.set = store.KeepSet(member, v);
      p.kept = PendingRecord::Kept::Set;
    } else if (const unsigned short type = v.ValueType(); type == kvInteger || type == kvLogical || type == kvSpec) {
      p.kept = type == kvInteger   ? PendingRecord::Kept::Integer
               : type == kvLogical ? PendingRecord::Kept::Logical
                                   : PendingRecord::Kept::Spec;
      p.value.integer = v.Integer();
    } else if (type == kvString) {
      // A text is kept from where the value holds it.
      p.value.text = round.Keep(v.StringView());
    } else {
      p.value.text = round.Keep(v.Text());
    }
    if (note) p.note = store.Spelled(note, noteText, Beside::Note);
  });
}

// "TARGET" or "TARGET.PROPERTY" for a message, the target joined from its
// owner's full name and its own name (made only where a message is).
std::string TargetText(const KX_Containable* owner, std::string_view name) {
  const std::string_view above = owner ? std::string_view(owner->KeptFullName()) : std::string_view();
  std::string text(KX_Containable::FullNameLength(above, name), '.');
  KX_Containable::WriteFullName(above, name, &text[0]);
  return text;
}
std::string Named(const KX_Containable* owner, std::string_view name, const char* property) {
  const std::string target = TargetText(owner, name);
  return (target.empty() ? std::string("<unnamed>") : target) +
         (*property ? std::string(".") + property : std::string());
}
// The assignments refused before a value is applied: each reports and
// gives the outcome, or throws.
[[gnu::cold, gnu::noinline]] KX_AssignStatus RefuseBeforeApplying(const KX_Containable* owner, std::string_view name,
                                                                  const char* property, const KX_Value* value) {
  if (!value) {
    Diagnose("Assign to " + TargetText(owner, name) + " without a value");
    return KX_AssignRefused;
  }
  if (value->value().IsSet() && !value->value().RefusedRange().empty()) {
    // A size past what a set may have (a mistyped size): the drive stops
    // here, before the elements and equations it would call for.
    throw LimitExceeded("set " + Named(owner, name, property) + " (statement " + std::to_string(value->statement()) +
                        "): " + value->value().RefusedRange() + ": the drive stops before its elements are made");
  }
  // An element outside its array's index sets: nothing in the host changes.
  Diagnose("assignment (statement " + std::to_string(value->statement()) + ") to " + Named(owner, name, property) +
           " ignored: the element is outside its array's index sets");
  return KX_AssignRefused;
}
[[gnu::cold, gnu::noinline]] void ReportUnregistered(const KX_Containable* owner, std::string_view name,
                                                     const char* property, const KX_Value& value) {
  Diagnose("assignment (statement " + std::to_string(value.statement()) +
           ") to a member that is not registered: " + Named(owner, name, property));
}
// A real value that is not a number (a statement dividing by a member that
// is 0, as 1 / (RHOL * MWL) with RHOL = 0): the value is kept as the
// statement gave it, and the statement, its target and the value are named,
// so that the run does not pass for sound.
[[gnu::cold, gnu::noinline]] void ReportNotFinite(const KX_Containable* owner, std::string_view name,
                                                  const char* property, const KX_Value& value) {
  Diagnose("assignment (statement " + std::to_string(value.statement()) + ") " + Named(owner, name, property) +
           " := " + FormatReal(value.value().Real()) + " gives a value that is not a finite number");
}
std::vector<ExtremeAssignment>& TheExtremeAssignments() {
  static std::vector<ExtremeAssignment> assigned;
  return assigned;
}
[[gnu::cold, gnu::noinline]] void NoteExtreme(const KX_Containable* owner, std::string_view name, const char* property,
                                              const KX_Value& value) {
  std::vector<ExtremeAssignment>& assigned = TheExtremeAssignments();
  // The first few are enough for the report; a setting's value (statement
  // 0) is the user's own, not a statement's.
  if (assigned.size() >= 8 || value.statement() == 0) return;
  std::string target = Named(owner, name, property);
  for (const ExtremeAssignment& e : assigned)
    if (e.target == target && e.statement == value.statement()) return;
  assigned.push_back(ExtremeAssignment{std::move(target), value.statement(), value.value().Real()});
}
[[gnu::cold, gnu::noinline]] void ReportRefused(const KX_Containable* owner, std::string_view name,
                                                const char* property, const KX_Value& value, const std::string& why) {
  Diagnose("assignment (statement " + std::to_string(value.statement()) + ") to " + Named(owner, name, property) +
           " refused: " + why);
}
}  // namespace
const std::vector<ExtremeAssignment>& ExtremeAssignments() { return TheExtremeAssignments(); }
void ClearExtremeAssignments() { TheExtremeAssignments().clear(); }
}  // namespace kvt

// A typed member is the member itself (KX_Type's PropertyName and Carrier
// are final): told by its kind, without a virtual call.
KX_AssignStatus KX_VarParamProp::AssignNoted(KX_Value* value, const char* property, int pass) {
  KX_Containable* carrier = AsType() ? this : Carrier();
  // The target is named by its owner's full name and its own name; the
  // record keeps the two apart, and they are joined only where a message
  // names the target.
  const KX_Containable* owner = carrier && carrier->Owner() != carrier ? carrier->Owner() : nullptr;
  const std::string_view name = carrier ? std::string_view(carrier->Name()) : std::string_view("?");
  if (!property) property = "";
  if (!value || (value->value().IsSet() && value->value().AnyRefusedRange()) ||
      (carrier && kvt::AnyMarkedInert() && carrier->IsInert())) {
    const KX_AssignStatus refused = kvt::RefuseBeforeApplying(owner, name, property, value);
    // No record was made: the note goes where it went after any call.
    if (pass >= 0) kvt::AnnotateIndexSetPass(pass);
    return refused;
  }
  if (carrier && !carrier->IsRegistered() && carrier->Owner() == nullptr)
    kvt::ReportUnregistered(owner, name, property, *value);
  if (value->value().ValueType() == kvReal) {
    const double x = value->value().Real();
    if (!std::isfinite(x))
      kvt::ReportNotFinite(owner, name, property, *value);
    else if (std::fabs(x) == DBL_MAX)
      kvt::NoteExtreme(owner, name, property, *value);
  }
  kvt::AssignmentState& store = kvt::AssignmentStore();
  KX_AssignStatus status;
  kvt::Word note = 0;
  std::string noteText;
  // Which assignment wins: a higher level over a lower one; among equal
  // levels the later call.
  if (value->level() < m_level) {
    note = kvt::OverriddenNote(store, m_level, noteText);
    status = KX_AssignOverridden;
  } else {
    // A round that notes its changes notes the property as it stands where
    // this may change it.
    if (store.noting && (value->level() != m_level || !HoldsAlready(value->value()))) store.Note(*this);
    if (ApplyValue(value->value(), noteText)) {
      m_level = value->level();
      status = KX_AssignDone;
    } else {
      kvt::ReportRefused(owner, name, property, *value, noteText);
      note = store.WordOf(noteText);
      status = KX_AssignRefused;
    }
  }
  kvt::RecordAssignCall(store, this, owner, name, property, *value, status == KX_AssignDone, note, noteText);
  if (pass >= 0) kvt::NotePass(store, pass);
  return status;
}

KX_AssignStatus KX_VarParamProp::Assign(KX_Value* value) {
  return AssignNoted(value, AsType() ? "" : PropertyName(), -1);
}
KX_AssignStatus KX_VarParamProp::AssignAs(KX_Value* value, const char* property) {
  return AssignNoted(value, property, -1);
}

void KX_VarParamProp::SetCurrentValue(double) {}

// Only variables, parameters, sets and their properties hold a value: what
// reaches here (a model, port, array or reference member) is told what it
// is instead.
bool KX_VarParamProp::ApplyValue(const RQValue&, std::string& why) {
  why = AsContainer() ? "it holds members, not a value of its own: assign those"
                      : "it holds no value of its own (an array's elements or a reference's object may)";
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
  if (IsRegistered() && !LeftAsLast(m_place.owner)) LeaveOwner();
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
  if (!m_properties.empty()) kvt::CountBy(g_namingChanges, 1UL);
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
  // The list's room goes whole (the index's goes with its table).
  kvt::GiveBackWhole(m_properties);
}

long KX_Container::ExecuteAssignments(int, int) { return 0; }

KX_Containable* KX_Container::FindProperty(const char* name) const {
  if (!name) name = "";
  return Find(name, NameHash(name));
}

std::uint32_t KX_Container::NameHashOf(const char* name) {
  return static_cast<std::uint32_t>(NameHash(name ? name : ""));
}

KX_Containable* KX_Container::Find(const char* name, std::size_t hash) const {
  // The index is this container's cache of its list: laid out again here
  // when members have left since (a const container too).
  const_cast<KX_Container*>(this)->FreshIndex();
  if (m_byName.empty()) return nullptr;
  // The first registered of equal names, as a walk in registration order
  // finds: in the table if it is there (its positions come first).
  std::size_t found = kNoMember;
  const std::uint32_t key = static_cast<std::uint32_t>(hash);
  const std::size_t mask = m_byName.size() - 1;
  for (std::size_t at = key & mask; !IsEmpty(m_byName[at]); at = (at + 1) & mask) {
    const std::uint32_t slot = m_byName[at];
    if (!HashFits(slot, key) || PositionIn(slot) >= found ||
        strcasecmp(m_properties[PositionIn(slot)]->Name().c_str(), name) != 0)
      continue;
    found = PositionIn(slot);
  }
  if (found == kNoMember && m_properties.size() > kPositionsIndexed) found = FindPastTable(name, key);
  return found == kNoMember ? nullptr : m_properties[found];
}

std::size_t KX_Container::FindPastTable(const char* name, std::uint32_t hash) const {
  for (std::size_t k = kPositionsIndexed; k < m_properties.size(); ++k)
    if (m_properties[k]->NameHashKept() == hash && strcasecmp(m_properties[k]->Name().c_str(), name) == 0) return k;
  return kNoMember;
}

std::size_t KX_Container::HomeOf(std::uint32_t slot) const {
  return m_properties[PositionIn(slot)]->NameHashKept() & (m_byName.size() - 1);
}

void KX_Container::ContainedObjects(std::vector<KX_Type*>& out) {
  for (auto* m : m_properties)
    if (auto* t = m->AsType()) out.push_back(t);
}

void KX_Container::Adopt(KX_Containable* member, std::size_t hash) {
  // The index is brought up to date first: it is up to date exactly while
  // it holds as many members as the list.
  FreshIndex();
  Index(ListLast(member), hash);
}

std::size_t KX_Container::ListLast(KX_Containable* member) {
  const bool visited = member->VisitedByBinding();
  if (ListFull()) GrowList(SizesOfClass());
  if (visited) MakeBindingRoom();
  m_properties.push_back(member);
  const std::size_t position = m_properties.size() - 1;
  if (visited) m_binding.Insert(static_cast<std::uint32_t>(position));
  return position;
}

std::size_t KX_Container::SlotFor(const char* name, std::size_t hash, bool& taken) {
  FreshIndex();
  if (IndexShort()) GrowIndex(SizesOfClass());
  const std::uint32_t key = static_cast<std::uint32_t>(hash);
  const std::size_t at = ProbeTable(name, key, taken);
  if (!taken && m_properties.size() > kPositionsIndexed) taken = FindPastTable(name, key) != kNoMember;
  return at;
}

void KX_Container::AdoptAt(KX_Containable* member, std::size_t hash, std::size_t slot) {
  // The slot holds while the index stands as SlotFor left it: up to date,
  // with room, and the slot still empty; otherwise the member is indexed
  // afresh.
  if (m_indexed != m_properties.size() || IndexShort() || slot >= m_byName.size() || !IsEmpty(m_byName[slot])) {
    Adopt(member, hash);
    return;
  }
  const std::size_t position = ListLast(member);
  if (position < kPositionsIndexed) m_byName[slot] = SlotOf(static_cast<std::uint32_t>(hash), position);
  ++m_indexed;
}

void KX_Container::Forget(KX_Containable* member) {
  // Members go in the reverse of their registration (an object's members
  // are destroyed last declared first): the last one mostly, else looked
  // for from the end.
  if (!m_properties.empty() && m_properties.back() == member) {
    m_properties.pop_back();
    m_binding.EndAt(m_properties.size());
  } else {
    auto at = std::find(m_properties.rbegin(), m_properties.rend(), member);
    if (at != m_properties.rend()) {
      const auto gone = std::next(at).base();
      m_binding.Close(static_cast<std::uint32_t>(gone - m_properties.begin()));
      m_properties.erase(gone);
    }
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
  m_byName.Empty();
  m_indexed = 0;
  for (std::size_t k = 0; k < m_properties.size(); ++k) Index(k, m_properties[k]->NameHashKept());
}

void KX_Container::Index(std::size_t position, std::size_t hash) {
  // A position past the table's is found by FindPastTable.
  if (position >= kPositionsIndexed) {
    ++m_indexed;
    return;
  }
  if (IndexShort()) GrowIndex(SizesOfClass());
  const std::size_t mask = m_byName.size() - 1;
  std::size_t at = static_cast<std::uint32_t>(hash) & mask;
  while (!IsEmpty(m_byName[at])) at = (at + 1) & mask;
  m_byName[at] = SlotOf(static_cast<std::uint32_t>(hash), position);
  ++m_indexed;
}

// The largest name index and list of members a container of each class has
// grown to in this session, by the class whose constructor registers (its
// type_info): every object of a class registers the members its
// constructors do, so a second one makes its index and its list at those
// sizes at its first registration, rather than growing to them through
// every power of two.
struct KX_Container::ClassSizes {
  std::size_t index = 0;
  std::size_t list = 0;
  std::size_t binding = 0;
};
struct KX_Container::SessionSizes {
  std::unordered_map<const std::type_info*, ClassSizes> byClass;
};

KX_Container::ClassSizes& KX_Container::SizesOfClass() const {
  return kvt::CurrentSession().Get<SessionSizes>().byClass[&typeid(*this)];
}

void KX_Container::GrowIndex(ClassSizes& sizes) {
  // Grown to keep the table at most half full; the members already indexed
  // move to their places in the larger table by the hashes it holds.
  std::size_t size = std::max<std::size_t>(16, 2 * m_byName.size());
  if (m_byName.empty())
    size = std::max(size, sizes.index);
  else
    sizes.index = std::max(sizes.index, size);
  SlotTable before;
  before.MakeEmpty(size);
  before.swap(m_byName);
  // The slots hold the hashes' top bits alone: each member's home slot is
  // found by the hash it keeps (every slot names a member of the list: the
  // index is up to date whenever it grows).
  const std::size_t mask = m_byName.size() - 1;
  for (const std::uint32_t slot : before) {
    if (IsEmpty(slot)) continue;
    std::size_t at = m_properties[PositionIn(slot)]->NameHashKept() & mask;
    while (!IsEmpty(m_byName[at])) at = (at + 1) & mask;
    m_byName[at] = slot;
  }
}

void KX_Container::GrowList(ClassSizes& sizes) {
  // Twice the members listed (one at first), as a list grows by itself, or
  // the largest list of the class when that is larger; a list grown past it
  // makes that the class's largest.
  const std::size_t room = std::max<std::size_t>(1, 2 * m_properties.size());
  if (room > sizes.list) sizes.list = room;
  m_properties.reserve(sizes.list);
}

void KX_Container::GrowBinding(ClassSizes& sizes) {
  // As the list grows: twice the positions held (four at first), or the
  // most a container of the class has held room for.
  const std::size_t room = std::max<std::size_t>(4, 2 * m_binding.size());
  if (room > sizes.binding) sizes.binding = room;
  m_binding.Reserve(sizes.binding);
}

void KX_Container::BindingChanged(const KX_Containable* member, bool visited) noexcept {
  // Mapped as a rule right after it is registered: the last member listed.
  auto at = std::find(m_properties.rbegin(), m_properties.rend(), member);
  if (at == m_properties.rend()) return;
  const auto position = static_cast<std::uint32_t>(std::next(at).base() - m_properties.begin());
  if (visited)
    m_binding.Insert(position);
  else
    m_binding.Take(position);
}

void KX_Container::PositionList::Reserve(std::size_t room) {
  // A position and the count are four bytes each (a list holds far fewer
  // members than they count).
  constexpr std::size_t kMost = std::min<std::size_t>(UINT32_MAX, static_cast<std::size_t>(-1) / 4 - 2);
  if (room <= size()) return;
  if (room > kMost) throw std::bad_alloc();
  auto* made = static_cast<std::uint32_t*>(kvt::TakeStorage((2 + room) * sizeof(std::uint32_t)));
  const std::uint32_t held = static_cast<std::uint32_t>(size());
  if (held) std::memcpy(made + 2, m_block + 2, held * sizeof(std::uint32_t));
  made[0] = held;
  made[1] = static_cast<std::uint32_t>(room);
  kvt::GiveBackStorage(m_block);
  m_block = made;
}

void KX_Container::PositionList::Insert(std::uint32_t position) noexcept {
  std::uint32_t* const positions = m_block + 2;
  std::uint32_t k = m_block[0]++;
  for (; k > 0 && positions[k - 1] > position; --k) positions[k] = positions[k - 1];
  positions[k] = position;
}

void KX_Container::PositionList::Take(std::uint32_t position) noexcept {
  if (!m_block) return;
  std::uint32_t* const positions = m_block + 2;
  std::uint32_t* const end = positions + m_block[0];
  std::uint32_t* const at = std::find(positions, end, position);
  if (at == end) return;
  std::copy(at + 1, end, at);
  --m_block[0];
}

void KX_Container::PositionList::Close(std::uint32_t position) noexcept {
  // Only the positions from this one on change: each moves one down, and
  // this one goes where it is held (its followers taking its place).
  if (!m_block) return;
  std::uint32_t* const end = m_block + 2 + m_block[0];
  std::uint32_t* at = std::lower_bound(m_block + 2, end, position);
  if (at == end) return;
  if (*at == position) {
    for (; at + 1 != end; ++at) *at = at[1] - 1;
    --m_block[0];
  } else {
    for (; at != end; ++at) --*at;
  }
}

void KX_Container::MakeRoomForOne() {
  FreshIndex();
  const bool listFull = ListFull();
  const bool indexShort = IndexShort();
  if (!listFull && !indexShort) return;
  ClassSizes& sizes = SizesOfClass();
  if (indexShort) GrowIndex(sizes);
  if (listFull) GrowList(sizes);
}

std::size_t KX_Container::Unindex(KX_Containable* member) {
  if (m_byName.empty()) return kNoMember;
  // The member's home slot, from the hash it keeps (the table is far smaller
  // than the hash's range).
  const std::size_t mask = m_byName.size() - 1;
  std::size_t at = member->NameHashKept() & mask;
  while (!IsEmpty(m_byName[at]) && m_properties[PositionIn(m_byName[at])] != member) at = (at + 1) & mask;
  if (IsEmpty(m_byName[at])) {
    // A member past the table's positions is counted as indexed all the same.
    for (std::size_t k = kPositionsIndexed; k < m_properties.size(); ++k)
      if (m_properties[k] == member) {
        --m_indexed;
        return k;
      }
    return kNoMember;
  }
  const std::size_t position = PositionIn(m_byName[at]);
  // Closes the gap: a member further along the run moves back into it unless
  // its own home slot lies after the gap (cyclically), where a lookup
  // starting at home would no longer pass the gap.
  std::size_t gap = at;
  for (std::size_t next = (gap + 1) & mask; !IsEmpty(m_byName[next]); next = (next + 1) & mask) {
    const std::size_t home = HomeOf(m_byName[next]);
    const bool homeAfterGap = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeAfterGap) continue;
    m_byName[gap] = m_byName[next];
    gap = next;
  }
  m_byName[gap] = kEmptySlot;
  --m_indexed;
  return position;
}

void KX_Container::Rename(KX_Containable* member, std::string renamed) {
  const NameText* shared = SharedName(renamed);
  const std::size_t hash = shared->hash;
  FreshIndex();
  const std::size_t position = Unindex(member);
  member->NameKept()->Share(shared);
  if (position != kNoMember) {
    Index(position, hash);
    return;
  }
  // A member missing from the index is indexed where it stands.
  auto found = std::find(m_properties.begin(), m_properties.end(), member);
  if (found != m_properties.end()) Index(static_cast<std::size_t>(found - m_properties.begin()), hash);
}
