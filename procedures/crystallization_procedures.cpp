#include "procedures/crystallization_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_INTERPOLATE, 4, 1, 2, KX_ProcedureType_C, 4, "interpolate", "Stratum", (4, 4, 4, 2, 4),
                    (0, 1, 1, 0, 0), (true, true, true, false))
