// Solved reference cases, read as data from the *.cases files beside this
// runner. Each case names an exported type, the settings it is driven with
// (member values, fixed variables, starting values), the component lists and
// the doubles of the base library's routines it needs, the values the solve
// must reach with their tolerances, and the published source of those values
// (and, for values computed with python3-fluids, the command that printed
// them). The runner creates the type through its factory, drives it through
// the host's sequence, solves it and compares.
//
// A type with external members is driven inside a holder that supplies
// them (tools/externals_holder.h); its paths name the type's members, an
// external's path the holder's member it is bound to.
//
// The format, one statement a line ("#" starts a comment line):
//   block NAME                   a named group of setup lines for cases to use
//   case NAME TYPE               a case: a name for the test, the exported type
//   source TEXT                  where the expected values come from (repeatable)
//   command TEXT                 the command that printed them (python3-fluids)
//   use NAME                     the setup lines of a block, here
//   components LIST A,B,...      a component list and its names
//   routine LIBRARY ENTRY limit  the limiter: input 1 held between inputs 2 and 3
//   routine LIBRARY ENTRY constant VALUE
//                                a routine whose one output is VALUE
//   library LIBRARY level N      the compatibility level the routine library
//                                offers (a procedure class may ask for more
//                                than the default)
//   connect PATH NAME,NAME,...   streams connected to a multiport under
//                                those connection names, before the drive
//   set PATH VALUE               a member's value before the assignments
//   fix PATH [VALUE]             a variable's value (when given), fixed
//   expect PATH VALUE rel|abs TOLERANCE [NOTE]
//                                the solved value within the tolerance, relative
//                                to the value or absolute; NOTE names a source
//                                of its own for this one value
#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kvt_components.h"
#include "test_support.h"
#include "tools/externals_holder.h"
#include "tools/split.h"

using namespace testing_support;

namespace {

struct Expectation {
  std::string path;
  double value = 0.0;
  bool relative = true;
  double tolerance = 0.0;
  std::string note;
};

struct Routine {
  std::string library, entry;
  bool limit = true;
  double constant = 0.0;
};

// The setup lines of a case or a block.
struct Setup {
  Settings settings;
  std::vector<std::pair<std::string, std::vector<std::string>>> componentLists;
  std::vector<Routine> routines;  // a later line for the same routine replaces an earlier one
  std::vector<std::pair<std::string, int>> libraryLevels;
  std::vector<std::pair<std::string, std::vector<std::string>>> connections;  // multiport path, names
};

struct ReferenceCase {
  std::string name, type, where;  // where: file and line of the case
  std::vector<std::string> sources;
  std::string command;
  Setup setup;
  std::vector<Expectation> expected;
  std::string error;  // a fault of the data, reported by the case's test
};

// A case in a test's name and failure report.
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name << " (" << c.where << ")"; }

// ---------------------------------------------------------------- reading the data

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after the first `count` words of a line.
std::string Rest(const std::string& line, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? "" : line.substr(at);
}

bool ToNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

bool IsIdentifier(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void AddRoutine(Setup& s, const Routine& r) {
  auto same = [&](const Routine& o) { return o.library == r.library && o.entry == r.entry; };
  s.routines.erase(std::remove_if(s.routines.begin(), s.routines.end(), same), s.routines.end());
  s.routines.push_back(r);
}

void Append(Setup& to, const Setup& from) {
  to.settings.insert(to.settings.end(), from.settings.begin(), from.settings.end());
  to.componentLists.insert(to.componentLists.end(), from.componentLists.begin(), from.componentLists.end());
  for (const auto& r : from.routines) AddRoutine(to, r);
  to.libraryLevels.insert(to.libraryLevels.end(), from.libraryLevels.begin(), from.libraryLevels.end());
  to.connections.insert(to.connections.end(), from.connections.begin(), from.connections.end());
}

// The state of reading one file: its blocks, and the case or block whose
// lines are being read.
struct Reader {
  std::string path;
  std::vector<ReferenceCase>& out;
  std::map<std::string, Setup> blocks;
  Setup* setup = nullptr;
  ReferenceCase* current = nullptr;

  // Takes one statement; what is wrong with it, or "".
  std::string Take(const std::vector<std::string>& w, const std::string& line, int number) {
    const std::string& key = w[0];
    if (key == "block") {
      if (w.size() != 2) return "block takes a name";
      setup = &blocks[w[1]];
      current = nullptr;
      return "";
    }
    if (key == "case") {
      if (w.size() != 3 || !IsIdentifier(w[1])) return "case takes a name (letters, digits, _) and a type";
      out.emplace_back();
      current = &out.back();
      current->name = w[1];
      current->type = w[2];
      current->where = path + ":" + std::to_string(number);
      setup = &current->setup;
      return "";
    }
    if (!setup) return "\"" + key + "\" outside a case or block";
    if ((key == "source" || key == "command" || key == "expect") && !current)
      return "\"" + key + "\" belongs to a case, not a block";
    if (key == "source") {
      current->sources.push_back(Rest(line, 1));
    } else if (key == "command") {
      current->command = Rest(line, 1);
    } else if (key == "use") {
      if (w.size() != 2 || !blocks.count(w[1])) return "use names a block defined above";
      Append(*setup, blocks[w[1]]);
    } else if (key == "components") {
      if (w.size() != 3) return "components takes a list name and its names, comma-separated";
      setup->componentLists.emplace_back(w[1], inspect::Split(w[2], ','));
    } else if (key == "routine") {
      Routine r;
      if (w.size() < 4) return "routine takes a library, an entry and limit or constant VALUE";
      r.library = w[1];
      r.entry = w[2];
      r.limit = w[3] == "limit";
      if (r.limit ? w.size() != 4 : w[3] != "constant" || w.size() != 5 || !ToNumber(w[4], r.constant))
        return "routine takes limit, or constant and one number";
      AddRoutine(*setup, r);
    } else if (key == "library") {
      double level;
      if (w.size() != 4 || w[2] != "level" || !ToNumber(w[3], level) || level != static_cast<int>(level))
        return "library takes a library name, level and a whole number";
      setup->libraryLevels.emplace_back(w[1], static_cast<int>(level));
    } else if (key == "connect") {
      if (w.size() != 3) return "connect takes a multiport and its connection names, comma-separated";
      setup->connections.emplace_back(w[1], inspect::Split(w[2], ','));
    } else if (key == "set") {
      if (w.size() < 3) return "set takes a path and a value";
      setup->settings.emplace_back(w[1], Rest(line, 2));
    } else if (key == "fix") {
      double value;
      if (w.size() > 3 || (w.size() == 3 && !ToNumber(w[2], value))) return "fix takes a path and a number";
      if (w.size() == 3) setup->settings.emplace_back(w[1], w[2]);
      setup->settings.emplace_back(w[1] + ".SPEC", "Fixed");
    } else if (key == "expect") {
      Expectation e;
      if (w.size() < 5 || !ToNumber(w[2], e.value) || (w[3] != "rel" && w[3] != "abs") ||
          !ToNumber(w[4], e.tolerance) || e.tolerance < 0)
        return "expect takes a path, a value, rel or abs and a tolerance";
      e.path = w[1];
      e.relative = w[3] == "rel";
      e.note = Rest(line, 5);
      current->expected.push_back(e);
    } else {
      return "unknown statement \"" + key + "\"";
    }
    return "";
  }
};

// Reads one file's blocks and cases. A fault of the data becomes a case that
// fails with the file, the line and what is wrong; the lines after it up to
// the next case or block are passed over.
void ReadCases(const std::string& path, std::vector<ReferenceCase>& out) {
  std::ifstream in(path);
  Reader reader{path, out, {}, nullptr, nullptr};
  bool skipping = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (skipping && w[0] != "case" && w[0] != "block") continue;
    skipping = false;
    const std::string fault = reader.Take(w, line, number);
    if (fault.empty()) continue;
    if (reader.current) reader.current->error = "the case's data is faulty (below)";
    ReferenceCase bad;
    bad.name = "DataFault_" + std::to_string(out.size());
    bad.where = path + ":" + std::to_string(number);
    bad.error = bad.where + ": " + fault + "\n  " + line;
    out.push_back(bad);
    reader.current = nullptr;
    reader.setup = nullptr;
    skipping = true;
  }
}

// Every case of every *.cases file, in file and line order; a case without a
// source or an expected value, or a python3-fluids value without its
// command, is a fault of the data.
std::vector<ReferenceCase> AllCases() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(KX_REFERENCE_CASES)) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 6 && name.compare(name.size() - 6, 6, ".cases") == 0)
        files.push_back(std::string(KX_REFERENCE_CASES) + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  std::vector<ReferenceCase> cases;
  for (const auto& f : files) ReadCases(f, cases);
  std::map<std::string, int> seen;
  for (auto& c : cases) {
    if (!c.error.empty()) continue;
    const bool fluids = std::any_of(c.sources.begin(), c.sources.end(),
                                    [](const std::string& s) { return s.find("python3-fluids") != std::string::npos; });
    if (c.sources.empty())
      c.error = c.where + ": case " + c.name + " names no source";
    else if (c.expected.empty())
      c.error = c.where + ": case " + c.name + " expects nothing";
    else if (fluids && c.command.empty())
      c.error = c.where + ": case " + c.name + " gives no python3-fluids command";
    if (++seen[c.name] > 1) {
      c.error = c.where + ": a second case " + c.name;
      c.name += "_" + std::to_string(seen[c.name]);
    }
  }
  if (cases.empty()) {
    cases.emplace_back();
    cases.back().name = "NoCases";
    cases.back().error = std::string("no *.cases file in ") + KX_REFERENCE_CASES;
  }
  return cases;
}

// ---------------------------------------------------------------- routine doubles

// Routines whose one output is a constant of the case: a few slots, each
// with its own entry point.
constexpr int kConstantSlots = 8;
double g_constants[kConstantSlots];

template <int K>
void ConstantRoutine(double*, int*, double* out, int*, int*, int* outOff, int* failure, int*, double*, int*, double* d,
                     int*, int* nIn, int* callType) {
  out[outOff[0] - 1] = g_constants[K];
  if (*callType == 4 && d) std::fill(d, d + *nIn, 0.0);
  *failure = 0;
}

template <int... K>
constexpr std::array<KX_ProcedureRoutine, sizeof...(K)> ConstantRoutines(std::integer_sequence<int, K...>) {
  return {&ConstantRoutine<K>...};
}
constexpr auto kConstantRoutines = ConstantRoutines(std::make_integer_sequence<int, kConstantSlots>());

// ---------------------------------------------------------------- the runner

class ReferenceCaseTest : public HostTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceCaseTest, SolvesToThePublishedValues) {
  const ReferenceCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  std::string sources;
  for (const auto& s : c.sources) sources += "\n  source: " + s;
  if (!c.command.empty()) sources += "\n  command: " + c.command;
  SCOPED_TRACE(c.where + ": " + c.type + sources);

  for (const auto& list : c.setup.componentLists) kvt::DefineComponentList(list.first, list.second);
  std::vector<std::unique_ptr<kvt::ScopedRoutine>> routines;
  int slot = 0;
  for (const auto& r : c.setup.routines) {
    KX_ProcedureRoutine fn = &Limit;
    if (!r.limit) {
      ASSERT_LT(slot, kConstantSlots) << "more constant routines than slots";
      g_constants[slot] = r.constant;
      fn = kConstantRoutines[static_cast<std::size_t>(slot++)];
    }
    routines.emplace_back(new kvt::ScopedRoutine(r.library.c_str(), r.entry.c_str(), fn));
  }
  for (const auto& [name, level] : c.setup.libraryLevels) kvt::SetLibraryLevel(name.c_str(), level);

  std::unique_ptr<void, int (*)(void*)> library(dlopen(KX_MODEL_LIBRARY, RTLD_NOW), dlclose);
  ASSERT_NE(library, nullptr) << dlerror();
  auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(library.get(), (c.type + "Factory").c_str()));
  ASSERT_NE(factory, nullptr) << "no exported type " << c.type;
  std::unique_ptr<KX_Type, void (*)(KX_Type*)> object(factory(), [](KX_Type* t) { t->Release(); });
  ASSERT_NE(object, nullptr);
  for (const auto& [path, names] : c.setup.connections) {
    auto* multiport = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(*object, path));
    ASSERT_NE(multiport, nullptr) << path << " is not a multiport of " << c.type;
    for (const auto& name : names) ASSERT_NE(multiport->Connect(name.c_str()), nullptr) << path << " " << name;
  }

  kvt::DriveOptions options;
  options.settings = c.setup.settings;
  // A type with external members is driven inside a holder that supplies
  // them, as its container would; a path that names an external reaches
  // the holder's member.
  inspect::ExternalsHolder holder;
  std::string unheld;
  ASSERT_TRUE(holder.Hold(*object, unheld)) << unheld;
  const kvt::DriveReport report = holder.Drive(*object, options);
  ASSERT_TRUE(report.settingsOk) << AllDiagnostics();
  const kvt::SolveResult result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << Describe(result);
  for (const auto& e : c.expected) {
    KX_VarParamProp* member = kvt::FindByPath(*object, e.path);
    if (!member) {
      ADD_FAILURE() << "no member " << e.path;
      continue;
    }
    const double bound = e.relative ? e.tolerance * std::fabs(e.value) : e.tolerance;
    EXPECT_LE(std::fabs(member->Real() - e.value), bound)
        << e.path << " = " << Number(member->Real()) << ", expected " << Number(e.value) << " within "
        << (e.relative ? "relative " : "absolute ") << e.tolerance << (e.note.empty() ? "" : " (" + e.note + ")");
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

INSTANTIATE_TEST_SUITE_P(Published, ReferenceCaseTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

}  // namespace
