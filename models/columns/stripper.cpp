#include "models/columns/stripper.h"

#include "frame/report.h"
#include "frame/size_arithmetic.h"
#include "models/columns/column_common.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_STRIPPER, Model, "STRIPPER")

KX_IntSetValue KX_STRIPPER::Interior(const RQValue& stages, int n) const {
  KX_IntSetValue ends("1\"2\"");
  ends += n;
  KX_IntSetValue interior(stages);
  interior -= ends;
  return interior;
}

template <class Connect>
void KX_STRIPPER::Wiring(EqnSink* s, Connect connect) {
  auto val = [&](auto& p) -> decltype(p.v()) { return s ? s->val(p) : p.v(); };
  const int n = val(NSTAGE);
  // Fewer than two positions leave pairs without a partner: nothing is
  // wired (the assignments report it).
  if (!Positioned(n)) return;
  const bool reboiler = s ? !s->Is(REBOILERTYPE, "None") : !Is(REBOILERTYPE, "None");
  KX_Container& empty = _kvtexpEmptyContainer;
  auto stage = [&](int i) -> KX_STAGEVOS& { return (*STAGE)(i); };
  const int last = n - (reboiler ? 1 : 0);

  // The feeds enter the top stage; without a reboiler the steam enters the
  // bottom stage.
  for (KX_StringSetIter c(val(IN_SF.ConnectionSet())); c.Next();)
    connect(32, 1, "fon0", (*FON)(c.v()), IN_SF.CONNECTION(c.v()), stage(1).FON);
  if (!reboiler) connect(33, 2, "steam0", empty, IN_STEAM, stage(n).FON);
  // The top stage's vapour draw is the overhead product, its relief the
  // stripper's.
  if (val(OUT_OVERHEAD.IsConnected)) connect(34, 3, "ovhd0", empty, stage(1).VAPDRAW, OUT_OVERHEAD);
  for (KX_StringSetIter c(val(OUT_RELIEF.ConnectionSet())); c.Next();)
    if (val(OUT_RELIEF.CONNECTION(c.v()).IsConnected))
      connect(35, 4, "KX_Connect1", (*IS0)(c.v()), stage(1).RELIEF, OUT_RELIEF.CONNECTION(c.v()));
  // The bottom position gives the bottoms and exchanges heat through the
  // stripper's heat ports.
  if (!reboiler)
    connect(36, 5, "KX_Connect1", empty, stage(n).LIQDRAW, OUT_B);
  else
    connect(37, 5, "bot0", empty, (*REBOILER)(1).OUT_B, OUT_B);
  if (val(IN_RHS.IsConnected)) {
    if (!reboiler)
      connect(38, 6, "KX_Connect1", empty, IN_RHS, stage(n).IN_HS);
    else
      connect(39, 6, "hfr0", empty, IN_RHS, (*REBOILER)(1).IN_HS);
  }
  if (val(OUT_RHS.IsConnected)) {
    if (!reboiler)
      connect(40, 7, "KX_Connect1", empty, stage(n).OUT_HS, OUT_RHS);
    else
      connect(41, 7, "hpr0", empty, (*REBOILER)(1).OUT_HS, OUT_RHS);
  }
  // Liquid down, vapour up: the pair (1, 2), the interior pairs, the last
  // pair (stage or reboiler at the bottom).
  if (n > 2) {
    connect(42, 8, "KX_Connect1", empty, stage(2).OUT_VAP, stage(1).IN_VAP);
    connect(43, 8, "KX_Connect2", empty, stage(1).OUT_LIQ, stage(2).IN_LIQ);
  }
  for (KX_IntegerSetIter i(Interior(val(STAGES), n)); i.Next();) {
    // An interior pair whose connection objects the index sets do not hold
    // yet (the positions changed in this very assignment call) waits for
    // the host's next call.
    if (!Holds(KX_IS6_SET1, i.v()) || !Holds(KX_IS7_SET1, i.v())) continue;
    int above;
    if (!Neighbour(i.v(), -1, above, *this, "the position above an interior position of STAGES")) continue;
    connect(44, 9, "KX_Connect2", (*IS6)(i.v()), stage(above).OUT_LIQ, stage(i.v()).IN_LIQ);
    connect(45, 9, "KX_Connect3", (*IS7)(i.v()), stage(i.v()).OUT_VAP, stage(above).IN_VAP);
  }
  if (!reboiler) {
    connect(46, 10, "KX_Connect1", empty, stage(n - 1).OUT_LIQ, stage(n).IN_LIQ);
    connect(47, 10, "KX_Connect2", empty, stage(n).OUT_VAP, stage(n - 1).IN_VAP);
  } else {
    connect(48, 10, "KX_Connect1", empty, stage(last).OUT_LIQ, (*REBOILER)(1).IN_LIQ);
    connect(49, 10, "KX_Connect2", empty, (*REBOILER)(1).OUT_VAP, stage(last).IN_VAP);
  }
}

void KX_STRIPPER::Assignments(Assigner& a) {
  // Statements 8 to 12: the reboiler, the positions' temperatures and
  // pressures, and the interior pairs' connections (run again after the
  // last statement, so they capture the assigner and the stripper alone).
  a.IndexSets([this, &a] {
    const int n = NSTAGE.v();
    a.IndexSet(8, KX_REBOILER_SET1, Range(Is(REBOILERTYPE, "None") ? 0 : 1));
    a.IndexSet(9, KX_STAGETEMP_SET1, Range(n));
    a.IndexSet(10, KX_STAGEPRES_SET1, Range(n));
    a.IndexSet(11, KX_IS6_SET1, Interior(STAGES.v(), n));
    a.IndexSet(12, KX_IS7_SET1, Interior(STAGES.v(), n));
  });

  // Statements 13 to 31: options, defaults and what the stages take from
  // the stripper.
  a(13, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(14, NSTAGE, 3);
  a(15, LIQUIDHEADRB, (*GLOBALLIQHEAD).v());
  a(16, FLOOD_CALC, "No");
  a(17, REBOILERTYPE, "None");
  const int n = NSTAGE.v();
  const int r = Is(REBOILERTYPE, "None") ? 0 : 1;
  // The positions above the reboiler, 1 to NSTAGE - 1 (none at the lowest
  // NSTAGE a user may set, as at any NSTAGE below 2).
  a(18, STAGES, IntegerRange(1, static_cast<long long>(n) - r));
  // A position the index set does not hold yet (NSTAGE set in this very
  // call) is skipped: the host assigns again once it has made the element.
  for (KX_IntegerSetIter i(Range(n)); i.Next();)
    if (Holds(KX_STAGETEMP_SET1, i.v())) a(19, (*STAGETEMP)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(Range(n)); i.Next();)
    if (Holds(KX_STAGETEMP_SET1, i.v())) a(20, (*STAGETEMP)(i.v()).LOWER(), (*T_MIN).v());
  a(21, LIQRETURNSTAGE, 0);
  a(22, BACKFLOW_C0.SPEC(), KX_FIXED);
  a(23, BACKFLOW_C0.VALUE(), 0.01);
  a(24, BACKFLOW_DP.VALUE(), 0);
  a(25, STEAMSTRIPPER, "Yes");
  a.ValueFixed(26, P_DROP, 0.0);
  a(28, PRODPHASEB, "L");
  for (KX_IntegerSetIter i(STAGES.v()); i.Next();) a(29, (*STAGE)(i.v()).FLOOD_CALC, FLOOD_CALC.v());
  for (KX_IntegerSetIter i(STAGES.v()); i.Next();)
    a(30, (*STAGE)(i.v()).PACK_FLOOD_CALC_METH, PACK_FLOOD_CALC_METH.v());
  for (KX_IntegerSetIter i(STAGES.v()); i.Next();)
    a(31, (*STAGE)(i.v()).TRAY_FLOOD_CALC_METH, TRAY_FLOOD_CALC_METH.v());

  // Statements 32 to 49: the internal connections. Fewer than two
  // positions cannot be wired: that is reported and nothing is connected.
  if (!Positioned(n))
    ReportFault(FullName() + ": NSTAGE is " + std::to_string(n) +
                ", below the two positions a stripper needs; no stage is connected");
  Wiring(nullptr, [&](int statement, int, const char*, KX_Container& connection, KX_Container& first,
                      KX_Container& second) { a.Connect(statement, connection, first, second); });

  // Statements 50 to 61: the stripper's copies of the reboiler's heating
  // medium.
  a(50, K_THERMO.SPEC(), KX_FIXED);
  a.ValueFixed(51, QREBR, 0.0);
  a(53, TMEDREB.SPEC(), KX_FIXED);
  a(54, TMEDREB.UPPER(), (*T_MAX).v());
  a(55, TMEDREB.LOWER(), (*T_MIN).v());
  a(56, TMED_INREB.SPEC(), KX_FIXED);
  a(57, TMED_INREB.UPPER(), (*T_MAX).v());
  a(58, TMED_INREB.LOWER(), (*T_MIN).v());
  a(59, TMED_OUTREB.SPEC(), KX_FREE);
  a(60, FL_MEDREB.SPEC(), KX_FIXED);
  a(61, MASS_MEDREB.SPEC(), KX_FIXED);

  // Statements 62 to 68: the reboiler's own variables that the stripper's
  // equations tie to its fixed copies are freed.
  if (r == 1) {
    KX_REBOILERVOS& rb = (*REBOILER)(1);
    if (Is(rb.HEATOPT, "Constant duty")) {
      a(62, rb.QR.SPEC(), KX_FREE);
    } else if (Is(rb.HEATOPT, "Constant temperature")) {
      a(63, rb.TMED.SPEC(), KX_FREE);
    } else if (Is(rb.HEATOPT, "LMTD")) {
      a(64, rb.TMED_IN.SPEC(), KX_FREE);
      a(65, rb.FL_MED.SPEC(), KX_FREE);
    } else if (Is(rb.HEATOPT, "Dynamic")) {
      a(66, rb.TMED_IN.SPEC(), KX_FREE);
      a(67, rb.FL_MED.SPEC(), KX_FREE);
      a(68, rb.MASS_MED.SPEC(), KX_FREE);
    }
  }

  // Statements 69 to 72: the reboiler temperature's bounds, and the liquid
  // head option of the bottom position.
  a(69, TREB.UPPER(), (*T_MAX).v());
  a(70, TREB.LOWER(), (*T_MIN).v());
  if (r == 1)
    a(71, (*REBOILER)(1).LIQUIDHEAD, LIQUIDHEADRB.v());
  else if (n >= 1)
    a(72, (*STAGE)(n).LIQUIDHEAD, LIQUIDHEADRB.v());

  // Statements 73 and 74: each stage's position and the column's size,
  // which decide the stage's inlets at the column's ends and its flooding.
  for (KX_IntegerSetIter i(STAGES.v()); i.Next();) a(73, (*STAGE)(i.v()).STAGENUMBER, i.v());
  for (KX_IntegerSetIter i(STAGES.v()); i.Next();) a(74, (*STAGE)(i.v()).NSTAGE, n);
}

void KX_STRIPPER::Equations(EqnSink& s) {
  // Groups 1 to 10: the internal connections.
  Wiring(&s, [&](int, int g, const char* label, KX_Container& connection, KX_Container& first, KX_Container& second) {
    s.Connect(g, label, connection, first, second);
  });

  const int n = s.val(NSTAGE);
  const bool reboiler = !s.Is(REBOILERTYPE, "None");
  auto stage = [&](int i) -> KX_STAGEVOS& { return (*STAGE)(i); };
  // Groups 11 and 12: the reboiler's duty, temperature and vapour, and the
  // heating medium's copies for the heat option in use.
  if (reboiler) {
    KX_REBOILERVOS& rb = (*REBOILER)(1);
    s.Eq(11, "KX_Eqn1", QREB - rb.Q);
    if (s.Is(rb.HEATOPT, "Constant duty")) {
      s.Eq(11, "KX_Eqn2", QREBR - rb.QR);
    } else if (s.Is(rb.HEATOPT, "Constant temperature")) {
      s.Eq(11, "KX_Eqn3", TMEDREB - rb.TMED);
    } else if (s.Is(rb.HEATOPT, "LMTD")) {
      s.Eq(11, "KX_Eqn4", TMED_INREB - rb.TMED_IN);
      s.Eq(11, "KX_Eqn5", TMED_OUTREB - rb.TMED_OUT);
      s.Eq(11, "KX_Eqn6", FL_MEDREB - rb.FL_MED);
    } else if (s.Is(rb.HEATOPT, "Dynamic")) {
      s.Eq(11, "KX_Eqn7", TMED_INREB - rb.TMED_IN);
      s.Eq(11, "KX_Eqn8", TMED_OUTREB - rb.TMED_OUT);
      s.Eq(11, "KX_Eqn9", FL_MEDREB - rb.FL_MED);
      s.Eq(11, "KX_Eqn10", MASS_MEDREB - rb.MASS_MED);
    }
    s.Eq(12, "KX_Eqn11", TREB - rb.T);
    s.Eq(12, "KX_Eqn12", FVREB - rb.OUT_VAP.F);
  }

  // Groups 13 to 16 address positions by pairs: none without two.
  if (Positioned(n)) {
    // Groups 13 to 15: each position's inlet vapour from the position below.
    auto inletVapour = [&](int g, int label, KX_STAGEVOS& above, KX_VarParam& flow, KX_VarParam& density,
                           KX_VarParam& weight) {
      s.Eq(g, EqnLabel(label), above.FV_INP - flow);
      s.Eq(g, EqnLabel(label + 1), above.RHOVIN - density);
      s.Eq(g, EqnLabel(label + 2), above.MWVIN - weight);
    };
    auto inletFromStage = [&](int g, int label, int i) {
      int above;
      if (!Neighbour(i, -1, above, *this, "the position above an interior position of STAGES")) return;
      inletVapour(g, label, stage(above), stage(i).FV_OUT, stage(i).RHOV, stage(i).MWV);
    };
    for (KX_IntegerSetIter i(Interior(s.val(STAGES), n)); i.Next();) inletFromStage(13, 13, i.v());
    if (n > 2) inletFromStage(14, 16, 2);
    if (!reboiler) {
      inletFromStage(15, 19, n);
    } else {
      KX_REBOILERVOS& rb = (*REBOILER)(1);
      inletVapour(15, 22, stage(n - 1), rb.FV_OUT, rb.RHOV, rb.MWV);
    }
    // Group 16: the steam's pressure is the bottom stage's plus the drop.
    if (s.val(PDRIVEN)) s.Eq(16, "KX_Eqn25", Ex(stage(n - (reboiler ? 1 : 0)).P) + (P_DROP - IN_STEAM.P));
  }

  // Groups 17 and 18: every position's temperature and pressure. Below 1
  // the reboiler's position NSTAGE lies outside STAGETEMP and STAGEPRES
  // (1 to NSTAGE): its two statements are left out.
  if (reboiler && n < 1) {
    ReportFault(FullName() + ": NSTAGE " + std::to_string(n) +
                " puts the reboiler outside the positions 1 to NSTAGE of STAGETEMP and STAGEPRES: KX_Eqn26 and "
                "KX_Eqn27 on its temperature and pressure are left out");
  } else if (reboiler) {
    s.Eq(17, "KX_Eqn26", (*STAGETEMP)(n) - (*REBOILER)(1).T);
    s.Eq(17, "KX_Eqn27", (*STAGEPRES)(n) - (*REBOILER)(1).P);
  }
  for (KX_IntegerSetIter i(s.val(STAGES)); i.Next();) {
    s.Eq(18, "KX_Eqn28", (*STAGETEMP)(i.v()) - stage(i.v()).T);
    s.Eq(18, "KX_Eqn29", (*STAGEPRES)(i.v()) - stage(i.v()).P);
  }
}
