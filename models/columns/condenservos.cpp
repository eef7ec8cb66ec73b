// The VOS condenser's assignments and numeric functions; its equations are
// in condenservos_equations.cpp.
#include "models/columns/condenservos.h"

#include "frame/run_value.h"
#include "models/columns/column_common.h"
#include "models/columns/feed_connections.h"
#include "models/columns/vos_runs.h"
#include "models/columns/vos_sums.h"
#include "models/flashes/flashed_heater.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_CONDENSERVOS, Model, "CONDENSERVOS")

void KX_CONDENSERVOS::Assignments(Assigner& a) {
  // Statements 12 to 20: the property submodels the options call for.
  a.IndexSets([&] {
    const bool vl = Is(OptionText(VALIDPHASES), "Vapor-Liquid");
    const bool fw = Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater");
    const bool vapour = Is(OptionText(THERMALEFFTYPE), "Vapor");
    const bool subcooled = Is(OptionText(SUBCOOLED), "Yes");
    a.IndexSet(12, KX_PFLASH2_SET1, One(vl && !vapour));
    a.IndexSet(13, KX_PFLASH2EQ_SET1, One(vl && vapour));
    a.IndexSet(14, KX_PFLASH2W_SET1, One(fw && !vapour));
    a.IndexSet(15, KX_PFLASH2WEQ_SET1, One(fw && vapour));
    a.IndexSet(16, KX_PLIQSUB_SET1, One(subcooled && vl));
    a.IndexSet(17, KX_PLWSUB_SET1, One(subcooled && fw));
    a.IndexSet(18, KX_PVAPOUT_SET1, One(vapour));
    a.IndexSet(19, KX_PFLASH2ON_SET1, One(vl));
    a.IndexSet(20, KX_PFLASH2WON_SET1, One(fw));
  });

  // Statements 21 to 43: options, the specified duty and the medium.
  const double tMax = (*T_MAX).v(), tMin = (*T_MIN).v();
  auto bound = [&](int n, KX_REALVARIABLE& t) {
    a(n, t.UPPER(), tMax);
    a(n + 1, t.LOWER(), tMin);
  };
  a(21, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(22, MJ_TO_GJ, 0.001);
  a(23, VALIDPHASES, "Vapor-Liquid");
  a(24, HEATOPT, "Constant duty");
  a(25, LMTDFLOWDIR, "Countercurrent");
  a(26, EFFTYPE, "Vaporization");
  a(27, THERMALEFFTYPE, "None");
  a.ValueFixed(28, QR, 0.0);
  a(30, QHT.UPPER(), 1e10);
  a(31, QHT.LOWER(), -1e10);
  a(32, TMED.SPEC(), KX_FIXED);
  bound(33, TMED);
  a(35, A_EXCH.SPEC(), KX_FIXED);
  a(36, TMED_IN.SPEC(), KX_FIXED);
  bound(37, TMED_IN);
  bound(39, TMED_OUT);
  a(41, FL_MED.SPEC(), KX_FIXED);
  a(42, MASS_MED.SPEC(), KX_FIXED);
  a(43, LAMBDA_HEAT.SPEC(), KX_FIXED);

  // Statements 44 to 66: even compositions, temperature bounds, subcooling.
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  const double share = Share(comps);
  int n = 44;
  for (auto* x : {&X, &X_EQ, &X1, &X1_EQ, &X2, &X2_EQ, &Y, &Y_EQ, &Z, &Z_EQ}) EachComponent(a, n++, comps, *x, share);
  bound(54, T);
  bound(56, TV_OUT);
  bound(58, T_EQ);
  a(60, SUBCOOLED, "No");
  a(61, DELTA_T_SUB.SPEC(), KX_FIXED);
  bound(62, TL_SUB);
  EachComponent(a, 64, comps, X_SUB, share);
  EachComponent(a, 65, comps, X1_SUB, share);
  EachComponent(a, 66, comps, X2_SUB, share);

  // Statements 67 to 95: the heat-transfer data, the efficiencies, the
  // bypasses.
  a(67, WATERDECANT, "Yes");
  a(68, C0.SPEC(), KX_FIXED);
  a(69, UA_REF.SPEC(), KX_FIXED);
  a(70, UA_REF.VALUE(), UA.v());
  n = 71;
  for (KX_REALVARIABLE* reference : std::initializer_list<KX_REALVARIABLE*>{
           &HTC_PROC_REF, &HTC_MED_REF, &F_REF, &F_PROC_REF, &FM_REF, &FM_PROC_REF, &FM_MED_REF})
    a(n++, reference->SPEC(), KX_FIXED);
  for (KX_REALVARIABLE* exponent : std::initializer_list<KX_REALVARIABLE*>{&UEXP, &UEXP_PROC, &UEXP_MED}) {
    a(n++, exponent->SPEC(), KX_FIXED);
    a(n++, exponent->VALUE(), 1);
  }
  a(84, D_O.SPEC(), KX_FIXED);
  a(85, D_O.VALUE(), 0.022225);
  a(86, D_I.SPEC(), KX_FIXED);
  a(87, D_I.VALUE(), 0.018823);
  a(88, KW.SPEC(), KX_FIXED);
  a(89, KW.VALUE(), 45.0);
  a.ValueFixed(90, EFF_THERMAL_VAP, 1.0);
  a.ValueFixed(92, EFF_THERMAL_LIQ, 1.0);
  a(94, FV_BYPASS, 0.0);
  a(95, FL_BYPASS, 0.0);

  // Statements 96 to 103: the feeds, and the guesses of the flashed feeds.
  a(96, ONS_TOT, FON.ConnectionSet().v());
  const KX_SetValue flashed = ONS.v();
  n = 97;
  for (auto* x : {&X_ON, &X1_ON, &X2_ON, &Y_ON}) {
    for (KX_StringSetIter c(comps); c.Next();)
      for (KX_StringSetIter j(flashed); j.Next();) a(n, (**x)(c.v(), j.v()), Share(comps));
    ++n;
  }
  for (KX_StringSetIter j(flashed); j.Next();) a(101, (*P_RATON)(j.v()), 1.0);
  for (KX_StringSetIter j(flashed); j.Next();) a(102, (*P_RATON)(j.v()).SPEC(), KX_FIXED);
  EachComponent(a, 103, comps, Y_HYT, share);

  // Statements 104 and 105: the equilibrium flash applies the Murphree
  // efficiency. The free-water flash exists only for "Vapor-Liquid-
  // FreeWater" (not for every value other than "Vapor-Liquid"): an element
  // its set does not hold is not addressed.
  if (Is(OptionText(EFFTYPE), "Murphree") && Is(OptionText(THERMALEFFTYPE), "Vapor")) {
    if (Is(OptionText(VALIDPHASES), "Vapor-Liquid")) {
      if (Holds(KX_PFLASH2EQ_SET1, 1)) a(104, (*PFLASH2EQ)(1).EFFTYPE, EFFTYPE.v());
    } else if (Holds(KX_PFLASH2WEQ_SET1, 1)) {
      a(105, (*PFLASH2WEQ)(1).EFFTYPE, EFFTYPE.v());
    }
  }

  // Statements 106 to 109: the specified duty is given only under
  // "Constant duty".
  const OptionText heatopt(HEATOPT);
  if (Is(heatopt, "Constant duty"))
    a(106, QR.SPEC(), KX_FIXED);
  else if (Is(heatopt, "Constant temperature"))
    a(107, QR.SPEC(), KX_FREE);
  else if (Is(heatopt, "LMTD"))
    a(108, QR.SPEC(), KX_FREE);
  else if (Is(heatopt, "Evaporating"))
    a(109, QR.SPEC(), KX_FREE);

  // Statements 110 to 122: the heat-transfer coefficient's specification.
  CoefficientSpecifications(a, *this, IN_VAP, 110);
}

// ---- the sums the equations send, and the numeric functions

Ex KX_CONDENSERVOS::Run(EqnSink& s, Sum run, const char* i) {
  const KX_SetValue& feeds = s.val(FON.ConnectionSet());
  const KX_SetValue& flashed = s.val(ONS);
  // The whole vapour feeds (ONSVAP) and liquid feeds (ONS_TOT less ONS, then
  // less ONSVAP) that are connections of FON: a name without a port is
  // reported with the equations.
  const KX_SetValue vapourFeeds = VosVapourFeeds(s, *this);
  auto liquidFeeds = [&] { return VosLiquidFeeds(s, *this); };
  // A set intersected with itself, as the per-component and enthalpy sums
  // over the feeds walk it.
  auto twice = [](const KX_SetValue& set) { return Intersection(set, set); };
  auto flow = [](KX_MATERIALPORT& f) { return Ex(f.F); };
  auto component = [&](KX_MATERIALPORT& f) { return Ex(f.F) * f.Z(i); };
  auto enthalpy = [](KX_MATERIALPORT& f) { return Ex(f.F) * f.H; };
  auto parts = [&](auto term) {
    return kx::Sum<KX_StringSetIter>(flashed, [&](KX_StringSetIter& o) { return term(o.v()); });
  };
  switch (run) {
    case kFeedFlow:
      return OverConnections(feeds, FON, flow);
    case kFeedComponent:
      return OverConnections(twice(feeds), FON, component);
    case kFeedEnthalpy:
      return OverConnections(twice(feeds), FON, enthalpy);
    case kVapourFeedFlow:
      return OverConnections(vapourFeeds, FON, flow);
    case kVapourFeedComponent:
      return OverConnections(vapourFeeds, FON, component);
    case kVapourFeedEnthalpy:
      return OverConnections(vapourFeeds, FON, enthalpy);
    case kLiquidFeedFlow:
      return OverConnections(liquidFeeds(), FON, flow);
    case kLiquidFeedComponent:
      return OverConnections(twice(liquidFeeds()), FON, component);
    case kLiquidFeedEnthalpy:
      return OverConnections(twice(liquidFeeds()), FON, enthalpy);
    case kFlashedVapour:
      return OverNames(flashed, FV_ON);
    case kFlashedVapourComponent:
      return parts([&](const char* o) { return (*FV_ON)(o) * (*Y_ON)(i, o); });
    case kFlashedVapourEnthalpy:
      return parts([&](const char* o) { return (*FV_ON)(o) * (*HV_ON)(o); });
    case kFlashedLiquid:
      return OverNames(flashed, FL_ON);
    case kFlashedLiquidComponent:
      return parts([&](const char* o) { return (*FL_ON)(o) * (*X_ON)(i, o); });
    case kFlashedLiquidEnthalpy:
      return parts([&](const char* o) { return (*FL_ON)(o) * (*HL_ON)(o); });
    case kHeatIn:
      return OverConnections(s.val(IN_HS.ConnectionSet()), IN_HS, [](KX_HEATPORT& h) { return Ex(h.Q); });
  }
  return kx::Sum<KX_StringSetIter>(EmptySet(), [](KX_StringSetIter&) { return Ex(0); });
}

// Each function evaluates its run, built as the equations build it.
// y(name, parameters, run), the parameters as KX_VOS_SUM_FUNCTION reads
// them (vos_sums.h).
// The liquid parts' per-component sum of the balance "KX_Eqn96" has no
// function of its own.
// clang-format off
#define KX_CONDENSERVOS_SUMS(y) \
  y(Sigma144402744, U, kFeedFlow) \
  y(Sigma144937528, N, kFeedFlow) \
  y(Sigma144937848, N, kFeedFlow) \
  y(Sigma144938168, N, kFeedFlow) \
  y(Sigma144939000, N, kFeedFlow) \
  y(Sigma144404664, S, kFeedComponent) \
  y(Sigma144406544, N, kFeedEnthalpy) \
  y(Sigma144409464, N, kFeedEnthalpy) \
  y(Sigma144410464, S, kFlashedVapourComponent) \
  y(Sigma145230512, S, kFlashedVapourComponent) \
  y(Sigma145240112, S, kFlashedVapourComponent) \
  y(Sigma144939608, N, kFlashedLiquid) \
  y(Sigma144939864, N, kLiquidFeedFlow) \
  y(Sigma144941016, N, kFlashedVapour) \
  y(Sigma144947512, N, kFlashedVapour) \
  y(Sigma144941272, N, kVapourFeedFlow) \
  y(Sigma144948312, N, kVapourFeedFlow) \
  y(Sigma144958136, N, kHeatIn) \
  y(Sigma144959064, N, kHeatIn) \
  y(Sigma144961592, N, kHeatIn) \
  y(Sigma144962392, N, kHeatIn) \
  y(Sigma145228512, S, kVapourFeedComponent) \
  y(Sigma145231232, S, kVapourFeedComponent) \
  y(Sigma145239872, S, kVapourFeedComponent) \
  y(Sigma145228632, S, kLiquidFeedComponent) \
  y(Sigma145232992, N, kFlashedVapourEnthalpy) \
  y(Sigma145237512, N, kFlashedVapourEnthalpy) \
  y(Sigma145233552, N, kVapourFeedEnthalpy) \
  y(Sigma145237552, N, kVapourFeedEnthalpy) \
  y(Sigma145235472, N, kLiquidFeedEnthalpy) \
  y(Sigma145236552, N, kFlashedLiquidEnthalpy)
// clang-format on

#define KX_CONDENSERVOS_DEFINE(name, P, run) KX_VOS_SUM_FUNCTION(KX_CONDENSERVOS, name, P, run)

KX_CONDENSERVOS_SUMS(KX_CONDENSERVOS_DEFINE)
