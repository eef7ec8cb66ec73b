// Groups 33 to 45 of the distributed pipe: the nodes' molar weights,
// densities and viscosities by phase case, the surface tension, the Reynolds
// number, the outlet boundary in both flow directions and the length
// profile. Viscosities in cP, densities in kmol/m3 and kg/m3.
#include "models/piping/pipe_int2_walk.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

namespace kx {
namespace pipe_int2 {

namespace {

using Args = KX_DynamicProcExtensions;

// Procedure P of T_(k), P_(k) and a composition over the components at
// node k, giving `result`.
template <class P>
void OfComposition(Walk& w, const char* label, int k, KX_ARRAY_IS<KX_MOLEFRACTION>& x, KX_VarParam& result) {
  KX_PIPE_INT2& p = w.p;
  // The composition is passed as an array: its size must equal the number of elements pushed after
  // it, so both come from w.components. The result goes last.
  Procedure<P>(
      w.s, KX_PIPE_INT2::CallSite(label),
      [&](Args& a) {
        a.Argument((*p.T_)(k));
        a.Argument((*p.P_)(k));
        a.Argument();
        a.SetDimensionSize(SetSize(w.components));
        for (KX_StringSetIter c(w.components); c.Next();) a.Element((*x)(k, c.v()));
        a.Argument(result);
      },
      &p.ComponentList);
}

// The user expression of the liquid viscosity: exp(VISCA + VISCB / T in K).
Ex UserLiquidViscosity(Walk& w, int k) {
  KX_PIPE_INT2& p = w.p;
  // With VISCA = -2, VISCB = 600 and an absolute temperature of 300, the exponent is -2 + 2 = 0
  // and the viscosity 1 cP.
  return (*p.VISL_)(k)-Exp(p.VISCA + p.VISCB / ((*p.T_)(k) + *p.UCF12));
}

// While the node's flash holds liquid the liquid viscosity is the
// procedure's, else the fixed 0.3.
void LiquidViscosityWhileLiquid(Walk& w, const char* ifLabel, KX_VarParam& wideVaporFraction, const char* call,
                                const char* fixed, int k) {
  KX_PIPE_INT2& p = w.p;
  // The caller passes the VFWIDE of its own flash, and exactly 1 still counts as holding liquid.
  // The fixed value keeps VISL_ defined at an all-vapour node, where the mixture viscosity and the
  // momentum procedure still read it.
  w.s.If(
      33, ifLabel, Le(wideVaporFraction, Ex(1)),
      [&] { OfComposition<KXProc_PVISC_LIQ>(w, call, k, p.X_, (*p.VISL_)(k)); },
      [&] { w.s.Eq(33, fixed, Ex(-0.3) + (*p.VISL_)(k)); });
}

// The liquid mixture of two liquids by BETA_, the liquid 1 share.
Ex Blend(Walk& w, KX_VarParam& mix, KX_VarParam& first, KX_VarParam& second, int k) {
  KX_PIPE_INT2& p = w.p;
  // A share of 0.25 with values 40 and 20 gives 0.25 * 40 + 0.75 * 20 = 25. The same form serves
  // molar weight, composition and enthalpy, all per mole of liquid.
  return mix - ((*p.BETA_)(k)*first + (Ex(1) - (*p.BETA_)(k)) * second);
}
// 1.0 = RHOL_ * (BETA_ / RHOL1_ + (1 - BETA_) / RHOL2_): the liquid's volume
// is the sum of its two liquids'.
Ex LiquidVolumes(Walk& w, int k) {
  KX_PIPE_INT2& p = w.p;
  auto& beta = (*p.BETA_)(k);
  // Shares of 0.5 with densities 10 and 40 give 0.05 + 0.0125 = 0.0625, so RHOL_ = 16, not the
  // arithmetic mean of 25.
  return Ex(1.0) - (*p.RHOL_)(k) * (beta / (*p.RHOL1_)(k) + (Ex(1) - beta) / (*p.RHOL2_)(k));
}
Ex PhaseVolumes(Walk& w, int k) {
  KX_PIPE_INT2& p = w.p;
  return Ex(1.0) - (*p.RHO_)(k) * ((*p.LF_)(k) / (*p.RHOL_)(k) + (*p.VF_)(k) / (*p.RHOV_)(k));
}
// The weights are volume fractions, not mole fractions: LFVOL_ 0.2 with 1 cP liquid and 0.01 cP
// vapour gives 0.2 + 0.008 = 0.208.
Ex MixtureViscosity(Walk& w, int k) {
  KX_PIPE_INT2& p = w.p;
  auto& lfvol = (*p.LFVOL_)(k);
  return (*p.VISMX_)(k) - (lfvol * (*p.VISL_)(k) + (1.0 - Ex(lfvol)) * (*p.VISG_)(k));
}

// Group 33 at node k.
void NodeProperties(Walk& w, int k) {
  // One branch runs per phase case, and each must settle MW_, RHO_, the mass densities and the
  // viscosities, because the Reynolds number and the momentum procedure read them whatever the
  // case. A phase that cannot occur borrows the values of the one that does.
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  auto& MW = (*p.MW_)(k);
  auto& MWL = (*p.MWL_)(k);
  auto& MWV = (*p.MWV_)(k);
  auto& RHO = (*p.RHO_)(k);
  auto& RHOL = (*p.RHOL_)(k);
  auto& RHOV = (*p.RHOV_)(k);
  auto& RHOM = (*p.RHOM_)(k);
  auto& RHOML = (*p.RHOML_)(k);
  auto& RHOMV = (*p.RHOMV_)(k);
  auto& VISL = (*p.VISL_)(k);
  auto& VISG = (*p.VISG_)(k);
  // The three switches count as on for any value other than "No".
  const bool userLiquid = !s.Is(p.PROPUSER_LIQVISC, "No");
  const bool polymer = !s.Is(p.POLYMERPROP, "No");
  const bool userVapor = !s.Is(p.PROPUSER_VAPVISC, "No");
  // x is the vapour's composition: Z_ when everything is vapour, Y_ beside a liquid.
  auto vaporViscosity = [&](const char* call, const char* fixed, KX_ARRAY_IS<KX_MOLEFRACTION>& x) {
    if (!userVapor)
      OfComposition<KXProc_PVISC_VAP>(w, call, k, x, VISG);
    else
      s.Eq(33, fixed, VISG - p.VAPVISC);
  };
  // The liquid viscosity of a liquid-only case; a polymer's comes from the
  // polymer group.
  auto liquidViscosity = [&](const char* call, const char* user) {
    // The user expression wins even with polymer properties on. Group 46 makes the same test
    // before sending its own viscosity, so VISL_ gets one equation and not two.
    if (userLiquid)
      s.Eq(33, user, UserLiquidViscosity(w, k));
    else if (!polymer)
      OfComposition<KXProc_PVISC_LIQ>(w, call, k, p.Z_, VISL);
  };
  if (w.Phases("Vapor-Only")) {
    s.Eq(33, "KX_Eqn272", MW - MWV);
    s.Eq(33, "KX_Eqn273", RHO - RHOV);
    // The mass density is molar density times molar weight: 0.1 kmol/m3 at 20 gives 2 kg/m3, and
    // the liquid and mixture densities are then set to the same 2.
    s.Eq(33, "KX_Eqn274", RHOMV - RHO * MW);
    s.Eq(33, "KX_Eqn275", RHOML - RHOMV);
    s.Eq(33, "KX_Eqn276", RHOM - RHOMV);
    vaporViscosity("KX_Eqn277", "KX_Eqn278", p.Z_);
    s.Eq(33, "KX_Eqn279", (*p.VISMX_)(k)-VISG);
    s.Eq(33, "KX_Eqn280", VISL - VISG);
  } else if (w.Phases("Liquid-Only")) {
    s.Eq(33, "KX_Eqn281", MW - MWL);
    s.Eq(33, "KX_Eqn282", RHO - RHOL);
    s.Eq(33, "KX_Eqn283", RHOML - RHOL * MWL);
    // With no vapour, the vapour density and viscosity take the liquid's values.
    s.Eq(33, "KX_Eqn284", RHOMV - RHOML);
    s.Eq(33, "KX_Eqn285", RHOM - RHOML);
    liquidViscosity("KX_Eqn286", "KX_Eqn287");
    s.Eq(33, "KX_Eqn288", (*p.VISMX_)(k)-VISL);
    s.Eq(33, "KX_Eqn289", VISG - VISL);
  } else if (w.Phases("Liquid-FreeWater")) {
    s.Eq(33, "KX_Eqn290", Blend(w, MWL, (*p.MWL1_)(k), (*p.MWL2_)(k), k));
    s.Eq(33, "KX_Eqn291", MW - MWL);
    s.Eq(33, "KX_Eqn292", RHOML - RHOL * MWL);
    s.Eq(33, "KX_Eqn293", (*p.RHOML1_)(k) - (*p.RHOL1_)(k) * (*p.MWL1_)(k));
    s.Eq(33, "KX_Eqn294", (*p.RHOML2_)(k) - (*p.RHOL2_)(k) * (*p.MWL2_)(k));
    s.Eq(33, "KX_Eqn295", RHOMV - RHOML);
    s.Eq(33, "KX_Eqn296", RHO - RHOL);
    // This settles RHOL_ from the two liquids, and RHO_ follows from it by the equation before.
    s.Eq(33, "KX_Eqn297", LiquidVolumes(w, k));
    s.Eq(33, "KX_Eqn298", RHOM - RHO * MW);
    // Without vapour the liquid is the whole fluid, so the liquid 1 fraction is already its share
    // of the liquid. The three-phase cases must divide by LF_ instead.
    s.Eq(33, "KX_Eqn299", (*p.BETA_)(k) - (*p.LF1_)(k));
    liquidViscosity("KX_Eqn300", "KX_Eqn301");
    s.Eq(33, "KX_Eqn302", (*p.VISMX_)(k)-VISL);
    s.Eq(33, "KX_Eqn303", VISG - VISL);
  } else if (w.Phases("Vapor-Liquid")) {
    s.Eq(33, "KX_Eqn304", RHOML - RHOL * MWL);
    s.Eq(33, "KX_Eqn305", RHOMV - RHOV * MWV);
    // Mole-weighted mean: 0.4 at 100 and 0.6 at 20 gives 40 + 12 = 52.
    s.Eq(33, "KX_Eqn306", MW - ((*p.LF_)(k)*MWL + (*p.VF_)(k)*MWV));
    s.Eq(33, "KX_Eqn307", PhaseVolumes(w, k));
    s.Eq(33, "KX_Eqn308", RHOM - RHO * MW);
    // Order of precedence: the user expression, then the polymer group (nothing is sent here),
    // then the flash-dependent procedure.
    if (userLiquid)
      s.Eq(33, "KX_Eqn311", UserLiquidViscosity(w, k));
    else if (!polymer)
      LiquidViscosityWhileLiquid(w, "KX_If109", (*p.PFLASH2_)(k).VFWIDE, "KX_Eqn309", "KX_Eqn310", k);
    vaporViscosity("KX_Eqn312", "KX_Eqn313", p.Y_);
    s.Eq(33, "KX_Eqn314", MixtureViscosity(w, k));
  } else if (w.Phases("Vapor-Liquid-Liquid") || w.Phases("Vapor-Liquid-FreeWater")) {
    s.Eq(33, "KX_Eqn315", Blend(w, MWL, (*p.MWL1_)(k), (*p.MWL2_)(k), k));
    s.Eq(33, "KX_Eqn316", MW - ((*p.LF_)(k)*MWL + (*p.VF_)(k)*MWV));
    s.Eq(33, "KX_Eqn317", RHOML - RHOL * MWL);
    s.Eq(33, "KX_Eqn318", (*p.RHOML1_)(k) - (*p.RHOL1_)(k) * (*p.MWL1_)(k));
    s.Eq(33, "KX_Eqn319", (*p.RHOML2_)(k) - (*p.RHOL2_)(k) * (*p.MWL2_)(k));
    s.Eq(33, "KX_Eqn320", RHOMV - RHOV * MWV);
    s.Eq(33, "KX_Eqn321", PhaseVolumes(w, k));
    s.Eq(33, "KX_Eqn322", LiquidVolumes(w, k));
    s.Eq(33, "KX_Eqn323", RHOM - RHO * MW);
    // BETA_ is the liquid 1 share of all liquid: LF1_ 0.1 out of LF_ 0.4 gives 0.25.
    Procedure<KXProc_PDIVIDE>(s, KX_PIPE_INT2::CallSite("KX_Eqn324"), [&](Args& a) {
      a.Argument((*p.LF1_)(k));
      a.Argument((*p.LF_)(k));
      a.Argument((*p.BETA_)(k));
    });
    // The three-phase submodels link only the two liquids' compositions, enthalpies and fractions
    // to the node. X_, HL_ and LF_ of the combined liquid are therefore formed here.
    for (KX_StringSetIter c(w.components); c.Next();)
      s.Eq(33, "KX_Eqn325", Blend(w, (*p.X_)(k, c.v()), (*p.X1_)(k, c.v()), (*p.X2_)(k, c.v()), k));
    s.Eq(33, "KX_Eqn326", Blend(w, (*p.HL_)(k), (*p.HL1_)(k), (*p.HL2_)(k), k));
    s.Eq(33, "KX_Eqn327", (*p.LF_)(k) - ((*p.LF1_)(k) + (*p.LF2_)(k)));
    vaporViscosity("KX_Eqn328", "KX_Eqn329", p.Y_);
    s.Eq(33, "KX_Eqn330", MixtureViscosity(w, k));
    // The two three-phase cases differ only in the flash whose VFWIDE decides whether liquid is
    // present.
    if (userLiquid)
      s.Eq(33, "KX_Eqn335", UserLiquidViscosity(w, k));
    else if (!polymer && w.Phases("Vapor-Liquid-Liquid"))
      LiquidViscosityWhileLiquid(w, "KX_If117", (*p.PFLASH3_)(k).VFWIDE, "KX_Eqn331", "KX_Eqn332", k);
    else if (!polymer)
      LiquidViscosityWhileLiquid(w, "KX_If118", (*p.PFLASH2W_)(k).VFWIDE, "KX_Eqn333", "KX_Eqn334", k);
  }
}

// Groups 33 to 35: properties, surface tension and Reynolds number of every
// node.
void Properties(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  for (KX_IntegerSetIter i(w.nodes); i.Next();) NodeProperties(w, i.v());
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    // A vapour gets a fixed 0.05, since it has no liquid surface to compute from. With polymer
    // properties on, the other cases send nothing here and group 46 sets SIGMA1_.
    if (w.Phases("Vapor-Only"))
      s.Eq(34, "KX_Eqn336", Ex(-0.05) + (*p.SIGMA1_)(k));
    else if (s.Is(p.POLYMERPROP, "No"))
      OfComposition<KXProc_PSURF_TENS>(
          w, w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater") ? "KX_Eqn337" : "KX_Eqn338", k,
          w.Phases("Liquid-Only") || w.Phases("Liquid-FreeWater") ? p.Z_ : p.X_, (*p.SIGMA1_)(k));
  }
  // Re = rho v D / mu with mu in cP: 1/999.89 turns cP to Pa s.
  for (KX_IntegerSetIter i(w.nodes); i.Next();) {
    const int k = i.v();
    // At 1000 kg/m3, 1 m/s, 0.1 m and 1 cP the right side is 100 and REYNO_ 99989. VEL_ enters
    // with its sign, so backward flow gives a negative number. Written as a product, the equation
    // does not divide by the viscosity.
    s.Eq(35, "KX_Eqn339",
         0.0010001100121013312 * ((*p.REYNO_)(k) * (*p.VISMX_)(k)) - (*p.RHOM_)(k) * (*p.VEL_)(k) * (*p.DIAM_)(k));
  }
}

// Groups 36 to 45: the outlet boundary at node N, and the length profile.
void Outlet(Walk& w) {
  KX_PIPE_INT2& p = w.p;
  EqnSink& s = w.s;
  const int n = w.n;
  auto& F = *p.F_;
  auto& H = *p.H_;
  auto& Z = *p.Z_;
  // Node n takes its composition from node n - 1, and its enthalpy rises by the heat per mole: Q_
  // 500 at a flow of 100 adds about 5. EPS keeps the divisor from being zero at zero flow.
  auto closeLastNode = [&](const char* composition, const char* enthalpy) {
    for (KX_StringSetIter c(w.components); c.Next();) s.Eq(36, composition, Z(n - 1, c.v()) - Z(n, c.v()));
    s.Eq(36, enthalpy, H(n) - H(n - 1) - (*p.Q_)(n) / (F(n) + *p.EPS));
  };
  if (w.Reverse()) {
    // With reversal the port must be able to carry a negative flow, so it equals F(n) directly
    // instead of passing through the limit used below.
    if (w.Active()) s.Eq(36, "KX_Eqn340", p.OUT_P_F - F(n));
    // Both branches send the same number of equations, one per component and two more, so the
    // system stays square when the flow turns.
    s.If(
        36, "KX_If125", w.Forward(n - 1),
        [&] {
          closeLastNode("KX_Eqn341", "KX_Eqn342");
          s.Eq(36, "KX_Eqn343", (*p.FM_)(n - 1) - (*p.FM_)(n));
        },
        [&] {
          // Backward flow enters at the outlet, so composition and enthalpy come from the outlet
          // port's reverse values.
          for (KX_StringSetIter c(w.components); c.Next();) s.Eq(36, "KX_Eqn344", Z(n, c.v()) - (*p.OUT_P_ZREV)(c.v()));
          s.Eq(36, "KX_Eqn345", H(n) - p.OUT_P_HREV);
          auto flux = [&](int k) { return F(k) * (*p.MW_)(k) * (*p.VEL_)(k); };
          // Solved for P_DROP_(n), this is friction plus elevation plus the momentum change, the
          // same change that group 26 gives as DP_ACC_(n): 0.3 + 0.2 + 0.1 gives 0.6. The factor
          // -0.001 only scales the equation.
          s.Eq(36, "KX_Eqn346",
               -(0.001 * ((flux(n - 1) - flux(n)) / ((*p.AREA_)(n) * *p.UCF3 * *p.UCF1) + (*p.P_DROP_)(n) -
                          (*p.DP_ELV_)(n) - (*p.DP_FR_)(n))));
        });
  } else {
    // In forward-only mode the port's flow comes from F(n) through a procedure that is also given
    // ZERO and LARGE.
    if (w.Active())
      Procedure<KXProc_PLIMIT>(s, KX_PIPE_INT2::CallSite("KX_Eqn347"), [&](Args& a) {
        a.Argument(F(n));
        a.Argument(*p.ZERO);
        a.Argument(*p.LARGE);
        a.Argument(p.OUT_P_F);
      });
    s.Eq(36, "KX_Eqn348", (*p.FM_)(n - 1) - (*p.FM_)(n));
    closeLastNode("KX_Eqn349", "KX_Eqn350");
  }
  if (w.OnePhase()) {
    for (KX_StringSetIter c(w.components); c.Next();) s.Eq(37, "KX_Eqn351", (*p.OUT_P_Z)(c.v()) - Z(n, c.v()));
    s.Eq(37, "KX_Eqn352", p.OUT_P_H - H(n));
  } else {
    // The outlet mixes the two phases' flows.
    auto divisor = [&] { return w.MixedFlowDivisor(n); };
    for (KX_StringSetIter c(w.components); c.Next();)
      s.Eq(37, "KX_Eqn353",
           (*p.OUT_P_Z)(c.v()) -
               (Abs((*p.FV_)(n)) * (*p.Y_)(n, c.v()) + Abs((*p.FL_)(n)) * (*p.X_)(n, c.v())) / divisor());
    s.Eq(37, "KX_Eqn354", p.OUT_P_H - (Abs((*p.FV_)(n)) * (*p.HV_)(n) + Abs((*p.FL_)(n)) * (*p.HL_)(n)) / divisor());
  }
  s.Eq(38, "KX_Eqn355", p.OUT_P_T - (*p.T_)(n));
  if (w.Initialize("Stage1")) s.Eq(39, "KX_Eqn356", (*p.P_)(n)-p.IN_F_P);
  // P_DROP_(n) is P(n - 1) - P(n). Only the reversible form needs it, for the momentum equation at
  // node n above.
  if (w.Reverse()) s.Eq(40, "KX_Eqn357", (*p.P_DROP_)(n) + ((*p.P_)(n) - (*p.P_)(n - 1)));
  s.Eq(41, "KX_Eqn358", p.IN_F_AV - p.OUT_P_AV);
  if (w.Reverse()) s.Eq(42, "KX_Eqn359", p.IN_F_AVREV - p.OUT_P_AVREV);
  // The outlet's molar volume is the reciprocal of the molar density: 40 kmol/m3 gives 0.025.
  s.Eq(43, "KX_Eqn360", Ex(1.0) - p.OUT_P_V * (*p.RHO_)(n));
  // One-phase flow has no SLIP_ relation in group 31; both phases move at VEL_, so the ratio is 1.
  if (w.OnePhase())
    s.Eq(44, "KX_Eqn361", Ex(-1.0) + p.OUT_P_SLIP);
  else
    s.Eq(44, "KX_Eqn362", p.OUT_P_SLIP - (*p.SLIP_)(n));
  // The position is the node number times the element length: node 0 is at 0, and node 3 with DX =
  // 5 at 15.
  for (KX_IntegerSetIter i(w.nodes); i.Next();) s.Eq(45, "KX_Eqn363", (*p.L_PROF)(i.v()) - p.DX * Ex::Index(i));
}

}  // namespace

// Properties covers all nodes including 0 and n, so Outlet only adds what is special to the last
// node and the port, plus the length profile.
void Transport(Walk& w) {
  Properties(w);
  Outlet(w);
}

}  // namespace pipe_int2
}  // namespace kx
