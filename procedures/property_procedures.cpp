#include "procedures/property_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position (2 integer, 4 real, 5 text), dimension counts per
// position, variable inputs.

// Temperature and pressure are the flowsheet's globals: the routine never
// moves them.
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PENTH_MOLAR, 3, 1, 1, KX_ProcedureType_F, 1, "RQ55IF_spenth_molar", "Tessaly",
                              (4, 4, 2, 4), (0, 0, 0, 1), (false, false, false))

// The routine's name has no second "C".
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PFKCALC, 4, 1, 1, KX_ProcedureType_F, 1, "RQ55IF_SPFKCAL", "Tessaly",
                              (4, 4, 4, 2, 4), (0, 0, 1, 0, 0), (true, true, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PVANTOR, 10, 4, 6, KX_ProcedureType_F, 1, "RQ55IF_vantor", "Tessaly",
                              (5, 2, 4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4), (0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 1, 1),
                              (true, true, true, true, true, true, true, true, true, true))
