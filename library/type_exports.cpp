#include "frame/exports.h"

#include "library/all_types.h"
#include "library/type_list.h"

KX_LIBRARY_TYPES(KX_EXPORT_TYPE)
