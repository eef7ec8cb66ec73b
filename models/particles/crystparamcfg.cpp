/*
 * Fills in a configuration structure by numbered assignments, in which the signs of the STOIC
 * coefficients decide what each reaction consumes and makes. Reactant names pass from STOIC
 * through RARRAY into a set per reaction, and the union of those sets becomes the list that
 * indexes PRECIPITATEDSOLID. The lists are built ahead of the per-reaction values they collect, so
 * a changed coefficient needs more than one run to reach every result. Rate parameters then get
 * defaults over the reaction set or the nucleation set, each of which must be assigned before the
 * loops that walk it.
 */
#include "models/particles/crystparamcfg.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CRYSTPARAMCFG, Structure, "CRYSTPARAMCFG")

void KX_CRYSTPARAMCFG::Assignments(Assigner& a) {
  // Statement 5 writes STOIC for reactions 1 to NRXN, so the index set with that same range is
  // given first.
  a.IndexSets([&] { a.IndexSet(1, KX_STOIC_SET1, KX_IntSetValue(1, NRXN.v())); });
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
    // Reads PRODUCTS before statement 11 sets it below, so this list trails by one run, just as
    // REACTANTSLIST does.
    RQValue& products = UnionFn206932680();
    products -= "";
    a(9, PRODUCTSLIST, products);
  }
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) {
    for (KX_StringSetIter c(components); c.Next();) {
      // The sign picks the role: with coefficients -1, -1 and 1 for A, B and C, A and B enter
      // RARRAY and C becomes the product. A zero coefficient assigns neither.
      const double stoic = (*STOIC)(i.v(), c.v()).v();
      if (stoic < 0.0)
        a(10, (*RARRAY)(i.v(), c.v()), c.v());
      else if (stoic > 0.0)
        a(11, (*PRODUCTS)(i.v()), c.v());
    }
    // Must follow the component loop, which has just written this reaction's names into RARRAY.
    RQValue& reactants = UnionFn206868680(i);
    reactants -= "";
    a(12, (*REACTANTS)(i.v()), reactants);
  }
  // Signed coefficients are netted: -1 in one reaction and 2 in another give 1, so a total of 0
  // can also mean that a component is made and consumed equally.
  for (KX_StringSetIter c(components); c.Next();) a(13, (*TOTSTOIC)(c.v()), Sigma206869200(c));
  // PRECIPITATEDSOLID is indexed by REACTANTSLIST as statement 7 built it,
  // from the reactants of the run before: a reactant that statement 12 of
  // this run gave first has no element yet and is skipped, as that lag
  // foresees. The next run finds it in the list and assigns it; the host runs
  // the assignments until a run changes nothing, so every (reaction,
  // reactant) pair is assigned in the state it leaves.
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
  // With the default NNUCL of 3 this is {1, 2, 3}, the indices statements 23 to 31 walk.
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

void KX_CRYSTPARAMCFG::Equations(EqnSink&) {}

double KX_CRYSTPARAMCFG::Sigma206869200(KX_StringSetIter& c) {
  SigmaAcc acc;
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) acc.Add((*STOIC)(i.v(), c.v()).v());
  return acc.Result();
}

// The static result is one object shared by all instances and all reactions, and callers remove ""
// from it in place, so each must finish with the reference before the next call.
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

// A reactant used by several reactions appears once, since the per-reaction sets are merged as a
// union.
KX_SetValue& KX_CRYSTPARAMCFG::UnionFn206933160() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  for (KX_IntegerSetIter i(NRXNSET.v()); i.Next();) acc.Add(KX_SetValue((*REACTANTS)(i.v()).v()));
  return acc.Result();
}
