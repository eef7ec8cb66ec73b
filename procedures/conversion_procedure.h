// The conversion procedure ("Tessaly"), built for other libraries and hosts:
// fourteen real scalars give eleven; the caller chooses the mode value and
// what each argument stands for. Finite differences.
#pragma once
#include "procedures/procedure_template.h"

KX_PROCEDURE_CLASS(KXProc_PCONV, 14, 11, 0, KX_ProcedureType_F, 2)
}
;
