#include "exported_types.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace inspect {
namespace {

// An open file, closed at the end of scope.
class File {
 public:
  explicit File(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) m_size = static_cast<std::uint64_t>(st.st_size);
  }
  ~File() {
    if (m_fd >= 0) close(m_fd);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads `size` bytes at `offset`; false when they do not all lie in the file.
  bool ReadAt(std::uint64_t offset, void* to, std::uint64_t size) const {
    if (m_fd < 0 || offset > m_size || size > m_size - offset) return false;
    auto* out = static_cast<char*>(to);
    while (size > 0) {
      const ssize_t got = pread(m_fd, out, static_cast<std::size_t>(size), static_cast<off_t>(offset));
      if (got <= 0) return false;
      out += got;
      offset += static_cast<std::uint64_t>(got);
      size -= static_cast<std::uint64_t>(got);
    }
    return true;
  }
  std::uint64_t Size() const { return m_size; }

 private:
  int m_fd;
  std::uint64_t m_size = 0;
};

// The symbols an ELF file of either class defines in its dynamic symbol
// table, each given to `visit` (name, length) as it is read. Only the ELF
// header, the section headers, the dynamic symbol table and its string table
// are read; every offset and size is checked against the file's size before
// it is used.
template <class Ehdr, class Shdr, class Sym, class Visit>
void VisitDefinedSymbols(const File& file, Visit&& visit) {
  Ehdr eh;
  if (!file.ReadAt(0, &eh, sizeof eh) || eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0) return;
  std::vector<Shdr> sections(eh.e_shnum);
  if (!file.ReadAt(eh.e_shoff, sections.data(), sections.size() * sizeof(Shdr))) return;
  for (const Shdr& symbols : sections) {
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= sections.size()) continue;
    const Shdr& strings = sections[symbols.sh_link];
    if (symbols.sh_size > file.Size() || strings.sh_size > file.Size()) continue;
    std::vector<Sym> table(symbols.sh_size / sizeof(Sym));
    std::vector<char> text(strings.sh_size);
    if (!file.ReadAt(symbols.sh_offset, table.data(), table.size() * sizeof(Sym)) ||
        !file.ReadAt(strings.sh_offset, text.data(), text.size()))
      continue;
    for (const Sym& s : table) {
      if (s.st_shndx == SHN_UNDEF || s.st_name >= text.size()) continue;
      const char* name = text.data() + s.st_name;
      visit(name, strnlen(name, text.size() - s.st_name));
    }
  }
}

// The same for the library at `path`, of either ELF class; nothing for a file
// that is not an ELF file of this machine's byte order.
template <class Visit>
void VisitDefinedSymbols(const std::string& path, Visit&& visit) {
  File file(path);
  unsigned char ident[EI_NIDENT];
  // This byte order only: the headers are read as the machine's own structures.
  const unsigned char order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (!file.ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != order)
    return;
  if (ident[EI_CLASS] == ELFCLASS64)
    VisitDefinedSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file, visit);
  else if (ident[EI_CLASS] == ELFCLASS32)
    VisitDefinedSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file, visit);
}

}  // namespace

std::set<std::string> DefinedSymbols(const std::string& path) {
  std::set<std::string> names;
  VisitDefinedSymbols(path, [&](const char* name, std::size_t n) { names.emplace(name, n); });
  return names;
}

// Names of the types a library exports: every NAMEFactory whose
// _CompatibilityNAME is exported too, read from the file's dynamic symbols
// and filtered while they are read (only the names of a type's two exports
// are kept).
std::vector<std::string> ExportedTypes(const std::string& path) {
  static constexpr char kFactory[] = "Factory";
  static constexpr char kCompatibility[] = "_Compatibility";
  constexpr std::size_t nFactory = sizeof kFactory - 1, nCompatibility = sizeof kCompatibility - 1;
  std::vector<std::string> factories;
  std::unordered_set<std::string> compatible;
  VisitDefinedSymbols(path, [&](const char* name, std::size_t n) {
    if (n > nCompatibility && std::memcmp(name, kCompatibility, nCompatibility) == 0)
      compatible.emplace(name + nCompatibility, n - nCompatibility);
    else if (n > nFactory && std::memcmp(name + n - nFactory, kFactory, nFactory) == 0)
      factories.emplace_back(name, n - nFactory);
  });
  // In the order of the names, as they were listed before.
  std::sort(factories.begin(), factories.end());
  factories.erase(std::unique(factories.begin(), factories.end()), factories.end());
  std::vector<std::string> types;
  for (auto& type : factories)
    if (compatible.count(type)) types.push_back(std::move(type));
  return types;
}

std::vector<std::string> ExportedTypes(void* handle, const std::string& given) {
  link_map* map = nullptr;
  if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
    return ExportedTypes(std::string(map->l_name));
  return ExportedTypes(given);
}

}  // namespace inspect
