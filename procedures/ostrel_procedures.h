// Procedures the library calls whole from the base model library ("Ostrel"):
// the limiting procedure and the mixture heat-capacity procedures of the
// property system. Each takes its inputs in the order given and yields one
// output; the heat-capacity procedures take the calling model's component
// list. Their routines belong to the base library (a flowsheet, a test or the
// inspector registers them); none writes an input back.
#pragma once
#include "procedures/procedure_template.h"

// A value held between a lower and an upper limit: (value, lower, upper)
// give the limited value.
KX_PROCEDURE_CLASS(KXProc_PLIMIT, 3, 1, 0, KX_ProcedureType_F, 1)
  KX_PROCEDURE_MODE(0)
};

// Vapour molar heat capacity at constant pressure, kJ/kmol/K: (T in C,
// P in bar, mole fractions over the component list).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Vapour molar heat capacity at constant volume, kJ/kmol/K; inputs as above.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCV_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Liquid molar heat capacity, kJ/kmol/K; inputs as above.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};

// Liquid molar heat capacity of a liquid that carries polymer: (T, P, mole
// fractions, zeroth moment, segment amounts over the segment set, first
// moment).
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PCP_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2)
  KX_PROCEDURE_MODE(0)
};
