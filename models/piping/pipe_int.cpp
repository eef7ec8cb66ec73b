#include "models/piping/pipe_int.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/report.h"
#include "frame/run_value.h"
#include "models/streams/stream_links.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPE_INT, Model, "PIPE_INT")

// Statements 1 to 21: the defaults of the linked globals.
void KX_PIPE_INT::Assignments(Assigner& a) {
  // One inlet submodel and one submodel per element, of the kind the valid
  // phases call for; the element count is read afresh in each pass.
  a.IndexSets([&] {
    auto k = [&](const char* phases) { return Is(VALIDPHASES, phases) ? 1 : 0; };
    a.IndexSet(22, KX_PVAPI_SET1, KX_IntSetValue(1, k("Vapor-Only")));
    a.IndexSet(23, KX_PLIQI_SET1, KX_IntSetValue(1, k("Liquid-Only")));
    a.IndexSet(24, KX_PFLASH2I_SET1, KX_IntSetValue(1, k("Vapor-Liquid")));
    a.IndexSet(25, KX_PFLASH3I_SET1, KX_IntSetValue(1, k("Vapor-Liquid-Liquid")));
    a.IndexSet(26, KX_PVAP__SET1, KX_IntSetValue(1, NPTS.v() * k("Vapor-Only")));
    a.IndexSet(27, KX_PLIQ__SET1, KX_IntSetValue(1, NPTS.v() * k("Liquid-Only")));
    a.IndexSet(28, KX_PFLASH2__SET1, KX_IntSetValue(1, NPTS.v() * k("Vapor-Liquid")));
    a.IndexSet(29, KX_PFLASH3__SET1, KX_IntSetValue(1, NPTS.v() * k("Vapor-Liquid-Liquid")));
  });
  a(30, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(31, PDRIVEN.VALUE(), static_cast<bool>((*GLOBALPDRIVEN).v()));
  a(32, UOM, 1);
  a(33, NPTS.VALUE(), 10);
  a(34, NPOINTS, KX_IntSetValue(1, NPTS.v()));
  a(35, NRANGE, KX_IntSetValue(0, NPTS.v()));
  // Every composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  int statement = 36;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&Z_IN, &X_IN, &X1_IN, &X2_IN, &Y_IN}) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  auto perElement = [&](int n, auto assign) {
    for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();)
      for (KX_StringSetIter c(components); c.Next();) assign(n, i.v(), c.v());
  };
  perElement(41, [&](int n, int i, const char* c) { a(n, (*Z_)(i, c), 1.0 / SetSize(components)); });
  // The holdup elements' component and heat holdups start from their rates.
  perElement(42, [&](int n, int i, const char* c) { a(n, (*MC_)(i, c).SPEC(), KX_RATEINITIAL); });
  perElement(43, [&](int n, int i, const char* c) { a(n, (*MC_)(i, c), 0); });
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(44, (*E_)(i.v()).SPEC(), KX_RATEINITIAL);
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(45, (*E_)(i.v()), 0);
  statement = 46;
  for (KX_ARRAY_IS<KX_MOLEFRACTION>* x : {&X_, &X1_, &X2_, &Y_}) {
    perElement(statement, [&](int n, int i, const char* c) { a(n, (**x)(i, c), 1.0 / SetSize(components)); });
    ++statement;
  }
  for (KX_IntegerSetIter i(NPOINTS.v()); i.Next();) a(50, (*QR_)(i.v()).SPEC(), KX_FIXED);
  a(51, QINR.SPEC(), KX_FIXED);
  a(52, QINR.VALUE(), 0.0);
  if (PDRIVEN.v()) a(53, P_DROPIN.SPEC(), KX_FIXED);
}

namespace {

// A member array of the pipe over the components, as a function of the name.
auto Of(KX_ARRAY_S<KX_MOLEFRACTION>& x) {
  return [&x](const char* c) -> KX_VarParam& { return (*x)(c); };
}
// An element's row of a point-and-component array.
auto Of(KX_ARRAY_IS<KX_MOLEFRACTION>& x, int i) {
  return [&x, i](const char* c) -> KX_VarParam& { return (*x)(i, c); };
}
// A submodel's or port's composition.
auto Of(KX_OstrelArray<KX_MOLEFRACTION>& x) {
  return [&x](const char* c) -> KX_VarParam& { return x(c); };
}

// "KX_Eqn" and the number, for the statements whose labels run in step:
// the labels of statements 0 to 284, written when the library is compiled
// (each pass over the equations asks for them).
struct EqnLabels {
  static constexpr int kCount = 285;
  char text[kCount][10] = {};
  constexpr EqnLabels() {
    for (int k = 0; k < kCount; ++k) {
      const char prefix[] = "KX_Eqn";
      int at = 0;
      for (; prefix[at] != '\0'; ++at) text[k][at] = prefix[at];
      char digits[3] = {};
      int n = 0;
      for (int v = k;; v /= 10) {
        digits[n++] = static_cast<char>('0' + v % 10);
        if (v < 10) break;
      }
      while (n > 0) text[k][at++] = digits[--n];
    }
  }
};
constexpr EqnLabels kEqnLabels;

// The last holdup element, NPTS - 1: the element before the outlet element
// NPTS (the equations are sent for an NPTS of 0 or more, where it is no
// overflow).
int LastHoldupElement(int n) { return n - 1; }

const char* EqnLabel(int number) {
  if (number < 0 || number >= EqnLabels::kCount) throw std::out_of_range("no label KX_Eqn" + std::to_string(number));
  return kEqnLabels.text[number];
}

}  // namespace

void KX_PIPE_INT::Equations(EqnSink& s) {
  // Below 0 the pipe has no point (its points are 0 to NPTS, its elements 1
  // to NPTS): nearly every statement would read a point or an element that
  // does not exist, so the count is refused and nothing is sent.
  const int n = s.val(NPTS);
  if (n < 0) {
    ReportFault(FullName() + ": NPTS " + std::to_string(n) +
                " gives the pipe no point (the points are 0 to NPTS): the count is refused and the pipe sends none of "
                "its own equations");
    return;
  }
  // Fewer than 2 elements leave the pipe no holdup element. At 1 the element
  // volume V_PIPE / (NPTS - 1) divides by zero, at 0 the element length
  // L / NPTS. The outlet element's links reach element NPTS - 1 (at 0
  // element NPTS too), outside the elements 1 to NPTS. The equations are
  // sent as they stand (their evaluation is the host's); the report names
  // the count.
  if (n < 2) {
    const int last = LastHoldupElement(n);
    const std::string divisor = n == 1 ? "the element volume V_PIPE / (NPTS - 1) divides by zero; "
                                       : "the element length L / NPTS divides by zero; ";
    const std::string reached =
        n == 1 ? "element " + std::to_string(last) : "elements " + std::to_string(last) + " and " + std::to_string(n);
    ReportFault(FullName() + ": NPTS " + std::to_string(n) + " leaves the pipe no holdup element: " + divisor +
                "the outlet element's links reach " + reached + ", outside the elements 1 to NPTS" +
                (n < 1 ? ", which are none" : "") + "; the equations are sent as they stand");
  }
  InletAndGeometry(s);
  BalancesAndEnergy(s);
  ElementProperties(s);
  PressureProfile(s);
}

// Groups 1 to 54: the inlet submodel at the inlet state, the geometry, and
// what the inlet port gives the pipe.
void KX_PIPE_INT::InletAndGeometry(EqnSink& s) {
  const KX_SetValue& own = NamesOf(s, *this);
  const KX_SetValue& in = NamesOf(s, IN_F);
  auto one = [&](const char* phases) { return s.Is(VALIDPHASES, phases) ? 1 : 0; };
  // The single-phase submodels by their mixture's names: composition,
  // enthalpy, density and molar weight.
  for (KX_IntegerSetIter i(1, one("Vapor-Only")); i.Next();) {
    KX_PROPS_VAPOR& p = (*PVAPI)(i.v());
    s.Eq(1, "KX_Eqn1", p.T - (*T_)(0));
    s.Eq(2, "KX_Eqn2", p.P - IN_F.P);
    ComponentLinks(s, 3, "KX_Eqn3", NamesOf(s, p), in, Of(p.Z), Of(IN_F.Z));
    s.Eq(4, "KX_Eqn4", p.H - (*H_)(0));
    s.Eq(5, "KX_Eqn5", p.RHO - (*RHOV_)(0));
    s.Eq(6, "KX_Eqn6", p.MW - (*MWV_)(0));
  }
  for (KX_IntegerSetIter i(1, one("Liquid-Only")); i.Next();) {
    KX_PROPS_LIQUID& p = (*PLIQI)(i.v());
    s.Eq(7, "KX_Eqn7", p.T - IN_F.T);
    s.Eq(8, "KX_Eqn8", p.P - IN_F.P);
    ComponentLinks(s, 9, "KX_Eqn9", NamesOf(s, p), in, Of(p.Z), Of(IN_F.Z));
    s.Eq(10, "KX_Eqn10", p.RHO - (*RHOL_)(0));
    s.Eq(11, "KX_Eqn11", p.MW - (*MWL_)(0));
  }
  for (KX_IntegerSetIter i(1, one("Vapor-Liquid")); i.Next();) {
    KX_PROPS_FLASH2& p = (*PFLASH2I)(i.v());
    s.Eq(12, "KX_Eqn12", p.T - (*T_)(0));
    s.Eq(13, "KX_Eqn13", p.P - IN_F.P);
    ComponentLinks(s, 14, "KX_Eqn14", NamesOf(s, p), own, Of(p.Z), Of(Z_IN));
    ComponentLinks(s, 15, "KX_Eqn15", NamesOf(s, p), own, Of(p.X), Of(X_IN));
    ComponentLinks(s, 16, "KX_Eqn16", NamesOf(s, p), own, Of(p.Y), Of(Y_IN));
    s.Eq(17, "KX_Eqn17", p.LF - (*LF_)(0));
    s.Eq(18, "KX_Eqn18", p.VF - (*VF_)(0));
    s.Eq(19, "KX_Eqn19", p.H - (*H_)(0));
    s.Eq(20, "KX_Eqn20", p.HL - (*HL_)(0));
    s.Eq(21, "KX_Eqn21", p.HV - (*HV_)(0));
    s.Eq(22, "KX_Eqn22", p.RHOL - (*RHOL_)(0));
    s.Eq(23, "KX_Eqn23", p.RHOV - (*RHOV_)(0));
    s.Eq(24, "KX_Eqn24", p.MWL - (*MWL_)(0));
    s.Eq(25, "KX_Eqn25", p.MWV - (*MWV_)(0));
  }
  for (KX_IntegerSetIter i(1, one("Vapor-Liquid-Liquid")); i.Next();) {
    KX_PROPS_FLASH3& p = (*PFLASH3I)(i.v());
    s.Eq(26, "KX_Eqn26", p.T - (*T_)(0));
    s.Eq(27, "KX_Eqn27", p.P - (*P_)(0));
    ComponentLinks(s, 28, "KX_Eqn28", NamesOf(s, p), own, Of(p.Z), Of(Z_IN));
    ComponentLinks(s, 29, "KX_Eqn29", NamesOf(s, p), own, Of(p.X1), Of(X1_IN));
    ComponentLinks(s, 30, "KX_Eqn30", NamesOf(s, p), own, Of(p.X2), Of(X2_IN));
    ComponentLinks(s, 31, "KX_Eqn31", NamesOf(s, p), own, Of(p.Y), Of(Y_IN));
    s.Eq(32, "KX_Eqn32", p.LF1 - (*LF1_)(0));
    s.Eq(33, "KX_Eqn33", p.LF2 - (*LF2_)(0));
    s.Eq(34, "KX_Eqn34", p.VF - (*VF_)(0));
    s.Eq(35, "KX_Eqn35", p.H - (*H_)(0));
    s.Eq(36, "KX_Eqn36", p.HL1 - (*HL1_)(0));
    s.Eq(37, "KX_Eqn37", p.HL2 - (*HL2_)(0));
    s.Eq(38, "KX_Eqn38", p.HV - (*HV_)(0));
    s.Eq(39, "KX_Eqn39", p.RHOL1 - (*RHOL1_)(0));
    s.Eq(40, "KX_Eqn40", p.RHOL2 - (*RHOL2_)(0));
    s.Eq(41, "KX_Eqn41", p.RHOV - (*RHOV_)(0));
    s.Eq(42, "KX_Eqn42", p.MWL1 - (*MWL1_)(0));
    s.Eq(43, "KX_Eqn43", p.MWL2 - (*MWL2_)(0));
    s.Eq(44, "KX_Eqn44", p.MWV - (*MWV_)(0));
  }

  // Area, volume, and the NPTS intervals of length DX between the points
  // 0 to NPTS; the element volume DV is that of the holdup elements 1 to
  // NPTS - 1.
  s.Eq(45, "KX_Eqn45", AREA_PIPE - 0.25 * ((*PI * DIAM) * DIAM));
  s.Eq(46, "KX_Eqn46", V_PIPE - AREA_PIPE * L);
  s.Eq(47, "KX_Eqn47", DV - V_PIPE / (Ex(-1) + NPTS));
  s.Eq(48, "KX_Eqn48", DX - L / NPTS);
  s.Eq(49, "KX_Eqn49", +Ex((*L_PROF)(0)));
  for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) s.Eq(50, "KX_Eqn50", (*L_PROF)(i.v()) - DX * Ex::Index(i));
  s.Eq(51, "KX_Eqn51", IN_F.F - F_IN);
  ComponentLinks(s, 52, "KX_Eqn52", in, own, Of(IN_F.Z), Of(Z_IN));
  if (s.Is(VALIDPHASES, "Liquid-Only")) {
    s.Eq(53, "KX_Eqn53", IN_F.P - (*P_)(0));
    s.Eq(53, "KX_Eqn54", IN_F.T - (*T_)(0));
    s.Eq(53, "KX_Eqn55", IN_F.H - (*H_)(0));
  } else {
    s.Eq(53, "KX_Eqn56", P_DROPIN + ((*P_)(0) - IN_F.P));
  }
  s.Eq(54, "KX_Eqn57", OUT_P.FRAC - IN_F.FRAC);  // the availability fraction
}

// Groups 55 to 70: component balances of the holdup elements 1 to NPTS - 1
// (element NPTS holds nothing and passes element NPTS - 1's flow on), their
// holdups and volumes, the mixture properties, the inlet duty and the
// energy balances with each element's duty.
void KX_PIPE_INT::BalancesAndEnergy(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, *this);
  const int n = s.val(NPTS);
  const int last = LastHoldupElement(n);
  const bool vaporOnly = s.Is(VALIDPHASES, "Vapor-Only");
  const bool liquidOnly = s.Is(VALIDPHASES, "Liquid-Only");
  const bool vaporLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool threePhase = s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  auto Z = [&](int i, const char* c) -> KX_VarParam& { return (*Z_)(i, c); };
  auto MC = [&](int i, const char* c) -> KX_HOLDUP_MOL& { return (*MC_)(i, c); };

  // ---- group 55: dMC/dt = inflow - outflow (kmol/h); the single-phase
  // families close each element by its mole fractions, the others by the
  // total holdup.
  if (vaporOnly || liquidOnly || vaporLiquid || threePhase) {
    const bool single = vaporOnly || liquidOnly;
    const char* const labels[4] = {single ? "KX_Eqn58" : "KX_Eqn62", single ? "KX_Eqn59" : "KX_Eqn63",
                                   single ? "KX_Eqn60" : "KX_Eqn64", single ? "KX_Eqn61" : "KX_Eqn65"};
    auto closing = [&](int i) {
      if (single) return Ex(-1.0) + FractionSum(s, i);
      return (*M_)(i)-HoldupSum(s, i);
    };
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(55, labels[0],
           PerHour(MC(1, c.v()).DERIVATIVE(), TIMESCALER) + ((*F_)(1) * Z(1, c.v()) - F_IN * (*Z_IN)(c.v())));
    s.Eq(55, labels[1], closing(1));
    for (KX_IntegerSetIter i(2, last); i.Next();) {
      const int k = i.v();
      for (KX_StringSetIter c(own); c.Next();)
        s.Eq(55, labels[2],
             PerHour(MC(k, c.v()).DERIVATIVE(), TIMESCALER) + ((*F_)(k)*Z(k, c.v()) - (*F_)(k - 1) * Z(k - 1, c.v())));
      s.Eq(55, labels[3], closing(k));
    }
  }
  // ---- groups 56 and 57: the outlet element passes element NPTS - 1's flow on.
  s.Eq(56, "KX_Eqn66", (*F_)(last) - (*F_)(n));
  for (KX_StringSetIter c(own); c.Next();) s.Eq(57, "KX_Eqn67", Z(last, c.v()) - Z(n, c.v()));

  // ---- group 58: component holdups
  for (KX_IntegerSetIter i(1, last); i.Next();) {
    const int k = i.v();
    for (KX_StringSetIter c(own); c.Next();) {
      if (vaporOnly || liquidOnly)
        s.Eq(58, "KX_Eqn68", MC(k, c.v()) - (*M_)(k)*Z(k, c.v()));
      else if (vaporLiquid || threePhase)
        s.Eq(58, "KX_Eqn69", MC(k, c.v()) - ((*ML_)(k) * (*X_)(k, c.v()) + (*MV_)(k) * (*Y_)(k, c.v())));
    }
  }

  // ---- group 59: holdups against volumes. A liquid fills its element: the
  // outflow grows with the overfill of the element volume.
  if (vaporOnly) {
    for (KX_IntegerSetIter i(1, last); i.Next();) {
      s.Eq(59, "KX_Eqn70", (*M_)(i.v()) - (*RHOV_)(i.v()) * (*V_)(i.v()));
      s.Eq(59, "KX_Eqn71", (*V_)(i.v()) - DV);
    }
  } else if (liquidOnly) {
    s.Eq(59, "KX_Eqn72", (*M_)(1) - (*RHOL_)(1) * (*V_)(1));
    s.Eq(59, "KX_Eqn73", (*F_)(1) - F_IN * (Ex(1) + Ex(100) * ((*V_)(1) - DV) / DV));
    for (KX_IntegerSetIter i(2, last); i.Next();) {
      const int k = i.v();
      s.Eq(59, "KX_Eqn74", (*M_)(k) - (*RHOL_)(k) * (*V_)(k));
      s.Eq(59, "KX_Eqn75", (*F_)(k) - (*F_)(k - 1) * (Ex(1) + Ex(1000) * ((*V_)(k)-DV) / DV));
    }
  } else if (vaporLiquid) {
    for (KX_IntegerSetIter i(1, last); i.Next();) {
      const int k = i.v();
      s.Eq(59, "KX_Eqn76", (*ML_)(k) - (*RHOL_)(k) * (*VL_)(k));
      s.Eq(59, "KX_Eqn77", (*MV_)(k) - (*RHOV_)(k) * (*VV_)(k));
      s.Eq(59, "KX_Eqn78", (*V_)(k) - ((*VV_)(k) + (*VL_)(k)));
      s.Eq(59, "KX_Eqn79", (*V_)(k)-DV);
    }
  } else if (threePhase) {
    for (KX_IntegerSetIter i(1, last); i.Next();) {
      const int k = i.v();
      s.Eq(59, "KX_Eqn80", (*ML_)(k) - (*RHOL_)(k) * (*VL_)(k));
      s.Eq(59, "KX_Eqn81", (*MV_)(k) - (*RHOV_)(k) * (*VV_)(k));
      s.Eq(59, "KX_Eqn82", (*V_)(k) - ((*VL_)(k) + (*VV_)(k)));
      s.Eq(59, "KX_Eqn83", (*ML1_)(k) - (*RHOL1_)(k) * (*VL1_)(k));
      s.Eq(59, "KX_Eqn84", (*ML2_)(k) - (*RHOL2_)(k) * (*VL2_)(k));
      s.Eq(59, "KX_Eqn85", (*V_)(k)-DV);
    }
  }

  // ---- group 60: phase shares of the holdup
  for (KX_IntegerSetIter i(1, last); i.Next();) {
    const int k = i.v();
    if (vaporLiquid) {
      s.Eq(60, "KX_Eqn86", (*ML_)(k) - (*LF_)(k) * (*M_)(k));
      s.Eq(60, "KX_Eqn87", (*MV_)(k) - (*VF_)(k) * (*M_)(k));
    } else if (threePhase) {
      s.Eq(60, "KX_Eqn88", (*ML1_)(k) - (*LF1_)(k) * (*M_)(k));
      s.Eq(60, "KX_Eqn89", (*ML2_)(k) - (*LF2_)(k) * (*M_)(k));
      s.Eq(60, "KX_Eqn90", (*ML_)(k) - (*LF_)(k) * (*M_)(k));
      s.Eq(60, "KX_Eqn91", (*MV_)(k) - (*VF_)(k) * (*M_)(k));
    }
  }

  // ---- group 61: mixture molar density (molar volumes add) and molar
  // weight; liquid mass densities; the two liquids mixed in the share BETA_.
  auto divide = [&](const char* label, KX_VarParam& numerator, KX_VarParam& denominator, KX_VarParam& quotient) {
    Procedure<KXProc_PDIVIDE>(s, CallSite(label), [&](Args& a) {
      a.Argument(numerator);
      a.Argument(denominator);
      a.Argument(quotient);
    });
  };
  auto mixedDensity = [&](int k) { return Ex(1.0) - (*RHO_)(k) * ((*LF_)(k) / (*RHOL_)(k) + (*VF_)(k) / (*RHOV_)(k)); };
  auto mixedWeight = [&](int k) { return (*MW_)(k) - ((*LF_)(k) * (*MWL_)(k) + (*VF_)(k) * (*MWV_)(k)); };
  auto liquidsWeight = [&](int k) {
    return (*MWL_)(k) - ((*BETA_)(k) * (*MWL1_)(k) + (Ex(1) - (*BETA_)(k)) * (*MWL2_)(k));
  };
  auto liquidsDensity = [&](int k) {
    return Ex(1.0) - (*RHOL_)(k) * ((*BETA_)(k) / (*RHOL1_)(k) + (Ex(1) - (*BETA_)(k)) / (*RHOL2_)(k));
  };
  auto liquidMass = [&](int k) { return (*RHOML_)(k) - (*RHOL_)(k) * (*MWL_)(k); };
  if (vaporOnly) {
    s.Eq(61, "KX_Eqn92", (*RHO_)(0) - (*RHOV_)(0));
    s.Eq(61, "KX_Eqn93", (*MW_)(0) - (*MWV_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      s.Eq(61, "KX_Eqn94", (*MW_)(i.v()) - (*MWV_)(i.v()));
      s.Eq(61, "KX_Eqn95", (*RHO_)(i.v()) - (*RHOV_)(i.v()));
    }
  } else if (liquidOnly) {
    s.Eq(61, "KX_Eqn96", (*RHO_)(0) - (*RHOL_)(0));
    s.Eq(61, "KX_Eqn97", (*MW_)(0) - (*MWL_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      s.Eq(61, "KX_Eqn98", (*MW_)(i.v()) - (*MWL_)(i.v()));
      s.Eq(61, "KX_Eqn99", (*RHO_)(i.v()) - (*RHOL_)(i.v()));
      s.Eq(61, "KX_Eqn100", liquidMass(i.v()));
    }
  } else if (vaporLiquid) {
    s.Eq(61, "KX_Eqn101", mixedDensity(0));
    s.Eq(61, "KX_Eqn102", mixedWeight(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      s.Eq(61, "KX_Eqn103", mixedWeight(i.v()));
      s.Eq(61, "KX_Eqn104", liquidMass(i.v()));
      s.Eq(61, "KX_Eqn105", mixedDensity(i.v()));
    }
  } else if (threePhase) {
    s.Eq(61, "KX_Eqn106", mixedDensity(0));
    s.Eq(61, "KX_Eqn107", liquidsWeight(0));
    s.Eq(61, "KX_Eqn108", mixedWeight(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      s.Eq(61, "KX_Eqn109", liquidsWeight(k));
      s.Eq(61, "KX_Eqn110", mixedWeight(k));
      s.Eq(61, "KX_Eqn111", liquidMass(k));
      s.Eq(61, "KX_Eqn112", (*RHOML1_)(k) - (*RHOL1_)(k) * (*MWL1_)(k));
      s.Eq(61, "KX_Eqn113", (*RHOML2_)(k) - (*RHOL2_)(k) * (*MWL2_)(k));
      s.Eq(61, "KX_Eqn114", mixedDensity(k));
      s.Eq(61, "KX_Eqn115", liquidsDensity(k));
    }
    s.Eq(61, "KX_Eqn116", (*LF_)(0) - ((*LF1_)(0) + (*LF2_)(0)));
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(61, "KX_Eqn117", (*X_IN)(c.v()) - ((*BETA_)(0) * (*X1_IN)(c.v()) + (Ex(1) - (*BETA_)(0)) * (*X2_IN)(c.v())));
    s.Eq(61, "KX_Eqn118", liquidsDensity(0));
    divide("KX_Eqn119", (*LF1_)(0), (*LF_)(0), (*BETA_)(0));
  }
  // ---- group 62: mass flows (kg/h)
  for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();)
    s.Eq(62, "KX_Eqn120", (*FM_)(i.v()) - (*F_)(i.v()) * (*MW_)(i.v()));

  // ---- groups 63 and 64: a liquid's pressure drops granted against the
  // lowest pressure; for every other pipe the inlet point's enthalpy from
  // the inlet duty.
  auto minRamp = [&](const char* label, int k) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument((*P_DROP_)(k));
      a.Argument((*P_)(k));
      a.Argument(*P_MIN);
      a.Argument((*P_DROPR_)(k));
    });
  };
  auto dutySpec = [&](const char* label, KX_VarParam& required, KX_VarParam& t, KX_VarParam& actual) {
    Procedure<KXProc_PQSPEC>(s, CallSite(label), [&](Args& a) {
      a.Argument(required);
      a.Argument(t);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(actual);
    });
  };
  if (liquidOnly) {
    minRamp("KX_Eqn121", 0);
    for (KX_IntegerSetIter i(1, last); i.Next();) minRamp("KX_Eqn122", i.v());
  } else {
    s.Eq(64, "KX_Eqn123", -((IN_F.H - (*H_)(0)) + H_DIFF));
    divide("KX_Eqn124", QIN, F_IN, H_DIFF);
    dutySpec("KX_Eqn125", QINR, (*T_)(0), QIN);
  }

  // ---- groups 65 to 67: energy balances (GJ/h); the outlet element holds no heat.
  s.Eq(65, "KX_Eqn126",
       PerHour((*E_)(1).DERIVATIVE(), TIMESCALER) - (F_IN * (*H_)(0) - (*F_)(1) * (*H_)(1) + (*Q_)(1)));
  for (KX_IntegerSetIter i(2, last); i.Next();) {
    const int k = i.v();
    s.Eq(66, "KX_Eqn127",
         PerHour((*E_)(k).DERIVATIVE(), TIMESCALER) - ((*F_)(k - 1) * (*H_)(k - 1) - (*F_)(k) * (*H_)(k) + (*Q_)(k)));
  }
  s.Eq(67, "KX_Eqn128", -((*F_)(last) * (*H_)(last) - (*F_)(n) * (*H_)(n) + (*Q_)(n)));

  // ---- group 68: heat holdup = enthalpy - P V (UCF13 bar m3 to GJ)
  for (KX_IntegerSetIter i(1, last); i.Next();) {
    const int k = i.v();
    auto pv = [&] { return *UCF13 * (*P_)(k) * (*V_)(k); };
    if (vaporOnly)
      s.Eq(68, "KX_Eqn129", (*E_)(k) + (pv() - (*M_)(k) * (*H_)(k)));
    else if (liquidOnly)
      s.Eq(68, "KX_Eqn130", (*E_)(k) + (pv() - (*M_)(k) * (*H_)(k)));
    else if (vaporLiquid || threePhase)
      s.Eq(68, "KX_Eqn131", (*E_)(k) + (pv() - ((*ML_)(k) * (*HL_)(k) + (*MV_)(k) * (*HV_)(k))));
  }

  // ---- groups 69 and 70: each element's duty. Ambient heat transfer
  // U pi D DX (ambient - T), the ambient temperature linear from TAMB_IN to
  // TAMB_OUT, and a heat flux QAD (W/m) over DX, both W turned to GJ/h by
  // UCF6; or the required duty QR_. With "Thermal", a heat flux and no
  // ambient transfer both the flux and the required duty are sent; with
  // "Thermal" and neither, no duty equation: the flowsheet settles Q_.
  const bool thermal = s.Is(HTOPT, "Thermal");
  const bool ambient = s.Is(HTSPEC, "Yes"), flux = s.Is(HFLUX, "Yes");
  const bool required = s.Is(HTOPT, {"Linear temperature profile", "Adiabatic", "Constant temperature"}) ||
                        (thermal && flux && s.Is(HTSPEC, "No"));
  for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
    const int k = i.v();
    auto transfer = [&] {
      return *UCF6 * U * (*PI * DIAM * (DX * (TAMB_IN + Ex::Index(i) / NPTS * (TAMB_OUT - TAMB_IN) - (*T_)(k))));
    };
    auto heatFlux = [&] { return 0.001 * (*UCF6 * QAD * DX); };
    if (thermal && ambient && flux)
      s.Eq(69, "KX_Eqn132", (*Q_)(k) - (transfer() + heatFlux()));
    else if (thermal && ambient)
      s.Eq(69, "KX_Eqn133", (*Q_)(k)-transfer());
    else if (thermal && flux)
      s.Eq(69, "KX_Eqn134", (*Q_)(k)-heatFlux());
  }
  if (required)
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();)
      dutySpec("KX_Eqn135", (*QR_)(i.v()), (*T_)(i.v()), (*Q_)(i.v()));
}

namespace {

// A property procedure over a composition: temperature, pressure, the mole
// fractions over the pipe's components as one array, then the result.
template <class P>
void MixtureProperty(EqnSink& s, const CallSiteName& site, KX_COMPONENTLISTNAME* list, const KX_SetValue& names,
                     KX_VarParam& t, KX_VarParam& p, const std::function<KX_VarParam&(const char*)>& fraction,
                     KX_VarParam& result) {
  Procedure<P>(
      s, site,
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(t);
        a.Argument(p);
        a.Argument();
        a.SetDimensionSize(SetSize(names));
        for (KX_StringSetIter c(names); c.Next();) a.Element(fraction(c.v()));
        a.Argument(result);
      },
      list);
}

}  // namespace

// Groups 71 to 77: each element's submodel at the element's state, the
// flows against the velocities, roughness, liquid volume fractions and
// viscosities.
void KX_PIPE_INT::ElementProperties(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, *this);
  const int n = s.val(NPTS);
  const bool vaporOnly = s.Is(VALIDPHASES, "Vapor-Only");
  const bool liquidOnly = s.Is(VALIDPHASES, "Liquid-Only");
  const bool vaporLiquid = s.Is(VALIDPHASES, "Vapor-Liquid");
  const bool threePhase = s.Is(VALIDPHASES, "Vapor-Liquid-Liquid");
  auto components = [&](int g, const char* label, const std::function<KX_VarParam&(const char*)>& left,
                        KX_ARRAY_IS<KX_MOLEFRACTION>& right, int i) {
    for (KX_StringSetIter c(own); c.Next();) s.Eq(g, label, Ex(left(c.v())) - (*right)(i, c.v()));
  };

  // ---- group 71
  if (vaporOnly) {
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      KX_PROPS_VAPOR& p = (*PVAP_)(k);
      s.Eq(71, "KX_Eqn136", p.T - (*T_)(k));
      s.Eq(71, "KX_Eqn137", p.P - (*P_)(k));
      components(71, "KX_Eqn138", Of(p.Z), Z_, k);
      s.Eq(71, "KX_Eqn139", p.H - (*H_)(k));
      s.Eq(71, "KX_Eqn140", p.RHO - (*RHOV_)(k));
      s.Eq(71, "KX_Eqn141", p.MW - (*MWV_)(k));
    }
  } else if (liquidOnly) {
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      KX_PROPS_LIQUID& p = (*PLIQ_)(k);
      s.Eq(71, "KX_Eqn142", p.T - (*T_)(k));
      s.Eq(71, "KX_Eqn143", p.P - (*P_)(k));
      components(71, "KX_Eqn144", Of(p.Z), Z_, k);
      s.Eq(71, "KX_Eqn145", p.H - (*H_)(k));
      s.Eq(71, "KX_Eqn146", p.RHO - (*RHOL_)(k));
      s.Eq(71, "KX_Eqn147", p.MW - (*MWL_)(k));
    }
  } else if (vaporLiquid) {
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      KX_PROPS_FLASH2& p = (*PFLASH2_)(k);
      s.Eq(71, "KX_Eqn148", p.T - (*T_)(k));
      s.Eq(71, "KX_Eqn149", p.P - (*P_)(k));
      components(71, "KX_Eqn150", Of(p.Z), Z_, k);
      components(71, "KX_Eqn151", Of(p.X), X_, k);
      components(71, "KX_Eqn152", Of(p.Y), Y_, k);
      s.Eq(71, "KX_Eqn153", p.LF - (*LF_)(k));
      s.Eq(71, "KX_Eqn154", p.VF - (*VF_)(k));
      s.Eq(71, "KX_Eqn155", p.H - (*H_)(k));
      s.Eq(71, "KX_Eqn156", p.HL - (*HL_)(k));
      s.Eq(71, "KX_Eqn157", p.HV - (*HV_)(k));
      s.Eq(71, "KX_Eqn158", p.RHOL - (*RHOL_)(k));
      s.Eq(71, "KX_Eqn159", p.RHOV - (*RHOV_)(k));
      s.Eq(71, "KX_Eqn160", p.MWL - (*MWL_)(k));
      s.Eq(71, "KX_Eqn161", p.MWV - (*MWV_)(k));
    }
  } else if (threePhase) {
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      KX_PROPS_FLASH3& p = (*PFLASH3_)(k);
      s.Eq(71, "KX_Eqn162", p.T - (*T_)(k));
      s.Eq(71, "KX_Eqn163", p.P - (*P_)(k));
      components(71, "KX_Eqn164", Of(p.Z), Z_, k);
      components(71, "KX_Eqn165", Of(p.X1), X1_, k);
      components(71, "KX_Eqn166", Of(p.X2), X2_, k);
      components(71, "KX_Eqn167", Of(p.Y), Y_, k);
      s.Eq(71, "KX_Eqn168", p.LF1 - (*LF1_)(k));
      s.Eq(71, "KX_Eqn169", p.LF2 - (*LF2_)(k));
      s.Eq(71, "KX_Eqn170", p.VF - (*VF_)(k));
      s.Eq(71, "KX_Eqn171", p.H - (*H_)(k));
      s.Eq(71, "KX_Eqn172", p.HL1 - (*HL1_)(k));
      s.Eq(71, "KX_Eqn173", p.HL2 - (*HL2_)(k));
      s.Eq(71, "KX_Eqn174", p.HV - (*HV_)(k));
      s.Eq(71, "KX_Eqn175", p.RHOL1 - (*RHOL1_)(k));
      s.Eq(71, "KX_Eqn176", p.RHOL2 - (*RHOL2_)(k));
      s.Eq(71, "KX_Eqn177", p.RHOV - (*RHOV_)(k));
      s.Eq(71, "KX_Eqn178", p.MWL1 - (*MWL1_)(k));
      s.Eq(71, "KX_Eqn179", p.MWL2 - (*MWL2_)(k));
      s.Eq(71, "KX_Eqn180", p.MWV - (*MWV_)(k));
      // The two liquids as one liquid, liquid 1 in the share BETA_.
      s.Eq(71, "KX_Eqn181", (*LF_)(k) - ((*LF1_)(k) + (*LF2_)(k)));
      for (KX_StringSetIter c(own); c.Next();)
        s.Eq(71, "KX_Eqn182",
             (*X_)(k, c.v()) - ((*BETA_)(k) * (*X1_)(k, c.v()) + (Ex(1) - (*BETA_)(k)) * (*X2_)(k, c.v())));
      s.Eq(71, "KX_Eqn183", (*HL_)(k) - ((*BETA_)(k) * (*HL1_)(k) + (Ex(1) - (*BETA_)(k)) * (*HL2_)(k)));
      Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn184"), [&](Args& a) {
        a.Argument((*LF1_)(k));
        a.Argument((*LF_)(k));
        a.Argument((*BETA_)(k));
      });
    }
  }

  // ---- groups 72 to 75: molar flow = velocity (m/s, UCF1 s/h) x area x
  // molar density; relative roughness; ZAVG = 1.
  s.Eq(72, "KX_Eqn185", F_IN - (*UCF1 * (*VEL_)(0)) * (AREA_PIPE * (*RHO_)(0)));
  for (KX_IntegerSetIter i(1, n); i.Next();)
    s.Eq(73, "KX_Eqn186", (*F_)(i.v()) - (*UCF1 * (*VEL_)(i.v())) * (AREA_PIPE * (*RHO_)(i.v())));
  s.Eq(74, "KX_Eqn187", RELRUF - RUFF / DIAM);
  s.Eq(75, "KX_Eqn188", Ex(-1.0) + ZAVG);

  // ---- group 76: liquid volume fraction
  if (vaporOnly) {
    s.Eq(76, "KX_Eqn189", +Ex((*LFVOL_)(0)));
    for (KX_IntegerSetIter i(1, n); i.Next();) s.Eq(76, "KX_Eqn190", +Ex((*LFVOL_)(i.v())));
  } else if (liquidOnly) {
    s.Eq(76, "KX_Eqn191", Ex(-1.0) + (*LFVOL_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) s.Eq(76, "KX_Eqn192", Ex(-1.0) + (*LFVOL_)(i.v()));
  } else if (vaporLiquid || threePhase) {
    s.Eq(76, "KX_Eqn193", (*LFVOL_)(0) * (*RHOL_)(0) - (*LF_)(0) * (*RHO_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();)
      s.Eq(76, "KX_Eqn194", (*LFVOL_)(i.v()) * (*RHOL_)(i.v()) - (*LF_)(i.v()) * (*RHO_)(i.v()));
  }

  // ---- group 77: viscosities (cP); two phases mixed by liquid volume.
  auto visc = [&](auto* procedure, const char* label, KX_VarParam& t, KX_VarParam& p,
                  const std::function<KX_VarParam&(const char*)>& fraction, KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    MixtureProperty<P>(s, CallSite(label), &ComponentList, own, t, p, fraction, result);
  };
  KXProc_PVISC_VAP* const vapour = nullptr;
  KXProc_PVISC_LIQ* const liquid = nullptr;
  if (vaporOnly) {
    s.Eq(77, "KX_Eqn195", (*VISMX_)(0) - (*VISG_)(0));
    visc(vapour, "KX_Eqn196", (*T_)(0), (*P_)(0), Of(Z_IN), (*VISG_)(0));
    for (KX_IntegerSetIter i(1, n); i.Next();) {
      const int k = i.v();
      s.Eq(77, "KX_Eqn197", (*VISMX_)(k) - (*VISG_)(k));
      visc(vapour, "KX_Eqn198", (*T_)(k), (*P_)(k), Of(Z_, k), (*VISG_)(k));
    }
  } else if (liquidOnly) {
    s.Eq(77, "KX_Eqn199", (*VISMX_)(0) - (*VISL_)(0));
    visc(liquid, "KX_Eqn200", IN_F.T, (*P_)(0), Of(Z_IN), (*VISL_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      s.Eq(77, "KX_Eqn201", (*VISMX_)(k) - (*VISL_)(k));
      visc(liquid, "KX_Eqn202", (*T_)(k), (*P_)(k), Of(Z_, k), (*VISL_)(k));
    }
  } else if (vaporLiquid || threePhase) {
    auto mixed = [&](int k) {
      return (*VISMX_)(k) - ((*LFVOL_)(k) * (*VISL_)(k) + (1.0 - (*LFVOL_)(k)) * (*VISG_)(k));
    };
    s.Eq(77, "KX_Eqn203", mixed(0));
    visc(liquid, "KX_Eqn204", (*T_)(0), (*P_)(0), Of(X_IN), (*VISL_)(0));
    visc(vapour, "KX_Eqn205", (*T_)(0), (*P_)(0), Of(Y_IN), (*VISG_)(0));
    for (KX_IntegerSetIter i(s.val(NPOINTS)); i.Next();) {
      const int k = i.v();
      s.Eq(77, "KX_Eqn206", mixed(k));
      visc(liquid, "KX_Eqn207", (*T_)(k), (*P_)(k), Of(X_, k), (*VISL_)(k));
      visc(vapour, "KX_Eqn208", (*T_)(k), (*P_)(k), Of(Y_, k), (*VISG_)(k));
    }
  }
}

// Groups 78 to 105: surface tensions, Reynolds numbers and friction
// factors; each point's pressure-drop element fed with the point's state
// and its drops taken back; the pressure profile; erosion and sonic
// velocities; the outlet.
void KX_PIPE_INT::PressureProfile(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, *this);
  const int n = s.val(NPTS);
  const int last = LastHoldupElement(n);
  const bool vaporOnly = s.Is(VALIDPHASES, "Vapor-Only");
  const bool liquidOnly = s.Is(VALIDPHASES, "Liquid-Only");
  const bool single = vaporOnly || liquidOnly;

  // ---- groups 78 and 79: surface tension (N/m) of the overall or the
  // liquid composition
  KX_COMPONENTLISTNAME* list = &ComponentList;
  if (single)
    MixtureProperty<KXProc_PSURF_TENS>(s, CallSite("KX_Eqn209"), list, own, (*T_)(0), (*P_)(0), Of(Z_IN),
                                       (*SIGMA1_)(0));
  else
    MixtureProperty<KXProc_PSURF_TENS>(s, CallSite("KX_Eqn210"), list, own, (*T_)(0), (*P_)(0), Of(X_IN),
                                       (*SIGMA1_)(0));
  for (KX_IntegerSetIter i(1, n); i.Next();) {
    const int k = i.v();
    if (single)
      MixtureProperty<KXProc_PSURF_TENS>(s, CallSite("KX_Eqn211"), list, own, (*T_)(k), (*P_)(k), Of(Z_, k),
                                         (*SIGMA1_)(k));
    else
      MixtureProperty<KXProc_PSURF_TENS>(s, CallSite("KX_Eqn212"), list, own, (*T_)(k), (*P_)(k), Of(X_, k),
                                         (*SIGMA1_)(k));
  }

  // ---- groups 80 to 82: Re = rho MW v D / mu (mu in cP over 999.89) and the
  // wall friction factor of Re and the relative roughness
  auto reynolds = [&](int k) {
    return 0.0010001100121013312 * ((*REYNO_)(k) * (*VISMX_)(k)) - ((*RHO_)(k) * (*MW_)(k)) * ((*VEL_)(k)*DIAM);
  };
  auto friction = [&](const char* label, int k) {
    Procedure<KXProc_PPIPCBR>(s, CallSite(label), [&](Args& a) {
      a.Argument((*REYNO_)(k));
      a.Argument(RELRUF);
      a.Argument((*FTP_)(k));
    });
  };
  s.Eq(80, "KX_Eqn213", reynolds(0));
  friction("KX_Eqn214", 0);
  for (KX_IntegerSetIter i(1, n); i.Next();) {
    s.Eq(82, "KX_Eqn215", reynolds(i.v()));
    friction("KX_Eqn216", i.v());
  }

  // ---- groups 83 to 95: element k works from point k's state to the
  // pressure of point k + 1 (the last one at its own point's pressure). A
  // single phase stands for both of the element's phases, with the mixture
  // molar weight.
  auto phaseLinks = [&](int g, int firstLabel, int k) {
    KX_PIPEPRESCALC& e = (*PCALC_)(k);
    auto label = [&](int offset) { return EqnLabel(firstLabel + offset); };
    if (liquidOnly) {
      s.Eq(g, label(0), e.MWL - (*MW_)(k));
      s.Eq(g, label(1), e.RHOL - (*RHOL_)(k));
      s.Eq(g, label(2), e.VISL - (*VISL_)(k));
      s.Eq(g, label(3), e.MWV - (*MW_)(k));
      s.Eq(g, label(4), e.RHOV - (*RHOL_)(k));
      s.Eq(g, label(5), e.VISG - (*VISL_)(k));
    } else if (vaporOnly) {
      s.Eq(g, label(6), e.MWV - (*MW_)(k));
      s.Eq(g, label(7), e.RHOV - (*RHOV_)(k));
      s.Eq(g, label(8), e.VISG - (*VISG_)(k));
      s.Eq(g, label(9), e.MWL - (*MW_)(k));
      s.Eq(g, label(10), e.RHOL - (*RHOV_)(k));
      s.Eq(g, label(11), e.VISL - (*VISG_)(k));
    } else {
      s.Eq(g, label(12), e.MWV - (*MWV_)(k));
      s.Eq(g, label(13), e.RHOV - (*RHOV_)(k));
      s.Eq(g, label(14), e.VISG - (*VISG_)(k));
      s.Eq(g, label(15), e.MWL - (*MWL_)(k));
      s.Eq(g, label(16), e.RHOL - (*RHOL_)(k));
      s.Eq(g, label(17), e.VISL - (*VISL_)(k));
    }
  };
  // The point's state to its element and the element's drops back, from
  // group g (point 0: a group each) under the labels from firstLabel on.
  auto stateAndDrops = [&](int g, int step, int firstLabel, int k) {
    KX_PIPEPRESCALC& e = (*PCALC_)(k);
    s.Eq(g, EqnLabel(firstLabel), e.SIGMA1 - (*SIGMA1_)(k));
    s.Eq(g + step, EqnLabel(firstLabel + 1), e.REYNO - (*REYNO_)(k));
    s.Eq(g + 2 * step, EqnLabel(firstLabel + 2), e.FTP - (*FTP_)(k));
    s.Eq(g + 3 * step, EqnLabel(firstLabel + 3), e.LFVOL - (*LFVOL_)(k));
    s.Eq(g + 4 * step, EqnLabel(firstLabel + 4), e.DP_FRIC_C - (*DP_FR_)(k));
    s.Eq(g + 5 * step, EqnLabel(firstLabel + 5), e.DP_ELV - (*DP_ELV_)(k));
    s.Eq(g + 6 * step, EqnLabel(firstLabel + 6), e.DP_ACC - (*DP_ACC_)(k));
  };
  s.Eq(83, "KX_Eqn217", (*PCALC_)(0).P_OUT - (*P_)(1));
  s.Eq(84, "KX_Eqn218", (*PCALC_)(0).VEL - (*VEL_)(0));
  phaseLinks(85, 219, 0);
  stateAndDrops(86, 1, 237, 0);
  for (KX_IntegerSetIter i(1, last); i.Next();) s.Eq(93, "KX_Eqn244", (*PCALC_)(i.v()).P_OUT - (*P_)(i.v() + 1));
  s.Eq(94, "KX_Eqn245", (*PCALC_)(n).P_OUT - (*P_)(n));
  for (KX_IntegerSetIter i(1, n); i.Next();) {
    const int k = i.v();
    s.Eq(95, "KX_Eqn246", (*PCALC_)(k).VEL - (*VEL_)(k));
    phaseLinks(95, 247, k);
    stateAndDrops(95, 0, 265, k);
  }

  // ---- groups 96 to 98: P(k + 1) = P(k) - P_DROP(k), the drop the sum of
  // the frictional, elevation and acceleration drops of point k
  auto profile = [&](int g, const char* step, const char* sum, int k) {
    s.Eq(g, step, (*P_)(k + 1) + ((*P_DROP_)(k) - (*P_)(k)));
    s.Eq(g + (k == 0 ? 1 : 0), sum, (*P_DROP_)(k) - ((*DP_FR_)(k) + (*DP_ELV_)(k) + (*DP_ACC_)(k)));
  };
  profile(96, "KX_Eqn272", "KX_Eqn273", 0);
  for (KX_IntegerSetIter i(2, n); i.Next();) profile(98, "KX_Eqn274", "KX_Eqn275", i.v() - 1);

  // ---- group 99: mixture mass density, erosion velocity CERO_VEL /
  // sqrt(rho_m) and sonic velocity
  for (KX_IntegerSetIter i(1, n); i.Next();) {
    const int k = i.v();
    s.Eq(99, "KX_Eqn276", (*RHOM_)(k) - (*RHO_)(k) * (*MW_)(k));
    s.Eq(99, "KX_Eqn277", (*ERO_VEL_)(k)*Sqrt((*RHOM_)(k)) - CERO_VEL);
    Procedure<KXProc_PPSONIC>(
        s, CallSite("KX_Eqn278"),
        [&](Args& a) {
          a.Argument((*T_)(k));
          a.Argument((*P_)(k));
          a.Argument();
          a.SetDimensionSize(SetSize(own));
          for (KX_StringSetIter c(own); c.Next();) a.Element((*Z_)(k, c.v()));
          a.Argument((*MW_)(k));
          a.Argument(UOM);
          a.Argument((*SONIC_VEL_)(k));
        },
        list);
  }

  // ---- groups 100 to 105: the outlet is the last element
  s.Eq(100, "KX_Eqn279", OUT_P.F - (*F_)(n));
  ComponentLinks(s, 101, "KX_Eqn280", NamesOf(s, OUT_P), own, Of(OUT_P.Z), Of(Z_, n));
  s.Eq(102, "KX_Eqn281", OUT_P.T - (*T_)(n));
  s.Eq(103, "KX_Eqn282", OUT_P.H - (*H_)(n));
  s.Eq(104, "KX_Eqn283", OUT_P.P - (*P_)(n));
  s.Eq(105, "KX_Eqn284", Ex(1.0) - OUT_P.V * (*RHO_)(n));
}

// The runs that close element i in group 55 (the components read through s).
Ex KX_PIPE_INT::FractionSum(EqnSink& s, int i) {
  return Sum<KX_StringSetIter>(NamesOf(s, *this), [&](KX_StringSetIter& c) { return Ex((*Z_)(i, c.v())); });
}
Ex KX_PIPE_INT::HoldupSum(EqnSink& s, int i) {
  return Sum<KX_StringSetIter>(NamesOf(s, *this), [&](KX_StringSetIter& c) { return Ex((*MC_)(i, c.v())); });
}

// The current values of those runs, for element 1 and for element i.
double KX_PIPE_INT::Sigma156256208() {
  return SigmaOf(*this, [&](EqnSink& s) { return FractionSum(s, 1); });
}
double KX_PIPE_INT::Sigma156256752(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return FractionSum(s, i.v()); });
}
double KX_PIPE_INT::Sigma156257456() {
  return SigmaOf(*this, [&](EqnSink& s) { return HoldupSum(s, 1); });
}
double KX_PIPE_INT::Sigma156258544(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return HoldupSum(s, i.v()); });
}
