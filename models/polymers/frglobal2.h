// The second free-radical kinetic scheme: everything KX_FRGLOBAL holds (the
// same first 116 members, not inherited), and a numbered list of gel-effect
// correlations with one switch for the whole scheme and, for every kinetic
// term, the number of the correlation applied to it.
#pragma once
#include "models/polymers/fr_scheme.h"

// A kinetic term's gel-effect selector, over its parameters' index sets.
#define KX_FR2_SELECTOR_MEMBER(x, Code, Name, Kind, Sets, ...) \
  x(Array, Kind<KX_INTEGERPARAMETER>, GEL_##Code, Sets, "Gel effect term")

// The members, in registration order.
// clang-format off
#define KX_FRGLOBAL2_MEMBERS(x)                                                                            \
  KX_FR_SCHEME_MEMBERS(x)                                                                                  \
  x(Array, KX_ARRAY_SS<KX_INTEGERPARAMETER>, GEL_EFF, (IDSET, INISET), "Gel effect term")                  \
  KX_FR_REACTIONS(KX_FR2_SELECTOR_MEMBER, x, KX_FR_OWN_SET)                                                               \
  x(Member, KX_INTEGERPARAMETER, NGEL, "Number of gel effect correlations")                                \
  x(Member, KX_INTEGERSET, GELIDSET)                                                                       \
  x(Member, KX_STRINGSET, GELPARAMSET)                                                                     \
  x(Array, KX_ARRAY_I<KX_CORRTYPES>, GELCORRELATION, (GELIDSET), "Correlation type for Gel effect")        \
  x(Array, KX_ARRAY_IS<KX_NOTYPE>, GELPARAMETERS, (GELIDSET, GELPARAMSET), "Gel effect parameter")         \
  x(Member, KX_YESNO, GELEFFECTS, "Include gel effects")                                                   \
  x(Member, KX_STRINGSET, ALLGELSET)                                                                       \
  KX_FR_GEL_CLASS_MEMBERS(x, KX_CORRTYPES)
// clang-format on

class KX_FRGLOBAL2 : public KX_GENERICSTRUCTURE {
  KX_FRAME(KX_FRGLOBAL2, KX_GENERICSTRUCTURE)
 public:
  // The names given for one role, the empty text of a name not given included.
  KX_FR_ROLES(KX_FR_UNION_DECLARATION_2, ~)
  KX_SetValue& UnionFn109623376();  // MONSI(1 .. N_SI)
  // The codes in RXNARRAY over ALLREACTIONS, and the classes in GELARRAY
  // over ALLGELSET, the empty text included.
  KX_SetValue& UnionFn109611936();
  KX_SetValue& UnionFn107946472();
  KX_FRAME_FIELDS
};
