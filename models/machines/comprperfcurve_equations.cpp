// The equations of the compressor performance curve: the flow variable
// (group 1), tip speed and head from the head coefficient (group 2), the
// surge flow of extended polynomials (group 3), the curve evaluations with
// their efficiency limits (group 4) and the fan laws between reference and
// operating shaft speed (group 5).
#include "frame/report.h"
#include "models/machines/comprperfcurve.h"
#include "models/machines/curve_tables.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/curve_procedures.h"

using namespace kx;
using namespace kx::curves;

void KX_COMPRPERFCURVE::Equations(EqnSink& s) {
  // Group 1: the flow variable the curves are read against.
  if (s.Is(FLOWVAR, "Mass-Flow"))
    s.Eq(1, "KX_Eqn1", FM_IN - F_IN * MW_IN);  // kg/h from kmol/h
  else if (s.Is(FLOWVAR, "Vol-Flow/N"))
    s.Eq(1, "KX_Eqn2", FV_IN - FV_N * ACTSHAFTSPEED);
  else if (s.Is(FLOWVAR, "Flow-Coeff"))
    s.Eq(1, "KX_Eqn3", FV_IN - FLOWCOEF * (Ex(60) * ACTSHAFTSPEED) * Pow(IMPDIAM, 3));

  // Group 2: tip speed (m/s from rpm) and head (km from m²/s²) from the
  // head coefficient.
  if (s.Is(PERFVAR, "Head-Coef")) {
    s.Eq(2, "KX_Eqn4", Ex(60) * TIPSPEED - ACTSHAFTSPEED * *PI * IMPDIAM);
    if (s.Is(HEADCALC, "Polytropic"))
      s.Eq(2, "KX_Eqn5", POLYHEAD - Ex(0.001) * (HEADCOEF * Sqr(TIPSPEED)));
    else if (s.Is(HEADCALC, "Isentropic"))
      s.Eq(2, "KX_Eqn6", ISENHEAD - Ex(0.001) * (HEADCOEF * Sqr(TIPSPEED)));
  }

  // Group 3: extended polynomials take their surge flow as a quadratic in
  // the shaft speed, the same for the efficiency curve. The surge flows of
  // curve 1 exist while there is a polynomial curve: without one (NCP below
  // 1) the
  // two statements on them are left out.
  if (s.Is(CURVEFORMAT, "Extended Polynomials")) {
    if ((1 <= s.val(KX_SURGEP_SET1)) && (1 <= s.val(KX_SURGEE_SET1))) {
      KX_ARRAY_I<KX_NOTYPE>& c = *COEFSURGE;
      s.Eq(3, "KX_Eqn7", (*SURGEP)(1) - ((c(1) + c(2) * ACTSHAFTSPEED) + c(3) * ACTSHAFTSPEED * ACTSHAFTSPEED));
      s.Eq(3, "KX_Eqn8", (*SURGEP)(1) - (*SURGEE)(1));
    } else {
      ReportFault(FullName() +
                  ": the surge flows SURGEP and SURGEE have no curve 1: KX_Eqn7 and KX_Eqn8 on it are left out");
    }
  }

  // Group 4: the curves.
  CurveCalls(s);

  // Group 5: fan laws; flows linear in the speed ratio, head, power and
  // efficiency with the ratio raised to their exponents.
  if (s.Is(EXTRAPOLATEFANL, "Yes")) {
    const auto scaled = [&](KX_VarParam& reference, KX_VarParam& exponent) {
      return reference * Pow(Ex(ACTSHAFTSPEED) / REFSHAFTSPEED, exponent);
    };
    if (s.Is(FLOWVAR, "Vol-Flow"))
      s.Eq(5, "KX_Eqn63", FV_IN * REFSHAFTSPEED - FV_INREF * ACTSHAFTSPEED);
    else if (s.Is(FLOWVAR, "Mass-Flow"))
      s.Eq(5, "KX_Eqn64", FM_IN * REFSHAFTSPEED - FM_INREF * ACTSHAFTSPEED);

    if (s.Is(PERFVAR, "Head")) {
      if (s.Is(HEADCALC, "Polytropic"))
        s.Eq(5, "KX_Eqn65", POLYHEAD - scaled(POLYHEADREF, FANEH));
      else if (s.Is(HEADCALC, "Isentropic"))
        s.Eq(5, "KX_Eqn66", ISENHEAD - scaled(ISENHEADREF, FANEH));
    } else if (s.Is(PERFVAR, "Head-Coef")) {
      s.Eq(5, "KX_Eqn67", Ex(60) * TIPSPEEDREF - REFSHAFTSPEED * *PI * IMPDIAM);
      if (s.Is(HEADCALC, "Polytropic")) {
        s.Eq(5, "KX_Eqn68", POLYHEADREF - Ex(0.001) * (HEADCOEFREF * Sqr(TIPSPEEDREF)));
        s.Eq(5, "KX_Eqn69", POLYHEAD - scaled(POLYHEADREF, FANEH));
      } else if (s.Is(HEADCALC, "Isentropic")) {
        s.Eq(5, "KX_Eqn70", ISENHEADREF - Ex(0.001) * (HEADCOEFREF * Sqr(TIPSPEEDREF)));
        s.Eq(5, "KX_Eqn71", ISENHEAD - scaled(ISENHEADREF, FANEH));
      }
    } else if (s.Is(PERFVAR, "Power")) {
      s.Eq(5, "KX_Eqn72", BPOWER - scaled(BPOWERREF, FANEP));
    }

    if (s.Is(EFFVAR, "Polytropic"))
      s.Eq(5, "KX_Eqn73", PEFF - scaled(PEFFREF, FANEE));
    else if (s.Is(EFFVAR, "Isentropic"))
      s.Eq(5, "KX_Eqn74", IEFF - scaled(IEFFREF, FANEE));
  }
}

namespace {

// The labels of one flow variable's calls. A performance curve read with
// the fan laws (at the reference speed, giving the quantity at reference
// speed) or without them; an efficiency pair, curve then limit, for each
// efficiency kind and fan-law choice.
struct PairLabels {
  const char* curve;
  const char* limit;
};
struct EfficiencyLabels {
  PairLabels polytropicYes, polytropicNo, isentropicYes, isentropicNo;
};

}  // namespace

// Group 4. Each curve is one call of the curve procedure over the curve
// family's tables, yielding the curve value and the distances to surge and
// stonewall; each efficiency read is held between EFFMIN and EFFMAX by the
// limiter.
void KX_COMPRPERFCURVE::CurveCalls(EqnSink& s) {
  const bool withFanLaws = s.Is(EXTRAPOLATEFANL, "Yes");
  const bool withoutFanLaws = !withFanLaws && s.Is(EXTRAPOLATEFANL, "No");
  KX_VarParam& act = ACTSHAFTSPEED;
  KX_VarParam& ref = REFSHAFTSPEED;

  auto curve = [&](const char* label, bool efficiency, KX_VarParam& speed, const TableArg& values,
                   const TableArg& flows, KX_VarParam& flow, KX_VarParam& result) {
    Procedure<KXProc_PPCURVE>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      const KX_IntSetValue curves(1, s.val(NCT));
      const KX_IntSetValue points(1, s.val(efficiency ? NPTE : NPT));
      const KX_IntSetValue polynomials(1, s.val(NCP));
      const KX_IntSetValue coefficients(1, s.val(NCOEFS));
      a.Argument(CURVEFORMAT);
      a.Argument(NCURVE);
      a.Argument(efficiency ? NPOINTE : NPOINT);
      GiveVector(a, efficiency ? *NPOINTSE : *NPOINTS, s.val(NCURVES));
      a.Argument(efficiency ? EXTRAPOLATEESS : EXTRAPOLATESS);
      a.Argument(speed);
      GiveVector(a, *CSPEED, s.val(NCURVES));
      GiveTable(a, values, curves, points);
      GiveTable(a, flows, curves, points);
      GiveTable(a, efficiency ? Arg(*COEFE) : Arg(*COEFP), polynomials, coefficients);
      GiveVector(a, efficiency ? *SURGEE : *SURGEP, polynomials);
      GiveVector(a, efficiency ? *SWALLE : *SWALLP, polynomials);
      a.Argument(flow);
      a.Argument(INTERPOLATIONMETH);
      a.Argument(result);
      a.Argument(efficiency ? ABVSRGE : ABVSRG);
      a.Argument(efficiency ? BLWSWLE : BLWSWL);
    });
  };
  auto limit = [&](const char* label, KX_VarParam& out) {
    Procedure<KXProc_PLIMIT>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(EFFU);
      a.Argument(EFFMIN);
      a.Argument(EFFMAX);
      a.Argument(out);
    });
  };
  // Performance by one fan-law choice: at the reference speed and flow, or
  // at the operating ones.
  auto byFanLaws = [&](const char* yes, const char* no, const TableArg& values, const TableArg& flows,
                       KX_VarParam& refFlow, KX_VarParam& flow, KX_VarParam& refResult, KX_VarParam& result) {
    if (withFanLaws)
      curve(yes, false, ref, values, flows, refFlow, refResult);
    else if (withoutFanLaws)
      curve(no, false, act, values, flows, flow, result);
  };
  // The efficiency pair of the option values, read against the flow tables
  // of the efficiency curves.
  auto efficiency = [&](const EfficiencyLabels& l, const TableArg& flows, KX_VarParam& refFlow, KX_VarParam& flow) {
    auto pair = [&](const PairLabels& yes, const PairLabels& no, const TableArg& values, KX_VarParam& refOut,
                    KX_VarParam& out) {
      if (withFanLaws) {
        curve(yes.curve, true, ref, values, flows, refFlow, EFFU);
        limit(yes.limit, refOut);
      } else if (withoutFanLaws) {
        curve(no.curve, true, act, values, flows, flow, EFFU);
        limit(no.limit, out);
      }
    };
    if (s.Is(EFFVAR, "Polytropic"))
      pair(l.polytropicYes, l.polytropicNo, Arg(*PEFFTAB), PEFFREF, PEFF);
    else if (s.Is(EFFVAR, "Isentropic"))
      pair(l.isentropicYes, l.isentropicNo, Arg(*IEFFTAB), IEFFREF, IEFF);
  };
  // The three pressure quantities, read at the operating speed whatever the
  // fan-law choice.
  auto pressures = [&](const char* dis, const char* ratio, const char* change, const TableArg& flows,
                       KX_VarParam& flow) {
    if (s.Is(PERFVAR, "Dis-Pressure"))
      curve(dis, false, act, Arg(*PRESTAB), flows, flow, *P);
    else if (s.Is(PERFVAR, "Pres-Ratio"))
      curve(ratio, false, act, Arg(*PRESRATIOTAB), flows, flow, *PRATIO);
    else if (s.Is(PERFVAR, "Pres-Change"))
      curve(change, false, act, Arg(*PRESDIFFTAB), flows, flow, PDIFF);
  };
  const bool isentropicHead = s.Is(HEADCALC, "Isentropic");
  const bool polytropicHead = !isentropicHead && s.Is(HEADCALC, "Polytropic");

  if (s.Is(FLOWVAR, "Vol-flow")) {
    const TableArg flows = Arg(*VOLFLOWTAB);
    if (s.Is(PERFVAR, "Head")) {
      if (isentropicHead)
        byFanLaws("KX_Eqn9", "KX_Eqn11", Arg(*HEADTAB), flows, FV_INREF, FV_IN, ISENHEADREF, ISENHEAD);
      else if (polytropicHead)
        byFanLaws("KX_Eqn10", "KX_Eqn12", Arg(*HEADTAB), flows, FV_INREF, FV_IN, POLYHEADREF, POLYHEAD);
    } else if (s.Is(PERFVAR, "Power")) {
      byFanLaws("KX_Eqn13", "KX_Eqn14", Arg(*POWERTAB), flows, FV_INREF, FV_IN, BPOWERREF, BPOWER);
    } else {
      pressures("KX_Eqn15", "KX_Eqn16", "KX_Eqn17", flows, FV_IN);
    }
    efficiency({{"KX_Eqn18", "KX_Eqn19"}, {"KX_Eqn20", "KX_Eqn21"}, {"KX_Eqn22", "KX_Eqn23"}, {"KX_Eqn24", "KX_Eqn25"}},
               Arg(*VOLFLOWTABE), FV_INREF, FV_IN);
  } else if (s.Is(FLOWVAR, "Mass-flow")) {
    const TableArg flows = Arg(*MASSFLOWTAB);
    if (s.Is(PERFVAR, "Head")) {
      if (isentropicHead)
        byFanLaws("KX_Eqn26", "KX_Eqn27", Arg(*HEADTAB), flows, FM_INREF, FM_IN, ISENHEADREF, ISENHEAD);
      else if (polytropicHead)
        byFanLaws("KX_Eqn28", "KX_Eqn29", Arg(*HEADTAB), flows, FM_INREF, FM_IN, POLYHEADREF, POLYHEAD);
    } else if (s.Is(PERFVAR, "Power")) {
      byFanLaws("KX_Eqn30", "KX_Eqn31", Arg(*POWERTAB), flows, FM_INREF, FM_IN, BPOWERREF, BPOWER);
    } else {
      pressures("KX_Eqn32", "KX_Eqn33", "KX_Eqn34", flows, FM_IN);
    }
    efficiency({{"KX_Eqn35", "KX_Eqn36"}, {"KX_Eqn37", "KX_Eqn38"}, {"KX_Eqn39", "KX_Eqn40"}, {"KX_Eqn41", "KX_Eqn42"}},
               Arg(*MASSFLOWTABE), FM_INREF, FM_IN);
  } else if (s.Is(FLOWVAR, "Vol-flow/N")) {
    // The flow per shaft speed is the same at both speeds.
    if (s.Is(PERFVAR, "Head-Coef"))
      byFanLaws("KX_Eqn43", "KX_Eqn44", Arg(*HEADCOEFTAB), Arg(*VOLFLOWNTAB), FV_N, FV_N, HEADCOEFREF, HEADCOEF);
    efficiency({{"KX_Eqn45", "KX_Eqn46"}, {"KX_Eqn47", "KX_Eqn48"}, {"KX_Eqn49", "KX_Eqn50"}, {"KX_Eqn51", "KX_Eqn52"}},
               Arg(*VOLFLOWNTABE), FV_N, FV_N);
  } else if (s.Is(FLOWVAR, "Flow-Coeff")) {
    // The flow coefficient is the same at both speeds.
    if (s.Is(PERFVAR, "Head-Coef"))
      byFanLaws("KX_Eqn53", "KX_Eqn54", Arg(*HEADCOEFTAB), Arg(*FLOWCOEFTAB), FLOWCOEF, FLOWCOEF, HEADCOEFREF,
                HEADCOEF);
    efficiency({{"KX_Eqn55", "KX_Eqn56"}, {"KX_Eqn57", "KX_Eqn58"}, {"KX_Eqn59", "KX_Eqn60"}, {"KX_Eqn61", "KX_Eqn62"}},
               Arg(*FLOWCOEFTABE), FLOWCOEF, FLOWCOEF);
  }
}
