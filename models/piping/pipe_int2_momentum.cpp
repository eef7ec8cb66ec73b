// Groups 21 to 29 of the distributed pipe: element pressure drops, mixture
// momentum, mass flows and liquid volumetric fractions, roughness, the
// momentum-term procedure, the friction, elevation and acceleration
// pressure drops and their totals, the erosion velocity, and the end
// pressures with the sonic limit. Pressures in bar, velocities in m/s.
#include "frame/size_arithmetic.h"
#include "models/piping/pipe_int2_walk.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"

namespace kx {
namespace pipe_int2 {

namespace {

using Args = KX_DynamicProcExtensions;

// Groups 21 and 22: an element's pressure drop to its downstream node, and
// its momentum (kg m/s) from its holdups.
void DropsAndMomentum(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& P = *p.P_;
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    auto& drop = (*p.P_DROP_)(k);
    if (!w.DirectedReads(k, 1)) continue;
    w.Directed(
        21, "KX_If63", k, [&] { s.Eq(21, "KX_Eqn109", drop + (P(k + 1) - P(k))); },
        [&] { s.Eq(21, "KX_Eqn110", drop + (P(k) - P(k - 1))); },
        [&] { s.Eq(21, "KX_Eqn111", drop + (P(k + 1) - P(k))); });
  }
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    if (w.OnePhase())
      s.Eq(22, "KX_Eqn112", (*p.MOM_)(k)-0.001 * ((*p.M_)(k) * (*p.MW_)(k) * (*p.VEL_)(k)));
    else
      s.Eq(22, "KX_Eqn113",
           (*p.MOM_)(k)-0.001 *
               ((*p.ML_)(k) * (*p.MWL_)(k) * (*p.VELL_)(k) + (*p.MV_)(k) * (*p.MWV_)(k) * (*p.VELV_)(k)));
  }
}

// Groups 23 to 25: mass flows, the liquid volumetric flow fraction, the
// relative roughness and the momentum-term procedure of every node.
void FlowsAndFriction(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const bool hom = w.OnePhase();
  if (hom) {
    for (KX_IntegerSetIter i(w.nodes); i.Next();)
      s.Eq(23, "KX_Eqn114", (*p.FM_)(i.v()) - (*p.F_)(i.v()) * (*p.MW_)(i.v()));
    if (w.Phases("Vapor-Only")) {
      for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(23, "KX_Eqn115", +Ex((*p.LAMBDA)(i.v())));
    } else if (w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater")) {
      for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(23, "KX_Eqn116", Ex(-1.0) + (*p.LAMBDA)(i.v()));
    } else {
      for (KX_IntegerSetIter i(w.nodes); i.Next();) {
        const int k = i.v();
        s.Eq(23, "KX_Eqn117", (*p.LAMBDA)(k) - (*p.LF_)(k) * (*p.RHO_)(k) / (*p.RHOL_)(k));
      }
    }
  } else {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      s.Eq(23, "KX_Eqn118", (*p.FM_)(k) - ((*p.FL_)(k) * (*p.MWL_)(k) + (*p.FV_)(k) * (*p.MWV_)(k)));
    }
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      auto liquid = [&] { return Abs((*p.FL_)(k)) / (*p.RHOL_)(k); };
      s.Eq(23, "KX_Eqn119", (*p.LAMBDA)(k)-liquid() / (liquid() + Abs((*p.FV_)(k)) / (*p.RHOV_)(k) + *p.EPS));
    }
  }
  for (KX_IntegerSetIter i(w.nodes); i.Next();)
    s.Eq(24, "KX_Eqn120", (*p.RELRUF_)(i.v()) - *p.RUFF / (*p.DIAM_)(i.v()));
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    Procedure<KXProc_PPIPMOM>(s, KX_PIPE_INT2::CallSite(hom ? "KX_Eqn121" : "KX_Eqn122"), [&](Args& a) {
      for (KX_VarParam* input : std::initializer_list<KX_VarParam*>{
               &(*p.DIAM_)(k), &p.DXL, &*p.EFF, &*p.ANGLE, &(*p.RELRUF_)(k), &(*p.VEL_)(k), &(*p.FM_)(k),
               &(*p.XDOT_)(k), &(*p.P_)(k), &(*p.LAMBDA)(k), &(*p.RHOML_)(k), &(*p.RHOMV_)(k), &(*p.SIGMA1_)(k),
               &(*p.VISL_)(k), &(*p.VISG_)(k), &*p.HLDTYP, &*p.FRICTYP, &(*p.ML_FAC1_)(k), &(*p.DP_CONST_)(k)})
        a.Argument(*input);
    });
    if (!hom)
      Procedure<KXProc_PCOPY1>(s, KX_PIPE_INT2::CallSite("KX_Eqn123"), [&](Args& a) {
        a.Argument((*p.DP_CONST_)(k));
        a.Argument((*p.DP_CONST_TORN_)(k));
      });
  }
}

// Group 26: the nodes' friction, elevation and acceleration pressure drops.
// Without flow reversal the outlet node carries no drop of its own.
void NodeDrops(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const bool hom = w.OnePhase();
  const bool reverse = w.Reverse();
  const int n = w.n;
  {
    const char* labels[2][2][2] = {{{"KX_Eqn136", "KX_Eqn137"}, {"KX_Eqn134", "KX_Eqn135"}},
                                   {{"KX_Eqn126", "KX_Eqn127"}, {"KX_Eqn124", "KX_Eqn125"}}};
    const char* const* names = labels[hom][reverse];
    for (KX_IntegerSetIter i(0, reverse ? n : n - 1); i.Next();) {
      const int k = i.v();
      auto& vel = (*p.VEL_)(k);
      s.Eq(26, names[0], (*p.DP_FR_)(k) - (*p.DP_CONST_)(k)*vel * (Abs(vel) + *p.EPS));
      s.Eq(26, names[1], (*p.DP_ELV_)(k) - (*p.RHOM_)(k) * *p.UEC1 * (p.DX * Sin(*p.ANGLE)) / *p.UCF3);
    }
  }
  // Momentum flow per area (kg m/s2 per m2, in bar).
  auto perArea = [&](Ex flows, int k) { return flows / ((*p.AREA_)(k) * *p.UCF3 * *p.UCF1); };
  auto mixture = [&](int k) { return (*p.F_)(k) * (*p.MW_)(k) * (*p.VEL_)(k); };
  auto inlet = [&](const char* label) {
    s.Eq(26, label,
         (*p.DP_ACC_)(0) +
             perArea(((*p.F_)(0) + *p.EPS) * ((*p.MW_)(0) * (*p.VEL_)(0) - (*p.MW_)(1) * (*p.VEL_)(1)), 0));
  };
  auto mixed = [&](const char* label, int k, int lo) {
    s.Eq(26, label, (*p.DP_ACC_)(k)-perArea(mixture(lo + 1) - mixture(lo), k));
  };
  auto phase = [&](auto& flow, auto& mw, auto& vel, int k) { return flow(k) * mw(k) * vel(k); };
  auto separated = [&](const char* label, int k, int lo) {
    auto L = [&](int at) { return phase(*p.FL_, *p.MWL_, *p.VELL_, at); };
    auto V = [&](int at) { return phase(*p.FV_, *p.MWV_, *p.VELV_, at); };
    s.Eq(26, label, (*p.DP_ACC_)(k)-perArea(V(lo + 1) - (L(lo) - L(lo + 1) + V(lo)), k));
  };
  auto interior = [&](const char* label, int k, int lo) { hom ? mixed(label, k, lo) : separated(label, k, lo); };
  if (reverse) {
    inlet(hom ? "KX_Eqn128" : "KX_Eqn138");
    mixed(hom ? "KX_Eqn129" : "KX_Eqn139", n, n - 1);
    for (KX_IntegerSetIter i(w.points); i.Next();) {
      const int k = i.v();
      if (!w.Next(k, -1) || !w.Next(k, 1)) continue;
      s.If(
          26, hom ? "KX_If72" : "KX_If75", w.Forward(k), [&] { interior(hom ? "KX_Eqn130" : "KX_Eqn140", k, k - 1); },
          [&] { interior(hom ? "KX_Eqn131" : "KX_Eqn141", k, k); });
    }
  } else {
    inlet(hom ? "KX_Eqn132" : "KX_Eqn142");
    for (KX_IntegerSetIter i(w.points); i.Next();)
      if (w.Next(i.v(), -1)) interior(hom ? "KX_Eqn133" : "KX_Eqn143", i.v(), i.v() - 1);
  }
}
}  // namespace

// The total of one of the nodes' pressure drops over the nodes lo .. hi.
Ex DropTotal(KX_ARRAY_I<KX_PRESS_DIFF>& drops, long long lo, long long hi) {
  return Sum<KX_IntegerSetIter>(IntegerRange(lo, hi), [&](KX_IntegerSetIter& j) { return Ex((*drops)(j.v())); });
}

namespace {

// Group 27: the pipe's acceleration, friction and elevation totals over the
// nodes whose drops lie inside the pipe: node 0 only while the inlet flows
// forward, node NPTS only while the outlet flows backward.
void Totals(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const int n = w.n;
  auto totals = [&](int first, int lo, int hi) {
    const char* labels[] = {"KX_Eqn144", "KX_Eqn145", "KX_Eqn146", "KX_Eqn147", "KX_Eqn148",
                            "KX_Eqn149", "KX_Eqn150", "KX_Eqn151", "KX_Eqn152", "KX_Eqn153",
                            "KX_Eqn154", "KX_Eqn155", "KX_Eqn156", "KX_Eqn157", "KX_Eqn158"};
    const int at = first - 144;
    s.Eq(27, labels[at], p.DPACC - DropTotal(p.DP_ACC_, lo, hi));
    s.Eq(27, labels[at + 1], p.DPFRC - DropTotal(p.DP_FR_, lo, hi));
    s.Eq(27, labels[at + 2], p.DPELV - DropTotal(p.DP_ELV_, lo, hi));
  };
  if (!w.Reverse()) {
    totals(156, 0, n - 1);
    return;
  }
  s.If(
      27, "KX_If77", w.Forward(0),
      [&] {
        s.If(
            27, "KX_If78", w.Forward(n), [&] { totals(144, 0, n - 1); }, [&] { totals(147, 0, n); });
      },
      [&] {
        s.If(
            27, "KX_If79", w.Forward(n), [&] { totals(150, 1, n - 1); }, [&] { totals(153, 1, n); });
      });
}

// The sonic velocity at node k from its enthalpy, pressure, composition and
// molar weight.
void Sonic(Walk& w, const char* label, int k, KX_VarParam& result) {
  KX_PIPE_INT2& p = w.p;
  Procedure<KXProc_PPSONICH>(
      w.s, KX_PIPE_INT2::CallSite(label),
      [&](Args& a) {
        a.Argument((*p.H_)(k));
        a.Argument((*p.P_)(k));
        a.Argument();
        a.SetDimensionSize(SetSize(w.components));
        for (KX_StringSetIter c(w.components); c.Next();) a.Element((*p.Z_)(k, c.v()));
        a.Argument((*p.MW_)(k));
        a.Argument(p.UOM);
        a.Argument(result);
      },
      &p.ComponentList);
}

// Groups 28 and 29: the erosion velocity, and the end pressures: with the
// balances on, an end pressure rises steeply once its velocity passes 0.99
// of the sonic velocity there.
void ErosionAndEnds(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const int n = w.n;
  for (KX_IntegerSetIter i(w.points); i.Next();)
    s.Eq(28, "KX_Eqn159", (*p.ERO_VEL_)(i.v()) * Sqrt((*p.RHOM_)(i.v())) - *p.CERO_VEL);
  auto choked = [&](KX_VarParam& fraction) { return Ex(100) * ((Ex(-0.99) + Max(fraction, 0.99)) * *p.P_MAX); };
  auto& P = *p.P_;
  if (w.Reverse()) {
    if (w.Active()) {
      Sonic(w, "KX_Eqn160", 0, p.SONIC_VEL_IN);
      Sonic(w, "KX_Eqn161", n, p.SONIC_VEL_OUT);
      s.Eq(29, "KX_Eqn162", p.VELFRACIN + (*p.VEL_)(0) / p.SONIC_VEL_IN);
      s.Eq(29, "KX_Eqn163", p.VELFRACOUT - (*p.VEL_)(n) / p.SONIC_VEL_OUT);
      s.Eq(29, "KX_Eqn164", P(n) - (p.OUT_P_P + choked(p.VELFRACOUT)));
      s.Eq(29, "KX_Eqn165", P(0) + (p.DPIN - (p.IN_F_P + choked(p.VELFRACIN))));
    } else {
      s.Eq(29, "KX_Eqn166", P(n) - p.OUT_P_P);
      s.Eq(29, "KX_Eqn167", P(0) + (p.DPIN - p.IN_F_P));
    }
    return;
  }
  if (w.Active()) {
    if (s.Is(p.POLYMERPROP, "No")) Sonic(w, "KX_Eqn168", n, p.SONIC_VEL_OUT);
    s.Eq(29, "KX_Eqn169", p.VELFRACOUT - (*p.VEL_)(n) / p.SONIC_VEL_OUT);
    s.Eq(29, "KX_Eqn170", P(n) - (p.OUT_P_P + choked(p.VELFRACOUT)));
  } else {
    s.Eq(29, "KX_Eqn171", P(n) - p.OUT_P_P);
  }
  s.Eq(29, "KX_Eqn172", P(0) + (p.DPIN - p.IN_F_P));
}

}  // namespace

void MomentumTerms(Walk& w) {
  DropsAndMomentum(w);
  FlowsAndFriction(w);
  NodeDrops(w);
  Totals(w);
  ErosionAndEnds(w);
}

}  // namespace pipe_int2
}  // namespace kx
