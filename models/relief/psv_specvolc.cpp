#include "models/relief/psv_specvolc.h"

#include <string>
#include <vector>

#include "frame/run_value.h"
#include "models/flashes/isentropic_flash.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PSV_SPECVOLC, Model, "PSV_SPECVOLC")

namespace {

// "KX_Eqn" and a number (0 to 136), made once and kept for the life of the
// library.
const char* NumberedLabel(int number) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (int n = 0; n <= 136; ++n) all.push_back("KX_Eqn" + std::to_string(n));
    return all;
  }();
  return labels.at(static_cast<std::size_t>(number)).c_str();
}

// The members one flash point of the fit uses; the three points differ in
// nothing else.
struct FlashPoint {
  KX_ARRAY_I<KX_PROPS_FLASH2_ENTR>& twoPhase;
  KX_INTEGERSET& twoPhaseSet;
  KX_ARRAY_I<KX_PROPS_EFLASH>& electrolyte;
  KX_ARRAY_I<KX_PROPS_FLASH3_ENTR>& threePhase;
  KX_VarParam &P, &T, &VF, &LF, &LF1, &LF2, &BETA, &RHOV, &RHOL, &RHOL1, &RHOL2;
  KX_VarParam& S_INP;               // true-component molar entropy
  KX_ARRAY_S<KX_MOLEFRACTION>& ZP;  // true composition
  KX_ARRAY_S<KX_NOTYPE>& GENP;      // generation rates
  KX_VarParam& FP;                  // true flow
  KX_VarParam& V_E;                 // specific molar volume (m3/kmol)
};

// The run of a point's true-component flow balance: its generation rates
// over the model's components (read through s).
Ex GenerationSum(EqnSink& s, KX_PSV_SPECVOLC& m, KX_ARRAY_S<KX_NOTYPE>& gen) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*m.ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex(gen(c.v())); });
}

}  // namespace

double KX_PSV_SPECVOLC::Sigma145915768() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this, *GENP1); });
}
double KX_PSV_SPECVOLC::Sigma145916344() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this, *GENP2); });
}
double KX_PSV_SPECVOLC::Sigma145917720() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this, *GENP3); });
}

// Statements 1 to 8: the defaults of the linked globals.
void KX_PSV_SPECVOLC::Assignments(Assigner& a) {
  a.IndexSets([&] {
    const IsentropicFlashCase flash(VALIDPHASES, RIVIDUVIV);
    AssignFlashIndexSets(a, 9, flash, KX_ENTR_2P1_SET1, KX_ENTR_2EP1_SET1, KX_ENTR_3P1_SET1);
    AssignFlashIndexSets(a, 12, flash, KX_ENTR_2P2_SET1, KX_ENTR_2EP2_SET1, KX_ENTR_3P2_SET1);
    AssignFlashIndexSets(a, 15, flash, KX_ENTR_2P3_SET1, KX_ENTR_2EP3_SET1, KX_ENTR_3P3_SET1);
  });
  a(18, GJ_TO_MJ, 1000.0);
  a(19, MJ_TO_J, 1000000.0);
  a(20, KJ_TO_J, 1000.0);
  // Each composition starts even; the count is read afresh for each element.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(21, (*Z)(c.v()), 1.0 / SetSize(components));
  // The exponent starts at 1 (an ideal gas's path has 1/k) and stays off 0,
  // where the exponent condition holds for any volumes.
  a(22, SIM_BETA.LOWER(), 1e-5);
  a(23, SIM_ALPHA_X.LOWER(), 1e-5);
  a(24, SIM_BETA_X.LOWER(), 1e-5);
  a(25, SIM_BETA_X.UPPER(), 10);
  a(26, SIM_BETA_X.VALUE(), 1.0);
  a(27, DV1.LOWER(), 0);
  a(28, DV2.LOWER(), 0);
  a(29, T1.UPPER(), (*T_MAX).v());
  a(30, T1.LOWER(), (*T_MIN).v());
  a(31, T2.UPPER(), (*T_MAX).v());
  a(32, T2.LOWER(), (*T_MIN).v());
  a(33, T3.UPPER(), (*T_MAX).v());
  a(34, T3.LOWER(), (*T_MIN).v());
  a(35, RIVIDUVIV, "No");
  for (KX_StringSetIter c(components); c.Next();) a(36, (*GENP1)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(37, (*GENP2)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(38, (*GENP3)(c.v()), 0.0);
  for (KX_StringSetIter c(components); c.Next();) a(39, (*ZIN)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(40, (*ZP1)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(41, (*ZP2)(c.v()), 1.0 / SetSize(components));
  for (KX_StringSetIter c(components); c.Next();) a(42, (*ZP3)(c.v()), 1.0 / SetSize(components));
  AssignElectrolyteFlashOptions(a, 43, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_2EP1);
  AssignElectrolyteFlashOptions(a, 46, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_2EP2);
  AssignElectrolyteFlashOptions(a, 49, VALIDPHASES, RIVIDUVIV, CHEMISTRYNAME, ENTR_2EP3);
  a(52, POLYMERPROP, "No");
  AssignFlashPolymer(a, 53, 59, POLYMERPROP, VALIDPHASES, SEGMENTS, ENTR_2P1, KX_ENTR_2P1_SET1, ENTR_3P1);
  AssignFlashPolymer(a, 55, 61, POLYMERPROP, VALIDPHASES, SEGMENTS, ENTR_2P2, KX_ENTR_2P2_SET1, ENTR_3P2);
  AssignFlashPolymer(a, 57, 63, POLYMERPROP, VALIDPHASES, SEGMENTS, ENTR_2P3, KX_ENTR_2P3_SET1, ENTR_3P3);
}

void KX_PSV_SPECVOLC::Equations(EqnSink& s) {
  const FlashPoint points[3] = {
      {ENTR_2P1, KX_ENTR_2P1_SET1, ENTR_2EP1, ENTR_3P1, P1,      T1,     VFE1, LFE1,   LF1E1, LF2E1,
       BETAE1,   RHOVE1,           RHOLE1,    RHOL1E1,  RHOL2E1, S_INP1, *ZP1, *GENP1, FP1,   V_E1},
      {ENTR_2P2, KX_ENTR_2P2_SET1, ENTR_2EP2, ENTR_3P2, P2,      T2,     VFE2, LFE2,   LF1E2, LF2E2,
       BETAE2,   RHOVE2,           RHOLE2,    RHOL1E2,  RHOL2E2, S_INP2, *ZP2, *GENP2, FP2,   V_E2},
      {ENTR_2P3, KX_ENTR_2P3_SET1, ENTR_2EP3, ENTR_3P3, P3,      T3,     VFE3, LFE3,   LF1E3, LF2E3,
       BETAE3,   RHOVE3,           RHOLE3,    RHOL1E3,  RHOL2E3, S_INP3, *ZP3, *GENP3, FP3,   V_E3},
  };
  // Each flash statement builds its array's range afresh from the options.
  using F = IsentropicFlashCase;
  auto forEach = [&](bool F::*which, const std::function<void(int)>& statement) {
    for (KX_IntegerSetIter i(F::Range(F(s.Option(VALIDPHASES), s.Option(RIVIDUVIV)).*which)); i.Next();)
      statement(i.v());
  };

  // The three isentropic flash points: point k has groups 28 (k - 1) + 1 to
  // 28 k and labels 30 (k - 1) + 1 to 30 k. Cases: the two-phase flash on
  // apparent components, the electrolyte flash on true components (the
  // point's own composition and entropy), the three-phase flash.
  static const char* const divisions[3] = {"KX_Eqn29", "KX_Eqn59", "KX_Eqn89"};
  for (int k = 0; k < 3; ++k) {
    const FlashPoint& p = points[k];
    const int g = 28 * k, n = 30 * k;
    auto label = [&](int m) { return NumberedLabel(n + m); };
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 1, label(1), p.twoPhase(i).T, p.T); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 2, label(2), p.twoPhase(i).P, p.P); });
    forEach(&F::twoPhase,
            [&](int i) { LinkByComponent(s, g + 3, label(3), p.twoPhase(i), p.twoPhase(i).Z, *this, *Z); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 4, label(4), p.twoPhase(i).VF, p.VF); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 5, label(5), p.twoPhase(i).LF, p.LF); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 6, label(6), p.twoPhase(i).S, S_IN); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 7, label(7), p.twoPhase(i).RHOV, p.RHOV); });
    forEach(&F::twoPhase, [&](int i) { Link(s, g + 8, label(8), p.twoPhase(i).RHOL, p.RHOL); });

    forEach(&F::electrolyte, [&](int i) { Link(s, g + 9, label(9), p.electrolyte(i).T, p.T); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 10, label(10), p.electrolyte(i).P, p.P); });
    forEach(&F::electrolyte,
            [&](int i) { LinkByComponent(s, g + 11, label(11), p.electrolyte(i), p.electrolyte(i).Z, *this, p.ZP); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 12, label(12), p.electrolyte(i).VF, p.VF); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 13, label(13), p.electrolyte(i).LF, p.LF); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 14, label(14), p.electrolyte(i).S, p.S_INP); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 15, label(15), p.electrolyte(i).RHOV, p.RHOV); });
    forEach(&F::electrolyte, [&](int i) { Link(s, g + 16, label(16), p.electrolyte(i).RHOL, p.RHOL); });
    forEach(&F::electrolyte, [&](int i) {
      LinkByComponent(s, g + 17, label(17), p.electrolyte(i), p.electrolyte(i).GEN, *this, p.GENP);
    });

    forEach(&F::threePhase, [&](int i) { Link(s, g + 18, label(18), p.threePhase(i).T, p.T); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 19, label(19), p.threePhase(i).P, p.P); });
    forEach(&F::threePhase,
            [&](int i) { LinkByComponent(s, g + 20, label(20), p.threePhase(i), p.threePhase(i).Z, *this, *Z); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 21, label(21), p.threePhase(i).VF, p.VF); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 22, label(22), p.threePhase(i).LF1, p.LF1); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 23, label(23), p.threePhase(i).LF2, p.LF2); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 24, label(24), p.threePhase(i).S, S_IN); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 25, label(25), p.threePhase(i).RHOV, p.RHOV); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 26, label(26), p.threePhase(i).RHOL1, p.RHOL1); });
    forEach(&F::threePhase, [&](int i) { Link(s, g + 27, label(27), p.threePhase(i).RHOL2, p.RHOL2); });
    // The two liquids as one: their fractions summed, the first liquid's
    // share by the division procedure, the molar density from the shares'
    // molar volumes.
    if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
      const char* const labels[2] = {label(28), label(30)};
      MixTwoLiquidDensities(s, g + 28, labels, CallSite(divisions[k]),
                            {p.LF, p.LF1, p.LF2, p.BETA, p.RHOL, p.RHOL1, p.RHOL2});
    }
  }

  // The inlet vapour pressure from the inlet phase factors (bar).
  if (s.Is(VALIDPHASES, "Vapor-Liquid"))
    s.Eq(85, "KX_Eqn91", P_T0 * (Ex(1) - LFACTOR) - P * (Ex(1) - VFACTOR));
  else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid"))
    s.Eq(85, "KX_Eqn92", P_T0 * (Ex(1) - L1FACTOR) * (Ex(1) - L2FACTOR) - P * (Ex(1) - VFACTOR));

  // The three pressures: the first at the inlet or its vapour pressure,
  // whichever is lower; the third at half the first while the outlet lies
  // below that, else at the outlet, but at least 0.1 bar below the first
  // (and at 0.001 bar at least); the second midway.
  s.Eq(86, "KX_Eqn93", P1 - Min(P, P_T0));
  s.Eq(87, "KX_Eqn94", P2 - Ex(0.5) * (P1 + P3));
  s.If(
      88, "KX_If6", Lt(POUT, Ex(0.5) * P1), [&] { s.Eq(88, "KX_Eqn95", P3 - Ex(0.5) * P1); },
      [&] {
        s.If(
            88, "KX_If7", Lt(P1 - POUT, Ex(0.1)), [&] { s.Eq(88, "KX_Eqn96", P3 - Max(Ex(-0.1) + P1, Ex(0.001))); },
            [&] { s.Eq(88, "KX_Eqn97", P3 - POUT); });
      });

  // On true components each point's flash holds the inlet's entropy flow
  // and element balances, its flow changed by the chemistry's generation.
  if (s.Is(RIVIDUVIV, "Yes")) {
    const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
    for (int k = 0; k < 3; ++k) {
      const FlashPoint& p = points[k];
      s.Eq(89, NumberedLabel(98 + 3 * k), Ex(FIN) * S_INO - Ex(p.FP) * p.S_INP);
      s.Eq(89, NumberedLabel(99 + 3 * k), Ex(FIN) - Ex(p.FP) * (Ex(1.0) - GenerationSum(s, *this, p.GENP)));
      for (KX_StringSetIter c(components); c.Next();)
        s.Eq(89, NumberedLabel(100 + 3 * k), Ex(FIN) * (*ZIN)(c.v()) - Ex(p.FP) * (Ex(p.ZP(c.v())) - p.GENP(c.v())));
    }
  }

  // Specific volumes: per mass at the first point (m3/kg), per mole at each.
  s.Eq(90, "SpecificVolumeMass", V_A - (LFE1 / RHOLE1 + VFE1 / RHOVE1) / MW);
  static const char* const volumes[3] = {"SpecificVolume1", "SpecificVolume2", "SpecificVolume3"};
  for (int k = 0; k < 3; ++k) {
    const FlashPoint& p = points[k];
    s.Eq(91 + k, volumes[k], Ex(p.V_E) - (Ex(p.LF) / p.RHOL + Ex(p.VF) / p.RHOV));
  }

  // The fit. The volume rises from the first point are floored so that
  // 0 < DV1 / DV2 < 1; the coefficient makes the curve pass through the
  // second point; the exponent zeroes the residual of the third point's
  // condition (the coefficient divided out) on a rising slope.
  s.Eq(94, "KX_Eqn111", DV1 - Max(V_E2 - V_E1, *EPS));
  s.Eq(95, "KX_Eqn112", DV2 - Max(V_E3 - V_E1, DV1 + *EPS));
  s.Eq(96, "sim_alpha_x_fit", DV1 - V_E1 * SIM_ALPHA_X * (Ex(-1.0) + Pow(P1 / P2, SIM_BETA_X)));
  s.Eq(97, "sim_beta_x_fit_resid",
       RESID + ((Ex(-1.0) + Pow(P1 / P2, SIM_BETA_X)) - DV1 / DV2 * (Ex(-1.0) + Pow(P1 / P3, SIM_BETA_X))));
  s.Eq(98, "sim_beta_x_fit_deriv",
       DERIV + (Pow(P1 / P2, SIM_BETA_X) * Ln(P1 / P2) - DV1 / DV2 * Pow(P1 / P3, SIM_BETA_X) * Ln(P1 / P3)));
  s.Eq(99, "resid_zero", Abs(RESID) + Max(-Ex(DERIV), Ex(0)));
  // The published coefficient and exponent, copies of the solved ones.
  Procedure<KXProc_PCOPY1>(s, CallSite("sim_alpha_eqn"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(SIM_ALPHA_X);
    a.Argument(SIM_ALPHA);
  });
  Procedure<KXProc_PCOPY1>(s, CallSite("sim_beta_eqn"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(SIM_BETA_X);
    a.Argument(SIM_BETA);
  });

  // The polymer reaches the flash that carries it at each point. With
  // "Vapor-Liquid" on true components the two-phase flashes do not exist
  // and their links are left out.
  if (!s.Is(POLYMERPROP, "Yes")) return;
  for (int k = 0; k < 3; ++k) {
    const FlashPoint& p = points[k];
    if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
      if (!(1 <= s.val(p.twoPhaseSet))) continue;
      const char* const labels[3] = {NumberedLabel(119 + 3 * k), NumberedLabel(120 + 3 * k),
                                     NumberedLabel(121 + 3 * k)};
      LinkFlashPolymer(s, 102, labels, p.twoPhase(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
      const char* const labels[3] = {NumberedLabel(128 + 3 * k), NumberedLabel(129 + 3 * k),
                                     NumberedLabel(130 + 3 * k)};
      LinkFlashPolymer(s, 102, labels, p.threePhase(1), ZMOMC, SEGMENTS, *SFLOWC, SMOMC);
    }
  }
}
