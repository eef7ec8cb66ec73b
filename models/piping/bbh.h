// Liquid holdup of gas-liquid pipe flow by the Beggs-Brill correlation, with
// the flow patterns blended by smooth steps instead of switched. Inputs (SI):
// the no-slip liquid holdup LAMDA, the diameter DIAMSI (m), the mixture
// velocity VELSI (m/s, either sign), the liquid density RHOLSI (kg/m3), the
// surface tension SIGMASI (N/m) and the inclination THETA (rad, negative
// downward); result: the holdup HL. The correlation works in field units
// (ft, ft/s, lbm/ft3, lbm/s2). The widths of the steps, LAMDA_BW in the
// no-slip holdup and NFR_BW in the Froude number, belong to the model that
// holds the correlation.
#pragma once
#include "frame/frame.h"
#include "members/links.h"

// The members, in registration order. No member has a description.
// clang-format off
#define KX_BBH_MEMBERS(x)                                                \
  x(Member, KX_External<KX_REALPARAMETER>, LAMDA_BW)                     \
  x(Member, KX_External<KX_REALPARAMETER>, NFR_BW)                       \
  x(Member, KX_REALPARAMETER, ZLCONV)       /* m per ft */               \
  x(Member, KX_REALPARAMETER, RCONV)        /* lbm/ft3 per kg/m3 */      \
  x(Member, KX_REALPARAMETER, VCONV)        /* cP per lbm/(ft s) */      \
  x(Member, KX_REALPARAMETER, SCONV)        /* lbm per kg */             \
  x(Member, KX_REALPARAMETER, PCONST_GSUBC) /* ft/s2 */                  \
  x(Member, KX_REALPARAMETER, SINPHI)                                    \
  x(Member, KX_REALPARAMETER, EPS)                                       \
  x(Member, KX_REALPARAMETER, THETA)                                     \
  x(Member, KX_FRACTION, LAMDA)                                          \
  x(Member, KX_LENGTH, DIAMSI)                                           \
  x(Member, KX_VELOCITY_REV, VELSI)                                      \
  x(Member, KX_POS_LARGE, RHOLSI)                                        \
  x(Member, KX_POS_LARGE, SIGMASI)                                       \
  x(Member, KX_FRACTION, HL)                                             \
  x(Member, KX_POS_LARGE, DIAM)                                          \
  x(Member, KX_POS_LARGE, VMIX)                                          \
  x(Member, KX_POS_LARGE, DENL)                                          \
  x(Member, KX_POS_LARGE, SIG)                                           \
  x(Member, KX_POS_LARGE, VSL)                                           \
  x(Member, KX_POS_LARGE, NFR)                                           \
  x(Member, KX_POS_LARGE, NLV)                                           \
  x(Member, KX_POS_LARGE, LINE1)                                         \
  x(Member, KX_POS_LARGE, LINE2)                                         \
  x(Member, KX_POS_LARGE, LINE3)                                         \
  x(Member, KX_POS_LARGE, LINE4)                                         \
  x(Member, KX_POS_LARGE, AX)                                            \
  x(Member, KX_POS_LARGE, XTEMP)                                         \
  x(Member, KX_NOTYPE, C)                                                \
  x(Member, KX_NOTYPE, PSI)                                              \
  x(Member, KX_POS_LARGE, HL1)                                           \
  x(Member, KX_POS_LARGE, XTEMP2)                                        \
  x(Member, KX_NOTYPE, C2)                                               \
  x(Member, KX_NOTYPE, PSI2)                                             \
  x(Member, KX_POS_LARGE, HL2)                                           \
  x(Member, KX_REALPARAMETER, PI)                                        \
  x(Member, KX_FRACTION, NFR_LINE1_AV)                                   \
  x(Member, KX_FRACTION, NFR_LINE2_AV)                                   \
  x(Member, KX_FRACTION, NFR_LINE3_AV)                                   \
  x(Member, KX_FRACTION, NFR_BORDER_AV)                                  \
  x(Member, KX_FRACTION, LAMDA_AV)                                       \
  x(Member, KX_FRACTION, NFR_MIN_AV)                                     \
  x(Member, KX_POS_LARGE, HL3)                                           \
  x(Member, KX_POS_LARGE, XTEMP1)                                        \
  x(Member, KX_NOTYPE, C1)                                               \
  x(Member, KX_POS_LARGE, PSI1)                                          \
  x(Member, KX_POS_LARGE, HL4)                                           \
  x(Member, KX_POS_LARGE, HLA)                                           \
  x(Member, KX_POS_LARGE, HLB)
// clang-format on

class KX_BBH : public KX_GENERICMODEL {
  KX_FRAME(KX_BBH, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
