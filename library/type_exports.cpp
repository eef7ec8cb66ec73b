#include "frame/exports.h"
#include "library/all_types.h"
#include "library/type_list.h"

#define KX_EXPORT_LISTED_TYPE(TypeName, Class, ...) KX_EXPORT_TYPE(TypeName, Class)
KX_LIBRARY_TYPES(KX_EXPORT_LISTED_TYPE)
