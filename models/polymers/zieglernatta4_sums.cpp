// The numeric sums of the Ziegler-Natta kinetics: each the value of one sum
// of a run in the model's equations at the current values of the model's
// variables and parameters and of its scheme's sets, rate orders and
// fractions. Each takes the iterators of the loops around its run, outermost
// first, whether it reads them or not; it sums in the order of its loops,
// adding each term to the total as it comes. The host reaches them through
// the library's exports; the library calls none of them but the three inner
// sums of the terminal-double-bond term (Sigma149739304).
//
// The sums of the live chains' segment moment ("LSSMOM") read the site
// attribute and scale of "SSMOM", as the equation's tree does.
#include <cmath>
#include <tuple>
#include <utility>

#include "models/polymers/zieglernatta4.h"

namespace {

// One loop of a sum: the iterator that walks it and its set, or a function
// of the iterators of the loops around it that gives its set.
template <class Iter, class Set>
struct Loop {
  Set set;
};
Loop<KX_StringSetIter, KX_SetValue> Strings(const KX_SetValue& set) { return {set}; }
Loop<KX_IntegerSetIter, KX_SetValue> Integers(const KX_SetValue& set) { return {set}; }
template <class SetOfOuter>
Loop<KX_StringSetIter, SetOfOuter> StringsOf(SetOfOuter set) {
  return {std::move(set)};
}

// The set a loop walks, given the iterators of the loops around it.
template <class Outer>
const KX_SetValue& SetOf(const KX_SetValue& set, const Outer&) {
  return set;
}
template <class SetOfOuter, class Outer>
KX_SetValue SetOf(const SetOfOuter& set, const Outer& outer) {
  return std::apply(set, outer);
}

// Walks the loops, each inside the one before it, and adds the term of
// every pass's iterators to the total as it comes.
template <class Term, class Outer>
void Accumulate(double& sum, const Term& term, const Outer& outer) {
  sum = std::apply(term, outer) + sum;
}
template <class Term, class Outer, class Iter, class Set, class... Inner>
void Accumulate(double& sum, const Term& term, const Outer& outer, const Loop<Iter, Set>& loop, const Inner&... inner) {
  for (Iter i(SetOf(loop.set, outer)); i.Next();) Accumulate(sum, term, std::tuple_cat(outer, std::tie(i)), inner...);
}

// The loops of one sum, outermost first; Sum gives the total of a term of
// their iterators, summed in the order of the loops.
template <class... Loops>
struct Over {
  explicit Over(Loops... loops) : loops(std::move(loops)...) {}
  template <class Term>
  double Sum(const Term& term) const {
    double sum = 0.0;
    std::apply([&](const Loops&... each) { Accumulate(sum, term, std::tuple<>(), each...); }, loops);
    return sum;
  }
  std::tuple<Loops...> loops;
};

// A set intersected with itself (its own elements).
KX_SetValue SelfIntersection(const KX_SetValue& set) {
  RQValue both = KX_StrSetValue(set);
  both *= set;
  return KX_SetValue(both);
}

// A set less one element.
KX_SetValue Less(const KX_SetValue& set, const char* element) {
  RQValue others = KX_StrSetValue(set);
  others -= element;
  return KX_SetValue(others);
}

}  // namespace

double KX_ZIEGLERNATTA4::Sigma149311032(KX_StringSetIter& p) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.ACCSET.v()), Strings(zn.CATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& c) {
    return (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149312592(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.ACCSET.v()), Strings(zn.PRECATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& p) {
    return (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149312792(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRHSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SRH)(r.v(), j.v(), h.v()).v() * std::pow((*SUMCIS)(j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149314432(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAHSET.v()), Integers(SITES.v()), Strings(zn.CATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& c) {
        return (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149316912(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTHSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149318592(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDHSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CAS)(j.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149319672(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIHSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SIH)(r.v(), j.v(), h.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149321152(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SACSET.v()), Integers(SITES.v()), Strings(zn.CATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& c) {
        return (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149322752(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTCSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149324752(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDCSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CAS)(j.v()).v() *
           std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149325752(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAESET.v()), Integers(SITES.v()), Strings(zn.CATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& c) {
        return (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149325952(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CCPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149329272(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTESET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149533152(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CATSET.v())).Sum([&](KX_StringSetIter& c) { return (*CIS)(c.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149535648(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& i) { return (*MU0)(i.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149574048(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CATSET.v())).Sum([&](KX_StringSetIter& c) { return (*CVS)(c.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149625176(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SCTSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149625696(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149627696(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SIH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149629376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SRH)(r.v(), j.v(), h.v()).v() *
           std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149629496(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDESET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CAS)(j.v()).v() *
           std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149631216(KX_StringSetIter& g) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTASET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149633656(KX_StringSetIter& s) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTSSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149635176(KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CCPSET.v()), Strings(zn.COCATSET.v()), Strings(zn.POISET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& q, KX_StringSetIter& x) {
        return (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v();
      });
}

double KX_ZIEGLERNATTA4::Sigma149636376(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRPSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SRP)(r.v(), j.v(), x.v()).v() * std::pow((*SUMCIS)(j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149638336(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDPSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CAS)(j.v()).v() *
           std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149639616(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIPSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SIP)(r.v(), j.v(), x.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149640496(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CCPSET.v()), Strings(zn.COCATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& q) {
    return (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149641696(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAMSET.v()), Integers(SITES.v()), Strings(zn.CATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& c) {
        return (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149642576(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149645856(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& i) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149646856(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDMSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CAS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149648496(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149649896() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.MONSET.v()))).Sum([&](KX_StringSetIter& k) {
    return (*MWS)(k.v()).v() * (*RATES)(k.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149650416() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.AGSET.v()))).Sum([&](KX_StringSetIter& g) {
    return (*RATES)(g.v()).v() * (*MWS)(g.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149650456() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.H2SET.v()))).Sum([&](KX_StringSetIter& h) {
    return (*RATES)(h.v()).v() * (*MWS)(h.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149651656() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.POISET.v()))).Sum([&](KX_StringSetIter& x) {
    return (*RATES)(x.v()).v() * (*MWS)(x.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149651776() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.SOLSET.v()))).Sum([&](KX_StringSetIter& s) {
    return (*RATES)(s.v()).v() * (*MWS)(s.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149653336() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.BYPSET.v()))).Sum([&](KX_StringSetIter& b) {
    return (*RATES)(b.v()).v() * (*MWS)(b.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149653576() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.COCATSET.v()))).Sum([&](KX_StringSetIter& q) {
    return (*RATES)(q.v()).v() * (*MWS)(q.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149654056() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(SelfIntersection(zn.DONSET.v()))).Sum([&](KX_StringSetIter& d) {
    return (*RATES)(d.v()).v() * (*MWS)(d.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149656256(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.ACCSET.v()), Strings(zn.PRECATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& p) {
    return (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149656856(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SACSET.v()), Integers(SITES.v()), Strings(zn.COCATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& q) {
        return (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149658376(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAESET.v()), Integers(SITES.v()), Strings(zn.DONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& d) {
        return (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149660976(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAHSET.v()), Integers(SITES.v()), Strings(zn.H2SET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& h) {
        return (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149661896(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAMSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& k) {
        return (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149663096(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSASET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SSA)(r.v(), j.v(), c.v()).v() * std::pow((*CPS)(c.v()).v(), (*zn.ORD_SSA)(r.v(), j.v(), c.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149664056(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDHSET.v()), Integers(SITES.v()), Strings(zn.H2SET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& h) {
        return (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CAS)(j.v()).v() *
               (std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) * (*FRACCVS)(c.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149667256(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDPSET.v()), Integers(SITES.v()), Strings(zn.POISET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& x) {
        return (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CAS)(j.v()).v() *
               (std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) * (*FRACCVS)(c.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149668976(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDMSET.v()), Integers(SITES.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& k) {
        return (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CAS)(j.v()).v() *
               (std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) * (*FRACCVS)(c.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149670376(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDCSET.v()), Integers(SITES.v()), Strings(zn.COCATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& q) {
        return (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CAS)(j.v()).v() *
               (std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) * (*FRACCVS)(c.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149671896(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDESET.v()), Integers(SITES.v()), Strings(zn.DONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j, KX_StringSetIter& d) {
        return (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CAS)(j.v()).v() *
               (std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) * (*FRACCVS)(c.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149673096(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSDSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& r, KX_IntegerSetIter& j) {
    return (*K_SSD)(r.v(), j.v()).v() * (*CAS)(j.v()).v() * (*FRACCVS)(c.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149676376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SACSET.v()), Strings(zn.COCATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& q) {
    return (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
           std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149677376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAESET.v()), Strings(zn.DONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& d) {
    return (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
           std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149678776(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149680496(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SAMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149681776(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSASET.v())).Sum([&](KX_StringSetIter& r) {
    return (*K_SSA)(r.v(), j.v(), c.v()).v() * std::pow((*CPS)(c.v()).v(), (*zn.ORD_SSA)(r.v(), j.v(), c.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149682936(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149684136(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTHSET.v()), Strings(zn.MONSET.v()), Strings(zn.H2SET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& h) {
        return (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149686976(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTESET.v()), Strings(zn.MONSET.v()), Strings(zn.DONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& d) {
        return (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149687776(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTCSET.v()), Strings(zn.MONSET.v()), Strings(zn.COCATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& q) {
        return (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149689856(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTASET.v()), Strings(zn.MONSET.v()), Strings(zn.AGSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& g) {
        return (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149691856(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTSSET.v()), Strings(zn.MONSET.v()), Strings(zn.SOLSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& s) {
        return (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149730104(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149731664(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
               ((*MU0)(i.v(), j.v()).v() + (*MU1)(k.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v() * 2.0);
      });
}

double KX_ZIEGLERNATTA4::Sigma149733504(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()),
              StringsOf([&](KX_StringSetIter&, KX_StringSetIter& k, KX_StringSetIter&) {
                return Less(zn.MONSET.v(), k.v());
              }))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i, KX_StringSetIter& k2) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
                   std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
                   ((*MU1)(k2.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v()) +
               (*K_CP)(r.v(), j.v(), i.v(), k2.v()).v() *
                   std::pow((*CONC)(k2.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k2.v()).v()) *
                   ((*MU1)(k.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149737344(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& i) {
    return (*ALPHA)(i.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149739304(KX_IntegerSetIter& j, KX_StringSetIter& u) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()), Strings(POLYMER.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t, KX_StringSetIter& P) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * FTDBS.v() *
               ((*CONC)(P.v()).v() * (*MWS)(P.v()).v() *
                ((*MU0)(i.v(), j.v()).v() * Sigma149740384(j, u, r, i, t, P) * (*POLSCALES)("SSMOM").v() +
                 Sigma149740584(j, u, r, i, t, P) * (*FEG)(i.v(), j.v()).v() *
                     (Sigma149903480(j, u, r, i, t, P) * (*POLSCALES)("SSFLOW").v()) * 2.0));
      });
}

double KX_ZIEGLERNATTA4::Sigma149740384(KX_IntegerSetIter&, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  return Over(Integers(SITES.v())).Sum([&](KX_IntegerSetIter& j2) { return (*POLSITE)(j2.v(), "SSMOM").v(); });
}

double KX_ZIEGLERNATTA4::Sigma149740584(KX_IntegerSetIter& j, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& i) { return (*MU1)(i.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149742064(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149743224(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SIP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149744864(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SRP)(r.v(), j.v(), x.v()).v() *
           std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149745264(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149747064(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDCSET.v()), Strings(zn.COCATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& q) {
    return (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149748664(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDESET.v()), Strings(zn.DONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& d) {
    return (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149749304(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSDSET.v())).Sum([&](KX_StringSetIter& r) {
    return (*K_SSD)(r.v(), j.v()).v() * (*CVS)(c.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149903480(KX_IntegerSetIter&, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& k, KX_IntegerSetIter& j2) {
    return (*POLSITESEG)((*zn.SEGMON)(k.v()).v(), j2.v(), "SSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149750904(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SIH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149752544(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SRH)(r.v(), j.v(), h.v()).v() *
           std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149753504(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SIPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SIP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
           std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149754664(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SRPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SRP)(r.v(), j.v(), x.v()).v() *
           std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149756824(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDCSET.v()), Strings(zn.COCATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& q) {
    return (*K_SDC)(r.v(), j.v(), q.v()).v() * std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149757824(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDESET.v()), Strings(zn.DONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& d) {
    return (*K_SDE)(r.v(), j.v(), d.v()).v() * std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149759704(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_SDH)(r.v(), j.v(), h.v()).v() * std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149761344(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDPSET.v()), Strings(zn.POISET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& x) {
    return (*K_SDP)(r.v(), j.v(), x.v()).v() * std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149762304(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_SDM)(r.v(), j.v(), k.v()).v() * std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149762864(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSDSET.v())).Sum([&](KX_StringSetIter& r) { return (*K_SSD)(r.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149763464(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTHSET.v()), Strings(zn.H2SET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& h) {
    return (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() *
           std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149764744(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTCSET.v()), Strings(zn.COCATSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& q) {
    return (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() *
           std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149765384(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTSSET.v()), Strings(zn.SOLSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& s) {
    return (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() *
           std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149767584(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTASET.v()), Strings(zn.AGSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& g) {
    return (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() *
           std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149768944(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTESET.v()), Strings(zn.DONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& d) {
    return (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() *
           std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149770224(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149771384(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SCTSET.v())).Sum([&](KX_StringSetIter& r) { return (*K_SCT)(r.v(), j.v(), i.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149773304(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v())).Sum([&](KX_StringSetIter& r) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149773864(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149776384(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149777144(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149780704(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v())).Sum([&](KX_StringSetIter& r) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149781664(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149783064(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149784784(KX_IntegerSetIter& j, KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v();
      });
}

double KX_ZIEGLERNATTA4::Sigma149785384(KX_IntegerSetIter& j, KX_StringSetIter& i, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& i2) {
    return (*ALPHA)(i2.v(), j.v()).v() * (*FEG)(i2.v(), j.v()).v() * (*MU1)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149786304(KX_IntegerSetIter&, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Integers(SITES.v())).Sum([&](KX_IntegerSetIter& j2) {
    return (*POLSITESEG)((*zn.SEGMON)(k.v()).v(), j2.v(), "SSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149788504(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v())).Sum([&](KX_StringSetIter& r) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149790264(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149791544(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149793544(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149807824() {
  return Over(Integers(SITES.v())).Sum([&](KX_IntegerSetIter& j) { return (*POLSITE)(j.v(), "SZMOM").v(); });
}

double KX_ZIEGLERNATTA4::Sigma149808240() {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSEG.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& t, KX_IntegerSetIter& j) {
    return (*POLSITESEG)(t.v(), j.v(), "SSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149850128(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& i2) { return (*MU0)(i2.v(), j.v()).v(); });
}

double KX_ZIEGLERNATTA4::Sigma149870280(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.ATASET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& k) {
        return (*K_ATA)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_ATA)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149872400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149874040(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTHSET.v()), Strings(zn.MONSET.v()), Strings(zn.H2SET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& h) {
        return (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149876040(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTCSET.v()), Strings(zn.MONSET.v()), Strings(zn.COCATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& q) {
        return (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149876680(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTSSET.v()), Strings(zn.MONSET.v()), Strings(zn.SOLSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& s) {
        return (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149879160(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTASET.v()), Strings(zn.MONSET.v()), Strings(zn.AGSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& g) {
        return (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149881320(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTESET.v()), Strings(zn.MONSET.v()), Strings(zn.DONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& d) {
        return (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149883920(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SCTSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149883960(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149885560(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDCSET.v()), Strings(zn.COCATSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& q, KX_StringSetIter& i) {
        return (*K_SDC)(r.v(), j.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149887640(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDESET.v()), Strings(zn.DONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& d, KX_StringSetIter& i) {
        return (*K_SDE)(r.v(), j.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149889000(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDHSET.v()), Strings(zn.H2SET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& h, KX_StringSetIter& i) {
        return (*K_SDH)(r.v(), j.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149889840(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDPSET.v()), Strings(zn.POISET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& x, KX_StringSetIter& i) {
        return (*K_SDP)(r.v(), j.v(), x.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149892160(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SSDSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*K_SSD)(r.v(), j.v()).v() * (*MU0)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149892400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SDMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_SDM)(r.v(), j.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149895400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()), Strings(POLYMER.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t, KX_StringSetIter& P) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow(((*POLSITESEG)(t.v(), j.v(), "SSFLOW").v() * (*POLSCALES)("SSFLOW").v()) *
                            ((*CONC)(P.v()).v() * (*MWS)(P.v()).v()),
                        (*zn.ORD_TDB)(r.v(), j.v(), i.v(), t.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149897400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTHSET.v()), Strings(zn.MONSET.v()), Strings(zn.H2SET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& h) {
        return (*zn.TDBF_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149899920(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTCSET.v()), Strings(zn.MONSET.v()), Strings(zn.COCATSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& q) {
        return (*zn.TDBF_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149902840(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTSSET.v()), Strings(zn.MONSET.v()), Strings(zn.SOLSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& s) {
        return (*zn.TDBF_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149905040(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149906200(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149909600(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v();
      });
}

double KX_ZIEGLERNATTA4::Sigma149910840(KX_IntegerSetIter&, KX_StringSetIter&) {
  return Over(Integers(SITES.v())).Sum([&](KX_IntegerSetIter& j2) { return (*POLSITE)(j2.v(), "SZMOM").v(); });
}

double KX_ZIEGLERNATTA4::Sigma149911320(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149912920(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149913800(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149915640(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i, KX_StringSetIter& k2) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU1)(k2.v(), j.v()).v() *
               ((*FEG)(i.v(), j.v()).v() * std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v())) *
               2.0;
      });
}

double KX_ZIEGLERNATTA4::Sigma149917440(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*FEG)(i.v(), j.v()).v();
      });
}

double KX_ZIEGLERNATTA4::Sigma149919560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  return Over(Strings(SEGMENTS.v())).Sum([&](KX_StringSetIter& e) {
    return (*POLSITESEG)(e.v(), j.v(), "LSSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149920440(KX_IntegerSetIter&, KX_StringSetIter&) {
  return Over(Strings(SEGMENTS.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& e, KX_IntegerSetIter& j2) {
    return (*POLSITESEG)(e.v(), j2.v(), "SSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149921760(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CISET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& k) {
    return (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
           std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v());
  });
}

double KX_ZIEGLERNATTA4::Sigma149923560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i) {
        return (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v());
      });
}

double KX_ZIEGLERNATTA4::Sigma149925800(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()), Strings(POLYMER.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i, KX_StringSetIter& P2) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
               std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
               ((*MU0)(i.v(), j.v()).v() + (*POLSITE)(j.v(), "LSSMOM").v() * (*POLSCALES)("LSSMOM").v() *
                                               ((*CONC)(P2.v()).v() * (*MWS)(P2.v()).v() * (*FEG)(i.v(), j.v()).v()) *
                                               3.0);
      });
}

double KX_ZIEGLERNATTA4::Sigma149928560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CPSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& k, KX_StringSetIter& i, KX_StringSetIter& k2) {
        return (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU1)(k2.v(), j.v()).v() *
               ((*FEG)(i.v(), j.v()).v() * std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v())) *
               3.0;
      });
}

double KX_ZIEGLERNATTA4::Sigma149931400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*FEG)(i.v(), j.v()).v();
      });
}

double KX_ZIEGLERNATTA4::Sigma149932400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  return Over(Strings(SEGMENTS.v())).Sum([&](KX_StringSetIter& e) {
    return (*POLSITESEG)(e.v(), j.v(), "LSSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149932600(KX_IntegerSetIter&, KX_StringSetIter&) {
  return Over(Integers(SITES.v())).Sum([&](KX_IntegerSetIter& j2) { return (*POLSITE)(j2.v(), "SSMOM").v(); });
}

double KX_ZIEGLERNATTA4::Sigma149933040(KX_IntegerSetIter&, KX_StringSetIter&) {
  return Over(Strings(SEGMENTS.v()), Integers(SITES.v())).Sum([&](KX_StringSetIter& e, KX_IntegerSetIter& j2) {
    return (*POLSITESEG)(e.v(), j2.v(), "SSFLOW").v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149978688(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTASET.v()), Strings(zn.MONSET.v()), Strings(zn.AGSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& g) {
        return (*zn.TDBF_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149980888(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTESET.v()), Strings(zn.MONSET.v()), Strings(zn.DONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& d) {
        return (*zn.TDBF_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149983448(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.SCTSET.v()), Strings(zn.MONSET.v())).Sum([&](KX_StringSetIter& r, KX_StringSetIter& i) {
    return (*zn.TDBF_SCT)(r.v(), j.v(), i.v()).v() * (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v();
  });
}

double KX_ZIEGLERNATTA4::Sigma149984968(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.CTMSET.v()), Strings(zn.MONSET.v()), Strings(zn.MONSET.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& k) {
        return (*zn.TDBF_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() *
               ((*MU0)(i.v(), j.v()).v() * std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()));
      });
}

double KX_ZIEGLERNATTA4::Sigma149986688(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  return Over(Strings(zn.TDBSET.v()), Strings(zn.MONSET.v()), Strings(zn.TDBSEG.v()), Strings(POLYMER.v()))
      .Sum([&](KX_StringSetIter& r, KX_StringSetIter& i, KX_StringSetIter& t2, KX_StringSetIter& P) {
        return (*K_TDB)(r.v(), j.v(), i.v(), t2.v()).v() * (*MU0)(i.v(), j.v()).v() *
               std::pow(((*POLSITESEG)(t2.v(), j.v(), "SSFLOW").v() * (*POLSCALES)("SSFLOW").v()) *
                            ((*CONC)(P.v()).v() * (*MWS)(P.v()).v()),
                        (*zn.ORD_TDB)(r.v(), j.v(), i.v(), t2.v()).v());
      });
}
