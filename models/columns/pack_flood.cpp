#include "models/columns/pack_flood.h"

#include "frame/report.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PACK_FLOOD, Model, "PACK_FLOOD")

// Statements 1 to 6: the defaults of the linked globals.
void KX_PACK_FLOOD::Assignments(Assigner& a) {
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(7, T.UPPER(), (*T_MAX).v());
  a(8, T.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();) a(9, (*Z_H2O)(c.v()).SPEC(), KX_FIXED);
  a(10, SYS_FOAM_FAC, 1.0);
  // Coefficients of the quintic in ln F that fits Eckert's flooding line.
  a.Fixed(11, C1, -3.897876);
  a.Fixed(13, C2, -1.082719);
  a.Fixed(15, C3, -0.08062004);
  a.Fixed(17, C4, 0.007572277);
  a.Fixed(19, C5, -0.004894856);
  a.Fixed(21, C6, -0.001011905);
  a(23, G_FLOOD.LOWER(), 0.0);
  a(24, G_FLOOD2.LOWER(), 0.0);
  // The fit's range of ln F: ln 0.01 (XUB) and ln 10 (XLB).
  a.Fixed(25, XUB, -4.60517);
  a.Fixed(27, XLB, 2.302585);
  a(29, CALC_RHOM_H2O, "No");
  a.Fixed(30, IN_TO_M, 0.0254);
  a.Fixed(32, FT_TO_M, 0.3048);
  a(34, C0.SPEC(), KX_FREE);
  a.Fixed(35, C2LEVA, 0.75);
  // The water density is computed for pure water: every other component's
  // fraction 0, the water component's 1. A component list without the
  // component WATERID names has no element for it: statement 38 is then
  // left out, and reported, rather than address an element that does not
  // exist.
  if (Is(FLOOD_CALC_METH, "Eckert") && Is(CALC_RHOM_H2O, "Yes")) {
    const char* water = (*WATERID).v();
    KX_StrSetValue others(components);
    others -= water;
    for (KX_StringSetIter c(others); c.Next();) a(37, (*Z_H2O)(c.v()), 0.0);
    if (water <= components)
      a(38, (*Z_H2O)(water), 1.0);
    else
      ReportFault(FullName() + ": WATERID names \"" + water +
                  "\", which the component list does not hold: Z_H2O has no element for it, and the statement "
                  "giving it the fraction 1 is left out");
  }
}

void KX_PACK_FLOOD::Equations(EqnSink& s) {
  // Mass flows and mass densities from the molar values.
  s.Eq(1, "KX_Eqn1", FML - FL * MWL);
  s.Eq(2, "KX_Eqn2", RHOML - RHOL * MWL);
  s.Eq(3, "KX_Eqn3", FMV_IN - FV_IN * MWV_IN);
  s.Eq(4, "KX_Eqn4", RHOMV_IN - RHOV_IN * MWV_IN);
  if (s.Is(FLOOD_CALC_METH, "Eckert")) {
    // Water density: of pure water at T and P, or 1000 kg/m3.
    if (s.Is(CALC_RHOM_H2O, "Yes")) {
      // "KX_Eqn5": the liquid density of pure water (Z_H2O) at T and P by the
      // base library's procedure.
      const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
      Procedure<KXProc_PDENS_MASS_LIQ>(
          s, CallSite("KX_Eqn5"),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(T);
            a.Argument(P);
            a.Argument();
            a.SetDimensionSize(components.SetSize());
            for (KX_StringSetIter c(components); c.Next();) a.Element((*Z_H2O)(c.v()));
            a.Argument(RHOM_H2O);
          },
          &ComponentList);
    } else {
      s.Eq(5, "KX_Eqn6", -1000.0 + RHOM_H2O);
    }
    s.Eq(5, "KX_Eqn7", PHI - RHOM_H2O / RHOML);
    // Flow parameter F = (L/V) (rho_V/rho_L)^0.5 on a mass basis, X = ln F.
    s.Eq(5, "KX_Eqn8", FLOW_PARAM - FML / Max(1e-07, FMV_IN) * Pow(RHOMV_IN / RHOML, 0.5));
    s.Eq(5, "KX_Eqn9", Ln(Max(1e-30, FLOW_PARAM)) - X);
    // Ordinate of the flooding line, ln Y = C1 + C2 X + ... + C6 X^5.
    s.Eq(5, "KX_Eqn10", Y - (C1 + X * (C2 + X * (C3 + X * (C4 + X * (C5 + X * C6))))));
    s.Eq(5, "KX_Eqn11", Y_FLOOD - Exp(Min(70, Y)));
    // The ordinate G^2 F_p phi mu^0.2 / (rho_V rho_L g) is dimensionless (mu
    // in cP): the flood flux squared in (kg/(m2 s))^2. The chart's English
    // form carries the factor 0.012786255 = (0.062428 lb/ft3 per kg/m3)^2 x
    // 32.174 / 9.80665, which takes the densities in lb/ft3 and g as the
    // English g_c: with the packing factor per metre, and the flux compared
    // with the stage's in kg/(m2 s), it would give a flux in no consistent
    // unit, so it is not applied.
    s.Eq(5, "KX_Eqn12",
         G_FLOOD2 - Min(10000000000.0, (Y_FLOOD * RHOMV_IN) * (RHOML * *UCF7) / ((PACK_FAC * PHI) * Pow(VISCL, 0.2))));
    s.Eq(5, "KX_Eqn13", Max(G_FLOOD2, 1e-05) - G_FLOOD * G_FLOOD);
  } else if (s.Is(FLOOD_CALC_METH, "Kister-Gill")) {
    s.Eq(5, "KX_Eqn14", -1000.0 + RHOM_H2O);
    // Flood-point pressure drop 0.115 F_p^0.7 in. water per ft (F_p per ft),
    // and over the stage height in bar.
    s.Eq(5, "KX_Eqn15", P_DROP_FLOOD_IN_H2O_PER_FT - 0.115 * Pow(PACK_FAC * FT_TO_M, 0.7));
    s.Eq(5, "KX_Eqn16",
         P_DROP_FLOOD / HT - 1e-05 * ((P_DROP_FLOOD_IN_H2O_PER_FT * IN_TO_M) * (*UCF7 * RHOM_H2O)) / FT_TO_M);
    if (s.Is(PRESSFLOW, "VQ")) {
      // The stage's orifice relation dP rho_V = C0 F (F + EPS).
      s.Eq(5, "KX_Eqn17", P_DROP_FLOOD * RHOV_IN - FV_IN_FLOOD * (FV_IN_FLOOD + *EPS) * C0);
    } else if (s.Is(PRESSFLOW, "Leva")) {
      // Leva, dry packing: dP/Z [in. water/ft] = C2 rho_V [lb/ft3] u^2 [ft2/s2];
      // the constants convert bar to in. water, m to ft and kg/m3 (m/s)^2 to
      // lb/ft3 (ft/s)^2.
      s.Eq(5, "KX_Eqn18",
           401.86465198521137 * P_DROP_FLOOD / (3.280839895013123 * HT) -
               0.6719691166759927 * ((C2LEVA * RHOMV_IN) * (UGFLOOD * Max(UGFLOOD, 1e-05))));
      s.Eq(5, "KX_Eqn19", 3600 * ((UGFLOOD * RHOV_IN) * ACTIVE_AREA) - FV_IN_FLOOD);
    }
    s.Eq(5, "KX_Eqn20", FV_IN_FLOOD * MWV_IN - G_FLOOD * ACTIVE_AREA * *UCF1);
  }
  // Vapour flux, velocity and capacity factor, at the stage's load and at
  // flooding, and the flooding factor.
  s.Eq(6, "KX_Eqn21", G * ACTIVE_AREA - FMV_IN / *UCF1);
  s.Eq(7, "KX_Eqn22", VEL * RHOMV_IN - G);
  s.Eq(8, "KX_Eqn23", CS - VEL * Pow(RHOMV_IN / (RHOML - RHOMV_IN), 0.5));
  s.Eq(9, "KX_Eqn24", VEL_FLOOD - Min(100000.0, G_FLOOD / RHOMV_IN));
  s.Eq(10, "KX_Eqn25", CS_FLOOD - Min(100000.0, VEL_FLOOD * Pow(RHOMV_IN / (RHOML - RHOMV_IN), 0.5)));
  s.Eq(11, "KX_Eqn26", FLOOD_FAC - G / (G_FLOOD * SYS_FOAM_FAC));
}
