#include "models/machines/pumpperfcurve.h"

#include <cstdlib>

#include "members/flowsheet_globals.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_PUMPPERFCURVE, Model, "PUMPPERFCURVE")

namespace {

// The literal coefficient index set: positions 1 to 4.
const char* const kCoefficientSet = "1\":4\"";

}  // namespace

void KX_PUMPPERFCURVE::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, GLOBALPDRIVEN, "GLOBALPDRIVEN");
  LinkGlobal(r, PI, "PI");
  LinkGlobal(r, UCF1, "UCF1");
  LinkGlobal(r, VQVERSION, "VQVERSION");
  r(BPOWER, "BPOWER");
  r(F_IN, "F_IN");
  r(FV_IN, "FV_IN");
  r(P, "P");
  r(PDIFF, "PDIFF");
  r(PRATIO, "PRATIO");
  r(BLOCKVERSION, "BLOCKVERSION");
  r(LATESTVERSION, "LATESTVERSION");
  r(PDRIVEN, "PDRIVEN", "Model is pressure driven");
  r(CURVEFORMAT, "CURVEFORMAT", "Performance curve format");
  r(PERFVAR, "PERFVAR", "Performance variable");
  r(EFFVAR, "EFFVAR", "Efficiency variable");
  r(FLOWVAR, "FLOWVAR", "Flow variable");
  r(NCURVE, "NCURVE", "Number of curves");
  r(NPOINT, "NPOINT", "Maximum number of points per performance curve");
  r(NPOINTE, "NPOINTE", "Maximum number of points per efficiency curve");
  r(NCURVES, "NCURVES");
  r(NPOINTS, "NPOINTS", "Number of points per performance curve");
  r(NPOINTSE, "NPOINTSE", "Number of points per efficiency curve");
  r(NCT, "NCT", "Number of tabular data curves");
  r(NPT, "NPT", "Number of points per performance curve");
  r(NPTE, "NPTE", "Number of points per efficiency curve");
  r(NCP, "NCP", "Number of polynomial curves");
  r(EXTRAPOLATEAFFL, "EXTRAPOLATEAFFL", "Extrapolate using affinity laws");
  r(INTERPOLATIONMETH, "INTERPOLATIONMETH", "Interpolation method ");
  r(ACTSHAFTSPEED, "ACTSHAFTSPEED", "Operating shaft speed");
  r(REFSHAFTSPEED, "REFSHAFTSPEED", "Reference shaft speed");
  r(AFFEE, "AFFEE", "Affinity law exponent for efficiency");
  r(AFFEH, "AFFEH", "Affinity law exponent for head");
  r(AFFEP, "AFFEP", "Affinity law exponent for power");
  r(CSPEED, "CSPEED", "Shaft speed for curve");
  // Each table after its two internal index sets.
  r(KX_VOLFLOWTAB_SET1, "KX_VOLFLOWTAB_SET1");
  r(KX_VOLFLOWTAB_SET2, "KX_VOLFLOWTAB_SET2");
  r(VOLFLOWTAB, "VOLFLOWTAB", "Inlet volume flow values");
  r(KX_MASSFLOWTAB_SET1, "KX_MASSFLOWTAB_SET1");
  r(KX_MASSFLOWTAB_SET2, "KX_MASSFLOWTAB_SET2");
  r(MASSFLOWTAB, "MASSFLOWTAB", "Inlet mass flow values");
  r(KX_VOLFLOWNTAB_SET1, "KX_VOLFLOWNTAB_SET1");
  r(KX_VOLFLOWNTAB_SET2, "KX_VOLFLOWNTAB_SET2");
  r(VOLFLOWNTAB, "VOLFLOWNTAB", "Inlet volume flow per shaft speed values");
  r(KX_FLOWCOEFTAB_SET1, "KX_FLOWCOEFTAB_SET1");
  r(KX_FLOWCOEFTAB_SET2, "KX_FLOWCOEFTAB_SET2");
  r(FLOWCOEFTAB, "FLOWCOEFTAB", "Flow coefficient values");
  r(KX_HEADTAB_SET1, "KX_HEADTAB_SET1");
  r(KX_HEADTAB_SET2, "KX_HEADTAB_SET2");
  r(HEADTAB, "HEADTAB", "Head values");
  r(KX_HEADCOEFTAB_SET1, "KX_HEADCOEFTAB_SET1");
  r(KX_HEADCOEFTAB_SET2, "KX_HEADCOEFTAB_SET2");
  r(HEADCOEFTAB, "HEADCOEFTAB", "Head coefficient values");
  r(KX_POWERTAB_SET1, "KX_POWERTAB_SET1");
  r(KX_POWERTAB_SET2, "KX_POWERTAB_SET2");
  r(POWERTAB, "POWERTAB", "Power values");
  r(KX_PRESTAB_SET1, "KX_PRESTAB_SET1");
  r(KX_PRESTAB_SET2, "KX_PRESTAB_SET2");
  r(PRESTAB, "PRESTAB", "Pressure values");
  r(KX_PRESRATIOTAB_SET1, "KX_PRESRATIOTAB_SET1");
  r(KX_PRESRATIOTAB_SET2, "KX_PRESRATIOTAB_SET2");
  r(PRESRATIOTAB, "PRESRATIOTAB", "Pressure ratio values");
  r(KX_PRESDIFFTAB_SET1, "KX_PRESDIFFTAB_SET1");
  r(KX_PRESDIFFTAB_SET2, "KX_PRESDIFFTAB_SET2");
  r(PRESDIFFTAB, "PRESDIFFTAB", "Pressure difference values");
  r(KX_VOLFLOWTABE_SET1, "KX_VOLFLOWTABE_SET1");
  r(KX_VOLFLOWTABE_SET2, "KX_VOLFLOWTABE_SET2");
  r(VOLFLOWTABE, "VOLFLOWTABE", "Inlet volume flow values");
  r(KX_MASSFLOWTABE_SET1, "KX_MASSFLOWTABE_SET1");
  r(KX_MASSFLOWTABE_SET2, "KX_MASSFLOWTABE_SET2");
  r(MASSFLOWTABE, "MASSFLOWTABE", "Inlet mass flow values");
  r(KX_VOLFLOWNTABE_SET1, "KX_VOLFLOWNTABE_SET1");
  r(KX_VOLFLOWNTABE_SET2, "KX_VOLFLOWNTABE_SET2");
  r(VOLFLOWNTABE, "VOLFLOWNTABE", "Inlet volume flow per shaft speed values");
  r(KX_FLOWCOEFTABE_SET1, "KX_FLOWCOEFTABE_SET1");
  r(KX_FLOWCOEFTABE_SET2, "KX_FLOWCOEFTABE_SET2");
  r(FLOWCOEFTABE, "FLOWCOEFTABE", "Flow coefficient values");
  r(KX_EFFTAB_SET1, "KX_EFFTAB_SET1");
  r(KX_EFFTAB_SET2, "KX_EFFTAB_SET2");
  r(EFFTAB, "EFFTAB", "Efficiency values");
  r(KX_COEFP_SET1, "KX_COEFP_SET1");
  r(KX_COEFP_SET2, "KX_COEFP_SET2");
  r(COEFP, "COEFP", "Polynomial coefficients for performance curves");
  r(KX_COEFE_SET1, "KX_COEFE_SET1");
  r(KX_COEFE_SET2, "KX_COEFE_SET2");
  r(COEFE, "COEFE", "Polynomial coefficients for efficiency curves");
  r(SCALEH, "SCALEH", "Scale factor for head curves");
  r(SCALEE, "SCALEE", "Scale factor for efficiency curves");
  r(FV_INREF, "FV_INREF", "Inlet volume flow at reference shaft speed");
  r(FM_IN, "FM_IN", "Inlet mass flow");
  r(FM_INREF, "FM_INREF", "Inlet mass flow at reference shaft speed");
  r(FLOWCOEF, "FLOWCOEF", "Flow coefficient");
  r(FV_N, "FV_N", "Inlet volume flow per shaft speed");
  r(MW_IN, "MW_IN", "Molar weight");
  r(HEAD, "HEAD", "Head");
  r(HEADREF, "HEADREF", "Head at reference speed");
  r(HEADCOEF, "HEADCOEF", "Head coefficient");
  r(HEADCOEFREF, "HEADCOEFREF", "Head coefficient at reference speed");
  r(BPOWERREF, "BPOWERREF", "Brake power at reference speed");
  r(EFF, "EFF", "Efficiency");
  r(EFFREF, "EFFREF", "Efficiency at reference speed");
  r(TIPSPEED, "TIPSPEED", "Impeller tip speed");
  r(TIPSPEEDREF, "TIPSPEEDREF", "Reference impeller tip speed");
  r(IMPDIAM, "IMPDIAM", "Impeller diameter");
  r(NS_BEP, "NS_BEP", "Specific speed at best efficiency point");
  r(DISTHROATAREA, "DISTHROATAREA", "Discharge throat area");
  r(DISTHROATDIAM, "DISTHROATDIAM", "Discharge throat diameter");
  r(NPOINTD, "NPOINTD");
  r(KX_VOLFLOWR_SET1, "KX_VOLFLOWR_SET1");
  r(VOLFLOWR, "VOLFLOWR");
  r(KX_HEADR_SET1, "KX_HEADR_SET1");
  r(HEADR, "HEADR");
  r(KX_EFFR_SET1, "KX_EFFR_SET1");
  r(EFFR, "EFFR");
  r(FV_INU, "FV_INU");
  r(FVMIN, "FVMIN");
  r(FVMAX, "FVMAX");
  r(FM_INU, "FM_INU");
  r(FMMIN, "FMMIN");
  r(FMMAX, "FMMAX");
  r(FLOWCOEFU, "FLOWCOEFU");
  r(FLOWCOEFMIN, "FLOWCOEFMIN");
  r(FLOWCOEFMAX, "FLOWCOEFMAX");
  r(FV_NU, "FV_NU");
  r(FV_NMIN, "FV_NMIN");
  r(FV_NMAX, "FV_NMAX");
  r(HEADU, "HEADU");
  r(HEADMIN, "HEADMIN");
  r(HEADMAX, "HEADMAX");
  r(HEADCOEFU, "HEADCOEFU");
  r(HEADCOEFMIN, "HEADCOEFMIN");
  r(HEADCOEFMAX, "HEADCOEFMAX");
  r(BPOWERU, "BPOWERU");
  r(BPOWERMIN, "BPOWERMIN");
  r(BPOWERMAX, "BPOWERMAX");
  r(PU, "PU");
  r(PRESSMIN, "PRESSMIN");
  r(PRESSMAX, "PRESSMAX");
  r(PRATIOU, "PRATIOU");
  r(PRATIOMIN, "PRATIOMIN");
  r(PRATIOMAX, "PRATIOMAX");
  r(PDIFFU, "PDIFFU");
  r(PDIFFMIN, "PDIFFMIN");
  r(PDIFFMAX, "PDIFFMAX");
  r(EFFU, "EFFU");
  r(EFFMIN, "EFFMIN");
  r(EFFMAX, "EFFMAX");
}

void KX_PUMPPERFCURVE::SetDims() {
  (*NPOINTS).SetDim(*NCURVES);
  (*NPOINTSE).SetDim(*NCURVES);
  (*CSPEED).SetDim(*NCURVES);
  (*VOLFLOWTAB).SetDim(*KX_VOLFLOWTAB_SET1, *KX_VOLFLOWTAB_SET2);
  (*MASSFLOWTAB).SetDim(*KX_MASSFLOWTAB_SET1, *KX_MASSFLOWTAB_SET2);
  (*VOLFLOWNTAB).SetDim(*KX_VOLFLOWNTAB_SET1, *KX_VOLFLOWNTAB_SET2);
  (*FLOWCOEFTAB).SetDim(*KX_FLOWCOEFTAB_SET1, *KX_FLOWCOEFTAB_SET2);
  (*HEADTAB).SetDim(*KX_HEADTAB_SET1, *KX_HEADTAB_SET2);
  (*HEADCOEFTAB).SetDim(*KX_HEADCOEFTAB_SET1, *KX_HEADCOEFTAB_SET2);
  (*POWERTAB).SetDim(*KX_POWERTAB_SET1, *KX_POWERTAB_SET2);
  (*PRESTAB).SetDim(*KX_PRESTAB_SET1, *KX_PRESTAB_SET2);
  (*PRESRATIOTAB).SetDim(*KX_PRESRATIOTAB_SET1, *KX_PRESRATIOTAB_SET2);
  (*PRESDIFFTAB).SetDim(*KX_PRESDIFFTAB_SET1, *KX_PRESDIFFTAB_SET2);
  (*VOLFLOWTABE).SetDim(*KX_VOLFLOWTABE_SET1, *KX_VOLFLOWTABE_SET2);
  (*MASSFLOWTABE).SetDim(*KX_MASSFLOWTABE_SET1, *KX_MASSFLOWTABE_SET2);
  (*VOLFLOWNTABE).SetDim(*KX_VOLFLOWNTABE_SET1, *KX_VOLFLOWNTABE_SET2);
  (*FLOWCOEFTABE).SetDim(*KX_FLOWCOEFTABE_SET1, *KX_FLOWCOEFTABE_SET2);
  (*EFFTAB).SetDim(*KX_EFFTAB_SET1, *KX_EFFTAB_SET2);
  (*COEFP).SetDim(*KX_COEFP_SET1, *KX_COEFP_SET2);
  (*COEFE).SetDim(*KX_COEFE_SET1, *KX_COEFE_SET2);
  (*VOLFLOWR).SetDim(*KX_VOLFLOWR_SET1);
  (*HEADR).SetDim(*KX_HEADR_SET1);
  (*EFFR).SetDim(*KX_EFFR_SET1);
  KX_GENERICMODEL::SetDims();
}

namespace {

bool Is(const char* text, const char* literal) { return RQValue::CompareCI(text, literal) == 0; }

// An element the array's index sets hold now. Statements that address
// elements by counts or literal indices skip those the sets do not hold yet
// (between the two passes the sets keep their earlier sizes): they are
// assigned on the next call, once the sets have grown.
bool Holds(KX_INTEGERSET& set, int i) { return (i <= set.v()) != 0; }

// A table with its two internal index sets.
template <class A>
struct Table {
  A& array;
  KX_INTEGERSET& set1;
  KX_INTEGERSET& set2;
  bool Holds(int i, int j) const { return ::Holds(set1, i) && ::Holds(set2, j); }
  KX_REALVARIABLE& operator()(int i, int j) const { return array(i, j); }
};
template <class A>
Table<A> T(A& array, KX_INTEGERSET& set1, KX_INTEGERSET& set2) {
  return Table<A>{array, set1, set2};
}

// Statements 76 to 92: every element (i, j), i in 1..n1, j in 1..n2 (the
// coefficient positions 1 to 4 when n2 is null), fixed.
template <class A>
void FixTable(Assigner& a, int statement, const Table<A>& t, KX_INTEGERPARAMETER& n1, KX_INTEGERPARAMETER* n2) {
  for (KX_IntegerSetIter i(KX_IntSetValue(1, n1.v())); i.Next();) {
    KX_IntSetValue second = n2 ? KX_IntSetValue(1, n2->v()) : KX_IntSetValue(kCoefficientSet);
    for (KX_IntegerSetIter j(second); j.Next();)
      if (t.Holds(i.v(), j.v())) a(statement, t(i.v(), j.v()).SPEC(), KX_FIXED);
  }
}

// Statements 136 to 139: a performance flow table copied into the matching
// efficiency flow table over 1..NCT by 1..NPT.
template <class A>
void CopyTable(Assigner& a, int statement, const Table<A>& target, const Table<A>& source, int nct, int npt) {
  for (KX_IntegerSetIter i(KX_IntSetValue(1, nct)); i.Next();)
    for (KX_IntegerSetIter j(KX_IntSetValue(1, npt)); j.Next();)
      if (target.Holds(i.v(), j.v()) && source.Holds(i.v(), j.v()))
        a(statement, target(i.v(), j.v()), source(i.v(), j.v()).v());
}

// The built-in dimensionless curve: flow, head and efficiency relative to
// the rated point (point 7).
struct CurvePoint {
  double flow, head, efficiency;
};
constexpr CurvePoint kBuiltInCurve[10] = {
    {0.0, 1.25, 0.2},      {0.1667, 1.24, 0.4}, {0.3333, 1.23, 0.595}, {0.5, 1.21, 0.765},  {0.6667, 1.17, 0.893},
    {0.8333, 1.11, 0.975}, {1.0, 1.0, 1.0},     {1.1667, 0.82, 0.93},  {1.3333, 0.49, 0.6}, {1.4167, 0.0, 0.2},
};

}  // namespace

long KX_PUMPPERFCURVE::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  // Statements 1 to 4: the flowsheet globals, in registration order.
  AssignGlobalDefaults(a, GLOBALPDRIVEN, PI, UCF1, VQVERSION);

  // Statements 5 to 41: the internal index sets, each 1..count (the two
  // coefficient sets the literal positions 1 to 4).
  struct IndexSet {
    KX_INTEGERSET& set;
    KX_INTEGERPARAMETER* count;
  };
  const IndexSet sets[] = {
      {KX_VOLFLOWTAB_SET1, &NCT},    {KX_VOLFLOWTAB_SET2, &NPT},    {KX_MASSFLOWTAB_SET1, &NCT},
      {KX_MASSFLOWTAB_SET2, &NPT},   {KX_VOLFLOWNTAB_SET1, &NCT},   {KX_VOLFLOWNTAB_SET2, &NPT},
      {KX_FLOWCOEFTAB_SET1, &NCT},   {KX_FLOWCOEFTAB_SET2, &NPT},   {KX_HEADTAB_SET1, &NCT},
      {KX_HEADTAB_SET2, &NPT},       {KX_HEADCOEFTAB_SET1, &NCT},   {KX_HEADCOEFTAB_SET2, &NPT},
      {KX_POWERTAB_SET1, &NCT},      {KX_POWERTAB_SET2, &NPT},      {KX_PRESTAB_SET1, &NCT},
      {KX_PRESTAB_SET2, &NPT},       {KX_PRESRATIOTAB_SET1, &NCT},  {KX_PRESRATIOTAB_SET2, &NPT},
      {KX_PRESDIFFTAB_SET1, &NCT},   {KX_PRESDIFFTAB_SET2, &NPT},   {KX_VOLFLOWTABE_SET1, &NCT},
      {KX_VOLFLOWTABE_SET2, &NPTE},  {KX_MASSFLOWTABE_SET1, &NCT},  {KX_MASSFLOWTABE_SET2, &NPTE},
      {KX_VOLFLOWNTABE_SET1, &NCT},  {KX_VOLFLOWNTABE_SET2, &NPTE}, {KX_FLOWCOEFTABE_SET1, &NCT},
      {KX_FLOWCOEFTABE_SET2, &NPTE}, {KX_EFFTAB_SET1, &NCT},        {KX_EFFTAB_SET2, &NPTE},
      {KX_COEFP_SET1, &NCP},         {KX_COEFP_SET2, nullptr},      {KX_COEFE_SET1, &NCP},
      {KX_COEFE_SET2, nullptr},      {KX_VOLFLOWR_SET1, &NPOINTD},  {KX_HEADR_SET1, &NPOINTD},
      {KX_EFFR_SET1, &NPOINTD},
  };

  for (int pass = 0;; ++pass) {
    int statement = 5;
    for (const IndexSet& x : sets) {
      if (x.count)
        a.IndexSet(statement++, x.set, KX_IntSetValue(1, x.count->v()), pass);
      else
        a.IndexSet(statement++, x.set, KX_IntSetValue(kCoefficientSet), pass);
    }
    if (pass != 0) break;

    a(42, BLOCKVERSION, "11.1");
    // The newer of the flowsheet's version and this type's (leading integers).
    a(43, LATESTVERSION, Max(std::atoi((*VQVERSION).v()), std::atoi(BLOCKVERSION.v())));
    a(44, PDRIVEN, (*GLOBALPDRIVEN).v());
    a(45, CURVEFORMAT, "Tabular data");
    a(46, PERFVAR, "Head");
    a(47, EFFVAR, "Calculated");
    a(48, FLOWVAR, "Vol-Flow");
    a(49, NCURVE, 1);
    a(50, NPOINT, 10);
    a(51, NPOINTE, 10);
    a(52, NCURVES, KX_IntSetValue(1, NCURVE.v()));
    for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(53, (*NPOINTS)(i.v()), NPOINT.v());
    for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(54, (*NPOINTSE)(i.v()), NPOINTE.v());
    a(55, NCT, 1);
    a(56, NPT, 1);
    a(57, NPTE, 1);
    a(58, NCP, 1);
    a(59, EXTRAPOLATEAFFL, "No");
    a(60, INTERPOLATIONMETH, "Harwell");
    // The table sizes follow the curve format.
    if (Is(CURVEFORMAT.v(), "Tabular data")) {
      a(61, NCT, NCURVE.v());
      a(62, NPT, NPOINT.v());
      a(63, NPTE, NPOINTE.v());
    } else if (Is(CURVEFORMAT.v(), "Polynomials")) {
      a(64, NCP, NCURVE.v());
    }
    a(65, ACTSHAFTSPEED, 3600);
    a(66, REFSHAFTSPEED, 3600);
    a(67, REFSHAFTSPEED.SPEC(), KX_FIXED);
    a(68, AFFEE, 1);
    a(69, AFFEE.SPEC(), KX_FIXED);
    a(70, AFFEH, 2);
    a(71, AFFEH.SPEC(), KX_FIXED);
    a(72, AFFEP, 3);
    a(73, AFFEP.SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(74, (*CSPEED)(i.v()), 3600);
    for (KX_IntegerSetIter i(NCURVES.v()); i.Next();) a(75, (*CSPEED)(i.v()).SPEC(), KX_FIXED);

    const auto volFlow = T(*VOLFLOWTAB, KX_VOLFLOWTAB_SET1, KX_VOLFLOWTAB_SET2);
    const auto massFlow = T(*MASSFLOWTAB, KX_MASSFLOWTAB_SET1, KX_MASSFLOWTAB_SET2);
    const auto volFlowN = T(*VOLFLOWNTAB, KX_VOLFLOWNTAB_SET1, KX_VOLFLOWNTAB_SET2);
    const auto flowCoef = T(*FLOWCOEFTAB, KX_FLOWCOEFTAB_SET1, KX_FLOWCOEFTAB_SET2);
    const auto head = T(*HEADTAB, KX_HEADTAB_SET1, KX_HEADTAB_SET2);
    const auto volFlowE = T(*VOLFLOWTABE, KX_VOLFLOWTABE_SET1, KX_VOLFLOWTABE_SET2);
    const auto massFlowE = T(*MASSFLOWTABE, KX_MASSFLOWTABE_SET1, KX_MASSFLOWTABE_SET2);
    const auto volFlowNE = T(*VOLFLOWNTABE, KX_VOLFLOWNTABE_SET1, KX_VOLFLOWNTABE_SET2);
    const auto flowCoefE = T(*FLOWCOEFTABE, KX_FLOWCOEFTABE_SET1, KX_FLOWCOEFTABE_SET2);
    const auto eff = T(*EFFTAB, KX_EFFTAB_SET1, KX_EFFTAB_SET2);
    FixTable(a, 76, volFlow, NCT, &NPT);
    FixTable(a, 77, massFlow, NCT, &NPT);
    FixTable(a, 78, volFlowN, NCT, &NPT);
    FixTable(a, 79, flowCoef, NCT, &NPT);
    FixTable(a, 80, head, NCT, &NPT);
    FixTable(a, 81, T(*HEADCOEFTAB, KX_HEADCOEFTAB_SET1, KX_HEADCOEFTAB_SET2), NCT, &NPT);
    FixTable(a, 82, T(*POWERTAB, KX_POWERTAB_SET1, KX_POWERTAB_SET2), NCT, &NPT);
    FixTable(a, 83, T(*PRESTAB, KX_PRESTAB_SET1, KX_PRESTAB_SET2), NCT, &NPT);
    FixTable(a, 84, T(*PRESRATIOTAB, KX_PRESRATIOTAB_SET1, KX_PRESRATIOTAB_SET2), NCT, &NPT);
    FixTable(a, 85, T(*PRESDIFFTAB, KX_PRESDIFFTAB_SET1, KX_PRESDIFFTAB_SET2), NCT, &NPT);
    FixTable(a, 86, volFlowE, NCT, &NPTE);
    FixTable(a, 87, massFlowE, NCT, &NPTE);
    FixTable(a, 88, volFlowNE, NCT, &NPTE);
    FixTable(a, 89, flowCoefE, NCT, &NPTE);
    FixTable(a, 90, eff, NCT, &NPTE);
    FixTable(a, 91, T(*COEFP, KX_COEFP_SET1, KX_COEFP_SET2), NCP, nullptr);
    FixTable(a, 92, T(*COEFE, KX_COEFE_SET1, KX_COEFE_SET2), NCP, nullptr);

    a(93, SCALEH, 1);
    a(94, SCALEH.SPEC(), KX_FIXED);
    a(95, SCALEE, 1);
    a(96, SCALEE.SPEC(), KX_FIXED);
    a(97, HEADREF.UPPER(), 1e30);
    a(98, IMPDIAM.SPEC(), KX_FIXED);
    a(99, NS_BEP.SPEC(), KX_FIXED);
    a(100, NS_BEP, 5500);
    a(101, NPOINTD, 10);

    // Statements 102 to 135: the built-in curve, scaled into curve 1 at the
    // pump's present volume flow, head and efficiency.
    if (Is(CURVEFORMAT.v(), "Tabular data") && Is(FLOWVAR.v(), "Vol-Flow") && Is(PERFVAR.v(), "Head")) {
      KX_ARRAY_I<KX_REALPARAMETER>* const curve[3] = {&VOLFLOWR, &HEADR, &EFFR};
      KX_INTEGERSET* const curveSets[3] = {&KX_VOLFLOWR_SET1, &KX_HEADR_SET1, &KX_EFFR_SET1};
      for (int k = 0; k < 3; ++k)
        for (int i = 1; i <= 10; ++i) {
          const CurvePoint& point = kBuiltInCurve[i - 1];
          const double value = k == 0 ? point.flow : k == 1 ? point.head : point.efficiency;
          if (Holds(*curveSets[k], i)) a(101 + 10 * k + i, (**curve[k])(i), value);
        }
      const int points = NPOINT.v() < NPOINTD.v() ? NPOINT.v() : NPOINTD.v();  // 1..NPOINT and 1..NPOINTD
      for (KX_IntegerSetIter it(KX_IntSetValue(1, points)); it.Next();) {
        const int i = it.v();
        const bool have = Holds(KX_VOLFLOWR_SET1, i) && Holds(KX_HEADR_SET1, i) && Holds(KX_EFFR_SET1, i);
        if (!have) continue;
        if (volFlow.Holds(1, i)) a(132, volFlow(1, i), (*VOLFLOWR)(i).v() * (*FV_IN).v());
        if (head.Holds(1, i)) a(133, head(1, i), (*HEADR)(i).v() * HEAD.v());
        if (LATESTVERSION.v() > 11.0 && volFlowE.Holds(1, i)) a(134, volFlowE(1, i), (*VOLFLOWR)(i).v() * (*FV_IN).v());
        if (eff.Holds(1, i)) a(135, eff(1, i), (*EFFR)(i).v() * EFF.v());
      }
    }

    // Statements 136 to 139: up to version 11, the efficiency curve takes the
    // performance curve's flow points.
    if (Is(CURVEFORMAT.v(), "Tabular data") && Is(EFFVAR.v(), "Calculated") && LATESTVERSION.v() <= 11.0) {
      if (Is(FLOWVAR.v(), "Vol-Flow"))
        CopyTable(a, 136, volFlowE, volFlow, NCT.v(), NPT.v());
      else if (Is(FLOWVAR.v(), "Mass-Flow"))
        CopyTable(a, 137, massFlowE, massFlow, NCT.v(), NPT.v());
      else if (Is(FLOWVAR.v(), "Vol-Flow/N"))
        CopyTable(a, 138, volFlowNE, volFlowN, NCT.v(), NPT.v());
      else if (Is(FLOWVAR.v(), "Flow-Coef"))
        CopyTable(a, 139, flowCoefE, flowCoef, NCT.v(), NPT.v());
    }

    // Statements 140 to 161: the ranges of the curve quantities; an upper
    // limit is the present upper bound of the quantity's variable.
    a(140, FVMIN, 1e-5);
    a(141, FVMAX, (*FV_IN).UPPER().v());
    a(142, FMMIN, 1e-5);
    a(143, FMMAX, FM_IN.UPPER().v());
    a(144, FLOWCOEFMIN, 0.0);
    a(145, FLOWCOEFMAX, FLOWCOEF.UPPER().v());
    a(146, FV_NMIN, 0.0);
    a(147, FV_NMAX, FV_N.UPPER().v());
    a(148, HEADMIN, 0.0);
    a(149, HEADMAX, HEAD.UPPER().v());
    a(150, HEADCOEFMIN, 0.0);
    a(151, HEADCOEFMAX, HEADCOEF.UPPER().v());
    a(152, BPOWERMIN, 0.0);
    a(153, BPOWERMAX, (*BPOWER).UPPER().v());
    a(154, PRESSMIN, 0.0);
    a(155, PRESSMAX, (*P).UPPER().v());
    a(156, PRATIOMIN, 0.0);
    a(157, PRATIOMAX, (*PRATIO).UPPER().v());
    a(158, PDIFFMIN, 0.0);
    a(159, PDIFFMAX, (*PDIFF).UPPER().v());
    a(160, EFFMIN, 1e-5);
    a(161, EFFMAX, 1.0);
  }
  return status;
}
