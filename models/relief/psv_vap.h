// Compressible flow method of the relief valve: the ideal-gas nozzle flux of
// a vapour from the inlet stagnation state, with the isentropic exponent from
// the vapour heat capacities, the critical pressure ratio and a flag telling
// whether the flow is critical.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

// The members, in registration order.
// clang-format off
#define KX_PSV_VAP_MEMBERS(x)                                                  \
  x(Global, KX_REALPARAMETER, EPS)                                             \
  x(Global, KX_REALPARAMETER, T_MAX)                                           \
  x(Global, KX_REALPARAMETER, T_MIN)                                           \
  x(Global, KX_REALPARAMETER, UCF8)                                            \
  x(Member, KX_FLUX_MASS, FLUX) /* kg/m2/s */                                  \
  x(Member, KX_MOLWEIGHT, MW)                                                  \
  x(Member, KX_DENS_MOL, RHO) /* kmol/m3, at the inlet */                      \
  x(Member, KX_CONSTANT, AREA_RATIO)                                           \
  x(Member, KX_POSITIVE, K, "Isentropic exponent")                             \
  x(Member, KX_TEMPERATURE, T)                                                 \
  x(Member, KX_PRESSURE, P, "Inlet pressure") /* bar */                        \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                   \
  x(Member, KX_CP_MOL, CP_V, "Molar vapor heat capacity, con P")               \
  x(Member, KX_CV_MOL, CV_V, "Molar vapor heat capacity, con V")               \
  x(Member, KX_POSITIVE, ETA, "Pressure ratio")                                \
  x(Member, KX_FRACTION, ETA_CRIT, "Critical pressure ratio")                  \
  x(Member, KX_POSITIVE, ETA_A, "Exit pressure ratio")                         \
  x(Member, KX_REALVARIABLE, CRITICAL_FLOW, "Critical flow flag (1=critical)") \
  x(Member, KX_PRESSURE, P_CRIT, "Critical pressure")                          \
  x(Member, KX_POS_LARGE, PSI_SQ, "Flow function")
// clang-format on

class KX_PSV_VAP : public KX_GENERICMODEL {
  KX_FRAME(KX_PSV_VAP, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
