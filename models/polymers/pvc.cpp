#include "models/polymers/pvc.h"

#include <cmath>
#include <string>

#include "frame/report.h"
#include "models/polymers/pvc_common.h"

using namespace kx;

// ---- the reactor's own parameter types

#define KX_PVC_REAL_PARAMETER_DEFINE(Name, value, lower, upper, quantity, unit, row, col) \
  Name::Name(bool construct) : KX_REALPARAMETER(construct, value) {                       \
    if (!construct) return;                                                               \
    LOWER().Set(lower);                                                                   \
    UPPER().Set(upper);                                                                   \
  }                                                                                       \
  const KX_Value* Name::KX_DefaultVALUE() const {                                         \
    static const KX_Value v(static_cast<double>(value), 0u);                              \
    return &v;                                                                            \
  }                                                                                       \
  const KX_Value* Name::KX_DefaultLOWER() const {                                         \
    static const KX_Value v(static_cast<double>(lower), 0u);                              \
    return &v;                                                                            \
  }                                                                                       \
  const KX_Value* Name::KX_DefaultUPPER() const {                                         \
    static const KX_Value v(static_cast<double>(upper), 0u);                              \
    return &v;                                                                            \
  }                                                                                       \
  const KX_Value* Name::KX_DefaultPHYSICALQUANTITY() const {                              \
    static const KX_Value v(quantity, 0u);                                                \
    return &v;                                                                            \
  }                                                                                       \
  const KX_Value* Name::KX_DefaultBASEUOMNAME() const {                                   \
    static const KX_Value v(unit, 0u);                                                    \
    return &v;                                                                            \
  }
KX_PVC_REAL_PARAMETER_TYPES(KX_PVC_REAL_PARAMETER_DEFINE)
#undef KX_PVC_REAL_PARAMETER_DEFINE

#define KX_PVC_VALID_STRING_DEFINE(Name)                                 \
  const KX_Value& Name::KX_DefaultVALID() const {                        \
    static const KX_StrSetValue none(static_cast<const char*>(nullptr)); \
    static const KX_Value valid(none, 0u);                               \
    return valid;                                                        \
  }
KX_PVC_VALID_STRING_DEFINE(KX_VALIDSTRING)
KX_PVC_VALID_STRING_DEFINE(KX_VALIDSTRING_PVC)
#undef KX_PVC_VALID_STRING_DEFINE

KX_FRAME_DEFINE(KX_PVC, Model, "PVC")

// ---- set-union functions

namespace {

// The union of the texts of a name array's elements 1 to n, into the
// function's own result (cleared first; a name given twice is held once).
// Only the elements the array holds are read: in the first pass of the
// first assignments its index set still stands at the count before the
// count's default. Only the first round of a drive skips one; the next
// round, which that round's changed values call for, reads them all.
template <class Array>
KX_SetValue& UnionOfNames(KX_SetValue& result, Array& names, const KX_SetValue& held, int n) {
  result.Clear(0);
  bool first = true;
  for (KX_IntegerSetIter i(KX_IntSetValue(1, n)); i.Next();) {
    if (!(i.v() <= held)) continue;
    KX_SetValue one((*names)(i.v()).v());
    if (first)
      result = one;
    else
      result += one;
    first = false;
  }
  return result;
}

}  // namespace

KX_SetValue& KX_PVC::UnionFn247637608() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return UnionOfNames(result, INITIATOR, KX_INITIATOR_SET1.v(), NINI.v());
}
KX_SetValue& KX_PVC::UnionFn247638928() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return UnionOfNames(result, AGENT, KX_AGENT_SET1.v(), NAG.v());
}
KX_SetValue& KX_PVC::UnionFn247735896() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return UnionOfNames(result, INHIBITOR, KX_INHIBITOR_SET1.v(), NINH.v());
}
KX_SetValue& KX_PVC::UnionFn247737056() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return UnionOfNames(result, MONOMER, KX_MONOMER_SET1.v(), NMON.v());
}
KX_SetValue& KX_PVC::UnionFn248416936() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  return UnionOfNames(result, DBINITIATOR, KX_DBINITIATOR_SET1.v(), DBNINI.v());
}
// The distribution points RARRAY(i), i in 1 to NPOINTS while DISTRIBUTION
// is "On". The index set is sized by the same globals, given their defaults
// before pass 0, so it holds every point; the test only keeps a point the
// set does not hold unread.
KX_SetValue& KX_PVC::UnionFn247773896() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  result.Clear(0);
  bool first = true;
  for (KX_IntegerSetIter i(KX_IntSetValue(1, pvc::DistributionPoints(*this))); i.Next();) {
    if (!(i.v() <= KX_RARRAY_SET1.v())) continue;
    KX_SetValue one((*RARRAY)(i.v()).v());
    if (first)
      result = one;
    else
      result += one;
    first = false;
  }
  return result;
}

namespace kx::pvc {

int DistributionPoints(KX_PVC& m) { return (*m.NPOINTS).v() * (Is(*m.DISTRIBUTION, "On") ? 1 : 0); }

double LogUpper(KX_PVC& m) {
  const int upper = (*m.UPPER).v();
  if (upper >= 1) return std::log10(static_cast<double>(upper));
  ReportFault(m.FullName() + ": UPPER " + std::to_string(upper) +
              " is below 1: the distribution points are taken at chain length 1");
  return 0.0;
}

double SegmentFraction(KX_PVC& m) {
  const int n = m.NSEGS.v();
  if (n != 0) return 1.0 / n;
  const int segments = SetSize(m.SEGMENTS.v());
  ReportFault(m.FullName() + ": NSEGS 0 is refused for " + std::to_string(segments) +
              " segments: each segment fraction is 1 / " + std::to_string(segments));
  return 1.0 / segments;
}

}  // namespace kx::pvc

// Statements 1 to 13 are the defaults of the linked globals (the frame's).
void KX_PVC::Assignments(Assigner& a) {
  auto components = [&]() -> const KX_SetValue& { return static_cast<KX_STRINGSET&>(*ComponentList).v(); };
  auto withoutPolymer = [&] {
    RQValue set = KX_StrSetValue(components());
    set -= POLYMER.v();
    return KX_StrSetValue(set);
  };
  auto each = [](const RQValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter i(set); i.Next();) body(i.v());
  };

  // 14-30: the internal index sets, from the values when each pass runs
  // (the second pass runs after this function has returned).
  a.IndexSets([this, &a] {
    auto withoutPolymer = [this] {
      RQValue set = KX_StrSetValue(static_cast<KX_STRINGSET&>(*ComponentList).v());
      set -= POLYMER.v();
      return KX_StrSetValue(set);
    };
    a.IndexSet(14, KX_INITIATOR_SET1, KX_IntSetValue(1, NINI.v()));
    a.IndexSet(15, KX_AGENT_SET1, KX_IntSetValue(1, NAG.v()));
    a.IndexSet(16, KX_INHIBITOR_SET1, KX_IntSetValue(1, NINH.v()));
    a.IndexSet(17, KX_MONOMER_SET1, KX_IntSetValue(1, NMON.v()));
    a.IndexSet(18, KX_PHM_SET1, pvc::Charged(*this));
    a.IndexSet(19, KX_RXNSP_SET1, KX_IntSetValue("1\""));
    a.IndexSet(20, KX_RXNSM_SET1, KX_IntSetValue("1\""));
    a.IndexSet(21, KX_RARRAY_SET1, KX_IntSetValue(1, pvc::DistributionPoints(*this)));
    a.IndexSet(22, KX_KP_SET1, withoutPolymer());
    a.IndexSet(23, KX_KP2_SET1, withoutPolymer());
    a.IndexSet(24, KX_PFLASH4_SET1, KX_IntSetValue(1, Is(INIT_MODE, "No") ? 1 : 0));
    pvc::PhaseKineticsIndexSets(*this, a);  // 25, 26
    a.IndexSet(27, KX_DBINITIATOR_SET1, KX_IntSetValue(1, DBNINI.v()));
    a.IndexSet(28, KX_SIDERXN_SET1, KX_IntSetValue(1, NSIDERXNS.v()));
    a.IndexSet(29, KX_IRXNCFGMODEL_SET1, KX_IntSetValue(1, NSIDERXNS.v()));
    a.IndexSet(30, KX_IRXNMODEL_SET1, KX_IntSetValue(1, NSIDERXNS.v()));
  });

  // 31-58: component lists, constants, the polymer and species sets.
  a(31, POLYNRTL, "Polymer");
  a(32, COOLING, "Water");
  a(33, DRYPOL, "DryPol");
  a(34, EPS, 1e-10);
  a(35, PI, 3.14159265359);
  KX_ComponentListOptionArray& options = *ComponentList;
  a(36, POLYMER, options("POLYMER").v());
  a(37, SEGMENTS, options("SEGMENTS").v());
  a(38, NSEGS, SetSize(SEGMENTS.v()));
  a(39, POLYATTSEL, options("POLY-ATT").v());
  {
    RQValue atts = KX_StrSetValue(POLYATTSEL.v());
    atts *= (*ATTSET).v();
    a(40, ATTS, atts);
    RQValue segatts = KX_StrSetValue(POLYATTSEL.v());
    segatts *= (*SEGATTSET).v();
    a(41, SEGATTS, segatts);
  }
  // The species: each count, the valid names of its elements, and the set of
  // the names given (less the empty name).
  // Elements outside the array's index set (the first pass of the first
  // assignments sized it by the count before its default) are not reached;
  // only the first round of a drive skips one, and the next reaches it.
  auto species = [&](int n, KX_INTEGERPARAMETER& count, int value, KX_ARRAY_I<KX_VALIDSTRING>& names,
                     KX_INTEGERSET& sized, KX_STRINGSET& set, KX_SetValue& (KX_PVC::*unionOf)()) {
    a(n, count, value);
    for (KX_IntegerSetIter i(KX_IntSetValue(1, count.v())); i.Next();)
      if (i.v() <= sized.v()) a(n + 1, (*names)(i.v()).VALID(), components());
    KX_SetValue& given = (this->*unionOf)();
    given -= "";
    a(n + 2, set, given);
  };
  species(42, NINI, 1, INITIATOR, KX_INITIATOR_SET1, INISET, &KX_PVC::UnionFn247637608);
  species(45, NAG, 0, AGENT, KX_AGENT_SET1, AGSET, &KX_PVC::UnionFn247638928);
  species(48, NINH, 0, INHIBITOR, KX_INHIBITOR_SET1, INHSET, &KX_PVC::UnionFn247735896);
  species(51, NMON, 1, MONOMER, KX_MONOMER_SET1, MONSET, &KX_PVC::UnionFn247737056);
  each(MONSET.v(), [&](const char* m) { a(54, (*SEGMON)(m).VALID(), SEGMENTS.v()); });
  each(components(), [&](const char* c) { a(55, (*SC_MC)(c), 1); });
  // 56-58: the attributes' scales, for the attributes the component list
  // selects (a list without a polymer selects none).
  const std::pair<const char*, KX_Global<KX_REALPARAMETER>*> scales[] = {
      {"ZMOM", &ZMOM_SCALE}, {"SFLOW", &SFLOW_SCALE}, {"SMOM", &SMOM_SCALE}};
  int scaleStatement = 56;
  for (const auto& [attribute, scale] : scales) {
    if (POLYATTSEL.v() >= attribute) a(scaleStatement, (*POLSCALES)(attribute), (**scale).v());
    ++scaleStatement;
  }

  // 59-135: vessel options, duties, mixture state and polymer defaults.
  a(59, ORIENTATION, "Vertical");
  a(60, H_TYPE, "Elliptical");
  a(61, LMTDFLOWDIR, "Countercurrent");
  a(62, EQHEATCAP, "No");
  a(63, ENVHTTRANS, "No");
  a(64, FRAC_MIN, 0.001);
  a(65, Q, 0.0);
  a(66, QMAX, -0.0018);
  a(67, QTOL, 0.00069);
  a(68, DATA.SPEC(), KX_FIXED);
  a(69, DATA, 0.0);
  a(70, DUMMY, 0.0);
  a(71, Q_J, 0.0);
  a(72, Q_B, 0.0);
  a(73, QACT, Q.v());
  a(74, CV, 100.0);
  a(75, CV.SPEC(), KX_FIXED);
  a(76, AVIN, 1.0);
  each(MONSET.v(), [&](const char* m) { a(77, (*CHI)(m), 0.98); });
  a(78, PHIPC.LOWER(), 0.4);
  a(79, ALPHA_C, 0.992);
  a(80, ALPHA_C.SPEC(), KX_FIXED);
  a(81, ALPHA.VALID(), KX_StrSetValue("Calculated\"Fixed\""));
  a(82, ALPHA, "Fixed");
  a(83, PHICRIT.VALID(), KX_StrSetValue("Fixed\"from alpha\""));
  a(84, PHICRIT, "from alpha");
  each(POLYMER.v(), [&](const char* p) { a(85, (*XPOL)(p).SPEC(), KX_FIXED); });
  each(POLYMER.v(), [&](const char* p) { a(86, (*XPOL)(p), 1); });
  each(components(), [&](const char* c) { a(87, (*MMC)(c), 0); });
  // PHM is addressed on the charged components as statements 44 to 50
  // have just named them, while its index set holds what the first pass
  // gave it: where the set does not yet hold them, the runtime provides
  // them (the set given at once the value the second pass gives it), so a
  // component named in this run has its share in this run.
  const KX_StrSetValue charged = pvc::Charged(*this);
  if (KX_PHM_SET1.v() != charged) a.ProvideElements(KX_PHM_SET1, charged);
  each(charged, [&](const char* x) { a(88, (*PHM)(x), 0); });
  int n = 89;
  for (KX_Variable* fixed :
       {static_cast<KX_Variable*>(&T_MED), static_cast<KX_Variable*>(&T_MED_IN), static_cast<KX_Variable*>(&UA),
        static_cast<KX_Variable*>(&HEATCP), static_cast<KX_Variable*>(&FL_MED)})
    a(n++, fixed->SPEC(), KX_FIXED);
  a(94, QCUM.SPEC(), KX_INITIAL);
  a(95, QCUM, 0);
  a(96, QCUM.UPPER(), 1e20);
  a(97, FL_MEDCUM.SPEC(), KX_INITIAL);
  a(98, FL_MEDCUM, 0);
  a(99, FL_MEDCUM.UPPER(), 1e20);
  a(100, EQUIPMASS.SPEC(), KX_FIXED);
  a(101, EQUIPMASS, 0.0);
  a(102, EQUIPCP.SPEC(), KX_FIXED);
  a(103, EQUIPCP, 0.5);
  a(104, QENV, 0.0);
  a(105, UENV.SPEC(), KX_FIXED);
  a(106, UENV, 0.0005);
  each(components(), [&](const char* c) { a(107, (*FIXRATES)(c), 0); });
  each(components(), [&](const char* c) { a(108, (*FIXRATES)(c).SPEC(), KX_FIXED); });
  each(ATTS.v(), [&](const char* at) { a(109, (*FIXRSC)(at).SPEC(), KX_FIXED); });
  each(SEGMENTS.v(),
       [&](const char* s) { each(SEGATTS.v(), [&](const char* at) { a(110, (*FIXRSG)(s, at).SPEC(), KX_FIXED); }); });
  a(111, MASS_POL_MON, 0);
  a(112, MASS_POL_POL, 0);
  a(113, TMOMC.SPEC(), KX_FIXED);
  a(114, TMOMC, 0);
  a(115, DPN.UPPER(), 1e20);
  a(116, DPW.UPPER(), 1e20);
  a(117, DPZ.UPPER(), 1e20);
  a(118, MWN.LOWER(), 0);
  a(119, MWW.LOWER(), 0);
  a(120, MWZ.LOWER(), 0);
  // 121-133: the distribution points, whose base-10 logarithms step evenly
  // up to log10(UPPER) (none while DISTRIBUTION is "Off").
  a(121, RSET, KX_SetValue(static_cast<unsigned short>(8)));
  if (const int count = pvc::DistributionPoints(*this); count > 0) {
    const double logUpper = pvc::LogUpper(*this);
    // KX_RARRAY_SET1 holds every point (see UnionFn247773896).
    for (KX_IntegerSetIter i(KX_IntSetValue(1, count)); i.Next();)
      if (i.v() <= KX_RARRAY_SET1.v())
        a(122, (*RARRAY)(i.v()), IntegerPart(std::pow(10.0, i.v() * logUpper / (*NPOINTS).v())));
  }
  a(123, RSET, UnionFn247773896());
  for (KX_IntegerSetIter r(RSET.v()); r.Next();) {
    a(124, (*N)(r.v()), r.v());
    a(125, (*LOGN)(r.v()), std::log10(static_cast<double>(r.v())));
  }
  auto points = [&](const std::function<void(int)>& body) {
    for (KX_IntegerSetIter r(RSET.v()); r.Next();) body(r.v());
  };
  points([&](int r) { a(126, (*W)(r).LOWER(), -1); });
  points([&](int r) { a(127, (*WM)(r).SPEC(), KX_INITIAL); });
  points([&](int r) { a(128, (*WM)(r), 0); });
  points([&](int r) { a(129, (*WC_INST)(r).LOWER(), -1); });
  points([&](int r) { a(130, (*WINST_M)(r), 1e-10); });
  points([&](int r) { a(131, (*WINST_M)(r).LOWER(), -1); });
  points([&](int r) { a(132, (*WINST_P)(r), 1e-10); });
  points([&](int r) { a(133, (*WINST_P)(r).LOWER(), -1); });
  a(134, ITAU, 0.0002);
  a(135, IBETA, 0.0001);

  // 136-168: the ports' lists and polymer sets, options and partition data.
  a(136, IN_J.ComponentList, COOLING.v());
  a(137, OUT_J.ComponentList, COOLING.v());
  a(138, OUT_L.SEGMENTS, SEGMENTS.v());
  a(139, OUT_L.ATTS, ATTS.v());
  a(140, OUT_L.SEGATTS, SEGATTS.v());
  a(141, INIT_MODE, "No");
  a(142, INIT_POLYMER, "No");
  a(143, LEVEL_CALC, "Yes");
  a(144, REVERSE_VENT, "Yes");
  a(145, VENT_VALVE, "Yes");
  a(146, INSTANTANEOUSPROPS, "No");
  a(147, TARGET, 72);
  a(148, PARTITION, "No");
  a(149, FLORYCHI.VALID(), KX_StrSetValue("Correlation\"Fixed\"Partition\""));
  a(150, FLORYCHI, "Correlation");
  a(151, EBAL, "Yes");
  each(components(), [&](const char* c) { a(152, (*ZM)(c), 0); });
  for (auto* k : {&KP, &KP2}) {
    const int first = k == &KP ? 153 : 156;
    each(withoutPolymer(), [&](const char* c) { a(first, (**k)(c), 0); });
    each(withoutPolymer(), [&](const char* c) { a(first + 1, (**k)(c).LOWER(), 0); });
    each(withoutPolymer(), [&](const char* c) { a(first + 2, (**k)(c).UPPER(), 1e300); });
  }
  each(components(), [&](const char* c) { a(159, (*GAM_P)(c).UPPER(), 1e300); });
  each(components(), [&](const char* c) { a(160, (*GAM_A)(c).UPPER(), 1e300); });
  a(161, TAU_KPY, 0.01);
  a(162, KTC, 1e10);
  a(163, KTC.SCALE(), 1e10);
  a(164, CHARGESPEC.VALID(), KX_StrSetValue("Composition\"Holdups\""));
  a(165, CHARGESPEC, "Holdups");
  a(166, PROPMETHOD.VALID(), KX_StrSetValue("Correlation\"Rigorous\""));
  a(167, PROPMETHOD, "Correlation");
  a(168, POLMETHOD, "Equation");

  // 169-230: the monomer phase's kinetic parameters follow the polymer
  // phase's.
  pvc::PhaseKineticsAssignments(*this, a);

  // 231-380: the built-in data and the equipment options.
  pvc::TableAssignments(*this, a);

  // 381-486: geometry, heat-transfer data and the specifications of the run.
  pvc::RunAssignments(*this, a);
}
