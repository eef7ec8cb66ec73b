// Base model library: variable types (each a quantity with its default value,
// bounds, scale and base unit) and string-option types (each with its default
// and valid set). Model-local option types are declared the same way.
#pragma once
#include "kvt_member_types.h"

// value, lower, upper, scale, base unit (flows per hour, pressures in bar,
// duties in GJ/h, temperatures in C). Defaults and bounds are typical values
// of each quantity and wide enough not to bind in ordinary use.
KX_VARIABLE_TYPE(KX_NOTYPE, KX_REALVARIABLE, 1.0, -1e35, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_POSITIVE, KX_REALVARIABLE, 1.0, 0.0, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_POS_LARGE, KX_POSITIVE, 1.0, 0.0, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_FRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_MOLEFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_TEMPERATURE, KX_REALVARIABLE, 25.0, -246.0, 5000.0, 1.0, "C")
KX_VARIABLE_TYPE(KX_PRESSURE, KX_REALVARIABLE, 1.01325, 1e-5, 1e4, 1.0, "bar")
KX_VARIABLE_TYPE(KX_FLOW_MOL, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_LENGTH, KX_REALVARIABLE, 1.0, 0.0, 1e6, 1.0, "m")
KX_VARIABLE_TYPE(KX_AREA, KX_REALVARIABLE, 1.0, 0.0, 1e6, 1.0, "m2")
// Machines: flows, power, heads and speeds of pumps and their curves.
KX_VARIABLE_TYPE(KX_POS_SMALL, KX_POSITIVE, 1.0, 0.0, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_FLOW_VOL, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "m3/hr")
KX_VARIABLE_TYPE(KX_FLOW_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kg/hr")
// Volume flow per shaft speed.
KX_VARIABLE_TYPE(KX_FLOW_VOL_RPM, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "m3/hr/rpm")
KX_VARIABLE_TYPE(KX_MOLWEIGHT, KX_REALVARIABLE, 50.0, 0.0, 1e7, 1.0, "kg/kmol")
KX_VARIABLE_TYPE(KX_PRESS_DIFF, KX_REALVARIABLE, 0.01, -1e4, 1e4, 1.0, "bar")
KX_VARIABLE_TYPE(KX_POWER, KX_REALVARIABLE, 1.0, -1e10, 1e10, 1.0, "kW")
// A head as specific work, in kJ/kg: every equation of the library that
// defines one gives that unit. The compressor path integrates it from molar
// enthalpies, PEFF * (H(i+1) - H(i)) * UCF18 / MW with H in GJ/kmol and
// UCF18 = 1e6 (kJ/kmol over kg/kmol); the pump and compressor curves take it
// from the head coefficient, 0.001 * HEADCOEF * TIPSPEED^2 with the tip speed
// in m/s (J/kg over 1000). A head in metres of liquid would be this over
// g = 0.00980665 kJ/kg per metre.
KX_VARIABLE_TYPE(KX_HEAD, KX_REALVARIABLE, 1.0, -1e6, 1e6, 1.0, "kJ/kg")
KX_VARIABLE_TYPE(KX_VELOCITY, KX_REALVARIABLE, 1.0, -1e6, 1e6, 1.0, "m/s")
// Shaft speeds.
KX_VARIABLE_TYPE(KX_VEL_ANGULAR, KX_REALVARIABLE, 1.0, 0.0, 1e6, 1.0, "rpm")
KX_VARIABLE_TYPE(KX_CONSTANT, KX_REALVARIABLE, 0.0, -1e35, 1e35, 1.0, "")
// A mass flux (per second, as the correlations take it); may take any sign.
KX_VARIABLE_TYPE(KX_FLUX_MASS, KX_REALVARIABLE, 1.0, -1e10, 1e10, 1.0, "kg/m2/s")
// Molar densities, of any phase and of the vapour and the liquid.
KX_VARIABLE_TYPE(KX_DENS_MOL, KX_REALVARIABLE, 1.0, 0.0, 1e4, 1.0, "kmol/m3")
KX_VARIABLE_TYPE(KX_DENS_MOL_VAP, KX_DENS_MOL, 0.05, 0.0, 1e4, 1.0, "kmol/m3")
KX_VARIABLE_TYPE(KX_DENS_MOL_LIQ, KX_DENS_MOL, 10.0, 0.0, 1e4, 1.0, "kmol/m3")
KX_VARIABLE_TYPE(KX_ENTH_MOL, KX_REALVARIABLE, 0.0, -1e5, 1e5, 1.0, "GJ/kmol")
// A pressure drop that is never negative.
KX_VARIABLE_TYPE(KX_PRESS_DROP, KX_REALVARIABLE, 0.01, 0.0, 1e4, 1.0, "bar")
// An absolute temperature.
KX_VARIABLE_TYPE(KX_TEMPERATURE_ABS, KX_REALVARIABLE, 298.15, 0.0, 1e4, 1.0, "K")
// Heat capacities: molar in kJ/kmol/K, per unit mass in kJ/kg/K.
KX_VARIABLE_TYPE(KX_CP_MOL, KX_REALVARIABLE, 100.0, 0.0, 1e6, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_CV_MOL, KX_REALVARIABLE, 90.0, 0.0, 1e6, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_CP_MASS, KX_REALVARIABLE, 2.0, 0.0, 1e4, 1.0, "kJ/kg/K")
KX_VARIABLE_TYPE(KX_VOL_MASS, KX_REALVARIABLE, 0.001, 0.0, 1e6, 1.0, "m3/kg")
KX_VARIABLE_TYPE(KX_ENTH_MOL_LIQ, KX_ENTH_MOL, -0.3, -1e5, 1e5, 1.0, "GJ/kmol")
KX_VARIABLE_TYPE(KX_ENTH_MOL_VAP, KX_ENTH_MOL, -0.25, -1e5, 1e5, 1.0, "GJ/kmol")
KX_VARIABLE_TYPE(KX_ENTH_MASS, KX_REALVARIABLE, 0.0, -1e5, 1e5, 1.0, "MJ/kg")
// A phase's factor in a flash (how strongly the phase is present).
KX_VARIABLE_TYPE(KX_PHASEFACTOR, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "")
// Polymer moments and segment amounts (per unit mass of liquid).
KX_VARIABLE_TYPE(KX_ZMOM_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol/kg")
KX_VARIABLE_TYPE(KX_SMOM_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol/kg")
KX_VARIABLE_TYPE(KX_SEG_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol/kg")
KX_VARIABLE_TYPE(KX_VOLUME, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "m3")
// A ratio that may take any sign.
KX_VARIABLE_TYPE(KX_RATIO_, KX_REALVARIABLE, 1.0, -1e10, 1e10, 1.0, "")
// Phase flows (per hour); a net molar rate of either sign (KX_FLOW_MOL_),
// which carries no unit: a crystalliser's, a polymer reactor's or the
// polymer plug flow's rate is in kmol/hr (RATEPOL * MWS = RI * VL), while
// the distributed plug flow's RATEPOL is per volume (RATEPOL * MWS = RI,
// with RI in kg/m3/hr).
KX_VARIABLE_TYPE(KX_FLOW_MOL_VAP, KX_FLOW_MOL, 1.0, 0.0, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_FLOW_MOL_LIQ, KX_FLOW_MOL, 1.0, 0.0, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_FLOW_MOL_, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "")
// Mass densities, of any phase and of the vapour and the liquid.
KX_VARIABLE_TYPE(KX_DENS_MASS, KX_REALVARIABLE, 1000.0, 0.0, 1e5, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_DENS_MASS_VAP, KX_DENS_MASS, 1.0, 0.0, 1e5, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_DENS_MASS_LIQ, KX_DENS_MASS, 800.0, 0.0, 1e5, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_SURF_TENS, KX_REALVARIABLE, 0.02, 0.0, 1.0, 1.0, "N/m")
KX_VARIABLE_TYPE(KX_VISC_LIQ, KX_REALVARIABLE, 1.0, 0.0, 1e8, 1.0, "cP")
// Packing factor of a packed bed (the correlations' F_p), per metre.
KX_VARIABLE_TYPE(KX_PACKINGFACTOR, KX_REALVARIABLE, 100.0, 0.0, 1e5, 1.0, "1/m")
// Coefficient of a quadratic pressure-drop / flow relation. Its uses
// disagree on the unit, so it has none: the stage's and the flooding's
// dP * molar density = C * F^2 (bar.kmol/m3/(kmol/hr)2), the furnace's and
// the vane side's dP * density = C * MW * F^2 (a molar mass in the term), the
// cooler's dP = C * density * MW * Fvol^2.
KX_VARIABLE_TYPE(KX_PRESS_DROP_COEFF2, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "")
KX_VARIABLE_TYPE(KX_HOLDUP_MOL_LIQ, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol")
KX_VARIABLE_TYPE(KX_HOLDUP_MOL_VAP, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol")
KX_VARIABLE_TYPE(KX_ACT_COEFF_LIQ, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "")
KX_VARIABLE_TYPE(KX_ENERGY_ACT, KX_REALVARIABLE, 0.0, -1e3, 1e3, 1.0, "GJ/kmol")
KX_VARIABLE_TYPE(KX_ENTHFLOW, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "GJ/hr")

KX_OPTION_TYPE(KX_YESNO, KX_STRINGPARAMETER, "No", "No\"Yes\"")
KX_OPTION_TYPE(KX_ONOFF, KX_STRINGPARAMETER, "Off", "Off\"On\"")
// Phases a flash or a stream may hold.
KX_OPTION_TYPE(KX_VALIDPHASETYPE, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Liquid-Liquid\"Liquid-Only\"Vapor-Liquid\"Vapor-Liquid-Liquid\"Vapor-Only\"")
// Flooding correlations of sieve trays and of packed stages.
KX_OPTION_TYPE(KX_TRAYFLOODINGCALCMETHOD, KX_STRINGPARAMETER, "Fair", "Fair\"Kister-Haas\"")
KX_OPTION_TYPE(KX_PACKFLOODINGCALCMETHOD, KX_STRINGPARAMETER, "Eckert", "Eckert\"Kister-Gill\"")
// Concentration basis of a power-law reaction.
KX_OPTION_TYPE(KX_CBASEVAL, KX_STRINGPARAMETER, "Molarity",
               "Mass concentration\"Mass fraction\"Molal gamma\"Molality\"Molarity\"Mole fraction\"Mole gamma\""
               "Partial pressure\"")
// Phase a reaction takes place in: vapour, liquid, first or second liquid.
KX_OPTION_TYPE(KX_RPHASEVAL, KX_STRINGPARAMETER, "L", "L\"L1\"L2\"V\"")
// Phases a block handles, free water included.
KX_OPTION_TYPE(KX_VALIDFWPHASETYPE, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Liquid-FreeWater\"Liquid-Liquid\"Liquid-Only\"Solid-Only\"Vapor-Liquid\"Vapor-Liquid-FreeWater\""
               "Vapor-Liquid-Liquid\"Vapor-Only\"")
// A component or stream-class name: any text.
KX_OPTION_TYPE(KX_COMPONENTS, KX_STRINGPARAMETER, "", "")

// Seconds per model time unit (the model's time runs in hours).
class KX_TIMESCALERPARAMETER : public KX_REALPARAMETER {
 public:
  explicit KX_TIMESCALERPARAMETER(bool construct = true) : KX_REALPARAMETER(construct, 3600.0) {}
  KX_TIMESCALERPARAMETER& operator*() { return *this; }
};

// ---- Quantities of the crystallisation family (solids, size distributions,
// concentrations and rates; masses in kg, volumes in m3, rates per hour).
KX_VARIABLE_TYPE(KX_CONC_MOLE, KX_REALVARIABLE, 1.0, 0.0, 1e5, 1.0, "kmol/m3")
KX_VARIABLE_TYPE(KX_CONC_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e6, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_HOLDUP_MOL, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol")
KX_VARIABLE_TYPE(KX_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kg")
KX_VARIABLE_TYPE(KX_MASSFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_ACT_COEFF, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "")
// Rates of either sign: a mass flow and a volume flow.
KX_VARIABLE_TYPE(KX_FLOW_MASS_REV, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kg/hr")
KX_VARIABLE_TYPE(KX_FLOW_VOL_REV, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "m3/hr")
// The substream of a component list whose particle-size distribution a
// structure reads; its valid values come from the list's option
// "SUBSTREAM-NAMES".
KX_OPTION_TYPE(KX_SUBSTREAMNAMESTYPE, KX_STRINGPARAMETER, "", "")

// ---- Further quantities and options of the base library. Where the model
// types leave a default, bound or unit open, the values below are the
// stand-in's choice: typical values of the quantity, and bounds that hold
// what is physically possible without binding in ordinary use. Entropies are
// per kmol and kelvin, like the heat capacities; heat-transfer quantities
// follow the duty equations, which scale kW to GJ/hr by "UCF6" (0.0036):
// coefficients in kW/m2/K, coefficient-areas in kW/K, heat fluxes in kW/m2
// and, per unit length, in W/m (divided by "UCF15", 1000).

// Molar entropies: overall, of the vapour and of the liquid.
KX_VARIABLE_TYPE(KX_ENTR_MOL, KX_REALVARIABLE, 0.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_ENTR_MOL_VAP, KX_ENTR_MOL, 0.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_ENTR_MOL_LIQ, KX_ENTR_MOL, -100.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
// Phase fractions of a flash (molar); the wide form also takes the values a
// flash reaches outside 0 to 1 while it looks for its phases.
KX_VARIABLE_TYPE(KX_VAPFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_VAPFRACTION_WIDE, KX_REALVARIABLE, 0.5, -1e3, 1e3, 1.0, "")
KX_VARIABLE_TYPE(KX_LIQFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_MOLEFRACTION_WIDE, KX_REALVARIABLE, 0.5, -1e3, 1e3, 1.0, "")
// A fraction of either sign, and a catalyst's fraction of the reactor
// contents.
KX_VARIABLE_TYPE(KX_FRACTIONPOSNEG, KX_REALVARIABLE, 0.5, -1.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_CAT_FRACTION, KX_REALVARIABLE, 0.0, 0.0, 1.0, 1.0, "")
// Percentages: within 0 to 100, and of either sign or size ("% above surge").
KX_VARIABLE_TYPE(KX_PERCENT, KX_REALVARIABLE, 50.0, 0.0, 100.0, 1.0, "%")
KX_VARIABLE_TYPE(KX_PERCENTU, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "%")
// Molar volumes.
KX_VARIABLE_TYPE(KX_VOL_MOL, KX_REALVARIABLE, 0.1, 0.0, 1e6, 1.0, "m3/kmol")
KX_VARIABLE_TYPE(KX_VOL_MOL_LIQ, KX_VOL_MOL, 0.1, 0.0, 1e6, 1.0, "m3/kmol")
// Viscosities: of the vapour, and of a mixture of any phase.
KX_VARIABLE_TYPE(KX_VISC_VAP, KX_REALVARIABLE, 0.01, 0.0, 1e8, 1.0, "cP")
KX_VARIABLE_TYPE(KX_VISCOSITY, KX_REALVARIABLE, 1.0, 0.0, 1e8, 1.0, "cP")
// Thermal conductivities, of any phase and of the liquid.
KX_VARIABLE_TYPE(KX_CONDUCTIVITY, KX_REALVARIABLE, 0.1, 0.0, 1e5, 1.0, "W/m/K")
KX_VARIABLE_TYPE(KX_COND_LIQ, KX_CONDUCTIVITY, 0.15, 0.0, 1e5, 1.0, "W/m/K")
KX_VARIABLE_TYPE(KX_CP_MASS_LIQ, KX_CP_MASS, 2.0, 0.0, 1e4, 1.0, "kJ/kg/K")
// Properties of a solid phase.
KX_VARIABLE_TYPE(KX_DENS_MASS_SOL, KX_DENS_MASS, 1500.0, 0.0, 1e5, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_DENS_MOL_SOL, KX_DENS_MOL, 20.0, 0.0, 1e4, 1.0, "kmol/m3")
KX_VARIABLE_TYPE(KX_ENTH_MOL_SOL, KX_ENTH_MOL, -0.4, -1e5, 1e5, 1.0, "GJ/kmol")
// Phase volume flows.
KX_VARIABLE_TYPE(KX_FLOW_VOL_VAP, KX_FLOW_VOL, 1.0, 0.0, 1e10, 1.0, "m3/hr")
KX_VARIABLE_TYPE(KX_FLOW_VOL_LIQ, KX_FLOW_VOL, 1.0, 0.0, 1e10, 1.0, "m3/hr")
// Molar flows that reverse (negative against the port's direction), overall
// and of each phase; a net mass rate of either sign; phase mass flows.
KX_VARIABLE_TYPE(KX_FLOW_MOL_REV, KX_REALVARIABLE, 1.0, -1e10, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_FLOW_MOL_LIQ_REV, KX_FLOW_MOL_REV, 1.0, -1e10, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_FLOW_MOL_VAP_REV, KX_FLOW_MOL_REV, 1.0, -1e10, 1e10, 1.0, "kmol/hr")
KX_VARIABLE_TYPE(KX_FLOW_MASS_, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kg/hr")
KX_VARIABLE_TYPE(KX_FLOW_MASS_LIQ, KX_FLOW_MASS, 1.0, 0.0, 1e10, 1.0, "kg/hr")
KX_VARIABLE_TYPE(KX_FLOW_MASS_VAP, KX_FLOW_MASS, 1.0, 0.0, 1e10, 1.0, "kg/hr")
// Reaction rates of either sign per unit of reactor volume: a component's
// molar rate, and a mass rate (RI = RATES * MWS; a holdup's mass changes by
// RI * V).
KX_VARIABLE_TYPE(KX_REACTION, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kmol/m3/hr")
KX_VARIABLE_TYPE(KX_REACTION_MASS, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kg/m3/hr")
// Pipe flow: a velocity that reverses, the pipe's inclination (radians from
// the horizontal, upward positive), a Darcy friction factor, and a momentum
// (kN.s, what a force in kN changes per second).
KX_VARIABLE_TYPE(KX_VELOCITY_REV, KX_REALVARIABLE, 1.0, -1e6, 1e6, 1.0, "m/s")
KX_VARIABLE_TYPE(KX_ANGLE_RAD, KX_REALVARIABLE, 0.0, -3.1416, 3.1416, 1.0, "rad")
KX_VARIABLE_TYPE(KX_FRICFACTOR, KX_REALVARIABLE, 0.02, 0.0, 1e3, 1.0, "")
KX_VARIABLE_TYPE(KX_MOMENTUM, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kN.s")
// Heat transfer.
KX_VARIABLE_TYPE(KX_HEAT_FLUX, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kW/m2")
KX_VARIABLE_TYPE(KX_HEAT_FLUX_LIN, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "W/m")
KX_VARIABLE_TYPE(KX_HEAT_TRANS_COEFF, KX_REALVARIABLE, 0.5, 0.0, 1e6, 1.0, "kW/m2/K")
KX_VARIABLE_TYPE(KX_HT_COEF_AREA, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kW/K")
// A temperature difference and a pressure rise (either sign).
KX_VARIABLE_TYPE(KX_TEMP_DIFF, KX_REALVARIABLE, 1.0, -1e4, 1e4, 1.0, "K")
KX_VARIABLE_TYPE(KX_PRESS_RISE, KX_REALVARIABLE, 0.0, -1e4, 1e4, 1.0, "bar")
// Coefficient of the vane stream's flow law, dP = C * MW * F * (|F| + eps)
// * V (or / density), with F in kmol/hr and V in m3/kmol.
KX_VARIABLE_TYPE(KX_PRESS_DROP_COEFF, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "bar.hr2/(kg.m3)")
// Holdups: energy (internal energy, of either sign) and mass.
KX_VARIABLE_TYPE(KX_HOLDUP_HEAT, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "GJ")
KX_VARIABLE_TYPE(KX_HOLDUP_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kg")
// Times (the model's time runs in hours); the form with a trailing
// underscore is a time constant of any size the model bounds itself.
KX_VARIABLE_TYPE(KX_TIME, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "hr")
KX_VARIABLE_TYPE(KX_TIME_, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "hr")
// An equilibrium ratio y/x.
KX_VARIABLE_TYPE(KX_K_VALUE, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "")
// Kinetics: the reference temperature of an Arrhenius term (the rate laws
// take 1/T - 1/TREF with absolute temperatures), an activation volume, and
// the third moment of a polymer per unit mass. The free-radical rate laws
// add 1e-4 * P * AV to the activation energy (GJ/kmol) with P in bar, and
// 1 bar.m3/kmol is 1e-4 GJ/kmol: the volume is per kmol in m3.
KX_VARIABLE_TYPE(KX_REFTEMP, KX_REALVARIABLE, 298.15, 0.0, 1e4, 1.0, "K")
KX_VARIABLE_TYPE(KX_VOL_ACT, KX_REALVARIABLE, 0.0, -1e3, 1e3, 1.0, "m3/kmol")
KX_VARIABLE_TYPE(KX_TMOM_MASS, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "kmol/kg")
// Polymer attributes (moments, segment and site amounts; unbounded, as the
// ports carry them), their rates of change, and an attribute of a component.
KX_VARIABLE_TYPE(KX_POLATTRIBUTES, KX_REALVARIABLE, 0.0, -1e35, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_POLATTRATES, KX_REALVARIABLE, 0.0, -1e35, 1e35, 1.0, "")
KX_VARIABLE_TYPE(KX_COMPONENTATTRIBUTE, KX_REALVARIABLE, 0.0, 0.0, 1e35, 1.0, "")
// A quantity that is never positive.
KX_VARIABLE_TYPE(KX_NEG_SMALL, KX_REALVARIABLE, -1.0, -1e35, 0.0, 1.0, "")

// Options. Texts the model types compare are in each valid set; the rest of
// each set and the defaults (the values the blocks assign where they assign
// one) are the stand-in's choice.
// A reaction switch: "Hide" switches it on but hidden.
KX_OPTION_TYPE(KX_YESNOHIDE, KX_STRINGPARAMETER, "No", "Hide\"No\"Yes\"")
// Vessel geometry, as the vessel routines read it.
KX_OPTION_TYPE(KX_VESSTYPE, KX_STRINGPARAMETER, "Vertical", "Horizontal\"Vertical\"")
KX_OPTION_TYPE(KX_HEADTYPE, KX_STRINGPARAMETER, "Flat", "Elliptical\"Flat\"Hemispherical\"")
// Pressure drop of an exchanger side: fixed or calculated.
KX_OPTION_TYPE(KX_PRESOPTTYPE, KX_STRINGPARAMETER, "Fixed", "Calculated\"Fixed\"")
// Pressure profile of a cooled plug-flow reactor: from its pressure drop, or
// the user's own.
KX_OPTION_TYPE(KX_PRESOPTION, KX_STRINGPARAMETER, "Calculated", "Calculated\"User\"")
// Pipe correlations: liquid holdup and wall friction, as the pipe routines
// read them ("Beggs-Brill": Beggs and Brill's holdup, or their two-phase
// friction multiplier over the no-slip friction factor; "Churchill": the
// no-slip friction factor alone; "Homogeneous": no slip between the phases).
KX_OPTION_TYPE(KX_HOLDUPTYPE, KX_STRINGPARAMETER, "Beggs-Brill",
               "Beggs-Brill\"Homogeneous\"Lockhart-Martinelli\"Slack\"")
KX_OPTION_TYPE(KX_FRICTIONTYPE, KX_STRINGPARAMETER, "Beggs-Brill", "Beggs-Brill\"Churchill\"")
// Thermal specification of a pipe.
KX_OPTION_TYPE(KX_PIPHTOPTION, KX_STRINGPARAMETER, "Adiabatic",
               "Adiabatic\"Constant temperature\"Linear temperature profile\"Thermal\"")
// Heat transfer of a stage or block, and the flow direction of its LMTD.
KX_OPTION_TYPE(KX_HEATOPTTYPE, KX_STRINGPARAMETER, "Constant duty",
               "Condensing\"Constant duty\"Constant temperature\"Dynamic\"Evaporating\"LMTD\"")
KX_OPTION_TYPE(KX_LMTDFLOWDIRTYPE, KX_STRINGPARAMETER, "Countercurrent", "Cocurrent\"Countercurrent\"")
// Cooling of a tubular reactor (the user kinetics hand "T-Spec" and
// "Adiabatic" to their routine as codes too), and the temperature-difference
// model of its heat flux.
KX_OPTION_TYPE(KX_COOLTYPEOPT, KX_STRINGPARAMETER, "Co-Cool",
               "Adiabatic\"Co-Cool\"Counter-Cool\"T-Spec\"TCool-Prof\"TCool-Spec\"")
KX_OPTION_TYPE(KX_TEMPDIFFMODELTYPE, KX_STRINGPARAMETER, "Point", "Approximate-LMTD\"LMTD\"Point\"")
// Stage efficiencies: the kind, and the phase a thermal efficiency applies to.
KX_OPTION_TYPE(KX_EFFICTYPE, KX_STRINGPARAMETER, "Murphree", "Murphree\"Vaporization\"")
KX_OPTION_TYPE(KX_THERMALEFFICTYPE, KX_STRINGPARAMETER, "None", "Liquid\"None\"Vapor\"")
// Phases of a column stage's flash.
KX_OPTION_TYPE(KX_VALIDFWFLASHPHASETYPE, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Liquid-FreeWater\"Liquid-Liquid\"Liquid-Only\"Vapor-Liquid\"Vapor-Liquid-FreeWater\""
               "Vapor-Liquid-Liquid\"Vapor-Only\"")
KX_OPTION_TYPE(KX_VALIDVOSFLASHPHASETYPE, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Vapor-Liquid\"Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\"")
// One phase named short: liquid or vapour.
KX_OPTION_TYPE(KX_VALIDSHORTPHASETYPE, KX_STRINGPARAMETER, "V", "L\"V\"")
// How a three-phase flash tells its two liquids apart.
KX_OPTION_TYPE(KX_LIQIDMETHODPARAM, KX_STRINGPARAMETER, "Density", "Density\"Key components\"")
// Reboiler of a side stripper ("None": no reboiler).
KX_OPTION_TYPE(KX_REBOILERTYPEVAL, KX_STRINGPARAMETER, "None", "Kettle\"None\"Thermosyphon\"")
// Polymer kinetics of a plug-flow reactor: the mechanism, and whether it is
// written as equations or left to a procedure.
KX_OPTION_TYPE(KX_POLKINETICSTYPE, KX_STRINGPARAMETER, "Free-Radical", "Free-Radical\"Zeigler Natta\"")
KX_OPTION_TYPE(KX_POLKINETICSMETHOD, KX_STRINGPARAMETER, "Equation", "Equation\"Procedure\"")
