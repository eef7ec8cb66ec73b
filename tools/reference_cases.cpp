#include "reference_cases.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "kvt_components.h"
#include "kvt_settings.h"
#include "split.h"

namespace inspect {
namespace {

// A stream read with the storage running out passes the exception on (a
// stream would otherwise end there as if the text ended, and a case read
// in part would be solved as if whole).
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  in.exceptions(std::ios::badbit);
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

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void AddRoutine(CaseSetup& s, const CaseRoutine& r) {
  auto same = [&](const CaseRoutine& o) { return o.library == r.library && o.entry == r.entry; };
  s.routines.erase(std::remove_if(s.routines.begin(), s.routines.end(), same), s.routines.end());
  s.routines.push_back(r);
}

void Append(CaseSetup& to, const CaseSetup& from) {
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
  std::map<std::string, CaseSetup> blocks;
  CaseSetup* setup = nullptr;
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
      std::vector<std::string> names = Split(w[2], ',');
      const std::string refused =
          kvt::ListLengthRefusal("the component list " + w[1], names.size(), kvt::kMostComponents);
      if (!refused.empty()) return "components: " + refused;
      setup->componentLists.emplace_back(w[1], std::move(names));
    } else if (key == "routine") {
      CaseRoutine r;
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
      std::vector<std::string> names = Split(w[2], ',');
      const std::string refused =
          kvt::ListLengthRefusal("the connection list of " + w[1], names.size(), kvt::kMostConnections);
      if (!refused.empty()) return "connect: " + refused;
      setup->connections.emplace_back(w[1], std::move(names));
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

// A case's own faults once its file is read.
void CheckComplete(ReferenceCase& c) {
  if (!c.error.empty()) return;
  const bool fluids = std::any_of(c.sources.begin(), c.sources.end(),
                                  [](const std::string& s) { return s.find("python3-fluids") != std::string::npos; });
  if (c.sources.empty())
    c.error = c.where + ": case " + c.name + " names no source";
  else if (c.expected.empty())
    c.error = c.where + ": case " + c.name + " expects nothing";
  else if (fluids && c.command.empty())
    c.error = c.where + ": case " + c.name + " gives no python3-fluids command";
}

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

}  // namespace

void Limit(double* in, int*, double* out, int*, int* off, int* outOff, int* failure, int*, double*, int*, double* d,
           int*, int* nIn, int* callType) {
  const double x = in[off[0] - 1], lo = in[off[1] - 1], hi = in[off[2] - 1];
  out[outOff[0] - 1] = x < lo ? lo : x > hi ? hi : x;
  if (*callType == 4 && d)
    for (int j = 0; j < *nIn; ++j) d[j] = (j == 0 && x >= lo && x <= hi) ? 1.0 : 0.0;
  *failure = 0;
}

double Expectation::Bound() const { return relative ? tolerance * std::fabs(value) : tolerance; }

void ReadCases(const std::string& path, std::vector<ReferenceCase>& out) {
  std::ifstream in(path);
  in.exceptions(std::ios::badbit);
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

std::vector<ReferenceCase> AllCases(const std::string& directory) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 6 && EndsWith(name, ".cases")) files.push_back(directory + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  std::vector<ReferenceCase> cases;
  for (const auto& f : files) ReadCases(f, cases);
  std::map<std::string, int> seen;
  for (auto& c : cases) {
    CheckComplete(c);
    if (!c.error.empty()) continue;
    if (++seen[c.name] > 1) {
      c.error = c.where + ": a second case " + c.name;
      c.name += "_" + std::to_string(seen[c.name]);
    }
  }
  return cases;
}

bool FindCase(const std::string& fileAndName, const std::string& directory, ReferenceCase& out, std::string& why) {
  const std::size_t colon = fileAndName.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == fileAndName.size()) {
    why = "--case takes FILE:NAME (for example relief.cases:OrificeWater), not \"" + fileAndName + "\"";
    return false;
  }
  std::string file = fileAndName.substr(0, colon);
  const std::string name = fileAndName.substr(colon + 1);
  if (file.find('/') == std::string::npos) file = directory + "/" + file;
  if (!EndsWith(file, ".cases")) file += ".cases";
  if (!std::ifstream(file)) {
    why = "no cases file " + file;
    return false;
  }
  std::vector<ReferenceCase> cases;
  ReadCases(file, cases);
  std::string names;
  for (auto& c : cases) {
    if (strcasecmp(c.name.c_str(), name.c_str()) != 0) {
      if (c.error.empty()) names += (names.empty() ? "" : ", ") + c.name;
      continue;
    }
    CheckComplete(c);
    if (!c.error.empty()) {
      why = c.error;
      return false;
    }
    out = c;
    return true;
  }
  why = "no case " + name + " in " + file + " (its cases: " + names + ")";
  return false;
}

bool ExpectedCheck::Met() const { return found && std::fabs(value - expected.value) <= expected.Bound(); }

std::vector<ExpectedCheck> CheckExpected(KX_Type& top, const std::vector<Expectation>& expected) {
  std::vector<ExpectedCheck> checks;
  for (const auto& e : expected) {
    ExpectedCheck c;
    c.expected = e;
    if (KX_VarParamProp* member = kvt::FindByPath(top, e.path)) {
      c.found = true;
      c.value = member->Real();
    }
    checks.push_back(c);
  }
  return checks;
}

int Unmet(const std::vector<ExpectedCheck>& checks) {
  return static_cast<int>(std::count_if(checks.begin(), checks.end(), [](const ExpectedCheck& c) { return !c.Met(); }));
}

bool CaseEnvironment::Install(const CaseSetup& setup, std::string& why) {
  for (const auto& list : setup.componentLists) kvt::DefineComponentList(list.first, list.second);
  int slot = 0;
  for (const auto& r : setup.routines) {
    KX_ProcedureRoutine routine = &Limit;
    if (!r.limit) {
      if (slot == kConstantSlots) {
        why = "more constant routines than the " + std::to_string(kConstantSlots) + " slots";
        return false;
      }
      g_constants[slot] = r.constant;
      routine = kConstantRoutines[static_cast<std::size_t>(slot++)];
    }
    m_routines.emplace_back(new kvt::ScopedRoutine(r.library.c_str(), r.entry.c_str(), routine));
  }
  for (const auto& [library, level] : setup.libraryLevels) kvt::SetLibraryLevel(library.c_str(), level);
  return true;
}

}  // namespace inspect
