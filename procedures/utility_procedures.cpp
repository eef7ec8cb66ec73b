#include "procedures/utility_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PDIVIDE, 2, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spdivi", "Ostrel", (4, 4, 4), (0, 0, 0),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PMINRAMP, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spminrmp", "Ostrel", (4, 4, 4, 4),
                    (0, 0, 0, 0), (true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PMINRAMPA, 4, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spminarm", "Ostrel", (4, 4, 4, 4, 4),
                    (0, 0, 0, 0, 0), (true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PQSPEC, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spqspc", "Ostrel", (4, 4, 4, 4, 4, 4),
                    (0, 0, 0, 0, 0, 0), (true, true, true, true, true))

KX_PROCEDURE_DEFINE(KXProc_PRAMP, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spramp", "Tessaly", (4, 4, 4, 4, 4, 4),
                    (0, 0, 0, 0, 0, 0), (true, false, false, false, false))

KX_PROCEDURE_DEFINE(KXProc_PEFFP, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_speffp", "Tessaly", (4, 4, 4, 4),
                    (0, 0, 0, 0), (true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PLIMIT_ABS, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_splim_abs", "Tessaly", (4, 4, 4, 4),
                    (0, 0, 0, 0), (true, false, false))
KX_PROCEDURE_DEFINE(KXProc_PPSPEC, 4, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_sppspc", "Tessaly", (4, 4, 4, 4, 4),
                    (0, 0, 0, 0, 0), (true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PSQRT, 1, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spsqrt", "Tessaly", (4, 4), (0, 0), (true))

KX_PROCEDURE_DEFINE(KXProc_PMIN, 2, 1, 1, KX_ProcedureType_F, 1, "RQ55IF_sppmin", "Tessaly", (4, 2, 4), (1, 0, 0),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PMULT2D, 2, 1, 4, KX_ProcedureType_F, 1, "RQ55IF_spmatr", "Tessaly", (4, 4, 4), (2, 1, 1),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PPROD, 2, 1, 4, KX_ProcedureType_F, 2, "RQ55IF_spprod", "Tessaly", (4, 4, 4), (1, 2, 1),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PPROD1, 2, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spprd1", "Tessaly", (4, 4, 4), (1, 1, 0),
                    (true, true))
KX_PROCEDURE_DEFINE(KXProc_PRFAC, 2, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_sprfac", "Tessaly", (4, 4, 4), (1, 1, 0),
                    (true, true))
