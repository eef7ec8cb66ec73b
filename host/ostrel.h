// Base model library: variable types (each a quantity with its default value,
// bounds, scale and base unit) and string-option types (each with its default
// and valid set). Model-local option types are declared the same way.
#pragma once
#include "kvt_varparam.h"

#define KX_VARIABLE_TYPE(Name, Base, value, lower, upper, scale, unit)                       \
  class Name : public Base {                                                                 \
   public:                                                                                   \
    explicit Name(bool construct = true)                                                     \
        : Base(construct, KX_VariableDefaults{value, lower, upper, scale, unit}) {}          \
    Name& operator*() { return *this; }                                                      \
                                                                                             \
   protected:                                                                                \
    Name(bool construct, const KX_VariableDefaults& defaults) : Base(construct, defaults) {} \
  };

// An option type: a string parameter with its own default and valid set (the
// valid set as a literal set text, each value followed by a double quote).
#define KX_OPTION_TYPE(Name, Base, defaultText, validLiteral)                 \
  class Name : public Base {                                                  \
   public:                                                                    \
    explicit Name(bool construct = true) : Base(construct) {                  \
      InitializeSystemAttributes();                                           \
    }                                                                         \
    Name& operator*() { return *this; }                                       \
    const KX_Value& KX_DefaultVALUE() const override {                        \
      static const KX_Value value(defaultText, 0u);                           \
      return value;                                                           \
    }                                                                         \
    const KX_Value& KX_DefaultVALID() const override {                        \
      static const KX_Value valid(KX_StrSetValue(validLiteral), 0u);          \
      return valid;                                                           \
    }                                                                         \
  };

// value, lower, upper, scale, base unit (flows per hour, pressures in bar,
// duties in GJ/h, temperatures in C).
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
KX_VARIABLE_TYPE(KX_HEAD, KX_REALVARIABLE, 1.0, -1e6, 1e6, 1.0, "m")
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

KX_OPTION_TYPE(KX_YESNO, KX_STRINGPARAMETER, "No", "No\"Yes\"")
KX_OPTION_TYPE(KX_ONOFF, KX_STRINGPARAMETER, "Off", "Off\"On\"")
// Phases a flash or a stream may hold.
KX_OPTION_TYPE(KX_VALIDPHASETYPE, KX_STRINGPARAMETER, "Vapor-Liquid",
               "Liquid-Liquid\"Liquid-Only\"Vapor-Liquid\"Vapor-Liquid-Liquid\"Vapor-Only\"")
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
KX_VARIABLE_TYPE(KX_VOLUME, KX_REALVARIABLE, 1.0, 0.0, 1e10, 1.0, "m3")
KX_VARIABLE_TYPE(KX_DENS_MASS, KX_REALVARIABLE, 1000.0, 0.0, 1e5, 1.0, "kg/m3")
KX_VARIABLE_TYPE(KX_FLOW_MOL_, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kmol/hr")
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
