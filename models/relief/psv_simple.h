// Incompressible flow method of the relief valve: the mass flux of a liquid
// through the valve throat from the orifice relation with the
// velocity-of-approach correction, driven by the pressure drop limited
// between the flowsheet's bounds. The valve holds it as a one-element array
// and links its inputs and its flux through equations of its own.
#pragma once
#include "frame/frame.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

class KX_PSV_SIMPLE : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PSV_SIMPLE, KX_GENERICMODEL)
 public:
  KX_Global<KX_REALPARAMETER> DPMAX;
  KX_Global<KX_REALPARAMETER> DPMIN;
  KX_Global<KX_REALPARAMETER> EPS;
  KX_Global<KX_REALPARAMETER> UCF8;
  KX_PRESS_DIFF P_DROP{true};  // bar
  KX_PRESS_DROP PDROPC{true};  // bar
  KX_FLUX_MASS FLUX{true};     // kg/m2/s
  KX_MOLWEIGHT MW{true};
  KX_DENS_MOL RHO{true};  // kmol/m3
  KX_CONSTANT AREA_RATIO{true};
  KX_FRAME_FIELDS
};
