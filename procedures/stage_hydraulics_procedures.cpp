#include "procedures/stage_hydraulics_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PHYDRA, 15, 10, 0, KX_ProcedureType_F, 1, "RQ55IF_sphydr", "Tessaly",
                    (5, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // block, stage, section, type; reals
                     4, 4, 4, 4, 4, 4, 4, 4, 4, 4),                // ten outputs
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PHYDRAP, 16, 10, 0, KX_ProcedureType_F, 1, "RQ55IF_sphydrp", "Tessaly",
                    (5, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // block, column, stage, section, type; reals
                     4, 4, 4, 4, 4, 4, 4, 4, 4, 4),                   // ten outputs
                    (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                    (true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true))
