#include "reference_cases.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <unordered_map>

#include "command_line/choices.h"
#include "flowsheet_setup.h"
#include "kvt_components.h"
#include "kvt_messages.h"
#include "kvt_routines.h"
#include "kvt_settings.h"
#include "report.h"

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

// The blanks between the words of a line, as Words reads them.
constexpr char kBlanks[] = " \t\n\v\f\r";

// The text after the first `count` words of a line.
std::string Rest(const std::string& line, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    at = line.find_first_not_of(kBlanks, at);
    at = line.find_first_of(kBlanks, at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(kBlanks, at);
  return at == std::string::npos ? "" : line.substr(at);
}

// A number read as the command line reads one (kvt::ReadReal: decimal and
// finite, no hexadecimal, nan or inf); false, with what was expected, else.
bool ToNumber(const std::string& text, double& value, std::string& why) { return kvt::ReadReal(text, value, why); }

// The statements of a case file, for the nearest of one misspelt.
const std::vector<std::string>& Statements() {
  static const std::vector<std::string> statements = {"block", "case",    "command", "components", "connect", "expect",
                                                      "fix",   "library", "routine", "set",        "source",  "use"};
  return statements;
}

bool IsIdentifier(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// This thread's count of routines compared (RoutinesCompared).
thread_local unsigned long t_routinesCompared = 0;

// A routine's library and entry as one key (a name holds no NUL byte).
std::string RoutineKey(const CaseRoutine& r) { return r.library + '\0' + r.entry; }

struct SameRoutine {
  bool operator()(const std::string& a, const std::string& b) const {
    ++t_routinesCompared;
    return a == b;
  }
};

// The routines of the case or block being read, as its lines and the blocks
// it uses give them: a later one for a routine (its library and entry, as
// written) replaces the earlier, found by its key, not by a search along
// those given; the routines replaced are taken out of the setup's list once
// the case or block ends (EndRoutines), the list keeping the order of those
// that stand.
struct RoutinesGiven {
  std::unordered_map<std::string, std::size_t, std::hash<std::string>, SameRoutine> at;  // in the setup's list
  std::vector<bool> replaced;  // at the places of the setup's list
  std::size_t replacedCount = 0;
  std::size_t constants = 0;  // the constant routines that stand
};

void AddRoutine(CaseSetup& s, RoutinesGiven& given, const CaseRoutine& r) {
  const auto [at, added] = given.at.emplace(RoutineKey(r), s.routines.size());
  if (!added) {
    given.replaced[at->second] = true;
    ++given.replacedCount;
    if (!s.routines[at->second].limit) --given.constants;
    at->second = s.routines.size();
  }
  s.routines.push_back(r);
  given.replaced.push_back(false);
  if (!r.limit) ++given.constants;
}

// The routines replaced taken out of the setup's list, which is then whole.
void EndRoutines(CaseSetup& s, RoutinesGiven& given) {
  if (given.replacedCount > 0) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < s.routines.size(); ++k)
      if (!given.replaced[k]) {
        if (kept != k) s.routines[kept] = std::move(s.routines[k]);
        ++kept;
      }
    s.routines.resize(kept);
  }
  given = RoutinesGiven();
}

// `from` must not be `to` (a vector's own elements inserted into it are read
// after its storage has moved); `from` is a whole setup (a block read),
// used at line `use`.
void Append(CaseSetup& to, RoutinesGiven& given, const CaseSetup& from, int use) {
  to.settings.insert(to.settings.end(), from.settings.begin(), from.settings.end());
  to.settingLines.insert(to.settingLines.end(), from.settingLines.begin(), from.settingLines.end());
  to.settingUses.resize(to.settings.size(), use);
  to.settingsWritten.insert(to.settingsWritten.end(), from.settingsWritten.begin(), from.settingsWritten.end());
  to.settingsWritten.resize(to.settings.size());
  to.componentLists.insert(to.componentLists.end(), from.componentLists.begin(), from.componentLists.end());
  to.componentListLines.insert(to.componentListLines.end(), from.componentListLines.begin(),
                               from.componentListLines.end());
  for (const auto& r : from.routines) AddRoutine(to, given, r);
  to.libraryLevels.insert(to.libraryLevels.end(), from.libraryLevels.begin(), from.libraryLevels.end());
  to.libraryLevelLines.insert(to.libraryLevelLines.end(), from.libraryLevelLines.begin(), from.libraryLevelLines.end());
  to.connections.insert(to.connections.end(), from.connections.begin(), from.connections.end());
  to.connectionLines.insert(to.connectionLines.end(), from.connectionLines.begin(), from.connectionLines.end());
}

const std::string kMostNameText = std::to_string(kMostCaseNameBytes);

// A name of a line longer than a name may be: its fault, or "".
std::string NameTooLong(const std::string& name) {
  if (name.size() <= kMostCaseNameBytes) return "";
  return "a name of " + std::to_string(name.size()) + " bytes (\"" + name.substr(0, 40) + "...\"), more than the " +
         kMostNameText + " a name may have";
}

// The names of a list line, read as the command line reads a list
// (kvt::ReadNames: none empty, quoted or the same as another ignoring case),
// each a name of at most kMostCaseNameBytes. The fault follows the line's
// statement: "components takes names separated by commas, none of them
// empty, not ..." as "--components takes" does on the command line.
std::string ReadList(const std::string& text, std::vector<std::string>& names) {
  std::string why;
  if (!kvt::ReadNames(text, names, why)) return " takes " + why;
  for (const auto& n : names) {
    const std::string fault = NameTooLong(n);
    if (!fault.empty()) return ": " + fault;
  }
  return "";
}

// A line as a fault message shows it: at most 120 bytes of it.
std::string Shown(const std::string& line) { return line.size() <= 120 ? line : line.substr(0, 120) + " ..."; }

// Routines whose one output is a constant of the case: a few slots, each
// with its own entry point.
constexpr int kConstantSlots = 8;

// "" while a case or block has no more constant routines than the slots;
// else the fault.
std::string ConstantsFault(const RoutinesGiven& given) {
  const std::size_t constants = given.constants;
  if (constants <= kConstantSlots) return "";
  return "this line gives " + std::to_string(constants) + " constant routines, more than the " +
         std::to_string(kConstantSlots) + " slots a case has for them";
}

// A named group of setup lines, how deep its uses of blocks go, and where it
// starts.
struct Block {
  CaseSetup setup;
  int depth = 0;
  int line = 0;
  std::string fault;      // the fault that interrupted it: a use of it is refused
  std::size_t held = 0;   // its settings, as kMostCaseSettings counts them
  std::size_t bytes = 0;  // their text, as kMostCaseFileSettingBytes counts it
  // Its component lists and connections with those of the blocks it uses,
  // each list and each connection name of a port once.
  FlowsheetSetup lists;
  // Its routines while it is read.
  RoutinesGiven routines;
};

// The bytes a setting's texts count for: their own and a string's storage.
std::size_t Bytes(const std::string& a, const std::string& b = "") { return a.size() + b.size() + 64; }

// The state of reading one file: its blocks, and the case or block whose
// lines are being read.
struct Reader {
  std::string path;
  std::vector<ReferenceCase>& out;
  std::map<std::string, Block> blocks;
  CaseSetup* setup = nullptr;
  Block* block = nullptr;  // the block being read (setup is its own), or null
  ReferenceCase* current = nullptr;
  Block caseCounts;  // the depth and settings of the case being read
  std::size_t fileBytes = 0;
  // The fault of a faulty block a line used: the block being read takes it
  // as its own (a chain of blocks names the first fault, not each link).
  std::string inherited;
  // The line at fault passed a limit of the case or block being read (its
  // settings, its constant routines, a port's connections, the file's
  // settings): the lines after it, which it cannot hold, are read for their
  // form alone (`checking`).
  bool full = false;
  // The lines are read for their form alone, each fault named, and nothing
  // of them taken: those after a line past a limit, and those after a case
  // or block line at fault, which fall in no case or block that can be
  // told (their faults are named with the case line's, and source,
  // command and expect lines are a case's, or each on its own after a
  // block line). A case or block line ends it.
  bool checking = false;
  CaseSetup scratch;  // the setup of the lines after a case or block line at fault (it takes none)
  Block scratchBlock;

  // Room for `more` settings of `bytes` in the case or block being read, and
  // in the file: taken, or the fault.
  std::string Room(std::size_t more, std::size_t bytes) {
    Block& counts = block ? *block : caseCounts;
    const std::size_t now = counts.held;
    full = now + more > kMostCaseSettings || fileBytes + bytes > kMostCaseFileSettingBytes;
    if (now + more > kMostCaseSettings)
      return "this line makes the " + std::string(block ? "block" : "case") + " hold " + std::to_string(now + more) +
             " settings (" + std::to_string(now) + " before it), more than the " + std::to_string(kMostCaseSettings) +
             " a case or block may hold";
    if (fileBytes + bytes > kMostCaseFileSettingBytes)
      return "this line makes the file's cases and blocks hold " + std::to_string(fileBytes + bytes) +
             " bytes of settings, more than the " + std::to_string(kMostCaseFileSettingBytes) + " a file may hold";
    counts.held += more;
    counts.bytes += bytes;
    fileBytes += bytes;
    return "";
  }

  // A component list or a port's connection names, taken into those of the
  // case or block being read: "" or the refusal, as the command line's
  // ("--components takes ...", "--connect PORT ..."), of a list given
  // again, a name the port is connected under already, or a port's names
  // past its most over all its lines.
  std::string TakeList(bool components, const std::string& name, const std::vector<std::string>& names) {
    FlowsheetSetup& given = (block ? *block : caseCounts).lists;
    std::string why;
    if (components) return given.SetComponentList(name, names, why) ? "" : "components takes " + why;
    if (given.AddConnectionNames(name, names, names.size(), why)) {
      why = given.ConnectionRefused(name);
      full = !why.empty();
    }
    return why.empty() ? "" : "connect " + why;
  }

  // The case or block being read ends: its routines are whole.
  void EndSetup() {
    if (setup) EndRoutines(*setup, (block ? *block : caseCounts).routines);
  }

  // The lists of a block used, as TakeList takes each.
  std::string TakeLists(const CaseSetup& used) {
    for (const auto& [list, names] : used.componentLists)
      if (const std::string fault = TakeList(true, list, names); !fault.empty()) return fault;
    for (const auto& [port, names] : used.connections)
      if (const std::string fault = TakeList(false, port, names); !fault.empty()) return fault;
    return "";
  }

  // Takes one statement; what is wrong with it, or "".
  std::string Take(const std::vector<std::string>& w, const std::string& line, int number) {
    const std::string& key = w[0];
    // A name or value ends at a NUL byte where it is passed on as a C string:
    // one that holds it would name what it does not say.
    if (const std::size_t nul = line.find('\0'); nul != std::string::npos)
      return "a NUL byte at byte " + std::to_string(nul + 1) + " of the line (a name or value holds none)";
    // Every word is a name, but the texts of source and command, the
    // values of set, fix and expect, a routine's constant and a library's
    // level: those are read as the command line reads them.
    const std::size_t names = key == "source" || key == "command"               ? 1
                              : key == "set" || key == "expect" || key == "fix" ? 2
                              : key == "routine"                                ? 4
                              : key == "library"                                ? 3
                                                                                : w.size();
    for (std::size_t k = 0; k < names && k < w.size(); ++k) {
      if (key == "components" || key == "connect") break;  // their lists are read name by name below
      const std::string fault = NameTooLong(w[k]);
      if (!fault.empty()) return fault;
    }
    if (key == "block") {
      if (w.size() != 2) return "block takes a name";
      auto [at, added] = blocks.emplace(w[1], Block());
      if (!added) return "a second block " + w[1] + " (the first at line " + std::to_string(at->second.line) + ")";
      checking = false;
      block = &at->second;
      block->line = number;
      setup = &block->setup;
      current = nullptr;
      return "";
    }
    if (key == "case") {
      if (w.size() != 3 || !IsIdentifier(w[1])) return "case takes a name (letters, digits, _) and a type";
      out.emplace_back();
      checking = false;
      current = &out.back();
      current->name = w[1];
      current->type = w[2];
      current->where = path + ":" + std::to_string(number);
      setup = &current->setup;
      block = nullptr;
      caseCounts = Block();
      return "";
    }
    if (!setup) return "\"" + key + "\" outside a case or block";
    if ((key == "source" || key == "command" || key == "expect") && !current)
      return "\"" + key + "\" belongs to a case, not a block";
    // A case's source and command are kept while its lines are checked
    // too (a text of the file, and no setting): a case read on past a limit
    // is told of a source only where none of its lines gives one.
    if (key == "source") {
      current->sources.push_back(Rest(line, 1));
    } else if (key == "command") {
      current->command = Rest(line, 1);
    } else if (key == "use") {
      if (w.size() != 2) return "use names a block defined above";
      const auto used = blocks.find(w[1]);
      if (used == blocks.end()) return "use names a block defined above";
      if (&used->second == block) return "block " + w[1] + " uses itself";
      if (!used->second.fault.empty()) {
        inherited = used->second.fault;
        return "block " + w[1] + " is faulty: " + inherited;
      }
      int& own = block ? block->depth : caseCounts.depth;
      if (used->second.depth + 1 > kMostUseDepth)
        return "block " + w[1] + " uses blocks " + std::to_string(used->second.depth) + " deep, and a use of it goes " +
               std::to_string(used->second.depth + 1) + " deep: blocks may use blocks at most " +
               std::to_string(kMostUseDepth) + " deep";
      if (checking) return "";
      const std::string room = Room(used->second.held, used->second.bytes);
      if (!room.empty()) return room;
      const std::string again = TakeLists(used->second.setup);
      if (!again.empty()) return "block " + w[1] + ": " + again;
      own = std::max(own, used->second.depth + 1);
      RoutinesGiven& given = (block ? *block : caseCounts).routines;
      Append(*setup, given, used->second.setup, number);
      const std::string constants = ConstantsFault(given);
      full = !constants.empty();
      if (full) return constants;
    } else if (key == "components" || key == "connect") {
      const bool components = key == "components";
      if (w.size() != 3)
        return components ? "components takes a list name and its names, comma-separated"
                          : "connect takes a multiport and its connection names, comma-separated";
      std::string fault = NameTooLong(w[1]);
      std::vector<std::string> names;
      if (fault.empty()) {
        const std::string listFault = ReadList(w[2], names);
        // As the command line's "--components takes" and "--connect PORT takes".
        if (!listFault.empty()) return key + (components ? "" : " " + w[1]) + listFault;
      }
      if (fault.empty() && components)
        fault = kvt::ListLengthRefusal("the component list " + w[1], names.size(), kvt::kMostComponents);
      if (!fault.empty()) return key + ": " + fault;
      if (checking) return "";
      fault = TakeList(components, w[1], names);
      if (!fault.empty()) return fault;
      std::size_t bytes = Bytes(w[1]);
      for (const auto& n : names) bytes += Bytes(n);
      fault = Room(1 + names.size(), bytes);
      if (!fault.empty()) return key + ": " + fault;
      (components ? setup->componentLists : setup->connections).emplace_back(w[1], std::move(names));
      (components ? setup->componentListLines : setup->connectionLines).push_back(number);
    } else if (key == "routine") {
      CaseRoutine r;
      if (w.size() < 4) return "routine takes a library, an entry and limit or constant VALUE";
      r.library = w[1];
      r.entry = w[2];
      r.limit = w[3] == "limit";
      r.line = number;
      std::string why;
      if (r.limit ? w.size() != 4 : w[3] != "constant" || w.size() != 5 || !ToNumber(w[4], r.constant, why))
        return "routine takes limit, or constant and one number" + (why.empty() ? "" : " (" + why + ")");
      if (checking) return "";
      const std::string room = Room(1, Bytes(r.library, r.entry));
      if (!room.empty()) return room;
      RoutinesGiven& given = (block ? *block : caseCounts).routines;
      AddRoutine(*setup, given, r);
      const std::string constants = ConstantsFault(given);
      full = !constants.empty();
      if (full) return constants;
    } else if (key == "library") {
      // The level is compared as a double before it is converted, so that a
      // value outside the integers' range (1e308, nan) is refused, not
      // converted.
      double level = 0;
      std::string why;
      if (w.size() != 4 || w[2] != "level" || !ToNumber(w[3], level, why) || !(level >= 0 && level <= INT_MAX) ||
          level != std::floor(level))
        return "library takes a library name, level and a whole number from 0 to " + std::to_string(INT_MAX);
      if (checking) return "";
      const std::string room = Room(1, Bytes(w[1]));
      if (!room.empty()) return room;
      setup->libraryLevels.emplace_back(w[1], static_cast<int>(level));
      setup->libraryLevelLines.push_back(number);
    } else if (key == "set" || key == "fix") {
      const bool set = key == "set";
      double value;
      std::string why;
      // A set's value is the member's to read, as the command line's is
      // when it is applied (a text member takes 1e999 as a text); a fixed
      // value is a variable's, a number, checked here as the command line
      // reads one: a case that is not run has that fault found too.
      if (set ? w.size() < 3 : w.size() < 2 || w.size() > 3 || (w.size() == 3 && !ToNumber(w[2], value, why)))
        return (set ? "set takes a path and a value" : "fix takes a path and a number") +
               (why.empty() ? "" : " (" + why + ")");
      // A fix names a variable (or its value) and sets its specification
      // itself, as --fix does.
      std::string variable;
      const std::string spec = set ? "" : FixedSpecification(w[1], variable);
      if (!set && spec.empty())
        return "fix takes a variable and sets its specification itself, not " + w[1] + ": fix " + variable +
               (w.size() == 3 ? " " + w[2] : "") + ", or set " + w[1] + " " + (w.size() == 3 ? w[2] : "Fixed");
      if (checking) return "";
      const std::string room = Room(set || w.size() == 2 ? 1 : 2, 2 * Bytes(line));
      if (!room.empty()) return room;
      if (set)
        setup->settings.emplace_back(w[1], Rest(line, 2));
      else if (w.size() == 3)
        setup->settings.emplace_back(w[1], w[2]);
      // The specification's refusal quotes the fix line, which wrote no
      // SPEC, and suggests variables.
      setup->settingsWritten.resize(setup->settings.size());
      if (!set) {
        setup->settings.emplace_back(spec, "Fixed");
        setup->settingsWritten.emplace_back("fix " + w[1] + (w.size() == 3 ? " " + w[2] : ""), variable);
      }
      setup->settingLines.resize(setup->settings.size(), number);
      setup->settingUses.resize(setup->settings.size(), 0);
    } else if (key == "expect") {
      Expectation e;
      std::string why;
      if (w.size() < 5 || !ToNumber(w[2], e.value, why) || (w[3] != "rel" && w[3] != "abs") ||
          !ToNumber(w[4], e.tolerance, why) || e.tolerance < 0)
        return "expect takes a path, a value, rel or abs and a tolerance from 0" +
               (why.empty() ? "" : " (" + why + ")");
      // Of the lines checked, a case keeps one expected value where it has
      // none (a case with a fault is never run): it is not told it expects
      // nothing.
      if (checking && !current->expected.empty()) return "";
      if (!checking && current->expected.size() >= kMostCaseSettings) {
        full = true;
        return "a case may expect at most " + std::to_string(kMostCaseSettings) + " values";
      }
      e.path = w[1];
      e.relative = w[3] == "rel";
      e.note = Rest(line, 5);
      e.line = number;
      current->expected.push_back(e);
    } else {
      return "unknown statement \"" + key + "\"" +
             kvt::NearestNote(key, Statements(), "", kvt::NamesCompared::AsWritten);
    }
    return "";
  }
};

// A case's own faults once its file is read, each of them, named at the
// case's line before the faults of its lines.
void CheckComplete(ReferenceCase& c) {
  const bool fluids = std::any_of(c.sources.begin(), c.sources.end(),
                                  [](const std::string& s) { return s.find("python3-fluids") != std::string::npos; });
  std::vector<ReferenceCase::Fault> missing;
  const std::string head = c.where + ": case " + c.name;
  if (c.sources.empty()) missing.push_back({head + " names no source", "", ""});
  if (c.expected.empty()) missing.push_back({head + " expects nothing", "", ""});
  if (fluids && c.command.empty()) missing.push_back({head + " gives no python3-fluids command", "", ""});
  if (missing.empty()) return;
  if (!c.error.empty()) missing.push_back({c.error, c.faultOfBlock, c.usedAt});
  c.laterFaults.insert(c.laterFaults.begin(), missing.begin() + 1, missing.end());
  c.error = missing.front().error;
  c.faultOfBlock.clear();
  c.usedAt.clear();
}

// Each constant routine's value and the entry it stands for: it takes no
// input the host's routine for that entry refuses.
struct ConstantSlot {
  double value = 0.0;
  std::string library, entry;
};
ConstantSlot g_constants[kConstantSlots];

template <int K>
void ConstantRoutine(double* in, int* inSizes, double* out, int* outSizes, int* off, int* outOff, int* failure,
                     int* control, double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  const ConstantSlot& slot = g_constants[K];
  if (!kvt::StandardRoutineTakes(slot.library.c_str(), slot.entry.c_str(), in, inSizes, out, outSizes, off, outOff,
                                 failure, control, work, workLength, d, nOut, nIn, callType))
    return;
  out[outOff[0] - 1] = slot.value;
  if (*callType == 4 && d) std::fill(d, d + *nIn, 0.0);
  *failure = 0;
}

template <int... K>
constexpr std::array<KX_ProcedureRoutine, sizeof...(K)> ConstantRoutines(std::integer_sequence<int, K...>) {
  return {&ConstantRoutine<K>...};
}
constexpr auto kConstantRoutines = ConstantRoutines(std::make_integer_sequence<int, kConstantSlots>());

}  // namespace

double Expectation::Bound() const { return relative ? tolerance * std::fabs(value) : tolerance; }

namespace {

// A fault of a file or its data outside a case, as a case of its own.
void AddFault(std::vector<ReferenceCase>& out, const std::string& where, const std::string& fault) {
  ReferenceCase bad;
  bad.name = "DataFault_" + std::to_string(out.size());
  bad.where = where;
  bad.error = where + ": " + fault;
  out.push_back(bad);
}

struct IgnoringCase {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// The line of a case's `where` ("FILE:LINE").
std::string LineOf(const ReferenceCase& c) { return c.where.substr(c.where.rfind(':') + 1); }

// The *.cases files of a directory (their names, sorted); none when it
// cannot be read.
std::vector<std::string> CaseFilesIn(const std::string& directory) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 6 && EndsWith(name, ".cases")) files.push_back(name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Whether a directory holds the name: a symbolic link that leads nowhere
// is there too (reading it then says why it cannot be read).
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A path as a message shows it: at most 300 bytes of it.
std::string ShownPath(const std::string& path) { return path.size() <= 300 ? path : path.substr(0, 60) + "..."; }

// File names are told apart as written: one that differs from the name
// given in case alone is the nearest.
constexpr kvt::NamesCompared kFileNames = kvt::NamesCompared::AsWritten;

// The case file FILE names: FILE.cases where FILE does not end so and that
// is there, else FILE itself where it is there (whatever it is: the reader
// says what is wrong with it). FILE without a slash is a file of
// `directory`. False, with the nearest case file and the case files of its
// directory, when neither is there.
bool CaseFileNamed(const std::string& given, const std::string& directory, std::string& file, std::string& why) {
  const std::string path = given.find('/') == std::string::npos ? directory + "/" + given : given;
  const bool suffixed = EndsWith(path, ".cases");
  if (!suffixed && Exists(path + ".cases")) {
    file = path + ".cases";
    return true;
  }
  if (Exists(path)) {
    file = path;
    return true;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash), name = path.substr(slash + 1);
  const std::vector<std::string> files = CaseFilesIn(folder);
  // The name as given, or with ".cases", whichever has a case file near it.
  const std::string sought =
      suffixed || !kvt::NearestNames(name, files, kFileNames).empty() || name.size() > kMostCaseNameBytes
          ? name
          : name + ".cases";
  why = "no case file " + ShownPath(path) + (suffixed ? "" : " or " + ShownPath(name) + ".cases") +
        command_line::NearestAndChoices(name.size() <= kMostCaseNameBytes ? sought : "", files,
                                        "the case files of " + ShownPath(folder),
                                        "there is no case file in " + ShownPath(folder), kFileNames);
  return false;
}

// The text of a case file, or why it cannot be read: only a regular file,
// and at most kMostCaseFileBytes of it (a file that grows while it is read
// is refused at that size too).
bool ReadFile(const std::string& path, std::string& text, std::string& why) {
  struct stat st;
  why = NoRegularFile(path, "a case file", &st);
  if (!why.empty()) return false;
  const std::string most = std::to_string(kMostCaseFileBytes);
  if (static_cast<unsigned long long>(st.st_size) > kMostCaseFileBytes) {
    why = "holds " + std::to_string(st.st_size) + " bytes, more than the " + most + " a case file may hold";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  text.assign(kMostCaseFileBytes + 1, '\0');
  const std::size_t got = std::fread(&text[0], 1, text.size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  text.resize(got);
  if (failed) {
    why = "cannot be read: " + std::string(std::strerror(EIO));
    return false;
  }
  if (got > kMostCaseFileBytes) {
    why = "holds more than the " + most + " bytes a case file may hold";
    return false;
  }
  return true;
}

}  // namespace

unsigned long RoutinesCompared() { return t_routinesCompared; }

std::string NoRegularFile(const std::string& path, const std::string& what, struct stat* status) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const int fault = errno;
    // A symbolic link that leads nowhere (to no file, or round a loop of
    // links) is named with where it leads.
    struct stat link;
    std::string target(4096, '\0');
    const ssize_t length = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
                               ? readlink(path.c_str(), &target[0], target.size() - 1)
                               : -1;
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return "cannot be read: " +
           (length > 0 ? "it is a symbolic link to " + ShownPath(target) + ", which cannot be followed: "
                       : std::string()) +
           std::strerror(fault);
  }
  if (status) *status = st;
  if (S_ISREG(st.st_mode)) return "";
  return S_ISDIR(st.st_mode) ? "is a directory, not " + what : "is not a regular file (" + what + " is one)";
}

void ReadCases(const std::string& path, std::vector<ReferenceCase>& out) {
  std::string text, why;
  if (!ReadFile(path, text, why)) {
    AddFault(out, path, why);
    return;
  }
  const std::size_t first = out.size();
  Reader reader{path, out, {}, nullptr, nullptr, nullptr, Block(), 0, "", false, false, CaseSetup(), Block()};
  // A byte-order mark, which some editors write, says the text is UTF-8:
  // it is no part of the first line.
  const std::string byteOrderMark = "\xEF\xBB\xBF";
  std::size_t at = text.compare(0, byteOrderMark.size(), byteOrderMark) == 0 ? byteOrderMark.size() : 0;
  for (int number = 1; at < text.size(); ++number) {
    const std::size_t start = at;
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    at = end + 1;
    // A line may end in CR LF, as a file written on some systems does.
    if (end > start && text[end - 1] == '\r') --end;
    const std::size_t length = end - start;
    std::string fault;
    std::string line;
    if (length > kMostCaseLineBytes)
      fault = "a line of " + std::to_string(length) + " bytes, more than the " + std::to_string(kMostCaseLineBytes) +
              " a line may have";
    else
      line = text.substr(start, length);
    std::vector<std::string> w;
    bool header = false;  // a case or block line
    if (fault.empty()) {
      w = Words(line);
      if (w.empty() || w[0][0] == '#') continue;
      header = w[0] == "case" || w[0] == "block";
      if (header) reader.EndSetup();
      fault = reader.Take(w, line, number);
      if (fault.empty()) continue;
    }
    const std::string where = path + ":" + std::to_string(number);
    fault += ", in: " + Shown(line.empty() ? text.substr(start, 121) : line);
    if (header) {
      AddFault(out, where, fault);
    } else if (reader.current) {
      // A case's first fault, then each after it.
      ReferenceCase& c = *reader.current;
      if (c.error.empty()) {
        c.error = where + ": " + fault;
        c.faultOfBlock = reader.inherited;
        c.usedAt = where;
      } else {
        c.laterFaults.push_back({where + ": " + fault, reader.inherited, where});
      }
    } else {
      // A use of the block is refused with its first fault.
      if (reader.block && reader.block->fault.empty())
        reader.block->fault = reader.inherited.empty() ? where + ": " + fault : reader.inherited;
      AddFault(out, where, fault);
      out.back().faultOfBlock = reader.inherited;
      out.back().usedAt = where;
    }
    reader.inherited.clear();
    // A case or block line at fault leaves the lines below it to no case or
    // block that can be told, and a line past a limit leaves the rest of its
    // case or block to none that can hold them: up to the next case or
    // block they are read for their form alone, each fault named (those
    // after a case line at fault with its fault). After any other fault its
    // case or block is read on as before.
    if (header) {
      reader.EndSetup();
      const bool ofCase = w[0] == "case";
      reader.current = ofCase ? &out.back() : nullptr;
      reader.block = ofCase ? nullptr : &reader.scratchBlock;
      reader.scratchBlock = Block();
      reader.setup = &reader.scratch;
      reader.checking = true;
    } else if (reader.full) {
      reader.full = false;
      reader.checking = true;
    }
  }
  reader.EndSetup();
  // Each case whole, once its lines are read: the lines it must have, and a
  // name no case above it in the file has (ignoring case, as --case finds
  // it).
  std::map<std::string, const ReferenceCase*, IgnoringCase> named;
  for (std::size_t k = first; k < out.size(); ++k) {
    ReferenceCase& c = out[k];
    if (c.type.empty()) continue;  // a fault of its own
    const auto [seen, added] = named.emplace(c.name, &c);
    CheckComplete(c);
    if (added) continue;
    // Named at its case's line, before the faults of the lines below it.
    if (!c.error.empty()) c.laterFaults.insert(c.laterFaults.begin(), {c.error, c.faultOfBlock, c.usedAt});
    c.error = c.where + ": a second case " + c.name + " (the first at line " + LineOf(*seen->second) + ")";
    c.faultOfBlock.clear();
    c.usedAt.clear();
  }
}

std::vector<ReferenceCase> AllCases(const std::string& directory) {
  std::vector<ReferenceCase> cases;
  for (const auto& f : CaseFilesIn(directory)) ReadCases(directory + "/" + f, cases);
  // A test's name is its case's: a second case of one name in the directory
  // is a fault, under a name of its own.
  std::map<std::string, int> seen;
  for (auto& c : cases) {
    if (++seen[c.name] > 1) {
      if (c.error.empty()) c.error = c.where + ": a second case " + c.name;
      c.name += "_" + std::to_string(seen[c.name]);
    }
  }
  return cases;
}

bool FindCase(const std::string& fileAndName, const std::string& directory, ReferenceCase& out, std::string& why,
              const TypeFault& typeFault) {
  const std::size_t colon = fileAndName.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == fileAndName.size()) {
    why = "--case takes FILE:NAME (for example relief.cases:OrificeWater), not \"" + fileAndName + "\"";
    return false;
  }
  const std::string name = fileAndName.substr(colon + 1);
  std::string file;
  if (!CaseFileNamed(fileAndName.substr(0, colon), directory, file, why)) return false;
  std::vector<ReferenceCase> cases;
  ReadCases(file, cases);
  // The file is checked whole, whichever case is asked for: each fault of
  // its lines and cases, and each case's type (each type asked once).
  std::vector<std::string> faults;
  std::map<std::string, std::string, IgnoringCase> typeFaults;
  // A faulty block's fault is counted once, where the block is (above its
  // uses), with the lines that use it, not again for each case or block
  // that uses it.
  std::map<std::string, std::size_t> faultAt;
  std::vector<std::vector<std::string>> uses;  // at the place of each fault
  const auto take = [&](const ReferenceCase& c, const std::string& error, const std::string& ofBlock,
                        const std::string& usedAt) {
    const auto block = ofBlock.empty() ? faultAt.end() : faultAt.find(ofBlock);
    if (block != faultAt.end()) {
      uses[block->second].push_back(usedAt.substr(usedAt.rfind(':') + 1) +
                                    (c.type.empty() ? "" : " (case " + c.name + ")"));
      return;
    }
    faultAt.emplace(error, faults.size());
    faults.push_back(error);
    uses.emplace_back();
  };
  for (const auto& c : cases) {
    if (typeFault && !c.type.empty()) {
      const auto [type, added] = typeFaults.emplace(c.type, "");
      if (added) type->second = typeFault(c.type, faults.size() < command_line::kMostChoicesListed);
      if (!type->second.empty()) {
        faults.push_back(c.where + ": case " + c.name + ": " + type->second);
        uses.emplace_back();
      }
    }
    if (c.error.empty()) continue;
    take(c, c.error, c.faultOfBlock, c.usedAt);
    for (const auto& f : c.laterFaults) take(c, f.error, f.faultOfBlock, f.usedAt);
  }
  for (std::size_t k = 0; k < faults.size(); ++k)
    if (!uses[k].empty())
      faults[k] += "; used at " + std::string(uses[k].size() == 1 ? "line " : "lines ") + kvt::NamesAndMore(uses[k]);
  if (faults.size() == 1) why = faults[0];
  if (faults.size() > 1)
    why = ShownPath(file) + " has " + std::to_string(faults.size()) +
          " faults (a case is run only from a file that has none)" +
          command_line::NearestAndChoices("", faults, "they are", "");
  if (!faults.empty()) return false;
  std::vector<std::string> names;
  for (auto& c : cases) {
    if (strcasecmp(c.name.c_str(), name.c_str()) == 0) {
      out = c;
      return true;
    }
    names.push_back(c.name);
  }
  why = "no case " + (name.size() <= kMostCaseNameBytes ? name : name.substr(0, 40) + "...") + " in " + ShownPath(file);
  // A name longer than a case's has no case near it.
  why += command_line::NearestAndChoices(name.size() <= kMostCaseNameBytes ? name : "", names, "its cases",
                                         "it has no case");
  return false;
}

std::string FixedSpecification(const std::string& name, std::string& variable) {
  const auto endsIn = [&name](const std::string& property) {
    return name.size() > property.size() &&
           strcasecmp(name.c_str() + name.size() - property.size(), property.c_str()) == 0;
  };
  const bool spec = endsIn(".SPEC");
  variable = spec || endsIn(".VALUE") ? name.substr(0, name.rfind('.')) : name;
  return spec ? "" : variable + ".SPEC";
}

bool ExpectedCheck::Met() const { return found && std::fabs(value - expected.value) <= expected.Bound(); }

std::vector<ExpectedCheck> CheckExpected(KX_Type& top, const ReferenceCase& rc, const std::string& holderName) {
  const std::string file = rc.where.substr(0, rc.where.rfind(':'));
  std::vector<ExpectedCheck> checks;
  std::size_t namingNothing = 0;
  for (const auto& e : rc.expected) {
    ExpectedCheck c;
    c.expected = e;
    std::string why;
    if (KX_VarParamProp* member =
            MemberNamed(top, e.path, holderName, &why, namingNothing < kExpectedPathsSuggestedFor)) {
      c.found = true;
      c.value = member->Real();
    } else {
      ++namingNothing;
      c.notFound = file + ":" + std::to_string(e.line) + ": expect " + e.path + ": " + why;
      if (namingNothing == kExpectedPathsSuggestedFor + 1)
        c.notFound += " (the nearest names are sought for the first " + std::to_string(kExpectedPathsSuggestedFor) +
                      " expected paths that name nothing, not for this one or those after it)";
    }
    checks.push_back(c);
  }
  return checks;
}

int Unmet(const std::vector<ExpectedCheck>& checks) {
  return static_cast<int>(std::count_if(checks.begin(), checks.end(), [](const ExpectedCheck& c) { return !c.Met(); }));
}

void AddRoutinesCalled(const kvt::DriveReport& drive, RoutinesCalled& called) {
  for (const auto& r : drive.objects)
    if (r.model)
      for (const auto& p : r.model->ProcedureCalls()) {
        if (!p.procedure) continue;
        const std::pair<std::string, std::string> routine(p.procedure->DLLName(), p.procedure->ProcedureName());
        if (std::find(called.begin(), called.end(), routine) == called.end()) called.push_back(routine);
      }
}

std::vector<std::string> UnusedRoutines(const ReferenceCase& c, const RoutinesCalled& called) {
  const std::string file = c.where.substr(0, c.where.rfind(':'));
  // Library names compare ignoring case, as the registry's do; entries as
  // written.
  std::vector<std::string> libraries, all;
  for (const auto& [library, entry] : called) {
    all.push_back(library + "." + entry);
    if (std::none_of(libraries.begin(), libraries.end(),
                     [&](const std::string& l) { return strcasecmp(l.c_str(), library.c_str()) == 0; }))
      libraries.push_back(library);
  }
  const std::string calls = all.empty() ? "its calls use no routine" : "its calls use " + kvt::NamesAndMore(all);
  const auto usesLibrary = [&](const std::string& library) {
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const std::string& l) { return strcasecmp(l.c_str(), library.c_str()) == 0; });
  };
  const std::string head = ": no call of " + c.type + " uses the ";
  std::vector<std::string> warnings;
  for (const CaseRoutine& r : c.setup.routines) {
    const std::string given = file + ":" + std::to_string(r.line) + ": routine " + r.library + " " + r.entry;
    if (!usesLibrary(r.library)) {
      warnings.push_back(given + head + "library " + r.library + kvt::NearestNote(r.library, libraries, calls));
      continue;
    }
    std::vector<std::string> entries;
    bool used = false;
    for (const auto& [library, entry] : called)
      if (strcasecmp(library.c_str(), r.library.c_str()) == 0) {
        used = used || entry == r.entry;
        entries.push_back(entry);
      }
    if (!used)
      warnings.push_back(given + head + "routine " + r.entry + " of " + r.library +
                         kvt::NearestNote(r.entry, entries, calls, kvt::NamesCompared::AsWritten));
  }
  for (std::size_t k = 0; k < c.setup.libraryLevels.size() && k < c.setup.libraryLevelLines.size(); ++k) {
    const auto& [library, level] = c.setup.libraryLevels[k];
    if (!usesLibrary(library))
      warnings.push_back(file + ":" + std::to_string(c.setup.libraryLevelLines[k]) + ": library " + library +
                         " level " + std::to_string(level) + head + "library " + library +
                         kvt::NearestNote(library, libraries, calls));
  }
  return warnings;
}

bool CaseEnvironment::Install(const CaseSetup& setup, std::string& why) {
  for (const auto& list : setup.componentLists) kvt::DefineComponentList(list.first, list.second);
  int slot = 0;
  for (const auto& r : setup.routines) {
    // The limiter is the host's own.
    KX_ProcedureRoutine routine = kvt::StandardRoutine("Ostrel", "RQ55IF_splimit");
    if (!r.limit) {
      if (slot == kConstantSlots) {
        why = "more constant routines than the " + std::to_string(kConstantSlots) + " slots";
        return false;
      }
      g_constants[slot] = ConstantSlot{r.constant, r.library, r.entry};
      routine = kConstantRoutines[static_cast<std::size_t>(slot++)];
    }
    // Owned before the list grows: a list that cannot grow takes the
    // routine's registration back with it.
    auto registered = std::make_unique<kvt::ScopedRoutine>(r.library.c_str(), r.entry.c_str(), routine);
    m_routines.push_back(std::move(registered));
  }
  for (const auto& [library, level] : setup.libraryLevels) kvt::SetLibraryLevel(library.c_str(), level);
  return true;
}

// "FILE:LINE" of each of a case's lines, FILE the case's own (where it is
// read from, as its `where` names it); of a line a block gives, with the
// case's use of the block where `uses` gives it: "FILE:LINE, used at line
// N".
std::vector<std::string> CaseLines(const ReferenceCase& c, const std::vector<int>& lines,
                                   const std::vector<int>& uses) {
  const std::string file = c.where.substr(0, c.where.rfind(':'));
  std::vector<std::string> out;
  for (std::size_t k = 0; k < lines.size(); ++k)
    out.push_back(file + ":" + std::to_string(lines[k]) +
                  (k < uses.size() && uses[k] > 0 ? ", used at line " + std::to_string(uses[k]) : ""));
  return out;
}

}  // namespace inspect
