// Schmidt-Westphal flow method of the relief valve: the mass flux through
// the valve throat and the critical-flow flag for a vapour, a saturated or
// subcooled liquid or a two-phase inlet, from a compressibility factor of the
// mixture and a critical pressure ratio and flow function for each of three
// regimes (liquid, two-phase, vapour).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

class KX_PSV_SW : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PSV_SW, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> EPS;
  KX_Global<KX_REALPARAMETER> LARGE;
  KX_Global<KX_REALPARAMETER> ONE;
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> UCF12;
  KX_Global<KX_REALPARAMETER> UCF3;
  KX_Global<KX_REALPARAMETER> ZERO;
  KX_REALPARAMETER GJ_TO_MJ{true};
  KX_REALPARAMETER MJ_TO_J{true};
  KX_REALPARAMETER KJ_TO_J{true};
  KX_VALIDPHASETYPE VALIDPHASES{true};
  KX_YESNO POLYMERPROP{true};
  KX_TEMPERATURE T{true};
  KX_PRESSURE P_T0{true};
  KX_PRESSURE P{true};  // bar
  KX_TEMPERATURE_ABS T0{true};
  KX_FRACTION E0{true};
  KX_ENTH_MASS DH_V0{true};  // MJ/kg
  KX_VOL_MASS V_V0{true};
  KX_VOL_MASS V_L0{true};
  KX_VOL_MASS V_0{true};
  KX_FRACTION X0{true};
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR LFACTOR{true};
  KX_PHASEFACTOR L1FACTOR{true};
  KX_PHASEFACTOR L2FACTOR{true};
  KX_POSITIVE ETA_S{true};
  KX_POS_LARGE OMIGA_GAS{true};
  KX_POS_LARGE OMIGA{true};
  KX_POSITIVE ETA_SMIN{true};
  KX_ENTH_MOL_LIQ HL{true};
  KX_ENTH_MOL_VAP HV{true};
  KX_MOLWEIGHT MWV{true};
  KX_MOLWEIGHT MWL{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_FRACTION LF{true};
  KX_FRACTION LF1{true};
  KX_FRACTION LF2{true};
  KX_FRACTION VF{true};
  KX_FRACTION BETA{true};
  KX_POSITIVE ETA{true};
  KX_FRACTION ETA_CRIT{true};
  KX_POSITIVE ETA_CRIT_LIQ{true};
  KX_FRACTION ETA_CRIT_2P{true};
  KX_FRACTION ETA_CRIT_VAP{true};
  KX_POSITIVE ETA_A{true};
  KX_PRESSURE P_CRIT{true};
  KX_REALVARIABLE CRITICAL_FLOW{true};
  KX_POSITIVE PSI_SQ{true};
  KX_POSITIVE PSI_SQ_LIQ{true};
  KX_POSITIVE PSI_SQ_2P{true};
  KX_POSITIVE PSI_SQ_VAP{true};
  KX_POSITIVE K{true};
  KX_FLUX_MASS FLUX{true};
  KX_CP_MOL CP_V{true};
  KX_CV_MOL CV_V{true};
  KX_ARRAY_S<KX_MOLEFRACTION> X;
  KX_ARRAY_S<KX_MOLEFRACTION> X1;
  KX_ARRAY_S<KX_MOLEFRACTION> X2;
  KX_ARRAY_S<KX_MOLEFRACTION> Y;
  KX_CP_MASS CP_L0{true};  // kJ/kg/K
  KX_CP_MOL CP_L0_MOL{true};
  KX_CP_MOL CP_L0_MOL1{true};
  KX_CP_MOL CP_L0_MOL2{true};
  KX_STRINGSET SEGMENTS{true};
  KX_ZMOM_MASS ZMOMC{true};
  KX_ARRAY_S<KX_SEG_MASS> SFLOWC;
  KX_SMOM_MASS SMOMC{true};
  KX_FRAME_FIELDS
};
