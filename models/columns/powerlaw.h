// Power-law kinetics of a column stage's reactions. For NR reactions over the
// component list: the concentration of every component on each reaction's
// basis (eight bases, two with liquid activity coefficients), the rate of
// each reaction (pre-exponential factor, Arrhenius term and temperature power,
// absolute or relative to a reference temperature, times the concentrations
// raised to their exponents), the net generation of every component, the
// heats of reaction and the duty they release.
//
// The stage ties T, P, MWS and, per reaction, Z, MW, RHO and V to its own
// values and uses RATE in its balances. Units: T in C (kelvin through
// C_TO_K), P in bar, rates in kmol/hr, activation energies in GJ/kmol,
// enthalpies in GJ/kmol, duty in GJ/hr.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_POWERLAW_MEMBERS(x)                                                                      \
  x(Global, KX_REALPARAMETER, BAR_TO_N_M2)                                                          \
  x(Global, KX_REALPARAMETER, C_TO_K)                                                               \
  x(Global, KX_REALPARAMETER, HR_TO_S)                                                              \
  x(Global, KX_REALPARAMETER, KMOLE_TO_MOLE)                                                        \
  x(Global, KX_REALPARAMETER, P_STD)                                                                \
  x(Global, KX_REALPARAMETER, R) /* kJ/(kmol K) */                                                  \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                \
  x(Global, KX_REALPARAMETER, T_STD)                                                                \
  x(Global, KX_STRINGPARAMETER, WATERID)                                                            \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                         \
  x(Member, KX_INTEGERSET, REACTIONS)                                                               \
  x(Array, KX_ARRAY_I<KX_CBASEVAL>, CBASIS, (REACTIONS), "Reaction concentration basis")            \
  x(Array, KX_ARRAY_I<KX_RPHASEVAL>, RPHASE, (REACTIONS), "Reaction phase")                         \
  x(Array, KX_ARRAY_I<KX_YESNO>, TOTERM, (REACTIONS), "Reference temperature switch")               \
  x(Array, KX_ARRAY_I<KX_YESNO>, USERHOR, (REACTIONS), "Heat of reaction defined by user")          \
  x(Member, KX_REALPARAMETER, RTOL)                                                                 \
  x(Array, KX_ARRAY_I<KX_ENERGY_ACT>, ACT_ENERGY, (REACTIONS), "Activation energy")                 \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, PRE_EXP, (REACTIONS), "Pre-exponential factor")                   \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Stoichiometric coefficient") \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, TEMP_EXP, (REACTIONS), "Temperature exponent")                  \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, TO, (REACTIONS), "Reference temperature")                    \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, EXPONENT, (*ComponentList, REACTIONS), "Exponent")               \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATE, (*ComponentList), "Reaction rate")                       \
  x(Array, KX_ARRAY_SI<KX_MOLEFRACTION>, Z, (*ComponentList, REACTIONS))                            \
  x(Member, KX_PRESSURE, P)                                                                         \
  x(Member, KX_TEMPERATURE, T)                                                                      \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CONC, (*ComponentList, REACTIONS))                            \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CONCA, (*ComponentList, REACTIONS))                           \
  x(Array, KX_ARRAY_SI<KX_ACT_COEFF_LIQ>, GAMMA, (*ComponentList, REACTIONS))                       \
  x(Array, KX_ARRAY_I<KX_DENS_MOL>, RHO, (REACTIONS))                                               \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_>, RATEP, (REACTIONS))                                            \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, V, (REACTIONS))                                                   \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                         \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW, (REACTIONS))                                               \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QH, (REACTIONS))                                                \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QHR, (REACTIONS), "Heat of reaction")                           \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QPROP, (REACTIONS))                                             \
  x(Member, KX_ENTHFLOW, QTOT, "Duty from heats of reaction")                                       \
  x(Member, KX_INTEGERPARAMETER, KBASE)                                                             \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HL, (*ComponentList))                                           \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HV, (*ComponentList))
// clang-format on

class KX_POWERLAW : public KX_GENERICMODEL {
  KX_FRAME(KX_POWERLAW, KX_GENERICMODEL)
 public:
  // The product of the rate of reaction i ("KX_Eqn12" and "KX_Eqn13"): over
  // the components, max(CONCA, 1e-35) ^ EXPONENT, leaving out the factor at
  // 0-based position n (none for a negative n).
  double Prod255500056(KX_IntegerSetIter& i, int n);
  double Prod255502056(KX_IntegerSetIter& i, int n);
  // Net generation of component c: sum over the reactions of RATEP COEF.
  double Sigma255503216(KX_StringSetIter& c);
  // Stoichiometric sums of the vapour and of the liquid enthalpies of reaction i.
  double Sigma255503336(KX_IntegerSetIter& i);
  double Sigma255503656(KX_IntegerSetIter& i);
  // The duty: sum over the reactions of QH RATEP.
  double Sigma255504056();

 private:
  // The runs those functions evaluate, as the equations send them: the
  // product of reaction n's rate, the generation of component c, the
  // stoichiometric sum of the enthalpies h (HV or HL) of reaction n, the duty.
  kx::Ex RateProduct(kx::EqnSink& s, int n);
  kx::Ex Generation(kx::EqnSink& s, const char* c);
  kx::Ex ReactionEnthalpy(kx::EqnSink& s, decltype(HL)& h, int n);
  kx::Ex Duty(kx::EqnSink& s);
  KX_FRAME_FIELDS
};
