// The procedure classes the crystallisation family calls: the system
// library's table interpolation, and the base library's electrolyte
// equilibrium constant, liquid activity coefficients and pure-phase molar
// densities. Their tables and names are in crystallization_procedures.cpp.
#pragma once
#include "procedures/procedure_template.h"

// Interpolation in a table (system library, C convention). Inputs: the
// abscissa, the column of values, the column of abscissae (both of the
// table's length) and an integer (1). Output: the value at the abscissa.
KX_PROCEDURE_CLASS(KXProc_INTERPOLATE, 4, 1, 2, KX_ProcedureType_C, 4)
  KX_PROCEDURE_MODE(3)
};

// Natural logarithm of a reaction's equilibrium constant from the electrolyte
// chemistry. Inputs: temperature, pressure, one stoichiometric coefficient
// per component of the list. Output: ln K.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PKRXN_ELEC, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Liquid activity coefficients. Inputs: temperature, pressure, the mole
// fractions of the list's components. Output: one coefficient per component.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PACT_COEFF_LIQ, 3, 1, 2, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Molar density of the liquid (solid) phase of a composition. Inputs:
// temperature, pressure, the mole fractions of the list's components.
// Output: the molar density.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PDENS_MOL_SOL, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};
