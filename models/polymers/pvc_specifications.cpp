// Statements 381 to 486: the jacket area of the chosen size, the
// heat-transfer data, the custom geometry, the partition coefficients, the
// side reactions' bindings, and the specifications of an initialisation run
// (INIT_MODE "Yes") or of a dynamic run.
#include <cmath>

#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"

namespace kx::pvc {

KX_StrSetValue Charged(KX_PVC& m) {
  RQValue set = KX_StrSetValue(m.INISET.v());
  set += m.INHSET.v();
  set += m.AGSET.v();
  return KX_StrSetValue(set);
}

double JacketArea(double diameter, double height, double pi) {
  return diameter * diameter * 2.16335 + (pi * diameter) * (height - diameter * 0.5);
}

void RunAssignments(KX_PVC& m, Assigner& a) {
  auto components = [&]() -> const KX_SetValue& { return static_cast<KX_STRINGSET&>(*m.ComponentList).v(); };
  auto without = [&](std::initializer_list<const RQValue*> sets) {
    RQValue set = KX_StrSetValue(components());
    for (const RQValue* s : sets) set -= *s;
    return KX_StrSetValue(set);
  };
  auto each = [](const RQValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter i(set); i.Next();) body(i.v());
  };
  auto spec = [&](int first, std::initializer_list<KX_Variable*> variables, KX_SpecType code) {
    for (KX_Variable* v : variables) a(first++, v->SPEC(), code);
  };
  const KX_SetValue& polymer = m.POLYMER.v();

  // 381: the jacket area of the chosen size: elliptical bottom plus the
  // cylinder wall below the tangent line, 2.16335 D^2 + pi D (H - D/2).
  const char* size = m.REACTORSIZE.v();
  a(381, m.JAREA, JacketArea((*m.DBDSTD)(size).v(), (*m.DBHSTD)(size).v(), m.PI.v()));

  // 382-418: cooling water, dimensionless-group scales, wall and fouling
  // data, the Reynolds limit, the baffles, a closed slurry outlet.
  a(382, m.TCOLD, 25);
  a(383, m.TCOLD.SPEC(), KX_FIXED);
  a(384, m.TAPPROACH, 20);
  a(385, m.TAPPROACH.SPEC(), KX_FIXED);
  a(386, m.MW_WATER, 18.01528);
  a(387, m.RE_R.SCALE(), 1e6);
  a(388, m.PR_R.SCALE(), 100.0);
  a(389, m.NU_R.SCALE(), 10000.0);
  spec(390, {&m.DPIPE_J, &m.LPIPE_J}, KX_FIXED);
  a(392, m.RE_J.SCALE(), 1e6);
  a(393, m.RE_.SCALE(), 1e6);
  int n = 394;
  for (KX_POS_LARGE* x : {&m.NU_J, &m.NUT_J, &m.NUL_J, &m.GZ_J}) a(n++, x->SCALE(), 1000.0);
  a(398, m.VEL_J.SCALE(), 0.001);
  a(399, m.NJACKETS, 1);
  spec(400, {&m.H_METALR, &m.H_FR, &m.H_FJ, &m.K_J}, KX_FIXED);
  a(404, m.L_PVC, 0.0);
  spec(405, {&m.L_PVC, &m.L_J, &m.VOL_J}, KX_FIXED);
  a(408, m.RE_MIN, 2100);
  a(409, m.AV, 0);
  spec(410, {&m.T_B, &m.P_B, &m.DPIPE_B, &m.LPIPE_B, &m.A_B}, KX_FIXED);
  a(415, m.NBAFFLES, 1);
  a(416, m.H_FB.SPEC(), KX_FIXED);
  a(417, m.OUT_L.F.SPEC(), KX_FIXED);
  a(418, m.OUT_L.F, 0.0);

  // 419-424: a custom size is the user's geometry.
  if (Is(m.REACTORSIZE, "Custom")) {
    spec(419, {&m.D, &m.H, &m.RPM, &m.DIMP, &m.AMAX_J}, KX_FIXED);
    if (!Is(m.LEVEL_CALC, "Yes")) a(424, m.V.SPEC(), KX_FIXED);
  }
  // 425-435: partition coefficients, fixed interaction parameters, the
  // critical volume fraction.
  each(m.MONSET.v(), [&](const char* c) { a(425, (*m.KP)(c), 0.3); });
  each(m.INISET.v(), [&](const char* c) { a(426, (*m.KP)(c), 0.7); });
  each(m.AGSET.v(), [&](const char* c) { a(427, (*m.KP)(c), 0.7); });
  each(m.INHSET.v(), [&](const char* c) { a(428, (*m.KP)(c), 0.7); });
  each(without({&polymer, &m.MONSET.v(), &m.INISET.v(), &m.AGSET.v(), &m.INHSET.v()}),
       [&](const char* c) { a(429, (*m.KP)(c), 0); });
  if (Is(m.FLORYCHI, "Fixed")) each(m.MONSET.v(), [&](const char* c) { a(430, (*m.CHI)(c).SPEC(), KX_FIXED); });
  PhaseDecompositionData(m, a);  // 431-434
  if (Is(m.PHICRIT, "Fixed")) a(435, m.PHIPC.SPEC(), KX_FIXED);

  // 436-439: the side reactions' submodels, bound to the configuration each
  // reference names (an unbound reference names "").
  a(436, m.NSIDERXNS, 0);
  for (KX_IntegerSetIter j(KX_IntSetValue(1, m.NSIDERXNS.v())); j.Next();) {
    a(437, (*m.IRXNCFGMODEL)(j.v()).RXNCFG, (*m.SIDERXN)(j.v()).v().v());
    a(438, (*m.IRXNMODEL)(j.v()).RXNCFG, (*m.SIDERXN)(j.v()).v().v());
    a(439, (*m.IRXNMODEL)(j.v()).INDEX, j.v());
  }

  const bool holdups = Is(m.CHARGESPEC, "Holdups");
  RQValue notWater = KX_StrSetValue(components());
  notWater -= (*m.WATERID).v();
  if (Is(m.INIT_MODE, "Yes")) {
    // 440-453: an initialisation run finds the starting state from the
    // charge at a fixed temperature.
    if (holdups) {
      a(440, m.MM.SPEC(), KX_FREE);
      each(components(), [&](const char* c) { a(441, (*m.MMC)(c).SPEC(), KX_FIXED); });
    } else {
      each(components(), [&](const char* c) { a(442, (*m.MMC)(c).SPEC(), KX_FREE); });
      each(notWater, [&](const char* c) { a(443, (*m.ZM)(c).SPEC(), KX_FIXED); });
      a(444, m.MM.SPEC(), KX_FIXED);
    }
    a(445, m.T.SPEC(), KX_FIXED);
    a(446, m.RIGOR, "FULL");
    each(polymer, [&](const char* p) { a(447, (*m.MMC)(p), 1e-5); });
    each(m.SEGMENTS.v(), [&](const char* s) { a(448, (*m.SFRAC)(s).SPEC(), KX_FIXED); });
    if (SetSize(m.SEGMENTS.v()) > 0) {
      const double fraction = SegmentFraction(m);
      each(m.SEGMENTS.v(), [&](const char* s) { a(449, (*m.SFRAC)(s), fraction); });
    }
    if (Is(m.INITIATORPARTITION, "Fixed"))
      each(without({&polymer}), [&](const char* c) { a(450, (*m.KP)(c).SPEC(), KX_FIXED); });
    else
      each(without({&polymer, &m.INISET.v()}), [&](const char* c) { a(451, (*m.KP)(c).SPEC(), KX_FIXED); });
    each(without({&polymer}), [&](const char* c) { a(452, (*m.KP2)(c).SPEC(), KX_FREE); });
    if (Is(m.ALPHA, "calculated")) a(453, m.ALPHA_C.SPEC(), KX_FREE);
    return;
  }

  // 454-486: a dynamic run starts from the charge and integrates.
  if (Is(m.INITIATORPARTITION, "Correlation"))
    each(without({&polymer, &m.INISET.v()}), [&](const char* c) { a(454, (*m.KP2)(c).SPEC(), KX_FIXED); });
  else
    each(without({&polymer}), [&](const char* c) { a(455, (*m.KP2)(c).SPEC(), KX_FIXED); });
  if (holdups) {
    a(456, m.MM.SPEC(), KX_FREE);
    each(components(), [&](const char* c) { a(457, (*m.MMC)(c).SPEC(), KX_INITIAL); });
  } else {
    each(components(), [&](const char* c) { a(458, (*m.MMC)(c).SPEC(), KX_FREE); });
    each(notWater, [&](const char* c) { a(459, (*m.ZM)(c).SPEC(), KX_INITIAL); });
    a(460, m.MM.SPEC(), KX_INITIAL);
  }
  a(461, m.T.SPEC(), KX_INITIAL);
  each(m.ATTS.v(), [&](const char* at) { a(462, (*m.MSC)(at).SPEC(), KX_INITIAL); });
  each(m.SEGMENTS.v(), [&](const char* s) {
    each(m.SEGATTS.v(), [&](const char* at) { a(463, (*m.MSG)(s, at).SPEC(), KX_INITIAL); });
  });
  a(464, m.MASS_POL_MON.SPEC(), KX_INITIAL);
  a(465, m.MASS_POL_POL.SPEC(), KX_INITIAL);
  a(466, m.P.SPEC(), KX_FREE);
  if (Is(m.VENT_VALVE, "Yes")) {
    a(467, m.OUT_V.P.SPEC(), KX_FIXED);
    a(468, m.OUT_V.P, 1.01325);
    if (Is(m.REVERSE_VENT, "Yes"))
      a(469, m.OUT_V.F.LOWER(), -100);
    else
      a(470, m.OUT_V.F.LOWER(), 0);
  } else {
    a(471, m.OUT_V.F.SPEC(), KX_FIXED);
    a(472, m.OUT_V.F, 0);
  }
  if (Is(m.HEATTRANSFERMODEL, "Constant T")) {
    a(473, m.T.SPEC(), KX_FIXED);
  } else if (Is(m.HEATTRANSFERMODEL, {"Duty Only", "Calc Fmin"})) {
    a(474, m.T.SPEC(), KX_INITIAL);
    a(475, m.Q.SPEC(), KX_FREE);
  } else {
    if (Is(m.IMPELLERTYPE, "Custom")) spec(476, {&m.FIMP, &m.AIMP, &m.BIMP}, KX_FIXED);
    a(479, m.T.SPEC(), KX_INITIAL);
    a(480, m.Q.SPEC(), KX_FREE);
    a(481, m.RE_MAX, m.RE_MIN.v() * (m.PI.v() + 1.0));
    if (Is(m.JACKETMODEL, "Dynamic")) a(482, m.OUT_J.T.SPEC(), KX_INITIAL);
  }
  // The most probable distribution with parameter ITAU as the starting one.
  if (!Is(m.POLMETHOD, "procedure") && Is(*m.DISTRIBUTION, "On"))
    for (KX_IntegerSetIter k(m.RSET.v()); k.Next();)
      a(483, (*m.W)(k.v()), m.ITAU.v() * m.ITAU.v() * k.v() * std::exp(-(m.ITAU.v() * k.v())));
  if ("LCB" <= m.ATTS.v()) a(484, (*m.MSC)("LCB"), 0);
  a(485, m.KPRIME, 0.7);
  a(486, m.APRIME, 2.4e-4);
}

}  // namespace kx::pvc
