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

// The members, in registration order.
// clang-format off
#define KX_USERREACTION_MEMBERS(x)                                                                                    \
  x(Global, KX_REALPARAMETER, P_STD)                                                                                  \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                  \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                  \
  x(Global, KX_REALPARAMETER, T_STD)                                                                                  \
  x(Global, KX_REALPARAMETER, UCF1)                                                                                   \
  x(Member, KX_External<KX_HOLDUP_MOL_LIQ>, ML)                                                                       \
  x(Member, KX_External<KX_HOLDUP_MOL_VAP>, MV)                                                                       \
  x(Member, KX_External<KX_MOLWEIGHT>, MWL)                                                                           \
  x(Member, KX_External<KX_MOLWEIGHT>, MWV)                                                                           \
  x(Member, KX_External<KX_DENS_MOL_LIQ>, RHOL)                                                                       \
  x(Member, KX_External<KX_DENS_MOL_VAP>, RHOV)                                                                       \
  x(Member, KX_INTEGERPARAMETER, UOM)                                                                                 \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                                           \
  x(Member, KX_INTEGERSET, REACTIONS)                                                                                 \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                             \
  x(Member, KX_STRINGPARAMETER, RXID, "Quillon Plus block reaction ID")                                               \
  x(Member, KX_MODELTYPE_USERREACTION, MODTYPE, "Model type")                                                         \
  x(Member, KX_RPHASETYP_USERREACTION, NRTY, "Reactor phase type")                                                    \
  x(Array, KX_ARRAY_I<KX_RPHASEVAL>, RPHASE, (REACTIONS), "Reaction phase")                                           \
  x(Array, KX_ARRAY_I<KX_YESNO>, USERHOR, (REACTIONS), "Heat of reaction defined by user")                            \
  x(Member, KX_INTEGERPARAMETER, INTWRK, "Size of reaction integer work space")                                       \
  x(Member, KX_INTEGERPARAMETER, RELWRK, "Size of reaction real work space")                                          \
  x(Member, KX_INTEGERPARAMETER, USERV, "Size of user value work space")                                              \
  x(Member, KX_INTEGERPARAMETER, INTWORK, "Size of block reaction integer work space")                                \
  x(Member, KX_INTEGERPARAMETER, RELWORK, "Size of block reaction real work space")                                   \
  x(Member, KX_INTEGERPARAMETER, NINT, "Vector size of reaction integer value")                                       \
  x(Member, KX_INTEGERPARAMETER, NREL, "Vector size of reaction real values")                                         \
  x(Member, KX_INTEGERPARAMETER, NBINT, "Vector size of block reaction integer value")                                \
  x(Member, KX_INTEGERPARAMETER, NBREL, "Vector size of block reaction real value")                                   \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Process Phase type")                                                   \
  x(Member, KX_INTEGERPARAMETER, IVALIDPHASES, "Integer flag for process phase type")                                 \
  x(Member, KX_LOGICALPARAMETER, DOFLASH, "True to get additional flash(closed flash), False to skip the flash(open flash)") \
  x(Member, KX_COOLTYPEOPT_USERREACTION, CTYPE, "Tubrex Cooling type")                                                \
  x(Member, KX_INTEGERPARAMETER, NCTYPE, "Tubrex cooling type value")                                                 \
  x(Member, KX_INTEGERPARAMETER, STAGENUMBER, "Strandel Stage number")                                                \
  x(Member, KX_HOLDUPBASIS_USERREACTION, DISTI_IHLBAS, "Basis for liquid holdup specification")                       \
  x(Member, KX_HOLDUPBASIS_USERREACTION, DISTI_IHVBAS, "Basis for vapor holdup specification")                        \
  x(Array, KX_ARRAY_SI<KX_POS_LARGE>, CONC, (*ComponentList, REACTIONS))                                              \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATE, (*ComponentList), "Component reaction rates")                              \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DBLKREAL, "Block real values")                                               \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DBLKINT, "Block integer values")                                             \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DRINT, "Reactions integer values")                                           \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DRREAL, "Reactions real values")                                             \
  x(Member, KX_FLOW_MOL, F)                                                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                                                         \
  x(Member, KX_PRESSURE, P)                                                                                           \
  x(Member, KX_TEMPERATURE, T)                                                                                        \
  x(Member, KX_VOLUME, V)                                                                                             \
  x(Member, KX_VOLUME, VL)                                                                                            \
  x(Member, KX_VOLUME, VV)                                                                                            \
  x(Member, KX_FRACTION, BETA)                                                                                        \
  x(Member, KX_FRACTION, LF)                                                                                          \
  x(Member, KX_FRACTION, VF)                                                                                          \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Component stoichiometric coefficient")         \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL_>, RATEU, (REACTIONS), "Reaction rates")                                            \
  x(Member, KX_NOTYPE, PROPCALC)                                                                                      \
  x(Member, KX_FRACTION, V_REAC_FR, "Fraction of reaction volume")                                                    \
  x(Member, KX_LENGTH, L, "Reactor length")                                                                           \
  x(Member, KX_LENGTH, EL, "Reactor element length")                                                                  \
  x(Member, KX_LENGTH, XCURR, "Actual distance")                                                                      \
  x(Member, KX_LENGTH, DIAM, "Reactor diameter")                                                                      \
  x(Member, KX_CONSTANT, NTUBE)                                                                                       \
  x(Member, KX_FRACTION, VOIDAGE, "Reactor Bed Voidage")                                                              \
  x(Member, KX_DENS_MASS, RHOM_CAT, "Catalyst Mass Density")                                                          \
  x(Member, KX_TEMPERATURE, TCOOL, "Coolant Temperature")                                                             \
  x(Member, KX_REALVARIABLE, DISTR_TIMLIQ, "Liquid residence time in stage (hr)")                                     \
  x(Member, KX_REALVARIABLE, DISTR_TIMVAP, "Vapor residence time in stage (hr)")                                      \
  x(Member, KX_REALVARIABLE, DISTR_HLDLIQ, "Liquid holdup in stage (units depend on DISTI_IHLBAS)")                   \
  x(Member, KX_REALVARIABLE, DISTR_HLDVAP, "Vapor holdup in stage (units depend on DISTI_IHVBAS)")                    \
  x(Member, KX_RATIO_, VAPHOLDRAT)                                                                                    \
  x(Member, KX_RATIO_, LIQHOLDRAT)                                                                                    \
  x(Member, KX_YESNO, ISEXPORTEDSSMODEL, "Is this an exported steady state model?")                                   \
  x(Member, KX_INTEGERPARAMETER, KBASE)                                                                               \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QHR, (REACTIONS), "Heat of reaction")                                             \
  x(Member, KX_ENTHFLOW, QTOT, "Duty from heats of reaction")                                                         \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QH, (REACTIONS))                                                                  \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, QPROP, (REACTIONS))                                                               \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HL, (*ComponentList))                                                             \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, HV, (*ComponentList))
// clang-format on

class KX_USERREACTION : public KX_GENERICMODEL {
  KX_FRAME(KX_USERREACTION, KX_GENERICMODEL)
 public:
  // Stoichiometric sums of the vapour and of the liquid enthalpies of
  // reaction i ("KX_Eqn20", "KX_Eqn21").
  double Sigma255519336(KX_IntegerSetIter& i);
  double Sigma255520536(KX_IntegerSetIter& i);
  // The duty: sum over the reactions of QH RATEU ("KX_Eqn25").
  double Sigma255520816();
  // The sum of the component rates ("KX_Eqn17"); the iterator is not read.
  double Sigma256081224(KX_IntegerSetIter& i);

 private:
  // The runs those functions evaluate, as the equations send them: the
  // component rates, the stoichiometric sum of the enthalpies h (HV or HL)
  // of reaction n, the duty.
  kx::Ex ComponentRates(kx::EqnSink& s);
  kx::Ex ReactionEnthalpy(kx::EqnSink& s, decltype(HL)& h, int n);
  kx::Ex Duty(kx::EqnSink& s);
  KX_FRAME_FIELDS
};
