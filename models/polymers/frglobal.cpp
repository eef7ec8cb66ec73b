/*
 * Fills in the free-radical scheme's sets and defaults: Assignments hands the union functions and
 * rate blocks to AssignFrScheme as hooks, then assigns the gel classes from 161 on, and the
 * equation pass sends nothing.
 */
#include "models/polymers/frglobal.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FRGLOBAL, Structure, "FRGLOBAL")

KX_FR_ROLES(KX_FR_ROLE_UNION_1, KX_FRGLOBAL)

KX_SetValue& KX_FRGLOBAL::UnionFn108845768() {
  // One static set serves all KX_FRGLOBAL objects, so what one call leaves in it is what the next
  // call, perhaps for another scheme, starts from.
  static KX_SetValue result(static_cast<unsigned short>(8));
  return NameUnion(result, N_SI, *MONSI, KX_MONSI_SET1);
}

KX_SetValue& KX_FRGLOBAL::UnionFn124561832() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLREACTIONS, *RXNARRAY);
}

KX_SetValue& KX_FRGLOBAL::UnionFn115485496() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return KeyedUnion(result, ALLGELSET, *GELARRAY);
}

void KX_FRGLOBAL::Assignments(Assigner& a) {
  const FrSchemeHooks hooks{{KX_FR_ROLES(KX_FR_UNION_CALL_1, ~)},
                            [this]() -> KX_SetValue& { return UnionFn108845768(); },
                            [this]() -> KX_SetValue& { return UnionFn124561832(); },
                            {KX_FR_REACTIONS(KX_FR_RATE_BLOCK, ~, KX_FR_OWN_SET)}};
  AssignFrScheme(*this, a, hooks);
  // 161-168: the gel classes and their parameters.
  AssignFrGelClasses(*this, a, 161, 162, 163, [this]() -> KX_SetValue& { return UnionFn115485496(); });
}

void KX_FRGLOBAL::Equations(EqnSink&) {}
