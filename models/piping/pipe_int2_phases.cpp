// Groups 30 to 32 of the distributed pipe: the liquid volume fraction, the
// phase flows and velocities (homogeneous, or separated with a slip ratio),
// and the links of every node to its property submodel.
#include <string>
#include <vector>

#include "models/piping/pipe_int2_walk.h"

namespace kx {
namespace pipe_int2 {

namespace {

// "KX_Eqn" and the number, for the links whose labels run in step.
const char* LinkLabel(int number) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (int k = 0; k <= 271; ++k) all.push_back("KX_Eqn" + std::to_string(k));
    return all;
  }();
  return labels.at(static_cast<std::size_t>(number)).c_str();
}

// Groups 30 and 31.
void FractionsAndFlows(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& LFVOL = *p.LFVOL_;
  auto& VF = *p.VF_;
  if (w.Phases("Vapor-Only")) {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(30, "KX_Eqn173", +Ex(LFVOL(i.v())));
    for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(30, "KX_Eqn174", Ex(-1.0) + VF(i.v()));
  } else if (w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater")) {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(30, "KX_Eqn175", Ex(-1.0) + LFVOL(i.v()));
    for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(30, "KX_Eqn176", +Ex(VF(i.v())));
  } else {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      s.Eq(30, "KX_Eqn177", LFVOL(k) * (*p.RHOL_)(k) - (*p.LF_)(k) * (*p.RHO_)(k));
    }
  }
  auto& F = *p.F_;
  auto& FL = *p.FL_;
  auto& FV = *p.FV_;
  auto& AREA = *p.AREA_;
  if (w.OnePhase()) {
    for (KX_IntegerSetIter i(w.nodes); i.Next();) {
      const int k = i.v();
      if (w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater"))
        s.Eq(31, "KX_Eqn178", +Ex((*p.XDOT_)(k)));
      else
        s.Eq(31, "KX_Eqn179", (*p.XDOT_)(k)-VF(k) * (*p.MWV_)(k) / (*p.MW_)(k));
      // The molar flow (per hour) is velocity * area * molar density.
      s.Eq(31, "KX_Eqn180", F(k) / *p.UCF1 - (*p.VEL_)(k)*AREA(k) * (*p.RHO_)(k));
      if (s.Is(*p.VALIDPHASES, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) {
        s.Eq(31, "KX_Eqn181", FL(k) - (*p.LF_)(k)*F(k));
        s.Eq(31, "KX_Eqn182", FV(k) - VF(k) * F(k));
        s.Eq(31, "KX_Eqn183", (*p.VELL_)(k) - (*p.VEL_)(k));
        s.Eq(31, "KX_Eqn184", (*p.VELV_)(k) - (*p.VEL_)(k));
      }
    }
    return;
  }
  // Separated flow: the phases move at their own velocities, the vapour at
  // SLIP_ times the liquid's. Near a vanishing phase each phase flow blends
  // linearly into its homogeneous value, so that both branches agree at the
  // switch.
  const double K = 1 / 1.0e-05;
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    auto& VELL = (*p.VELL_)(k);
    auto& VELV = (*p.VELV_)(k);
    s.Eq(31, "KX_Eqn185", (*p.XDOT_)(k)-Abs(FV(k)) * (*p.MWV_)(k) / (Abs((*p.FM_)(k)) + *p.EPS));
    s.Eq(31, "KX_Eqn186", VELV - (*p.SLIP_)(k)*VELL);
    s.Eq(31, "KX_Eqn187", (*p.VEL_)(k) - (VELL * LFVOL(k) + VELV * (Ex(1) - LFVOL(k))));
    s.Eq(31, "KX_Eqn188", F(k) - (FV(k) + FL(k)));
    s.If(
        31, "KX_If90", Lt(LFVOL(k), 1.0e-05),
        [&] {
          s.Eq(31, "KX_Eqn189",
               FL(k) - (K * ((1.0e-05 - Ex(LFVOL(k))) * F(k) * (*p.LF_)(k)) +
                        K * (LFVOL(k) * *p.UCF1 * (VELL * AREA(k) * ((*p.RHOL_)(k)*LFVOL(k))))));
        },
        [&] { s.Eq(31, "KX_Eqn190", FL(k) - *p.UCF1 * VELL * (AREA(k) * (*p.RHOL_)(k)*LFVOL(k))); });
    s.If(
        31, "KX_If91", Gt(LFVOL(k), 0.99999),
        [&] {
          s.Eq(31, "KX_Eqn191",
               FV(k) - (K * ((-0.99999 + Ex(LFVOL(k))) * F(k) * VF(k)) +
                        K * ((Ex(1) - LFVOL(k)) * *p.UCF1 * (VELV * AREA(k) * ((*p.RHOV_)(k) * (Ex(1) - LFVOL(k)))))));
        },
        [&] { s.Eq(31, "KX_Eqn192", FV(k) - *p.UCF1 * VELV * (AREA(k) * (*p.RHOV_)(k) * (Ex(1) - LFVOL(k)))); });
    s.Eq(31, "KX_Eqn193", (*p.SLIP_)(k)-Max(Ex(0), Ex(1) + Ex(10000) * ((*p.ML_FAC1_)(k)-LFVOL(k))));
  }
}

// One family of group 32: per node, the scalar links (the submodel's member
// first), then each composition link over the components.
struct Links {
  Walk& w;
  int label;
  int k;
  void operator()(KX_VarParam& member, KX_VarParam& own) { w.s.Eq(32, LinkLabel(label++), member - own); }
  template <class Fractions>
  void operator()(Fractions& member, KX_ARRAY_IS<KX_MOLEFRACTION>& own) {
    for (KX_StringSetIter c(w.components); c.Next();) w.s.Eq(32, LinkLabel(label), member(c.v()) - (*own)(k, c.v()));
    ++label;
  }
};

// The three-phase families (PFLASH3_ and PFLASH2W_ offer the same members).
void ThreePhaseLinks(Walk& w, KX_PROPS_FLASH2W& e, int first, int k) {
  KX_PIPE_INT2& p = w.p;
  Links link{w, first, k};
  link(e.T, (*p.T_)(k));
  link(e.P, (*p.P_)(k));
  link(e.LF1, (*p.LF1_)(k));
  link(e.LF2, (*p.LF2_)(k));
  link(e.VF, (*p.VF_)(k));
  link(e.H, (*p.H_)(k));
  link(e.HL1, (*p.HL1_)(k));
  link(e.HL2, (*p.HL2_)(k));
  link(e.HV, (*p.HV_)(k));
  link(e.RHOL1, (*p.RHOL1_)(k));
  link(e.RHOL2, (*p.RHOL2_)(k));
  link(e.RHOV, (*p.RHOV_)(k));
  link(e.MWL1, (*p.MWL1_)(k));
  link(e.MWL2, (*p.MWL2_)(k));
  link(e.MWV, (*p.MWV_)(k));
  link(e.Z, p.Z_);
  link(e.X1, p.X1_);
  link(e.X2, p.X2_);
  link(e.Y, p.Y_);
}

// Group 32: the node's state is its property submodel's.
void PropertyLinks(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    if (w.Phases("Vapor-Only")) {
      KX_PROPS_VAPOR& e = (*p.PVAP_)(k);
      Links link{w, 194, k};
      link(e.T, (*p.T_)(k));
      link(e.P, (*p.P_)(k));
      link(e.HV, (*p.H_)(k));
      link(e.RHOV, (*p.RHOV_)(k));
      link(e.MW, (*p.MWV_)(k));
      link(e.Y, p.Z_);
    } else if (w.Phases("Liquid-Only")) {
      KX_PROPS_LIQUID& e = (*p.PLIQ_)(k);
      Links link{w, 200, k};
      link(e.T, (*p.T_)(k));
      link(e.P, (*p.P_)(k));
      link(e.HL, (*p.H_)(k));
      link(e.RHOL, (*p.RHOL_)(k));
      link(e.MW, (*p.MWL_)(k));
      link(e.X, p.Z_);
    } else if (w.Phases("Liquid-FreeWater")) {
      KX_PROPS_LWE& e = (*p.PLIQW_)(k);
      Links link{w, 206, k};
      link(e.T, (*p.T_)(k));
      link(e.P, (*p.P_)(k));
      link(e.HL1, (*p.HL1_)(k));
      link(e.HL2, (*p.HL2_)(k));
      link(e.H, (*p.H_)(k));
      link(e.LF1, (*p.LF1_)(k));
      link(e.LF2, (*p.LF2_)(k));
      link(e.RHOL1, (*p.RHOL1_)(k));
      link(e.RHOL2, (*p.RHOL2_)(k));
      link(e.MWL1, (*p.MWL1_)(k));
      link(e.MWL2, (*p.MWL2_)(k));
      link(e.Z, p.Z_);  // the overall composition the submodel splits
      link(e.X1, p.X1_);
      link(e.X2, p.X2_);
    } else if (w.Phases("Vapor-Liquid")) {
      KX_PROPS_FLASH2& e = (*p.PFLASH2_)(k);
      Links link{w, 220, k};
      link(e.T, (*p.T_)(k));
      link(e.P, (*p.P_)(k));
      link(e.LF, (*p.LF_)(k));
      link(e.VF, (*p.VF_)(k));
      link(e.H, (*p.H_)(k));
      link(e.HL, (*p.HL_)(k));
      link(e.HV, (*p.HV_)(k));
      link(e.RHOL, (*p.RHOL_)(k));
      link(e.RHOV, (*p.RHOV_)(k));
      link(e.MWL, (*p.MWL_)(k));
      link(e.MWV, (*p.MWV_)(k));
      link(e.Z, p.Z_);
      link(e.X, p.X_);
      link(e.Y, p.Y_);
    } else if (w.Phases("Vapor-Liquid-Liquid")) {
      ThreePhaseLinks(w, (*p.PFLASH3_)(k), 234, k);
    } else if (w.Phases("Vapor-Liquid-FreeWater")) {
      ThreePhaseLinks(w, (*p.PFLASH2W_)(k), 253, k);
    }
  }
}

}  // namespace

void PhaseSplit(Walk& w) {
  FractionsAndFlows(w);
  PropertyLinks(w);
}

}  // namespace pipe_int2
}  // namespace kx
