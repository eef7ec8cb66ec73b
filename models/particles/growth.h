// The growth and dissolution rate submodel of the crystalliser: for every
// reaction and size interval the growth rate, the dissolution rate and the
// net growth rate of the crystals of the reaction's product.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/psdglobal.h"

class KX_GROWTH : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_GROWTH, KX_GENERICMODEL)
 public:
  KX_External<KX_ARRAY_S<KX_CONC_MOLE>> CSATURATION;
  KX_External<KX_COMPONENTLISTNAME> LIQUIDCL;
  KX_External<KX_ARRAY_S<KX_REALVARIABLE>> SATURATION;
  KX_External<KX_COMPONENTLISTNAME> SOLIDCL;
  KX_External<KX_TEMPERATURE> T;
  KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG> CRYSTPARAM;
  KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL> PSDDATA;
  KX_ARRAY_II<KX_REALVARIABLE> GROWTHRATE;
  KX_ARRAY_II<KX_REALVARIABLE> GROWTH;
  KX_ARRAY_II<KX_REALVARIABLE> DISSOLVE;
  KX_FRAME_FIELDS
};
