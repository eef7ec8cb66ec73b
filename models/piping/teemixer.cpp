#include "models/piping/teemixer.h"

#include "models/piping/tee_common.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TEEMIXER, Model, "TEEMIXER")

int KX_TEEMIXER::DistributionPoints() {
  const bool sampled = Is(*DISTRIBUTION, "On") && (Is(POLYMER_IN_FEED, "Yes") || Is(POLYMER_IN_LEG, "Yes"));
  return sampled ? static_cast<int>((*NPTSMWD).v()) : 0;
}

KX_SetValue& KX_TEEMIXER::UnionFn245682504() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return tee::DistinctPoints(*this, result, DistributionPoints());
}

double KX_TEEMIXER::Sigma290742296() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::VolumeSum(s, *this); });
}
double KX_TEEMIXER::Sigma290743296() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::FractionSum(s, *this); });
}
double KX_TEEMIXER::Sigma291889400() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SiteSum(s, *this, "SZMOM"); });
}
double KX_TEEMIXER::Sigma291889720() {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SiteSum(s, *this, "SSMOM"); });
}
double KX_TEEMIXER::Sigma291889752(KX_StringSetIter& segment) {
  return kx::RunValue(*this, [&](EqnSink& s) { return tee::SegmentSiteSum(s, *this, segment.v()); });
}

// Statements 1 to 39 (the linked globals) come from the frame.
void KX_TEEMIXER::Assignments(Assigner& a) {
  // 40-48: one pair of property submodels for the valid phases; the
  // distribution points.
  a.IndexSets([&] {
    tee::PhaseIndexSets(a, *this, 40);
    a.IndexSet(48, KX_RARRAY_SET1, KX_IntSetValue(1, DistributionPoints()));
  });

  a(49, NS, 3);
  a(50, PDRIVEN.VALUE(), static_cast<bool>((*GLOBALPDRIVEN).v()));
  a(51, VALIDPHASES.VALUE(), "Vapor-Liquid");
  a(52, IN_F_AV, 0.0);
  a(53, IN_LEG_AV, 0.0);
  a(54, OUT_P_AVREV, 0.0);
  a(55, T.UPPER(), (*T_MAX).v());
  a(56, T.LOWER(), (*T_MIN).v());
  // 57-63: component volumes fixed, compositions even.
  tee::CompositionDefaults(a, *this, 57);
  // 64-69: the leg's diameter; 1.2 velocity heads while the leg's flow
  // enters the tee, 1.8 while it runs back out.
  tee::LegDefaults(a, *this, 64, 1.2, 1.8);
  a(70, P_DROPR.VALUE(), 0.0);
  a(71, P_DROPR.SPEC(), KX_FIXED);

  // 72-87: one way, the flows are nonnegative and the feeds' backward
  // streams are given where they are matched (79 is no statement).
  const bool reverseFlow = static_cast<bool>((*GLOBALRFLOW).v()) && static_cast<bool>(PDRIVEN.v());
  if (!reverseFlow) {
    a(72, IN_F.F.LOWER(), 0.0);
    a(73, IN_LEG.F.LOWER(), 0.0);
    tee::FixBackwardStream(a, *this, IN_F, {74, 75, 76, 77});
    tee::FixBackwardStream(a, *this, IN_LEG, {78, 80, 81, 82});
    a(83, OUT_P.F.LOWER(), 0.0);
    a(84, FMASS.LOWER(), 0.0);
    a(85, FOUT.LOWER(), 0.0);
    a(86, FVLSTD.LOWER(), 0.0);
    a(87, FVOL.LOWER(), 0.0);
  }

  // 88-115: polymer and catalyst sets, scales and distribution points.
  a(88, POLYMER_IN_FEED, "No");
  a(89, POLYMER_IN_LEG, "No");
  a(90, CATALYST_IN_FEED, "No");
  a(91, CATALYST_IN_LEG, "No");
  tee::PolymerSets(a, *this);
  tee::DistributionPoints(a, *this, DistributionPoints(), [this]() -> KX_SetValue& { return UnionFn245682504(); });

  // 116-135: each feed that carries polymer or catalyst is given the tee's sets.
  if (Is(POLYMER_IN_FEED, "Yes")) tee::PortPolymerSets(a, *this, 116, IN_F, false);
  if (Is(POLYMER_IN_LEG, "Yes")) tee::PortPolymerSets(a, *this, 123, IN_LEG, false);
  if (Is(CATALYST_IN_FEED, "Yes")) tee::FeedCatalystSets(a, *this, 130, IN_F);
  if (Is(CATALYST_IN_LEG, "Yes")) tee::FeedCatalystSets(a, *this, 133, IN_LEG);
  // 136-155: the product, and with polymer the product's property submodel.
  if (Is(POLYMER_IN_FEED, "No") && Is(POLYMER_IN_LEG, "No")) {
    if (Is(CATALYST_IN_FEED, "Yes") || Is(CATALYST_IN_LEG, "Yes")) tee::ProductCatalystSets(a, *this, 136, OUT_P);
  } else {
    tee::PortPolymerSets(a, *this, 139, OUT_P, true);
    tee::PolymerPhase(a, *this, 148, &KX_PolymerAttributes::POLYMERPROP);
  }
}
