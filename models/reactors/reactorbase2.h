// The dynamic vessel reactor with solids and electrolytes: a vessel fed
// through the feed multiport of the inlet mixer it derives from, holding
// vapour, one or two liquids and NC (nonconventional) and CI (conventional
// inert) solids, with electrolyte chemistry on true components where the
// component list asks for it. RTYPE chooses a stirred tank ("CSTR":
// component, phase, energy and solids holdups, vessel geometry and levels),
// plug flow ("PFR": the feed delayed by the residence time) or no holdup at
// all ("Instantaneous"). The property submodel of the valid-phase case gives
// the outlet's properties (and, for plug flow with several feeds, the
// inlet's); the product port OUT_P and the free-water decant OUT_WD carry
// the outlet.
//
// The mixer's equations are "KX_Eqn1" to "KX_Eqn9"; the reactor's go on
// from "KX_Eqn10" in 191 groups after the mixer's four. Units: flows
// kmol/hr (solids' mass flows kg/hr), enthalpies GJ/kmol (NC solids kJ/kg),
// duties GJ/hr, holdups kmol (NC solids kg), energy GJ, pressures bar,
// volumes m3, temperatures C, TAU in hours; TIMESCALER seconds per model
// time unit.
#pragma once
#include <functional>
#include <vector>

#include "models/flashes/flash_links.h"
#include "models/reactors/inletmixerfwd.h"

// The reactor type: stirred tank, no holdup, or plug flow.
KX_OPTION_TYPE(KX_REACTORTYPE_REACTORBASE2, KX_STRINGPARAMETER, "Instantaneous", "CSTR\"Instantaneous\"PFR\"")

// The members after the mixer's, in registration order; each internal index
// set is registered just before its array.
// clang-format off
#define KX_REACTORBASE2_MEMBERS(x) \
  x(Global, KX_STRINGSET, CAUSR1COMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSR2COMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSR3COMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSR4COMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSR5COMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSRACOMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSRATTS)                                                                                                     \
  x(Global, KX_STRINGSET, CAUSRBCOMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSRCCOMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSRDCOMPS)                                                                                                   \
  x(Global, KX_STRINGSET, CAUSRECOMPS)                                                                                                   \
  x(Global, KX_REALPARAMETER, DEL_PL)                                                                                                    \
  x(Global, KX_REALPARAMETER, DEL_PU)                                                                                                    \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                                                   \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                                                     \
  x(Global, KX_STRINGSET, GENANALATTS)                                                                                                   \
  x(Global, KX_STRINGSET, GENANALCOMPS)                                                                                                  \
  x(Global, KX_COMPONENTS, GLOBALSTREAMCLASS)                                                                                            \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                                                    \
  x(Global, KX_REALPARAMETER, KTC)                                                                                                       \
  x(Global, KX_INTEGERPARAMETER, NINTERVALSCI)                                                                                           \
  x(Global, KX_INTEGERPARAMETER, NINTERVALSNC)                                                                                           \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                                                     \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                                                     \
  x(Global, KX_REALPARAMETER, PI)                                                                                                        \
  x(Global, KX_STRINGSET, PROXANALATTS)                                                                                                  \
  x(Global, KX_STRINGSET, PROXANALCOMPS)                                                                                                 \
  x(Global, KX_STRINGSET, STRAVAIL)                                                                                                      \
  x(Global, KX_STRINGSET, STREAMCLASSSET)                                                                                                \
  x(Global, KX_STRINGSET, SULFANALATTS)                                                                                                  \
  x(Global, KX_STRINGSET, SULFANALCOMPS)                                                                                                 \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                     \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                     \
  x(Global, KX_REALPARAMETER, TOL_MCP)                                                                                                   \
  x(Global, KX_REALPARAMETER, UCF13)                                                                                                     \
  x(Global, KX_REALPARAMETER, UCF18)                                                                                                     \
  x(Global, KX_REALPARAMETER, UCF6)                                                                                                      \
  x(Global, KX_STRINGSET, ULTANALATTS)                                                                                                   \
  x(Global, KX_STRINGSET, ULTANALCOMPS)                                                                                                  \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                                                                    \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                          \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                                                            \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                                                  \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Valid phases")                                                                            \
  x(Member, KX_REACTORTYPE_REACTORBASE2, RTYPE, "Reactor type")                                                                          \
  x(Member, KX_VESSTYPE, VSTYPE, "Vessel type")                                                                                          \
  x(Member, KX_HEADTYPE, HTYPE, "Vessel head type")                                                                                      \
  x(Member, KX_HEATOPTTYPE, HEATOPT, "Heat transfer option")                                                                             \
  x(Member, KX_STRINGPARAMETER, LMTDSPEC, "LMTD flow scheme")                                                                            \
  x(Member, KX_LOGICALPARAMETER, PFLAG, "Pressure setting")                                                                              \
  x(Member, KX_INTEGERPARAMETER, UOM)                                                                                                    \
  x(Member, KX_REALPARAMETER, DEL_VL)                                                                                                    \
  x(Member, KX_REALPARAMETER, DEL_VU)                                                                                                    \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZTANK, (*ComponentList))                                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                                                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                                                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, YIN, (*ComponentList))                                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, XIN, (*ComponentList))                                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1IN, (*ComponentList))                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2IN, (*ComponentList))                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZDELAY, (*ComponentList))                                                                        \
  x(Member, KX_ENTH_MOL, HDELAY)                                                                                                         \
  x(Array, KX_ARRAY_S<KX_FRACTION>, AV, (*STRAVAIL))                                                                                     \
  x(Member, KX_TEMPERATURE, TIN)                                                                                                         \
  x(Member, KX_FLOW_MOL, FOUT)                                                                                                           \
  x(Member, KX_FLOW_MOL, F_OUT)                                                                                                          \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_OUT, (*ComponentList))                                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, ZOUT, (*ComponentList))                                                                          \
  x(Member, KX_ENTH_MOL, H_OUT)                                                                                                          \
  x(Member, KX_FRACTION, AV_OUT)                                                                                                         \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUT, "Liquid flow rate")                                                                                 \
  x(Member, KX_FLOW_MASS, FML_OUT, "Liquid mass flow rate")                                                                              \
  x(Member, KX_FLOW_MOL_VAP, FV_OUT, "Vapor flow rate")                                                                                  \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUTR, "Specified liquid flow rate")                                                                      \
  x(Member, KX_FLOW_MASS, FML_OUTR, "Specified liquid mass flow rate")                                                                   \
  x(Member, KX_FLOW_MOL_LIQ, FL_OVERFLOW, "Liquid overflow flow rate")                                                                   \
  x(Member, KX_FLOW_MOL, FS_OUT, "Solid flow rate")                                                                                      \
  x(Member, KX_FLOW_MOL, FS_OUTR, "Specified solid flow rate")                                                                           \
  x(Member, KX_FLOW_MASS, FMS_OUTR, "Specified solid mass flow rate")                                                                    \
  x(Member, KX_FLOW_MOL, FS_OVERFLOW, "Solid overflow flow rate")                                                                        \
  x(Member, KX_FLOW_MOL_VAP, FV_OUTR, "Specified vapor flow rate")                                                                       \
  x(Member, KX_FLOW_MOL_VAP, FV_OVERFLOW, "Vapor vent flow rate")                                                                        \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                                                  \
  x(Member, KX_TEMPERATURE, T, "Reactor temperature")                                                                                    \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                                                        \
  x(Member, KX_HOLDUP_MOL, M, "Total molar holdup")                                                                                      \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdup")                                                    \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                                                                \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup")                                                                             \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                                                             \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup")                                                                                 \
  x(Member, KX_ENTHFLOW, Q, "Reactor duty")                                                                                              \
  x(Member, KX_ENTHFLOW, QR, "Specified Reactor duty")                                                                                   \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from condensing/evaporating medium")                                                      \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete condensation/evaporation")                                   \
  x(Member, KX_VOLUME, V, "Reactor volume")                                                                                              \
  x(Member, KX_VOLUME, V_TANK)                                                                                                           \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                                                               \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                                              \
  x(Member, KX_VOLUME, VSLURRY, "Volume occupied by solid + liquid phases")                                                              \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                                                           \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                                                           \
  x(Member, KX_VOLUME, VS, "Solid volume")                                                                                               \
  x(Member, KX_TEMPERATURE, T_MED, "Medium temperature")                                                                                 \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coeff. * area")                                                                  \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                                                         \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                                                       \
  x(Member, KX_TEMPERATURE, TNORM)                                                                                                       \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                                                       \
  x(Member, KX_CP_MASS, HEATCP, "Medium heat capacity")                                                                                  \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                                                    \
  x(Member, KX_MASS, MASS_MED, "Medium mass holdup")                                                                                     \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating/cooling medium")                                                          \
  x(Member, KX_DENS_MOL, RHOIN)                                                                                                          \
  x(Member, KX_DENS_MOL_LIQ, RHOLIN)                                                                                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL1IN)                                                                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL2IN)                                                                                                    \
  x(Member, KX_DENS_MOL_VAP, RHOVIN)                                                                                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                               \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                            \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                            \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                \
  x(Member, KX_DENS_MOL, RHO, "Outlet molar density")                                                                                    \
  x(Member, KX_ENTH_MOL_LIQ, H, "Total molar enthalpy")                                                                                  \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                             \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                             \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                 \
  x(Member, KX_MOLWEIGHT, MW, "Mixed molar weight")                                                                                      \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weight")                                                                                    \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molar weight")                                                                                 \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molar weight")                                                                                 \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weight")                                                                                     \
  x(Member, KX_FRACTION, LFIN)                                                                                                           \
  x(Member, KX_FRACTION, LF1IN)                                                                                                          \
  x(Member, KX_FRACTION, LF2IN)                                                                                                          \
  x(Member, KX_FRACTION, VFIN)                                                                                                           \
  x(Member, KX_FRACTION, LF, "Liquid molar fraction")                                                                                    \
  x(Member, KX_FRACTION, LF1, "Liquid 1 molar fraction")                                                                                 \
  x(Member, KX_FRACTION, LF2, "Liquid 2 molar fraction")                                                                                 \
  x(Member, KX_FRACTION, VF, "Vapor fraction")                                                                                           \
  x(Member, KX_FRACTION, VF_OUT, "Specified vapor molar fraction")                                                                       \
  x(Member, KX_FRACTION, BETA, "Moles liquid 1 / total moles liquid")                                                                    \
  x(Member, KX_LENGTH, DIAM, "Reactor diameter")                                                                                         \
  x(Member, KX_LENGTH, L, "Reactor length")                                                                                              \
  x(Member, KX_TIME_, TAU, "Process time constant")                                                                                      \
  x(Member, KX_PRESS_DIFF, P_DROP, "Pressure drop")                                                                                      \
  x(Member, KX_PRESS_DIFF, P_DROPR, "Specified pressure drop")                                                                           \
  x(Member, KX_FLOW_VOL, FVOL0, "Inlet volumetric flow rate")                                                                            \
  x(Member, KX_FLOW_VOL, FVOL, "Outlet volumetric flow rate")                                                                            \
  x(Member, KX_POS_LARGE, VCUM)                                                                                                          \
  x(Member, KX_POS_LARGE, VCUM_OLD)                                                                                                      \
  x(Member, KX_LENGTH, LEVEL, "Liquid level (solid level when solid-Only)")                                                              \
  x(Member, KX_LENGTH, LEVEL2, "Liquid interface level (solid interface level when solid-Only)")                                         \
  x(Member, KX_NOTYPE, SOLMODE)                                                                                                          \
  x(Port, KX_APPORT, OUT_P, "Product (Required)", KX_DirOutput, KX_HostMaterialRP)                                                       \
  x(Port, KX_MATERIALPORT, OUT_WD, "Water Decant For Free-Water Only", KX_DirOutput, KX_HostMaterial)                                    \
  x(Port, KX_KX_MIHEATPORT, IN_HS, "Heat stream(Optional; any number)", KX_DirInput, KX_HostHeat)                                        \
  x(Port, KX_HEATPORT, OUT_HS, "Heat stream (Optional)", KX_DirOutput, KX_HostHeat)                                                      \
  x(HiddenPort, KX_CONTROLPORT, INPUTSIGNAL2, nullptr, KX_DirInput)                                                                      \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL2, nullptr, KX_DirOutput)                                                                    \
  x(Member, KX_INTEGERPARAMETER, NS)                                                                                                     \
  x(Member, KX_VOLUME, VSOLID, "Volume occupied by solids")                                                                              \
  x(Member, KX_YESNO, SOLIDSPRESENT, "NC or CI solids present?")                                                                         \
  x(Member, KX_INTEGERSET, NCSOLID)                                                                                                      \
  x(Member, KX_INTEGERSET, CISOLID)                                                                                                      \
  x(Member, KX_HOLDUP_MASS, SUM_NC, "Total NC solids holdup")                                                                            \
  x(Member, KX_HOLDUP_MOL, SUM_CI, "Total CI solids holdup")                                                                             \
  x(Member, KX_STRINGSET, NCCONS)                                                                                                        \
  x(Member, KX_STRINGSET, CICONS)                                                                                                        \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, NCARRAY, ((*IN_F).ConnectionSet()))                                                           \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, CIARRAY, ((*IN_F).ConnectionSet()))                                                           \
  x(Array, KX_ARRAY_S<KX_YESNO>, NC_IN_FEED, ((*IN_F).ConnectionSet()), "Yes if feed stream contains any NC solid")                      \
  x(Array, KX_ARRAY_S<KX_YESNO>, CI_IN_FEED, ((*IN_F).ConnectionSet()), "Yes if feed stream contains any CI solid")                      \
  x(Member, KX_STRINGSET, BLKNCATTR, "NC components with attributes specified in the block")                                             \
  x(Array, KX_ARRAY_I<KX_FLOW_MASS>, FM_NCIN, (NCSOLID))                                                                                 \
  x(Array, KX_ARRAY_I<KX_ENTH_MASS>, HM_NCDELAY, (NCSOLID))                                                                              \
  x(Array, KX_ARRAY_I<KX_FLOW_MOL>, F_CIIN, (CISOLID))                                                                                   \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H_CIDELAY, (CISOLID))                                                                                \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                  \
  x(Member, KX_FLOW_MOL_REV, F_T, "True total mole flow")                                                                                \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, GEN, (*ComponentList), "Electrolyte chemistry component generation rate")                              \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                    \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, MCP, (*ComponentList), "Component molar holdup")                                                       \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                 \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                 \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                           \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information") \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOLI)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPI)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQI)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQI)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQWI)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2I)                                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2I)                                                                                \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3I)                                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WI)                                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_SOLID>, PSOL)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQ)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLIQW)                                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PEFLASH2)                                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2W)                                                                                \
  x(Member, KX_COMPONENTS, STREAMCLASS, "Local stream class")                                                                            \
  x(Member, KX_INTEGERPARAMETER, PSDCI)                                                                                                  \
  x(Member, KX_INTEGERPARAMETER, PSDNC)                                                                                                  \
  x(Member, KX_COMPONENTLISTNAME, NCSOLIDS, "Componentlist name of NC substream")                                                        \
  x(Member, KX_COMPONENTLISTNAME, CISOLIDS, "Componentlist name of CI substream")                                                        \
  x(Member, KX_ENTH_MASS, HM_NCIN)                                                                                                       \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZM_NCIN, (*NCSOLIDS))                                                                            \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZM_NCDELAY, (*NCSOLIDS))                                                                         \
  x(Member, KX_FLOW_MASS, FM_NCOUT)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, ZM_NCOUT, (*NCSOLIDS))                                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_MASSFRACTION>, PSD_NCOUT)                                                                                \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, PROXANAL_OUT, (*PROXANALCOMPS, *PROXANALATTS))                                            \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, ULTANAL_OUT, (*ULTANALCOMPS, *ULTANALATTS))                                               \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, SULFANAL_OUT, (*SULFANALCOMPS, *SULFANALATTS))                                            \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, GENANAL_OUT, (*GENANALCOMPS, *GENANALATTS))                                               \
  x(Member, KX_ENTH_MOL, H_CIIN)                                                                                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_CIIN, (*CISOLIDS))                                                                             \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, Z_CIDELAY, (*CISOLIDS))                                                                          \
  x(Member, KX_FLOW_MOL, F_CIOUT)                                                                                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_CIOUT, (*CISOLIDS))                                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_MOLEFRACTION>, PSD_CIOUT)                                                                                \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSR1_OUT, (*CAUSR1COMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSR2_OUT, (*CAUSR2COMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSR3_OUT, (*CAUSR3COMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSR4_OUT, (*CAUSR4COMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSR5_OUT, (*CAUSR5COMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSRA_OUT, (*CAUSRACOMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSRB_OUT, (*CAUSRBCOMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSRC_OUT, (*CAUSRCCOMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSRD_OUT, (*CAUSRDCOMPS, *CAUSRATTS))                                                   \
  x(Array, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>, CAUSRE_OUT, (*CAUSRECOMPS, *CAUSRATTS))                                                   \
  x(Member, KX_POS_SMALL, RHOM_NC)                                                                                                       \
  x(Member, KX_DENS_MOL, RHO_CI)                                                                                                         \
  x(Array, KX_ARRAY_I<KX_MOLWEIGHT>, MW_CI, (CISOLID))                                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWIN_CI, (CICONS))                                                                                  \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS_CI, (*CISOLIDS))                                                                                \
  x(Member, KX_VOLUME, VCI, "Volume occupied by CI solids")                                                                              \
  x(Member, KX_VOLUME, VNC, "Volume occupied by NC solids")                                                                              \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MASS>, M_NC, (*NCSOLIDS), "NC Solid holdup")                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_POS_LARGE>, WM_NC)                                                                                       \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MPROX, (*PROXANALCOMPS, *PROXANALATTS), "Proximate analysis holdup")                             \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MULT, (*ULTANALCOMPS, *ULTANALATTS), "Ultimate analysis holdup")                                 \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MSULF, (*SULFANALCOMPS, *SULFANALATTS), "Sulfur analysis holdup")                                \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MGEN, (*GENANALCOMPS, *GENANALATTS), "General analysis holdup")                                  \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, M_CI, (*CISOLIDS), "CI Solid holdup")                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_POS_LARGE>, WM_CI)                                                                                       \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSR1, (*CAUSR1COMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSR2, (*CAUSR2COMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSR3, (*CAUSR3COMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSR4, (*CAUSR4COMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSR5, (*CAUSR5COMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSRA, (*CAUSRACOMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSRB, (*CAUSRBCOMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSRC, (*CAUSRCCOMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSRD, (*CAUSRDCOMPS, *CAUSRATTS), "User attribute holdup")                                    \
  x(Array, KX_ARRAY_SS<KX_HOLDUP_MASS>, MCAUSRE, (*CAUSRECOMPS, *CAUSRATTS), "User attribute holdup")
// clang-format on

class KX_REACTORBASE2 : public KX_INLETMIXERFWD {
  // The two arguments repeat the class and its direct base, so renaming the class or deriving it
  // from something else has to be done here as well as in the class heading. The base part of an
  // object is built first, which is why the member list can index NCARRAY, CIARRAY and the yes/no
  // flags by the connections of IN_F, a port this class does not declare itself.
  KX_FRAME(KX_REACTORBASE2, KX_INLETMIXERFWD)
 public:
  // The names of the feeds that carry NC (CI) solids: the union of the
  // texts of NCARRAY(c) (CIARRAY(c)) over the feed connections. Each
  // reactor keeps its own result, valid until the next call on it.
  // The sums and maxima the equation section sends as runs, from current
  // values (attributes in percent, NC enthalpy flows in GJ/hr from kg/hr and
  // kJ/kg): the feeds' and the product's solids enthalpy flows and
  // enthalpies, the mixed feed's delayed ones, the outlet composition, the
  // holdups and generation rates, the heat streams' duties, the solids
  // feeds' flows, compositions, size distributions and attributes, the
  // product's CI mass flow and molar weights, the solid holdups; and the
  // largest feed fraction and phase availability.
  double Sigma146756024();
  // These functions return plain numbers, whereas the private functions returning kx::Ex build the
  // expressions sent to the equation section. One quantity can therefore be described in both
  // forms, and a change to the terms of a sum has to be made in both. The digits in a name give no
  // order to rely on: 146763704 is declared before 146758104.
  double Sigma146763704();
  double Sigma146768664();
  double Sigma147282080();
  double Sigma146758104();
  double Sigma146765904();
  double Sigma146771984();
  double Sigma147246400();
  double Sigma146759064();
  double Sigma146761344();
  double Sigma146767624();
  double Sigma146772904();
  double Sigma146759704();
  double Sigma146762144();
  double Sigma146768504();
  double Sigma146772424();
  // A function without arguments has nothing but the reactor to take its operands from. Its result
  // belongs to the values held at the moment of the call and has to be asked for again after a
  // variable has moved.
  double Sigma147028288();
  double Sigma147030144();
  double Sigma147030496();
  double Sigma147032064();
  double Sigma147032864();
  double Sigma147033920();
  double Sigma147036032();
  double Sigma147036832();
  double Sigma147045824();
  double Sigma147060032();
  double Sigma147061824();
  double Sigma147060704();
  double Sigma147061568();
  double Sigma147237040();
  double Sigma147237280();
  double Sigma147240920();
  double Sigma147237720();
  double Sigma147238680();
  double Sigma147241280();
  // This and the next nine functions are the ten that CiAttributeFlow serves, one for each CI user
  // attribute. The iterators stand at the component and the attribute element wanted, so a result
  // covers that one pair summed over the feeds, not the whole attribute. The ten signatures are
  // identical, so the compiler will not notice if two of them are exchanged.
  double Sigma147252440(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147254160(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147255440(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147258200(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147261240(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147263600(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147265880(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147266960(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147270240(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147271720(KX_StringSetIter& c, KX_StringSetIter& a);
  // From here the functions again take no iterator, so each gives one value for the reactor as a
  // whole. The shape of the argument list shows the scope of a sum: none for a total, one iterator
  // for a component or a size interval, two for an attribute element of a component.
  double Sigma147605136();
  double Sigma147605808();
  double Sigma147606032();
  double Sigma146759904();
  double Sigma146761104();
  double Sigma147066688();
  // These three also take a component and an attribute element, but they stand apart from the ten
  // CI user attributes and do not go through the same numbered helper. Percent values have to be
  // divided by 100 when they weight a flow: 250 kg/hr with an attribute of 12 percent carries 30
  // kg/hr of it.
  double Sigma147227160(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147231440(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147233360(KX_StringSetIter& c, KX_StringSetIter& a);
  // One string iterator means one value per component. The iterator is passed by reference and its
  // current name is what selects the term, so the call is meaningful only while the iterator
  // stands on an element of its set.
  double Sigma147247520(KX_StringSetIter& c);
  // The integer iterator goes with the arrays that are indexed by number, as the size
  // distributions are, and not with component names. NC and CI solids have separate interval
  // counts, NINTERVALSNC and NINTERVALSCI, so an index that is valid for one kind of solid need
  // not be valid for the other.
  double Sigma147249200(KX_IntegerSetIter& m);
  double Sigma147285400(KX_StringSetIter& c);
  double Sigma147286880(KX_IntegerSetIter& m);
  double Sigma147287040(KX_StringSetIter& c);
  // This function needs both iterators because its value belongs to one element of one component.
  // Passing them in the wrong order would still compile, since both have the same type, and would
  // look up an attribute name among the components.
  double Sigma147290280(KX_StringSetIter& c, KX_StringSetIter& a);
  double Sigma147615024();
  double Sigma147643888();
  double Sigma147648368(KX_StringSetIter& c);
  double Sigma147657936(KX_StringSetIter& c);
  double Sigma147658480();
  double Sigma147661904();
  // The two maxima return the largest term and not a total, so they cannot be split into parts and
  // added: for terms 0.2, 0.5 and 0.3 the maximum is 0.5 while the sum is 1.0. They also take an
  // integer and a number where the sums take nothing or iterators.
  double Max147045984(int n, double x);
  double Max147050592(int n, double x);
  // The result comes back by reference to a set the reactor keeps, so a caller that needs the
  // names beyond the next call has to copy them. Being a union, it holds a name once even if
  // several feeds give the same text: texts A, B and A yield the two names A and B.
  KX_SetValue& UnionFn179767456();
  // The second union has the same form as the first but its own storage, so the NC and the CI
  // names can be held side by side. Asking for one does not disturb a reference obtained from the
  // other.
  KX_SetValue& UnionFn179768696();

 private:
  // The value of the CI feeds' run of user attribute x (of component c,
  // element a), for the ten functions of the attributes.
  double CiAttributeFlow(int x, const char* c, const char* a);
  // Statements 169 to 212, run when solids are present.
  void SolidsAssignments(kx::Assigner& a);
  // The ten user attributes of the CI solids, in their order: the
  // components that carry each, its holdup, its mixed inlet value and the
  // port member that carries it.
  using PortAttribute = KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> KX_APPORT::*;
  // An entry owns nothing: three members are plain pointers and the fourth is a pointer to a class
  // member. It must not be used after the reactor whose arrays it points to is gone. There is no
  // field for the attribute elements because the holdup and outlet arrays of all ten attributes
  // use the same second index set, CAUSRATTS.
  struct UserAttribute {
    // This points to the global handle and not to the set behind it, so reaching the names takes
    // two dereferences, one for the pointer and one for the handle. The set differs from attribute
    // to attribute: CAUSR1 and CAUSRA, for instance, may be carried by different components.
    KX_Global<KX_STRINGSET>* components;
    // The holdup is a mass, although the CI solids themselves are held in kmol. A molecular weight
    // is therefore needed between the two: 2 kmol of a solid of 100 kg/kmol is 200 kg, and an
    // attribute of 5 percent of it is a holdup of 10 kg.
    KX_ARRAY_SS<KX_HOLDUP_MASS>* holdup;
    // The element type differs from that of the holdup although both arrays are indexed by
    // component and element: this one stores the attribute value, the other an amount. Values of
    // mixed streams have to be weighted by mass and cannot be averaged as they stand.
    KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>* values;
    // A pointer to member names the array within the port type without naming a port. It has to be
    // applied to a KX_APPORT object, so one entry can read the same attribute from every feed in
    // turn and from the product OUT_P.
    PortAttribute port;
  };
  // The vector is returned by value, so a caller may keep or walk its own copy, but the pointers
  // inside still lead to this reactor. The position of an entry is part of its meaning, because
  // CiAttributeFlow selects an attribute by number. Putting a new entry in front of the others
  // would shift every later one and make a number select a different attribute without any error.
  std::vector<UserAttribute> UserAttributes();
  // A run over the feeds of one set (NCCONS or CICONS): term(feed, name)
  // for each, the names read through s.
  template <class Term>
  kx::Ex OverFeeds(kx::EqnSink& s, KX_STRINGSET& feeds, Term term) {
    // The set is read through the sink, each name is turned into its feed by looking it up among
    // the connections of IN_F, and the terms are summed. With NCCONS holding A and B, the result
    // is term(feed A, A) + term(feed B, B). The set may hold only names of existing connections.
    // The name is passed along with the feed because arrays such as MWIN_CI are indexed by it. The
    // lambda captures by reference, so term and this are needed only while the sum is being built.
    return kx::Sum<KX_StringSetIter>(s.val(feeds),
                                     [&](KX_StringSetIter& f) { return term((*IN_F).CONNECTION(f.v()), f.v()); });
  }
  // NC solids are counted by mass throughout, in kg/hr, because a nonconventional solid has no
  // molecular weight to turn it into moles. This run therefore cannot be added to the CI run or to
  // a fluid flow in kmol/hr without a conversion.
  kx::Ex NcFeedFlow(kx::EqnSink& s);
  // The run is built for the one component c, so an equation for each component calls it once per
  // component. Fractions of several feeds mix by flow and not by a plain average: 100 kg/hr at 0.2
  // with 300 kg/hr at 0.6 gives 200 kg/hr in 400, that is 0.5 and not 0.4.
  kx::Ex NcFeedShare(kx::EqnSink& s, const char* c);
  // Here k is the number of a size interval and takes the place the component name has in the
  // composition run. It belongs to the NC intervals, whose count is held apart from that of the CI
  // solids.
  kx::Ex NcFeedSizes(kx::EqnSink& s, int k);
  // Moisture has a run of its own because it relates to the solid as it arrives, while the values
  // of the dry-basis run relate to what is left without the water. The dry attributes of a mixture
  // cannot be formed without knowing the moisture of each feed.
  kx::Ex NcFeedMoisture(kx::EqnSink& s, const char* c);
  // The attribute array is passed in as a port member, so one function can serve several analyses.
  // A dry-basis percentage counts on the feed less its moisture: 100 kg/hr with 10 percent
  // moisture has 90 kg/hr of dry solid, and an element at 20 percent of that is 18 kg/hr, not 20.
  kx::Ex NcFeedDryAttribute(kx::EqnSink& s, PortAttribute attribute, const char* c, const char* b);
  // No port member is passed here, so the analysis read is fixed inside the function. It is also
  // kept apart from the dry-basis run, and the two should not be merged without checking which
  // basis each analysis uses.
  kx::Ex NcFeedGeneral(kx::EqnSink& s, const char* c, const char* b);
  // The CI feeds are counted in moles, kmol/hr, and the run goes over CICONS instead of NCCONS. A
  // feed that carries both kinds of solid is named in both sets and contributes to each run on
  // that run's own basis.
  kx::Ex CiFeedFlow(kx::EqnSink& s);
  // The composition of the CI solids is in mole fractions, so the mixing weights are molar flows:
  // 10 kmol/hr at 0.5 with 30 kmol/hr at 0.1 gives 8 in 40, that is 0.2. Using mass flows as
  // weights would give another result as soon as the feeds' molecular weights differ.
  kx::Ex CiFeedShare(kx::EqnSink& s, const char* c);
  // This is the counterpart of the NC size run for the CI substream. Here k counts CI intervals,
  // so a loop written for the NC distribution cannot be reused with its limits unchanged.
  kx::Ex CiFeedSizes(kx::EqnSink& s, int k);
  // The entry u supplies the port member to read at each feed, and c has to be a component of that
  // entry's own set. Handing over the whole entry keeps the components, the holdup and the port
  // array of one attribute together, so they cannot be mixed up between attributes.
  kx::Ex CiFeedAttribute(kx::EqnSink& s, const UserAttribute& u, const char* c, const char* e);
  // Only a component is given and no element name, unlike the attribute runs above, so the result
  // stands for the component as a whole. It describes the mixed feed and has a counterpart for the
  // product with the same arguments, so the two should be changed together.
  kx::Ex MixedSulfur(kx::EqnSink& s, const char* c);
  kx::Ex ProductSulfur(kx::EqnSink& s, const char* c);
  // The equation section in parts: the property submodels' cases of the
  // inlet (plug flow with several feeds) and of the outlet; the phase
  // relations (groups 175 to 177); the stirred tank's balances and holdups
  // or the plug flow's residence time (178); the outlet flows (179); the
  // energy balance (180); the vessel geometry (185); the outlet ports (186
  // to 190); the solids (191).
  bool VapourLiquid(kx::EqnSink& s);
  // The property cases are returned as a value and no sink is taken, so building them sends no
  // equations by itself. They concern the nine submodel arrays whose names end in I, one for each
  // kind of property calculation. Only plug flow with several feeds needs them, since the mixed
  // feed then has a state that no single feed port supplies.
  kx::FlashCases InletCases();
  // The outlet has the same nine kinds of submodel as the inlet, from PSOL to PFLASH2W. A new kind
  // of valid-phase case therefore needs an array in both lists and an entry in both functions.
  kx::FlashCases OutletCases();
  // These equations tie the overall phase fractions to those of the two liquids. BETA is the share
  // of liquid 1 in the total liquid, not in the whole mixture: with 3 kmol of liquid 1 and 1 kmol
  // of liquid 2 it is 0.75, however much vapour is present. Its denominator vanishes when there is
  // no liquid, which an equation written with BETA has to allow for.
  void PhaseRelations(kx::EqnSink& s);
  // This part and PlugFlow are the two alternatives of group 178, and RTYPE decides between them.
  // The holdups M, MC and E belong to the stirred tank. Rates in time have to respect TIMESCALER:
  // a flow in kmol/hr times TIMESCALER/3600 is the change per model time unit, so with 60 seconds
  // per unit 120 kmol/hr is 2 kmol per unit.
  void TankBalances(kx::EqnSink& s);
  // Plug flow uses no mixed tank contents; the feed leaves after the residence time. TAU is in
  // hours while the model may run in other units, so the delay is TAU times 3600 divided by
  // TIMESCALER: 0.5 hours is 30 units at 60 seconds per unit and 0.5 units at 3600.
  void PlugFlow(kx::EqnSink& s);
  // For the vapour, the liquid and the solids there are separate variables for a specified flow
  // and for an overflow or vent. An actual outlet flow can therefore differ from the value the
  // user sets, and code that needs what leaves the vessel should read the outlet flow and not the
  // specified one.
  void OutletFlows(kx::EqnSink& s);
  // The solids enter this balance through the runs that SolidsEnthalpyRuns builds. The fluid
  // enthalpies are per kmol and the NC ones per kg, so a term has to be multiplied by the flow or
  // holdup of its own basis before it can be added to the others.
  void EnergyBalance(kx::EqnSink& s);
  // Levels follow from the volumes and the shape of the vessel and its heads, so VSTYPE and HTYPE
  // both matter here. LEVEL changes its meaning with the contents: it is the liquid level, but the
  // solid level when only solids are present, and LEVEL2 follows the same rule for the interface.
  void Geometry(kx::EqnSink& s);
  // The five groups pass the reactor's outlet variables on to its ports. The product and the
  // free-water decant are separate ports, so the decanted water has to be kept out of what OUT_P
  // carries, or it would be counted twice in the overall balance.
  void PortLinks(kx::EqnSink& s);
  // The solids form the last group, and their work is divided between NC and CI because the two
  // differ in basis and in attributes. SOLIDSPRESENT says whether there are any. Keeping them last
  // leaves the numbers of the fluid groups untouched when the solids equations change.
  void Solids(kx::EqnSink& s);
  // The NC part works with mass flows, mass fractions, the size distribution and the four
  // analyses: proximate, ultimate, sulfur and general. Each analysis has its own pair of component
  // and element sets, so a loop for one cannot simply be used for another.
  void NcSolids(kx::EqnSink& s);
  // The stirred tank needs this part in addition, since it stores solids: M_NC per component,
  // WM_NC per size interval and one mass array for each analysis. The stored quantities are
  // amounts and not fractions, and SUM_NC is what relates them to fractions. It can be zero, so a
  // division by it needs care.
  void NcTank(kx::EqnSink& s);
  // The CI part mirrors the NC part but works in moles, and its attributes are the ten user
  // attributes instead of the four analyses. Those come from one table, so they can be handled by
  // a single loop over UserAttributes.
  void CiSolids(kx::EqnSink& s);
  // Component holdups M_CI are in kmol while the attribute holdups are in mass, so the balances of
  // the attributes need the CI molecular weights and those of the components do not. As for NC, an
  // empty vessel makes the total holdup zero.
  void CiTank(kx::EqnSink& s);
  using SolidsOutflow =
      std::function<void(const char* label, KX_VarParam& flow, KX_VarParam& holdup, KX_VarParam& molarWeight)>;
  // The caller supplies the solids outflow equation as a function, and this part calls it with the
  // label, flow, holdup and molar weight of the fluid it works with. The molar weight is there to
  // allow a mass basis: 2 kmol at 18 kg/kmol is 36 kg. The arguments are references to variables,
  // so the callback can use them in equations and not only read their values. The function object
  // is borrowed for the call and should not be stored.
  void CarryingFluid(kx::EqnSink& s, int k, const SolidsOutflow& outflow);
  // The function is static, so it needs no reactor and its result cannot depend on one. The set
  // comes back by const reference, so a caller may read it or copy it but may not add names to it.
  static const KX_SetValue& EmptySet();
  // The solids' enthalpy runs of the energy balance (GJ/hr; the NC terms
  // kg/hr times kJ/kg times 0.001): the feeds' NC and CI enthalpy flows,
  // the mixed feed's delayed by the residence time, the product's, and the
  // sums of the product's NC and CI enthalpies.
  struct SolidsEnthalpy {
    // Each member is an expression and not a number. NC and CI are kept in separate members
    // because their terms are built from different units, mass for one and moles for the other.
    // The In members follow the feeds as they are now, whereas the Delay members follow the mixed
    // feed as it was one residence time ago. They agree only when the feed has been steady that
    // long, so one cannot stand in for the other.
    kx::Ex ncIn, ciIn, ncDelay, ciDelay, ncOut, ciOut, ncHeld, ciHeld;
  };
  // All eight runs are built in one call and returned by value, and the sets they go over are read
  // through s. The energy balance can then choose the terms that fit the reactor type without
  // repeating how each is formed.
  SolidsEnthalpy SolidsEnthalpyRuns(kx::EqnSink& s);
  // The runs of the equations the numeric functions evaluate (the sets read
  // through s): an array summed over the components; the NC feeds' enthalpy
  // flow (kJ/h); the product's CI mass flow and the CI molecular weights;
  // the product's NC mass flow; the NC and CI holdups.
  template <class Array>
  kx::Ex ComponentTotal(kx::EqnSink& s, Array& array) {
    // The cast presents the component list as the plain string set that the sink reads. Each name
    // then selects one element of the array, and the terms are added as expressions: for
    // components A, B and C the result is array(A) + array(B) + array(C), which is 1.0 for
    // fractions 0.2, 0.3 and 0.5. The array must be indexed by ComponentList. The solids' arrays
    // over NCSOLIDS or CISOLIDS do not fit here and have their own runs.
    return kx::Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                                     [&](KX_StringSetIter& c) { return kx::Ex((*array)(c.v())); });
  }
  // The result is left in kJ/h, the direct product of kg/hr and kJ/kg, while duties such as Q are
  // in GJ/hr. It has to be scaled before it is set beside them: 1000 kg/hr at 500 kJ/kg is 500000
  // kJ/h, or 0.5 GJ/hr.
  kx::Ex NcFeedEnthalpy(kx::EqnSink& s);
  // A mass flow of CI solids needs their molecular weights because the product's CI flow is molar:
  // 10 kmol/hr of a solid of 100 kg/kmol is 1000 kg/hr.
  kx::Ex CiProductMass(kx::EqnSink& s);
  // Molecular weights of a mixture combine by mole fraction, which suits the CI composition as it
  // is stored: half and half of 60 and 100 kg/kmol is 80. With mass fractions the same formula
  // would not hold.
  kx::Ex CiMolarWeightSum(kx::EqnSink& s);
  // No molecular weight is involved here, as the NC product flow is already in kg/hr. The result
  // can be added directly to the CI mass flow, but not to the molar flow F_CIOUT.
  kx::Ex NcProductMass(kx::EqnSink& s);
  // This total is in kg. With no NC solid in the component list there is nothing to add, and with
  // an empty vessel the terms are all zero, so whatever uses the total as a divisor has to expect
  // zero.
  kx::Ex NcHoldups(kx::EqnSink& s);
  // This total is in kmol, so it must not be added to the NC one. A total mass of solids needs the
  // CI part multiplied by its molecular weight first.
  kx::Ex CiHoldups(kx::EqnSink& s);
  // One routine serves both kinds of solid: the caller says which set to fill and which array of
  // names to read. It returns the set it was given, so the public union functions can pass the
  // reference straight on. The two arguments have to match, since exchanging NCARRAY and CIARRAY
  // would compile and give the wrong feeds.
  KX_SetValue& FeedUnion(KX_SetValue& result, KX_ARRAY_S<KX_STRINGPARAMETER>& names);
  // This is storage for a result and not a setting of the model, so nothing should be read from it
  // before the union has been formed. Being an ordinary member, it gives each reactor its own set,
  // and two reactors cannot overwrite each other's names. The cast fixes the argument's type as
  // unsigned short, which decides which constructor is chosen.
  KX_SetValue m_ncFeeds{static_cast<unsigned short>(8)};
  // This is kept apart from the NC set so that a reference to one stays valid while the other is
  // being formed. Sharing one set would make the second call replace the names the first caller is
  // still using.
  KX_SetValue m_ciFeeds{static_cast<unsigned short>(8)};

 public:
  // The fields follow the public label, so they can be reached from outside the class. Members are
  // built in the order of declaration, so the two result sets above exist before any field
  // declared here and are destroyed after it. Within the member list order matters too: the sets
  // NCSOLIDS and CISOLIDS, for example, stand before the arrays they index.
  KX_FRAME_FIELDS
};
