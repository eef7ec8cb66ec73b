// The procedure engine of the two runtime bases, built once.
#include "procedures/procedure_engine_impl.h"

template class KX_ProcedureEngine<KX_ProcedureType_F>;
template class KX_ProcedureEngine<KX_ProcedureType_C>;
