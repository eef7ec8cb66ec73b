// The inspector: loads the model library, creates one exported type through
// its factory, drives it through the stand-in host's whole sequence and
// prints what the type registered, assigned and sent.
#include <dlfcn.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "exported_types.h"
#include "externals_holder.h"
#include "flowsheet_setup.h"
#include "kvt_components.h"
#include "kvt_links.h"
#include "kvt_multiport.h"
#include "kvt_settings.h"
#include "reference_cases.h"
#include "report.h"
#include "type_catalog.h"

namespace {

const char kUsage[] =
    "usage: inspect [options] TYPE\n"
    "       inspect [options] --case FILE:NAME\n"
    "       inspect --list [--fixtures]\n"
    "Drives the exported type TYPE (for example TRAY_FLOOD) through the host's\n"
    "sequence and prints its members, assignments, equations and diagnostics.\n"
    "  --list             list the exported types by family, each with its kind\n"
    "                     and what it models\n"
    "  --fixtures         with --list, also the test fixtures' types\n"
    "  --case FILE:NAME   drive and solve the reference case NAME of\n"
    "                     tests/reference/FILE (for example\n"
    "                     relief.cases:OrificeWater): its type, settings,\n"
    "                     component lists and routines, then its expected\n"
    "                     values compared; options given too apply after it\n"
    "  --json             print one JSON document\n"
    "  --set NAME=VALUE   set a member before the assignments (repeatable);\n"
    "                     NAME may be a path such as X.SPEC or ARR(1).Y, and\n"
    "                     may keep the instance prefix the report prints\n"
    "                     (B1.X, HOLDER.B1.X)\n"
    "  --fix NAME[=VALUE] give a variable a value (when given) and fix it: the\n"
    "                     same as --set NAME=VALUE --set NAME.SPEC=Fixed\n"
    "  --solve            solve the equations for the free variables (after the\n"
    "                     settings) and print the solved values\n"
    "  --library PATH     load this model library (repeatable; default: the\n"
    "                     built model library and the fixture library)\n"
    "  --structure NAME=TYPE\n"
    "                     name an instance of the exported structure type TYPE\n"
    "                     in the flowsheet, for structure references to reach\n"
    "                     (repeatable); --set NAME.X=V sets its member X\n"
    "  --components A,B   the component list of the type (and of everything\n"
    "                     it contains): its component names\n"
    "  --list-option OPTION=A,B\n"
    "                     an option of that component list (POLYMER, SEGMENTS,\n"
    "                     SITES, POLY-ATT, CATA-ATT ...): its names (repeatable)\n"
    "  --connect PORT=A,B connect the multiport PORT under the names A, B\n"
    "                     (repeatable; a name once per port)\n"
    "  --memory-budget BYTES\n"
    "                     the storage the host's arrays and solver may claim\n"
    "                     (default 1000000000); a size that would pass it is\n"
    "                     refused before it is made\n"
    "Numbers, logicals (true, false, 1, 0) and specifications (Free, Initial,\n"
    "Fixed, RateInitial) are read with blanks around them ignored; a value that\n"
    "is not of the member's kind is refused, never rounded or wrapped. Names in\n"
    "a list must differ (ignoring case).\n"
    "Exit status: 0 when the host reported no diagnostic (and, with --solve,\n"
    "the equations were solved); 1 when a setting was refused, the host reported\n"
    "any diagnostic, or the solve failed (or, with --case, a solved value is\n"
    "not the expected one); 2 for a usage error (an unknown option, type, case\n"
    "or member of --connect, a malformed list, a library that cannot be\n"
    "loaded). Warnings (a value outside its bounds, a negative count) are\n"
    "printed with the report and leave the status as it is.\n";

}  // namespace

static int Inspect(int argc, char** argv) {
  std::vector<std::string> libraries;
  kvt::DriveOptions options;
  options.source = kvt::SettingSource::User;
  bool json = false, list = false, solve = false, fixtures = false;
  std::string caseName;
  std::string typeName;
  inspect::FlowsheetSetup flowsheet;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "inspect: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--json") {
      json = true;
    } else if (a == "--solve") {
      solve = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--fixtures") {
      fixtures = true;
    } else if (a == "--case") {
      caseName = value("FILE:NAME");
    } else if (a == "--library") {
      libraries.push_back(value("a path"));
    } else if (a == "--set") {
      std::string kv = value("NAME=VALUE");
      auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        std::cerr << "inspect: --set takes NAME=VALUE, not \"" << kv << "\"\n";
        return 2;
      }
      options.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (a == "--fix") {
      std::string kv = value("NAME[=VALUE]");
      auto eq = kv.find('=');
      if (eq == 0 || kv.empty()) {
        std::cerr << "inspect: --fix takes NAME or NAME=VALUE, not \"" << kv << "\"\n";
        return 2;
      }
      const std::string name = kv.substr(0, eq);
      if (eq != std::string::npos) options.settings.emplace_back(name, kv.substr(eq + 1));
      options.settings.emplace_back(name + ".SPEC", "Fixed");
    } else if (a == "--structure") {
      std::string why;
      if (!flowsheet.AddStructure(value("NAME=TYPE"), why)) {
        std::cerr << "inspect: --structure takes " << why << "\n";
        return 2;
      }
    } else if (a == "--components") {
      std::string why;
      if (!flowsheet.SetComponents(value("component names"), why)) {
        std::cerr << "inspect: --components takes " << why << "\n";
        return 2;
      }
    } else if (a == "--list-option") {
      std::string why;
      if (!flowsheet.AddListOption(value("OPTION=NAME,..."), why)) {
        std::cerr << "inspect: --list-option takes " << why << "\n";
        return 2;
      }
    } else if (a == "--memory-budget") {
      const std::string text = value("BYTES");
      errno = 0;
      const long long bytes = std::strtoll(text.c_str(), nullptr, 10);
      if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || errno != 0 || bytes <= 0) {
        std::cerr << "inspect: --memory-budget takes a number of bytes above 0, not \"" << text << "\"\n";
        return 2;
      }
      kvt::SetMemoryBudget(bytes);
    } else if (a == "--connect") {
      std::string why;
      if (!flowsheet.AddConnection(value("PORT=NAME,..."), why)) {
        std::cerr << "inspect: --connect " << why << "\n";
        return 2;
      }
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "inspect: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (typeName.empty()) {
      typeName = a;
    } else {
      std::cerr << "inspect: one type at a time (" << typeName << ", " << a << ")\n";
      return 2;
    }
  }
  // By default the model library and the fixture library; the fixtures'
  // types are listed only on request.
  const bool defaultLibraries = libraries.empty();
  if (defaultLibraries) libraries = {KX_MODEL_LIBRARY, KX_FIXTURE_LIBRARY};

  std::vector<std::pair<std::string, void*>> loaded;
  for (const auto& path : libraries) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
      std::cerr << "inspect: cannot load " << path << ": " << dlerror() << "\n";
      return 2;
    }
    loaded.emplace_back(path, handle);
  }

  if (list) {
    std::vector<std::pair<std::string, void*>> listed;
    for (const auto& lib : loaded)
      if (fixtures || !defaultLibraries || lib.first != KX_FIXTURE_LIBRARY) listed.push_back(lib);
    std::cout << inspect::TypeList(listed);
    return 0;
  }
  // A reference case gives the type, its settings (before those of the
  // command line, which may change them), connections and the solve.
  inspect::ReferenceCase referenceCase;
  if (!caseName.empty()) {
    std::string why;
    if (!inspect::FindCase(caseName, KX_REFERENCE_CASES, referenceCase, why)) {
      std::cerr << "inspect: " << why << "\n";
      return 2;
    }
    if (!typeName.empty() && strcasecmp(typeName.c_str(), referenceCase.type.c_str()) != 0) {
      std::cerr << "inspect: the case " << referenceCase.name << " drives " << referenceCase.type << ", not "
                << typeName << "\n";
      return 2;
    }
    typeName = referenceCase.type;
    // Where the case is, as a path in the source tree.
    const std::string cases = std::string(KX_REFERENCE_CASES) + "/";
    if (referenceCase.where.compare(0, cases.size(), cases) == 0)
      referenceCase.where = "tests/reference/" + referenceCase.where.substr(cases.size());
    options.settings.insert(options.settings.begin(), referenceCase.setup.settings.begin(),
                            referenceCase.setup.settings.end());
    solve = true;
  }
  if (typeName.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  // The factory of an exported type, found by name ignoring case; the name
  // takes the exported spelling.
  using Factory = KX_Type* (*)();
  auto findFactory = [&](std::string& name) -> Factory {
    for (const auto& lib : loaded)
      for (const auto& t : inspect::ExportedTypes(lib.first))
        if (strcasecmp(t.c_str(), name.c_str()) == 0)
          if (auto* f = reinterpret_cast<Factory>(dlsym(lib.second, (t + "Factory").c_str()))) {
            name = t;
            return f;
          }
    return nullptr;
  };
  Factory factory = findFactory(typeName);
  if (!factory) {
    std::cerr << "inspect: no exported type \"" << typeName << "\" (inspect --list shows the types)\n";
    return 2;
  }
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
  if (!caseName.empty() && !caseEnvironment.Install(referenceCase.setup, why)) {
    std::cerr << "inspect: " << referenceCase.name << ": " << why << "\n";
    return 2;
  }
  flowsheet.DefineDefaultList();
  std::vector<std::string> structureWarnings;
  for (const auto& st : flowsheet.Structures()) {
    std::string structureType = st.second;
    Factory make = findFactory(structureType);
    KX_Type* made = make ? make() : nullptr;
    auto* instance = dynamic_cast<KX_StructureType*>(made);
    if (!instance) {
      std::cerr << "inspect: \"" << st.second << "\" is not an exported structure type\n";
      if (made) made->Release();
      return 2;
    }
    kvt::DriveOptions own;
    own.source = options.source;
    own.settings = flowsheet.TakeSettingsOf(st.first, options.settings);
    const kvt::DriveReport driven = kvt::Drive(*instance, st.first, own);
    for (const auto& w : driven.warnings) structureWarnings.push_back(st.first + ": " + w);
    kvt::AddStructureInstance(st.first, instance);
    instance->Release();
  }
  KX_Type* object = factory();
  if (!object) {
    std::cerr << "inspect: " << symbol << " returned no object\n";
    return 1;
  }
  object->SetIdentity("B1", nullptr);
  // A case's connections, then those of the command line.
  auto connections = referenceCase.setup.connections;
  connections.insert(connections.end(), flowsheet.Connections().begin(), flowsheet.Connections().end());
  for (const auto& c : connections) {
    auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(*object, c.first));
    if (!port) {
      std::cerr << "inspect: " << c.first << " is not a multiport of " << typeName << "\n";
      object->Release();
      return 2;
    }
    if (!kvt::ConnectAll(*port, c.second, why)) {
      std::cerr << "inspect: " << c.first << ": " << why << "\n";
      object->Release();
      return 1;
    }
  }
  subject.typeName = typeName;
  subject.object = object;
  // A submodel is driven inside a holder that supplies its external members.
  if (!caseName.empty()) subject.referenceCase = &referenceCase;
  inspect::ExternalsHolder holder;
  if (!holder.Hold(*object, why)) {
    std::cerr << "inspect: " << typeName << ": " << why << "\n";
    object->Release();
    return 1;
  }
  if (holder.Holds()) {
    subject.holderName = "HOLDER";
    subject.supplied = holder.Supplied();
  }
  // Names as the report prints them (B1.X, HOLDER.B1.X) name the same members.
  for (auto& setting : options.settings)
    setting.first = inspect::PathBelowInstance(*object, setting.first, subject.holderName);
  subject.drive = holder.Drive(*object, options, subject.holderName);
  subject.drive.warnings.insert(subject.drive.warnings.begin(), structureWarnings.begin(), structureWarnings.end());
  if (solve) {
    subject.solved = true;
    subject.solve = kvt::Solve(subject.drive);
    if (subject.referenceCase) subject.checks = inspect::CheckExpected(*object, referenceCase.expected);
  }
  std::cout << (json ? inspect::JsonReport(subject) : inspect::TextReport(subject));
  const bool settingsOk = subject.drive.settingsOk;
  const std::size_t diagnostics = kvt::Diagnostics().size();
  object->Release();
  int status = 0;
  if (!settingsOk) {
    std::cerr << "inspect: a setting was refused (see diagnostics)\n";
    status = 1;
  } else if (diagnostics > 0) {
    std::cerr << "inspect: the host reported " << diagnostics << " diagnostic" << (diagnostics == 1 ? "" : "s")
              << " (see diagnostics)\n";
    status = 1;
  }
  if (solve && !subject.solve.Converged()) {
    std::cerr << "inspect: the equations were not solved (see solve)\n";
    status = 1;
  }
  if (inspect::Unmet(subject.checks) > 0) {
    std::cerr << "inspect: " << inspect::Unmet(subject.checks) << " of " << subject.checks.size()
              << " solved values not the expected ones (see expected)\n";
    status = 1;
  }
  return status;
}

// A limit the host reaches outside a drive (while connection ports are made)
// or storage that runs out anywhere (the drive reports its own) ends the run
// with its reason and status 1, never with an abort.
int main(int argc, char** argv) {
  try {
    return Inspect(argc, argv);
  } catch (const kvt::LimitExceeded& e) {
    std::cerr << "inspect: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "inspect: the storage ran out (" << kvt::MemoryClaimed() << " bytes claimed by the host's storage, "
              << "its budget " << kvt::MemoryBudget() << " bytes): the run stops\n";
  }
  return 1;
}
