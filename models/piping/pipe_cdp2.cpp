/*
 * Sets up one lumped pipe segment as a system of residual equations, each an expression that must
 * equal zero. Assignments sizes the property-submodel arrays from VALIDPHASES and gives defaults,
 * bounds and polymer settings. Equations then links those submodels, the two pipe ends, the energy
 * balance and the hydraulics, and calls Polymer when POLYMERPROP is "Yes". Both methods choose by
 * the same VALIDPHASES texts, and Equations takes element 1 of the arrays Assignments sized, so
 * the sizing has to come first. The Sigma methods evaluate single polymer sums as plain numbers.
 */
#include "models/piping/pipe_cdp2.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/numeric.h"
#include "frame/run_value.h"
#include "models/piping/lumped_pipe_common.h"
#include "models/piping/lumped_pipe_hydraulics.h"
#include "models/piping/lumped_pipe_links.h"
#include "models/piping/lumped_pipe_phases.h"
#include "models/piping/lumped_pipe_polymer.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPE_CDP2, Model, "PIPE_CDP2")

// Statements 1 to 14 (the linked globals' defaults) come from the frame.
void KX_PIPE_CDP2::Assignments(Assigner& a) {
  // One pair of property submodels for the valid phases; both pressure-drop
  // elements always.
  a.IndexSets([&] {
    // The set runs from 1 to 1 when the phases match and from 1 to 0, which is empty, when they
    // don't. "Vapor-Liquid", for example, gives PFLASH2I and PFLASH2O one element each and leaves
    // the other property arrays without any.
    auto one = [&](const char* phases) { return KX_IntSetValue(1, Is(*VALIDPHASES, phases) ? 1 : 0); };
    a.IndexSet(15, KX_PVAPI_SET1, one("Vapor-Only"));
    a.IndexSet(16, KX_PVAPO_SET1, one("Vapor-Only"));
    a.IndexSet(17, KX_PLIQI_SET1, one("Liquid-Only"));
    a.IndexSet(18, KX_PLIQO_SET1, one("Liquid-Only"));
    a.IndexSet(19, KX_PLIQWI_SET1, one("Liquid-FreeWater"));
    a.IndexSet(20, KX_PLIQWO_SET1, one("Liquid-FreeWater"));
    a.IndexSet(21, KX_PFLASH2I_SET1, one("Vapor-Liquid"));
    a.IndexSet(22, KX_PFLASH2O_SET1, one("Vapor-Liquid"));
    a.IndexSet(23, KX_PFLASH2WI_SET1, one("Vapor-Liquid-FreeWater"));
    a.IndexSet(24, KX_PFLASH2WO_SET1, one("Vapor-Liquid-FreeWater"));
    a.IndexSet(25, KX_PFLASH3I_SET1, one("Vapor-Liquid-Liquid"));
    a.IndexSet(26, KX_PFLASH3O_SET1, one("Vapor-Liquid-Liquid"));
    a.IndexSet(27, KX_PCALC_SET1, KX_IntSetValue("1\":2\""));
  });
  a(28, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(29, POLYMERPROP, "No");
  a(30, PFREFFECT, "No");
  a(31, Q, 0);
  // QR is the requested duty and is held fixed, while Q is the duty the energy balance uses. For
  // the specified-duty options PQSPEC derives Q from QR, so fixing Q as well would overspecify the
  // pipe.
  a(32, QR.SPEC(), KX_FIXED);
  a(33, QR, 0);
  // The ..._ABS variables are magnitudes. The sign equations set each signed value to plus or
  // minus its magnitude, which only fixes the sign if the magnitude can't go below zero.
  a(34, REYNO_ABS.LOWER(), 0.0);
  a(35, REYNO_IN_ABS.LOWER(), 0.0);
  // A residence time grows without limit as the flow nears zero, so its upper bound has to be very
  // large.
  a(36, TAU.UPPER(), 1e+20);
  a(37, VCUM.SPEC(), KX_INITIAL);
  a(38, VCUM, 0.0);
  a(39, VEL_ABS.LOWER(), 0.0);
  a(40, VEL_IN_ABS.LOWER(), 0.0);
  // Every composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  // With four components each element gets 1.0 / 4 = 0.25, so the fractions sum to one. An empty
  // list skips the loop, and with it the division. All elements of one array share one statement
  // number.
  auto even = [&](int statement, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (*x)(c.v()), 1.0 / SetSize(components));
  };
  // The twelve arrays take statements 41 to 52 in the order listed, and 53 follows below. Adding
  // or moving an array shifts the numbers of those after it.
  int statement = 41;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x :
       {&X_IN, &X1_IN, &X2_IN, &Y_IN, &X_OUT, &X1_OUT, &X2_OUT, &Y_OUT, &ZDELAY, &Z_IN, &Z_OUT, &IN_F_Z})
    even(statement++, *x);
  a(53, IN_F_AV, 1.0);
  a(54, IN_F_SLIP, 1.0);
  even(55, IN_F_ZREV);
  a(56, IN_F_AVREV, 1.0);
  even(57, OUT_P_Z);
  a(58, OUT_P_AV, 1.0);
  a(59, OUT_P_SLIP, 1.0);
  even(60, OUT_P_ZREV);
  a(61, OUT_P_AVREV, 1.0);
  // Flows, velocities and Reynolds numbers keep their sign unless the flow
  // may reverse.
  if (Not((*GLOBALRFLOW).v() && (*PDRIVEN).v())) {
    // These bounds hang on the same two options as the reverse flag in Equations. If the tests
    // drifted apart, the backward branch would ask for negative flows that the bounds forbid.
    a(62, OUT_P_F.LOWER(), 0.0);
    a(63, IN_F_F.LOWER(), 0.0);
    a(64, FVOL.LOWER(), 0.0);
    a(65, REYNO.LOWER(), 0.0);
    a(66, REYNO_IN.LOWER(), 0.0);
    a(67, VEL.LOWER(), 0.0);
    a(68, VEL_IN.LOWER(), 0.0);
  }
  KX_ComponentListOptionArray& options = *ComponentList;
  a(69, POLYMER, options("POLYMER").v());
  a(70, SEGMENTS, options("SEGMENTS").v());
  // This loop runs over SEGMENTS, so it must follow the statement that fills SEGMENTS from the
  // component list; with no segments it assigns nothing.
  for (KX_StringSetIter s(SEGMENTS.v()); s.Next();) a(71, (*PS)(s.v()), 181.8);
  // The polymer switch and segments of the configuration's two submodels.
  if (!Is(POLYMERPROP, "Yes")) return;
  // Uses four consecutive statement numbers per configuration, hence the starts 72, 76, 80, 84 and
  // 88. Element 1 exists only for the matching VALIDPHASES, so a call must stay in the branch that
  // tests the same text. "Vapor-Only" has no branch and its submodels get no polymer settings.
  auto polymer = [&](int first, auto& in, auto& out) {
    a(first, in(1).POLY.POLYMERPROP, "yes");
    a(first + 1, in(1).POLY.SEGMENTS, SEGMENTS.v());
    a(first + 2, out(1).POLY.POLYMERPROP, "yes");
    a(first + 3, out(1).POLY.SEGMENTS, SEGMENTS.v());
  };
  if (Is(*VALIDPHASES, "Liquid-Only"))
    polymer(72, *PLIQI, *PLIQO);
  else if (Is(*VALIDPHASES, "Liquid-FreeWater"))
    polymer(76, *PLIQWI, *PLIQWO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid"))
    polymer(80, *PFLASH2I, *PFLASH2O);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-FreeWater"))
    polymer(84, *PFLASH2WI, *PFLASH2WO);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-Liquid"))
    polymer(88, *PFLASH3I, *PFLASH3O);
}

// Builds the inlet sum with SegmentRun and has SigmaOf turn the expression into a number. The flag
// picks one of the two segment sums; the last argument picks the end of the pipe.
double KX_PIPE_CDP2::Sigma155521448(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_IN); });
}
// Gives the same value as Sigma155521448, as the entry for the other liquid branch; a change to
// one belongs in both.
double KX_PIPE_CDP2::Sigma155525608(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_IN); });
}
double KX_PIPE_CDP2::Sigma155523408(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_IN); });
}
double KX_PIPE_CDP2::Sigma155525648(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_IN); });
}
// From here on the sums read SFLOWC_OUT, so they follow the outlet segment flows.
double KX_PIPE_CDP2::Sigma155522728(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_OUT); });
}
double KX_PIPE_CDP2::Sigma155527128(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, true, SFLOWC_OUT); });
}
double KX_PIPE_CDP2::Sigma155524688(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_OUT); });
}
double KX_PIPE_CDP2::Sigma155527008(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return SegmentRun(s, *this, false, SFLOWC_OUT); });
}

// Plain C++ conditions on the options decide which equations are sent at all, while s.If sends two
// branches and lets the sign of the flow choose between them. Group numbers belong to fixed
// blocks, so a configuration that is not in use leaves a gap and does not renumber the rest.
void KX_PIPE_CDP2::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const PhaseCase ph([&](const char* phases) { return s.Is(*VALIDPHASES, phases); });
  // Both options must hold. The flag settles only whether reversal is possible; which end is the
  // inlet depends on the sign of IN_F_F.
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(*PDRIVEN);
  const bool plugFlow = s.Is(PFREFFECT, "Yes");
  const bool polymer = s.Is(POLYMERPROP, "Yes");
  const KX_SetValue& own = NamesOf(s, *this);
  // Sends one equation per component, all under the same label; an empty list sends none.
  auto each = [&](const std::function<void(const char*)>& body) {
    for (KX_StringSetIter c(own); c.Next();) body(c.v());
  };

  // ---- property submodels: the inlet one at the inlet state, the outlet
  // one at the outlet state and enthalpy; their phase properties are the
  // pipe's.
  if (ph.vaporOnly) {
    // The number passed is the first group of a block: the inlet links start at 1 and the outlet
    // links at 6, so a helper must not use more groups than fit before the next start.
    VaporInletLinks(s, *this, 1, (*PVAPI)(1));
    VaporOutletLinks(s, *this, 6, (*PVAPO)(1));
  }
  if (ph.liquidOnly) {
    KX_PROPS_LIQUID& e = (*PLIQI)(1);
    LiquidInletLinks(s, *this, 11, e, e.Z);
    KX_PROPS_LIQUID& o = (*PLIQO)(1);
    // Composition and enthalpy are passed separately because the helper also serves submodels that
    // keep them under other names, such as the electrolyte flash of PIPE_CDP3 with X and HL.
    LiquidOutletLinks(s, *this, 16, o, o.Z, o.H);
  }
  if (ph.liquidWater) {
    LiquidWaterInletLinks(s, *this, 21, (*PLIQWI)(1));
    LiquidWaterOutletLinks(s, *this, 34, (*PLIQWO)(1));
  }
  if (ph.vaporLiquid) {
    VaporLiquidInletLinks(s, *this, 48, (*PFLASH2I)(1));
    KX_PROPS_FLASH2& o = (*PFLASH2O)(1);
    VaporLiquidOutletLinks(s, *this, 61, o, o.Z);
  }
  if (ph.vaporLiquidWater) {
    ThreePhaseInletLinks(s, *this, 75, (*PFLASH2WI)(1));
    ThreePhaseOutletLinks(s, *this, 93, (*PFLASH2WO)(1));
  }
  if (ph.vaporLiquidLiquid) {
    ThreePhaseInletLinks(s, *this, 112, (*PFLASH3I)(1));
    ThreePhaseOutletLinks(s, *this, 130, (*PFLASH3O)(1));
  }

  // ---- geometry
  s.Eq(149, "KX_Eqn149", AREA_PIPE - 0.25 * ((Ex(*PI) * *DIAM) * *DIAM));
  s.Eq(150, "KX_Eqn150", V_PIPE - Ex(AREA_PIPE) * *L);
  // Without packing V equals V_PIPE. PIPE_CDP3 multiplies this volume by VOIDAGE, so the two are
  // kept as separate variables.
  s.Eq(151, "KX_Eqn151", V - Ex(AREA_PIPE) * *L);

  // ---- end values: the end where the fluid enters carries the inlet state
  // (pressure, forward and reverse values), the end where it leaves the
  // outlet state in its pressure and in the values of its direction.
  auto forwardEnds = [&](const char* const labels[8]) {
    // The labels come from the caller because the one-way case and the forward branch send the
    // same equations under different names. With N components this gives 6 + 2N equations.
    s.Eq(152, labels[0], IN_F_P - P_IN);
    s.Eq(152, labels[1], IN_F_T - T_IN);
    each([&](const char* c) { s.Eq(152, labels[2], Ex((*IN_F_Z)(c)) - (*Z_IN)(c)); });
    s.Eq(152, labels[3], IN_F_H - H_IN);
    s.Eq(152, labels[4], OUT_P_P - P_OUT);
    s.Eq(152, labels[5], OUT_P_T - T_OUT);
    each([&](const char* c) { s.Eq(152, labels[6], Ex((*OUT_P_Z)(c)) - (*Z_OUT)(c)); });
    s.Eq(152, labels[7], OUT_P_H - H_OUT);
  };
  if (reverse) {
    static const char* const kForward[8] = {"KX_Eqn152", "KX_Eqn153", "KX_Eqn154", "KX_Eqn155",
                                            "KX_Eqn156", "KX_Eqn157", "KX_Eqn158", "KX_Eqn159"};
    // Both branches hold 8 + 3N equations, 17 for three components, so the system keeps its size
    // when the flow turns. An equation added to one branch needs a counterpart in the other.
    s.If(
        152, "KX_If3", Ge(IN_F_F, Ex(0)),
        [&] {
          forwardEnds(kForward);
          s.Eq(152, "KX_Eqn160", IN_F_TREV - T_IN);
          s.Eq(152, "KX_Eqn161", IN_F_HREV - H_IN);
          each([&](const char* c) { s.Eq(152, "KX_Eqn162", Ex((*IN_F_ZREV)(c)) - (*Z_IN)(c)); });
        },
        [&] {
          // With negative IN_F_F the fluid enters at the OUT_P end. If OUT_P_P is 10 bar and
          // IN_F_P is 9 bar, P_IN becomes 10 and P_OUT 9, so the inlet state still describes the
          // entering fluid.
          s.Eq(152, "KX_Eqn163", OUT_P_P - P_IN);
          s.Eq(152, "KX_Eqn164", OUT_P_TREV - T_IN);
          each([&](const char* c) { s.Eq(152, "KX_Eqn165", Ex((*OUT_P_ZREV)(c)) - (*Z_IN)(c)); });
          s.Eq(152, "KX_Eqn166", OUT_P_HREV - H_IN);
          s.Eq(152, "KX_Eqn167", IN_F_P - P_OUT);
          s.Eq(152, "KX_Eqn168", IN_F_TREV - T_OUT);
          each([&](const char* c) { s.Eq(152, "KX_Eqn169", Ex((*IN_F_ZREV)(c)) - (*Z_OUT)(c)); });
          s.Eq(152, "KX_Eqn170", IN_F_HREV - H_OUT);
          // The forward values at the OUT_P end repeat the entering state here. IN_F_T, IN_F_H and
          // IN_F_Z get no equation in this branch.
          s.Eq(152, "KX_Eqn171", OUT_P_T - T_IN);
          s.Eq(152, "KX_Eqn172", OUT_P_H - H_IN);
          each([&](const char* c) { s.Eq(152, "KX_Eqn173", Ex((*OUT_P_Z)(c)) - (*Z_IN)(c)); });
        });
  } else {
    static const char* const kOneWay[8] = {"KX_Eqn174", "KX_Eqn175", "KX_Eqn176", "KX_Eqn177",
                                           "KX_Eqn178", "KX_Eqn179", "KX_Eqn180", "KX_Eqn181"};
    forwardEnds(kOneWay);
  }

  // ---- what passes from end to end
  s.Eq(153, "KX_Eqn182", OUT_P_AV - IN_F_AV);
  // AV passes from IN_F to OUT_P and AVREV the opposite way, so this link is needed only where
  // flow can reverse.
  if (reverse) s.Eq(154, "KX_Eqn183", IN_F_AVREV - OUT_P_AVREV);
  s.Eq(155, "KX_Eqn184", OUT_P_SLIP - IN_F_SLIP);
  // The molar flow is the same at both ends at every moment: the pipe accumulates no moles, even
  // when plug flow delays the composition.
  s.Eq(156, "KX_Eqn185", IN_F_F - OUT_P_F);
  if (plugFlow)
    each([&](const char* c) { s.Eq(157, "KX_Eqn186", Ex((*ZDELAY)(c)) - (*Z_OUT)(c)); });
  else
    each([&](const char* c) { s.Eq(157, "KX_Eqn187", Ex((*Z_IN)(c)) - (*Z_OUT)(c)); });
  // Written as a product, so no division by the density is needed; 40 kmol/m3 gives a molar volume
  // of 0.025 m3/kmol.
  s.Eq(158, "KX_Eqn188", Ex(1.0) - Ex(OUT_P_V) * RHO_OUT);

  // ---- plug-flow delay
  if (plugFlow) PlugFlowDelay(s, *this, own, 159, 189, 7);

  // ---- flows and velocities (UCF1 s/h), signed like IN_F_F
  s.Eq(160, "KX_Eqn202", IN_F_F - Ex(FVOL) * RHO_OUT);
  // UCF1 turns m/s into m/h. At 2 m/s, 0.01 m2 and 40 kmol/m3 the flow is 3600 * 2 * 0.01 * 40 =
  // 2880 kmol/h. Each end uses its own density, so the velocities differ although the molar flow
  // does not.
  s.Eq(161, "KX_Eqn203", IN_F_F - (Ex(*UCF1) * VEL_IN) * (Ex(AREA_PIPE) * RHO_IN));
  s.Eq(162, "KX_Eqn204", IN_F_F - (Ex(*UCF1) * VEL) * (Ex(AREA_PIPE) * RHO_OUT));
  auto signs = [&](const char* const labels[4], bool forward) {
    // Forward, value - magnitude = 0; backward, value + magnitude = 0, so a velocity of -3 m/s
    // gives a magnitude of 3. Either way there are four equations, which keeps the two branches
    // the same size.
    auto signed_ = [&](KX_VarParam& value, KX_VarParam& magnitude) {
      return forward ? Ex(value) - magnitude : Ex(value) + magnitude;
    };
    s.Eq(163, labels[0], signed_(VEL, VEL_ABS));
    s.Eq(163, labels[1], signed_(VEL_IN, VEL_IN_ABS));
    s.Eq(163, labels[2], signed_(REYNO, REYNO_ABS));
    s.Eq(163, labels[3], signed_(REYNO_IN, REYNO_IN_ABS));
  };
  if (reverse) {
    static const char* const kForward[4] = {"KX_Eqn205", "KX_Eqn206", "KX_Eqn207", "KX_Eqn208"};
    static const char* const kBackward[4] = {"KX_Eqn209", "KX_Eqn210", "KX_Eqn211", "KX_Eqn212"};
    s.If(
        163, "KX_If13", Ge(IN_F_F, Ex(0)), [&] { signs(kForward, true); }, [&] { signs(kBackward, false); });
  } else {
    static const char* const kOneWay[4] = {"KX_Eqn213", "KX_Eqn214", "KX_Eqn215", "KX_Eqn216"};
    signs(kOneWay, true);
  }

  auto divide = [&](const char* label, KX_VarParam& numerator, KX_VarParam& denominator, KX_VarParam& quotient) {
    Procedure<KXProc_PDIVIDE>(s, CallSite(label), [&](Args& a) {
      a.Argument(numerator);
      a.Argument(denominator);
      a.Argument(quotient);
    });
  };
  PhaseSplit(s, *this, ph, 164, 217, RHOL_OUT);

  // ---- energy: H_OUT = H_IN (delayed with plug flow) + Q / F, Q in GJ/h
  if (plugFlow)
    s.Eq(165, "KX_Eqn255", (Ex(HDELAY) - H_OUT) + H_DIFF);
  else
    s.Eq(165, "KX_Eqn256", (Ex(H_IN) - H_OUT) + H_DIFF);
  // H_DIFF is the duty per mole: 0.5 GJ/h into 100 kmol/h adds 0.005 GJ/kmol to the outlet
  // enthalpy.
  divide("KX_Eqn257", Q, IN_F_F, H_DIFF);
  // Ambient heat transfer U pi D L (mean ambient temperature - outlet
  // temperature), U converted by UCF6; a heat input QAD per length over L.
  auto transfer = [&]() {
    // Positive when the surroundings are warmer, so the fluid gains heat. Ambient ends at 30 and
    // 20 C with T_OUT at 15 C give a driving difference of 10 C. As T_OUT itself depends on Q, the
    // two are solved together.
    return (Ex(*UCF6) * *U) * ((Ex(*PI) * *DIAM) * (Ex(*L) * (0.5 * (Ex(*TAMB_OUT) + *TAMB_IN) - T_OUT)));
  };
  auto heatInput = [&]() { return ((Ex(*UCF6) * *QAD) / *UCF15) * *L; };
  if (s.Is(*HTOPT, {"Linear temperature profile", "Adiabatic", "Constant temperature"})) {
    // The specified duty, held back near the temperature limits.
    Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn258"), [&](Args& a) {
      a.Argument(QR);
      a.Argument(T_OUT);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(Q);
    });
  } else if (s.Is(*HTOPT, "Thermal") && s.Is(*HTSPEC, "Yes") && s.Is(*HFLUX, "Yes")) {
    // The case with both options must be tested first, since the two tests after it would also
    // match and would each drop one of the heat terms.
    s.Eq(167, "KX_Eqn259", Q - (transfer() + heatInput()));
  } else if (s.Is(*HTOPT, "Thermal") && s.Is(*HTSPEC, "Yes")) {
    s.Eq(167, "KX_Eqn260", Q - transfer());
  } else if (s.Is(*HTOPT, "Thermal") && s.Is(*HFLUX, "Yes")) {
    s.Eq(167, "KX_Eqn261", Q - heatInput());
  } else {
    // Covers "Thermal" with neither heat option, and every HTOPT text not named above. Q must
    // still be determined here, or the system would lack an equation.
    s.Eq(167, "KX_Eqn262", +Ex(Q));
  }

  // ---- roughness, mixture properties, friction, the pressure-drop
  // elements, the drops and the erosion velocity (groups 168 to 208)
  static const char* const kDropIfs[3] = {"KX_If40", "KX_If42", "KX_If45"};
  // PipePorts hands over the pressures and flow at the ends, so the same helper serves this pipe's
  // own variables and the port objects of PIPE_CDP3.
  LumpedPipeHydraulics(s, *this, ph, 168, 263, PipePorts{IN_F_P, OUT_P_P, IN_F_F}, kDropIfs, reverse);
  // A vapor alone counts as overall too, because nothing else determines its liquid quantities.
  if (polymer) Polymer(s, ph.Liquids() || ph.vaporOnly, reverse, plugFlow);
}

// Sends the pipe's own polymer statements first, then ties the polymer values to the submodel pair
// in use. "Vapor-Only" matches no branch and gets no such links.
void KX_PIPE_CDP2::Polymer(EqnSink& s, bool overall, bool reverse, bool plugFlow) {
  PipePolymer(s, *this, 209, 357, overall, reverse, plugFlow);

  // The polymer of the configuration's two submodels.
  auto links = [&](int first, auto& in, auto& out) {
    // All links share group 209 and differ by label. Each configuration has six labels, so the
    // starts run 407, 413, 419, 425 and 431.
    SubmodelPolymerLinks(s, *this, 209, first, in(1), out(1), SubmodelPolymerNames::ZMOMC);
  };
  if (s.Is(*VALIDPHASES, "Liquid-Only"))
    links(407, *PLIQI, *PLIQO);
  else if (s.Is(*VALIDPHASES, "Liquid-FreeWater"))
    links(413, *PLIQWI, *PLIQWO);
  else if (s.Is(*VALIDPHASES, "Vapor-Liquid"))
    links(419, *PFLASH2I, *PFLASH2O);
  else if (s.Is(*VALIDPHASES, "Vapor-Liquid-FreeWater"))
    links(425, *PFLASH2WI, *PFLASH2WO);
  else if (s.Is(*VALIDPHASES, "Vapor-Liquid-Liquid"))
    links(431, *PFLASH3I, *PFLASH3O);
}
