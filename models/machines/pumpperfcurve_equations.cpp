// The equations of the pump performance curve: the flow variable (group 1),
// the head coefficient at the operating tip speed (group 2), the curve
// evaluations with their range limits and links (group 3) and the affinity
// laws between reference and operating shaft speed (group 4).
#include <string>
#include <vector>

#include "models/machines/pumpperfcurve.h"
#include "procedures/base_library_procedures.h"
#include "procedures/curve_procedures.h"

using namespace kx;

namespace {

const char* Label(int n) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> v;
    for (int i = 0; i <= 121; ++i) v.push_back("KX_Eqn" + std::to_string(i));
    return v;
  }();
  return labels.at(static_cast<std::size_t>(n)).c_str();
}

// A two-index table as a procedure argument, whatever its element class.
struct TableArg {
  KX_BASE_II* array;
  KX_REALVARIABLE& (*at)(KX_BASE_II&, int, int);
};
template <class A>
KX_REALVARIABLE& At(KX_BASE_II& table, int i, int j) {
  return static_cast<A&>(table)(i, j);
}
template <class A>
TableArg Arg(A& table) {
  return TableArg{&table, &At<A>};
}

// An array argument over (first, second), the first index fastest.
void GiveTable(KX_DynamicProcExtensions& a, const TableArg& t, const KX_SetValue& first, const KX_SetValue& second) {
  a.Argument();
  a.SetDimensionSize(first.SetSize());
  a.SetDimensionSize(second.SetSize());
  for (KX_IntegerSetIter j(second); j.Next();)
    for (KX_IntegerSetIter i(first); i.Next();) a.Element(t.at(*t.array, i.v(), j.v()));
}

// An array argument of one index over the curves.
template <class A>
void GiveVector(KX_DynamicProcExtensions& a, A& vector, const KX_SetValue& set) {
  a.Argument();
  a.SetDimensionSize(set.SetSize());
  for (KX_IntegerSetIter i(set); i.Next();) a.Element(vector(i.v()));
}

bool Is(const char* text, const char* literal) { return RQValue::CompareCI(text, literal) == 0; }

}  // namespace

void KX_PUMPPERFCURVE::Equations(EqnSink& s) {
  auto is = [&](KX_STRINGPARAMETER& option, const char* literal) { return Is(s.val(option), literal); };

  // Group 1: the flow variable the curves are given against.
  if (is(FLOWVAR, "Mass-Flow")) {
    s.Eq(1, "KX_Eqn1", FM_IN - *F_IN * MW_IN);  // mass flow from molar flow
  } else if (is(FLOWVAR, "Vol-Flow/N")) {
    s.Eq(1, "KX_Eqn2", *FV_IN - FV_N * ACTSHAFTSPEED);
  } else if (is(FLOWVAR, "Flow-Coef")) {
    // Flow coefficient: volume flow (per second) over tip speed and throat area.
    s.Eq(1, "KX_Eqn3", Ex(*FV_IN) / *UCF1 - FLOWCOEF * TIPSPEED * DISTHROATAREA);
    s.Eq(1, "KX_Eqn4", DISTHROATAREA - Ex(0.25) * (Ex(*PI) * DISTHROATDIAM * DISTHROATDIAM));
    s.Eq(1, "KX_Eqn5", Ex(5500) * DISTHROATDIAM - IMPDIAM * NS_BEP);
  }

  // Group 2: tip speed (m/s from rpm) and head from the head coefficient.
  if (is(PERFVAR, "Head-Coef")) {
    s.Eq(2, "KX_Eqn6", Ex(60) * TIPSPEED - ACTSHAFTSPEED * *PI * IMPDIAM);
    s.Eq(2, "KX_Eqn7", HEAD - Ex(0.001) * (HEADCOEF * Sqr(TIPSPEED)));
  }

  // Group 3: the curves.
  CurveEquations(s);

  // Group 4: affinity laws, flows linear in the speed ratio, head, power and
  // efficiency with the ratio raised to their exponents.
  if (is(EXTRAPOLATEAFFL, "Yes")) {
    const Ex ratio = Ex(ACTSHAFTSPEED) / REFSHAFTSPEED;
    if (is(FLOWVAR, "Vol-Flow"))
      s.Eq(4, "KX_Eqn114", FV_INREF - REFSHAFTSPEED * (Ex(*FV_IN) / ACTSHAFTSPEED));
    else if (is(FLOWVAR, "Mass-Flow"))
      s.Eq(4, "KX_Eqn115", FM_INREF - REFSHAFTSPEED * (FM_IN / ACTSHAFTSPEED));
    if (is(PERFVAR, "Head")) {
      s.Eq(4, "KX_Eqn116", HEAD - Pow(ratio, AFFEH) * HEADREF);
    } else if (is(PERFVAR, "Head-Coef")) {
      s.Eq(4, "KX_Eqn117", Ex(60) * TIPSPEEDREF - REFSHAFTSPEED * *PI * IMPDIAM);
      s.Eq(4, "KX_Eqn118", HEADREF - Ex(0.001) * (HEADCOEFREF * Sqr(TIPSPEEDREF)));
      s.Eq(4, "KX_Eqn119", HEAD - Pow(ratio, AFFEH) * HEADREF);
    } else if (is(PERFVAR, "Power")) {
      s.Eq(4, "KX_Eqn120", *BPOWER - Pow(ratio, AFFEP) * BPOWERREF);
    }
    if (is(EFFVAR, "Calculated")) s.Eq(4, "KX_Eqn121", EFF - Pow(ratio, AFFEE) * EFFREF);
  }
}

// Group 3. Each performance curve is one call of the pump-curve procedure
// from the unbounded flow to the unbounded result; pressure driven, the flow
// is then held within its range and the result taken as it is, otherwise the
// result is held within its range and the flow taken as it is. Each
// efficiency curve is a call from the (bounded) flow and a limit of its
// result.
void KX_PUMPPERFCURVE::CurveEquations(EqnSink& s) {
  auto is = [&](KX_STRINGPARAMETER& option, const char* literal) { return Is(s.val(option), literal); };
  const bool pressureDriven = s.val(PDRIVEN);

  auto curve = [&](int n, int id, bool efficiency, KX_VarParam& speed, const TableArg& values, const TableArg& flows,
                   KX_VarParam& flow, KX_VarParam& result) {
    Procedure<KXProc_PPUMPCURVE>(s, {3, id, Label(n), 0, KXProc_PPUMPCURVE::kModeValue},
                                 [&](KX_DynamicProcExtensions& a) {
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
  auto limit = [&](int n, int id, KX_VarParam& value, KX_VarParam& lower, KX_VarParam& upper, KX_VarParam& out) {
    Procedure<KXProc_PLIMIT>(s, {3, id, Label(n), 0, KXProc_PLIMIT::kModeValue}, [&](KX_DynamicProcExtensions& a) {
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
  // The statements n (curve), n + 1 and n + 2 (flow limit, performance link)
  // or n + 3 and n + 4 (performance limit, flow link).
  auto performance = [&](int n, int curveId, int flowLimitId, int resultLimitId, KX_VarParam& speed,
                         const TableArg& values, const Flow& f, KX_VarParam& flowVariable, KX_VarParam& unbounded,
                         KX_VarParam& lower, KX_VarParam& upper, KX_VarParam& variable) {
    curve(n, curveId, false, speed, values, f.table, f.unbounded, unbounded);
    if (pressureDriven) {
      limit(n + 1, flowLimitId, f.unbounded, f.lower, f.upper, flowVariable);
      s.Eq(3, Label(n + 2), Ex(variable) - Ex(unbounded));
    } else {
      limit(n + 3, resultLimitId, unbounded, lower, upper, variable);
      s.Eq(3, Label(n + 4), Ex(flowVariable) - Ex(f.unbounded));
    }
  };
  auto efficiency = [&](int n, int curveId, int limitId, KX_VarParam& speed, const Flow& f, KX_VarParam& flow,
                        KX_VarParam& variable) {
    curve(n, curveId, true, speed, Arg(*EFFTAB), f.efficiencyTable, flow, EFFU);
    limit(n + 1, limitId, EFFU, EFFMIN, EFFMAX, variable);
  };

  const bool reference = is(EXTRAPOLATEAFFL, "Yes");
  const bool operating = !reference && is(EXTRAPOLATEAFFL, "No");
  KX_VarParam& act = ACTSHAFTSPEED;
  KX_VarParam& ref = REFSHAFTSPEED;

  if (is(FLOWVAR, "Vol-flow")) {
    const Flow f{FV_INU, FVMIN, FVMAX, Arg(*VOLFLOWTAB), Arg(*VOLFLOWTABE)};
    KX_VarParam& flow = *FV_IN;
    if (is(PERFVAR, "Head")) {
      if (reference)
        performance(8, 145496496, 145495728, 145496240, ref, Arg(*HEADTAB), f, FV_INREF, HEADU, HEADMIN, HEADMAX,
                    HEADREF);
      else if (operating)
        performance(13, 145496432, 145495216, 145497200, act, Arg(*HEADTAB), f, flow, HEADU, HEADMIN, HEADMAX, HEAD);
    } else if (is(PERFVAR, "Power")) {
      if (reference)
        performance(18, 145497072, 145497776, 145496560, ref, Arg(*POWERTAB), f, FV_INREF, BPOWERU, BPOWERMIN,
                    BPOWERMAX, BPOWERREF);
      else if (operating)
        performance(23, 145496624, 145496816, 145497520, act, Arg(*POWERTAB), f, flow, BPOWERU, BPOWERMIN, BPOWERMAX,
                    *BPOWER);
    } else if (is(PERFVAR, "Dis-Pressure")) {
      performance(28, 145498096, 145497968, 145497648, act, Arg(*PRESTAB), f, flow, PU, PRESSMIN, PRESSMAX, *P);
    } else if (is(PERFVAR, "Pres-Ratio")) {
      performance(33, 145500208, 145499184, 145499568, act, Arg(*PRESRATIOTAB), f, flow, PRATIOU, PRATIOMIN, PRATIOMAX,
                  *PRATIO);
    } else if (is(PERFVAR, "Pres-Change")) {
      performance(38, 145500336, 145500272, 145499056, act, Arg(*PRESDIFFTAB), f, flow, PDIFFU, PDIFFMIN, PDIFFMAX,
                  *PDIFF);
    }
    if (is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency(43, 145499824, 145499504, ref, f, FV_INREF, EFFREF);
      else if (operating)
        efficiency(45, 145500016, 145500144, act, f, flow, EFF);
    }
  } else if (is(FLOWVAR, "Mass-flow")) {
    const Flow f{FM_INU, FMMIN, FMMAX, Arg(*MASSFLOWTAB), Arg(*MASSFLOWTABE)};
    if (is(PERFVAR, "Head")) {
      if (reference)
        performance(47, 145502000, 145502256, 145501168, ref, Arg(*HEADTAB), f, FM_INREF, HEADU, HEADMIN, HEADMAX,
                    HEADREF);
      else if (operating)
        performance(52, 145501552, 145502448, 145502512, act, Arg(*HEADTAB), f, FM_IN, HEADU, HEADMIN, HEADMAX, HEAD);
    } else if (is(PERFVAR, "Power")) {
      if (reference)
        performance(57, 145501424, 145502576, 145500720, ref, Arg(*POWERTAB), f, FM_INREF, BPOWERU, BPOWERMIN,
                    BPOWERMAX, BPOWERREF);
      else if (operating)
        performance(62, 145503280, 145504112, 145503792, act, Arg(*POWERTAB), f, FM_IN, BPOWERU, BPOWERMIN, BPOWERMAX,
                    *BPOWER);
    } else if (is(PERFVAR, "Dis-Pressure")) {
      performance(67, 145503344, 145504496, 145504624, act, Arg(*PRESTAB), f, FM_IN, PU, PRESSMIN, PRESSMAX, *P);
    } else if (is(PERFVAR, "Pres-Ratio")) {
      performance(72, 145502960, 145503088, 145503664, act, Arg(*PRESRATIOTAB), f, FM_IN, PRATIOU, PRATIOMIN, PRATIOMAX,
                  *PRATIO);
    } else if (is(PERFVAR, "Pres-Change")) {
      performance(77, 145505840, 145506480, 145505904, act, Arg(*PRESDIFFTAB), f, FM_IN, PDIFFU, PDIFFMIN, PDIFFMAX,
                  *PDIFF);
    }
    if (is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency(82, 145505392, 145505264, ref, f, FM_INREF, EFFREF);
      else if (operating)
        efficiency(84, 145506416, 145506736, act, f, FM_IN, EFF);
    }
  } else if (is(FLOWVAR, "Vol-flow/N")) {
    // The flow per shaft speed is the same at both speeds.
    const Flow f{FV_NU, FV_NMIN, FV_NMAX, Arg(*VOLFLOWNTAB), Arg(*VOLFLOWNTABE)};
    if (is(PERFVAR, "Head-Coef")) {
      if (reference)
        performance(86, 145505200, 145506160, 145504880, ref, Arg(*HEADCOEFTAB), f, FV_N, HEADCOEFU, HEADCOEFMIN,
                    HEADCOEFMAX, HEADCOEFREF);
      else if (operating)
        performance(91, 145507056, 145507888, 145507632, act, Arg(*HEADCOEFTAB), f, FV_N, HEADCOEFU, HEADCOEFMIN,
                    HEADCOEFMAX, HEADCOEF);
    }
    if (is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency(96, 145506992, 145508784, ref, f, FV_N, EFFREF);
      else if (operating)
        efficiency(98, 145507120, 145507312, act, f, FV_N, EFF);
    }
  } else if (is(FLOWVAR, "Flow-Coef")) {
    // The flow coefficient is the same at both speeds.
    const Flow f{FLOWCOEFU, FLOWCOEFMIN, FLOWCOEFMAX, Arg(*FLOWCOEFTAB), Arg(*FLOWCOEFTABE)};
    if (is(PERFVAR, "Head-Coef")) {
      if (reference)
        performance(100, 145508592, 145508528, 145508720, ref, Arg(*HEADCOEFTAB), f, FLOWCOEF, HEADCOEFU, HEADCOEFMIN,
                    HEADCOEFMAX, HEADCOEFREF);
      else if (operating)
        performance(105, 145509488, 145509552, 145510384, act, Arg(*HEADCOEFTAB), f, FLOWCOEF, HEADCOEFU, HEADCOEFMIN,
                    HEADCOEFMAX, HEADCOEF);
    }
    if (is(EFFVAR, "Calculated")) {
      if (reference)
        efficiency(110, 145510512, 145510640, ref, f, FLOWCOEF, EFFREF);
      else if (operating)
        efficiency(112, 145510704, 145510128, act, f, FLOWCOEF, EFF);
    }
  }
}
