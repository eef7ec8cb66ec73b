// User-kinetics procedures: the user's own reaction-rate routines of the
// stirred-tank reactor ("VESSIX"), the column stage and its user-reaction
// submodel ("STRANDEL") and the plug-flow reactor ("TUBREX"), all in the
// procedure library "Tessaly". Each routine returns one reaction rate per
// component of the calling model's component list, so each call gives one
// equation per component; every routine call is bracketed by that list's
// BeginPropertiesCall and EndPropertiesCall. The tables are in
// kinetics_procedures.cpp; where each class is called from, and with what
// label, call number, group and mode value, is in reaction_call_sites.h.
//
// Argument lists below are in position order, inputs then "->" the output.
// nc is the number of components of the list, nr the number of elements of
// the model's set "REACTIONS"; a vector written with a parameter's name
// ("DBLKINT"("NBINT")) runs over the range 1 to that parameter's value. No
// argument is a constant, and the routine may write every input back.
// "DBLKINT", "DRINT", "INTV" and "INTBV" are integer values held and passed
// as reals.
#pragma once
#include "procedures/procedure_template.h"

// ---- stirred-tank reactor, called by the user-kinetics submodel
// KX_USERREACTION when "MODTYPE" is "VESSIX".

// An additional (closed) flash: "DOFLASH" true.
//   "BLOCKID", "RXID", "V", "V_REAC_FR", "T", "P", "Z"(nc), "F",
//   "COEF"(nc, nr), "DBLKINT"("NBINT"), "DBLKREAL"("NBREL"), "INTWORK",
//   "RELWORK", "USERV", "DRINT"("NINT"), "DRREAL"("NREL"), "INTWRK",
//   "RELWRK", "NRTY", "BETA", "VF", "LF", "VV", "VL", "UOM" -> "RATE"(nc)
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PRKUSR, 25, 1, 8, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// One valid phase: as KXProc_PRKUSR with the phase-case flag "IVALIDPHASES"
// and "PROPCALC" after "RXID".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PRKUSR1, 27, 1, 8, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// Two valid phases: as KXProc_PRKUSR1 with two composition vectors (nc) after
// "Z": "Y" and "X" for "Vapor-Liquid", "X1" and "X2" for "Liquid-FreeWater"
// and "Liquid-Liquid".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PRKUSR2, 29, 1, 10, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// Three valid phases: as KXProc_PRKUSR1 with "Y", "X1" and "X2" after "Z".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PRKUSR3, 30, 1, 11, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// ---- column stage (KX_STAGE, "RTYPE" "USER")

// A vapour and one liquid.
//   "RCTID", "STAGENUMBER", "T", "P", "VF", "F_OUT", "X"(nc), "Y"(nc),
//   "COEF"(nc, nr), "LHOLDBASIS", "LIQREACHOLDUP", "RESTIMEL", "VHOLDBASIS",
//   "VAPREACHOLDUP", "RESTIMEV", "INTV"("NINT"), "REALV"("NREAL"),
//   "INTBV"("NINTB"), "REALBV"("NREALB"), "NINTW", "NREALW" -> "RATE"(nc)
//   (or "RATEU"(nc) when the flash uses true components)
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PZEVKUSR, 21, 1, 9, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(10)
}
;

// A vapour and two liquids (or a liquid and free water): as KXProc_PZEVKUSR
// with "LF1" and "LF2" after "VF", and "X1", "X2" (over the stage's set
// "COMP3PHASE") in place of "X", before "Y".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PZEVKUS3, 24, 1, 10, KX_ProcedureType_F, 1)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(10)
}
;

// The stage's user-reaction submodel (KX_USERREACTION, "MODTYPE" "STRANDEL").
//   "STAGENUMBER", "BLOCKID", "RXID", "V", "T", "P", "Z"(nc), "F",
//   "COEF"(nc, nr), "DBLKINT"("NBINT"), "DBLKREAL"("NBREL"), "INTWORK",
//   "RELWORK", "USERV", "DRINT"("NINT"), "DRREAL"("NREL"), "INTWRK",
//   "RELWRK", "NRTY", "BETA", "VF", "LF", "DISTI_IHLBAS", "DISTI_IHVBAS",
//   "DISTR_HLDLIQ", "DISTR_HLDVAP", "DISTR_TIMLIQ", "DISTR_TIMVAP" (hours)
//   -> "RATE"(nc)
// Its routine is not called at the postcall.
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PZORKUSER, 28, 1, 8, KX_ProcedureType_F, 1)
KX_PROCEDURE_MODE(50)
}
;

// ---- plug-flow reactor (KX_TUBREX_USERREACTION, and KX_USERREACTION with
// "MODTYPE" "TUBREX"); compatibility level 2.

// An additional (closed) flash, and the plug-flow form of KX_USERREACTION.
//   "BLOCKID", "RXID", "NCTYPE", "NTUBE", "TL" ("L" in KX_USERREACTION),
//   "EL", "XCURR", "DIAM", "VOIDAGE", "RHOM_CAT", "TCOOL", "T", "P", "Z"(nc),
//   "F", "COEF"(nc, nr), "DBLKINT"("NBINT"), "DBLKREAL"("NBREL"), "INTWORK",
//   "RELWORK", "USERV", "DRINT"("NINT"), "DRREAL"("NREL"), "INTWRK",
//   "RELWRK", "NRTY", "BETA", "VF", "LF", "VV", "VL", "UOM"
//   -> "RATE_L"(nc) (rates per unit length; "RATE" in KX_USERREACTION)
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOUSR, 32, 1, 8, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// One valid phase: as KXProc_PIXOUSR with "IVALIDPHASES" and "PROPCALC"
// after "RXID".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOUSR1, 34, 1, 8, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// Two valid phases: as KXProc_PIXOUSR1 with two composition vectors after
// "Z": "X1", "X2" for "Liquid-FreeWater", "Y", "X" for "Vapor-Liquid".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOUSR2, 36, 1, 10, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;

// Three valid phases: as KXProc_PIXOUSR1 with "Y", "X1", "X2" after "Z".
KX_PROCEDURE_CLASS_WITH_LIST(KXProc_PIXOUSR3, 37, 1, 11, KX_ProcedureType_F, 2)
KX_PROCEDURE_POSTCALL
KX_PROCEDURE_MODE(50)
}
;
