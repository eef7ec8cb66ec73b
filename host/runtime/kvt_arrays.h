// Set-indexed arrays of the runtime: KX_Matrix and its bases over one to four
// index sets (KX_BASE_I, KX_BASE_S of the runtime; KX_BASE_II ... KX_BASE_SISS
// and KX_BASE_ISS of the system library). An array holds one element per
// tuple of its bound sets; every element is made by the array instance's own
// element factory, NewElement.
//
// How element access behaves, everywhere in the library:
// - Index texts are found ignoring case: "1600 GAL" reaches the element made
//   for "1600 gal". An element keeps the set's spelling in its name.
// - An index tuple inside the current index sets always reaches its element:
//   Find makes it on demand when it has not been made yet (types assign
//   members of elements in the same ExecuteAssignments call that sizes their
//   sets; a multiport adds a connection name and looks its port up at once).
// - A tuple outside the current sets, or any access before the array is
//   bound, never crashes: Find records a diagnostic naming the array and the
//   index and gives null, and typed element access gives an inert stand-in
//   element the host never sees (assignments to it are refused, an equation
//   leaf on it is reported).
// - Elements are kept and visited in tuple order, each position in its set's
//   order: texts ascending ignoring case, integers ascending.
// - When a set changes, CreateMissingElements (run by the host after the
//   assignments) destroys the elements whose tuple left the sets and makes
//   the missing ones.
#pragma once
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kvt_alloc.h"
#include "kvt_model.h"

namespace kvt {
// Limits that keep a mistyped size from claiming the machine (a real
// flowsheet stays far below both):
// - the elements one array may have: the number of tuples of its index sets;
extern const long kMostArrayElements;
// - the objects all arrays together may hold, each element counted with the
//   members it registers.
extern const long kMostHeldObjects;
// The objects the arrays of the process hold now, counted as above.
long HeldObjects();
// What the elements this thread's lookups made on demand (each with what
// its making and first sizing brought about) changed, summed since the
// thread began: the count of changes of names and owners (NamingChanges)
// and the objects the arrays hold (HeldObjects). Where both counts moved
// by just these sums over a stretch of a drive, the objects' tree changed
// in it only below the arrays that made those elements (each tells so as
// the host's element pass visits it: CreateMissingElements counts them).
struct ElementsOnDemand {
  unsigned long naming = 0;
  long held = 0;
};
ElementsOnDemand MadeOnDemand();
// The layouts of arrays made whole over their sets by this thread (an array
// over a set grown by one element in place makes room for it alone, which
// this does not count): the work a multiport connected one name at a time
// is held to.
unsigned long ArraysLaidOutWhole();
// The elements of arrays this thread moved to a slot or a place of their
// list other than their own: those after a slot made for one element
// (renumbered), those after an element made inside the list, and the list
// of an array put back in order after elements made out of it (each
// element merged). An array over a set grown a name at a time moves every
// element after the new name's for each.
unsigned long ArrayElementsMoved();
// The arrays the host's element pass must visit although the sets they are
// bound to hold the elements they held (kvt::MarkSetValues): from
// NoteArraysInto(list) on, this thread notes in the list (emptied first)
// each array bound to other sets, given an element on demand (its next
// element pass counts it) or left by CreateMissingElements short of an
// element for some tuple of its sets (its factory gave none). Any other
// array its last pass visited makes, lets go and names nothing in its next
// while its sets' elements, its name and its owner stand (one not bound to
// sets makes nothing either). The list may name an array more than once,
// or one gone since. Null notes no more. Gives a number naming this
// noting, which ArraysNoting gives while it is under way (0 when none is).
using NotedArrays = std::vector<const KX_Type*, RuntimeAllocator<const KX_Type*>>;
unsigned long NoteArraysInto(NotedArrays* list);
unsigned long ArraysNoting();
// An array throws kvt::LimitExceeded (kvt_alloc.h), before it makes an
// element, when its sets ask for more elements than an array may have, the
// arrays hold as many objects as they may, or the element would pass the
// memory budget: the message names the array, the number asked and the limit.
// Each element asked for outside the sets has a stand-in of its own, made by
// the array's library, that weighs what an element weighs: the array counts
// it against the objects the arrays may hold and claims it against the
// memory budget as it does an element, once per element asked for, and
// throws kvt::LimitExceeded when it would pass either.
}  // namespace kvt

class KX_Matrix : public KX_Type {
 public:
  KX_Matrix(const KX_Matrix& other);
  // Assigning an array keeps its own binding and elements; the typed array
  // copies element values through CopyElementsFrom.
  KX_Matrix& operator=(const KX_Matrix& other);
  ~KX_Matrix() override;

  static const char* KX_ContainerId();
  const char* KX_DefaultDESCRIPTION() const override { return KX_ContainerId(); }
  bool ContainerDerivesFrom(const char* name) override;

  // The instance's element factory: a new element, or null when no storage
  // is had. The array takes the element.
  virtual KX_Type* NewElement();
  // Makes the elements the current sets call for that do not exist yet;
  // returns how many were made.
  virtual int NewElements();
  // Makes (or finds) the element of one tuple given as text, positions
  // separated by commas, texts optionally in double quotes: 2,"A" or 2,A.
  // Null (with a diagnostic) when the tuple is outside the sets.
  virtual KX_Type* CreateMissingArrayElement(const char* index);
  // The element made whose name, from its parenthesis on, is `text` from
  // `from` on ("(1,\"A\")"), the two compared without their double quotes
  // and ignoring case (as a path names an element: Z("A") is z(A)), a text
  // that holds a comma named in quotes but at the last position; null when
  // no element of that name was made. Makes none; found by a search in the
  // elements' tuple order, not by a walk over them.
  KX_Type* MadeElementNamed(const std::string& text, std::size_t from) const;

  // An array is sized by its owner (SetDim), never by itself: the drive
  // does not call it.
  void SetDims() final {}
  void ContainedObjects(std::vector<KX_Type*>& out) override;
  // Destroys the elements whose tuple has left the sets, makes the missing
  // ones; returns the elements made since the last call (on demand included).
  int CreateMissingElements() override;

  // An array of ports: its port elements in tuple order.
  int PortCount() override { return PortCount(false); }
  virtual int PortCount(bool) const;
  KX_Type* GetPort(int n) override { return GetPort(n, false); }
  // The n-th port element; when there are fewer, null with n reduced by
  // their number.
  virtual KX_Type* GetPort(int& n, bool);
  // A port array takes its multiport's export settings each time a
  // connection is made: the same setting again is no second follow-up.
  KX_Type* HostPortType(KX_HostPortType code) override;
  KX_Type* UnsetIsToBeExported() override;

  // ---- for the host and the tests
  int Dimensions() const { return m_dimensions; }
  // "I" or "S" per position, in index order.
  std::string IndexKinds() const { return std::string(Kinds()); }
  bool IsBound() const { return m_setCount != 0; }
  // Whether an element pass would make, let go or name nothing here: bound
  // to no set, or to sets whose elements it held one for each of their
  // tuples as its last pass left it, and given no element on demand since
  // (the host's check of a pass that passed it by unread).
  bool StandsAsPassed() const {
    return (!IsBound() || SetsStandAsComplete()) && (!m_filled || m_filled->madeOnDemand == 0);
  }
  KX_Set* BoundSet(int position) const;
  int ElementCount() const { return static_cast<int>(ElementsSize()); }
  // Name that the last out-of-set access was reported under: "ARR(9)".
  const std::string& MissingElementName() const;
  // The typed stand-in the array's instance keeps for the element of the
  // last out-of-set access: null until it has made one; the slot itself is
  // null when that access has no stand-in of its own (the element factory
  // gave no element inside the sets: no storage). The instance puts there
  // what it made and hands it to KeepStandIn, and finds it here again
  // without a search of its own.
  KX_Type** MissingStandIn();
  // Room for one more stand-in to keep, so that keeping the one about to be
  // made cannot fail; false when none can be had (the instance then gives
  // the static one).
  bool RoomForStandIn();
  // Takes the stand-in just made for the last out-of-set access into that
  // access's slot; the array destroys it with `destroy` when it goes (an
  // equation leaf may name it until then).
  void KeepStandIn(KX_Type* element, void (*destroy)(KX_Type*));
  // Copies the values of another array's elements into this array's
  // elements of the same tuples (made on demand) that lie in this array's
  // sets; the typed array supplies the element assignment.
  void CopyElementsFrom(const KX_Matrix& other, void (*assign)(KX_Type& to, const KX_Type& from));

 protected:
  // One index of a tuple: an integer or a text.
  struct Index {
    bool isText = false;
    int integer = 0;
    std::string text;
  };
  using Tuple = std::vector<Index, kvt::RuntimeAllocator<Index>>;
  // One index of a lookup as the caller gives it (its text is not copied).
  struct Key {
    bool isText = false;
    int integer = 0;
    const char* text = nullptr;
  };
  static Key Int(int i) {
    Key k;
    k.integer = i;
    return k;
  }
  static Key Text(const char* s);

  // The kinds of the index positions ("I" integer, "S" text), a literal of
  // each base: its length is known where it is given.
  template <std::size_t N>
  explicit KX_Matrix(const char (&kinds)[N]) : KX_Matrix(kinds, N - 1) {}
  // Binds the array to its sets, in index order (a sizing binds it again
  // each time, most often to the same sets: the list is the caller's, and
  // copied only when it differs from the binding). Bound again to the sets
  // it is bound to, each of the kind its index takes, the binding stands
  // and only the elements' names are looked at, here in the caller; any
  // other binding is BindSets'.
  void Bind(std::initializer_list<KX_Set*> sets) {
    const std::size_t given = sets.size();
    if (given == m_setCount && given == m_dimensions) {
      KX_Set* const* set = sets.begin();
      std::size_t i = 0;
      while (i < given && set[i] == m_boundSets[i] && KindFits(i, set[i]->v().ValueType())) ++i;
      if (i == given) {
        if (m_filled && !m_filled->elements.empty()) NameElements();
        return;
      }
    }
    BindSets(sets);
  }
  // Whether a set value of this type may index the position: a set of no
  // element kind yet, or of the position's kind.
  bool KindFits(std::size_t position, unsigned short type) const {
    return type == kvSet || type == (m_kindText[position] == 'S' ? kvStringSet : kvIntegerSet);
  }
  // Bind's work: the kinds checked (a diagnostic for each that does not
  // fit), the binding changed when it differs.
  void BindSets(std::initializer_list<KX_Set*> sets);
  // The element of a tuple inside the sets (made on demand), else null with
  // a diagnostic.
  KX_Type* FindTuple(std::initializer_list<Key> keys) { return FindTuple(keys.begin(), keys.size()); }
  KX_Type* FindTuple(const Key* keys, std::size_t count);
  // The same for one integer index. While the array is laid out densely for
  // its one set as that set stands, and the set is a whole range lo..hi, the
  // element of index i sits in slot i - lo: a loop over the elements (a sum
  // over every earlier element, say) reads each with a subtraction and one
  // load, here in the caller, rather than a search.
  KX_Type* FindInteger(int i) {
    if (const Filled* f = m_filled.get())
      if (f->range && f->range->Stamp() == f->layoutStamp) {
        const unsigned long long slot = static_cast<unsigned long long>(static_cast<long long>(i) - f->rangeFirst);
        if (slot < f->slots.size())
          if (KX_Type* e = f->slots[static_cast<std::size_t>(slot)]) return e;
      }
    return FindTuple({Int(i)});
  }
  // The same for one text index given as the set's own text (read through
  // an iterator over the set's value) at the position after the one found
  // last, or at the first position after the last one (the next loop over
  // the set), while the array is laid out densely for its one set as that
  // set stands: a loop over the elements in set order reads each from its
  // slot here in the caller. Any other lookup is FindTuple's.
  KX_Type* FindText(const char* s) {
    if (Filled* f = m_filled.get())
      if (!f->slots.empty() && m_setCount == 1 && f->layoutStamp != 0 && f->layoutStamp == m_boundSets[0]->Stamp()) {
        const std::vector<std::string>& texts = m_boundSets[0]->v().Strings();
        std::size_t next = static_cast<std::size_t>(f->hints[0]) + 1;
        if (next >= texts.size()) next = 0;
        if (next < texts.size() && next < f->slots.size() && texts[next].c_str() == s)
          if (KX_Type* e = f->slots[next]) {
            f->hints[0] = static_cast<int>(next);
            return e;
          }
      }
    return FindTuple({Text(s)});
  }

 private:
  // The number of index positions (the length of the kinds' text) and of
  // the sets bound: bytes, declared before the array's other fields so that
  // they take the room the base class leaves at its end.
  unsigned char m_dimensions = 0;
  unsigned char m_setCount = 0;
  struct TupleLess {
    bool operator()(const Tuple& a, const Tuple& b) const;
  };
  // One element with its tuple (in the sets' spelling of when it was made)
  // and its slot: the number of its tuple's positions in the sets, counted
  // like an odometer with the last position fastest, for the layout of the
  // stamp in Filled::layoutStamp; kNoSlot when the tuple is outside the sets or
  // the sets have too many tuples to be laid out.
  struct Entry {
    Tuple tuple;
    KX_Type* element;
    std::size_t slot;
    long weight;  // the element with its members, as counted in kvt::HeldObjects
  };
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  using Entries = std::vector<Entry, kvt::RuntimeAllocator<Entry>>;
  static Index IndexOf(int i);
  static Index IndexOf(const char* s);
  std::string ArrayName() const;
  std::string ElementName(const Tuple& tuple) const;
  // The same into a text kept for it (its storage is used again).
  void ElementName(const Tuple& tuple, std::string& into) const;
  // Checks the tuple against the current sets and gives each text the set's
  // spelling; "" when inside, else why not (with `explain` false, only a
  // mark that it is not).
  std::string Canonical(Tuple& tuple, bool explain = true) const;
  // The text of the set bound at one index position, as its value stands
  // and as a message names it (RQValue::MessageText: its first elements and
  // the others counted), kept while the set's stamp stands: each element
  // reported outside the sets names it.
  const std::string& SetText(std::size_t at) const;
  // Makes the element of a tuple that has none and keeps it, with the
  // tuple, in `into` at `at`, in the slot given (kNoSlot: not known); null
  // when the factory gives none (the tuple is left as it was).
  KX_Type* MakeElement(Tuple&& tuple, std::size_t slot, Entries& into, Entries::iterator at);
  // The same, kept at its place in tuple order among the elements.
  KX_Type* MakeElement(Tuple&& tuple, std::size_t slot);
  // The first element whose tuple is not before the tuple.
  Entries::iterator LowerBound(const Tuple& tuple);
  // Gives up the array's reference to one of its elements.
  void LetGo(const Entry& entry);
  // The number of tuples of the current sets (saturating).
  std::size_t Cells() const;
  // Throws kvt::LimitExceeded when the current sets ask for more elements
  // than an array may have.
  void CheckElementCount() const;
  // Throws kvt::LimitExceeded when the elements the sets still call for
  // (beyond those made, or `made` when more), each of `weight` objects,
  // would pass the memory budget.
  // Checks the objects limit first (CheckObjects).
  void CheckBudget(long weight, std::size_t made = 0) const;
  // Throws kvt::LimitExceeded when those elements would hold more objects
  // than the arrays may hold besides what they hold now.
  void CheckObjects(long weight, std::size_t made = 0) const;
  // The objects the elements not made yet of the owner's other bound arrays
  // would hold, each at least one object (an array with an element made:
  // what that weighs), saturating; `which` gets "N of ARRAY" for the first
  // few. An array whose sets ask for more elements than an array may have
  // is left out.
  long long SiblingsAsk(std::string& which) const;
  // "3 of B1.ROWS x 2 of B1.COLUMNS": the sizes of the bound sets.
  std::string SetSizes() const;
  void NameElements();
  // The same, where the array has elements, with the look at whether its
  // name or owner changed since they were named made here in the caller:
  // the element pass visits each array every round, while their names
  // mostly stand.
  void NameElementsIfRenamed() {
    const Filled* f = m_filled.get();
    if (!f || f->elements.empty()) return;
    if ((Owner() ? Owner() : this) == f->namedUnder) {
      const std::string& name = Name();
      if (name.size() == f->namedAs.size() && std::memcmp(name.data(), f->namedAs.data(), name.size()) == 0) return;
    }
    NameElements();
  }
  // Whether a tuple lies in the current sets.
  bool Inside(const Tuple& tuple) const;
  // Position of a key in the set bound at one index position (through the
  // set's index: texts found ignoring case); -1 when absent.
  int Position(std::size_t at, const Key& key) const;
  // The same for a lookup, tried first at the position this index found
  // last and the one after it: loops walk a set in order or stay on one
  // element.
  int HintedPosition(std::size_t at, const Key& key);
  static constexpr std::size_t kHints = 4;
  // The tuple of positions in the sets, in the sets' spelling.
  Tuple TupleAt(const int* positions) const;
  // Whether an element's tuple is the tuple of positions in the current
  // sets, compared as tuples are ordered.
  bool EntryAt(const Entry& entry, const int* positions) const;
  // The element of a tuple of positions when it is the one after the
  // element found last by a search, or that one (a loop over an array too
  // large for the dense index asks for each element after the one before);
  // else null.
  KX_Type* HintedElement(const int* positions);
  // FindTuple's search, for a tuple its reading at the hints does not find.
  KX_Type* SearchTuple(const Key* keys, std::size_t count);

  // The stamp of the bound sets' values as they stand: the largest of their
  // stamps (0: no set). Stamps are unique in the process and a set given a
  // value takes a stamp above all given before, so the sets of one binding
  // stand as they stood while this stamp stands.
  unsigned long SetsStamp() const {
    unsigned long stamp = 0;
    for (std::size_t i = 0; i < m_setCount; ++i) stamp = std::max(stamp, m_boundSets[i]->Stamp());
    return stamp;
  }
  // The layout: for the sets' values of the stamp in Filled::layoutStamp
  // (an array without the block has none), each
  // element's slot and, while the sets have at most a set number of tuples,
  // the dense index of the element of every slot (Filled::slots; null:
  // none made).
  // The index holds every element inside the sets, so a lookup that misses
  // it makes the element without a search. Laid out again when a set's
  // stamp changes; forgotten when the binding changes.
  bool LaidOut() const;
  void LayOut();
  // LayOut's work where the one set grew by one element in place since the
  // layout (a multiport's connection): a slot made for it, the elements
  // after it moved up one slot; false, changing nothing, otherwise.
  bool LayOutOneMore();
  void ForgetLayout();
  std::size_t SlotOf(const Tuple& tuple) const;
  // The slot of a tuple of positions in the current sets.
  std::size_t SlotAt(const int* positions) const;
  // Moves a tuple of positions to the next tuple of the sets, like an
  // odometer with the last position fastest; false, with every position
  // back at 0, after the last tuple.
  bool NextTuple(int* positions) const;
  // Lookups by more indices than this go without positions.
  static constexpr std::size_t kMostIndices = 8;
  unsigned long LayoutStamp() const { return m_filled ? m_filled->layoutStamp : 0; }

  KX_Matrix(const char* kinds, std::size_t length);
  // A text of static storage (each base gives its own literal), its length
  // in m_dimensions.
  const char* m_kindText;
  std::string_view Kinds() const { return std::string_view(m_kindText, m_dimensions); }
  // The bound sets, one per index position (an array has at most four),
  // held in the array itself, their count in m_setCount: most arrays are
  // bound once, and a list of their own would be a block apiece. Read as a
  // list through Sets().
  class BoundSets {
   public:
    static constexpr std::size_t kMost = 4;
    BoundSets(KX_Set* const* first, std::size_t count) : m_first(first), m_count(count) {}
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    KX_Set* operator[](std::size_t at) const { return m_first[at]; }
    KX_Set* const* begin() const { return m_first; }
    KX_Set* const* end() const { return m_first + m_count; }

   private:
    KX_Set* const* m_first;
    std::size_t m_count;
  };
  KX_Set* m_boundSets[BoundSets::kMost] = {};
  BoundSets Sets() const { return BoundSets(m_boundSets, m_setCount); }
  // At most BoundSets::kMost sets (Bind refuses more).
  void AssignSets(KX_Set* const* first, KX_Set* const* last) {
    m_setCount = static_cast<unsigned char>(last - first);
    std::copy(first, last, m_boundSets);
  }
  // The elements in tuple order (Filled::elements; none while there is no
  // block), read here.
  const Entries& Elements() const { return m_filled ? m_filled->elements : kNoElements; }
  std::size_t ElementsSize() const { return m_filled ? m_filled->elements.size() : 0; }
  static const Entries kNoElements;
  void Order() const {
    if (Unordered() != 0) PutInOrder();
  }
  // Order's work, where some elements are kept out of order.
  void PutInOrder() const;
  // The element first in tuple order (the elements are not empty).
  const Entry& First() const;
  // The sets' stamp (SetsStamp) when CreateMissingElements last left one
  // element for each of their tuples and none besides: while it stands and
  // no element has been made since, there is nothing to destroy or make.
  unsigned long m_setsComplete = 0;  // 0: not complete
  bool SetsStandAsComplete() const { return m_setsComplete != 0 && m_setsComplete == SetsStamp(); }
  // An element asked for outside the sets: its full name, the report round
  // it was last reported in (0: none yet) and the typed stand-in made for
  // it (see MissingStandIn).
  struct StandIn {
    std::string name;
    unsigned long round = 0;
    KX_Type* element = nullptr;
  };
  // A lookup's indices as a tuple, compared without copying them.
  struct Keys {
    const Key* keys;
    std::size_t count;
  };
  // Tuples ordered exactly: by kind, integer and text as spelt (two
  // spellings outside a set name two elements).
  struct ExactLess {
    using is_transparent = void;
    bool operator()(const Tuple& a, const Tuple& b) const;
    bool operator()(const Tuple& a, const Keys& b) const;
    bool operator()(const Keys& a, const Tuple& b) const;
  };
  using StandIns = std::map<Tuple, StandIn, ExactLess, kvt::RuntimeAllocator<std::pair<const Tuple, StandIn>>>;
  // What only an array asked for elements outside its sets (or given no
  // element by its factory) keeps: made on the first such access, held by
  // the block below, so that the many arrays that never see one carry
  // nothing of it.
  struct Outside;
  // (Held in the block: Filled::outside.)
  Outside& Misses() const;
  Outside* Missed() const { return m_filled ? m_filled->outside.get() : nullptr; }
  // The entry of a tuple, or where it goes.
  StandIns::iterator StandInAt(const Keys& keys);
  // Whether an element's name begins with the array's full name as it is
  // now, followed by its indices; that full name's length.
  bool NamedAsThisArray(const std::string& name, std::size_t& length) const;
  // Claims the stand-in of the element named, not asked for before, against
  // the objects the arrays may hold and the memory budget (throws
  // kvt::LimitExceeded, claiming nothing, when it would pass either).
  void ClaimStandIn(const std::string& name);
  // The report round: it changes when the sets or the recorded diagnostics
  // change, so that an element asked for again (a loop over the equations
  // reads one several times) is reported once while its message stands.
  unsigned long ReportRound();

  // What only an array that has had elements, or has been laid out for
  // some, or asked for an element outside its sets, keeps: made with the
  // first layout of a tuple, the first element or the first such access,
  // so that the many arrays whose sets stay empty carry a pointer alone.
  struct Filled {
    KVT_RUNTIME_STORAGE
    // What only an access outside the sets needs (first, so that it goes
    // after the rest of the block).
    std::unique_ptr<Outside> outside;
    unsigned long layoutStamp = 0;  // 0: not laid out
    // The elements in tuple order, but for the last `unordered` of them:
    // while the order is the slots' (slotOrder), an element made on demand
    // before the last one in slot order is kept at the end, and Order puts
    // those in their places before the list is read in order. A loop that
    // asks for the elements of a later index position first (every
    // component of reaction 1, then those of reaction 2) would otherwise
    // move the list's tail at every element it makes.
    Entries elements;
    // The number of tuples of the sets when the owner's other arrays were
    // last counted with this one's elements (CheckObjects: only an array
    // making elements asks).
    std::size_t siblingsCheckedAt = 0;
    // The index by slot, while laid out densely (empty otherwise).
    std::vector<KX_Type*> slots;
    // Laid out for one integer set that is a whole range: the set and its
    // first element (null when the layout is not of that kind); the set's
    // stamp then is the layout's (layoutStamp), which is forgotten with it.
    const KX_Set* range = nullptr;
    long long rangeFirst = 0;
    // The position each index found last (HintedPosition).
    int hints[kHints] = {};
    // One past where in the element list the element found last by a
    // search (or by HintedElement) stood then; 0 when none was found since
    // an element was made.
    std::size_t foundLast = 0;
    // Whether the elements' order is their slots' order: every element is
    // in the sets, laid out densely, and each set is in strictly ascending
    // order (as set values are kept), so that tuple order is the order of
    // slots.
    bool slotOrder = false;
    // The elements kept at the end of the list out of order (elements),
    // and the one of least slot among those.
    unsigned unordered = 0;
    unsigned firstUnordered = 0;
    // How many of the elements are ports: when all are, the n-th port is
    // the n-th element.
    unsigned ports = 0;
    int madeOnDemand = 0;
    // The owner and own name the elements were last named with.
    KX_Containable* namedUnder = nullptr;
    std::string namedAs;
  };
  // Made by const lookups too (an access outside the sets): mutable.
  mutable std::unique_ptr<Filled> m_filled;
  // The block, made when missing (the owner and name the elements are
  // named with recorded: every element is made after it, named as the
  // array is named then).
  Filled& Fill();
  // What the block holds when it is missing: no slots, nothing out of order
  // and no ports.
  static const std::vector<KX_Type*>& NoSlots();
  const std::vector<KX_Type*>& Slots() const { return m_filled ? m_filled->slots : NoSlots(); }
  bool SlotOrder() const { return m_filled && m_filled->slotOrder; }
  unsigned Unordered() const { return m_filled ? m_filled->unordered : 0; }
  unsigned Ports() const { return m_filled ? m_filled->ports : 0; }
};

// Single-index bases of the runtime.
class KX_BASE_I : public KX_Matrix {
 public:
  KX_BASE_I() : KX_Matrix("I") {}
  KX_Type* Find(int i) { return FindInteger(i); }
  void SetDim(KX_Set& s1) { Bind({&s1}); }
};

class KX_BASE_S : public KX_Matrix {
 public:
  KX_BASE_S() : KX_Matrix("S") {}
  KX_Type* Find(const char* s) { return FindText(s); }
  void SetDim(KX_Set& s1) { Bind({&s1}); }
};

// Multi-index bases of the system library: one index and one set per letter,
// in the kind's order.
class KX_BASE_II : public KX_Matrix {
 public:
  KX_BASE_II() : KX_Matrix("II") {}
  KX_Type* Find(int a, int b) { return FindTuple({Int(a), Int(b)}); }
  void SetDim(KX_Set& s1, KX_Set& s2) { Bind({&s1, &s2}); }
};

class KX_BASE_IS : public KX_Matrix {
 public:
  KX_BASE_IS() : KX_Matrix("IS") {}
  KX_Type* Find(int a, const char* b) { return FindTuple({Int(a), Text(b)}); }
  void SetDim(KX_Set& s1, KX_Set& s2) { Bind({&s1, &s2}); }
};

class KX_BASE_SI : public KX_Matrix {
 public:
  KX_BASE_SI() : KX_Matrix("SI") {}
  KX_Type* Find(const char* a, int b) { return FindTuple({Text(a), Int(b)}); }
  void SetDim(KX_Set& s1, KX_Set& s2) { Bind({&s1, &s2}); }
};

class KX_BASE_SS : public KX_Matrix {
 public:
  KX_BASE_SS() : KX_Matrix("SS") {}
  KX_Type* Find(const char* a, const char* b) { return FindTuple({Text(a), Text(b)}); }
  void SetDim(KX_Set& s1, KX_Set& s2) { Bind({&s1, &s2}); }
};

class KX_BASE_III : public KX_Matrix {
 public:
  KX_BASE_III() : KX_Matrix("III") {}
  KX_Type* Find(int a, int b, int c) { return FindTuple({Int(a), Int(b), Int(c)}); }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3) { Bind({&s1, &s2, &s3}); }
};

class KX_BASE_SII : public KX_Matrix {
 public:
  KX_BASE_SII() : KX_Matrix("SII") {}
  KX_Type* Find(const char* a, int b, int c) { return FindTuple({Text(a), Int(b), Int(c)}); }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3) { Bind({&s1, &s2, &s3}); }
};

class KX_BASE_SIS : public KX_Matrix {
 public:
  KX_BASE_SIS() : KX_Matrix("SIS") {}
  KX_Type* Find(const char* a, int b, const char* c) { return FindTuple({Text(a), Int(b), Text(c)}); }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3) { Bind({&s1, &s2, &s3}); }
};

class KX_BASE_SSS : public KX_Matrix {
 public:
  KX_BASE_SSS() : KX_Matrix("SSS") {}
  KX_Type* Find(const char* a, const char* b, const char* c) { return FindTuple({Text(a), Text(b), Text(c)}); }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3) { Bind({&s1, &s2, &s3}); }
};

class KX_BASE_SISS : public KX_Matrix {
 public:
  KX_BASE_SISS() : KX_Matrix("SISS") {}
  KX_Type* Find(const char* a, int b, const char* c, const char* d) {
    return FindTuple({Text(a), Int(b), Text(c), Text(d)});
  }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3, KX_Set& s4) { Bind({&s1, &s2, &s3, &s4}); }
};

// The one-integer-two-text form of the base library's attribute arrays.
class KX_BASE_ISS : public KX_Matrix {
 public:
  KX_BASE_ISS() : KX_Matrix("ISS") {}
  KX_Type* Find(int a, const char* b, const char* c) { return FindTuple({Int(a), Text(b), Text(c)}); }
  void SetDim(KX_Set& s1, KX_Set& s2, KX_Set& s3) { Bind({&s1, &s2, &s3}); }
};
