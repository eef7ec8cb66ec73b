// Groups 16 to 20 of the distributed pipe: the energy balances, the energy
// holdups, the pipe wall, the heat flow into the fluid and the momentum
// balances. Energies in GJ, duties in GJ/h, momentum in kg m/s.
#include "models/piping/pipe_int2_walk.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

namespace kx {
namespace pipe_int2 {

namespace {

// Group 16: dE/dt (per hour) = enthalpy flow in - enthalpy flow out + Q.
void EnergyBalances(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& F = *p.F_;
  auto& FV = *p.FV_;
  auto& FL = *p.FL_;
  auto& H = *p.H_;
  auto& HV = *p.HV_;
  auto& HL = *p.HL_;
  auto& Q = *p.Q_;
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    if (!w.Active()) {
      if (w.Initialize("Stage2") && w.Next(k, -1)) s.Eq(16, "KX_Eqn81", -(H(k - 1) - H(k) + Q(k) / (F(k) + *p.EPS)));
      continue;
    }
    if (!w.DirectedReads(k, -1)) continue;
    const Ex held = w.PerHour((*p.E_)(k).DERIVATIVE());
    auto f = [&](KX_VarParam& flow) { return Ex(flow) + *p.EPS; };
    if (w.OnePhase())
      w.Directed(
          16, "KX_If35", k, [&] { s.Eq(16, "Energy_bal_hom_fwd", held - (F(k - 1) * H(k - 1) - F(k) * H(k) + Q(k))); },
          [&] { s.Eq(16, "Energy_bal_hom_rev", held - (F(k) * H(k) - F(k + 1) * H(k + 1) + Q(k))); },
          [&] { s.Eq(16, "Energy_bal_hom", held - (f(F(k - 1)) * H(k - 1) - f(F(k)) * H(k) + Q(k))); });
    else
      w.Directed(
          16, "KX_If37", k,
          [&] {
            s.Eq(16, "Energy_bal_2p_fwd",
                 held - (FV(k - 1) * HV(k - 1) - FV(k) * HV(k) + FL(k - 1) * HL(k - 1) - FL(k) * HL(k) + Q(k)));
          },
          [&] {
            s.Eq(16, "Energy_bal_2p_rev",
                 held - (FV(k) * HV(k) - FV(k + 1) * HV(k + 1) + FL(k) * HL(k) - FL(k + 1) * HL(k + 1) + Q(k)));
          },
          [&] {
            s.Eq(16, "Energy_bal_2p",
                 held - (f(FV(k - 1)) * HV(k - 1) - f(FV(k)) * HV(k) + f(FL(k - 1)) * HL(k - 1) - f(FL(k)) * HL(k) +
                         Q(k)));
          });
  }
}

// The ambient temperature at node i, linear from TAMB_IN at node 0 to
// TAMB_OUT at node NPTS.
Ex Ambient(Walk& w, const KX_IntegerSetIter& i) {
  KX_PIPE_INT2& p = w.p;
  return Ex(*p.TAMB_IN) + Ex::Index(i) / *p.NPTS * (*p.TAMB_OUT - *p.TAMB_IN);
}
// Heat through the wall of node k's length DX (GJ/h): UCF6 * coefficient *
// (pi D DX (hot - cold)), the coefficient in W/m2/K.
Ex Transfer(Walk& w, KX_VarParam& coefficient, int k, Ex difference) {
  KX_PIPE_INT2& p = w.p;
  return *p.UCF6 * coefficient * (*p.PI * (*p.DIAM_)(k) * (p.DX * std::move(difference)));
}

// Groups 17 to 19: the energy holdup (with the wall's heat at the fluid's
// temperature unless the wall has a balance of its own), the wall balance
// with its exchange with the environment, and the heat flow into the fluid.
void HoldupWallAndDuty(Walk& w) {
  using Args = KX_DynamicProcExtensions;
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& T = *p.T_;
  auto& TWALL = *p.TWALL_;
  auto wallHolds = [&] { return s.Is(*p.HTOPT, "Thermal") && s.Is(*p.HTSPEC, "Yes"); };
  // The wall's mass per interior node.
  auto wallShare = [&] { return *p.EQUIPMASS / (Ex(-1) + *p.NPTS); };
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    auto internal = [&] { return (*p.E_)(k) + (*p.UCF13 * (*p.P_)(k) * (*p.V_)(k) - (*p.M_)(k) * (*p.H_)(k)); };
    if (s.Is(*p.EQHEATCAP, "No"))
      s.Eq(17, "KX_Eqn82", internal());
    else if (wallHolds())
      s.Eq(17, "KX_Eqn83", internal());
    else
      s.Eq(17, "KX_Eqn84",
           (*p.E_)(k) - ((*p.M_)(k) * (*p.H_)(k) - *p.UCF13 * (*p.P_)(k) * (*p.V_)(k) +
                         wallShare() * *p.EQUIPCP * T(k) / *p.UCF18));
  }
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    if (s.Is(*p.EQHEATCAP, "Yes") && wallHolds()) {
      s.Eq(18, "KX_Eqn85",
           w.PerHour(TWALL(k).DERIVATIVE()) * *p.EQUIPMASS / (Ex(-1) + *p.NPTS) * *p.EQUIPCP / *p.UCF18 +
               (Transfer(w, *p.UWALL, k, TWALL(k) - T(k)) - (*p.QENV_)(k)));
      s.Eq(18, "KX_Eqn86", (*p.QENV_)(k)-Transfer(w, *p.UENV, k, Ambient(w, i) - TWALL(k)));
    } else {
      s.Eq(18, "KX_Eqn87", +Ex((*p.QENV_)(k)));
    }
  }
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    auto& QR = (*p.QR_)(k);
    auto flux = [&] { return *p.UCF6 * *p.QAD / *p.UCF15 * p.DX; };
    if (s.Is(*p.HTOPT, "Adiabatic")) {
      s.Eq(19, "KX_Eqn88", +Ex(QR));
    } else if (s.Is(*p.HTOPT, "Thermal") && s.Is(*p.HTSPEC, "Yes") && s.Is(*p.HFLUX, "Yes")) {
      if (s.Is(*p.EQHEATCAP, "No"))
        s.Eq(19, "KX_Eqn89", QR - (Transfer(w, *p.U, k, Ambient(w, i) - T(k)) + flux()));
      else
        s.Eq(19, "KX_Eqn90", QR - (Transfer(w, *p.UWALL, k, TWALL(k) - T(k)) + flux()));
    } else if (wallHolds()) {
      if (s.Is(*p.EQHEATCAP, "No"))
        s.Eq(19, "KX_Eqn91", QR - Transfer(w, *p.U, k, Ambient(w, i) - T(k)));
      else
        s.Eq(19, "KX_Eqn92", QR - Transfer(w, *p.UWALL, k, TWALL(k) - T(k)));
    } else if (s.Is(*p.HTOPT, "Thermal") && s.Is(*p.HFLUX, "Yes")) {
      s.Eq(19, "KX_Eqn93", QR - flux());
    }
    Procedure<KXProc_PQSPEC>(s, KX_PIPE_INT2::CallSite("KX_Eqn94"), [&](Args& a) {
      a.Argument(QR);
      a.Argument(T(k));
      a.Argument(*p.T_MIN);
      a.Argument(*p.T_MAX);
      a.Argument(*p.DELTA_T);
      a.Argument((*p.Q_)(k));
    });
  }
}

// Group 20: dMOM/dt = momentum flow in - momentum flow out + pressure force
// - weight - friction (kg m/s2, the flows per hour turned to per second).
void MomentumBalances(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  enum Form { kForward, kReverse, kPlain };
  for (KX_IntegerSetIter i(w.points); i.Next();) {
    const int k = i.v();
    // One phase's convective term: flow * molar weight * velocity at the
    // lower node minus the same at the higher node, per second.
    auto convective = [&](auto& flow, auto& mw, auto& vel, Form form) {
      const int lo = form == kReverse ? k : k - 1;
      auto f = [&](int at) { return form == kPlain ? Ex(flow(at)) + *p.EPS : Ex(flow(at)); };
      return (f(lo) * mw(lo) * vel(lo) - f(lo + 1) * mw(lo + 1) * vel(lo + 1)) / *p.UCF1;
    };
    auto R = [&](bool homogeneous, Form form) {
      Ex flows = homogeneous
                     ? convective(*p.F_, *p.MW_, *p.VEL_, form)
                     : convective(*p.FL_, *p.MWL_, *p.VELL_, form) + convective(*p.FV_, *p.MWV_, *p.VELV_, form);
      return 0.001 * (std::move(flows) +
                      (*p.AREA_)(k) * (*p.UCF3 * (*p.P_DROP_)(k) - (*p.RHOM_)(k) * *p.UEC1 * (p.DX * Sin(*p.ANGLE)) -
                                       *p.UCF3 * (*p.DP_FR_)(k)));
    };
    const bool hom = w.OnePhase();
    // The convective terms read the node before (the reverse form the node
    // after).
    if (!w.Active()) {
      if (w.Initialize("Stage2") && w.Next(k, -1))
        s.Eq(20, hom ? "Mom_balance_stage2_1" : "Mom_balance_stage2_2", -R(hom, kPlain));
      continue;
    }
    if (!w.DirectedReads(k, -1)) continue;
    const bool dynamic = s.Is(*p.MOMTYPE, "Dynamic");
    auto balance = [&](const char* label, Form form) {
      if (dynamic)
        s.Eq(20, label, Ex((*p.MOM_)(k).DERIVATIVE()) / *p.UCF1 * (Ex(3600) / p.TIMESCALER) - R(hom, form));
      else
        s.Eq(20, label, -R(hom, form));
    };
    static const char* const labels[2][2][3] = {{{"Mom_bal_sep_ss_fwd", "Mom_bal_sep_ss_rev", "Mom_bal_sep_ss"},
                                                 {"Mom_bal_sep_dyn_fwd", "Mom_bal_sep_dyn_rev", "Mom_bal_sep_dyn"}},
                                                {{"Mom_bal_hom_ss_fwd", "Mom_bal_hom_ss_rev", "Mom_bal_hom_ss"},
                                                 {"Mom_bal_hom_dyn_fwd", "Mom_bal_hom_dyn_rev", "Mom_bal_hom_dyn"}}};
    const char* const* names = labels[hom][dynamic];
    const char* ifLabel = dynamic ? (hom ? "KX_If52" : "KX_If54") : (hom ? "KX_If57" : "KX_If59");
    w.Directed(
        20, ifLabel, k, [&] { balance(names[kForward], kForward); }, [&] { balance(names[kReverse], kReverse); },
        [&] { balance(names[kPlain], kPlain); });
  }
}

}  // namespace

void EnergyAndMomentum(Walk& w) {
  EnergyBalances(w);
  HoldupWallAndDuty(w);
  MomentumBalances(w);
}

}  // namespace pipe_int2
}  // namespace kx
