// The polymer kinetics of a plug-flow reactor: from the reactor's local
// state (temperature, pressure, composition, liquid volume and molar
// density, polymer and catalyst attributes) it gives the component rates,
// mass (RI) and molar (RATEPOL), and the attribute rates, by a reaction
// procedure of the base library or by the open-equation submodel its
// options choose: the free-radical kinetics FR(1) over a KX_FRGLOBAL scheme
// or the Ziegler-Natta kinetics ZN(1).
#pragma once
#include "models/polymers/freeradical.h"
#include "models/polymers/polplug_common.h"

#define KX_POLPLUG_AFTER_MWS(x) x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWSEGS)
#define KX_POLPLUG_AFTER_Z(x) x(Member, KX_VOLUME, VL, "Liquid volume")
// clang-format off
#define KX_POLPLUG_MEMBERS(x) \
  KX_POL_PLUG_MEMBERS(x, KX_POLPLUG_AFTER_MWS, KX_POLPLUG_AFTER_Z, KX_FRGLOBAL, KX_FREERADICAL)
// clang-format on

class KX_POLPLUG : public KX_GENERICMODEL {
  KX_FRAME(KX_POLPLUG, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
