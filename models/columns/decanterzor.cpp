#include "models/columns/decanterzor.h"

#include "frame/report.h"
#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/streams/stream_links.h"
#include "procedures/call_sites.h"
#include "procedures/equipment_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_DECANTERZOR, Model, "DECANTERZOR")

using columns::One;

namespace {

// The ties of the decanter's liquid states to one property submodel: the
// labels of the liquid-liquid submodel (statements 1 to 13) and of the
// liquid-free-water submodel (14 to 26).
const char* const kLiquidLiquidTies[13] = {"KX_Eqn1",  "KX_Eqn2",  "KX_Eqn3", "KX_Eqn4", "KX_Eqn5",
                                           "KX_Eqn6",  "KX_Eqn7",  "KX_Eqn8", "KX_Eqn9", "KX_Eqn10",
                                           "KX_Eqn11", "KX_Eqn12", "KX_Eqn13"};
const char* const kFreeWaterTies[13] = {"KX_Eqn14", "KX_Eqn15", "KX_Eqn16", "KX_Eqn17", "KX_Eqn18",
                                        "KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn22", "KX_Eqn23",
                                        "KX_Eqn24", "KX_Eqn25", "KX_Eqn26"};

}  // namespace

// Statements 1 to 13 are the defaults of the linked globals.
void KX_DECANTERZOR::Assignments(Assigner& a) {
  // 14, 15: which property submodel exists, from the phases held.
  a.IndexSets([&] {
    a.IndexSet(14, KX_PLLE_SET1, One(Is(VALIDPHASES.v(), "Liquid-Liquid")));
    a.IndexSet(15, KX_PLWE_SET1, One(Is(VALIDPHASES.v(), "Liquid-FreeWater")));
  });
  a(16, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(17, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(18, MAXRET, 2);
  a(19, SMAXRET, KX_IntSetValue(1, MAXRET.v()));
  a(20, DEL_VL1, (*DEL_VL).v());
  a(21, DEL_VL2, (*DEL_VL).v());
  a(22, ORIENTATION, "Vertical");
  a(23, H_TYPE, "Elliptical");
  a(24, LIQUIDHEAD, (*GLOBALLIQHEAD).v());
  a(25, P_DROPR, 0.0);
  a(26, P_DROPR.SPEC(), KX_FIXED);
  a(27, QR, 0.0);
  a(28, QR.SPEC(), KX_FIXED);
  a(29, T.UPPER(), (*T_MAX).v());
  a(30, T.LOWER(), (*T_MIN).v());
  a(31, PHEAD.LOWER(), 0);
  a(32, PHEAD2.LOWER(), 0);
  a(33, VESHEAD.SPEC(), KX_FIXED);
  a(34, VESHEAD.VALUE(), 0);
  a(35, VESHEAD2.SPEC(), KX_FIXED);
  a(36, VESHEAD2.VALUE(), 0);
  const KX_SetValue& comps = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(comps); c.Next();) a(37, MC(c.v()).SPEC(), KX_INITIAL);
  for (KX_StringSetIter c(comps); c.Next();) a(38, Z(c.v()), Share(comps));
  a(39, E.SPEC(), KX_INITIAL);
  a(40, DIAM.SPEC(), KX_FIXED);
  a(41, HT.SPEC(), KX_FIXED);
  for (KX_StringSetIter c(comps); c.Next();) a(42, X1(c.v()), Share(comps));
  a(43, FL1_DRAWR.SPEC(), KX_FIXED);
  for (KX_StringSetIter c(comps); c.Next();) a(44, X2(c.v()), Share(comps));
  a(45, FL2_DRAWR.SPEC(), KX_FIXED);
  a(46, LF1_OUT.SPEC(), KX_FIXED);
  for (KX_IntegerSetIter j(SMAXRET.v()); j.Next();) a(47, FL1_OVER(j.v()), 0.0);
  for (KX_IntegerSetIter j(SMAXRET.v()); j.Next();) a(48, FL2_OVER(j.v()), 0.0);
}

void KX_DECANTERZOR::Equations(EqnSink& s) {
  const KX_SetValue comps = NamesOf(s, *this);
  const KX_SetValue returns = s.val(SMAXRET);

  // 1 to 26: the liquid states are the property submodel's, its overall
  // composition Z among them.
  auto ties = [&](KX_PROPS_LLE& sub, int g0, const char* const(&labels)[13]) {
    const KX_SetValue& inSub = NamesOf(s, sub);
    s.Eq(g0 + 1, labels[0], Ex(sub.T) - T);
    s.Eq(g0 + 2, labels[1], Ex(sub.P) - P);
    ComponentLinks(
        s, g0 + 3, labels[2], inSub, comps, [&](const char* c) -> KX_VarParam& { return sub.X1(c); },
        [&](const char* c) -> KX_VarParam& { return X1(c); });
    ComponentLinks(
        s, g0 + 4, labels[3], inSub, comps, [&](const char* c) -> KX_VarParam& { return sub.X2(c); },
        [&](const char* c) -> KX_VarParam& { return X2(c); });
    ComponentLinks(
        s, g0 + 5, labels[4], inSub, comps, [&](const char* c) -> KX_VarParam& { return sub.Z(c); },
        [&](const char* c) -> KX_VarParam& { return Z(c); });
    s.Eq(g0 + 6, labels[5], Ex(sub.LF1) - LF1);
    s.Eq(g0 + 7, labels[6], Ex(sub.LF2) - LF2);
    s.Eq(g0 + 8, labels[7], Ex(sub.HL1) - HL1);
    s.Eq(g0 + 9, labels[8], Ex(sub.RHOL1) - RHOL1);
    s.Eq(g0 + 10, labels[9], Ex(sub.MWL1) - MWL1);
    s.Eq(g0 + 11, labels[10], Ex(sub.HL2) - HL2);
    s.Eq(g0 + 12, labels[11], Ex(sub.RHOL2) - RHOL2);
    s.Eq(g0 + 13, labels[12], Ex(sub.MWL2) - MWL2);
  };
  if (s.Is(VALIDPHASES, "Liquid-Liquid")) ties(PLLE(1), 0, kLiquidLiquidTies);
  if (s.Is(VALIDPHASES, "Liquid-FreeWater")) ties(PLWE(1), 13, kFreeWaterTies);

  // 27 to 29: overall holdup, component and energy balances. Each draw
  // through a return stream, and its overflow, leaves with that stream's
  // composition and enthalpy; 3600 / TIMESCALER turns the derivative per
  // model time unit into one per hour, the flows' unit.
  s.Eq(27, "KX_Eqn27", ML - Holdups(s));
  for (KX_StringSetIter it(comps); it.Next();) {
    const char* c = it.v();
    Ex s1 = ReturnDraws(s, FL1_OVER, LIQ1DRAW, c);
    Ex s2 = ReturnDraws(s, FL2_OVER, LIQ2DRAW, c);
    Ex s3 = ReturnFlows(s, LIQ2DRAW, c);
    Ex s4 = ReturnFlows(s, LIQ1DRAW, c);
    Ex s5 = FeedFlows(s, c);
    s.Eq(28, "KX_Eqn28",
         (s1 + s2) + (Ex(MC(c).DERIVATIVE()) * (3600 / Ex(TIMESCALER)) + (s3 + (s4 - (LIQIN.F * LIQIN.Z(c) + s5)))));
  }
  {
    Ex u1 = ReturnDraws(s, FL1_OVER, LIQ1DRAW, nullptr);
    Ex u2 = ReturnDraws(s, FL2_OVER, LIQ2DRAW, nullptr);
    Ex u3 = ReturnFlows(s, LIQ2DRAW, nullptr);
    Ex u4 = ReturnFlows(s, LIQ1DRAW, nullptr);
    Ex u5 = FeedFlows(s, nullptr);
    s.Eq(29, "KX_Eqn29",
         (u1 + u2) + (Ex(E.DERIVATIVE()) * (3600 / Ex(TIMESCALER)) + (u3 + (u4 - ((Q + LIQIN.F * LIQIN.H) + u5)))));
  }

  // 30 to 40: densities, holdups and volumes of the two liquids, the energy
  // holdup (E = U, enthalpy less P V) and the pressure.
  s.Eq(30, "KX_Eqn30", RHOML1 - RHOL1 * MWL1);
  s.Eq(31, "KX_Eqn31", RHOML2 - RHOL2 * MWL2);
  s.Eq(32, "KX_Eqn32", Ex(1.0) - RHOML * (LF1 / RHOML1 + LF2 / RHOML2));
  s.Eq(33, "KX_Eqn33", ML1 - VL1 * RHOL1);
  s.Eq(34, "KX_Eqn34", ML2 - VL2 * RHOL2);
  s.Eq(35, "KX_Eqn35", VL - (VL1 + VL2));
  for (KX_StringSetIter c(comps); c.Next();) s.Eq(36, "KX_Eqn36", MC(c.v()) - (ML1 * X1(c.v()) + ML2 * X2(c.v())));
  s.Eq(37, "KX_Eqn37", E + (*UCF13 * P * VL - (ML1 * HL1 + ML2 * HL2)));
  s.Eq(38, "KX_Eqn38", ML - (ML1 + ML2));
  s.Eq(39, "KX_Eqn39", ML1 - LF1 * ML);
  s.Eq(40, "KX_Eqn40", P + (P_DROP - LIQIN.P));

  // 41: the liquid heads, rho g h in bar, or none.
  if (s.Is(LIQUIDHEAD, "Yes")) {
    s.Eq(41, "KX_Eqn41", PHEAD - (RHOML * *UEC1) * ((VESHEAD + LEVEL) * *UCF8));
    s.Eq(41, "KX_Eqn42", PHEAD2 - (RHOML2 * *UEC1) * ((VESHEAD2 + LEVELL2) * *UCF8));
  } else {
    s.Eq(41, "KX_Eqn43", +Ex(PHEAD));
    s.Eq(41, "KX_Eqn44", +Ex(PHEAD2));
  }

  // 42: the combined liquid outlet, while it is connected: the mixture of
  // the first return stream of each liquid. Without a first return stream
  // (SMAXRET not holding 1) there is nothing to mix: the outlet is refused
  // with a report instead of reaching an element that does not exist.
  if (s.val(LIQDRAW.IsConnected)) {
    if (!(1 <= returns)) {
      if (!s.Sending())
        ReportFault(FullName() + ": LIQDRAW is connected but SMAXRET does not hold return stream 1" +
                    ": the combined outlet mixes the first return stream of each liquid and has no equations");
    } else {
      KX_MATERIALPORT& l1 = LIQ1DRAW(1);
      KX_MATERIALPORT& l2 = LIQ2DRAW(1);
      s.Eq(42, "KX_Eqn45", LIQDRAW.FRAC - Max(l1.FRAC, l2.FRAC));
      s.Eq(42, "KX_Eqn46", LIQDRAW.F - (l1.F + l2.F));
      ComponentLinks(
          s, 42, "KX_Eqn47", Intersection(NamesOf(s, LIQDRAW), NamesOf(s, l1)), NamesOf(s, l2),
          [&](const char* c) { return LIQDRAW.F * LIQDRAW.Z(c); },
          [&](const char* c) { return l1.F * l1.Z(c) + l2.F * l2.Z(c); });
      s.Eq(42, "KX_Eqn48", LIQDRAW.T - T);
      s.Eq(42, "KX_Eqn49", LIQDRAW.P - (P + PHEAD));
      s.Eq(42, "KX_Eqn50", LIQDRAW.F * LIQDRAW.H - (l1.F * l1.H + l2.F * l2.H));
      s.Eq(42, "KX_Eqn51", LIQDRAW.V * LIQDRAW.F - (l1.F / RHOL1 + l2.F / RHOL2));
      if (s.val(PDRIVEN)) {
        // Liquid 1 takes the share LF1_OUT when both liquids are drawn, all
        // of it when only liquid 1 is, nothing when liquid 1 is not.
        s.Eq(42, "KX_Eqn52",
             l1.F - LIQDRAW.F * (LF1_OUT * l1.FRAC * l2.FRAC + l1.FRAC * ((2.0 - Ex(l2.FRAC)) - l1.FRAC)));
      } else {
        s.Eq(42, "KX_Eqn53", FL1_DRAWR * l1.FRAC - l1.F);
        s.Eq(42, "KX_Eqn54", FL2_DRAWR * l2.FRAC - l2.F);
      }
    }
  }

  // 43, 44: the return streams of each liquid: the draw characteristic
  // (its draw fraction and overflow rate from the two liquid volumes), then
  // the stream's state, the liquid's own.
  struct ReturnStreams {
    int g;
    decltype(LIQ1DRAW)& port;
    decltype(FL1_OVER)& overflow;
    const char* call;
    KX_VarParam& own;
    KX_VarParam& other;
    KX_VarParam& lowerLimit;
    decltype(X1)& x;
    KX_VarParam& head;
    KX_VarParam& h;
    KX_VarParam& rho;
    const char* labels[5];
  };
  const ReturnStreams liquids[] = {
      {43,
       LIQ1DRAW,
       FL1_OVER,
       "KX_Eqn55",
       VL1,
       VL2,
       DEL_VL1,
       X1,
       PHEAD,
       HL1,
       RHOL1,
       {"KX_Eqn56", "KX_Eqn57", "KX_Eqn58", "KX_Eqn59", "KX_Eqn60"}},
      {44,
       LIQ2DRAW,
       FL2_OVER,
       "KX_Eqn61",
       VL2,
       VL1,
       DEL_VL2,
       X2,
       PHEAD2,
       HL2,
       RHOL2,
       {"KX_Eqn62", "KX_Eqn63", "KX_Eqn64", "KX_Eqn65", "KX_Eqn66"}},
  };
  for (const ReturnStreams& l : liquids) {
    for (KX_IntegerSetIter j(returns); j.Next();) {
      KX_MATERIALPORT& d = l.port(j.v());
      Procedure<KXProc_PL12CHAIRX>(s, CallSite(l.call), [&](KX_DynamicProcExtensions& a) {
        a.Argument(1.0);
        a.Argument(l.own);
        a.Argument(l.other);
        a.Argument(*F_MAX);
        a.Argument(V);
        a.Argument(l.lowerLimit);
        a.Argument(*DEL_VU);
        a.Argument(d.FRAC);
        a.Argument(l.overflow(j.v()));
      });
      ComponentLinks(
          s, l.g, l.labels[0], NamesOf(s, d), comps, [&](const char* c) -> KX_VarParam& { return d.Z(c); },
          [&](const char* c) -> KX_VarParam& { return l.x(c); });
      s.Eq(l.g, l.labels[1], d.T - T);
      s.Eq(l.g, l.labels[2], d.P - (P + l.head));
      s.Eq(l.g, l.labels[3], d.H - l.h);
      s.Eq(l.g, l.labels[4], Ex(1.0) - d.V * l.rho);
    }
  }

  // 45 to 49: the vessel volume, the liquid volumes at their levels, the
  // duty held back near the temperature limits, the pressure drop ramped
  // off near the lowest pressure.
  Procedure<KXProc_PVTVOL>(
      s, CallSite("KX_Eqn67"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(HT);
        a.Argument(DIAM);
        a.Argument(H_TYPE);
        a.Argument(V);
      },
      &ComponentList);
  auto volumeAtLevel = [&](const char* label, KX_VarParam& level, KX_VarParam& volume) {
    Procedure<KXProc_PLEVVES>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(level);
      a.Argument(HT);
      a.Argument(DIAM);
      a.Argument(ORIENTATION);
      a.Argument(H_TYPE);
      a.Argument(volume);
    });
  };
  volumeAtLevel("KX_Eqn68", LEVEL, VL);
  volumeAtLevel("KX_Eqn69", LEVELL2, VL2);
  Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn70"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(QR);
    a.Argument(T);
    a.Argument(*T_MIN);
    a.Argument(*T_MAX);
    a.Argument(*DELTA_T);
    a.Argument(Q);
  });
  Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn71"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(P_DROPR);
    a.Argument(P);
    a.Argument(*P_MIN);
    a.Argument(P_DROP);
  });
}

// ---------------------------------------------------------------- sums

// What leaves through a return stream (or comes in through a feed) carries
// its own composition of component c, or with no component its own enthalpy.
static Ex Carried(KX_MATERIALPORT& port, Ex rate, const char* c) { return c ? rate * port.Z(c) : rate * port.H; }

Ex KX_DECANTERZOR::ReturnDraws(EqnSink& s, decltype(FL1_OVER)& overflow, decltype(LIQ1DRAW)& port, const char* c) {
  return Sum<KX_IntegerSetIter>(s.val(SMAXRET),
                                [&](KX_IntegerSetIter& j) { return Carried(port(j.v()), Ex(overflow(j.v())), c); });
}

Ex KX_DECANTERZOR::ReturnFlows(EqnSink& s, decltype(LIQ1DRAW)& port, const char* c) {
  return Sum<KX_IntegerSetIter>(s.val(SMAXRET), [&](KX_IntegerSetIter& j) {
    KX_MATERIALPORT& d = port(j.v());
    return Carried(d, Ex(d.F), c);
  });
}

// The feed connections of FON: its connection names intersected with
// themselves.
Ex KX_DECANTERZOR::FeedFlows(EqnSink& s, const char* c) {
  return Sum<KX_StringSetIter>(Intersection(s.val(FON.ConnectionSet()), s.val(FON.ConnectionSet())),
                               [&](KX_StringSetIter& f) {
                                 KX_MATERIALPORT& feed = FON.CONNECTION(f.v());
                                 return Carried(feed, Ex(feed.F), c);
                               });
}

Ex KX_DECANTERZOR::Holdups(EqnSink& s) {
  return Sum<KX_StringSetIter>(NamesOf(s, *this), [&](KX_StringSetIter& c) { return Ex(MC(c.v())); });
}

// ---------------------------------------------------------------- numeric functions

double KX_DECANTERZOR::Sigma145187112(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnDraws(s, FL2_OVER, LIQ2DRAW, c.v()); });
}
double KX_DECANTERZOR::Sigma145188072(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnDraws(s, FL1_OVER, LIQ1DRAW, c.v()); });
}
double KX_DECANTERZOR::Sigma145188632(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnFlows(s, LIQ2DRAW, c.v()); });
}
double KX_DECANTERZOR::Sigma145189192(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnFlows(s, LIQ1DRAW, c.v()); });
}
double KX_DECANTERZOR::Sigma145190632(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlows(s, c.v()); });
}
double KX_DECANTERZOR::Sigma145191192() {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnDraws(s, FL2_OVER, LIQ2DRAW, nullptr); });
}
double KX_DECANTERZOR::Sigma145191552() {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnDraws(s, FL1_OVER, LIQ1DRAW, nullptr); });
}
double KX_DECANTERZOR::Sigma145192432() {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnFlows(s, LIQ2DRAW, nullptr); });
}
double KX_DECANTERZOR::Sigma145192632() {
  return SigmaOf(*this, [&](EqnSink& s) { return ReturnFlows(s, LIQ1DRAW, nullptr); });
}
double KX_DECANTERZOR::Sigma145193632() {
  return SigmaOf(*this, [&](EqnSink& s) { return FeedFlows(s, nullptr); });
}
double KX_DECANTERZOR::Sigma145386000() {
  return SigmaOf(*this, [&](EqnSink& s) { return Holdups(s); });
}
