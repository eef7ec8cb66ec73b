// The "Calc U" heat-transfer model of the dynamic run: jacket and baffle
// duties from overall coefficients, the reactor-side film coefficient of an
// agitated vessel (Nu = F Re^a Pr^b) with the slurry's properties, and the
// jacket side: the cooling water's properties, a Nusselt number blended from
// the laminar (Graetz) to the turbulent (Dittus-Boelter) form across a
// Reynolds range, and the jacket's energy balance. Coefficients in kW/m2/K,
// conductivities in W/m/K, viscosities in cP, duties in GJ/hr.
#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

using namespace kx;

namespace {

// A property of the cooling water at the jacket outlet's state, for the
// components of the cooling-water list.
template <class P>
void JacketProperty(KX_PVC& m, EqnSink& s, const KX_SetValue& water, const char* label, KX_VarParam& result) {
  Procedure<P>(
      s, KX_PVC::CallSite(label),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(m.OUT_J.T);
        a.Argument(m.OUT_J.P);
        ArrayArgument(a, water, [&](const char* c) -> KX_VarParam& { return m.OUT_J.Z(c); });
        a.Argument(result);
      },
      &m.COOLING);
}

}  // namespace

void KX_PVC::HeatTransferEquations(EqnSink& s) {
  const KX_SetValue& components = s.val(NamesOf(*ComponentList));
  const int g = 84;
  // ---- impeller coefficients from the table unless the impeller is custom
  if (!s.Is(IMPELLERTYPE, "Custom")) {
    const char* impeller = s.Option(IMPELLERTYPE).text;
    s.Eq(g, "KX_Eqn209", FIMP - (*DBFIMP)(impeller));
    s.Eq(g, "KX_Eqn210", AIMP - (*DBAIMP)(impeller));
    s.Eq(g, "KX_Eqn211", BIMP - (*DBBIMP)(impeller));
  }
  // ---- duties (GJ/hr from kW): the jacket's over the wetted share of its
  // area, the baffles', and their total
  KX_REALPARAMETER& kwToGjHr = *KW_TO_GJ_HR;
  s.Eq(g, "KX_Eqn212", Q_J - U_J * Ex(AMAX_J) * (kwToGjHr * Ex(VSLURRY)) / V * (OUT_J.T - Ex(T)));
  if (s.Is(BAFFLES, "Yes")) {
    // U_B A_B (T_B - T) is in kW like the jacket's term: it takes the same
    // KW_TO_GJ_HR to be a duty in GJ/hr.
    s.Eq(g, "KX_Eqn213", Q_B - U_B * Ex(A_B) * kwToGjHr * (T_B - Ex(T)));
    s.Eq(g, "KX_Eqn214", Q - (Q_J + Ex(Q_B)));
  } else {
    s.Eq(g, "KX_Eqn215", Q - Q_J);
  }
  // ---- the overall jacket coefficient: films, walls (mm over W/m/K) and
  // fouling in series
  s.Eq(g, "KX_Eqn216",
       U_J - 1.0 / (Ex(1) / H_R + Ex(1) / H_J + (1000.0 * Ex(L_J) / K_J + 1000.0 * Ex(L_PVC) / K_PVC + Ex(1) / H_FJ)));
  // ---- reactor side
  s.Eq(g, "KX_Eqn217", 0.0001 * Ex(NU_R) - 0.0001 * (FIMP * Pow(RE_R, AIMP) * Pow(PR_R, BIMP)));
  s.Eq(g, "KX_Eqn218", H_R - 0.001 * (NU_R * Ex(K_MIX)) / D);
  // Impeller Reynolds number D^2 N rho / mu, N in rpm, mu in cP.
  s.Eq(g, "KX_Eqn219",
       1e-06 * Ex(RE_R) - 1.6666666666666667e-08 * (Sqr(DIMP) * RPM * Ex(DENS_MIX)) / (0.001 * Ex(VIS_MIX)));
  s.Eq(g, "KX_Eqn220", 0.001 * Ex(DENS_MIX) - 0.001 * Ex(MSLURRY) / VSLURRY);
  s.Eq(g, "KX_Eqn221", MWMIX - MSLURRY / (ML1 + ML2 + Ex(MLP)));
  // The slurry's mass is the phases' holdups times their molecular weights.
  s.Eq(g, "KX_Eqn222", Ex(1) - (ML1 * Ex(MWL1) + ML2 * Ex(MWL2) + MLP * Ex(MWP)) / MSLURRY);
  Procedure<KXProc_PVISC_LIQ>(
      s, CallSite("KX_Eqn223"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(T);
        a.Argument(P);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*X2)(c); });
        a.Argument(VIS_WATER);
      },
      &ComponentList);
  // The slurry's viscosity: water's raised by the polymer's volume fraction.
  s.Eq(g, "KX_Eqn224", VIS_MIX - VIS_WATER * (Ex(1) + (2.5 * Ex(PHI) + 7.54 * Sqr(PHI))));
  s.Eq(g, "KX_Eqn225", PHI - VP / VSLURRY);
  s.Eq(g, "KX_Eqn226", PR_R - CP_MIX / MWMIX * Ex(VIS_MIX) / K_MIX);
  const KX_SetValue& slurry = s.val(NamesOf(OUT_L.ComponentList));
  Procedure<KXProc_PCP_MOL_LIQP>(
      s, CallSite("KX_Eqn227"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(T);
        a.Argument(P);
        ArrayArgument(a, slurry, [&](const char* c) -> KX_VarParam& { return OUT_L.Z(c); });
        a.Argument(ZMOMC);
        ArrayArgument(a, s.val(SEGMENTS), [&](const char* g) -> KX_VarParam& { return (*SFLOWC)(g); });
        a.Argument(SMOMC);
        a.Argument(CP_MIX);
      },
      &POLYNRTL);
  // Maxwell's conductivity of PVC particles dispersed in water.
  s.Eq(g, "KX_Eqn228",
       K_MIX - K_W * (Ex(2) * K_W + K_PVC - Ex(2) * (PHI * (K_W - Ex(K_PVC)))) /
                   (Ex(2) * K_W + K_PVC + PHI * (K_W - Ex(K_PVC))));
  s.Eq(g, "KX_Eqn229", -0.164 + Ex(K_PVC));
  Procedure<KXProc_PCOND_LIQ>(
      s, CallSite("KX_Eqn230"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(T);
        a.Argument(P);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*X2)(c); });
        a.Argument(K_W);
      },
      &ComponentList);

  // ---- jacket side: the cooling water's properties at the outlet state
  const KX_SetValue& water = s.val(NamesOf(OUT_J.ComponentList));
  JacketProperty<KXProc_PVISC_LIQ>(*this, s, water, "KX_Eqn231", VIS_J);
  JacketProperty<KXProc_PCOND_LIQ>(*this, s, water, "KX_Eqn232", KW_J);
  s.Eq(g, "KX_Eqn233", DEQ_J - DPIPE_J / Sqrt(2.0));
  // Water velocity per jacket section (m/s) from the molar flow.
  s.Eq(g, "KX_Eqn234",
       0.001 * Ex(VEL_J) - 0.001 * (OUT_J.F * Ex(MW_WATER)) / DENS_J / NJACKETS / (0.25 * (PI * Sqr(DEQ_J))));
  JacketProperty<KXProc_PDENS_MASS_LIQ>(*this, s, water, "KX_Eqn235", DENS_J);
  JacketProperty<KXProc_PCP_MOL_LIQ>(*this, s, water, "KX_Eqn236", CP_J);
  s.Eq(g, "KX_Eqn237", 1e-06 * Ex(RE_J) - 2.7777777777777777e-10 * (DEQ_J * Ex(VEL_J) * DENS_J) / (0.001 * Ex(VIS_J)));
  s.Eq(g, "KX_Eqn238", PR_J - CP_J / MW_WATER * Ex(VIS_J) / KW_J);
  s.Eq(g, "KX_Eqn239", 0.001 * Ex(GZ_J) - 0.001 * (RE_J * Ex(PR_J) * DEQ_J) / LPIPE_J);
  // Laminar (Graetz) and turbulent (0.023 Re^0.8 Pr^1/3) Nusselt numbers,
  // blended by AV, which rises from 0 at RE_MIN to 1 at RE_MAX.
  s.Eq(g, "KX_Eqn240", NUL_J - (3.66 + 0.085 * Ex(GZ_J) / (Ex(1) + 0.047 * Pow(GZ_J, 0.6666666666666666))));
  s.Eq(g, "KX_Eqn241", 0.001 * Ex(NUT_J) - 2.3e-05 * (Pow(RE_J, 0.8) * Pow(PR_J, 0.3333333333333333)));
  s.Eq(g, "KX_Eqn242", NU_J - ((Ex(1) - AV) * NUL_J + AV * Ex(NUT_J)));
  Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn243"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(RE_J);
    a.Argument(RE_MIN);
    a.Argument(RE_MAX);
    a.Argument(RE_);
  });
  s.Eq(g, "KX_Eqn244", AV - 0.5 * (Ex(1) - Cos((RE_ - Ex(RE_MIN)) / RE_MIN)));
  s.Eq(g, "KX_Eqn245", H_J - 0.001 * (NU_J * Ex(KW_J)) / DEQ_J);
  s.Eq(g, "KX_Eqn246", T_J - OUT_J.T);
  // ---- the jacket's energy balance: with its water's thermal inertia, or
  // at once
  if (s.Is(JACKETMODEL, "Dynamic")) {
    s.Eq(g, "KX_Eqn247", Ex(E_J.DERIVATIVE()) + (Q_J + (OUT_J.F * Ex(OUT_J.H) - IN_J.F * Ex(IN_J.H))));
    s.Eq(g, "KX_Eqn248", E_J - VOL_J * Ex(DENS_J) / MW_WATER * OUT_J.H);
  } else {
    s.Eq(g, "KX_Eqn249", Q_J + (OUT_J.F * Ex(OUT_J.H) - IN_J.F * Ex(IN_J.H)));
  }
  JacketProperty<KXProc_PENTH_MOL_LIQ>(*this, s, water, "KX_Eqn250", OUT_J.H);
  s.Eq(g, "KX_Eqn251", OUT_J.F - IN_J.F);
  for (KX_StringSetIter c(water); c.Next();) s.Eq(g, "KX_Eqn252", -1.0 + Ex(OUT_J.Z(c.v())));
  s.Eq(g, "KX_Eqn253", OUT_J.P - IN_J.P);
}
