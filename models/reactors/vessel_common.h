// What the two vessel reactors share of their equation sections: the
// plug-flow residence time, the draw characteristic of a phase, the heat
// transfer to the heating or cooling medium, the pressure drop and the
// vessel geometry. Both reactors name these members alike (V, DIAM, L,
// SOLMODE, VCUM, TAU, Q, UA, TMED_IN, P, P_DROP, LEVEL, ...), so each
// stretch is written here once over the reactor's class and numbered from
// the label its reactor gives it.
//
// Units: flows kmol/hr, duties GJ/hr, UA kW/K (UCF6 turns kW into GJ/hr),
// medium heat capacity kJ/kg/K (UCF18 kJ per GJ), volumes m3, TAU hours,
// TIMESCALER seconds per model time unit.
#pragma once
#include <string>

#include "frame/frame.h"
#include "members/arrays.h"
#include "models/flashes/flash_links.h"
#include "models/reactors/inlet_mixing.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/utility_procedures.h"
#include "procedures/vessel_procedures.h"

namespace kx {
namespace vessel {

// The phase options under which a vessel reactor holds a vapour and a liquid.
constexpr const char* kVapourLiquid[] = {"Vapor-Liquid", "Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"};

// The phase fractions AV("Liquid") and AV("Vapor"), given to add in that
// order: the operands of the largest-fraction run, which the vessel
// reactors send and their maximum functions evaluate.
template <class Add>
void PhaseFractions(KX_ARRAY_S<KX_FRACTION>& av, Add add) {
  const KX_StrSetValue phaseNames("Liquid\"Vapor\"");
  for (KX_StringSetIter p(phaseNames); p.Next();) add(Ex((*av)(p.v())));
}

// Rates per model time unit to rates per hour.
template <class M>
Ex PerHour(M& m) {
  return Ex(3600) / m.TIMESCALER;
}
// The elapsed model time in hours.
template <class M>
Ex HoursElapsed(M& m) {
  return Time() * (0.0002777777777777778 * m.TIMESCALER);
}

// Labels k to k + 8 of group g, conditions c to c + 2: the plug-flow tube
// volume, the solution mode, the cumulative inlet volume VCUM (decaying at a
// steady-state solve, SOLMODE 1), VCUM one residence time ago, the inlet
// volumetric flow at time zero, and the residence time TAU from the volume
// passed during the last TAU (before a full TAU has elapsed, that plus the
// inlet flow over the time remaining).
template <class M>
void ResidenceTime(EqnSink& s, M& m, int g, int k, int c) {
  s.Eq(g, EqnLabel(k).c_str(), Ex(4) * m.V - (*m.PI * m.DIAM) * (m.DIAM * m.L));
  Procedure<KXProc_PSOLMODE>(s, M::CallSite(EqnLabel(k + 1).c_str()),
                             [&](KX_DynamicProcExtensions& a) { a.Argument(m.SOLMODE); });
  s.If(
      g, ("KX_If" + std::to_string(c)).c_str(), Lt(Abs(-1.0 + Ex(m.SOLMODE)), 0.00001),
      [&] { s.Eq(g, EqnLabel(k + 2).c_str(), Ex(m.VCUM.DERIVATIVE()) + m.VCUM); },
      [&] { s.Eq(g, EqnLabel(k + 3).c_str(), m.VCUM.DERIVATIVE() * PerHour(m) - m.FVOL); });
  s.Eq(g, EqnLabel(k + 4).c_str(), m.VCUM_OLD - Delay(m.VCUM, m.TAU * PerHour(m)));
  s.Eq(g, EqnLabel(k + 5).c_str(), m.FVOL0 - Delay(m.FVOL, Time()));
  s.If(
      g, ("KX_If" + std::to_string(c + 1)).c_str(), Gt(HoursElapsed(m), m.TAU),
      [&] { s.Eq(g, EqnLabel(k + 6).c_str(), m.V + (m.VCUM_OLD - m.VCUM)); },
      [&] {
        s.If(
            g, ("KX_If" + std::to_string(c + 2)).c_str(), Gt(m.FVOL0, *m.EPS),
            [&] {
              s.Eq(g, EqnLabel(k + 7).c_str(), m.V - ((m.VCUM - m.VCUM_OLD) + m.FVOL0 * (m.TAU - HoursElapsed(m))));
            },
            [&] { s.Eq(g, EqnLabel(k + 8).c_str(), m.TAU - m.V / *m.EPS); });
      });
}

// The draw characteristic of a phase (its availability and its overflow or
// vent flow), by the vessel pressure against the pressure limits...
template <class M>
void DrawByPressure(EqnSink& s, M& m, int k, KX_VarParam& fraction, KX_VarParam& overflow) {
  Procedure<KXProc_PCHAIRX>(s, M::CallSite(EqnLabel(k).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(1.0);
    a.Argument(m.P);
    a.Argument(*m.F_MAX);
    a.Argument(*m.P_MIN);
    a.Argument(*m.P_MAX);
    a.Argument(*m.DEL_PL);
    a.Argument(*m.DEL_PU);
    a.Argument(0);
    a.Argument(fraction);
    a.Argument(overflow);
  });
}
// ... or by a phase volume between the heel and a capacity volume.
template <class M>
void DrawByVolume(EqnSink& s, M& m, int k, KX_VarParam& volume, KX_VarParam& capacity, KX_VarParam& fraction,
                  KX_VarParam& overflow) {
  Procedure<KXProc_PCHAIRX>(s, M::CallSite(EqnLabel(k).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(1.0);
    a.Argument(volume);
    a.Argument(*m.F_MAX);
    a.Argument(*m.V_HEEL);
    a.Argument(capacity);
    a.Argument(m.DEL_VL);
    a.Argument(m.DEL_VU);
    a.Argument(1);
    a.Argument(fraction);
    a.Argument(overflow);
  });
}

// Labels k to k + 14 of group g: the duty Q by the heat-transfer option.
template <class M>
void HeatTransfer(EqnSink& s, M& m, int g, int k) {
  auto label = [&](int n) { return EqnLabel(k + n); };
  auto transferred = [&](KX_VarParam& hot) { return (m.UA * *m.UCF6) * (hot - m.T); };
  if (s.Is(m.HEATOPT, "Constant duty")) {
    Procedure<KXProc_PQSPEC>(s, M::CallSite(label(0).c_str()), [&](KX_DynamicProcExtensions& a) {
      a.Argument(m.QR);
      a.Argument(m.T);
      a.Argument(*m.T_MIN);
      a.Argument(*m.T_MAX);
      a.Argument(*m.DELTA_T);
      a.Argument(m.Q);
    });
    // The connected heat streams give the duty: the outlet heat stream
    // carries none.
    if (inlet::HeatStreamsGiveDuty(s.val((*m.IN_HS).ConnectionSet()), s.val(m.OUT_HS.IsConnected)))
      s.Eq(g, label(1).c_str(), +Ex(m.OUT_HS.Q));
  } else if (s.Is(m.HEATOPT, "Constant temperature")) {
    s.Eq(g, label(2).c_str(), m.Q - transferred(m.T_MED));
  } else if (s.Is(m.HEATOPT, "LMTD")) {
    s.Eq(g, label(3).c_str(), m.Q - (m.UA * *m.UCF6) * m.LMTD);
    // The medium's heat balance (medium flow floored at EPS).
    s.Eq(g, label(4).c_str(), m.Q + (Max(m.FL_MED, *m.EPS) * m.HEATCP) * (m.TMED_OUT - m.TMED_IN) / *m.UCF18);
    s.Eq(g, label(5).c_str(), m.TNORM - m.T);
    Procedure<KXProc_PLMTD>(s, M::CallSite(label(6).c_str()), [&](KX_DynamicProcExtensions& a) {
      a.Argument(m.TNORM);
      a.Argument(m.TMED_IN);
      a.Argument(m.T);
      a.Argument(m.TMED_OUT);
      a.Argument(m.LMTDSPEC);
      a.Argument(m.LMTD);
    });
  } else if (s.Is(m.HEATOPT, "Condensing")) {
    // The smaller of the transfer-limited and the latent-heat duty.
    s.Eq(g, label(7).c_str(), m.QHT - transferred(m.T_MED));
    s.Eq(g, label(8).c_str(), m.QL - (m.FL_MED * m.LAMBDA_HEAT) * m.MJ_TO_GJ);
    s.Eq(g, label(9).c_str(), m.Q - Min(m.QHT, m.QL));
  } else if (s.Is(m.HEATOPT, "Evaporating")) {
    s.Eq(g, label(10).c_str(), m.QHT - transferred(m.T_MED));
    s.Eq(g, label(11).c_str(), m.QL + (m.FL_MED * m.LAMBDA_HEAT) * m.MJ_TO_GJ);
    s.Eq(g, label(12).c_str(), m.Q - Max(m.QHT, m.QL));
  } else if (s.Is(m.HEATOPT, "Dynamic")) {
    s.Eq(g, label(13).c_str(), m.Q - transferred(m.TMED_OUT));
    s.Eq(g, label(14).c_str(),
         (m.MASS_MED * m.HEATCP) * (m.TMED_OUT.DERIVATIVE() * PerHour(m)) / *m.UCF18 +
             (m.Q - (m.FL_MED * m.HEATCP) * (m.TMED_IN - m.TMED_OUT) / *m.UCF18));
  }
}

// Label k (group g): the heat streams' balance; k + 1 (group g + 1): the
// pressure from the inlet's and the drop; k + 2 or k + 3 (group g + 2):
// the specified drop, granted while the pressure stays above P_MIN, or the
// drop as specified.
template <class M>
void HeatStreamsAndPressure(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), m.OUT_HS.Q + (m.Q - inlet::HeatStreamDuties(s, m.IN_HS)));
  s.Eq(g + 1, EqnLabel(k + 1).c_str(), m.P + (m.P_DROP - m.PIN));
  if (s.val(m.P_DROPR.SPEC()) == KX_FIXED) {
    Procedure<KXProc_PMINRAMP>(s, M::CallSite(EqnLabel(k + 2).c_str()), [&](KX_DynamicProcExtensions& a) {
      a.Argument(m.P_DROPR);
      a.Argument(m.P);
      a.Argument(*m.P_MIN);
      a.Argument(m.P_DROP);
    });
  } else {
    s.Eq(g + 2, EqnLabel(k + 3).c_str(), m.P_DROPR - m.P_DROP);
  }
}

// The vessel volume from its length, diameter and head type...
template <class M>
void VesselVolume(EqnSink& s, M& m, int k) {
  Procedure<KXProc_PVTVOL>(
      s, M::CallSite(EqnLabel(k).c_str()),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(m.L);
        a.Argument(m.DIAM);
        a.Argument(m.HTYPE);
        a.Argument(m.V);
      },
      &m.ComponentList);
}
// ... and the volume below a level.
template <class M>
void VolumeBelowLevel(EqnSink& s, M& m, int k, KX_VarParam& level, KX_VarParam& volume) {
  Procedure<KXProc_PLEVVES>(s, M::CallSite(EqnLabel(k).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(level);
    a.Argument(m.L);
    a.Argument(m.DIAM);
    a.Argument(m.VSTYPE);
    a.Argument(m.HTYPE);
    a.Argument(volume);
  });
}

}  // namespace vessel
}  // namespace kx
