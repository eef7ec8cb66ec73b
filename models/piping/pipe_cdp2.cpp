#include "models/piping/pipe_cdp2.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/numeric.h"
#include "models/piping/lumped_pipe_common.h"
#include "models/piping/lumped_pipe_hydraulics.h"
#include "models/piping/lumped_pipe_phases.h"
#include "models/relief/isentropic_flash.h"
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
  a(32, QR.SPEC(), KX_FIXED);
  a(33, QR, 0);
  a(34, REYNO_ABS.LOWER(), 0.0);
  a(35, REYNO_IN_ABS.LOWER(), 0.0);
  a(36, TAU.UPPER(), 1e+20);
  a(37, VCUM.SPEC(), KX_INITIAL);
  a(38, VCUM, 0.0);
  a(39, VEL_ABS.LOWER(), 0.0);
  a(40, VEL_IN_ABS.LOWER(), 0.0);
  // Every composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  auto even = [&](int statement, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (*x)(c.v()), 1.0 / SetSize(components));
  };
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
  for (KX_StringSetIter s(SEGMENTS.v()); s.Next();) a(71, (*PS)(s.v()), 181.8);
  // The polymer switch and segments of the configuration's two submodels.
  if (!Is(POLYMERPROP, "Yes")) return;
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

namespace {

const char* Label(int n) { return PipeLabel(n); }

// element member = pipe variable, the element's member first.
void Link(EqnSink& s, int g, KX_VarParam& element, KX_VarParam& own) { s.Eq(g, Label(g), Ex(element) - own); }

// One link per component the element's list shares with the pipe's, in the
// order of their intersection.
template <class Element, class ElementArray>
void LinkComponents(EqnSink& s, int g, Element& element, ElementArray& member, KX_ARRAY_S<KX_MOLEFRACTION>& own,
                    const KX_SetValue& pipeNames) {
  KX_StrSetValue common(NamesOf(s, element));
  common *= pipeNames;
  for (KX_StringSetIter c(common); c.Next();) s.Eq(g, Label(g), Ex(member(c.v())) - (*own)(c.v()));
}

// The sum over the segments of PS(s) times the segment flow (no PS: the
// segment flows alone).
double SegmentSum(KX_STRINGSET& segments, KX_ARRAY_S<KX_REALPARAMETER>* ps, KX_ARRAY_S<KX_SEG_MASS>& flows) {
  SigmaAcc acc;
  for (KX_StringSetIter s(segments.v()); s.Next();) {
    const double flow = (*flows)(s.v()).v();
    acc.Add(ps ? (**ps)(s.v()).v() * flow : flow);
  }
  return acc.Result();
}

}  // namespace

double KX_PIPE_CDP2::Sigma155521448(KX_StringSetIter&) { return SegmentSum(SEGMENTS, &PS, SFLOWC_IN); }
double KX_PIPE_CDP2::Sigma155525608(KX_StringSetIter&) { return SegmentSum(SEGMENTS, &PS, SFLOWC_IN); }
double KX_PIPE_CDP2::Sigma155523408(KX_StringSetIter&) { return SegmentSum(SEGMENTS, nullptr, SFLOWC_IN); }
double KX_PIPE_CDP2::Sigma155525648(KX_StringSetIter&) { return SegmentSum(SEGMENTS, nullptr, SFLOWC_IN); }
double KX_PIPE_CDP2::Sigma155522728(KX_StringSetIter&) { return SegmentSum(SEGMENTS, &PS, SFLOWC_OUT); }
double KX_PIPE_CDP2::Sigma155527128(KX_StringSetIter&) { return SegmentSum(SEGMENTS, &PS, SFLOWC_OUT); }
double KX_PIPE_CDP2::Sigma155524688(KX_StringSetIter&) { return SegmentSum(SEGMENTS, nullptr, SFLOWC_OUT); }
double KX_PIPE_CDP2::Sigma155527008(KX_StringSetIter&) { return SegmentSum(SEGMENTS, nullptr, SFLOWC_OUT); }

void KX_PIPE_CDP2::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const PhaseCase ph([&](const char* phases) { return s.Is(*VALIDPHASES, phases); });
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(*PDRIVEN);
  const bool plugFlow = s.Is(PFREFFECT, "Yes");
  const bool polymer = s.Is(POLYMERPROP, "Yes");
  const KX_SetValue& own = NamesOf(s, *this);
  auto each = [&](const std::function<void(const char*)>& body) {
    for (KX_StringSetIter c(own); c.Next();) body(c.v());
  };

  // ---- property submodels: the inlet one at the inlet state, the outlet
  // one at the outlet state and enthalpy; their phase properties are the
  // pipe's. The single-phase submodels hold their composition as Y (vapor)
  // or X (liquid), the liquid-liquid one as X, and their one phase's
  // enthalpy as the mixture's.
  if (ph.vaporOnly) {
    KX_PROPS_VAPOR& e = (*PVAPI)(1);
    Link(s, 1, e.T, T_IN);
    Link(s, 2, e.P, P_IN);
    LinkComponents(s, 3, e, e.Y, Z_IN, own);
    Link(s, 4, e.RHOV, RHOV_IN);
    Link(s, 5, e.MWV, MWV);
    KX_PROPS_VAPOR& o = (*PVAPO)(1);
    Link(s, 6, o.T, T_OUT);
    Link(s, 7, o.P, P_OUT);
    LinkComponents(s, 8, o, o.Y, Z_OUT, own);
    Link(s, 9, o.HV, H_OUT);
    Link(s, 10, o.RHOV, RHOV_OUT);
  }
  if (ph.liquidOnly) {
    KX_PROPS_LIQUID& e = (*PLIQI)(1);
    Link(s, 11, e.T, T_IN);
    Link(s, 12, e.P, P_IN);
    LinkComponents(s, 13, e, e.X, Z_IN, own);
    Link(s, 14, e.RHOL, RHOL_IN);
    Link(s, 15, e.MWL, MWL);
    KX_PROPS_LIQUID& o = (*PLIQO)(1);
    Link(s, 16, o.T, T_OUT);
    Link(s, 17, o.P, P_OUT);
    LinkComponents(s, 18, o, o.X, Z_OUT, own);
    Link(s, 19, o.HL, H_OUT);
    Link(s, 20, o.RHOL, RHOL_OUT);
  }
  if (ph.liquidWater) {
    KX_PROPS_LWE& e = (*PLIQWI)(1);
    Link(s, 21, e.T, T_IN);
    Link(s, 22, e.P, P_IN);
    LinkComponents(s, 23, e, e.X, Z_IN, own);
    LinkComponents(s, 24, e, e.X1, X1_IN, own);
    LinkComponents(s, 25, e, e.X2, X2_IN, own);
    Link(s, 26, e.LF1, LF1_IN);
    Link(s, 27, e.LF2, LF2_IN);
    Link(s, 28, e.HL1, HL1_IN);
    Link(s, 29, e.HL2, HL2_IN);
    Link(s, 30, e.RHOL1, RHOL1_IN);
    Link(s, 31, e.RHOL2, RHOL2_IN);
    Link(s, 32, e.MWL1, MWL1);
    Link(s, 33, e.MWL2, MWL2);
    KX_PROPS_LWE& o = (*PLIQWO)(1);
    Link(s, 34, o.T, T_OUT);
    Link(s, 35, o.P, P_OUT);
    LinkComponents(s, 36, o, o.X, Z_OUT, own);
    LinkComponents(s, 37, o, o.X1, X1_OUT, own);
    LinkComponents(s, 38, o, o.X2, X2_OUT, own);
    Link(s, 39, o.LF1, LF1_OUT);
    Link(s, 40, o.LF2, LF2_OUT);
    Link(s, 41, o.H, H_OUT);
    Link(s, 42, o.HL1, HL1_OUT);
    Link(s, 43, o.HL2, HL2_OUT);
    Link(s, 44, o.RHOL1, RHOL1_OUT);
    Link(s, 45, o.RHOL2, RHOL2_OUT);
    Link(s, 46, o.MWL1, MWL1_OUT);
    Link(s, 47, o.MWL2, MWL2_OUT);
  }
  if (ph.vaporLiquid) {
    KX_PROPS_FLASH2& e = (*PFLASH2I)(1);
    Link(s, 48, e.T, T_IN);
    Link(s, 49, e.P, P_IN);
    LinkComponents(s, 50, e, e.Z, Z_IN, own);
    LinkComponents(s, 51, e, e.X, X_IN, own);
    LinkComponents(s, 52, e, e.Y, Y_IN, own);
    Link(s, 53, e.LF, LF_IN);
    Link(s, 54, e.VF, VF_IN);
    Link(s, 55, e.HL, HL_IN);
    Link(s, 56, e.HV, HV_IN);
    Link(s, 57, e.RHOL, RHOL_IN);
    Link(s, 58, e.RHOV, RHOV_IN);
    Link(s, 59, e.MWL, MWL);
    Link(s, 60, e.MWV, MWV);
    KX_PROPS_FLASH2& o = (*PFLASH2O)(1);
    Link(s, 61, o.T, T_OUT);
    Link(s, 62, o.P, P_OUT);
    LinkComponents(s, 63, o, o.Z, Z_OUT, own);
    LinkComponents(s, 64, o, o.X, X_OUT, own);
    LinkComponents(s, 65, o, o.Y, Y_OUT, own);
    Link(s, 66, o.LF, LF_OUT);
    Link(s, 67, o.VF, VF_OUT);
    Link(s, 68, o.H, H_OUT);
    Link(s, 69, o.HL, HL_OUT);
    Link(s, 70, o.HV, HV_OUT);
    Link(s, 71, o.RHOL, RHOL_OUT);
    Link(s, 72, o.RHOV, RHOV_OUT);
    Link(s, 73, o.MWL, MWL_OUT);
    Link(s, 74, o.MWV, MWV_OUT);
  }
  // Vapor and two liquids: the same links for both flashes, from group k on.
  auto threePhase = [&](int k, KX_PROPS_FLASH2W& e, KX_PROPS_FLASH2W& o) {
    Link(s, k, e.T, T_IN);
    Link(s, k + 1, e.P, P_IN);
    LinkComponents(s, k + 2, e, e.Z, Z_IN, own);
    LinkComponents(s, k + 3, e, e.X1, X1_IN, own);
    LinkComponents(s, k + 4, e, e.X2, X2_IN, own);
    LinkComponents(s, k + 5, e, e.Y, Y_IN, own);
    Link(s, k + 6, e.LF1, LF1_IN);
    Link(s, k + 7, e.LF2, LF2_IN);
    Link(s, k + 8, e.VF, VF_IN);
    Link(s, k + 9, e.HL1, HL1_IN);
    Link(s, k + 10, e.HL2, HL2_IN);
    Link(s, k + 11, e.HV, HV_IN);
    Link(s, k + 12, e.RHOL1, RHOL1_IN);
    Link(s, k + 13, e.RHOL2, RHOL2_IN);
    Link(s, k + 14, e.RHOV, RHOV_IN);
    Link(s, k + 15, e.MWV, MWV);
    Link(s, k + 16, e.MWL1, MWL1);
    Link(s, k + 17, e.MWL2, MWL2);
    Link(s, k + 18, o.T, T_OUT);
    Link(s, k + 19, o.P, P_OUT);
    LinkComponents(s, k + 20, o, o.Z, Z_OUT, own);
    LinkComponents(s, k + 21, o, o.X1, X1_OUT, own);
    LinkComponents(s, k + 22, o, o.X2, X2_OUT, own);
    LinkComponents(s, k + 23, o, o.Y, Y_OUT, own);
    Link(s, k + 24, o.LF1, LF1_OUT);
    Link(s, k + 25, o.LF2, LF2_OUT);
    Link(s, k + 26, o.VF, VF_OUT);
    Link(s, k + 27, o.H, H_OUT);
    Link(s, k + 28, o.HL1, HL1_OUT);
    Link(s, k + 29, o.HL2, HL2_OUT);
    Link(s, k + 30, o.HV, HV_OUT);
    Link(s, k + 31, o.RHOL1, RHOL1_OUT);
    Link(s, k + 32, o.RHOL2, RHOL2_OUT);
    Link(s, k + 33, o.RHOV, RHOV_OUT);
    Link(s, k + 34, o.MWV, MWV_OUT);
    Link(s, k + 35, o.MWL1, MWL1_OUT);
    Link(s, k + 36, o.MWL2, MWL2_OUT);
  };
  if (ph.vaporLiquidWater) threePhase(75, (*PFLASH2WI)(1), (*PFLASH2WO)(1));
  if (ph.vaporLiquidLiquid) threePhase(112, (*PFLASH3I)(1), (*PFLASH3O)(1));

  // ---- geometry
  s.Eq(149, "KX_Eqn149", AREA_PIPE - 0.25 * ((Ex(*PI) * *DIAM) * *DIAM));
  s.Eq(150, "KX_Eqn150", V_PIPE - Ex(AREA_PIPE) * *L);
  s.Eq(151, "KX_Eqn151", V - Ex(AREA_PIPE) * *L);

  // ---- end values: the end where the fluid enters carries the inlet state
  // (pressure, forward and reverse values), the end where it leaves the
  // outlet state in its pressure and in the values of its direction.
  auto forwardEnds = [&](const char* const labels[8]) {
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
    s.If(
        152, "KX_If3", Ge(IN_F_F, Ex(0)),
        [&] {
          forwardEnds(kForward);
          s.Eq(152, "KX_Eqn160", IN_F_TREV - T_IN);
          s.Eq(152, "KX_Eqn161", IN_F_HREV - H_IN);
          each([&](const char* c) { s.Eq(152, "KX_Eqn162", Ex((*IN_F_ZREV)(c)) - (*Z_IN)(c)); });
        },
        [&] {
          s.Eq(152, "KX_Eqn163", OUT_P_P - P_IN);
          s.Eq(152, "KX_Eqn164", OUT_P_TREV - T_IN);
          each([&](const char* c) { s.Eq(152, "KX_Eqn165", Ex((*OUT_P_ZREV)(c)) - (*Z_IN)(c)); });
          s.Eq(152, "KX_Eqn166", OUT_P_HREV - H_IN);
          s.Eq(152, "KX_Eqn167", IN_F_P - P_OUT);
          s.Eq(152, "KX_Eqn168", IN_F_TREV - T_OUT);
          each([&](const char* c) { s.Eq(152, "KX_Eqn169", Ex((*IN_F_ZREV)(c)) - (*Z_OUT)(c)); });
          s.Eq(152, "KX_Eqn170", IN_F_HREV - H_OUT);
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
  if (reverse) s.Eq(154, "KX_Eqn183", IN_F_AVREV - OUT_P_AVREV);
  s.Eq(155, "KX_Eqn184", OUT_P_SLIP - IN_F_SLIP);
  s.Eq(156, "KX_Eqn185", IN_F_F - OUT_P_F);
  if (plugFlow)
    each([&](const char* c) { s.Eq(157, "KX_Eqn186", Ex((*ZDELAY)(c)) - (*Z_OUT)(c)); });
  else
    each([&](const char* c) { s.Eq(157, "KX_Eqn187", Ex((*Z_IN)(c)) - (*Z_OUT)(c)); });
  s.Eq(158, "KX_Eqn188", Ex(1.0) - Ex(OUT_P_V) * RHO_OUT);

  // ---- plug-flow delay: VCUM is the volume that has flowed (m3), VCUM_OLD
  // its value TAU hours earlier, FVOL0 the flow at the start; TAU is the
  // time in which V has flowed through. Hours to model time: 3600 /
  // TIMESCALER; model time to hours: TIMESCALER / 3600.
  auto toModelTime = [&]() { return Ex(3600) / TIMESCALER; };
  auto hoursElapsed = [&]() { return Time() * (Ex(0.0002777777777777778) * TIMESCALER); };
  if (plugFlow) {
    Procedure<KXProc_PSOLMODE>(s, CallSite("KX_Eqn189"), [&](Args& a) { a.Argument(SOLMODE); });
    s.If(
        159, "KX_If7", Gt(Abs(FVOL), *EPS), [&] { s.Eq(159, "KX_Eqn190", FVOL_ABS - Abs(FVOL)); },
        [&] { s.Eq(159, "KX_Eqn191", FVOL_ABS - *EPS); });
    // In solution mode 1 the cumulative volume decays.
    s.If(
        159, "KX_If8", Lt(Abs(Ex(-1.0) + SOLMODE), Ex(1e-05)),
        [&] { s.Eq(159, "KX_Eqn192", Ex(VCUM.DERIVATIVE()) + VCUM); },
        [&] { s.Eq(159, "KX_Eqn193", Ex(VCUM.DERIVATIVE()) * toModelTime() - FVOL_ABS); });
    s.Eq(159, "KX_Eqn194", VCUM_OLD - Delay(VCUM, TAU * toModelTime()));
    s.If(
        159, "KX_If9", Lt(hoursElapsed(), *EPS), [&] { s.Eq(159, "KX_Eqn195", FVOL0 - FVOL_ABS); },
        [&] { s.Eq(159, "KX_Eqn196", FVOL0 - Delay(FVOL_ABS, Time())); });
    s.If(
        159, "KX_If10", Gt(hoursElapsed(), TAU), [&] { s.Eq(159, "KX_Eqn197", V + (Ex(VCUM_OLD) - VCUM)); },
        [&] {
          // Before one residence time has passed, the part of TAU before the
          // start is filled at the start-of-run flow.
          s.If(
              159, "KX_If11", Gt(FVOL0, *EPS),
              [&] { s.Eq(159, "KX_Eqn198", V - ((Ex(VCUM) - VCUM_OLD) + Ex(FVOL0) * (Ex(TAU) - hoursElapsed()))); },
              [&] { s.Eq(159, "KX_Eqn199", TAU - Ex(V) / *EPS); });
        });
    each([&](const char* c) { s.Eq(159, "KX_Eqn200", Ex((*ZDELAY)(c)) - Delay((*Z_IN)(c), TAU * toModelTime())); });
    s.Eq(159, "KX_Eqn201", HDELAY - Delay(H_IN, TAU * toModelTime()));
  }

  // ---- flows and velocities (UCF1 s/h), signed like IN_F_F
  s.Eq(160, "KX_Eqn202", IN_F_F - Ex(FVOL) * RHO_OUT);
  s.Eq(161, "KX_Eqn203", IN_F_F - (Ex(*UCF1) * VEL_IN) * (Ex(AREA_PIPE) * RHO_IN));
  s.Eq(162, "KX_Eqn204", IN_F_F - (Ex(*UCF1) * VEL) * (Ex(AREA_PIPE) * RHO_OUT));
  auto signs = [&](const char* const labels[4], bool forward) {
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
  PhaseSplit(s, *this, ph, 164, 217);

  // ---- energy: H_OUT = H_IN (delayed with plug flow) + Q / F, Q in GJ/h
  if (plugFlow)
    s.Eq(165, "KX_Eqn255", (Ex(HDELAY) - H_OUT) + H_DIFF);
  else
    s.Eq(165, "KX_Eqn256", (Ex(H_IN) - H_OUT) + H_DIFF);
  divide("KX_Eqn257", Q, IN_F_F, H_DIFF);
  // Ambient heat transfer U pi D L (mean ambient temperature - outlet
  // temperature), U converted by UCF6; a heat input QAD per length over L.
  auto transfer = [&]() {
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
    s.Eq(167, "KX_Eqn259", Q - (transfer() + heatInput()));
  } else if (s.Is(*HTOPT, "Thermal") && s.Is(*HTSPEC, "Yes")) {
    s.Eq(167, "KX_Eqn260", Q - transfer());
  } else if (s.Is(*HTOPT, "Thermal") && s.Is(*HFLUX, "Yes")) {
    s.Eq(167, "KX_Eqn261", Q - heatInput());
  } else {
    s.Eq(167, "KX_Eqn262", +Ex(Q));
  }

  // ---- roughness, liquid volume fractions
  s.Eq(168, "KX_Eqn263", RELRUF - Ex(*RUFF) / *DIAM);
  if (ph.vaporOnly) {
    s.Eq(169, "KX_Eqn264", +Ex(LFVOL));
    s.Eq(169, "KX_Eqn265", +Ex(LFVOL_IN));
  } else if (ph.Liquids()) {
    s.Eq(169, "KX_Eqn266", Ex(-1.0) + LFVOL);
    s.Eq(169, "KX_Eqn267", Ex(-1.0) + LFVOL_IN);
  } else if (ph.WithVapor()) {
    s.Eq(169, "KX_Eqn268", Ex(LFVOL_IN) * RHOL_IN - Ex(LF_IN) * RHO_IN);
    s.Eq(169, "KX_Eqn269", Ex(LFVOL) * RHOL_OUT - Ex(LF_OUT) * RHO_OUT);
  }

  // ---- viscosities and surface tensions at each state's T and P (cP,
  // N/m); the liquid's come from the polymer statements when the pipe
  // carries a polymer.
  auto property = [&](auto* procedure, const char* label, KX_VarParam& t, KX_VarParam& p,
                      KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    CompositionProperty<P>(
        s, CallSite(label), t, p, own, [&x](const char* c) -> KX_VarParam& { return (*x)(c); }, result, &ComponentList);
  };
  KXProc_PVISC_VAP* const vapour = nullptr;
  KXProc_PVISC_LIQ* const liquid = nullptr;
  KXProc_PSURF_TENS* const tension = nullptr;
  const bool liquidHere = s.Is(POLYMERPROP, "No");
  if (ph.vaporOnly) {
    s.Eq(170, "KX_Eqn270", VISMX_IN - VISG_IN);
    // With a polymer the polymer statements give the liquid viscosities.
    if (!polymer) s.Eq(170, "KX_Eqn271", VISL_IN - VISG_IN);
    s.Eq(170, "KX_Eqn272", VISMX - VISG);
    if (!polymer) s.Eq(170, "KX_Eqn273", VISL - VISG);
    property(vapour, "KX_Eqn274", T_IN, P_IN, Z_IN, VISG_IN);
    property(vapour, "KX_Eqn275", T_OUT, P_OUT, Z_OUT, VISG);
  } else if (ph.Liquids()) {
    s.Eq(170, "KX_Eqn276", VISMX_IN - VISL_IN);
    s.Eq(170, "KX_Eqn277", VISG_IN - VISL_IN);
    s.Eq(170, "KX_Eqn278", VISMX - VISL);
    s.Eq(170, "KX_Eqn279", VISG - VISL);
    if (liquidHere) {
      property(liquid, "KX_Eqn280", T_IN, P_IN, Z_IN, VISL_IN);
      property(liquid, "KX_Eqn281", T_OUT, P_OUT, Z_OUT, VISL);
    }
  } else if (ph.WithVapor()) {
    s.Eq(170, "KX_Eqn282", VISMX_IN - (Ex(LFVOL_IN) * VISL_IN + (Ex(1.0) - LFVOL_IN) * VISG_IN));
    s.Eq(170, "KX_Eqn283", VISMX - (Ex(LFVOL) * VISL + (Ex(1.0) - LFVOL) * VISG));
    property(vapour, "KX_Eqn284", T_IN, P_IN, Y_IN, VISG_IN);
    property(vapour, "KX_Eqn285", T_OUT, P_OUT, Y_OUT, VISG);
    if (liquidHere) {
      property(liquid, "KX_Eqn286", T_IN, P_IN, X_IN, VISL_IN);
      property(liquid, "KX_Eqn287", T_OUT, P_OUT, X_OUT, VISL);
    }
  }
  if (liquidHere) {
    if (ph.SinglePhase()) {
      property(tension, "KX_Eqn288", T_IN, P_IN, Z_IN, SIGMA1_IN);
      property(tension, "KX_Eqn289", T_OUT, P_OUT, Z_OUT, SIGMA1);
    } else {
      property(tension, "KX_Eqn290", T_IN, P_IN, X_IN, SIGMA1_IN);
      property(tension, "KX_Eqn291", T_OUT, P_OUT, X_OUT, SIGMA1);
    }
  }

  Hydraulics(s, ph.SinglePhase(), reverse);
  if (polymer) Polymer(s, ph.Liquids() || ph.vaporOnly, reverse, plugFlow);
}

void KX_PIPE_CDP2::Hydraulics(EqnSink& s, bool singlePhase, bool reverse) {
  PressureDropElements(s, *this, singlePhase, 172, 292);

  // ---- the drops: OUT_P_P = IN_F_P - P_DROPR; each state's drop is the sum
  // of its element's drops, with friction and acceleration against the flow
  // when it runs backwards; P_DROP is their mean.
  s.Eq(202, "KX_Eqn334", OUT_P_P + (Ex(P_DROPR) - IN_F_P));
  auto stateDrops = [&](const char* in, const char* out) {
    s.Eq(203, in, PDROP1 - ((Ex(DP_FR_IN) + DP_ELV_IN) + DP_ACC_IN));
    s.Eq(203, out, PDROP2 - ((Ex(DP_FR_OUT) + DP_ELV_OUT) + DP_ACC_OUT));
  };
  if (reverse)
    s.If(
        203, "KX_If40", Ge(IN_F_F, Ex(0)), [&] { stateDrops("KX_Eqn335", "KX_Eqn336"); },
        [&] {
          s.Eq(203, "KX_Eqn337", -(Ex(PDROP1) + ((Ex(DP_FR_IN) - DP_ELV_IN) + DP_ACC_IN)));
          s.Eq(203, "KX_Eqn338", -(Ex(PDROP2) + ((Ex(DP_FR_OUT) - DP_ELV_OUT) + DP_ACC_OUT)));
        });
  else
    stateDrops("KX_Eqn339", "KX_Eqn340");
  s.Eq(204, "KX_Eqn341", P_DROP - 0.5 * (Ex(PDROP1) + PDROP2));
  auto mean = [&](KX_VarParam& in, KX_VarParam& out) { return 0.5 * (Ex(in) + out); };
  auto meanDrops = [&](const char* const labels[3], bool forward) {
    s.Eq(205, labels[0], forward ? DP_FR - mean(DP_FR_IN, DP_FR_OUT) : DP_FR + mean(DP_FR_IN, DP_FR_OUT));
    s.Eq(205, labels[1], forward ? DP_ACC - mean(DP_ACC_IN, DP_ACC_OUT) : DP_ACC + mean(DP_ACC_IN, DP_ACC_OUT));
    s.Eq(205, labels[2], DP_ELV - mean(DP_ELV_IN, DP_ELV_OUT));
  };
  if (reverse) {
    static const char* const kForward[3] = {"KX_Eqn342", "KX_Eqn343", "KX_Eqn344"};
    static const char* const kBackward[3] = {"KX_Eqn345", "KX_Eqn346", "KX_Eqn347"};
    s.If(
        205, "KX_If42", Ge(IN_F_F, Ex(0)), [&] { meanDrops(kForward, true); }, [&] { meanDrops(kBackward, false); });
  } else {
    static const char* const kOneWay[3] = {"KX_Eqn348", "KX_Eqn349", "KX_Eqn350"};
    meanDrops(kOneWay, true);
  }
  // Pressure driven without reverse flow, the drop is not below the
  // elevation drop.
  if (reverse)
    s.Eq(206, "KX_Eqn351", P_DROP - P_DROPR);
  else if (s.val(*PDRIVEN))
    s.If(
        206, "KX_If45", Gt(P_DROPR, DP_ELV), [&] { s.Eq(206, "KX_Eqn352", P_DROP - P_DROPR); },
        [&] { s.Eq(206, "KX_Eqn353", P_DROP - DP_ELV); });
  else
    s.Eq(206, "KX_Eqn354", P_DROP - P_DROPR);

  // ---- mixture mass density (with the inlet molar weight) and erosion
  // velocity CERO_VEL / sqrt(rho_m)
  s.Eq(207, "KX_Eqn355", RHOM_OUT - Ex(RHO_OUT) * MW);
  s.Eq(208, "KX_Eqn356", Ex(ERO_VEL) * Sqrt(RHOM_OUT) - *CERO_VEL);
}

void KX_PIPE_CDP2::Polymer(EqnSink& s, bool overall, bool reverse, bool plugFlow) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, *this);
  const KX_SetValue& polymers = s.val(POLYMER);
  const KX_SetValue& segments = s.val(SEGMENTS);
  KX_StrSetValue others(own);
  others -= polymers;
  auto over = [&](const KX_SetValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter c(set); c.Next();) body(c.v());
  };
  auto componentArgument = [&](Args& a, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    a.Argument();
    a.SetDimensionSize(SetSize(own));
    for (KX_StringSetIter c(own); c.Next();) a.Element((*x)(c.v()));
  };
  auto segmentArgument = [&](Args& a, KX_ARRAY_S<KX_SEG_MASS>& flows) {
    a.Argument();
    a.SetDimensionSize(SetSize(segments));
    for (KX_StringSetIter c(segments); c.Next();) a.Element((*flows)(c.v()));
  };

  // Every component's molar weight.
  Procedure<KXProc_PMOLWEIGHTS>(
      s, CallSite("KX_Eqn357"),
      [&](Args& a) {
        a.Argument();
        a.SetDimensionSize(SetSize(own));
        for (KX_StringSetIter c(own); c.Next();) a.Element((*MWC)(c.v()));
      },
      &ComponentList);

  // The end values, unless the flow may reverse.
  if (Not(reverse)) {
    s.Eq(209, "KX_Eqn358", IN_F_ZMOMC - ZMOMC_IN);
    over(segments, [&](const char* g) { s.Eq(209, "KX_Eqn359", Ex((*IN_F_SFLOWC)(g)) - (*SFLOWC_IN)(g)); });
    s.Eq(209, "KX_Eqn360", IN_F_SMOMC - SMOMC_IN);
    s.Eq(209, "KX_Eqn361", OUT_P_ZMOMC - ZMOMC_OUT);
    over(segments, [&](const char* g) { s.Eq(209, "KX_Eqn362", Ex((*OUT_P_SFLOWC)(g)) - (*SFLOWC_OUT)(g)); });
    s.Eq(209, "KX_Eqn363", OUT_P_SMOMC - SMOMC_OUT);
  }

  // Inlet to outlet: unchanged, or delayed by the residence time.
  if (plugFlow) {
    auto delay = [&]() { return Ex(TAU) * (Ex(3600) / TIMESCALER); };
    s.Eq(209, "KX_Eqn364", ZMOMDELAY - ZMOMC_OUT);
    over(segments, [&](const char* g) { s.Eq(209, "KX_Eqn365", Ex((*SFLOWDELAY)(g)) - (*SFLOWC_OUT)(g)); });
    s.Eq(209, "KX_Eqn366", SMOMDELAY - SMOMC_OUT);
    s.Eq(209, "KX_Eqn367", ZMOMDELAY - Delay(ZMOMC_IN, delay()));
    over(segments,
         [&](const char* g) { s.Eq(209, "KX_Eqn368", Ex((*SFLOWDELAY)(g)) - Delay((*SFLOWC_IN)(g), delay())); });
    s.Eq(209, "KX_Eqn369", SMOMDELAY - Delay(SMOMC_IN, delay()));
  } else {
    s.Eq(209, "KX_Eqn370", ZMOMC_IN - ZMOMC_OUT);
    over(segments, [&](const char* g) { s.Eq(209, "KX_Eqn371", Ex((*SFLOWC_IN)(g)) - (*SFLOWC_OUT)(g)); });
    s.Eq(209, "KX_Eqn372", SMOMC_IN - SMOMC_OUT);
  }

  // The pure polymer's composition.
  over(others, [&](const char* c) { s.Eq(209, "KX_Eqn373", +Ex((*X_P_)(c))); });
  over(polymers, [&](const char* c) { s.Eq(209, "KX_Eqn374", Ex(-1.0) + (*X_P_)(c)); });

  // Liquid properties at each state: the viscosity of the liquid with its
  // polymer, the surface tension of the liquid without it, the polymer's
  // density; the polymer's surface tension by its parachor, and the
  // liquid's as the mass-fraction weighted mean. The liquid is the overall
  // fluid for a single liquid, and for a vapor alone (whose liquid
  // quantities nothing determines), else the liquid phase.
  const int k = overall ? 375 : 391;
  struct State {
    KX_VarParam &t, &p;
    KX_ARRAY_S<KX_MOLEFRACTION>& liquid;
    KX_VarParam& mw;
    KX_VarParam &zmom, &smom;
    KX_ARRAY_S<KX_SEG_MASS>& sflow;
    KX_VarParam &visl, &sigmaNp, &rhoPol, &sigmaP, &wp, &sigma1;
    KX_ARRAY_S<KX_MOLEFRACTION>& xNp;
  };
  const State in{T_IN,      P_IN,    overall ? Z_IN : X_IN, overall ? MW : MWL, ZMOMC_IN,   SMOMC_IN,
                 SFLOWC_IN, VISL_IN, SIGMA_NP_IN,           RHOPOL_IN,          SIGMA_P_IN, WPIN,
                 SIGMA1_IN, X_NP_IN};
  const State out{T_OUT,
                  P_OUT,
                  overall ? Z_OUT : X_OUT,
                  overall ? MW_OUT : MWL_OUT,
                  ZMOMC_OUT,
                  SMOMC_OUT,
                  SFLOWC_OUT,
                  VISL,
                  SIGMA_NP_OUT,
                  RHOPOL_OUT,
                  SIGMA_P_OUT,
                  WPOUT,
                  SIGMA1,
                  X_NP_OUT};
  auto polymerProperty = [&](auto* procedure, int label, const State& st, KX_ARRAY_S<KX_MOLEFRACTION>& x,
                             KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    Procedure<P>(
        s, CallSite(Label(label)),
        [&](Args& a) {
          a.Argument(st.t);
          a.Argument(st.p);
          componentArgument(a, x);
          a.Argument(st.zmom);
          segmentArgument(a, st.sflow);
          a.Argument(st.smom);
          a.Argument(result);
        },
        &ComponentList);
  };
  auto tension = [&](int label, const State& st) {
    CompositionProperty<KXProc_PSURF_TENS>(
        s, CallSite(Label(label)), st.t, st.p, own, [&st](const char* c) -> KX_VarParam& { return (*st.xNp)(c); },
        st.sigmaNp, &ComponentList);
  };
  KXProc_PVISC_MOL_LIQP* const viscosity = nullptr;
  KXProc_PDENS_MOL_LIQP* const density = nullptr;
  // Without a polymer component the liquid holds no polymer: its mass
  // fraction is zero and the polymer's surface tension has no part.
  const bool noPolymer = SetSize(polymers) == 0;
  auto stateEquations = [&](int label, const State& st) {
    over(others, [&](const char* c) { s.Eq(209, Label(label), Ex((*st.xNp)(c)) - (*st.liquid)(c)); });
    over(polymers, [&](const char* c) { s.Eq(209, Label(label + 1), +Ex((*st.xNp)(c))); });
    if (noPolymer) {
      s.Eq(209, Label(label + 2), +Ex(st.sigmaP));
      s.Eq(209, Label(label + 3), +Ex(st.wp));
    }
    over(polymers, [&](const char* c) {
      // Mean parachor of the segments, weighted by their flows.
      const Ex parachor =
          Sum<KX_StringSetIter>(segments, [&](KX_StringSetIter& g) { return Ex((*PS)(g.v())) * (*st.sflow)(g.v()); }) /
          Sum<KX_StringSetIter>(segments, [&](KX_StringSetIter& g) { return Ex((*st.sflow)(g.v())); });
      s.Eq(209, Label(label + 2),
           st.sigmaP - 0.001 * Pow(0.001 * ((parachor * st.rhoPol) * (Ex((*MWC)(c)) * st.zmom)), Ex(4)));
    });
    over(polymers,
         [&](const char* c) { s.Eq(209, Label(label + 3), st.wp - (Ex((*st.liquid)(c)) * (*MWC)(c)) / st.mw); });
    s.Eq(209, Label(label + 4), st.sigma1 - (Ex(st.wp) * st.sigmaP + (Ex(1) - st.wp) * st.sigmaNp));
  };
  polymerProperty(viscosity, k, in, in.liquid, in.visl);
  polymerProperty(viscosity, k + 1, out, out.liquid, out.visl);
  tension(k + 2, in);
  polymerProperty(density, k + 3, in, X_P_, in.rhoPol);
  stateEquations(k + 4, in);
  tension(k + 9, out);
  polymerProperty(density, k + 10, out, X_P_, out.rhoPol);
  stateEquations(k + 11, out);

  // The polymer of the configuration's two submodels.
  auto links = [&](int first, auto& in, auto& out) {
    const char* const inLabels[3] = {Label(first), Label(first + 1), Label(first + 2)};
    const char* const outLabels[3] = {Label(first + 3), Label(first + 4), Label(first + 5)};
    LinkFlashPolymer(s, 209, inLabels, in(1), ZMOMC_IN, SEGMENTS, *SFLOWC_IN, SMOMC_IN);
    LinkFlashPolymer(s, 209, outLabels, out(1), ZMOMC_OUT, SEGMENTS, *SFLOWC_OUT, SMOMC_OUT);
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
