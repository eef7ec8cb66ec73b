#include "models/columns/reboilervos.h"

#include "frame/report.h"
#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/columns/vos_runs.h"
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

// ---- the sums the equations send, and the numeric functions

Ex KX_REBOILERVOS::Run(EqnSink& s, VosSum run, const char* i) { return VosRun(s, *this, run, i); }

// Each function evaluates its run, built as the equations build it.
// y(name, parameters, run), the parameters as KX_VOS_SUM_FUNCTION reads
// them (vos_sums.h).
// clang-format off
#define KX_REBOILERVOS_SUMS(y) \
  y(Sigma151478240, U, kOnVapour) \
  y(Sigma151480160, U, kOnVapour) \
  y(Sigma151482280, U, kOnVapour) \
  y(Sigma151483320, U, kOnVapour) \
  y(Sigma152208872, N, kOnVapour) \
  y(Sigma151477760, S, kOnVapourComponent) \
  y(Sigma151480840, S, kOnVapourComponent) \
  y(Sigma151481920, S, kOnVapourComponent) \
  y(Sigma151484040, S, kOnVapourComponent) \
  y(Sigma152120512, S, kOnVapourComponent) \
  y(Sigma151479560, S, kFeedVapourComponent) \
  y(Sigma151481040, S, kFeedVapourComponent) \
  y(Sigma151482840, S, kFeedVapourComponent) \
  y(Sigma151484880, S, kFeedVapourComponent) \
  y(Sigma152120392, S, kFeedVapourComponent) \
  y(Sigma151775448, N, kHoldup) \
  y(Sigma152110152, S, kReliefComponent) \
  y(Sigma152112192, S, kFeedComponent) \
  y(Sigma152113272, S, kAboveLiquidComponent) \
  y(Sigma152129632, S, kAboveLiquidComponent) \
  y(Sigma152113872, N, kReliefFlow) \
  y(Sigma152114472, N, kFeedEnthalpy) \
  y(Sigma152115792, N, kAboveLiquidEnthalpy) \
  y(Sigma152126192, N, kAboveLiquidEnthalpy) \
  y(Sigma152117552, N, kOnVapourEnthalpy) \
  y(Sigma152119072, N, kFeedVapourEnthalpy) \
  y(Sigma152122232, S, kAboveVapourComponent) \
  y(Sigma152122912, U, kVapourDraws) \
  y(Sigma152123432, N, kVapourDraws) \
  y(Sigma152214184, N, kVapourDraws) \
  y(Sigma152217672, N, kVapourDraws) \
  y(Sigma152123712, N, kAboveVapourEnthalpy) \
  y(Sigma152125992, N, kLiquidFeedEnthalpy) \
  y(Sigma152126992, N, kOnLiquidEnthalpy) \
  y(Sigma152128832, S, kOnLiquidComponent) \
  y(Sigma152130672, S, kLiquidFeedComponent) \
  y(Sigma152209256, N, kFeedVapourFlow) \
  y(Sigma152209864, N, kLiquidFeedFlow) \
  y(Sigma152210120, N, kAboveLiquid) \
  y(Sigma152210312, N, kOnLiquid) \
  y(Sigma152215016, N, kAboveVapour) \
  y(Sigma152222152, N, kLiquidDraws) \
  y(Sigma152223720, N, kLiquidDraws) \
  y(Sigma152222984, N, kOverflows) \
  y(Sigma152223432, N, kOverflows) \
  y(Sigma152232552, N, kHeatIn) \
  y(Sigma152233320, N, kHeatIn) \
  y(Sigma152233352, N, kHeatIn) \
  y(Sigma152235336, N, kHeatIn) \
  y(Sigma152237160, N, kHeatIn) \
  y(Sigma152238536, N, kHeatIn)
// clang-format on

#define KX_REBOILERVOS_DEFINE(name, P, run) KX_VOS_SUM_FUNCTION(KX_REBOILERVOS, name, P, run)

KX_REBOILERVOS_SUMS(KX_REBOILERVOS_DEFINE)
