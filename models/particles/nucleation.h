// The birth-rate submodel of the crystalliser: for every precipitation
// reaction the birth rate of new crystals of its product, the sum of the
// configuration's nucleation laws while the product is supersaturated.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"

class KX_NUCLEATION : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_NUCLEATION, KX_GENERICMODEL)
 public:
  KX_External<KX_ARRAY_S<KX_CONC_MOLE>> CSATURATION;
  KX_External<KX_ARRAY_S<KX_DENS_MASS>> MT;
  KX_External<KX_ARRAY_S<KX_REALVARIABLE>> SATURATION;
  KX_External<KX_COMPONENTLISTNAME> SOLIDCL;
  KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG> CRYSTPARAM;
  KX_ARRAY_I<KX_REALVARIABLE> BIRTH;
  KX_ARRAY_S<KX_REALVARIABLE> GROWTHRATE0;

  // The birth rate's sum for the reaction the iterator stands at.
  double Sigma268900080(KX_IntegerSetIter& r);
  // Law j's contribution to the birth rate of product p.
  kx::Ex NucleationLaw(const char* p, int j);
  KX_FRAME_FIELDS
};
