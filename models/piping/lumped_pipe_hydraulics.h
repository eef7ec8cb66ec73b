// The hydraulics of the lumped pipes, written once for every pipe that has
// the members: roughness, liquid volume fractions, viscosities and surface
// tensions, Reynolds numbers, friction factors, the pressure-drop elements,
// the pipe's drops and its erosion velocity.
#pragma once
#include <type_traits>

#include "members/arrays.h"
#include "models/piping/lumped_pipe_common.h"
#include "models/piping/pipeprescalc.h"
#include "procedures/base_library_procedures.h"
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

// The relative roughness (group g, label first), the liquid volume
// fractions (g + 1; first + 1 to first + 6), the viscosities (g + 2;
// first + 7 to first + 24) and the surface tensions (g + 3; first + 25 to
// first + 28). The liquid viscosities and the surface tensions come from
// here when liquidProperties (POLYMERPROP "No"), else from the polymer
// statements; with a polymer (POLYMERPROP "Yes") and a vapor alone, those
// also give the liquid viscosities, which then do not follow the vapor's.
template <class Pipe>
void MixtureProperties(EqnSink& s, Pipe& p, const PhaseCase& ph, int g, int first, bool polymer,
                       bool liquidProperties) {
  const KX_SetValue& own = NamesOf(s, p);
  auto label = [&](int k) { return PipeLabel(first + k); };
  s.Eq(g, label(0), p.RELRUF - Ex(*p.RUFF) / *p.DIAM);
  if (ph.vaporOnly) {
    s.Eq(g + 1, label(1), +Ex(p.LFVOL));
    s.Eq(g + 1, label(2), +Ex(p.LFVOL_IN));
  } else if (ph.Liquids()) {
    s.Eq(g + 1, label(3), Ex(-1.0) + p.LFVOL);
    s.Eq(g + 1, label(4), Ex(-1.0) + p.LFVOL_IN);
  } else if (ph.WithVapor()) {
    s.Eq(g + 1, label(5), Ex(p.LFVOL_IN) * p.RHOL_IN - Ex(p.LF_IN) * p.RHO_IN);
    s.Eq(g + 1, label(6), Ex(p.LFVOL) * p.RHOL_OUT - Ex(p.LF_OUT) * p.RHO_OUT);
  }

  // Viscosities and surface tensions at each state's T and P (cP, N/m).
  auto property = [&](auto* procedure, int k, KX_VarParam& t, KX_VarParam& pressure, KX_ARRAY_S<KX_MOLEFRACTION>& x,
                      KX_VarParam& result) {
    using P = std::remove_pointer_t<decltype(procedure)>;
    CompositionProperty<P>(
        s, Pipe::CallSite(label(k)), t, pressure, own, [&x](const char* c) -> KX_VarParam& { return (*x)(c); }, result,
        &p.ComponentList);
  };
  KXProc_PVISC_VAP* const vapour = nullptr;
  KXProc_PVISC_LIQ* const liquid = nullptr;
  KXProc_PSURF_TENS* const tension = nullptr;
  const int v = g + 2;
  if (ph.vaporOnly) {
    s.Eq(v, label(7), p.VISMX_IN - p.VISG_IN);
    if (!polymer) s.Eq(v, label(8), p.VISL_IN - p.VISG_IN);
    s.Eq(v, label(9), p.VISMX - p.VISG);
    if (!polymer) s.Eq(v, label(10), p.VISL - p.VISG);
    property(vapour, 11, p.T_IN, p.P_IN, p.Z_IN, p.VISG_IN);
    property(vapour, 12, p.T_OUT, p.P_OUT, p.Z_OUT, p.VISG);
  } else if (ph.Liquids()) {
    s.Eq(v, label(13), p.VISMX_IN - p.VISL_IN);
    s.Eq(v, label(14), p.VISG_IN - p.VISL_IN);
    s.Eq(v, label(15), p.VISMX - p.VISL);
    s.Eq(v, label(16), p.VISG - p.VISL);
    if (liquidProperties) {
      property(liquid, 17, p.T_IN, p.P_IN, p.Z_IN, p.VISL_IN);
      property(liquid, 18, p.T_OUT, p.P_OUT, p.Z_OUT, p.VISL);
    }
  } else if (ph.WithVapor()) {
    s.Eq(v, label(19), p.VISMX_IN - (Ex(p.LFVOL_IN) * p.VISL_IN + (Ex(1.0) - p.LFVOL_IN) * p.VISG_IN));
    s.Eq(v, label(20), p.VISMX - (Ex(p.LFVOL) * p.VISL + (Ex(1.0) - p.LFVOL) * p.VISG));
    property(vapour, 21, p.T_IN, p.P_IN, p.Y_IN, p.VISG_IN);
    property(vapour, 22, p.T_OUT, p.P_OUT, p.Y_OUT, p.VISG);
    if (liquidProperties) {
      property(liquid, 23, p.T_IN, p.P_IN, p.X_IN, p.VISL_IN);
      property(liquid, 24, p.T_OUT, p.P_OUT, p.X_OUT, p.VISL);
    }
  }
  if (!liquidProperties) return;
  if (ph.SinglePhase()) {
    property(tension, 25, p.T_IN, p.P_IN, p.Z_IN, p.SIGMA1_IN);
    property(tension, 26, p.T_OUT, p.P_OUT, p.Z_OUT, p.SIGMA1);
  } else {
    property(tension, 27, p.T_IN, p.P_IN, p.X_IN, p.SIGMA1_IN);
    property(tension, 28, p.T_OUT, p.P_OUT, p.X_OUT, p.SIGMA1);
  }
}

// The ends where the pipe meets its surroundings: the pressures at the
// inlet and outlet ports and the flow entering at the inlet port (signed:
// negative when the flow runs backwards).
struct PipePorts {
  KX_VarParam &inletPressure, &outletPressure, &inletFlow;
};

// The pipe's drops (groups g to g + 4, labels first to first + 21, the
// three IFs labelled ifLabels) and its erosion velocity (g + 5, g + 6;
// first + 21, first + 22): the outlet port's pressure is the inlet port's
// less the specified drop; each state's drop is the sum of its element's
// drops, with friction and acceleration against the flow when it runs
// backwards; P_DROP is their mean.
template <class Pipe>
void PipeDrops(EqnSink& s, Pipe& p, const PipePorts& ports, int g, int first, const char* const ifLabels[3],
               bool reverse) {
  auto label = [&](int k) { return PipeLabel(first + k); };
  s.Eq(g, label(0), ports.outletPressure + (Ex(p.P_DROPR) - ports.inletPressure));
  auto stateDrops = [&](int in, int out) {
    s.Eq(g + 1, label(in), p.PDROP1 - ((Ex(p.DP_FR_IN) + p.DP_ELV_IN) + p.DP_ACC_IN));
    s.Eq(g + 1, label(out), p.PDROP2 - ((Ex(p.DP_FR_OUT) + p.DP_ELV_OUT) + p.DP_ACC_OUT));
  };
  if (reverse)
    s.If(
        g + 1, ifLabels[0], Ge(ports.inletFlow, Ex(0)), [&] { stateDrops(1, 2); },
        [&] {
          s.Eq(g + 1, label(3), -(Ex(p.PDROP1) + ((Ex(p.DP_FR_IN) - p.DP_ELV_IN) + p.DP_ACC_IN)));
          s.Eq(g + 1, label(4), -(Ex(p.PDROP2) + ((Ex(p.DP_FR_OUT) - p.DP_ELV_OUT) + p.DP_ACC_OUT)));
        });
  else
    stateDrops(5, 6);
  s.Eq(g + 2, label(7), p.P_DROP - 0.5 * (Ex(p.PDROP1) + p.PDROP2));
  auto mean = [&](KX_VarParam& in, KX_VarParam& out) { return 0.5 * (Ex(in) + out); };
  auto meanDrops = [&](int k, bool forward) {
    s.Eq(g + 3, label(k), forward ? p.DP_FR - mean(p.DP_FR_IN, p.DP_FR_OUT) : p.DP_FR + mean(p.DP_FR_IN, p.DP_FR_OUT));
    s.Eq(g + 3, label(k + 1),
         forward ? p.DP_ACC - mean(p.DP_ACC_IN, p.DP_ACC_OUT) : p.DP_ACC + mean(p.DP_ACC_IN, p.DP_ACC_OUT));
    s.Eq(g + 3, label(k + 2), p.DP_ELV - mean(p.DP_ELV_IN, p.DP_ELV_OUT));
  };
  if (reverse)
    s.If(
        g + 3, ifLabels[1], Ge(ports.inletFlow, Ex(0)), [&] { meanDrops(8, true); }, [&] { meanDrops(11, false); });
  else
    meanDrops(14, true);
  // Pressure driven without reverse flow, the drop is not below the
  // elevation drop.
  if (reverse)
    s.Eq(g + 4, label(17), p.P_DROP - p.P_DROPR);
  else if (s.val(*p.PDRIVEN))
    s.If(
        g + 4, ifLabels[2], Gt(p.P_DROPR, p.DP_ELV), [&] { s.Eq(g + 4, label(18), p.P_DROP - p.P_DROPR); },
        [&] { s.Eq(g + 4, label(19), p.P_DROP - p.DP_ELV); });
  else
    s.Eq(g + 4, label(20), p.P_DROP - p.P_DROPR);

  // The mixture mass density (with the inlet molar weight) and the erosion
  // velocity CERO_VEL / sqrt(rho_m).
  s.Eq(g + 5, label(21), p.RHOM_OUT - Ex(p.RHO_OUT) * p.MW);
  s.Eq(g + 6, label(22), Ex(p.ERO_VEL) * Sqrt(p.RHOM_OUT) - *p.CERO_VEL);
}

// Statements g to g + 40 of a lumped pipe, labels first to first + 93: its
// mixture properties, Reynolds numbers, friction factors, pressure-drop
// elements, drops and erosion velocity.
template <class Pipe>
void LumpedPipeHydraulics(EqnSink& s, Pipe& p, const PhaseCase& ph, int g, int first, const PipePorts& ports,
                          const char* const ifLabels[3], bool reverse) {
  MixtureProperties(s, p, ph, g, first, s.Is(p.POLYMERPROP, "Yes"), s.Is(p.POLYMERPROP, "No"));
  PressureDropElements(s, p, ph.SinglePhase(), g + 4, first + 29);
  PipeDrops(s, p, ports, g + 34, first + 71, ifLabels, reverse);
}

}  // namespace kx
