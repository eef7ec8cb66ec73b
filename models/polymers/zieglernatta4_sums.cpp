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

#include "models/polymers/zieglernatta4.h"

namespace {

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
  double sum = 0.0;
  for (KX_StringSetIter r(zn.ACCSET.v()); r.Next();)
    for (KX_StringSetIter c(zn.CATSET.v()); c.Next();)
      sum = (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149312592(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.ACCSET.v()); r.Next();)
    for (KX_StringSetIter p(zn.PRECATSET.v()); p.Next();)
      sum = (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149312792(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SRH)(r.v(), j.v(), h.v()).v() * std::pow((*SUMCIS)(j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149314432(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter c(zn.CATSET.v()); c.Next();)
        sum = (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149316912(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149318592(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CAS)(j.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149319672(KX_StringSetIter& h) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SIH)(r.v(), j.v(), h.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149321152(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SACSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter c(zn.CATSET.v()); c.Next();)
        sum = (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149322752(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTCSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149324752(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDCSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CAS)(j.v()).v() *
                std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149325752(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAESET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter c(zn.CATSET.v()); c.Next();)
        sum = (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149325952(KX_StringSetIter& q) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CCPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149329272(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTESET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149533152(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter c(zn.CATSET.v()); c.Next();) sum = (*CIS)(c.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149535648(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter i(zn.MONSET.v()); i.Next();) sum = (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149574048(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter c(zn.CATSET.v()); c.Next();) sum = (*CVS)(c.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149625176(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SCTSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149625696(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149627696(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SIH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149629376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SRH)(r.v(), j.v(), h.v()).v() *
                std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149629496(KX_StringSetIter& d) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDESET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CAS)(j.v()).v() *
                std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149631216(KX_StringSetIter& g) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTASET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149633656(KX_StringSetIter& s) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTSSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149635176(KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CCPSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
        sum = (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149636376(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRPSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SRP)(r.v(), j.v(), x.v()).v() * std::pow((*SUMCIS)(j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149638336(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDPSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CAS)(j.v()).v() *
                std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149639616(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIPSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SIP)(r.v(), j.v(), x.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149640496(KX_StringSetIter& x) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CCPSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      sum = (*K_CCP)(r.v(), q.v(), x.v()).v() * (*CONC)(x.v()).v() * (*CONC)(q.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149641696(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAMSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter c(zn.CATSET.v()); c.Next();)
        sum = (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149642576(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149645856(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149646856(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDMSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CAS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149648496(KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149649896() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter k(SelfIntersection(zn.MONSET.v())); k.Next();)
    sum = (*MWS)(k.v()).v() * (*RATES)(k.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149650416() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter g(SelfIntersection(zn.AGSET.v())); g.Next();)
    sum = (*RATES)(g.v()).v() * (*MWS)(g.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149650456() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter h(SelfIntersection(zn.H2SET.v())); h.Next();)
    sum = (*RATES)(h.v()).v() * (*MWS)(h.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149651656() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter x(SelfIntersection(zn.POISET.v())); x.Next();)
    sum = (*RATES)(x.v()).v() * (*MWS)(x.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149651776() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter s(SelfIntersection(zn.SOLSET.v())); s.Next();)
    sum = (*RATES)(s.v()).v() * (*MWS)(s.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149653336() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter b(SelfIntersection(zn.BYPSET.v())); b.Next();)
    sum = (*RATES)(b.v()).v() * (*MWS)(b.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149653576() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter q(SelfIntersection(zn.COCATSET.v())); q.Next();)
    sum = (*RATES)(q.v()).v() * (*MWS)(q.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149654056() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter d(SelfIntersection(zn.DONSET.v())); d.Next();)
    sum = (*RATES)(d.v()).v() * (*MWS)(d.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149656256(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.ACCSET.v()); r.Next();)
    for (KX_StringSetIter p(zn.PRECATSET.v()); p.Next();)
      sum = (*K_ACC)(r.v(), p.v(), c.v()).v() * std::pow((*CONC)(p.v()).v(), (*zn.ORD_ACC)(r.v(), p.v(), c.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149656856(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SACSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
        sum = (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149658376(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAESET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
        sum = (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149660976(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
        sum = (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149661896(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAMSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
        sum = (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149663096(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSASET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum =
          (*K_SSA)(r.v(), j.v(), c.v()).v() * std::pow((*CPS)(c.v()).v(), (*zn.ORD_SSA)(r.v(), j.v(), c.v()).v()) + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149664056(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDHSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
        sum =
            (*K_SDH)(r.v(), j.v(), h.v()).v() * (*CAS)(j.v()).v() *
                (std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) * (*FRACCVS)(c.v(), j.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149667256(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDPSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
        sum =
            (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CAS)(j.v()).v() *
                (std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) * (*FRACCVS)(c.v(), j.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149668976(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDMSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
        sum =
            (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CAS)(j.v()).v() *
                (std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) * (*FRACCVS)(c.v(), j.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149670376(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDCSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
        sum =
            (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CAS)(j.v()).v() *
                (std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) * (*FRACCVS)(c.v(), j.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149671896(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDESET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
        sum =
            (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CAS)(j.v()).v() *
                (std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) * (*FRACCVS)(c.v(), j.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149673096(KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSDSET.v()); r.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();)
      sum = (*K_SSD)(r.v(), j.v()).v() * (*CAS)(j.v()).v() * (*FRACCVS)(c.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149676376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SACSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      sum = (*K_SAC)(r.v(), j.v(), c.v(), q.v()).v() * (*CPS)(c.v()).v() *
                std::pow((*CONC)(q.v()).v(), (*zn.ORD_SAC)(r.v(), j.v(), c.v(), q.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149677376(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAESET.v()); r.Next();)
    for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
      sum = (*K_SAE)(r.v(), j.v(), c.v(), d.v()).v() * (*CPS)(c.v()).v() *
                std::pow((*CONC)(d.v()).v(), (*zn.ORD_SAE)(r.v(), j.v(), c.v(), d.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149678776(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SAH)(r.v(), j.v(), c.v(), h.v()).v() * (*CPS)(c.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SAH)(r.v(), j.v(), c.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149680496(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SAMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_SAM)(r.v(), j.v(), c.v(), k.v()).v() * (*CPS)(c.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_SAM)(r.v(), j.v(), c.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149681776(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSASET.v()); r.Next();)
    sum = (*K_SSA)(r.v(), j.v(), c.v()).v() * std::pow((*CPS)(c.v()).v(), (*zn.ORD_SSA)(r.v(), j.v(), c.v()).v()) + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149682936(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149684136(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTHSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
        sum = (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149686976(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTESET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
        sum = (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149687776(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTCSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
        sum = (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149689856(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTASET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter g(zn.AGSET.v()); g.Next();)
        sum = (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149691856(KX_StringSetIter&, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTSSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter s(zn.SOLSET.v()); s.Next();)
        sum = (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149730104(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149731664(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
                  ((*MU0)(i.v(), j.v()).v() + (*MU1)(k.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v() * 2.0) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149733504(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        for (KX_StringSetIter k2(Less(zn.MONSET.v(), k.v())); k2.Next();)
          sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
                    std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
                    ((*MU1)(k2.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v()) +
                (*K_CP)(r.v(), j.v(), i.v(), k2.v()).v() *
                    std::pow((*CONC)(k2.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k2.v()).v()) *
                    ((*MU1)(k.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v()) +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149737344(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter i(zn.MONSET.v()); i.Next();) sum = (*ALPHA)(i.v(), j.v()).v() * (*FEG)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149739304(KX_IntegerSetIter& j, KX_StringSetIter& u) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        for (KX_StringSetIter P(POLYMER.v()); P.Next();)
          sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * FTDBS.v() *
                    ((*CONC)(P.v()).v() * (*MWS)(P.v()).v() *
                     ((*MU0)(i.v(), j.v()).v() * Sigma149740384(j, u, r, i, t, P) * (*POLSCALES)("SSMOM").v() +
                      Sigma149740584(j, u, r, i, t, P) * (*FEG)(i.v(), j.v()).v() *
                          (Sigma149903480(j, u, r, i, t, P) * (*POLSCALES)("SSFLOW").v()) * 2.0)) +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149740384(KX_IntegerSetIter&, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_IntegerSetIter j2(SITES.v()); j2.Next();) sum = (*POLSITE)(j2.v(), "SSMOM").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149740584(KX_IntegerSetIter& j, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter i(zn.MONSET.v()); i.Next();) sum = (*MU1)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149742064(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SDP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149743224(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SIP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149744864(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SRP)(r.v(), j.v(), x.v()).v() *
                std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149745264(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_SDM)(r.v(), j.v(), k.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149747064(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDCSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      sum = (*K_SDC)(r.v(), j.v(), q.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149748664(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDESET.v()); r.Next();)
    for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
      sum = (*K_SDE)(r.v(), j.v(), d.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149749304(KX_StringSetIter& c, KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSDSET.v()); r.Next();) sum = (*K_SSD)(r.v(), j.v()).v() * (*CVS)(c.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149903480(KX_IntegerSetIter&, KX_StringSetIter&, KX_StringSetIter&, KX_StringSetIter&,
                                        KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
    for (KX_IntegerSetIter j2(SITES.v()); j2.Next();)
      sum = (*POLSITESEG)((*zn.SEGMON)(k.v()).v(), j2.v(), "SSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149750904(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SIH)(r.v(), j.v(), h.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_SIH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149752544(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SRH)(r.v(), j.v(), h.v()).v() *
                std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149753504(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SIPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SIP)(r.v(), j.v(), x.v()).v() * (*CVS)(c.v(), j.v()).v() *
                std::pow((*CONC)(x.v()).v(), (*zn.ORD_SIP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149754664(KX_IntegerSetIter& j, KX_StringSetIter& c) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SRPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SRP)(r.v(), j.v(), x.v()).v() *
                std::pow((*CIS)(c.v(), j.v()).v(), (*zn.ORD_SRP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149756824(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDCSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      sum = (*K_SDC)(r.v(), j.v(), q.v()).v() * std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149757824(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDESET.v()); r.Next();)
    for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
      sum = (*K_SDE)(r.v(), j.v(), d.v()).v() * std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149759704(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_SDH)(r.v(), j.v(), h.v()).v() * std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149761344(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      sum = (*K_SDP)(r.v(), j.v(), x.v()).v() * std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149762304(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_SDM)(r.v(), j.v(), k.v()).v() * std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149762864(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSDSET.v()); r.Next();) sum = (*K_SSD)(r.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149763464(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      sum = (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() *
                std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149764744(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTCSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      sum = (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() *
                std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149765384(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTSSET.v()); r.Next();)
    for (KX_StringSetIter s(zn.SOLSET.v()); s.Next();)
      sum = (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() *
                std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149767584(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTASET.v()); r.Next();)
    for (KX_StringSetIter g(zn.AGSET.v()); g.Next();)
      sum = (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() *
                std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149768944(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTESET.v()); r.Next();)
    for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
      sum = (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() *
                std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149770224(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149771384(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SCTSET.v()); r.Next();) sum = (*K_SCT)(r.v(), j.v(), i.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149773304(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
              std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
          sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149773864(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149776384(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149777144(KX_IntegerSetIter& j, KX_StringSetIter& i) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149780704(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
              std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
          sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149781664(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149783064(KX_IntegerSetIter& j, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149784784(KX_IntegerSetIter& j, KX_StringSetIter&, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149785384(KX_IntegerSetIter& j, KX_StringSetIter& i, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter i2(zn.MONSET.v()); i2.Next();)
    sum = (*ALPHA)(i2.v(), j.v()).v() * (*FEG)(i2.v(), j.v()).v() * (*MU1)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149786304(KX_IntegerSetIter&, KX_StringSetIter& k, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_IntegerSetIter j2(SITES.v()); j2.Next();)
    sum = (*POLSITESEG)((*zn.SEGMON)(k.v()).v(), j2.v(), "SSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149788504(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
              std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
          sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149790264(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149791544(KX_IntegerSetIter& j, KX_StringSetIter& k) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149793544(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149807824() {
  double sum = 0.0;
  for (KX_IntegerSetIter j(SITES.v()); j.Next();) sum = (*POLSITE)(j.v(), "SZMOM").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149808240() {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
    for (KX_IntegerSetIter j(SITES.v()); j.Next();) sum = (*POLSITESEG)(t.v(), j.v(), "SSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149850128(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter i2(zn.MONSET.v()); i2.Next();) sum = (*MU0)(i2.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149870280(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.ATASET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
        sum = (*K_ATA)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_ATA)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149872400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149874040(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTHSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
        sum = (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149876040(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTCSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
        sum = (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149876680(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTSSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter s(zn.SOLSET.v()); s.Next();)
        sum = (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149879160(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTASET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter g(zn.AGSET.v()); g.Next();)
        sum = (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149881320(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTESET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
        sum = (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149883920(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SCTSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149883960(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149885560(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDCSET.v()); r.Next();)
    for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_SDC)(r.v(), j.v(), q.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(q.v()).v(), (*zn.ORD_SDC)(r.v(), j.v(), q.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149887640(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDESET.v()); r.Next();)
    for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_SDE)(r.v(), j.v(), d.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(d.v()).v(), (*zn.ORD_SDE)(r.v(), j.v(), d.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149889000(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDHSET.v()); r.Next();)
    for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_SDH)(r.v(), j.v(), h.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(h.v()).v(), (*zn.ORD_SDH)(r.v(), j.v(), h.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149889840(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDPSET.v()); r.Next();)
    for (KX_StringSetIter x(zn.POISET.v()); x.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_SDP)(r.v(), j.v(), x.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(x.v()).v(), (*zn.ORD_SDP)(r.v(), j.v(), x.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149892160(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SSDSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum = (*K_SSD)(r.v(), j.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149892400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SDMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_SDM)(r.v(), j.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_SDM)(r.v(), j.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149895400(KX_IntegerSetIter& j) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        for (KX_StringSetIter P(POLYMER.v()); P.Next();)
          sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v() *
                    std::pow(((*POLSITESEG)(t.v(), j.v(), "SSFLOW").v() * (*POLSCALES)("SSFLOW").v()) *
                                 ((*CONC)(P.v()).v() * (*MWS)(P.v()).v()),
                             (*zn.ORD_TDB)(r.v(), j.v(), i.v(), t.v()).v()) +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149897400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTHSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter h(zn.H2SET.v()); h.Next();)
        sum = (*zn.TDBF_CTH)(r.v(), j.v(), i.v(), h.v()).v() * (*K_CTH)(r.v(), j.v(), i.v(), h.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(h.v()).v(), (*zn.ORD_CTH)(r.v(), j.v(), i.v(), h.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149899920(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTCSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter q(zn.COCATSET.v()); q.Next();)
        sum = (*zn.TDBF_CTC)(r.v(), j.v(), i.v(), q.v()).v() * (*K_CTC)(r.v(), j.v(), i.v(), q.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(q.v()).v(), (*zn.ORD_CTC)(r.v(), j.v(), i.v(), q.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149902840(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTSSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter s(zn.SOLSET.v()); s.Next();)
        sum = (*zn.TDBF_CTS)(r.v(), j.v(), i.v(), s.v()).v() * (*K_CTS)(r.v(), j.v(), i.v(), s.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(s.v()).v(), (*zn.ORD_CTS)(r.v(), j.v(), i.v(), s.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149905040(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149906200(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149909600(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149910840(KX_IntegerSetIter&, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_IntegerSetIter j2(SITES.v()); j2.Next();) sum = (*POLSITE)(j2.v(), "SZMOM").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149911320(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149912920(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149913800(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149915640(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        for (KX_StringSetIter k2(zn.MONSET.v()); k2.Next();)
          sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU1)(k2.v(), j.v()).v() *
                    ((*FEG)(i.v(), j.v()).v() *
                     std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v())) *
                    2.0 +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149917440(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*FEG)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149919560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_StringSetIter e(SEGMENTS.v()); e.Next();) sum = (*POLSITESEG)(e.v(), j.v(), "LSSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149920440(KX_IntegerSetIter&, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_StringSetIter e(SEGMENTS.v()); e.Next();)
    for (KX_IntegerSetIter j2(SITES.v()); j2.Next();) sum = (*POLSITESEG)(e.v(), j2.v(), "SSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149921760(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CISET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      sum = (*K_CI)(r.v(), j.v(), k.v()).v() * (*SUMCVS)(j.v()).v() *
                std::pow((*CONC)(k.v()).v(), (*zn.ORD_CI)(r.v(), j.v(), k.v()).v()) +
            sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149923560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        sum = (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*MU0)(i.v(), j.v()).v() *
                  std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v()) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149925800(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        for (KX_StringSetIter P2(POLYMER.v()); P2.Next();)
          sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() *
                    std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v()) *
                    ((*MU0)(i.v(), j.v()).v() +
                     (*POLSITE)(j.v(), "LSSMOM").v() * (*POLSCALES)("LSSMOM").v() *
                         ((*CONC)(P2.v()).v() * (*MWS)(P2.v()).v() * (*FEG)(i.v(), j.v()).v()) * 3.0) +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149928560(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CPSET.v()); r.Next();)
    for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
      for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
        for (KX_StringSetIter k2(zn.MONSET.v()); k2.Next();)
          sum = (*K_CP)(r.v(), j.v(), i.v(), k.v()).v() * (*MU1)(k2.v(), j.v()).v() *
                    ((*FEG)(i.v(), j.v()).v() *
                     std::pow((*CONC)(k.v()).v(), (*zn.ORD_CP)(r.v(), j.v(), i.v(), k.v()).v())) *
                    3.0 +
                sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149931400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t(zn.TDBSEG.v()); t.Next();)
        sum = (*K_TDB)(r.v(), j.v(), i.v(), t.v()).v() * (*FEG)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149932400(KX_IntegerSetIter& j, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_StringSetIter e(SEGMENTS.v()); e.Next();) sum = (*POLSITESEG)(e.v(), j.v(), "LSSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149932600(KX_IntegerSetIter&, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_IntegerSetIter j2(SITES.v()); j2.Next();) sum = (*POLSITE)(j2.v(), "SSMOM").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149933040(KX_IntegerSetIter&, KX_StringSetIter&) {
  double sum = 0.0;
  for (KX_StringSetIter e(SEGMENTS.v()); e.Next();)
    for (KX_IntegerSetIter j2(SITES.v()); j2.Next();) sum = (*POLSITESEG)(e.v(), j2.v(), "SSFLOW").v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149978688(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTASET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter g(zn.AGSET.v()); g.Next();)
        sum = (*zn.TDBF_CTA)(r.v(), j.v(), i.v(), g.v()).v() * (*K_CTA)(r.v(), j.v(), i.v(), g.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(g.v()).v(), (*zn.ORD_CTA)(r.v(), j.v(), i.v(), g.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149980888(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTESET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter d(zn.DONSET.v()); d.Next();)
        sum = (*zn.TDBF_CTE)(r.v(), j.v(), i.v(), d.v()).v() * (*K_CTE)(r.v(), j.v(), i.v(), d.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(d.v()).v(), (*zn.ORD_CTE)(r.v(), j.v(), i.v(), d.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149983448(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.SCTSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      sum =
          (*zn.TDBF_SCT)(r.v(), j.v(), i.v()).v() * (*K_SCT)(r.v(), j.v(), i.v()).v() * (*MU0)(i.v(), j.v()).v() + sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149984968(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.CTMSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter k(zn.MONSET.v()); k.Next();)
        sum = (*zn.TDBF_CTM)(r.v(), j.v(), i.v(), k.v()).v() * (*K_CTM)(r.v(), j.v(), i.v(), k.v()).v() *
                  ((*MU0)(i.v(), j.v()).v() *
                   std::pow((*CONC)(k.v()).v(), (*zn.ORD_CTM)(r.v(), j.v(), i.v(), k.v()).v())) +
              sum;
  return sum;
}

double KX_ZIEGLERNATTA4::Sigma149986688(KX_IntegerSetIter& j, KX_StringSetIter&) {
  KX_ZNGLOBAL& zn = *ZN;
  double sum = 0.0;
  for (KX_StringSetIter r(zn.TDBSET.v()); r.Next();)
    for (KX_StringSetIter i(zn.MONSET.v()); i.Next();)
      for (KX_StringSetIter t2(zn.TDBSEG.v()); t2.Next();)
        for (KX_StringSetIter P(POLYMER.v()); P.Next();)
          sum = (*K_TDB)(r.v(), j.v(), i.v(), t2.v()).v() * (*MU0)(i.v(), j.v()).v() *
                    std::pow(((*POLSITESEG)(t2.v(), j.v(), "SSFLOW").v() * (*POLSCALES)("SSFLOW").v()) *
                                 ((*CONC)(P.v()).v() * (*MWS)(P.v()).v()),
                             (*zn.ORD_TDB)(r.v(), j.v(), i.v(), t2.v()).v()) +
                sum;
  return sum;
}
