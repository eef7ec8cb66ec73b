#include "models/columns/tray_flood.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TRAY_FLOOD, Model, "TRAY_FLOOD")

void KX_TRAY_FLOOD::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, PI, "PI");
  LinkGlobal(r, UCF1, "UCF1");
  r(FLOOD_CALC_METH, "FLOOD_CALC_METH", "Flooding calculation method for simple trays");
  r(HT, "HT", "Tray spacing");
  r(L_WEIR, "L_WEIR", "Weir length");
  r(FLOW_PARAM, "FLOW_PARAM", "Flow parameter");
  r(SURFL, "SURFL", "Surface tension");
  r(HOLE_DIA, "HOLE_DIA", "Hole diameter");
  r(HOLE_DIA2, "HOLE_DIA2");
  r(HOLE_AREA, "HOLE_AREA", "Hole area");
  r(ACTIVE_AREA, "ACTIVE_AREA", "Active area");
  r(MWV_IN, "MWV_IN", "Molecular weight of vapor entering stage");
  r(FV_IN, "FV_IN", "Molar flow rate of vapor entering  stage");
  r(FMV_IN, "FMV_IN", "Mass flow rate of vapor entering  stage");
  r(MWL, "MWL", "Molecular weight of liquid entering stage");
  r(FL, "FL", "Molar flow rate of liquid leaving  stage");
  r(FML, "FML", "Mass flow rate of liquid leaving  stage");
  r(QV_IN, "QV_IN", "Volumetric flow rate of vapor entering stage");
  r(RHOV_IN, "RHOV_IN", "Molar density of vapor entering the stage");
  r(RHOMV_IN, "RHOMV_IN", "Mass density of vapor entering stage");
  r(RHOL, "RHOL", "Molar density of liquid leaving the stage");
  r(RHOML, "RHOML", "Mass density of liquid leaving stage");
  r(C_SB, "C_SB", "Capacity parameter");
  r(C_SB_FLOOD, "C_SB_FLOOD", "Capacity parameter at flooding");
  r(SYS_FOAM_FAC, "SYS_FOAM_FAC", "System foaming factor");
  r(AUX1, "AUX1");
  r(AUX2, "AUX2");
  r(AUX3, "AUX3");
  r(HOLE_AREA_CORR, "HOLE_AREA_CORR", "Correction for hole area");
  r(SURFL_CORR, "SURFL_CORR", "Surface tension correction");
  r(C1, "C1");
  r(C2, "C2");
  r(C3, "C3");
  r(C4, "C4");
  r(M_TO_IN, "M_TO_IN");
  r(IN_TO_M, "IN_TO_M");
  r(N_TO_MN, "N_TO_MN");
  r(KG_PER_CUM_TO_LB_PER_CUFT, "KG_PER_CUM_TO_LB_PER_CUFT");
  r(FT_TO_M, "FT_TO_M");
  r(FLOOD_FAC, "FLOOD_FAC", "Flooding factor");
  r(H_CT, "H_CT", "Clear liquid height at transition from froth to spray");
  r(H_CT_H2O, "H_CT_H2O", "h_ct for water");
  r(A_F, "A_F", "Ratio of hole area to active area");
  r(Q_L, "Q_L");
  r(N, "N");
  r(M3_PER_S_TO_GPM, "M3_PER_S_TO_GPM");
}

void KX_TRAY_FLOOD::SetDims() { KX_GENERICMODEL::SetDims(); }

long KX_TRAY_FLOOD::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  AssignGlobalDefaults(a, PI, UCF1);  // statements 1 and 2
  for (int pass = 0;; ++pass) {
    if (pass != 0) break;
    a(3, SYS_FOAM_FAC, 1.0);
    // Constants of the correlations, fixed before their values are given.
    a(4, C1.SPEC(), KX_FIXED);
    a(5, C1, -0.00667);
    a(6, C2.SPEC(), KX_FIXED);
    a(7, C2, 0.0192);
    a(8, C3.SPEC(), KX_FIXED);
    a(9, C3, -0.434);
    a(10, C4.SPEC(), KX_FIXED);
    a(11, C4, 1.466);
    a(12, M_TO_IN.SPEC(), KX_FIXED);
    a(13, M_TO_IN, 39.37008);
    a(14, IN_TO_M.SPEC(), KX_FIXED);
    a(15, IN_TO_M, 0.0254);
    a(16, N_TO_MN.SPEC(), KX_FIXED);
    a(17, N_TO_MN, 1000.0);
    a(18, KG_PER_CUM_TO_LB_PER_CUFT.SPEC(), KX_FIXED);
    a(19, KG_PER_CUM_TO_LB_PER_CUFT, 0.062427962);
    a(20, FT_TO_M.SPEC(), KX_FIXED);
    a(21, FT_TO_M, 0.3048);
    a(22, M3_PER_S_TO_GPM.SPEC(), KX_FIXED);
    a(23, M3_PER_S_TO_GPM, 15850.32324);
  }
  return status;
}

void KX_TRAY_FLOOD::Equations(EqnSink& s) {
  // Mass flows and mass densities from the molar values.
  s.Eq(1, "KX_Eqn1", FML - FL * MWL);
  s.Eq(2, "KX_Eqn2", RHOML - RHOL * MWL);
  s.Eq(3, "KX_Eqn3", FMV_IN - FV_IN * MWV_IN);
  s.Eq(4, "KX_Eqn4", RHOMV_IN - RHOV_IN * MWV_IN);
  if (RQValue::CompareCI(s.val(FLOOD_CALC_METH), "Fair") == 0) {
    // Fair: flow parameter F = (L/V) (rho_V/rho_L)^0.5 on a mass basis.
    s.Eq(5, "KX_Eqn5", FLOW_PARAM - FML / Max(1e-07, FMV_IN) * Pow(RHOMV_IN / RHOML, 0.5));
    // Fit of Fair's chart: AUX3 = (C1 ln F + C2) exp((C3 F + C4) HT), m/s.
    s.Eq(5, "KX_Eqn6", Ln(Max(1e-30, FLOW_PARAM)) - (AUX1 - C2) / C1);
    s.Eq(5, "KX_Eqn7", AUX2 - (C3 * FLOW_PARAM + C4));
    s.Eq(5, "KX_Eqn8", AUX3 - Max(0.001, AUX1 * Exp(AUX2 * HT)));
    // Hole-area correction and surface-tension correction (sigma / 0.020 N/m)^0.2.
    s.Eq(5, "KX_Eqn9", HOLE_AREA_CORR - Min(1.0, 0.5 + 5.0 * HOLE_AREA / ACTIVE_AREA));
    s.Eq(5, "KX_Eqn10", SURFL_CORR - Pow(50.0 * SURFL, 0.2));
    s.Eq(5, "KX_Eqn11", C_SB_FLOOD - (AUX3 * HOLE_AREA_CORR) * (SURFL_CORR * SYS_FOAM_FAC));
  } else {
    // Kister-Haas in US customary units. Liquid load Q_L, gpm per inch of weir.
    s.Eq(5, "KX_Eqn12", Q_L - FML / *UCF1 / RHOML * M3_PER_S_TO_GPM / (L_WEIR * M_TO_IN));
    s.Eq(5, "KX_Eqn13", A_F - HOLE_AREA / ACTIVE_AREA);
    s.Eq(5, "KX_Eqn14", HOLE_DIA2 - HOLE_DIA * HOLE_DIA);
    // Clear-liquid height at the froth-to-spray transition for water:
    // h_ct,H2O (1 + 0.0036 Q_L^-0.59 A_f^-1.79) = 0.29 A_f^-0.791 d_H^0.833 in.
    s.Eq(5, "KX_Eqn15",
         H_CT_H2O * (1 + 0.0036 * (Pow(Max(Q_L, 1e-05), -0.59) * Pow(A_F, -1.79))) -
             0.29 * ((IN_TO_M * Pow(A_F, -0.791)) * Pow(HOLE_DIA * M_TO_IN, 0.833)));
    s.Eq(5, "KX_Eqn16", N - 0.0231 * (HOLE_DIA * M_TO_IN) / A_F);
    // Correction to the liquid: (62.2 lb/ft3 / rho_L)^(0.5 (1 - n)).
    s.Eq(5, "KX_Eqn17", H_CT - H_CT_H2O * Pow(62.2 / (RHOML * KG_PER_CUM_TO_LB_PER_CUFT), 0.5 * (1.0 - N)));
    // C_SB,flood = 0.144 (d_H^2 sigma / rho_L)^0.125 (rho_V/rho_L)^0.1 (HT/h_ct)^0.5 ft/s.
    s.Eq(5, "KX_Eqn18",
         AUX1 - Pow(HOLE_DIA2 * Sqr(M_TO_IN) * (SURFL * N_TO_MN) / (RHOML * KG_PER_CUM_TO_LB_PER_CUFT), 0.125));
    s.Eq(5, "KX_Eqn19", AUX2 - Pow(RHOMV_IN / RHOML, 0.1));
    s.Eq(5, "KX_Eqn20", AUX3 - Pow(HT / H_CT, 0.5));
    s.Eq(5, "KX_Eqn21", C_SB_FLOOD - 0.144 * ((FT_TO_M * AUX1) * ((AUX2 * AUX3) * SYS_FOAM_FAC)));
  }
  // Vapour volume flow, capacity parameter u_V (rho_V / (rho_L - rho_V))^0.5
  // with u_V over the active area in m/s, and the flooding factor.
  s.Eq(6, "KX_Eqn22", QV_IN - FMV_IN / RHOMV_IN);
  s.Eq(7, "KX_Eqn23", C_SB - QV_IN / (ACTIVE_AREA * *UCF1) * Pow(RHOMV_IN / (RHOML - RHOMV_IN), 0.5));
  s.Eq(8, "KX_Eqn24", FLOOD_FAC - C_SB / C_SB_FLOOD);
}
