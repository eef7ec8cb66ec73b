#include "models/polymers/freeradical2.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FREERADICAL2, Model, "FREERADICAL2")

void KX_FREERADICAL2::Assignments(Assigner& a) {
  // 3: the factors' numbers, 0 (the range 0..0) and the scheme's
  // correlations.
  a.IndexSets([&] {
    KX_IntSetValue numbers(0, 0);
    numbers += (*FR).GELIDSET.v();
    a.IndexSet(3, KX_GF_SET1, numbers);
  });
  AssignFrWrapper(a, *this, 4);  // 4-10
}

void KX_FREERADICAL2::Equations(EqnSink& s) {
  KX_FRGLOBAL2& fr = *FR;
  s.Eq(1, "KX_Eqn1", AbsoluteTemperature(TK, *T));
  // Factor 0 (no gel effect) is 1.
  s.Eq(2, "KX_Eqn2", GelFactorOne((*GF)(0)));
  // Each correlation's factor: 1 when the scheme has no gel effects, else
  // its correlation.
  const bool none = s.Is(fr.GELEFFECTS, "No");
  for (KX_IntegerSetIter i(s.val(fr.GELIDSET)); i.Next();) {
    const int n = i.v();
    if (none) {
      s.Eq(3, "KX_Eqn3", GelFactorOne((*GF)(n)));
      continue;
    }
    const auto a = [&](int k) { return Ex((*fr.GELPARAMETERS)(n, ("a" + std::to_string(k)).c_str())); };
    GelEffectEquation(s, 3, kWrapperGelLabels, s.val((*fr.GELCORRELATION)(n)), (*GF)(n), a, XP, TK);
  }
}
