#include "models/polymers/polplug.h"

using namespace kx;

KX_FRAME_DEFINE(KX_POLPLUG, Model, "POLPLUG")

void KX_POLPLUG::Assignments(Assigner& a) { AssignPolPlug(a, *this); }

void KX_POLPLUG::Equations(EqnSink& s) {
  // The molar rates from the mass rates over the liquid volume.
  for (KX_StringSetIter c(s.val(ComponentNames(*this))); c.Next();)
    s.Eq(1, "KX_Eqn1", Ex((*RATEPOL)(c.v())) * Ex((*MWS)(c.v())) - Ex((*RI)(c.v())) * Ex(VL));
  PolPlugRates(s, *this);
}
