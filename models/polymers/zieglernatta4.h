// The open-equation kinetics of a multi-site Ziegler-Natta polymerisation.
// Given the temperature, the liquid composition and the polymer attributes
// of the model that holds it, it computes the rate constant of every active
// reaction of its kinetic scheme (the KX_ZNGLOBAL structure that ZN names),
// the potential, vacant, inhibited and active sites with their catalyst
// attributes, the live-chain moments per monomer and site, the rates of the
// polymer site and site-segment attributes, and the component rates it
// returns to the holding model (molar in RATES, mass in the external RI).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/polymers/znglobal.h"

// A rate constant per reaction type of the scheme: K_ and the code, over its
// own one-element set of the code and the further index sets of the
// scheme's parameters of that type (the model's own sites, the scheme's
// species sets).
// clang-format off
#define KX_ZN4_RATE_CONSTANT(x, Parameters, Code, Name, Kind, Sets, ...) \
  x(TextIndexedFirst, Kind<KX_POS_LARGE>, K_##Code, (KX_ZN4_FURTHER_SETS Sets))
#define KX_ZN4_FURTHER_SETS(CodeSet, ...) KX_ZN4_MAP(__VA_ARGS__)
#define KX_ZN4_MAP(...) KX_ZN4_PICK(__VA_ARGS__, KX_ZN4_MAP3, KX_ZN4_MAP2, KX_ZN4_MAP1, ~)(__VA_ARGS__)
#define KX_ZN4_PICK(a, b, c, Map, ...) Map
#define KX_ZN4_MAP1(a) KX_ZN4_SET_##a
#define KX_ZN4_MAP2(a, b) KX_ZN4_SET_##a, KX_ZN4_SET_##b
#define KX_ZN4_MAP3(a, b, c) KX_ZN4_SET_##a, KX_ZN4_SET_##b, KX_ZN4_SET_##c
#define KX_ZN4_SET_SITES SITES
#define KX_ZN4_SET_CATSET (*ZN).CATSET
#define KX_ZN4_SET_COCATSET (*ZN).COCATSET
#define KX_ZN4_SET_PRECATSET (*ZN).PRECATSET
#define KX_ZN4_SET_MONSET (*ZN).MONSET
#define KX_ZN4_SET_H2SET (*ZN).H2SET
#define KX_ZN4_SET_POISET (*ZN).POISET
#define KX_ZN4_SET_SOLSET (*ZN).SOLSET
#define KX_ZN4_SET_AGSET (*ZN).AGSET
#define KX_ZN4_SET_DONSET (*ZN).DONSET
#define KX_ZN4_SET_TDBSEG (*ZN).TDBSEG

// The members, in declaration order (each internal index set registered
// just before its array).
#define KX_ZIEGLERNATTA4_MEMBERS(x)                                                                  \
  x(Global, KX_STRINGSET, CATATTSET)                                                                 \
  x(Global, KX_STRINGSET, CATSITEATTSET)                                                             \
  x(Global, KX_REALPARAMETER, CDSFLOW_SCALE)                                                         \
  x(Global, KX_REALPARAMETER, CISFLOW_SCALE)                                                         \
  x(Global, KX_REALPARAMETER, CPSFLOW_SCALE)                                                         \
  x(Global, KX_REALPARAMETER, CVSFLOW_SCALE)                                                         \
  x(Global, KX_ONOFF, DISTRIBUTION)                                                                  \
  x(Global, KX_NOTYPE, GLOBALMAX_SITES)                                                              \
  x(Global, KX_REALPARAMETER, LCB_SCALE)                                                             \
  x(Global, KX_REALPARAMETER, LEFLOW_SCALE)                                                          \
  x(Global, KX_REALPARAMETER, LSFLOW_SCALE)                                                          \
  x(Global, KX_REALPARAMETER, LSMOM_SCALE)                                                           \
  x(Global, KX_REALPARAMETER, SATFLOW_SCALE)                                                         \
  x(Global, KX_REALPARAMETER, SCB_SCALE)                                                             \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE)                                                           \
  x(Global, KX_STRINGSET, SITEATTSET)                                                                \
  x(Global, KX_STRINGSET, SITESEGATTSET)                                                             \
  x(Global, KX_REALPARAMETER, SMOM_SCALE)                                                            \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                 \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                 \
  x(Global, KX_REALPARAMETER, TMOM_SCALE)                                                            \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE)                                                            \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                              \
  x(Member, KX_External<KX_ARRAY_IS<KX_POLATTRIBUTES>>, POLSITE)                                     \
  x(Member, KX_External<KX_ARRAY_SIS<KX_POLATTRIBUTES>>, POLSITESEG)                                 \
  x(Member, KX_External<KX_ARRAY_S<KX_REACTION_MASS>>, RI)                                           \
  x(Member, KX_External<KX_ARRAY_IS<KX_POLATTRATES>>, RSITE)                                         \
  x(Member, KX_External<KX_ARRAY_SIS<KX_POLATTRATES>>, RSITESEG)                                     \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                          \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_ZNGLOBAL>, ZN)                                              \
  x(Member, KX_INTEGERPARAMETER, NSITES)                                                             \
  x(Member, KX_INTEGERSET, SITES)                                                                    \
  x(Member, KX_STRINGSET, POLYMER)                                                                   \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                  \
  x(Member, KX_STRINGSET, POLYATTSEL)                                                                \
  x(Member, KX_STRINGSET, CATATTSEL)                                                                 \
  x(Member, KX_STRINGSET, SEGLIST)                                                                   \
  x(Member, KX_STRINGSET, SITEATTS)                                                                  \
  x(Member, KX_STRINGSET, SITESEGATTS)                                                               \
  x(Member, KX_STRINGSET, CATATTS)                                                                   \
  x(Member, KX_STRINGSET, CATSITEATTS)                                                               \
  x(TextIndexedArray, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES)                                       \
  x(Member, KX_REALPARAMETER, RMIN)                                                                  \
  x(Member, KX_TEMPERATURE_ABS, TK)                                                                  \
  x(Member, KX_REALPARAMETER, RGAS)                                                                  \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATES, (*ComponentList))                                         \
  x(Member, KX_DENS_MOL_LIQ, RHOL)                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                         \
  x(Array, KX_ARRAY_S<KX_CONC_MOLE>, CONC, (*ComponentList))                                         \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RCATSCALAR, ((*ZN).CATSET, CATATTS))                         \
  x(Array, KX_ARRAY_SIS<KX_POLATTRATES>, RCATSITE, ((*ZN).CATSET, SITES, CATSITEATTS))               \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, CATSCALAR, ((*ZN).CATSET, CATATTS))                        \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, CATSITE, ((*ZN).CATSET, SITES, CATSITEATTS))              \
  KX_ZN_REACTIONS(KX_ZN4_RATE_CONSTANT, x)                                                           \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, MU0, ((*ZN).MONSET, SITES))                                    \
  x(Array, KX_ARRAY_SI<KX_POLATTRATES>, RMU0, ((*ZN).MONSET, SITES))                                 \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, MU1, ((*ZN).MONSET, SITES))                                    \
  x(Array, KX_ARRAY_SI<KX_POLATTRATES>, RMU1, ((*ZN).MONSET, SITES))                                 \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, CPS, ((*ZN).CATSET))                                            \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, RTCPS, ((*ZN).CATSET))                                          \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CVS, ((*ZN).CATSET, SITES))                                    \
  x(Array, KX_ARRAY_SI<KX_FRACTION>, FRACCVS, ((*ZN).CATSET, SITES))                                 \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, SUMCVS, (SITES))                                                \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, CAS, (SITES))                                                   \
  x(Array, KX_ARRAY_SI<KX_POLATTRATES>, RTCVS, ((*ZN).CATSET, SITES))                                \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CIS, ((*ZN).CATSET, SITES))                                    \
  x(Array, KX_ARRAY_SI<KX_FRACTION>, FRACCIS, ((*ZN).CATSET, SITES))                                 \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, SUMCIS, (SITES))                                                \
  x(Array, KX_ARRAY_SI<KX_POLATTRATES>, RTCIS, ((*ZN).CATSET, SITES))                                \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, CDS, ((*ZN).CATSET))                                            \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RTCDS, ((*ZN).CATSET))                                        \
  x(Member, KX_REACTION_MASS, RPOLY)                                                                 \
  x(Member, KX_REACTION_MASS, CORR)                                                                  \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, ALPHA, ((*ZN).MONSET, SITES))                                  \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, FEG, ((*ZN).MONSET, SITES))                                 \
  x(Member, KX_POS_LARGE, FTDBS)                                                                     \
  x(Member, KX_NOTYPE, MAX_SITES, "Moles of catalytic sites per unit mass of catalyst")              \
  x(Array, KX_ARRAY_I<KX_POS_LARGE>, TAU, (SITES))
// clang-format on

class KX_ZIEGLERNATTA4 : public KX_GENERICMODEL {
  KX_FRAME(KX_ZIEGLERNATTA4, KX_GENERICMODEL)
 public:
  // The segments the scheme's monomers map to (the empty text of a monomer
  // without a segment included); shared by all instances, valid until the
  // next call.
  KX_SetValue& UnionFn185206312();

 private:
  struct Sets;
  void RateConstants(kx::EqnSink& s, const Sets& z);
  void ComponentRates(kx::EqnSink& s, const Sets& z);
  void SiteTotalsAndCatalysts(kx::EqnSink& s, const Sets& z);
  void ChainMoments(kx::EqnSink& s, const Sets& z);
  void SiteAttributes(kx::EqnSink& s, const Sets& z, int j);
  void TerminalDoubleBonds(kx::EqnSink& s, const Sets& z);
  kx::Ex TdbConsumption(kx::EqnSink& s, const Sets& z, int j);
  KX_FRAME_FIELDS
};
