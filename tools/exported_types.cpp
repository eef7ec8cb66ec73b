#include "exported_types.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>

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

// Names of the symbols an ELF file of either class defines in its dynamic
// symbol table. Only the ELF header, the section headers, the dynamic symbol
// table and its string table are read; every offset and size is checked
// against the file's size before it is used.
template <class Ehdr, class Shdr, class Sym>
void DefinedDynamicSymbols(const File& file, std::set<std::string>& names) {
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
      names.insert(std::string(name, strnlen(name, text.size() - s.st_name)));
    }
  }
}

}  // namespace

// Names of the symbols a library defines in its dynamic symbol table; empty
// for a file that is not an ELF file of this machine's byte order.
std::set<std::string> DefinedSymbols(const std::string& path) {
  std::set<std::string> names;
  File file(path);
  unsigned char ident[EI_NIDENT];
  // This byte order only: the headers are read as the machine's own structures.
  const unsigned char order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (!file.ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != order)
    return names;
  if (ident[EI_CLASS] == ELFCLASS64)
    DefinedDynamicSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(file, names);
  else if (ident[EI_CLASS] == ELFCLASS32)
    DefinedDynamicSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(file, names);
  return names;
}

// Names of the types a library exports: every NAMEFactory whose
// _CompatibilityNAME is exported too, read from the file's dynamic symbols.
std::vector<std::string> ExportedTypes(const std::string& path) {
  std::vector<std::string> types;
  const std::set<std::string> names = DefinedSymbols(path);
  const std::string suffix = "Factory";
  for (const auto& n : names) {
    if (n.size() <= suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string type = n.substr(0, n.size() - suffix.size());
    if (names.count("_Compatibility" + type)) types.push_back(type);
  }
  return types;
}

}  // namespace inspect
