// The VOS condenser's assignments and numeric functions; its equations are
// in condenservos_equations.cpp.
#include "models/columns/condenservos.h"

#include "models/columns/column_common.h"
#include "models/flashes/flashed_heater.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_CONDENSERVOS, Model, "CONDENSERVOS")

void KX_CONDENSERVOS::Assignments(Assigner& a) {
  // Statements 12 to 20: the property submodels the options call for.
  a.IndexSets([&] {
    const bool vl = Is(OptionText(VALIDPHASES), "Vapor-Liquid");
    const bool fw = Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater");
    const bool vapour = Is(OptionText(THERMALEFFTYPE), "Vapor");
    const bool subcooled = Is(OptionText(SUBCOOLED), "Yes");
    a.IndexSet(12, KX_PFLASH2_SET1, One(vl && !vapour));
    a.IndexSet(13, KX_PFLASH2EQ_SET1, One(vl && vapour));
    a.IndexSet(14, KX_PFLASH2W_SET1, One(fw && !vapour));
    a.IndexSet(15, KX_PFLASH2WEQ_SET1, One(fw && vapour));
    a.IndexSet(16, KX_PLIQSUB_SET1, One(subcooled && vl));
    a.IndexSet(17, KX_PLWSUB_SET1, One(subcooled && fw));
    a.IndexSet(18, KX_PVAPOUT_SET1, One(vapour));
    a.IndexSet(19, KX_PFLASH2ON_SET1, One(vl));
    a.IndexSet(20, KX_PFLASH2WON_SET1, One(fw));
  });

  // Statements 21 to 43: options, the specified duty and the medium.
  const double tMax = (*T_MAX).v(), tMin = (*T_MIN).v();
  auto bound = [&](int n, KX_REALVARIABLE& t) {
    a(n, t.UPPER(), tMax);
    a(n + 1, t.LOWER(), tMin);
  };
  a(21, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(22, MJ_TO_GJ, 0.001);
  a(23, VALIDPHASES, "Vapor-Liquid");
  a(24, HEATOPT, "Constant duty");
  a(25, LMTDFLOWDIR, "Countercurrent");
  a(26, EFFTYPE, "Vaporization");
  a(27, THERMALEFFTYPE, "None");
  a.ValueFixed(28, QR, 0.0);
  a(30, QHT.UPPER(), 1e10);
  a(31, QHT.LOWER(), -1e10);
  a(32, TMED.SPEC(), KX_FIXED);
  bound(33, TMED);
  a(35, A_EXCH.SPEC(), KX_FIXED);
  a(36, TMED_IN.SPEC(), KX_FIXED);
  bound(37, TMED_IN);
  bound(39, TMED_OUT);
  a(41, FL_MED.SPEC(), KX_FIXED);
  a(42, MASS_MED.SPEC(), KX_FIXED);
  a(43, LAMBDA_HEAT.SPEC(), KX_FIXED);

  // Statements 44 to 66: even compositions, temperature bounds, subcooling.
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  const double share = comps.SetSize() ? Share(comps) : 0.0;
  int n = 44;
  for (auto* x : {&X, &X_EQ, &X1, &X1_EQ, &X2, &X2_EQ, &Y, &Y_EQ, &Z, &Z_EQ}) EachComponent(a, n++, comps, *x, share);
  bound(54, T);
  bound(56, TV_OUT);
  bound(58, T_EQ);
  a(60, SUBCOOLED, "No");
  a(61, DELTA_T_SUB.SPEC(), KX_FIXED);
  bound(62, TL_SUB);
  EachComponent(a, 64, comps, X_SUB, share);
  EachComponent(a, 65, comps, X1_SUB, share);
  EachComponent(a, 66, comps, X2_SUB, share);

  // Statements 67 to 95: the heat-transfer data, the efficiencies, the
  // bypasses.
  a(67, WATERDECANT, "Yes");
  a(68, C0.SPEC(), KX_FIXED);
  a(69, UA_REF.SPEC(), KX_FIXED);
  a(70, UA_REF.VALUE(), UA.v());
  n = 71;
  for (KX_REALVARIABLE* reference : std::initializer_list<KX_REALVARIABLE*>{&HTC_PROC_REF, &HTC_MED_REF, &F_REF, &F_PROC_REF,
                                                                    &FM_REF, &FM_PROC_REF, &FM_MED_REF})
    a(n++, reference->SPEC(), KX_FIXED);
  for (KX_REALVARIABLE* exponent : std::initializer_list<KX_REALVARIABLE*>{&UEXP, &UEXP_PROC, &UEXP_MED}) {
    a(n++, exponent->SPEC(), KX_FIXED);
    a(n++, exponent->VALUE(), 1);
  }
  a(84, D_O.SPEC(), KX_FIXED);
  a(85, D_O.VALUE(), 0.022225);
  a(86, D_I.SPEC(), KX_FIXED);
  a(87, D_I.VALUE(), 0.018823);
  a(88, KW.SPEC(), KX_FIXED);
  a(89, KW.VALUE(), 45.0);
  a.ValueFixed(90, EFF_THERMAL_VAP, 1.0);
  a.ValueFixed(92, EFF_THERMAL_LIQ, 1.0);
  a(94, FV_BYPASS, 0.0);
  a(95, FL_BYPASS, 0.0);

  // Statements 96 to 103: the feeds, and the guesses of the flashed feeds.
  a(96, ONS_TOT, FON.ConnectionSet().v());
  const KX_SetValue flashed = ONS.v();
  n = 97;
  for (auto* x : {&X_ON, &X1_ON, &X2_ON, &Y_ON}) {
    for (KX_StringSetIter c(comps); c.Next();)
      for (KX_StringSetIter j(flashed); j.Next();) a(n, (**x)(c.v(), j.v()), Share(comps));
    ++n;
  }
  for (KX_StringSetIter j(flashed); j.Next();) a(101, (*P_RATON)(j.v()), 1.0);
  for (KX_StringSetIter j(flashed); j.Next();) a(102, (*P_RATON)(j.v()).SPEC(), KX_FIXED);
  EachComponent(a, 103, comps, Y_HYT, share);

  // Statements 104 and 105: the equilibrium flash applies the Murphree
  // efficiency. The free-water flash exists only for "Vapor-Liquid-
  // FreeWater" (not for every value other than "Vapor-Liquid"): an element
  // its set does not hold is not addressed.
  if (Is(OptionText(EFFTYPE), "Murphree") && Is(OptionText(THERMALEFFTYPE), "Vapor")) {
    if (Is(OptionText(VALIDPHASES), "Vapor-Liquid")) {
      if (Holds(KX_PFLASH2EQ_SET1, 1)) a(104, (*PFLASH2EQ)(1).EFFTYPE, EFFTYPE.v());
    } else if (Holds(KX_PFLASH2WEQ_SET1, 1)) {
      a(105, (*PFLASH2WEQ)(1).EFFTYPE, EFFTYPE.v());
    }
  }

  // Statements 106 to 109: the specified duty is given only under
  // "Constant duty".
  const OptionText heatopt(HEATOPT);
  if (Is(heatopt, "Constant duty"))
    a(106, QR.SPEC(), KX_FIXED);
  else if (Is(heatopt, "Constant temperature"))
    a(107, QR.SPEC(), KX_FREE);
  else if (Is(heatopt, "LMTD"))
    a(108, QR.SPEC(), KX_FREE);
  else if (Is(heatopt, "Evaporating"))
    a(109, QR.SPEC(), KX_FREE);

  // Statements 110 to 122: the heat-transfer coefficient's specification.
  CoefficientSpecifications(a, *this, IN_VAP, 110);
}

// ---- numeric functions

KX_SetValue KX_CONDENSERVOS::LiquidFeeds(const KX_SetValue& all, const KX_SetValue& flashed,
                                         const KX_SetValue& vapour) {
  KX_SetValue liquid(all);
  liquid -= flashed;
  liquid -= vapour;
  return liquid;
}

double KX_CONDENSERVOS::FeedSum(const KX_SetValue& feeds, const char* component, bool enthalpy) {
  SigmaAcc sum;
  for (KX_StringSetIter f(feeds); f.Next();) {
    KX_MATERIALPORT& port = FON.CONNECTION(f.v());
    sum.Add(port.F.v() * (component ? port.Z(component).v() : enthalpy ? port.H.v() : 1.0));
  }
  return sum.Result();
}

double KX_CONDENSERVOS::FlashedSum(KX_ARRAY_S<KX_FLOW_MOL_VAP>* vapour, KX_ARRAY_S<KX_FLOW_MOL_LIQ>* liquid,
                                   const char* component, bool enthalpy) {
  SigmaAcc sum;
  for (KX_StringSetIter o(ONS.v()); o.Next();) {
    const double flow = vapour ? (**vapour)(o.v()).v() : (**liquid)(o.v()).v();
    double factor = 1.0;
    if (component) factor = (*Y_ON)(component, o.v()).v();
    if (enthalpy) factor = vapour ? (*HV_ON)(o.v()).v() : (*HL_ON)(o.v()).v();
    sum.Add(flow * factor);
  }
  return sum.Result();
}

double KX_CONDENSERVOS::HeatStreamsIn() {
  SigmaAcc sum;
  for (KX_StringSetIter h(IN_HS.ConnectionSet().v()); h.Next();) sum.Add(IN_HS.CONNECTION(h.v()).Q.v());
  return sum.Result();
}

namespace {
KX_SetValue Twice(const KX_SetValue& set) {
  KX_SetValue both(set);
  both *= set;
  return both;
}
}  // namespace

double KX_CONDENSERVOS::Sigma144402744(KX_StringSetIter&) { return FeedSum(FON.ConnectionSet().v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144937528() { return FeedSum(FON.ConnectionSet().v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144937848() { return FeedSum(FON.ConnectionSet().v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144938168() { return FeedSum(FON.ConnectionSet().v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144939000() { return FeedSum(FON.ConnectionSet().v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144404664(KX_StringSetIter& i) {
  return FeedSum(Twice(FON.ConnectionSet().v()), i.v(), false);
}
double KX_CONDENSERVOS::Sigma144406544() { return FeedSum(Twice(FON.ConnectionSet().v()), nullptr, true); }
double KX_CONDENSERVOS::Sigma144409464() { return FeedSum(Twice(FON.ConnectionSet().v()), nullptr, true); }
double KX_CONDENSERVOS::Sigma144410464(KX_StringSetIter& i) { return FlashedSum(&FV_ON, nullptr, i.v(), false); }
double KX_CONDENSERVOS::Sigma145230512(KX_StringSetIter& i) { return FlashedSum(&FV_ON, nullptr, i.v(), false); }
double KX_CONDENSERVOS::Sigma145240112(KX_StringSetIter& i) { return FlashedSum(&FV_ON, nullptr, i.v(), false); }
double KX_CONDENSERVOS::Sigma144939608() { return FlashedSum(nullptr, &FL_ON, nullptr, false); }
double KX_CONDENSERVOS::Sigma144939864() {
  return FeedSum(LiquidFeeds(ONS_TOT.v(), ONS.v(), ONSVAP.v()), nullptr, false);
}
double KX_CONDENSERVOS::Sigma144941016() { return FlashedSum(&FV_ON, nullptr, nullptr, false); }
double KX_CONDENSERVOS::Sigma144947512() { return FlashedSum(&FV_ON, nullptr, nullptr, false); }
double KX_CONDENSERVOS::Sigma144941272() { return FeedSum(ONSVAP.v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144948312() { return FeedSum(ONSVAP.v(), nullptr, false); }
double KX_CONDENSERVOS::Sigma144958136() { return HeatStreamsIn(); }
double KX_CONDENSERVOS::Sigma144959064() { return HeatStreamsIn(); }
double KX_CONDENSERVOS::Sigma144961592() { return HeatStreamsIn(); }
double KX_CONDENSERVOS::Sigma144962392() { return HeatStreamsIn(); }
double KX_CONDENSERVOS::Sigma145228512(KX_StringSetIter& i) { return FeedSum(ONSVAP.v(), i.v(), false); }
double KX_CONDENSERVOS::Sigma145231232(KX_StringSetIter& i) { return FeedSum(ONSVAP.v(), i.v(), false); }
double KX_CONDENSERVOS::Sigma145239872(KX_StringSetIter& i) { return FeedSum(ONSVAP.v(), i.v(), false); }
double KX_CONDENSERVOS::Sigma145228632(KX_StringSetIter& i) {
  return FeedSum(Twice(LiquidFeeds(ONS_TOT.v(), ONS.v(), ONSVAP.v())), i.v(), false);
}
double KX_CONDENSERVOS::Sigma145232992() { return FlashedSum(&FV_ON, nullptr, nullptr, true); }
double KX_CONDENSERVOS::Sigma145237512() { return FlashedSum(&FV_ON, nullptr, nullptr, true); }
double KX_CONDENSERVOS::Sigma145233552() { return FeedSum(ONSVAP.v(), nullptr, true); }
double KX_CONDENSERVOS::Sigma145237552() { return FeedSum(ONSVAP.v(), nullptr, true); }
double KX_CONDENSERVOS::Sigma145235472() {
  return FeedSum(Twice(LiquidFeeds(ONS_TOT.v(), ONS.v(), ONSVAP.v())), nullptr, true);
}
double KX_CONDENSERVOS::Sigma145236552() { return FlashedSum(nullptr, &FL_ON, nullptr, true); }
