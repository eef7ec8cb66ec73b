// The exported types of the library, one line each: X(type name, class).
// Their four exports are generated from this list (frame/exports.cpp).
#pragma once

#define KX_LIBRARY_TYPES(X)          \
  X(PUMPPERFCURVE, KX_PUMPPERFCURVE) \
  X(TRAY_FLOOD, KX_TRAY_FLOOD)       \
  X(PACK_FLOOD, KX_PACK_FLOOD)       \
  X(POWERLAW, KX_POWERLAW)           \
  X(USERREACTION, KX_USERREACTION)
