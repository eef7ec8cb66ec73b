// The fluid vessel reactor: a vessel that receives the feeds of the inlet
// mixer it derives from, holds vapour and one or two liquids (no solids, no
// electrolytes), exchanges heat with a medium or with heat streams, and gives
// its outlet state as variables (F_OUT, Z_OUT, H_OUT, P, T and the phase
// flows), which a containing or derived model or the flowsheet reads. RTYPE
// chooses a stirred tank ("CSTR": component, phase and energy holdups,
// vessel geometry and level), plug flow ("PFR": the feed delayed by the
// residence time) or no holdup at all ("Instantaneous").
//
// The mixer's equations are "KX_Eqn1" to "KX_Eqn9"; the reactor's go on from
// "KX_Eqn10" in the eight groups after the mixer's four. Units: flows
// kmol/hr, enthalpies GJ/kmol, duties GJ/hr, holdups kmol, energy GJ,
// pressures bar, volumes m3, temperatures C, TAU in hours; TIMESCALER
// seconds per model time unit.
#pragma once
#include "models/reactors/inletmixerfwd.h"

// The reactor type: stirred tank, no holdup, or plug flow.
KX_OPTION_TYPE(KX_REACTORTYPE_REACTORBASE, KX_STRINGPARAMETER, "Instantaneous", "CSTR\"Instantaneous\"PFR\"")

// The members after the mixer's, in registration order.
// clang-format off
#define KX_REACTORBASE_MEMBERS(x)                                                                          \
  x(Global, KX_REALPARAMETER, DEL_PL)                                                                      \
  x(Global, KX_REALPARAMETER, DEL_PU)                                                                      \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                     \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                       \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                      \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                       \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                       \
  x(Global, KX_REALPARAMETER, PI)                                                                          \
  x(Global, KX_STRINGSET, STRAVAIL)                                                                        \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                       \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                       \
  x(Global, KX_REALPARAMETER, UCF13) /* GJ per bar m3 */                                                   \
  x(Global, KX_REALPARAMETER, UCF18) /* kJ per GJ */                                                       \
  x(Global, KX_REALPARAMETER, UCF6) /* GJ/hr per kW */                                                     \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                                      \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                            \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                    \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                              \
  x(Member, KX_REACTORTYPE_REACTORBASE, RTYPE, "Reactor type")                                             \
  x(Member, KX_VESSTYPE, VSTYPE, "Vessel type")                                                            \
  x(Member, KX_HEADTYPE, HTYPE, "Vessel head type")                                                        \
  x(Member, KX_HEATOPTTYPE, HEATOPT, "Heat transfer option")                                               \
  x(Member, KX_STRINGPARAMETER, LMTDSPEC, "LMTD flow scheme")                                              \
  x(Member, KX_INTEGERPARAMETER, UOM)                                                                      \
  x(Member, KX_REALPARAMETER, DEL_VL)                                                                      \
  x(Member, KX_REALPARAMETER, DEL_VU)                                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZTANK, (*ComponentList))                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, YIN, (*ComponentList))                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, XIN, (*ComponentList))                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1IN, (*ComponentList))                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2IN, (*ComponentList))                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZDELAY, (*ComponentList))                                          \
  x(Member, KX_TEMPERATURE, TDELAY)                                                                        \
  x(Member, KX_ENTH_MOL, HDELAY)                                                                           \
  x(Array, KX_ARRAY_S<KX_FRACTION>, AV, (*STRAVAIL))                                                       \
  x(Member, KX_TEMPERATURE, TIN)                                                                           \
  x(Member, KX_FLOW_MOL, FOUT)                                                                             \
  x(Member, KX_FLOW_MOL, F_OUT)                                                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_OUT, (*ComponentList))                                           \
  x(Member, KX_ENTH_MOL, H_OUT)                                                                            \
  x(Member, KX_FRACTION, AV_OUT)                                                                           \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUT, "Liquid flow rate")                                                   \
  x(Member, KX_FLOW_MASS, FML_OUT, "Liquid mass flow rate")                                                \
  x(Member, KX_FLOW_MOL_VAP, FV_OUT, "Vapor flow rate")                                                    \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUTR, "Specified liquid flow rate")                                        \
  x(Member, KX_FLOW_MASS, FML_OUTR, "Specified liquid mass flow rate")                                     \
  x(Member, KX_FLOW_MOL_LIQ, FL_OVERFLOW, "Liquid overflow flow rate")                                     \
  x(Member, KX_FLOW_MOL_VAP, FV_OUTR, "Specified vapor flow rate")                                         \
  x(Member, KX_FLOW_MOL_VAP, FV_OVERFLOW, "Vapor vent flow rate")                                          \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                    \
  x(Member, KX_TEMPERATURE, T, "Reactor temperature")                                                      \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                          \
  x(Member, KX_HOLDUP_MOL, M, "Total molar holdup")                                                        \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdup")                      \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                                  \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup")                                               \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                               \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup")                                                   \
  x(Member, KX_ENTHFLOW, Q, "Reactor duty")                                                                \
  x(Member, KX_ENTHFLOW, QR, "Specified Reactor duty")                                                     \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from condensing/evaporating medium")                        \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete condensation/evaporation")     \
  x(Member, KX_VOLUME, V, "Reactor volume")                                                                \
  x(Member, KX_VOLUME, V_TANK)                                                                             \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                                 \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                             \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                             \
  x(Member, KX_TEMPERATURE, T_MED, "Medium temperature")                                                   \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coeff. * area")                                    \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                           \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                         \
  x(Member, KX_TEMPERATURE, TNORM)                                                                         \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                         \
  x(Member, KX_CP_MASS, HEATCP, "Medium heat capacity")                                                    \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                      \
  x(Member, KX_MASS, MASS_MED, "Medium mass holdup")                                                       \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating/cooling medium")                            \
  x(Member, KX_DENS_MOL, RHOIN)                                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOLIN)                                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL1IN)                                                                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL2IN)                                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOVIN)                                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                              \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                  \
  x(Member, KX_ENTH_MOL_LIQ, H, "Total molar enthalpy")                                                    \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                  \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                               \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                               \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                   \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                                        \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                      \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                   \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                   \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                       \
  x(Member, KX_FRACTION, LFIN)                                                                             \
  x(Member, KX_FRACTION, LF1IN)                                                                            \
  x(Member, KX_FRACTION, LF2IN)                                                                            \
  x(Member, KX_FRACTION, VFIN)                                                                             \
  x(Member, KX_FRACTION, LF, "Liquid molar fraction")                                                      \
  x(Member, KX_FRACTION, LF1, "Liquid 1 molar fraction")                                                   \
  x(Member, KX_FRACTION, LF2, "Liquid 2 molar fraction")                                                   \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                             \
  x(Member, KX_FRACTION, VF_OUT, "Specified vapor molar fraction")                                         \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid")                                      \
  x(Member, KX_LENGTH, DIAM, "Reactor diameter")                                                           \
  x(Member, KX_LENGTH, L, "Reactor length")                                                                \
  x(Member, KX_TIME, TAU, "Process time constant")                                                         \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                                        \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                             \
  x(Member, KX_FLOW_VOL, FVOL0, "Inlet volumetric flow rate")                                              \
  x(Member, KX_FLOW_VOL, FVOL, "Outlet volumetric flow rate")                                              \
  x(Member, KX_POS_LARGE, VCUM)                                                                            \
  x(Member, KX_POS_LARGE, VCUM_OLD)                                                                        \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                              \
  x(Member, KX_LENGTH, LEVEL2, "Liquid interface level")                                                   \
  x(Member, KX_NOTYPE, SOLMODE)                                                                            \
  x(Port, KX_KX_MIHEATPORT, IN_HS, "Heat stream(Optional; any number)", KX_DirInput, KX_HostHeat)          \
  x(Port, KX_HEATPORT, OUT_HS, "Heat stream (Optional)", KX_DirOutput, KX_HostHeat)                        \
  x(HiddenPort, KX_CONTROLPORT, INPUTSIGNAL2, nullptr, KX_DirInput)                                        \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL2, nullptr, KX_DirOutput)
// clang-format on

class KX_REACTORBASE : public KX_INLETMIXERFWD {
  // The two arguments repeat the class and the base named in the class head above, so a change of
  // name or of base has to be made in both places. The base given here is the mixer whose
  // equations and members come before the reactor's, and the reactor's numbering of both goes on
  // from there: a member or an equation added to the mixer comes ahead of those of this class.
  KX_FRAME(KX_REACTORBASE, KX_INLETMIXERFWD)
 public:
  // The largest feed-port fraction of "KX_Eqn57" and the larger of
  // AV("Liquid") and AV("Vapor") of "KX_Eqn64" (n = -1), or the derivative
  // indicator of the operand at position n.
  double Max146811376(int n, double x);
  // The first argument selects what comes back, so a caller that wants the maximum itself has to
  // pass -1. With AV("Liquid") at 0.2 and AV("Vapor") at 0.7, n = -1 gives 0.7, while n naming a
  // position gives the indicator for that operand and not its value. Both kinds of call are needed
  // because a maximum has slope 1 in its larger operand and 0 in the other, which the value alone
  // does not tell. Where the two operands are equal the slope is not unique, since the maximum has
  // a kink there.
  double Max146814928(int n, double x);
  // The heat flows of the IN_HS connections ("KX_Eqn93") and the tank
  // composition's sum ("KX_Eqn10").
  double Sigma146823664();
  // This gives the sum as a plain number, while TankFractions gives it as an expression for the
  // equation sink it is handed. The two stand for one quantity and have to run over the same
  // components: if a term were added to or dropped from just one of them, the number and the
  // equation would disagree. For three components at 0.2, 0.3 and 0.5 the sum is 1.0.
  double Sigma146865296();
  // The tank's mole fractions summed, as the equations send them.
  kx::Ex TankFractions(kx::EqnSink& s);

  // The class body declares no variable by hand: the names are the rows of KX_REACTORBASE_MEMBERS,
  // each giving a kind, a type, a name and then what that kind needs, such as an index set, a
  // description or a port direction. The order of the rows matters, as it is the registration
  // order; STRAVAIL, for example, stands above AV, which is indexed over it. Notes inside the list
  // must be block comments, because a line comment would run on through the backslash and swallow
  // the rows below. A type with a bare comma would be split into two macro arguments.
  KX_FRAME_FIELDS
};
