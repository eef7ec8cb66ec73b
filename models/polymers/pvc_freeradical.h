// The free-radical kinetics of one phase of the suspension PVC reactor: a
// copy of the free-radical scheme (reaction switches, code sets, Arrhenius
// parameters with activation volume, initiator data), the gel-effect settings
// of eight gel classes and the factors GF that result, from one of the two
// correlations in the polymer mass fraction or, for propagation, chain
// transfer to monomer and termination, from the free volume of the phase.
// It holds the phase mechanism FRM (KX_PVC_FRMECH), which reads the scheme,
// the conditions and the factors here by name and defines the rates held
// here (RATES, RSCALAR, RSEG, TAU, BETA). The phase's conditions and the
// scheme's component-role sets come from the reactor through externals.
//
// The reactor holds one instance per phase and reaches its members by the
// names of the table below (XP, PHIP, GF, TAU, BETA, FRM.K_TC, ...).
#pragma once
#include "models/polymers/fr_scheme.h"
#include "models/polymers/fr_wrapper.h"
#include "models/polymers/pvc_frmech.h"

// A component-role set of the scheme as this model reaches it: through its
// external of the same name; special initiation acts on every monomer.
#define KX_PVC_ROLE_SET(set) KX_PVC_ROLE_SET_##set
#define KX_PVC_ROLE_SET_INISET (*INISET)
#define KX_PVC_ROLE_SET_CINISET (*CINISET)
#define KX_PVC_ROLE_SET_MONSET (*MONSET)
#define KX_PVC_ROLE_SET_MONSISET (*MONSET)
#define KX_PVC_ROLE_SET_AGSET (*AGSET)
#define KX_PVC_ROLE_SET_INHSET (*INHSET)
#define KX_PVC_ROLE_SET_CATSET (*CATSET)
#define KX_PVC_ROLE_SET_SOLSET (*SOLSET)

// The members, in registration order: the global, the externals in the
// order of their names, then the model's own.
// clang-format off
#define KX_PVC_FREERADICAL_MEMBERS(x)                                                                            \
  x(Global, KX_REALPARAMETER, XPC)                                                                               \
  x(Member, KX_External<KX_STRINGSET>, AGSET)                                                                    \
  x(Member, KX_External<KX_STRINGSET>, ATTS)                                                                     \
  x(Member, KX_External<KX_STRINGSET>, CATSET)                                                                   \
  x(Member, KX_External<KX_POS_LARGE>, CHI)                                                                      \
  x(Member, KX_External<KX_STRINGSET>, CINISET)                                                                  \
  x(Member, KX_External<KX_PERCENT>, CONVERSION)                                                                 \
  x(Member, KX_External<KX_STRINGSET>, INHSET)                                                                   \
  x(Member, KX_External<KX_STRINGSET>, INISET)                                                                   \
  x(Member, KX_External<KX_POS_LARGE>, KTC)                                                                      \
  x(Member, KX_External<KX_LIQFRACTION>, LF1)                                                                    \
  x(Member, KX_External<KX_HOLDUP_MOL_LIQ>, MLP)                                                                 \
  x(Member, KX_External<KX_STRINGSET>, MONSET)                                                                   \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                                          \
  x(Member, KX_External<KX_PRESSURE>, P)                                                                         \
  x(Member, KX_External<KX_FRACTION>, PHIP)                                                                      \
  x(Member, KX_External<KX_FRACTION>, PHIPC)                                                                     \
  x(Member, KX_External<KX_STRINGSET>, POLYATTSEL)                                                               \
  x(Member, KX_External<KX_STRINGSET>, POLYMER)                                                                  \
  x(Member, KX_External<KX_DENS_MOL_LIQ>, RHOL)                                                                  \
  x(Member, KX_External<KX_DENS_MOL>, RHOP)                                                                      \
  x(Member, KX_External<KX_STRINGSET>, SEGATTS)                                                                  \
  x(Member, KX_External<KX_STRINGSET>, SEGMENTS)                                                                 \
  x(Member, KX_External<KX_ARRAY_S<KX_STRINGPARAMETER>>, SEGMON)                                                 \
  x(Member, KX_External<KX_ARRAY_S<KX_SEG_MASS>>, SFLOWC)                                                        \
  x(Member, KX_External<KX_SMOM_MASS>, SMOMC)                                                                    \
  x(Member, KX_External<KX_STRINGSET>, SOLSET)                                                                   \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                                      \
  x(Member, KX_External<KX_VOLUME>, VP)                                                                          \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, X)                                                         \
  x(Member, KX_External<KX_ZMOM_MASS>, ZMOMC)                                                                    \
  KX_FR_CATALOGUE_MEMBERS(x, KX_PVC_ROLE_SET)                                                                    \
  KX_FR_REACTION_ID(KX_FR_RATE_MEMBERS, x, KX_PVC_ROLE_SET)                                                      \
  KX_FR_REACTION_SI(KX_FR_RATE_MEMBERS, x, KX_PVC_ROLE_SET)                                                      \
  x(Member, KX_REALPARAMETER, A_SI, "SI cini exponent")                                                          \
  x(Member, KX_REALPARAMETER, B_SI, "SI mon exponent")                                                           \
  x(Member, KX_REALPARAMETER, C_SI, "SI hnu exponent")                                                           \
  x(Member, KX_POS_LARGE, HNU_SI, "SI radiation")                                                                \
  KX_FR_REACTIONS_CHAIN(KX_FR_RATE_MEMBERS, x, KX_PVC_ROLE_SET)                                                  \
  x(Member, KX_STRINGSET, ALLGELSET)                                                                             \
  x(Member, KX_STRINGSET, GELPARAMSET)                                                                           \
  KX_FR_GEL_CLASS_MEMBERS(x, KX_GELCORRELATION)                                                                  \
  x(Member, KX_MASSFRACTION, XP)                                                                                 \
  x(Member, KX_POS_LARGE, TAU)                                                                                   \
  x(Member, KX_POS_LARGE, BETA)                                                                                  \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATES, (*ComponentList))                                                     \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCALAR, (*ATTS))                                                         \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSEG, (*SEGMENTS, *SEGATTS))                                             \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, POLSCALAR, (*ATTS))                                                     \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, POLSEG, (*SEGMENTS, *SEGATTS))                                         \
  x(Array, KX_ARRAY_S<KX_FRACTION>, GF, (ALLGELSET), "Gel effect factor")                                        \
  x(Member, KX_POS_LARGE, GFCALC)                                                                                \
  x(Member, KX_TEMPERATURE_ABS, TK)                                                                              \
  x(Member, KX_PVC_FRMECH, FRM)                                                                                  \
  x(Member, KX_FRACTION, PHIPMAX)                                                                                \
  x(Member, KX_FRACTION, PHIPMIN)                                                                                \
  x(Member, KX_FRACTION, PHIPLIM)                                                                                \
  x(Member, KX_FRACTION, AV)                                                                                     \
  x(Member, KX_FRACTION, VFMAX)                                                                                  \
  x(Member, KX_FRACTION, VFP_)                                                                                   \
  x(Member, KX_REALPARAMETER, VFBW)                                                                              \
  x(Member, KX_REALPARAMETER, PI)                                                                                \
  x(Member, KX_REALPARAMETER, TGM)                                  /* K */                                      \
  x(Member, KX_POS_LARGE, TGP)                                      /* K */                                      \
  x(Member, KX_POS_LARGE, GF1)                                                                                   \
  x(Member, KX_POS_LARGE, GF2)                                                                                   \
  x(Member, KX_POS_LARGE, GF3)                                                                                   \
  x(Member, KX_POS_LARGE, GFD)                                                                                   \
  x(Member, KX_POS_LARGE, GFRD)                                                                                  \
  x(Member, KX_VOLUME, VPP)                                                                                      \
  x(Member, KX_REALPARAMETER, ALPHA_M)                              /* 1/K */                                    \
  x(Member, KX_REALPARAMETER, ALPHA_P)                              /* 1/K */                                    \
  x(Member, KX_POS_LARGE, ASTAR)                                                                                 \
  x(Member, KX_POS_LARGE, BSTAR)                                                                                 \
  x(Member, KX_POS_LARGE, VFM)                                                                                   \
  x(Member, KX_POS_LARGE, VFP)                                                                                   \
  x(Member, KX_POS_LARGE, VFCT)                                                                                  \
  x(Member, KX_POS_LARGE, VFCP)                                                                                  \
  x(Member, KX_REALPARAMETER, EPS)                                                                               \
  x(Member, KX_MOLEFRACTION, XCALC)                                                                              \
  x(Member, KX_REALPARAMETER, A_RD)
// clang-format on

class KX_PVC_FREERADICAL : public KX_GENERICMODEL {
  KX_FRAME(KX_PVC_FREERADICAL, KX_GENERICMODEL)
 public:
  // The codes in RXNARRAY over ALLREACTIONS, and the classes in GELARRAY
  // over ALLGELSET, the empty text included.
  KX_SetValue& UnionFn194956744();
  KX_SetValue& UnionFn195338408();
  KX_FRAME_FIELDS
};
