// The thermosyphon reboiler of the Strandel column: a flashed heater between
// the feed PUMPIN and the products LIQOUT (liquid) and VAPOUT (vapour), with
// a pressure drop, a duty that is specified or follows from a heating medium
// (constant duty, constant temperature, log-mean temperature difference,
// condensing medium or a dynamic medium holdup), an overall heat-transfer
// coefficient that is fixed or rated by power laws or film coefficients, and
// the flash of its contents by one property submodel of the base library,
// chosen by the valid phases and by whether the flash works on true
// (electrolyte) components.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The flow basis of the heat-transfer coefficient's power laws.
KX_OPTION_TYPE(KX_FLOWTYPE_THERMOSYPHON, KX_STRINGPARAMETER, "Mass", "Mass\"Mole\"")
// How the overall heat-transfer coefficient is rated.
KX_OPTION_TYPE(KX_HTCTYPE_THERMOSYPHON, KX_STRINGPARAMETER, "Fixed",
               "Film Coefficient\"Fixed\"Power-Law Medium\"Power-Law Process\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_THERMOSYPHON_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                                                                     \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                                                        \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                                                     \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF15)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF18)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF6)                                                                                                       \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                           \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                                                   \
  x(Member, KX_VALIDFWFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                                                        \
  x(Member, KX_HEATOPTTYPE, HEATOPT, "Heat transfer option")                                                                              \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                                                       \
  x(Member, KX_HTCTYPE_THERMOSYPHON, HTCOPT, "Calculation method for overall heat transfer coeff.")                                       \
  x(Member, KX_FLOWTYPE_THERMOSYPHON, HTCBASIS, "Flow basis for HTC powerlaw")                                                            \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                                                            \
  x(Member, KX_PRESS_DIFF, P_DROP, "Actual pressure drop")                                                                                \
  x(Member, KX_ENTHFLOW, QRT, "Actual duty ")                                                                                             \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                                            \
  x(Member, KX_ENTHFLOW, Q, "Actual duty")                                                                                                \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from condensing/evaporating medium")                                                       \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete condensation/evaporation")                                    \
  x(Member, KX_TEMPERATURE, TMED, "Heating medium temperature")                                                                           \
  x(Member, KX_HT_COEF_AREA, UA, "Heat transfer coefficient")                                                                             \
  x(Member, KX_AREA, A_EXCH, "Exchanger area")                                                                                            \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                                                          \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                                                        \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                                                        \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                                                      \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                                                     \
  x(Member, KX_MASS, MASS_MED, "Medium mass holdup")                                                                                      \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating medium")                                                                   \
  x(Member, KX_FRACTION, LF, "Liquid fraction")                                                                                           \
  x(Member, KX_FRACTION, LF1, "Liquid 1 fraction")                                                                                        \
  x(Member, KX_FRACTION, LF2, "Liquid 2 fraction")                                                                                        \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                                                            \
  x(Member, KX_FRACTION, BETA, "Liquid split fraction")                                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                 \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                              \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                  \
  x(Member, KX_TEMPERATURE, T, "Heater temperature")                                                                                      \
  x(Member, KX_PRESSURE, P, "Heater pressure")                                                                                            \
  x(Member, KX_ENTH_MOL, H_DIFF)                                                                                                          \
  x(Member, KX_VOLUME, V, "Total volume")                                                                                                 \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                                               \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                                                                       \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                                                     \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                                \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                             \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                             \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                 \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC, "Process heat transfer coefficient")                                                           \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED, "Medium heat transfer coefficient")                                                             \
  x(Member, KX_HT_COEF_AREA, UA_REF, "Reference overall heat transfer coefficient")                                                       \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_PROC_REF, "Reference process heat transfer coefficient")                                             \
  x(Member, KX_HEAT_TRANS_COEFF, HTC_MED_REF, "Reference medium heat transfer coefficient")                                               \
  x(Member, KX_FLOW_MOL, F_REF, "Reference molar flow")                                                                                   \
  x(Member, KX_FLOW_MOL, F_PROC_REF, "Reference process molar flow")                                                                      \
  x(Member, KX_FLOW_MASS, FM_REF, "Reference mass flow")                                                                                  \
  x(Member, KX_FLOW_MASS, FM_PROC_REF, "Reference process mass flow")                                                                     \
  x(Member, KX_FLOW_MASS, FM_MED_REF, "Reference medium mass flow")                                                                       \
  x(Member, KX_CONSTANT, UEXP, "HTC power-law exponent")                                                                                  \
  x(Member, KX_CONSTANT, UEXP_PROC, "Process power-law exponent")                                                                         \
  x(Member, KX_CONSTANT, UEXP_MED, "Medium HTC power-law exponent")                                                                       \
  x(Member, KX_LENGTH, D_O, "Tube outer diameter")                                                                                        \
  x(Member, KX_LENGTH, D_I, "Tube inner diameter")                                                                                        \
  x(Member, KX_CONDUCTIVITY, KW, "Tube thermal conductivity")                                                                             \
  x(Port, KX_MATERIALPORT, PUMPIN, nullptr, KX_DirInput, KX_HostMaterial)                                                                 \
  x(Port, KX_MATERIALPORT, LIQOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                                \
  x(Port, KX_MATERIALPORT, VAPOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                                \
  x(Port, KX_HEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                                                          \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                                                        \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                            \
  x(Member, KX_FLOW_MOL_LIQ, FT)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZT, (*ComponentList))                                                                             \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)
// clang-format on

class KX_THERMOSYPHON : public KX_GENERICMODEL {
  // Assignments puts one element in at most one flash index set, and FlashLinks selects its case
  // by the same two options: "Vapor-Liquid" with "No" fills KX_PFLASH2_SET1, while "Liquid-Only"
  // fills none of the four. The cases have 13, 14, 18 and 18 links, so their labels start at 1,
  // 14, 28 and 46 and end at 63. The counter moves on for cases that are not selected too, which
  // keeps labels independent of the options. A link added to a case shifts the labels after it and
  // runs into TotalFlow, which starts at 64.
  KX_FRAME(KX_THERMOSYPHON, KX_GENERICMODEL)

 public:
  // The sum of GEN over the components that "KX_Eqn65" sends.
  double Sigma145373072();

 private:
  // The flash-submodel cases, their links in label order.
  void FlashLinks(kx::EqnSink& s);
  // The duty by the heat option (group 71).
  void HeatOption(kx::EqnSink& s);

  // Which of these fields take part depends on VALIDPHASES. With two liquids the flash links fill
  // X1, X2, MWL1 and MWL2, and Equations mixes MWL from them by BETA: 0.25 with 20 and 40 gives 5
  // + 30 = 35. MW then mixes the phases: VF and LF of 0.5 with MWV = 30 give 32.5. With
  // "Vapor-Liquid" the flash links MWL directly. QR is fixed only under "Constant duty", and
  // statement 85 runs last so that a connected IN_HS without a connected OUT_HS frees it again.
  // Under "Constant duty", IN_HS.Q = 10 and QR = 4 leave OUT_HS.Q = 6.
  KX_FRAME_FIELDS
};
