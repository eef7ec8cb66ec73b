// The particle-size-distribution structure of the crystallisation family:
// the size intervals of a distribution that its component list defines
// through its options, and the geometric grid of particle sizes (with the
// particle volume of each size) on which the population balance works.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"

// The members, in registration order.
// clang-format off
#define KX_PSDGLOBAL_MEMBERS(x)                                                        \
  x(Member, KX_SUBSTREAMNAMESTYPE, SUBSTREAMNAME, "Substream Name")                    \
  x(Member, KX_STRINGPARAMETER, PSDNAME, "Name of the PSD")                            \
  x(Member, KX_INTEGERPARAMETER, NINTERVALS, "Number of PSD intervals")                \
  x(Member, KX_INTEGERSET, INTERVALS)  /* 1 .. NINTERVALS: one element per interval */ \
  x(Member, KX_INTEGERSET, INTERVALS1) /* 1 .. NINTERVALS + 1: one per bound */        \
  x(Array, KX_ARRAY_I<KX_LENGTHPARAMETER>, SIZES, (INTERVALS1), "PSD size range")      \
  x(Array, KX_ARRAY_I<KX_FRACTION>, PSDZW, (INTERVALS), "PSD weight fractions")        \
  x(Member, KX_INTEGERPARAMETER, NSIZE)                                                \
  x(Member, KX_INTEGERSET, PSDSET) /* 1 .. NSIZE: the size grid */                     \
  x(Member, KX_LENGTHPARAMETER, MINIMUMSIZE)                                           \
  x(Member, KX_LENGTHPARAMETER, MAXIMUMSIZE)                                           \
  x(Member, KX_REALPARAMETER, SIZERATIO)                                               \
  x(Array, KX_ARRAY_I<KX_LENGTH>, PARTICLESIZE, (PSDSET))                              \
  x(Array, KX_ARRAY_I<KX_VOLUME>, VP, (PSDSET))
// clang-format on

class KX_PSDGLOBAL : public KX_GENERICSTRUCTURE {
  KX_FRAME(KX_PSDGLOBAL, KX_GENERICSTRUCTURE)
 public:
  // Largest (smallest) interval bound with n = -1; otherwise 1.0 when the
  // bound at 0-based position n equals x, else 0.0.
  double Max206498176(int n, double x);
  double Min206497616(int n, double x);

  // The option of the own component list with this name, as a set value.
  const KX_SetValue& Option(const char* name);
  KX_FRAME_FIELDS
};
