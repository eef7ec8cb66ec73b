// The equations of the pump performance curve: the flow variable (group 1),
// the head coefficient at the operating tip speed (group 2), the curve
// evaluations with their range limits and links (group 3) and the affinity
// laws between reference and operating shaft speed (group 4).
#include "models/machines/curve_tables.h"
#include "models/machines/pumpperfcurve.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/curve_procedures.h"

using namespace kx;
using namespace kx::curves;

namespace {

// The labels of one performance curve's statements: the curve; pressure
// driven, the limit of its flow and the link of its result; otherwise the
// limit of its result and the link of its flow.
struct PerformanceLabels {
  const char* curve;
  const char* flowLimit;
  const char* resultLink;
  const char* resultLimit;
  const char* flowLink;
};
// The labels of one efficiency curve's statements: the curve and its limit.
struct PumpEfficiencyLabels {
  const char* curve;
  const char* limit;
};

}  // namespace

void KX_PUMPPERFCURVE::Equations(EqnSink& s) {
  // Group 1: the flow variable the curves are given against.
  if (s.Is(FLOWVAR, "Mass-Flow")) {
    s.Eq(1, "KX_Eqn1", FM_IN - *F_IN * MW_IN);  // mass flow from molar flow
  } else if (s.Is(FLOWVAR, "Vol-Flow/N")) {
    s.Eq(1, "KX_Eqn2", *FV_IN - FV_N * ACTSHAFTSPEED);
  } else if (s.Is(FLOWVAR, "Flow-Coef")) {
    // Flow coefficient: volume flow (per second) over tip speed and throat area.
    s.Eq(1, "KX_Eqn3", Ex(*FV_IN) / *UCF1 - FLOWCOEF * TIPSPEED * DISTHROATAREA);
    s.Eq(1, "KX_Eqn4", DISTHROATAREA - Ex(0.25) * (Ex(*PI) * DISTHROATDIAM * DISTHROATDIAM));
    s.Eq(1, "KX_Eqn5", Ex(5500) * DISTHROATDIAM - IMPDIAM * NS_BEP);
  }

  // Group 2: tip speed (m/s from rpm) and head from the head coefficient.
  if (s.Is(PERFVAR, "Head-Coef")) {
    s.Eq(2, "KX_Eqn6", Ex(60) * TIPSPEED - ACTSHAFTSPEED * *PI * IMPDIAM);
    s.Eq(2, "KX_Eqn7", HEAD - Ex(0.001) * (HEADCOEF * Sqr(TIPSPEED)));
  }

  // Group 3: the curves.
  CurveEquations(s);

  // Group 4: affinity laws, flows linear in the speed ratio, head, power and
  // efficiency with the ratio raised to their exponents.
  if (s.Is(EXTRAPOLATEAFFL, "Yes")) {
    const Ex ratio = Ex(ACTSHAFTSPEED) / REFSHAFTSPEED;
    if (s.Is(FLOWVAR, "Vol-Flow"))
      s.Eq(4, "KX_Eqn114", FV_INREF - REFSHAFTSPEED * (Ex(*FV_IN) / ACTSHAFTSPEED));
    else if (s.Is(FLOWVAR, "Mass-Flow"))
      s.Eq(4, "KX_Eqn115", FM_INREF - REFSHAFTSPEED * (FM_IN / ACTSHAFTSPEED));
    if (s.Is(PERFVAR, "Head")) {
      s.Eq(4, "KX_Eqn116", HEAD - Pow(ratio, AFFEH) * HEADREF);
    } else if (s.Is(PERFVAR, "Head-Coef")) {
      s.Eq(4, "KX_Eqn117", Ex(60) * TIPSPEEDREF - REFSHAFTSPEED * *PI * IMPDIAM);
      s.Eq(4, "KX_Eqn118", HEADREF - Ex(0.001) * (HEADCOEFREF * Sqr(TIPSPEEDREF)));
      s.Eq(4, "KX_Eqn119", HEAD - Pow(ratio, AFFEH) * HEADREF);
    } else if (s.Is(PERFVAR, "Power")) {
      s.Eq(4, "KX_Eqn120", *BPOWER - Pow(ratio, AFFEP) * BPOWERREF);
    }
    if (s.Is(EFFVAR, "Calculated")) s.Eq(4, "KX_Eqn121", EFF - Pow(ratio, AFFEE) * EFFREF);
  }
}

// Group 3. Each performance curve is one call of the pump-curve procedure
// from the unbounded flow to the unbounded result; pressure driven, the flow
// is then held within its range and the result taken as it is, otherwise the
// result is held within its range and the flow taken as it is. Each
// efficiency curve is a call from the (bounded) flow and a limit of its
// result.
void KX_PUMPPERFCURVE::CurveEquations(EqnSink& s) {
  const bool pressureDriven = s.val(PDRIVEN);

  auto curve = [&](const char* label, bool efficiency, KX_VarParam& speed, const TableArg& values,
                   const TableArg& flows, KX_VarParam& flow, KX_VarParam& result) {
    Procedure<KXProc_PPUMPCURVE>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      const KX_IntSetValue curves(1, s.val(NCT));
      const KX_IntSetValue points(1, s.val(efficiency ? NPTE : NPT));
      const KX_IntSetValue polynomials(1, s.val(NCP));
      const KX_IntSetValue positions("1\":4\"");
      a.Argument(CURVEFORMAT);
      a.Argument(NCURVE);
      a.Argument(efficiency ? NPOINTE : NPOINT);
      GiveVector(a, efficiency ? *NPOINTSE : *NPOINTS, s.val(NCURVES));
      a.Argument(speed);
      GiveVector(a, *CSPEED, s.val(NCURVES));
      GiveTable(a, values, curves, points);
      GiveTable(a, flows, curves, points);
      GiveTable(a, efficiency ? Arg(*COEFE) : Arg(*COEFP), polynomials, positions);
      a.Argument(flow);
      a.Argument(INTERPOLATIONMETH);
      a.Argument(result);
    });
  };
  auto limit = [&](const char* label, KX_VarParam& value, KX_VarParam& lower, KX_VarParam& upper, KX_VarParam& out) {
    Procedure<KXProc_PLIMIT>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(value);
      a.Argument(lower);
      a.Argument(upper);
      a.Argument(out);
    });
  };

  // The flow quantity of a section: the curve's unbounded flow, its range and
  // the flow tables of the performance and efficiency curves.
  struct Flow {
    KX_VarParam& unbounded;
    KX_VarParam& lower;
    KX_VarParam& upper;
    TableArg table;
    TableArg efficiencyTable;
  };
  auto performance = [&](const PerformanceLabels& l, KX_VarParam& speed, const TableArg& values, const Flow& f,
                         KX_VarParam& flowVariable, KX_VarParam& unbounded, KX_VarParam& lower, KX_VarParam& upper,
                         KX_VarParam& variable) {
    curve(l.curve, false, speed, values, f.table, f.unbounded, unbounded);
    if (pressureDriven) {
      limit(l.flowLimit, f.unbounded, f.lower, f.upper, flowVariable);
      s.Eq(3, l.resultLink, Ex(variable) - Ex(unbounded));
    } else {
      limit(l.resultLimit, unbounded, lower, upper, variable);
      s.Eq(3, l.flowLink, Ex(flowVariable) - Ex(f.unbounded));
    }
  };
  auto efficiency = [&](const PumpEfficiencyLabels& l, KX_VarParam& speed, const Flow& f, KX_VarParam& flow,
                        KX_VarParam& variable) {
    curve(l.curve, true, speed, Arg(*EFFTAB), f.efficiencyTable, flow, EFFU);
    limit(l.limit, EFFU, EFFMIN, EFFMAX, variable);
  };

  const bool reference = s.Is(EXTRAPOLATEAFFL, "Yes");
  const bool operating = !reference && s.Is(EXTRAPOLATEAFFL, "No");
  KX_VarParam& act = ACTSHAFTSPEED;
  KX_VarParam& ref = REFSHAFTSPEED;

  if (s.Is(FLOWVAR, "Vol-flow")) {
    const Flow f{FV_INU, FVMIN, FVMAX, Arg(*VOLFLOWTAB), Arg(*VOLFLOWTABE)};
    KX_VarParam& flow = *FV_IN;
    if (s.Is(PERFVAR, "Head")) {
      if (reference)
        performance({"KX_Eqn8", "KX_Eqn9", "KX_Eqn10", "KX_Eqn11", "KX_Eqn12"}, ref, Arg(*HEADTAB), f, FV_INREF, HEADU,
                    HEADMIN, HEADMAX, HEADREF);
      else if (operating)
        performance({"KX_Eqn13", "KX_Eqn14", "KX_Eqn15", "KX_Eqn16", "KX_Eqn17"}, act, Arg(*HEADTAB), f, flow, HEADU,
                    HEADMIN, HEADMAX, HEAD);
    } else if (s.Is(PERFVAR, "Power")) {
      if (reference)
        performance({"KX_Eqn18", "KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn22"}, ref, Arg(*POWERTAB), f, FV_INREF,
                    BPOWERU, BPOWERMIN, BPOWERMAX, BPOWERREF);
      else if (operating)
        performance({"KX_Eqn23", "KX_Eqn24", "KX_Eqn25", "KX_Eqn26", "KX_Eqn27"}, act, Arg(*POWERTAB), f, flow, BPOWERU,
                    BPOWERMIN, BPOWERMAX, *BPOWER);
    } else if (s.Is(PERFVAR, "Dis-Pressure")) {
      performance({"KX_Eqn28", "KX_Eqn29", "KX_Eqn30", "KX_Eqn31", "KX_Eqn32"}, act, Arg(*PRESTAB), f, flow, PU,
                  PRESSMIN, PRESSMAX, *P);
    } else if (s.Is(PERFVAR, "Pres-Ratio")) {
      performance({"KX_Eqn33", "KX_Eqn34", "KX_Eqn35", "KX_Eqn36", "KX_Eqn37"}, act, Arg(*PRESRATIOTAB), f, flow,
                  PRATIOU, PRATIOMIN, PRATIOMAX, *PRATIO);
    } else if (s.Is(PERFVAR, "Pres-Change")) {
      performance({"KX_Eqn38", "KX_Eqn39", "KX_Eqn40", "KX_Eqn41", "KX_Eqn42"}, act, Arg(*PRESDIFFTAB), f, flow, PDIFFU,
                  PDIFFMIN, PDIFFMAX, *PDIFF);
    }
    if (s.Is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency({"KX_Eqn43", "KX_Eqn44"}, ref, f, FV_INREF, EFFREF);
      else if (operating)
        efficiency({"KX_Eqn45", "KX_Eqn46"}, act, f, flow, EFF);
    }
  } else if (s.Is(FLOWVAR, "Mass-flow")) {
    const Flow f{FM_INU, FMMIN, FMMAX, Arg(*MASSFLOWTAB), Arg(*MASSFLOWTABE)};
    if (s.Is(PERFVAR, "Head")) {
      if (reference)
        performance({"KX_Eqn47", "KX_Eqn48", "KX_Eqn49", "KX_Eqn50", "KX_Eqn51"}, ref, Arg(*HEADTAB), f, FM_INREF,
                    HEADU, HEADMIN, HEADMAX, HEADREF);
      else if (operating)
        performance({"KX_Eqn52", "KX_Eqn53", "KX_Eqn54", "KX_Eqn55", "KX_Eqn56"}, act, Arg(*HEADTAB), f, FM_IN, HEADU,
                    HEADMIN, HEADMAX, HEAD);
    } else if (s.Is(PERFVAR, "Power")) {
      if (reference)
        performance({"KX_Eqn57", "KX_Eqn58", "KX_Eqn59", "KX_Eqn60", "KX_Eqn61"}, ref, Arg(*POWERTAB), f, FM_INREF,
                    BPOWERU, BPOWERMIN, BPOWERMAX, BPOWERREF);
      else if (operating)
        performance({"KX_Eqn62", "KX_Eqn63", "KX_Eqn64", "KX_Eqn65", "KX_Eqn66"}, act, Arg(*POWERTAB), f, FM_IN,
                    BPOWERU, BPOWERMIN, BPOWERMAX, *BPOWER);
    } else if (s.Is(PERFVAR, "Dis-Pressure")) {
      performance({"KX_Eqn67", "KX_Eqn68", "KX_Eqn69", "KX_Eqn70", "KX_Eqn71"}, act, Arg(*PRESTAB), f, FM_IN, PU,
                  PRESSMIN, PRESSMAX, *P);
    } else if (s.Is(PERFVAR, "Pres-Ratio")) {
      performance({"KX_Eqn72", "KX_Eqn73", "KX_Eqn74", "KX_Eqn75", "KX_Eqn76"}, act, Arg(*PRESRATIOTAB), f, FM_IN,
                  PRATIOU, PRATIOMIN, PRATIOMAX, *PRATIO);
    } else if (s.Is(PERFVAR, "Pres-Change")) {
      performance({"KX_Eqn77", "KX_Eqn78", "KX_Eqn79", "KX_Eqn80", "KX_Eqn81"}, act, Arg(*PRESDIFFTAB), f, FM_IN,
                  PDIFFU, PDIFFMIN, PDIFFMAX, *PDIFF);
    }
    if (s.Is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency({"KX_Eqn82", "KX_Eqn83"}, ref, f, FM_INREF, EFFREF);
      else if (operating)
        efficiency({"KX_Eqn84", "KX_Eqn85"}, act, f, FM_IN, EFF);
    }
  } else if (s.Is(FLOWVAR, "Vol-flow/N")) {
    // The flow per shaft speed is the same at both speeds.
    const Flow f{FV_NU, FV_NMIN, FV_NMAX, Arg(*VOLFLOWNTAB), Arg(*VOLFLOWNTABE)};
    if (s.Is(PERFVAR, "Head-Coef")) {
      if (reference)
        performance({"KX_Eqn86", "KX_Eqn87", "KX_Eqn88", "KX_Eqn89", "KX_Eqn90"}, ref, Arg(*HEADCOEFTAB), f, FV_N,
                    HEADCOEFU, HEADCOEFMIN, HEADCOEFMAX, HEADCOEFREF);
      else if (operating)
        performance({"KX_Eqn91", "KX_Eqn92", "KX_Eqn93", "KX_Eqn94", "KX_Eqn95"}, act, Arg(*HEADCOEFTAB), f, FV_N,
                    HEADCOEFU, HEADCOEFMIN, HEADCOEFMAX, HEADCOEF);
    }
    if (s.Is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency({"KX_Eqn96", "KX_Eqn97"}, ref, f, FV_N, EFFREF);
      else if (operating)
        efficiency({"KX_Eqn98", "KX_Eqn99"}, act, f, FV_N, EFF);
    }
  } else if (s.Is(FLOWVAR, "Flow-Coef")) {
    // The flow coefficient is the same at both speeds.
    const Flow f{FLOWCOEFU, FLOWCOEFMIN, FLOWCOEFMAX, Arg(*FLOWCOEFTAB), Arg(*FLOWCOEFTABE)};
    if (s.Is(PERFVAR, "Head-Coef")) {
      if (reference)
        performance({"KX_Eqn100", "KX_Eqn101", "KX_Eqn102", "KX_Eqn103", "KX_Eqn104"}, ref, Arg(*HEADCOEFTAB), f,
                    FLOWCOEF, HEADCOEFU, HEADCOEFMIN, HEADCOEFMAX, HEADCOEFREF);
      else if (operating)
        performance({"KX_Eqn105", "KX_Eqn106", "KX_Eqn107", "KX_Eqn108", "KX_Eqn109"}, act, Arg(*HEADCOEFTAB), f,
                    FLOWCOEF, HEADCOEFU, HEADCOEFMIN, HEADCOEFMAX, HEADCOEF);
    }
    if (s.Is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency({"KX_Eqn110", "KX_Eqn111"}, ref, f, FLOWCOEF, EFFREF);
      else if (operating)
        efficiency({"KX_Eqn112", "KX_Eqn113"}, act, f, FLOWCOEF, EFF);
    }
  }
}
