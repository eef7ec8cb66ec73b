#include "kvt_arrays.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_links.h"
#include "kvt_messages.h"
#include "kvt_varparam.h"

namespace {
// The objects the arrays of the process hold (kvt::HeldObjects): arrays and
// their elements outlive sessions and pass between them.
std::atomic<long> g_heldObjects{0};

// An object counted with the members it registers, and theirs: an element
// that is a whole submodel weighs what it holds (its arrays' elements are
// counted by their arrays as they are made).
long Weight(KX_Containable& object) {
  long weight = 1;
  if (KX_Container* c = object.AsContainer())
    for (KX_Containable* member : c->Properties()) weight += Weight(*member);
  return weight;
}

// The storage an object takes, as claimed against the memory budget: a
// member of a submodel (a variable with its attributes and records) takes
// about this much in the Release build (PLENVANESTREAM with 1,000 zones of
// 174 objects each peaks at 288 MB, 25 MB of it the inspector's own).
constexpr long long kBytesPerObject = 1500;
long long BytesOf(long weight) { return kvt::MemoryOf(weight, kBytesPerObject); }

// Gives up one reference of a reference-counted object.
struct ReleaseReference {
  void operator()(KX_PtrVectorObject* o) const { o->Release(); }
};
}  // namespace

// ---------------------------------------------------------------- tuples

KX_Matrix::Key KX_Matrix::Text(const char* s) {
  Key k;
  k.isText = true;
  k.text = s ? s : "";
  return k;
}

KX_Matrix::Index KX_Matrix::IndexOf(int i) {
  Index x;
  x.integer = i;
  return x;
}

KX_Matrix::Index KX_Matrix::IndexOf(const char* s) {
  Index x;
  x.isText = true;
  x.text = s ? s : "";
  return x;
}

namespace {
// Lookups of arrays larger than this go without the cache.
constexpr std::size_t kCacheLimit = 1u << 16;
}  // namespace

bool KX_Matrix::TupleLess::operator()(const Tuple& a, const Tuple& b) const {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].isText) {
      int c = strcasecmp(a[i].text.c_str(), b[i].text.c_str());
      if (c != 0) return c < 0;
    } else if (a[i].integer != b[i].integer) {
      return a[i].integer < b[i].integer;
    }
  }
  return a.size() < b.size();
}

// ---------------------------------------------------------------- life

struct KX_Matrix::Outside {
  KVT_RUNTIME_STORAGE
  Outside() = default;
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;
  ~Outside() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) it->second(it->first);
  }
  // The text of each bound set as it was last reported (SetText).
  struct SetTextKept {
    const KX_Set* set = nullptr;
    unsigned long stamp = 0;
    std::string text;
  };
  std::vector<SetTextKept> setTexts;
  // The name of an element inside the sets the factory gave none for.
  std::string missing;
  // The elements asked for outside the sets, each by its tuple in the sets'
  // spelling where it has one (one stand-in each), with what their
  // stand-ins claim of the memory budget.
  StandIns standIns;
  kvt::MemoryClaim standInClaim;
  // The objects they weigh, counted in kvt::HeldObjects as elements are.
  long standInObjects = 0;
  // The entry of the last out-of-set access (null: none, or the factory
  // gave none), and the entry found last, where the next search starts: a
  // loop over missing elements asks for each after the one before.
  StandIn* missingEntry = nullptr;
  StandIns::iterator lastStandIn;
  bool hasLastStandIn = false;
  unsigned long round = 0;
  std::vector<unsigned long> roundStamps;
  unsigned long roundGeneration = 0;
  // The stand-ins the instance made, each with what destroys it: they go
  // with the array, last made first.
  std::vector<std::pair<KX_Type*, void (*)(KX_Type*)>> made;
};

KX_Matrix::Outside& KX_Matrix::Misses() const {
  // The block is the array's bookkeeping, not its value: a const lookup
  // makes it too.
  Filled& f = const_cast<KX_Matrix*>(this)->Fill();
  if (!f.outside) f.outside = std::make_unique<Outside>();
  return *f.outside;
}

const std::string& KX_Matrix::MissingElementName() const {
  static const std::string none;
  const Outside* o = Missed();
  if (!o) return none;
  return o->missingEntry ? o->missingEntry->name : o->missing;
}

KX_Type** KX_Matrix::MissingStandIn() {
  Outside* o = Missed();
  return o && o->missingEntry ? &o->missingEntry->element : nullptr;
}

bool KX_Matrix::RoomForStandIn() {
  Outside* o = Missed();
  if (!o) return false;
  std::vector<std::pair<KX_Type*, void (*)(KX_Type*)>>& made = o->made;
  if (made.size() < made.capacity()) return true;
  try {
    made.reserve(made.empty() ? 8 : 2 * made.size());
  } catch (...) {
    return false;
  }
  return true;
}

void KX_Matrix::KeepStandIn(KX_Type* element, void (*destroy)(KX_Type*)) {
  // Room was made by RoomForStandIn: neither step can fail.
  Outside& o = *Missed();
  o.made.emplace_back(element, destroy);
  o.missingEntry->element = element;
}

// An array's own fields beside its base's: the stamp of its last complete
// sizing, the kinds, four sets and the block's pointer (a column holds a
// hundred thousand arrays, most of them never given an element).
static_assert(sizeof(void*) != 8 || sizeof(KX_Matrix) <= sizeof(KX_Type) + 64, "an array stays within its fields");

KX_Matrix::KX_Matrix(const char* kinds, std::size_t length)
    : m_dimensions(static_cast<unsigned char>(length)), m_kindText(kinds) {}

// A copy is unbound and holds no element: the sets it would be bound to
// belong to the original's owner.
KX_Matrix::KX_Matrix(const KX_Matrix& other)
    : KX_Type(other), m_dimensions(other.m_dimensions), m_kindText(other.m_kindText) {}

KX_Matrix& KX_Matrix::operator=(const KX_Matrix& other) {
  KX_Type::operator=(other);
  return *this;
}

KX_Matrix::~KX_Matrix() {
  // An array that never had an element, a layout or a miss holds nothing
  // beyond what its bases release (most arrays of a large flowsheet).
  if (!m_filled) return;
  // The elements go last made first, and what they were counted for is
  // given back once for them all; the count of ports goes with the array.
  // Each element is a block of its own: the lines of the one a few entries
  // on are asked for as each goes.
  constexpr std::ptrdiff_t kAhead = 4;
  long held = Missed() ? Missed()->standInObjects : 0;
  long weight = 0;
  Order();
  const Entries& elements = Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (elements.rend() - it > kAhead) {
      const char* ahead = reinterpret_cast<const char*>(it[kAhead].element);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    KX_Type* element = it->element;
    weight += it->weight;
    if (element->m_elementOf == this) element->m_elementOf = nullptr;
    element->Release();
  }
  g_heldObjects -= held + weight;
  kvt::ReturnMemory(BytesOf(weight));
}

const std::vector<KX_Type*>& KX_Matrix::NoSlots() {
  static const std::vector<KX_Type*> none;
  return none;
}

const KX_Matrix::Entries KX_Matrix::kNoElements{};

KX_Matrix::Filled& KX_Matrix::Fill() {
  if (!m_filled) {
    m_filled = std::make_unique<Filled>();
    m_filled->namedUnder = Owner() ? Owner() : this;
    m_filled->namedAs = Name();
  }
  return *m_filled;
}

void KX_Matrix::LetGo(const Entry& entry) {
  KX_Type* element = entry.element;
  g_heldObjects -= entry.weight;
  kvt::ReturnMemory(BytesOf(entry.weight));
  if (kvt::TypeCast<KX_PortType>(element)) --m_filled->ports;
  if (element->m_elementOf == this) element->m_elementOf = nullptr;
  element->Release();
}

// A domain of the most node intervals a section may have fits one array.
// A run whose arrays hold 440,000 objects peaks at 1.01 to 1.06 GB in the
// Release build (about 2.3 kB an object, with its assignment records and
// the rest of the run): the objects stay below that, so that a run stopped
// at the limit has not passed a gigabyte either.
const long kvt::kMostArrayElements = 200000;
const long kvt::kMostHeldObjects = 400000;

long kvt::HeldObjects() { return g_heldObjects.load(); }

namespace {
// The sums kvt::MadeOnDemand gives, and how many makings on demand are
// under way (one element's sizing may make another's: the outermost counts
// what they all changed, once).
thread_local kvt::ElementsOnDemand t_madeOnDemand;
thread_local int t_makingOnDemand = 0;

// Counts what one making on demand changed, where it made an element: a
// lookup whose factory gave none (or that throws) counts nothing, so that
// whatever else it did is seen as a change of the tree.
class OnDemandWindow {
 public:
  OnDemandWindow() : m_naming(kvt::NamingChanges()), m_held(g_heldObjects.load()) { ++t_makingOnDemand; }
  OnDemandWindow(const OnDemandWindow&) = delete;
  OnDemandWindow& operator=(const OnDemandWindow&) = delete;
  ~OnDemandWindow() { --t_makingOnDemand; }
  void Made() {
    if (t_makingOnDemand != 1) return;
    t_madeOnDemand.naming += kvt::NamingChanges() - m_naming;
    t_madeOnDemand.held += g_heldObjects.load() - m_held;
  }

 private:
  unsigned long m_naming;
  long m_held;
};
}  // namespace

kvt::ElementsOnDemand kvt::MadeOnDemand() { return t_madeOnDemand; }

namespace {
// Where this thread notes arrays (kvt::NoteArraysInto; null: nowhere), the
// number of that noting and of the last one begun, and how many threads
// note: while none does (a drive binds every array first before its first
// element pass begins the noting), a note reads nothing of the thread's.
thread_local kvt::NotedArrays* t_notedArrays = nullptr;
thread_local unsigned long t_arraysNoting = 0;
thread_local unsigned long t_lastNoting = 0;
std::atomic<int> g_threadsNoting{0};

inline void NoteArray(const KX_Type* array) {
  if (g_threadsNoting.load(std::memory_order_relaxed) == 0) return;
  if (kvt::NotedArrays* list = t_notedArrays) list->push_back(array);
}
}  // namespace

unsigned long kvt::NoteArraysInto(NotedArrays* list) {
  if (!t_notedArrays != !list) g_threadsNoting.fetch_add(list ? 1 : -1, std::memory_order_relaxed);
  t_notedArrays = list;
  if (!list) return t_arraysNoting = 0;
  list->clear();
  return t_arraysNoting = ++t_lastNoting;
}

unsigned long kvt::ArraysNoting() { return t_arraysNoting; }

std::size_t KX_Matrix::Cells() const {
  std::size_t cells = 1;
  for (KX_Set* set : Sets()) {
    const std::size_t size = static_cast<std::size_t>(set->v().SetSize());
    cells = size != 0 && cells > SIZE_MAX / size ? SIZE_MAX : cells * size;
  }
  return cells;
}

void KX_Matrix::CheckElementCount() const {
  const std::size_t cells = Cells();
  if (cells <= static_cast<std::size_t>(kvt::kMostArrayElements)) return;
  const std::string sizes = SetSizes();
  throw kvt::LimitExceeded(
      "array " + ArrayName() + ": its index sets ask for " +
      (cells == SIZE_MAX ? std::string("more than ") + std::to_string(SIZE_MAX) : std::to_string(cells)) +
      " elements (" + sizes + "), more than the " + std::to_string(kvt::kMostArrayElements) +
      " an array may have: the drive stops before they are made");
}

const char* KX_Matrix::KX_ContainerId() { return "Array MATRIX\tV10"; }

bool KX_Matrix::ContainerDerivesFrom(const char* name) { return RQValue::CompareCI(name, KX_ContainerId()) == 0; }

KX_Type* KX_Matrix::NewElement() {
  kvt::Diagnose("array " + ArrayName() + " has no element factory");
  return nullptr;
}

// ---------------------------------------------------------------- names

std::string KX_Matrix::ArrayName() const {
  std::string n = FullName();
  return n.empty() ? std::string("<unnamed array>") : n;
}

std::string KX_Matrix::ElementName(const Tuple& tuple) const {
  std::string s;
  ElementName(tuple, s);
  return s;
}

namespace {
// The bytes an element's indices take in its name, at most.
template <class Tuple>
std::size_t IndicesBytes(const Tuple& tuple) {
  std::size_t length = 2;
  for (const auto& x : tuple) length += x.isText ? x.text.size() + 3 : 12;
  return length;
}
// An element's indices as its name writes them, `(1,"A")`, appended to `s`
// (inlined where elements are named: a column names thousands).
template <class Tuple>
__attribute__((always_inline)) inline void AppendIndices(const Tuple& tuple, std::string& s) {
  s += '(';
  char digits[16];
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    if (i) s += ',';
    if (tuple[i].isText) {
      s += '"';
      s += tuple[i].text;
      s += '"';
    } else {
      s.append(digits, std::to_chars(digits, digits + sizeof digits, tuple[i].integer).ptr);
    }
  }
  s += ')';
}
}  // namespace

void KX_Matrix::ElementName(const Tuple& tuple, std::string& s) const {
  const std::string& name = Name();
  const std::size_t most = name.size() + IndicesBytes(tuple);
  // Written into a buffer and given to the text at once: each piece
  // appended to the text would be a call of its own (a column names
  // thousands of elements). A name longer than the buffer is appended.
  char buffer[256];
  if (most > sizeof buffer) {
    s.clear();
    s.reserve(most);
    s += name;
    AppendIndices(tuple, s);
    return;
  }
  char* p = buffer;
  std::memcpy(p, name.data(), name.size());
  p += name.size();
  *p++ = '(';
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    if (i) *p++ = ',';
    const Index& x = tuple[i];
    if (x.isText) {
      *p++ = '"';
      std::memcpy(p, x.text.data(), x.text.size());
      p += x.text.size();
      *p++ = '"';
    } else {
      p = std::to_chars(p, buffer + sizeof buffer, x.integer).ptr;
    }
  }
  *p++ = ')';
  s.assign(buffer, static_cast<std::size_t>(p - buffer));
}

void KX_Matrix::NameElements() {
  // Elements hang below the array's owner ("B1.TRAY_FLOOD(1).X"); an array
  // without an owner names its elements below itself. Each element is named
  // when it is made; they are named again only when the array's own name or
  // owner has changed since.
  // An array without elements has nothing to name: its elements are made
  // after the block that records the naming.
  if (ElementsSize() == 0) return;
  KX_Containable* owner = Owner() ? Owner() : this;
  // (Elements are kept in the block: it is there.)
  Filled& f = *m_filled;
  if (owner == f.namedUnder && Name() == f.namedAs) return;
  Order();
  f.namedUnder = owner;
  f.namedAs = Name();
  // One text for the names, its storage used again from one to the next.
  std::string name;
  for (const Entry& e : f.elements) {
    ElementName(e.tuple, name);
    e.element->SetIdentity(name, owner);
  }
}

// ---------------------------------------------------------------- binding and lookup

void KX_Matrix::BindSets(std::initializer_list<KX_Set*> sets) {
  const std::size_t given = sets.size();
  KX_Set* const* set = sets.begin();
  for (std::size_t i = 0; i < given && i < Kinds().size(); ++i) {
    const bool wantText = Kinds()[i] == 'S';
    if (!KindFits(i, set[i]->v().ValueType()))
      kvt::Diagnose("array " + ArrayName() + ": index " + std::to_string(i + 1) + " is bound to " +
                    (set[i]->FullName().empty() ? std::string("a set") : set[i]->FullName()) + ", not " +
                    (wantText ? "a string set" : "an integer set"));
  }
  // Bound again to the same sets (each sizing does), the lookups stay: a
  // change of the sets' elements is checked at each lookup. (At most four
  // pointers: compared one by one.)
  bool same = given == Sets().size();
  for (std::size_t i = 0; same && i < given; ++i) same = set[i] == Sets()[i];
  if (!same) {
    if (given > BoundSets::kMost) {
      kvt::Diagnose("array " + ArrayName() + ": bound to " + std::to_string(given) + " sets, more than " +
                    std::to_string(BoundSets::kMost) + " an array may have; the binding stays");
      return;
    }
    ForgetLayout();
    m_setsComplete = 0;
    AssignSets(sets.begin(), sets.end());
    NoteArray(this);
  }
  // Most arrays have no elements to name.
  if (ElementsSize() != 0) NameElements();
}

KX_Set* KX_Matrix::BoundSet(int position) const {
  if (position < 0 || position >= static_cast<int>(Sets().size())) return nullptr;
  return Sets()[static_cast<std::size_t>(position)];
}

std::string KX_Matrix::Canonical(Tuple& tuple, bool explain) const {
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    Index& x = tuple[i];
    const int p = x.isText ? Sets()[i]->Position(x.text.c_str()) : Sets()[i]->Position(x.integer);
    if (p >= 0) {
      if (x.isText) x.text = Sets()[i]->v().Strings()[static_cast<std::size_t>(p)];
      continue;
    }
    if (!explain) return "outside";
    // Written into one text: a loop outside the sets gives a reason for
    // each element it asks for.
    const std::string& setText = SetText(i);
    std::string why;
    why.reserve(x.text.size() + 40 + setText.size());
    if (x.isText) {
      why += '"';
      why += x.text;
      why += '"';
    } else {
      why += std::to_string(x.integer);
    }
    why += " is not in its index set ";
    why += setText;
    return why;
  }
  return "";
}

const std::string& KX_Matrix::SetText(std::size_t at) const {
  // A set's value, and so its text, changes only with its stamp.
  std::vector<Outside::SetTextKept>& texts = Misses().setTexts;
  if (texts.size() != Sets().size()) texts.assign(Sets().size(), Outside::SetTextKept{});
  Outside::SetTextKept& kept = texts[at];
  if (kept.set != Sets()[at] || kept.stamp != Sets()[at]->Stamp()) {
    kept.text = Sets()[at]->v().MessageText();
    kept.set = Sets()[at];
    kept.stamp = Sets()[at]->Stamp();
  }
  return kept.text;
}

namespace {
thread_local unsigned long t_laidOutWhole = 0;
thread_local unsigned long t_elementsMoved = 0;
}  // namespace

unsigned long kvt::ArraysLaidOutWhole() { return t_laidOutWhole; }
unsigned long kvt::ArrayElementsMoved() { return t_elementsMoved; }

KX_Type* KX_Matrix::MakeElement(Tuple&& tuple, std::size_t slot, Entries& into, Entries::iterator at) {
  // The array's reference is held here until the array keeps the element;
  // an exception on the way passes on with the element destroyed.
  if (g_heldObjects.load() >= kvt::kMostHeldObjects)
    throw kvt::LimitExceeded(
        "array " + ArrayName() + ": element " + ElementName(tuple) + " is not made: the arrays hold " +
        std::to_string(g_heldObjects.load()) + " objects (elements counted with their members), the " +
        std::to_string(kvt::kMostHeldObjects) + " they may hold at most: the drive stops before it is made");
  std::unique_ptr<KX_Type, ReleaseReference> held(NewElement());
  if (!held) {
    kvt::Diagnose("array " + ArrayName() + ": no element made for " + ElementName(tuple) +
                  " (the element factory gave none)");
    return nullptr;
  }
  held->AddRef();
  const long weight = Weight(*held);
  if (!kvt::TryClaimMemory(BytesOf(weight)))
    throw kvt::LimitExceeded("array " + ArrayName() + ": element " + ElementName(tuple) + " is not kept: its " +
                             std::to_string(weight) + " objects (" + std::to_string(BytesOf(weight)) +
                             " bytes) would pass the memory budget of " + std::to_string(kvt::MemoryBudget()) +
                             " bytes, " + std::to_string(kvt::MemoryClaimed()) +
                             " claimed already: the drive stops before it is spent");
  std::string name;
  ElementName(tuple, name);
  Filled& f = Fill();
  t_elementsMoved += static_cast<std::size_t>(into.end() - at);
  into.insert(at, Entry{std::move(tuple), held.get(), slot, weight});
  KX_Type* e = held.release();
  g_heldObjects += weight;
  if (kvt::TypeCast<KX_PortType>(e)) ++f.ports;
  // The index holds every element inside the sets: one kept without its
  // slot has the layout made again.
  if (slot != kNoSlot)
    f.slots[slot] = e;
  else if (!f.slots.empty())
    ForgetLayout();
  e->m_elementOf = this;
  e->SetIdentity(std::move(name), Owner() ? Owner() : this);
  return e;
}

KX_Type* KX_Matrix::MakeElement(Tuple&& tuple, std::size_t slot) {
  if (SlotOrder() && slot != kNoSlot) {
    // In slot order: after the last element, else kept at the end until
    // the list is read in order.
    Filled& f = *m_filled;
    Entries& elements = f.elements;
    if (f.unordered == 0 && (elements.empty() || elements.back().slot < slot))
      return MakeElement(std::move(tuple), slot, elements, elements.end());
    KX_Type* e = MakeElement(std::move(tuple), slot, elements, elements.end());
    if (e) {
      if (f.unordered == 0 || slot < elements[f.firstUnordered].slot)
        f.firstUnordered = static_cast<unsigned>(elements.size() - 1);
      ++f.unordered;
    }
    return e;
  }
  const Entries::iterator at = LowerBound(tuple);
  return MakeElement(std::move(tuple), slot, m_filled->elements, at);
}

void KX_Matrix::PutInOrder() const {
  // Where the elements stand in the list is not part of the array's value:
  // a const array is put in order too.
  Entries& elements = m_filled->elements;
  const auto bySlot = [](const Entry& a, const Entry& b) { return a.slot < b.slot; };
  const auto middle = elements.end() - static_cast<std::ptrdiff_t>(m_filled->unordered);
  std::sort(middle, elements.end(), bySlot);
  std::inplace_merge(elements.begin(), middle, elements.end(), bySlot);
  t_elementsMoved += elements.size();
  m_filled->unordered = 0;
}

const KX_Matrix::Entry& KX_Matrix::First() const {
  // Elements are kept out of order only after one in order.
  const Entries& elements = m_filled->elements;
  if (Unordered() == 0) return elements.front();
  const Entry& unordered = elements[m_filled->firstUnordered];
  return unordered.slot < elements.front().slot ? unordered : elements.front();
}

KX_Matrix::Entries::iterator KX_Matrix::LowerBound(const Tuple& tuple) {
  Order();
  const TupleLess less;
  // The place is where an element may be made: the list is the block's.
  Entries& elements = Fill().elements;
  // Elements are mostly made in tuple order: the place after the last
  // is found with one comparison.
  if (elements.empty() || less(elements.back().tuple, tuple)) return elements.end();
  return std::lower_bound(elements.begin(), elements.end(), tuple,
                          [&less](const Entry& e, const Tuple& t) { return less(e.tuple, t); });
}

void KX_Matrix::ForgetLayout() {
  // The slots the order stands on are forgotten too.
  Order();
  if (!m_filled) return;
  m_filled->layoutStamp = 0;
  m_filled->slots.clear();
  m_filled->slotOrder = false;
  m_filled->range = nullptr;
}

bool KX_Matrix::LaidOut() const {
  const unsigned long stamp = LayoutStamp();
  return stamp != 0 && stamp == SetsStamp();
}

std::size_t KX_Matrix::SlotOf(const Tuple& tuple) const {
  if (tuple.size() != Sets().size() || tuple.size() > kMostIndices) return kNoSlot;
  int positions[kMostIndices];
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    Key k;
    k.isText = tuple[i].isText;
    k.integer = tuple[i].integer;
    k.text = tuple[i].text.c_str();
    positions[i] = Position(i, k);
    if (positions[i] < 0) return kNoSlot;
  }
  return SlotAt(positions);
}

std::size_t KX_Matrix::SlotAt(const int* positions) const {
  std::size_t slot = 0;
  for (std::size_t i = 0; i < Sets().size(); ++i)
    slot = slot * static_cast<std::size_t>(Sets()[i]->v().SetSize()) + static_cast<std::size_t>(positions[i]);
  return slot;
}

bool KX_Matrix::NextTuple(int* positions) const {
  for (std::size_t pos = Sets().size(); pos-- > 0;) {
    if (++positions[pos] < Sets()[pos]->v().SetSize()) return true;
    positions[pos] = 0;
  }
  return false;
}

namespace {
// Whether a set value's elements stand in strictly ascending order (texts
// ignoring case), so that positions order them as tuples are ordered.
bool Ascending(const KX_SetValue& set) {
  const std::vector<std::string>& texts = set.Strings();
  for (std::size_t i = 1; i < texts.size(); ++i)
    if (strcasecmp(texts[i - 1].c_str(), texts[i].c_str()) >= 0) return false;
  const std::vector<int>& integers = set.Integers();
  for (std::size_t i = 1; i < integers.size(); ++i)
    if (integers[i - 1] >= integers[i]) return false;
  return true;
}
}  // namespace

bool KX_Matrix::LayOutOneMore() {
  Filled* f = m_filled.get();
  std::size_t at = 0;
  if (!f || m_setCount != 1 || m_dimensions != 1 || f->layoutStamp == 0 || !f->slotOrder || f->range ||
      f->slots.empty() || f->slots.size() + 1 > kCacheLimit || !m_boundSets[0]->GrewByOneFrom(f->layoutStamp, at) ||
      at > f->slots.size() || f->slots.size() + 1 != static_cast<std::size_t>(m_boundSets[0]->v().SetSize()))
    return false;
  // In slot order, every element in the sets: those from the new slot on
  // are the list's tail.
  Order();
  f->slots.insert(f->slots.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
  for (auto e = f->elements.rbegin(); e != f->elements.rend() && e->slot >= at; ++e) {
    ++e->slot;
    ++t_elementsMoved;
  }
  f->layoutStamp = m_boundSets[0]->Stamp();
  return true;
}

void KX_Matrix::LayOut() {
  if (LayOutOneMore()) return;
  ++t_laidOutWhole;
  ForgetLayout();
  unsigned long stamp = 0;
  std::size_t cells = 1;
  bool ascending = true;
  for (KX_Set* set : Sets()) {
    stamp = std::max(stamp, set->Stamp());
    cells = std::min(cells * static_cast<std::size_t>(set->v().SetSize()), kCacheLimit + 1);
    ascending = ascending && Ascending(set->v());
  }
  const bool dense = Sets().size() == Kinds().size() && cells <= kCacheLimit;
  // Sets without a tuple and an array without elements: nothing to lay out
  // (the block is made for the first tuple or element; without it the array
  // is not laid out, and a lookup or a sizing lays it out again, which
  // costs no more than this).
  if ((!dense || cells == 0) && !m_filled) return;
  Filled& f = Fill();
  f.layoutStamp = stamp;
  // The element list is not made room for here: an array whose elements
  // are made on demand may hold few of its slots.
  if (dense) f.slots.assign(cells, nullptr);
  bool allInside = true;
  // Over one ascending set, elements kept in its order are laid out in one
  // walk of the set beside them (a multiport's ports, laid out again for each
  // name a connection adds); an element found before the walk's place is
  // looked up.
  const bool walked = dense && ascending && Sets().size() == 1;
  const KX_SetValue* set = walked ? &Sets()[0]->v() : nullptr;
  std::size_t walk = 0;
  const auto walkedSlot = [&](const Tuple& tuple) {
    if (tuple.size() != 1) return SlotOf(tuple);
    const Index& index = tuple[0];
    const auto slotFrom = [&](const auto& elements, auto compare) {
      while (walk < elements.size() && compare(elements[walk]) < 0) ++walk;
      return walk < elements.size() && compare(elements[walk]) == 0 ? walk : SlotOf(tuple);
    };
    if (index.isText)
      return slotFrom(set->Strings(),
                      [&](const std::string& element) { return strcasecmp(element.c_str(), index.text.c_str()); });
    return slotFrom(set->Integers(), [&](int element) {
      return element < index.integer ? -1 : element > index.integer ? 1 : 0;
    });
  };
  for (Entry& e : f.elements) {
    e.slot = !dense ? kNoSlot : walked ? walkedSlot(e.tuple) : SlotOf(e.tuple);
    if (e.slot == kNoSlot)
      allInside = false;
    else
      f.slots[e.slot] = e.element;
  }
  f.slotOrder = dense && ascending && allInside;
  // One integer set that is a whole range: slot i - lo holds index i.
  if (dense && Sets().size() == 1 && Kinds() == "I") {
    const std::vector<int>& integers = Sets()[0]->v().Integers();
    if (!integers.empty() && Sets()[0]->v().Strings().empty() &&
        static_cast<long long>(integers.back()) - integers.front() + 1 == static_cast<long long>(integers.size()) &&
        integers.size() == f.slots.size()) {
      f.range = Sets()[0];
      f.rangeFirst = integers.front();
    }
  }
}

int KX_Matrix::Position(std::size_t at, const Key& key) const {
  return key.isText ? Sets()[at]->Position(key.text) : Sets()[at]->Position(key.integer);
}

int KX_Matrix::HintedPosition(std::size_t at, const Key& key) {
  // Every index position has a hint: an array has at most as many sets.
  static_assert(kHints >= BoundSets::kMost, "a hint for each index position");
  if (at >= kHints) return -1;
  // A set holds no two elements equal ignoring case, so an element spelt
  // as the key is the one Position finds; any other spelling is searched.
  // A key read through an iterator over the set's value is the set's own
  // text (copies of a set value share its texts): found without comparing.
  const KX_SetValue& set = Sets()[at]->v();
  // The hint of an array without its block is the first position; the
  // block is made when a position is found.
  const std::size_t hint = m_filled ? static_cast<std::size_t>(m_filled->hints[at]) : 0;
  // The position after the hint, then the hint, then the first position (a
  // loop over the set begun again), when its element is the key.
  const auto hinted = [&](std::size_t size, auto&& equalAt) {
    for (const std::size_t p : {hint + 1, hint, std::size_t{0}}) {
      if (p >= size) continue;
      ++kvt::t_setElementsCompared;
      if (equalAt(p)) return Fill().hints[at] = static_cast<int>(p);
    }
    return -1;
  };
  const std::vector<std::string>& texts = set.Strings();
  const std::vector<int>& integers = set.Integers();
  const int found =
      key.isText ? hinted(texts.size(),
                          [&](std::size_t p) {
                            const char* text = texts[p].c_str();
                            return text == key.text || (text[0] == key.text[0] && std::strcmp(text, key.text) == 0);
                          })
                 : hinted(integers.size(), [&](std::size_t p) { return integers[p] == key.integer; });
  if (found >= 0) return found;
  const int p = Position(at, key);
  if (p >= 0) Fill().hints[at] = p;
  return p;
}

bool KX_Matrix::Inside(const Tuple& tuple) const {
  if (tuple.size() != Kinds().size() || Sets().size() != tuple.size()) return false;
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    Key k;
    k.isText = tuple[i].isText;
    k.integer = tuple[i].integer;
    k.text = tuple[i].text.c_str();
    if (Position(i, k) < 0) return false;
  }
  return true;
}

KX_Matrix::Tuple KX_Matrix::TupleAt(const int* positions) const {
  Tuple tuple(Sets().size());
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    const KX_SetValue& set = Sets()[i]->v();
    const std::size_t p = static_cast<std::size_t>(positions[i]);
    tuple[i] = Kinds()[i] == 'S' ? IndexOf(set.Strings()[p].c_str()) : IndexOf(set.Integers()[p]);
  }
  return tuple;
}

bool KX_Matrix::EntryAt(const Entry& entry, const int* positions) const {
  if (entry.tuple.size() != Sets().size()) return false;
  for (std::size_t i = 0; i < Sets().size(); ++i) {
    const KX_SetValue& set = Sets()[i]->v();
    const std::size_t p = static_cast<std::size_t>(positions[i]);
    const Index& index = entry.tuple[i];
    // Compared as the tuple order compares (TupleLess): texts ignoring case.
    if (Kinds()[i] == 'S' ? !index.isText || strcasecmp(index.text.c_str(), set.Strings()[p].c_str()) != 0
                          : index.isText || index.integer != set.Integers()[p])
      return false;
  }
  return true;
}

KX_Type* KX_Matrix::HintedElement(const int* positions) {
  if (!m_filled || m_filled->foundLast == 0) return nullptr;
  // No two elements have tuples equal in the tuple order, so the element
  // whose tuple is the one asked for is the one a search would find.
  const std::size_t hint = m_filled->foundLast - 1;
  for (const std::size_t at : {hint + 1, hint})
    if (at < m_filled->elements.size() && EntryAt(m_filled->elements[at], positions)) {
      m_filled->foundLast = at + 1;
      return m_filled->elements[at].element;
    }
  return nullptr;
}

namespace {
// The position of an index in a set when it stands just after the hint, at
// the hint or first, tried in that order as KX_Matrix::HintedPosition tries
// them (an index that is the set's own text is found without comparing); -1
// otherwise.
int AtHint(const KX_SetValue& set, int hint, bool isText, int integer, const char* text) {
  const std::size_t next = static_cast<std::size_t>(hint) + 1, at = static_cast<std::size_t>(hint);
  if (isText) {
    const std::vector<std::string>& texts = set.Strings();
    const auto same = [&](std::size_t q) {
      const char* t = texts[q].c_str();
      return t == text || (t[0] == text[0] && std::strcmp(t, text) == 0);
    };
    if (next < texts.size() && same(next)) return static_cast<int>(next);
    if (at < texts.size() && same(at)) return static_cast<int>(at);
    if (!texts.empty() && same(0)) return 0;
    return -1;
  }
  const std::vector<int>& integers = set.Integers();
  if (next < integers.size() && integers[next] == integer) return static_cast<int>(next);
  if (at < integers.size() && integers[at] == integer) return static_cast<int>(at);
  if (!integers.empty() && integers[0] == integer) return 0;
  return -1;
}
}  // namespace

KX_Type* KX_Matrix::FindTuple(const Key* keys, std::size_t count) {
  // An array laid out densely for its sets as they stand, each index found
  // at the position after its hint or at the hint (a loop over the
  // elements in order, or one that stays on an element): the element made
  // for the slot, read from the index at once. Anything else (an index
  // elsewhere, a slot without its element, sets changed since the layout)
  // is searched, which finds the same element and keeps the same hints.
  Filled* f = m_filled.get();
  if (f && f->layoutStamp != 0 && count == Sets().size() && count == Kinds().size() && count <= kHints &&
      !f->slots.empty()) {
    int found[kHints];
    std::size_t slot = 0;
    unsigned long stamp = 0;
    std::size_t at = 0;
    for (; at < count; ++at) {
      const KX_Set& set = *Sets()[at];
      stamp = std::max(stamp, set.Stamp());
      const KX_SetValue& value = set.v();
      const Key& key = keys[at];
      const int p = AtHint(value, f->hints[at], key.isText, key.integer, key.text);
      if (p < 0) break;
      found[at] = p;
      slot = slot * static_cast<std::size_t>(value.SetSize()) + static_cast<std::size_t>(p);
    }
    if (at == count && stamp == f->layoutStamp && slot < f->slots.size())
      if (KX_Type* e = f->slots[slot]) {
        // One by one: a block copy of these few bytes costs more to start.
        for (std::size_t i = 0; i < count; ++i) f->hints[i] = found[i];
        return e;
      }
  }
  return SearchTuple(keys, count);
}

KX_Type* KX_Matrix::SearchTuple(const Key* keys, std::size_t count) {
  // One integer index into an array laid out densely for its set's present
  // elements (a loop over a range of the elements): the element made for
  // its slot at once.
  if (count == 1 && Sets().size() == 1 && Kinds().size() == 1 && Kinds()[0] == 'I' && !keys[0].isText &&
      !Slots().empty() && m_filled->layoutStamp != 0 && m_filled->layoutStamp == Sets()[0]->Stamp()) {
    const int p = Sets()[0]->Position(keys[0].integer);
    if (p >= 0 && m_filled->slots[static_cast<std::size_t>(p)]) return m_filled->slots[static_cast<std::size_t>(p)];
  }
  if (count == Kinds().size() && Sets().size() == count) {
    // Inside the sets: the positions of the tuple, and its slot.
    int positions[kMostIndices];
    bool inside = count <= kMostIndices;
    unsigned long stamp = 0;
    for (std::size_t i = 0; inside && i < count; ++i) {
      positions[i] = HintedPosition(i, keys[i]);
      inside = positions[i] >= 0;
      stamp = std::max(stamp, Sets()[i]->Stamp());
    }
    const bool laidOut = inside && LayoutStamp() != 0 && LayoutStamp() == stamp;
    if (inside) {
      const std::size_t slot = SlotAt(positions);
      if (!laidOut) LayOut();
      // While the stamps stand, the slot names the same tuple, and the index
      // holds each element made for it.
      const std::vector<KX_Type*>& slots = Slots();
      const bool dense = !slots.empty();
      if (dense && slots[slot]) return slots[slot];
      if (!dense)
        if (KX_Type* e = HintedElement(positions)) return e;
      // The tuple in the sets' spelling, then its element (made on demand).
      Tuple tuple = TupleAt(positions);
      if (!dense) {
        auto it = LowerBound(tuple);
        if (it != m_filled->elements.end() && !TupleLess()(tuple, it->tuple)) {
          m_filled->foundLast = static_cast<std::size_t>(it - m_filled->elements.begin()) + 1;
          return it->element;
        }
        // An element is made: a loop that makes its elements is not given
        // a search of the hinted ones for each.
        if (m_filled) m_filled->foundLast = 0;
      }
      CheckElementCount();
      // The elements the sets call for are all made after the assignments:
      // refused here, before the first of them, when they would hold more
      // objects than the arrays may.
      const bool first = ElementsSize() == 0;
      if (!first) CheckObjects(First().weight);
      OnDemandWindow window;
      KX_Type* e = MakeElement(std::move(tuple), dense ? slot : kNoSlot);
      if (e && first) CheckObjects(First().weight, 1);
      if (!e) {
        Outside& o = Misses();
        o.missing = (FullName().empty() ? Name() : FullName()) + ElementName(tuple).substr(Name().size());
        o.missingEntry = nullptr;
        return nullptr;
      }
      // An element made on demand (while its container assigns, say) is
      // sized at once, so that the members of its arrays are there in the
      // same call; it is sized again with every object before its own
      // assignments.
      e->SetDims();
      ++Fill().madeOnDemand;
      NoteArray(this);
      window.Made();
      return e;
    }
  }
  // Outside the sets (or the wrong number of indices, or not sized yet): say
  // why, with the tuple as given, once per element while its report stands.
  // The indices are given the sets' spelling where they have one (up to the
  // first outside its set, as the reason reads them), without a copy of
  // their texts: an element asked for again is found by its indices alone,
  // and its name and reason are made only for a new element or a report.
  Key given[kMostIndices];
  std::vector<Key> more;
  Key* canonical = given;
  if (count > kMostIndices) {
    more.assign(keys, keys + count);
    canonical = more.data();
  } else {
    std::copy(keys, keys + count, given);
  }
  const bool fits = count == Kinds().size() && IsBound();
  for (std::size_t i = 0; fits && i < count; ++i) {
    Key& k = canonical[i];
    const int p = k.isText ? Sets()[i]->Position(k.text) : Sets()[i]->Position(k.integer);
    if (p < 0) break;
    if (k.isText) k.text = Sets()[i]->v().Strings()[static_cast<std::size_t>(p)].c_str();
  }
  const Keys asKeys{canonical, count};
  Outside& o = Misses();
  const unsigned long round = ReportRound();
  // An element asked for before the array was renamed is asked for anew
  // under the new name (the name is compared, not made).
  StandIns::iterator at = StandInAt(asKeys);
  bool asked = at != o.standIns.end() && !ExactLess()(asKeys, at->first);
  std::size_t prefix = 0;
  if (asked && !NamedAsThisArray(at->second.name, prefix)) {
    asked = false;
    at->second = StandIn{};
  }
  if (asked && at->second.round == round) {
    o.missingEntry = &at->second;
    o.lastStandIn = at;
    o.hasLastStandIn = true;
    return nullptr;
  }
  Tuple tuple;
  tuple.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    tuple.push_back(canonical[i].isText ? IndexOf(canonical[i].text) : IndexOf(canonical[i].integer));
  std::string named;
  if (!asked) {
    named = FullName();
    prefix = named.size();
    named.reserve(prefix + IndicesBytes(tuple));
    AppendIndices(tuple, named);
  }
  const std::string& name = asked ? at->second.name : named;
  std::string why;
  if (count != Kinds().size())
    why = "it takes " + std::to_string(Kinds().size()) + " indices";
  else if (!IsBound())
    why = "it is not sized yet";
  else
    why = Canonical(tuple);
  // The diagnostic is written into one text of its size: a loop outside the
  // sets gives one for each element it asks for. A new element's name
  // begins with the array's full name.
  const bool namedHere = !asked && prefix > 0;
  const std::string array = namedHere ? std::string() : ArrayName();
  std::string message;
  message.reserve(24 + (namedHere ? prefix : array.size()) + (name.size() - prefix) + why.size());
  message += "array ";
  if (namedHere)
    message.append(named, 0, prefix);
  else
    message += array;
  message += " has no element ";
  message.append(name, prefix, std::string::npos);
  message += ": ";
  message += why;
  kvt::Diagnose(message);
  if (!asked) {
    ClaimStandIn(named);
    if (at == o.standIns.end() || ExactLess()(asKeys, at->first))
      at = o.standIns.emplace_hint(at, std::move(tuple), StandIn{});
    at->second.name = std::move(named);
  }
  at->second.round = round;
  o.missingEntry = &at->second;
  o.lastStandIn = at;
  o.hasLastStandIn = true;
  return nullptr;
}

bool KX_Matrix::NamedAsThisArray(const std::string& name, std::size_t& length) const {
  // The full name is the owner's kept full name, a dot and the array's own
  // name, or the own name alone (FullName), read here in its pieces.
  const KX_Containable* owner = Owner() != this ? Owner() : nullptr;
  std::size_t at = 0;
  if (owner) {
    const std::string& above = owner->KeptFullName();
    if (!above.empty()) {
      if (name.size() <= above.size() || name[above.size()] != '.' || name.compare(0, above.size(), above) != 0)
        return false;
      at = above.size() + 1;
    }
  }
  const std::string& own = Name();
  if (name.size() <= at + own.size() || name[at + own.size()] != '(' || name.compare(at, own.size(), own) != 0)
    return false;
  length = at + own.size();
  return true;
}

KX_Matrix::StandIns::iterator KX_Matrix::StandInAt(const Keys& keys) {
  const ExactLess less;
  Outside& o = Misses();
  if (o.standIns.empty()) return o.standIns.end();
  // The element found last; past the last element (a new element asked for
  // after every earlier one: read at once, where a step from the last
  // element would climb the whole tree); or the one after the element found
  // last.
  if (o.hasLastStandIn && !less(keys, o.lastStandIn->first) && !less(o.lastStandIn->first, keys)) return o.lastStandIn;
  if (less(std::prev(o.standIns.end())->first, keys)) return o.standIns.end();
  if (o.hasLastStandIn && less(o.lastStandIn->first, keys)) {
    const StandIns::iterator next = std::next(o.lastStandIn);
    if (!less(next->first, keys)) return next;
  }
  return o.standIns.lower_bound(keys);
}

namespace {
// One index of a tuple or of a lookup, read alike.
struct IndexView {
  bool isText;
  int integer;
  const char* text;
};
// Orders two tuples given as counts and a reader of their i-th index.
template <class A, class B>
bool ExactlyBefore(std::size_t na, const A& a, std::size_t nb, const B& b) {
  for (std::size_t i = 0; i < na && i < nb; ++i) {
    const IndexView x = a(i), y = b(i);
    if (x.isText != y.isText) return !x.isText;
    if (x.isText) {
      const int c = std::strcmp(x.text, y.text);
      if (c != 0) return c < 0;
    } else if (x.integer != y.integer) {
      return x.integer < y.integer;
    }
  }
  return na < nb;
}
// Readers of the i-th index of a tuple and of a lookup's keys.
template <class T>
auto TupleReader(const T& t) {
  return [&t](std::size_t i) { return IndexView{t[i].isText, t[i].integer, t[i].text.c_str()}; };
}
template <class K>
auto KeysReader(const K& k) {
  return [&k](std::size_t i) { return IndexView{k.keys[i].isText, k.keys[i].integer, k.keys[i].text}; };
}
}  // namespace

bool KX_Matrix::ExactLess::operator()(const Tuple& a, const Tuple& b) const {
  return ExactlyBefore(a.size(), TupleReader(a), b.size(), TupleReader(b));
}

bool KX_Matrix::ExactLess::operator()(const Tuple& a, const Keys& b) const {
  return ExactlyBefore(a.size(), TupleReader(a), b.count, KeysReader(b));
}

bool KX_Matrix::ExactLess::operator()(const Keys& a, const Tuple& b) const {
  return ExactlyBefore(a.count, KeysReader(a), b.size(), TupleReader(b));
}

unsigned long KX_Matrix::ReportRound() {
  const unsigned long generation = kvt::DiagnosticsGeneration();
  Outside& o = Misses();
  bool same = o.round != 0 && generation == o.roundGeneration && o.roundStamps.size() == Sets().size();
  for (std::size_t i = 0; same && i < Sets().size(); ++i) same = o.roundStamps[i] == Sets()[i]->Stamp();
  if (!same) {
    ++o.round;
    o.roundGeneration = generation;
    o.roundStamps.clear();
    for (KX_Set* set : Sets()) o.roundStamps.push_back(set->Stamp());
  }
  return o.round;
}

void KX_Matrix::ClaimStandIn(const std::string& name) {
  // The stand-in weighs what an element weighs (at least one object when
  // none has been made to tell).
  Outside& o = Misses();
  const long weight = ElementsSize() == 0 ? 1 : First().weight;
  const long held = g_heldObjects.load();
  if (weight > kvt::kMostHeldObjects - held)
    throw kvt::LimitExceeded("array " + ArrayName() + ": a stand-in for " + name +
                             ", asked for outside its index sets, would weigh " + std::to_string(weight) +
                             " objects, more than the " +
                             std::to_string(held < kvt::kMostHeldObjects ? kvt::kMostHeldObjects - held : 0) +
                             " left of the " + std::to_string(kvt::kMostHeldObjects) +
                             " objects the arrays may hold (the " + std::to_string(o.standIns.size()) +
                             " asked for before it have one each, counted as elements are): the drive stops before "
                             "it is made");
  const long long bytes = BytesOf(weight);
  // Claimed once, and kept by the array's claim for its stand-ins.
  if (!kvt::TryClaimMemory(bytes))
    throw kvt::LimitExceeded("array " + ArrayName() + ": a stand-in for " + name +
                             ", asked for outside its index sets, would pass the memory budget of " +
                             std::to_string(kvt::MemoryBudget()) + " bytes (" + std::to_string(kvt::MemoryClaimed()) +
                             " claimed already; the " + std::to_string(o.standIns.size()) +
                             " asked for before it have one each, of " + std::to_string(weight) + " objects, " +
                             std::to_string(bytes) + " bytes): the drive stops before it is spent");
  o.standInClaim.Adopt(bytes);
  o.standInObjects += weight;
  g_heldObjects += weight;
}

KX_Type* KX_Matrix::CreateMissingArrayElement(const char* index) {
  Tuple tuple;
  std::string cur;
  bool quoted = false, wasQuoted = false;
  auto flush = [&] {
    std::size_t pos = tuple.size();
    bool text = pos < Kinds().size() ? Kinds()[pos] == 'S' : wasQuoted;
    tuple.push_back(text ? IndexOf(cur.c_str()) : IndexOf(std::atoi(cur.c_str())));
    cur.clear();
    wasQuoted = false;
  };
  for (const char* p = index ? index : ""; *p; ++p) {
    if (*p == '"') {
      quoted = !quoted;
      wasQuoted = true;
    } else if (*p == ',' && !quoted) {
      flush();
    } else {
      cur += *p;
    }
  }
  flush();
  std::vector<Key> keys(tuple.size());
  for (std::size_t i = 0; i < tuple.size(); ++i) {
    keys[i].isText = tuple[i].isText;
    keys[i].integer = tuple[i].integer;
    keys[i].text = tuple[i].text.c_str();
  }
  return FindTuple(keys.data(), keys.size());
}

KX_Type* KX_Matrix::MadeElementNamed(const std::string& text, std::size_t from) const {
  if (ElementsSize() == 0 || m_dimensions == 0) return nullptr;
  // The indices as an element's name writes them, without the quotes: each
  // position's text up to a comma outside quotes (a text that holds a comma
  // is named in quotes), an integer as std::to_chars writes it. The last
  // position takes the rest, commas and all. The commas that separate are
  // kept as '\0', which no name holds.
  std::string bare;
  bare.reserve(text.size() > from ? text.size() - from : 0);
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"')
      quoted = !quoted;
    else
      bare += text[i] == ',' && !quoted ? '\0' : text[i];
  }
  if (bare.size() < 2 || bare.front() != '(' || bare.back() != ')') return nullptr;
  Tuple tuple;
  tuple.reserve(m_dimensions);
  std::size_t at = 1;
  for (std::size_t k = 0; k < m_dimensions; ++k) {
    const std::size_t end = k + 1 == m_dimensions ? bare.size() - 1 : bare.find('\0', at);
    if (end == std::string::npos || end >= bare.size()) return nullptr;
    const char* first = bare.data() + at;
    const char* last = bare.data() + end;
    if (m_kindText[k] == 'S') {
      std::string index(first, last);
      std::replace(index.begin(), index.end(), '\0', ',');
      tuple.push_back(IndexOf(index.c_str()));
    } else {
      int i = 0;
      const auto read = std::from_chars(first, last, i);
      char written[16];
      const auto back = std::to_chars(written, written + sizeof written, i);
      if (read.ec != std::errc() || read.ptr != last || back.ptr - written != last - first ||
          std::memcmp(written, first, static_cast<std::size_t>(last - first)) != 0)
        return nullptr;
      tuple.push_back(IndexOf(i));
    }
    at = end + 1;
  }
  Order();
  const Entries& elements = m_filled->elements;
  const TupleLess less;
  const auto it = std::lower_bound(elements.begin(), elements.end(), tuple,
                                   [&less](const Entry& e, const Tuple& t) { return less(e.tuple, t); });
  return it != elements.end() && !less(tuple, it->tuple) ? it->element : nullptr;
}

// ---------------------------------------------------------------- filling

int KX_Matrix::NewElements() {
  if (!IsBound()) return 0;
  for (KX_Set* s : Sets())
    if (s->v().SetSize() == 0) return 0;
  CheckElementCount();
  Order();
  if (ElementsSize() != 0) CheckBudget(Elements().front().weight);
  if (!LaidOut()) LayOut();
  // Walk the product of the sets like an odometer, last position fastest:
  // that is tuple order when the sets ascend, and slot order.
  const std::size_t count = Sets().size();
  std::vector<int> at(count, 0);
  int made = 0;
  if (SlotOrder()) {
    // Every element has its slot in order: merge the kept elements and the
    // new ones into a new list in one pass. An exception on the way keeps
    // the elements not yet passed after those passed.
    const std::vector<KX_Type*>& slots = m_filled->slots;
    Entries& elements = m_filled->elements;
    Entries merged;
    merged.reserve(slots.size());
    std::size_t kept = 0;
    try {
      for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot])
          merged.push_back(std::move(elements[kept++]));
        else if (MakeElement(TupleAt(at.data()), slot, merged, merged.end()) && ++made == 1 && kept == 0)
          CheckBudget(merged.back().weight, 1);
        NextTuple(at.data());
      }
    } catch (...) {
      for (; kept < elements.size(); ++kept) merged.push_back(std::move(elements[kept]));
      elements.swap(merged);
      throw;
    }
    elements.swap(merged);
    return made;
  }
  // Otherwise each missing element is placed by its tuple, in a list made
  // room for at once (grown an element at a time, it would hold up to twice
  // the room it needs).
  Entries& elements = Fill().elements;
  elements.reserve(Cells());
  const bool dense = !Slots().empty();
  for (std::size_t slot = 0;; ++slot) {
    if (!dense || !m_filled->slots[slot]) {
      Tuple tuple = TupleAt(at.data());
      const bool first = elements.empty();
      if (dense) {
        if (MakeElement(std::move(tuple), slot)) ++made;
      } else {
        auto it = LowerBound(tuple);
        if ((it == elements.end() || TupleLess()(tuple, it->tuple)) &&
            MakeElement(std::move(tuple), kNoSlot, elements, it))
          ++made;
      }
      if (first && !elements.empty()) CheckBudget(elements.front().weight, 1);
    }
    if (!NextTuple(at.data())) return made;
  }
}

std::string KX_Matrix::SetSizes() const {
  std::string sizes;
  for (KX_Set* set : Sets())
    sizes += (sizes.empty() ? "" : " x ") + std::to_string(set->v().SetSize()) + " of " +
             (set->FullName().empty() ? std::string("a set") : set->FullName());
  return sizes;
}

long long KX_Matrix::SiblingsAsk(std::string& which) const {
  std::size_t arrays = 0;
  std::vector<std::string> named;
  long long ask = 0;
  KX_Container* owner = Owner() ? Owner()->AsContainer() : nullptr;
  if (!owner) return 0;
  for (KX_Containable* member : owner->Properties()) {
    // A virtual member counts the array it links (its own, or the one its
    // owner's type chose).
    auto* virtualMember = dynamic_cast<KX_VirtualBase*>(member);
    auto* array = dynamic_cast<KX_Matrix*>(virtualMember ? virtualMember->LinkedObject() : member);
    if (!array || array == this || !array->IsBound()) continue;
    const std::size_t cells = array->Cells();
    const std::size_t have = array->ElementsSize();
    // An array past the elements an array may have is refused by that limit
    // as it makes its first, which names it.
    if (cells <= have || cells > static_cast<std::size_t>(kvt::kMostArrayElements)) continue;
    const long weight = have > 0 ? array->Elements().front().weight : 1;
    const long long more = kvt::MemoryOf(static_cast<long long>(cells - have), weight);
    ask = more > LLONG_MAX - ask ? LLONG_MAX : ask + more;
    // The first few named, the rest counted.
    if (++arrays <= kvt::kMostNamesListed) named.push_back(std::to_string(cells - have) + " of " + array->ArrayName());
  }
  which = kvt::NamesAndMore(named, kvt::kMostNamesListed, ", ", arrays, "arrays");
  return ask;
}

void KX_Matrix::CheckObjects(long weight, std::size_t made) const {
  // The elements still to make, each weighing what one made weighs (the
  // elements of an array are of one type), with what the arrays hold now.
  const std::size_t cells = Cells();
  const std::size_t have = ElementsSize() > made ? ElementsSize() : made;
  if (cells <= have) return;
  const long long more = kvt::MemoryOf(static_cast<long long>(cells - have), weight);
  const long held = g_heldObjects.load();
  // Once for each size of the sets, what the index sets of the owner's
  // other arrays ask for besides, each element weighing at least one object:
  // the elements the sets call for together would pass the limit, refused
  // before the owner's assignments walk them. The walk visits every member
  // of the owner, so it is made only for an array whose own elements still
  // to make hold a sixty-fourth of the limit or more: below that, an owner of
  // many small arrays (a column's stages) would walk its members once for
  // each of them, and the arrays' own limit still refuses each as it grows.
  const long long kWorthCountingSiblings = kvt::kMostHeldObjects / 64;
  // (The block is there: an array asks only as it makes an element, or
  // once it has one.)
  std::size_t* checkedAt = m_filled ? &m_filled->siblingsCheckedAt : nullptr;
  if (cells != (checkedAt ? *checkedAt : 0) && more >= kWorthCountingSiblings && more <= kvt::kMostHeldObjects - held) {
    if (checkedAt) *checkedAt = cells;
    std::string which;
    const long long besides = SiblingsAsk(which);
    if (besides > kvt::kMostHeldObjects - held - more)
      throw kvt::LimitExceeded(
          "array " + ArrayName() + ": its index sets ask for " + std::to_string(cells) + " elements (" + SetSizes() +
          ") of " + std::to_string(weight) + " objects each: the " + std::to_string(cells - have) +
          " not made yet would hold " + std::to_string(more) + " objects, and the elements not made yet of the " +
          "other arrays of " + Owner()->FullName() + " (" + which + ") at least " + std::to_string(besides) +
          " more, more than the " + std::to_string(held < kvt::kMostHeldObjects ? kvt::kMostHeldObjects - held : 0) +
          " left of the " + std::to_string(kvt::kMostHeldObjects) +
          " objects the arrays may hold (elements counted with their members): the drive stops before they are made");
  }
  if (more <= kvt::kMostHeldObjects - held) return;
  throw kvt::LimitExceeded("array " + ArrayName() + ": its index sets ask for " + std::to_string(cells) +
                           " elements (" + SetSizes() + ") of " + std::to_string(weight) + " objects each: the " +
                           std::to_string(cells - have) + " not made yet would hold " + std::to_string(more) +
                           " objects, more than the " +
                           std::to_string(held < kvt::kMostHeldObjects ? kvt::kMostHeldObjects - held : 0) +
                           " left of the " + std::to_string(kvt::kMostHeldObjects) +
                           " objects the arrays may hold (elements counted with their members): the drive stops "
                           "before they are made");
}

void KX_Matrix::CheckBudget(long weight, std::size_t made) const {
  CheckObjects(weight, made);
  // The same against what the memory budget leaves.
  const std::size_t cells = Cells();
  const std::size_t have = ElementsSize() > made ? ElementsSize() : made;
  if (cells <= have) return;
  const long long more = kvt::MemoryOf(static_cast<long long>(cells - have), BytesOf(weight));
  if (kvt::TryClaimMemory(more)) {
    kvt::ReturnMemory(more);
    return;
  }
  const std::string sizes = SetSizes();
  const long long left = kvt::MemoryBudget() - kvt::MemoryClaimed();
  throw kvt::LimitExceeded("array " + ArrayName() + ": its index sets ask for " + std::to_string(cells) +
                           " elements (" + sizes + ") of " + std::to_string(weight) + " objects each: the " +
                           std::to_string(cells - have) + " not made yet would take " + std::to_string(more) +
                           " bytes, more than the " + std::to_string(left > 0 ? left : 0) +
                           " bytes left of the memory budget of " + std::to_string(kvt::MemoryBudget()) +
                           " bytes: the drive stops before they are made");
}

int KX_Matrix::CreateMissingElements() {
  int made = 0;
  if (m_filled) std::swap(made, m_filled->madeOnDemand);
  if (!IsBound()) return made;
  if (made == 0 && SetsStandAsComplete()) {
    NameElementsIfRenamed();
    return 0;
  }
  // An array that has never had an element, a layout or a miss (no block)
  // over a set without elements: its sets have no tuple, so there is
  // nothing to destroy, make, lay out or name (most of a column's arrays
  // are sized over sets still empty as they are first visited).
  if (!m_filled) {
    for (const KX_Set* set : Sets())
      if (set->v().SetSize() == 0) {
        m_setsComplete = SetsStamp();
        return 0;
      }
  }
  m_setsComplete = 0;
  Order();
  const std::size_t cells = Cells();
  // The elements whose tuple has left the sets go; the others keep their
  // order and slots.
  if (!LaidOut()) LayOut();
  const bool dense = !Slots().empty();
  if (m_filled) {
    Entries& elements = m_filled->elements;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      Entry& e = elements[i];
      if (dense ? e.slot != kNoSlot : Inside(e.tuple)) {
        if (kept != i) elements[kept] = std::move(e);
        ++kept;
      } else {
        LetGo(e);
      }
    }
    if (kept != elements.size()) {
      elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(kept), elements.end());
      LayOut();
    }
  }
  // The elements left are in the sets, one per tuple: as many as the sets
  // have tuples means none is missing.
  if (ElementsSize() != cells) made += NewElements();
  NameElements();
  if (ElementsSize() == cells)
    m_setsComplete = SetsStamp();
  else
    NoteArray(this);
  return made;
}

void KX_Matrix::ContainedObjects(std::vector<KX_Type*>& out) {
  Order();
  for (const Entry& e : Elements()) out.push_back(e.element);
}

void KX_Matrix::CopyElementsFrom(const KX_Matrix& other, void (*assign)(KX_Type&, const KX_Type&)) {
  if (&other == this || !IsBound() || other.ElementsSize() == 0) return;
  CheckElementCount();
  other.Order();
  for (const Entry& e : other.Elements()) {
    Tuple t = e.tuple;
    if (t.size() != Kinds().size() || !Canonical(t).empty()) continue;
    auto it = LowerBound(t);
    const bool had = it != m_filled->elements.end() && !TupleLess()(t, it->tuple);
    KX_Type* mine = had ? it->element : MakeElement(std::move(t), kNoSlot, m_filled->elements, it);
    if (!mine) continue;
    if (!had) {
      ++Fill().madeOnDemand;
      NoteArray(this);
    }
    assign(*mine, *e.element);
  }
}

// ---------------------------------------------------------------- ports

int KX_Matrix::PortCount(bool) const { return static_cast<int>(Ports()); }

KX_Type* KX_Matrix::GetPort(int& n, bool) {
  Order();
  const Entries& elements = Elements();
  if (Ports() == elements.size()) {
    // Every element a port (an array of ports): the n-th at once.
    if (n >= 0 && static_cast<std::size_t>(n) < elements.size()) return elements[static_cast<std::size_t>(n)].element;
    n -= static_cast<int>(elements.size());
    return nullptr;
  }
  int k = 0;
  for (const Entry& e : elements) {
    if (!kvt::TypeCast<KX_PortType>(e.element)) continue;
    if (k == n) return e.element;
    ++k;
  }
  n -= k;
  return nullptr;
}

KX_Type* KX_Matrix::HostPortType(KX_HostPortType code) {
  if (HostPortGiven() && HostPort() == code) return this;
  return KX_Type::HostPortType(code);
}

KX_Type* KX_Matrix::UnsetIsToBeExported() {
  if (!IsToBeExported() && !HostPortGiven()) return this;
  return KX_Type::UnsetIsToBeExported();
}
