// One dynamic stage of the VOS column: vapour, one or two liquid phases and
// a free-water draw; an equilibrium state (the members ending in "_EQ") kept
// apart from the outlet states so that Murphree or vaporisation efficiencies
// and vapour or liquid thermal efficiencies can be applied; tray or packing
// hydraulics per panel with flooding submodels; feeds through the multiports
// FAB (from above, by ABOVES) and FON (onto the stage, by ONS) besides the
// plain liquid and vapour inlets; liquid, vapour and relief draws.
//
// The property submodels and the column-internals submodels are array
// elements over internal index sets whose range the assignments set to {1}
// or empty from the options; the host creates the elements. Units are the
// host's base units: flows per hour, pressures in bar, temperatures in C,
// duties in GJ/h.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"
#include "models/columns/pack_flood.h"
#include "models/columns/tray_flood.h"
#include "models/columns/vos_members.h"
#include "models/columns/vos_sums.h"

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_STAGEVOS_MEMBERS(x) \
  KX_VOS_STAGE_GLOBALS(x)                                                                                                      \
  x(Member, KX_External<KX_LOGICALPARAMETER>, REVERSEFLOW)                                                                     \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                \
  x(Member, KX_REALPARAMETER, DEL_VL1, "Lower liquid 1 volume limit (fraction of range)")                                      \
  x(Member, KX_REALPARAMETER, DEL_VL2, "Lower liquid 2 volume limit (fraction of range)")                                      \
  x(Member, KX_INTEGERPARAMETER, STAGENUMBER, "Stage number")                                                                  \
  x(Member, KX_INTEGERPARAMETER, ICOL, "Column number")                                                                        \
  x(Member, KX_INTEGERPARAMETER, NSTAGE, "Number of stages in column")                                                         \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                                            \
  x(Member, KX_VALIDVOSFLASHPHASETYPE, FEEDVALIDPHASES, "Valid phases for feed flash")                                         \
  x(Member, KX_HEATOPTTYPE, HEATOPT, "Heat transfer option")                                                                   \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                                            \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type")                                                                           \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type")                                                                                  \
  x(Member, KX_YESNO, LIQUIDHEAD, "Liquid outlet pressure includes hydrostatic head")                                          \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                                      \
  x(Member, KX_INTEGERPARAMETER, SECT, "Section number in column")                                                             \
  x(Member, KX_INTEGERPARAMETER, TPTYPE, "VELMAR option type")                                                                 \
  x(Member, KX_INTEGERPARAMETER, NINT, "Size of integer workspace vector")                                                     \
  x(Member, KX_INTEGERPARAMETER, NREAL, "Size of real workspace vector")                                                       \
  x(Member, KX_INTEGERPARAMETER, NINTB, "Size of block integer workspace vector")                                              \
  x(Member, KX_INTEGERPARAMETER, NREALB, "Size of block real workspace vector")                                                \
  x(Member, KX_INTEGERPARAMETER, NINTW, "Size of integer work vector")                                                         \
  x(Member, KX_INTEGERPARAMETER, NREALW, "Size of real work vector")                                                           \
  x(Member, KX_INTEGERPARAMETER, ONEDUM)                                                                                       \
  x(Member, KX_INTEGERPARAMETER, NHYPASS, "VELMAR Hydraulics Option")                                                          \
  x(Member, KX_INTEGERSET, HYPASS)                                                                                             \
  x(Member, KX_EFFICTYPE, EFFTYPE, "Efficiency type")                                                                          \
  x(Member, KX_THERMALEFFICTYPE, THERMALEFFTYPE, "Thermal efficiency type")                                                    \
  x(Member, KX_STRINGSET, COMPVELMAR)                                                                                          \
  x(Member, KX_STRINGSET, COMPSUB)                                                                                             \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity")                                                              \
  x(Member, KX_YESNO, ENVHTTRANS, "Model heat transfer with environment")                                                      \
  x(Member, KX_YESNO, EVALUATEMASSFRACTIONS, "Evaluate mass fractions")                                                        \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure")                                                                      \
  x(Member, KX_LENGTH, VESHEAD, "Outlet stream elevation change")                                                              \
  x(Member, KX_YESNO, TOTALLIQDRAW, "Total liquid draw from stage")                                                            \
  x(Port, KX_KX_MOMATERIALPORT, VAPDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                               \
  x(Port, KX_KX_MOMATERIALPORT, LIQDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                               \
  x(Port, KX_KX_MOMATERIALPORTR, RELIEF, nullptr, KX_DirOutput, KX_HostMaterial)                                               \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FL_OVER, (LIQDRAW.ConnectionSet()), "Liquid draw overflow rate")                           \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FV_OVER, (VAPDRAW.ConnectionSet()), "Vapor draw overflow rate")                            \
  x(Member, KX_FLOW_MOL, WD_OVER, "Water draw overflow rate")                                                                  \
  x(Member, KX_ENTHFLOW, Q, "Actual duty ")                                                                                    \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                                              \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                                                  \
  x(Member, KX_TEMPERATURE, T_STAGE, "Temperature")                                                                            \
  x(Member, KX_TEMPERATURE, T_EQ, "Equilibrium temperature")                                                                   \
  x(Member, KX_TEMPERATURE, TV_OUT, "Non-equilibrium vapor temperature")                                                       \
  x(Member, KX_TEMPERATURE, TL_OUT, "Non-equilibrium liquid temperature")                                                      \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                                        \
  x(Member, KX_HOLDUP_MOL, M, "Overall molar holdup")                                                                          \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup")                                                                       \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                                                      \
  x(Member, KX_HOLDUP_MOL_LIQ, ML1, "Liquid 1 molar holdup")                                                                   \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                                                   \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdups")                                         \
  x(Member, KX_DENS_MOL_VAP, RHO_OUT_VAP, "Outlet vapor molar density")                                                        \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOV_EQ, "Equilibrium vapor molar density")                                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                     \
  x(Member, KX_DENS_MOL_LIQ, RHOL_EQ, "Equilibrium liquid molar density")                                                      \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL1_EQ, "Equilibrium liquid 1 molar density")                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL2_EQ, "Equilibrium liquid 2 molar density")                                                   \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                                                    \
  x(Member, KX_DENS_MASS_LIQ, RHOML_EQ, "Equilibrium liquid mass density")                                                     \
  x(Member, KX_DENS_MASS_LIQ, RHOML1, "Liquid 1 mass density")                                                                 \
  x(Member, KX_DENS_MASS_LIQ, RHOML1_EQ, "Equilibrium liquid 1 mass density")                                                  \
  x(Member, KX_DENS_MASS_LIQ, RHOML2, "Liquid 2 mass density")                                                                 \
  x(Member, KX_DENS_MASS_LIQ, RHOML2_EQ, "Equilibrium liquid 2 mass density")                                                  \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList), "Component molecular weight")                                      \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molecular weight")                                                                       \
  x(Member, KX_MOLWEIGHT, MW_OUT_VAP, "Outlet vapor molecular weight")                                                         \
  x(Member, KX_MOLWEIGHT, MWV_EQ, "Equilibrium vapor molecular weight")                                                        \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molecular weight")                                                                      \
  x(Member, KX_MOLWEIGHT, MWL_EQ, "Equilibrium liquid molecular weight")                                                       \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molecular weight")                                                                   \
  x(Member, KX_MOLWEIGHT, MWL1_EQ, "Equilibrium liquid 1 molecular weight")                                                    \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molecular weight")                                                                   \
  x(Member, KX_MOLWEIGHT, MWL2_EQ, "Equilibrium Liquid 2 molecular weight")                                                    \
  x(Member, KX_VOLUME, V, "Total volume")                                                                                      \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                                                     \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                                    \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                                                 \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                                                 \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction")                                                                              \
  x(Member, KX_VAPFRACTION, VF_EQ, "Equilibrium vapor fraction")                                                               \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction")                                                                             \
  x(Member, KX_LIQFRACTION, LF_EQ, "Equilibrium liquid fraction")                                                              \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                                                          \
  x(Member, KX_LIQFRACTION, LF1_EQ, "Equilibrium liquid 1 fraction")                                                           \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                                                          \
  x(Member, KX_LIQFRACTION, LF2_EQ, "Equilibrium liquid 2 fraction")                                                           \
  x(Member, KX_PRESS_DIFF, P_DIFF, "Pressure difference")                                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOVIN, "Inlet vapor molar density")                                                              \
  x(Member, KX_MOLWEIGHT, MWVIN, "Inlet vapor molecular weight")                                                               \
  x(Member, KX_FLOW_MOL_REV, FV_INP, "Inlet vapor flow rate")                                                                  \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                                 \
  x(Member, KX_TEMPERATURE, TMED, "Heating medium temperature")                                                                \
  x(Member, KX_HT_COEF_AREA, UA, "Heat transfer coefficient")                                                                  \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                                               \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                                             \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                                             \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                                           \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                                          \
  x(Member, KX_LENGTH, LEVELL1, "Liquid 1 level")                                                                              \
  x(Member, KX_LENGTH, LEVELL2, "Liquid 2 level")                                                                              \
  x(Member, KX_AREA, STAGEAREA, "Active area")                                                                                 \
  x(Member, KX_AREA, HOLE_AREA, "Hole area")                                                                                   \
  x(Member, KX_LENGTH, HOLE_DIA, "Hole diameter")                                                                              \
  x(Member, KX_FLOW_VOL, QL_OUT, "Volumetric flow")                                                                            \
  x(Member, KX_LENGTH, LEVEL, "Liquid level")                                                                                  \
  x(Member, KX_FLOW_MOL, FL_WEEP, "Drain liquid flow rate")                                                                    \
  x(Member, KX_NOTYPE, DP_RHO)                                                                                                 \
  x(Member, KX_NOTYPE, RATIO_FV_INX)                                                                                           \
  x(Member, KX_RATIO_, RATIO_FV_IN)                                                                                            \
  x(Member, KX_NOTYPE, RATIO_P_DIFFVX)                                                                                         \
  x(Member, KX_NOTYPE, RATIO_P_DIFFV)                                                                                          \
  x(Member, KX_NOTYPE, P_DIFFV_NORM)                                                                                           \
  x(Member, KX_RATIO_, COF_WEEP_PT, "Onset coefficient for draining")                                                          \
  x(Member, KX_POS_LARGE, COF_WEEP_RATE, "Coefficient for drain rate")                                                         \
  x(Member, KX_FLOW_MOL, FV_IN_NORM, "Normal vapor inlet flow rate")                                                           \
  x(Member, KX_LENGTH, HT_WEIR, "Weir height")                                                                                 \
  x(Member, KX_LENGTH, L_WEIR, "Weir length")                                                                                  \
  x(Member, KX_YESNO, FLOOD_CALC, "Perform flooding calculations for simple trays")                                            \
  x(Member, KX_PACKFLOODINGCALCMETHOD, PACK_FLOOD_CALC_METH, "Flooding calculation method for packed stages")                  \
  x(Member, KX_TRAYFLOODINGCALCMETHOD, TRAY_FLOOD_CALC_METH, "Flooding calculation method for simple trays")                   \
  x(Member, KX_LENGTH, HT_BACKUP, "Liquid backup in downcomer")                                                                \
  x(Member, KX_FRACTION, HT_BACKUP_FRAC, "Liquid backup in downcomer as fraction of tray spacing")                             \
  x(Member, KX_LENGTH, HT_DOWNCOMER, "Liquid head loss in downcomer")                                                          \
  x(Member, KX_REALVARIABLE, FLOOD_FAC, "Flooding factor")                                                                     \
  x(Member, KX_AREA, DCE_AREA, "Downcomer escape area")                                                                        \
  x(Member, KX_POS_LARGE, K_PACK, "Packing hydraulic constant")                                                                \
  x(Member, KX_PACKINGFACTOR, PACK_FAC, "Packing factor for simple packing calculations")                                      \
  x(Member, KX_REALVARIABLE, SYS_FOAM_FAC, "System foaming factor")                                                            \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_WEIRM, (HYPASS), "Weir height")                                                           \
  x(Array, KX_ARRAY_I<KX_FRACTION>, A_ACTFRACM, (HYPASS), "Active area per panel")                                             \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_WEIRM, (HYPASS), "Weir length")                                                            \
  x(Array, KX_ARRAY_I<KX_AREA>, DCE_AREAM, (HYPASS), "Downcomer escape area")                                                  \
  x(Member, KX_FRACTION, EFFO, "Overall VLE efficiency")                                                                       \
  x(Array, KX_ARRAY_I<KX_LENGTH>, LEVELPM, (HYPASS), "Liquid level")                                                           \
  x(Array, KX_ARRAY_I<KX_LENGTH>, LEVELPM0, (HYPASS), "Liquid level at time 0")                                                \
  x(Array, KX_ARRAY_I<KX_FLOW_VOL>, QL_OUTM, (HYPASS), "Liquid volumetric flow rate per panel")                                \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VLP, (HYPASS), "Volume of liquid per panel")                                                 \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_BACKUPM, (HYPASS), "Liquid backup in downcomer")                                          \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, HT_BACKUP_FRACM, (HYPASS), "Liquid backup in downcomer as fraction of tray spacing")   \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_DOWNCOMERM, (HYPASS), "Liquid head loss in downcomer")                                    \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, FLOOD_FACM, (HYPASS), "Flooding factor")                                               \
  x(Member, KX_REALVARIABLE, FLOOD_FACA)                                                                                       \
  x(Member, KX_REALVARIABLE, FLOOD_FACB)                                                                                       \
  x(Member, KX_REALVARIABLE, FLOOD_FACC)                                                                                       \
  x(Member, KX_REALVARIABLE, FLOOD_FACD)                                                                                       \
  x(Member, KX_LENGTH, HT_BACKUPA)                                                                                             \
  x(Member, KX_LENGTH, HT_BACKUPB)                                                                                             \
  x(Member, KX_LENGTH, HT_BACKUPC)                                                                                             \
  x(Member, KX_LENGTH, HT_BACKUPD)                                                                                             \
  x(Member, KX_LENGTH, DIAM, "Diameter of vessel")                                                                             \
  x(Member, KX_LENGTH, HT, "Height of vessel")                                                                                 \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Orifice coefficient")                                                                   \
  x(Member, KX_POS_LARGE, REV_COF, "C0 Multiplier for reverse flow")                                                           \
  x(Member, KX_PRESS_DROP_COEFF2, C1, "Switch for delPL")                                                                      \
  x(Member, KX_PRESS_DIFF, P_DIFFV, "Pressure drop due to vapor")                                                              \
  x(Member, KX_PRESS_DROP, P_DIFFVP, "Positive P_diffv")                                                                       \
  x(Member, KX_FLOW_MOL_LIQ, FL_HYT, "Liquid flow for VELMAR calculation")                                                     \
  x(Member, KX_POS_LARGE, FFACTOR, "Reduced F Factor")                                                                         \
  x(Member, KX_POS_LARGE, FLOWPARAM, "Hydraulic flow parameter")                                                               \
  x(Member, KX_VOLUME, VL_HYD, "Liquid volume from VELMAR calculation")                                                        \
  x(Member, KX_VISC_LIQ, VISCL, "Liquid viscosity")                                                                            \
  x(Member, KX_VISC_VAP, VISCVHYT, "Vapor viscosity")                                                                          \
  x(Member, KX_SURF_TENS, SURFL, "Liquid surface tension")                                                                     \
  x(Member, KX_FRACTION, BETA, "Liquid split fraction")                                                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_EQ, (*ComponentList), "Equilibrium vapor mole fraction")                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_EQ, (*ComponentList), "Equilibrium liquid mole fraction")                            \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList), "Liquid 1 mole fraction")                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1_EQ, (*ComponentList), "Equilibrium liquid 1 mole fraction")                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList), "Liquid 2 mole fraction")                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2_EQ, (*ComponentList), "Equilibrium liquid 2 mole fraction")                         \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, YM, (*ComponentList), "Vapor mass fraction")                                           \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM, (*ComponentList), "Liquid mass fraction")                                          \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM1, (*ComponentList), "Liquid 1 mass fraction")                                       \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM2, (*ComponentList), "Liquid 2 mass fraction")                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                      \
  x(Member, KX_ENTH_MOL_LIQ, HL_EQ, "Equilibrium liquid Molar enthalpy")                                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL1_EQ, "Equilibrium liquid 1 molar enthalpy")                                                    \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL2_EQ, "Equilibrium liquid 2 molar enthalpy")                                                    \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                       \
  x(Member, KX_ENTH_MOL_VAP, HV_EQ, "Equilibrium vapor molar enthalpy")                                                        \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUT, "Total molar flow of liquid leaving the stage")                                           \
  x(Member, KX_FLOW_MASS_LIQ, FML_OUT, "Total mass flow of liquid leaving the stage")                                          \
  x(Member, KX_FLOW_MOL_LIQ, FL_OUT_EQ, "Flow of equilibrium liquid from stage")                                               \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                                                    \
  x(Member, KX_FLOW_MOL, F_OUT, "Total mole flow")                                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTV, "Integer vector")                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALV, "Real vector")                                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTBV, "Block integer vector")                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALBV, "Block real vector")                                                          \
  x(Port, KX_KX_MIMATERIALPORT, FAB, nullptr, KX_DirInput, KX_HostMaterial)                                                    \
  x(Member, KX_STRINGSET, ABOVES)                                                                                              \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_AB, (ABOVES))                                                                       \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_AB, (*ComponentList, ABOVES))                                                       \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_AB, (*ComponentList, ABOVES))                                                      \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_AB, (*ComponentList, ABOVES))                                                      \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_AB, (ABOVES))                                                                       \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL1_AB, (ABOVES))                                                                      \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL2_AB, (ABOVES))                                                                      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_AB, (ABOVES))                                                                       \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_AB, (*ComponentList, ABOVES))                                                       \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_AB, (ABOVES))                                                                       \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFAB, (ABOVES))                                                                         \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFAB, (ABOVES))                                                                         \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1AB, (ABOVES))                                                                        \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2AB, (ABOVES))                                                                        \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAAB, (ABOVES))                                                                          \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ABC, (ABOVES))                                                                           \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ABC, (ABOVES))                                                                        \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ABC, (ABOVES))                                                                           \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATAB, (ABOVES))                                                                        \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                                                    \
  x(Member, KX_STRINGSET, ONS_TOT)                                                                                             \
  x(Member, KX_STRINGSET, ONS)                                                                                                 \
  x(Member, KX_STRINGSET, ONSVAP)                                                                                              \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_ON, (ONS))                                                                          \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_ON, (*ComponentList, ONS))                                                          \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_ON, (*ComponentList, ONS))                                                         \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_ON, (*ComponentList, ONS))                                                         \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_ON, (ONS))                                                                          \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL1_ON, (ONS))                                                                         \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL2_ON, (ONS))                                                                         \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_ON, (ONS))                                                                          \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_ON, (*ComponentList, ONS))                                                          \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_ON, (ONS))                                                                          \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFON, (ONS))                                                                            \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFON, (ONS))                                                                            \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1ON, (ONS))                                                                           \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2ON, (ONS))                                                                           \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAON, (ONS))                                                                             \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ONC, (ONS))                                                                              \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ONC, (ONS))                                                                           \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATON, (ONS))                                                                           \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ONC, (ONS))                                                                              \
  x(Member, KX_FLOW_MOL_VAP, FV_HYT)                                                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_HYT, (COMPVELMAR))                                                                   \
  x(Member, KX_TEMPERATURE, TV_HYT)                                                                                            \
  x(Member, KX_PRESSURE, PV_HYT)                                                                                               \
  x(Member, KX_ENTH_MOL_VAP, HV_HYT)                                                                                           \
  x(Member, KX_DENS_MOL_VAP, RHOVHYT)                                                                                          \
  x(Member, KX_MOLWEIGHT, MWVHYT)                                                                                              \
  x(Member, KX_NOTYPE, ZFACTOR)                                                                                                \
  x(Member, KX_PHASEFACTOR, F_FAC)                                                                                             \
  x(Array, KX_ARRAY_S<KX_CONSTANT>, FML, (LIQDRAW.ConnectionSet()))                                                            \
  x(Member, KX_FLOW_MOL_REV, FV_OUT, "Total molar flow rate of vapor leaving the stage")                                       \
  x(Member, KX_FLOW_MASS_, FMV_OUT, "Total mass flow rate of vapor leaving the stage")                                         \
  x(Member, KX_FLOW_MOL_REV, FV_OUT_EQ)                                                                                        \
  x(Member, KX_FRACTION, EFF_THERMAL_VAP, "Vapor thermal efficiency")                                                          \
  x(Member, KX_FRACTION, EFF_THERMAL_LIQ, "Liquid thermal efficiency")                                                         \
  x(Member, KX_FLOW_MOL_VAP, FV_BYPASS)                                                                                        \
  x(Member, KX_FLOW_MOL_LIQ, FL_BYPASS)                                                                                        \
  x(Member, KX_MASS, EQUIPMASS, "Mass of stage")                                                                               \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of stage")                                                            \
  x(Member, KX_ENTHFLOW, QENV, "Rate of heat transfer to environment")                                                         \
  x(Member, KX_HEAT_TRANS_COEFF, UENV, "Heat trans. coeff. for heat transfer to environment")                                  \
  x(Member, KX_AREA, AENV, "Area for heat transfer to environment")                                                            \
  x(Port, KX_MATERIALPORT, IN_LIQ, nullptr, KX_DirInput, KX_HostMaterial)                                                      \
  x(Port, KX_MATERIALPORT, OUT_LIQ, nullptr, KX_DirOutput, KX_HostMaterial)                                                    \
  x(Port, KX_MATERIALPORT, OUT_WD, nullptr, KX_DirOutput, KX_HostMaterial)                                                     \
  x(Port, KX_MATERIALPORTREV, IN_VAP, nullptr, KX_DirInput, KX_HostMaterial)                                                   \
  x(Port, KX_MATERIALPORTREV, OUT_VAP, nullptr, KX_DirOutput, KX_HostMaterial)                                                 \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                                          \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_EXT>, PFLASH2)                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2EQ)                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W_EXT>, PFLASH2W)                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W>, PFLASH2WEQ)                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT)                                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT2)                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQOUT)                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_TRAY_FLOOD>, TRAY_FLOOD)                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PACK_FLOOD>, PACK_FLOOD)                                                                       \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPHYT)                                                                         \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2AB, (ABOVES))                                                           \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WAB, (ABOVES))                                                         \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2ON, (ONS))                                                              \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WON, (ONS))
// clang-format on

class KX_STAGEVOS : public KX_GENERICMODEL {
  // Gives the class and its base a second time, so both arguments must agree with the class head
  // above; a change of name or base has to be made in both places. It stands before the first
  // access label, so whatever access it leaves in force ends at the "public:" that follows. The
  // field counterpart, KX_FRAME_FIELDS, closes the class.
  KX_FRAME(KX_STAGEVOS, KX_GENERICMODEL)

 public:
  // Exported sums and the minimum of the stage's current values, each over
  // the set and term of one run of its equations; a function whose run
  // stands in a loop over the components takes that loop's iterator.
  double Sigma153970256();
  // First of the nine consecutive functions that take the component iterator. The parameter is a
  // non-const reference, so the caller needs a named iterator; a temporary will not bind. The
  // result belongs to the component the iterator stands on at the moment of the call, so advance
  // the iterator first and call afterwards. On the equation side the same component reaches Run as
  // a C string that defaults to nullptr. Leaving it out there still compiles, while here the
  // signature insists on it.
  double Sigma153257736(KX_StringSetIter& i);
  double Sigma153265696(KX_StringSetIter& i);
  // The signature would allow the function to move the caller's iterator, because it arrives by
  // non-const reference. An implementation has to leave it on the component it was given,
  // otherwise the enclosing component loop would skip entries or the next call in the same loop
  // body would work on another component.
  double Sigma153275176(KX_StringSetIter& i);
  double Sigma153260776(KX_StringSetIter& i);
  double Sigma153270496(KX_StringSetIter& i);
  // The digits are part of the function name and not an index or a sort key: this name is followed
  // by a smaller one, and the gaps between names are irregular. Nothing can be computed from them,
  // so a caller has to spell the exact name, and a new function may be placed anywhere in the list
  // without disturbing the others.
  double Sigma154025032(KX_StringSetIter& i);
  double Sigma153261656(KX_StringSetIter& i);
  // Differs from Sigma153270496 above in one digit, 5 for 9, and has the same signature. Using one
  // for the other compiles without a message and yields the sum of another run, so compare the
  // digits in full when editing a call. Only a mix-up between a function with an iterator and one
  // without is caught by the compiler.
  double Sigma153270456(KX_StringSetIter& i);
  double Sigma154052232(KX_StringSetIter& i);
  // From here 22 functions in a row take no argument. Their runs stand outside any component loop,
  // so the result depends on the state of the stage alone. Like the other exported sums they are
  // not const members, so they cannot be called through a const reference to the stage or from the
  // const tests such as LastStage.
  double Sigma153262176();
  double Sigma153271456();
  double Sigma154026232();
  double Sigma153264376();
  double Sigma153273376();
  double Sigma154028832();
  double Sigma153264216();
  // Takes no iterator, whereas Sigma153275176, two digits away, needs one. A slip between these
  // two is a compile error, unlike a slip between two functions of the same signature.
  double Sigma153275336();
  double Sigma154049392();
  // The return is a bare double, so the variable type of the summed members (flow, holdup,
  // fraction and so on) is lost at this boundary. The value is in the host's base units and any
  // conversion is up to the caller: a duty of 1 GJ/h, for instance, has to be multiplied by about
  // 277.8 to give kW, and a flow per hour divided by 3600 to give one per second.
  double Sigma153978256();
  double Sigma154176880();
  double Sigma153978512();
  double Sigma154177040();
  // Several names from here on share their first six digits, 153978 or 153979, and all of these
  // have the same empty parameter list. Copy the whole name when wiring up a call, since the
  // leading digits alone do not tell them apart.
  double Sigma153978576();
  double Sigma153978960();
  double Sigma153979504();
  double Sigma153983440();
  double Sigma153990640();
  double Sigma153991440();
  // Because these sums work on the current values of the stage, a result kept by the caller goes
  // stale as soon as a member in the run changes. Within one evaluation, set the members first and
  // call the sum afterwards; a value from a previous iteration must not be mixed with members from
  // the present one.
  double Sigma154040112();
  double Sigma154042712();
  double Sigma154045832();
  // Three functions with the component iterator interrupt the plain ones. Each is one inner sum
  // inside an outer component loop, so the work grows as the product of the two: with 10
  // components outside and a run over 6 members, one pass of the loop evaluates 60 terms. Keep
  // that in mind before calling the same function twice in one loop body.
  double Sigma154035472(KX_StringSetIter& i);
  double Sigma154038992(KX_StringSetIter& i);
  double Sigma154044592(KX_StringSetIter& i);
  // Takes no iterator, so its value is the same for each component as long as the stage's members
  // do not change. If a component loop needs it, call it once ahead of the loop; the call may stay
  // inside only if the loop itself alters members that the run reads.
  double Sigma153985008();
  double Sigma153988144();
  double Sigma153990928();
  double Sigma154041552();
  // This function and the next belong to a component loop again, although they stand between
  // functions that do not. The order of the declarations says nothing about which loop a run
  // stands in; the parameter list is what tells the caller.
  double Sigma153985616(KX_StringSetIter& i);
  double Sigma154038152(KX_StringSetIter& i);
  // The choice between this form and the one with an iterator follows from where the run stands in
  // the equations. If an equation is moved into or out of a component loop, the signature here,
  // the definition, the callers and the component argument passed to Run have to change together.
  double Sigma153997648();
  double Sigma153998832();
  double Sigma153997744();
  double Sigma153999536();
  double Sigma154010992();
  double Sigma154012720();
  double Sigma154031272();
  double Sigma154069712();
  // One digit away from Sigma154031272 two declarations up, 8 for 2, and equally without
  // arguments, so the compiler cannot notice an exchange of the two.
  double Sigma154031872();
  double Sigma154069992();
  // Eight functions in a row take the iterator, the second longest such block after the nine at
  // the top. All may be called with the same iterator inside one component loop, and then their
  // results refer to the same component. The iterator has to stand on a valid element: calling one
  // after the loop has run past its end gives it no component to work on.
  double Sigma154033632(KX_StringSetIter& i);
  double Sigma154067232(KX_StringSetIter& i);
  double Sigma154034912(KX_StringSetIter& i);
  double Sigma154068592(KX_StringSetIter& i);
  double Sigma154037392(KX_StringSetIter& i);
  // Four of the iterator functions have names that begin 154038 and end in 152, 592, 832 and 992,
  // spread over this block and the two before it. They share one signature, so a wrong ending
  // selects another sum without any diagnostic.
  double Sigma154038832(KX_StringSetIter& i);
  double Sigma154045152(KX_StringSetIter& i);
  double Sigma154038592(KX_StringSetIter& i);
  // Being public, this and the other exported sums are the outside view of the runs, while Run
  // itself is private. Outside code can therefore read the value of a run but cannot send it to a
  // sink. Renaming or removing one of these functions breaks its callers even if nothing inside
  // the class uses it.
  double Sigma154040392();
  double Sigma154042832();
  double Sigma154046792();
  // Differs in a single digit from Sigma154041552 further up, which also takes no argument; check
  // the sixth digit when reading or changing a call.
  double Sigma154042552();
  double Sigma154048272();
  double Sigma154049472();
  // Again a close pair across blocks: Sigma154052232 near the top also takes the iterator and
  // differs only in the eighth digit.
  double Sigma154052272(KX_StringSetIter& i);
  double Sigma154052512(KX_StringSetIter& i);
  // The last four sums take no iterator. A further sum needs its set and term built by Run under
  // its own VosSum value, and then an exported function here that evaluates that run. Writing the
  // sum out a second time in the numeric function would let the value and the equation drift apart
  // when one of them is edited.
  double Sigma154179728();
  double Sigma154180080();
  double Sigma154180944();
  double Sigma154182224();
  // The one function here that is a minimum and walks an integer set, hence the other iterator
  // type: components are indexed by name, whereas the panel arrays such as HT_BACKUP_FRACM are
  // indexed by the integer set HYPASS. The iterator is the caller's own object, while the other
  // two arguments are passed by value and cannot be changed for the caller. Its equation
  // counterpart is BackupFractions and not Run, because Run covers the sums.
  double Min154064072(KX_IntegerSetIter& i, int n, double x);

 private:
  // The sums the equations send, each built once (models/columns/vos_runs.h,
  // the stage's own here): the equations send the run, the numeric
  // functions evaluate it. i is the component of the runs that take one.
  kx::Ex Run(kx::EqnSink& s, kx::columns::VosSum run, const char* i = nullptr);
  // The minimum run of the downcomer backups.
  kx::Ex BackupFractions(kx::EqnSink& s);

 private:
  // The column position and hydraulics tests of the assignments, on current
  // values: first and last stage, tray or packed flooding (short of the
  // last stage), and the hydraulic vapour state.
  bool FirstStage() const;
  // The flooding tests below hold only short of the last stage, so a change to this test also
  // moves the stage at which flooding stops being calculated. Do not treat it as the opposite of
  // FirstStage: stages in the middle are neither, and in a column with a single stage the same
  // stage stands at both ends. Both tests are const and leave the stage as it is.
  bool LastStage() const;
  // Decides from current values, so the options and the column position must be set before the
  // assignments ask. The tray flooding submodel is an array element that exists only where its
  // internal index set is {1}; the answer here has to agree with the way that set is filled, or
  // the code would refer to an element the host has not created. On the last stage the result is
  // false whatever the options say.
  bool TrayFlooding() const;
  // Packed stages have their own test because they have their own method option,
  // PACK_FLOOD_CALC_METH, of a different type from the tray option, and their own submodel array,
  // PACK_FLOOD. The last stage is excluded here too. When a condition common to both kinds of
  // flooding changes, change it in both tests.
  bool PackedFlooding() const;
  // Overloaded with HydraulicVapour(kx::EqnSink&) further down, and the argument alone selects the
  // version. This one answers the assignments from current values; the other answers the equation
  // section from the options as read through the sink. The two must give the same answer for the
  // same options: if only one were true, the equations would use a hydraulic vapour state that was
  // not set up, or a state would be set up that no equation determines.
  bool HydraulicVapour() const;

  // The valid phases, as the equation section compares them.
  enum class Phases { VapourLiquid, FreeWater, TwoLiquids, Other };
  // Turns the valid-phases option into one of four cases, so that the equation methods branch on
  // an enum and do not repeat the comparison. Any option outside the three named cases comes back
  // as Other, which callers must allow for; a new phase option falls there until it gets its own
  // case. The enum is scoped, so it does not convert to an integer by itself. The sink is needed
  // because the option is read as the equation section sees it, not as a current value.
  Phases PhasesOf(kx::EqnSink& s);
  // The component-name set of the stage's component list.
  const KX_SetValue& Components(kx::EqnSink& s);

  // The equation section, one method per family of groups, in order.
  void EqEquilibriumLinks(kx::EqnSink&);  // groups 1 to 24
  // Continues at group 25, where EqEquilibriumLinks stops. Like its neighbours it returns nothing:
  // its whole result is what it sends to the sink, so the order of the calls is the order of the
  // groups. Calling the methods out of turn, or one of them twice, would put groups out of
  // sequence or duplicate them.
  void EqHoldups(kx::EqnSink&);           // groups 25 to 27
  // Sends a single group, 28, between the holdups and the vapour outlet. An extra group here would
  // become 29 and push each later group up by one, so the ranges noted beside all the following
  // methods would have to move with it.
  void EqBalances(kx::EqnSink&);          // group 28
  // Fourteen groups concern the vapour that leaves, which is held apart from the equilibrium
  // vapour: TV_OUT beside T_EQ, RHO_OUT_VAP beside RHOV_EQ, MW_OUT_VAP beside MWV_EQ. Choose the
  // member with care, because the two sets may differ once an efficiency applies, and using an
  // "_EQ" value for the outlet would bypass that efficiency. PVAPOUT and PVAPOUT2 are
  // option-dependent arrays, so equations that name their elements need the same conditions as the
  // index sets.
  void EqVapourOutlet(kx::EqnSink&);      // groups 29 to 42
  // The vapour ports IN_VAP and OUT_VAP and the flows FV_INP and FV_OUT are declared with the REV
  // types, unlike the liquid ports and flows. Do not carry over to this side an assumption, such
  // as a flow that cannot be negative, that is made for the liquid. The option REVERSEFLOW and the
  // multiplier REV_COF belong to the same subject.
  void EqVapourPorts(kx::EqnSink&);       // groups 43 to 47
  // Nineteen groups, 48 to 66, for the liquid side. The outlet liquid has its own temperature
  // TL_OUT and flow FL_OUT next to the equilibrium values T_EQ and FL_OUT_EQ, and with two liquid
  // phases also separate values for liquid 1 and liquid 2. An edit made for one liquid phase
  // usually has a twin for the other, and the free-water case has a further port, OUT_WD, to keep
  // in view.
  void EqLiquidOutlet(kx::EqnSink&);      // groups 48 to 66
  // The largest family, 29 groups from 67 to 95. Flooding results exist in three forms: one value
  // for the stage (FLOOD_FAC, HT_BACKUP), arrays over the panels in HYPASS (FLOOD_FACM,
  // HT_BACKUPM) and four separate members with the suffixes A to D. A link added for one form or
  // one panel has to be considered for the others. The submodels TRAY_FLOOD and PACK_FLOOD have
  // elements only on stages where flooding is calculated, so links to them must stay under that
  // condition.
  void EqFloodingLinks(kx::EqnSink&);     // groups 67 to 95
  // One group, 96, kept apart from the vapour hydraulics. The panel quantities LEVELPM, QL_OUTM
  // and VLP are arrays over HYPASS, so that set must be filled before equations over the panels
  // can mean anything; with an empty set there would be no panel elements to write equations for.
  void EqLiquidHydraulics(kx::EqnSink&);  // group 96
  // Nine groups, 97 to 105. The hydraulic vapour state is needed only for a rated tray, Murphree
  // efficiency or flooding, which HydraulicVapour(kx::EqnSink&) tests. Its composition Y_HYT runs
  // over COMPVELMAR and not over the component list that the other compositions use, so a loop
  // over the component list must not index Y_HYT unless the two sets are known to agree.
  void EqVapourHydraulics(kx::EqnSink&);  // groups 97 to 105
  // Two groups, 106 and 107. The heat members serve different choices of HEATOPT: a specified duty
  // QR, a medium temperature TMED with UA, or medium inlet and outlet temperatures with LMTD.
  // EQHEATCAP and ENVHTTRANS are separate yes/no options, so equipment heat capacity and heat
  // exchange with the surroundings can be combined with any of these and should not be folded into
  // the same branch.
  void EqHeat(kx::EqnSink&);              // groups 106 and 107
  // Eleven groups, 108 to 118. The overflow rates FL_OVER and FV_OVER are arrays over the
  // connections of the multiports LIQDRAW and VAPDRAW, so their size follows the flowsheet: three
  // connected liquid draws give three FL_OVER values, and an unconnected port gives none.
  // Equations must loop over the connection set and not assume that one draw is present. The water
  // draw has a single scalar, WD_OVER, instead.
  void EqDraws(kx::EqnSink&);             // groups 108 to 118
  // Twelve groups, 119 to 130, close the sequence. The feeds come in two parallel families, FAB
  // over the set ABOVES and FON over ONS, each with its own flows, compositions, enthalpies and
  // flash arrays. A correction to one family normally belongs in the other as well. The flash
  // arrays such as PFLASH2AB take the internal index first and the feed name second, and an
  // element exists only if both sets contain its index.
  void EqFeeds(kx::EqnSink&);             // groups 119 to 130
  // The hydraulic vapour state exists (rated tray, Murphree efficiency or
  // flooding), as the equation section reads the options.
  bool HydraulicVapour(kx::EqnSink& s);

  // Stands after a "private:" label, so the fields are private unless the macro itself changes the
  // access. C++ constructs members in the order of declaration and destroys them in reverse, which
  // makes the order of KX_STAGEVOS_MEMBERS matter: entries there name earlier ones as their index
  // sets. LIQDRAW comes before FL_OVER, HYPASS before HT_WEIRM, COMPVELMAR before Y_HYT, ABOVES
  // before FL_AB and ONS before FL_ON. A new array therefore has to be placed below the set or
  // port that indexes it.
  KX_FRAME_FIELDS
};
