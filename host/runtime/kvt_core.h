// Object model of the runtime: reference-counted objects, named members
// registered under an owner, assignable properties, typed properties and
// containers.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kvt_alloc.h"
#include "kvt_values.h"

class KX_Type;
class KX_Container;
class KX_EquationType;

enum KX_Direction { KX_DirNone = 0, KX_DirInput = 4, KX_DirOutput = 8 };
// Host port types: 0 and 1 material, 2 heat stream, 4 jacket.
enum KX_HostPortType { KX_HostMaterial = 0, KX_HostMaterialRP = 1, KX_HostHeat = 2, KX_HostJacket = 4 };
enum KX_AssignStatus { KX_AssignDone = 0, KX_AssignOverridden = 1, KX_AssignRefused = 2 };

// Reference-counted object. Storage always comes from MyAllocate and returns
// through MyFree; the allocation function does not throw, so a new-expression
// yields null (and constructs nothing) when storage is not available.
class KX_PtrVectorObject {
 public:
  KX_PtrVectorObject() = default;
  KX_PtrVectorObject(const KX_PtrVectorObject&) : m_refs(0) {}
  KX_PtrVectorObject& operator=(const KX_PtrVectorObject&) { return *this; }
  virtual ~KX_PtrVectorObject();

  unsigned long AddRef() { return static_cast<unsigned long>(++m_refs); }
  unsigned long Release();
  long RefCount() const { return m_refs; }

  static void* operator new(std::size_t bytes) noexcept { return MyAllocate(bytes); }
  static void operator delete(void* block) noexcept { MyFree(block); }
  static void* operator new[](std::size_t bytes) noexcept { return MyAllocate(bytes); }
  static void operator delete[](void* block) noexcept { MyFree(block); }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}

 private:
  // A count of references fits an int (objects are counted by the thousand);
  // a derived class may keep small fields beside it.
  int m_refs = 0;
};

// Anything that can be registered under an owner by name.
class KX_Containable : public KX_PtrVectorObject {
 public:
  KX_Containable()
      : m_registered(false),
        m_inert(false),
        m_typed(false),
        m_container(false),
        m_varParam(false),
        m_variable(false),
        m_realVariable(false),
        m_namedPlace(false) {}
  KX_Containable(const KX_Containable& other);
  KX_Containable& operator=(const KX_Containable&) { return *this; }  // registration stays
  // Most objects (the properties of members) were never registered nor
  // marked inert: read inline by every destructor below, which then calls
  // nothing for them.
  ~KX_Containable() override {
    if (m_registered | m_inert) LetGoAtRelease();
  }

  // Registration record, filled by AddProperty.
  inline const std::string& Name() const;
  const std::string& Description() const;
  bool HasDescription() const;
  KX_Containable* Owner() const { return m_placeAt ? PlaceAt()->owner : nullptr; }
  KX_Direction RegisteredDirection() const;
  bool IsRegistered() const { return m_registered; }
  // Full name from the top object down: "B1.TRAY_FLOOD(1).FLOODFAC".
  virtual std::string FullName() const;
  // The same, kept from one call to the next while neither this object's
  // name and owner nor its owner's full name have changed.
  const std::string& KeptFullName() const;
  // The full name of a member called `name` of an owner whose full name is
  // `above` ("ABOVE.NAME", or the name alone below an owner without a
  // name), as FullName joins them: its length, and the name written into
  // `out`, which has room for that length. A pass that names many members
  // of one owner in turn joins each to the owner's kept full name
  // (Owner()->KeptFullName()), without FullName's walk up the owners.
  static std::size_t FullNameLength(std::string_view above, std::string_view name) {
    return above.empty() ? name.size() : above.size() + 1 + name.size();
  }
  static void WriteFullName(std::string_view above, std::string_view name, char* out) {
    if (!above.empty()) {
      std::memcpy(out, above.data(), above.size());
      out += above.size();
      *out++ = '.';
    }
    // An unnamed member's name has no storage to copy from.
    if (!name.empty()) std::memcpy(out, name.data(), name.size());
  }
  // Names an object that is not a registered member (a top-level object, an
  // array element); the owner gives the path above it.
  void SetIdentity(std::string name, KX_Containable* owner);
  // A name of constant text that objects of every instance of a class are
  // given (a model's component list, a list's set of components): kept once
  // for the process, found once by the class (a function-local static) and
  // shared by every object given it, as a registered member's is, rather
  // than made for each.
  class FixedName;
  void SetIdentity(const FixedName& name, KX_Containable* owner);

  // Pairs (external member of an element, member of this owner): a block of
  // names each followed by NUL, the last by a second NUL. A block of one name
  // alone is kept as that name (what it designates is the runtime's concern).
  virtual void ExternalsMap(const char* block);
  const std::vector<std::pair<std::string, std::string>>& ExternalsPairs() const;
  // Whether it has any pairs, read where they are kept (a registration asks
  // this of every member, for its owner's positions of the members a binding
  // visits).
  bool HasExternalsPairs() const {
    const Details* details = DetailsKept();
    return details && !details->externals.empty();
  }
  const std::string& ExternalsName() const;

  // An inert object stands in for an array element outside its array's index
  // sets: the host never drives it, refuses assignments to it (and to
  // anything registered under it) and reports equation leaves on it.
  void MarkInert();
  // Found once and kept until an object anywhere becomes inert or leaves an
  // inert owner (the host asks for every assignment and equation leaf).
  bool IsInert() const;
  // An object marked inert used as an equation leaf is reported once by each
  // model that uses it while the recorded diagnostics stand: a model's
  // equations name the same leaf in each pass that sends them, and the
  // report's text is made only for the first. The model names itself and
  // the diagnostics' generation by a stamp of its own (never 0); the object
  // keeps the stamp of the last model that reported it. (An object marked
  // inert is inert whatever its owners, so it keeps no count of inertness
  // changes: the stamp takes that count's place. Marking clears it.) A leaf
  // that is inert through its owner is reported each time.
  bool LeafReportedUnder(unsigned long stamp) const { return m_inert && m_placeAt && PlaceAt()->inertFoundAt == stamp; }
  void MarkLeafReported(unsigned long stamp) const {
    if (m_inert && m_placeAt) PlaceAt()->inertFoundAt = stamp;
  }
  // The array that holds this object as one of its elements; null for
  // anything else (and once the array has let the element go). Only a typed
  // member is ever an element, and it keeps the array itself.
  inline KX_Type* ElementOf() const;

  // What the object is, as its constructors record it (before it can be
  // registered: its owner keeps the positions of its links as they
  // register). The host walks every member of every object many times over
  // (collecting the objects to drive, releasing members) and reads this
  // instead of casting each member by its class.
  enum class Reference : unsigned char { None, External, Global, Virtual, Structure };
  Reference ReferenceKind() const { return m_reference; }
  // Asks for the object's first 64 bytes, which hold its kinds, its class
  // and its name's record (over two lines unless the object starts one): a
  // pass over objects scattered over the heap asks for them ahead of its
  // reads.
  void AskForHead() const {
    const char* at = reinterpret_cast<const char*>(this);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 63);
  }
  // This object as a typed member or as a container; null when it is not one.
  inline KX_Type* AsType();
  inline KX_Container* AsContainer();
  // Whether the object is a variable or parameter (KX_VarParam), a variable
  // (KX_Variable) or a real variable (KX_REALVARIABLE), as those classes'
  // constructors record it: the solver asks this of every object of a
  // large problem, and reads it from the line of memory that holds the
  // object's class, where a cast looks the class up (kvt_varparam.h gives
  // the object as one of these).
  bool IsVarParam() const { return m_varParam; }
  bool IsVariable() const { return m_variable; }
  bool IsRealVariable() const { return m_realVariable; }

 protected:
  // Shared by every AddProperty form: checks and records the registration.
  bool RegisterUnder(KX_Containable* owner, const char* name, const char* description, KX_Direction direction);
  // Called by the constructors of the reference members, typed members and
  // containers.
  void SetReferenceKind(Reference kind) { m_reference = kind; }
  void MarkTyped() { m_typed = true; }
  // Takes a registered member out of its owner's lists (a typed member does
  // it before its name goes).
  void LeaveOwner();
  // The same for a registered member that is the last its owner lists, as
  // nearly every member is when it goes (an object's members are destroyed
  // last declared first, in the reverse of their registration): true when
  // it was, and has left; false, with nothing changed, when the caller is
  // to leave by LeaveOwner.
  inline bool LeftAsLast(KX_Containable* owner);
  void MarkContainer() { m_container = true; }
  void MarkVarParam() { m_varParam = true; }
  void MarkVariable() { m_variable = true; }
  void MarkRealVariable() { m_realVariable = true; }

  // What a registration gives besides the name: the description (none, or
  // a text) and the direction. The members of a flowsheet are registered
  // with a few hundred of them between them, so each is kept once for the
  // process, and a member points to its own (null: no description, no
  // direction). Records are never freed: members of any session share them.
  struct Registration {
    std::string description;
    bool hasDescription = false;
    KX_Direction direction = KX_DirNone;
  };
  static const Registration* SharedRegistration(const char* description, KX_Direction direction);

  // A name as an object keeps it: its text and the hash its owner's name
  // index files it by (names equal ignoring case have the same one). A
  // registration's name is kept once for the process, shared by every
  // member registered under that text (a type registers its members with
  // the same texts in every instance: its members are named without a copy
  // of the text or a hash of it each), and never freed. A name given
  // otherwise (an array element's, a top object's) is the object's own,
  // made for it and freed with it; such an object is never in a name index
  // (registering or renaming a registered member gives it a shared name),
  // and the hash of its own name is not kept.
  struct NameText {
    KVT_RUNTIME_STORAGE
    std::string text;
    std::uint32_t hash = 0;
    bool owned = false;
  };
  // Where an object keeps its name: none, a shared name or one of its own.
  // A copy is unnamed, as the object it belongs to is.
  class NameRef {
   public:
    NameRef() = default;
    NameRef(const NameRef&) {}
    NameRef& operator=(const NameRef&) = delete;
    ~NameRef() { Drop(); }
    const NameText* Get() const { return m_text; }
    // Takes a shared name; a name of its own goes.
    void Share(const NameText* shared) {
      if (m_text) Drop();
      m_text = shared;
    }
    // Takes a text as its own name (its storage used again when it has one).
    void Own(std::string text);

   private:
    void Drop() {
      if (m_text && m_text->owned) delete m_text;
      m_text = nullptr;
    }
    const NameText* m_text = nullptr;
  };
  // The shared name of this text, made on its first use.
  static const NameText* SharedName(std::string_view text);

 public:
  class FixedName {
   public:
    explicit FixedName(const char* text) : m_text(SharedName(text)) {}

   private:
    friend class KX_Containable;
    const NameText* m_text;
  };

 private:
  struct Details;

 protected:
  // Where an object that can be registered, named or owned keeps its owner,
  // its details and its inertness count: a member of its class (typed
  // members, external members and global links each have one), found at the
  // distance from the object that the place records when it is made. The
  // properties of members (LOWER, SPEC ...) are never registered, named or
  // owned and have none: a property is its class's table pointer, its
  // counts and flags and its value.
  class Place {
   public:
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    // A typed member keeps its name itself and has a place of this class;
    // any other object has a NamedPlace, which keeps the name.
    explicit Place(KX_Containable* self) {
      self->m_placeAt = static_cast<unsigned char>(reinterpret_cast<char*>(this) - reinterpret_cast<char*>(self));
    }
    friend class KX_Type;
    friend class KX_Containable;
    friend class KX_Container;
    KX_Containable* owner = nullptr;
    mutable std::unique_ptr<Details> details;
    // The count of inertness changes the inertness was found at; for an
    // object marked inert, the stamp of the model that last reported it as
    // an equation leaf (0: none). The low 32 bits of either: a count or
    // stamp beyond them never equals what is kept, so the inertness is only
    // found again (and a leaf reported again), never taken wrongly.
    mutable std::uint32_t inertFoundAt = 0;
  };
  // The place of an object that is not a typed member (an external member, a
  // global link): with its name and its registration's description and
  // direction, which a
  // typed member keeps itself. Every such object that can be registered is
  // named, so these are kept in the place rather than in a block of details
  // of its own.
  class NamedPlace : public Place {
   public:
    explicit NamedPlace(KX_Containable* self) : Place(self) { self->m_namedPlace = true; }

   private:
    friend class KX_Containable;
    NameRef name;
    const Registration* registration = nullptr;
  };

 private:
  friend class KX_Container;
  friend class KX_Matrix;  // marks its elements
  // What most objects never need (the properties of a member, LOWER, SPEC
  // ..., are never registered, named or mapped), made on first use: an
  // object stays small, and is quick to make and to release.
  struct Details {
    KVT_RUNTIME_STORAGE
    Details() = default;
    Details(const Details&) = default;
    Details& operator=(const Details&) = default;
    Details& operator=(Details&&) = default;
    // Out of line: a typed member's destructor, which every member goes
    // through and few with details, then only calls it.
    ~Details();
    std::string fullName;
    std::vector<std::pair<std::string, std::string>> externals;
    std::string externalsName;
    // The kept full name, whether it still stands for this object's name and
    // owner, the naming count (changes of name or owner, and builds of the
    // full name) and the owner's count it was built on. An object whose
    // full name no object below it has built on needs no count: it has
    // details from the first such build on.
    bool fullNameKept = false;
    unsigned long fullNameBuilt = 0;
    unsigned long fullNameOwnerBuilt = 0;
    // The count of renames anywhere (NamingChanges) at which the kept name
    // was last found to stand: while no object has been renamed or moved
    // since, it stands without a look at the owners above.
    unsigned long fullNameFoundAt = 0;
  };
  Details& MadeDetails() const;
  // Where the name is kept: in a typed member itself, else in its place
  // (NamedPlace); null for an object that is never named.
  NameRef* NameKept();
  inline const NameText* NameTextKept() const;
  // The name of an object without one.
  static const std::string& NoName();
  // The hash of a registered member's name, as its owner's index holds it.
  std::uint32_t NameHashKept() const {
    const NameText* text = NameTextKept();
    return text ? text->hash : 0;
  }
  const Registration* RegistrationKept() const;
  // The shared name and registration of a registration's texts.
  struct Naming {
    const NameText* name;
    const Registration* registration;
  };
  static Naming SharedNaming(const char* name, const char* description, KX_Direction direction);
  // The same for the member registered at this position of the owner's
  // list: tried first as the last member of the owner's class registered
  // at that position was named.
  static Naming ScriptedNaming(const KX_Container& owner, std::size_t position, const char* name,
                               const char* description, KX_Direction direction);
  // The namings a class of owner registered last, by the position in the
  // owner's list: every object of a class registers the same members in the
  // same order.
  struct Script {
    struct Step {
      const char* name = nullptr;
      const char* description = nullptr;
      Naming naming{nullptr, nullptr};
      KX_Direction direction = KX_DirNone;
      // Whether this step's naming serves a registration of these texts:
      // the same addresses and direction, and the texts there still those
      // it was kept for (an address may hold another text by now).
      bool Serves(const char* text, const char* describing, KX_Direction to) const {
        return name == text && description == describing && direction == to && naming.name &&
               std::strcmp(text, naming.name->text.c_str()) == 0 &&
               (!describing || std::strcmp(describing, naming.registration->description.c_str()) == 0);
      }
    };
    const std::type_info* owner = nullptr;
    std::vector<Step> steps;
  };
  // The script last used, read without the table (a run of registrations
  // mostly has one owner); the table is made on the thread's first miss.
  static thread_local Script* t_lastScript;
  static Naming ScriptedNamingMissed(const std::type_info* owner, std::size_t position, const char* name,
                                     const char* description, KX_Direction direction);
  // RegisterUnder's every check and diagnostic, for the registrations that
  // are not as nearly every one is.
  bool RegisterChecked(KX_Containable* owner, const char* name, const char* description, KX_Direction direction);
  // Takes the naming a registration found: a typed member keeps it itself,
  // any other object with a place in its place.
  void TakeNaming(const Naming& naming);
  struct SharedTexts;
  // The inertness found, the object's kind and state and where its place
  // is, all beside the reference count, where they take no room of their
  // own.
  mutable bool m_inertFound = false;
  Reference m_reference = Reference::None;
  bool m_registered : 1;
  bool m_inert : 1;
  bool m_typed : 1;
  bool m_container : 1;
  bool m_varParam : 1;
  bool m_variable : 1;
  bool m_realVariable : 1;
  bool m_namedPlace : 1;  // its place is a NamedPlace
  // The distance of the object's place from the object (0: it has none).
  unsigned char m_placeAt = 0;
  Place* PlaceAt() const {
    return reinterpret_cast<Place*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + m_placeAt);
  }
  NamedPlace* NamedPlaceAt() const { return m_namedPlace ? static_cast<NamedPlace*>(PlaceAt()) : nullptr; }
  // The details, or null (also for an object without a place).
  Details* DetailsKept() const { return m_placeAt ? PlaceAt()->details.get() : nullptr; }
  // Whether a binding of links visits this member: a link, or a member with
  // an externals map (its owner keeps the positions of such members).
  bool VisitedByBinding() const { return m_reference != Reference::None || HasExternalsPairs(); }
  // Forgets the kept full name after a change of name or owner, and counts
  // the change; ForgetKeptName forgets it alone, for a caller that counts
  // one change for many objects.
  void Renamed();
  void ForgetKeptName();
  // What the destructor does for an object still registered or marked
  // inert by then (a typed member has left its owner before): out of line,
  // so that the release of every other object stays short.
  void LetGoAtRelease();
  // Up the owner chain: a member of an inert model is inert too.
  bool InertByChain() const;
  // Sets the owner, telling every object whose inertness that changes; the
  // caller counts the naming change (Renamed).
  void SetOwner(KX_Containable* owner);
};

// One assignable property (a member itself, or SPEC, LOWER, VALUE ... of one).
class KX_VarParamProp : public KX_Containable {
 public:
  // Applies the value when its level is at least the level of the assignment
  // in force (a higher level wins over a lower one; among equal levels the
  // later call wins), and records the call either way.
  virtual KX_AssignStatus Assign(KX_Value* value);
  // The same, recorded as an assignment to the named property of this member
  // (the VALUE property assigns the member's own value).
  KX_AssignStatus AssignAs(KX_Value* value, const char* property);

  // Current value in the procedure interface's forms.
  virtual double Real() const { return 0.0; }
  virtual int Integer() const { return kvt::TruncateToInt(Real()); }
  virtual const char* String() const { return ""; }
  virtual void SetCurrentValue(double x);
  // True while no assignment with a statement (a model's or a user's) has
  // been applied: the value is the type's default.
  bool IsDefaultAssignment() const { return m_level == INT_MIN; }
  int AssignedLevel() const { return m_level; }

  // Name of this property for records: "" for a member itself.
  virtual const char* PropertyName() const { return ""; }
  // The member that carries this property (itself for a member).
  virtual KX_Containable* Carrier() { return this; }
  // Readable current value.
  virtual std::string ValueText() const { return ""; }
  // Whether applying the value would leave the property holding exactly
  // what it holds (false where the class cannot tell at once).
  virtual bool HoldsAlready(const RQValue&) const { return false; }
  // What the property holds, as a value whose kind and bits tell it apart
  // from any other it may hold; false where the class has no such form.
  virtual bool HeldValue(RQValue&) const { return false; }

 protected:
  // Applies the value to the property; false (with a reason) refuses it.
  virtual bool ApplyValue(const RQValue& value, std::string& why);

 private:
  friend class KX_VarParam;   // applies type defaults
  friend class KX_Container;  // assigns its internal index sets, each noted with its pass
  // What AssignAs does; a pass of 0 or 1 notes an internal index set's pass
  // on the record, -1 nothing.
  KX_AssignStatus AssignNoted(KX_Value* value, const char* property, int pass);
  int m_level = INT_MIN;
};

// A typed, registrable member: variables, parameters, sets, ports, arrays,
// models and structures.
class KX_Type : public KX_VarParamProp {
 public:
  KX_Type() : m_exported(true), m_hostPortGiven(false) { MarkTyped(); }
  // The name and registration stay with the object copied from.
  KX_Type(const KX_Type& other)
      : KX_VarParamProp(other),
        m_exported(other.m_exported),
        m_hostPortGiven(other.m_hostPortGiven),
        m_dir(other.m_dir),
        m_hostPortType(other.m_hostPortType) {
    MarkTyped();
  }
  KX_Type& operator=(const KX_Type& other);
  ~KX_Type() override;
  // A typed member is its own carrier and the member itself, not a property
  // of it: an assignment tells so from the object's kind, without asking.
  const char* PropertyName() const final { return ""; }
  KX_Containable* Carrier() final { return this; }

  virtual KX_Type* AddProperty(KX_Containable* owner, const char* name, const char* description, KX_Direction direction,
                               bool flag);
  virtual KX_Type* HostPortType(KX_HostPortType code);
  virtual KX_Type* UnsetIsToBeExported();
  virtual bool IsToBeExported() const { return m_exported; }
  int HostPort() const { return m_hostPortType; }
  bool HostPortGiven() const { return m_hostPortGiven; }
  virtual void SetDirection(KX_Direction d) { m_dir = static_cast<unsigned char>(d); }
  virtual KX_Direction Direction() const { return static_cast<KX_Direction>(m_dir); }

  // Sizes the object's own arrays over their index sets. Only a container
  // (a model, structure or port) sizes anything: a variable, parameter or
  // array keeps this empty one, declared final in its class, so that the
  // drive sizes the containers alone.
  virtual void SetDims() {}
  virtual const char* KX_DefaultDESCRIPTION() const { return ""; }
  virtual bool ContainerDerivesFrom(const char*) { return false; }
  virtual int JacPattern(int*& first, int*& second, KX_EquationType** types);
  virtual int Jacobian(double*, int, int) { return 0; }
  virtual int Residuals(double*, int, int) { return 0; }
  virtual int PortCount() { return 0; }
  virtual KX_Type* GetPort(int) { return nullptr; }

  // Objects the host drives below this one: a container's registered typed
  // members, an array's elements, a multiport's connection ports. The
  // drive's walks read a container's members from its list and ask no
  // variable or parameter other than a virtual member or a structure
  // reference: those contain nothing of their own.
  virtual void ContainedObjects(std::vector<KX_Type*>& out);
  // Creates the elements the current index sets call for and have not been
  // made yet (arrays, multiports); returns how many were made. The drive
  // asks no container, variable or parameter: only arrays make elements.
  virtual int CreateMissingElements() { return 0; }
  // Readable outline of the object and everything it contains, one line per
  // object, indented by depth.
  virtual std::string DumpStructure();

 private:
  friend class KX_Containable;  // keeps the name here
  friend class KX_Matrix;       // marks its elements
  // The export follow-ups and the direction, in the four bytes the
  // assignment level leaves before the next line of eight: a direction is
  // a few bits (KX_Direction), a host port type a small code (-1: none
  // given; a code outside the four is reported when given).
  bool m_exported : 1;
  bool m_hostPortGiven : 1;
  unsigned char m_dir = KX_DirNone;
  std::int16_t m_hostPortType = -1;
  // Owner, details and inertness count (KX_Containable::Place).
  [[no_unique_address]] Place m_place{this};
  // The array that holds this object as one of its elements (ElementOf).
  KX_Type* m_elementOf = nullptr;
  // A typed member is named as a rule: its name is kept here, beside its
  // registration's description and direction.
  NameRef m_name;
  const Registration* m_registration = nullptr;
};

class KX_Set;

// Owns named members in registration order.
class KX_Container : public KX_Type {
 public:
  KX_Container() { MarkContainer(); }
  KX_Container(const KX_Container&) : KX_Type() { MarkContainer(); }
  KX_Container& operator=(const KX_Container&) { return *this; }
  ~KX_Container() override;

  virtual long ExecuteAssignments(int level, int tag);
  // Gives an internal index set its value; pass 0 before the other
  // statements, 1 after them.
  void InitialiseInternalIndexSet(KX_Set& set, KX_Value* value, int pass);

  // Registered members in order (the list's storage is the runtime's own).
  using Members = std::vector<KX_Containable*, kvt::RuntimeAllocator<KX_Containable*>>;
  const Members& Properties() const { return m_properties; }
  // The members a binding of links visits, in their order: the links (a
  // member whose reference kind is not None) and the members with an
  // externals map. Their positions are kept beside the list, exact wherever
  // it or a member's map changes, so that a binding reads these members
  // alone: most members are neither, and reading each would wait on its
  // memory.
  std::size_t BindingCount() const { return m_binding.size(); }
  KX_Containable* BindingMember(std::size_t k) const { return m_properties[m_binding[k]]; }
  // Asks for each member's first 64 bytes (KX_Containable::AskForHead), all
  // at once, for a pass that then reads what each holds there.
  void AskForMembers() const {
    for (const KX_Containable* m : m_properties) m->AskForHead();
  }
  // Member by name, compared ignoring case; null when absent.
  KX_Containable* FindProperty(const char* name) const;
  // The hash of a name that the name index keeps (names equal ignoring
  // case have the same one).
  static std::uint32_t NameHashOf(const char* name);
  // Its members that are objects, in their order (final: a path is resolved
  // through the index of the members by name, which relies on it).
  void ContainedObjects(std::vector<KX_Type*>& out) final;

 private:
  friend class KX_Containable;
  // The first registered member of this name (its hash given); null when
  // there is none.
  KX_Containable* Find(const char* name, std::size_t hash) const;
  // Registers a member whose name has this hash.
  void Adopt(KX_Containable* member, std::size_t hash);
  void Forget(KX_Containable* member);
  // Renames a registered member, keeping the name index in step.
  void Rename(KX_Containable* member, std::string name);
  // Indexes the member at this position of the registration order, whose
  // name has this hash; takes a member out of the index by the hash it
  // keeps, giving its position.
  void Index(std::size_t position, std::size_t hash);
  std::size_t Unindex(KX_Containable* member);
  // The largest index and list a container of this one's class has grown
  // to in the session (made at nought on the class's first look).
  struct ClassSizes;
  struct SessionSizes;  // the session's, by class
  ClassSizes& SizesOfClass() const;
  // Doubles the index (it is kept at most half full), or makes it at the
  // class's largest where it has none yet.
  void GrowIndex(ClassSizes& sizes);
  // Makes room in the list of members for more than it holds.
  void GrowList(ClassSizes& sizes);
  // Makes room for one more position a binding visits, where there is none.
  void MakeBindingRoom() {
    if (m_binding.Full()) GrowBinding(SizesOfClass());
  }
  void GrowBinding(ClassSizes& sizes);
  // A registered member came to be visited by a binding, or is no longer
  // (its externals map changed): its position is taken in or out. Room for
  // one more was made before (MakeBindingRoom); a member the list does not
  // hold changes nothing.
  void BindingChanged(const KX_Containable* member, bool visited) noexcept;
  // Whether one more member would take the index's table past half full,
  // and whether the list has no room for one more.
  bool IndexShort() const { return 2 * (IndexedInTable() + 1) > m_byName.size(); }
  bool ListFull() const { return m_properties.size() == m_properties.capacity(); }
  // Whether the index is up to date with room for one more member, as is
  // the list; MakeRoomForOne brings them there, the class's sizes looked up
  // once for both (a container's first registration makes both).
  bool HasRoomForOne() const { return m_indexed == m_properties.size() && !ListFull() && !IndexShort(); }
  void MakeRoomForOne();
  // A registration's one probe of the index: makes room for one more
  // member, tells whether a member of this name is registered already and
  // gives the slot a member of this hash takes; AdoptAt then registers the
  // member there (as Adopt does, should the index have changed since).
  std::size_t SlotFor(const char* name, std::size_t hash, bool& taken);
  // The table's part of SlotFor, for an index up to date with room: the
  // empty slot that ends the run from the key's home slot, and whether a
  // member of this name lies in that run.
  std::size_t ProbeTable(const char* name, std::uint32_t key, bool& taken) const;
  void AdoptAt(KX_Containable* member, std::size_t hash, std::size_t slot);
  // Lists the member last, with its position among those a binding visits
  // where it is one, room made first; gives its position. The index is the
  // caller's.
  std::size_t ListLast(KX_Containable* member);
  // Lays the index out again from the list when members have left it since
  // it was last up to date (Forget leaves the index as it stands).
  void FreshIndex();
  // Positions in the list of members, ascending, in one block of the
  // runtime's storage whose first two words are their count and the room
  // for them; no block while the container never had one (a flowsheet's
  // links and mapped members are in a few of its classes). Room is made
  // before a position is taken in, so that taking it in, or out, cannot
  // fail.
  class PositionList {
   public:
    PositionList() = default;
    PositionList(const PositionList&) = delete;
    PositionList& operator=(const PositionList&) = delete;
    ~PositionList() { kvt::GiveBackStorage(m_block); }
    std::size_t size() const { return m_block ? m_block[0] : 0; }
    std::uint32_t operator[](std::size_t k) const { return m_block[2 + k]; }
    bool Full() const { return !m_block || m_block[0] == m_block[1]; }
    // Room for this many positions, more than it holds (std::bad_alloc when
    // there is no storage for them: the list is left as it was).
    void Reserve(std::size_t room);
    // Takes a position in at its place in the order (nearly always the
    // last).
    void Insert(std::uint32_t position) noexcept;
    // Takes this position out where it holds it.
    void Take(std::uint32_t position) noexcept;
    // The member at this position left the list, and those after it moved
    // one down: its position goes, and each one after it with them.
    void Close(std::uint32_t position) noexcept;
    // The list of members now ends at `members`: a position past it goes
    // (a member left as the last one listed).
    void EndAt(std::size_t members) noexcept {
      if (m_block && m_block[0] != 0 && m_block[1 + m_block[0]] >= members) --m_block[0];
    }

   private:
    std::uint32_t* m_block = nullptr;
  };
  // Just before the list, whose start a binding reads beside it.
  PositionList m_binding;
  Members m_properties;
  // The members the index holds, and those past it (below), that is as many
  // as the list while the index is up to date; and those of them in the
  // table.
  std::size_t IndexedInTable() const { return m_indexed < kPositionsIndexed ? m_indexed : kPositionsIndexed; }
  // The first member of this name (its hash given) past the positions the
  // table holds; kNoMember when there is none.
  std::size_t FindPastTable(const char* name, std::uint32_t hash) const;
  // The slot of the table where the member of this slot's position goes
  // first, by the hash it keeps.
  std::size_t HomeOf(std::uint32_t slot) const;
  // The members by a hash of their name folded to upper case, in a table of
  // open addressing (linear probing, a power of two in size, at most half
  // full): a lookup by name (each registration makes one) costs the same
  // however many members the container has, and indexing a member allocates
  // nothing of its own. A slot is four bytes: the member's position in the
  // registration order in its low 16 bits, the top 16 bits of the hash its
  // name has (of the 32 each member keeps) above them; all ones is an empty
  // slot. The first of equal names is the one of the lowest position. A
  // member whose position does not fit, past the first 65,535 (no type
  // registers nearly so many), is left out of the table and looked for by
  // the hash it keeps, one by one, after it.
  static constexpr std::size_t kNoMember = UINT32_MAX;
  static constexpr unsigned kPositionBits = 16;
  static constexpr std::uint32_t kPositionMask = (1u << kPositionBits) - 1;
  static constexpr std::uint32_t kEmptySlot = UINT32_MAX;
  static constexpr std::size_t kPositionsIndexed = kPositionMask;  // 0 to kPositionMask - 1
  static std::uint32_t SlotOf(std::uint32_t hash, std::size_t position) {
    return (hash >> kPositionBits) << kPositionBits | static_cast<std::uint32_t>(position);
  }
  static bool IsEmpty(std::uint32_t slot) { return (slot & kPositionMask) == kPositionMask; }
  static std::uint32_t PositionIn(std::uint32_t slot) { return slot & kPositionMask; }
  static bool HashFits(std::uint32_t slot, std::uint32_t hash) { return (slot ^ hash) >> kPositionBits == 0; }
  // The table's slots in one block of the runtime's storage, every slot
  // made empty by one fill of its bytes (an empty slot is all ones), where a
  // list of the runtime's storage writes each slot in turn.
  class SlotTable {
   public:
    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;
    ~SlotTable() { kvt::GiveBackStorage(m_slots); }
    // Makes the table `size` empty slots (std::bad_alloc when there is no
    // storage for them: the table is left as it was).
    void MakeEmpty(std::size_t size) {
      if (size > static_cast<std::size_t>(-1) / sizeof(std::uint32_t)) throw std::bad_alloc();
      auto* made = static_cast<std::uint32_t*>(kvt::TakeStorage(size * sizeof(std::uint32_t)));
      kvt::GiveBackStorage(m_slots);
      m_slots = made;
      m_size = size;
      Empty();
    }
    void Empty() {
      static_assert(kEmptySlot == UINT32_MAX, "an empty slot's bytes are all ones");
      if (m_size) std::memset(m_slots, 0xFF, m_size * sizeof(std::uint32_t));
    }
    void swap(SlotTable& other) noexcept {
      std::swap(m_slots, other.m_slots);
      std::swap(m_size, other.m_size);
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const std::uint32_t* data() const { return m_slots; }
    std::uint32_t& operator[](std::size_t at) { return m_slots[at]; }
    std::uint32_t operator[](std::size_t at) const { return m_slots[at]; }
    const std::uint32_t* begin() const { return m_slots; }
    const std::uint32_t* end() const { return m_slots + m_size; }

   private:
    std::uint32_t* m_slots = nullptr;
    std::size_t m_size = 0;
  };
  SlotTable m_byName;
  std::size_t m_indexed = 0;
};

KX_Type* KX_Containable::AsType() { return m_typed ? static_cast<KX_Type*>(this) : nullptr; }
KX_Type* KX_Containable::ElementOf() const {
  return m_typed ? static_cast<const KX_Type*>(this)->m_elementOf : nullptr;
}
KX_Container* KX_Containable::AsContainer() { return m_container ? static_cast<KX_Container*>(this) : nullptr; }
const KX_Containable::NameText* KX_Containable::NameTextKept() const {
  if (m_typed) return static_cast<const KX_Type*>(this)->m_name.Get();
  const NamedPlace* place = NamedPlaceAt();
  return place ? place->name.Get() : nullptr;
}
const std::string& KX_Containable::Name() const {
  const NameText* text = NameTextKept();
  return text ? text->text : NoName();
}

// The runtime's empty container, used as the connection object of an
// unnamed internal connection.
extern KX_Container _kvtexpEmptyContainer;

namespace kvt {
// One Assign (or InitialiseInternalIndexSet) call as the host saw it.
struct AssignmentRecord {
  int statement = 0;
  std::string target;    // full name of the member
  std::string property;  // "" for the member itself, else SPEC, LOWER ...
  std::string form;      // value form of the KX_Value
  std::string value;     // readable value
  unsigned tag = 0;
  int level = 0;
  bool applied = false;
  std::string note;  // why not applied, or the pass of an index set
};
const std::vector<AssignmentRecord>& Assignments();
// The number of records so far, and one of them written out as Assignments()
// writes it, without writing out (or keeping) the others: a reader that shows
// a few of many records writes only those.
std::size_t AssignmentCount();
// The set elements the round's records keep (a record of a set that grew by
// one element from the member's last keeps that one): what the records of
// sets hold grows with the elements assigned, not with their squares.
std::size_t AssignmentSetElementsKept();
AssignmentRecord AssignmentAt(std::size_t index);
void ClearAssignments();
void RecordAssignment(const AssignmentRecord& record);
void RecordAssignment(AssignmentRecord&& record);
// The same for a real value: its text is written when the records are read.
void RecordRealAssignment(AssignmentRecord&& record, double value);
void AnnotateLastAssignment(const std::string& note);
// The assignments of a real value of the largest finite size, 1.797693135e+308
// or its negative, since the list was last cleared: the least or the greatest
// element of a list that has none, as a numeric function over an empty set
// gives it. The drive clears it at each round and judges the last round's.
struct ExtremeAssignment {
  std::string target;  // full name, with the property after a '.'
  int statement = 0;
  double value = 0.0;
};
const std::vector<ExtremeAssignment>& ExtremeAssignments();
void ClearExtremeAssignments();
// AnnotateLastAssignment("index set pass 0") or ("index set pass 1"), for
// pass 0 or 1 alone.
void AnnotateIndexSetPass(int pass);
// Whether a record of the round so far, before its last one, has this target
// and note (read without writing the records out).
bool RecordedBeforeLast(const std::string& target, const std::string& note);
// Rounds of assignments. StartAssignmentRound stops any noting of changes
// (NoteValueChanges) and clears the records as
// ClearAssignments does, but keeps the round so far as the round before,
// which every record of the new round is compared with as it is recorded
// (the record at the same place); AssignmentRoundChanged then tells whether
// the new round recorded anything else: another statement, target,
// property, form, value (a set's elements included), level or outcome at
// some place, or another number of records (tags and notes left out).
// EndAssignmentRounds releases the round before.
void StartAssignmentRound();
bool AssignmentRoundChanged();
void EndAssignmentRounds();
// Whether a round left every member as it found it. From NoteValueChanges
// on, each property that an assignment may change (one of another level,
// or of a value its class cannot tell it holds already) is noted once, with
// its value and level as they stood before; NotedValuesStand then tells
// whether every property noted holds that value at that level again, and
// stops the noting. A round in which they stand and nothing was registered,
// renamed, made or let go (NamingChanges and HeldObjects stand) ended where
// it began: the round after it would assign the same again.
void NoteValueChanges();
bool NotedValuesStand();
// For a set about to change its own elements in place, before the
// assignment of what they become: the property noted as it stands where
// the round notes its changes (as the assignment would note it), and the
// round's records let go of the member's elements their last record holds
// (the next record of the member tells a step from them by a mark).
void NoteBeforeChange(KX_VarParamProp& property);
void LetGoOfLastSet(const void* member, const RQValue& value);
// Whether two values that properties hold (HeldValue) are one: of one kind,
// with the same bits, text or elements.
bool SameHeldValues(const RQValue& a, const RQValue& b);

// The level of assignments a user makes (the inspector's --set): above every
// level a model library assigns at, so a user's choice stands.
constexpr int kUserLevel = 1000000;

// A count that grows with every change of any object's name or owner, every
// registration and every object named anew (an array's element as it is
// made): while it and the objects the arrays hold (HeldObjects) stand, no
// member was registered and no element made or let go.
unsigned long NamingChanges();
}  // namespace kvt
