/*
 * Reads a particle size distribution from the options of the component list and sets up the
 * geometric size grid. Assignments works in numbered steps that build on each other: the
 * distribution's name leads to its interval count, the count to the bounds, and the bounds to the
 * smallest and largest size. Equations then spans the grid from the smallest size and the ratio.
 */
#include "models/particles/psdglobal.h"

#include "frame/size_arithmetic.h"
using namespace kx;

KX_FRAME_DEFINE(KX_PSDGLOBAL, Structure, "PSDGLOBAL")

const KX_SetValue& KX_PSDGLOBAL::Option(const char* name) {
  KX_ComponentListOptionArray& options = *ComponentList;
  return options(name).v();
}

void KX_PSDGLOBAL::Assignments(Assigner& a) {
  a(1, SUBSTREAMNAME.VALID(), Option("SUBSTREAM-NAMES"));
  a(2, SUBSTREAMNAME, "CIPSD");
  {
    // The distribution of the substream: a text copied before use.
    RQValue name(StringValue(Option(KX_Concat(SUBSTREAMNAME.v(), "_PSDNAME"))), kvString);
    a(3, PSDNAME, name.String());
  }
  // Stays 0 when no distribution is named; INTERVALS1 then still holds the single bound 1.
  a(4, NINTERVALS, 0);
  if (!Is(PSDNAME, "")) a(5, NINTERVALS, IntegerValue(Option(KX_Concat(PSDNAME.v(), "_INTERVALS"))));
  a(6, INTERVALS, KX_IntSetValue(1, NINTERVALS.v()));
  // One bound more than intervals: 3 intervals have bounds 1 to 4. The sum is taken in long long
  // so that it cannot overflow an int.
  a(7, INTERVALS1, IntegerRange(1, static_cast<long long>(NINTERVALS.v()) + 1));
  for (KX_IntegerSetIter i(INTERVALS1.v()); i.Next();) a(8, (*SIZES)(i.v()).LOWER(), 0);
  for (KX_IntegerSetIter i(INTERVALS1.v()); i.Next();) a(9, (*SIZES)(i.v()).UPPER(), 10);
  if (!Is(PSDNAME, ""))
    for (KX_IntegerSetIter i(INTERVALS1.v()); i.Next();) {
      // For bound 2 of a distribution named X the option read is X_SIZEOFINTERVAL_2.
      KX_Concat stem(PSDNAME.v(), "_SIZEOFINTERVAL_");
      RQValue number(IntegerText(i.v()), kvString);
      a(10, (*SIZES)(i.v()), RealValue(Option(KX_Concat(stem, number.String()))));
    }
  a(11, NSIZE, 51);
  a(12, PSDSET, KX_IntSetValue(1, NSIZE.v()));
  // With n = -1 the result is the extremum itself, so the bounds of step 10 must be set first.
  a(13, MINIMUMSIZE.VALUE(), Min206497616(-1, 0.0));
  a(14, MAXIMUMSIZE.VALUE(), Max206498176(-1, 0.0));
  // Over the 50 steps between 51 sizes this ratio spans a factor of about 2000. The grid follows
  // from it and MINIMUMSIZE; MAXIMUMSIZE does not enter Equations.
  a(15, SIZERATIO.VALUE(), 1.1642);
}

void KX_PSDGLOBAL::Equations(EqnSink& s) {
  for (KX_IntegerSetIter i(s.val(PSDSET)); i.Next();) {
    // Geometric size grid from the smallest size: L(i) = Lmin * ratio^(i - 1)
    s.Eq(1, "KX_Eqn1", (*PARTICLESIZE)(i.v()) - MINIMUMSIZE * Pow(SIZERATIO, Ex(-1) + Ex::Index(i)));
    // Particle volume of the size: L(i)^3
    s.Eq(1, "KX_Eqn2", (*VP)(i.v()) - Pow((*PARTICLESIZE)(i.v()), 3));
  }
}

double KX_PSDGLOBAL::Max206498176(int n, double x) {
  ExtremumAcc acc(false, n, x);
  for (KX_IntegerSetIter i(INTERVALS1.v()); i.Next();)
    if (!acc.Add((*SIZES)(i.v()).v())) break;
  return acc.Result();
}

double KX_PSDGLOBAL::Min206497616(int n, double x) {
  ExtremumAcc acc(true, n, x);
  for (KX_IntegerSetIter i(INTERVALS1.v()); i.Next();)
    if (!acc.Add((*SIZES)(i.v()).v())) break;
  return acc.Result();
}
