// The stage's exported sums and minima: each walks the set of one sum or
// minimum run of the stage's equations and totals (or takes the least of)
// the run's term at the members' current values. They change nothing.
#include "models/columns/stage.h"

using namespace kx;

namespace {

template <class Term>
double Total(const KX_SetValue& set, Term term) {
  double acc = 0.0;
  for (KX_StringSetIter c(set); c.Next();) acc += term(c.v());
  return acc;
}
template <class Term>
double TotalOver(const KX_SetValue& set, Term term) {
  double acc = 0.0;
  for (KX_IntegerSetIter c(set); c.Next();) acc += term(c.v());
  return acc;
}
// The elements of a that b holds, in a's order.
KX_StrSetValue Both(const KX_SetValue& a, const KX_SetValue& b) {
  KX_StrSetValue s(a);
  s *= b;
  return s;
}
// The least term over the panels (n = -1); for n >= 0 whether the term of
// the panel at 0-based position n equals x (1.0) or not (0.0). A walk that
// ends first gives the largest double.
template <class Term>
double Lowest(const KX_SetValue& set, int n, double x, Term term) {
  double acc = 1.7976931348623157e308;
  for (KX_IntegerSetIter c(set); c.Next();) {
    const double t = term(c.v());
    if (n == -1) {
      acc = Min(acc, t);
    } else if (n == 0) {
      return t == x ? 1.0 : 0.0;
    } else {
      --n;
    }
  }
  return acc;
}

}  // namespace

// HYPASS: (HT_BACKUPM(c) / (HT + HT_WEIRM(c))) / LF_DC
double KX_STAGE::Min153052168(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x,
                [&](int c) { return ((*HT_BACKUPM)(c).v() / (HT.v() + (*HT_WEIRM)(c).v())) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / (HT + HT_WEIRM(c))) / LF_DC
double KX_STAGE::Min153053848(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x,
                [&](int c) { return ((*HT_BACKUPM)(c).v() / (HT.v() + (*HT_WEIRM)(c).v())) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / (HT + HT_WEIRM(c))) / LF_DC
double KX_STAGE::Min153276576(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x,
                [&](int c) { return ((*HT_BACKUPM)(c).v() / (HT.v() + (*HT_WEIRM)(c).v())) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / (HT + HT_WEIRM(c))) / LF_DC
double KX_STAGE::Min153278376(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x,
                [&](int c) { return ((*HT_BACKUPM)(c).v() / (HT.v() + (*HT_WEIRM)(c).v())) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / HT) / LF_DC
double KX_STAGE::Min153054608(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x, [&](int c) { return ((*HT_BACKUPM)(c).v() / HT.v()) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / HT) / LF_DC
double KX_STAGE::Min153055208(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x, [&](int c) { return ((*HT_BACKUPM)(c).v() / HT.v()) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / HT) / LF_DC
double KX_STAGE::Min153277376(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x, [&](int c) { return ((*HT_BACKUPM)(c).v() / HT.v()) / LF_DC.v(); });
}

// HYPASS: (HT_BACKUPM(c) / HT) / LF_DC
double KX_STAGE::Min153279416(KX_IntegerSetIter&, int n, double x) {
  return Lowest(HYPASS.v(), n, x, [&](int c) { return ((*HT_BACKUPM)(c).v() / HT.v()) / LF_DC.v(); });
}

// comps: MC(c)
double KX_STAGE::Sigma152669984() {
  return Total(Components(), [&](const char* c) { return (*MC)(c).v(); });
}

// comps: MCP(c)
double KX_STAGE::Sigma152644224() {
  return Total(Components(), [&](const char* c) { return (*MCP)(c).v(); });
}

// comps: MCP(c)
double KX_STAGE::Sigma152645408() {
  return Total(Components(), [&](const char* c) { return (*MCP)(c).v(); });
}

// comps: GEN_SUB(c)
double KX_STAGE::Sigma153359912(KX_StringSetIter&) {
  return Total(Components(), [&](const char* c) { return (*GEN_SUB)(c).v(); });
}

// comps: GEN_ON(c, i)
double KX_STAGE::Sigma153316680(KX_StringSetIter& i) {
  return Total(Components(), [&](const char* c) { return (*GEN_ON)(c, i.v()).v(); });
}

// comps: GEN_AB(c, i)
double KX_STAGE::Sigma153370568(KX_StringSetIter& i) {
  return Total(Components(), [&](const char* c) { return (*GEN_AB)(c, i.v()).v(); });
}

// HYPASS: QL_OUTM(c)
double KX_STAGE::Sigma153131848() {
  return TotalOver(HYPASS.v(), [&](int c) { return (*QL_OUTM)(c).v(); });
}

// HYPASS: VLP(c)
double KX_STAGE::Sigma153130120() {
  return TotalOver(HYPASS.v(), [&](int c) { return (*VLP)(c).v(); });
}

// ABOVES: FV_AB(c)
double KX_STAGE::Sigma153305456(KX_StringSetIter&) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v(); });
}

// ABOVES: FV_AB(c)
double KX_STAGE::Sigma153380680(KX_StringSetIter&) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v(); });
}

// ABOVES: FV_AB(c)
double KX_STAGE::Sigma153239856() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v(); });
}

// ABOVES: FV_AB(c)
double KX_STAGE::Sigma153379656() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v(); });
}

// ABOVES: FV_AB(c)
double KX_STAGE::Sigma153382536() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v(); });
}

// ABOVES: FV_AB(c) × HV_AB(c)
double KX_STAGE::Sigma153241616() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*HV_AB)(c).v(); });
}

// ABOVES: FV_AB(c) × HV_AB(c)
double KX_STAGE::Sigma153241816() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*HV_AB)(c).v(); });
}

// ABOVES: FV_AB(c) × HV_AB(c)
double KX_STAGE::Sigma153308616() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*HV_AB)(c).v(); });
}

// ABOVES: (FV_AB(c) + EPS) × HV_AB(c)
double KX_STAGE::Sigma153240016() {
  return Total(ABOVES.v(), [&](const char* c) { return ((*FV_AB)(c).v() + (*EPS).v()) * (*HV_AB)(c).v(); });
}

// ABOVES: FL_AB(c) × HL_AB(c)
double KX_STAGE::Sigma152926216() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*HL_AB)(c).v(); });
}

// ABOVES: FL_AB(c) × HL_AB(c)
double KX_STAGE::Sigma153033248() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*HL_AB)(c).v(); });
}

// ABOVES: FL_AB(c) × HL_AB(c)
double KX_STAGE::Sigma153058288() {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*HL_AB)(c).v(); });
}

// ABOVES: FV_AB(c) × Y_AB(i, c)
double KX_STAGE::Sigma153304056(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*Y_AB)(i.v(), c).v(); });
}

// ABOVES: FV_AB(c) × Y_AB(i, c)
double KX_STAGE::Sigma153307256(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*Y_AB)(i.v(), c).v(); });
}

// ABOVES: FV_AB(c) × Y_AB(i, c)
double KX_STAGE::Sigma153308376(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FV_AB)(c).v() * (*Y_AB)(i.v(), c).v(); });
}

// ABOVES: (FV_AB(c) + EPS) × Y_AB(i, c)
double KX_STAGE::Sigma153305256(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return ((*FV_AB)(c).v() + (*EPS).v()) * (*Y_AB)(i.v(), c).v(); });
}

// ABOVES: FL_AB(c) × X_AB(i, c)
double KX_STAGE::Sigma152165352(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*X_AB)(i.v(), c).v(); });
}

// ABOVES: FL_AB(c) × X_AB(i, c)
double KX_STAGE::Sigma152865296(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*X_AB)(i.v(), c).v(); });
}

// ABOVES: FL_AB(c) × X_AB(i, c)
double KX_STAGE::Sigma152878016(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*X_AB)(i.v(), c).v(); });
}

// ABOVES: FL_AB(c) × X_AB(i, c)
double KX_STAGE::Sigma152903896(KX_StringSetIter& i) {
  return Total(ABOVES.v(), [&](const char* c) { return (*FL_AB)(c).v() * (*X_AB)(i.v(), c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma152646400(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma152648608(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma152649280(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma153036128(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma153037008(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma153038928(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma153040128(KX_StringSetIter&) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c)
double KX_STAGE::Sigma153085992() {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v(); });
}

// ONS: FV_ON(c) × HV_ON(c)
double KX_STAGE::Sigma153285656() {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*HV_ON)(c).v(); });
}

// ONS: Y_ON(i, c)
double KX_STAGE::Sigma152648576(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*Y_ON)(i.v(), c).v(); });
}

// ONS: Y_ON(i, c)
double KX_STAGE::Sigma152648992(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*Y_ON)(i.v(), c).v(); });
}

// ONS: Y_ON(i, c)
double KX_STAGE::Sigma152649824(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*Y_ON)(i.v(), c).v(); });
}

// ONS: Y_ON(i, c)
double KX_STAGE::Sigma153100552(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*Y_ON)(i.v(), c).v(); });
}

// ONS: FV_ON(c) × Y_ON(i, c)
double KX_STAGE::Sigma153036408(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*Y_ON)(i.v(), c).v(); });
}

// ONS: FV_ON(c) × Y_ON(i, c)
double KX_STAGE::Sigma153037568(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*Y_ON)(i.v(), c).v(); });
}

// ONS: FV_ON(c) × Y_ON(i, c)
double KX_STAGE::Sigma153038568(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*Y_ON)(i.v(), c).v(); });
}

// ONS: FV_ON(c) × Y_ON(i, c)
double KX_STAGE::Sigma153039848(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*Y_ON)(i.v(), c).v(); });
}

// ONS: FV_ON(c) × Y_ON(i, c)
double KX_STAGE::Sigma153282416(KX_StringSetIter& i) {
  return Total(ONS.v(), [&](const char* c) { return (*FV_ON)(c).v() * (*Y_ON)(i.v(), c).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma152163072(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma152877016(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma152902936(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma152929896(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma153009888(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].Z(i)
double KX_STAGE::Sigma153062128(KX_StringSetIter& i) {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).Z(i.v()).v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma152893216() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma152918016() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma152925376() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma153024008() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma153031728() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// conn(FON) ∩ conn(FON): FON[c].F × FON[c].H
double KX_STAGE::Sigma153056888() {
  return Total(Both(FON.ConnectionSet().v(), FON.ConnectionSet().v()),
               [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// PUMPAB: FON[c].F
double KX_STAGE::Sigma153086792() {
  return Total(PumpAroundFeeds(), [&](const char* c) { return FON.CONNECTION(c).F.v(); });
}

// PUMPAB: FON[c].F × FON[c].H
double KX_STAGE::Sigma153285216() {
  return Total(PumpAroundFeeds(), [&](const char* c) { return FON.CONNECTION(c).F.v() * FON.CONNECTION(c).H.v(); });
}

// PUMPAB; for each c, j over the component-name set of FON[c]'s own component list: FON[c].F × FON[c].Z(j)
double KX_STAGE::Sigma153283936(KX_StringSetIter&) {
  return Total(PumpAroundFeeds(), [&](const char* c) {
    KX_MATERIALPORT& feed = FON.CONNECTION(c);
    return Total(static_cast<KX_STRINGSET&>(*feed.ComponentList).v(),
                 [&](const char* j) { return feed.F.v() * feed.Z(j).v(); });
  });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma152887736() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma152895736() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma152912656() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma152920696() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma153018608() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// LIQDRAWS: FL_OVER(c)
double KX_STAGE::Sigma153026728() {
  return Total(LIQDRAWS.v(), [&](const char* c) { return (*FL_OVER)(c).v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma152890576() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma152898496() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma152917336() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma152922576() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153021808() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153029968() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153083240() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153083912() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153084488() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// conn(LIQDRAW): LIQDRAW[c].F
double KX_STAGE::Sigma153340040() {
  return Total(LIQDRAW.ConnectionSet().v(), [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152169232(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152869736(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152884056(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152907696(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma153013088(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQDRAWS ∩ conn(LIQDRAW): FL_OVER(c) × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma153066928(KX_StringSetIter& i) {
  return Total(Both(LIQDRAWS.v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL_OVER)(c).v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152164512(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152866056(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152878296(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma152904496(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma153009408(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQDRAW) ∩ conn(LIQDRAW): LIQDRAW[c].F × LIQDRAW[c].Z(i)
double KX_STAGE::Sigma153061928(KX_StringSetIter& i) {
  return Total(Both(LIQDRAW.ConnectionSet().v(), LIQDRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQDRAW.CONNECTION(c).F.v() * LIQDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma152887576() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma152896056() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma152913096() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma152921096() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma153018648() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// VAPDRAWS: FV_OVER(c)
double KX_STAGE::Sigma153026608() {
  return Total(VAPDRAWS.v(), [&](const char* c) { return (*FV_OVER)(c).v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma152890816() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma152897896() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma152916816() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma152923616() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma153022688() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma153029768() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// conn(VAPDRAW): VAPDRAW[c].F
double KX_STAGE::Sigma153099784() {
  return Total(VAPDRAW.ConnectionSet().v(), [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152170352(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152870376(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152882816(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152909216(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma153014688(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// VAPDRAWS ∩ conn(VAPDRAW): FV_OVER(c) × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma153067168(KX_StringSetIter& i) {
  return Total(Both(VAPDRAWS.v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FV_OVER)(c).v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152166792(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152866656(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152879896(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma152904616(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma153010848(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(VAPDRAW) ∩ conn(VAPDRAW): VAPDRAW[c].F × VAPDRAW[c].Z(i)
double KX_STAGE::Sigma153063608(KX_StringSetIter& i) {
  return Total(Both(VAPDRAW.ConnectionSet().v(), VAPDRAW.ConnectionSet().v()),
               [&](const char* c) { return VAPDRAW.CONNECTION(c).F.v() * VAPDRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS: FL1_OVER(c)
double KX_STAGE::Sigma152889776() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v(); });
}

// LIQ1DRAWS: FL1_OVER(c)
double KX_STAGE::Sigma152914096() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v(); });
}

// LIQ1DRAWS: FL1_OVER(c)
double KX_STAGE::Sigma153021208() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F
double KX_STAGE::Sigma152888296() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F
double KX_STAGE::Sigma152914696() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F
double KX_STAGE::Sigma153019928() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F
double KX_STAGE::Sigma153339784() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v(); });
}

// LIQ1DRAWS: FL1_OVER(c) × HL1
double KX_STAGE::Sigma152896176() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v() * HL1.v(); });
}

// LIQ1DRAWS: FL1_OVER(c) × HL1
double KX_STAGE::Sigma152920936() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v() * HL1.v(); });
}

// LIQ1DRAWS: FL1_OVER(c) × HL1
double KX_STAGE::Sigma153027368() {
  return Total(LIQ1DRAWS.v(), [&](const char* c) { return (*FL1_OVER)(c).v() * HL1.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F × HL1
double KX_STAGE::Sigma152895216() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * HL1.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F × HL1
double KX_STAGE::Sigma152919456() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * HL1.v(); });
}

// conn(LIQ1DRAW): LIQ1DRAW[c].F × HL1
double KX_STAGE::Sigma153025488() {
  return Total(LIQ1DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * HL1.v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152169912(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152871496(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152885016(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152910816(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma153003008(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ1DRAWS ∩ conn(LIQ1DRAW): FL1_OVER(c) × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma153015408(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAWS.v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL1_OVER)(c).v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152167632(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152868096(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152880416(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma152906776(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma153011288(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ1DRAW) ∩ conn(LIQ1DRAW): LIQ1DRAW[c].F × LIQ1DRAW[c].Z(i)
double KX_STAGE::Sigma153063688(KX_StringSetIter& i) {
  return Total(Both(LIQ1DRAW.ConnectionSet().v(), LIQ1DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ1DRAW.CONNECTION(c).F.v() * LIQ1DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS: FL2_OVER(c)
double KX_STAGE::Sigma152889336() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v(); });
}

// LIQ2DRAWS: FL2_OVER(c)
double KX_STAGE::Sigma152915456() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v(); });
}

// LIQ2DRAWS: FL2_OVER(c)
double KX_STAGE::Sigma153020208() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F
double KX_STAGE::Sigma152888376() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F
double KX_STAGE::Sigma152913576() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F
double KX_STAGE::Sigma153018888() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F
double KX_STAGE::Sigma153339272() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v(); });
}

// LIQ2DRAWS: FL2_OVER(c) × HL2
double KX_STAGE::Sigma152897096() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v() * HL2.v(); });
}

// LIQ2DRAWS: FL2_OVER(c) × HL2
double KX_STAGE::Sigma152922376() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v() * HL2.v(); });
}

// LIQ2DRAWS: FL2_OVER(c) × HL2
double KX_STAGE::Sigma153028648() {
  return Total(LIQ2DRAWS.v(), [&](const char* c) { return (*FL2_OVER)(c).v() * HL2.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F × HL2
double KX_STAGE::Sigma152894736() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * HL2.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F × HL2
double KX_STAGE::Sigma152920576() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * HL2.v(); });
}

// conn(LIQ2DRAW): LIQ2DRAW[c].F × HL2
double KX_STAGE::Sigma153025888() {
  return Total(LIQ2DRAW.ConnectionSet().v(), [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * HL2.v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152170752(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152871336(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152884096(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152910856(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma153003208(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// LIQ2DRAWS ∩ conn(LIQ2DRAW): FL2_OVER(c) × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma153016168(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAWS.v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return (*FL2_OVER)(c).v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152166992(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152868936(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152882256(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma152907256(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma153013648(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(LIQ2DRAW) ∩ conn(LIQ2DRAW): LIQ2DRAW[c].F × LIQ2DRAW[c].Z(i)
double KX_STAGE::Sigma153066208(KX_StringSetIter& i) {
  return Total(Both(LIQ2DRAW.ConnectionSet().v(), LIQ2DRAW.ConnectionSet().v()),
               [&](const char* c) { return LIQ2DRAW.CONNECTION(c).F.v() * LIQ2DRAW.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma152889856() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma152897976() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma152916056() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma152921936() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma153020368() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF): RELIEF[c].F
double KX_STAGE::Sigma153027888() {
  return Total(RELIEF.ConnectionSet().v(), [&](const char* c) { return RELIEF.CONNECTION(c).F.v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma152171432(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma152873656(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma152885536(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma152910976(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma153004528(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(RELIEF) ∩ conn(RELIEF): RELIEF[c].F × RELIEF[c].Z(i)
double KX_STAGE::Sigma153017168(KX_StringSetIter& i) {
  return Total(Both(RELIEF.ConnectionSet().v(), RELIEF.ConnectionSet().v()),
               [&](const char* c) { return RELIEF.CONNECTION(c).F.v() * RELIEF.CONNECTION(c).Z(i.v()).v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153343720() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153343976() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153346312() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153347080() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153347688() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}

// conn(IN_HS): IN_HS[c].Q
double KX_STAGE::Sigma153350184() {
  return Total(IN_HS.ConnectionSet().v(), [&](const char* c) { return IN_HS.CONNECTION(c).Q.v(); });
}
