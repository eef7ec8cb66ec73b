// A model library's source with two slips the import check must refuse
// (imports.check_refuses_a_binding_outside_the_platform), each a name of
// the stand-in's own that the platform's header declares: a call of
// kvt::LiveAllocations, beside MyAllocate, and a read of the stand-in's
// default component list's name, kvt::kDefaultComponentList. Its call of
// MyAllocate is the platform's, which the check accepts.
#include <cstring>

#include "kvtexp.h"

extern "C" void* PlantedBindings() {
  return kvt::LiveAllocations() > 0 ? MyAllocate(std::strlen(kvt::kDefaultComponentList)) : nullptr;
}
