// The members of their property submodels that the pipes' and the tees'
// links reach, by the names each type's statements give them: a single
// phase's mixture names (Z, H, RHO, MW) where a type ties the mixture, its
// phase's names where a type ties the phase.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "held_drive.h"
#include "models/piping/pipe_cdp.h"
#include "models/piping/pipe_cdp2.h"
#include "models/piping/pipe_cdp3.h"
#include "models/piping/pipe_int.h"
#include "models/piping/pipe_int2.h"
#include "models/piping/teemixer.h"
#include "models/piping/teesplitter.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// Defines a list of two components before each test. The helpers reset the session for each object
// they drive and then define the same list again.
class PipeSubmodelMembersTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
  }
};

// The tree of the first equation under a label, "" when none.
std::string TreeOf(const std::vector<std::string>& trees, const std::string& label) {
  // The space closes the label, so KX_Eqn1 does not match a tree of KX_Eqn13. Where one label is
  // sent once per component or segment, the first tree sent is the one returned.
  for (const auto& t : trees)
    if (t.compare(0, label.size() + 1, label + " ") == 0) return t;
  return "";
}

// A leaf ends with a space or an opening bracket, and that last character matters: "RHO " cannot
// match RHOV, while "Z(" accepts the composition of whichever component comes first.
struct Row {
  const char* label;
  const char* leaf;  // the submodel member first in the residual (a composition up to its index)
};

// Drives one pipe type in one phase case and requires each labelled equation to begin with the
// submodel member given. A label that was not sent gives an empty tree, so its row fails rather
// than being passed over.
template <class Pipe>
void Check(const char* phases, std::initializer_list<Row> rows) {
  SCOPED_TRACE(phases);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
  HeldDrive<Pipe> d(Settings{{"VALIDPHASES", phases}});
  const std::vector<std::string> trees = d.Trees();
  for (const Row& r : rows) {
    const std::string tree = TreeOf(trees, r.label);
    // Trees print as label, group, colon and then codes before operands, so ": 20 " puts the
    // member directly after the subtraction, as its left operand; the same member further on in
    // the residual does not count. The second search accepts a name that still carries the block's
    // prefix B1.
    const bool found = tree.find(": 20 " + std::string(r.leaf)) != std::string::npos ||
                       tree.find(": 20 B1." + std::string(r.leaf)) != std::string::npos;
    EXPECT_TRUE(found) << r.label << ": " << tree;
  }
}

// Each pipe has its own rows because the same label can lead to different names: KX_Eqn4 reaches
// RHOV in KX_PIPE_CDP2 and RHO in KX_PIPE_CDP. The numbers do not carry over either: PLIQO(1).Z is
// tied by KX_Eqn18 in KX_PIPE_CDP2 and by KX_Eqn23 in KX_PIPE_CDP3.
TEST_F(PipeSubmodelMembersTest, LinksReachTheMembersByTheirPipesNames) {
  Check<KX_PIPE_CDP2>("Vapor-Only", {{"KX_Eqn3", "PVAPI(1).Z("},
                                     {"KX_Eqn4", "PVAPI(1).RHOV "},
                                     {"KX_Eqn5", "PVAPI(1).MWV "},
                                     {"KX_Eqn8", "PVAPO(1).Z("},
                                     {"KX_Eqn9", "PVAPO(1).H "},
                                     {"KX_Eqn10", "PVAPO(1).RHOV "}});
  Check<KX_PIPE_CDP2>("Liquid-Only", {{"KX_Eqn13", "PLIQI(1).Z("},
                                      {"KX_Eqn14", "PLIQI(1).RHOL "},
                                      {"KX_Eqn18", "PLIQO(1).Z("},
                                      {"KX_Eqn19", "PLIQO(1).H "}});
  Check<KX_PIPE_CDP2>("Liquid-FreeWater", {{"KX_Eqn23", "PLIQWI(1).Z("}, {"KX_Eqn36", "PLIQWO(1).Z("}});
  Check<KX_PIPE_CDP3>("Vapor-Only", {{"KX_Eqn3", "PVAPI(1).Z("}, {"KX_Eqn9", "PVAPO(1).H "}});
  Check<KX_PIPE_CDP3>("Liquid-Only",
                      {{"KX_Eqn13", "PLIQI(1).Z("}, {"KX_Eqn23", "PLIQO(1).Z("}, {"KX_Eqn24", "PLIQO(1).H "}});
  Check<KX_PIPE_CDP>("Vapor-Only", {{"KX_Eqn3", "PVAPI(1).Z("},
                                    {"KX_Eqn4", "PVAPI(1).RHO "},
                                    {"KX_Eqn5", "PVAPI(1).MW "},
                                    {"KX_Eqn8", "PVAPO(1).Z("},
                                    {"KX_Eqn9", "PVAPO(1).H "},
                                    {"KX_Eqn10", "PVAPO(1).RHO "}});
  Check<KX_PIPE_CDP>("Liquid-Only", {{"KX_Eqn13", "PLIQI(1).Z("},
                                     {"KX_Eqn14", "PLIQI(1).RHO "},
                                     {"KX_Eqn15", "PLIQI(1).MW "},
                                     {"KX_Eqn18", "PLIQO(1).Z("},
                                     {"KX_Eqn19", "PLIQO(1).H "},
                                     {"KX_Eqn20", "PLIQO(1).RHO "}});
  // This pipe's second group of rows is on PVAP_ and PLIQ_, where the pipes above have PVAPO and
  // PLIQO, with labels from KX_Eqn138 on.
  Check<KX_PIPE_INT>("Vapor-Only", {{"KX_Eqn3", "PVAPI(1).Z("},
                                    {"KX_Eqn4", "PVAPI(1).H "},
                                    {"KX_Eqn5", "PVAPI(1).RHO "},
                                    {"KX_Eqn6", "PVAPI(1).MW "},
                                    {"KX_Eqn138", "PVAP_(1).Z("},
                                    {"KX_Eqn139", "PVAP_(1).H "},
                                    {"KX_Eqn140", "PVAP_(1).RHO "},
                                    {"KX_Eqn141", "PVAP_(1).MW "}});
  Check<KX_PIPE_INT>("Liquid-Only", {{"KX_Eqn9", "PLIQI(1).Z("},
                                     {"KX_Eqn10", "PLIQI(1).RHO "},
                                     {"KX_Eqn11", "PLIQI(1).MW "},
                                     {"KX_Eqn144", "PLIQ_(1).Z("},
                                     {"KX_Eqn145", "PLIQ_(1).H "},
                                     {"KX_Eqn146", "PLIQ_(1).RHO "},
                                     {"KX_Eqn147", "PLIQ_(1).MW "}});
}

// The product's and the leg's single phases by their mixture names, in both
// tees (one set of bindings serves them).
template <class Tee>
void CheckTee(const char* phases, std::initializer_list<Row> rows) {
  SCOPED_TRACE(phases);
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
  Driven<Tee> d(Settings{{"VALIDPHASES", phases}});
  const std::vector<std::string> trees = d.Trees();
  for (const Row& r : rows) {
    const std::string tree = TreeOf(trees, r.label);
    // Only the bare name passes here; unlike in Check, a name with the B1. prefix would fail the
    // row.
    EXPECT_NE(tree.find(": 20 " + std::string(r.leaf)), std::string::npos) << r.label << ": " << tree;
  }
}

TEST_F(PipeSubmodelMembersTest, TeesReachTheMembersByTheirMixtureNames) {
  // Both tees must satisfy the same rows, so a label or a name changed in one tee alone fails.
  auto both = [](const char* phases, std::initializer_list<Row> rows) {
    CheckTee<KX_TEESPLITTER>(phases, rows);
    CheckTee<KX_TEEMIXER>(phases, rows);
  };
  both("Vapor-Only", {{"KX_Eqn1", "PVAP(1).H "},
                      {"KX_Eqn3", "PVAP(1).Z("},
                      {"KX_Eqn5", "PVAP(1).RHO "},
                      {"KX_Eqn6", "PVAP(1).MW "},
                      {"KX_Eqn46", "PVAPLEG(1).H "},
                      {"KX_Eqn48", "PVAPLEG(1).Z("},
                      {"KX_Eqn49", "PVAPLEG(1).RHO "},
                      {"KX_Eqn50", "PVAPLEG(1).MW "}});
  both("Liquid-Only", {{"KX_Eqn7", "PLIQ(1).H "},
                       {"KX_Eqn9", "PLIQ(1).Z("},
                       {"KX_Eqn11", "PLIQ(1).RHO "},
                       {"KX_Eqn12", "PLIQ(1).MW "},
                       {"KX_Eqn51", "PLIQLEG(1).H "},
                       {"KX_Eqn53", "PLIQLEG(1).Z("},
                       {"KX_Eqn54", "PLIQLEG(1).RHO "},
                       {"KX_Eqn55", "PLIQLEG(1).MW "}});
  // The flashes' phase names stand as they are.
  both("Vapor-Liquid",
       {{"KX_Eqn16", "PFLASH2(1).X("}, {"KX_Eqn24", "PFLASH2(1).HV "}, {"KX_Eqn62", "PFLASH2LEG(1).RHOV "}});
}

}  // namespace

// The polymer attributes of the submodels by the names each pipe's own
// statements give them: the distributed pipe switches its nodes' submodels
// through POLYMER_SWITCH and SEGMENT_SET and ties ZMOMC, SFLOWC (over
// SEGMENT_SET) and SMOMC; the lumped pipe of the second generation assigns
// POLYMERPROP and SEGMENTS and ties ZMOMC, SFLOWC and SMOMC; the third
// generation keeps ZMOM, SFLOW and SMOM.
TEST_F(PipeSubmodelMembersTest, PolymerLinksReachTheMembersByTheirPipesNames) {
  // The pointer only carries the pipe's type into the lambda; it is null and is not dereferenced.
  auto check = [](auto* kind, const Settings& settings, const std::string& assigned, std::initializer_list<Row> rows) {
    using Pipe = std::remove_pointer_t<decltype(kind)>;
    SCOPED_TRACE(assigned);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
    // The options are set after the reset and before the pipe is built, so that its statements run
    // with them in place. A quote mark ends each name in the segment literal, which gives SEG1 and
    // SEG2; the rows look at SEG1 alone.
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "POLYMER", KX_StrSetValue("METHANOL"));
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\"SEG2\""));
    HeldDrive<Pipe> d(settings);
    const std::vector<std::string> trees = d.Trees();
    for (const Row& r : rows) {
      const std::string tree = TreeOf(trees, r.label);
      // rfind from position 0 tests for a prefix. An empty tree fails here, which tells a label
      // that was not sent from one that opens with another member.
      EXPECT_EQ(tree.rfind(std::string(r.label) + " g", 0), 0u) << r.label;
      EXPECT_NE(tree.find(": 20 " + std::string(r.leaf)), std::string::npos) << r.label << ": " << tree;
    }
    // The switch must also be assigned, not just the ties sent. The name is searched for inside
    // the text because a statement begins with its number.
    int switched = 0;
    for (const std::string& a : d.Statements()) switched += a.find(assigned + " := ") != std::string::npos ? 1 : 0;
    EXPECT_GT(switched, 0) << assigned;
    EXPECT_EQ(AllDiagnostics(), "");
  };
  // This call and the next look for the assignment at different nodes, element 0 and element 2
  // with NPTS at 2, and each takes one of the two names by which this pipe switches polymers.
  check(static_cast<KX_PIPE_INT2*>(nullptr), {{"VALIDPHASES", "Liquid-Only"}, {"POLYMERPROP", "Yes"}, {"NPTS", "2"}},
        "PLIQ_(0).POLYMER_SWITCH",
        {{"KX_Eqn381", "PLIQ_(0).ZMOMC "}, {"KX_Eqn382", "PLIQ_(0).SFLOWC(SEG1) "}, {"KX_Eqn383", "PLIQ_(0).SMOMC "}});
  check(static_cast<KX_PIPE_INT2*>(nullptr), {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}, {"NPTS", "2"}},
        "PFLASH2_(2).SEGMENT_SET", {{"KX_Eqn387", "PFLASH2_(0).ZMOMC "}, {"KX_Eqn388", "PFLASH2_(0).SFLOWC(SEG1) "}});
  check(static_cast<KX_PIPE_CDP2*>(nullptr), {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}},
        "PFLASH2I(1).POLYMERPROP",
        {{"KX_Eqn419", "PFLASH2I(1).ZMOMC "},
         {"KX_Eqn420", "PFLASH2I(1).SFLOWC(SEG1) "},
         {"KX_Eqn421", "PFLASH2I(1).SMOMC "},
         {"KX_Eqn424", "PFLASH2O(1).SMOMC "}});
  check(static_cast<KX_PIPE_CDP2*>(nullptr), {{"VALIDPHASES", "Liquid-Only"}, {"POLYMERPROP", "Yes"}},
        "PLIQO(1).SEGMENTS", {{"KX_Eqn407", "PLIQI(1).ZMOMC "}, {"KX_Eqn411", "PLIQO(1).SFLOWC(SEG1) "}});
  // The space and the bracket after the names keep ZMOMC and SFLOWC from passing for ZMOM and
  // SFLOW.
  check(static_cast<KX_PIPE_CDP3*>(nullptr), {{"VALIDPHASES", "Vapor-Liquid"}, {"POLYMERPROP", "Yes"}},
        "PFLASH2I(1).POLYMERPROP", {{"KX_Eqn463", "PFLASH2I(1).ZMOM "}, {"KX_Eqn464", "PFLASH2I(1).SFLOW(SEG1) "}});
}

// The tees' polymer switches by the names each tee's statements give them:
// the splitter switches its straight line's submodel through POLYMERS
// (statements 150 to 157), the mixer its product's through POLYMERPROP (148
// to 155), each with SEGMENTS after it; either name switches on the
// submodel's own ties of its second names (ZMOMC = ZMOM ...).
TEST_F(PipeSubmodelMembersTest, TeesSwitchTheirSubmodelsPolymerByTheirOwnNames) {
  // Each phase case owns two statements in a row, the switch and then SEGMENTS, which is why the
  // numbers rise by 2: Vapor-Only has 150 and 151 in the splitter, 148 and 149 in the mixer.
  struct Case {
    const char* phases;
    const char* array;    // its element 1 is switched
    int splitter, mixer;  // the statements of the switch
  };
  const Case cases[] = {{"Vapor-Only", "PVAP", 150, 148},
                        {"Vapor-Liquid", "PFLASH2", 152, 150},
                        {"Vapor-Liquid-Liquid", "PFLASH3", 154, 152},
                        {"Liquid-Only", "PLIQ", 156, 154}};
  auto check = [](auto* kind, const Case& c, const char* polymer, const std::string& name, int statement) {
    using Tee = std::remove_pointer_t<decltype(kind)>;
    SCOPED_TRACE(std::string(c.phases) + " " + name);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"WATER", "METHANOL"});
    kvt::SetComponentListOption(kvt::kDefaultComponentList, "SEGMENTS", KX_StrSetValue("SEG1\""));
    Driven<Tee> d(Settings{{"VALIDPHASES", c.phases}, {polymer, "Yes"}});
    EXPECT_EQ(AllDiagnostics(), "");
    const std::vector<std::string> statements = d.Statements();
    const std::string submodel = std::string(c.array) + "(1)";
    // All three spellings are looked for at the same statement, and only the expected one may be
    // found. For the splitter in Vapor-Only, "150 PVAP(1).POLYMERS := yes" must begin some
    // statement, and the same text with POLYMERPROP or POLYMER_SWITCH must begin none.
    for (const char* other : {"POLYMERPROP", "POLYMER_SWITCH", "POLYMERS"}) {
      const std::string at = std::to_string(statement) + " " + submodel + "." + other + " := yes";
      const bool found =
          std::any_of(statements.begin(), statements.end(), [&](const std::string& s) { return s.rfind(at, 0) == 0; });
      EXPECT_EQ(found, name == other) << at;
    }
    const std::string segments = std::to_string(statement + 1) + " " + submodel + ".SEGMENTS := ";
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [&](const std::string& s) {
      return s.rfind(segments, 0) == 0;
    })) << segments;
    // The casts give null for an object of another kind. ASSERT_NE then leaves the lambda before
    // the pointer is used, and the loop below still goes on to the next case.
    auto* array = dynamic_cast<KX_BASE_I*>(d.object->FindProperty(c.array));
    ASSERT_NE(array, nullptr);
    auto* element = dynamic_cast<KX_ModelType*>(array->Find(1));
    ASSERT_NE(element, nullptr);
    // These labels come from the submodel itself, not from the tee, so finding them shows that the
    // switch took effect there. SFLOWC(SEG1) also needs the segment to have reached it.
    const std::vector<std::string> labels = Labels(*element);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "ZMOMC"), labels.end()) << submodel;
    EXPECT_NE(std::find(labels.begin(), labels.end(), "SFLOWC(SEG1)"), labels.end()) << submodel;
  };
  // The setting is the same for both tees; only the expected member name and the statement number
  // differ.
  for (const Case& c : cases) {
    check(static_cast<KX_TEESPLITTER*>(nullptr), c, "POLYMER_IN_FEED", "POLYMERS", c.splitter);
    check(static_cast<KX_TEEMIXER*>(nullptr), c, "POLYMER_IN_FEED", "POLYMERPROP", c.mixer);
  }
}
