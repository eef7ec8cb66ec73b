#include "procedures/crystallization_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_INTERPOLATE, 4, 1, 2, KX_ProcedureType_C, 4, "interpolate", "Stratum",
                    (4, 4, 4, 2, 4), (0, 1, 1, 0, 0), (true, true, true, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PKRXN_ELEC, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spkrxelec", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (true, true, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PACT_COEFF_LIQ, 3, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spactliq", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 1), (true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PDENS_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spdmliq", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PDENS_MOL_SOL, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spdmsol", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (true, true, true))
