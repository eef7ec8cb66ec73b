#include "models/columns/reboilervos.h"

#include "frame/report.h"
#include "models/columns/column_common.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_REBOILERVOS, Model, "REBOILERVOS")

void KX_REBOILERVOS::Assignments(Assigner& a) {
  // Statements 32 to 42: the internal index sets, which decide which
  // property submodels exist.
  a.IndexSets([&] {
    const bool vl = Is(VALIDPHASES, "Vapor-Liquid"), vlw = Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
    const bool noThermal = Is(THERMALEFFTYPE, "None");
    a.IndexSet(32, KX_PFLASH2_SET1, One(vl && noThermal));
    a.IndexSet(33, KX_PFLASH2EQ_SET1, One(vl && !noThermal));
    a.IndexSet(34, KX_PFLASH2W_SET1, One(vlw && noThermal));
    a.IndexSet(35, KX_PFLASH2WEQ_SET1, One(vlw && !noThermal));
    a.IndexSet(36, KX_PVAPOUT_SET1, One(Is(THERMALEFFTYPE, "Vapor")));
    a.IndexSet(37, KX_PVAPOUT2_SET1, One(EmptySet() != ABOVES.v()));
    a.IndexSet(38, KX_PLIQOUT_SET1, One(Is(THERMALEFFTYPE, "Liquid")));
    a.IndexSet(39, KX_PFLASH2AB_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid")));
    a.IndexSet(40, KX_PFLASH2WAB_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid-FreeWater")));
    a.IndexSet(41, KX_PFLASH2ON_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid")));
    a.IndexSet(42, KX_PFLASH2WON_SET1, One(Is(FEEDVALIDPHASES, "Vapor-Liquid-FreeWater")));
  });

  auto comps = [&]() -> const KX_SetValue& { return static_cast<KX_STRINGSET&>(*ComponentList).v(); };
  auto eachComponent = [&](auto&& statement) {
    for (KX_StringSetIter c(comps()); c.Next();) statement(c.v());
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

  // Statements 43 to 64: parameters and options.
  a(43, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(44, DEL_VL1, (*DEL_VL).v());
  a(45, DEL_VL2, (*DEL_VL).v());
  a(46, MJ_TO_GJ, 0.001);
  a(47, NSTAGE, 3);
  a(48, VALIDPHASES, "Vapor-Liquid");
  a(49, FEEDVALIDPHASES, "Vapor-Liquid");
  a(50, PUMPAB, EmptySet());
  a(51, HEATOPT, "Constant duty");
  a(52, LMTDFLOWDIR, "Countercurrent");
  a(53, ORIENTATION, "Vertical");
  a(54, H_TYPE, "Flat");
  a(55, LIQUIDHEAD.VALUE(), "No");
  a(56, ONEDUM, 1);
  a(57, NHYPASS, 0);
  a(58, HYPASS, Range(NHYPASS.v()));
  a(59, EFFTYPE, "Vaporization");
  a(60, THERMALEFFTYPE, "None");
  a(61, COMPVELMAR, EmptySet());
  a(62, COMPSUB, EmptySet());
  a(63, EQHEATCAP, "No");
  a(64, ENVHTTRANS, "No");

  // Statements 65 to 75: draws, holdups and head.
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(65, (*FL_OVER)(d), 0.0); });
  eachName(VAPDRAW.ConnectionSet().v(), [&](const char* d) { a(66, (*FV_OVER)(d), 0.0); });
  a(67, WD_OVER, 0.0);
  a(68, BOTTOMS_LIQ_OVER, 0.0);
  a(69, E.SPEC(), KX_FREE);
  a(70, PHEAD, 0.0);
  a(71, PHEAD.LOWER(), 0);
  a(72, VESHEAD.SPEC(), KX_FIXED);
  a(73, VESHEAD.VALUE(), 0);
  eachComponent([&](const char* c) { a(74, (*MC)(c).SPEC(), KX_INITIAL); });
  a(75, V.SPEC(), KX_FIXED);

  // Statements 76 to 91: heat input, efficiency and vessel.
  a.ValueFixed(76, QR, 0.0);
  a(78, QHT.LOWER(), -1e10);
  a(79, QHT.UPPER(), 1e10);
  int statement = 80;
  for (KX_REALVARIABLE* fixed : std::initializer_list<KX_REALVARIABLE*>{&TMED, &UA, &TMED_IN, &HEATCP, &FL_MED,
                                                                        &LAMBDA_HEAT, &MASS_MED, &STAGEAREA})
    a(statement++, fixed->SPEC(), KX_FIXED);
  a.ValueFixed(88, EFFO, 1.0);
  a(90, DIAM.SPEC(), KX_FIXED);
  a(91, HT.SPEC(), KX_FIXED);

  // Statements 92 to 99: the even split of the stage's compositions.
  statement = 92;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&Y, &Y_EQ, &X, &X_EQ, &X1, &X1_EQ, &X2, &X2_EQ}) {
    eachComponent([&](const char* c) { a(statement, (**x)(c), Share(comps())); });
    ++statement;
  }

  // Statements 100 to 116: streams from above, feeds onto the stage and
  // liquid draws.
  a(100, ABOVES, FAB.ConnectionSet().v());
  statement = 101;
  for (KX_ARRAY_SS<KX_MOLEFRACTION>* x : {&X_AB, &X1_AB, &X2_AB, &Y_AB}) {
    eachComponentFeed(ABOVES, [&](const char* c, const char* f) { a(statement, (**x)(c, f), Share(comps())); });
    ++statement;
  }
  eachName(ABOVES.v(), [&](const char* f) { a(105, (*P_RATAB)(f), 1.0); });
  eachName(ABOVES.v(), [&](const char* f) { a(106, (*P_RATAB)(f).SPEC(), KX_FIXED); });
  a(107, ONS_TOT, FON.ConnectionSet().v());
  a(108, ONS, EmptySet());
  a(109, ONSVAP, EmptySet());
  // Names of the feed sets must be connections of FON: any other name is
  // reported, and the equations leave it out.
  ReportUnconnectedFeeds();
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(110, (*X_ON)(c, f), Share(comps())); });
  eachComponentFeed(ONS, [&](const char* c, const char* f) { a(111, (*Y_ON)(c, f), Share(comps())); });
  eachName(ONS.v(), [&](const char* f) { a(112, (*P_RATON)(f), 1.0); });
  eachName(ONS.v(), [&](const char* f) { a(113, (*P_RATON)(f).SPEC(), KX_FIXED); });
  if (Is(EFFTYPE, "Murphree") && EmptySet() != ONS.v()) a(114, COMPVELMAR, comps());
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(115, (*FML)(d), 1.0); });
  eachName(LIQDRAW.ConnectionSet().v(), [&](const char* d) { a(116, (*FML)(d).SPEC(), KX_FIXED); });

  // Statements 117 to 129: thermal efficiencies, bypass, equipment and
  // environment.
  a.ValueFixed(117, EFF_THERMAL_VAP, 1.0);
  a.ValueFixed(119, EFF_THERMAL_LIQ, 1.0);
  a(121, FV_BYPASS, 0.0);
  a(122, FL_BYPASS, 0.0);
  a.Fixed(123, EQUIPMASS, 0.0);
  a.Fixed(125, EQUIPCP, 0.5);
  a(127, QENV, 0.0);
  a.Fixed(128, UENV, 0.0005);

  // Statements 130 to 132: the equilibrium flash's efficiency type, under a
  // Murphree efficiency with feeds on the stage. An element the array's
  // index set does not hold is skipped (statement 131 meets it with a valid
  // phase other than the two the reboiler names).
  if (Is(EFFTYPE, "Murphree") && (EmptySet() != ONS.v() || EmptySet() != ONSVAP.v())) {
    if (!Is(THERMALEFFTYPE, "None")) {
      if (Is(VALIDPHASES, "Vapor-Liquid")) {
        if (Holds(KX_PFLASH2EQ_SET1, 1)) a(130, (*PFLASH2EQ)(1).EFFTYPE, EFFTYPE.v());
      } else if (Holds(KX_PFLASH2WEQ_SET1, 1)) {
        a(131, (*PFLASH2WEQ)(1).EFFTYPE, EFFTYPE.v());
      }
    }
  } else {
    a(132, EFFTYPE, "Vaporization");
  }

  // Statements 133 to 138: the specified duty is free wherever an equation
  // gives it.
  if (Is(HEATOPT, "Constant duty")) {
    if (EmptySet() != IN_HS.ConnectionSet().v() && Not(OUT_HS.IsConnected.v()))
      a(133, QR.SPEC(), KX_FREE);
    else
      a(134, QR.SPEC(), KX_FIXED);
  } else if (Is(HEATOPT, "Constant temperature")) {
    a(135, QR.SPEC(), KX_FREE);
  } else if (Is(HEATOPT, "LMTD")) {
    a(136, QR.SPEC(), KX_FREE);
  } else if (Is(HEATOPT, "Dynamic")) {
    a(137, QR.SPEC(), KX_FREE);
  } else if (Is(HEATOPT, "Condensing")) {
    a(138, QR.SPEC(), KX_FREE);
  }
}

void KX_REBOILERVOS::ReportUnconnectedFeeds() {
  for (KX_STRINGSET* names : {&ONS, &ONSVAP, &ONS_TOT})
    for (KX_StringSetIter n(names->v()); n.Next();)
      if (!(n.v() <= FON.ConnectionSet().v()))
        ReportFault(FullName() + ": " + names->Name() + " names \"" + n.v() +
                    "\", which is not a connection of FON; it takes no part in the reboiler's equations");
}

// ---- numeric functions


double KX_REBOILERVOS::RunSum(Run run, const char* i) {
  const KX_SetValue& fon = FON.ConnectionSet().v();
  const KX_SetValue& aboves = ABOVES.v();
  const KX_SetValue& ons = ONS.v();
  // The feed sets, walked only where they name connections of FON, as in
  // the equations.
  const KX_SetValue onsvap = Intersection(ONSVAP.v(), fon);
  auto liquidFeeds = [&] {
    KX_StrSetValue e(ONS_TOT.v());
    e -= ons;
    e -= ONSVAP.v();
    return Intersection(e, fon);
  };
  auto feed = [&](const char* e) -> KX_MATERIALPORT& { return FON.CONNECTION(e); };
  auto flow = [&](const char* e) { return feed(e).F.v(); };
  auto flowZ = [&](const char* e) { return flow(e) * feed(e).Z(i).v(); };
  auto flowH = [&](const char* e) { return flow(e) * feed(e).H.v(); };
  auto relief = [&](const char* e) -> KX_MATERIALPORTR& { return RELIEF.CONNECTION(e); };
  switch (run) {
    case Run::FlashedFeedVapour:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v(); });
    case Run::FlashedFeedVapourOf:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v() * (*Y_ON)(i, e).v(); });
    case Run::VapourFeedsOf:
      return SumOverNames(onsvap, flowZ);
    case Run::ComponentHoldups:
      return SumOverNames(static_cast<KX_STRINGSET&>(*ComponentList).v(), [&](const char* e) { return (*MC)(e).v(); });
    case Run::ReliefOf:
      return SumOverNames(RELIEF.ConnectionSet().v(), [&](const char* e) { return relief(e).F.v() * relief(e).Z(i).v(); });
    case Run::FeedsOf:
      return SumOverNames(fon, flowZ);
    case Run::AboveLiquidOf:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v() * (*X_AB)(i, e).v(); });
    case Run::ReliefFlow:
      return SumOverNames(RELIEF.ConnectionSet().v(), [&](const char* e) { return relief(e).F.v(); });
    case Run::FeedEnthalpy:
      return SumOverNames(fon, flowH);
    case Run::AboveLiquidEnthalpy:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v() * (*HL_AB)(e).v(); });
    case Run::FlashedFeedVapourEnthalpy:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v() * (*HV_ON)(e).v(); });
    case Run::VapourFeedsEnthalpy:
      return SumOverNames(onsvap, flowH);
    case Run::AboveVapourOf:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v() * (*Y_AB)(i, e).v(); });
    case Run::VapourDraws:
      return SumOverNames(VAPDRAW.ConnectionSet().v(), [&](const char* e) { return VAPDRAW.CONNECTION(e).F.v(); });
    case Run::AboveVapourEnthalpy:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v() * (*HV_AB)(e).v(); });
    case Run::LiquidFeedsEnthalpy:
      return SumOverNames(liquidFeeds(), flowH);
    case Run::FlashedFeedLiquidEnthalpy:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v() * (*HL_ON)(e).v(); });
    case Run::FlashedFeedLiquidOf:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v() * (*X_ON)(i, e).v(); });
    case Run::LiquidFeedsOf:
      return SumOverNames(liquidFeeds(), flowZ);
    case Run::VapourFeeds:
      return SumOverNames(onsvap, flow);
    case Run::LiquidFeeds:
      return SumOverNames(liquidFeeds(), flow);
    case Run::AboveLiquid:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v(); });
    case Run::FlashedFeedLiquid:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v(); });
    case Run::AboveVapour:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v(); });
    case Run::LiquidDraws:
      return SumOverNames(LIQDRAW.ConnectionSet().v(), [&](const char* e) { return LIQDRAW.CONNECTION(e).F.v(); });
    case Run::LiquidDrawOverflows:
      return SumOverNames(LIQDRAW.ConnectionSet().v(), [&](const char* e) { return (*FL_OVER)(e).v(); });
    case Run::InletHeat:
      return SumOverNames(IN_HS.ConnectionSet().v(), [&](const char* e) { return IN_HS.CONNECTION(e).Q.v(); });
  }
  return 0.0;
}

// The exported functions, each the value of its run; one that takes an
// iterator reads the component it stands on where its terms take one.
#define KX_REBOILERVOS_SUM(number, run) \
  double KX_REBOILERVOS::Sigma##number() { return RunSum(Run::run); }
#define KX_REBOILERVOS_SUM_OF(number, run) \
  double KX_REBOILERVOS::Sigma##number(KX_StringSetIter& i) { return RunSum(Run::run, i.v()); }
#define KX_REBOILERVOS_SUM_IGNORING(number, run) \
  double KX_REBOILERVOS::Sigma##number(KX_StringSetIter&) { return RunSum(Run::run); }

KX_REBOILERVOS_SUM_IGNORING(151478240, FlashedFeedVapour)
KX_REBOILERVOS_SUM_IGNORING(151480160, FlashedFeedVapour)
KX_REBOILERVOS_SUM_IGNORING(151482280, FlashedFeedVapour)
KX_REBOILERVOS_SUM_IGNORING(151483320, FlashedFeedVapour)
KX_REBOILERVOS_SUM(152208872, FlashedFeedVapour)
KX_REBOILERVOS_SUM_OF(151477760, FlashedFeedVapourOf)
KX_REBOILERVOS_SUM_OF(151480840, FlashedFeedVapourOf)
KX_REBOILERVOS_SUM_OF(151481920, FlashedFeedVapourOf)
KX_REBOILERVOS_SUM_OF(151484040, FlashedFeedVapourOf)
KX_REBOILERVOS_SUM_OF(152120512, FlashedFeedVapourOf)
KX_REBOILERVOS_SUM_OF(151479560, VapourFeedsOf)
KX_REBOILERVOS_SUM_OF(151481040, VapourFeedsOf)
KX_REBOILERVOS_SUM_OF(151482840, VapourFeedsOf)
KX_REBOILERVOS_SUM_OF(151484880, VapourFeedsOf)
KX_REBOILERVOS_SUM_OF(152120392, VapourFeedsOf)
KX_REBOILERVOS_SUM(151775448, ComponentHoldups)
KX_REBOILERVOS_SUM_OF(152110152, ReliefOf)
KX_REBOILERVOS_SUM_OF(152112192, FeedsOf)
KX_REBOILERVOS_SUM_OF(152113272, AboveLiquidOf)
KX_REBOILERVOS_SUM_OF(152129632, AboveLiquidOf)
KX_REBOILERVOS_SUM(152113872, ReliefFlow)
KX_REBOILERVOS_SUM(152114472, FeedEnthalpy)
KX_REBOILERVOS_SUM(152115792, AboveLiquidEnthalpy)
KX_REBOILERVOS_SUM(152126192, AboveLiquidEnthalpy)
KX_REBOILERVOS_SUM(152117552, FlashedFeedVapourEnthalpy)
KX_REBOILERVOS_SUM(152119072, VapourFeedsEnthalpy)
KX_REBOILERVOS_SUM_OF(152122232, AboveVapourOf)
KX_REBOILERVOS_SUM_IGNORING(152122912, VapourDraws)
KX_REBOILERVOS_SUM(152123432, VapourDraws)
KX_REBOILERVOS_SUM(152214184, VapourDraws)
KX_REBOILERVOS_SUM(152217672, VapourDraws)
KX_REBOILERVOS_SUM(152123712, AboveVapourEnthalpy)
KX_REBOILERVOS_SUM(152125992, LiquidFeedsEnthalpy)
KX_REBOILERVOS_SUM(152126992, FlashedFeedLiquidEnthalpy)
KX_REBOILERVOS_SUM_OF(152128832, FlashedFeedLiquidOf)
KX_REBOILERVOS_SUM_OF(152130672, LiquidFeedsOf)
KX_REBOILERVOS_SUM(152209256, VapourFeeds)
KX_REBOILERVOS_SUM(152209864, LiquidFeeds)
KX_REBOILERVOS_SUM(152210120, AboveLiquid)
KX_REBOILERVOS_SUM(152210312, FlashedFeedLiquid)
KX_REBOILERVOS_SUM(152215016, AboveVapour)
KX_REBOILERVOS_SUM(152222152, LiquidDraws)
KX_REBOILERVOS_SUM(152223720, LiquidDraws)
KX_REBOILERVOS_SUM(152222984, LiquidDrawOverflows)
KX_REBOILERVOS_SUM(152223432, LiquidDrawOverflows)
KX_REBOILERVOS_SUM(152232552, InletHeat)
KX_REBOILERVOS_SUM(152233320, InletHeat)
KX_REBOILERVOS_SUM(152233352, InletHeat)
KX_REBOILERVOS_SUM(152235336, InletHeat)
KX_REBOILERVOS_SUM(152237160, InletHeat)
KX_REBOILERVOS_SUM(152238536, InletHeat)
