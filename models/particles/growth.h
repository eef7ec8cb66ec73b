// The growth and dissolution rate submodel of the crystalliser: for every
// reaction and size interval the growth rate, the dissolution rate and the
// net growth rate of the crystals of the reaction's product.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/psdglobal.h"

// The members, in registration order; the arrays are by reaction (first
// index) and size interval (second index).
// clang-format off
#define KX_GROWTH_MEMBERS(x)                                                                      \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CSATURATION)                                   \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, LIQUIDCL)                                          \
  x(Member, KX_External<KX_ARRAY_S<KX_REALVARIABLE>>, SATURATION)                                 \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, SOLIDCL)                                           \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                       \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>, CRYSTPARAM)                              \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL>, PSDDATA)                                     \
  x(Array, KX_ARRAY_II<KX_REALVARIABLE>, GROWTHRATE, ((*CRYSTPARAM).NRXNSET, (*PSDDATA).PSDSET)) \
  x(Array, KX_ARRAY_II<KX_REALVARIABLE>, GROWTH, ((*CRYSTPARAM).NRXNSET, (*PSDDATA).PSDSET))     \
  x(Array, KX_ARRAY_II<KX_REALVARIABLE>, DISSOLVE, ((*CRYSTPARAM).NRXNSET, (*PSDDATA).PSDSET))
// clang-format on

class KX_GROWTH : public KX_GENERICMODEL {
  KX_FRAME(KX_GROWTH, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
