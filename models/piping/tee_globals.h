// The flowsheet globals both tees link, first in their member tables
// (frame/registration.h), in registration order.
#pragma once

// clang-format off
#define KX_TEE_GLOBALS(x)                              \
  x(Global, KX_STRINGSET, ATTSET)                      \
  x(Global, KX_STRINGSET, CATATTSET)                   \
  x(Global, KX_STRINGSET, CATSITEATTSET)               \
  x(Global, KX_REALPARAMETER, DEL_PL)                  \
  x(Global, KX_REALPARAMETER, DEL_PU)                  \
  x(Global, KX_REALPARAMETER, DEL_VL)                  \
  x(Global, KX_REALPARAMETER, DEL_VU)                  \
  x(Global, KX_REALPARAMETER, DELTA_T)                 \
  x(Global, KX_ONOFF, DISTRIBUTION)                    \
  x(Global, KX_REALPARAMETER, DPMAX)                   \
  x(Global, KX_REALPARAMETER, DPMIN)                   \
  x(Global, KX_REALPARAMETER, EPS)                     \
  x(Global, KX_REALPARAMETER, F_MAX)                   \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)        \
  x(Global, KX_LOGICALPARAMETER, GLOBALRFLOW)          \
  x(Global, KX_INTEGERPARAMETER, NPTSMWD)              \
  x(Global, KX_REALPARAMETER, ONE)                     \
  x(Global, KX_REALPARAMETER, P_MAX)                   \
  x(Global, KX_REALPARAMETER, P_MIN)                   \
  x(Global, KX_REALPARAMETER, PI)                      \
  x(Global, KX_STRINGSET, SEGATTSET)                   \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE)             \
  x(Global, KX_STRINGSET, SITEATTSET)                  \
  x(Global, KX_STRINGSET, SITESEGATTSET)               \
  x(Global, KX_REALPARAMETER, SMOM_SCALE)              \
  x(Global, KX_STRINGSET, STRAVAIL)                    \
  x(Global, KX_REALPARAMETER, T_MAX)                   \
  x(Global, KX_REALPARAMETER, T_MIN)                   \
  x(Global, KX_TEMPERATURE, TAMB)                      \
  x(Global, KX_REALPARAMETER, UCF1)  /* s per hour */  \
  x(Global, KX_REALPARAMETER, UCF13)                   \
  x(Global, KX_REALPARAMETER, UCF18)                   \
  x(Global, KX_REALPARAMETER, UCF6)                    \
  x(Global, KX_REALPARAMETER, UCF8)  /* bar per Pa */  \
  x(Global, KX_REALPARAMETER, UEC1)                    \
  x(Global, KX_INTEGERPARAMETER, UPPER)                \
  x(Global, KX_REALPARAMETER, ZERO)                    \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE)
// clang-format on
