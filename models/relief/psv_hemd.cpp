#include "models/relief/psv_hemd.h"

#include "models/flashes/isentropic_flash.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_HEMD, Model, "PSV_HEMD")

namespace {
// "Stage1" holds the two fluxes (an element of the set, case ignored).
bool HoldsFluxes(const char* initialize) { return initialize <= KX_StrSetValue("Stage1\""); }
}  // namespace

// Statements 1 to 4: the defaults of the linked globals.
void KX_PSV_HEMD::Assignments(Assigner& a) {
  a.IndexSets([&] {
    AssignFlashIndexSets(a, 5, IsentropicFlashCase(VALIDPHASES, RIVIDUVIV), KX_ENTR_A2_SET1, KX_ENTR_EA2_SET1,
                         KX_ENTR_A3_SET1);
  });
  a(8, GJ_TO_MJ, 1000.0);
  a(9, MJ_TO_J, 1000000.0);
  a(10, KJ_TO_J, 1000.0);
  a(11, T.UPPER(), (*T_MAX).v());
  a(12, T.LOWER(), (*T_MIN).v());
  // Each composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(13, (*Z)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(14, (*X)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(15, (*X1)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(16, (*X2)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(17, (*Y)(c.v()), 1.0 / SetSize(components));
  a(18, G2.LOWER(), 0);
  a(19, GC.LOWER(), 0);
  a(20, ETA_CRIT, 1.0);
  a(21, ETA_CRIT.LOWER(), 1e-4);
  a(22, TA.UPPER(), (*T_MAX).v());
  a(23, TA.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();) a(24, (*GENVC)(c.v()), 0.0);
  a(25, RIVIDUVIV, "No");
  AssignElectrolyteFlashOptions(a, 26, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_EA2);
  if (HoldsFluxes(INITIALIZE.v())) {
    a(29, G2.SPEC(), KX_FIXED);
    a(30, GC.SPEC(), KX_FIXED);
  } else {
    a(31, G2.SPEC(), KX_FREE);
    a(32, GC.SPEC(), KX_FREE);
  }
  a(33, POLYMERPROP, "No");
  AssignFlashPolymer(a, 34, POLYMERPROP, VALIDPHASES, SEGMENTS, ENTR_A2, KX_ENTR_A2_SET1, ENTR_A3);
}

void KX_PSV_HEMD::Equations(EqnSink& s) {
  const bool oneLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool twoLiquids = !oneLiquid && s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  using F = IsentropicFlashCase;
  // Each flash statement builds its array's range afresh from the options.
  auto forEach = [&](bool F::*which, const std::function<void(int)>& statement) {
    const F flash(s.Option(VALIDPHASES), s.Option(RIVIDUVIV));
    for (KX_IntegerSetIter i(F::Range(flash.*which)); i.Next();) statement(i.v());
  };

  // The reference state: the inlet fluid flashed to HEM_ETA times the inlet
  // pressure at the inlet entropy.
  s.Eq(1, "ReferencePressure", PA - P * HEM_ETA);
  forEach(&F::twoPhase, [&](int i) { Link(s, 2, "KX_Eqn2", ENTR_A2(i).T, TA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 3, "KX_Eqn3", ENTR_A2(i).P, PA); });
  forEach(&F::twoPhase, [&](int i) { LinkByComponent(s, 4, "KX_Eqn4", ENTR_A2(i), ENTR_A2(i).Z, *this, *Z); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 5, "KX_Eqn5", ENTR_A2(i).VF, VFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 6, "KX_Eqn6", ENTR_A2(i).LF, LFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 7, "KX_Eqn7", ENTR_A2(i).S, S_IN); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 8, "KX_Eqn8", ENTR_A2(i).RHOV, RHOVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 9, "KX_Eqn9", ENTR_A2(i).RHOL, RHOLA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 10, "KX_Eqn10", ENTR_A2(i).MWV, MWVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 11, "KX_Eqn11", ENTR_A2(i).MWL, MWLA); });

  forEach(&F::electrolyte, [&](int i) { Link(s, 12, "KX_Eqn12", ENTR_EA2(i).T, TA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 13, "KX_Eqn13", ENTR_EA2(i).P, PA); });
  forEach(&F::electrolyte, [&](int i) { LinkByComponent(s, 14, "KX_Eqn14", ENTR_EA2(i), ENTR_EA2(i).Z, *this, *Z); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 15, "KX_Eqn15", ENTR_EA2(i).VF, VFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 16, "KX_Eqn16", ENTR_EA2(i).LF, LFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 17, "KX_Eqn17", ENTR_EA2(i).S, S_IN); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 18, "KX_Eqn18", ENTR_EA2(i).RHOV, RHOVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 19, "KX_Eqn19", ENTR_EA2(i).RHOL, RHOLA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 20, "KX_Eqn20", ENTR_EA2(i).MWV, MWVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 21, "KX_Eqn21", ENTR_EA2(i).MWL, MWLA); });
  forEach(&F::electrolyte,
          [&](int i) { LinkByComponent(s, 22, "KX_Eqn22", ENTR_EA2(i), ENTR_EA2(i).GEN, *this, *GENVC); });

  forEach(&F::threePhase, [&](int i) { Link(s, 23, "KX_Eqn23", ENTR_A3(i).T, TA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 24, "KX_Eqn24", ENTR_A3(i).P, PA); });
  forEach(&F::threePhase, [&](int i) { LinkByComponent(s, 25, "KX_Eqn25", ENTR_A3(i), ENTR_A3(i).Z, *this, *Z); });
  forEach(&F::threePhase, [&](int i) { Link(s, 26, "KX_Eqn26", ENTR_A3(i).VF, VFA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 27, "KX_Eqn27", ENTR_A3(i).LF1, LF1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 28, "KX_Eqn28", ENTR_A3(i).LF2, LF2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 29, "KX_Eqn29", ENTR_A3(i).S, S_IN); });
  forEach(&F::threePhase, [&](int i) { Link(s, 30, "KX_Eqn30", ENTR_A3(i).RHOV, RHOVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 31, "KX_Eqn31", ENTR_A3(i).RHOL1, RHOL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 32, "KX_Eqn32", ENTR_A3(i).RHOL2, RHOL2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 33, "KX_Eqn33", ENTR_A3(i).MWV, MWVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 34, "KX_Eqn34", ENTR_A3(i).MWL1, MWL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 35, "KX_Eqn35", ENTR_A3(i).MWL2, MWL2A); });

  // Two liquids at the reference state as one.
  if (twoLiquids) {
    static const char* const mixing[3] = {"KX_Eqn36", "KX_Eqn38", "KX_Eqn39"};
    MixTwoLiquids(s, 36, mixing, CallSite("KX_Eqn37"),
                  {LFA, LF1A, LF2A, BETAA, RHOLA, RHOL1A, RHOL2A, MWLA, MWL1A, MWL2A});
  }

  // Mass specific volumes (m3/kg) of the phases and of the homogeneous
  // mixture at the inlet and at the reference state.
  s.Eq(37, "SpecificVolume_liq", Ex(-1.0) + V_L0 * RHOL * MWL);
  s.Eq(38, "SpecificVolume_vap", Ex(-1.0) + V_V0 * RHOV * MWV);
  s.Eq(39, "MassFraction", X0 - MWV * VF / (MWV * VF + MWL * LF));
  s.Eq(40, "SpecificVolume", V_0 - (X0 * V_V0 + (Ex(1) - X0) * V_L0));
  s.Eq(41, "SpecificVolume_liq_a", Ex(-1.0) + V_LA * RHOLA * MWLA);
  s.Eq(42, "SpecificVolume_vap_a", Ex(-1.0) + V_VA * RHOVA * MWVA);
  s.Eq(43, "MassFraction_a", XA - MWVA * VFA / (MWVA * VFA + MWLA * LFA));
  s.Eq(44, "SpecificVolume_a", V_A - (XA * V_VA + (Ex(1) - XA) * V_LA));
  // Omega from the two points: v / v0 = 1 + omega (1 / eta - 1).
  s.Eq(45, "HEM_a_calc", HEM_A1 * V_0 * Max(*EPS, Ex(1) - HEM_ETA) - (V_A - V_0) * HEM_ETA);
  s.Eq(46, "KX_Eqn49", HEM_A - Max(Ex(1e-05), HEM_A1));
  // The critical pressure ratio of the omega method.
  s.Eq(47, "eta_crit_calc",
       Sqr(ETA_CRIT * (Ex(1) + HEM_A * (Ex(1) - ETA_CRIT) / ETA_CRIT)) -
           Ex(-2) * (HEM_A * (HEM_A * Ln(ETA_CRIT) + (Ex(-1.0) + HEM_A) * (Ex(1) - ETA_CRIT))));
  s.Eq(48, "KX_Eqn51", P_CRIT - Max(Ex(1e-05), P * ETA_CRIT));
  // The fluxes (kg/m2/s; P in bar, UCF3 Pa per bar) at the exit pressure
  // ratio and at the critical one.
  if (!HoldsFluxes(s.val(INITIALIZE))) {
    s.Eq(49, "Flux_calc",
         Sqr(G2) * V_0 * Sqr(Ex(1) + HEM_A * (Ex(1) - ETA_A + *EPS) / ETA_A) / *UCF3 -
             Ex(-2) * (P * (HEM_A * Ln(ETA_A) + (Ex(-1.0) + HEM_A) * (Ex(1) - ETA_A))));
    s.Eq(49, "Critical_Flux_calc", Sqr(GC) * HEM_A * V_0 / *UCF3 - P * Sqr(ETA_CRIT));
  }
  // Below the critical pressure ratio the flow is not critical.
  s.If(
      50, "LimitFlowBelowCritical", Lt(ETA_CRIT, ETA_A),
      [&] {
        s.Eq(50, "KX_Eqn54", FLUX - G2);
        s.Eq(50, "KX_Eqn55", +Ex(CRITICAL_FLOW));
      },
      [&] {
        s.Eq(50, "KX_Eqn56", FLUX - GC);
        s.Eq(50, "KX_Eqn57", Ex(-1.0) + CRITICAL_FLOW);
      });
  // The polymer reaches the reference flash. With "Vapor-Liquid" on true
  // components the two-phase flash does not exist and nothing is sent.
  if (!s.Is(POLYMERPROP, "Yes")) return;
  if (oneLiquid) {
    if (!(1 <= s.val(KX_ENTR_A2_SET1))) return;
    static const char* const labels[3] = {"KX_Eqn58", "KX_Eqn59", "KX_Eqn60"};
    LinkFlashPolymer(s, 51, labels, ENTR_A2(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
  } else if (twoLiquids) {
    static const char* const labels[3] = {"KX_Eqn61", "KX_Eqn62", "KX_Eqn63"};
    LinkFlashPolymer(s, 51, labels, ENTR_A3(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
  }
}
