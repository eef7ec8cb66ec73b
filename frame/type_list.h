// The exported types of the library, one line each: X(type name, class).
// Their four exports are generated from this list (frame/exports.cpp).
#pragma once

#define KX_LIBRARY_TYPES(X) \
  X(CRYSTALLIZER, KX_CRYSTALLIZER) \
  X(CRYSTPARAMCFG, KX_CRYSTPARAMCFG) \
  X(GROWTH, KX_GROWTH) \
  X(NUCLEATION, KX_NUCLEATION) \
  X(PBE_MODEL, KX_PBE_MODEL) \
  X(PSDGLOBAL, KX_PSDGLOBAL) \
  X(PUMPPERFCURVE, KX_PUMPPERFCURVE) \
  X(SOLUBILITY, KX_SOLUBILITY)
