#include "models/piping/pipe_int2.h"

#include <string>

#include "models/piping/pipe_int2_walk.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPE_INT2, Model, "PIPE_INT2")

// Statements 1 to 21 (the linked globals' defaults) come from the frame.
void KX_PIPE_INT2::Assignments(Assigner& a) {
  const int n = pipe_int2::CheckedElements(*this, (*NPTS).v());
  // One property-submodel array, the one of the valid phases, holds the
  // nodes 0 to NPTS; the others are the empty range 0 to -NPTS. (The
  // statements run again after the last one: n is kept by value.)
  a.IndexSets([this, &a, n] {
    auto nodes = [&](const char* phases) {
      const int f = Is(*VALIDPHASES, phases) ? 1 : 0;
      return KX_IntSetValue(0, n < 0 ? -1 : (2 * f - 1) * n);  // a refused count sizes none
    };
    a.IndexSet(22, KX_PVAP__SET1, nodes("Vapor-Only"));
    a.IndexSet(23, KX_PLIQ__SET1, nodes("Liquid-Only"));
    a.IndexSet(24, KX_PLIQW__SET1, nodes("Liquid-FreeWater"));
    a.IndexSet(25, KX_PFLASH2__SET1, nodes("Vapor-Liquid"));
    a.IndexSet(26, KX_PFLASH2W__SET1, nodes("Vapor-Liquid-FreeWater"));
    a.IndexSet(27, KX_PFLASH3__SET1, nodes("Vapor-Liquid-Liquid"));
  });
  a(28, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(29, POLYMERPROP, "No");
  a(30, PROPUSER_LIQVISC, "No");
  a(31, PROPUSER_VAPVISC, "No");
  a(32, UOM, 1);
  a(33, NPOINTS, KX_IntSetValue(1, n - 1));
  a(34, NRANGE, KX_IntSetValue(0, n));
  a.Fixed(35, DPIN, 0.0);
  const KX_SetValue& points = NPOINTS.v();
  const KX_SetValue& nodes = NRANGE.v();
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_IntegerSetIter i(points); i.Next();) a(37, (*E_)(i.v()).SPEC(), KX_RATEINITIAL);
  for (KX_IntegerSetIter i(points); i.Next();) a(38, (*E_)(i.v()), 0.0);
  for (KX_IntegerSetIter i(points); i.Next();)
    for (KX_StringSetIter c(components); c.Next();) a(39, (*MC_)(i.v(), c.v()).SPEC(), KX_RATEINITIAL);
  for (KX_IntegerSetIter i(points); i.Next();)
    for (KX_StringSetIter c(components); c.Next();) a(40, (*MC_)(i.v(), c.v()), 0.0);
  for (KX_IntegerSetIter i(points); i.Next();) a(41, (*MOM_)(i.v()).SPEC(), KX_RATEINITIAL);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(42, (*P_)(i.v()).RECORD(), true);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(43, (*Q_)(i.v()), 0.0);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(44, (*QENV_)(i.v()), 0.0);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(45, (*QR_)(i.v()), 0.0);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(46, (*SLIP_)(i.v()).LOWER(), 0.0);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(47, (*SLIP_)(i.v()).UPPER(), 1000000.0);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(48, (*T_)(i.v()).RECORD(), true);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(49, (*TWALL_)(i.v()).SPEC(), KX_INITIAL);
  a(50, VAPVISC.SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(51, (*VEL_)(i.v()).RECORD(), true);
  a(52, VISCA.SPEC(), KX_FIXED);
  a(53, VISCB.SPEC(), KX_FIXED);
  // Every composition starts even; the count is read afresh for each element.
  int statement = 54;
  for (KX_ARRAY_IS<KX_MOLEFRACTION>* x : {&X_, &X1_, &X2_, &Y_, &Z_}) {
    for (KX_IntegerSetIter i(nodes); i.Next();)
      for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(i.v(), c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  auto even = [&](int s, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(components); c.Next();) a(s, (*x)(c.v()), 1.0 / SetSize(components));
  };
  even(59, IN_F_Z);
  a(60, IN_F_AV, 1.0);
  a(61, IN_F_SLIP, 1.0);
  even(62, IN_F_ZREV);
  a(63, IN_F_AVREV, 1.0);
  even(64, OUT_P_Z);
  a(65, OUT_P_AV, 1.0);
  a(66, OUT_P_SLIP, 1.0);
  even(67, OUT_P_ZREV);
  a(68, OUT_P_AVREV, 1.0);

  // D1: flows and velocities keep their sign unless the flow may reverse.
  if (Not((*GLOBALRFLOW).v() && (*PDRIVEN).v())) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      const int k = i.v();
      a(69, (*F_)(k).LOWER(), 0.0);
      a(70, (*FL_)(k).LOWER(), 0.0);
      a(71, (*FM_)(k).LOWER(), 0.0);
      a(72, (*FV_)(k).LOWER(), 0.0);
      a(73, (*VEL_)(k).LOWER(), 0.0);
      a(74, (*VELL_)(k).LOWER(), 0.0);
      a(75, (*VELV_)(k).LOWER(), 0.0);
    }
    a(76, IN_F_F.LOWER(), 0.0);
    a(77, OUT_P_F.LOWER(), 0.0);
  }
  // D2, D3: the holdups are rate-initial where their balances are sent.
  auto active = [&] { return Is(*INITIALIZE, "No") || Is(*INITIALIZE, "Stage3"); };
  auto onePhase = [&] {
    return Is(*MOMCALC, "Homogeneous") || Is(*VALIDPHASES, {"Liquid-FreeWater", "Liquid-Only", "Vapor-Only"});
  };
  for (KX_IntegerSetIter i(points); i.Next();)
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParamProp& spec = (*MC_)(i.v(), c.v()).SPEC();
      if (active())
        a(onePhase() ? 78 : 79, spec, KX_RATEINITIAL);
      else
        a(80, spec, KX_FREE);
    }
  for (KX_IntegerSetIter i(points); i.Next();) {
    KX_VarParamProp& spec = (*E_)(i.v()).SPEC();
    if (active())
      a(onePhase() ? 81 : 82, spec, KX_RATEINITIAL);
    else
      a(83, spec, KX_FREE);
  }
  // D4: the wall starts at the fluid's temperature where it holds heat.
  for (KX_IntegerSetIter i(nodes); i.Next();)
    if (Is(*EQHEATCAP, "Yes") && Is(*HTOPT, "Thermal") && Is(*HTSPEC, "Yes"))
      a(84, (*TWALL_)(i.v()).VALUE(), (*T_)(i.v()).v());
  // D5: the required duty is free where the heat transfer gives it.
  for (KX_IntegerSetIter i(nodes); i.Next();) {
    KX_VarParamProp& spec = (*QR_)(i.v()).SPEC();
    if (Is(*HTOPT, "Adiabatic")) continue;
    if (Is(*HTOPT, "Thermal") && Is(*HTSPEC, "Yes") && Is(*HFLUX, "Yes"))
      a(85, spec, KX_FREE);
    else if (Is(*HTOPT, "Thermal") && Is(*HTSPEC, "Yes"))
      a(86, spec, KX_FREE);
    else if (Is(*HTOPT, "Thermal") && Is(*HFLUX, "Yes"))
      a(87, spec, KX_FREE);
    else
      a(88, spec, KX_FIXED);
  }
  // D6: momentum holdups are rate-initial in a dynamic momentum balance.
  for (KX_IntegerSetIter i(points); i.Next();) {
    KX_VarParamProp& spec = (*MOM_)(i.v()).SPEC();
    if (!active())
      a(93, spec, KX_FREE);
    else if (Is(*MOMTYPE, "Dynamic"))
      a(onePhase() ? 89 : 90, spec, KX_RATEINITIAL);
    else
      a(onePhase() ? 91 : 92, spec, KX_FREE);
  }
  // D7: a pressure-driven pipe takes its outlet pressure from the balances.
  if ((*PDRIVEN).v()) {
    a(94, DPIN.SPEC(), KX_FIXED);
  } else {
    a(95, DPIN.SPEC(), KX_FREE);
    a(96, OUT_P_P.SPEC(), KX_FIXED);
  }
  // D8: density bounds of the phase that is absent.
  for (KX_IntegerSetIter i(nodes); i.Next();) {
    if (Is(*VALIDPHASES, "Vapor-Only"))
      a(97, (*RHOML_)(i.v()).UPPER(), 1000);
    else if (Is(*VALIDPHASES, "Liquid-Only"))
      a(98, (*RHOMV_)(i.v()).UPPER(), 500000.0);
    else if (Is(*VALIDPHASES, "Liquid-FreeWater"))
      a(99, (*RHOMV_)(i.v()).UPPER(), 500000.0);
  }
  // D9: the polymer and its segments from the component list.
  KX_ComponentListOptionArray& options = *ComponentList;
  a(100, POLYMER, options("POLYMER").v());
  a(101, SEGMENTS, options("SEGMENTS").v());
  for (KX_StringSetIter s(SEGMENTS.v()); s.Next();) a(102, (*PS)(s.v()), 181.8);
  // D10: polymer attribute holdups, and the polymer switch of the nodes'
  // property submodels.
  if (!Is(POLYMERPROP, "Yes")) return;
  const KX_SpecType attributes = active() ? KX_RATEINITIAL : KX_FREE;
  const int first = active() ? 103 : 106;
  for (KX_IntegerSetIter i(nodes); i.Next();) a(first, (*MZMOM_)(i.v()).SPEC(), attributes);
  for (KX_IntegerSetIter i(nodes); i.Next();) a(first + 1, (*MSMOM_)(i.v()).SPEC(), attributes);
  for (KX_IntegerSetIter i(nodes); i.Next();)
    for (KX_StringSetIter s(SEGMENTS.v()); s.Next();) a(first + 2, (*MSEG_)(i.v(), s.v()).SPEC(), attributes);
  auto polymer = [&](int statement, auto& array) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      a(statement, array(i.v()).POLY.POLYMER_SWITCH, "yes");
      a(statement + 1, array(i.v()).POLY.SEGMENT_SET, SEGMENTS.v());
    }
  };
  if (Is(*VALIDPHASES, "Liquid-Only"))
    polymer(109, *PLIQ_);
  else if (Is(*VALIDPHASES, "Liquid-FreeWater"))
    polymer(111, *PLIQW_);
  else if (Is(*VALIDPHASES, "Vapor-Liquid"))
    polymer(113, *PFLASH2_);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-FreeWater"))
    polymer(115, *PFLASH2W_);
  else if (Is(*VALIDPHASES, "Vapor-Liquid-Liquid"))
    polymer(117, *PFLASH3_);
}

// The walk of the 46 groups; a pipe whose NPTS is refused sends nothing.
void KX_PIPE_INT2::Equations(EqnSink& s) {
  if (pipe_int2::CheckedElements(*this, s.val(*NPTS)) < 0) return;
  pipe_int2::Walk w(*this, s);
  pipe_int2::Geometry(w);
  pipe_int2::EnergyAndMomentum(w);
  pipe_int2::MomentumTerms(w);
  pipe_int2::PhaseSplit(w);
  pipe_int2::Transport(w);
  pipe_int2::Polymer(w);
}

// ---- the current values of the sums the trees send

namespace {

const KX_SetValue& ComponentNames(KX_PIPE_INT2& p) { return static_cast<KX_STRINGSET&>(*p.ComponentList).v(); }

}  // namespace

double KX_PIPE_INT2::Sigma155883984(KX_IntegerSetIter& i) {
  return pipe_int2::FractionSum(*this, ComponentNames(*this), i.v()).Eval();
}
double KX_PIPE_INT2::Sigma155885296(KX_IntegerSetIter& i) {
  return pipe_int2::HoldupSum(*this, ComponentNames(*this), i.v()).Eval();
}
// Twice each, one for either liquid form of the parachor relation.
double KX_PIPE_INT2::Sigma155955120(KX_IntegerSetIter& i, KX_StringSetIter&) {
  return pipe_int2::SegmentSums(*this, SEGMENTS.v(), i.v(), true).Eval();
}
double KX_PIPE_INT2::Sigma155955640(KX_IntegerSetIter& i, KX_StringSetIter&) {
  return pipe_int2::SegmentSums(*this, SEGMENTS.v(), i.v(), false).Eval();
}
double KX_PIPE_INT2::Sigma155956920(KX_IntegerSetIter& i, KX_StringSetIter&) {
  return pipe_int2::SegmentSums(*this, SEGMENTS.v(), i.v(), true).Eval();
}
double KX_PIPE_INT2::Sigma155957560(KX_IntegerSetIter& i, KX_StringSetIter&) {
  return pipe_int2::SegmentSums(*this, SEGMENTS.v(), i.v(), false).Eval();
}
// The pressure-drop totals: nodes 0 .. NPTS - 1 (both ends forward, and
// without reverse flow), 0 .. NPTS, 1 .. NPTS - 1 and 1 .. NPTS; NPTS - 1
// computed exactly at the lowest NPTS a user may set too.
namespace {
long long LastInteriorNode(KX_PIPE_INT2& pipe) { return static_cast<long long>((*pipe.NPTS).v()) - 1; }
}  // namespace
double KX_PIPE_INT2::Sigma156017672() { return pipe_int2::DropTotal(DP_ELV_, 0, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156017768() { return pipe_int2::DropTotal(DP_ACC_, 0, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156017992() { return pipe_int2::DropTotal(DP_FR_, 0, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156018056() { return pipe_int2::DropTotal(DP_ACC_, 0, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156018184() { return pipe_int2::DropTotal(DP_FR_, 0, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156018792() { return pipe_int2::DropTotal(DP_ELV_, 0, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156019048() { return pipe_int2::DropTotal(DP_FR_, 1, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156019368() { return pipe_int2::DropTotal(DP_ELV_, 1, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156019400() { return pipe_int2::DropTotal(DP_ACC_, 1, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156019560() { return pipe_int2::DropTotal(DP_ACC_, 1, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156020136() { return pipe_int2::DropTotal(DP_ELV_, 0, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156020168() { return pipe_int2::DropTotal(DP_ELV_, 1, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156020264() { return pipe_int2::DropTotal(DP_ACC_, 0, LastInteriorNode(*this)).Eval(); }
double KX_PIPE_INT2::Sigma156020328() { return pipe_int2::DropTotal(DP_FR_, 1, (*NPTS).v()).Eval(); }
double KX_PIPE_INT2::Sigma156020968() { return pipe_int2::DropTotal(DP_FR_, 0, LastInteriorNode(*this)).Eval(); }
