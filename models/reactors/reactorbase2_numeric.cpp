// The numeric functions of the vessel reactor with solids and electrolytes:
// each evaluates, from current values, one sum (or maximum) that the
// equation section sends as a run, over the same members and sets in the
// same order. Several runs are alike; each has its own exported function.
#include "models/reactors/reactorbase2.h"

using namespace kx;

namespace {

template <class Iter, class Term>
double SumOver(const KX_SetValue& set, Term term) {
  SigmaAcc acc;
  for (Iter it(set); it.Next();) acc.Add(term(it.v()));
  return acc.Result();
}

// Whether a component is in a set (the ultimate and sulfur analyses are
// read for proximate components only where their own sets hold them: a
// component outside adds nothing).
bool In(const char* name, const KX_SetValue& set) { return (name <= set) != 0; }

}  // namespace

KX_APPORT& KX_REACTORBASE2::Feed(const char* name) { return (*IN_F).CONNECTION(name); }

double KX_REACTORBASE2::NcFeedEnthalpyFlow(double factor) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    KX_IntSetValue numbers(f.NC_SET.v());
    numbers *= f.NC_SET.v();
    return SumOver<KX_IntegerSetIter>(numbers, [&](int k) { return (f.FM_NC(k).v() * f.HM_NC(k).v()) * factor; });
  });
}

double KX_REACTORBASE2::CiFeedEnthalpyFlow() {
  return SumOver<KX_StringSetIter>(CICONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    KX_IntSetValue numbers(f.CI_SET.v());
    numbers *= f.CI_SET.v();
    return SumOver<KX_IntegerSetIter>(numbers, [&](int k) { return f.F_CI(k).v() * f.H_CI(k).v(); });
  });
}

double KX_REACTORBASE2::NcProductEnthalpyFlow() {
  return SumOver<KX_IntegerSetIter>(NCSOLID.v(),
                                    [&](int k) { return (OUT_P.FM_NC(k).v() * OUT_P.HM_NC(k).v()) * 0.001; });
}

double KX_REACTORBASE2::CiProductEnthalpyFlow() {
  return SumOver<KX_IntegerSetIter>(CISOLID.v(), [&](int k) { return OUT_P.F_CI(k).v() * OUT_P.H_CI(k).v(); });
}

double KX_REACTORBASE2::Sigma146759904() {
  return SumOver<KX_IntegerSetIter>(NCSOLID.v(),
                                    [&](int k) { return ((*FM_NCIN)(k).v() * (*HM_NCDELAY)(k).v()) * 0.001; });
}

double KX_REACTORBASE2::Sigma146761104() {
  return SumOver<KX_IntegerSetIter>(CISOLID.v(), [&](int k) { return (*F_CIIN)(k).v() * (*H_CIDELAY)(k).v(); });
}

double KX_REACTORBASE2::ComponentSum(KX_BASE_S& array) {
  return SumOver<KX_StringSetIter>(static_cast<KX_STRINGSET&>(*ComponentList).v(),
                                   [&](const char* c) { return dynamic_cast<KX_VarParam&>(*array.Find(c)).NumericValue(); });
}

double KX_REACTORBASE2::CiProductEnthalpies() {
  return SumOver<KX_IntegerSetIter>(CISOLID.v(), [&](int k) { return OUT_P.H_CI(k).v(); });
}

double KX_REACTORBASE2::NcProductEnthalpies() {
  return SumOver<KX_IntegerSetIter>(NCSOLID.v(), [&](int k) { return OUT_P.HM_NC(k).v(); });
}

double KX_REACTORBASE2::Sigma147066688() { return inlet::HeatDutySum(IN_HS); }

// The NC feeds' mass of component c carrying an attribute element a on the
// dry basis (percent moisture from the proximate analysis).
double KX_REACTORBASE2::NcDryAttributeFlow(PortAttribute attribute, const char* c, const char* a) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return (f.FM_NC(1).v() * f.ZM_NC(1, c).v()) *
           ((f.*attribute)(1, c, a).v() * (1.0 - f.PROXANAL(1, c, "MOISTURE").v() * 0.01));
  });
}

double KX_REACTORBASE2::Sigma147227160(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*ULTANALCOMPS).v())) return 0.0;
  return NcDryAttributeFlow(&KX_APPORT::ULTANAL, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147231440(KX_StringSetIter& c, KX_StringSetIter& a) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return NcDryAttributeFlow(&KX_APPORT::SULFANAL, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147290280(KX_StringSetIter& c, KX_StringSetIter& a) {
  return NcDryAttributeFlow(&KX_APPORT::PROXANAL, c.v(), a.v());
}

double KX_REACTORBASE2::Sigma147233360(KX_StringSetIter& c, KX_StringSetIter& a) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return (f.FM_NC(1).v() * f.ZM_NC(1, c.v()).v()) * f.GENANAL(1, c.v(), a.v()).v();
  });
}

double KX_REACTORBASE2::CiProductMassFlow() {
  KX_IntSetValue numbers(OUT_P.CI_SET.v());
  numbers *= CISOLID.v();
  return SumOver<KX_IntegerSetIter>(numbers, [&](int k) { return OUT_P.F_CI(k).v() * (*MW_CI)(k).v(); });
}

double KX_REACTORBASE2::CiMolarWeights() {
  return SumOver<KX_IntegerSetIter>(CISOLID.v(), [&](int k) { return (*MW_CI)(k).v(); });
}

double KX_REACTORBASE2::Sigma147247520(KX_StringSetIter& c) {
  return SumOver<KX_StringSetIter>(CICONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return f.F_CI(1).v() * f.Z_CI(1, c.v()).v();
  });
}

double KX_REACTORBASE2::Sigma147249200(KX_IntegerSetIter& m) {
  return SumOver<KX_StringSetIter>(CICONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return (f.F_CI(1).v() * (*MWIN_CI)(s).v()) * f.PSD_CI(1, m.v()).v();
  });
}

// The CI feeds' mass of component c carrying user attribute element a.
double KX_REACTORBASE2::CiAttributeFlow(int x, const char* c, const char* a) {
  const UserAttribute u = UserAttributes()[static_cast<std::size_t>(x)];
  return SumOver<KX_StringSetIter>(CICONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return (f.F_CI(1).v() * f.Z_CI(1, c).v()) * ((*MWS_CI)(c).v() * (f.*u.port)(1, c, a).v());
  });
}

double KX_REACTORBASE2::Sigma147285400(KX_StringSetIter& c) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return f.FM_NC(1).v() * f.ZM_NC(1, c.v()).v();
  });
}

double KX_REACTORBASE2::Sigma147286880(KX_IntegerSetIter& m) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return f.FM_NC(1).v() * f.PSD_NC(1, m.v()).v();
  });
}

double KX_REACTORBASE2::Sigma147287040(KX_StringSetIter& c) {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) {
    KX_APPORT& f = Feed(s);
    return (f.FM_NC(1).v() * f.ZM_NC(1, c.v()).v()) * f.PROXANAL(1, c.v(), "MOISTURE").v();
  });
}

double KX_REACTORBASE2::NcProductMassFlow() {
  return SumOver<KX_IntegerSetIter>(NCSOLID.v(), [&](int k) { return OUT_P.FM_NC(k).v(); });
}

double KX_REACTORBASE2::Sigma147615024() {
  return SumOver<KX_StringSetIter>(static_cast<KX_STRINGSET&>(*CISOLIDS).v(),
                                   [&](const char* c) { return (*M_CI)(c).v(); });
}

double KX_REACTORBASE2::Sigma147643888() {
  return SumOver<KX_StringSetIter>(NCCONS.v(), [&](const char* s) { return Feed(s).FM_NC(1).v(); });
}

double KX_REACTORBASE2::Sigma147648368(KX_StringSetIter& c) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return SumOver<KX_StringSetIter>((*SULFANALATTS).v(), [&](const char* a) { return (*SULFANAL_OUT)(c.v(), a).v(); });
}

double KX_REACTORBASE2::Sigma147657936(KX_StringSetIter& c) {
  if (!In(c.v(), (*SULFANALCOMPS).v())) return 0.0;
  return SumOver<KX_StringSetIter>((*SULFANALATTS).v(), [&](const char* a) { return OUT_P.SULFANAL(1, c.v(), a).v(); });
}

double KX_REACTORBASE2::Sigma147658480() {
  return SumOver<KX_StringSetIter>(static_cast<KX_STRINGSET&>(*NCSOLIDS).v(),
                                   [&](const char* c) { return (*M_NC)(c).v(); });
}

double KX_REACTORBASE2::Sigma147661904() {
  return SumOver<KX_StringSetIter>(CICONS.v(), [&](const char* s) { return Feed(s).F_CI(1).v(); });
}

double KX_REACTORBASE2::Max147045984(int n, double x) { return inlet::FeedFractionMaximum(IN_F, n, x); }

double KX_REACTORBASE2::Max147050592(int n, double x) {
  ExtremumAcc acc(false, n, x);
  for (KX_StringSetIter p("Liquid\"Vapor\""); p.Next();)
    if (!acc.Add((*AV)(p.v()).v())) break;
  return acc.Result();
}
