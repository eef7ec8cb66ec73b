// Pressure-drop element of the pipes: for one segment of length DX, the
// frictional, elevation and acceleration pressure drops (bar) and the
// mixture properties they need. The holding pipe supplies the geometry and
// options through the external members, sets the element's velocity,
// pressure, liquid volume fraction and phase properties by equations of its
// own and reads back the drops; the friction and holdup correlations run in
// the pipe-element routine. Units: m, m/s, bar, kmol/m3, kg/m3, N/m, cP.
#pragma once
#include "frame/frame.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_PIPEPRESCALC_MEMBERS(x)                                            \
  x(Global, KX_REALPARAMETER, DPMAX)                                          \
  x(Global, KX_REALPARAMETER, DPMIN)                                          \
  x(Global, KX_REALPARAMETER, EPS)                                            \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                               \
  x(Global, KX_REALPARAMETER, UCF3) /* Pa per bar */                          \
  x(Global, KX_REALPARAMETER, UEC1) /* m/s2 */                                \
  x(Member, KX_External<KX_ANGLE_RAD>, ANGLE)                                 \
  x(Member, KX_External<KX_LENGTH>, DIAM)                                     \
  x(Member, KX_External<KX_LENGTH>, DX)                                       \
  x(Member, KX_External<KX_FRACTION>, EFF)                                    \
  x(Member, KX_External<KX_FRICTIONTYPE>, FRICTYP)                            \
  x(Member, KX_External<KX_HOLDUPTYPE>, HLDTYP)                               \
  x(Member, KX_External<KX_LOGICALPARAMETER>, PDRIVEN)                        \
  x(Member, KX_External<KX_CONSTANT>, RELRUF)                                 \
  x(Member, KX_External<KX_VALIDFWPHASETYPE>, VALIDPHASES)                    \
  x(Member, KX_STRINGPARAMETER, BLOCKVERSION)                                 \
  x(Member, KX_FRACTION, VOIDAGE)                                             \
  x(Member, KX_LENGTH, DIA_PART)                                              \
  x(Member, KX_NOTYPE, SPHERICITY)                                            \
  x(Member, KX_NOTYPE, ACC)                                                   \
  x(Member, KX_PRESS_DIFF, DP_ACC, "Acceleration pressure drop")              \
  x(Member, KX_PRESS_DIFF, DP_ELV, "Elevation pressure drop")                 \
  x(Member, KX_PRESS_DIFF, DP_FR, "Frictional pressure drop")                 \
  x(Member, KX_PRESS_DIFF, DP_FRIC_C)                                         \
  x(Member, KX_NOTYPE, DP_CONST)                                              \
  x(Member, KX_FRICFACTOR, FTP, "Friction factor")                            \
  x(Member, KX_FRACTION, LFVOL, "Liquid volume fraction")                     \
  x(Member, KX_FRACTION, ML_FAC)                                              \
  x(Member, KX_FRACTION, ML_FAC1)                                             \
  x(Member, KX_MOLWEIGHT, MWL, "Liquid molar weights")                        \
  x(Member, KX_MOLWEIGHT, MWV, "Vapor molar weights")                         \
  x(Member, KX_PRESSURE, P_OUT, "Pressure")                                   \
  x(Member, KX_NOTYPE, REYNO, "Reynolds number")                              \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid mole density")                     \
  x(Member, KX_DENS_MASS, RHOM)                                               \
  x(Member, KX_DENS_MASS, RHOML)                                              \
  x(Member, KX_DENS_MASS, RHOMV)                                              \
  x(Member, KX_DENS_MOL_VAP, RHOV, "Vapor mole density")                      \
  x(Member, KX_SURF_TENS, SIGMA1, "Surface tension")                          \
  x(Member, KX_VELOCITY, VEL, "Mixture velocity")                             \
  x(Member, KX_VELOCITY, VEL_GAS)                                             \
  x(Member, KX_VISC_VAP, VISG, "Vapor viscosity")                             \
  x(Member, KX_VISC_LIQ, VISL, "Liquid viscosity")                            \
  x(Member, KX_VISC_LIQ, VISMX, "Mixture viscosity")
// clang-format on

class KX_PIPEPRESCALC : public KX_GENERICMODEL {
  KX_FRAME(KX_PIPEPRESCALC, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
