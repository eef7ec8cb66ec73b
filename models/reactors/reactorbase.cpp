#include "models/reactors/reactorbase.h"

#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/utility_procedures.h"
#include "procedures/vessel_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_REACTORBASE, Model, "REACTORBASE")

// Statements 1 to 15: the defaults of the linked globals (the mixer's run
// before, one level down).
void KX_REACTORBASE::Assignments(Assigner& a) {
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(16, TIMESCALER, static_cast<double>((*GLOBALTIMESCALER).v()));
  a(17, MJ_TO_GJ, 0.001);
  a(18, VSTYPE, "Vertical");
  a(19, HTYPE, "Elliptical");
  a(20, HEATOPT, "Constant duty");
  a(21, LMTDSPEC, "Countercurrent");
  a(22, UOM, 1);
  a(23, DEL_VL.VALUE(), -0.001);
  a(24, DEL_VU.VALUE(), -0.001);
  // Every composition starts even over the components (1/n, from the set's
  // size as it is now; an empty set assigns nothing).
  auto even = [&](int statement, KX_ARRAY_S<KX_MOLEFRACTION>& z) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (*z)(c.v()), 1.0 / SetSize(components));
  };
  int statement = 25;
  for (auto* z : {&ZTANK, &X, &X1, &X2, &Y, &YIN, &XIN, &X1IN, &X2IN, &ZDELAY}) even(statement++, *z);
  for (KX_StringSetIter s(static_cast<const KX_SetValue&>((*STRAVAIL).v())); s.Next();) a(35, (*AV)(s.v()), 1.0);
  even(36, Z_OUT);
  a(37, AV_OUT, 1.0);
  a(38, FL_OVERFLOW, 0.0);
  a(39, FV_OVERFLOW, 0.0);
  a(40, QHT.LOWER(), -1e10);
  a(41, QHT.UPPER(), 1e10);
  statement = 42;
  for (KX_REALVARIABLE* fixed :
       std::initializer_list<KX_REALVARIABLE*>{&T_MED, &UA, &TMED_IN, &HEATCP, &FL_MED, &MASS_MED, &LAMBDA_HEAT})
    a(statement++, fixed->SPEC(), KX_FIXED);

  // Pressure and pressure-drop specifications by reactor type.
  if (Is(RTYPE, "Instantaneous")) {
    a(49, P.SPEC(), KX_FIXED);
  } else if (Is(RTYPE, "CSTR")) {
    if (Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) a(50, P.SPEC(), KX_FIXED);
    if (PDRIVEN.v()) a(51, P_DROPR.SPEC(), KX_FIXED);
  } else if (Is(RTYPE, "PFR")) {
    a(52, P_DROPR.SPEC(), KX_FIXED);
  }

  // A constant duty is the heat streams' when they give it, else the
  // specified duty QR.
  if (Is(HEATOPT, "Constant duty")) {
    if (inlet::HeatStreamsGiveDuty((*IN_HS).ConnectionSet().v(), OUT_HS.IsConnected.v()))
      a(53, QR.SPEC(), KX_FREE);
    else
      a(54, QR.SPEC(), KX_FIXED);
  } else if (Is(HEATOPT, "Dynamic")) {
    a(55, TMED_OUT.SPEC(), KX_INITIAL);
  }
}

namespace {
const char* const kVapourLiquid[] = {"Vapor-Liquid", "Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"};
}  // namespace

void KX_REACTORBASE::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const OptionText rtype = s.Option(RTYPE);
  const OptionText phases = s.Option(VALIDPHASES);
  const bool vapourLiquid = Is(phases, {kVapourLiquid[0], kVapourLiquid[1], kVapourLiquid[2]});
  const bool liquids = Is(phases, {"Liquid-Only", "Liquid-FreeWater"});
  const bool cstr = Is(rtype, "CSTR"), pfr = Is(rtype, "PFR"), instantaneous = Is(rtype, "Instantaneous");
  // Rates per model time unit to rates per hour, and model time to hours.
  auto perHour = [&] { return Ex(3600) / TIMESCALER; };
  auto hours = [&] { return Time() * (0.0002777777777777778 * TIMESCALER); };
  auto sumOver = [&](auto term) { return Sum<KX_StringSetIter>(components, term); };

  // ---- statement 1: holdups (stirred tank) or the residence-time delay
  // (plug flow)
  if (cstr) {
    s.Eq(1, "KX_Eqn10", -1.0 + sumOver([&](KX_StringSetIter& c) { return Ex((*ZTANK)(c.v())); }));
    // Component holdups: accumulation + what leaves at the tank composition
    // - what the feeds bring.
    for (KX_StringSetIter c(components); c.Next();) {
      Ex accumulation = (*MC)(c.v()).DERIVATIVE() * perHour();
      KX_VarParam& z = (*ZTANK)(c.v());
      Ex fed = FIN * (*ZIN)(c.v());
      if (Is(phases, "Vapor-Only"))
        s.Eq(1, "KX_Eqn11", accumulation + (FV_OVERFLOW * z + (FOUT * z - fed)));
      else if (Is(phases, "Liquid-Only"))
        s.Eq(1, "KX_Eqn12", accumulation + (FL_OVERFLOW * z + (FOUT * z - fed)));
      else if (Is(phases, "Liquid-FreeWater"))
        s.Eq(1, "KX_Eqn13", accumulation + (FL_OVERFLOW * z + (FOUT * z - fed)));
      else if (vapourLiquid)
        s.Eq(1, "KX_Eqn14", accumulation + (((FV_OUT + FL_OUT) + (FV_OVERFLOW + FL_OVERFLOW)) * z - fed));
    }
    for (KX_StringSetIter c(components); c.Next();) s.Eq(1, "KX_Eqn15", (*MC)(c.v()) - M * (*ZTANK)(c.v()));
    // Phase holdups from densities and volumes, and from the phase fractions.
    if (Is(phases, "Vapor-Only")) {
      s.Eq(1, "KX_Eqn16", M - RHOV * V);
    } else if (Is(phases, "Liquid-Only")) {
      s.Eq(1, "KX_Eqn17", M - RHOL * VL);
    } else if (Is(phases, "Liquid-FreeWater")) {
      s.Eq(1, "KX_Eqn18", ML1 - RHOL1 * VL1);
      s.Eq(1, "KX_Eqn19", ML2 - RHOL2 * VL2);
      s.Eq(1, "KX_Eqn20", ML1 - LF1 * M);
      s.Eq(1, "KX_Eqn21", ML2 - LF2 * M);
      s.Eq(1, "KX_Eqn22", VL - (VL1 + VL2));
    } else if (Is(phases, "Vapor-Liquid")) {
      s.Eq(1, "KX_Eqn23", ML - RHOL * VL);
      s.Eq(1, "KX_Eqn24", MV - RHOV * VV);
      s.Eq(1, "KX_Eqn25", V - (VL + VV));
      s.Eq(1, "KX_Eqn26", ML - LF * M);
      s.Eq(1, "KX_Eqn27", MV - VF * M);
    } else if (vapourLiquid) {
      s.Eq(1, "KX_Eqn28", ML - RHOL * VL);
      s.Eq(1, "KX_Eqn29", MV - RHOV * VV);
      s.Eq(1, "KX_Eqn30", V - (VL + VV));
      s.Eq(1, "KX_Eqn31", ML1 - RHOL1 * VL1);
      s.Eq(1, "KX_Eqn32", ML2 - RHOL2 * VL2);
      s.Eq(1, "KX_Eqn33", ML1 - LF1 * M);
      s.Eq(1, "KX_Eqn34", ML2 - LF2 * M);
      s.Eq(1, "KX_Eqn35", MV - VF * M);
      s.Eq(1, "KX_Eqn36", ML - LF * M);
    }
  } else if (pfr) {
    // Cylinder volume.
    s.Eq(1, "KX_Eqn37", Ex(4) * V - (*PI * DIAM) * (DIAM * L));
    Procedure<KXProc_PSOLMODE>(s, CallSite("KX_Eqn38"), [&](KX_DynamicProcExtensions& a) { a.Argument(SOLMODE); });
    // VCUM integrates the volumetric flow, except at a steady-state solve
    // (SOLMODE 1), when it decays.
    s.If(
        1, "KX_If22", Lt(Abs(-1.0 + Ex(SOLMODE)), 0.00001), [&] { s.Eq(1, "KX_Eqn39", Ex(VCUM.DERIVATIVE()) + VCUM); },
        [&] { s.Eq(1, "KX_Eqn40", VCUM.DERIVATIVE() * perHour() - FVOL); });
    s.Eq(1, "KX_Eqn41", VCUM_OLD - Delay(VCUM, TAU * perHour()));
    s.Eq(1, "KX_Eqn42", FVOL0 - Delay(FVOL, Time()));
    // The volume passed in one residence time; before a full residence time
    // has elapsed, that plus the inlet flow over the time remaining.
    s.If(
        1, "KX_If23", Gt(hours(), TAU), [&] { s.Eq(1, "KX_Eqn43", V + (VCUM_OLD - VCUM)); },
        [&] {
          s.If(
              1, "KX_If24", Gt(FVOL0, *EPS),
              [&] { s.Eq(1, "KX_Eqn44", V - ((VCUM - VCUM_OLD) + FVOL0 * (TAU - hours()))); },
              [&] { s.Eq(1, "KX_Eqn45", TAU - V / *EPS); });
        });
    s.Eq(1, "KX_Eqn46", TDELAY - Delay(TIN, TAU * perHour()));
    for (KX_StringSetIter c(components); c.Next();)
      s.Eq(1, "KX_Eqn47", (*ZDELAY)(c.v()) - Delay((*ZIN)(c.v()), TAU * perHour()));
    s.Eq(1, "KX_Eqn48", HDELAY - Delay(HIN, TAU * perHour()));
    // Inlet volumetric flow from the inlet density (mixing rule of the
    // phases' molar volumes).
    if (Is(phases, "Vapor-Only")) {
      s.Eq(1, "KX_Eqn49", FIN - FVOL * RHOVIN);
    } else if (Is(phases, "Liquid-Only")) {
      s.Eq(1, "KX_Eqn50", FIN - FVOL * RHOLIN);
    } else if (Is(phases, "Liquid-FreeWater")) {
      s.Eq(1, "KX_Eqn51", 1.0 - RHOIN * (LF1IN / RHOL1IN + LF2IN / RHOL2IN));
      s.Eq(1, "KX_Eqn52", FIN - FVOL * RHOIN);
    } else if (Is(phases, "Vapor-Liquid")) {
      s.Eq(1, "KX_Eqn53", 1.0 - RHOIN * (LFIN / RHOLIN + VFIN / RHOVIN));
      s.Eq(1, "KX_Eqn54", FIN - FVOL * RHOIN);
    } else if (vapourLiquid) {
      s.Eq(1, "KX_Eqn55", 1.0 - RHOIN * ((LF1IN / RHOL1IN + LF2IN / RHOL2IN) + VFIN / RHOVIN));
      s.Eq(1, "KX_Eqn56", FIN - FVOL * RHOIN);
    }
  }

  // ---- statement 2: outlet fraction and outlet flows
  // The draw characteristic of a phase: by pressure (vapour) or by liquid
  // volume between the heel and the total volume.
  auto byPressure = [&](const char* label, KX_VarParam& fraction, KX_VarParam& overflow) {
    Procedure<KXProc_PCHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(P);
      a.Argument(*F_MAX);
      a.Argument(*P_MIN);
      a.Argument(*P_MAX);
      a.Argument(*DEL_PL);
      a.Argument(*DEL_PU);
      a.Argument(0);
      a.Argument(fraction);
      a.Argument(overflow);
    });
  };
  auto byVolume = [&](const char* label, KX_VarParam& total, KX_VarParam& fraction, KX_VarParam& overflow) {
    Procedure<KXProc_PCHAIRX>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(1.0);
      a.Argument(VL);
      a.Argument(*F_MAX);
      a.Argument(*V_HEEL);
      a.Argument(total);
      a.Argument(DEL_VL);
      a.Argument(DEL_VU);
      a.Argument(1);
      a.Argument(fraction);
      a.Argument(overflow);
    });
  };
  if (instantaneous || pfr) {
    s.Eq(2, "KX_Eqn57", AV_OUT - inlet::LargestFeedFraction(s, IN_F));
  } else if (cstr) {
    if (Is(phases, "Vapor-Only")) {
      byPressure("KX_Eqn58", AV_OUT, FV_OVERFLOW);
      s.Eq(2, "KX_Eqn59", AV_OUT - (*AV)("VAPOR"));
    } else if (liquids) {
      byVolume("KX_Eqn60", V, AV_OUT, FL_OVERFLOW);
      s.Eq(2, "KX_Eqn61", AV_OUT - (*AV)("LIQUID"));
    } else if (vapourLiquid) {
      byPressure("KX_Eqn62", (*AV)("VAPOR"), FV_OVERFLOW);
      byVolume("KX_Eqn63", V_TANK, (*AV)("LIQUID"), FL_OVERFLOW);
      {
        const KX_StrSetValue phaseNames("Liquid\"Vapor\"");
        s.Eq(2, "KX_Eqn64", AV_OUT - Run<KX_StringSetIter>(OpMaxList, phaseNames, [&](KX_StringSetIter& p) {
                              return Ex((*AV)(p.v()));
                            }));
      }
      KX_VarParam& vapour = (*AV)("VAPOR");
      KX_VarParam& liquid = (*AV)("LIQUID");
      if (s.val(PDRIVEN)) {
        s.Eq(2, "KX_Eqn65", FV_OUT - FOUT * ((VF_OUT * vapour) * liquid + vapour * ((2.0 - Ex(vapour)) - liquid)));
      } else {
        s.Eq(2, "KX_Eqn66", FL_OUT - FL_OUTR * liquid);
        s.Eq(2, "KX_Eqn67", FV_OUT - FV_OUTR * vapour);
        s.Eq(2, "KX_Eqn68", FML_OUT - FL_OUT * MWL);
        s.Eq(2, "KX_Eqn69", FML_OUTR - FL_OUTR * MWL);
      }
      s.Eq(2, "KX_Eqn70", FOUT - (FL_OUT + FV_OUT));
    }
  }

  // ---- statement 3: energy balance (energy GJ, duties GJ/hr)
  auto through = [&] { return FIN * HIN - F_OUT * H_OUT; };
  if (instantaneous) {
    s.Eq(3, "KX_Eqn71", through() + Q);
  } else if (pfr) {
    s.Eq(3, "KX_Eqn72", (FIN * HDELAY - F_OUT * H_OUT) + Q);
  } else if (cstr) {
    Ex accumulation = E.DERIVATIVE() * perHour();
    if (Is(phases, "Vapor-Only"))
      s.Eq(3, "KX_Eqn73", accumulation - ((through() - FV_OVERFLOW * HV) + Q));
    else if (liquids)
      s.Eq(3, "KX_Eqn74", accumulation - ((through() - FL_OVERFLOW * HL) + Q));
    else
      s.Eq(3, "KX_Eqn75", accumulation - (((through() - FL_OVERFLOW * HL) - FV_OVERFLOW * HV) + Q));
    // Internal energy: the enthalpy less the pressure-volume work where a
    // vapour space may take it.
    if (!liquids)
      s.Eq(3, "KX_Eqn76", E + (*UCF13 * (P * V) - M * H_OUT));
    else
      s.Eq(3, "KX_Eqn77", E - M * H_OUT);
  }

  // ---- statement 4: heat transfer
  const OptionText heat = s.Option(HEATOPT);
  auto transferred = [&](KX_VarParam& hot) { return (UA * *UCF6) * (hot - T); };  // kW/K to GJ/hr/K
  if (Is(heat, "Constant duty")) {
    Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn78"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(QR);
      a.Argument(T);
      a.Argument(*T_MIN);
      a.Argument(*T_MAX);
      a.Argument(*DELTA_T);
      a.Argument(Q);
    });
    if (inlet::HeatStreamsGiveDuty(s.val((*IN_HS).ConnectionSet()), s.val(OUT_HS.IsConnected)))
      s.Eq(4, "KX_Eqn79", +Ex(OUT_HS.Q));
  } else if (Is(heat, "Constant temperature")) {
    s.Eq(4, "KX_Eqn80", Q - transferred(T_MED));
  } else if (Is(heat, "LMTD")) {
    s.Eq(4, "KX_Eqn81", Q - (UA * *UCF6) * LMTD);
    // The medium's heat balance (medium flow floored at EPS; kJ to GJ).
    s.Eq(4, "KX_Eqn82", Q + (Max(FL_MED, *EPS) * HEATCP) * (TMED_OUT - TMED_IN) / *UCF18);
    s.Eq(4, "KX_Eqn83", TNORM - T);
    Procedure<KXProc_PLMTD>(s, CallSite("KX_Eqn84"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(TNORM);
      a.Argument(TMED_IN);
      a.Argument(T);
      a.Argument(TMED_OUT);
      a.Argument(LMTDSPEC);
      a.Argument(LMTD);
    });
  } else if (Is(heat, "Condensing")) {
    // The smaller of the transfer-limited and the latent-heat duty.
    s.Eq(4, "KX_Eqn85", QHT - transferred(T_MED));
    s.Eq(4, "KX_Eqn86", QL - (FL_MED * LAMBDA_HEAT) * MJ_TO_GJ);
    s.Eq(4, "KX_Eqn87", Q - Min(QHT, QL));
  } else if (Is(heat, "Evaporating")) {
    s.Eq(4, "KX_Eqn88", QHT - transferred(T_MED));
    s.Eq(4, "KX_Eqn89", QL + (FL_MED * LAMBDA_HEAT) * MJ_TO_GJ);
    s.Eq(4, "KX_Eqn90", Q - Max(QHT, QL));
  } else if (Is(heat, "Dynamic")) {
    s.Eq(4, "KX_Eqn91", Q - transferred(TMED_OUT));
    s.Eq(4, "KX_Eqn92",
         (MASS_MED * HEATCP) * (TMED_OUT.DERIVATIVE() * perHour()) / *UCF18 +
             (Q - (FL_MED * HEATCP) * (TMED_IN - TMED_OUT) / *UCF18));
  }

  // ---- statements 5 to 8: the heat streams' duty, pressure, vessel
  s.Eq(5, "KX_Eqn93", OUT_HS.Q + (Q - inlet::HeatStreamDuties(s, IN_HS)));
  s.Eq(6, "KX_Eqn94", P + (P_DROP - PIN));
  if (s.val(P_DROPR.SPEC()) == KX_FIXED) {
    // The specified drop, granted while the pressure stays above P_MIN.
    Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn95"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DROPR);
      a.Argument(P);
      a.Argument(*P_MIN);
      a.Argument(P_DROP);
    });
  } else {
    s.Eq(7, "KX_Eqn96", P_DROPR - P_DROP);
  }
  if (cstr) {
    Procedure<KXProc_PVTVOL>(
        s, CallSite("KX_Eqn97"),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(L);
          a.Argument(DIAM);
          a.Argument(HTYPE);
          a.Argument(V);
        },
        &ComponentList);
    auto level = [&](const char* label, KX_VarParam& height, KX_VarParam& volume) {
      Procedure<KXProc_PLEVVES>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
        a.Argument(height);
        a.Argument(L);
        a.Argument(DIAM);
        a.Argument(VSTYPE);
        a.Argument(HTYPE);
        a.Argument(volume);
      });
    };
    if (!Is(phases, "Vapor-Only")) level("KX_Eqn98", LEVEL, VL);
    if (Is(phases, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) level("KX_Eqn99", LEVEL2, VL2);
  }
}

namespace {
template <class Operands>
double Largest(int n, double x, Operands operands) {
  ExtremumAcc acc(false, n, x);
  operands([&](double a) { return acc.Add(a); });
  return acc.Result();
}
}  // namespace

double KX_REACTORBASE::Max146811376(int n, double x) { return inlet::FeedFractionMaximum(IN_F, n, x); }

double KX_REACTORBASE::Max146814928(int n, double x) {
  return Largest(n, x, [&](auto add) {
    for (KX_StringSetIter p("Liquid\"Vapor\""); p.Next();)
      if (!add((*AV)(p.v()).v())) break;
  });
}

double KX_REACTORBASE::Sigma146823664() { return inlet::HeatDutySum(IN_HS); }

double KX_REACTORBASE::Sigma146865296() {
  SigmaAcc acc;
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();) acc.Add((*ZTANK)(c.v()).v());
  return acc.Result();
}
