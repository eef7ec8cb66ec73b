#include "kvt_driver.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_equation_budget.h"
#include "kvt_links.h"
#include "kvt_messages.h"
#include "kvt_procedures.h"
#include "kvt_settings.h"
#include "kvt_varparam.h"

namespace kvt {

namespace {
// How far ahead of its turn a pass over every object asks for an object's
// first line of memory: the objects lie scattered over the heap, out of the
// cache.
constexpr std::ptrdiff_t kObjectsAhead = 16;

// The refused names that are given the nearest names of the members: a
// drive refusing thousands of names (a case file full of them) tells the
// first few what is near, and costs for the others no more than the refusal.
constexpr int kRefusalsSuggestedFor = 10;

// A path's text with its letters in upper case, for comparing paths
// ignoring case by their text alone.
std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Gives each entry of a list to visit(entry) in order, the object of the
// entry kObjectsAhead places on asked for first: all but the last few
// without a look at where the list ends.
template <class Visit>
void VisitAskingAhead(const WalkEntry* first, const WalkEntry* end, Visit&& visit) {
  const WalkEntry* at = first;
  if (end - first > kObjectsAhead)
    for (const WalkEntry* const stop = end - kObjectsAhead; at != stop; ++at) {
      __builtin_prefetch(at[kObjectsAhead].object);
      visit(*at);
    }
  for (; at != end; ++at) visit(*at);
}

long long g_announcedNonZeros = 0;
long long g_bytesPerNonzero = kBytesPerNonzero;
long long g_countedAhead = 0;
long long g_equationsAhead = 0;

// " bytes", and what they hold besides the storage where the report's text
// is counted.
std::string BytesWhat() {
  return g_bytesPerNonzero > kBytesPerNonzero ? " bytes with the text of the report that prints them" : " bytes";
}
}  // namespace

void StartAnnouncement(bool printed) {
  g_bytesPerNonzero = kBytesPerNonzero + (printed ? kBytesPerPrintedNonzero : 0);
  g_announcedNonZeros = 0;
  g_countedAhead = 0;
  g_equationsAhead = 0;
}

long long BytesPerNonzero() { return g_bytesPerNonzero; }
long long NonZerosCountedAhead() { return g_countedAhead; }
long long EquationsCountedAhead() { return g_equationsAhead; }

void CountAnnouncedNonZeros(long long count, const std::string& who) {
  g_announcedNonZeros += count;
  const long long bytes = MemoryOf(g_announcedNonZeros, g_bytesPerNonzero);
  if (bytes <= MemoryBudget() - MemoryClaimed()) return;
  throw LimitExceeded(who + ": the equations announced so far have " + std::to_string(g_announcedNonZeros) +
                      " nonzeros, which would take about " + std::to_string(bytes) + BytesWhat() + ", " +
                      PastTheBudget() + ": the drive stops before the equations are built");
}

namespace {
void CheckNonZerosAhead(long long count, long long equations, const std::string& who, const std::string& what) {
  g_countedAhead += count;
  g_equationsAhead += equations;
  const long long bytes =
      MemoryOf(g_announcedNonZeros + count, g_bytesPerNonzero) + MemoryOf(equations, kBytesPerEquation);
  if (bytes <= MemoryBudget() - MemoryClaimed()) return;
  throw LimitExceeded(who + ": its " + std::to_string(equations) + " equations would announce at least " +
                      std::to_string(count) + " nonzeros (" + what + ")" +
                      (g_announcedNonZeros > 0 ? ", " + std::to_string(g_announcedNonZeros) + " announced before them"
                                               : std::string()) +
                      ", which would take about " + std::to_string(bytes) + BytesWhat() + ", " + PastTheBudget() +
                      ": the drive stops before the equations are built");
}
}  // namespace

void ResetSession() {
  ClearDiagnostics();
  ClearAssignments();
  ClearConnections();
  ClearFlowsheet();
  ClearComponentLists();
  KX_ModelType::m_stLastGroup = 0;
  SetSimulationTime(0.0);
  ResetProcedureSettings();
}

namespace {
// Visits objects below (and including) a root in pre-order, asking each for
// the objects it contains only when it is visited (after everything visited
// before it); visit(object, depth) may change what the object contains. One
// stack serves the walk, and the walks of one walker share it.
// A named structure instance of the flowsheet, reached through a structure
// reference, is visited once (at the first reference that reaches it, in
// any walk of the walker) and as a top object (depth 0): the reference does
// not contain it.
class Walker {
 public:
  explicit Walker(KX_Type& top) : m_top(top), m_stack(16) {}

  // Visits the root (at the given depth) unless visitRoot is false, and
  // everything below it.
  template <class Visit>
  void From(KX_Type& root, int depth, bool visitRoot, Visit&& visit) {
    std::size_t waiting = 0;
    m_stack[waiting++] = Entry{&root, depth};
    bool first = true;
    while (waiting > 0) {
      const Entry e = m_stack[--waiting];
      if (!first || visitRoot) visit(*e.object, e.depth);
      first = false;
      // A container's objects are its typed members, read from its list
      // here (its ContainedObjects gives just those); a variable or
      // parameter that is no reference member contains nothing. Only
      // arrays, multiports and the virtual and structure references are
      // asked.
      if (KX_Container* c = e.object->AsContainer()) {
        const KX_Container::Members& members = c->Properties();
        if (m_stack.size() < waiting + members.size()) m_stack.resize(2 * (waiting + members.size()));
        for (std::size_t k = members.size(); k-- > 0;)
          if (KX_Type* t = members[k]->AsType()) m_stack[waiting++] = Entry{t, e.depth + 1};
        continue;
      }
      if (e.object->IsVarParam() && e.object->ReferenceKind() == KX_Containable::Reference::None) continue;
      m_children.clear();
      e.object->ContainedObjects(m_children);
      if (m_children.empty()) continue;
      if (m_stack.size() < waiting + m_children.size()) m_stack.resize(2 * (waiting + m_children.size()));
      const bool reference = e.object->ReferenceKind() == KX_Containable::Reference::Structure;
      for (std::size_t k = m_children.size(); k-- > 0;) {
        KX_Type* c = m_children[k];
        if (reference && c->Owner() == nullptr) {
          if (c == &m_top || std::find(m_instances.begin(), m_instances.end(), c) != m_instances.end()) continue;
          m_instances.push_back(c);
          m_stack[waiting++] = Entry{c, 0};
        } else {
          m_stack[waiting++] = Entry{c, e.depth + 1};
        }
      }
    }
  }

 private:
  struct Entry {
    KX_Type* object;
    int depth;
  };
  KX_Type& m_top;
  std::vector<Entry> m_stack;
  std::vector<KX_Type*> m_children;
  std::vector<KX_Type*> m_instances;  // named instances visited or waiting
};

template <class Visit>
void WalkObjects(KX_Type& top, Visit&& visit) {
  Walker(top).From(top, 0, true, visit);
}

// Whether a walk's list over the top object's tree may be revisited: not
// where it holds a named structure instance (an entry of depth 0 after the
// top), since which reference reaches it first is for a walk to find. The
// list is searched for one only while the flowsheet names any: it names its
// instances until it is cleared, so a list made in it while it named none
// holds none.
bool Revisits(KX_Type& top, const std::vector<WalkEntry>& walked) {
  if (walked.empty() || walked.front().object != &top) return false;
  if (NamesStructureInstances())
    for (std::size_t i = 1; i < walked.size(); ++i)
      if (walked[i].depth == 0) return false;
  return true;
}

// Visits the objects of a walk over the top object's tree, `walked`, in its
// order, without asking them for their objects, as a walk made now would,
// and writes the list the walk would give at the end of `out`: each entry is
// given to visit(entry), which tells whether what stands below the entry's
// object may have changed (as it was visited); the objects below such an
// object are then walked afresh, each given to live(object, depth), which
// writes its own entry, and the entries `walked` has below it are passed
// over (without reading their objects, which may be gone). The object of an
// entry that askAhead(entry) picks is asked for a few entries ahead of its
// visit. The entries that stand are copied a run at a time. False, with
// nothing visited, where the list may not be revisited (Revisits).
template <class AskAhead, class Visit, class Live>
bool Revisit(KX_Type& top, const std::vector<WalkEntry>& walked, std::vector<WalkEntry>& out, AskAhead&& askAhead,
             Visit&& visit, Live&& live) {
  if (!Revisits(top, walked)) return false;
  std::unique_ptr<Walker> walker;
  // The list is read through pointers of its own: neither visit nor live
  // changes it (they write `out`, another list), so its entries are not
  // looked up again through the list after each call.
  const WalkEntry* const first = walked.data();
  const WalkEntry* const end = first + walked.size();
  const WalkEntry* run = first;  // where the run of entries not yet copied starts
  const WalkEntry* const askedUpTo = end - first > kObjectsAhead ? end - kObjectsAhead : first;
  for (const WalkEntry* at = first; at != end;) {
    // (One passed over below a changed object is asked for in vain.)
    if (at < askedUpTo && askAhead(at[kObjectsAhead])) __builtin_prefetch(at[kObjectsAhead].object);
    const WalkEntry& e = *at;
    ++at;
    if (!visit(e)) continue;
    const int depth = e.depth;
    out.insert(out.end(), run, at);
    while (at != end && at->depth > depth) ++at;
    run = at;
    if (!walker) walker = std::make_unique<Walker>(top);
    walker->From(*e.object, depth, false, live);
  }
  out.insert(out.end(), run, end);
  return true;
}

// Entries written at the end of a list through a count of its own, the list
// grown a block at a time (at first by `room` entries, or to the room it
// has already) and cut to the count when done: an entry costs a store, not
// a call.
template <class Item>
class Appender {
 public:
  Appender(std::vector<Item>& out, std::size_t room) : m_out(out), m_count(out.size()) {
    m_out.resize(std::max(m_count + room, m_out.capacity()));
  }
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;
  ~Appender() { m_out.resize(m_count); }
  Item& Next() {
    if (m_count == m_out.size()) m_out.resize(std::max<std::size_t>(64, 2 * m_count));
    return m_out[m_count++];
  }

 private:
  std::vector<Item>& m_out;
  std::size_t m_count;
};

// Whether an entry tells no container and no variable or parameter: its
// object is one the element pass reads, and a revisit asks for it ahead.
inline bool ReadByElementPass(const WalkEntry& e) {
  return (e.kind & (WalkEntry::kContainer | WalkEntry::kVarParam)) == 0;
}

// A revisit's entry for an object it walks afresh (Revisit's live), with the
// object among the containers where it is one.
inline void ListAfresh(std::vector<WalkEntry>& objects, std::vector<KX_Container*>& containers, KX_Type& o, int depth) {
  objects.push_back(WalkEntry::Of(o, depth));
  if (auto* c = objects.back().AsContainer()) containers.push_back(c);
}

// Collects the walk's objects, each by add(item, object, depth), at the end
// of a list.
template <class Item, class Add>
void CollectInto(KX_Type& top, std::vector<Item>& out, Add&& add) {
  Appender<Item> to(out, 0);
  WalkObjects(top, [&](KX_Type& o, int depth) { add(to.Next(), o, depth); });
}
}  // namespace

void CollectObjects(KX_Type& top, std::vector<KX_Type*>& out) {
  CollectInto(top, out, [](KX_Type*& item, KX_Type& o, int) { item = &o; });
}

void CollectObjects(KX_Type& top, std::vector<WalkEntry>& out) {
  CollectInto(top, out, [](WalkEntry& item, KX_Type& o, int depth) { item = WalkEntry::Of(o, depth); });
}

void CollectObjects(KX_Type& top, std::vector<WalkEntry>& out, std::vector<KX_Container*>& containers) {
  CollectInto(top, out, [&](WalkEntry& item, KX_Type& o, int depth) {
    item = WalkEntry::Of(o, depth);
    if (auto* c = item.AsContainer()) containers.push_back(c);
  });
}

void CollectObjectsAgainBelowLinks(KX_Type& top, std::vector<WalkEntry>& objects,
                                   std::vector<KX_Container*>& containers) {
  std::vector<WalkEntry> now;
  now.reserve(objects.size());
  containers.clear();
  const bool visited = Revisit(
      top, objects, now, [](const WalkEntry& e) { return ReadByElementPass(e); },
      [&](const WalkEntry& e) {
        if (auto* c = e.AsContainer()) {
          containers.push_back(c);
          return false;
        }
        return (e.Kind() & WalkEntry::kBringsObjects) != 0;
      },
      [&](KX_Type& o, int depth) { ListAfresh(now, containers, o, depth); });
  if (visited) {
    objects.swap(now);
    return;
  }
  objects.clear();
  containers.clear();
  CollectObjects(top, objects, containers);
}

namespace {

// The elements an object makes: only arrays (and the multiports, arrays of
// ports) make any; a container or a variable or parameter is not asked.
inline int MakeElementsOf(KX_Type& o) { return o.AsContainer() || o.IsVarParam() ? 0 : o.CreateMissingElements(); }

// What the tree of objects stands at: while the count of changes of names
// and owners (every registration, every element named as it is made), the
// objects the arrays hold (less with every element let go) and the objects
// the links brought stand, no object was added below the top or removed,
// and a walk made before lists what stands.
struct TreeStamp {
  unsigned long naming = 0;
  long held = 0;
  unsigned long brought = 0;
  bool operator==(const TreeStamp& o) const { return naming == o.naming && held == o.held && brought == o.brought; }
};
TreeStamp TreeNow() { return TreeStamp{NamingChanges(), HeldObjects(), ObjectsBrought()}; }

// What the tree stood at, with what the elements made on demand had changed
// by then: where the tree changed since only by the elements made on demand
// (the counts of names and of objects held moved by what those makings
// moved them, no link brought an object), every object listed then stands
// and the only objects added are below the arrays that made those
// elements, each of which says so as the element pass visits it.
struct TreeAndDemand {
  TreeStamp tree;
  ElementsOnDemand demand;
};
TreeAndDemand TreeAndDemandNow() { return TreeAndDemand{TreeNow(), MadeOnDemand()}; }
bool ChangedOnlyOnDemand(const TreeAndDemand& at) {
  const TreeAndDemand now = TreeAndDemandNow();
  return now.tree.brought == at.tree.brought &&
         now.tree.naming - at.tree.naming == now.demand.naming - at.demand.naming &&
         now.tree.held - at.tree.held == now.demand.held - at.demand.held;
}

// A set of objects' addresses: open addressing over a table of a power of
// two slots (null: empty), kept at most half full, in the runtime's own
// storage. A pass over every object looks each up without reading it.
class AddressSet {
 public:
  // Room for `count` addresses without growing.
  void Reserve(std::size_t count) {
    if (2 * count > m_slots.size()) Grow(2 * count);
  }
  // Whether the address was not in the set before.
  bool Insert(const void* address) {
    if (2 * (m_count + 1) > m_slots.size()) Grow(2 * (m_count + 1));
    for (std::size_t i = SlotOf(address);; i = (i + 1) & m_mask) {
      if (m_slots[i] == address) return false;
      if (!m_slots[i]) {
        m_slots[i] = address;
        ++m_count;
        return true;
      }
    }
  }
  bool Has(const void* address) const {
    if (m_count == 0) return false;
    for (std::size_t i = SlotOf(address);; i = (i + 1) & m_mask) {
      if (m_slots[i] == address) return true;
      if (!m_slots[i]) return false;
    }
  }
  bool Empty() const { return m_count == 0; }
  void Clear() {
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_count = 0;
  }

 private:
  // Fibonacci hashing of the address: its top bits after the product, as
  // many as the table's size takes.
  std::size_t SlotOf(const void* address) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void Grow(std::size_t least) {
    std::size_t size = 64;
    unsigned bits = 6;
    while (size < least) {
      size *= 2;
      ++bits;
    }
    std::vector<const void*, RuntimeAllocator<const void*>> was(size, nullptr);
    was.swap(m_slots);
    m_mask = size - 1;
    m_shift = 64 - bits;
    m_count = 0;
    for (const void* address : was)
      if (address) Insert(address);
  }
  std::vector<const void*, RuntimeAllocator<const void*>> m_slots;
  std::size_t m_count = 0;
  std::size_t m_mask = 0;
  unsigned m_shift = 58;
};

// What lets an element pass read only the arrays that may make, let go or
// name an element. Where the pass before it was made in this drive, no set
// that held its value as that pass began has taken other elements since
// (kvt::MarkSetValues), and the tree changed since that pass ended only by
// the elements made on demand (nothing renamed, registered or let go
// otherwise, no object brought), every array of the tree is one that pass
// visited or one made since (which makes nothing until it is bound), and
// one not noted since that pass began (kvt::NoteArraysInto) makes, lets go
// and names nothing: only the arrays noted are read.
class ElementPasses {
 public:
  ElementPasses() = default;
  ElementPasses(const ElementPasses&) = delete;
  ElementPasses& operator=(const ElementPasses&) = delete;
  ~ElementPasses() { Stop(); }
  // Begins a pass over a list of `listed` entries: the arrays it must
  // visit (null: every array, also where the notes are more than 64 and
  // more than a sixteenth of the entries, so that a pass that reads many
  // arrays asks for them ahead), and the noting of arrays and the mark of
  // the sets begun again for the pass after it.
  const AddressSet* Begin(std::size_t listed) {
    const bool noted = m_ended && m_noting != 0 && ArraysNoting() == m_noting && !MarkedSetsChanged(m_mark) &&
                       ChangedOnlyOnDemand(m_endedAt) && (m_noted.size() <= 64 || m_noted.size() <= listed / 16);
    m_ended = false;
    m_noted.swap(m_notedBefore);
    m_noting = NoteArraysInto(&m_noted);
    m_mark = MarkSetValues();
    if (!noted) return nullptr;
    m_visit.Clear();
    m_visit.Reserve(m_notedBefore.size());
    for (const KX_Type* array : m_notedBefore) m_visit.Insert(array);
    return &m_visit;
  }
  // Without NDEBUG: every array of the list a pass that read only the
  // arrays noted left (`objects`) stands as a pass that read it would have
  // left it (KX_Matrix::StandsAsPassed), or was read (`read`), or is noted
  // in this pass for the next; any other is diagnosed, since the noting
  // missed a way it came to need or lose elements.
  void CheckPassedBy(const std::vector<WalkEntry>& objects, const AddressSet& read) const {
#ifndef NDEBUG
    for (const WalkEntry& e : objects) {
      if (e.AsContainer() || (e.Kind() & WalkEntry::kVarParam) != 0) continue;
      const auto* array = dynamic_cast<const KX_Matrix*>(e.object);
      if (!array || array->StandsAsPassed() || read.Has(array) ||
          std::find(m_noted.begin(), m_noted.end(), array) != m_noted.end())
        continue;
      Diagnose("an element pass that read only the arrays noted passed by array " + array->FullName() +
               ", which a pass that read it would change: the noting missed how it came to need or lose elements");
    }
#else
    (void)objects;
    (void)read;
#endif
  }
  // Ends the pass begun, with the tree as it left it.
  void End() {
    m_endedAt = TreeAndDemandNow();
    m_ended = true;
  }
  // No more passes: the arrays are no longer noted (where another noting
  // has not taken over), and the lists go.
  void Stop() {
    if (m_noting != 0 && ArraysNoting() == m_noting) NoteArraysInto(nullptr);
    m_noting = 0;
    m_ended = false;
    NotedArrays().swap(m_noted);
    NotedArrays().swap(m_notedBefore);
    m_visit = AddressSet();
  }

 private:
  NotedArrays m_noted, m_notedBefore;
  unsigned long m_noting = 0;
  unsigned long m_mark = 0;
  bool m_ended = false;
  TreeAndDemand m_endedAt;
  AddressSet m_visit;
};

// Makes the elements the index sets call for, top down, asking each object
// for its children only after it has made (or destroyed) its own elements,
// and collects the objects and containers as CollectObjects would after it:
// an object's elements change only as it is visited, before its children
// are asked for, so the walk's objects are those standing at its end.
// `before` is the list of an earlier walk (its size the room the list is
// given); where it still stands (nothing was added or removed since but
// elements made on demand), the objects are visited in its order, and only
// below an array that made or let go of elements, on demand since or as it
// was visited, is the tree walked again; where `passes` tells which arrays
// may make, let go or name any, only those are read (none: the list is
// copied, into the room the pass's list had, so that the lists' storage is
// taken and given back as a pass that read them all would), with its
// containers from `beforeContainers` where given (the entries of
// `before`'s containers, in its order). `fresh` gets the entries of the
// containers walked afresh, in the walk's order (every container, where
// nothing was followed): every other container was in `before`.
int CreateElementsBelow(KX_Type& top, std::vector<WalkEntry>& objects, std::vector<KX_Container*>& containers,
                        const std::vector<WalkEntry>& before, const std::vector<WalkEntry>* beforeContainers,
                        bool stands, ElementPasses& passes, std::vector<WalkEntry>& fresh) {
  int made = 0;
  objects.clear();
  containers.clear();
  fresh.clear();
  const AddressSet* only = passes.Begin(before.size());
  if (stands && only && only->Empty() && Revisits(top, before)) {
    objects.assign(before.begin(), before.end());
    if (beforeContainers) {
      containers.reserve(beforeContainers->size());
      for (const WalkEntry& e : *beforeContainers) containers.push_back(e.AsContainer());
    } else {
      for (const WalkEntry& e : objects)
        if (auto* c = e.AsContainer()) containers.push_back(c);
    }
    passes.CheckPassedBy(objects, *only);
    passes.End();
    return 0;
  }
  if (stands) {
    objects.reserve(before.size());
    // The revisit reading every array, or (`some`) only those `only` holds,
    // each its own loop.
    const auto revisit = [&](auto some) {
      // Where only some arrays are read, none is asked for ahead: the few
      // read would not pay for the look at every array's entry.
      const auto read = [](const WalkEntry& e) { return !decltype(some)::value && ReadByElementPass(e); };
      return Revisit(
          top, before, objects, read,
          [&](const WalkEntry& e) {
            if (auto* c = e.AsContainer()) {
              containers.push_back(c);
              return false;
            }
            if ((e.Kind() & WalkEntry::kVarParam) != 0) return false;
            if (decltype(some)::value && !only->Has(e.object)) return false;
            KX_Type& o = *e.object;
            // An array that made or let go of an element changed the count
            // of names or of the objects held; one that made some on demand
            // since the list was made counts them as made.
            const unsigned long naming = NamingChanges();
            const long held = HeldObjects();
            const int madeHere = o.CreateMissingElements();
            made += madeHere;
            return madeHere != 0 || NamingChanges() != naming || HeldObjects() != held;
          },
          [&](KX_Type& o, int depth) {
            made += MakeElementsOf(o);
            ListAfresh(objects, containers, o, depth);
            if ((objects.back().kind & WalkEntry::kContainer) != 0) fresh.push_back(objects.back());
          });
    };
    const bool visited = only ? revisit(std::true_type()) : revisit(std::false_type());
    if (visited) {
      if (only) passes.CheckPassedBy(objects, *only);
      passes.End();
      return made;
    }
    fresh.clear();
  }
  {
    Appender<WalkEntry> to(objects, before.size());
    const auto live = [&](KX_Type& o, int depth) {
      made += MakeElementsOf(o);
      WalkEntry& item = to.Next();
      item = WalkEntry::Of(o, depth);
      if (auto* c = item.AsContainer()) {
        containers.push_back(c);
        fresh.push_back(item);
      }
    };
    WalkObjects(top, live);
  }
  passes.End();
  return made;
}

}  // namespace

namespace {

// Only a container sizes anything: a variable or parameter and an array
// declare the empty SetDims themselves (final), and every other object is a
// container (the walks' objects are those three kinds, as the sweep test
// checks).
static_assert(std::is_same<decltype(&KX_VarParam::SetDims), void (KX_VarParam::*)()>::value &&
                  std::is_same<decltype(&KX_Matrix::SetDims), void (KX_Matrix::*)()>::value,
              "a variable or parameter and an array declare their own, empty, SetDims");

// The entries of a walk's list that are containers, in its order, written
// to `out`: the objects the sizing and the assignments call. An entry
// tells its kind without its object being read (but where it was not
// recorded).
void ContainersOf(const std::vector<WalkEntry>& all, std::vector<WalkEntry>& out) {
  out.clear();
  for (const WalkEntry& e : all)
    if (e.AsContainer()) out.push_back(e);
}

// Sizes and assigns the containers listed, in their order: each is sized,
// then sized again just before its own assignments where it is contained
// (its container's assignments, which run first, may have named other
// structure instances for its references), at one level below its
// container's (kLevelStep per depth).
void SizeAndAssign(const std::vector<WalkEntry>& containers, const DriveOptions& options) {
  const WalkEntry* const listed = containers.data();
  const WalkEntry* const listEnd = listed + containers.size();
  VisitAskingAhead(listed, listEnd, [](const WalkEntry& o) { o.object->SetDims(); });
  VisitAskingAhead(listed, listEnd, [&](const WalkEntry& o) {
    if (o.depth > 0) o.object->SetDims();
    static_cast<KX_Container*>(o.object)->ExecuteAssignments(options.level - kLevelStep * o.depth, options.tag);
  });
}

// The containers an element pass made, bound, sized and assigned in the
// round that made them, with what they make in turn, until a pass makes
// none: the round after it then finds them assigned, and may be the last.
// `assigned` are the containers the round assigned already, `walked` the
// element pass's list of objects (the tree as it stood at `walkedAt`),
// kept so, and `fresh` the entries of the containers it walked afresh
// (every other container in it was in the list that pass followed, and is
// assigned already), kept so. Where binding them brings an object (a
// virtual member's default, another structure instance) the rest is left
// to the next round, which walks and binds everything again. Gives the
// number of elements made.
int AssignMadeContainers(KX_Type& top, const std::vector<WalkEntry>& assigned, std::vector<WalkEntry>& walked,
                         std::vector<KX_Container*>& walkedContainers, std::optional<TreeStamp>& walkedAt,
                         ElementPasses& passes, std::vector<WalkEntry>& fresh, const DriveOptions& options) {
  AddressSet done;
  done.Reserve(assigned.size());
  for (const WalkEntry& e : assigned) done.Insert(e.object);
  std::vector<WalkEntry> made, standing;
  std::vector<KX_Container*> madeContainers;
  int elements = 0;
  for (;;) {
    made.clear();
    madeContainers.clear();
    for (const WalkEntry& e : fresh) {
      KX_Container* c = e.AsContainer();
      if (done.Insert(c)) {
        made.push_back(e);
        madeContainers.push_back(c);
      }
    }
    if (made.empty()) return elements;
    const unsigned long brought = ObjectsBrought();
    BindLinksOfWalk(top, made, madeContainers);
    if (ObjectsBrought() != brought) return elements;
    // The element pass follows the list it made where the sizing and
    // assignments of the containers it made changed the tree only by the
    // elements they made on demand (one of them may register a member).
    const TreeAndDemand at = TreeAndDemandNow();
    SizeAndAssign(made, options);
    standing.swap(walked);
    elements +=
        CreateElementsBelow(top, walked, walkedContainers, standing, nullptr, ChangedOnlyOnDemand(at), passes, fresh);
    walkedAt = TreeNow();
  }
}

// What the last of the rounds still changed: each member (with the property
// assigned, SPEC, LOWER ...) whose last value in the round before differs
// from its last value in the last round, with the two values, the first ten
// named and the rest counted. Empty when no value changed.
std::string ChangedInLastRound(const std::vector<AssignmentRecord>& before, const std::vector<AssignmentRecord>& last) {
  const auto key = [](const AssignmentRecord& r) { return r.target + (r.property.empty() ? "" : "." + r.property); };
  std::unordered_map<std::string, const std::string*> was;
  for (const auto& r : before) was[key(r)] = &r.value;
  std::unordered_map<std::string, const std::string*> now;
  std::vector<std::string> order;
  for (const auto& r : last)
    if (now.insert_or_assign(key(r), &r.value).second) order.push_back(key(r));
  std::vector<std::string> named;
  std::size_t changed = 0;
  for (const auto& k : order) {
    const auto at = was.find(k);
    const std::string& value = *now[k];
    if (at != was.end() && *at->second == value) continue;
    if (++changed > kMostNamesListed) continue;
    named.push_back(k + " from " + (at == was.end() ? std::string("no value assigned") : *at->second) + " to " + value);
  }
  if (changed == 0) return "";
  return "; the last round changed " + NamesAndMore(named, kMostNamesListed, "; ", changed) +
         " (the records shown are the last round's, not a fixed point)";
}

// The object's record as the drive lists it, from the object's entry in a
// walk: its kind and, for a model, the model (a model is a container: the
// others are not asked for their class, nor read where the entry recorded
// what they are).
// (Only a variable or parameter is recorded as a variable or a real
// variable: WalkEntry::KindOf.)
inline void Record(ObjectRecord& r, const WalkEntry& e) {
  const unsigned char kind = e.Kind();
  r.object = e.object;
  r.kind = (kind & WalkEntry::kRealVariable) != 0 ? ObjectRecord::Kind::RealVariable
           : (kind & WalkEntry::kVariable) != 0   ? ObjectRecord::Kind::Variable
                                                  : ObjectRecord::Kind::Other;
  if ((kind & WalkEntry::kContainer) != 0) r.model = TypeCast<KX_ModelType>(e.object);
}

// Whether the rounds stop at one that changed no value although its records
// differ from the round's before it; otherwise (a build with assertions)
// the next round is made and must record what that one did.
#ifdef NDEBUG
constexpr bool kStopWhereValuesStand = true;
#else
constexpr bool kStopWhereValuesStand = false;
#endif

// A setting applied: the member it was applied to and where it stands in
// DriveOptions::settings.
struct AppliedSetting {
  KX_VarParamProp* to;
  std::size_t at;
};

// A real member the last round gave the least or the greatest element of a
// list that has none (a numeric function's start value, 1.797693135e+308
// in size): the statement stands, and the drive names the settings that
// left a set empty, else the sizes set, so that the run does not pass for
// sound and its solve does not fail unexplained.
void ReportExtremesOfEmptyLists(KX_Type& top, const std::vector<AppliedSetting>& applied,
                                const std::vector<std::string>& paths, const DriveOptions& options) {
  const std::vector<ExtremeAssignment>& extremes = ExtremeAssignments();
  if (extremes.empty()) return;
  std::string emptied;
  int settings = 0;
  for (const AppliedSetting& a : applied) {
    const auto* set = TypeCast<KX_Set>(KindOf(FindByPath(top, paths[a.at])));
    if (!set || set->v().SetSize() != 0) continue;
    const auto& s = options.settings[a.at];
    emptied += (settings++ ? ", " : " ") + options.settingsNamedUnder + s.first + "=" + s.second;
  }
  const std::string why = settings == 0 ? SizesSet(top, options)
                                        : ": your setting" + std::string(settings > 1 ? "s" : "") + emptied +
                                              (settings > 1 ? " leave sets" : " leaves a set") + " with no element";
  for (const ExtremeAssignment& e : extremes)
    Diagnose("assignment (statement " + std::to_string(e.statement) + ") " + e.target + " := " + FormatReal(e.value) +
             " is the " + (e.value > 0 ? "least" : "greatest") + " element of a list that has none" + why);
}

void DriveSequence(KX_Type& top, const std::string& name, const DriveOptions& options, DriveReport& report) {
  top.SetIdentity(name, nullptr);

  // The path below the top object each setting's path as given names, at
  // its place in options.settings: read once, however often it is found.
  std::vector<std::string> paths;
  paths.reserve(options.settings.size());
  for (const auto& s : options.settings) paths.push_back(options.pathOf ? options.pathOf(s.first) : s.first);
  // Settings that name members of elements wait until the elements exist:
  // where each waiting setting stands in options.settings.
  std::vector<std::size_t> pending(options.settings.size());
  std::iota(pending.begin(), pending.end(), std::size_t{0});
  std::vector<AppliedSetting> applied;
  applied.reserve(options.settings.size());
  // Paths that name no member, refused already (in upper case): a setting of
  // one of them again (a block a case uses twice) or of a property of one
  // (its SPEC after its value) is refused without a second report. A path is
  // looked up whole and by each of its parts before a '.'.
  std::unordered_set<std::string> missing;
  auto belowMissing = [&](const std::string& path) {
    if (missing.empty()) return false;
    const std::string upper = UpperCased(path);
    if (missing.count(upper) != 0) return true;
    for (std::size_t dot = upper.find('.'); dot != std::string::npos; dot = upper.find('.', dot + 1))
      if (missing.count(upper.substr(0, dot)) != 0) return true;
    return false;
  };
  // How a setting is named: a setting a file gave (a case's line) with its
  // file and line, one of the command line as "your setting", each as it
  // was given. Three givers, each held to naming a member once: the user's
  // command line, a case's own lines, and the blocks it uses (a block's line
  // is given "FILE:LINE, used at line N"), so that a case's own line may
  // change what a block it uses sets, as the user may change the case's.
  struct Given {
    SettingGiver giver = SettingGiver::User;
    std::string noted;     // what a refusal of another setting of its member names it by
    std::string caseLead;  // how a refusal of a case's setting begins ("": as `noted`)
    // How a refusal of it begins.
    const std::string& Lead() const { return caseLead.empty() ? noted : caseLead; }
  };
  // How the setting at `k` was written where it is no PATH=VALUE (null: it
  // is one).
  const auto writtenAs = [&](std::size_t k) -> const DriveOptions::Written* {
    const std::size_t place = k < options.settingsOrder.size() ? options.settingsOrder[k] : k;
    const auto* written = options.settingsWritten;
    if (!written || place >= written->size() || (*written)[place].text.empty()) return nullptr;
    return &(*written)[place];
  };
  const auto givenAs = [&](std::size_t k, const std::pair<std::string, std::string>& s) {
    Given g;
    const bool filed = k < options.settingsGivenAt.size() && !options.settingsGivenAt[k].empty();
    const DriveOptions::Written* written = writtenAs(k);
    const std::string given = written ? written->text : options.settingsNamedUnder + s.first + "=" + s.second;
    if (filed) {
      const std::string& at = options.settingsGivenAt[k];
      g.giver = at.find(", used at ") != std::string::npos ? SettingGiver::CaseBlock : SettingGiver::Case;
      g.noted = at + ": " + given;
      g.caseLead = at + ": the case's setting " + given;
    } else {
      g.noted = "your setting " + given;
    }
    return g;
  };
  // Applies the setting given at `k` to the member found for it, the member
  // named once by its giver: false, reported as the setting's refusal, when
  // it is not taken. Where it was given before another setting of its giver
  // that named the member first, it takes the member and that one is
  // refused (applied in this drive, it is no longer counted as applied).
  const auto take = [&](std::size_t k, KX_VarParamProp& target) {
    const auto& s = options.settings[k];
    const Given g = givenAs(k, s);
    std::string error, displaced;
    const std::size_t order = k < options.settingsOrder.size() ? options.settingsOrder[k] : k;
    if (options.settingsNamed)
      error = options.settingsNamed->Name(target, g.giver, g.noted, order, g.caseLead, displaced);
    if (!displaced.empty()) {
      Diagnose(displaced);
      report.settingsOk = false;
      const auto other = std::find_if(applied.begin(), applied.end(), [&](const AppliedSetting& a) {
        return a.to == &target && givenAs(a.at, options.settings[a.at]).giver == g.giver;
      });
      if (other != applied.end()) applied.erase(other);
    }
    // A refusal is reported once, as the setting's: the runtime's own
    // report of a value it refused stands for it only where it is not the
    // setting's (a refusal the setting's value brought about elsewhere).
    const std::size_t before = Diagnostics().size();
    const bool taken = error.empty() && ApplySettingTo(target, s.first, s.second, error, options.source);
    if (taken) return true;
    if (Diagnostics().size() == before) Diagnose(g.Lead() + " is refused: " + error);
    report.settingsOk = false;
    // An array refused a value of its own: a setting of its properties
    // (its SPEC after its value) is refused without a second report.
    if (TypeCast<KX_Matrix>(&target)) missing.insert(UpperCased(paths[k]));
    return false;
  };
  // A setting reaches the member its path names as the links stand when
  // the run is driven: where a link brought an object since the settings
  // applied were found (a structure reference an assignment named an
  // instance for, a virtual member's default object), each applied setting
  // whose path goes through a member (a '.' in it) is found again, and one
  // that now reaches another member is applied there. Gives how many moved.
  unsigned long foundAt = ObjectsBrought();
  const auto followLinks = [&]() {
    int moved = 0;
    if (ObjectsBrought() == foundAt) return moved;
    foundAt = ObjectsBrought();
    // Those that moved are found first: applying one may refuse another
    // applied.
    std::vector<AppliedSetting> moving;
    for (const AppliedSetting& a : applied) {
      const std::string& path = paths[a.at];
      if (path.find('.') == std::string::npos) continue;
      KX_VarParamProp* now = FindByPath(top, path);
      if (now && now != a.to) moving.push_back(AppliedSetting{now, a.at});
    }
    for (const AppliedSetting& m : moving) {
      const auto a =
          std::find_if(applied.begin(), applied.end(), [&](const AppliedSetting& e) { return e.at == m.at; });
      if (a == applied.end()) continue;
      applied.erase(a);
      ++moved;
      if (take(m.at, *m.to)) applied.push_back(m);
    }
    return moved;
  };
  int refusedNames = 0;
  // Applies the waiting settings that name a member now. Gives how many
  // applied settings moved (followLinks).
  auto applySettings = [&](bool last) {
    const int moved = followLinks();
    std::vector<std::size_t> still;
    for (const std::size_t k : pending) {
      const std::string& path = paths[k];
      KX_VarParamProp* target = FindByPath(top, path);
      const bool found = target != nullptr;
      // A whole array, which takes no value, is refused once its elements
      // are made: the refusal tells what they hold.
      if ((!found || TypeCast<KX_Matrix>(KindOf(target))) && !last) {
        still.push_back(k);
        continue;
      }
      if (!found && belowMissing(path)) {
        report.settingsOk = false;
        continue;
      }
      if (found) {
        // A member found is set as it was found (followLinks finds it
        // again where a link moves it); only a path that names nothing is
        // followed again, for the reason.
        if (take(k, *target)) applied.push_back(AppliedSetting{target, k});
        continue;
      }
      missing.insert(UpperCased(path));
      // A setting written as another is told of what its writing named
      // where that names nothing too (--fix NAME: the variable NAME, not
      // NAME.SPEC); else of its own path (a parameter's SPEC).
      const DriveOptions::Written* written = writtenAs(k);
      std::string named = path;
      if (written) {
        // Below a structure instance its name leads the path as written.
        const std::string& under = options.settingsNamedUnder;
        std::string variable = written->path;
        if (!under.empty() && strncasecmp(variable.c_str(), under.c_str(), under.size()) == 0)
          variable.erase(0, under.size());
        if (options.pathOf) variable = options.pathOf(variable);
        if (!FindByPath(top, variable)) named = variable;
      }
      Diagnose(givenAs(k, options.settings[k]).Lead() +
               " is refused: " + WhyNamesNothing(top, named, refusedNames++ < kRefusalsSuggestedFor));
      report.settingsOk = false;
    }
    pending.swap(still);
    return moved;
  };

  // Sizing and assignments, then the elements the index sets call for (the
  // containers among them sized and assigned in the same round), every
  // object being sized and assigned again in each round, as the host does,
  // until a round changes nothing: it assigns the same values as the round
  // before it, or leaves every value it assigns as it found it, makes no
  // element (elements bring index sets of their own), applies no waiting
  // setting and reaches no other structure instance. A statement may read a
  // member that a later statement of the same run assigns, so a run can
  // leave a value that only the next one puts right. The records of
  // assignments and of the connections they make keep the last round's. A
  // contained object is assigned one level below its container (kLevelStep
  // per depth), so that what a container assigns to its submodels' members
  // stands over the submodels' own defaults.
  applySettings(false);
  std::vector<WalkEntry> all;
  std::vector<KX_Container*> containers;
  // The objects and containers of the last round's element walk, and what
  // the tree stood at as it ended: while it stands, they are what a walk
  // would give.
  std::vector<WalkEntry> walked;
  std::vector<KX_Container*> walkedContainers;
  std::optional<TreeStamp> walkedAt;  // none before the first element walk
  std::vector<AssignmentRecord> beforeLast;
  std::vector<WalkEntry> sized;  // the round's containers, with their depths
  // Whether this round is made only to confirm that the one before, which
  // changed no value, was the last.
  bool confirming = false;
  // The rounds' element passes, each after the first reading only the
  // arrays that may make, let go or name elements, and the containers the
  // last one walked afresh.
  ElementPasses passes;
  std::vector<WalkEntry> fresh;
  for (int round = 0;; ++round) {
    // The rounds made, the one made only to confirm the last left out.
    report.assignmentRounds = confirming ? round : round + 1;
    // Every reference member is bound before its owner's SetDims; the
    // binding's last walk gives the objects as they stand after it.
    if (walkedAt == TreeNow()) {
      all.swap(walked);
      containers.swap(walkedContainers);
      BindLinksOfWalk(top, all, containers);
    } else {
      BindLinks(top, all);
    }
    const unsigned long bound = ObjectsBrought();
    const TreeAndDemand allAt = TreeAndDemandNow();
    // The round before the last one's records, for the bound's diagnostic
    // to name what the last round still changed.
    if (round + 1 == kMostAssignmentRounds) beforeLast = Assignments();
    // Each record of the round is compared with the round before's as it is
    // recorded.
    StartAssignmentRound();
    ClearExtremeAssignments();
    // After the first round, each value the round may change is noted as
    // it stood.
    if (round > 0) NoteValueChanges();
    ClearConnections();
    // Only the containers size or assign anything (a variable, parameter or
    // array keeps the empty SetDims, final in its class): both passes run
    // over the walk's containers, in its order, told by their entries.
    ContainersOf(all, sized);
    SizeAndAssign(sized, options);
    const bool recordsChanged = round == 0 || AssignmentRoundChanged();
    // The element walk follows the objects as the binding listed them where
    // the sizing and assignments added or removed none but the elements
    // they made on demand; its objects serve the next binding while nothing
    // changes the tree after it (a setting applied may make an element it
    // names). The containers it makes are assigned in this round too.
    int made =
        CreateElementsBelow(top, walked, walkedContainers, all, &sized, ChangedOnlyOnDemand(allAt), passes, fresh);
    walkedAt = TreeNow();
    if (made > 0) made += AssignMadeContainers(top, sized, walked, walkedContainers, walkedAt, passes, fresh, options);
    const std::size_t waiting = pending.size();
    const int moved = applySettings(false);
    // A structure reference that an assignment renamed reaches another
    // instance: everything is bound and sized again with it.
    const bool rebound = ObjectsBrought() != bound;
    // A round that ended where it began (every value it may have changed
    // holds what it held, and nothing was registered, renamed, made or let
    // go) would be repeated as it was by the next, whatever its records: it
    // is the last. Without NDEBUG the next round is still made, and must
    // record what this one did.
    const bool stood = round > 0 && made == 0 && TreeNow() == allAt.tree && NotedValuesStand();
    const bool changed = recordsChanged && !(stood && kStopWhereValuesStand);
    if (confirming) {
      if (changed || made != 0 || rebound || moved > 0 || pending.size() != waiting)
        Diagnose(
            "the round after one that changed no value assigned otherwise: the host's rounds would have "
            "stopped short");
      break;
    }
    if (changed && stood) {
      confirming = true;
      continue;
    }
    if (!changed && made == 0 && !rebound && moved == 0 && pending.size() == waiting) break;
    if (round + 1 == kMostAssignmentRounds) {
      Diagnose(std::string(made > 0  ? "elements were still being created"
                           : rebound ? "structure references were still reaching other instances"
                                     : "assigned values were still changing") +
               " after " + std::to_string(kMostAssignmentRounds) +
               " rounds of sizing and assignments, the most the host drives" +
               ChangedInLastRound(beforeLast, Assignments()));
      break;
    }
  }
  passes.Stop();
  EndAssignmentRounds();
  applySettings(true);
  ReportExtremesOfEmptyLists(top, applied, paths, options);
  // A setting a later one of the same member replaced is not judged: the
  // value that stands is the later one's, and its own setting quotes it.
  // The settings by the members they were applied to, each member's in the
  // order given: all but the last of a member are replaced.
  std::vector<std::size_t> byMember(applied.size());
  std::iota(byMember.begin(), byMember.end(), std::size_t{0});
  std::stable_sort(byMember.begin(), byMember.end(), [&](std::size_t a, std::size_t b) {
    return std::less<const KX_VarParamProp*>()(applied[a].to, applied[b].to);
  });
  std::vector<char> replaced(applied.size(), 0);
  for (std::size_t i = 0; i + 1 < byMember.size(); ++i)
    if (applied[byMember[i]].to == applied[byMember[i + 1]].to) replaced[byMember[i]] = 1;
  for (std::size_t a = 0; a < applied.size(); ++a) {
    if (replaced[a]) continue;
    const auto& s = options.settings[applied[a].at];
    // Two settings may earn one warning (the two bounds of one member).
    std::string warning = SettingWarning(top, paths[applied[a].at], s.second, options.settingsNamedUnder + s.first);
    if (!warning.empty() && std::find(report.warnings.begin(), report.warnings.end(), warning) == report.warnings.end())
      report.warnings.push_back(warning);
  }

  // The last element walk's list while it stands, else a walk's.
  std::vector<WalkEntry> objects;
  if (walkedAt == TreeNow())
    objects.swap(walked);
  else
    CollectObjects(top, objects);
  // The rounds' lists go before the equations take their room.
  std::vector<WalkEntry>().swap(all);
  std::vector<WalkEntry>().swap(sized);
  std::vector<WalkEntry>().swap(walked);
  std::vector<KX_Container*>().swap(containers);
  std::vector<KX_Container*>().swap(walkedContainers);
  std::vector<WalkEntry>().swap(fresh);
  report.objects.resize(objects.size());
  report.top = &top;
  // The records of the objects with equations.
  std::vector<ObjectRecord*> models;
  // Only the containers' objects are read (their entries tell the others).
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ObjectRecord& r = report.objects[i];
    Record(r, objects[i]);
    if (r.model) models.push_back(&r);
  }
  std::vector<WalkEntry>().swap(objects);

  // Equation set-up, each object after the one before it.
  long patternSize = 0;
  long long equations = 0;
  StartAnnouncement(options.printsEquations);
  for (ObjectRecord* m : models) {
    ObjectRecord& r = *m;
    r.groupBefore = KX_ModelType::m_stLastGroup;
    r.setUpCount = r.model->SetUpEquations();
    if (r.setUpCount < 0)
      Diagnose(r.model->FullName() + ": SetUpEquations failed with " + std::to_string(r.setUpCount));
    patternSize += r.model->AnnouncedNonZeros() + r.model->m_lNonZeros;
    equations += r.setUpCount > 0 ? r.setUpCount : 0;
  }
  // What the equations will take, counted before they are built
  // (kvt_equation_budget.h), the equations with the nonzeros: a system that
  // would pass the budget left stops the drive here, rather than after its
  // trees are made.
  const long long needed = MemoryOf(patternSize, BytesPerNonzero()) + MemoryOf(equations, kBytesPerEquation);
  if (!TryClaimMemory(needed))
    throw LimitExceeded(top.FullName() + ": its " + std::to_string(equations) + " equations with " +
                        std::to_string(patternSize) + " nonzeros announced would take about " + std::to_string(needed) +
                        BytesWhat() + ", " + PastTheBudget());
  ReturnMemory(needed);

  // Expressions, into one pattern sized by the announcements.
  report.patternFirst.assign(static_cast<std::size_t>(patternSize), -1);
  report.patternSecond.assign(static_cast<std::size_t>(patternSize), -1);
  int* first = report.patternFirst.data();
  int* second = report.patternSecond.data();
  SetPatternBuffers(first, first + patternSize, second, second + patternSize);
  for (ObjectRecord* m : models) {
    ObjectRecord& r = *m;
    int* before = first;
    r.sentCount = r.model->JacPattern(first, second, nullptr);
    r.model->FinishExpressions();
    if (r.sentCount != r.setUpCount)
      Diagnose(r.model->FullName() + ": SetUpEquations counted " + std::to_string(r.setUpCount) +
               " equations, JacPattern " + std::to_string(r.sentCount));
    report.nonzeros += static_cast<int>(first - before);
    report.equations += r.sentCount;
    report.conditions += static_cast<int>(r.model->SentConditions().size());
    report.connections += static_cast<int>(r.model->SentConnections().size());
    report.procedureCalls += static_cast<int>(r.model->ProcedureCalls().size());
    if (!options.keepSequences) r.model->ReleaseSequences();
  }
  long used = first - report.patternFirst.data();
  if (used < patternSize)
    Diagnose(top.FullName() + ": " + std::to_string(patternSize) + " pattern entries announced, " +
             std::to_string(used) + " written");
  report.patternFirst.resize(static_cast<std::size_t>(used));
  report.patternSecond.resize(static_cast<std::size_t>(used));
  SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  if (!options.keepAssignments) ClearAssignments();
}

}  // namespace

std::string SizesSet(KX_Type& top, const DriveOptions& options) {
  std::string sizes;
  for (std::size_t k = 0; k < options.settings.size(); ++k) {
    const auto& setting = options.settings[k];
    KX_VarParamProp* target = FindByPath(top, options.pathOf ? options.pathOf(setting.first) : setting.first);
    KX_Containable* kind = KindOf(target);
    if (!TypeCast<KX_INTEGERPARAMETER>(kind) && !TypeCast<KX_Set>(kind)) continue;
    sizes += (sizes.empty() ? "" : ", ") + setting.first + "=" +
             (setting.second.size() > 40 ? setting.second.substr(0, 40) + "..." : setting.second);
    if (k < options.settingsGivenAt.size() && !options.settingsGivenAt[k].empty())
      sizes += " (" + options.settingsGivenAt[k] + ")";
  }
  for (const auto& given : options.sizesGiven) sizes += (sizes.empty() ? "" : ", ") + given;
  return sizes.empty() ? "" : " (the sizes set: " + sizes + ")";
}

void ReleaseLists(DriveReport& report) {
  if (!report.top || report.listsReleased) return;
  std::vector<ObjectRecord>().swap(report.objects);
  std::vector<int>().swap(report.patternFirst);
  std::vector<int>().swap(report.patternSecond);
  report.listsReleased = true;
}

const std::vector<ObjectRecord>& ObjectsOf(const DriveReport& report, std::vector<ObjectRecord>& made) {
  if (!report.listsReleased) return report.objects;
  std::vector<WalkEntry> objects;
  CollectObjects(*report.top, objects);
  made.assign(objects.size(), ObjectRecord());
  for (std::size_t i = 0; i < objects.size(); ++i) Record(made[i], objects[i]);
  return made;
}

DriveReport Drive(KX_Type& top, const std::string& name, const DriveOptions& options) {
  DriveReport report;
  std::string stop;
  try {
    DriveSequence(top, name, options, report);
    return report;
  } catch (const LimitExceeded& e) {
    // A size would have passed a limit or the memory budget: the sequence
    // stops there, and nothing of it is reported but why (the objects it
    // reached are in an unfinished state).
    stop = e.what();
  } catch (const std::bad_alloc&) {
    // Storage ran out where nothing claimed it first: the same, with what
    // the host's storage had claimed.
    stop = top.FullName() + ": " + StorageRanOut("the drive");
  }
  SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  report.patternFirst = std::vector<int>();
  report.patternSecond = std::vector<int>();
  Diagnose(stop + SizesSet(top, options));
  DriveReport stopped;
  stopped.settingsOk = report.settingsOk;
  stopped.warnings = report.warnings;
  return stopped;
}

}  // namespace kvt

extern "C" void kvtCheckNonZerosAhead(long long count, long long equations, const char* who, const char* what) {
  kvt::CheckNonZerosAhead(count, equations, who ? who : "", what ? what : "");
}
