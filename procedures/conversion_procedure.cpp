#include "procedures/conversion_procedure.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PCONV, 14, 11, 0, KX_ProcedureType_F, 2, "RQ55IF_SPPCONV", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // inputs
                     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4),          // outputs
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true))
