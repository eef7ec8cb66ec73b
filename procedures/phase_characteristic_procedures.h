// Phase characteristics of outlet draws ("Ostrel"): the routine relates the
// holdup that feeds a draw to what the draw takes. Output 1 is the share of
// the draw the outlet delivers (scaled by input 1: 1.0 gives a fraction, a
// specified draw flow gives the delivered flow), output 2 an overflow molar
// flow. Both routines give their own derivatives and are called at every
// evaluation, whether or not an input changed.
#pragma once
#include "procedures/procedure_template.h"

// One controlling quantity: a liquid (or solid) volume between "V_HEEL" and
// the total volume, with the limits "DEL_VL"/"DEL_VU" (form code 1), or the
// pressure between "P_MIN" and "P_MAX" with "DEL_PL"/"DEL_PU" (form code 0).
// Inputs: scale, quantity, "F_MAX", range low, range high, lower limit, upper
// limit, form code (integer). The scale, the range high and the form code are
// never written back.
KX_PROCEDURE_CLASS(KXProc_PCHAIRX, 8, 2, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_ALWAYS_CALL
KX_PROCEDURE_MODE(5)
}
;

// One of two liquid phases held together. Inputs: scale, volume of the
// drawn liquid, volume of the other liquid, "F_MAX", total volume, the drawn
// liquid's lower limit, "DEL_VU". The scale may be a variable: a decanter's
// specified distillate rate, which the call gives when the delivered rate is
// set by a mass specification.
KX_PROCEDURE_CLASS(KXProc_PL12CHAIRX, 7, 2, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_ALWAYS_CALL
KX_PROCEDURE_MODE(5)
}
;
