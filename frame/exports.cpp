/*
 * Expands the export macro over the library's type list, defining the listed types' C entry
 * points.
 */
#include "frame/exports.h"

#include "frame/all_types.h"
#include "frame/type_list.h"

KX_LIBRARY_TYPES(KX_EXPORT_TYPE)
