// A submodel inspected inside a holder that supplies its external members,
// and the inspector's JSON keeping every solved value under its own key.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"
#include "tools/report.h"

using namespace testing_support;

namespace {

TEST(ExternalsHolderTest, SubmodelsAreInspectedInsideAHolderAndShowNoDiagnostic) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string models = std::string("--library ") + KX_MODEL_LIBRARY + " ";
  struct Case {
    const char* type;
    const char* supplied;
  } cases[] = {
      {"NUCLEATION", "CSATURATION, MT, SATURATION, SOLIDCL"},
      {"USERREACTION", "ML, MV, MWL, MWV, RHOL, RHOV"},
      {"PUMPPERFCURVE", "BPOWER, F_IN, FV_IN, P, PDIFF, PRATIO"},
  };
  for (const auto& c : cases) {
    const InspectorRun run = RunInspector(models + c.type);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string held =
        std::string("held      inside HOLDER, which supplies its external members ") + c.supplied + " as its";
    EXPECT_NE(run.out.find(held), std::string::npos) << c.type << "\n" << run.out;
    EXPECT_NE(run.out.find("diagnostics\n  none\n"), std::string::npos) << c.type << "\n" << run.out;
  }
  // A type without externals is driven alone.
  const InspectorRun alone = RunInspector(models + "TRAY_FLOOD --json");
  EXPECT_EQ(alone.status, 0) << alone.out;
  EXPECT_EQ(alone.out.find("\"holder\""), std::string::npos) << alone.out;
  EXPECT_NE(alone.out.find("\"diagnostics\": []"), std::string::npos) << alone.out;
}

// The keys of the "values" object of an inspector's JSON report.
std::vector<std::string> ValueKeys(const std::string& json) {
  std::vector<std::string> keys;
  std::size_t at = json.find("\"values\": {");
  const std::size_t end = json.find("\n  }", at);
  while (at != std::string::npos && (at = json.find("\n    \"", at)) < end) {
    const std::size_t open = at + 5, close = json.find("\": ", open);
    keys.push_back(json.substr(open + 1, close - open - 1));
    at = close;
  }
  return keys;
}

TEST(ExternalsHolderTest, EverySolvedValueOfTheJsonHasItsOwnKey) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const InspectorRun run = RunInspector(std::string("--library ") + KX_MODEL_LIBRARY + " PUMPPERFCURVE --json --solve");
  const auto keys = ValueKeys(run.out);
  ASSERT_GT(keys.size(), 6u) << run.out;
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << run.out;
  // The externals read the holder's members, not an unbound stand-in.
  for (const char* bound : {"HOLDER.BPOWER", "HOLDER.PRATIO"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), bound), keys.end()) << bound << "\n" << run.out;
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "(unbound)"), keys.end()) << run.out;
}

TEST(ExternalsHolderTest, RepeatedNamesGetKeysOfTheirOwn) {
  EXPECT_EQ(inspect::UniqueKeys({"(unbound)", "X", "(unbound)", "(unbound) #2", "(unbound)"}),
            (std::vector<std::string>{"(unbound)", "X", "(unbound) #2", "(unbound) #2 #2", "(unbound) #3"}));
  EXPECT_EQ(inspect::UniqueKeys({"A", "B"}), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
