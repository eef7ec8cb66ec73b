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

class KX_PACK_FLOOD : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PACK_FLOOD, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> EPS;
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> UCF1;  // s per hour
  KX_Global<KX_REALPARAMETER> UCF7;  // gravitational acceleration, m/s2
  KX_Global<KX_STRINGPARAMETER> WATERID;
  KX_PACKFLOODINGCALCMETHOD FLOOD_CALC_METH{true};
  KX_PRESSFLOWPARAM_PACK_FLOOD PRESSFLOW{true};
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_ARRAY_S<KX_MOLEFRACTION> Z_H2O;  // pure water, by component
  KX_PACKINGFACTOR PACK_FAC{true};
  KX_REALVARIABLE FLOW_PARAM{true};
  KX_AREA ACTIVE_AREA{true};
  KX_LENGTH HT{true};
  KX_MOLWEIGHT MWV_IN{true};
  KX_FLOW_MOL_VAP FV_IN{true};
  KX_FLOW_MOL_VAP FV_IN_FLOOD{true};
  KX_FLOW_MASS FMV_IN{true};
  KX_MOLWEIGHT MWL{true};
  KX_FLOW_MOL_LIQ FL{true};
  KX_FLOW_MASS FML{true};
  KX_VISC_LIQ VISCL{true};
  KX_DENS_MOL_VAP RHOV_IN{true};
  KX_DENS_MASS_VAP RHOMV_IN{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_DENS_MASS_LIQ RHOML{true};
  KX_DENS_MASS_LIQ RHOM_H2O{true};
  KX_REALVARIABLE SYS_FOAM_FAC{true};
  KX_REALVARIABLE C1{true};  // coefficients of the fit of Eckert's flooding line
  KX_REALVARIABLE C2{true};
  KX_REALVARIABLE C3{true};
  KX_REALVARIABLE C4{true};
  KX_REALVARIABLE C5{true};
  KX_REALVARIABLE C6{true};
  KX_REALVARIABLE X{true};
  KX_REALVARIABLE Y{true};
  KX_REALVARIABLE Y_FLOOD{true};
  KX_FLUX_MASS G_FLOOD{true};
  KX_REALVARIABLE G_FLOOD2{true};
  KX_FLUX_MASS G{true};
  KX_VELOCITY VEL{true};
  KX_VELOCITY VEL_FLOOD{true};
  KX_VELOCITY CS{true};
  KX_VELOCITY CS_FLOOD{true};
  KX_REALVARIABLE XUB{true};
  KX_REALVARIABLE XLB{true};
  KX_YESNO CALC_RHOM_H2O{true};
  KX_REALVARIABLE PHI{true};
  KX_REALVARIABLE FLOOD_FAC{true};
  KX_REALVARIABLE IN_TO_M{true};
  KX_REALVARIABLE FT_TO_M{true};
  KX_REALVARIABLE P_DROP_FLOOD_IN_H2O_PER_FT{true};
  KX_PRESS_DIFF P_DROP_FLOOD{true};
  KX_PRESS_DROP_COEFF2 C0{true};
  KX_REALVARIABLE C2LEVA{true};
  KX_VELOCITY UGFLOOD{true};
  KX_FRAME_FIELDS
};
