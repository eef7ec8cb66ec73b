#include "models/particles/crystparamcfg.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_CRYSTPARAMCFG, Structure, "CRYSTPARAMCFG")

void KX_CRYSTPARAMCFG::Construct() {
  KX_GENERICSTRUCTURE::Construct();
  Registrar r(*this, m_kx.container);
  r(CRYSTALNAME, "CRYSTALNAME", "Crystal name");
  r(LIQUIDCL, "LIQUIDCL");
  r(SOLIDCL, "SOLIDCL");
  r(NRXN, "NRXN", "Total number of reactions");
  r(NRXNSET, "NRXNSET");
  r(KX_STOIC_SET1, "KX_STOIC_SET1");
  r(STOIC, "STOIC");
  r(TOTSTOIC, "TOTSTOIC");
  r(REACTANTS, "REACTANTS");
  r(REACTANTSLIST, "REACTANTSLIST");
  r(PRODUCTS, "PRODUCTS", "Products");
  r(PRODUCTSLIST, "PRODUCTSLIST");
  r(RARRAY, "RARRAY");
  r(PRECIPITATEDSOLID, "PRECIPITATEDSOLID", "Solid precipitate");
  r(KG, "KG", "Growth rate constant");
  r(ALPHA_G, "ALPHA_G", "Size dependent growth coefficient");
  r(BETA_G, "BETA_G", "Size dependent growth coefficient");
  r(EXP_M_G, "EXP_M_G", "Exponent for Size dependent growth");
  r(EXP_G_G, "EXP_G_G", "Super-saturation exponent");
  r(EG, "EG", "Activation Energy for growth rate expression");
  r(R, "R", "Ideal gas constant");
  r(A, "A", "Agitation rate");
  r(P, "P", "Agitation exponent");
  r(CSDNUCL, "CSDNUCL", "Consider nucleation?");
  r(NNUCL, "NNUCL", "Maximum number of nucleation reactions");
  r(NNUCLSET, "NNUCLSET");
  r(KN, "KN", "Nucleation rate constant");
  r(EXP_B_N, "EXP_B_N", "Super-saturation exponent");
  r(EXP_N_N, "EXP_N_N", "Slurry density exponent");
  r(A_N, "A_N", "Agitation rate for nuleation");
  r(EXP_A_N, "EXP_A_N", "Agitation exponent");
  r(EXP_Q_N, "EXP_Q_N", "Growth rate exponent");
  r(CSDDSOL, "CSDDSOL", "Consider dissolution?");
  r(KD, "KD", "Dissolution rate constant");
  r(ALPHA_D, "ALPHA_D", "Size dependent growth coefficient");
  r(BETA_D, "BETA_D", "Size dependent growth coefficient");
  r(EXP_G_D, "EXP_G_D", "Exponent for Size dependent growth");
  r(EXP_M_D, "EXP_M_D", "Super-saturation exponent");
}

void KX_CRYSTPARAMCFG::SetDims() {
  KX_STRINGSET& components = *ComponentList;
  (*STOIC).SetDim(*KX_STOIC_SET1, components);
  (*TOTSTOIC).SetDim(components);
  (*REACTANTS).SetDim(*NRXNSET);
  (*PRODUCTS).SetDim(*NRXNSET);
  (*RARRAY).SetDim(*NRXNSET, components);
  (*PRECIPITATEDSOLID).SetDim(*REACTANTSLIST);
  for (auto* growth : {&KG, &ALPHA_G, &BETA_G, &EXP_M_G, &EXP_G_G, &EG}) (**growth).SetDim(*NRXNSET);
  for (auto* nucleation : {&KN, &EXP_B_N, &EXP_N_N, &A_N, &EXP_A_N, &EXP_Q_N}) (**nucleation).SetDim(*NNUCLSET);
  for (auto* dissolution : {&KD, &ALPHA_D, &BETA_D, &EXP_G_D, &EXP_M_D}) (**dissolution).SetDim(*NRXNSET);
  KX_GENERICSTRUCTURE::SetDims();
}

long KX_CRYSTPARAMCFG::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICSTRUCTURE::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  for (int pass = 0;; ++pass) {
    a.IndexSet(1, KX_STOIC_SET1, KX_IntSetValue(1, NRXN.v()), pass);
    if (pass != 0) break;
    const KX_SetValue components = static_cast<KX_STRINGSET&>(*ComponentList).v();
    a(2, LIQUIDCL, "Liquid");
    a(3, SOLIDCL, "Solid");
    a(4, NRXNSET, KX_IntSetValue(1, NRXN.v()));
    for (KX_IntegerSetIter i(KX_IntSetValue(1, NRXN.v())); i.Next();)
      for (KX_StringSetIter c(components); c.Next();) a(5, (*STOIC)(i.v(), c.v()), 0);
    for (KX_StringSetIter c(components); c.Next();) a(6, (*TOTSTOIC)(c.v()), 0);
    {
      // The union's own result, less the empty text.
      RQValue& reactants = UnionFn206933160();
      reactants -= "";
      a(7, REACTANTSLIST, reactants);
    }
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();)
      a(8, (*PRODUCTS)(i.v()).VALID(), static_cast<KX_STRINGSET&>(SOLIDCL).v());
    {
      RQValue& products = UnionFn206932680();
      products -= "";
      a(9, PRODUCTSLIST, products);
    }
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) {
      for (KX_StringSetIter c(components); c.Next();) {
        const double stoic = (*STOIC)(i.v(), c.v()).v();
        if (stoic < 0.0)
          a(10, (*RARRAY)(i.v(), c.v()), c.v());
        else if (stoic > 0.0)
          a(11, (*PRODUCTS)(i.v()), c.v());
      }
      RQValue& reactants = UnionFn206868680(i);
      reactants -= "";
      a(12, (*REACTANTS)(i.v()), reactants);
    }
    for (KX_StringSetIter c(components); c.Next();) a(13, (*TOTSTOIC)(c.v()), Sigma206869200(c));
    // PRECIPITATEDSOLID is indexed by REACTANTSLIST as statement 7 built it,
    // before statement 12 of this run gave the reactants: a reactant not yet
    // in that list has no element until the next run.
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();)
      for (KX_StringSetIter r((*REACTANTS)(i.v()).v()); r.Next();)
        if (r.v() <= REACTANTSLIST.v()) a(14, (*PRECIPITATEDSOLID)(r.v()), (*PRODUCTS)(i.v()).v());
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(15, (*KG)(i.v()), 0);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(16, (*ALPHA_G)(i.v()).VALUE(), 1);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(17, (*BETA_G)(i.v()).VALUE(), 0);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(18, (*EXP_M_G)(i.v()).VALUE(), 1);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(19, (*EG)(i.v()).VALUE(), 0);
    a(20, CSDNUCL.VALUE(), "No");
    a(21, NNUCL.VALUE(), 3);
    a(22, NNUCLSET, KX_IntSetValue(1, NNUCL.v()));
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(23, (*KN)(j.v()), 0);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(24, (*EXP_B_N)(j.v()).VALUE(), 1);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(25, (*EXP_B_N)(j.v()).LOWER(), 1);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(26, (*EXP_B_N)(j.v()).UPPER(), 10);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(27, (*EXP_N_N)(j.v()).VALUE(), 1);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(28, (*EXP_A_N)(j.v()).VALUE(), 0);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(29, (*EXP_A_N)(j.v()).LOWER(), 0);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(30, (*EXP_A_N)(j.v()).UPPER(), 7.8);
    for (KX_IntegerSetIter j(NNUCLSET.v()); j.Next();) a(31, (*EXP_Q_N)(j.v()).VALUE(), 1);
    a(32, CSDDSOL.VALUE(), "No");
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(33, (*KD)(i.v()).VALUE(), 0);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(34, (*KD)(i.v()).LOWER(), 0);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(35, (*KD)(i.v()).UPPER(), 0.001);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(36, (*ALPHA_D)(i.v()), 1);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(37, (*BETA_D)(i.v()), 0);
    for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) a(38, (*EXP_G_D)(i.v()), 1);
  }
  return status;
}

void KX_CRYSTPARAMCFG::Equations(EqnSink&) {}

double KX_CRYSTPARAMCFG::Sigma206869200(KX_StringSetIter& c) {
  SigmaAcc acc;
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) acc.Add((*STOIC)(i.v(), c.v()).v());
  return acc.Result();
}

KX_SetValue& KX_CRYSTPARAMCFG::UnionFn206868680(KX_IntegerSetIter& i) {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();)
    acc.Add(KX_SetValue((*RARRAY)(i.v(), c.v()).v()));
  return acc.Result();
}

KX_SetValue& KX_CRYSTPARAMCFG::UnionFn206932680() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) acc.Add(KX_SetValue((*PRODUCTS)(i.v()).v()));
  return acc.Result();
}

KX_SetValue& KX_CRYSTPARAMCFG::UnionFn206933160() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) acc.Add(KX_SetValue((*REACTANTS)(i.v()).v()));
  return acc.Result();
}
