// Distillation procedures ("Tessaly") built for other libraries and hosts;
// the caller chooses the mode value and what each argument stands for.
#pragma once
#include "procedures/procedure_template.h"

// A real vector and an integer (never written back) give a real vector; the
// routine gives its own derivatives. Sizes: input 1, then the output.
KX_PROCEDURE_CLASS(KXProc_PDISTL_FACT, 2, 1, 2, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;

// Five real vectors and a real scalar (third) give two real vectors. Seven
// sizes: inputs 1, 2, 4, 5, 6, then the two outputs.
KX_PROCEDURE_CLASS(KXProc_PDISTL_FEED, 6, 2, 7, KX_ProcedureType_F, 2)
}
;

// Five real scalars give one; the routine gives its own derivatives.
KX_PROCEDURE_CLASS(KXProc_PDISTL_QUAL, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
}
;
