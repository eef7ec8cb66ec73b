// The Reynolds numbers, friction factors and pressure-drop elements of the
// lumped pipes, written once for every pipe that has the members.
#pragma once
#include "models/piping/lumped_pipe_common.h"
#include "models/piping/pipeprescalc.h"
#include "procedures/pipe_procedures.h"

namespace kx {

// The two Reynolds numbers (groups g and g + 1, labels first and first + 1),
// the friction factors from their magnitudes (g + 2, g + 3; first + 2,
// first + 3) and the links of the two pressure-drop elements (element 1 from
// group g + 4 and label first + 4, element 2 from g + 17 and first + 23).
template <class Pipe>
void PressureDropElements(EqnSink& s, Pipe& p, bool singlePhase, int g, int first) {
  // Reynolds numbers rho MW v D / mu (mu in cP over 999.89), signed like
  // the velocities; the friction factors from their magnitudes.
  s.Eq(g, PipeLabel(first),
       0.0010001100121013312 * (Ex(p.REYNO_IN) * p.VISMX_IN) - (Ex(p.RHO_IN) * p.MW) * (Ex(p.VEL_IN) * *p.DIAM));
  s.Eq(g + 1, PipeLabel(first + 1),
       0.0010001100121013312 * (Ex(p.REYNO) * p.VISMX) - (Ex(p.RHO_OUT) * p.MW_OUT) * (Ex(p.VEL) * *p.DIAM));
  auto friction = [&](int label, KX_VarParam& reynolds, KX_VarParam& factor) {
    Procedure<KXProc_PPIPCBR>(s, Pipe::CallSite(PipeLabel(label)), [&](KX_DynamicProcExtensions& a) {
      a.Argument(reynolds);
      a.Argument(p.RELRUF);
      a.Argument(factor);
    });
  };
  friction(first + 2, p.REYNO_IN_ABS, p.FTP_IN);
  friction(first + 3, p.REYNO_ABS, p.FTP);

  // The pressure-drop elements: element 1 at the inlet state, element 2 at
  // the outlet state, each given magnitudes; a single phase stands for both
  // of its phases (with the inlet molar weight at both states).
  struct End {
    int g;      // the first group
    int label;  // the first label's number
    KX_VarParam &p, &vel, &rho, &mwl, &rhol, &visl, &mwv, &rhov, &visg, &sigma, &reyno, &ftp, &lfvol, &dpFr, &dpElv,
        &dpAcc;
  };
  const End ends[2] = {
      {g + 4, first + 4, p.P_IN, p.VEL_IN_ABS, p.RHO_IN, p.MWL, p.RHOL_IN, p.VISL_IN, p.MWV, p.RHOV_IN, p.VISG_IN,
       p.SIGMA1_IN, p.REYNO_IN_ABS, p.FTP_IN, p.LFVOL_IN, p.DP_FR_IN, p.DP_ELV_IN, p.DP_ACC_IN},
      {g + 17, first + 23, p.P_OUT, p.VEL_ABS, p.RHO_OUT, p.MWL_OUT, p.RHOL_OUT, p.VISL, p.MWV_OUT, p.RHOV_OUT, p.VISG,
       p.SIGMA1, p.REYNO_ABS, p.FTP, p.LFVOL, p.DP_FR_OUT, p.DP_ELV_OUT, p.DP_ACC_OUT},
  };
  for (int k = 0; k < 2; ++k) {
    const End& e = ends[k];
    KX_PIPEPRESCALC& element = (*p.PCALC)(k + 1);
    auto eq = [&](int group, int label, KX_VarParam& member, KX_VarParam& value) {
      s.Eq(e.g + group, PipeLabel(e.label + label), Ex(member) - value);
    };
    eq(0, 0, element.P_OUT, e.p);
    eq(1, 1, element.VEL, e.vel);
    if (singlePhase) {
      eq(2, 2, element.MWL, p.MW);
      eq(2, 3, element.RHOL, e.rho);
    } else {
      eq(2, 4, element.MWL, e.mwl);
      eq(2, 5, element.RHOL, e.rhol);
    }
    eq(3, 6, element.VISL, e.visl);
    if (singlePhase) {
      eq(4, 7, element.MWV, p.MW);
      eq(4, 8, element.RHOV, e.rho);
    } else {
      eq(4, 9, element.MWV, e.mwv);
      eq(4, 10, element.RHOV, e.rhov);
    }
    eq(5, 11, element.VISG, e.visg);
    eq(6, 12, element.SIGMA1, e.sigma);
    eq(7, 13, element.REYNO, e.reyno);
    eq(8, 14, element.FTP, e.ftp);
    eq(9, 15, element.LFVOL, e.lfvol);
    eq(10, 16, element.DP_FR, e.dpFr);
    eq(11, 17, element.DP_ELV, e.dpElv);
    eq(12, 18, element.DP_ACC, e.dpAcc);
  }
}

}  // namespace kx
