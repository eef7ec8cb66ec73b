// Performance curves of pumps and compressors ("Tessaly"): a family of
// curves, one per shaft speed, given as tables (curve by point, in column
// order) or as polynomial coefficients, evaluated at one flow and one shaft
// speed. Both routines give their own derivatives and are also called before
// the solution; the compressor's also after it.
#pragma once
#include "procedures/procedure_template.h"

// Pump curve. Inputs: curve format (text), number of curves, largest number
// of points, points per curve (integer vector), shaft speed, speed of each
// curve (vector), curve-value table and flow table (matrices of the same
// sizes), coefficients (matrix, four per curve), flow, interpolation method
// (text). Output: the curve family's value.
KX_PROCEDURE_CLASS(KXProc_PPUMPCURVE, 11, 1, 8, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_PRECALL
KX_PROCEDURE_MODE(500)
}
;

// Compressor curve. Inputs: curve format (text), number of curves, largest
// number of points, points per curve (integer vector), extrapolation beyond
// surge and stonewall (text), shaft speed, speed of each curve (vector),
// curve-value and flow tables (matrices), coefficients (matrix), surge and
// stonewall values (vectors), flow, interpolation method (text). Outputs:
// the curve value, the percentage above surge, the percentage below
// stonewall.
KX_PROCEDURE_CLASS(KXProc_PPCURVE, 14, 3, 10, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_PRECALL
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;
