// Component-list property procedures of the library "Tessaly": each takes the
// calling model's component list, and every call of its routine is bracketed
// by that list's BeginPropertiesCall and EndPropertiesCall (only once the
// library is loaded: a call that cannot load it leaves the list alone).
// Tables in property_procedures.cpp; call sites in reaction_call_sites.h.
#pragma once
#include "procedures/procedure_template.h"

// The molar enthalpy of every component of the list, for the liquid or the
// vapour, at a temperature and pressure (the kinetics models' "HL" and "HV"
// at the flowsheet's "T_STD" and "P_STD"):
//   temperature, pressure, phase code (an integer given by value: 0 liquid,
//   1 vapour) -> the enthalpies (nc), in the order of the list's components.
// Nothing is ever written back into its inputs.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PENTH_MOLAR, 3, 1, 1, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(0)
}
;

// Bound for other model libraries: two reals, a real vector and an integer
// in; one real out.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PFKCALC, 4, 1, 1, KX_ProcedureType_F, 1)
}
;

// Bound for other model libraries: a text, an integer, three reals, a real
// vector, three reals and a text in; a vector, a matrix and two vectors out.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVANTOR, 10, 4, 6, KX_ProcedureType_F, 1)
}
;
