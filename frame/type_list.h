// The exported types of the library, one line each: X(type name, class).
// Their four exports are generated from this list (frame/exports.cpp).
#pragma once

#define KX_LIBRARY_TYPES(X) \
  X(DISTRIBUTION1DREV, KX_DISTRIBUTION1DREV) \
  X(DOMAINREV, KX_DOMAINREV) \
  X(LENGTHDOMAINREV, KX_LENGTHDOMAINREV) \
  X(PACK_FLOOD, KX_PACK_FLOOD) \
  X(POWERLAW, KX_POWERLAW) \
  X(PSV_SIMPLE, KX_PSV_SIMPLE) \
  X(PSV_SUBCOOLED, KX_PSV_SUBCOOLED) \
  X(PSV_SW, KX_PSV_SW) \
  X(PSV_VAP, KX_PSV_VAP) \
  X(PUMPPERFCURVE, KX_PUMPPERFCURVE) \
  X(TRAY_FLOOD, KX_TRAY_FLOOD) \
  X(USERREACTION, KX_USERREACTION)
