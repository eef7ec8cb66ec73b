// The particle-size-distribution structure of the crystallisation family:
// the size intervals of a distribution that its component list defines
// through its options, and the geometric grid of particle sizes (with the
// particle volume of each size) on which the population balance works.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"

class KX_PSDGLOBAL : public KX_GENERICSTRUCTURE {
  KX_FRAME_EXPLICIT(KX_PSDGLOBAL, KX_GENERICSTRUCTURE)
 public:
  KX_SUBSTREAMNAMESTYPE SUBSTREAMNAME{true};
  KX_STRINGPARAMETER PSDNAME{true};
  KX_INTEGERPARAMETER NINTERVALS{true};
  KX_INTEGERSET INTERVALS;   // 1 .. NINTERVALS: one element per interval
  KX_INTEGERSET INTERVALS1;  // 1 .. NINTERVALS + 1: one element per interval bound
  KX_ARRAY_I<KX_LENGTHPARAMETER> SIZES;
  KX_ARRAY_I<KX_FRACTION> PSDZW;
  KX_INTEGERPARAMETER NSIZE{true};
  KX_INTEGERSET PSDSET;  // 1 .. NSIZE: the size grid
  KX_LENGTHPARAMETER MINIMUMSIZE{true};
  KX_LENGTHPARAMETER MAXIMUMSIZE{true};
  KX_REALPARAMETER SIZERATIO{true};
  KX_ARRAY_I<KX_LENGTH> PARTICLESIZE;
  KX_ARRAY_I<KX_VOLUME> VP;

  // Largest (smallest) interval bound with n = -1; otherwise 1.0 when the
  // bound at 0-based position n equals x, else 0.0.
  double Max206498176(int n, double x);
  double Min206497616(int n, double x);

  // The option of the own component list with this name, as a set value.
  const KX_SetValue& Option(const char* name);
  KX_FRAME_FIELDS
};
