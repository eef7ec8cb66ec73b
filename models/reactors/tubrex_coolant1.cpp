#include "models/reactors/tubrex_coolant1.h"

#include <string>

#include "frame/report.h"
#include "frame/run_value.h"
#include "frame/size_arithmetic.h"
#include "models/reactors/tubrex_cells.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/user_routine_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TUBREX_COOLANT1, Model, "TUBREX_COOLANT1")

namespace {

// The phase cases of a coolant that holds true components: a liquid or a
// vapour-liquid coolant.
const char* const kLiquidCases = "Liquid-Only\"Vapor-Liquid\"";

// e: the electrolyte flashes use true components, so the flows of the
// components and of enthalpy are distributions of their own.
bool TrueComponents(const KX_YESNO& trueComponents, const KX_VALIDPHASETYPE& phases) {
  return Is(trueComponents, "Yes") && (phases.v() <= KX_StrSetValue(kLiquidCases));
}

// CC: the coolant's flow and composition are the same at every node (no
// true components, or a phase case without electrolyte flashes); else TC.
bool ConstantComposition(EqnSink& s, const KX_YESNO& trueComponents, const KX_VALIDPHASETYPE& phases) {
  return s.Is(trueComponents, "No") || s.Is(phases, {"Vapor-Liquid-Liquid", "Vapor-Only"});
}

// The end difference (K) below which the approximate log mean's signed cube
// root runs linearly through zero.
constexpr double kSmallestDifference = 1e-6;

// Whether the distribution d has a derivative at node i: its DDX, which a
// HIGHESTORDERXDERIVATIVE below 1 leaves without elements. A statement on a
// node without one is left out, reported (once for the distribution).
bool HasDerivative(EqnSink& s, KX_DISTRIBUTION1D& d, int i) {
  if ((i <= s.val(d.KX_DDX_SET1)) != 0) return true;
  ReportFault(d.FullName() +
              ": DDX has no element at a node the coolant's balances read it at (HIGHESTORDERXDERIVATIVE " +
              std::to_string(s.val(d.HIGHESTORDERXDERIVATIVE)) + "): the statements on such nodes are left out");
  return false;
}

// The nodes of `points` at which d has a derivative (HasDerivative), found
// as one intersection with DDX's nodes: taking the others out one at a time
// walks the whole set each time, a cost that grows as the square of the
// points.
KX_SetValue WithDerivative(EqnSink& s, KX_DISTRIBUTION1D& d, const KX_SetValue& points) {
  KX_SetValue held = Intersection(points, s.val(d.KX_DDX_SET1));
  if (held.SetSize() != points.SetSize())
    for (KX_IntegerSetIter i(points); i.Next();)
      if (!HasDerivative(s, d, i.v())) break;  // reports the first node left out
  return held;
}

}  // namespace

// Statements 1 to 10: the defaults of the linked globals.
void KX_TUBREX_COOLANT1::Assignments(Assigner& a) {
  auto indexSets = [&] {
    const int e = TrueComponents(RIVIDUVIV, CVALIDPHASES) ? 1 : 0;
    // The property array of the phase case gets the nodes 0 to ENDNODE,
    // the others a range that ends below 0.
    auto nodes = [&](bool d) { return IntegerRange(0, (2LL * (d ? 1 : 0) - 1) * ENDNODE.v()); };
    const bool no = Is(RIVIDUVIV, "No");
    a.IndexSet(11, KX_UVARS_SET2, KX_IntSetValue(1, NUVAR.v()));
    a.IndexSet(12, KX_REALQ_SET1, KX_IntSetValue(1, NREALQ.v()));
    a.IndexSet(13, KX_INTQ_SET1, KX_IntSetValue(1, NINTQ.v()));
    a.IndexSet(14, KX_FC_SET1, KX_IntSetValue(1, e));
    a.IndexSet(15, KX_FH_SET1, KX_IntSetValue(1, e));
    a.IndexSet(16, KX_PVAP_SET1, nodes(Is(CVALIDPHASES, "Vapor-Only")));
    a.IndexSet(17, KX_PLIQ_SET1, nodes(Is(CVALIDPHASES, "Liquid-Only") && no));
    a.IndexSet(18, KX_PELIQ_SET1, nodes(Is(CVALIDPHASES, "Liquid-Only") && Is(RIVIDUVIV, "Yes")));
    a.IndexSet(19, KX_PFLASH2_SET1, nodes(Is(CVALIDPHASES, "Vapor-Liquid") && no));
    a.IndexSet(20, KX_PEFLASH2_SET1, nodes(Is(CVALIDPHASES, "Vapor-Liquid") && Is(RIVIDUVIV, "Yes")));
    a.IndexSet(21, KX_PFLASH3_SET1, nodes(Is(CVALIDPHASES, "Vapor-Liquid-Liquid")));
  };
  a.IndexSets(indexSets);
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();

  // The length domain, a coordinate from 0 to 1 at a spacing of 0.1 with
  // backward differences, and the nodes it gives.
  a(22, TEMPDIFFMODEL, "Point");
  a(23, XLEN.DISCRETIZATIONMETHOD, "BFD1");
  a(24, XLEN.HIGHESTORDERDERIVATIVE, 1);
  a(25, XLEN.BOUNDLENGTH, 1);
  a(26, XLEN.BOUNDSPACINGPREFERENCE, 0.1);
  a(27, H.HIGHESTORDERXDERIVATIVE, 1);
  a(28, P.HIGHESTORDERXDERIVATIVE, 1);
  a(29, NRANGE, KX_IntSetValue(0, XLEN.ENDNODE.v()));
  a(30, NPOINTS, KX_IntSetValue(1, XLEN.ENDNODE.v()));
  a(31, ENDNODE.VALUE(), XLEN.ENDNODE.v());
  const KX_SetValue& nodes = NRANGE.v();
  for (KX_IntegerSetIter i(nodes); i.Next();) a(32, (*T)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(nodes); i.Next();) a(33, (*T)(i.v()).LOWER(), (*T_MIN).v());
  for (KX_IntegerSetIter i(nodes); i.Next();) a(34, (*T_PROCESS)(i.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter i(nodes); i.Next();) a(35, (*T_PROCESS)(i.v()).LOWER(), (*T_MIN).v());

  // Specifications: the pressure drops, the heat-flux ramp, the condensed
  // fraction of the cross-section and the user routine's sizes.
  a(36, P_DROP.SPEC(), KX_FIXED);
  a(37, P_DROP_IN.SPEC(), KX_FIXED);
  a(38, P_DROP_IN, 0.0);
  a(39, Q_EPS, 1);
  a(40, Q_EPS.LOWER(), 0);
  a(41, Q_EPS.UPPER(), 1);
  a(42, FSTARTRAMP, 0);
  a(43, FSTARTRAMP.SPEC(), KX_FIXED);
  a(44, AFRAC.SPEC(), KX_FIXED);
  a(45, AFRAC, 0.0);
  a(46, NUVAR, 7);
  a(47, USERQ_FLUX, "No");
  a(48, ICOOL_TYPE, 0);
  a(49, NREALQ, 1);
  a(50, NINTQ, 1);
  a(51, NIWORKQ, 1);
  a(52, NRWORKQ, 1);
  // The user constants are data for the routine: every element 1 to the
  // sizes just assigned fixed.
  for (KX_IntegerSetIter k(UserVector(a, NREALQ.v(), KX_REALQ_SET1).Elements()); k.Next();)
    a(53, (*REALQ)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(UserVector(a, NINTQ.v(), KX_INTQ_SET1).Elements()); k.Next();)
    a(54, (*INTQ)(k.v()).SPEC(), KX_FIXED);

  // Electrolyte settings from the component list.
  a(55, RIVIDUVIV, "No");
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter i(nodes); i.Next();) a(56, (*RATEELEC)(c.v(), i.v()), 0.0);
  KX_ComponentListOptionArray& options = *ComponentList;
  a(57, GLOBALCHEM, options("CHEMISTRY").v());
  a(58, SIMAPP, options("TRUE-COMP").v());
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(59, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  KX_StructureType& chemistry = *CHEMISTRYNAME;
  a(60, chemistry, CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(61, SSIMAPP, s.v());
  if (Is(SSIMAPP, "Yes") && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
      GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
      (CVALIDPHASES.v() <= KX_StrSetValue(kLiquidCases)))
    a(62, RIVIDUVIV, "Yes");
  else
    a(63, RIVIDUVIV, "No");
  // The flow distributions and the flashes are addressed below, under the
  // ENDNODE and RIVIDUVIV just assigned, while their index sets hold what
  // the first pass gave them from those of the previous call: where a set
  // does not yet hold the elements addressed, the runtime provides them
  // (the set given at once the value the second pass gives it).
  const int e = TrueComponents(RIVIDUVIV, CVALIDPHASES) ? 1 : 0;
  const KX_IntSetValue allNodes(0, ENDNODE.v());
  auto provide = [&](KX_INTEGERSET& set, bool addressed, const KX_SetValue& value) {
    if (addressed && set.v() != value) a.ProvideElements(set, value);
  };
  provide(KX_FC_SET1, e == 1, KX_IntSetValue(1, 1));
  provide(KX_FH_SET1, e == 1, KX_IntSetValue(1, 1));
  const bool electrolyte = !Is(RIVIDUVIV, "No");
  provide(KX_PELIQ_SET1, electrolyte && Is(CVALIDPHASES, "Liquid-Only"), allNodes);
  provide(KX_PEFLASH2_SET1, electrolyte && Is(CVALIDPHASES, "Vapor-Liquid"), allNodes);
  for (KX_IntegerSetIter k(1, e); k.Next();)
    for (KX_StringSetIter c(components); c.Next();) a(64, (*FC)(k.v(), c.v()).HIGHESTORDERXDERIVATIVE, 1);
  for (KX_IntegerSetIter k(1, e); k.Next();) a(65, (*FH)(k.v()).HIGHESTORDERXDERIVATIVE, 1);

  // The true-component flashes take the coolant's phases and chemistry.
  if (Is(CVALIDPHASES, "Vapor-Only")) return;
  if (Is(CVALIDPHASES, "Liquid-Only")) {
    if (!Is(RIVIDUVIV, "No"))
      for (KX_IntegerSetIter i(nodes); i.Next();) {
        a(66, (*PELIQ)(i.v()).VALIDPHASES, CVALIDPHASES.v());
        a(67, (*PELIQ)(i.v()).CHEMID, chemistry.v().v());
      }
  } else if (Is(CVALIDPHASES, "Vapor-Liquid")) {
    if (!Is(RIVIDUVIV, "No"))
      for (KX_IntegerSetIter i(nodes); i.Next();) {
        a(68, (*PEFLASH2)(i.v()).VALIDPHASES, CVALIDPHASES.v());
        a(69, (*PEFLASH2)(i.v()).CHEMID, chemistry.v().v());
      }
  }
}

double KX_TUBREX_COOLANT1::Sigma148039816(KX_IntegerSetIter& i) {
  return kx::RunValue(*this, [&](EqnSink& s) { return FractionSum(s, i.v()); });
}

Ex KX_TUBREX_COOLANT1::FractionSum(EqnSink& s, int i) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*Z)(c.v(), i)); });
}

// Terms of the distributions: values and first derivatives at node i.
#define HV(i) Ex((*H.BOUNDVALUE)(i))
#define HD(i) Ex(H.DDX(i))
#define PV(i) Ex((*P.BOUNDVALUE)(i))
#define PD(i) Ex(P.DDX(i))
#define FCV(c, i) Ex((*(*FC)(1, c).BOUNDVALUE)(i))
#define FCD(c, i) Ex((*FC)(1, c).DDX(i))
#define FHV(i) Ex((*(*FH)(1).BOUNDVALUE)(i))
#define FHD(i) Ex((*FH)(1).DDX(i))

void KX_TUBREX_COOLANT1::Equations(EqnSink& s) {
  Balances(s);
  if (s.Is(USERQ_FLUX, "No"))
    HeatFlux(s);
  else
    UserHeatFlux(s);
  PhaseProperties(s);
  Profiles(s);
  // The outlet's molar volume, and the port's fraction passed through.
  s.Eq(9, "KX_Eqn120", Ex(1.0) - Ex(OUT_C.V) * Ex(RHO_OUT));
  s.Eq(10, "KX_Eqn121", Ex(OUT_C.FRAC) - Ex(IN_C.FRAC));
}

// Groups 1 to 4: the inlet, the solution mode, the material and energy
// balances.
void KX_TUBREX_COOLANT1::Balances(EqnSink& s) {
  const bool counter = s.Is(CTYPE, "Counter-Cool");
  const bool co = !counter && s.Is(CTYPE, "Co-Cool");
  const int end = s.val(ENDNODE);
  const KX_SetValue& nodes = s.val(NRANGE);
  const KX_SetValue& points = s.val(NPOINTS);
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));

  // The inlet node takes the port's enthalpy and its pressure less P_DROP_IN.
  if (counter || co) {
    const int in = counter ? end : 0;
    s.Eq(1, counter ? "KX_Eqn1" : "KX_Eqn3", HV(in) - Ex(IN_C.H));
    s.Eq(1, counter ? "KX_Eqn2" : "KX_Eqn4", PV(in) + (Ex(P_DROP_IN) - Ex(IN_C.P)));
  }
  Procedure<KXProc_PSOLMODE>(s, CallSite("KX_Eqn5"), [&](KX_DynamicProcExtensions& a) { a.Argument(SOLMODE); });

  // Material balance: a coolant of constant composition passes the inlet's
  // flow and composition to the outlet; with true components each
  // component's flow changes by the electrolyte generation rate.
  const bool constant = ConstantComposition(s, RIVIDUVIV, CVALIDPHASES);
  if (constant) {
    s.Eq(3, "KX_Eqn6", Ex(IN_C.F) - Ex(OUT_C.F));
    for (KX_StringSetIter c(tubrex::Intersection(tubrex::NamesOf(s, IN_C), tubrex::NamesOf(s, OUT_C))); c.Next();)
      s.Eq(3, "KX_Eqn7", Ex(IN_C.Z(c.v())) - Ex(OUT_C.Z(c.v())));
  } else {
    for (KX_IntegerSetIter i(points); i.Next();) s.Eq(3, "KX_Eqn8", Ex(-1.0) + FractionSum(s, i.v()));
    for (KX_IntegerSetIter i(nodes); i.Next();)
      for (KX_StringSetIter c(components); c.Next();)
        s.Eq(3, "KX_Eqn9", FCV(c.v(), i.v()) - Ex((*F)(i.v())) * Ex((*Z)(c.v(), i.v())));
    const int in = counter ? end : 0;
    s.Eq(3, counter ? "KX_Eqn10" : "KX_Eqn13", Ex((*F)(in)) - Ex(IN_C.F));
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(3, counter ? "KX_Eqn11" : "KX_Eqn14", Ex((*Z)(c.v(), in)) - Ex(IN_C.Z(c.v())));
    for (KX_IntegerSetIter i(points); i.Next();)
      for (KX_StringSetIter c(components); c.Next();) {
        if (!HasDerivative(s, (*FC)(1, c.v()), i.v())) continue;
        const Ex rate((*RATEELEC)(c.v(), i.v()));
        if (counter)
          s.Eq(3, "KX_Eqn12", FCD(c.v(), i.v()) / Ex(L) + rate);
        else
          s.Eq(3, "KX_Eqn15", FCD(c.v(), i.v()) / Ex(L) - rate);
      }
  }

  // Energy balance, on the molar enthalpy with the inlet flow (constant
  // composition) or on the enthalpy flow (true components). The source per
  // unit length is Q_FLUX over the circumference of NTUBE tubes (GJ/h/m).
  if (constant) {
    if (!counter && !co) return;
    // With no node past the inlet (or none where H has a derivative) both
    // branches would be empty, and an IF without equations has none for its
    // condition to address: none is sent.
    const KX_SetValue derivable = WithDerivative(s, H, points);
    if (derivable.SetSize() == 0) return;
    auto balance = [&](const char* label, bool guarded) {
      for (KX_IntegerSetIter it(derivable); it.Next();) {
        const int i = it.v();
        const Ex flow = guarded ? Ex(1e-10) + Ex(IN_C.F) : Ex(IN_C.F);
        if (counter)
          s.Eq(4, label,
               HD(i) / Ex(L) + (0.0036 * ((Ex((*Q_FLUX)(i)) * Ex(NTUBE)) * (Ex(*PI) * Ex((*DIAM_)(i))))) / flow);
        else
          s.Eq(4, label,
               HD(i) / Ex(L) - (0.0036 * ((Ex((*Q_FLUX)(i)) * Ex(*PI)) * (Ex(NTUBE) * Ex((*DIAM_)(i))))) / flow);
      }
    };
    // Steady state (SOLMODE 1) divides by the inlet flow, a dynamic run
    // (SOLMODE 2) by the flow kept off zero.
    s.If(
        4, counter ? "KX_If8" : "KX_If10", Le(Ex(SOLMODE), 1.5),
        [&] { balance(counter ? "KX_Eqn16" : "KX_Eqn18", false); },
        [&] { balance(counter ? "KX_Eqn17" : "KX_Eqn19", true); });
    return;
  }
  for (KX_IntegerSetIter i(nodes); i.Next();) s.Eq(4, "KX_Eqn20", FHV(i.v()) - Ex((*F)(i.v())) * HV(i.v()));
  if (counter)
    for (KX_IntegerSetIter it(WithDerivative(s, (*FH)(1), points)); it.Next();) {
      const int i = it.v();
      s.Eq(4, "KX_Eqn21", FHD(i) / Ex(L) + 0.0036 * ((Ex((*Q_FLUX)(i)) * Ex(NTUBE)) * (Ex(*PI) * Ex((*DIAM_)(i)))));
    }
  else if (co)
    for (KX_IntegerSetIter it(WithDerivative(s, (*FH)(1), points)); it.Next();) {
      const int i = it.v();
      s.Eq(4, "KX_Eqn22", FHD(i) / Ex(L) - 0.0036 * ((Ex((*Q_FLUX)(i)) * Ex(*PI)) * (Ex(NTUBE) * Ex((*DIAM_)(i)))));
    }
}

// Group 5 without the user routine: Q_FLUX = Q_EPS U LMTD at every node.
void KX_TUBREX_COOLANT1::HeatFlux(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& nodes = s.val(NRANGE);
  // Q_EPS: 1 in a steady state, else ramped from 0 at no coolant flow to 1
  // at FSTARTRAMP.
  s.If(
      5, "KX_If14", Le(Ex(SOLMODE), 1.5), [&] { s.Eq(5, "KX_Eqn23", Ex(-1.0) + Ex(Q_EPS)); },
      [&] {
        Procedure<KXProc_PRAMP>(s, CallSite("KX_Eqn24"), [&](Args& a) {
          a.Argument(IN_C.F);
          a.Argument(0.0);
          a.Argument(FSTARTRAMP);
          a.Argument(0.0);
          a.Argument(1.0);
          a.Argument(Q_EPS);
        });
      });
  // The temperature difference, process less coolant, at each node; node 0
  // has no segment before it and takes the point difference. A node of a
  // user's NRANGE whose node before lies outside the integer range has no
  // segment there either: the statements on it are left out (reported).
  for (KX_IntegerSetIter it(nodes); it.Next();) {
    const int i = it.v();
    const bool point = s.Is(TEMPDIFFMODEL, "Point") || i == 0;
    int before = 0;
    if (!point && s.Is(TEMPDIFFMODEL, {"LMTD", "Approximate-LMTD"}) &&
        !Neighbour(i, -1, before, *this, "the node before a node of NRANGE"))
      continue;
    if (point) {
      s.Eq(5, "KX_Eqn25", Ex((*LMTD)(i)) + (Ex((*T)(i)) - Ex((*T_PROCESS)(i))));
    } else if (s.Is(TEMPDIFFMODEL, "LMTD")) {
      // The segment's two ends, coolant first in each pair.
      Procedure<KXProc_PLMTD>(s, CallSite("KX_Eqn26"), [&](Args& a) {
        a.Argument((*T)(before));
        a.Argument((*T_PROCESS)(before));
        a.Argument((*T)(i));
        a.Argument((*T_PROCESS)(i));
        a.Argument("Cocurrent");
        a.Argument((*LMTD)(i));
      });
    } else if (s.Is(TEMPDIFFMODEL, "Approximate-LMTD")) {
      // The cube of the mean of the signed cube roots of the two end
      // differences. Below kSmallestDifference the signed root runs
      // linearly through zero (the sign factor is the difference over the
      // floor, the root the floor's): a cube root has an infinite slope at
      // zero, and the sign factor a step there, so that a segment whose
      // coolant and process temperatures meet could not be solved. Above
      // it the form is the plain signed cube root.
      const Ex dtl((*DTL)(i)), dtr((*DTR)(i)), floor(kSmallestDifference);
      s.Eq(5, "KX_Eqn27", dtl + (Ex((*T)(before)) - Ex((*T_PROCESS)(before))));
      s.Eq(5, "KX_Eqn28", dtr + (Ex((*T)(i)) - Ex((*T_PROCESS)(i))));
      s.Eq(5, "KX_Eqn29", Ex((*L_FAC)(i)) - dtl / Max(floor, Abs(dtl)));
      s.Eq(5, "KX_Eqn30", Ex((*R_FAC)(i)) - dtr / Max(floor, Abs(dtr)));
      const double third = 0.3333333333333333;
      s.Eq(5, "KX_Eqn31",
           Ex((*LMTD)(i)) - Pow(0.5 * (Ex((*L_FAC)(i)) * Pow(Max(floor, Abs(dtl)), third) +
                                       Ex((*R_FAC)(i)) * Pow(Max(floor, Abs(dtr)), third)),
                                Ex(3.0)));
    }
  }
  for (KX_IntegerSetIter it(nodes); it.Next();) {
    const int i = it.v();
    s.Eq(5, "KX_Eqn32", Ex((*Q_FLUX)(i)) - (Ex(Q_EPS) * Ex(U)) * Ex((*LMTD)(i)));
  }
}

// Group 5 with the user routine: the mixture's molecular weight, the inlet
// and node states in mass units, and the routine's heat flux and user
// variables at every node.
void KX_TUBREX_COOLANT1::UserHeatFlux(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const reaction::Choice flux = reaction::CoolantUserHeatFlux(s.Option(USERQ_FLUX));
  if (flux.count == 0) return;
  const KX_SetValue& nodes = s.val(NRANGE);
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& inlet = tubrex::NamesOf(s, IN_C);
  auto composition = [&](Args& a) {
    a.Argument();
    a.SetDimensionSize(inlet.SetSize());
    for (KX_StringSetIter c(inlet); c.Next();) a.Element(IN_C.Z(c.v()));
  };
  Procedure<KXProc_PMOLWEIGHT>(
      s, CallSite("KX_Eqn33"),
      [&](Args& a) {
        composition(a);
        a.Argument(MW);
      },
      &ComponentList);
  // The inlet node: ENDNODE of the domain unless co-current.
  const bool co = s.Is(CTYPE, "Co-Cool");
  const int in = co ? 0 : s.val(XLEN.ENDNODE);
  s.Eq(5, co ? "KX_Eqn34" : "KX_Eqn37", Ex(VF_IN) - Ex((*VF)(in)));
  s.Eq(5, co ? "KX_Eqn35" : "KX_Eqn38", Ex(RHOM_IN) - Ex((*RHOM)(in)));
  s.Eq(5, co ? "KX_Eqn36" : "KX_Eqn39", Ex(HM_IN) - Ex((*HM)(in)));

  const UserVector intq(s.val(NINTQ)), realq(s.val(NREALQ)), uvars(s.val(NUVAR));
  for (KX_IntegerSetIter it(nodes); it.Next();) {
    const int i = it.v();
    s.Eq(5, "KX_Eqn40", Ex((*RHOM)(i)) - Ex((*RHO)(i)) * Ex(MW));
    s.Eq(5, "KX_Eqn41", Ex((*HM)(i)) - (1000.0 * HV(i)) / Ex(MW));
    Procedure<KXProc_PIXOQFLUX_USER>(
        s, flux.Row(0).Procedure(),
        [&](Args& a) {
          tubrex::UserFluxHead(a, *this, components, i);
          // The coolant at its inlet, then at the node.
          a.Argument(IN_C.T);
          a.Argument(IN_C.P);
          composition(a);
          a.Argument(IN_C.F);
          a.Argument(VF_IN);
          a.Argument(RHOM_IN);
          a.Argument(HM_IN);
          a.Argument(MW);
          a.Argument((*T)(i));
          a.Argument((*P.BOUNDVALUE)(i));
          a.Argument((*VF)(i));
          a.Argument((*RHOM)(i));
          a.Argument((*HM)(i));
          tubrex::UserFluxTail(a, *this, intq, realq, uvars, i);
        },
        &ComponentList);
  }
}

// Groups 7 and 8: the pressure falls evenly by P_DROP along the direction of
// flow; the outlet port takes the outlet node's pressure, temperature and
// enthalpy.
void KX_TUBREX_COOLANT1::Profiles(EqnSink& s) {
  const int end = s.val(ENDNODE);
  if (!s.Is(PRESOPT, "User"))
    for (KX_IntegerSetIter k(1, end); k.Next();) {
      if (!HasDerivative(s, P, k.v())) continue;
      if (!s.Is(CTYPE, "Co-Cool"))
        s.Eq(7, "KX_Eqn113", PD(k.v()) / Ex(L) - Ex(P_DROP) / Ex(L));
      else
        s.Eq(7, "KX_Eqn112", PD(k.v()) / Ex(L) + Ex(P_DROP) / Ex(L));
    }
  const bool co = s.Is(CTYPE, "Co-Cool");
  if (!co && !s.Is(CTYPE, "Counter-Cool")) return;
  const int out = co ? end : 0;
  s.Eq(8, co ? "KX_Eqn114" : "KX_Eqn117", Ex(OUT_C.P) - PV(out));
  s.Eq(8, co ? "KX_Eqn115" : "KX_Eqn118", Ex(OUT_C.T) - Ex((*T)(out)));
  s.Eq(8, co ? "KX_Eqn116" : "KX_Eqn119", Ex(OUT_C.H) - HV(out));
}

// Group 6: every node's state bound to the property submodel of the phase
// case, the node's molar density from its phase fractions and densities,
// and the outlet's molar density and vapour fraction.
void KX_TUBREX_COOLANT1::PhaseProperties(EqnSink& s) {
  const int g = 6;
  const KX_SetValue& nodes = s.val(NRANGE);
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& inlet = tubrex::NamesOf(s, IN_C);
  const int out = s.Is(CTYPE, "Co-Cool") ? s.val(ENDNODE) : 0;
  // The state every case passes: temperature, pressure and enthalpy.
  auto state = [&](auto& e, int i, const char* t, const char* p) {
    s.Eq(g, t, Ex(e.T) - Ex((*T)(i)));
    s.Eq(g, p, Ex(e.P) - PV(i));
  };
  // A composition bound to the node's (true components) or the inlet's.
  auto node = [&](auto& z, const KX_SetValue& names, int i, const char* label) {
    for (KX_StringSetIter c(tubrex::Intersection(names, components)); c.Next();)
      s.Eq(g, label, Ex(z(c.v())) - Ex((*Z)(c.v(), i)));
  };
  auto fed = [&](auto& z, const KX_SetValue& names, const char* label) {
    for (KX_StringSetIter c(tubrex::Intersection(names, inlet)); c.Next();)
      s.Eq(g, label, Ex(z(c.v())) - Ex(IN_C.Z(c.v())));
  };
  // 1 = RHO (VF / RHOV + LF / RHOL) of a two-phase flash.
  auto twoPhase = [&](auto& e, KX_VarParam& rho, const char* label) {
    s.Eq(g, label, Ex(1.0) - Ex(rho) * (Ex(e.VF) / Ex(e.RHOV) + Ex(e.LF) / Ex(e.RHOL)));
  };
  const bool co = s.Is(CTYPE, "Co-Cool");

  if (s.Is(CVALIDPHASES, "Vapor-Only")) {
    for (KX_IntegerSetIter it(nodes); it.Next();) {
      const int i = it.v();
      KX_PROPS_VAPOR& e = (*PVAP)(i);
      state(e, i, "KX_Eqn43", "KX_Eqn44");
      fed(e.Z, tubrex::NamesOf(s, e), "KX_Eqn45");
      s.Eq(g, "KX_Eqn46", Ex(e.H) - HV(i));
      s.Eq(g, "KX_Eqn47", Ex(e.RHO) - Ex((*RHO)(i)));
      s.Eq(g, "KX_Eqn48", Ex(-1.0) + Ex((*VF)(i)));
    }
    s.Eq(g, co ? "KX_Eqn49" : "KX_Eqn50", Ex(RHO_OUT) - Ex((*PVAP)(out).RHO));
    s.Eq(g, "KX_Eqn51", Ex(-1.0) + Ex(VF_OUT));
  } else if (s.Is(CVALIDPHASES, "Liquid-Only")) {
    if (!s.Is(RIVIDUVIV, "No")) {
      for (KX_IntegerSetIter it(nodes); it.Next();) {
        const int i = it.v();
        KX_PROPS_EFLASH& e = (*PELIQ)(i);
        state(e, i, "KX_Eqn60", "KX_Eqn61");
        node(e.X, tubrex::NamesOf(s, e), i, "KX_Eqn62");
        // Every solid of the chemistry at the node's enthalpy.
        for (KX_IntegerSetIter j(s.val(e.SolidSet())); j.Next();) s.Eq(g, "KX_Eqn63", Ex(e.HSOL(j.v())) - HV(i));
        s.Eq(g, "KX_Eqn64", Ex(e.RHOL) - Ex((*RHO)(i)));
        for (KX_StringSetIter c(tubrex::Intersection(tubrex::NamesOf(s, e), components)); c.Next();)
          s.Eq(g, "KX_Eqn65", Ex(e.RATE(c.v())) - Ex((*RATEELEC)(c.v(), i)));
        s.Eq(g, "KX_Eqn66", +Ex((*VF)(i)));
      }
      s.Eq(g, co ? "KX_Eqn67" : "KX_Eqn68", Ex(RHO_OUT) - Ex((*PELIQ)(out).RHOL));
    } else {
      for (KX_IntegerSetIter it(nodes); it.Next();) {
        const int i = it.v();
        KX_PROPS_LIQUID& e = (*PLIQ)(i);
        state(e, i, "KX_Eqn52", "KX_Eqn53");
        fed(e.Z, tubrex::NamesOf(s, e), "KX_Eqn54");
        s.Eq(g, "KX_Eqn55", Ex(e.H) - HV(i));
        s.Eq(g, "KX_Eqn56", Ex(e.RHO) - Ex((*RHO)(i)));
        s.Eq(g, "KX_Eqn57", +Ex((*VF)(i)));
      }
      s.Eq(g, co ? "KX_Eqn58" : "KX_Eqn59", Ex(RHO_OUT) - Ex((*PLIQ)(out).RHO));
    }
    s.Eq(g, "KX_Eqn69", +Ex(VF_OUT));
  } else if (s.Is(CVALIDPHASES, "Vapor-Liquid")) {
    if (!s.Is(RIVIDUVIV, "No")) {
      for (KX_IntegerSetIter it(nodes); it.Next();) {
        const int i = it.v();
        KX_PROPS_EFLASH& e = (*PEFLASH2)(i);
        state(e, i, "KX_Eqn83", "KX_Eqn84");
        node(e.Z, tubrex::NamesOf(s, e), i, "KX_Eqn85");
        s.Eq(g, "KX_Eqn86", Ex(e.H) - HV(i));
        s.Eq(g, "KX_Eqn87", Ex(e.VF) - Ex((*VF)(i)));
        s.Eq(g, "KX_Eqn88", Ex(e.LF) - Ex((*LF)(i)));
        s.Eq(g, "KX_Eqn89", Ex(e.RHOL) - Ex((*RHOL)(i)));
        s.Eq(g, "KX_Eqn90", Ex(e.RHOV) - Ex((*RHOV)(i)));
        for (KX_StringSetIter c(tubrex::Intersection(tubrex::NamesOf(s, e), components)); c.Next();)
          s.Eq(g, "KX_Eqn91", Ex(e.RATE(c.v())) - Ex((*RATEELEC)(c.v(), i)));
        s.Eq(g, "KX_Eqn92", Ex(1.0) - Ex((*RHO)(i)) * (Ex((*VF)(i)) / Ex((*RHOV)(i)) + Ex((*LF)(i)) / Ex((*RHOL)(i))));
      }
      KX_PROPS_EFLASH& e = (*PEFLASH2)(out);
      twoPhase(e, RHO_OUT, co ? "KX_Eqn93" : "KX_Eqn95");
      s.Eq(g, co ? "KX_Eqn94" : "KX_Eqn96", Ex(VF_OUT) - Ex(e.VF));
    } else {
      for (KX_IntegerSetIter it(nodes); it.Next();) {
        const int i = it.v();
        KX_PROPS_FLASH2& e = (*PFLASH2)(i);
        state(e, i, "KX_Eqn70", "KX_Eqn71");
        fed(e.Z, tubrex::NamesOf(s, e), "KX_Eqn72");
        s.Eq(g, "KX_Eqn73", Ex(e.H) - HV(i));
        s.Eq(g, "KX_Eqn74", Ex(e.VF) - Ex((*VF)(i)));
        s.Eq(g, "KX_Eqn75", Ex(e.LF) - Ex((*LF)(i)));
        s.Eq(g, "KX_Eqn76", Ex(e.RHOL) - Ex((*RHOL)(i)));
        s.Eq(g, "KX_Eqn77", Ex(e.RHOV) - Ex((*RHOV)(i)));
        s.Eq(g, "KX_Eqn78", Ex(1.0) - Ex((*RHO)(i)) * (Ex((*VF)(i)) / Ex((*RHOV)(i)) + Ex((*LF)(i)) / Ex((*RHOL)(i))));
      }
      KX_PROPS_FLASH2& e = (*PFLASH2)(out);
      twoPhase(e, RHO_OUT, co ? "KX_Eqn79" : "KX_Eqn81");
      s.Eq(g, co ? "KX_Eqn80" : "KX_Eqn82", Ex(VF_OUT) - Ex(e.VF));
    }
  } else if (s.Is(CVALIDPHASES, "Vapor-Liquid-Liquid")) {
    auto density = [&](KX_VarParam& rho, KX_PROPS_FLASH3& e, const char* label) {
      s.Eq(g, label, Ex(1.0) - Ex(rho) * ((Ex(e.VF) / Ex(e.RHOV) + Ex(e.LF1) / Ex(e.RHOL1)) + Ex(e.LF2) / Ex(e.RHOL2)));
    };
    for (KX_IntegerSetIter it(nodes); it.Next();) {
      const int i = it.v();
      KX_PROPS_FLASH3& e = (*PFLASH3)(i);
      state(e, i, "KX_Eqn97", "KX_Eqn98");
      fed(e.Z, tubrex::NamesOf(s, e), "KX_Eqn99");
      s.Eq(g, "KX_Eqn100", Ex(e.H) - HV(i));
      s.Eq(g, "KX_Eqn101", Ex(e.VF) - Ex((*VF)(i)));
      s.Eq(g, "KX_Eqn102", Ex(e.LF1) - Ex((*LF1)(i)));
      s.Eq(g, "KX_Eqn103", Ex(e.LF2) - Ex((*LF2)(i)));
      s.Eq(g, "KX_Eqn104", Ex(e.RHOL1) - Ex((*RHOL1)(i)));
      s.Eq(g, "KX_Eqn105", Ex(e.RHOL2) - Ex((*RHOL2)(i)));
      s.Eq(g, "KX_Eqn106", Ex(e.RHOV) - Ex((*RHOV)(i)));
      s.Eq(g, "KX_Eqn107",
           Ex(1.0) - Ex((*RHO)(i)) * ((Ex((*VF)(i)) / Ex((*RHOV)(i)) + Ex((*LF1)(i)) / Ex((*RHOL1)(i))) +
                                      Ex((*LF2)(i)) / Ex((*RHOL2)(i))));
    }
    KX_PROPS_FLASH3& e = (*PFLASH3)(out);
    density(RHO_OUT, e, co ? "KX_Eqn108" : "KX_Eqn110");
    s.Eq(g, co ? "KX_Eqn109" : "KX_Eqn111", Ex(VF_OUT) - Ex(e.VF));
  }
}

#undef HV
#undef HD
#undef PV
#undef PD
#undef FCV
#undef FCD
#undef FHV
#undef FHD
