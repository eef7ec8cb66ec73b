// Relief-valve procedures ("Tessaly"). The two integrations take the
// expansion path of the relieving stream as the fit
//   v(p) = v(P1) (1 + alpha ((P1 / p)^beta - 1))
// (inputs: inlet pressure, P1, the pressure the expansion ends at, v(P1) on
// a mass basis, alpha, beta, ...) and give a mass flux, a throat pressure and
// a third value. Only their first four inputs may be written back; every
// routine here returns no derivatives (finite differences).
#pragma once
#include "procedures/procedure_template.h"

// Homogeneous equilibrium flow integrated by Simpson's rule. Inputs 5 to 7:
// alpha, beta, the number of integration points (a real). Outputs: mass
// flux, vena contracta pressure, critical-flow flag (1 critical).
KX_PROCEDURE_CLASS(KXProc_PSIMPSON_INTEGRATION, 7, 3, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(0)
}
;

// The Diener method. Inputs 5 to 11: alpha, beta, area, Diener constant,
// flow coefficient, critical-state switch (1.0 critical, 0.0 below),
// number of integration points (a real). Outputs: mass flux, throat
// pressure, area ratio.
KX_PROCEDURE_CLASS(KXProc_PDIENER_INTEGRATION, 11, 3, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(0)
}
;

// Viscosity correction factor of the valve from its Reynolds number; the
// input is never written back.
KX_PROCEDURE_CLASS(KXProc_PVISCCORR, 1, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(0)
}
;
