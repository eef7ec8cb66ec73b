// The inspector: loads the model library, creates one exported type through
// its factory, drives it through the stand-in host's whole sequence and
// prints what the type registered, assigned and sent.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/choices.h"
#include "exported_types.h"
#include "externals_holder.h"
#include "flowsheet_setup.h"
#include "kvt_arrays.h"
#include "kvt_cast.h"
#include "kvt_components.h"
#include "kvt_driver.h"
#include "kvt_links.h"
#include "kvt_messages.h"
#include "kvt_multiport.h"
#include "kvt_settings.h"
#include "kvt_values.h"
#include "reference_cases.h"
#include "report.h"
#include "type_catalog.h"

namespace {

// What the command line gives, as the options take it.
struct CommandLine {
  std::vector<std::string> libraries;
  kvt::DriveOptions options;
  bool list = false, solve = false, fixtures = false, help = false;
  std::string caseName;
  std::string typeName;
  inspect::FlowsheetSetup flowsheet;
  // What the command line gives besides a case, as given.
  std::vector<std::string> ownSettings;
  // How each setting was written where it is no NAME=VALUE (--fix NAME), at
  // the same place as in the options' settings.
  std::vector<kvt::DriveOptions::Written> settingsWritten;
};

// Why the inspector stops before it has a report to print: the message and
// the exit status (2 for a usage error).
struct Stop {
  int status;
  std::string message;
  bool usage = false;  // the usage text follows the message on standard error
};

// The name of NAME=VALUE, blanks around it ignored; there must be one.
std::string NameOf(const std::string& option, const std::string& kv, std::size_t eq, const char* form) {
  const std::string name = inspect::Trimmed(kv.substr(0, eq));
  if (name.empty()) throw Stop{2, option + " takes " + form + ", not \"" + kv + "\""};
  return name;
}

// What a refusal of a set-up option puts between the option and the reason.
constexpr char kTakes[] = " takes ", kBlank[] = " ";

// An option of the flowsheet's set-up, read by `Add`; refused with the
// option, `Lead` and the reason.
template <bool (inspect::FlowsheetSetup::*Add)(const std::string&, std::string&), const char* Lead = kTakes>
void SetUp(CommandLine& c, const std::string& option, const std::string& given) {
  std::string why;
  if (!(c.flowsheet.*Add)(given, why)) throw Stop{2, option + Lead + why};
  c.ownSettings.push_back(option + " " + given);
}

void TakeSet(CommandLine& c, const std::string& option, const std::string& kv) {
  const auto eq = kv.find('=');
  if (eq == std::string::npos) throw Stop{2, "--set takes NAME=VALUE, not \"" + kv + "\""};
  c.options.settings.emplace_back(NameOf(option, kv, eq, "NAME=VALUE"), kv.substr(eq + 1));
  c.ownSettings.push_back(option + " " + kv);
}

void TakeFix(CommandLine& c, const std::string& option, const std::string& kv) {
  const auto eq = kv.find('=');
  const std::string name = NameOf(option, kv, eq, "NAME or NAME=VALUE");
  std::string variable;
  const std::string spec = inspect::FixedSpecification(name, variable);
  if (eq != std::string::npos) c.options.settings.emplace_back(name, kv.substr(eq + 1));
  // NAME.SPEC is the specification --fix sets itself: fixing it would name
  // NAME.SPEC.SPEC, a path nobody wrote. NAME.VALUE names the variable's
  // value: its specification is the variable's, as --set NAME.VALUE=V sets
  // the value.
  if (spec.empty())
    throw Stop{2, option + " " + kv + ": " + option + " takes a variable and sets its specification itself, not " +
                      name + ": " + option + " " + variable + (eq == std::string::npos ? "" : "=VALUE") +
                      ", or --set " + name + (eq == std::string::npos ? "=Fixed" : kv.substr(eq))};
  // The specification's refusal quotes the option, which wrote no SPEC, and
  // suggests variables.
  c.settingsWritten.resize(c.options.settings.size());
  c.options.settings.emplace_back(spec, "Fixed");
  c.settingsWritten.push_back({option + " " + kv, variable});
  c.ownSettings.push_back(option + " " + kv);
}

void TakeMemoryBudget(CommandLine&, const std::string& option, const std::string& text) {
  long long bytes = 0;
  std::string why;
  if (!kvt::ReadByteCount(text, bytes, why)) throw Stop{2, option + " takes " + why};
  kvt::SetMemoryBudget(bytes);
}

// The inspector's options: one row gives an option's usage lines, its name
// for the nearest to one mistyped, and how it is read. A row without `take`
// is another form of the option above it, shown in the usage only. An
// option is given once, but for those marked repeatable, which name each
// thing they give once instead.
struct Option {
  const char* name;
  const char* alias;  // another name it is given by, or null
  const char* form;   // what follows it in the usage ("" for a switch)
  const char* needs;  // what its value is, for a refusal when none follows; null for a switch
  const char* help;   // its usage lines, "\n" between them
  void (*take)(CommandLine& c, const std::string& option, const std::string& value);
  bool repeatable = false;
};

const Option kOptions[] = {
    {"--list", nullptr, "", nullptr, "list the exported types by family, each with its kind\nand what it models",
     [](CommandLine& c, const std::string&, const std::string&) { c.list = true; }},
    {"--fixtures", nullptr, "", nullptr, "with --list, also the test fixtures' types",
     [](CommandLine& c, const std::string&, const std::string&) { c.fixtures = true; }},
    {"--case", nullptr, "FILE:NAME", "FILE:NAME",
     "drive and solve the reference case NAME of\n"
     "tests/reference/FILE (for example\n"
     "relief.cases:OrificeWater): its type, settings,\n"
     "component lists and routines, then its expected\n"
     "values compared; options given too apply after it,\n"
     "and the expected values, which belong to the case\n"
     "as written, are then shown but not judged",
     [](CommandLine& c, const std::string& option, const std::string& value) {
       if (value.empty()) throw Stop{2, option + " takes FILE:NAME (for example relief.cases:OrificeWater), not \"\""};
       c.caseName = value;
     }},
    {"--json", nullptr, "", nullptr,
     "print one JSON document (for an error that stops the\n"
     "inspector before its report: {\"error\", \"status\"})",
     // main reads it before the options, for the way every error is written.
     [](CommandLine&, const std::string&, const std::string&) {}},
    {"--set", nullptr, "NAME=VALUE", "NAME=VALUE",
     "set a member before the assignments (repeatable);\n"
     "NAME may be a path such as X.SPEC or ARR(1).Y, and\n"
     "may keep the instance prefix the report prints\n"
     "(B1.X, HOLDER.B1.X)",
     TakeSet, true},
    {"--fix", nullptr, "NAME[=VALUE]", "NAME[=VALUE]",
     "give a variable a value (when given) and fix it: the\n"
     "same as --set NAME=VALUE --set NAME.SPEC=Fixed",
     TakeFix, true},
    {"--solve", nullptr, "", nullptr,
     "solve the equations for the free variables (after the\n"
     "settings) and print the solved values",
     [](CommandLine& c, const std::string&, const std::string&) { c.solve = true; }},
    {"--library", nullptr, "PATH", "a path",
     "load this model library (repeatable; default: the\n"
     "built model library and the fixture library)",
     [](CommandLine& c, const std::string& option, const std::string& value) {
       if (value.empty()) throw Stop{2, option + " takes the path of a model library, not \"\""};
       if (std::find(c.libraries.begin(), c.libraries.end(), value) != c.libraries.end())
         throw Stop{2, option + " " + value + " is given twice: give each library once"};
       // A path that names something other than a file (a FIFO, whose
       // opening waits for a writer; a device; a directory) is refused
       // before the loader opens it, as a case file is; a path that names
       // nothing is the loader's to refuse, with the libraries near it.
       struct stat st;
       if (value.find('/') != std::string::npos && lstat(value.c_str(), &st) == 0)
         if (const std::string fault = inspect::NoRegularFile(value, "a model library"); !fault.empty())
           throw Stop{2, option + " " + value + " " + fault};
       c.libraries.push_back(value);
     },
     true},
    {"--structure", nullptr, "NAME=TYPE", "NAME=TYPE",
     "name an instance of the exported structure type TYPE\n"
     "in the flowsheet, for structure references to reach\n"
     "(repeatable); --set NAME.X=V sets its member X",
     SetUp<&inspect::FlowsheetSetup::AddStructure>, true},
    {"--components", nullptr, "A,B", "component names",
     "the component list of the type (and of everything\n"
     "it contains): its component names",
     SetUp<&inspect::FlowsheetSetup::SetComponents>, true},
    {"--components", nullptr, "LIST=A,B", nullptr,
     "the component list named LIST, which types name by\n"
     "their own list names (a held crystalliser's SOLIDCL\n"
     "and LIQUIDCL name Solid and Liquid where they are\n"
     "given, else the default list): its component names\n"
     "(repeatable, a list once; the lists the types name,\n"
     "DryPol, Liquid, Polymer, Solid and Water, are empty\n"
     "unless given)",
     nullptr},
    {"--list-option", nullptr, "OPTION=A,B", "OPTION=NAME,...",
     "an option of that component list (POLYMER, SEGMENTS,\n"
     "SITES, POLY-ATT, CATA-ATT ...): its names (repeatable)",
     SetUp<&inspect::FlowsheetSetup::AddListOption>, true},
    {"--connect", nullptr, "PORT=A,B", "PORT=NAME,...",
     "connect the multiport PORT under the names A, B\n"
     "(repeatable; a name once per port)",
     SetUp<&inspect::FlowsheetSetup::AddConnection, kBlank>, true},
    {"--memory-budget", nullptr, "BYTES", "BYTES",
     "the storage the host's arrays and solver may claim\n"
     "(default 1000000000); a size that would pass it is\n"
     "refused before it is made",
     TakeMemoryBudget},
    {"--help", "-h", "", nullptr, "", [](CommandLine& c, const std::string&, const std::string&) { c.help = true; }},
};

const char kUsageHead[] =
    "usage: inspect [options] TYPE\n"
    "       inspect [options] --case FILE:NAME\n"
    "       inspect --list [--fixtures]\n"
    "Drives the exported type TYPE (for example TRAY_FLOOD) through the host's\n"
    "sequence and prints its members, assignments, equations and diagnostics.\n";

const char kUsageTail[] =
    "Numbers, logicals (true, false, 1, 0) and specifications (Free, Initial,\n"
    "Fixed, RateInitial) are read with blanks around them ignored; a value that\n"
    "is not of the member's kind is refused, never rounded or wrapped. Names in\n"
    "a list must differ (ignoring case). Each thing is named once: a component\n"
    "list, list option, structure, connection name (of a port by any path) or\n"
    "library given again, or any other option given twice, is a usage error;\n"
    "a member set again by --set or --fix (by any path to it: HT, ht, B1.HT;\n"
    "--fix X=V setting X and X.SPEC) is a setting refused. The command line\n"
    "may change what a case sets.\n"
    "Exit status: 0 when the host reported no diagnostic (and, with --solve,\n"
    "the equations were solved); 1 when a setting was refused, the host reported\n"
    "any diagnostic, or the solve failed (or, with --case and no option of the\n"
    "command line changing it, a solved value is not the expected one), or the\n"
    "output could not be written; 2 for a usage error (an unknown option, type,\n"
    "case or member of --connect, a malformed list or case file, a library that\n"
    "cannot be loaded or exports no type, --fix given a specification X.SPEC,\n"
    "an option that what else is given leaves unused: --list with an option of\n"
    "a drive, --fixtures without --list or beside --library). Warnings (a value\n"
    "outside its bounds, a negative count, a component list or list option that\n"
    "no member reads, a structure instance that no reference names) are printed\n"
    "with the report and leave the status as it is.\n";

// The usage text, written piece by piece (it is written when the storage
// has run out too): each option with its form, its lines from the 22nd
// column, on the option's own line when the two fit before it.
void WriteUsage(std::ostream& out) {
  constexpr std::size_t kColumn = 21;
  static const char kIndent[] = "                     ";
  static_assert(sizeof kIndent == kColumn + 1, "the indent reaches the column");
  out << kUsageHead;
  for (const Option& o : kOptions) {
    if (!*o.help) continue;
    const std::size_t head = 2 + std::strlen(o.name) + (*o.form ? 1 + std::strlen(o.form) : 0);
    out << "  " << o.name << (*o.form ? " " : "") << o.form;
    if (head < kColumn)
      out << (kIndent + head);
    else
      out << "\n" << kIndent;
    for (const char* p = o.help; *p; ++p) {
      out << *p;
      if (*p == '\n') out << kIndent;
    }
    out << "\n";
  }
  out << kUsageTail;
}

// The option a command-line word names (by its name or alias), the row
// that reads it; null when none does.
const Option* OptionNamed(const std::string& word) {
  for (const Option& o : kOptions)
    if (o.take && (word == o.name || (o.alias && word == o.alias))) return &o;
  return nullptr;
}

// The options' names, each once, for the nearest to one mistyped.
std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const Option& o : kOptions)
    if (o.take) names.push_back(o.name);
  return names;
}

// The names of the options that take a value.
std::vector<std::string> ValueOptionNames() {
  std::vector<std::string> names;
  for (const Option& o : kOptions)
    if (o.take && o.needs) names.push_back(o.name);
  return names;
}

// For a path that names no multiport of the object: the nearest of its
// multiports and all of them, one to a line.
std::string MultiportsNote(KX_Type& object, const std::string& sought) {
  std::vector<KX_Type*> members;
  object.ContainedObjects(members);
  std::vector<std::string> ports;
  for (KX_Type* m : members)
    if (dynamic_cast<KX_MULTIPORT_BaseType*>(m)) ports.push_back(m->Name());
  return command_line::NearestAndChoices(sought, ports, "its multiports", "it has no multiport");
}

// For a library path that names no file: the nearest of the libraries of
// its folder (files named *.so or *.so.N), told apart as written; "" when
// the file is there or its folder cannot be read.
std::string LibrariesNear(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0 || path.find('/') == std::string::npos) return "";
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  std::vector<std::string> libraries;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.find(".so") != std::string::npos) libraries.push_back(name);
    }
    closedir(dir);
  }
  std::sort(libraries.begin(), libraries.end());
  return kvt::NearestNote(path.substr(slash + 1), libraries, "", kvt::NamesCompared::AsWritten);
}

// Whether an address lies in one of the segments the library loaded.
bool InLibrary(void* handle, const void* address) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
  struct Search {
    const link_map* map;
    std::uintptr_t at;
    bool found;
  } search{map, reinterpret_cast<std::uintptr_t>(address), false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_addr != s->map->l_addr || std::strcmp(info->dlpi_name, s->map->l_name) != 0) return 0;
        for (int k = 0; k < info->dlpi_phnum; ++k) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[k];
          const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
          if (segment.p_type == PT_LOAD && s->at >= from && s->at - from < segment.p_memsz) s->found = true;
        }
        return 1;
      },
      &search);
  return search.found;
}

// The address of a symbol the library itself defines (not one of the
// libraries it depends on); null when it defines none of that name.
void* ExportedBy(void* handle, const std::string& symbol) {
  void* address = dlsym(handle, symbol.c_str());
  return address && InLibrary(handle, address) ? address : nullptr;
}

// The sizes of a case's component and connection lists, each with the line
// that gives it, as the sizes set name them when a limit stops the drive:
// "components Solid (relief.cases:12): 400 names".
std::vector<std::string> CaseListSizes(const inspect::ReferenceCase& c) {
  std::vector<std::string> out;
  const auto add = [&](const char* key, const auto& lists, const std::vector<int>& lines) {
    const std::vector<std::string> where = inspect::CaseLines(c, lines);
    for (std::size_t k = 0; k < lists.size() && k < where.size(); ++k)
      out.push_back(std::string(key) + " " + lists[k].first + " (" + where[k] +
                    "): " + std::to_string(lists[k].second.size()) + " names");
  };
  add("components", c.setup.componentLists, c.setup.componentListLines);
  add("connect", c.setup.connections, c.setup.connectionLines);
  return out;
}

// "inspect: " and a message, each of its lines escaped (a list of choices
// is one to a line); written piece by piece, asking for no storage.
void WriteMessage(std::ostream& out, std::string_view message) {
  out << "inspect: ";
  for (std::size_t from = 0;;) {
    const std::size_t end = message.find('\n', from);
    inspect::WriteEscaped(out, message.substr(from, end == std::string_view::npos ? end : end - from));
    if (end == std::string_view::npos) break;
    out << "\n";
    from = end + 1;
  }
  out << "\n";
}

// The components the property package lacks, named by the drive's
// diagnostics: each with the nearest of the package's names, then the
// components it has, one to a line.
void NameComponentsWithoutData() {
  const std::vector<std::string> unknown = inspect::ComponentsWithoutData();
  if (unknown.empty()) return;
  for (const auto& u : unknown)
    WriteMessage(std::cerr, "the property package has no data for component " + u +
                                kvt::NearestNote(u, kvt::ComponentNamesTold(true)));
  std::string list = "the components it has:";
  for (const auto& k : kvt::ComponentNamesTold(false)) list += "\n  " + k;
  WriteMessage(std::cerr, list);
}

// For each structure reference the drive reported as naming no instance:
// the --structure option that names one, of the type the reference takes
// (its dummy's), where that type is exported.
template <class FindFactory>
void NameMissingStructures(KX_Type& object, const std::string& holderName, FindFactory findFactory) {
  const std::string lead = "structure reference ", named = " names \"",
                    missing = "\", which no structure instance has; it reaches a dummy instance";
  for (const auto& d : kvt::Diagnostics()) {
    const std::size_t at = d.find(named), end = d.find(missing);
    if (d.compare(0, lead.size(), lead) != 0 || at == std::string::npos || end == std::string::npos || end < at)
      continue;
    const std::string path = d.substr(lead.size(), at - lead.size());
    const std::string name = d.substr(at + named.size(), end - at - named.size());
    auto* reference = kvt::AsReference<KX_GlobalStructureRefBase>(inspect::MemberNamed(object, path, holderName));
    KX_ModelType* dummy = reference ? reference->CurrentInstance() : nullptr;
    if (!dummy) continue;
    // "Structure FRGLOBAL\tV10" names FRGLOBAL.
    std::string type = dummy->KX_DefaultDESCRIPTION();
    type = type.substr(0, type.find('\t'));
    type = type.substr(type.rfind(' ') + 1);
    if (findFactory(type))
      WriteMessage(std::cerr, path + " names " + name + ", which no structure instance has: --structure " + name + "=" +
                                  type + " names one");
  }
}

// Whether the run's JSON report is written: a failure after it is said on
// standard error alone, so that standard output holds one document.
bool g_documentWritten = false;

// The message on standard error; with --json a JSON document with the error
// and the status on standard output as well (unless the run's document is
// out), so that a script reads one format. Written as it is made, with no
// storage of its own: it also reports storage that ran out.
int Stopped(int status, std::string_view message, bool usage, bool json) {
  WriteMessage(std::cerr, message);
  if (usage) WriteUsage(std::cerr);
  if (json && !g_documentWritten) {
    std::cout << "{\n  \"error\": ";
    inspect::WriteJson(std::cout, message);
    std::cout << ",\n  \"status\": " << status << "\n}\n";
    g_documentWritten = true;
  }
  return status;
}

// An object a factory made, whose reference is given back on every way out.
struct ReleaseObject {
  void operator()(KX_Type* object) const { object->Release(); }
};
using Made = std::unique_ptr<KX_Type, ReleaseObject>;

int Inspect(int argc, char** argv, bool json) {
  CommandLine given;
  given.options.source = kvt::SettingSource::User;
  given.options.printsEquations = true;
  std::vector<const Option*> taken;  // the options given so far
  std::vector<std::string> takenAs;  // each as given, with its value
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (const Option* o = OptionNamed(a)) {
      if (o->needs && i + 1 >= argc) throw Stop{2, a + " needs " + o->needs};
      // An option where its value belongs is the option, not the value
      // (--components --json): the value is missing.
      if (o->needs && OptionNamed(argv[i + 1]))
        throw Stop{2, a + " needs " + o->needs + ", not the option " + argv[i + 1]};
      if (!o->repeatable && std::find(taken.begin(), taken.end(), o) != taken.end())
        throw Stop{2, command_line::GivenTwice(a)};
      taken.push_back(o);
      takenAs.push_back(o->needs ? a + " " + argv[i + 1] : a);
      o->take(given, a, o->needs ? argv[++i] : "");
      if (given.help) break;
    } else if (!a.empty() && a[0] == '-') {
      if (const std::string joined = command_line::ValueAfterBlank(a, ValueOptionNames()); !joined.empty())
        throw Stop{2, joined};
      throw Stop{
          2, "unknown option " + a + command_line::NearestOption(a, OptionNames(), "inspect --help shows the options")};
    } else if (given.typeName.empty()) {
      given.typeName = a;
    } else {
      throw Stop{2, "one type at a time (" + given.typeName + ", " + a + ")"};
    }
  }
  if (given.help) {
    if (json) {
      // Made whole before any of it is written, its stream passing storage
      // that runs out on: a document cut short is never written, and the
      // error's document stands alone on standard output.
      std::ostringstream usage;
      usage.exceptions(std::ios::badbit);
      WriteUsage(usage);
      const std::string document = "{\n  \"usage\": " + inspect::Json(usage.str()) + "\n}\n";
      std::cout << document;
      g_documentWritten = true;
    } else {
      WriteUsage(std::cout);
    }
    return 0;
  }
  // An option that what else is given leaves unused is refused, never
  // dropped: --list drives nothing, and --fixtures only adds to the default
  // libraries' list.
  if (given.list) {
    std::vector<std::string> unused;
    for (std::size_t k = 0; k < taken.size(); ++k)
      if (std::strcmp(taken[k]->name, "--list") != 0 && std::strcmp(taken[k]->name, "--fixtures") != 0 &&
          std::strcmp(taken[k]->name, "--library") != 0 && std::strcmp(taken[k]->name, "--json") != 0)
        unused.push_back(takenAs[k]);
    if (!unused.empty())
      throw Stop{2, "--list lists the types and drives none: " + kvt::NamesAndMore(unused) +
                        (unused.size() == 1 ? " belongs" : " belong") +
                        " to a drive (give a type or --case FILE:NAME in place of --list)"};
  }
  if (given.fixtures && !given.list)
    throw Stop{2,
               "--fixtures adds the fixtures' types to --list, and nothing else: give --list --fixtures (a "
               "fixture's type is driven by its name without it)"};
  if (given.fixtures && !given.libraries.empty())
    throw Stop{2,
               "--fixtures adds the fixture library to the default libraries' list; with --library only the "
               "libraries given are listed: give the fixture library as a --library too"};
  std::vector<std::string>& libraries = given.libraries;
  kvt::DriveOptions& options = given.options;
  const bool list = given.list, fixtures = given.fixtures;
  bool solve = given.solve;
  const std::string& caseName = given.caseName;
  std::string& typeName = given.typeName;
  inspect::FlowsheetSetup& flowsheet = given.flowsheet;
  const std::vector<std::string>& ownSettings = given.ownSettings;
  std::vector<kvt::DriveOptions::Written>& settingsWritten = given.settingsWritten;
  options.settingsWritten = &settingsWritten;
  // A port's names are counted over all its --connect options: one past its
  // most is refused with every name given to it.
  if (const std::string refused = flowsheet.ConnectionsRefused(); !refused.empty())
    throw Stop{2, "--connect " + refused};
  // By default the model library and the fixture library; the fixtures'
  // types are listed only on request.
  const bool defaultLibraries = libraries.empty();
  if (defaultLibraries) libraries = {KX_MODEL_LIBRARY, KX_FIXTURE_LIBRARY};

  // The libraries, each opened when first needed: the fixture library of the
  // default pair only when the model library has no type of the name sought
  // (or for --list --fixtures), so that a run of a model type does not pay
  // for loading it. A library given with --library is opened at once, with
  // every symbol it needs bound then, so that one that needs what is not
  // there is refused as it loads; the build's own libraries bind a function
  // when it is first called (binding them all is a quarter of their loading,
  // most of them functions a run never calls).
  std::vector<std::pair<std::string, void*>> loaded;
  for (const auto& path : libraries) loaded.emplace_back(path, nullptr);
  const int binding = defaultLibraries ? RTLD_LAZY : RTLD_NOW;
  auto open = [binding](std::pair<std::string, void*>& lib) {
    if (!lib.second) lib.second = dlopen(lib.first.c_str(), binding | RTLD_GLOBAL);
    if (!lib.second) {
      const std::string why = dlerror();
      throw Stop{2, "cannot load " + lib.first + ": " + why + LibrariesNear(lib.first)};
    }
    return lib.second;
  };
  for (auto& lib : loaded)
    if (!defaultLibraries || lib.first != KX_FIXTURE_LIBRARY) open(lib);
  // Each library's list of exported types, read once (a case file's check
  // looks up each of its cases' types), from the file the loader opened
  // where it is open (a library given by its bare name is found where the
  // loader found it).
  std::map<std::string, std::vector<std::string>> typeLists;
  auto typesOf = [&typeLists, &loaded](const std::string& library) -> const std::vector<std::string>& {
    auto found = typeLists.find(library);
    if (found == typeLists.end()) {
      void* handle = nullptr;
      for (const auto& lib : loaded)
        if (lib.first == library) handle = lib.second;
      found = typeLists.emplace(library, inspect::ExportedTypes(handle, library)).first;
    }
    return found->second;
  };
  // A library given that exports no type would be searched for nothing.
  if (!defaultLibraries)
    for (auto& lib : loaded)
      if (typesOf(lib.first).empty())
        throw Stop{2, "--library " + lib.first + " exports no type (a model library exports a factory for each " +
                          "of its types): give a model library"};
  // A library given again (by any path) is searched once, where it was
  // first given.
  if (!defaultLibraries) {
    std::set<void*> seen;
    loaded.erase(
        std::remove_if(loaded.begin(), loaded.end(), [&](const auto& lib) { return !seen.insert(lib.second).second; }),
        loaded.end());
  }

  if (list && !typeName.empty())
    throw Stop{2, "--list lists every type and drives none: give it without a type (" + typeName +
                      "), or the type without --list"};
  if (list) {
    std::vector<std::pair<std::string, void*>> listed;
    for (auto& lib : loaded)
      if (fixtures || !defaultLibraries || lib.first != KX_FIXTURE_LIBRARY) listed.emplace_back(lib.first, open(lib));
    std::cout << inspect::TypeList(listed, json);
    return 0;
  }

  // The factory of an exported type, found by name ignoring case; the name
  // takes the exported spelling; the first library that has it gives it. In
  // each library the name as given (or in capitals) is looked up first, among
  // the symbols of that library itself; the library's list of exported types
  // is read only when neither spelling is exported.
  using Factory = KX_Type* (*)();
  auto findFactory = [&](std::string& name) -> Factory {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& lib : loaded) {
      void* handle = open(lib);
      for (const std::string& spelling : {name, upper}) {
        void* f = ExportedBy(handle, spelling + "Factory");
        if (f && ExportedBy(handle, "_Compatibility" + spelling)) {
          name = spelling;
          return reinterpret_cast<Factory>(f);
        }
      }
      for (const auto& t : typesOf(lib.first))
        if (strcasecmp(t.c_str(), name.c_str()) == 0)
          if (auto* f = reinterpret_cast<Factory>(dlsym(handle, (t + "Factory").c_str()))) {
            name = t;
            return f;
          }
    }
    return nullptr;
  };
  // The types a user may name: those of the libraries given, or the model
  // library's (the fixtures' are the tests' own).
  auto exportedTypes = [&]() {
    std::vector<std::string> types;
    for (auto& lib : loaded)
      if (!defaultLibraries || lib.first != KX_FIXTURE_LIBRARY)
        for (const auto& t : typesOf(lib.first)) types.push_back(t);
    return types;
  };
  // "" for a type a library exports; else the refusal, with the nearest
  // types when asked for them.
  const auto typeFault = [&](const std::string& type, bool nearest) -> std::string {
    std::string spelling = type;
    if (findFactory(spelling)) return "";
    return "no exported type \"" + type + "\"" +
           (nearest ? kvt::NearestNote(type, exportedTypes(), "inspect --list shows the types") : "");
  };
  // A reference case gives the type, its settings (before those of the
  // command line, which may change them), connections and the solve. Every
  // case of its file is checked, each type too, whichever is asked for.
  inspect::ReferenceCase referenceCase;
  if (!caseName.empty()) {
    std::string why;
    if (!inspect::FindCase(caseName, KX_REFERENCE_CASES, referenceCase, why, typeFault)) throw Stop{2, why};
    if (!typeName.empty() && strcasecmp(typeName.c_str(), referenceCase.type.c_str()) != 0) {
      throw Stop{2, "the case " + referenceCase.name + " drives " + referenceCase.type + ", not " + typeName};
    }
    typeName = referenceCase.type;
    // Where the case is, as a path in the source tree.
    const std::string cases = std::string(KX_REFERENCE_CASES) + "/";
    if (referenceCase.where.compare(0, cases.size(), cases) == 0)
      referenceCase.where = "tests/reference/" + referenceCase.where.substr(cases.size());
    options.settings.insert(options.settings.begin(), referenceCase.setup.settings.begin(),
                            referenceCase.setup.settings.end());
    std::vector<kvt::DriveOptions::Written> written;
    for (const auto& [text, path] : referenceCase.setup.settingsWritten) written.push_back({text, path});
    written.resize(referenceCase.setup.settings.size());
    settingsWritten.insert(settingsWritten.begin(), written.begin(), written.end());
    options.settingsGivenAt =
        inspect::CaseLines(referenceCase, referenceCase.setup.settingLines, referenceCase.setup.settingUses);
    solve = true;
  }
  if (typeName.empty()) throw Stop{2, "no type named (inspect TYPE, or --case FILE:NAME, or --list)", true};
  // Of the types nearest to a name, those that are structure types.
  auto nearestStructureTypes = [&](const std::string& sought) {
    std::vector<std::string> structures;
    for (std::string t : kvt::NearestNames(sought, exportedTypes())) {
      Factory make = findFactory(t);
      const Made made(make ? make() : nullptr);
      if (dynamic_cast<KX_StructureType*>(made.get())) structures.push_back(t);
    }
    return structures;
  };
  // A case's type was found with its file.
  Factory factory = findFactory(typeName);
  if (!factory) throw Stop{2, typeFault(typeName, true)};
  std::string symbol = typeName + "Factory";

  kvt::ResetSession();
  // The component lists the types name by default (defined empty), then a
  // reference case's lists and routines, then the command line's list; the
  // named structure instances after them, since they read their lists as the
  // type does. The flowsheet holds the instances (with their assignments and
  // own settings made) before the type is driven.
  inspect::Subject subject;
  subject.namedLists = inspect::DefineNamedComponentLists();
  std::string why;
  inspect::CaseEnvironment caseEnvironment;
  if (!caseName.empty() && !caseEnvironment.Install(referenceCase.setup, why))
    throw Stop{2, referenceCase.where + ": case " + referenceCase.name + ": " + why};
  flowsheet.DefineDefaultList();
  // A list the command line fills is not one of those defined empty.
  for (const auto& l : flowsheet.NamedLists())
    subject.namedLists.erase(
        std::remove_if(subject.namedLists.begin(), subject.namedLists.end(),
                       [&](const std::string& n) { return strcasecmp(n.c_str(), l.first.c_str()) == 0; }),
        subject.namedLists.end());
  std::vector<std::string> structureWarnings;
  // The routines the calls of the drives use (the structure instances', the
  // type's).
  inspect::RoutinesCalled routinesCalled;
  bool structureSettingRefused = false;
  // The members the settings name, each once, over the structure instances'
  // drives and the type's: a member is known by the path that reaches it
  // only as the drive finds it (B1.HT and HT, FR.X and FR1.X are one).
  kvt::SettingsNamed settingsNamed;
  options.settingsNamed = &settingsNamed;
  // Each setting is named by where it was given: of two settings of one
  // member, the first given stands, whichever drive applies it first.
  std::vector<std::vector<std::string>> structureSettingsGivenAt;
  std::vector<std::vector<std::size_t>> structureSettingsOrder;
  std::vector<std::vector<inspect::Setting>> structureSettings =
      flowsheet.TakeStructureSettings(options.settings, options.settingsGivenAt, structureSettingsGivenAt,
                                      options.settingsOrder, structureSettingsOrder);
  for (std::size_t k = 0; k < flowsheet.Structures().size(); ++k) {
    const auto& st = flowsheet.Structures()[k];
    std::string structureType = st.second;
    Factory make = findFactory(structureType);
    const Made made(make ? make() : nullptr);
    auto* instance = dynamic_cast<KX_StructureType*>(made.get());
    if (!instance) {
      throw Stop{2, "--structure " + st.first + "=" + st.second + ": \"" + st.second +
                        "\" is not an exported structure type" +
                        kvt::NearestNote(st.second, nearestStructureTypes(st.second),
                                         "inspect --list shows the types and their kinds")};
    }
    kvt::DriveOptions own;
    own.source = options.source;
    own.settingsNamed = &settingsNamed;
    own.settings = std::move(structureSettings[k]);
    own.settingsGivenAt = std::move(structureSettingsGivenAt[k]);
    own.settingsOrder = std::move(structureSettingsOrder[k]);
    own.settingsWritten = options.settingsWritten;
    own.settingsNamedUnder = st.first + ".";
    const kvt::DriveReport driven = kvt::Drive(*instance, st.first, own);
    // A limit stopped the instance's drive (a drive that ends has its
    // objects): no later instance is made, and the run ends with the limit's
    // diagnostic alone.
    if (driven.objects.empty() && !kvt::Diagnostics().empty())
      throw Stop{1, "--structure " + st.first + "=" + st.second + ": " + kvt::Diagnostics().back()};
    for (const auto& w : driven.warnings) structureWarnings.push_back(st.first + ": " + w);
    inspect::AddRoutinesCalled(driven, routinesCalled);
    if (!driven.settingsOk) structureSettingRefused = true;
    kvt::AddStructureInstance(st.first, instance);
  }
  // Declared before the object, which is released first.
  inspect::ExternalsHolder holder;
  KX_Type* object = factory();
  if (!object) throw Stop{1, symbol + " returned no object"};
  // Released on every way out.
  const Made owned(object);
  object->SetIdentity("B1", nullptr);
  subject.typeName = typeName;
  subject.object = object;
  // A submodel is driven inside a holder that supplies its external members.
  if (!caseName.empty()) {
    subject.referenceCase = &referenceCase;
    subject.ownSettings = ownSettings;
  }
  // The lists given, which the holder names where a type names them.
  std::vector<std::string> listsGiven;
  for (const auto& l : referenceCase.setup.componentLists) listsGiven.push_back(l.first);
  for (const auto& l : flowsheet.NamedLists()) listsGiven.push_back(l.first);
  holder.ListsGiven(std::move(listsGiven));
  if (!holder.Hold(*object, why)) throw Stop{1, typeName + ": " + why};
  if (holder.Holds()) {
    subject.holderName = "HOLDER";
    subject.supplied = holder.Supplied();
  }
  // A case's connections, then those of the command line; a case's
  // connection is named with its file and line.
  auto connections = referenceCase.setup.connections;
  connections.insert(connections.end(), flowsheet.Connections().begin(), flowsheet.Connections().end());
  const std::vector<std::string> connectLines = inspect::CaseLines(referenceCase, referenceCase.setup.connectionLines);
  // The names each port is connected under, by the port each path reaches
  // (FON and B1.FON are one port), the case's apart from the command line's
  // (which may connect again what the case connects).
  inspect::FlowsheetSetup connectedByCase, connectedByCommand;
  // Connected after every path and name is taken, each port's lists at once
  // (a case's connect lines cost their names, as one --connect list does).
  std::vector<kvt::ConnectionList> lists;
  std::vector<std::string> givenAs;
  for (std::size_t k = 0; k < connections.size(); ++k) {
    const auto& c = connections[k];
    // A port's path may keep the instance prefixes the report prints (B1.IN_F).
    auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(inspect::MemberNamed(*object, c.first, subject.holderName));
    const std::string given = (k < connectLines.size() ? connectLines[k] + ": connect " : "--connect ") + c.first;
    if (!port) throw Stop{2, given + " is not a multiport of " + typeName + MultiportsNote(*object, c.first)};
    inspect::FlowsheetSetup& connected = k < connectLines.size() ? connectedByCase : connectedByCommand;
    if (!connected.AddConnectionNames(port->FullName(), c.second, c.second.size(), why))
      throw Stop{2, given + ": " + why};
    lists.push_back({port, &c.second});
    givenAs.push_back(given);
  }
  // The object is released by `owned` on the way out.
  if (const std::size_t refused = kvt::ConnectLists(lists, why); refused < lists.size())
    throw Stop{1, givenAs[refused] + ": " + why};
  // Names as the report prints them (B1.X, HOLDER.B1.X) name the same
  // members; a setting is quoted as it was given.
  const std::string holderName = subject.holderName;
  options.pathOf = [object, holderName](const std::string& path) {
    return inspect::PathBelowInstance(*object, path, holderName);
  };

  options.sizesGiven = flowsheet.ListSizes();
  const std::vector<std::string> sizesOfCase = CaseListSizes(referenceCase);
  options.sizesGiven.insert(options.sizesGiven.begin(), sizesOfCase.begin(), sizesOfCase.end());
  subject.drive = holder.Drive(*object, options, subject.holderName);
  subject.drive.warnings.insert(subject.drive.warnings.begin(), structureWarnings.begin(), structureWarnings.end());
  // A list the command line or a case names that no member has read names
  // nothing the drive uses: most likely a list name mistyped, or a list
  // meant for another type. The default list (the names of --components
  // A,B and the options of --list-option) is every member's unless it names
  // another: its names are unread where no member asked for its component
  // set, an option where no member looked it up. A structure instance no
  // reference reached is unused alike. The nearest of a list's name is
  // sought among the lists whose components a member read, never among the
  // others given nor those other types name: a list's name is given with its
  // components, and a name suggested, given in its place, is read (each
  // warning costs the same however many lists the run names).
  if (!subject.drive.objects.empty()) {
    const auto less = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
    std::set<std::string, decltype(less)> read(less);
    for (const std::string& n : kvt::ComponentLists(true)) read.insert(n);
    // The names a mistyped list name is told the nearest of.
    std::vector<std::string> candidates;
    for (const std::string& n : read)
      if (kvt::ComponentListComponentsRead(n)) candidates.push_back(n);
    // A list given (its names, or the option `option` of it) that no member
    // reads; a list read, the part of it given that none reads.
    const auto unread = [&](const std::string& list, const std::string& given, const std::string& option = "") {
      if (read.count(list)) {
        if (option.empty() ? !kvt::ComponentListComponentsRead(list) : !kvt::ComponentListOptionRead(list, option))
          subject.drive.warnings.push_back(given + ": no member of " + typeName + " reads the " +
                                           (option.empty() ? "components" : "option " + option) +
                                           " of the component list " + list);
        return;
      }
      subject.drive.warnings.push_back(given + ": no member of " + typeName + " reads the component list " + list +
                                       kvt::NearestNote(list, candidates));
    };
    const std::vector<std::string> caseLines =
        inspect::CaseLines(referenceCase, referenceCase.setup.componentListLines);
    for (std::size_t k = 0; k < referenceCase.setup.componentLists.size() && k < caseLines.size(); ++k)
      unread(referenceCase.setup.componentLists[k].first,
             caseLines[k] + ": components " + referenceCase.setup.componentLists[k].first);
    for (const auto& l : flowsheet.NamedLists()) unread(l.first, "--components " + l.first + "=...");
    for (const auto& [given, option] : flowsheet.DefaultListGiven()) unread(kvt::kDefaultComponentList, given, option);
    if (!caseName.empty()) {
      inspect::AddRoutinesCalled(subject.drive, routinesCalled);
      for (std::string& w : inspect::UnusedRoutines(referenceCase, routinesCalled))
        subject.drive.warnings.push_back(std::move(w));
    }
    for (const auto& st : flowsheet.Structures())
      if (!kvt::StructureInstanceReached(st.first))
        subject.drive.warnings.push_back("--structure " + st.first + "=" + st.second + ": no structure reference of " +
                                         typeName + " names " + st.first);
  }
  // A limit stopped the drive (a drive that ends has its objects): the
  // report says why, the last diagnostic, and shows what it reached bounded.
  subject.driveStopped = subject.drive.objects.empty();
  if (subject.driveStopped && !kvt::Diagnostics().empty()) subject.stopReason = kvt::Diagnostics().back();
  if (solve && subject.driveStopped) {
    // There are no equations to solve, and the run says so rather than that
    // the none it has are solved.
    subject.solved = true;
    subject.solve.status = kvt::SolveStatus::NotConverged;
    subject.solve.message = "nothing was solved because the drive stopped (see diagnostics)";
  } else if (solve) {
    subject.solved = true;
    subject.solve = kvt::Solve(subject.drive);
    // The solve's storage grows with the sizes given: they are named with it.
    if (subject.solve.status == kvt::SolveStatus::OutOfMemory) subject.solve.message += kvt::SizesSet(*object, options);
    if (subject.referenceCase) {
      subject.checks = inspect::CheckExpected(*object, referenceCase, subject.holderName);
      // Values the solve did not reach are no solved values to judge.
      if (!subject.solve.Converged())
        subject.unsolved = std::string("the equations were not solved (") + kvt::SolveStatusName(subject.solve.status) +
                           "), so these values are not solved ones";
    }
  }
  // The report before what standard error adds after it, in one stream too.
  // The JSON document is made whole before any of it is written: storage
  // that runs out while it is made leaves the error's document alone on
  // standard output, never a document cut short and a second one after it.
  // The text report is written as it is made (a reader sees what it
  // reached, and the reason on standard error).
  if (json) {
    for (const std::string& part : inspect::JsonReport(subject)) std::cout << part;
    g_documentWritten = true;
  } else {
    inspect::TextReport(subject, std::cout);
  }
  std::cout << std::flush;
  const bool settingsOk = subject.drive.settingsOk && !structureSettingRefused;
  const std::size_t diagnostics = kvt::Diagnostics().size();
  int status = 0;
  if (!settingsOk) {
    std::cerr << "inspect: a setting was refused (see diagnostics)\n";
    status = 1;
  } else if (subject.driveStopped && !subject.stopReason.empty()) {
    // How it stopped (storage that ran out, a limit reached) is said here
    // too, not only in the report; the reason itself, which may name every
    // size set, stands once, as the last diagnostic.
    std::cerr << "inspect: the drive stopped " << inspect::HowTheDriveStopped(subject.stopReason)
              << (solve ? ", and nothing was solved" : "") << " (see diagnostics)\n";
    status = 1;
  } else if (diagnostics > 0) {
    std::cerr << "inspect: the host reported "
              << kvt::Counted(static_cast<long long>(diagnostics), "diagnostic", "diagnostics")
              << " (see diagnostics)\n";
    status = 1;
  }
  NameComponentsWithoutData();
  NameMissingStructures(*object, subject.holderName, findFactory);
  if (subject.driveStopped && solve) {
    if (subject.stopReason.empty() || !settingsOk)
      std::cerr << "inspect: nothing was solved because the drive stopped (see diagnostics)\n";
    status = 1;
  } else if (solve && !subject.solve.Converged()) {
    std::cerr << "inspect: the equations were not solved (see solve)\n";
    status = 1;
  }
  if (subject.Judged() && inspect::Unmet(subject.checks) > 0) {
    std::cerr << "inspect: " << inspect::Unmet(subject.checks) << " of " << subject.checks.size()
              << " solved values not the expected ones (see expected)\n";
    status = 1;
  }
  return status;
}

}  // namespace

// A limit the host reaches outside a drive (while connection ports are made)
// or storage that runs out anywhere (the drive reports its own) ends the run
// with its reason and status 1, never with an abort.
// What could not be written to standard output makes the run a failure
// (status 1, with the reason on standard error): a report cut short is not
// one printed.
int main(int argc, char** argv) {
  // A reader that goes away makes a write fail (and the run with it) rather
  // than end the process by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  bool json = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--json") == 0) json = true;
  int status = 0;
  try {
    status = Inspect(argc, argv, json);
  } catch (const Stop& stop) {
    status = Stopped(stop.status, stop.message, stop.usage, json);
  } catch (const kvt::LimitExceeded& e) {
    status = Stopped(1, e.what(), false, json);
  } catch (const std::bad_alloc&) {
    // Said without asking for storage: there may be none.
    char message[256];
    kvt::StorageRanOut("the run", message, sizeof message);
    status = Stopped(1, message, false, json);
  }
  std::cout.flush();
  return command_line::OutputWritten("inspect", static_cast<bool>(std::cout)) ? status : 1;
}
