// Runs of true for the variable-input lists of the procedure definitions
// (the last list of KX_PROCEDURE_DEFINE_WITH_LIST), for the families whose
// routines may write every input back.
#pragma once

#define KX_ALL_TRUE_5 true, true, true, true, true
#define KX_ALL_TRUE_10 KX_ALL_TRUE_5, KX_ALL_TRUE_5
#define KX_ALL_TRUE_20 KX_ALL_TRUE_10, KX_ALL_TRUE_10
