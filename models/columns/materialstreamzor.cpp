#include "models/columns/materialstreamzor.h"

#include "frame/run_value.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_MATERIALSTREAMZOR, Model, "MATERIALSTREAMZOR")

namespace {

const KX_SetValue& StreamComponents(KX_MATERIALSTREAMZOR& m) {
  return static_cast<KX_STRINGSET&>(*m.ComponentList).v();
}

}  // namespace

void KX_MATERIALSTREAMZOR::Assignments(Assigner& a) {
  // Statements 3 to 11: the component count, what is recorded, and the
  // temperature's bounds.
  const KX_SetValue& comps = StreamComponents(*this);
  a(3, NCOMP, SetSize(comps));
  a(4, F.RECORD(), true);
  a(5, FM.RECORD(), true);
  a(6, T.RECORD(), true);
  a(7, T.UPPER(), (*T_MAX).v());
  a(8, T.LOWER(), (*T_MIN).v());
  a(9, P.RECORD(), true);
  for (KX_StringSetIter c(comps); c.Next();) a(10, (*ZN)(c.v()).RECORD(), true);
  for (KX_StringSetIter c(comps); c.Next();) a(11, (*ZMN)(c.v()).RECORD(), true);
}

void KX_MATERIALSTREAMZOR::Equations(EqnSink& s) {
  // Nothing while neither port is connected.
  if (!s.val(IN_F.IsConnected) && !s.val(OUT_P.IsConnected)) return;
  const int g = 1;
  const KX_SetValue& cl = ComponentsOf(s, *this);
  const KX_SetValue& inlet = ComponentsOf(s, IN_F);

  // The components' molar weights.
  if (s.val(NCOMP) != 0)
    Procedure<KXProc_PMOLWEIGHTS>(
        s, CallSite("KX_Eqn1"),
        [&](KX_DynamicProcExtensions& a) {
          ArrayArgument(a, cl, [&](const char* c) -> KX_VarParam& { return (*MWC)(c); });
        },
        &ComponentList);
  // The molar weight of the inlet; the inlet's fractions short of 1 count
  // with the molar weight 75.
  s.Eq(g, "KX_Eqn2", MW - (InletMolarWeight(s) + 75.0 * Max(1 - InletFractions(s), Ex(0))));
  s.Eq(g, "KX_Eqn3", FM - F * MW);
  s.Eq(g, "KX_Eqn4", 1.0 - RHO * IN_F.V);
  s.Eq(g, "KX_Eqn5", RHOM - RHO * MW);
  // The flow specified as a mole flow (scaled by the inlet's share), as a
  // mass flow, or neither.
  auto specified = [&](KX_REALVARIABLE& flow) { return s.val(flow.SPEC()) == KX_FIXED || s.val(flow.ISCONNECTED()); };
  if (specified(FR)) {
    s.Eq(g, "KX_Eqn6", FR * IN_F.FRAC - F);
    s.Eq(g, "KX_Eqn7", FMR - FM);
  } else if (specified(FMR)) {
    s.Eq(g, "KX_Eqn8", FMR * IN_F.FRAC - FM);
    s.Eq(g, "KX_Eqn9", FR - F);
  } else {
    s.Eq(g, "KX_Eqn10", FMR - FM);
    s.Eq(g, "KX_Eqn11", FR - F);
  }
  // The outlet carries the stream.
  s.Eq(g, "KX_Eqn12", OUT_P.F - F);
  for (KX_StringSetIter i(Intersection(ComponentsOf(s, OUT_P), cl)); i.Next();)
    s.Eq(g, "KX_Eqn13", OUT_P.Z(i.v()) - (*ZN)(i.v()));
  s.Eq(g, "KX_Eqn14", OUT_P.P - P);
  s.Eq(g, "KX_Eqn15", OUT_P.T - T);
  // Mass fractions, 1e-05 guarding an empty stream.
  for (KX_StringSetIter i(cl); i.Next();)
    s.Eq(g, "KX_Eqn16", (*ZMN)(i.v()) * (1e-05 + MolarWeight(s)) - Fractions(s) * (*ZN)(i.v()) * (*MWC)(i.v()));
  // The outlet is the inlet.
  s.Eq(g, "KX_Eqn17", OUT_P.F - IN_F.F);
  s.Eq(g, "KX_Eqn18", OUT_P.T - IN_F.T);
  s.Eq(g, "KX_Eqn19", OUT_P.P - IN_F.P);
  for (KX_StringSetIter i(Intersection(ComponentsOf(s, OUT_P), inlet)); i.Next();)
    s.Eq(g, "KX_Eqn20", OUT_P.Z(i.v()) - IN_F.Z(i.v()));
  s.Eq(g, "KX_Eqn21", OUT_P.H - IN_F.H);
  s.Eq(g, "KX_Eqn22", OUT_P.V - IN_F.V);
  s.Eq(g, "KX_Eqn23", OUT_P.FRAC - IN_F.FRAC);
}

// The runs of the molar weights and mass fractions, which the equations
// send and the numeric functions evaluate: the inlet's mole fractions, the
// molar weight of the inlet's components the stream knows, the stream's
// mole fractions and its molar weight.
Ex KX_MATERIALSTREAMZOR::InletFractions(EqnSink& s) {
  return Sum<KX_StringSetIter>(ComponentsOf(s, IN_F), [&](KX_StringSetIter& i) { return Ex(IN_F.Z(i.v())); });
}
Ex KX_MATERIALSTREAMZOR::InletMolarWeight(EqnSink& s) {
  return Sum<KX_StringSetIter>(Intersection(ComponentsOf(s, *this), ComponentsOf(s, IN_F)),
                               [&](KX_StringSetIter& i) { return Ex((*MWC)(i.v())) * IN_F.Z(i.v()); });
}
Ex KX_MATERIALSTREAMZOR::Fractions(EqnSink& s) { return OverNames(ComponentsOf(s, *this), ZN); }
Ex KX_MATERIALSTREAMZOR::MolarWeight(EqnSink& s) {
  return Sum<KX_StringSetIter>(ComponentsOf(s, *this),
                               [&](KX_StringSetIter& j) { return Ex((*MWC)(j.v())) * (*ZN)(j.v()); });
}

double KX_MATERIALSTREAMZOR::Sigma158899040() {
  return SigmaOf(*this, [&](EqnSink& s) { return InletFractions(s); });
}
double KX_MATERIALSTREAMZOR::Sigma158900240() {
  return SigmaOf(*this, [&](EqnSink& s) { return InletMolarWeight(s); });
}
double KX_MATERIALSTREAMZOR::Sigma158901840(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return Fractions(s); });
}
double KX_MATERIALSTREAMZOR::Sigma158902200(KX_StringSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return MolarWeight(s); });
}
