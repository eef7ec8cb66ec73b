#include "models/polymers/zieglernatta4.h"

#include <string>
#include <tuple>

#include "frame/report.h"
#include "models/polymers/zieglernatta4_runs.h"

using namespace kx;

KX_FRAME_DEFINE(KX_ZIEGLERNATTA4, Model, "ZIEGLERNATTA4")

KX_SetValue& KX_ZIEGLERNATTA4::UnionFn185206312() {
  static KX_SetValue result(static_cast<unsigned short>(8));
  KX_ZNGLOBAL& zn = *ZN;
  return KeyedUnion(result, zn.MONSET, *zn.SEGMON);
}

// ---------------------------------------------------------------- assignments

// The scale of each attribute, from its flowsheet global (statements 64-77).
namespace {
struct AttributeScale {
  const char* attribute;
  KX_Global<KX_REALPARAMETER> KX_ZIEGLERNATTA4::*global;
};
const AttributeScale kScales[] = {
    {"SZMOM", &KX_ZIEGLERNATTA4::ZMOM_SCALE},      {"SSFLOW", &KX_ZIEGLERNATTA4::SFLOW_SCALE},
    {"SSMOM", &KX_ZIEGLERNATTA4::SMOM_SCALE},      {"STMOM", &KX_ZIEGLERNATTA4::TMOM_SCALE},
    {"SLCB", &KX_ZIEGLERNATTA4::LCB_SCALE},        {"SSCB", &KX_ZIEGLERNATTA4::SCB_SCALE},
    {"LSSFLOW", &KX_ZIEGLERNATTA4::LSFLOW_SCALE},  {"LSEFLOW", &KX_ZIEGLERNATTA4::LEFLOW_SCALE},
    {"LSSMOM", &KX_ZIEGLERNATTA4::LSMOM_SCALE},    {"SATFLOW", &KX_ZIEGLERNATTA4::SATFLOW_SCALE},
    {"CPSFLOW", &KX_ZIEGLERNATTA4::CPSFLOW_SCALE}, {"CDSFLOW", &KX_ZIEGLERNATTA4::CDSFLOW_SCALE},
    {"CVSFLOW", &KX_ZIEGLERNATTA4::CVSFLOW_SCALE}, {"CISFLOW", &KX_ZIEGLERNATTA4::CISFLOW_SCALE},
};

// Statement n gives every element of the array over (first, second) the
// value, statement n + 1 the scale.
template <class Array, class F>
void ValueAndScale(Assigner& a, int n, Array& array, double value, F each) {
  each([&](auto&&... index) { a(n, array(index...), value); });
  each([&](auto&&... index) { a(n + 1, array(index...).SCALE(), value); });
}
}  // namespace

// The site loops walk the model's SITES, while the scheme gives its
// parameters over its own: at a site of the model that the scheme does not
// have, the rate laws and the equations written at that site that read the
// scheme's orders or fractions are left out, and the sums over the sites
// that read them (the component rates, the catalysts' potential and dead
// sites) keep their equation without that site's terms; this says so (while
// ZN names a scheme: a model whose container has named none has no scheme to
// compare with).
void KX_ZIEGLERNATTA4::ReportSitesBeyondScheme(KX_ZNGLOBAL& zn) {
  const char* scheme = ZN.v();
  if (!scheme || !*scheme) return;
  std::string beyond;
  for (KX_IntegerSetIter j(SITES.v()); j.Next();)
    if (!(j.v() <= zn.SITES.v())) beyond += (beyond.empty() ? "" : ", ") + std::to_string(j.v());
  if (beyond.empty()) return;
  ReportFault(FullName() + ": SITES holds " + beyond +
              ", which the scheme ZN names has no parameters for; at those sites the rate constants' laws and the "
              "equations that read the scheme's orders or fractions there are left out, and the sums over the sites "
              "(the component rates, the catalysts' potential and dead sites) keep their equations without those "
              "sites' terms");
}

void KX_ZIEGLERNATTA4::Assignments(Assigner& a) {
  KX_ZNGLOBAL& zn = *ZN;
  KX_ComponentListOptionArray& options = *ComponentList;
  // 24-52: the internal index sets, in pass 0 now and in pass 1 after the
  // last statement. In pass 0 statement 24 reads the attribute selections
  // as they stand before 57 and 58 assign them; it unites their final
  // values in pass 1.
  a.IndexSets([&] {
    RQValue scaled = KX_StrSetValue(POLYATTSEL.v());
    scaled += CATATTSEL.v();
    a.IndexSet(24, KX_POLSCALES_SET1, scaled);
    int n = 25;
#define KX_ZN4_CODE_INDEX_SET(x, Parameters, Code, ...) a.IndexSet(n++, KX_K_##Code##_SET1, KX_StrSetValue(#Code "\""));
    KX_ZN_REACTIONS(KX_ZN4_CODE_INDEX_SET, ~)
#undef KX_ZN4_CODE_INDEX_SET
  });
  // 53-58: the sites and the selections of the component list.
  a(53, NSITES, IntegerValue(options("SITES").v()));
  a(54, SITES, KX_IntSetValue(1, NSITES.v()));
  ReportSitesBeyondScheme(zn);
  a(55, POLYMER, options("POLYMER").v());
  a(56, SEGMENTS, options("SEGMENTS").v());
  a(57, POLYATTSEL, options("POLY-ATT").v());
  a(58, CATATTSEL, options("CATA-ATT").v());
  // 59: the segments that are neither a monomer's nor the terminal-double-bond segment.
  {
    RQValue others = KX_StrSetValue(SEGMENTS.v());
    others -= zn.TDBSEG.v();
    others -= UnionFn185206312();
    others -= "";
    a(59, SEGLIST, others);
  }
  // 60-63: the selected attributes the model handles.
  const auto selected = [](KX_STRINGSET& selection, KX_Global<KX_STRINGSET>& handled) {
    RQValue both = KX_StrSetValue(selection.v());
    both *= (*handled).v();
    return both;
  };
  a(60, SITEATTS, selected(POLYATTSEL, SITEATTSET));
  a(61, SITESEGATTS, selected(POLYATTSEL, SITESEGATTSET));
  a(62, CATATTS, selected(CATATTSEL, CATATTSET));
  a(63, CATSITEATTS, selected(CATATTSEL, CATSITEATTSET));
  // 64-77: the attribute scales; an attribute that the scales' index set
  // does not hold (not selected, or selected by 57 and 58 of this call and
  // united by pass 1 only) has no scale element, and its statement does
  // nothing: the next round of assignments reaches it.
  int n = 64;
  for (const AttributeScale& scale : kScales) {
    if (scale.attribute <= KX_POLSCALES_SET1.v()) a(n, (*POLSCALES)(scale.attribute), (*(this->*scale.global)).v());
    ++n;
  }
  // 78-80: RMIN and the bounds of the absolute temperature (kelvin).
  a(78, RMIN, 1e-5);
  a(79, TK.UPPER(), (*T_MAX).v() + 273.15);
  a(80, TK.LOWER(), (*T_MIN).v() + 273.15);
  // 81-101: values and scales of the site and moment variables.
  const KX_SetValue monomers = zn.MONSET.v();
  const KX_SetValue catalysts = zn.CATSET.v();
  const KX_SetValue sites = SITES.v();
  const auto bySite = [&](const KX_SetValue& first) {
    return [&, first](auto assign) {
      for (KX_StringSetIter i(first); i.Next();)
        for (KX_IntegerSetIter j(sites); j.Next();) assign(i.v(), j.v());
    };
  };
  const auto perSite = [&](auto assign) {
    for (KX_IntegerSetIter j(sites); j.Next();) assign(j.v());
  };
  const auto perCatalyst = [&](auto assign) {
    for (KX_StringSetIter c(catalysts); c.Next();) assign(c.v());
  };
  ValueAndScale(a, 81, *MU0, 1e-6, bySite(monomers));
  ValueAndScale(a, 83, *MU1, 0.001, bySite(monomers));
  ValueAndScale(a, 85, *CPS, 1e-6, perCatalyst);
  ValueAndScale(a, 87, *CVS, 1e-6, bySite(catalysts));
  bySite(catalysts)([&](const char* c, int j) { a(89, (*FRACCVS)(c, j), 0); });
  ValueAndScale(a, 90, *SUMCVS, 1e-6, perSite);
  ValueAndScale(a, 92, *CAS, 1e-6, perSite);
  ValueAndScale(a, 94, *CIS, 1e-6, bySite(catalysts));
  bySite(catalysts)([&](const char* c, int j) { a(96, (*FRACCIS)(c, j), 0); });
  ValueAndScale(a, 97, *SUMCIS, 1e-6, perSite);
  ValueAndScale(a, 99, *CDS, 1e-6, perCatalyst);
  bySite(monomers)([&](const char* m, int j) { a(101, (*FEG)(m, j), 0); });
  // 102-106: the fixed site capacity, the residence-time scale, the gas
  // constant (GJ/kmol/K, the unit of the scheme's activation energies).
  a(102, MAX_SITES.SPEC(), KX_FIXED);
  a(103, MAX_SITES, (*GLOBALMAX_SITES).v());
  ValueAndScale(a, 104, *TAU, 1e-4, perSite);
  a(106, RGAS, 8.31439e-6);
}

// ---------------------------------------------------------------- equations

namespace {

// The rate constant of one reaction type at every tuple of its further
// loops, for each code of its code set (at most its own): zero when the
// scheme hides the type, else the Arrhenius law
//   K = 3600 K0 exp(-(AE/RGAS)(1/TK - 1/TR))   (1/h from 1/s)
// multiplied through by `a` where the type states a scale (none: a = 0).
// The law reads the scheme's parameters at the tuple's site: at a site of
// the model the scheme does not have, it is left out.
inline bool SchemeHasSite(const ZnSets&) { return true; }
template <class... Rest>
bool SchemeHasSite(const ZnSets& z, int j, Rest...) {
  return z.InScheme(j);
}
template <class... Rest>
bool SchemeHasSite(const ZnSets&, const char*, Rest...) {
  return true;
}

template <class K, class K0, class AE, class TR, class... Loops>
void RateConstant(EqnSink& s, int g, const char* hideLabel, const char* label, const ZnSets& z, const char* key,
                  const KX_SetValue& codes, K& k, K0& k0, AE& ae, TR& tr, KX_REALPARAMETER& rgas,
                  KX_TEMPERATURE_ABS& tk, double a, const Loops&... loops) {
  for (KX_StringSetIter code(codes); code.Next();) {
    const char* r = code.v();
    const bool hidden = s.Is((*z.zn.REACTION)(key), "Hide");
    auto statement = [&](auto... index) {
      if (hidden) {
        s.Eq(g, hideLabel, +Ex(k(r, index...)));
        return;
      }
      if (!SchemeHasSite(z, index...)) return;
      Ex arrhenius = k0(r, index...) * Exp(-((ae(r, index...) / rgas) * ((Ex(1) / tk) - (Ex(1) / tr(r, index...)))));
      if (a == 0.0)
        s.Eq(g, label, Ex(k(r, index...)) - Ex(3600) * arrhenius);
      else
        s.Eq(g, label, Ex(a) * k(r, index...) - Ex(3600.0 * a) * arrhenius);
    };
    EachTuple(statement, std::tuple<>(), loops...);
  }
}

}  // namespace

void KX_ZIEGLERNATTA4::Equations(EqnSink& s) {
  const ZnSets z(s, *this);
  const ZnRuns run(*this, z, s);
  // 1: absolute temperature (T in degrees Celsius).
  s.Eq(1, "KX_Eqn1", TK - (Ex(273.15) + *T));
  // 2: molar concentrations.
  for (KX_StringSetIter i(z.components); i.Next();) s.Eq(2, "KX_Eqn2", (*CONC)(i.v()) - ((*X)(i.v()) * RHOL));
  // 3: no rate for a component without a role in the scheme.
  {
    RQValue others = KX_StrSetValue(z.components);
    for (const KX_SetValue* role :
         {&z.cat, &z.cocat, &z.mon, &z.h2, &z.poi, &z.precat, &z.sol, &z.ag, &z.don, &z.byp, &z.polymer})
      others -= *role;
    for (KX_StringSetIter i(others); i.Next();) s.Eq(3, "KX_Eqn3", +Ex((*RATES)(i.v())));
  }
  RateConstants(s, z);
  ComponentRates(s, run);
  SiteTotalsAndCatalysts(s, run);
  ChainMoments(s, run);
  TerminalDoubleBonds(s, run);
  // 53: mass rate of every component (kg/h).
  for (KX_StringSetIter i(z.components); i.Next();)
    s.Eq(53, "KX_Eqn104", (*RI)(i.v()) - ((*RATES)(i.v()) * (*MWS)(i.v())));
}

// 4-31: the rate constants of the 28 reaction types.
void KX_ZIEGLERNATTA4::RateConstants(EqnSink& s, const ZnSets& z) {
  KX_ZNGLOBAL& zn = z.zn;
  const NumberLoop S{z.sites};
  const TextLoop C{z.cat}, CC{z.cocat}, PC{z.precat}, M{z.mon}, H{z.h2}, P{z.poi}, V{z.sol}, A{z.ag}, E{z.don},
      TS{z.tdbseg};
  struct Labels {
    const char* hide;
    const char* law;
  };
  static const Labels kLabels[] = {
      {"KX_Eqn4", "KX_Eqn5"},   {"KX_Eqn6", "KX_Eqn7"},   {"KX_Eqn8", "KX_Eqn9"},   {"KX_Eqn10", "KX_Eqn11"},
      {"KX_Eqn12", "KX_Eqn13"}, {"KX_Eqn14", "KX_Eqn15"}, {"KX_Eqn16", "KX_Eqn17"}, {"KX_Eqn18", "KX_Eqn19"},
      {"KX_Eqn20", "KX_Eqn21"}, {"KX_Eqn22", "KX_Eqn23"}, {"KX_Eqn24", "KX_Eqn25"}, {"KX_Eqn26", "KX_Eqn27"},
      {"KX_Eqn28", "KX_Eqn29"}, {"KX_Eqn30", "KX_Eqn31"}, {"KX_Eqn32", "KX_Eqn33"}, {"KX_Eqn34", "KX_Eqn35"},
      {"KX_Eqn36", "KX_Eqn37"}, {"KX_Eqn38", "KX_Eqn39"}, {"KX_Eqn40", "KX_Eqn41"}, {"KX_Eqn42", "KX_Eqn43"},
      {"KX_Eqn44", "KX_Eqn45"}, {"KX_Eqn46", "KX_Eqn47"}, {"KX_Eqn48", "KX_Eqn49"}, {"KX_Eqn50", "KX_Eqn51"},
      {"KX_Eqn52", "KX_Eqn53"}, {"KX_Eqn54", "KX_Eqn55"}, {"KX_Eqn56", "KX_Eqn57"}, {"KX_Eqn58", "KX_Eqn59"}};
  // Group g = 4 + the type's position; the scale a of the types that state one.
#define KX_ZN4_K(g, Code, key, a, ...)                                                                                 \
  RateConstant(s, g, kLabels[g - 4].hide, kLabels[g - 4].law, z, key, z.Code, *K_##Code, *zn.K0_##Code, *zn.AE_##Code, \
               *zn.TR_##Code, RGAS, TK, a, __VA_ARGS__)
  KX_ZN4_K(4, SSA, "ACT-SPON", 0.0, S, C);
  KX_ZN4_K(5, SAC, "ACT-COCAT", 0.0, S, C, CC);
  KX_ZN4_K(6, SAE, "ACT-EDONOR", 0.0, S, C, E);
  KX_ZN4_K(7, SAH, "ACT-H2", 0.0, S, C, H);
  KX_ZN4_K(8, SAM, "ACT-MON", 0.0, S, C, M);
  KX_ZN4_K(9, CI, "CHAIN-INI", 1e-06, S, M);
  KX_ZN4_K(10, CP, "PROPAGATION", 1e-06, S, M, M);
  KX_ZN4_K(11, CTM, "CHAT-MON", 0.01, S, M, M);
  KX_ZN4_K(12, CTA, "CHAT-AGENT", 0.01, S, M, A);
  KX_ZN4_K(13, CTS, "CHAT-SOL", 0.01, S, M, V);
  KX_ZN4_K(14, CTC, "CHAT-COCAT", 0.001, S, M, CC);
  KX_ZN4_K(15, CTH, "CHAT-H2", 1e-05, S, M, H);
  KX_ZN4_K(16, CTE, "CHAT-EDONOR", 1e-05, S, M, E);
  KX_ZN4_K(17, SCT, "CHAT-SPON", 0.001, S, M);
  KX_ZN4_K(18, SDP, "DEACT-POISON", 0.0, S, P);
  KX_ZN4_K(19, SDC, "DEACT-COCAT", 0.0, S, CC);
  KX_ZN4_K(20, SDM, "DEACT-MON", 0.0, S, M);
  KX_ZN4_K(21, SDE, "DEACT-EDONOR", 0.0, S, E);
  KX_ZN4_K(22, SDH, "DEACT-H2", 0.0, S, H);
  KX_ZN4_K(23, SSD, "DEACT-SPON", 0.0, S);
  KX_ZN4_K(24, CCP, "COCAT-POISON", 0.0, CC, P);
  KX_ZN4_K(25, SIH, "FSINH-H2", 0.0, S, H);
  KX_ZN4_K(26, SRH, "RSINH-H2", 0.0, S, H);
  KX_ZN4_K(27, SIP, "FSINH-POISON", 0.0, S, P);
  KX_ZN4_K(28, SRP, "RSINH-POISON", 0.0, S, P);
  KX_ZN4_K(29, TDB, "TDB-POLY", 1e-06, S, M, TS);
  KX_ZN4_K(30, ATA, "ATACT-PROP", 1e-06, S, M, M);
  KX_ZN4_K(31, ACC, "CAT-ACTIVATE", 0.0, PC, C);
#undef KX_ZN4_K
}

// 32-41: the rates of the components of the scheme's roles (kmol/h),
// each the sum of the reactions that form or consume it.
void KX_ZIEGLERNATTA4::ComponentRates(EqnSink& s, const ZnRuns& run) {
  const ZnSets& z = run.z;
  // 32: pre-catalysts, consumed by catalyst activation.
  for (KX_StringSetIter pc(z.precat); pc.Next();) s.Eq(32, "KX_Eqn60", (*RATES)(pc.v()) + run.ActivationOf(pc.v()));
  // 33: catalysts, formed by it.
  for (KX_StringSetIter c(z.cat); c.Next();) s.Eq(33, "KX_Eqn61", (*RATES)(c.v()) - run.ActivationTo(c.v()));
  // 34: hydrogen, released by reverse inhibition, consumed by activation,
  // transfer, deactivation and inhibition.
  for (KX_StringSetIter hi(z.h2); hi.Next();) {
    const char* h = hi.v();
    Ex s1 = run.Reverse(KX_ZN4_TYPE(SRH), h);
    Ex s2 = run.ByCatalyst(KX_ZN4_TYPE(SAH), h);
    Ex s3 = run.ByChains(KX_ZN4_TYPE(CTH), h);
    Ex s4 = run.BySite(KX_ZN4_TYPE(SDH), *CAS, h);
    Ex s5 = run.BySite(KX_ZN4_TYPE(SIH), *SUMCVS, h);
    s.Eq(34, "KX_Eqn62", Ex(100.0) * (*RATES)(h)-Ex(100.0) * (s1 - ((s2 + s3) + (s4 + s5))));
  }
  // 35: cocatalysts, consumed by activation, transfer, deactivation and poisoning.
  for (KX_StringSetIter ki(z.cocat); ki.Next();) {
    const char* k = ki.v();
    Ex s1 = run.ByCatalyst(KX_ZN4_TYPE(SAC), k);
    Ex s2 = run.ByChains(KX_ZN4_TYPE(CTC), k);
    Ex s3 = run.BySite(KX_ZN4_TYPE(SDC), *CAS, k);
    Ex s4 = run.PoisoningOf(k);
    s.Eq(35, "KX_Eqn63", (s1 + s2) + ((*RATES)(k) + (s3 + s4)));
  }
  // 36: donors, consumed by activation, transfer and deactivation.
  for (KX_StringSetIter ei(z.don); ei.Next();) {
    const char* e = ei.v();
    Ex s1 = run.ByCatalyst(KX_ZN4_TYPE(SAE), e);
    Ex s2 = run.ByChains(KX_ZN4_TYPE(CTE), e);
    Ex s3 = run.BySite(KX_ZN4_TYPE(SDE), *CAS, e);
    s.Eq(36, "KX_Eqn64", (*RATES)(e) + ((s1 + s2) + s3));
  }
  // 37, 38: agents and solvents, consumed by chain transfer to them.
  for (KX_StringSetIter g(z.ag); g.Next();) {
    Ex s1 = run.ByChains(KX_ZN4_TYPE(CTA), g.v());
    s.Eq(37, "KX_Eqn65", Ex(100.0) * (*RATES)(g.v()) + Ex(100.0) * s1);
  }
  for (KX_StringSetIter v(z.sol); v.Next();) {
    Ex s1 = run.ByChains(KX_ZN4_TYPE(CTS), v.v());
    s.Eq(38, "KX_Eqn66", Ex(100.0) * (*RATES)(v.v()) + Ex(100.0) * s1);
  }
  // 39: byproducts, each formed by every cocatalyst poisoning.
  for (KX_StringSetIter b(z.byp); b.Next();)
    s.Eq(39, "KX_Eqn67", Ex(100.0) * (*RATES)(b.v()) - Ex(100.0) * run.Poisonings());
  // 40: poisons, released by reverse inhibition, consumed by deactivation,
  // inhibition and cocatalyst poisoning.
  for (KX_StringSetIter pi(z.poi); pi.Next();) {
    const char* p = pi.v();
    Ex s1 = run.Reverse(KX_ZN4_TYPE(SRP), p);
    Ex s2 = run.BySite(KX_ZN4_TYPE(SDP), *CAS, p);
    Ex s3 = run.BySite(KX_ZN4_TYPE(SIP), *SUMCVS, p);
    Ex s4 = run.PoisoningBy(p);
    s.Eq(40, "KX_Eqn68", Ex(1e5) * (*RATES)(p)-Ex(1e5) * ((s1 - (s2 + s3)) - s4));
  }
  // 41: monomers, consumed by activation, transfer to them, propagation,
  // deactivation and initiation (the chains' active segment n).
  for (KX_StringSetIter mi(z.mon); mi.Next();) {
    const char* m = mi.v();
    Ex s1 = run.ByCatalyst(KX_ZN4_TYPE(SAM), m);
    Ex s2 = run.ByChains(KX_ZN4_TYPE(CTM), m);
    Ex s3 = run.ByChains(KX_ZN4_TYPE(CP), m);
    Ex s4 = run.BySite(KX_ZN4_TYPE(SDM), *CAS, m);
    Ex s5 = run.BySite(KX_ZN4_TYPE(CI), *SUMCVS, m);
    s.Eq(41, "KX_Eqn69", (s1 + s2) + ((*RATES)(m) + ((s3 + s4) + s5)));
  }
}

// 42-48: the vacant-site totals, the polymer mass closure, the vacant-site
// fractions and the catalyst attributes with their rates. An attribute
// statement is made only while its attribute is selected (its elements
// exist only then).
void KX_ZIEGLERNATTA4::SiteTotalsAndCatalysts(EqnSink& s, const ZnRuns& run) {
  const ZnSets& z = run.z;
  // 42: vacant sites of each type over the catalysts.
  for (KX_IntegerSetIter j(z.sites); j.Next();)
    s.Eq(42, "KX_Eqn70", Ex(1e5) * (*SUMCVS)(j.v()) - Ex(1e5) * run.VacantSites(j.v()));
  // 43-45: the polymer takes the mass the monomers and the other species lose (kg/h).
  s.Eq(43, "KX_Eqn71", RPOLY - run.MonomerMass());
  // The byproducts count with the other species: the polymer takes what
  // all of them lose, so that the mass of every reaction is conserved.
  s.Eq(44, "KX_Eqn72",
       CORR - ((((run.RoleMass(z.h2) + run.RoleMass(z.ag)) +
                 ((run.RoleMass(z.sol) + run.RoleMass(z.poi)) + run.RoleMass(z.cocat))) +
                run.RoleMass(z.byp)) +
               run.RoleMass(z.don)));
  for (KX_StringSetIter q(z.polymer); q.Next();)
    s.Eq(45, "KX_Eqn73", ((*RATES)(q.v()) * (*MWS)(q.v())) + (Ex(RPOLY) + CORR));
  // 46: each catalyst's share of the vacant sites; 1 with a single catalyst.
  const bool severalCatalysts = SetSize(z.cat) > 1;
  for (KX_StringSetIter c(z.cat); c.Next();)
    for (KX_IntegerSetIter j(z.sites); j.Next();) {
      if (severalCatalysts)
        s.Eq(46, "KX_Eqn74", Ex(1e5) * (*CVS)(c.v(), j.v()) - Ex(1e5) * ((*SUMCVS)(j.v()) * (*FRACCVS)(c.v(), j.v())));
      else
        s.Eq(46, "KX_Eqn75", Ex(-1.0) + (*FRACCVS)(c.v(), j.v()));
    }
  // 47: potential, dead and vacant sites of each catalyst (attribute rates
  // scaled by 0.001 and divided by the attribute's scale).
  const bool potential = Holds(z.catatts, "CPSFLOW");
  const bool dead = Holds(z.catatts, "CDSFLOW");
  const bool vacant = Holds(z.catsiteatts, "CVSFLOW");
  for (KX_StringSetIter ci(z.cat); ci.Next();) {
    const char* c = ci.v();
    if (potential) {
      s.Eq(47, "KX_Eqn76",
           (*CPS)(c) / (*POLSCALES)("CPSFLOW") - (((*CATSCALAR)(c, "CPSFLOW") * (*CONC)(c)) * (*MWS)(c)));
      Ex s1 = run.ActivationTo(c);
      Ex s2 = run.Activating(KX_ZN4_TYPE(SAC), z.cocat, c);
      Ex s3 = run.Activating(KX_ZN4_TYPE(SAE), z.don, c);
      Ex s4 = run.Activating(KX_ZN4_TYPE(SAH), z.h2, c);
      Ex s5 = run.Activating(KX_ZN4_TYPE(SAM), z.mon, c);
      Ex s6 = run.SpontaneousActivation(c);
      s.Eq(47, "KX_Eqn77",
           Ex(0.001) * (*RCATSCALAR)(c, "CPSFLOW") -
               (Ex(0.001) / (*POLSCALES)("CPSFLOW")) * ((((((s1 * (*MWS)(c)) * MAX_SITES - s2) - s3) - s4) - s5) - s6));
    }
    if (dead) {
      Ex s1 = run.Deactivating(KX_ZN4_TYPE(SDH), z.h2, c);
      Ex s2 = run.Deactivating(KX_ZN4_TYPE(SDP), z.poi, c);
      Ex s3 = run.Deactivating(KX_ZN4_TYPE(SDM), z.mon, c);
      Ex s4 = run.Deactivating(KX_ZN4_TYPE(SDC), z.cocat, c);
      Ex s5 = run.Deactivating(KX_ZN4_TYPE(SDE), z.don, c);
      Ex s6 = run.SpontaneousDeactivating(c);
      s.Eq(47, "KX_Eqn78",
           Ex(0.001) * (*RCATSCALAR)(c, "CDSFLOW") -
               (Ex(0.001) / (*POLSCALES)("CDSFLOW")) * ((s1 + s2) + ((s3 + s4) + (s5 + s6))));
    }
    if (!vacant) continue;
    for (KX_IntegerSetIter ji(z.sites); ji.Next();) {
      const int j = ji.v();
      s.Eq(47, "KX_Eqn79",
           (*CVS)(c, j) / (*POLSCALES)("CVSFLOW") - (((*CATSITE)(c, j, "CVSFLOW") * (*CONC)(c)) * (*MWS)(c)));
      const auto share = [&](Ex sum) { return sum * (*FRACCVS)(c, j); };
      Ex s1 = run.ActivatingAt(KX_ZN4_TYPE(SAC), z.cocat, c, j);
      Ex s2 = run.ActivatingAt(KX_ZN4_TYPE(SAE), z.don, c, j);
      Ex s3 = run.ActivatingAt(KX_ZN4_TYPE(SAH), z.h2, c, j);
      Ex s4 = run.ActivatingAt(KX_ZN4_TYPE(SAM), z.mon, c, j);
      Ex s5 = run.SpontaneousActivationAt(c, j);
      Ex s6 = run.OnVacant(KX_ZN4_TYPE(CI), z.mon, c, j);
      Ex s7 = run.Transfer(KX_ZN4_TYPE(CTH), z.h2, j);
      Ex s8 = run.Transfer(KX_ZN4_TYPE(CTE), z.don, j);
      Ex s9 = run.Transfer(KX_ZN4_TYPE(CTC), z.cocat, j);
      Ex s10 = run.Transfer(KX_ZN4_TYPE(CTA), z.ag, j);
      Ex s11 = run.Transfer(KX_ZN4_TYPE(CTS), z.sol, j);
      Ex s12 = run.SpontaneousTransfer(j);
      Ex s13 = run.OnVacant(KX_ZN4_TYPE(SDH), z.h2, c, j);
      Ex s14 = run.OnVacant(KX_ZN4_TYPE(SIH), z.h2, c, j);
      Ex s15 = run.Reverting(KX_ZN4_TYPE(SRH), z.h2, c, j);
      Ex s16 = run.OnVacant(KX_ZN4_TYPE(SDP), z.poi, c, j);
      Ex s17 = run.OnVacant(KX_ZN4_TYPE(SIP), z.poi, c, j);
      Ex s18 = run.Reverting(KX_ZN4_TYPE(SRP), z.poi, c, j);
      Ex s19 = run.OnVacant(KX_ZN4_TYPE(SDM), z.mon, c, j);
      Ex s20 = run.OnVacant(KX_ZN4_TYPE(SDC), z.cocat, c, j);
      Ex s21 = run.OnVacant(KX_ZN4_TYPE(SDE), z.don, c, j);
      Ex s22 = run.SpontaneousDeactivationOf(c, j);
      // Formed from the potential sites, taken by initiation, returned by
      // the chain transfers (c's share), taken by deactivation and
      // inhibition, returned by reverse inhibition (left to right).
      Ex balance = (s1 + s2) + ((s3 + s4) + s5);
      balance = std::move(balance) - s6 + share(std::move(s7)) +
                ((share(std::move(s8)) + share(std::move(s9))) +
                 ((share(std::move(s10)) + share(std::move(s11))) + share(std::move(s12)))) -
                s13 - s14 + s15 - s16 - s17 + s18 - s19 - s20 - s21 - s22;
      run.Send(47, "KX_Eqn80",
               Ex(0.001) * (*RCATSITE)(c, j, "CVSFLOW") - (Ex(0.001) / (*POLSCALES)("CVSFLOW")) * std::move(balance));
    }
  }
  // 48: inhibited sites, while their attribute is selected (site type outer).
  if (!Holds(z.catsiteatts, "CISFLOW")) return;
  for (KX_IntegerSetIter ji(z.sites); ji.Next();) {
    const int j = ji.v();
    s.Eq(48, "KX_Eqn81", Ex(1e9) * (*SUMCIS)(j)-Ex(1e9) * run.InhibitedSites(j));
    for (KX_StringSetIter ci(z.cat); ci.Next();) {
      const char* c = ci.v();
      Ex s1 = run.OnVacant(KX_ZN4_TYPE(SIH), z.h2, c, j);
      Ex s2 = run.Reverting(KX_ZN4_TYPE(SRH), z.h2, c, j);
      Ex s3 = run.OnVacant(KX_ZN4_TYPE(SIP), z.poi, c, j);
      Ex s4 = run.Reverting(KX_ZN4_TYPE(SRP), z.poi, c, j);
      run.Send(
          48, "KX_Eqn82",
          Ex(0.001) * (*RCATSITE)(c, j, "CISFLOW") - (Ex(0.001) / (*POLSCALES)("CISFLOW")) * (((s1 - s2) + s3) - s4));
      s.Eq(48, "KX_Eqn83",
           (*CIS)(c, j) / (*POLSCALES)("CISFLOW") - (((*CATSITE)(c, j, "CISFLOW") * (*CONC)(c)) * (*MWS)(c)));
    }
  }
}

// 49-51: the active sites, the rates of the attributes of the other
// segments, and per site type the live-chain moments and the polymer
// attribute rates.
void KX_ZIEGLERNATTA4::ChainMoments(EqnSink& s, const ZnRuns& run) {
  const ZnSets& z = run.z;
  for (KX_IntegerSetIter j(z.sites); j.Next();)
    s.Eq(49, "KX_Eqn84", Ex(1e5) * (*CAS)(j.v()) - Ex(1e5) * (run.LiveChains(j.v()) + (*SUMCVS)(j.v())));
  for (KX_StringSetIter g(z.seglist); g.Next();)
    for (KX_IntegerSetIter j(z.sites); j.Next();)
      for (KX_StringSetIter y(z.sitesegatts); y.Next();) s.Eq(50, "KX_Eqn85", +Ex((*RSITESEG)(g.v(), j.v(), y.v())));
  ReportSiteStatementsLeftOut(s, z);
  for (KX_IntegerSetIter j(z.sites); j.Next();) SiteAttributes(s, run, j.v());
}

// The statements of each site name the site-segment attributes "LSEFLOW",
// "LSSFLOW" and "SSFLOW" on every monomer's segment, and the site
// attributes "SZMOM" and "SSMOM" (with "STMOM" also "LSSMOM") on every
// polymer, whatever the selections hold. An attribute the selections leave
// out, or a monomer's segment that is not one of SEGMENTS, has no element:
// the statements that name it are left out (SiteAttributes and
// TerminalDoubleBonds), and this says which.
void KX_ZIEGLERNATTA4::ReportSiteStatementsLeftOut(EqnSink& s, const ZnSets& z) {
  if (Empty(z.sites)) return;
  const std::string owner = FullName();
  if (!Empty(z.mon)) {
    std::vector<std::string> unsegmented;  // a monomer without a segment among SEGMENTS (or with none)
    for (KX_StringSetIter m(z.mon); m.Next();)
      if (!Holds(z.segments, z.Segment(s, m.v()))) unsegmented.push_back(m.v());
    if (!unsegmented.empty())
      ReportFault(owner + ": the scheme's monomers " + KX_StrSetValue(unsegmented).MessageText() +
                  " have no segment among SEGMENTS (SEGMON): their site-segment attribute rates and live-chain "
                  "moments are left out");
    ReportNamesNotHeld(owner, KX_StrSetValue("LSEFLOW\"LSSFLOW\"SSFLOW\""), "every site, for each monomer's segment,",
                       z.sitesegatts, "SITESEGATTS", "the equations that name them are left out");
  }
  if (Empty(z.polymer)) return;
  RQValue named = KX_StrSetValue("SZMOM\"SSMOM\"");
  if (Holds(z.siteatts, "STMOM")) named += "LSSMOM";
  ReportNamesNotHeld(owner, named, "every site, for each polymer,", z.siteatts, "SITEATTS",
                     "the equations that name them are left out");
}

void KX_ZIEGLERNATTA4::SiteAttributes(EqnSink& s, const ZnRuns& run, int j) {
  const ZnSets& z = run.z;
  const bool lse = Holds(z.sitesegatts, "LSEFLOW");
  const bool lss = Holds(z.sitesegatts, "LSSFLOW");
  const bool ssf = Holds(z.sitesegatts, "SSFLOW");
  const bool szmom = Holds(z.siteatts, "SZMOM");
  const bool ssmom = Holds(z.siteatts, "SSMOM");
  const bool lssmom = Holds(z.siteatts, "LSSMOM");
  // An attribute rate scaled by 0.001 and divided by the attribute's scale.
  const auto rate = [&](KX_VarParam& r, const char* attribute, Ex right) {
    return Ex(0.001) * r - (Ex(0.001) / (*POLSCALES)(attribute)) * std::move(right);
  };
  const auto allMade = [&] { return run.AllInitiation(j) + run.AllTransferTo(j); };

  // 1: per monomer (active segment m): ALPHA, MU0 and "LSEFLOW", MU1 and
  // "LSSFLOW", "SSFLOW" of m's segment.
  for (KX_StringSetIter mi(z.mon); mi.Next();) {
    const char* m = mi.v();
    // The frequency at which a chain ending in m stops growing: the site
    // deactivations and the chain transfers of such a chain (1/h).
    {
      Ex s1 = run.Stopping(KX_ZN4_TYPE(SDC), z.cocat, j);
      Ex s2 = run.Stopping(KX_ZN4_TYPE(SDE), z.don, j);
      Ex s3 = run.Stopping(KX_ZN4_TYPE(SDH), z.h2, j);
      Ex s4 = run.Stopping(KX_ZN4_TYPE(SDP), z.poi, j);
      Ex s5 = run.Stopping(KX_ZN4_TYPE(SDM), z.mon, j);
      Ex s6 = run.SpontaneousStopping(j);
      Ex s7 = run.TransferringFrom(KX_ZN4_TYPE(CTH), z.h2, j, m);
      Ex s8 = run.TransferringFrom(KX_ZN4_TYPE(CTC), z.cocat, j, m);
      Ex s9 = run.TransferringFrom(KX_ZN4_TYPE(CTS), z.sol, j, m);
      Ex s10 = run.TransferringFrom(KX_ZN4_TYPE(CTA), z.ag, j, m);
      Ex s11 = run.TransferringFrom(KX_ZN4_TYPE(CTE), z.don, j, m);
      Ex s12 = run.TransferringFrom(KX_ZN4_TYPE(CTM), z.mon, j, m);
      Ex s13 = run.SpontaneousTransferFrom(j, m);
      run.Send(
          51, "KX_Eqn86",
          Ex(0.001) * (*ALPHA)(m, j) -
              Ex(0.001) * ((s1 + s2) + ((s3 + s4) + ((s5 + s6) + ((s7 + s8) + ((s9 + s10) + ((s11 + s12) + s13)))))));
    }
    const char* segment = z.Segment(s, m);
    const bool isSegment = Holds(z.segments, segment);
    // Chains ending in m: made by initiation with m, transfer to m and
    // propagation with m (kmol/m3/h).
    const auto made = [&] {
      Ex s1 = run.InitiatedWith(j, m);
      Ex s2 = run.TransferredTo(j, m);
      Ex s3 = run.PropagatedWith(j, m);
      return (s1 + s2) + s3;
    };
    if (lse && isSegment) {
      for (KX_StringSetIter q(z.polymer); q.Next();)
        s.Eq(51, "KX_Eqn87",
             (*MU0)(m, j) / (*POLSCALES)("LSEFLOW") -
                 (((*POLSITESEG)(segment, j, "LSEFLOW") * (*CONC)(q.v())) * (*MWS)(q.v())));
      Ex s4 = run.PropagatingFrom(j, m);
      run.Send(51, "KX_Eqn88",
               rate((*RSITESEG)(segment, j, "LSEFLOW"), "LSEFLOW", (made() - s4) - ((*ALPHA)(m, j) * (*MU0)(m, j))));
    }
    if (lss && isSegment) {
      for (KX_StringSetIter q(z.polymer); q.Next();)
        s.Eq(51, "KX_Eqn89",
             (*MU1)(m, j) / (*POLSCALES)("LSSFLOW") -
                 (((*POLSITESEG)(segment, j, "LSSFLOW") * (*CONC)(q.v())) * (*MWS)(q.v())));
      if (ssf)
        for (KX_StringSetIter q(z.polymer); q.Next();) {
          Ex s4 = run.GrowthStop(j, m);
          Ex s5 = run.TdbPropagation(j, *MU0);
          Ex s6 = run.SegmentFlowOverSites(segment);
          run.Send(51, "KX_Eqn90",
                   rate((*RSITESEG)(segment, j, "LSSFLOW"), "LSSFLOW",
                        (made() - s4) + ((s5 * FTDBS) * ((s6 * (*POLSCALES)("SSFLOW")) * run.MassConc(q.v())))));
        }
    }
    if (ssf && isSegment) run.Send(51, "KX_Eqn91", rate((*RSITESEG)(segment, j, "SSFLOW"), "SSFLOW", made()));
  }
  // 2: each active segment's share of the live chains.
  for (KX_StringSetIter m(z.mon); m.Next();)
    s.Eq(51, "KX_Eqn92", (*FEG)(m.v(), j) - (*MU0)(m.v(), j) / (Ex(1e-12) + run.LiveChains(j)));
  // 3: "LSSMOM", the live chains' segment moment.
  if (Holds(z.siteatts, "LSSMOM") && ssmom && ssf && z.monomerSegments)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = run.LiveMomentPropagation(j);
      Ex s4 = run.DifferentPairs(j);
      Ex s5 = run.GrowthShare(j);
      Ex s6 = run.TdbLiveMoment(j);
      run.Send(51, "KX_Eqn93",
               rate((*RSITE)(j, "LSSMOM"), "LSSMOM",
                    ((allMade() + (s3 + s4)) -
                     ((s5 * (*POLSITE)(j, "LSSMOM")) * (((*POLSCALES)("LSSMOM") * (*CONC)(q)) * (*MWS)(q)))) +
                        s6));
    }
  // 4: "SZMOM" (chains) and "SSMOM" (segments) of the polymer.
  if (szmom)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = run.TdbPropagation(j, *MU0);
      run.Send(51, "KX_Eqn94",
               rate((*RSITE)(j, "SZMOM"), "SZMOM",
                    allMade() + ((s3 * FTDBS) * ((run.SiteSum("SZMOM") * (*POLSCALES)("SZMOM")) * run.MassConc(q)))));
    }
  if (ssmom && lss && ssf)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s5 = run.TdbPropagation(j, *FEG);
      run.Send(
          51, "KX_Eqn95",
          rate((*RSITE)(j, "SSMOM"), "SSMOM",
               allMade() + ((run.AllPropagation(j) + run.PropagationMoments(j, 2)) +
                            Ex(2) * ((s5 * FTDBS) * ((run.SegmentSum("LSSFLOW", j) * run.AllSegmentsSum("SSFLOW")) *
                                                     (((*POLSCALES)("LSSFLOW") * (*POLSCALES)("SSFLOW")) *
                                                      (run.MassConc(q) * run.MassConc(q))))))));
    }
  // 5: "STMOM", the polymer's second segment moment.
  if (Holds(z.siteatts, "STMOM") && lssmom && ssmom && lss && ssf)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = run.SecondMomentPropagation(j);
      Ex s5 = run.TdbPropagation(j, *FEG);
      Ex live = (run.SegmentSum("LSSFLOW", j) * run.SiteSum("SSMOM")) *
                (((*POLSCALES)("LSSFLOW") * (*POLSCALES)("SSMOM")) * (run.MassConc(q) * run.MassConc(q)));
      Ex dead = ((*POLSITE)(j, "LSSMOM") * (*POLSCALES)("LSSMOM")) *
                (run.MassConc(q) * ((run.AllSegmentsSum("SSFLOW") * (*POLSCALES)("SSFLOW")) * run.MassConc(q)));
      run.Send(51, "KX_Eqn96",
               rate((*RSITE)(j, "STMOM"), "STMOM",
                    allMade() + ((s3 + run.PropagationMoments(j, 3)) +
                                 Ex(3) * ((s5 * FTDBS) * (std::move(live) + std::move(dead))))));
    }
  // 6: "SATFLOW", the atactic propagation.
  if (Holds(z.siteatts, "SATFLOW")) run.Send(51, "KX_Eqn97", rate((*RSITE)(j, "SATFLOW"), "SATFLOW", run.Atactic(j)));
  // 7: TAU, the chain-ending rate over the propagation rate.
  if (s.Is(*DISTRIBUTION, "On")) {
    Ex s1 = run.AllPropagation(j);
    Ex s2 = run.Transfer(KX_ZN4_TYPE(CTH), z.h2, j);
    Ex s3 = run.Transfer(KX_ZN4_TYPE(CTC), z.cocat, j);
    Ex s4 = run.Transfer(KX_ZN4_TYPE(CTS), z.sol, j);
    Ex s5 = run.Transfer(KX_ZN4_TYPE(CTA), z.ag, j);
    Ex s6 = run.Transfer(KX_ZN4_TYPE(CTE), z.don, j);
    Ex s7 = run.SpontaneousTransfer(j);
    Ex s8 = run.AllTransferTo(j);
    Ex s9 = run.Dying(KX_ZN4_TYPE(SDC), z.cocat, j);
    Ex s10 = run.Dying(KX_ZN4_TYPE(SDE), z.don, j);
    Ex s11 = run.Dying(KX_ZN4_TYPE(SDH), z.h2, j);
    Ex s12 = run.Dying(KX_ZN4_TYPE(SDP), z.poi, j);
    Ex s13 = run.SpontaneousDying(j);
    Ex s14 = run.Dying(KX_ZN4_TYPE(SDM), z.mon, j);
    run.Send(51, "KX_Eqn98",
             Ex(1e4) * (*TAU)(j) -
                 (Ex(1e4) / (Ex(1e-10) + s1)) *
                     ((s2 + s3) + ((s4 + s5) + ((s6 + s7) + ((s8 + s9) + ((s10 + s11) + ((s12 + s13) + s14)))))));
  }
  // 8: "SLCB", the long-chain branches made by terminal-double-bond
  // propagation. Where the rate would read the "SSFLOW" of a
  // terminal-double-bond segment that is not among the segments (or no
  // "SSFLOW" at all), no branch can be made: the rate is 0, the form the
  // statement takes without a terminal-double-bond segment, so that it keeps
  // an equation.
  if (Holds(z.siteatts, "SLCB")) {
    if (z.tdb && ssf && z.tdbSegments)
      run.Send(51, "KX_Eqn99", rate((*RSITE)(j, "SLCB"), "SLCB", run.TdbConsumption(j)));
    else
      s.Eq(51, "KX_Eqn100", +Ex((*RSITE)(j, "SLCB")));
  }
}

// 52: while the scheme has a terminal-double-bond segment and its
// propagation is in use: FTDBS and the rates of that segment's attributes.
void KX_ZIEGLERNATTA4::TerminalDoubleBonds(EqnSink& s, const ZnRuns& run) {
  const ZnSets& z = run.z;
  if (!z.tdb || !z.tdbSegments) return;
  const bool ssf = Holds(z.sitesegatts, "SSFLOW");
  if (ssf && Holds(z.siteatts, "SZMOM"))
    s.Eq(52, "KX_Eqn101",
         FTDBS - ((run.TdbSegmentFlows() * (*POLSCALES)("SSFLOW")) / (run.SiteSum("SZMOM") * (*POLSCALES)("SZMOM"))));
  {
    RQValue others = KX_StrSetValue(z.sitesegatts);
    others -= "SSFLOW";
    for (KX_StringSetIter x(z.tdbseg); x.Next();)
      for (KX_IntegerSetIter j(z.sites); j.Next();)
        for (KX_StringSetIter y(others); y.Next();) s.Eq(52, "KX_Eqn102", +Ex((*RSITESEG)(x.v(), j.v(), y.v())));
  }
  if (!ssf) return;
  for (KX_IntegerSetIter ji(z.sites); ji.Next();) {
    const int j = ji.v();
    for (KX_StringSetIter x(z.tdbseg); x.Next();) {
      Ex s1 = run.Leaving(KX_ZN4_LEAVING(CTH), z.h2, j);
      Ex s2 = run.Leaving(KX_ZN4_LEAVING(CTC), z.cocat, j);
      Ex s3 = run.Leaving(KX_ZN4_LEAVING(CTS), z.sol, j);
      Ex s4 = run.Leaving(KX_ZN4_LEAVING(CTA), z.ag, j);
      Ex s5 = run.Leaving(KX_ZN4_LEAVING(CTE), z.don, j);
      Ex s6 = run.SpontaneousLeaving(j);
      Ex s7 = run.Leaving(KX_ZN4_LEAVING(CTM), z.mon, j);
      run.Send(52, "KX_Eqn103",
               Ex(0.001) * (*RSITESEG)(x.v(), j, "SSFLOW") -
                   (Ex(0.001) / (*POLSCALES)("SSFLOW")) *
                       (((s1 + s2) + ((s3 + s4) + ((s5 + s6) + s7))) - run.TdbConsumption(j)));
    }
  }
}
