#include "kvt_links.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>

#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_messages.h"
#include "kvt_session.h"

namespace {

// Why making an object failed, as a diagnostic says it: storage that ran
// out as every message says it, anything else by its own words.
std::string FailureOf(const std::exception& e) {
  return dynamic_cast<const std::bad_alloc*>(&e) ? kvt::StorageRanOut(std::string()) : e.what();
}

// The name a structure instance carries in the flowsheet, as the string
// parameter KX_StructureType::v gives.
class InstanceName : public KX_STRINGPARAMETER {
 public:
  explicit InstanceName(const std::string& text) {
    std::string why;
    ApplyValue(RQValue(text.c_str(), kvString), why);
  }
};

struct NamedStructure {
  std::string name;
  KX_StructureType* instance;
  std::unique_ptr<InstanceName> nameParameter;
};

// The flowsheet: its globals, registered by name under one container and
// owned here, its named structure instances (one reference each), the name
// of instances it does not name, and the generation that tells a link
// whether its binding belongs to this flowsheet. Every flowsheet of every
// session has generations of its own.
unsigned long NewGeneration() {
  static std::atomic<unsigned long> next{0};
  return ++next;
}

struct FlowsheetState {
  unsigned long generation = NewGeneration();
  KX_Container globals;
  std::vector<KX_Type*> made;
  std::vector<NamedStructure> structures;
  // Where each instance is among them, by its name (ignoring case) and by
  // itself: a flowsheet of many instances finds one at once.
  struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
  };
  std::map<std::string, std::size_t, NameLess> structureNamed;
  std::unordered_map<const KX_StructureType*, std::size_t> structureAt;
  std::unique_ptr<InstanceName> unnamed;  // made on first need
  // Grows whenever a link brings an object the host drives (a virtual
  // member's default object, another instance for a structure reference),
  // so that a walk over the objects knows it must be made again.
  unsigned long objectsBrought = 0;

  void Clear() {
    while (!made.empty()) {
      KX_Type* g = made.back();
      made.pop_back();
      delete g;
    }
    std::vector<NamedStructure> released;
    released.swap(structures);
    structureNamed.clear();
    structureAt.clear();
    for (auto& s : released) s.instance->Release();
    generation = NewGeneration();
  }
  ~FlowsheetState() { Clear(); }
};

FlowsheetState& State() { return kvt::CurrentSession().Get<FlowsheetState>(); }

// The structure references alive in the process, whichever session made
// them (an instance keeps the one it was last reached through). Never
// destroyed: references in static storage may go after it would.
struct LiveReferences {
  std::mutex lock;
  std::set<const KX_GlobalStructureRefBase*> references;
};
LiveReferences& Live() {
  static LiveReferences* live = new LiveReferences;
  return *live;
}

unsigned long Generation() { return State().generation; }

// "B1.X", or "X" alone while the owner has no name yet (during construction).
std::string Qualified(const KX_Containable* owner, const char* name) {
  std::string n = name ? name : "";
  std::string above = owner ? owner->FullName() : "";
  return above.empty() ? n : above + "." + n;
}

std::string NameOf(const KX_Containable& m) {
  std::string n = m.FullName();
  return n.empty() ? "<unnamed>" : n;
}

// The type name of an identity text ("Structure FIXSTRUCT\tV10" gives
// "Structure FIXSTRUCT").
std::string IdentityName(KX_Type& object) {
  std::string id = object.KX_DefaultDESCRIPTION();
  std::size_t tab = id.find('\t');
  return tab == std::string::npos ? id : id.substr(0, tab);
}

// External members of one class are registered in ascending order of their
// names; a registration that breaks the order of the run before it is
// reported.
template <class Kind>
void CheckRunOrder(KX_Containable* owner, const char* name, const char* kindText) {
  auto* container = kvt::TypeCast<KX_Container>(owner);
  if (!container || container->Properties().empty() || !name) return;
  KX_Containable* last = container->Properties().back();
  if (!kvt::TypeCast<Kind>(last)) return;
  if (strcasecmp(last->Name().c_str(), name) == 0) return;  // a second registration of the name is reported apart
  if (!kvt::LinkNameLess(last->Name(), name))
    kvt::Diagnose(std::string(kindText) + " " + Qualified(owner, name) + " is registered after " + last->Name() + ": " +
                  kindText + "s are registered in ascending order of their names");
}

void CheckDirection(KX_Direction direction, const KX_Containable* owner, const char* name, const char* kindText) {
  if (direction != KX_DirNone)
    kvt::Diagnose(std::string(kindText) + " " + Qualified(owner, name) + " registered with direction " +
                  std::to_string(direction) + " (a reference member has direction 0)");
}

KX_Containable* StandsForAt(KX_Containable* member, int depth, std::string& why) {
  if (!member) {
    why = "is missing";
    return nullptr;
  }
  if (depth > 32) {
    why = "is reached through too long a chain of reference members";
    return nullptr;
  }
  if (auto* e = kvt::AsReference<KX_ExternalBase>(member)) {
    KX_Containable* o = e->BoundObject();
    if (!o && e->Bind(depth)) o = e->BoundObject();
    if (!o) why = "is an external member that cannot be bound (" + e->BindingNote() + ")";
    return o;
  }
  if (auto* g = kvt::AsReference<KX_GlobalBase>(member)) {
    KX_Containable* o = g->GlobalLink();
    if (!o) why = "is a global link that cannot be bound";
    return o;
  }
  if (auto* v = kvt::AsReference<KX_VirtualBase>(member)) {
    KX_Containable* o = v->VirtualLink();
    if (!o) why = "is a virtual member with no object";
    return o;
  }
  if (auto* s = kvt::AsReference<KX_GlobalStructureRefBase>(member)) {
    KX_Containable* o = s->Dereference();
    if (!o) why = "is a structure reference with no instance";
    return o;
  }
  return member;
}

}  // namespace

// ---------------------------------------------------------------- virtual members

KX_VirtualBase::KX_VirtualBase(KX_Type* linked) : KX_STRINGPARAMETER(true), m_link(linked), m_chosen(linked) {
  SetReferenceKind(kReferenceKind);
}

KX_VirtualBase& KX_VirtualBase::operator=(const KX_VirtualBase& other) {
  KX_STRINGPARAMETER::operator=(other);
  return *this;
}

KX_VirtualBase::~KX_VirtualBase() { delete m_default; }

KX_Type* KX_VirtualBase::AddProperty(KX_Containable* owner, const char* name, const char* description,
                                     KX_Direction direction, bool flag) {
  CheckDirection(direction, owner, name, "virtual member");
  KX_Type* registered = KX_STRINGPARAMETER::AddProperty(owner, name, description, direction, flag);
  // An object bound before registration, and held by no other owner, goes
  // by the member's name, as a default object does.
  if (m_chosen && !m_chosen->IsRegistered()) m_chosen->SetIdentity(Name(), Owner());
  return registered;
}

void KX_VirtualBase::SetVirtual(KX_Type* object) {
  if (!object) kvt::Diagnose("virtual member " + NameOf(*this) + " was bound to no object");
  m_chosen = object;
  m_link = object ? object : m_default;
}

KX_Type* KX_VirtualBase::LinkDefault() {
  if (m_link) return m_link;
  // Owned here until the member holds it: naming it may throw.
  std::unique_ptr<KX_Type> made;
  try {
    made.reset(NewDefaultVirtual());
  } catch (const std::exception& e) {
    kvt::Diagnose("virtual member " + NameOf(*this) + ": making its default object failed: " + FailureOf(e));
    return nullptr;
  } catch (...) {
    kvt::Diagnose("virtual member " + NameOf(*this) + ": making its default object failed");
    return nullptr;
  }
  if (!made) {
    kvt::Diagnose("virtual member " + NameOf(*this) +
                  " has no object: its default object could not be made (no storage)");
    return nullptr;
  }
  // The default object goes by the member's name.
  made->SetIdentity(Name(), Owner());
  m_default = made.release();
  m_link = m_default;
  ++State().objectsBrought;
  return m_link;
}

void KX_VirtualBase::ContainedObjects(std::vector<KX_Type*>& out) {
  if (m_link && !m_link->IsRegistered()) out.push_back(m_link);
}

// ---------------------------------------------------------------- external members

KX_ExternalBase::KX_ExternalBase(KX_Containable* linked) : m_link(linked), m_given(linked != nullptr) {
  SetReferenceKind(kReferenceKind);
}

KX_ExternalBase::KX_ExternalBase(const KX_ExternalBase& other)
    : KX_Containable(other),
      m_link(other.m_link),
      m_given(other.m_given),
      m_optional(other.m_optional),
      m_through(other.m_through),
      m_generation(other.m_generation),
      m_note(other.m_note) {
  SetReferenceKind(kReferenceKind);
}

KX_ExternalBase& KX_ExternalBase::operator=(const KX_ExternalBase& other) {
  KX_Containable::operator=(other);
  return *this;
}

// Leaves its owner while its name (in its place) stands.
KX_ExternalBase::~KX_ExternalBase() { LeaveOwner(); }

KX_ExternalBase* KX_ExternalBase::AddProperty(KX_Containable* owner, const char* name, const char* description,
                                              KX_Direction direction, bool) {
  CheckDirection(direction, owner, name, "external member");
  CheckRunOrder<KX_ExternalBase>(owner, name, "external member");
  RegisterUnder(owner, name, description, direction);
  return this;
}

KX_Containable* KX_ExternalBase::BoundObject() const { return m_given ? m_link : BoundAt(Generation()); }

KX_Containable* KX_ExternalBase::ExternalLink() {
  if (KX_Containable* bound = BoundObject()) return bound;
  return Bind(0) ? m_link : nullptr;
}

namespace {
KX_Container* ContainerOf(KX_Containable* object) { return object ? object->AsContainer() : nullptr; }

// The registered array of a container that holds this element, or null.
KX_Matrix* ArrayHolding(KX_Container& holder, KX_Containable* element) {
  auto* array = kvt::TypeCast<KX_Matrix>(element->ElementOf());
  return array && array->IsRegistered() && array->Owner() == &holder ? array : nullptr;
}
}  // namespace

bool KX_ExternalBase::Bind(int depth) {
  if (m_given) return m_link != nullptr;
  m_link = nullptr;
  m_through = nullptr;
  m_generation = 0;
  auto fail = [&](const std::string& why) {
    m_note = why;
    if (!m_optional) kvt::Diagnose("external member " + NameOf(*this) + " cannot be bound: " + why);
    return false;
  };
  if (!IsRegistered() || !Owner()) return fail("it is not registered");

  // Walk up from the owner to the first registered object: the externals map
  // of any object on the way may rename the member, and that object's owner
  // is the container. An array element is not registered: it is named under
  // its array's owner, which is its container, and its array's externals map
  // applies.
  std::string target = Name();
  std::string how = "by name";
  bool mapped = false;
  auto applyMap = [&](KX_Containable& on) {
    if (mapped) return;
    for (const auto& pair : on.ExternalsPairs())
      if (strcasecmp(pair.first.c_str(), Name().c_str()) == 0) {
        target = pair.second;
        how = "externals map of " + NameOf(on) + " (" + pair.first + " to " + pair.second + ")";
        mapped = true;
        return;
      }
  };
  KX_Container* container = nullptr;
  KX_Containable* at = Owner();
  for (int steps = 0; at && steps < 64; ++steps) {
    applyMap(*at);
    if (at->IsRegistered()) {
      container = ContainerOf(at->Owner());
      break;
    }
    if (auto* holder = ContainerOf(at->Owner())) {
      if (KX_Matrix* array = ArrayHolding(*holder, at)) {
        applyMap(*array);
        container = holder;
        break;
      }
    }
    at = at->Owner();
  }
  if (!container) return fail(NameOf(*Owner()) + " has no containing object");
  KX_Containable* member = container->FindProperty(target.c_str());
  if (!member) return fail(NameOf(*container) + " has no member \"" + target + "\"" + (mapped ? " (" + how + ")" : ""));
  if (member == this) return fail("it would be bound to itself");
  std::string why;
  KX_Containable* object = StandsForAt(member, depth + 1, why);
  if (!object) return fail("the member " + NameOf(*member) + " it is bound to " + why);
  m_link = object;
  m_through = member;
  m_generation = Generation();
  m_note = how + (object != member ? ", through " + NameOf(*member) : "");
  return true;
}

// ---------------------------------------------------------------- global links

KX_GlobalBase::KX_GlobalBase(KX_Containable* linked) : m_link(linked), m_given(linked != nullptr) {
  SetReferenceKind(kReferenceKind);
}

KX_GlobalBase& KX_GlobalBase::operator=(const KX_GlobalBase& other) {
  KX_Containable::operator=(other);
  m_link = other.m_link;
  m_given = other.m_given;
  m_generation = other.m_generation;
  return *this;
}

KX_GlobalBase::~KX_GlobalBase() { LeaveOwner(); }

KX_GlobalBase* KX_GlobalBase::AddProperty(KX_Containable* owner, const char* name, const char* description,
                                          KX_Direction direction, bool) {
  CheckDirection(direction, owner, name, "global link");
  // Global links are not held to ascending order as external members are:
  // the compressor curve links VQVERSION before PI, its declaration order.
  RegisterUnder(owner, name, description, direction);
  return this;
}

KX_Containable* KX_GlobalBase::BoundObject() const { return m_given ? m_link : BoundAt(Generation()); }

KX_Containable* KX_GlobalBase::GlobalLink() {
  if (KX_Containable* bound = BoundObject()) return bound;
  m_link = nullptr;
  if (!IsRegistered() || Name().empty()) {
    kvt::Diagnose("global link " + NameOf(*this) + " cannot be bound: it is not registered");
    return nullptr;
  }
  KX_Type* global = kvt::FindGlobal(Name());
  if (!global) {
    KX_Type* made = nullptr;
    try {
      made = NewDefaultGlobal();
    } catch (const std::exception& e) {
      kvt::Diagnose("flowsheet global " + Name() + " could not be made for " + NameOf(*this) + ": " + FailureOf(e));
      return nullptr;
    } catch (...) {
      kvt::Diagnose("flowsheet global " + Name() + " could not be made for " + NameOf(*this));
      return nullptr;
    }
    if (!made) {
      kvt::Diagnose("flowsheet global " + Name() + " could not be made for " + NameOf(*this) + " (no storage)");
      return nullptr;
    }
    FlowsheetState& fs = State();
    // Held until the flowsheet keeps it: storage that runs out for its
    // place in the list takes it back.
    std::unique_ptr<KX_Type> held(made);
    fs.made.push_back(made);
    held.release();
    made->AddProperty(&fs.globals, Name().c_str(), HasDescription() ? Description().c_str() : nullptr, KX_DirNone,
                      false);
    global = made;
  } else if (global->HasDescription() != HasDescription() || global->Description() != Description()) {
    auto text = [](const KX_Containable& m) { return m.HasDescription() ? "\"" + m.Description() + "\"" : "none"; };
    kvt::Diagnose("global link " + NameOf(*this) + " describes the flowsheet global " + Name() + " as " + text(*this) +
                  ", another link as " + text(*global));
  }
  m_link = global;
  m_generation = Generation();
  return global;
}

// ---------------------------------------------------------------- structure references

KX_GlobalStructureRefBase::KX_GlobalStructureRefBase(KX_ModelType* instance)
    : KX_STRINGPARAMETER(true), m_given(instance) {
  SetReferenceKind(kReferenceKind);
  std::lock_guard<std::mutex> hold(Live().lock);
  Live().references.insert(this);
}

KX_GlobalStructureRefBase& KX_GlobalStructureRefBase::operator=(const KX_GlobalStructureRefBase& other) {
  KX_STRINGPARAMETER::operator=(other);
  m_given = other.m_given;
  return *this;
}

KX_GlobalStructureRefBase::~KX_GlobalStructureRefBase() {
  {
    std::lock_guard<std::mutex> hold(Live().lock);
    Live().references.erase(this);
  }
  delete m_dummy;
}

KX_GlobalStructureRefBase* KX_GlobalStructureRefBase::AddProperty(KX_Containable* owner, const char* name,
                                                                  const char* description, KX_Direction direction,
                                                                  bool flag) {
  CheckDirection(direction, owner, name, "structure reference");
  KX_STRINGPARAMETER::AddProperty(owner, name, description, direction, flag);
  return this;
}

KX_ModelType* KX_GlobalStructureRefBase::Dummy() {
  if (m_dummy) return m_dummy;
  KX_ModelType* made = nullptr;
  try {
    made = CreateDummyInstance();
  } catch (const std::exception& e) {
    kvt::Diagnose("structure reference " + NameOf(*this) + ": making its dummy instance failed: " + FailureOf(e));
    return nullptr;
  } catch (...) {
    kvt::Diagnose("structure reference " + NameOf(*this) + ": making its dummy instance failed");
    return nullptr;
  }
  if (!made) {
    kvt::Diagnose("structure reference " + NameOf(*this) +
                  " has no instance: its dummy instance could not be made (no storage)");
    return nullptr;
  }
  // Held while it is named: naming can fail for want of storage, and the
  // dummy must not be lost then.
  std::unique_ptr<KX_ModelType> held(made);
  held->SetIdentity("<dummy>", this);
  m_dummy = held.release();
  return m_dummy;
}

KX_ModelType* KX_GlobalStructureRefBase::Dereference() {
  KX_ModelType* found = m_given;
  if (!found && m_current && m_generation == Generation() && m_resolvedName == v()) {
    found = m_current;  // the same name in the same flowsheet
  } else if (!found) {
    std::string name = v();
    m_resolvedName = name;
    m_generation = Generation();
    if (name.empty()) {
      found = Dummy();
    } else if (KX_StructureType* instance = kvt::FindStructureInstance(name)) {
      if (CheckCompatibleStructureType(instance)) {
        found = instance;
      } else {
        kvt::Diagnose("structure reference " + NameOf(*this) + " names \"" + name + "\", a " + IdentityName(*instance) +
                      ", which it does not accept; it reaches a dummy instance");
        found = Dummy();
      }
    } else {
      kvt::Diagnose("structure reference " + NameOf(*this) + " names \"" + name +
                    "\", which no structure instance has; it reaches a dummy instance");
      found = Dummy();
    }
  }
  if (found != m_current) ++State().objectsBrought;
  m_current = found;
  if (auto* s = kvt::TypeCast<KX_StructureType>(found)) s->m_kvtReachedThrough = this;
  return found;
}

void KX_GlobalStructureRefBase::ContainedObjects(std::vector<KX_Type*>& out) {
  // The dummy instance while the reference reaches it; a named instance of
  // this flowsheet (which a walk of the objects visits once, however many
  // references reach it).
  if (!m_current || m_given) return;
  if (m_current == m_dummy || (m_generation == Generation() && kvt::FindStructureInstance(m_resolvedName) == m_current))
    out.push_back(m_current);
}

namespace {
// The reference this instance was reached through, while that reference
// still reaches it.
KX_GlobalStructureRefBase* ReachedThrough(KX_StructureType& instance) {
  KX_GlobalStructureRefBase* ref = instance.m_kvtReachedThrough;
  if (!ref) return nullptr;
  {
    std::lock_guard<std::mutex> hold(Live().lock);
    if (!Live().references.count(ref)) return nullptr;
  }
  return ref->CurrentInstance() == &instance ? ref : nullptr;
}
}  // namespace

KX_STRINGPARAMETER& KX_StructureType::v() {
  FlowsheetState& fs = State();
  if (KX_GlobalStructureRefBase* ref = ReachedThrough(*this)) return *ref;
  const auto at = fs.structureAt.find(this);
  if (at != fs.structureAt.end()) return *fs.structures[at->second].nameParameter;
  if (!fs.unnamed) fs.unnamed = std::make_unique<InstanceName>("");
  return *fs.unnamed;
}

KX_AssignStatus KX_StructureType::Assign(KX_Value* value) {
  if (KX_GlobalStructureRefBase* ref = ReachedThrough(*this)) return ref->Assign(value);
  kvt::Diagnose("a name was assigned to the structure instance " + NameOf(*this) +
                ", which was not reached through a structure reference");
  return KX_AssignRefused;
}

// ---------------------------------------------------------------- the flowsheet

namespace kvt {

KX_Type* FindGlobal(const std::string& name) {
  return kvt::TypeCast<KX_Type>(State().globals.FindProperty(name.c_str()));
}

std::vector<KX_Type*> Globals() { return State().made; }

bool AddStructureInstance(const std::string& name, KX_StructureType* instance) {
  if (!instance) {
    Diagnose("structure instance \"" + name + "\" added to the flowsheet without an object");
    return false;
  }
  if (name.empty()) {
    Diagnose("a structure instance was added to the flowsheet without a name");
    return false;
  }
  if (FindStructureInstance(name)) {
    Diagnose("the flowsheet already has a structure instance named \"" + name + "\"");
    return false;
  }
  FlowsheetState& fs = State();
  // All that may ask for storage comes first (the entry, room in the list,
  // the indexes), and the flowsheet's reference is taken once the list holds
  // the instance: storage that runs out on the way leaves it held by its
  // maker alone, and no index naming it.
  NamedStructure entry{name, instance, std::make_unique<InstanceName>(name)};
  instance->SetIdentity(name, nullptr);
  if (fs.structures.size() == fs.structures.capacity()) fs.structures.reserve(2 * fs.structures.size() + 8);
  const std::size_t at = fs.structures.size();
  fs.structureNamed.emplace(name, at);
  try {
    fs.structureAt.emplace(instance, at);
  } catch (...) {
    fs.structureNamed.erase(name);
    throw;
  }
  fs.structures.push_back(std::move(entry));
  instance->AddRef();
  return true;
}

KX_StructureType* FindStructureInstance(const std::string& name) {
  FlowsheetState& fs = State();
  const auto at = fs.structureNamed.find(name);
  return at == fs.structureNamed.end() ? nullptr : fs.structures[at->second].instance;
}

bool StructureInstanceReached(const std::string& name) {
  KX_StructureType* instance = FindStructureInstance(name);
  return instance && instance->m_kvtReachedThrough;
}

bool NamesStructureInstances() { return !State().structures.empty(); }

void ClearFlowsheet() { State().Clear(); }

unsigned long ObjectsBrought() { return State().objectsBrought; }

// ---------------------------------------------------------------- binding

bool LinkNameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

namespace {

bool HasExternal(KX_Containable* object, const std::string& name, bool& any) {
  auto* c = ContainerOf(object);
  if (!c) return false;
  bool found = false;
  for (KX_Containable* m : c->Properties())
    if (kvt::AsReference<KX_ExternalBase>(m)) {
      any = true;
      if (strcasecmp(m->Name().c_str(), name.c_str()) == 0) found = true;
    }
  return found;
}

// The pairs a container gave one of its submodel members: the second name
// must be a member of the container, the first an external member of the
// submodel (or of its elements), where the submodel has any.
void CheckExternalsMap(KX_Container& container, KX_Containable& submodel) {
  // The externals of a single submodel are its own; those of an array of
  // submodels are its elements'.
  std::vector<KX_Containable*> holders{&submodel};
  bool own = false;
  HasExternal(&submodel, "", own);
  if (!own)
    if (auto* t = kvt::TypeCast<KX_Type>(&submodel)) {
      std::vector<KX_Type*> elements;
      t->ContainedObjects(elements);
      holders.assign(elements.begin(), elements.end());
    }
  for (const auto& pair : submodel.ExternalsPairs()) {
    if (!container.FindProperty(pair.second.c_str()))
      Diagnose("externals map of " + NameOf(submodel) + " binds " + pair.first + " to \"" + pair.second + "\", which " +
               NameOf(container) + " does not have");
    bool anyExternal = false, named = false;
    for (KX_Containable* h : holders) named = HasExternal(h, pair.first, anyExternal) || named;
    if (anyExternal && !named)
      Diagnose("externals map of " + NameOf(submodel) + " names \"" + pair.first +
               "\", which is not an external member of the submodel");
  }
}

}  // namespace

void BindLinks(KX_Type& top) {
  std::vector<WalkEntry> objects;
  BindLinks(top, objects);
}

namespace {
// Binds one reference member of a binding's walk, of the kind given; true
// when it brought an object (a virtual member's default object, another
// instance for a structure reference). An external member or global link
// bound in this flowsheet (of this generation) is passed over: binding it
// again would give what it holds.
bool BindMember(KX_Containable& m, KX_Containable::Reference kind, unsigned long generation) {
  switch (kind) {
    case KX_Containable::Reference::None:
      return false;
    case KX_Containable::Reference::External: {
      auto& e = static_cast<KX_ExternalBase&>(m);
      if (!e.BoundAt(generation)) e.ExternalLink();
      return false;
    }
    case KX_Containable::Reference::Global: {
      auto& g = static_cast<KX_GlobalBase&>(m);
      if (!g.BoundAt(generation)) g.GlobalLink();
      return false;
    }
    case KX_Containable::Reference::Virtual: {
      auto& v = static_cast<KX_VirtualBase&>(m);
      const bool had = v.LinkedObject() != nullptr;
      return v.VirtualLink() && !had;
    }
    case KX_Containable::Reference::Structure: {
      auto& s = static_cast<KX_GlobalStructureRefBase&>(m);
      KX_ModelType* before = s.CurrentInstance();
      return s.Dereference() != before;
    }
  }
  return false;
}

// Binds the members of the walk's containers. Linking a virtual member or
// reaching a dummy instance brings a new object with links of its own: bind
// again until nothing new appears. Binding an external member or a global
// link brings no object below the top, so the last walk's objects stand
// after it. The first walk is made here unless the caller gives it
// (walked).
void BindLinksFrom(KX_Type& top, std::vector<WalkEntry>& objects, std::vector<KX_Container*>& containers, bool walked) {
  for (int round = 0; round < 16; ++round) {
    if (round > 0) {
      // The round before brought objects below its links alone.
      CollectObjectsAgainBelowLinks(top, objects, containers);
    } else if (!walked) {
      objects.clear();
      containers.clear();
      CollectObjects(top, objects, containers);
    }
    FlowsheetState& fs = State();
    const unsigned long brought = fs.objectsBrought;
    const unsigned long generation = fs.generation;
    bool grew = false;
    // Most members are no links: a container keeps the positions of its
    // links and of its members with an externals map, and the binding reads
    // those members alone (an externals map is checked in the first round).
    const bool checkMaps = round == 0;
    for (KX_Container* c : containers) {
      // By position, read again after each call: binding may register
      // members elsewhere, never here.
      for (std::size_t k = 0; k < c->BindingCount(); ++k) {
        KX_Containable* m = c->BindingMember(k);
        const KX_Containable::Reference kind = m->ReferenceKind();
        if (kind != KX_Containable::Reference::None) grew = BindMember(*m, kind, generation) || grew;
        if (checkMaps && m->HasExternalsPairs()) CheckExternalsMap(*c, *m);
      }
    }
    if (!grew) {
      // An object brought while binding a member of another object (an
      // external member reached through a virtual one) is not in the walk.
      if (State().objectsBrought != brought) break;
      return;
    }
  }
  objects.clear();
  containers.clear();
  CollectObjects(top, objects, containers);
}
}  // namespace

void BindLinks(KX_Type& top, std::vector<WalkEntry>& objects) {
  std::vector<KX_Container*> containers;  // the walk's containers, whose members may be links
  BindLinksFrom(top, objects, containers, false);
}

void BindLinksOfWalk(KX_Type& top, std::vector<WalkEntry>& objects, std::vector<KX_Container*>& containers) {
  BindLinksFrom(top, objects, containers, true);
}

// ---------------------------------------------------------------- what a link stands for

KX_Containable* StandsFor(KX_Containable* member, std::string& why) { return StandsForAt(member, 0, why); }

namespace {
// The member as a reference member of the given base class, read only: by
// the kind its constructor recorded, as AsReference finds it (a report asks
// this of every member, and a cast searches the member's class hierarchy).
template <class Link>
const Link* AsReferenceView(const KX_Containable& member) {
  return member.ReferenceKind() == Link::kReferenceKind ? static_cast<const Link*>(&member) : nullptr;
}
}  // namespace

bool ViewLink(const KX_Containable& member, LinkView& view) {
  view = LinkView();
  if (auto* e = AsReferenceView<KX_ExternalBase>(member)) {
    view.kind = "external";
    KX_Containable* o = e->BoundObject();
    view.bound = o != nullptr;
    view.target = o ? NameOf(*o) : "";
    view.note = e->BindingNote();
    return true;
  }
  if (auto* g = AsReferenceView<KX_GlobalBase>(member)) {
    view.kind = "global";
    KX_Containable* o = g->BoundObject();
    view.bound = o != nullptr;
    view.target = o ? NameOf(*o) : "";
    if (o)
      if (auto* vp = dynamic_cast<KX_VarParamProp*>(o)) view.note = "flowsheet global = " + vp->ValueText();
    return true;
  }
  if (auto* v = AsReferenceView<KX_VirtualBase>(member)) {
    view.kind = "virtual";
    KX_Type* o = v->LinkedObject();
    view.bound = o != nullptr;
    view.target = o ? NameOf(*o) : "";
    if (o) view.note = v->LinksDefaultObject() ? "default object" : "chosen object";
    return true;
  }
  if (auto* s = AsReferenceView<KX_GlobalStructureRefBase>(member)) {
    view.kind = "structure";
    KX_ModelType* o = s->CurrentInstance();
    view.bound = o != nullptr;
    view.target = o ? NameOf(*o) : "";
    if (o) view.note = s->GaveDummy() ? "dummy instance" : "named instance";
    return true;
  }
  return false;
}

}  // namespace kvt
