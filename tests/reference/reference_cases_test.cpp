// Solved reference cases, read as data from the *.cases files beside this
// runner (the format is described in inspector/reference_cases.h, whose reader
// the inspector's --case shares). Each case names an exported type, the
// settings it is driven with (member values, fixed variables, starting
// values), the component lists and the doubles of the base library's
// routines it needs, the values the solve must reach with their tolerances,
// and the published source of those values (and, for values computed with
// python3-fluids, the command that printed them). The runner creates the
// type through its factory, drives it through the host's sequence, solves
// it and compares.
//
// A type with external members is driven inside a holder that supplies
// them (inspector/externals_holder.h); its paths name the type's members, an
// external's path the holder's member it is bound to.
#include "inspector/reference_cases.h"

#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "test_support.h"

using namespace testing_support;
using inspect::ReferenceCase;

namespace inspect {
// A case in a test's name and failure report.
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name << " (" << c.where << ")"; }
}  // namespace inspect

namespace {

// Every case of the *.cases files; a directory without one is a fault.
std::vector<ReferenceCase> AllCases() {
  std::vector<ReferenceCase> cases = inspect::AllCases(KX_REFERENCE_CASES);
  if (cases.empty()) {
    cases.emplace_back();
    cases.back().name = "NoCases";
    cases.back().error = std::string("no *.cases file in ") + KX_REFERENCE_CASES;
  }
  return cases;
}

// ---------------------------------------------------------------- the runner

class ReferenceCaseTest : public HostTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceCaseTest, SolvesToThePublishedValues) {
  const ReferenceCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  std::string sources;
  for (const auto& s : c.sources) sources += "\n  source: " + s;
  if (!c.command.empty()) sources += "\n  command: " + c.command;
  SCOPED_TRACE(c.where + ": " + c.type + sources);

  inspect::CaseEnvironment environment;
  std::string unsupported;
  ASSERT_TRUE(environment.Install(c.setup, unsupported)) << unsupported;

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

  // The settings judged as the inspector's --case judges them: each
  // member named once by the case's own lines and once by its blocks'.
  kvt::DriveOptions options;
  options.settings = c.setup.settings;
  options.settingsGivenAt = inspect::CaseLines(c, c.setup.settingLines, c.setup.settingUses);
  kvt::SettingsNamed named;
  options.settingsNamed = &named;
  // A type with external members is driven inside a holder that supplies
  // them, as its container would (naming the lists the case gives where the
  // types name them); a path that names an external reaches the holder's
  // member.
  inspect::ExternalsHolder holder;
  std::vector<std::string> lists;
  for (const auto& l : c.setup.componentLists) lists.push_back(l.first);
  holder.ListsGiven(lists);
  std::string unheld;
  ASSERT_TRUE(holder.Hold(*object, unheld)) << unheld;
  const kvt::DriveReport report = holder.Drive(*object, options);
  ASSERT_TRUE(report.settingsOk) << AllDiagnostics();
  // Every routine and library level the case gives is one its calls use: a
  // name mistyped would leave the call to the host's own routine.
  inspect::RoutinesCalled called;
  inspect::AddRoutinesCalled(report, called);
  EXPECT_EQ(inspect::UnusedRoutines(c, called), std::vector<std::string>());
  const kvt::SolveResult result = kvt::Solve(report);
  ASSERT_TRUE(result.Converged()) << Describe(result);
  for (const auto& check : inspect::CheckExpected(*object, c)) {
    const inspect::Expectation& e = check.expected;
    if (!check.found) {
      ADD_FAILURE() << check.notFound;
      continue;
    }
    EXPECT_LE(std::fabs(check.value - e.value), e.Bound())
        << e.path << " = " << Number(check.value) << ", expected " << Number(e.value) << " within "
        << (e.relative ? "relative " : "absolute ") << e.tolerance << (e.note.empty() ? "" : " (" + e.note + ")");
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

INSTANTIATE_TEST_SUITE_P(Published, ReferenceCaseTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

}  // namespace
