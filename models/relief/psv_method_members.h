// The members that open the member lists of the relief flow methods, in
// their registration order: the flowsheet's globals they read (UCF3 is Pa
// per bar) and their own energy-unit factors, which PSV_DIENER opens with
// too; then the valid phases, with their description in PSV_HFF, PSV_SW,
// PSV_SPECVOLC and PSV_HEMS.
#pragma once

// clang-format off
#define KX_PSV_METHOD_CONSTANT_MEMBERS(x)                        \
  x(Global, KX_REALPARAMETER, EPS)                               \
  x(Global, KX_REALPARAMETER, LARGE)                             \
  x(Global, KX_REALPARAMETER, ONE)                               \
  x(Global, KX_REALPARAMETER, T_MAX)                             \
  x(Global, KX_REALPARAMETER, T_MIN)                             \
  x(Global, KX_REALPARAMETER, UCF12)                             \
  x(Global, KX_REALPARAMETER, UCF3)                              \
  x(Global, KX_REALPARAMETER, ZERO)                              \
  x(Member, KX_REALPARAMETER, GJ_TO_MJ)                          \
  x(Member, KX_REALPARAMETER, MJ_TO_J)                           \
  x(Member, KX_REALPARAMETER, KJ_TO_J)

#define KX_PSV_METHOD_OPENING_MEMBERS(x)                         \
  KX_PSV_METHOD_CONSTANT_MEMBERS(x)                              \
  x(Member, KX_VALIDPHASETYPE, VALIDPHASES, "Valid phases")
// clang-format on
