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

namespace kx {
struct ZnSets;
struct ZnRuns;
}  // namespace kx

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

  // The numeric sums of the runs of the equations (zieglernatta4_sums.cpp):
  // each takes the iterators of the loops around its run, outermost first.
  double Sigma149311032(KX_StringSetIter& p);
  double Sigma149312592(KX_StringSetIter& c);
  double Sigma149312792(KX_StringSetIter& h);
  double Sigma149314432(KX_StringSetIter& h);
  double Sigma149316912(KX_StringSetIter& h);
  double Sigma149318592(KX_StringSetIter& h);
  double Sigma149319672(KX_StringSetIter& h);
  double Sigma149321152(KX_StringSetIter& q);
  double Sigma149322752(KX_StringSetIter& q);
  double Sigma149324752(KX_StringSetIter& q);
  double Sigma149325752(KX_StringSetIter& d);
  double Sigma149325952(KX_StringSetIter& q);
  double Sigma149329272(KX_StringSetIter& d);
  double Sigma149533152(KX_IntegerSetIter& j);
  double Sigma149535648(KX_IntegerSetIter& j);
  double Sigma149574048(KX_IntegerSetIter& j);
  double Sigma149625176(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149625696(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149627696(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149629376(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149629496(KX_StringSetIter& d);
  double Sigma149631216(KX_StringSetIter& g);
  double Sigma149633656(KX_StringSetIter& s);
  double Sigma149635176(KX_StringSetIter& b);
  double Sigma149636376(KX_StringSetIter& x);
  double Sigma149638336(KX_StringSetIter& x);
  double Sigma149639616(KX_StringSetIter& x);
  double Sigma149640496(KX_StringSetIter& x);
  double Sigma149641696(KX_StringSetIter& k);
  double Sigma149642576(KX_StringSetIter& k);
  double Sigma149645856(KX_StringSetIter& k);
  double Sigma149646856(KX_StringSetIter& k);
  double Sigma149648496(KX_StringSetIter& k);
  double Sigma149649896();
  double Sigma149650416();
  double Sigma149650456();
  double Sigma149651656();
  double Sigma149651776();
  double Sigma149653336();
  double Sigma149653576();
  double Sigma149654056();
  double Sigma149656256(KX_StringSetIter& c);
  double Sigma149656856(KX_StringSetIter& c);
  double Sigma149658376(KX_StringSetIter& c);
  double Sigma149660976(KX_StringSetIter& c);
  double Sigma149661896(KX_StringSetIter& c);
  double Sigma149663096(KX_StringSetIter& c);
  double Sigma149664056(KX_StringSetIter& c);
  double Sigma149667256(KX_StringSetIter& c);
  double Sigma149668976(KX_StringSetIter& c);
  double Sigma149670376(KX_StringSetIter& c);
  double Sigma149671896(KX_StringSetIter& c);
  double Sigma149673096(KX_StringSetIter& c);
  double Sigma149676376(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149677376(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149678776(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149680496(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149681776(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149682936(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149684136(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149686976(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149687776(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149689856(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149691856(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149730104(KX_IntegerSetIter& j, KX_StringSetIter& u);
  double Sigma149731664(KX_IntegerSetIter& j, KX_StringSetIter& u);
  double Sigma149733504(KX_IntegerSetIter& j, KX_StringSetIter& u);
  double Sigma149737344(KX_IntegerSetIter& j, KX_StringSetIter& u);
  double Sigma149739304(KX_IntegerSetIter& j, KX_StringSetIter& u);
  double Sigma149740384(KX_IntegerSetIter& j, KX_StringSetIter& u, KX_StringSetIter& r, KX_StringSetIter& i,
                        KX_StringSetIter& t, KX_StringSetIter& P);
  double Sigma149740584(KX_IntegerSetIter& j, KX_StringSetIter& u, KX_StringSetIter& r, KX_StringSetIter& i,
                        KX_StringSetIter& t, KX_StringSetIter& P);
  double Sigma149742064(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149743224(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149744864(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149745264(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149747064(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149748664(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149749304(KX_StringSetIter& c, KX_IntegerSetIter& j);
  double Sigma149903480(KX_IntegerSetIter& j, KX_StringSetIter& u, KX_StringSetIter& r, KX_StringSetIter& i,
                        KX_StringSetIter& t, KX_StringSetIter& P);
  double Sigma149750904(KX_IntegerSetIter& j, KX_StringSetIter& c);
  double Sigma149752544(KX_IntegerSetIter& j, KX_StringSetIter& c);
  double Sigma149753504(KX_IntegerSetIter& j, KX_StringSetIter& c);
  double Sigma149754664(KX_IntegerSetIter& j, KX_StringSetIter& c);
  double Sigma149756824(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149757824(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149759704(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149761344(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149762304(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149762864(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149763464(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149764744(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149765384(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149767584(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149768944(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149770224(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149771384(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149773304(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149773864(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149776384(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149777144(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149780704(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter& P);
  double Sigma149781664(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter& P);
  double Sigma149783064(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter& P);
  double Sigma149784784(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter& P);
  double Sigma149785384(KX_IntegerSetIter& j, KX_StringSetIter& i, KX_StringSetIter& P);
  double Sigma149786304(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter& P);
  double Sigma149788504(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149790264(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149791544(KX_IntegerSetIter& j, KX_StringSetIter& k);
  double Sigma149793544(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149807824();
  double Sigma149808240();
  double Sigma149850128(KX_IntegerSetIter& j, KX_StringSetIter& i);
  double Sigma149870280(KX_IntegerSetIter& j);
  double Sigma149872400(KX_IntegerSetIter& j);
  double Sigma149874040(KX_IntegerSetIter& j);
  double Sigma149876040(KX_IntegerSetIter& j);
  double Sigma149876680(KX_IntegerSetIter& j);
  double Sigma149879160(KX_IntegerSetIter& j);
  double Sigma149881320(KX_IntegerSetIter& j);
  double Sigma149883920(KX_IntegerSetIter& j);
  double Sigma149883960(KX_IntegerSetIter& j);
  double Sigma149885560(KX_IntegerSetIter& j);
  double Sigma149887640(KX_IntegerSetIter& j);
  double Sigma149889000(KX_IntegerSetIter& j);
  double Sigma149889840(KX_IntegerSetIter& j);
  double Sigma149892160(KX_IntegerSetIter& j);
  double Sigma149892400(KX_IntegerSetIter& j);
  double Sigma149895400(KX_IntegerSetIter& j);
  double Sigma149897400(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149899920(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149902840(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149905040(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149906200(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149909600(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149910840(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149911320(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149912920(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149913800(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149915640(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149917440(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149919560(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149920440(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149921760(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149923560(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149925800(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149928560(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149931400(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149932400(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149932600(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149933040(KX_IntegerSetIter& j, KX_StringSetIter& P);
  double Sigma149978688(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149980888(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149983448(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149984968(KX_IntegerSetIter& j, KX_StringSetIter& t);
  double Sigma149986688(KX_IntegerSetIter& j, KX_StringSetIter& t);

 private:
  void ReportSitesBeyondScheme(KX_ZNGLOBAL& zn);
  void RateConstants(kx::EqnSink& s, const kx::ZnSets& z);
  void ComponentRates(kx::EqnSink& s, const kx::ZnRuns& run);
  void SiteTotalsAndCatalysts(kx::EqnSink& s, const kx::ZnRuns& run);
  void ChainMoments(kx::EqnSink& s, const kx::ZnRuns& run);
  void SiteAttributes(kx::EqnSink& s, const kx::ZnRuns& run, int j);
  void ReportSiteStatementsLeftOut(kx::EqnSink& s, const kx::ZnSets& z);
  void TerminalDoubleBonds(kx::EqnSink& s, const kx::ZnRuns& run);
  // The value of the sum that build(runs) makes, from the current values.
  template <class Build>
  double SumValue(Build build);
  KX_FRAME_FIELDS
};
