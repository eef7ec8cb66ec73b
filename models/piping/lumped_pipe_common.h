// What the lumped pipes state alike beyond the stream links: their phase
// configurations, and a phase property of a composition at a temperature and
// pressure from a base-library procedure.
#pragma once
#include <string>
#include <vector>

#include "frame/frame.h"
#include "models/streams/stream_links.h"
#include "procedures/base_library_procedures.h"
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

// The plug-flow delay of statement g, labels first to first + 12, conditions
// KX_Ifc to KX_If(c + 4): VCUM is the volume that has flowed (m3), VCUM_OLD
// its value TAU hours earlier, FVOL0 the flow at the start; TAU is the time
// in which V has flowed through; ZDELAY (each of `names`) and HDELAY are the
// inlet composition and enthalpy TAU earlier. Hours to model time: 3600 /
// TIMESCALER; model time to hours: TIMESCALER / 3600.
template <class Pipe>
void PlugFlowDelay(EqnSink& s, Pipe& p, const KX_SetValue& names, int g, int first, int c) {
  auto toModelTime = [&]() { return Ex(3600) / p.TIMESCALER; };
  auto hoursElapsed = [&]() { return Time() * (Ex(0.0002777777777777778) * p.TIMESCALER); };
  auto condition = [&](int k) { return "KX_If" + std::to_string(c + k); };
  Procedure<KXProc_PSOLMODE>(s, Pipe::CallSite(PipeLabel(first)),
                             [&](KX_DynamicProcExtensions& a) { a.Argument(p.SOLMODE); });
  s.If(
      g, condition(0).c_str(), Gt(Abs(p.FVOL), *p.EPS),
      [&] { s.Eq(g, PipeLabel(first + 1), p.FVOL_ABS - Abs(p.FVOL)); },
      [&] { s.Eq(g, PipeLabel(first + 2), p.FVOL_ABS - *p.EPS); });
  // In solution mode 1 the cumulative volume decays.
  s.If(
      g, condition(1).c_str(), Lt(Abs(Ex(-1.0) + p.SOLMODE), Ex(1e-05)),
      [&] { s.Eq(g, PipeLabel(first + 3), Ex(p.VCUM.DERIVATIVE()) + p.VCUM); },
      [&] { s.Eq(g, PipeLabel(first + 4), Ex(p.VCUM.DERIVATIVE()) * toModelTime() - p.FVOL_ABS); });
  s.Eq(g, PipeLabel(first + 5), p.VCUM_OLD - Delay(p.VCUM, p.TAU * toModelTime()));
  s.If(
      g, condition(2).c_str(), Lt(hoursElapsed(), *p.EPS), [&] { s.Eq(g, PipeLabel(first + 6), p.FVOL0 - p.FVOL_ABS); },
      [&] { s.Eq(g, PipeLabel(first + 7), p.FVOL0 - Delay(p.FVOL_ABS, Time())); });
  s.If(
      g, condition(3).c_str(), Gt(hoursElapsed(), p.TAU),
      [&] { s.Eq(g, PipeLabel(first + 8), p.V + (Ex(p.VCUM_OLD) - p.VCUM)); },
      [&] {
        // Before one residence time has passed, the part of TAU before the
        // start is filled at the start-of-run flow.
        s.If(
            g, condition(4).c_str(), Gt(p.FVOL0, *p.EPS),
            [&] {
              s.Eq(g, PipeLabel(first + 9),
                   p.V - ((Ex(p.VCUM) - p.VCUM_OLD) + Ex(p.FVOL0) * (Ex(p.TAU) - hoursElapsed())));
            },
            [&] { s.Eq(g, PipeLabel(first + 10), p.TAU - Ex(p.V) / *p.EPS); });
      });
  for (KX_StringSetIter k(names); k.Next();)
    s.Eq(g, PipeLabel(first + 11), Ex((*p.ZDELAY)(k.v())) - Delay((*p.Z_IN)(k.v()), p.TAU * toModelTime()));
  s.Eq(g, PipeLabel(first + 12), p.HDELAY - Delay(p.H_IN, p.TAU * toModelTime()));
}

}  // namespace kx
