// Every exported type of the model library (and the fixture types) driven
// through the host's whole sequence under its default options and under each
// value of each of its options, one option at a time: the set-up must agree
// with the expressions and the host must find nothing to report.
#include <dlfcn.h>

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
      for (const auto& configuration : sweep::OptionConfigurations(type, factory))
        EXPECT_EQ(Drive(factory, configuration.second, equations), "") << type << " with " << configuration.first;
    }
    dlclose(handle);
  }
  EXPECT_GE(typesDriven, 4);
}
