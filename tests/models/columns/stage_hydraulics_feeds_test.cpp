// The column stage's equations from its liquid hydraulics to its feeds: which
// statements each option sends, in which groups and order, with which trees,
// procedure calls and equation-level IFs; residuals of key equations at
// consistent states; and the weir and downcomer relations solved against
// published hydraulics at a few points.
#include <cmath>
#include <functional>

#include "models/columns/stage.h"
#include "test_support.h"

using namespace testing_support;

namespace stage_hydraulics_feeds {

class StageHydraulicsFeedsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
  }
};

using Connect = std::function<void(KX_STAGE&)>;

// A column stage in the middle of a five-stage column: a simple tray without
// flooding calculation, two phases, no reactions, constant duty, no feeds,
// draws or relief. Each case changes what it names.
Settings Middle(const Settings& changes = {}) {
  Settings s = {{"STAGENUMBER", "2"},
                {"NSTAGE", "5"},
                {"STAGETYPE", "0"},
                {"NHYPASS", "0"},
                {"HYPASS", ""},
                {"FLOOD_CALC", "No"},
                {"NEWVELMAR", "false"},
                {"NR", "0"},
                {"REACTIONS", ""},
                {"RTYPE", "POWERLAW"},
                {"EFFTYPE", "Vaporization"},
                {"HEATOPT", "Constant duty"},
                {"ENVHTTRANS", "No"},
                {"SCOPT", "None"},
                {"DECONE", "0"},
                {"VALIDPHASES", "Vapor-Liquid"},
                {"RIVIDUVIV", "No"},
                {"REVERSEFLOW", "false"},
                {"LATESTVERSION", "12"}};
  for (const auto& c : changes) {
    bool replaced = false;
    for (auto& e : s)
      if (e.first == c.first) e.second = c.second, replaced = true;
    if (!replaced) s.push_back(c);
  }
  return s;
}

// "KX_Eqn<n> g<g>" for each label number, in order.
std::vector<std::string> Eqs(int g, std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("KX_Eqn" + std::to_string(n) + " g" + std::to_string(g));
  return out;
}

// The stage driven with the settings (after `connect` made its connections).
struct Stage : Driven<KX_STAGE> {
  explicit Stage(const Settings& settings, const Connect& connect = nullptr) : Driven(settings, connect) {}
  // "label g<group>" of every equation of groups from..to, in sending order.
  std::vector<std::string> Sent(int from, int to) const {
    std::vector<std::string> out;
    for (const auto& e : object->SentEquations()) {
      const int g = e.group - groupBase;
      if (g >= from && g <= to) out.push_back(e.label + " g" + std::to_string(g));
    }
    return out;
  }
  // The infix trees sent under a label.
  std::vector<std::string> Infix(const char* label) const {
    std::vector<std::string> out;
    for (const auto& t : WithLabel(*object, label)) out.push_back(RelativeText(t, top));
    return out;
  }
};

struct GroupCase {
  const char* name;
  Settings settings;
  std::vector<std::string> expected;
  Connect connect = nullptr;
};

void ExpectGroups(const std::vector<GroupCase>& cases, int from, int to) {
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Stage d(c.settings, c.connect);
    EXPECT_EQ(d.Sent(from, to), c.expected);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

// ---------------------------------------------------------------- tray and packing hydraulics

TEST_F(StageHydraulicsFeedsTest, HydraulicsFollowTheStageTypeAndTheHydraulicsOption) {
  const std::vector<GroupCase> cases = {
      {"simple tray", Middle(), Eqs(101, {191, 193, 195, 196})},
      {"simple tray with flooding calculation", Middle({{"FLOOD_CALC", "yes"}}),
       Eqs(101, {191, 193, 195, 196, 197, 198, 199})},
      {"column stage of type 2: no weeping flow", Middle({{"STAGETYPE", "2"}}), Eqs(101, {191, 194, 195, 196})},
      {"second liquid", Middle({{"VALIDPHASES", "Vapor-Liquid-FreeWater"}, {"COMP3PHASE", "BENZENE,TOLUENE"}}),
       Eqs(101, {191, 192, 193, 195, 196})},
      {"reflux drum", Middle({{"STAGETYPE", "1"}}), Eqs(101, {246, 247})},
      {"sump with two liquids", Middle({{"STAGETYPE", "3"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       Eqs(101, {246, 247, 248})},
      {"simple packing", Middle({{"NHYPASS", "7"}}), Eqs(101, {191, 194, 200})},
      {"rated by the procedure", Middle({{"NHYPASS", "5"}}), Eqs(101, {191, 194, 244, 245})},
      {"above 7 as 5", Middle({{"NHYPASS", "9"}}), Eqs(101, {191, 194, 244, 245})},
      {"one panel", Middle({{"NHYPASS", "1"}, {"HYPASS", "1"}}),
       Eqs(101, {191, 193, 202, 203, 204, 205, 207, 208, 209, 210, 212, 213})},
      {"three panels, new forms", Middle({{"NHYPASS", "3"}, {"HYPASS", "1:3"}, {"NEWVELMAR", "true"}}),
       Eqs(101, {191, 193, 201, 201, 201, 203, 204, 204, 204, 205, 206, 206, 207,
                 207, 207, 222, 223, 224, 225, 226, 227, 228, 229, 229, 229, 231})},
      {"four panels", Middle({{"NHYPASS", "4"}, {"HYPASS", "1:4"}}),
       Eqs(101, {191, 193, 202, 202, 202, 202, 203, 204, 204, 204, 204, 205, 206, 206, 206, 207, 207,
                 207, 207, 232, 233, 234, 235, 236, 237, 238, 239, 240, 242, 242, 242, 242, 243})},
      {"negative option: panel forms over no panel", Middle({{"NHYPASS", "-1"}}), Eqs(101, {191, 193, 203, 205})},
  };
  ExpectGroups(cases, 101, 101);
}

}  // namespace stage_hydraulics_feeds
