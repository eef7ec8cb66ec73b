#include "type_catalog.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstdio>
#include <map>

#include "exported_types.h"
#include "kvt_driver.h"
#include "kvtexp.h"
#include "library/type_list.h"
#include "report.h"

namespace inspect {

const std::vector<std::string>& Families() {
  static const std::vector<std::string> families = {"columns",  "exchangers", "machines", "particles", "piping",
                                                    "polymers", "reactors",   "relief",   "domains"};
  return families;
}

// The entries of the library's type list, family by family.
const std::vector<CatalogEntry>& TypeCatalog() {
  static const std::vector<CatalogEntry> catalog = [] {
#define KX_CATALOG_ENTRY(TypeName, Class, family, header, summary) {#TypeName, #family, summary},
    const CatalogEntry listed[] = {KX_LIBRARY_TYPES(KX_CATALOG_ENTRY)};
#undef KX_CATALOG_ENTRY
    std::vector<CatalogEntry> byFamily;
    for (const auto& family : Families())
      for (const CatalogEntry& e : listed)
        if (family == e.family) byFamily.push_back(e);
    return byFamily;
  }();
  return catalog;
}

const CatalogEntry* FindInCatalog(const std::string& name) {
  for (const auto& e : TypeCatalog())
    if (strcasecmp(e.name, name.c_str()) == 0) return &e;
  return nullptr;
}

}  // namespace inspect

namespace inspect {
namespace {

// The kind the type's identity text gives the host ("Model STAGE\tV10"
// gives Model); "?" when the factory gives no object.
std::string KindOf(void* library, const std::string& type) {
  using Factory = KX_Type* (*)();
  auto factory = reinterpret_cast<Factory>(dlsym(library, (type + "Factory").c_str()));
  KX_Type* object = factory ? factory() : nullptr;
  if (!object) return "?";
  const std::string identity = object->KX_DefaultDESCRIPTION() ? object->KX_DefaultDESCRIPTION() : "";
  object->Release();
  return identity.substr(0, identity.find_first_of(" \t"));
}

std::string Line(const std::string& name, const std::string& kind, const std::string& summary) {
  char buf[512];
  if (summary.empty())
    std::snprintf(buf, sizeof buf, "  %-25s %s\n", name.c_str(), kind.c_str());
  else
    std::snprintf(buf, sizeof buf, "  %-25s %-10s %s\n", name.c_str(), kind.c_str(), summary.c_str());
  return buf;
}

}  // namespace

std::string TypeList(const std::vector<std::pair<std::string, void*>>& libraries, bool json) {
  kvt::ResetSession();
  struct Listed {
    std::string kind;
    const CatalogEntry* entry;
  };
  std::map<std::string, Listed> known;                                                           // by name
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> others;  // library: name, kind
  for (const auto& [path, handle] : libraries) {
    std::vector<std::pair<std::string, std::string>> unknown;
    for (const auto& type : ExportedTypes(handle, path)) {
      if (const CatalogEntry* entry = FindInCatalog(type))
        known[entry->name] = Listed{KindOf(handle, type), entry};
      else
        unknown.emplace_back(type, KindOf(handle, type));
    }
    if (!unknown.empty()) others.emplace_back(path, unknown);
  }
  if (json) {
    // {"types": [{"name", "family", "kind", "summary"}, ...]}: the catalog's
    // types by family, then those it does not know, with their library.
    std::string out = "{\n  \"types\": [";
    bool first = true;
    auto add = [&](const std::string& name, const std::string& family, const std::string& kind,
                   const std::string& summary, const std::string& library) {
      out += std::string(first ? "\n" : ",\n") + "    {\"name\": " + Json(name) + ", \"kind\": " + Json(kind) +
             (family.empty() ? ", \"library\": " + Json(library) : ", \"family\": " + Json(family)) +
             (summary.empty() ? "" : ", \"summary\": " + Json(summary)) + "}";
      first = false;
    };
    for (const auto& family : Families())
      for (const auto& e : TypeCatalog()) {
        auto it = known.find(e.name);
        if (e.family == family && it != known.end()) add(e.name, family, it->second.kind, e.summary, "");
      }
    for (const auto& [path, types] : others)
      for (const auto& [name, kind] : types) add(name, "", kind, "", path);
    return out + (first ? "" : "\n  ") + "]\n}\n";
  }
  std::string out;
  std::size_t families = 0;
  for (const auto& family : Families()) {
    std::string lines;
    std::size_t count = 0;
    for (const auto& e : TypeCatalog()) {
      auto it = known.find(e.name);
      if (e.family != family || it == known.end()) continue;
      lines += Line(e.name, it->second.kind, e.summary);
      ++count;
    }
    if (count == 0) continue;
    ++families;
    out += "\n" + family + " (" + std::to_string(count) + ")\n" + lines;
  }
  if (!known.empty())
    out = std::to_string(known.size()) + " types in " + std::to_string(families) +
          " families (inspect TYPE drives one, inspect --case FILE:NAME solves a reference case)\n" + out;
  for (const auto& [path, types] : others) {
    out += (out.empty() ? "" : "\n") + std::string("types of ") + path + " (" + std::to_string(types.size()) + ")\n";
    for (const auto& [name, kind] : types) out += Line(name, kind, "");
  }
  return out;
}

}  // namespace inspect
