// The free-radical kinetics of KX_FREERADICAL over a KX_FRGLOBAL2 scheme,
// whose gel effects are numbered correlations under one switch: it holds
// the mechanism KX_FRMECH2, which takes each rate constant's gel-effect
// factor by the number the scheme selects for it. The factors are indexed
// by number: 0, always 1 (no gel effect), and one per correlation.
#pragma once
#include "models/polymers/fr_wrapper.h"
#include "models/polymers/frmech2.h"

// clang-format off
#define KX_FREERADICAL2_MEMBERS(x)                   \
  KX_FR_WRAPPER_MEMBERS(x, KX_FRGLOBAL2)             \
  x(Member, KX_TEMPERATURE_ABS, TK)                  \
  x(IndexedArray, KX_ARRAY_I<KX_FRACTION>, GF)       \
  x(Member, KX_FRMECH2, FRM)
// clang-format on

class KX_FREERADICAL2 : public KX_GENERICMODEL {
  KX_FRAME(KX_FREERADICAL2, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
