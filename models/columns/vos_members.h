// Members that the VOS column's stage and its reboiler register alike, in
// the same order, as runs of their member tables.
#pragma once

// The flowsheet globals, the first 30 members of both in declaration
// order.
// clang-format off
#define KX_VOS_STAGE_GLOBALS(x) \
  x(Global, KX_REALPARAMETER, DEL_PL)                 \
  x(Global, KX_REALPARAMETER, DEL_PU)                 \
  x(Global, KX_REALPARAMETER, DEL_VL)                 \
  x(Global, KX_REALPARAMETER, DEL_VU)                 \
  x(Global, KX_REALPARAMETER, DELTA_T)                \
  x(Global, KX_REALPARAMETER, EPS)                    \
  x(Global, KX_REALPARAMETER, F_MAX)                  \
  x(Global, KX_REALPARAMETER, F_MIN)                  \
  x(Global, KX_TIMESCALERPARAMETER, GLOBALTIMESCALER) \
  x(Global, KX_REALPARAMETER, LARGE)                  \
  x(Global, KX_REALPARAMETER, ONE)                    \
  x(Global, KX_REALPARAMETER, P_MAX)                  \
  x(Global, KX_REALPARAMETER, P_MIN)                  \
  x(Global, KX_REALPARAMETER, PI)                     \
  x(Global, KX_REALPARAMETER, T_MAX)                  \
  x(Global, KX_REALPARAMETER, T_MIN)                  \
  x(Global, KX_TEMPERATURE, TAMB)                     \
  x(Global, KX_REALPARAMETER, UCF1)                   \
  x(Global, KX_REALPARAMETER, UCF12)                  \
  x(Global, KX_REALPARAMETER, UCF13)                  \
  x(Global, KX_REALPARAMETER, UCF18)                  \
  x(Global, KX_REALPARAMETER, UCF2)                   \
  x(Global, KX_REALPARAMETER, UCF6)                   \
  x(Global, KX_REALPARAMETER, UCF8)                   \
  x(Global, KX_REALPARAMETER, UEC1)                   \
  x(Global, KX_REALPARAMETER, UEC4)                   \
  x(Global, KX_REALPARAMETER, UEC6)                   \
  x(Global, KX_REALPARAMETER, UEC7)                   \
  x(Global, KX_REALPARAMETER, V_HEEL)                 \
  x(Global, KX_REALPARAMETER, ZERO)
// clang-format on
