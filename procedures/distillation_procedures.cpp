#include "procedures/distillation_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PDISTL_FACT, 2, 1, 2, KX_ProcedureType_F, 1, "RQ55IF_sprecv", "Tessaly", (4, 2, 4),
                    (1, 0, 1), (true, false))
KX_PROCEDURE_DEFINE(KXProc_PDISTL_FEED, 6, 2, 7, KX_ProcedureType_F, 2, "RQ55IF_spdisf", "Tessaly",
                    (4, 4, 4, 4, 4, 4, 4, 4), (1, 1, 0, 1, 1, 1, 1, 1), (true, true, true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PDISTL_QUAL, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spqual", "Tessaly", (4, 4, 4, 4, 4, 4),
                    (0, 0, 0, 0, 0, 0), (true, true, true, true, true))
