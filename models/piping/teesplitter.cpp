#include "models/piping/teesplitter.h"

#include <cmath>

#include "models/piping/stream_links.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TEESPLITTER, Model, "TEESPLITTER")

namespace {

// The two outlets, as the index sets of the flow and split arrays hold them.
constexpr const char* kOutlets = "leg\"product\"";

}  // namespace

int KX_TEESPLITTER::DistributionPoints() {
  const bool sampled = Is(*DISTRIBUTION, "On") && Is(POLYMER_IN_FEED, "Yes");
  return sampled ? static_cast<int>((*NPTSMWD).v()) : 0;
}

KX_SetValue& KX_TEESPLITTER::UnionFn246170408() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  UnionAcc acc(result);
  const int n = DistributionPoints();
  for (int k = 1; k <= n; ++k) acc.Add(KX_SetValue(static_cast<int>((*RARRAY)(k).v())));
  return acc.Result();
}

double KX_TEESPLITTER::Sigma291796152() {
  SigmaAcc acc;
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();) acc.Add((*Z)(c.v()).v());
  return acc.Result();
}
double KX_TEESPLITTER::Sigma291796552() {
  SigmaAcc acc;
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();)
    acc.Add((*Z)(c.v()).v() * (*VLSTDC)(c.v()).v());
  return acc.Result();
}
double KX_TEESPLITTER::Sigma291797152() { return Sigma291796552(); }
double KX_TEESPLITTER::Sigma291797592() { return Sigma291796152(); }
double KX_TEESPLITTER::Sigma291842520() {
  SigmaAcc acc;
  const KX_StrSetValue outlets(kOutlets);
  for (KX_StringSetIter o(outlets); o.Next();) acc.Add((*SF)(o.v()).v());
  return acc.Result();
}
double KX_TEESPLITTER::Sigma291842712() { return Sigma291842520(); }
double KX_TEESPLITTER::Sigma291843384() { return Sigma291842520(); }
double KX_TEESPLITTER::Sigma291867992(KX_StringSetIter& segment) {
  SigmaAcc acc;
  for (KX_IntegerSetIter j(SITES.v()); j.Next();) acc.Add((*POLSITESEG_IN)(segment.v(), j.v(), "SSFLOW").v());
  return acc.Result();
}
double KX_TEESPLITTER::Sigma291868280() {
  SigmaAcc acc;
  for (KX_IntegerSetIter j(SITES.v()); j.Next();) acc.Add((*POLSITE_IN)(j.v(), "SZMOM").v());
  return acc.Result();
}
double KX_TEESPLITTER::Sigma291868312() {
  SigmaAcc acc;
  for (KX_IntegerSetIter j(SITES.v()); j.Next();) acc.Add((*POLSITE_IN)(j.v(), "SSMOM").v());
  return acc.Result();
}

// Statements 1 to 39 (the linked globals) come from the frame.
void KX_TEESPLITTER::Assignments(Assigner& a) {
  // 40-54: both outlets in the flow arrays; one pair of property submodels
  // for the valid phases; the distribution points.
  a.IndexSets([&] {
    int statement = 40;
    for (KX_STRINGSET* set :
         {&KX_FMASS_SET1, &KX_FOUT_SET1, &KX_FVLSTD_SET1, &KX_FVOL_SET1, &KX_SF_SET1, &KX_RHOML_STD_SET1})
      a.IndexSet(statement++, *set, KX_StrSetValue(kOutlets));
    auto phase = [&](const char* phases) { return KX_IntSetValue(1, Is(VALIDPHASES, phases) ? 1 : 0); };
    a.IndexSet(46, KX_PVAP_SET1, phase("Vapor-Only"));
    a.IndexSet(47, KX_PLIQ_SET1, phase("Liquid-Only"));
    a.IndexSet(48, KX_PFLASH2_SET1, phase("Vapor-Liquid"));
    a.IndexSet(49, KX_PFLASH3_SET1, phase("Vapor-Liquid-Liquid"));
    a.IndexSet(50, KX_PVAPLEG_SET1, phase("Vapor-Only"));
    a.IndexSet(51, KX_PLIQLEG_SET1, phase("Liquid-Only"));
    a.IndexSet(52, KX_PFLASH2LEG_SET1, phase("Vapor-Liquid"));
    a.IndexSet(53, KX_PFLASH3LEG_SET1, phase("Vapor-Liquid-Liquid"));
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
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(63, (*VLSTDC)(c.v()).SPEC(), KX_FIXED);
  int statement = 64;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&X, &X1, &X2, &Y, &Z, &Z_IN}) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  // 70-75: leg diameter and the velocity heads forward and reverse.
  a(70, DIAM.SPEC(), KX_FIXED);
  a(71, DIAM.VALUE(), 0.1);
  a(72, KHEAD.SPEC(), KX_FIXED);
  a(73, KHEAD.VALUE(), 1.8);
  a(74, KHEADREV.SPEC(), KX_FIXED);
  a(75, KHEADREV.VALUE(), 1.2);

  // 76-86: without reverse flow the flows are nonnegative and the feed's
  // backward stream is given where it is matched.
  const bool reverseFlow = static_cast<bool>((*GLOBALRFLOW).v()) && static_cast<bool>(PDRIVEN.v());
  const KX_StrSetValue outlets(kOutlets);
  if (!reverseFlow) {
    a(76, IN_F.F.LOWER(), 0);
    if (IN_F.TREV.ISMATCHED().v()) a(77, IN_F.TREV.SPEC(), KX_FIXED);
    if (IN_F.HREV.ISMATCHED().v()) a(78, IN_F.HREV.SPEC(), KX_FIXED);
    if (IN_F.AVREV.ISMATCHED().v()) a(79, IN_F.AVREV.SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      if (IN_F.ZREV(c.v()).ISMATCHED().v()) a(80, IN_F.ZREV(c.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter s(outlets); s.Next();) {
      a(81, (*FMASS)(s.v()).LOWER(), 0);
      a(82, (*FOUT)(s.v()).LOWER(), 0);
      a(83, (*FVLSTD)(s.v()).LOWER(), 0);
      a(84, (*FVOL)(s.v()).LOWER(), 0);
    }
    a(85, OUT_P.F.LOWER(), 0);
    a(86, OUT_LEG.F.LOWER(), 0);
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
  KX_ComponentListOptionArray& options = *ComponentList;
  a(92, POLYMER, options("POLYMER").v());
  a(93, CATALYST, options("CATALYST").v());
  a(94, SEGMENTS, options("SEGMENTS").v());
  a(95, NSITES, IntegerValue(options("SITES").v()));
  a(96, SITES, KX_IntSetValue(1, static_cast<int>(NSITES.v())));
  a(97, POLYATTSEL, options("POLY-ATT").v());
  a(98, CATATTSEL, options("CATA-ATT").v());
  a(99, ATTS, Common(POLYATTSEL.v(), (*ATTSET).v()));
  a(100, SEGATTS, Common(POLYATTSEL.v(), (*SEGATTSET).v()));
  a(101, SITEATTS, Common(POLYATTSEL.v(), (*SITEATTSET).v()));
  a(102, SITESEGATTS, Common(POLYATTSEL.v(), (*SITESEGATTSET).v()));
  a(103, CATATTS, Common(CATATTSEL.v(), (*CATATTSET).v()));
  a(104, CATSITEATTS, Common(CATATTSEL.v(), (*CATSITEATTSET).v()));
  a(105, POLSCALESET, Common(KX_StrSetValue("SFLOW\"SMOM\"SSFLOW\"SSMOM\"SZMOM\"ZMOM\""), POLYATTSEL.v()));
  const struct {
    const char* name;
    KX_Global<KX_REALPARAMETER>& scale;
  } scales[] = {{"ZMOM", ZMOM_SCALE},  {"SFLOW", SFLOW_SCALE},  {"SMOM", SMOM_SCALE},
                {"SZMOM", ZMOM_SCALE}, {"SSFLOW", SFLOW_SCALE}, {"SSMOM", SMOM_SCALE}};
  statement = 106;
  for (const auto& scale : scales) {
    if (scale.name <= POLSCALESET.v()) a(statement, (*POLSCALES)(scale.name), (*scale.scale).v());
    ++statement;
  }

  // 112-115: the distribution points, each once, with W free to -1.
  a(112, RSET, KX_SetValue(static_cast<unsigned short>(8)));
  const int n = DistributionPoints();
  const double upper = static_cast<double>((*UPPER).v());
  for (int i = 1; i <= n; ++i)
    a(113, (*RARRAY)(i), IntegerPart(std::pow(10.0, static_cast<double>(i) * std::log10(upper) / n)));
  a(114, RSET, UnionFn246170408());
  for (KX_IntegerSetIter r(RSET.v()); r.Next();) a(115, (*W)(r.v()).LOWER(), -1);

  // 116-149: the ports' polymer sets are the tee's.
  auto polymerSets = [&](int first, KX_MATERIALPORTRPREV& port, bool withCatalyst) {
    a(first, port.SEGMENTS, SEGMENTS.v());
    a(first + 1, port.RSET, RSET.v());
    a(first + 2, port.SITES, SITES.v());
    a(first + 3, port.ATTS, ATTS.v());
    a(first + 4, port.SEGATTS, SEGATTS.v());
    a(first + 5, port.SITEATTS, SITEATTS.v());
    a(first + 6, port.SITESEGATTS, SITESEGATTS.v());
    if (withCatalyst) {
      a(first + 7, port.CATATTS, CATATTS.v());
      a(first + 8, port.CATSITEATTS, CATSITEATTS.v());
    }
  };
  auto catalystSets = [&](int first, KX_MATERIALPORTRPREV& port) {
    a(first, port.CATATTS, CATATTS.v());
    a(first + 1, port.SITES, SITES.v());
    a(first + 2, port.CATSITEATTS, CATSITEATTS.v());
  };
  if (Is(POLYMER_IN_FEED, "Yes")) polymerSets(116, IN_F, false);
  if (Is(CATALYST_IN_FEED, "Yes")) {
    a(123, IN_F.SITES, SITES.v());
    a(124, IN_F.CATATTS, CATATTS.v());
    a(125, IN_F.CATSITEATTS, CATSITEATTS.v());
  }
  if (Is(POLYMER_IN_FEED, "No")) {
    if (Is(CATALYST_IN_FEED, "Yes")) {
      catalystSets(126, OUT_P);
      catalystSets(129, OUT_LEG);
    }
  } else {
    polymerSets(132, OUT_P, true);
    polymerSets(141, OUT_LEG, true);
    // 150-157: the straight line's property submodel carries the polymer.
    auto polymerPhase = [&](int first, auto& submodel) {
      a(first, submodel.POLY.POLYMERPROP, "yes");
      a(first + 1, submodel.POLY.SEGMENTS, SEGMENTS.v());
    };
    if (Is(VALIDPHASES, "Vapor-Only"))
      polymerPhase(150, (*PVAP)(1));
    else if (Is(VALIDPHASES, "Vapor-Liquid"))
      polymerPhase(152, (*PFLASH2)(1));
    else if (Is(VALIDPHASES, "Vapor-Liquid-Liquid"))
      polymerPhase(154, (*PFLASH3)(1));
    else if (Is(VALIDPHASES, "Liquid-Only"))
      polymerPhase(156, (*PLIQ)(1));
  }
}
