// The polymer statements of the lumped pipes, written once for every pipe
// that has the members: the components' molar weights, the polymer
// attributes at the ends and their passage through the pipe, the polymer
// indicator, and the liquid's viscosity, density and surface tension with
// its polymer. The submodels' polymer links are each pipe's own.
#pragma once
#include <functional>
#include <type_traits>

#include "models/flashes/isentropic_flash.h"
#include "models/piping/lumped_pipe_common.h"
#include "procedures/base_library_procedures.h"

namespace kx {

// The runs of a state's mean parachor, over the pipe's segments (read
// through s): PS(s) times the segment flow when weighted, else the segment
// flows alone. The equations and the pipes' numeric functions both build
// them here.
template <class Pipe>
Ex SegmentRun(EqnSink& s, Pipe& p, bool weighted, KX_ARRAY_S<KX_SEG_MASS>& flows) {
  return Sum<KX_StringSetIter>(s.val(p.SEGMENTS), [&](KX_StringSetIter& it) {
    return weighted ? Ex((*p.PS)(it.v())) * (*flows)(it.v()) : Ex((*flows)(it.v()));
  });
}

// All in group g, labels first to first + 49 (the molar weights' procedure
// first); overall: the liquid properties from the overall composition and
// molar weight rather than the liquid's; reverse: the end values are the
// flow-direction statements' (not linked here); plugFlow: the outlet
// attributes are the inlet ones delayed by the residence time.
template <class Pipe>
void PipePolymer(EqnSink& s, Pipe& p, int g, int first, bool overall, bool reverse, bool plugFlow) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, p);
  const KX_SetValue& polymers = s.val(p.POLYMER);
  const KX_SetValue& segments = s.val(p.SEGMENTS);
  KX_StrSetValue others(own);
  others -= polymers;
  auto over = [&](const KX_SetValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter c(set); c.Next();) body(c.v());
  };
  auto componentArgument = [&](Args& a, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    a.Argument();
    a.SetDimensionSize(SetSize(own));
    for (KX_StringSetIter c(own); c.Next();) a.Element((*x)(c.v()));
  };
  auto segmentArgument = [&](Args& a, KX_ARRAY_S<KX_SEG_MASS>& flows) {
    a.Argument();
    a.SetDimensionSize(SetSize(segments));
    for (KX_StringSetIter c(segments); c.Next();) a.Element((*flows)(c.v()));
  };

  // Every component's molar weight.
  Procedure<KXProc_PMOLWEIGHTS>(
      s, Pipe::CallSite(PipeLabel(first)),
      [&](Args& a) {
        a.Argument();
        a.SetDimensionSize(SetSize(own));
        for (KX_StringSetIter c(own); c.Next();) a.Element((*p.MWC)(c.v()));
      },
      &p.ComponentList);

  // The end values, unless the flow may reverse.
  if (Not(reverse)) {
    s.Eq(g, PipeLabel(first + 1), p.IN_F_ZMOMC - p.ZMOMC_IN);
    over(segments,
         [&](const char* seg) { s.Eq(g, PipeLabel(first + 2), Ex((*p.IN_F_SFLOWC)(seg)) - (*p.SFLOWC_IN)(seg)); });
    s.Eq(g, PipeLabel(first + 3), p.IN_F_SMOMC - p.SMOMC_IN);
    s.Eq(g, PipeLabel(first + 4), p.OUT_P_ZMOMC - p.ZMOMC_OUT);
    over(segments,
         [&](const char* seg) { s.Eq(g, PipeLabel(first + 5), Ex((*p.OUT_P_SFLOWC)(seg)) - (*p.SFLOWC_OUT)(seg)); });
    s.Eq(g, PipeLabel(first + 6), p.OUT_P_SMOMC - p.SMOMC_OUT);
  }

  // Inlet to outlet: unchanged, or delayed by the residence time.
  if (plugFlow) {
    auto delay = [&]() { return Ex(p.TAU) * (Ex(3600) / p.TIMESCALER); };
    s.Eq(g, PipeLabel(first + 7), p.ZMOMDELAY - p.ZMOMC_OUT);
    over(segments,
         [&](const char* seg) { s.Eq(g, PipeLabel(first + 8), Ex((*p.SFLOWDELAY)(seg)) - (*p.SFLOWC_OUT)(seg)); });
    s.Eq(g, PipeLabel(first + 9), p.SMOMDELAY - p.SMOMC_OUT);
    s.Eq(g, PipeLabel(first + 10), p.ZMOMDELAY - Delay(p.ZMOMC_IN, delay()));
    over(segments, [&](const char* seg) {
      s.Eq(g, PipeLabel(first + 11), Ex((*p.SFLOWDELAY)(seg)) - Delay((*p.SFLOWC_IN)(seg), delay()));
    });
    s.Eq(g, PipeLabel(first + 12), p.SMOMDELAY - Delay(p.SMOMC_IN, delay()));
  } else {
    s.Eq(g, PipeLabel(first + 13), p.ZMOMC_IN - p.ZMOMC_OUT);
    over(segments,
         [&](const char* seg) { s.Eq(g, PipeLabel(first + 14), Ex((*p.SFLOWC_IN)(seg)) - (*p.SFLOWC_OUT)(seg)); });
    s.Eq(g, PipeLabel(first + 15), p.SMOMC_IN - p.SMOMC_OUT);
  }

  // The pure polymer's composition.
  over(others, [&](const char* c) { s.Eq(g, PipeLabel(first + 16), +Ex((*p.X_P_)(c))); });
  over(polymers, [&](const char* c) { s.Eq(g, PipeLabel(first + 17), Ex(-1.0) + (*p.X_P_)(c)); });

  // Liquid properties at each state (labels first + 18 to first + 33 for
  // the overall fluid, first + 34 to first + 49 for the liquid phase): the
  // viscosity of the liquid with its
  // polymer, the surface tension of the liquid without it, the polymer's
  // density; the polymer's surface tension by its parachor, and the
  // liquid's as the mass-fraction weighted mean. The liquid is the overall
  // fluid for a single liquid, and for a vapor alone (whose liquid
  // quantities nothing determines), else the liquid phase.
  const int k = first + (overall ? 18 : 34);
  struct State {
    KX_VarParam &t, &pressure;
    KX_ARRAY_S<KX_MOLEFRACTION>& liquid;
    KX_VarParam& mw;
    KX_VarParam &zmom, &smom;
    KX_ARRAY_S<KX_SEG_MASS>& sflow;
    KX_VarParam &visl, &sigmaNp, &rhoPol, &sigmaP, &wp, &sigma1;
    KX_ARRAY_S<KX_MOLEFRACTION>& xNp;
  };
  const State in{p.T_IN,
                 p.P_IN,
                 overall ? p.Z_IN : p.X_IN,
                 overall ? p.MW : p.MWL,
                 p.ZMOMC_IN,
                 p.SMOMC_IN,
                 p.SFLOWC_IN,
                 p.VISL_IN,
                 p.SIGMA_NP_IN,
                 p.RHOPOL_IN,
                 p.SIGMA_P_IN,
                 p.WPIN,
                 p.SIGMA1_IN,
                 p.X_NP_IN};
  const State out{p.T_OUT,
                  p.P_OUT,
                  overall ? p.Z_OUT : p.X_OUT,
                  overall ? p.MW_OUT : p.MWL_OUT,
                  p.ZMOMC_OUT,
                  p.SMOMC_OUT,
                  p.SFLOWC_OUT,
                  p.VISL,
                  p.SIGMA_NP_OUT,
                  p.RHOPOL_OUT,
                  p.SIGMA_P_OUT,
                  p.WPOUT,
                  p.SIGMA1,
                  p.X_NP_OUT};
  auto polymerProperty = [&](auto* procedure, int label, const State& st, KX_ARRAY_S<KX_MOLEFRACTION>& x,
                             KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    Procedure<P>(
        s, Pipe::CallSite(PipeLabel(label)),
        [&](Args& a) {
          a.Argument(st.t);
          a.Argument(st.pressure);
          componentArgument(a, x);
          a.Argument(st.zmom);
          segmentArgument(a, st.sflow);
          a.Argument(st.smom);
          a.Argument(result);
        },
        &p.ComponentList);
  };
  auto tension = [&](int label, const State& st) {
    CompositionProperty<KXProc_PSURF_TENS>(
        s, Pipe::CallSite(PipeLabel(label)), st.t, st.pressure, own,
        [&st](const char* c) -> KX_VarParam& { return (*st.xNp)(c); }, st.sigmaNp, &p.ComponentList);
  };
  KXProc_PVISC_MOL_LIQP* const viscosity = nullptr;
  KXProc_PDENS_MOL_LIQP* const density = nullptr;
  // The polymer's surface tension and mass fraction have one equation per
  // polymer component: without a polymer component they have none.
  auto stateEquations = [&](int label, const State& st) {
    over(others, [&](const char* c) { s.Eq(g, PipeLabel(label), Ex((*st.xNp)(c)) - (*st.liquid)(c)); });
    over(polymers, [&](const char* c) { s.Eq(g, PipeLabel(label + 1), +Ex((*st.xNp)(c))); });
    over(polymers, [&](const char* c) {
      // Mean parachor of the segments, weighted by their flows.
      const Ex parachor = SegmentRun(s, p, true, st.sflow) / SegmentRun(s, p, false, st.sflow);
      s.Eq(g, PipeLabel(label + 2),
           st.sigmaP - 0.001 * Pow(0.001 * ((parachor * st.rhoPol) * (Ex((*p.MWC)(c)) * st.zmom)), Ex(4)));
    });
    over(polymers,
         [&](const char* c) { s.Eq(g, PipeLabel(label + 3), st.wp - (Ex((*st.liquid)(c)) * (*p.MWC)(c)) / st.mw); });
    s.Eq(g, PipeLabel(label + 4), st.sigma1 - (Ex(st.wp) * st.sigmaP + (Ex(1) - st.wp) * st.sigmaNp));
  };
  polymerProperty(viscosity, k, in, in.liquid, in.visl);
  polymerProperty(viscosity, k + 1, out, out.liquid, out.visl);
  tension(k + 2, in);
  polymerProperty(density, k + 3, in, p.X_P_, in.rhoPol);
  stateEquations(k + 4, in);
  tension(k + 9, out);
  polymerProperty(density, k + 10, out, p.X_P_, out.rhoPol);
  stateEquations(k + 11, out);
}

// The polymer attributes of the inlet state to the inlet submodel `in`
// and of the outlet state to the outlet submodel `out` (reached under
// `names`), in group g, labels first to first + 5.
template <class Pipe, class In, class Out>
void SubmodelPolymerLinks(EqnSink& s, Pipe& p, int g, int first, In& in, Out& out, SubmodelPolymerNames names) {
  const char* const inLabels[3] = {PipeLabel(first), PipeLabel(first + 1), PipeLabel(first + 2)};
  const char* const outLabels[3] = {PipeLabel(first + 3), PipeLabel(first + 4), PipeLabel(first + 5)};
  LinkFlashPolymer(s, g, inLabels, in, p.ZMOMC_IN, p.SEGMENTS, *p.SFLOWC_IN, p.SMOMC_IN, names);
  LinkFlashPolymer(s, g, outLabels, out, p.ZMOMC_OUT, p.SEGMENTS, *p.SFLOWC_OUT, p.SMOMC_OUT, names);
}

}  // namespace kx
