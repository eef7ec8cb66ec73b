#include "externals_holder.h"

#include <strings.h>

#include <algorithm>
#include <initializer_list>

#include "kvt_arrays.h"
#include "kvt_components.h"
#include "kvt_links.h"

namespace inspect {
namespace {

// The sets a container sizes an array it supplies over, by the array's
// name: "*" is the container's component list; "REF.SET" is the set SET of
// the structure instance the submodel's reference REF reaches; any other
// name is a set (or component list) the container supplies under that name
// or else a member of the submodel. The names are the library's: every type that has an
// external of one of these names indexes it the same way.
struct SuppliedSizing {
  const char* array;
  std::initializer_list<const char*> sets;
};
const SuppliedSizing kSizings[] = {
    // Per component of the container's list.
    {"CONC_MOL", {"*"}},
    {"MC", {"*"}},
    {"MWS", {"*"}},
    {"RATES", {"*"}},
    {"RHOS", {"*"}},
    {"RI", {"*"}},
    {"X", {"*"}},
    {"Z", {"*"}},
    // Crystallisation: per solid or liquid component.
    {"CSATURATION", {"SOLIDCL"}},
    {"MT", {"SOLIDCL"}},
    {"SATURATION", {"SOLIDCL"}},
    {"SOLIDVOLFRACTION", {"SOLIDCL"}},
    {"DMLDT", {"LIQUIDCL"}},
    // Crystallisation: per size interval of the size distribution, and per
    // solid component and interval.
    {"PARTICLEVOLUME", {"PSDDATA.PSDSET"}},
    {"DMSDT", {"SOLIDCL", "PSDDATA.PSDSET"}},
    // Polymers: per segment, attribute and site.
    {"MWSEGS", {"SEGMENTS"}},
    {"POLSCALAR", {"ATTS"}},
    {"RSCALAR", {"ATTS"}},
    {"POLSEG", {"SEGMENTS", "SEGATTS"}},
    {"RSEG", {"SEGMENTS", "SEGATTS"}},
    {"POLSITE", {"SITES", "SITEATTS"}},
    {"RSITE", {"SITES", "SITEATTS"}},
    {"POLSITESEG", {"SEGMENTS", "SITES", "SITESEGATTS"}},
    {"RSITESEG", {"SEGMENTS", "SITES", "SITESEGATTS"}},
    // Free-radical phase kinetics: per initiator of the container's scheme.
    {"EFF", {"INISET"}},
    {"NRAD", {"INISET"}},
    // Free-radical mechanisms: the segment of each monomer of the
    // container's scheme, and the gel-effect factors per gel class of the
    // scheme the mechanism references or of the container's.
    {"SEGMON", {"MONSET"}},
    {"GF", {"FR.ALLGELSET"}},
    {"GF", {"ALLGELSET"}},
};

// The component lists the library's types name their component-list
// externals by (the crystallisation types' LIQUIDCL and SOLIDCL).
struct NamedListExternal {
  const char* external;
  const char* list;
};
const NamedListExternal kNamedListExternals[] = {{"LIQUIDCL", "Liquid"}, {"SOLIDCL", "Solid"}};

bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A member as an index set: a set, or the name set of a component list.
KX_Set* AsIndexSet(KX_Containable* member) {
  if (!member || member->ReferenceKind() != KX_Containable::Reference::None) return nullptr;
  if (auto* list = dynamic_cast<KX_COMPONENTLISTNAME*>(member)) return &list->Components();
  return dynamic_cast<KX_Set*>(member);
}

// Binds an array to its sets through the runtime's base of its kind; false
// when the kind is not one of them or a set is not of its position's kind.
bool BindArray(KX_Matrix& array, const std::vector<KX_Set*>& s) {
  const std::string& kinds = array.IndexKinds();
  if (s.size() != kinds.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((s[i]->v().ValueType() == kvIntegerSet) != (kinds[i] == 'I')) return false;
  if (auto* a = dynamic_cast<KX_BASE_I*>(&array)) return a->SetDim(*s[0]), true;
  if (auto* a = dynamic_cast<KX_BASE_S*>(&array)) return a->SetDim(*s[0]), true;
  if (auto* a = dynamic_cast<KX_BASE_II*>(&array)) return a->SetDim(*s[0], *s[1]), true;
  if (auto* a = dynamic_cast<KX_BASE_IS*>(&array)) return a->SetDim(*s[0], *s[1]), true;
  if (auto* a = dynamic_cast<KX_BASE_SI*>(&array)) return a->SetDim(*s[0], *s[1]), true;
  if (auto* a = dynamic_cast<KX_BASE_SS*>(&array)) return a->SetDim(*s[0], *s[1]), true;
  if (auto* a = dynamic_cast<KX_BASE_SIS*>(&array)) return a->SetDim(*s[0], *s[1], *s[2]), true;
  if (auto* a = dynamic_cast<KX_BASE_SSS*>(&array)) return a->SetDim(*s[0], *s[1], *s[2]), true;
  return false;
}

}  // namespace

const std::vector<std::string>& NamedComponentListNames() {
  static const std::vector<std::string> names = {"DryPol", "Liquid", "Polymer", "Solid", "Water"};
  return names;
}

std::vector<std::string> DefineNamedComponentLists() {
  for (const auto& name : NamedComponentListNames()) kvt::DefineComponentList(name, {});
  return NamedComponentListNames();
}

ExternalsHolder::~ExternalsHolder() {
  while (!m_members.empty()) m_members.pop_back();
}

bool ExternalsHolder::Hold(KX_Type& object, std::string& why) {
  auto* c = dynamic_cast<KX_Container*>(&object);
  if (!c) return true;
  for (KX_Containable* m : c->Properties()) {
    auto* e = dynamic_cast<KX_ExternalBase*>(m);
    if (!e) continue;
    // Owned here: registering it may throw.
    std::unique_ptr<KX_Type> stand(e->NewDefaultExternal());
    if (!stand) {
      why = "no default object for the external " + m->Name();
      return false;
    }
    stand->AddProperty(&m_holder, m->Name().c_str(), nullptr, KX_DirNone, false);
    m_members.push_back(std::move(stand));
    m_names.push_back(m->Name());
  }
  if (m_members.empty()) return true;
  SizeSuppliedArrays(object);
  object.AddProperty(&m_holder, "B1", nullptr, KX_DirNone, false);
  m_held = &object;
  return true;
}

void ExternalsHolder::Holder::SetDims() {
  KX_GENERICMODEL::SetDims();
  if (m_owner.m_held) m_owner.SizeSuppliedArrays(*m_owner.m_held);
}

long ExternalsHolder::Holder::ExecuteAssignments(int level, int tag) {
  const long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  // The lists named size the arrays over them.
  if (m_owner.NameListsGiven(level, tag) && m_owner.m_held) m_owner.SizeSuppliedArrays(*m_owner.m_held);
  return status;
}

bool ExternalsHolder::NameListsGiven(int level, int tag) {
  bool named = false;
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    auto* list = dynamic_cast<KX_COMPONENTLISTNAME*>(m_members[i].get());
    if (!list) continue;
    for (const auto& e : kNamedListExternals) {
      if (!SameName(m_names[i], e.external)) continue;
      const bool given = std::any_of(m_listsGiven.begin(), m_listsGiven.end(),
                                     [&](const std::string& l) { return SameName(l, e.list); });
      if (!given) continue;
      KX_Value value(e.list, static_cast<unsigned>(tag), static_cast<unsigned>(level), 0);
      list->Assign(&value);
      named = true;
    }
  }
  return named;
}

void ExternalsHolder::SizeSuppliedArrays(KX_Type& object) {
  auto* own = dynamic_cast<KX_Container*>(&object);
  m_sized.clear();
  auto setNamed = [&](const char* name) -> KX_Set* {
    if (std::string(name) == "*") return &m_holder.ComponentList.Components();
    const std::string text = name;
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
      // A set of the structure instance a reference of the submodel reaches.
      std::string unbound;
      KX_Containable* ref = own ? own->FindProperty(text.substr(0, dot).c_str()) : nullptr;
      auto* structure = ref ? dynamic_cast<KX_Container*>(kvt::StandsFor(ref, unbound)) : nullptr;
      return structure ? AsIndexSet(structure->FindProperty(text.substr(dot + 1).c_str())) : nullptr;
    }
    for (std::size_t i = 0; i < m_members.size(); ++i)
      if (SameName(m_names[i], name)) return AsIndexSet(m_members[i].get());
    return own ? AsIndexSet(own->FindProperty(name)) : nullptr;
  };
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    auto* array = dynamic_cast<KX_Matrix*>(m_members[i].get());
    if (!array) continue;
    for (const auto& sizing : kSizings) {
      if (!SameName(m_names[i], sizing.array)) continue;
      std::vector<KX_Set*> sets;
      std::string names;
      for (const char* name : sizing.sets) {
        if (KX_Set* s = setNamed(name)) sets.push_back(s);
        names += std::string(names.empty() ? "" : ",") + (std::string(name) == "*" ? "ComponentList" : name);
      }
      if (sets.size() == sizing.sets.size() && BindArray(*array, sets))
        m_sized.push_back(m_names[i] + "(" + names + ")");
    }
  }
}

kvt::DriveReport ExternalsHolder::Drive(KX_Type& object, const kvt::DriveOptions& options,
                                        const std::string& holderName) {
  if (m_held != &object) return kvt::Drive(object, "B1", options);
  // The settings' paths, as given, are read below the object held.
  kvt::DriveOptions inside = options;
  inside.pathOf = [below = options.pathOf](const std::string& path) { return "B1." + (below ? below(path) : path); };
  return kvt::Drive(m_holder, holderName, inside);
}

}  // namespace inspect
