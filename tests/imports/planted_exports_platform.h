// The platform's header of the planted library (tests/check_platform_exports.sh
// --self-test): an entry its platform part defines, and a helper whose inline
// function another part emits where it uses it.
#pragma once

int KX_PlantedPlatformEntry();

struct KX_PlantedPlatformHelper {
  int Inline() const { return 2; }
};
