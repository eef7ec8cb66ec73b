// What the library's 85 types register, in total: every exported type built
// with no container, as its factory builds it, each registration counted
// once under the type whose Construct makes it. A type built on another
// registers its base's members first (its base's Construct runs again inside
// its own); those are counted under the base. The virtual-binding types and
// the length domain register nothing of their own: what they hold is their
// base's registrations alone.
#include <dlfcn.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "inspector/type_catalog.h"
#include "kvtexp.h"
#include "stratum_domains.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace {

struct Registration {
  std::string name;
  bool described = false;
  bool port = false;
};

std::vector<Registration> RegistrationsOf(KX_Type& object) {
  std::vector<Registration> out;
  if (KX_Container* c = object.AsContainer())
    for (KX_Containable* m : c->Properties())
      out.push_back({m->Name(), m->HasDescription(), m->RegisteredDirection() != KX_DirNone});
  return out;
}

std::vector<std::string> NamesOf(const std::vector<Registration>& registrations) {
  std::vector<std::string> names;
  for (const auto& r : registrations) names.push_back(r.name);
  return names;
}

// The types whose registrations begin with those of another type of the
// library, which they are built on.
const std::map<std::string, std::string> kBuiltOn = {{"REACTORBASE", "INLETMIXERFWD"},
                                                     {"REACTORBASE2", "INLETMIXERFWD"},
                                                     {"TORSELLCOOLER", "INLETMIXERFWD"},
                                                     {"LENGTHDOMAINREV", "DOMAINREV"}};

// The names a system-library type registers, built with no container.
template <class Base>
std::vector<std::string> BaseNames() {
  Base base(true, nullptr);
  return NamesOf(RegistrationsOf(base));
}

// The virtual-binding types, each with the names that the Construct of the
// system-library type it binds registers.
const std::map<std::string, std::function<std::vector<std::string>()>> kBindingBases = {
    {"KX_VXLEN_TUBREX_COOLANT1", BaseNames<KX_DOMAIN>},       {"KX_VSECTION", BaseNames<KX_SECTIONDATAMODEL>},
    {"KX_VP_TUBREX_COOLANT1", BaseNames<KX_DISTRIBUTION1D>},  {"KX_VH_TUBREX_COOLANT1", BaseNames<KX_DISTRIBUTION1D>},
    {"KX_VFH_TUBREX_COOLANT1", BaseNames<KX_DISTRIBUTION1D>}, {"KX_VFC_TUBREX_COOLANT1", BaseNames<KX_DISTRIBUTION1D>},
};

class RegistrationTotalsTest : public testing_support::HostTest {};

TEST_F(RegistrationTotalsTest, TheLibraryRegistersItsMembersOnceEach) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  std::map<std::string, std::vector<Registration>> byType;
  for (const auto& entry : inspect::TypeCatalog()) {
    auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (std::string(entry.name) + "Factory").c_str()));
    ASSERT_NE(factory, nullptr) << entry.name;
    kvt::ResetSession();
    sweep::DefineComponentLists();
    KX_Type* object = factory();
    ASSERT_NE(object, nullptr) << entry.name;
    byType[entry.name] = RegistrationsOf(*object);
    object->Release();
  }
  dlclose(handle);
  ASSERT_EQ(byType.size(), 85u);

  int types = 0, registrations = 0, undescribed = 0, ports = 0;
  std::vector<std::string> portTypes;
  for (const auto& [name, all] : byType) {
    std::vector<Registration> own = all;
    if (auto base = kBuiltOn.find(name); base != kBuiltOn.end()) {
      const std::vector<Registration>& first = byType.at(base->second);
      ASSERT_GE(all.size(), first.size()) << name;
      const std::vector<Registration> inherited(all.begin(), all.begin() + first.size());
      EXPECT_EQ(NamesOf(inherited), NamesOf(first)) << name << " registers " << base->second << "'s members first";
      own.assign(all.begin() + first.size(), all.end());
    }
    if (auto binding = kBindingBases.find(name); binding != kBindingBases.end()) {
      EXPECT_EQ(NamesOf(all), binding->second()) << name << " registers only its base's members";
      own.clear();
    }
    if (own.empty()) continue;
    ++types;
    bool hasPort = false;
    for (const auto& r : own) {
      ++registrations;
      undescribed += r.described ? 0 : 1;
      ports += r.port ? 1 : 0;
      hasPort = hasPort || r.port;
    }
    if (hasPort) portTypes.push_back(name);
  }
  EXPECT_EQ(types, 78);
  EXPECT_EQ(registrations, 7907);
  // The member tables, compared member by member, give 3,843 registrations
  // without a description, the mixer's nine members counted once, under the
  // mixer (REACTORBASE, REACTORBASE2 and TORSELLCOOLER begin with them). A
  // total of 3,841 would count those nine registrations but leave two of
  // them without a description, EPS and NC, out of the null count.
  EXPECT_EQ(undescribed, 3843);
  EXPECT_EQ(ports, 127);
  EXPECT_EQ(portTypes.size(), 25u);
}

}  // namespace
