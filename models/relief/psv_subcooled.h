// Subcooled-liquid flow method of the relief valve (Leung-Grolmes, omega
// parameter): at high subcooling an all-liquid critical flux and, at exit
// ratios above the saturation ratio, the liquid's Bernoulli flux; at low
// subcooling a flashing critical flux and the flashing flux at the exit
// pressure ratio; and the critical-flow flag. One liquid, or two mixed by BETA; a
// liquid that carries polymer takes the polymer heat-capacity procedure.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

// The members, in registration order.
// clang-format off
#define KX_PSV_SUBCOOLED_MEMBERS(x)                                                 \
  x(Global, KX_REALPARAMETER, BAR_TO_N_M2)                                          \
  x(Global, KX_REALPARAMETER, GJ_TO_KJ)                                             \
  x(Global, KX_REALPARAMETER, T_MAX)                                                \
  x(Global, KX_REALPARAMETER, T_MIN)                                                \
  x(Global, KX_REALPARAMETER, UCF12)                                                \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES, "Valid phases")                         \
  x(Member, KX_YESNO, POLYMERPROP)                                                  \
  x(Member, KX_FRACTION, BETA, "Molar ratio of first liquid phase to total liquid") \
  x(Member, KX_CP_MASS, CP_L0, "Mass liquid heat capacity") /* kJ/kg/K */           \
  x(Member, KX_CP_MOL, CP_L0_MOL, "Molar liquid heat capacity")                     \
  x(Member, KX_CP_MOL, CP_L0_MOL1, "Molar liquid 1 heat capacity")                  \
  x(Member, KX_CP_MOL, CP_L0_MOL2, "Molar liquid 2 heat capacity")                  \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)")      \
  x(Member, KX_FLUX_MASS, GC, "Mass flux, critical")                                \
  x(Member, KX_FLUX_MASS, G2, "Mass flux, sub-critical")                            \
  x(Member, KX_MOLWEIGHT, MWV)                                                      \
  x(Member, KX_MOLWEIGHT, MWL)                                                      \
  x(Member, KX_DENS_MOL_VAP, RHOV)                                                  \
  x(Member, KX_DENS_MOL_LIQ, RHOL)                                                  \
  x(Member, KX_POSITIVE, ETA, "Exit pressure ratio")                                \
  x(Member, KX_POSITIVE, ETA_CRIT, "Critical pressure ratio")                       \
  x(Member, KX_POSITIVE, ETA_SAT, "Saturation pressure ratio")                      \
  x(Member, KX_FLUX_MASS, FLUX)                                                     \
  x(Member, KX_PRESSURE, P, "Inlet pressure")                                       \
  x(Member, KX_PRESSURE, P_CRIT, "Critical pressure")                               \
  x(Member, KX_PRESSURE, P_SAT, "Saturation pressure at inlet conditions")          \
  x(Member, KX_PRESSURE, P_OUT, "Exit pressure")                                    \
  x(Member, KX_TEMPERATURE, T, "Inlet temperature")                                 \
  x(Member, KX_VOL_MASS, V_V0, "Vapor specific volume")                             \
  x(Member, KX_VOL_MASS, V_L0, "Liquid specific volume")                            \
  x(Member, KX_NOTYPE, OMEGA)                                                       \
  x(Member, KX_ENTH_MOL_LIQ, HL, "Inlet liquid molar enthalpy")                     \
  x(Member, KX_ENTH_MOL_VAP, HV, "Inlet vapor molar enthalpy")                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                       \
  x(Member, KX_PHASEFACTOR, VFACTOR)                                                \
  x(Member, KX_PHASEFACTOR, LFACTOR)                                                \
  x(Member, KX_PHASEFACTOR, L1FACTOR)                                               \
  x(Member, KX_PHASEFACTOR, L2FACTOR)                                               \
  x(Member, KX_NOTYPE, TEST_CONDITION)                                              \
  x(Member, KX_STRINGSET, SEGMENTS)                                                 \
  x(Member, KX_ZMOM_MASS, ZMOMC)                                                    \
  x(Array, KX_ARRAY_S<KX_SEG_MASS>, SFLOWC, (SEGMENTS))                             \
  x(Member, KX_SMOM_MASS, SMOMC)
// clang-format on

class KX_PSV_SUBCOOLED : public KX_GENERICMODEL {
  // Equations first turns the subcooling into a threshold, then picks the flux. With OMEGA = 2,
  // TEST_CONDITION is (4 - 1) / 4 = 0.75. ETA_SAT = 0.6 lies below it, so ETA_CRIT = 0.6: an ETA
  // of 0.8 gives FLUX = G2 and flag 0, an ETA of 0.5 gives GC and flag 1, and equality counts as
  // critical. ETA_SAT = 0.9 takes the flashing branch, with ETA_CRIT = 1.2 (1 - sqrt(1 - 0.75 /
  // 0.9)), about 0.71. That root is real only for ETA_SAT at or above the threshold, which the
  // branch ensures; both branches give 0.75 where they meet.
  KX_FRAME(KX_PSV_SUBCOOLED, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
