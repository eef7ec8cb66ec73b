// Compressible flow method of the relief valve: the ideal-gas nozzle flux of
// a vapour from the inlet stagnation state, with the isentropic exponent from
// the vapour heat capacities, the critical pressure ratio and a flag telling
// whether the flow is critical.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

class KX_PSV_VAP : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PSV_VAP, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> EPS;
  KX_Global<KX_REALPARAMETER> T_MAX;
  KX_Global<KX_REALPARAMETER> T_MIN;
  KX_Global<KX_REALPARAMETER> UCF8;
  KX_FLUX_MASS FLUX{true};  // kg/m2/s
  KX_MOLWEIGHT MW{true};
  KX_DENS_MOL RHO{true};  // kmol/m3, at the inlet
  KX_CONSTANT AREA_RATIO{true};
  KX_POSITIVE K{true};
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};  // bar
  KX_ARRAY_S<KX_MOLEFRACTION> Y;
  KX_CP_MOL CP_V{true};
  KX_CV_MOL CV_V{true};
  KX_POSITIVE ETA{true};
  KX_FRACTION ETA_CRIT{true};
  KX_POSITIVE ETA_A{true};
  KX_REALVARIABLE CRITICAL_FLOW{true};
  KX_PRESSURE P_CRIT{true};
  KX_POS_LARGE PSI_SQ{true};
  KX_FRAME_FIELDS
};
