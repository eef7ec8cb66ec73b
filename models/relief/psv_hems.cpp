#include "models/relief/psv_hems.h"

#include "models/flashes/isentropic_flash.h"
#include "models/relief/fit_links.h"
#include "procedures/call_sites.h"
#include "procedures/relief_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_HEMS, Model, "PSV_HEMS")

// Statements 1 to 8: the defaults of the linked globals.
void KX_PSV_HEMS::Assignments(Assigner& a) {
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
  a(16, G2.LOWER(), 0);
  a(17, GC.LOWER(), 0);
  a(18, TA.UPPER(), (*T_MAX).v());
  a(19, TA.LOWER(), (*T_MIN).v());
  a(20, RIVIDUVIV, "No");
  for (KX_StringSetIter c(components); c.Next();) a(21, (*GENVC)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(22, (*ZIN)(c.v()), 1.0 / SetSize(components));
  AssignElectrolyteFlashOptions(a, 23, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_EA2);
  AssignFitOptions(a, 26, *this);
}

void KX_PSV_HEMS::Equations(EqnSink& s) {
  // Each flash statement builds its array's range afresh from the options.
  using F = IsentropicFlashCase;
  auto forEach = [&](bool F::*which, const std::function<void(int)>& statement) {
    for (KX_IntegerSetIter i(F::Range(F(s.Option(VALIDPHASES), s.Option(RIVIDUVIV)).*which)); i.Next();)
      statement(i.v());
  };

  // The vena contracta state from the flash at its pressure and the inlet
  // entropy: two-phase on apparent components, electrolyte on true
  // components, or three-phase.
  forEach(&F::twoPhase, [&](int i) { Link(s, 1, "KX_Eqn1", ENTR_A2(i).T, TA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 2, "KX_Eqn2", ENTR_A2(i).P, PVC); });
  forEach(&F::twoPhase, [&](int i) { LinkByComponent(s, 3, "KX_Eqn3", ENTR_A2(i), ENTR_A2(i).Z, *this, *Z); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 4, "KX_Eqn4", ENTR_A2(i).VF, VFA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 5, "KX_Eqn5", ENTR_A2(i).MWV, MWVA); });
  forEach(&F::twoPhase, [&](int i) { Link(s, 6, "KX_Eqn6", ENTR_A2(i).S, S_IN); });

  forEach(&F::electrolyte, [&](int i) { Link(s, 7, "KX_Eqn7", ENTR_EA2(i).T, TA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 8, "KX_Eqn8", ENTR_EA2(i).P, PVC); });
  forEach(&F::electrolyte, [&](int i) { LinkByComponent(s, 9, "KX_Eqn9", ENTR_EA2(i), ENTR_EA2(i).Z, *this, *Z); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 10, "KX_Eqn10", ENTR_EA2(i).VF, VFA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 11, "KX_Eqn11", ENTR_EA2(i).MWV, MWVA); });
  forEach(&F::electrolyte, [&](int i) { Link(s, 12, "KX_Eqn12", ENTR_EA2(i).S, S_IN); });
  forEach(&F::electrolyte,
          [&](int i) { LinkByComponent(s, 13, "KX_Eqn13", ENTR_EA2(i), ENTR_EA2(i).GEN, *this, *GENVC); });

  forEach(&F::threePhase, [&](int i) { Link(s, 14, "KX_Eqn14", ENTR_A3(i).T, TA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 15, "KX_Eqn15", ENTR_A3(i).P, PVC); });
  forEach(&F::threePhase, [&](int i) { LinkByComponent(s, 16, "KX_Eqn16", ENTR_A3(i), ENTR_A3(i).Z, *this, *Z); });
  forEach(&F::threePhase, [&](int i) { Link(s, 17, "KX_Eqn17", ENTR_A3(i).VF, VFA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 18, "KX_Eqn18", ENTR_A3(i).MWV, MWVA); });
  forEach(&F::threePhase, [&](int i) { Link(s, 19, "KX_Eqn19", ENTR_A3(i).S, S_IN); });

  // The fit's results; the inlet it flashes and the outlet it reaches.
  static const char* const results[4] = {"KX_Eqn20", "KX_Eqn21", "KX_Eqn22", "KX_Eqn23"};
  TakeFitResults(s, 20, results, *this, P1);
  static const char* const inlet[5] = {"KX_Eqn24", "KX_Eqn25", "KX_Eqn26", "KX_Eqn27", "KX_Eqn28"};
  TieFitInlet(s, 24, inlet, *this);
  s.Eq(25, "KX_Eqn29", Ex(FIT_SPECVOL.VFACTOR) - VFACTOR);
  s.Eq(26, "KX_Eqn30", Ex(FIT_SPECVOL.MW) - MW);
  s.Eq(27, "KX_Eqn31", Ex(FIT_SPECVOL.P) - P);
  s.Eq(28, "KX_Eqn32", Ex(FIT_SPECVOL.POUT) - POUT);
  static const char* const liquids[3] = {"KX_Eqn33", "KX_Eqn34", "KX_Eqn35"};
  TieFitLiquidFactors(s, 29, liquids, *this);

  // The homogeneous-equilibrium flux (kg/m2/s) over the fitted specific
  // volume from the inlet towards the outlet, the vena contracta pressure
  // and the critical-flow flag.
  Procedure<KXProc_PSIMPSON_INTEGRATION>(s, CallSite("simp_int_call"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(P);
    a.Argument(P1);
    a.Argument(POUT);
    a.Argument(V_A);
    a.Argument(SIM_ALPHA);
    a.Argument(SIM_BETA);
    a.Argument(INTEGRATION_POINTS);
    a.Argument(FLUX);
    a.Argument(PVC);
    a.Argument(CRITICAL_FLOW);
  });
  // The vena contracta quality: vapour mole fraction by the molar weights.
  s.Eq(31, "KX_Eqn37", X0A - VFA * MWVA / MW);

  static const char* const polymer[9] = {"KX_Eqn38", "KX_Eqn39", "KX_Eqn40", "KX_Eqn41", "KX_Eqn42",
                                         "KX_Eqn43", "KX_Eqn44", "KX_Eqn45", "KX_Eqn46"};
  PassPolymer(s, 32, polymer, *this);
}
