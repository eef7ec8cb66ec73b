// Every exported type, under its defaults and under the run settings that
// reach further statements (sweep_flowsheet.h), with each set it assigns
// given by the user instead: as the empty set, as a set of one element the
// type does not know and as its own value with that element added (a set of
// integers also as both ends of the integer range); each component-list name
// it assigns as a list the flowsheet does not define. Under each value of
// each option alone, the sets that value brings in, and the sets of
// integers assigned before all at both ends of the range. Each integer it
// assigns as 0, -1 and either end of the integer range, under the first
// configuration that assigns it; under each later one the integers assigned
// before all at one end of the range, then all at the other.
// No drive ends in a signal or in a sanitizer's stop, and under an integer
// at an end of the range no equation reads an element outside its array's
// index sets (a statement whose element lies beyond the range, or outside
// its set, is left out and reported, never sent on another element), but
// for the element the integer itself names: a gel selector's factor, which
// the mechanism names whatever the selector holds, the runtime reporting
// one its array lacks. A type's drives run in a child process, so that a
// stop fails the type alone and names the setting under way.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "inspector/externals_holder.h"
#include "inspector/report.h"
#include "kvt_settings.h"
#include "library/type_list.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace {

using OverrideFactory = KX_Type* (*)();

// A set, integer or component-list name as the user names it, and the
// values it is given instead of its own.
struct OverriddenMember {
  std::string path;
  std::vector<std::string> values;
  bool integer = false;
  bool integerSet = false;
};

// The empty set, a set of one element no type knows, and the set's value
// with that element added; a set of integers also as both ends of the
// integer range, whose elements have a neighbour outside it.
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
  if (integers) values.push_back("{-2147483648,2147483647}");
  return values;
}

// The integers a count, an index or a code is given: none, one below none
// and the ends of the range, where a sum or a product with it leaves the
// range.
const std::vector<std::string> kIntegerValues{"0", "-1", "2147483647", "-2147483648"};
const std::vector<std::string> kIntegerEnds{"-2147483648", "2147483647"};

// A path with the indices of its arrays left out ("SECTION(1).NODECOUNT" is
// "SECTION().NODECOUNT"): the member every element of an array has.
std::string ElementsAlike(const std::string& path) {
  std::string out;
  int depth = 0;
  for (char c : path) {
    if (c == ')') --depth;
    if (depth == 0) out += c;
    if (c == '(') ++depth;
  }
  return out;
}

// The sets, integers and component-list names the last drive assigned, by
// the path a user's setting names them with (the flowsheet's globals by
// their links' names). Internal index sets are left out: a user may not set
// them. Of an integer that each element of an array has, the first element
// assigned stands for the others: the statements on them are the same.
std::vector<OverriddenMember> MembersAssigned(KX_Type& object, const kvt::DriveReport& report) {
  std::vector<OverriddenMember> out;
  if (!report.top) return out;
  const bool held = report.top != &object;
  std::set<std::string> seen, integers;
  for (const auto& a : kvt::Assignments()) {
    // The member's value, assigned to the member or to its VALUE.
    const bool value = a.property.empty() || a.property == "VALUE";
    if (!value || a.note.rfind("index set pass ", 0) == 0 || !seen.insert(a.target).second) continue;
    const std::string path = inspect::PathBelowInstance(object, a.target, "HOLDER");
    KX_VarParamProp* member = kvt::FindByPath(*report.top, held ? "B1." + path : path);
    if (!member) member = held ? kvt::FindByPath(*report.top, path) : nullptr;
    if (auto* set = dynamic_cast<KX_Set*>(member))
      out.push_back({path, OverridingValues(*set), false, dynamic_cast<KX_INTEGERSET*>(set) != nullptr});
    else if (dynamic_cast<KX_INTEGERPARAMETER*>(member) && integers.insert(ElementsAlike(path)).second)
      out.push_back({path, kIntegerValues, true});
    else if (dynamic_cast<KX_COMPONENTLISTNAME*>(member))
      out.push_back({path, {"ZZNOLIST"}});
  }
  return out;
}

// Whether a diagnostic says that an equation reads an element outside its
// array's index sets.
bool ReadsOutsideItsSets(const std::string& diagnostic) {
  return diagnostic.find(": equation leaf ") != std::string::npos &&
         diagnostic.find(" is outside its array's index sets") != std::string::npos;
}

// Whether the element outside its sets that a diagnostic names is the one
// `value` names: the array's only index is that integer.
bool NamesTheElementOf(const std::string& diagnostic, const std::string& value) {
  return diagnostic.find("(" + value + ") is outside its array's index sets") != std::string::npos;
}

// Drives a fresh object of the type in the flowsheet of the sweeps, as a
// user's run: the members it assigned when `assigned` is given, the
// diagnostics of equations that read outside their sets when `outside` is.
void DriveOnce(OverrideFactory factory, kvt::DriveOptions options, bool runSettings,
               std::vector<OverriddenMember>* assigned = nullptr, std::vector<std::string>* outside = nullptr) {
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
      if (assigned) *assigned = MembersAssigned(*object, report);
      if (outside)
        for (const std::string& d : kvt::Diagnostics())
          if (ReadsOutsideItsSets(d)) outside->push_back(d);
    }
  }
  object->Release();
}

// A configuration a type's members are overridden under: its settings,
// whether they are run settings (sweep_flowsheet.h), whether every set it
// assigns is overridden or only those no earlier configuration assigned, and
// how the progress names it.
struct OverrideBase {
  kvt::DriveOptions options;
  bool runSettings = false;
  bool everySet = true;
  std::string name;
};

// The mark of a line of `progress` that names an equation reading outside
// its sets under an integer at an end of the range (the drive's line before
// it names the setting).
constexpr const char* kOutsideMark = "  outside its sets: ";

// Every drive of one type, in this process; before each, the line naming
// it is written to `progress`, and after a drive that gives integers an end
// of the range, a line for each equation that reads outside its sets. Under
// its defaults and its run settings each set the type assigns is
// overridden; under each value of each option alone
// the sets that value brings in. Each integer is given each of
// kIntegerValues under the first configuration that assigns it. Under each
// later one, where the options may lead the arithmetic elsewhere, the
// integers overridden before are given together one end of the range, then
// the other; and the sets of integers not overridden again under it, all
// holding both ends.
void DriveEveryOverride(const std::string& type, OverrideFactory factory, FILE* progress) {
  std::vector<OverrideBase> bases{{sweep::ContainerSettings(type), false, true, "its defaults"}};
  int line = 0;
  for (const auto& options : sweep::RunConfigurations(type))
    bases.push_back({options, true, true, "its run settings, line " + std::to_string(++line)});
  for (const auto& [name, options] : sweep::OptionConfigurations(type, factory))
    bases.push_back({options, false, false, name});
  std::set<std::string> overridden, integersOverridden;
  // What the configuration's own drive reads outside its sets (the run
  // settings bring in components the holder does not complete): only what
  // an integer at an end adds is judged.
  std::set<std::string> outsideUnder;
  // `end`: the end of the range the drive gives integers, or empty.
  auto drive = [&](const OverrideBase& base, const std::vector<std::pair<std::string, std::string>>& settings,
                   const std::string& end = "") {
    kvt::DriveOptions o = base.options;
    std::string named;
    for (const auto& [path, value] : settings) {
      o.settings.emplace_back(path, value);
      named += ", --set '" + path + "=" + value + "'";
    }
    std::fprintf(progress, "%s under %s%s\n", type.c_str(), base.name.c_str(), named.c_str());
    std::fflush(progress);
    std::vector<std::string> outside;
    DriveOnce(factory, o, base.runSettings, nullptr, end.empty() ? nullptr : &outside);
    for (const std::string& d : outside)
      if (!outsideUnder.count(d) && !NamesTheElementOf(d, end))
        std::fprintf(progress, "%s%s\n", kOutsideMark, d.c_str());
  };
  for (const OverrideBase& base : bases) {
    std::vector<OverriddenMember> members;
    std::fprintf(progress, "%s under %s\n", type.c_str(), base.name.c_str());
    std::fflush(progress);
    std::vector<std::string> outside;
    DriveOnce(factory, base.options, base.runSettings, &members, &outside);
    outsideUnder = std::set<std::string>(outside.begin(), outside.end());
    std::vector<std::string> again;
    std::vector<std::pair<std::string, std::string>> setsAgain;
    for (const OverriddenMember& member : members) {
      if (member.integer && !integersOverridden.insert(ElementsAlike(member.path)).second) {
        again.push_back(member.path);
        continue;
      }
      if (!member.integer && !overridden.insert(member.path).second && !base.everySet) {
        if (member.integerSet) setsAgain.emplace_back(member.path, "{-2147483648,2147483647}");
        continue;
      }
      for (const std::string& value : member.values) {
        const bool end =
            member.integer && std::find(kIntegerEnds.begin(), kIntegerEnds.end(), value) != kIntegerEnds.end();
        drive(base, {{member.path, value}}, end ? value : "");
      }
    }
    for (const std::string& end : kIntegerEnds) {
      std::vector<std::pair<std::string, std::string>> settings;
      for (const std::string& path : again) settings.emplace_back(path, end);
      if (!settings.empty()) drive(base, settings, end);
    }
    if (!setsAgain.empty()) drive(base, setsAgain);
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

TEST_P(SetOverrideTest, EmptyAndUnknownSetsAndIntegersAtTheEndsOfTheirRangeEndWithoutASignalOrASanitizerStop) {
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
  // The equations read outside their sets, each after the drive that sent
  // it, and the last drive begun: the one under way when the child stopped.
  std::string outside, drive, last;
  for (std::size_t start = 0, end; start < lines.size(); start = end + 1) {
    end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(start, end - start);
    if (line.rfind(kOutsideMark, 0) != 0) {
      last = line;
      continue;
    }
    if (drive != last) outside += (drive = last) + "\n";
    outside += line + "\n";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                              : "exit status " + std::to_string(WEXITSTATUS(status)))
      << " in the drive of " << last;
  EXPECT_EQ(last, "done");
  EXPECT_EQ(outside, "") << "equations read elements outside their sets under an integer at an end of the range";
  dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, SetOverrideTest, ::testing::ValuesIn(OverriddenTypes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
