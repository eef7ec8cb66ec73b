// The birth-rate submodel of the crystalliser: for every precipitation
// reaction the birth rate of new crystals of its product, the sum of the
// configuration's nucleation laws while the product is supersaturated.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"

// The members, in registration order.
// clang-format off
#define KX_NUCLEATION_MEMBERS(x)                                                   \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CSATURATION)                    \
  x(Member, KX_External<KX_ARRAY_S<KX_DENS_MASS>>, MT)                             \
  x(Member, KX_External<KX_ARRAY_S<KX_REALVARIABLE>>, SATURATION)                  \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, SOLIDCL)                            \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>, CRYSTPARAM)               \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, BIRTH, ((*CRYSTPARAM).NRXNSET))            \
  x(Array, KX_ARRAY_S<KX_REALVARIABLE>, GROWTHRATE0, ((*CRYSTPARAM).PRODUCTSLIST))
// clang-format on

class KX_NUCLEATION : public KX_GENERICMODEL {
  KX_FRAME(KX_NUCLEATION, KX_GENERICMODEL)
 public:
  // The birth rate's sum for the reaction the iterator stands at.
  double Sigma268900080(KX_IntegerSetIter& r);
  // Law j's contribution to the birth rate of product p.
  kx::Ex NucleationLaw(const char* p, int j);
  KX_FRAME_FIELDS
};
