// The planted library's platform part: its entry is the platform's. The
// helper's inline function is emitted by the other part alone, which uses it.
#include "planted_exports_platform.h"

int KX_PlantedPlatformEntry() { return 1; }
