// Component lists: a list member names a list of the flowsheet and gives its
// component-name set and option table, read afresh from the definition.
#include "fixtures/fixture_types.h"
#include "test_support.h"

using testing_support::HostTest;

class ComponentListTest : public HostTest {};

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
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{
                               "component list option \"NO-SUCH\" does not exist",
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
