// The planted library's other part, two slips the export check must refuse
// (exports.check_refuses_a_platform_export_of_another_part), each named like
// the platform's so that the host's version script puts it in the platform's
// node: a function this part defines, and an inline function of its own
// helper, emitted here. It emits the platform helper's inline function too,
// which the check accepts: the platform's header states it.
#include "planted_exports_platform.h"

struct KX_PlantedSolverHelper {
  int Inline() const { return 3; }
};

// Their addresses, kept: each inline function is emitted here, at every
// optimisation level, as a weak definition.
__attribute__((used)) int (KX_PlantedPlatformHelper::*const kPlatformInline)() const =
    &KX_PlantedPlatformHelper::Inline;
__attribute__((used)) int (KX_PlantedSolverHelper::*const kSolverInline)() const = &KX_PlantedSolverHelper::Inline;

int KX_PlantedSolverEntry() { return KX_PlantedPlatformHelper().Inline() + KX_PlantedSolverHelper().Inline(); }
