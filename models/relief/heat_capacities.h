// The heat capacities the relief flow methods take from the base library's
// property procedures, stated alike in each: the vapour's at constant
// pressure and volume, and the inlet liquid's, of one liquid or of two
// mixed by the first liquid's share, in the polymer form where the liquid
// carries a polymer. Every call takes the inlet T, P and a composition over
// the method's component list; the polymer form also the polymer's moments
// and segment amounts.
#pragma once
#include <type_traits>

#include "frame/frame.h"
#include "members/arrays.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

namespace kx {

struct HeatCapacityState {
  KX_VarParam& T;
  KX_VarParam& P;
  KX_COMPONENTLISTNAME& componentList;
  // The polymer's, for the polymer form (a method without polymer has none).
  KX_VarParam* zmom = nullptr;
  KX_STRINGSET* segments = nullptr;
  KX_ARRAY_S<KX_SEG_MASS>* sflow = nullptr;
  KX_VarParam* smom = nullptr;
};

// One call of heat-capacity procedure P for composition x, giving out.
template <class P>
void HeatCapacity(EqnSink& s, const CallSiteName& site, const HeatCapacityState& state, KX_ARRAY_S<KX_MOLEFRACTION>& x,
                  KX_VarParam& out) {
  Procedure<P>(
      s, site,
      [&](KX_DynamicProcExtensions& a) {
        KX_STRINGSET& components = state.componentList;
        a.Argument(state.T);
        a.Argument(state.P);
        a.Argument();
        a.SetDimensionSize(SetSize(s.val(components)));
        for (KX_StringSetIter c(s.val(components)); c.Next();) a.Element(x(c.v()));
        if constexpr (std::is_same<P, KXProc_PCP_MOL_LIQP>::value) {
          a.Argument(*state.zmom);
          a.Argument();
          a.SetDimensionSize(SetSize(s.val(*state.segments)));
          for (KX_StringSetIter g(s.val(*state.segments)); g.Next();) a.Element((*state.sflow)(g.v()));
          a.Argument(*state.smom);
        }
        a.Argument(out);
      },
      &state.componentList);
}

// The inlet liquids of a method whose liquid heat capacities are
// "InletLiqMolarHeatCap" (one liquid) or "InletLiqMolarHeatCap1" and
// "InletLiqMolarHeatCap2" (two), mixed by "InletLiqMolarHeatCap2p".
struct InletLiquids {
  const char* model;  // the class stating the calls
  bool oneLiquid, twoLiquids;
  bool plain, polymer;  // the polymer option "No", "Yes"
  KX_ARRAY_S<KX_MOLEFRACTION>&X, &X1, &X2;
  KX_VarParam &CP, &CP1, &CP2, &BETA;
};

// The plain calls and the mixing statement (group g).
void LiquidHeatCapacities(EqnSink& s, int g, const HeatCapacityState& state, const InletLiquids& liquids);
// The polymer-form calls, where the liquid carries a polymer.
void PolymerLiquidHeatCapacities(EqnSink& s, const HeatCapacityState& state, const InletLiquids& liquids);

}  // namespace kx
