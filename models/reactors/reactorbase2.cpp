#include "models/reactors/reactorbase2.h"

#include <string>
#include <vector>

#include "frame/report.h"
#include "models/flashes/flashed_heater.h"

using namespace kx;

KX_FRAME_DEFINE(KX_REACTORBASE2, Model, "REACTORBASE2")

namespace {

// The attribute values of the NC components whose attributes the block
// specifies are fixed on the product port: for each component of
// PROXANALCOMPS that BLKNCATTR names, the proximate, ultimate and sulfur
// analyses over their element sets (statements n, n + 1, n + 2). A
// component reaches an analysis only where that analysis's component set
// names it too: the port holds no value for the others there, and their
// statements of that analysis are left out, reported once per analysis
// with the components left out.
struct Analysis {
  KX_Global<KX_STRINGSET>& components;
  KX_Global<KX_STRINGSET>& elements;
  KX_BASE_ISS& values;
};

void FixSpecifiedAnalyses(const std::string& owner, Assigner& a, int n, const KX_SetValue& proximateComponents,
                          const KX_SetValue& specified, std::initializer_list<Analysis> analyses) {
  std::vector<std::vector<std::string>> left(analyses.size());
  for (KX_StringSetIter c(proximateComponents); c.Next();) {
    if (!(c.v() <= specified)) continue;
    int statement = n;
    std::size_t k = 0;
    for (const Analysis& analysis : analyses) {
      if (c.v() <= (*analysis.components).v()) {
        for (KX_StringSetIter e((*analysis.elements).v()); e.Next();)
          if (auto* value = dynamic_cast<KX_Variable*>(analysis.values.Find(1, c.v(), e.v())))
            a(statement, value->SPEC(), KX_FIXED);
      } else {
        left[k].push_back(c.v());
      }
      ++statement;
      ++k;
    }
  }
  std::size_t k = 0;
  for (const Analysis& analysis : analyses) {
    if (!left[k].empty())
      ReportFault(owner + ": BLKNCATTR specifies the attributes of " + KX_StrSetValue(left[k]).MessageText() +
                  ", which " + analysis.components.Name() + " does not hold: " + analysis.values.FullName() +
                  " has no element for them, and the statements fixing them there are left out");
    ++k;
  }
}

}  // namespace

// Statements 1 to 40 are the defaults of the linked globals (the frame's,
// after the mixer's statements one level down).
void KX_REACTORBASE2::Assignments(Assigner& a) {
  KX_STRINGSET& names = *ComponentList;
  KX_ComponentListOptionArray& listOptions = *ComponentList;
  const KX_SetValue& feeds = (*IN_F).ConnectionSet().v();
  auto phases = [this](const char* text) { return TextIs(text, VALIDPHASES.v()); };
  // Plug flow with at least two feeds: the inlet needs its own properties.
  auto mixedPlugFlow = [this] { return TextIs("PFR", RTYPE.v()) && NS.v() > 1; };

  // Statements 41 to 62, in both passes: each property submodel holds
  // element 1 when its valid-phase case holds (the inlet's only for plug
  // flow with several feeds); the size distributions and the interval
  // holdups one element per interval. Run again after the last statement,
  // when this function has returned: the option readers are copies.
  a.IndexSets([&, phases, mixedPlugFlow] {
    const bool no = TextIs("No", RIVIDUVIV.v()), yes = TextIs("Yes", RIVIDUVIV.v());
    const bool mixed = mixedPlugFlow();
    struct Case {
      KX_INTEGERSET& inlet;
      KX_INTEGERSET& outlet;
      bool holds;
    };
    const Case cases[] = {
        {KX_PSOLI_SET1, KX_PSOL_SET1, phases("Solid-Only")},
        {KX_PVAPI_SET1, KX_PVAP_SET1, phases("Vapor-Only")},
        {KX_PLIQI_SET1, KX_PLIQ_SET1, phases("Liquid-Only") && no},
        {KX_PELIQI_SET1, KX_PELIQ_SET1, phases("Liquid-Only") && yes},
        {KX_PLIQWI_SET1, KX_PLIQW_SET1, phases("Liquid-FreeWater")},
        {KX_PFLASH2I_SET1, KX_PFLASH2_SET1, phases("Vapor-Liquid") && no},
        {KX_PEFLASH2I_SET1, KX_PEFLASH2_SET1, phases("Vapor-Liquid") && yes},
        {KX_PFLASH3I_SET1, KX_PFLASH3_SET1, phases("Vapor-Liquid-Liquid")},
        {KX_PFLASH2WI_SET1, KX_PFLASH2W_SET1, phases("Vapor-Liquid-FreeWater")},
    };
    int statement = 41;
    for (const Case& c : cases) a.IndexSet(statement++, c.inlet, OneIf(c.holds && mixed));
    for (const Case& c : cases) a.IndexSet(statement++, c.outlet, OneIf(c.holds));
    const int nc = (*NINTERVALSNC).v(), ci = (*NINTERVALSCI).v();
    a.IndexSet(59, KX_PSD_NCOUT_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(60, KX_PSD_CIOUT_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(61, KX_WM_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(62, KX_WM_CI_SET1, KX_IntSetValue(1, ci));
  });

  a(63, TIMESCALER, static_cast<double>((*GLOBALTIMESCALER).v()));
  a(64, BLOCKVERSION, "13.2");
  a(65, MJ_TO_GJ, 0.001);
  a(66, VSTYPE, "Vertical");
  a(67, HTYPE, "Elliptical");
  a(68, HEATOPT, "Constant duty");
  a(69, LMTDSPEC, "Countercurrent");
  a(70, PFLAG.VALUE(), false);
  a(71, UOM, 1);
  a(72, DEL_VL.VALUE(), -0.001);
  a(73, DEL_VU.VALUE(), -0.001);
  // Every composition starts even over the components (1/n, the count read
  // afresh for each element; an empty list assigns nothing).
  auto even = [&](int statement, KX_ARRAY_S<KX_MOLEFRACTION>& z) {
    for (KX_StringSetIter c(names.v()); c.Next();) a(statement, (*z)(c.v()), Share(names.v()));
  };
  int statement = 74;
  for (auto* z : {&ZTANK, &X, &X1, &X2, &Y, &YIN, &XIN, &X1IN, &X2IN, &ZDELAY}) even(statement++, *z);
  for (KX_StringSetIter p((*STRAVAIL).v()); p.Next();) a(84, (*AV)(p.v()), 1.0);
  // Temperatures within the flowsheet's limits.
  auto limits = [&](int upper, int lower, KX_TEMPERATURE& t) {
    a(upper, t.UPPER(), (*T_MAX).v());
    a(lower, t.LOWER(), (*T_MIN).v());
  };
  limits(85, 86, TIN);
  even(87, Z_OUT);
  even(88, ZOUT);
  a(89, AV_OUT, 1.0);
  a(90, FL_OVERFLOW, 0.0);
  a(91, FS_OVERFLOW, 0.0);
  a(92, FV_OVERFLOW, 0.0);
  limits(93, 94, T);
  a(95, E.SPEC(), KX_INITIAL);
  for (KX_StringSetIter c(names.v()); c.Next();) a(96, (*MC)(c.v()).SPEC(), KX_INITIAL);
  a(97, QHT.LOWER(), -1e10);
  a(98, QHT.UPPER(), 1e10);
  a(99, VSLURRY, 0.0);
  a(100, VSLURRY, VL.v());
  a(101, T_MED.SPEC(), KX_FIXED);
  limits(102, 103, T_MED);
  a(104, UA.SPEC(), KX_FIXED);
  a(105, TMED_IN.SPEC(), KX_FIXED);
  limits(106, 107, TMED_IN);
  limits(108, 109, TMED_OUT);
  limits(110, 111, TNORM);
  statement = 112;
  for (KX_REALVARIABLE* fixed : std::initializer_list<KX_REALVARIABLE*>{&HEATCP, &FL_MED, &MASS_MED, &LAMBDA_HEAT})
    a(statement++, fixed->SPEC(), KX_FIXED);
  a(116, VCUM.SPEC(), KX_INITIAL);

  // Pressure and pressure-drop specifications by reactor type.
  if (TextIs("Instantaneous", RTYPE.v())) {
    a(117, P.SPEC(), KX_FIXED);
  } else if (TextIs("CSTR", RTYPE.v())) {
    if (phases("Solid-Only") || phases("Liquid-Only") || phases("Liquid-FreeWater")) a(118, P.SPEC(), KX_FIXED);
    if (PDRIVEN.v()) a(119, P_DROPR.SPEC(), KX_FIXED);
  } else if (TextIs("PFR", RTYPE.v())) {
    a(120, P_DROPR.SPEC(), KX_FIXED);
  }

  // Statements 121 to 131: the feeds, and which of them carry solids.
  a(121, NS, SetSize(feeds));
  a(122, VSOLID, 0.0);
  a(123, SOLIDSPRESENT.VALUE(), "No");
  a(124, SUM_NC, 0.0);
  a(125, SUM_CI, 0.0);
  for (KX_StringSetIter c(feeds); c.Next();) a(126, (*NC_IN_FEED)(c.v()), "No");
  for (KX_StringSetIter c(feeds); c.Next();) a(127, (*CI_IN_FEED)(c.v()), "No");
  for (KX_StringSetIter c(feeds); c.Next();) {
    if (TextIs("Yes", (*NC_IN_FEED)(c.v()).v())) a(128, (*NCARRAY)(c.v()), c.v());
    if (TextIs("Yes", (*CI_IN_FEED)(c.v()).v())) a(129, (*CIARRAY)(c.v()), c.v());
  }
  {
    KX_StrSetValue carrying(UnionFn179767456());
    carrying -= "";
    a(130, NCCONS, carrying);
  }
  {
    KX_StrSetValue carrying(UnionFn179768696());
    carrying -= "";
    a(131, CICONS, carrying);
  }

  // Statements 132 to 146: the electrolyte chemistry. The flashes work on
  // true components when the list simulates on them, names a chemistry
  // other than "<none>" and the valid phases have an electrolyte flash.
  for (KX_StringSetIter c(names.v()); c.Next();) a(132, (*GEN)(c.v()), 0.0);
  a(133, GLOBALCHEM, listOptions("CHEMISTRY").v());
  for (KX_StringSetIter c(names.v()); c.Next();) a(134, (*MCP)(c.v()).SPEC(), KX_INITIAL);
  a(135, SIMAPP, listOptions("TRUE-COMP").v());
  a(136, RIVIDUVIV, "No");
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(137, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  a(138, static_cast<KX_StructureType&>(*CHEMISTRYNAME), CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(139, SSIMAPP, s.v());
  static const KX_StrSetValue kNoChemistry("<none>\"");
  static const KX_StrSetValue kElectrolytePhases("Liquid-Only\"Vapor-Liquid\"");
  if (TextIs("Yes", SSIMAPP.v()) && GLOBALCHEM.v() != kNoChemistry && GLOBALCHEM.v() != EmptySetValue() &&
      VALIDPHASES.v() <= kElectrolytePhases) {
    a(140, RIVIDUVIV, "Yes");
    for (KX_StringSetIter c(names.v()); c.Next();) a(141, (*MC)(c.v()).SPEC(), KX_FREE);
    a(142, E.SPEC(), KX_FREE);
    if (TextIs("CSTR", RTYPE.v())) a(143, T.SPEC(), KX_INITIAL);
  } else {
    a(144, RIVIDUVIV, "No");
    a(145, T.SPEC(), KX_FREE);
    a(146, E.SPEC(), KX_INITIAL);
  }

  // Statements 147 to 156: the electrolyte flashes' valid phases, chemistry
  // and true-component option. The choice is made again from the values
  // just assigned (NS, RIVIDUVIV); an element the array's index set does
  // not hold yet is left for the host's next round of sizing and
  // assignments, when the sets hold their final values.
  {
    const bool yes = TextIs("Yes", RIVIDUVIV.v());
    const bool liquid = phases("Liquid-Only") && yes, vapourLiquid = phases("Vapor-Liquid") && yes;
    const char* validPhases = VALIDPHASES.v();
    auto trueOption = [&](int n, auto& array, KX_INTEGERSET& set, bool chosen) {
      for (KX_IntegerSetIter i(OneIf(chosen)); i.Next();)
        if (i.v() <= set.v()) a(n, (*array)(i.v()).RIVIDUVIV, "Yes");
    };
    ElectrolyteFlashSettings(a, *this, 147, PELIQI, KX_PELIQI_SET1, liquid && mixedPlugFlow(), validPhases);
    trueOption(149, PELIQI, KX_PELIQI_SET1, liquid && mixedPlugFlow());
    ElectrolyteFlashSettings(a, *this, 150, PEFLASH2I, KX_PEFLASH2I_SET1, vapourLiquid && mixedPlugFlow(), validPhases);
    trueOption(152, PEFLASH2I, KX_PEFLASH2I_SET1, vapourLiquid && mixedPlugFlow());
    ElectrolyteFlashSettings(a, *this, 153, PELIQ, KX_PELIQ_SET1, liquid, validPhases);
    ElectrolyteFlashSettings(a, *this, 155, PEFLASH2, KX_PEFLASH2_SET1, vapourLiquid, validPhases);
  }

  // A constant duty is the heat streams' when they give it, else the
  // specified duty QR.
  if (TextIs("Constant duty", HEATOPT.v())) {
    if (inlet::HeatStreamsGiveDuty((*IN_HS).ConnectionSet().v(), OUT_HS.IsConnected.v()))
      a(157, QR.SPEC(), KX_FREE);
    else
      a(158, QR.SPEC(), KX_FIXED);
  } else if (TextIs("Dynamic", HEATOPT.v())) {
    a(159, TMED_OUT.SPEC(), KX_INITIAL);
  }

  // Statements 160 to 168: the stream class and the solids defaults.
  a(160, STREAMCLASS, (*GLOBALSTREAMCLASS).v());
  a(161, STREAMCLASS.VALID(), (*STREAMCLASSSET).v());
  a(162, PSDCI, 0);
  a(163, PSDNC, 0);
  a(164, RHOM_NC, 1);
  a(165, VCI, 0.0);
  a(166, VNC, 0.0);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSNC).v())); i.Next();) a(167, (*WM_NC)(i.v()).LOWER(), -1);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSCI).v())); i.Next();) a(168, (*WM_CI)(i.v()).LOWER(), -1);

  if (TextIs("Yes", SOLIDSPRESENT.v())) SolidsAssignments(a);
}

// Statements 169 to 212: the solid substreams, when solids are present.
void KX_REACTORBASE2::SolidsAssignments(Assigner& a) {
  auto streamClass = [this](std::initializer_list<const char*> classes) {
    for (const char* c : classes)
      if (TextIs(c, STREAMCLASS.v())) return true;
    return false;
  };
  if (streamClass({"MCINCPSD", "MIXCINC", "MIXNC", "MIXNCPSD"})) {
    a(169, NCSOLIDS, "NC1");
    if (SetSize(static_cast<KX_STRINGSET&>(*NCSOLIDS).v()) > 0) a(170, NCSOLID, KX_IntSetValue("1\""));
  }
  if (streamClass({"MCINCPSD", "MIXCINC", "MIXCISLD", "MIXCIPSD"})) {
    a(171, CISOLIDS, "CI1");
    if (SetSize(static_cast<KX_STRINGSET&>(*CISOLIDS).v()) > 0) a(172, CISOLID, KX_IntSetValue("1\""));
  }
  if (streamClass({"MCINCPSD"})) {
    a(173, PSDCI, 1);
    a(174, PSDNC, 1);
  } else if (streamClass({"MIXCIPSD"})) {
    a(175, PSDCI, 1);
  } else if (streamClass({"MIXNCPSD"})) {
    a(176, PSDNC, 1);
  }

  // The feeds that carry solids and the product take the substreams.
  for (KX_StringSetIter c(NCCONS.v()); c.Next();) {
    KX_APPORT& feed = (*IN_F).CONNECTION(c.v());
    a(177, feed.NC_LIST, NCSOLIDS.v());
    a(178, feed.NC_SET, NCSOLID.v());
    a(179, feed.PSDNC, PSDNC.v());
  }
  for (KX_StringSetIter c(CICONS.v()); c.Next();) {
    KX_APPORT& feed = (*IN_F).CONNECTION(c.v());
    a(180, feed.CI_LIST, CISOLIDS.v());
    a(181, feed.CI_SET, CISOLID.v());
    a(182, feed.PSDCI, PSDCI.v());
  }
  a(183, OUT_P.NC_LIST, NCSOLIDS.v());
  a(184, OUT_P.NC_SET, NCSOLID.v());
  a(185, OUT_P.CI_LIST, CISOLIDS.v());
  a(186, OUT_P.CI_SET, CISOLID.v());
  a(187, OUT_P.PSDNC, PSDNC.v());
  a(188, OUT_P.PSDCI, PSDCI.v());

  auto specifiedAnalyses = [&](int n) {
    FixSpecifiedAnalyses(FullName(), a, n, (*PROXANALCOMPS).v(), BLKNCATTR.v(),
                         {{PROXANALCOMPS, PROXANALATTS, OUT_P.PROXANAL},
                          {ULTANALCOMPS, ULTANALATTS, OUT_P.ULTANAL},
                          {SULFANALCOMPS, SULFANALATTS, OUT_P.SULFANAL}});
  };
  auto initial = [&](int n, KX_ARRAY_SS<KX_HOLDUP_MASS>& held, const KX_SetValue& comps, const KX_SetValue& atts) {
    for (KX_StringSetIter c(comps); c.Next();)
      for (KX_StringSetIter e(atts); e.Next();) a(n, (*held)(c.v(), e.v()).SPEC(), KX_INITIAL);
  };
  if (NCSOLID.v() != EmptySetValue()) {
    if (TextIs("Instantaneous", RTYPE.v()) || TextIs("PFR", RTYPE.v())) specifiedAnalyses(189);
    if (TextIs("CSTR", RTYPE.v())) {
      for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*NCSOLIDS).v()); c.Next();)
        a(192, (*M_NC)(c.v()).SPEC(), KX_INITIAL);
      for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSNC).v())); i.Next();)
        a(193, (*WM_NC)(i.v()).SPEC(), KX_INITIAL);
      KX_StrSetValue proximate((*PROXANALATTS).v());
      proximate -= "ASH";
      initial(194, MPROX, (*PROXANALCOMPS).v(), proximate);
      KX_StrSetValue ultimate((*ULTANALATTS).v());
      ultimate -= "SULFUR";
      initial(195, MULT, (*ULTANALCOMPS).v(), ultimate);
      initial(196, MSULF, (*SULFANALCOMPS).v(), (*SULFANALATTS).v());
      initial(197, MGEN, (*GENANALCOMPS).v(), (*GENANALATTS).v());
      specifiedAnalyses(198);
    }
  }

  if (CISOLID.v() == EmptySetValue() || !TextIs("CSTR", RTYPE.v())) return;
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*CISOLIDS).v()); c.Next();)
    a(201, (*M_CI)(c.v()).SPEC(), KX_INITIAL);
  for (KX_IntegerSetIter i(KX_IntSetValue(1, (*NINTERVALSCI).v())); i.Next();)
    a(202, (*WM_CI)(i.v()).SPEC(), KX_INITIAL);
  int n = 203;
  for (const UserAttribute& u : UserAttributes()) initial(n++, *u.holdup, (**u.components).v(), (*CAUSRATTS).v());
}

std::vector<KX_REACTORBASE2::UserAttribute> KX_REACTORBASE2::UserAttributes() {
  return {
      {&CAUSR1COMPS, &MCAUSR1, &CAUSR1_OUT, &KX_APPORT::CAUSR1},
      {&CAUSR2COMPS, &MCAUSR2, &CAUSR2_OUT, &KX_APPORT::CAUSR2},
      {&CAUSR3COMPS, &MCAUSR3, &CAUSR3_OUT, &KX_APPORT::CAUSR3},
      {&CAUSR4COMPS, &MCAUSR4, &CAUSR4_OUT, &KX_APPORT::CAUSR4},
      {&CAUSR5COMPS, &MCAUSR5, &CAUSR5_OUT, &KX_APPORT::CAUSR5},
      {&CAUSRACOMPS, &MCAUSRA, &CAUSRA_OUT, &KX_APPORT::CAUSRA},
      {&CAUSRBCOMPS, &MCAUSRB, &CAUSRB_OUT, &KX_APPORT::CAUSRB},
      {&CAUSRCCOMPS, &MCAUSRC, &CAUSRC_OUT, &KX_APPORT::CAUSRC},
      {&CAUSRDCOMPS, &MCAUSRD, &CAUSRD_OUT, &KX_APPORT::CAUSRD},
      {&CAUSRECOMPS, &MCAUSRE, &CAUSRE_OUT, &KX_APPORT::CAUSRE},
  };
}

// The union of the one-element sets made from the texts of names(c), over
// the feed connections c in set order.
KX_SetValue& KX_REACTORBASE2::FeedUnion(KX_SetValue& result, KX_ARRAY_S<KX_STRINGPARAMETER>& names) {
  result.Clear(0);
  int count = 0;
  for (KX_StringSetIter c((*IN_F).ConnectionSet().v()); c.Next();) {
    const KX_SetValue one((*names)(c.v()).v());
    if (count == 0)
      result = one;
    else
      result += one;
    ++count;
  }
  return result;
}

KX_SetValue& KX_REACTORBASE2::UnionFn179767456() { return FeedUnion(m_ncFeeds, NCARRAY); }
KX_SetValue& KX_REACTORBASE2::UnionFn179768696() { return FeedUnion(m_ciFeeds, CIARRAY); }
