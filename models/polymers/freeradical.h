// The free-radical kinetics of a plug-flow polymer reactor's liquid: it
// holds the free-radical mechanism (KX_FRMECH) and the quantities local to
// the kinetics that the mechanism reads and defines (absolute temperature,
// mole fractions, polymer mass fraction, liquid molar density, component
// rates, TAU and BETA), passes the container's temperature, pressure,
// molecular weights, attributes and rate variables on to it, hands it the
// KX_FRGLOBAL scheme its FR names, and computes the absolute temperature and
// the gel-effect factor of every gel class of the scheme.
#pragma once
#include "models/polymers/fr_wrapper.h"
#include "models/polymers/frmech.h"

// clang-format off
#define KX_FREERADICAL_MEMBERS(x)                                                      \
  KX_FR_WRAPPER_MEMBERS(x, KX_FRGLOBAL)                                                \
  x(Array, KX_ARRAY_S<KX_FRACTION>, GF, ((*FR).ALLGELSET), "Gel effect factor")        \
  x(Member, KX_TEMPERATURE_ABS, TK)                                                    \
  x(Member, KX_FRMECH, FRM)
// clang-format on

class KX_FREERADICAL : public KX_GENERICMODEL {
  KX_FRAME(KX_FREERADICAL, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
