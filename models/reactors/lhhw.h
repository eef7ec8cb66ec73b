// Langmuir-Hinshelwood-Hougen-Watson kinetics of NR reactions: each
// reaction's rate from a kinetic factor (Arrhenius, optionally referred to a
// reference temperature), a driving force of two power-law terms with
// temperature-dependent constants and an adsorption expression of NTERMS(r)
// terms, raised to ADS_POW(r):
//
//   RATEL(r) = HR_TO_S V(r) k(r) (KDRFOR1 F1 - KDRFOR2 F2) / max(1, A(r)^ADS_POW(r))
//
// the component rates through the stoichiometric coefficients, the heats of
// reaction (from the component list's standard enthalpies when KBASE is 1)
// and the duty they release. The scales DRVSCALE, ADSSCALE and KADTERMSCALE
// only condition DRFORC and ADEXPRESS (1 except on a partial-pressure basis).
//
// The holder ties T, P, MWS and, per reaction, Z, RHO, V and MW to its own
// values and reads RATE and QTOT. Units: T in C (kelvin through C_TO_K), P in
// bar, rates kmol/hr, activation energies GJ/kmol, enthalpies GJ/kmol, duty
// GJ/hr.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in registration order. Each internal index set is registered
// just before its array.
// clang-format off
#define KX_LHHW_MEMBERS(x)                                                                                \
  x(Global, KX_REALPARAMETER, BAR_TO_N_M2)                                                                \
  x(Global, KX_REALPARAMETER, C_TO_K)                                                                     \
  x(Global, KX_REALPARAMETER, HR_TO_S)                                                                    \
  x(Global, KX_REALPARAMETER, KMOLE_TO_MOLE)                                                              \
  x(Global, KX_REALPARAMETER, P_STD)                                                                      \
  x(Global, KX_REALPARAMETER, R) /* kJ/(kmol K) */                                                        \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                      \
  x(Global, KX_REALPARAMETER, T_STD)                                                                      \
  x(Global, KX_STRINGPARAMETER, WATERID)                                                                  \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                               \
  x(Member, KX_INTEGERPARAMETER, NTERM)                                                                   \
  x(Member, KX_INTEGERSET, REACTIONS)                                                                     \
  x(Array, KX_ARRAY_I<KX_INTEGERPARAMETER>, NTERMS, (REACTIONS), "Number of reaction terms")              \
  x(Member, KX_INTEGERSET, NOTERMS)                                                                       \
  x(Array, KX_ARRAY_I<KX_CBASEVAL>, CBASIS, (REACTIONS), "Reaction concentration Basis")                  \
  x(Array, KX_ARRAY_I<KX_RPHASEVAL>, RPHASE, (REACTIONS), "Reaction phase")                               \
  x(Array, KX_ARRAY_I<KX_YESNO>, TOTERM, (REACTIONS), "Reference temperature switch")                     \
  x(Array, KX_ARRAY_I<KX_YESNO>, USERHOR, (REACTIONS), "Heat of reaction defined by user")                \
  x(Member, KX_REALPARAMETER, RTOL)                                                                       \
  x(Array, KX_ARRAY_I<KX_ENERGY_ACT>, ACT_ENERGY, (REACTIONS), "Activation energy")                       \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, PRE_EXP, (REACTIONS), "Pre-exponent")                                   \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Stoichiometric coefficient")       \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, TEMP_EXP, (REACTIONS), "Temperature exponent")                        \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, TO, (REACTIONS), "Reference temperature")                          \
  x(Member, KX_INTEGERSET, KX_KAD_SET3)                                                                   \
  x(Array, KX_ARRAY_III<KX_NOTYPE>, KAD, (REACTIONS, NOTERMS, KX_KAD_SET3), "Adsorption constant")        \
  x(IndexedSecond, KX_ARRAY_II<KX_NOTYPE>, KDR1, (REACTIONS), "Driving force 1 constant")                 \
  x(IndexedSecond, KX_ARRAY_II<KX_NOTYPE>, KDR2, (REACTIONS), "Driving force 2 constant")                 \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, KDR1_SCALE, (REACTIONS))                                          \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, KDR2_SCALE, (REACTIONS))                                          \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, ADS_POW, (REACTIONS), "Adsorption power")                             \
  x(Array, KX_ARRAY_SII<KX_NOTYPE>, AD_EXP, (*ComponentList, REACTIONS, NOTERMS), "Adsorption exponent")  \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, DR_EXP1, (*ComponentList, REACTIONS), "Driving force 1 exponent")      \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, DR_EXP2, (*ComponentList, REACTIONS), "Driving force 2 exponent")      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATE, (*ComponentList), "Component reaction rates")                  \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CONC, (*ComponentList, REACTIONS))                                  \
  x(Array, KX_ARRAY_II<KX_NOTYPE>, KADTERM, (REACTIONS, NOTERMS))                                         \
  x(Array, KX_ARRAY_II<KX_NOTYPE>, KADTERM1, (REACTIONS, NOTERMS))                                        \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, KDRFOR1, (REACTIONS))                                                   \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, KDRFOR2, (REACTIONS))                                                   \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, ADEXPRESS, (REACTIONS))                                                 \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, DRFORC, (REACTIONS))                                                    \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_>, RATEL, (REACTIONS))                                                  \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, Z, (*ComponentList, REACTIONS))                                  \
  x(Member, KX_PRESSURE, P)                                                                               \
  x(Member, KX_TEMPERATURE, T)                                                                            \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO, (REACTIONS))                                                     \
  x(Array, KX_ARRAY_I<KX_VOLUME>, V, (REACTIONS))                                                         \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                               \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW, (REACTIONS))                                                     \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QH, (REACTIONS))                                                      \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QHR, (REACTIONS), "Heat of reaction")                                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QPROP, (REACTIONS))                                                   \
  x(Member, KX_ENTHFLOW, QTOT, "Duty from heats of reaction")                                             \
  x(Member, KX_INTEGERPARAMETER, KBASE)                                                                   \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HL, (*ComponentList))                                                 \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HV, (*ComponentList))                                                 \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, DRVSCALE, (REACTIONS), "Scaling factor for driving force")        \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, ADSSCALE, (REACTIONS), "Scaling factor for the adsorption expression") \
  x(Array, KX_ARRAY_II<KX_REALVARIABLE>, KADTERMSCALE, (REACTIONS, NOTERMS), "Scaling factor for kadterm")
// clang-format on

class KX_LHHW : public KX_GENERICMODEL {
  KX_FRAME(KX_LHHW, KX_GENERICMODEL)
 public:
  // Products over the components (the factor at 0-based position n left
  // out; -1 none): BAR_TO_N_M2 ^ AD_EXP(c, r, t); (CONC + RTOL) ^ AD_EXP(c,
  // r, t); (CONC + RTOL) ^ DR_EXP1(c, r); (CONC + RTOL) ^ DR_EXP2(c, r).
  double Prod141272056(KX_IntegerSetIter& r, KX_IntegerSetIter& t, int n);
  double Prod255509536(KX_IntegerSetIter& r, KX_IntegerSetIter& t, int n);
  double Prod255511296(KX_IntegerSetIter& r, int n);
  double Prod255511336(KX_IntegerSetIter& r, int n);
  // Sum over c of DR_EXP1(c, r).
  double Sigma141268256(KX_IntegerSetIter& r);
  // The adsorption sums of reaction r over its terms: of KADTERMSCALE times
  // Prod141272056, and of KADTERM times Prod255509536.
  double Sigma141272936(KX_IntegerSetIter& r);
  double Sigma255508896(KX_IntegerSetIter& r);
  // Net generation of component c: sum over r of COEF RATEL.
  double Sigma255515096(KX_StringSetIter& c);
  // Stoichiometric sums of the liquid and of the vapour enthalpies of r.
  double Sigma255515216(KX_IntegerSetIter& r);
  double Sigma255516176(KX_IntegerSetIter& r);
  // The duty: sum over r of QH RATEL.
  double Sigma255516496();

 private:
  // The runs of the equations, built for the sink s, which reads the sets:
  // the factors (CONC + RTOL) ^ exponent(c) of reaction n given to add one
  // by one, their products over AD_EXP of term t and over a driving force's
  // exponents, the adsorption sum over n's terms, the generation of
  // component c, the heat of reaction n from the standard enthalpies h and
  // the duty released.
  template <class Exponent, class Add>
  void ConcentrationFactors(kx::EqnSink& s, Exponent exponent, int n, Add add);
  kx::Ex AdsorptionProduct(kx::EqnSink& s, int n, int t);
  kx::Ex ForceProduct(kx::EqnSink& s, KX_ARRAY_SI<KX_NOTYPE>& exponents, int n);
  kx::Ex AdsorptionSum(kx::EqnSink& s, int n, int terms);
  kx::Ex Generation(kx::EqnSink& s, const char* c);
  kx::Ex StandardHeat(kx::EqnSink& s, KX_ARRAY_S<KX_ENTH_MOL>& h, int n);
  kx::Ex ReleasedDuty(kx::EqnSink& s);
  // The product of the factors of reaction r (over AD_EXP of term t when
  // exponents is null), the one at position n left out (-1: none).
  double ConcentrationProduct(KX_ARRAY_SI<KX_NOTYPE>* exponents, int r, int t, int n);

  KX_FRAME_FIELDS
};
