// The user valve table: the valve characteristic KX_VALTYPE reads its flow
// coefficient "CV", its pressure-recovery factor "FL" and its pressure-drop
// ratio factor "XT" from tables of the user's through the routine
// "RQ55IF_spvalve" of the library "Tessaly" (compatibility level 2). A plain
// procedure class: no component list, no pre- or post-call. Call sites in
// reaction_call_sites.h.
#pragma once
#include "procedures/procedure_template.h"

// One quantity Q (CV, FL or XT) from its table at the valve's position:
//   "NPTS" (integer), "POSX"(i) and the table of Q ("CVAL", "FLVAL" or
//   "XTVAL")(i) for i in "NPOINTS" (two vectors of equal length), "POS",
//   the lower and upper value of Q, its calculation option (integer) -> Q.
KX_PROCEDURE_CLASS(KXProc_PUSRVAL, 7, 1, 2, KX_ProcedureType_F, 2)
KX_PROCEDURE_MODE(0)
}
;
