// Component lists: a list member names a list of the flowsheet and gives its
// component-name set and option table, read afresh from the definition.
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixture_types.h"
#include "kvt_components.h"
#include "kvt_session.h"
#include "test_support.h"

using testing_support::HostTest;

class ComponentListTest : public HostTest {};

namespace {
// An option whose text lies in its type's valid set, where the option reads it.
KX_OPTION_TYPE(KX_LISTNAMEOPTION, KX_STRINGPARAMETER, "Heavy", "Light\"Heavy\"")
}  // namespace

TEST_F(ComponentListTest, NamesAListAndReadsItAfresh) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_COMPONENTLISTNAME& list = *m.ComponentList;
  EXPECT_STREQ(list.v(), "Default");
  EXPECT_EQ(list.FullName(), "B1.ComponentList");
  // No list defined yet: no components, nothing to report.
  EXPECT_EQ(static_cast<KX_STRINGSET&>(list).v().SetSize(), 0);

  kvt::DefineComponentList("default", {"water", "Benzene", "WATER"});
  KX_STRINGSET& components = list;
  EXPECT_EQ(components.v().Text(), "{Benzene, water}");
  kvt::DefineComponentList("LIGHT", {"H2"});
  EXPECT_TRUE(kvt::SetComponentListOption("light", "true-comp", KX_StrSetValue("H2\"")));
  KX_Value light("Light", 0u, 1u, 1);
  EXPECT_EQ(list.Assign(&light), KX_AssignDone);
  EXPECT_EQ(components.v().Text(), "{H2}");  // the set follows the name at once
  KX_ComponentListOptionArray& options = list;
  EXPECT_EQ(options("TRUE-COMP").v().Text(), "{H2}");
  EXPECT_EQ(options("SEGMENTS").v().SetSize(), 0);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // Faults are said, not guessed at.
  EXPECT_EQ(options("NO-SUCH").v().SetSize(), 0);
  EXPECT_FALSE(kvt::SetComponentListOption("LIGHT", "COLOUR", KX_StrSetValue("RED\"")));
  KX_Value missing("Heavy", 0u, 1u, 2);
  list.Assign(&missing);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{"component list option \"NO-SUCH\" does not exist",
                                                     "component list \"LIGHT\" has no option \"COLOUR\"",
                                                     "component list \"Heavy\" of B1.ComponentList is not defined"}));
}

TEST_F(ComponentListTest, PropertiesCallsAreBracketed) {
  KX_COMPONENTLISTNAME list;
  list.SetIdentity("CL", nullptr);
  list.BeginPropertiesCall();
  list.BeginPropertiesCall();
  list.EndPropertiesCall();
  EXPECT_EQ(list.PropertiesCallDepth(), 1);
  list.EndPropertiesCall();
  EXPECT_EQ(list.PropertiesCalls(), 2);
  EXPECT_TRUE(Diagnostics().empty());
  list.EndPropertiesCall();
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"EndPropertiesCall on CL without BeginPropertiesCall"});
}

// A property call in progress is the active list of its own session only.
TEST_F(ComponentListTest, APropertiesCallIsActiveInItsOwnSession) {
  KX_COMPONENTLISTNAME list;
  list.SetIdentity("CL", nullptr);
  kvt::Session other;
  list.BeginPropertiesCall();
  EXPECT_EQ(kvt::ActivePropertiesList(), &list);
  {
    kvt::SessionScope use(other);
    EXPECT_EQ(kvt::ActivePropertiesList(), nullptr);
  }
  list.EndPropertiesCall();
  EXPECT_EQ(kvt::ActivePropertiesList(), nullptr);
}

TEST_F(ComponentListTest, ACopiedModelKeepsItsOwnListNamedAsTheOriginal) {
  kvt::DefineComponentList("L2", {"A"});
  KX_FIXSTRUCT a(true, nullptr), b(true, nullptr);
  b.SetIdentity("S2", nullptr);
  KX_Value l2("L2", 0u, 1u, 1);
  a.ComponentList.Assign(&l2);
  b = a;
  EXPECT_STREQ(b.ComponentList.v(), "L2");
  EXPECT_EQ(b.ComponentList.FullName(), "S2.ComponentList");
  EXPECT_EQ(b.ComponentList.Components().v().Text(), "{A}");
}

// The set and options a list member read are kept only while nothing they
// come from has changed: each change below follows a read and must show in
// the next one.
TEST_F(ComponentListTest, WhatWasReadFollowsEveryChangeOfTheDefinitions) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_COMPONENTLISTNAME& list = *m.ComponentList;
  auto names = [&] { return list.Components().v().Text(); };
  auto option = [&](const char* name) { return list.Options()(name).v().Text(); };
  kvt::DefineComponentList("Default", {"A"});
  EXPECT_EQ(names(), "{A}");

  struct Case {
    const char* change;
    std::function<void()> make;
    std::function<std::string()> read;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the list redefined",
       [] {
         kvt::DefineComponentList("default", {"B", "C"});
       },
       names, "{B, C}"},
      {"an option given", [] { kvt::SetComponentListOption("Default", "CHEMISTRY", KX_StrSetValue("R1\"")); },
       [&] { return option("CHEMISTRY"); }, "{R1}"},
      {"a distribution option given",
       [] { kvt::SetComponentListOption("Default", "CI_PSDNAME", KX_StrSetValue("PSD\"")); },
       [&] { return option("CI_PSDNAME"); }, "{PSD}"},
      {"the set assigned from outside",
       [&] {
         KX_Value other(KX_StrSetValue("X\""), 0u, 1u, 1);
         static_cast<KX_STRINGSET&>(list).Assign(&other);
       },
       names, "{B, C}"},
      {"another list named",
       [&] {
         kvt::DefineComponentList("Other", {"D"});
         KX_Value other("Other", 0u, 1u, 2);
         list.Assign(&other);
         kvt::DefineComponentList("Other", {"E"});
       },
       names, "{E}"},
      {"the definitions forgotten", [] { kvt::ClearComponentLists(); }, names, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.read();  // read before the change, so that a kept read would be stale
    c.make();
    EXPECT_EQ(c.read(), c.expected);
  }
  // Only the last change leaves the list it names undefined.
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"component list \"Other\" of B1.ComponentList is not defined"});
}

TEST_F(ComponentListTest, EachSessionReadsItsOwnDefinitions) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_COMPONENTLISTNAME& list = *m.ComponentList;
  kvt::Session a, b;
  {
    kvt::SessionScope use(a);
    kvt::DefineComponentList("Default", {"A"});
    EXPECT_EQ(list.Components().v().Text(), "{A}");
  }
  {
    kvt::SessionScope use(b);
    kvt::DefineComponentList("Default", {"B"});
    EXPECT_EQ(list.Components().v().Text(), "{B}");
  }
  kvt::SessionScope use(a);
  EXPECT_EQ(list.Components().v().Text(), "{A}");
}

TEST_F(ComponentListTest, AnUndefinedListIsSaidAtEveryRead) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_COMPONENTLISTNAME& list = *m.ComponentList;
  kvt::DefineComponentList("Heavy", {"A"});
  KX_Value heavy("Heavy", 0u, 1u, 1);
  list.Assign(&heavy);
  kvt::ClearComponentLists();
  const std::vector<std::string> undefined = {"component list \"Heavy\" of B1.ComponentList is not defined"};
  list.Components();
  EXPECT_EQ(Diagnostics(), undefined);
  kvt::ClearDiagnostics();
  list.Components();
  EXPECT_EQ(Diagnostics(), undefined);
}

TEST_F(ComponentListTest, AListNamedThroughItsTextAloneIsReadAfresh) {
  // The name copied in as a plain text moves no definition's stamp and is
  // no assignment of the list's: what was read stands only while the name
  // is the one read.
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_COMPONENTLISTNAME& list = *m.ComponentList;
  kvt::DefineComponentList("Light", {"A"});
  kvt::DefineComponentList("Lighter", {"B"});
  kvt::DefineComponentList("Heavy", {"C"});
  KX_Value light("Light", 0u, 1u, 1);
  ASSERT_EQ(list.Assign(&light), KX_AssignDone);
  ASSERT_EQ(list.Components().v().Text(), "{A}");
  const struct {
    const char* name;
    const char* components;
  } cases[] = {
      {"Lighter", "{B}"},  // the name read before, and more
      {"Light", "{A}"},    // the name read before, cut short
      {"Heavy", "{C}"},    // another first letter
      {"Heavy", "{C}"},    // the same name again
      {"LIGHT", "{A}"},    // the name read first, spelt otherwise
  };
  // The texts come from another mixer's list, named by assignment.
  KX_FIXMIXER source(true, nullptr);
  source.SetIdentity("B2", nullptr);
  KX_COMPONENTLISTNAME& text = *source.ComponentList;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KX_Value value(c.name, 0u, 1u, 1);
    ASSERT_EQ(text.Assign(&value), KX_AssignDone);
    static_cast<KX_STRINGPARAMETER&>(list) = static_cast<const KX_STRINGPARAMETER&>(text);
    EXPECT_STREQ(list.v(), c.name);
    EXPECT_EQ(list.Components().v().Text(), c.components);
  }
  // A text an option reads where its type's valid set keeps it is copied in
  // as that address; names copied in one after another and read only at the
  // end give the last one's list, the first name's again included.
  KX_LISTNAMEOPTION option;
  ASSERT_STREQ(option.v(), "Heavy");
  const auto copyIn = [&](const KX_STRINGPARAMETER& from) { static_cast<KX_STRINGPARAMETER&>(list) = from; };
  copyIn(option);
  EXPECT_EQ(list.v(), option.v());
  EXPECT_EQ(list.Components().v().Text(), "{C}");
  KX_Value lighter("Lighter", 0u, 1u, 1);
  ASSERT_EQ(text.Assign(&lighter), KX_AssignDone);
  copyIn(text);
  copyIn(option);
  EXPECT_EQ(list.Components().v().Text(), "{C}");
  copyIn(text);
  copyIn(option);
  copyIn(text);
  EXPECT_EQ(list.Components().v().Text(), "{B}");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}
