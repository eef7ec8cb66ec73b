#include "procedures/valve_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs:
// "NPTS", "POSX", the table, "POS", lower value, upper value, option -> Q.
KX_PROCEDURE_DEFINE(KXProc_PUSRVAL, 7, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spvalve", "Tessaly",
                    (2, 4, 4, 4, 4, 4, 2, 4), (0, 1, 1, 0, 0, 0, 0, 0), (true, true, true, true, true, true, true))
