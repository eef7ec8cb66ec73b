// What a user reads about each exported type of the model library before
// driving it: its family (the folder models/<family>/ its source lives in)
// and one line on what it models. The inspector's --list prints it beside the
// kind the type's own identity text gives the host.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace inspect {

struct CatalogEntry {
  const char* name;     // the exported type name, "STAGE"
  const char* family;   // "columns"
  const char* summary;  // one line
};

// Every type of the model library's type list (library/type_list.h), by
// family (in the order of the families below), then in the list's order.
const std::vector<CatalogEntry>& TypeCatalog();
// The families in the order they are listed.
const std::vector<std::string>& Families();
// The entry of a type by name (ignoring case); null when the catalog has none.
const CatalogEntry* FindInCatalog(const std::string& name);

// The types the libraries export (path and handle of each loaded library),
// grouped by family, one line each: name, kind (the first word of the
// identity text the type gives the host: Model, Structure ...) and summary.
// Types the catalog does not know are listed after, under their library.
// With `json`, the same as one JSON document.
std::string TypeList(const std::vector<std::pair<std::string, void*>>& libraries, bool json = false);

}  // namespace inspect
