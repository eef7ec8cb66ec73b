#include "procedures/curve_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PPUMPCURVE, 11, 1, 8, KX_ProcedureType_F, 1, "RQ55IF_sppumpcurve", "Tessaly",
                    (5, 2, 2, 2, 4, 4, 4, 4, 4, 4, 5, 4), (0, 0, 0, 1, 0, 1, 2, 2, 2, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PPCURVE, 14, 3, 10, KX_ProcedureType_F, 1, "RQ55IF_sppcurve", "Tessaly",
                    (5, 2, 2, 2, 5, 4, 4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4),
                    (0, 0, 0, 1, 0, 0, 1, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true))
