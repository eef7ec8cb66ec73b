#include "models/piping/pipe_cdp3.h"

#include "models/piping/lumped_pipe_common.h"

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
// gave it: it is given its final value at once (statement `sizing`, the
// value the second sizing gives it too) so that the element is there. A
// submodel that does not exist is not reached, and its statement is left
// out.
bool Reach(Assigner& a, int sizing, KX_INTEGERSET& set, bool exists) {
  if (!exists) return false;
  if (!(1 <= set.v())) a.IndexSet(sizing, set, SubmodelCase::Range(true), 0);
  return true;
}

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
  auto electrolyte = [&](int first, int sizing, KX_INTEGERSET& set, KX_ARRAY_I<KX_PROPS_EFLASH>& flash,
                         bool SubmodelCase::*which, bool inlet) {
    auto range = [&] { return SubmodelCase::Range(SubmodelCase(*VALIDPHASES, RIVIDUVIV).*which); };
    auto each = [&](int n, auto assign) {
      for (KX_IntegerSetIter i(range()); i.Next();)
        if (Reach(a, sizing, set, true)) assign(n, (*flash)(i.v()));
    };
    each(first, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.VALIDPHASES, (*VALIDPHASES).v()); });
    each(first + 1, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.CHEMID, chemistry.v()); });
    if (inlet) each(first + 2, [&](int n, KX_PROPS_EFLASH& e) { a(n, e.RIVIDUVIV, "Yes"); });
  };
  electrolyte(69, 18, KX_PELIQI_SET1, PELIQI, &SubmodelCase::electrolyteLiquid, true);
  electrolyte(72, 20, KX_PELIQO_SET1, PELIQO, &SubmodelCase::electrolyteLiquid, false);
  electrolyte(74, 24, KX_PEFLASH2I_SET1, PEFLASH2I, &SubmodelCase::electrolyteFlash2, true);
  electrolyte(77, 26, KX_PEFLASH2O_SET1, PEFLASH2O, &SubmodelCase::electrolyteFlash2, false);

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
  auto polymer = [&](int first, bool exists, int inSizing, KX_INTEGERSET& inSet, auto& in, int outSizing,
                     KX_INTEGERSET& outSet, auto& out) {
    if (Reach(a, inSizing, inSet, exists)) {
      a(first, (*in)(1).POLY.POLYMERPROP, "yes");
      a(first + 1, (*in)(1).POLY.SEGMENTS, SEGMENTS.v());
    }
    if (Reach(a, outSizing, outSet, exists)) {
      a(first + 2, (*out)(1).POLY.POLYMERPROP, "yes");
      a(first + 3, (*out)(1).POLY.SEGMENTS, SEGMENTS.v());
    }
  };
  if (Is(*VALIDPHASES, "Liquid-Only"))
    polymer(94, m.liquid, 17, KX_PLIQI_SET1, PLIQI, 19, KX_PLIQO_SET1, PLIQO);
  else if (Is(*VALIDPHASES, "Liquid-FreeWater"))
    polymer(98, m.liquidWater, 21, KX_PLIQWI_SET1, PLIQWI, 22, KX_PLIQWO_SET1, PLIQWO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid"))
    polymer(102, m.flash2, 23, KX_PFLASH2I_SET1, PFLASH2I, 25, KX_PFLASH2O_SET1, PFLASH2O);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-FreeWater"))
    polymer(106, m.flash2Water, 27, KX_PFLASH2WI_SET1, PFLASH2WI, 28, KX_PFLASH2WO_SET1, PFLASH2WO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-Liquid"))
    polymer(110, m.flash3, 29, KX_PFLASH3I_SET1, PFLASH3I, 30, KX_PFLASH3O_SET1, PFLASH3O);
}

void KX_PIPE_CDP3::Equations(EqnSink&) {}
