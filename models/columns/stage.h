// One dynamic stage of the Strandel column: an equilibrium or efficiency
// stage with its holdups, tray or packing hydraulics, weeping, flooding,
// reactions, flashes of the feeds from above and onto the stage, heat
// transfer, subcooling of the liquid, decanter and external-condenser draws.
//
// The stage holds the column-internals submodels (TRAY_FLOOD, PACK_FLOOD,
// POWERLAW, USERREACTION) and the base library's property submodels only as
// array elements over internal index sets: the assignments give each set the
// range {1} or the empty set from the options, and the host creates the
// elements the sets call for. Units are the host's base units: flows per
// hour, pressures in bar, temperatures in C, duties in GJ/h.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/multiport.h"
#include "models/columns/feed_connections.h"
#include "models/columns/pack_flood.h"
#include "models/columns/powerlaw.h"
#include "models/columns/tray_flood.h"
#include "models/columns/userreaction.h"

// Molar flow handed to a user-kinetics element: the two outlets alone, or the
// outlets and every draw.
KX_OPTION_TYPE(KX_FLOWOPTTYPE_STAGE, KX_STRINGPARAMETER, "Adjacent", "Adjacent\"Total\"")
// Basis of a reactive holdup handed to the kinetics: 1 volume, 2 mass, 3 moles.
KX_INTEGER_OPTION_TYPE(KX_HOLDUPBASIS_STAGE, "1\":3\"", KX_INTEGER_OPTION_DEFAULT(1))
// Kinetics of the stage's reactions: a power-law element, the column user
// routines called by the stage itself, or a user-kinetics element.
KX_OPTION_TYPE(KX_REACVAL_STAGE, KX_STRINGPARAMETER, "POWERLAW", "POWERLAW\"USER\"USERREACTION\"")
// Subcooling of the stage's liquid.
KX_OPTION_TYPE(KX_SCOPTTYPE_STAGE, KX_STRINGPARAMETER, "None", "None\"Reflux\"Reflux-and-Distillate\"")

// The members, in declaration order. Each internal index set KX_<array>_SET1
// is declared after its array and registered just before it.
// clang-format off
#define KX_STAGE_MEMBERS(x) \
  x(Global, KX_STRINGPARAMETER, VQVERSION)                                                                                                \
  x(Global, KX_REALPARAMETER, DEL_PL)                                                                                                     \
  x(Global, KX_REALPARAMETER, DEL_PU)                                                                                                     \
  x(Global, KX_REALPARAMETER, DEL_VL)                                                                                                     \
  x(Global, KX_REALPARAMETER, DEL_VU)                                                                                                     \
  x(Global, KX_REALPARAMETER, DELTA_T)                                                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                                                        \
  x(Global, KX_REALPARAMETER, F_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, F_MIN)                                                                                                      \
  x(Global, KX_YESNO, GLOBALLIQHEAD)                                                                                                      \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER)                                                                                     \
  x(Global, KX_REALPARAMETER, KTC)                                                                                                        \
  x(Global, KX_REALPARAMETER, LARGE)                                                                                                      \
  x(Global, KX_REALPARAMETER, ONE)                                                                                                        \
  x(Global, KX_REALPARAMETER, P_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                                                      \
  x(Global, KX_REALPARAMETER, PI)                                                                                                         \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                                      \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                                      \
  x(Global, KX_TEMPERATURE, TAMB)                                                                                                         \
  x(Global, KX_REALPARAMETER, TOL_MCP)                                                                                                    \
  x(Global, KX_REALPARAMETER, UCF1)                                                                                                       \
  x(Global, KX_REALPARAMETER, UCF12)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF13)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF18)                                                                                                      \
  x(Global, KX_REALPARAMETER, UCF2)                                                                                                       \
  x(Global, KX_REALPARAMETER, UCF6)                                                                                                       \
  x(Global, KX_REALPARAMETER, UCF8)                                                                                                       \
  x(Global, KX_REALPARAMETER, UEC1)                                                                                                       \
  x(Global, KX_REALPARAMETER, UEC4)                                                                                                       \
  x(Global, KX_REALPARAMETER, UEC6)                                                                                                       \
  x(Global, KX_REALPARAMETER, UEC7)                                                                                                       \
  x(Global, KX_REALPARAMETER, V_HEEL)                                                                                                     \
  x(Global, KX_REALPARAMETER, ZERO)                                                                                                       \
  x(Member, KX_TIMESCALERPARAMETER, TIMESCALER)                                                                                           \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                                                                             \
  x(Member, KX_REALPARAMETER, LATESTVERSION)                                                                                              \
  x(Member, KX_REALPARAMETER, MJ_TO_GJ)                                                                                                   \
  x(Member, KX_INTEGERPARAMETER, STAGENUMBER, "Stage number")                                                                             \
  x(Member, KX_INTEGERPARAMETER, NSTAGE, "Number of stages in column")                                                                    \
  x(Member, KX_VALIDFWFLASHPHASETYPE, VALIDPHASES, "Valid phases")                                                                        \
  x(Member, KX_INTEGERPARAMETER, STAGETYPE, "Type of stage")                                                                              \
  x(Member, KX_STRINGSET, PUMPAB)                                                                                                         \
  x(Member, KX_SCOPTTYPE_STAGE, SCOPT, "Subcooling option")                                                                               \
  x(Member, KX_INTEGERPARAMETER, DECONE, "Top stage and decanter")                                                                        \
  x(Member, KX_REACVAL_STAGE, RTYPE, "Reaction type")                                                                                     \
  x(Member, KX_FLOWOPTTYPE_STAGE, FLOWOPT, "Flow option in stream vector passed to USER reaction")                                        \
  x(Member, KX_HEATOPTTYPE, HEATOPT, "Heat transfer option")                                                                              \
  x(Member, KX_LMTDFLOWDIRTYPE, LMTDFLOWDIR, "Flow direction for LMTD calculation")                                                       \
  x(Member, KX_VESSTYPE, ORIENTATION, "Vessel Type")                                                                                      \
  x(Member, KX_HEADTYPE, H_TYPE, "Head type")                                                                                             \
  x(Member, KX_YESNO, LIQUIDHEAD, "Liquid outlet pressure includes hydrostatic head")                                                     \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                                                 \
  x(Member, KX_INTEGERPARAMETER, SECT, "Section number in column")                                                                        \
  x(Member, KX_INTEGERPARAMETER, TPTYPE, "VELMAR option type")                                                                            \
  x(Member, KX_STRINGPARAMETER, RCTID, "Reaction ID")                                                                                     \
  x(Member, KX_INTEGERPARAMETER, NINT, "Size of integer workspace vector")                                                                \
  x(Member, KX_INTEGERPARAMETER, NREAL, "Size of real workspace vector")                                                                  \
  x(Member, KX_INTEGERPARAMETER, NINTB, "Size of block integer workspace vector")                                                         \
  x(Member, KX_INTEGERPARAMETER, NREALB, "Size of block real workspace vector")                                                           \
  x(Member, KX_INTEGERPARAMETER, NINTW, "Size of integer work vector")                                                                    \
  x(Member, KX_INTEGERPARAMETER, NREALW, "Size of real work vector")                                                                      \
  x(Member, KX_HOLDUPBASIS_STAGE, LHOLDBASIS)                                                                                             \
  x(Member, KX_HOLDUPBASIS_STAGE, VHOLDBASIS)                                                                                             \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                                                               \
  x(Member, KX_INTEGERSET, REACTIONS)                                                                                                     \
  x(Member, KX_STRINGPARAMETER, MODTYPE, "Model type")                                                                                    \
  x(Member, KX_INTEGERPARAMETER, NHYPASS, "VELMAR Hydraulics Option")                                                                     \
  x(Member, KX_INTEGERSET, HYPASS)                                                                                                        \
  x(Member, KX_EFFICTYPE, EFFTYPE, "Efficiency type")                                                                                     \
  x(Member, KX_REALPARAMETER, DEL_VL1, "Lower liquid 1 volume limit (fraction of range)")                                                 \
  x(Member, KX_REALPARAMETER, DEL_VL2, "Lower liquid 2 volume limit (fraction of range)")                                                 \
  x(Member, KX_STRINGSET, COMP3PHASE)                                                                                                     \
  x(Member, KX_STRINGSET, COMPVELMAR)                                                                                                     \
  x(Member, KX_STRINGSET, COMPSUB)                                                                                                        \
  x(Member, KX_LOGICALPARAMETER, NEWVELMAR)                                                                                               \
  x(Member, KX_YESNO, EQHEATCAP, "Model equipment heat capacity")                                                                         \
  x(Member, KX_YESNO, ENVHTTRANS, "Model heat transfer with environment")                                                                 \
  x(Member, KX_LOGICALPARAMETER, REVERSEFLOW, "Allow reverse flow in column - set in parent")                                             \
  x(Member, KX_YESNO, EVALUATEMASSFRACTIONS, "Evaluate mass fractions")                                                                   \
  x(Port, KX_KX_MOMATERIALPORT, VAPDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                                          \
  x(Port, KX_KX_MOMATERIALPORT, LIQDRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                                          \
  x(Port, KX_KX_MOMATERIALPORT, LIQ1DRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                                         \
  x(Port, KX_KX_MOMATERIALPORT, LIQ2DRAW, nullptr, KX_DirOutput, KX_HostMaterial)                                                         \
  x(Port, KX_KX_MOMATERIALPORTR, RELIEF, nullptr, KX_DirOutput, KX_HostMaterial)                                                          \
  x(Member, KX_STRINGSET, LIQDRAWS)                                                                                                       \
  x(Member, KX_STRINGSET, VAPDRAWS)                                                                                                       \
  x(Member, KX_STRINGSET, LIQ1DRAWS)                                                                                                      \
  x(Member, KX_STRINGSET, LIQ2DRAWS)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FL_OVER, (LIQDRAWS), "Liquid draw overflow rate")                                                     \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FV_OVER, (VAPDRAWS), "Vapor draw overflow rate")                                                      \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FL1_OVER, (LIQ1DRAWS), "Liquid 1 draw overflow rate")                                                 \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL>, FL2_OVER, (LIQ2DRAWS), "Liquid 2 draw overflow rate")                                                 \
  x(Member, KX_ENTHFLOW, Q, "Actual duty ")                                                                                               \
  x(Member, KX_HOLDUP_HEAT, E, "Internal energy")                                                                                         \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                                                             \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                                                   \
  x(Member, KX_PRESS_RISE, PHEAD, "Liquid head pressure")                                                                                 \
  x(Member, KX_LENGTH, VESHEAD, "Outlet stream elevation change")                                                                         \
  x(Member, KX_HOLDUP_MOL, M, "Overall molar holdup")                                                                                     \
  x(Member, KX_HOLDUP_MOL_VAP, MV, "Vapor molar holdup")                                                                                  \
  x(Member, KX_HOLDUP_MOL_LIQ, ML, "Liquid molar holdup")                                                                                 \
  x(Array, KX_ARRAY_S<KX_HOLDUP_MOL>, MC, (*ComponentList), "Component molar holdups")                                                    \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor molar density")                                                                                 \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                                                                \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Liquid mass density")                                                                               \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWC, (*ComponentList), "Component molecular weight")                                                 \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molecular weight")                                                                                  \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molecular weight")                                                                                 \
  x(Member, KX_VOLUME, V, "Total volume")                                                                                                 \
  x(Member, KX_VOLUME, V_, "Total volume before overall efficiency is applied")                                                           \
  x(Member, KX_VOLUME, VV, "Vapor volume")                                                                                                \
  x(Member, KX_VOLUME, VL, "Liquid volume")                                                                                               \
  x(Member, KX_VAPFRACTION, VF, "Vapor fraction")                                                                                         \
  x(Member, KX_LIQFRACTION, LF, "Liquid fraction")                                                                                        \
  x(Member, KX_PRESS_DIFF, P_DIFF, "Pressure difference")                                                                                 \
  x(Member, KX_DENS_MOL_VAP, RHOVIN, "Inlet vapor molar density")                                                                         \
  x(Member, KX_MOLWEIGHT, MWVIN, "Inlet vapor molecular weight")                                                                          \
  x(Member, KX_FLOW_MOL_REV, FV_INP, "Inlet vapor flow rate")                                                                             \
  x(Member, KX_ENTHFLOW, QR, "Specified duty")                                                                                            \
  x(Member, KX_ENTHFLOW, QRT, "Q after limiting T")                                                                                       \
  x(Member, KX_ENTHFLOW, QHT, "Heat transfered from condensing/evaporating medium")                                                       \
  x(Member, KX_ENTHFLOW, QL, "Heat transfered from medium assuming complete condensation/evaporation")                                    \
  x(Member, KX_TEMPERATURE, TMED, "Heating medium temperature")                                                                           \
  x(Member, KX_HT_COEF_AREA, UA, "Overall heat transfer coefficient x area")                                                              \
  x(Member, KX_TEMPERATURE, TMED_IN, "Inlet medium temperature")                                                                          \
  x(Member, KX_TEMPERATURE, TMED_OUT, "Outlet medium temperature")                                                                        \
  x(Member, KX_TEMP_DIFF, LMTD, "Log mean temperature difference")                                                                        \
  x(Member, KX_CP_MASS_LIQ, HEATCP, "Medium specific heat capacity")                                                                      \
  x(Member, KX_FLOW_MASS, FL_MED, "Medium flow rate")                                                                                     \
  x(Member, KX_MASS, MASS_MED, "Medium mass holdup")                                                                                      \
  x(Member, KX_ENTH_MASS, LAMBDA_HEAT, "Latent heat of heating/cooling medium")                                                           \
  x(Member, KX_LENGTH, LEVELL2, "Liquid 2 level")                                                                                         \
  x(Member, KX_AREA, STAGEAREA, "Active area")                                                                                            \
  x(Member, KX_AREA, HOLE_AREA, "Hole area")                                                                                              \
  x(Member, KX_LENGTH, HOLE_DIA, "Hole diameter")                                                                                         \
  x(Member, KX_FLOW_VOL, QL_OUT, "Volumetric flow")                                                                                       \
  x(Member, KX_LENGTH, LEVEL, "Liquid level on model stage. Used for holdup calculation")                                                 \
  x(Member, KX_LENGTH, LEVEL_TRAY, "Liquid level on real tray. Used for flow calculation")                                                \
  x(Member, KX_FLOW_MASS, FML_OUT, "Liquid mass flow")                                                                                    \
  x(Member, KX_FLOW_MASS_, FMV_OUT, "Vapor mass flow")                                                                                    \
  x(Member, KX_FLOW_MOL, FL_WEEP, "Drain liquid flow rate")                                                                               \
  x(Member, KX_NOTYPE, DP_RHO)                                                                                                            \
  x(Member, KX_NOTYPE, RATIO_FV_INX)                                                                                                      \
  x(Member, KX_RATIO_, RATIO_FV_IN)                                                                                                       \
  x(Member, KX_NOTYPE, RATIO_P_DIFFVX)                                                                                                    \
  x(Member, KX_NOTYPE, RATIO_P_DIFFV)                                                                                                     \
  x(Member, KX_NOTYPE, P_DIFFV_NORM)                                                                                                      \
  x(Member, KX_RATIO_, COF_WEEP_PT, "Onset coefficient for draining")                                                                     \
  x(Member, KX_POS_LARGE, COF_WEEP_RATE, "Coefficient for drain rate")                                                                    \
  x(Member, KX_FLOW_MOL, FV_IN_NORM, "Normal vapor inlet flow rate")                                                                      \
  x(Member, KX_LENGTH, HT_WEIR, "Weir height")                                                                                            \
  x(Member, KX_LENGTH, L_WEIR, "Weir length")                                                                                             \
  x(Member, KX_YESNO, FLOOD_CALC, "Perform flooding calculations for simple trays/packing")                                               \
  x(Member, KX_PACKFLOODINGCALCMETHOD, PACK_FLOOD_CALC_METH, "Flooding calculation method for packed stages")                             \
  x(Member, KX_TRAYFLOODINGCALCMETHOD, TRAY_FLOOD_CALC_METH, "Flooding calculation method for simple trays")                              \
  x(Member, KX_LENGTH, HT_BACKUP, "Liquid backup in downcomer")                                                                           \
  x(Member, KX_REALVARIABLE, HT_BACKUP_FRAC, "Liquid backup in downcomer as fraction of tray spacing")                                    \
  x(Member, KX_LENGTH, HT_DOWNCOMER, "Liquid head loss in downcomer")                                                                     \
  x(Member, KX_AREA, DCE_AREA, "Downcomer escape area")                                                                                   \
  x(Member, KX_POS_LARGE, K_PACK, "Packing hydraulic constant")                                                                           \
  x(Member, KX_PACKINGFACTOR, PACK_FAC, "Packing factor")                                                                                 \
  x(Member, KX_REALVARIABLE, SYS_FOAM_FAC, "System foaming factor")                                                                       \
  x(Member, KX_REALVARIABLE, FLOOD_FAC, "Flooding factor")                                                                                \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_WEIRM, (HYPASS), "Weir height")                                                                      \
  x(Array, KX_ARRAY_I<KX_FRACTION>, A_ACTFRACM, (HYPASS), "Active area per panel")                                                        \
  x(Array, KX_ARRAY_I<KX_LENGTH>, L_WEIRM, (HYPASS), "Weir length")                                                                       \
  x(Array, KX_ARRAY_I<KX_AREA>, DCE_AREAM, (HYPASS), "Downcomer escape area")                                                             \
  x(Member, KX_FRACTION, EFFO, "Overall VLE efficiency")                                                                                  \
  x(Array, KX_ARRAY_I<KX_LENGTH>, LEVELPM, (HYPASS), "Aerated liquid level")                                                              \
  x(Array, KX_ARRAY_I<KX_LENGTH>, LEVELPM0, (HYPASS), "Aerated liquid level at time 0")                                                   \
  x(Array, KX_ARRAY_I<KX_FLOW_VOL>, QL_OUTM, (HYPASS), "Liquid volumetric flow rate per panel")                                           \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VLP, (HYPASS), "Volume of liquid per panel")                                                            \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_BACKUPM, (HYPASS), "Clear liquid backup in downcomer")                                               \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, HT_BACKUP_FRACM, (HYPASS), "Aerated liquid backup in downcomer as fraction of tray spacing")      \
  x(Array, KX_ARRAY_I<KX_LENGTH>, HT_DOWNCOMERM, (HYPASS), "Liquid head loss in downcomer")                                               \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, FLOOD_FACM, (HYPASS), "Flooding factor")                                                          \
  x(Member, KX_REALVARIABLE, LF_TRAY, "Liquid volume fraction of aerated liquid on tray per panel")                                       \
  x(Member, KX_REALVARIABLE, LF_DC, "Liquid volume fraction of aerated liquid in downcomer per panel")                                    \
  x(Member, KX_REALVARIABLE, FLOOD_FACA)                                                                                                  \
  x(Member, KX_REALVARIABLE, FLOOD_FACB)                                                                                                  \
  x(Member, KX_REALVARIABLE, FLOOD_FACC)                                                                                                  \
  x(Member, KX_REALVARIABLE, FLOOD_FACD)                                                                                                  \
  x(Member, KX_LENGTH, HT_BACKUPA)                                                                                                        \
  x(Member, KX_LENGTH, HT_BACKUPB)                                                                                                        \
  x(Member, KX_LENGTH, HT_BACKUPC)                                                                                                        \
  x(Member, KX_LENGTH, HT_BACKUPD)                                                                                                        \
  x(Member, KX_LENGTH, DIAM, "Stage/reflux drum/sump diameter")                                                                           \
  x(Member, KX_LENGTH, HT, "Stage spacing or reflux drum/sump length")                                                                    \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Orifice coefficient")                                                                              \
  x(Member, KX_POS_LARGE, REV_COF, "C0 Multiplier for reverse flow")                                                                      \
  x(Member, KX_PRESS_DROP_COEFF2, C1, "Switch for delPL")                                                                                 \
  x(Member, KX_PRESS_DIFF, P_DIFFV, "Pressure drop due to vapor")                                                                         \
  x(Member, KX_PRESS_DROP, P_DIFFVP, "Positive P_diffv")                                                                                  \
  x(Member, KX_FLOW_MOL_LIQ, FL_HYT, "Liquid flow for VELMAR calculation")                                                                \
  x(Member, KX_POS_LARGE, FFACTOR, "Reduced F Factor")                                                                                    \
  x(Member, KX_POS_LARGE, FLOWPARAM, "Hydraulic flow parameter")                                                                          \
  x(Member, KX_VOLUME, VL_HYD, "Liquid volume from VELMAR calculation")                                                                   \
  x(Member, KX_VISC_LIQ, VISCL, "Liquid viscosity")                                                                                       \
  x(Member, KX_VISC_VAP, VISCVHYT, "Vapor viscosity")                                                                                     \
  x(Member, KX_SURF_TENS, SURFL, "Liquid surface tension")                                                                                \
  x(Member, KX_FRACTION, BETA, "Liquid split fraction")                                                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList), "Vapor mole fraction")                                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList), "Liquid mole fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, YM, (*ComponentList), "Vapor mass fraction")                                                      \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM, (*ComponentList), "Liquid mass fraction")                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Overall mole fraction")                                                     \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Liquid molar enthalpy")                                                                                 \
  x(Member, KX_ENTH_MOL_VAP, HV, "Vapor molar enthalpy")                                                                                  \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (COMP3PHASE), "Liquid 1 mole fraction")                                                       \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM1, (COMP3PHASE), "Liquid 1 mass fraction")                                                      \
  x(Member, KX_HOLDUP_MOL, ML1, "Liquid 1 molar holdup")                                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL1, "Liquid 1 molar density")                                                                             \
  x(Member, KX_DENS_MASS_LIQ, RHOML1, "Liquid 1 mass density")                                                                            \
  x(Member, KX_MOLWEIGHT, MWL1, "Liquid 1 molecular weight")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL1, "Liquid 1 molar enthalpy")                                                                              \
  x(Member, KX_VOLUME, VL1, "Liquid 1 volume")                                                                                            \
  x(Member, KX_LIQFRACTION, LF1, "Liquid 1 fraction")                                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (COMP3PHASE), "Liquid 2 mole fraction")                                                       \
  x(Array, KX_ARRAY_S<KX_MASSFRACTION>, XM2, (COMP3PHASE), "Liquid 2 mass fraction")                                                      \
  x(Member, KX_HOLDUP_MOL_LIQ, ML2, "Liquid 2 molar holdup")                                                                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL2, "Liquid 2 molar density")                                                                             \
  x(Member, KX_DENS_MASS_LIQ, RHOML2, "Liquid 2 mass density")                                                                            \
  x(Member, KX_MOLWEIGHT, MWL2, "Liquid 2 molecular weight")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL2, "Liquid 2 molar enthalpy")                                                                              \
  x(Member, KX_VOLUME, VL2, "Liquid 2 volume")                                                                                            \
  x(Member, KX_LIQFRACTION, LF2, "Liquid 2 fraction")                                                                                     \
  x(Array, KX_ARRAY_I<KX_CBASEVAL>, CBASIS, (REACTIONS), "Power law concentration basis")                                                 \
  x(Array, KX_ARRAY_I<KX_RPHASEVAL>, RPHASE, (REACTIONS), "Reaction phase type")                                                          \
  x(Array, KX_ARRAY_SI<KX_CONSTANT>, EXPONENT, (*ComponentList, REACTIONS), "Exponent")                                                   \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Stoiciometric coefficient")                                        \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, PRE_EXP, (REACTIONS), "Pre-exponential factor")                                                       \
  x(Array, KX_ARRAY_I<KX_ENERGY_ACT>, ACT_ENERGY, (REACTIONS), "Activation Energy")                                                       \
  x(Array, KX_ARRAY_I<KX_CONSTANT>, TEMP_EXP, (REACTIONS), "Temperature exponent")                                                        \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATE, (*ComponentList), "Reaction rates")                                                            \
  x(Array, KX_ARRAY_S<KX_MOLWEIGHT>, MWS, (*ComponentList))                                                                               \
  x(Member, KX_TIME_, RESTIMEL, "Liquid residence time")                                                                                  \
  x(Member, KX_TIME_, RESTIMEV, "Vapor residence time")                                                                                   \
  x(Member, KX_FLOW_MOL, F_OUT, "Total mole flow")                                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTV, "Integer vector")                                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALV, "Real vector")                                                                            \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, INTBV, "Block integer vector")                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, REALBV, "Block real vector")                                                                     \
  x(Member, KX_HOLDUP_MOL, MR, "Reactive molar holdup")                                                                                   \
  x(Member, KX_HOLDUP_MOL_LIQ, MLR, "Liquid reactive molar holdup")                                                                       \
  x(Member, KX_HOLDUP_MOL_VAP, MVR, "Vapor reactive molar holdup")                                                                        \
  x(Member, KX_NOTYPE, LHOLD_RAT)                                                                                                         \
  x(Member, KX_NOTYPE, VHOLD_RAT)                                                                                                         \
  x(Member, KX_NOTYPE, LIQREACHOLDUP)                                                                                                     \
  x(Member, KX_NOTYPE, VAPREACHOLDUP)                                                                                                     \
  x(Port, KX_KX_MIMATERIALPORT, FAB, nullptr, KX_DirInput, KX_HostMaterial)                                                               \
  x(Member, KX_STRINGSET, ABOVES)                                                                                                         \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_AB, (ABOVES))                                                                                  \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_AB, (*ComponentList, ABOVES))                                                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_AB, (ABOVES))                                                                                  \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_AB, (ABOVES))                                                                                  \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_AB, (*ComponentList, ABOVES))                                                                  \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_AB, (ABOVES))                                                                                  \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFAB, (ABOVES))                                                                                    \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFAB, (ABOVES))                                                                                    \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAAB, (ABOVES))                                                                                     \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ABC, (ABOVES))                                                                                      \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ABC, (ABOVES))                                                                                   \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ABC, (ABOVES))                                                                                      \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATAB, (ABOVES))                                                                                   \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_AB, (*ComponentList, ABOVES))                                                                 \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1AB, (ABOVES))                                                                                   \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL1_AB, (ABOVES))                                                                                 \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_AB, (*ComponentList, ABOVES))                                                                 \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2AB, (ABOVES))                                                                                   \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL2_AB, (ABOVES))                                                                                 \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FT_AB, (ABOVES))                                                                                  \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL_>, GEN_AB, (*ComponentList, ABOVES))                                                                   \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, ZT_AB, (*ComponentList, ABOVES))                                                                 \
  x(Port, KX_KX_MIMATERIALPORT, FON, nullptr, KX_DirInput, KX_HostMaterial)                                                               \
  x(Member, KX_STRINGSET, ONS)                                                                                                            \
  x(Member, KX_INTEGERPARAMETER, NONS)                                                                                                    \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FL_ON, (ONS))                                                                                     \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X_ON, (*ComponentList, ONS))                                                                     \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL_ON, (ONS))                                                                                     \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_VAP>, FV_ON, (ONS))                                                                                     \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, Y_ON, (*ComponentList, ONS))                                                                     \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_VAP>, HV_ON, (ONS))                                                                                     \
  x(Array, KX_ARRAY_S<KX_VAPFRACTION>, VFON, (ONS))                                                                                       \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LFON, (ONS))                                                                                       \
  x(Array, KX_ARRAY_S<KX_FRACTION>, BETAON, (ONS))                                                                                        \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL>, H_ONC, (ONS))                                                                                         \
  x(Array, KX_ARRAY_S<KX_TEMPERATURE>, T_ONC, (ONS))                                                                                      \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, P_RATON, (ONS))                                                                                      \
  x(Array, KX_ARRAY_S<KX_PRESSURE>, P_ONC, (ONS))                                                                                         \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X1_ON, (*ComponentList, ONS))                                                                    \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF1ON, (ONS))                                                                                      \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL1_ON, (ONS))                                                                                    \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, X2_ON, (*ComponentList, ONS))                                                                    \
  x(Array, KX_ARRAY_S<KX_LIQFRACTION>, LF2ON, (ONS))                                                                                      \
  x(Array, KX_ARRAY_S<KX_ENTH_MOL_LIQ>, HL2_ON, (ONS))                                                                                    \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_LIQ>, FT_ON, (ONS))                                                                                     \
  x(Array, KX_ARRAY_SS<KX_FLOW_MOL_>, GEN_ON, (*ComponentList, ONS))                                                                      \
  x(Array, KX_ARRAY_SS<KX_MOLEFRACTION>, ZT_ON, (*ComponentList, ONS))                                                                    \
  x(Member, KX_FLOW_MOL_VAP, FV_HYT)                                                                                                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y_HYT, (COMPVELMAR))                                                                              \
  x(Member, KX_TEMPERATURE, TV_HYT)                                                                                                       \
  x(Member, KX_PRESSURE, PV_HYT)                                                                                                          \
  x(Member, KX_ENTH_MOL_VAP, HV_HYT)                                                                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOVHYT)                                                                                                     \
  x(Member, KX_MOLWEIGHT, MWVHYT)                                                                                                         \
  x(Member, KX_NOTYPE, ZFACTOR)                                                                                                           \
  x(Member, KX_PHASEFACTOR, F_FAC)                                                                                                        \
  x(Member, KX_TEMP_DIFF, DELTA_T_SUB, "Subcooling temperature change")                                                                   \
  x(Member, KX_TEMPERATURE, TL_SUB, "Subcooled temperature")                                                                              \
  x(Member, KX_ENTH_MOL_LIQ, HL_SUB, "Subcooled liquid molar enthalpy")                                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOLS, "Subcooled liquid molar density")                                                                     \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1S, (COMPSUB), "Subcooled liquid 1 mole fraction")                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2S, (COMPSUB), "Subcooled liquid 2 mole fraction")                                               \
  x(Member, KX_ENTH_MOL_LIQ, HL1S, "Subcooled liquid 1 molar enthalpy")                                                                   \
  x(Member, KX_ENTH_MOL_LIQ, HL2S, "Subcooled liquid 2 molar enthalpy")                                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL1S, "Subcooled liquid 1 molar density")                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL2S, "Subcooled liquid 2 molar density")                                                                  \
  x(Member, KX_LIQFRACTION, LF1S, "Subcooled liquid 1 fraction")                                                                          \
  x(Member, KX_LIQFRACTION, LF2S, "Subcooled liquid 2 fraction")                                                                          \
  x(Member, KX_FLOW_MOL, FIN_SUB)                                                                                                         \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, GEN_SUB, (*ComponentList))                                                                           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X_SUB, (*ComponentList))                                                                          \
  x(Member, KX_FLOW_MOL_LIQ, FL1DIST_DRWR, "Specified liquid 1 distillate flow rate")                                                     \
  x(Member, KX_FLOW_MOL_LIQ, FL2DIST_DRWR, "Specified liquid 2 distillate flow rate")                                                     \
  x(Member, KX_FLOW_MOL_LIQ, FL1DIST_DRW, "Liquid 1 distillate flow rate")                                                                \
  x(Member, KX_FLOW_MOL_LIQ, FL2DIST_DRW, "Liquid 2 distillate flow rate")                                                                \
  x(Member, KX_FLOW_MASS, FML1DIST_DRWR, "Specified liquid 1 mass distillate flow rate")                                                  \
  x(Member, KX_FLOW_MASS, FML2DIST_DRWR, "Specified liquid 2 mass distillate flow rate")                                                  \
  x(Member, KX_FLOW_MASS, FML1DIST_DRW, "Liquid 1 distillate mass flow rate")                                                             \
  x(Member, KX_FLOW_MASS, FML2DIST_DRW, "Liquid 2 distillate mass flow rate")                                                             \
  x(Member, KX_FLOW_MOL_LIQ, FL1DIST_OVER, "Liquid 1 distillate overflow rate")                                                           \
  x(Member, KX_FLOW_MOL_LIQ, FL2DIST_OVER, "Liquid 2 distillate overflow rate")                                                           \
  x(Array, KX_ARRAY_S<KX_CONSTANT>, FML, (LIQDRAWS))                                                                                      \
  x(Member, KX_FLOW_MOL_REV, FV_OUT)                                                                                                      \
  x(Member, KX_MOLWEIGHT, MW_VAPOUT, "Combined molecular wt of outlet vapor and vapor from above-stage feed")                             \
  x(Member, KX_DENS_MOL_VAP, RHO_VAPOUT, "Combined molar density of outlet vapor and vapor from above-stage feed")                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1D, (*ComponentList), "Decanter liquid 1 mole fraction")                                         \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2D, (*ComponentList), "Decanter liquid 2 mole fraction")                                         \
  x(Member, KX_ENTH_MOL_LIQ, HL1D, "Decanter liquid 1 molar enthalpy")                                                                    \
  x(Member, KX_ENTH_MOL_LIQ, HL2D, "Decanter liquid 2 molar enthalpy")                                                                    \
  x(Member, KX_DENS_MOL_LIQ, RHOL1D, "Decanter liquid 1 molar density")                                                                   \
  x(Member, KX_DENS_MOL_LIQ, RHOL2D, "Decanter liquid 2 molar density")                                                                   \
  x(Member, KX_MASS, EQUIPMASS, "Mass of stage")                                                                                          \
  x(Member, KX_CP_MASS, EQUIPCP, "Specific heat capacity of stage")                                                                       \
  x(Member, KX_ENTHFLOW, QENV, "Rate of heat transfer to environment")                                                                    \
  x(Member, KX_HEAT_TRANS_COEFF, UENV, "Heat trans. coeff. for heat transfer to environment")                                             \
  x(Member, KX_AREA, AENV, "Area for heat transfer to environment")                                                                       \
  x(Port, KX_MATERIALPORT, LIQIN, nullptr, KX_DirInput, KX_HostMaterial)                                                                  \
  x(Port, KX_MATERIALPORT, LIQOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                                \
  x(Port, KX_MATERIALPORTREV_EXT, VAPIN, nullptr, KX_DirInput, KX_HostMaterial)                                                           \
  x(Port, KX_MATERIALPORTREV, VAPOUT, nullptr, KX_DirOutput, KX_HostMaterial)                                                             \
  x(Port, KX_KX_MIHEATPORT, IN_HS, nullptr, KX_DirInput, KX_HostHeat)                                                                     \
  x(Port, KX_HEATPORT, OUT_HS, nullptr, KX_DirOutput, KX_HostHeat)                                                                        \
  x(Member, KX_YESNO, RIVIDUVIV, "Flash uses True Components")                                                                            \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, RATEELEC, (*ComponentList), "Electrolyte chemistry component generation rate")                          \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATEU, (*ComponentList), "Reaction rates")                                                           \
  x(Member, KX_STRINGPARAMETER, CHEMID)                                                                                                   \
  x(Member, KX_STRINGSET, GLOBALCHEM)                                                                                                     \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, MCP, (*ComponentList), "Component molar holdup")                                                        \
  x(Member, KX_STRINGSET, SIMAPP, "Simulation approach")                                                                                  \
  x(Member, KX_STRINGPARAMETER, SSIMAPP)                                                                                                  \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CHEMISTRY>, CHEMISTRYNAME, "Name of the Global Structure of Electrolyte Chemistry Information")  \
  x(Member, KX_LOGICALPARAMETER, ISEXTERNAL, "True for ExternalCondenser option in Strandel")                                             \
  x(Port, KX_MATERIALPORT, OUT_LD, "Liquid Distillate (Required if no vapor distillate)", KX_DirOutput, KX_HostMaterial)                  \
  x(Port, KX_MATERIALPORT, OUT_VD, "Vapor Distillate (Required if no liquid distillate)", KX_DirOutput, KX_HostMaterial)                  \
  x(Member, KX_STRINGPARAMETER, DISTL_NAME)                                                                                               \
  x(Member, KX_STRINGPARAMETER, REFLUX_NAME)                                                                                              \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2_EXT>, PFLASH2)                                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH_EXT>, PEFLASH2)                                                                              \
  x(Externals, PEFLASH2, "GEN\0") /* one name; the block ends with a second NUL */                                                                                                         \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3_EXT>, PFLASH3)                                                                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2W_EXT>, PFLASH2W)                                                                             \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQSUB)                                                                                   \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_EFLASH>, PELIQSUB)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LLE>, PLLESUB)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LWE>, PLWESUB)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LLE>, PLLEDEC)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LLE>, PLWEDEC)                                                                                      \
  x(IndexedArray, KX_ARRAY_I<KX_TRAY_FLOOD>, TRAY_FLOOD)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PACK_FLOOD>, PACK_FLOOD)                                                                                  \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPHYT)                                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_POWERLAW>, POW)                                                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_USERREACTION>, USR)                                                                                       \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2AB, (ABOVES))                                                                      \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_EFLASH>, PEFLASH2AB, (ABOVES))                                                                     \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH3>, PFLASH3AB, (ABOVES))                                                                      \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WAB, (ABOVES))                                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAPOUT)                                                                                    \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2>, PFLASH2ON, (ONS))                                                                         \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_EFLASH>, PEFLASH2ON, (ONS))                                                                        \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH3>, PFLASH3ON, (ONS))                                                                         \
  x(IndexedFirst, KX_ARRAY_IS<KX_PROPS_FLASH2W>, PFLASH2WON, (ONS))                                                                       \
  x(Member, KX_CONNECTION, DISTV)                                                                                                         \
  x(Member, KX_CONNECTION, DISTL)
// clang-format on

class KX_STAGE : public KX_GENERICMODEL {
  // The class and base given here must match the class line, and KX_FRAME_FIELDS at the end of the
  // class is the other half of the pair. In KX_STAGE_MEMBERS an index set stands ahead of the
  // arrays it indexes: LIQDRAWS before FL_OVER, HYPASS before HT_WEIRM, REACTIONS before CBASIS,
  // ABOVES before FL_AB. C++ constructs data members in declaration order and destroys them in
  // reverse, so put a new array after its set.
  KX_FRAME(KX_STAGE, KX_GENERICMODEL)

 public:
  // Exported sums and minima of the stage's current values, each over the
  // set and term of one sum or minimum run of its equations (a Min in
  // element-test mode for n >= 0, minimum mode for n = -1).
  double Min153052168(KX_IntegerSetIter& i, int n, double x);
  // The mode rests on n alone: n = 3 asks for an element test, n = -1 for the minimum, and both
  // answers come back as a plain double. The caller must therefore remember which question it
  // asked. The two modes cover n >= 0 and n = -1 only, so pass nothing below -1. The minima share
  // one signature, so a call with the wrong name still compiles and returns the result of another
  // run.
  double Min153053848(KX_IntegerSetIter& i, int n, double x);
  double Min153276576(KX_IntegerSetIter& i, int n, double x);
  double Min153278376(KX_IntegerSetIter& i, int n, double x);
  // The iterator here belongs to an integer set, the kind of set that HYPASS and REACTIONS are. A
  // position in a string set such as ABOVES or ONS is a different type and goes with the sums that
  // take a KX_StringSetIter.
  double Min153054608(KX_IntegerSetIter& i, int n, double x);
  double Min153055208(KX_IntegerSetIter& i, int n, double x);
  double Min153277376(KX_IntegerSetIter& i, int n, double x);
  double Min153279416(KX_IntegerSetIter& i, int n, double x);
  // With no iterator there is nothing to position first: one call gives one number for the stage
  // as it stands. The double is a snapshot, so a caller that keeps it across a change of the
  // stage's values has to call again. It also carries no unit, so read it against the base units
  // given at the head of the file before mixing it with other figures.
  double Sigma152669984();
  double Sigma152644224();
  double Sigma152645408();
  // The iterator is a non-const reference, so the caller must pass a named iterator that outlives
  // the call; a temporary does not bind to it. The signature also lets the call move the iterator,
  // so set its position again before relying on it afterwards.
  double Sigma153359912(KX_StringSetIter& i);
  double Sigma153316680(KX_StringSetIter& i);
  double Sigma153370568(KX_StringSetIter& i);
  // No name has both a plain form and an iterator form, so these are not overloads. Passing an
  // iterator here, or leaving it out for Sigma153370568, is stopped by the compiler rather than
  // resolved to a neighbouring sum.
  double Sigma153131848();
  double Sigma153130120();
  double Sigma153305456(KX_StringSetIter& i);
  double Sigma153380680(KX_StringSetIter& i);
  double Sigma153239856();
  double Sigma153379656();
  double Sigma153382536();
  double Sigma153241616();
  double Sigma153241816();
  double Sigma153308616();
  double Sigma153240016();
  double Sigma152926216();
  double Sigma153033248();
  double Sigma153058288();
  double Sigma153304056(KX_StringSetIter& i);
  double Sigma153307256(KX_StringSetIter& i);
  double Sigma153308376(KX_StringSetIter& i);
  // This name and Sigma153305456 differ in a single digit and take the same iterator type, so a
  // mistyped digit compiles and quietly evaluates the other sum. Compare the whole number when
  // adding or moving a call.
  double Sigma153305256(KX_StringSetIter& i);
  double Sigma152165352(KX_StringSetIter& i);
  double Sigma152865296(KX_StringSetIter& i);
  double Sigma152878016(KX_StringSetIter& i);
  double Sigma152903896(KX_StringSetIter& i);
  double Sigma152646400(KX_StringSetIter& i);
  double Sigma152648608(KX_StringSetIter& i);
  double Sigma152649280(KX_StringSetIter& i);
  double Sigma153036128(KX_StringSetIter& i);
  double Sigma153037008(KX_StringSetIter& i);
  double Sigma153038928(KX_StringSetIter& i);
  double Sigma153040128(KX_StringSetIter& i);
  // Like the other sums and the minima, this is not a const method, so it cannot be called through
  // a const KX_STAGE. Code that only reads a stage still needs non-const access to it to get these
  // values.
  double Sigma153085992();
  double Sigma153285656();
  // The declarations do not run in numeric order. The closest number to this one, Sigma152648608,
  // stands with an earlier run and has the same signature. Search for the full name rather than
  // scanning for the place where the number ought to be.
  double Sigma152648576(KX_StringSetIter& i);
  double Sigma152648992(KX_StringSetIter& i);
  double Sigma152649824(KX_StringSetIter& i);
  double Sigma153100552(KX_StringSetIter& i);
  double Sigma153036408(KX_StringSetIter& i);
  double Sigma153037568(KX_StringSetIter& i);
  double Sigma153038568(KX_StringSetIter& i);
  double Sigma153039848(KX_StringSetIter& i);
  double Sigma153282416(KX_StringSetIter& i);
  double Sigma152163072(KX_StringSetIter& i);
  double Sigma152877016(KX_StringSetIter& i);
  double Sigma152902936(KX_StringSetIter& i);
  double Sigma152929896(KX_StringSetIter& i);
  double Sigma153009888(KX_StringSetIter& i);
  double Sigma153062128(KX_StringSetIter& i);
  double Sigma152893216();
  double Sigma152918016();
  double Sigma152925376();
  double Sigma153024008();
  double Sigma153031728();
  double Sigma153056888();
  double Sigma153086792();
  double Sigma153285216();
  // This sum takes an iterator although the declarations on both sides of it take none. A block of
  // calls copied across this point therefore needs its argument list checked here.
  double Sigma153283936(KX_StringSetIter& i);
  double Sigma152887736();
  double Sigma152895736();
  double Sigma152912656();
  double Sigma152920696();
  double Sigma153018608();
  double Sigma153026728();
  double Sigma152890576();
  double Sigma152898496();
  double Sigma152917336();
  double Sigma152922576();
  double Sigma153021808();
  double Sigma153029968();
  double Sigma153083240();
  double Sigma153083912();
  double Sigma153084488();
  double Sigma153340040();
  // Several runs of iterator sums start from here, and they look alike because their leading
  // digits repeat from run to run: Sigma152169232 opens this one and Sigma152169912 a later one.
  // The signatures are equal, so the compiler cannot tell when a call has been taken from the
  // wrong run.
  double Sigma152169232(KX_StringSetIter& i);
  double Sigma152869736(KX_StringSetIter& i);
  double Sigma152884056(KX_StringSetIter& i);
  double Sigma152907696(KX_StringSetIter& i);
  double Sigma153013088(KX_StringSetIter& i);
  double Sigma153066928(KX_StringSetIter& i);
  double Sigma152164512(KX_StringSetIter& i);
  double Sigma152866056(KX_StringSetIter& i);
  double Sigma152878296(KX_StringSetIter& i);
  double Sigma152904496(KX_StringSetIter& i);
  double Sigma153009408(KX_StringSetIter& i);
  double Sigma153061928(KX_StringSetIter& i);
  double Sigma152887576();
  double Sigma152896056();
  double Sigma152913096();
  double Sigma152921096();
  double Sigma153018648();
  double Sigma153026608();
  double Sigma152890816();
  double Sigma152897896();
  double Sigma152916816();
  double Sigma152923616();
  double Sigma153022688();
  double Sigma153029768();
  double Sigma153099784();
  double Sigma152170352(KX_StringSetIter& i);
  double Sigma152870376(KX_StringSetIter& i);
  double Sigma152882816(KX_StringSetIter& i);
  double Sigma152909216(KX_StringSetIter& i);
  double Sigma153014688(KX_StringSetIter& i);
  double Sigma153067168(KX_StringSetIter& i);
  double Sigma152166792(KX_StringSetIter& i);
  double Sigma152866656(KX_StringSetIter& i);
  double Sigma152879896(KX_StringSetIter& i);
  double Sigma152904616(KX_StringSetIter& i);
  double Sigma153010848(KX_StringSetIter& i);
  double Sigma153063608(KX_StringSetIter& i);
  // Three plain sums lie close together in number but far apart in the list: Sigma152889776 here,
  // with Sigma152889336 and Sigma152889856 further down. Each belongs to its own sum run, so a
  // change to the term of one does not carry over to the others.
  double Sigma152889776();
  double Sigma152914096();
  double Sigma153021208();
  double Sigma152888296();
  double Sigma152914696();
  double Sigma153019928();
  double Sigma153339784();
  double Sigma152896176();
  double Sigma152920936();
  double Sigma153027368();
  double Sigma152895216();
  double Sigma152919456();
  double Sigma153025488();
  // When the set or term of a sum in the equations changes, the exported method for that run has
  // to change with it. Otherwise the value read from outside no longer agrees with what the
  // equations hold, and nothing in the declaration shows the difference.
  double Sigma152169912(KX_StringSetIter& i);
  double Sigma152871496(KX_StringSetIter& i);
  double Sigma152885016(KX_StringSetIter& i);
  double Sigma152910816(KX_StringSetIter& i);
  double Sigma153003008(KX_StringSetIter& i);
  double Sigma153015408(KX_StringSetIter& i);
  double Sigma152167632(KX_StringSetIter& i);
  double Sigma152868096(KX_StringSetIter& i);
  double Sigma152880416(KX_StringSetIter& i);
  double Sigma152906776(KX_StringSetIter& i);
  double Sigma153011288(KX_StringSetIter& i);
  double Sigma153063688(KX_StringSetIter& i);
  double Sigma152889336();
  double Sigma152915456();
  double Sigma153020208();
  double Sigma152888376();
  double Sigma152913576();
  double Sigma153018888();
  double Sigma153339272();
  double Sigma152897096();
  double Sigma152922376();
  double Sigma153028648();
  double Sigma152894736();
  double Sigma152920576();
  double Sigma153025888();
  // Take care with Sigma152910816, Sigma152910856 and Sigma152910976: they sit in three successive
  // iterator runs and differ only in their last three digits. All of them accept the same
  // iterator, so a mix-up shows only in the numbers.
  double Sigma152170752(KX_StringSetIter& i);
  double Sigma152871336(KX_StringSetIter& i);
  double Sigma152884096(KX_StringSetIter& i);
  double Sigma152910856(KX_StringSetIter& i);
  double Sigma153003208(KX_StringSetIter& i);
  double Sigma153016168(KX_StringSetIter& i);
  double Sigma152166992(KX_StringSetIter& i);
  double Sigma152868936(KX_StringSetIter& i);
  double Sigma152882256(KX_StringSetIter& i);
  double Sigma152907256(KX_StringSetIter& i);
  double Sigma153013648(KX_StringSetIter& i);
  double Sigma153066208(KX_StringSetIter& i);
  // The same closeness holds between plain sums, as with Sigma152897976 in this run and
  // Sigma152897896 further up. Since neither takes an argument, a wrong name leaves no trace at
  // the call.
  double Sigma152889856();
  double Sigma152897976();
  double Sigma152916056();
  double Sigma152921936();
  double Sigma153020368();
  double Sigma153027888();
  double Sigma152171432(KX_StringSetIter& i);
  double Sigma152873656(KX_StringSetIter& i);
  double Sigma152885536(KX_StringSetIter& i);
  double Sigma152910976(KX_StringSetIter& i);
  double Sigma153004528(KX_StringSetIter& i);
  double Sigma153017168(KX_StringSetIter& i);
  // These are the last of the public sums. They are open to callers outside the class, so renaming
  // one means changing its definition and its callers together. The equation families that follow
  // are private and are reached through Equations().
  double Sigma153343720();
  double Sigma153343976();
  double Sigma153346312();
  double Sigma153347080();
  double Sigma153347688();
  double Sigma153350184();

 private:
  // The equation section, one method per family of statements. Equations()
  // sends the external-condenser inlet and the overall holdup (groups 1 and
  // 2) itself, then the component and energy balances of group 3, forward
  // (EqBalances) or with reverse flow (EqBalancesReverse) by REVERSEFLOW,
  // then every other family in the order below. Each family's statements
  // follow the previous family's, labels and groups rising; no family's
  // statements interleave with another's.
  void EqBalances(kx::EqnSink&);                // group 3, no reverse flow
  // This is an alternative to EqBalances, not an addition: REVERSEFLOW true sends this one, false
  // the other, and both fill group 3. Sending the two together would state each component and
  // energy balance twice and leave the stage overspecified. REVERSEFLOW is set by the parent, so
  // the choice holds for the column rather than for one stage's own input. A term added to a
  // balance normally needs its counterpart in the other method, or the two settings drift apart.
  void EqBalancesReverse(kx::EqnSink&);         // group 3, reverse flow allowed
  // This is the first family sent for both settings of REVERSEFLOW, so it follows either form of
  // the balances and must not lean on statements that only one of them holds. The overall holdup
  // is already out as group 2; only its division between the phases belongs here. Sending the
  // total again would add an equation without adding an unknown.
  void EqHoldupSplit(kx::EqnSink&);             // holdup split, internal energy, inlet-vapour composition
  // The decanter bindings must use the same test as the index sets, DecanterSplitsLiquid, because
  // PLLEDEC and PLWEDEC have an element 1 only when that test allows it. With DECONE 1 the test
  // holds for SCOPT None and Reflux and fails for Reflux-and-Distillate, where the draws are
  // subcooled as well. With DECONE 0 it fails whatever SCOPT is. A binding made under a wider
  // condition would refer to an element that is not there.
  void EqSubcooledDecanterProps(kx::EqnSink&);  // subcooled-liquid and decanter property bindings
  // Molar and mass quantities are held side by side, as in RHOL and RHOML, and the molecular
  // weight joins them: 20 kmol/m3 at a molecular weight of 50 is 1000 kg/m3. Keep the two apart
  // when editing, since both are plain reals to the compiler. The same care applies to V_ and V:
  // the first is the total volume before the overall efficiency is applied, the second the total
  // volume itself.
  void EqDensitiesVolumes(kx::EqnSink&);        // densities, volumes, holdups, mass fractions
  // LIQUIDHEAD decides whether the liquid outlet pressure includes the hydrostatic head. Pressures
  // are in bar, so a head worked out from density and height has to be brought to bar before it is
  // added: one metre of water is about 9810 Pa, or 0.098 bar. LEVEL and LEVEL_TRAY are not
  // interchangeable, since the first serves the holdup on the model stage and the second the flow
  // from a real tray.
  void EqOutletFlows(kx::EqnSink&);             // outlet flows, pressures, liquid head
  // TRAY_FLOOD and PACK_FLOOD are arrays whose set is either {1} or empty, so a binding may name
  // element 1 only under the options that put it in the set. If the condition for creating an
  // element changes in the assignments, it has to change here too. The bindings are sent ahead of
  // EqHydraulics, which takes the labels after them.
  void EqFloodingBindings(kx::EqnSink&);        // flooding submodel bindings
  // Many tray quantities exist twice: once for the stage, as HT_WEIR, L_WEIR and DCE_AREA, and
  // once per panel over HYPASS, as HT_WEIRM, L_WEIRM and DCE_AREAM. HT_BACKUPM is clear liquid,
  // but HT_BACKUP_FRACM is aerated liquid over tray spacing, so the liquid fraction LF_DC stands
  // between them. By those definitions 0.15 m of clear liquid at LF_DC 0.5 is 0.30 m aerated,
  // which is a fraction of 0.5 at a spacing of 0.6 m.
  void EqHydraulics(kx::EqnSink&);              // tray and packing hydraulics
  // Weeping and the vapour pressure drop are kept together, with COF_WEEP_PT for the onset of
  // draining and COF_WEEP_RATE for its rate. P_DIFFV is the pressure drop due to vapour and
  // P_DIFFVP its positive part, so use the second where a negative drop would make no sense. The
  // vapour used for hydraulics has its own flow, composition, state and density, FV_HYT to MWVHYT,
  // and is not to be confused with the vapour leaving the stage.
  void EqWeepingVapourDrop(kx::EqnSink&);       // weeping, vapour pressure drop, hydraulic vapour
  // RTYPE picks one source of kinetics: the POW element, the user routines called by the stage
  // itself, or the USR element, with POWERLAW as the default. LHOLDBASIS and VHOLDBASIS set what a
  // reactive holdup means to that source, so 2 hands over mass and 3 moles, and rate constants
  // must fit the basis chosen. RATE is held per component, whereas PRE_EXP, ACT_ENERGY and
  // TEMP_EXP are held per reaction.
  void EqReactions(kx::EqnSink&);               // reactions
  // Three duties must stay distinct: QR is the one specified, QRT the one after the temperature
  // limit, and Q the actual duty. Using QR where Q is meant would bypass the limit. For the LMTD,
  // end differences of 40 and 10 degrees give 30 / ln 4, about 21.6; with equal ends that formula
  // becomes 0/0, so any change to it has to keep that case finite. Duties are in GJ/h, and QENV
  // holds the exchange with the environment separately.
  void EqHeatTransfer(kx::EqnSink&);            // heat transfer, heat loss, subcooling
  // Draws are indexed by name in four sets, and each set has an overflow array of its own:
  // LIQDRAWS with FL_OVER, VAPDRAWS with FV_OVER, LIQ1DRAWS with FL1_OVER, LIQ2DRAWS with
  // FL2_OVER. For the distillate draws the names ending in DRWR are the specified flows and those
  // ending in DRW the actual ones. When DecanterSplitsLiquid holds, the liquid-1 and liquid-2
  // draws take the decanter's liquids, so compositions here have to follow that same test.
  void EqDrawsRelief(kx::EqnSink&);             // draws and relief
  // The feeds from above are indexed by ABOVES and use the members ending in AB or ABC, with the
  // flash arrays PFLASH2AB, PEFLASH2AB, PFLASH3AB and PFLASH2WAB. The body common to both kinds of
  // feed is EqFeeds, so a change that concerns feeds in general belongs there and not in this
  // family.
  void EqFeedsAbove(kx::EqnSink&);              // feeds from above the stage
  // This family stands between the two feed families because its labels do. Merging the feeds into
  // one loop over both groups would put these statements out of order. The link to the feeds above
  // is also physical: MW_VAPOUT and RHO_VAPOUT describe the outlet vapour combined with the vapour
  // of the above-stage feed, so they are not properties of the stage's own vapour once such a feed
  // brings vapour in.
  void EqVapourOutletInlet(kx::EqnSink&);       // outlet and inlet vapour
  // This is the last family, so statements added after it take labels and groups above all the
  // others. Its members mirror those of the feeds above, over ONS instead of ABOVES: X_ON for
  // X_AB, BETAON for BETAAB, PFLASH3ON for PFLASH3AB. The mirror is not exact in the member list,
  // where P_RATON comes before P_ONC but P_RATAB after P_ABC, so match members by name and not by
  // position.
  void EqFeedsOnStage(kx::EqnSink&);            // feeds onto the stage

  // ---- helpers of the hydraulics-to-feeds families (stage_hydraulics_feeds.cpp)
  struct FeedGroup;  // the feeds above the stage or on it, with their members and labels
  // One routine serves both kinds of feed: the caller describes its group in a FeedGroup, and the
  // routine reaches members and labels through that instead of naming the AB or ON members itself.
  // FeedGroup is only declared in this header, so its full definition has to come before any code
  // that looks inside it. The connections object is a non-const reference: it stays the caller's,
  // and what one call does to it is seen by the next use.
  void EqFeeds(kx::EqnSink& s, const FeedGroup& feeds, kx::columns::FeedConnections& connections);
  // The template lets one body work on flash models of different types, for example
  // KX_PROPS_FLASH3 and KX_PROPS_FLASH2W, with Flash deduced from the argument. The types used
  // must therefore offer the same members that the body touches. The body lives in a source file,
  // so a call from another source file would compile but fail to link unless that instantiation is
  // made explicitly. The flash is passed by non-const reference and is not owned here.
  template <class Flash>
  void TwoLiquidFeed(kx::EqnSink& s, const FeedGroup& feeds, kx::columns::FeedConnections& connections,
                     const char* name, Flash& flash, int form);
  // The caller supplies the component set by const reference, so this helper can read it but not
  // alter it, and the set must stay alive for the length of the call. Statements go to the sink
  // that EqReactions is filling, which means that the point at which this is called fixes where
  // they fall in the label order. FLOWOPT matters to a user-kinetics element: Adjacent hands it
  // the two outlets alone, Total adds every draw.
  void UserKinetics(kx::EqnSink& s, const KX_SetValue& components);
  // Power-law data are indexed by REACTIONS, and EXPONENT and COEF by component as well, with the
  // component first: EXPONENT(component, reaction). Swapping the two indices mixes a string set
  // with an integer set. CBASIS and RPHASE are also set per reaction, so two reactions on the same
  // stage may use different concentration bases and run in different phases; do not settle either
  // choice once for the whole stage.
  void PowerLawPhases(kx::EqnSink& s, const KX_SetValue& components);
  // ---- end of the hydraulics-to-feeds helpers

  // ---- balances and property bindings (stage_flows_properties.cpp)
 public:
  // Whether the top stage's decanter splits the stage's liquid (PLLEDEC,
  // PLWEDEC hold element 1 with two liquid phases): on a top stage with
  // decanter (DECONE 1) whenever its liquid draws are not subcooled, that is
  // with SCOPT "None" and with "Reflux" (which subcools the reflux alone),
  // since the liquid-1 and liquid-2 draws then take the decanter's liquids.
  // The internal index sets and the bindings both use it.
  static bool DecanterSplitsLiquid(int decone, const char* scopt);

 private:
  // The private label just ahead of this macro is needed because the section before it was opened
  // as public for DecanterSplitsLiquid. Without it, whatever the macro declares would begin as
  // public. Keep this line together with KX_FRAME at the top of the class when the class is split,
  // renamed or copied.
  KX_FRAME_FIELDS
};
