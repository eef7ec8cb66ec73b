// The free-radical kinetic scheme: a global structure that names the
// components playing each role (initiators, agents, inhibitors,
// co-initiators, monomers, catalysts, solvents, the monomers of special
// initiation), the segment of each monomer, the switches of the 14 reaction
// types with each switched-on type's Arrhenius parameters and activation
// volume, initiator data, and the gel effect of eight gel classes with their
// correlations. It sends no equations: the free-radical models read it.
#pragma once
#include "models/polymers/fr_scheme.h"

// The members, in registration order.
// clang-format off
#define KX_FRGLOBAL_MEMBERS(x)          \
  KX_FR_SCHEME_MEMBERS(x)               \
  x(Member, KX_STRINGSET, ALLGELSET)    \
  x(Member, KX_STRINGSET, GELPARAMSET)  \
  KX_FR_GEL_CLASS_MEMBERS(x, KX_GELCORRELATION)
// clang-format on

class KX_FRGLOBAL : public KX_GENERICSTRUCTURE {
  KX_FRAME(KX_FRGLOBAL, KX_GENERICSTRUCTURE)
 public:
  // The names given for one role, the empty text of a name not given included.
  KX_FR_ROLES(KX_FR_UNION_DECLARATION_1, ~)
  KX_SetValue& UnionFn108845768();  // MONSI(1 .. N_SI)
  // The codes in RXNARRAY over ALLREACTIONS, and the classes in GELARRAY
  // over ALLGELSET, the empty text included.
  KX_SetValue& UnionFn124561832();
  KX_SetValue& UnionFn115485496();
  KX_FRAME_FIELDS
};
