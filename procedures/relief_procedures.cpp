#include "procedures/relief_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PSIMPSON_INTEGRATION, 7, 3, 0, KX_ProcedureType_F, 1, "RQ55IF_psimpint", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4), (0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, false, false, false))
KX_PROCEDURE_DEFINE(KXProc_PDIENER_INTEGRATION, 11, 3, 0, KX_ProcedureType_F, 1, "RQ55IF_pdienerint", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4), (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, false, false, false, false, false, false, false))
KX_PROCEDURE_DEFINE(KXProc_PVISCCORR, 1, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spvisccorr", "Tessaly", (4, 4), (0, 0),
                    (false))
