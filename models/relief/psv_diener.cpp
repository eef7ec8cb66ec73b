#include "models/relief/psv_diener.h"

#include "models/flashes/isentropic_flash.h"
#include "models/relief/fit_links.h"
#include "procedures/call_sites.h"
#include "procedures/relief_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_DIENER, Model, "PSV_DIENER")

namespace {

// The void fraction of a two-phase flow of quality x (Huq and Loth), with the
// phases' mass densities rhoL and rhoV (kg/m3):
// 1 - 2 (1 - x)^2 / (1 - 2 (x + EPS) + sqrt(1 + 4 x (1 - x) (rhoL / rhoV - 1))).
// As an equation: eta less that.
Ex VoidFraction(Ex eta, Ex x, Ex rhoL, Ex rhoV, Ex eps) {
  return eta + (Ex(-1.0) +
                Ex(2) * Sqr(Ex(1) - x) /
                    (Ex(1) - Ex(2) * (x + eps) + Sqrt(Ex(1) + Ex(4) * (x * (Ex(1) - x) * (Ex(-1.0) + rhoL / rhoV)))));
}

// The momentum specific volume (m3/kg) of a two-phase flow of quality x and
// void fraction eta: x^2 / (rhoV (eta + EPS)) + (1 - x)^2 / (rhoL (1 - eta + EPS)).
Ex MomentumVolume(Ex x, Ex eta, Ex rhoL, Ex rhoV, Ex eps) {
  return Sqr(x) / (rhoV * (eta + eps)) + Sqr(Ex(1) - x) / (rhoL * (Ex(1) - eta + eps));
}

// The contraction term 1 - (1 - sigma^0.25) (1 - sigma) of the area ratio.
Ex Contraction(Ex sigma) { return Ex(1) - (Ex(1) - Pow(sigma, Ex(0.25))) * (Ex(1) - sigma); }

}  // namespace

// Statements 1 to 8: the defaults of the linked globals.
void KX_PSV_DIENER::Assignments(Assigner& a) {
  a.IndexSets([&] {
    AssignFlashIndexSets(a, 9, IsentropicFlashCase(VALIDPHASES, RIVIDUVIV), KX_ENTR_A2_SET1, KX_ENTR_EA2_SET1,
                         KX_ENTR_A3_SET1);
  });
  a(12, GJ_TO_MJ, 1000.0);
  a(13, MJ_TO_J, 1000000.0);
  a(14, KJ_TO_J, 1000.0);
  // Each composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(15, (*Z)(c.v()), 1.0 / SetSize(components));
  a(16, SIGMA_STAR.LOWER(), 1e-6);
  a(17, SIGMA_STAR2.LOWER(), 1e-6);
  a(18, G2.LOWER(), 0);
  a(19, GC.LOWER(), 0);
  a(20, TA.UPPER(), (*T_MAX).v());
  a(21, TA.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();) a(22, (*GENVC)(c.v()), 0.0);
  a(23, RIVIDUVIV, "No");
  for (KX_StringSetIter c(components); c.Next();) a(24, (*ZIN)(c.v()), 1.0 / SetSize(components));
  AssignElectrolyteFlashOptions(a, 25, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_EA2);
  AssignFitOptions(a, 28, *this);
}

void KX_PSV_DIENER::Equations(EqnSink& s) {
  // Each flash statement builds its array's range afresh from the options.
  using F = IsentropicFlashCase;
  auto forEach = [&](bool F::*which, const std::function<void(int)>& statement) {
    for (KX_IntegerSetIter i(F::Range(F(s.Option(VALIDPHASES), s.Option(RIVIDUVIV)).*which)); i.Next();)
      statement(i.v());
  };

  // The throat state from the flash at the throat pressure and the inlet
  // entropy: two-phase on apparent components, electrolyte on true
  // components, or three-phase.
  forEach(&F::twoPhase, [&](int i) { Link(s, 1, "KX_Eqn1", ENTR_A2(i).T, TA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 2, "KX_Eqn2", ENTR_A2(i).P, PA); });
  forEach(&F::twoPhase, [&](int i) { LinkByComponent(s, 3, "KX_Eqn3", ENTR_A2(i), ENTR_A2(i).Z, *this, *Z); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 4, "KX_Eqn4", ENTR_A2(i).VF, VFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 5, "KX_Eqn5", ENTR_A2(i).LF, LFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 6, "KX_Eqn6", ENTR_A2(i).S, S_IN); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 7, "KX_Eqn7", ENTR_A2(i).RHOV, RHOVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 8, "KX_Eqn8", ENTR_A2(i).RHOL, RHOLA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 9, "KX_Eqn9", ENTR_A2(i).MWV, MWVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 10, "KX_Eqn10", ENTR_A2(i).MWL, MWLA); });

  forEach(&F::electrolyte, [&](int i) { Link(s, 11, "KX_Eqn11", ENTR_EA2(i).T, TA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 12, "KX_Eqn12", ENTR_EA2(i).P, PA); });
  forEach(&F::electrolyte, [&](int i) { LinkByComponent(s, 13, "KX_Eqn13", ENTR_EA2(i), ENTR_EA2(i).Z, *this, *Z); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 14, "KX_Eqn14", ENTR_EA2(i).VF, VFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 15, "KX_Eqn15", ENTR_EA2(i).LF, LFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 16, "KX_Eqn16", ENTR_EA2(i).S, S_IN); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 17, "KX_Eqn17", ENTR_EA2(i).RHOV, RHOVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 18, "KX_Eqn18", ENTR_EA2(i).RHOL, RHOLA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 19, "KX_Eqn19", ENTR_EA2(i).MWV, MWVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 20, "KX_Eqn20", ENTR_EA2(i).MWL, MWLA); });
  forEach(&F::electrolyte,
          [&](int i) { LinkByComponent(s, 21, "KX_Eqn21", ENTR_EA2(i), ENTR_EA2(i).GEN, *this, *GENVC); });

  forEach(&F::threePhase, [&](int i) { Link(s, 22, "KX_Eqn22", ENTR_A3(i).T, TA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 23, "KX_Eqn23", ENTR_A3(i).P, PA); });
  forEach(&F::threePhase, [&](int i) { LinkByComponent(s, 24, "KX_Eqn24", ENTR_A3(i), ENTR_A3(i).Z, *this, *Z); });
  forEach(&F::threePhase, [&](int i) { Link(s, 25, "KX_Eqn25", ENTR_A3(i).VF, VFA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 26, "KX_Eqn26", ENTR_A3(i).LF1, LF1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 27, "KX_Eqn27", ENTR_A3(i).LF2, LF2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 28, "KX_Eqn28", ENTR_A3(i).S, S_IN); });
  forEach(&F::threePhase, [&](int i) { Link(s, 29, "KX_Eqn29", ENTR_A3(i).RHOV, RHOVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 30, "KX_Eqn30", ENTR_A3(i).RHOL1, RHOL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 31, "KX_Eqn31", ENTR_A3(i).RHOL2, RHOL2A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 32, "KX_Eqn32", ENTR_A3(i).MWV, MWVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 33, "KX_Eqn33", ENTR_A3(i).MWL1, MWL1A); });
  forEach(&F::threePhase, [&](int i) { Link(s, 34, "KX_Eqn34", ENTR_A3(i).MWL2, MWL2A); });

  // The throat's two liquids as one: molar weight by the first liquid's
  // share, fractions summed, the share by the division procedure, the molar
  // density from the shares' molar volumes.
  if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
    s.Eq(35, "KX_Eqn35", MWLA - (BETAA * MWL1A + (Ex(1) - BETAA) * MWL2A));
    static const char* const mixing[2] = {"KX_Eqn36", "KX_Eqn38"};
    MixTwoLiquidDensities(s, 35, mixing, CallSite("KX_Eqn37"), {LFA, LF1A, LF2A, BETAA, RHOLA, RHOL1A, RHOL2A});
  }

  // The fit's results, its first pressure the inlet saturation pressure;
  // the inlet it flashes and the outlet it reaches.
  static const char* const results[4] = {"KX_Eqn39", "KX_Eqn40", "KX_Eqn41", "KX_Eqn42"};
  TakeFitResults(s, 36, results, *this, PSAT);
  static const char* const inlet[5] = {"KX_Eqn43", "KX_Eqn44", "KX_Eqn45", "KX_Eqn46", "KX_Eqn47"};
  TieFitInlet(s, 40, inlet, *this);
  s.Eq(41, "KX_Eqn48", Ex(FIT_SPECVOL.VFACTOR) - VFACTOR);
  static const char* const liquids[3] = {"KX_Eqn49", "KX_Eqn50", "KX_Eqn51"};
  TieFitLiquidFactors(s, 42, liquids, *this);
  s.Eq(43, "KX_Eqn52", Ex(FIT_SPECVOL.MW) - MW);
  s.Eq(44, "KX_Eqn53", Ex(FIT_SPECVOL.P) - P);
  s.Eq(45, "KX_Eqn54", Ex(FIT_SPECVOL.POUT) - POUT);

  // Diener's integral over the fitted specific volume: at the critical
  // state down to the outlet pressure (switch 1.0), and at the throat
  // pressure (switch 0.0). Each gives the flux (kg/m2/s), the throat
  // pressure and the throat's area ratio.
  auto integration = [&](const char* label, KX_VarParam& end, double critical, KX_VarParam& flux, KX_VarParam& throat,
                         KX_VarParam& areaRatio) {
    Procedure<KXProc_PDIENER_INTEGRATION>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P);
      a.Argument(PSAT);
      a.Argument(end);
      a.Argument(V_A);
      a.Argument(SIM_ALPHA);
      a.Argument(SIM_BETA);
      a.Argument(A0);
      a.Argument(C_DIENER);
      a.Argument(KV);
      a.Argument(critical);
      a.Argument(INTEGRATION_POINTS);
      a.Argument(flux);
      a.Argument(throat);
      a.Argument(areaRatio);
    });
  };
  integration("Critical_Flux_calc", POUT, 1.0, GC, PVC_CRIT, SIGMA_STAR_CRIT);
  integration("Flux_calc", PA, 0.0, G2, PVC, SIGMA_STAR2);

  // Qualities, void fractions and momentum specific volumes (m3/kg) at the
  // outlet and at the throat; the homogeneous specific volume at the throat.
  s.Eq(48, "KX_Eqn57", X0O - VFO * MWVO / MW);
  s.Eq(49, "KX_Eqn58", X0A - VFA * MWVA / MW);
  s.Eq(50, "KX_Eqn59", VoidFraction(ETA_OUT, X0O, RHOLO * MWLO, RHOVO * MWVO, *EPS));
  s.Eq(51, "KX_Eqn60", VoidFraction(ETA_VC, X0A, RHOLA * MWLA, RHOVA * MWVA, *EPS));
  s.Eq(52, "KX_Eqn61", V_OUT - MomentumVolume(X0O, ETA_OUT, RHOLO * MWLO, RHOVO * MWVO, *EPS));
  s.Eq(53, "KX_Eqn62", VHOM_VC - (LFA / RHOLA + VFA / RHOVA) / MW);
  s.Eq(54, "KX_Eqn63", V_VC - MomentumVolume(X0A, ETA_VC, RHOLA * MWLA, RHOVA * MWVA, *EPS));

  // The area ratio and the form resistance: from the integration and
  // Diener's correlation of the flow coefficient, or the given ratio and
  // none.
  if (s.Is(CONSTANTSIGMA, "No")) {
    s.Eq(55, "KX_Eqn64",
         ZETA_FORM - (Ex(1) / C_DIENER * Sqr(A0 * SIGMA_STAR / KV) + (Ex(-1.0) + Sqr(SIGMA_STAR)) +
                      Ex(2) * (SIGMA_STAR * (Ex(1) - SIGMA_STAR)) / Contraction(SIGMA_STAR)));
    s.Eq(55, "KX_Eqn65", SIGMA_STAR - SIGMA_STAR2);
  } else {
    s.Eq(55, "KX_Eqn66", +Ex(ZETA_FORM));
    s.Eq(55, "KX_Eqn67", SIGMA_STAR - AREA_RATIO);
  }

  // Pressure recovered from the throat to the outlet (bar): the momentum
  // balance of the expansion behind the throat less the form loss, both a
  // mass flux squared (kg2/m4/s2) times a specific volume (m3/kg), in Pa,
  // divided by UCF3 (Pa per bar).
  s.Eq(56, "KX_Eqn68",
       PVC +
           (Sqr(G2) / *UCF3 *
                (SIGMA_STAR * (V_VC - SIGMA_STAR * V_OUT) / Contraction(SIGMA_STAR) - Ex(0.5) * (ZETA_FORM * VHOM_VC)) -
            POUT));
  // Below two thirds of the critical throat pressure the outlet is critical.
  s.Eq(57, "KX_Eqn69", P_CRIT - Ex(0.6666666666666666) * PVC_CRIT);

  s.If(
      58, "LimitFlowBelowCritical", Lt(POUT, P_CRIT),
      [&] {
        s.Eq(58, "KX_Eqn70", FLUX - GC);
        s.Eq(58, "KX_Eqn71", Ex(-1.0) + CRITICAL_FLOW);
      },
      [&] {
        s.Eq(58, "KX_Eqn72", FLUX - G2);
        s.Eq(58, "KX_Eqn73", +Ex(CRITICAL_FLOW));
      });

  static const char* const polymer[9] = {"KX_Eqn74", "KX_Eqn75", "KX_Eqn76", "KX_Eqn77", "KX_Eqn78",
                                         "KX_Eqn79", "KX_Eqn80", "KX_Eqn81", "KX_Eqn82"};
  PassPolymer(s, 59, polymer, *this);
}
