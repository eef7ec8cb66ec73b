// Every exported type of the model library (and the fixture types) driven
// through the host's whole sequence under its default options and under each
// value of each of its options, one option at a time: the set-up must agree
// with the expressions and the host must find nothing to report.
#include <dlfcn.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvt_links.h"
#include "kvtexp.h"
#include "sweep_flowsheet.h"
#include "test_support.h"
#include "tools/exported_types.h"
#include "tools/externals_holder.h"

namespace {

struct Library {
  std::string path;
  void* handle = nullptr;
};

// Option parameters of an object: string parameters with a valid set, and
// integer parameters whose type gives them a valid set (property VALID). An
// external option (the container's, which the holder supplies) counts too:
// a setting of it reaches the holder's member.
void Options(KX_Type& top, std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
  auto* c = dynamic_cast<KX_Container*>(&top);
  if (!c) return;
  for (KX_Containable* member : c->Properties()) {
    KX_Containable* m = member;
    std::unique_ptr<KX_Type> stand;
    if (auto* e = dynamic_cast<KX_ExternalBase*>(member)) {
      stand.reset(e->NewDefaultExternal());
      if (!stand) continue;
      m = stand.get();
    }
    if (auto* p = dynamic_cast<KX_STRINGPARAMETER*>(m)) {
      if (p->VALID().v().SetSize() == 0) continue;
      out.emplace_back(member->Name(), p->VALID().v().Strings());
    } else if (auto* n = dynamic_cast<KX_INTEGERPARAMETER*>(m)) {
      auto* valid = dynamic_cast<KX_SetVarParamProp*>(n->FindProperty("VALID"));
      if (!valid || valid->v().SetSize() == 0) continue;
      std::vector<std::string> values;
      for (int k : valid->v().Integers()) values.push_back(std::to_string(k));
      out.emplace_back(member->Name(), values);
    }
  }
}

std::string Drive(KX_Type* (*factory)(), const kvt::DriveOptions& options, int& equations) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  KX_Type* object = factory();
  if (!object) return "factory returned null";
  // A type with external members is a submodel: it is driven inside a
  // holder that supplies them, as its own container would.
  std::string faults;
  {
    inspect::ExternalsHolder holder;
    if (holder.Hold(*object, faults)) {
      equations = holder.Drive(*object, options).equations;
      for (const auto& d : kvt::Diagnostics()) faults += "  " + d + "\n";
    }
    object->Release();
  }
  return faults;
}

}  // namespace

TEST(SweepTest, EveryTypeUnderEveryOptionValue) {
  int typesDriven = 0;
  for (const char* path : {KX_MODEL_LIBRARY, KX_FIXTURE_LIBRARY}) {
    void* handle = dlopen(path, RTLD_NOW);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const auto& type : inspect::ExportedTypes(path)) {
      if (type == "FIXBROKEN") continue;  // broken on purpose: the agreement check's own test
      auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (type + "Factory").c_str()));
      ASSERT_NE(factory, nullptr) << type;
      int equations = 0;
      EXPECT_EQ(Drive(factory, sweep::ContainerSettings(type), equations), "") << type << " under its defaults";
      ++typesDriven;
      KX_Type* probe = factory();
      ASSERT_NE(probe, nullptr);
      std::vector<std::pair<std::string, std::vector<std::string>>> options;
      Options(*probe, options);
      probe->Release();
      for (const auto& option : options)
        for (const auto& value : option.second) {
          kvt::DriveOptions o = sweep::ContainerSettings(type);
          o.settings.emplace_back(option.first, value);
          EXPECT_EQ(Drive(factory, o, equations), "") << type << " with " << option.first << "=" << value;
        }
    }
    dlclose(handle);
  }
  EXPECT_GE(typesDriven, 4);
}
