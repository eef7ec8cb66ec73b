// The balances of the free-radical mechanisms by the method of moments,
// stated once for all three (groups 17 on): monomer and polymer rates, the
// primary radicals, the transfer frequencies, the polymer moments and the
// live radicals. KX_FRMECH2 sends them under labels `shift` lower, with the
// monomer offset EPSMON in the primary-radical balance and the gel factor of
// each initiator's efficiency chosen by its scheme's selector; KX_PVC_FRMECH
// in the forms FrForm gives it. Each run is built by one named function,
// which the numeric functions evaluate (fr_sums.h).
#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "models/polymers/fr_mechanism.h"

namespace kx {

// "KX_Eqn<n>" for n from 1 to 99, kept for the life of the library.
const char* FrLabel(int n);

template <class Mech>
class FrBalances {
 public:
  using Form = FrForm<Mech>;
  FrBalances(EqnSink& s, Mech& m, int shift) : s(s), m(m), fr(*m.FR), shift(shift) {}

  void Send() {
    MonomerRates();
    PolymerRates();
    PrimaryRadicals();
    TransferFrequencies();
    PolymerMoments();
    LiveRadicals();
    LiveFirstMoments();
    LiveSecondMoment();
    DeadChainRate();
    SegmentFlows();
    MomentRates();
    BranchingRates();
    if constexpr (Form::kMassRates) ComponentMassRates();
    DistributionParameters();
  }

  // ---- sums shared by several equations

  // Special initiation of monomer n by co-initiator c:
  //   K_SI (CONC(c) + EPS)^A_SI(n) ((CONC(n) + EPS)^B_SI(n) (HNU_SI + EPS)^C_SI(n)).
  Ex W(const char* si, const char* n, const char* c) {
    return Ex((*m.K_SI)(si, n, c)) * Pow(Form::Offset(m, Ex((*m.CONC)(c))), Ex((*fr.A_SI)(n))) *
           (Pow(Form::Offset(m, Ex((*m.CONC)(n))), Ex((*fr.B_SI)(n))) *
            Pow(Form::Offset(m, Ex(fr.HNU_SI)), Ex((*fr.C_SI)(n))));
  }
  // Radicals formed by initiator i's decomposition: NRAD EFF (GF K_ID CONC(i)).
  Ex V(const char* r, const char* i) {
    return Ex((*fr.NRAD)(i)) * Ex((*fr.EFF)(i)) * (m.GelEfficiency(s, r, i) * Ex((*m.K_ID)(r, i)) * Ex((*m.CONC)(i)));
  }
  // A run of one term per tuple of the sets' current values.
  template <class Term, class... Sets>
  Ex Run(Term term, const Sets&... sets) {
    RunBuilder run(OpSigma);
    auto add = [&](auto... i) { run.Add(term(i...)); };
    Each(add, std::tuple<>(), sets...);
    return run.Close();
  }
  RQValue Set(KX_STRINGSET& set) { return s.val(set); }
  RQValue With(KX_STRINGSET& set, const RQValue& other) {
    RQValue r = KX_StrSetValue(s.val(set));
    r *= other;
    return r;
  }
  RQValue Without(KX_STRINGSET& set, const char* element) {
    RQValue r = KX_StrSetValue(s.val(set));
    r -= element;
    return r;
  }
  std::string Segment(const char* monomer) { return s.val((*fr.SEGMON)(monomer)); }

  // Live chains of segment m formed by special and chain initiation, and by
  // transfer to and propagation with monomer m of any live chain.
  Ex RSI(const char* mon) {
    RQValue own = KX_StrSetValue(mon);
    own *= s.val(fr.MONSISET);
    return Run([&](const char* si, const char* c, const char* n) { return W(si, n, c); }, Set(fr.SISET),
               Set(fr.CINISET), own);
  }
  Ex RCI(const char* mon) {
    return Run([&](const char* r) { return Ex((*m.K_CI)(r, mon)) * Ex(m.CONR) * Ex((*m.CONC)(mon)); }, Set(fr.CISET));
  }
  template <class Array>
  Ex In(Array& k, KX_STRINGSET& codes, const char* mon) {
    return Run([&](const char* r, const char* j) { return Ex(k(r, j, mon)) * Ex((*m.CONC)(mon)) * Ex((*m.MU0)(j)); },
               Set(codes), Set(fr.MONSET));
  }
  // Radicals formed by every initiator's decomposition.
  Ex RID() {
    return Run([&](const char* r, const char* i) { return V(r, i); }, Set(fr.IDSET), Set(fr.INISET));
  }
  // Radicals formed by special initiation over all its monomers.
  Ex QSI() {
    return Run([&](const char* si, const char* n, const char* c) { return W(si, n, c); }, Set(fr.SISET),
               Set(fr.MONSISET), Set(fr.CINISET));
  }
  // A reagent j consumed by the live radicals: K(r, k, j) CONC(j) MU0(k).
  template <class Array>
  Ex Consumed(Array& k, KX_STRINGSET& codes, KX_STRINGSET& reagents) {
    return Run([&](const char* r, const char* mon,
                   const char* j) { return Ex(k(r, mon, j)) * Ex((*m.CONC)(j)) * Ex((*m.MU0)(mon)); },
               Set(codes), Set(fr.MONSET), Set(reagents));
  }
  // Second-order termination by live-chain fractions: K(r, k, l) FEG(l) FEG(k).
  template <class Array>
  Ex Termination(Array& k, KX_STRINGSET& codes) {
    return Run(
        [&](const char* r, const char* a, const char* b) { return Ex(k(r, a, b)) * Ex((*m.FEG)(b)) * Ex((*m.FEG)(a)); },
        Set(codes), Set(fr.MONSET), Set(fr.MONSET));
  }
  // Inhibition by live-chain fractions: K_CX(r, k, h) FEG(k) CONC(h).
  Ex QCX() {
    return Run([&](const char* r, const char* k,
                   const char* h) { return Ex((*m.K_CX)(r, k, h)) * Ex((*m.FEG)(k)) * Ex((*m.CONC)(h)); },
               Set(fr.CXSET), Set(fr.MONSET), Set(fr.INHSET));
  }
  // The scale factor of "SFLOW", which the polymer's mass formation names
  // whether or not the component list selects it: 1 when it is not selected,
  // since the scales have elements only for the selected attributes.
  Ex Scale(const char* attribute) {
    if (s.val(Own(m.POLYATTSEL)) >= attribute) return Ex((*m.POLSCALES)(attribute));
    return Ex(1.0);
  }
  // A polymer's mass concentration CONC(p) MWS(p).
  Ex Mass(const char* p) { return Ex((*m.CONC)(p)) * Ex((*m.MWS)(p)); }

  // ---- the runs of the balances, each named once: the equations send them
  // and the numeric functions evaluate them (fr_sums.h)

  // Initiator i's decomposition and catalysed decomposition (group 3).
  Ex Decomposition(const char* i) { return FrDecompositionRun(s, m, i); }
  Ex Catalysed(const char* i) { return FrCatalysedRun(s, m, i); }
  // Co-initiator c's special initiation (group 4).
  Ex SpecialInitiation(const char* c) { return FrSpecialInitiationSum(s, m, c); }
  // Reagent j consumed by the live radicals (groups 8, 9 and 14).
  template <class Rate>
  Ex RadicalConsumption(KX_STRINGSET& codes, const char* j) {
    return FrRadicalConsumptionSum<Rate>(s, m, codes, j);
  }
  // A monomer array's total: sum over the monomers of y(k).
  template <class Array>
  Ex Total(Array& y) {
    return Run([&](const char* k) { return Ex(y(k)); }, Set(fr.MONSET));
  }
  // The polymer's segment flows in mass: MWS(k) RSEG(SEGMON(k), "SFLOW").
  Ex SegmentMassFlow() {
    return Run([&](const char* x) { return Ex((*m.MWS)(x)) * Ex((*m.RSEG)(Segment(x).c_str(), "SFLOW")); },
               Set(fr.MONSET));
  }
  // The mass rate of one reagent role: RATES(j) MWS(j).
  Ex ReagentMass(KX_STRINGSET& set) {
    return Run([&](const char* j) { return Ex((*m.RATES)(j)) * Ex((*m.MWS)(j)); }, With(set, s.val(set)));
  }
  // The primary radicals consumed by chain initiation: K_CI(r, k) (CONC(k) [+ EPSMON]).
  Ex PrimaryInitiation() {
    return Run([&](const char* r, const char* k) { return Ex((*m.K_CI)(r, k)) * m.InitiatedMonomer(k); }, Set(fr.CISET),
               Set(fr.MONSET));
  }
  // Beta scission of the live chains: K_BS(r, k) MU0(k).
  Ex BetaScission() {
    return Run([&](const char* r, const char* k) { return Ex((*m.K_BS)(r, k)) * Ex((*m.MU0)(k)); }, Set(fr.BSSET),
               Set(fr.MONSET));
  }
  // A live chain of segment x ending by transfer to species j: K(r, x, j) amount(j).
  template <class Array, class Amount>
  Ex TransferOf(Array& k, KX_STRINGSET& codes, KX_STRINGSET& species, Amount& amount, const char* x) {
    return Run([&](const char* r, const char* j) { return Ex(k(r, x, j)) * Ex(amount(j)); }, Set(codes), Set(species));
  }
  Ex BetaScissionOf(const char* x) {
    return Run([&](const char* r) { return Ex((*m.K_BS)(r, x)); }, Set(fr.BSSET));
  }
  // The live chains of segment x propagating: K_CP(r, x, j) CONC(j) MU0(x).
  Ex PropagationOut(const char* x) {
    return Run(
        [&](const char* r, const char* j) { return Ex((*m.K_CP)(r, x, j)) * Ex((*m.CONC)(j)) * Ex((*m.MU0)(x)); },
        Set(fr.CPSET), Set(fr.MONSET));
  }
  // The live chains of segment x terminating with any other: K(r, x, l) MU0(x) MU0(l).
  template <class Array>
  Ex TerminationOut(Array& k, KX_STRINGSET& codes, const char* x) {
    return Run([&](const char* r, const char* l) { return Ex(k(r, x, l)) * Ex((*m.MU0)(x)) * Ex((*m.MU0)(l)); },
               Set(codes), Set(fr.MONSET));
  }
  // Transfer to polymer forming live chains of segment x: K_CTP(r, j, x) MU0(j) LAM1(x).
  Ex PolymerTransferIn(const char* x) {
    return Run(
        [&](const char* r, const char* j) { return Ex((*m.K_CTP)(r, j, x)) * Ex((*m.MU0)(j)) * Ex((*m.LAM1)(x)); },
        Set(fr.CTPSET), Set(fr.MONSET));
  }
  // Short-chain branching into and out of segment x.
  Ex BranchingIn(const char* x) {
    return Run([&](const char* r, const char* j) { return Ex((*m.K_SCB)(r, j, x)) * Ex((*m.MU0)(j)); }, Set(fr.SCBSET),
               Set(fr.MONSET));
  }
  Ex BranchingOut(const char* x) {
    return Run([&](const char* r, const char* j) { return Ex((*m.K_SCB)(r, x, j)) * Ex((*m.MU0)(x)); }, Set(fr.SCBSET),
               Set(fr.MONSET));
  }
  // Cross-propagation of segment x under code cp, in the quasi-steady state:
  // to any monomer K_CP(cp, x, j) F(j); from the other segments K_CP(cp, k, x) F(x) FEG(k).
  Ex PropagationToAll(const char* cp, const char* x) {
    return Run([&](const char* j) { return Ex((*m.K_CP)(cp, x, j)) * Ex((*m.F)(j)); }, Set(fr.MONSET));
  }
  Ex PropagationFromOthers(const char* cp, const char* x) {
    return Run([&](const char* k) { return Ex((*m.K_CP)(cp, k, x)) * Ex((*m.F)(x)) * Ex((*m.FEG)(k)); },
               Without(fr.MONSET, x));
  }
  // The first moment of segment x lost by transfer, FEG(k) MU1(x) ALPHA(k),
  // and gained by transfer to polymer, K_CTP(t, k, x) LAM2 (SFRAC(x) MU0(k)).
  Ex FirstMomentTransferLoss(const char* x) {
    return Run([&](const char* k) { return Ex((*m.FEG)(k)) * Ex((*m.MU1)(x)) * Ex((*m.ALPHA)(k)); }, Set(fr.MONSET));
  }
  Ex FirstMomentTransferGain(const char* x) {
    return Run(
        [&](const char* t, const char* k) {
          return Ex((*m.K_CTP)(t, k, x)) * Ex(m.LAM2) * (Ex((*m.SFRAC)(x)) * Ex((*m.MU0)(k)));
        },
        Set(fr.CTPSET), Set(fr.MONSET));
  }
  // The first moment of segment x ended by termination: FEG(k) MU1(x) (MU0(l) K(t, k, l)).
  template <class Array>
  Ex FirstMomentEnded(Array& kt, KX_STRINGSET& codes, const char* x) {
    return Run([&](const char* t, const char* k,
                   const char* l) { return Ex((*m.FEG)(k)) * Ex((*m.MU1)(x)) * (Ex((*m.MU0)(l)) * Ex(kt(t, k, l))); },
               Set(codes), Set(fr.MONSET), Set(fr.MONSET));
  }
  // The live chains' loss by transfer, ALPHA(k) FEG(k).
  Ex TransferLoss() {
    return Run([&](const char* k) { return Ex((*m.ALPHA)(k)) * Ex((*m.FEG)(k)); }, With(fr.MONSET, s.val(fr.MONSET)));
  }
  // Chain initiation of every monomer, K_CI(i, j) CONC(j); with CONR in the
  // term, codes outer or (as the live second moment has it) monomers outer.
  Ex ChainInitiation() {
    return Run([&](const char* i, const char* j) { return Ex((*m.K_CI)(i, j)) * Ex((*m.CONC)(j)); }, Set(fr.CISET),
               Set(fr.MONSET));
  }
  Ex InitiatedChains() {
    return Run([&](const char* i, const char* j) { return Ex((*m.K_CI)(i, j)) * Ex(m.CONR) * Ex((*m.CONC)(j)); },
               Set(fr.CISET), Set(fr.MONSET));
  }
  Ex InitiatedChainsByMonomer() {
    return Run([&](const char* j, const char* i) { return Ex((*m.K_CI)(i, j)) * Ex(m.CONR) * Ex((*m.CONC)(j)); },
               Set(fr.MONSET), Set(fr.CISET));
  }
  // Transfer to polymer adding to the live first moment: K_CTP(t, k, j) MU0(k) (LAM2 SFRAC(j)).
  Ex FirstMomentPolymerTransfer() {
    return Run(
        [&](const char* t, const char* k, const char* j) {
          return Ex((*m.K_CTP)(t, k, j)) * Ex((*m.MU0)(k)) * (Ex(m.LAM2) * Ex((*m.SFRAC)(j)));
        },
        Set(fr.CTPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // Propagation by live-chain fractions, all of it and that adding monomer x.
  Ex PropagationByFraction() {
    return Run([&](const char* p, const char* k,
                   const char* j) { return Ex((*m.K_CP)(p, k, j)) * Ex((*m.FEG)(k)) * Ex((*m.CONC)(j)); },
               Set(fr.CPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  Ex PropagationByFractionOf(const char* x) {
    return Run(
        [&](const char* p, const char* k) { return Ex((*m.K_CP)(p, k, x)) * Ex((*m.FEG)(k)) * Ex((*m.CONC)(x)); },
        Set(fr.CPSET), Set(fr.MONSET));
  }
  // Propagation raising the live second moment, 2 (K_CP(p, k, j) MU1(k) CONC(j)).
  Ex SecondMomentPropagation() {
    return Run([&](const char* p, const char* k,
                   const char* j) { return Ex(2) * (Ex((*m.K_CP)(p, k, j)) * Ex((*m.MU1)(k)) * Ex((*m.CONC)(j))); },
               Set(fr.CPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // The live second moment's growth by propagation: K_CP(p, k, j) CONC(j) (MU0(k) + 2 (MU1(j) FEG(k))).
  Ex SecondMomentGrowth() {
    return Run(
        [&](const char* p, const char* j, const char* k) {
          return Ex((*m.K_CP)(p, k, j)) * Ex((*m.CONC)(j)) *
                 (Ex((*m.MU0)(k)) + Ex(2) * (Ex((*m.MU1)(j)) * Ex((*m.FEG)(k))));
        },
        Set(fr.CPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // Cross-propagation between the first moments of two segments j and l != j.
  Ex SecondMomentCross() {
    RunBuilder e(OpSigma);
    for (KX_StringSetIter p(Set(fr.CPSET)); p.Next();)
      for (KX_StringSetIter j(Set(fr.MONSET)); j.Next();)
        for (KX_StringSetIter k(Set(fr.MONSET)); k.Next();)
          for (KX_StringSetIter l(Without(fr.MONSET, j.v())); l.Next();)
            e.Add(Ex(0.5) * (Ex((*m.K_CP)(p.v(), k.v(), j.v())) * Ex((*m.CONC)(j.v())) *
                                 (Ex((*m.MU1)(l.v())) * Ex((*m.FEG)(k.v()))) +
                             Ex((*m.K_CP)(p.v(), k.v(), l.v())) * Ex((*m.CONC)(l.v())) *
                                 (Ex((*m.MU1)(j.v())) * Ex((*m.FEG)(k.v())))));
    return e.Close();
  }
  // The live second moment's loss by transfer, FEG(k) ALPHA(k) MU2.
  Ex SecondMomentTransferLoss() {
    return Run([&](const char* k) { return Ex((*m.FEG)(k)) * Ex((*m.ALPHA)(k)) * Ex(m.MU2); }, Set(fr.MONSET));
  }
  // The termination constants of one pair of segments, K(t, k, l) over the codes.
  Ex Combination(const char* k, const char* l) {
    return Run([&](const char* t) { return Ex((*m.K_TC)(t, k, l)); }, Set(fr.TCSET));
  }
  Ex Disproportionation(const char* k, const char* l) {
    return Run([&](const char* t) { return Ex((*m.K_TD)(t, k, l)); }, Set(fr.TDSET));
  }
  // The live second moment ended by termination: FEG(k) MU2 (MU0(l) (sum K_TC + sum K_TD)).
  Ex SecondMomentEnded() {
    return Run(
        [&](const char* k, const char* l) {
          return Ex((*m.FEG)(k)) * Ex(m.MU2) * (Ex((*m.MU0)(l)) * (Combination(k, l) + Disproportionation(k, l)));
        },
        Set(fr.MONSET), Set(fr.MONSET));
  }
  // Transfer to polymer raising the live second moment: K_CTP(t, j, k) SFRAC(j) (LAM3 MU0(k)).
  Ex SecondMomentPolymerTransfer() {
    return Run(
        [&](const char* t, const char* j, const char* k) {
          return Ex((*m.K_CTP)(t, j, k)) * Ex((*m.SFRAC)(j)) * (Ex(m.LAM3) * Ex((*m.MU0)(k)));
        },
        Set(fr.CTPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // Combination halving the dead chains: 0.5 (K_TC(t, l, k) MU0(l) MU0(k)).
  Ex CombinedChains() {
    return Run([&](const char* t, const char* k,
                   const char* l) { return Ex(0.5) * (Ex((*m.K_TC)(t, l, k)) * Ex((*m.MU0)(l)) * Ex((*m.MU0)(k))); },
               Set(fr.TCSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // The dead polymer's second (third false) or third moment: growth by
  // propagation, cross-propagation and combination.
  Ex MomentGrowth(bool third) {
    return Run(
        [&](const char* p, const char* j, const char* k) {
          Ex first = Ex((*m.MU1)(j)) * Ex((*m.FEG)(k));
          Ex growth = third ? Ex((*m.MU0)(k)) + Ex(3) * (Ex(m.MU2) * Ex((*m.FEG)(k))) + Ex(3) * std::move(first)
                            : Ex((*m.MU0)(k)) + Ex(2) * std::move(first);
          return Ex((*m.K_CP)(p, k, j)) * Ex((*m.CONC)(j)) * std::move(growth);
        },
        Set(fr.CPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  Ex MomentCross(bool third) {
    RunBuilder i(OpSigma);
    for (KX_StringSetIter p(Set(fr.CPSET)); p.Next();)
      for (KX_StringSetIter j(Set(fr.MONSET)); j.Next();)
        for (KX_StringSetIter k(Set(fr.MONSET)); k.Next();)
          for (KX_StringSetIter l(Without(fr.MONSET, j.v())); l.Next();) {
            Ex cross =
                Ex((*m.K_CP)(p.v(), k.v(), j.v())) * Ex((*m.CONC)(j.v())) * (Ex((*m.MU1)(l.v())) * Ex((*m.FEG)(k.v())));
            if (third)
              i.Add(Ex(3) * std::move(cross));
            else
              i.Add(std::move(cross) + Ex((*m.K_CP)(p.v(), k.v(), l.v())) * Ex((*m.CONC)(l.v())) *
                                           (Ex((*m.MU1)(j.v())) * Ex((*m.FEG)(k.v()))));
          }
    return i.Close();
  }
  Ex MomentCombination(bool third) {
    return Run(
        [&](const char* t, const char* k, const char* l) {
          Ex term = Ex((*m.K_TC)(t, l, k)) * Ex((*m.FEG)(k)) *
                    (Ex((*m.FEG)(l)) * Ex(m.SMU1) * (third ? Ex(m.MU2) : Ex(m.SMU1)));
          return third ? Ex(3) * std::move(term) : std::move(term);
        },
        Set(fr.TCSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // Long-chain branching by transfer to polymer, short-chain branching.
  Ex LongChainBranching() {
    return Run([&](const char* t, const char* k,
                   const char* j) { return Ex((*m.K_CTP)(t, k, j)) * Ex((*m.MU0)(k)) * Ex((*m.LAM1)(j)); },
               Set(fr.CTPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  Ex ShortChainBranching() {
    return Run([&](const char* t, const char* k, const char* j) { return Ex((*m.K_SCB)(t, k, j)) * Ex((*m.MU0)(k)); },
               Set(fr.SCBSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  // The distribution's sums: termination of pairs K(t, b, a) MU0(a) MU0(b),
  // propagation K_CP(p, k, j) CONC(j) MU0(k), transfer to monomer
  // K_CTM(t, k, j) CONC(j) MU0(k).
  template <class Array>
  Ex TerminatedPairs(Array& k, KX_STRINGSET& codes) {
    return Run(
        [&](const char* t, const char* a, const char* b) { return Ex(k(t, b, a)) * Ex((*m.MU0)(a)) * Ex((*m.MU0)(b)); },
        Set(codes), Set(fr.MONSET), Set(fr.MONSET));
  }
  Ex Propagation() {
    return Run([&](const char* p, const char* k,
                   const char* j) { return Ex((*m.K_CP)(p, k, j)) * Ex((*m.CONC)(j)) * Ex((*m.MU0)(k)); },
               Set(fr.CPSET), Set(fr.MONSET), Set(fr.MONSET));
  }
  Ex MonomerTransfer() {
    return Run([&](const char* t, const char* k,
                   const char* j) { return Ex((*m.K_CTM)(t, k, j)) * Ex((*m.CONC)(j)) * Ex((*m.MU0)(k)); },
               Set(fr.CTMSET), Set(fr.MONSET), Set(fr.MONSET));
  }

  // ---- the groups

  // 17: each monomer's rate, minus its consumption.
  void MonomerRates() {
    for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
      const char* x = mon.v();
      s.Eq(17, FrLabel(45 - shift),
           (RSI(x) + RCI(x)) + (Ex((*m.RATES)(x)) + (In(*m.K_CP, fr.CPSET, x) + In(*m.K_CTM, fr.CTMSET, x))));
    }
  }

  // 18 to 20: the polymer's mass formation from its segments' flows, the
  // mass rate of the other reactants, each polymer's rate from both.
  void PolymerRates() {
    s.Eq(18, FrLabel(46 - shift), Ex(m.RPOLY) - SegmentMassFlow() * Scale("SFLOW"));
    Ex ini = ReagentMass(fr.INISET);
    Ex cini = ReagentMass(fr.CINISET);
    Ex ag = ReagentMass(fr.AGSET);
    Ex sol = ReagentMass(fr.SOLSET);
    Ex inh = ReagentMass(fr.INHSET);
    s.Eq(19, FrLabel(47 - shift),
         Ex(m.CORR) - ((std::move(ini) + std::move(cini)) + (std::move(ag) + std::move(sol) + std::move(inh))));
    for (KX_StringSetIter p(Set(Own(m.POLYMER))); p.Next();)
      s.Eq(20, FrLabel(48 - shift), Ex((*m.RATES)(p.v())) * Ex((*m.MWS)(p.v())) + (Ex(m.CORR) - Ex(m.RPOLY)));
  }

  // 21: the primary radicals' quasi-steady state: consumed by chain
  // initiation as formed by decomposition, transfer to agent and solvent and
  // beta scission.
  void PrimaryRadicals() {
    Ex formed =
        (RID() + Consumed(*m.K_CTA, fr.CTASET, fr.AGSET)) + (Consumed(*m.K_CTS, fr.CTSSET, fr.SOLSET) + BetaScission());
    s.Eq(21, FrLabel(49 - shift), Ex(1e5) * (Ex(m.CONR) * PrimaryInitiation()) - Ex(1e5) * std::move(formed));
  }

  // 22: the frequency of the events other than termination that end a live
  // chain of each active segment.
  void TransferFrequencies() {
    for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
      const char* x = mon.v();
      Ex ctm = TransferOf(*m.K_CTM, fr.CTMSET, fr.MONSET, *m.CONC, x);
      Ex cta = TransferOf(*m.K_CTA, fr.CTASET, fr.AGSET, *m.CONC, x);
      Ex cx = TransferOf(*m.K_CX, fr.CXSET, fr.INHSET, *m.CONC, x);
      Ex bs = BetaScissionOf(x);
      Ex cts = TransferOf(*m.K_CTS, fr.CTSSET, fr.SOLSET, *m.CONC, x);
      Ex ctp = TransferOf(*m.K_CTP, fr.CTPSET, fr.MONSET, *m.LAM1, x);
      s.Eq(22, FrLabel(50 - shift),
           Ex(0.001) * Ex((*m.ALPHA)(x)) -
               Ex(0.001) * ((std::move(ctm) + std::move(cta)) +
                            ((std::move(cx) + std::move(bs)) + (std::move(cts) + std::move(ctp)))));
    }
  }

  // 23, with chain transfer to polymer: the polymer's moments from its
  // attributes, and its segment fractions.
  void PolymerMoments() {
    if (s.val(fr.CTPSET).SetSize() == 0) return;
    for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();)
      for (KX_StringSetIter p(Set(Own(m.POLYMER))); p.Next();)
        s.Eq(
            23, FrLabel(51 - shift),
            Ex((*m.LAM1)(mon.v())) - Scale("SFLOW") * Ex((*m.POLSEG)(Segment(mon.v()).c_str(), "SFLOW")) * Mass(p.v()));
    const RQValue atts = s.val(Own(m.ATTS));
    struct Moment {
      const char* attribute;
      KX_POS_LARGE& lam;
      double scale;
      int label;
    };
    for (const Moment& moment : {Moment{"SMOM", m.LAM2, 0.001, 52}, Moment{"TMOM", m.LAM3, 1e-6, 53}}) {
      if (!(atts >= moment.attribute)) continue;
      for (KX_StringSetIter p(Set(Own(m.POLYMER))); p.Next();)
        s.Eq(23, FrLabel(moment.label - shift),
             Ex(moment.scale) * Ex(moment.lam) -
                 Ex(moment.scale) *
                     (Ex((*m.POLSCALES)(moment.attribute)) * Ex((*m.POLSCALAR)(moment.attribute)) * Mass(p.v())));
    }
    if (s.val(fr.MONSET).SetSize() > 1) {
      for (KX_StringSetIter mon(With(fr.MONSET, s.val(fr.MONSET))); mon.Next();)
        s.Eq(23, FrLabel(54 - shift),
             Ex((*m.SFRAC)(mon.v())) - Ex((*m.LAM1)(mon.v())) / Form::Offset(m, Total(*m.LAM1)));
    } else {
      for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();)
        s.Eq(23, FrLabel(55 - shift), Ex(-1.0) + Ex((*m.SFRAC)(mon.v())));
    }
  }

  // 24: the live radicals of each active segment.
  void LiveRadicals() {
    if (s.val(Own(m.SEGATTS)) >= "LEFLOW")
      LiveRadicalsFromAttribute();
    else
      LiveRadicalsInSteadyState();
  }

  // From the attribute "LEFLOW", whose rate is the net formation of live
  // chains of each active segment.
  void LiveRadicalsFromAttribute() {
    for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
      const char* x = mon.v();
      const std::string seg = Segment(x);
      for (KX_StringSetIter p(Set(Own(m.POLYMER))); p.Next();)
        s.Eq(24, FrLabel(56 - shift),
             Ex((*m.MU0)(x)) / Ex((*m.POLSCALES)("LEFLOW")) -
                 Ex((*m.POLSEG)(seg.c_str(), "LEFLOW")) * Ex((*m.CONC)(p.v())) * Ex((*m.MWS)(p.v())));
      Ex net = (RCI(x) + RSI(x)) + (In(*m.K_CTM, fr.CTMSET, x) + In(*m.K_CP, fr.CPSET, x)) - PropagationOut(x) -
               Ex((*m.ALPHA)(x)) * Ex((*m.MU0)(x)) - TerminationOut(*m.K_TC, fr.TCSET, x) -
               TerminationOut(*m.K_TD, fr.TDSET, x);
      if constexpr (Form::kFullLiveBalances) net = std::move(net) + PolymerTransferIn(x);
      net = std::move(net) + BranchingIn(x) - BranchingOut(x);
      s.Eq(
          24, FrLabel(57 - shift),
          Ex(0.001) * Ex((*m.RSEG)(seg.c_str(), "LEFLOW")) - Ex(0.001) / Ex((*m.POLSCALES)("LEFLOW")) * std::move(net));
    }
    for (KX_StringSetIter mon(With(fr.MONSET, s.val(fr.MONSET))); mon.Next();)
      s.Eq(24, FrLabel(58 - shift), Ex((*m.FEG)(mon.v())) * Total(*m.MU0) - Ex((*m.MU0)(mon.v())));
  }

  // The quasi-steady state: the live-chain fractions from the balance of
  // cross-propagation, the monomer fractions, the total live radicals from
  // initiation against inhibition and termination.
  void LiveRadicalsInSteadyState() {
    const std::string amon = s.val(fr.AMON);
    for (KX_StringSetIter mon(Without(fr.MONSET, amon.c_str())); mon.Next();) {
      const char* x = mon.v();
      for (KX_StringSetIter r(Set(fr.CPSET)); r.Next();) {
        const char* cp = r.v();
        Ex toOthers = (Ex((*m.K_CP)(cp, x, x)) * Ex((*m.F)(x)) - PropagationToAll(cp, x)) * Ex((*m.FEG)(x));
        s.Eq(24, FrLabel(59 - shift), Ex(1e-6) * (std::move(toOthers) + PropagationFromOthers(cp, x)));
      }
    }
    s.Eq(24, FrLabel(60 - shift), Ex(-1.0) + Total(*m.FEG));
    KX_STRINGSET& components = *m.ComponentList;
    for (KX_StringSetIter mon(With(fr.MONSET, s.val(components))); mon.Next();)
      s.Eq(24, FrLabel(61 - shift),
           Ex((*m.F)(mon.v())) - Form::Offset(m, Ex((*m.CONC)(mon.v()))) / Form::Offset(m, Total(*m.CONC)));
    s.Eq(24, FrLabel(62 - shift), Ex(1e8) * Ex(m.SMU0) - Ex(1e8) * TotalLiveRadicals());
    for (KX_StringSetIter mon(With(fr.MONSET, s.val(fr.MONSET))); mon.Next();)
      s.Eq(24, FrLabel(63 - shift), Ex(1e8) * Ex((*m.MU0)(mon.v())) - Ex(1e8) * (Ex((*m.FEG)(mon.v())) * Ex(m.SMU0)));
  }

  // The total live radicals where initiation R balances inhibition Q and
  // termination kt: kt S^2 + Q S = R, so S = (sqrt(Q^2 + 4 kt R) - Q) / (2 kt),
  // with EPS under the root and in the denominator. Q is subtracted before
  // the division: subtracted after it, the concentration became a
  // concentration less a rate (at kt 3.6e11, R 4.32e-4, Q 50: -50 instead of
  // 3.4572e-8).
  Ex TotalLiveRadicals() {
    Ex q1 = QCX();
    Ex q2 = QCX();
    Ex kt = Termination(*m.K_TC, fr.TCSET) + Termination(*m.K_TD, fr.TDSET);
    Ex root = Sqrt(Form::Root(m, std::move(q1) * std::move(q2), Ex(4) * (std::move(kt) * (RID() + QSI()))));
    Ex kt2 = Termination(*m.K_TC, fr.TCSET) + Termination(*m.K_TD, fr.TDSET);
    return (std::move(root) - QCX()) / Form::Divisor(m, Ex(2) * std::move(kt2));
  }

  // ---- live-chain moments

  // The live chains' loss by transfer (A) and termination (SMU0 (B + C)),
  // and their formation by initiation (D CONR, E) and transfer and
  // propagation (F + G); H is the further formation the caller gives:
  //   X (A + SMU0 (B + C)) - (D CONR + E + (F + G + H)).
  Ex AlgebraicBalance(Ex x, Ex h) {
    Ex a = TransferLoss();
    Ex b = Termination(*m.K_TC, fr.TCSET);
    Ex c = Termination(*m.K_TD, fr.TDSET);
    Ex d = ChainInitiation();
    Ex e = QSI();
    Ex f = LiveByMonomer(*m.K_CTM, fr.CTMSET);
    Ex g = LiveByMonomer(*m.K_CP, fr.CPSET);
    return std::move(x) * (std::move(a) + Ex(m.SMU0) * (std::move(b) + std::move(c))) -
           (std::move(d) * Ex(m.CONR) + std::move(e) + (std::move(f) + std::move(g) + std::move(h)));
  }
  // K(t, k, j) MU0(k) CONC(j) over the codes and two monomers.
  template <class Array>
  Ex LiveByMonomer(Array& k, KX_STRINGSET& codes) {
    return Run([&](const char* t, const char* a,
                   const char* j) { return Ex(k(t, a, j)) * Ex((*m.MU0)(a)) * Ex((*m.CONC)(j)); },
               Set(codes), Set(fr.MONSET), Set(fr.MONSET));
  }
  // An attribute's value for each polymer: X / POLSCALES(a) - Y CONC(c) MWS(c).
  template <class Value>
  void AttributeLinks(int label, KX_REALVARIABLE& x, const char* attribute, Value& y) {
    for (KX_StringSetIter c(Set(Own(m.POLYMER))); c.Next();)
      s.Eq(label == 71 ? 26 : 25, FrLabel(label - shift),
           Ex(x) / Ex((*m.POLSCALES)(attribute)) - Ex(y) * Ex((*m.CONC)(c.v())) * Ex((*m.MWS)(c.v())));
  }
  // An attribute's rate: 0.001 R - (0.001 / POLSCALES(a)) S.
  Ex AttributeRate(KX_REALVARIABLE& rate, Ex scale, Ex sum) {
    return Ex(0.001) * Ex(rate) - (Ex(0.001) / std::move(scale)) * std::move(sum);
  }

  // 25: the live chains' first moments, from the attribute "LSFLOW" when it
  // is selected, else by the algebraic balance and the propagation shares.
  void LiveFirstMoments() {
    if (s.val(Own(m.SEGATTS)) >= "LSFLOW") {
      for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
        const char* x = mon.v();
        const std::string seg = Segment(x);
        AttributeLinks(64, (*m.MU1)(x), "LSFLOW", (*m.POLSEG)(seg.c_str(), "LSFLOW"));
        Ex net = RCI(x) + RSI(x) + (In(*m.K_CTM, fr.CTMSET, x) + In(*m.K_CP, fr.CPSET, x));
        if constexpr (Form::kFullLiveBalances)
          net = std::move(net) - FirstMomentTransferLoss(x) + FirstMomentTransferGain(x) -
                FirstMomentEnded(*m.K_TC, fr.TCSET, x) - FirstMomentEnded(*m.K_TD, fr.TDSET, x);
        s.Eq(25, FrLabel(65 - shift),
             AttributeRate((*m.RSEG)(seg.c_str(), "LSFLOW"), Ex((*m.POLSCALES)("LSFLOW")), std::move(net)));
      }
      s.Eq(25, FrLabel(66 - shift), Ex(m.SMU1) - Total(*m.MU1));
      return;
    }
    s.Eq(25, FrLabel(67 - shift), AlgebraicBalance(Ex(m.SMU1), FirstMomentPolymerTransfer()));
    if (s.val(fr.MONSET).SetSize() > 1) {
      for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
        const char* x = mon.v();
        s.Eq(25, FrLabel(68 - shift),
             Ex(1e-7) * (Ex((*m.FPL)(x)) * PropagationByFraction()) - Ex(1e-7) * PropagationByFractionOf(x));
      }
    } else {
      for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();)
        s.Eq(25, FrLabel(69 - shift), Ex(-1.0) + Ex((*m.FPL)(mon.v())));
    }
    for (KX_StringSetIter mon(With(fr.MONSET, s.val(fr.MONSET))); mon.Next();)
      s.Eq(25, FrLabel(70 - shift),
           Ex(100000.0) * Ex((*m.MU1)(mon.v())) - Ex(100000.0) * (Ex((*m.FPL)(mon.v())) * Ex(m.SMU1)));
  }

  // 26, with "TMOM" selected: the live chains' second moment, from the
  // attribute "LSMOM" when it is selected, else by the algebraic balance.
  void LiveSecondMoment() {
    const RQValue atts = s.val(Own(m.ATTS));
    if (!(atts >= "TMOM")) return;
    if (!(atts >= "LSMOM")) {
      s.Eq(26, FrLabel(73 - shift), AlgebraicBalance(Ex(m.MU2), SecondMomentPropagation()));
      return;
    }
    AttributeLinks(71, m.MU2, "LSMOM", (*m.POLSCALAR)("LSMOM"));
    Ex net = InitiatedChainsByMonomer() + QSI() +
             (LiveByMonomer(*m.K_CTM, fr.CTMSET) + SecondMomentGrowth() + SecondMomentCross()) -
             SecondMomentTransferLoss() - SecondMomentEnded() + SecondMomentPolymerTransfer();
    s.Eq(26, FrLabel(72 - shift), AttributeRate((*m.RSCALAR)("LSMOM"), Ex((*m.POLSCALES)("LSMOM")), std::move(net)));
  }

  // 27: the rate of the dead chains' number ("ZMOM"): formed by initiation
  // and transfer to monomer, halved by combination. A component list that
  // does not select "ZMOM" holds no such rate to determine.
  void DeadChainRate() {
    if (!(s.val(Own(m.POLYATTSEL)) >= "ZMOM")) return;
    Ex net = InitiatedChains() + QSI() + LiveByMonomer(*m.K_CTM, fr.CTMSET) - CombinedChains();
    s.Eq(27, FrLabel(74 - shift), AttributeRate((*m.RSCALAR)("ZMOM"), Ex((*m.POLSCALES)("ZMOM")), std::move(net)));
  }

  // ---- attribute rates and distribution parameters

  // 28: the rate of each monomer's segment flow: units of the monomer added
  // to chains by initiation, transfer to monomer and propagation. Chain
  // initiation is the rate constant of the code "CI" itself. That element
  // exists only while chain initiation is on (by default it is off): without
  // it the term is the run over the chain-initiation codes, which is empty.
  Ex ChainInitiationOf(const char* mon) {
    if (!(s.val(fr.CISET) >= "CI")) return RCI(mon);
    return Ex((*m.K_CI)("CI", mon)) * Ex(m.CONR) * Ex((*m.CONC)(mon));
  }
  void SegmentFlows() {
    for (KX_StringSetIter mon(Set(fr.MONSET)); mon.Next();) {
      const char* x = mon.v();
      const std::string seg = Segment(x);
      Ex flow = (ChainInitiationOf(x) + RSI(x)) + (In(*m.K_CTM, fr.CTMSET, x) + In(*m.K_CP, fr.CPSET, x));
      s.Eq(28, FrLabel(75 - shift), AttributeRate((*m.RSEG)(seg.c_str(), "SFLOW"), Scale("SFLOW"), std::move(flow)));
    }
  }

  // 29 and 30: the rates of the second and third moments, each when its
  // attribute is selected.
  void MomentRates() {
    const RQValue atts = s.val(Own(m.ATTS));
    for (int third = 0; third < 2; ++third) {
      const char* attribute = third ? "TMOM" : "SMOM";
      if (!(atts >= attribute)) continue;
      Ex rate = (InitiatedChains() + QSI()) + ((LiveByMonomer(*m.K_CTM, fr.CTMSET) + MomentGrowth(third)) +
                                               (MomentCross(third) + MomentCombination(third)));
      s.Eq(29 + third, FrLabel(76 + third - shift),
           AttributeRate((*m.RSCALAR)(attribute), Ex((*m.POLSCALES)(attribute)), std::move(rate)));
    }
  }

  // 31 and 32: the rates of long-chain branching (transfer to polymer) and
  // short-chain branching, each when its attribute is selected.
  void BranchingRates() {
    const RQValue atts = s.val(Own(m.ATTS));
    if (atts >= "LCB")
      s.Eq(31, FrLabel(78 - shift),
           AttributeRate((*m.RSCALAR)("LCB"), Ex((*m.POLSCALES)("LCB")), LongChainBranching()));
    if (atts >= "SCB")
      s.Eq(32, FrLabel(79 - shift),
           AttributeRate((*m.RSCALAR)("SCB"), Ex((*m.POLSCALES)("SCB")), ShortChainBranching()));
  }

  // 33: each component's mass rate from its molar rate.
  void ComponentMassRates() {
    KX_STRINGSET& components = *m.ComponentList;
    for (KX_StringSetIter c(Set(components)); c.Next();)
      s.Eq(33, FrLabel(80 - shift), Ex((*m.RI)(c.v())) - Ex((*m.RATES)(c.v())) * Ex((*m.MWS)(c.v())));
  }

  // 34, with the distribution switched on: the two parameters of the
  // instantaneous chain-length distribution, the chain-stopping events
  // other than combination (TAU) and combination (BETA) against
  // propagation.
  void DistributionParameters() {
    if (RQValue::CompareCI("On", s.val(*m.DISTRIBUTION)) != 0) return;
    const int g = Form::kMassRates ? 34 : 33;
    const int label = Form::kMassRates ? 81 : 80;
    Ex stops = (TerminatedPairs(*m.K_TD, fr.TDSET) + MonomerTransfer()) +
               ((Consumed(*m.K_CTA, fr.CTASET, fr.AGSET) + Consumed(*m.K_CTS, fr.CTSSET, fr.SOLSET)) +
                (Consumed(*m.K_CX, fr.CXSET, fr.INHSET) + BetaScission()));
    s.Eq(g, FrLabel(label - shift), Ex(1e4) * Ex(*m.TAU) - (Ex(1e4) / Propagation()) * std::move(stops));
    s.Eq(g, FrLabel(label + 1 - shift),
         Ex(1e4) * Ex(*m.BETA) - (Ex(1e4) / Propagation()) * TerminatedPairs(*m.K_TC, fr.TCSET));
  }

  EqnSink& s;
  Mech& m;
  // The scheme: a structure the mechanism names, or a view of the externals
  // through which the mechanism reaches its parent's scheme.
  decltype(*std::declval<Mech&>().FR) fr;
  int shift;

 private:
  // Calls f with every tuple of the sets' elements, outer set first.
  template <class F, class Done>
  static void Each(F& f, const Done& done) {
    std::apply(f, done);
  }
  template <class F, class Done, class... Rest>
  static void Each(F& f, const Done& done, const RQValue& set, const Rest&... rest) {
    for (KX_StringSetIter it(set); it.Next();) Each(f, std::tuple_cat(done, std::make_tuple(it.v())), rest...);
  }
};

// The equations of KX_FRMECH, which KX_PVC_FRMECH states alike: groups 1
// to 16 (concentrations, idle components, rate constants and the reagents'
// consumption), then the balances. RateSI is the form of the
// special-initiation rate constants; consumed(c) tells whether co-initiator
// c is consumed by special initiation.
template <class RateSI, class Mech, class Consumed>
void FrSchemeEquations(EqnSink& s, Mech& m, Consumed consumed) {
  auto&& fr = *m.FR;
  FrConcentrationsAndIdleRates(s, m);

  // 3: each initiator's consumption, then its decomposition rate constants.
  for (KX_StringSetIter i(FrSet(s, fr.INISET)); i.Next();) {
    s.Eq(3, "KX_Eqn3", FrInitiatorConsumption(s, m, i.v()));
    if (FrEmpty(s, fr.IDSET)) continue;
    const bool hidden = FrHidden(s, fr, FrRateID::kSwitch);
    for (KX_StringSetIter id(FrSet(s, fr.IDSET)); id.Next();)
      FrRateConstant<FrRateID>(s, 3, hidden, "KX_Eqn4", "KX_Eqn5", m, id.v(), i.v());
  }

  // 4: each co-initiator's special-initiation rate constants, then its rate.
  for (KX_StringSetIter c(FrSet(s, fr.CINISET)); c.Next();) {
    if (FrEmpty(s, fr.SISET)) {
      s.Eq(4, "KX_Eqn11", +Ex((*m.RATES)(c.v())));
    } else if (FrHidden(s, fr, RateSI::kSwitch)) {
      for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
        for (KX_StringSetIter mon(FrSet(s, fr.MONSISET)); mon.Next();)
          FrRateConstant<RateSI>(s, 4, true, "KX_Eqn6", "KX_Eqn8", m, si.v(), mon.v(), c.v());
      s.Eq(4, "KX_Eqn7", +Ex((*m.RATES)(c.v())));
    } else {
      for (KX_StringSetIter mon(FrSet(s, fr.MONSISET)); mon.Next();)
        for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
          FrRateConstant<RateSI>(s, 4, false, "KX_Eqn6", "KX_Eqn8", m, si.v(), mon.v(), c.v());
      if (consumed(c))
        s.Eq(4, "KX_Eqn9", FrConsumption(m, c.v(), 1e4, FrSpecialInitiationSum(s, m, c.v())));
      else
        s.Eq(4, "KX_Eqn10", +Ex((*m.RATES)(c.v())));
    }
  }

  static const FrRateLabels kRates[9] = {{"KX_Eqn12", "KX_Eqn13"}, {"KX_Eqn14", "KX_Eqn15"}, {"KX_Eqn16", "KX_Eqn17"},
                                         {"KX_Eqn28", "KX_Eqn29"}, {"KX_Eqn30", "KX_Eqn31"}, {"KX_Eqn32", "KX_Eqn33"},
                                         {"KX_Eqn34", "KX_Eqn35"}, {"KX_Eqn41", "KX_Eqn42"}, {"KX_Eqn43", "KX_Eqn44"}};
  FrChainRateConstants(s, m, kRates);
  FrGuardedReagents<FrRateCTA>(s, m, 8, fr.AGSET, fr.CTASET,
                               {"KX_Eqn22", "KX_Eqn18", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21"}, 1e8);
  FrGuardedReagents<FrRateCX>(s, m, 9, fr.INHSET, fr.CXSET,
                              {"KX_Eqn27", "KX_Eqn23", "KX_Eqn24", "KX_Eqn25", "KX_Eqn26"}, 1e8);
  FrTerminationRateConstants(s, m, kRates);
  FrGuardedReagents<FrRateCTS>(s, m, 14, fr.SOLSET, fr.CTSSET,
                               {"KX_Eqn40", "KX_Eqn36", "KX_Eqn37", "KX_Eqn38", "KX_Eqn39"}, 1e8);
  FrScissionRateConstants(s, m, kRates);
  FrBalances<Mech>(s, m, 0).Send();
}

}  // namespace kx
