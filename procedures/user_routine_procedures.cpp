#include "procedures/user_routine_procedures.h"

#include "procedures/all_true_lists.h"
#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position (2 integer, 4 real, 5 text), dimension counts per
// position, variable inputs. Rows of ten positions; every routine may write
// every input back.

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOQFLUX_USER, 46, 2, 6, KX_ProcedureType_F, 2, "RQ55IF_spixoqflux_user",
                              "Tessaly",
                              (5, 2, 4, 4, 4, 4, 4, 4, 4, 4,  //  1-10
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // 11-20
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // 21-30
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // 31-40
                               4, 4, 4, 4, 2, 2, 4, 4),       // 41-46, outputs 47-48
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //  1-10
                               0, 0, 0, 0, 0, 1, 0, 0, 0, 0,  // 11-20: 16 "Z_PROCESS"(c, 0)
                               0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // 21-30: 24 "Z_PROCESS"(c, i)
                               0, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // 31-40: 32 coolant inlet mole fractions
                               0, 0, 1, 1, 0, 0, 0, 1),       // 43 "INTQ", 44 "REALQ", 48 "UVARS"
                              (KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_5, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXODPDZ_USER, 47, 3, 6, KX_ProcedureType_F, 2, "RQ55IF_spixodpdz_user", "Tessaly",
                              (5, 2, 2, 4, 4, 4, 4, 4, 4, 4,   //  1-10
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,   // 11-20
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,   // 21-30
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,   // 31-40
                               4, 4, 4, 4, 4, 2, 2, 4, 4, 4),  // 41-47, outputs 48-50
                              (0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   //  1-10
                               0, 0, 0, 0, 0, 1, 0, 0, 0, 0,   // 11-20: vector 16
                               0, 0, 0, 1, 0, 0, 0, 0, 0, 0,   // 21-30: vector 24
                               0, 1, 0, 0, 0, 0, 0, 0, 0, 0,   // 31-40: vector 32
                               0, 0, 0, 1, 1, 0, 0, 0, 0, 1),  // vectors 44, 45 and the output 50
                              (KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_5, true,
                               true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOHLD_USER, 25, 1, 3, KX_ProcedureType_F, 2, "RQ55IF_spixohld_user", "Tessaly",
                              (5, 4, 4, 4, 4, 4, 4, 4, 4, 4,  //  1-10
                               4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // 11-20
                               4, 4, 4, 2, 2, 4),             // 21-25, output 26
                              (0, 0, 0, 0, 0, 0, 0, 0, 1, 0,  //  1-10: vector 9
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 11-20
                               0, 1, 1, 0, 0, 0),             // vectors 22, 23
                              (KX_ALL_TRUE_10, KX_ALL_TRUE_10, KX_ALL_TRUE_5))

// The library name is lower case here, as the routine's users know it.
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PIXOPROFILE, 3, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spIXOProfile", "tessaly",
                              (4, 4, 4, 4), (0, 1, 1, 0), (true, true, true))
