/*
 * Sizes the curve model's tables, sets its option defaults, fixes its curve data and, for tabular
 * volume flow against head, fills curve 1 from a built-in dimensionless curve. Everything runs in
 * one pass of numbered statements, and later ones read what earlier ones set: options choose the
 * counts, counts give the ranges, and ranges drive the fixing and the copying. The index sets at
 * the top are built from counts assigned further down, so a set can lag behind its count for a
 * call, and element writes are therefore guarded by membership tests. Specifications set near the
 * end override those fixed before.
 */
#include "models/machines/comprperfcurve.h"

#include <cstdlib>
#include <string>

#include "frame/report.h"
#include "members/flowsheet_globals.h"
#include "models/machines/curve_tables.h"

using namespace kx;
using namespace kx::curves;

KX_FRAME_DEFINE(KX_COMPRPERFCURVE, Model, "COMPRPERFCURVE")

namespace {

// The coefficients of the surge flow's quadratic: positions 1 to 3.
const char* const kSurgeCoefficientSet = "1\":3\"";

// The built-in dimensionless reference curve: suction volume flow, head and
// efficiency relative to the reference point (point 6).
constexpr CurvePoint kReferenceCurve[10] = {
    {0.0, 0.49, 0.0}, {0.09, 0.64, 0.31}, {0.32, 0.79, 0.64}, {0.43, 0.84, 0.76}, {0.77, 0.96, 0.94},
    {1.0, 1.0, 1.0},  {1.45, 1.07, 1.04}, {1.91, 1.14, 0.97}, {2.36, 1.18, 0.63}, {2.82, 1.19, 0.17},
};

}  // namespace

// Statements 1 and 2 are the defaults of the linked globals.
void KX_COMPRPERFCURVE::Assignments(Assigner& a) {
  // Statements 3 to 46: the internal index sets, each a range 1..count (the
  // surge coefficients the literal positions 1 to 3).
  a.IndexSets([&] {
    // The counts read here are assigned later in the method: NCT, NPT, NPTE, NCOEFS and NCP by
    // statements 59 to 82, NPOINTD by 123. A changed count therefore reaches the sets only when
    // this block runs again.
    const KX_IntSetValue curves(1, NCT.v()), points(1, NPT.v()), effPoints(1, NPTE.v());
    const KX_IntSetValue polynomials(1, NCP.v()), coefficients(1, NCOEFS.v()), dimensionless(1, NPOINTD.v());
    // Each table uses two consecutive statement numbers, n for the first index and n + 1 for the
    // second, which is why the calls below step by two: table(3, ...) covers statements 3 and 4.
    auto table = [&](int n, KX_INTEGERSET& set1, KX_INTEGERSET& set2, const KX_IntSetValue& first,
                     const KX_IntSetValue& second) {
      a.IndexSet(n, set1, first);
      a.IndexSet(n + 1, set2, second);
    };
    // The tables up to PRESDIFFTAB belong to the performance curves and are sized by NPT. Their
    // row is the curve and their column the point.
    table(3, KX_VOLFLOWTAB_SET1, KX_VOLFLOWTAB_SET2, curves, points);
    table(5, KX_MASSFLOWTAB_SET1, KX_MASSFLOWTAB_SET2, curves, points);
    table(7, KX_VOLFLOWNTAB_SET1, KX_VOLFLOWNTAB_SET2, curves, points);
    table(9, KX_FLOWCOEFTAB_SET1, KX_FLOWCOEFTAB_SET2, curves, points);
    table(11, KX_HEADTAB_SET1, KX_HEADTAB_SET2, curves, points);
    table(13, KX_HEADCOEFTAB_SET1, KX_HEADCOEFTAB_SET2, curves, points);
    table(15, KX_POWERTAB_SET1, KX_POWERTAB_SET2, curves, points);
    table(17, KX_PRESTAB_SET1, KX_PRESTAB_SET2, curves, points);
    table(19, KX_PRESRATIOTAB_SET1, KX_PRESRATIOTAB_SET2, curves, points);
    table(21, KX_PRESDIFFTAB_SET1, KX_PRESDIFFTAB_SET2, curves, points);
    // From here to IEFFTAB the tables belong to the efficiency curves and take NPTE, so an
    // efficiency curve may have a different number of points from its performance curve.
    table(23, KX_VOLFLOWTABE_SET1, KX_VOLFLOWTABE_SET2, curves, effPoints);
    table(25, KX_MASSFLOWTABE_SET1, KX_MASSFLOWTABE_SET2, curves, effPoints);
    table(27, KX_VOLFLOWNTABE_SET1, KX_VOLFLOWNTABE_SET2, curves, effPoints);
    table(29, KX_FLOWCOEFTABE_SET1, KX_FLOWCOEFTABE_SET2, curves, effPoints);
    table(31, KX_PEFFTAB_SET1, KX_PEFFTAB_SET2, curves, effPoints);
    table(33, KX_IEFFTAB_SET1, KX_IEFFTAB_SET2, curves, effPoints);
    // In the coefficient tables the row is the polynomial curve and the column the coefficient's
    // position, so they depend on NCP and NCOEFS and not on the tabular counts.
    table(35, KX_COEFP_SET1, KX_COEFP_SET2, polynomials, coefficients);
    table(37, KX_COEFE_SET1, KX_COEFE_SET2, polynomials, coefficients);
    a.IndexSet(39, KX_SURGEP_SET1, polynomials);
    a.IndexSet(40, KX_SURGEE_SET1, polynomials);
    a.IndexSet(41, KX_SWALLP_SET1, polynomials);
    a.IndexSet(42, KX_SWALLE_SET1, polynomials);
    // The same literal gives the range when COEFSURGE is fixed in statement 119, so the set and
    // the fixing cover the same positions. KX_Eqn7 reads exactly these three.
    a.IndexSet(43, KX_COEFSURGE_SET1, KX_IntSetValue(kSurgeCoefficientSet));
    a.IndexSet(44, KX_VOLFLOWR_SET1, dimensionless);
    a.IndexSet(45, KX_HEADR_SET1, dimensionless);
    a.IndexSet(46, KX_EFFR_SET1, dimensionless);
  });

  // atoi stops at the dot, so "11.1" counts as 11. With it LATESTVERSION is at least 11, and the
  // tests against 11.0 below change sides only when the flowsheet's version starts with 12 or
  // more, for example "12.1", which gives 12.
  a(47, BLOCKVERSION, "11.1");
  // The newer of the flowsheet's version and this type's (leading integers).
  a(48, LATESTVERSION, Max(std::atoi((*VQVERSION).v()), std::atoi(BLOCKVERSION.v())));
  // These four defaults together satisfy the condition of statements 124 to 159, so a model left
  // at its defaults gets the built-in curve.
  a(49, CURVEFORMAT, "Tabular data");
  a(50, PERFVAR, "Head");
  // Replaces the "Polytropic" named in the option type's declaration. HEADCALC below does the
  // same, so head and efficiency are both isentropic by default.
  a(51, EFFVAR, "Isentropic");
  a(52, FLOWVAR, "Vol-Flow");
  a(53, NCURVE, 1);
  a(54, NPOINT, 10);
  a(55, NPOINTE, 10);
  // Must come before the loops over NCURVES here and at CSPEED, which visit one element for each
  // curve in this set.
  a(56, NCURVES, KX_IntSetValue(1, NCURVE.v()));
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(57, (*NPOINTS)(i.v()), NPOINT.v());
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(58, (*NPOINTSE)(i.v()), NPOINTE.v());
  // NCT, NPT, NPTE and NCP start at 1, and the format branches below replace only the counts their
  // format uses. Tabular data with the defaults gives NCT 1, NPT 10 and NPTE 10 and leaves NCP at
  // 1; polynomials set NCP and leave the tabular counts alone.
  a(59, NCT, 1);
  a(60, NPT, 1);
  a(61, NPTE, 1);
  a(62, NCOEFS, 4);
  a(63, NCP, 1);
  a(64, EXTRAPOLATESS, "No");
  a(65, EXTRAPOLATEESS, "Yes");
  a(66, EXTRAPOLATEFANL, "Yes");
  a(67, HEADCALC, "Isentropic");
  a(68, INTERPOLATIONMETH, "Harwell");
  a(69, OFFDESIGN, "None");
  a(70, CORRECTEDFLOW, "Based on T and P");
  a(71, CURVEDIM, "Quasi");
  a(72, DEFINEPRATIO, "Pout/Pin");
  a(73, PINUNIT, "Bar");  // the valid "bar", matched ignoring case
  a(74, TINUNIT, "C");
  a(75, GASCONSTUNIT, "CAL/MOL-K");  // the valid "cal/mol-K", matched ignoring case
  // The table sizes follow the curve format.
  if (Is(CURVEFORMAT, "Tabular data")) {
    a(76, NCT, NCURVE.v());
    a(77, NPT, NPOINT.v());
    // Without an efficiency variable NPTE keeps its 1, so the efficiency tables stay at one point
    // per curve.
    if (!Is(EFFVAR, "None")) a(78, NPTE, NPOINTE.v());
  } else if (Is(CURVEFORMAT, "Polynomials")) {
    a(79, NCP, NCURVE.v());
    a(80, NCOEFS, 4);
  } else if (Is(CURVEFORMAT, "Extended Polynomials")) {
    // Extended polynomials have a single curve whatever NCURVE says. The surge equations rely on
    // this, as they are written for curve 1 alone.
    a(81, NCP, 1);
    a(82, NCOEFS, 8);
  }
  a(83, ACTSHAFTSPEED, 3600);
  // Both speeds start at 3600, so the speed ratio is 1 and the fan laws change nothing until one
  // of them is altered. The reference speed is also fixed here, while the operating speed only
  // receives a value.
  a.ValueFixed(84, REFSHAFTSPEED, 3600);
  // FANEE 1 scales the efficiency with the speed ratio: a user's exponent.
  a.ValueFixed(86, FANEE, 1);
  // The exponents apply to operating speed over reference speed. At 1800 against 3600 rpm the
  // ratio is 0.5, so head falls to 0.5 squared, 0.25 of its reference value, and power with
  // exponent 3 to 0.125.
  a.ValueFixed(88, FANEH, 2);
  a.ValueFixed(90, FANEP, 3);
  // Only the specification is set. The speed belonging to each curve gets no value here and has to
  // come from the input.
  for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(92, (*CSPEED)(i.v()).SPEC(), KX_FIXED);

  // Statements 93 to 114: the curve data, fixed.
  const KX_IntSetValue curves(1, NCT.v()), points(1, NPT.v()), effPoints(1, NPTE.v());
  const KX_IntSetValue polynomials(1, NCP.v()), coefficients(1, NCOEFS.v());
  // The tables named here are used again below, by the reference curve or by the copies up to
  // version 11. Those that are only fixed are built directly in their FixTable call.
  const auto volFlow = T(*VOLFLOWTAB, KX_VOLFLOWTAB_SET1, KX_VOLFLOWTAB_SET2);
  const auto massFlow = T(*MASSFLOWTAB, KX_MASSFLOWTAB_SET1, KX_MASSFLOWTAB_SET2);
  const auto volFlowN = T(*VOLFLOWNTAB, KX_VOLFLOWNTAB_SET1, KX_VOLFLOWNTAB_SET2);
  const auto flowCoef = T(*FLOWCOEFTAB, KX_FLOWCOEFTAB_SET1, KX_FLOWCOEFTAB_SET2);
  const auto head = T(*HEADTAB, KX_HEADTAB_SET1, KX_HEADTAB_SET2);
  const auto volFlowE = T(*VOLFLOWTABE, KX_VOLFLOWTABE_SET1, KX_VOLFLOWTABE_SET2);
  const auto massFlowE = T(*MASSFLOWTABE, KX_MASSFLOWTABE_SET1, KX_MASSFLOWTABE_SET2);
  const auto volFlowNE = T(*VOLFLOWNTABE, KX_VOLFLOWNTABE_SET1, KX_VOLFLOWNTABE_SET2);
  const auto flowCoefE = T(*FLOWCOEFTABE, KX_FLOWCOEFTABE_SET1, KX_FLOWCOEFTABE_SET2);
  const auto polyEff = T(*PEFFTAB, KX_PEFFTAB_SET1, KX_PEFFTAB_SET2);
  const auto isenEff = T(*IEFFTAB, KX_IEFFTAB_SET1, KX_IEFFTAB_SET2);
  // The tables are fixed whatever options are chosen, so switching FLOWVAR, PERFVAR or EFFVAR
  // needs no change of specification here.
  FixTable(a, 93, volFlow, curves, points);
  FixTable(a, 94, massFlow, curves, points);
  FixTable(a, 95, volFlowN, curves, points);
  FixTable(a, 96, flowCoef, curves, points);
  FixTable(a, 97, head, curves, points);
  FixTable(a, 98, T(*HEADCOEFTAB, KX_HEADCOEFTAB_SET1, KX_HEADCOEFTAB_SET2), curves, points);
  FixTable(a, 99, T(*POWERTAB, KX_POWERTAB_SET1, KX_POWERTAB_SET2), curves, points);
  FixTable(a, 100, T(*PRESTAB, KX_PRESTAB_SET1, KX_PRESTAB_SET2), curves, points);
  FixTable(a, 101, T(*PRESRATIOTAB, KX_PRESRATIOTAB_SET1, KX_PRESRATIOTAB_SET2), curves, points);
  FixTable(a, 102, T(*PRESDIFFTAB, KX_PRESDIFFTAB_SET1, KX_PRESDIFFTAB_SET2), curves, points);
  FixTable(a, 103, volFlowE, curves, effPoints);
  FixTable(a, 104, massFlowE, curves, effPoints);
  FixTable(a, 105, volFlowNE, curves, effPoints);
  FixTable(a, 106, flowCoefE, curves, effPoints);
  FixTable(a, 107, polyEff, curves, effPoints);
  FixTable(a, 108, isenEff, curves, effPoints);
  FixTable(a, 109, T(*COEFP, KX_COEFP_SET1, KX_COEFP_SET2), polynomials, coefficients);
  FixTable(a, 110, T(*COEFE, KX_COEFE_SET1, KX_COEFE_SET2), polynomials, coefficients);
  // Fixes the elements of a one-index list without giving them values. Positions in the range that
  // the list's index set does not hold yet are passed over, since the range can be newer than the
  // set.
  auto fixList = [&](int statement, KX_ARRAY_I<KX_NOTYPE>& list, KX_INTEGERSET& set, const KX_IntSetValue& range) {
    for (KX_IntegerSetIter i(range); i.Next();)
      if (Holds(set, i.v())) a(statement, list(i.v()).SPEC(), KX_FIXED);
  };
  fixList(111, *SURGEP, KX_SURGEP_SET1, polynomials);
  fixList(112, *SURGEE, KX_SURGEE_SET1, polynomials);
  fixList(113, *SWALLP, KX_SWALLP_SET1, polynomials);
  fixList(114, *SWALLE, KX_SWALLE_SET1, polynomials);
  a.ValueFixed(115, SCALEH, 1);
  a.ValueFixed(117, SCALEE, 1);
  fixList(119, *COEFSURGE, KX_COEFSURGE_SET1, KX_IntSetValue(kSurgeCoefficientSet));
  // No default is given for the diameter, so it has to be supplied wherever a head or flow
  // coefficient is used. At 3600 rpm and 0.5 m, KX_Eqn4 gives a tip speed of 3600 * 3.1416 * 0.5 /
  // 60, about 94.2 m/s.
  a(120, IMPDIAM.SPEC(), KX_FIXED);
  // The limiter takes these bounds for the efficiency read from a curve. The lower one is above
  // zero, which matters at point 1 of the reference curve, where the efficiency is 0.
  a(121, EFFMIN, 1e-05);
  a(122, EFFMAX, 1.0);
  // Equals the number of rows in kReferenceCurve. A smaller value drops the last rows, as reported
  // below.
  a(123, NPOINTD, 10);

  // Statements 124 to 159: the reference curve, scaled into curve 1 at the
  // compressor's present suction flow, head and efficiency.
  if (Is(CURVEFORMAT, "Tabular data") && Is(FLOWVAR, "Vol-Flow") && Is(PERFVAR, "Head")) {
    // Ten points in three arrays take thirty statement numbers, 124 to 153, which is why the
    // scaling below starts at 154.
    AssignBuiltInCurve(a, 124, kReferenceCurve, *VOLFLOWR, KX_VOLFLOWR_SET1, *HEADR, KX_HEADR_SET1, *EFFR,
                       KX_EFFR_SET1);
    // Fewer than ten points of NPOINTD leave the reference curve's points
    // beyond it without an element in VOLFLOWR, HEADR and EFFR (sized 1 to
    // NPOINTD): their statements are left out, and reported. Points the
    // sets lack only until their second pass are not: they are assigned on
    // the next call.
    const int sized = NPOINTD.v();
    if (sized < 10) {
      // First point to be left out. NPOINTD 7 gives 8, and the message names points 8 to 10;
      // NPOINTD 9 gives "point 10 is"; zero or a negative count gives 1, so all ten are named.
      const int first = sized < 1 ? 1 : sized + 1;
      ReportFault(FullName() + ": NPOINTD " + std::to_string(sized) + " gives VOLFLOWR, HEADR and EFFR " +
                  (sized < 1    ? "no point"
                   : sized == 1 ? "point 1 alone"
                                : "points 1 to " + std::to_string(sized)) +
                  ": the reference curve's " +
                  (first == 10 ? "point 10 is" : "points " + std::to_string(first) + " to 10 are") +
                  " left out of them");
    }
    // Limits the loop to points that both the reference curve and the performance curve have:
    // NPOINTD 10 and NPOINT 6 leave points 1 to 6.
    KX_IntSetValue shared(1, NPOINTD.v());
    shared *= KX_IntSetValue(1, NPOINT.v());
    for (KX_IntegerSetIter it(shared); it.Next();) {
      const int i = it.v();
      // Reading VOLFLOWR, HEADR or EFFR at a point its set does not hold would reach for a missing
      // element, so the point is skipped for this call.
      if (!(Holds(KX_VOLFLOWR_SET1, i) && Holds(KX_HEADR_SET1, i) && Holds(KX_EFFR_SET1, i))) continue;
      // The factors are relative to point 6, where all three are 1.0, so the scaled curve passes
      // through the compressor's present state. With FV_IN 1000, ISENHEAD 10 and IEFF 0.8, point 7
      // becomes flow 1450, head 10.7 and efficiency 0.832.
      const double flow = (*VOLFLOWR)(i).v(), relativeHead = (*HEADR)(i).v(), relativeEff = (*EFFR)(i).v();
      if (volFlow.Holds(1, i)) a(154, volFlow(1, i), flow * FV_IN.v());
      // With HEADCALC "None" neither branch applies, and HEADTAB receives no values from the
      // reference curve.
      if (Is(HEADCALC, "Isentropic")) {
        if (head.Holds(1, i)) a(155, head(1, i), relativeHead * ISENHEAD.v());
      } else if (Is(HEADCALC, "Polytropic")) {
        if (head.Holds(1, i)) a(156, head(1, i), relativeHead * POLYHEAD.v());
      }
      // Above version 11 the efficiency curve has flow points of its own, written here. Up to
      // version 11 statement 160 copies them from the performance curve instead, so the two
      // version tests must stay complementary.
      if (LATESTVERSION.v() > 11.0 && volFlowE.Holds(1, i)) a(157, volFlowE(1, i), flow * FV_IN.v());
      // Only the table of the chosen efficiency is filled. The Holds tests also cover an NPOINTE
      // smaller than NPOINT, because the loop runs over the performance curve's points.
      if (Is(EFFVAR, "Polytropic")) {
        if (polyEff.Holds(1, i)) a(158, polyEff(1, i), relativeEff * PEFF.v());
      } else if (Is(EFFVAR, "Isentropic")) {
        if (isenEff.Holds(1, i)) a(159, isenEff(1, i), relativeEff * IEFF.v());
      }
    }
  }

  // Statements 160 to 163: up to version 11, the efficiency curve takes the
  // performance curve's flow points.
  if (Is(CURVEFORMAT, "Tabular data") && !Is(EFFVAR, "None") && LATESTVERSION.v() <= 11.0) {
    // The copy comes after statement 154, so it passes on the flows just scaled from the reference
    // curve. Only the flow table that matches FLOWVAR is copied, over NCT curves and NPT points.
    if (Is(FLOWVAR, "Vol-Flow"))
      CopyTable(a, 160, volFlowE, volFlow, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Mass-Flow"))
      CopyTable(a, 161, massFlowE, massFlow, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Vol-Flow/N"))
      CopyTable(a, 162, volFlowNE, volFlowN, NCT.v(), NPT.v());
    else if (Is(FLOWVAR, "Flow-Coeff"))
      CopyTable(a, 163, flowCoefE, flowCoef, NCT.v(), NPT.v());
  }

  // Statements 164 and 165: the first surge flows of extended polynomials
  // are computed (from the speed), not given.
  if (Is(CURVEFORMAT, "Extended Polynomials")) {
    // These must follow statements 111 and 112, which fix the same elements. KX_Eqn7 and KX_Eqn8
    // add two equations for exactly these two unknowns; left fixed, the surge flows would make the
    // model overspecified.
    if (Holds(KX_SURGEP_SET1, 1)) a(164, (*SURGEP)(1).SPEC(), KX_FREE);
    if (Holds(KX_SURGEE_SET1, 1)) a(165, (*SURGEE)(1).SPEC(), KX_FREE);
  }
}
