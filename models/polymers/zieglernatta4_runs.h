// The sets the Ziegler-Natta kinetics' equations walk, and the sums (runs)
// of those equations, each built by one member of ZnRuns. The equations send
// what ZnRuns builds; each numeric function evaluates the same build from the
// current values (zieglernatta4_sums.cpp), so that a sum and its numeric
// function cannot differ.
#pragma once
#include <tuple>

#include "models/polymers/zieglernatta4.h"

namespace kx {

inline bool Holds(const KX_SetValue& set, const char* text) { return (text <= set) != 0; }
inline bool Empty(const KX_SetValue& set) { return set.SetSize() == 0; }

// One sum run of the tree: the term once for every tuple of the loops
// (TextLoop, NumberLoop), the first loop outermost.
template <class Term, class... Loops>
Ex SumOver(Term term, const Loops&... loops) {
  RunBuilder run(OpSigma);
  auto add = [&](auto... index) { run.Add(term(index...)); };
  EachTuple(add, std::tuple<>(), loops...);
  return run.Close();
}

// The model's sites that the scheme also has: the scheme gives its rate
// parameters and orders over its own sites, so a term that reads them at a
// site of the model beyond them has no parameter to read.
inline KX_SetValue SchemeSites(EqnSink& s, KX_INTEGERSET& model, KX_INTEGERSET& scheme) {
  RQValue both = KX_SetValue(s.val(model));
  both *= s.val(scheme);
  return KX_SetValue(both);
}

// The sets the equations walk, read once per call (v while announcing, fv
// while sending), and the attribute selections they test.
struct ZnSets {
  ZnSets(EqnSink& s, KX_ZIEGLERNATTA4& m)
      : zn(*m.ZN),
        components(s.val(static_cast<KX_STRINGSET&>(*m.ComponentList))),
        sites(s.val(m.SITES)),
        schemeSites(SchemeSites(s, m.SITES, zn.SITES)),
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
  // sites: the model's own, which the site loops walk; schemeSites: those
  // of them the scheme also has.
  KX_SetValue components, sites, schemeSites, polymer, segments, seglist, siteatts, sitesegatts, catatts, catsiteatts;
  KX_SetValue cat, cocat, precat, mon, h2, poi, sol, ag, don, byp, tdbseg;
#define KX_ZN4_CODE_SET(x, Parameters, Code, ...) KX_SetValue Code{static_cast<unsigned short>(8)};
  KX_ZN_REACTIONS(KX_ZN4_CODE_SET, ~)
#undef KX_ZN4_CODE_SET
  bool monomerSegments = true;
  bool tdbSegments = true;
  bool tdb = false;  // a terminal-double-bond segment, and its propagation in use
  bool InScheme(int j) const { return (j <= schemeSites) != 0; }
};

// The reaction type of code Code in the arguments of a builder of the sums
// `run`: its code set, its rate constant, its order.
#define KX_ZN4_TYPE(Code) run.z.Code, *run.m.K_##Code, *run.z.zn.ORD_##Code
// The same with the fraction of its transfers that leaves a terminal double bond.
#define KX_ZN4_LEAVING(Code) run.z.Code, *run.z.zn.TDBF_##Code, *run.m.K_##Code, *run.z.zn.ORD_##Code

// The sums of the equations. Loop names: r a reaction code, j (t) a site, c
// a catalyst, x the species of a reaction, m, n, k monomers, q a polymer.
// "At j" means the site is fixed by the loops around the sum.
struct ZnRuns {
  ZnRuns(KX_ZIEGLERNATTA4& model, const ZnSets& sets, EqnSink& sink) : m(model), z(sets), s(sink) {}

  TextLoop Codes(const KX_SetValue& set) const { return TextLoop{set}; }
  // The model's sites, for the sums whose terms read the model's members
  // alone, and the scheme's, for those that read its parameters (orders,
  // fractions) at the site.
  NumberLoop Sites() const { return NumberLoop{z.sites}; }
  NumberLoop SchemeSites() const { return NumberLoop{z.schemeSites}; }
  // A term at site j that reads the scheme's parameters: whether the scheme
  // has the site. When it has not, the equation being built is marked
  // (Send leaves it out) and the term reads nothing.
  bool Reads(int j) const {
    if (z.InScheme(j)) return true;
    outside = true;
    return false;
  }
  // Sends the equation just built unless a term of it read the scheme at a
  // site the scheme does not have.
  void Send(int g, const char* label, Ex e) const {
    if (!outside) s.Eq(g, label, std::move(e));
    outside = false;
  }
  TextLoop Monomers() const { return TextLoop{z.mon}; }

  // ---------------------------------------------- component rates (32-41)
  // Activation of pre-catalyst pc to catalyst c.
  Ex Activation(const char* r, const char* pc, const char* c) const {
    return (*m.K_ACC)(r, pc, c) * Pow((*m.CONC)(pc), (*z.zn.ORD_ACC)(r, pc, c));
  }
  // Poisoning of cocatalyst cc by p.
  Ex Poisoning(const char* r, const char* cc, const char* p) const {
    return ((*m.K_CCP)(r, cc, p) * (*m.CONC)(p)) * (*m.CONC)(cc);
  }
  // Pre-catalyst pc activated to every catalyst; catalyst c activated from
  // every pre-catalyst.
  Ex ActivationOf(const char* pc) const {
    return SumOver([&](const char* r, const char* c) { return Activation(r, pc, c); }, Codes(z.ACC), TextLoop{z.cat});
  }
  Ex ActivationTo(const char* c) const {
    return SumOver([&](const char* r, const char* pc) { return Activation(r, pc, c); }, Codes(z.ACC),
                   TextLoop{z.precat});
  }
  // Species x released by the reverse inhibition of the inhibited sites.
  template <class K, class O>
  Ex Reverse(const KX_SetValue& codes, K& k, O& ord, const char* x) const {
    return SumOver([&](const char* r, int j) { return k(r, j, x) * Pow((*m.SUMCIS)(j), ord(r, j, x)); }, Codes(codes),
                   SchemeSites());
  }
  // Species x consumed by the activation of every catalyst's potential sites.
  template <class K, class O>
  Ex ByCatalyst(const KX_SetValue& codes, K& k, O& ord, const char* x) const {
    return SumOver([&](const char* r, int j,
                       const char* c) { return (k(r, j, c, x) * (*m.CPS)(c)) * Pow((*m.CONC)(x), ord(r, j, c, x)); },
                   Codes(codes), SchemeSites(), TextLoop{z.cat});
  }
  // Species x consumed by transfer of the live chains of every monomer.
  template <class K, class O>
  Ex ByChains(const KX_SetValue& codes, K& k, O& ord, const char* x) const {
    return SumOver([&](const char* r, int j,
                       const char* n) { return (k(r, j, n, x) * (*m.MU0)(n, j)) * Pow((*m.CONC)(x), ord(r, j, n, x)); },
                   Codes(codes), SchemeSites(), Monomers());
  }
  // Species x consumed at the sites counted by sites(j) (CAS or SUMCVS).
  template <class K, class O, class F>
  Ex BySite(const KX_SetValue& codes, K& k, O& ord, F& sites, const char* x) const {
    return SumOver([&](const char* r, int j) { return (k(r, j, x) * sites(j)) * Pow((*m.CONC)(x), ord(r, j, x)); },
                   Codes(codes), SchemeSites());
  }
  Ex PoisoningOf(const char* cc) const {
    return SumOver([&](const char* r, const char* p) { return Poisoning(r, cc, p); }, Codes(z.CCP), TextLoop{z.poi});
  }
  Ex PoisoningBy(const char* p) const {
    return SumOver([&](const char* r, const char* cc) { return Poisoning(r, cc, p); }, Codes(z.CCP), TextLoop{z.cocat});
  }
  Ex Poisonings() const {
    return SumOver([&](const char* r, const char* cc, const char* p) { return Poisoning(r, cc, p); }, Codes(z.CCP),
                   TextLoop{z.cocat}, TextLoop{z.poi});
  }

  // ------------------------------------ site totals and catalysts (42-48)
  Ex VacantSites(int j) const {
    return SumOver([&](const char* c) { return Ex((*m.CVS)(c, j)); }, TextLoop{z.cat});
  }
  Ex InhibitedSites(int j) const {
    return SumOver([&](const char* c) { return Ex((*m.CIS)(c, j)); }, TextLoop{z.cat});
  }
  Ex MonomerMass() const {
    return SumOver([&](const char* n) { return (*m.MWS)(n) * (*m.RATES)(n); }, Monomers());
  }
  // The mass rate of the components of one role (kg/h).
  Ex RoleMass(const KX_SetValue& role) const {
    return SumOver([&](const char* i) { return (*m.RATES)(i) * (*m.MWS)(i); }, TextLoop{role});
  }
  // Catalyst c's potential sites activated by the species x of every site.
  template <class K, class O>
  Ex Activating(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, const char* c) const {
    return SumOver([&](const char* r, int j,
                       const char* x) { return (k(r, j, c, x) * (*m.CPS)(c)) * Pow((*m.CONC)(x), ord(r, j, c, x)); },
                   Codes(codes), SchemeSites(), TextLoop{species});
  }
  Ex SpontaneousActivation(const char* c) const {
    return SumOver(
        [&](const char* r, int j) { return (*m.K_SSA)(r, j, c) * Pow((*m.CPS)(c), (*z.zn.ORD_SSA)(r, j, c)); },
        Codes(z.SSA), SchemeSites());
  }
  // Deactivation of the active sites of every type, apportioned to c.
  template <class K, class O>
  Ex Deactivating(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, const char* c) const {
    return SumOver(
        [&](const char* r, int j, const char* x) {
          return (k(r, j, x) * (*m.CAS)(j)) * (Pow((*m.CONC)(x), ord(r, j, x)) * (*m.FRACCVS)(c, j));
        },
        Codes(codes), SchemeSites(), TextLoop{species});
  }
  Ex SpontaneousDeactivating(const char* c) const {
    return SumOver([&](const char* r, int j) { return ((*m.K_SSD)(r, j) * (*m.CAS)(j)) * (*m.FRACCVS)(c, j); },
                   Codes(z.SSD), Sites());
  }
  // At j: c's potential sites activated by species x.
  template <class K, class O>
  Ex ActivatingAt(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, const char* c, int j) const {
    return SumOver(
        [&](const char* r, const char* x) {
          return !Reads(j) ? Ex(0.0) : (k(r, j, c, x) * (*m.CPS)(c)) * Pow((*m.CONC)(x), ord(r, j, c, x));
        },
        Codes(codes), TextLoop{species});
  }
  Ex SpontaneousActivationAt(const char* c, int j) const {
    return SumOver(
        [&](const char* r) {
          return !Reads(j) ? Ex(0.0) : (*m.K_SSA)(r, j, c) * Pow((*m.CPS)(c), (*z.zn.ORD_SSA)(r, j, c));
        },
        Codes(z.SSA));
  }
  // At j: reaction r of species x acting on c's vacant sites.
  template <class K, class O>
  Ex OnVacant(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, const char* c, int j) const {
    return SumOver(
        [&](const char* r, const char* x) {
          return !Reads(j) ? Ex(0.0) : (k(r, j, x) * (*m.CVS)(c, j)) * Pow((*m.CONC)(x), ord(r, j, x));
        },
        Codes(codes), TextLoop{species});
  }
  // At j: c's inhibited sites reverting (species x released).
  template <class K, class O>
  Ex Reverting(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, const char* c, int j) const {
    return SumOver([&](const char* r,
                       const char* x) { return !Reads(j) ? Ex(0.0) : k(r, j, x) * Pow((*m.CIS)(c, j), ord(r, j, x)); },
                   Codes(codes), TextLoop{species});
  }
  // At j: the live chains of every monomer transferring to species x.
  template <class K, class O>
  Ex Transfer(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, int j) const {
    return SumOver(
        [&](const char* r, const char* n, const char* x) {
          return !Reads(j) ? Ex(0.0) : (k(r, j, n, x) * (*m.MU0)(n, j)) * Pow((*m.CONC)(x), ord(r, j, n, x));
        },
        Codes(codes), Monomers(), TextLoop{species});
  }
  Ex SpontaneousTransfer(int j) const {
    return SumOver([&](const char* r, const char* n) { return (*m.K_SCT)(r, j, n) * (*m.MU0)(n, j); }, Codes(z.SCT),
                   Monomers());
  }
  Ex SpontaneousDeactivationOf(const char* c, int j) const {
    return SumOver([&](const char* r) { return (*m.K_SSD)(r, j) * Ex((*m.CVS)(c, j)); }, Codes(z.SSD));
  }

  // ------------------------------------------- chains at site j (49-51)
  Ex LiveChains(int j) const {
    return SumOver([&](const char* n) { return Ex((*m.MU0)(n, j)); }, Monomers());
  }
  // Chains of monomer n: initiated with m, transferring to m, propagating with m.
  Ex Initiation(const char* r, int j, const char* n) const {
    if (!Reads(j)) return Ex(0.0);
    return ((*m.K_CI)(r, j, n) * (*m.SUMCVS)(j)) * Pow((*m.CONC)(n), (*z.zn.ORD_CI)(r, j, n));
  }
  Ex TransferTo(const char* r, int j, const char* n, const char* k) const {
    if (!Reads(j)) return Ex(0.0);
    return ((*m.K_CTM)(r, j, n, k) * (*m.MU0)(n, j)) * Pow((*m.CONC)(k), (*z.zn.ORD_CTM)(r, j, n, k));
  }
  Ex Propagation(const char* r, int j, const char* n, const char* k) const {
    if (!Reads(j)) return Ex(0.0);
    return ((*m.K_CP)(r, j, n, k) * (*m.MU0)(n, j)) * Pow((*m.CONC)(k), (*z.zn.ORD_CP)(r, j, n, k));
  }
  Ex PropagationRate(const char* r, int j, const char* n, const char* k) const {  // per live chain
    if (!Reads(j)) return Ex(0.0);
    return (*m.K_CP)(r, j, n, k) * Pow((*m.CONC)(k), (*z.zn.ORD_CP)(r, j, n, k));
  }
  // At j: a chain ending in m stops growing by deactivation of its site ...
  template <class K, class O>
  Ex Stopping(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, int j) const {
    return SumOver([&](const char* r,
                       const char* x) { return !Reads(j) ? Ex(0.0) : k(r, j, x) * Pow((*m.CONC)(x), ord(r, j, x)); },
                   Codes(codes), TextLoop{species});
  }
  // ... and by its transfer to species x.
  template <class K, class O>
  Ex TransferringFrom(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, int j, const char* n) const {
    return SumOver(
        [&](const char* r, const char* x) {
          return !Reads(j) ? Ex(0.0) : k(r, j, n, x) * Pow((*m.CONC)(x), ord(r, j, n, x));
        },
        Codes(codes), TextLoop{species});
  }
  Ex SpontaneousStopping(int j) const {
    return SumOver([&](const char* r) { return Ex((*m.K_SSD)(r, j)); }, Codes(z.SSD));
  }
  Ex SpontaneousTransferFrom(int j, const char* n) const {
    return SumOver([&](const char* r) { return Ex((*m.K_SCT)(r, j, n)); }, Codes(z.SCT));
  }
  // Chains ending in n made by initiation with n, transfer to n and
  // propagation with n (kmol/m3/h), and those of n propagating.
  Ex InitiatedWith(int j, const char* n) const {
    return SumOver([&](const char* r) { return Initiation(r, j, n); }, Codes(z.CI));
  }
  Ex TransferredTo(int j, const char* n) const {
    return SumOver([&](const char* r, const char* i) { return TransferTo(r, j, i, n); }, Codes(z.CTM), Monomers());
  }
  Ex PropagatedWith(int j, const char* n) const {
    return SumOver([&](const char* r, const char* i) { return Propagation(r, j, i, n); }, Codes(z.CP), Monomers());
  }
  Ex PropagatingFrom(int j, const char* n) const {
    return SumOver([&](const char* r, const char* k) { return Propagation(r, j, n, k); }, Codes(z.CP), Monomers());
  }
  // The segment moment that the growth stop takes from the chains of n.
  Ex GrowthStop(int j, const char* n) const {
    return SumOver([&](const char* i) { return ((*m.ALPHA)(i, j) * (*m.FEG)(i, j)) * (*m.MU1)(n, j); }, Monomers());
  }
  Ex SegmentFlowOverSites(const char* segment) const {
    return SumOver([&](int t) { return Ex((*m.POLSITESEG)(segment, t, "SSFLOW")); }, Sites());
  }
  // Over every monomer m and active segment n (m outer).
  Ex AllInitiation(int j) const {
    return SumOver([&](const char* r, const char* n) { return Initiation(r, j, n); }, Codes(z.CI), Monomers());
  }
  Ex AllTransferTo(int j) const {
    return SumOver([&](const char* r, const char* k, const char* n) { return TransferTo(r, j, n, k); }, Codes(z.CTM),
                   Monomers(), Monomers());
  }
  Ex AllPropagation(int j) const {
    return SumOver([&](const char* r, const char* k, const char* n) { return Propagation(r, j, n, k); }, Codes(z.CP),
                   Monomers(), Monomers());
  }
  // Terminal-double-bond propagation at j, weighted by weight(m, j) (MU0 or FEG).
  template <class W>
  Ex TdbPropagation(int j, W& weight) const {
    return SumOver([&](const char* r, const char* n, const char* x) { return (*m.K_TDB)(r, j, n, x) * weight(n, j); },
                   Codes(z.TDB), Monomers(), TextLoop{z.tdbseg});
  }
  Ex SiteSum(const char* attribute) const {
    return SumOver([&](int t) { return Ex((*m.POLSITE)(t, attribute)); }, Sites());
  }
  Ex SegmentSum(const char* attribute, int j) const {
    return SumOver([&](const char* g) { return Ex((*m.POLSITESEG)(g, j, attribute)); }, TextLoop{z.segments});
  }
  Ex AllSegmentsSum(const char* attribute) const {
    return SumOver([&](const char* g, int t) { return Ex((*m.POLSITESEG)(g, t, attribute)); }, TextLoop{z.segments},
                   Sites());
  }
  // Propagation of chains of active segment n with m, weighted by the
  // segments of every monomer k in the live chains and n's share, times f.
  Ex PropagationMoments(int j, int factor) const {
    return SumOver(
        [&](const char* r, const char* k, const char* n, const char* i) {
          return !Reads(j) ? Ex(0.0)
                           : Ex(factor) * (((*m.K_CP)(r, j, n, k) * (*m.MU1)(i, j)) *
                                           ((*m.FEG)(n, j) * Pow((*m.CONC)(k), (*z.zn.ORD_CP)(r, j, n, k))));
        },
        Codes(z.CP), Monomers(), Monomers(), Monomers());
  }
  // "LSSMOM": propagation of the live chains' segment moment.
  Ex LiveMomentPropagation(int j) const {
    return SumOver(
        [&](const char* r, const char* k, const char* n) {
          return PropagationRate(r, j, n, k) * ((*m.MU0)(n, j) + Ex(2) * ((*m.MU1)(k, j) * (*m.FEG)(n, j)));
        },
        Codes(z.CP), Monomers(), Monomers());
  }
  // Every ordered pair of different monomers k, i.
  Ex DifferentPairs(int j) const {
    RunBuilder pairs(OpSigma);
    for (KX_StringSetIter r(z.CP); r.Next();)
      for (KX_StringSetIter k(z.mon); k.Next();)
        for (KX_StringSetIter n(z.mon); n.Next();) {
          RQValue others = KX_StrSetValue(z.mon);
          others -= k.v();
          for (KX_StringSetIter i(others); i.Next();)
            pairs.Add(PropagationRate(r.v(), j, n.v(), k.v()) * ((*m.MU1)(i.v(), j) * (*m.FEG)(n.v(), j)) +
                      PropagationRate(r.v(), j, n.v(), i.v()) * ((*m.MU1)(k.v(), j) * (*m.FEG)(n.v(), j)));
        }
    return pairs.Close();
  }
  Ex GrowthShare(int j) const {
    return SumOver([&](const char* n) { return (*m.ALPHA)(n, j) * (*m.FEG)(n, j); }, Monomers());
  }
  Ex FirstMoments(int j) const {
    return SumOver([&](const char* n) { return Ex((*m.MU1)(n, j)); }, Monomers());
  }
  Ex MonomerSegmentFlows() const {
    return SumOver([&](const char* n, int t) { return Ex((*m.POLSITESEG)(z.Segment(s, n), t, "SSFLOW")); }, Monomers(),
                   Sites());
  }
  // The polymer's mass concentration (kg/m3).
  Ex MassConc(const char* q) const { return (*m.CONC)(q) * (*m.MWS)(q); }
  // Terminal-double-bond propagation of the live chains' segment moment.
  Ex TdbLiveMoment(int j) const {
    return SumOver(
        [&](const char* r, const char* n, const char* x, const char* q) {
          Ex s7 = SiteSum("SSMOM");
          Ex s8 = FirstMoments(j);
          Ex s9 = MonomerSegmentFlows();
          return ((*m.K_TDB)(r, j, n, x) * m.FTDBS) *
                 (MassConc(q) * ((((*m.MU0)(n, j) * s7) * (*m.POLSCALES)("SSMOM")) +
                                 Ex(2) * ((s8 * (*m.FEG)(n, j)) * (s9 * (*m.POLSCALES)("SSFLOW")))));
        },
        Codes(z.TDB), Monomers(), TextLoop{z.tdbseg}, TextLoop{z.polymer});
  }
  // "STMOM": propagation of the second segment moment.
  Ex SecondMomentPropagation(int j) const {
    return SumOver(
        [&](const char* r, const char* k, const char* n, const char* q) {
          return PropagationRate(r, j, n, k) *
                 ((*m.MU0)(n, j) +
                  Ex(3) * (((*m.POLSITE)(j, "LSSMOM") * (*m.POLSCALES)("LSSMOM")) * (MassConc(q) * (*m.FEG)(n, j))));
        },
        Codes(z.CP), Monomers(), Monomers(), TextLoop{z.polymer});
  }
  Ex Atactic(int j) const {
    return SumOver(
        [&](const char* r, const char* n, const char* k) {
          return !Reads(j) ? Ex(0.0)
                           : ((*m.K_ATA)(r, j, n, k) * (*m.MU0)(n, j)) * Pow((*m.CONC)(k), (*z.zn.ORD_ATA)(r, j, n, k));
        },
        Codes(z.ATA), Monomers(), Monomers());
  }
  // TAU: chains of every monomer dying with the deactivation of their site.
  template <class K, class O>
  Ex Dying(const KX_SetValue& codes, K& k, O& ord, const KX_SetValue& species, int j) const {
    return SumOver(
        [&](const char* r, const char* x, const char* n) {
          return !Reads(j) ? Ex(0.0) : (k(r, j, x) * (*m.MU0)(n, j)) * Pow((*m.CONC)(x), ord(r, j, x));
        },
        Codes(codes), TextLoop{species}, Monomers());
  }
  Ex SpontaneousDying(int j) const {
    return SumOver([&](const char* r, const char* n) { return (*m.K_SSD)(r, j) * (*m.MU0)(n, j); }, Codes(z.SSD),
                   Monomers());
  }
  // The terminal-double-bond propagation at site j: live chains of every
  // active segment n with the terminal-double-bond segments x of every
  // polymer q, to the reaction's order.
  Ex TdbConsumption(int j) const {
    return SumOver(
        [&](const char* r, const char* n, const char* x, const char* q) {
          return !Reads(j) ? Ex(0.0)
                           : ((*m.K_TDB)(r, j, n, x) * (*m.MU0)(n, j)) *
                                 Pow((((*m.POLSITESEG)(x, j, "SSFLOW") * (*m.POLSCALES)("SSFLOW")) *
                                      ((*m.CONC)(q) * (*m.MWS)(q))),
                                     (*z.zn.ORD_TDB)(r, j, n, x));
        },
        Codes(z.TDB), Monomers(), TextLoop{z.tdbseg}, TextLoop{z.polymer});
  }

  // ------------------------------------------ terminal double bonds (52)
  Ex TdbSegmentFlows() const {
    return SumOver([&](const char* x, int j) { return Ex((*m.POLSITESEG)(x, j, "SSFLOW")); }, TextLoop{z.tdbseg},
                   Sites());
  }
  // At j: the share of each chain transfer that leaves a terminal double bond.
  template <class F, class K, class O>
  Ex Leaving(const KX_SetValue& codes, F& fraction, K& k, O& ord, const KX_SetValue& species, int j) const {
    return SumOver(
        [&](const char* r, const char* n, const char* x) {
          return !Reads(j)
                     ? Ex(0.0)
                     : (fraction(r, j, n, x) * k(r, j, n, x)) * ((*m.MU0)(n, j) * Pow((*m.CONC)(x), ord(r, j, n, x)));
        },
        Codes(codes), Monomers(), TextLoop{species});
  }
  Ex SpontaneousLeaving(int j) const {
    return SumOver(
        [&](const char* r, const char* n) {
          return !Reads(j) ? Ex(0.0) : ((*z.zn.TDBF_SCT)(r, j, n) * (*m.K_SCT)(r, j, n)) * (*m.MU0)(n, j);
        },
        Codes(z.SCT), Monomers());
  }

  KX_ZIEGLERNATTA4& m;
  const ZnSets& z;
  EqnSink& s;
  mutable bool outside = false;
};

}  // namespace kx
