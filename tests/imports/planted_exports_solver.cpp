// The planted library's other part, two slips the export check must refuse
// (exports.check_refuses_a_platform_export_of_another_part), each named like
// the platform's so that the host's version script puts it in the platform's
// node: a function this part defines, and an inline function of its own
// helper, emitted here. Its use of the platform helper's inline function is
// the platform's, which the check accepts.
#include "planted_exports_platform.h"

struct KX_PlantedSolverHelper {
  __attribute__((noinline)) int Inline() const { return 3; }
};

int KX_PlantedSolverEntry() { return KX_PlantedPlatformHelper().Inline() + KX_PlantedSolverHelper().Inline(); }
