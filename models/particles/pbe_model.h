// The discretised population balance of the crystalliser: crystal volume
// rates per reaction and size interval from the birth of new crystals and
// their growth or dissolution across the interval bounds, and the mass rates
// of the liquid components consumed and the solids formed. It holds the
// nucleation and growth submodels.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/growth.h"
#include "models/particles/nucleation.h"
#include "models/particles/psdglobal.h"

// The members, in registration order.
// clang-format off
#define KX_PBE_MODEL_MEMBERS(x)                                                                  \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CSATURATION)                                  \
  x(Member, KX_External<KX_ARRAY_S<KX_FLOW_MASS_REV>>, DMLDT)                                    \
  x(Member, KX_External<KX_ARRAY_SI<KX_FLOW_MASS_REV>>, DMSDT)                                   \
  x(Member, KX_External<KX_ARRAY_S<KX_DENS_MASS>>, MT)                                           \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                          \
  x(Member, KX_External<KX_ARRAY_I<KX_VOLUME>>, PARTICLEVOLUME)                                  \
  x(Member, KX_External<KX_DENS_MOL>, RHOL)                                                      \
  x(Member, KX_External<KX_ARRAY_S<KX_REALVARIABLE>>, SATURATION)                                \
  x(Member, KX_External<KX_ARRAY_S<KX_FRACTION>>, SOLIDVOLFRACTION)                              \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                      \
  x(Member, KX_External<KX_VOLUME>, VL)                                                          \
  x(Member, KX_COMPONENTLISTNAME, LIQUIDCL)                                                      \
  x(Member, KX_COMPONENTLISTNAME, SOLIDCL)                                                       \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>, CRYSTPARAM)                             \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL>, PSDDATA)                                    \
  x(Array, KX_ARRAY_S<KX_DENS_MOL>, RHOS, (*ComponentList))                                      \
  x(Member, KX_NUCLEATION, NUCLEATION)                                                           \
  x(Member, KX_GROWTH, GROWTH)                                                                   \
  x(Array, KX_ARRAY_I<KX_FLOW_VOL_REV>, DVSDT, ((*CRYSTPARAM).NRXNSET))                          \
  x(Array, KX_ARRAY_II<KX_FLOW_VOL_REV>, DVCDT, ((*CRYSTPARAM).NRXNSET, (*PSDDATA).PSDSET))      \
  x(IndexedArray, KX_ARRAY_I<KX_REALVARIABLE>, UP) /* upwind weights of growth */                \
  x(IndexedArray, KX_ARRAY_I<KX_REALVARIABLE>, UM) /* and of dissolution */                      \
  x(Array, KX_ARRAY_I<KX_VOLUME>, BIRTHRATE, ((*CRYSTPARAM).NRXNSET))
// clang-format on

class KX_PBE_MODEL : public KX_GENERICMODEL {
  KX_FRAME(KX_PBE_MODEL, KX_GENERICMODEL)
 public:
  // Total crystal volume rate of reaction r.
  double Sigma269374856(KX_IntegerSetIter& r);
  // Mass rate of component c over all reactions (liquid, and solid per
  // interval: the interval is not read).
  double Sigma268905000(KX_StringSetIter& c);
  double Sigma268907280(KX_StringSetIter& c, KX_IntegerSetIter& i);

 private:
  // Reaction r's mass rate of component c.
  kx::Ex MassRate(int r, const char* c);
  KX_FRAME_FIELDS
};
