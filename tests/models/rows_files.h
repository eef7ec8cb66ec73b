// What the two tests over .rows files share (the statement rows and the
// tree rows): the .rows files of a directory, the splitting of their lines,
// the setting lines, and the steps of a drive of a type under a setting
// (its factory, the session's component lists, its multiports'
// connections, the component lists its ports and submodels are given).
#pragma once
#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest-spi.h"
#include "inspector/flowsheet_setup.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "kvt_settings.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace rows_files {

using inspect::Trimmed;
using Settings = std::vector<std::pair<std::string, std::string>>;
// A multiport's path and the names it is connected under.
using Connections = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The parts of s between the separators, trimmed, the empty ones left out.
inline std::vector<std::string> SplitOn(const std::string& s, char by) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t next = s.find(by, at);
    const std::string part = Trimmed(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (!part.empty()) out.push_back(part);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return out;
}

// The names given between commas, each "1..3" among them as its integers.
inline std::vector<std::string> ElementTexts(const std::string& spec) {
  std::vector<std::string> out;
  for (const std::string& piece : SplitOn(spec, ',')) {
    const std::size_t dots = piece.find("..");
    if (dots == std::string::npos) {
      out.push_back(piece);
      continue;
    }
    const long long lo = std::atoll(piece.substr(0, dots).c_str()), hi = std::atoll(piece.substr(dots + 2).c_str());
    for (long long k = lo; k <= hi; ++k) out.push_back(std::to_string(k));
  }
  return out;
}

// The lines of a rows file in turn, each trimmed and without its comment
// ("#" outside quotes starts one; "\#" is a "#" of a name), a line of
// nothing else passed over; Fault notes a fault of the line last given, by
// the file's name and the line's number.
class RowsLines {
 public:
  RowsLines(const std::string& file, std::vector<std::string>& faults) : m_file(file), m_in(file), m_faults(faults) {
    if (!m_in) faults.push_back(file + ": cannot be read");
  }
  bool Next(std::string& text) {
    for (std::string raw; std::getline(m_in, raw);) {
      ++m_line;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      text = Trimmed(WithoutComment(raw));
      if (text.empty()) continue;
      const std::size_t blank = text.find_first_of(" \t");
      m_word = text.substr(0, blank);
      m_rest = blank == std::string::npos ? std::string() : Trimmed(text.substr(blank));
      return true;
    }
    return false;
  }
  int Line() const { return m_line; }
  // The line's first word and what follows it, trimmed.
  const std::string& Word() const { return m_word; }
  const std::string& Rest() const { return m_rest; }
  void Fault(const std::string& why) { m_faults.push_back(m_file + ":" + std::to_string(m_line) + ": " + why); }
  // A "type NAME" line begins a type's rows in `types` (each with its type
  // and line); any other line before the first is a fault. True where the
  // line is taken so.
  template <class TypeRows>
  bool TypeLine(std::vector<TypeRows>& types) {
    if (m_word == "type") {
      types.emplace_back();
      types.back().type = m_rest;
      types.back().line = m_line;
      return true;
    }
    if (!types.empty()) return false;
    Fault("a line before the first type");
    return true;
  }

 private:
  static std::string WithoutComment(const std::string& raw) {
    bool quoted = false;
    std::string kept;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] == '\\' && k + 1 < raw.size() && raw[k + 1] == '#') {
        kept += raw[++k];
        continue;
      }
      if (raw[k] == '"') quoted = !quoted;
      if (raw[k] == '#' && !quoted) break;
      kept += raw[k];
    }
    return kept;
  }

  std::string m_file, m_word, m_rest;
  std::ifstream m_in;
  std::vector<std::string>& m_faults;
  int m_line = 0;
};

// The directory of the .rows files: the environment's `variable` where it
// names one, else the one the build gives.
inline std::string RowsDirectory(const char* variable, const char* built) {
  const char* given = std::getenv(variable);
  return given && *given ? given : built;
}

// The names of the directory's .rows files, without the ending, sorted.
inline std::vector<std::string> RowFiles(const std::string& directory) {
  std::vector<std::string> files;
  if (DIR* d = opendir(directory.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".rows") == 0)
        files.push_back(name.substr(0, name.size() - 5));
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A setting line's text after "setting": "NAME: K=V; K=V" (NAME alone: no
// values), added to the type's settings; a value without "=" or a name
// given twice is a fault.
inline void ReadSetting(const std::string& rest, std::vector<std::pair<std::string, Settings>>& settings,
                        const std::function<void(const std::string&)>& fault) {
  const std::size_t colon = rest.find(':');
  const std::string name = Trimmed(rest.substr(0, colon));
  Settings values;
  if (colon != std::string::npos)
    for (const std::string& kv : SplitOn(rest.substr(colon + 1), ';')) {
      const std::size_t eq = kv.find('=');
      if (eq == std::string::npos) {
        fault("a setting KEY=VALUE expected, not \"" + kv + "\"");
        continue;
      }
      values.emplace_back(Trimmed(kv.substr(0, eq)), Trimmed(kv.substr(eq + 1)));
    }
  for (const auto& s : settings)
    if (s.first == name) fault("setting " + name + " given twice");
  settings.emplace_back(name, values);
}

// A "connect:PORT=A,B" setting taken into the connections (true); any
// other setting is left (false).
inline bool TakeConnection(const std::pair<std::string, std::string>& kv, Connections& connections) {
  if (Upper(kv.first).rfind("CONNECT:", 0) != 0) return false;
  connections.emplace_back(kv.first.substr(8), ElementTexts(kv.second));
  return true;
}

// A "list:PATH=LIST" setting taken into the lists (true): the object at
// PATH below the type takes its own components from the component list
// LIST; any other setting is left (false).
using OwnLists = std::vector<std::pair<std::string, std::string>>;
inline bool TakeOwnList(const std::pair<std::string, std::string>& kv, OwnLists& lists) {
  if (Upper(kv.first).rfind("LIST:", 0) != 0) return false;
  lists.emplace_back(kv.first.substr(5), kv.second);
  return true;
}

// The component list of a port's, model's, stream's or structure's own (a
// structure reference: the structure it stands for); null for any other
// object, or none.
inline KX_COMPONENTLISTNAME* OwnComponentList(KX_VarParamProp* object) {
  std::string unbound;
  if (auto* structure = dynamic_cast<KX_GENERICSTRUCTURE*>(object ? kvt::StandsFor(object, unbound) : nullptr))
    return &structure->ComponentList;
  if (auto* port = dynamic_cast<KX_GENERICPORT*>(object)) return &port->ComponentList;
  if (auto* model = dynamic_cast<KX_GENERICMODEL*>(object)) return &model->ComponentList;
  if (auto* stream = dynamic_cast<KX_GENERICSTREAM*>(object)) return &stream->ComponentList;
  return nullptr;
}

// The object driven (drive(false)) with each own list given: a list whose
// object is there before a drive (a connection's port needs the connection
// made first) is given at once; one whose object the assignments make (a
// submodel) after the first drive, and the object driven again
// (drive(true)). False, and the paths, where one still names no object
// with a list of its own.
inline bool DriveWithOwnLists(KX_Type& object, const OwnLists& lists, const std::function<void(bool again)>& drive,
                              std::string& unfound) {
  auto give = [&](std::string& missing) {
    for (const auto& [path, list] : lists) {
      KX_COMPONENTLISTNAME* names = OwnComponentList(kvt::FindByPath(object, path));
      if (!names) {
        missing += (missing.empty() ? "" : ", ") + path;
        continue;
      }
      KX_Value value(list.c_str(), 0u);
      names->Assign(&value);
    }
  };
  std::string later;
  give(later);
  drive(false);
  if (later.empty()) return true;
  unfound.clear();
  give(unfound);
  if (!unfound.empty()) {
    unfound = "no port, submodel or structure with a component list of its own: " + unfound;
    return false;
  }
  drive(true);
  return true;
}

// The exported type's factory, TYPEFactory of the model library; null, and
// why, where there is none.
using Factory = KX_Type* (*)();
inline Factory FactoryOf(const std::string& type, std::string& why) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  if (!handle) {
    const char* error = dlerror();
    why = error ? error : "the model library cannot be opened";
    return nullptr;
  }
  auto factory = reinterpret_cast<Factory>(dlsym(handle, (type + "Factory").c_str()));
  if (!factory) why = "no type " + type;
  return factory;
}

// A session begun again, with the component lists the sweeps define and
// the default list holding the type's components.
inline void BeginSession(const std::vector<std::string>& components) {
  kvt::ResetSession();
  sweep::DefineComponentLists();
  kvt::DefineComponentList(kvt::kDefaultComponentList, components);
}

// Each multiport of the object connected under its names; false, and why,
// at the first that is no multiport or cannot be.
inline bool ConnectPorts(KX_Type& object, const Connections& connections, std::string& why) {
  for (const auto& [port, names] : connections) {
    auto* multiport = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(object, port));
    if (!multiport) {
      why = "no multiport " + port;
      return false;
    }
    if (!kvt::ConnectAll(*multiport, names, why)) return false;
  }
  return true;
}

// A type its factory made, released when the drive ends, an assertion that
// ends it early among the ways.
class Releasing {
 public:
  explicit Releasing(KX_Type* object) : m_object(object) {}
  ~Releasing() {
    if (m_object) m_object->Release();
  }
  Releasing(const Releasing&) = delete;
  Releasing& operator=(const Releasing&) = delete;

 private:
  KX_Type* m_object;
};

// A .rows file read and each type in it checked: the reader's faults, and
// a file naming no type, fail.
template <class Type, class Cover>
void CheckFile(const std::string& file, std::vector<Type> (*read)(const std::string&, std::vector<std::string>&),
               void (*check)(Type&, const std::string&, std::vector<Cover>&), std::vector<Cover>& coverage) {
  std::vector<std::string> faults;
  std::vector<Type> types = read(file, faults);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  ASSERT_FALSE(types.empty()) << file << " names no type";
  for (Type& t : types) check(t, file, coverage);
}

// The failures a check of the rows `text` reports (CheckFile: the reader's
// faults among them), the rows written to a file of their own, `name`.rows
// in the test's scratch folder: a self-test of a table's wrong line.
template <class Type, class Cover>
std::vector<std::string> FailuresOfRows(const std::string& name, const std::string& text,
                                        std::vector<Type> (*read)(const std::string&, std::vector<std::string>&),
                                        void (*check)(Type&, const std::string&, std::vector<Cover>&)) {
  const std::string file = testing::TempDir() + "/" + name + ".rows";
  {
    std::ofstream out(file);
    out << text;
  }
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    std::vector<Cover> coverage;
    CheckFile(file, read, check, coverage);
  }
  std::vector<std::string> out;
  for (int k = 0; k < results.size(); ++k)
    if (results.GetTestPartResult(k).failed()) out.push_back(results.GetTestPartResult(k).message());
  return out;
}

// The rows file `name` of the directory with its first `from` made `to`:
// empty where the file holds no `from`.
inline std::string EditedRows(const std::string& directory, const std::string& name, const std::string& from,
                              const std::string& to) {
  std::ifstream in(directory + "/" + name + ".rows");
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::size_t at = s.find(from);
  if (at == std::string::npos) return "";
  return s.replace(at, from.size(), to);
}

// A table of wrong lines, each made in a copy of its table: the check of
// the copy fails, and one failure holds the text the case expects.
struct WrongLine {
  const char *file, *from, *to, *fails;
};
template <class Type, class Cover, std::size_t N>
void EachWrongLineFails(const std::string& directory, const WrongLine (&cases)[N],
                        std::vector<Type> (*read)(const std::string&, std::vector<std::string>&),
                        void (*check)(Type&, const std::string&, std::vector<Cover>&)) {
  for (const WrongLine& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": \"" + c.from + "\" made \"" + c.to + "\"");
    const std::string text = EditedRows(directory, c.file, c.from, c.to);
    ASSERT_NE(text, "") << "the table holds no \"" << c.from << "\"";
    std::string all;
    for (const std::string& f : FailuresOfRows(c.file, text, read, check)) all += f + "\n";
    EXPECT_NE(all.find(c.fails), std::string::npos) << "the failures:\n" << all;
  }
}

}  // namespace rows_files
