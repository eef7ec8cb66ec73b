// User kinetics: everything a user-written reaction-rate routine needs
// (reaction count, work-space sizes, user integer and real vectors, the
// state of the reacting phase, the geometry of a plug-flow element, holdup
// bases) and the results (component and reaction rates, heats of reaction,
// duty). MODTYPE selects the block convention the routine follows:
// "STRANDEL" (a column stage), "VESSIX" (a stirred tank) or "TUBREX" (a
// plug-flow element). The rates come from the routine, called as a procedure.
//
// A column stage holds the type as the element of an array: it sets MODTYPE,
// BLOCKID, STAGENUMBER and NRTY, and the external members ML, MV, MWL, MWV,
// RHOL and RHOV stand for the stage's own holdups, molecular weights and
// molar densities.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// Block convention of the user routine.
KX_OPTION_TYPE(KX_MODELTYPE_USERREACTION, KX_STRINGPARAMETER, "VESSIX", "STRANDEL\"VESSIX\"TUBREX\"")
// Cooling of a plug-flow reactor (handed to the routine as NCTYPE).
KX_OPTION_TYPE(KX_COOLTYPEOPT_USERREACTION, KX_STRINGPARAMETER, "Adiabatic",
               "Adiabatic\"Co-Cool\"Counter-Cool\"TCool-Spec\"")
// Basis of a holdup handed to the routine: 1 volume, 2 mass, 3 moles.
KX_INTEGER_OPTION_TYPE(KX_HOLDUPBASIS_USERREACTION, "1\":3\"", KX_INTEGER_OPTION_DEFAULT(1))
// Reactor phase code handed to the routine; no default of its own.
KX_INTEGER_OPTION_TYPE(KX_RPHASETYP_USERREACTION, "1\":3\"")

class KX_USERREACTION : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_USERREACTION, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> P_STD;
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> T_STD;
  KX_Global<KX_REALPARAMETER> UCF1;
  KX_External<KX_HOLDUP_MOL_LIQ> ML;
  KX_External<KX_HOLDUP_MOL_VAP> MV;
  KX_External<KX_MOLWEIGHT> MWL;
  KX_External<KX_MOLWEIGHT> MWV;
  KX_External<KX_DENS_MOL_LIQ> RHOL;
  KX_External<KX_DENS_MOL_VAP> RHOV;
  KX_INTEGERPARAMETER UOM{true};
  KX_INTEGERPARAMETER NR{true};
  KX_INTEGERSET REACTIONS;
  KX_STRINGPARAMETER BLOCKID{true};
  KX_STRINGPARAMETER RXID{true};
  KX_MODELTYPE_USERREACTION MODTYPE{true};
  KX_RPHASETYP_USERREACTION NRTY{true};
  KX_ARRAY_I<KX_RPHASEVAL> RPHASE;
  KX_ARRAY_I<KX_YESNO> USERHOR;
  KX_INTEGERPARAMETER INTWRK{true};
  KX_INTEGERPARAMETER RELWRK{true};
  KX_INTEGERPARAMETER USERV{true};
  KX_INTEGERPARAMETER INTWORK{true};
  KX_INTEGERPARAMETER RELWORK{true};
  KX_INTEGERPARAMETER NINT{true};
  KX_INTEGERPARAMETER NREL{true};
  KX_INTEGERPARAMETER NBINT{true};
  KX_INTEGERPARAMETER NBREL{true};
  KX_VALIDFWPHASETYPE VALIDPHASES{true};
  KX_INTEGERPARAMETER IVALIDPHASES{true};
  KX_LOGICALPARAMETER DOFLASH{true};
  KX_COOLTYPEOPT_USERREACTION CTYPE{true};
  KX_INTEGERPARAMETER NCTYPE{true};
  KX_INTEGERPARAMETER STAGENUMBER{true};
  KX_HOLDUPBASIS_USERREACTION DISTI_IHLBAS{true};
  KX_HOLDUPBASIS_USERREACTION DISTI_IHVBAS{true};
  KX_ARRAY_SI<KX_POS_LARGE> CONC;
  KX_ARRAY_S<KX_FLOW_MOL_> RATE;
  KX_ARRAY_I<KX_NOTYPE> DBLKREAL;
  KX_INTEGERSET KX_DBLKREAL_SET1;
  KX_ARRAY_I<KX_NOTYPE> DBLKINT;
  KX_INTEGERSET KX_DBLKINT_SET1;
  KX_ARRAY_I<KX_NOTYPE> DRINT;
  KX_INTEGERSET KX_DRINT_SET1;
  KX_ARRAY_I<KX_NOTYPE> DRREAL;
  KX_INTEGERSET KX_DRREAL_SET1;
  KX_FLOW_MOL F{true};
  KX_ARRAY_S<KX_MOLEFRACTION> Z;
  KX_ARRAY_S<KX_MOLEFRACTION> Y;
  KX_ARRAY_S<KX_MOLEFRACTION> X;
  KX_ARRAY_S<KX_MOLEFRACTION> X1;
  KX_ARRAY_S<KX_MOLEFRACTION> X2;
  KX_PRESSURE P{true};
  KX_TEMPERATURE T{true};
  KX_VOLUME V{true};
  KX_VOLUME VL{true};
  KX_VOLUME VV{true};
  KX_FRACTION BETA{true};
  KX_FRACTION LF{true};
  KX_FRACTION VF{true};
  KX_ARRAY_SI<KX_NOTYPE> COEF;
  KX_ARRAY_I<KX_FLOW_MOL_> RATEU;
  KX_NOTYPE PROPCALC{true};
  KX_FRACTION V_REAC_FR{true};
  KX_LENGTH L{true};
  KX_LENGTH EL{true};
  KX_LENGTH XCURR{true};
  KX_LENGTH DIAM{true};
  KX_CONSTANT NTUBE{true};
  KX_FRACTION VOIDAGE{true};
  KX_DENS_MASS RHOM_CAT{true};
  KX_TEMPERATURE TCOOL{true};
  KX_REALVARIABLE DISTR_TIMLIQ{true};
  KX_REALVARIABLE DISTR_TIMVAP{true};
  KX_REALVARIABLE DISTR_HLDLIQ{true};
  KX_REALVARIABLE DISTR_HLDVAP{true};
  KX_RATIO_ VAPHOLDRAT{true};
  KX_RATIO_ LIQHOLDRAT{true};
  KX_YESNO ISEXPORTEDSSMODEL{true};
  KX_INTEGERPARAMETER KBASE{true};
  KX_ARRAY_I<KX_ENTH_MOL> QHR;
  KX_ENTHFLOW QTOT{true};
  KX_ARRAY_I<KX_ENTH_MOL> QH;
  KX_ARRAY_I<KX_ENTH_MOL> QPROP;
  KX_ARRAY_S<KX_ENTH_MOL> HL;
  KX_ARRAY_S<KX_ENTH_MOL> HV;

  // Stoichiometric sums of the vapour and of the liquid enthalpies of
  // reaction i ("KX_Eqn20", "KX_Eqn21").
  double Sigma255519336(KX_IntegerSetIter& i);
  double Sigma255520536(KX_IntegerSetIter& i);
  // The duty: sum over the reactions of QH RATEU ("KX_Eqn25").
  double Sigma255520816();
  // The sum of the component rates ("KX_Eqn17"); the iterator is not read.
  double Sigma256081224(KX_IntegerSetIter& i);
  KX_FRAME_FIELDS
};
