// The phase split of the lumped pipes: the mixture molar weights and molar
// densities at the inlet and the outlet from those of the phases the valid
// phases hold, written once for every pipe that has the members.
#pragma once
#include "models/piping/lumped_pipe_common.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

namespace kx {

// Mixture molar weights and densities (harmonic in the phases); two liquids
// mix in the share BETA of liquid 1. All equations lie in group g; the
// labels count from "KX_Eqn" first in the order of the statements, the
// liquid-1 shares of the vapor and two liquids coming from the division
// procedure (the last two labels, first + 36 and first + 37). A liquid
// alone gives the outlet the density `liquidOut`: the outlet liquid's in
// one pipe, the inlet liquid's in another.
template <class Pipe>
void PhaseSplit(EqnSink& s, Pipe& p, const PhaseCase& ph, int g, int first, KX_VarParam& liquidOut) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& own = NamesOf(s, p);
  auto label = [&](int k) { return PipeLabel(first + k); };
  auto divide = [&](int k, KX_VarParam& numerator, KX_VarParam& denominator, KX_VarParam& quotient) {
    Procedure<KXProc_PDIVIDE>(s, Pipe::CallSite(label(k)), [&](Args& a) {
      a.Argument(numerator);
      a.Argument(denominator);
      a.Argument(quotient);
    });
  };
  auto oneMinus = [](KX_VarParam& x) { return Ex(1) - x; };
  auto mixLiquids = [&](int k) {
    s.Eq(g, label(k), p.MWL - (Ex(p.BETA_IN) * p.MWL1 + oneMinus(p.BETA_IN) * p.MWL2));
    s.Eq(g, label(k + 1), p.MWL_OUT - (Ex(p.BETA_OUT) * p.MWL1_OUT + oneMinus(p.BETA_OUT) * p.MWL2_OUT));
  };
  auto liquidDensities = [&](int k) {
    s.Eq(g, label(k), Ex(1.0) - Ex(p.RHOL_IN) * (Ex(p.BETA_IN) / p.RHOL1_IN + oneMinus(p.BETA_IN) / p.RHOL2_IN));
    s.Eq(g, label(k + 1),
         Ex(1.0) - Ex(p.RHOL_OUT) * (Ex(p.BETA_OUT) / p.RHOL1_OUT + oneMinus(p.BETA_OUT) / p.RHOL2_OUT));
  };
  auto liquidCompositions = [&](int k) {
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(g, label(k),
           Ex((*p.X_IN)(c.v())) - (Ex(p.BETA_IN) * (*p.X1_IN)(c.v()) + oneMinus(p.BETA_IN) * (*p.X2_IN)(c.v())));
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(g, label(k + 1),
           Ex((*p.X_OUT)(c.v())) - (Ex(p.BETA_OUT) * (*p.X1_OUT)(c.v()) + oneMinus(p.BETA_OUT) * (*p.X2_OUT)(c.v())));
  };
  auto vaporLiquidWeights = [&](int k) {
    s.Eq(g, label(k), p.MW - (Ex(p.LF_IN) * p.MWL + Ex(p.VF_IN) * p.MWV));
    s.Eq(g, label(k + 1), p.MW_OUT - (Ex(p.LF_OUT) * p.MWL_OUT + Ex(p.VF_OUT) * p.MWV_OUT));
  };
  auto vaporLiquidDensities = [&](int k) {
    s.Eq(g, label(k), Ex(1.0) - Ex(p.RHO_IN) * (Ex(p.LF_IN) / p.RHOL_IN + Ex(p.VF_IN) / p.RHOV_IN));
    s.Eq(g, label(k + 1), Ex(1.0) - Ex(p.RHO_OUT) * (Ex(p.LF_OUT) / p.RHOL_OUT + Ex(p.VF_OUT) / p.RHOV_OUT));
  };
  if (ph.vaporOnly) {
    s.Eq(g, label(0), p.RHO_IN - p.RHOV_IN);
    s.Eq(g, label(1), p.RHO_OUT - p.RHOV_OUT);
    s.Eq(g, label(2), p.MW - p.MWV);
    s.Eq(g, label(3), p.MW_OUT - p.MW);
  } else if (ph.liquidOnly) {
    s.Eq(g, label(4), p.RHO_IN - p.RHOL_IN);
    s.Eq(g, label(5), p.RHO_OUT - liquidOut);
    s.Eq(g, label(6), p.MW - p.MWL);
    s.Eq(g, label(7), p.MW_OUT - p.MW);
  } else if (ph.liquidWater) {
    mixLiquids(8);
    s.Eq(g, label(10), p.MW - p.MWL);
    s.Eq(g, label(11), p.MW_OUT - p.MWL_OUT);
    s.Eq(g, label(12), p.RHO_IN - p.RHOL_IN);
    s.Eq(g, label(13), p.RHO_OUT - p.RHOL_OUT);
    liquidDensities(14);
    liquidCompositions(16);
    // Without vapor the whole fluid is liquid: liquid 1's share of the
    // liquid is its fraction of the fluid.
    s.Eq(g, label(18), p.BETA_IN - p.LF1_IN);
    s.Eq(g, label(19), p.BETA_OUT - p.LF1_OUT);
  } else if (ph.vaporLiquid) {
    vaporLiquidWeights(20);
    vaporLiquidDensities(22);
  } else if (ph.vaporLiquidLiquid || ph.vaporLiquidWater) {
    mixLiquids(24);
    vaporLiquidWeights(26);
    s.Eq(g, label(28), p.LF_IN - (Ex(p.LF1_IN) + p.LF2_IN));
    s.Eq(g, label(29), p.LF_OUT - (Ex(p.LF1_OUT) + p.LF2_OUT));
    vaporLiquidDensities(30);
    liquidDensities(32);
    liquidCompositions(34);
    divide(36, p.LF1_IN, p.LF_IN, p.BETA_IN);
    divide(37, p.LF1_OUT, p.LF_OUT, p.BETA_OUT);
  }
}

}  // namespace kx
