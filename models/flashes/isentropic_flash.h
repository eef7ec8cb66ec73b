// What the relief flow methods that flash their inlet fluid at a lower
// pressure and the inlet entropy share: the choice of the flash by the valid
// phases and the true-component option, the one-element flash arrays' index
// sets, the options the flash receives, and the equations that link the
// flash element's members to the method's own. The pipes that carry polymer
// link their flash elements' polymer attributes through the same helpers.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"

namespace kx {

// Which isentropic flash exists: "Vapor-Liquid" on apparent components the
// two-phase flash, on true components the electrolyte flash, and
// "Vapor-Liquid-Liquid" the three-phase flash whatever the true-component
// option holds; any other phases none. Texts compared ignoring case.
struct IsentropicFlashCase {
  bool twoPhase = false;     // KX_PROPS_FLASH2_ENTR
  bool electrolyte = false;  // KX_PROPS_EFLASH
  bool threePhase = false;   // KX_PROPS_FLASH3_ENTR

  IsentropicFlashCase(const OptionText& validPhases, const OptionText& trueComponents);
  // The range 1 to 1 of the array whose flash exists, 1 to 0 otherwise.
  static KX_IntSetValue Range(bool exists) { return KX_IntSetValue(1, exists ? 1 : 0); }
};

// The three internal index sets, in the statements first, first + 1 and
// first + 2.
void AssignFlashIndexSets(Assigner& a, int first, const IsentropicFlashCase& flash, KX_INTEGERSET& twoPhase,
                          KX_INTEGERSET& electrolyte, KX_INTEGERSET& threePhase);

// The electrolyte flash's valid phases, chemistry name and true-component
// option (statements first to first + 2), each for every element of its
// range, the range built afresh for each statement.
void AssignElectrolyteFlashOptions(Assigner& a, int first, KX_STRINGPARAMETER& validPhases,
                                   KX_STRINGPARAMETER& trueComponents, KX_STRINGPARAMETER& chemistryName,
                                   KX_ARRAY_I<KX_PROPS_EFLASH>& flash);

// The polymer switch "yes" and the segment set given to the flash that
// carries the polymer: the two-phase flash with "Vapor-Liquid" (statements
// twoPhaseFirst and the next), the three-phase flash with
// "Vapor-Liquid-Liquid" (threePhaseFirst and the next). With "Vapor-Liquid"
// on true components the two-phase flash does not exist, and the two
// statements that would address it are left out.
void AssignFlashPolymer(Assigner& a, int twoPhaseFirst, int threePhaseFirst, KX_STRINGPARAMETER& polymer,
                        KX_STRINGPARAMETER& validPhases, KX_STRINGSET& segments,
                        KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>& twoPhase, KX_INTEGERSET& twoPhaseSet,
                        KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>& threePhase);
// The same, numbered first to first + 3.
inline void AssignFlashPolymer(Assigner& a, int first, KX_STRINGPARAMETER& polymer, KX_STRINGPARAMETER& validPhases,
                               KX_STRINGSET& segments, KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>& twoPhase,
                               KX_INTEGERSET& twoPhaseSet, KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>& threePhase) {
  AssignFlashPolymer(a, first, first + 2, polymer, validPhases, segments, twoPhase, twoPhaseSet, threePhase);
}

// One link of a flash element's member to the method's: flash member less
// the method's member.
inline void Link(EqnSink& s, int g, const char* label, KX_VarParam& flash, KX_VarParam& own) {
  s.Eq(g, label, Ex(flash) - own);
}

// A per-component link, one equation for each component of the element's
// component list that the method's list holds too.
template <class FlashArray, class OwnArray>
void LinkByComponent(EqnSink& s, int g, const char* label, KX_GENERICMODEL& element, FlashArray& flash,
                     KX_GENERICMODEL& method, OwnArray& own) {
  KX_StrSetValue common(s.val(static_cast<KX_STRINGSET&>(*element.ComponentList)));
  common *= s.val(static_cast<KX_STRINGSET&>(*method.ComponentList));
  for (KX_StringSetIter c(common); c.Next();) s.Eq(g, label, Ex(flash(c.v())) - own(c.v()));
}

// Polymer links, all in group g: the target's zeroth moment, its segment
// amounts for each segment it shares with the source, its first moment.
template <class TargetFlows, class OwnFlows>
void LinkPolymer(EqnSink& s, int g, const char* const labels[3], KX_VarParam& zmom, KX_STRINGSET& segments,
                 TargetFlows& sflow, KX_VarParam& smom, KX_VarParam& ownZmom, KX_STRINGSET& ownSegments,
                 OwnFlows& ownSflow, KX_VarParam& ownSmom) {
  s.Eq(g, labels[0], Ex(zmom) - ownZmom);
  KX_StrSetValue common(s.val(segments));
  common *= s.val(ownSegments);
  for (KX_StringSetIter i(common); i.Next();) s.Eq(g, labels[1], Ex(sflow(i.v())) - ownSflow(i.v()));
  s.Eq(g, labels[2], Ex(smom) - ownSmom);
}

// The names under which a type reaches a property submodel's polymer
// attributes: ZMOM, SFLOW and SMOM, or ZMOMC, SFLOWC and SMOMC (its
// segments SEGMENTS either way).
enum class SubmodelPolymerNames { ZMOM, ZMOMC };

// The polymer links of the flash that carries the polymer, all in group g.
template <class Flash>
void LinkFlashPolymer(EqnSink& s, int g, const char* const labels[3], Flash& flash, KX_VarParam& zmom,
                      KX_STRINGSET& segments, KX_ARRAY_S<KX_SEG_MASS>& sflow, KX_VarParam& smom,
                      SubmodelPolymerNames names = SubmodelPolymerNames::ZMOM) {
  KX_PolymerAttributes& a = flash.POLY;
  if (names == SubmodelPolymerNames::ZMOMC)
    LinkPolymer(s, g, labels, a.ZMOMC, a.SEGMENTS, a.SFLOWC, a.SMOMC, zmom, segments, sflow, smom);
  else
    LinkPolymer(s, g, labels, a.ZMOM, a.SEGMENTS, a.SFLOW, a.SMOM, zmom, segments, sflow, smom);
}

// The two liquids of a three-phase flash as one liquid, all in group g:
// LF = LF1 + LF2, the first liquid's share BETA = LF1 / LF by the division
// procedure, the molar density from the shares' specific volumes (the two
// equations' labels in that order; the division is named by its call site).
struct TwoLiquidDensities {
  KX_VarParam &LF, &LF1, &LF2, &BETA, &RHOL, &RHOL1, &RHOL2;
};
void MixTwoLiquidDensities(EqnSink& s, int g, const char* const labels[2], const CallSiteName& division,
                           const TwoLiquidDensities& liquids);

// The same, with the molar weight by the shares after them:
// LF = LF1 + LF2, the first liquid's share BETA = LF1 / LF by the division
// procedure, the molar density from the shares' specific volumes and the
// molar weight by the shares (the three equations' labels in that order;
// the division is named by its call site).
struct TwoLiquids {
  KX_VarParam &LF, &LF1, &LF2, &BETA, &RHOL, &RHOL1, &RHOL2, &MWL, &MWL1, &MWL2;
};
void MixTwoLiquids(EqnSink& s, int g, const char* const labels[3], const CallSiteName& division,
                   const TwoLiquids& liquids);

}  // namespace kx
