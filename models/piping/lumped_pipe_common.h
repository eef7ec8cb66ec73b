// What the lumped pipes state alike beyond the stream links: their phase
// configurations, and a phase property of a composition at a temperature and
// pressure from a base-library procedure.
#pragma once
#include <string>
#include <vector>

#include "frame/frame.h"
#include "models/streams/stream_links.h"
#include "procedures/call_sites.h"

namespace kx {

// The phase configurations of a lumped pipe, in the order its statements
// test them.
struct PhaseCase {
  bool vaporOnly, liquidOnly, liquidWater, vaporLiquid, vaporLiquidWater, vaporLiquidLiquid;

  template <class Test>
  explicit PhaseCase(Test is)
      : vaporOnly(is("Vapor-Only")),
        liquidOnly(is("Liquid-Only")),
        liquidWater(is("Liquid-FreeWater")),
        vaporLiquid(is("Vapor-Liquid")),
        vaporLiquidWater(is("Vapor-Liquid-FreeWater")),
        vaporLiquidLiquid(is("Vapor-Liquid-Liquid")) {}
  bool Liquids() const { return liquidOnly || liquidWater; }
  bool SinglePhase() const { return liquidOnly || vaporOnly || liquidWater; }
  bool WithVapor() const { return vaporLiquid || vaporLiquidWater || vaporLiquidLiquid; }
};

// "KX_Eqn" and the statement's number, for the labels of the lumped pipes
// (1 to 480).
inline const char* PipeLabel(int n) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all(481);
    for (int k = 1; k < 481; ++k) all[k] = "KX_Eqn" + std::to_string(k);
    return all;
  }();
  return labels.at(n).c_str();
}

// Procedure P (a property of T, P and a composition, over the component
// list `list`): the arguments T, P, the composition's element for each of
// `names` in set order, and the result.
template <class P, class Fraction>
void CompositionProperty(EqnSink& s, const CallSiteName& site, KX_VarParam& t, KX_VarParam& p, const KX_SetValue& names,
                         Fraction fraction, KX_VarParam& result, KX_COMPONENTLISTNAME* list) {
  Procedure<P>(
      s, site,
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(t);
        a.Argument(p);
        a.Argument();
        a.SetDimensionSize(SetSize(names));
        for (KX_StringSetIter c(names); c.Next();) a.Element(fraction(c.v()));
        a.Argument(result);
      },
      list);
}

}  // namespace kx
