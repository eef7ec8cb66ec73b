#include "models/polymers/zieglernatta4.h"

#include <tuple>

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

void KX_ZIEGLERNATTA4::Assignments(Assigner& a) {
  KX_ZNGLOBAL& zn = *ZN;
  KX_ComponentListOptionArray& options = *ComponentList;
  // 53-58: the sites and the selections of the component list.
  a(53, NSITES, IntegerValue(options("SITES").v()));
  a(54, SITES, KX_IntSetValue(1, NSITES.v()));
  a(55, POLYMER, options("POLYMER").v());
  a(56, SEGMENTS, options("SEGMENTS").v());
  a(57, POLYATTSEL, options("POLY-ATT").v());
  a(58, CATATTSEL, options("CATA-ATT").v());
  // 24-52: the internal index sets (in both passes). Given after the
  // selections they unite, so that the scales below reach their elements in
  // the same call.
  a.IndexSets([&] {
    RQValue scaled = KX_StrSetValue(POLYATTSEL.v());
    scaled += CATATTSEL.v();
    a.IndexSet(24, KX_POLSCALES_SET1, scaled);
    int n = 25;
#define KX_ZN4_CODE_INDEX_SET(x, Parameters, Code, ...) a.IndexSet(n++, KX_K_##Code##_SET1, KX_StrSetValue(#Code "\""));
    KX_ZN_REACTIONS(KX_ZN4_CODE_INDEX_SET, ~)
#undef KX_ZN4_CODE_INDEX_SET
  });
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
  // 64-77: the attribute scales; an attribute not selected has no scale
  // element, and its statement does nothing.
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

// One sum run of the tree: the term once for every tuple of the loops
// (TextLoop, NumberLoop), the first loop outermost.
template <class Term, class... Loops>
Ex SumOver(Term term, const Loops&... loops) {
  RunBuilder run(OpSigma);
  auto add = [&](auto... index) { run.Add(term(index...)); };
  EachTuple(add, std::tuple<>(), loops...);
  return run.Close();
}

// The rate constant of one reaction type at every tuple of its further
// loops, for each code of its code set (at most its own): zero when the
// scheme hides the type, else the Arrhenius law
//   K = 3600 K0 exp(-(AE/RGAS)(1/TK - 1/TR))   (1/h from 1/s)
// multiplied through by `a` where the type states a scale (none: a = 0).
template <class K, class K0, class AE, class TR, class... Loops>
void RateConstant(EqnSink& s, int g, const char* hideLabel, const char* label, KX_ZNGLOBAL& zn, const char* key,
                  const KX_SetValue& codes, K& k, K0& k0, AE& ae, TR& tr, KX_REALPARAMETER& rgas,
                  KX_TEMPERATURE_ABS& tk, double a, const Loops&... loops) {
  for (KX_StringSetIter code(codes); code.Next();) {
    const char* r = code.v();
    const bool hidden = s.Is((*zn.REACTION)(key), "Hide");
    auto statement = [&](auto... index) {
      if (hidden) {
        s.Eq(g, hideLabel, +Ex(k(r, index...)));
        return;
      }
      Ex arrhenius = k0(r, index...) * Exp(-((ae(r, index...) / rgas) * ((Ex(1) / tk) - (Ex(1) / tr(r, index...)))));
      if (a == 0.0)
        s.Eq(g, label, Ex(k(r, index...)) - Ex(3600) * arrhenius);
      else
        s.Eq(g, label, Ex(a) * k(r, index...) - Ex(3600.0 * a) * arrhenius);
    };
    EachTuple(statement, std::tuple<>(), loops...);
  }
}

bool Holds(const KX_SetValue& set, const char* text) { return (text <= set) != 0; }
bool Empty(const KX_SetValue& set) { return set.SetSize() == 0; }

}  // namespace

namespace {
// The model's sites that the scheme also has: the scheme gives its rate
// parameters and orders over its own sites, so a site of the model beyond
// them has no parameters to state its equations with.
KX_SetValue SchemeSites(EqnSink& s, KX_INTEGERSET& model, KX_INTEGERSET& scheme) {
  RQValue both = KX_SetValue(s.val(model));
  both *= s.val(scheme);
  return KX_SetValue(both);
}
}  // namespace

// The sets the equations walk, read once per call (v while announcing, fv
// while sending), and the attribute selections they test.
struct KX_ZIEGLERNATTA4::Sets {
  Sets(EqnSink& s, KX_ZIEGLERNATTA4& m)
      : zn(*m.ZN),
        components(s.val(static_cast<KX_STRINGSET&>(*m.ComponentList))),
        sites(SchemeSites(s, m.SITES, zn.SITES)),
        polymer(s.val(m.POLYMER)),
        segments(s.val(m.SEGMENTS)),
        seglist(s.val(m.SEGLIST)),
        siteatts(s.val(m.SITEATTS)),
        sitesegatts(s.val(m.SITESEGATTS)),
        catatts(s.val(m.CATATTS)),
        catsiteatts(s.val(m.CATSITEATTS)),
        cat(s.val(zn.CATSET)),
        cocat(s.val(zn.COCATSET)),
        precat(s.val(zn.PRECATSET)),
        mon(s.val(zn.MONSET)),
        h2(s.val(zn.H2SET)),
        poi(s.val(zn.POISET)),
        sol(s.val(zn.SOLSET)),
        ag(s.val(zn.AGSET)),
        don(s.val(zn.DONSET)),
        byp(s.val(zn.BYPSET)),
        tdbseg(s.val(zn.TDBSEG)) {
#define KX_ZN4_READ_CODES(x, Parameters, Code, ...) Code = s.val(zn.Code##SET);
    KX_ZN_REACTIONS(KX_ZN4_READ_CODES, ~)
#undef KX_ZN4_READ_CODES
    // Every monomer's segment and the terminal-double-bond segment name
    // elements of the segment-indexed attributes only when they are segments.
    monomerSegments = true;
    for (KX_StringSetIter m(mon); m.Next();)
      if (!Holds(segments, s.val((*zn.SEGMON)(m.v())))) monomerSegments = false;
    tdbSegments = true;
    for (KX_StringSetIter t(tdbseg); t.Next();)
      if (!Holds(segments, t.v())) tdbSegments = false;
    tdb = !Empty(tdbseg) && !Empty(TDB);
  }
  const char* Segment(EqnSink& s, const char* monomer) const { return s.val((*zn.SEGMON)(monomer)); }

  KX_ZNGLOBAL& zn;
  KX_SetValue components, sites, polymer, segments, seglist, siteatts, sitesegatts, catatts, catsiteatts;
  KX_SetValue cat, cocat, precat, mon, h2, poi, sol, ag, don, byp, tdbseg;
#define KX_ZN4_CODE_SET(x, Parameters, Code, ...) KX_SetValue Code{static_cast<unsigned short>(8)};
  KX_ZN_REACTIONS(KX_ZN4_CODE_SET, ~)
#undef KX_ZN4_CODE_SET
  bool monomerSegments = true;
  bool tdbSegments = true;
  bool tdb = false;  // a terminal-double-bond segment, and its propagation in use
};

void KX_ZIEGLERNATTA4::Equations(EqnSink& s) {
  const Sets z(s, *this);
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
  ComponentRates(s, z);
  SiteTotalsAndCatalysts(s, z);
  ChainMoments(s, z);
  TerminalDoubleBonds(s, z);
  // 53: mass rate of every component (kg/h).
  for (KX_StringSetIter i(z.components); i.Next();)
    s.Eq(53, "KX_Eqn104", (*RI)(i.v()) - ((*RATES)(i.v()) * (*MWS)(i.v())));
}

// 4-31: the rate constants of the 28 reaction types.
void KX_ZIEGLERNATTA4::RateConstants(EqnSink& s, const Sets& z) {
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
#define KX_ZN4_K(g, Code, key, a, ...)                                                                   \
  RateConstant(s, g, kLabels[g - 4].hide, kLabels[g - 4].law, zn, key, z.Code, *K_##Code, *zn.K0_##Code, \
               *zn.AE_##Code, *zn.TR_##Code, RGAS, TK, a, __VA_ARGS__)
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
void KX_ZIEGLERNATTA4::ComponentRates(EqnSink& s, const Sets& z) {
  KX_ZNGLOBAL& zn = z.zn;
  const NumberLoop S{z.sites};
  const TextLoop C{z.cat}, CC{z.cocat}, PC{z.precat}, M{z.mon}, P{z.poi};
  const auto codes = [](const KX_SetValue& set) { return TextLoop{set}; };
  // Catalyst activation of pre-catalyst pc to catalyst c.
  const auto activation = [&](const char* r, const char* pc, const char* c) {
    return (*K_ACC)(r, pc, c) * Pow((*CONC)(pc), (*zn.ORD_ACC)(r, pc, c));
  };
  // Cocatalyst poisoning of cc by p.
  const auto poisoning = [&](const char* r, const char* cc, const char* p) {
    return ((*K_CCP)(r, cc, p) * (*CONC)(p)) * (*CONC)(cc);
  };
  // 32: pre-catalysts, consumed by catalyst activation.
  for (KX_StringSetIter pc(z.precat); pc.Next();)
    s.Eq(32, "KX_Eqn60",
         (*RATES)(pc.v()) +
             SumOver([&](const char* r, const char* c) { return activation(r, pc.v(), c); }, codes(z.ACC), C));
  // 33: catalysts, formed by it.
  for (KX_StringSetIter c(z.cat); c.Next();)
    s.Eq(33, "KX_Eqn61",
         (*RATES)(c.v()) -
             SumOver([&](const char* r, const char* pc) { return activation(r, pc, c.v()); }, codes(z.ACC), PC));
  // 34: hydrogen, released by reverse inhibition, consumed by activation,
  // transfer, deactivation and inhibition.
  for (KX_StringSetIter hi(z.h2); hi.Next();) {
    const char* h = hi.v();
    Ex s1 = SumOver([&](const char* r, int j) { return (*K_SRH)(r, j, h) * Pow((*SUMCIS)(j), (*zn.ORD_SRH)(r, j, h)); },
                    codes(z.SRH), S);
    Ex s2 = SumOver(
        [&](const char* r, int j, const char* c) {
          return ((*K_SAH)(r, j, c, h) * (*CPS)(c)) * Pow((*CONC)(h), (*zn.ORD_SAH)(r, j, c, h));
        },
        codes(z.SAH), S, C);
    Ex s3 = SumOver(
        [&](const char* r, int j, const char* m) {
          return ((*K_CTH)(r, j, m, h) * (*MU0)(m, j)) * Pow((*CONC)(h), (*zn.ORD_CTH)(r, j, m, h));
        },
        codes(z.CTH), S, M);
    Ex s4 = SumOver(
        [&](const char* r, int j) { return ((*K_SDH)(r, j, h) * (*CAS)(j)) * Pow((*CONC)(h), (*zn.ORD_SDH)(r, j, h)); },
        codes(z.SDH), S);
    Ex s5 = SumOver([&](const char* r,
                        int j) { return ((*K_SIH)(r, j, h) * (*SUMCVS)(j)) * Pow((*CONC)(h), (*zn.ORD_SIH)(r, j, h)); },
                    codes(z.SIH), S);
    s.Eq(34, "KX_Eqn62", Ex(100.0) * (*RATES)(h)-Ex(100.0) * (s1 - ((s2 + s3) + (s4 + s5))));
  }
  // 35: cocatalysts, consumed by activation, transfer, deactivation and poisoning.
  for (KX_StringSetIter ki(z.cocat); ki.Next();) {
    const char* k = ki.v();
    Ex s1 = SumOver(
        [&](const char* r, int j, const char* c) {
          return ((*K_SAC)(r, j, c, k) * (*CPS)(c)) * Pow((*CONC)(k), (*zn.ORD_SAC)(r, j, c, k));
        },
        codes(z.SAC), S, C);
    Ex s2 = SumOver(
        [&](const char* r, int j, const char* m) {
          return ((*K_CTC)(r, j, m, k) * (*MU0)(m, j)) * Pow((*CONC)(k), (*zn.ORD_CTC)(r, j, m, k));
        },
        codes(z.CTC), S, M);
    Ex s3 = SumOver(
        [&](const char* r, int j) { return ((*K_SDC)(r, j, k) * (*CAS)(j)) * Pow((*CONC)(k), (*zn.ORD_SDC)(r, j, k)); },
        codes(z.SDC), S);
    Ex s4 = SumOver([&](const char* r, const char* p) { return poisoning(r, k, p); }, codes(z.CCP), P);
    s.Eq(35, "KX_Eqn63", (s1 + s2) + ((*RATES)(k) + (s3 + s4)));
  }
  // 36: donors, consumed by activation, transfer and deactivation.
  for (KX_StringSetIter ei(z.don); ei.Next();) {
    const char* e = ei.v();
    Ex s1 = SumOver(
        [&](const char* r, int j, const char* c) {
          return ((*K_SAE)(r, j, c, e) * (*CPS)(c)) * Pow((*CONC)(e), (*zn.ORD_SAE)(r, j, c, e));
        },
        codes(z.SAE), S, C);
    Ex s2 = SumOver(
        [&](const char* r, int j, const char* m) {
          return ((*K_CTE)(r, j, m, e) * (*MU0)(m, j)) * Pow((*CONC)(e), (*zn.ORD_CTE)(r, j, m, e));
        },
        codes(z.CTE), S, M);
    Ex s3 = SumOver(
        [&](const char* r, int j) { return ((*K_SDE)(r, j, e) * (*CAS)(j)) * Pow((*CONC)(e), (*zn.ORD_SDE)(r, j, e)); },
        codes(z.SDE), S);
    s.Eq(36, "KX_Eqn64", (*RATES)(e) + ((s1 + s2) + s3));
  }
  // 37, 38: agents and solvents, consumed by chain transfer to them.
  for (KX_StringSetIter ai(z.ag); ai.Next();) {
    const char* g = ai.v();
    Ex s1 = SumOver(
        [&](const char* r, int j, const char* m) {
          return ((*K_CTA)(r, j, m, g) * (*MU0)(m, j)) * Pow((*CONC)(g), (*zn.ORD_CTA)(r, j, m, g));
        },
        codes(z.CTA), S, M);
    s.Eq(37, "KX_Eqn65", Ex(100.0) * (*RATES)(g) + Ex(100.0) * s1);
  }
  for (KX_StringSetIter vi(z.sol); vi.Next();) {
    const char* v = vi.v();
    Ex s1 = SumOver(
        [&](const char* r, int j, const char* m) {
          return ((*K_CTS)(r, j, m, v) * (*MU0)(m, j)) * Pow((*CONC)(v), (*zn.ORD_CTS)(r, j, m, v));
        },
        codes(z.CTS), S, M);
    s.Eq(38, "KX_Eqn66", Ex(100.0) * (*RATES)(v) + Ex(100.0) * s1);
  }
  // 39: byproducts, each formed by every cocatalyst poisoning.
  for (KX_StringSetIter b(z.byp); b.Next();)
    s.Eq(39, "KX_Eqn67", Ex(100.0) * (*RATES)(b.v()) - Ex(100.0) * SumOver(poisoning, codes(z.CCP), CC, P));
  // 40: poisons, released by reverse inhibition, consumed by deactivation,
  // inhibition and cocatalyst poisoning.
  for (KX_StringSetIter pi(z.poi); pi.Next();) {
    const char* p = pi.v();
    Ex s1 = SumOver([&](const char* r, int j) { return (*K_SRP)(r, j, p) * Pow((*SUMCIS)(j), (*zn.ORD_SRP)(r, j, p)); },
                    codes(z.SRP), S);
    Ex s2 = SumOver(
        [&](const char* r, int j) { return ((*K_SDP)(r, j, p) * (*CAS)(j)) * Pow((*CONC)(p), (*zn.ORD_SDP)(r, j, p)); },
        codes(z.SDP), S);
    Ex s3 = SumOver([&](const char* r,
                        int j) { return ((*K_SIP)(r, j, p) * (*SUMCVS)(j)) * Pow((*CONC)(p), (*zn.ORD_SIP)(r, j, p)); },
                    codes(z.SIP), S);
    Ex s4 = SumOver([&](const char* r, const char* k) { return poisoning(r, k, p); }, codes(z.CCP), CC);
    s.Eq(40, "KX_Eqn68", Ex(1e5) * (*RATES)(p)-Ex(1e5) * ((s1 - (s2 + s3)) - s4));
  }
  // 41: monomers, consumed by activation, transfer to them, propagation,
  // deactivation and initiation (n the chains' active segment).
  for (KX_StringSetIter mi(z.mon); mi.Next();) {
    const char* m = mi.v();
    Ex s1 = SumOver(
        [&](const char* r, int j, const char* c) {
          return ((*K_SAM)(r, j, c, m) * (*CPS)(c)) * Pow((*CONC)(m), (*zn.ORD_SAM)(r, j, c, m));
        },
        codes(z.SAM), S, C);
    Ex s2 = SumOver(
        [&](const char* r, int j, const char* n) {
          return ((*K_CTM)(r, j, n, m) * (*MU0)(n, j)) * Pow((*CONC)(m), (*zn.ORD_CTM)(r, j, n, m));
        },
        codes(z.CTM), S, M);
    Ex s3 = SumOver(
        [&](const char* r, int j, const char* n) {
          return ((*K_CP)(r, j, n, m) * (*MU0)(n, j)) * Pow((*CONC)(m), (*zn.ORD_CP)(r, j, n, m));
        },
        codes(z.CP), S, M);
    Ex s4 = SumOver(
        [&](const char* r, int j) { return ((*K_SDM)(r, j, m) * (*CAS)(j)) * Pow((*CONC)(m), (*zn.ORD_SDM)(r, j, m)); },
        codes(z.SDM), S);
    Ex s5 = SumOver([&](const char* r,
                        int j) { return ((*K_CI)(r, j, m) * (*SUMCVS)(j)) * Pow((*CONC)(m), (*zn.ORD_CI)(r, j, m)); },
                    codes(z.CI), S);
    s.Eq(41, "KX_Eqn69", (s1 + s2) + ((*RATES)(m) + ((s3 + s4) + s5)));
  }
}

// 42-48: the vacant-site totals, the polymer mass closure, the vacant-site
// fractions and the catalyst attributes with their rates. An attribute
// statement is made only while its attribute is selected (its elements
// exist only then).
void KX_ZIEGLERNATTA4::SiteTotalsAndCatalysts(EqnSink& s, const Sets& z) {
  KX_ZNGLOBAL& zn = z.zn;
  const TextLoop C{z.cat}, CC{z.cocat}, PC{z.precat}, M{z.mon}, H{z.h2}, P{z.poi}, E{z.don};
  const NumberLoop S{z.sites};
  const auto codes = [](const KX_SetValue& set) { return TextLoop{set}; };
  // 42: vacant sites of each type over the catalysts.
  for (KX_IntegerSetIter j(z.sites); j.Next();)
    s.Eq(42, "KX_Eqn70",
         Ex(1e5) * (*SUMCVS)(j.v()) - Ex(1e5) * SumOver([&](const char* c) { return Ex((*CVS)(c, j.v())); }, C));
  // 43-45: the polymer takes the mass the monomers and the other species lose (kg/h).
  s.Eq(43, "KX_Eqn71", RPOLY - SumOver([&](const char* m) { return (*MWS)(m) * (*RATES)(m); }, M));
  {
    const auto mass = [&](const KX_SetValue& role) {
      return SumOver([&](const char* i) { return (*RATES)(i) * (*MWS)(i); }, TextLoop{role});
    };
    // The byproducts count with the other species: the polymer takes what
    // all of them lose, so that the mass of every reaction is conserved.
    s.Eq(44, "KX_Eqn72",
         CORR - ((((mass(z.h2) + mass(z.ag)) + ((mass(z.sol) + mass(z.poi)) + mass(z.cocat))) + mass(z.byp)) +
                 mass(z.don)));
  }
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
      Ex s1 = SumOver(
          [&](const char* r, const char* pc) { return (*K_ACC)(r, pc, c) * Pow((*CONC)(pc), (*zn.ORD_ACC)(r, pc, c)); },
          codes(z.ACC), PC);
      Ex s2 = SumOver(
          [&](const char* r, int j, const char* k) {
            return ((*K_SAC)(r, j, c, k) * (*CPS)(c)) * Pow((*CONC)(k), (*zn.ORD_SAC)(r, j, c, k));
          },
          codes(z.SAC), S, CC);
      Ex s3 = SumOver(
          [&](const char* r, int j, const char* e) {
            return ((*K_SAE)(r, j, c, e) * (*CPS)(c)) * Pow((*CONC)(e), (*zn.ORD_SAE)(r, j, c, e));
          },
          codes(z.SAE), S, E);
      Ex s4 = SumOver(
          [&](const char* r, int j, const char* h) {
            return ((*K_SAH)(r, j, c, h) * (*CPS)(c)) * Pow((*CONC)(h), (*zn.ORD_SAH)(r, j, c, h));
          },
          codes(z.SAH), S, H);
      Ex s5 = SumOver(
          [&](const char* r, int j, const char* m) {
            return ((*K_SAM)(r, j, c, m) * (*CPS)(c)) * Pow((*CONC)(m), (*zn.ORD_SAM)(r, j, c, m));
          },
          codes(z.SAM), S, M);
      Ex s6 = SumOver([&](const char* r, int j) { return (*K_SSA)(r, j, c) * Pow((*CPS)(c), (*zn.ORD_SSA)(r, j, c)); },
                      codes(z.SSA), S);
      s.Eq(47, "KX_Eqn77",
           Ex(0.001) * (*RCATSCALAR)(c, "CPSFLOW") -
               (Ex(0.001) / (*POLSCALES)("CPSFLOW")) * ((((((s1 * (*MWS)(c)) * MAX_SITES - s2) - s3) - s4) - s5) - s6));
    }
    if (dead) {
      // Deactivation of the active sites of every type, apportioned to c.
      const auto deactivation = [&](const KX_SetValue& set, auto& k, auto& order, const KX_SetValue& species) {
        return SumOver(
            [&](const char* r, int j, const char* x) {
              return (k(r, j, x) * (*CAS)(j)) * (Pow((*CONC)(x), order(r, j, x)) * (*FRACCVS)(c, j));
            },
            codes(set), S, TextLoop{species});
      };
      Ex s1 = deactivation(z.SDH, *K_SDH, *zn.ORD_SDH, z.h2);
      Ex s2 = deactivation(z.SDP, *K_SDP, *zn.ORD_SDP, z.poi);
      Ex s3 = deactivation(z.SDM, *K_SDM, *zn.ORD_SDM, z.mon);
      Ex s4 = deactivation(z.SDC, *K_SDC, *zn.ORD_SDC, z.cocat);
      Ex s5 = deactivation(z.SDE, *K_SDE, *zn.ORD_SDE, z.don);
      Ex s6 = SumOver([&](const char* r, int j) { return ((*K_SSD)(r, j) * (*CAS)(j)) * (*FRACCVS)(c, j); },
                      codes(z.SSD), S);
      s.Eq(47, "KX_Eqn78",
           Ex(0.001) * (*RCATSCALAR)(c, "CDSFLOW") -
               (Ex(0.001) / (*POLSCALES)("CDSFLOW")) * ((s1 + s2) + ((s3 + s4) + (s5 + s6))));
    }
    if (!vacant) continue;
    for (KX_IntegerSetIter ji(z.sites); ji.Next();) {
      const int j = ji.v();
      s.Eq(47, "KX_Eqn79",
           (*CVS)(c, j) / (*POLSCALES)("CVSFLOW") - (((*CATSITE)(c, j, "CVSFLOW") * (*CONC)(c)) * (*MWS)(c)));
      // Reaction r of species x acting on one of c's site quantities.
      const auto onSite = [&](const KX_SetValue& set, auto& k, auto& order, const KX_SetValue& species, Ex site) {
        return SumOver(
            [&](const char* r, const char* x) { return (k(r, j, x) * site) * Pow((*CONC)(x), order(r, j, x)); },
            codes(set), TextLoop{species});
      };
      const auto activation = [&](const KX_SetValue& set, auto& k, auto& order, const KX_SetValue& species) {
        return SumOver([&](const char* r,
                           const char* x) { return (k(r, j, c, x) * (*CPS)(c)) * Pow((*CONC)(x), order(r, j, c, x)); },
                       codes(set), TextLoop{species});
      };
      const auto transfer = [&](const KX_SetValue& set, auto& k, auto& order, const KX_SetValue& species) {
        return SumOver(
            [&](const char* r, const char* m, const char* x) {
              return (k(r, j, m, x) * (*MU0)(m, j)) * Pow((*CONC)(x), order(r, j, m, x));
            },
            codes(set), M, TextLoop{species});
      };
      const auto reverse = [&](const KX_SetValue& set, auto& k, auto& order, const KX_SetValue& species) {
        return SumOver([&](const char* r, const char* x) { return k(r, j, x) * Pow((*CIS)(c, j), order(r, j, x)); },
                       codes(set), TextLoop{species});
      };
      Ex cvs = (*CVS)(c, j);
      const auto share = [&](Ex sum) { return sum * (*FRACCVS)(c, j); };
      Ex s1 = activation(z.SAC, *K_SAC, *zn.ORD_SAC, z.cocat);
      Ex s2 = activation(z.SAE, *K_SAE, *zn.ORD_SAE, z.don);
      Ex s3 = activation(z.SAH, *K_SAH, *zn.ORD_SAH, z.h2);
      Ex s4 = activation(z.SAM, *K_SAM, *zn.ORD_SAM, z.mon);
      Ex s5 = SumOver([&](const char* r) { return (*K_SSA)(r, j, c) * Pow((*CPS)(c), (*zn.ORD_SSA)(r, j, c)); },
                      codes(z.SSA));
      Ex s6 = onSite(z.CI, *K_CI, *zn.ORD_CI, z.mon, (*CVS)(c, j));
      Ex s7 = transfer(z.CTH, *K_CTH, *zn.ORD_CTH, z.h2);
      Ex s8 = transfer(z.CTE, *K_CTE, *zn.ORD_CTE, z.don);
      Ex s9 = transfer(z.CTC, *K_CTC, *zn.ORD_CTC, z.cocat);
      Ex s10 = transfer(z.CTA, *K_CTA, *zn.ORD_CTA, z.ag);
      Ex s11 = transfer(z.CTS, *K_CTS, *zn.ORD_CTS, z.sol);
      Ex s12 = SumOver([&](const char* r, const char* m) { return (*K_SCT)(r, j, m) * (*MU0)(m, j); }, codes(z.SCT), M);
      Ex s13 = onSite(z.SDH, *K_SDH, *zn.ORD_SDH, z.h2, (*CVS)(c, j));
      Ex s14 = onSite(z.SIH, *K_SIH, *zn.ORD_SIH, z.h2, (*CVS)(c, j));
      Ex s15 = reverse(z.SRH, *K_SRH, *zn.ORD_SRH, z.h2);
      Ex s16 = onSite(z.SDP, *K_SDP, *zn.ORD_SDP, z.poi, (*CVS)(c, j));
      Ex s17 = onSite(z.SIP, *K_SIP, *zn.ORD_SIP, z.poi, (*CVS)(c, j));
      Ex s18 = reverse(z.SRP, *K_SRP, *zn.ORD_SRP, z.poi);
      Ex s19 = onSite(z.SDM, *K_SDM, *zn.ORD_SDM, z.mon, (*CVS)(c, j));
      Ex s20 = onSite(z.SDC, *K_SDC, *zn.ORD_SDC, z.cocat, (*CVS)(c, j));
      Ex s21 = onSite(z.SDE, *K_SDE, *zn.ORD_SDE, z.don, (*CVS)(c, j));
      Ex s22 = SumOver([&](const char* r) { return (*K_SSD)(r, j) * cvs; }, codes(z.SSD));
      // Formed from the potential sites, taken by initiation, returned by
      // the chain transfers (c's share), taken by deactivation and
      // inhibition, returned by reverse inhibition (left to right).
      Ex balance = (s1 + s2) + ((s3 + s4) + s5);
      balance = std::move(balance) - s6 + share(std::move(s7)) +
                ((share(std::move(s8)) + share(std::move(s9))) +
                 ((share(std::move(s10)) + share(std::move(s11))) + share(std::move(s12)))) -
                s13 - s14 + s15 - s16 - s17 + s18 - s19 - s20 - s21 - s22;
      s.Eq(47, "KX_Eqn80",
           Ex(0.001) * (*RCATSITE)(c, j, "CVSFLOW") - (Ex(0.001) / (*POLSCALES)("CVSFLOW")) * std::move(balance));
    }
  }
  // 48: inhibited sites, while their attribute is selected (site type outer).
  if (!Holds(z.catsiteatts, "CISFLOW")) return;
  for (KX_IntegerSetIter ji(z.sites); ji.Next();) {
    const int j = ji.v();
    s.Eq(48, "KX_Eqn81", Ex(1e9) * (*SUMCIS)(j)-Ex(1e9) * SumOver([&](const char* c) { return Ex((*CIS)(c, j)); }, C));
    for (KX_StringSetIter ci(z.cat); ci.Next();) {
      const char* c = ci.v();
      Ex s1 = SumOver(
          [&](const char* r, const char* h) {
            return ((*K_SIH)(r, j, h) * (*CVS)(c, j)) * Pow((*CONC)(h), (*zn.ORD_SIH)(r, j, h));
          },
          codes(z.SIH), H);
      Ex s2 = SumOver(
          [&](const char* r, const char* h) { return (*K_SRH)(r, j, h) * Pow((*CIS)(c, j), (*zn.ORD_SRH)(r, j, h)); },
          codes(z.SRH), H);
      Ex s3 = SumOver(
          [&](const char* r, const char* p) {
            return ((*K_SIP)(r, j, p) * (*CVS)(c, j)) * Pow((*CONC)(p), (*zn.ORD_SIP)(r, j, p));
          },
          codes(z.SIP), P);
      Ex s4 = SumOver(
          [&](const char* r, const char* p) { return (*K_SRP)(r, j, p) * Pow((*CIS)(c, j), (*zn.ORD_SRP)(r, j, p)); },
          codes(z.SRP), P);
      s.Eq(48, "KX_Eqn82",
           Ex(0.001) * (*RCATSITE)(c, j, "CISFLOW") - (Ex(0.001) / (*POLSCALES)("CISFLOW")) * (((s1 - s2) + s3) - s4));
      s.Eq(48, "KX_Eqn83",
           (*CIS)(c, j) / (*POLSCALES)("CISFLOW") - (((*CATSITE)(c, j, "CISFLOW") * (*CONC)(c)) * (*MWS)(c)));
    }
  }
}

// 49-51: the active sites, the rates of the attributes of the other
// segments, and per site type the live-chain moments and the polymer
// attribute rates.
void KX_ZIEGLERNATTA4::ChainMoments(EqnSink& s, const Sets& z) {
  const TextLoop M{z.mon};
  for (KX_IntegerSetIter j(z.sites); j.Next();)
    s.Eq(49, "KX_Eqn84",
         Ex(1e5) * (*CAS)(j.v()) -
             Ex(1e5) * (SumOver([&](const char* m) { return Ex((*MU0)(m, j.v())); }, M) + (*SUMCVS)(j.v())));
  for (KX_StringSetIter g(z.seglist); g.Next();)
    for (KX_IntegerSetIter j(z.sites); j.Next();)
      for (KX_StringSetIter y(z.sitesegatts); y.Next();) s.Eq(50, "KX_Eqn85", +Ex((*RSITESEG)(g.v(), j.v(), y.v())));
  for (KX_IntegerSetIter j(z.sites); j.Next();) SiteAttributes(s, z, j.v());
}

void KX_ZIEGLERNATTA4::SiteAttributes(EqnSink& s, const Sets& z, int j) {
  KX_ZNGLOBAL& zn = z.zn;
  const TextLoop M{z.mon}, CC{z.cocat}, H{z.h2}, P{z.poi}, V{z.sol}, A{z.ag}, E{z.don}, TS{z.tdbseg}, Q{z.polymer},
      G{z.segments};
  const NumberLoop S{z.sites};
  const auto codes = [](const KX_SetValue& set) { return TextLoop{set}; };
  const bool lse = Holds(z.sitesegatts, "LSEFLOW");
  const bool lss = Holds(z.sitesegatts, "LSSFLOW");
  const bool ssf = Holds(z.sitesegatts, "SSFLOW");
  const bool szmom = Holds(z.siteatts, "SZMOM");
  const bool ssmom = Holds(z.siteatts, "SSMOM");
  const bool lssmom = Holds(z.siteatts, "LSSMOM");
  // The polymer's mass concentration (kg/m3).
  const auto massConc = [&](const char* q) { return (*CONC)(q) * (*MWS)(q); };
  // An attribute rate scaled by 0.001 and divided by the attribute's scale.
  const auto rate = [&](KX_VarParam& r, const char* attribute, Ex right) {
    return Ex(0.001) * r - (Ex(0.001) / (*POLSCALES)(attribute)) * std::move(right);
  };
  // Initiation at j with monomer m, transfer to m and propagation with m of
  // the chains of every active segment n.
  const auto initiation = [&](const char* r, const char* m) {
    return ((*K_CI)(r, j, m) * (*SUMCVS)(j)) * Pow((*CONC)(m), (*zn.ORD_CI)(r, j, m));
  };
  const auto transferTo = [&](const char* r, const char* n, const char* m) {
    return ((*K_CTM)(r, j, n, m) * (*MU0)(n, j)) * Pow((*CONC)(m), (*zn.ORD_CTM)(r, j, n, m));
  };
  const auto propagation = [&](const char* r, const char* n, const char* m) {
    return ((*K_CP)(r, j, n, m) * (*MU0)(n, j)) * Pow((*CONC)(m), (*zn.ORD_CP)(r, j, n, m));
  };
  const auto propagationRate = [&](const char* r, const char* n, const char* m) {  // per live chain
    return (*K_CP)(r, j, n, m) * Pow((*CONC)(m), (*zn.ORD_CP)(r, j, n, m));
  };
  // Over every monomer m and active segment n (m outer).
  const auto allInitiation = [&] { return SumOver(initiation, codes(z.CI), M); };
  const auto allTransferTo = [&] {
    return SumOver([&](const char* r, const char* m, const char* n) { return transferTo(r, n, m); }, codes(z.CTM), M,
                   M);
  };
  // Terminal-double-bond propagation at j, weighted by w(m).
  const auto tdbPropagation = [&](auto weight) {
    return SumOver([&](const char* r, const char* m, const char* x) { return (*K_TDB)(r, j, m, x) * weight(m); },
                   codes(z.TDB), M, TS);
  };
  const auto siteSum = [&](const char* attribute) {
    return SumOver([&](int t) { return Ex((*POLSITE)(t, attribute)); }, S);
  };
  const auto segmentSum = [&](const char* attribute, int site) {
    return SumOver([&](const char* g) { return Ex((*POLSITESEG)(g, site, attribute)); }, G);
  };
  const auto allSegmentsSum = [&](const char* attribute) {
    return SumOver([&](const char* g, int t) { return Ex((*POLSITESEG)(g, t, attribute)); }, G, S);
  };

  // 1: per monomer (active segment m): ALPHA, MU0 and "LSEFLOW", MU1 and
  // "LSSFLOW", "SSFLOW" of m's segment.
  for (KX_StringSetIter mi(z.mon); mi.Next();) {
    const char* m = mi.v();
    // The frequency at which a chain ending in m stops growing: the site
    // deactivations and the chain transfers of such a chain (1/h).
    const auto deact = [&](const KX_SetValue& set, auto& k, auto& ord, const TextLoop& species) {
      return SumOver([&](const char* r, const char* x) { return k(r, j, x) * Pow((*CONC)(x), ord(r, j, x)); },
                     codes(set), species);
    };
    const auto transfer = [&](const KX_SetValue& set, auto& k, auto& ord, const TextLoop& species) {
      return SumOver([&](const char* r, const char* x) { return k(r, j, m, x) * Pow((*CONC)(x), ord(r, j, m, x)); },
                     codes(set), species);
    };
    {
      Ex s1 = deact(z.SDC, *K_SDC, *zn.ORD_SDC, CC);
      Ex s2 = deact(z.SDE, *K_SDE, *zn.ORD_SDE, E);
      Ex s3 = deact(z.SDH, *K_SDH, *zn.ORD_SDH, H);
      Ex s4 = deact(z.SDP, *K_SDP, *zn.ORD_SDP, P);
      Ex s5 = deact(z.SDM, *K_SDM, *zn.ORD_SDM, M);
      Ex s6 = SumOver([&](const char* r) { return Ex((*K_SSD)(r, j)); }, codes(z.SSD));
      Ex s7 = transfer(z.CTH, *K_CTH, *zn.ORD_CTH, H);
      Ex s8 = transfer(z.CTC, *K_CTC, *zn.ORD_CTC, CC);
      Ex s9 = transfer(z.CTS, *K_CTS, *zn.ORD_CTS, V);
      Ex s10 = transfer(z.CTA, *K_CTA, *zn.ORD_CTA, A);
      Ex s11 = transfer(z.CTE, *K_CTE, *zn.ORD_CTE, E);
      Ex s12 = transfer(z.CTM, *K_CTM, *zn.ORD_CTM, M);
      Ex s13 = SumOver([&](const char* r) { return Ex((*K_SCT)(r, j, m)); }, codes(z.SCT));
      s.Eq(51, "KX_Eqn86",
           Ex(0.001) * (*ALPHA)(m, j) -
               Ex(0.001) * ((s1 + s2) + ((s3 + s4) + ((s5 + s6) + ((s7 + s8) + ((s9 + s10) + ((s11 + s12) + s13)))))));
    }
    const char* segment = z.Segment(s, m);
    const bool isSegment = Holds(z.segments, segment);
    // Chains ending in m: made by initiation with m, transfer to m and
    // propagation with m (kmol/m3/h).
    const auto made = [&] {
      Ex s1 = SumOver([&](const char* r) { return initiation(r, m); }, codes(z.CI));
      Ex s2 = SumOver([&](const char* r, const char* n) { return transferTo(r, n, m); }, codes(z.CTM), M);
      Ex s3 = SumOver([&](const char* r, const char* n) { return propagation(r, n, m); }, codes(z.CP), M);
      return (s1 + s2) + s3;
    };
    if (lse && isSegment) {
      for (KX_StringSetIter q(z.polymer); q.Next();)
        s.Eq(51, "KX_Eqn87",
             (*MU0)(m, j) / (*POLSCALES)("LSEFLOW") -
                 (((*POLSITESEG)(segment, j, "LSEFLOW") * (*CONC)(q.v())) * (*MWS)(q.v())));
      Ex s4 = SumOver([&](const char* r, const char* n) { return propagation(r, m, n); }, codes(z.CP), M);
      s.Eq(51, "KX_Eqn88",
           rate((*RSITESEG)(segment, j, "LSEFLOW"), "LSEFLOW", (made() - s4) - ((*ALPHA)(m, j) * (*MU0)(m, j))));
    }
    if (lss && isSegment) {
      for (KX_StringSetIter q(z.polymer); q.Next();)
        s.Eq(51, "KX_Eqn89",
             (*MU1)(m, j) / (*POLSCALES)("LSSFLOW") -
                 (((*POLSITESEG)(segment, j, "LSSFLOW") * (*CONC)(q.v())) * (*MWS)(q.v())));
      if (ssf)
        for (KX_StringSetIter q(z.polymer); q.Next();) {
          Ex s4 = SumOver([&](const char* n) { return ((*ALPHA)(n, j) * (*FEG)(n, j)) * (*MU1)(m, j); }, M);
          Ex s5 = tdbPropagation([&](const char* n) { return Ex((*MU0)(n, j)); });
          Ex s6 = SumOver([&](int t) { return Ex((*POLSITESEG)(segment, t, "SSFLOW")); }, S);
          s.Eq(51, "KX_Eqn90",
               rate((*RSITESEG)(segment, j, "LSSFLOW"), "LSSFLOW",
                    (made() - s4) + ((s5 * FTDBS) * ((s6 * (*POLSCALES)("SSFLOW")) * massConc(q.v())))));
        }
    }
    if (ssf && isSegment) s.Eq(51, "KX_Eqn91", rate((*RSITESEG)(segment, j, "SSFLOW"), "SSFLOW", made()));
  }
  // 2: each active segment's share of the live chains.
  for (KX_StringSetIter m(z.mon); m.Next();)
    s.Eq(51, "KX_Eqn92",
         (*FEG)(m.v(), j) -
             (*MU0)(m.v(), j) / (Ex(1e-12) + SumOver([&](const char* n) { return Ex((*MU0)(n, j)); }, M)));
  // Propagation of chains of active segment n with m, weighted by the
  // segments of every monomer k in the live chains and n's share, times f.
  const auto propagationMoments = [&](int factor) {
    return SumOver(
        [&](const char* r, const char* m, const char* n, const char* k) {
          return Ex(factor) *
                 (((*K_CP)(r, j, n, m) * (*MU1)(k, j)) * ((*FEG)(n, j) * Pow((*CONC)(m), (*zn.ORD_CP)(r, j, n, m))));
        },
        codes(z.CP), M, M, M);
  };
  // 3: "LSSMOM", the live chains' segment moment.
  if (Holds(z.siteatts, "LSSMOM") && ssmom && ssf && z.monomerSegments)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = SumOver(
          [&](const char* r, const char* m, const char* n) {
            return propagationRate(r, n, m) * ((*MU0)(n, j) + Ex(2) * ((*MU1)(m, j) * (*FEG)(n, j)));
          },
          codes(z.CP), M, M);
      // Every ordered pair of different monomers m, k.
      RunBuilder pairs(OpSigma);
      for (KX_StringSetIter r(z.CP); r.Next();)
        for (KX_StringSetIter m(z.mon); m.Next();)
          for (KX_StringSetIter n(z.mon); n.Next();) {
            RQValue others = KX_StrSetValue(z.mon);
            others -= m.v();
            for (KX_StringSetIter k(others); k.Next();)
              pairs.Add(propagationRate(r.v(), n.v(), m.v()) * ((*MU1)(k.v(), j) * (*FEG)(n.v(), j)) +
                        propagationRate(r.v(), n.v(), k.v()) * ((*MU1)(m.v(), j) * (*FEG)(n.v(), j)));
          }
      Ex s4 = pairs.Close();
      Ex s5 = SumOver([&](const char* m) { return (*ALPHA)(m, j) * (*FEG)(m, j); }, M);
      Ex s6 = SumOver(
          [&](const char* r, const char* m, const char* x, const char* q2) {
            Ex s7 = siteSum("SSMOM");
            Ex s8 = SumOver([&](const char* n) { return Ex((*MU1)(n, j)); }, M);
            Ex s9 =
                SumOver([&](const char* n, int t) { return Ex((*POLSITESEG)(z.Segment(s, n), t, "SSFLOW")); }, M, S);
            return ((*K_TDB)(r, j, m, x) * FTDBS) *
                   (massConc(q2) * ((((*MU0)(m, j) * s7) * (*POLSCALES)("SSMOM")) +
                                    Ex(2) * ((s8 * (*FEG)(m, j)) * (s9 * (*POLSCALES)("SSFLOW")))));
          },
          codes(z.TDB), M, TS, Q);
      s.Eq(51, "KX_Eqn93",
           rate((*RSITE)(j, "LSSMOM"), "LSSMOM",
                (((allInitiation() + allTransferTo()) + (s3 + s4)) -
                 ((s5 * (*POLSITE)(j, "LSSMOM")) * (((*POLSCALES)("LSSMOM") * (*CONC)(q)) * (*MWS)(q)))) +
                    s6));
    }
  // 4: "SZMOM" (chains) and "SSMOM" (segments) of the polymer.
  if (szmom)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = tdbPropagation([&](const char* m) { return Ex((*MU0)(m, j)); });
      s.Eq(51, "KX_Eqn94",
           rate((*RSITE)(j, "SZMOM"), "SZMOM",
                (allInitiation() + allTransferTo()) +
                    ((s3 * FTDBS) * ((siteSum("SZMOM") * (*POLSCALES)("SZMOM")) * massConc(q)))));
    }
  const auto allPropagation = [&] {
    return SumOver([&](const char* r, const char* m, const char* n) { return propagation(r, n, m); }, codes(z.CP), M,
                   M);
  };
  if (ssmom && lss && ssf)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s5 = tdbPropagation([&](const char* m) { return Ex((*FEG)(m, j)); });
      s.Eq(51, "KX_Eqn95",
           rate((*RSITE)(j, "SSMOM"), "SSMOM",
                (allInitiation() + allTransferTo()) +
                    ((allPropagation() + propagationMoments(2)) +
                     Ex(2) * ((s5 * FTDBS) *
                              ((segmentSum("LSSFLOW", j) * allSegmentsSum("SSFLOW")) *
                               (((*POLSCALES)("LSSFLOW") * (*POLSCALES)("SSFLOW")) * (massConc(q) * massConc(q))))))));
    }
  // 5: "STMOM", the polymer's second segment moment.
  if (Holds(z.siteatts, "STMOM") && lssmom && ssmom && lss && ssf)
    for (KX_StringSetIter qi(z.polymer); qi.Next();) {
      const char* q = qi.v();
      Ex s3 = SumOver(
          [&](const char* r, const char* m, const char* n, const char* q2) {
            return propagationRate(r, n, m) *
                   ((*MU0)(n, j) +
                    Ex(3) * (((*POLSITE)(j, "LSSMOM") * (*POLSCALES)("LSSMOM")) * (massConc(q2) * (*FEG)(n, j))));
          },
          codes(z.CP), M, M, Q);
      Ex s5 = tdbPropagation([&](const char* m) { return Ex((*FEG)(m, j)); });
      Ex live = (segmentSum("LSSFLOW", j) * siteSum("SSMOM")) *
                (((*POLSCALES)("LSSFLOW") * (*POLSCALES)("SSMOM")) * (massConc(q) * massConc(q)));
      Ex dead = ((*POLSITE)(j, "LSSMOM") * (*POLSCALES)("LSSMOM")) *
                (massConc(q) * ((allSegmentsSum("SSFLOW") * (*POLSCALES)("SSFLOW")) * massConc(q)));
      s.Eq(51, "KX_Eqn96",
           rate((*RSITE)(j, "STMOM"), "STMOM",
                (allInitiation() + allTransferTo()) +
                    ((s3 + propagationMoments(3)) + Ex(3) * ((s5 * FTDBS) * (std::move(live) + std::move(dead))))));
    }
  // 6: "SATFLOW", the atactic propagation.
  if (Holds(z.siteatts, "SATFLOW"))
    s.Eq(51, "KX_Eqn97",
         rate((*RSITE)(j, "SATFLOW"), "SATFLOW",
              SumOver(
                  [&](const char* r, const char* m, const char* n) {
                    return ((*K_ATA)(r, j, m, n) * (*MU0)(m, j)) * Pow((*CONC)(n), (*zn.ORD_ATA)(r, j, m, n));
                  },
                  codes(z.ATA), M, M)));
  // 7: TAU, the chain-ending rate over the propagation rate.
  if (s.Is(*DISTRIBUTION, "On")) {
    const auto ending = [&](const KX_SetValue& set, auto& k, auto& ord, const TextLoop& species) {
      return SumOver([&](const char* r, const char* m,
                         const char* x) { return (k(r, j, m, x) * (*MU0)(m, j)) * Pow((*CONC)(x), ord(r, j, m, x)); },
                     codes(set), M, species);
    };
    const auto dying = [&](const KX_SetValue& set, auto& k, auto& ord, const TextLoop& species) {
      return SumOver([&](const char* r, const char* x,
                         const char* m) { return (k(r, j, x) * (*MU0)(m, j)) * Pow((*CONC)(x), ord(r, j, x)); },
                     codes(set), species, M);
    };
    Ex s1 = allPropagation();
    Ex s2 = ending(z.CTH, *K_CTH, *zn.ORD_CTH, H);
    Ex s3 = ending(z.CTC, *K_CTC, *zn.ORD_CTC, CC);
    Ex s4 = ending(z.CTS, *K_CTS, *zn.ORD_CTS, V);
    Ex s5 = ending(z.CTA, *K_CTA, *zn.ORD_CTA, A);
    Ex s6 = ending(z.CTE, *K_CTE, *zn.ORD_CTE, E);
    Ex s7 = SumOver([&](const char* r, const char* m) { return (*K_SCT)(r, j, m) * (*MU0)(m, j); }, codes(z.SCT), M);
    Ex s8 = allTransferTo();
    Ex s9 = dying(z.SDC, *K_SDC, *zn.ORD_SDC, CC);
    Ex s10 = dying(z.SDE, *K_SDE, *zn.ORD_SDE, E);
    Ex s11 = dying(z.SDH, *K_SDH, *zn.ORD_SDH, H);
    Ex s12 = dying(z.SDP, *K_SDP, *zn.ORD_SDP, P);
    Ex s13 = SumOver([&](const char* r, const char* m) { return (*K_SSD)(r, j) * (*MU0)(m, j); }, codes(z.SSD), M);
    Ex s14 = SumOver(
        [&](const char* r, const char* m, const char* n) {
          return ((*K_SDM)(r, j, m) * (*MU0)(n, j)) * Pow((*CONC)(m), (*zn.ORD_SDM)(r, j, m));
        },
        codes(z.SDM), M, M);
    s.Eq(51, "KX_Eqn98",
         Ex(1e4) * (*TAU)(j) -
             (Ex(1e4) / (Ex(1e-10) + s1)) *
                 ((s2 + s3) + ((s4 + s5) + ((s6 + s7) + ((s8 + s9) + ((s10 + s11) + ((s12 + s13) + s14)))))));
  }
  // 8: "SLCB", the long-chain branches made by terminal-double-bond propagation.
  if (Holds(z.siteatts, "SLCB")) {
    if (!z.tdb)
      s.Eq(51, "KX_Eqn100", +Ex((*RSITE)(j, "SLCB")));
    else if (ssf && z.tdbSegments)
      s.Eq(51, "KX_Eqn99", rate((*RSITE)(j, "SLCB"), "SLCB", TdbConsumption(s, z, j)));
  }
}

// The terminal-double-bond propagation at site j: live chains of every
// active segment m with the terminal-double-bond segments x of every
// polymer q, to the reaction's order.
Ex KX_ZIEGLERNATTA4::TdbConsumption(EqnSink&, const Sets& z, int j) {
  KX_ZNGLOBAL& zn = z.zn;
  return SumOver(
      [&](const char* r, const char* m, const char* x, const char* q) {
        return ((*K_TDB)(r, j, m, x) * (*MU0)(m, j)) *
               Pow((((*POLSITESEG)(x, j, "SSFLOW") * (*POLSCALES)("SSFLOW")) * ((*CONC)(q) * (*MWS)(q))),
                   (*zn.ORD_TDB)(r, j, m, x));
      },
      TextLoop{z.TDB}, TextLoop{z.mon}, TextLoop{z.tdbseg}, TextLoop{z.polymer});
}

// 52: while the scheme has a terminal-double-bond segment and its
// propagation is in use: FTDBS and the rates of that segment's attributes.
void KX_ZIEGLERNATTA4::TerminalDoubleBonds(EqnSink& s, const Sets& z) {
  if (!z.tdb || !z.tdbSegments) return;
  KX_ZNGLOBAL& zn = z.zn;
  const TextLoop M{z.mon}, CC{z.cocat}, H{z.h2}, V{z.sol}, A{z.ag}, E{z.don}, TS{z.tdbseg};
  const NumberLoop S{z.sites};
  const bool ssf = Holds(z.sitesegatts, "SSFLOW");
  if (ssf && Holds(z.siteatts, "SZMOM"))
    s.Eq(52, "KX_Eqn101",
         FTDBS - ((SumOver([&](const char* x, int j) { return Ex((*POLSITESEG)(x, j, "SSFLOW")); }, TS, S) *
                   (*POLSCALES)("SSFLOW")) /
                  (SumOver([&](int j) { return Ex((*POLSITE)(j, "SZMOM")); }, S) * (*POLSCALES)("SZMOM"))));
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
    // The share of each chain transfer that leaves a terminal double bond.
    const auto leaving = [&](const KX_SetValue& set, auto& fraction, auto& k, auto& ord, const TextLoop& species) {
      return SumOver(
          [&](const char* r, const char* m, const char* x) {
            return (fraction(r, j, m, x) * k(r, j, m, x)) * ((*MU0)(m, j) * Pow((*CONC)(x), ord(r, j, m, x)));
          },
          TextLoop{set}, M, species);
    };
    for (KX_StringSetIter x(z.tdbseg); x.Next();) {
      Ex s1 = leaving(z.CTH, *zn.TDBF_CTH, *K_CTH, *zn.ORD_CTH, H);
      Ex s2 = leaving(z.CTC, *zn.TDBF_CTC, *K_CTC, *zn.ORD_CTC, CC);
      Ex s3 = leaving(z.CTS, *zn.TDBF_CTS, *K_CTS, *zn.ORD_CTS, V);
      Ex s4 = leaving(z.CTA, *zn.TDBF_CTA, *K_CTA, *zn.ORD_CTA, A);
      Ex s5 = leaving(z.CTE, *zn.TDBF_CTE, *K_CTE, *zn.ORD_CTE, E);
      Ex s6 = SumOver(
          [&](const char* r, const char* m) { return ((*zn.TDBF_SCT)(r, j, m) * (*K_SCT)(r, j, m)) * (*MU0)(m, j); },
          TextLoop{z.SCT}, M);
      Ex s7 = leaving(z.CTM, *zn.TDBF_CTM, *K_CTM, *zn.ORD_CTM, M);
      s.Eq(52, "KX_Eqn103",
           Ex(0.001) * (*RSITESEG)(x.v(), j, "SSFLOW") -
               (Ex(0.001) / (*POLSCALES)("SSFLOW")) *
                   (((s1 + s2) + ((s3 + s4) + ((s5 + s6) + s7))) - TdbConsumption(s, z, j)));
    }
  }
}
