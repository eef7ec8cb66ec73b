// The members of their property submodels that the coolants' bindings
// reach, by the names the coolants' statements give them: a single phase's
// mixture names (Z, H, RHO), the electrolyte flash's generation RATE.
#include <sstream>
#include <string>
#include <vector>

#include "models/reactors/tubrex_coolant.h"
#include "models/reactors/tubrex_coolant1.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class CoolantSubmodelMembersTest : public HostTest {};

struct Row {
  const char* label;
  const char* member;  // a whole term of the first equation under the label
};

// Whether the first equation under a label names the member as one of its
// terms.
bool Reaches(const std::vector<std::string>& trees, const Row& r) {
  for (const auto& t : trees) {
    if (t.compare(0, std::string(r.label).size() + 1, std::string(r.label) + " ") != 0) continue;
    std::istringstream terms(t);
    for (std::string term; terms >> term;)
      if (term == r.member) return true;
    return false;
  }
  return false;
}

template <class Coolant>
void Check(const Settings& settings, bool trueComponents, std::initializer_list<Row> rows) {
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
  if (trueComponents) {
    kvt::SetComponentListOption("Default", "TRUE-COMP", KX_StrSetValue("Yes\""));
    kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("BRINE\""));
    NameStructure(new KX_CHEMISTRY(true, nullptr), "Chemistry.BRINE", {});
  }
  Driven<Coolant> d(settings);
  const std::vector<std::string> trees = d.Trees();
  for (const Row& r : rows) {
    SCOPED_TRACE(settings.begin()->second);
    EXPECT_TRUE(Reaches(trees, r)) << r.label << " " << r.member;
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(CoolantSubmodelMembersTest, BindingsReachTheMembersByTheCoolantsNames) {
  Check<KX_TUBREX_COOLANT>(
      Settings{{"CVALIDPHASES", "Vapor-Only"}, {"NPTS", "2"}}, false,
      {{"KX_Eqn21", "PVAP(0).Z(METHANOL)"}, {"KX_Eqn22", "PVAP(0).H"}, {"KX_Eqn23", "PVAP(2).RHO"}});
  Check<KX_TUBREX_COOLANT>(
      Settings{{"CVALIDPHASES", "Liquid-Only"}, {"NPTS", "2"}}, false,
      {{"KX_Eqn26", "PLIQ(0).Z(METHANOL)"}, {"KX_Eqn27", "PLIQ(0).H"}, {"KX_Eqn28", "PLIQ(2).RHO"}});
  Check<KX_TUBREX_COOLANT1>(Settings{{"CVALIDPHASES", "Vapor-Only"}, {"CTYPE", "Co-Cool"}}, false,
                            {{"KX_Eqn45", "PVAP(0).Z(METHANOL)"},
                             {"KX_Eqn46", "PVAP(0).H"},
                             {"KX_Eqn47", "PVAP(0).RHO"},
                             {"KX_Eqn49", "PVAP(10).RHO"}});
  Check<KX_TUBREX_COOLANT1>(Settings{{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Counter-Cool"}}, false,
                            {{"KX_Eqn54", "PLIQ(0).Z(METHANOL)"},
                             {"KX_Eqn55", "PLIQ(0).H"},
                             {"KX_Eqn56", "PLIQ(0).RHO"},
                             {"KX_Eqn59", "PLIQ(0).RHO"}});
  // True components: the liquid's composition X, the generation RATE.
  Check<KX_TUBREX_COOLANT1>(
      Settings{{"CVALIDPHASES", "Liquid-Only"}, {"CTYPE", "Co-Cool"}}, true,
      {{"KX_Eqn62", "PELIQ(0).X(METHANOL)"}, {"KX_Eqn64", "PELIQ(0).RHOL"}, {"KX_Eqn65", "PELIQ(0).RATE(METHANOL)"}});
  Check<KX_TUBREX_COOLANT1>(Settings{{"CVALIDPHASES", "Vapor-Liquid"}, {"CTYPE", "Co-Cool"}}, true,
                            {{"KX_Eqn85", "PEFLASH2(0).Z(METHANOL)"},
                             {"KX_Eqn87", "PEFLASH2(0).VF"},
                             {"KX_Eqn91", "PEFLASH2(0).RATE(METHANOL)"}});
}

}  // namespace
