/*
 * Sets the defaults of a lumped pipe model and states its equations. Assignments sizes the arrays
 * of submodels from VALIDPHASES and gives the starting values; Equations then builds residuals,
 * each an expression that is zero at the solution, and indexes just the submodels that those sizes
 * provide. State runs from the port IN_F through the inlet property submodel into the inlet
 * variables, and from OUT_P through the outlet submodel into the outlet variables. Both sets of
 * variables feed the two PCALC elements, whose drops come back as the pressure difference between
 * the ports. The equations are solved together, so their order in the code is not an order of
 * calculation.
 */
#include "models/piping/pipe_cdp.h"

#include <type_traits>

#include "models/piping/lumped_pipe_common.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPE_CDP, Model, "PIPE_CDP")

// Statements 1 to 14: the defaults of the linked globals.
void KX_PIPE_CDP::Assignments(Assigner& a) {
  // One pair of property submodels for the valid phases; two pressure-drop
  // elements always.
  a.IndexSets([&] {
    // Gives the range 1 to 1 when VALIDPHASES matches and 1 to 0, an empty set, when it does not.
    // With "Liquid-Only", PLIQI and PLIQO hold one element each and the vapour and flash arrays
    // hold none. Equations reads element 1 of an array under the same phase test, so a phase name
    // changed here has to change there too.
    auto one = [&](const char* phases) { return KX_IntSetValue(1, Is(VALIDPHASES, phases) ? 1 : 0); };
    a.IndexSet(15, KX_PVAPI_SET1, one("Vapor-Only"));
    a.IndexSet(16, KX_PVAPO_SET1, one("Vapor-Only"));
    a.IndexSet(17, KX_PLIQI_SET1, one("Liquid-Only"));
    a.IndexSet(18, KX_PLIQO_SET1, one("Liquid-Only"));
    a.IndexSet(19, KX_PFLASH2I_SET1, one("Vapor-Liquid"));
    a.IndexSet(20, KX_PFLASH2O_SET1, one("Vapor-Liquid"));
    a.IndexSet(21, KX_PFLASH3I_SET1, one("Vapor-Liquid-Liquid"));
    a.IndexSet(22, KX_PFLASH3O_SET1, one("Vapor-Liquid-Liquid"));
    a.IndexSet(23, KX_PCALC_SET1, KX_IntSetValue("1\":2\""));
  });
  // The time scaler and the pressure-driven switch start from the global values, so a pipe follows
  // the flowsheet's choice until its own parameter is given another value.
  a(24, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(25, PDRIVEN.VALUE(), static_cast<bool>((*GLOBALPDRIVEN).v()));
  // The model clock starts at 0.
  a(26, MTIME.SPEC(), KX_INITIAL);
  // MTIME is integrated from its derivative in Equations, so it needs a starting value. Zero
  // matters: the start-up term compares MTIME with TAU, and FVOL0 is found by looking back over
  // exactly MTIME hours.
  a(27, MTIME, 0.0);
  // Each phase composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  // Statement numbers run on by one for each array, not for each component: the eight arrays take
  // 28 to 35, and the next statement below is 36. Adding or removing an array in the list shifts
  // this range against the fixed numbers that follow.
  int statement = 28;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&X_IN, &X1_IN, &X2_IN, &Y_IN, &X_OUT, &X1_OUT, &X2_OUT, &Y_OUT}) {
    // With four components each fraction starts at 0.25, so every composition sums to 1. With an
    // empty component set the loop body does not run, so there is no division by a size of zero.
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  // Velocities may not go below zero. Through the flow equations, which multiply each velocity by
  // area and density, this also keeps the molar flow from IN_F to OUT_P from turning negative.
  a(36, VEL_IN.LOWER(), 0);
  a(37, VEL.LOWER(), 0);
  a(38, Q, 0);
  // QR is both fixed and set to 0, so the options that take their duty from QR begin with no heat
  // exchanged until a value is entered. Q gets a value only; its specification is left as it is.
  a(39, QR.SPEC(), KX_FIXED);
  a(40, QR, 0);
  // VCULM is the second integrated variable and needs an initial condition, like MTIME. Only
  // differences of VCULM enter the volume balance, so its starting level cancels out.
  a(41, VCULM.SPEC(), KX_INITIAL);
}

// States the whole model for the chosen options. The first argument of Eq is a group number, which
// several equations may share, while the label differs for each equation written. Procedures carry
// a label and no group number, which is why numbers such as 103, 104, 110 and 145 do not appear.
// Branches on VALIDPHASES and HTOPT decide which equations exist, so a variable fed in one branch
// needs a counterpart in the others if later shared equations read it.
void KX_PIPE_CDP::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  // VALIDPHASES holds one value, so at most one of the four flags is true. Later branches that
  // test singlePhase with a plain else treat both two-phase and three-phase pipes there.
  const bool vaporOnly = s.Is(VALIDPHASES, "Vapor-Only");
  const bool liquidOnly = s.Is(VALIDPHASES, "Liquid-Only");
  const bool vaporLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool threePhase = s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  const bool singlePhase = liquidOnly || vaporOnly;
  // A name set goes with the accessor that it indexes: own with the pipe's composition arrays, in
  // with inZ, out with outZ. ComponentLinks takes the two name sets first and then the two
  // accessors in the same order, so swapping one pair without the other would index a variable by
  // the wrong list.
  const KX_SetValue& own = NamesOf(s, *this);
  const KX_SetValue& in = NamesOf(s, IN_F);
  const KX_SetValue& out = NamesOf(s, OUT_P);
  // The return type is spelled out because a lambda without it would return a copy. The equations
  // have to refer to the port's variable itself.
  auto inZ = [&](const char* c) -> KX_VarParam& { return IN_F.Z(c); };
  auto outZ = [&](const char* c) -> KX_VarParam& { return OUT_P.Z(c); };
  auto ownArray = [&](KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    // The inner lambda keeps a reference to the member array, not a copy of it, and so may outlive
    // the call to ownArray.
    return [&x](const char* c) -> KX_VarParam& { return (*x)(c); };
  };

  // ---- property submodels: the inlet one at the inlet port's state, the
  // outlet one at the outlet port's T, P and H; their phase properties are
  // the pipe's.
  if (vaporOnly) {
    // Element 1 exists only because the index set for this phase choice is 1 to 1; outside this
    // branch the array is empty. The inlet submodel gets temperature, pressure and composition and
    // returns density and molar weight. Its enthalpy is not linked: the energy balance reads
    // IN_F.H directly.
    KX_PROPS_VAPOR& pi = (*PVAPI)(1);
    s.Eq(1, "KX_Eqn1", pi.T - IN_F.T);
    s.Eq(2, "KX_Eqn2", pi.P - IN_F.P);
    ComponentLinks(
        s, 3, "KX_Eqn3", NamesOf(s, pi), in, [&](const char* c) -> KX_VarParam& { return pi.Z(c); }, inZ);
    s.Eq(4, "KX_Eqn4", pi.RHO - RHOV_IN);
    s.Eq(5, "KX_Eqn5", pi.MW - MWV);
    // The outlet submodel takes the inlet composition, which is the same as the outlet one because
    // the ports are linked component by component further down. Its enthalpy link ties the outlet
    // temperature to the energy balance: with H and P known, T follows.
    KX_PROPS_VAPOR& po = (*PVAPO)(1);
    s.Eq(6, "KX_Eqn6", po.T - OUT_P.T);
    s.Eq(7, "KX_Eqn7", po.P - OUT_P.P);
    ComponentLinks(
        s, 8, "KX_Eqn8", NamesOf(s, po), in, [&](const char* c) -> KX_VarParam& { return po.Z(c); }, inZ);
    s.Eq(9, "KX_Eqn9", po.H - OUT_P.H);
    s.Eq(10, "KX_Eqn10", po.RHO - RHOV_OUT);
  }
  if (liquidOnly) {
    // Same pattern as the vapour pipe, with the results going to the liquid variables RHOL_IN and
    // MWL. The vapour counterparts get no link here, so the shared equations below have to avoid
    // them or give them a value.
    KX_PROPS_LIQUID& pi = (*PLIQI)(1);
    s.Eq(11, "KX_Eqn11", pi.T - IN_F.T);
    s.Eq(12, "KX_Eqn12", pi.P - IN_F.P);
    ComponentLinks(
        s, 13, "KX_Eqn13", NamesOf(s, pi), in, [&](const char* c) -> KX_VarParam& { return pi.Z(c); }, inZ);
    s.Eq(14, "KX_Eqn14", pi.RHO - RHOL_IN);
    s.Eq(15, "KX_Eqn15", pi.MW - MWL);
    KX_PROPS_LIQUID& po = (*PLIQO)(1);
    s.Eq(16, "KX_Eqn16", po.T - OUT_P.T);
    s.Eq(17, "KX_Eqn17", po.P - OUT_P.P);
    ComponentLinks(
        s, 18, "KX_Eqn18", NamesOf(s, po), in, [&](const char* c) -> KX_VarParam& { return po.Z(c); }, inZ);
    s.Eq(19, "KX_Eqn19", po.H - OUT_P.H);
    s.Eq(20, "KX_Eqn20", po.RHO - RHOL_OUT);
  }
  if (vaporLiquid) {
    // The two-phase flash also returns a composition, fraction, enthalpy, density and molar weight
    // for each phase. X and Y go into the pipe's own arrays, because the viscosity and surface
    // tension calls need phase compositions and not the overall one.
    KX_PROPS_FLASH2& pi = (*PFLASH2I)(1);
    s.Eq(21, "KX_Eqn21", pi.T - IN_F.T);
    s.Eq(22, "KX_Eqn22", pi.P - IN_F.P);
    ComponentLinks(
        s, 23, "KX_Eqn23", NamesOf(s, pi), in, [&](const char* c) -> KX_VarParam& { return pi.Z(c); }, inZ);
    ComponentLinks(
        s, 24, "KX_Eqn24", NamesOf(s, pi), own, [&](const char* c) -> KX_VarParam& { return pi.X(c); }, ownArray(X_IN));
    ComponentLinks(
        s, 25, "KX_Eqn25", NamesOf(s, pi), own, [&](const char* c) -> KX_VarParam& { return pi.Y(c); }, ownArray(Y_IN));
    s.Eq(26, "KX_Eqn26", pi.LF - LF_IN);
    s.Eq(27, "KX_Eqn27", pi.VF - VF_IN);
    s.Eq(28, "KX_Eqn28", pi.HL - HL_IN);
    s.Eq(29, "KX_Eqn29", pi.HV - HV_IN);
    s.Eq(30, "KX_Eqn30", pi.RHOL - RHOL_IN);
    s.Eq(31, "KX_Eqn31", pi.RHOV - RHOV_IN);
    s.Eq(32, "KX_Eqn32", pi.MWL - MWL);
    s.Eq(33, "KX_Eqn33", pi.MWV - MWV);
    // The outlet flash is joined to the port by T, P, Z and H together. The phase split at the
    // outlet therefore moves with the duty and the pressure drop, and the outlet molar weights
    // need variables of their own, apart from MWL and MWV at the inlet.
    KX_PROPS_FLASH2& po = (*PFLASH2O)(1);
    s.Eq(34, "KX_Eqn34", po.T - OUT_P.T);
    s.Eq(35, "KX_Eqn35", po.P - OUT_P.P);
    ComponentLinks(
        s, 36, "KX_Eqn36", NamesOf(s, po), out, [&](const char* c) -> KX_VarParam& { return po.Z(c); }, outZ);
    ComponentLinks(
        s, 37, "KX_Eqn37", NamesOf(s, po), own, [&](const char* c) -> KX_VarParam& { return po.X(c); },
        ownArray(X_OUT));
    ComponentLinks(
        s, 38, "KX_Eqn38", NamesOf(s, po), own, [&](const char* c) -> KX_VarParam& { return po.Y(c); },
        ownArray(Y_OUT));
    s.Eq(39, "KX_Eqn39", po.LF - LF_OUT);
    s.Eq(40, "KX_Eqn40", po.VF - VF_OUT);
    s.Eq(41, "KX_Eqn41", po.H - OUT_P.H);
    s.Eq(42, "KX_Eqn42", po.HL - HL_OUT);
    s.Eq(43, "KX_Eqn43", po.HV - HV_OUT);
    s.Eq(44, "KX_Eqn44", po.RHOL - RHOL_OUT);
    s.Eq(45, "KX_Eqn45", po.RHOV - RHOV_OUT);
    s.Eq(46, "KX_Eqn46", po.MWL - MWL_OUT);
    s.Eq(47, "KX_Eqn47", po.MWV - MWV_OUT);
  }
  if (threePhase) {
    // The three-phase flash reports the two liquids separately. It fills neither X_IN, LF_IN, MWL
    // nor RHOL_IN; those combined liquid values are built from the liquid 1 and liquid 2 results
    // in the mixing equations below, so that the rest of the model can treat the pipe as having
    // one liquid.
    KX_PROPS_FLASH3& pi = (*PFLASH3I)(1);
    s.Eq(48, "KX_Eqn48", pi.T - IN_F.T);
    s.Eq(49, "KX_Eqn49", pi.P - IN_F.P);
    ComponentLinks(
        s, 50, "KX_Eqn50", NamesOf(s, pi), in, [&](const char* c) -> KX_VarParam& { return pi.Z(c); }, inZ);
    ComponentLinks(
        s, 51, "KX_Eqn51", NamesOf(s, pi), own, [&](const char* c) -> KX_VarParam& { return pi.X1(c); },
        ownArray(X1_IN));
    ComponentLinks(
        s, 52, "KX_Eqn52", NamesOf(s, pi), own, [&](const char* c) -> KX_VarParam& { return pi.X2(c); },
        ownArray(X2_IN));
    ComponentLinks(
        s, 53, "KX_Eqn53", NamesOf(s, pi), own, [&](const char* c) -> KX_VarParam& { return pi.Y(c); }, ownArray(Y_IN));
    s.Eq(54, "KX_Eqn54", pi.LF1 - LF1_IN);
    s.Eq(55, "KX_Eqn55", pi.LF2 - LF2_IN);
    s.Eq(56, "KX_Eqn56", pi.VF - VF_IN);
    s.Eq(57, "KX_Eqn57", pi.HL1 - HL1_IN);
    s.Eq(58, "KX_Eqn58", pi.HL2 - HL2_IN);
    s.Eq(59, "KX_Eqn59", pi.HV - HV_IN);
    s.Eq(60, "KX_Eqn60", pi.RHOL1 - RHOL1_IN);
    s.Eq(61, "KX_Eqn61", pi.RHOL2 - RHOL2_IN);
    s.Eq(62, "KX_Eqn62", pi.RHOV - RHOV_IN);
    s.Eq(63, "KX_Eqn63", pi.MWV - MWV);
    s.Eq(64, "KX_Eqn64", pi.MWL1 - MWL1);
    s.Eq(65, "KX_Eqn65", pi.MWL2 - MWL2);
    // The outlet side repeats the inlet links and adds the port enthalpy. X_OUT, LF_OUT, MWL_OUT
    // and RHOL_OUT are likewise left to the mixing equations.
    KX_PROPS_FLASH3& po = (*PFLASH3O)(1);
    s.Eq(66, "KX_Eqn66", po.T - OUT_P.T);
    s.Eq(67, "KX_Eqn67", po.P - OUT_P.P);
    ComponentLinks(
        s, 68, "KX_Eqn68", NamesOf(s, po), out, [&](const char* c) -> KX_VarParam& { return po.Z(c); }, outZ);
    ComponentLinks(
        s, 69, "KX_Eqn69", NamesOf(s, po), own, [&](const char* c) -> KX_VarParam& { return po.X1(c); },
        ownArray(X1_OUT));
    ComponentLinks(
        s, 70, "KX_Eqn70", NamesOf(s, po), own, [&](const char* c) -> KX_VarParam& { return po.X2(c); },
        ownArray(X2_OUT));
    ComponentLinks(
        s, 71, "KX_Eqn71", NamesOf(s, po), own, [&](const char* c) -> KX_VarParam& { return po.Y(c); },
        ownArray(Y_OUT));
    s.Eq(72, "KX_Eqn72", po.LF1 - LF1_OUT);
    s.Eq(73, "KX_Eqn73", po.LF2 - LF2_OUT);
    s.Eq(74, "KX_Eqn74", po.VF - VF_OUT);
    s.Eq(75, "KX_Eqn75", po.H - OUT_P.H);
    s.Eq(76, "KX_Eqn76", po.HL1 - HL1_OUT);
    s.Eq(77, "KX_Eqn77", po.HL2 - HL2_OUT);
    s.Eq(78, "KX_Eqn78", po.HV - HV_OUT);
    s.Eq(79, "KX_Eqn79", po.RHOL1 - RHOL1_OUT);
    s.Eq(80, "KX_Eqn80", po.RHOL2 - RHOL2_OUT);
    s.Eq(81, "KX_Eqn81", po.RHOV - RHOV_OUT);
    s.Eq(82, "KX_Eqn82", po.MWV - MWV_OUT);
    s.Eq(83, "KX_Eqn83", po.MWL1 - MWL1_OUT);
    s.Eq(84, "KX_Eqn84", po.MWL2 - MWL2_OUT);
  }

  // ---- geometry and what passes from port to port
  s.Eq(85, "KX_Eqn85", AREA_PIPE - 0.25 * ((*PI * DIAM) * DIAM));
  // With DIAM 0.1 m the area is 0.25 * 3.1416 * 0.01 = 0.00785 m2, and a length of 100 m gives a
  // volume of 0.785 m3.
  s.Eq(86, "KX_Eqn86", V_PIPE - AREA_PIPE * L);
  s.Eq(87, "KX_Eqn87", V - AREA_PIPE * L);
  s.Eq(88, "KX_Eqn88", OUT_P.FRAC - IN_F.FRAC);      // availability fraction
  s.Eq(89, "KX_Eqn89", OUT_P.FACTOR - IN_F.FACTOR);  // slip ratio
  s.Eq(90, "KX_Eqn90", OUT_P.F - IN_F.F);
  // No component is made or lost in the pipe: together with equal F at both ports this closes the
  // material balance, with no holdup of moles between inlet and outlet.
  ComponentLinks(s, 91, "KX_Eqn91", out, in, outZ, inZ);
  // Written as a product, so the port's molar volume is the reciprocal of RHO_OUT without a
  // division in the residual.
  s.Eq(92, "KX_Eqn92", Ex(1.0) - OUT_P.V * RHO_OUT);

  // ---- plug-flow time constant: MTIME counts hours, VCULM is the volume
  // that has entered (m3), VCULM_OLD its value TAU hours earlier and FVOL0
  // the volume flow at the start; V entered during the last TAU hours, the
  // part of TAU before the start at FVOL0. The start-up term
  // 0.5 FVOL0 (|TAU - MTIME| + TAU - MTIME) vanishes once MTIME passes TAU
  // (without the absolute value it would take volume away from then on).
  auto hours = [&]() { return Ex(3600) / TIMESCALER; };
  // The derivative is per unit of model time, and hours() is the number of those units in an hour.
  // With TIMESCALER 3600 the factor is 1; with 60 it is 60, so MTIME rises by 1/60 for each time
  // unit.
  s.Eq(93, "KX_Eqn93", Ex(-1.0) + Ex(MTIME.DERIVATIVE()) * hours());
  s.Eq(94, "KX_Eqn94", Ex(VCULM.DERIVATIVE()) * hours() - FVOL);
  // The delay is given in model time units, so TAU in hours is multiplied by the same factor as
  // the derivatives. Leaving it out would give a wrong delay whenever TIMESCALER is not 3600.
  s.Eq(95, "KX_Eqn95", VCULM_OLD - Delay(VCULM, TAU * hours()));
  // Looking back by the whole time elapsed reaches the start of the run, so FVOL0 keeps the first
  // flow while FVOL changes.
  s.Eq(96, "KX_Eqn96", FVOL0 - Delay(FVOL, MTIME * hours()));
  // TAU is the unknown that satisfies this balance. Take V = 5 m3, a steady 10 m3/h and VCULM
  // starting at 0, so TAU is 0.5 h. At MTIME 0.2, 2 m3 have entered and the start-up term adds 0.5
  // * 10 * (0.3 + 0.3) = 3, together 5. At MTIME 1, VCULM is 10 and VCULM_OLD is 5, and the
  // start-up term is 0.5 * 10 * (0.5 + 0.5 - 1) = 0.
  s.Eq(97, "KX_Eqn97", V - ((VCULM - VCULM_OLD) + 0.5 * (FVOL0 * ((Abs(TAU - MTIME) + TAU) - MTIME))));
  // Molar flow against the volume flow and the velocities (UCF1 s/h).
  s.Eq(98, "KX_Eqn98", IN_F.F - FVOL * RHO_OUT);
  // A velocity of 2 m/s in 0.01 m2 at 40 kmol/m3 carries 3600 * 2 * 0.01 * 40 = 2880 kmol/h. The
  // molar flow is the same at both ends, so the velocities differ as the densities do: a gas that
  // expands along the pipe leaves faster than it entered.
  s.Eq(99, "KX_Eqn99", IN_F.F - (*UCF1 * VEL_IN) * (AREA_PIPE * RHO_IN));
  s.Eq(100, "KX_Eqn100", IN_F.F - (*UCF1 * VEL) * (AREA_PIPE * RHO_OUT));

  // ---- mixture molar weights and densities (harmonic in the phases)
  auto divide = [&](const char* label, KX_VarParam& numerator, KX_VarParam& denominator, KX_VarParam& quotient) {
    // The arguments are positional, the result last. A ratio whose denominator may reach zero,
    // such as a liquid fraction or a flow, goes through this procedure and not through a residual,
    // so the treatment of a small denominator rests with KXProc_PDIVIDE.
    Procedure<KXProc_PDIVIDE>(s, CallSite(label), [&](Args& a) {
      a.Argument(numerator);
      a.Argument(denominator);
      a.Argument(quotient);
    });
  };
  // One branch applies, and all of them share group 101. Each leaves RHO_IN, RHO_OUT, MW and
  // MW_OUT defined, which the velocity, Reynolds and pressure-drop equations read whatever the
  // phases are.
  if (vaporOnly) {
    s.Eq(101, "KX_Eqn101", RHO_IN - RHOV_IN);
    s.Eq(101, "KX_Eqn102", RHO_OUT - RHOV_OUT);
    s.Eq(101, "KX_Eqn103", MW - MWV);
    s.Eq(101, "KX_Eqn104", MW_OUT - MW);
  } else if (liquidOnly) {
    s.Eq(101, "KX_Eqn105", RHO_IN - RHOL_IN);
    s.Eq(101, "KX_Eqn106", RHO_OUT - RHOL_IN);
    s.Eq(101, "KX_Eqn107", MW - MWL);
    s.Eq(101, "KX_Eqn108", MW_OUT - MW);
  } else if (vaporLiquid) {
    s.Eq(101, "KX_Eqn109", MW - (LF_IN * MWL + VF_IN * MWV));
    s.Eq(101, "KX_Eqn110", MW_OUT - (LF_OUT * MWL_OUT + VF_OUT * MWV_OUT));
    // Molar volumes add, not densities. With half the moles liquid at 20 kmol/m3 and half vapour
    // at 1, the sum is 0.5/20 + 0.5/1 = 0.525, so RHO_IN is about 1.905 kmol/m3, close to the
    // vapour and far from the plain mean of 10.5.
    s.Eq(101, "KX_Eqn111", Ex(1.0) - RHO_IN * (LF_IN / RHOL_IN + VF_IN / RHOV_IN));
    s.Eq(101, "KX_Eqn112", Ex(1.0) - RHO_OUT * (LF_OUT / RHOL_OUT + VF_OUT / RHOV_OUT));
  } else if (threePhase) {
    // The liquid is liquid 1 and liquid 2 mixed in the share BETA.
    s.Eq(101, "KX_Eqn113", MWL - (BETA_IN * MWL1 + (Ex(1) - BETA_IN) * MWL2));
    // BETA is the share of liquid 1 in the liquid, not in the whole stream, which is why the
    // weights BETA and 1 - BETA add up to 1 here.
    s.Eq(101, "KX_Eqn114", MWL_OUT - (BETA_OUT * MWL1_OUT + (Ex(1) - BETA_OUT) * MWL2_OUT));
    s.Eq(101, "KX_Eqn115", MW - (LF_IN * MWL + VF_IN * MWV));
    s.Eq(101, "KX_Eqn116", MW_OUT - (LF_OUT * MWL_OUT + VF_OUT * MWV_OUT));
    s.Eq(101, "KX_Eqn117", LF_IN - (LF1_IN + LF2_IN));
    s.Eq(101, "KX_Eqn118", LF_OUT - (LF1_OUT + LF2_OUT));
    s.Eq(101, "KX_Eqn119", Ex(1.0) - RHO_IN * (LF_IN / RHOL_IN + VF_IN / RHOV_IN));
    s.Eq(101, "KX_Eqn120", Ex(1.0) - RHO_OUT * (LF_OUT / RHOL_OUT + VF_OUT / RHOV_OUT));
    // The combined liquid density follows the same rule of added volumes as the whole mixture,
    // with BETA in place of the phase fractions. The mixture density two equations up uses the
    // RHOL_IN found here.
    s.Eq(101, "KX_Eqn121", Ex(1.0) - RHOL_IN * (BETA_IN / RHOL1_IN + (Ex(1) - BETA_IN) / RHOL2_IN));
    s.Eq(101, "KX_Eqn122", Ex(1.0) - RHOL_OUT * (BETA_OUT / RHOL1_OUT + (Ex(1) - BETA_OUT) / RHOL2_OUT));
    // The liquid composition is the mole-weighted mean of the two liquids, component by component.
    // Viscosity and surface tension are later evaluated at this mixed composition for three-phase
    // pipes.
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(101, "KX_Eqn123", (*X_IN)(c.v()) - (BETA_IN * (*X1_IN)(c.v()) + (Ex(1) - BETA_IN) * (*X2_IN)(c.v())));
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(101, "KX_Eqn124", (*X_OUT)(c.v()) - (BETA_OUT * (*X1_OUT)(c.v()) + (Ex(1) - BETA_OUT) * (*X2_OUT)(c.v())));
    // With LF1_IN 0.3 and LF_IN 0.4, BETA_IN is 0.75.
    divide("KX_Eqn125", LF1_IN, LF_IN, BETA_IN);
    divide("KX_Eqn126", LF1_OUT, LF_OUT, BETA_OUT);
  }

  // ---- energy: H_OUT = H_IN + Q / F, Q in GJ/h
  s.Eq(102, "KX_Eqn127", (IN_F.H - OUT_P.H) + H_DIFF);
  // A duty of 2 GJ/h into 1000 kmol/h gives H_DIFF = 0.002 GJ/kmol. A positive Q raises the outlet
  // enthalpy, a negative one lowers it.
  divide("KX_Eqn128", Q, IN_F.F, H_DIFF);
  const bool thermal = s.Is(HTOPT, "Thermal");
  // These two switches take effect only together with the "Thermal" option; the duty options below
  // do not look at them.
  const bool ambient = s.Is(HTSPEC, "Yes"), flux = s.Is(HFLUX, "Yes");
  if (s.Is(HTOPT, {"Linear temperature profile", "Adiabatic", "Constant temperature"})) {
    // The specified duty, held back near the temperature limits.
    Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn129"), [&](Args& a) {
      // Passes the requested duty, the outlet temperature and its limits, and last the duty Q that
      // the energy balance uses. Since OUT_P.T depends on Q in turn, the procedure is part of a
      // loop that the solver closes.
      a.Argument(QR);
      a.Argument(OUT_P.T);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(Q);
    });
  }
  // Ambient heat transfer U pi D L (mean ambient temperature - outlet
  // temperature), U in W/m2/K converted by UCF6; a heat flux QAD in W/m over L.
  auto transfer = [&]() { return (*UCF6 * U) * ((*PI * DIAM) * (L * (0.5 * (TAMB_OUT + TAMB_IN) - OUT_P.T))); };
  // Unlike the ambient term, this one does not depend on temperature; it grows in proportion to L.
  auto heatFlux = [&]() { return ((*UCF6 * QAD) / *UCF15) * L; };
  // The three cases exclude one another, so Q gets at most one equation here. The ambient term is
  // negative when the pipe is hotter than its surroundings: with DIAM 0.1 m, L 100 m, U 10,
  // ambient temperatures of 20 and 10 C and an outlet at 65 C, it is 10 * 31.4 * (15 - 65), about
  // -15700 W before conversion by UCF6.
  if (thermal && ambient && flux)
    s.Eq(105, "KX_Eqn130", Q - (transfer() + heatFlux()));
  else if (thermal && ambient)
    s.Eq(105, "KX_Eqn131", Q - transfer());
  else if (thermal && flux)
    s.Eq(105, "KX_Eqn132", Q - heatFlux());
  // "Thermal" without ambient heat transfer or heat flux, or an option no
  // branch names: no equation gives Q; the flowsheet specifies it.

  // ---- roughness, ZAVG, liquid volume fractions
  s.Eq(106, "KX_Eqn133", RELRUF - RUFF / DIAM);
  s.Eq(107, "KX_Eqn134", Ex(-1.0) + ZAVG);
  if (vaporOnly) {
    // A pure phase has a known liquid volume fraction, 0 for vapour and 1 for liquid, so it is
    // fixed directly and no density of the absent phase is needed.
    s.Eq(108, "KX_Eqn135", +Ex(LFVOL));
    s.Eq(108, "KX_Eqn136", +Ex(LFVOL_IN));
  } else if (liquidOnly) {
    s.Eq(108, "KX_Eqn137", Ex(-1.0) + LFVOL);
    s.Eq(108, "KX_Eqn138", Ex(-1.0) + LFVOL_IN);
  } else if (vaporLiquid || threePhase) {
    // Turns a mole fraction into a volume fraction by the ratio of densities. Half the moles as
    // liquid at 20 kmol/m3 in a mixture of 1.905 kmol/m3 take up 0.5 * 1.905 / 20, about 0.048 of
    // the volume.
    s.Eq(108, "KX_Eqn139", LFVOL_IN * RHOL_IN - LF_IN * RHO_IN);
    s.Eq(108, "KX_Eqn140", LFVOL * RHOL_OUT - LF_OUT * RHO_OUT);
  }

  // ---- viscosities and surface tensions at the end's T and P (cP, N/m)
  auto property = [&](auto* procedure, const char* label, KX_VarParam& t, KX_VarParam& p, const KX_SetValue& names,
                      auto fraction, KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    // P is the procedure's type, taken from the pointer passed in. Names and fraction must belong
    // together: in with inZ for the overall composition, own with ownArray for a phase
    // composition.
    CompositionProperty<P>(s, CallSite(label), t, p, names, fraction, result, &ComponentList);
  };
  // These null pointers only carry a type into the property lambda, so that the calls below can
  // choose a procedure by an argument. They are not dereferenced.
  KXProc_PVISC_VAP* const vapour = nullptr;
  KXProc_PVISC_LIQ* const liquid = nullptr;
  KXProc_PSURF_TENS* const tension = nullptr;
  if (vaporOnly) {
    // The absent phase borrows the viscosity of the one present. The pressure-drop elements link
    // both VISL and VISG for every phase choice, so neither may be left without an equation.
    s.Eq(109, "KX_Eqn141", VISMX_IN - VISG_IN);
    s.Eq(109, "KX_Eqn142", VISL_IN - VISG_IN);
    s.Eq(109, "KX_Eqn143", VISMX - VISG);
    s.Eq(109, "KX_Eqn144", VISL - VISG);
    property(vapour, "KX_Eqn145", IN_F.T, IN_F.P, in, inZ, VISG_IN);
    property(vapour, "KX_Eqn146", OUT_P.T, OUT_P.P, in, inZ, VISG);
  } else if (liquidOnly) {
    s.Eq(109, "KX_Eqn147", VISMX_IN - VISL_IN);
    s.Eq(109, "KX_Eqn148", VISG_IN - VISL_IN);
    s.Eq(109, "KX_Eqn149", VISMX - VISL);
    s.Eq(109, "KX_Eqn150", VISG - VISL);
    property(liquid, "KX_Eqn151", IN_F.T, IN_F.P, in, inZ, VISL_IN);
    property(liquid, "KX_Eqn152", OUT_P.T, OUT_P.P, in, inZ, VISL);
  } else if (vaporLiquid || threePhase) {
    // Weighted by volume, not by moles. With LFVOL_IN 0.05, a liquid of 1 cP and a vapour of 0.01
    // cP, the mixture has 0.05 + 0.95 * 0.01 = 0.0595 cP.
    s.Eq(109, "KX_Eqn153", VISMX_IN - (LFVOL_IN * VISL_IN + (1.0 - LFVOL_IN) * VISG_IN));
    s.Eq(109, "KX_Eqn154", VISMX - (LFVOL * VISL + (1.0 - LFVOL) * VISG));
    property(liquid, "KX_Eqn155", IN_F.T, IN_F.P, own, ownArray(X_IN), VISL_IN);
    property(vapour, "KX_Eqn156", IN_F.T, IN_F.P, own, ownArray(Y_IN), VISG_IN);
    property(liquid, "KX_Eqn157", OUT_P.T, OUT_P.P, own, ownArray(X_OUT), VISL);
    property(vapour, "KX_Eqn158", OUT_P.T, OUT_P.P, own, ownArray(Y_OUT), VISG);
  }
  // For a single phase the overall composition is the phase composition, and the X arrays have no
  // equations. In the other cases the tension is evaluated at the liquid composition, which for
  // three phases is the mixed one.
  if (singlePhase) {
    property(tension, "KX_Eqn159", IN_F.T, IN_F.P, in, inZ, SIGMA1_IN);
    property(tension, "KX_Eqn160", OUT_P.T, OUT_P.P, in, inZ, SIGMA1);
  } else {
    property(tension, "KX_Eqn161", IN_F.T, IN_F.P, own, ownArray(X_IN), SIGMA1_IN);
    property(tension, "KX_Eqn162", OUT_P.T, OUT_P.P, own, ownArray(X_OUT), SIGMA1);
  }

  // ---- Reynolds numbers rho MW v D / mu (mu in cP over 999.89) and the
  // wall friction factors
  s.Eq(111, "KX_Eqn163", 0.0010001100121013312 * (REYNO_IN * VISMX_IN) - (RHO_IN * MW) * (VEL_IN * DIAM));
  s.Eq(112, "KX_Eqn164", 0.0010001100121013312 * (REYNO * VISMX) - (RHO_OUT * MW_OUT) * (VEL * DIAM));
  // Both ends share RELRUF, as the pipe has one roughness and one diameter; only the Reynolds
  // number tells the two friction factors apart.
  auto friction = [&](const char* label, KX_VarParam& reynolds, KX_VarParam& factor) {
    Procedure<KXProc_PPIPCBR>(s, CallSite(label), [&](Args& a) {
      a.Argument(reynolds);
      a.Argument(RELRUF);
      a.Argument(factor);
    });
  };
  friction("KX_Eqn165", REYNO_IN, FTP_IN);
  friction("KX_Eqn166", REYNO, FTP);

  // ---- the pressure-drop elements: element 1 at the inlet state, element 2
  // at the outlet state; a single phase stands for both of its phases.
  struct End {
    int g;  // the first group
    // Points to the 19 labels of one element. Labels 2 and 3, 7 and 8 serve a single phase, 4 and
    // 5, 9 and 10 the other cases; a given pipe uses 15 of them.
    const char* const* labels;
    // References to the pipe's variables, bound by position when ends is filled. They share one
    // type, so two entries in the wrong order would still compile and would link the wrong
    // quantities.
    KX_VarParam &p, &vel, &mwSingle, &rho, &mwl, &rhol, &visl, &mwv, &rhov, &visg, &sigma, &reyno, &ftp, &lfvol, &dpFr,
        &dpElv, &dpAcc;
  };
  static const char* const kElement1[19] = {"KX_Eqn167", "KX_Eqn168", "KX_Eqn169", "KX_Eqn170", "KX_Eqn171",
                                            "KX_Eqn172", "KX_Eqn173", "KX_Eqn174", "KX_Eqn175", "KX_Eqn176",
                                            "KX_Eqn177", "KX_Eqn178", "KX_Eqn179", "KX_Eqn180", "KX_Eqn181",
                                            "KX_Eqn182", "KX_Eqn183", "KX_Eqn184", "KX_Eqn185"};
  static const char* const kElement2[19] = {"KX_Eqn186", "KX_Eqn187", "KX_Eqn188", "KX_Eqn189", "KX_Eqn190",
                                            "KX_Eqn191", "KX_Eqn192", "KX_Eqn193", "KX_Eqn194", "KX_Eqn195",
                                            "KX_Eqn196", "KX_Eqn197", "KX_Eqn198", "KX_Eqn199", "KX_Eqn200",
                                            "KX_Eqn201", "KX_Eqn202", "KX_Eqn203", "KX_Eqn204"};
  // Each element takes 13 consecutive groups: 115 to 127 for the first and 128 to 140 for the
  // second, just below the 141 of the pressure balance. A group added to the loop would run the
  // first element into the second.
  const End ends[2] = {
      {115, kElement1, IN_F.P, VEL_IN, MW, RHO_IN, MWL, RHOL_IN, VISL_IN, MWV, RHOV_IN, VISG_IN, SIGMA1_IN, REYNO_IN,
       FTP_IN, LFVOL_IN, DP_FR_IN, DP_ELV_IN, DP_ACC_IN},
      {128, kElement2, OUT_P.P, VEL, MW, RHO_OUT, MWL_OUT, RHOL_OUT, VISL, MWV_OUT, RHOV_OUT, VISG, SIGMA1, REYNO, FTP,
       LFVOL, DP_FR, DP_ELV, DP_ACC},
  };
  for (int k = 0; k < 2; ++k) {
    const End& e = ends[k];
    // PCALC is indexed from 1 while ends is indexed from 0, so ends[0], the inlet state, goes to
    // PCALC(1).
    KX_PIPEPRESCALC& element = (*PCALC)(k + 1);
    const char* const* labels = e.labels;
    // The element's P_OUT is set to the pressure of the end that it stands for, so element 1 works
    // at the inlet pressure although the variable is named for an outlet.
    s.Eq(e.g, labels[0], element.P_OUT - e.p);
    s.Eq(e.g + 1, labels[1], element.VEL - e.vel);
    // In a single-phase pipe the liquid and the vapour side of the element both get the mixture's
    // molar weight and density, since those of the absent phase have no equation. The two versions
    // share a group number but not a label.
    if (singlePhase) {
      s.Eq(e.g + 2, labels[2], element.MWL - e.mwSingle);
      s.Eq(e.g + 2, labels[3], element.RHOL - e.rho);
    } else {
      s.Eq(e.g + 2, labels[4], element.MWL - e.mwl);
      s.Eq(e.g + 2, labels[5], element.RHOL - e.rhol);
    }
    s.Eq(e.g + 3, labels[6], element.VISL - e.visl);
    if (singlePhase) {
      s.Eq(e.g + 4, labels[7], element.MWV - e.mwSingle);
      s.Eq(e.g + 4, labels[8], element.RHOV - e.rho);
    } else {
      s.Eq(e.g + 4, labels[9], element.MWV - e.mwv);
      s.Eq(e.g + 4, labels[10], element.RHOV - e.rhov);
    }
    s.Eq(e.g + 5, labels[11], element.VISG - e.visg);
    s.Eq(e.g + 6, labels[12], element.SIGMA1 - e.sigma);
    s.Eq(e.g + 7, labels[13], element.REYNO - e.reyno);
    s.Eq(e.g + 8, labels[14], element.FTP - e.ftp);
    s.Eq(e.g + 9, labels[15], element.LFVOL - e.lfvol);
    // From here the links run the other way: the element works out the three drops and the pipe
    // takes them over for its own sums.
    s.Eq(e.g + 10, labels[16], element.DP_FRIC_C - e.dpFr);
    s.Eq(e.g + 11, labels[17], element.DP_ELV - e.dpElv);
    s.Eq(e.g + 12, labels[18], element.DP_ACC - e.dpAcc);
  }

  // ---- the pipe's drop: the mean of the two elements' drops, granted
  // against the lowest pressure; mixture mass density and erosion velocity
  // CERO_VEL / sqrt(rho_m)
  s.Eq(141, "KX_Eqn205", OUT_P.P + (P_DROP - IN_F.P));
  s.Eq(142, "KX_Eqn206", PDROP1 - ((DP_FR_IN + DP_ELV_IN) + DP_ACC_IN));
  s.Eq(143, "KX_Eqn207", PDROP2 - ((DP_FR + DP_ELV) + DP_ACC));
  s.Eq(144, "KX_Eqn208", P_DROP - 0.5 * (PDROP1 + PDROP2));
  // Relates the specified drop P_DROPR to P_DROP, given the outlet pressure and its lower limit
  // P_MIN. P_DROP also stands in the mean above, so a change to either relation affects the other.
  Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn209"), [&](Args& a) {
    a.Argument(P_DROPR);
    a.Argument(OUT_P.P);
    a.Argument(*P_MIN);
    a.Argument(P_DROP);
  });
  s.Eq(146, "KX_Eqn210", RHOM_OUT - RHO_OUT * MW);
  // With a coefficient of 120 and a density of 100 kg/m3 the erosion velocity is 120 / 10 = 12
  // m/s. It is only a result: no equation here holds VEL below it.
  s.Eq(147, "KX_Eqn211", ERO_VEL * Sqrt(RHOM_OUT) - CERO_VEL);
}
