#include "models/machines/comprintegration.h"

#include <string>

#include "frame/report.h"
#include "frame/run_value.h"
#include "frame/size_arithmetic.h"
#include "models/flashes/flash_links.h"
using namespace kx;

KX_FRAME_DEFINE(KX_COMPRINTEGRATION, Model, "COMPRINTEGRATION")

namespace {

// 1..1 when the valid phases name this case, else the empty 1..0.
KX_IntSetValue CaseRange(const char* phases, const char* value) {
  return KX_IntSetValue(1, RQValue::CompareCI(value, phases) == 0 ? 1 : 0);
}

}  // namespace

// Statements 1 to 8: the defaults of the linked globals.
void KX_COMPRINTEGRATION::Assignments(Assigner& a) {
  // One property submodel (1, i) per interior point i = 2..NINTERVALS, in
  // the array of the compressor's valid phases; NINTERVALS is read as it
  // stands in each pass (before statement 19 in the first).
  a.IndexSets([&] {
    const char* phases = (*VALIDPHASES).v();
    const int n = NINTERVALS.v();
    const KX_IntSetValue interior(2, n);
    a.IndexSet(9, KX_PVAP_SET1, CaseRange(phases, "Vapor-Only"));
    a.IndexSet(10, KX_PVAP_SET2, interior);
    a.IndexSet(11, KX_PFLASH2_SET1, CaseRange(phases, "Vapor-Liquid"));
    a.IndexSet(12, KX_PFLASH2_SET2, interior);
    a.IndexSet(13, KX_PFLASH2W_SET1, CaseRange(phases, "Vapor-Liquid-FreeWater"));
    a.IndexSet(14, KX_PFLASH2W_SET2, interior);
    a.IndexSet(15, KX_PFLASH3_SET1, CaseRange(phases, "Vapor-Liquid-Liquid"));
    a.IndexSet(16, KX_PFLASH3_SET2, interior);
  });
  // The system's text, "Delp", matches the valid "Equal DelP" ignoring case.
  a(17, INTEGRATIONSTEP, "Equal Delp");
  a(18, INTEGRATIONMETHOD, "Direct Method");
  a(19, NINTERVALS, 5);
  const int n = NINTERVALS.v();
  a(20, NPOINTS, IntegerRange(1, static_cast<long long>(n) + 1));
  a(21, NINTVL, KX_IntSetValue(1, n));
  a.Fixed(22, PRATIOSTEP, 1.25);
  a(24, PRATIOLASTSTEP, 1.375);
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(25, (*TEMP)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(26, (*TEMP)(i.v()).LOWER(), (*T_MIN).v());
}

namespace {

// The phase variables of one end of the path (suction or discharge).
struct EndState {
  KX_VarParam &rhol, &rhol1, &rhol2, &rhov, &hl, &hl1, &hl2, &hv, &mwl, &mwl1, &mwl2, &mwv, &vf, &lf, &lf1, &lf2;
  KX_ARRAY_S<KX_MOLEFRACTION>&x, &x1, &x2, &y;
};

// The run of "KX_Eqn128": HEAD(1) to HEAD(NINTERVALS), the interval count
// read through s.
Ex HeadSum(EqnSink& s, KX_COMPRINTEGRATION& m) {
  return Sum<KX_IntegerSetIter>(KX_IntSetValue(1, s.val(m.NINTERVALS)),
                                [&](KX_IntegerSetIter& j) { return Ex((*m.HEAD)(j.v())); });
}

}  // namespace

void KX_COMPRINTEGRATION::Equations(EqnSink& s) {
  const int n = s.val(NINTERVALS);
  // The path needs an interval: with none the inlet and the outlet fall on
  // the one point 1 and the last pressure step names point 0, and with
  // fewer the points' set is empty. Such a count is refused and named.
  if (n < 1) {
    ReportFault(FullName() + ": NINTERVALS " + std::to_string(n) +
                " is refused: the compression path needs at least 1 interval; it sends no equation");
    return;
  }
  // The last point: the discharge, NINTERVALS + 1. Beyond the integer range
  // (NINTERVALS the largest int) it is no point: the statements on it are
  // left out.
  const long long lastPoint = static_cast<long long>(n) + 1;
  int last = 0;
  const bool discharge = WithinIntegers(lastPoint, last, *this, "the discharge point, NINTERVALS + 1");
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  // The compressor's valid phases: its own text, compared unchecked (the
  // compressor's option type holds the valid values).
  const OptionText phases(s.val(*VALIDPHASES));
  bool threePhases;
  {
    const KX_StrSetValue three("Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\"");
    threePhases = phases.text <= three;
  }
  const bool twoPhases = Is(phases, "Vapor-Liquid");

  auto eq = [&](int g, int k, const Ex& residual) { s.Eq(g, EqnLabel(k).c_str(), residual); };
  // One equation per component of the model's list.
  auto perComponent = [&](int g, int k, auto residual) {
    const std::string label = EqnLabel(k);
    for (KX_StringSetIter c(components); c.Next();) s.Eq(g, label.c_str(), residual(c.v()));
  };

  // The end-state phase links at point p (table A): two-phase from label
  // two, three-phase from label three.
  auto endPhases = [&](int g, int p, int two, int three, const EndState& e) {
    if (twoPhases) {
      eq(g, two, (*RHOL)(p)-e.rhol);
      eq(g, two + 1, (*RHOV)(p)-e.rhov);
      eq(g, two + 2, (*HL)(p)-e.hl);
      eq(g, two + 3, (*HV)(p)-e.hv);
      eq(g, two + 4, (*MWL)(p)-e.mwl);
      eq(g, two + 5, (*MWV)(p)-e.mwv);
      eq(g, two + 6, (*VF)(p)-e.vf);
      eq(g, two + 7, (*LF)(p)-e.lf);
      perComponent(g, two + 8, [&](const char* c) { return (*X)(p, c) - (*e.x)(c); });
      perComponent(g, two + 9, [&](const char* c) { return (*Y)(p, c) - (*e.y)(c); });
    } else if (threePhases) {
      eq(g, three, (*RHOL1)(p)-e.rhol1);
      eq(g, three + 1, (*RHOL2)(p)-e.rhol2);
      eq(g, three + 2, (*RHOV)(p)-e.rhov);
      eq(g, three + 3, (*HL1)(p)-e.hl1);
      eq(g, three + 4, (*HL2)(p)-e.hl2);
      eq(g, three + 5, (*HV)(p)-e.hv);
      eq(g, three + 6, (*MWL1)(p)-e.mwl1);
      eq(g, three + 7, (*MWL2)(p)-e.mwl2);
      eq(g, three + 8, (*MWV)(p)-e.mwv);
      eq(g, three + 9, (*VF)(p)-e.vf);
      eq(g, three + 10, (*LF1)(p)-e.lf1);
      eq(g, three + 11, (*LF2)(p)-e.lf2);
      perComponent(g, three + 12, [&](const char* c) { return (*X1)(p, c) - (*e.x1)(c); });
      perComponent(g, three + 13, [&](const char* c) { return (*X2)(p, c) - (*e.x2)(c); });
      perComponent(g, three + 14, [&](const char* c) { return (*Y)(p, c) - (*e.y)(c); });
    }
  };

  // The links of an interior point to its three-phase submodel (table C),
  // from label k: free water and two liquids differ only in the submodel.
  auto threePhasePoint = [&](int i, int k, KX_PROPS_FLASH2W& e) {
    eq(6, k, e.T - (*TEMP)(i));
    eq(6, k + 1, e.P - (*PRES)(i));
    eq(6, k + 2, e.VF - (*VF)(i));
    eq(6, k + 3, e.LF1 - (*LF1)(i));
    eq(6, k + 4, e.LF2 - (*LF2)(i));
    eq(6, k + 5, e.HL1 - (*HL1)(i));
    eq(6, k + 6, e.HL2 - (*HL2)(i));
    eq(6, k + 7, e.HV - (*HV)(i));
    eq(6, k + 8, e.RHOL1 - (*RHOL1)(i));
    eq(6, k + 9, e.RHOL2 - (*RHOL2)(i));
    eq(6, k + 10, e.RHOV - (*RHOV)(i));
    eq(6, k + 11, e.MWL1 - (*MWL1)(i));
    eq(6, k + 12, e.MWL2 - (*MWL2)(i));
    eq(6, k + 13, e.MWV - (*MWV)(i));
    perComponent(6, k + 14, [&](const char* c) { return e.X1(c) - (*X1)(i, c); });
    perComponent(6, k + 15, [&](const char* c) { return e.X2(c) - (*X2)(i, c); });
    perComponent(6, k + 16, [&](const char* c) { return e.Y(c) - (*Y)(i, c); });
    perComponent(6, k + 17, [&](const char* c) { return e.Z(c) - (**Z)(c); });
    // Mixture density (the phases' molar volumes add) and enthalpy.
    eq(6, k + 18,
       (*RHOV)(i) * (*RHOL1)(i) * (*RHOL2)(i) -
           (*RHO)(i) * (((*RHOL1)(i) * (*RHOL2)(i) * (*VF)(i) + (*RHOV)(i) * (*RHOL2)(i) * (*LF1)(i)) +
                        (*RHOV)(i) * (*RHOL1)(i) * (*LF2)(i)));
    eq(6, k + 19, (*H)(i) - (((*VF)(i) * (*HV)(i) + (*LF1)(i) * (*HL1)(i)) + (*LF2)(i) * (*HL2)(i)));
  };

  // ---- inlet links and inlet phase block, groups 1 to 5
  eq(1, 1, (*PRES)(1) - *P_IN);
  eq(2, 2, (*TEMP)(1) - *T_IN);
  eq(3, 3, (*RHO)(1) - *RHO_IN);
  eq(4, 4, (*H)(1) - *H_IN);
  const EndState in{RHOL_IN, RHOL1_IN, RHOL2_IN, RHOV_IN, HL_IN,  HL1_IN, HL2_IN, HV_IN, MWL_IN, MWL1_IN,
                    MWL2_IN, MWV_IN,   VF_IN,    LF_IN,   LF1_IN, LF2_IN, X_IN,   X1_IN, X2_IN,  Y_IN};
  endPhases(5, 1, 5, 15, in);

  // ---- the points and intervals, group 6
  const OptionText step = s.Option(INTEGRATIONSTEP);
  const bool nMethod = s.Is(INTEGRATIONMETHOD, "N Method");
  for (KX_IntegerSetIter point(s.val(NPOINTS)); point.Next();) {
    const int i = point.v();
    // Pressure of the point: equal steps DELP, or equal ratios PRATIOSTEP
    // with the last step's own ratio closing the path at P_OUT.
    if (Is(step, "Equal DelP") && i > 1) {
      eq(6, 30, (*PRES)(i) - ((*PRES)(i - 1) + DELP));
    } else if (Is(step, "Equal PRatio")) {
      if (i > 1 && i < lastPoint)
        eq(6, 31, (*PRES)(i) - (*PRES)(i - 1) * PRATIOSTEP);
      else if (i == lastPoint)
        eq(6, 32, (*PRES)(i) - (*PRES)(i - 1) * PRATIOLASTSTEP);
    }
    // Compressibility: Z rho R T = P (R in J/kmol/K, T in K, P in Pa).
    eq(6, 33, (*ZC)(i) * (*RHO)(i) * ((*UEC4 * *UCF15) * ((*TEMP)(i) + *UCF12)) - (*PRES)(i) * *UCF3);

    // Interior point: the phase state from its property submodel.
    if (i > 1 && i < lastPoint) {
      if (Is(phases, "Vapor-Only")) {
        KX_PROPS_VAPOR& e = (*PVAP)(1, i);
        eq(6, 34, e.HV - (*H)(i));
        eq(6, 35, e.T - (*TEMP)(i));
        eq(6, 36, e.P - (*PRES)(i));
        eq(6, 37, e.RHOV - (*RHO)(i));
        perComponent(6, 38, [&](const char* c) { return e.Y(c) - (**Z)(c); });
      } else if (twoPhases) {
        KX_PROPS_FLASH2& e = (*PFLASH2)(1, i);
        eq(6, 39, e.T - (*TEMP)(i));
        eq(6, 40, e.P - (*PRES)(i));
        eq(6, 41, e.VF - (*VF)(i));
        eq(6, 42, e.LF - (*LF)(i));
        eq(6, 43, e.HL - (*HL)(i));
        eq(6, 44, e.HV - (*HV)(i));
        eq(6, 45, e.RHOL - (*RHOL)(i));
        eq(6, 46, e.RHOV - (*RHOV)(i));
        eq(6, 47, e.MWL - (*MWL)(i));
        eq(6, 48, e.MWV - (*MWV)(i));
        perComponent(6, 49, [&](const char* c) { return e.X(c) - (*X)(i, c); });
        perComponent(6, 50, [&](const char* c) { return e.Y(c) - (*Y)(i, c); });
        perComponent(6, 51, [&](const char* c) { return e.Z(c) - (**Z)(c); });
        // Mixture density (molar volumes add; the vapour share as 1 - VF)
        // and enthalpy.
        eq(6, 52, (*RHOV)(i) * (*RHOL)(i) - (*RHO)(i) * ((*RHOL)(i) * (*VF)(i) + (*RHOV)(i) * (Ex(1) - (*VF)(i))));
        eq(6, 53, (*H)(i) - ((*VF)(i) * (*HV)(i) + (*LF)(i) * (*HL)(i)));
      } else if (Is(phases, "Vapor-Liquid-FreeWater")) {
        threePhasePoint(i, 54, (*PFLASH2W)(1, i));
      } else if (Is(phases, "Vapor-Liquid-Liquid")) {
        threePhasePoint(i, 74, (*PFLASH3)(1, i));
      }
    }

    // Interval i, from point i to point i + 1.
    int next = 0;
    if (i < lastPoint && Neighbour(i, 1, next, *this, "the point after an interval's first")) {
      KX_VarParam &p0 = (*PRES)(i), &p1 = (*PRES)(next);
      // Polytropic exponent from the end pressures and densities, and
      // (n - 1)/n.
      eq(6, 94, (*N)(i)-Ln(p1 / p0 + *EPS) / Ln((*RHO)(next) / (*RHO)(i) + *EPS));
      eq(6, 95, (*NR)(i) * (*N)(i) - (-1.0 + Ex((*N)(i))));
      // Head, kJ/kg: closed-form polytropic head from the first point, or
      // the mean Z T of the two ends times ln of the pressure ratio.
      auto zt = [&](int p) { return (*ZC)(p) * ((*TEMP)(p) + *UCF12); };
      if (nMethod)
        eq(6, 96, (*HEAD)(i) * (*NR)(i) - (*UEC4 / *MW) * zt(i) * (-1.0 + Pow(p1 / p0, (*NR)(i))));
      else
        eq(6, 97, (*HEAD)(i) - ((0.5 * Ex(*UEC4)) / *MW) * (zt(i) + zt(next)) * Ln(p1 / p0 + *EPS));
      // The head is the efficiency's share of the enthalpy rise (GJ/kmol to
      // kJ/kg).
      eq(6, 98, (*HEAD)(i) - *PEFF * ((*H)(next) - (*H)(i)) * *UCF18 / *MW);
    }
  }

  // ---- outlet links and outlet phase block, groups 7 to 11
  if (discharge) {
    eq(7, 99, (*PRES)(last) - *P_OUT);
    eq(8, 100, (*TEMP)(last) - *T_OUT);
    eq(9, 101, (*RHO)(last) - *RHO_OUT);
    eq(10, 102, (*H)(last) - *H_OUT);
    const EndState out{RHOL_OUT, RHOL1_OUT, RHOL2_OUT, RHOV_OUT, HL_OUT,  HL1_OUT, HL2_OUT, HV_OUT, MWL_OUT, MWL1_OUT,
                       MWL2_OUT, MWV_OUT,   VF_OUT,    LF_OUT,   LF1_OUT, LF2_OUT, X_OUT,   X1_OUT, X2_OUT,  Y_OUT};
    endPhases(11, last, 103, 113, out);
  }

  // ---- total head, group 12
  eq(12, 128, *POLYHEAD - HeadSum(s, *this));
}

double KX_COMPRINTEGRATION::Sigma256787248() {
  return SigmaOf(*this, [&](EqnSink& s) { return HeadSum(s, *this); });
}
