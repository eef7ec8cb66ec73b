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

class KX_PBE_MODEL : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PBE_MODEL, KX_GENERICMODEL)
 public:
  KX_External<KX_ARRAY_S<KX_CONC_MOLE>> CSATURATION;
  KX_External<KX_ARRAY_S<KX_FLOW_MASS_REV>> DMLDT;
  KX_External<KX_ARRAY_SI<KX_FLOW_MASS_REV>> DMSDT;
  KX_External<KX_ARRAY_S<KX_DENS_MASS>> MT;
  KX_External<KX_ARRAY_S<KX_MOLWEIGHT>> MWS;
  KX_External<KX_ARRAY_I<KX_VOLUME>> PARTICLEVOLUME;
  KX_External<KX_DENS_MOL> RHOL;
  KX_External<KX_ARRAY_S<KX_REALVARIABLE>> SATURATION;
  KX_External<KX_ARRAY_S<KX_FRACTION>> SOLIDVOLFRACTION;
  KX_External<KX_TEMPERATURE> T;
  KX_External<KX_VOLUME> VL;
  KX_COMPONENTLISTNAME LIQUIDCL;
  KX_COMPONENTLISTNAME SOLIDCL;
  KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG> CRYSTPARAM;
  KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL> PSDDATA;
  KX_ARRAY_S<KX_DENS_MOL> RHOS;
  KX_NUCLEATION NUCLEATION{true, nullptr};
  KX_GROWTH GROWTH{true, nullptr};
  KX_ARRAY_I<KX_FLOW_VOL_REV> DVSDT;
  KX_ARRAY_II<KX_FLOW_VOL_REV> DVCDT;
  KX_ARRAY_I<KX_REALVARIABLE> UP;
  KX_INTEGERSET KX_UP_SET1;
  KX_ARRAY_I<KX_REALVARIABLE> UM;
  KX_INTEGERSET KX_UM_SET1;
  KX_ARRAY_I<KX_VOLUME> BIRTHRATE;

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
