#include "models/relief/psv_base.h"

#include "frame/run_value.h"
#include "models/streams/polymer_sets.h"
#include "models/streams/stream_links.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_BASE, Model, "PSV_BASE")

namespace {

// Reaching element 1 of a one-element array: a statement after the derived
// true-component option (statement 123) may find the element's index set
// still holding the range of pass 0; the runtime then provides the element
// (the set given at once the range its second pass gives it) before the
// element is reached.
bool Reach(Assigner& a, KX_INTEGERSET& set, bool exists) { return a.ProvideFirstElement(set, exists); }

const KX_SetValue& OwnComponents(KX_PSV_BASE& m) { return static_cast<KX_STRINGSET&>(*m.ComponentList).v(); }

template <class A>
Ex SumOverComponents(EqnSink& s, KX_PSV_BASE& m, A& x) {
  return Sum<KX_StringSetIter>(NamesOf(s, m), [&](KX_StringSetIter& c) { return Ex(x(c.v())); });
}

}  // namespace

Ex KX_PSV_BASE::ComponentSum(EqnSink& s, KX_ARRAY_S<KX_MOLEFRACTION>& x) { return SumOverComponents(s, *this, x); }
Ex KX_PSV_BASE::ComponentSum(EqnSink& s, KX_ARRAY_S<KX_NOTYPE>& x) { return SumOverComponents(s, *this, x); }
Ex KX_PSV_BASE::OutletSiteSum(EqnSink& s, const char* name) {
  return Sum<KX_IntegerSetIter>(s.val(SITES), [&](KX_IntegerSetIter& j) { return Ex(OUT_P.POLSITE(j.v(), name)); });
}
Ex KX_PSV_BASE::OutletSegmentSiteSum(EqnSink& s, const char* segment) {
  return Sum<KX_IntegerSetIter>(s.val(SITES),
                                [&](KX_IntegerSetIter& j) { return Ex(OUT_P.POLSITESEG(segment, j.v(), "SSFLOW")); });
}

double KX_PSV_BASE::Sigma146630456() {
  return SigmaOf(*this, [&](EqnSink& s) { return ComponentSum(s, *Z_PURGE); });
}
double KX_PSV_BASE::Sigma146631192() {
  return SigmaOf(*this, [&](EqnSink& s) { return ComponentSum(s, *GEN); });
}
double KX_PSV_BASE::Sigma146637720() {
  return SigmaOf(*this, [&](EqnSink& s) { return ComponentSum(s, *GENVCS); });
}
double KX_PSV_BASE::Sigma146649560() {
  return SigmaOf(*this, [&](EqnSink& s) { return ComponentSum(s, *GENVC); });
}
double KX_PSV_BASE::Sigma146654232() { return Sigma146649560(); }
double KX_PSV_BASE::Sigma146657912() { return Sigma146649560(); }
double KX_PSV_BASE::Sigma146661528() { return Sigma146649560(); }
double KX_PSV_BASE::Sigma146860720(KX_StringSetIter& segment) {
  return SigmaOf(*this, [&](EqnSink& s) { return OutletSegmentSiteSum(s, segment.v()); });
}
double KX_PSV_BASE::Sigma146860880() {
  return SigmaOf(*this, [&](EqnSink& s) { return OutletSiteSum(s, "SZMOM"); });
}
double KX_PSV_BASE::Sigma146861296() {
  return SigmaOf(*this, [&](EqnSink& s) { return OutletSiteSum(s, "SSMOM"); });
}

int KX_PSV_BASE::DistributionPoints() {
  const bool sampled = Is(*DISTRIBUTION, "On") && Is(POLYMER_IN_FEED, "Yes");
  return sampled ? static_cast<int>((*NPTSMWD).v()) : 0;
}

KX_SetValue& KX_PSV_BASE::UnionFn179265528() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return polymer::DistinctPoints(*this, result, DistributionPoints());
}

PsvCase KX_PSV_BASE::Case() {
  return {VALIDPHASES, INLETSTAGPRESSURE, RIVIDUVIV, FLOW_CALC, STAGCALC, ("N2" <= OwnComponents(*this)) != 0};
}

PsvCase KX_PSV_BASE::Case(EqnSink& s) {
  return {s.Option(VALIDPHASES), s.Option(INLETSTAGPRESSURE), s.Option(RIVIDUVIV),
          s.Option(FLOW_CALC),   s.Option(STAGCALC),          ("N2" <= NamesOf(s, *this)) != 0};
}

void KX_PSV_BASE::Equations(EqnSink& s) {
  PropertyLinks(s);
  CoreRelations(s);
  FlowMethodLinks(s);
  PolymerPassThrough(s);
}

// Statements 1 to 26 (the linked globals) come from the frame.
void KX_PSV_BASE::Assignments(Assigner& a) {
  // 27-55: which submodels exist, and the distribution points.
  a.IndexSets([&] {
    const PsvCase k = Case();
    const bool sets[] = {k.PVAPIN(),
                         k.PLIQIN(),
                         k.PELIQIN(),
                         k.PFLASH2IN(),
                         k.PEFLASH2IN(),
                         k.PFLASH3IN(),
                         k.PVAP(),
                         k.PLIQ(),
                         k.PELIQ(),
                         k.PFLASH2(),
                         k.PEFLASH2(),
                         k.PFLASH3(),
                         k.PVAP(),
                         k.PLIQ(),
                         k.PELIQ(),
                         k.PFLASH2(),
                         k.PEFLASH2(),
                         k.PFLASH3(),
                         k.PPURGE(),
                         k.Method("Incompressible Fluid"),
                         k.Method("Compressible Fluid"),
                         k.Method("Schmidt-Westphal"),
                         k.Method("Henry-Fauske Frozen"),
                         k.Method("Ideal HEM (DIERS)"),
                         k.Method("Ideal HEM (Simpson)"),
                         k.Method("Diener"),
                         k.Method("Leung-Grolmes"),
                         k.FHEMS_STAG()};
    KX_INTEGERSET* const indexSets[] = {
        &KX_PVAPIN_SET1,    &KX_PLIQIN_SET1,    &KX_PELIQIN_SET1,   &KX_PFLASH2IN_SET1, &KX_PEFLASH2IN_SET1,
        &KX_PFLASH3IN_SET1, &KX_PVAP_SET1,      &KX_PLIQ_SET1,      &KX_PELIQ_SET1,     &KX_PFLASH2_SET1,
        &KX_PEFLASH2_SET1,  &KX_PFLASH3_SET1,   &KX_PVAPO_SET1,     &KX_PLIQO_SET1,     &KX_PELIQO_SET1,
        &KX_PFLASH2O_SET1,  &KX_PEFLASH2O_SET1, &KX_PFLASH3O_SET1,  &KX_PPURGE_SET1,    &KX_FSIMPLE_SET1,
        &KX_FVAP_SET1,      &KX_FSW_SET1,       &KX_FHFF_SET1,      &KX_FHEMD_SET1,     &KX_FHEMS_SET1,
        &KX_FDIENER_SET1,   &KX_FSC_SET1,       &KX_FHEMS_STAG_SET1};
    static_assert(sizeof(sets) / sizeof(sets[0]) == 28, "one test per submodel array");
    for (int n = 0; n < 28; ++n) a.IndexSet(27 + n, *indexSets[n], OneIf(sets[n]));
    a.IndexSet(55, KX_RARRAY_SET1, KX_IntSetValue(1, DistributionPoints()));
  });

  // 56-64: the options.
  a(56, VALIDPHASES.VALUE(), "Vapor-Liquid");
  a(57, POLYMER_IN_FEED, "No");
  a(58, VISCCORR, "No");
  a(59, PROPUSER_LIQVISC, "No");
  a(60, PROPUSER_VAPVISC, "No");
  a(61, CONSTANTSIGMA, "No");
  a(62, PDRIVEN, static_cast<bool>((*GLOBALPDRIVEN).v()));
  a(63, INLETSTAGPRESSURE, "Yes");
  a(64, STAGCALC, "Shortcut");

  // 65-116: bounds, fixed design values (m), even compositions.
  a(65, T0.UPPER(), (*T_MAX).v());
  a(66, T0.LOWER(), (*T_MIN).v());
  a(67, P0.RECORD(), true);
  a(68, ETA_A.LOWER(), 0.0001);
  a(69, FM.RECORD(), true);
  const struct {
    KX_Variable& member;
    double value;
  } fixed[] = {{D0, 0.125}, {DI, 0.125}, {D_O, 0.125}};
  int statement = 70;
  for (const auto& f : fixed) {
    a(statement, f.member.SPEC(), KX_FIXED);
    a(statement + 1, f.member, f.value);
    statement += 2;
  }
  a(76, AREA_RATIO, 0.8);
  a(77, HEM_ETA.SPEC(), KX_FIXED);
  a(78, HEM_ETA, 0.7);
  a(79, ALPHA_V.SPEC(), KX_FIXED);
  a(80, ALPHA_V, 0.81);
  a(81, ALPHA_L.SPEC(), KX_FIXED);
  a(82, ALPHA_L, 0.57);
  a(83, C_DIENER.SPEC(), KX_FIXED);
  a(84, C_DIENER, 3.858e-10);
  a(85, KV_DIENER.SPEC(), KX_FIXED);
  a(86, KV_DIENER, 1);
  a(87, INTEGRATION_POINTS.SPEC(), KX_FIXED);
  a(88, INTEGRATION_POINTS, 40);
  a(89, T.UPPER(), (*T_MAX).v());
  a(90, T.LOWER(), (*T_MIN).v());
  const KX_SetValue& components = OwnComponents(*this);
  auto even = [&](int n, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(components); c.Next();) a(n, x(c.v()), 1.0 / SetSize(components));
  };
  even(91, *Z);
  a(92, T_OUT.UPPER(), (*T_MAX).v());
  a(93, T_OUT.LOWER(), (*T_MIN).v());
  even(94, *Z_OUT);
  a(95, VISCA.SPEC(), KX_FIXED);
  a(96, VISCB.SPEC(), KX_FIXED);
  a(97, VAPVISC.SPEC(), KX_FIXED);
  even(98, *X);
  even(99, *X1);
  even(100, *X2);
  even(101, *Y);
  a(102, F_PURGE, 0.0001);
  a(103, F_PURGE.SPEC(), KX_FIXED);
  a(104, T_PURGE, 25);
  a(105, T_PURGE.SPEC(), KX_FIXED);
  a(106, T_PURGE.UPPER(), (*T_MAX).v());
  a(107, T_PURGE.LOWER(), (*T_MIN).v());
  even(108, *Z_PURGE);
  even(109, *Z_TRACE);
  a(110, FLUXABS.LOWER(), 0.0);
  a(111, CP_V, 1);
  a(112, CV_V, 1);
  a(113, K.LOWER(), 1.00001);
  for (KX_StringSetIter c(components); c.Next();) a(114, (*GEN)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(115, (*GENVC)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(116, (*GENVCS)(c.v()), 0.0);

  // 117-124: the electrolyte chemistry of the component list; the flashes
  // work on true components when the list asks for them, names a chemistry
  // and the phases are ones an electrolyte flash serves.
  KX_ComponentListOptionArray& options = *ComponentList;
  a(117, GLOBALCHEM, options("CHEMISTRY").v());
  a(118, SIMAPP, options("TRUE-COMP").v());
  a(119, RIVIDUVIV, "No");
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(120, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  KX_StructureType& chemistry = *CHEMISTRYNAME;
  a(121, chemistry, CHEMID.v());
  for (KX_StringSetIter g(SIMAPP.v()); g.Next();) a(122, SSIMAPP, g.v());
  if (RQValue::CompareCI("Yes", SSIMAPP.v()) == 0 && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
      GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
      (VALIDPHASES.v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\"")))
    a(123, RIVIDUVIV, "Yes");
  else
    a(124, RIVIDUVIV, "No");

  SubmodelOptions(a);

  // 151-158: without reverse flow the flows run forwards only, and the feed
  // port's reverse stream is fixed where the port is connected and matched.
  if (Not((*GLOBALRFLOW).v() && PDRIVEN.v())) {
    a(151, FLUX.LOWER(), 0.0);
    a(152, FM.LOWER(), 0.0);
    a(153, IN_F.F.LOWER(), 0.0);
    a(154, OUT_P.F.LOWER(), 0.0);
    if (IN_F.IsConnected.v()) {
      if (IN_F.TREV.ISMATCHED().v()) a(155, IN_F.TREV.SPEC(), KX_FIXED);
      if (IN_F.HREV.ISMATCHED().v()) a(156, IN_F.HREV.SPEC(), KX_FIXED);
      if (IN_F.AVREV.ISMATCHED().v()) a(157, IN_F.AVREV.SPEC(), KX_FIXED);
      for (KX_StringSetIter c(components); c.Next();) {
        KX_MOLEFRACTION& z = IN_F.ZREV(c.v());
        if (z.ISMATCHED().v()) a(158, z.SPEC(), KX_FIXED);
      }
    }
  }
  // 159-161: the discharge coefficient is fixed for one phase; for two
  // phases the two-phase relation gives it.
  if (Is(VALIDPHASES, "Vapor-Only"))
    a(159, CD.SPEC(), KX_FIXED);
  else if (Is(VALIDPHASES, "Liquid-Only"))
    a(160, CD.SPEC(), KX_FIXED);
  else
    a(161, CD.SPEC(), KX_FREE);

  MethodOptions(a);

  // 180, 181: the feed flow follows the valve while connected.
  if (Is(FLOW_CONNECTED, "Connected"))
    a(180, IN_F.F.SPEC(), KX_FREE);
  else
    a(181, IN_F.F.SPEC(), KX_FIXED);

  PolymerOptions(a);
}

// 125-150: each electrolyte flash that exists takes the valid phases, the
// chemistry's name and its switches "Yes" (the outlet flashes only the
// first).
void KX_PSV_BASE::SubmodelOptions(Assigner& a) {
  const struct {
    bool (PsvCase::*exists)() const;
    KX_ARRAY_I<KX_PROPS_EFLASH>& flash;
    KX_INTEGERSET& set;
    int switches;
  } flashes[] = {
      {&PsvCase::PELIQIN, PELIQIN, KX_PELIQIN_SET1, 3}, {&PsvCase::PEFLASH2IN, PEFLASH2IN, KX_PEFLASH2IN_SET1, 3},
      {&PsvCase::PELIQ, PELIQ, KX_PELIQ_SET1, 3},       {&PsvCase::PEFLASH2, PEFLASH2, KX_PEFLASH2_SET1, 3},
      {&PsvCase::PELIQ, PELIQO, KX_PELIQO_SET1, 1},     {&PsvCase::PEFLASH2, PEFLASH2O, KX_PEFLASH2O_SET1, 1}};
  int statement = 125;
  for (const auto& f : flashes) {
    for (KX_IntegerSetIter i(OneIf(Reach(a, f.set, (Case().*f.exists)()))); i.Next();) {
      KX_PROPS_EFLASH& e = f.flash(i.v());
      a(statement, e.VALIDPHASES, VALIDPHASES.v());
      a(statement + 1, e.CHEMID, CHEMISTRYNAME.v());
      // Its three switches in member order: the true-component flash, the
      // true-component properties and the salts' solids.
      KX_YESNO* const switches[] = {&e.RIVIDUVIV, &e.TRUEPROPS, &e.SALTSOLIDS};
      for (int n = 0; n < f.switches; ++n) a(statement + 2 + n, *switches[n], "Yes");
    }
    statement += 2 + f.switches;
  }
}

// 162-179: the two-phase stagnation submodel and the selected flow method
// take the valve's phases and, on true components, its true-component
// option and chemistry; the Diener method also the constant-area switch.
void KX_PSV_BASE::MethodOptions(Assigner& a) {
  const bool trueComponents = Is(RIVIDUVIV, "Yes");
  auto chemistry = [&](int n, auto& method) {
    if (!trueComponents) return;
    a(n, method.RIVIDUVIV, RIVIDUVIV.v());
    KX_StructureType& named = *method.CHEMISTRYNAME;
    a(n + 1, named, CHEMISTRYNAME.v());
  };
  if (Case().FHEMS_STAG()) {
    chemistry(162, FHEMS_STAG(1));
    a(164, FHEMS_STAG(1).VALIDPHASES, VALIDPHASES.v());
  }
  if (Is(FLOW_CALC, "Incompressible Fluid") || Is(FLOW_CALC, "Compressible Fluid")) return;
  if (Is(FLOW_CALC, "Schmidt-Westphal")) {
    a(165, FSW(1).VALIDPHASES, VALIDPHASES.v());
  } else if (Is(FLOW_CALC, "Ideal HEM (DIERS)")) {
    chemistry(166, FHEMD(1));
    a(168, FHEMD(1).VALIDPHASES, VALIDPHASES.v());
  } else if (Is(FLOW_CALC, "Henry-Fauske Frozen")) {
    chemistry(169, FHFF(1));
    a(171, FHFF(1).VALIDPHASES, VALIDPHASES.v());
  } else if (Is(FLOW_CALC, "Ideal HEM (Simpson)")) {
    chemistry(172, FHEMS(1));
    a(174, FHEMS(1).VALIDPHASES, VALIDPHASES.v());
  } else if (Is(FLOW_CALC, "Diener")) {
    chemistry(175, FDIENER(1));
    a(177, FDIENER(1).VALIDPHASES, VALIDPHASES.v());
    a(178, FDIENER(1).CONSTANTSIGMA, CONSTANTSIGMA.v());
  } else if (Is(FLOW_CALC, "Leung-Grolmes")) {
    a(179, FSC(1).VALIDPHASES, VALIDPHASES.v());
  }
}

// 182-259: the polymer and catalyst sets, the distribution points, the
// ports' polymer sets and the polymer switch and segments of every submodel
// that carries the polymer.
void KX_PSV_BASE::PolymerOptions(Assigner& a) {
  a(182, CATALYST_IN_FEED, "No");
  polymer::Sets(a, *this, 183);
  polymer::SamplePoints(a, *this, 203, DistributionPoints(), [this]() -> KX_SetValue& { return UnionFn179265528(); });

  if (Is(POLYMER_IN_FEED, "Yes")) polymer::PortSets(a, *this, 206, IN_F, false);
  if (Is(CATALYST_IN_FEED, "Yes")) polymer::FeedCatalystSets(a, *this, 213, IN_F);
  if (Is(POLYMER_IN_FEED, "No")) {
    if (Is(CATALYST_IN_FEED, "Yes")) polymer::ProductCatalystSets(a, *this, 216, OUT_P);
    return;
  }
  polymer::PortSets(a, *this, 219, OUT_P, true);

  // A property submodel is reached only where its array holds it: with
  // true components the liquid and two-phase arrays are empty and the
  // electrolyte flashes carry no polymer.
  const PsvCase k = Case();
  auto carry = [&](int n, bool exists, auto& array) {
    for (KX_IntegerSetIter i(OneIf(exists)); i.Next();) {
      a(n, array(i.v()).POLY.POLYMERPROP, "yes");
      a(n + 1, array(i.v()).POLY.SEGMENTS, SEGMENTS.v());
    }
  };
  if (k.Liquid() && k.Static())
    carry(228, k.PLIQIN(), PLIQIN);
  else if (k.TwoPhase() && k.Static())
    carry(230, k.PFLASH2IN(), PFLASH2IN);
  else if (k.ThreePhase() && k.Static())
    carry(232, k.PFLASH3IN(), PFLASH3IN);
  if (k.Liquid()) {
    carry(234, k.PLIQ(), PLIQ);
    carry(236, k.PLIQ(), PLIQO);
  } else if (k.TwoPhase()) {
    carry(238, k.PFLASH2(), PFLASH2);
    carry(240, k.PFLASH2(), PFLASH2O);
  } else if (k.ThreePhase()) {
    carry(242, k.PFLASH3(), PFLASH3);
    carry(244, k.PFLASH3(), PFLASH3O);
  }
  auto method = [&](int n, auto& m) {
    a(n, m.POLYMERPROP, "yes");
    a(n + 1, m.SEGMENTS, SEGMENTS.v());
  };
  if (Is(FLOW_CALC, "Ideal HEM (DIERS)"))
    method(246, FHEMD(1));
  else if (Is(FLOW_CALC, "Schmidt-Westphal"))
    method(248, FSW(1));
  else if (Is(FLOW_CALC, "Henry-Fauske Frozen"))
    method(250, FHFF(1));
  else if (Is(FLOW_CALC, "Ideal HEM (Simpson)"))
    method(252, FHEMS(1));
  else if (Is(FLOW_CALC, "Diener"))
    method(254, FDIENER(1));
  else if (Is(FLOW_CALC, "Leung-Grolmes"))
    method(256, FSC(1));
  if (k.FHEMS_STAG()) method(258, FHEMS_STAG(1));
}
