#include "models/columns/tray_flood.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TRAY_FLOOD, Model, "TRAY_FLOOD")

// Statements 1 and 2 are the defaults of PI and UCF1.
void KX_TRAY_FLOOD::Assignments(Assigner& a) {
  a(3, SYS_FOAM_FAC, 1.0);
  // Constants of the correlations, fixed before their values are given.
  a.Fixed(4, C1, -0.00667);
  a.Fixed(6, C2, 0.0192);
  a.Fixed(8, C3, -0.434);
  a.Fixed(10, C4, 1.466);
  a.Fixed(12, M_TO_IN, 39.37008);
  a.Fixed(14, IN_TO_M, 0.0254);
  a.Fixed(16, N_TO_MN, 1000.0);
  a.Fixed(18, KG_PER_CUM_TO_LB_PER_CUFT, 0.062427962);
  a.Fixed(20, FT_TO_M, 0.3048);
  a.Fixed(22, M3_PER_S_TO_GPM, 15850.32324);
}

void KX_TRAY_FLOOD::Equations(EqnSink& s) {
  // Mass flows and mass densities from the molar values.
  s.Eq(1, "KX_Eqn1", FML - FL * MWL);
  s.Eq(2, "KX_Eqn2", RHOML - RHOL * MWL);
  s.Eq(3, "KX_Eqn3", FMV_IN - FV_IN * MWV_IN);
  s.Eq(4, "KX_Eqn4", RHOMV_IN - RHOV_IN * MWV_IN);
  if (s.Is(FLOOD_CALC_METH, "Fair")) {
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
