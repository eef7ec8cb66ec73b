#include "models/particles/growth.h"

using namespace kx;

KX_FRAME_DEFINE(KX_GROWTH, Model, "GROWTH")

// No assignments of its own.
void KX_GROWTH::Assignments(Assigner&) {}

void KX_GROWTH::Equations(EqnSink& s) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  KX_PSDGLOBAL& psd = *PSDDATA;
  for (KX_IntegerSetIter r(s.val(cp.NRXNSET)); r.Next();) {
    const int rx = r.v();
    const std::string product = s.val((*cp.PRODUCTS)(rx));
    const char* p = product.c_str();
    for (KX_IntegerSetIter i(s.val(psd.PSDSET)); i.Next();) {
      KX_LENGTH& size = (*psd.PARTICLESIZE)(i.v());
      s.If(
          1, "KX_If1", Gt((*SATURATION)(p), 1.0),
          [&] {
            Ex supersaturation = (*CSATURATION)(p) * (Ex(-1.0) + (*SATURATION)(p));
            // kG (alpha + beta L)^m (Csat (S - 1))^g exp(-EG / (R T)) A^P
            s.Eq(1, "KX_Eqn1",
                 (*GROWTH)(rx, i.v()) -
                     ((*cp.KG)(rx)*Pow((*cp.ALPHA_G)(rx) + (*cp.BETA_G)(rx)*size, (*cp.EXP_M_G)(rx))) *
                         ((Pow(supersaturation, (*cp.EXP_G_G)(rx)) * Exp(-((*cp.EG)(rx) / (cp.R * *T)))) *
                          Pow(cp.A, cp.P)));
            // kD (alpha + beta L)^m |Csat (S - 1)|^d
            s.Eq(1, "KX_Eqn2",
                 (*DISSOLVE)(rx, i.v()) -
                     ((*cp.KD)(rx)*Pow((*cp.ALPHA_D)(rx) + (*cp.BETA_D)(rx)*size, (*cp.EXP_G_D)(rx))) *
                         Pow(Abs(supersaturation), (*cp.EXP_M_D)(rx)));
          },
          [&] {
            s.Eq(1, "KX_Eqn3", +Ex((*GROWTH)(rx, i.v())));
            s.Eq(1, "KX_Eqn4", +Ex((*DISSOLVE)(rx, i.v())));
          });
    }
  }
  // One set per array of the equation, all bound to the same two sets.
  KX_IntSetValue reactions(s.val(cp.NRXNSET));
  reactions *= s.val(cp.NRXNSET);
  reactions *= s.val(cp.NRXNSET);
  KX_IntSetValue intervals(s.val(psd.PSDSET));
  intervals *= s.val(psd.PSDSET);
  intervals *= s.val(psd.PSDSET);
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter i(intervals); i.Next();)
      // G(net) = G - D, sent as GROWTHRATE + (DISSOLVE - GROWTH)
      s.Eq(2, "KX_Eqn5", (*GROWTHRATE)(r.v(), i.v()) + ((*DISSOLVE)(r.v(), i.v()) - (*GROWTH)(r.v(), i.v())));
}
