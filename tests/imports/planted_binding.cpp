// A model library's source with two slips the import check must refuse
// (imports.check_refuses_a_binding_outside_the_platform): a call of the
// stand-in's own kvt::LiveAllocations, which the platform's header declares
// beside MyAllocate, and a strong reference to the stand-in's fault hook
// kvtReportLibraryFault, which a model library may only reference weakly.
// Its call of MyAllocate is the platform's, which the check accepts.
#include "kvtexp.h"

extern "C" void* PlantedBindings() {
  kvtReportLibraryFault(kvt::LiveAllocations() > 0 ? "blocks live" : "none live");
  return MyAllocate(8);
}
