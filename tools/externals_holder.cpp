#include "externals_holder.h"

#include <memory>

#include "kvt_components.h"
#include "kvt_links.h"

namespace inspect {

std::vector<std::string> DefineNamedComponentLists() {
  const std::vector<std::string> names = {"DryPol", "Liquid", "Polymer", "Solid", "Water"};
  for (const auto& name : names) kvt::DefineComponentList(name, {});
  return names;
}

ExternalsHolder::~ExternalsHolder() {
  for (auto it = m_members.rbegin(); it != m_members.rend(); ++it) delete *it;
}

bool ExternalsHolder::Hold(KX_Type& object, std::string& why) {
  auto* c = dynamic_cast<KX_Container*>(&object);
  if (!c) return true;
  for (KX_Containable* m : c->Properties()) {
    auto* e = dynamic_cast<KX_ExternalBase*>(m);
    if (!e) continue;
    // Owned here until the holder keeps it: registering it may throw.
    std::unique_ptr<KX_Type> stand(e->NewDefaultExternal());
    if (!stand) {
      why = "no default object for the external " + m->Name();
      return false;
    }
    stand->AddProperty(&m_holder, m->Name().c_str(), nullptr, KX_DirNone, false);
    m_members.push_back(stand.get());
    stand.release();
    m_names.push_back(m->Name());
  }
  if (m_members.empty()) return true;
  object.AddProperty(&m_holder, "B1", nullptr, KX_DirNone, false);
  m_held = &object;
  return true;
}

kvt::DriveReport ExternalsHolder::Drive(KX_Type& object, const kvt::DriveOptions& options,
                                        const std::string& holderName) {
  if (m_held != &object) return kvt::Drive(object, "B1", options);
  kvt::DriveOptions inside = options;
  for (auto& setting : inside.settings) setting.first = "B1." + setting.first;
  return kvt::Drive(m_holder, holderName, inside);
}

}  // namespace inspect
