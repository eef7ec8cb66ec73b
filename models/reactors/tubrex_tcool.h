// Given coolant temperature in cells of a Tubrex plug-flow reactor: the
// reactor length L is divided into NPTS equal cells; the process temperature
// at the inlet (T_CELL0) and at the outlet of every cell (T_CELL) come from
// outside, the coolant temperature T_COOL and the heat-transfer coefficient U
// are fixed, and each cell's duty Q follows from the cell's mean process
// temperature. Units: U in kW/(m2 K), lengths in m, Q in GJ/h (UCF6 turns
// kW into GJ/h).
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// The members, in registration order.
// clang-format off
#define KX_TUBREX_TCOOL_MEMBERS(x)                                              \
  x(Global, KX_REALPARAMETER, PI)                                               \
  x(Global, KX_REALPARAMETER, UCF6)                                             \
  x(Member, KX_INTEGERPARAMETER, NPTS, "Number of cells")                       \
  x(Member, KX_INTEGERSET, NPOINTS)                                             \
  x(Member, KX_TEMPERATURE, T_CELL0, "Process side inlet tempeature")           \
  x(Array, KX_ARRAY_I<KX_TEMPERATURE>, T_CELL, (NPOINTS), "Process side tempeature") \
  x(Array, KX_ARRAY_I<KX_ENTHFLOW>, Q, (NPOINTS), "Process side duty")          \
  x(Member, KX_HEAT_TRANS_COEFF, U, "Heat transfer coefficient")                \
  x(Member, KX_TEMPERATURE, T_COOL, "Coolant temperature")                      \
  x(Member, KX_LENGTH, DIAM, "Reactor diameter")                                \
  x(Member, KX_CONSTANT, NTUBE, "Number of tubes")                              \
  x(Member, KX_LENGTH, L, "Reactor length")                                     \
  x(Member, KX_LENGTH, DX)
// clang-format on

class KX_TUBREX_TCOOL : public KX_GENERICMODEL {
  KX_FRAME(KX_TUBREX_TCOOL, KX_GENERICMODEL)
 public:
  KX_FRAME_FIELDS
};
