#include "models/particles/pbe_model.h"

#include <string>

#include "frame/report.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PBE_MODEL, Model, "PBE_MODEL")

void KX_PBE_MODEL::Assignments(Assigner& a) {
  a.IndexSets([&] {
    const KX_IntSetValue weights("1\":2\"");  // the two weights of each scheme
    a.IndexSet(1, KX_UP_SET1, weights);
    a.IndexSet(2, KX_UM_SET1, weights);
  });
  a(3, LIQUIDCL, "Liquid");
  a(4, SOLIDCL, "Solid");
  // The submodels reach the structures this model reaches.
  const std::string configuration = static_cast<KX_StructureType&>(*CRYSTPARAM).v().v();
  const std::string distribution = static_cast<KX_StructureType&>(*PSDDATA).v().v();
  a(5, static_cast<KX_StructureType&>(*NUCLEATION.CRYSTPARAM), configuration.c_str());
  a(6, static_cast<KX_StructureType&>(*GROWTH.CRYSTPARAM), configuration.c_str());
  a(7, static_cast<KX_StructureType&>(*GROWTH.PSDDATA), distribution.c_str());
}

Ex KX_PBE_MODEL::MassRate(int r, const char* c) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  const char* p = (*cp.PRODUCTS)(r).v();
  // moles of product formed per hour, scaled by |nu(c) / nu(p)|, in kg/hr
  return ((((*DVSDT)(r) * (*RHOS)(p)) / (*MWS)(p)) * Abs((*cp.STOIC)(r, c))) / Abs((*cp.STOIC)(r, p)) * (*MWS)(c);
}

void KX_PBE_MODEL::Equations(EqnSink& s) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  KX_PSDGLOBAL& psd = *PSDDATA;
  KX_REALPARAMETER& ratio = psd.SIZERATIO;
  const KX_SetValue reactions = s.val(cp.NRXNSET);
  const int n = s.val(psd.NSIZE);
  // Group 2 addresses the intervals 1, NSIZE - 1 and NSIZE of the grid 1 to
  // NSIZE: below 2 intervals the statements on an interval outside it are
  // left out (below 1 the first interval's too).
  if (n < 2)
    ReportFault(FullName() + ": NSIZE " + std::to_string(n) + " leaves " +
                (n < 1 ? "the intervals 1, NSIZE - 1 and NSIZE" : "the interval NSIZE - 1") +
                " outside the grid 1 to NSIZE: the volume rates on " +
                (n < 1 ? "them, KX_If1 and KX_If3, are" : "it, KX_If3, is") + " left out");
  // NSIZE - 1; below 2 intervals nothing reads it (the loop over 2 to it
  // walks nothing), and it is not computed there.
  const int beforeLast = n >= 2 ? n - 1 : 1;
  auto& G = *GROWTH.GROWTHRATE;
  auto& PV = *PARTICLEVOLUME;
  auto& L = *psd.PARTICLESIZE;
  auto& VP = *psd.VP;
  auto& dv = *DVCDT;
  auto& up = *UP;
  auto& um = *UM;

  // 1: birth term, BIRTHRATE s / (s - 1) = VL B
  for (KX_IntegerSetIter r(reactions); r.Next();)
    s.Eq(1, "KX_Eqn1", ((*BIRTHRATE)(r.v()) * ratio) / (Ex(-1.0) + ratio) - *VL * (*NUCLEATION.BIRTH)(r.v()));

  // 2: volume rates per interval, upwind in the direction of growth
  for (KX_IntegerSetIter rr(reactions); rr.Next();) {
    const int r = rr.v();
    const std::string product = s.val((*cp.PRODUCTS)(r));
    KX_FRACTION& svf = (*SOLIDVOLFRACTION)(product.c_str());
    auto volume = [&](int i) { return PV(i) * svf; };  // crystal volume of the product in interval i
    if (n >= 1)
      s.If(
          2, "KX_If1", Gt(G(r, 1), Ex(0)),
          [&] { s.Eq(2, "KX_Eqn2", dv(r, 1) - (up(1) * (*BIRTHRATE)(r) + ((up(2) * G(r, 1)) * volume(1)) / L(1))); },
          [&] { s.Eq(2, "KX_Eqn3", dv(r, 1) * L(1) - (um(2) * G(r, 1)) * volume(1)); });
    for (KX_IntegerSetIter ii(2, beforeLast); ii.Next();) {
      const int i = ii.v();
      s.If(
          2, "KX_If2", Gt(G(r, i), Ex(0)),
          [&] {
            s.Eq(2, "KX_Eqn4",
                 dv(r, i) * L(i) -
                     ((((up(1) * G(r, i - 1)) * (volume(i - 1) * VP(i))) / VP(i - 1)) + (up(2) * G(r, i)) * volume(i)));
          },
          [&] {
            s.Eq(2, "KX_Eqn5",
                 dv(r, i) * L(i) -
                     ((um(1) * G(r, i)) * volume(i) + ((um(2) * G(r, i + 1)) * (volume(i + 1) * VP(i))) / VP(i + 1)));
          });
    }
    if (n >= 2)
      s.If(
          2, "KX_If3", Gt(G(r, n), Ex(0)),
          [&] {
            s.Eq(2, "KX_Eqn6",
                 dv(r, n) * L(n) - ((up(1) * G(r, beforeLast)) * (volume(beforeLast) * VP(n))) / VP(beforeLast));
          },
          [&] { s.Eq(2, "KX_Eqn7", dv(r, n) * L(n) - (um(1) * G(r, n)) * volume(n)); });
  }

  // 3: total volume rate per reaction
  for (KX_IntegerSetIter r(reactions); r.Next();)
    s.Eq(3, "KX_Eqn8", (*DVSDT)(r.v()) - Sum<KX_IntegerSetIter>(s.val(psd.PSDSET), [&](KX_IntegerSetIter& i) {
                         return Ex(dv(r.v(), i.v()));
                       }));

  // 4: liquid components consumed
  for (KX_StringSetIter c(s.val(static_cast<KX_STRINGSET&>(LIQUIDCL))); c.Next();) {
    if (c.v() <= s.val(cp.REACTANTSLIST))
      s.Eq(4, "KX_Eqn9", (*DMLDT)(c.v()) - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& r) {
                           return MassRate(r.v(), c.v());
                         }));
    else
      s.Eq(4, "KX_Eqn10", +Ex((*DMLDT)(c.v())));
  }

  // 5: solids formed, per interval
  for (KX_StringSetIter c(s.val(static_cast<KX_STRINGSET&>(SOLIDCL))); c.Next();) {
    const bool product = c.v() <= s.val(cp.PRODUCTSLIST);
    for (KX_IntegerSetIter i(s.val(psd.PSDSET)); i.Next();) {
      if (product)
        s.Eq(5, "KX_Eqn11", (*DMSDT)(c.v(), i.v()) - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& r) {
                              return MassRate(r.v(), c.v());
                            }));
      else
        s.Eq(5, "KX_Eqn12", +Ex((*DMSDT)(c.v(), i.v())));
    }
  }

  // 6 to 9: the weights of the scheme, UP = (2s, -2) / (s^2 - 1), UM = UP
  s.Eq(6, "KX_Eqn13", up(1) * (Ex(-1.0) + Sqr(ratio)) - Ex(2) * ratio);
  s.Eq(7, "KX_Eqn14", Ex(2.0) + up(2) * (Ex(-1.0) + Sqr(ratio)));
  s.Eq(8, "KX_Eqn15", um(1) - up(1));
  s.Eq(9, "KX_Eqn16", um(2) - up(2));
}

double KX_PBE_MODEL::Sigma269374856(KX_IntegerSetIter& r) {
  SigmaAcc acc;
  for (KX_IntegerSetIter i((*PSDDATA).PSDSET.v()); i.Next();) acc.Add((*DVCDT)(r.v(), i.v()).v());
  return acc.Result();
}

double KX_PBE_MODEL::Sigma268905000(KX_StringSetIter& c) {
  SigmaAcc acc;
  for (KX_IntegerSetIter r((*CRYSTPARAM).NRXNSET.v()); r.Next();) acc.Add(MassRate(r.v(), c.v()).Eval());
  return acc.Result();
}

double KX_PBE_MODEL::Sigma268907280(KX_StringSetIter& c, KX_IntegerSetIter&) { return Sigma268905000(c); }
