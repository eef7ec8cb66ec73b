// Numeric utility procedures: division, quantities granted against limits,
// the ramp, and the scalar and array utilities of the libraries "Ostrel" and
// "Tessaly". Every class here is a real-valued instance of the procedure
// engine; its tables and names are in utility_procedures.cpp.
#pragma once
#include "procedures/procedure_template.h"

// ---- division and limited quantities ("Ostrel"); each routine gives its
// own derivatives.

// The first input divided by the second ("LF1" / "LF" gives "BETA").
KX_PROCEDURE_CLASS(KXProc_PDIVIDE, 2, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(20)
}
;

// A requested quantity granted against another quantity and its lower limit
// ("P_DROPR", "P", "P_MIN" give "P_DROP").
KX_PROCEDURE_CLASS(KXProc_PMINRAMP, 3, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// A duty held back by the liquid volume ("QRT", "VL", "DEL_VL", "V" give "Q").
KX_PROCEDURE_CLASS(KXProc_PMINRAMPA, 4, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// A specified duty held back by temperature limits ("QR", "T", "T_MIN",
// "T_MAX", "DELTA_T" give "Q"); called at every evaluation.
KX_PROCEDURE_CLASS(KXProc_PQSPEC, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_ALWAYS_CALL
KX_PROCEDURE_MODE(5)
}
;

// ---- the ramp ("Tessaly"): the output follows the first input between two
// end points; only the first input may be written back.
KX_PROCEDURE_CLASS(KXProc_PRAMP, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// ---- scalar utilities ("Tessaly"); their callers choose the mode value.
KX_PROCEDURE_CLASS(KXProc_PEFFP, 3, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// The first input limited by the two fixed inputs.
KX_PROCEDURE_CLASS(KXProc_PLIMIT_ABS, 3, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

KX_PROCEDURE_CLASS(KXProc_PPSPEC, 4, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// The square root of the input.
KX_PROCEDURE_CLASS(KXProc_PSQRT, 1, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// ---- array utilities ("Tessaly")

// A minimum over a real vector, with an integer.
KX_PROCEDURE_CLASS(KXProc_PMIN, 2, 1, 1, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// A real matrix times a real vector gives a real vector.
KX_PROCEDURE_CLASS(KXProc_PMULT2D, 2, 1, 4, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// A real vector and a real matrix give a real vector (finite differences).
KX_PROCEDURE_CLASS(KXProc_PPROD, 2, 1, 4, KX_ProcedureType_F, 2)
}
;

// Two real vectors give a real value (finite differences).
KX_PROCEDURE_CLASS(KXProc_PPROD1, 2, 1, 2, KX_ProcedureType_F, 2)
}
;

KX_PROCEDURE_CLASS(KXProc_PRFAC, 2, 1, 2, KX_ProcedureType_F, 2)
}
;
