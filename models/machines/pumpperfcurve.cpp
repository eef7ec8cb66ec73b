/*
 * Sets the sizes, defaults, fixed data and limits of the pump's performance curves, as numbered
 * statements handed to an assigner. The index sets come first and follow the count parameters,
 * which later statements derive from the chosen curve format. A count can therefore run ahead of
 * the sets within a call, and element writes are limited to what the sets hold. With tabular head
 * against volume flow, a built-in dimensionless curve is scaled by the pump's present flow, head
 * and efficiency into curve 1. The closing statements take the limits for the curve quantities,
 * mostly from the variables' own upper bounds.
 */
#include "models/machines/pumpperfcurve.h"

#include <cstdlib>

#include "members/flowsheet_globals.h"
#include "models/machines/curve_tables.h"

using namespace kx;
using namespace kx::curves;

KX_FRAME_DEFINE(KX_PUMPPERFCURVE, Model, "PUMPPERFCURVE")

namespace {

// The literal coefficient index set: positions 1 to 4.
const char* const kCoefficientSet = "1\":4\"";

// The built-in dimensionless curve: flow, head and efficiency relative to
// the rated point (point 7).
constexpr CurvePoint kBuiltInCurve[10] = {
    {0.0, 1.25, 0.2},      {0.1667, 1.24, 0.4}, {0.3333, 1.23, 0.595}, {0.5, 1.21, 0.765},  {0.6667, 1.17, 0.893},
    {0.8333, 1.11, 0.975}, {1.0, 1.0, 1.0},     {1.1667, 0.82, 0.93},  {1.3333, 0.49, 0.6}, {1.4167, 0.0, 0.2},
};

}  // namespace

// Statements 1 to 4 are the defaults of the linked globals.
void KX_PUMPPERFCURVE::Assignments(Assigner& a) {
  // Statements 5 to 41: the internal index sets, each a range 1..count (the
  // coefficient sets the literal positions 1 to 4).
  a.IndexSets([&] {
    // The counts are read as they stand when this runs, while the statements that set NCT, NPT,
    // NPTE and NCP come further down. A count raised there reaches the sets on a later call.
    const KX_IntSetValue curves(1, NCT.v()), points(1, NPT.v()), effPoints(1, NPTE.v());
    const KX_IntSetValue polynomials(1, NCP.v()), positions(kCoefficientSet), dimensionless(1, NPOINTD.v());
    auto table = [&](int n, KX_INTEGERSET& set1, KX_INTEGERSET& set2, const KX_IntSetValue& second) {
      // The first range is chosen by the address of the set, not by its contents: the two
      // coefficient tables have a row per polynomial curve, the others a row per tabular curve. A
      // further coefficient table must be added to this test, or its rows would follow NCT.
      a.IndexSet(n, set1, &set1 == &KX_COEFP_SET1 || &set1 == &KX_COEFE_SET1 ? polynomials : curves);
      // A table takes two consecutive statement numbers, so the calls below step by two: table(35,
      // ...) assigns set 35 as 1..NCP and set 36 as 1..4.
      a.IndexSet(n + 1, set2, second);
    };
    table(5, KX_VOLFLOWTAB_SET1, KX_VOLFLOWTAB_SET2, points);
    table(7, KX_MASSFLOWTAB_SET1, KX_MASSFLOWTAB_SET2, points);
    table(9, KX_VOLFLOWNTAB_SET1, KX_VOLFLOWNTAB_SET2, points);
    table(11, KX_FLOWCOEFTAB_SET1, KX_FLOWCOEFTAB_SET2, points);
    table(13, KX_HEADTAB_SET1, KX_HEADTAB_SET2, points);
    table(15, KX_HEADCOEFTAB_SET1, KX_HEADCOEFTAB_SET2, points);
    table(17, KX_POWERTAB_SET1, KX_POWERTAB_SET2, points);
    table(19, KX_PRESTAB_SET1, KX_PRESTAB_SET2, points);
    table(21, KX_PRESRATIOTAB_SET1, KX_PRESRATIOTAB_SET2, points);
    table(23, KX_PRESDIFFTAB_SET1, KX_PRESDIFFTAB_SET2, points);
    // From here to EFFTAB the second index runs over NPTE, so efficiency curves can have a
    // different number of points from the performance curves.
    table(25, KX_VOLFLOWTABE_SET1, KX_VOLFLOWTABE_SET2, effPoints);
    table(27, KX_MASSFLOWTABE_SET1, KX_MASSFLOWTABE_SET2, effPoints);
    table(29, KX_VOLFLOWNTABE_SET1, KX_VOLFLOWNTABE_SET2, effPoints);
    table(31, KX_FLOWCOEFTABE_SET1, KX_FLOWCOEFTABE_SET2, effPoints);
    table(33, KX_EFFTAB_SET1, KX_EFFTAB_SET2, effPoints);
    table(35, KX_COEFP_SET1, KX_COEFP_SET2, positions);
    table(37, KX_COEFE_SET1, KX_COEFE_SET2, positions);
    a.IndexSet(39, KX_VOLFLOWR_SET1, dimensionless);
    a.IndexSet(40, KX_HEADR_SET1, dimensionless);
    a.IndexSet(41, KX_EFFR_SET1, dimensionless);
  });

  a(42, BLOCKVERSION, "11.1");
  // The newer of the flowsheet's version and this type's (leading integers).
  a(43, LATESTVERSION, Max(std::atoi((*VQVERSION).v()), std::atoi(BLOCKVERSION.v())));
  // atoi stops at the first character that is not a digit, so "11.1" counts as 11, and text
  // without leading digits counts as 0. With the block version at 11, the tests against 11.0 below
  // turn on whether the flowsheet's version begins with 12 or more.
  a(44, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(45, CURVEFORMAT, "Tabular data");
  a(46, PERFVAR, "Head");
  a(47, EFFVAR, "Calculated");
  a(48, FLOWVAR, "Vol-Flow");
  a(49, NCURVE, 1);
  a(50, NPOINT, 10);
  a(51, NPOINTE, 10);
  // This set has to follow NCURVE, because the loops of statements 53, 54, 74 and 75 walk it to
  // reach the per-curve elements.
  a(52, NCURVES, KX_IntSetValue(1, NCURVE.v()));
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(53, (*NPOINTS)(i.v()), NPOINT.v());
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(54, (*NPOINTSE)(i.v()), NPOINTE.v());
  a(55, NCT, 1);
  // The counts start at 1, and the format then raises just its own. With NCURVE 3 and NPOINT 10,
  // tabular data gives NCT 3 and NPT 10 and leaves NCP at 1; polynomials give NCP 3 and leave the
  // tabular counts at 1.
  a(56, NPT, 1);
  a(57, NPTE, 1);
  a(58, NCP, 1);
  a(59, EXTRAPOLATEAFFL, "No");
  a(60, INTERPOLATIONMETH, "Harwell");
  // The table sizes follow the curve format.
  if (Is(CURVEFORMAT, "Tabular data")) {
    a(61, NCT, NCURVE.v());
    a(62, NPT, NPOINT.v());
    a(63, NPTE, NPOINTE.v());
  } else if (Is(CURVEFORMAT, "Polynomials")) {
    a(64, NCP, NCURVE.v());
  }
  a(65, ACTSHAFTSPEED, 3600);
  // ValueFixed uses up two statement numbers, here 66 and 67, which is why the next call starts at
  // 68. Statements 74 and 75 below write the value and the specification separately.
  a.ValueFixed(66, REFSHAFTSPEED, 3600);
  a.ValueFixed(68, AFFEE, 1);
  // By the affinity laws head goes with the square of the speed and power with its cube: at half
  // speed, a quarter of the head and an eighth of the power.
  a.ValueFixed(70, AFFEH, 2);
  a.ValueFixed(72, AFFEP, 3);
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(74, (*CSPEED)(i.v()), 3600);
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(75, (*CSPEED)(i.v()).SPEC(), KX_FIXED);

  // These wrappers hold references to the table and its two sets, so they copy no elements and see
  // the sets at their present size.
  const auto volFlow = T(*VOLFLOWTAB, KX_VOLFLOWTAB_SET1, KX_VOLFLOWTAB_SET2);
  const auto massFlow = T(*MASSFLOWTAB, KX_MASSFLOWTAB_SET1, KX_MASSFLOWTAB_SET2);
  const auto volFlowN = T(*VOLFLOWNTAB, KX_VOLFLOWNTAB_SET1, KX_VOLFLOWNTAB_SET2);
  const auto flowCoef = T(*FLOWCOEFTAB, KX_FLOWCOEFTAB_SET1, KX_FLOWCOEFTAB_SET2);
  const auto head = T(*HEADTAB, KX_HEADTAB_SET1, KX_HEADTAB_SET2);
  const auto volFlowE = T(*VOLFLOWTABE, KX_VOLFLOWTABE_SET1, KX_VOLFLOWTABE_SET2);
  const auto massFlowE = T(*MASSFLOWTABE, KX_MASSFLOWTABE_SET1, KX_MASSFLOWTABE_SET2);
  const auto volFlowNE = T(*VOLFLOWNTABE, KX_VOLFLOWNTABE_SET1, KX_VOLFLOWNTABE_SET2);
  const auto flowCoefE = T(*FLOWCOEFTABE, KX_FLOWCOEFTABE_SET1, KX_FLOWCOEFTABE_SET2);
  const auto eff = T(*EFFTAB, KX_EFFTAB_SET1, KX_EFFTAB_SET2);
  // Statements 76 to 92: the curve data, fixed.
  const KX_IntSetValue curves(1, NCT.v()), points(1, NPT.v()), effPoints(1, NPTE.v());
  // The ranges are built anew because statements 61 to 64 may have changed the counts since the
  // index sets were assigned. If NCT has just gone from 1 to 3 while the sets still hold row 1,
  // FixTable fixes row 1 now and rows 2 and 3 once the sets have grown.
  const KX_IntSetValue polynomials(1, NCP.v()), positions(kCoefficientSet);
  FixTable(a, 76, volFlow, curves, points);
  FixTable(a, 77, massFlow, curves, points);
  FixTable(a, 78, volFlowN, curves, points);
  FixTable(a, 79, flowCoef, curves, points);
  FixTable(a, 80, head, curves, points);
  FixTable(a, 81, T(*HEADCOEFTAB, KX_HEADCOEFTAB_SET1, KX_HEADCOEFTAB_SET2), curves, points);
  FixTable(a, 82, T(*POWERTAB, KX_POWERTAB_SET1, KX_POWERTAB_SET2), curves, points);
  FixTable(a, 83, T(*PRESTAB, KX_PRESTAB_SET1, KX_PRESTAB_SET2), curves, points);
  FixTable(a, 84, T(*PRESRATIOTAB, KX_PRESRATIOTAB_SET1, KX_PRESRATIOTAB_SET2), curves, points);
  FixTable(a, 85, T(*PRESDIFFTAB, KX_PRESDIFFTAB_SET1, KX_PRESDIFFTAB_SET2), curves, points);
  FixTable(a, 86, volFlowE, curves, effPoints);
  FixTable(a, 87, massFlowE, curves, effPoints);
  FixTable(a, 88, volFlowNE, curves, effPoints);
  FixTable(a, 89, flowCoefE, curves, effPoints);
  FixTable(a, 90, eff, curves, effPoints);
  FixTable(a, 91, T(*COEFP, KX_COEFP_SET1, KX_COEFP_SET2), polynomials, positions);
  FixTable(a, 92, T(*COEFE, KX_COEFE_SET1, KX_COEFE_SET2), polynomials, positions);

  a.ValueFixed(93, SCALEH, 1);
  a.ValueFixed(95, SCALEE, 1);
  // An upper bound of 1e30 is in effect no bound on the head at reference speed.
  a(97, HEADREF.UPPER(), 1e30);
  // Just the specification is set here; unlike the specific speed below, the diameter is given no
  // value.
  a(98, IMPDIAM.SPEC(), KX_FIXED);
  a.Fixed(99, NS_BEP, 5500);
  // This equals the length of kBuiltInCurve. A smaller count shortens the three arrays, and a
  // larger one adds elements the built-in curve has no values for.
  a(101, NPOINTD, 10);

  // Statements 102 to 135: the built-in curve, scaled into curve 1 at the
  // pump's present volume flow, head and efficiency.
  if (Is(CURVEFORMAT, "Tabular data") && Is(FLOWVAR, "Vol-Flow") && Is(PERFVAR, "Head")) {
    // Statements 102 to 111, 112 to 121 and 122 to 131: its flows, heads and
    // efficiencies.
    AssignBuiltInCurve(a, 102, kBuiltInCurve, *VOLFLOWR, KX_VOLFLOWR_SET1, *HEADR, KX_HEADR_SET1, *EFFR, KX_EFFR_SET1);
    // The smaller count wins: NPOINT 6 takes the first six points and stops short of the rated
    // point, while NPOINT 15 takes ten and leaves points 11 to 15 unassigned here.
    const int points = NPOINT.v() < NPOINTD.v() ? NPOINT.v() : NPOINTD.v();  // 1..NPOINT and 1..NPOINTD
    for (KX_IntegerSetIter it(KX_IntSetValue(1, points)); it.Next();) {
      const int i = it.v();
      // AssignBuiltInCurve skips elements its sets do not hold, so a point is read back here only
      // if the three sets hold it.
      const bool have = Holds(KX_VOLFLOWR_SET1, i) && Holds(KX_HEADR_SET1, i) && Holds(KX_EFFR_SET1, i);
      if (!have) continue;
      // With an inlet flow of 30 and a head of 50, point 8 becomes a flow of about 35 and a head
      // of 41. Point 7 has factors of 1, so the scaled curve passes through the pump's present
      // state.
      if (volFlow.Holds(1, i)) a(132, volFlow(1, i), (*VOLFLOWR)(i).v() * (*FV_IN).v());
      if (head.Holds(1, i)) a(133, head(1, i), (*HEADR)(i).v() * HEAD.v());
      // This test is the opposite of the one guarding statements 136 to 139, so the efficiency
      // flows are never written by both in one call.
      if (LATESTVERSION.v() > 11.0 && volFlowE.Holds(1, i)) a(134, volFlowE(1, i), (*VOLFLOWR)(i).v() * (*FV_IN).v());
      // The walk is counted by performance points, and Holds trims it to the efficiency table:
      // with ten points and an EFFTAB of five, points 6 to 10 are skipped.
      if (eff.Holds(1, i)) a(135, eff(1, i), (*EFFR)(i).v() * EFF.v());
    }
  }

  // Statements 136 to 139: up to version 11, the efficiency curve takes the
  // performance curve's flow points.
  if (Is(CURVEFORMAT, "Tabular data") && Is(EFFVAR, "Calculated") && LATESTVERSION.v() <= 11.0) {
    // Just the pair of tables for the chosen flow variable is copied. NPT sets the length, cut to
    // what the target holds: with NPT 10 and NPTE 6, points 1 to 6 are copied.
    if (Is(FLOWVAR, "Vol-Flow"))
      CopyTable(a, 136, volFlowE, volFlow, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Mass-Flow"))
      CopyTable(a, 137, massFlowE, massFlow, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Vol-Flow/N"))
      CopyTable(a, 138, volFlowNE, volFlowN, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Flow-Coef"))
      CopyTable(a, 139, flowCoefE, flowCoef, NCT.v(), NPT.v());
  }

  // Statements 140 to 161: the ranges of the curve quantities; an upper
  // limit is the present upper bound of the quantity's variable.
  a(140, FVMIN, 1e-5);
  // The bound belongs to the containing pump's variable, so a bound changed there is picked up
  // when this statement runs again.
  a(141, FVMAX, (*FV_IN).UPPER().v());
  a(142, FMMIN, 1e-5);
  a(143, FMMAX, FM_IN.UPPER().v());
  a(144, FLOWCOEFMIN, 0.0);
  a(145, FLOWCOEFMAX, FLOWCOEF.UPPER().v());
  a(146, FV_NMIN, 0.0);
  a(147, FV_NMAX, FV_N.UPPER().v());
  a(148, HEADMIN, 0.0);
  // This is the bound of HEAD itself, not that of HEADREF, so the 1e30 set in statement 97 does
  // not widen the range.
  a(149, HEADMAX, HEAD.UPPER().v());
  a(150, HEADCOEFMIN, 0.0);
  a(151, HEADCOEFMAX, HEADCOEF.UPPER().v());
  a(152, BPOWERMIN, 0.0);
  a(153, BPOWERMAX, (*BPOWER).UPPER().v());
  a(154, PRESSMIN, 0.0);
  a(155, PRESSMAX, (*P).UPPER().v());
  a(156, PRATIOMIN, 0.0);
  a(157, PRATIOMAX, (*PRATIO).UPPER().v());
  a(158, PDIFFMIN, 0.0);
  a(159, PDIFFMAX, (*PDIFF).UPPER().v());
  a(160, EFFMIN, 1e-5);
  // A literal, not a variable's bound as in the other upper limits: an efficiency is a fraction
  // and cannot pass 1.
  a(161, EFFMAX, 1.0);
}
