#include "models/relief/psv_hff.h"

#include "models/flashes/isentropic_flash.h"
#include "models/relief/heat_capacities.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_HFF, Model, "PSV_HFF")

namespace {
// "Stage1" holds the two fluxes (an element of the set, case ignored).
bool HoldsFluxes(const char* initialize) { return initialize <= KX_StrSetValue("Stage1\""); }
}  // namespace

// Statements 1 to 8: the defaults of the linked globals.
// The statements' quotients divide as IEEE arithmetic does, and go without
// the sanitizer build's check of a floating division by zero: a density or a
// molar weight of 0 gives an infinity (statement 34, 1 / (RHOL * MWL)),
// which the host reports as a value that is not a finite number.
__attribute__((no_sanitize("float-divide-by-zero"))) void KX_PSV_HFF::Assignments(Assigner& a) {
  a.IndexSets([&] {
    AssignFlashIndexSets(a, 9, IsentropicFlashCase(VALIDPHASES, RIVIDUVIV), KX_ENTR_A2_SET1, KX_ENTR_EA2_SET1,
                         KX_ENTR_A3_SET1);
  });
  a(12, GJ_TO_MJ, 1000.0);
  a(13, MJ_TO_J, 1000000.0);
  a(14, KJ_TO_J, 1000.0);
  a(15, POLYMERPROP, "No");
  a(16, T.UPPER(), (*T_MAX).v());
  a(17, T.LOWER(), (*T_MIN).v());
  // Each composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(18, (*Z)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(19, (*X)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(20, (*X1)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(21, (*X2)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(22, (*Y)(c.v()), 1.0 / SetSize(components));
  a(23, G2.LOWER(), 0);
  a(24, GC.LOWER(), 0);
  a(25, ETA_CRIT, 1.0);
  a(26, ETA_CRIT.LOWER(), 1e-08);
  a(27, TA.UPPER(), (*T_MAX).v());
  a(28, TA.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();) a(29, (*GENVC)(c.v()), 0.0);
  a(30, RIVIDUVIV, "No");
  AssignElectrolyteFlashOptions(a, 31, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_EA2);
  // Starting inlet volumes (m3/kg), vapour mass fraction and entropy
  // difference (kJ/kg/K) from the inlet state as it stands; molar
  // quantities become mass quantities divided by the molar weight.
  a(34, V_L0, 1.0 / (RHOL.v() * MWL.v()));
  a(35, V_V0, 1.0 / (RHOV.v() * MWV.v()));
  a(36, X0, VF.v() * MWV.v() / MW.v());
  a(37, DS0, SV0.v() / MWV.v() - SL0.v() / MWL.v());
  if (HoldsFluxes(INITIALIZE.v())) {
    a(38, G2.SPEC(), KX_FIXED);
    a(39, GC.SPEC(), KX_FIXED);
  } else {
    a(40, G2.SPEC(), KX_FREE);
    a(41, GC.SPEC(), KX_FREE);
  }
  AssignFlashPolymer(a, 42, POLYMERPROP, VALIDPHASES, SEGMENTS, ENTR_A2, KX_ENTR_A2_SET1, ENTR_A3);
}

void KX_PSV_HFF::Equations(EqnSink& s) {
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool twoLiquids = !oneLiquid && s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  const bool plain = s.Is(POLYMERPROP, "No");
  const bool polymer = s.Is(POLYMERPROP, "Yes");
  // Each link statement builds its array's range afresh from the options.
  auto range = [&](bool IsentropicFlashCase::*which) {
    return IsentropicFlashCase::Range(IsentropicFlashCase(s.Option(VALIDPHASES), s.Option(RIVIDUVIV)).*which);
  };
  auto forEach = [&](bool IsentropicFlashCase::*which, const std::function<void(int)>& statement) {
    for (KX_IntegerSetIter i(range(which)); i.Next();) statement(i.v());
  };

  // The throat state from the flash at the throat pressure and the inlet
  // entropy: two-phase on apparent components, electrolyte on true
  // components, or three-phase.
  using F = IsentropicFlashCase;
  forEach(&F::twoPhase, [&](int i) { Link(s, 1, "KX_Eqn1", ENTR_A2(i).T, TA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 2, "KX_Eqn2", ENTR_A2(i).P, PA); });
  forEach(&F::twoPhase, [&](int i) { LinkByComponent(s, 3, "KX_Eqn3", ENTR_A2(i), ENTR_A2(i).Z, *this, *Z); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 4, "KX_Eqn4", ENTR_A2(i).VF, VFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 5, "KX_Eqn5", ENTR_A2(i).LF, LFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 6, "KX_Eqn6", ENTR_A2(i).S, S_IN); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 7, "KX_Eqn7", ENTR_A2(i).SL, SLA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 8, "KX_Eqn8", ENTR_A2(i).SV, SVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 9, "KX_Eqn9", ENTR_A2(i).RHOV, RHOVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 10, "KX_Eqn10", ENTR_A2(i).RHOL, RHOLA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 11, "KX_Eqn11", ENTR_A2(i).MWV, MWVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 12, "KX_Eqn12", ENTR_A2(i).MWL, MWLA); });

  forEach(&F::electrolyte, [&](int i) { Link(s, 13, "KX_Eqn13", ENTR_EA2(i).T, TA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 14, "KX_Eqn14", ENTR_EA2(i).P, PA); });
  forEach(&F::electrolyte, [&](int i) { LinkByComponent(s, 15, "KX_Eqn15", ENTR_EA2(i), ENTR_EA2(i).Z, *this, *Z); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 16, "KX_Eqn16", ENTR_EA2(i).VF, VFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 17, "KX_Eqn17", ENTR_EA2(i).LF, LFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 18, "KX_Eqn18", ENTR_EA2(i).S, S_IN); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 19, "KX_Eqn19", ENTR_EA2(i).SL, SLA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 20, "KX_Eqn20", ENTR_EA2(i).SV, SVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 21, "KX_Eqn21", ENTR_EA2(i).RHOV, RHOVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 22, "KX_Eqn22", ENTR_EA2(i).RHOL, RHOLA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 23, "KX_Eqn23", ENTR_EA2(i).MWV, MWVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 24, "KX_Eqn24", ENTR_EA2(i).MWL, MWLA); });
  forEach(&F::electrolyte,
          [&](int i) { LinkByComponent(s, 25, "KX_Eqn25", ENTR_EA2(i), ENTR_EA2(i).GEN, *this, *GENVC); });

  forEach(&F::threePhase, [&](int i) { Link(s, 26, "KX_Eqn26", ENTR_A3(i).T, TA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 27, "KX_Eqn27", ENTR_A3(i).P, PA); });
  forEach(&F::threePhase, [&](int i) { LinkByComponent(s, 28, "KX_Eqn28", ENTR_A3(i), ENTR_A3(i).Z, *this, *Z); });
  forEach(&F::threePhase, [&](int i) { Link(s, 29, "KX_Eqn29", ENTR_A3(i).VF, VFA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 30, "KX_Eqn30", ENTR_A3(i).LF1, LF1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 31, "KX_Eqn31", ENTR_A3(i).LF2, LF2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 32, "KX_Eqn32", ENTR_A3(i).S, S_IN); });
  forEach(&F::threePhase, [&](int i) { Link(s, 33, "KX_Eqn33", ENTR_A3(i).SL1, SL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 34, "KX_Eqn34", ENTR_A3(i).SL2, SL2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 35, "KX_Eqn35", ENTR_A3(i).SV, SVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 36, "KX_Eqn36", ENTR_A3(i).RHOV, RHOVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 37, "KX_Eqn37", ENTR_A3(i).RHOL1, RHOL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 38, "KX_Eqn38", ENTR_A3(i).RHOL2, RHOL2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 39, "KX_Eqn39", ENTR_A3(i).MWV, MWVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 40, "KX_Eqn40", ENTR_A3(i).MWL1, MWL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 41, "KX_Eqn41", ENTR_A3(i).MWL2, MWL2A); });

  if (twoLiquids) {
    // The two liquids as one: the inlet entropy by the inlet share, the
    // throat properties by the throat share.
    s.Eq(42, "KX_Eqn42", SL0 - (BETA * SL10 + (Ex(1) - BETA) * SL20));
    static const char* const mixing[3] = {"KX_Eqn43", "KX_Eqn45", "KX_Eqn46"};
    MixTwoLiquids(s, 42, mixing, CallSite("KX_Eqn44"),
                  {LFA, LF1A, LF2A, BETAA, RHOLA, RHOL1A, RHOL2A, MWLA, MWL1A, MWL2A});
    s.Eq(42, "KX_Eqn47", SLA - (BETAA * SL1A + (Ex(1) - BETAA) * SL2A));
  }
  // A vapour-only inlet has no throat flash and no liquid: nothing here
  // gives its throat state or its liquid heat capacity, so the flowsheet
  // specifies them.

  const HeatCapacityState state{T, P, ComponentList, &ZMOMC, &SEGMENTS, &*SFLOWC, &SMOMC};
  const InletLiquids liquids{kClassName, oneLiquid, twoLiquids, plain,      polymer,    *X,
                             *X1,        *X2,       CP_L0_MOL,  CP_L0_MOL1, CP_L0_MOL2, BETA};

  // Vapour heat capacities (kJ/kmol/K) and the isentropic exponent.
  HeatCapacity<KXProc_PCP_MOL_VAP>(s, CallSite("VapHeatCapConP"), state, Y, CP_V);
  HeatCapacity<KXProc_PCV_MOL_VAP>(s, CallSite("VapHeatCapConV"), state, Y, CV_V);
  s.Eq(45, "KX_Eqn50", K - CP_V / CV_V);
  // Inlet liquid molar heat capacity as the valid phases call for it.
  LiquidHeatCapacities(s, 46, state, liquids);
  s.Eq(47, "InletLiqMassHeatCap", CP_L0 - CP_L0_MOL / MWL);

  // Specific volumes (m3/kg) and vapour mass and volume fractions at the
  // inlet and at the throat.
  s.Eq(48, "SpecificVolume_liq", Ex(-1.0) + V_L0 * RHOL * MWL);
  s.Eq(49, "SpecificVolume_vap", Ex(-1.0) + V_V0 * RHOV * MWV);
  s.Eq(50, "MassGasFraction", X0 - VF * MWV / MW);
  s.Eq(51, "InletVolumeFraction", E0 * (X0 * V_V0 + (Ex(1) - X0) * V_L0) - X0 * V_V0);
  s.Eq(52, "SpecificVolume_liq_a", Ex(-1.0) + V_LA * RHOLA * MWLA);
  s.Eq(53, "SpecificVolume_vap_a", Ex(-1.0) + V_VA * RHOVA * MWVA);
  s.Eq(54, "MassFraction_a", XA - VFA * MWVA / MW);

  // Polytropic exponent of the frozen mixture from the liquid's and the
  // vapour's mass heat capacities (kJ/kg/K): the vapour's molar capacity
  // divided by its molar weight.
  s.Eq(55, "n_calc", N * ((Ex(1) - XA) * CP_L0 / (CP_V / MWV) + XA / K) - ((Ex(1) - XA) * CP_L0 / (CP_V / MWV) + XA));
  // Vapour less liquid entropy per mass (kJ/kg/K).
  s.Eq(56, "KX_Eqn64", DS0 + (SL0 / MWL - SV0 / MWV));
  // Flow function; (1e-05 + DS0) / (1e-05 + DS0^2) stands for 1 / DS0.
  s.Eq(57, "psi_calc",
       PSI + (CP_V / MWV * ((Ex(1) / N - Ex(1) / K) * (Ex(1e-05) + DS0)) / (Ex(1e-05) + Sqr(DS0)) - Ex(1) / N));
  s.Eq(58, "eta_crit_calc1",
       Pow(ETA_CRIT, (Ex(-1.0) + K) / K) *
               (Ex(1) / Max(Ex(2) * (PSI * Sqr(EA)), Ex(1e-07)) + K / Max(Ex(-1.0) + K, Ex(1e-05))) -
           ((Ex(1) - E0) / (E0 + *EPS) * (Ex(1) - ETA_CRIT) + K / Max(Ex(-1.0) + K, Ex(1e-05))));
  s.Eq(59, "SpecificVolume_a", V_A - V_V0 * Pow(ETA_CRIT, Ex(-1) / K));
  s.Eq(60, "VolumeFraction_a", EA * (X0 * V_A + (Ex(1) - X0) * V_LA) - X0 * V_A);
  s.Eq(61, "eta_crit_calc2", ETA_CRIT - PA / P);
  s.Eq(62, "KX_Eqn70", P_CRIT - PA);
  s.Eq(63, "v2_bar_calc", V2_BAR - ((Ex(1) - X0) * V_L0 + X0 * V_V0 * Pow(ETA_A, Ex(-1) / K)));

  // Fluxes (kg/m2/s; P in bar, UCF3 Pa per bar) at the exit pressure ratio
  // and at the critical pressure.
  if (!HoldsFluxes(s.val(INITIALIZE))) {
    s.Eq(64, "Flux_calc",
         Sqr(G2) / *UCF3 -
             Ex(2) * P / Sqr(V2_BAR) *
                 ((Ex(1) - X0) * V_L0 * (Ex(1) - ETA_A) +
                  X0 * V_V0 * (K / Max(Ex(-1.0) + K, Ex(1e-05)) * (Ex(1) - Pow(ETA_A, (Ex(-1.0) + K) / K)))));
    s.Eq(64, "Critical_Flux_calc",
         Sqr(GC) / *UCF3 - P_CRIT / (Max(X0, Ex(0.0001)) * (V_VA / N - (V_VA - V_LA) * (Ex(1) / N - PSI))));
  }

  // Below the critical pressure ratio the flow is not critical.
  s.If(
      65, "LimitFlowBelowCritical", Lt(ETA_CRIT, ETA_A),
      [&] {
        s.Eq(65, "KX_Eqn74", FLUX - G2);
        s.Eq(65, "KX_Eqn75", +Ex(CRITICAL_FLOW));
      },
      [&] {
        s.Eq(65, "KX_Eqn76", FLUX - GC);
        s.Eq(65, "KX_Eqn77", Ex(-1.0) + CRITICAL_FLOW);
      });

  // The polymer reaches the throat flash; the liquid heat capacities of a
  // liquid that carries it. With "Vapor-Liquid" on true components the
  // two-phase flash does not exist and its links are left out.
  if (!polymer) return;
  if (oneLiquid) {
    if (1 <= s.val(KX_ENTR_A2_SET1)) {
      static const char* const labels[3] = {"KX_Eqn78", "KX_Eqn79", "KX_Eqn80"};
      LinkFlashPolymer(s, 66, labels, ENTR_A2(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
    }
  } else if (twoLiquids) {
    static const char* const labels[3] = {"KX_Eqn82", "KX_Eqn83", "KX_Eqn84"};
    LinkFlashPolymer(s, 66, labels, ENTR_A3(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
  }
  PolymerLiquidHeatCapacities(s, state, liquids);
}
