/*
 * Binds the shared mechanism code to KX_FRMECH: its assignments, its equations with the
 * co-initiator test against RMIN, and the table's sum functions.
 */
#include "models/polymers/frmech.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FRMECH, Model, "FRMECH")

void KX_FRMECH::Assignments(Assigner& a) { AssignFrMechanism(*this, a, nullptr); }

double KX_FRMECH::Sigma183450248(KX_StringSetIter&) { return FrSpecialInitiationExponentSum(*this); }

void KX_FRMECH::Equations(EqnSink& s) {
  FrSchemeEquations<FrRateSI>(s, *this, [&](KX_StringSetIter& c) { return Sigma183450248(c) > s.val(RMIN); });
}

KX_FR_SUMS(KX_FR_SUM_DEFINE_FRMECH)
