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

class KX_POWERLAW : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_POWERLAW, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> BAR_TO_N_M2;
  KX_Global<KX_REALPARAMETER> C_TO_K;
  KX_Global<KX_REALPARAMETER> HR_TO_S;
  KX_Global<KX_REALPARAMETER> KMOLE_TO_MOLE;
  KX_Global<KX_REALPARAMETER> P_STD;
  KX_Global<KX_REALPARAMETER> R;  // kJ/(kmol K)
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> T_STD;
  KX_Global<KX_STRINGPARAMETER> WATERID;
  KX_INTEGERPARAMETER NR{true};
  KX_INTEGERSET REACTIONS;
  KX_ARRAY_I<KX_CBASEVAL> CBASIS;
  KX_ARRAY_I<KX_RPHASEVAL> RPHASE;
  KX_ARRAY_I<KX_YESNO> TOTERM;
  KX_ARRAY_I<KX_YESNO> USERHOR;
  KX_REALPARAMETER RTOL{true};
  KX_ARRAY_I<KX_ENERGY_ACT> ACT_ENERGY;
  KX_ARRAY_I<KX_NOTYPE> PRE_EXP;
  KX_ARRAY_SI<KX_NOTYPE> COEF;
  KX_ARRAY_I<KX_CONSTANT> TEMP_EXP;
  KX_ARRAY_I<KX_TEMPERATURE> TO;
  KX_ARRAY_SI<KX_NOTYPE> EXPONENT;
  KX_ARRAY_S<KX_FLOW_MOL_> RATE;
  KX_ARRAY_SI<KX_MOLEFRACTION> Z;
  KX_PRESSURE P{true};
  KX_TEMPERATURE T{true};
  KX_ARRAY_SI<KX_POS_LARGE> CONC;
  KX_ARRAY_SI<KX_POS_LARGE> CONCA;
  KX_ARRAY_SI<KX_ACT_COEFF_LIQ> GAMMA;
  KX_ARRAY_I<KX_DENS_MOL> RHO;
  KX_ARRAY_I<KX_FLOW_MOL_> RATEP;
  KX_ARRAY_I<KX_NOTYPE> V;
  KX_ARRAY_S<KX_MOLWEIGHT> MWS;
  KX_ARRAY_I<KX_MOLWEIGHT> MW;
  KX_ARRAY_I<KX_ENTH_MOL> QH;
  KX_ARRAY_I<KX_ENTH_MOL> QHR;
  KX_ARRAY_I<KX_ENTH_MOL> QPROP;
  KX_ENTHFLOW QTOT{true};
  KX_INTEGERPARAMETER KBASE{true};
  KX_ARRAY_S<KX_ENTH_MOL> HL;
  KX_ARRAY_S<KX_ENTH_MOL> HV;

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
  KX_FRAME_FIELDS
};
