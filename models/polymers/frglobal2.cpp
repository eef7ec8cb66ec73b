/*
 * Fills in the second scheme's sets and defaults. The part shared with KX_FRGLOBAL goes through
 * AssignFrScheme, with this class's unions passed as hooks. The gel selectors, the numbered
 * correlations and the gel classes follow, under statement numbers that continue from it.
 */
#include "models/polymers/frglobal2.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FRGLOBAL2, Structure, "FRGLOBAL2")

KX_FR_ROLES(KX_FR_ROLE_UNION_2, KX_FRGLOBAL2)

KX_SetValue& KX_FRGLOBAL2::UnionFn109623376() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return NameUnion(result, N_SI, *MONSI, KX_MONSI_SET1);
}

KX_SetValue& KX_FRGLOBAL2::UnionFn109611936() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLREACTIONS, *RXNARRAY);
}

KX_SetValue& KX_FRGLOBAL2::UnionFn107946472() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLGELSET, *GELARRAY);
}

// A selector 0 (no gel effect) over its kinetic term's index tuples.
#define KX_FR2_SELECTOR(x, Code, Name, Kind, Sets, ...) \
  n = RateBlock(a, n, KX_UNPARENTHESISED Sets).Value(GEL_##Code, 0).Next();

void KX_FRGLOBAL2::Assignments(Assigner& a) {
  const FrSchemeHooks hooks{{KX_FR_ROLES(KX_FR_UNION_CALL_2, ~)},
                            [this]() -> KX_SetValue& { return UnionFn109623376(); },
                            [this]() -> KX_SetValue& { return UnionFn109611936(); },
                            {KX_FR_REACTIONS(KX_FR_RATE_BLOCK, ~, KX_FR_OWN_SET)}};
  AssignFrScheme(*this, a, hooks);
  // 161-175: the selectors of the switched-on terms, 0.
  int n = RateBlock(a, 161, IDSET, INISET).Value(GEL_EFF, 0).Next();
  // Each reaction type's block starts at the number the previous block returned. With GEL_EFF at
  // 161, the 14 types take 162 to 175, so a further type would run into the fixed 176 below.
  KX_FR_REACTIONS(KX_FR2_SELECTOR, ~, KX_FR_OWN_SET)
  // 176-179: the numbered correlations, their parameters 0 and fixed.
  a(176, GELIDSET, KX_IntSetValue(1, NGEL.v()));
  a(177, GELPARAMSET, KX_StrSetValue(KX_FR_GEL_PARAMETERS));
  // Spans the two sets assigned just above: with NGEL at 3, the parameters of correlations 1 to 3.
  RateBlock(a, 178, GELIDSET, GELPARAMSET).ZeroFixed(GELPARAMETERS);
  // 180-186: the gel classes and their parameters.
  AssignFrGelClasses(*this, a, 180, 0, 181, [this]() -> KX_SetValue& { return UnionFn107946472(); });
}

void KX_FRGLOBAL2::Equations(EqnSink&) {}
