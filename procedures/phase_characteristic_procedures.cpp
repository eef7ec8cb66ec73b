#include "procedures/phase_characteristic_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PCHAIRX, 8, 2, 0, KX_ProcedureType_F, 1, "RQ55IF_spchrx", "Ostrel",
                    (4, 4, 4, 4, 4, 4, 4, 2, 4, 4), (0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (false, true, true, true, false, true, true, false))
// Every input of the two-liquid form may be a variable: the column stage
// passes its specified distillate rate as the first.
KX_PROCEDURE_DEFINE(KXProc_PL12CHAIRX, 7, 2, 0, KX_ProcedureType_F, 1, "RQ55IF_spl12x", "Ostrel",
                    (4, 4, 4, 4, 4, 4, 4, 4, 4), (0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true))
