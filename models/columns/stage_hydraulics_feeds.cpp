// The stage's equations from its liquid hydraulics to its feeds: tray and
// packing hydraulics, weeping, the vapour pressure drop and the hydraulic
// vapour, reactions, heat transfer, heat loss and subcooling, draws and
// relief, the feeds above the stage, the outlet and inlet vapour, and the
// feeds on the stage. Flows are kmol/hr, duties GJ/hr, pressures bar, lengths
// m, volumetric flows m3/hr.
#include <string>
#include <vector>

#include "frame/report.h"
#include "models/columns/feed_connections.h"
#include "models/columns/stage.h"
#include "models/columns/stage_runs.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/kinetics_procedures.h"
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/stage_hydraulics_procedures.h"
#include "procedures/utility_procedures.h"
#include "procedures/vessel_procedures.h"

using namespace kx;
using namespace kx::columns;

namespace {

KX_SetValue Names(EqnSink& s, KX_COMPONENTLISTNAME& list) { return s.val(static_cast<KX_STRINGSET&>(list)); }

bool Empty(const RQValue& set) { return set.SetSize() == 0; }

// A work vector over the integer range 1 to n (none for n below 1): the
// elements of the vector's own index set within that range, so that a size
// given from outside never walks further than the vector reaches.
template <class Vector>
void WorkVectorArgument(KX_DynamicProcExtensions& a, int n, const KX_SetValue& indices, Vector& vector) {
  std::vector<int> within;
  for (KX_IntegerSetIter k(indices); k.Next();)
    if (k.v() >= 1 && k.v() <= n) within.push_back(k.v());
  a.Argument();
  a.SetDimensionSize(static_cast<int>(within.size()));
  for (int k : within) a.Element(vector(k));
}

}  // namespace

// ---------------------------------------------------------------- tray and packing hydraulics

void KX_STAGE::EqHydraulics(EqnSink& s) {
  const int g = 101;
  const int stageType = s.val(STAGETYPE);
  const bool twoLiquids = s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"});

  // A reflux drum or sump: no liquid outlet flow; the liquid volumes from the
  // vessel's geometry.
  if (stageType != 0 && stageType != 2) {
    s.Eq(g, "KX_Eqn246", +Ex(LIQOUT.F));
    auto vesselVolume = [&](const char* label, KX_LENGTH& level, KX_VOLUME& volume) {
      VesselVolume(s, CallSite(label), *this, level, volume);
    };
    vesselVolume("KX_Eqn247", LEVEL, VL);
    if (twoLiquids) vesselVolume("KX_Eqn248", LEVELL2, VL2);
    return;
  }

  // A column stage: liquid volume over the active area, and the outflow (with
  // the weeping drain on a simple or panel tray).
  const int n = s.val(NHYPASS);
  s.Eq(g, "KX_Eqn191", VL - LEVEL * STAGEAREA);
  if (twoLiquids) s.Eq(g, "KX_Eqn192", VL2 - LEVELL2 * STAGEAREA);
  if (stageType != 0 || n > 4)
    s.Eq(g, "KX_Eqn194", LIQOUT.F - QL_OUT * RHOL);
  else
    s.Eq(g, "KX_Eqn193", LIQOUT.F - (QL_OUT * RHOL + FL_WEEP));

  if (n == 0) {
    // Simple tray. Weir crest (Francis): Q [m3/hr] = UEC7 L_W h^1.5, h the
    // crest in mm (UCF2 m to mm); the real tray's level is the model stage's
    // holdup level scaled by the overall efficiency.
    s.Eq(g, "KX_Eqn195", QL_OUT - FrancisWeir(*UEC7, L_WEIR, LEVEL_TRAY, HT_WEIR, *UCF2));
    s.Eq(g, "KX_Eqn196", VL * EFFO - STAGEAREA * LEVEL_TRAY);
    if (s.Is(FLOOD_CALC, "Yes")) {
      // Downcomer head loss, m: UEC6 (Q/A)^2 with Q in m3/hr over the escape
      // area; the backup is the tray pressure drop as liquid head plus the
      // level and that loss.
      s.Eq(g, "KX_Eqn197", HT_DOWNCOMER - *UEC6 * Sqr(QL_OUT / DCE_AREA));
      s.Eq(g, "KX_Eqn198", HT_BACKUP - (Max(Ex(0.0), P_DIFF) / (RHOML * *UEC1 * *UCF8) + LEVEL_TRAY + HT_DOWNCOMER));
      s.Eq(g, "KX_Eqn199", HT_BACKUP_FRAC - Min(Ex(1.0), HT_BACKUP / HT));
    }
    return;
  }
  if (n == 7) {
    // Simple packing: the holdup from the packing's hydraulic constant.
    s.Eq(g, "KX_Eqn200", RHOL * VL * STAGEAREA - K_PACK * LIQOUT.F * V);
    return;
  }
  if (n >= 5) {
    // Rated by the stage hydraulics procedure alone.
    s.Eq(g, "KX_Eqn244", VL - VL_HYD);
    s.Eq(g, "KX_Eqn245", FLOOD_FAC - FLOOD_FACA);
    return;
  }

  // Panel hydraulics: aerated level, weir flow and downcomer loss per panel.
  const KX_SetValue panels = s.val(HYPASS);
  const bool newVelmar = s.val(NEWVELMAR);
  for (KX_IntegerSetIter it(panels); it.Next();) {
    const int k = it.v();
    Ex downcomerHeight = newVelmar ? (HT + HT_WEIRM(k)) * LF_DC : HT * LF_DC;
    s.Eq(g, newVelmar ? "KX_Eqn201" : "KX_Eqn202",
         VLP(k) * EFFO - (A_ACTFRACM(k) * STAGEAREA * (LEVELPM(k) * LF_TRAY) +
                          DCE_AREAM(k) * HT_BACKUP_FRACM(k) * std::move(downcomerHeight)));
  }
  StageRuns r(*this, s);
  s.Eq(g, "KX_Eqn203", VL - r.OverPanels(VLP));
  for (KX_IntegerSetIter it(panels); it.Next();) {
    const int k = it.v();
    s.Eq(g, "KX_Eqn204",
         QL_OUTM(k) - *UEC7 * L_WEIRM(k) * (Pow(Max((LEVELPM(k) - HT_WEIRM(k)) * *UCF2, Ex(0)), Ex(1.5)) * LF_TRAY));
  }
  s.Eq(g, "KX_Eqn205", QL_OUT - r.OverPanels(QL_OUTM));
  // Levels of the panels in the same proportion as at time 0.
  for (int k = 2; k <= n; ++k) s.Eq(g, "KX_Eqn206", LEVELPM(k) * LEVELPM0(k - 1) - LEVELPM(k - 1) * LEVELPM0(k));
  for (KX_IntegerSetIter it(panels); it.Next();) {
    const int k = it.v();
    s.Eq(g, "KX_Eqn207", HT_DOWNCOMERM(k) - *UEC6 * Sqr(A_ACTFRACM(k) * QL_OUT / DCE_AREAM(k)));
  }
  if (n < 1) return;

  // Backups and flooding factors of the panels from the hydraulics
  // procedure's outputs A to D; the stage takes the worst panel.
  KX_LENGTH* backups[] = {&HT_BACKUPA, &HT_BACKUPB, &HT_BACKUPC, &HT_BACKUPD};
  KX_REALVARIABLE* floods[] = {&FLOOD_FACA, &FLOOD_FACB, &FLOOD_FACC, &FLOOD_FACD};
  int label = 208;
  for (int m = 1; m < n; ++m) label += 2 * m + 4;
  for (int p = 1; p <= n; ++p) s.Eq(g, columns::EqnLabel(label++), HT_BACKUPM(p) - *backups[p - 1] * LF_DC);
  for (int p = 1; p <= n; ++p) s.Eq(g, columns::EqnLabel(label++), FLOOD_FACM(p) - *floods[p - 1]);
  auto worst = [&](auto& array) {
    Ex e(array(1));
    for (int p = 2; p <= n; ++p) e = Max(std::move(e), Ex(array(p)));
    return e;
  };
  s.Eq(g, columns::EqnLabel(label++), FLOOD_FAC - worst(FLOOD_FACM));
  const char* fractionLabel = columns::EqnLabel(newVelmar ? label : label + 1);
  label += 2;
  for (KX_IntegerSetIter it(panels); it.Next();)
    s.Eq(g, fractionLabel, HT_BACKUP_FRACM(it.v()) - Min(Ex(1.0), r.BackupFractions(newVelmar)));
  s.Eq(g, columns::EqnLabel(label), HT_BACKUP_FRAC - worst(HT_BACKUP_FRACM));
}

// ---------------------------------------------------------------- weeping, vapour pressure drop, hydraulic vapour

// Which hydraulic vapour statements exist: the property submodel of the
// hydraulic vapour (the test that sizes PVAPHYT), and the mixture of the
// inlet vapour with the vapour of the feeds on the stage. The mixture is also
// stated for a simple tray (NHYPASS 0), where its composition has the
// components as elements too.
static bool HydraulicVapourProperties(EqnSink& s, KX_STAGE& st) {
  const int n = s.val(st.NHYPASS);
  const int stageType = s.val(st.STAGETYPE);
  if ((n < 1 || n > 6) && (!s.Is(st.FLOOD_CALC, "Yes") || stageType != 0)) return false;
  if (stageType != 0 && stageType != 1) return false;
  return !Empty(s.val(st.ONS));
}
static bool HydraulicVapourMixture(EqnSink& s, KX_STAGE& st) {
  const int n = s.val(st.NHYPASS);
  const int stageType = s.val(st.STAGETYPE);
  if ((n < 0 || n > 6) && !s.Is(st.EFFTYPE, "Murphree") && (!s.Is(st.FLOOD_CALC, "Yes") || stageType != 0))
    return false;
  if (stageType != 0 && stageType != 1) return false;
  return !Empty(s.val(st.ONS));
}

void KX_STAGE::EqWeepingVapourDrop(EqnSink& s) {
  const int stageType = s.val(STAGETYPE);
  const int n = s.val(NHYPASS);
  const bool flooding = s.Is(FLOOD_CALC, "Yes");
  const KX_SetValue components = Names(s, ComponentList);
  const bool feedsOn = !Empty(s.val(ONS));

  // 102: weeping drains liquid once the vapour inlet flow falls below the
  // onset ratio of its normal flow.
  if (stageType == 0 && n < 5) {
    s.Eq(102, "KX_Eqn249", RATIO_FV_INX * (FV_IN_NORM + *EPS) * COF_WEEP_PT - VAPIN.F);
    s.Eq(102, "KX_Eqn250", FL_WEEP - COF_WEEP_RATE * RHOML * (LEVEL * EFFO * (Ex(1.0) - RATIO_FV_IN)));
    Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn251"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(RATIO_FV_INX);
      a.Argument(*ZERO);
      a.Argument(*ONE);
      a.Argument(RATIO_FV_IN);
    });
  }

  // 103: the vapour side. A vessel stage has no vapour inlet flow.
  const int g = 103;
  if (stageType != 0 && stageType != 1) {
    s.Eq(g, "KX_Eqn271", +Ex(VAPIN.F));
    return;
  }
  auto liquidViscosity = [&](const char* label) { LiquidViscosity(s, CallSite(label), *this, components); };
  if (n != 0 && n != 7) {
    // A rated stage: pressure difference, hydraulic liquid volume, flooding
    // factors and downcomer backups from the stage hydraulics procedure.
    Procedure<KXProc_PHYDRA>(s, CallSite("KX_Eqn259"), [&](KX_DynamicProcExtensions& a) {
      for (KX_VarParam* x : std::initializer_list<KX_VarParam*>{
               &BLOCKID,    &STAGENUMBER, &SECT,       &TPTYPE,     &DIAM,       &P,          &FL_HYT,
               &FV_HYT,     &RHOL,        &RHOVHYT,    &MWL,        &MWVHYT,     &VISCL,      &VISCVHYT,
               &SURFL,      &P_DIFF,      &VL_HYD,     &FLOOD_FACA, &FLOOD_FACB, &FLOOD_FACC, &FLOOD_FACD,
               &HT_BACKUPA, &HT_BACKUPB,  &HT_BACKUPC, &HT_BACKUPD})
        a.Argument(*x);
    });
    liquidViscosity("KX_Eqn260");
    if (!feedsOn) {
      const KX_SetValue inlet = Names(s, VAPIN.ComponentList);
      Procedure<KXProc_PVISC_VAP>(
          s, CallSite("KX_Eqn261"),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(VAPIN.T);
            a.Argument(VAPIN.P);
            ArrayArgument(a, inlet, [&](const char* c) -> KX_VarParam& { return VAPIN.Z(c); });
            a.Argument(VISCVHYT);
          },
          &ComponentList);
    } else {
      const KX_SetValue hydraulic = s.val(COMPVELMAR);
      Procedure<KXProc_PVISC_VAP>(
          s, CallSite("KX_Eqn262"),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(TV_HYT);
            a.Argument(PV_HYT);
            ArrayArgument(a, hydraulic, [&](const char* c) -> KX_VarParam& { return Y_HYT(c); });
            a.Argument(VISCVHYT);
          },
          &ComponentList);
    }
  } else {
    // Simple tray or packing: the vapour's share of the pressure difference
    // (the liquid head counted by C1) through an orifice-type relation.
    s.Eq(g, "KX_Eqn252", P_DIFFV + (C1 * RHOML * (*UEC1 * LEVEL * *UCF8) - P_DIFF));
    Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn253"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DIFFV);
      a.Argument(*ZERO);
      a.Argument(*LARGE);
      a.Argument(P_DIFFVP);
    });
    if (s.val(LATESTVERSION) <= 11.0) {
      s.Eq(g, "KX_Eqn254", P_DIFFVP * RHOVIN - FV_INP * (FV_INP + *EPS) * C0);
    } else if (("Backflow" <= s.val(VAPDRAWS)) || !s.val(REVERSEFLOW)) {
      s.Eq(g, "KX_Eqn255", Ex(1000.0) * P_DIFFVP - VAPIN.F * (VAPIN.F + *EPS) * (C0 * (Ex(1000.0) / RHOVIN)));
    } else {
      // Signed: forward flow through the drop P_DIFFV, reverse flow through
      // a negative pressure difference with the orifice coefficient scaled.
      s.Eq(g, "KX_Eqn256",
           DP_RHO - (Max(Ex(0), P_DIFFV) * RHOVIN / C0 +
                     Min(Ex(0), P_DIFF + C1 * RHOML * (*UEC1 * LEVEL * *UCF8)) * RHOV / (C0 * REV_COF)));
      s.Eq(g, "KX_Eqn257", DP_RHO / (Abs(VAPIN.F) + *EPS) - VAPIN.F);
    }
    if (n == 7 && flooding) liquidViscosity("KX_Eqn258");
  }

  if ((n >= 1 && n <= 6) || (flooding && stageType == 0)) {
    SurfaceTension(s, CallSite("KX_Eqn263"), *this, components);
    // The liquid load of the hydraulics.
    const int stage = s.val(STAGENUMBER);
    if (stageType == 1)
      s.Eq(g, "KX_Eqn264", FL_HYT - StageRuns(*this, s).Flows(LIQDRAW));
    else if (stage == 1 || stage == s.val(NSTAGE))
      s.Eq(g, "KX_Eqn265", FL_HYT - LIQOUT.F);
    else if (n > 4)
      s.Eq(g, "KX_Eqn267", FL_HYT - (LIQOUT.F + StageRuns(*this, s).Flows(LIQDRAW)));
    else
      s.Eq(g, "KX_Eqn266", FL_HYT - Max(LIQOUT.F + StageRuns(*this, s).Flows(LIQDRAW) - FL_WEEP, Ex(1.0E-7)));
    if (!feedsOn) {
      s.Eq(g, "KX_Eqn268", RHOVHYT - RHOVIN);
      s.Eq(g, "KX_Eqn269", MWVHYT - MWVIN);
      s.Eq(g, "KX_Eqn270", FV_HYT - VAPIN.F);
    }
  }

  // 104 to 109: the hydraulic vapour's properties.
  const int h = HydraulicVapourProperties(s, *this) ? 1 : 0;
  for (int i = 1; i <= h; ++i) s.Eq(104, "KX_Eqn272", PVAPHYT(i).T - TV_HYT);
  for (int i = 1; i <= h; ++i) s.Eq(105, "KX_Eqn273", PVAPHYT(i).P - PV_HYT);
  for (int i = 1; i <= h; ++i)
    for (KX_StringSetIter c(Intersection(Names(s, PVAPHYT(i).ComponentList), s.val(COMPVELMAR))); c.Next();)
      s.Eq(106, "KX_Eqn274", PVAPHYT(i).Y(c.v()) - Y_HYT(c.v()));
  for (int i = 1; i <= h; ++i) s.Eq(107, "KX_Eqn275", PVAPHYT(i).HV - HV_HYT);
  for (int i = 1; i <= h; ++i) s.Eq(108, "KX_Eqn276", PVAPHYT(i).RHOV - RHOVHYT);
  for (int i = 1; i <= h; ++i) s.Eq(109, "KX_Eqn277", PVAPHYT(i).MWV - MWVHYT);

  // 110: the hydraulic vapour, the inlet vapour mixed with the vapour of the
  // feeds on the stage and of the pump-around returns to it (the returns that
  // are connections of FON: another name is reported with the assignments and
  // takes no part).
  if (!HydraulicVapourMixture(s, *this)) return;
  StageRuns r(*this, s);
  s.Eq(110, "KX_Eqn278", FV_HYT - (VAPIN.F + r.OnVapour() + r.PumpedFlow()));
  for (KX_StringSetIter i(components); i.Next();)
    s.Eq(110, "KX_Eqn279",
         (FV_HYT + *EPS) * Y_HYT(i.v()) -
             ((VAPIN.F + *EPS) * VAPIN.Z(i.v()) + r.OnVapourComponent(i.v()) + r.PumpedComponent(i.v())));
  s.Eq(110, "KX_Eqn280",
       (FV_HYT + *EPS) * HV_HYT - ((VAPIN.F + *EPS) * VAPIN.H + r.OnVapourEnthalpy() + r.PumpedEnthalpy()));
  s.Eq(110, "KX_Eqn281", PV_HYT - P);
}

// ---------------------------------------------------------------- reactions

void KX_STAGE::EqReactions(EqnSink& s) {
  const KX_SetValue components = Names(s, ComponentList);
  const int nr = s.val(NR);

  // 111 to 116: the stage's state given to the selected reaction submodel.
  const int kPow = (nr != 0 && s.Is(RTYPE, "POWERLAW")) ? 1 : 0;
  const int kUsr = (nr != 0 && s.Is(RTYPE, "USERREACTION")) ? 1 : 0;
  for (int k = 1; k <= kPow; ++k) s.Eq(111, "KX_Eqn282", POW(k).T - T);
  for (int k = 1; k <= kPow; ++k) s.Eq(112, "KX_Eqn283", POW(k).P - P);
  for (int k = 1; k <= kPow; ++k)
    for (KX_StringSetIter i(Intersection(Names(s, POW(k).ComponentList), components)); i.Next();)
      s.Eq(113, "KX_Eqn284", POW(k).MWS(i.v()) - MWS(i.v()));
  for (int k = 1; k <= kUsr; ++k) s.Eq(114, "KX_Eqn285", USR(k).T - T);
  for (int k = 1; k <= kUsr; ++k) s.Eq(115, "KX_Eqn286", USR(k).P - P);
  for (int k = 1; k <= kUsr; ++k)
    for (KX_StringSetIter i(Intersection(Names(s, USR(k).ComponentList), components)); i.Next();)
      s.Eq(116, "KX_Eqn287", USR(k).Z(i.v()) - Z(i.v()));

  // 117: the component reaction rates.
  const int g = 117;
  if (nr < 1) {
    for (KX_StringSetIter i(components); i.Next();) s.Eq(g, "KX_Eqn345", +Ex(RATE(i.v())));
    return;
  }
  const bool trueComponents = !s.Is(RIVIDUVIV, "No");
  const bool powerLaw = s.Is(RTYPE, "POWERLAW");
  const bool user = !powerLaw && s.Is(RTYPE, "USER");
  if (user) {
    // The reactive holdups on the bases the user routine expects: a volume,
    // a mass or moles.
    switch (s.val(LHOLDBASIS)) {
      case 1:
        s.Eq(g, "KX_Eqn315", LIQREACHOLDUP - MLR / RHOL);
        break;
      case 2:
        s.Eq(g, "KX_Eqn316", LIQREACHOLDUP - MLR * MWL);
        break;
      case 3:
        s.Eq(g, "KX_Eqn317", LIQREACHOLDUP - MLR);
        break;
      default:
        break;
    }
    switch (s.val(VHOLDBASIS)) {
      case 1:
        s.Eq(g, "KX_Eqn318", VAPREACHOLDUP - MVR / RHOV);
        break;
      case 2:
        s.Eq(g, "KX_Eqn319", VAPREACHOLDUP - MVR * MWV);
        break;
      case 3:
        s.Eq(g, "KX_Eqn320", VAPREACHOLDUP - MVR);
        break;
      default:
        break;
    }
    s.Eq(g, "KX_Eqn321", F_OUT - (LIQOUT.F + VAPOUT.F));
    UserKinetics(s, components);
  } else if (!powerLaw && s.Is(RTYPE, "USERREACTION")) {
    KX_USERREACTION& usr = USR(1);
    for (KX_StringSetIter i(components); i.Next();) s.Eq(g, "KX_Eqn326", MC(i.v()) - M * Z(i.v()));
    const KX_SetValue usrComponents = Names(s, usr.ComponentList);
    if (trueComponents) {
      for (KX_StringSetIter i(Intersection(components, usrComponents)); i.Next();)
        s.Eq(g, "KX_Eqn328", RATE(i.v()) - usr.RATE(i.v()));
    } else {
      for (KX_StringSetIter i(Intersection(usrComponents, components)); i.Next();)
        s.Eq(g, "KX_Eqn327", usr.RATE(i.v()) - RATE(i.v()));
    }
    if (s.Is(FLOWOPT, "Adjacent"))
      s.Eq(g, "KX_Eqn329", usr.F - (LIQOUT.F + VAPOUT.F));
    else if (s.Is(FLOWOPT, "Total"))
      s.Eq(g, "KX_Eqn330",
           usr.F - (LIQOUT.F + VAPOUT.F +
                    (StageRuns(*this, s).Flows(VAPDRAW) + StageRuns(*this, s).Flows(LIQDRAW) +
                     (StageRuns(*this, s).Flows(LIQ1DRAW) + StageRuns(*this, s).Flows(LIQ2DRAW)))));
    // The submodel's volumes and phase fractions: one liquid, or two liquids
    // with the stage's split.
    const bool twoPhases = s.Is(VALIDPHASES, "Vapor-Liquid");
    if (twoPhases || (s.val(VALIDPHASES) <= KX_StrSetValue("Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\""))) {
      const int base = twoPhases ? 331 : 337;
      s.Eq(g, columns::EqnLabel(base), usr.V - V);
      s.Eq(g, columns::EqnLabel(base + 1), usr.LF - LF);
      s.Eq(g, columns::EqnLabel(base + 2), usr.VF - VF);
      s.Eq(g, columns::EqnLabel(base + 3), twoPhases ? Ex(-1.0) + usr.BETA : usr.BETA - BETA);
      s.Eq(g, columns::EqnLabel(base + 4), usr.VV - VV);
      s.Eq(g, columns::EqnLabel(base + 5), usr.VL - VL);
    }
  } else if (powerLaw) {
    KX_POWERLAW& pow = POW(1);
    const KX_SetValue powComponents = Names(s, pow.ComponentList);
    if (trueComponents) {
      for (KX_StringSetIter i(Intersection(components, powComponents)); i.Next();)
        s.Eq(g, "KX_Eqn289", RATE(i.v()) - pow.RATE(i.v()));
    } else {
      for (KX_StringSetIter i(Intersection(powComponents, components)); i.Next();)
        s.Eq(g, "KX_Eqn288", pow.RATE(i.v()) - RATE(i.v()));
    }
    Procedure<KXProc_PMOLWEIGHTS>(
        s, CallSite("KX_Eqn290"),
        [&](KX_DynamicProcExtensions& a) {
          ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return MWS(c); });
        },
        &ComponentList);
    PowerLawPhases(s, components);
  }
  if (powerLaw || user) {
    s.Eq(g, "KX_Eqn343", LHOLD_RAT * MLR - ML);
    s.Eq(g, "KX_Eqn344", VHOLD_RAT * MVR - MV);
  }
}

// Each power-law reaction's phase: its molecular weight, molar density,
// reaction volume on the phase's holdup basis and composition, for every
// reaction of REACTIONS over every component of C. A reaction the submodel
// does not hold (POW(1).NR below NR) has no per-reaction members there, and
// the two liquid phases' compositions have elements for the components of
// COMP3PHASE only: what would address such an element is left out, and
// reported.
void KX_STAGE::PowerLawPhases(EqnSink& s, const KX_SetValue& components) {
  const int g = 117;
  KX_POWERLAW& pow = POW(1);
  const KX_SetValue liquidComponents = Intersection(components, s.val(COMP3PHASE));
  ReportNamesNotHeld(FullName(), s.val(REACTIONS), "REACTIONS", s.val(pow.REACTIONS), pow.REACTIONS.FullName(),
                     "the links of those reactions to the power-law submodel (KX_Eqn291 to KX_Eqn314) are left out");
  bool twoLiquids = false;
  struct Phase {
    const char* name;
    int firstLabel;
    KX_VarParam& mw;
    KX_VarParam& rho;
    KX_VarParam& holdup;
    KX_INTEGERPARAMETER& basis;
    decltype(X)& fraction;
    const KX_SetValue& over;
  };
  const Phase phases[] = {{"V", 291, MWV, RHOV, MVR, VHOLDBASIS, Y, components},
                          {"L", 297, MWL, RHOL, MLR, LHOLDBASIS, X, components},
                          {"L1", 303, MWL1, RHOL1, MLR, LHOLDBASIS, X1, liquidComponents},
                          {"L2", 309, MWL2, RHOL2, MLR, LHOLDBASIS, X2, liquidComponents}};
  // The reactions the submodel holds too: its per-reaction members exist for
  // its own reactions only.
  for (KX_IntegerSetIter it(Intersection(s.val(REACTIONS), s.val(pow.REACTIONS))); it.Next();) {
    const int r = it.v();
    const Phase* phase = nullptr;
    for (const Phase& candidate : phases)
      if (!phase && s.Is(RPHASE(r), candidate.name)) phase = &candidate;
    if (!phase) continue;
    twoLiquids = twoLiquids || &phase->over == &liquidComponents;
    const int label = phase->firstLabel;
    s.Eq(g, columns::EqnLabel(label), pow.MW(r) - phase->mw);
    s.Eq(g, columns::EqnLabel(label + 1), pow.RHO(r) - phase->rho);
    switch (s.val(phase->basis)) {
      case 1:
        s.Eq(g, columns::EqnLabel(label + 2), pow.V(r) - phase->holdup / phase->rho);
        break;
      case 2:
        s.Eq(g, columns::EqnLabel(label + 3), pow.V(r) - phase->holdup * phase->mw);
        break;
      case 3:
        s.Eq(g, columns::EqnLabel(label + 4), pow.V(r) - phase->holdup);
        break;
      default:
        break;
    }
    for (KX_StringSetIter i(phase->over); i.Next();)
      s.Eq(g, columns::EqnLabel(label + 5), pow.Z(i.v(), r) - phase->fraction(i.v()));
  }
  if (twoLiquids)
    ReportNamesNotHeld(FullName(), components, "the component list", s.val(COMP3PHASE), "COMP3PHASE",
                       "the compositions of its reactions in L1 and L2 (KX_Eqn308, KX_Eqn314) are left out for them");
}

// The user kinetics routine: the stage's state, stoichiometry, holdups on
// their bases and work vectors give the component rates.
void KX_STAGE::UserKinetics(EqnSink& s, const KX_SetValue& components) {
  const reaction::Choice choice =
      reaction::StageUserKinetics(s.val(NR), s.Option(RTYPE), s.Option(VALIDPHASES), s.Option(RIVIDUVIV));
  const KX_SetValue reactions = s.val(REACTIONS);
  const KX_SetValue liquidComponents = s.val(COMP3PHASE);
  auto vector = [&](KX_DynamicProcExtensions& a, const KX_SetValue& set, decltype(X)& x) {
    ArrayArgument(a, set, [&](const char* c) -> KX_VarParam& { return x(c); });
  };
  // The stoichiometry, component index fastest; the holdups and residence
  // times; the four work vectors and the two work sizes.
  auto coefficients = [&](KX_DynamicProcExtensions& a) {
    a.Argument();
    a.SetDimensionSize(components.SetSize());
    a.SetDimensionSize(reactions.SetSize());
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_StringSetIter i(components); i.Next();) a.Element(COEF(i.v(), r.v()));
  };
  auto holdupsAndWork = [&](KX_DynamicProcExtensions& a) {
    a.Argument(LHOLDBASIS);
    a.Argument(LIQREACHOLDUP);
    a.Argument(RESTIMEL);
    a.Argument(VHOLDBASIS);
    a.Argument(VAPREACHOLDUP);
    a.Argument(RESTIMEV);
    WorkVectorArgument(a, s.val(NINT), s.val(KX_INTV_SET1), INTV);
    WorkVectorArgument(a, s.val(NREAL), s.val(KX_REALV_SET1), REALV);
    WorkVectorArgument(a, s.val(NINTB), s.val(KX_INTBV_SET1), INTBV);
    WorkVectorArgument(a, s.val(NREALB), s.val(KX_REALBV_SET1), REALBV);
    a.Argument(NINTW);
    a.Argument(NREALW);
  };
  for (int k = 0; k < choice.count; ++k) {
    const reaction::Site site = choice.sites[k];
    const ProcedureSite call = choice.Row(k).Procedure();
    if (site == reaction::Site::StageThreePhases) {
      Procedure<KXProc_PZEVKUS3>(
          s, call,
          [&](KX_DynamicProcExtensions& a) {
            for (KX_VarParam* x :
                 std::initializer_list<KX_VarParam*>{&RCTID, &STAGENUMBER, &T, &P, &VF, &LF1, &LF2, &F_OUT})
              a.Argument(*x);
            vector(a, liquidComponents, X1);
            vector(a, liquidComponents, X2);
            vector(a, components, Y);
            coefficients(a);
            holdupsAndWork(a);
            ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return RATE(c); });
          },
          &ComponentList);
      continue;
    }
    const bool trueComponents = site == reaction::Site::StageVaporLiquidTrueComponents;
    Procedure<KXProc_PZEVKUSR>(
        s, call,
        [&](KX_DynamicProcExtensions& a) {
          for (KX_VarParam* x : std::initializer_list<KX_VarParam*>{&RCTID, &STAGENUMBER, &T, &P, &VF, &F_OUT})
            a.Argument(*x);
          vector(a, components, X);
          vector(a, components, Y);
          coefficients(a);
          holdupsAndWork(a);
          ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& {
            return trueComponents ? static_cast<KX_VarParam&>(RATEU(c)) : static_cast<KX_VarParam&>(RATE(c));
          });
        },
        &ComponentList);
    if (trueComponents)
      for (KX_StringSetIter i(components); i.Next();) s.Eq(117, "KX_Eqn324", RATE(i.v()) - RATEU(i.v()));
  }
}

// ---------------------------------------------------------------- heat transfer, heat loss, subcooling

void KX_STAGE::EqHeatTransfer(EqnSink& s) {
  // The outlet heat stream carries the duty x less the heat streams in:
  // OUT_HS.Q + (x - SUM(IN_HS.CONNECTION(j).Q)).
  auto heatStreams = [&](KX_VarParam& x) { return OUT_HS.Q + (x - StageRuns(*this, s).HeatIn()); };
  // Heat through UA (kW/K; UCF6 turns kW into GJ/hr).
  auto throughArea = [&](Ex difference) { return UA * *UCF6 * std::move(difference); };

  const int g = 118;
  if (!s.Is(HEATOPT, "Constant duty")) {
    if (!s.Is(HEATOPT, "Constant temperature")) {
      if (!s.Is(HEATOPT, "LMTD")) {
        if (!s.Is(HEATOPT, "Condensing")) {
          if (s.Is(HEATOPT, "Evaporating")) {
            // At most the heat that evaporates the whole medium flow (QL < 0).
            s.Eq(g, "KX_Eqn363", QR - Q);
            s.Eq(g, "KX_Eqn364", QHT - throughArea(TMED - T));
            s.Eq(g, "KX_Eqn365", QL + FL_MED * LAMBDA_HEAT * MJ_TO_GJ);
            s.Eq(g, "KX_Eqn366", Q - Max(Ex(QHT), Ex(QL)));
            s.Eq(g, "KX_Eqn367", heatStreams(Q));
          } else if (s.Is(HEATOPT, "Dynamic")) {
            // The medium's own energy balance, its outlet temperature the state:
            // M cp dT/dt = F cp (T_in - T_out) - Q, cp in kJ/kg/K (UCF18 kJ to GJ).
            s.Eq(g, "KX_Eqn368", QR - Q);
            s.Eq(g, "KX_Eqn369", Q - throughArea(TMED_OUT - T));
            s.Eq(g, "KX_Eqn370",
                 MASS_MED * HEATCP * (Ex(TMED_OUT.DERIVATIVE()) * (Ex(3600) / TIMESCALER)) / *UCF18 +
                     (Q - FL_MED * HEATCP * (TMED_IN - TMED_OUT) / *UCF18));
            s.Eq(g, "KX_Eqn371", heatStreams(Q));
          }
        } else {
          // At most the heat of condensing the whole medium flow (QL > 0).
          s.Eq(g, "KX_Eqn358", QR - Q);
          s.Eq(g, "KX_Eqn359", QHT - throughArea(TMED - T));
          s.Eq(g, "KX_Eqn360", QL - FL_MED * LAMBDA_HEAT * MJ_TO_GJ);
          s.Eq(g, "KX_Eqn361", Q - Min(Ex(QHT), Ex(QL)));
          s.Eq(g, "KX_Eqn362", heatStreams(Q));
        }
      } else {
        // A medium stream through the log-mean temperature difference.
        s.Eq(g, "KX_Eqn353", QR - Q);
        s.Eq(g, "KX_Eqn354", Q - UA * *UCF6 * LMTD);
        s.Eq(g, "KX_Eqn355", Q - Max(Ex(FL_MED), Ex(*EPS)) * HEATCP * (TMED_IN - TMED_OUT) / *UCF18);
        Procedure<KXProc_PLMTD>(s, CallSite("KX_Eqn356"), [&](KX_DynamicProcExtensions& a) {
          a.Argument(T);
          a.Argument(TMED_IN);
          a.Argument(LIQOUT.T);
          a.Argument(TMED_OUT);
          a.Argument(LMTDFLOWDIR);
          a.Argument(LMTD);
        });
        s.Eq(g, "KX_Eqn357", heatStreams(Q));
      }
    } else {
      s.Eq(g, "KX_Eqn350", QR - Q);
      s.Eq(g, "KX_Eqn351", Q - throughArea(TMED - T));
      s.Eq(g, "KX_Eqn352", heatStreams(Q));
    }
  } else {
    // A specified duty, held back near the temperature limits and, on the
    // last stage, by the liquid volume.
    auto limitedByTemperature = [&](const char* label, KX_ENTHFLOW& duty) {
      Procedure<KXProc_PQSPEC>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
        a.Argument(QR);
        a.Argument(T);
        a.Argument(*T_MIN);
        a.Argument(*T_MAX);
        a.Argument(*DELTA_T);
        a.Argument(duty);
      });
    };
    if (s.val(STAGENUMBER) == s.val(NSTAGE)) {
      limitedByTemperature("KX_Eqn346", QRT);
      Procedure<KXProc_PMINRAMPA>(s, CallSite("KX_Eqn347"), [&](KX_DynamicProcExtensions& a) {
        a.Argument(QRT);
        a.Argument(VL);
        a.Argument(*DEL_VL);
        a.Argument(V);
        a.Argument(Q);
      });
    } else {
      limitedByTemperature("KX_Eqn348", Q);
    }
    s.Eq(g, "KX_Eqn349", heatStreams(QR));
  }

  // 119: heat streams in with the outlet heat port unconnected carry nothing
  // out.
  if (s.val(IN_HS.ConnectionSet()) != KX_SetValue(static_cast<unsigned short>(8)) && Not(s.val(OUT_HS.IsConnected)))
    s.Eq(119, "KX_Eqn372", +Ex(OUT_HS.Q));

  // 120: heat exchanged with the surroundings through the shell and, on an
  // end vessel, its head.
  if (!s.Is(ENVHTTRANS, "Yes")) {
    s.Eq(120, "KX_Eqn382", +Ex(QENV));
  } else {
    const int stage = s.val(STAGENUMBER);
    const int stageType = s.val(STAGETYPE);
    auto withHeads = [&](int firstLabel) {
      Ex shell = *PI * DIAM * HT;
      if (!s.Is(H_TYPE, "Flat")) {
        if (s.Is(H_TYPE, "Elliptical"))
          s.Eq(120, columns::EqnLabel(firstLabel + 1),
               AENV - (std::move(shell) + Ex(0.69008649) * (*PI * DIAM * DIAM)));
        else if (s.Is(H_TYPE, "Hemispherical"))
          s.Eq(120, columns::EqnLabel(firstLabel + 2), AENV - (std::move(shell) + *PI * DIAM * DIAM));
      } else {
        s.Eq(120, columns::EqnLabel(firstLabel), AENV - (std::move(shell) + Ex(0.5) * (*PI * DIAM * DIAM)));
      }
    };
    if (stage == 1 && stageType == 1)
      withHeads(374);
    else if (stage == s.val(NSTAGE) && stageType == 3)
      withHeads(377);
    else
      s.Eq(120, "KX_Eqn380", AENV * EFFO - *PI * DIAM * HT);
    s.Eq(120, "KX_Eqn381", QENV - UENV * AENV * (*UCF6 * (*TAMB - T)));
  }

  // 121: the subcooled liquid's temperature.
  if (!s.Is(SCOPT, "None")) s.Eq(121, "KX_Eqn383", TL_SUB + (DELTA_T_SUB - T));
}

// ---------------------------------------------------------------- draws and relief

namespace {

bool SameName(const char* a, const char* b) { return RQValue::CompareCI(a, b) == 0; }

}  // namespace

void KX_STAGE::EqDrawsRelief(EqnSink& s) {
  const KX_SetValue components = Names(s, ComponentList);
  const int stage = s.val(STAGENUMBER);
  const bool endStage = stage == 1 || stage == s.val(NSTAGE);
  // A liquid draw's pressure carries the liquid head on the first and the
  // last stage.
  auto drawPressure = [&](int g, KX_MATERIALPORT& d, const char* withHead, const char* without) {
    if (endStage)
      s.Eq(g, withHead, d.P - (P + PHEAD));
    else
      s.Eq(g, without, d.P - P);
  };
  // The draw fraction and overflow from a draw characteristic: a volume held
  // between its limits (liquid, form 1) or the pressure (vapour, form 0).
  auto characteristic = [&](const char* label, KX_VarParam& quantity, KX_VarParam& low, KX_VarParam& high,
                            KX_VarParam& lowerLimit, KX_VarParam& upperLimit, int form, KX_VarParam& fraction,
                            KX_VarParam& overflow) {
    Procedure<KXProc_PCHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(quantity);
      a.Argument(*F_MAX);
      a.Argument(low);
      a.Argument(high);
      a.Argument(lowerLimit);
      a.Argument(upperLimit);
      a.Argument(form);
      a.Argument(fraction);
      a.Argument(overflow);
    });
  };
  // The same for one of two liquids: its own volume, then the other's.
  auto liquidCharacteristic = [&](const char* label, KX_VarParam& rate, KX_VarParam& own, KX_VarParam& other,
                                  KX_VarParam& lowerLimit, KX_VarParam& delivered, KX_VarParam& overflow) {
    Procedure<KXProc_PL12CHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(rate);
      a.Argument(own);
      a.Argument(other);
      a.Argument(*F_MAX);
      a.Argument(V);
      a.Argument(lowerLimit);
      a.Argument(*DEL_VU);
      a.Argument(delivered);
      a.Argument(overflow);
    });
  };
  auto unitRate = [&](const char* label, KX_VarParam& own, KX_VarParam& other, KX_VarParam& lowerLimit,
                      KX_VarParam& fraction, KX_VarParam& overflow) {
    Procedure<KXProc_PL12CHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(own);
      a.Argument(other);
      a.Argument(*F_MAX);
      a.Argument(V);
      a.Argument(lowerLimit);
      a.Argument(*DEL_VU);
      a.Argument(fraction);
      a.Argument(overflow);
    });
  };
  // A draw's composition (over its components shared with `over`),
  // temperature, enthalpy and molar volume.
  auto liquidState = [&](int g, KX_MATERIALPORT& d, const KX_SetValue& over, decltype(X)& x, KX_VarParam& t,
                         KX_VarParam& h, KX_VarParam& rho, int firstLabel) {
    for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), over)); i.Next();)
      s.Eq(g, columns::EqnLabel(firstLabel), d.Z(i.v()) - x(i.v()));
    s.Eq(g, columns::EqnLabel(firstLabel + 1), d.T - t);
    s.Eq(g, columns::EqnLabel(firstLabel + 2), d.H - h);
    s.Eq(g, columns::EqnLabel(firstLabel + 3), Ex(1.0) - d.V * rho);
  };

  // 122: the liquid draws.
  const bool reflux = s.Is(SCOPT, "Reflux");
  const bool refluxAndDistillate = s.Is(SCOPT, "Reflux-and-Distillate");
  const bool decanter = s.val(DECONE) == 1;
  for (KX_StringSetIter it(s.val(LIQDRAWS)); it.Next();) {
    const char* j = it.v();
    KX_MATERIALPORT& d = LIQDRAW.CONNECTION(j);
    drawPressure(122, d, "KX_Eqn384", "KX_Eqn385");
    if (decanter && SameName(j, "distl")) {
      // The decanter distillate: a liquid-1 and a liquid-2 rate, each from
      // its specified rate, with their mass rates.
      liquidCharacteristic("KX_Eqn386", FL1DIST_DRWR, VL1, VL2, DEL_VL1, FL1DIST_DRW, FL1DIST_OVER);
      liquidCharacteristic("KX_Eqn387", FL2DIST_DRWR, VL2, VL1, DEL_VL2, FL2DIST_DRW, FL2DIST_OVER);
      s.Eq(122, "KX_Eqn388", FML1DIST_DRW - FML(j) * FL1DIST_DRW * MWL1);
      s.Eq(122, "KX_Eqn389", FML2DIST_DRW - FML(j) * FL2DIST_DRW * MWL2);
      s.Eq(122, "KX_Eqn390", FML1DIST_DRW - FML(j) * FML1DIST_DRWR);
      s.Eq(122, "KX_Eqn391", FML2DIST_DRW - FML(j) * FML2DIST_DRWR);
      s.Eq(122, "KX_Eqn392", d.F - (FL1DIST_DRW + FL2DIST_DRW));
      s.Eq(122, "KX_Eqn393", Ex(-1.0) + d.FRAC);
      s.Eq(122, "KX_Eqn394", FL_OVER(j) - (FL1DIST_OVER + FL2DIST_OVER));
      if (refluxAndDistillate) {
        for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), s.val(COMPSUB))); i.Next();)
          s.Eq(122, "KX_Eqn395", d.F * d.Z(i.v()) - (FL1DIST_DRW * X1S(i.v()) + FL2DIST_DRW * X2S(i.v())));
        s.Eq(122, "KX_Eqn396", d.F * d.H - (FL1DIST_DRW * HL1S + FL2DIST_DRW * HL2S));
        s.Eq(122, "KX_Eqn397", d.T - TL_SUB);
        s.Eq(122, "KX_Eqn398", d.V * (FL1DIST_DRW + FL2DIST_DRW) - (FL1DIST_DRW / RHOL1S + FL2DIST_DRW / RHOL2S));
      } else {
        for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), s.val(COMP3PHASE))); i.Next();)
          s.Eq(122, "KX_Eqn399", d.F * d.Z(i.v()) - (FL1DIST_DRW * X1(i.v()) + FL2DIST_DRW * X2(i.v())));
        s.Eq(122, "KX_Eqn400", d.F * d.H - (FL1DIST_DRW * HL1 + FL2DIST_DRW * HL2));
        s.Eq(122, "KX_Eqn401", d.T - T);
        s.Eq(122, "KX_Eqn402", d.V * (FL1DIST_DRW + FL2DIST_DRW) - (FL1DIST_DRW / RHOL1D + FL2DIST_DRW / RHOL2D));
      }
      continue;
    }
    const bool isReflux = SameName(j, s.val(REFLUX_NAME));
    const bool subcooled =
        (isReflux && reflux) || ((SameName(j, s.val(DISTL_NAME)) || isReflux) && refluxAndDistillate);
    if (subcooled) {
      characteristic("KX_Eqn403", VL, *V_HEEL, V, *DEL_VL, *DEL_VU, 1, d.FRAC, FL_OVER(j));
      if (s.Is(RIVIDUVIV, "NO")) {
        for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), components)); i.Next();)
          s.Eq(122, "KX_Eqn404", d.Z(i.v()) - X(i.v()));
      } else {
        // True components: the draw's apparent flow from the subcooled
        // liquid's generation.
        s.Eq(122, "KX_Eqn405", FIN_SUB - d.F * (Ex(1.0) - StageRuns(*this, s).OverComponents(GEN_SUB)));
        for (KX_StringSetIter i(components); i.Next();)
          s.Eq(122, "KX_Eqn406", FIN_SUB * X(i.v()) - d.F * (X_SUB(i.v()) - GEN_SUB(i.v())));
        for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), components)); i.Next();)
          s.Eq(122, "KX_Eqn407", d.Z(i.v()) - X_SUB(i.v()));
      }
      s.Eq(122, "KX_Eqn408", d.H - HL_SUB);
      s.Eq(122, "KX_Eqn409", d.T - TL_SUB);
      s.Eq(122, "KX_Eqn410", Ex(1.0) - d.V * RHOLS);
    } else {
      characteristic("KX_Eqn411", VL, *V_HEEL, V, *DEL_VL, *DEL_VU, 1, d.FRAC, FL_OVER(j));
      for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), components)); i.Next();)
        s.Eq(122, "KX_Eqn412", d.Z(i.v()) - X(i.v()));
      s.Eq(122, "KX_Eqn413", d.T - T);
      s.Eq(122, "KX_Eqn414", d.H - HL);
      s.Eq(122, "KX_Eqn415", Ex(1.0) - d.V * RHOL);
    }
  }

  // 123: the vapour draws, by the stage pressure.
  for (KX_StringSetIter it(s.val(VAPDRAWS)); it.Next();) {
    const char* j = it.v();
    KX_MATERIALPORT& d = VAPDRAW.CONNECTION(j);
    characteristic("KX_Eqn416", P, *P_MIN, *P_MAX, *DEL_PL, *DEL_PU, 0, d.FRAC, FV_OVER(j));
    for (KX_StringSetIter i(Intersection(Names(s, d.ComponentList), components)); i.Next();)
      s.Eq(123, "KX_Eqn417", d.Z(i.v()) - Y(i.v()));
    s.Eq(123, "KX_Eqn418", d.T - T);
    s.Eq(123, "KX_Eqn419", d.P - P);
    s.Eq(123, "KX_Eqn420", d.H - HV);
    s.Eq(123, "KX_Eqn421", Ex(1.0) - d.V * RHOV);
  }

  // 124 and 125: the liquid-1 and liquid-2 draws: the subcooled phase, the
  // decanter's phase or the stage's phase.
  struct LiquidDraws {
    int g;
    KX_KX_MOMATERIALPORT& port;
    KX_STRINGSET& names;
    decltype(FL1_OVER)& overflow;
    const char* call;
    KX_VarParam& own;
    KX_VarParam& other;
    KX_VarParam& lowerLimit;
    const char* withHead;
    const char* without;
    int firstLabel;  // of the subcooled block; the decanter's and the stage's follow
    decltype(X1S)& subcooled;
    KX_VarParam& subcooledH;
    KX_VarParam& subcooledRho;
    decltype(X1D)& decanted;
    KX_VarParam& decantedH;
    KX_VarParam& decantedRho;
    decltype(X1)& stageX;
    KX_VarParam& stageH;
    KX_VarParam& stageRho;
  };
  const LiquidDraws liquids[] = {
      {124, LIQ1DRAW, LIQ1DRAWS, FL1_OVER, "KX_Eqn422", VL1,  VL2,    DEL_VL1, "KX_Eqn423", "KX_Eqn424",
       425, X1S,      HL1S,      RHOL1S,   X1D,         HL1D, RHOL1D, X1,      HL1,         RHOL1},
      {125, LIQ2DRAW, LIQ2DRAWS, FL2_OVER, "KX_Eqn437", VL2,  VL1,    DEL_VL2, "KX_Eqn438", "KX_Eqn439",
       440, X2S,      HL2S,      RHOL2S,   X2D,         HL2D, RHOL2D, X2,      HL2,         RHOL2},
  };
  for (const LiquidDraws& l : liquids) {
    for (KX_StringSetIter it(s.val(l.names)); it.Next();) {
      const char* j = it.v();
      KX_MATERIALPORT& d = l.port.CONNECTION(j);
      unitRate(l.call, l.own, l.other, l.lowerLimit, d.FRAC, l.overflow(j));
      drawPressure(l.g, d, l.withHead, l.without);
      if (refluxAndDistillate)
        liquidState(l.g, d, s.val(COMPSUB), l.subcooled, TL_SUB, l.subcooledH, l.subcooledRho, l.firstLabel);
      else if (decanter)
        liquidState(l.g, d, components, l.decanted, T, l.decantedH, l.decantedRho, l.firstLabel + 4);
      else
        liquidState(l.g, d, s.val(COMP3PHASE), l.stageX, T, l.stageH, l.stageRho, l.firstLabel + 8);
    }
  }

  // 126 to 132: every relief connection carries the stage's vapour, one
  // quantity a group.
  const KX_SetValue reliefs = s.val(RELIEF.ConnectionSet());
  auto eachRelief = [&](auto statement) {
    for (KX_StringSetIter j(reliefs); j.Next();) statement(RELIEF.CONNECTION(j.v()));
  };
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(126, "KX_Eqn452", Ex(-1.0) + r.FACTOR); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(127, "KX_Eqn453", Ex(-1.0) + r.FRAC); });
  eachRelief([&](KX_MATERIALPORTR& r) {
    for (KX_StringSetIter i(Intersection(Names(s, r.ComponentList), components)); i.Next();)
      s.Eq(128, "KX_Eqn454", r.Z(i.v()) - Y(i.v()));
  });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(129, "KX_Eqn455", r.T - T); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(130, "KX_Eqn456", r.P - P); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(131, "KX_Eqn457", r.H - HV); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(132, "KX_Eqn458", Ex(1.0) - r.V * RHOV); });
}

// ---------------------------------------------------------------- feeds above and on the stage

// One group of feeds (above the stage, through FAB over ABOVES; on the stage,
// through FON over ONS): the per-feed members and flashes and where their
// labels start. The two groups differ in the feeds their flow statements
// walk without true components and in how a two-liquid feed's split is
// given (a division procedure, or an equation of the stage).
struct KX_STAGE::FeedGroup {
  int g;  // the flow group; enthalpy, pressure and flash follow
  KX_KX_MIMATERIALPORT& port;
  KX_STRINGSET& names;
  bool flowsOverConnections;  // the flow statements without true components walk names ∩ connections
  decltype(FT_AB)& ft;
  decltype(FL_AB)& fl;
  decltype(FV_AB)& fv;
  decltype(LFAB)& lf;
  decltype(VFAB)& vf;
  decltype(BETAAB)& beta;
  decltype(H_ABC)& h;
  decltype(HL_AB)& hl;
  decltype(HV_AB)& hv;
  decltype(T_ABC)& t;
  decltype(P_ABC)& p;
  decltype(P_RATAB)& pRatio;
  decltype(X_AB)& x;
  decltype(Y_AB)& y;
  decltype(ZT_AB)& zt;
  decltype(GEN_AB)& gen;
  decltype(PFLASH2AB)& flash2;
  decltype(PEFLASH2AB)& eflash;
  decltype(PFLASH3AB)& flash3;
  decltype(PFLASH2WAB)& flash2w;
  int flowLabel;      // without true components: liquid, vapour; with: four after them
  int enthalpyLabel;  // without true components; with: the next
  int pressureLabel;
  int flashLabel;             // two-phase; electrolyte, three-phase and free-water follow
  const char* splitCalls[2];  // three-phase, free-water (above the stage)
};

void KX_STAGE::EqFeeds(EqnSink& s, const FeedGroup& f, columns::FeedConnections& feeds) {
  const KX_SetValue components = Names(s, ComponentList);
  const KX_SetValue& names = feeds.Names();
  const KX_SetValue connections = s.val(f.port.ConnectionSet());
  const bool apparent = s.Is(RIVIDUVIV, "NO");
  auto label = [](int k) { return columns::EqnLabel(k); };

  // Flows: liquid and vapour by the flash's fractions; with true components
  // the port's apparent flow and composition from the true ones less the
  // chemistry's generation. A feed without a connection port has none of
  // the statements that read the port.
  if (!apparent) {
    for (KX_StringSetIter it(names); it.Next();) {
      const char* j = it.v();
      if (feeds.Reaches(j, {label(f.flowLabel + 2), label(f.flowLabel + 3)})) {
        KX_MATERIALPORT& c = f.port.CONNECTION(j);
        s.Eq(f.g, label(f.flowLabel + 2), c.F - f.ft(j) * (Ex(1.0) - StageRuns(*this, s).FeedGeneration(f.gen, j)));
        for (KX_StringSetIter i(components); i.Next();)
          s.Eq(f.g, label(f.flowLabel + 3), c.F * c.Z(i.v()) - f.ft(j) * (f.zt(i.v(), j) - f.gen(i.v(), j)));
      }
      s.Eq(f.g, label(f.flowLabel + 4), f.fl(j) - f.lf(j) * f.ft(j));
      s.Eq(f.g, label(f.flowLabel + 5), f.fv(j) - f.vf(j) * f.ft(j));
    }
    for (KX_StringSetIter it(names); it.Next();) {
      if (!feeds.Reaches(it.v(), {label(f.enthalpyLabel + 1)})) continue;
      KX_MATERIALPORT& c = f.port.CONNECTION(it.v());
      s.Eq(f.g + 1, label(f.enthalpyLabel + 1), c.F * c.H - f.ft(it.v()) * f.h(it.v()));
    }
  } else {
    // Above the stage the flows walk the feeds that are connections, as the
    // enthalpy does on and above the stage.
    const KX_SetValue walked = f.flowsOverConnections ? Intersection(names, connections) : names;
    for (KX_StringSetIter it(walked); it.Next();)
      if (feeds.Reaches(it.v(), {label(f.flowLabel)}))
        s.Eq(f.g, label(f.flowLabel), f.fl(it.v()) - f.lf(it.v()) * f.port.CONNECTION(it.v()).F);
    for (KX_StringSetIter it(walked); it.Next();)
      if (feeds.Reaches(it.v(), {label(f.flowLabel + 1)}))
        s.Eq(f.g, label(f.flowLabel + 1), f.fv(it.v()) - f.vf(it.v()) * f.port.CONNECTION(it.v()).F);
    for (KX_StringSetIter it(Intersection(connections, names)); it.Next();)
      s.Eq(f.g + 1, label(f.enthalpyLabel), f.port.CONNECTION(it.v()).H - f.h(it.v()));
  }

  // The flash pressure, a ratio of the stage's.
  for (KX_StringSetIter it(names); it.Next();)
    s.Eq(f.g + 2, label(f.pressureLabel), f.p(it.v()) - f.pRatio(it.v()) * P);

  // The flash of each feed.
  const int g = f.g + 3;
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    for (KX_StringSetIter it(names); it.Next();) {
      const char* j = it.v();
      if (apparent) {
        KX_PROPS_FLASH2& F = f.flash2(1, j);
        const int first = f.flashLabel;
        s.Eq(g, label(first), F.T - f.t(j));
        s.Eq(g, label(first + 1), F.P - f.p(j));
        columns::FeedComposition(s, feeds, f.port, j, F, g, label(first + 2));
        for (KX_StringSetIter i(components); i.Next();) {
          s.Eq(g, label(first + 3), F.Y(i.v()) - f.y(i.v(), j));
          s.Eq(g, label(first + 4), F.X(i.v()) - f.x(i.v(), j));
        }
        s.Eq(g, label(first + 5), F.HL - f.hl(j));
        s.Eq(g, label(first + 6), F.HV - f.hv(j));
        s.Eq(g, label(first + 7), F.H - f.h(j));
        s.Eq(g, label(first + 8), F.LF - f.lf(j));
        s.Eq(g, label(first + 9), F.VF - f.vf(j));
      } else {
        // The electrolyte flash of the true composition, which gives the
        // generation.
        KX_PROPS_EFLASH& F = f.eflash(1, j);
        const int first = f.flashLabel + 10;
        s.Eq(g, label(first), F.T - f.t(j));
        s.Eq(g, label(first + 1), F.P - f.p(j));
        for (KX_StringSetIter i(components); i.Next();) {
          s.Eq(g, label(first + 2), F.Z(i.v()) - f.zt(i.v(), j));
          s.Eq(g, label(first + 3), F.Y(i.v()) - f.y(i.v(), j));
          s.Eq(g, label(first + 4), F.X(i.v()) - f.x(i.v(), j));
          s.Eq(g, label(first + 5), F.GEN(i.v()) - f.gen(i.v(), j));
        }
        s.Eq(g, label(first + 6), F.HL - f.hl(j));
        s.Eq(g, label(first + 7), F.HV - f.hv(j));
        s.Eq(g, label(first + 8), F.H - f.h(j));
        s.Eq(g, label(first + 9), F.LF - f.lf(j));
        s.Eq(g, label(first + 10), F.VF - f.vf(j));
      }
    }
    return;
  }
  const bool freeWater = s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
  if (!freeWater && !s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) return;
  for (KX_StringSetIter it(names); it.Next();) {
    const char* j = it.v();
    if (freeWater)
      TwoLiquidFeed(s, f, feeds, j, f.flash2w(1, j), 1);
    else
      TwoLiquidFeed(s, f, feeds, j, f.flash3(1, j), 0);
  }
}

// A feed flashed to a vapour and two liquids, which the stage takes as one
// liquid: compositions and enthalpies weighted by the first liquid's share.
template <class Flash>
void KX_STAGE::TwoLiquidFeed(EqnSink& s, const FeedGroup& f, columns::FeedConnections& feeds, const char* j, Flash& F,
                             int form) {
  const KX_SetValue components = Names(s, ComponentList);
  const int g = f.g + 3;
  const int label = f.flashLabel + 21 + 11 * form;
  auto& beta = f.beta(j);
  s.Eq(g, columns::EqnLabel(label), F.T - f.t(j));
  s.Eq(g, columns::EqnLabel(label + 1), F.P - f.p(j));
  columns::FeedComposition(s, feeds, f.port, j, F, g, columns::EqnLabel(label + 2));
  for (KX_StringSetIter i(components); i.Next();) {
    s.Eq(g, columns::EqnLabel(label + 3), F.Y(i.v()) - f.y(i.v(), j));
    s.Eq(g, columns::EqnLabel(label + 4), beta * F.X1(i.v()) + (Ex(1) - beta) * F.X2(i.v()) - f.x(i.v(), j));
  }
  s.Eq(g, columns::EqnLabel(label + 5), beta * F.HL1 + (Ex(1) - beta) * F.HL2 - f.hl(j));
  s.Eq(g, columns::EqnLabel(label + 6), F.HV - f.hv(j));
  s.Eq(g, columns::EqnLabel(label + 7), F.H - f.h(j));
  if (f.splitCalls[form]) {
    // Above the stage: the first liquid's share by division.
    Procedure<KXProc_PDIVIDE>(s, CallSite(f.splitCalls[form]), [&](KX_DynamicProcExtensions& a) {
      a.Argument(F.LF1);
      a.Argument(f.lf(j));
      a.Argument(beta);
    });
    s.Eq(g, columns::EqnLabel(label + 9), F.LF1 + F.LF2 - f.lf(j));
  } else {
    // On the stage: the share as one less the second liquid's.
    s.Eq(g, columns::EqnLabel(label + 8), F.LF1 + F.LF2 - f.lf(j));
    s.Eq(g, columns::EqnLabel(label + 9), beta + (Ex(-1.0) + F.LF2 / (Ex(1.0E-10) + (F.LF1 + F.LF2))));
  }
  s.Eq(g, columns::EqnLabel(label + 10), F.VF - f.vf(j));
}

void KX_STAGE::EqFeedsAbove(EqnSink& s) {
  const FeedGroup above{133,
                        FAB,
                        ABOVES,
                        true,
                        FT_AB,
                        FL_AB,
                        FV_AB,
                        LFAB,
                        VFAB,
                        BETAAB,
                        H_ABC,
                        HL_AB,
                        HV_AB,
                        T_ABC,
                        P_ABC,
                        P_RATAB,
                        X_AB,
                        Y_AB,
                        ZT_AB,
                        GEN_AB,
                        PFLASH2AB,
                        PEFLASH2AB,
                        PFLASH3AB,
                        PFLASH2WAB,
                        459,
                        465,
                        467,
                        468,
                        {"KX_Eqn497", "KX_Eqn508"}};
  columns::FeedConnections feeds(s, ABOVES, "FAB", FAB);
  EqFeeds(s, above, feeds);
  feeds.Report(FullName());
}

void KX_STAGE::EqFeedsOnStage(EqnSink& s) {
  const FeedGroup on{147,
                     FON,
                     ONS,
                     false,
                     FT_ON,
                     FL_ON,
                     FV_ON,
                     LFON,
                     VFON,
                     BETAON,
                     H_ONC,
                     HL_ON,
                     HV_ON,
                     T_ONC,
                     P_ONC,
                     P_RATON,
                     X_ON,
                     Y_ON,
                     ZT_ON,
                     GEN_ON,
                     PFLASH2ON,
                     PEFLASH2ON,
                     PFLASH3ON,
                     PFLASH2WON,
                     539,
                     545,
                     547,
                     548,
                     {nullptr, nullptr}};
  columns::FeedConnections feeds(s, ONS, "FON", FON);
  EqFeeds(s, on, feeds);
  feeds.Report(FullName());
  // The pump-around returns enter the hydraulic vapour's sums through their
  // ports alone.
  columns::FeedConnections pumped(s, PUMPAB, "FON", FON);
  pumped.Walked(pumped.Names(), "its terms of any sum over the pump-around returns (PUMPAB)");
  pumped.Report(FullName());
}

// ---------------------------------------------------------------- outlet and inlet vapour

void KX_STAGE::EqVapourOutletInlet(EqnSink& s) {
  const KX_SetValue components = Names(s, ComponentList);
  const KX_SetValue aboves = s.val(ABOVES);
  const bool feedsAbove = aboves != KX_SetValue(static_cast<unsigned short>(8));
  const int stage = s.val(STAGENUMBER);

  // 137 to 142: the outlet vapour's properties, with feeds above the stage.
  const int r = feedsAbove ? 1 : 0;
  for (int k = 1; k <= r; ++k) s.Eq(137, "KX_Eqn511", PVAPOUT(k).T - VAPOUT.T);
  for (int k = 1; k <= r; ++k) s.Eq(138, "KX_Eqn512", PVAPOUT(k).P - P);
  for (int k = 1; k <= r; ++k)
    for (KX_StringSetIter i(Intersection(Names(s, PVAPOUT(k).ComponentList), Names(s, VAPOUT.ComponentList)));
         i.Next();)
      s.Eq(139, "KX_Eqn513", PVAPOUT(k).Y(i.v()) - VAPOUT.Z(i.v()));
  for (int k = 1; k <= r; ++k) s.Eq(140, "KX_Eqn514", PVAPOUT(k).HV - VAPOUT.H);
  for (int k = 1; k <= r; ++k) s.Eq(141, "KX_Eqn515", PVAPOUT(k).RHOV - RHO_VAPOUT);
  for (int k = 1; k <= r; ++k) s.Eq(142, "KX_Eqn516", PVAPOUT(k).MWV - MW_VAPOUT);

  // 143: the outlet, the stage's vapour joined by the vapour of the feeds
  // above.
  const int g = 143;
  if (!feedsAbove) {
    s.Eq(g, "KX_Eqn527", VAPOUT.F - FV_OUT);
    if (stage != 1) {
      for (KX_StringSetIter i(Intersection(Names(s, VAPOUT.ComponentList), components)); i.Next();)
        s.Eq(g, "KX_Eqn528", VAPOUT.Z(i.v()) - Y(i.v()));
      s.Eq(g, "KX_Eqn529", VAPOUT.H - HV);
      s.Eq(g, "KX_Eqn530", VAPOUT.T - T);
      s.Eq(g, "KX_Eqn531", Ex(1.0) - VAPOUT.V * RHOV);
      s.Eq(g, "KX_Eqn532", MW_VAPOUT - MWV);
    }
  } else {
    StageRuns r(*this, s);
    auto feedVapour = [&] { return r.AboveVapour(); };
    s.Eq(g, "KX_Eqn517", VAPOUT.F - (FV_OUT + feedVapour()));
    if (stage != 1) {
      // With reverse flow on a simple tray or packing the outlet may flow
      // back (F < 0: the returning stream mixes with the feed vapour), carry
      // the feed vapour alone (0 <= F <= feed vapour), or carry both.
      auto reverseFlow = [&] { return s.val(REVERSEFLOW) && (s.val(NHYPASS) <= KX_IntSetValue("0\"7\"")); };
      auto regimes = [&](const char* outer, const char* inner, const std::function<void()>& back,
                         const std::function<void()>& feedOnly, const std::function<void()>& both) {
        s.If(g, outer, Lt(Ex(VAPOUT.F), Ex(0)), back,
             [&] { s.If(g, inner, And(Ge(Ex(VAPOUT.F), Ex(0)), Le(Ex(VAPOUT.F), feedVapour())), feedOnly, both); });
      };
      for (KX_StringSetIter it(components); it.Next();) {
        const char* i = it.v();
        auto feedComponent = [&](bool padded) { return r.AboveVapourComponent(i, padded); };
        if (reverseFlow()) {
          regimes(
              "KX_If164", "KX_If165",
              [&] { s.Eq(g, "KX_Eqn518", VAPOUT.Z(i) * FV_OUT + (feedComponent(false) - VAPOUT.F * VAPOUT.Z_REV(i))); },
              [&] { s.Eq(g, "KX_Eqn519", VAPOUT.Z(i) * (feedVapour() + *EPS) - feedComponent(true)); },
              [&] { s.Eq(g, "KX_Eqn520", VAPOUT.Z(i) * VAPOUT.F - (FV_OUT * Y(i) + feedComponent(false))); });
        } else {
          s.Eq(g, "KX_Eqn521", (VAPOUT.F + *EPS) * VAPOUT.Z(i) - ((FV_OUT + *EPS) * Y(i) + feedComponent(false)));
        }
      }
      auto feedEnthalpy = [&](bool padded) { return r.AboveVapourEnthalpy(padded); };
      if (reverseFlow()) {
        regimes(
            "KX_If167", "KX_If168",
            [&] { s.Eq(g, "KX_Eqn522", VAPOUT.H * FV_OUT + (feedEnthalpy(false) - VAPOUT.F * VAPOUT.H_REV)); },
            [&] { s.Eq(g, "KX_Eqn523", VAPOUT.H * (feedVapour() + *EPS) - feedEnthalpy(true)); },
            [&] { s.Eq(g, "KX_Eqn524", VAPOUT.H * VAPOUT.F - (FV_OUT * HV + feedEnthalpy(false))); });
      } else {
        s.Eq(g, "KX_Eqn525", (VAPOUT.F + *EPS) * VAPOUT.H - ((FV_OUT + *EPS) * HV + feedEnthalpy(false)));
      }
      s.Eq(g, "KX_Eqn526", Ex(1.0) - RHO_VAPOUT * VAPOUT.V);
    }
  }

  // 144 to 146: the stream that leaves through the vapour inlet when its flow
  // reverses: the stage's own vapour on the top stage, the outlet's elsewhere.
  if (stage != 1) {
    for (KX_StringSetIter i(Intersection(Names(s, VAPIN.ComponentList), Names(s, VAPOUT.ComponentList))); i.Next();)
      s.Eq(144, "KX_Eqn533", VAPIN.Z_REV(i.v()) - VAPOUT.Z(i.v()));
    s.Eq(144, "KX_Eqn534", VAPIN.H_REV - VAPOUT.H);
  } else {
    for (KX_StringSetIter i(Intersection(Names(s, VAPIN.ComponentList), components)); i.Next();)
      s.Eq(144, "KX_Eqn535", VAPIN.Z_REV(i.v()) - Y(i.v()));
    s.Eq(144, "KX_Eqn536", VAPIN.H_REV - HV);
  }
  s.Eq(145, "KX_Eqn537", VAPIN.T_REV - T);
  s.Eq(146, "KX_Eqn538", Ex(-1.0) + VAPIN.FRAC_REV);
}
