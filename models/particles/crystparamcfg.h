// The crystallisation configuration structure: the crystal, the liquid and
// solid component lists, the precipitation reactions as a stoichiometry
// table (from which it derives each reaction's reactants and product, the
// lists of all reactants and products, the total coefficients and the solid
// each reactant precipitates into), and the kinetic parameters of growth,
// nucleation and dissolution. It sends no equations.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"

class KX_CRYSTPARAMCFG : public KX_GENERICSTRUCTURE {
  KX_FRAME_EXPLICIT(KX_CRYSTPARAMCFG, KX_GENERICSTRUCTURE)
 public:
  KX_STRINGPARAMETER CRYSTALNAME{true};
  KX_COMPONENTLISTNAME LIQUIDCL;
  KX_COMPONENTLISTNAME SOLIDCL;
  KX_INTEGERPARAMETER NRXN{true};
  KX_INTEGERSET NRXNSET;
  KX_ARRAY_IS<KX_REALPARAMETER> STOIC;  // (reaction, component): < 0 reactant, > 0 product
  KX_INTEGERSET KX_STOIC_SET1;
  KX_ARRAY_S<KX_REALPARAMETER> TOTSTOIC;
  KX_ARRAY_I<KX_STRINGSET> REACTANTS;
  KX_STRINGSET REACTANTSLIST{true};
  KX_ARRAY_I<KX_COMPONENTS> PRODUCTS;
  KX_STRINGSET PRODUCTSLIST{true};
  KX_ARRAY_IS<KX_STRINGPARAMETER> RARRAY;
  KX_ARRAY_S<KX_STRINGPARAMETER> PRECIPITATEDSOLID;
  // Growth
  KX_ARRAY_I<KX_REALPARAMETER> KG;
  KX_ARRAY_I<KX_REALPARAMETER> ALPHA_G;
  KX_ARRAY_I<KX_REALPARAMETER> BETA_G;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_M_G;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_G_G;
  KX_ARRAY_I<KX_REALPARAMETER> EG;
  KX_REALPARAMETER R{true};
  KX_REALPARAMETER A{true};
  KX_REALPARAMETER P{true};
  // Nucleation
  KX_YESNO CSDNUCL{true};
  KX_INTEGERPARAMETER NNUCL{true};
  KX_INTEGERSET NNUCLSET;
  KX_ARRAY_I<KX_REALPARAMETER> KN;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_B_N;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_N_N;
  KX_ARRAY_I<KX_REALPARAMETER> A_N;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_A_N;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_Q_N;
  // Dissolution
  KX_YESNO CSDDSOL{true};
  KX_ARRAY_I<KX_REALPARAMETER> KD;
  KX_ARRAY_I<KX_REALPARAMETER> ALPHA_D;
  KX_ARRAY_I<KX_REALPARAMETER> BETA_D;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_G_D;
  KX_ARRAY_I<KX_REALPARAMETER> EXP_M_D;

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
