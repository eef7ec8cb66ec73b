/*
 * Builds the birth rate of new crystals for the reactions of the configuration. Assignments fixes
 * the growth rates that the laws read, Equations sums NucleationLaw over the laws, and the Sigma
 * function evaluates the same expressions to a number, so a change to the law reaches both.
 */
#include "models/particles/nucleation.h"

using namespace kx;

KX_FRAME_DEFINE(KX_NUCLEATION, Model, "NUCLEATION")

// The growth rates come from the user or the flowsheet: fixed.
void KX_NUCLEATION::Assignments(Assigner& a) {
  for (KX_StringSetIter c((*CRYSTPARAM).PRODUCTSLIST.v()); c.Next();) a(1, (*GROWTHRATE0)(c.v()).SPEC(), KX_FIXED);
}

Ex KX_NUCLEATION::NucleationLaw(const char* p, int j) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  // The driving force, 1 for Csat = 2 and S = 1.5. It is raised to a real power below, so
  // Equations uses the law only where S exceeds 1.
  Ex supersaturation = (*CSATURATION)(p) * (Ex(-1.0) + (*SATURATION)(p));
  // kN * (Csat (S - 1))^b * MT^n * A^a * (G * q)
  return ((*cp.KN)(j)*Pow(supersaturation, (*cp.EXP_B_N)(j))) *
         ((Pow((*MT)(p), (*cp.EXP_N_N)(j)) * Pow((*cp.A_N)(j), (*cp.EXP_A_N)(j))) *
          ((*GROWTHRATE0)(p) * (*cp.EXP_Q_N)(j)));
}

void KX_NUCLEATION::Equations(EqnSink& s) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  for (KX_IntegerSetIter r(s.val(cp.NRXNSET)); r.Next();) {
    const std::string p = s.val((*cp.PRODUCTS)(r.v()));
    const KX_IntSetValue laws(1, s.val(cp.NNUCL));
    // At S = 1 exactly the second branch applies. Either branch gives BIRTH one equation per
    // reaction.
    s.If(
        1, "KX_If1", Gt((*SATURATION)(p.c_str()), 1.0),
        [&] {
          s.Eq(1, "KX_Eqn1", (*BIRTH)(r.v()) - Sum<KX_IntegerSetIter>(laws, [&](KX_IntegerSetIter& j) {
                               return NucleationLaw(p.c_str(), j.v());
                             }));
        },
        [&] { s.Eq(1, "KX_Eqn2", +Ex((*BIRTH)(r.v()))); });
  }
}

double KX_NUCLEATION::Sigma268900080(KX_IntegerSetIter& r) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  const std::string p = (*cp.PRODUCTS)(r.v()).v();
  SigmaAcc acc;
  for (KX_IntegerSetIter j(KX_IntSetValue(1, cp.NNUCL.v())); j.Next();) acc.Add(NucleationLaw(p.c_str(), j.v()).Eval());
  return acc.Result();
}
