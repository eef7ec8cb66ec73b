#include "models/polymers/freeradical.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FREERADICAL, Model, "FREERADICAL")

// 3-9 (the globals' defaults are 1 and 2).
void KX_FREERADICAL::Assignments(Assigner& a) { AssignFrWrapper(a, *this, 3); }

void KX_FREERADICAL::Equations(EqnSink& s) {
  KX_FRGLOBAL& fr = *FR;
  s.Eq(1, "KX_Eqn1", AbsoluteTemperature(TK, *T));
  // The classes without a gel effect: factor 1.
  RQValue without = KX_StrSetValue(s.val(fr.ALLGELSET));
  without -= s.val(fr.GELSET);
  for (KX_StringSetIter c(without); c.Next();) s.Eq(2, "KX_Eqn2", GelFactorOne((*GF)(c.v())));
  // The classes with one: 1 when hidden, else the class's correlation.
  for (KX_StringSetIter c(s.val(fr.GELSET)); c.Next();) {
    const char* gelClass = c.v();
    if (s.Is((*fr.GELEFFECT)(gelClass), "Hide")) {
      s.Eq(3, "KX_Eqn3", GelFactorOne((*GF)(gelClass)));
      continue;
    }
    const auto a = [&](int k) { return Ex((*fr.GELPARAMS)(gelClass, ("a" + std::to_string(k)).c_str())); };
    GelEffectEquation(s, 3, kWrapperGelLabels, s.val((*fr.GELCORR)(gelClass)), (*GF)(gelClass), a, XP, TK);
  }
}
