// The crystalliser a holdup model carries: the mass of every solid component
// in every size interval (its state, driven by the population balance), the
// weight fraction of each interval, the crystal volume per interval, the
// mass fractions, magma densities and amounts of the solids, their volume
// fractions, and the molar densities of the pure liquid and solid
// components. It holds the solubility submodel and the population balance.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"
#include "models/particles/pbe_model.h"
#include "models/particles/psdglobal.h"
#include "models/particles/solubility.h"

// The members, in registration order; the solids' arrays are by solid
// component and size interval.
// clang-format off
#define KX_CRYSTALLIZER_MEMBERS(x)                                                                             \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CONC_MOL)                                                   \
  x(Member, KX_External<KX_FRACTION>, LF)                                                                      \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, LIQUIDCL)                                                       \
  x(Member, KX_External<KX_ARRAY_S<KX_HOLDUP_MOL>>, MC)                                                        \
  x(Member, KX_External<KX_MOLWEIGHT>, MWL)                                                                    \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                                        \
  x(Member, KX_External<KX_PRESSURE>, P)                                                                       \
  x(Member, KX_External<KX_DENS_MOL_LIQ>, RHOL)                                                                \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, SOLIDCL)                                                        \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                                    \
  x(Member, KX_External<KX_VOLUME>, VL)                                                                        \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, X)                                                       \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, Z)                                                       \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>, CRYSTPARAM)                                           \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL>, PSDDATA)                                                  \
  x(Array, KX_ARRAY_S<KX_DENS_MOL>, RHOS, (*ComponentList))                                                    \
  x(Array, KX_ARRAY_S<KX_REALVARIABLE>, SATURATION, (*SOLIDCL))                                                \
  x(Array, KX_ARRAY_S<KX_CONC_MOLE>, CSATURATION, (*SOLIDCL))                                                  \
  x(Member, KX_SOLUBILITY, SOLUBILITY)                                                                         \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, XL, (*LIQUIDCL, *LIQUIDCL), "Mole fraction")                          \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, XS, (*SOLIDCL, *SOLIDCL), "Mole fraction")                            \
  x(Array, KX_ARRAY_SI<KX_MASS>, SOLIDSMASS, (*SOLIDCL, (*PSDDATA).PSDSET), "Mass of each solid")              \
  x(Array, KX_ARRAY_I<KX_VOLUME>, PARTICLEVOLUME, ((*PSDDATA).PSDSET), "Volume of crystal")                    \
  x(Array, KX_ARRAY_S<KX_FRACTION>, SOLIDVOLFRACTION, (*SOLIDCL))                                              \
  x(Array, KX_ARRAY_I<KX_FRACTION>, PSDZW, ((*PSDDATA).PSDSET), "Crystal PSD weight fractions")                \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZM, (*SOLIDCL), "Mass fraction of each component")                     \
  x(Array, KX_ARRAY_S<KX_DENS_MASS>, MT, (*SOLIDCL), "Magma density")                                          \
  x(Array, KX_ARRAY_S<KX_FLOW_MASS_REV>, DMLDT, (*LIQUIDCL))                                                   \
  x(Array, KX_ARRAY_SI<KX_FLOW_MASS_REV>, DMSDT, (*SOLIDCL, (*PSDDATA).PSDSET))                                \
  x(Member, KX_PBE_MODEL, PBE_MODEL)                                                                           \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, CRYSTRATE, (*SOLIDCL))
// clang-format on

class KX_CRYSTALLIZER : public KX_GENERICMODEL {
  KX_FRAME(KX_CRYSTALLIZER, KX_GENERICMODEL)
 public:
  double Sigma268911520(KX_IntegerSetIter& k);
  double Sigma268912880(KX_StringSetIter& c);
  double Sigma269380712(KX_IntegerSetIter& k);
  double Sigma269381320(KX_StringSetIter& c);
  double Sigma269381480(KX_IntegerSetIter& k);
  double Sigma269381768(KX_StringSetIter& c);
  double Sigma269382184(KX_StringSetIter& c);
  double Sigma269382472(KX_StringSetIter& c);

 private:
  KX_STRINGSET& Liquids() { return *LIQUIDCL; }
  KX_STRINGSET& Solids() { return *SOLIDCL; }
  // The solid components the model's own list also names.
  KX_SetValue NamedSolids(const KX_SetValue& solids, const KX_SetValue& names);
  kx::Ex AllSolids(const KX_SetValue& solids, const KX_SetValue& intervals);  // sum over c and k
  kx::Ex IntervalSolids(const KX_SetValue& solids, int k);                    // sum over c
  kx::Ex ComponentSolids(const char* c, const KX_SetValue& intervals);        // sum over k
  kx::Ex IntervalVolume(const KX_SetValue& solids, int k);
  kx::Ex SpecificVolume(const char* c);  // ZM(c) / (RHOS(c) MWS(c))
  kx::Ex SolidsVolume(const KX_SetValue& named);
  KX_FRAME_FIELDS
};
