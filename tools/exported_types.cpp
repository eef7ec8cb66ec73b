#include "exported_types.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <set>

namespace inspect {
namespace {

// Dynamic symbol names of an ELF file of either class.
template <class Ehdr, class Shdr, class Sym>
void DynamicSymbols(const std::vector<char>& file, std::set<std::string>& names) {
  if (file.size() < sizeof(Ehdr)) return;
  const auto* eh = reinterpret_cast<const Ehdr*>(file.data());
  if (eh->e_shoff + static_cast<std::size_t>(eh->e_shnum) * sizeof(Shdr) > file.size()) return;
  const auto* sh = reinterpret_cast<const Shdr*>(file.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM || sh[i].sh_link >= eh->e_shnum) continue;
    const Shdr& strtab = sh[sh[i].sh_link];
    if (sh[i].sh_offset + sh[i].sh_size > file.size() || strtab.sh_offset + strtab.sh_size > file.size()) continue;
    const auto* syms = reinterpret_cast<const Sym*>(file.data() + sh[i].sh_offset);
    std::size_t count = sh[i].sh_size / sizeof(Sym);
    for (std::size_t k = 0; k < count; ++k) {
      if (syms[k].st_shndx == SHN_UNDEF || syms[k].st_name >= strtab.sh_size) continue;
      const char* name = file.data() + strtab.sh_offset + syms[k].st_name;
      names.insert(std::string(name, strnlen(name, strtab.sh_size - syms[k].st_name)));
    }
  }
}

}  // namespace

// Names of the types a library exports: every NAMEFactory whose
// _CompatibilityNAME is exported too, read from the file's dynamic symbols.
std::vector<std::string> ExportedTypes(const std::string& path) {
  std::vector<std::string> types;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::vector<char> file(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  if (!in.read(file.data(), static_cast<std::streamsize>(file.size()))) file.clear();
  if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0) return types;
  std::set<std::string> names;
  if (file[EI_CLASS] == ELFCLASS64)
    DynamicSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file, names);
  else if (file[EI_CLASS] == ELFCLASS32)
    DynamicSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file, names);
  const std::string suffix = "Factory";
  for (const auto& n : names) {
    if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string type = n.substr(0, n.size() - suffix.size());
    if (names.count("_Compatibility" + type)) types.push_back(type);
  }
  return types;
}

}  // namespace inspect
