// The initialisation set (statement 84, INIT_MODE "Yes"): a three-phase
// flash of the charge at the reactor's temperature and vapour fraction, the
// phases' compositions, holdups, densities and volumes, the slurry outlet's
// state, a defined starting polymer (DPN 1000, PDI 2) and the polymer phase
// by partition coefficients or the Flory-Huggins relation.
#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

using namespace kx;

namespace {

// A property of one phase at the reactor's T and P from the phase's mole
// fractions over the reactor's components.
template <class P>
void PhaseProperty(KX_PVC& m, EqnSink& s, const KX_SetValue& components, const char* label,
                   KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_VarParam& result) {
  Procedure<P>(
      s, KX_PVC::CallSite(label),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(m.T);
        a.Argument(m.P);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return x(c); });
        a.Argument(result);
      },
      &m.ComponentList);
}

}  // namespace

void KX_PVC::InitialisationEquations(EqnSink& s) {
  const KX_SetValue& components = s.val(NamesOf(*ComponentList));
  const KX_SetValue& polymer = s.val(POLYMER);
  const KX_SetValue& monomers = s.val(MONSET);
  const KX_SetValue& segments = s.val(SEGMENTS);
  const int g = 84;
  auto each = [](const RQValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter i(set); i.Next();) body(i.v());
  };
  auto without = [&](std::initializer_list<const RQValue*> sets) {
    RQValue set = KX_StrSetValue(components);
    for (const RQValue* other : sets) set -= *other;
    return KX_StrSetValue(set);
  };
  auto composition = [&](KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    return [&x](const char* c) -> KX_VarParam& { return x(c); };
  };
  const KX_StrSetValue nonPolymer = without({&polymer});

  s.Eq(g, "KX_Eqn114", T_J - T);
  if (s.Is(CHARGESPEC, "Holdups"))
    s.Eq(g, "KX_Eqn115", MM - ComponentTotal(s, MMC));
  else
    s.Eq(g, "KX_Eqn116", -1.0 + ComponentTotal(s, ZM));

  // The flash of the charge at T and VF: pressure, the three phases'
  // compositions, the aqueous fraction and the phases' enthalpies.
  Procedure<KXProc_PFLASH3TV>(
      s, CallSite("KX_Eqn117"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(T);
        a.Argument(VF);
        ArrayArgument(a, components, composition(Z));
        a.Argument(RIGOR);
        a.Argument(P);
        ArrayArgument(a, components, composition(Y));
        ArrayArgument(a, components, composition(X1));
        ArrayArgument(a, components, composition(X2));
        a.Argument(LF2);
        a.Argument(HV);
        a.Argument(HL1);
        a.Argument(HL2);
      },
      &ComponentList);
  each(nonPolymer, [&](const char* c) { s.Eq(g, "KX_Eqn118", Ex((*Y)(c)) - Ex((*K1)(c)) * (*X1)(c)); });
  each(nonPolymer, [&](const char* c) { s.Eq(g, "KX_Eqn119", Ex((*Y)(c)) - Ex((*K2)(c)) * (*X2)(c)); });
  each(components, [&](const char* c) { s.Eq(g, "KX_Eqn120", Ex((*XMM)(c)) * MWL1 - Ex((*X1)(c)) * (*MWC)(c)); });
  each(components, [&](const char* c) { s.Eq(g, "KX_Eqn121", Ex((*XMA)(c)) * MWL2 - Ex((*X2)(c)) * (*MWC)(c)); });
  each(components, [&](const char* c) { s.Eq(g, "KX_Eqn122", Ex((*XMP)(c)) * MWP - Ex((*XP)(c)) * (*MWC)(c)); });
  auto molecularWeight = [&](const char* label, KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_VarParam& result) {
    Procedure<KXProc_PMOLWEIGHT>(
        s, CallSite(label),
        [&](KX_DynamicProcExtensions& a) {
          ArrayArgument(a, components, composition(x));
          a.Argument(result);
        },
        &ComponentList);
  };
  molecularWeight("KX_Eqn123", X1, MWL1);
  molecularWeight("KX_Eqn124", X2, MWL2);
  molecularWeight("KX_Eqn125", XP, MWP);
  each(nonPolymer, [&](const char* c) { s.Eq(g, "Initz", Ex((*MC)(c)) - Ex((*Z)(c)) * M); });
  each(polymer, [&](const char* c) { s.Eq(g, "KX_Eqn127", +Ex((*Z)(c))); });
  s.Eq(g, "initlf1", -1.0 + (VF + LF1 + Ex(LF2)));
  s.Eq(g, "initMl1", ML1 - LF1 * Ex(M));
  s.Eq(g, "initMl2", ML2 - LF2 * Ex(M));
  s.Eq(g, "initMv", MV - VF * Ex(M));
  PhaseProperty<KXProc_PDENS_MOL_LIQ>(*this, s, components, "initrhol2", X2, RHOL2);
  PhaseProperty<KXProc_PDENS_MOL_VAP>(*this, s, components, "initRhov", Y, RHOV);
  s.Eq(g, "initVl1", ML1 - RHOL1 * Ex(VL1));
  s.Eq(g, "initVl2", ML2 - RHOL2 * Ex(VL2));
  s.Eq(g, "initVv", MV - RHOV * Ex(VV));
  s.Eq(g, "initMl", ML - (ML1 + Ex(ML2)));
  s.Eq(g, "initVl", VL - (VL1 + Ex(VL2)));
  s.Eq(g, "initrhol", ML - RHOL * Ex(VL));
  s.Eq(g, "KX_Eqn140", VSLURRY - VL);
  s.Eq(g, "initV", V - (VL + Ex(VV)));
  {
    RQValue outlet = KX_StrSetValue(s.val(NamesOf(OUT_L.ComponentList)));
    outlet *= components;
    each(outlet, [&](const char* c) {
      s.Eq(g, "initOutLz", Ex(OUT_L.Z(c)) * (LF1 + Ex(LF2)) - (LF1 * Ex((*X1)(c)) + LF2 * Ex((*X2)(c))));
    });
  }
  s.Eq(g, "initOutLh", OUT_L.H * (LF1 + Ex(LF2)) - (LF1 * Ex(HL1) + LF2 * Ex(HL2)));

  // ---- the starting polymer: its averages, segment fractions and moments,
  // and the slurry outlet's attributes. Each equation is sent while the
  // attributes it reads are selected: a scale while the component list
  // selects the attribute, a moment while ATTS holds it, a segment
  // attribute while SEGATTS holds it, and the outlet's arrays over the
  // port's own sets (a list without a polymer selects none).
  const KX_SetValue& selected = s.val(POLYATTSEL);
  const KX_SetValue& scalars = s.val(ATTS);
  const KX_SetValue& segmentScalars = s.val(SEGATTS);
  const KX_SetValue& outletScalars = s.val(OUT_L.ATTS);
  const KX_SetValue& outletSegments = s.val(OUT_L.SEGMENTS);
  const KX_SetValue& outletSegmentScalars = s.val(OUT_L.SEGATTS);
  auto holds = [](const KX_SetValue& set, const char* element) { return (element <= set) != 0; };
  auto scaled = [&](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!holds(selected, name)) return false;
    return true;
  };
  auto scale = [&](const char* name) -> KX_VarParam& { return (*POLSCALES)(name); };
  auto segmentAttributes = [&] { return SegmentAttributes(s); };
  s.Eq(g, "KX_Eqn144", -1000.0 + Ex(DPN));
  s.Eq(g, "KX_Eqn145", -2.0 + Ex(PDI));
  s.Eq(g, "KX_Eqn146", MWSEG - SegmentWeight(s));
  const bool segmentFlow = scaled({"SFLOW"}) && holds(segmentScalars, "SFLOW");
  each(segments, [&](const char* sg) {
    if (segmentFlow)
      s.Eq(g, "KX_Eqn147", 99999.99999999999 * (scale("SFLOW") * Ex((*MSG)(sg, "SFLOW")) * MWSEG) - (*SFRAC)(sg));
    s.Eq(g, "KX_Eqn148", 0.001 * (Ex((*SFLOWC)(sg)) * MWSEG) - (*SFRAC)(sg));
  });
  const bool zeroth = holds(scalars, "ZMOM"), second = holds(scalars, "SMOM");
  if (zeroth && scaled({"SFLOW", "ZMOM"}))
    s.Eq(g, "KX_Eqn149", DPN * Ex((*MSC)("ZMOM")) - scale("SFLOW") * segmentAttributes() / scale("ZMOM"));
  if (second && scaled({"SMOM", "SFLOW"}))
    s.Eq(g, "KX_Eqn150", DPN * Ex(PDI) * segmentAttributes() - scale("SMOM") * Ex((*MSC)("SMOM")) / scale("SFLOW"));
  // A moment whose attribute is not selected is held at zero (unary plus).
  if (zeroth && scaled({"ZMOM"}))
    s.Eq(g, "KX_Eqn151", ZMOMC - 99999999.99999999 * (scale("ZMOM") * Ex((*MSC)("ZMOM"))));
  else
    s.Eq(g, "KX_Eqn151", +Ex(ZMOMC));
  if (second && scaled({"SMOM"}))
    s.Eq(g, "KX_Eqn152", SMOMC - 99999.99999999999 * (scale("SMOM") * Ex((*MSC)("SMOM"))));
  else
    s.Eq(g, "KX_Eqn152", +Ex(SMOMC));
  if (holds(outletScalars, "ZMOM") && scaled({"ZMOM"}))
    s.Eq(g, "KX_Eqn153", OUT_L.POLSCALAR("ZMOM") - 0.001 * Ex(ZMOMC) / scale("ZMOM"));
  if (holds(outletSegmentScalars, "SFLOW") && scaled({"SFLOW"}))
    each(segments, [&](const char* sg) {
      if (holds(outletSegments, sg))
        s.Eq(g, "KX_Eqn154", OUT_L.POLSEG(sg, "SFLOW") - 0.001 * Ex((*SFLOWC)(sg)) / scale("SFLOW"));
    });
  if (holds(outletScalars, "SMOM") && scaled({"SMOM"}))
    s.Eq(g, "KX_Eqn155", OUT_L.POLSCALAR("SMOM") - SMOMC / scale("SMOM"));
  s.Eq(g, "KX_Eqn156", +Ex(MASS_POL_MON));
  s.Eq(g, "KX_Eqn157", +Ex(MASS_POL_POL));

  // ---- the polymer phase: all of the polymer, and the other components by
  // partition or, for the monomers, by the Flory-Huggins relation
  each(polymer, [&](const char* c) { s.Eq(g, "Mlp_eq", MLP * Ex((*XP)(c)) - (*MC)(c)); });
  s.Eq(g, "Vp_eq", MLP - VP * Ex(RHOLP));
  each(nonPolymer, [&](const char* c) { s.Eq(g, "KX_Eqn160", Ex((*XMP)(c)) - Ex((*KP2)(c)) * (*XMA)(c)); });
  if (s.Is(FLORYCHI, "Partition")) {
    each(nonPolymer, [&](const char* c) { s.Eq(g, "KX_Eqn161", Ex((*XMP)(c)) - Ex((*KP)(c)) * (*XMM)(c)); });
  } else {
    each(without({&polymer, &monomers}),
         [&](const char* c) { s.Eq(g, "KX_Eqn162", Ex((*XMP)(c)) - Ex((*KP)(c)) * (*XMM)(c)); });
    each(monomers, [&](const char* m) {
      s.Eq(g, "KX_Eqn163", Ln(Ex((*Y)(m)) * P / (*PSAT)(m) / (Ex(1) - PHIP)) - (Ex(PHIP) + Ex((*CHI)(m)) * Sqr(PHIP)));
    });
  }
  s.Eq(g, "sigmaxp_eq", -1.0 + ComponentTotal(s, XP));
  if (s.Is(ALPHA, "calculated"))
    each(monomers, [&](const char* m) { s.Eq(g, "KX_Eqn165", ALPHA_C - Ex((*Y)(m)) * P / (*PSAT)(m)); });
}
