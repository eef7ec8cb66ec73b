// The catalog the inspector lists the types from names every type the model
// library exports, once, under the family whose folder defines it.
#include "inspector/type_catalog.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "inspector/exported_types.h"

namespace {

// The text of every source file of models/<family>/.
std::string FamilySources(const std::string& family) {
  const std::string directory = std::string(KX_REFERENCE_CASES) + "/../../models/" + family;
  std::string text;
  // A directory that cannot be opened leaves the text empty, which the test's check on empty
  // sources reports by family.
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      // The size check comes first so that size() - 4 cannot wrap on a short name such as "..".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0) {
        // A stream per file: inserting an empty file's buffer sets failbit, which on a shared
        // stream would drop the files after it.
        std::ostringstream content;
        content << std::ifstream(directory + "/" + name).rdbuf();
        text += content.str();
      }
    }
    closedir(dir);
  }
  return text;
}

}  // namespace

TEST(TypeCatalogTest, NamesEveryExportedTypeOnceInTheFamilyThatDefinesIt) {
  const auto exported = inspect::ExportedTypes(KX_MODEL_LIBRARY);
  // An exact count, so exporting another type means raising it here.
  ASSERT_EQ(exported.size(), 85u);
  std::set<std::string> catalogued;
  for (const auto& e : inspect::TypeCatalog()) {
    // The set comparison below cannot show a repeated name; only the failed insert does.
    EXPECT_TRUE(catalogued.insert(e.name).second) << "twice: " << e.name;
    EXPECT_NE(std::string(e.summary), "") << e.name;
    EXPECT_LE(std::string(e.summary).size(), 90u) << e.name << ": one line";
  }
  EXPECT_EQ(catalogued, std::set<std::string>(exported.begin(), exported.end()));
  for (const auto& family : inspect::Families()) {
    const std::string sources = FamilySources(family);
    EXPECT_FALSE(sources.empty()) << family;
    for (const auto& e : inspect::TypeCatalog()) {
      if (e.family != family) continue;
      // The quotes on both sides keep a name from matching inside a longer one.
      EXPECT_NE(sources.find("\"" + std::string(e.name) + "\")"), std::string::npos)
          << e.name << " is not defined in models/" << family;
    }
  }
  EXPECT_EQ(inspect::FindInCatalog("stage"), inspect::FindInCatalog("STAGE"));
  EXPECT_EQ(inspect::FindInCatalog("FIXMIXER"), nullptr);
}
