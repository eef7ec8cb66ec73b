// The crystallisation configuration structure: the crystal, the liquid and
// solid component lists, the precipitation reactions as a stoichiometry
// table (from which it derives each reaction's reactants and product, the
// lists of all reactants and products, the total coefficients and the solid
// each reactant precipitates into), and the kinetic parameters of growth,
// nucleation and dissolution. It sends no equations.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"

// The members, in registration order.
// clang-format off
#define KX_CRYSTPARAMCFG_MEMBERS(x)                                                                          \
  x(Member, KX_STRINGPARAMETER, CRYSTALNAME, "Crystal name")                                                 \
  x(Member, KX_COMPONENTLISTNAME, LIQUIDCL)                                                                  \
  x(Member, KX_COMPONENTLISTNAME, SOLIDCL)                                                                   \
  x(Member, KX_INTEGERPARAMETER, NRXN, "Total number of reactions")                                          \
  x(Member, KX_INTEGERSET, NRXNSET)                                                                          \
  /* (reaction, component): < 0 reactant, > 0 product */                                                     \
  x(IndexedFirst, KX_ARRAY_IS<KX_REALPARAMETER>, STOIC, (*ComponentList))                                    \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, TOTSTOIC, (*ComponentList))                                         \
  x(Array, KX_ARRAY_I<KX_STRINGSET>, REACTANTS, (NRXNSET))                                                   \
  x(Member, KX_STRINGSET, REACTANTSLIST)                                                                     \
  x(Array, KX_ARRAY_I<KX_COMPONENTS>, PRODUCTS, (NRXNSET), "Products")                                       \
  x(Member, KX_STRINGSET, PRODUCTSLIST)                                                                      \
  x(Array, KX_ARRAY_IS<KX_STRINGPARAMETER>, RARRAY, (NRXNSET, *ComponentList))                               \
  x(Array, KX_ARRAY_S<KX_STRINGPARAMETER>, PRECIPITATEDSOLID, (REACTANTSLIST), "Solid precipitate")          \
  /* Growth */                                                                                               \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, KG, (NRXNSET), "Growth rate constant")                              \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, ALPHA_G, (NRXNSET), "Size dependent growth coefficient")            \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, BETA_G, (NRXNSET), "Size dependent growth coefficient")             \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_M_G, (NRXNSET), "Exponent for Size dependent growth")           \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_G_G, (NRXNSET), "Super-saturation exponent")                    \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EG, (NRXNSET), "Activation Energy for growth rate expression")      \
  x(Member, KX_REALPARAMETER, R, "Ideal gas constant")                                                       \
  x(Member, KX_REALPARAMETER, A, "Agitation rate")                                                           \
  x(Member, KX_REALPARAMETER, P, "Agitation exponent")                                                       \
  /* Nucleation */                                                                                           \
  x(Member, KX_YESNO, CSDNUCL, "Consider nucleation?")                                                       \
  x(Member, KX_INTEGERPARAMETER, NNUCL, "Maximum number of nucleation reactions")                            \
  x(Member, KX_INTEGERSET, NNUCLSET)                                                                         \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, KN, (NNUCLSET), "Nucleation rate constant")                         \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_B_N, (NNUCLSET), "Super-saturation exponent")                   \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_N_N, (NNUCLSET), "Slurry density exponent")                     \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, A_N, (NNUCLSET), "Agitation rate for nuleation")                    \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_A_N, (NNUCLSET), "Agitation exponent")                          \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_Q_N, (NNUCLSET), "Growth rate exponent")                        \
  /* Dissolution */                                                                                          \
  x(Member, KX_YESNO, CSDDSOL, "Consider dissolution?")                                                      \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, KD, (NRXNSET), "Dissolution rate constant")                         \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, ALPHA_D, (NRXNSET), "Size dependent growth coefficient")            \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, BETA_D, (NRXNSET), "Size dependent growth coefficient")             \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_G_D, (NRXNSET), "Exponent for Size dependent growth")           \
  x(Array, KX_ARRAY_I<KX_REALPARAMETER>, EXP_M_D, (NRXNSET), "Super-saturation exponent")
// clang-format on

class KX_CRYSTPARAMCFG : public KX_GENERICSTRUCTURE {
  KX_FRAME(KX_CRYSTPARAMCFG, KX_GENERICSTRUCTURE)
 public:
  // Sum of STOIC(i, c) over the reactions.
  double Sigma206869200(KX_StringSetIter& c);
  // The names of reaction i's reactants (with "" for components that are
  // not reactants).
  KX_SetValue& UnionFn206868680(KX_IntegerSetIter& i);
  // The products of all reactions.
  KX_SetValue& UnionFn206932680();
  // The reactants of all reactions.
  KX_SetValue& UnionFn206933160();
  KX_FRAME_FIELDS
};
