// The procedure classes the crystallisation family calls: the system
// library's table interpolation (its table and names in
// crystallization_procedures.cpp), and the base library's electrolyte
// equilibrium constant, liquid activity coefficients and pure-phase molar
// densities (base_library_procedures.h).
#pragma once
#include "procedures/base_library_procedures.h"
#include "procedures/procedure_template.h"

// Interpolation in a table (system library, C convention). Inputs: the
// abscissa, the column of values, the column of abscissae (both of the
// table's length) and an integer (1). Output: the value at the abscissa.
KX_PROCEDURE_CLASS(KXProc_INTERPOLATE, 4, 1, 2, KX_ProcedureType_C, 4)
KX_PROCEDURE_MODE(3)
}
;
