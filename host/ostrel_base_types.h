// Variable and option types of the base library that its ports and property
// submodels need and the variable-type table (ostrel.h) does not hold yet.
// They belong with the others in that table, where they move once it
// carries them.
#pragma once
#include "ostrel.h"

KX_VARIABLE_TYPE(KX_VOL_MOL, KX_REALVARIABLE, 0.1, 0.0, 1e6, 1.0, "m3/kmol")
KX_VARIABLE_TYPE(KX_VAPFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_LIQFRACTION, KX_REALVARIABLE, 0.5, 0.0, 1.0, 1.0, "")
// Molar entropies, relative to each pure ideal gas at 298.15 K and 1 bar.
KX_VARIABLE_TYPE(KX_ENTR_MOL, KX_REALVARIABLE, 0.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_ENTR_MOL_VAP, KX_ENTR_MOL, 0.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
KX_VARIABLE_TYPE(KX_ENTR_MOL_LIQ, KX_ENTR_MOL, -100.0, -1e5, 1e5, 1.0, "kJ/kmol/K")
// A molar flow of either sign (negative against the port's direction).
KX_VARIABLE_TYPE(KX_FLOW_MOL_REV, KX_REALVARIABLE, 1.0, -1e10, 1e10, 1.0, "kmol/hr")
// Polymer and catalyst attribute values of a stream.
KX_VARIABLE_TYPE(KX_POLATTRIBUTES, KX_REALVARIABLE, 0.0, -1e35, 1e35, 1.0, "")
// How a flash's vapour departs from equilibrium.
KX_OPTION_TYPE(KX_EFFICTYPE, KX_STRINGPARAMETER, "Murphree", "Murphree\"Vaporization\"")
// A catalyst's fraction of the reactor contents, and a solid's mass density.
KX_VARIABLE_TYPE(KX_CAT_FRACTION, KX_REALVARIABLE, 0.0, 0.0, 1.0, 1.0, "")
KX_VARIABLE_TYPE(KX_DENS_MASS_SOL, KX_DENS_MASS, 1500.0, 0.0, 1e5, 1.0, "kg/m3")
// A component's reaction rate per unit of reactor volume (either sign).
KX_VARIABLE_TYPE(KX_REACTION, KX_REALVARIABLE, 0.0, -1e10, 1e10, 1.0, "kmol/m3/hr")
