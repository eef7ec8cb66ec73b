// KX_POLPLUG without a liquid volume (its molar rates take no volume factor)
// and with the free-radical kinetics KX_FREERADICAL2 over a KX_FRGLOBAL2
// scheme.
#pragma once
#include "models/polymers/freeradical2.h"
#include "models/polymers/polplug_common.h"

#define KX_POLPLUGPDE_NONE(x)
// clang-format off
#define KX_POLPLUGPDE_MEMBERS(x) \
  KX_POL_PLUG_MEMBERS(x, KX_POLPLUGPDE_NONE, KX_POLPLUGPDE_NONE, KX_FRGLOBAL2, KX_FREERADICAL2)
// clang-format on

class KX_POLPLUGPDE : public KX_GENERICMODEL {
  KX_FRAME(KX_POLPLUGPDE, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
