// Cell-based coolant of a Tubrex plug-flow reactor: the coolant enters at
// IN_C, passes NPTS cells in series (nodes 0 to NPTS, node 0 its inlet) and
// leaves at OUT_C. Each cell takes the duty Q of the process cell it faces
// (the same cell co-current, the mirrored one counter-current) from U and a
// point or log-mean temperature difference to the process temperatures
// T_CELL; the coolant's enthalpy marches from node to node with that duty,
// its pressure drops by an equal share of PT_DROP per cell, and every node's
// state is bound to the property submodel that CVALIDPHASES selects.
// Units: U in kW/(m2 K), lengths in m, Q in GJ/h, H in GJ/kmol, F in kmol/h,
// P in bar.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

KX_OPTION_TYPE(KX_COOLTYPEOPT_TUBREX_COOLANT, KX_STRINGPARAMETER, "Adiabatic",
               "Adiabatic\"Co-Cool\"Counter-Cool\"TCool-Spec\"")
KX_OPTION_TYPE(KX_TEMPDIFFMODELTYPE_TUBREX_COOLANT, KX_STRINGPARAMETER, "Point", "LMTD\"Point\"")

// The members, in registration order.
// clang-format off
#define KX_TUBREX_COOLANT_MEMBERS(x)                                                                    \
  x(Global, KX_REALPARAMETER, EPS)                                                                      \
  x(Global, KX_REALPARAMETER, P_MIN)                                                                    \
  x(Global, KX_REALPARAMETER, PI)                                                                       \
  x(Global, KX_REALPARAMETER, UCF1)                                                                     \
  x(Global, KX_REALPARAMETER, UCF12)                                                                    \
  x(Global, KX_REALPARAMETER, UCF13)                                                                    \
  x(Global, KX_REALPARAMETER, UCF3)                                                                     \
  x(Global, KX_REALPARAMETER, UCF6)                                                                     \
  x(Member, KX_VALIDPHASETYPE, CVALIDPHASES, "Coolant phase type")                                      \
  x(Member, KX_INTEGERPARAMETER, NPTS)                                                                  \
  x(Member, KX_INTEGERPARAMETER, NEND)                                                                  \
  x(Member, KX_INTEGERSET, NPOINTS)                                                                     \
  x(Member, KX_INTEGERSET, NRANGE)                                                                      \
  x(Member, KX_COOLTYPEOPT_TUBREX_COOLANT, CTYPE, "Mode of heat transfer")                              \
  x(Member, KX_TEMPDIFFMODELTYPE_TUBREX_COOLANT, TEMPDIFFMODEL, "Temperature difference driving force model") \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H, (NRANGE), "Mixed molar enthalpy")                                \
  x(Array, KX_ARRAY_I<KX_ENTH_MOL>, H_DIFF, (NPOINTS))                                                  \
  x(Array, KX_ARRAY_I<KX_PRESSURE>, P, (NRANGE), "Pressure")                                            \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, P_DROP, (NPOINTS), "Pressure drop")                               \
  x(Array, KX_ARRAY_I<KX_PRESS_DIFF>, P_DROPR, (NPOINTS), "Specified pressure drop")                    \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T, (NRANGE), "Temperature")                                      \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_CELL, (NRANGE), "Cell temperature")                            \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, Q, (NPOINTS), "Actual duty")                                        \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_PROF, (NRANGE), "Temperature profile")                         \
  x(Member, KX_PRESS_DIFF, PT_DROP, "Total pressure drop")                                              \
  x(Member, KX_HEAT_TRANS_COEFF, U, "Heat transfer coefficient")                                        \
  x(Member, KX_LENGTH, DIAM, "Reactor tube diameter")                                                   \
  x(Member, KX_LENGTH, L, "Reactor tube length")                                                        \
  x(Member, KX_CONSTANT, NTUBE, "Number of tubes")                                                      \
  x(Member, KX_LENGTH, DX)                                                                              \
  x(Array, KX_ARRAY_I<KX_TEMP_DIFF>, LMTD, (NPOINTS))                                                   \
  x(Member, KX_DENS_MOL, RHO, "Coolant outlet molar density")                                           \
  x(Port, KX_MATERIALPORT, IN_C, nullptr, KX_DirInput, KX_HostMaterial)                                 \
  x(Port, KX_MATERIALPORT, OUT_C, nullptr, KX_DirOutput, KX_HostMaterial)                               \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_VAPOR>, PVAP)                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_LIQUID>, PLIQ)                                                    \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH2>, PFLASH2)                                                 \
  x(IndexedArray, KX_ARRAY_I<KX_PROPS_FLASH3>, PFLASH3)
// clang-format on

class KX_TUBREX_COOLANT : public KX_GENERICMODEL {
  KX_FRAME(KX_TUBREX_COOLANT, KX_GENERICMODEL)
 private:
  void PropertyBinding(kx::EqnSink& s);

 public:
  KX_FRAME_FIELDS
};
