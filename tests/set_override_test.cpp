// Every exported type, under its defaults and under the run settings that
// reach further statements (sweep_flowsheet.h), with each set it assigns
// given by the user instead: as the empty set, as a set of one element the
// type does not know and as its own value with that element added; each
// component-list name it assigns as a list the flowsheet does not define.
// Under each value of each option alone, the sets that value brings in.
// No drive ends in a signal or in a sanitizer's stop. A type's drives run in
// a child process, so that a stop fails the type alone and names the
// setting under way.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kvt_settings.h"
#include "library/type_list.h"
#include "sweep_flowsheet.h"
#include "test_support.h"
#include "tools/externals_holder.h"
#include "tools/report.h"

namespace {

using OverrideFactory = KX_Type* (*)();

// A set (or component-list name) as the user names it, and the values it is
// given instead of its own.
struct OverriddenSet {
  std::string path;
  std::vector<std::string> values;
};

// The empty set, a set of one element no type knows, and the set's value
// with that element added.
std::vector<std::string> OverridingValues(const KX_Set& set) {
  const bool integers = dynamic_cast<const KX_INTEGERSET*>(&set) != nullptr;
  const std::string unknown = integers ? "99" : "ZZUNKNOWN";
  std::string more;
  if (integers) {
    for (int e : set.v().Integers())
      if (e != 99) more += std::to_string(e) + ",";
  } else {
    for (const auto& e : set.v().Strings()) more += e + ",";
  }
  std::vector<std::string> values{"{}", "{" + unknown + "}"};
  if (!more.empty()) values.push_back("{" + more + unknown + "}");
  return values;
}

// The sets and component-list names the last drive assigned, by the path a user's setting names them
// with (the flowsheet's globals by their links' names). Internal index sets
// are left out: a user may not set them.
std::vector<OverriddenSet> SetsAssigned(KX_Type& object, const kvt::DriveReport& report) {
  std::vector<OverriddenSet> out;
  if (!report.top) return out;
  const bool held = report.top != &object;
  std::set<std::string> seen;
  for (const auto& a : kvt::Assignments()) {
    if (!a.property.empty() || a.note.rfind("index set pass ", 0) == 0 || !seen.insert(a.target).second) continue;
    const std::string path = inspect::PathBelowInstance(object, a.target, "HOLDER");
    KX_VarParamProp* member = kvt::FindByPath(*report.top, held ? "B1." + path : path);
    if (!member) member = held ? kvt::FindByPath(*report.top, path) : nullptr;
    if (auto* set = dynamic_cast<KX_Set*>(member))
      out.push_back({path, OverridingValues(*set)});
    else if (dynamic_cast<KX_COMPONENTLISTNAME*>(member))
      out.push_back({path, {"ZZNOLIST"}});
  }
  return out;
}

// Drives a fresh object of the type in the flowsheet of the sweeps, as a
// user's run: the sets it assigned when `sets` is given.
void DriveOnce(OverrideFactory factory, kvt::DriveOptions options, bool runSettings,
               std::vector<OverriddenSet>* sets = nullptr) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  if (runSettings) {
    sweep::DefineComponentLists();
    sweep::TakeListSettings(options);
  }
  options.source = kvt::SettingSource::User;
  KX_Type* object = factory();
  if (!object) return;
  {
    inspect::ExternalsHolder holder;
    std::string why;
    if (holder.Hold(*object, why)) {
      const kvt::DriveReport report = holder.Drive(*object, options);
      if (sets) *sets = SetsAssigned(*object, report);
    }
  }
  object->Release();
}

// A configuration a type's sets are overridden under: its settings, whether
// they are run settings (sweep_flowsheet.h), whether every set it assigns is
// overridden or only those no earlier configuration assigned, and how the
// progress names it.
struct OverrideBase {
  kvt::DriveOptions options;
  bool runSettings = false;
  bool everySet = true;
  std::string name;
};

// Every drive of one type, in this process; before each, the line naming
// it is written to `progress`. Under its defaults and its run settings each
// set the type assigns is overridden; under each value of each option alone
// the sets that value brings in.
void DriveEveryOverride(const std::string& type, OverrideFactory factory, FILE* progress) {
  std::vector<OverrideBase> bases{{sweep::ContainerSettings(type), false, true, "its defaults"}};
  int line = 0;
  for (const auto& options : sweep::RunConfigurations(type))
    bases.push_back({options, true, true, "its run settings, line " + std::to_string(++line)});
  for (const auto& [name, options] : sweep::OptionConfigurations(type, factory))
    bases.push_back({options, false, false, name});
  std::set<std::string> overridden;
  for (const OverrideBase& base : bases) {
    std::vector<OverriddenSet> sets;
    std::fprintf(progress, "%s under %s\n", type.c_str(), base.name.c_str());
    std::fflush(progress);
    DriveOnce(factory, base.options, base.runSettings, &sets);
    for (const OverriddenSet& set : sets) {
      if (!overridden.insert(set.path).second && !base.everySet) continue;
      for (const std::string& value : set.values) {
        kvt::DriveOptions o = base.options;
        o.settings.emplace_back(set.path, value);
        std::fprintf(progress, "%s under %s, --set '%s=%s'\n", type.c_str(), base.name.c_str(), set.path.c_str(),
                     value.c_str());
        std::fflush(progress);
        DriveOnce(factory, o, base.runSettings);
      }
    }
  }
  std::fprintf(progress, "done\n");
  std::fflush(progress);
}

std::vector<std::string> OverriddenTypes() {
#define KX_OVERRIDE_TYPE_NAME(name, ...) #name,
  return {KX_LIBRARY_TYPES(KX_OVERRIDE_TYPE_NAME)};
#undef KX_OVERRIDE_TYPE_NAME
}

class SetOverrideTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SetOverrideTest, EmptyAndUnknownSetsEndWithoutASignalOrASanitizerStop) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto factory = reinterpret_cast<OverrideFactory>(dlsym(handle, (GetParam() + "Factory").c_str()));
  ASSERT_NE(factory, nullptr) << GetParam();
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(channel[0]);
    FILE* progress = fdopen(channel[1], "w");
    DriveEveryOverride(GetParam(), factory, progress ? progress : stderr);
    // Leaves without the test program's own ending (and its leak check, which
    // the parent makes).
    _exit(0);
  }
  close(channel[1]);
  std::string lines;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The last drive begun: the one under way when the child stopped.
  std::string last = lines.substr(0, lines.empty() ? 0 : lines.size() - 1);
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                              : "exit status " + std::to_string(WEXITSTATUS(status)))
      << " in the drive of " << last;
  EXPECT_EQ(last, "done");
  dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, SetOverrideTest, ::testing::ValuesIn(OverriddenTypes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
