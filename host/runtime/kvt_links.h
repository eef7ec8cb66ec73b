// Reference members of the runtime: members that stand for an object they do
// not hold. A virtual member stands for an object chosen for it or for a
// default object of its own; an external member for a member of the object
// that contains its owner; a global link for a flowsheet global; a structure
// reference for a named structure instance of the flowsheet. The flowsheet
// that holds the globals and the named structure instances lives here too,
// with the binding of every link before sizing.
//
// A link that cannot be bound never crashes: the host records a diagnostic
// naming the member and the reason, and the member's typed dereference gives
// an inert object the host never sees.
#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "kvt_model.h"

// ---------------------------------------------------------------- virtual members

// A string parameter that stands for an object of the member's class: the
// object SetVirtual chose, or else a default object that the member makes
// through NewDefaultVirtual on first use and that the runtime then owns.
class KX_VirtualBase : public KX_STRINGPARAMETER {
 public:
  static constexpr Reference kReferenceKind = Reference::Virtual;
  explicit KX_VirtualBase(KX_Type* linked);
  KX_VirtualBase(const KX_VirtualBase&) = delete;
  // Copies the member's own value. The linked object belongs to the member's
  // place (the object chosen by its owner's type, or its own default object)
  // and stays.
  KX_VirtualBase& operator=(const KX_VirtualBase& other);
  ~KX_VirtualBase() override;

  KX_Type* AddProperty(KX_Containable* owner, const char* name, const char* description, KX_Direction direction,
                       bool flag) override;
  // The linked object, linking the member first when it is not yet; null
  // (with a diagnostic) when no object can be had.
  KX_Type* VirtualLink() { return m_link ? m_link : LinkDefault(); }
  // Binds an object to the member (a virtual-binding type binds its own
  // members to the virtual members of its base this way).
  void SetVirtual(KX_Type* object);

  virtual KX_Type* NewDefaultVirtual() = 0;
  virtual const char* VirtualBaseType() = 0;

  // The host's view, without linking: the linked object (null when none yet)
  // and whether it is the member's own default object.
  KX_Type* LinkedObject() const { return m_link; }
  bool LinksDefaultObject() const { return m_link && m_link == m_default; }
  // The linked object is driven with the member unless another owner holds it.
  void ContainedObjects(std::vector<KX_Type*>& out) override;

 private:
  // Links the member to its default object, made here (VirtualLink's work
  // the first time).
  KX_Type* LinkDefault();
  KX_Type* m_link = nullptr;
  KX_Type* m_chosen = nullptr;   // given by SetVirtual (or the constructor)
  KX_Type* m_default = nullptr;  // made by NewDefaultVirtual; destroyed with the member
  bool m_failed = false;         // NewDefaultVirtual gave nothing
};

// ---------------------------------------------------------------- external members

// A member bound by name to a member of the object that contains its owner:
// by default the container's member of the same name; where the container
// gave the submodel an externals map, the member the map names. A container's
// member that is itself a reference member is followed to the object it
// stands for.
class KX_ExternalBase : public KX_Containable {
 public:
  static constexpr Reference kReferenceKind = Reference::External;
  explicit KX_ExternalBase(KX_Containable* linked);
  // A copy is bound as the original is.
  KX_ExternalBase(const KX_ExternalBase& other);
  // Copies nothing: a member's binding follows from its own name and
  // container.
  KX_ExternalBase& operator=(const KX_ExternalBase& other);
  ~KX_ExternalBase() override;

  KX_ExternalBase* AddProperty(KX_Containable* owner, const char* name, const char* description, KX_Direction direction,
                               bool flag);
  // The bound object, binding the member first when it is not yet; null (with
  // a diagnostic) when it cannot be bound.
  KX_Containable* ExternalLink();
  // Identity text of the class the member expects.
  virtual const char* ExternalTypeName() = 0;
  // A new object of the class the member expects, in its default form (the
  // caller owns it); null when no storage is had. What a container that
  // stands in for the member's own container gives it to be bound to.
  virtual KX_Type* NewDefaultExternal() { return nullptr; }

  // The host's view, without binding: the bound object (null when none), the
  // container's member the binding went through, and how it was found (or
  // why it could not be).
  KX_Containable* BoundObject() const;
  // The same, where the flowsheet's generation is known (a binding of many
  // members reads it once).
  KX_Containable* BoundAt(unsigned long generation) const {
    return m_given || m_generation == generation ? m_link : nullptr;
  }
  KX_Containable* BoundThrough() const { return m_through; }
  const std::string& BindingNote() const { return m_note; }
  // Binds the member now by the rule above (depth counts the reference
  // members followed so far); false, with a diagnostic, when it cannot.
  bool Bind(int depth = 0);
  // A member its class can do without: when it cannot be bound, that is no
  // fault and no diagnostic (the class then states what it needs otherwise).
  void MakeOptional() { m_optional = true; }

 private:
  NamedPlace m_place{this};
  KX_Containable* m_link;
  bool m_given;  // given to the constructor: never rebound
  bool m_optional = false;
  KX_Containable* m_through = nullptr;
  unsigned long m_generation = 0;
  std::string m_note;
};

// ---------------------------------------------------------------- global links

// A member bound by its registered name to the flowsheet global of that
// name; the flowsheet makes the global from the link's NewDefaultGlobal when
// no link has named it before.
class KX_GlobalBase : public KX_Containable {
 public:
  static constexpr Reference kReferenceKind = Reference::Global;
  explicit KX_GlobalBase(KX_Containable* linked);
  KX_GlobalBase(const KX_GlobalBase&) = delete;
  // Copies the binding, never the global's value.
  KX_GlobalBase& operator=(const KX_GlobalBase& other);
  ~KX_GlobalBase() override;

  KX_GlobalBase* AddProperty(KX_Containable* owner, const char* name, const char* description, KX_Direction direction,
                             bool flag);
  // The bound global, binding first when needed; null (with a diagnostic)
  // when the link cannot be bound.
  KX_Containable* GlobalLink();
  // A new global of the link's class, built with its flag true; null when no
  // storage is had. The caller owns it.
  virtual KX_Type* NewDefaultGlobal() = 0;

  KX_Containable* BoundObject() const;
  // The same, where the flowsheet's generation is known.
  KX_Containable* BoundAt(unsigned long generation) const {
    return m_given || m_generation == generation ? m_link : nullptr;
  }

 private:
  NamedPlace m_place{this};
  KX_Containable* m_link;
  bool m_given;
  unsigned long m_generation = 0;
};

// ---------------------------------------------------------------- structure references

// A string parameter whose value names a structure instance of the
// flowsheet. Dereference gives that instance; with no name, a dummy instance
// that the reference makes through CreateDummyInstance and then owns.
class KX_GlobalStructureRefBase : public KX_STRINGPARAMETER {
 public:
  static constexpr Reference kReferenceKind = Reference::Structure;
  explicit KX_GlobalStructureRefBase(KX_ModelType* instance);
  KX_GlobalStructureRefBase(const KX_GlobalStructureRefBase&) = delete;
  // Copies the name; the dummy instance stays with the reference that made it.
  KX_GlobalStructureRefBase& operator=(const KX_GlobalStructureRefBase& other);
  ~KX_GlobalStructureRefBase() override;

  KX_GlobalStructureRefBase* AddProperty(KX_Containable* owner, const char* name, const char* description,
                                         KX_Direction direction, bool flag) override;
  // The instance the reference names, or its dummy instance when it names
  // none; a name no instance has, or an instance of another class, is
  // reported and gives the dummy instance. Null only when no dummy can be made.
  KX_ModelType* Dereference();
  virtual KX_ModelType* CreateDummyInstance() = 0;
  virtual bool CheckCompatibleStructureType(KX_ModelType* instance) = 0;

  // The host's view, without resolving: the instance the last Dereference
  // gave, and whether it was the dummy.
  KX_ModelType* CurrentInstance() const { return m_current; }
  bool GaveDummy() const { return m_current && m_current == m_dummy; }
  // The instance the reference reaches is driven with it: its dummy
  // instance, or a named instance of the flowsheet (which the host drives
  // once, as a top object, however many references reach it).
  void ContainedObjects(std::vector<KX_Type*>& out) override;

 private:
  KX_ModelType* Dummy();

  KX_ModelType* m_given;
  KX_ModelType* m_dummy = nullptr;
  KX_ModelType* m_current = nullptr;
  // The name m_current was found for, and the flowsheet it was found in.
  std::string m_resolvedName;
  unsigned long m_generation = 0;
};

namespace kvt {

// The member as a reference member of the given base class (by the kind its
// constructor recorded, without a cast by its class); null for any other
// object.
template <class Link>
Link* AsReference(KX_Containable* member) {
  return member && member->ReferenceKind() == Link::kReferenceKind ? static_cast<Link*>(member) : nullptr;
}

// ---------------------------------------------------------------- the flowsheet

// The flowsheet global of this name (compared ignoring case); null when no
// link has named it yet.
KX_Type* FindGlobal(const std::string& name);
// The globals made so far, in the order they were made.
std::vector<KX_Type*> Globals();
// Names a structure instance in the flowsheet, which takes a reference on it;
// false (with a diagnostic) when the name is taken or the object missing.
bool AddStructureInstance(const std::string& name, KX_StructureType* instance);
// The structure instance of this name (ignoring case); null when none.
KX_StructureType* FindStructureInstance(const std::string& name);
// Whether a structure reference reached the instance of this name (ignoring
// case) since it was named; false where none has the name.
bool StructureInstanceReached(const std::string& name);
// Whether the flowsheet names any structure instance (it names them until it
// is cleared): a walk over the objects lists an object at depth 0 below its
// top only for one of those.
bool NamesStructureInstances();
// Destroys the globals and releases the named instances: a new flowsheet.
// Links bound before rebind on their next use.
void ClearFlowsheet();
// A count that grows whenever a link brings an object the host drives (a
// virtual member's default object, another instance for a structure
// reference, as when an assignment renames the reference): a walk over the
// objects made before it changed is out of date.
unsigned long ObjectsBrought();

// ---------------------------------------------------------------- binding

// An object a walk over the objects lists, with its depth below the walk's
// top (0 for the top): a pointer and numbers, so that a list of them is
// copied a block of bytes at a time (the walks of a drive copy lists of a
// large flowsheet's every object in runs).
struct WalkEntry {
  KX_Type* object;
  int depth;
  // What the object is, as its constructors recorded it (its class fixes
  // it), in the room the entry has beside the depth: a pass over a walk's
  // list tells the containers, the variables and parameters and the links
  // that bring objects from their entries, without reading the objects,
  // which lie scattered out of the cache. 0 where the walk did not record
  // it (an entry made without it, whose bytes are zero): the object is read
  // to tell (Of). No initialiser of its own: a list of entries is copied and
  // grown as bytes.
  unsigned char kind;
  static constexpr unsigned char kRecorded = 1, kContainer = 2, kVarParam = 4, kVariable = 8, kRealVariable = 16,
                                 kBringsObjects = 32;
  // The kind of an object, read from the object. Only a variable or
  // parameter is a variable, a real variable or a link that brings objects
  // (a virtual member or a structure reference: both string parameters),
  // so the others are not asked.
  static unsigned char KindOf(KX_Type& o) {
    unsigned char kind = o.AsContainer() ? kRecorded | kContainer : kRecorded;
    if (!o.IsVarParam()) return kind;
    kind |= kVarParam;
    if (o.IsVariable()) kind |= o.IsRealVariable() ? kVariable | kRealVariable : kVariable;
    const KX_Containable::Reference link = o.ReferenceKind();
    if (link == KX_Containable::Reference::Virtual || link == KX_Containable::Reference::Structure)
      kind |= kBringsObjects;
    return kind;
  }
  // The entry of an object, its kind recorded.
  static WalkEntry Of(KX_Type& o, int depth) { return WalkEntry{&o, depth, KindOf(o)}; }
  // The kind as recorded, or as read from the object where it was not.
  unsigned char Kind() const { return kind != 0 ? kind : KindOf(*object); }
  // The object as a container (null where it is none).
  KX_Container* AsContainer() const {
    return kind != 0 ? ((kind & kContainer) != 0 ? static_cast<KX_Container*>(object) : nullptr)
                     : object->AsContainer();
  }
};
// What KindOf takes for given, as the classes make it.
static_assert(std::is_base_of<KX_VarParam, KX_Variable>::value && std::is_base_of<KX_Variable, KX_REALVARIABLE>::value,
              "a variable is a variable or parameter, a real variable a variable");
static_assert(std::is_base_of<KX_VarParam, KX_VirtualBase>::value &&
                  std::is_base_of<KX_VarParam, KX_GlobalStructureRefBase>::value,
              "the links that bring objects are variables or parameters");

// Binds every reference member registered below the top object (and below
// the objects the links bring: default objects, dummy instances), so that each
// is bound before its owner's SetDims.
void BindLinks(KX_Type& top);
// The same, giving every object below (and including) the top object as
// they stand once the links are bound, each with its depth, in pre-order.
void BindLinks(KX_Type& top, std::vector<WalkEntry>& objects);

// Order of global links and of external members within one class: names
// compared with letters taken in lower case, so "_" sorts before a letter
// ("DEL_VL" before "DELTA_T", "UCF12" before "UCF3").
bool LinkNameLess(const std::string& a, const std::string& b);

// ---------------------------------------------------------------- what a link stands for

// The object a member stands for: a reference member's bound object (null
// when it cannot be bound, with the reason in why), any other member itself.
KX_Containable* StandsFor(KX_Containable* member, std::string& why);

// A reference member as the inspector shows it.
struct LinkView {
  std::string kind;  // "virtual", "external", "global" or "structure"
  bool bound = false;
  std::string target;  // full name of what it stands for
  std::string note;    // how it was bound, or why it is not
};
// False when the member is not a reference member. Binds nothing.
bool ViewLink(const KX_Containable& member, LinkView& view);

}  // namespace kvt
