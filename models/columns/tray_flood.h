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

class KX_TRAY_FLOOD : public KX_GENERICMODEL {
  KX_FRAME(KX_TRAY_FLOOD, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> PI;
  KX_Global<KX_REALPARAMETER> UCF1;  // s per hour
  KX_TRAYFLOODINGCALCMETHOD FLOOD_CALC_METH{true};
  KX_LENGTH HT{true};
  KX_LENGTH L_WEIR{true};
  KX_REALVARIABLE FLOW_PARAM{true};
  KX_SURF_TENS SURFL{true};
  KX_LENGTH HOLE_DIA{true};
  KX_REALVARIABLE HOLE_DIA2{true};
  KX_AREA HOLE_AREA{true};
  KX_AREA ACTIVE_AREA{true};
  KX_MOLWEIGHT MWV_IN{true};
  KX_FLOW_MOL_VAP FV_IN{true};
  KX_FLOW_MASS FMV_IN{true};
  KX_MOLWEIGHT MWL{true};
  KX_FLOW_MOL_LIQ FL{true};
  KX_FLOW_MASS FML{true};
  KX_FLOW_VOL QV_IN{true};
  KX_DENS_MOL_VAP RHOV_IN{true};
  KX_DENS_MASS_VAP RHOMV_IN{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_DENS_MASS_LIQ RHOML{true};
  KX_VELOCITY C_SB{true};
  KX_VELOCITY C_SB_FLOOD{true};
  KX_REALVARIABLE SYS_FOAM_FAC{true};
  KX_REALVARIABLE AUX1{true};
  KX_REALVARIABLE AUX2{true};
  KX_REALVARIABLE AUX3{true};
  KX_REALVARIABLE HOLE_AREA_CORR{true};
  KX_REALVARIABLE SURFL_CORR{true};
  KX_REALVARIABLE C1{true};  // coefficients of the fit of Fair's chart
  KX_REALVARIABLE C2{true};
  KX_REALVARIABLE C3{true};
  KX_REALVARIABLE C4{true};
  KX_REALVARIABLE M_TO_IN{true};  // unit factors of the Kister-Haas correlation
  KX_REALVARIABLE IN_TO_M{true};
  KX_REALVARIABLE N_TO_MN{true};
  KX_REALVARIABLE KG_PER_CUM_TO_LB_PER_CUFT{true};
  KX_REALVARIABLE FT_TO_M{true};
  KX_REALVARIABLE FLOOD_FAC{true};
  KX_LENGTH H_CT{true};
  KX_LENGTH H_CT_H2O{true};
  KX_FRACTION A_F{true};
  KX_REALVARIABLE Q_L{true};
  KX_REALVARIABLE N{true};
  KX_REALVARIABLE M3_PER_S_TO_GPM{true};
  KX_FRAME_FIELDS
};
