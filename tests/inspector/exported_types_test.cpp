// The exported types as the dynamic symbol table names them, read from
// libraries of either ELF class, and nothing read past a damaged file's end.
#include "inspector/exported_types.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A small shared object of one ELF class: the ELF header, then the dynamic
// string table, the dynamic symbol table (a defined symbol for each name in
// `defined`, an undefined one for each in `undefined`) and three section
// headers (null, .dynsym, .dynstr).
template <class Ehdr, class Shdr, class Sym>
std::vector<char> SharedObject(unsigned char elfClass, const std::vector<std::string>& defined,
                               const std::vector<std::string>& undefined) {
  std::string strings(1, '\0');
  std::vector<Sym> symbols(1);  // entry 0 is the null symbol
  auto add = [&](const std::string& name, bool isDefined) {
    Sym s{};
    s.st_name = static_cast<decltype(s.st_name)>(strings.size());
    s.st_shndx = isDefined ? 1 : SHN_UNDEF;
    strings += name + '\0';
    symbols.push_back(s);
  };
  for (const auto& n : defined) add(n, true);
  for (const auto& n : undefined) add(n, false);

  Ehdr eh{};
  std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
  eh.e_ident[EI_CLASS] = elfClass;
  eh.e_ident[EI_DATA] = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  eh.e_ident[EI_VERSION] = EV_CURRENT;
  eh.e_type = ET_DYN;
  eh.e_ehsize = sizeof(Ehdr);
  eh.e_shentsize = sizeof(Shdr);
  eh.e_shnum = 3;
  const std::size_t stringsAt = sizeof(Ehdr), symbolsAt = stringsAt + strings.size();
  const std::size_t sectionsAt = symbolsAt + symbols.size() * sizeof(Sym);
  eh.e_shoff = sectionsAt;

  Shdr sections[3] = {};
  sections[1].sh_type = SHT_DYNSYM;
  sections[1].sh_offset = symbolsAt;
  sections[1].sh_size = symbols.size() * sizeof(Sym);
  sections[1].sh_link = 2;
  sections[1].sh_entsize = sizeof(Sym);
  sections[2].sh_type = SHT_STRTAB;
  sections[2].sh_offset = stringsAt;
  sections[2].sh_size = strings.size();

  std::vector<char> file(sectionsAt + sizeof sections);
  std::memcpy(file.data(), &eh, sizeof eh);
  std::memcpy(file.data() + stringsAt, strings.data(), strings.size());
  std::memcpy(file.data() + symbolsAt, symbols.data(), symbols.size() * sizeof(Sym));
  std::memcpy(file.data() + sectionsAt, sections, sizeof sections);
  return file;
}

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::vector<char>& bytes) {
    char name[] = "/tmp/kx-exported-types-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    m_path = name;
    std::ofstream(m_path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TemporaryFile() { std::remove(m_path.c_str()); }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

const std::vector<std::string> kDefined = {"ALPHAFactory",        "_CompatibilityALPHA", "ALPHAPropertyInfo",
                                           "BETAFactory",  // no _CompatibilityBETA: not a type
                                           "_CompatibilityGAMMA", "GAMMAFactory",        "_ZN2kx5OtherEv"};
const std::vector<std::string> kUndefined = {"DELTAFactory", "_CompatibilityDELTA"};

TEST(ExportedTypesTest, ReadsTheDynamicSymbolsOfEitherElfClass) {
  for (const auto& bytes : {SharedObject<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym>(ELFCLASS32, kDefined, kUndefined),
                            SharedObject<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(ELFCLASS64, kDefined, kUndefined)}) {
    TemporaryFile f(bytes);
    // Defined pairs only, in name order; undefined symbols name no type.
    EXPECT_EQ(inspect::ExportedTypes(f.path()), (std::vector<std::string>{"ALPHA", "GAMMA"})) << bytes[EI_CLASS];
  }
}

TEST(ExportedTypesTest, ADamagedOrForeignFileGivesNoTypes) {
  const auto good = SharedObject<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym>(ELFCLASS64, kDefined, {});
  // Cut anywhere before the section headers' end: no type, nothing read past the end.
  for (std::size_t keep : {std::size_t{0}, std::size_t{3}, sizeof(Elf64_Ehdr), good.size() - 1}) {
    TemporaryFile f(std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep)));
    EXPECT_TRUE(inspect::ExportedTypes(f.path()).empty()) << keep;
  }
  // A symbol table that claims to run past the end of the file.
  auto longTable = good;
  Elf64_Ehdr eh;
  std::memcpy(&eh, longTable.data(), sizeof eh);
  Elf64_Shdr dynsym;
  std::memcpy(&dynsym, longTable.data() + eh.e_shoff + sizeof(Elf64_Shdr), sizeof dynsym);
  dynsym.sh_size = 1u << 30;
  std::memcpy(longTable.data() + eh.e_shoff + sizeof(Elf64_Shdr), &dynsym, sizeof dynsym);
  TemporaryFile damaged(longTable);
  EXPECT_TRUE(inspect::ExportedTypes(damaged.path()).empty());
  // Not an ELF file, and no file at all.
  TemporaryFile text(std::vector<char>{'#', '!', '/', 'b', 'i', 'n'});
  EXPECT_TRUE(inspect::ExportedTypes(text.path()).empty());
  EXPECT_TRUE(inspect::ExportedTypes("/nonexistent/libkx.so").empty());
}

TEST(ExportedTypesTest, TheBuiltLibrariesExportTheirTypes) {
  const auto models = inspect::ExportedTypes(KX_MODEL_LIBRARY);
  for (const char* type : {"TRAY_FLOOD", "PACK_FLOOD", "NUCLEATION", "USERREACTION", "PUMPPERFCURVE"})
    EXPECT_NE(std::find(models.begin(), models.end(), type), models.end()) << type;
  const auto fixtures = inspect::ExportedTypes(KX_FIXTURE_LIBRARY);
  EXPECT_NE(std::find(fixtures.begin(), fixtures.end(), "FIXARRAYS"), fixtures.end());
  EXPECT_EQ(std::find(fixtures.begin(), fixtures.end(), "TRAY_FLOOD"), fixtures.end());
}

}  // namespace
