/*
 * Sends the molar-rate equations as group 1; the shared templates do the assignments and group 2.
 */
#include "models/polymers/polplugpde.h"

using namespace kx;

KX_FRAME_DEFINE(KX_POLPLUGPDE, Model, "POLPLUGPDE")

void KX_POLPLUGPDE::Assignments(Assigner& a) { AssignPolPlug(a, *this); }

// With RI 56 and MWS 28, RATEPOL solves to 2.
void KX_POLPLUGPDE::Equations(EqnSink& s) {
  // The molar rates from the mass rates.
  for (KX_StringSetIter c(s.val(ComponentNames(*this))); c.Next();)
    s.Eq(1, "KX_Eqn1", Ex((*RATEPOL)(c.v())) * Ex((*MWS)(c.v())) - Ex((*RI)(c.v())));
  PolPlugRates(s, *this);
}
