#include "models/piping/bbh.h"

#include <cmath>

using namespace kx;

KX_FRAME_DEFINE(KX_BBH, Model, "BBH")

void KX_BBH::Assignments(Assigner& a) {
  a(1, ZLCONV, 0.3048);
  a(2, RCONV, 0.062428);
  a(3, VCONV, 1488.2);
  a(4, SCONV, 2.204634);
  a(5, PCONST_GSUBC, 32.174);
  a(6, EPS, 1e-5);
  // Bounds: the dimensionless numbers stay positive, the boundary lines
  // within the map, the pattern holdups and smooth steps free to overshoot.
  a(7, VMIX.LOWER(), 1e-5);
  a(8, VSL.LOWER(), 1e-10);
  a(9, NFR.LOWER(), 1e-12);
  a(10, NLV.LOWER(), 1e-12);
  a(11, LINE1.LOWER(), 0.9);
  a(12, LINE1.UPPER(), 3);
  a(13, LINE2.LOWER(), -3.5);
  a(14, LINE2.UPPER(), 10);
  a(15, LINE3.LOWER(), -1.5);
  a(16, LINE3.UPPER(), 7);
  a(17, LINE4.LOWER(), -0.5);
  a(18, LINE4.UPPER(), 35);
  a(19, XTEMP.LOWER(), 1e-10);
  a(20, HL1.LOWER(), -1000);
  a(21, HL1.UPPER(), 1000);
  a(22, XTEMP2.LOWER(), 1e-10);
  a(23, HL2.LOWER(), -1000);
  a(24, HL2.UPPER(), 1000);
  a(25, PI, 3.141592653);
  int statement = 26;
  for (KX_FRACTION* step : {&NFR_LINE1_AV, &NFR_LINE2_AV, &NFR_LINE3_AV, &NFR_BORDER_AV, &LAMDA_AV, &NFR_MIN_AV}) {
    a(statement++, step->LOWER(), -100);
    a(statement++, step->UPPER(), 100);
  }
  a(38, HL3.LOWER(), -1000);
  a(39, HL3.UPPER(), 1000);
  a(40, XTEMP1.LOWER(), 1e-10);
  statement = 41;
  for (KX_POS_LARGE* holdup : {&HL4, &HLA, &HLB}) {
    a(statement++, holdup->LOWER(), -1000);
    a(statement++, holdup->UPPER(), 1000);
  }
  // Inclination term sin(1.8 theta) - sin^3(1.8 theta) / 3.
  const double s = std::sin(1.8 * THETA.v());
  a(47, SINPHI, s - std::pow(s, 3.0) * 0.3333333333333333);
}

void KX_BBH::Equations(EqnSink& s) {
  // Field units: diameter ft, |velocity| ft/s (never zero), liquid density
  // lbm/ft3, surface tension lbm/s2 (at least 1e-5 N/m).
  s.Eq(1, "KX_Eqn1", DIAM - DIAMSI / ZLCONV);
  s.Eq(2, "KX_Eqn2", VMIX - (1e-5 + Abs(VELSI)) / ZLCONV);
  s.Eq(3, "KX_Eqn3", 0.016666666666666666 * DENL - 0.016666666666666666 * (RHOLSI * RCONV));
  s.Eq(4, "KX_Eqn4", SIG - Max(1e-5, SIGMASI) * SCONV);
  // Superficial liquid velocity, Froude number v^2 / (g D), liquid velocity
  // number v_SL (rho_L / (g sigma))^(1/4).
  s.Eq(5, "KX_Eqn5", VSL - VMIX * (LAMDA + EPS));
  s.Eq(6, "KX_Eqn6", NFR - Sqr(VMIX) / (PCONST_GSUBC * DIAM));
  s.Eq(7, "KX_Eqn7", NLV - VSL * Pow(DENL / (PCONST_GSUBC * SIG), 0.25));
  // Base-10 logarithms of the pattern boundaries L1 = 316 lambda^0.302,
  // L2 = 0.0009252 lambda^-2.4684, L3 = 0.1 lambda^-1.4516,
  // L4 = 0.5 lambda^-6.738.
  s.Eq(8, "KX_Eqn8", LINE1 - (2.499687083 + 0.302 * Log10(LAMDA + EPS)));
  s.Eq(9, "KX_Eqn9", LINE2 + (3.033764376 + 2.4684 * Log10(LAMDA + EPS)));
  s.Eq(10, "KX_Eqn10", LINE3 + (1.0 + 1.4516 * Log10(LAMDA + EPS)));
  s.Eq(11, "KX_Eqn11", LINE4 + (0.301029996 + 6.738 * Log10(LAMDA + EPS)));
  // Transition: A = (L3 - NFR) / (L3 - L2) weighs segregated against
  // intermittent.
  s.Eq(12, "KX_Eqn12", AX - Abs(Pow(Ex(10), LINE3) - NFR) / (Abs(Pow(Ex(10), LINE3) - Pow(Ex(10), LINE2)) + EPS));
  s.Eq(13, "KX_Eqn13", HL4 - (AX * HL1 + (1.0 - AX) * HL2));
  // Smooth steps 0.5 (1 + tanh((x - x0) / width)), the widths as the
  // holder gives them.
  auto step = [&](const Ex& boundary) { return 0.5 * (Ex(1) + Tanh((NFR - boundary) / *NFR_BW)); };
  // The intermittent-distributed border: L4 from lambda 0.4 on, else L1.
  s.If(
      14, "KX_If1", Gt(LAMDA, 0.4), [&] { s.Eq(14, "KX_Eqn14", NFR_BORDER_AV - step(Pow(Ex(10), LINE4))); },
      [&] { s.Eq(14, "KX_Eqn15", NFR_BORDER_AV - step(Pow(Ex(10), LINE1))); });
  s.Eq(15, "KX_Eqn16", NFR_LINE1_AV - step(Pow(Ex(10), LINE1)));
  s.Eq(16, "KX_Eqn17", NFR_LINE2_AV - step(Pow(Ex(10), LINE2)));
  s.Eq(17, "KX_Eqn18", NFR_LINE3_AV - step(Pow(Ex(10), LINE3)));
  s.Eq(18, "KX_Eqn19", LAMDA_AV - 0.5 * (Ex(1) + Tanh((-0.01 + LAMDA) / *LAMDA_BW)));
  // Below lambda 0.01: segregated below L1, distributed above. Above it:
  // segregated, transition, intermittent, distributed.
  s.Eq(19, "KX_Eqn20", HLA - ((Ex(1) - NFR_LINE1_AV) * HL1 + NFR_LINE1_AV * HL3));
  s.Eq(20, "KX_Eqn21",
       HLB - ((Ex(1) - NFR_LINE2_AV) * HL1 + (NFR_LINE2_AV - NFR_LINE3_AV) * HL4 +
              ((NFR_LINE3_AV - NFR_BORDER_AV) * HL2 + NFR_BORDER_AV * HL3)));
  s.Eq(21, "KX_Eqn22", HL - Min(Ex(1), (Ex(1) - LAMDA_AV) * HLA + LAMDA_AV * HLB));
  // Horizontal holdups a lambda^b / NFR^c, lambda^b written lambda (lambda +
  // EPS)^(b - 1), times the inclination factor 1 + C (sin 1.8 theta -
  // sin^3(1.8 theta) / 3), C = (1 - lambda) ln(d lambda^e NLV^f NFR^g).
  if (s.val(THETA) < 0.0) {
    // Downward: one factor for every pattern.
    s.Eq(22, "KX_Eqn23",
         PSI - (1.0 +
                SINPHI * (1.0 - LAMDA) * (Ln(4.7) + 0.1244 * Ln(NLV) - 0.3692 * Ln(1e-10 + LAMDA) - 0.5056 * Ln(NFR))));
    s.Eq(22, "KX_Eqn24", HL1 - 0.98 * (PSI * LAMDA * Pow(LAMDA + EPS, -0.5154)) / Pow(NFR, 0.0868));
    s.Eq(22, "KX_Eqn25", HL3 - 1.065 * (PSI * LAMDA * Pow(LAMDA + EPS, -0.4176)) / Pow(NFR, 0.0609));
    s.Eq(22, "KX_Eqn26", HL2 - 0.845 * (PSI * LAMDA * Pow(LAMDA + EPS, -0.4649)) / Pow(NFR, 0.0173));
  } else {
    // Upward or horizontal: the distributed pattern takes no factor.
    s.Eq(22, "KX_Eqn27", HL3 - 1.065 * (LAMDA * Pow(LAMDA + EPS, -0.4176)) / Pow(NFR, 0.0609));
    s.Eq(22, "KX_Eqn28",
         HL2 - 0.845 *
                   ((1.0 + SINPHI * (1.0 - LAMDA) *
                               (Ln(2.96) - 0.4473 * Ln(NLV) + 0.305 * Ln(1e-10 + LAMDA) + 0.0978 * Ln(NFR))) *
                    LAMDA * Pow(LAMDA + EPS, -0.4649)) /
                   Pow(NFR, 0.0173));
    s.Eq(22, "KX_Eqn29",
         HL1 - 0.98 *
                   ((1.0 + SINPHI * (1.0 - LAMDA) *
                               (Ln(0.011) + 3.539 * Ln(NLV) - 3.768 * Ln(1e-10 + LAMDA) - 1.614 * Ln(NFR))) *
                    LAMDA * Pow(LAMDA + EPS, -0.5154)) /
                   Pow(NFR, 0.0868));
  }
}
