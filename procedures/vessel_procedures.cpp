#include "procedures/vessel_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PLEVVES, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_splevv", "Ostrel", (4, 4, 4, 5, 5, 4),
                    (0, 0, 0, 0, 0, 0), (true, true, true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PVTVOL, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spvtvol", "Ostrel", (4, 4, 5, 4),
                              (0, 0, 0, 0), (true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PWETAREAVES, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spwav", "Ostrel", (4, 4, 4, 5, 5, 4),
                    (0, 0, 0, 0, 0, 0), (true, true, true, true, true))
