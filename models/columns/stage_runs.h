// The sums and minima of the stage's equations, each built in one place: the
// equation section sends the run a builder returns, and the stage's numeric
// function of that aggregate evaluates the same run from the current values
// (stage_numeric.cpp). Sets are read through the sink, as the section reads
// them. Flows kmol/hr, enthalpies GJ/kmol, heat flows GJ/hr.
#pragma once
#include "frame/run_value.h"
#include "models/columns/stage.h"
#include "models/stages/column_equations.h"

namespace kx::columns {

class StageRuns {
 public:
  StageRuns(KX_STAGE& st, EqnSink& s) : st(st), s(s) {}

  // ---- over the components of the stage's list
  // array(c): the holdups MC and MCP, the subcooled liquid's generation.
  template <class Array>
  Ex OverComponents(Array& array) {
    return OverNames(ComponentsOf(s, st), array);
  }
  // gen(c, j): the chemistry's generation in feed j (GEN_AB, GEN_ON).
  template <class Array>
  Ex FeedGeneration(Array& gen, const char* j) {
    return Sum<KX_StringSetIter>(ComponentsOf(s, st), [&](KX_StringSetIter& i) { return Ex(gen(i.v(), j)); });
  }

  // ---- over the panels (HYPASS)
  template <class Array>
  Ex OverPanels(Array& array) {
    return Sum<KX_IntegerSetIter>(s.val(st.HYPASS), [&](KX_IntegerSetIter& j) { return Ex(array(j.v())); });
  }
  // The least downcomer backup over the panels as a fraction of its height:
  // tray spacing plus weir height with NEWVELMAR, the spacing alone without.
  Ex BackupFractions(bool newVelmar) {
    RunBuilder smallest(OpMinList);
    for (KX_IntegerSetIter j(s.val(st.HYPASS)); j.Next();)
      smallest.Add(newVelmar ? st.HT_BACKUPM(j.v()) / (st.HT + st.HT_WEIRM(j.v())) / st.LF_DC
                             : st.HT_BACKUPM(j.v()) / st.HT / st.LF_DC);
    return smallest.Close();
  }

  // ---- over the feeds above the stage (ABOVES)
  Ex AboveVapour() {
    return Aboves([&](const char* j) -> KX_VarParam& { return st.FV_AB(j); });
  }
  // With `padded` each flow is FV_AB + EPS.
  Ex AboveVapourComponent(const char* i, bool padded) {
    return Aboves(
        [&](const char* j) { return padded ? (st.FV_AB(j) + *st.EPS) * st.Y_AB(i, j) : st.FV_AB(j) * st.Y_AB(i, j); });
  }
  Ex AboveVapourEnthalpy(bool padded) {
    return Aboves(
        [&](const char* j) { return padded ? (st.FV_AB(j) + *st.EPS) * st.HV_AB(j) : st.FV_AB(j) * st.HV_AB(j); });
  }
  Ex AboveLiquidComponent(const char* i) {
    return Sum<KX_StringSetIter>(s.val(st.ABOVES),
                                 [&](KX_StringSetIter& j) { return Ex((*st.FL_AB)(j.v())) * (*st.X_AB)(i, j.v()); });
  }
  Ex AboveLiquidEnthalpy() {
    return Sum<KX_StringSetIter>(s.val(st.ABOVES),
                                 [&](KX_StringSetIter& j) { return Ex((*st.FL_AB)(j.v())) * (*st.HL_AB)(j.v()); });
  }

  // ---- over the feeds on the stage (ONS)
  Ex OnVapour() { return OverNames(s.val(st.ONS), st.FV_ON); }
  Ex OnVapourComponent(const char* i) {
    return Sum<KX_StringSetIter>(s.val(st.ONS),
                                 [&](KX_StringSetIter& j) { return Ex((*st.FV_ON)(j.v())) * (*st.Y_ON)(i, j.v()); });
  }
  Ex OnVapourEnthalpy() {
    return Sum<KX_StringSetIter>(s.val(st.ONS),
                                 [&](KX_StringSetIter& j) { return Ex(st.FV_ON(j.v()) * st.HV_ON(j.v())); });
  }
  Ex OnComposition(const char* i) {
    return Sum<KX_StringSetIter>(s.val(st.ONS), [&](KX_StringSetIter& j) { return Ex((*st.Y_ON)(i, j.v())); });
  }

  // ---- over the connections of FON: each once, and the pump-around returns
  // (the names of PUMPAB that are connections of FON)
  Ex FeedComponent(const char* i) { return ComponentFlows(st.FON, i); }
  Ex FeedEnthalpy() {
    return OverConnections(Both(st.FON), st.FON, [](KX_MATERIALPORT& port) { return Ex(port.F) * port.H; });
  }
  Ex PumpedFlow() {
    return Pumped([](KX_MATERIALPORT& c) -> KX_VarParam& { return c.F; });
  }
  Ex PumpedComponent(const char* i) {
    return Pumped([&](KX_MATERIALPORT& c) { return c.F * c.Z(i); });
  }
  // Every pump-around return's flow times each mole fraction of its own
  // component list, in one run: the terms of the returns' component flows
  // over all of their components at once (no equation sends it).
  Ex PumpedOwnComponents() {
    RunBuilder run(OpSigma);
    for (KX_StringSetIter c(Intersection(s.val(st.PUMPAB), s.val(st.FON.ConnectionSet()))); c.Next();) {
      KX_MATERIALPORT& port = st.FON.CONNECTION(c.v());
      for (KX_StringSetIter j(s.val(static_cast<KX_STRINGSET&>(*port.ComponentList))); j.Next();)
        run.Add(Ex(port.F) * port.Z(j.v()));
    }
    return run.Close();
  }
  Ex PumpedEnthalpy() {
    return Pumped([](KX_MATERIALPORT& c) { return c.F * c.H; });
  }

  // ---- over the connections of a draw multiport (or of RELIEF, FON), and
  // over a draw set's overflow rates
  template <class Multiport>
  Ex Flows(Multiport& port) {
    return OverConnections(s.val(port.ConnectionSet()), port, [](auto& c) { return Ex(c.F); });
  }
  // Each connection once (the set intersected with itself), component i.
  template <class Multiport>
  Ex ComponentFlows(Multiport& port, const char* i) {
    return OverConnections(Both(port), port, [&](auto& c) { return Ex(c.F) * c.Z(i); });
  }
  // Every flow at one enthalpy (HL1, HL2).
  template <class Multiport>
  Ex FlowsAt(Multiport& port, KX_VarParam& enthalpy) {
    return OverConnections(s.val(port.ConnectionSet()), port, [&](KX_MATERIALPORT& c) { return Ex(c.F) * enthalpy; });
  }
  template <class Rates>
  Ex Overflow(KX_STRINGSET& draws, Rates& rates) {
    return OverNames(s.val(draws), rates);
  }
  template <class Rates>
  Ex OverflowAt(KX_STRINGSET& draws, Rates& rates, KX_VarParam& enthalpy) {
    return Sum<KX_StringSetIter>(s.val(draws), [&](KX_StringSetIter& j) { return Ex((*rates)(j.v())) * enthalpy; });
  }
  // Each overflow at the composition of its own draw connection.
  template <class Multiport, class Rates>
  Ex OverflowComponent(KX_STRINGSET& draws, Multiport& port, Rates& rates, const char* i) {
    return Sum<KX_StringSetIter>(Intersection(s.val(draws), s.val(port.ConnectionSet())), [&](KX_StringSetIter& j) {
      return Ex((*rates)(j.v())) * port.CONNECTION(j.v()).Z(i);
    });
  }
  // The heat streams in.
  Ex HeatIn() {
    return OverConnections(s.val(st.IN_HS.ConnectionSet()), st.IN_HS, [](KX_HEATPORT& c) { return Ex(c.Q); });
  }

 private:
  template <class Term>
  Ex Aboves(Term term) {
    return Sum<KX_StringSetIter>(s.val(st.ABOVES), [&](KX_StringSetIter& j) { return Ex(term(j.v())); });
  }
  template <class Term>
  Ex Pumped(Term term) {
    return Sum<KX_StringSetIter>(Intersection(s.val(st.PUMPAB), s.val(st.FON.ConnectionSet())),
                                 [&](KX_StringSetIter& j) { return Ex(term(st.FON.CONNECTION(j.v()))); });
  }
  // A multiport's connection names intersected with themselves.
  template <class Multiport>
  KX_SetValue Both(Multiport& port) {
    const KX_SetValue& names = s.val(port.ConnectionSet());
    return Intersection(names, names);
  }

  KX_STAGE& st;
  EqnSink& s;
};

}  // namespace kx::columns
