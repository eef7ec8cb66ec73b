/*
 * Picks which of three property flashes a model uses and writes the statements and equations that
 * go with that choice. The valid phases and the true-component option select at most one case, and
 * that case drives the index sets that size the three submodel arrays. The settings written to an
 * array's first element therefore rely on its set holding 1. The two mixing routines at the end
 * are independent of this and combine two liquids into one liquid's properties.
 */
#include "models/flashes/isentropic_flash.h"

#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

namespace kx {

IsentropicFlashCase::IsentropicFlashCase(const OptionText& validPhases, const OptionText& trueComponents) {
  const bool oneLiquid = Is(validPhases, "Vapor-Liquid");
  // The true-component option matters for one liquid only. Vapor-Liquid with neither "Yes" nor
  // "No", like any other phase text, leaves all three flags false.
  twoPhase = oneLiquid && Is(trueComponents, "No");
  electrolyte = oneLiquid && Is(trueComponents, "Yes");
  threePhase = Is(validPhases, "Vapor-Liquid-Liquid");
}

void AssignFlashIndexSets(Assigner& a, int first, const IsentropicFlashCase& flash, KX_INTEGERSET& twoPhase,
                          KX_INTEGERSET& electrolyte, KX_INTEGERSET& threePhase) {
  a.IndexSet(first, twoPhase, IsentropicFlashCase::Range(flash.twoPhase));
  a.IndexSet(first + 1, electrolyte, IsentropicFlashCase::Range(flash.electrolyte));
  a.IndexSet(first + 2, threePhase, IsentropicFlashCase::Range(flash.threePhase));
}

void AssignElectrolyteFlashOptions(Assigner& a, int first, KX_STRINGPARAMETER& validPhases,
                                   KX_STRINGPARAMETER& trueComponents, KX_STRINGPARAMETER& chemistryName,
                                   KX_ARRAY_I<KX_PROPS_EFLASH>& flash) {
  // Worked out afresh for each loop from the options themselves, not from the index set.
  auto range = [&] { return IsentropicFlashCase::Range(IsentropicFlashCase(validPhases, trueComponents).electrolyte); };
  for (KX_IntegerSetIter i(range()); i.Next();) a(first, flash(i.v()).VALIDPHASES, validPhases.v());
  for (KX_IntegerSetIter i(range()); i.Next();) a(first + 1, flash(i.v()).CHEMID, chemistryName.v());
  for (KX_IntegerSetIter i(range()); i.Next();) a(first + 2, flash(i.v()).RIVIDUVIV, "Yes");
}

void AssignFlashPolymer(Assigner& a, int twoPhaseFirst, int threePhaseFirst, KX_STRINGPARAMETER& polymer,
                        KX_STRINGPARAMETER& validPhases, KX_STRINGSET& segments,
                        KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>& twoPhase, KX_INTEGERSET& twoPhaseSet,
                        KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>& threePhase) {
  if (!Is(polymer, "Yes")) return;
  if (Is(validPhases, "Vapor-Liquid")) {
    // The phases alone do not tell the two Vapor-Liquid cases apart, so the set decides.
    if (!(1 <= twoPhaseSet.v())) return;  // on true components: no two-phase flash
    a(twoPhaseFirst, twoPhase(1).POLY.POLYMERPROP, "yes");
    a(twoPhaseFirst + 1, twoPhase(1).POLY.SEGMENTS, segments.v());
  } else if (Is(validPhases, "Vapor-Liquid-Liquid")) {
    a(threePhaseFirst, threePhase(1).POLY.POLYMERPROP, "yes");
    a(threePhaseFirst + 1, threePhase(1).POLY.SEGMENTS, segments.v());
  }
}

void MixTwoLiquidDensities(EqnSink& s, int g, const char* const labels[2], const CallSiteName& division,
                           const TwoLiquidDensities& l) {
  s.Eq(g, labels[0], Ex(l.LF) - (Ex(l.LF1) + l.LF2));
  Procedure<KXProc_PDIVIDE>(s, division, [&](KX_DynamicProcExtensions& a) {
    a.Argument(l.LF1);
    a.Argument(l.LF);
    a.Argument(l.BETA);
  });
  // Volumes add per mole: with LF1 = 1 and LF = 4, BETA is 0.25, and densities 10 and 20 give 1 /
  // (0.025 + 0.0375) = 16.
  s.Eq(g, labels[1], Ex(1.0) - Ex(l.RHOL) * (Ex(l.BETA) / l.RHOL1 + (Ex(1) - l.BETA) / l.RHOL2));
}

void MixTwoLiquids(EqnSink& s, int g, const char* const labels[3], const CallSiteName& division, const TwoLiquids& l) {
  // Takes the first two labels; the third is for the molar weight, a plain mole-weighted mean.
  MixTwoLiquidDensities(s, g, labels, division, {l.LF, l.LF1, l.LF2, l.BETA, l.RHOL, l.RHOL1, l.RHOL2});
  s.Eq(g, labels[2], Ex(l.MWL) - (Ex(l.BETA) * l.MWL1 + (Ex(1) - l.BETA) * l.MWL2));
}

}  // namespace kx
