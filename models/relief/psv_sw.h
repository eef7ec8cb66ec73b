// Schmidt-Westphal flow method of the relief valve: the mass flux through
// the valve throat and the critical-flow flag for a vapour, a saturated or
// subcooled liquid or a two-phase inlet, from a compressibility factor of the
// mixture and a critical pressure ratio and flow function for each of three
// regimes (liquid, two-phase, vapour).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/relief/psv_method_members.h"
#include "procedures/base_library_procedures.h"

// The members, in registration order (the first twelve the relief flow
// methods open with: psv_method_members.h).
// clang-format off
#define KX_PSV_SW_MEMBERS(x)                                                                        \
  KX_PSV_METHOD_OPENING_MEMBERS(x)                                                                  \
  x(Member, KX_YESNO, POLYMERPROP)                                                                  \
  x(Member, KX_TEMPERATURE, T)                                                                      \
  x(Member, KX_PRESSURE, P_T0, "Inlet vapor pressure")                                              \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                                             \
  x(Member, KX_TEMPERATURE_ABS, T0, "Inlet temperature")                                            \
  x(Member, KX_FRACTION, E0, "Inlet vapor volume fraction")                                         \
  x(Member, KX_ENTH_MASS, DH_V0, "Inlet heat of evaporation") /* MJ/kg */                           \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume")                                             \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                                            \
  x(Member, KX_VOL_MASS, V_0, "Specific volume")                                                    \
  x(Member, KX_FRACTION, X0, "Vapor mass fraction")                                                 \
  x(Member, KX_PHASEFACTOR, VFACTOR)                                                                \
  x(Member, KX_PHASEFACTOR, LFACTOR)                                                                \
  x(Member, KX_PHASEFACTOR, L1FACTOR)                                                               \
  x(Member, KX_PHASEFACTOR, L2FACTOR)                                                               \
  x(Member, KX_POSITIVE, ETA_S, "Degree of subcooling")                                             \
  x(Member, KX_POS_LARGE, OMIGA_GAS, "Gas compressibility factor")                                  \
  x(Member, KX_POS_LARGE, OMIGA, "Compressibility factor")                                          \
  x(Member, KX_POSITIVE, ETA_SMIN, "Minimum subcooling")                                            \
  x(Member, KX_ENTH_MOL_LIQ, HL)                                                                    \
  x(Member, KX_ENTH_MOL_VAP, HV)                                                                    \
  x(Member, KX_MOLWEIGHT, MWV)                                                                      \
  x(Member, KX_MOLWEIGHT, MWL)                                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOV)                                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL)                                                                  \
  x(Member, KX_FRACTION, LF)                                                                        \
  x(Member, KX_FRACTION, LF1)                                                                       \
  x(Member, KX_FRACTION, LF2)                                                                       \
  x(Member, KX_FRACTION, VF)                                                                        \
  x(Member, KX_FRACTION, BETA, "Molar ratio of the first liquid phase to the total liquid mixture") \
  x(Member, KX_POSITIVE, ETA, "Pressure ratio")                                                     \
  x(Member, KX_FRACTION, ETA_CRIT, "Critical pressure ratio")                                       \
  x(Member, KX_POSITIVE, ETA_CRIT_LIQ, "Liquid critical pressure ratio")                            \
  x(Member, KX_FRACTION, ETA_CRIT_2P, "2-phase critical pressure ratio")                            \
  x(Member, KX_FRACTION, ETA_CRIT_VAP, "Vapor critical pressure ratio")                             \
  x(Member, KX_POSITIVE, ETA_A, "Exit pressure ratio")                                              \
  x(Member, KX_PRESSURE, P_CRIT, "Critical pressure")                                               \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)")                      \
  x(Member, KX_POSITIVE, PSI_SQ, "Flow function")                                                   \
  x(Member, KX_POSITIVE, PSI_SQ_LIQ, "Liquid flow function")                                        \
  x(Member, KX_POSITIVE, PSI_SQ_2P, "2-phase flow function")                                        \
  x(Member, KX_POSITIVE, PSI_SQ_VAP, "Vapor flow function")                                         \
  x(Member, KX_POSITIVE, K, "Isentropic exponent")                                                  \
  x(Member, KX_FLUX_MASS, FLUX)                                                                     \
  x(Member, KX_CP_MOL, CP_V, "Molar vapor heat capacity, const. P")                                 \
  x(Member, KX_CV_MOL, CV_V, "Molar vapor heat capacity, const. V")                                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                                        \
  x(Member, KX_CP_MASS, CP_L0, "Mass liquid heat capacity") /* kJ/kg/K */                           \
  x(Member, KX_CP_MOL, CP_L0_MOL, "Molar liquid heat capacity")                                     \
  x(Member, KX_CP_MOL, CP_L0_MOL1, "Molar liquid 1 heat capacity")                                  \
  x(Member, KX_CP_MOL, CP_L0_MOL2, "Molar liquid 2 heat capacity")                                  \
  x(Member, KX_STRINGSET, SEGMENTS)                                                                 \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                                    \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                                             \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_SW : public KX_GENERICMODEL {
  // The regime test sets ETA_CRIT, which then sets the throat ratio ETA and the flow function.
  // With OMIGA = 1.5, ETA_SMIN is 3 / 4 = 0.75; ETA_S = 0.6 is then liquid, so ETA_CRIT = 0.6. An
  // ETA_A of 0.5 is held at ETA = 0.6 with flag 1, PSI_SQ = 1 - 0.6 = 0.4 and FLUX = sqrt(0.8 P /
  // V_0), P in Pa. An ETA_A of 0.7 passes through with flag 0. Each regime must supply three
  // equations, for ETA_CRIT, PSI_SQ and ETA_CRIT_2P; dropping one leaves a variable undetermined
  // there.
  KX_FRAME(KX_PSV_SW, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
