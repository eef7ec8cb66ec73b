// The feed flashes the VOS stage and the VOS reboiler share: the streams
// from above (FAB, by ABOVES) and the feeds onto the stage (FON, by ONS) are
// each split into a liquid and a vapour part by a flash of their own, at
// their own enthalpy and at a pressure that is a ratio of the stage's.
// Flows kmol/h, enthalpies GJ/kmol, pressures bar.
#pragma once
#include "members/arrays.h"
#include "members/multiport.h"
#include "models/columns/feed_connections.h"
#include "models/stages/column_equations.h"
#include "procedures/utility_procedures.h"

namespace kx::columns {

// The members of one feed multiport's statements.
struct FeedFlashMembers {
  KX_KX_MIMATERIALPORT& port;
  KX_STRINGSET& names;
  KX_ARRAY_S<KX_FLOW_MOL_LIQ>& FL;
  KX_ARRAY_S<KX_FLOW_MOL_VAP>& FV;
  KX_ARRAY_SS<KX_MOLEFRACTION>& X;
  KX_ARRAY_SS<KX_MOLEFRACTION>& Yf;
  KX_ARRAY_S<KX_ENTH_MOL_LIQ>& HL;
  KX_ARRAY_S<KX_ENTH_MOL_VAP>& HV;
  KX_ARRAY_S<KX_VAPFRACTION>& VF;
  KX_ARRAY_S<KX_LIQFRACTION>& LF;
  KX_ARRAY_S<KX_FRACTION>& BETA;
  KX_ARRAY_S<KX_ENTH_MOL>& H;
  KX_ARRAY_S<KX_TEMPERATURE>& Tf;
  KX_ARRAY_S<KX_PRESSURE>& Pf;
  KX_ARRAY_S<KX_POS_LARGE>& PRAT;
  KX_ARRAY_IS<KX_PROPS_FLASH2>& flash;
  KX_ARRAY_IS<KX_PROPS_FLASH2W>& waterFlash;
};

// Where the statements of one feed multiport stand: the group and label of
// the first (the flow split), whether the feeds come from above (whose
// liquid-1 share a division procedure gives, at call site `divide`), and the
// stage's pressure, option of the feed flashes' phases and components.
struct FeedFlashPlace {
  int group;
  int label;
  bool above;
  CallSiteName divide;
};

// The statements that read a feed's connection port are left out for a
// name without one (`feeds` notes them for its report).
template <class M>
void FeedFlashes(EqnSink& s, M& m, const KX_SetValue& cl, const FeedFlashMembers& f, const FeedFlashPlace& place,
                 FeedConnections& feeds) {
  const KX_SetValue& names = feeds.Names();
  const KX_SetValue& connections = s.val(f.port.ConnectionSet());
  const int g = place.group, n = place.label;
  // The flows of the feeds from above walk those that are connections, the
  // flows of the feeds on the stage every name.
  const KX_SetValue walked = place.above ? Intersection(names, connections) : names;

  // The liquid and vapour parts of each feed, its enthalpy and its flash
  // pressure as a ratio of the stage's.
  for (KX_StringSetIter a(walked); a.Next();)
    if (feeds.Reaches(a.v(), {EqnLabel(n)}))
      s.Eq(g, EqnLabel(n), (*f.FL)(a.v()) - Ex((*f.LF)(a.v())) * f.port.CONNECTION(a.v()).F);
  for (KX_StringSetIter a(walked); a.Next();)
    if (feeds.Reaches(a.v(), {EqnLabel(n + 1)}))
      s.Eq(g + 1, EqnLabel(n + 1), (*f.FV)(a.v()) - Ex((*f.VF)(a.v())) * f.port.CONNECTION(a.v()).F);
  for (KX_StringSetIter a(Intersection(connections, names)); a.Next();)
    s.Eq(g + 2, EqnLabel(n + 2), f.port.CONNECTION(a.v()).H - (*f.H)(a.v()));
  for (KX_StringSetIter a(names); a.Next();) s.Eq(g + 3, EqnLabel(n + 3), (*f.Pf)(a.v()) - (*f.PRAT)(a.v()) * m.P);

  // The flash of each feed at its temperature and pressure.
  const int gf = g + 4;
  if (s.Is(m.FEEDVALIDPHASES, "Vapor-Liquid")) {
    const int k0 = n + 4;
    for (KX_StringSetIter it(names); it.Next();) {
      const char* a = it.v();
      KX_PROPS_FLASH2& F = (*f.flash)(1, a);
      s.Eq(gf, EqnLabel(k0), F.T - (*f.Tf)(a));
      s.Eq(gf, EqnLabel(k0 + 1), F.P - (*f.Pf)(a));
      FeedComposition(s, feeds, f.port, a, F, gf, EqnLabel(k0 + 2));
      for (KX_StringSetIter k(cl); k.Next();) {
        s.Eq(gf, EqnLabel(k0 + 3), F.Y(k.v()) - (*f.Yf)(k.v(), a));
        s.Eq(gf, EqnLabel(k0 + 4), F.X(k.v()) - (*f.X)(k.v(), a));
      }
      s.Eq(gf, EqnLabel(k0 + 5), F.HL - (*f.HL)(a));
      s.Eq(gf, EqnLabel(k0 + 6), F.HV - (*f.HV)(a));
      s.Eq(gf, EqnLabel(k0 + 7), F.H - (*f.H)(a));
      s.Eq(gf, EqnLabel(k0 + 8), F.LF - (*f.LF)(a));
      s.Eq(gf, EqnLabel(k0 + 9), F.VF - (*f.VF)(a));
    }
  } else if (s.Is(m.FEEDVALIDPHASES, "Vapor-Liquid-FreeWater")) {
    // The feed's liquid is liquid 1 (share BETA) mixed with the free water.
    const int k0 = n + 14;
    for (KX_StringSetIter it(names); it.Next();) {
      const char* a = it.v();
      KX_PROPS_FLASH2W& W = (*f.waterFlash)(1, a);
      KX_FRACTION& beta = (*f.BETA)(a);
      s.Eq(gf, EqnLabel(k0), W.T - (*f.Tf)(a));
      s.Eq(gf, EqnLabel(k0 + 1), W.P - (*f.Pf)(a));
      FeedComposition(s, feeds, f.port, a, W, gf, EqnLabel(k0 + 2));
      for (KX_StringSetIter k(cl); k.Next();) {
        s.Eq(gf, EqnLabel(k0 + 3), W.Y(k.v()) - (*f.Yf)(k.v(), a));
        s.Eq(gf, EqnLabel(k0 + 4), beta * W.X1(k.v()) + (1 - beta) * W.X2(k.v()) - (*f.X)(k.v(), a));
      }
      auto liquidEnthalpy = [&](int label) {
        s.Eq(gf, EqnLabel(label), beta * W.HL1 + (1 - beta) * W.HL2 - (*f.HL)(a));
      };
      auto liquidFraction = [&](int label) { s.Eq(gf, EqnLabel(label), W.LF1 + W.LF2 - (*f.LF)(a)); };
      if (place.above) {
        liquidFraction(k0 + 5);
        // BETA = LF1 / LF of the feed.
        Procedure<KXProc_PDIVIDE>(s, place.divide, [&](KX_DynamicProcExtensions& p) {
          p.Argument(W.LF1);
          p.Argument((*f.LF)(a));
          p.Argument(beta);
        });
        liquidEnthalpy(k0 + 7);
        s.Eq(gf, EqnLabel(k0 + 8), W.HV - (*f.HV)(a));
        s.Eq(gf, EqnLabel(k0 + 9), W.H - (*f.H)(a));
        s.Eq(gf, EqnLabel(k0 + 10), W.VF - (*f.VF)(a));
      } else {
        // BETA = 1 - LF2 / (LF1 + LF2 + 1e-10): the constant guards a feed
        // without liquid.
        s.Eq(gf, EqnLabel(k0 + 5), beta + (-1.0 + W.LF2 / (1e-10 + (W.LF1 + W.LF2))));
        s.Eq(gf, EqnLabel(k0 + 6), W.VF - (*f.VF)(a));
        liquidEnthalpy(k0 + 7);
        s.Eq(gf, EqnLabel(k0 + 8), W.HV - (*f.HV)(a));
        s.Eq(gf, EqnLabel(k0 + 9), W.H - (*f.H)(a));
        liquidFraction(k0 + 10);
      }
    }
  }
}

// The feeds from above (ABOVES of FAB) and on the stage (ONS of FON) of a
// VOS stage or reboiler, each name without a connection port reported with
// the statements left out for it.
template <class M>
void VosFeedFlashes(EqnSink& s, M& m, const KX_SetValue& cl, const FeedFlashPlace& above, const FeedFlashPlace& on);

// The members of the feeds from above and of the feeds on the stage of a
// model that names them as the VOS stage does.
template <class M>
FeedFlashMembers FeedsFromAbove(M& m) {
  return {m.FAB,  m.ABOVES, m.FL_AB, m.FV_AB, m.X_AB,  m.Y_AB,    m.HL_AB,     m.HV_AB,     m.VFAB,
          m.LFAB, m.BETAAB, m.H_ABC, m.T_ABC, m.P_ABC, m.P_RATAB, m.PFLASH2AB, m.PFLASH2WAB};
}
template <class M>
FeedFlashMembers FeedsOnStage(M& m) {
  return {m.FON,  m.ONS,    m.FL_ON, m.FV_ON, m.X_ON,  m.Y_ON,    m.HL_ON,     m.HV_ON,     m.VFON,
          m.LFON, m.BETAON, m.H_ONC, m.T_ONC, m.P_ONC, m.P_RATON, m.PFLASH2ON, m.PFLASH2WON};
}

template <class M>
void VosFeedFlashes(EqnSink& s, M& m, const KX_SetValue& cl, const FeedFlashPlace& above, const FeedFlashPlace& on) {
  FeedConnections aboves(s, m.ABOVES, "FAB", m.FAB);
  FeedFlashes(s, m, cl, FeedsFromAbove(m), above, aboves);
  aboves.Report(m.FullName());
  FeedConnections ons(s, m.ONS, "FON", m.FON);
  FeedFlashes(s, m, cl, FeedsOnStage(m), on, ons);
  ons.Report(m.FullName());
}

}  // namespace kx::columns
