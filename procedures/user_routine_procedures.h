// The plug-flow reactor's user routines besides its kinetics: the user heat
// flux of the coolant models, and the user pressure-gradient, holdup and
// profile routines that other model libraries bind. All take the calling
// model's component list (every routine call is bracketed by its
// BeginPropertiesCall and EndPropertiesCall) and ask for compatibility level
// 2. The tables are in user_routine_procedures.cpp; call sites in
// reaction_call_sites.h.
#pragma once
#include "procedures/procedure_template.h"

// The user heat flux at one point i of the reactor (an element of the
// caller's set "NRANGE", which starts at 0), called once per point by
// KX_TUBREX_TCOOL1 and KX_TUBREX_COOLANT1 when "USERQ_FLUX" selects it:
//    1 "BLOCKID"; 2 "ICOOL_TYPE" (integer); 3 "L"; 4 "DIAM_"(i);
//    5 "L_PROFILE"(i); 6-13 "ANGLE", "ELEVATION", "ROUGHNESS", "AFRAC",
//      "NTUBE", "VOIDAGE", "DIA_PART", "SPHERICITY";
//   14-21 the process stream at point 0: "T_PROCESS"(0), "P_PROCESS"(0),
//      "Z_PROCESS"(c, 0) over the model's list (a vector), "F_PROCESS"(0),
//      "VF_PROCESS"(0), "RHOM_PROCESS"(0), "HM_PROCESS"(0), "MW_PROCESS"(0);
//   22-29 the same at point i;
//   30-37 the coolant at its inlet: temperature, pressure, mole fractions (a
//      vector over the list of the coolant inlet), molar flow, molar vapour
//      fraction, mass density, mass enthalpy, and the coolant's molecular
//      weight;
//   38-42 the coolant at point i: temperature, pressure, molar vapour
//      fraction, mass density, mass enthalpy;
//   43 "INTQ"("NINTQ") (integer values as reals); 44 "REALQ"("NREALQ");
//   45 "NIWORKQ", 46 "NRWORKQ" (integers)
//   -> 47 "Q_FLUX"(i), 48 "UVARS"(i, k) for k = 1 to "NUVAR".
// One call gives 1 + "NUVAR" equations: the heat flux, then the user
// variables.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOQFLUX_USER, 46, 2, 6, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// The user pressure gradient: a text, two integers, twelve reals, a vector,
// seven reals, a vector, seven reals, a vector, eleven reals, two vectors and
// two integers in; two reals and a vector out.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXODPDZ_USER, 47, 3, 6, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
}
;

// The user holdup: a text, seven reals, a vector, twelve reals, two vectors
// and two integers in; one real out.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOHLD_USER, 25, 1, 3, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
}
;

// A profile: a real and two real vectors in, one real out. Its library is
// named in lower case, and its routine is not called at the postcall.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOPROFILE, 3, 1, 2, KX_ProcedureType_F, 2)
}
;
