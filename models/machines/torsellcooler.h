// The intercooler between two stages of a multistage compressor: the feeds
// mixed by the forward inlet mixer it derives from (FIN, ZIN, HIN, PIN) are
// brought to the cooler's temperature T and pressure P, the duty Q taken
// out, and the cooled stream flashed through one property submodel chosen by
// the valid phases (and, with electrolyte chemistry, its true-component
// form). The whole stream leaves through OUT_P; while the knock-out port
// OUT_LK is connected the vapour leaves through OUT_P and the liquid through
// OUT_LK. The pressure drop from PIN is specified (PDROPR, held back near
// P_MIN) or follows from the flow through C0; the heat streams IN_HS and
// OUT_HS carry the duty.
//
// The mixer's equations are "KX_Eqn1" to "KX_Eqn9" in its four groups; the
// cooler's go on from "KX_Eqn10" in the groups after them.
// Units: flows kmol/hr, volumetric flows m3/hr, enthalpies GJ/kmol, duties
// GJ/hr, pressures bar, temperatures C, densities kmol/m3.
#pragma once
#include "models/reactors/inletmixerfwd.h"

// The phases the cooled stream may form.
KX_OPTION_TYPE(KX_VALIDPHASETYPE_TORSELLCOOLER, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Vapor-Liquid\"Vapor-Liquid-Liquid\"Vapor-Only\"")

// The members after the mixer's, in declaration order (each internal index
// set is registered just before its array).
// clang-format off
#define KX_TORSELLCOOLER_MEMBERS(x)                                                                    \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                 \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                   \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                   \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                   \
  x(Global, KX_REALPARAMETER, UCF13)                                                                   \
  x(Member, KX_VALIDPHASETYPE_TORSELLCOOLER, VALIDPHASES, "Valid phases")                              \
  x(Member, KX_PRESOPTTYPE, PRESOPT, "Pressure drop option")                                           \
  x(Member, KX_REALPARAMETER, FRAC_MIN)                                                                \
  x(Member, KX_FLOW_MOL, F, "Calculated molar flow rate")                                              \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Pressure drop coefficient")                                     \
  x(Member, KX_PRESS_DIFF, PDROPR, "Specified pressure drop")                                          \
  x(Member, KX_PRESS_DIFF, PDROP, "Pressure drop")                                                     \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                         \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                                             \
  x(Member, KX_TEMPERATURE, T, "Cooler temperature")                                                   \
  x(Member, KX_PRESSURE, P, "Cooler pressure")                                                         \
  x(Member, KX_ENTH_MOL, HDIFF, "Enthalpy difference")                                                 \
  x(Member, KX_PRESS_DIFF, LK_PDROP, "Pressure drop of liquid knockout stream")                        \
  x(Member, KX_DENS_MOL, RHO, "Molar density")                                                         \
  x(Member, KX_FRACTION, AVIN)                                                                         \
  x(Member, KX_FRACTION, LF, "Liquid molar fraction fraction")                                         \
  x(Member, KX_FRACTION, LF1, "Liquid 1 molar fraction fraction")                                      \
  x(Member, KX_FRACTION, LF2, "Liquid 2 molar fraction")                                               \
  x(Member, KX_FRACTION, VF, "Vapor molar fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Enthalpy of liquid")                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Enthalpy of liquid 1")                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Enthalpy of liquid 2")                                              \
  x(Member, KX_ENTH_MOL_VAP, HV, "Enthalpy of vapor")                                                  \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor density")                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid density")                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 density")                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 density")                                                \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor mol. wt.")                                                       \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid mol. wt.")                                                      \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 mol. wt.")                                                   \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 mol. wt.")                                                   \
  x(Member, KX_FLOW_VOL, FVOL_OUT, "Volumetric flow")                                                  \
  x(Member, KX_FLOW_VOL_VAP, FVOLV_OUT, "Volumetric vap flow")                                         \
  x(Member, KX_FLOW_VOL_LIQ, FVOLL_OUT, "Volumetric liq flow")                                         \
  x(Member, KX_FRACTION, BETA, "Split fractions")                                                      \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate") \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                  \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                               \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                               \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                         \
  x(Member, KX_YESNO, EFLASH, "Flash uses True Components")                                            \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME,                                    \
    "Name of the Global Structure of Electrolyte Chemistry Information")                               \
  x(Port, KX_MATERIALPORT, OUT_P, nullptr, KX_DirOutput, KX_HostMaterial)                              \
  x(Port, KX_MATERIALPORT, OUT_LK, nullptr, KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                  \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                     \
  /* The one property submodel of the phase case, element 1 of its array. */                          \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEVAP)                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)
// clang-format on

class KX_TORSELLCOOLER : public KX_INLETMIXERFWD {
  KX_FRAME(KX_TORSELLCOOLER, KX_INLETMIXERFWD)
 public:
  // The largest feed flow fraction of "KX_Eqn73" and "KX_Eqn80" (n = -1),
  // or the derivative indicator of the feed at position n.
  double Max144793864(int n, double x);
  double Max144794440(int n, double x);
  // The sum of the generation rates GEN over the components ("KX_Eqn69" and
  // "KX_Eqn83").
  double Sigma144792552();
  double Sigma144796712();
  // The duties of the heat streams connected to IN_HS ("KX_Eqn114").
  double Sigma144804328();

 private:
  // The generation rates over the components, as the outlet equations send
  // their sum (the names read through s).
  kx::Ex Generation(kx::EqnSink& s);
  // The flags of the five phase cases, from the option texts as read now.
  struct Cases {
    bool vapour, vapourTrue, twoPhase, twoPhaseTrue, threePhase;
  };
  Cases PhaseCases(const kx::OptionText& phases, const kx::OptionText& eflash, const kx::OptionText& trueComponents);
  KX_FRAME_FIELDS
};
