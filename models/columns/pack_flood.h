// Packed-stage flooding and pressure drop: how close one packed stage is to
// flooding. The vapour mass flux G, the flux at the flood point G_FLOOD by
// the flooding line of Eckert's generalised pressure-drop correlation
// (FLOOD_CALC_METH "Eckert") or by the Kister-Gill flood-point pressure drop
// with the pressure-drop / flow relation PRESSFLOW selects ("Kister-Gill"),
// and the flooding factor FLOOD_FAC = G / (G_FLOOD * foaming factor).
//
// A column stage holds the type as the element of an array, sets
// FLOOD_CALC_METH and ties the inputs (T, P, FL, FV_IN, RHOL, RHOV_IN, MWL,
// MWV_IN, VISCL, PACK_FAC, ACTIVE_AREA, HT, C0, SYS_FOAM_FAC) to its own
// values. Units: flows per hour, fluxes kg/(m2 s), pressure drop in bar,
// lengths m, densities kg/m3 and kmol/m3, viscosity cP, packing factor 1/m.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// Pressure-drop / flow relation of the Kister-Gill method: the stage's own
// orifice relation ("VQ") or Leva's dry-packing correlation ("Leva").
KX_OPTION_TYPE(KX_PRESSFLOWPARAM_PACK_FLOOD, KX_STRINGPARAMETER, "VQ", "VQ\"Leva\"")

// The members, in registration order.
// clang-format off
#define KX_PACK_FLOOD_MEMBERS(x)                                                                                      \
  x(Global, KX_REALPARAMETER, EPS)                                                                                    \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                  \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                  \
  x(Global, KX_REALPARAMETER, UCF1) /* s per hour */                                                                  \
  x(Global, KX_REALPARAMETER, UCF7) /* gravitational acceleration, m/s2 */                                            \
  x(Global, KX_STRINGPARAMETER, WATERID)                                                                              \
  x(Member, KX_PACKFLOODINGCALCMETHOD, FLOOD_CALC_METH, "Flooding calculation method for packed stages")              \
  x(Member, KX_PRESSFLOWPARAM_PACK_FLOOD, PRESSFLOW, "Pressure drop/ flow relationship to be used with Kister-Gill correlation") \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                                         \
  x(Member, KX_PRESSURE, P, "Pressure")                                                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z_H2O, (*ComponentList)) /* pure water, by component */                       \
  x(Member, KX_PACKINGFACTOR, PACK_FAC, "Packing factor")                                                             \
  x(Member, KX_REALVARIABLE, FLOW_PARAM, "Flow parameter")                                                            \
  x(Member, KX_AREA, ACTIVE_AREA, "Active area")                                                                      \
  x(Member, KX_LENGTH, HT, "Height of theoretical plate")                                                             \
  x(Member, KX_MOLWEIGHT, MWV_IN, "Molecular weight of vapor entering stage")                                         \
  x(Member, KX_FLOW_MOL_VAP, FV_IN, "Molar flow rate of vapor entering  stage")                                       \
  x(Member, KX_FLOW_MOL_VAP, FV_IN_FLOOD, "Molar flow rate of vapor entering  stage at flood point")                  \
  x(Member, KX_FLOW_MASS, FMV_IN, "Mass flow rate of vapor entering  stage")                                          \
  x(Member, KX_MOLWEIGHT, MWL, "Molecular weight of liquid entering stage")                                           \
  x(Member, KX_FLOW_MOL_LIQ, FL, "Molar flow rate of liquid leaving  stage")                                          \
  x(Member, KX_FLOW_MASS, FML, "Mass flow rate of liquid leaving  stage")                                             \
  x(Member, KX_VISC_LIQ, VISCL, "Viscosity of liquid leaving stage")                                                  \
  x(Member, KX_DENS_MOL_VAP, RHOV_IN, "Molar density of vapor entering the stage")                                    \
  x(Member, KX_DENS_MASS_VAP, RHOMV_IN, "Mass density of vapor entering stage")                                       \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Molar density of liquid leaving the stage")                                       \
  x(Member, KX_DENS_MASS_LIQ, RHOML, "Mass density of liquid leaving stage")                                          \
  x(Member, KX_DENS_MASS_LIQ, RHOM_H2O, "Mass density of water")                                                      \
  x(Member, KX_REALVARIABLE, SYS_FOAM_FAC, "System foaming factor")                                                   \
  x(Member, KX_REALVARIABLE, C1) /* coefficients of the fit of Eckert's flooding line */                              \
  x(Member, KX_REALVARIABLE, C2)                                                                                      \
  x(Member, KX_REALVARIABLE, C3)                                                                                      \
  x(Member, KX_REALVARIABLE, C4)                                                                                      \
  x(Member, KX_REALVARIABLE, C5)                                                                                      \
  x(Member, KX_REALVARIABLE, C6)                                                                                      \
  x(Member, KX_REALVARIABLE, X, "Abcissa(log) on Eckert GPDC")                                                        \
  x(Member, KX_REALVARIABLE, Y, "Ordinate(log) on Eckert GPDC")                                                       \
  x(Member, KX_REALVARIABLE, Y_FLOOD)                                                                                 \
  x(Member, KX_FLUX_MASS, G_FLOOD, "Vapor mass flow rate per unit area at flood point")                               \
  x(Member, KX_REALVARIABLE, G_FLOOD2)                                                                                \
  x(Member, KX_FLUX_MASS, G, "Vapor mass flow rate per unit area")                                                    \
  x(Member, KX_VELOCITY, VEL, "Superficial vapor velocity")                                                           \
  x(Member, KX_VELOCITY, VEL_FLOOD, "Superficial vapor velocity at flooding")                                         \
  x(Member, KX_VELOCITY, CS, "Capacity factor")                                                                       \
  x(Member, KX_VELOCITY, CS_FLOOD, "Capacity factor at flooding")                                                     \
  x(Member, KX_REALVARIABLE, XUB)                                                                                     \
  x(Member, KX_REALVARIABLE, XLB)                                                                                     \
  x(Member, KX_YESNO, CALC_RHOM_H2O, "Use rigorously computed water density")                                         \
  x(Member, KX_REALVARIABLE, PHI, "Ratio of water mass density to liquid mass density")                               \
  x(Member, KX_REALVARIABLE, FLOOD_FAC, "Flooding factor")                                                            \
  x(Member, KX_REALVARIABLE, IN_TO_M)                                                                                 \
  x(Member, KX_REALVARIABLE, FT_TO_M)                                                                                 \
  x(Member, KX_REALVARIABLE, P_DROP_FLOOD_IN_H2O_PER_FT, "Pressure drop in inches water per foot of packed ht")       \
  x(Member, KX_PRESS_DIFF, P_DROP_FLOOD, "Pressure drop at flood point")                                              \
  x(Member, KX_PRESS_DROP_COEFF2, C0, "Orifice coefficient")                                                          \
  x(Member, KX_REALVARIABLE, C2LEVA, "Dry friction factor coefficient in Leva correlation")                           \
  x(Member, KX_VELOCITY, UGFLOOD, "Vapor velocity at flood point")
// clang-format on

class KX_PACK_FLOOD : public KX_GENERICMODEL {
  KX_FRAME(KX_PACK_FLOOD, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
