// Vessel geometry ("Ostrel"): the volume below a level, the total volume and
// the wall area wetted below a level, from the vessel's height or length,
// its diameter and its vessel-type and head-type texts (packed as the option
// members hold them). Each routine gives its own derivatives.
#pragma once
#include "procedures/procedure_template.h"

// Volume below a level. Inputs: level, height or length, diameter, vessel
// type (text), head type (text). Output: the volume.
KX_PROCEDURE_CLASS(KXProc_PLEVVES, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// Total volume. Inputs: height or length, diameter, head type (text). Output:
// the volume. Every call is bracketed by the calling model's component list.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PVTVOL, 3, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;

// Wetted wall area below a fire level. Inputs: level, length, diameter,
// vessel type (text), head type (text). Output: the area.
KX_PROCEDURE_CLASS(KXProc_PWETAREAVES, 5, 1, 0, KX_ProcedureType_F, 1)
KX_PROCEDURE_RETURNS_DERIVATIVES
KX_PROCEDURE_MODE(0)
}
;
