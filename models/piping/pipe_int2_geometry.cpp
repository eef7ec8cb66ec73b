// Groups 1 to 15 of the distributed pipe: element geometry, the largest end
// flow, the total pressure drop, the inlet boundary in both flow directions,
// the first element's pressure drop, the staged-initialisation equations,
// the component balances, the closure of the compositions and the holdups
// and volumes by valid phases.
#include "models/piping/pipe_int2_walk.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

namespace kx {
namespace pipe_int2 {

namespace {

// Groups 1 to 8: element lengths, diameters, areas and volumes, the largest
// end flow and the pipe's total pressure drop.
void Elements(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  s.Eq(1, "KX_Eqn1", p.DX - *p.L / *p.NPTS);
  if (s.Is(*p.FITCALC, "No"))
    s.Eq(2, "KX_Eqn2", p.DXL - p.DX);
  else
    s.Eq(2, "KX_Eqn3", p.DXL - *p.L_EQV / *p.NPTS);
  // The diameter tapers linearly from DIAM at node 0 to DIAM_OUT at node NPTS.
  for (KX_IntegerSetIter i(w.nodes); i.Next();)
    s.Eq(3, "KX_Eqn4", (*p.DIAM_)(i.v()) - (Ex(*p.DIAM) + Ex::Index(i) * (p.DIAM_OUT - *p.DIAM) / *p.NPTS));
  s.Eq(4, "KX_Eqn5", (*p.AREA_)(0) - 0.25 * (*p.PI * Sqr(*p.DIAM)));
  s.Eq(5, "KX_Eqn6", (*p.AREA_)(w.n) - 0.25 * (*p.PI * Sqr(p.DIAM_OUT)));
  // An interior node's area interpolates the diameter over the NPTS - 1
  // interior steps (DIAM_ above takes NPTS steps); its volume shares the
  // pipe among the NPTS - 1 interior nodes.
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    s.Eq(6, "KX_Eqn7",
         (*p.AREA_)(k)-0.25 * (*p.PI * Sqr(Ex(*p.DIAM) + Ex::Index(i) * (p.DIAM_OUT - *p.DIAM) / (Ex(-1) + *p.NPTS))));
    s.Eq(6, "KX_Eqn8", (*p.DV_)(k) - (*p.AREA_)(k) * *p.L / (Ex(-1) + *p.NPTS));
  }
  if (w.Reverse()) s.Eq(7, "KX_Eqn9", p.F_MAX - Max((*p.F_)(0), (*p.F_)(w.n)));
  s.Eq(8, "KX_Eqn10", p.DPTOT + (p.DPIN + (p.OUT_P_P - p.IN_F_P)));
}

// Group 9: the inlet boundary. Under reverse flow the inlet's reverse values
// are the node-0 state and node 0 takes the inlet's values while the flow
// enters (else node 1's); otherwise the inlet flow is node 0's, kept within
// 0 and LARGE.
void Inlet(Walk& w) {
  using Args = KX_DynamicProcExtensions;
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const bool stage1 = w.Initialize("Stage1");
  auto& F = *p.F_;
  auto& MW = *p.MW_;
  auto& VEL = *p.VEL_;
  // The end's momentum drop over node 0 (kg m/s2 per area, in kbar units).
  auto endBalance = [&](Ex flows) {
    return -(0.001 *
             (flows / ((*p.AREA_)(0) * *p.UCF3 * *p.UCF1) + (*p.P_DROP_)(0) - (*p.DP_ELV_)(0) - (*p.DP_FR_)(0)));
  };
  if (w.Reverse()) {
    s.Eq(9, "KX_Eqn11", p.IN_F_F - F(0));
    if (w.OnePhase()) {
      for (KX_StringSetIter c(w.components); c.Next();) s.Eq(9, "KX_Eqn12", (*p.IN_F_ZREV)(c.v()) - (*p.Z_)(0, c.v()));
      s.Eq(9, "KX_Eqn13", p.IN_F_HREV - (*p.H_)(0));
    } else {
      for (KX_StringSetIter c(w.components); c.Next();)
        s.Eq(9, "KX_Eqn14",
             (*p.IN_F_ZREV)(c.v()) -
                 (Abs((*p.FV_)(0)) * (*p.Y_)(0, c.v()) + Abs((*p.FL_)(0)) * (*p.X_)(0, c.v())) / w.MixedFlowDivisor(0));
      s.Eq(9, "KX_Eqn15",
           p.IN_F_HREV - (Abs((*p.FV_)(0)) * (*p.HV_)(0) + Abs((*p.FL_)(0)) * (*p.HL_)(0)) / w.MixedFlowDivisor(0));
    }
    s.Eq(9, "KX_Eqn16", p.IN_F_TREV - (*p.T_)(0));
    s.If(
        9, "KX_If6", w.Forward(1),
        [&] {
          for (KX_StringSetIter c(w.components); c.Next();) s.Eq(9, "KX_Eqn17", (*p.Z_)(0, c.v()) - (*p.IN_F_Z)(c.v()));
          s.Eq(9, "KX_Eqn18", (*p.H_)(0) - p.IN_F_H);
          if (!stage1) s.Eq(9, "KX_Eqn19", endBalance(F(0) * MW(0) * VEL(0) - F(1) * MW(1) * VEL(1)));
        },
        [&] {
          for (KX_StringSetIter c(w.components); c.Next();) s.Eq(9, "KX_Eqn20", (*p.Z_)(0, c.v()) - (*p.Z_)(1, c.v()));
          s.Eq(9, "KX_Eqn21", (*p.H_)(1) - (*p.H_)(0) - (*p.Q_)(0) / (F(0) - *p.EPS));
          if (!stage1) s.Eq(9, "KX_Eqn22", (*p.FM_)(0) - (*p.FM_)(1));
        });
    return;
  }
  Procedure<KXProc_PLIMIT>(s, KX_PIPE_INT2::CallSite("KX_Eqn23"), [&](Args& a) {
    a.Argument(F(0));
    a.Argument(*p.ZERO);
    a.Argument(*p.LARGE);
    a.Argument(p.IN_F_F);
  });
  for (KX_StringSetIter c(w.components); c.Next();) s.Eq(9, "KX_Eqn24", (*p.Z_)(0, c.v()) - (*p.IN_F_Z)(c.v()));
  s.Eq(9, "KX_Eqn25", (*p.H_)(0) - p.IN_F_H);
  if (!stage1) s.Eq(9, "KX_Eqn26", endBalance((F(0) + *p.EPS) * (MW(0) * VEL(0) - MW(1) * VEL(1))));
}

// Groups 10 and 11: node 0's pressure drop, and the initialisation stages
// (uniform pressure and enthalpy in "Stage1", inlet composition and flow
// through every element).
void FirstDropAndStages(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  s.Eq(10, "KX_Eqn27", (*p.P_DROP_)(0) + ((*p.P_)(1) - (*p.P_)(0)));
  if (!(w.Initialize("Stage1") || w.Initialize("Stage2"))) return;
  s.Eq(11, "KX_Eqn28", p.OUT_P_F - p.IN_F_F);
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    if (w.Initialize("Stage1")) {
      s.Eq(11, "KX_Eqn29", (*p.P_)(k)-p.IN_F_P);
      s.Eq(11, "KX_Eqn30", (*p.H_)(k)-p.IN_F_H);
    }
    for (KX_StringSetIter c(w.components); c.Next();) s.Eq(11, "KX_Eqn31", (*p.Z_)(k, c.v()) - (*p.IN_F_Z)(c.v()));
    s.Eq(11, "KX_Eqn32", (*p.F_)(k)-p.IN_F_F);
  }
}

// Group 12: dMC/dt (per hour) = the flow in from the lower node minus the
// flow out to the higher; the reverse forms take both one node higher, the
// forms without direction add EPS to every flow.
void ComponentBalances(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& F = *p.F_;
  auto& FL = *p.FL_;
  auto& FV = *p.FV_;
  auto& Z = *p.Z_;
  auto& X = *p.X_;
  auto& Y = *p.Y_;
  const Ex eps(*p.EPS);
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    // Every balance is a direction IF on the node's neighbours.
    if (!w.DirectedReads(k, -1)) continue;
    for (KX_StringSetIter cc(w.components); cc.Next();) {
      if (!w.Active()) continue;
      const char* c = cc.v();
      const Ex held = w.PerHour((*p.MC_)(k, c).DERIVATIVE());
      if (w.OnePhase()) {
        w.Directed(
            12, "KX_If15", k, [&] { s.Eq(12, "Comp_bal_hom_fwd", held + (F(k) * Z(k, c) - F(k - 1) * Z(k - 1, c))); },
            [&] { s.Eq(12, "Comp_bal_hom_rev", held + (F(k + 1) * Z(k + 1, c) - F(k) * Z(k, c))); },
            [&] { s.Eq(12, "Comp_bal_hom", held + ((F(k) + *p.EPS) * Z(k, c) - (F(k - 1) + *p.EPS) * Z(k - 1, c))); });
      } else {
        w.Directed(
            12, "KX_If17", k,
            [&] {
              s.Eq(12, "Com_bal_2p_fwd",
                   held + (FL(k) * X(k, c) - (FV(k - 1) * Y(k - 1, c) - FV(k) * Y(k, c) + FL(k - 1) * X(k - 1, c))));
            },
            [&] {
              s.Eq(12, "Com_bal_2p_rev",
                   held + (FL(k + 1) * X(k + 1, c) - (FV(k) * Y(k, c) - FV(k + 1) * Y(k + 1, c) + FL(k) * X(k, c))));
            },
            [&] {
              s.Eq(12, "Com_bal_2p",
                   held +
                       ((FL(k) + *p.EPS) * X(k, c) - ((FV(k - 1) + *p.EPS) * Y(k - 1, c) - (FV(k) + *p.EPS) * Y(k, c) +
                                                      (FL(k - 1) + *p.EPS) * X(k - 1, c))));
            });
      }
    }
  }
}
}  // namespace

// The closing sums of group 13 at node k.
Ex FractionSum(KX_PIPE_INT2& p, const KX_SetValue& components, int k) {
  return Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) { return Ex((*p.Z_)(k, c.v())); });
}
Ex HoldupSum(KX_PIPE_INT2& p, const KX_SetValue& components, int k) {
  return Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) { return Ex((*p.MC_)(k, c.v())); });
}

namespace {

// Groups 13 to 15: closure, component holdups, and the phase holdups and
// volumes. A liquid fills its element: the outflow grows with the overfill
// of the element volume; a vapour-liquid element with vapour holds its
// volume through the pressure.
void Holdups(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    if (!w.Active()) continue;
    const int k = i.v();
    if (w.SinglePhaseCase())
      s.Eq(13, "KX_Eqn39", Ex(-1.0) + FractionSum(p, w.components, k));
    else
      s.Eq(13, "KX_Eqn40", (*p.M_)(k)-HoldupSum(p, w.components, k));
  }
  for (KX_IntegerSetIter i(w.points); i.Next();)
    for (KX_StringSetIter c(w.components); c.Next();)
      s.Eq(14, "KX_Eqn41", (*p.MC_)(i.v(), c.v()) - (*p.M_)(i.v()) * (*p.Z_)(i.v(), c.v()));
  auto& F = *p.F_;
  auto& V = *p.V_;
  auto& DV = *p.DV_;
  auto overfill = [&](int k, int scale) { return 1.0 + Ex(scale) * (V(k) - DV(k)) / DV(k); };
  // The outflow from the neighbour upstream: left out where a neighbour
  // lies beyond the integer range.
  auto liquidFlow = [&](int k, const char* ifLabel, const char* fwd, const char* rev, const char* plain) {
    if (!w.DirectedReads(k, -1)) return;
    w.Directed(
        15, ifLabel, k, [&] { s.Eq(15, fwd, F(k) - F(k - 1) * overfill(k, 1000)); },
        [&] { s.Eq(15, rev, F(k) - F(k + 1) * overfill(k, 1000)); },
        [&] { s.Eq(15, plain, F(k) - F(k - 1) * overfill(k, 1000)); });
  };
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    if (w.Phases("Vapor-Only")) {
      s.Eq(15, "KX_Eqn42", (*p.M_)(k) - (*p.RHOV_)(k)*V(k));
      s.Eq(15, "KX_Eqn43", V(k) - DV(k));
    } else if (w.Phases("Liquid-Only")) {
      s.Eq(15, "KX_Eqn44", (*p.M_)(k) - (*p.RHOL_)(k)*V(k));
      liquidFlow(k, "KX_If23", "KX_Eqn45", "KX_Eqn46", "KX_Eqn47");
    } else if (w.Phases("Liquid-FreeWater")) {
      s.Eq(15, "KX_Eqn48", (*p.ML1_)(k) - (*p.RHOL1_)(k) * (*p.VL1_)(k));
      s.Eq(15, "KX_Eqn49", (*p.ML2_)(k) - (*p.RHOL2_)(k) * (*p.VL2_)(k));
      s.Eq(15, "KX_Eqn50", (*p.ML1_)(k) - (*p.LF1_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn51", (*p.ML2_)(k) - (*p.LF2_)(k) * (*p.M_)(k));
      liquidFlow(k, "KX_If26", "KX_Eqn52", "KX_Eqn53", "KX_Eqn54");
      s.Eq(15, "KX_Eqn55", V(k) - ((*p.VL1_)(k) + (*p.VL2_)(k)));
    } else if (w.Phases("Vapor-Liquid")) {
      s.Eq(15, "KX_Eqn56", (*p.ML_)(k) - (*p.RHOL_)(k) * (*p.VL_)(k));
      s.Eq(15, "KX_Eqn57", (*p.MV_)(k) - (*p.RHOV_)(k) * (*p.VV_)(k));
      s.Eq(15, "KX_Eqn58", (*p.ML_)(k) - (*p.LF_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn59", (*p.MV_)(k) - (*p.VF_)(k) * (*p.M_)(k));
      auto& P = *p.P_;
      // The overfilled branch reads a neighbour's pressure.
      if (w.DirectedReads(k, 1))
        s.If(
            15, "KX_If28", Lt((*p.LF_)(k), 1.0), [&] { s.Eq(15, "KX_Eqn60", V(k) - DV(k)); },
            [&] {
              w.Directed(
                  15, "KX_If30", k, [&] { s.Eq(15, "KX_Eqn61", P(k) - P(k + 1) * overfill(k, 100)); },
                  [&] { s.Eq(15, "KX_Eqn62", P(k) - P(k - 1) * overfill(k, 100)); },
                  [&] { s.Eq(15, "KX_Eqn63", P(k) - P(k + 1) * overfill(k, 100)); });
            });
      s.Eq(15, "KX_Eqn64", V(k) - ((*p.VL_)(k) + (*p.VV_)(k)));
    } else if (w.Phases("Vapor-Liquid-Liquid") || w.Phases("Vapor-Liquid-FreeWater")) {
      s.Eq(15, "KX_Eqn65", (*p.ML_)(k) - (*p.RHOL_)(k) * (*p.VL_)(k));
      s.Eq(15, "KX_Eqn66", (*p.ML1_)(k) - (*p.RHOL1_)(k) * (*p.VL1_)(k));
      s.Eq(15, "KX_Eqn67", (*p.ML2_)(k) - (*p.RHOL2_)(k) * (*p.VL2_)(k));
      s.Eq(15, "KX_Eqn68", (*p.MV_)(k) - (*p.RHOV_)(k) * (*p.VV_)(k));
      s.Eq(15, "KX_Eqn69", (*p.ML_)(k) - (*p.LF_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn70", (*p.ML1_)(k) - (*p.LF1_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn71", (*p.ML2_)(k) - (*p.LF2_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn72", (*p.MV_)(k) - (*p.VF_)(k) * (*p.M_)(k));
      s.Eq(15, "KX_Eqn73", V(k) - DV(k));
      s.Eq(15, "KX_Eqn74", V(k) - ((*p.VL_)(k) + (*p.VV_)(k)));
    }
  }
}

}  // namespace

void Geometry(Walk& w) {
  Elements(w);
  Inlet(w);
  FirstDropAndStages(w);
  ComponentBalances(w);
  Holdups(w);
}

}  // namespace pipe_int2
}  // namespace kx
