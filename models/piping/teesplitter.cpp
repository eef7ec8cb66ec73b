#include "models/piping/teesplitter.h"

#include "models/piping/tee_common.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TEESPLITTER, Model, "TEESPLITTER")

using tee::kSplitterOutlets;

int KX_TEESPLITTER::DistributionPoints() {
  const bool sampled = Is(*DISTRIBUTION, "On") && Is(POLYMER_IN_FEED, "Yes");
  return sampled ? static_cast<int>((*NPTSMWD).v()) : 0;
}

KX_SetValue& KX_TEESPLITTER::UnionFn246170408() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return tee::DistinctPoints(*this, result, DistributionPoints());
}

double KX_TEESPLITTER::Sigma291796152() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::FractionSum(s, *this); });
}
double KX_TEESPLITTER::Sigma291796552() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::VolumeSum(s, *this); });
}
double KX_TEESPLITTER::Sigma291797152() { return Sigma291796552(); }
double KX_TEESPLITTER::Sigma291797592() { return Sigma291796152(); }
double KX_TEESPLITTER::Sigma291842520() { return SplitSum().Eval(); }
double KX_TEESPLITTER::Sigma291842712() { return Sigma291842520(); }
double KX_TEESPLITTER::Sigma291843384() { return Sigma291842520(); }
double KX_TEESPLITTER::Sigma291867992(KX_StringSetIter& segment) {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SegmentSiteSum(s, *this, segment.v()); });
}
double KX_TEESPLITTER::Sigma291868280() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SiteSum(s, *this, "SZMOM"); });
}
double KX_TEESPLITTER::Sigma291868312() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SiteSum(s, *this, "SSMOM"); });
}

// Statements 1 to 39 (the linked globals) come from the frame.
void KX_TEESPLITTER::Assignments(Assigner& a) {
  // 40-54: both outlets in the flow arrays; one pair of property submodels
  // for the valid phases; the distribution points.
  a.IndexSets([&] {
    int statement = 40;
    for (KX_STRINGSET* set :
         {&KX_FMASS_SET1, &KX_FOUT_SET1, &KX_FVLSTD_SET1, &KX_FVOL_SET1, &KX_SF_SET1, &KX_RHOML_STD_SET1})
      a.IndexSet(statement++, *set, KX_StrSetValue(kSplitterOutlets));
    tee::PhaseIndexSets(a, *this, 46);
    a.IndexSet(54, KX_RARRAY_SET1, KX_IntSetValue(1, DistributionPoints()));
  });

  a(55, NS, 3);
  a(56, PDRIVEN.VALUE(), static_cast<bool>((*GLOBALPDRIVEN).v()));
  a(57, VALIDPHASES.VALUE(), "Vapor-Liquid");
  a(58, IN_F_AV, 0.0);
  a(59, OUT_P_AVREV, 0.0);
  a(60, OUT_LEG_AVREV, 0.0);
  a(61, T.UPPER(), (*T_MAX).v());
  a(62, T.LOWER(), (*T_MIN).v());
  // 63-69: component volumes fixed, compositions even.
  tee::CompositionDefaults(a, *this, 63);
  // 70-75: leg diameter and the velocity heads forward and reverse.
  tee::LegDefaults(a, *this, 70, 1.8, 1.2);

  // 76-86: without reverse flow the flows are nonnegative and the feed's
  // backward stream is given where it is matched.
  const bool reverseFlow = static_cast<bool>((*GLOBALRFLOW).v()) && static_cast<bool>(PDRIVEN.v());
  const KX_StrSetValue outlets(kSplitterOutlets);
  if (!reverseFlow) {
    a(76, IN_F.F.LOWER(), 0.0);
    tee::FixBackwardStream(a, *this, IN_F, {77, 78, 79, 80});
    for (KX_StringSetIter s(outlets); s.Next();) {
      a(81, (*FMASS)(s.v()).LOWER(), 0.0);
      a(82, (*FOUT)(s.v()).LOWER(), 0.0);
      a(83, (*FVLSTD)(s.v()).LOWER(), 0.0);
      a(84, (*FVOL)(s.v()).LOWER(), 0.0);
    }
    a(85, OUT_P.F.LOWER(), 0.0);
    a(86, OUT_LEG.F.LOWER(), 0.0);
  }
  // 87-89: a flow-driven tee is given its leg split.
  if (!PDRIVEN.v()) {
    a(87, (*SF)("LEG").SPEC(), KX_FIXED);
    a(88, (*SF)("PRODUCT").SPEC(), KX_FREE);
  } else {
    for (KX_StringSetIter s(outlets); s.Next();) a(89, (*SF)(s.v()).SPEC(), KX_FREE);
  }

  // 90-111: polymer and catalyst sets from the component list's options.
  a(90, POLYMER_IN_FEED, "No");
  a(91, CATALYST_IN_FEED, "No");
  tee::PolymerSets(a, *this);
  // 112-115: the distribution points, each once, with W free to -1.
  tee::DistributionPoints(a, *this, DistributionPoints(), [this]() -> KX_SetValue& { return UnionFn246170408(); });

  // 116-149: the ports' polymer sets are the tee's.
  if (Is(POLYMER_IN_FEED, "Yes")) tee::PortPolymerSets(a, *this, 116, IN_F, false);
  if (Is(CATALYST_IN_FEED, "Yes")) tee::FeedCatalystSets(a, *this, 123, IN_F);
  if (Is(POLYMER_IN_FEED, "No")) {
    if (Is(CATALYST_IN_FEED, "Yes")) {
      tee::ProductCatalystSets(a, *this, 126, OUT_P);
      tee::ProductCatalystSets(a, *this, 129, OUT_LEG);
    }
  } else {
    tee::PortPolymerSets(a, *this, 132, OUT_P, true);
    tee::PortPolymerSets(a, *this, 141, OUT_LEG, true);
    // 150-157: the straight line's property submodel carries the polymer.
    tee::PolymerPhase(a, *this, 150, &KX_PolymerAttributes::POLYMERS);
  }
}
