// The stage's balances and its bindings to its property and flooding
// submodels: component and energy balances with and without reverse vapour
// flow (group 3), holdup split, internal energy and the composition of the
// vapour entering under Murphree efficiency (groups 4 to 6), the subcooled
// and decanter liquids (groups 7 to 57), densities, volumes, holdups and mass
// fractions (groups 58 to 61), outlet flows, pressures and liquid head
// (groups 62 to 71) and the flooding submodels' inputs (groups 72 to 100).
//
// Flows are kmol/h, holdups kmol, enthalpies GJ/kmol, duties GJ/h, pressures
// bar; an accumulation term is the derivative times 3600 / TIMESCALER.
#include "models/columns/stage.h"
#include "models/columns/stage_runs.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/vessel_procedures.h"

using namespace kx;
using namespace kx::columns;

namespace {

// ---------------------------------------------------------------- flash of the stage

// The flash of the stage's phases: element 1 of PFLASH2 (one liquid),
// PEFLASH2 (one liquid, true components), PFLASH3 (two liquids) or PFLASH2W
// (liquid and free water), by the valid phases and RIVIDUVIV; none for any
// other valid phases.
enum class StageFlash { VapourLiquid, Electrolyte, TwoLiquids, FreeWater, None };

StageFlash FlashOf(KX_STAGE& st, EqnSink& s) {
  if (s.Is(st.VALIDPHASES, "Vapor-Liquid"))
    return s.Is(st.RIVIDUVIV, "No") ? StageFlash::VapourLiquid : StageFlash::Electrolyte;
  if (s.Is(st.VALIDPHASES, "Vapor-Liquid-Liquid")) return StageFlash::TwoLiquids;
  if (s.Is(st.VALIDPHASES, "Vapor-Liquid-FreeWater")) return StageFlash::FreeWater;
  return StageFlash::None;
}

bool TwoLiquidPhases(StageFlash f) { return f == StageFlash::TwoLiquids || f == StageFlash::FreeWater; }

// ---------------------------------------------------------------- balances

// How the vapour ports enter the balances: flowing one way only; either way,
// the outlet flow being FV_OUT (a stage with feeds above, whose vapour joins
// the outlet); either way, the outlet flow being the port's own.
enum class VapourFlow { Forward, ReverseWithFeedsAbove, ReverseAtPort };

// The labels of one form of the balances: component balance on MC, on MCP,
// the relation of MC to MCP, the energy balance of a top stage with decanter
// subcooling reflux and distillate, and the general energy balance.
struct BalanceLabels {
  const char* component;
  const char* trueComponent;
  const char* electrolyte;
  const char* decanterEnergy;
  const char* energy;
};

// The terms of the component balance of component i, in its own order:
// what enters less what leaves, plus generation. The sum so far is moved into
// each next operator, so that its nodes are not copied at every step.
Ex ComponentNetInflow(KX_STAGE& st, EqnSink& s, const char* i, VapourFlow vapour, bool trueComponents) {
  Ex in(0);
  if (vapour == VapourFlow::Forward) {
    in = Ex(st.LIQIN.F) * st.LIQIN.Z(i) + Ex(st.VAPIN.F) * st.VAPIN.Z(i) - Ex(st.LIQOUT.F) * st.LIQOUT.Z(i) -
         Ex(st.FV_OUT) * (*st.Y)(i);
  } else {
    // Each signed vapour flow in two parts, each carrying the stream that
    // moves that way: back through VAPIN goes the stage's outlet vapour.
    const bool feedsAbove = vapour == VapourFlow::ReverseWithFeedsAbove;
    KX_VarParam& out = feedsAbove ? static_cast<KX_VarParam&>(st.FV_OUT) : st.VAPOUT.F;
    KX_VarParam& back = feedsAbove ? st.VAPOUT.Z(i) : st.VAPOUT.Z_REV(i);
    in = Ex(st.LIQIN.F) * st.LIQIN.Z(i) - Ex(st.LIQOUT.F) * st.LIQOUT.Z(i) + Max(Ex(0), st.VAPIN.F) * st.VAPIN.Z(i) +
         Min(Ex(0), st.VAPIN.F) * st.VAPOUT.Z(i) - Max(Ex(0), out) * Ex((*st.Y)(i)) - Min(Ex(0), out) * back;
  }
  StageRuns r(st, s);
  in = std::move(in) + r.FeedComponent(i);
  if (vapour != VapourFlow::ReverseAtPort) in = std::move(in) + r.AboveLiquidComponent(i);
  in = std::move(in) - r.ComponentFlows(st.LIQDRAW, i) - r.ComponentFlows(st.VAPDRAW, i) -
       r.ComponentFlows(st.LIQ1DRAW, i) - r.ComponentFlows(st.LIQ2DRAW, i);
  // Draw overflows, each at the composition of its own draw connection.
  in = std::move(in) - r.OverflowComponent(st.LIQDRAWS, st.LIQDRAW, st.FL_OVER, i) -
       r.OverflowComponent(st.VAPDRAWS, st.VAPDRAW, st.FV_OVER, i) -
       r.OverflowComponent(st.LIQ1DRAWS, st.LIQ1DRAW, st.FL1_OVER, i) -
       r.OverflowComponent(st.LIQ2DRAWS, st.LIQ2DRAW, st.FL2_OVER, i);
  in = std::move(in) - r.ComponentFlows(st.RELIEF, i);
  if (trueComponents) in = std::move(in) + Ex(*st.KTC) * st.M * (*st.RATEELEC)(i);
  return in + (*st.RATE)(i);
}

// The heat entering with the duties and the streams, less the heat leaving
// with the outlets (GJ/h).
Ex EnergyNetInflow(KX_STAGE& st, EqnSink& s, VapourFlow vapour) {
  Ex in = Ex(st.Q) + st.QENV;
  if (vapour == VapourFlow::Forward) {
    in = std::move(in) + (Ex(st.LIQIN.F) * st.LIQIN.H + Ex(st.VAPIN.F) * st.VAPIN.H) - Ex(st.LIQOUT.F) * st.LIQOUT.H -
         Ex(st.FV_OUT) * st.HV;
  } else {
    const bool feedsAbove = vapour == VapourFlow::ReverseWithFeedsAbove;
    KX_VarParam& out = feedsAbove ? static_cast<KX_VarParam&>(st.FV_OUT) : st.VAPOUT.F;
    KX_VarParam& back = feedsAbove ? st.VAPOUT.H : st.VAPOUT.H_REV;
    in = std::move(in) + Ex(st.LIQIN.F) * st.LIQIN.H - Ex(st.LIQOUT.F) * st.LIQOUT.H +
         Max(Ex(0), st.VAPIN.F) * st.VAPIN.H + Min(Ex(0), st.VAPIN.F) * st.VAPOUT.H - Max(Ex(0), out) * st.HV -
         Min(Ex(0), out) * back;
  }
  StageRuns r(st, s);
  in = std::move(in) + r.FeedEnthalpy();
  // The liquid of the feeds above the stage, which the component balances
  // count, brings its enthalpy (in every form, the decanter form included).
  return in + r.AboveLiquidEnthalpy();
}

// The energy balance: what leaves through draws, overflows and relief, plus
// the accumulation, less the net inflow. With `decanter` (a top stage with
// decanter whose reflux and distillate are subcooled) every liquid draw and
// overflow is charged at the stage's liquid enthalpy HL; otherwise the
// liquid-1 and liquid-2 draws at HL1 and HL2.
Ex EnergyBalance(KX_STAGE& st, EqnSink& s, VapourFlow vapour, bool decanter) {
  StageRuns r(st, s);
  // Each part is used once, and moved into the operator that takes it.
  Ex accumulation = Ex(st.E.DERIVATIVE()) * (Ex(3600) / st.TIMESCALER);
  Ex tail = (r.Flows(st.RELIEF) * st.HV + std::move(accumulation)) +
            (r.Flows(st.VAPDRAW) * st.HV + (r.Flows(st.LIQDRAW) * st.HL - EnergyNetInflow(st, s, vapour)));
  Ex overflows = r.Overflow(st.LIQDRAWS, st.FL_OVER) * st.HL + r.Overflow(st.VAPDRAWS, st.FV_OVER) * st.HV;
  if (decanter)
    return std::move(overflows) +
           ((r.Flows(st.LIQ1DRAW) + r.Flows(st.LIQ2DRAW)) * st.HL +
            (r.Overflow(st.LIQ1DRAWS, st.FL1_OVER) + r.Overflow(st.LIQ2DRAWS, st.FL2_OVER)) * st.HL + std::move(tail));
  return r.FlowsAt(st.LIQ1DRAW, st.HL1) + r.FlowsAt(st.LIQ2DRAW, st.HL2) +
         (std::move(overflows) + (r.OverflowAt(st.LIQ1DRAWS, st.FL1_OVER, st.HL1) +
                                  r.OverflowAt(st.LIQ2DRAWS, st.FL2_OVER, st.HL2) + std::move(tail)));
}

// Group 3 in one of its three forms.
void Balances(KX_STAGE& st, EqnSink& s, VapourFlow vapour, const BalanceLabels& labels) {
  // A holdup's time derivative (of the scaled time, per second) per hour.
  const Ex hourly = Ex(3600) / st.TIMESCALER;
  for (KX_StringSetIter i(ComponentsOf(s, st)); i.Next();) {
    if (!s.Is(st.RIVIDUVIV, "No")) {
      // True components: the balance on MCP, and MC from MCP and the
      // electrolyte generation.
      s.Eq(3, labels.trueComponent,
           Ex((*st.MCP)(i.v()).DERIVATIVE()) * hourly - ComponentNetInflow(st, s, i.v(), vapour, true));
      s.Eq(3, labels.electrolyte,
           Ex((*st.MC)(i.v())) -
               (Ex((*st.MCP)(i.v())) * (Ex(1.0) + (*st.RATEELEC)(i.v())) + Ex(*st.TOL_MCP) * (*st.RATEELEC)(i.v())));
    } else {
      s.Eq(3, labels.component,
           Ex((*st.MC)(i.v()).DERIVATIVE()) * hourly - ComponentNetInflow(st, s, i.v(), vapour, false));
    }
  }
  const bool decanter = s.val(st.DECONE) == 1 && s.Is(st.SCOPT, "Reflux-and-Distillate");
  s.Eq(3, decanter ? labels.decanterEnergy : labels.energy, EnergyBalance(st, s, vapour, decanter));
}

// ---------------------------------------------------------------- inlet vapour

// The labels of the statements that give YIN of one flash: on the last stage
// one feed, several feeds (THEN, IF, ELSE); elsewhere the vapour inlet port
// and the mixed inlet vapour.
struct InletVapourLabels {
  const char* singleFeed;
  const char* mixThen;
  const char* mixIf;
  const char* mixElse;
  const char* port;
  const char* mixed;
};

}  // namespace

// ================================================================ group 3

void KX_STAGE::EqBalances(EqnSink& s) {
  Balances(*this, s, VapourFlow::Forward, {"KX_Eqn4", "KX_Eqn5", "KX_Eqn6", "KX_Eqn7", "KX_Eqn8"});
}

void KX_STAGE::EqBalancesReverse(EqnSink& s) {
  if (SetSize(s.val(ABOVES)) != 0)
    Balances(*this, s, VapourFlow::ReverseWithFeedsAbove, {"KX_Eqn9", "KX_Eqn10", "KX_Eqn11", "KX_Eqn12", "KX_Eqn13"});
  else
    Balances(*this, s, VapourFlow::ReverseAtPort, {"KX_Eqn14", "KX_Eqn15", "KX_Eqn16", "KX_Eqn17", "KX_Eqn18"});
}

// ================================================================ groups 4 to 6

void KX_STAGE::EqHoldupSplit(EqnSink& s) {
  const KX_SetValue& C = ComponentsOf(s, *this);
  // Group 4: each component's holdup split between vapour and liquid.
  for (KX_StringSetIter c(C); c.Next();)
    s.Eq(4, "KX_Eqn19", Ex((*MC)(c.v())) - (Ex(MV) * (*Y)(c.v()) + Ex(ML) * (*X)(c.v())));

  // Group 5: internal energy, the enthalpy of the holdup less P V (GJ), plus
  // the heat held by the stage's metal. The true-component enthalpy comes
  // from the electrolyte flash, which exists with one liquid phase only;
  // otherwise the holdup is priced at the phase enthalpies.
  const StageFlash flash = FlashOf(*this, s);
  const bool heatCapacity = !s.Is(EQHEATCAP, "No");
  const bool trueComponents = !s.Is(RIVIDUVIV, "No") && flash == StageFlash::Electrolyte;
  const Ex held =
      trueComponents ? StageRuns(*this, s).OverComponents(MCP) * (*PEFLASH2)(1).H : Ex(MV) * HV + Ex(ML) * HL;
  const Ex pv = Ex(*UCF13) * P * V;
  if (heatCapacity)
    s.Eq(5, trueComponents ? "KX_Eqn23" : "KX_Eqn22", Ex(E) - (held - pv + Ex(EQUIPMASS) * EQUIPCP * T / *UCF18));
  else
    s.Eq(5, trueComponents ? "KX_Eqn21" : "KX_Eqn20", Ex(E) + (pv - held));

  // Group 6: under Murphree efficiency, YIN of the stage's flash is the
  // composition of the vapour entering the stage.
  if (!s.Is(EFFTYPE, "Murphree") || flash == StageFlash::None) return;
  static const InletVapourLabels kLabels[] = {
      {"KX_Eqn24", "KX_Eqn26", "KX_If27", "KX_Eqn28", "KX_Eqn36", "KX_Eqn40"},  // PFLASH2
      {"KX_Eqn25", "KX_Eqn27", "KX_If27", "KX_Eqn29", "KX_Eqn37", "KX_Eqn41"},  // PEFLASH2
      {"KX_Eqn30", "KX_Eqn31", "KX_If32", "KX_Eqn32", "KX_Eqn38", "KX_Eqn42"},  // PFLASH3
      {"KX_Eqn33", "KX_Eqn34", "KX_If35", "KX_Eqn35", "KX_Eqn39", "KX_Eqn43"},  // PFLASH2W
  };
  const InletVapourLabels& labels = kLabels[static_cast<int>(flash)];
  KX_GENERICMODEL* model = nullptr;
  KX_OstrelArray<KX_MOLEFRACTION>* yin = nullptr;
  switch (flash) {
    case StageFlash::VapourLiquid:
      model = &(*PFLASH2)(1), yin = &(*PFLASH2)(1).YIN;
      break;
    case StageFlash::Electrolyte:
      model = &(*PEFLASH2)(1), yin = &(*PEFLASH2)(1).YIN;
      break;
    case StageFlash::TwoLiquids:
      model = &(*PFLASH3)(1), yin = &(*PFLASH3)(1).YIN;
      break;
    case StageFlash::FreeWater:
      model = &(*PFLASH2W)(1), yin = &(*PFLASH2W)(1).YIN;
      break;
    case StageFlash::None:
      return;
  }
  auto YIN = [&](const char* c) -> KX_VarParam& { return (*yin)(c); };
  const KX_SetValue& feeds = s.val(ONS);
  const int feedCount = SetSize(feeds);

  // On the last stage the entering vapour is that of the feeds on the stage
  // (without feeds the mix's runs are empty).
  if (s.val(STAGENUMBER) == s.val(NSTAGE)) {
    if (feedCount == 1) {
      for (KX_StringSetIter c(C); c.Next();)
        for (KX_StringSetIter j(feeds); j.Next();) s.Eq(6, labels.singleFeed, Ex(YIN(c.v())) - (*Y_ON)(c.v(), j.v()));
      return;
    }
    // Several feeds: the flow-weighted mean of their vapours while they
    // carry vapour, else the plain mean.
    StageRuns r(*this, s);
    auto vapourFlow = [&]() { return r.OnVapour(); };
    for (KX_StringSetIter c(C); c.Next();) {
      s.If(
          6, labels.mixIf, Gt(vapourFlow(), *EPS),
          [&] { s.Eq(6, labels.mixThen, Ex(YIN(c.v())) * vapourFlow() - r.OnVapourComponent(c.v())); },
          [&] { s.Eq(6, labels.mixElse, Ex(NONS) * YIN(c.v()) - r.OnComposition(c.v())); });
    }
    return;
  }
  const KX_SetValue& flashComponents = ComponentsOf(s, *model);
  if (feedCount == 0) {
    // The vapour that arrives through the vapour inlet port.
    for (KX_StringSetIter c(Intersection(flashComponents, ComponentsOf(s, VAPIN))); c.Next();)
      s.Eq(6, labels.port, Ex(YIN(c.v())) - VAPIN.Z(c.v()));
  } else {
    // The inlet vapour mixed with the feeds' vapour (hydraulic vapour).
    for (KX_StringSetIter c(Intersection(flashComponents, s.val(COMPVELMAR))); c.Next();)
      s.Eq(6, labels.mixed, Ex(YIN(c.v())) - (*Y_HYT)(c.v()));
  }
}

// ================================================================ groups 7 to 57

bool KX_STAGE::DecanterSplitsLiquid(int decone, const char* scopt) {
  return decone == 1 && RQValue::CompareCI(scopt, "Reflux-and-Distillate") != 0;
}

void KX_STAGE::EqSubcooledDecanterProps(EqnSink& s) {
  const KX_SetValue& C = ComponentsOf(s, *this);
  const bool subcooled = !s.Is(SCOPT, "None");
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool twoLiquids = s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  const bool freeWater = s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
  const bool apparent = s.Is(RIVIDUVIV, "No");
  const bool decanter = DecanterSplitsLiquid(s.val(DECONE), s.val(SCOPT));
  // A decanter element is bound only where its index set holds it, so that
  // no element outside its set is addressed should the sets be given by a
  // narrower test.
  auto holdsOne = [&](KX_INTEGERSET& set) { return (1 <= s.val(set)) != 0; };

  // Subcooled liquid, one phase (groups 7 to 11).
  ForSubmodel(subcooled && oneLiquid && apparent, PLIQSUB, [&](KX_PROPS_LIQUID& sub) {
    s.Eq(7, "KX_Eqn44", Ex(sub.T) - TL_SUB);
    s.Eq(8, "KX_Eqn45", Ex(sub.P) - P);
    BindComposition(s, 9, "KX_Eqn46", Intersection(ComponentsOf(s, sub), C), sub.X, X);
    s.Eq(10, "KX_Eqn47", Ex(sub.HL) - HL_SUB);
    s.Eq(11, "KX_Eqn48", Ex(sub.RHOL) - RHOLS);
  });
  // Subcooled liquid of true components (groups 12 to 17).
  ForSubmodel(subcooled && oneLiquid && !apparent, PELIQSUB, [&](KX_PROPS_EFLASH& sub) {
    s.Eq(12, "KX_Eqn49", Ex(sub.T) - TL_SUB);
    s.Eq(13, "KX_Eqn50", Ex(sub.P) - P);
    BindComposition(s, 14, "KX_Eqn51", Intersection(ComponentsOf(s, sub), C), sub.X, X_SUB);
    s.Eq(15, "KX_Eqn52", Ex(sub.H) - HL_SUB);
    s.Eq(16, "KX_Eqn53", Ex(sub.RHOL) - RHOLS);
    BindComposition(s, 17, "KX_Eqn54", Intersection(ComponentsOf(s, sub), C), sub.GEN, GEN_SUB);
  });
  // Subcooled liquid split into two liquids (groups 18 to 28 and 29 to 39).
  struct SplitLabels {
    int g;  // group of the first statement
    const char* labels[11];
  };
  auto subcooledSplit = [&](KX_PROPS_LLE& sub, const SplitLabels& l) {
    const KX_SetValue sub3 = Intersection(ComponentsOf(s, sub), s.val(COMPSUB));
    s.Eq(l.g, l.labels[0], Ex(sub.T) - TL_SUB);
    s.Eq(l.g + 1, l.labels[1], Ex(sub.P) - P);
    BindComposition(s, l.g + 2, l.labels[2], sub3, sub.X1, X1S);
    BindComposition(s, l.g + 3, l.labels[3], sub3, sub.X2, X2S);
    s.Eq(l.g + 4, l.labels[4], Ex(sub.LF1) - LF1S);
    s.Eq(l.g + 5, l.labels[5], Ex(sub.LF2) - LF2S);
    BindComposition(s, l.g + 6, l.labels[6], Intersection(ComponentsOf(s, sub), C), sub.X, X);
    s.Eq(l.g + 7, l.labels[7], Ex(sub.HL1) - HL1S);
    s.Eq(l.g + 8, l.labels[8], Ex(sub.HL2) - HL2S);
    s.Eq(l.g + 9, l.labels[9], Ex(sub.RHOL1) - RHOL1S);
    s.Eq(l.g + 10, l.labels[10], Ex(sub.RHOL2) - RHOL2S);
  };
  ForSubmodel(subcooled && twoLiquids, PLLESUB, [&](KX_PROPS_LLE& sub) {
    subcooledSplit(sub, {18,
                         {"KX_Eqn55", "KX_Eqn56", "KX_Eqn57", "KX_Eqn58", "KX_Eqn59", "KX_Eqn60", "KX_Eqn61",
                          "KX_Eqn62", "KX_Eqn63", "KX_Eqn64", "KX_Eqn65"}});
  });
  ForSubmodel(subcooled && freeWater, PLWESUB, [&](KX_PROPS_LWE& sub) {
    subcooledSplit(sub, {29,
                         {"KX_Eqn66", "KX_Eqn67", "KX_Eqn68", "KX_Eqn69", "KX_Eqn70", "KX_Eqn71", "KX_Eqn72",
                          "KX_Eqn73", "KX_Eqn74", "KX_Eqn75", "KX_Eqn76"}});
  });
  // Decanter liquids at the stage's temperature (groups 40 to 48 and 49 to
  // 57).
  auto decanterSplit = [&](KX_PROPS_LLE& sub, int g, const char* const(&labels)[9]) {
    const KX_SetValue inStage = Intersection(ComponentsOf(s, sub), C);
    s.Eq(g, labels[0], Ex(sub.T) - T);
    s.Eq(g + 1, labels[1], Ex(sub.P) - P);
    BindComposition(s, g + 2, labels[2], inStage, sub.X1, X1D);
    BindComposition(s, g + 3, labels[3], inStage, sub.X2, X2D);
    BindComposition(s, g + 4, labels[4], inStage, sub.X, X);
    s.Eq(g + 5, labels[5], Ex(sub.HL1) - HL1D);
    s.Eq(g + 6, labels[6], Ex(sub.HL2) - HL2D);
    s.Eq(g + 7, labels[7], Ex(sub.RHOL1) - RHOL1D);
    s.Eq(g + 8, labels[8], Ex(sub.RHOL2) - RHOL2D);
  };
  ForSubmodel(decanter && twoLiquids && holdsOne(KX_PLLEDEC_SET1), PLLEDEC, [&](KX_PROPS_LLE& sub) {
    decanterSplit(
        sub, 40,
        {"KX_Eqn77", "KX_Eqn78", "KX_Eqn79", "KX_Eqn80", "KX_Eqn81", "KX_Eqn82", "KX_Eqn83", "KX_Eqn84", "KX_Eqn85"});
  });
  ForSubmodel(decanter && freeWater && holdsOne(KX_PLWEDEC_SET1), PLWEDEC, [&](KX_PROPS_LLE& sub) {
    decanterSplit(
        sub, 49,
        {"KX_Eqn86", "KX_Eqn87", "KX_Eqn88", "KX_Eqn89", "KX_Eqn90", "KX_Eqn91", "KX_Eqn92", "KX_Eqn93", "KX_Eqn94"});
  });
}

// ================================================================ groups 58 to 61

void KX_STAGE::EqDensitiesVolumes(EqnSink& s) {
  const KX_SetValue& C = ComponentsOf(s, *this);
  // Group 58: the vessel volume from its geometry, unless V is fixed.
  if (s.val(V.SPEC()) != KX_FIXED) {
    Procedure<KXProc_PVTVOL>(
        s, CallSite("KX_Eqn95"),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(HT);
          a.Argument(DIAM);
          a.Argument(H_TYPE);
          a.Argument(V_);
        },
        &ComponentList);
    s.Eq(58, "KX_Eqn96", Ex(V_) - Ex(V) * EFFO);
  }

  // Group 59: liquid densities and molecular weights from the stage's flash.
  const StageFlash flash = FlashOf(*this, s);
  switch (flash) {
    case StageFlash::VapourLiquid: {
      KX_PROPS_FLASH2_EXT& f = (*PFLASH2)(1);
      s.Eq(59, "KX_Eqn97", Ex(f.RHOML) - RHOML);
      s.Eq(59, "KX_Eqn98", Ex(f.RHOL) - RHOL);
      s.Eq(59, "KX_Eqn99", Ex(f.MWL) - MWL);
      break;
    }
    case StageFlash::Electrolyte: {
      KX_PROPS_EFLASH_EXT& f = (*PEFLASH2)(1);
      s.Eq(59, "KX_Eqn100", Ex(f.RHOML) - RHOML);
      s.Eq(59, "KX_Eqn101", Ex(f.RHOL) - RHOL);
      s.Eq(59, "KX_Eqn102", Ex(f.MWL) - MWL);
      break;
    }
    case StageFlash::TwoLiquids:
    case StageFlash::FreeWater: {
      const bool water = flash == StageFlash::FreeWater;
      KX_PROPS_FLASH2W_EXT& f = water ? static_cast<KX_PROPS_FLASH2W_EXT&>((*PFLASH2W)(1)) : (*PFLASH3)(1);
      static const char* const kLabels[2][6] = {
          {"KX_Eqn103", "KX_Eqn104", "KX_Eqn105", "KX_Eqn106", "KX_Eqn107", "KX_Eqn108"},
          {"KX_Eqn109", "KX_Eqn110", "KX_Eqn111", "KX_Eqn112", "KX_Eqn113", "KX_Eqn114"}};
      const char* const* l = kLabels[water ? 1 : 0];
      s.Eq(59, l[0], Ex(f.RHOML1) - RHOML1);
      s.Eq(59, l[1], Ex(f.RHOML2) - RHOML2);
      s.Eq(59, l[2], Ex(f.RHOL1) - RHOL1);
      s.Eq(59, l[3], Ex(f.RHOL2) - RHOL2);
      s.Eq(59, l[4], Ex(f.MWL1) - MWL1);
      s.Eq(59, l[5], Ex(f.MWL2) - MWL2);
      break;
    }
    case StageFlash::None:
      break;
  }

  // Group 60: holdups and volumes of the contents; the liquid outlet carries
  // the stage's liquid.
  const KX_SetValue outletComponents = Intersection(ComponentsOf(s, LIQOUT), C);
  if (flash == StageFlash::VapourLiquid || flash == StageFlash::Electrolyte) {
    for (KX_StringSetIter c(outletComponents); c.Next();) s.Eq(60, "KX_Eqn115", Ex(LIQOUT.Z(c.v())) - (*X)(c.v()));
    s.Eq(60, "KX_Eqn116", Ex(LIQOUT.H) - HL);
    s.Eq(60, "KX_Eqn117", Ex(M) - (Ex(ML) + MV));
    s.Eq(60, "KX_Eqn118", Ex(ML) - Ex(LF) * M);
    s.Eq(60, "KX_Eqn119", Ex(ML) - Ex(VL) * RHOL);
    s.Eq(60, "KX_Eqn120", Ex(MV) - Ex(VV) * RHOV);
    s.Eq(60, "KX_Eqn121", Ex(V) - (Ex(VL) + VV));
  } else if (TwoLiquidPhases(flash)) {
    // BETA, the share of liquid 1 in the liquid, mixes the two liquids.
    auto mixed = [&](KX_VarParam& one, KX_VarParam& two) { return Ex(BETA) * one + (Ex(1) - BETA) * two; };
    s.Eq(60, "KX_Eqn122", Ex(BETA) + (Ex(-1.0) + Ex(LF2) / (Ex(1.0E-10) + (Ex(LF1) + LF2))));
    for (KX_StringSetIter c(Intersection(C, s.val(COMP3PHASE))); c.Next();)
      s.Eq(60, "KX_Eqn123", Ex((*X)(c.v())) - mixed((*X1)(c.v()), (*X2)(c.v())));
    s.Eq(60, "KX_Eqn124", Ex(HL) - mixed(HL1, HL2));
    for (KX_StringSetIter c(outletComponents); c.Next();) s.Eq(60, "KX_Eqn125", Ex(LIQOUT.Z(c.v())) - (*X)(c.v()));
    s.Eq(60, "KX_Eqn126", Ex(LIQOUT.H) - HL);
    if (!s.Is(SCOPT, "None")) {
      s.Eq(60, "KX_Eqn127", Ex(HL_SUB) - mixed(HL1S, HL2S));
      s.Eq(60, "KX_Eqn128", Ex(1.0) - Ex(RHOLS) * (Ex(LF1S) / RHOL1S + Ex(LF2S) / RHOL2S));
    }
    s.Eq(60, "KX_Eqn129", Ex(M) - (Ex(ML1) + ML2 + MV));
    s.Eq(60, "KX_Eqn130", Ex(ML) - (Ex(ML1) + ML2));
    s.Eq(60, "KX_Eqn131", Ex(ML) - Ex(LF) * M);
    s.Eq(60, "KX_Eqn132", Ex(ML1) - Ex(LF1) * M);
    s.Eq(60, "KX_Eqn133", Ex(ML2) - Ex(LF2) * M);
    s.Eq(60, "KX_Eqn134", Ex(MWL) - mixed(MWL1, MWL2));
    s.Eq(60, "KX_Eqn135", Ex(ML1) - Ex(VL1) * RHOL1);
    s.Eq(60, "KX_Eqn136", Ex(ML2) - Ex(VL2) * RHOL2);
    // Liquid molar density by volume additivity.
    s.Eq(60, "KX_Eqn137", Ex(1.0) - Ex(RHOL) * (Ex(BETA) / RHOL1 + (Ex(1) - BETA) / RHOL2));
    s.Eq(60, "KX_Eqn138", Ex(RHOML) - Ex(RHOL) * MWL);
    s.Eq(60, "KX_Eqn139", Ex(MV) - Ex(VV) * RHOV);
    s.Eq(60, "KX_Eqn140", Ex(VL) - (Ex(VL1) + VL2));
    s.Eq(60, "KX_Eqn141", Ex(V) - Ex(M) * (Ex(LF1) / RHOL1 + Ex(LF2) / RHOL2 + Ex(VF) / RHOV));
  }

  // Group 61: mass fractions, from the component molecular weights.
  if (!s.Is(EVALUATEMASSFRACTIONS, "Yes")) return;
  Procedure<KXProc_PMOLWEIGHTS>(
      s, CallSite("KX_Eqn142"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument();
        a.SetDimensionSize(SetSize(C));
        for (KX_StringSetIter c(C); c.Next();) a.Element((*MWC)(c.v()));
      },
      &ComponentList);
  auto massFraction = [&](KX_VarParam& mass, KX_VarParam& mole, const char* c, KX_VarParam& weight) {
    return Ex(mass) - Ex(mole) * (*MWC)(c) / weight;
  };
  if (flash == StageFlash::VapourLiquid || flash == StageFlash::Electrolyte) {
    for (KX_StringSetIter c(C); c.Next();) s.Eq(61, "KX_Eqn143", massFraction((*XM)(c.v()), (*X)(c.v()), c.v(), MWL));
  } else if (TwoLiquidPhases(flash)) {
    const KX_SetValue threePhase = Intersection(s.val(COMP3PHASE), C);
    for (KX_StringSetIter c(threePhase); c.Next();)
      s.Eq(61, "KX_Eqn144", massFraction((*XM1)(c.v()), (*X1)(c.v()), c.v(), MWL1));
    for (KX_StringSetIter c(threePhase); c.Next();)
      s.Eq(61, "KX_Eqn145", massFraction((*XM2)(c.v()), (*X2)(c.v()), c.v(), MWL2));
  }
  for (KX_StringSetIter c(C); c.Next();) s.Eq(61, "KX_Eqn146", massFraction((*YM)(c.v()), (*Y)(c.v()), c.v(), MWV));
}

// ================================================================ groups 62 to 71

void KX_STAGE::EqOutletFlows(EqnSink& s) {
  // Mass flows of the outlets (kg/h).
  s.Eq(62, "KX_Eqn147", Ex(FML_OUT) - Ex(LIQOUT.F) * MWL);
  s.Eq(63, "KX_Eqn148", Ex(FMV_OUT) - Ex(VAPOUT.F) * MWV);
  // Liquid head on the first and last stage (bar): rho g (elevation + level).
  const bool endStage = s.val(STAGENUMBER) == 1 || s.val(STAGENUMBER) == s.val(NSTAGE);
  if (endStage && s.Is(LIQUIDHEAD, "Yes"))
    s.Eq(64, "KX_Eqn149", Ex(PHEAD) - Ex(RHOML) * *UEC1 * ((Ex(VESHEAD) + LEVEL) * *UCF8));
  else
    s.Eq(64, "KX_Eqn150", +Ex(PHEAD));
  // Vapour inlet pressure: the stage pressure plus the pressure difference;
  // with rated hydraulics a phase factor enters, fixed through the phase
  // factor procedure with ZFACTOR 1.
  const int hydraulics = s.val(NHYPASS);
  if (hydraulics == 0 || hydraulics == 7) {
    s.Eq(65, "KX_Eqn151", Ex(VAPIN.P) - P - P_DIFF);
  } else {
    s.Eq(65, "KX_Eqn152", Ex(VAPIN.P) - P + (Ex(F_FAC) - P_DIFF));
    Procedure<KXProc_PPHASEFAC>(s, CallSite("KX_Eqn153"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(VAPIN.F);
      a.Argument(F_FAC);
      a.Argument(ZFACTOR);
    });
    s.Eq(65, "KX_Eqn154", Ex(-1.0) + ZFACTOR);
  }
  if (endStage)
    s.Eq(66, "KX_Eqn155", Ex(LIQOUT.P) - (Ex(P) + PHEAD));
  else
    s.Eq(66, "KX_Eqn156", Ex(LIQOUT.P) - P);
  s.Eq(67, "KX_Eqn157", Ex(VAPOUT.P) - P);
  s.Eq(68, "KX_Eqn158", Ex(LIQOUT.T) - T);
  s.Eq(69, "KX_Eqn159", Ex(1.0) - Ex(LIQOUT.V) * RHOL);
  s.Eq(70, "KX_Eqn160", Ex(-1.0) + LIQOUT.FRAC);
  s.Eq(71, "KX_Eqn161", Ex(-1.0) + VAPOUT.FRAC);
}

// ================================================================ groups 72 to 100

void KX_STAGE::EqFloodingBindings(EqnSink& s) {
  // One flooding submodel when the flooding calculation is on: the sieve
  // tray with simple tray hydraulics (NHYPASS 0), the packing with simple
  // packing hydraulics (NHYPASS 7).
  const bool flooding = s.Is(FLOOD_CALC, "Yes") && s.val(STAGETYPE) == 0;
  const bool tray = flooding && s.val(NHYPASS) == 0;
  const bool packing = flooding && s.val(NHYPASS) == 7;
  ForSubmodel(tray, TRAY_FLOOD, [&](KX_TRAY_FLOOD& f) {
    LinkRun(s, 72, 162,
            {{&f.HT, &HT},
             {&f.FL, &FL_HYT},
             {&f.FV_IN, &FV_HYT},
             {&f.RHOL, &RHOL},
             {&f.RHOV_IN, &RHOVHYT},
             {&f.MWL, &MWL},
             {&f.MWV_IN, &MWVHYT},
             {&f.SURFL, &SURFL},
             {&f.HOLE_AREA, &HOLE_AREA},
             {&f.HOLE_DIA, &HOLE_DIA},
             {&f.ACTIVE_AREA, &STAGEAREA},
             {&f.FLOOD_FAC, &FLOOD_FAC},
             {&f.SYS_FOAM_FAC, &SYS_FOAM_FAC},
             {&f.L_WEIR, &L_WEIR}});
  });
  ForSubmodel(packing, PACK_FLOOD, [&](KX_PACK_FLOOD& f) {
    LinkRun(s, 86, 176,
            {{&f.T, &T},
             {&f.P, &P},
             {&f.FL, &FL_HYT},
             {&f.FV_IN, &FV_HYT},
             {&f.RHOL, &RHOL},
             {&f.RHOV_IN, &RHOVHYT},
             {&f.MWL, &MWL},
             {&f.MWV_IN, &MWVHYT},
             {&f.VISCL, &VISCL},
             {&f.PACK_FAC, &PACK_FAC},
             {&f.ACTIVE_AREA, &STAGEAREA},
             {&f.HT, &HT},
             {&f.C0, &C0},
             {&f.FLOOD_FAC, &FLOOD_FAC},
             {&f.SYS_FOAM_FAC, &SYS_FOAM_FAC}});
  });
}
