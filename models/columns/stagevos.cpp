/*
 * Gives a column stage its starting values, bounds, specifications and option defaults as a
 * numbered run of statements handed to one Assigner. A few small tests on stage number, panel
 * count and options decide which submodels exist and which conditional statements apply. The index
 * sets come first, then the options, then the arrays and feeds, and last the adjustments for end
 * stages, submodels and heat duty. Later statements read sets and options that earlier ones
 * assign, and some replace an earlier value, so their order is part of the result.
 */
#include "models/columns/stagevos.h"

#include "frame/report.h"
#include "models/columns/column_common.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_STAGEVOS, Model, "STAGEVOS")

// The structural tests the assignments and the equations share.
bool KX_STAGEVOS::FirstStage() const { return STAGENUMBER.v() == 1; }
// Both ends can be the same stage: with NSTAGE 1, stage 1 passes this test and FirstStage.
bool KX_STAGEVOS::LastStage() const { return STAGENUMBER.v() == NSTAGE.v(); }
// NHYPASS serves as a selector as well as a panel count: 0 picks the tray method here and 7 the
// packed one below, so at most one of the two tests holds. The last stage is left out: with NSTAGE
// 3 and flooding on, stages 1 and 2 qualify and stage 3 does not.
bool KX_STAGEVOS::TrayFlooding() const {
  return NHYPASS.v() == 0 && Is(FLOOD_CALC, "Yes") && STAGENUMBER.v() < NSTAGE.v();
}
bool KX_STAGEVOS::PackedFlooding() const {
  return NHYPASS.v() == 7 && Is(FLOOD_CALC, "Yes") && STAGENUMBER.v() < NSTAGE.v();
}
// Unlike the flooding tests, this one does not look at the stage number, so the last stage passes
// it when FLOOD_CALC is "Yes". Panel counts 1 to 6 pass by themselves; 0 and 7 need the Murphree
// or the flooding option. Statements 45 and 175 both use it, so that the submodel's index set and
// its component set COMPVELMAR are filled under the same condition.
bool KX_STAGEVOS::HydraulicVapour() const {
  return (NHYPASS.v() > 0 && NHYPASS.v() < 7) || Is(EFFTYPE, "Murphree") || Is(FLOOD_CALC, "Yes");
}

// The first argument of each call is the statement's number. A number covers all elements of a
// loop, and ValueFixed and Fixed take two numbers, one for the value and one for the
// specification, which is why the numbering goes from 111 to 113.
void KX_STAGEVOS::Assignments(Assigner& a) {
  // Statements 32 to 49: the internal index sets, which decide which
  // workspace elements, property submodels and flooding submodels exist.
  a.IndexSets([&] {
    const bool vl = Is(VALIDPHASES, "Vapor-Liquid"), vlw = Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
    const bool noThermal = Is(THERMALEFFTYPE, "None");
    a.IndexSet(32, KX_INTV_SET1, Range(NINT.v()));
    a.IndexSet(33, KX_REALV_SET1, Range(NREAL.v()));
    a.IndexSet(34, KX_INTBV_SET1, Range(NINTB.v()));
    a.IndexSet(35, KX_REALBV_SET1, Range(NREALB.v()));
    // At most one of statements 36 to 39 has a true condition, so the stage gets at most one flash
    // form. "Vapor-Liquid" with thermal efficiency "None" selects 36; "Vapor-Liquid-FreeWater"
    // with "Vapor" selects 39; any other phase option leaves all four false.
    a.IndexSet(36, KX_PFLASH2_SET1, One(vl && noThermal));
    a.IndexSet(37, KX_PFLASH2EQ_SET1, One(vl && !noThermal));
    a.IndexSet(38, KX_PFLASH2W_SET1, One(vlw && noThermal));
    a.IndexSet(39, KX_PFLASH2WEQ_SET1, One(vlw && !noThermal));
    a.IndexSet(40, KX_PVAPOUT_SET1, One(Is(THERMALEFFTYPE, "Vapor")));
    a.IndexSet(41, KX_PVAPOUT2_SET1, One(EmptySet() != ABOVES.v()));
    a.IndexSet(42, KX_PLIQOUT_SET1, One(Is(THERMALEFFTYPE, "Liquid")));
    a.IndexSet(43, KX_TRAY_FLOOD_SET1, One(TrayFlooding()));
    a.IndexSet(44, KX_PACK_FLOOD_SET1, One(PackedFlooding()));
    a.IndexSet(45, KX_PVAPHYT_SET1, One(HydraulicVapour()));
    // The feed flashes follow FEEDVALIDPHASES, not the stage's VALIDPHASES, so feeds and stage can
    // use different phase options.
    a.IndexSet(46, KX_PFLASH2AB_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid")));
    a.IndexSet(47, KX_PFLASH2WAB_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid-FreeWater")));
    a.IndexSet(48, KX_PFLASH2ON_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid")));
    a.IndexSet(49, KX_PFLASH2WON_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid-FreeWater")));
  });

  // The list is read anew at each call and returned by reference, not kept in a copy.
  auto comps = [&]() -> const KX_SetValue& { return static_cast<KX_STRINGSET&>(*ComponentList).v(); };
  auto eachComponent = [&](auto&& statement) {
    for (KX_StringSetIter c(comps()); c.Next();) statement(c.v());
  };
  auto eachIndex = [&](const KX_SetValue& set, auto&& statement) {
    for (KX_IntegerSetIter k(set); k.Next();) statement(k.v());
  };
  auto eachName = [&](const KX_SetValue& set, auto&& statement) {
    for (KX_StringSetIter n(set); n.Next();) statement(n.v());
  };
  // Component first, feed name second; the inner walk is built anew for
  // each component.
  auto eachComponentFeed = [&](KX_STRINGSET& feeds, auto&& statement) {
    for (KX_StringSetIter c(comps()); c.Next();)
      for (KX_StringSetIter f(feeds.v()); f.Next();) statement(c.v(), f.v());
  };

  // Statements 50 to 124: options, parameters, draws, state bounds, heat
  // transfer and hydraulics.
  a(50, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(51, DEL_VL1, (*DEL_VL).v());
  a(52, DEL_VL2, (*DEL_VL).v());
  a(53, STAGENUMBER, 1);
  a(54, ICOL, 1);
  a(55, NSTAGE, 3);
  a(56, VALIDPHASES, "Vapor-Liquid");
  a(57, FEEDVALIDPHASES, "Vapor-Liquid");
  a(58, HEATOPT, "Constant duty");
  a(59, LMTDFLOWDIR, "Countercurrent");
  a(60, ORIENTATION, "Vertical");
  a(61, H_TYPE, "Flat");
  a(62, LIQUIDHEAD.VALUE(), "No");
  a(63, ONEDUM, 1);
  a(64, NHYPASS, 0);
  // Has to follow statement 64, because the range is built from NHYPASS as it stands here. The
  // panel loops of statements 125 to 133 then walk HYPASS.
  a(65, HYPASS, Range(NHYPASS.v()));
  a(66, EFFTYPE, "Vaporization");
  a(67, THERMALEFFTYPE, "None");
  // Emptied here and filled with the component list by statement 175 when the hydraulic vapour is
  // needed; otherwise statement 176 finds no components to walk.
  a(68, COMPVELMAR, EmptySet());
  a(69, COMPSUB, EmptySet());
  a(70, EQHEATCAP, "No");
  a(71, ENVHTTRANS, "No");
  a(72, EVALUATEMASSFRACTIONS, "No");
  a(73, PHEAD, 0.0);
  a(74, PHEAD.LOWER(), 0);
  a(75, VESHEAD.SPEC(), KX_FIXED);
  a(76, VESHEAD.VALUE(), 0);
  a(77, TOTALLIQDRAW, "No");
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(78, (*FL_OVER)(d), 0.0); });
  eachName(VAPDRAW.ConnectionSet().v(), [&](const char* d) { a(79, (*FV_OVER)(d), 0.0); });
  a(80, WD_OVER, 0.0);
  // Temperature bounds of the stage, equilibrium and outlet states.
  int statement = 81;
  // Five temperatures with two bounds each use up numbers 81 to 90: T has 81 and 82, TL_OUT 89 and
  // 90. The order of this list fixes the numbers, and a change in its length would collide with
  // the literal 91 below or leave a gap.
  for (KX_TEMPERATURE* t : {&T, &T_STAGE, &T_EQ, &TV_OUT, &TL_OUT}) {
    a(statement++, t->UPPER(), (*T_MAX).v());
    a(statement++, t->LOWER(), (*T_MIN).v());
  }
  eachComponent([&](const char* c) { a(91, (*MC)(c).SPEC(), KX_INITIAL); });
  a(92, V.SPEC(), KX_FIXED);
  a(93, QR, 0.0);
  a(94, QR.SPEC(), KX_FIXED);
  a(95, TMED.SPEC(), KX_FIXED);
  a(96, TMED.UPPER(), (*T_MAX).v());
  a(97, TMED.LOWER(), (*T_MIN).v());
  a(98, UA.SPEC(), KX_FIXED);
  a(99, TMED_IN.SPEC(), KX_FIXED);
  a(100, TMED_IN.UPPER(), (*T_MAX).v());
  a(101, TMED_IN.LOWER(), (*T_MIN).v());
  a(102, TMED_OUT.UPPER(), (*T_MAX).v());
  a(103, TMED_OUT.LOWER(), (*T_MIN).v());
  a(104, HEATCP.SPEC(), KX_FIXED);
  a(105, FL_MED.SPEC(), KX_FIXED);
  a(106, STAGEAREA.SPEC(), KX_FIXED);
  a(107, HOLE_AREA.SPEC(), KX_FIXED);
  a(108, HOLE_DIA.SPEC(), KX_FIXED);
  a(109, RATIO_FV_INX, 100000.0);
  a(110, RATIO_FV_IN, 1.0);
  a.ValueFixed(111, COF_WEEP_PT, 0.1);
  a(113, COF_WEEP_RATE.SPEC(), KX_FIXED);
  a.ValueFixed(114, FV_IN_NORM, 0.0);
  a.ValueFixed(116, HT_WEIR, 0.05);
  a(118, L_WEIR.SPEC(), KX_FIXED);
  a(119, FLOOD_CALC, "No");
  a(120, DCE_AREA.SPEC(), KX_FIXED);
  a(121, K_PACK.SPEC(), KX_FIXED);
  a(122, PACK_FAC.SPEC(), KX_FIXED);
  a.ValueFixed(123, SYS_FOAM_FAC, 1.0);

  // Statements 125 to 156: panels, vessel, compositions and workspace
  // vectors.
  eachIndex(HYPASS.v(), [&](int k) { a(125, (*HT_WEIRM)(k), 0.05); });
  eachIndex(HYPASS.v(), [&](int k) { a(126, (*HT_WEIRM)(k).SPEC(), KX_FIXED); });
  eachIndex(HYPASS.v(), [&](int k) { a(127, (*A_ACTFRACM)(k).SPEC(), KX_FIXED); });
  eachIndex(HYPASS.v(), [&](int k) { a(128, (*L_WEIRM)(k).SPEC(), KX_FIXED); });
  eachIndex(HYPASS.v(), [&](int k) { a(129, (*DCE_AREAM)(k).SPEC(), KX_FIXED); });
  a.ValueFixed(130, EFFO, 1.0);
  eachIndex(HYPASS.v(), [&](int k) { a(132, (*LEVELPM0)(k), 1.0); });
  eachIndex(HYPASS.v(), [&](int k) { a(133, (*LEVELPM0)(k).SPEC(), KX_FIXED); });
  a(134, DIAM.SPEC(), KX_FIXED);
  a(135, HT.SPEC(), KX_FIXED);
  a(136, C0.SPEC(), KX_FIXED);
  a.ValueFixed(137, REV_COF, 1);
  a.ValueFixed(139, C1, 0.0);
  // The counter restarts at 141 because ValueFixed at 139 also takes 140. Eight mole fraction
  // arrays use 141 to 148 and four mass fraction arrays 149 to 152, which leads up to the literal
  // 153. It is raised once per array, outside the component loop, so all components of an array
  // share one number.
  statement = 141;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&Y, &Y_EQ, &X, &X_EQ, &X1, &X1_EQ, &X2, &X2_EQ}) {
    eachComponent([&](const char* c) { a(statement, (**x)(c), Share(comps())); });
    ++statement;
  }
  for (KX_ARRAY_S<KX_MASSFRACTION>* x : {&YM, &XM, &XM1, &XM2}) {
    eachComponent([&](const char* c) { a(statement, (**x)(c), Share(comps())); });
    ++statement;
  }
  eachIndex(Range(NINT.v()), [&](int k) { a(153, (*INTV)(k).SPEC(), KX_FIXED); });
  eachIndex(Range(NREAL.v()), [&](int k) { a(154, (*REALV)(k).SPEC(), KX_FIXED); });
  eachIndex(Range(NINTB.v()), [&](int k) { a(155, (*INTBV)(k).SPEC(), KX_FIXED); });
  eachIndex(Range(NREALB.v()), [&](int k) { a(156, (*REALBV)(k).SPEC(), KX_FIXED); });

  // Statements 157 to 174: the feed multiports.
  a(157, ABOVES, FAB.ConnectionSet().v());
  // Needs ABOVES from statement 157, since the feed names are read from the set here. Two
  // components and three feeds make six assignments, all numbered 158.
  eachComponentFeed(ABOVES, [&](const char* c, const char* f) { a(158, (*X_AB)(c, f), Share(comps())); });
  eachComponentFeed(ABOVES, [&](const char* c, const char* f) { a(159, (*X1_AB)(c, f), Share(comps())); });
  eachComponentFeed(ABOVES, [&](const char* c, const char* f) { a(160, (*X2_AB)(c, f), Share(comps())); });
  eachComponentFeed(ABOVES, [&](const char* c, const char* f) { a(161, (*Y_AB)(c, f), Share(comps())); });
  eachName(ABOVES.v(), [&](const char* f) { a(162, (*T_ABC)(f).UPPER(), (*T_MAX).v()); });
  eachName(ABOVES.v(), [&](const char* f) { a(163, (*T_ABC)(f).LOWER(), (*T_MIN).v()); });
  eachName(ABOVES.v(), [&](const char* f) { a(164, (*P_RATAB)(f), 1.0); });
  eachName(ABOVES.v(), [&](const char* f) { a(165, (*P_RATAB)(f).SPEC(), KX_FIXED); });
  // The names of FON go to ONS_TOT, while the statements that follow walk ONS, so the two sets
  // must not be taken for one another.
  a(166, ONS_TOT, FON.ConnectionSet().v());
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(167, (*X_ON)(c, f), Share(comps())); });
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(168, (*X1_ON)(c, f), Share(comps())); });
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(169, (*X2_ON)(c, f), Share(comps())); });
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(170, (*Y_ON)(c, f), Share(comps())); });
  eachName(ONS.v(), [&](const char* f) { a(171, (*T_ONC)(f).UPPER(), (*T_MAX).v()); });
  eachName(ONS.v(), [&](const char* f) { a(172, (*T_ONC)(f).LOWER(), (*T_MIN).v()); });
  eachName(ONS.v(), [&](const char* f) { a(173, (*P_RATON)(f), 1.0); });
  eachName(ONS.v(), [&](const char* f) { a(174, (*P_RATON)(f).SPEC(), KX_FIXED); });

  // Statements 175 to 193: hydraulic vapour, draws, efficiencies, bypass,
  // equipment and environment.
  if (HydraulicVapour()) a(175, COMPVELMAR, comps());
  eachName(COMPVELMAR.v(), [&](const char* c) { a(176, (*Y_HYT)(c), Share(comps())); });
  a(177, TV_HYT.UPPER(), (*T_MAX).v());
  a(178, TV_HYT.LOWER(), (*T_MIN).v());
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(179, (*FML)(d), 1.0); });
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(180, (*FML)(d).SPEC(), KX_FIXED); });
  a.ValueFixed(181, EFF_THERMAL_VAP, 1.0);
  a.ValueFixed(183, EFF_THERMAL_LIQ, 1.0);
  a(185, FV_BYPASS, 0.0);
  a(186, FL_BYPASS, 0.0);
  a.Fixed(187, EQUIPMASS, 0.0);
  a.Fixed(189, EQUIPCP, 0.5);
  a(191, QENV, 0.0);
  a.Fixed(192, UENV, 0.0005);

  // Statements 194 to 211: the inlets a column's end stages do not get
  // from a neighbour.
  if (FirstStage()) {
    // The first stage has no neighbour to supply its liquid, so that inlet is fixed at zero flow.
    // Its composition, pressure, temperature and enthalpy are fixed too, although no flow carries
    // them.
    a.ValueFixed(194, IN_LIQ.FRAC, 1.0);
    a.ValueFixed(196, IN_LIQ.F, 0.0);
    eachComponent([&](const char* c) { a(198, IN_LIQ.Z(c).SPEC(), KX_FIXED); });
    a(199, IN_LIQ.P.SPEC(), KX_FIXED);
    a(200, IN_LIQ.T.SPEC(), KX_FIXED);
    a(201, IN_LIQ.H.SPEC(), KX_FIXED);
    a.ValueFixed(202, OUT_VAP.F, 0);
  }
  // Separate from the block above and not an else, because a column of one stage needs both.
  if (LastStage()) {
    a.ValueFixed(204, IN_VAP.FRAC, 1.0);
    eachComponent([&](const char* c) { a(206, IN_VAP.Z(c).SPEC(), KX_FIXED); });
    a(207, IN_VAP.P.SPEC(), KX_FIXED);
    a(208, IN_VAP.T.SPEC(), KX_FIXED);
    a(209, IN_VAP.H.SPEC(), KX_FIXED);
    a.ValueFixed(210, IN_VAP.F, 0.0);
  }

  // Statements 212 to 220: submodel options, panel levels and the duty
  // specification. An element the array's index set does not hold is
  // skipped: statement 213 meets it with two liquids.
  if (Is(EFFTYPE, "Murphree") && !Is(THERMALEFFTYPE, "None")) {
    // The else branch takes in each phase option other than "Vapor-Liquid", so Holds is what keeps
    // it from reaching for an element that statement 39 did not create.
    if (Is(VALIDPHASES, "Vapor-Liquid")) {
      if (Holds(KX_PFLASH2EQ_SET1, 1)) a(212, (*PFLASH2EQ)(1).EFFTYPE, EFFTYPE.v());
    } else if (Holds(KX_PFLASH2WEQ_SET1, 1)) {
      a(213, (*PFLASH2WEQ)(1).EFFTYPE, EFFTYPE.v());
    }
  }
  // Walking One(...) acts as a condition that also supplies the index. The test is made again
  // here, whereas the index set was filled by statement 43, so Holds confirms the element before
  // it is used.
  eachIndex(One(TrayFlooding()), [&](int k) {
    if (Holds(KX_TRAY_FLOOD_SET1, k)) a(214, (*TRAY_FLOOD)(k).FLOOD_CALC_METH, TRAY_FLOOD_CALC_METH.v());
  });
  eachIndex(One(PackedFlooding()), [&](int k) {
    if (Holds(KX_PACK_FLOOD_SET1, k)) a(215, (*PACK_FLOOD)(k).FLOOD_CALC_METH, PACK_FLOOD_CALC_METH.v());
  });
  // For positive counts this leaves 1 to 4 panels; 5 and 6 keep the 1.0 of statement 132. Only the
  // value is replaced, so the KX_FIXED of statement 133 stands.
  if (STAGENUMBER.v() < NSTAGE.v() && Is(TOTALLIQDRAW, "No") && NHYPASS.v() != 0 && NHYPASS.v() != 7 && NHYPASS.v() < 5)
    eachIndex(HYPASS.v(), [&](int k) { a(216, (*LEVELPM0)(k), (*LEVELPM)(k).v()); });
  // Statement 94 has already fixed QR, and any other HEATOPT leaves it so. With "Constant duty" it
  // is freed only when heat streams come in and OUT_HS is not connected; the temperature and LMTD
  // options free it in every case, which makes the duty a result and not an input.
  if (Is(HEATOPT, "Constant duty")) {
    if (EmptySet() != IN_HS.ConnectionSet().v() && Not(OUT_HS.IsConnected.v()))
      a(217, QR.SPEC(), KX_FREE);
    else
      a(218, QR.SPEC(), KX_FIXED);
  } else if (Is(HEATOPT, "Constant temperature")) {
    a(219, QR.SPEC(), KX_FREE);
  } else if (Is(HEATOPT, "LMTD")) {
    a(220, QR.SPEC(), KX_FREE);
  }
}
