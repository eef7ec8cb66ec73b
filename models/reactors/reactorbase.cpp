/*
 * Writes the balances of a reactor vessel on top of the inlet mixer's, in a form chosen by RTYPE
 * and VALIDPHASES. A stirred tank gets component holdups, phase volumes, an energy state and
 * levels; plug flow gets its inlet values delayed by a residence time; an instantaneous reactor
 * gets a steady balance only. The mixer's FIN, ZIN and HIN feed these balances, and the outlet
 * flows and fractions then enter the energy balance. Assignments sets the defaults first and picks
 * which variables are fixed to suit the same options.
 */
#include "models/reactors/reactorbase.h"

#include "frame/run_value.h"
#include "models/reactors/vessel_common.h"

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
  // The ten compositions take statements 25 to 34 in this order, so one more entry would run into
  // statement 35.
  for (auto* z : {&ZTANK, &X, &X1, &X2, &Y, &YIN, &XIN, &X1IN, &X2IN, &ZDELAY}) even(statement++, *z);
  for (KX_StringSetIter s(static_cast<const KX_SetValue&>((*STRAVAIL).v())); s.Next();) a(35, (*AV)(s.v()), 1.0);
  even(36, Z_OUT);
  a(37, AV_OUT, 1.0);
  a(38, FL_OVERFLOW, 0.0);
  a(39, FV_OVERFLOW, 0.0);
  // The wide range on both sides lets the heat transfer duty take either sign.
  a(40, QHT.LOWER(), -1e10);
  a(41, QHT.UPPER(), 1e10);
  statement = 42;
  // Seven variables take statements 42 to 48; the pressure specifications start at 49.
  for (KX_REALVARIABLE* fixed :
       std::initializer_list<KX_REALVARIABLE*>{&T_MED, &UA, &TMED_IN, &HEATCP, &FL_MED, &MASS_MED, &LAMBDA_HEAT})
    a(statement++, fixed->SPEC(), KX_FIXED);

  // Pressure and pressure-drop specifications by reactor type.
  if (Is(RTYPE, "Instantaneous")) {
    a(49, P.SPEC(), KX_FIXED);
  } else if (Is(RTYPE, "CSTR")) {
    // Without a vapour phase the holdup equations contain no vapour density or volume for the
    // pressure to follow from, so it is given. With vapour present P is not fixed here.
    if (Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) a(50, P.SPEC(), KX_FIXED);
    if (PDRIVEN.v()) a(51, P_DROPR.SPEC(), KX_FIXED);
  } else if (Is(RTYPE, "PFR")) {
    a(52, P_DROPR.SPEC(), KX_FIXED);
  }

  // A constant duty is the heat streams' when they give it, else the
  // specified duty QR.
  if (Is(HEATOPT, "Constant duty")) {
    // The specified duty is freed when the heat streams supply it, since fixing it as well would
    // give the duty twice. HEATOPT starts as "Constant duty", so an untouched model comes through
    // this branch.
    if (inlet::HeatStreamsGiveDuty((*IN_HS).ConnectionSet().v(), OUT_HS.IsConnected.v()))
      a(53, QR.SPEC(), KX_FREE);
    else
      a(54, QR.SPEC(), KX_FIXED);
  } else if (Is(HEATOPT, "Dynamic")) {
    // The medium's outlet temperature changes with time under this option, so its value is a
    // starting point and not a constant.
    a(55, TMED_OUT.SPEC(), KX_INITIAL);
  }
}

using vessel::kVapourLiquid;

// Options are read through the sink once and steer every block below. Each branch has its own
// equation numbers, so a given reactor uses only part of the range.
void KX_REACTORBASE::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const OptionText rtype = s.Option(RTYPE);
  const OptionText phases = s.Option(VALIDPHASES);
  const bool vapourLiquid = Is(phases, {kVapourLiquid[0], kVapourLiquid[1], kVapourLiquid[2]});
  const bool liquids = Is(phases, {"Liquid-Only", "Liquid-FreeWater"});
  const bool cstr = Is(rtype, "CSTR"), pfr = Is(rtype, "PFR"), instantaneous = Is(rtype, "Instantaneous");
  auto perHour = [&] { return vessel::PerHour(*this); };

  // ---- statement 1: holdups (stirred tank) or the residence-time delay
  // (plug flow)
  if (cstr) {
    // No separate balance gives the total holdup M. This sum and KX_Eqn15 fix it: component
    // holdups of 3 and 1 give M = 4 and fractions 0.75 and 0.25.
    s.Eq(1, "KX_Eqn10", -1.0 + TankFractions(s));
    // Component holdups: accumulation + what leaves at the tank composition
    // - what the feeds bring.
    for (KX_StringSetIter c(components); c.Next();) {
      // The derivative is per unit of model time and the flows are per hour; the factor brings
      // them to the same basis.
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
      // Vapour fills the whole vessel and uses V, whereas a liquid-only tank uses VL and may be
      // partly empty.
      s.Eq(1, "KX_Eqn16", M - RHOV * V);
    } else if (Is(phases, "Liquid-Only")) {
      s.Eq(1, "KX_Eqn17", M - RHOL * VL);
    } else if (Is(phases, "Liquid-FreeWater")) {
      s.Eq(1, "KX_Eqn18", ML1 - RHOL1 * VL1);
      s.Eq(1, "KX_Eqn19", ML2 - RHOL2 * VL2);
      // The phase fractions split the total holdup, while the densities turn each part into a
      // volume.
      s.Eq(1, "KX_Eqn20", ML1 - LF1 * M);
      s.Eq(1, "KX_Eqn21", ML2 - LF2 * M);
      s.Eq(1, "KX_Eqn22", VL - (VL1 + VL2));
    } else if (Is(phases, "Vapor-Liquid")) {
      s.Eq(1, "KX_Eqn23", ML - RHOL * VL);
      s.Eq(1, "KX_Eqn24", MV - RHOV * VV);
      // Liquid and vapour share the vessel, so a rising liquid volume squeezes the vapour space.
      s.Eq(1, "KX_Eqn25", V - (VL + VV));
      s.Eq(1, "KX_Eqn26", ML - LF * M);
      s.Eq(1, "KX_Eqn27", MV - VF * M);
    } else if (vapourLiquid) {
      // Here the liquid is described twice, as a whole through ML and as two phases through ML1
      // and ML2, each with its own density and volume.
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
    vessel::ResidenceTime(s, *this, 1, 37, 22);
    // TAU is turned from hours into model time by the factor used on the derivatives: with time in
    // seconds, 0.5 hr becomes a delay of 1800 s. The outlet thus sees the feed as it was one
    // residence time ago.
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
      // Volumes add, not densities. Equal fractions at 10 and 50 give 1 / (0.05 + 0.01), about
      // 16.7, not the average of 30.
      s.Eq(1, "KX_Eqn51", 1.0 - RHOIN * (LF1IN / RHOL1IN + LF2IN / RHOL2IN));
      s.Eq(1, "KX_Eqn52", FIN - FVOL * RHOIN);
    } else if (Is(phases, "Vapor-Liquid")) {
      // The vapour usually dominates: equal fractions at 10 for the liquid and 0.05 for the vapour
      // give 1 / (0.05 + 10), about 0.0995.
      s.Eq(1, "KX_Eqn53", 1.0 - RHOIN * (LFIN / RHOLIN + VFIN / RHOVIN));
      s.Eq(1, "KX_Eqn54", FIN - FVOL * RHOIN);
    } else if (vapourLiquid) {
      s.Eq(1, "KX_Eqn55", 1.0 - RHOIN * ((LF1IN / RHOL1IN + LF2IN / RHOL2IN) + VFIN / RHOVIN));
      s.Eq(1, "KX_Eqn56", FIN - FVOL * RHOIN);
    }
  }

  // ---- statement 2: outlet fraction and outlet flows
  if (instantaneous || pfr) {
    // These two types have no holdup to draw on, so the outlet fraction follows the feeds: with
    // 0.2 and 1 it is 1.
    s.Eq(2, "KX_Eqn57", AV_OUT - inlet::LargestFeedFraction(s, IN_F));
  } else if (cstr) {
    if (Is(phases, "Vapor-Only")) {
      vessel::DrawByPressure(s, *this, 58, AV_OUT, FV_OVERFLOW);
      s.Eq(2, "KX_Eqn59", AV_OUT - (*AV)("VAPOR"));
    } else if (liquids) {
      vessel::DrawByVolume(s, *this, 60, VL, V, AV_OUT, FL_OVERFLOW);
      s.Eq(2, "KX_Eqn61", AV_OUT - (*AV)("LIQUID"));
    } else if (vapourLiquid) {
      vessel::DrawByPressure(s, *this, 62, (*AV)("VAPOR"), FV_OVERFLOW);
      vessel::DrawByVolume(s, *this, 63, VL, V_TANK, (*AV)("LIQUID"), FL_OVERFLOW);
      // The outlet counts as open as far as its most available phase is, so one exhausted phase
      // does not close it.
      s.Eq(2, "KX_Eqn64", AV_OUT - inlet::RunOf(OpMaxList, [&](auto add) { vessel::PhaseFractions(AV, add); }));
      KX_VarParam& vapour = (*AV)("VAPOR");
      KX_VarParam& liquid = (*AV)("LIQUID");
      if (s.val(PDRIVEN)) {
        // The factor covers both phases and either one alone. With both fractions 1 it is VF_OUT;
        // with vapour 1 and liquid 0 it is 1 * (2 - 1 - 0) = 1, all vapour; with vapour 0 it is 0.
        // KX_Eqn70 leaves the rest to the liquid.
        s.Eq(2, "KX_Eqn65", FV_OUT - FOUT * ((VF_OUT * vapour) * liquid + vapour * ((2.0 - Ex(vapour)) - liquid)));
      } else {
        // Without pressure drive the requested flow is cut back by the phase's fraction: a request
        // of 100 at 0.4 delivers 40.
        s.Eq(2, "KX_Eqn66", FL_OUT - FL_OUTR * liquid);
        s.Eq(2, "KX_Eqn67", FV_OUT - FV_OUTR * vapour);
        s.Eq(2, "KX_Eqn68", FML_OUT - FL_OUT * MWL);
        // Ties the requested mass flow to the requested molar flow, so giving either one
        // determines the other.
        s.Eq(2, "KX_Eqn69", FML_OUTR - FL_OUTR * MWL);
      }
      s.Eq(2, "KX_Eqn70", FOUT - (FL_OUT + FV_OUT));
    }
  }

  // ---- statement 3: energy balance (energy GJ, duties GJ/hr)
  auto through = [&] { return FIN * HIN - F_OUT * H_OUT; };
  if (instantaneous) {
    // A positive Q adds heat: the outlet enthalpy flow is the inlet's plus Q, with nothing stored.
    s.Eq(3, "KX_Eqn71", through() + Q);
  } else if (pfr) {
    // Only the enthalpy is delayed; the flow FIN is the present one.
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
  vessel::HeatTransfer(s, *this, 4, 78);

  // ---- statements 5 to 8: the heat streams' duty, pressure, vessel
  vessel::HeatStreamsAndPressure(s, *this, 5, 93);
  // Only the stirred tank has a liquid level, so only it needs the vessel geometry.
  if (cstr) {
    vessel::VesselVolume(s, *this, 97);
    if (!Is(phases, "Vapor-Only")) vessel::VolumeBelowLevel(s, *this, 98, LEVEL, VL);
    // LEVEL2 is measured against VL2 alone, which places the second liquid at the bottom, beneath
    // the first. Liquid-FreeWater has a second liquid too but gets the overall level only.
    if (Is(phases, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"}))
      vessel::VolumeBelowLevel(s, *this, 99, LEVEL2, VL2);
  }
}

double KX_REACTORBASE::Max146811376(int n, double x) { return inlet::FeedFractionMaximum(*this, IN_F, n, x); }

// Uses the phase fractions that KX_Eqn64 compares, so the value and the equation take the same
// list.
double KX_REACTORBASE::Max146814928(int n, double x) {
  return kx::ExtremumOfTerms(*this, false, n, x, [&](EqnSink&, auto add) { vessel::PhaseFractions(AV, add); });
}

double KX_REACTORBASE::Sigma146823664() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::HeatStreamDuties(s, IN_HS); });
}

// The value of the sum in KX_Eqn10, from the same builder.
double KX_REACTORBASE::Sigma146865296() {
  return kx::RunValue(*this, [&](EqnSink& s) { return TankFractions(s); });
}

// Each fraction is wrapped as an expression because a bare variable reference is not what the sum
// collects.
Ex KX_REACTORBASE::TankFractions(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*ZTANK)(c.v())); });
}
