// The inspector: loads the model library, creates one exported type through
// its factory, drives it through the stand-in host's whole sequence and
// prints what the type registered, assigned and sent.
#include <dlfcn.h>
#include <elf.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "kvt_links.h"
#include "report.h"

namespace {

const char kUsage[] =
    "usage: inspect [options] TYPE\n"
    "       inspect --list\n"
    "Drives the exported type TYPE (for example TRAY_FLOOD) through the host's\n"
    "sequence and prints its members, assignments, equations and diagnostics.\n"
    "  --list             list the exported types\n"
    "  --json             print one JSON document\n"
    "  --set NAME=VALUE   set a member before the assignments (repeatable);\n"
    "                     NAME may be a path such as X.SPEC or ARR(1).Y\n"
    "  --library PATH     load this model library (repeatable; default: the\n"
    "                     built model library and the fixture library)\n"
    "  --structure NAME=TYPE\n"
    "                     name an instance of the exported structure type TYPE\n"
    "                     in the flowsheet, for structure references to reach\n"
    "                     (repeatable)\n";

// Names of the types a library exports: every NAMEFactory whose
// _CompatibilityNAME is exported too, read from the file's dynamic symbols.
std::vector<std::string> ExportedTypes(const std::string& path) {
  std::vector<std::string> types;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < sizeof(Elf64_Ehdr)) return types;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  if (std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_ident[EI_CLASS] != ELFCLASS64) return types;
  if (eh->e_shoff + static_cast<std::size_t>(eh->e_shnum) * sizeof(Elf64_Shdr) > file.size()) return types;
  const auto* sh = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
  std::set<std::string> names;
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum) continue;
    const Elf64_Shdr& strtab = sh[sh[i].sh_link];
    if (sh[i].sh_offset + sh[i].sh_size > file.size() || strtab.sh_offset + strtab.sh_size > file.size()) continue;
    const auto* syms = reinterpret_cast<const Elf64_Sym*>(file.data() + sh[i].sh_offset);
    std::size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
    for (std::size_t k = 0; k < count; ++k) {
      if (syms[k].st_shndx == SHN_UNDEF || syms[k].st_name >= strtab.sh_size) continue;
      const char* name = file.data() + strtab.sh_offset + syms[k].st_name;
      names.insert(std::string(name, strnlen(name, strtab.sh_size - syms[k].st_name)));
    }
  }
  const std::string suffix = "Factory";
  for (const auto& n : names) {
    if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string type = n.substr(0, n.size() - suffix.size());
    if (names.count("_Compatibility" + type)) types.push_back(type);
  }
  return types;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> libraries;
  kvt::DriveOptions options;
  bool json = false, list = false;
  std::string typeName;
  std::vector<std::pair<std::string, std::string>> structures;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "inspect: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--library") {
      libraries.push_back(value("a path"));
    } else if (a == "--set") {
      std::string kv = value("NAME=VALUE");
      auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::cerr << "inspect: --set takes NAME=VALUE, not \"" << kv << "\"\n";
        return 2;
      }
      options.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (a == "--structure") {
      std::string kv = value("NAME=TYPE");
      auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == kv.size()) {
        std::cerr << "inspect: --structure takes NAME=TYPE, not \"" << kv << "\"\n";
        return 2;
      }
      structures.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "inspect: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (typeName.empty()) {
      typeName = a;
    } else {
      std::cerr << "inspect: one type at a time (" << typeName << ", " << a << ")\n";
      return 2;
    }
  }
  if (libraries.empty()) libraries = Split(KX_DEFAULT_LIBRARIES, ':');

  std::vector<std::pair<std::string, void*>> loaded;
  for (const auto& path : libraries) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
      std::cerr << "inspect: cannot load " << path << ": " << dlerror() << "\n";
      return 2;
    }
    loaded.emplace_back(path, handle);
  }

  if (list) {
    for (const auto& lib : loaded)
      for (const auto& t : ExportedTypes(lib.first)) std::cout << t << "\n";
    return 0;
  }
  if (typeName.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  using Factory = KX_Type* (*)();
  Factory factory = nullptr;
  std::string symbol = typeName + "Factory";
  for (const auto& lib : loaded) {
    for (const auto& t : ExportedTypes(lib.first))
      if (strcasecmp(t.c_str(), typeName.c_str()) == 0) {
        typeName = t;
        symbol = t + "Factory";
        factory = reinterpret_cast<Factory>(dlsym(lib.second, symbol.c_str()));
      }
    if (factory) break;
  }
  if (!factory) {
    std::cerr << "inspect: no exported type \"" << typeName << "\" (inspect --list shows the types)\n";
    return 2;
  }
  // The factory of an exported structure type named on the command line.
  auto findFactory = [&](const std::string& name) -> Factory {
    for (const auto& lib : loaded)
      for (const auto& t : ExportedTypes(lib.first))
        if (strcasecmp(t.c_str(), name.c_str()) == 0)
          if (auto* f = reinterpret_cast<Factory>(dlsym(lib.second, (t + "Factory").c_str()))) return f;
    return nullptr;
  };

  kvt::ResetSession();
  // Named structure instances first: the flowsheet holds them (with their
  // assignments made) before the type is driven.
  for (auto& st : structures) {
    Factory make = findFactory(st.second);
    KX_Type* made = make ? make() : nullptr;
    auto* instance = dynamic_cast<KX_StructureType*>(made);
    if (!instance) {
      std::cerr << "inspect: \"" << st.second << "\" is not an exported structure type\n";
      if (made) made->Release();
      return 2;
    }
    kvt::Drive(*instance, st.first, {});
    kvt::AddStructureInstance(st.first, instance);
    instance->Release();
  }
  KX_Type* object = factory();
  if (!object) {
    std::cerr << "inspect: " << symbol << " returned no object\n";
    return 1;
  }
  inspect::Subject subject;
  subject.typeName = typeName;
  subject.object = object;
  subject.drive = kvt::Drive(*object, "B1", options);
  std::cout << (json ? inspect::JsonReport(subject) : inspect::TextReport(subject));
  bool ok = subject.drive.settingsOk;
  object->Release();
  if (!ok) {
    std::cerr << "inspect: a setting was refused (see diagnostics)\n";
    return 1;
  }
  return 0;
}
