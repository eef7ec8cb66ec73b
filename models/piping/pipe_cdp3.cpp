#include "models/piping/pipe_cdp3.h"

#include "frame/numeric.h"
#include "frame/run_value.h"
#include "models/piping/lumped_pipe_common.h"
#include "models/piping/lumped_pipe_hydraulics.h"
#include "models/piping/lumped_pipe_links.h"
#include "models/piping/lumped_pipe_phases.h"
#include "models/piping/lumped_pipe_polymer.h"
#include "procedures/base_library_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPE_CDP3, Model, "PIPE_CDP3")

namespace {

// Which property submodels exist: one inlet and one outlet submodel for the
// valid phases; with "Liquid-Only" or "Vapor-Liquid" the electrolyte flash
// on true components takes the place of the liquid or two-phase one. A
// true-component text other than "Yes" and "No" gives neither.
struct SubmodelCase {
  bool vapor, liquid, electrolyteLiquid, liquidWater, flash2, electrolyteFlash2, flash2Water, flash3;

  SubmodelCase(const OptionText& validPhases, const OptionText& trueComponents) {
    const PhaseCase ph([&](const char* phases) { return Is(validPhases, phases); });
    const bool apparent = Is(trueComponents, "No");
    const bool trueComps = Is(trueComponents, "Yes");
    vapor = ph.vaporOnly;
    liquid = ph.liquidOnly && apparent;
    electrolyteLiquid = ph.liquidOnly && trueComps;
    liquidWater = ph.liquidWater;
    flash2 = ph.vaporLiquid && apparent;
    electrolyteFlash2 = ph.vaporLiquid && trueComps;
    flash2Water = ph.vaporLiquidWater;
    flash3 = ph.vaporLiquidLiquid;
  }
  static KX_IntSetValue Range(bool exists) { return KX_IntSetValue(1, exists ? 1 : 0); }
};

// Element 1 of a one-element submodel array whose submodel exists under the
// options as they now stand. When a statement before has changed the
// true-component option, the index set still holds what the first sizing
// gave it: the runtime provides the element (the set given at once the
// value the second sizing gives it too). A submodel that does not exist is
// not reached, and its statement is left out.
bool Reach(Assigner& a, KX_INTEGERSET& set, bool exists) { return a.ProvideFirstElement(set, exists); }

}  // namespace

// Statements 1 to 14 (the linked globals' defaults) come from the frame.
void KX_PIPE_CDP3::Assignments(Assigner& a) {
  // One pair of property submodels for the valid phases and the
  // true-component option; both pressure-drop elements always.
  a.IndexSets([&] {
    const SubmodelCase m(*VALIDPHASES, RIVIDUVIV);
    auto one = [](bool exists) { return SubmodelCase::Range(exists); };
    a.IndexSet(15, KX_PVAPI_SET1, one(m.vapor));
    a.IndexSet(16, KX_PVAPO_SET1, one(m.vapor));
    a.IndexSet(17, KX_PLIQI_SET1, one(m.liquid));
    a.IndexSet(18, KX_PELIQI_SET1, one(m.electrolyteLiquid));
    a.IndexSet(19, KX_PLIQO_SET1, one(m.liquid));
    a.IndexSet(20, KX_PELIQO_SET1, one(m.electrolyteLiquid));
    a.IndexSet(21, KX_PLIQWI_SET1, one(m.liquidWater));
    a.IndexSet(22, KX_PLIQWO_SET1, one(m.liquidWater));
    a.IndexSet(23, KX_PFLASH2I_SET1, one(m.flash2));
    a.IndexSet(24, KX_PEFLASH2I_SET1, one(m.electrolyteFlash2));
    a.IndexSet(25, KX_PFLASH2O_SET1, one(m.flash2));
    a.IndexSet(26, KX_PEFLASH2O_SET1, one(m.electrolyteFlash2));
    a.IndexSet(27, KX_PFLASH2WI_SET1, one(m.flash2Water));
    a.IndexSet(28, KX_PFLASH2WO_SET1, one(m.flash2Water));
    a.IndexSet(29, KX_PFLASH3I_SET1, one(m.flash3));
    a.IndexSet(30, KX_PFLASH3O_SET1, one(m.flash3));
    a.IndexSet(31, KX_PCALC_SET1, KX_IntSetValue("1\":2\""));
  });
  a(32, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(33, POLYMERPROP, "No");
  a(34, PFREFFECT, "No");
  a(35, Q, 0);
  a(36, QR.SPEC(), KX_FIXED);
  a(37, QR, 0);
  a(38, REYNO_ABS.LOWER(), 0.0);
  a(39, REYNO_IN_ABS.LOWER(), 0.0);
  a(40, T_IN.UPPER(), (*T_MAX).v());
  a(41, T_IN.LOWER(), (*T_MIN).v());
  a(42, T_OUT.UPPER(), (*T_MAX).v());
  a(43, T_OUT.LOWER(), (*T_MIN).v());
  a(44, TAU.UPPER(), 1e+20);
  a(45, VCUM.SPEC(), KX_INITIAL);
  a(46, VCUM, 0.0);
  a(47, VEL_ABS.LOWER(), 0.0);
  a(48, VEL_IN_ABS.LOWER(), 0.0);
  // Every composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  int statement = 49;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x :
       {&X_IN, &X1_IN, &X2_IN, &Y_IN, &X_OUT, &X1_OUT, &X2_OUT, &Y_OUT, &ZDELAY, &Z_IN, &Z_OUT}) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  a(60, RIVIDUVIV, "No");
  for (KX_StringSetIter c(components); c.Next();) a(61, (*GEN)(c.v()), 0.0);

  // The electrolyte chemistry of the component list; the flash works on
  // true components when the list asks for them, names a chemistry and the
  // phases are ones an electrolyte flash serves.
  KX_ComponentListOptionArray& options = *ComponentList;
  a(62, GLOBALCHEM, options("CHEMISTRY").v());
  a(63, SIMAPP, options("TRUE-COMP").v());
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(64, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  KX_StructureType& chemistry = *CHEMISTRYNAME;
  a(65, chemistry, CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(66, SSIMAPP, s.v());
  if (RQValue::CompareCI("Yes", SSIMAPP.v()) == 0 && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
      GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
      ((*VALIDPHASES).v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\"")))
    a(67, RIVIDUVIV, "Yes");
  else
    a(68, RIVIDUVIV, "No");

  // The electrolyte flashes take the valid phases and the chemistry; the
  // inlet ones also flash their feed to true components. Each statement
  // builds its range afresh from the options.
  auto electrolyte = [&](int first, KX_INTEGERSET& set, KX_ARRAY_I<KX_PROPS_EFLASH>& flash, bool SubmodelCase::*which,
                         bool inlet) {
    auto range = [&] { return SubmodelCase::Range(SubmodelCase(*VALIDPHASES, RIVIDUVIV).*which); };
    auto each = [&](int n, auto assign) {
      for (KX_IntegerSetIter i(range()); i.Next();)
        if (Reach(a, set, true)) assign(n, (*flash)(i.v()));
    };
    each(first, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.VALIDPHASES, (*VALIDPHASES).v()); });
    each(first + 1, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.CHEMID, chemistry.v()); });
    if (inlet) each(first + 2, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.RIVIDUVIV, "Yes"); });
  };
  electrolyte(69, KX_PELIQI_SET1, PELIQI, &SubmodelCase::electrolyteLiquid, true);
  electrolyte(72, KX_PELIQO_SET1, PELIQO, &SubmodelCase::electrolyteLiquid, false);
  electrolyte(74, KX_PEFLASH2I_SET1, PEFLASH2I, &SubmodelCase::electrolyteFlash2, true);
  electrolyte(77, KX_PEFLASH2O_SET1, PEFLASH2O, &SubmodelCase::electrolyteFlash2, false);

  // The pressure-drop elements take the packing of the pipe.
  for (KX_IntegerSetIter i(KX_IntSetValue("1\":2\"")); i.Next();) a(79, (*PCALC)(i.v()).VOIDAGE, (*VOIDAGE).v());
  for (KX_IntegerSetIter i(KX_IntSetValue("1\":2\"")); i.Next();) a(80, (*PCALC)(i.v()).SPHERICITY, (*SPHERICITY).v());
  for (KX_IntegerSetIter i(KX_IntSetValue("1\":2\"")); i.Next();) a(81, (*PCALC)(i.v()).DIA_PART, (*DIA_PART).v());
  if (Is(RIVIDUVIV, "Yes")) {
    a(82, (*PCALC)(1).RHOV.UPPER(), 1000.0);
    a(83, (*PCALC)(2).RHOV.UPPER(), 1000.0);
  }
  // Flows, velocities and Reynolds numbers keep their sign unless the flow
  // may reverse.
  if (Not((*GLOBALRFLOW).v() && (*PDRIVEN).v())) {
    a(84, (*OUT_P).F.LOWER(), 0.0);
    a(85, (*IN_F).F.LOWER(), 0.0);
    a(86, FVOL.LOWER(), 0.0);
    a(87, REYNO.LOWER(), 0.0);
    a(88, REYNO_IN.LOWER(), 0.0);
    a(89, VEL.LOWER(), 0.0);
    a(90, VEL_IN.LOWER(), 0.0);
  }
  a(91, POLYMER, options("POLYMER").v());
  a(92, SEGMENTS, options("SEGMENTS").v());
  for (KX_StringSetIter s(SEGMENTS.v()); s.Next();) a(93, (*PS)(s.v()), 181.8);

  // The polymer switch and segments of the configuration's two submodels,
  // where they exist: with true components the liquid and two-phase
  // submodels give way to the electrolyte flashes and are left alone.
  if (!Is(POLYMERPROP, "Yes")) return;
  const SubmodelCase m(*VALIDPHASES, RIVIDUVIV);
  auto polymer = [&](int first, bool exists, KX_INTEGERSET& inSet, auto& in, KX_INTEGERSET& outSet, auto& out) {
    if (Reach(a, inSet, exists)) {
      a(first, (*in)(1).POLY.POLYMERPROP, "yes");
      a(first + 1, (*in)(1).POLY.SEGMENTS, SEGMENTS.v());
    }
    if (Reach(a, outSet, exists)) {
      a(first + 2, (*out)(1).POLY.POLYMERPROP, "yes");
      a(first + 3, (*out)(1).POLY.SEGMENTS, SEGMENTS.v());
    }
  };
  if (Is(*VALIDPHASES, "Liquid-Only"))
    polymer(94, m.liquid, KX_PLIQI_SET1, PLIQI, KX_PLIQO_SET1, PLIQO);
  else if (Is(*VALIDPHASES, "Liquid-FreeWater"))
    polymer(98, m.liquidWater, KX_PLIQWI_SET1, PLIQWI, KX_PLIQWO_SET1, PLIQWO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid"))
    polymer(102, m.flash2, KX_PFLASH2I_SET1, PFLASH2I, KX_PFLASH2O_SET1, PFLASH2O);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-FreeWater"))
    polymer(106, m.flash2Water, KX_PFLASH2WI_SET1, PFLASH2WI, KX_PFLASH2WO_SET1, PFLASH2WO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-Liquid"))
    polymer(110, m.flash3, KX_PFLASH3I_SET1, PFLASH3I, KX_PFLASH3O_SET1, PFLASH3O);
}

namespace {

// One equation per component that both name sets hold, in the order of
// their intersection: port(c) = own(c).
void PortComponents(EqnSink& s, int g, const char* label, const KX_SetValue& names,
                    KX_OstrelArray<KX_MOLEFRACTION>& port, KX_ARRAY_S<KX_MOLEFRACTION>& own, const KX_SetValue& pipe) {
  ComponentLinks(
      s, g, label, names, pipe, [&](const char* c) -> KX_VarParam& { return port(c); },
      [&](const char* c) -> KX_VarParam& { return (*own)(c); });
}

}  // namespace

// Geometry, the port values by flow direction, what passes from port to
// port, the mole and component balances, the plug-flow delay and the flows,
// velocities and their signs (groups 188 to 200).
void KX_PIPE_CDP3::Ports(EqnSink& s) {
  KX_MATERIALPORTRPREV& in = *IN_F;
  KX_MATERIALPORTRPREV& out = *OUT_P;
  const KX_SetValue& own = NamesOf(s, *this);
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(*PDRIVEN);
  const bool plugFlow = s.Is(PFREFFECT, "Yes");

  // ---- geometry (m2, m3)
  s.Eq(188, "KX_Eqn188", AREA_PIPE - 0.25 * ((Ex(*PI) * *DIAM) * *DIAM));
  s.Eq(189, "KX_Eqn189", V_PIPE - Ex(AREA_PIPE) * *L);
  s.Eq(190, "KX_Eqn190", V - (Ex(AREA_PIPE) * *L) * *VOIDAGE);

  // ---- port values: the port where the fluid enters carries the inlet
  // state, the one where it leaves the outlet state.
  if (reverse) {
    // Each branch links each port's own shared components: ports that
    // share different numbers of components with the pipe give the two
    // branches different sizes, which the host judges.
    const KX_SetValue& inNames = NamesOf(s, in);
    const KX_SetValue& outNames = NamesOf(s, out);
    s.If(
        191, "KX_If5", Ge(in.F, Ex(0)),
        [&] {
          s.Eq(191, "KX_Eqn191", in.P - P_IN);
          s.Eq(191, "KX_Eqn192", in.T - T_IN);
          PortComponents(s, 191, "KX_Eqn193", inNames, in.Z, Z_IN, own);
          s.Eq(191, "KX_Eqn194", in.H - H_IN);
          s.Eq(191, "KX_Eqn195", out.P - P_OUT);
          s.Eq(191, "KX_Eqn196", out.T - T_OUT);
          PortComponents(s, 191, "KX_Eqn197", outNames, out.Z, Z_OUT, own);
          s.Eq(191, "KX_Eqn198", out.H - H_OUT);
          s.Eq(191, "KX_Eqn199", in.TREV - T_IN);
          s.Eq(191, "KX_Eqn200", in.HREV - H_IN);
          PortComponents(s, 191, "KX_Eqn201", inNames, in.ZREV, Z_IN, own);
        },
        [&] {
          s.Eq(191, "KX_Eqn202", out.P - P_IN);
          s.Eq(191, "KX_Eqn203", out.TREV - T_IN);
          PortComponents(s, 191, "KX_Eqn204", outNames, out.ZREV, Z_IN, own);
          s.Eq(191, "KX_Eqn205", out.HREV - H_IN);
          s.Eq(191, "KX_Eqn206", in.P - P_OUT);
          s.Eq(191, "KX_Eqn207", in.TREV - T_OUT);
          PortComponents(s, 191, "KX_Eqn208", inNames, in.ZREV, Z_OUT, own);
          s.Eq(191, "KX_Eqn209", in.HREV - H_OUT);
          s.Eq(191, "KX_Eqn210", out.T - T_IN);
          s.Eq(191, "KX_Eqn211", out.H - H_IN);
          PortComponents(s, 191, "KX_Eqn212", outNames, out.Z, Z_IN, own);
        });
    s.Eq(191, "KX_Eqn213", in.AVREV - out.AVREV);
  } else {
    s.Eq(191, "KX_Eqn214", in.P - P_IN);
    s.Eq(191, "KX_Eqn215", in.T - T_IN);
    PortComponents(s, 191, "KX_Eqn216", NamesOf(s, in), in.Z, Z_IN, own);
    s.Eq(191, "KX_Eqn217", in.H - H_IN);
    s.Eq(191, "KX_Eqn218", out.P - P_OUT);
    s.Eq(191, "KX_Eqn219", out.T - T_OUT);
    PortComponents(s, 191, "KX_Eqn220", NamesOf(s, out), out.Z, Z_OUT, own);
    s.Eq(191, "KX_Eqn221", out.H - H_OUT);
  }

  // ---- what passes from port to port
  s.Eq(192, "KX_Eqn222", out.AV - in.AV);
  s.Eq(193, "KX_Eqn223", out.SLIP - in.SLIP);

  // ---- balances: on true components the electrolyte chemistry generates
  // GEN(c) per mole leaving; the inlet composition is the delayed one with
  // plug flow.
  KX_ARRAY_S<KX_MOLEFRACTION>& entering = plugFlow ? ZDELAY : Z_IN;
  if (s.Is(RIVIDUVIV, "Yes")) {
    s.Eq(194, "KX_Eqn224", in.F - Ex(out.F) * (Ex(1.0) - Generation(s)));
    const KX_SetValue both = Intersection(own, own);
    for (KX_StringSetIter c(both); c.Next();)
      s.Eq(194, plugFlow ? "KX_Eqn225" : "KX_Eqn226",
           Ex(in.F) * (*entering)(c.v()) - Ex(out.F) * (Ex((*Z_OUT)(c.v())) - (*GEN)(c.v())));
  } else {
    s.Eq(194, "KX_Eqn227", in.F - out.F);
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(194, plugFlow ? "KX_Eqn228" : "KX_Eqn229", Ex((*entering)(c.v())) - (*Z_OUT)(c.v()));
  }
  s.Eq(195, "KX_Eqn230", Ex(1.0) - Ex(out.V) * RHO_OUT);

  // ---- plug-flow delay
  if (plugFlow) PlugFlowDelay(s, *this, own, 196, 231, 10);

  // ---- flows (m3/h) and velocities (UCF1 s/h), signed like the inlet flow
  s.Eq(197, "KX_Eqn244", in.F - Ex(FVOL) * RHO_OUT);
  s.Eq(198, "KX_Eqn245", in.F - (Ex(*UCF1) * VEL_IN) * (Ex(AREA_PIPE) * RHO_IN));
  s.Eq(199, "KX_Eqn246", in.F - (Ex(*UCF1) * VEL) * (Ex(AREA_PIPE) * RHO_OUT));
  auto signs = [&](int first, bool forward) {
    auto signed_ = [&](KX_VarParam& value, KX_VarParam& magnitude) {
      return forward ? Ex(value) - magnitude : Ex(value) + magnitude;
    };
    s.Eq(200, PipeLabel(first), signed_(VEL, VEL_ABS));
    s.Eq(200, PipeLabel(first + 1), signed_(VEL_IN, VEL_IN_ABS));
    s.Eq(200, PipeLabel(first + 2), signed_(REYNO, REYNO_ABS));
    s.Eq(200, PipeLabel(first + 3), signed_(REYNO_IN, REYNO_IN_ABS));
  };
  if (reverse)
    s.If(
        200, "KX_If16", Ge(in.F, Ex(0)), [&] { signs(247, true); }, [&] { signs(251, false); });
  else
    signs(255, true);
}

// The phase split, the energy balance and the heat duty (groups 201 to
// 204).
void KX_PIPE_CDP3::Energy(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  KX_MATERIALPORTRPREV& in = *IN_F;
  KX_MATERIALPORTRPREV& out = *OUT_P;
  const PhaseCase ph([&](const char* phases) { return s.Is(*VALIDPHASES, phases); });
  PhaseSplit(s, *this, ph, 201, 259, RHOL_IN);

  // ---- energy (GJ/kmol, GJ/h): per mole, the outlet enthalpy is the inlet
  // one (delayed with plug flow) plus H_DIFF = Q / F. With true components
  // the flows differ by the generation and the balance is one of enthalpy
  // flows, where the duty enters as Q itself (H_DIFF, a molar enthalpy,
  // cannot be added to enthalpy flows).
  KX_VarParam& entering = s.Is(PFREFFECT, "Yes") ? static_cast<KX_VarParam&>(HDELAY) : H_IN;
  if (s.Is(RIVIDUVIV, "Yes"))
    s.Eq(202, s.Is(PFREFFECT, "Yes") ? "KX_Eqn297" : "KX_Eqn298", (Ex(in.F) * entering - Ex(out.F) * H_OUT) + Q);
  else
    s.Eq(202, s.Is(PFREFFECT, "Yes") ? "KX_Eqn299" : "KX_Eqn300", (Ex(entering) - H_OUT) + H_DIFF);
  Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn301"), [&](Args& a) {
    a.Argument(Q);
    a.Argument(in.F);
    a.Argument(H_DIFF);
  });

  // ---- heat duty: ambient heat transfer U pi D L (mean ambient temperature
  // - outlet temperature), U converted by UCF6; a heat flux per length over
  // L.
  auto transfer = [&]() {
    return (Ex(*UCF6) * *U) * ((Ex(*PI) * *DIAM) * (Ex(*L) * (0.5 * (Ex(*T_AMB_OUT) + *T_AMB_IN) - T_OUT)));
  };
  auto flux = [&]() { return ((Ex(*UCF6) * *Q_FLUX_L) / *UCF15) * *L; };
  if (s.Is(*HEATOPT, {"Linear temperature profile", "Adiabatic", "Constant temperature"})) {
    // The specified duty, held back near the temperature limits.
    Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn302"), [&](Args& a) {
      a.Argument(QR);
      a.Argument(T_OUT);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(Q);
    });
  } else if (s.Is(*HEATOPT, "Thermal") && s.Is(*HTSPEC, "Yes") && s.Is(*QFLUXSPEC, "Yes")) {
    s.Eq(204, "KX_Eqn303", Q - (transfer() + flux()));
  } else if (s.Is(*HEATOPT, "Thermal") && s.Is(*HTSPEC, "Yes")) {
    s.Eq(204, "KX_Eqn304", Q - transfer());
  } else if (s.Is(*HEATOPT, "Thermal") && s.Is(*QFLUXSPEC, "Yes")) {
    s.Eq(204, "KX_Eqn305", Q - flux());
  } else {
    s.Eq(204, "KX_Eqn306", +Ex(Q));
  }
}

double KX_PIPE_CDP3::Sigma155558408(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_IN); });
}
double KX_PIPE_CDP3::Sigma155558968(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_IN); });
}
double KX_PIPE_CDP3::Sigma155559568(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_OUT); });
}
double KX_PIPE_CDP3::Sigma155561648(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_OUT); });
}
double KX_PIPE_CDP3::Sigma155562808(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_IN); });
}
double KX_PIPE_CDP3::Sigma155562848(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_IN); });
}
double KX_PIPE_CDP3::Sigma155563968(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_OUT); });
}
double KX_PIPE_CDP3::Sigma155564048(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_OUT); });
}
double KX_PIPE_CDP3::Sigma155727992() {
  return SigmaOf(*this, [&](EqnSink& s) { return Generation(s); });
}

// The generation rates over the component list, which the overall balance
// sends and Sigma155727992 evaluates.
Ex KX_PIPE_CDP3::Generation(EqnSink& s) {
  return Sum<KX_StringSetIter>(NamesOf(s, *this), [&](KX_StringSetIter& c) { return Ex((*GEN)(c.v())); });
}

// The property submodels that exist under the options: the inlet one at the
// inlet state, the outlet one at the outlet state and enthalpy. The
// electrolyte flashes take the pipe's inlet composition as their apparent
// feed and give the outlet composition on true components (the liquid one
// as its liquid), with the generation rates.
void KX_PIPE_CDP3::Links(EqnSink& s) {
  const SubmodelCase m(s.Option(*VALIDPHASES), s.Option(RIVIDUVIV));
  auto generation = [&](int g, KX_PROPS_EFLASH& o) { SubmodelLinks(s, NamesOf(s, *this), g)(o, o.GEN, GEN); };
  if (m.vapor) {
    VaporInletLinks(s, *this, 1, (*PVAPI)(1));
    VaporOutletLinks(s, *this, 6, (*PVAPO)(1));
  }
  if (m.liquid) {
    KX_PROPS_LIQUID& e = (*PLIQI)(1);
    LiquidInletLinks(s, *this, 11, e, e.Z);
  }
  if (m.electrolyteLiquid) {
    KX_PROPS_EFLASH& e = (*PELIQI)(1);
    LiquidInletLinks(s, *this, 16, e, e.Z);
  }
  if (m.liquid) {
    KX_PROPS_LIQUID& o = (*PLIQO)(1);
    LiquidOutletLinks(s, *this, 21, o, o.Z, o.H);
  }
  if (m.electrolyteLiquid) {
    KX_PROPS_EFLASH& o = (*PELIQO)(1);
    LiquidOutletLinks(s, *this, 26, o, o.X, o.HL);
    generation(31, o);
  }
  if (m.liquidWater) {
    LiquidWaterInletLinks(s, *this, 32, (*PLIQWI)(1));
    LiquidWaterOutletLinks(s, *this, 45, (*PLIQWO)(1));
  }
  if (m.flash2) VaporLiquidInletLinks(s, *this, 59, (*PFLASH2I)(1));
  if (m.electrolyteFlash2) VaporLiquidInletLinks(s, *this, 72, (*PEFLASH2I)(1));
  if (m.flash2) {
    KX_PROPS_FLASH2& o = (*PFLASH2O)(1);
    VaporLiquidOutletLinks(s, *this, 85, o, o.Z);
  }
  if (m.electrolyteFlash2) {
    KX_PROPS_EFLASH& o = (*PEFLASH2O)(1);
    VaporLiquidOutletLinks(s, *this, 99, o, o.ZT);
    generation(113, o);
  }
  if (m.flash2Water) {
    ThreePhaseInletLinks(s, *this, 114, (*PFLASH2WI)(1));
    ThreePhaseOutletLinks(s, *this, 132, (*PFLASH2WO)(1));
  }
  if (m.flash3) {
    ThreePhaseInletLinks(s, *this, 151, (*PFLASH3I)(1));
    ThreePhaseOutletLinks(s, *this, 169, (*PFLASH3O)(1));
  }
}

// The polymer statements, then the polymer attributes of the
// configuration's two submodels. With true components the liquid and
// two-phase submodels give way to the electrolyte flashes: those links are
// left out, as their elements do not exist.
void KX_PIPE_CDP3::Polymer(EqnSink& s, bool overall, bool reverse) {
  PipePolymer(s, *this, 246, 401, overall, reverse, s.Is(PFREFFECT, "Yes"));
  const SubmodelCase m(s.Option(*VALIDPHASES), s.Option(RIVIDUVIV));
  auto links = [&](int first, auto& in, auto& out) {
    SubmodelPolymerLinks(s, *this, 246, first, in(1), out(1), SubmodelPolymerNames::ZMOM);
  };
  if (s.Is(*VALIDPHASES, "Liquid-Only")) {
    if (m.liquid) links(451, *PLIQI, *PLIQO);
  } else if (s.Is(*VALIDPHASES, "Liquid-FreeWater")) {
    links(457, *PLIQWI, *PLIQWO);
  } else if (s.Is(*VALIDPHASES, "Vapor-Liquid")) {
    if (m.flash2) links(463, *PFLASH2I, *PFLASH2O);
  } else if (s.Is(*VALIDPHASES, "Vapor-Liquid-FreeWater")) {
    links(469, *PFLASH2WI, *PFLASH2WO);
  } else if (s.Is(*VALIDPHASES, "Vapor-Liquid-Liquid")) {
    links(475, *PFLASH3I, *PFLASH3O);
  }
}

void KX_PIPE_CDP3::Equations(EqnSink& s) {
  Links(s);
  Ports(s);
  Energy(s);
  // Roughness, mixture properties, friction, the pressure-drop elements,
  // the drops and the erosion velocity (groups 205 to 245).
  const PhaseCase ph([&](const char* phases) { return s.Is(*VALIDPHASES, phases); });
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(*PDRIVEN);
  static const char* const kDropIfs[3] = {"KX_If45", "KX_If47", "KX_If50"};
  LumpedPipeHydraulics(s, *this, ph, 205, 307, PipePorts{(*IN_F).P, (*OUT_P).P, (*IN_F).F}, kDropIfs, reverse);
  // The liquid of the polymer statements is the overall fluid for a single
  // liquid and for a vapor alone (whose liquid quantities nothing else
  // determines), else the liquid phase.
  if (s.Is(POLYMERPROP, "Yes")) Polymer(s, ph.Liquids() || ph.vaporOnly, reverse);
}
