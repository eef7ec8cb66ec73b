// Subcooled-liquid flow method of the relief valve (Leung-Grolmes, omega
// parameter): at high subcooling an all-liquid critical flux and, at exit
// ratios above the saturation ratio, the liquid's Bernoulli flux; at low
// subcooling a flashing critical flux and the flashing flux at the exit
// pressure ratio; and the critical-flow flag. One liquid, or two mixed by BETA; a
// liquid that carries polymer takes the polymer heat-capacity procedure.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

class KX_PSV_SUBCOOLED : public KX_GENERICMODEL {
  KX_FRAME(KX_PSV_SUBCOOLED, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> BAR_TO_N_M2;
  KX_Global<KX_REALPARAMETER> GJ_TO_KJ;
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> UCF12;
  KX_VALIDPHASETYPE VALIDPHASES{true};
  KX_YESNO POLYMERPROP{true};
  KX_FRACTION BETA{true};
  KX_CP_MASS CP_L0{true};  // kJ/kg/K
  KX_CP_MOL CP_L0_MOL{true};
  KX_CP_MOL CP_L0_MOL1{true};
  KX_CP_MOL CP_L0_MOL2{true};
  KX_REALVARIABLE CRITICAL_FLOW{true};
  KX_FLUX_MASS GC{true};
  KX_FLUX_MASS G2{true};
  KX_MOLWEIGHT MWV{true};
  KX_MOLWEIGHT MWL{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_POSITIVE ETA{true};
  KX_POSITIVE ETA_CRIT{true};
  KX_POSITIVE ETA_SAT{true};
  KX_FLUX_MASS FLUX{true};
  KX_PRESSURE P{true};
  KX_PRESSURE P_CRIT{true};
  KX_PRESSURE P_SAT{true};
  KX_PRESSURE P_OUT{true};
  KX_TEMPERATURE T{true};
  KX_VOL_MASS V_V0{true};
  KX_VOL_MASS V_L0{true};
  KX_NOTYPE OMEGA{true};
  KX_ENTH_MOL_LIQ HL{true};
  KX_ENTH_MOL_VAP HV{true};
  KX_ARRAY_S<KX_MOLEFRACTION> X;
  KX_ARRAY_S<KX_MOLEFRACTION> X1;
  KX_ARRAY_S<KX_MOLEFRACTION> X2;
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR LFACTOR{true};
  KX_PHASEFACTOR L1FACTOR{true};
  KX_PHASEFACTOR L2FACTOR{true};
  KX_NOTYPE TEST_CONDITION{true};
  KX_STRINGSET SEGMENTS{true};
  KX_ZMOM_MASS ZMOMC{true};
  KX_ARRAY_S<KX_SEG_MASS> SFLOWC;
  KX_SMOM_MASS SMOMC{true};
  KX_FRAME_FIELDS
};
