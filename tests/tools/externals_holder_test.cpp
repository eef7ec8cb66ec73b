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

// The arrays a holder supplies are sized over the sets the container would
// use (the component list, the submodel's own site and attribute sets), so
// that their elements can be set and the submodel's equations reach them.
TEST(ExternalsHolderTest, SuppliedArraysAreSizedOverTheContainersSets) {
  SKIP_UNLESS_INSPECTOR_RUNS();
  const std::string models = std::string("--library ") + KX_MODEL_LIBRARY + " ";
  const InspectorRun compressor =
      RunInspector(models + "COMPRINTEGRATION --components NITROGEN,OXYGEN --fix 'Z(NITROGEN)=0.79' --solve");
  EXPECT_NE(compressor.out.find("diagnostics\n  none\n"), std::string::npos) << compressor.out;
  for (const char* value : {"HOLDER.Z(\"NITROGEN\") = 0.79  (fixed)", "HOLDER.Z(\"OXYGEN\") = 0.5"})
    EXPECT_NE(compressor.out.find(value), std::string::npos) << value << "\n" << compressor.out;
  // Polymer attributes by site, given through the component list's options.
  const InspectorRun kinetics = RunInspector(
      models +
      "ZIEGLERNATTA4 --components TICL4,C2H4,PE --list-option SITES=1 --list-option POLYMER=PE --list-option "
      "SEGMENTS=SEG-E --list-option POLY-ATT=LSEFLOW,LSSFLOW,SSFLOW,SSMOM,SZMOM --list-option "
      "CATA-ATT=CDSFLOW,CPSFLOW,CVSFLOW --structure ZN1=ZNGLOBAL --set 'ZN1.CATALYST(1)=TICL4' --set "
      "'ZN1.MONOMER(1)=C2H4' --set 'ZN1.SEGMON(C2H4)=SEG-E' --set ZN=ZN1 --fix 'MWS(PE)=28.05'");
  EXPECT_EQ(kinetics.status, 0) << kinetics.out;
  for (const char* element : {"HOLDER.POLSITE(1,\"SZMOM\")", "HOLDER.POLSITESEG(\"SEG-E\",1,\"LSEFLOW\")",
                              "HOLDER.MWS(\"PE\")", "HOLDER.RI(\"C2H4\")"})
    EXPECT_NE(kinetics.out.find(element), std::string::npos) << element << "\n" << kinetics.out;
  EXPECT_NE(kinetics.out.find("counts  equations 29,"), std::string::npos) << kinetics.out;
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
