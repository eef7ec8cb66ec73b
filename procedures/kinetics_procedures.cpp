#include "procedures/kinetics_procedures.h"

#include "procedures/all_true_lists.h"
#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position (2 integer, 4 real, 5 text), dimension counts per
// position, variable inputs. Every routine may write every input back.

// ---- stirred-tank reactor

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PRKUSR, 25, 1, 8, KX_ProcedureType_F, 1, "RQ55IF_sprkusr", "Tessaly",
                              (5, 5,              // BLOCKID, RXID
                               4, 4, 4, 4,        // V, V_REAC_FR, T, P
                               4, 4, 4,           // Z, F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE
                              (0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_5))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PRKUSR1, 27, 1, 8, KX_ProcedureType_F, 1, "RQ55IF_sprkusr1", "Tessaly",
                              (5, 5, 2, 4,        // BLOCKID, RXID, IVALIDPHASES, PROPCALC
                               4, 4, 4, 4,        // V, V_REAC_FR, T, P
                               4, 4, 4,           // Z, F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE
                              (0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_5, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PRKUSR2, 29, 1, 10, KX_ProcedureType_F, 1, "RQ55IF_sprkusr2", "Tessaly",
                              (5, 5, 2, 4,        // BLOCKID, RXID, IVALIDPHASES, PROPCALC
                               4, 4, 4, 4,        // V, V_REAC_FR, T, P
                               4, 4, 4,           // Z, Y or X1, X or X2
                               4, 4,              // F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE
                              (0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_5, true, true, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PRKUSR3, 30, 1, 11, KX_ProcedureType_F, 1, "RQ55IF_sprkusr3", "Tessaly",
                              (5, 5, 2, 4,        // BLOCKID, RXID, IVALIDPHASES, PROPCALC
                               4, 4, 4, 4,        // V, V_REAC_FR, T, P
                               4, 4, 4, 4,        // Z, Y, X1, X2
                               4, 4,              // F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE
                              (0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_10))

// ---- column stage and its user-reaction submodel

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PZEVKUSR, 21, 1, 9, KX_ProcedureType_F, 1, "RQ55IF_spzevkusr", "Tessaly",
                              (5, 2,        // RCTID, STAGENUMBER
                               4, 4, 4, 4,  // T, P, VF, F_OUT
                               4, 4, 4,     // X, Y, COEF
                               2, 4, 4,     // LHOLDBASIS, LIQREACHOLDUP, RESTIMEL
                               2, 4, 4,     // VHOLDBASIS, VAPREACHOLDUP, RESTIMEV
                               4, 4, 4, 4,  // INTV, REALV, INTBV, REALBV
                               2, 2,        // NINTW, NREALW
                               4),          // RATE or RATEU
                              (0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1),
                              (KX_ALL_TRUE_20, true))

// The routine's name is upper case after its prefix.
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PZEVKUS3, 24, 1, 10, KX_ProcedureType_F, 1, "RQ55IF_SPZEVKUS3", "Tessaly",
                              (5, 2,              // RCTID, STAGENUMBER
                               4, 4, 4, 4, 4, 4,  // T, P, VF, LF1, LF2, F_OUT
                               4, 4, 4, 4,        // X1, X2, Y, COEF
                               2, 4, 4,           // LHOLDBASIS, LIQREACHOLDUP, RESTIMEL
                               2, 4, 4,           // VHOLDBASIS, VAPREACHOLDUP, RESTIMEV
                               4, 4, 4, 4,        // INTV, REALV, INTBV, REALBV
                               2, 2,              // NINTW, NREALW
                               4),                // RATE
                              (0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1),
                              (KX_ALL_TRUE_20, true, true, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PZORKUSER, 28, 1, 8, KX_ProcedureType_F, 1, "RQ55IF_spzorkuser", "Tessaly",
                              (2, 5, 5,        // STAGENUMBER, BLOCKID, RXID
                               4, 4, 4,        // V, T, P
                               4, 4, 4,        // Z, F, COEF
                               4, 4, 2, 2, 2,  // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,  // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4,        // BETA, VF, LF
                               2, 2,           // DISTI_IHLBAS, DISTI_IHVBAS
                               4, 4, 4, 4,     // DISTR_HLDLIQ, DISTR_HLDVAP, DISTR_TIMLIQ, DISTR_TIMVAP
                               4),             // RATE
                              (0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_5, true, true, true))

// ---- plug-flow reactor

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOUSR, 32, 1, 8, KX_ProcedureType_F, 2, "RQ55IF_spixousr", "Tessaly",
                              (5, 5, 2,           // BLOCKID, RXID, NCTYPE
                               4, 4, 4, 4, 4,     // NTUBE, TL, EL, XCURR, DIAM
                               4, 4, 4, 4, 4,     // VOIDAGE, RHOM_CAT, TCOOL, T, P
                               4, 4, 4,           // Z, F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE_L
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_10, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOUSR1, 34, 1, 8, KX_ProcedureType_F, 2, "RQ55IF_spixousr1", "Tessaly",
                              (5, 5, 2, 4, 2,     // BLOCKID, RXID, IVALIDPHASES, PROPCALC, NCTYPE
                               4, 4, 4, 4, 4,     // NTUBE, TL, EL, XCURR, DIAM
                               4, 4, 4, 4, 4,     // VOIDAGE, RHOM_CAT, TCOOL, T, P
                               4, 4, 4,           // Z, F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE_L
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_10, true, true, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOUSR2, 36, 1, 10, KX_ProcedureType_F, 2, "RQ55IF_spixousr2", "Tessaly",
                              (5, 5, 2, 4, 2,     // BLOCKID, RXID, IVALIDPHASES, PROPCALC, NCTYPE
                               4, 4, 4, 4, 4,     // NTUBE, TL, EL, XCURR, DIAM
                               4, 4, 4, 4, 4,     // VOIDAGE, RHOM_CAT, TCOOL, T, P
                               4, 4, 4,           // Z, X1 or Y, X2 or X
                               4, 4,              // F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE_L
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_10, KX_ALL_TRUE_5, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOUSR3, 37, 1, 11, KX_ProcedureType_F, 2, "RQ55IF_spixousr3", "Tessaly",
                              (5, 5, 2, 4, 2,     // BLOCKID, RXID, IVALIDPHASES, PROPCALC, NCTYPE
                               4, 4, 4, 4, 4,     // NTUBE, TL, EL, XCURR, DIAM
                               4, 4, 4, 4, 4,     // VOIDAGE, RHOM_CAT, TCOOL, T, P
                               4, 4, 4, 4,        // Z, Y, X1, X2
                               4, 4,              // F, COEF
                               4, 4, 2, 2, 2,     // DBLKINT, DBLKREAL, INTWORK, RELWORK, USERV
                               4, 4, 2, 2, 2,     // DRINT, DRREAL, INTWRK, RELWRK, NRTY
                               4, 4, 4, 4, 4, 2,  // BETA, VF, LF, VV, VL, UOM
                               4),                // RATE_L
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 1),
                              (KX_ALL_TRUE_20, KX_ALL_TRUE_10, KX_ALL_TRUE_5, true, true))
