// What the integral flow methods that hold a specific-volume fit as their
// FIT_SPECVOL state alike: the options they hand it, the inlet state they
// tie to it, the fit's results they take back, and the polymer they pass to
// it and to their own flash. A method M names these members as the fit does
// (VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, POLYMERPROP, SEGMENTS, P, POUT, MW,
// the phase factors, Z, S_IN, ZIN, S_INO, FIN, ZMOMC, SFLOWC, SMOMC,
// SIM_ALPHA, SIM_BETA, V_A) and holds the flashes ENTR_A2 and ENTR_A3.
#pragma once
#include "models/flashes/isentropic_flash.h"
#include "models/relief/psv_specvolc.h"

namespace kx {

// Statements first to first + 9: on true components the true-component
// option and the chemistry's name; the valid phases; the polymer switch "No";
// with polymer, the fit's switch "yes" and segments, then the flash's.
template <class M>
void AssignFitOptions(Assigner& a, int first, M& m) {
  KX_PSV_SPECVOLC& fit = m.FIT_SPECVOL;
  if (Is(m.RIVIDUVIV, "Yes")) {
    a(first, fit.RIVIDUVIV, m.RIVIDUVIV.v());
    a(first + 1, fit.CHEMISTRYNAME, m.CHEMISTRYNAME.v());
  }
  a(first + 2, fit.VALIDPHASES, m.VALIDPHASES.v());
  a(first + 3, m.POLYMERPROP, "No");
  if (!Is(m.POLYMERPROP, "Yes")) return;
  a(first + 4, fit.POLYMERPROP, "yes");
  a(first + 5, fit.SEGMENTS, m.SEGMENTS.v());
  AssignFlashPolymer(a, first + 6, m.POLYMERPROP, m.VALIDPHASES, m.SEGMENTS, m.ENTR_A2, m.KX_ENTR_A2_SET1, m.ENTR_A3);
}

// The fit's results, each in its own group from g on: its coefficient,
// exponent and specific mass volume, and its first pressure as firstPressure.
template <class M>
void TakeFitResults(EqnSink& s, int g, const char* const labels[4], M& m, KX_VarParam& firstPressure) {
  KX_PSV_SPECVOLC& fit = m.FIT_SPECVOL;
  s.Eq(g, labels[0], Ex(fit.SIM_ALPHA) - m.SIM_ALPHA);
  s.Eq(g + 1, labels[1], Ex(fit.SIM_BETA) - m.SIM_BETA);
  s.Eq(g + 2, labels[2], Ex(fit.V_A) - m.V_A);
  s.Eq(g + 3, labels[3], Ex(fit.P1) - firstPressure);
}

// The inlet the fit flashes, in group g: on true components the true flow,
// entropy and composition (labels 0 to 2), else the entropy and composition
// (labels 3 and 4); compositions for the components the fit shares.
template <class M>
void TieFitInlet(EqnSink& s, int g, const char* const labels[5], M& m) {
  KX_PSV_SPECVOLC& fit = m.FIT_SPECVOL;
  if (s.Is(m.RIVIDUVIV, "Yes")) {
    s.Eq(g, labels[0], Ex(fit.FIN) - m.FIN);
    s.Eq(g, labels[1], Ex(fit.S_INO) - m.S_INO);
    LinkByComponent(s, g, labels[2], fit, *fit.ZIN, m, *m.ZIN);
  } else {
    s.Eq(g, labels[3], Ex(fit.S_IN) - m.S_IN);
    LinkByComponent(s, g, labels[4], fit, *fit.Z, m, *m.Z);
  }
}

// The liquid phase factors, in group g: one liquid's (label 0) or two
// liquids' (labels 1 and 2); none for other phases.
template <class M>
void TieFitLiquidFactors(EqnSink& s, int g, const char* const labels[3], M& m) {
  KX_PSV_SPECVOLC& fit = m.FIT_SPECVOL;
  if (s.Is(m.VALIDPHASES, "Vapor-Liquid")) {
    s.Eq(g, labels[0], Ex(fit.LFACTOR) - m.LFACTOR);
  } else if (s.Is(m.VALIDPHASES, "Vapor-Liquid-Liquid")) {
    s.Eq(g, labels[1], Ex(fit.L1FACTOR) - m.L1FACTOR);
    s.Eq(g, labels[2], Ex(fit.L2FACTOR) - m.L2FACTOR);
  }
}

// With polymer, all in group g: the polymer reaches the fit (labels 0 to 2)
// and the flash that carries it, the two-phase flash (3 to 5) or the
// three-phase flash (6 to 8). With "Vapor-Liquid" on true components the
// two-phase flash does not exist and its links are left out.
template <class M>
void PassPolymer(EqnSink& s, int g, const char* const labels[9], M& m) {
  if (!s.Is(m.POLYMERPROP, "Yes")) return;
  KX_PSV_SPECVOLC& fit = m.FIT_SPECVOL;
  LinkPolymer(s, g, labels, fit.ZMOMC, fit.SEGMENTS, *fit.SFLOWC, fit.SMOMC, m.ZMOMC, m.SEGMENTS, *m.SFLOWC, m.SMOMC);
  if (s.Is(m.VALIDPHASES, "Vapor-Liquid")) {
    if (1 <= s.val(m.KX_ENTR_A2_SET1))
      LinkFlashPolymer(s, g, labels + 3, m.ENTR_A2(1), m.ZMOMC, m.SEGMENTS, *m.SFLOWC, m.SMOMC);
  } else if (s.Is(m.VALIDPHASES, "Vapor-Liquid-Liquid")) {
    LinkFlashPolymer(s, g, labels + 6, m.ENTR_A3(1), m.ZMOMC, m.SEGMENTS, *m.SFLOWC, m.SMOMC);
  }
}

}  // namespace kx
