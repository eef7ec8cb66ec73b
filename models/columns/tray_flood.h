// Sieve-tray flooding: how close one tray is to entrainment flooding. The
// tray's capacity parameter from its vapour load, the capacity parameter at
// flooding by Fair's correlation (FLOOD_CALC_METH "Fair") or by the
// Kister-Haas froth-to-spray transition (any other value), and their ratio,
// the flooding factor FLOOD_FAC.
//
// A column stage holds the type as the element of an array, sets
// FLOOD_CALC_METH and ties the inputs (HT, L_WEIR, SURFL, HOLE_DIA,
// HOLE_AREA, ACTIVE_AREA, MWV_IN, FV_IN, MWL, FL, RHOV_IN, RHOL,
// SYS_FOAM_FAC) to its own values by equations of its own. Units are the
// host's base units: lengths m, areas m2, densities kg/m3 and kmol/m3, flows
// per hour, surface tension N/m, velocities m/s.
#pragma once
#include "frame/frame.h"
#include "members/links.h"

// The members, in registration order. Units are the host's base units unless
// a comment says otherwise.
// clang-format off
#define KX_TRAY_FLOOD_MEMBERS(x)                                                                        \
  x(Global, KX_REALPARAMETER, PI)                                                                       \
  x(Global, KX_REALPARAMETER, UCF1) /* s per hour */                                                    \
  x(Member, KX_TRAYFLOODINGCALCMETHOD, FLOOD_CALC_METH, "Flooding calculation method for simple trays") \
  x(Member, KX_LENGTH, HT, "Tray spacing")                                                              \
  x(Member, KX_LENGTH, L_WEIR, "Weir length")                                                           \
  x(Member, KX_REALVARIABLE, FLOW_PARAM, "Flow parameter")                                              \
  x(Member, KX_SURF_TENS, SURFL, "Surface tension")                                                     \
  x(Member, KX_LENGTH, HOLE_DIA, "Hole diameter")                                                       \
  x(Member, KX_REALVARIABLE, HOLE_DIA2)                                                                 \
  x(Member, KX_AREA, HOLE_AREA, "Hole area")                                                            \
  x(Member, KX_AREA, ACTIVE_AREA, "Active area")                                                        \
  x(Member, KX_MOLWEIGHT, MWV_IN, "Molecular weight of vapor entering stage")                           \
  x(Member, KX_FLOW_MOL_VAP, FV_IN, "Molar flow rate of vapor entering  stage")                         \
  x(Member, KX_FLOW_MASS, FMV_IN, "Mass flow rate of vapor entering  stage")                            \
  x(Member, KX_MOLWEIGHT, MWL, "Molecular weight of liquid entering stage")                             \
  x(Member, KX_FLOW_MOL_LIQ, FL, "Molar flow rate of liquid leaving  stage")                            \
  x(Member, KX_FLOW_MASS, FML, "Mass flow rate of liquid leaving  stage")                               \
  x(Member, KX_FLOW_VOL, QV_IN, "Volumetric flow rate of vapor entering stage")                         \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Molar density of vapor entering the stage")                      \
  x(Member, KX_DENS_MASS_VAP, RHOMV_IN, "Mass density of vapor entering stage")                         \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Molar density of liquid leaving the stage")                         \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Mass density of liquid leaving stage")                            \
  x(Member, KX_VELOCITY, C_SB, "Capacity parameter")                                                    \
  x(Member, KX_VELOCITY, C_SB_FLOOD, "Capacity parameter at flooding")                                  \
  x(Member, KX_REALVARIABLE, SYS_FOAM_FAC, "System foaming factor")                                     \
  x(Member, KX_REALVARIABLE, AUX1)                                                                      \
  x(Member, KX_REALVARIABLE, AUX2)                                                                      \
  x(Member, KX_REALVARIABLE, AUX3)                                                                      \
  x(Member, KX_REALVARIABLE, HOLE_AREA_CORR, "Correction for hole area")                                \
  x(Member, KX_REALVARIABLE, SURFL_CORR, "Surface tension correction")                                  \
  x(Member, KX_REALVARIABLE, C1) /* coefficients of the fit of Fair's chart */                          \
  x(Member, KX_REALVARIABLE, C2)                                                                        \
  x(Member, KX_REALVARIABLE, C3)                                                                        \
  x(Member, KX_REALVARIABLE, C4)                                                                        \
  x(Member, KX_REALVARIABLE, M_TO_IN) /* unit factors of the Kister-Haas correlation */                 \
  x(Member, KX_REALVARIABLE, IN_TO_M)                                                                   \
  x(Member, KX_REALVARIABLE, N_TO_MN)                                                                   \
  x(Member, KX_REALVARIABLE, KG_PER_CUM_TO_LB_PER_CUFT)                                                 \
  x(Member, KX_REALVARIABLE, FT_TO_M)                                                                   \
  x(Member, KX_REALVARIABLE, FLOOD_FAC, "Flooding factor")                                              \
  x(Member, KX_LENGTH, H_CT, "Clear liquid height at transition from froth to spray")                   \
  x(Member, KX_LENGTH, H_CT_H2O, "h_ct for water")                                                      \
  x(Member, KX_FRACTION, A_F, "Ratio of hole area to active area")                                      \
  x(Member, KX_REALVARIABLE, Q_L)                                                                       \
  x(Member, KX_REALVARIABLE, N)                                                                         \
  x(Member, KX_REALVARIABLE, M3_PER_S_TO_GPM)
// clang-format on

class KX_TRAY_FLOOD : public KX_GENERICMODEL {
  KX_FRAME(KX_TRAY_FLOOD, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
