// Incompressible flow method of the relief valve: the mass flux of a liquid
// through the valve throat from the orifice relation with the
// velocity-of-approach correction, driven by the pressure drop limited
// between the flowsheet's bounds. The valve holds it as a one-element array
// and links its inputs and its flux through equations of its own.
#pragma once
#include "frame/frame.h"
#include "members/links.h"
#include "procedures/base_library_procedures.h"

// The members, in registration order.
// clang-format off
#define KX_PSV_SIMPLE_MEMBERS(x)                                      \
  x(Global, KX_REALPARAMETER, DPMAX)                                  \
  x(Global, KX_REALPARAMETER, DPMIN)                                  \
  x(Global, KX_REALPARAMETER, EPS)                                    \
  x(Global, KX_REALPARAMETER, UCF8)                                   \
  x(Member, KX_PRESS_DIFF, P_DROP) /* bar */                          \
  x(Member, KX_PRESS_DROP, PDROPC, "Limited pressure drop") /* bar */ \
  x(Member, KX_FLUX_MASS, FLUX) /* kg/m2/s */                         \
  x(Member, KX_MOLWEIGHT, MW)                                         \
  x(Member, KX_DENS_MOL, RHO) /* kmol/m3 */                           \
  x(Member, KX_CONSTANT, AREA_RATIO)
// clang-format on

class KX_PSV_SIMPLE : public KX_GENERICMODEL {
  KX_FRAME(KX_PSV_SIMPLE, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
