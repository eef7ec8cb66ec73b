// The equation section of the vessel reactor with solids and electrolytes,
// group 191: the NC (nonconventional) and CI (conventional inert) solids,
// or the zero solids of a stirred tank without them; and the solids'
// enthalpy flows the energy balance takes. NC solids are kg and kJ/kg (the
// factor 0.001 turns kJ into GJ... per kg and hour), their attributes in
// percent; CI solids are kmol and GJ/kmol.
#include "frame/report.h"
#include "models/reactors/reactorbase2.h"
#include "models/reactors/vessel_common.h"

using namespace kx;

namespace {

// "KX_Eqn" followed by n, as a label that lives for the statement.
struct Label {
  explicit Label(int n) : text(EqnLabel(n)) {}
  operator const char*() const { return text.c_str(); }
  std::string text;
};

// A run over the feeds of `feeds` and, for each, over the substreams of
// `substreams(feed)` (intersected with itself), of one term per pair.
template <class Substreams, class Term>
Ex FeedSubstreamRun(const KX_SetValue& feeds, KX_KX_MIAPPORT& ports, Substreams substreams, Term term) {
  RunBuilder run(OpSigma);
  for (KX_StringSetIter f(feeds); f.Next();) {
    KX_APPORT& feed = (*ports).CONNECTION(f.v());
    KX_IntSetValue numbers(substreams(feed));
    numbers *= substreams(feed);
    for (KX_IntegerSetIter n(numbers); n.Next();) run.Add(term(feed, n.v()));
  }
  return run.Close();
}

}  // namespace

KX_REACTORBASE2::SolidsEnthalpy KX_REACTORBASE2::SolidsEnthalpyRuns(EqnSink& s) {
  const KX_SetValue& nc = s.val(NCSOLID);
  const KX_SetValue& ci = s.val(CISOLID);
  // The feeds' NC and CI enthalpy flows, every substream.
  Ex ncIn = FeedSubstreamRun(
      s.val(NCCONS), IN_F, [&](KX_APPORT& f) -> const KX_SetValue& { return s.val(f.NC_SET); },
      [&](KX_APPORT& f, int n) { return 0.001 * (f.FM_NC(n) * f.HM_NC(n)); });
  Ex ciIn = FeedSubstreamRun(
      s.val(CICONS), IN_F, [&](KX_APPORT& f) -> const KX_SetValue& { return s.val(f.CI_SET); },
      [&](KX_APPORT& f, int n) { return f.F_CI(n) * f.H_CI(n); });
  // The mixed feed's, delayed by the residence time.
  Ex ncDelay = Sum<KX_IntegerSetIter>(
      nc, [&](KX_IntegerSetIter& n) { return 0.001 * ((*FM_NCIN)(n.v()) * (*HM_NCDELAY)(n.v())); });
  Ex ciDelay = Sum<KX_IntegerSetIter>(ci, [&](KX_IntegerSetIter& n) { return (*F_CIIN)(n.v()) * (*H_CIDELAY)(n.v()); });
  // The product's, and its solids' enthalpies.
  Ex ncOut = Sum<KX_IntegerSetIter>(
      nc, [&](KX_IntegerSetIter& n) { return 0.001 * (OUT_P.FM_NC(n.v()) * OUT_P.HM_NC(n.v())); });
  Ex ciOut = Sum<KX_IntegerSetIter>(ci, [&](KX_IntegerSetIter& n) { return OUT_P.F_CI(n.v()) * OUT_P.H_CI(n.v()); });
  Ex ncHeld = Sum<KX_IntegerSetIter>(nc, [&](KX_IntegerSetIter& n) { return Ex(OUT_P.HM_NC(n.v())); });
  Ex ciHeld = Sum<KX_IntegerSetIter>(ci, [&](KX_IntegerSetIter& n) { return Ex(OUT_P.H_CI(n.v())); });
  return {ncIn, ciIn, ncDelay, ciDelay, ncOut, ciOut, ncHeld, ciHeld};
}

void KX_REACTORBASE2::Solids(EqnSink& s) {
  if (s.Is(SOLIDSPRESENT, "Yes")) {
    if (s.Is(RTYPE, "CSTR")) s.Eq(191, "KX_Eqn358", VSOLID - (VCI + VNC));
    if (s.val(NCSOLID) == EmptySet()) {
      s.Eq(191, "KX_Eqn359", +Ex(SUM_NC));
      s.Eq(191, "KX_Eqn360", +Ex(VNC));
    } else {
      NcSolids(s);
    }
    CiSolids(s);
  } else if (s.Is(RTYPE, "CSTR")) {
    s.Eq(191, "KX_Eqn355", +Ex(VSOLID));
    s.Eq(191, "KX_Eqn356", +Ex(SUM_NC));
    s.Eq(191, "KX_Eqn357", +Ex(SUM_CI));
  }
}

// The fluid that carries the solids out of the stirred tank, by the valid
// phases: the product's flow with the whole or the first liquid, or the
// liquid outflow; with its holdup and molar weight (labels k to k + 2; no
// equation for the other cases).
void KX_REACTORBASE2::CarryingFluid(EqnSink& s, int k, const SolidsOutflow& outflow) {
  if (s.Is(VALIDPHASES, "Liquid-Only"))
    outflow(Label(k), OUT_P.F, M, MWL);
  else if (s.Is(VALIDPHASES, {"Liquid-FreeWater", "Vapor-Liquid-FreeWater"}))
    outflow(Label(k + 1), OUT_P.F, ML1, MWL1);
  else if (s.Is(VALIDPHASES, {"Vapor-Liquid", "Vapor-Liquid-Liquid"}))
    outflow(Label(k + 2), FL_OUT, ML, MWL);
}

const KX_SetValue& KX_REACTORBASE2::EmptySet() {
  static const KX_SetValue empty(static_cast<unsigned short>(8));
  return empty;
}

// The NC section: the product's NC properties, the feeds mixed, and the
// product by reactor type.
void KX_REACTORBASE2::NcSolids(EqnSink& s) {
  KX_STRINGSET& ncNames = *NCSOLIDS;
  const KX_SetValue& ncComponents = s.val(ncNames);
  const KX_SetValue& feeds = s.val(NCCONS);
  const KX_SetValue& proxComps = s.val(*PROXANALCOMPS);
  const KX_SetValue& proxAtts = s.val(*PROXANALATTS);
  const KX_SetValue& ultComps = s.val(*ULTANALCOMPS);
  const KX_SetValue& ultAtts = s.val(*ULTANALATTS);
  const KX_SetValue& sulfComps = s.val(*SULFANALCOMPS);
  const KX_SetValue& sulfAtts = s.val(*SULFANALATTS);
  const KX_SetValue& genComps = s.val(*GENANALCOMPS);
  const KX_SetValue& genAtts = s.val(*GENANALATTS);
  const KX_SetValue& specified = s.val(BLKNCATTR);
  const KX_IntSetValue intervals(1, s.val(*NINTERVALSNC));
  const bool psd = s.val(PSDNC) == 1;
  auto feed = [&](const char* name) -> KX_APPORT& { return (*IN_F).CONNECTION(name); };
  // A component the block specifies keeps its attributes as given.
  auto computed = [&](const char* a) { return Not(a <= specified) != 0; };
  // The ultimate and sulfur analyses run over the proximate components;
  // only those their own component sets also hold are reached. Their
  // equations on the others (the mixed feed's, the product's and the
  // tank's) are left out, and reported once per analysis with the
  // components left out.
  auto holds = [](const KX_SetValue& set, const char* a) { return (a <= set) != 0; };
  {
    KX_StrSetValue reaching(proxComps);
    reaching -= specified;
    ReportNamesNotHeld(FullName(), reaching, "PROXANALCOMPS", ultComps, "ULTANALCOMPS",
                       "the ultimate analysis's arrays have no element for them, and its equations on them are left "
                       "out");
    ReportNamesNotHeld(FullName(), reaching, "PROXANALCOMPS", sulfComps, "SULFANALCOMPS",
                       "the sulfur analysis's arrays have no element for them, and its equations on them are left out");
  }

  // The product's NC enthalpy and density at the reactor's state.
  auto ncProperties = [&](KX_DynamicProcExtensions& a, KX_VarParam& output) {
    a.Argument(T);
    a.Argument(P);
    const KX_SetValue& portNames = s.val(static_cast<KX_STRINGSET&>(*OUT_P.NC_LIST));
    a.Argument();
    a.SetDimensionSize(SetSize(portNames));
    for (KX_StringSetIter c(portNames); c.Next();) a.Element(OUT_P.ZM_NC(1, c.v()));
    // An element the port does not hold (its substream set without 1) is
    // the array's inert stand-in, which the host reports.
    auto attributes = [&](const KX_SetValue& comps, const KX_SetValue& atts,
                          KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS>& values) {
      a.Argument();
      a.SetDimensionSize(SetSize(comps));
      a.SetDimensionSize(SetSize(atts));
      for (KX_StringSetIter b(atts); b.Next();)
        for (KX_StringSetIter c(comps); c.Next();) a.Element(values(1, c.v(), b.v()));
    };
    attributes(proxComps, proxAtts, OUT_P.PROXANAL);
    attributes(ultComps, ultAtts, OUT_P.ULTANAL);
    attributes(sulfComps, sulfAtts, OUT_P.SULFANAL);
    attributes(genComps, genAtts, OUT_P.GENANAL);
    a.Argument(output);
  };
  Procedure<KXProc_PENTH_MASS_NCSOLID>(
      s, CallSite("KX_Eqn361"), [&](KX_DynamicProcExtensions& a) { ncProperties(a, OUT_P.HM_NC(1)); }, &NCSOLIDS);
  Procedure<KXProc_PDENS_MASS_NCSOLID>(
      s, CallSite("KX_Eqn362"), [&](KX_DynamicProcExtensions& a) { ncProperties(a, RHOM_NC); }, &NCSOLIDS);
  s.Eq(191, "KX_Eqn363", OUT_P.VM_NC(1) - 0.001 / Ex(RHOM_NC));
  s.Eq(191, "KX_Eqn364", OUT_P.T_NC(1) - T);

  // The feeds mixed: mass flow and mass fractions of substream 1, enthalpy
  // of every substream.
  s.Eq(191, "KX_Eqn365", (*FM_NCIN)(1) - NcFeedFlow(s));
  s.Eq(191, "KX_Eqn366", (*FM_NCIN)(1) * HM_NCIN - NcFeedEnthalpy(s));
  const bool single = SetSize(feeds) == 1;
  if (single) {
    for (KX_StringSetIter f(feeds); f.Next();) {
      KX_StrSetValue shared(ncComponents);
      shared *= s.val(static_cast<KX_STRINGSET&>(*feed(f.v()).NC_LIST));
      for (KX_StringSetIter c(shared); c.Next();)
        s.Eq(191, "KX_Eqn367", (*ZM_NCIN)(c.v()) - feed(f.v()).ZM_NC(1, c.v()));
    }
  } else {
    for (KX_StringSetIter c(ncComponents); c.Next();)
      s.Eq(191, "KX_Eqn368", (*FM_NCIN)(1) * (*ZM_NCIN)(c.v()) - NcFeedShare(s, c.v()));
  }

  // The mixed feed's size distribution and attributes: copied from a single
  // feed, else weighted by each feed's NC mass of the component (moisture
  // wet, the other elements dry).
  auto dryFactor = [](Ex moisture) { return 1 - 0.01 * std::move(moisture); };
  if (single) {
    for (KX_StringSetIter f(feeds); f.Next();) {
      KX_APPORT& from = feed(f.v());
      if (psd)
        for (KX_IntegerSetIter k(intervals); k.Next();)
          s.Eq(191, "KX_Eqn369", (*PSD_NCOUT)(k.v()) - from.PSD_NC(1, k.v()));
      for (KX_StringSetIter a(proxComps); a.Next();) {
        if (!computed(a.v())) continue;
        for (KX_StringSetIter b(proxAtts); b.Next();)
          s.Eq(191, "KX_Eqn370", (*PROXANAL_OUT)(a.v(), b.v()) - from.PROXANAL(1, a.v(), b.v()));
        if (holds(ultComps, a.v()))
          for (KX_StringSetIter b(ultAtts); b.Next();)
            s.Eq(191, "KX_Eqn371", (*ULTANAL_OUT)(a.v(), b.v()) - from.ULTANAL(1, a.v(), b.v()));
        if (holds(sulfComps, a.v()))
          for (KX_StringSetIter b(sulfAtts); b.Next();)
            s.Eq(191, "KX_Eqn372", (*SULFANAL_OUT)(a.v(), b.v()) - from.SULFANAL(1, a.v(), b.v()));
      }
      for (KX_StringSetIter a(genComps); a.Next();)
        for (KX_StringSetIter b(genAtts); b.Next();)
          s.Eq(191, "KX_Eqn373", (*GENANAL_OUT)(a.v(), b.v()) - from.GENANAL(1, a.v(), b.v()));
    }
  } else {
    if (psd)
      for (KX_IntegerSetIter k(intervals); k.Next();)
        s.Eq(191, "KX_Eqn374", FM_NCOUT * (*PSD_NCOUT)(k.v()) - NcFeedSizes(s, k.v()));
    KX_StrSetValue dryProximate(proxAtts);
    dryProximate -= KX_StrSetValue("ASH\"MOISTURE\"");
    KX_StrSetValue dryUltimate(ultAtts);
    dryUltimate -= "SULFUR";
    for (KX_StringSetIter a(proxComps); a.Next();) {
      if (!computed(a.v())) continue;
      const char* c = a.v();
      s.Eq(191, "KX_Eqn375", FM_NCOUT * (*ZM_NCOUT)(c) * (*PROXANAL_OUT)(c, "MOISTURE") - NcFeedMoisture(s, c));
      const bool ultimate = holds(ultComps, c), sulfur = holds(sulfComps, c);
      if (ultimate) s.Eq(191, "KX_Eqn376", (*PROXANAL_OUT)(c, "ASH") - (*ULTANAL_OUT)(c, "ASH"));
      // Family W: an element mixed on the dry basis.
      auto dryMixed = [&](int k, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>& mixedValue, PortAttribute feedValue,
                          const KX_SetValue& elements) {
        for (KX_StringSetIter b(elements); b.Next();)
          s.Eq(191, Label(k),
               (FM_NCOUT * (*ZM_NCOUT)(c)) * ((*mixedValue)(c, b.v()) * dryFactor((*PROXANAL_OUT)(c, "MOISTURE"))) -
                   NcFeedDryAttribute(s, feedValue, c, b.v()));
      };
      dryMixed(377, PROXANAL_OUT, &KX_APPORT::PROXANAL, dryProximate);
      if (ultimate && sulfur) s.Eq(191, "KX_Eqn378", (*ULTANAL_OUT)(c, "SULFUR") - MixedSulfur(s, c));
      if (ultimate) dryMixed(379, ULTANAL_OUT, &KX_APPORT::ULTANAL, dryUltimate);
      if (sulfur) dryMixed(380, SULFANAL_OUT, &KX_APPORT::SULFANAL, sulfAtts);
    }
    for (KX_StringSetIter a(genComps); a.Next();)
      for (KX_StringSetIter b(genAtts); b.Next();)
        s.Eq(191, "KX_Eqn381",
             FM_NCOUT * (*ZM_NCOUT)(a.v()) * (*GENANAL_OUT)(a.v(), b.v()) - NcFeedGeneral(s, a.v(), b.v()));
  }

  if (s.Is(RTYPE, {"Instantaneous", "PFR"})) {
    // The product takes the mixed feed.
    if (psd)
      for (KX_IntegerSetIter k(intervals); k.Next();)
        s.Eq(191, "KX_Eqn382", OUT_P.PSD_NC(1, k.v()) - (*PSD_NCOUT)(k.v()));
    for (KX_StringSetIter a(proxComps); a.Next();) {
      if (!computed(a.v())) continue;
      for (KX_StringSetIter b(proxAtts); b.Next();)
        s.Eq(191, "KX_Eqn383", OUT_P.PROXANAL(1, a.v(), b.v()) - (*PROXANAL_OUT)(a.v(), b.v()));
      if (holds(ultComps, a.v()))
        for (KX_StringSetIter b(ultAtts); b.Next();)
          s.Eq(191, "KX_Eqn384", OUT_P.ULTANAL(1, a.v(), b.v()) - (*ULTANAL_OUT)(a.v(), b.v()));
      if (holds(sulfComps, a.v()))
        for (KX_StringSetIter b(sulfAtts); b.Next();)
          s.Eq(191, "KX_Eqn385", OUT_P.SULFANAL(1, a.v(), b.v()) - (*SULFANAL_OUT)(a.v(), b.v()));
    }
    for (KX_StringSetIter a(genComps); a.Next();)
      for (KX_StringSetIter b(genAtts); b.Next();)
        s.Eq(191, "KX_Eqn386", OUT_P.GENANAL(1, a.v(), b.v()) - (*GENANAL_OUT)(a.v(), b.v()));
    for (KX_StringSetIter c(ncComponents); c.Next();)
      s.Eq(191, "KX_Eqn387", OUT_P.ZM_NC(1, c.v()) - (*ZM_NCOUT)(c.v()));
    s.Eq(191, "KX_Eqn388", OUT_P.FM_NC(1) - FM_NCOUT);
  }
  if (s.Is(RTYPE, "CSTR")) NcTank(s);
  if (s.Is(RTYPE, "PFR")) {
    const Ex delay = TAU * vessel::PerHour(*this);
    for (KX_StringSetIter c(ncComponents); c.Next();)
      s.Eq(191, "KX_Eqn410", (*ZM_NCDELAY)(c.v()) - Delay((*ZM_NCIN)(c.v()), delay));
    s.Eq(191, "KX_Eqn411", (*HM_NCDELAY)(1) - Delay(HM_NCIN, delay));
  }
}

// The NC solids of the stirred tank: their outflow, the component, size
// and attribute holdups (attributes in percent) and their volume.
void KX_REACTORBASE2::NcTank(EqnSink& s) {
  const KX_SetValue& ncComponents = s.val(static_cast<KX_STRINGSET&>(*NCSOLIDS));
  const KX_SetValue& proxComps = s.val(*PROXANALCOMPS);
  const KX_SetValue& ultComps = s.val(*ULTANALCOMPS);
  const KX_SetValue& sulfComps = s.val(*SULFANALCOMPS);
  const KX_SetValue& sulfAtts = s.val(*SULFANALATTS);
  const KX_SetValue& genComps = s.val(*GENANALCOMPS);
  const KX_SetValue& genAtts = s.val(*GENANALATTS);
  const KX_SetValue& specified = s.val(BLKNCATTR);
  const KX_IntSetValue intervals(1, s.val(*NINTERVALSNC));
  const bool psd = s.val(PSDNC) == 1;
  const KX_SetValue& ci = s.val(CISOLID);
  auto accumulation = [&](KX_Variable& holdup) { return holdup.DERIVATIVE() * vessel::PerHour(*this); };
  KX_VarParam& productFlow = OUT_P.FM_NC(1);

  // Family O: the NC solids leave with their share of the vessel's mass.
  auto outflow = [&](const char* k, KX_VarParam& flow, KX_VarParam& holdup, KX_VarParam& molarWeight) {
    KX_IntSetValue withCi(s.val(OUT_P.CI_SET));
    withCi *= ci;
    const Ex ciOut = CiProductMass(s);
    const Ex ciWeights = CiMolarWeightSum(s);
    s.Eq(191, k,
         productFlow - (((flow * molarWeight + productFlow) + ciOut) * SUM_NC) /
                           ((holdup * molarWeight + SUM_CI * ciWeights) + SUM_NC));
  };
  CarryingFluid(s, 389, outflow);
  for (KX_StringSetIter c(ncComponents); c.Next();)
    s.Eq(191, "KX_Eqn392",
         accumulation((*M_NC)(c.v())) + (productFlow * OUT_P.ZM_NC(1, c.v()) - FM_NCOUT * (*ZM_NCOUT)(c.v())));
  if (psd)
    for (KX_IntegerSetIter k(intervals); k.Next();)
      s.Eq(191, "KX_Eqn393",
           accumulation((*WM_NC)(k.v())) + (productFlow * OUT_P.PSD_NC(1, k.v()) - FM_NCOUT * (*PSD_NCOUT)(k.v())));

  auto dryFactor = [](Ex moisture) { return 1 - 0.01 * std::move(moisture); };
  KX_StrSetValue dryProximate(s.val(*PROXANALATTS));
  dryProximate -= KX_StrSetValue("ASH\"MOISTURE\"");
  KX_StrSetValue dryUltimate(s.val(*ULTANALATTS));
  dryUltimate -= "SULFUR";
  for (KX_StringSetIter a(proxComps); a.Next();) {
    const char* i = a.v();
    if ((i <= specified) != 0) continue;
    KX_VarParam& moistureIn = (*PROXANAL_OUT)(i, "MOISTURE");
    KX_VarParam& moistureOut = OUT_P.PROXANAL(1, i, "MOISTURE");
    const Ex productNc = [&] { return productFlow * OUT_P.ZM_NC(1, i); }();
    s.Eq(191, "KX_Eqn394",
         accumulation((*MPROX)(i, "MOISTURE")) -
             0.01 * (FM_NCOUT * (*ZM_NCOUT)(i)*moistureIn - productNc * moistureOut));
    s.Eq(191, "KX_Eqn395", (*MPROX)(i, "MOISTURE") - 0.01 * (moistureOut * (*M_NC)(i)));
    // Families D and L: an element's dry-basis holdup balance and the
    // product's value from the holdup. The ultimate and sulfur analyses run
    // over the proximate components; only those their own component sets
    // also hold are reached.
    auto dry = [&](int k, KX_ARRAY_SS<KX_HOLDUP_MASS>& held, KX_ARRAY_SS<KX_COMPONENTATTRIBUTE>& mixed,
                   KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS>& product, const KX_SetValue& elements) {
      for (KX_StringSetIter b(elements); b.Next();) {
        const char* j = b.v();
        s.Eq(191, Label(k),
             accumulation((*held)(i, j)) -
                 0.01 * ((FM_NCOUT * (*ZM_NCOUT)(i)) * ((*mixed)(i, j) * dryFactor(moistureIn)) -
                         productNc * (product(1, i, j) * dryFactor(moistureOut))));
        s.Eq(191, Label(k + 1), (*held)(i, j) - 0.01 * ((product(1, i, j) * (*M_NC)(i)) * dryFactor(moistureOut)));
      }
    };
    const bool ultimate = (i <= ultComps) != 0, sulfur = (i <= sulfComps) != 0;
    dry(396, MPROX, PROXANAL_OUT, OUT_P.PROXANAL, dryProximate);
    if (ultimate) dry(398, MULT, ULTANAL_OUT, OUT_P.ULTANAL, dryUltimate);
    if (sulfur) dry(400, MSULF, SULFANAL_OUT, OUT_P.SULFANAL, sulfAtts);
    if (ultimate) s.Eq(191, "KX_Eqn402", OUT_P.PROXANAL(1, i, "ASH") - OUT_P.ULTANAL(1, i, "ASH"));
    if (ultimate && sulfur) s.Eq(191, "KX_Eqn403", OUT_P.ULTANAL(1, i, "SULFUR") - ProductSulfur(s, i));
  }
  for (KX_StringSetIter a(genComps); a.Next();)
    for (KX_StringSetIter b(genAtts); b.Next();) {
      const char* i = a.v();
      const char* j = b.v();
      s.Eq(191, "KX_Eqn404",
           accumulation((*MGEN)(i, j)) - 0.01 * (FM_NCOUT * (*ZM_NCOUT)(i) * (*GENANAL_OUT)(i, j) -
                                                 productFlow * OUT_P.ZM_NC(1, i) * OUT_P.GENANAL(1, i, j)));
      s.Eq(191, "KX_Eqn405", (*MGEN)(i, j) - 0.01 * (OUT_P.GENANAL(1, i, j) * (*M_NC)(i)));
    }
  s.Eq(191, "KX_Eqn406", VNC - 0.001 * Ex(SUM_NC) / RHOM_NC);
  s.Eq(191, "KX_Eqn407", SUM_NC - NcHoldups(s));
  for (KX_StringSetIter c(ncComponents); c.Next();)
    s.Eq(191, "KX_Eqn408", (*M_NC)(c.v()) - OUT_P.ZM_NC(1, c.v()) * SUM_NC);
  if (psd)
    for (KX_IntegerSetIter k(intervals); k.Next();)
      s.Eq(191, "KX_Eqn409", (*WM_NC)(k.v()) - OUT_P.PSD_NC(1, k.v()) * SUM_NC);
}

// The CI section: the product's CI properties, the feeds mixed, and the
// product by reactor type or the stirred tank's CI holdups.
void KX_REACTORBASE2::CiSolids(EqnSink& s) {
  if (s.val(CISOLID) == EmptySet()) {
    s.Eq(191, "KX_Eqn412", +Ex(SUM_CI));
    s.Eq(191, "KX_Eqn413", +Ex(VCI));
    return;
  }
  const KX_SetValue& ciComponents = s.val(static_cast<KX_STRINGSET&>(*CISOLIDS));
  const KX_SetValue& feeds = s.val(CICONS);
  const KX_SetValue& elements = s.val(*CAUSRATTS);
  const KX_IntSetValue intervals(1, s.val(*NINTERVALSCI));
  const bool psd = s.val(PSDCI) == 1;
  auto feed = [&](const char* name) -> KX_APPORT& { return (*IN_F).CONNECTION(name); };
  // An array argument over the CI composition of a port's substream 1.
  auto composition = [&](KX_DynamicProcExtensions& a, KX_APPORT& port) {
    const KX_SetValue& names = s.val(static_cast<KX_STRINGSET&>(*port.CI_LIST));
    a.Argument();
    a.SetDimensionSize(SetSize(names));
    for (KX_StringSetIter c(names); c.Next();) a.Element(port.Z_CI(1, c.v()));
  };
  auto atProductState = [&](KX_DynamicProcExtensions& a, KX_VarParam& output) {
    a.Argument(T);
    a.Argument(P);
    composition(a, OUT_P);
    a.Argument(output);
  };
  Procedure<KXProc_PENTH_MOL_CISOL>(
      s, CallSite("KX_Eqn414"), [&](KX_DynamicProcExtensions& a) { atProductState(a, OUT_P.H_CI(1)); }, &CISOLIDS);
  Procedure<KXProc_PDENS_MOL_CISOL>(
      s, CallSite("KX_Eqn415"), [&](KX_DynamicProcExtensions& a) { atProductState(a, RHO_CI); }, &CISOLIDS);
  Procedure<KXProc_PMOLWEIGHT>(
      s, CallSite("KX_Eqn416"),
      [&](KX_DynamicProcExtensions& a) {
        composition(a, OUT_P);
        a.Argument((*MW_CI)(1));
      },
      &CISOLIDS);
  for (KX_IntegerSetIter m(s.val(OUT_P.CI_SET)); m.Next();) s.Eq(191, "KX_Eqn417", OUT_P.V_CI(m.v()) - 1 / Ex(RHO_CI));
  for (KX_StringSetIter f(feeds); f.Next();)
    Procedure<KXProc_PMOLWEIGHT>(
        s, CallSite("KX_Eqn418"),
        [&](KX_DynamicProcExtensions& a) {
          composition(a, feed(f.v()));
          a.Argument((*MWIN_CI)(f.v()));
        },
        &CISOLIDS);
  Procedure<KXProc_PMOLWEIGHTS>(
      s, CallSite("KX_Eqn419"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument();
        a.SetDimensionSize(SetSize(ciComponents));
        for (KX_StringSetIter c(ciComponents); c.Next();) a.Element((*MWS_CI)(c.v()));
      },
      &CISOLIDS);
  s.Eq(191, "KX_Eqn420", OUT_P.T_CI(1) - T);

  // The feeds mixed: flow and composition of substream 1, enthalpy of
  // every substream; size distribution and attributes by mass.
  s.Eq(191, "KX_Eqn421", (*F_CIIN)(1) - CiFeedFlow(s));
  s.Eq(191, "KX_Eqn422",
       (*F_CIIN)(1) * H_CIIN - FeedSubstreamRun(
                                   feeds, IN_F, [&](KX_APPORT& f) -> const KX_SetValue& { return s.val(f.CI_SET); },
                                   [&](KX_APPORT& f, int m) { return f.F_CI(m) * f.H_CI(m); }));
  const std::vector<UserAttribute> attributes = UserAttributes();
  // Each user attribute over its components and the elements.
  auto overAttribute = [&](const UserAttribute& u, auto equation) {
    for (KX_StringSetIter c(s.val(**u.components)); c.Next();)
      for (KX_StringSetIter e(elements); e.Next();) equation(c.v(), e.v());
  };
  if (SetSize(feeds) == 1) {
    for (KX_StringSetIter f(feeds); f.Next();) {
      KX_APPORT& from = feed(f.v());
      KX_StrSetValue shared(ciComponents);
      shared *= s.val(static_cast<KX_STRINGSET&>(*from.CI_LIST));
      for (KX_StringSetIter c(shared); c.Next();) s.Eq(191, "KX_Eqn423", (*Z_CIIN)(c.v()) - from.Z_CI(1, c.v()));
    }
    for (KX_StringSetIter f(feeds); f.Next();) {
      KX_APPORT& from = feed(f.v());
      if (psd)
        for (KX_IntegerSetIter k(intervals); k.Next();)
          s.Eq(191, "KX_Eqn425", (*PSD_CIOUT)(k.v()) - from.PSD_CI(1, k.v()));
      int k = 426;
      for (const UserAttribute& u : attributes) {
        overAttribute(u, [&](const char* c, const char* e) {
          s.Eq(191, Label(k), (**u.values)(c, e) - (from.*u.port)(1, c, e));
        });
        ++k;
      }
    }
  } else {
    for (KX_StringSetIter c(ciComponents); c.Next();)
      s.Eq(191, "KX_Eqn424", (*F_CIIN)(1) * (*Z_CIIN)(c.v()) - CiFeedShare(s, c.v()));
    if (psd)
      for (KX_IntegerSetIter k(intervals); k.Next();)
        s.Eq(191, "KX_Eqn436", F_CIOUT * (*MW_CI)(1) * (*PSD_CIOUT)(k.v()) - CiFeedSizes(s, k.v()));
    int k = 437;
    for (const UserAttribute& u : attributes) {
      overAttribute(u, [&](const char* c, const char* e) {
        s.Eq(191, Label(k),
             (F_CIOUT * (*Z_CIOUT)(c)) * ((*MWS_CI)(c) * (**u.values)(c, e)) - CiFeedAttribute(s, u, c, e));
      });
      ++k;
    }
  }

  const Ex delay = TAU * vessel::PerHour(*this);
  if (s.Is(RTYPE, {"Instantaneous", "PFR"})) {
    // The product takes the mixed CI feed.
    if (psd)
      for (KX_IntegerSetIter i(intervals); i.Next();)
        s.Eq(191, "KX_Eqn447", OUT_P.PSD_CI(1, i.v()) - (*PSD_CIOUT)(i.v()));
    int k = 448;
    for (const UserAttribute& u : attributes) {
      overAttribute(
          u, [&](const char* c, const char* e) { s.Eq(191, Label(k), (OUT_P.*u.port)(1, c, e) - (**u.values)(c, e)); });
      ++k;
    }
    for (KX_StringSetIter c(ciComponents); c.Next();) s.Eq(191, "KX_Eqn458", OUT_P.Z_CI(1, c.v()) - (*Z_CIOUT)(c.v()));
    s.Eq(191, "KX_Eqn459", OUT_P.F_CI(1) - F_CIOUT);
  }
  if (s.Is(RTYPE, "CSTR")) {
    CiTank(s);
  } else if (s.Is(RTYPE, "PFR")) {
    for (KX_StringSetIter c(ciComponents); c.Next();)
      s.Eq(191, "KX_Eqn489", (*Z_CIDELAY)(c.v()) - Delay((*Z_CIIN)(c.v()), delay));
    s.Eq(191, "KX_Eqn490", (*H_CIDELAY)(1) - Delay(H_CIIN, delay));
  }
}

// The CI solids of the stirred tank: their outflow, the component, size and
// attribute holdups, their volume.
void KX_REACTORBASE2::CiTank(EqnSink& s) {
  const KX_SetValue& ciComponents = s.val(static_cast<KX_STRINGSET&>(*CISOLIDS));
  const KX_SetValue& elements = s.val(*CAUSRATTS);
  const KX_IntSetValue intervals(1, s.val(*NINTERVALSCI));
  const bool psd = s.val(PSDCI) == 1;
  auto accumulation = [&](KX_Variable& holdup) { return holdup.DERIVATIVE() * vessel::PerHour(*this); };
  KX_VarParam& productFlow = OUT_P.F_CI(1);
  KX_VarParam& molarWeight = (*MW_CI)(1);
  // The CI solids leave with their share of the vessel's mass.
  auto outflow = [&](const char* k, KX_VarParam& flow, KX_VarParam& holdup, KX_VarParam& fluidWeight) {
    const Ex ncOut = NcProductMass(s);
    s.Eq(191, k,
         productFlow - ((((flow * fluidWeight + ncOut) + productFlow * molarWeight) * SUM_CI) /
                        ((holdup * fluidWeight + SUM_CI * molarWeight) + SUM_NC)));
  };
  CarryingFluid(s, 460, outflow);
  for (KX_StringSetIter c(ciComponents); c.Next();)
    s.Eq(191, "KX_Eqn463",
         accumulation((*M_CI)(c.v())) + (productFlow * OUT_P.Z_CI(1, c.v()) - F_CIOUT * (*Z_CIOUT)(c.v())));
  if (psd)
    for (KX_IntegerSetIter i(intervals); i.Next();)
      s.Eq(191, "KX_Eqn464",
           accumulation((*WM_CI)(i.v())) +
               ((productFlow * molarWeight) * OUT_P.PSD_CI(1, i.v()) - (F_CIOUT * molarWeight) * (*PSD_CIOUT)(i.v())));
  const std::vector<UserAttribute> attributes = UserAttributes();
  auto overAttribute = [&](const UserAttribute& u, auto equation) {
    for (KX_StringSetIter c(s.val(**u.components)); c.Next();)
      for (KX_StringSetIter e(elements); e.Next();) equation(c.v(), e.v());
  };
  int k = 465;
  for (const UserAttribute& u : attributes) {
    overAttribute(u, [&](const char* c, const char* e) {
      s.Eq(191, Label(k),
           accumulation((**u.holdup)(c, e)) +
               ((productFlow * OUT_P.Z_CI(1, c)) * ((*MWS_CI)(c) * (OUT_P.*u.port)(1, c, e)) -
                (F_CIOUT * (*Z_CIOUT)(c)) * ((*MWS_CI)(c) * (**u.values)(c, e))));
    });
    ++k;
  }
  s.Eq(191, "KX_Eqn475", VCI - SUM_CI / RHO_CI);
  s.Eq(191, "KX_Eqn476", SUM_CI - CiHoldups(s));
  for (KX_StringSetIter c(ciComponents); c.Next();)
    s.Eq(191, "KX_Eqn477", (*M_CI)(c.v()) - OUT_P.Z_CI(1, c.v()) * SUM_CI);
  if (psd)
    for (KX_IntegerSetIter i(intervals); i.Next();)
      s.Eq(191, "KX_Eqn478", (*WM_CI)(i.v()) - (OUT_P.PSD_CI(1, i.v()) * SUM_CI) * molarWeight);
  k = 479;
  for (const UserAttribute& u : attributes) {
    overAttribute(u, [&](const char* c, const char* e) {
      s.Eq(191, Label(k), (**u.holdup)(c, e) - ((OUT_P.*u.port)(1, c, e) * (*M_CI)(c)) * (*MWS_CI)(c));
    });
    ++k;
  }
}

// The runs of the solids' totals, as the equations send them and the
// numeric functions evaluate them.
Ex KX_REACTORBASE2::NcFeedEnthalpy(EqnSink& s) {
  return FeedSubstreamRun(
      s.val(NCCONS), IN_F, [&](KX_APPORT& f) -> const KX_SetValue& { return s.val(f.NC_SET); },
      [&](KX_APPORT& f, int n) { return f.FM_NC(n) * f.HM_NC(n); });
}
Ex KX_REACTORBASE2::CiProductMass(EqnSink& s) {
  KX_IntSetValue withCi(s.val(OUT_P.CI_SET));
  withCi *= s.val(CISOLID);
  return Sum<KX_IntegerSetIter>(withCi, [&](KX_IntegerSetIter& j) { return OUT_P.F_CI(j.v()) * (*MW_CI)(j.v()); });
}
Ex KX_REACTORBASE2::CiMolarWeightSum(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(CISOLID), [&](KX_IntegerSetIter& j) { return Ex((*MW_CI)(j.v())); });
}
Ex KX_REACTORBASE2::NcProductMass(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(NCSOLID), [&](KX_IntegerSetIter& i) { return Ex(OUT_P.FM_NC(i.v())); });
}
Ex KX_REACTORBASE2::NcHoldups(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*NCSOLIDS)),
                               [&](KX_StringSetIter& c) { return Ex((*M_NC)(c.v())); });
}
Ex KX_REACTORBASE2::CiHoldups(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*CISOLIDS)),
                               [&](KX_StringSetIter& c) { return Ex((*M_CI)(c.v())); });
}

// The runs over the feeds of the NC and CI solids (names read through s):
// flows, shares of a component, size distributions, the moisture, an
// element on the dry basis, a general analysis, a user attribute; and the
// sulfur analyses summed, mixed and of the product.
Ex KX_REACTORBASE2::NcFeedFlow(EqnSink& s) {
  return OverFeeds(s, NCCONS, [&](KX_APPORT& f, const char*) { return Ex(f.FM_NC(1)); });
}
Ex KX_REACTORBASE2::NcFeedShare(EqnSink& s, const char* c) {
  return OverFeeds(s, NCCONS, [&](KX_APPORT& f, const char*) { return f.FM_NC(1) * f.ZM_NC(1, c); });
}
Ex KX_REACTORBASE2::NcFeedSizes(EqnSink& s, int k) {
  return OverFeeds(s, NCCONS, [&](KX_APPORT& f, const char*) { return f.FM_NC(1) * f.PSD_NC(1, k); });
}
Ex KX_REACTORBASE2::NcFeedMoisture(EqnSink& s, const char* c) {
  return OverFeeds(s, NCCONS, [&](KX_APPORT& f, const char*) {
    return (f.FM_NC(1) * f.ZM_NC(1, c)) * f.PROXANAL(1, c, "MOISTURE");
  });
}
Ex KX_REACTORBASE2::NcFeedDryAttribute(EqnSink& s, PortAttribute attribute, const char* c, const char* b) {
  // Percent moisture from the proximate analysis.
  return OverFeeds(s, NCCONS, [&](KX_APPORT& f, const char*) {
    return (f.FM_NC(1) * f.ZM_NC(1, c)) * ((f.*attribute)(1, c, b) * (1 - 0.01 * Ex(f.PROXANAL(1, c, "MOISTURE"))));
  });
}
Ex KX_REACTORBASE2::NcFeedGeneral(EqnSink& s, const char* c, const char* b) {
  return OverFeeds(s, NCCONS,
                   [&](KX_APPORT& f, const char*) { return (f.FM_NC(1) * f.ZM_NC(1, c)) * f.GENANAL(1, c, b); });
}
Ex KX_REACTORBASE2::CiFeedFlow(EqnSink& s) {
  return OverFeeds(s, CICONS, [&](KX_APPORT& f, const char*) { return Ex(f.F_CI(1)); });
}
Ex KX_REACTORBASE2::CiFeedShare(EqnSink& s, const char* c) {
  return OverFeeds(s, CICONS, [&](KX_APPORT& f, const char*) { return f.F_CI(1) * f.Z_CI(1, c); });
}
Ex KX_REACTORBASE2::CiFeedSizes(EqnSink& s, int k) {
  return OverFeeds(s, CICONS,
                   [&](KX_APPORT& f, const char* name) { return f.F_CI(1) * (*MWIN_CI)(name)*f.PSD_CI(1, k); });
}
Ex KX_REACTORBASE2::CiFeedAttribute(EqnSink& s, const UserAttribute& u, const char* c, const char* e) {
  return OverFeeds(s, CICONS, [&](KX_APPORT& f, const char*) {
    return (f.F_CI(1) * f.Z_CI(1, c)) * ((*MWS_CI)(c) * (f.*u.port)(1, c, e));
  });
}
Ex KX_REACTORBASE2::MixedSulfur(EqnSink& s, const char* c) {
  return Sum<KX_StringSetIter>(s.val(*SULFANALATTS),
                               [&](KX_StringSetIter& b) { return Ex((*SULFANAL_OUT)(c, b.v())); });
}
Ex KX_REACTORBASE2::ProductSulfur(EqnSink& s, const char* c) {
  return Sum<KX_StringSetIter>(s.val(*SULFANALATTS),
                               [&](KX_StringSetIter& j) { return Ex(OUT_P.SULFANAL(1, c, j.v())); });
}
